/*
 * Finds, reads, writes and manages files for the engine. A requested name passes through the
 * lookup dictionary; then an absolute one is checked as it stands, while a relative one is tried
 * under the search paths and resolution folders, with hits kept in a cache. The readers build on
 * that search; the writers and the remove and rename calls take the path as given. Changing the
 * search settings clears the cache, as do removals and renames. File errors come back as empty,
 * false or -1 results, often with a log line.
 */
#include "platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/Log.h"
#include "platform/FileReplacement.h"
#include "platform/PropertyList.h"

namespace fs = std::filesystem;

namespace mirel2d {

namespace {
FileUtils* s_fileUtils = nullptr;
// Instances replaced through setDelegate: kept, since scripts may hold them.
std::vector<FileUtils*> s_retired;
bool s_popupNotify = true;

// Folders are stored with a trailing slash so that a path is built by plain joining; an empty path
// becomes "/".
std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The folder of one game's data under the host's: readable (the game
// folder's own name, made safe) and its own (a hash of where the game is), so
// that two games never share a store, downloads or updates, even when their
// folders have the same name.
std::string gameFolderName(const std::string& gameDir) {
  // Links and ".." are resolved first, so a game reached by two routes gets one folder. If that
  // fails, the merely normalised path is used.
  std::error_code ec;
  fs::path dir = fs::path(gameDir).lexically_normal();
  fs::path canonical = fs::weakly_canonical(dir, ec);
  if (!ec) dir = canonical;
  // A trailing slash has to go before filename() is asked, since "/opt/game/" would give an empty
  // name and a hash unlike that of "/opt/game".
  std::string absolute = dir.string();
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  std::string name = fs::path(absolute).filename().string();
  for (char& c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
          c == '.'))
      c = '_';
  if (!name.empty() && name[0] == '.') name[0] = '_';  // never a hidden folder, never "." or ".."
  constexpr size_t kMaxNameLength = 48;
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  if (name.empty()) name = "game";
  // The hash is taken over the full path rather than the shortened name, so it also separates long
  // names with the same first 48 bytes. Changing this rule would point existing games at a
  // different folder.
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : absolute) hash = (hash ^ c) * 1099511628211ull;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return name + "-" + hex;
}

// The system takes a path as a C string: one holding a NUL byte would name
// the file its first part names ("save.txt\0.png" is "save.txt"). Such a
// path is refused, with one log line naming the call.
bool clearPath(const std::string& path, const char* caller) {
  if (path.find('\0') == std::string::npos) return true;
  log("FileUtils::%s: a path holding a NUL byte is refused (%s...)", caller, path.c_str());
  return false;
}

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

FileUtils* FileUtils::getInstance() {
  if (!s_fileUtils) s_fileUtils = new FileUtils();
  return s_fileUtils;
}

void FileUtils::destroyInstance() {
  // The instances kept by setDelegate() go too, so pointers that scripts still hold become
  // invalid. A later getInstance() starts from a new object with default paths.
  delete s_fileUtils;
  s_fileUtils = nullptr;
  for (FileUtils* old : s_retired) delete old;
  s_retired.clear();
}

void FileUtils::setDelegate(FileUtils* delegate) {
  if (!delegate) {
    log("FileUtils::setDelegate: a null delegate is ignored");
    return;
  }
  if (delegate == s_fileUtils) return;
  // Ownership passes to this class. The replaced instance is set aside rather than deleted, and
  // the new one is taken out of the retired list: putting an earlier instance back would otherwise
  // leave it in both places, and destroyInstance() would delete it twice. Search paths and other
  // settings are not carried over.
  if (s_fileUtils) s_retired.push_back(s_fileUtils);
  s_retired.erase(std::remove(s_retired.begin(), s_retired.end(), delegate), s_retired.end());
  s_fileUtils = delegate;
}

bool FileUtils::isPopupNotify() { return s_popupNotify; }

void FileUtils::setPopupNotify(bool notify) { s_popupNotify = notify; }

FileUtils::FileUtils() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  _defaultResRoot = withSlash(ec ? std::string("/") : cwd.string());
  _resolutionsOrder = {""};
  rebuildSearchPaths();
}

FileUtils::~FileUtils() = default;

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

