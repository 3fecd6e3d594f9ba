// Natives of mx.FileUtils and mx.Image.

#include <climits>
#include <string>

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/platform/jsb_files_manual.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

// Exposes the engine's file utilities and images to script as rows of macros, which the table
// macros at the end expand into function lists. Rows name an engine member directly where its
// signature suits script; the others use small adapters for a list to fill, a static function or a
// static data member, or give default arguments. getValueMapFromData has a full native because its
// two arguments must agree with each other. Rows after MX_LATER_STAGE point to natives bound in
// jsb_files_manual.cpp, so a change of name or argument count there has to be matched here.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::FileUtils;
using mirel2d::Image;

namespace {

// Stands for the engine's list to fill: scripts may pass null or a bound
// object, and the list the engine fills never reaches them.
struct ListToFill {};

// The unnamed last parameter keeps the call at two script arguments without its value being used.
// The engine still needs a vector to write to, so it gets a local one that is dropped on return,
// and script receives no names from this call.
void list_files_recursively(FileUtils* self, const std::string& dir, ListToFill*) {
  std::vector<std::string> ignored;
  self->listFilesRecursively(dir, &ignored);
}
// The engine function is static, but script calls it on an instance. The unused first parameter
// gives method<> a receiver to bind; the setting itself is shared and does not belong to that
// object.
bool is_popup_notify(FileUtils*) { return FileUtils::isPopupNotify(); }
// Changes the same shared setting, whichever FileUtils object the script calls it on.
void set_popup_notify(FileUtils*, bool notify) { FileUtils::setPopupNotify(notify); }
// Wraps an assignment to a static data member in a function, since the row in IMAGE_STATICS binds
// a function. The flag is global to Image, not kept per image.
void set_png_premultiplied_alpha_enabled(bool enabled) { Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = enabled; }

}  // namespace

// The later rows' natives are in jsb_files_manual.h. The search-path
// functions are not enumerable.
// clang-format off
#define FILE_UTILS_METHODS(M, B, R) \
  M(FileUtils, fullPathForFilename) \
  M(FileUtils, getStringFromFile) \
  M(FileUtils, getFileExtension) \
  M(FileUtils, getSuitableFOpen) \
  M(FileUtils, fullPathFromRelativeFile) \
  M(FileUtils, isAbsolutePath) \
  M(FileUtils, isFileExist) \
  M(FileUtils, isDirectoryExist) \
  M(FileUtils, createDirectory) \
  M(FileUtils, removeDirectory) \
  M(FileUtils, removeFile) \
  M(FileUtils, getFileSize) \
  M(FileUtils, getValueMapFromFile) \
  R(MX_FN(FileUtils, getValueMapFromData, 2)) \
  M(FileUtils, getValueVectorFromFile) \
  M(FileUtils, listFiles) \
  B(FileUtils, listFilesRecursively, method<&list_files_recursively>()) \
  B(FileUtils, addSearchPath, method_defaults<&FileUtils::addSearchPath, 1>(false)) \
  B(FileUtils, addSearchResolutionsOrder, method_defaults<&FileUtils::addSearchResolutionsOrder, 1>(false)) \
  M(FileUtils, setWritablePath) \
  M(FileUtils, setDefaultResourceRootPath) \
  R(MX_FN_AS("loadFilenameLookup", js_mirelx_FileUtils_loadFilenameLookupDictionaryFromFile)) \
  M(FileUtils, getWritablePath) \
  B(FileUtils, isPopupNotify, method<&is_popup_notify>()) \
  B(FileUtils, setPopupNotify, method<&set_popup_notify>()) \
  M(FileUtils, purgeCachedEntries) \
  M(FileUtils, writeStringToFile) \
  M(FileUtils, writeToFile) \
  M(FileUtils, writeValueMapToFile) \
  M(FileUtils, writeValueVectorToFile) \
  B(FileUtils, renameFile, method_overloads<MX_MEMBER(FileUtils, renameFile, bool(const std::string&, const std::string&) const), MX_MEMBER(FileUtils, renameFile, bool(const std::string&, const std::string&, const std::string&) const)>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS("setSearchResolutionsOrder", js_mirelx_MXFileUtils_setSearchResolutionsOrder, JSPROP_PERMANENT)) \
  R(MX_FN_AS_FLAGS("setSearchPaths", js_mirelx_MXFileUtils_setSearchPaths, JSPROP_PERMANENT)) \
  R(MX_FN_AS_FLAGS("getSearchPaths", js_mirelx_MXFileUtils_getSearchPaths, JSPROP_PERMANENT)) \
  R(MX_FN_AS_FLAGS("getSearchResolutionsOrder", js_mirelx_MXFileUtils_getSearchResolutionsOrder, JSPROP_PERMANENT)) \
  R(MX_FN(FileUtils, createDictionaryWithContentsOfFile)) \
  R(MX_FN(MXFileUtils, getDataFromFile)) \
  R(MX_FN(MXFileUtils, writeDataToFile))
