#pragma once
// A decoded image: PNG and JPEG files (or bytes) become 8-bit RGB or RGBA
// pixels, rows top to bottom. Sizes are checked before anything is
// allocated, so absurd or broken headers fail with a log line.

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

class Image : public Ref {
 public:
  enum class Format {
    JPG = 0,
    PNG = 1,
    TIFF = 2,
    WEBP = 3,
    PVR = 4,
    ETC = 5,
    S3TC = 6,
    ATITC = 7,
    TGA = 8,
    RAW_DATA = 9,
    UNKNOWN = 10
  };

  // Largest accepted width or height.
  static constexpr int kMaxDimension = 16384;
  // PNG pixels with alpha are premultiplied on decode while this is set.
  static bool PNG_PREMULTIPLIED_ALPHA_ENABLED;
  static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

  Image() = default;

  bool initWithImageFile(const std::string& path);
  bool initWithImageData(const unsigned char* data, ssize_t dataLen);
  // The same without logging (for worker threads): the reason goes to *error.
  bool decode(const unsigned char* data, size_t size, std::string* error);
  // Raw RGBA8888 (bitsPerComponent 8) pixels.
  bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent,
                       bool preMulti = false);

  const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
  ssize_t getDataLen() const { return static_cast<ssize_t>(_data.size()); }
  int getFileType() const { return static_cast<int>(_fileType); }
  // The texture pixel format of the data (RGBA8888 or RGB888).
  int getRenderFormat() const;
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  int getNumberOfMipmaps() const { return _data.empty() ? 0 : 1; }
  bool hasAlpha() const { return _hasAlpha; }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
  bool isCompressed() const { return false; }
  int getBitPerPixel() const { return _hasAlpha ? 32 : 24; }
  const std::string& getFilePath() const { return _filePath; }

  // PNG or JPEG by the extension; isToRGB drops the alpha channel.
  bool saveToFile(const std::string& filename, bool isToRGB = true);

  // The size a PNG or JPEG file declares, read from its header without
  // decoding the pixels; false when the file cannot be read or is neither.
  // `channels` (when given) gets what the file's pixels hold: 1 grey, 2 grey
  // and alpha, 3 colour (palettes too), 4 colour and alpha.
  static bool readSizeOfFile(const std::string& path, int* width, int* height, int* channels = nullptr);

  // Bytes for width × height pixels of `channels` bytes, or 0 when the size
  // is out of range or would overflow.
  static size_t checkedPixelBytes(long long width, long long height, int channels);

 private:
  bool decodePNG(const unsigned char* data, size_t size, std::string* error);
  bool decodeJPEG(const unsigned char* data, size_t size, std::string* error);
  void reset();

  std::vector<unsigned char> _data;
  int _width = 0;
  int _height = 0;
  bool _hasAlpha = false;
  bool _hasPremultipliedAlpha = false;
  Format _fileType = Format::UNKNOWN;
  std::string _filePath;
};

}  // namespace mirel2d
