// Natives of the armature, data, display, component and action classes of
// `mxt`. Object parameters are strict (jsb_mxt_shape.h): a bound object of
// another class is refused with "Invalid Native Object".

#include <string>
#include <vector>

#include "actions/ActionInstant.h"
#include "core/jsb_proxy.h"
#include "js/PropertySpec.h"
#include "mxt/jsb_mxt_auto.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/TessalyTypes.h"

#define MX_SOURCE_PATH "auto/jsb_mxt_armature"

namespace ts = mireltessaly;
using mirel2d::Mat4;
using mirel2d::Node;
using mirel2d::Vec2;

namespace jsb_shape {
template <>
struct Arg<std::vector<int>> : SimpleArg<const std::vector<int>&, std::vector<int>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<int>& out) {
    return jsval_to_int_vector(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The input settings are an interface of components: the engine object of
// `this` is asked for it, never taken for it.
template <>
ts::InputDelegate* this_native<ts::InputDelegate>(JSContext*, const JS::CallArgs& args) {
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  JSObject* obj = &thisv.toObject();
  if (auto* ref = object_native_as<mirel2d::Ref>(obj)) return dynamic_cast<ts::InputDelegate*>(ref);
  return object_native_as<ts::InputDelegate>(obj);
}
}  // namespace jsb_shape

namespace {

void unpair_singleton(mirel2d::Ref* instance) {
  JSProxy* proxy = proxy_for_native(instance);
  bool held = proxy && proxy->holdsReference;
  proxy_erase(proxy);
  if (held) instance->release();
}

// The singleton's script object is let go first (with its reference), so
// that it never reaches the ended instance; getInstance then makes a new one.
template <class T>
bool destroy_instance(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_count_plain(cx, site);
  unpair_singleton(T::getInstance());
  T::destroyInstance();
  args.rval().setUndefined();
  return true;
}

// Engine members whose script form differs: results scripts do not get,
// parameters the engine takes by mutable reference.
void addFileInfo(ts::ArmatureDataManager* m, const std::string& config) { m->addArmatureFileInfo(config); }
void addFileInfoWithSheet(ts::ArmatureDataManager* m, const std::string& image, const std::string& plist,
                          const std::string& config) {
  m->addArmatureFileInfo(image, plist, config);
}
void updateDetector(ts::ColliderDetector* d, const Mat4& transform) {
  Mat4 copy = transform;
  d->updateTransform(copy);
}
bool containPointAt(ts::DisplayManager* m, const Vec2& point) {
  Vec2 copy = point;
  return m->containPoint(copy);
}
bool containXY(ts::DisplayManager* m, float x, float y) { return m->containPoint(x, y); }
void addDisplayNode(ts::DisplayManager* m, Node* node, int index) { m->addDisplay(node, index); }

}  // namespace

// Overloaded engine members by signature (named with their parameter count).
constexpr auto kArmatureAnimation_play3 = MX_MEMBER(ts::ArmatureAnimation, play, void(const std::string&, int, int));
constexpr auto kTween_play5 = MX_MEMBER(ts::Tween, play, void(ts::MovementBoneData*, int, int, int, int));
constexpr auto kArmature_init1 = MX_MEMBER(ts::Armature, init, bool(const std::string&));
constexpr auto kArmature_init2 = MX_MEMBER(ts::Armature, init, bool(const std::string&, ts::Bone*));
constexpr auto kBone_addDisplay2 = MX_MEMBER(ts::Bone, addDisplay, void(Node*, int));
constexpr auto kBone_init1 = MX_MEMBER(ts::Bone, init, bool(const std::string&));
constexpr auto kBone_removeFromParent1 = MX_MEMBER(ts::Bone, removeFromParent, void(bool));
constexpr auto kColliderDetector_init0 = MX_MEMBER(ts::ColliderDetector, init, bool());
constexpr auto kColliderDetector_init1 = MX_MEMBER(ts::ColliderDetector, init, bool(ts::Bone*));
constexpr auto kComAudio_stopBackgroundMusic0 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void());
constexpr auto kComAudio_stopBackgroundMusic1 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void(bool));
constexpr auto kComAudio_playBackgroundMusic0 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void());
constexpr auto kComAudio_playBackgroundMusic1 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*));
constexpr auto kComAudio_playBackgroundMusic2 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*, bool));
constexpr auto kComAudio_playEffect0 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int());
constexpr auto kComAudio_playEffect1 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*));
constexpr auto kComAudio_playEffect2 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*, bool));
constexpr auto kActionManagerEx_playActionByName2 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*));
constexpr auto kActionManagerEx_playActionByName3 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*, mirel2d::CallFunc*));
constexpr auto kActionObject_play0 = MX_MEMBER(ts::ActionObject, play, void());
constexpr auto kActionObject_play1 = MX_MEMBER(ts::ActionObject, play, void(mirel2d::CallFunc*));
constexpr auto kArmature_create1 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&));
constexpr auto kArmature_create0 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*());
constexpr auto kArmature_create2 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&, ts::Bone*));
constexpr auto kBone_create1 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*(const std::string&));
constexpr auto kBone_create0 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*());
constexpr auto kColliderDetector_create0 = MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*());
constexpr auto kColliderDetector_create1 =
    MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*(ts::Bone*));
constexpr auto kComRender_create2 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*(Node*, const char*));
constexpr auto kComRender_create0 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*());
constexpr auto kSkin_create1 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*(const std::string&));
constexpr auto kSkin_create0 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*());

