/*
 * Turns a sprite frame into a textured triangle mesh: one whole quad, a stretched 3 by 3 grid,
 * repeated tiles, or a bar or sector cut from the quad. Setters clean their input, store it and
 * mark the mesh dirty; the next read of vertices or indices rebuilds it from the frame, the
 * content size and the fill settings. Builders describe pieces in content units with image
 * fractions, and one mapping turns those fractions into texture coordinates, so rotated frames
 * need no care elsewhere. Colours stay out of the rebuild and are written at each vertex read. The
 * current frame is held by a retain, released on replacement or destruction.
 */
#include "ostrum/Scale9SpriteV2.h"

#include <algorithm>
#include <cmath>

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace ostrum {

using mirel2d::log;
using mirel2d::Rect;
using mirel2d::Size;
using mirel2d::SpriteFrame;
using mirel2d::Tex2F;
using mirel2d::Texture2D;
using mirel2d::V3F_C4B_T2F;
using mirel2d::Vec2;

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// NaN needs its own test: both comparisons in std::clamp are false for it, so it would come
// through unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

bool drawable_side(float v) { return v > 0.0f && std::isfinite(v); }

Vec2 square_exit(const Vec2& c, float a) { return mirel2d::unitSquareExit(c, std::cos(a), std::sin(a)); }

Size rect_size(const SpriteFrame* frame) { return Size(frame->getRect().width, frame->getRect().height); }

// fmod keeps the sign of its input, so a negative remainder is moved up one turn: -kTwoPi / 4
// becomes 3/4 of kTwoPi.
float wrap_angle(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0.0f ? a + kTwoPi : a;
}

}  // namespace

Scale9SpriteV2::~Scale9SpriteV2() {
  if (_frame) _frame->release();
}

bool Scale9SpriteV2::init() { return Node::init(); }

// A null frame clears the sprite but leaves the content size alone. A real one resets the content
// size to its own, so a caller wanting another size sets it afterwards.
bool Scale9SpriteV2::useFrame(SpriteFrame* frame) {
  // Retain comes before release: when the same frame is set again, releasing first could destroy
  // it.
  if (frame) frame->retain();
  if (_frame) _frame->release();
  _frame = frame;
  if (frame) {
    const Size size = _trimmed ? rect_size(frame) : frame->getOriginalSize();
    Node::setContentSize(size);
    if (Texture2D* texture = frame->getTexture()) followTextureAlpha(texture->hasPremultipliedAlpha(), &_blend);
  }
  markDirty();
  return true;
}

bool Scale9SpriteV2::setTexture(Texture2D* texture) {
  if (!texture) return useFrame(nullptr);
  const Size size = texture->getContentSize();
  return useFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

// An empty name clears the sprite and counts as success; a failed load returns false and keeps the
// frame shown so far.
bool Scale9SpriteV2::setTexture(const std::string& file) {
  if (file.empty()) return useFrame(nullptr);
  mirel2d::Director* director = mirel2d::Director::peekInstance();
  Texture2D* texture = director ? director->getTextureCache()->addImage(file) : nullptr;
  if (!texture) {
    log("Scale9SpriteV2::setTexture: '%s' could not be loaded", file.c_str());
    return false;
  }
  return setTexture(texture);
}

bool Scale9SpriteV2::setSpriteFrame(SpriteFrame* frame) { return useFrame(frame); }

bool Scale9SpriteV2::setSpriteFrame(const std::string& name) {
  if (name.empty()) return useFrame(nullptr);
  SpriteFrame* frame = mirel2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    log("Scale9SpriteV2::setSpriteFrame: no sprite frame '%s'", name.c_str());
    return false;
  }
  return useFrame(frame);
}

void Scale9SpriteV2::setFillCenter(const Vec2& center) {
  _fillCenter = Vec2(clamp01(center.x), clamp01(center.y));
  markDirty();
}
// Not limited to 0..1: a radial start may lie whole turns away, and bars are clamped only after
// the range is added.
void Scale9SpriteV2::setFillStart(float start) {
  _fillStart = std::isfinite(start) ? start : 0.0f;
  markDirty();
}
void Scale9SpriteV2::setFillRange(float range) {
  _fillRange = std::isnan(range) ? 0.0f : std::clamp(range, -1.0f, 1.0f);
  markDirty();
}
void Scale9SpriteV2::setFillType(FillType type) {
  _fillType = type;
  markDirty();
}
void Scale9SpriteV2::setRenderingType(RenderingType type) {
  _renderingType = type;
  markDirty();
}
// Writes through the reference to the caller's inset. Only the lower bound is kept here; the upper
// one depends on the frame's size, so buildSliced applies it at each rebuild.
void Scale9SpriteV2::setInset(float& inset, float v) {
  inset = v > 0.0f && std::isfinite(v) ? v : 0.0f;
  markDirty();
}

