/*
 * Unpacks in two passes over one open archive: the central directory, found from the end of the
 * file, becomes a checked list of entries, which are then written in that order. File data goes
 * through inflate, or straight when stored, into a replacement file that is committed only once
 * length and checksum match. Sizes, method and checksum come from the directory; the local header
 * only tells where the data starts. What the call makes is noted as it goes, so that a failure can
 * undo it.
 */
#include "extension/ZipExtractor.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "extension/Manifest.h"
#include "platform/FileReplacement.h"

namespace mirel2d {
namespace extension {

namespace {

// One entry as the central directory gives it. Sizes and offset are widened to 64 bits, so sums of
// them in the checks cannot wrap.
struct Entry {
  std::string name;
  bool folder = false;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t packed = 0;
  uint64_t size = 0;
  uint64_t localOffset = 0;
};

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool readAt(FILE* f, uint64_t offset, unsigned char* out, size_t n) {
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// Makes the folders of a relative path; those it made are added to *made,
// parents first, so that a failure can take them away again.
bool makeDirs(const std::string& root, const std::string& relative, std::vector<std::string>* made) {
  size_t pos = 0;
  // Each slash ends one folder: "a/b/c.txt" makes a, then a/b, and leaves c.txt to the caller;
  // "a/b/" makes both.
  while ((pos = relative.find('/', pos)) != std::string::npos) {
    const std::string dir = root + "/" + relative.substr(0, pos);
    if (mkdir(dir.c_str(), 0755) == 0) {
      made->push_back(dir);
    } else if (errno != EEXIST) {
      return false;
    }
    struct stat st;
    // lstat, not stat: a link of that name is refused even when it leads to a folder, or files
    // would be written through it.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    ++pos;
  }
  return true;
}

// Reads the central directory and checks every entry; nothing is written.
bool readDirectory(FILE* f, uint64_t fileSize, const ZipLimits& limits, std::vector<Entry>* entries,
                   std::string* error) {
  // The end record is 22 bytes plus a comment of at most 65535, so it must start within this tail.
  const uint64_t tailSize = std::min<uint64_t>(fileSize, 22 + 65535);
  if (fileSize < 22) return *error = "not a zip archive", false;
  std::vector<unsigned char> tail(tailSize);
  if (!readAt(f, fileSize - tailSize, tail.data(), tailSize)) return *error = "cannot read the archive", false;
  int64_t at = -1;
  // Searched from the back; the record's comment must end exactly where the file does, so
  // signature bytes that do not fit this are passed over. In a 100-byte file with no comment, it
  // matches at 78.
  for (int64_t i = static_cast<int64_t>(tailSize) - 22; i >= 0; --i) {
    if (u32(&tail[i]) == 0x06054b50 && i + 22 + u16(&tail[i + 20]) == static_cast<int64_t>(tailSize)) {
      at = i;
      break;
    }
  }
  if (at < 0) return *error = "no end of central directory (truncated?)", false;
  const unsigned char* end = &tail[at];
  const uint64_t endPos = fileSize - tailSize + at;
  const uint32_t count = u16(end + 10);
  const uint64_t dirSize = u32(end + 12), dirOffset = u32(end + 16);
  if (u16(end + 4) != 0 || u16(end + 6) != 0 || u16(end + 8) != count)
    return *error = "multi-part archives are not supported", false;
  if (dirOffset + dirSize > endPos) return *error = "central directory out of the archive (truncated?)", false;
  // Each directory header takes at least 46 bytes, so a 1000-byte archive is allowed 22 entries at
  // most.
  if (count > limits.maxEntries || count > fileSize / 46 + 1) return *error = "too many entries", false;
  std::vector<unsigned char> dir(dirSize);
  if (dirSize && !readAt(f, dirOffset, dir.data(), dirSize)) return *error = "cannot read the archive", false;
  // With the default limits, a 1 MiB archive may unpack to 257 MiB: 256 times its size plus 1 MiB.
  const uint64_t cap = std::min(limits.maxTotalBytes, fileSize * limits.maxRatio + limits.slackBytes);
  uint64_t total = 0;
  std::set<std::string> names;
  size_t pos = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (pos + 46 > dir.size() || u32(&dir[pos]) != 0x02014b50) return *error = "broken central directory", false;
    const unsigned char* h = &dir[pos];
    const size_t nameLen = u16(h + 28), extraLen = u16(h + 30), commentLen = u16(h + 32);
    if (pos + 46 + nameLen + extraLen + commentLen > dir.size()) return *error = "broken central directory", false;
    Entry e;
    e.name.assign(reinterpret_cast<const char*>(h + 46), nameLen);
    e.method = u16(h + 10);
    e.crc = u32(h + 16);
    e.packed = u32(h + 20);
    e.size = u32(h + 24);
    e.localOffset = u32(h + 42);
    const uint16_t flags = u16(h + 8);
    // The unix file mode sits in the high half of the external attributes. For other systems kind
    // stays 0 and only the trailing slash tells a folder.
    const uint32_t mode = (h[5] == 3) ? (u32(h + 38) >> 16) : 0;  // made on a unix-like system
    const uint32_t kind = mode & 0170000;
    pos += 46 + nameLen + extraLen + commentLen;
    e.folder = !e.name.empty() && e.name.back() == '/';
    const std::string quoted = "entry \"" + e.name + "\": ";
    if (!Manifest::isSafeRelativePath(e.name)) return *error = quoted + "unsafe name", false;
    if (kind != 0 && kind != 0100000 && kind != 0040000)
      return *error = quoted + "links and devices are refused", false;
    if ((kind == 0040000) != e.folder && kind != 0) return *error = quoted + "kind does not match its name", false;
    if (flags & 1) return *error = quoted + "encrypted", false;
    if (e.method != 0 && e.method != 8) return *error = quoted + "unsupported compression", false;
    if (e.packed == 0xFFFFFFFFu || e.size == 0xFFFFFFFFu || e.localOffset == 0xFFFFFFFFu)
      return *error = quoted + "64-bit archives are not supported", false;
    if (e.method == 0 && e.packed != e.size) return *error = quoted + "stored sizes differ", false;
    if (e.localOffset + 30 + e.packed > dirOffset) return *error = quoted + "data out of the archive", false;
    // Without the slash, a file "a" and a folder "a/" count as the same name.
    std::string bare = e.folder ? e.name.substr(0, e.name.size() - 1) : e.name;
    if (!names.insert(bare).second) return *error = quoted + "named twice", false;
    total += e.size;
    if (total > cap) return *error = "unpacked size over the cap for this archive", false;
    entries->push_back(std::move(e));
  }
  return true;
}

bool extractEntry(FILE* f, const Entry& e, const std::string& target, std::string* error) {
  unsigned char local[30];
  if (!readAt(f, e.localOffset, local, sizeof local) || u32(local) != 0x04034b50)
    return *error = "entry \"" + e.name + "\": broken local header", false;
  // Name and extra lengths are read again here, as the local ones may differ from the directory's:
  // a header at 100 with a 5-byte name and no extra puts the data at 135.
  uint64_t dataPos = e.localOffset + 30 + u16(local + 26) + u16(local + 28);
  if (fseeko(f, static_cast<off_t>(dataPos), SEEK_SET) != 0) return *error = "cannot read the archive", false;
  z_stream z;
  std::memset(&z, 0, sizeof z);
  // Negative window bits: zip holds raw deflate data, with no zlib header or trailer.
  if (e.method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) return *error = "inflate failed", false;
  // Null for a stored entry, whose stream was never set up, so inflateEnd is not run on it.
  std::unique_ptr<z_stream, int (*)(z_stream*)> zGuard(e.method == 8 ? &z : nullptr, &inflateEnd);
  // Not synced one by one: there may be thousands, and an update that a crash
  // cuts short is made again.
  FileReplacement out(target, ".part", false);
  if (!out.good()) return *error = "entry \"" + e.name + "\": cannot write beside it: " + out.error(), false;
  std::vector<unsigned char> in(64 * 1024), buf(64 * 1024);
  uint64_t left = e.packed, made = 0;
  uLong crc = crc32(0, nullptr, 0);
  bool ok = true, streamEnd = e.method == 0;
  auto emit = [&](const unsigned char* p, size_t n) {
    made += n;
    // Checked before writing, so that no more than the declared size is written and the total
    // checked in readDirectory holds.
    if (made > e.size) return false;  // more than it declared
    crc = crc32(crc, p, static_cast<uInt>(n));
    return out.write(p, n);
  };
  while (ok && left > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, in.size()));
    if (std::fread(in.data(), 1, n, f) != n) {
      ok = false;
      break;
    }
    left -= n;
    if (e.method == 0) {
      ok = emit(in.data(), n);
      continue;
    }
    if (streamEnd) continue;
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n);
    // A full output buffer may leave output pending after the input is used up.
    do {
      z.next_out = buf.data();
      z.avail_out = static_cast<uInt>(buf.size());
      const int rc = inflate(&z, Z_NO_FLUSH);
      // Comes up when the last round filled the buffer exactly and nothing was pending; this is no
      // failure, and the next block goes on.
      if (rc == Z_BUF_ERROR && z.avail_in == 0) break;  // nothing more without input
      if (rc != Z_OK && rc != Z_STREAM_END) ok = false;
      if (rc == Z_STREAM_END) streamEnd = true;
      if (ok) ok = emit(buf.data(), buf.size() - z.avail_out);
    } while (ok && !streamEnd && (z.avail_in > 0 || z.avail_out == 0));
  }
  // A stream cut short fails on streamEnd, a wrong length on made, altered bytes on the checksum.
  ok = ok && streamEnd && made == e.size && crc == e.crc;
  if (!ok || !out.commit()) return *error = "entry \"" + e.name + "\": corrupt or truncated data", false;
  return true;
}

}  // namespace

