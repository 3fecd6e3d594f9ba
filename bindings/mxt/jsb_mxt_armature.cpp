// Natives of the armature, data, display, component and action classes of
// `mxt`. Object parameters are strict (jsb_mxt_binding.h): a bound object of
// another class is refused with "Invalid Native Object".

#include <string>
#include <vector>

#include "actions/ActionInstant.h"
#include "bindings/mxt/jsb_mxt_auto.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "bindings/runtime/jsb_proxy.h"
#include "js/PropertySpec.h"
#include "tessaly/TessalyTypes.h"

// Binds the armature animation classes, with their data records, components, actions and displays,
// to script natives. A call goes from a table row through an invoker, which converts `this` and
// the arguments, to an engine member or to one of the small adapter functions below. The argument
// and `this` specializations, the adapters and the signature constants stand first because the
// rows further down use them. Rows after MX_LATER_STAGE point to natives that are only declared
// here. The two managers are singletons, and ending one first cuts the tie between the instance
// and its script object.
#define MX_SOURCE_PATH "auto/jsb_mirelx_tessaly_auto"

namespace ts = mireltessaly;

// The natives of the classes' later stage (manual/mxt/jsb_mxt_armature_manual.cpp).
MX_NATIVE(js_mirelx_ArmatureAnimation_setMovementEventCallFunc);
// Listed in the ArmatureAnimation table with the script name spelled out, since this function
// lacks the `tessaly` part that the names generated here carry.
MX_NATIVE(js_mirelx_ArmatureAnimation_setFrameEventCallFunc);
// Scripts see this as addArmatureFileInfoAsync of ArmatureDataManager. The two names differ, so a
// search for the script name finds the table row and not this function.
MX_NATIVE(jsb_Animation_addArmatureFileInfoAsyncCallFunc);
// Its row gives just the class and the method name, from which the macro forms the function name.
// Renaming this function, the class or the row alone would break that match.
MX_NATIVE(js_mirelx_tessaly_ActionManagerEx_initWithDictionaryEx);
// The sole entry in ColliderBody's method table; it too is found through the name formed from
// class and method.
MX_NATIVE(js_mirelx_tessaly_ColliderBody_getCalculatedVertexList);
using mirel2d::Mat4;
using mirel2d::Node;
using mirel2d::Vec2;

