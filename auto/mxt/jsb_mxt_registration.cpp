// Registration of the `mxt` classes, parents first, and their construction
// natives.

#include "mxt/jsb_mxt_auto.h"

#include "core/ScriptingCore.h"
#include "core/js_manual_conversions_values.h"
#include "jsb_class_registration.h"
#include "mx/jsb_mirelx_auto.h"
#include "mxt/jsb_mxt_shape.h"
#include "tessaly/TessalyTypes.h"
#include "tessaly/timeline/ActionTimeline.h"
#include "tessaly/timeline/BoneNode.h"

// Makes the `mxt` classes known to a script context. The prototype pointers come first, then the
// natives behind `new`, then `kClasses`, which ties each class to its constructor, function
// tables, prototype slot, parent type and type registration. `js_mirelx_tessaly_register_module`
// finds or makes the `mxt` object and hands it the table's entries one by one, in table order. A
// class is therefore added in several places that must agree: a pointer, a constructor where
// script may create it, and a table entry placed after its parent's.
#define MX_SOURCE_PATH "auto/jsb_mxt_registration"

// Prototype slots, one per class and in the same order as the entries of `kClasses`. The table
// stores the address of a slot and not its value, because the value is still null when the table
// is built. Code that reads a slot before the module has been registered gets null.
JSObject* js_mirelx_tessaly_BoneNode_prototype = nullptr;
// Its parent type is BoneNode, which makes a three-step chain from `mirel2d::Node` through
// BoneNode to SkeletonNode. The BoneNode entry has to stay ahead of this one.
JSObject* js_mirelx_tessaly_SkeletonNode_prototype = nullptr;
// Parent type of the frame kinds below. Its entry is the one that uses `unavailable_constructor`,
// and it has no statics table, so unlike the kinds derived from it, it offers script no `create`
// through this table.
JSObject* js_mirelx_tessaly_Frame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ScaleFrame_prototype = nullptr;
// Parent type of both Tween and ArmatureAnimation, so its entry has to stay ahead of those two. It
// can be constructed with `new` but has a null statics table.
JSObject* js_mirelx_tessaly_ProcessBase_prototype = nullptr;
JSObject* js_mirelx_tessaly_Tween_prototype = nullptr;
JSObject* js_mirelx_tessaly_ContourData_prototype = nullptr;
// One of five classes here whose parent is `mirel2d::Component`, with ComController, ComRender,
// ComAttribute and ComExtensionData. That parent has no entry in `kClasses`, so its type must
// already be known by the time this module is registered.
JSObject* js_mirelx_tessaly_ComAudio_prototype = nullptr;
// Derives from `mirel2d::Action`, another parent without an entry in `kClasses`.
// ActionTimelineData, despite the similar name, is not related to it by type and has no parent at
// all.
JSObject* js_mirelx_tessaly_ActionTimeline_prototype = nullptr;
JSObject* js_mirelx_tessaly_InnerActionFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ActionTimelineData_prototype = nullptr;
JSObject* js_mirelx_tessaly_MovementData_prototype = nullptr;
// Uses `abstract_class_constructor` yet has a statics table, so what script can do with the class
// itself comes from those static functions and not from `new`.
JSObject* js_mirelx_tessaly_ArmatureDataManager_prototype = nullptr;
JSObject* js_mirelx_tessaly_ColorFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ZOrderFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_Timeline_prototype = nullptr;
// Has neither methods nor statics: both table pointers in its entry are null. The entry still
// gives the type a prototype and a type registration.
JSObject* js_mirelx_tessaly_ColliderBody_prototype = nullptr;
// Has methods but no statics, and no parent. It shares with ColliderFilter the value false for the
// first of the two flags in its entry; the other classes have true there.
JSObject* js_mirelx_tessaly_InputDelegate_prototype = nullptr;
JSObject* js_mirelx_tessaly_ComController_prototype = nullptr;
JSObject* js_mirelx_tessaly_DecorativeDisplay_prototype = nullptr;
JSObject* js_mirelx_tessaly_SkewFrame_prototype = nullptr;
// The one frame kind here whose parent is not Frame itself but another kind, SkewFrame. The order
// Frame, SkewFrame, RotationSkewFrame in `kClasses` has to be kept.
JSObject* js_mirelx_tessaly_RotationSkewFrame_prototype = nullptr;
// Like ColliderBody it has null for both function tables, but its first flag is false where
// ColliderBody's is true, so the two entries are not interchangeable.
JSObject* js_mirelx_tessaly_ColliderFilter_prototype = nullptr;
JSObject* js_mirelx_tessaly_VisibleFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_PositionFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_RotationFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ColliderDetector_prototype = nullptr;
// A `mirel2d::Node` type that uses `abstract_class_constructor`, unlike the other Node types here,
// BoneNode, Armature and Bone, which have a constructor native of their own.
JSObject* js_mirelx_tessaly_BatchNode_prototype = nullptr;
// Can be made with `new` but has a null statics table, the same arrangement as ProcessBase.
JSObject* js_mirelx_tessaly_ActionObject_prototype = nullptr;
// The single class in this module whose parent is `mirel2d::Sprite`, so it depends on that type
// having been registered elsewhere beforehand.
JSObject* js_mirelx_tessaly_Skin_prototype = nullptr;
JSObject* js_mirelx_tessaly_EventFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ComRender_prototype = nullptr;
JSObject* js_mirelx_tessaly_DisplayManager_prototype = nullptr;
JSObject* js_mirelx_tessaly_ArmatureAnimation_prototype = nullptr;
JSObject* js_mirelx_tessaly_Armature_prototype = nullptr;
// The one class whose two name strings differ: its entry says "ActionManager" first and
// "ActionManagerEx" second. The C++ identifiers follow the longer form, so a search for the short
// name alone misses them.
JSObject* js_mirelx_tessaly_ActionManagerEx_prototype = nullptr;
JSObject* js_mirelx_tessaly_Bone_prototype = nullptr;
JSObject* js_mirelx_tessaly_ComAttribute_prototype = nullptr;
JSObject* js_mirelx_tessaly_TextureData_prototype = nullptr;
JSObject* js_mirelx_tessaly_BlendFuncFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_AlphaFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_ComExtensionData_prototype = nullptr;
JSObject* js_mirelx_tessaly_AnimationData_prototype = nullptr;
JSObject* js_mirelx_tessaly_AnchorPointFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_TextureFrame_prototype = nullptr;
JSObject* js_mirelx_tessaly_BaseData_prototype = nullptr;

