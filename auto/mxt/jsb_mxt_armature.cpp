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

// Binds the armature and animation classes, their data records, components, actions and displays
// through per-class row lists that a table macro expands into natives and function tables. In a
// list, N binds a member as it stands, B takes a ready binding such as a set of overloads or
// defaults, F binds a factory and R inserts a finished table entry. mxt_strict wraps the members
// that should refuse objects of a foreign class, and the number in counted<> is the fewest
// arguments its forms accept. Natives named by an R row or by a handwritten table are bound with
// MX_BIND before that table. The two singletons share destroy_instance, which unpairs the script
// object before ending the engine instance.
#define MX_SOURCE_PATH "auto/jsb_mxt_armature"

namespace ts = mireltessaly;
using mirel2d::Mat4;
using mirel2d::Node;
using mirel2d::Vec2;

namespace jsb_shape {
// Allows engine members with a const std::vector<int>& parameter to be bound directly in a row.
// The second SimpleArg type is the owned vector that convert fills, and the first is the reference
// passed on to the member. It must precede the tables, since the rows instantiate Arg for their
// parameter types.
template <>
struct Arg<std::vector<int>> : SimpleArg<const std::vector<int>&, std::vector<int>> {
  // All the work is in jsval_to_int_vector; what this adds is the translation from its bool to the
  // status the argument layer understands.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<int>& out) {
    // After a false the vector's content is not to be used, and Failed ends the call before the
    // engine member runs. No element is filtered or defaulted at this level.
    return jsval_to_int_vector(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The input settings are an interface of components: the engine object of
// `this` is asked for it, never taken for it.
template <>
ts::InputDelegate* this_native<ts::InputDelegate>(JSContext*, const JS::CallArgs& args) {
  // May hold a primitive, because a script can detach the function or call it with any `this`.
  JS::Value thisv = args.thisv();
  // toObject() below is valid only for an object value; null is the signal that no native was
  // found.
  if (!thisv.isObject()) return nullptr;
  // Kept as a pointer because two lookups may follow on the same object.
  JSObject* obj = &thisv.toObject();
  // Handles objects whose native is known as a Ref. The interface can lie at another offset inside
  // such an engine object, so dynamic_cast has to find it; reading the stored pointer as an
  // InputDelegate would give a wrong address. Once a Ref is found this answer is final: if the
  // cast yields null the function returns null and does not go on to the lookup below.
  if (auto* ref = object_native_as<mirel2d::Ref>(obj)) return dynamic_cast<ts::InputDelegate*>(ref);
  // Reached only when the object has no Ref behind it. Here the native has to be registered as an
  // InputDelegate itself, so no cast is needed.
  return object_native_as<ts::InputDelegate>(obj);
}
}  // namespace jsb_shape

namespace {

// Cuts the link between the singleton and its script object and gives back the reference that
// object held, if there was one. It is meant to run right before destroyInstance, while the
// instance is still alive, because it both looks the pointer up and may call release on it.
// T::getInstance() converts to Ref* at the call, so a singleton class used with destroy_instance
// must derive from Ref.
void unpair_singleton(mirel2d::Ref* instance) {
  // Gives null when no script object is paired with the instance, for example when no script has
  // asked for the singleton yet.
  JSProxy* proxy = proxy_for_native(instance);
  // Read before the erase on purpose: after proxy_erase the record must not be touched any more,
  // so the flag is saved in a local. A missing proxy counts as holding nothing.
  bool held = proxy && proxy->holdsReference;
  // Called even when the lookup found nothing, so a change to proxy_erase has to keep accepting
  // null. Erasing ahead of the release means that no pairing points at the instance if that
  // release should turn out to be the last.
  proxy_erase(proxy);
  // Only the reference taken on behalf of the script object is returned. Without the check, a
  // proxy that holds none would cost the engine a reference of its own, and the instance could go
  // away before destroyInstance reaches it.
  if (held) instance->release();
}

// The singleton's script object is let go first (with its reference), so
// that it never reaches the ended instance; getInstance then makes a new one.
template <class T>
bool destroy_instance(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  // Wraps vp for both the result slot and the argument access; argc itself is used directly for
  // the count check.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Checked before anything is touched, so a call with a wrong count leaves the singleton and its
  // script object as they were. `this` isn't examined at all, as the function is static, and the
  // message is the plain one without numbers.
  if (argc != 0) return native_fail_count_plain(cx, site);
  // The pointer is fetched afresh and not taken from the script object, so this works whether or
  // not a script ever held the singleton. As getInstance makes an instance when there is none,
  // calling destroyInstance twice in a row creates a short-lived one the second time and ends it
  // on the next line.
  unpair_singleton(T::getInstance());
  // Must follow the unpairing: in the other order the proxy lookup and the release would work on
  // an instance that has already ended.
  T::destroyInstance();
  // Sets the result explicitly, because in SpiderMonkey the return slot shares its place with the
  // callee: left alone, the script would get the function object back.
  args.rval().setUndefined();
  // Tells the engine that no exception is pending; the failure path above returns the result of
  // native_fail_count_plain instead.
  return true;
}

// Engine members whose script form differs: results scripts do not get,
// parameters the engine takes by mutable reference.
void addFileInfo(ts::ArmatureDataManager* m, const std::string& config) { m->addArmatureFileInfo(config); }
// The three-argument counterpart of addFileInfo; the script reaches both under the single name
// addArmatureFileInfo. One argument selects the config-only form and three select this one, while
// two fit neither. The distinct C++ names allow the overload row to take each address without
// spelling out a signature.
void addFileInfoWithSheet(ts::ArmatureDataManager* m, const std::string& image, const std::string& plist,
                          const std::string& config) {
  // The order image, plist, config is the engine's and is passed on unchanged. Any result of the
  // engine call is dropped, so the script sees undefined from both forms.
  m->addArmatureFileInfo(image, plist, config);
}
// Bound under the script name updateTransform. The engine member wants a matrix it may write to,
// while a converted argument arrives as a const reference, and this adapter bridges the two.
void updateDetector(ts::ColliderDetector* d, const Mat4& transform) {
  // A named, non-const local is required, since a mutable reference binds neither to the const
  // parameter nor to a temporary.
  Mat4 copy = transform;
  // Whatever the engine writes into the matrix ends with this call: the script's own matrix object
  // is not updated.
  d->updateTransform(copy);
}
// The point form of containPoint, with the same bridge from a const argument to a mutable engine
// parameter as updateDetector. It is paired with containXY in one overload row: one argument is
// taken as a point and two as separate coordinates.
bool containPointAt(ts::DisplayManager* m, const Vec2& point) {
  // The copy is the writable object the engine's reference parameter needs; it costs one small
  // vector per call.
  Vec2 copy = point;
  // Only the bool is returned, and any change the engine makes to the point is lost with the
  // local.
  return m->containPoint(copy);
}
// The two-number form needs no copy, because floats are passed by value. It exists as a free
// function to single out the (x, y) overload: containPoint(10, 20) from a script lands here, and
// containPoint with one point object lands in containPointAt.
bool containXY(ts::DisplayManager* m, float x, float y) { return m->containPoint(x, y); }
// Narrows the engine's addDisplay to the overload taking a Node, which is the only one a script
// reaches on a DisplayManager. In its row it is wrapped in mxt_strict, so a bound object that is
// no Node is refused before the engine sees it. The index is passed on as it is, with no range
// check at this level.
void addDisplayNode(ts::DisplayManager* m, Node* node, int index) { m->addDisplay(node, index); }

}  // namespace

// Overloaded engine members by signature (named with their parameter count).
constexpr auto kArmatureAnimation_play3 = MX_MEMBER(ts::ArmatureAnimation, play, void(const std::string&, int, int));
// The row for this member supplies no defaults, so a script passes the movement data and all four
// integers. ArmatureAnimation.play differs: its last two integers are filled in when left out, so
// play("run") becomes play("run", -1, -1).
constexpr auto kTween_play5 = MX_MEMBER(ts::Tween, play, void(ts::MovementBoneData*, int, int, int, int));
// MX_MEMBER resolves the overload by the signature given, so a change of the engine's parameter
// types shows up here as a compile error and not as a silent switch to another overload.
constexpr auto kArmature_init1 = MX_MEMBER(ts::Armature, init, bool(const std::string&));
// Shares the script name init with the form above. One argument selects that form and two select
// this one; the second must be a bound Bone, as the row wraps both in mxt_strict.
constexpr auto kArmature_init2 = MX_MEMBER(ts::Armature, init, bool(const std::string&, ts::Bone*));
// The only addDisplay form offered on a Bone. Its row uses method_overloads with a single entry,
// the same way DisplayManager binds addDisplayNode, so both classes take a node and an index.
constexpr auto kBone_addDisplay2 = MX_MEMBER(ts::Bone, addDisplay, void(Node*, int));
// Bone.init is bound in this form alone, so a script has to pass the name. create is more lenient
// and also has a form without arguments.
constexpr auto kBone_init1 = MX_MEMBER(ts::Bone, init, bool(const std::string&));
// Picks the form with a flag. The row adds no default for it, so a script has to say explicitly
// whether it wants true or false.
constexpr auto kBone_removeFromParent1 = MX_MEMBER(ts::Bone, removeFromParent, void(bool));
// One of two init forms that the argument count alone tells apart: init() comes here and
// init(bone) goes to the next constant. Both return the engine's bool to the script.
constexpr auto kColliderDetector_init0 = MX_MEMBER(ts::ColliderDetector, init, bool());
// The row wraps this form in mxt_strict, so a bound object of another class isn't accepted as the
// bone.
constexpr auto kColliderDetector_init1 = MX_MEMBER(ts::ColliderDetector, init, bool(ts::Bone*));
// The form for a call without arguments. It is kept as an overload of its own, next to the bool
// form, so the binding doesn't have to invent a value for the missing flag.
constexpr auto kComAudio_stopBackgroundMusic0 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void());
// Selected when the script passes one argument. The two forms share a row whose counted<0>
// reflects that no argument is needed.
constexpr auto kComAudio_stopBackgroundMusic1 = MX_MEMBER(ts::ComAudio, stopBackgroundMusic, void(bool));
// First of three forms chosen by argument count: none, a file, or a file and a flag. None of them
// returns a value, unlike the playEffect forms further down.
constexpr auto kComAudio_playBackgroundMusic0 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void());
// Takes a C string, where many other members here take std::string, so the signature has to say
// const char* for the overload to be found.
constexpr auto kComAudio_playBackgroundMusic1 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*));
// With playBackgroundMusic("a.mp3", true) the count of two selects this form; dropping the flag
// selects the one above, and the choice for the missing flag is then left to the engine.
constexpr auto kComAudio_playBackgroundMusic2 = MX_MEMBER(ts::ComAudio, playBackgroundMusic, void(const char*, bool));
// The playEffect forms return an unsigned int, which goes back to the script as the result. The
// return type is part of the signature and must match the engine's, or the overload is not found.
constexpr auto kComAudio_playEffect0 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int());
// Chosen for one argument; the flag of the next form is then left to the engine and not filled in
// by the binding.
constexpr auto kComAudio_playEffect1 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*));
// The longest of the three forms. All three are wrapped in mxt_strict like the rest of the class,
// though none of them takes an object.
constexpr auto kComAudio_playEffect2 = MX_MEMBER(ts::ComAudio, playEffect, unsigned int(const char*, bool));
// The shortest form of playActionByName, which is why its row says counted<2>: with fewer than two
// strings no overload fits. The ActionObject it returns is handed on to the script.
constexpr auto kActionManagerEx_playActionByName2 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*));
// Adds a callback action to the two strings. It must be a bound CallFunc object; the strict
// wrapper refuses another kind of action, and the signature gives no place for a bare script
// function.
constexpr auto kActionManagerEx_playActionByName3 =
    MX_MEMBER(ts::ActionManagerEx, playActionByName, ts::ActionObject*(const char*, const char*, mirel2d::CallFunc*));
