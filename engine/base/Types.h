#pragma once
// Small records the engine hands around by value: colours, vertices, blend
// factors, accelerometer samples and font descriptions.

#include <cstdint>
#include <string>

#include "math/Geometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace mirel2d {

struct Color4B;
struct Color4F;

struct Color3B {
  uint8_t r = 0, g = 0, b = 0;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  explicit Color3B(const Color4B& c);
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE, BLACK, RED, GREEN, BLUE;
};

struct Color4B {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4B& o) const { return !(*this == o); }

  static const Color4B WHITE, BLACK;
};

// Components in 0..1.
struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4F& o) const { return !(*this == o); }

  static const Color4F WHITE, BLACK;
};

inline Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

// Texture coordinates.
struct Tex2F {
  float u = 0, v = 0;

  constexpr Tex2F() = default;
  constexpr Tex2F(float u_, float v_) : u(u_), v(v_) {}
  bool operator==(const Tex2F& o) const { return u == o.u && v == o.v; }
};

// A vertex with a position, a colour and texture coordinates.
struct V3F_C4B_T2F {
  Vec3 vertices;
  Color4B colors;
  Tex2F texCoords;

  bool operator==(const V3F_C4B_T2F& o) const {
    return vertices == o.vertices && colors == o.colors && texCoords == o.texCoords;
  }
};

// The four corners of a textured quad.
struct V3F_C4B_T2F_Quad {
  V3F_C4B_T2F tl, bl, tr, br;
};

// GL blend factors (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, ...).
struct BlendFunc {
  uint32_t src = 0;
  uint32_t dst = 0;

  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  static const BlendFunc DISABLE;              // one, zero
  static const BlendFunc ALPHA_PREMULTIPLIED;  // one, one minus source alpha
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  static const BlendFunc ADDITIVE;
};

// One accelerometer sample (in g) and its time in seconds.
class Acceleration {
 public:
  Acceleration() = default;
  Acceleration(double x_, double y_, double z_, double timestamp_) : x(x_), y(y_), z(z_), timestamp(timestamp_) {}
  virtual ~Acceleration();

  double x = 0, y = 0, z = 0;
  double timestamp = 0;
};

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct FontShadow {
  bool shadowEnabled = false;
  Size shadowOffset;
  float shadowBlur = 0;
  float shadowOpacity = 0;
};

struct FontStroke {
  bool strokeEnabled = false;
  Color3B strokeColor{0, 0, 0};
  float strokeSize = 0;
};

// How a system-font label is drawn.
struct FontDefinition {
  std::string fontName;
  int fontSize = 0;
  int alignment = static_cast<int>(TextHAlignment::CENTER);
  int vertAlignment = static_cast<int>(TextVAlignment::TOP);
  Size dimensions;
  Color3B fontFillColor{255, 255, 255};
  FontShadow shadow;
  FontStroke stroke;
};

enum class GlyphCollection { DYNAMIC = 0, NEHE = 1, ASCII = 2, CUSTOM = 3 };

// How a TrueType label is rasterised. customGlyphs is not owned: whoever sets
// it keeps the text alive while the config is in use.
struct _ttfConfig {
  std::string fontFilePath;
  float fontSize = 12;
  int glyphs = static_cast<int>(GlyphCollection::DYNAMIC);
  const char* customGlyphs = nullptr;
  bool distanceFieldEnabled = false;
  int outlineSize = 0;
};
using TTFConfig = _ttfConfig;

}  // namespace mirel2d
