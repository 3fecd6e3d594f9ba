#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Data.h"

namespace mirel2d {

// Resource lookup over search paths × resolution directories, plus plain file I/O.
// Relative search paths hang off the resource root (the working directory by default),
// and the root itself is always searched last.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    virtual ~FileUtils();

    // "" with one log line when not found; existing absolute paths come back unchanged.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dir) const;
    bool isAbsolutePath(const std::string& path) const;

    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    void setSearchPaths(const std::vector<std::string>& searchPaths);
    void addSearchPath(const std::string& path, bool front = false);
    // Absolute, each with a trailing '/'.
    const std::vector<std::string>& getSearchPaths() const;
    // "" is always tried last.
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const;
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return _defaultResRoot; }

    // $XDG_DATA_HOME (or $HOME/.local/share) + "/mxhost/", created on demand.
    std::string getWritablePath() const;
    // Empty restores the default.
    void setWritablePath(const std::string& path);

    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& path, const std::string& oldname, const std::string& name) const;
    bool createDirectory(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    // -1 when missing.
    long getFileSize(const std::string& filepath) const;

    void purgeCachedEntries();

protected:
    FileUtils();

private:
    std::string searchFullPath(const std::string& filename, bool logMissing) const;
    std::string toFullSearchPath(const std::string& path) const;
    void rebuildSearchPaths();
    bool writeBytes(const void* bytes, size_t size, const std::string& fullPath) const;

    std::string _defaultResRoot;
    std::vector<std::string> _originalSearchPaths;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutionsOrder;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace mirel2d