// ---- ProcessBase
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_getCurrentFrameIndex, mxt_strict<&ts::ProcessBase::getCurrentFrameIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_getCurrentPercent, mxt_strict<&ts::ProcessBase::getCurrentPercent>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_getProcessScale, mxt_strict<&ts::ProcessBase::getProcessScale>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_getRawDuration, mxt_strict<&ts::ProcessBase::getRawDuration>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_isComplete, mxt_strict<&ts::ProcessBase::isComplete>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_isPause, mxt_strict<&ts::ProcessBase::isPause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_isPlaying, mxt_strict<&ts::ProcessBase::isPlaying>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_pause, mxt_strict<&ts::ProcessBase::pause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_play, mxt_strict<&ts::ProcessBase::play>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_resume, mxt_strict<&ts::ProcessBase::resume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_setIsComplete, mxt_strict<&ts::ProcessBase::setIsComplete>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_setIsPause, mxt_strict<&ts::ProcessBase::setIsPause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_setIsPlaying, mxt_strict<&ts::ProcessBase::setIsPlaying>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_setProcessScale, mxt_strict<&ts::ProcessBase::setProcessScale>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_stop, mxt_strict<&ts::ProcessBase::stop>)
MX_NAMED_METHOD(js_mirelx_tessaly_ProcessBase_update, mxt_strict<&ts::ProcessBase::update>)

const JSFunctionSpec js_mirelx_tessaly_ProcessBase_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, getCurrentFrameIndex, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, getCurrentPercent, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, getProcessScale, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, getRawDuration, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, isComplete, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, isPause, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, isPlaying, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, pause, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, play, 4),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, resume, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, setIsComplete, 1),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, setIsPause, 1),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, setIsPlaying, 1),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, setProcessScale, 1),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, stop, 0),
    MX_FN_OF(js_mirelx_tessaly_ProcessBase_, update, 1),
    JS_FS_END};

// ---- ArmatureAnimation
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_getAnimationData,
                mxt_strict<&ts::ArmatureAnimation::getAnimationData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_getCurrentMovementID,
                mxt_strict<&ts::ArmatureAnimation::getCurrentMovementID>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_getMovementCount,
                mxt_strict<&ts::ArmatureAnimation::getMovementCount>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_getSpeedScale, mxt_strict<&ts::ArmatureAnimation::getSpeedScale>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_gotoAndPause, mxt_strict<&ts::ArmatureAnimation::gotoAndPause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_gotoAndPlay, mxt_strict<&ts::ArmatureAnimation::gotoAndPlay>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_init, mxt_strict<&ts::ArmatureAnimation::init>)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureAnimation_play, mxt_strict<kArmatureAnimation_play3>, 1, -1, -1)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureAnimation_playWithIndex,
                         mxt_strict<&ts::ArmatureAnimation::playWithIndex>, 1, -1, -1)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureAnimation_playWithIndexes,
                         mxt_strict<&ts::ArmatureAnimation::playWithIndexes>, 1, -1, true)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureAnimation_playWithNames,
                         mxt_strict<&ts::ArmatureAnimation::playWithNames>, 1, -1, true)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_setAnimationData,
                mxt_strict<&ts::ArmatureAnimation::setAnimationData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureAnimation_setSpeedScale, mxt_strict<&ts::ArmatureAnimation::setSpeedScale>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ArmatureAnimation_create, &ts::ArmatureAnimation::create,
                 "mireltessaly::ArmatureAnimation")

const JSFunctionSpec js_mirelx_tessaly_ArmatureAnimation_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, getAnimationData, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, getCurrentMovementID, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, getMovementCount, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, getSpeedScale, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, gotoAndPause, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, gotoAndPlay, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, init, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, play, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, playWithIndex, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, playWithIndexes, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, playWithNames, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, setAnimationData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, setSpeedScale, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ArmatureAnimation_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ArmatureAnimation_, create, 1), JS_FS_END};

// ---- Tween
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_getAnimation, mxt_strict<&ts::Tween::getAnimation>)
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_gotoAndPause, mxt_strict<&ts::Tween::gotoAndPause>)
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_gotoAndPlay, mxt_strict<&ts::Tween::gotoAndPlay>)
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_init, mxt_strict<&ts::Tween::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_play, mxt_strict<kTween_play5>)
MX_NAMED_METHOD(js_mirelx_tessaly_Tween_setAnimation, mxt_strict<&ts::Tween::setAnimation>)
MX_NAMED_FACTORY(js_mirelx_tessaly_Tween_create, &ts::Tween::create, "mireltessaly::Tween")

const JSFunctionSpec js_mirelx_tessaly_Tween_methods[] = {MX_FN_OF(js_mirelx_tessaly_Tween_, getAnimation, 0),
                                                          MX_FN_OF(js_mirelx_tessaly_Tween_, gotoAndPause, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Tween_, gotoAndPlay, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Tween_, init, 1),
                                                          MX_FN_OF(js_mirelx_tessaly_Tween_, play, 5),
                                                          MX_FN_OF(js_mirelx_tessaly_Tween_, setAnimation, 1),
                                                          JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_Tween_statics[] = {MX_FN_OF(js_mirelx_tessaly_Tween_, create, 1), JS_FS_END};

// ---- Armature
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_addBone, mxt_strict<&ts::Armature::addBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBoundingBox, mxt_strict<&ts::Armature::getBoundingBox>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_changeBoneParent, mxt_strict<&ts::Armature::changeBoneParent>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getAnimation, mxt_strict<&ts::Armature::getAnimation>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getArmatureData, mxt_strict<&ts::Armature::getArmatureData>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBatchNode, mxt_strict<&ts::Armature::getBatchNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBlendFunc, mxt_strict<&ts::Armature::getBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBone, mxt_strict<&ts::Armature::getBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBoneAtPoint, mxt_strict<&ts::Armature::getBoneAtPoint>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getBoneDic, mxt_strict<&ts::Armature::getBoneDic>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getOffsetPoints, mxt_strict<&ts::Armature::getOffsetPoints>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getParentBone, mxt_strict<&ts::Armature::getParentBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_getVersion, mxt_strict<&ts::Armature::getVersion>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_Armature_init, mxt_strict<kArmature_init1>, mxt_strict<kArmature_init2>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_removeBone, mxt_strict<&ts::Armature::removeBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setAnimation, mxt_strict<&ts::Armature::setAnimation>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setArmatureData, mxt_strict<&ts::Armature::setArmatureData>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setBatchNode, mxt_strict<&ts::Armature::setBatchNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setBlendFunc, mxt_strict<&ts::Armature::setBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setParentBone, mxt_strict<&ts::Armature::setParentBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_setVersion, mxt_strict<&ts::Armature::setVersion>)
MX_NAMED_METHOD(js_mirelx_tessaly_Armature_updateOffsetPoint, mxt_strict<&ts::Armature::updateOffsetPoint>)
MX_NAMED_STATIC_OVERLOADS(js_mirelx_tessaly_Armature_create, kArmature_create1, kArmature_create0, kArmature_create2)