namespace jsb_native {
// Lets natives take a list of integers as a parameter. The first base argument is the type the
// engine member declares, a const reference, and the second is the plain vector that convert
// fills. It must be declared before a table row makes use of such a parameter, or the general
// template would be instantiated instead.
template <>
struct Arg<std::vector<int>> : SimpleArg<const std::vector<int>&, std::vector<int>> {
  // `out` is filled in place, and the status alone tells the caller whether it may be used. After
  // Failed its content should not be relied on.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<int>& out) {
    // The conversion has just two outcomes, so they map directly to Ok and Failed; no error is
    // reported at this point.
    return jsval_to_int_vector(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The input settings are an interface of components: the engine object of
// `this` is asked for it, never taken for it.
template <>
ts::InputDelegate* this_native<ts::InputDelegate>(JSContext*, const JS::CallArgs& args) {
  // As with other natives, `this` can be undefined or a primitive when the function is called
  // detached from its object. Null is returned then, before toObject() is reached, which demands
  // an object value.
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  // This is a raw pointer that is not rooted, so nothing that can start a garbage collection may
  // be inserted between here and its last use below.
  JSObject* obj = &thisv.toObject();
  // Objects whose engine side is a Ref are decided here for good. A Ref whose real class
  // implements InputDelegate gives the adjusted interface pointer; one that does not, for instance
  // a plain node, gives null and does not fall through to the next line. Using the Ref's address
  // directly would be wrong, since the interface can lie at another offset in the object.
  if (auto* ref = object_native_as<mirel2d::Ref>(obj)) return dynamic_cast<ts::InputDelegate*>(ref);
  // Reached when the object does not resolve to a Ref. It may still be bound as the interface
  // itself, and then no cast is needed.
  return object_native_as<ts::InputDelegate>(obj);
}
}  // namespace jsb_native

namespace {

// Cuts the link between an engine singleton and its script object, and gives back the reference
// held for the script side, if there is one. The caller must still end the instance itself
// afterwards.
void unpair_singleton(mirel2d::Ref* instance) {
  // The result can be null, namely when no script object is paired with the instance. The lines
  // below allow for that.
  JSProxy* proxy = proxy_for_native(instance);
  // The flag is copied out before the erase, because the proxy record must not be read once it has
  // been erased. The null test comes first, so an instance without a proxy counts as not held.
  bool held = proxy && proxy->holdsReference;
  // The pairing is removed before the release, so that no lookup can lead to the instance while
  // its count goes down.
  proxy_erase(proxy);
  // Gives back exactly the one reference the proxy held. With a count of 2, one for the engine and
  // one for the script side, this leaves 1 for destroyInstance to deal with. Releasing without
  // `held` would take away a reference that belongs to someone else.
  if (held) instance->release();
}

// The singleton's script object is let go first (with its reference), so
// that it never reaches the ended instance; getInstance then makes a new one.
template <class T>
bool destroy_instance(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  // The raw argc and vp are wrapped here because this function is bound directly with its site,
  // not through an invoker that has already unpacked the arguments.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The count is tested before anything is touched, so a call such as destroyInstance(1) fails and
  // leaves the singleton and its script object as they were.
  if (argc != 0) return native_fail_count_plain(cx, site);
  // The instance is fetched while it still exists, since the proxy is looked up by its address.
  // After destroyInstance that address would be stale, and a getInstance call would bring up a
  // fresh instance in place of the one to be unpaired.
  unpair_singleton(T::getInstance());
  // Runs after the unpairing, so the script object has already lost its tie to the instance when
  // the engine ends it.
  T::destroyInstance();
  // Scripts get no result from this call; success is told by the returned true.
  args.rval().setUndefined();
  return true;
}

// Engine members whose script form differs: results scripts do not get,
// parameters the engine takes by mutable reference.
void addFileInfo(ts::ArmatureDataManager* m, const std::string& config) { m->addArmatureFileInfo(config); }
// The form with three strings. It has a name of its own, and not an overload of addFileInfo, so
// that the table row can take its address without spelling out a signature. The first parameter is
// the engine object of `this`; script arguments start at the second.
void addFileInfoWithSheet(ts::ArmatureDataManager* m, const std::string& image, const std::string& plist,
                          const std::string& config) {
  // The config file comes last here, whereas in the short form it is the sole argument. With one
  // argument a script passes (config), with three (image, plist, config).
  m->addArmatureFileInfo(image, plist, config);
}
// Stands in for ColliderDetector::updateTransform, which wants a mutable matrix, while a converted
// argument arrives as const.
void updateDetector(ts::ColliderDetector* d, const Mat4& transform) {
  // A const reference cannot bind to the engine's mutable one, so a local copy is passed. Whatever
  // the engine might write into it ends with this call and does not reach the script's matrix.
  Mat4 copy = transform;
  d->updateTransform(copy);
}
// The point form of containPoint. It is listed together with containXY, and the two differ in
// argument count: one point here, two numbers there.
bool containPointAt(ts::DisplayManager* m, const Vec2& point) {
  // Copied for the same reason as the matrix above: the engine member takes the point by mutable
  // reference.
  Vec2 copy = point;
  // The local is an lvalue of type Vec2, so this picks the point overload of containPoint and not
  // the one with two floats.
  return m->containPoint(copy);
}
// Gives the two-float overload a plain name, so that the row needs no signature cast. A script
// call containPoint(3, 4) arrives here with x = 3 and y = 4.
bool containXY(ts::DisplayManager* m, float x, float y) { return m->containPoint(x, y); }
void addDisplayNode(ts::DisplayManager* m, Node* node, int index) { m->addDisplay(node, index); }

}  // namespace

// Overloaded engine members by signature (named with their parameter count).
constexpr auto kArmatureAnimation_play3 = MX_MEMBER(ts::ArmatureAnimation, play, void(const std::string&, int, int));
// The row for this one fills in nothing. Compare ArmatureAnimation's play, whose row supplies -1
// for both trailing integers, so that play("run") becomes play("run", -1, -1); a script calling
// the tween's play has to give the five values itself.
constexpr auto kTween_play5 = MX_MEMBER(ts::Tween, play, void(ts::MovementBoneData*, int, int, int, int));
// This form and the next share one row with a minimum of one argument. The engine's inherited or
// parameterless forms of init, if a script wants them, are not reachable through that row.
constexpr auto kArmature_init1 = MX_MEMBER(ts::Armature, init, bool(const std::string&));
// Adds a bone as second argument. In its row it is wrapped in mxt_strict, so an object of another
// bound class in that place is refused.
constexpr auto kArmature_init2 = MX_MEMBER(ts::Armature, init, bool(const std::string&, ts::Bone*));
// The row lists this as its single candidate, so scripts can add a display by node and index
// through Bone. DisplayManager offers the same shape through addDisplayNode.
constexpr auto kBone_addDisplay2 = MX_MEMBER(ts::Bone, addDisplay, void(Node*, int));
// One signature is bound for Bone's init, the one with a name, although Bone.create below also
// works without arguments.
constexpr auto kBone_init1 = MX_MEMBER(ts::Bone, init, bool(const std::string&));
// Bound without a default, so the script has to state the flag explicitly.
constexpr auto kBone_removeFromParent1 = MX_MEMBER(ts::Bone, removeFromParent, void(bool));
// The type between the parentheses is what selects an overload, and it has to match the engine's
// declaration exactly, return type included. A changed signature there shows up as a compile error
// on a line like this one.
constexpr auto kColliderDetector_init0 = MX_MEMBER(ts::ColliderDetector, init, bool());
// Together with the form above it makes up one row, where no argument picks the former and a bone
// picks this one.
constexpr auto kColliderDetector_init1 = MX_MEMBER(ts::ColliderDetector, init, bool(ts::Bone*));
// Stopping without an argument is bound to the engine's own parameterless form, so the engine and
// not the binding decides what a missing flag means.
constexpr auto kComAudio_stopBackgroundMusic0 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void());
// The form in which the script passes the flag itself.
constexpr auto kComAudio_stopBackgroundMusic1 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void(bool));
// Three forms of playBackgroundMusic follow, with zero, one and two parameters. As no two have the
// same length, the argument count is enough to tell them apart.
constexpr auto kComAudio_playBackgroundMusic0 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void());
// Takes a C string, so the characters must stay valid for the length of the call; they belong to
// the converted argument and not to the component.
constexpr auto kComAudio_playBackgroundMusic1 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*));
// The longest form. The flag can be given only together with the string, since no form takes a
// bool alone.
constexpr auto kComAudio_playBackgroundMusic2 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*, bool));
// Unlike the music calls, the effect calls return a number, which goes back to the script. The
// return type is part of the signature here, so writing void would not match.
constexpr auto kComAudio_playEffect0 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int());
// The middle one of three forms: playEffect() uses the one above, playEffect("a.mp3") this one,
// and playEffect("a.mp3", true) the next.
constexpr auto kComAudio_playEffect1 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*));
// Same shape as the two-parameter music form, except that it has a result.
constexpr auto kComAudio_playEffect2 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*, bool));
// Both forms return the ActionObject found for the two strings, and the minimum in their shared
// row is two, so a single string is turned down.
constexpr auto kActionManagerEx_playActionByName2 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*));
// The optional third argument is an engine CallFunc action and not a bare script function. Being
// an object parameter under mxt_strict, another bound class is refused there.
constexpr auto kActionManagerEx_playActionByName3 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*, mirel2d::CallFunc*));
// ActionObject.play has its own pair of forms; this one serves a call with no arguments.
constexpr auto kActionObject_play0 = MX_MEMBER(ts::ActionObject, play, void());
// Takes the same kind of CallFunc object as playActionByName above, so a script has to make the
// action first and pass that.
constexpr auto kActionObject_play1 = MX_MEMBER(ts::ActionObject, play, void(mirel2d::CallFunc*));
// From here on the constants name static functions, which have no object of their own. They are
// used in rows with static_overloads, where the script arguments begin at the first parameter.
constexpr auto kArmature_create1 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&));
// The row for create lists the forms in the order one, none, two. Since they differ in length, a
// call without arguments still fits this one alone.
constexpr auto kArmature_create0 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*());
// Mirrors the two-parameter init above, so an armature can be given its bone at creation or later
// through init.
constexpr auto kArmature_create2 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&, ts::Bone*));
// Makes a bone from a name. The row pairs it with the empty form below and sets the minimum to
// zero arguments.
constexpr auto kBone_create1 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*(const std::string&));
// Gives a bone without a name; a script can then call init with one, as the form with a string is
// bound there.
constexpr auto kBone_create0 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*());
// The create pair mirrors the init pair of the same class: nothing, or a bone.
constexpr auto kColliderDetector_create0 = MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*());
// The bone argument is typed as ts::Bone, so the created detector is tied to a bone of this
// library and not to a general node.
constexpr auto kColliderDetector_create1 =
    MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*(ts::Bone*));
