/*
 * Draws a fading ribbon along the path of a moving position. setPosition records only the target
 * in _positionR; update then ages the stored points, drops the faded ones, appends the target if
 * it lies far enough away, and has rebuildVertices turn the points into triangles for draw. Points
 * are kept oldest first, and the trimming, texture mapping and index order depend on that. The
 * node itself stays at the origin, so the points hold the positions given to setPosition.
 */
#include "2d/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {

template <class Init>
MotionStreak* made(Init init) {
  auto* streak = new MotionStreak();
  // A failed init releases the only reference, which destroys the streak, and the caller gets
  // null.
  if (!init(streak)) {
    streak->release();
    return nullptr;
  }
  streak->autorelease();
  return streak;
}

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path) {
  return made([&](MotionStreak* s) { return s->initWithFade(fade, minSeg, stroke, color, path); });
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
  return made([&](MotionStreak* s) { return s->initWithFade(fade, minSeg, stroke, color, texture); });
}

MotionStreak::~MotionStreak() {
  if (_texture) _texture->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path) {
  Texture2D* texture = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
  if (!texture) {
    log("MotionStreak::initWithFade: no texture from '%s'", path.c_str());
    return false;
  }
  return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
  // The negated comparisons need the isfinite tests beside them, as NaN would pass a plain range
  // check. A negative minSeg is let through on purpose and replaced below.
  if (!std::isfinite(fade) || fade <= 0.0f || !std::isfinite(minSeg) || !std::isfinite(stroke) || stroke < 0.0f) {
    log("MotionStreak::initWithFade: invalid fade %g, minSeg %g or stroke %g", static_cast<double>(fade),
        static_cast<double>(minSeg), static_cast<double>(stroke));
    return false;
  }
  // Calls the base version because this class's setPosition would mark the starting position as
  // given.
  Node::setPosition(Vec2());
  setAnchorPoint(Vec2());
  setIgnoreAnchorPointForPosition(true);
  _startingPositionInitialized = false;
  _positionR = Vec2();
  _fastMode = true;
  _stroke = stroke;
  // A negative minSeg asks for a default of a fifth of the stroke: stroke 10 gives 2.
  setMinSeg(minSeg < 0.0f ? stroke / 5.0f : minSeg);
  setFadeTime(fade);
  setTexture(texture);
  setColor(color);
  reset();
  scheduleUpdate();
  return true;
}

void MotionStreak::setFadeTime(float fadeTime) {
  if (!std::isfinite(fadeTime) || fadeTime <= 0.0f) {
    log("MotionStreak::setFadeTime: invalid time %g", static_cast<double>(fadeTime));
    return;
  }
  _fadeDelta = 1.0f / fadeTime;
  // About a minute's worth of frames at 60 per second, never unbounded.
  const double wanted = 60.0 / static_cast<double>(fadeTime) + 2.0;
  _maxPoints = static_cast<unsigned int>(std::min(wanted, static_cast<double>(kMaxPoints)));
  // Drops the oldest points from the front; the vertices are then rebuilt to match those left.
  if (_points.size() > _maxPoints) _points.erase(_points.begin(), _points.end() - _maxPoints);
  rebuildVertices();
}

void MotionStreak::setMinSeg(float minSeg) {
  if (!std::isfinite(minSeg) || minSeg < 0.0f) {
    log("MotionStreak::setMinSeg: invalid length %g", static_cast<double>(minSeg));
    return;
  }
  _minSeg = minSeg;
}

void MotionStreak::setStroke(float stroke) {
  if (!std::isfinite(stroke) || stroke < 0.0f) {
    log("MotionStreak::setStroke: invalid width %g", static_cast<double>(stroke));
    return;
  }
  // Existing vertices keep their width until the next rebuildVertices, which update runs once a
  // position is set.
  _stroke = stroke;
}

void MotionStreak::setTexture(Texture2D* texture) {
  if (texture == _texture) return;
  // The new texture is retained before the old one is released, and the destructor gives back the
  // last reference.
  if (texture) texture->retain();
  if (_texture) _texture->release();
  _texture = texture;
}

void MotionStreak::setPosition(const Vec2& position) {
  // Until the first call update does nothing, so no ribbon stretches from the origin to the first
  // real position.
  _startingPositionInitialized = true;
  _positionR = position;
}

void MotionStreak::setPosition(float x, float y) { setPosition(Vec2(x, y)); }
// Takes the other coordinate from _positionR, since the node's own position stays at zero.
void MotionStreak::setPositionX(float x) { setPosition(Vec2(x, _positionR.y)); }
void MotionStreak::setPositionY(float y) { setPosition(Vec2(_positionR.x, y)); }