const JSFunctionSpec js_mirelx_tessaly_Armature_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_Armature_, addBone, 2),
    JS_FN("boundingBox", js_mirelx_tessaly_Armature_getBoundingBox, 0, kNativeFlags),
    MX_FN_OF(js_mirelx_tessaly_Armature_, changeBoneParent, 2),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getAnimation, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getArmatureData, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getBatchNode, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getBlendFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getBone, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getBoneAtPoint, 2),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getBoneDic, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getOffsetPoints, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getParentBone, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, getVersion, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, init, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, removeBone, 2),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setAnimation, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setArmatureData, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setBatchNode, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setBlendFunc, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setParentBone, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, setVersion, 1),
    MX_FN_OF(js_mirelx_tessaly_Armature_, updateOffsetPoint, 0),
    MX_FN_OF(js_mirelx_tessaly_Armature_, ctor, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_Armature_statics[] = {MX_FN_OF(js_mirelx_tessaly_Armature_, create, 0),
                                                             JS_FS_END};

// ---- Bone
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_addChildBone, mxt_strict<&ts::Bone::addChildBone>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_Bone_addDisplay, mxt_strict<kBone_addDisplay2>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_changeDisplayWithIndex, mxt_strict<&ts::Bone::changeDisplayWithIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_changeDisplayWithName, mxt_strict<&ts::Bone::changeDisplayWithName>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getArmature, mxt_strict<&ts::Bone::getArmature>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getBlendFunc, mxt_strict<&ts::Bone::getBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getChildArmature, mxt_strict<&ts::Bone::getChildArmature>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getColliderDetector, mxt_strict<&ts::Bone::getColliderDetector>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getDisplayManager, mxt_strict<&ts::Bone::getDisplayManager>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getDisplayRenderNode, mxt_strict<&ts::Bone::getDisplayRenderNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getDisplayRenderNodeType, mxt_strict<&ts::Bone::getDisplayRenderNodeType>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getNodeToArmatureTransform, mxt_strict<&ts::Bone::getNodeToArmatureTransform>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getParentBone, mxt_strict<&ts::Bone::getParentBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getTween, mxt_strict<&ts::Bone::getTween>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_getWorldInfo, mxt_strict<&ts::Bone::getWorldInfo>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_init, mxt_strict<kBone_init1>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_isBlendDirty, mxt_strict<&ts::Bone::isBlendDirty>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_isIgnoreMovementBoneData, mxt_strict<&ts::Bone::isIgnoreMovementBoneData>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_isTransformDirty, mxt_strict<&ts::Bone::isTransformDirty>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_removeChildBone, mxt_strict<&ts::Bone::removeChildBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_removeDisplay, mxt_strict<&ts::Bone::removeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_removeFromParent, mxt_strict<kBone_removeFromParent1>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setArmature, mxt_strict<&ts::Bone::setArmature>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setBlendDirty, mxt_strict<&ts::Bone::setBlendDirty>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setBlendFunc, mxt_strict<&ts::Bone::setBlendFunc>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setBoneData, mxt_strict<&ts::Bone::setBoneData>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setChildArmature, mxt_strict<&ts::Bone::setChildArmature>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setIgnoreMovementBoneData, mxt_strict<&ts::Bone::setIgnoreMovementBoneData>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setParentBone, mxt_strict<&ts::Bone::setParentBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_setTransformDirty, mxt_strict<&ts::Bone::setTransformDirty>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_updateColor, mxt_strict<&ts::Bone::updateColor>)
MX_NAMED_METHOD(js_mirelx_tessaly_Bone_updateZOrder, mxt_strict<&ts::Bone::updateZOrder>)
MX_NAMED_STATIC_OVERLOADS(js_mirelx_tessaly_Bone_create, kBone_create1, kBone_create0)

