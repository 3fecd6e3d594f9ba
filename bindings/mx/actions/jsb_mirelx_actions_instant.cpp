// Natives of the instant actions.

#include "actions/ActionTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

// clang-format off
#define SHOW_STATICS(S, F, B, R) \
  F(Show, create)
// clang-format on
const JSFunctionSpec js_mirelx_Show_methods[] = {MX_FN(Show, ctor, 0), JS_FS_END};
MX_STATIC_TABLE(Show, SHOW_STATICS)

// clang-format off
#define HIDE_STATICS(S, F, B, R) \
  F(Hide, create)
// clang-format on
const JSFunctionSpec js_mirelx_Hide_methods[] = {MX_FN(Hide, ctor, 0), JS_FS_END};
MX_STATIC_TABLE(Hide, HIDE_STATICS)

// clang-format off
#define TOGGLE_VISIBILITY_STATICS(S, F, B, R) \
  F(ToggleVisibility, create)
// clang-format on
const JSFunctionSpec js_mirelx_ToggleVisibility_methods[] = {JS_FS_END};
MX_STATIC_TABLE(ToggleVisibility, TOGGLE_VISIBILITY_STATICS)

// clang-format off
#define FLIP_X_STATICS(S, F, B, R) \
  F(FlipX, create)
// clang-format on
// clang-format off
#define FLIP_X_METHODS(M, B, R) \
  M(FlipX, initWithFlipX) \
  R(MX_FN(FlipX, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FlipX, FLIP_X_METHODS)
MX_STATIC_TABLE(FlipX, FLIP_X_STATICS)

// clang-format off
#define FLIP_Y_STATICS(S, F, B, R) \
  F(FlipY, create)
// clang-format on
// clang-format off
#define FLIP_Y_METHODS(M, B, R) \
  M(FlipY, initWithFlipY) \
  R(MX_FN(FlipY, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FlipY, FLIP_Y_METHODS)
MX_STATIC_TABLE(FlipY, FLIP_Y_STATICS)

// clang-format off
#define PLACE_STATICS(S, F, B, R) \
  F(Place, create)
// clang-format on
// clang-format off
#define PLACE_METHODS(M, B, R) \
  M(Place, initWithPosition) \
  R(MX_FN(Place, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Place, PLACE_METHODS)
MX_STATIC_TABLE(Place, PLACE_STATICS)

// clang-format off
#define REMOVE_SELF_METHODS(M, B, R) \
  M(RemoveSelf, init)
// clang-format on
MX_METHOD_TABLE(RemoveSelf, REMOVE_SELF_METHODS)
// clang-format off
#define REMOVE_SELF_STATICS(S, F, B, R) \
  B(RemoveSelf, create, counted<0>(factory_defaults<&mirel2d::RemoveSelf::create, 0>("mirel2d::RemoveSelf", true)))
// clang-format on
MX_STATIC_TABLE(RemoveSelf, REMOVE_SELF_STATICS)

// mx._CallFunc; mx.CallFunc (CallFuncN) gets its create and initWithFunction by
// hand.
// clang-format off
#define CALL_FUNC_METHODS(M, B, R) \
  M(CallFunc, execute) \
  R(MX_FN(CallFunc, ctor, 0))
// clang-format on
MX_METHOD_TABLE(CallFunc, CALL_FUNC_METHODS)
// Written in manual/mx/actions.
MX_NATIVE(js_mirelx_CallFunc_initWithFunction);
MX_NATIVE(js_callFunc);
// clang-format off
#define CALL_FUNC_N_METHODS(M, B, R) \
  R(MX_FN(CallFuncN, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("initWithFunction", js_mirelx_CallFunc_initWithFunction, 1))
// clang-format on
// clang-format off
#define CALL_FUNC_N_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_callFunc, kStaticFlags, 1))
// clang-format on
MX_METHOD_TABLE(CallFuncN, CALL_FUNC_N_METHODS)
MX_STATIC_TABLE(CallFuncN, CALL_FUNC_N_STATICS)