// ComRender's create takes zero or two arguments. A call with a node alone passes the minimum of
// zero set in the row, but fits neither signature.
constexpr auto kComRender_create2 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*(Node*, const char*));
// The empty form; a node can be given afterwards with setNode.
constexpr auto kComRender_create0 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*());
// Skin is created from a string or from nothing through this pair. Creation by sprite frame name
// is a separate static, createWithSpriteFrameName, and not an overload, because both take one
// string and could not be told apart by their arguments.
constexpr auto kSkin_create1 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*(const std::string&));
// With no string given, this form is the one that fits. It is the last of the signature constants;
// the rows below refer to them by these names, so a renamed constant must be changed there too.
constexpr auto kSkin_create0 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*());

// ---- ProcessBase
// clang-format off
#define TESSALY_PROCESSBASE_METHODS(M, B, R) \
  M(ProcessBase, getCurrentFrameIndex) \
  M(ProcessBase, getCurrentPercent) \
  M(ProcessBase, getProcessScale) \
  M(ProcessBase, getRawDuration) \
  M(ProcessBase, isComplete) \
  M(ProcessBase, isPause) \
  M(ProcessBase, isPlaying) \
  M(ProcessBase, pause) \
  M(ProcessBase, play) \
  M(ProcessBase, resume) \
  M(ProcessBase, setIsComplete) \
  M(ProcessBase, setIsPause) \
  M(ProcessBase, setIsPlaying) \
  M(ProcessBase, setProcessScale) \
  M(ProcessBase, stop) \
  M(ProcessBase, update)
// clang-format on
MX_METHOD_TABLE(ProcessBase, TESSALY_PROCESSBASE_METHODS)

// ---- ArmatureAnimation
// clang-format off
#define TESSALY_ARMATUREANIMATION_METHODS(M, B, R) \
  B(ArmatureAnimation, getAnimationData, method<mxt_strict<&ts::ArmatureAnimation::getAnimationData>>()) \
  B(ArmatureAnimation, getCurrentMovementID, method<mxt_strict<&ts::ArmatureAnimation::getCurrentMovementID>>()) \
  B(ArmatureAnimation, getMovementCount, method<mxt_strict<&ts::ArmatureAnimation::getMovementCount>>()) \
  M(ArmatureAnimation, getSpeedScale) \
  M(ArmatureAnimation, gotoAndPause) \
  M(ArmatureAnimation, gotoAndPlay) \
  M(ArmatureAnimation, init) \
  B(ArmatureAnimation, play, counted<1>(method_defaults<mxt_strict<kArmatureAnimation_play3>, 1>(-1, -1))) \
  B(ArmatureAnimation, playWithIndex, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithIndex>, 1>(-1, -1))) \
  B(ArmatureAnimation, playWithIndexes, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithIndexes>, 1>(-1, true))) \
  B(ArmatureAnimation, playWithNames, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithNames>, 1>(-1, true))) \
  B(ArmatureAnimation, setAnimationData, method<mxt_strict<&ts::ArmatureAnimation::setAnimationData>>()) \
  M(ArmatureAnimation, setSpeedScale) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("setMovementEventCallFunc", js_mirelx_ArmatureAnimation_setMovementEventCallFunc, 2)) \
  R(MX_FN_AS("setFrameEventCallFunc", js_mirelx_ArmatureAnimation_setFrameEventCallFunc, 2))