const JSFunctionSpec js_mirelx_tessaly_Bone_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_Bone_, addChildBone, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, addDisplay, 2),
    MX_FN_OF(js_mirelx_tessaly_Bone_, changeDisplayWithIndex, 2),
    MX_FN_OF(js_mirelx_tessaly_Bone_, changeDisplayWithName, 2),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getArmature, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getBlendFunc, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getChildArmature, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getColliderDetector, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getDisplayManager, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getDisplayRenderNode, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getDisplayRenderNodeType, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getNodeToArmatureTransform, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getParentBone, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getTween, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, getWorldInfo, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, init, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, isBlendDirty, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, isIgnoreMovementBoneData, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, isTransformDirty, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, removeChildBone, 2),
    MX_FN_OF(js_mirelx_tessaly_Bone_, removeDisplay, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, removeFromParent, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setArmature, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setBlendDirty, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setBlendFunc, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setBoneData, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setChildArmature, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setIgnoreMovementBoneData, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setParentBone, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, setTransformDirty, 1),
    MX_FN_OF(js_mirelx_tessaly_Bone_, updateColor, 0),
    MX_FN_OF(js_mirelx_tessaly_Bone_, updateZOrder, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_Bone_statics[] = {MX_FN_OF(js_mirelx_tessaly_Bone_, create, 0), JS_FS_END};

// ---- ArmatureDataManager
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureDataManager_addAnimationData,
                         mxt_strict<&ts::ArmatureDataManager::addAnimationData>, 2, std::string())
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureDataManager_addArmatureData,
                         mxt_strict<&ts::ArmatureDataManager::addArmatureData>, 2, std::string())
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureDataManager_addTextureData,
                         mxt_strict<&ts::ArmatureDataManager::addTextureData>, 2, std::string())
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ArmatureDataManager_addSpriteFrameFromFile,
                         mxt_strict<&ts::ArmatureDataManager::addSpriteFrameFromFile>, 2, std::string())
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ArmatureDataManager_addArmatureFileInfo, &addFileInfo,
                          &addFileInfoWithSheet)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_getAnimationData,
                mxt_strict<&ts::ArmatureDataManager::getAnimationData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_getAnimationDatas,
                mxt_strict<&ts::ArmatureDataManager::getAnimationDatas>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_getArmatureData,
                mxt_strict<&ts::ArmatureDataManager::getArmatureData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_getArmatureDatas,
                mxt_strict<&ts::ArmatureDataManager::getArmatureDatas>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_getTextureData,
                mxt_strict<&ts::ArmatureDataManager::getTextureData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_init, mxt_strict<&ts::ArmatureDataManager::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_isAutoLoadSpriteFile,
                mxt_strict<&ts::ArmatureDataManager::isAutoLoadSpriteFile>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_removeAnimationData,
                mxt_strict<&ts::ArmatureDataManager::removeAnimationData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_removeArmatureData,
                mxt_strict<&ts::ArmatureDataManager::removeArmatureData>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_removeArmatureFileInfo,
                mxt_strict<&ts::ArmatureDataManager::removeArmatureFileInfo>)
MX_NAMED_METHOD(js_mirelx_tessaly_ArmatureDataManager_removeTextureData,
                mxt_strict<&ts::ArmatureDataManager::removeTextureData>)
MX_NAMED_SINGLETON(js_mirelx_tessaly_ArmatureDataManager_getInstance, &ts::ArmatureDataManager::getInstance,
                   "mireltessaly::ArmatureDataManager")
MX_NATIVE(js_mirelx_tessaly_ArmatureDataManager_destroyInstance) {
  MX_SITE("js_mirelx_tessaly_ArmatureDataManager_destroyInstance");
  return destroy_instance<ts::ArmatureDataManager>(cx, argc, vp, site);
}

const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, addAnimationData, 2),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, addArmatureData, 2),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, addTextureData, 2),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, addSpriteFrameFromFile, 2),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, addArmatureFileInfo, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getAnimationData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getAnimationDatas, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getArmatureData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getArmatureDatas, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getTextureData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, init, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, isAutoLoadSpriteFile, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, removeAnimationData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, removeArmatureData, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, removeArmatureFileInfo, 1),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, removeTextureData, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getInstance, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, destroyInstance, 0), JS_FS_END};

// ---- BatchNode, ColliderDetector
MX_NAMED_FACTORY(js_mirelx_tessaly_BatchNode_create, &ts::BatchNode::create, "mireltessaly::BatchNode")
const JSFunctionSpec js_mirelx_tessaly_BatchNode_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_BatchNode_statics[] = {MX_FN_OF(js_mirelx_tessaly_BatchNode_, create, 0),
                                                              JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_getActive, mxt_strict<&ts::ColliderDetector::getActive>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_getBone, mxt_strict<&ts::ColliderDetector::getBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_getColliderBodyList,
                mxt_strict<&ts::ColliderDetector::getColliderBodyList>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ColliderDetector_init, mxt_strict<kColliderDetector_init0>,
                          mxt_strict<kColliderDetector_init1>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_removeAll, mxt_strict<&ts::ColliderDetector::removeAll>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_setActive, mxt_strict<&ts::ColliderDetector::setActive>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_setBone, mxt_strict<&ts::ColliderDetector::setBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_ColliderDetector_updateTransform, mxt_strict<&updateDetector>)
MX_NAMED_STATIC_OVERLOADS(js_mirelx_tessaly_ColliderDetector_create, kColliderDetector_create0,
                          kColliderDetector_create1)

const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, getActive, 0),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, getBone, 0),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, getColliderBodyList, 0),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, init, 0),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, removeAll, 0),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, setActive, 1),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, setBone, 1),
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, updateTransform, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, create, 0), JS_FS_END};

