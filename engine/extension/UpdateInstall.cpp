#include "extension/UpdateInstall.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Log.h"
#include "extension/Manifest.h"
#include "mxjson/SafeParse.h"
#include "platform/FileReplacement.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace fs = std::filesystem;

namespace mirel2d {
namespace extension {

namespace {

constexpr const char* kStagingFolder = ".update_temp/";

std::function<void(int)>& stepHook() {
  static std::function<void(int)> hook;
  return hook;
}

// Counts the steps of one install or recovery for the test hook.
struct Steps {
  int next = 0;
  void done() {
    if (stepHook()) stepHook()(next);
    ++next;
  }
};

std::string slashed(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string journalFolderOf(const std::string& writable) { return slashed(writable) + kJournalFolder + "/"; }

// The storage folder's name in the journal folder: a hash of its relative path.
std::string storageId(const std::string& storage) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : storage) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string journalPathOf(const std::string& writable, const std::string& storage) {
  return journalFolderOf(writable) + storageId(storage) + ".journal";
}

bool present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool isPlainFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

uint64_t inodeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_ino) : 0;
}

// A path short enough for a message.
std::string shown(const std::string& path) { return path.size() > 80 ? path.substr(0, 60) + "..." : path; }

bool isPlainFileOf(const std::string& path, uint64_t size) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == size;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Everything written to the storage folder's file system reaches the disk:
// one call for thousands of staged files, where syncing each costs a disk
// flush apiece.
bool syncFileSystem(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

bool ensureJournalFolder(const std::string& writable) {
  const std::string folder = journalFolderOf(writable);
  if (::mkdir(folder.c_str(), 0755) == 0) {
    syncFolder(slashed(writable));
    return true;
  }
  struct stat info {};
  return errno == EEXIST && ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool moveFile(const std::string& from, const std::string& to, Steps& steps, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    *error = "cannot move " + from + " to " + to + ": " + std::strerror(errno);
    return false;
  }
  steps.done();
  return true;
}

// Folder by folder, never through a link.
bool makeFoldersFor(const std::string& root, const std::string& relative) {
  size_t pos = 0;
  while ((pos = relative.find('/', pos)) != std::string::npos) {
    const std::string folder = root + relative.substr(0, pos);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
      if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
      if (::lstat(folder.c_str(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode)) return false;
    ++pos;
  }
  return true;
}

// Whether a move is done: the file in place is the staged one (its inode).
// Journals without inodes: the staged file is gone and the one it replaced
// is aside (with the staged file gone but nothing aside, the file in place
// is the old one: the move never happened).
bool movedIn(const std::string& root, const InstallStep& step) {
  if (!isPlainFile(root + step.to)) return false;
  if (step.inode) return inodeOf(root + step.to) == step.inode;
  return !present(root + step.from) && (step.aside.empty() || present(root + step.aside));
}

// Takes a step forward from wherever it stands (not begun, half done, done).
bool forward(const std::string& root, const InstallStep& step, Steps& steps, std::string* error) {
  const std::string to = root + step.to, aside = root + step.aside;
  if (step.from.empty()) {
    // Only a plain file of storage is put aside: a link or a folder stays as it is.
    return !isPlainFile(to) || !isInsideFolder(to, root) || present(aside) || moveFile(to, aside, steps, error);
  }
  const std::string from = root + step.from;
  if (movedIn(root, step)) return true;
  if (!present(from)) {
    *error = "the staged file for " + step.to + " is gone";
    return false;
  }
  if (present(to) && (step.aside.empty() || present(aside) || !isPlainFile(to))) {
    *error = "cannot move " + step.to + " into storage: something else is in its place";
    return false;
  }
  // A link planted in storage must not carry the file elsewhere.
  if (!makeFoldersFor(root, step.to) || !isInsideFolder(to, root)) {
    *error = "cannot place " + step.to + " in storage";
    return false;
  }
  if (present(to) && !moveFile(to, aside, steps, error)) return false;
  return moveFile(from, to, steps, error);
}

bool asideLost(const InstallStep& step, std::string* error) {
  *error = "the copy of " + shown(step.to) + " put aside is gone";
  return false;
}

// Undoes a step from wherever it stands; a step not begun is left alone. A
// step done whose put-aside file is gone cannot be undone: it says so.
bool backward(const std::string& root, const InstallStep& step, Steps& steps, std::string* error) {
  const std::string to = root + step.to, aside = root + step.aside;
  if (step.from.empty()) {
    if (present(aside)) return moveFile(aside, to, steps, error);
    return present(to) || asideLost(step, error);
  }
  const std::string from = root + step.from;
  if (movedIn(root, step)) {
    if (!step.aside.empty() && !present(aside)) return asideLost(step, error);
    std::error_code ec;
    fs::create_directories(fs::path(from).parent_path(), ec);
    if (!moveFile(to, from, steps, error)) return false;
  } else if (!step.inode && !step.aside.empty() && !present(from) && !present(aside)) {
    // Without its inode, the file in place may be the old one or the new.
    return asideLost(step, error);
  }
  if (step.aside.empty()) return true;
  if (present(aside)) return moveFile(aside, to, steps, error);
  return present(to) || asideLost(step, error);
}

bool rollBack(const std::string& root, const InstallPlan& plan, Steps& steps, std::string* error) {
  for (auto it = plan.steps.rbegin(); it != plan.steps.rend(); ++it)
    if (!backward(root, *it, steps, error)) return false;
  // Only the folders it made, and only when empty again.
  for (auto it = plan.folders.rbegin(); it != plan.folders.rend(); ++it) ::rmdir((root + *it).c_str());
  return true;
}

std::string journalText(const InstallPlan& plan) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  auto text = [&w](const std::string& s) { w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size())); };
  w.StartObject();
  w.Key("storage");
  text(plan.storage);
  w.Key("folders");
  w.StartArray();
  for (const std::string& folder : plan.folders) text(folder);
  w.EndArray();
  w.Key("steps");
  w.StartArray();
  for (const InstallStep& step : plan.steps) {
    w.StartObject();
    w.Key("from");
    text(step.from);
    w.Key("to");
    text(step.to);
    w.Key("aside");
    text(step.aside);
    w.Key("size");
    w.Uint64(step.size);
    w.Key("inode");
    w.Uint64(step.inode);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool inStaging(const std::string& relative) {
  return relative.compare(0, std::strlen(kStagingFolder), kStagingFolder) == 0 &&
         Manifest::isSafeRelativePath(relative, kMaxInstallPath) && relative.back() != '/';
}

bool inStorageProper(const std::string& relative) {
  return Manifest::isSafeRelativePath(relative, kMaxInstallPath) && relative.back() != '/' &&
         relative.compare(0, std::strlen(kStagingFolder), kStagingFolder) != 0;
}

bool readString(const rapidjson::Value& object, const char* name, std::string* out) {
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return false;
  out->assign(it->value.GetString(), it->value.GetStringLength());
  return true;
}

// A journal read back is data from disk: it names only paths the installer
// may write (isRecoverablePlan), in the storage folder its name says.
bool readJournal(const std::string& path, const std::string& writable, InstallPlan* plan, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return *why = "cannot open it", false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  rapidjson::Document doc;
  *why = "not a journal";
  if (!mxjson::parse(doc, text, nullptr) || !doc.IsObject() || !readString(doc, "storage", &plan->storage))
    return false;
  auto folders = doc.FindMember("folders");
  auto steps = doc.FindMember("steps");
  if (folders == doc.MemberEnd() || !folders->value.IsArray() || steps == doc.MemberEnd() || !steps->value.IsArray())
    return false;
  for (const auto& folder : folders->value.GetArray()) {
    if (!folder.IsString()) return false;
    plan->folders.emplace_back(folder.GetString(), folder.GetStringLength());
  }
  for (const auto& entry : steps->value.GetArray()) {
    InstallStep step;
    if (!entry.IsObject() || !readString(entry, "from", &step.from) || !readString(entry, "to", &step.to) ||
        !readString(entry, "aside", &step.aside))
      return false;
    auto size = entry.FindMember("size");
    if (size == entry.MemberEnd() || !size->value.IsUint64()) return false;
    step.size = size->value.GetUint64();
    auto inode = entry.FindMember("inode");
    if (inode != entry.MemberEnd() && !inode->value.IsUint64()) return false;
    if (inode != entry.MemberEnd()) step.inode = inode->value.GetUint64();
    plan->steps.push_back(std::move(step));
  }
  if (!isRecoverablePlan(writable, *plan, why)) return false;
  if (fs::path(path).filename().string() != storageId(plan->storage) + ".journal")
    return *why = "it is not the journal of the storage folder it names", false;
  return true;
}

bool removeJournal(const std::string& writable, const std::string& storage) {
  if (::unlink(journalPathOf(writable, storage).c_str()) != 0 && errno != ENOENT) return false;
  syncFolder(journalFolderOf(writable));
  return true;
}

}  // namespace

bool isInsideFolder(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const std::string p = fs::weakly_canonical(path, ec).string();
  if (ec) return false;
  const std::string f = slashed(fs::weakly_canonical(folder, ec).string());
  return !ec && p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

void setInstallStepHook(std::function<void(int step)> hook) { stepHook() = std::move(hook); }

bool isRecoverablePlan(const std::string& writable, const InstallPlan& plan, std::string* why) {
  const std::string& storage = plan.storage;
  if (!Manifest::isSafeRelativePath(storage) || storage.back() != '/' ||
      storage.compare(0, std::strlen(kJournalFolder) + 1, std::string(kJournalFolder) + "/") == 0)
    return *why = "the storage folder " + shown(storage) + " is not one an install journal may name", false;
  const size_t root = slashed(writable).size() + storage.size();
  // Moves within storage, asides and staged files in its temporary folder,
  // each short enough for the journal and, below storage, for the system.
  auto fits = [&](const std::string& relative, bool staged) {
    if ((staged ? inStaging(relative) : inStorageProper(relative)) && root + relative.size() < PATH_MAX) return true;
    *why = "the path " + shown(relative) + " (" + std::to_string(relative.size()) +
           " bytes) is not one an install journal may name (at most " + std::to_string(kMaxInstallPath) + " bytes)";
    return false;
  };
  for (const std::string& folder : plan.folders)
    if (!fits(folder, false)) return false;
  for (const InstallStep& step : plan.steps) {
    if (step.from.empty() && step.aside.empty()) return *why = "a step neither moves nor puts aside", false;
    if (!fits(step.to, false) || (!step.from.empty() && !fits(step.from, true)) ||
        (!step.aside.empty() && !fits(step.aside, true)))
      return false;
  }
  return true;
}

StagingFolder::~StagingFolder() {
  if (_fd >= 0) ::close(_fd);
}

const std::string& StagingFolder::open(const std::string& temp) {
  if (_fd >= 0) return _path;
  _path.clear();
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::error_code ec;
    fs::create_directories(temp, ec);
    std::string name = slashed(temp) + "hostXXXXXX";
    if (!::mkdtemp(name.data())) continue;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Another manager's clean-up may take the folder between its making and its lock.
    struct stat byFd {};
    struct stat byName {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &byFd) == 0 && ::lstat(name.c_str(), &byName) == 0 &&
        byFd.st_ino == byName.st_ino && byFd.st_dev == byName.st_dev) {
      _fd = fd;
      _path = name + "/";
      return _path;
    }
    ::close(fd);
  }
  return _path;
}