// clang-format on
// clang-format off
#define TESSALY_ARMATUREANIMATION_STATICS(S, F, B, R) \
  F(ArmatureAnimation, create)
// clang-format on
MX_METHOD_TABLE(ArmatureAnimation, TESSALY_ARMATUREANIMATION_METHODS)
MX_STATIC_TABLE(ArmatureAnimation, TESSALY_ARMATUREANIMATION_STATICS)

// ---- Tween
// clang-format off
#define TESSALY_TWEEN_METHODS(M, B, R) \
  M(Tween, getAnimation) \
  M(Tween, gotoAndPause) \
  M(Tween, gotoAndPlay) \
  M(Tween, init) \
  B(Tween, play, method<mxt_strict<kTween_play5>>()) \
  M(Tween, setAnimation)
// clang-format on
// clang-format off
#define TESSALY_TWEEN_STATICS(S, F, B, R) \
  F(Tween, create)
// clang-format on
MX_METHOD_TABLE(Tween, TESSALY_TWEEN_METHODS)
MX_STATIC_TABLE(Tween, TESSALY_TWEEN_STATICS)

// ---- Armature
// clang-format off
#define TESSALY_ARMATURE_METHODS(M, B, R) \
  M(Armature, addBone) \
  R(MX_FN_AS_COUNTED("boundingBox", js_mirelx_tessaly_Armature_getBoundingBox, 0)) \
  M(Armature, changeBoneParent) \
  M(Armature, getAnimation) \
  M(Armature, getArmatureData) \
  M(Armature, getBatchNode) \
  M(Armature, getBlendFunc) \
  M(Armature, getBone) \
  M(Armature, getBoneAtPoint) \
  M(Armature, getBoneDic) \
  M(Armature, getOffsetPoints) \
  M(Armature, getParentBone) \
  M(Armature, getVersion) \
  B(Armature, init, counted<1>(method_overloads<mxt_strict<kArmature_init1>, mxt_strict<kArmature_init2>>())) \
  M(Armature, removeBone) \
  M(Armature, setAnimation) \
  M(Armature, setArmatureData) \
  M(Armature, setBatchNode) \
  M(Armature, setBlendFunc) \
  M(Armature, setParentBone) \
  M(Armature, setVersion) \
  M(Armature, updateOffsetPoint) \
  R(MX_FN(Armature, ctor, 0))
// clang-format on
MX_BIND(js_mirelx_tessaly_Armature_getBoundingBox, method<mxt_strict<&ts::Armature::getBoundingBox>>())

MX_METHOD_TABLE(Armature, TESSALY_ARMATURE_METHODS)
// clang-format off
#define ARMATURE_STATICS(S, F, B, R) \
  B(Armature, create, counted<0>(static_overloads<kArmature_create1, kArmature_create0, kArmature_create2>()))
// clang-format on
MX_STATIC_TABLE(Armature, ARMATURE_STATICS)

// ---- Bone
// clang-format off
#define TESSALY_BONE_METHODS(M, B, R) \
  M(Bone, addChildBone) \
  B(Bone, addDisplay, method_overloads<mxt_strict<kBone_addDisplay2>>()) \
  M(Bone, changeDisplayWithIndex) \
  M(Bone, changeDisplayWithName) \
  M(Bone, getArmature) \
  M(Bone, getBlendFunc) \
  M(Bone, getChildArmature) \
  M(Bone, getColliderDetector) \
  M(Bone, getDisplayManager) \
  M(Bone, getDisplayRenderNode) \
  M(Bone, getDisplayRenderNodeType) \
  M(Bone, getNodeToArmatureTransform) \
  M(Bone, getParentBone) \
  M(Bone, getTween) \
  M(Bone, getWorldInfo) \
  B(Bone, init, method<mxt_strict<kBone_init1>>()) \
  M(Bone, isBlendDirty) \
  M(Bone, isIgnoreMovementBoneData) \
  M(Bone, isTransformDirty) \
  M(Bone, removeChildBone) \
  M(Bone, removeDisplay) \
  B(Bone, removeFromParent, method<mxt_strict<kBone_removeFromParent1>>()) \
  M(Bone, setArmature) \
  M(Bone, setBlendDirty) \
  M(Bone, setBlendFunc) \
  M(Bone, setBoneData) \
  M(Bone, setChildArmature) \
  M(Bone, setIgnoreMovementBoneData) \
  M(Bone, setParentBone) \
  M(Bone, setTransformDirty) \
  M(Bone, updateColor) \
  M(Bone, updateZOrder)
// clang-format on

MX_METHOD_TABLE(Bone, TESSALY_BONE_METHODS)
// clang-format off
#define BONE_STATICS(S, F, B, R) \
  B(Bone, create, counted<0>(static_overloads<kBone_create1, kBone_create0>()))