// ---- Data records
MX_NAMED_METHOD(js_mirelx_tessaly_AnimationData_addMovement, mxt_strict<&ts::AnimationData::addMovement>)
MX_NAMED_METHOD(js_mirelx_tessaly_AnimationData_getMovement, mxt_strict<&ts::AnimationData::getMovement>)
MX_NAMED_METHOD(js_mirelx_tessaly_AnimationData_getMovementCount, mxt_strict<&ts::AnimationData::getMovementCount>)
MX_NAMED_FACTORY(js_mirelx_tessaly_AnimationData_create, &ts::AnimationData::create, "mireltessaly::AnimationData")
const JSFunctionSpec js_mirelx_tessaly_AnimationData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_AnimationData_, addMovement, 1),
    MX_FN_OF(js_mirelx_tessaly_AnimationData_, getMovement, 1),
    MX_FN_OF(js_mirelx_tessaly_AnimationData_, getMovementCount, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_AnimationData_statics[] = {MX_FN_OF(js_mirelx_tessaly_AnimationData_, create, 0),
                                                                  JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_BaseData_getColor, mxt_strict<&ts::BaseData::getColor>)
MX_NAMED_METHOD(js_mirelx_tessaly_BaseData_setColor, mxt_strict<&ts::BaseData::setColor>)
MX_NAMED_FACTORY(js_mirelx_tessaly_BaseData_create, &ts::BaseData::create, "mireltessaly::BaseData")
const JSFunctionSpec js_mirelx_tessaly_BaseData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_BaseData_, getColor, 0), MX_FN_OF(js_mirelx_tessaly_BaseData_, setColor, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_BaseData_statics[] = {MX_FN_OF(js_mirelx_tessaly_BaseData_, create, 0),
                                                             JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ContourData_addVertex, mxt_strict<&ts::ContourData::addVertex>)
MX_NAMED_METHOD(js_mirelx_tessaly_ContourData_init, mxt_strict<&ts::ContourData::init>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ContourData_create, &ts::ContourData::create, "mireltessaly::ContourData")
const JSFunctionSpec js_mirelx_tessaly_ContourData_methods[] = {MX_FN_OF(js_mirelx_tessaly_ContourData_, addVertex, 1),
                                                                MX_FN_OF(js_mirelx_tessaly_ContourData_, init, 0),
                                                                JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ContourData_statics[] = {MX_FN_OF(js_mirelx_tessaly_ContourData_, create, 0),
                                                                JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_MovementData_addMovementBoneData, mxt_strict<&ts::MovementData::addMovementBoneData>)
MX_NAMED_METHOD(js_mirelx_tessaly_MovementData_getMovementBoneData, mxt_strict<&ts::MovementData::getMovementBoneData>)
MX_NAMED_FACTORY(js_mirelx_tessaly_MovementData_create, &ts::MovementData::create, "mireltessaly::MovementData")
const JSFunctionSpec js_mirelx_tessaly_MovementData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_MovementData_, addMovementBoneData, 1),
    MX_FN_OF(js_mirelx_tessaly_MovementData_, getMovementBoneData, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_MovementData_statics[] = {MX_FN_OF(js_mirelx_tessaly_MovementData_, create, 0),
                                                                 JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_TextureData_addContourData, mxt_strict<&ts::TextureData::addContourData>)
MX_NAMED_METHOD(js_mirelx_tessaly_TextureData_getContourData, mxt_strict<&ts::TextureData::getContourData>)
MX_NAMED_METHOD(js_mirelx_tessaly_TextureData_init, mxt_strict<&ts::TextureData::init>)
MX_NAMED_FACTORY(js_mirelx_tessaly_TextureData_create, &ts::TextureData::create, "mireltessaly::TextureData")
const JSFunctionSpec js_mirelx_tessaly_TextureData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_TextureData_, addContourData, 1),
    MX_FN_OF(js_mirelx_tessaly_TextureData_, getContourData, 1), MX_FN_OF(js_mirelx_tessaly_TextureData_, init, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_TextureData_statics[] = {MX_FN_OF(js_mirelx_tessaly_TextureData_, create, 0),
                                                                JS_FS_END};

// ---- Components
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ComAttribute_getFloat, mxt_strict<&ts::ComAttribute::getFloat>, 1, 0.0f)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ComAttribute_getBool, mxt_strict<&ts::ComAttribute::getBool>, 1, false)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ComAttribute_getString, mxt_strict<&ts::ComAttribute::getString>, 1,
                         std::string())
