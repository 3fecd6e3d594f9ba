// Natives of the armature, data, display, component and action classes of
// `mxt`. Object parameters are strict (jsb_mxt_shape.h): a bound object of
// another class is refused with "Invalid Native Object".

#include <string>
#include <vector>

#include "actions/ActionInstant.h"
#include "js/PropertySpec.h"
#include "jsb_mxt_auto.h"
#include "jsb_mxt_shape.h"
#include "jsb_proxy.h"
#include "tessaly/TessalyTypes.h"

// Turns script calls on armature, data, display, component and action objects into calls on the
// engine's C++ members. Binding macros make one native per member, and a JSFunctionSpec table per
// class lists those natives under their script names. Overloaded members are first pinned to one
// signature as constexpr pointers, and members whose signature does not suit scripts go through
// small free functions, which Strict adapts. The two manager singletons are reached through
// getInstance and share unpair_singleton, which must run before the engine instance is destroyed.
// The argument and `this` specializations in jsb_shape have to come before the natives that rely
// on them.
#define MX_SOURCE_PATH "auto/jsb_mxt_armature"
// The same namespace is given twice, as a token and as a string literal, because the preprocessor
// can paste the first into C++ names and join the second into text. The two spellings must change
// together, and so must the literal "mireltessaly::" written out in MXT_SINGLETON and in the Skin
// factory.
#define MXT_NS mireltessaly
#define MXT_NS_NAME "mireltessaly"

namespace ts = mireltessaly;
using mirel2d::Mat4;
using mirel2d::Node;
using mirel2d::Vec2;

