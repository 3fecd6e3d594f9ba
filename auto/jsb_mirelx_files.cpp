// Natives of mx.FileUtils and mx.Image.

#include <climits>
#include <string>

#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

// Gives scripts the engine's file functions and its image loading and saving. Most natives are
// generated from the engine's member functions; small adapters cover cases where the engine's form
// does not suit a script, such as a list to fill, a static function offered as an instance method,
// or a plain static field. Two tables per class then pair script names with natives, one for
// instance methods and one for statics. Scripts get the FileUtils object from the static
// getInstance and call the instance methods on it.
#define MX_SOURCE_PATH "auto/jsb_mirelx_files"

using mirel2d::FileUtils;
using mirel2d::Image;

namespace {

// Stands for the engine's list to fill: scripts may pass null or a bound
// object, and the list the engine fills never reaches them.
struct ListToFill {};

// The third parameter only keeps the script's two-argument call shape and is not read. The
// engine's results go into a local list that ends with the call, and the function returns nothing,
// so a script gets no file names from it.
void list_files_recursively(FileUtils* self, const std::string& dir, ListToFill*) {
  std::vector<std::string> ignored;
  self->listFilesRecursively(dir, &ignored);
}
// This and the setter below take a FileUtils they do not use: the engine functions are static, but
// scripts call them on the instance, and a bound method takes the object first.
bool is_popup_notify(FileUtils*) { return FileUtils::isPopupNotify(); }
void set_popup_notify(FileUtils*, bool notify) { FileUtils::setPopupNotify(notify); }
// The engine keeps this as a static field, not a function, so the native needs a function that
// assigns it. The setting is shared by the whole program, not held per image.
void set_png_premultiplied_alpha_enabled(bool enabled) { Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = enabled; }

}  // namespace

// MX_METHOD suits an engine function with a single form. The lines with a 1 and a false need only
// their first argument, so addSearchPath(path) acts as addSearchPath(path, false). renameFile
// lists two signatures, and a call with two or three arguments picks one.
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
  // A single & makes both conversions run even if the first fails; && would skip the second. Both
  // outputs have starting values, so the checks below read nothing uninitialised.
  const bool ok = jsval_to_std_string(cx, args[0], &data) & jsval_to_int32(cx, args[1], &count);
  // The count is compared with the bytes of the converted string, which need not equal its length
  // in script. With 10 bytes, counts 0 to 10 pass, while -1 and 11 fail. The sign is tested before
  // the cast, because a negative int turns into a huge size_t.
  if (!ok || count < 0 || static_cast<size_t>(count) > data.size()) return native_fail_args(cx, site);
  // data must stay alive through this call, since the engine gets a pointer into it and not a
  // string of its own.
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

namespace {
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}

// The first argument is the name scripts see and the second is the tail of the native's name,
// since the two can differ: loadFilenameLookup runs loadFilenameLookupDictionaryFromFile. The
// number becomes the function's length in script and does not limit a call, so count checks belong
// in the natives.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_FileUtils_##native, n, kFlags)
// The four search-path natives are not in the table: the hand-written ones
// take those names, and a permanent property cannot be defined again.
const JSFunctionSpec js_mirelx_FileUtils_methods[] = {
    MX_FN("fullPathForFilename", fullPathForFilename, 1),
    MX_FN("getStringFromFile", getStringFromFile, 1),
    MX_FN("getFileExtension", getFileExtension, 1),
    MX_FN("getSuitableFOpen", getSuitableFOpen, 1),
    MX_FN("fullPathFromRelativeFile", fullPathFromRelativeFile, 2),
    MX_FN("isAbsolutePath", isAbsolutePath, 1),
    MX_FN("isFileExist", isFileExist, 1),
    MX_FN("isDirectoryExist", isDirectoryExist, 1),
    MX_FN("createDirectory", createDirectory, 1),
    MX_FN("removeDirectory", removeDirectory, 1),
    MX_FN("removeFile", removeFile, 1),
    MX_FN("getFileSize", getFileSize, 1),
    MX_FN("getValueMapFromFile", getValueMapFromFile, 1),
    MX_FN("getValueMapFromData", getValueMapFromData, 2),
    MX_FN("getValueVectorFromFile", getValueVectorFromFile, 1),
    MX_FN("listFiles", listFiles, 1),
    MX_FN("listFilesRecursively", listFilesRecursively, 2),
    MX_FN("addSearchPath", addSearchPath, 2),
    MX_FN("addSearchResolutionsOrder", addSearchResolutionsOrder, 2),
    MX_FN("setWritablePath", setWritablePath, 1),
    MX_FN("setDefaultResourceRootPath", setDefaultResourceRootPath, 1),
    MX_FN("loadFilenameLookup", loadFilenameLookupDictionaryFromFile, 1),
    MX_FN("getWritablePath", getWritablePath, 0),
    MX_FN("isPopupNotify", isPopupNotify, 0),
    MX_FN("setPopupNotify", setPopupNotify, 1),
    MX_FN("purgeCachedEntries", purgeCachedEntries, 0),
    MX_FN("writeStringToFile", writeStringToFile, 2),
    MX_FN("writeToFile", writeToFile, 2),
    MX_FN("writeValueMapToFile", writeValueMapToFile, 2),
    MX_FN("writeValueVectorToFile", writeValueVectorToFile, 2),
    MX_FN("renameFile", renameFile, 3),
    JS_FS_END};
const JSFunctionSpec js_mirelx_FileUtils_statics[] = {MX_FN("getInstance", getInstance, 0),
                                                      MX_FN("setDelegate", setDelegate, 1), JS_FS_END};
#undef MX_FN

// The same macro name now pastes the Image prefix, which is why the FileUtils one is undefined
// first.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_Image_##native, n, kFlags)
const JSFunctionSpec js_mirelx_Image_methods[] = {MX_FN("initWithImageFile", initWithImageFile, 1),
                                                  MX_FN("saveToFile", saveToFile, 2),
                                                  MX_FN("getWidth", getWidth, 0),
                                                  MX_FN("getHeight", getHeight, 0),
                                                  MX_FN("getBitPerPixel", getBitPerPixel, 0),
                                                  MX_FN("getNumberOfMipmaps", getNumberOfMipmaps, 0),
                                                  MX_FN("getFileType", getFileType, 0),
                                                  MX_FN("getRenderFormat", getRenderFormat, 0),
                                                  MX_FN("getDataLen", getDataLen, 0),
                                                  MX_FN("getFilePath", getFilePath, 0),
                                                  MX_FN("hasAlpha", hasAlpha, 0),
                                                  MX_FN("hasPremultipliedAlpha", hasPremultipliedAlpha, 0),
                                                  MX_FN("isCompressed", isCompressed, 0),
                                                  JS_FS_END};
const JSFunctionSpec js_mirelx_Image_statics[] = {
    MX_FN("setPNGPremultipliedAlphaEnabled", setPNGPremultipliedAlphaEnabled, 1),
    MX_FN("setPVRImagesHavePremultipliedAlpha", setPVRImagesHavePremultipliedAlpha, 1), JS_FS_END};
#undef MX_FN
