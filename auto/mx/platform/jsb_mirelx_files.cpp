// Natives of mx.FileUtils and mx.Image.

#include <climits>
#include <string>

#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_files"

using mirel2d::FileUtils;
using mirel2d::Image;

namespace {

// Stands for the engine's list to fill: scripts may pass null or a bound
// object, and the list the engine fills never reaches them.
struct ListToFill {};

void list_files_recursively(FileUtils* self, const std::string& dir, ListToFill*) {
  std::vector<std::string> ignored;
  self->listFilesRecursively(dir, &ignored);
}
bool is_popup_notify(FileUtils*) { return FileUtils::isPopupNotify(); }
void set_popup_notify(FileUtils*, bool notify) { FileUtils::setPopupNotify(notify); }
void set_png_premultiplied_alpha_enabled(bool enabled) { Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = enabled; }

}  // namespace

MX_METHOD(FileUtils, fullPathForFilename)
MX_METHOD(FileUtils, getStringFromFile)
MX_METHOD(FileUtils, getFileExtension)
MX_METHOD(FileUtils, getSuitableFOpen)
MX_METHOD(FileUtils, fullPathFromRelativeFile)
MX_METHOD(FileUtils, isAbsolutePath)
MX_METHOD(FileUtils, isFileExist)
MX_METHOD(FileUtils, isDirectoryExist)
MX_METHOD(FileUtils, createDirectory)
MX_METHOD(FileUtils, removeDirectory)
MX_METHOD(FileUtils, removeFile)
MX_METHOD(FileUtils, getFileSize)
MX_METHOD(FileUtils, getValueMapFromFile)
MX_METHOD(FileUtils, getValueVectorFromFile)
MX_METHOD(FileUtils, listFiles)
MX_BIND_METHOD(FileUtils, listFilesRecursively, &list_files_recursively)
MX_METHOD(FileUtils, getSearchPaths)
MX_METHOD(FileUtils, getSearchResolutionsOrder)
MX_METHOD(FileUtils, setSearchPaths)
MX_METHOD(FileUtils, setSearchResolutionsOrder)
MX_METHOD_DEFAULTS(FileUtils, addSearchPath, &FileUtils::addSearchPath, 1, false)
MX_METHOD_DEFAULTS(FileUtils, addSearchResolutionsOrder, &FileUtils::addSearchResolutionsOrder, 1, false)
MX_METHOD(FileUtils, setWritablePath)
MX_METHOD(FileUtils, setDefaultResourceRootPath)
MX_METHOD(FileUtils, loadFilenameLookupDictionaryFromFile)
MX_METHOD(FileUtils, getWritablePath)
MX_BIND_METHOD(FileUtils, isPopupNotify, &is_popup_notify)
MX_BIND_METHOD(FileUtils, setPopupNotify, &set_popup_notify)
MX_METHOD(FileUtils, purgeCachedEntries)
MX_METHOD(FileUtils, writeStringToFile)
MX_METHOD(FileUtils, writeToFile)
MX_METHOD(FileUtils, writeValueMapToFile)
MX_METHOD(FileUtils, writeValueVectorToFile)
MX_METHOD_OVERLOADS(FileUtils, renameFile,
                    MX_MEMBER(FileUtils, renameFile, bool(const std::string&, const std::string&) const),
                    MX_MEMBER(FileUtils, renameFile,
                              bool(const std::string&, const std::string&, const std::string&) const))
MX_SINGLETON(FileUtils, getInstance, &FileUtils::getInstance)
MX_STATIC(FileUtils, setDelegate, &FileUtils::setDelegate)

// The count beside the data must lie within the data's own bytes.
MX_NATIVE(js_mirelx_FileUtils_getValueMapFromData) {
  MX_SITE("js_mirelx_FileUtils_getValueMapFromData");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = jsb_shape::this_native<FileUtils>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  std::string data;
  int32_t count = 0;
  const bool ok = jsval_to_std_string(cx, args[0], &data) & jsval_to_int32(cx, args[1], &count);
  if (!ok || count < 0 || static_cast<size_t>(count) > data.size()) return native_fail_args(cx, site);
  args.rval().set(ValueMap_to_jsval(cx, self->getValueMapFromData(data.data(), count)));
  return true;
}