// A real change overwrites any content size set by hand; repeating the current value returns early
// and leaves it.
void Scale9SpriteV2::enableTrimmedContentSize(bool enabled) {
  if (_trimmed == enabled) return;
  _trimmed = enabled;
  if (_frame) Node::setContentSize(enabled ? rect_size(_frame) : _frame->getOriginalSize());
  markDirty();
}

void Scale9SpriteV2::setContentSize(const Size& size) {
  Node::setContentSize(size);
  markDirty();
}

// --- geometry ----------------------------------------------------------------

Tex2F Scale9SpriteV2::uv(float s, float t) const {
  // Sizes of 0 or a missing texture fall back to 1, which keeps the divisions below defined.
  Texture2D* texture = _frame->getTexture();
  const Size ts = texture ? texture->getContentSize() : Size(1, 1);
  const float tw = ts.width > 0 ? ts.width : 1.0f, th = ts.height > 0 ? ts.height : 1.0f;
  const Rect& r = _frame->getRect();
  // The rect keeps the upright image's width and height, so they swap axes here. For a 20 by 10
  // image stored at (0, 0), its top left (s 0, t 0) lands on texel (10, 0) and its top right (s 1,
  // t 0) on (10, 20).
  if (_frame->isRotated())  // stored a quarter turn clockwise: the image's top runs down the region's right
    return Tex2F((r.x + (1.0f - t) * r.height) / tw, (r.y + s * r.width) / th);
  return Tex2F((r.x + s * r.width) / tw, (r.y + t * r.height) / th);
}

void Scale9SpriteV2::addPiece(const Piece& p) {
  // Indices are 16 bits wide, so 65535 is the last vertex they can name; a piece that would pass
  // it is dropped whole.
  if (_verts.size() + 4 > 65536) return;
  const auto base = static_cast<unsigned short>(_verts.size());
  const float xs[4] = {p.x0, p.x0, p.x1, p.x1}, ys[4] = {p.y1, p.y0, p.y1, p.y0};
  const float ss[4] = {p.s0, p.s0, p.s1, p.s1}, ts[4] = {p.t0, p.t1, p.t0, p.t1};
  for (int k = 0; k < 4; ++k) {  // tl, bl, tr, br
    V3F_C4B_T2F v;
    v.vertices = mirel2d::Vec3(xs[k], ys[k], 0.0f);
    v.texCoords = uv(ss[k], ts[k]);
    _verts.push_back(v);
  }
  // Two counter-clockwise triangles, tl-bl-tr and tr-bl-br, sharing the diagonal.
  for (int k : {0, 1, 2, 2, 1, 3}) _indices.push_back(static_cast<unsigned short>(base + k));
}

// Draws a fan from the first point, so that point must see the whole outline. The points are
// fractions of the base piece with y upwards; 5 points give 3 triangles.
void Scale9SpriteV2::addPolygon(const std::vector<Vec2>& fractions, const Piece& base) {
  if (fractions.size() < 3 || _verts.size() + fractions.size() > 65536) return;
  const auto first = static_cast<unsigned short>(_verts.size());
  for (const Vec2& f : fractions) {
    V3F_C4B_T2F v;
    v.vertices = mirel2d::Vec3(base.x0 + (base.x1 - base.x0) * f.x, base.y0 + (base.y1 - base.y0) * f.y, 0.0f);
    // Image fractions run downwards while f.y runs upwards, hence t1 at f.y 0 and t0 at f.y 1.
    v.texCoords = uv(base.s0 + (base.s1 - base.s0) * f.x, base.t1 + (base.t0 - base.t1) * f.y);
    _verts.push_back(v);
  }
  for (size_t k = 1; k + 1 < fractions.size(); ++k) {
    _indices.push_back(first);
    _indices.push_back(static_cast<unsigned short>(first + k));
    _indices.push_back(static_cast<unsigned short>(first + k + 1));
  }
}

Scale9SpriteV2::Piece Scale9SpriteV2::simplePiece() const {
  const Size& cs = getContentSize();
  Piece p{0, 0, cs.width, cs.height, 0, 0, 1, 1};
  // In this mode the content size stands for the trimmed image itself, so it fills the whole box.
  if (_trimmed) return p;
  // The trimmed image stands where it stood in the original, scaled with it.
  const Size& original = _frame->getOriginalSize();
  const Size trimmed = rect_size(_frame);
  if (original.width <= 0 || original.height <= 0) return p;
  const float sx = cs.width / original.width, sy = cs.height / original.height;
  const Vec2& offset = _frame->getOffset();
  // The offset runs from the original's centre to the trimmed image's centre. With 60 of 100 kept
  // and offset 10, left is 20 + 10 = 30 and the right end 90; content 200 wide puts them at 60 and
  // 180.
  const float left = (original.width - trimmed.width) / 2.0f + offset.x;
  const float bottom = (original.height - trimmed.height) / 2.0f + offset.y;
  p.x0 = left * sx;
  p.x1 = (left + trimmed.width) * sx;
  p.y0 = bottom * sy;
  p.y1 = (bottom + trimmed.height) * sy;
  return p;
}