// clang-format on
MX_STATIC_TABLE(Bone, BONE_STATICS)

// ---- ArmatureDataManager
// clang-format off
#define TESSALY_ARMATUREDATAMANAGER_METHODS(M, B, R) \
  B(ArmatureDataManager, addAnimationData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addAnimationData>, 2>(std::string()))) \
  B(ArmatureDataManager, addArmatureData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addArmatureData>, 2>(std::string()))) \
  B(ArmatureDataManager, addTextureData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addTextureData>, 2>(std::string()))) \
  B(ArmatureDataManager, addSpriteFrameFromFile, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addSpriteFrameFromFile>, 2>(std::string()))) \
  B(ArmatureDataManager, addArmatureFileInfo, counted<1>(method_overloads<&addFileInfo, &addFileInfoWithSheet>())) \
  B(ArmatureDataManager, getAnimationData, method<mxt_strict<&ts::ArmatureDataManager::getAnimationData>>()) \
  B(ArmatureDataManager, getAnimationDatas, method<mxt_strict<&ts::ArmatureDataManager::getAnimationDatas>>()) \
  B(ArmatureDataManager, getArmatureData, method<mxt_strict<&ts::ArmatureDataManager::getArmatureData>>()) \
  B(ArmatureDataManager, getArmatureDatas, method<mxt_strict<&ts::ArmatureDataManager::getArmatureDatas>>()) \
  B(ArmatureDataManager, getTextureData, method<mxt_strict<&ts::ArmatureDataManager::getTextureData>>()) \
  M(ArmatureDataManager, init) \
  B(ArmatureDataManager, isAutoLoadSpriteFile, method<mxt_strict<&ts::ArmatureDataManager::isAutoLoadSpriteFile>>()) \
  B(ArmatureDataManager, removeAnimationData, method<mxt_strict<&ts::ArmatureDataManager::removeAnimationData>>()) \
  B(ArmatureDataManager, removeArmatureData, method<mxt_strict<&ts::ArmatureDataManager::removeArmatureData>>()) \
  B(ArmatureDataManager, removeArmatureFileInfo, method<mxt_strict<&ts::ArmatureDataManager::removeArmatureFileInfo>>()) \
  B(ArmatureDataManager, removeTextureData, method<mxt_strict<&ts::ArmatureDataManager::removeTextureData>>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("addArmatureFileInfoAsync", jsb_Animation_addArmatureFileInfoAsyncCallFunc, 3))
// clang-format on

MX_METHOD_TABLE(ArmatureDataManager, TESSALY_ARMATUREDATAMANAGER_METHODS)
// clang-format off
#define ARMATURE_DATA_MANAGER_STATICS(S, F, B, R) \
  B(ArmatureDataManager, getInstance, singleton<&ts::ArmatureDataManager::getInstance>("mireltessaly::ArmatureDataManager")) \
  B(ArmatureDataManager, destroyInstance, counted<0>(bound<destroy_instance<ts::ArmatureDataManager>>()))
// clang-format on
MX_STATIC_TABLE(ArmatureDataManager, ARMATURE_DATA_MANAGER_STATICS)