MX_METHOD(Image, initWithImageFile)
MX_METHOD_DEFAULTS(Image, saveToFile, &Image::saveToFile, 1, true)
MX_METHOD(Image, getWidth)
MX_METHOD(Image, getHeight)
MX_METHOD(Image, getBitPerPixel)
MX_METHOD(Image, getNumberOfMipmaps)
MX_METHOD(Image, getFileType)
MX_METHOD(Image, getRenderFormat)
MX_METHOD(Image, getDataLen)
MX_METHOD(Image, getFilePath)
MX_METHOD(Image, hasAlpha)
MX_METHOD(Image, hasPremultipliedAlpha)
MX_METHOD(Image, isCompressed)
MX_STATIC(Image, setPNGPremultipliedAlphaEnabled, &set_png_premultiplied_alpha_enabled)
MX_STATIC(Image, setPVRImagesHavePremultipliedAlpha, &Image::setPVRImagesHavePremultipliedAlpha)

// The four search-path natives are not in the table: the hand-written ones
// take those names, and a permanent property cannot be defined again.
const JSFunctionSpec js_mirelx_FileUtils_methods[] = {
    MX_FN(FileUtils, fullPathForFilename, 1),
    MX_FN(FileUtils, getStringFromFile, 1),
    MX_FN(FileUtils, getFileExtension, 1),
    MX_FN(FileUtils, getSuitableFOpen, 1),
    MX_FN(FileUtils, fullPathFromRelativeFile, 2),
    MX_FN(FileUtils, isAbsolutePath, 1),
    MX_FN(FileUtils, isFileExist, 1),
    MX_FN(FileUtils, isDirectoryExist, 1),
    MX_FN(FileUtils, createDirectory, 1),
    MX_FN(FileUtils, removeDirectory, 1),
    MX_FN(FileUtils, removeFile, 1),
    MX_FN(FileUtils, getFileSize, 1),
    MX_FN(FileUtils, getValueMapFromFile, 1),
    MX_FN(FileUtils, getValueMapFromData, 2),
    MX_FN(FileUtils, getValueVectorFromFile, 1),
    MX_FN(FileUtils, listFiles, 1),
    MX_FN(FileUtils, listFilesRecursively, 2),
    MX_FN(FileUtils, addSearchPath, 2),
    MX_FN(FileUtils, addSearchResolutionsOrder, 2),
    MX_FN(FileUtils, setWritablePath, 1),
    MX_FN(FileUtils, setDefaultResourceRootPath, 1),
    MX_FN_AS("loadFilenameLookup", js_mirelx_FileUtils_loadFilenameLookupDictionaryFromFile, 1),
    MX_FN(FileUtils, getWritablePath, 0),
    MX_FN(FileUtils, isPopupNotify, 0),
    MX_FN(FileUtils, setPopupNotify, 1),
    MX_FN(FileUtils, purgeCachedEntries, 0),
    MX_FN(FileUtils, writeStringToFile, 2),
    MX_FN(FileUtils, writeToFile, 2),
    MX_FN(FileUtils, writeValueMapToFile, 2),
    MX_FN(FileUtils, writeValueVectorToFile, 2),
    MX_FN(FileUtils, renameFile, 3),
    JS_FS_END};
const JSFunctionSpec js_mirelx_FileUtils_statics[] = {MX_FN(FileUtils, getInstance, 0),
                                                      MX_FN(FileUtils, setDelegate, 1), JS_FS_END};

const JSFunctionSpec js_mirelx_Image_methods[] = {
    MX_FN(Image, initWithImageFile, 1), MX_FN(Image, saveToFile, 2),
    MX_FN(Image, getWidth, 0),          MX_FN(Image, getHeight, 0),
    MX_FN(Image, getBitPerPixel, 0),    MX_FN(Image, getNumberOfMipmaps, 0),
    MX_FN(Image, getFileType, 0),       MX_FN(Image, getRenderFormat, 0),
    MX_FN(Image, getDataLen, 0),        MX_FN(Image, getFilePath, 0),
    MX_FN(Image, hasAlpha, 0),          MX_FN(Image, hasPremultipliedAlpha, 0),
    MX_FN(Image, isCompressed, 0),      JS_FS_END};
const JSFunctionSpec js_mirelx_Image_statics[] = {MX_FN(Image, setPNGPremultipliedAlphaEnabled, 1),
                                                  MX_FN(Image, setPVRImagesHavePremultipliedAlpha, 1), JS_FS_END};