// Resolves a search path against the resource root: with root "/game/", "./res" gives
// "/game/res/", "/data" gives "/data/" and an empty path the root itself.
std::string FileUtils::toFullSearchPath(const std::string& path) const {
  if (path.empty()) return _defaultResRoot;
  if (isAbsolutePath(path)) return withSlash(path);
  std::string rel = path;
  while (rel.rfind("./", 0) == 0) rel.erase(0, 2);
  return withSlash(_defaultResRoot + rel);
}

// Derives the resolved list from the paths as they were given. They are kept in both forms because
// a new root changes where the relative ones lead. A duplicate keeps its first place, and the root
// is appended as a last resort unless it is listed already. Cached hits may come from the old
// list, so they are dropped.
void FileUtils::rebuildSearchPaths() {
  _searchPaths.clear();
  for (const auto& p : _originalSearchPaths) {
    std::string full = toFullSearchPath(p);
    if (std::find(_searchPaths.begin(), _searchPaths.end(), full) == _searchPaths.end()) _searchPaths.push_back(full);
  }
  if (std::find(_searchPaths.begin(), _searchPaths.end(), _defaultResRoot) == _searchPaths.end())
    _searchPaths.push_back(_defaultResRoot);
  _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) {
  _originalSearchPaths.clear();
  for (const std::string& path : searchPaths)
    if (clearPath(path, "setSearchPaths")) _originalSearchPaths.push_back(path);
  rebuildSearchPaths();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (!clearPath(path, "addSearchPath")) return;
  std::string full = toFullSearchPath(path);
  for (const auto& p : _originalSearchPaths) {
    // Compared in resolved form, so "res" and "./res/" count as one. A path already listed keeps
    // its position, even when front is asked for.
    if (toFullSearchPath(p) == full) return;
  }
  if (front) {
    _originalSearchPaths.insert(_originalSearchPaths.begin(), path);
  } else {
    _originalSearchPaths.push_back(path);
  }
  rebuildSearchPaths();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const { return _searchPaths; }

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
  _resolutionsOrder.clear();
  for (const auto& r : order) {
    if (!clearPath(r, "setSearchResolutionsOrder")) continue;
    // Entries are joined between folder and file name, so they need a trailing slash and no
    // leading one: "/hd" becomes "/hd/", then "hd/". The empty entry, meaning the plain folder, is
    // added when missing so that files outside resolution folders remain findable.
    std::string dir = r.empty() ? r : withSlash(r);
    if (!dir.empty() && dir[0] == '/') dir.erase(0, 1);
    if (std::find(_resolutionsOrder.begin(), _resolutionsOrder.end(), dir) == _resolutionsOrder.end())
      _resolutionsOrder.push_back(dir);
  }
  if (std::find(_resolutionsOrder.begin(), _resolutionsOrder.end(), "") == _resolutionsOrder.end())
    _resolutionsOrder.push_back("");
  _fullPathCache.clear();
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
  if (!clearPath(order, "addSearchResolutionsOrder")) return;
  // A copy, because setSearchResolutionsOrder() clears the member before it reads its argument.
  // The list holds "" at least, so end() - 1 below is valid.
  std::vector<std::string> entries = _resolutionsOrder;
  std::string dir = order.empty() ? order : withSlash(order);
  if (!dir.empty() && dir[0] == '/') dir.erase(0, 1);
  if (std::find(entries.begin(), entries.end(), dir) != entries.end()) return;
  entries.insert(front ? entries.begin() : entries.end() - 1, dir);  // "" stays last
  setSearchResolutionsOrder(entries);
}

const std::vector<std::string>& FileUtils::getSearchResolutionsOrder() const { return _resolutionsOrder; }

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  if (path.empty()) {
    log("FileUtils::setDefaultResourceRootPath: empty path ignored");
    return;
  }
  if (!clearPath(path, "setDefaultResourceRootPath")) return;
  if (isAbsolutePath(path)) {
    _defaultResRoot = withSlash(path);
  } else {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    _defaultResRoot = withSlash((ec ? fs::path("/") : cwd / path).string());
  }
  // Relative search paths hang on the root and must be resolved again. The default writable folder
  // is named after the root as well, so it changes with this call.
  rebuildSearchPaths();
}

std::string FileUtils::lookedUpName(const std::string& filename) const {
  auto found = _filenameLookupDict.find(filename);
  if (found == _filenameLookupDict.end() || found->second.getType() != Value::Type::STRING) return filename;
  return found->second.asString();
}

