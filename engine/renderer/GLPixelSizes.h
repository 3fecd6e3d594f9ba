#pragma once
// The bytes GL reads or writes for pixel, index and vertex data, so callers
// can refuse memory shorter than what GL will touch.

#include <cstdint>
#include <string>

namespace mirel2d {
namespace GL {

// The pixel-store state of one direction (pack for reads, unpack for uploads).
struct PixelStore {
  int alignment = 4;
  int rowLength = 0;  // 0: the image's width
  int skipPixels = 0;
  int skipRows = 0;
};

// Bytes of one pixel of a format/type pair; 0 when the pair is unknown.
int pixelByteSize(unsigned format, unsigned type);
// Bytes of one index of a draw-elements type; 0 when unknown.
int indexByteSize(unsigned type);
// Bytes of one vertex attribute element of `size` components (1 to 4, or
// GL_BGRA) of a glVertexAttribPointer type; 0 when unknown.
int vertexElementByteSize(int size, unsigned type);
// Bytes from a buffer's start to the end of vertex `last` of an array at
// `offset` (stride 0: elements packed); 0 when last < 0 (nothing read), -1
// for an unknown size or type or a negative stride.
int64_t vertexArrayByteCount(int64_t last, int size, unsigned type, int stride, uint64_t offset);
// Bytes from the data pointer to the end of the last pixel GL touches for a
// width x height image; 0 for an empty image, -1 for an unknown pair or
// invalid store values.
int64_t imageByteCount(int width, int height, unsigned format, unsigned type, const PixelStore& store);
// True when a draw reading vertices 0 to `last` (none when last < 0) with the
// current program reads its enabled arrays only from buffers, none of them the
// engine's detached one (see detachVertexAttribs), each holding vertex `last`.
// Otherwise false, and `why` (when given) names the array and the fault.
bool vertexArraysHold(int64_t last, std::string* why);

// The current store of the bound context (GL_PACK_* when pack, else GL_UNPACK_*).
PixelStore currentPixelStore(bool pack);

// For the life of the scope, the pixel store of one direction (pack for
// reads, unpack for uploads) as the engine's own transfers assume it: rows at
// `alignment`, no row length, skips or swapped bytes, no pixel buffer bound.
// What a script set with gl (pixelStorei, a buffer bound to a pixel target)
// is put back after. Only with a current context.
class EnginePixelStore {
 public:
  EnginePixelStore(bool pack, int alignment);
  ~EnginePixelStore();
  EnginePixelStore(const EnginePixelStore&) = delete;
  EnginePixelStore& operator=(const EnginePixelStore&) = delete;

 private:
  static constexpr int kParams = 5;
  bool _pack;
  int _saved[kParams] = {};
  int _wanted[kParams] = {};
  int _buffer = 0;
};

}  // namespace GL
}  // namespace mirel2d
