// What outlines and glows of a character map cost: a label whose text changes
// every time (its letters already styled once) next to the same label without
// an effect, and the first styling of ten letters at outline sizes 2 to 24
// (a picture of its own each time, so nothing is cached). CPU time of this
// thread; no GL context needed.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "bench_compare.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;

namespace {

constexpr int kCell = 32;
constexpr int kChanges = 3000;

// Ten 32 x 32 cells, each a ring of its own thickness, on transparent pixels.
Texture2D* digits_picture() {
  std::vector<unsigned char> rgba(size_t(kCell) * 10 * kCell * 4, 0);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell * 10; ++x) {
      const float dx = x % kCell + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d <= 13 && d >= 12 - x / kCell) std::fill_n(&rgba[(size_t(y) * kCell * 10 + size_t(x)) * 4], 4, 255);
    }
  auto* texture = new Texture2D();
  texture->initWithData(rgba.data(), ssize_t(rgba.size()), Texture2D::PixelFormat::RGBA8888, kCell * 10, kCell,
                        Size(kCell * 10, kCell));
  return texture;
}

enum class Effect { None, Outline, Glow };

// Milliseconds per change of text.
double changing_text(Effect effect) {
  Texture2D* picture = digits_picture();
  Label* label = Label::createWithCharMap(picture, kCell, kCell, '0');
  label->retain();
  if (effect == Effect::Outline) label->enableOutline(Color4B(0, 255, 0, 255), 8);
  if (effect == Effect::Glow) label->enableGlow(Color4B(0, 255, 0, 255));
  label->setString("0123456789");
  label->getContentSize();  // every letter styled once
  const double start = bench::cpuSeconds();
  for (int i = 0; i < kChanges; ++i) {
    label->setString(std::to_string(i * 7919));
    label->getContentSize();
  }
  const double ms = (bench::cpuSeconds() - start) * 1000 / kChanges;
  label->release();
  picture->release();
  return ms;
}

// Milliseconds to style ten letters never styled before.
double first_styling(int outline) {
  Texture2D* picture = digits_picture();
  Label* label = Label::createWithCharMap(picture, kCell, kCell, '0');
  label->retain();
  label->enableOutline(Color4B(0, 255, 0, 255), outline);
  label->setString("0123456789");
  const double start = bench::cpuSeconds();
  label->getContentSize();
  const double ms = (bench::cpuSeconds() - start) * 1000;
  label->release();
  picture->release();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Options options = bench::parseOptions(argc, argv, 3);
  double plain = 1e9, outlined = 1e9, glowing = 1e9;
  std::vector<double> first(4, 1e9);
  const int sizes[] = {2, 8, 16, 24};
  for (int round = 0; round < options.rounds; ++round) {
    plain = std::min(plain, changing_text(Effect::None));
    outlined = std::min(outlined, changing_text(Effect::Outline));
    glowing = std::min(glowing, changing_text(Effect::Glow));
    for (size_t i = 0; i < first.size(); ++i) first[i] = std::min(first[i], first_styling(sizes[i]));
  }
  std::printf("character map label, text changed (letters styled before), ms per change:\n");
  std::printf("  no effect %.4f   outline 8 %.4f (x%.2f)   glow %.4f (x%.2f)\n", plain, outlined, outlined / plain,
              glowing, glowing / plain);
  std::printf("first styling of ten 32 x 32 letters, ms:\n");
  for (size_t i = 0; i < first.size(); ++i)
    std::printf("  outline %2d: %.3f (x%.2f the outline 2)\n", sizes[i], first[i], first[i] / first[0]);
  return 0;
}