// Plays without a callback. It has the same split as playActionByName: the short form leaves the
// callback out and doesn't pass a null for it.
constexpr auto kActionObject_play0 = MX_MEMBER(ts::ActionObject, play, void());
// Selected by one argument, which has to be a bound CallFunc for the strict wrapper to let it
// through.
constexpr auto kActionObject_play1 = MX_MEMBER(ts::ActionObject, play, void(mirel2d::CallFunc*));
// MX_STATIC_MEMBER is the counterpart of MX_MEMBER for static functions, whose address is an
// ordinary function pointer and not a member pointer. The three create forms take zero, one and
// two arguments, so the count alone tells them apart.
constexpr auto kArmature_create1 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&));
// The form without arguments. It explains the 0 in the handwritten statics table of Armature,
// where create is listed once for all three forms.
constexpr auto kArmature_create0 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*());
// The longest form, a name with a parent bone. It takes the same parameters as the two-argument
// init above, so a script can give both at creation or later.
constexpr auto kArmature_create2 = MX_STATIC_MEMBER(ts::Armature, create, ts::Armature*(const std::string&, ts::Bone*));
// Armature and Bone bind create through MX_BIND with static_overloads and a handwritten statics
// table, while classes with one create use an F row that also carries the engine type name.
constexpr auto kBone_create1 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*(const std::string&));
// Gives a bone without a name; Bone.init(name) is the bound way to initialise one by name.
constexpr auto kBone_create0 = MX_STATIC_MEMBER(ts::Bone, create, ts::Bone*());
// The two create forms repeat the parameters of the two init forms of this class: nothing, or a
// bone.
constexpr auto kColliderDetector_create0 = MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*());
// Selected by one argument. The static table lists create with 0, as the bone may be left out.
constexpr auto kColliderDetector_create1 =
    MX_STATIC_MEMBER(ts::ColliderDetector, create, ts::ColliderDetector*(ts::Bone*));
// Both arguments belong together: the class has forms with two arguments and with none, so a call
// with only the node matches neither.
constexpr auto kComRender_create2 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*(Node*, const char*));
// The empty form; a script can supply the node afterwards through setNode, which the method table
// of this class exposes.
constexpr auto kComRender_create0 = MX_STATIC_MEMBER(ts::ComRender, create, ts::ComRender*());
// The name form of Skin.create. Creation from a sprite frame isn't an overload of it but a
// separate script function, createWithSpriteFrameName, so a string passed to create never has to
// be told apart by meaning.
constexpr auto kSkin_create1 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*(const std::string&));
// Sits with the name form in a B row under counted<0>. Skin can therefore use a generated statics
// table although its create is overloaded, with an F row beside it for the sprite-frame factory.
constexpr auto kSkin_create0 = MX_STATIC_MEMBER(ts::Skin, create, ts::Skin*());

