#include "platform/Image.h"

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

bool Image::PNG_PREMULTIPLIED_ALPHA_ENABLED = true;

namespace {
bool s_pvrHavePremultipliedAlpha = false;

bool hasPrefix(const unsigned char* data, size_t size, const char* magic, size_t n) {
  return size >= n && std::memcmp(data, magic, n) == 0;
}

struct JpegErrorTrap {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
  auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  longjmp(trap->jump, 1);
}

// Warnings are dropped, but for image data that ends early (at the end of the
// file, or at a marker in mid-scan): the decoder would fill the rest of the
// image in and call that a success.
void jpegWarning(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) jpegFail(info);
}

// Errors jump back to the caller's setjmp on trap.jump; warnings are dropped.
void setJpegTrap(jpeg_decompress_struct* info, JpegErrorTrap* trap) {
  info->err = jpeg_std_error(&trap->base);
  trap->base.error_exit = jpegFail;
  trap->base.emit_message = jpegWarning;
}
}  // namespace

void Image::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied) {
  s_pvrHavePremultipliedAlpha = haveAlphaPremultiplied;
}

size_t Image::checkedPixelBytes(long long width, long long height, int channels) {
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension || channels <= 0) return 0;
  const unsigned long long bytes = static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) *
                                   static_cast<unsigned>(channels);
  if (bytes > std::numeric_limits<size_t>::max() / 2) return 0;
  return static_cast<size_t>(bytes);
}

void Image::reset() {
  _data.clear();
  _data.shrink_to_fit();
  _width = _height = 0;
  _hasAlpha = _hasPremultipliedAlpha = false;
  _fileType = Format::UNKNOWN;
}

int Image::getRenderFormat() const {
  if (_data.empty()) return static_cast<int>(Texture2D::PixelFormat::NONE);
  return static_cast<int>(_hasAlpha ? Texture2D::PixelFormat::RGBA8888 : Texture2D::PixelFormat::RGB888);
}

bool Image::initWithImageFile(const std::string& path) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) return false;
  Data bytes = FileUtils::getInstance()->getDataFromFile(full);
  if (bytes.isNull()) {
    log("Image: cannot read %s", full.c_str());
    return false;
  }
  std::string error;
  if (!decode(bytes.getBytes(), static_cast<size_t>(bytes.getSize()), &error)) {
    log("Image: cannot decode %s: %s", full.c_str(), error.c_str());
    return false;
  }
  _filePath = full;
  return true;
}

bool Image::readSizeOfFile(const std::string& path, int* width, int* height, int* channels) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  Data bytes = full.empty() ? Data() : FileUtils::getInstance()->getDataFromFile(full);
  const unsigned char* data = bytes.getBytes();
  const size_t size = bytes.isNull() ? 0 : static_cast<size_t>(bytes.getSize());
  if (hasPrefix(data, size, "\x89PNG\r\n\x1a\n", 8) && size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    auto be32 = [&](size_t at) {
      return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
    };
    *width = static_cast<int>(std::min<uint32_t>(be32(16), kMaxDimension + 1));
    *height = static_cast<int>(std::min<uint32_t>(be32(20), kMaxDimension + 1));
    if (channels) {
      // The colour type: grey 0, colour 2, palette 3, grey and alpha 4, colour and alpha 6.
      const int type = size > 25 ? data[25] : 2;
      *channels = type == 0 ? 1 : type == 4 ? 2 : type == 6 ? 4 : 3;
    }
    return true;
  }
  if (!hasPrefix(data, size, "\xff\xd8", 2)) return false;
  jpeg_decompress_struct info;
  JpegErrorTrap trap;
  setJpegTrap(&info, &trap);
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
  if (ok) {
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    if (channels) *channels = info.jpeg_color_space == JCS_GRAYSCALE ? 1 : 3;
  }
  jpeg_destroy_decompress(&info);
  return ok;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
  std::string error;
  if (decode(data, dataLen > 0 ? static_cast<size_t>(dataLen) : 0, &error)) return true;
  log("Image: %s", error.c_str());
  return false;
}

