// PNG decoding through the engine's Image next to a plain libpng decode of
// the same bytes, and the time to make 10,000 sprites from one sheet frame.

#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/AutoreleasePool.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;
using Clock = std::chrono::steady_clock;

namespace {
// Compares two decoders on one PNG made in memory, then times making sprites from a single sheet
// frame. makePng encodes the image once, and both loops decode those same bytes, so no disk access
// is in either figure. The engine loop makes and destroys an Image each round, while the libpng
// loop writes into one buffer. The decoded image then becomes the texture behind the sprite frame.
double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A 1024 × 1024 RGBA image with some structure, encoded once.
std::vector<unsigned char> makePng() {
  const int w = 1024, h = 1024;
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows follow one another at four bytes a pixel, so pixel (2, 1) starts at byte (1024 + 2) *
      // 4 = 4104.
      unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(x ^ y);
      p[1] = static_cast<unsigned char>(x * 3);
      p[2] = static_cast<unsigned char>(y * 5);
      p[3] = static_cast<unsigned char>((x + y) & 0xFF);
    }
  png_image image;
  // libpng's simplified API needs the struct zeroed and the version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer, this call only reports the size needed; the second call writes the file, and
  // the resize trims the vector to what was written.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<unsigned char> bytes(size);
  png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr);
  bytes.resize(size);
  return bytes;
}
}  // namespace

int main() {
  const std::vector<unsigned char> png = makePng();
  const double megabytes = 1024.0 * 1024.0 * 4 / (1024.0 * 1024.0);
  const int rounds = 20;

  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    Image image;
    if (!image.initWithImageData(png.data(), static_cast<ssize_t>(png.size()))) return 1;
  }
  const double engine = seconds(start);

  start = Clock::now();
  std::vector<unsigned char> out(1024 * 1024 * 4);
  for (int i = 0; i < rounds; ++i) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, png.data(), png.size());
    // Set between the two calls on purpose: begin_read fills in the format from the header, and
    // finish_read converts to the one found here.
    image.format = PNG_FORMAT_RGBA;
    png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
  }
  const double plain = seconds(start);
  // Each round decodes 4 MB, so 20 rounds in 0.5 s print as 160.0 MB/s.
  std::printf("PNG decode 1024x1024 RGBA: engine %.1f MB/s, plain libpng %.1f MB/s (decoded pixel bytes)\n",
              megabytes * rounds / engine, megabytes * rounds / plain);

  Image sheet;
  sheet.initWithImageData(png.data(), static_cast<ssize_t>(png.size()));
  auto* texture = new Texture2D();
  texture->initWithImage(&sheet);
  SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(16, 16, 64, 48), true, Vec2(2, 1), Size(70, 50));
  frame->retain();
  start = Clock::now();
  std::vector<Sprite*> sprites;
  // Reserved so that regrowing the vector does not count in the sprite time.
  sprites.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->retain();
    sprites.push_back(sprite);
  }
  const double made = seconds(start);
  std::printf("10000 sprites from one sheet frame: %.2f ms\n", made * 1000.0);
  for (Sprite* s : sprites) s->release();
  // Sprites still held by the pool go here, before the benchmark gives up its own references to
  // the frame and texture.
  PoolManager::getInstance()->getCurrentPool()->clear();
  frame->release();
  texture->release();
  return 0;
}
