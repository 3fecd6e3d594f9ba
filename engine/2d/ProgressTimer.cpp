/*
 * Keeps a polygon of the sprite's visible part up to date and draws it with the sprite's texture.
 * The setters for sprite, type, percentage, midpoint, rate and direction store their value and
 * call updateProgress, which rebuilds _vertexData through updateBar or updateRadial. Both work in
 * unit coordinates over the sprite, and vertexAt turns these into positions and texture
 * coordinates. draw only refreshes the colours and builds indices, so a later change to the
 * sprite's quad shows up after the next rebuild.
 */
#include "2d/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  timer->initWithSprite(sprite);
  timer->autorelease();
  return timer;
}

ProgressTimer::ProgressTimer() {
  _anchorPoint = Vec2(0.5f, 0.5f);
  _midpoint = Vec2(0.5f, 0.5f);
}

ProgressTimer::~ProgressTimer() {
  if (_sprite) _sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  // With the percentage at zero first, the rebuilds triggered by the setters below stop after
  // clearing the polygon.
  _percentage = 0.0f;
  _type = Type::RADIAL;
  _reverseDirection = false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setMidpoint(Vec2(0.5f, 0.5f));
  setBarChangeRate(Vec2(1, 1));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  holdRef(this, _sprite, sprite);
  // A null sprite leaves the content size as it was, and the rebuild then leaves the polygon
  // empty.
  if (_sprite) setContentSize(_sprite->getContentSize());
  updateProgress();
}

void ProgressTimer::setType(Type type) {
  // An enum can carry a value cast from any integer, so unknown types are ignored and the current
  // one stays.
  if (type != Type::RADIAL && type != Type::BAR) return;
  _type = type;
  updateProgress();
}

void ProgressTimer::setPercentage(float percentage) {
  // std::clamp would let NaN through because its comparisons are all false. Infinities need no
  // such check, as they clamp to 0 or 100.
  if (std::isnan(percentage)) return;
  _percentage = std::clamp(percentage, 0.0f, 100.0f);
  updateProgress();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  if (std::isnan(midpoint.x) || std::isnan(midpoint.y)) {
    log("ProgressTimer::setMidpoint: NaN refused");
    return;
  }
  _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
  updateProgress();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  if (!std::isfinite(rate.x) || !std::isfinite(rate.y)) {
    log("ProgressTimer::setBarChangeRate: invalid rate %g, %g", static_cast<double>(rate.x),
        static_cast<double>(rate.y));
    return;
  }
  // The rate may lie outside 0 to 1; updateBar clamps the extent it computes from it.
  _barChangeRate = rate;
  updateProgress();
}

void ProgressTimer::setReverseDirection(bool reverse) {
  _reverseDirection = reverse;
  updateProgress();
}

V3F_C4B_T2F ProgressTimer::vertexAt(const Vec2& alpha) const {
  V3F_C4B_T2F v;
  if (!_sprite) return v;
  const V3F_C4B_T2F_Quad& q = _sprite->getQuad();
  // Bilinear over the sprite's quad: alpha (0,0) is bottom-left, (1,1) top-right.
  auto mix = [&](float bl, float br, float tl, float tr) {
    const float bottom = bl + (br - bl) * alpha.x;
    const float top = tl + (tr - tl) * alpha.x;
    return bottom + (top - bottom) * alpha.y;
  };
  v.vertices = Vec3(mix(q.bl.vertices.x, q.br.vertices.x, q.tl.vertices.x, q.tr.vertices.x),
                    mix(q.bl.vertices.y, q.br.vertices.y, q.tl.vertices.y, q.tr.vertices.y), 0);
  v.texCoords = Tex2F(mix(q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u),
                      mix(q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v));
  v.colors = drawnColor();
  return v;
}

Color4B ProgressTimer::drawnColor() const {
  return _sprite ? vertexColor(Color4B(_sprite->getDisplayedColor(), _sprite->getDisplayedOpacity())) : vertexColor();
}

void ProgressTimer::setOpacityModifyRGB(bool value) {
  if (_sprite) _sprite->setOpacityModifyRGB(value);
  Node::setOpacityModifyRGB(value);
}

bool ProgressTimer::isOpacityModifyRGB() const {
  return _sprite ? _sprite->isOpacityModifyRGB() : Node::isOpacityModifyRGB();
}

void ProgressTimer::updateProgress() {
  _vertexData.clear();
  // Nothing shown means an empty polygon, which draw and getVisibleArea recognise by its having
  // fewer than three vertices.
  if (!_sprite || _percentage <= 0.0f) return;
  if (_type == Type::BAR) {
    updateBar();
  } else {
    updateRadial();
  }
}