// ---- ProcessBase
// clang-format off
#define TESSALY_PROCESSBASE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ProcessBase_, getCurrentFrameIndex, mxt_strict<&ts::ProcessBase::getCurrentFrameIndex>) \
  N(js_mirelx_tessaly_ProcessBase_, getCurrentPercent, mxt_strict<&ts::ProcessBase::getCurrentPercent>) \
  N(js_mirelx_tessaly_ProcessBase_, getProcessScale, mxt_strict<&ts::ProcessBase::getProcessScale>) \
  N(js_mirelx_tessaly_ProcessBase_, getRawDuration, mxt_strict<&ts::ProcessBase::getRawDuration>) \
  N(js_mirelx_tessaly_ProcessBase_, isComplete, mxt_strict<&ts::ProcessBase::isComplete>) \
  N(js_mirelx_tessaly_ProcessBase_, isPause, mxt_strict<&ts::ProcessBase::isPause>) \
  N(js_mirelx_tessaly_ProcessBase_, isPlaying, mxt_strict<&ts::ProcessBase::isPlaying>) \
  N(js_mirelx_tessaly_ProcessBase_, pause, mxt_strict<&ts::ProcessBase::pause>) \
  N(js_mirelx_tessaly_ProcessBase_, play, mxt_strict<&ts::ProcessBase::play>) \
  N(js_mirelx_tessaly_ProcessBase_, resume, mxt_strict<&ts::ProcessBase::resume>) \
  N(js_mirelx_tessaly_ProcessBase_, setIsComplete, mxt_strict<&ts::ProcessBase::setIsComplete>) \
  N(js_mirelx_tessaly_ProcessBase_, setIsPause, mxt_strict<&ts::ProcessBase::setIsPause>) \
  N(js_mirelx_tessaly_ProcessBase_, setIsPlaying, mxt_strict<&ts::ProcessBase::setIsPlaying>) \
  N(js_mirelx_tessaly_ProcessBase_, setProcessScale, mxt_strict<&ts::ProcessBase::setProcessScale>) \
  N(js_mirelx_tessaly_ProcessBase_, stop, mxt_strict<&ts::ProcessBase::stop>) \
  N(js_mirelx_tessaly_ProcessBase_, update, mxt_strict<&ts::ProcessBase::update>)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ProcessBase_methods, TESSALY_PROCESSBASE_METHODS)

// ---- ArmatureAnimation
// clang-format off
#define TESSALY_ARMATUREANIMATION_METHODS(N, B, R) \
  B(js_mirelx_tessaly_ArmatureAnimation_, getAnimationData, method<mxt_strict<&ts::ArmatureAnimation::getAnimationData>>()) \
  B(js_mirelx_tessaly_ArmatureAnimation_, getCurrentMovementID, method<mxt_strict<&ts::ArmatureAnimation::getCurrentMovementID>>()) \
  B(js_mirelx_tessaly_ArmatureAnimation_, getMovementCount, method<mxt_strict<&ts::ArmatureAnimation::getMovementCount>>()) \
  N(js_mirelx_tessaly_ArmatureAnimation_, getSpeedScale, mxt_strict<&ts::ArmatureAnimation::getSpeedScale>) \
  N(js_mirelx_tessaly_ArmatureAnimation_, gotoAndPause, mxt_strict<&ts::ArmatureAnimation::gotoAndPause>) \
  N(js_mirelx_tessaly_ArmatureAnimation_, gotoAndPlay, mxt_strict<&ts::ArmatureAnimation::gotoAndPlay>) \
  N(js_mirelx_tessaly_ArmatureAnimation_, init, mxt_strict<&ts::ArmatureAnimation::init>) \
  B(js_mirelx_tessaly_ArmatureAnimation_, play, counted<1>(method_defaults<mxt_strict<kArmatureAnimation_play3>, 1>(-1, -1))) \
  B(js_mirelx_tessaly_ArmatureAnimation_, playWithIndex, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithIndex>, 1>(-1, -1))) \
  B(js_mirelx_tessaly_ArmatureAnimation_, playWithIndexes, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithIndexes>, 1>(-1, true))) \
  B(js_mirelx_tessaly_ArmatureAnimation_, playWithNames, counted<1>(method_defaults<mxt_strict<&ts::ArmatureAnimation::playWithNames>, 1>(-1, true))) \
  B(js_mirelx_tessaly_ArmatureAnimation_, setAnimationData, method<mxt_strict<&ts::ArmatureAnimation::setAnimationData>>()) \
  N(js_mirelx_tessaly_ArmatureAnimation_, setSpeedScale, mxt_strict<&ts::ArmatureAnimation::setSpeedScale>)
// clang-format on
// clang-format off
#define TESSALY_ARMATUREANIMATION_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ArmatureAnimation_, create, "mireltessaly::ArmatureAnimation", &ts::ArmatureAnimation::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ArmatureAnimation_methods, TESSALY_ARMATUREANIMATION_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ArmatureAnimation_statics, TESSALY_ARMATUREANIMATION_STATICS)

// ---- Tween
// clang-format off
#define TESSALY_TWEEN_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Tween_, getAnimation, mxt_strict<&ts::Tween::getAnimation>) \
  N(js_mirelx_tessaly_Tween_, gotoAndPause, mxt_strict<&ts::Tween::gotoAndPause>) \
  N(js_mirelx_tessaly_Tween_, gotoAndPlay, mxt_strict<&ts::Tween::gotoAndPlay>) \
  N(js_mirelx_tessaly_Tween_, init, mxt_strict<&ts::Tween::init>) \
  N(js_mirelx_tessaly_Tween_, play, mxt_strict<kTween_play5>) \
  N(js_mirelx_tessaly_Tween_, setAnimation, mxt_strict<&ts::Tween::setAnimation>)
// clang-format on
// clang-format off
#define TESSALY_TWEEN_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_Tween_, create, "mireltessaly::Tween", &ts::Tween::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Tween_methods, TESSALY_TWEEN_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_Tween_statics, TESSALY_TWEEN_STATICS)