// The native that `kClasses` installs as the class's constructor. The C++ type appears twice, as
// the template argument and as a string, and the compiler checks only the first, so a copied line
// with a stale string still builds. The same holds for the other `default_constructor` and
// `ctor_native` lines below.
MX_BIND(js_mirelx_tessaly_BoneNode_constructor,
        default_constructor<mireltessaly::timeline::BoneNode>("mireltessaly::timeline::BoneNode"))
MX_NATIVE(js_mirelx_tessaly_BoneNode_ctor) {
  // Backs the `ctor` row in BoneNode's method list in jsb_mxt_bones.cpp. It is therefore a
  // function on the prototype, separate from the constructor native above, which is what runs for
  // `new`. Classes with such a native have true as the second flag in their `kClasses` entry.
  return ctor_native<mireltessaly::timeline::BoneNode>(cx, argc, vp, "mireltessaly::timeline::BoneNode");
}
// SkeletonNode gets its own pair of natives although its parent BoneNode has them too, because
// each template is tied to one C++ type. Reusing the parent's pair would create a BoneNode and not
// a SkeletonNode.
MX_BIND(js_mirelx_tessaly_SkeletonNode_constructor,
        default_constructor<mireltessaly::timeline::SkeletonNode>("mireltessaly::timeline::SkeletonNode"))
MX_NATIVE(js_mirelx_tessaly_SkeletonNode_ctor) {
  // Named by the last row of SkeletonNode's method list, so removing this native or changing its
  // name breaks the table in jsb_mxt_bones.cpp.
  return ctor_native<mireltessaly::timeline::SkeletonNode>(cx, argc, vp, "mireltessaly::timeline::SkeletonNode");
}
// From here to ComController the classes have a constructor but no `ctor` native, and the second
// flag of their entries is false. To give one of them a `ctor`, add the native, list it in the
// class's method table and set the flag, as is done for BoneNode. Frame is passed over in this run
// because its entry uses `unavailable_constructor` directly.
MX_BIND(js_mirelx_tessaly_ScaleFrame_constructor,
        default_constructor<mireltessaly::timeline::ScaleFrame>("mireltessaly::timeline::ScaleFrame"))
MX_BIND(js_mirelx_tessaly_ProcessBase_constructor,
        default_constructor<mireltessaly::ProcessBase>("mireltessaly::ProcessBase"))
MX_BIND(js_mirelx_tessaly_Tween_constructor, default_constructor<mireltessaly::Tween>("mireltessaly::Tween"))
MX_BIND(js_mirelx_tessaly_ContourData_constructor,
        default_constructor<mireltessaly::ContourData>("mireltessaly::ContourData"))
