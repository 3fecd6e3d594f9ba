// Natives of mx.FileUtils and mx.Image.

#include <climits>
#include <string>

#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

// Script calls on the engine's file utilities and images reach C++ through natives built from two
// macro lists, one per class. Each list is expanded twice, first to declare the plain natives and
// then to fill the method table, so one plain row serves both. Raw rows add just the table entry,
// so their natives are defined separately between the two expansions. Small adapters stand in
// where a member's shape does not fit the binding, and getValueMapFromData is written out in full
// because its two arguments are checked against each other.
#define MX_SOURCE_PATH "auto/jsb_mirelx_files"

using mirel2d::FileUtils;
using mirel2d::Image;

namespace {

// Stands for the engine's list to fill: scripts may pass null or a bound
// object, and the list the engine fills never reaches them.
struct ListToFill {};

// The unnamed third parameter keeps the script call at two arguments, matching the count in the
// table. Its value is not read, so null and a list object lead to the same engine call.
void list_files_recursively(FileUtils* self, const std::string& dir, ListToFill*) {
  // A new empty vector for each call, so nothing carries over from one listing to the next.
  std::vector<std::string> ignored;
  self->listFilesRecursively(dir, &ignored);
}
// The engine member is static while script calls this on an instance. The unused self parameter
// gives the function the shape of an instance method, and the answer is the same for whichever
// object is used.
bool is_popup_notify(FileUtils*) { return FileUtils::isPopupNotify(); }
void set_popup_notify(FileUtils*, bool notify) { FileUtils::setPopupNotify(notify); }
// Bound as a static, so there is no self. The flag belongs to the class, not to one image.
void set_png_premultiplied_alpha_enabled(bool enabled) { Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = enabled; }

}  // namespace

// clang-format off
#define FILE_UTILS_METHODS(M, R) \
  M(FileUtils, fullPathForFilename, 1) \
  M(FileUtils, getStringFromFile, 1) \
  M(FileUtils, getFileExtension, 1) \
  M(FileUtils, getSuitableFOpen, 1) \
  M(FileUtils, fullPathFromRelativeFile, 2) \
  M(FileUtils, isAbsolutePath, 1) \
  M(FileUtils, isFileExist, 1) \
  M(FileUtils, isDirectoryExist, 1) \
  M(FileUtils, createDirectory, 1) \
  M(FileUtils, removeDirectory, 1) \
  M(FileUtils, removeFile, 1) \
  M(FileUtils, getFileSize, 1) \
  M(FileUtils, getValueMapFromFile, 1) \
  R(MX_FN(FileUtils, getValueMapFromData, 2)) \
  M(FileUtils, getValueVectorFromFile, 1) \
  M(FileUtils, listFiles, 1) \
  R(MX_FN(FileUtils, listFilesRecursively, 2)) \
  R(MX_FN(FileUtils, addSearchPath, 2)) \
  R(MX_FN(FileUtils, addSearchResolutionsOrder, 2)) \
  M(FileUtils, setWritablePath, 1) \
  M(FileUtils, setDefaultResourceRootPath, 1) \
  R(MX_FN_AS("loadFilenameLookup", js_mirelx_FileUtils_loadFilenameLookupDictionaryFromFile, 1)) \
  M(FileUtils, getWritablePath, 0) \
  R(MX_FN(FileUtils, isPopupNotify, 0)) \
  R(MX_FN(FileUtils, setPopupNotify, 1)) \
  M(FileUtils, purgeCachedEntries, 0) \
  M(FileUtils, writeStringToFile, 2) \
  M(FileUtils, writeToFile, 2) \
  M(FileUtils, writeValueMapToFile, 2) \
  M(FileUtils, writeValueVectorToFile, 2) \
  R(MX_FN(FileUtils, renameFile, 3))