void MotionStreak::setOpacity(uint8_t) { log("MotionStreak::setOpacity: the streak fades by itself"); }

void MotionStreak::tintWithColor(const Color3B& colors) {
  setColor(colors);
  // The colour is baked into the vertices, so they are rebuilt for it to show at once.
  rebuildVertices();
}

void MotionStreak::reset() {
  _points.clear();
  _vertices.clear();
  _indices.clear();
}

void MotionStreak::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float delta) {
  Node::update(delta);
  if (!_startingPositionInitialized) return;
  // A point starts with state 1 and loses delta / fadeTime per update, so it lasts about fadeTime
  // seconds: with a fade of 2, a delta of 0.1 takes off 0.05.
  const float fade = delta * _fadeDelta;
  std::vector<Point> kept;
  kept.reserve(_points.size() + 1);
  for (Point p : _points) {
    p.state -= fade;
    if (p.state > 0.0f) kept.push_back(p);
  }
  _points.swap(kept);
  bool append = true;
  if (!_points.empty()) {
    const Vec2& last = _points.back().position;
    const float dx = _positionR.x - last.x, dy = _positionR.y - last.y;
    // Squared lengths avoid a square root. The non-zero test matters when _minSeg is 0: a resting
    // streak would otherwise pile up identical points.
    append = dx * dx + dy * dy >= _minSeg * _minSeg && (dx != 0.0f || dy != 0.0f);
  }
  // With a limit of 0 the erase below would run on an empty vector.
  if (append && _maxPoints > 0) {
    if (_points.size() >= _maxPoints) _points.erase(_points.begin());
    _points.push_back(Point{_positionR, 1.0f});
  }
  rebuildVertices();
}

void MotionStreak::rebuildVertices() {
  _vertices.clear();
  _indices.clear();
  const size_t n = _points.size();
  // One point has no direction and gives no segment; this also keeps n - 1 below from being zero.
  if (n < 2) return;
  const float half = _stroke / 2.0f;
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which smooths
    // corners. The first and last points stand in for their own missing neighbour.
    const Vec2& a = _points[i == 0 ? 0 : i - 1].position;
    const Vec2& b = _points[i + 1 < n ? i + 1 : n - 1].position;
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
      dx /= length;
      dy /= length;
    } else {
      // Both neighbours may coincide when the path doubles back, as in (0,0), (10,0), (0,0). A
      // fixed direction then avoids dividing by zero.
      dx = 1.0f;
      dy = 0.0f;
    }
    const Vec2& p = _points[i].position;
    // Runs from 0 at the oldest point to 1 at the newest, stretching the texture once over the
    // whole ribbon.
    const float v = static_cast<float>(i) / static_cast<float>(n - 1);
    const Color4B color(_displayedColor, static_cast<uint8_t>(std::clamp(_points[i].state, 0.0f, 1.0f) * 255.0f));
    V3F_C4B_T2F left, right;
    // Shifts the point half the stroke along the perpendicular (-dy, dx). Moving right through (0,
    // 0) with stroke 4 gives (0, 2) and (0, -2).
    left.vertices = Vec3(p.x - dy * half, p.y + dx * half, 0.0f);
    right.vertices = Vec3(p.x + dy * half, p.y - dx * half, 0.0f);
    left.colors = right.colors = color;
    left.texCoords = Tex2F(0.0f, v);
    right.texCoords = Tex2F(1.0f, v);
    _vertices.push_back(left);
    _vertices.push_back(right);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Each point owns two vertices, and neighbouring points form two triangles: segment 1 uses 2,
    // 3, 4 and 4, 3, 5. The 16-bit indices hold only up to 32768 points, a bound on kMaxPoints.
    const auto b = static_cast<unsigned short>(i * 2);
    for (unsigned short k : {0, 1, 2, 2, 1, 3}) _indices.push_back(static_cast<unsigned short>(b + k));
  }
}

void MotionStreak::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  // Fewer than four vertices form no segment.
  if (!renderer || _vertices.size() < 4) return;
  TrianglesCommand::Triangles triangles;
  triangles.verts = _vertices.data();
  triangles.vertCount = static_cast<ssize_t>(_vertices.size());
  triangles.indices = _indices.data();
  triangles.indexCount = static_cast<ssize_t>(_indices.size());
  // Without a texture the name is 0, which selects the colour-only shader below.
  const unsigned int texture = _texture ? _texture->getName() : 0;
  TrianglesCommand command;
  command.init(_globalZOrder, texture,
               GLProgramState::forNode(this, texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                     : GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP),
               _blendFunc, triangles, transform);
  renderer->addCommand(&command);
}

}  // namespace mirel2d