namespace jsb_shape {
// Teaches the argument layer to read a script value as a list of ints. The second SimpleArg
// parameter is the type that convert fills, the first is the const reference form in which the
// list is passed on, so the engine call needs no second copy of it. C++ wants an explicit
// specialization declared before the first use that would instantiate the template, so this has to
// stay above the natives.
template <>
struct Arg<std::vector<int>> : SimpleArg<const std::vector<int>&, std::vector<int>> {
  // Maps the bool result of the shared converter onto ArgStatus: true becomes Ok and false becomes
  // Failed. The conversion runs on the context of the current call frame, so anything it raises
  // belongs to the script that made the call.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<int>& out) {
    return jsval_to_int_vector(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The input settings are an interface of components: the engine object of
// `this` is asked for it, never taken for it.
template <>
ts::InputDelegate* this_native<ts::InputDelegate>(JSContext*, const JS::CallArgs& args) {
  // The raw `this` is read without boxing. A method detached from its object, as in `var f =
  // d.isTouchEnabled; f();`, arrives here with undefined, which is no object and ends in the
  // nullptr on the next line.
  JS::Value thisv = args.thisv();
  if (!thisv.isObject()) return nullptr;
  // toObject() may be used only on a value known to be an object, so the isObject() test has to
  // stay in front of it. It yields a reference, hence the pointer taken here is not null.
  JSObject* obj = &thisv.toObject();
  // The Ref view is tried first because dynamic_cast can then cross from the engine object to its
  // InputDelegate side and adjust the address, which differs when the interface is a second base
  // class. A plain reinterpretation would call through the wrong vtable. An engine object without
  // the interface gives nullptr here, and the last line is not tried for it.
  if (auto* ref = object_native_as<mirel2d::Ref>(obj)) return dynamic_cast<ts::InputDelegate*>(ref);
  // Reached only when the script object yielded no Ref, so there is no engine object to ask and
  // the native is looked up as an InputDelegate directly.
  return object_native_as<ts::InputDelegate>(obj);
}
}  // namespace jsb_shape

// Free functions standing for members take strict parameters too.
template <class C, class R, class... A, R (*F)(C*, A...)>
struct Strict<F> {
  // F itself is the template argument, and C, R and A are deduced from its type. For
  // &addDisplayNode that gives C = DisplayManager, R = void and A = Node*, int, so call takes the
  // manager as a bare pointer and wraps only the node and the index in StrictParam. A free
  // function therefore fits this form only if its first parameter is a pointer to the object
  // standing for `this`.
  static R call(C* self, typename jsb_shape::StrictParam<A>::type... a) {
    // Both packs expand in step, so the parameter at each position is unwrapped by the StrictParam
    // of its own type. Returning the call directly also works when R is void, which lets one body
    // serve wrappers with and without a result.
    return F(self, jsb_shape::StrictParam<A>::pass(a)...);
  }
};

// A member whose trailing parameters have defaults.
#define MXT_DEFAULTS(Cls, name, F, Required, ...)                                            \
  MX_NATIVE(MXT_NAME(Cls, name)) {                                                           \
    MX_SITE("js_mirelx_tessaly_" #Cls "_" #name);                                            \
    return invoke_method_defaults<MXT_STRICT(F), Required>(cx, argc, vp, site, __VA_ARGS__); \
  }
// The overloads are pasted between template brackets, so each must be a constant expression; that
// is why the signature constants further down are constexpr. Adjacent literals join into the site
// name: for Bone and create it reads "js_mirelx_tessaly_Bone_create". The class and member names
// are stringized as typed, so passing an alias would alter that text.
#define MXT_STATIC_OVERLOADS(Cls, name, ...)                         \
  MX_NATIVE(MXT_NAME(Cls, name)) {                                   \
    MX_SITE("js_mirelx_tessaly_" #Cls "_" #name);                    \
    return invoke_static_overloads<__VA_ARGS__>(cx, argc, vp, site); \
  }
// getInstance goes in as a template argument, which works only while it is one function that needs
// no overload choice. The string names the class the script object is made for, for example
// "mireltessaly::ActionManagerEx". In the singleton classes below this macro is paired with
// MXT_DESTROY_INSTANCE, and a new singleton with both natives needs both in its statics table.
#define MXT_SINGLETON(Cls)                                                                     \
  MX_NATIVE(MXT_NAME(Cls, getInstance)) {                                                      \
    MX_SITE("js_mirelx_tessaly_" #Cls "_getInstance");                                         \
    return invoke_singleton<&ts::Cls::getInstance>(cx, argc, vp, site, "mireltessaly::" #Cls); \
  }
// The singleton's script object is let go first (with its reference), so
// that it never reaches the ended instance; getInstance then makes a new one.
#define MXT_DESTROY_INSTANCE(Cls)                            \
  MX_NATIVE(MXT_NAME(Cls, destroyInstance)) {                \
    MX_SITE("js_mirelx_tessaly_" #Cls "_destroyInstance");   \
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);        \
    if (argc != 0) return native_fail_count_plain(cx, site); \
    unpair_singleton(ts::Cls::getInstance());                \
    ts::Cls::destroyInstance();                              \
    args.rval().setUndefined();                              \
    return true;                                             \
  }

namespace {

// Cuts the tie between a singleton and its script object, and gives back the reference the tie
// held. It is called from the natives made by MXT_DESTROY_INSTANCE, after the check that refuses a
// call with arguments and before the engine's own destroyInstance, so a refused call changes
// nothing. The macro names this function in its text only, so it is enough that the definition
// comes before the first expansion of the macro.
void unpair_singleton(mirel2d::Ref* instance) {
  // The lookup goes from the native pointer to its proxy. An instance that no script has asked for
  // may have none, which is why the next line tests the pointer before reading through it.
  JSProxy* proxy = proxy_for_native(instance);
  // The flag has to be copied out now: it lives in the proxy, and the proxy must not be read once
  // it has been erased on the next line.
  bool held = proxy && proxy->holdsReference;
  // Erasing comes before the release so that the pairing is gone while the instance still exists.
  // In the other order a final release could end the instance with a proxy still pointing at its
  // address.
  proxy_erase(proxy);
  // Only a reference recorded in the proxy is given back. Releasing without that record would take
  // away a reference owned by the engine, and leaving out a recorded one would keep the count too
  // high after destroyInstance.
  if (held) instance->release();
}

// Engine members whose script form differs: results scripts do not get,
// parameters the engine takes by mutable reference.
void addFileInfo(ts::ArmatureDataManager* m, const std::string& config) { m->addArmatureFileInfo(config); }
// The three-argument form of the script's addArmatureFileInfo; addFileInfo above is the
// one-argument form. The config path comes last here but is the sole argument there, so the
// meaning of the first argument depends on how many are given. No form takes two.
void addFileInfoWithSheet(ts::ArmatureDataManager* m, const std::string& image, const std::string& plist,
                          const std::string& config) {
  // Calling with three strings selects the engine overload by ordinary C++ resolution. Wrapping it
  // also gives a plain function whose address is unambiguous, as a template argument requires.
  m->addArmatureFileInfo(image, plist, config);
}
// Stands for ColliderDetector.updateTransform. The const reference is what the argument layer can
// hand over, while the engine member wants an lvalue it may modify.
void updateDetector(ts::ColliderDetector* d, const Mat4& transform) {
  // A const matrix cannot bind to a mutable reference, so a local copy is passed. Whatever the
  // engine writes into it is dropped on return, and the caller's matrix keeps its values.
  Mat4 copy = transform;
  d->updateTransform(copy);
}
// The one-argument form of containPoint, taking a point object. It is registered together with
// containXY under a single script name.
bool containPointAt(ts::DisplayManager* m, const Vec2& point) {
  // Copied for the same reason as the matrix in updateDetector: the engine overload takes its
  // point by mutable reference. Changes to the copy do not reach the script; only the bool result
  // does.
  Vec2 copy = point;
  return m->containPoint(copy);
}
// The two-argument form: containPoint(3, 4) comes here with x = 3 and y = 4, while containPoint(p)
// with one point goes to containPointAt. Both end in the engine's own overloads of the same name.
bool containXY(ts::DisplayManager* m, float x, float y) { return m->containPoint(x, y); }
// The static type Node* decides which engine addDisplay is meant, so this wrapper does for
// DisplayManager what a signature constant does for Bone. It is void, so scripts get no result
// from the call.
void addDisplayNode(ts::DisplayManager* m, Node* node, int index) { m->addDisplay(node, index); }

}  // namespace

// Overloaded engine members by signature (named with their parameter count).
constexpr auto kArmatureAnimation_play3 = MX_MEMBER(ts::ArmatureAnimation, play, void(const std::string&, int, int));
// The full signature is needed because the name of an overloaded member does not by itself say
// which function's address is wanted. The digit in the constant counts the parameters, here one
// bone data pointer and four ints. Tween binds this form alone and without defaults, so scripts
// pass all five.
constexpr auto kTween_play5 = MX_MEMBER(ts::Tween, play, void(ts::MovementBoneData*, int, int, int, int));
// The one-name and the name-plus-parent forms are kept as separate constants and offered together
// as Armature.init. If the engine changes a parameter type, the constant stops compiling, so a
// changed signature cannot slip through unnoticed.
constexpr auto kArmature_init1 = MX_MEMBER(ts::Armature, init, bool(const std::string&));
constexpr auto kArmature_init2 = MX_MEMBER(ts::Armature, init, bool(const std::string&, ts::Bone*));
// Fixes the overload that takes a ready node. It is the single entry in Bone's addDisplay list, so
// scripts have no other form of the call.
constexpr auto kBone_addDisplay2 = MX_MEMBER(ts::Bone, addDisplay, void(Node*, int));
constexpr auto kBone_init1 = MX_MEMBER(ts::Bone, init, bool(const std::string&));
// The bool is a required argument: this form is bound without defaults, unlike the play family of
// ArmatureAnimation.
constexpr auto kBone_removeFromParent1 = MX_MEMBER(ts::Bone, removeFromParent, void(bool));
// Both forms of init return bool and are offered under one script name. A detector can thus be set
// up without a bone and given one later through setBone.
constexpr auto kColliderDetector_init0 = MX_MEMBER(ts::ColliderDetector, init, bool());
constexpr auto kColliderDetector_init1 = MX_MEMBER(ts::ColliderDetector, init, bool(ts::Bone*));
// The audio members come in families that differ only in how many trailing arguments are given.
// Each form is a real engine overload, not a default filled in by the binding, so the engine
// itself decides what a left-out path or flag means.
constexpr auto kComAudio_stopBackgroundMusic0 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void());
constexpr auto kComAudio_stopBackgroundMusic1 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void(bool));
constexpr auto kComAudio_playBackgroundMusic0 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void());
constexpr auto kComAudio_playBackgroundMusic1 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*));
constexpr auto kComAudio_playBackgroundMusic2 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*, bool));
// The return type is part of the signature and must match exactly, so these say unsigned int where
// the music forms say void. That number is what a script receives from playEffect.
constexpr auto kComAudio_playEffect0 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int());
constexpr auto kComAudio_playEffect1 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*));
constexpr auto kComAudio_playEffect2 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*, bool));
// The two names are C strings and the result is an ActionObject, which is how a script gets hold
// of one from the manager. The result type again has to match the engine's declaration exactly.
constexpr auto kActionManagerEx_playActionByName2 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*));
// Same lookup by two names with a CallFunc added. The complete type comes from
// actions/ActionInstant.h, included at the top for this parameter and for ActionObject::play.
constexpr auto kActionManagerEx_playActionByName3 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*, mirel2d::CallFunc*));
// With and without a CallFunc, matching the two playActionByName forms of the manager.
constexpr auto kActionObject_play0 = MX_MEMBER(ts::ActionObject, play, void());
constexpr auto kActionObject_play1 = MX_MEMBER(ts::ActionObject, play, void(mirel2d::CallFunc*));
// Static members have ordinary function pointer types, not member pointer types, so the create
// functions use MX_STATIC_MEMBER. Using MX_MEMBER here would ask for the wrong kind of pointer.
constexpr auto kArmature_create1 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&));
constexpr auto kArmature_create0 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*());
constexpr auto kArmature_create2 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&, ts::Bone*));
// Bone.create takes a name or nothing. Unlike Armature there is no create form with a parent here;
// a parent is set through setParentBone or addChildBone.
constexpr auto kBone_create1 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*(const std::string&));
constexpr auto kBone_create0 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*());
constexpr auto kColliderDetector_create0 = MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*());
// The bone is passed at creation in this form, the counterpart of kColliderDetector_init1.
constexpr auto kColliderDetector_create1 =
    MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*(ts::Bone*));
