/*
 * Shows a runtime slot through one engine node under the armature's display. pickRenderDisplay
 * chooses and holds that node, attaching and swapping place it in the tree, and the apply methods
 * copy the slot's colour, order, blending, visibility and transform onto it. refreshFrame selects
 * the region, sets up a quad or a mesh and works out the pivot that applyTransform needs, so the
 * transform has to be applied after it. refreshMesh later moves the vertices of a mesh that
 * refreshFrame has set up.
 */
#include "glue/dragonbones/MXSlot.h"

#include <cmath>
#include <limits>

#include "2d/SpriteFrame.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXHeld.h"
#include "glue/dragonbones/MXTextureAtlasData.h"
#include "renderer/Texture2D.h"

namespace dragonBones {

using mirel2d::Node;

namespace {

// The cast is unchecked, so the pointer must have been stored as a Node. An armature entry of the
// display list is not one and goes through displayNodeOf instead.
Node* nodeOf(void* display) { return static_cast<Node*>(display); }

Node* displayNodeOf(Armature* armature) {
  return armature ? MXArmatureDisplay::fromInterface(armature->getDisplay()) : nullptr;
}

// value × 255, truncated, low eight bits; out-of-range input never reaches the cast.
uint8_t channel(float multiplier) {
  // For example, 0.5 gives 127.5 and so 127, while 1.01 gives 257, whose low eight bits are 1:
  // values above 1 wrap and are not clamped.
  const double scaled = static_cast<double>(multiplier) * 255.0;
  if (!std::isfinite(scaled) || std::fabs(scaled) > 2147483647.0) return 0;
  return static_cast<uint8_t>(static_cast<int>(scaled) & 0xFF);
}

// The limits start inverted so that the first point replaces all four. Until then rect would give
// a negative size, which is why callers check touched first. fmin and fmax pass over a NaN
// coordinate when the other value is a number.
struct Bounds {
  float minX = 999999.f, minY = 999999.f, maxX = -999999.f, maxY = -999999.f;
  bool touched = false;
  void add(float x, float y) {
    minX = std::fmin(minX, x);
    minY = std::fmin(minY, y);
    maxX = std::fmax(maxX, x);
    maxY = std::fmax(maxY, y);
    touched = true;
  }
  mirel2d::Rect rect() const { return mirel2d::Rect(minX, minY, maxX - minX, maxY - minY); }
};

}  // namespace

void MXSlot::clearForReuse() {
  Slot::clearForReuse();
  // Gives back the reference held through setHeld; otherwise a slot waiting for reuse would keep
  // its last node alive.
  setHeld<Node>(renderDisplay, nullptr);
}

DBMXSprite* MXSlot::rawSprite() const { return dynamic_cast<DBMXSprite*>(nodeOf(_rawDisplay)); }

MXArmatureDisplay* MXSlot::container() const {
  return _armature ? MXArmatureDisplay::fromInterface(_armature->getDisplay()) : nullptr;
}

void MXSlot::adoptDisplay(void* display) {
  if (display) nodeOf(display)->retain();
}

void MXSlot::releaseDisplay(void* display) {
  if (display) nodeOf(display)->release();
}

// A child armature wins over the plain display, and the raw sprite is the fallback when nothing is
// shown. A child without a display node leaves renderDisplay null, which the methods using it
// check for.
void MXSlot::pickRenderDisplay() {
  if (_childArmature)
    setHeld(renderDisplay, displayNodeOf(_childArmature));
  else if (_display)
    setHeld(renderDisplay, nodeOf(_display));
  else
    setHeld(renderDisplay, nodeOf(_rawDisplay));
}

// Adding and removing nodes runs their enter and exit handlers, which may
// dispose of the armature or change this slot: what is worked on is held.

void MXSlot::attachDisplay() {
  mirel2d::RefPtr<MXArmatureDisplay> parent(container());
  mirel2d::RefPtr<Node> shown(renderDisplay);
  if (!parent || !shown || shown->getParent() == parent.get()) return;
  if (shown->getParent()) shown->removeFromParent();
  // Looked at again because an exit handler run by the removal may have put the node under another
  // parent.
  if (!shown->getParent()) parent->addChild(shown.get());
}

void MXSlot::swapDisplay(void* previous, bool previousWasArmature) {
  mirel2d::RefPtr<MXArmatureDisplay> parent(container());
  mirel2d::RefPtr<Node> shown(renderDisplay);
  if (!parent || !shown) return;
  // The untyped pointer is an Armature or a node depending on the flag, so a wrong flag would make
  // this cast invalid.
  mirel2d::RefPtr<Node> before(previousWasArmature ? displayNodeOf(static_cast<Armature*>(previous))
                                                   : nodeOf(previous));
  const int z = before ? before->getLocalZOrder() : 0;
  if (shown->getParent() == parent.get()) {
    parent->reorderChild(shown.get(), z);
  } else {
    if (shown->getParent()) shown->removeFromParent();
    if (!shown->getParent()) parent->addChild(shown.get(), z);
  }
  // The old node goes last, after its order has been passed on. When image and mesh share one
  // sprite, both names mean the same node and it must stay.
  if (before && before.get() != shown.get() && before->getParent() == parent.get())
    parent->removeChild(before.get(), true);
}

void MXSlot::detachDisplay() {
  mirel2d::RefPtr<Node> shown(renderDisplay);
  if (shown) shown->removeFromParent();
}

void MXSlot::applyColor() {
  if (!renderDisplay) return;
  renderDisplay->setOpacity(channel(_colorTransform.alphaMultiplier));
  static mirel2d::Color3B color;
  color.r = channel(_colorTransform.redMultiplier);
  color.g = channel(_colorTransform.greenMultiplier);
  color.b = channel(_colorTransform.blueMultiplier);
  renderDisplay->setColor(color);
}

void MXSlot::applyZOrder() {
  if (renderDisplay && renderDisplay->getParent()) renderDisplay->getParent()->reorderChild(renderDisplay, _zOrder);
}

void MXSlot::applyBlendMode() {
  if (auto* sprite = dynamic_cast<mirel2d::Sprite*>(renderDisplay)) {
    // Other modes leave the blend function as it stands; only additive blending is set from here.
    if (_blendMode != BlendMode::Add) return;
    mirel2d::Texture2D* texture = sprite->getTexture();
    // Premultiplied texels already contain their alpha, so they are added as they are; weighting
    // them by alpha again would darken soft edges.
    if (texture && texture->hasPremultipliedAlpha())
      sprite->setBlendFunc(mirel2d::BlendFunc{1, 1});
    else
      sprite->setBlendFunc(mirel2d::BlendFunc::ADDITIVE);
  } else if (_childArmature) {
    // An armature's node is no sprite, so the mode is handed to each of its slots, and nested
    // armatures pass it on the same way.
    for (Slot* slot : _childArmature->getSlots()) {
      if (!slot) continue;
      slot->_blendMode = _blendMode;
      slot->applyBlendMode();
    }
  }
}

void MXSlot::applyVisibility() {
  // Follows the bone's visibility; a slot without a bone is shown.
  if (renderDisplay) renderDisplay->setVisible(_parent ? _parent->getVisible() : true);
}

void MXSlot::applyTransform() {
  if (!renderDisplay || !globalTransformMatrix) return;
  static mirel2d::Mat4 matrix = mirel2d::Mat4::IDENTITY;
  const Matrix& g = *globalTransformMatrix;
  // The runtime's y points down, the engine's up.
  matrix.m[0] = g.a;
  matrix.m[1] = -g.b;
  matrix.m[4] = -g.c;
  matrix.m[5] = g.d;
  // The pivot is turned by the matrix and subtracted before y is flipped. With no rotation, a
  // position of 100, 50 and a pivot of 10, 20 give 90 and -30.
  matrix.m[12] = g.tx - (g.a * _pivotX + g.c * _pivotY);
  matrix.m[13] = -(g.ty - (g.b * _pivotX + g.d * _pivotY));
  renderDisplay->setNodeToParentTransform(matrix);
}

void MXSlot::showNothing(DBMXSprite* sprite) {
  _pivotX = _pivotY = 0.f;
  if (!sprite) return;
  // Without this, draw would go on using the old polygon instead of the quad.
  sprite->clearMeshPolygon();
  sprite->setTexture(nullptr);
  sprite->setTextureRect(mirel2d::Rect::ZERO);
  sprite->setVisible(false);
  sprite->setPosition(origin.x, origin.y);
}

void MXSlot::refreshFrame() {
  DBMXSprite* sprite = rawSprite();
  if (!_display || _displayIndex < 0) return showNothing(sprite);
  const auto index = static_cast<std::size_t>(_displayIndex);
  DisplayData* raw = _skinSlotData && index < _skinSlotData->displays.size() ? _skinSlotData->displays[index] : nullptr;
  DisplayData* replaced = index < _replacedDisplayDataSet.size() ? _replacedDisplayDataSet[index] : nullptr;
  // Replacement data wins over the skin's own entry; the raw entry is still needed below for the
  // offset between the two.
  DisplayData* current = replaced ? replaced : raw;
  auto* region = current ? dynamic_cast<MXTextureData*>(current->texture) : nullptr;
  // Without data, region or frame (its image failed) the slot shows nothing.
  mirel2d::SpriteFrame* frame = region ? region->getSpriteFrame() : nullptr;
  if (!frame || !sprite) return showNothing(sprite);
  mirel2d::Texture2D* frameTexture = frame->getTexture();
  auto* texture = static_cast<mirel2d::Texture2D*>(_armature ? _armature->getReplacedTexture() : nullptr);
  if (!texture) texture = frameTexture;

  if (_meshData && _display == _meshDisplay) {
    const MeshData& mesh = *_meshData;
    // Texture coordinates use the size of the frame's own texture even when a replacement is
    // drawn, so a replacement has to share the atlas layout. The fallback of 1 avoids dividing by
    // zero.
    const float W = frameTexture && frameTexture->getPixelsWide() > 0 ? frameTexture->getPixelsWide() : 1.f;
    const float H = frameTexture && frameTexture->getPixelsHigh() > 0 ? frameTexture->getPixelsHigh() : 1.f;
    // Each vertex needs a pair of texture coordinates, so those set the count, capped at 65535
    // because the indices have 16 bits.
    const std::size_t count = std::min<std::size_t>(mesh.uvs.size() / 2, std::numeric_limits<uint16_t>::max());
    mirel2d::Triangles triangles;
    triangles.verts.resize(count);
    Bounds bounds;
    _pivotX = _pivotY = 0.f;
    if (replaced && raw && _meshData != raw->mesh) {
      _pivotX = raw->transform.x - replaced->transform.x;
      _pivotY = raw->transform.y - replaced->transform.y;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const float x = 2 * i + 1 < mesh.vertices.size() ? mesh.vertices[2 * i] : 0.f;
      const float y = 2 * i + 1 < mesh.vertices.size() ? mesh.vertices[2 * i + 1] : 0.f;
      mirel2d::V3F_C4B_T2F& v = triangles.verts[i];
      v.vertices = mirel2d::Vec3(x, -y, 0.f);
      // Maps region coordinates into the atlas: u 0.5 in a region at x 64, 128 wide, on a 512 wide
      // texture gives (64 + 64) / 512 = 0.25.
      v.texCoords = mirel2d::Tex2F((mesh.uvs[2 * i] * region->region.width + region->region.x) / W,
                                   (mesh.uvs[2 * i + 1] * region->region.height + region->region.y) / H);
      v.colors = mirel2d::Color4B(255, 255, 255, 255);
      bounds.add(x, -y);
    }
    // Whole triangles only, and only over vertices that exist.
    for (std::size_t t = 0; t + 2 < mesh.vertexIndices.size(); t += 3) {
      const uint16_t a = mesh.vertexIndices[t], b = mesh.vertexIndices[t + 1], c = mesh.vertexIndices[t + 2];
      if (a >= count || b >= count || c >= count) continue;
      triangles.indices.insert(triangles.indices.end(), {a, b, c});
    }
    sprite->setSpriteFrame(frame);
    // Comes after setSpriteFrame, which brings in the frame's own texture and would undo the
    // replacement.
    if (texture != frameTexture) sprite->setTexture(texture);
    mirel2d::PolygonInfo info;
    info.setTriangles(triangles);
    info.rect = bounds.touched ? bounds.rect() : mirel2d::Rect::ZERO;
    sprite->setContentSize(info.rect.size());
    sprite->setMeshPolygon(info);
    if (mesh.skinned) {
      sprite->setPosition(0.f, 0.f);
      sprite->setRotation(0.f);
      sprite->setRotationSkewX(0.f);
      sprite->setRotationSkewY(0.f);
      sprite->setScale(1.f, 1.f);
      // Set after the position, rotation and scale setters so that the identity matrix is what
      // stands.
      sprite->setNodeToParentTransform(mirel2d::Mat4::IDENTITY);
    }
  } else {
    const float s = _armature && _armature->getArmatureData() ? _armature->getArmatureData()->scale : 1.f;
    float px = current->pivot.x, py = current->pivot.y;
    if (current->isRelativePivot) {
      const Rectangle& rect = region->frame ? *region->frame : region->region;
      float w = rect.width * s, h = rect.height * s;
      if (!region->frame && region->rotated) {
        w = rect.height;
        h = rect.width;
      }
      px *= w;
      py *= h;
    }
    // With a frame, a relative pivot is measured on the frame and then shifted to the trimmed
    // region. Pivot 0.5 on a frame 100 wide with x -10 gives 40, the middle of a region 80 wide.
    if (region->frame) {
      px += region->frame->x * s;
      py += region->frame->y * s;
    }
    // The difference between the two placements goes into the pivot: raw x 10 and replacement x 4
    // add 6, which applyTransform then subtracts.
    if (raw && raw != current) {
      px += raw->transform.x - current->transform.x;
      py += raw->transform.y - current->transform.y;
    }
    // Moves the pivot from the top-left corner, with y down, to the sprite's bottom-left origin. A
    // centred pivot on a 100 by 60 region at scale 1 becomes 50, -30, and an identity transform
    // then puts the sprite at -50, -30, centred on the bone.
    py -= s * region->region.height;
    _pivotX = px;
    _pivotY = py;
    sprite->clearMeshPolygon();
    sprite->setSpriteFrame(frame);
    if (texture != frameTexture) sprite->setTexture(texture);
    // Setting the frame or texture can change the sprite's blend function, so the slot's mode has
    // to be applied again.
    _blendModeDirty = true;
  }
  // The pivot moved and the size change reset the node's own transform.
  _transformDirty = true;
  applyVisibility();
}

void MXSlot::refreshMesh() {
  DBMXSprite* sprite = dynamic_cast<DBMXSprite*>(nodeOf(_meshDisplay));
  if (!sprite || !_meshData || !sprite->hasMeshPolygon()) return;
  const MeshData& mesh = *_meshData;
  mirel2d::PolygonInfo info = sprite->getPolygonInfo();
  mirel2d::Triangles triangles = info.getTriangles();
  Bounds bounds;
  const std::size_t count = triangles.verts.size();
  // Only skinning or free-form offsets move vertices. Texture coordinates, indices and colours
  // carry over from the copied polygon.
  if (mesh.skinned || !_ffdVertices.empty()) {
    std::vector<float> vertices;
    deformedVertices(vertices);
    for (std::size_t i = 0; i < count && 2 * i + 1 < vertices.size(); ++i) {
      const float x = vertices[2 * i], y = -vertices[2 * i + 1];
      triangles.verts[i].vertices = mirel2d::Vec3(x, y, 0.f);
      bounds.add(x, y);
    }
  }
  // Nothing recomputed: the polygon and its size stay as the frame made them.
  if (!bounds.touched) return;
  info.setTriangles(triangles);
  info.rect = bounds.rect();
  // Saved because changing the content size resets the node's transform; it is put back once the
  // new polygon is in place.
  const mirel2d::Mat4 transform = sprite->getNodeToParentTransform();
  sprite->setContentSize(info.rect.size());
  sprite->setMeshPolygon(info);
  sprite->setNodeToParentTransform(transform);
}

}  // namespace dragonBones