MX_NAMED_METHOD(js_mirelx_tessaly_ComAttribute_setFloat, mxt_strict<&ts::ComAttribute::setFloat>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAttribute_setString, mxt_strict<&ts::ComAttribute::setString>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAttribute_setInt, mxt_strict<&ts::ComAttribute::setInt>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAttribute_parse, mxt_strict<&ts::ComAttribute::parse>)
MX_NAMED_METHOD_DEFAULTS(js_mirelx_tessaly_ComAttribute_getInt, mxt_strict<&ts::ComAttribute::getInt>, 1, 0)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAttribute_setBool, mxt_strict<&ts::ComAttribute::setBool>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ComAttribute_create, &ts::ComAttribute::create, "mireltessaly::ComAttribute")
const JSFunctionSpec js_mirelx_tessaly_ComAttribute_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ComAttribute_, getFloat, 1),  MX_FN_OF(js_mirelx_tessaly_ComAttribute_, getBool, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAttribute_, getString, 1), MX_FN_OF(js_mirelx_tessaly_ComAttribute_, setFloat, 2),
    MX_FN_OF(js_mirelx_tessaly_ComAttribute_, setString, 2), MX_FN_OF(js_mirelx_tessaly_ComAttribute_, setInt, 2),
    MX_FN_OF(js_mirelx_tessaly_ComAttribute_, parse, 1),     MX_FN_OF(js_mirelx_tessaly_ComAttribute_, getInt, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAttribute_, setBool, 2),   JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ComAttribute_statics[] = {MX_FN_OF(js_mirelx_tessaly_ComAttribute_, create, 0),
                                                                 JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_stopAllEffects, mxt_strict<&ts::ComAudio::stopAllEffects>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_getEffectsVolume, mxt_strict<&ts::ComAudio::getEffectsVolume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_stopEffect, mxt_strict<&ts::ComAudio::stopEffect>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_getBackgroundMusicVolume,
                mxt_strict<&ts::ComAudio::getBackgroundMusicVolume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_willPlayBackgroundMusic, mxt_strict<&ts::ComAudio::willPlayBackgroundMusic>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_setBackgroundMusicVolume,
                mxt_strict<&ts::ComAudio::setBackgroundMusicVolume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_end, mxt_strict<&ts::ComAudio::end>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_start, mxt_strict<&ts::ComAudio::start>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ComAudio_stopBackgroundMusic, mxt_strict<kComAudio_stopBackgroundMusic0>,
                          mxt_strict<kComAudio_stopBackgroundMusic1>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_pauseBackgroundMusic, mxt_strict<&ts::ComAudio::pauseBackgroundMusic>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_isBackgroundMusicPlaying,
                mxt_strict<&ts::ComAudio::isBackgroundMusicPlaying>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_isLoop, mxt_strict<&ts::ComAudio::isLoop>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_resumeAllEffects, mxt_strict<&ts::ComAudio::resumeAllEffects>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_pauseAllEffects, mxt_strict<&ts::ComAudio::pauseAllEffects>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_preloadBackgroundMusic, mxt_strict<&ts::ComAudio::preloadBackgroundMusic>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ComAudio_playBackgroundMusic, mxt_strict<kComAudio_playBackgroundMusic0>,
                          mxt_strict<kComAudio_playBackgroundMusic1>, mxt_strict<kComAudio_playBackgroundMusic2>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_stop, mxt_strict<&ts::ComAudio::stop>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ComAudio_playEffect, mxt_strict<kComAudio_playEffect0>,
                          mxt_strict<kComAudio_playEffect1>, mxt_strict<kComAudio_playEffect2>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_preloadEffect, mxt_strict<&ts::ComAudio::preloadEffect>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_setLoop, mxt_strict<&ts::ComAudio::setLoop>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_unloadEffect, mxt_strict<&ts::ComAudio::unloadEffect>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_rewindBackgroundMusic, mxt_strict<&ts::ComAudio::rewindBackgroundMusic>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_pauseEffect, mxt_strict<&ts::ComAudio::pauseEffect>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_resumeBackgroundMusic, mxt_strict<&ts::ComAudio::resumeBackgroundMusic>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_setFile, mxt_strict<&ts::ComAudio::setFile>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_setEffectsVolume, mxt_strict<&ts::ComAudio::setEffectsVolume>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_getFile, mxt_strict<&ts::ComAudio::getFile>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComAudio_resumeEffect, mxt_strict<&ts::ComAudio::resumeEffect>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ComAudio_create, &ts::ComAudio::create, "mireltessaly::ComAudio")
const JSFunctionSpec js_mirelx_tessaly_ComAudio_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, stopAllEffects, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, getEffectsVolume, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, stopEffect, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, getBackgroundMusicVolume, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, willPlayBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, setBackgroundMusicVolume, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, end, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, start, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, stopBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, pauseBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, isBackgroundMusicPlaying, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, isLoop, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, resumeAllEffects, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, pauseAllEffects, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, preloadBackgroundMusic, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, playBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, stop, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, playEffect, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, preloadEffect, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, setLoop, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, unloadEffect, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, rewindBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, pauseEffect, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, resumeBackgroundMusic, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, setFile, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, setEffectsVolume, 1),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, getFile, 0),
    MX_FN_OF(js_mirelx_tessaly_ComAudio_, resumeEffect, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ComAudio_statics[] = {MX_FN_OF(js_mirelx_tessaly_ComAudio_, create, 0),
                                                             JS_FS_END};

MX_NAMED_FACTORY(js_mirelx_tessaly_ComController_create, &ts::ComController::create, "mireltessaly::ComController")
const JSFunctionSpec js_mirelx_tessaly_ComController_methods[] = {MX_FN_OF(js_mirelx_tessaly_ComController_, ctor, 0),
                                                                  JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ComController_statics[] = {MX_FN_OF(js_mirelx_tessaly_ComController_, create, 0),
                                                                  JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ComExtensionData_setActionTag, mxt_strict<&ts::ComExtensionData::setActionTag>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComExtensionData_getCustomProperty,
                mxt_strict<&ts::ComExtensionData::getCustomProperty>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComExtensionData_getActionTag, mxt_strict<&ts::ComExtensionData::getActionTag>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComExtensionData_setCustomProperty,
                mxt_strict<&ts::ComExtensionData::setCustomProperty>)
MX_NAMED_FACTORY(js_mirelx_tessaly_ComExtensionData_create, &ts::ComExtensionData::create,
                 "mireltessaly::ComExtensionData")
const JSFunctionSpec js_mirelx_tessaly_ComExtensionData_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ComExtensionData_, setActionTag, 1),
    MX_FN_OF(js_mirelx_tessaly_ComExtensionData_, getCustomProperty, 0),
    MX_FN_OF(js_mirelx_tessaly_ComExtensionData_, getActionTag, 0),
    MX_FN_OF(js_mirelx_tessaly_ComExtensionData_, setCustomProperty, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ComExtensionData_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ComExtensionData_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ComRender_setNode, mxt_strict<&ts::ComRender::setNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_ComRender_getNode, mxt_strict<&ts::ComRender::getNode>)
MX_NAMED_STATIC_OVERLOADS(js_mirelx_tessaly_ComRender_create, kComRender_create2, kComRender_create0)
const JSFunctionSpec js_mirelx_tessaly_ComRender_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ComRender_, setNode, 1), MX_FN_OF(js_mirelx_tessaly_ComRender_, getNode, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ComRender_statics[] = {MX_FN_OF(js_mirelx_tessaly_ComRender_, create, 0),
                                                              JS_FS_END};

// ---- Actions
MX_NAMED_METHOD(js_mirelx_tessaly_ActionManagerEx_stopActionByName, mxt_strict<&ts::ActionManagerEx::stopActionByName>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionManagerEx_getActionByName, mxt_strict<&ts::ActionManagerEx::getActionByName>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionManagerEx_getTessalyVersionNumber,
                mxt_strict<&ts::ActionManagerEx::getTessalyVersionNumber>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ActionManagerEx_playActionByName,
                          mxt_strict<kActionManagerEx_playActionByName2>,
                          mxt_strict<kActionManagerEx_playActionByName3>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionManagerEx_releaseActions, mxt_strict<&ts::ActionManagerEx::releaseActions>)
MX_NAMED_SINGLETON(js_mirelx_tessaly_ActionManagerEx_getInstance, &ts::ActionManagerEx::getInstance,
                   "mireltessaly::ActionManagerEx")
MX_NATIVE(js_mirelx_tessaly_ActionManagerEx_destroyInstance) {
  MX_SITE("js_mirelx_tessaly_ActionManagerEx_destroyInstance");
  return destroy_instance<ts::ActionManagerEx>(cx, argc, vp, site);
}
const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, stopActionByName, 2),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, getActionByName, 2),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, getTessalyVersionNumber, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, playActionByName, 2),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, releaseActions, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, destroyInstance, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, getInstance, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_setCurrentTime, mxt_strict<&ts::ActionObject::setCurrentTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_pause, mxt_strict<&ts::ActionObject::pause>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_setName, mxt_strict<&ts::ActionObject::setName>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_setUnitTime, mxt_strict<&ts::ActionObject::setUnitTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_getTotalTime, mxt_strict<&ts::ActionObject::getTotalTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_getName, mxt_strict<&ts::ActionObject::getName>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_stop, mxt_strict<&ts::ActionObject::stop>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_ActionObject_play, mxt_strict<kActionObject_play0>,
                          mxt_strict<kActionObject_play1>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_getCurrentTime, mxt_strict<&ts::ActionObject::getCurrentTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_removeActionNode, mxt_strict<&ts::ActionObject::removeActionNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_getLoop, mxt_strict<&ts::ActionObject::getLoop>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_addActionNode, mxt_strict<&ts::ActionObject::addActionNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_getUnitTime, mxt_strict<&ts::ActionObject::getUnitTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_isPlaying, mxt_strict<&ts::ActionObject::isPlaying>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_updateToFrameByTime, mxt_strict<&ts::ActionObject::updateToFrameByTime>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_setLoop, mxt_strict<&ts::ActionObject::setLoop>)