// ---- Armature
// clang-format off
#define TESSALY_ARMATURE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Armature_, addBone, mxt_strict<&ts::Armature::addBone>) \
  R(JS_FN("boundingBox", js_mirelx_tessaly_Armature_getBoundingBox, 0, kNativeFlags)) \
  N(js_mirelx_tessaly_Armature_, changeBoneParent, mxt_strict<&ts::Armature::changeBoneParent>) \
  N(js_mirelx_tessaly_Armature_, getAnimation, mxt_strict<&ts::Armature::getAnimation>) \
  N(js_mirelx_tessaly_Armature_, getArmatureData, mxt_strict<&ts::Armature::getArmatureData>) \
  N(js_mirelx_tessaly_Armature_, getBatchNode, mxt_strict<&ts::Armature::getBatchNode>) \
  N(js_mirelx_tessaly_Armature_, getBlendFunc, mxt_strict<&ts::Armature::getBlendFunc>) \
  N(js_mirelx_tessaly_Armature_, getBone, mxt_strict<&ts::Armature::getBone>) \
  N(js_mirelx_tessaly_Armature_, getBoneAtPoint, mxt_strict<&ts::Armature::getBoneAtPoint>) \
  N(js_mirelx_tessaly_Armature_, getBoneDic, mxt_strict<&ts::Armature::getBoneDic>) \
  N(js_mirelx_tessaly_Armature_, getOffsetPoints, mxt_strict<&ts::Armature::getOffsetPoints>) \
  N(js_mirelx_tessaly_Armature_, getParentBone, mxt_strict<&ts::Armature::getParentBone>) \
  N(js_mirelx_tessaly_Armature_, getVersion, mxt_strict<&ts::Armature::getVersion>) \
  B(js_mirelx_tessaly_Armature_, init, counted<1>(method_overloads<mxt_strict<kArmature_init1>, mxt_strict<kArmature_init2>>())) \
  N(js_mirelx_tessaly_Armature_, removeBone, mxt_strict<&ts::Armature::removeBone>) \
  N(js_mirelx_tessaly_Armature_, setAnimation, mxt_strict<&ts::Armature::setAnimation>) \
  N(js_mirelx_tessaly_Armature_, setArmatureData, mxt_strict<&ts::Armature::setArmatureData>) \
  N(js_mirelx_tessaly_Armature_, setBatchNode, mxt_strict<&ts::Armature::setBatchNode>) \
  N(js_mirelx_tessaly_Armature_, setBlendFunc, mxt_strict<&ts::Armature::setBlendFunc>) \
  N(js_mirelx_tessaly_Armature_, setParentBone, mxt_strict<&ts::Armature::setParentBone>) \
  N(js_mirelx_tessaly_Armature_, setVersion, mxt_strict<&ts::Armature::setVersion>) \
  N(js_mirelx_tessaly_Armature_, updateOffsetPoint, mxt_strict<&ts::Armature::updateOffsetPoint>) \
  R(MX_FN_OF(js_mirelx_tessaly_Armature_, ctor, 0))
// clang-format on
MX_BIND(js_mirelx_tessaly_Armature_getBoundingBox, method<mxt_strict<&ts::Armature::getBoundingBox>>())
MX_BIND(js_mirelx_tessaly_Armature_create, static_overloads<kArmature_create1, kArmature_create0, kArmature_create2>())

MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Armature_methods, TESSALY_ARMATURE_METHODS)
const JSFunctionSpec js_mirelx_tessaly_Armature_statics[] = {MX_FN_OF(js_mirelx_tessaly_Armature_, create, 0),
                                                             JS_FS_END};

// ---- Bone
// clang-format off
#define TESSALY_BONE_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Bone_, addChildBone, mxt_strict<&ts::Bone::addChildBone>) \
  B(js_mirelx_tessaly_Bone_, addDisplay, method_overloads<mxt_strict<kBone_addDisplay2>>()) \
  N(js_mirelx_tessaly_Bone_, changeDisplayWithIndex, mxt_strict<&ts::Bone::changeDisplayWithIndex>) \
  N(js_mirelx_tessaly_Bone_, changeDisplayWithName, mxt_strict<&ts::Bone::changeDisplayWithName>) \
  N(js_mirelx_tessaly_Bone_, getArmature, mxt_strict<&ts::Bone::getArmature>) \
  N(js_mirelx_tessaly_Bone_, getBlendFunc, mxt_strict<&ts::Bone::getBlendFunc>) \
  N(js_mirelx_tessaly_Bone_, getChildArmature, mxt_strict<&ts::Bone::getChildArmature>) \
  N(js_mirelx_tessaly_Bone_, getColliderDetector, mxt_strict<&ts::Bone::getColliderDetector>) \
  N(js_mirelx_tessaly_Bone_, getDisplayManager, mxt_strict<&ts::Bone::getDisplayManager>) \
  N(js_mirelx_tessaly_Bone_, getDisplayRenderNode, mxt_strict<&ts::Bone::getDisplayRenderNode>) \
  N(js_mirelx_tessaly_Bone_, getDisplayRenderNodeType, mxt_strict<&ts::Bone::getDisplayRenderNodeType>) \
  N(js_mirelx_tessaly_Bone_, getNodeToArmatureTransform, mxt_strict<&ts::Bone::getNodeToArmatureTransform>) \
  N(js_mirelx_tessaly_Bone_, getParentBone, mxt_strict<&ts::Bone::getParentBone>) \
  N(js_mirelx_tessaly_Bone_, getTween, mxt_strict<&ts::Bone::getTween>) \
  N(js_mirelx_tessaly_Bone_, getWorldInfo, mxt_strict<&ts::Bone::getWorldInfo>) \
  N(js_mirelx_tessaly_Bone_, init, mxt_strict<kBone_init1>) \
  N(js_mirelx_tessaly_Bone_, isBlendDirty, mxt_strict<&ts::Bone::isBlendDirty>) \
  N(js_mirelx_tessaly_Bone_, isIgnoreMovementBoneData, mxt_strict<&ts::Bone::isIgnoreMovementBoneData>) \
  N(js_mirelx_tessaly_Bone_, isTransformDirty, mxt_strict<&ts::Bone::isTransformDirty>) \
  N(js_mirelx_tessaly_Bone_, removeChildBone, mxt_strict<&ts::Bone::removeChildBone>) \
  N(js_mirelx_tessaly_Bone_, removeDisplay, mxt_strict<&ts::Bone::removeDisplay>) \
  N(js_mirelx_tessaly_Bone_, removeFromParent, mxt_strict<kBone_removeFromParent1>) \
  N(js_mirelx_tessaly_Bone_, setArmature, mxt_strict<&ts::Bone::setArmature>) \
  N(js_mirelx_tessaly_Bone_, setBlendDirty, mxt_strict<&ts::Bone::setBlendDirty>) \
  N(js_mirelx_tessaly_Bone_, setBlendFunc, mxt_strict<&ts::Bone::setBlendFunc>) \
  N(js_mirelx_tessaly_Bone_, setBoneData, mxt_strict<&ts::Bone::setBoneData>) \
  N(js_mirelx_tessaly_Bone_, setChildArmature, mxt_strict<&ts::Bone::setChildArmature>) \
  N(js_mirelx_tessaly_Bone_, setIgnoreMovementBoneData, mxt_strict<&ts::Bone::setIgnoreMovementBoneData>) \
  N(js_mirelx_tessaly_Bone_, setParentBone, mxt_strict<&ts::Bone::setParentBone>) \
  N(js_mirelx_tessaly_Bone_, setTransformDirty, mxt_strict<&ts::Bone::setTransformDirty>) \
  N(js_mirelx_tessaly_Bone_, updateColor, mxt_strict<&ts::Bone::updateColor>) \
  N(js_mirelx_tessaly_Bone_, updateZOrder, mxt_strict<&ts::Bone::updateZOrder>)
// clang-format on
MX_BIND(js_mirelx_tessaly_Bone_create, static_overloads<kBone_create1, kBone_create0>())

MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Bone_methods, TESSALY_BONE_METHODS)
const JSFunctionSpec js_mirelx_tessaly_Bone_statics[] = {MX_FN_OF(js_mirelx_tessaly_Bone_, create, 0), JS_FS_END};

