#pragma once
// The skeleton nodes as scripts see them under `sp`: sp.Skeleton and
// sp.SkeletonAnimation, and the hand-written natives added to them.

#include "js/TypeDecls.h"

extern JSObject* js_mirelx_spine_SkeletonRenderer_prototype;
extern JSObject* js_mirelx_spine_SkeletonAnimation_prototype;

void js_mirelx_spine_register_module(JSContext* cx, JS::HandleObject global);
void register_spine_manual_bindings(JSContext* cx, JS::HandleObject global);
