/*
 * Works out how many bytes GL touches for pixels, indices and vertex arrays, and queries the state
 * those sums depend on. The size functions are plain arithmetic that builds up: image size rests
 * on pixel size, and the reach of a vertex array on its element size. vertexArraysHold joins that
 * arithmetic to live state by comparing the enabled arrays the current program reads with the
 * sizes of their buffers. EnginePixelStore is a scope guard that changes pixel-store state and
 * puts it back. The parts that query GL need a current context, and only vertexArraysHold tests
 * for one itself.
 */
#include "renderer/GLPixelSizes.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "renderer/GLStateCache.h"

namespace mirel2d {
namespace GL {

namespace {

// Gives 0 for a format not listed, which pixelByteSize passes on as an unknown pair.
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

// Unpacked types multiply channel count by channel size: GL_RGBA with GL_HALF_FLOAT gives 4 * 2 =
// 8. For packed types the count only proves that the format is known.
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
    // A 32-bit float depth followed by a 32-bit word that carries the 8 stencil bits.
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

int vertexElementByteSize(int size, unsigned type) {
  // GL_BGRA arrives in place of a count and is an enum value far above 4, so it has to be
  // recognised before the range test.
  const bool bgra = size == GL_BGRA;
  if (!bgra && (size < 1 || size > 4)) return 0;
  const int components = bgra ? 4 : size;
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
      return components;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT:
      return components * 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_FIXED:
      return components * 4;
    case GL_DOUBLE:
      return components * 8;
    // Packed: one 32-bit element holds the whole vertex attribute.
    case GL_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
      return 4;
    default:
      return 0;
  }
}

// The last vertex adds only its element, not a whole stride, so a buffer may end right after it.
// Three floats with stride 20, offset 8 and last = 3 reach 8 + 3 * 20 + 12 = 80 bytes.
int64_t vertexArrayByteCount(int64_t last, int size, unsigned type, int stride, uint64_t offset) {
  const int element = vertexElementByteSize(size, type);
  // Tested before the empty case, so an unknown type gives -1 even when nothing is drawn.
  if (element == 0 || stride < 0) return -1;
  if (last < 0) return 0;
  // Vertices below 2^31 (GL's counts are 32-bit) and strides below 2^31 keep
  // the product below 2^62; an offset beyond that saturates.
  const int64_t step = stride > 0 ? stride : element;
  const int64_t reach = std::min<int64_t>(last, INT32_MAX) * step + element;
  // Compared by subtraction because the sum itself could overflow. INT64_MAX exceeds what a buffer
  // can hold, so a caller comparing sizes refuses it.
  if (offset > static_cast<uint64_t>(INT64_MAX - reach)) return INT64_MAX;
  return static_cast<int64_t>(offset) + reach;
}

// The last row counts without its padding. A 3 x 2 GL_RGB image of unsigned bytes at alignment 4
// has 9 bytes a row and a stride of 12, so it takes 1 * 12 + 9 = 21 bytes, not 24.
int64_t imageByteCount(int width, int height, unsigned format, unsigned type, const PixelStore& store) {
  const int pixel = pixelByteSize(format, type);
  const int a = store.alignment;
  if (pixel == 0 || (a != 1 && a != 2 && a != 4 && a != 8)) return -1;
  if (store.rowLength < 0 || store.skipPixels < 0 || store.skipRows < 0) return -1;
  if (width <= 0 || height <= 0) return 0;
  // A stride is below 2^35; more rows than fit in 64 bits saturate.
  const int64_t rowPixels = store.rowLength > 0 ? store.rowLength : width;
  // Rounds the row up to the alignment, as GL does: (9 + 4 - 1) / 4 * 4 = 12.
  const int64_t stride = (rowPixels * pixel + a - 1) / a * a;
  // Full strides that lie before the last row touched; skipped rows count in full.
  const int64_t rows = static_cast<int64_t>(store.skipRows) + height - 1;
  // The stride is positive here, since width and pixel size are. The 2^40 held back leaves room
  // for the last row's term, which stays below (2^31 + 2^31) * 8 = 2^35.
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

namespace {

// Both lists must keep the same order and hold kParams entries, because _saved and _wanted are
// indexed alongside them. Alignment comes first to match the one non-zero value in _wanted.
const GLenum kPackParams[] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS,
                              GL_PACK_SWAP_BYTES};
const GLenum kUnpackParams[] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                                GL_UNPACK_SWAP_BYTES};

}  // namespace

EnginePixelStore::EnginePixelStore(bool pack, int alignment) : _pack(pack), _wanted{alignment, 0, 0, 0, GL_FALSE} {
  static_assert(sizeof kPackParams / sizeof kPackParams[0] == kParams, "one saved value a parameter");
  const GLenum* params = pack ? kPackParams : kUnpackParams;
  for (int i = 0; i < kParams; ++i) {
    glGetIntegerv(params[i], &_saved[i]);
    // Writes only what differs; the destructor repeats this comparison to know what to put back.
    if (_saved[i] != _wanted[i]) glPixelStorei(params[i], _wanted[i]);
  }
  glGetIntegerv(pack ? GL_PIXEL_PACK_BUFFER_BINDING : GL_PIXEL_UNPACK_BUFFER_BINDING, &_buffer);
  // With a buffer bound to the pixel target, GL takes the data pointer as an offset into that
  // buffer, so a transfer to or from engine memory would go astray.
  if (_buffer != 0) glBindBuffer(pack ? GL_PIXEL_PACK_BUFFER : GL_PIXEL_UNPACK_BUFFER, 0);
}

// Must run with the same context current as the constructor. Code inside the scope should leave
// these parameters alone: one that already had the wanted value is not written back.
EnginePixelStore::~EnginePixelStore() {
  const GLenum* params = _pack ? kPackParams : kUnpackParams;
  for (int i = 0; i < kParams; ++i)
    if (_saved[i] != _wanted[i]) glPixelStorei(params[i], _saved[i]);
  if (_buffer != 0) glBindBuffer(_pack ? GL_PIXEL_PACK_BUFFER : GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(_buffer));
}

namespace {

// Locations a matrix attribute takes: one per column.
int matrixColumns(GLenum type) {
  // The first number of the type is the column count: GL_FLOAT_MAT2x4 has two columns of four rows
  // and takes 2 locations.
  switch (type) {
    case GL_FLOAT_MAT2:
    case GL_FLOAT_MAT2x3:
    case GL_FLOAT_MAT2x4:
      return 2;
    case GL_FLOAT_MAT3:
    case GL_FLOAT_MAT3x2:
    case GL_FLOAT_MAT3x4:
      return 3;
    case GL_FLOAT_MAT4:
    case GL_FLOAT_MAT4x2:
    case GL_FLOAT_MAT4x3:
      return 4;
    default:
      return 1;
  }
}

// The generic array a built-in vertex input reads: gl_Vertex reads array 0
// in a compatibility context, and some drivers alias the other fixed inputs
// to arrays of their own; -1 for the inputs that read none (gl_VertexID,
// gl_InstanceID and the like).
GLint builtInArray(const char* name) {
  static const struct {
    const char* name;
    GLint array;
  } kAliases[] = {{"gl_Vertex", 0},          {"gl_Normal", 2},          {"gl_Color", 3},
                  {"gl_SecondaryColor", 4},  {"gl_FogCoord", 5},        {"gl_MultiTexCoord0", 8},
                  {"gl_MultiTexCoord1", 9},  {"gl_MultiTexCoord2", 10}, {"gl_MultiTexCoord3", 11},
                  {"gl_MultiTexCoord4", 12}, {"gl_MultiTexCoord5", 13}, {"gl_MultiTexCoord6", 14},
                  {"gl_MultiTexCoord7", 15}};
  for (const auto& alias : kAliases)
    if (std::strcmp(name, alias.name) == 0) return alias.array;
  return -1;
}

// The locations the current program reads, one flag each; every location
// without a program (the fixed pipeline may read any of them).
std::vector<bool> locationsRead(GLint count) {
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  if (program == 0) return std::vector<bool>(static_cast<size_t>(count), true);
  std::vector<bool> read(static_cast<size_t>(count), false);
  GLint active = 0, longest = 0;
  glGetProgramiv(static_cast<GLuint>(program), GL_ACTIVE_ATTRIBUTES, &active);
  glGetProgramiv(static_cast<GLuint>(program), GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
  // The extra byte keeps the buffer non-empty even when the longest name is reported as 0, so
  // name[0] is valid.
  std::vector<GLchar> name(static_cast<size_t>(std::max(longest, 0)) + 1, 0);
  for (GLint i = 0; i < active; ++i) {
    GLint size = 0;
    GLenum type = 0;
    // Cleared so that a failing query leaves an empty name instead of the one from the previous
    // round.
    name[0] = 0;
    glGetActiveAttrib(static_cast<GLuint>(program), static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr,
                      &size, &type, name.data());
    GLint location = glGetAttribLocation(static_cast<GLuint>(program), name.data());
    // GL gives -1 for names starting with gl_, so these go through the alias table.
    if (location < 0) location = builtInArray(name.data());
    if (location < 0) continue;
    // An array of two mat4 at location 4 takes 4 * 2 locations, 4 to 11, so end is 12. The loop
    // stops at count to stay inside the flags.
    const int64_t end = location + static_cast<int64_t>(matrixColumns(type)) * std::max(size, 1);
    for (int64_t l = location; l < std::min<int64_t>(end, count); ++l) read[static_cast<size_t>(l)] = true;
  }
  return read;
}

// The size query works on the bound buffer, so the binding is swapped and put back. Enabled arrays
// are not disturbed: they took their buffer when their pointer was set.
GLint arrayBufferSize(GLuint buffer) {
  GLint bound = 0, size = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(bound));
  return size;
}

// Returns false at all times so that a caller can return its result directly.
bool refuseArray(std::string* why, GLuint index, const char* fault) {
  if (why) {
    char text[160];
    std::snprintf(text, sizeof text, "vertex attribute array %u %s", index, fault);
    *why = text;
  }
  return false;
}

}  // namespace

// Stops at the first array that fails. Without a context nothing is checked and the answer is
// true.
bool vertexArraysHold(int64_t last, std::string* why) {
  if (last < 0 || !hasContext()) return true;
  const GLint count = vertexAttribCount();
  const std::vector<bool> read = locationsRead(count);
  const GLuint detached = detachedAttribBuffer();
  for (GLint i = 0; i < count; ++i) {
    const auto index = static_cast<GLuint>(i);
    GLint enabled = 0;
    // For a location the program does not read, enabled stays 0, so an array left on there does
    // not refuse the draw.
    if (read[static_cast<size_t>(i)]) glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    if (!enabled) continue;
    GLint buffer = 0, size = 0, type = 0, stride = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    if (buffer == 0 || static_cast<GLuint>(buffer) == detached)
      return refuseArray(why, index, "is enabled without a pointer into a buffer of its own");
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    // For an array backed by a buffer this pointer is really the byte offset of vertex 0.
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    const int64_t need = vertexArrayByteCount(last, size, static_cast<unsigned>(type), stride,
                                              static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    // A negative need means an unknown size or type and is refused like an array that is too
    // short.
    if (need < 0 || need > arrayBufferSize(static_cast<GLuint>(buffer)))
      return refuseArray(why, index, "ends before the last vertex drawn");
  }
  return true;
}

}  // namespace GL
}  // namespace mirel2d