bool Image::decode(const unsigned char* data, size_t size, std::string* error) {
  reset();
  if (!data || size == 0) {
    *error = "no image data";
    return false;
  }
  // Out of memory is a refusal like any other: it must not escape into the
  // caller's script (or end the loader thread).
  try {
    if (hasPrefix(data, size, "\x89PNG\r\n\x1a\n", 8)) return decodePNG(data, size, error);
    if (hasPrefix(data, size, "\xff\xd8", 2)) return decodeJPEG(data, size, error);
  } catch (const std::bad_alloc&) {
    reset();
    *error = "out of memory";
    return false;
  }
  *error = "unsupported image format";
  return false;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent,
                            bool preMulti) {
  reset();
  const size_t bytes = checkedPixelBytes(width, height, 4);
  if (!data || bitsPerComponent != 8 || bytes == 0 || dataLen < 0 || static_cast<size_t>(dataLen) < bytes) {
    log("Image::initWithRawData: invalid size %dx%d for %zd bytes", width, height, dataLen);
    return false;
  }
  _data.assign(data, data + bytes);
  _width = width;
  _height = height;
  _hasAlpha = true;
  _hasPremultipliedAlpha = preMulti;
  _fileType = Format::RAW_DATA;
  return true;
}

namespace {

struct PngSource {
  const unsigned char* data;
  size_t size;
  size_t offset;
  png_bytep* rows;  // here, not a local: it changes after setjmp
  jmp_buf jump;
  char message[200];
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->size - source->offset) png_error(png, "file ends early");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

void pngFail(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(source->message, sizeof source->message, "PNG error: %s", message);
  longjmp(source->jump, 1);
}

void pngQuiet(png_structp, png_const_charp) {}

// Makes *buffer `size` bytes long, its capacity doubling up to `limit`; false
// when memory runs out (no exception: the decoders' frames cannot unwind).
bool growTo(std::vector<unsigned char>* buffer, size_t size, size_t limit) {
  try {
    if (size > buffer->capacity()) buffer->reserve(std::min(limit, std::max(size, buffer->capacity() * 2)));
    buffer->resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Ancillary chunks (text, profiles, Exif) are read whole: none of ours comes near this.
constexpr size_t kMaxPngChunkBytes = 8u << 20;

// What the chunk list of a PNG says before libpng reads it: the bytes of its
// compressed image data (all IDAT chunks, as far as the file holds them), and
// the first chunk other than IDAT that claims more than the cap or than the
// file holds (libpng would allocate its claim before reading it).
struct PngChunks {
  size_t imageDataBytes = 0;
  char oversized[5] = {};
};

PngChunks scanPngChunks(const unsigned char* data, size_t size) {
  PngChunks out;
  for (size_t at = 8; size - at >= 12;) {
    const size_t length =
        (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) | (size_t(data[at + 2]) << 8) | size_t(data[at + 3]);
    const bool idat = std::memcmp(data + at + 4, "IDAT", 4) == 0;
    const size_t room = size - at - 12;
    if (!idat && (length > room || length > kMaxPngChunkBytes)) {
      std::memcpy(out.oversized, data + at + 4, 4);
      return out;
    }
    if (idat) out.imageDataBytes += std::min(length, room);
    if (length > room || std::memcmp(data + at + 4, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return out;
}

// Deflate gives at most 1032 bytes for one of its input (a 258-byte match in
// two bits), so this many image-data bytes cannot hold more.
constexpr unsigned long long kMaxDeflateRatio = 1032;

// Decodes into *pixels (8-bit RGB or RGBA rows). Everything that libpng may
// jump over is plain data; the vector lives in the caller, so no destructor is
// skipped. Texels are the file's samples: no gamma, sRGB or colour-profile
// conversion, 16-bit samples reduced to 8 bits, palettes and low bit depths
// expanded, a transparency chunk made into alpha.
bool readPng(PngSource* source, std::vector<unsigned char>* pixels, png_uint_32* width, png_uint_32* height,
             bool* alpha) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, source, pngFail, pngQuiet);
  if (!png) {
    std::snprintf(source->message, sizeof source->message, "PNG error: out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(source->jump)) {
    std::free(source->rows);
    source->rows = nullptr;
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!info) std::snprintf(source->message, sizeof source->message, "PNG error: out of memory");
    return false;
  }
  PngChunks chunks = scanPngChunks(source->data, source->size);
  if (chunks.oversized[0]) {
    for (char& c : chunks.oversized) c = std::isprint(static_cast<unsigned char>(c)) || !c ? c : '?';
    std::snprintf(source->message, sizeof source->message,
                  "PNG chunk %s claims more than %zu bytes or than the file holds", chunks.oversized,
                  kMaxPngChunkBytes);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, source, pngRead);
  png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
  png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  *alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  const size_t bytes = Image::checkedPixelBytes(*width, *height, *alpha ? 4 : 3);
  if (bytes == 0) {
    std::snprintf(source->message, sizeof source->message, "PNG size %ux%u refused", static_cast<unsigned>(*width),
                  static_cast<unsigned>(*height));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // The buffer is sized from the header only once the file's data can fill it.
  const unsigned long long samples = static_cast<unsigned long long>(*width) * *height * png_get_channels(png, info);
  const unsigned long long packed = (samples * png_get_bit_depth(png, info) + 7) / 8;
  if (chunks.imageDataBytes * kMaxDeflateRatio < packed) {
    std::snprintf(source->message, sizeof source->message, "PNG image data too short for %ux%u",
                  static_cast<unsigned>(*width), static_cast<unsigned>(*height));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_expand(png);
  // 16-bit grey is rounded to the nearest 8-bit level, other 16-bit samples
  // keep their high byte: both as the common reference decodes have them.
  if (colorType == PNG_COLOR_TYPE_GRAY) {
    png_set_scale_16(png);
  } else {
    png_set_strip_16(png);
  }
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) * *height != bytes) png_error(png, "unexpected row layout");
  if (!growTo(pixels, bytes, bytes)) png_error(png, "out of memory");
  source->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * *height));
  if (!source->rows) png_error(png, "out of memory");
  const size_t stride = bytes / *height;
  for (png_uint_32 y = 0; y < *height; ++y) source->rows[y] = pixels->data() + y * stride;
  png_read_image(png, source->rows);
  png_read_end(png, nullptr);
  std::free(source->rows);
  source->rows = nullptr;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool Image::decodePNG(const unsigned char* data, size_t size, std::string* error) {
  PngSource source{data, size, 0, nullptr, {}, {}};
  std::vector<unsigned char> pixels;
  png_uint_32 width = 0, height = 0;
  bool alpha = false;
  if (!readPng(&source, &pixels, &width, &height, &alpha)) {
    *error = source.message;
    return false;
  }
  _width = static_cast<int>(width);
  _height = static_cast<int>(height);
  _hasAlpha = alpha;
  _fileType = Format::PNG;
  if (alpha && PNG_PREMULTIPLIED_ALPHA_ENABLED) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
      const unsigned a = pixels[i + 3];
      for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * a + 127) / 255);
    }
    _hasPremultipliedAlpha = true;
  }
  _data = std::move(pixels);
  return true;
}

