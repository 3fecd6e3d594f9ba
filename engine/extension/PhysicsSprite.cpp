/*
 * Keeps a sprite in step with a Chipmunk body by pulling from it: the getters and the parent
 * transform first call follow(), which copies the body's position and angle into the node's own
 * fields. The setters go the other way, writing to the body and then copying back. When the hold
 * yields no body, the setters and getters fall through to plain Sprite behaviour.
 */
#include "extension/PhysicsSprite.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "base/Create.h"

namespace mirel2d {
namespace extension {

namespace {
template <class Init>
PhysicsSprite* make(Init init) {
  return createAutoreleased<PhysicsSprite>(init);
}
constexpr double kDegreesPerRadian = 180.0 / M_PI;
}  // namespace

PhysicsSprite* PhysicsSprite::create() {
  return make([](PhysicsSprite* s) { return s->init(); });
}
PhysicsSprite* PhysicsSprite::create(const std::string& filename) {
  return make([&](PhysicsSprite* s) { return s->initWithFile(filename); });
}
PhysicsSprite* PhysicsSprite::create(const std::string& filename, const Rect& rect) {
  return make([&](PhysicsSprite* s) { return s->initWithFile(filename, rect); });
}
PhysicsSprite* PhysicsSprite::createWithSpriteFrame(SpriteFrame* frame) {
  return make([&](PhysicsSprite* s) { return s->initWithSpriteFrame(frame); });
}
PhysicsSprite* PhysicsSprite::createWithSpriteFrameName(const std::string& name) {
  return make([&](PhysicsSprite* s) { return s->initWithSpriteFrameName(name); });
}

cpBody* PhysicsSprite::getCPBody() const { return static_cast<cpBody*>(_body.get()); }

bool PhysicsSprite::setCPBody(cpBody* body) {
  // The old body is let go even when the new one is refused, so the transform is marked dirty
  // either way.
  bool ok = _body.reset(body);
  markTransformDirty();
  return ok;
}

void PhysicsSprite::setIgnoreBodyRotation(bool ignore) {
  _ignoreBodyRotation = ignore;
  markTransformDirty();
}

// Writes the fields directly, because this class's setters would move the body and call back here.
// The cast lets const getters refresh the fields. A body angle of pi/2 becomes -90 degrees; while
// body rotation is ignored, the sprite's own rotation stays untouched.
void PhysicsSprite::follow() const {
  cpBody* body = getCPBody();
  if (!body) return;
  auto* self = const_cast<PhysicsSprite*>(this);
  cpVect p = cpBodyGetPosition(body);
  Vec2 position(static_cast<float>(p.x), static_cast<float>(p.y));
  bool changed = position != _position;
  self->_position = position;
  if (!_ignoreBodyRotation) {
    auto degrees = static_cast<float>(-cpBodyGetAngle(body) * kDegreesPerRadian);
    changed = changed || degrees != _rotationSkewX || degrees != _rotationSkewY;
    self->_rotationSkewX = self->_rotationSkewY = degrees;
  }
  if (changed) self->markTransformDirty();
}

const Vec2& PhysicsSprite::getPosition() const {
  follow();
  return _position;
}

void PhysicsSprite::getPosition(float* x, float* y) const {
  follow();
  Sprite::getPosition(x, y);
}

float PhysicsSprite::getPositionX() const { return getPosition().x; }
float PhysicsSprite::getPositionY() const { return getPosition().y; }

void PhysicsSprite::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void PhysicsSprite::setPosition(float x, float y) {
  if (cpBody* body = getCPBody()) {
    // A NaN or infinite coordinate is not passed to the body; follow() then just reads back where
    // the body is.
    if (std::isfinite(x) && std::isfinite(y)) cpBodySetPosition(body, cpv(x, y));
    follow();
    return;
  }
  Sprite::setPosition(x, y);
}

float PhysicsSprite::getRotation() const {
  follow();
  return Sprite::getRotation();
}

void PhysicsSprite::setRotation(float degrees) {
  cpBody* body = getCPBody();
  if (body && !_ignoreBodyRotation) {
    if (std::isfinite(degrees)) cpBodySetAngle(body, -degrees / kDegreesPerRadian);
    follow();
    return;
  }
  Sprite::setRotation(degrees);
}

const Mat4& PhysicsSprite::getNodeToParentTransform() const {
  follow();
  return Sprite::getNodeToParentTransform();
}

}  // namespace extension
}  // namespace mirel2d