// The NUL check is made on the mapped name, the one handed to the system. The caller's name serves
// the log only, and logMissing keeps mere existence questions quiet.
std::string FileUtils::searchFullPath(const std::string& requested, bool logMissing, const char* caller) const {
  if (requested.empty()) return "";
  const std::string filename = lookedUpName(requested);
  if (!clearPath(filename, caller)) return "";
  if (isAbsolutePath(filename)) {
    if (isRegularFile(filename)) return filename;
    if (logMissing) log("FileUtils: file not found: %s", filename.c_str());
    return "";
  }
  // Keyed by the name after lookup. A hit is returned without asking the disk again; a miss is not
  // stored, so a file created later is found.
  auto cached = _fullPathCache.find(filename);
  if (cached != _fullPathCache.end()) return cached->second;

  // "a/b.png" with resolution "hd/" is looked up as "a/hd/b.png".
  const size_t slash = filename.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : filename.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? filename : filename.substr(slash + 1);
  // Search paths outrank resolutions: with paths A, B and resolutions "hd/", "", the order for
  // "x.png" is A/hd/x.png, A/x.png, B/hd/x.png, B/x.png. The first regular file wins.
  for (const auto& searchPath : _searchPaths) {
    for (const auto& resolution : _resolutionsOrder) {
      std::string candidate = searchPath + dir + resolution + name;
      if (isRegularFile(candidate)) {
        _fullPathCache.emplace(filename, candidate);
        return candidate;
      }
    }
  }
  if (logMissing) log("FileUtils: file not found: %s", filename.c_str());
  return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) {
    log("FileUtils::fullPathForFilename: empty file name");
    return "";
  }
  return searchFullPath(filename, true, "fullPathForFilename");
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !searchFullPath(filename, false, "isFileExist").empty();
}

// Here the resolution goes in front of the whole folder, unlike the file search: "ui/icons" with
// "hd/" is tried as "hd/ui/icons". Folder hits are not cached.
bool FileUtils::isDirectoryExist(const std::string& dir) const {
  if (dir.empty() || !clearPath(dir, "isDirectoryExist")) return false;
  if (isAbsolutePath(dir)) return isDirectory(dir);
  for (const auto& searchPath : _searchPaths) {
    for (const auto& resolution : _resolutionsOrder) {
      if (isDirectory(searchPath + resolution + dir)) return true;
    }
  }
  return false;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string path = fullPathForFilename(filename);
  std::string text;
  if (!path.empty() && !readWholeFile(path, text)) log("FileUtils: cannot read %s", path.c_str());
  return text;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
  std::string path = fullPathForFilename(filename);
  std::string bytes;
  if (path.empty()) return Data();
  if (!readWholeFile(path, bytes)) {
    log("FileUtils: cannot read %s", path.c_str());
    return Data();
  }
  return Data(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

std::string FileUtils::getWritablePath() const {
  if (!_writablePath.empty()) return _writablePath;
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls through to HOME. With
  // HOME=/home/u and root /opt/game/, the result is /home/u/.local/share/mxhost/game- plus eight
  // hex digits and a slash.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    log("FileUtils::getWritablePath: neither XDG_DATA_HOME nor HOME is set");
    return "";
  }
  std::string path = withSlash(base) + "mxhost/" + gameFolderName(_defaultResRoot) + "/";
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!isDirectory(path)) {
    log("FileUtils::getWritablePath: cannot create %s", path.c_str());
    return "";
  }
  return path;
}

void FileUtils::setWritablePath(const std::string& path) {
  // An empty path is kept empty, which brings the default folder of getWritablePath() back.
  if (clearPath(path, "setWritablePath")) _writablePath = path.empty() ? path : withSlash(path);
}

bool FileUtils::writeBytes(const void* bytes, size_t size, const std::string& fullPath) const {
  if (fullPath.empty()) {
    log("FileUtils: cannot write to an empty path");
    return false;
  }
  if (!clearPath(fullPath, "write")) return false;
  // Whole or not at all: a failed write (a full disk, a size limit) keeps the old file.
  return replaceFileContents(fullPath, bytes, size);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
  return writeBytes(data.getBytes(), static_cast<size_t>(data.getSize()), fullPath);
}