bool Image::decodeJPEG(const unsigned char* data, size_t size, std::string* error) {
  jpeg_decompress_struct info;
  JpegErrorTrap trap;
  setJpegTrap(&info, &trap);
  // Decoding writes straight into the member (memory, not registers), so
  // nothing the jump skips is left in an indeterminate state.
  if (setjmp(trap.jump)) {
    jpeg_destroy_decompress(&info);
    reset();
    *error = std::string("JPEG error: ") + trap.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    *error = "JPEG error: no header";
    return false;
  }
  info.out_color_space = JCS_RGB;
  const size_t bytes = checkedPixelBytes(info.image_width, info.image_height, 3);
  if (bytes == 0) {
    *error = "JPEG size " + std::to_string(info.image_width) + "x" + std::to_string(info.image_height) + " refused";
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Data in several scans (progressive ones) is gathered whole, 128 bytes a
  // block, before the first row comes out. Every block has its DC term coded
  // in one bit at the least, so a file with fewer bits than blocks claims more
  // than it holds, and is refused before that buffer is made.
  if (jpeg_has_multiple_scans(&info)) {
    unsigned long long blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
      blocks += static_cast<unsigned long long>(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    if (blocks / 8 > size) {
      *error = "JPEG of " + std::to_string(info.image_width) + "x" + std::to_string(info.image_height) +
               " in several scans refused: its " + std::to_string(size) + " bytes cannot hold its " +
               std::to_string(blocks) + " blocks";
      jpeg_destroy_decompress(&info);
      return false;
    }
  }
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  // The buffer grows with the decoded rows (doubling, never past the image):
  // a small file claiming a large image costs only what its data decodes to.
  while (info.output_scanline < info.output_height) {
    const size_t end = (static_cast<size_t>(info.output_scanline) + 1) * stride;
    if (!growTo(&_data, end, bytes)) {
      jpeg_destroy_decompress(&info);
      reset();
      *error = "JPEG error: out of memory";
      return false;
    }
    JSAMPROW row = _data.data() + end - stride;
    // The memory source never suspends: no row is an error, not a retry.
    if (jpeg_read_scanlines(&info, &row, 1) != 1) ERREXIT(&info, JERR_INPUT_EMPTY);
  }
  jpeg_finish_decompress(&info);
  _width = static_cast<int>(info.output_width);
  _height = static_cast<int>(info.output_height);
  jpeg_destroy_decompress(&info);
  _hasAlpha = false;
  _fileType = Format::JPG;
  return true;
}

namespace {

// RGB rows from the image (alpha dropped; premultiplied colours stay as they are).
std::vector<unsigned char> rgbRows(const std::vector<unsigned char>& data, bool hasAlpha) {
  if (!hasAlpha) return data;
  std::vector<unsigned char> rgb(data.size() / 4 * 3);
  for (size_t i = 0, j = 0; i + 3 < data.size(); i += 4, j += 3) std::memcpy(&rgb[j], &data[i], 3);
  return rgb;
}

bool encodeJPEG(const std::vector<unsigned char>& rgb, int width, int height, Data* out) {
  jpeg_compress_struct info;
  JpegErrorTrap trap;
  info.err = jpeg_std_error(&trap.base);
  trap.base.error_exit = jpegFail;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(trap.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    log("Image::saveToFile: JPEG error: %s", trap.message);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(rgb.data()) + info.next_scanline * stride;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  out->copy(buffer, static_cast<ssize_t>(size));
  std::free(buffer);
  return true;
}

}  // namespace

bool Image::saveToFile(const std::string& filename, bool isToRGB) {
  if (_data.empty()) {
    log("Image::saveToFile: no image data");
    return false;
  }
  FileUtils* files = FileUtils::getInstance();
  const std::string ext = files->getFileExtension(filename);
  Data encoded;
  if (ext == ".png") {
    const bool keepAlpha = _hasAlpha && !isToRGB;
    std::vector<unsigned char> pixels = keepAlpha ? _data : rgbRows(_data, _hasAlpha);
    if (keepAlpha && _hasPremultipliedAlpha) {
      // Files hold straight alpha.
      for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 0) continue;
        for (size_t c = 0; c < 3; ++c)
          pixels[i + c] = static_cast<unsigned char>(std::min(255u, (pixels[i + c] * 255u + a / 2) / a));
      }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
      log("Image::saveToFile: PNG error: %s", image.message);
      return false;
    }
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
      log("Image::saveToFile: PNG error: %s", image.message);
      return false;
    }
    bytes.resize(size);
    encoded = Data(std::move(bytes));
  } else if (ext == ".jpg" || ext == ".jpeg") {
    if (!encodeJPEG(rgbRows(_data, _hasAlpha), _width, _height, &encoded)) return false;
  } else {
    log("Image::saveToFile: only .png and .jpg files can be written, not %s", filename.c_str());
    return false;
  }
  return files->writeDataToFile(encoded, filename);
}

}  // namespace mirel2d