MX_NAMED_METHOD(js_mirelx_tessaly_ActionObject_simulationActionUpdate,
                mxt_strict<&ts::ActionObject::simulationActionUpdate>)
const JSFunctionSpec js_mirelx_tessaly_ActionObject_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, setCurrentTime, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, pause, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, setName, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, setUnitTime, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, getTotalTime, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, getName, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, stop, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, play, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, getCurrentTime, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, removeActionNode, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, getLoop, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, addActionNode, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, getUnitTime, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, isPlaying, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, updateToFrameByTime, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, setLoop, 1),
    MX_FN_OF(js_mirelx_tessaly_ActionObject_, simulationActionUpdate, 1),
    JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_isAccelerometerEnabled,
                mxt_strict<&ts::InputDelegate::isAccelerometerEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_setKeypadEnabled, mxt_strict<&ts::InputDelegate::setKeypadEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_getTouchMode, mxt_strict<&ts::InputDelegate::getTouchMode>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_setAccelerometerEnabled,
                mxt_strict<&ts::InputDelegate::setAccelerometerEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_isKeypadEnabled, mxt_strict<&ts::InputDelegate::isKeypadEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_isTouchEnabled, mxt_strict<&ts::InputDelegate::isTouchEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_setTouchPriority, mxt_strict<&ts::InputDelegate::setTouchPriority>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_getTouchPriority, mxt_strict<&ts::InputDelegate::getTouchPriority>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_setTouchEnabled, mxt_strict<&ts::InputDelegate::setTouchEnabled>)
MX_NAMED_METHOD(js_mirelx_tessaly_InputDelegate_setTouchMode, mxt_strict<&ts::InputDelegate::setTouchMode>)
const JSFunctionSpec js_mirelx_tessaly_InputDelegate_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, isAccelerometerEnabled, 0),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, setKeypadEnabled, 1),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, getTouchMode, 0),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, setAccelerometerEnabled, 1),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, isKeypadEnabled, 0),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, isTouchEnabled, 0),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, setTouchPriority, 1),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, getTouchPriority, 0),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, setTouchEnabled, 1),
    MX_FN_OF(js_mirelx_tessaly_InputDelegate_, setTouchMode, 1),
    JS_FS_END};

// ---- Displays
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_getColliderDetector,
                mxt_strict<&ts::DecorativeDisplay::getColliderDetector>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_getDisplay, mxt_strict<&ts::DecorativeDisplay::getDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_setDisplay, mxt_strict<&ts::DecorativeDisplay::setDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_init, mxt_strict<&ts::DecorativeDisplay::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_setDisplayData, mxt_strict<&ts::DecorativeDisplay::setDisplayData>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_getDisplayData, mxt_strict<&ts::DecorativeDisplay::getDisplayData>)
MX_NAMED_METHOD(js_mirelx_tessaly_DecorativeDisplay_setColliderDetector,
                mxt_strict<&ts::DecorativeDisplay::setColliderDetector>)
