#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/Log.h"

namespace mirel2d {

namespace {

// A name part no other writer picks: random bits, the process and a counter
// (the counter alone keeps the threads of one process apart).
std::string uniquePart() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random(
      std::random_device{}() ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  char text[48];
  std::snprintf(text, sizeof text, "%08x%x%x", static_cast<unsigned>(random()), static_cast<unsigned>(getpid()),
                counter.fetch_add(1, std::memory_order_relaxed));
  return text;
}

// How long a write waits for a pipe's reader to take more bytes (a device or
// pipe opened without blocking says when it is full), and how long it may
// wait in all: a reader that takes a byte now and then cannot hold the frame.
constexpr int kReaderWaitMs = 200;
constexpr int kWholeWaitMs = 2000;

// Every byte, or false with errno telling why (a size limit gives EFBIG once
// SIGXFSZ is ignored; a full disk ENOSPC; a pipe whose reader stopped taking
// bytes, or took them too slowly, ETIMEDOUT).
bool writeAll(int fd, const void* bytes, size_t size) {
  using Clock = std::chrono::steady_clock;
  const char* at = static_cast<const char*>(bytes);
  const auto whole = Clock::now() + std::chrono::milliseconds(kWholeWaitMs);
  auto deadline = Clock::now() + std::chrono::milliseconds(kReaderWaitMs);
  while (size > 0) {
    const ssize_t wrote = ::write(fd, at, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(deadline, whole) - Clock::now());
      pollfd ready{fd, POLLOUT, 0};
      if (left.count() > 0 && (::poll(&ready, 1, static_cast<int>(left.count())) >= 0 || errno == EINTR)) continue;
      errno = ETIMEDOUT;
      return false;
    }
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      return false;
    }
    at += wrote;
    size -= static_cast<size_t>(wrote);
    deadline = Clock::now() + std::chrono::milliseconds(kReaderWaitMs);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileReplacement::FileReplacement(std::string target, const std::string& suffix, bool sync)
    : _target(std::move(target)), _sync(sync) {
  const std::string folder = folderOf(_target);
  const std::string tail = suffix.substr(0, kMaxSuffix);
  for (int attempt = 0; attempt < 16 && _fd < 0; ++attempt) {
    _temp = (folder == "/" ? "" : folder) + "/.mx" + uniquePart() + tail;
    // Made by this call alone (never an existing file or a link), with the
    // usual permissions of a new file.
    _fd = ::open(_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (_fd < 0 && errno != EEXIST) break;
  }
  if (_fd < 0) {
    _error = errno ? errno : EEXIST;
    _step = "create";
    return;
  }
  // A file that is replaced keeps its permissions.
  struct stat old {};
  if (::stat(_target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(_fd, old.st_mode & 07777);
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::fail(const char* step) {
  if (_error == 0) {
    _error = errno ? errno : EIO;
    _step = step;
  }
}

void FileReplacement::discard() {
  if (_fd >= 0) {
    ::close(_fd);
    _fd = -1;
    ::unlink(_temp.c_str());
  }
}

bool FileReplacement::write(const void* bytes, size_t size) {
  if (!good()) return false;
  if (writeAll(_fd, bytes, size)) return true;
  fail("write");
  return false;
}

bool FileReplacement::commit() {
  if (!good()) {
    discard();
    return false;
  }
  if (_sync && ::fsync(_fd) != 0) fail("flush");
  const int fd = _fd;
  _fd = -1;
  if (::close(fd) != 0 && _error == 0) fail("close");
  if (_error == 0 && ::rename(_temp.c_str(), _target.c_str()) != 0) fail("rename");
  if (_error != 0) {
    ::unlink(_temp.c_str());
    return false;
  }
  if (!_sync) return true;
  // The new name itself lasts through a crash once its folder is on disk too.
  const int folder = ::open(folderOf(_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

std::string FileReplacement::error() const {
  return _error == 0 ? std::string() : std::string(_step) + ": " + std::strerror(_error);
}

namespace {

// Devices, pipes and the kernel's own files (/proc, /sys) are not storage:
// they take writes where they are, and cannot be replaced by a rename.
bool writtenInPlace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) return !S_ISDIR(info.st_mode);
  struct statfs fs {};
  constexpr long kProcMagic = 0x9fa0, kSysfsMagic = 0x62656572;
  return ::statfs(path.c_str(), &fs) == 0 && (fs.f_type == kProcMagic || fs.f_type == kSysfsMagic);
}

// A pipe whose reader leaves gives EPIPE, not the end of the process: the
// signal is held back on this thread while it writes, and dropped after.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&_pipe);
    sigaddset(&_pipe, SIGPIPE);
    sigset_t pending;
    _wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &_pipe, &_old);
  }
  ~PipeSignalHeld() {
    if (!_wasPending) {
      const timespec now{0, 0};
      while (sigtimedwait(&_pipe, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &_old, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t _pipe;
  sigset_t _old;
  bool _wasPending = false;
};

// Never waits for a reader to come: a pipe nobody reads fails at once (ENXIO).
// False with errno telling why.
bool writeInPlace(const std::string& path, const void* bytes, size_t size) {
  bool wrote = false;
  int error = 0;
  {
    PipeSignalHeld held;
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
      wrote = writeAll(fd, bytes, size);
      error = errno;
      if (::close(fd) != 0 && wrote) {
        wrote = false;
        error = errno;
      }
    } else {
      error = errno;
    }
  }
  errno = error;
  return wrote;
}

}  // namespace

bool replaceFileContents(const std::string& path, const void* bytes, size_t size, std::string* error) {
  if (writtenInPlace(path)) {
    if (writeInPlace(path, bytes, size)) return true;
    *error = errno == ENXIO || errno == EPIPE ? "nothing reads it" : std::strerror(errno);
    return false;
  }
  // A link stays a link: the file it leads to is the one replaced (a rename
  // over the link itself would put a plain file in its place).
  std::string target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  FileReplacement file(target);
  if (file.write(bytes, size) && file.commit()) return true;
  *error = file.error() + "; the file is as it was";
  return false;
}

bool replaceFileContents(const std::string& path, const void* bytes, size_t size) {
  std::string error;
  if (replaceFileContents(path, bytes, size, &error)) return true;
  log("FileUtils: writing %s failed: %s", path.c_str(), error.c_str());
  return false;
}

}  // namespace mirel2d