// Node and file path come together or not at all: the sibling below takes no arguments, and no
// one-argument form is listed.
constexpr auto kComRender_create2 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*(Node*, const char*));
constexpr auto kComRender_create0 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*());
// The string form and the empty form share the name create. Creation from a sprite frame name also
// takes one string, so it could not be told apart by its arguments and has a script name of its
// own.
constexpr auto kSkin_create1 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*(const std::string&));
constexpr auto kSkin_create0 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*());

// ---- ProcessBase
MXT_METHOD(ProcessBase, getCurrentFrameIndex)
MXT_METHOD(ProcessBase, getCurrentPercent)
MXT_METHOD(ProcessBase, getProcessScale)
MXT_METHOD(ProcessBase, getRawDuration)
MXT_METHOD(ProcessBase, isComplete)
MXT_METHOD(ProcessBase, isPause)
MXT_METHOD(ProcessBase, isPlaying)
MXT_METHOD(ProcessBase, pause)
MXT_METHOD(ProcessBase, play)
MXT_METHOD(ProcessBase, resume)
MXT_METHOD(ProcessBase, setIsComplete)
MXT_METHOD(ProcessBase, setIsPause)
MXT_METHOD(ProcessBase, setIsPlaying)
MXT_METHOD(ProcessBase, setProcessScale)
MXT_METHOD(ProcessBase, stop)
MXT_METHOD(ProcessBase, update)

const JSFunctionSpec js_mirelx_tessaly_ProcessBase_methods[] = {MXT_FN(ProcessBase, getCurrentFrameIndex, 0),
                                                                MXT_FN(ProcessBase, getCurrentPercent, 0),
                                                                MXT_FN(ProcessBase, getProcessScale, 0),
                                                                MXT_FN(ProcessBase, getRawDuration, 0),
                                                                MXT_FN(ProcessBase, isComplete, 0),
                                                                MXT_FN(ProcessBase, isPause, 0),
                                                                MXT_FN(ProcessBase, isPlaying, 0),
                                                                MXT_FN(ProcessBase, pause, 0),
                                                                MXT_FN(ProcessBase, play, 4),
                                                                MXT_FN(ProcessBase, resume, 0),
                                                                MXT_FN(ProcessBase, setIsComplete, 1),
                                                                MXT_FN(ProcessBase, setIsPause, 1),
                                                                MXT_FN(ProcessBase, setIsPlaying, 1),
                                                                MXT_FN(ProcessBase, setProcessScale, 1),
                                                                MXT_FN(ProcessBase, stop, 0),
                                                                MXT_FN(ProcessBase, update, 1),
                                                                JS_FS_END};

// ---- ArmatureAnimation
MXT_METHOD(ArmatureAnimation, getAnimationData)
MXT_METHOD(ArmatureAnimation, getCurrentMovementID)
MXT_METHOD(ArmatureAnimation, getMovementCount)
MXT_METHOD(ArmatureAnimation, getSpeedScale)
MXT_METHOD(ArmatureAnimation, gotoAndPause)
MXT_METHOD(ArmatureAnimation, gotoAndPlay)
MXT_METHOD(ArmatureAnimation, init)
MXT_DEFAULTS(ArmatureAnimation, play, kArmatureAnimation_play3, 1, -1, -1)
MXT_DEFAULTS(ArmatureAnimation, playWithIndex, &ts::ArmatureAnimation::playWithIndex, 1, -1, -1)
MXT_DEFAULTS(ArmatureAnimation, playWithIndexes, &ts::ArmatureAnimation::playWithIndexes, 1, -1, true)
MXT_DEFAULTS(ArmatureAnimation, playWithNames, &ts::ArmatureAnimation::playWithNames, 1, -1, true)
MXT_METHOD(ArmatureAnimation, setAnimationData)
MXT_METHOD(ArmatureAnimation, setSpeedScale)
MXT_CREATE(ArmatureAnimation)

const JSFunctionSpec js_mirelx_tessaly_ArmatureAnimation_methods[] = {
    MXT_FN(ArmatureAnimation, getAnimationData, 0),
    MXT_FN(ArmatureAnimation, getCurrentMovementID, 0),
    MXT_FN(ArmatureAnimation, getMovementCount, 0),
    MXT_FN(ArmatureAnimation, getSpeedScale, 0),
    MXT_FN(ArmatureAnimation, gotoAndPause, 1),
    MXT_FN(ArmatureAnimation, gotoAndPlay, 1),
    MXT_FN(ArmatureAnimation, init, 1),
    MXT_FN(ArmatureAnimation, play, 1),
    MXT_FN(ArmatureAnimation, playWithIndex, 1),
    MXT_FN(ArmatureAnimation, playWithIndexes, 1),
    MXT_FN(ArmatureAnimation, playWithNames, 1),
    MXT_FN(ArmatureAnimation, setAnimationData, 1),
    MXT_FN(ArmatureAnimation, setSpeedScale, 1),
    JS_FS_END};
// The play natives list 1 as their argument number because one argument is required and the rest
// have defaults. play("run") reaches the engine as ("run", -1, -1), play("run", 5) as ("run", 5,
// -1), and playWithNames(names) as (names, -1, true). If a required count changes, the number in
// the method table should change with it.
MXT_CREATE_TABLE(ArmatureAnimation, 1)

// ---- Tween
MXT_METHOD(Tween, getAnimation)
MXT_METHOD(Tween, gotoAndPause)
MXT_METHOD(Tween, gotoAndPlay)
MXT_METHOD(Tween, init)
MXT_BIND(Tween, play, kTween_play5)
MXT_METHOD(Tween, setAnimation)
MXT_CREATE(Tween)

const JSFunctionSpec js_mirelx_tessaly_Tween_methods[] = {MXT_FN(Tween, getAnimation, 0),
                                                          MXT_FN(Tween, gotoAndPause, 1),
                                                          MXT_FN(Tween, gotoAndPlay, 1),
                                                          MXT_FN(Tween, init, 1),
                                                          MXT_FN(Tween, play, 5),
                                                          MXT_FN(Tween, setAnimation, 1),
                                                          JS_FS_END};
// play is listed with 5 here and with 4 in the ProcessBase table, because Tween puts the bone data
// in front of the four ints. A script that calls play on a tween must use the longer form.
MXT_CREATE_TABLE(Tween, 1)

