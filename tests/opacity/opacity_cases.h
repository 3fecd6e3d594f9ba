// The cases of the opacity pixel tests: uniform textures of one straight
// texel made three ways, the opacities, tints and blends they are drawn
// with over a sky-blue background, and the colours the blend equation gives.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Types.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "window_test.h"

namespace opacity_test {

using namespace mirel2d;

using RGB = std::array<int, 3>;

inline const Color4B kSky(149, 198, 252, 255);
inline constexpr int kSide = 8;       // texture side in texels
inline constexpr float kScale = 5;    // drawn 40 x 40
inline constexpr int kTolerance = 2;  // per channel
inline const Vec2 kCentre(100, 50);   // where a case is drawn, and read

// A texture of one straight (not premultiplied) texel, and how it is made.
struct TextureCase {
  const char* name;
  enum Source { PNG_WITH_ALPHA, PNG_WITHOUT_ALPHA, RAW_DATA } source;
  std::array<int, 4> texel;
};

inline const TextureCase kTextures[] = {
    {"opaque PNG (premultiplied on load)", TextureCase::PNG_WITH_ALPHA, {200, 140, 0, 255}},
    {"translucent PNG (premultiplied on load)", TextureCase::PNG_WITH_ALPHA, {240, 120, 60, 160}},
    {"translucent raw data (straight)", TextureCase::RAW_DATA, {240, 120, 60, 160}},
    {"solid colour PNG without alpha (straight)", TextureCase::PNG_WITHOUT_ALPHA, {90, 200, 120, 255}},
};

inline const uint8_t kOpacities[] = {255, 197, 128, 0};
inline const Color3B kTints[] = {Color3B(255, 255, 255), Color3B(255, 160, 80)};

// Null: the blend the node chose for its texture.
inline const BlendFunc kBlends[] = {
    {0, 0}, {GL_SRC_ALPHA, GL_ONE}, {GL_ONE, GL_ONE}, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}};
inline bool isDefault(const BlendFunc& b) { return b.src == 0 && b.dst == 0; }

inline bool premultipliedOnLoad(const TextureCase& t) { return t.source == TextureCase::PNG_WITH_ALPHA; }

// The texel as the texture holds it.
inline std::array<int, 4> stored(const TextureCase& t) {
  std::array<int, 4> s = t.texel;
  if (premultipliedOnLoad(t))
    for (int c = 0; c < 3; ++c) s[c] = (t.texel[c] * t.texel[3] + 127) / 255;
  return s;
}

inline double factor(GLenum f, const double src[4], const double dst[3], int c) {
  switch (f) {
    case GL_ZERO:
      return 0;
    case GL_ONE:
      return 1;
    case GL_SRC_ALPHA:
      return src[3];
    case GL_ONE_MINUS_SRC_ALPHA:
      return 1 - src[3];
    case GL_DST_COLOR:
      return dst[c];
    default:
      ADD_FAILURE() << "no factor for " << f;
      return 0;
  }
}

// The blend equation over the sky for a texel drawn with a vertex colour.
inline RGB blended(const std::array<int, 4>& texel, const std::array<int, 4>& vertex, const BlendFunc& blend) {
  double src[4], dst[3] = {kSky.r / 255.0, kSky.g / 255.0, kSky.b / 255.0};
  for (int c = 0; c < 4; ++c) src[c] = texel[c] / 255.0 * vertex[c] / 255.0;
  RGB out;
  for (int c = 0; c < 3; ++c) {
    const double v = src[c] * factor(blend.src, src, dst, c) + dst[c] * factor(blend.dst, src, dst, c);
    out[c] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }
  return out;
}

// The texel over the sky with its alpha times the opacity, tinted.
inline RGB over(const std::array<int, 4>& straight, uint8_t opacity, const Color3B& tint) {
  const double a = straight[3] / 255.0 * opacity / 255.0;
  const int sky[3] = {kSky.r, kSky.g, kSky.b}, t[3] = {tint.r, tint.g, tint.b};
  RGB out;
  for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(std::lround(straight[c] * t[c] / 255.0 * a + sky[c] * (1 - a)));
  return out;
}

inline ::testing::AssertionResult near(const RGB& got, const RGB& want) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(got[c] - want[c]) > kTolerance)
      return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

// The vertex colour a texture asks for: the tint scaled by the opacity when
// its colours are premultiplied.
inline std::array<int, 4> vertexFor(bool premultiplied, const Color3B& tint, uint8_t opacity) {
  const int k = premultiplied ? opacity : 255;
  return {tint.r * k / 255, tint.g * k / 255, tint.b * k / 255, opacity};
}

// Writes the case's kSide x kSide image to `path` and returns its texture
// from the cache; a raw-data texture goes into the cache under the file's
// name first, so whatever loads that file by name gets it.
inline Texture2D* makeTexture(const TextureCase& t, const std::string& path) {
  std::vector<unsigned char> rgba(kSide * kSide * 4);
  for (size_t p = 0; p < rgba.size(); p += 4)
    for (int c = 0; c < 4; ++c) rgba[p + c] = static_cast<unsigned char>(t.texel[c]);
  Image* image = new Image();
  Texture2D* texture = nullptr;
  if (image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), kSide, kSide, 8) &&
      image->saveToFile(path, t.source == TextureCase::PNG_WITHOUT_ALPHA)) {
    texture = t.source == TextureCase::RAW_DATA ? TextureCache::getInstance()->addImage(image, path)
                                                : TextureCache::getInstance()->addImage(path);
  }
  image->release();
  EXPECT_NE(texture, nullptr) << t.name;
  if (texture) {
    EXPECT_EQ(texture->hasPremultipliedAlpha(), premultipliedOnLoad(t)) << t.name;
  }
  return texture;
}

// A window showing the sky, with a temporary directory for the fixtures.
class SkyWindow : public mirel2d_test::WindowTest<AssetTest> {
 protected:
  SkyWindow() : WindowTest(false) {}
  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    scene = Scene::create();
    scene->addChild(LayerColor::create(kSky));
    director->runWithScene(scene);
    director->mainLoop();
  }
  void TearDown() override {
    if (director) TextureCache::destroyInstance();
    WindowTest::TearDown();
  }
  // The colour at kCentre of the scene drawn now.
  RGB draw() {
    director->drawScene();
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(int(kCentre.x), int(kCentre.y));
    return {rgba[0], rgba[1], rgba[2]};
  }

  Scene* scene = nullptr;
};

}  // namespace opacity_test