MX_BIND(js_mirelx_tessaly_ComAudio_constructor, default_constructor<mireltessaly::ComAudio>("mireltessaly::ComAudio"))
MX_BIND(js_mirelx_tessaly_ActionTimeline_constructor,
        default_constructor<mireltessaly::timeline::ActionTimeline>("mireltessaly::timeline::ActionTimeline"))
MX_BIND(js_mirelx_tessaly_InnerActionFrame_constructor,
        default_constructor<mireltessaly::timeline::InnerActionFrame>("mireltessaly::timeline::InnerActionFrame"))
MX_BIND(js_mirelx_tessaly_ActionTimelineData_constructor,
        default_constructor<mireltessaly::timeline::ActionTimelineData>("mireltessaly::timeline::ActionTimelineData"))
MX_BIND(js_mirelx_tessaly_MovementData_constructor,
        default_constructor<mireltessaly::MovementData>("mireltessaly::MovementData"))
MX_BIND(js_mirelx_tessaly_ColorFrame_constructor,
        default_constructor<mireltessaly::timeline::ColorFrame>("mireltessaly::timeline::ColorFrame"))
MX_BIND(js_mirelx_tessaly_ZOrderFrame_constructor,
        default_constructor<mireltessaly::timeline::ZOrderFrame>("mireltessaly::timeline::ZOrderFrame"))
MX_BIND(js_mirelx_tessaly_Timeline_constructor,
        default_constructor<mireltessaly::timeline::Timeline>("mireltessaly::timeline::Timeline"))
MX_BIND(js_mirelx_tessaly_ComController_constructor,
        default_constructor<mireltessaly::ComController>("mireltessaly::ComController"))
MX_NATIVE(js_mirelx_tessaly_ComController_ctor) {
  // ComController is the one component class here that has a `ctor` native; its entry carries the
  // matching true flag. The other four component classes have false.
  return ctor_native<mireltessaly::ComController>(cx, argc, vp, "mireltessaly::ComController");
}
// InputDelegate, DecorativeDisplay, ColliderFilter, ColliderDetector and BatchNode have no line in
// this stretch, since their entries name `abstract_class_constructor` and need no native of their
// own.
MX_BIND(js_mirelx_tessaly_SkewFrame_constructor,
        default_constructor<mireltessaly::timeline::SkewFrame>("mireltessaly::timeline::SkewFrame"))
MX_BIND(js_mirelx_tessaly_RotationSkewFrame_constructor,
        default_constructor<mireltessaly::timeline::RotationSkewFrame>("mireltessaly::timeline::RotationSkewFrame"))
MX_BIND(js_mirelx_tessaly_VisibleFrame_constructor,
        default_constructor<mireltessaly::timeline::VisibleFrame>("mireltessaly::timeline::VisibleFrame"))
MX_BIND(js_mirelx_tessaly_PositionFrame_constructor,
        default_constructor<mireltessaly::timeline::PositionFrame>("mireltessaly::timeline::PositionFrame"))
MX_BIND(js_mirelx_tessaly_RotationFrame_constructor,
        default_constructor<mireltessaly::timeline::RotationFrame>("mireltessaly::timeline::RotationFrame"))
MX_BIND(js_mirelx_tessaly_ActionObject_constructor,
        default_constructor<mireltessaly::ActionObject>("mireltessaly::ActionObject"))
MX_BIND(js_mirelx_tessaly_Skin_constructor, default_constructor<mireltessaly::Skin>("mireltessaly::Skin"))
MX_BIND(js_mirelx_tessaly_EventFrame_constructor,
        default_constructor<mireltessaly::timeline::EventFrame>("mireltessaly::timeline::EventFrame"))