// ---- ArmatureDataManager
// clang-format off
#define TESSALY_ARMATUREDATAMANAGER_METHODS(N, B, R) \
  B(js_mirelx_tessaly_ArmatureDataManager_, addAnimationData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addAnimationData>, 2>(std::string()))) \
  B(js_mirelx_tessaly_ArmatureDataManager_, addArmatureData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addArmatureData>, 2>(std::string()))) \
  B(js_mirelx_tessaly_ArmatureDataManager_, addTextureData, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addTextureData>, 2>(std::string()))) \
  B(js_mirelx_tessaly_ArmatureDataManager_, addSpriteFrameFromFile, counted<2>(method_defaults<mxt_strict<&ts::ArmatureDataManager::addSpriteFrameFromFile>, 2>(std::string()))) \
  B(js_mirelx_tessaly_ArmatureDataManager_, addArmatureFileInfo, counted<1>(method_overloads<&addFileInfo, &addFileInfoWithSheet>())) \
  B(js_mirelx_tessaly_ArmatureDataManager_, getAnimationData, method<mxt_strict<&ts::ArmatureDataManager::getAnimationData>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, getAnimationDatas, method<mxt_strict<&ts::ArmatureDataManager::getAnimationDatas>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, getArmatureData, method<mxt_strict<&ts::ArmatureDataManager::getArmatureData>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, getArmatureDatas, method<mxt_strict<&ts::ArmatureDataManager::getArmatureDatas>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, getTextureData, method<mxt_strict<&ts::ArmatureDataManager::getTextureData>>()) \
  N(js_mirelx_tessaly_ArmatureDataManager_, init, mxt_strict<&ts::ArmatureDataManager::init>) \
  B(js_mirelx_tessaly_ArmatureDataManager_, isAutoLoadSpriteFile, method<mxt_strict<&ts::ArmatureDataManager::isAutoLoadSpriteFile>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, removeAnimationData, method<mxt_strict<&ts::ArmatureDataManager::removeAnimationData>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, removeArmatureData, method<mxt_strict<&ts::ArmatureDataManager::removeArmatureData>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, removeArmatureFileInfo, method<mxt_strict<&ts::ArmatureDataManager::removeArmatureFileInfo>>()) \
  B(js_mirelx_tessaly_ArmatureDataManager_, removeTextureData, method<mxt_strict<&ts::ArmatureDataManager::removeTextureData>>())
// clang-format on
MX_BIND(js_mirelx_tessaly_ArmatureDataManager_getInstance,
        singleton<&ts::ArmatureDataManager::getInstance>("mireltessaly::ArmatureDataManager"))
MX_BIND(js_mirelx_tessaly_ArmatureDataManager_destroyInstance, bound<destroy_instance<ts::ArmatureDataManager>>())

MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ArmatureDataManager_methods, TESSALY_ARMATUREDATAMANAGER_METHODS)
const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, getInstance, 0),
    MX_FN_OF(js_mirelx_tessaly_ArmatureDataManager_, destroyInstance, 0), JS_FS_END};

// ---- BatchNode, ColliderDetector
// clang-format off
#define TESSALY_BATCHNODE_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_BatchNode_, create, "mireltessaly::BatchNode", &ts::BatchNode::create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_BatchNode_methods[] = {JS_FS_END};
// BatchNode offers scripts nothing of its own besides create. Its method table still exists and
// holds only JS_FS_END, because SpiderMonkey walks such an array until it meets that terminator.
// The statics macro gets one F row, from which the prefix and the name together form
// js_mirelx_tessaly_BatchNode_create while the script sees just create.
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_BatchNode_statics, TESSALY_BATCHNODE_STATICS)

// clang-format off
#define TESSALY_COLLIDERDETECTOR_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ColliderDetector_, getActive, mxt_strict<&ts::ColliderDetector::getActive>) \
  N(js_mirelx_tessaly_ColliderDetector_, getBone, mxt_strict<&ts::ColliderDetector::getBone>) \
  B(js_mirelx_tessaly_ColliderDetector_, getColliderBodyList, method<mxt_strict<&ts::ColliderDetector::getColliderBodyList>>()) \
  B(js_mirelx_tessaly_ColliderDetector_, init, counted<0>(method_overloads<mxt_strict<kColliderDetector_init0>, mxt_strict<kColliderDetector_init1>>())) \
  N(js_mirelx_tessaly_ColliderDetector_, removeAll, mxt_strict<&ts::ColliderDetector::removeAll>) \
  N(js_mirelx_tessaly_ColliderDetector_, setActive, mxt_strict<&ts::ColliderDetector::setActive>) \
  N(js_mirelx_tessaly_ColliderDetector_, setBone, mxt_strict<&ts::ColliderDetector::setBone>) \
  N(js_mirelx_tessaly_ColliderDetector_, updateTransform, mxt_strict<&updateDetector>)
// clang-format on
MX_BIND(js_mirelx_tessaly_ColliderDetector_create,
        static_overloads<kColliderDetector_create0, kColliderDetector_create1>())

MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ColliderDetector_methods, TESSALY_COLLIDERDETECTOR_METHODS)
const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ColliderDetector_, create, 0), JS_FS_END};

// ---- Data records
// clang-format off
#define TESSALY_ANIMATIONDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_AnimationData_, addMovement, mxt_strict<&ts::AnimationData::addMovement>) \
  N(js_mirelx_tessaly_AnimationData_, getMovement, mxt_strict<&ts::AnimationData::getMovement>) \
  N(js_mirelx_tessaly_AnimationData_, getMovementCount, mxt_strict<&ts::AnimationData::getMovementCount>)
// clang-format on
// clang-format off
#define TESSALY_ANIMATIONDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_AnimationData_, create, "mireltessaly::AnimationData", &ts::AnimationData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_AnimationData_methods, TESSALY_ANIMATIONDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_AnimationData_statics, TESSALY_ANIMATIONDATA_STATICS)

// clang-format off
#define TESSALY_BASEDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_BaseData_, getColor, mxt_strict<&ts::BaseData::getColor>) \
  N(js_mirelx_tessaly_BaseData_, setColor, mxt_strict<&ts::BaseData::setColor>)
// clang-format on
// clang-format off
#define TESSALY_BASEDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_BaseData_, create, "mireltessaly::BaseData", &ts::BaseData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_BaseData_methods, TESSALY_BASEDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_BaseData_statics, TESSALY_BASEDATA_STATICS)

// clang-format off
#define TESSALY_CONTOURDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ContourData_, addVertex, mxt_strict<&ts::ContourData::addVertex>) \
  N(js_mirelx_tessaly_ContourData_, init, mxt_strict<&ts::ContourData::init>)
// clang-format on
// clang-format off
#define TESSALY_CONTOURDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ContourData_, create, "mireltessaly::ContourData", &ts::ContourData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ContourData_methods, TESSALY_CONTOURDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ContourData_statics, TESSALY_CONTOURDATA_STATICS)

// clang-format off
#define TESSALY_MOVEMENTDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_MovementData_, addMovementBoneData, mxt_strict<&ts::MovementData::addMovementBoneData>) \
  N(js_mirelx_tessaly_MovementData_, getMovementBoneData, mxt_strict<&ts::MovementData::getMovementBoneData>)
// clang-format on
// clang-format off
#define TESSALY_MOVEMENTDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_MovementData_, create, "mireltessaly::MovementData", &ts::MovementData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_MovementData_methods, TESSALY_MOVEMENTDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_MovementData_statics, TESSALY_MOVEMENTDATA_STATICS)

// clang-format off
#define TESSALY_TEXTUREDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_TextureData_, addContourData, mxt_strict<&ts::TextureData::addContourData>) \
  N(js_mirelx_tessaly_TextureData_, getContourData, mxt_strict<&ts::TextureData::getContourData>) \
  N(js_mirelx_tessaly_TextureData_, init, mxt_strict<&ts::TextureData::init>)
