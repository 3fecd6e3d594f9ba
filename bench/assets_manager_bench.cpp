// The assets manager against a loopback server: an update of 2,000 small
// files, then one of a 50 MB zip. Prints the time of each and the peak
// resident memory (which shows that downloads and unpacking are streamed).

#include <openssl/evp.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "platform/FileUtils.h"

using namespace mirel2d;
using namespace mirel2d::extension;
namespace fs = std::filesystem;

namespace {

// Runs two complete updates against a local Python web server and prints their times and the
// growth in peak memory. main writes the assets and their manifests below a temporary directory,
// starts the server and reads its port, which g_base then carries into runUpdate. runUpdate drives
// one manager to its end by pumping the scheduler itself. The small files go before the zip
// because peak memory never falls, so each difference shows only what that update added.
std::string g_dir, g_base;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, which the wait for the server's log relies
  // on.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string md5(const std::string& bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned i = 0; i < n; ++i) {
    // Always two digits, so a byte of 10 becomes "0a" and the 16-byte digest 32 characters.
    std::snprintf(two, sizeof two, "%02x", d[i]);
    hex += two;
  }
  return hex;
}

long peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes, as the highest value since the process began.
  return usage.ru_maxrss / 1024;
}

// Runs one update of the given remote manifest; seconds, or -1 when it failed.
double runUpdate(const std::string& name, const std::string& remote) {
  const std::string shipped = g_dir + "/" + name + ".shipped";
  // The shipped manifest is version 1 with no assets, against version 2 on the server, so every
  // remote asset is new to it.
  std::ofstream(shipped) << "{\"manifestFileUrl\": \"" << g_base << "/" << name
                         << ".manifest\", \"version\": \"1\", \"assets\": {}}";
  std::ofstream(g_dir + "/www/" + name + ".manifest") << remote;
  auto* manager = new AssetsManagerEx(shipped, name);
  manager->setMaxConcurrentTask(8);
  bool done = false, ok = false;
  auto* listener = EventListenerAssetsManagerEx::create(manager, [&](EventAssetsManagerEx* e) {
    using C = EventAssetsManagerEx::EventCode;
    const C c = e->getEventCode();
    // Any of these codes ends the wait, but only UPDATE_FINISHED counts as success; being already
    // up to date gives -1, as nothing was downloaded to time.
    if (c == C::UPDATE_FINISHED || c == C::UPDATE_FAILED || c == C::ERROR_PARSE_MANIFEST ||
        c == C::ERROR_DOWNLOAD_MANIFEST || c == C::ALREADY_UP_TO_DATE) {
      done = true;
      ok = c == C::UPDATE_FINISHED;
    }
  });
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  const auto start = std::chrono::steady_clock::now();
  manager->update();
  // No director loop runs here, so this loop is what moves the scheduler on. After five minutes it
  // gives up with `ok` still false.
  while (!done && std::chrono::steady_clock::now() - start < std::chrono::minutes(5)) {
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The listener's lambda refers to this function's locals, so it must be gone before the function
  // returns.
  Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  manager->release();
  return ok ? seconds : -1;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/mxambenchXXXXXX";
  g_dir = mkdtemp(pattern);
  fs::create_directories(g_dir + "/www/small");
  fs::create_directories(g_dir + "/xdg");
  // Set before the first manager is made, so data stored under this path is removed with the rest
  // of g_dir.
  setenv("XDG_DATA_HOME", (g_dir + "/xdg").c_str(), 1);

  // The fixed seed gives the same 2,000 files, of 512 to 1535 bytes, on every run.
  std::mt19937 random(7);
  std::string small = "{\"packageUrl\": \"PKG\", \"version\": \"2\", \"assets\": {";
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(512 + random() % 1024, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const std::string path = "small/f" + std::to_string(i) + ".bin";
    std::ofstream(g_dir + "/www/" + path, std::ios::binary) << bytes;
    small += (i ? ", \"" : "\"") + path + "\": {\"md5\": \"" + md5(bytes) +
             "\", \"size\": " + std::to_string(bytes.size()) + "}";
  }
  small += "}}";
  // 50 MB of incompressible data in 50 entries.
  const std::string zipMaker =
      "python3 -c \"import os,zipfile; z=zipfile.ZipFile('" + g_dir +
      "/www/big.zip','w',zipfile.ZIP_DEFLATED); [z.writestr('big/e%d.bin' % i, os.urandom(1<<20)) for i in "
      "range(50)]; z.close()\"";
  if (std::system(zipMaker.c_str()) != 0) return 1;
  // The whole zip stays in this process to the end. It is read before the first memory figure is
  // taken, so its size is already in that baseline.
  const std::string zip = readFile(g_dir + "/www/big.zip");
  const std::string big =
      "{\"packageUrl\": \"PKG\", \"version\": \"2\", \"assets\": {\"big\": {\"path\": \"big.zip\", "
      "\"md5\": \"" +
      md5(zip) + "\", \"size\": " + std::to_string(zip.size()) + ", \"compressed\": true}}}";

  // Port 0 lets the system choose a free port, which is then known only from the server's log. The
  // trailing `&` lets system() return while the server runs, and the saved process id is what
  // stops it later.
  const std::string serve = "cd " + g_dir + "/www && python3 -m http.server --bind 127.0.0.1 0 >" + g_dir +
                            "/server.log 2>&1 & echo $! >" + g_dir + "/pid";
  if (std::system(serve.c_str()) != 0) return 1;
  std::string port;
  // Up to 100 tries of 100 ms, about 10 s in all. " port " is six characters, so in "port 8123 ("
  // the text from at + 6 to the next space is "8123".
  for (int i = 0; i < 100 && port.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string log = readFile(g_dir + "/server.log");
    const size_t at = log.find(" port ");
    if (at != std::string::npos) port = log.substr(at + 6, log.find(' ', at + 6) - at - 6);
  }
  if (port.empty()) return 1;
  g_base = "http://127.0.0.1:" + port;
  // Fills in the address only now, since the manifests were written before the port was known.
  // Only the first "PKG" is replaced, and in both texts that is the packageUrl value.
  auto withBase = [](std::string text) { return text.replace(text.find("PKG"), 3, g_base); };

  const long before = peakRssMb();
  const double smallSeconds = runUpdate("small", withBase(small));
  const long afterSmall = peakRssMb();
  const double bigSeconds = runUpdate("big", withBase(big));
  const long afterBig = peakRssMb();
  std::printf("2,000 small files: %.2f s (%.0f files/s), peak memory %ld MB (+%ld MB)\n", smallSeconds,
              smallSeconds > 0 ? 2000 / smallSeconds : 0.0, afterSmall, afterSmall - before);
  std::printf("50 MB zip: %.2f s (%.0f MB/s downloaded, checked and unpacked), peak memory %ld MB (+%ld MB)\n",
              bigSeconds, bigSeconds > 0 ? zip.size() / 1e6 / bigSeconds : 0.0, afterBig, afterBig - afterSmall);
  // The process id file lives in g_dir, so the server must be stopped before the directory is
  // removed.
  std::system(("kill $(cat " + g_dir + "/pid)").c_str());
  fs::remove_all(g_dir);
  return smallSeconds > 0 && bigSeconds > 0 ? 0 : 1;
}
