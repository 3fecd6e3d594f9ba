/*
 * Keeps a texture's pixels in memory in one uncompressed format and mirrors them to GL while a
 * context is current. The init functions here check their input, fill the pixel and size fields
 * and end in uploadIfContext(), except initForRendering(), which allocates GL storage itself and
 * keeps no pixels. Once setCellGrid() accepts a grid, the GPU may hold a padded copy of the cells
 * instead, the plain texture waiting until getName() asks for it, and fitToCell() moves a quad's
 * coordinates to suit. Each GL name is stored with its context and deleted only while that context
 * is current.
 */
#include "renderer/Texture2D.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/Image.h"
#include "renderer/GLPixelSizes.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

namespace mirel2d {

namespace {

// Shared by all textures: what initWithImage() turns AUTO into for images with alpha. The setter
// admits uncompressed formats only.
Texture2D::PixelFormat s_defaultAlphaPixelFormat = Texture2D::PixelFormat::RGBA8888;

// bitsPerPixel / 8 is a usable byte count only for uncompressed formats; a 4-bit compressed one
// would give 0, so callers test `uncompressed` before relying on it.
struct FormatInfo {
  Texture2D::PixelFormat format;
  const char* name;
  unsigned bitsPerPixel;
  bool uncompressed;
  // How GL takes the pixels (uncompressed formats).
  GLenum glFormat = 0, glType = GL_UNSIGNED_BYTE;
};

// NONE and AUTO have no row, so a lookup of either gives null and is refused like an unsupported
// format.
const FormatInfo kFormats[] = {
    {Texture2D::PixelFormat::BGRA8888, "BGRA8888", 32, true, GL_BGRA},
    {Texture2D::PixelFormat::RGBA8888, "RGBA8888", 32, true, GL_RGBA},
    {Texture2D::PixelFormat::RGB888, "RGB888", 24, true, GL_RGB},
    {Texture2D::PixelFormat::RGB565, "RGB565", 16, true, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {Texture2D::PixelFormat::A8, "A8", 8, true, GL_ALPHA},
    {Texture2D::PixelFormat::I8, "I8", 8, true, GL_LUMINANCE},
    {Texture2D::PixelFormat::AI88, "AI88", 16, true, GL_LUMINANCE_ALPHA},
    {Texture2D::PixelFormat::RGBA4444, "RGBA4444", 16, true, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {Texture2D::PixelFormat::RGB5A1, "RGB5A1", 16, true, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {Texture2D::PixelFormat::PVRTC4, "PVRTC4", 4, false},
    {Texture2D::PixelFormat::PVRTC4A, "PVRTC4A", 4, false},
    {Texture2D::PixelFormat::PVRTC2, "PVRTC2", 2, false},
    {Texture2D::PixelFormat::PVRTC2A, "PVRTC2A", 2, false},
    {Texture2D::PixelFormat::ETC, "ETC", 4, false},
    {Texture2D::PixelFormat::S3TC_DXT1, "S3TC_DXT1", 4, false},
    {Texture2D::PixelFormat::S3TC_DXT3, "S3TC_DXT3", 8, false},
    {Texture2D::PixelFormat::S3TC_DXT5, "S3TC_DXT5", 8, false},
    {Texture2D::PixelFormat::ATC_RGB, "ATC_RGB", 4, false},
    {Texture2D::PixelFormat::ATC_EXPLICIT_ALPHA, "ATC_EXPLICIT_ALPHA", 8, false},
    {Texture2D::PixelFormat::ATC_INTERPOLATED_ALPHA, "ATC_INTERPOLATED_ALPHA", 8, false},
};

const FormatInfo* infoOf(Texture2D::PixelFormat format) {
  for (const auto& info : kFormats)
    if (info.format == format) return &info;
  return nullptr;
}

// One RGBA8888 pixel written in `format`.
void putPixel(Texture2D::PixelFormat format, const unsigned char* p, unsigned char* out) {
  const unsigned r = p[0], g = p[1], b = p[2], a = p[3];
  // Low byte first. GL reads the packed 16-bit types as native unsigned shorts, so this order fits
  // a little-endian host, and alphaOfPixel() reads it back the same way.
  auto put16 = [out](unsigned v) {
    out[0] = static_cast<unsigned char>(v & 0xFF);
    out[1] = static_cast<unsigned char>(v >> 8);
  };
  switch (format) {
    case Texture2D::PixelFormat::BGRA8888:
      out[0] = p[2];
      out[1] = p[1];
      out[2] = p[0];
      out[3] = p[3];
      break;
    case Texture2D::PixelFormat::RGBA8888:
      std::memcpy(out, p, 4);
      break;
    case Texture2D::PixelFormat::RGB888:
      std::memcpy(out, p, 3);
      break;
    case Texture2D::PixelFormat::RGB565:
      // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 31 << 11 | 32 << 5 | 0 = 0xFC00, stored
      // as the bytes 00 FC.
      put16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      break;
    case Texture2D::PixelFormat::A8:
      out[0] = p[3];
      break;
    case Texture2D::PixelFormat::I8:
      // The weights add up to 1000, so white stays 255 and the result always fits a byte; pure red
      // gives 76.
      out[0] = static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
      break;
    case Texture2D::PixelFormat::AI88:
      out[0] = static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
      out[1] = p[3];
      break;
    case Texture2D::PixelFormat::RGBA4444:
      put16(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
      break;
    case Texture2D::PixelFormat::RGB5A1:
      // Alpha shrinks to its top bit: 128 and above becomes 1, 127 and below becomes 0.
      put16(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
      break;
    // Leaves `out` untouched. initWithImage() turns compressed formats away before it gets here.
    default:
      break;
  }
}

// The alpha of one pixel stored in `format` (see putPixel).
unsigned char alphaOfPixel(Texture2D::PixelFormat format, const unsigned char* p) {
  const unsigned v16 = p[0] | unsigned(p[1]) << 8;
  switch (format) {
    case Texture2D::PixelFormat::BGRA8888:
    case Texture2D::PixelFormat::RGBA8888:
      return p[3];
    case Texture2D::PixelFormat::A8:
      return p[0];
    case Texture2D::PixelFormat::AI88:
      return p[1];
    case Texture2D::PixelFormat::RGBA4444:
      // Multiplying by 17 spreads 0..15 over the full 0..255: 8 becomes 136 and 15 becomes 255.
      return static_cast<unsigned char>((v16 & 0xF) * 17);
    case Texture2D::PixelFormat::RGB5A1:
      return (v16 & 1) ? 255 : 0;
    default:
      return 255;
  }
}

}  // namespace

// `out` must have room for w * h bytes. The rectangle may hang over any edge of the texture; on
// false nothing has been written.
bool Texture2D::readAlpha(int x, int y, int w, int h, unsigned char* out) const {
  const FormatInfo* info = infoOf(_pixelFormat);
  const size_t bytes = info ? info->bitsPerPixel / 8 : 0;
  // The size test is what refuses a texture set up by initForRendering(): it has dimensions and an
  // uncompressed format, but its pixel vector is empty.
  if (!info || !info->uncompressed || _pixelsWide <= 0 || _pixelsHigh <= 0 ||
      _pixels.size() < size_t(_pixelsWide) * size_t(_pixelsHigh) * bytes)
    return false;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const int px = x + col, py = y + row;
      const bool inside = px >= 0 && py >= 0 && px < _pixelsWide && py < _pixelsHigh;
      out[size_t(row) * size_t(w) + size_t(col)] =
          inside ? alphaOfPixel(_pixelFormat, &_pixels[(size_t(py) * size_t(_pixelsWide) + size_t(px)) * bytes]) : 0;
    }
  return true;
}

// A refused format leaves the previous default in force. AUTO is refused too, so resolving AUTO in
// initWithImage() cannot yield AUTO again.
void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
  const FormatInfo* info = infoOf(format);
  if (!info || !info->uncompressed) {
    log("Texture2D::setDefaultAlphaPixelFormat: unsupported format %d", static_cast<int>(format));
    return;
  }
  s_defaultAlphaPixelFormat = format;
}

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }

// Exists from the moment a grid is accepted, even if no copy could be made. A name of 0 then tells
// fitToCell() to use the half-texel inset instead.
struct Texture2D::CellCopy {
  CellGrid grid;
  // Whole cells within the texture.
  int columns = 0, rows = 0;
  // The copy on the GPU (0 when there is none) and its size: each cell one
  // texel wider on every side.
  unsigned int name = 0;
  uint64_t context = 0;
  // Meaningful only while name is not 0; fitToCell() divides by them.
  int width = 0, height = 0;
  // Each message is logged once for this grid, however often the attempt is repeated.
  bool warnedTooBig = false, warnedOtherGrid = false;
};

Texture2D::Texture2D() = default;

// The releases balance the retains in setGLProgram() and setAlphaTexture().
Texture2D::~Texture2D() {
  releaseGLTexture();
  if (_glProgram) _glProgram->release();
  if (_alphaTexture) _alphaTexture->release();
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, PixelFormat::AUTO); }

// Each source pixel is widened to RGBA and then packed by putPixel(), so one loop serves every
// target format. The members change only after the last check has passed; a failed call leaves the
// texture as it was.
bool Texture2D::initWithImage(Image* image, PixelFormat format) {
  if (!image || !image->getData()) {
    log("Texture2D::initWithImage: no image data");
    return false;
  }
  if (format == PixelFormat::AUTO) format = image->hasAlpha() ? s_defaultAlphaPixelFormat : PixelFormat::RGB888;
  const FormatInfo* info = infoOf(format);
  if (!info || !info->uncompressed) {
    log("Texture2D::initWithImage: unsupported pixel format %d", static_cast<int>(format));
    return false;
  }
  const int w = image->getWidth(), h = image->getHeight();
  // With one byte per pixel this is the pixel count, and 0 stands for refused dimensions.
  const size_t count = Image::checkedPixelBytes(w, h, 1);
  const unsigned srcBytes = image->hasAlpha() ? 4 : 3;
  // The loop below reads count * srcBytes bytes without further checks, so a short buffer has to
  // be turned away here.
  if (count == 0 || static_cast<size_t>(image->getDataLen()) < count * srcBytes) return false;
  const unsigned outBytes = info->bitsPerPixel / 8;
  std::vector<unsigned char> pixels;
  try {
    pixels.resize(count * outBytes);
  } catch (const std::bad_alloc&) {
    // A refusal like a damaged image: nothing of it may reach the caller's script.
    log("Texture2D::initWithImage: out of memory for %dx%d", w, h);
    return false;
  }
  const unsigned char* src = image->getData();
  // Alpha starts at 255 and a 3-byte source never overwrites it, so images without alpha come out
  // opaque.
  unsigned char rgba[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(rgba, src + i * srcBytes, srcBytes);
    putPixel(format, rgba, pixels.data() + i * outBytes);
  }
  _pixels = std::move(pixels);
  _pixelFormat = format;
  _pixelsWide = w;
  _pixelsHigh = h;
  _contentSize = Size(static_cast<float>(w), static_cast<float>(h));
  _maxS = _maxT = 1.0f;
  _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
  _hasMipmaps = false;
  // A path set beforehand wins over the image's own.
  if (_filePath.empty()) _filePath = image->getFilePath();
  uploadIfContext();
  return true;
}

// Copies exactly the bytes the dimensions need and ignores any beyond them. On failure the texture
// keeps its earlier contents.
bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
  const FormatInfo* info = infoOf(format);
  const size_t count = Image::checkedPixelBytes(pixelsWide, pixelsHigh, 1);
  if (!data || !info || !info->uncompressed || count == 0 || dataLen < 0 ||
      static_cast<size_t>(dataLen) < count * (info->bitsPerPixel / 8)) {
    log("Texture2D::initWithData: invalid data (%dx%d, format %d)", pixelsWide, pixelsHigh, static_cast<int>(format));
    return false;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  _pixels.assign(bytes, bytes + count * (info->bitsPerPixel / 8));
  _pixelFormat = format;
  _pixelsWide = pixelsWide;
  _pixelsHigh = pixelsHigh;
  _contentSize = contentSize;
  // The content may fill only part of the pixels: 100 wide in a texture of 128 gives _maxS =
  // 0.78125, which drawAtPoint() and drawInRect() use to leave out the padding.
  _maxS = contentSize.width / static_cast<float>(pixelsWide);
  _maxT = contentSize.height / static_cast<float>(pixelsHigh);
  // Makes drawInRect() blend with source alpha; data handed in here is taken as not premultiplied.
  _hasPremultipliedAlpha = false;
  _hasMipmaps = false;
  uploadIfContext();
  return true;
}

bool Texture2D::initForRendering(int pixelsWide, int pixelsHigh, PixelFormat format) {
  if (pixelsWide <= 0 || pixelsHigh <= 0 || (format != PixelFormat::RGBA8888 && format != PixelFormat::RGB888)) {
    log("Texture2D::initForRendering: invalid size or format");
    return false;
  }
  // Drawn into, not kept: no cells to copy.
  releaseCellCopy();
  // Has to follow releaseCellCopy(): CellCopy holds a bare GL name, and destroying it would not
  // delete the GL texture.
  _cells.reset();
  _plainDeferred = false;
  // The empty vector marks a texture without kept pixels; setCellGrid() and readAlpha() both
  // refuse it on that account.
  _pixels.clear();
  _pixelFormat = format;
  _pixelsWide = pixelsWide;
  _pixelsHigh = pixelsHigh;
  _contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
  _maxS = _maxT = 1.0f;
  _hasPremultipliedAlpha = true;  // what blending into it produces
  _hasMipmaps = false;
  // Without a context the size and format are still recorded and the call succeeds, only without
  // GL storage.
  if (!GL::hasContext()) return true;
  const GLenum fmt = format == PixelFormat::RGBA8888 ? GL_RGBA : GL_RGB;
  if (_name != 0 && _context != GL::currentContext()) _name = 0;  // a dead context's name
  if (_name == 0) {
    glGenTextures(1, &_name);
    _context = GL::currentContext();
  }
  GL::bindTexture2D(_name);
  {
    // No pixels: with a script's buffer bound, null would be an offset into it.
    const GL::EnginePixelStore store(false, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), pixelsWide, pixelsHigh, 0, fmt, GL_UNSIGNED_BYTE, nullptr);
  }
  // GL's own default minifying filter expects mipmaps, which this storage lacks, so the parameters
  // must be set before it can be sampled.
  setTexParameters(_texParams);
  return true;
}

// Draws the content at its pixel size without the padding: 128 pixels with _maxS 0.78125 make a
// rect 100 wide.
void Texture2D::drawAtPoint(const Vec2& point) {
  drawInRect(Rect(point.x, point.y, static_cast<float>(_pixelsWide) * _maxS, static_cast<float>(_pixelsHigh) * _maxT));
}

void Texture2D::drawInRect(const Rect& rect) {
  // getName() comes first because it may create a deferred texture, setting the _name and _context
  // that the rest of the function uses directly.
  if (getName() == 0 || !GL::hasContext() || _context != GL::currentContext()) return;
  GLProgramState* state =
      _glProgram ? GLProgramState::getOrCreateWithGLProgram(_glProgram)
                 : GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
  if (!state) return;
  Director* director = Director::peekInstance();
  state->apply(director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : Mat4::IDENTITY);
  if (!state->hasLinkedProgram()) return;
  // Premultiplied colours already carry their alpha; multiplying by it again would darken
  // translucent edges.
  GL::blendFunc(_hasPremultipliedAlpha ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  GL::bindTexture2D(_name);
  const Color4B white(255, 255, 255, 255);
  const float x1 = rect.getMaxX(), y1 = rect.getMaxY();
  // A strip: bottom-left, bottom-right, top-left, top-right (texture rows run top to bottom).
  const V3F_C4B_T2F corners[4] = {{Vec3(rect.x, rect.y, 0), white, Tex2F(0, _maxT)},
                                  {Vec3(x1, rect.y, 0), white, Tex2F(_maxS, _maxT)},
                                  {Vec3(rect.x, y1, 0), white, Tex2F(0, 0)},
                                  {Vec3(x1, y1, 0), white, Tex2F(_maxS, 0)}};
  Renderer::setVertexAttribPointers(corners);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  Renderer::countImmediateDraw(4);
}

void Texture2D::uploadIfContext() {
  if (_cells) {
    // New pixels (or a new size): the copy is made again, and coordinates
    // moved for the old one are moved again.
    ++_cellStamp;
    // With the copy in place the plain texture is dropped to save GPU memory. _plainDeferred lets
    // getName() rebuild it from _pixels if something still needs it.
    if (uploadCellCopy()) {
      if (_name != 0 && _context == GL::currentContext()) GL::deleteTexture(_name);
      _name = 0;
      _plainDeferred = true;
      return;
    }
  }
  // Reached without a grid or when the copy could not be made: the plain texture is then what gets
  // drawn, so it is uploaded at once.
  _plainDeferred = false;
  uploadPixels();
}

void Texture2D::uploadPixels() { uploadTo(&_name, &_context, _pixelsWide, _pixelsHigh, _pixels.data()); }

// Serves both the plain texture and the cell copy, which is why name and context come in as
// pointers. A live name is kept and its storage replaced, so anyone holding the id sees the new
// pixels.
bool Texture2D::uploadTo(unsigned int* name, uint64_t* context, int width, int height,
                         const unsigned char* data) const {
  const FormatInfo* info = infoOf(_pixelFormat);
  if (!GL::hasContext() || !info || !info->uncompressed) return false;
  const GLenum fmt = info->glFormat, type = info->glType;
  if (*name != 0 && *context != GL::currentContext()) *name = 0;  // a dead context's name
  if (*name == 0) {
    glGenTextures(1, name);
    *context = GL::currentContext();
  }
  GL::bindTexture2D(*name);
  {
    // Rows of exactly width pixels read from `data`, whatever a script left set.
    const GL::EnginePixelStore store(false, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), width, height, 0, fmt, type, data);
  }
  applyTexParameters(*name);
  // glTexImage2D replaced level 0 only. The inits clear _hasMipmaps, so this matters for textures
  // made later from the same pixels, such as a deferred one or a new cell copy.
  if (_hasMipmaps && glGenerateMipmap) glGenerateMipmap(GL_TEXTURE_2D);
  return true;
}

unsigned int Texture2D::nameOnDemand() const {
  // The deferred flag stays set here, so a later call with a context can still make the texture.
  if (!GL::hasContext()) return 0;
  // Asked for by something drawing the pixels themselves: made now, kept from then on.
  auto* self = const_cast<Texture2D*>(this);
  // Cleared so that getName() returns _name directly from now on. The cell copy stays, and fitted
  // quads go on using it.
  self->_plainDeferred = false;
  self->uploadPixels();
  return _name;
}

void Texture2D::generateMipmap() {
  if (_pixelsWide <= 0) return;
  if (GL::hasContext() && glGenerateMipmap) {
    // Reads _name rather than getName(), so a deferred plain texture is not created just for its
    // mipmaps.
    for (unsigned int name : {_name, getCellCopyName()}) {
      if (name == 0) continue;
      GL::bindTexture2D(name);
      glGenerateMipmap(GL_TEXTURE_2D);
    }
  }
  // Set even without a context: uploadTo() then builds the levels when it next uploads these
  // pixels.
  _hasMipmaps = true;
}

void Texture2D::setTexParameters(const TexParams& params) {
  // Stored first because applyTexParameters() reads the member, and kept without a context so that
  // later uploads pick it up.
  _texParams = params;
  // Both GL textures: the cell copy draws the same pixels.
  applyTexParameters(_name);
  applyTexParameters(getCellCopyName());
}

void Texture2D::applyTexParameters(unsigned int name) const {
  if (name == 0 || !GL::hasContext()) return;
  GL::bindTexture2D(name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(_texParams.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(_texParams.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(_texParams.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(_texParams.wrapT));
}

// The choice depends on _hasMipmaps at the time of the call: a mipmap filter on a texture without
// levels leaves it incomplete in GL. After generateMipmap(), call this or the anti-alias variant
// again to have the levels used.
void Texture2D::setAliasTexParameters() {
  TexParams p = _texParams;
  p.minFilter = _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  p.magFilter = GL_NEAREST;
  setTexParameters(p);
}

void Texture2D::setAntiAliasTexParameters() {
  TexParams p = _texParams;
  p.minFilter = _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
  p.magFilter = GL_LINEAR;
  setTexParameters(p);
}

// The pixels stay in memory, but nothing is uploaded again on its own: with _plainDeferred
// cleared, getName() returns 0 until an init function uploads anew.
void Texture2D::releaseGLTexture() {
  // A name from another context is only forgotten. Deleting it here could hit an unrelated texture
  // with the same number in the current context.
  if (_name != 0 && _context == GL::currentContext()) GL::deleteTexture(_name);
  _name = 0;
  _plainDeferred = false;
  releaseCellCopy();
}

unsigned int Texture2D::getAlphaTextureName() const { return _alphaTexture ? _alphaTexture->getName() : 0; }

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format) const {
  const FormatInfo* info = infoOf(format);
  return info ? info->bitsPerPixel : 0;
}

std::string Texture2D::getDescription() const {
  char text[160];
  // Prints _name itself, so describing a texture never creates it; a deferred one shows 0.
  std::snprintf(text, sizeof text, "<Texture2D | Name = %u | Dimensions = %d x %d | Coordinates = (%.2f, %.2f)>", _name,
                _pixelsWide, _pixelsHigh, static_cast<double>(_maxS), static_cast<double>(_maxT));
  return text;
}

const char* Texture2D::getStringForFormat() const {
  const FormatInfo* info = infoOf(_pixelFormat);
  return info ? info->name : nullptr;
}

// Null is allowed and returns drawInRect() to the built-in position-texture-colour program.
void Texture2D::setGLProgram(GLProgram* program) {
  if (program == _glProgram) return;
  if (program) program->retain();
  if (_glProgram) _glProgram->release();
  _glProgram = program;
}

void Texture2D::setAlphaTexture(Texture2D* alphaTexture) {
  // A texture retaining itself would never reach a reference count of zero.
  if (alphaTexture == _alphaTexture || alphaTexture == this) return;
  if (alphaTexture) alphaTexture->retain();
  if (_alphaTexture) _alphaTexture->release();
  _alphaTexture = alphaTexture;
}

// ---------------------------------------------------------------- the cell copy
namespace {

// Whole cells of `cell` pixels, `step` apart from `margin`, within `size`.
int wholeCells(int size, int margin, int cell, int step) {
  // Needed because integer division rounds towards zero: a texture one pixel too small would give
  // -1 / step + 1 = 1 cell.
  if (size - margin < cell) return 0;
  // No spacing is needed after the last cell: size 70, margin 1, cell 16 and step 17 give 53 / 17
  // + 1 = 4 cells, the last covering 52 to 68.
  return (size - margin - cell) / step + 1;
}

// The cell along one axis that holds [start, start + extent], and where it
// starts; false when none does whole.
bool cellHolding(float start, float extent, int margin, int cell, int step, int count, int* index, double* cellStart) {
  // In pixels: absorbs float rounding, so a start of 17.9999 still counts as the cell that begins
  // at 18.
  constexpr double kSlack = 1e-3;
  if (!std::isfinite(start) || !std::isfinite(extent) || extent < 0) return false;
  const double at = (static_cast<double>(start) - margin + kSlack) / step;
  // Tested before the cast, since converting an out-of-range double to int is undefined. It also
  // turns away starts before the margin or past the last cell.
  if (at < 0 || at >= count) return false;
  const int i = static_cast<int>(at);
  const double first = static_cast<double>(margin) + static_cast<double>(i) * step;
  // Rejects a rect that starts in the gap after a cell or runs beyond the cell's far edge. The
  // outputs are written only on success.
  if (start < first - kSlack || static_cast<double>(start) + extent > first + cell + kSlack) return false;
  *index = i;
  *cellStart = first;
  return true;
}

// Moves the coordinates along one axis (u, or v: `member` picks it) of a quad.
void moveAxis(V3F_C4B_T2F_Quad* quad, float Tex2F::*member, double scale, double offset) {
  // The same linear map goes to all four corners, so flipped or turned quads keep their
  // orientation.
  for (V3F_C4B_T2F* corner : {&quad->bl, &quad->br, &quad->tl, &quad->tr}) {
    float& c = corner->texCoords.*member;
    c = static_cast<float>(c * scale + offset);
  }
}

}  // namespace

bool Texture2D::setCellGrid(const CellGrid& grid) {
  if (_cells) {
    // The first accepted grid stays until initForRendering() drops it; repeating it costs nothing
    // and does not change the stamp.
    if (_cells->grid == grid) return true;
    if (!_cells->warnedOtherGrid)
      log("Texture2D: '%s' is a grid of %dx%d cells already; another grid is not taken", _filePath.c_str(),
          _cells->grid.cellWidth, _cells->grid.cellHeight);
    _cells->warnedOtherGrid = true;
    return false;
  }
  // Positive cell sizes and a non-negative spacing keep the step above zero, which wholeCells()
  // divides by.
  const bool sane = grid.cellWidth > 0 && grid.cellHeight > 0 && grid.margin >= 0 && grid.spacing >= 0 &&
                    grid.cellWidth <= Image::kMaxDimension && grid.cellHeight <= Image::kMaxDimension &&
                    grid.margin <= Image::kMaxDimension && grid.spacing <= Image::kMaxDimension;
  const int columns = sane ? wholeCells(_pixelsWide, grid.margin, grid.cellWidth, grid.cellWidth + grid.spacing) : 0;
  const int rows = sane ? wholeCells(_pixelsHigh, grid.margin, grid.cellHeight, grid.cellHeight + grid.spacing) : 0;
  if (columns <= 0 || rows <= 0 || _pixels.empty()) {
    log("Texture2D: '%s' holds no whole cell of %dx%d (margin %d, spacing %d) that it keeps the pixels of",
        _filePath.c_str(), grid.cellWidth, grid.cellHeight, grid.margin, grid.spacing);
    return false;
  }
  _cells = std::make_unique<CellCopy>();
  _cells->grid = grid;
  _cells->columns = columns;
  _cells->rows = rows;
  ++_cellStamp;
  // Failure here does not refuse the grid: the plain texture stays and fitToCell() falls back to
  // the inset.
  if (uploadCellCopy()) {
    // Nothing need hold the pixels twice on the GPU.
    if (_name != 0 && _context == GL::currentContext()) GL::deleteTexture(_name);
    _name = 0;
    _plainDeferred = true;
  }
  return true;
}

unsigned int Texture2D::getCellCopyName() const { return _cells ? _cells->name : 0; }

// Needs _cells to be set. Success does not raise _cellStamp, so callers raise it themselves;
// whenever an existing copy is given up, releaseCellCopy() does so.
bool Texture2D::uploadCellCopy() {
  CellCopy& c = *_cells;
  const CellGrid& g = c.grid;
  // The pixels may have changed size.
  c.columns = wholeCells(_pixelsWide, g.margin, g.cellWidth, g.cellWidth + g.spacing);
  c.rows = wholeCells(_pixelsHigh, g.margin, g.cellHeight, g.cellHeight + g.spacing);
  const unsigned bytes = getBitsPerPixelForFormat() / 8;
  // An older copy must go as well: it would still show the previous pixels.
  if (!GL::hasContext() || c.columns <= 0 || c.rows <= 0 || bytes == 0 ||
      _pixels.size() < Image::checkedPixelBytes(_pixelsWide, _pixelsHigh, static_cast<int>(bytes))) {
    releaseCellCopy();
    return false;
  }
  // One repeated texel on each side: a 16 x 16 cell takes 18 x 18, so 4 x 4 cells make a copy of
  // 72 x 72. The totals are formed in long long because they can pass the limit before they are
  // tested.
  const int cellW = g.cellWidth + 2, cellH = g.cellHeight + 2;
  const long long width = static_cast<long long>(c.columns) * cellW, height = static_cast<long long>(c.rows) * cellH;
  const int gpu = Configuration::getInstance()->getMaxTextureSize();
  // A reported size of 0 or less counts as unknown and leaves only the image limit.
  const long long limit = gpu > 0 ? std::min(gpu, Image::kMaxDimension) : Image::kMaxDimension;
  // A size of 0 leaves `copy` empty, as a failed allocation does, so both end in the same fallback
  // below.
  const size_t size = width <= limit && height <= limit ? Image::checkedPixelBytes(width, height, int(bytes)) : 0;
  std::vector<unsigned char> copy;
  if (size != 0) {
    try {
      copy.resize(size);
    } catch (const std::bad_alloc&) {
      copy.clear();
    }
  }
  if (copy.empty()) {
    if (!c.warnedTooBig)
      log("Texture2D: the cells of '%s' are drawn from it, half a texel inside each cell: their copy with repeated "
          "edges (%lldx%lld) would pass the largest texture taken (%lld)",
          _filePath.c_str(), width, height, limit);
    c.warnedTooBig = true;
    releaseCellCopy();
    return false;
  }
  // Row y of the copy: row inY of a cell, its first and last repeated once.
  const size_t srcStride = static_cast<size_t>(_pixelsWide) * bytes, outStride = static_cast<size_t>(width) * bytes;
  for (long long y = 0; y < height; ++y) {
    const int row = static_cast<int>(y / cellH);
    // For 16-pixel cells, y % 18 of 0 and 1 both give row 0, and 16 and 17 both give row 15.
    const int inY = std::clamp(static_cast<int>(y % cellH) - 1, 0, g.cellHeight - 1);
    const size_t sy = static_cast<size_t>(g.margin + row * (g.cellHeight + g.spacing) + inY);
    unsigned char* out = &copy[static_cast<size_t>(y) * outStride];
    for (int column = 0; column < c.columns; ++column) {
      const size_t sx = static_cast<size_t>(g.margin + column * (g.cellWidth + g.spacing));
      const unsigned char* in = &_pixels[sy * srcStride + sx * bytes];
      unsigned char* cell = out + static_cast<size_t>(column) * static_cast<size_t>(cellW) * bytes;
      // The cell's row goes in one texel to the right, then its first and last texels are repeated
      // beside it. As the top and bottom rows are themselves repeated, the corners are filled too.
      std::memcpy(cell + bytes, in, static_cast<size_t>(g.cellWidth) * bytes);
      std::memcpy(cell, in, bytes);
      std::memcpy(cell + static_cast<size_t>(g.cellWidth + 1) * bytes,
                  in + static_cast<size_t>(g.cellWidth - 1) * bytes, bytes);
    }
  }
  if (!uploadTo(&c.name, &c.context, static_cast<int>(width), static_cast<int>(height), copy.data())) {
    releaseCellCopy();
    return false;
  }
  // Recorded only once the upload has succeeded, so they match the texture that c.name refers to.
  c.width = static_cast<int>(width);
  c.height = static_cast<int>(height);
  return true;
}

// Keeps the grid itself. The stamp goes up because fitToCell() now insets coordinates instead of
// mapping them into the copy, so quads moved earlier no longer fit.
void Texture2D::releaseCellCopy() {
  if (!_cells || _cells->name == 0) return;
  if (_cells->context == GL::currentContext()) GL::deleteTexture(_cells->name);
  _cells->name = 0;
  ++_cellStamp;
}

// Expects coordinates normalised to this texture and changes them in place, so a quad must be set
// afresh before it is fitted again. False means drawing from getName(), whether the quad was inset
// or, for a rect not within one cell, left alone.
bool Texture2D::fitToCell(const Rect& rect, V3F_C4B_T2F_Quad* quad) const {
  if (!_cells || !quad || _pixelsWide <= 0 || _pixelsHigh <= 0) return false;
  const CellCopy& c = *_cells;
  const CellGrid& g = c.grid;
  int column = 0, row = 0;
  double x0 = 0, y0 = 0;
  if (!cellHolding(rect.x, rect.width, g.margin, g.cellWidth, g.cellWidth + g.spacing, c.columns, &column, &x0) ||
      !cellHolding(rect.y, rect.height, g.margin, g.cellHeight, g.cellHeight + g.spacing, c.rows, &row, &y0))
    return false;
  const double W = _pixelsWide, H = _pixelsHigh;
  // With margin 1, spacing 1 and 16-pixel cells, column 2 starts at 35 in the texture and at 2 *
  // 18 + 1 = 37 in the copy, so dx is 2. With widths of 70 and 72, u = 35/70 becomes 35/72 + 2/72
  // = 37/72.
  if (c.name != 0) {
    // The same texels, where the copy has them.
    const double dx = static_cast<double>(column) * (g.cellWidth + 2) + 1 - x0;
    const double dy = static_cast<double>(row) * (g.cellHeight + 2) + 1 - y0;
    moveAxis(quad, &Tex2F::u, W / c.width, dx / c.width);
    moveAxis(quad, &Tex2F::v, H / c.height, dy / c.height);
    return true;
  }
  // Half a texel inside the rect on every side (its middle when it is a texel or less).
  auto inset = [&](float Tex2F::*member, double start, double extent, double size) {
    // Shrinks the rect about its middle: start 16 and extent 16 in a size of 64 give k = 15/16,
    // moving 16/64 to 16.5/64 and 32/64 to 31.5/64. Linear filtering there reads no texel outside
    // the rect.
    const double k = extent > 1 ? (extent - 1) / extent : 0;
    // At one texel or less k is 0, so every corner lands on the middle: an extent of 0.5 gives
    // start + 0.25.
    const double half = extent > 1 ? 0.5 : extent / 2;
    moveAxis(quad, member, k, (start * (1 - k) + half) / size);
  };
  inset(&Tex2F::u, rect.x, rect.width, W);
  inset(&Tex2F::v, rect.y, rect.height, H);
  return false;
}

}  // namespace mirel2d