bool FileUtils::removeFile(const std::string& path) const {
  if (!clearPath(path, "removeFile")) return false;
  // The directory test follows links, so a link to a folder is refused too; a link to a file is
  // removed itself, not its target.
  if (path.empty() || isDirectory(path)) {
    log("FileUtils::removeFile: '%s' is not a file", path.c_str());
    return false;
  }
  std::error_code ec;
  bool removed = fs::remove(path, ec);
  _fullPathCache.clear();
  if (!removed) log("FileUtils::removeFile: cannot remove %s", path.c_str());
  return removed;
}

bool FileUtils::renameFile(const std::string& path, const std::string& oldname, const std::string& name) const {
  if (oldname.empty() || name.empty()) {
    log("FileUtils::renameFile: empty file name");
    return false;
  }
  if (!clearPath(path, "renameFile")) return false;
  const std::string dir = path.empty() ? path : withSlash(path);
  return renameFile(dir + oldname, dir + name);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  if (from.empty() || to.empty()) {
    log("FileUtils::renameFile: empty file name");
    return false;
  }
  if (!clearPath(from, "renameFile") || !clearPath(to, "renameFile")) return false;
  // The error_code forms only: a name the system refuses (too long, say) is a failed rename, not an exception.
  std::error_code ec;
  // symlink_status() looks at the link itself, so a link whose target is gone can still be
  // renamed.
  if (!fs::exists(fs::symlink_status(from, ec))) {
    log("FileUtils::renameFile: %s does not exist", from.c_str());
    return false;
  }
  fs::rename(from, to, ec);
  _fullPathCache.clear();
  if (ec) {
    log("FileUtils::renameFile: %s -> %s failed: %s", from.c_str(), to.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty() || !clearPath(path, "createDirectory")) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!isDirectory(path)) {
    log("FileUtils::createDirectory: cannot create %s", path.c_str());
    return false;
  }
  return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
  if (!clearPath(path, "removeDirectory")) return false;
  std::error_code ec;
  // Links and ".." are resolved before the comparison, so "res/.." is recognised as the working
  // directory when res is a plain folder in it. An empty path stands for "/" here merely so that
  // it is refused below.
  fs::path p = fs::weakly_canonical(path.empty() ? fs::path("/") : fs::path(path), ec);
  // Refuse anything that resolves to the root or the working directory.
  if (path.empty() || ec || p == p.root_path() || p == fs::current_path(ec)) {
    log("FileUtils::removeDirectory: refusing to remove '%s'", path.c_str());
    return false;
  }
  if (!isDirectory(path)) {
    log("FileUtils::removeDirectory: '%s' is not a directory", path.c_str());
    return false;
  }
  fs::remove_all(path, ec);
  // Cleared before the error is looked at, because a removal that failed midway may already have
  // deleted cached files.
  _fullPathCache.clear();
  if (ec) {
    log("FileUtils::removeDirectory: %s", ec.message().c_str());
    return false;
  }
  return true;
}

long FileUtils::getFileSize(const std::string& filepath) const {
  std::string path = searchFullPath(filepath, false, "getFileSize");
  if (path.empty()) return -1;
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<long>(size);
}

// To be called after files were moved or deleted by other means than this class, as cached hits
// are not checked again.
void FileUtils::purgeCachedEntries() { _fullPathCache.clear(); }

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  const std::string path = fullPathForFilename(filename);
  std::string text;
  if (path.empty() || !readWholeFile(path, text)) return ValueMap();
  // The size travels as an int, so it is capped at 2147483647 to keep a huge text from turning
  // into a negative size.
  return getValueMapFromData(text.data(), static_cast<int>(std::min<size_t>(text.size(), INT32_MAX)));
}

ValueMap FileUtils::getValueMapFromData(const char* data, int size) const {
  Value root;
  if (!data || size <= 0 || !parsePropertyList(data, static_cast<size_t>(size), &root)) return ValueMap();
  if (root.getType() != Value::Type::MAP) {
    log("FileUtils: the property list holds no dict");
    return ValueMap();
  }
  return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
  const std::string path = fullPathForFilename(filename);
  std::string text;
  Value root;
  if (path.empty() || !readWholeFile(path, text) || !parsePropertyList(text.data(), text.size(), &root))
    return ValueVector();
  if (root.getType() != Value::Type::VECTOR) {
    log("FileUtils: %s holds no array", path.c_str());
    return ValueVector();
  }
  return std::move(root.asValueVector());
}

