// Natives of the instant actions.

#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Binds the instant actions for scripts. Most classes keep their functions in a list macro that is
// expanded twice: first with the declare helpers, which produce the natives, then inside the array
// with the row helpers, which produce the table entries. A name added to a list therefore reaches
// both places, and the declaring expansion has to come before the array that uses it.
#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_instant"

// clang-format off
#define SHOW_STATICS(S, F, R) \
  F(Show, create)
// clang-format on
SHOW_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_Show_methods[] = {MX_FN(Show, ctor, 0), JS_FS_END};
// No comma stands before JS_FS_END, so each row helper must supply its own trailing comma. S and F
// entries need different helpers when declared but share one row helper here, since their rows
// look the same.
const JSFunctionSpec js_mirelx_Show_statics[] = {SHOW_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
                                                     JS_FS_END};

// clang-format off
#define HIDE_STATICS(S, F, R) \
  F(Hide, create)
// clang-format on
HIDE_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_Hide_methods[] = {MX_FN(Hide, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Hide_statics[] = {HIDE_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
                                                     JS_FS_END};

// clang-format off
#define TOGGLE_VISIBILITY_STATICS(S, F, R) \
  F(ToggleVisibility, create)
// clang-format on
TOGGLE_VISIBILITY_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_ToggleVisibility_methods[] = {JS_FS_END};
// ToggleVisibility has no ctor row, unlike Show and Hide, so its method table is just the
// terminator.
const JSFunctionSpec js_mirelx_ToggleVisibility_statics[] = {
    TOGGLE_VISIBILITY_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW) JS_FS_END};

// clang-format off
#define FLIP_X_STATICS(S, F, R) \
  F(FlipX, create)
// clang-format on
FLIP_X_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
// clang-format off
#define FLIP_X_METHODS(M, R) \
  M(FlipX, initWithFlipX) \
  R(MX_FN(FlipX, ctor, 0))
// clang-format on
FLIP_X_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_FlipX_methods[] = {FLIP_X_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// The ctor entry in the method list is wrapped in R: MX_LIST_SKIP drops it in the declaring pass,
// because the list does not bind that native, and MX_LIST_RAW emits it in the table.
const JSFunctionSpec js_mirelx_FlipX_statics[] = {FLIP_X_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
                                                      JS_FS_END};

// clang-format off
#define FLIP_Y_STATICS(S, F, R) \
  F(FlipY, create)
// clang-format on
FLIP_Y_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
// clang-format off
#define FLIP_Y_METHODS(M, R) \
  M(FlipY, initWithFlipY) \
  R(MX_FN(FlipY, ctor, 0))
// clang-format on
FLIP_Y_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_FlipY_methods[] = {FLIP_Y_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
const JSFunctionSpec js_mirelx_FlipY_statics[] = {FLIP_Y_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
                                                      JS_FS_END};

// clang-format off
#define PLACE_STATICS(S, F, R) \
  F(Place, create)
// clang-format on
PLACE_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)
// clang-format off
#define PLACE_METHODS(M, R) \
  M(Place, initWithPosition) \
  R(MX_FN(Place, ctor, 0))
// clang-format on
PLACE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_Place_methods[] = {PLACE_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
const JSFunctionSpec js_mirelx_Place_statics[] = {PLACE_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW)
                                                      JS_FS_END};

// Bound outside a list because of the default: no argument is required, so RemoveSelf.create()
// acts as create(true), while create(false) passes false.
MX_BIND(js_mirelx_RemoveSelf_create, factory_defaults<&mirel2d::RemoveSelf::create, 0>("mirel2d::RemoveSelf", true))
// clang-format off
#define REMOVE_SELF_METHODS(M, R) \
  M(RemoveSelf, init)
// clang-format on
REMOVE_SELF_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_RemoveSelf_methods[] = {REMOVE_SELF_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// With no statics list to expand, the row is written out; its 0 matches the required count in the
// binding above.
const JSFunctionSpec js_mirelx_RemoveSelf_statics[] = {MX_FN(RemoveSelf, create, 0), JS_FS_END};

// mx._CallFunc; mx.CallFunc (CallFuncN) gets its create and initWithFunction by
// hand.
// clang-format off
#define CALL_FUNC_METHODS(M, R) \
  M(CallFunc, execute) \
  R(MX_FN(CallFunc, ctor, 0))
// clang-format on
CALL_FUNC_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
const JSFunctionSpec js_mirelx_CallFunc_methods[] = {CALL_FUNC_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// CallFuncN gets only a ctor row here; execute is listed for CallFunc alone.
const JSFunctionSpec js_mirelx_CallFuncN_methods[] = {MX_FN(CallFuncN, ctor, 0), JS_FS_END};
