/*
 * Provides the engine node that stands for a whole armature, and the sprite its slots draw with.
 * The engine's update advances the armature, whose events come back through deliverEvent to one
 * callback and then to the listeners on the node's own dispatcher. Disposing hands the armature
 * back, which leads to resetDisplay, where the node gives up its dispatcher, its replaced texture
 * and the factory's reference. The sprite draws either its quad or a mesh polygon, and both pass
 * the same visibility test.
 */
#include "glue/dragonbones/MXArmatureDisplay.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "base/Director.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace dragonBones {

using namespace mirel2d;

// ---- MXArmatureDisplay

MXArmatureDisplay* MXArmatureDisplay::create() {
  return createAutoreleased<MXArmatureDisplay>([](MXArmatureDisplay* d) { return d->init(); });
}

// The reference from new belongs to this class until resetDisplay or the destructor releases it.
// It is enabled here because deliverEvent skips a disabled dispatcher.
MXArmatureDisplay::MXArmatureDisplay() {
  dispatcher = new EventDispatcher();
  setEventDispatcher(dispatcher);
  dispatcher->setEnabled(true);
}

MXArmatureDisplay::~MXArmatureDisplay() {
  if (dispatcher) dispatcher->release();
  dispatcher = nullptr;
  _dropTexture();
}

// The armature is switched to the new texture before the old one is released, so it is not left
// pointing at a texture this node has let go. Null takes the same path and leaves nothing held.
void MXArmatureDisplay::replaceTexture(mirel2d::Texture2D* texture) {
  if (texture == _heldTexture) return;
  if (texture) texture->retain();
  if (armature) armature->replaceTexture(texture);
  _dropTexture();
  _heldTexture = texture;
}

void MXArmatureDisplay::_dropTexture() {
  if (_heldTexture) _heldTexture->release();
  _heldTexture = nullptr;
}

void MXArmatureDisplay::update(float dt) {
  Node::update(dt);
  if (!armature) return;
  // A listener may dispose of the armature, whose return releases this node.
  RefPtr<MXArmatureDisplay> keep(this);
  armature->advanceTime(dt);
}

void MXArmatureDisplay::resetDisplay() {
  if (Director* director = Director::peekInstance()) {
    if (EventDispatcher* shared = director->getEventDispatcher()) setEventDispatcher(shared);
  }
  armature = nullptr;
  if (dispatcher) {
    dispatcher->release();
    dispatcher = nullptr;
  }
  _dropTexture();
  // Must stay last: this may be the final reference, and then the node is deleted here.
  release();  // the factory's reference
}

void MXArmatureDisplay::deliverEvent(EventObject* event) {
  // A reset node is cut off from its armature: nothing reaches it any more.
  if (!event || !dispatcher) return;
  // The callback may dispose the node; keep it until the listeners ran.
  RefPtr<MXArmatureDisplay> keep(this);
  // Called through a copy: the callback may replace itself while it runs.
  if (eventCallback) {
    auto callback = eventCallback;
    callback(event);
  }
  // Checked again because the callback may have reset the node, which nulls the dispatcher even
  // though the node itself is kept.
  if (dispatcher && dispatcher->isEnabled()) dispatcher->dispatchCustomEvent(event->type, event);
}

// The type is ignored: true means that something may be listening, not that a listener for this
// type exists.
bool MXArmatureDisplay::hasEvent(const std::string&) const {
  if (!dispatcher) return false;
  return static_cast<bool>(eventCallback) || dispatcher->isEnabled();
}

void MXArmatureDisplay::dispose() {
  if (!armature) return;
  // Copied first, since the reset reached through the disposal nulls the member.
  Armature* disposing = armature;
  // Returning the armature resets this node, which drops the factory's
  // reference: hold one until the call is over.
  RefPtr<MXArmatureDisplay> keep(this);
  advanceTimeBySelf(false);
  disposing->dispose();
  armature = nullptr;
}

void MXArmatureDisplay::advanceTimeBySelf(bool on) {
  if (on)
    scheduleUpdate();
  else
    unscheduleUpdate();
}