// ---- Armature
MXT_METHOD(Armature, addBone)
MXT_METHOD(Armature, getBoundingBox)
MXT_METHOD(Armature, changeBoneParent)
MXT_METHOD(Armature, getAnimation)
MXT_METHOD(Armature, getArmatureData)
MXT_METHOD(Armature, getBatchNode)
MXT_METHOD(Armature, getBlendFunc)
MXT_METHOD(Armature, getBone)
MXT_METHOD(Armature, getBoneAtPoint)
MXT_METHOD(Armature, getBoneDic)
MXT_METHOD(Armature, getOffsetPoints)
MXT_METHOD(Armature, getParentBone)
MXT_METHOD(Armature, getVersion)
MXT_OVERLOADS(Armature, init, MXT_STRICT(kArmature_init1), MXT_STRICT(kArmature_init2))
MXT_METHOD(Armature, removeBone)
MXT_METHOD(Armature, setAnimation)
MXT_METHOD(Armature, setArmatureData)
MXT_METHOD(Armature, setBatchNode)
MXT_METHOD(Armature, setBlendFunc)
MXT_METHOD(Armature, setParentBone)
MXT_METHOD(Armature, setVersion)
MXT_METHOD(Armature, updateOffsetPoint)
MXT_STATIC_OVERLOADS(Armature, create, kArmature_create1, kArmature_create0, kArmature_create2)

const JSFunctionSpec js_mirelx_tessaly_Armature_methods[] = {
    MXT_FN(Armature, addBone, 2),
    JS_FN("boundingBox", MXT_NAME(Armature, getBoundingBox), 0, kNativeFlags),
    MXT_FN(Armature, changeBoneParent, 2),
    MXT_FN(Armature, getAnimation, 0),
    MXT_FN(Armature, getArmatureData, 0),
    MXT_FN(Armature, getBatchNode, 0),
    MXT_FN(Armature, getBlendFunc, 0),
    MXT_FN(Armature, getBone, 1),
    MXT_FN(Armature, getBoneAtPoint, 2),
    MXT_FN(Armature, getBoneDic, 0),
    MXT_FN(Armature, getOffsetPoints, 0),
    MXT_FN(Armature, getParentBone, 0),
    MXT_FN(Armature, getVersion, 0),
    MXT_FN(Armature, init, 1),
    MXT_FN(Armature, removeBone, 2),
    MXT_FN(Armature, setAnimation, 1),
    MXT_FN(Armature, setArmatureData, 1),
    MXT_FN(Armature, setBatchNode, 1),
    MXT_FN(Armature, setBlendFunc, 1),
    MXT_FN(Armature, setParentBone, 1),
    MXT_FN(Armature, setVersion, 1),
    MXT_FN(Armature, updateOffsetPoint, 0),
    MXT_FN(Armature, ctor, 0),
    JS_FS_END};
// One entry in the method table is written with JS_FN directly because its script name and its
// native's name differ: scripts call boundingBox(), which runs the getBoundingBox native. The 0
// given for creation goes with the create form that takes no arguments, and init is listed with 1,
// its shortest form.
MXT_CREATE_TABLE(Armature, 0)

// ---- Bone
MXT_METHOD(Bone, addChildBone)
MXT_OVERLOADS(Bone, addDisplay, MXT_STRICT(kBone_addDisplay2))
MXT_METHOD(Bone, changeDisplayWithIndex)
MXT_METHOD(Bone, changeDisplayWithName)
MXT_METHOD(Bone, getArmature)
MXT_METHOD(Bone, getBlendFunc)
MXT_METHOD(Bone, getChildArmature)
MXT_METHOD(Bone, getColliderDetector)
MXT_METHOD(Bone, getDisplayManager)
MXT_METHOD(Bone, getDisplayRenderNode)
MXT_METHOD(Bone, getDisplayRenderNodeType)
MXT_METHOD(Bone, getNodeToArmatureTransform)
MXT_METHOD(Bone, getParentBone)
MXT_METHOD(Bone, getTween)
MXT_METHOD(Bone, getWorldInfo)
MXT_BIND(Bone, init, kBone_init1)
MXT_METHOD(Bone, isBlendDirty)
MXT_METHOD(Bone, isIgnoreMovementBoneData)
MXT_METHOD(Bone, isTransformDirty)
MXT_METHOD(Bone, removeChildBone)
MXT_METHOD(Bone, removeDisplay)
MXT_BIND(Bone, removeFromParent, kBone_removeFromParent1)
MXT_METHOD(Bone, setArmature)
MXT_METHOD(Bone, setBlendDirty)
MXT_METHOD(Bone, setBlendFunc)
MXT_METHOD(Bone, setBoneData)
MXT_METHOD(Bone, setChildArmature)
MXT_METHOD(Bone, setIgnoreMovementBoneData)
MXT_METHOD(Bone, setParentBone)
MXT_METHOD(Bone, setTransformDirty)
MXT_METHOD(Bone, updateColor)
MXT_METHOD(Bone, updateZOrder)
MXT_STATIC_OVERLOADS(Bone, create, kBone_create1, kBone_create0)

const JSFunctionSpec js_mirelx_tessaly_Bone_methods[] = {MXT_FN(Bone, addChildBone, 1),
                                                         MXT_FN(Bone, addDisplay, 2),
                                                         MXT_FN(Bone, changeDisplayWithIndex, 2),
                                                         MXT_FN(Bone, changeDisplayWithName, 2),
                                                         MXT_FN(Bone, getArmature, 0),
                                                         MXT_FN(Bone, getBlendFunc, 0),
                                                         MXT_FN(Bone, getChildArmature, 0),
                                                         MXT_FN(Bone, getColliderDetector, 0),
                                                         MXT_FN(Bone, getDisplayManager, 0),
                                                         MXT_FN(Bone, getDisplayRenderNode, 0),
                                                         MXT_FN(Bone, getDisplayRenderNodeType, 0),
                                                         MXT_FN(Bone, getNodeToArmatureTransform, 0),
                                                         MXT_FN(Bone, getParentBone, 0),
                                                         MXT_FN(Bone, getTween, 0),
                                                         MXT_FN(Bone, getWorldInfo, 0),
                                                         MXT_FN(Bone, init, 1),
                                                         MXT_FN(Bone, isBlendDirty, 0),
                                                         MXT_FN(Bone, isIgnoreMovementBoneData, 0),
                                                         MXT_FN(Bone, isTransformDirty, 0),
                                                         MXT_FN(Bone, removeChildBone, 2),
                                                         MXT_FN(Bone, removeDisplay, 1),
                                                         MXT_FN(Bone, removeFromParent, 1),
                                                         MXT_FN(Bone, setArmature, 1),
                                                         MXT_FN(Bone, setBlendDirty, 1),
                                                         MXT_FN(Bone, setBlendFunc, 1),
                                                         MXT_FN(Bone, setBoneData, 1),
                                                         MXT_FN(Bone, setChildArmature, 1),
                                                         MXT_FN(Bone, setIgnoreMovementBoneData, 1),
                                                         MXT_FN(Bone, setParentBone, 1),
                                                         MXT_FN(Bone, setTransformDirty, 1),
                                                         MXT_FN(Bone, updateColor, 0),
                                                         MXT_FN(Bone, updateZOrder, 0),
                                                         JS_FS_END};
// Most natives here come from plain members, but init, addDisplay and removeFromParent are tied to
// the signature constants above, so an added engine overload does not disturb them. The numbers in
// the table give the script function's `length`; they describe the call and do not check it, the
// argument check being done inside the native.
MXT_CREATE_TABLE(Bone, 0)

