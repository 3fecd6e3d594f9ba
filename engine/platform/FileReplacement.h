#pragma once
// A file written whole or not at all. The bytes go to a temporary file of its
// own beside the target (the same folder, so that the rename stays on one file
// system), and replace the target only once they are all on disk: a failed
// write leaves the old file as it was, and two writers of one target never
// share a temporary file. The temporary name is short whatever the target's
// (".mx" + a random part + the suffix), so any name the folder takes can be
// written.

#include <cstddef>
#include <string>

namespace mirel2d {

class FileReplacement {
 public:
  // Creates the temporary file in the target's folder, named ".mx" + a random
  // part + suffix (a suffix is cut to its first kMaxSuffix bytes).
  // Without `sync`, commit renames without waiting for the disk: for files a
  // crash may lose because they are made again anyway (unpacked archives).
  explicit FileReplacement(std::string target, const std::string& suffix = ".tmp", bool sync = true);
  static constexpr size_t kMaxSuffix = 32;
  // Removes the temporary file unless it replaced the target.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Whether the temporary file was made and every write so far went through.
  bool good() const { return _fd >= 0 && _error == 0; }
  const std::string& temporaryPath() const { return _temp; }
  // Appends; once one write failed, this one and every later one fail.
  bool write(const void* bytes, size_t size);
  // Flushes the bytes to disk and renames the temporary file over the target.
  // False leaves the target as it was and removes the temporary file.
  bool commit();
  // What went wrong, for a log line: empty while nothing did.
  std::string error() const;

 private:
  void fail(const char* step);
  void discard();

  std::string _target;
  std::string _temp;
  int _fd = -1;
  int _error = 0;
  const char* _step = "";
  bool _sync = true;
};

// Writes the bytes whole over the file (see FileReplacement); false, with a
// line in the log, when they could not be, and the old file is then intact.
// A device, a pipe (or a file of /proc or /sys) is written where it is,
// never waiting for a reader: one nobody reads is refused at once, one whose
// reader stops taking bytes fails after a short wait (and one whose reader
// takes them too slowly, after two seconds in all).
bool replaceFileContents(const std::string& path, const void* bytes, size_t size);
// The same without the log line: what went wrong is in *error.
bool replaceFileContents(const std::string& path, const void* bytes, size_t size, std::string* error);

}  // namespace mirel2d
