#pragma once
// The bytes GL reads or writes for client-memory pixel and index data, so
// callers can refuse memory shorter than what GL will touch.

#include <cstdint>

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
// Bytes from the data pointer to the end of the last pixel GL touches for a
// width x height image; 0 for an empty image, -1 for an unknown pair or
// invalid store values.
int64_t imageByteCount(int width, int height, unsigned format, unsigned type, const PixelStore& store);
// The current store of the bound context (GL_PACK_* when pack, else GL_UNPACK_*).
PixelStore currentPixelStore(bool pack);

}  // namespace GL
}  // namespace mirel2d