// clang-format on
// clang-format off
#define TESSALY_TEXTUREDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_TextureData_, create, "mireltessaly::TextureData", &ts::TextureData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_TextureData_methods, TESSALY_TEXTUREDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_TextureData_statics, TESSALY_TEXTUREDATA_STATICS)

// ---- Components
// clang-format off
#define TESSALY_COMATTRIBUTE_METHODS(N, B, R) \
  B(js_mirelx_tessaly_ComAttribute_, getFloat, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getFloat>, 1>(0.0f))) \
  B(js_mirelx_tessaly_ComAttribute_, getBool, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getBool>, 1>(false))) \
  B(js_mirelx_tessaly_ComAttribute_, getString, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getString>, 1>(std::string()))) \
  N(js_mirelx_tessaly_ComAttribute_, setFloat, mxt_strict<&ts::ComAttribute::setFloat>) \
  N(js_mirelx_tessaly_ComAttribute_, setString, mxt_strict<&ts::ComAttribute::setString>) \
  N(js_mirelx_tessaly_ComAttribute_, setInt, mxt_strict<&ts::ComAttribute::setInt>) \
  N(js_mirelx_tessaly_ComAttribute_, parse, mxt_strict<&ts::ComAttribute::parse>) \
  B(js_mirelx_tessaly_ComAttribute_, getInt, counted<1>(method_defaults<mxt_strict<&ts::ComAttribute::getInt>, 1>(0))) \
  N(js_mirelx_tessaly_ComAttribute_, setBool, mxt_strict<&ts::ComAttribute::setBool>)
// clang-format on
// clang-format off
#define TESSALY_COMATTRIBUTE_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ComAttribute_, create, "mireltessaly::ComAttribute", &ts::ComAttribute::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ComAttribute_methods, TESSALY_COMATTRIBUTE_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ComAttribute_statics, TESSALY_COMATTRIBUTE_STATICS)

// clang-format off
#define TESSALY_COMAUDIO_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ComAudio_, stopAllEffects, mxt_strict<&ts::ComAudio::stopAllEffects>) \
  N(js_mirelx_tessaly_ComAudio_, getEffectsVolume, mxt_strict<&ts::ComAudio::getEffectsVolume>) \
  N(js_mirelx_tessaly_ComAudio_, stopEffect, mxt_strict<&ts::ComAudio::stopEffect>) \
  B(js_mirelx_tessaly_ComAudio_, getBackgroundMusicVolume, method<mxt_strict<&ts::ComAudio::getBackgroundMusicVolume>>()) \
  N(js_mirelx_tessaly_ComAudio_, willPlayBackgroundMusic, mxt_strict<&ts::ComAudio::willPlayBackgroundMusic>) \
  B(js_mirelx_tessaly_ComAudio_, setBackgroundMusicVolume, method<mxt_strict<&ts::ComAudio::setBackgroundMusicVolume>>()) \
  N(js_mirelx_tessaly_ComAudio_, end, mxt_strict<&ts::ComAudio::end>) \
  N(js_mirelx_tessaly_ComAudio_, start, mxt_strict<&ts::ComAudio::start>) \
  B(js_mirelx_tessaly_ComAudio_, stopBackgroundMusic, counted<0>(method_overloads<mxt_strict<kComAudio_stopBackgroundMusic0>, mxt_strict<kComAudio_stopBackgroundMusic1>>())) \
  N(js_mirelx_tessaly_ComAudio_, pauseBackgroundMusic, mxt_strict<&ts::ComAudio::pauseBackgroundMusic>) \
  B(js_mirelx_tessaly_ComAudio_, isBackgroundMusicPlaying, method<mxt_strict<&ts::ComAudio::isBackgroundMusicPlaying>>()) \
  N(js_mirelx_tessaly_ComAudio_, isLoop, mxt_strict<&ts::ComAudio::isLoop>) \
  N(js_mirelx_tessaly_ComAudio_, resumeAllEffects, mxt_strict<&ts::ComAudio::resumeAllEffects>) \
  N(js_mirelx_tessaly_ComAudio_, pauseAllEffects, mxt_strict<&ts::ComAudio::pauseAllEffects>) \
  N(js_mirelx_tessaly_ComAudio_, preloadBackgroundMusic, mxt_strict<&ts::ComAudio::preloadBackgroundMusic>) \
  B(js_mirelx_tessaly_ComAudio_, playBackgroundMusic, counted<0>(method_overloads<mxt_strict<kComAudio_playBackgroundMusic0>, mxt_strict<kComAudio_playBackgroundMusic1>, mxt_strict<kComAudio_playBackgroundMusic2>>())) \
  N(js_mirelx_tessaly_ComAudio_, stop, mxt_strict<&ts::ComAudio::stop>) \
  B(js_mirelx_tessaly_ComAudio_, playEffect, counted<0>(method_overloads<mxt_strict<kComAudio_playEffect0>, mxt_strict<kComAudio_playEffect1>, mxt_strict<kComAudio_playEffect2>>())) \
  N(js_mirelx_tessaly_ComAudio_, preloadEffect, mxt_strict<&ts::ComAudio::preloadEffect>) \
  N(js_mirelx_tessaly_ComAudio_, setLoop, mxt_strict<&ts::ComAudio::setLoop>) \
  N(js_mirelx_tessaly_ComAudio_, unloadEffect, mxt_strict<&ts::ComAudio::unloadEffect>) \
  N(js_mirelx_tessaly_ComAudio_, rewindBackgroundMusic, mxt_strict<&ts::ComAudio::rewindBackgroundMusic>) \
  N(js_mirelx_tessaly_ComAudio_, pauseEffect, mxt_strict<&ts::ComAudio::pauseEffect>) \
  N(js_mirelx_tessaly_ComAudio_, resumeBackgroundMusic, mxt_strict<&ts::ComAudio::resumeBackgroundMusic>) \
  N(js_mirelx_tessaly_ComAudio_, setFile, mxt_strict<&ts::ComAudio::setFile>) \
  N(js_mirelx_tessaly_ComAudio_, setEffectsVolume, mxt_strict<&ts::ComAudio::setEffectsVolume>) \
  N(js_mirelx_tessaly_ComAudio_, getFile, mxt_strict<&ts::ComAudio::getFile>) \
  N(js_mirelx_tessaly_ComAudio_, resumeEffect, mxt_strict<&ts::ComAudio::resumeEffect>)
// clang-format on
// clang-format off
#define TESSALY_COMAUDIO_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ComAudio_, create, "mireltessaly::ComAudio", &ts::ComAudio::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ComAudio_methods, TESSALY_COMAUDIO_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ComAudio_statics, TESSALY_COMAUDIO_STATICS)

// clang-format off
#define TESSALY_COMCONTROLLER_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ComController_, create, "mireltessaly::ComController", &ts::ComController::create)
// clang-format on
const JSFunctionSpec js_mirelx_tessaly_ComController_methods[] = {MX_FN_OF(js_mirelx_tessaly_ComController_, ctor, 0),
                                                                  JS_FS_END};
// The method table above is written by hand because its single entry, ctor, needs no generated
// binding, whereas create does and so goes through the statics macro. The string in the F row must
// name the same engine class as the function beside it, since it is the type name given along with
// the factory.
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ComController_statics, TESSALY_COMCONTROLLER_STATICS)

