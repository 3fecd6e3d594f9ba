#include "renderer/Texture2D.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "base/Director.h"
#include "base/Log.h"
#include "platform/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/RendererTypes.h"

namespace mirel2d {

namespace {

Texture2D::PixelFormat s_defaultAlphaPixelFormat = Texture2D::PixelFormat::RGBA8888;

struct FormatInfo {
  Texture2D::PixelFormat format;
  const char* name;
  unsigned bitsPerPixel;
  bool uncompressed;
};

const FormatInfo kFormats[] = {
    {Texture2D::PixelFormat::BGRA8888, "BGRA8888", 32, true},
    {Texture2D::PixelFormat::RGBA8888, "RGBA8888", 32, true},
    {Texture2D::PixelFormat::RGB888, "RGB888", 24, true},
    {Texture2D::PixelFormat::RGB565, "RGB565", 16, true},
    {Texture2D::PixelFormat::A8, "A8", 8, true},
    {Texture2D::PixelFormat::I8, "I8", 8, true},
    {Texture2D::PixelFormat::AI88, "AI88", 16, true},
    {Texture2D::PixelFormat::RGBA4444, "RGBA4444", 16, true},
    {Texture2D::PixelFormat::RGB5A1, "RGB5A1", 16, true},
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
      put16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      break;
    case Texture2D::PixelFormat::A8:
      out[0] = p[3];
      break;
    case Texture2D::PixelFormat::I8:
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
      put16(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
      break;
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
      return static_cast<unsigned char>((v16 & 0xF) * 17);
    case Texture2D::PixelFormat::RGB5A1:
      return (v16 & 1) ? 255 : 0;
    default:
      return 255;
  }
}

}  // namespace

bool Texture2D::readAlpha(int x, int y, int w, int h, unsigned char* out) const {
  const FormatInfo* info = infoOf(_pixelFormat);
  const size_t bytes = info ? info->bitsPerPixel / 8 : 0;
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

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
  const FormatInfo* info = infoOf(format);
  if (!info || !info->uncompressed) {
    log("Texture2D::setDefaultAlphaPixelFormat: unsupported format %d", static_cast<int>(format));
    return;
  }
  s_defaultAlphaPixelFormat = format;
}

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return s_defaultAlphaPixelFormat; }

Texture2D::~Texture2D() {
  releaseGLTexture();
  if (_glProgram) _glProgram->release();
  if (_alphaTexture) _alphaTexture->release();
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, PixelFormat::AUTO); }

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
  const size_t count = Image::checkedPixelBytes(w, h, 1);
  const unsigned srcBytes = image->hasAlpha() ? 4 : 3;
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
  if (_filePath.empty()) _filePath = image->getFilePath();
  uploadIfContext();
  return true;
}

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
  _maxS = contentSize.width / static_cast<float>(pixelsWide);
  _maxT = contentSize.height / static_cast<float>(pixelsHigh);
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
  _pixels.clear();
  _pixelFormat = format;
  _pixelsWide = pixelsWide;
  _pixelsHigh = pixelsHigh;
  _contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
  _maxS = _maxT = 1.0f;
  _hasPremultipliedAlpha = true;  // what blending into it produces
  _hasMipmaps = false;
  if (!GL::hasContext()) return true;
  const GLenum fmt = format == PixelFormat::RGBA8888 ? GL_RGBA : GL_RGB;
  if (_name != 0 && _context != GL::currentContext()) _name = 0;  // a dead context's name
  if (_name == 0) {
    glGenTextures(1, &_name);
    _context = GL::currentContext();
  }
  GL::bindTexture2D(_name);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), pixelsWide, pixelsHigh, 0, fmt, GL_UNSIGNED_BYTE, nullptr);
  setTexParameters(_texParams);
  return true;
}

void Texture2D::drawAtPoint(const Vec2& point) {
  drawInRect(Rect(point.x, point.y, static_cast<float>(_pixelsWide) * _maxS, static_cast<float>(_pixelsHigh) * _maxT));
}

