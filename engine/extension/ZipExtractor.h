#pragma once
// Unpacks a zip archive into a folder, streamed, refusing what could write
// elsewhere or without bound: every entry is checked (names, kinds, counts,
// sizes against the archive's own size) before the first byte is written.

#include <cstdint>
#include <string>
#include <vector>

namespace mirel2d {
namespace extension {

struct ZipLimits {
  // Unpacked bytes may be at most this many times the archive's size (plus slack).
  uint64_t maxRatio = 256;
  uint64_t slackBytes = uint64_t(1) << 20;
  uint64_t maxTotalBytes = uint64_t(2) << 30;
  uint32_t maxEntries = 20000;
};

// Writes each file under a temporary name that no other file holds, then
// renames it; an entry whose place is already taken fails, so nothing there
// before is replaced. On failure, the files and folders this call made are
// removed again and the reason is in *error. *written gets the relative paths
// of the files it made (folders not included).
bool extractZip(const std::string& zipPath, const std::string& destDir, const ZipLimits& limits,
                std::vector<std::string>* written, std::string* error);

}  // namespace extension
}  // namespace mirel2d