// ---- ArmatureDataManager
MXT_DEFAULTS(ArmatureDataManager, addAnimationData, &ts::ArmatureDataManager::addAnimationData, 2, std::string())
MXT_DEFAULTS(ArmatureDataManager, addArmatureData, &ts::ArmatureDataManager::addArmatureData, 2, std::string())
MXT_DEFAULTS(ArmatureDataManager, addTextureData, &ts::ArmatureDataManager::addTextureData, 2, std::string())
MXT_DEFAULTS(ArmatureDataManager, addSpriteFrameFromFile, &ts::ArmatureDataManager::addSpriteFrameFromFile, 2,
             std::string())
MXT_OVERLOADS(ArmatureDataManager, addArmatureFileInfo, &addFileInfo, &addFileInfoWithSheet)
MXT_METHOD(ArmatureDataManager, getAnimationData)
MXT_METHOD(ArmatureDataManager, getAnimationDatas)
MXT_METHOD(ArmatureDataManager, getArmatureData)
MXT_METHOD(ArmatureDataManager, getArmatureDatas)
MXT_METHOD(ArmatureDataManager, getTextureData)
MXT_METHOD(ArmatureDataManager, init)
MXT_METHOD(ArmatureDataManager, isAutoLoadSpriteFile)
MXT_METHOD(ArmatureDataManager, removeAnimationData)
MXT_METHOD(ArmatureDataManager, removeArmatureData)
MXT_METHOD(ArmatureDataManager, removeArmatureFileInfo)
MXT_METHOD(ArmatureDataManager, removeTextureData)
MXT_SINGLETON(ArmatureDataManager)
MXT_DESTROY_INSTANCE(ArmatureDataManager)

const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_methods[] = {
    MXT_FN(ArmatureDataManager, addAnimationData, 2),
    MXT_FN(ArmatureDataManager, addArmatureData, 2),
    MXT_FN(ArmatureDataManager, addTextureData, 2),
    MXT_FN(ArmatureDataManager, addSpriteFrameFromFile, 2),
    MXT_FN(ArmatureDataManager, addArmatureFileInfo, 1),
    MXT_FN(ArmatureDataManager, getAnimationData, 1),
    MXT_FN(ArmatureDataManager, getAnimationDatas, 0),
    MXT_FN(ArmatureDataManager, getArmatureData, 1),
    MXT_FN(ArmatureDataManager, getArmatureDatas, 0),
    MXT_FN(ArmatureDataManager, getTextureData, 1),
    MXT_FN(ArmatureDataManager, init, 0),
    MXT_FN(ArmatureDataManager, isAutoLoadSpriteFile, 0),
    MXT_FN(ArmatureDataManager, removeAnimationData, 1),
    MXT_FN(ArmatureDataManager, removeArmatureData, 1),
    MXT_FN(ArmatureDataManager, removeArmatureFileInfo, 1),
    MXT_FN(ArmatureDataManager, removeTextureData, 1),
    JS_FS_END};
// These two sit in a statics table because they are called on the class, before any instance is at
// hand. There is no create beside them, so scripts get the manager through getInstance. After
// destroyInstance an old script variable is no longer paired with the engine object, and the
// script must call getInstance again to go on.
const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_statics[] = {
    MXT_FN(ArmatureDataManager, getInstance, 0), MXT_FN(ArmatureDataManager, destroyInstance, 0), JS_FS_END};

// ---- BatchNode, ColliderDetector
MXT_CREATE(BatchNode)
const JSFunctionSpec js_mirelx_tessaly_BatchNode_methods[] = {JS_FS_END};
// BatchNode adds no methods of its own, yet its table still needs JS_FS_END: the engine walks a
// JSFunctionSpec array up to that entry and would read past an array without it.
MXT_CREATE_TABLE(BatchNode, 0)

MXT_METHOD(ColliderDetector, getActive)
MXT_METHOD(ColliderDetector, getBone)
MXT_METHOD(ColliderDetector, getColliderBodyList)
MXT_OVERLOADS(ColliderDetector, init, MXT_STRICT(kColliderDetector_init0), MXT_STRICT(kColliderDetector_init1))
MXT_METHOD(ColliderDetector, removeAll)
MXT_METHOD(ColliderDetector, setActive)
MXT_METHOD(ColliderDetector, setBone)
MXT_BIND(ColliderDetector, updateTransform, &updateDetector)
MXT_STATIC_OVERLOADS(ColliderDetector, create, kColliderDetector_create0, kColliderDetector_create1)

const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_methods[] = {MXT_FN(ColliderDetector, getActive, 0),
                                                                     MXT_FN(ColliderDetector, getBone, 0),
                                                                     MXT_FN(ColliderDetector, getColliderBodyList, 0),
                                                                     MXT_FN(ColliderDetector, init, 0),
                                                                     MXT_FN(ColliderDetector, removeAll, 0),
                                                                     MXT_FN(ColliderDetector, setActive, 1),
                                                                     MXT_FN(ColliderDetector, setBone, 1),
                                                                     MXT_FN(ColliderDetector, updateTransform, 1),
                                                                     JS_FS_END};
// updateTransform runs through updateDetector, which copies the matrix, so it is bound by address
// rather than as an engine member. init is listed with 0 since its shortest form takes no bone.
MXT_CREATE_TABLE(ColliderDetector, 0)

// ---- Data records
MXT_METHOD(AnimationData, addMovement)
MXT_METHOD(AnimationData, getMovement)
MXT_METHOD(AnimationData, getMovementCount)
MXT_CREATE(AnimationData)
const JSFunctionSpec js_mirelx_tessaly_AnimationData_methods[] = {
    MXT_FN(AnimationData, addMovement, 1), MXT_FN(AnimationData, getMovement, 1),
    MXT_FN(AnimationData, getMovementCount, 0), JS_FS_END};
// Movements are added as objects and fetched back one at a time with getMovement; getMovementCount
// takes no argument.
MXT_CREATE_TABLE(AnimationData, 0)

MXT_METHOD(BaseData, getColor)
MXT_METHOD(BaseData, setColor)
MXT_CREATE(BaseData)
const JSFunctionSpec js_mirelx_tessaly_BaseData_methods[] = {MXT_FN(BaseData, getColor, 0),
                                                             MXT_FN(BaseData, setColor, 1), JS_FS_END};
// Colour is the one property given as a get and set pair of methods here, so the table stays at
// two entries.
MXT_CREATE_TABLE(BaseData, 0)

MXT_METHOD(ContourData, addVertex)
MXT_METHOD(ContourData, init)
MXT_CREATE(ContourData)
const JSFunctionSpec js_mirelx_tessaly_ContourData_methods[] = {MXT_FN(ContourData, addVertex, 1),
                                                                MXT_FN(ContourData, init, 0), JS_FS_END};
// Vertices can be added but not read back through these methods.
MXT_CREATE_TABLE(ContourData, 0)

