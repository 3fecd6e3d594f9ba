#pragma once
// Installing an update into a storage folder all or nothing, across a crash,
// a kill or a power cut. Before the first file moves, a journal listing every
// move is on disk (after the staged files it names); the moves are renames
// whose undoing is a rename too; only once they are on disk does the journal
// go. A journal found later (at the next start) is finished, or rolled back
// when it cannot be (a file it moves is gone, or not of the size it had:
// its bytes never reached the disk), so storage always matches its manifest.
//
// Journals live in one folder of the writable path (kJournalFolder), named
// after their storage folder, so that the host can finish every interrupted
// install before the game's scripts run. A lock on the storage folder keeps
// two processes of one game from installing or finishing at once. Each
// manager stages its files in a folder of its own, held while it works, so
// that no other one empties it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mirel2d {
namespace extension {

// One step, paths relative to the storage folder. A move brings `from` (in
// the temporary folder, `size` bytes) to `to`; the file it replaces waits at
// `aside` (empty: no file was there). A removal (empty `from`) puts `to` aside.
struct InstallStep {
  std::string from;
  std::string to;
  std::string aside;
  uint64_t size = 0;
  // The staged file's inode (kept by a rename): whether the file in place is
  // the one the step brings. 0: unknown (journals written without it).
  uint64_t inode = 0;
};

struct InstallPlan {
  // Relative to the writable path, with a trailing slash.
  std::string storage;
  // Storage folders the install makes (parents first), taken away again when
  // it is rolled back and they are empty.
  std::vector<std::string> folders;
  std::vector<InstallStep> steps;
};

constexpr const char* kJournalFolder = ".mx_installs";
// The longest path a journal may name (relative to its storage folder): a
// storage path the manifest and zip readers take (1024 bytes) under the
// deepest staging folder, with room to spare. The installer refuses a plan
// beyond it before anything moves, so every journal it writes reads back.
constexpr size_t kMaxInstallPath = 2048;

// Held while an install or its recovery runs; the lock goes with the process.
class InstallLock {
 public:
  // Tries once; held() says whether it got it.
  InstallLock(const std::string& writable, const std::string& storage);
  ~InstallLock();
  InstallLock(const InstallLock&) = delete;
  InstallLock& operator=(const InstallLock&) = delete;
  bool held() const { return _fd >= 0; }

 private:
  int _fd = -1;
};

// A manager's staging folder in the temporary folder of its storage (made on
// first use), locked while the object lives: only its owner removes it.
class StagingFolder {
 public:
  StagingFolder() = default;
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  // Its full path with a trailing slash, made and locked under `temp` when it
  // is not yet; "" when it cannot be.
  const std::string& open(const std::string& temp);
  // Removes it and all it holds; the next open() makes another.
  void remove();

 private:
  int _fd = -1;
  std::string _path;
};

// Under the install lock, with no journal left: removes what the temporary
// folder `temp` holds that no live staging folder owns (those of processes
// that ended, files of earlier builds).
void removeUnheldStaging(const std::string& temp);

// Whether every path of the plan is one a journal may name (see
// kMaxInstallPath); false with the reason when not.
bool isRecoverablePlan(const std::string& writable, const InstallPlan& plan, std::string* why);

// Runs the plan under a lock the caller holds: checks it, syncs the staged
// files, writes the journal, moves, syncs, drops the journal. A step that
// fails rolls back the ones before it; false then, with the reason, and
// storage as it was.
bool runInstall(const std::string& writable, const InstallPlan& plan, std::string* error);

// Whether an install into this storage folder was interrupted (its journal is there).
bool hasInterruptedInstall(const std::string& writable, const std::string& storage);
// Finishes (or rolls back) the interrupted install into this storage folder,
// under a lock the caller holds. True when none is left; false with the
// reason when the journal cannot be read or the install neither finished nor
// rolled back: the journal then stays, and storage is not to be used.
bool finishInterruptedInstall(const std::string& writable, const std::string& storage, std::string* error = nullptr);
// The same for every storage folder of the writable path (at start-up);
// folders another process is installing into are left to it, and journals
// that cannot be read stay.
void finishInterruptedInstalls(const std::string& writable);

// Whether a real (links resolved) path lies strictly inside a real folder.
bool isInsideFolder(const std::string& path, const std::string& folder);

// Tests: called after each step that changed the disk (the journal written
// is 0, then each rename, the final sync and the journal's removal), so that
// a test can stop the process there. Empty: none.
void setInstallStepHook(std::function<void(int step)> hook);

}  // namespace extension
}  // namespace mirel2d