// ---- BatchNode, ColliderDetector
// clang-format off
#define TESSALY_BATCHNODE_STATICS(S, F, B, R) \
  F(BatchNode, create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_BatchNode_methods[] = {JS_FS_END};
// BatchNode has no methods of its own to list, so its method array above is written by hand and
// holds just the end marker. The marker must stay, because the engine walks such an array until it
// meets it. Only the static side goes through a list macro.
MX_STATIC_TABLE(BatchNode, TESSALY_BATCHNODE_STATICS)

// clang-format off
#define TESSALY_COLLIDERDETECTOR_METHODS(M, B, R) \
  M(ColliderDetector, getActive) \
  M(ColliderDetector, getBone) \
  B(ColliderDetector, getColliderBodyList, method<mxt_strict<&ts::ColliderDetector::getColliderBodyList>>()) \
  B(ColliderDetector, init, counted<0>(method_overloads<mxt_strict<kColliderDetector_init0>, mxt_strict<kColliderDetector_init1>>())) \
  M(ColliderDetector, removeAll) \
  M(ColliderDetector, setActive) \
  M(ColliderDetector, setBone) \
  B(ColliderDetector, updateTransform, method<mxt_strict<&updateDetector>>())
// clang-format on

MX_METHOD_TABLE(ColliderDetector, TESSALY_COLLIDERDETECTOR_METHODS)
// clang-format off
#define COLLIDER_DETECTOR_STATICS(S, F, B, R) \
  B(ColliderDetector, create, counted<0>(static_overloads<kColliderDetector_create0, kColliderDetector_create1>()))
// clang-format on
MX_STATIC_TABLE(ColliderDetector, COLLIDER_DETECTOR_STATICS)

// ---- Data records
// clang-format off
#define TESSALY_ANIMATIONDATA_METHODS(M, B, R) \
  M(AnimationData, addMovement) \
  M(AnimationData, getMovement) \
  M(AnimationData, getMovementCount)
// clang-format on
// clang-format off
#define TESSALY_ANIMATIONDATA_STATICS(S, F, B, R) \
  F(AnimationData, create)
// clang-format on
MX_METHOD_TABLE(AnimationData, TESSALY_ANIMATIONDATA_METHODS)
MX_STATIC_TABLE(AnimationData, TESSALY_ANIMATIONDATA_STATICS)

// clang-format off
#define TESSALY_BASEDATA_METHODS(M, B, R) \
  M(BaseData, getColor) \
  M(BaseData, setColor)
// clang-format on
// clang-format off
#define TESSALY_BASEDATA_STATICS(S, F, B, R) \
  F(BaseData, create)
// clang-format on
MX_METHOD_TABLE(BaseData, TESSALY_BASEDATA_METHODS)
MX_STATIC_TABLE(BaseData, TESSALY_BASEDATA_STATICS)

// clang-format off
#define TESSALY_CONTOURDATA_METHODS(M, B, R) \
  M(ContourData, addVertex) \
  M(ContourData, init)
// clang-format on
// clang-format off
#define TESSALY_CONTOURDATA_STATICS(S, F, B, R) \
  F(ContourData, create)
// clang-format on
MX_METHOD_TABLE(ContourData, TESSALY_CONTOURDATA_METHODS)
MX_STATIC_TABLE(ContourData, TESSALY_CONTOURDATA_STATICS)

// clang-format off
#define TESSALY_MOVEMENTDATA_METHODS(M, B, R) \
  M(MovementData, addMovementBoneData) \
  M(MovementData, getMovementBoneData)
// clang-format on
// clang-format off
#define TESSALY_MOVEMENTDATA_STATICS(S, F, B, R) \
  F(MovementData, create)
// clang-format on
MX_METHOD_TABLE(MovementData, TESSALY_MOVEMENTDATA_METHODS)
MX_STATIC_TABLE(MovementData, TESSALY_MOVEMENTDATA_STATICS)

// clang-format off
#define TESSALY_TEXTUREDATA_METHODS(M, B, R) \
  M(TextureData, addContourData) \
  M(TextureData, getContourData) \
  M(TextureData, init)
// clang-format on
// clang-format off
#define TESSALY_TEXTUREDATA_STATICS(S, F, B, R) \
  F(TextureData, create)
// clang-format on
MX_METHOD_TABLE(TextureData, TESSALY_TEXTUREDATA_METHODS)
MX_STATIC_TABLE(TextureData, TESSALY_TEXTUREDATA_STATICS)

// ---- Components
// clang-format off
#define TESSALY_COMATTRIBUTE_METHODS(M, B, R) \
  B(ComAttribute, getFloat, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getFloat>, 1>(0.0f))) \
  B(ComAttribute, getBool, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getBool>, 1>(false))) \
  B(ComAttribute, getString, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getString>, 1>(std::string()))) \
  M(ComAttribute, setFloat) \
  M(ComAttribute, setString) \
  M(ComAttribute, setInt) \
  M(ComAttribute, parse) \
  B(ComAttribute, getInt, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getInt>, 1>(0))) \
  M(ComAttribute, setBool)
// clang-format on
// clang-format off
#define TESSALY_COMATTRIBUTE_STATICS(S, F, B, R) \
  F(ComAttribute, create)
// clang-format on
MX_METHOD_TABLE(ComAttribute, TESSALY_COMATTRIBUTE_METHODS)
MX_STATIC_TABLE(ComAttribute, TESSALY_COMATTRIBUTE_STATICS)

// clang-format off
#define TESSALY_COMAUDIO_METHODS(M, B, R) \
  M(ComAudio, stopAllEffects) \
  M(ComAudio, getEffectsVolume) \
  M(ComAudio, stopEffect) \
  B(ComAudio, getBackgroundMusicVolume, method<mxt_strict<&ts::ComAudio::getBackgroundMusicVolume>>()) \
  M(ComAudio, willPlayBackgroundMusic) \
  B(ComAudio, setBackgroundMusicVolume, method<mxt_strict<&ts::ComAudio::setBackgroundMusicVolume>>()) \
  M(ComAudio, end) \
  M(ComAudio, start) \
  B(ComAudio, stopBackgroundMusic, counted<0>(method_overloads<mxt_strict<kComAudio_stopBackgroundMusic0>, mxt_strict<kComAudio_stopBackgroundMusic1>>())) \
  M(ComAudio, pauseBackgroundMusic) \
  B(ComAudio, isBackgroundMusicPlaying, method<mxt_strict<&ts::ComAudio::isBackgroundMusicPlaying>>()) \
  M(ComAudio, isLoop) \
  M(ComAudio, resumeAllEffects) \
  M(ComAudio, pauseAllEffects) \
  M(ComAudio, preloadBackgroundMusic) \
  B(ComAudio, playBackgroundMusic, counted<0>(method_overloads<mxt_strict<kComAudio_playBackgroundMusic0>, mxt_strict<kComAudio_playBackgroundMusic1>, mxt_strict<kComAudio_playBackgroundMusic2>>())) \
  M(ComAudio, stop) \
  B(ComAudio, playEffect, counted<0>(method_overloads<mxt_strict<kComAudio_playEffect0>, mxt_strict<kComAudio_playEffect1>, mxt_strict<kComAudio_playEffect2>>())) \
  M(ComAudio, preloadEffect) \
  M(ComAudio, setLoop) \
  M(ComAudio, unloadEffect) \
  M(ComAudio, rewindBackgroundMusic) \
  M(ComAudio, pauseEffect) \
  M(ComAudio, resumeBackgroundMusic) \
  M(ComAudio, setFile) \
  M(ComAudio, setEffectsVolume) \
  M(ComAudio, getFile) \
  M(ComAudio, resumeEffect)