bool extractZip(const std::string& zipPath, const std::string& destDir, const ZipLimits& limits,
                std::vector<std::string>* written, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  FilePtr f(std::fopen(zipPath.c_str(), "rb"), &std::fclose);
  struct stat st;
  if (!f || fstat(fileno(f.get()), &st) != 0) return *error = "cannot open " + zipPath, false;
  std::vector<Entry> entries;
  if (!readDirectory(f.get(), static_cast<uint64_t>(st.st_size), limits, &entries, error)) return false;
  std::vector<std::string> made, folders;
  bool ok = true;
  for (const Entry& e : entries) {
    if (!makeDirs(destDir, e.name, &folders)) {
      *error = "entry \"" + e.name + "\": cannot make its folder";
      ok = false;
      break;
    }
    const std::string target = destDir + "/" + (e.folder ? e.name.substr(0, e.name.size() - 1) : e.name);
    if (e.folder) {
      struct stat ds;
      // makeDirs has normally made it already, as the name ends in a slash; EEXIST is then
      // expected, and lstat checks that it is a real folder.
      const bool fresh = mkdir(target.c_str(), 0755) == 0;
      if (fresh) folders.push_back(target);
      if ((!fresh && errno != EEXIST) || lstat(target.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode)) {
        *error = "entry \"" + e.name + "\": cannot make the folder";
        ok = false;
        break;
      }
      continue;
    }
    // Only what this call made may be taken back on failure: nothing is replaced.
    struct stat existing;
    // lstat also sees a dangling link. On a file system that ignores case, this catches "A" after
    // "a", which the set of names lets through.
    if (lstat(target.c_str(), &existing) == 0) {
      *error = "entry \"" + e.name + "\": something is already there";
      ok = false;
      break;
    }
    if (!extractEntry(f.get(), e, target, error)) {
      ok = false;
      break;
    }
    made.push_back(e.name);
  }
  if (!ok) {
    for (const std::string& name : made) std::remove((destDir + "/" + name).c_str());
    // Last made first, so that children go before their parents; rmdir leaves a folder that is not
    // empty.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) ::rmdir(it->c_str());
    return false;
  }
  if (written) written->insert(written->end(), made.begin(), made.end());
  return true;
}

}  // namespace extension
}  // namespace mirel2d