void Scale9SpriteV2::buildSliced() {
  const Size& cs = getContentSize();
  const Size fs = rect_size(_frame);
  if (fs.width <= 0 || fs.height <= 0) return;
  // Insets within the frame; corners shrink together when the content is smaller than them.
  float l = std::min(_insetLeft, fs.width), r = std::min(_insetRight, fs.width - l);
  // The left and bottom insets take their share first: on a frame 30 wide, insets of 20 and 20
  // become 20 and 10.
  float b = std::min(_insetBottom, fs.height), t = std::min(_insetTop, fs.height - b);
  // Only positions are scaled, not image fractions, so squeezed corners still show their full
  // picture. With l 20, r 10 and content 15 wide, sx is 0.5 and the columns end at 10, 10 and 15,
  // leaving the middle one empty.
  const float sx = l + r > cs.width && l + r > 0 ? cs.width / (l + r) : 1.0f;
  const float sy = b + t > cs.height && b + t > 0 ? cs.height / (b + t) : 1.0f;
  const float xs[4] = {0, l * sx, cs.width - r * sx, cs.width};
  const float ys[4] = {0, b * sy, cs.height - t * sy, cs.height};
  const float ss[4] = {0, l / fs.width, 1 - r / fs.width, 1};
  const float ts[4] = {1, 1 - b / fs.height, t / fs.height, 0};  // from the bottom up
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Skips columns and rows without extent, from a zero inset or a squeezed middle.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      addPiece(Piece{xs[col], ys[row], xs[col + 1], ys[row + 1], ss[col], ts[row + 1], ss[col + 1], ts[row]});
    }
}

void Scale9SpriteV2::buildTiled() {
  const Size& cs = getContentSize();
  const Size fs = rect_size(_frame);
  if (!drawable_side(fs.width) || !drawable_side(fs.height)) return;
  const double cols = std::ceil(double(cs.width) / fs.width), rows = std::ceil(double(cs.height) / fs.height);
  // Tiles are laid row by row from the bottom left, so past the limit it is the upper rows that
  // stay empty.
  if (cols * rows > static_cast<double>(kMaxTiles))
    log("Scale9SpriteV2: %.0f tiles asked, the first %zu drawn", cols * rows, kMaxTiles);
  // Counts fixed before the loops: a float sum of tile sides stops growing
  // long before a large side is covered.
  const auto across = static_cast<size_t>(std::min(cols, double(kMaxTiles)));
  // The limit is applied while still a double, as converting one too large for size_t is
  // undefined.
  const auto up = static_cast<size_t>(std::min(rows, double(kMaxTiles)));
  size_t tiles = 0;
  for (size_t row = 0; row < up && tiles < kMaxTiles; ++row)
    for (size_t col = 0; col < across && tiles < kMaxTiles; ++col, ++tiles) {
      const auto x = static_cast<float>(double(col) * fs.width), y = static_cast<float>(double(row) * fs.height);
      // Tiles in the last column and row are cut to what is left: content 250 wide over a frame
      // 100 wide gives 3 columns, the last 50 wide and ending at image fraction 0.5.
      const float w = std::min(fs.width, cs.width - x), h = std::min(fs.height, cs.height - y);
      // Rounding to float can place a last tile at or past the edge, leaving it no extent.
      if (!(w > 0.0f) || !(h > 0.0f)) continue;
      // A cut tile keeps its left and bottom part.
      addPiece(Piece{x, y, x + w, y + h, 0, 1 - h / fs.height, w / fs.width, 1});
    }
}