// clang-format off
#define TESSALY_COMEXTENSIONDATA_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ComExtensionData_, setActionTag, mxt_strict<&ts::ComExtensionData::setActionTag>) \
  B(js_mirelx_tessaly_ComExtensionData_, getCustomProperty, method<mxt_strict<&ts::ComExtensionData::getCustomProperty>>()) \
  N(js_mirelx_tessaly_ComExtensionData_, getActionTag, mxt_strict<&ts::ComExtensionData::getActionTag>) \
  B(js_mirelx_tessaly_ComExtensionData_, setCustomProperty, method<mxt_strict<&ts::ComExtensionData::setCustomProperty>>())
// clang-format on
// clang-format off
#define TESSALY_COMEXTENSIONDATA_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_ComExtensionData_, create, "mireltessaly::ComExtensionData", &ts::ComExtensionData::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ComExtensionData_methods, TESSALY_COMEXTENSIONDATA_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_ComExtensionData_statics, TESSALY_COMEXTENSIONDATA_STATICS)

// clang-format off
#define TESSALY_COMRENDER_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ComRender_, setNode, mxt_strict<&ts::ComRender::setNode>) \
  N(js_mirelx_tessaly_ComRender_, getNode, mxt_strict<&ts::ComRender::getNode>)
// clang-format on
MX_BIND(js_mirelx_tessaly_ComRender_create, static_overloads<kComRender_create2, kComRender_create0>())
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ComRender_methods, TESSALY_COMRENDER_METHODS)
const JSFunctionSpec js_mirelx_tessaly_ComRender_statics[] = {MX_FN_OF(js_mirelx_tessaly_ComRender_, create, 0),
                                                              JS_FS_END};

// ---- Actions
// clang-format off
#define TESSALY_ACTIONMANAGEREX_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ActionManagerEx_, stopActionByName, mxt_strict<&ts::ActionManagerEx::stopActionByName>) \
  N(js_mirelx_tessaly_ActionManagerEx_, getActionByName, mxt_strict<&ts::ActionManagerEx::getActionByName>) \
  B(js_mirelx_tessaly_ActionManagerEx_, getTessalyVersionNumber, method<mxt_strict<&ts::ActionManagerEx::getTessalyVersionNumber>>()) \
  B(js_mirelx_tessaly_ActionManagerEx_, playActionByName, counted<2>(method_overloads<mxt_strict<kActionManagerEx_playActionByName2>, mxt_strict<kActionManagerEx_playActionByName3>>())) \
  N(js_mirelx_tessaly_ActionManagerEx_, releaseActions, mxt_strict<&ts::ActionManagerEx::releaseActions>)
// clang-format on
MX_BIND(js_mirelx_tessaly_ActionManagerEx_getInstance,
        singleton<&ts::ActionManagerEx::getInstance>("mireltessaly::ActionManagerEx"))
MX_BIND(js_mirelx_tessaly_ActionManagerEx_destroyInstance, bound<destroy_instance<ts::ActionManagerEx>>())
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ActionManagerEx_methods, TESSALY_ACTIONMANAGEREX_METHODS)
const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_statics[] = {
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, destroyInstance, 0),
    MX_FN_OF(js_mirelx_tessaly_ActionManagerEx_, getInstance, 0), JS_FS_END};

// clang-format off
#define TESSALY_ACTIONOBJECT_METHODS(N, B, R) \
  N(js_mirelx_tessaly_ActionObject_, setCurrentTime, mxt_strict<&ts::ActionObject::setCurrentTime>) \
  N(js_mirelx_tessaly_ActionObject_, pause, mxt_strict<&ts::ActionObject::pause>) \
  N(js_mirelx_tessaly_ActionObject_, setName, mxt_strict<&ts::ActionObject::setName>) \
  N(js_mirelx_tessaly_ActionObject_, setUnitTime, mxt_strict<&ts::ActionObject::setUnitTime>) \
  N(js_mirelx_tessaly_ActionObject_, getTotalTime, mxt_strict<&ts::ActionObject::getTotalTime>) \
  N(js_mirelx_tessaly_ActionObject_, getName, mxt_strict<&ts::ActionObject::getName>) \
  N(js_mirelx_tessaly_ActionObject_, stop, mxt_strict<&ts::ActionObject::stop>) \
  B(js_mirelx_tessaly_ActionObject_, play, counted<0>(method_overloads<mxt_strict<kActionObject_play0>, mxt_strict<kActionObject_play1>>())) \
  N(js_mirelx_tessaly_ActionObject_, getCurrentTime, mxt_strict<&ts::ActionObject::getCurrentTime>) \
  N(js_mirelx_tessaly_ActionObject_, removeActionNode, mxt_strict<&ts::ActionObject::removeActionNode>) \
  N(js_mirelx_tessaly_ActionObject_, getLoop, mxt_strict<&ts::ActionObject::getLoop>) \
  N(js_mirelx_tessaly_ActionObject_, addActionNode, mxt_strict<&ts::ActionObject::addActionNode>) \
  N(js_mirelx_tessaly_ActionObject_, getUnitTime, mxt_strict<&ts::ActionObject::getUnitTime>) \
  N(js_mirelx_tessaly_ActionObject_, isPlaying, mxt_strict<&ts::ActionObject::isPlaying>) \
  N(js_mirelx_tessaly_ActionObject_, updateToFrameByTime, mxt_strict<&ts::ActionObject::updateToFrameByTime>) \
  N(js_mirelx_tessaly_ActionObject_, setLoop, mxt_strict<&ts::ActionObject::setLoop>) \
  B(js_mirelx_tessaly_ActionObject_, simulationActionUpdate, method<mxt_strict<&ts::ActionObject::simulationActionUpdate>>())
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_ActionObject_methods, TESSALY_ACTIONOBJECT_METHODS)

// clang-format off
#define TESSALY_INPUTDELEGATE_METHODS(N, B, R) \
  B(js_mirelx_tessaly_InputDelegate_, isAccelerometerEnabled, method<mxt_strict<&ts::InputDelegate::isAccelerometerEnabled>>()) \
  N(js_mirelx_tessaly_InputDelegate_, setKeypadEnabled, mxt_strict<&ts::InputDelegate::setKeypadEnabled>) \
  N(js_mirelx_tessaly_InputDelegate_, getTouchMode, mxt_strict<&ts::InputDelegate::getTouchMode>) \
  B(js_mirelx_tessaly_InputDelegate_, setAccelerometerEnabled, method<mxt_strict<&ts::InputDelegate::setAccelerometerEnabled>>()) \
  N(js_mirelx_tessaly_InputDelegate_, isKeypadEnabled, mxt_strict<&ts::InputDelegate::isKeypadEnabled>) \
  N(js_mirelx_tessaly_InputDelegate_, isTouchEnabled, mxt_strict<&ts::InputDelegate::isTouchEnabled>) \
  N(js_mirelx_tessaly_InputDelegate_, setTouchPriority, mxt_strict<&ts::InputDelegate::setTouchPriority>) \
  N(js_mirelx_tessaly_InputDelegate_, getTouchPriority, mxt_strict<&ts::InputDelegate::getTouchPriority>) \
  N(js_mirelx_tessaly_InputDelegate_, setTouchEnabled, mxt_strict<&ts::InputDelegate::setTouchEnabled>) \
  N(js_mirelx_tessaly_InputDelegate_, setTouchMode, mxt_strict<&ts::InputDelegate::setTouchMode>)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_InputDelegate_methods, TESSALY_INPUTDELEGATE_METHODS)

