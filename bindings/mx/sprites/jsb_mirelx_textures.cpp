// Natives of mx.Texture2D and mx.TextureCache.

#include <string>

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "platform/Image.h"
#include "renderer/RendererTypes.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

// Exposes the texture class and the texture cache to script as tables of natives. Most rows bind
// an engine member directly, while small adapter functions step in where the C++ signature does
// not suit a script call: one hands over the callback of an asynchronous load, and a family of
// them spells out the shorter forms of initWithString. The adapters take the object as their first
// parameter, so the invokers can use them like members. They and the MX_BIND natives must be
// declared before the table that names them is expanded.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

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
  // Only the inner function goes to the cache; the wrapper type exists for the argument
  // conversion. Nothing is returned to script here, because the texture arrives later as the
  // argument of the callback.
  self->addImageAsync(path, callback.fn);
}

// initWithString by argument count: what the script leaves out is filled in.
bool text_with(Texture2D* t, const char* text, const std::string& font, float size, const Size& dimensions = Size(),
               int h = 1, int v = 0, bool wrap = true, int overflow = 0) {
  // Script passes both alignments as plain integers, and this is the one place where they become
  // enum values. The wrappers below can therefore keep int parameters, and the defaults 1 and 0
  // above go through the same casts as values sent by script.
  return t->initWithString(text, font, size, dimensions, static_cast<TextHAlignment>(h), static_cast<TextVAlignment>(v),
                           wrap, overflow);
}
// First of six adapters, text3 to text8, named after the number of script arguments they take.
// They are needed because the overload list holds function pointers, and the defaults of text_with
// are lost once its address is taken. The FontDefinition form in the same list takes two
// arguments, so the counts from two to eight each lead to exactly one entry.
bool text3(Texture2D* t, const char* s, const std::string& f, float z) { return text_with(t, s, f, z); }
// Adds the dimensions; with three arguments a default-built Size is used instead.
bool text4(Texture2D* t, const char* s, const std::string& f, float z, const Size& d) {
  return text_with(t, s, f, z, d);
}
// From here on the horizontal alignment comes from script, while the vertical one stays 0. A call
// with five arguments thus runs as (s, f, z, d, h, 0, true, 0).
bool text5(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h) {
  return text_with(t, s, f, z, d, h);
}
// Both alignments are plain ints next to each other, so swapping them would still compile; the
// order must stay horizontal, then vertical.
bool text6(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v) {
  return text_with(t, s, f, z, d, h, v);
}
// Script decides about wrapping here; the shorter forms leave it on.
bool text7(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v, bool w) {
  return text_with(t, s, f, z, d, h, v, w);
}
// The full form: no default of text_with is used. A new trailing parameter would need a default
// there and a further adapter, listed in the initWithString row.
bool text8(Texture2D* t, const char* s, const std::string& f, float z, const Size& d, int h, int v, bool w, int o) {
  return text_with(t, s, f, z, d, h, v, w, o);
}

}  // namespace

// Written in manual/mx/sprites.
MX_NATIVE(js_mirelx_MXTexture2D_setTexParameters);
// clang-format off
#define TEXTURE2_D_METHODS(M, B, R) \
  M(Texture2D, drawAtPoint) \
  M(Texture2D, drawInRect) \
  M(Texture2D, generateMipmap) \
  M(Texture2D, setAliasTexParameters) \
  M(Texture2D, setAntiAliasTexParameters) \
  R(MX_FN_AS("releaseTexture", js_mirelx_Texture2D_releaseGLTexture)) \
  M(Texture2D, getName) \
  M(Texture2D, getAlphaTextureName) \
  B(Texture2D, getBitsPerPixelForFormat, method_overloads<MX_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int(PixelFormat) const), MX_MEMBER(Texture2D, getBitsPerPixelForFormat, unsigned int() const)>()) \
  M(Texture2D, getContentSize) \
  M(Texture2D, getContentSizeInPixels) \
  M(Texture2D, getDescription) \
  M(Texture2D, getPath) \
  M(Texture2D, getStringForFormat) \
  R(MX_FN_AS("getShaderProgram", js_mirelx_Texture2D_getGLProgram)) \
  R(MX_FN_AS("setShaderProgram", js_mirelx_Texture2D_setGLProgram)) \
  M(Texture2D, getMaxS) \
  M(Texture2D, getMaxT) \
  M(Texture2D, setMaxS) \
  M(Texture2D, setMaxT) \
  M(Texture2D, getPixelFormat) \
  M(Texture2D, getPixelsWide) \
  M(Texture2D, getPixelsHigh) \
  M(Texture2D, hasMipmaps) \
  M(Texture2D, hasPremultipliedAlpha) \
  M(Texture2D, setAlphaTexture) \
  B(Texture2D, initWithImage, method_overloads<MX_MEMBER(Texture2D, initWithImage, bool(Image*, PixelFormat)), MX_MEMBER(Texture2D, initWithImage, bool(Image*))>()) \
  B(Texture2D, initWithString, method_overloads<MX_MEMBER(Texture2D, initWithString, bool(const char*, const mirel2d::FontDefinition&)), &text3, &text4, &text5, &text6, &text7, &text8>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0)) \
  R(MX_FN(MXTexture2D, setTexParameters, 4))
// clang-format on
MX_BIND(js_mirelx_Texture2D_releaseGLTexture, method<&mirel2d::Texture2D::releaseGLTexture>())
MX_BIND(js_mirelx_Texture2D_getGLProgram, method<&mirel2d::Texture2D::getGLProgram>())
MX_BIND(js_mirelx_Texture2D_setGLProgram, method<&mirel2d::Texture2D::setGLProgram>())
// clang-format off
#define TEXTURE2_D_STATICS(S, F, B, R) \
  S(Texture2D, getDefaultAlphaPixelFormat) \
  S(Texture2D, setDefaultAlphaPixelFormat)
// clang-format on

// clang-format off
#define TEXTURE_CACHE_METHODS(M, B, R) \
  B(TextureCache, addImage, method_overloads<MX_MEMBER(TextureCache, addImage, Texture2D*(Image*, const std::string&)), MX_MEMBER(TextureCache, addImage, Texture2D*(const std::string&))>()) \
  B(TextureCache, addImageAsync, method<&add_image_async>()) \
  M(TextureCache, getAllTextures) \
  M(TextureCache, getCachedTextureInfo) \
  M(TextureCache, getDescription) \
  M(TextureCache, getTextureFilePath) \
  M(TextureCache, getTextureForKey) \
  M(TextureCache, reloadTexture) \
  M(TextureCache, removeTexture) \
  M(TextureCache, removeTextureForKey) \
  M(TextureCache, unbindImageAsync) \
  M(TextureCache, renameTextureWithKey) \
  M(TextureCache, removeAllTextures) \
  M(TextureCache, removeUnusedTextures) \
  M(TextureCache, unbindAllImageAsync) \
  M(TextureCache, waitForQuit)
// clang-format on
MX_METHOD_TABLE(Texture2D, TEXTURE2_D_METHODS)
MX_STATIC_TABLE(Texture2D, TEXTURE2_D_STATICS)

MX_METHOD_TABLE(TextureCache, TEXTURE_CACHE_METHODS)
