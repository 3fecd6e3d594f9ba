// Natives of mx.Texture2D and mx.TextureCache.

#include <string>

#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "platform/Image.h"
#include "renderer/RendererTypes.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

// Exposes Texture2D and TextureCache to scripts by binding one native per member and listing the
// natives in function tables. There is no shared list macro here, so a new member needs both a
// binding line and a table row, and the binding has to come first. Small free functions adapt the
// calls that a member pointer cannot express: text creation with trailing arguments left out, and
// asynchronous loading with a script callback. Such a function takes the native object as its
// first parameter, and the script's arguments follow. A few rows publish a script name that
// differs from the C++ member.
#define MX_SOURCE_PATH "auto/jsb_mirelx_textures"

using mirel2d::Image;
using mirel2d::Size;
using mirel2d::TextHAlignment;
using mirel2d::Texture2D;
using mirel2d::TextureCache;
using mirel2d::TextVAlignment;
using PixelFormat = mirel2d::Texture2D::PixelFormat;

namespace {

// A load in flight keeps its callback until it has answered.
void add_image_async(TextureCache* self, const std::string& path, DetachedFunction<void(Texture2D*)> callback) {
  // Only callback.fn is handed on. The callback parameter itself ends when this function returns,
  // possibly before the image has loaded, so whatever the later call needs has to be held by fn
  // and not by the wrapper around it.
  self->addImageAsync(path, callback.fn);
}

// initWithString by argument count: what the script leaves out is filled in.
bool text_with(Texture2D* t, const char* text, const std::string& font, float size, const Size& dimensions = Size(),
               int h = 1, int v = 0, bool wrap = true, int overflow = 0) {
  // The alignments arrive as plain ints because scripts pass numbers, and they become the C++
  // enums only here. Calling text_with(t, "Hi", "Arial", 20) therefore runs initWithString("Hi",
  // "Arial", 20, Size(), 1, 0, true, 0), with the 1 and 0 cast to the horizontal and vertical
  // enum. Change a default in the signature above and each shorter form follows.
  return t->initWithString(text, font, size, dimensions, static_cast<TextHAlignment>(h), static_cast<TextVAlignment>(v),
                           wrap, overflow);
}
// The digit in text3 to text8 counts the script's arguments, without the texture t. Separate
// functions are needed because a pointer to text_with would lose its default arguments and demand
// all of them. Together with the FontDefinition form, which takes 2, the tries cover 2 to 8
// arguments with one signature for each count, so no two of them compete for the same call.
bool text3(Texture2D* t, const char* s, const std::string& f, float z) { return text_with(t, s, f, z); }
bool text4(Texture2D* t, const char* s, const std::string& f, float z, const Size& d) {
  return text_with(t, s, f, z, d);
}
// Adds the horizontal alignment alone; the vertical one stays at text_with's default of 0.
bool text5(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h) {
  return text_with(t, s, f, z, d, h);
}
bool text6(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v) {
  return text_with(t, s, f, z, d, h, v);
}
// With w given, only overflow is still filled in, as 0.
bool text7(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v, bool w) {
  return text_with(t, s, f, z, d, h, v, w);
}
// The full form, with nothing left to default. Its 8 arguments are the count declared in the
// initWithString row.
bool text8(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v, bool w, int o) {
  return text_with(t, s, f, z, d, h, v, w, o);
}

}  // namespace

// MX_METHOD suits members with one signature. Overloaded ones list theirs in the order they are
// tried: getBitsPerPixelForFormat takes a given format before falling back to no argument, and
// initWithImage tries the image with a format before the image alone.
MX_METHOD(Texture2D, drawAtPoint)
MX_METHOD(Texture2D, drawInRect)
MX_METHOD(Texture2D, generateMipmap)
MX_METHOD(Texture2D, setAliasTexParameters)
MX_METHOD(Texture2D, setAntiAliasTexParameters)
MX_METHOD(Texture2D, releaseGLTexture)
MX_METHOD(Texture2D, getName)
MX_METHOD(Texture2D, getAlphaTextureName)
MX_METHOD_OVERLOADS(Texture2D, getBitsPerPixelForFormat,
                    MX_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int(PixelFormat) const),
                    MX_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int() const))
MX_METHOD(Texture2D, getContentSize)
MX_METHOD(Texture2D, getContentSizeInPixels)
MX_METHOD(Texture2D, getDescription)
MX_METHOD(Texture2D, getPath)
MX_METHOD(Texture2D, getStringForFormat)
MX_METHOD(Texture2D, getGLProgram)
MX_METHOD(Texture2D, setGLProgram)
MX_METHOD(Texture2D, getMaxS)
MX_METHOD(Texture2D, getMaxT)
MX_METHOD(Texture2D, setMaxS)
MX_METHOD(Texture2D, setMaxT)
MX_METHOD(Texture2D, getPixelFormat)
MX_METHOD(Texture2D, getPixelsWide)
MX_METHOD(Texture2D, getPixelsHigh)
MX_METHOD(Texture2D, hasMipmaps)
MX_METHOD(Texture2D, hasPremultipliedAlpha)
MX_METHOD(Texture2D, setAlphaTexture)
MX_METHOD_OVERLOADS(Texture2D, initWithImage, MX_MEMBER(Texture2D, initWithImage, bool(Image*, PixelFormat)),
                    MX_MEMBER(Texture2D, initWithImage, bool(Image*)))