// clang-format on
MX_BIND(js_mirelx_FileUtils_getSearchPaths, method<&mirel2d::FileUtils::getSearchPaths>())
MX_BIND(js_mirelx_FileUtils_getSearchResolutionsOrder, method<&mirel2d::FileUtils::getSearchResolutionsOrder>())
MX_BIND(js_mirelx_FileUtils_setSearchPaths, method<&mirel2d::FileUtils::setSearchPaths>())
MX_BIND(js_mirelx_FileUtils_setSearchResolutionsOrder, method<&mirel2d::FileUtils::setSearchResolutionsOrder>())
MX_BIND(js_mirelx_FileUtils_loadFilenameLookupDictionaryFromFile,
        method<&mirel2d::FileUtils::loadFilenameLookupDictionaryFromFile>())
// clang-format off
#define FILE_UTILS_STATICS(S, F, B, R) \
  B(FileUtils, getInstance, singleton<&FileUtils::getInstance>("mirel2d::FileUtils")) \
  S(FileUtils, setDelegate)
// clang-format on

// The count beside the data must lie within the data's own bytes.
MX_NATIVE(js_mirelx_FileUtils_getValueMapFromData) {
  MX_SITE("js_mirelx_FileUtils_getValueMapFromData");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto self = jsb_native::held_this<FileUtils>(cx, args);
  // The receiver is checked before the argument count, so a call that is wrong in both ways
  // reports the invalid `this`.
  if (!self) return native_fail_invalid_this(cx, site);
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  std::string data;
  int32_t count = 0;
  // The single & is deliberate in effect: unlike &&, it runs both conversions even when one fails.
  // C++ does not fix which of the two runs first, so neither may depend on the other.
  const bool ok = jsval_to_std_string(cx, args[0], &data) & jsval_to_int32(cx, args[1], &count);
  // The sign is tested before the cast, which would turn -1 into a huge unsigned value. With 10
  // bytes of data, counts 0 to 10 pass and 11 is refused; a count below the size makes the engine
  // read only the front part.
  if (!ok || count < 0 || static_cast<size_t>(count) > data.size()) return native_fail_args(cx, site);
  // The engine gets a pointer into the local string, not a copy, so data must stay alive and
  // unchanged until this call has returned.
  args.rval().set(ValueMap_to_jsval(cx, self->getValueMapFromData(data.data(), count)));
  return true;
}

// clang-format off
#define IMAGE_METHODS(M, B, R) \
  M(Image, initWithImageFile) \
  B(Image, saveToFile, method_defaults<&Image::saveToFile, 1>(true)) \
  M(Image, getWidth) \
  M(Image, getHeight) \
  M(Image, getBitPerPixel) \
  M(Image, getNumberOfMipmaps) \
  M(Image, getFileType) \
  M(Image, getRenderFormat) \
  M(Image, getDataLen) \
  M(Image, getFilePath) \
  M(Image, hasAlpha) \
  M(Image, hasPremultipliedAlpha) \
  M(Image, isCompressed)
// clang-format on
// clang-format off
#define IMAGE_STATICS(S, F, B, R) \
  B(Image, setPNGPremultipliedAlphaEnabled, static_function<&set_png_premultiplied_alpha_enabled>()) \
  S(Image, setPVRImagesHavePremultipliedAlpha)
// clang-format on

// The four search-path natives are not in the table: the hand-written ones
// take those names, and a permanent property cannot be defined again.
MX_METHOD_TABLE(FileUtils, FILE_UTILS_METHODS)
MX_STATIC_TABLE(FileUtils, FILE_UTILS_STATICS)

MX_METHOD_TABLE(Image, IMAGE_METHODS)
MX_STATIC_TABLE(Image, IMAGE_STATICS)