// The wrapper casts the user data back without a check, so only deliverEvent, which passes an
// EventObject, should dispatch these types on this dispatcher.
void MXArmatureDisplay::addEvent(const std::string& type, const EventCallback& callback) {
  if (!dispatcher || !callback) return;
  dispatcher->addCustomEventListener(
      type, [callback](EventCustom* event) { callback(static_cast<EventObject*>(event->getUserData())); });
}

void MXArmatureDisplay::removeEvent(const std::string& type) {
  if (dispatcher) dispatcher->removeCustomEventListeners(type);
}

// ---- DBMXSprite

DBMXSprite* DBMXSprite::create() {
  return createAutoreleased<DBMXSprite>([](DBMXSprite* s) { return s->init(); });
}

void DBMXSprite::setMeshPolygon(const PolygonInfo& info) {
  setPolygonInfo(info);
  // Set before updateColor, which leaves the polygon alone while the flag is off. New vertices get
  // the sprite's current colour this way.
  _meshPolygon = true;
  updateColor();
}

void DBMXSprite::updateColor() {
  Sprite::updateColor();
  if (!_meshPolygon) return;
  // Works on a copy of the triangles and stores it back, giving each vertex the colour the base
  // class has just put in the quad.
  Triangles triangles = _polyInfo.getTriangles();
  const Color4B color = _quad.bl.colors;
  for (V3F_C4B_T2F& v : triangles.verts) v.colors = color;
  _polyInfo.setTriangles(triangles);
}

bool DBMXSprite::isInView(const Mat4& transform, const Size& size, const Rect& rect) {
  Director* director = Director::getInstance();
  const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
  const float hw = size.width * 0.5f;
  const float hh = size.height * 0.5f;
  const Vec4 centre = transform.transformVector(Vec4(rect.x + hw, rect.y + hh, 0.f, 1.f));
  const Mat4 projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  const Vec4 clip = projection.transformVector(Vec4(centre.x, centre.y, centre.z, 1.f));
  if (!(clip.w != 0.f)) return false;
  const Size win = director->getWinSize();
  const Vec2 screen((clip.x / clip.w + 1.f) * 0.5f * win.width, (clip.y / clip.w + 1.f) * 0.5f * win.height);
  const float* m = transform.m;
  // The larger of the two half diagonals gives the extent on each axis. A 100 by 40 sprite turned
  // by 90 degrees has hw 50 and hh 20, which gives ex 20 and ey 50.
  const float ex = std::max(std::fabs(m[0] * hw - m[4] * hh), std::fabs(m[0] * hw + m[4] * hh));
  const float ey = std::max(std::fabs(m[1] * hw - m[5] * hh), std::fabs(m[1] * hw + m[5] * hh));
  const Rect grown(visible.x - ex, visible.y - ey, visible.width + 2.f * ex, visible.height + 2.f * ey);
  return grown.containsPoint(screen);
}

void DBMXSprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  // The polygon's rect is passed because its origin can lie away from the node's origin, while the
  // quad is tested from 0, 0.
  if (flags & FLAGS_TRANSFORM_DIRTY)
    _insideBounds = isInView(transform, _contentSize, _meshPolygon ? _polyInfo.rect : Rect());
  if (!_insideBounds || !renderer || !_texture || _batchNode) return;
  TrianglesCommand command;
  TrianglesCommand::Triangles triangles;
  // The quad already carries rotated regions and trimmed offsets.
  static const unsigned short quadIndices[6] = {0, 1, 2, 3, 2, 1};
  if (_meshPolygon) {
    const auto& mesh = _polyInfo.getTriangles();
    triangles.verts = mesh.verts.data();
    triangles.vertCount = static_cast<ssize_t>(mesh.verts.size());
    triangles.indices = mesh.indices.data();
    triangles.indexCount = static_cast<ssize_t>(mesh.indices.size());
  } else {
    // The four corners are read as an array starting at tl; the two index triples share the edge
    // between corners 1 and 2.
    triangles.verts = &_quad.tl;
    triangles.vertCount = 4;
    triangles.indices = quadIndices;
    triangles.indexCount = 6;
  }
  if (triangles.vertCount == 0 || triangles.indexCount == 0) return;
  command.init(_globalZOrder, _texture->getName(),
               GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), _blendFunc,
               triangles, transform, flags);
  renderer->addCommand(&command);
}

}  // namespace dragonBones