void ProgressTimer::updateBar() {
  const float alpha = _percentage / 100.0f;
  // The extent is the shown fraction on each axis: rate 1 follows the percentage and rate 0 keeps
  // the axis full. At 25 percent with rate (1, 0) it is (0.25, 1).
  const Vec2 extent(std::clamp(alpha * _barChangeRate.x + (1 - _barChangeRate.x), 0.0f, 1.0f),
                    std::clamp(alpha * _barChangeRate.y + (1 - _barChangeRate.y), 0.0f, 1.0f));
  // The hidden remainder is split around the midpoint. For an extent of 0.25, midpoint 0 gives the
  // span 0 to 0.25, and midpoint 0.5 gives 0.375 to 0.625.
  Vec2 lo(_midpoint.x * (1 - extent.x), _midpoint.y * (1 - extent.y));
  Vec2 hi(lo.x + extent.x, lo.y + extent.y);
  if (_reverseDirection) {
    // The part that is not shown by the forward bar's complement.
    lo = Vec2(std::min(lo.x, 1 - hi.x), std::min(lo.y, 1 - hi.y));
    hi = Vec2(lo.x + extent.x, lo.y + extent.y);
  }
  _vertexData = {vertexAt(Vec2(lo.x, lo.y)), vertexAt(Vec2(lo.x, hi.y)), vertexAt(Vec2(hi.x, lo.y)),
                 vertexAt(Vec2(hi.x, hi.y))};
}

void ProgressTimer::updateRadial() {
  const float alpha = _percentage / 100.0f;
  // The sweep is in radians, so 25 percent is a quarter turn, about 1.571.
  const float sweep = alpha * 2.0f * 3.14159265358979f;
  const float direction = _reverseDirection ? -1.0f : 1.0f;
  // Boundary of the unit square walked clockwise from the top middle above the midpoint.
  auto onBoundary = [&](float angle) {
    return unitSquareExit(_midpoint, std::sin(angle) * direction, std::cos(angle));
  };
  // The midpoint must stay at index 0, because draw and getVisibleArea build their fans around it.
  _vertexData.push_back(vertexAt(_midpoint));
  _vertexData.push_back(vertexAt(Vec2(_midpoint.x, 1)));
  // The corners the sweep passes, in order, then the end point.
  const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
  const Vec2 ordered[4] = {_reverseDirection ? corners[3] : corners[0], _reverseDirection ? corners[2] : corners[1],
                           _reverseDirection ? corners[1] : corners[2], _reverseDirection ? corners[0] : corners[3]};
  for (const Vec2& corner : ordered) {
    // Swapping the usual atan2 arguments measures the angle from straight up, growing in the
    // sweep's direction. Negative results gain a full turn so they can be compared with the sweep.
    // With a centred midpoint the corners lie at 45, 135, 225 and 315 degrees, so 50 percent
    // passes the first two and ends at (0.5, 0): five vertices, three triangles.
    float angle = std::atan2((corner.x - _midpoint.x) * direction, corner.y - _midpoint.y);
    if (angle < 0) angle += 2.0f * 3.14159265358979f;
    if (angle < sweep) _vertexData.push_back(vertexAt(corner));
  }
  // At 100 percent the end is set to the starting point itself, so rounding in sine and cosine
  // cannot leave a sliver open.
  _vertexData.push_back(vertexAt(alpha >= 1.0f ? Vec2(_midpoint.x, 1) : onBoundary(sweep)));
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  if (!renderer || !_sprite || !_sprite->getTexture() || _vertexData.size() < 3) return;
  // The sprite's colour may have changed since the polygon was made.
  const Color4B color = drawnColor();
  for (V3F_C4B_T2F& v : _vertexData) v.colors = color;
  _indices.clear();
  if (_type == Type::BAR) {
    if (_vertexData.size() != 4) return;
    _indices = {0, 1, 2, 2, 1, 3};  // lower-left, upper-left, lower-right, upper-right
  } else {
    // Each triangle joins vertex 0 to two neighbouring rim vertices, so n vertices give n - 2
    // triangles.
    for (size_t i = 1; i + 1 < _vertexData.size(); ++i)
      for (size_t k : {size_t{0}, i, i + 1}) _indices.push_back(static_cast<unsigned short>(k));
  }
  TrianglesCommand::Triangles triangles;
  triangles.verts = _vertexData.data();
  triangles.vertCount = static_cast<ssize_t>(_vertexData.size());
  triangles.indices = _indices.data();
  triangles.indexCount = static_cast<ssize_t>(_indices.size());
  TrianglesCommand command;
  command.init(_globalZOrder, _sprite->getTexture()->getName(),
               GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
               _sprite->getBlendFunc(), triangles, transform);
  renderer->addCommand(&command);
}

float ProgressTimer::getVisibleArea() const {
  if (_vertexData.size() < 3) return 0.0f;
  double area = 0;
  if (_type == Type::BAR) {
    // Vertices 0 and 3 are opposite corners of the bar, so width times height comes from these two
    // alone.
    const Vec3& a = _vertexData[0].vertices;
    const Vec3& d = _vertexData[3].vertices;
    return static_cast<float>(std::fabs((d.x - a.x) * (d.y - a.y)));
  }
  const Vec3& c = _vertexData[0].vertices;
  for (size_t i = 1; i + 1 < _vertexData.size(); ++i) {
    const Vec3& p = _vertexData[i].vertices;
    const Vec3& q = _vertexData[i + 1].vertices;
    // The triangle's area is half the cross product of its two edges from the midpoint.
    area += std::fabs((p.x - c.x) * (q.y - c.y) - (q.x - c.x) * (p.y - c.y)) / 2.0;
  }
  return static_cast<float>(area);
}

}  // namespace mirel2d