void Texture2D::drawInRect(const Rect& rect) {
  if (_name == 0 || !GL::hasContext() || _context != GL::currentContext()) return;
  GLProgramState* state =
      _glProgram ? GLProgramState::getOrCreateWithGLProgram(_glProgram)
                 : GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
  if (!state) return;
  Director* director = Director::peekInstance();
  state->apply(director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : Mat4::IDENTITY);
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
  if (!GL::hasContext()) return;
  GLenum fmt = 0, type = GL_UNSIGNED_BYTE;
  switch (_pixelFormat) {
    case PixelFormat::RGBA8888:
      fmt = GL_RGBA;
      break;
    case PixelFormat::BGRA8888:
      fmt = GL_BGRA;
      break;
    case PixelFormat::RGB888:
      fmt = GL_RGB;
      break;
    case PixelFormat::RGB565:
      fmt = GL_RGB;
      type = GL_UNSIGNED_SHORT_5_6_5;
      break;
    case PixelFormat::RGBA4444:
      fmt = GL_RGBA;
      type = GL_UNSIGNED_SHORT_4_4_4_4;
      break;
    case PixelFormat::RGB5A1:
      fmt = GL_RGBA;
      type = GL_UNSIGNED_SHORT_5_5_5_1;
      break;
    case PixelFormat::A8:
      fmt = GL_ALPHA;
      break;
    case PixelFormat::I8:
      fmt = GL_LUMINANCE;
      break;
    case PixelFormat::AI88:
      fmt = GL_LUMINANCE_ALPHA;
      break;
    default:
      return;
  }
  if (_name != 0 && _context != GL::currentContext()) _name = 0;  // a dead context's name
  if (_name == 0) {
    glGenTextures(1, &_name);
    _context = GL::currentContext();
  }
  GL::bindTexture2D(_name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), _pixelsWide, _pixelsHigh, 0, fmt, type, _pixels.data());
  setTexParameters(_texParams);
}

void Texture2D::generateMipmap() {
  if (_pixelsWide <= 0) return;
  if (_name != 0 && GL::hasContext() && glGenerateMipmap) {
    GL::bindTexture2D(_name);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  _hasMipmaps = true;
}

void Texture2D::setTexParameters(const TexParams& params) {
  _texParams = params;
  if (_name == 0 || !GL::hasContext()) return;
  GL::bindTexture2D(_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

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

void Texture2D::releaseGLTexture() {
  if (_name != 0 && _context == GL::currentContext()) GL::deleteTexture(_name);
  _name = 0;
}

unsigned int Texture2D::getAlphaTextureName() const { return _alphaTexture ? _alphaTexture->getName() : 0; }

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format) const {
  const FormatInfo* info = infoOf(format);
  return info ? info->bitsPerPixel : 0;
}

std::string Texture2D::getDescription() const {
  char text[160];
  std::snprintf(text, sizeof text, "<Texture2D | Name = %u | Dimensions = %d x %d | Coordinates = (%.2f, %.2f)>", _name,
                _pixelsWide, _pixelsHigh, static_cast<double>(_maxS), static_cast<double>(_maxT));
  return text;
}

const char* Texture2D::getStringForFormat() const {
  const FormatInfo* info = infoOf(_pixelFormat);
  return info ? info->name : nullptr;
}

void Texture2D::setGLProgram(GLProgram* program) {
  if (program == _glProgram) return;
  if (program) program->retain();
  if (_glProgram) _glProgram->release();
  _glProgram = program;
}

void Texture2D::setAlphaTexture(Texture2D* alphaTexture) {
  if (alphaTexture == _alphaTexture || alphaTexture == this) return;
  if (alphaTexture) alphaTexture->retain();
  if (_alphaTexture) _alphaTexture->release();
  _alphaTexture = alphaTexture;
}

}  // namespace mirel2d