void StagingFolder::remove() {
  if (_fd < 0) return;
  std::error_code ec;
  fs::remove_all(_path, ec);
  ::close(_fd);
  _fd = -1;
  _path.clear();
}

void removeUnheldStaging(const std::string& temp) {
  std::vector<std::string> entries;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(temp, ec)) entries.push_back(entry.path().string());
  for (const std::string& entry : entries) {
    struct stat info {};
    if (::lstat(entry.c_str(), &info) != 0) continue;
    if (!S_ISDIR(info.st_mode)) {
      ::unlink(entry.c_str());
      continue;
    }
    const int fd = ::open(entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry, ec);
    ::close(fd);
  }
  ::rmdir(temp.c_str());
}

// The storage folder itself is locked: no file is made for it.
InstallLock::InstallLock(const std::string& writable, const std::string& storage) {
  const std::string folder = slashed(writable) + storage;
  _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (_fd >= 0 && ::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(_fd);
    _fd = -1;
  }
}

InstallLock::~InstallLock() {
  if (_fd >= 0) ::close(_fd);
}

bool runInstall(const std::string& writable, const InstallPlan& plan, std::string* error) {
  // A journal its reader would refuse could not finish the install after a kill.
  if (!isRecoverablePlan(writable, plan, error)) return false;
  const std::string root = slashed(writable) + plan.storage;
  Steps steps;
  // The files the journal names are on disk before it is.
  if (!syncFileSystem(root)) {
    *error = std::string("cannot flush the staged files to disk: ") + std::strerror(errno);
    return false;
  }
  if (!ensureJournalFolder(writable)) {
    *error = std::string("cannot make the folder of install journals: ") + std::strerror(errno);
    return false;
  }
  FileReplacement journal(journalPathOf(writable, plan.storage));
  const std::string text = journalText(plan);
  if (!journal.write(text.data(), text.size()) || !journal.commit()) {
    *error = "cannot write the install journal: " + journal.error();
    return false;
  }
  steps.done();
  bool installed = true;
  for (const InstallStep& step : plan.steps) {
    if (!forward(root, step, steps, error)) {
      installed = false;
      break;
    }
  }
  std::string undoError;
  if (!installed && !rollBack(root, plan, steps, &undoError)) {
    // The journal stays: the next start tries again.
    log("AssetsManagerEx: rolling back the update of %s failed: %s", plan.storage.c_str(), undoError.c_str());
    return false;
  }
  if (!syncFileSystem(root)) {
    log("AssetsManagerEx: cannot flush %s to disk; the next start finishes the update", plan.storage.c_str());
    return installed;
  }
  steps.done();
  if (removeJournal(writable, plan.storage)) steps.done();
  return installed;
}

