#pragma once
// The engine nodes of a skeletal armature: the node standing for the whole
// armature (it advances it and turns its events into engine events), and the
// sprite every slot draws with.

#include <functional>
#include <string>

#include "2d/Sprite.h"
#include "dragonBones/Armature.h"

namespace mirel2d {
class EventDispatcher;
class Texture2D;
}  // namespace mirel2d

namespace dragonBones {

class MXArmatureDisplay : public mirel2d::Node, public virtual IArmatureDisplay {
 public:
  using EventCallback = std::function<void(EventObject*)>;

  static MXArmatureDisplay* create();
  // The display behind a node, or null when the node is of another class.
  static MXArmatureDisplay* fromNode(mirel2d::Node* node) { return dynamic_cast<MXArmatureDisplay*>(node); }
  // The display behind the runtime's interface pointer of an armature.
  static MXArmatureDisplay* fromInterface(IEventDispatcher* display) {
    return dynamic_cast<MXArmatureDisplay*>(display);
  }

  MXArmatureDisplay();
  ~MXArmatureDisplay() override;

  void update(float dt) override;

  void resetDisplay() override;
  void deliverEvent(EventObject* event) override;
  bool hasEvent(const std::string& type) const override;

  void dispose() override;
  void advanceTimeBySelf(bool on) override;
  Armature* getArmature() const override { return armature; }
  Animation* getAnimation() const override { return armature ? armature->getAnimation() : nullptr; }

  void addEvent(const std::string& type, const EventCallback& callback);
  void removeEvent(const std::string& type);
  // Every display built from an atlas draws from `texture` instead (null: its
  // own again); the texture is kept while it is in use.
  void replaceTexture(mirel2d::Texture2D* texture);
  void setEventCallback(const EventCallback& callback) { eventCallback = callback; }
  void clearEventCallback() { eventCallback = nullptr; }
  bool hasEventCallback() const { return static_cast<bool>(eventCallback); }

  // Not owned: the armature owns this node. Null once disposed or reset.
  Armature* armature = nullptr;
  // Owned until resetDisplay; null afterwards.
  mirel2d::EventDispatcher* dispatcher = nullptr;
  EventCallback eventCallback;

 private:
  mirel2d::Texture2D* _heldTexture = nullptr;  // retained
  void _dropTexture();
};

class DBMXSprite : public mirel2d::Sprite {
 public:
  static DBMXSprite* create();

  // Skips the draw when the sprite's centre, grown by its half extent, lies
  // outside the visible rectangle; the test reruns only when the transform changed.
  void draw(mirel2d::Renderer* renderer, const mirel2d::Mat4& transform, uint32_t flags) override;

  // Mesh triangles replace the sprite's quad until the next frame without mesh.
  void setMeshPolygon(const mirel2d::PolygonInfo& info);
  void clearMeshPolygon() { _meshPolygon = false; }
  bool hasMeshPolygon() const { return _meshPolygon; }
  bool isInsideBounds() const { return _insideBounds; }

  // The visibility test: centre (rect origin + half size) projected to the
  // screen, against the visible rectangle grown by the transformed half extent.
  static bool isInView(const mirel2d::Mat4& transform, const mirel2d::Size& size, const mirel2d::Rect& rect);

 protected:
  void updateColor() override;

 private:
  bool _meshPolygon = false;
  bool _insideBounds = true;
};

}  // namespace dragonBones