void Scale9SpriteV2::buildFilled(const Piece& base) {
  if (_fillType != FillType::RADIAL) {
    // A negative range grows backwards from the start, so the ends are ordered before clamping.
    // Start 0.75 with range -0.5 covers 0.25 to 0.75; start 0.8 with range 0.5 stops at 1.
    float a = _fillStart, b = _fillStart + _fillRange;
    if (a > b) std::swap(a, b);
    a = clamp01(a);
    b = clamp01(b);
    if (b <= a) return;
    Piece p = base;
    if (_fillType == FillType::HORIZONTAL) {
      p.x0 = base.x0 + (base.x1 - base.x0) * a;
      p.x1 = base.x0 + (base.x1 - base.x0) * b;
      // The fractions can be used directly as image coordinates because the base from simplePiece
      // spans the whole image, 0 to 1.
      p.s0 = a;
      p.s1 = b;
    } else {
      p.y0 = base.y0 + (base.y1 - base.y0) * a;
      p.y1 = base.y0 + (base.y1 - base.y0) * b;
      p.t1 = 1 - a;
      p.t0 = 1 - b;
    }
    addPiece(p);
    return;
  }
  // Start and range are in turns, counter-clockwise from the right for a positive range and
  // clockwise for a negative one.
  const float sweep = _fillRange * kTwoPi;
  if (sweep == 0.0f) return;
  const float start = _fillStart * kTwoPi;
  const Vec2 c = _fillCenter;
  // The sector's outline: the start ray's exit, the square's corners the
  // sweep passes, the end ray's exit; a fan round the centre.
  std::vector<std::pair<float, Vec2>> corners;
  const Vec2 squareCorners[4] = {Vec2(1, 1), Vec2(0, 1), Vec2(0, 0), Vec2(1, 0)};
  for (const Vec2& k : squareCorners) {
    const float angle = std::atan2(k.y - c.y, k.x - c.x);
    // The angle from the start ray to the corner, measured the way the sweep goes, so one
    // comparison and one sort serve both directions.
    const float rel = sweep > 0 ? wrap_angle(angle - start) : wrap_angle(start - angle);
    // Strict bounds leave out a corner lying exactly on the start or end ray, which the ray's exit
    // point already supplies.
    if (rel > 0.0f && rel < std::fabs(sweep)) corners.emplace_back(rel, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  // Centre (0.5, 0.5), start 0 and range 0.25 give the centre, (1, 0.5), the corner (1, 1) and
  // (0.5, 1): two triangles covering the upper right quarter.
  std::vector<Vec2> fan{c, square_exit(c, start)};
  for (const auto& k : corners) fan.push_back(k.second);
  fan.push_back(square_exit(c, start + sweep));
  addPolygon(fan, base);
}

void Scale9SpriteV2::rebuild() {
  _dirty = false;
  // Cleared before the checks below, so a sprite that lost its frame or size ends up with an empty
  // mesh rather than the previous one.
  _verts.clear();
  _indices.clear();
  // Nothing is drawn over a side that is no size (NaN, an infinity, 0 or less).
  const Size& cs = getContentSize();
  if (!_frame || !drawable_side(cs.width) || !drawable_side(cs.height)) return;
  switch (_renderingType) {
    case RenderingType::SLICED:
      buildSliced();
      break;
    case RenderingType::TILED:
      buildTiled();
      break;
    case RenderingType::FILLED:
      buildFilled(simplePiece());
      break;
    default:
      addPiece(simplePiece());
      break;
  }
}

const std::vector<V3F_C4B_T2F>& Scale9SpriteV2::getVertices() {
  if (_dirty) rebuild();
  // Colour and opacity as displayed now.
  const mirel2d::Color4B color = vertexColor();
  // Written at every call, even without a rebuild, so a colour or opacity change need not mark the
  // geometry dirty.
  for (V3F_C4B_T2F& v : _verts) v.colors = color;
  return _verts;
}

const std::vector<unsigned short>& Scale9SpriteV2::getIndices() {
  if (_dirty) rebuild();
  return _indices;
}

void Scale9SpriteV2::draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) {
  if (!renderer || !_frame || !_frame->getTexture()) return;
  // Must come before _indices is read below: this call does any pending rebuild, which refills
  // both arrays together.
  const std::vector<V3F_C4B_T2F>& verts = getVertices();
  if (verts.empty()) return;
  mirel2d::TrianglesCommand::Triangles triangles;
  triangles.verts = verts.data();
  triangles.vertCount = static_cast<ssize_t>(verts.size());
  triangles.indices = _indices.data();
  triangles.indexCount = static_cast<ssize_t>(_indices.size());
  // The grey state only swaps the shader; the mesh and blending are the same in both.
  mirel2d::GLProgramState* state =
      _state == State::GRAY
          ? mirel2d::GLProgramState::getOrCreateWithGLProgramName(mirel2d::GLProgram::SHADER_NAME_POSITION_GRAYSCALE)
          : mirel2d::GLProgramState::forNode(this, mirel2d::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  mirel2d::TrianglesCommand command;
  command.init(_globalZOrder, _frame->getTexture()->getName(), state, _blend, triangles, transform, flags);
  renderer->addCommand(&command);
}

}  // namespace ostrum
