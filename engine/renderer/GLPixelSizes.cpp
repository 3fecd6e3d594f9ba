#include "renderer/GLPixelSizes.h"

#include <GL/glew.h>

#include <cstdint>

namespace mirel2d {
namespace GL {

namespace {

int componentCount(unsigned format) {
  switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_RED_INTEGER:
    case GL_DEPTH_COMPONENT:
    case GL_STENCIL_INDEX:
      return 1;
    case GL_LUMINANCE_ALPHA:
    case GL_RG:
    case GL_RG_INTEGER:
    case GL_DEPTH_STENCIL:
      return 2;
    case GL_RGB:
    case GL_BGR:
    case GL_RGB_INTEGER:
      return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_RGBA_INTEGER:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

int pixelByteSize(unsigned format, unsigned type) {
  const int components = componentCount(format);
  if (components == 0) return 0;
  switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
      return components;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT:
      return components * 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
      return components * 4;
    // Packed types: one element holds the whole pixel.
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
      return 1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
      return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_24_8:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV:
      return 4;
    case GL_FLOAT_32_UNSIGNED_INT_24_8_REV:
      return 8;
    default:
      return 0;
  }
}

int indexByteSize(unsigned type) {
  switch (type) {
    case GL_UNSIGNED_BYTE:
      return 1;
    case GL_UNSIGNED_SHORT:
      return 2;
    case GL_UNSIGNED_INT:
      return 4;
    default:
      return 0;
  }
}

int64_t imageByteCount(int width, int height, unsigned format, unsigned type, const PixelStore& store) {
  const int pixel = pixelByteSize(format, type);
  const int a = store.alignment;
  if (pixel == 0 || (a != 1 && a != 2 && a != 4 && a != 8)) return -1;
  if (store.rowLength < 0 || store.skipPixels < 0 || store.skipRows < 0) return -1;
  if (width <= 0 || height <= 0) return 0;
  // A stride is below 2^35; more rows than fit in 64 bits saturate.
  const int64_t rowPixels = store.rowLength > 0 ? store.rowLength : width;
  const int64_t stride = (rowPixels * pixel + a - 1) / a * a;
  const int64_t rows = static_cast<int64_t>(store.skipRows) + height - 1;
  if (rows > (INT64_MAX - (int64_t{1} << 40)) / stride) return INT64_MAX;
  return rows * stride + (static_cast<int64_t>(store.skipPixels) + width) * pixel;
}

PixelStore currentPixelStore(bool pack) {
  PixelStore store;
  glGetIntegerv(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, &store.alignment);
  glGetIntegerv(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, &store.rowLength);
  glGetIntegerv(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, &store.skipPixels);
  glGetIntegerv(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, &store.skipRows);
  return store;
}

}  // namespace GL
}  // namespace mirel2d