bool hasInterruptedInstall(const std::string& writable, const std::string& storage) {
  return present(journalPathOf(writable, storage));
}

bool finishInterruptedInstall(const std::string& writable, const std::string& storage, std::string* error) {
  std::string scratch;
  std::string& why = error ? *error : scratch;
  const std::string path = journalPathOf(writable, storage);
  if (!present(path)) return true;
  InstallPlan plan;
  const bool read = readJournal(path, writable, &plan, &why);
  if (!read || plan.storage != storage) {
    // What storage holds is unknown: it stays as it is, journal included.
    why = "the install journal " + path + " cannot be read (" + (read ? "it names another storage folder" : why) + ")";
    log("AssetsManagerEx: %s; it is kept and %s is not used", why.c_str(), storage.c_str());
    return false;
  }
  const std::string root = slashed(writable) + plan.storage;
  Steps steps;
  // Finished when every file it brings is whole, staged or already in place;
  // one of another size (its bytes lost to a power cut) undoes the install.
  bool finished = true;
  for (const InstallStep& step : plan.steps) {
    finished = finished && (step.from.empty() || isPlainFileOf(root + step.from, step.size) ||
                            (movedIn(root, step) && isPlainFileOf(root + step.to, step.size)));
  }
  std::string problem = "a file it brings is gone or not whole";
  for (size_t i = 0; finished && i < plan.steps.size(); ++i) finished = forward(root, plan.steps[i], steps, &problem);
  if (!finished) {
    log("AssetsManagerEx: the interrupted update of %s cannot be finished (%s); rolling it back", plan.storage.c_str(),
        problem.c_str());
    if (!rollBack(root, plan, steps, &problem)) {
      why = "rolling back the interrupted update failed: " + problem;
      log("AssetsManagerEx: rolling back the update of %s failed: %s", plan.storage.c_str(), problem.c_str());
      return false;
    }
  }
  if (!syncFileSystem(root)) return why = std::string("cannot flush it to disk: ") + std::strerror(errno), false;
  steps.done();
  if (!removeJournal(writable, storage)) return why = "cannot remove its journal", false;
  steps.done();
  log("AssetsManagerEx: the interrupted update of %s was %s", plan.storage.c_str(),
      finished ? "finished" : "rolled back");
  return true;
}

void finishInterruptedInstalls(const std::string& writable) {
  if (writable.empty()) return;
  std::vector<std::string> journals;
  std::error_code ec;
  const std::string suffix = ".journal";
  for (const auto& entry : fs::directory_iterator(journalFolderOf(writable), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      journals.push_back(entry.path().string());
  }
  for (const std::string& path : journals) {
    InstallPlan plan;
    std::string why;
    if (!readJournal(path, writable, &plan, &why)) {
      // Kept: a manager of its storage folder then leaves that folder unused.
      log("AssetsManagerEx: the install journal %s cannot be read (%s); it is kept", path.c_str(), why.c_str());
      continue;
    }
    InstallLock lock(writable, plan.storage);
    if (lock.held()) finishInterruptedInstall(writable, plan.storage);
  }
}

}  // namespace extension
}  // namespace mirel2d
