#pragma once
// A sprite that follows a Chipmunk body: whenever its position, rotation or
// transform is read it takes them from the body (counter-clockwise radians
// become clockwise degrees); setting them moves the body.

#include <string>

#include "2d/Sprite.h"
#include "extension/PhysicsHold.h"

struct cpBody;

namespace mirel2d {
namespace extension {

class PhysicsSprite : public Sprite {
 public:
  static PhysicsSprite* create();
  static PhysicsSprite* create(const std::string& filename);
  static PhysicsSprite* create(const std::string& filename, const Rect& rect);
  static PhysicsSprite* createWithSpriteFrame(SpriteFrame* frame);
  static PhysicsSprite* createWithSpriteFrameName(const std::string& name);

  PhysicsSprite() = default;

  // The body followed, or null (none, or gone).
  cpBody* getCPBody() const;
  // False, following nothing, when the body is not one the keeper knows.
  bool setCPBody(cpBody* body);
  bool isIgnoreBodyRotation() const { return _ignoreBodyRotation; }
  void setIgnoreBodyRotation(bool ignore);

  // Always redrawn: the body moves without telling the sprite.
  bool isDirty() const override { return true; }

  using Sprite::getPosition;
  const Vec2& getPosition() const override;
  void getPosition(float* x, float* y) const override;
  float getPositionX() const override;
  float getPositionY() const override;
  void setPosition(const Vec2& position) override;
  void setPosition(float x, float y) override;
  float getRotation() const override;
  void setRotation(float degrees) override;
  const Mat4& getNodeToParentTransform() const override;
  using Sprite::getNodeToParentTransform;

 private:
  // Copies the body's position and angle into the node's own fields.
  void follow() const;

  PhysicsHold _body;
  bool _ignoreBodyRotation = false;
};

}  // namespace extension
}  // namespace mirel2d