// clang-format on
// clang-format off
#define TESSALY_COMAUDIO_STATICS(S, F, B, R) \
  F(ComAudio, create)
// clang-format on
MX_METHOD_TABLE(ComAudio, TESSALY_COMAUDIO_METHODS)
MX_STATIC_TABLE(ComAudio, TESSALY_COMAUDIO_STATICS)

// clang-format off
#define TESSALY_COMCONTROLLER_STATICS(S, F, B, R) \
  F(ComController, create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_ComController_methods[] = {MX_FN(ComController, ctor, 0), JS_FS_END};
// The method array above is written by hand too, here with the ctor entry before the end marker. A
// method added later has to go before JS_FS_END, as entries behind it would not be seen.
MX_STATIC_TABLE(ComController, TESSALY_COMCONTROLLER_STATICS)

// clang-format off
#define TESSALY_COMEXTENSIONDATA_METHODS(M, B, R) \
  M(ComExtensionData, setActionTag) \
  B(ComExtensionData, getCustomProperty, method<mxt_strict<&ts::ComExtensionData::getCustomProperty>>()) \
  M(ComExtensionData, getActionTag) \
  B(ComExtensionData, setCustomProperty, method<mxt_strict<&ts::ComExtensionData::setCustomProperty>>())
// clang-format on
// clang-format off
#define TESSALY_COMEXTENSIONDATA_STATICS(S, F, B, R) \
  F(ComExtensionData, create)
// clang-format on
MX_METHOD_TABLE(ComExtensionData, TESSALY_COMEXTENSIONDATA_METHODS)
MX_STATIC_TABLE(ComExtensionData, TESSALY_COMEXTENSIONDATA_STATICS)

// clang-format off
#define TESSALY_COMRENDER_METHODS(M, B, R) \
  M(ComRender, setNode) \
  M(ComRender, getNode)
// clang-format on
MX_METHOD_TABLE(ComRender, TESSALY_COMRENDER_METHODS)
// clang-format off
#define COM_RENDER_STATICS(S, F, B, R) \
  B(ComRender, create, counted<0>(static_overloads<kComRender_create2, kComRender_create0>()))
// clang-format on
MX_STATIC_TABLE(ComRender, COM_RENDER_STATICS)

// ---- Actions
// clang-format off
#define TESSALY_ACTIONMANAGEREX_METHODS(M, B, R) \
  M(ActionManagerEx, stopActionByName) \
  M(ActionManagerEx, getActionByName) \
  B(ActionManagerEx, getTessalyVersionNumber, method<mxt_strict<&ts::ActionManagerEx::getTessalyVersionNumber>>()) \
  B(ActionManagerEx, playActionByName, counted<2>(method_overloads<mxt_strict<kActionManagerEx_playActionByName2>, mxt_strict<kActionManagerEx_playActionByName3>>())) \
  M(ActionManagerEx, releaseActions) \
  R(MX_LATER_STAGE) \
  R(MX_FN(ActionManagerEx, initWithDictionaryEx, 3))
// clang-format on
MX_METHOD_TABLE(ActionManagerEx, TESSALY_ACTIONMANAGEREX_METHODS)

// clang-format off
#define TESSALY_COLLIDERBODY_METHODS(M, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN(ColliderBody, getCalculatedVertexList, 0))
// clang-format on
MX_METHOD_TABLE(ColliderBody, TESSALY_COLLIDERBODY_METHODS)
// clang-format off
#define ACTION_MANAGER_EX_STATICS(S, F, B, R) \
  B(ActionManagerEx, destroyInstance, counted<0>(bound<destroy_instance<ts::ActionManagerEx>>())) \
  B(ActionManagerEx, getInstance, singleton<&ts::ActionManagerEx::getInstance>("mireltessaly::ActionManagerEx"))
// clang-format on
MX_STATIC_TABLE(ActionManagerEx, ACTION_MANAGER_EX_STATICS)

// clang-format off
#define TESSALY_ACTIONOBJECT_METHODS(M, B, R) \
  M(ActionObject, setCurrentTime) \
  M(ActionObject, pause) \
  M(ActionObject, setName) \
  M(ActionObject, setUnitTime) \
  M(ActionObject, getTotalTime) \
  M(ActionObject, getName) \
  M(ActionObject, stop) \
  B(ActionObject, play, counted<0>(method_overloads<mxt_strict<kActionObject_play0>, mxt_strict<kActionObject_play1>>())) \
  M(ActionObject, getCurrentTime) \
  M(ActionObject, removeActionNode) \
  M(ActionObject, getLoop) \
  M(ActionObject, addActionNode) \
  M(ActionObject, getUnitTime) \
  M(ActionObject, isPlaying) \
  M(ActionObject, updateToFrameByTime) \
  M(ActionObject, setLoop) \
  B(ActionObject, simulationActionUpdate, method<mxt_strict<&ts::ActionObject::simulationActionUpdate>>())
// clang-format on
MX_METHOD_TABLE(ActionObject, TESSALY_ACTIONOBJECT_METHODS)

// clang-format off
#define TESSALY_INPUTDELEGATE_METHODS(M, B, R) \
  B(InputDelegate, isAccelerometerEnabled, method<mxt_strict<&ts::InputDelegate::isAccelerometerEnabled>>()) \
  M(InputDelegate, setKeypadEnabled) \
  M(InputDelegate, getTouchMode) \
  B(InputDelegate, setAccelerometerEnabled, method<mxt_strict<&ts::InputDelegate::setAccelerometerEnabled>>()) \
  M(InputDelegate, isKeypadEnabled) \
  M(InputDelegate, isTouchEnabled) \
  M(InputDelegate, setTouchPriority) \
  M(InputDelegate, getTouchPriority) \
  M(InputDelegate, setTouchEnabled) \
  M(InputDelegate, setTouchMode)
// clang-format on
MX_METHOD_TABLE(InputDelegate, TESSALY_INPUTDELEGATE_METHODS)

// ---- Displays
// clang-format off
#define TESSALY_DECORATIVEDISPLAY_METHODS(M, B, R) \
  B(DecorativeDisplay, getColliderDetector, method<mxt_strict<&ts::DecorativeDisplay::getColliderDetector>>()) \
  M(DecorativeDisplay, getDisplay) \
  M(DecorativeDisplay, setDisplay) \
  M(DecorativeDisplay, init) \
  M(DecorativeDisplay, setDisplayData) \
  M(DecorativeDisplay, getDisplayData) \
  B(DecorativeDisplay, setColliderDetector, method<mxt_strict<&ts::DecorativeDisplay::setColliderDetector>>())
// clang-format on
// clang-format off
#define TESSALY_DECORATIVEDISPLAY_STATICS(S, F, B, R) \
  F(DecorativeDisplay, create)
// clang-format on
MX_METHOD_TABLE(DecorativeDisplay, TESSALY_DECORATIVEDISPLAY_METHODS)
MX_STATIC_TABLE(DecorativeDisplay, TESSALY_DECORATIVEDISPLAY_STATICS)

// clang-format off
#define TESSALY_DISPLAYMANAGER_METHODS(M, B, R) \
  B(DisplayManager, getCurrentDecorativeDisplay, method<mxt_strict<&ts::DisplayManager::getCurrentDecorativeDisplay>>()) \
  B(DisplayManager, getDisplayRenderNode, method<mxt_strict<&ts::DisplayManager::getDisplayRenderNode>>()) \
  B(DisplayManager, getAnchorPointInPoints, method<mxt_strict<&ts::DisplayManager::getAnchorPointInPoints>>()) \
  B(DisplayManager, setCurrentDecorativeDisplay, method<mxt_strict<&ts::DisplayManager::setCurrentDecorativeDisplay>>()) \
  B(DisplayManager, getDisplayRenderNodeType, method<mxt_strict<&ts::DisplayManager::getDisplayRenderNodeType>>()) \
  M(DisplayManager, removeDisplay) \
  B(DisplayManager, setForceChangeDisplay, method<mxt_strict<&ts::DisplayManager::setForceChangeDisplay>>()) \
  M(DisplayManager, init) \
  M(DisplayManager, getContentSize) \
  M(DisplayManager, getBoundingBox) \
  B(DisplayManager, addDisplay, method_overloads<mxt_strict<&addDisplayNode>>()) \
  B(DisplayManager, containPoint, counted<1>(method_overloads<&containXY, &containPointAt>())) \
  M(DisplayManager, initDisplayList) \
  B(DisplayManager, changeDisplayWithIndex, method<mxt_strict<&ts::DisplayManager::changeDisplayWithIndex>>()) \
  B(DisplayManager, changeDisplayWithName, method<mxt_strict<&ts::DisplayManager::changeDisplayWithName>>()) \
  B(DisplayManager, isForceChangeDisplay, method<mxt_strict<&ts::DisplayManager::isForceChangeDisplay>>()) \
  B(DisplayManager, getDecorativeDisplayByIndex, method<mxt_strict<&ts::DisplayManager::getDecorativeDisplayByIndex>>()) \
  B(DisplayManager, getCurrentDisplayIndex, method<mxt_strict<&ts::DisplayManager::getCurrentDisplayIndex>>()) \
  M(DisplayManager, getAnchorPoint) \
  B(DisplayManager, getDecorativeDisplayList, method<mxt_strict<&ts::DisplayManager::getDecorativeDisplayList>>()) \
  M(DisplayManager, isVisible) \
  M(DisplayManager, setVisible)
// clang-format on
// clang-format off
#define TESSALY_DISPLAYMANAGER_STATICS(S, F, B, R) \
  F(DisplayManager, create)
// clang-format on
MX_METHOD_TABLE(DisplayManager, TESSALY_DISPLAYMANAGER_METHODS)
MX_STATIC_TABLE(DisplayManager, TESSALY_DISPLAYMANAGER_STATICS)

// clang-format off
#define TESSALY_SKIN_METHODS(M, B, R) \
  M(Skin, getBone) \
  M(Skin, getNodeToWorldTransformAR) \
  M(Skin, getDisplayName) \
  M(Skin, updateArmatureTransform) \
  M(Skin, setBone)
// clang-format on
// clang-format off
#define TESSALY_SKIN_STATICS(S, F, B, R) \
  B(Skin, create, counted<0>(static_overloads<kSkin_create1, kSkin_create0>())) \
  F(Skin, createWithSpriteFrameName)
// clang-format on
MX_METHOD_TABLE(Skin, TESSALY_SKIN_METHODS)
MX_STATIC_TABLE(Skin, TESSALY_SKIN_STATICS)