MXT_METHOD(MovementData, addMovementBoneData)
MXT_METHOD(MovementData, getMovementBoneData)
MXT_CREATE(MovementData)
const JSFunctionSpec js_mirelx_tessaly_MovementData_methods[] = {
    MXT_FN(MovementData, addMovementBoneData, 1), MXT_FN(MovementData, getMovementBoneData, 1), JS_FS_END};
// Holds the per-bone part of a movement, which is added as an object and fetched with one
// argument, the same pattern as AnimationData one level up.
MXT_CREATE_TABLE(MovementData, 0)

MXT_METHOD(TextureData, addContourData)
MXT_METHOD(TextureData, getContourData)
MXT_METHOD(TextureData, init)
MXT_CREATE(TextureData)
const JSFunctionSpec js_mirelx_tessaly_TextureData_methods[] = {MXT_FN(TextureData, addContourData, 1),
                                                                MXT_FN(TextureData, getContourData, 1),
                                                                MXT_FN(TextureData, init, 0), JS_FS_END};
// Links a texture to its contours with the same add and get pair. init is listed separately from
// create, and like the one of ContourData it takes no arguments.
MXT_CREATE_TABLE(TextureData, 0)

// ---- Components
MXT_DEFAULTS(ComAttribute, getFloat, &ts::ComAttribute::getFloat, 1, 0.0f)
MXT_DEFAULTS(ComAttribute, getBool, &ts::ComAttribute::getBool, 1, false)
MXT_DEFAULTS(ComAttribute, getString, &ts::ComAttribute::getString, 1, std::string())
MXT_METHOD(ComAttribute, setFloat)
MXT_METHOD(ComAttribute, setString)
MXT_METHOD(ComAttribute, setInt)
MXT_METHOD(ComAttribute, parse)
MXT_DEFAULTS(ComAttribute, getInt, &ts::ComAttribute::getInt, 1, 0)
MXT_METHOD(ComAttribute, setBool)
MXT_CREATE(ComAttribute)
const JSFunctionSpec js_mirelx_tessaly_ComAttribute_methods[] = {
    MXT_FN(ComAttribute, getFloat, 1),  MXT_FN(ComAttribute, getBool, 1),
    MXT_FN(ComAttribute, getString, 1), MXT_FN(ComAttribute, setFloat, 2),
    MXT_FN(ComAttribute, setString, 2), MXT_FN(ComAttribute, setInt, 2),
    MXT_FN(ComAttribute, parse, 1),     MXT_FN(ComAttribute, getInt, 1),
    MXT_FN(ComAttribute, setBool, 2),   JS_FS_END};
// The getters take a key and an optional fallback value, the setters a key and a value, hence 1
// and 2 in the table. getInt("hp") is run as getInt("hp", 0) and getBool("open") as
// getBool("open", false). The default must have the type of the engine parameter, which is why the
// float one is written 0.0f.
MXT_CREATE_TABLE(ComAttribute, 0)

MXT_METHOD(ComAudio, stopAllEffects)
MXT_METHOD(ComAudio, getEffectsVolume)
MXT_METHOD(ComAudio, stopEffect)
MXT_METHOD(ComAudio, getBackgroundMusicVolume)
MXT_METHOD(ComAudio, willPlayBackgroundMusic)
MXT_METHOD(ComAudio, setBackgroundMusicVolume)
MXT_METHOD(ComAudio, end)
MXT_METHOD(ComAudio, start)
MXT_OVERLOADS(ComAudio, stopBackgroundMusic, MXT_STRICT(kComAudio_stopBackgroundMusic0),
              MXT_STRICT(kComAudio_stopBackgroundMusic1))
MXT_METHOD(ComAudio, pauseBackgroundMusic)
MXT_METHOD(ComAudio, isBackgroundMusicPlaying)
MXT_METHOD(ComAudio, isLoop)
MXT_METHOD(ComAudio, resumeAllEffects)
MXT_METHOD(ComAudio, pauseAllEffects)
MXT_METHOD(ComAudio, preloadBackgroundMusic)
MXT_OVERLOADS(ComAudio, playBackgroundMusic, MXT_STRICT(kComAudio_playBackgroundMusic0),
              MXT_STRICT(kComAudio_playBackgroundMusic1), MXT_STRICT(kComAudio_playBackgroundMusic2))
MXT_METHOD(ComAudio, stop)
MXT_OVERLOADS(ComAudio, playEffect, MXT_STRICT(kComAudio_playEffect0), MXT_STRICT(kComAudio_playEffect1),
              MXT_STRICT(kComAudio_playEffect2))
MXT_METHOD(ComAudio, preloadEffect)
MXT_METHOD(ComAudio, setLoop)
MXT_METHOD(ComAudio, unloadEffect)
MXT_METHOD(ComAudio, rewindBackgroundMusic)
MXT_METHOD(ComAudio, pauseEffect)
MXT_METHOD(ComAudio, resumeBackgroundMusic)
MXT_METHOD(ComAudio, setFile)
MXT_METHOD(ComAudio, setEffectsVolume)
MXT_METHOD(ComAudio, getFile)
MXT_METHOD(ComAudio, resumeEffect)
MXT_CREATE(ComAudio)
const JSFunctionSpec js_mirelx_tessaly_ComAudio_methods[] = {MXT_FN(ComAudio, stopAllEffects, 0),
                                                             MXT_FN(ComAudio, getEffectsVolume, 0),
                                                             MXT_FN(ComAudio, stopEffect, 1),
                                                             MXT_FN(ComAudio, getBackgroundMusicVolume, 0),
                                                             MXT_FN(ComAudio, willPlayBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, setBackgroundMusicVolume, 1),
                                                             MXT_FN(ComAudio, end, 0),
                                                             MXT_FN(ComAudio, start, 0),
                                                             MXT_FN(ComAudio, stopBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, pauseBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, isBackgroundMusicPlaying, 0),
                                                             MXT_FN(ComAudio, isLoop, 0),
                                                             MXT_FN(ComAudio, resumeAllEffects, 0),
                                                             MXT_FN(ComAudio, pauseAllEffects, 0),
                                                             MXT_FN(ComAudio, preloadBackgroundMusic, 1),
                                                             MXT_FN(ComAudio, playBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, stop, 0),
                                                             MXT_FN(ComAudio, playEffect, 0),
                                                             MXT_FN(ComAudio, preloadEffect, 1),
                                                             MXT_FN(ComAudio, setLoop, 1),
                                                             MXT_FN(ComAudio, unloadEffect, 1),
                                                             MXT_FN(ComAudio, rewindBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, pauseEffect, 1),
                                                             MXT_FN(ComAudio, resumeBackgroundMusic, 0),
                                                             MXT_FN(ComAudio, setFile, 1),
                                                             MXT_FN(ComAudio, setEffectsVolume, 1),
                                                             MXT_FN(ComAudio, getFile, 0),
                                                             MXT_FN(ComAudio, resumeEffect, 1),
                                                             JS_FS_END};
