#pragma once

#include <cstdint>
#include <string>

namespace mirel2d {
namespace network {

// One download as its observers see it.
struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

// How a downloader runs its tasks.
struct DownloaderHints {
  uint32_t countOfMaxProcessingTasks = 6;
  uint32_t timeoutInSeconds = 45;
  std::string tempFileNameSuffix = ".tmp";
};

}  // namespace network
}  // namespace mirel2d