// new mxt.ComRender() or new mxt.ComRender(node or null, name); anything else makes no component.
MX_NATIVE(js_mirelx_tessaly_ComRender_constructor) {
  // Written by hand because this class also accepts arguments, which the `default_constructor`
  // used by its neighbours has no parameters for. `site` is used by both failure returns below, so
  // it is declared before anything can fail.
  MX_SITE("js_mirelx_tessaly_ComRender_constructor");
  // Only a view of the engine's argument array. With `argc` at 0 there is no `args[0]` to read,
  // which is why every access below sits behind a count test.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Stays null unless one of the two `new` expressions runs, and that null is what the check near
  // the end takes as "no form matched".
  mireltessaly::ComRender* render = nullptr;
  if (argc == 0) {
    // The count test comes first, so the short-circuit keeps `args[0]` from being read when it is
    // absent. Null and object are accepted and undefined is neither, so `new
    // mxt.ComRender(undefined, "body")` skips this branch, leaves `render` null and ends in the
    // count failure, even though two arguments were given.
    render = new mireltessaly::ComRender();
  } else if (argc == 2 && (args[0].isNull() || args[0].isObject())) {
    // Starts as null and stays so when script passes null: `new mxt.ComRender(null, "body")` skips
    // the lookup below and reaches the C++ constructor with a null node and the name "body".
    mirel2d::Node* node = nullptr;
    // An object that yields no `mirel2d::Node`, such as a plain `{}`, fails here at once with the
    // invalid-argument error and not the count error. Nothing has been allocated yet, so the early
    // return leaves nothing behind. The `isObject` test must stay in front, because `toObject` may
    // not be called on a null value.
    if (args[0].isObject() && !(node = object_native_as<mirel2d::Node>(&args[0].toObject())))
      return native_fail_invalid_arg(cx, site);
    std::string name;
    // The name is converted before the component is created, so a failed conversion leaves no
    // half-used component to dispose of.
    if (jsval_to_std_string(cx, args[1], &name)) {
      render = new mireltessaly::ComRender(node, name.c_str());
    } else {
      // A failed conversion can leave an exception pending, for instance one thrown by the
      // argument's own `toString`. It is dropped so that this case ends like any other unmatched
      // form, in the count failure below, with `render` still null.
      JS_ClearPendingException(cx);
    }
  }
  // Collects each remaining mismatch: one argument, three or more, a first argument that is
  // neither null nor an object, or a name that could not be converted. So `new
  // mxt.ComRender(node)` with its single argument ends here as well.
  if (!render) return native_fail_count_plain(cx, site);
  // Reached only with a component made by exactly one of the two branches above. The type name has
  // to stay in step with the C++ type, as it does in the `default_constructor` lines.
  return jsb_shape::store_constructed(cx, args, render, "mireltessaly::ComRender");
}
// The plain pattern resumes here after ComRender, starting with a class that has no parent type.
MX_BIND(js_mirelx_tessaly_DisplayManager_constructor,
        default_constructor<mireltessaly::DisplayManager>("mireltessaly::DisplayManager"))
MX_BIND(js_mirelx_tessaly_ArmatureAnimation_constructor,
        default_constructor<mireltessaly::ArmatureAnimation>("mireltessaly::ArmatureAnimation"))
MX_BIND(js_mirelx_tessaly_Armature_constructor, default_constructor<mireltessaly::Armature>("mireltessaly::Armature"))
MX_NATIVE(js_mirelx_tessaly_Armature_ctor) {
  // The second flag in Armature's entry is true to go with this native. ArmatureAnimation, in
  // spite of its name, derives from ProcessBase and has no `ctor`.
  return ctor_native<mireltessaly::Armature>(cx, argc, vp, "mireltessaly::Armature");
}
// Bone is a `mirel2d::Node` type like Armature but has no `ctor` native, and its flag is false
// accordingly. ActionManagerEx, which stands between the two in `kClasses`, has no constructor
// line because its entry uses `abstract_class_constructor`.
MX_BIND(js_mirelx_tessaly_Bone_constructor, default_constructor<mireltessaly::Bone>("mireltessaly::Bone"))
MX_BIND(js_mirelx_tessaly_ComAttribute_constructor,
        default_constructor<mireltessaly::ComAttribute>("mireltessaly::ComAttribute"))
MX_BIND(js_mirelx_tessaly_TextureData_constructor,
        default_constructor<mireltessaly::TextureData>("mireltessaly::TextureData"))
MX_BIND(js_mirelx_tessaly_BlendFuncFrame_constructor,
        default_constructor<mireltessaly::timeline::BlendFuncFrame>("mireltessaly::timeline::BlendFuncFrame"))
MX_BIND(js_mirelx_tessaly_AlphaFrame_constructor,
        default_constructor<mireltessaly::timeline::AlphaFrame>("mireltessaly::timeline::AlphaFrame"))
MX_BIND(js_mirelx_tessaly_ComExtensionData_constructor,
        default_constructor<mireltessaly::ComExtensionData>("mireltessaly::ComExtensionData"))
MX_BIND(js_mirelx_tessaly_AnimationData_constructor,
        default_constructor<mireltessaly::AnimationData>("mireltessaly::AnimationData"))
MX_BIND(js_mirelx_tessaly_AnchorPointFrame_constructor,
        default_constructor<mireltessaly::timeline::AnchorPointFrame>("mireltessaly::timeline::AnchorPointFrame"))
MX_BIND(js_mirelx_tessaly_TextureFrame_constructor,
        default_constructor<mireltessaly::timeline::TextureFrame>("mireltessaly::timeline::TextureFrame"))