// The overloaded entries stopBackgroundMusic, playBackgroundMusic and playEffect are listed with
// 0, their shortest form, though they accept more. For example playEffect is one script function
// backed by three natives' worth of signatures: none, a path, or a path and a flag. Adding a form
// means a new constant and a new place in the MXT_OVERLOADS list, not a new table row.
MXT_CREATE_TABLE(ComAudio, 0)

MXT_CREATE(ComController)
const JSFunctionSpec js_mirelx_tessaly_ComController_methods[] = {MXT_FN(ComController, ctor, 0), JS_FS_END};
// The method table holds just ctor, so a controller gets no engine methods from this class's own
// table.
MXT_CREATE_TABLE(ComController, 0)

MXT_METHOD(ComExtensionData, setActionTag)
MXT_METHOD(ComExtensionData, getCustomProperty)
MXT_METHOD(ComExtensionData, getActionTag)
MXT_METHOD(ComExtensionData, setCustomProperty)
MXT_CREATE(ComExtensionData)
const JSFunctionSpec js_mirelx_tessaly_ComExtensionData_methods[] = {
    MXT_FN(ComExtensionData, setActionTag, 1), MXT_FN(ComExtensionData, getCustomProperty, 0),
    MXT_FN(ComExtensionData, getActionTag, 0), MXT_FN(ComExtensionData, setCustomProperty, 1), JS_FS_END};
// Tag and custom property are separate pairs; the setters take one argument and the getters none.
MXT_CREATE_TABLE(ComExtensionData, 0)

MXT_METHOD(ComRender, setNode)
MXT_METHOD(ComRender, getNode)
MXT_STATIC_OVERLOADS(ComRender, create, kComRender_create2, kComRender_create0)
const JSFunctionSpec js_mirelx_tessaly_ComRender_methods[] = {MXT_FN(ComRender, setNode, 1),
                                                              MXT_FN(ComRender, getNode, 0), JS_FS_END};
// create accepts no arguments or both a node and a path. A render component made the empty way can
// be given its node afterwards through setNode.
MXT_CREATE_TABLE(ComRender, 0)

// ---- Actions
MXT_METHOD(ActionManagerEx, stopActionByName)
MXT_METHOD(ActionManagerEx, getActionByName)
MXT_METHOD(ActionManagerEx, getTessalyVersionNumber)
MXT_OVERLOADS(ActionManagerEx, playActionByName, MXT_STRICT(kActionManagerEx_playActionByName2),
              MXT_STRICT(kActionManagerEx_playActionByName3))
MXT_METHOD(ActionManagerEx, releaseActions)
MXT_SINGLETON(ActionManagerEx)
MXT_DESTROY_INSTANCE(ActionManagerEx)
const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_methods[] = {
    MXT_FN(ActionManagerEx, stopActionByName, 2),        MXT_FN(ActionManagerEx, getActionByName, 2),
    MXT_FN(ActionManagerEx, getTessalyVersionNumber, 0), MXT_FN(ActionManagerEx, playActionByName, 2),
    MXT_FN(ActionManagerEx, releaseActions, 0),          JS_FS_END};
// The entries are found by name, so their order does not matter, and it differs from the
// ArmatureDataManager statics without effect. destroyInstance follows the same path as there:
// check the count, unpair the script object, then end the engine instance.
const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_statics[] = {MXT_FN(ActionManagerEx, destroyInstance, 0),
                                                                    MXT_FN(ActionManagerEx, getInstance, 0), JS_FS_END};

// Unlike the data and component classes, ActionObject gets no create native in this group; scripts
// receive these objects as results, for instance from ActionManagerEx.playActionByName. play
// accepts nothing or one CallFunc and is therefore listed with 0.
MXT_METHOD(ActionObject, setCurrentTime)
MXT_METHOD(ActionObject, pause)
MXT_METHOD(ActionObject, setName)
MXT_METHOD(ActionObject, setUnitTime)
MXT_METHOD(ActionObject, getTotalTime)
MXT_METHOD(ActionObject, getName)
MXT_METHOD(ActionObject, stop)
MXT_OVERLOADS(ActionObject, play, MXT_STRICT(kActionObject_play0), MXT_STRICT(kActionObject_play1))
MXT_METHOD(ActionObject, getCurrentTime)
MXT_METHOD(ActionObject, removeActionNode)
MXT_METHOD(ActionObject, getLoop)
MXT_METHOD(ActionObject, addActionNode)
MXT_METHOD(ActionObject, getUnitTime)
MXT_METHOD(ActionObject, isPlaying)
MXT_METHOD(ActionObject, updateToFrameByTime)
MXT_METHOD(ActionObject, setLoop)
MXT_METHOD(ActionObject, simulationActionUpdate)
const JSFunctionSpec js_mirelx_tessaly_ActionObject_methods[] = {MXT_FN(ActionObject, setCurrentTime, 1),
                                                                 MXT_FN(ActionObject, pause, 0),
                                                                 MXT_FN(ActionObject, setName, 1),
                                                                 MXT_FN(ActionObject, setUnitTime, 1),
                                                                 MXT_FN(ActionObject, getTotalTime, 0),
                                                                 MXT_FN(ActionObject, getName, 0),
                                                                 MXT_FN(ActionObject, stop, 0),
                                                                 MXT_FN(ActionObject, play, 0),
                                                                 MXT_FN(ActionObject, getCurrentTime, 0),
                                                                 MXT_FN(ActionObject, removeActionNode, 1),
                                                                 MXT_FN(ActionObject, getLoop, 0),
                                                                 MXT_FN(ActionObject, addActionNode, 1),
                                                                 MXT_FN(ActionObject, getUnitTime, 0),
                                                                 MXT_FN(ActionObject, isPlaying, 0),
                                                                 MXT_FN(ActionObject, updateToFrameByTime, 1),
                                                                 MXT_FN(ActionObject, setLoop, 1),
                                                                 MXT_FN(ActionObject, simulationActionUpdate, 1),
                                                                 JS_FS_END};

// `this` for these natives is an interface, not a class with its own script objects, so it needs
// the this_native specialization near the top, which queries the engine object behind `this`.
// There is no create native either, since an interface is reached through an object that
// implements it.
MXT_METHOD(InputDelegate, isAccelerometerEnabled)
MXT_METHOD(InputDelegate, setKeypadEnabled)
MXT_METHOD(InputDelegate, getTouchMode)
MXT_METHOD(InputDelegate, setAccelerometerEnabled)
MXT_METHOD(InputDelegate, isKeypadEnabled)
MXT_METHOD(InputDelegate, isTouchEnabled)
MXT_METHOD(InputDelegate, setTouchPriority)
MXT_METHOD(InputDelegate, getTouchPriority)
MXT_METHOD(InputDelegate, setTouchEnabled)
MXT_METHOD(InputDelegate, setTouchMode)
const JSFunctionSpec js_mirelx_tessaly_InputDelegate_methods[] = {MXT_FN(InputDelegate, isAccelerometerEnabled, 0),
                                                                  MXT_FN(InputDelegate, setKeypadEnabled, 1),
                                                                  MXT_FN(InputDelegate, getTouchMode, 0),
                                                                  MXT_FN(InputDelegate, setAccelerometerEnabled, 1),
                                                                  MXT_FN(InputDelegate, isKeypadEnabled, 0),
                                                                  MXT_FN(InputDelegate, isTouchEnabled, 0),
                                                                  MXT_FN(InputDelegate, setTouchPriority, 1),
                                                                  MXT_FN(InputDelegate, getTouchPriority, 0),
                                                                  MXT_FN(InputDelegate, setTouchEnabled, 1),
                                                                  MXT_FN(InputDelegate, setTouchMode, 1),
                                                                  JS_FS_END};