// ---- Displays
// clang-format off
#define TESSALY_DECORATIVEDISPLAY_METHODS(N, B, R) \
  B(js_mirelx_tessaly_DecorativeDisplay_, getColliderDetector, method<mxt_strict<&ts::DecorativeDisplay::getColliderDetector>>()) \
  N(js_mirelx_tessaly_DecorativeDisplay_, getDisplay, mxt_strict<&ts::DecorativeDisplay::getDisplay>) \
  N(js_mirelx_tessaly_DecorativeDisplay_, setDisplay, mxt_strict<&ts::DecorativeDisplay::setDisplay>) \
  N(js_mirelx_tessaly_DecorativeDisplay_, init, mxt_strict<&ts::DecorativeDisplay::init>) \
  N(js_mirelx_tessaly_DecorativeDisplay_, setDisplayData, mxt_strict<&ts::DecorativeDisplay::setDisplayData>) \
  N(js_mirelx_tessaly_DecorativeDisplay_, getDisplayData, mxt_strict<&ts::DecorativeDisplay::getDisplayData>) \
  B(js_mirelx_tessaly_DecorativeDisplay_, setColliderDetector, method<mxt_strict<&ts::DecorativeDisplay::setColliderDetector>>())
// clang-format on
// clang-format off
#define TESSALY_DECORATIVEDISPLAY_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_DecorativeDisplay_, create, "mireltessaly::DecorativeDisplay", &ts::DecorativeDisplay::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_DecorativeDisplay_methods, TESSALY_DECORATIVEDISPLAY_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_DecorativeDisplay_statics, TESSALY_DECORATIVEDISPLAY_STATICS)

// clang-format off
#define TESSALY_DISPLAYMANAGER_METHODS(N, B, R) \
  B(js_mirelx_tessaly_DisplayManager_, getCurrentDecorativeDisplay, method<mxt_strict<&ts::DisplayManager::getCurrentDecorativeDisplay>>()) \
  B(js_mirelx_tessaly_DisplayManager_, getDisplayRenderNode, method<mxt_strict<&ts::DisplayManager::getDisplayRenderNode>>()) \
  B(js_mirelx_tessaly_DisplayManager_, getAnchorPointInPoints, method<mxt_strict<&ts::DisplayManager::getAnchorPointInPoints>>()) \
  B(js_mirelx_tessaly_DisplayManager_, setCurrentDecorativeDisplay, method<mxt_strict<&ts::DisplayManager::setCurrentDecorativeDisplay>>()) \
  B(js_mirelx_tessaly_DisplayManager_, getDisplayRenderNodeType, method<mxt_strict<&ts::DisplayManager::getDisplayRenderNodeType>>()) \
  N(js_mirelx_tessaly_DisplayManager_, removeDisplay, mxt_strict<&ts::DisplayManager::removeDisplay>) \
  B(js_mirelx_tessaly_DisplayManager_, setForceChangeDisplay, method<mxt_strict<&ts::DisplayManager::setForceChangeDisplay>>()) \
  N(js_mirelx_tessaly_DisplayManager_, init, mxt_strict<&ts::DisplayManager::init>) \
  N(js_mirelx_tessaly_DisplayManager_, getContentSize, mxt_strict<&ts::DisplayManager::getContentSize>) \
  N(js_mirelx_tessaly_DisplayManager_, getBoundingBox, mxt_strict<&ts::DisplayManager::getBoundingBox>) \
  B(js_mirelx_tessaly_DisplayManager_, addDisplay, method_overloads<mxt_strict<&addDisplayNode>>()) \
  B(js_mirelx_tessaly_DisplayManager_, containPoint, counted<1>(method_overloads<&containXY, &containPointAt>())) \
  N(js_mirelx_tessaly_DisplayManager_, initDisplayList, mxt_strict<&ts::DisplayManager::initDisplayList>) \
  B(js_mirelx_tessaly_DisplayManager_, changeDisplayWithIndex, method<mxt_strict<&ts::DisplayManager::changeDisplayWithIndex>>()) \
  B(js_mirelx_tessaly_DisplayManager_, changeDisplayWithName, method<mxt_strict<&ts::DisplayManager::changeDisplayWithName>>()) \
  B(js_mirelx_tessaly_DisplayManager_, isForceChangeDisplay, method<mxt_strict<&ts::DisplayManager::isForceChangeDisplay>>()) \
  B(js_mirelx_tessaly_DisplayManager_, getDecorativeDisplayByIndex, method<mxt_strict<&ts::DisplayManager::getDecorativeDisplayByIndex>>()) \
  B(js_mirelx_tessaly_DisplayManager_, getCurrentDisplayIndex, method<mxt_strict<&ts::DisplayManager::getCurrentDisplayIndex>>()) \
  N(js_mirelx_tessaly_DisplayManager_, getAnchorPoint, mxt_strict<&ts::DisplayManager::getAnchorPoint>) \
  B(js_mirelx_tessaly_DisplayManager_, getDecorativeDisplayList, method<mxt_strict<&ts::DisplayManager::getDecorativeDisplayList>>()) \
  N(js_mirelx_tessaly_DisplayManager_, isVisible, mxt_strict<&ts::DisplayManager::isVisible>) \
  N(js_mirelx_tessaly_DisplayManager_, setVisible, mxt_strict<&ts::DisplayManager::setVisible>)
// clang-format on
// clang-format off
#define TESSALY_DISPLAYMANAGER_STATICS(S, F, B, R) \
  F(js_mirelx_tessaly_DisplayManager_, create, "mireltessaly::DisplayManager", &ts::DisplayManager::create)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_DisplayManager_methods, TESSALY_DISPLAYMANAGER_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_DisplayManager_statics, TESSALY_DISPLAYMANAGER_STATICS)

// clang-format off
#define TESSALY_SKIN_METHODS(N, B, R) \
  N(js_mirelx_tessaly_Skin_, getBone, mxt_strict<&ts::Skin::getBone>) \
  N(js_mirelx_tessaly_Skin_, getNodeToWorldTransformAR, mxt_strict<&ts::Skin::getNodeToWorldTransformAR>) \
  N(js_mirelx_tessaly_Skin_, getDisplayName, mxt_strict<&ts::Skin::getDisplayName>) \
  N(js_mirelx_tessaly_Skin_, updateArmatureTransform, mxt_strict<&ts::Skin::updateArmatureTransform>) \
  N(js_mirelx_tessaly_Skin_, setBone, mxt_strict<&ts::Skin::setBone>)
// clang-format on
// clang-format off
#define TESSALY_SKIN_STATICS(S, F, B, R) \
  B(js_mirelx_tessaly_Skin_, create, counted<0>(static_overloads<kSkin_create1, kSkin_create0>())) \
  F(js_mirelx_tessaly_Skin_, createWithSpriteFrameName, "mireltessaly::Skin", &ts::Skin::createWithSpriteFrameName)
// clang-format on
MX_NAMED_METHOD_TABLE(js_mirelx_tessaly_Skin_methods, TESSALY_SKIN_METHODS)
MX_NAMED_STATIC_TABLE(js_mirelx_tessaly_Skin_statics, TESSALY_SKIN_STATICS)