MX_METHOD_OVERLOADS(Texture2D, initWithString,
                    MX_MEMBER(Texture2D, initWithString, bool(const char*, const mirel2d::FontDefinition&)), &text3,
                    &text4, &text5, &text6, &text7, &text8)
MX_STATIC(Texture2D, getDefaultAlphaPixelFormat, &Texture2D::getDefaultAlphaPixelFormat)
MX_STATIC(Texture2D, setDefaultAlphaPixelFormat, &Texture2D::setDefaultAlphaPixelFormat)

MX_METHOD_OVERLOADS(TextureCache, addImage, MX_MEMBER(TextureCache, addImage, Texture2D*(Image*, const std::string&)),
                    MX_MEMBER(TextureCache, addImage, Texture2D*(const std::string&)))
MX_BIND_METHOD(TextureCache, addImageAsync, &add_image_async)
MX_METHOD(TextureCache, getAllTextures)
MX_METHOD(TextureCache, getCachedTextureInfo)
MX_METHOD(TextureCache, getDescription)
MX_METHOD(TextureCache, getTextureFilePath)
MX_METHOD(TextureCache, getTextureForKey)
MX_METHOD(TextureCache, reloadTexture)
MX_METHOD(TextureCache, removeTexture)
MX_METHOD(TextureCache, removeTextureForKey)
MX_METHOD(TextureCache, unbindImageAsync)
MX_METHOD(TextureCache, renameTextureWithKey)
MX_METHOD(TextureCache, removeAllTextures)
MX_METHOD(TextureCache, removeUnusedTextures)
MX_METHOD(TextureCache, unbindAllImageAsync)
MX_METHOD(TextureCache, waitForQuit)

const JSFunctionSpec js_mirelx_Texture2D_methods[] = {
    MX_FN(Texture2D, drawAtPoint, 1),
    MX_FN(Texture2D, drawInRect, 1),
    MX_FN(Texture2D, generateMipmap, 0),
    MX_FN(Texture2D, setAliasTexParameters, 0),
    MX_FN(Texture2D, setAntiAliasTexParameters, 0),
    MX_FN_AS("releaseTexture", js_mirelx_Texture2D_releaseGLTexture, 0),
    MX_FN(Texture2D, getName, 0),
    MX_FN(Texture2D, getAlphaTextureName, 0),
    MX_FN(Texture2D, getBitsPerPixelForFormat, 1),
    MX_FN(Texture2D, getContentSize, 0),
    MX_FN(Texture2D, getContentSizeInPixels, 0),
    MX_FN(Texture2D, getDescription, 0),
    MX_FN(Texture2D, getPath, 0),
    MX_FN(Texture2D, getStringForFormat, 0),
    MX_FN_AS("getShaderProgram", js_mirelx_Texture2D_getGLProgram, 0),
    MX_FN_AS("setShaderProgram", js_mirelx_Texture2D_setGLProgram, 1),
    MX_FN(Texture2D, getMaxS, 0),
    MX_FN(Texture2D, getMaxT, 0),
    MX_FN(Texture2D, setMaxS, 1),
    MX_FN(Texture2D, setMaxT, 1),
    MX_FN(Texture2D, getPixelFormat, 0),
    MX_FN(Texture2D, getPixelsWide, 0),
    MX_FN(Texture2D, getPixelsHigh, 0),
    MX_FN(Texture2D, hasMipmaps, 0),
    MX_FN(Texture2D, hasPremultipliedAlpha, 0),
    MX_FN(Texture2D, setAlphaTexture, 1),
    MX_FN(Texture2D, initWithImage, 2),
    MX_FN(Texture2D, initWithString, 8),
    JS_FS_END};
// These are static in C++, so they sit on the class and need no texture object. The setter changes
// a default shared by the class, not the format of one texture.
const JSFunctionSpec js_mirelx_Texture2D_statics[] = {MX_FN(Texture2D, getDefaultAlphaPixelFormat, 0),
                                                      MX_FN(Texture2D, setDefaultAlphaPixelFormat, 1), JS_FS_END};

// The addImage row declares 2 for its longer form, an Image with a key, which is tried first;
// addImage("a.png") reaches the path-only form. The addImageAsync row counts path and callback but
// not self, which add_image_async receives from the object the method is called on.
const JSFunctionSpec js_mirelx_TextureCache_methods[] = {MX_FN(TextureCache, addImage, 2),
                                                         MX_FN(TextureCache, addImageAsync, 2),
                                                         MX_FN(TextureCache, getAllTextures, 0),
                                                         MX_FN(TextureCache, getCachedTextureInfo, 0),
                                                         MX_FN(TextureCache, getDescription, 0),
                                                         MX_FN(TextureCache, getTextureFilePath, 1),
                                                         MX_FN(TextureCache, getTextureForKey, 1),
                                                         MX_FN(TextureCache, reloadTexture, 1),
                                                         MX_FN(TextureCache, removeTexture, 1),
                                                         MX_FN(TextureCache, removeTextureForKey, 1),
                                                         MX_FN(TextureCache, unbindImageAsync, 1),
                                                         MX_FN(TextureCache, renameTextureWithKey, 2),
                                                         MX_FN(TextureCache, removeAllTextures, 0),
                                                         MX_FN(TextureCache, removeUnusedTextures, 0),
                                                         MX_FN(TextureCache, unbindAllImageAsync, 0),
                                                         MX_FN(TextureCache, waitForQuit, 0),
                                                         JS_FS_END};