// ---- Displays
MXT_METHOD(DecorativeDisplay, getColliderDetector)
MXT_METHOD(DecorativeDisplay, getDisplay)
MXT_METHOD(DecorativeDisplay, setDisplay)
MXT_METHOD(DecorativeDisplay, init)
MXT_METHOD(DecorativeDisplay, setDisplayData)
MXT_METHOD(DecorativeDisplay, getDisplayData)
MXT_METHOD(DecorativeDisplay, setColliderDetector)
MXT_CREATE(DecorativeDisplay)
const JSFunctionSpec js_mirelx_tessaly_DecorativeDisplay_methods[] = {
    MXT_FN(DecorativeDisplay, getColliderDetector, 0), MXT_FN(DecorativeDisplay, getDisplay, 0),
    MXT_FN(DecorativeDisplay, setDisplay, 1),          MXT_FN(DecorativeDisplay, init, 0),
    MXT_FN(DecorativeDisplay, setDisplayData, 1),      MXT_FN(DecorativeDisplay, getDisplayData, 0),
    MXT_FN(DecorativeDisplay, setColliderDetector, 1), JS_FS_END};
// Display, display data and collider detector are three independent get and set pairs. init takes
// no arguments, so the parts are supplied afterwards through the setters.
MXT_CREATE_TABLE(DecorativeDisplay, 0)

MXT_METHOD(DisplayManager, getCurrentDecorativeDisplay)
MXT_METHOD(DisplayManager, getDisplayRenderNode)
MXT_METHOD(DisplayManager, getAnchorPointInPoints)
MXT_METHOD(DisplayManager, setCurrentDecorativeDisplay)
MXT_METHOD(DisplayManager, getDisplayRenderNodeType)
MXT_METHOD(DisplayManager, removeDisplay)
MXT_METHOD(DisplayManager, setForceChangeDisplay)
MXT_METHOD(DisplayManager, init)
MXT_METHOD(DisplayManager, getContentSize)
MXT_METHOD(DisplayManager, getBoundingBox)
MXT_OVERLOADS(DisplayManager, addDisplay, MXT_STRICT(&addDisplayNode))
MXT_OVERLOADS(DisplayManager, containPoint, &containXY, &containPointAt)
MXT_METHOD(DisplayManager, initDisplayList)
MXT_METHOD(DisplayManager, changeDisplayWithIndex)
MXT_METHOD(DisplayManager, changeDisplayWithName)
MXT_METHOD(DisplayManager, isForceChangeDisplay)
MXT_METHOD(DisplayManager, getDecorativeDisplayByIndex)
MXT_METHOD(DisplayManager, getCurrentDisplayIndex)
MXT_METHOD(DisplayManager, getAnchorPoint)
MXT_METHOD(DisplayManager, getDecorativeDisplayList)
MXT_METHOD(DisplayManager, isVisible)
MXT_METHOD(DisplayManager, setVisible)
MXT_CREATE(DisplayManager)
const JSFunctionSpec js_mirelx_tessaly_DisplayManager_methods[] = {
    MXT_FN(DisplayManager, getCurrentDecorativeDisplay, 0),
    MXT_FN(DisplayManager, getDisplayRenderNode, 0),
    MXT_FN(DisplayManager, getAnchorPointInPoints, 0),
    MXT_FN(DisplayManager, setCurrentDecorativeDisplay, 1),
    MXT_FN(DisplayManager, getDisplayRenderNodeType, 0),
    MXT_FN(DisplayManager, removeDisplay, 1),
    MXT_FN(DisplayManager, setForceChangeDisplay, 1),
    MXT_FN(DisplayManager, init, 1),
    MXT_FN(DisplayManager, getContentSize, 0),
    MXT_FN(DisplayManager, getBoundingBox, 0),
    MXT_FN(DisplayManager, addDisplay, 2),
    MXT_FN(DisplayManager, containPoint, 1),
    MXT_FN(DisplayManager, initDisplayList, 1),
    MXT_FN(DisplayManager, changeDisplayWithIndex, 2),
    MXT_FN(DisplayManager, changeDisplayWithName, 2),
    MXT_FN(DisplayManager, isForceChangeDisplay, 0),
    MXT_FN(DisplayManager, getDecorativeDisplayByIndex, 1),
    MXT_FN(DisplayManager, getCurrentDisplayIndex, 0),
    MXT_FN(DisplayManager, getAnchorPoint, 0),
    MXT_FN(DisplayManager, getDecorativeDisplayList, 0),
    MXT_FN(DisplayManager, isVisible, 0),
    MXT_FN(DisplayManager, setVisible, 1),
    JS_FS_END};
// Two entries go through the free functions above instead of engine members: addDisplay, fixed to
// the node form, and containPoint, which takes a point or two coordinates. containPoint is listed
// with 1 for its shorter form, so its `length` says 1 even though containPoint(3, 4) is accepted
// too.
MXT_CREATE_TABLE(DisplayManager, 1)

MXT_METHOD(Skin, getBone)
MXT_METHOD(Skin, getNodeToWorldTransformAR)
MXT_METHOD(Skin, getDisplayName)
MXT_METHOD(Skin, updateArmatureTransform)
MXT_METHOD(Skin, setBone)
MXT_STATIC_OVERLOADS(Skin, create, kSkin_create1, kSkin_create0)
MX_NAMED_FACTORY(js_mirelx_tessaly_Skin_createWithSpriteFrameName, &ts::Skin::createWithSpriteFrameName,
                 "mireltessaly::Skin")
const JSFunctionSpec js_mirelx_tessaly_Skin_methods[] = {
    MXT_FN(Skin, getBone, 0),        MXT_FN(Skin, getNodeToWorldTransformAR, 0),
    MXT_FN(Skin, getDisplayName, 0), MXT_FN(Skin, updateArmatureTransform, 0),
    MXT_FN(Skin, setBone, 1),        JS_FS_END};
// Written out by hand because Skin has two static factories, where the classes using
// MXT_CREATE_TABLE list a single create. createWithSpriteFrameName is made by MX_NAMED_FACTORY
// under its full native name, and that name must stay in step with the class and member given to
// MXT_FN here. create is listed with 0 as it can be called without a name.
const JSFunctionSpec js_mirelx_tessaly_Skin_statics[] = {MXT_FN(Skin, create, 0),
                                                         MXT_FN(Skin, createWithSpriteFrameName, 1), JS_FS_END};