MX_NAMED_FACTORY(js_mirelx_tessaly_DecorativeDisplay_create, &ts::DecorativeDisplay::create,
                 "mireltessaly::DecorativeDisplay")
const JSFunctionSpec js_mirelx_tessaly_DecorativeDisplay_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, getColliderDetector, 0),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, getDisplay, 0),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, setDisplay, 1),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, init, 0),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, setDisplayData, 1),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, getDisplayData, 0),
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, setColliderDetector, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_DecorativeDisplay_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_DecorativeDisplay_, create, 0), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getCurrentDecorativeDisplay,
                mxt_strict<&ts::DisplayManager::getCurrentDecorativeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getDisplayRenderNode,
                mxt_strict<&ts::DisplayManager::getDisplayRenderNode>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getAnchorPointInPoints,
                mxt_strict<&ts::DisplayManager::getAnchorPointInPoints>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_setCurrentDecorativeDisplay,
                mxt_strict<&ts::DisplayManager::setCurrentDecorativeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getDisplayRenderNodeType,
                mxt_strict<&ts::DisplayManager::getDisplayRenderNodeType>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_removeDisplay, mxt_strict<&ts::DisplayManager::removeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_setForceChangeDisplay,
                mxt_strict<&ts::DisplayManager::setForceChangeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_init, mxt_strict<&ts::DisplayManager::init>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getContentSize, mxt_strict<&ts::DisplayManager::getContentSize>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getBoundingBox, mxt_strict<&ts::DisplayManager::getBoundingBox>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_DisplayManager_addDisplay, mxt_strict<&addDisplayNode>)
MX_NAMED_METHOD_OVERLOADS(js_mirelx_tessaly_DisplayManager_containPoint, &containXY, &containPointAt)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_initDisplayList, mxt_strict<&ts::DisplayManager::initDisplayList>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_changeDisplayWithIndex,
                mxt_strict<&ts::DisplayManager::changeDisplayWithIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_changeDisplayWithName,
                mxt_strict<&ts::DisplayManager::changeDisplayWithName>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_isForceChangeDisplay,
                mxt_strict<&ts::DisplayManager::isForceChangeDisplay>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getDecorativeDisplayByIndex,
                mxt_strict<&ts::DisplayManager::getDecorativeDisplayByIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getCurrentDisplayIndex,
                mxt_strict<&ts::DisplayManager::getCurrentDisplayIndex>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getAnchorPoint, mxt_strict<&ts::DisplayManager::getAnchorPoint>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_getDecorativeDisplayList,
                mxt_strict<&ts::DisplayManager::getDecorativeDisplayList>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_isVisible, mxt_strict<&ts::DisplayManager::isVisible>)
MX_NAMED_METHOD(js_mirelx_tessaly_DisplayManager_setVisible, mxt_strict<&ts::DisplayManager::setVisible>)
MX_NAMED_FACTORY(js_mirelx_tessaly_DisplayManager_create, &ts::DisplayManager::create, "mireltessaly::DisplayManager")
const JSFunctionSpec js_mirelx_tessaly_DisplayManager_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getCurrentDecorativeDisplay, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getDisplayRenderNode, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getAnchorPointInPoints, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, setCurrentDecorativeDisplay, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getDisplayRenderNodeType, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, removeDisplay, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, setForceChangeDisplay, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, init, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getContentSize, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getBoundingBox, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, addDisplay, 2),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, containPoint, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, initDisplayList, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, changeDisplayWithIndex, 2),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, changeDisplayWithName, 2),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, isForceChangeDisplay, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getDecorativeDisplayByIndex, 1),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getCurrentDisplayIndex, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getAnchorPoint, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, getDecorativeDisplayList, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, isVisible, 0),
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, setVisible, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_DisplayManager_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_DisplayManager_, create, 1), JS_FS_END};

MX_NAMED_METHOD(js_mirelx_tessaly_Skin_getBone, mxt_strict<&ts::Skin::getBone>)
MX_NAMED_METHOD(js_mirelx_tessaly_Skin_getNodeToWorldTransformAR, mxt_strict<&ts::Skin::getNodeToWorldTransformAR>)
MX_NAMED_METHOD(js_mirelx_tessaly_Skin_getDisplayName, mxt_strict<&ts::Skin::getDisplayName>)
MX_NAMED_METHOD(js_mirelx_tessaly_Skin_updateArmatureTransform, mxt_strict<&ts::Skin::updateArmatureTransform>)
MX_NAMED_METHOD(js_mirelx_tessaly_Skin_setBone, mxt_strict<&ts::Skin::setBone>)
MX_NAMED_STATIC_OVERLOADS(js_mirelx_tessaly_Skin_create, kSkin_create1, kSkin_create0)
MX_NAMED_FACTORY(js_mirelx_tessaly_Skin_createWithSpriteFrameName, &ts::Skin::createWithSpriteFrameName,
                 "mireltessaly::Skin")
const JSFunctionSpec js_mirelx_tessaly_Skin_methods[] = {
    MX_FN_OF(js_mirelx_tessaly_Skin_, getBone, 0),
    MX_FN_OF(js_mirelx_tessaly_Skin_, getNodeToWorldTransformAR, 0),
    MX_FN_OF(js_mirelx_tessaly_Skin_, getDisplayName, 0),
    MX_FN_OF(js_mirelx_tessaly_Skin_, updateArmatureTransform, 0),
    MX_FN_OF(js_mirelx_tessaly_Skin_, setBone, 1),
    JS_FS_END};
const JSFunctionSpec js_mirelx_tessaly_Skin_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_Skin_, create, 0), MX_FN_OF(js_mirelx_tessaly_Skin_, createWithSpriteFrameName, 1),
    JS_FS_END};