MX_BIND(js_mirelx_tessaly_BaseData_constructor, default_constructor<mireltessaly::BaseData>("mireltessaly::BaseData"))

namespace {

// One entry per class: two names, constructor, methods, statics, two flags, prototype slot, parent
// type and type registration. Entries are registered from top to bottom, so a class must come
// after a parent that is also in this table, as Tween does after ProcessBase. A null parent marks
// a class without one, and a null table means it has no functions of that sort. The second flag is
// true for BoneNode, SkeletonNode, ComController and Armature, the four classes with a `ctor`
// native. The parent is given as a function's address, so nothing is looked up while the table is
// being built.
const CoreClassSpec kClasses[] = {
    {"BoneNode", "BoneNode", js_mirelx_tessaly_BoneNode_constructor, js_mirelx_tessaly_BoneNode_methods,
     js_mirelx_tessaly_BoneNode_statics, true, true, &js_mirelx_tessaly_BoneNode_prototype,
     &native_type_name<mirel2d::Node>, &register_native_type<mireltessaly::timeline::BoneNode>},
    {"SkeletonNode", "SkeletonNode", js_mirelx_tessaly_SkeletonNode_constructor, js_mirelx_tessaly_SkeletonNode_methods,
     js_mirelx_tessaly_SkeletonNode_statics, true, true, &js_mirelx_tessaly_SkeletonNode_prototype,
     &native_type_name<mireltessaly::timeline::BoneNode>, &register_native_type<mireltessaly::timeline::SkeletonNode>},
    {"Frame", "Frame", unavailable_constructor<mireltessaly::timeline::Frame>, js_mirelx_tessaly_Frame_methods, nullptr,
     true, false, &js_mirelx_tessaly_Frame_prototype, nullptr, &register_native_type<mireltessaly::timeline::Frame>},
    {"ScaleFrame", "ScaleFrame", js_mirelx_tessaly_ScaleFrame_constructor, js_mirelx_tessaly_ScaleFrame_methods,
     js_mirelx_tessaly_ScaleFrame_statics, true, false, &js_mirelx_tessaly_ScaleFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::ScaleFrame>},
    {"ProcessBase", "ProcessBase", js_mirelx_tessaly_ProcessBase_constructor, js_mirelx_tessaly_ProcessBase_methods,
     nullptr, true, false, &js_mirelx_tessaly_ProcessBase_prototype, nullptr,
     &register_native_type<mireltessaly::ProcessBase>},
    {"Tween", "Tween", js_mirelx_tessaly_Tween_constructor, js_mirelx_tessaly_Tween_methods,
     js_mirelx_tessaly_Tween_statics, true, false, &js_mirelx_tessaly_Tween_prototype,
     &native_type_name<mireltessaly::ProcessBase>, &register_native_type<mireltessaly::Tween>},
    {"ContourData", "ContourData", js_mirelx_tessaly_ContourData_constructor, js_mirelx_tessaly_ContourData_methods,
     js_mirelx_tessaly_ContourData_statics, true, false, &js_mirelx_tessaly_ContourData_prototype, nullptr,
     &register_native_type<mireltessaly::ContourData>},
    {"ComAudio", "ComAudio", js_mirelx_tessaly_ComAudio_constructor, js_mirelx_tessaly_ComAudio_methods,
     js_mirelx_tessaly_ComAudio_statics, true, false, &js_mirelx_tessaly_ComAudio_prototype,
     &native_type_name<mirel2d::Component>, &register_native_type<mireltessaly::ComAudio>},
    {"ActionTimeline", "ActionTimeline", js_mirelx_tessaly_ActionTimeline_constructor,
     js_mirelx_tessaly_ActionTimeline_methods, js_mirelx_tessaly_ActionTimeline_statics, true, false,
     &js_mirelx_tessaly_ActionTimeline_prototype, &native_type_name<mirel2d::Action>,
     &register_native_type<mireltessaly::timeline::ActionTimeline>},
    {"InnerActionFrame", "InnerActionFrame", js_mirelx_tessaly_InnerActionFrame_constructor,
     js_mirelx_tessaly_InnerActionFrame_methods, js_mirelx_tessaly_InnerActionFrame_statics, true, false,
     &js_mirelx_tessaly_InnerActionFrame_prototype, &native_type_name<mireltessaly::timeline::Frame>,
     &register_native_type<mireltessaly::timeline::InnerActionFrame>},
    {"ActionTimelineData", "ActionTimelineData", js_mirelx_tessaly_ActionTimelineData_constructor,
     js_mirelx_tessaly_ActionTimelineData_methods, js_mirelx_tessaly_ActionTimelineData_statics, true, false,
     &js_mirelx_tessaly_ActionTimelineData_prototype, nullptr,
     &register_native_type<mireltessaly::timeline::ActionTimelineData>},
    {"MovementData", "MovementData", js_mirelx_tessaly_MovementData_constructor, js_mirelx_tessaly_MovementData_methods,
     js_mirelx_tessaly_MovementData_statics, true, false, &js_mirelx_tessaly_MovementData_prototype, nullptr,
     &register_native_type<mireltessaly::MovementData>},
    {"ArmatureDataManager", "ArmatureDataManager", abstract_class_constructor,
     js_mirelx_tessaly_ArmatureDataManager_methods, js_mirelx_tessaly_ArmatureDataManager_statics, true, false,
     &js_mirelx_tessaly_ArmatureDataManager_prototype, nullptr,
     &register_native_type<mireltessaly::ArmatureDataManager>},
    {"ColorFrame", "ColorFrame", js_mirelx_tessaly_ColorFrame_constructor, js_mirelx_tessaly_ColorFrame_methods,
     js_mirelx_tessaly_ColorFrame_statics, true, false, &js_mirelx_tessaly_ColorFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::ColorFrame>},
    {"ZOrderFrame", "ZOrderFrame", js_mirelx_tessaly_ZOrderFrame_constructor, js_mirelx_tessaly_ZOrderFrame_methods,
     js_mirelx_tessaly_ZOrderFrame_statics, true, false, &js_mirelx_tessaly_ZOrderFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::ZOrderFrame>},
    {"Timeline", "Timeline", js_mirelx_tessaly_Timeline_constructor, js_mirelx_tessaly_Timeline_methods,
     js_mirelx_tessaly_Timeline_statics, true, false, &js_mirelx_tessaly_Timeline_prototype, nullptr,
     &register_native_type<mireltessaly::timeline::Timeline>},
    {"ColliderBody", "ColliderBody", abstract_class_constructor, nullptr, nullptr, true, false,
     &js_mirelx_tessaly_ColliderBody_prototype, nullptr, &register_native_type<mireltessaly::ColliderBody>},
    {"InputDelegate", "InputDelegate", abstract_class_constructor, js_mirelx_tessaly_InputDelegate_methods, nullptr,
     false, false, &js_mirelx_tessaly_InputDelegate_prototype, nullptr,
     &register_native_type<mireltessaly::InputDelegate>},
    {"ComController", "ComController", js_mirelx_tessaly_ComController_constructor,
     js_mirelx_tessaly_ComController_methods, js_mirelx_tessaly_ComController_statics, true, true,
     &js_mirelx_tessaly_ComController_prototype, &native_type_name<mirel2d::Component>,
     &register_native_type<mireltessaly::ComController>},
    {"DecorativeDisplay", "DecorativeDisplay", abstract_class_constructor, js_mirelx_tessaly_DecorativeDisplay_methods,
     js_mirelx_tessaly_DecorativeDisplay_statics, true, false, &js_mirelx_tessaly_DecorativeDisplay_prototype, nullptr,
     &register_native_type<mireltessaly::DecorativeDisplay>},
    {"SkewFrame", "SkewFrame", js_mirelx_tessaly_SkewFrame_constructor, js_mirelx_tessaly_SkewFrame_methods,
     js_mirelx_tessaly_SkewFrame_statics, true, false, &js_mirelx_tessaly_SkewFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::SkewFrame>},
    {"RotationSkewFrame", "RotationSkewFrame", js_mirelx_tessaly_RotationSkewFrame_constructor,
     js_mirelx_tessaly_RotationSkewFrame_methods, js_mirelx_tessaly_RotationSkewFrame_statics, true, false,
     &js_mirelx_tessaly_RotationSkewFrame_prototype, &native_type_name<mireltessaly::timeline::SkewFrame>,
     &register_native_type<mireltessaly::timeline::RotationSkewFrame>},
    {"ColliderFilter", "ColliderFilter", abstract_class_constructor, nullptr, nullptr, false, false,
     &js_mirelx_tessaly_ColliderFilter_prototype, nullptr, &register_native_type<mireltessaly::ColliderFilter>},
    {"VisibleFrame", "VisibleFrame", js_mirelx_tessaly_VisibleFrame_constructor, js_mirelx_tessaly_VisibleFrame_methods,
     js_mirelx_tessaly_VisibleFrame_statics, true, false, &js_mirelx_tessaly_VisibleFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::VisibleFrame>},
    {"PositionFrame", "PositionFrame", js_mirelx_tessaly_PositionFrame_constructor,
     js_mirelx_tessaly_PositionFrame_methods, js_mirelx_tessaly_PositionFrame_statics, true, false,
     &js_mirelx_tessaly_PositionFrame_prototype, &native_type_name<mireltessaly::timeline::Frame>,
     &register_native_type<mireltessaly::timeline::PositionFrame>},
    {"RotationFrame", "RotationFrame", js_mirelx_tessaly_RotationFrame_constructor,
     js_mirelx_tessaly_RotationFrame_methods, js_mirelx_tessaly_RotationFrame_statics, true, false,
     &js_mirelx_tessaly_RotationFrame_prototype, &native_type_name<mireltessaly::timeline::Frame>,
     &register_native_type<mireltessaly::timeline::RotationFrame>},
    {"ColliderDetector", "ColliderDetector", abstract_class_constructor, js_mirelx_tessaly_ColliderDetector_methods,
     js_mirelx_tessaly_ColliderDetector_statics, true, false, &js_mirelx_tessaly_ColliderDetector_prototype, nullptr,
     &register_native_type<mireltessaly::ColliderDetector>},
    {"BatchNode", "BatchNode", abstract_class_constructor, js_mirelx_tessaly_BatchNode_methods,
     js_mirelx_tessaly_BatchNode_statics, true, false, &js_mirelx_tessaly_BatchNode_prototype,
     &native_type_name<mirel2d::Node>, &register_native_type<mireltessaly::BatchNode>},
    {"ActionObject", "ActionObject", js_mirelx_tessaly_ActionObject_constructor, js_mirelx_tessaly_ActionObject_methods,
     nullptr, true, false, &js_mirelx_tessaly_ActionObject_prototype, nullptr,
     &register_native_type<mireltessaly::ActionObject>},
    {"Skin", "Skin", js_mirelx_tessaly_Skin_constructor, js_mirelx_tessaly_Skin_methods, js_mirelx_tessaly_Skin_statics,
     true, false, &js_mirelx_tessaly_Skin_prototype, &native_type_name<mirel2d::Sprite>,
     &register_native_type<mireltessaly::Skin>},
    {"EventFrame", "EventFrame", js_mirelx_tessaly_EventFrame_constructor, js_mirelx_tessaly_EventFrame_methods,
     js_mirelx_tessaly_EventFrame_statics, true, false, &js_mirelx_tessaly_EventFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::EventFrame>},
    {"ComRender", "ComRender", js_mirelx_tessaly_ComRender_constructor, js_mirelx_tessaly_ComRender_methods,
     js_mirelx_tessaly_ComRender_statics, true, false, &js_mirelx_tessaly_ComRender_prototype,
     &native_type_name<mirel2d::Component>, &register_native_type<mireltessaly::ComRender>},
    {"DisplayManager", "DisplayManager", js_mirelx_tessaly_DisplayManager_constructor,
     js_mirelx_tessaly_DisplayManager_methods, js_mirelx_tessaly_DisplayManager_statics, true, false,
     &js_mirelx_tessaly_DisplayManager_prototype, nullptr, &register_native_type<mireltessaly::DisplayManager>},
    {"ArmatureAnimation", "ArmatureAnimation", js_mirelx_tessaly_ArmatureAnimation_constructor,
     js_mirelx_tessaly_ArmatureAnimation_methods, js_mirelx_tessaly_ArmatureAnimation_statics, true, false,
     &js_mirelx_tessaly_ArmatureAnimation_prototype, &native_type_name<mireltessaly::ProcessBase>,
     &register_native_type<mireltessaly::ArmatureAnimation>},
    {"Armature", "Armature", js_mirelx_tessaly_Armature_constructor, js_mirelx_tessaly_Armature_methods,
     js_mirelx_tessaly_Armature_statics, true, true, &js_mirelx_tessaly_Armature_prototype,
     &native_type_name<mirel2d::Node>, &register_native_type<mireltessaly::Armature>},
    {"ActionManager", "ActionManagerEx", abstract_class_constructor, js_mirelx_tessaly_ActionManagerEx_methods,
     js_mirelx_tessaly_ActionManagerEx_statics, true, false, &js_mirelx_tessaly_ActionManagerEx_prototype, nullptr,
     &register_native_type<mireltessaly::ActionManagerEx>},
    {"Bone", "Bone", js_mirelx_tessaly_Bone_constructor, js_mirelx_tessaly_Bone_methods, js_mirelx_tessaly_Bone_statics,
     true, false, &js_mirelx_tessaly_Bone_prototype, &native_type_name<mirel2d::Node>,
     &register_native_type<mireltessaly::Bone>},
    {"ComAttribute", "ComAttribute", js_mirelx_tessaly_ComAttribute_constructor, js_mirelx_tessaly_ComAttribute_methods,
     js_mirelx_tessaly_ComAttribute_statics, true, false, &js_mirelx_tessaly_ComAttribute_prototype,
     &native_type_name<mirel2d::Component>, &register_native_type<mireltessaly::ComAttribute>},
    {"TextureData", "TextureData", js_mirelx_tessaly_TextureData_constructor, js_mirelx_tessaly_TextureData_methods,
     js_mirelx_tessaly_TextureData_statics, true, false, &js_mirelx_tessaly_TextureData_prototype, nullptr,
     &register_native_type<mireltessaly::TextureData>},
    {"BlendFuncFrame", "BlendFuncFrame", js_mirelx_tessaly_BlendFuncFrame_constructor,
     js_mirelx_tessaly_BlendFuncFrame_methods, js_mirelx_tessaly_BlendFuncFrame_statics, true, false,
     &js_mirelx_tessaly_BlendFuncFrame_prototype, &native_type_name<mireltessaly::timeline::Frame>,
     &register_native_type<mireltessaly::timeline::BlendFuncFrame>},
    {"AlphaFrame", "AlphaFrame", js_mirelx_tessaly_AlphaFrame_constructor, js_mirelx_tessaly_AlphaFrame_methods,
     js_mirelx_tessaly_AlphaFrame_statics, true, false, &js_mirelx_tessaly_AlphaFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::AlphaFrame>},
    {"ComExtensionData", "ComExtensionData", js_mirelx_tessaly_ComExtensionData_constructor,
     js_mirelx_tessaly_ComExtensionData_methods, js_mirelx_tessaly_ComExtensionData_statics, true, false,
     &js_mirelx_tessaly_ComExtensionData_prototype, &native_type_name<mirel2d::Component>,
     &register_native_type<mireltessaly::ComExtensionData>},
    {"AnimationData", "AnimationData", js_mirelx_tessaly_AnimationData_constructor,
     js_mirelx_tessaly_AnimationData_methods, js_mirelx_tessaly_AnimationData_statics, true, false,
     &js_mirelx_tessaly_AnimationData_prototype, nullptr, &register_native_type<mireltessaly::AnimationData>},
    {"AnchorPointFrame", "AnchorPointFrame", js_mirelx_tessaly_AnchorPointFrame_constructor,
     js_mirelx_tessaly_AnchorPointFrame_methods, js_mirelx_tessaly_AnchorPointFrame_statics, true, false,
     &js_mirelx_tessaly_AnchorPointFrame_prototype, &native_type_name<mireltessaly::timeline::Frame>,
     &register_native_type<mireltessaly::timeline::AnchorPointFrame>},
    {"TextureFrame", "TextureFrame", js_mirelx_tessaly_TextureFrame_constructor, js_mirelx_tessaly_TextureFrame_methods,
     js_mirelx_tessaly_TextureFrame_statics, true, false, &js_mirelx_tessaly_TextureFrame_prototype,
     &native_type_name<mireltessaly::timeline::Frame>, &register_native_type<mireltessaly::timeline::TextureFrame>},
    {"BaseData", "BaseData", js_mirelx_tessaly_BaseData_constructor, js_mirelx_tessaly_BaseData_methods,
     js_mirelx_tessaly_BaseData_statics, true, false, &js_mirelx_tessaly_BaseData_prototype, nullptr,
     &register_native_type<mireltessaly::BaseData>},
};

}  // namespace

// Entry point of the module. It expects the modules that register `mirel2d::Node`, `Component`,
// `Action` and `Sprite` to have run already, because entries here name those types as parents and
// this table does not supply them. It returns nothing, so a caller cannot tell from the call
// whether the classes were added.
void js_mirelx_tessaly_register_module(JSContext* cx, JS::HandleObject global) {
  // Held in a rooted handle because registering classes allocates, and a collection during the
  // loop could otherwise free or move the object while a bare pointer still referred to it. An
  // `mxt` object that is already on the global is used again, so whatever other code has put there
  // is kept.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mxt"));
  // Without the `mxt` object there is nothing to attach classes to, so the whole table is skipped
  // and the prototype slots are left as they were.
  if (!ns) return;
  // Goes through the array in order, which is what makes the parents-first arrangement of
  // `kClasses` take effect. The "mxt" passed here has to match the name used for the lookup above.
  for (const CoreClassSpec& spec : kClasses) register_core_class(cx, ns, spec, nullptr, "mxt");
}
