/*
 * Builds the armature's data records, blends poses and files records by name. The factories share
 * one helper, and the add methods key each record by the name it has at that moment, so it must be
 * named first. Bones and movements also get a list of names in order of first adding.
 */
#include "tessaly/armature/ArmatureData.h"

#include "base/Create.h"

namespace mireltessaly {

namespace {
template <class T>
T* make() {
  return mirel2d::createAutoreleased<T>([](T*) { return true; });
}
}  // namespace

BaseData* BaseData::create() { return make<BaseData>(); }
DisplayData* DisplayData::create() { return make<DisplayData>(); }
BoneData* BoneData::create() { return make<BoneData>(); }
ArmatureData* ArmatureData::create() { return make<ArmatureData>(); }
FrameData* FrameData::create() { return make<FrameData>(); }
MovementBoneData* MovementBoneData::create() { return make<MovementBoneData>(); }
MovementData* MovementData::create() { return make<MovementData>(); }
AnimationData* AnimationData::create() { return make<AnimationData>(); }
ContourData* ContourData::create() { return make<ContourData>(); }
TextureData* TextureData::create() { return make<TextureData>(); }

void BaseData::copy(const BaseData* other) {
  if (!other || other == this) return;
  x = other->x;
  y = other->y;
  zOrder = other->zOrder;
  skewX = other->skewX;
  skewY = other->skewY;
  scaleX = other->scaleX;
  scaleY = other->scaleY;
  tweenRotate = other->tweenRotate;
  isUseColorInfo = other->isUseColorInfo;
  a = other->a;
  r = other->r;
  g = other->g;
  b = other->b;
}

void BaseData::setColor(const mirel2d::Color4B& color) {
  r = color.r;
  g = color.g;
  b = color.b;
  a = color.a;
}

mirel2d::Color4B BaseData::getColor() const {
  // The channels are plain ints, so they are clamped before narrowing: 300 gives 255, where a bare
  // cast would wrap to 44.
  auto byte = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return mirel2d::Color4B(byte(r), byte(g), byte(b), byte(a));
}

// Either input may be this record, since no later line needs a field's old value. t is not
// clamped: from 0 to 10 at 1.2 gives 12.
void BaseData::lerp(const BaseData& from, const BaseData& to, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  x = mix(from.x, to.x);
  y = mix(from.y, to.y);
  skewX = mix(from.skewX, to.skewX);
  skewY = mix(from.skewY, to.skewY);
  scaleX = mix(from.scaleX, to.scaleX);
  scaleY = mix(from.scaleY, to.scaleY);
  tweenRotate = mix(from.tweenRotate, to.tweenRotate);
  // Depth can't be blended, so it switches only once t reaches 1.
  zOrder = t < 1 ? from.zOrder : to.zOrder;
  isUseColorInfo = from.isUseColorInfo || to.isUseColorInfo;
  if (isUseColorInfo) {
    // An easing that overshoots holds a channel at its ends.
    auto channel = [&](int p, int q) {
      // Adding a half makes the cast round: 10 to 13 at 0.5 gives 12. The negated test also sends
      // NaN to 0.
      const float v = mix(static_cast<float>(p), static_cast<float>(q)) + 0.5f;
      return !(v > 0) ? 0 : v >= 255 ? 255 : static_cast<int>(v);
    };
    a = channel(from.a, to.a);
    r = channel(from.r, to.r);
    g = channel(from.g, to.g);
    b = channel(from.b, to.b);
  }
}

void ArmatureData::addBoneData(BoneData* data) {
  if (!data) return;
  // Looked up before the insert, or a new name would never be listed; parents must be added first.
  if (!boneDataDic.at(data->name)) boneOrder.push_back(data->name);
  boneDataDic.insert(data->name, data);
}

void MovementData::addMovementBoneData(MovementBoneData* data) {
  if (data) movBoneDataDic.insert(data->name, data);
}

void AnimationData::addMovement(MovementData* movement) {
  if (!movement) return;
  // A repeated name keeps its first place and is not listed twice.
  if (!movementDataDic.at(movement->name)) movementNames.push_back(movement->name);
  movementDataDic.insert(movement->name, movement);
}

}  // namespace mireltessaly
