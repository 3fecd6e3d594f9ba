#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Data.h"
#include "base/Value.h"

namespace mirel2d {

// Resource lookup over search paths × resolution directories, plus plain file I/O.
// Relative search paths hang off the resource root (the working directory by default),
// and the root itself is always searched last. Every call refuses a path (or a
// search path, root or folder) holding a NUL byte, with one log line.
class FileUtils {
 public:
  static FileUtils* getInstance();
  static void destroyInstance();
  // Makes `delegate` the instance. The one it replaces stays alive (scripts
  // may still hold it); null is refused.
  static void setDelegate(FileUtils* delegate);

  virtual ~FileUtils();

  // "" with one log line when not found; existing absolute paths come back unchanged.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& dir) const;
  bool isAbsolutePath(const std::string& path) const;

  std::string getStringFromFile(const std::string& filename) const;
  Data getDataFromFile(const std::string& filename) const;

  // Property lists (XML). An unreadable or malformed file gives an empty result.
  ValueMap getValueMapFromFile(const std::string& filename) const;
  // size must not exceed the bytes at data.
  ValueMap getValueMapFromData(const char* data, int size) const;
  ValueVector getValueVectorFromFile(const std::string& filename) const;
  bool writeToFile(const ValueMap& dict, const std::string& fullPath) const;
  bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const;
  bool writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath) const;

  // Names looked up in this map (key → file name) before the search.
  void setFilenameLookupDictionary(const ValueMap& filenameLookupDict);
  // A property list whose "filenames" dict is the lookup map
  // ("metadata" → "version" must be 1 when present).
  void loadFilenameLookupDictionaryFromFile(const std::string& filename);

  // filename in the directory of relativeFile (unless it is absolute).
  std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const;
  // Lower-case, with its dot; "" when none.
  std::string getFileExtension(const std::string& filePath) const;
  std::string getSuitableFOpen(const std::string& filenameUtf8) const { return filenameUtf8; }
  // Entries of a directory (found like a file), full paths, directories with a trailing '/'.
  std::vector<std::string> listFiles(const std::string& dirPath) const;
  void listFilesRecursively(const std::string& dirPath, std::vector<std::string>* files) const;

  static bool isPopupNotify();
  static void setPopupNotify(bool notify);

  void setSearchPaths(const std::vector<std::string>& searchPaths);
  void addSearchPath(const std::string& path, bool front = false);
  // Absolute, each with a trailing '/'.
  const std::vector<std::string>& getSearchPaths() const;
  // "" is always tried last.
  void setSearchResolutionsOrder(const std::vector<std::string>& order);
  void addSearchResolutionsOrder(const std::string& order, bool front = false);
  const std::vector<std::string>& getSearchResolutionsOrder() const;
  void setDefaultResourceRootPath(const std::string& path);
  const std::string& getDefaultResourceRootPath() const { return _defaultResRoot; }

  // The game's own folder: $XDG_DATA_HOME (or $HOME/.local/share) + "/mxhost/"
  // + the resource root's name, made safe, "-" and 8 hex digits of a hash of
  // its absolute path + "/", created on demand.
  std::string getWritablePath() const;
  // Empty restores the default.
  void setWritablePath(const std::string& path);

  bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
  bool writeDataToFile(const Data& data, const std::string& fullPath) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& path, const std::string& oldname, const std::string& name) const;
  bool renameFile(const std::string& oldfullpath, const std::string& newfullpath) const;
  bool createDirectory(const std::string& path) const;
  bool removeDirectory(const std::string& path) const;
  // -1 when missing.
  long getFileSize(const std::string& filepath) const;

  void purgeCachedEntries();

 protected:
  FileUtils();

 private:
  // `caller` names the public call in a log line.
  std::string searchFullPath(const std::string& filename, bool logMissing, const char* caller) const;
  std::string lookedUpName(const std::string& filename) const;
  std::string fullPathForDirectory(const std::string& dirPath) const;
  bool writeValue(const Value& root, const std::string& fullPath) const;
  std::string toFullSearchPath(const std::string& path) const;
  void rebuildSearchPaths();
  bool writeBytes(const void* bytes, size_t size, const std::string& fullPath) const;

  std::string _defaultResRoot;
  std::vector<std::string> _originalSearchPaths;
  std::vector<std::string> _searchPaths;
  std::vector<std::string> _resolutionsOrder;
  std::string _writablePath;
  ValueMap _filenameLookupDict;
  mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace mirel2d
