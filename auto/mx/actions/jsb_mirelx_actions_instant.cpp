// Natives of the instant actions.

#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_instant"

MX_FACTORY(Show, create, &mirel2d::Show::create)
const JSFunctionSpec js_mirelx_Show_methods[] = {MX_FN(Show, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Show_statics[] = {MX_FN(Show, create, 0), JS_FS_END};

MX_FACTORY(Hide, create, &mirel2d::Hide::create)
const JSFunctionSpec js_mirelx_Hide_methods[] = {MX_FN(Hide, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Hide_statics[] = {MX_FN(Hide, create, 0), JS_FS_END};

MX_FACTORY(ToggleVisibility, create, &mirel2d::ToggleVisibility::create)
const JSFunctionSpec js_mirelx_ToggleVisibility_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_ToggleVisibility_statics[] = {MX_FN(ToggleVisibility, create, 0), JS_FS_END};

MX_FACTORY(FlipX, create, &mirel2d::FlipX::create)
MX_METHOD(FlipX, initWithFlipX)
const JSFunctionSpec js_mirelx_FlipX_methods[] = {MX_FN(FlipX, initWithFlipX, 1), MX_FN(FlipX, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_FlipX_statics[] = {MX_FN(FlipX, create, 1), JS_FS_END};

MX_FACTORY(FlipY, create, &mirel2d::FlipY::create)
MX_METHOD(FlipY, initWithFlipY)
const JSFunctionSpec js_mirelx_FlipY_methods[] = {MX_FN(FlipY, initWithFlipY, 1), MX_FN(FlipY, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_FlipY_statics[] = {MX_FN(FlipY, create, 1), JS_FS_END};

MX_FACTORY(Place, create, &mirel2d::Place::create)
MX_METHOD(Place, initWithPosition)
const JSFunctionSpec js_mirelx_Place_methods[] = {MX_FN(Place, initWithPosition, 1), MX_FN(Place, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Place_statics[] = {MX_FN(Place, create, 1), JS_FS_END};

MX_FACTORY_DEFAULTS(RemoveSelf, create, &mirel2d::RemoveSelf::create, 0, true)
MX_METHOD(RemoveSelf, init)
const JSFunctionSpec js_mirelx_RemoveSelf_methods[] = {MX_FN(RemoveSelf, init, 1), JS_FS_END};
const JSFunctionSpec js_mirelx_RemoveSelf_statics[] = {MX_FN(RemoveSelf, create, 0), JS_FS_END};

// mx._CallFunc; mx.CallFunc (CallFuncN) gets its create and initWithFunction by
// hand.
MX_METHOD(CallFunc, execute)
const JSFunctionSpec js_mirelx_CallFunc_methods[] = {MX_FN(CallFunc, execute, 0), MX_FN(CallFunc, ctor, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_CallFuncN_methods[] = {MX_FN(CallFuncN, ctor, 0), JS_FS_END};