// clang-format on
FILE_UTILS_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_BIND_METHOD(FileUtils, listFilesRecursively, &list_files_recursively)
MX_METHOD(FileUtils, getSearchPaths)
MX_METHOD(FileUtils, getSearchResolutionsOrder)
MX_METHOD(FileUtils, setSearchPaths)
MX_METHOD(FileUtils, setSearchResolutionsOrder)
MX_METHOD_DEFAULTS(FileUtils, addSearchPath, &FileUtils::addSearchPath, 1, false)
MX_METHOD_DEFAULTS(FileUtils, addSearchResolutionsOrder, &FileUtils::addSearchResolutionsOrder, 1, false)
MX_METHOD(FileUtils, loadFilenameLookupDictionaryFromFile)
MX_BIND_METHOD(FileUtils, isPopupNotify, &is_popup_notify)
MX_BIND_METHOD(FileUtils, setPopupNotify, &set_popup_notify)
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
  // Script can call a native with any this value, so the engine object is looked up and tested
  // before anything else uses it.
  auto* self = jsb_shape::this_native<FileUtils>(cx, args);
  if (!self) return native_fail_invalid_this(cx, site);
  // Must come before args[0] and args[1] are read, because those slots belong to the call only
  // when argc covers them.
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  std::string data;
  int32_t count = 0;
  // The single & runs both conversions even when the first one fails, unlike &&.
  const bool ok = jsval_to_std_string(cx, args[0], &data) & jsval_to_int32(cx, args[1], &count);
  // With 3 bytes of data, counts 0 to 3 pass while 4 and -1 are refused. The sign test comes
  // before the cast to size_t, which would turn -1 into a huge value.
  if (!ok || count < 0 || static_cast<size_t>(count) > data.size()) return native_fail_args(cx, site);
  // The length travels with the pointer, so a count below the size hands over just the leading
  // bytes. The pointer belongs to the local string and must not be kept past this call.
  args.rval().set(ValueMap_to_jsval(cx, self->getValueMapFromData(data.data(), count)));
  return true;
}

// clang-format off
#define IMAGE_METHODS(M, R) \
  M(Image, initWithImageFile, 1) \
  R(MX_FN(Image, saveToFile, 2)) \
  M(Image, getWidth, 0) \
  M(Image, getHeight, 0) \
  M(Image, getBitPerPixel, 0) \
  M(Image, getNumberOfMipmaps, 0) \
  M(Image, getFileType, 0) \
  M(Image, getRenderFormat, 0) \
  M(Image, getDataLen, 0) \
  M(Image, getFilePath, 0) \
  M(Image, hasAlpha, 0) \
  M(Image, hasPremultipliedAlpha, 0) \
  M(Image, isCompressed, 0)
// clang-format on
IMAGE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD_DEFAULTS(Image, saveToFile, &Image::saveToFile, 1, true)
MX_STATIC(Image, setPNGPremultipliedAlphaEnabled, &set_png_premultiplied_alpha_enabled)
MX_STATIC(Image, setPVRImagesHavePremultipliedAlpha, &Image::setPVRImagesHavePremultipliedAlpha)

// The four search-path natives are not in the table: the hand-written ones
// take those names, and a permanent property cannot be defined again.
const JSFunctionSpec js_mirelx_FileUtils_methods[] = {FILE_UTILS_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// The number in a row becomes the function's length property in script and does not limit calls,
// so argument counts are checked in the natives. JS_FS_END marks where reading of the table stops.
const JSFunctionSpec js_mirelx_FileUtils_statics[] = {MX_FN(FileUtils, getInstance, 0),
                                                      MX_FN(FileUtils, setDelegate, 1), JS_FS_END};

// No comma is written between the list and JS_FS_END, so each row macro has to supply its own
// trailing comma.
const JSFunctionSpec js_mirelx_Image_methods[] = {IMAGE_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// The first entry goes through the adapter that writes the flag, the second to the engine's own
// static function.
const JSFunctionSpec js_mirelx_Image_statics[] = {MX_FN(Image, setPNGPremultipliedAlphaEnabled, 1),
                                                  MX_FN(Image, setPVRImagesHavePremultipliedAlpha, 1), JS_FS_END};
