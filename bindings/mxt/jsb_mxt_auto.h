#pragma once
// The armature-and-timeline classes as scripts see them under `mxt`: one
// list, from which each class's prototype, function tables and constructor
// natives are declared here and registered by js_mirelx_tessaly_register_module.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

// The armature-and-timeline classes, each parent before its children, one
// row a class (the row's form is in jsb_class_registration.h).
// clang-format off
#define MXT_CLASSES(C, N, T) \
  T(mireltessaly::timeline, BoneNode, mirel2d::Node, MadeCtor, Extendable, Both) \
  T(mireltessaly::timeline, SkeletonNode, timeline::BoneNode, MadeCtor, Extendable, Both) \
  T(mireltessaly::timeline, Frame, NoParent, Unavailable, Counted, Methods) \
  T(mireltessaly::timeline, ScaleFrame, timeline::Frame, Made, Counted, Both) \
  C(ProcessBase, NoParent, Made, Counted, Methods) \
  C(Tween, ProcessBase, Made, Counted, Both) \
  C(ContourData, NoParent, Made, Counted, Both) \
  C(ComAudio, mirel2d::Component, Made, Counted, Both) \
  T(mireltessaly::timeline, ActionTimeline, mirel2d::Action, Made, Counted, Both) \
  T(mireltessaly::timeline, InnerActionFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, ActionTimelineData, NoParent, Made, Counted, Both) \
  C(MovementData, NoParent, Made, Counted, Both) \
  C(ArmatureDataManager, NoParent, Abstract, Counted, Both) \
  T(mireltessaly::timeline, ColorFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, ZOrderFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, Timeline, NoParent, Made, Counted, Both) \
  C(ColliderBody, NoParent, Abstract, Counted, Methods) \
  C(InputDelegate, NoParent, Abstract, Plain, Methods) \
  C(ComController, mirel2d::Component, MadeCtor, Extendable, Both) \
  C(DecorativeDisplay, NoParent, Abstract, Counted, Both) \
  T(mireltessaly::timeline, SkewFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, RotationSkewFrame, timeline::SkewFrame, Made, Counted, Both) \
  C(ColliderFilter, NoParent, Abstract, Plain, NoTables) \
  T(mireltessaly::timeline, VisibleFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, PositionFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, RotationFrame, timeline::Frame, Made, Counted, Both) \
  C(ColliderDetector, NoParent, Abstract, Counted, Both) \
  C(BatchNode, mirel2d::Node, Abstract, Counted, Both) \
  C(ActionObject, NoParent, Made, Counted, Methods) \
  C(Skin, mirel2d::Sprite, Made, Counted, Both) \
  T(mireltessaly::timeline, EventFrame, timeline::Frame, Made, Counted, Both) \
  C(ComRender, mirel2d::Component, Own, Counted, Both) \
  C(DisplayManager, NoParent, Made, Counted, Both) \
  C(ArmatureAnimation, ProcessBase, Made, Counted, Both) \
  C(Armature, mirel2d::Node, MadeCtor, Extendable, Both) \
  N("ActionManager", ActionManagerEx, NoParent, Abstract, Counted, Both) \
  C(Bone, mirel2d::Node, Made, Counted, Both) \
  C(ComAttribute, mirel2d::Component, Made, Counted, Both) \
  C(TextureData, NoParent, Made, Counted, Both) \
  T(mireltessaly::timeline, BlendFuncFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, AlphaFrame, timeline::Frame, Made, Counted, Both) \
  C(ComExtensionData, mirel2d::Component, Made, Counted, Both) \
  C(AnimationData, NoParent, Made, Counted, Both) \
  T(mireltessaly::timeline, AnchorPointFrame, timeline::Frame, Made, Counted, Both) \
  T(mireltessaly::timeline, TextureFrame, timeline::Frame, Made, Counted, Both) \
  C(BaseData, NoParent, Made, Counted, Both)
// clang-format on
// Classes scripts get objects of but cannot name, for their type records
// (their objects wrap, and go back into setters).
// clang-format off
#define MXT_HIDDEN_CLASSES(C, N, T) \
  T(mireltessaly, ArmatureData, NoParent, Hidden, Counted, NoTables) \
  T(mireltessaly, MovementBoneData, NoParent, Hidden, Counted, NoTables) \
  T(mireltessaly, DisplayData, NoParent, Hidden, Counted, NoTables)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_tessaly_
MX_CLASS_EXTERNS_OF(MXT_CLASSES)
MX_CLASS_EXTERNS_OF(MXT_HIDDEN_CLASSES)
#undef MX_CLASS_LIST_PREFIX

// The registration callbacks: the classes, then the hand-written natives
// (the later rows of the classes' lists among them).
void js_mirelx_tessaly_register_module(JSContext* cx, JS::HandleObject global);
void js_mirelx_tessaly_define_later_rows(JSContext* cx);
void register_tessaly_manual_bindings(JSContext* cx, JS::HandleObject global);
// The armature part of the hand-written natives (called by the above).
void register_tessaly_armature_manual(JSContext* cx);
