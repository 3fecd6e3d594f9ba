#pragma once
// The skeleton nodes as scripts see them under `sp`: sp.Skeleton and
// sp.SkeletonAnimation, each registered from its row below.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

// clang-format off
#define SP_CLASSES(C, N, T) \
  N("Skeleton", SkeletonRenderer, mirel2d::Node, Own, Counted, Both) \
  C(SkeletonAnimation, SkeletonRenderer, Own, Extendable, Both)
// clang-format on
// Registered by the manual stage into the global: TrackEntry, the entries the
// animation natives give. Its objects are weakly kept views of entries the
// runtime frees on its own, not paired engine objects, told apart by the
// class record of its own.
#define SP_GLOBAL_CLASSES(C, N, T) C(TrackEntry, NoParent, Abstract, Record, Fields)
#define MX_CLASS_LIST_PREFIX js_mirelx_spine_
MX_CLASS_EXTERNS_OF(SP_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_mirelx_spine_register_module(JSContext* cx, JS::HandleObject global);
// The manual stage: the TrackEntry class of the entries the animation natives
// give, then the rows of the classes' later stage.
void register_spine_manual_bindings(JSContext* cx, JS::HandleObject global);
void js_mirelx_spine_define_later_rows(JSContext* cx);