// The whole text is built before the file is touched, so a value that cannot be written leaves the
// old file alone.
bool FileUtils::writeValue(const Value& root, const std::string& fullPath) const {
  std::string text;
  if (!writePropertyList(root, &text)) {
    log("FileUtils: a key holds a character a property list cannot carry; %s is as it was", fullPath.c_str());
    return false;
  }
  return writeStringToFile(text, fullPath);
}

bool FileUtils::writeToFile(const ValueMap& dict, const std::string& fullPath) const {
  return writeValueMapToFile(dict, fullPath);
}

bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const {
  return writeValue(Value(dict), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vecData, const std::string& fullPath) const {
  return writeValue(Value(vecData), fullPath);
}

void FileUtils::setFilenameLookupDictionary(const ValueMap& filenameLookupDict) {
  _filenameLookupDict = filenameLookupDict;
  _fullPathCache.clear();
}

void FileUtils::loadFilenameLookupDictionaryFromFile(const std::string& filename) {
  ValueMap dict = getValueMapFromFile(filename);
  if (dict.empty()) {
    log("FileUtils::loadFilenameLookupDictionaryFromFile: nothing read from %s", filename.c_str());
    return;
  }
  auto metadata = dict.find("metadata");
  if (metadata != dict.end()) {
    const ValueMap& meta = metadata->second.asValueMap();
    auto version = meta.find("version");
    if (version != meta.end() && version->second.asInt() != 1) {
      log("FileUtils: unsupported filename lookup version %d in %s", version->second.asInt(), filename.c_str());
      return;
    }
  }
  setFilenameLookupDictionary(dict["filenames"].asValueMap());
}

// Joins by text alone, without checking that the file exists: "btn.png" beside "ui/menu.plist"
// gives "ui/btn.png". The lookup dictionary is applied to the name, but an absolute name is
// returned unmapped.
std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeFile) const {
  if (isAbsolutePath(filename)) return filename;
  const size_t slash = relativeFile.find_last_of('/');
  return (slash == std::string::npos ? std::string() : relativeFile.substr(0, slash + 1)) + lookedUpName(filename);
}

std::string FileUtils::getFileExtension(const std::string& filePath) const {
  const size_t dot = filePath.find_last_of('.');
  const size_t slash = filePath.find_last_of('/');
  // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension, while
  // "a/Pack.TAR.GZ" gives ".gz", dot included.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = filePath.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The first match is used alone; folders of the same name under later search paths are not merged
// in. The result ends in a slash, and an empty one means not found.
std::string FileUtils::fullPathForDirectory(const std::string& dirPath) const {
  if (dirPath.empty()) return "";
  if (isAbsolutePath(dirPath)) return isDirectory(dirPath) ? withSlash(dirPath) : "";
  for (const auto& searchPath : _searchPaths) {
    for (const auto& resolution : _resolutionsOrder) {
      std::string candidate = searchPath + resolution + dirPath;
      if (isDirectory(candidate)) return withSlash(candidate);
    }
  }
  return "";
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
  std::vector<std::string> files;
  if (!clearPath(dirPath, "listFiles")) return files;
  const std::string dir = fullPathForDirectory(dirPath);
  if (dir.empty()) {
    log("FileUtils::listFiles: no directory %s", dirPath.c_str());
    return files;
  }
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string path = it->path().string();
    // Follows links, so a link to a folder gets the slash here, unlike in listFilesRecursively().
    if (isDirectory(path)) path.push_back('/');
    files.push_back(std::move(path));
  }
  std::sort(files.begin(), files.end());
  return files;
}

void FileUtils::listFilesRecursively(const std::string& dirPath, std::vector<std::string>* files) const {
  if (!files || !clearPath(dirPath, "listFilesRecursively")) return;
  const std::string dir = fullPathForDirectory(dirPath);
  if (dir.empty()) {
    log("FileUtils::listFilesRecursively: no directory %s", dirPath.c_str());
    return;
  }
  std::vector<std::string> found;
  std::error_code ec;
  // Symbolic links to directories are listed, not followed (no cycles).
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string path = it->path().string();
    if (it->is_directory(ec) && !it->is_symlink(ec)) path.push_back('/');
    found.push_back(std::move(path));
  }
  // Only the new entries are sorted; what the caller's vector held stays in front and untouched.
  // With its slash, a folder "a/" comes right before its contents such as "a/b".
  std::sort(found.begin(), found.end());
  files->insert(files->end(), found.begin(), found.end());
}

}  // namespace mirel2d
