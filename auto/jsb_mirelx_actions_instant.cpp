// Natives of the instant actions.

#include "actions/ActionTypes.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"

// Exposes the instant actions to scripts through per-class method and static tables. Each block
// makes the natives with the MX_ macros and then lists them, so the native names in a table must
// match the class and method given to the macro. The number in each JS_FN becomes the script
// function's length, which informs callers but does not itself limit the arguments passed.
#define MX_SOURCE_PATH "auto/jsb_mirelx_actions_instant"

MX_FACTORY(Show, create, &mirel2d::Show::create)
const JSFunctionSpec js_mirelx_Show_methods[] = {JS_FN("ctor", js_mirelx_Show_ctor, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_Show_statics[] = {JS_FN("create", js_mirelx_Show_create, 0, kNativeFlags), JS_FS_END};

MX_FACTORY(Hide, create, &mirel2d::Hide::create)
const JSFunctionSpec js_mirelx_Hide_methods[] = {JS_FN("ctor", js_mirelx_Hide_ctor, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_Hide_statics[] = {JS_FN("create", js_mirelx_Hide_create, 0, kNativeFlags), JS_FS_END};

// The methods table here is empty apart from its terminator, so create is the one function this
// class lists.
MX_FACTORY(ToggleVisibility, create, &mirel2d::ToggleVisibility::create)
const JSFunctionSpec js_mirelx_ToggleVisibility_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_ToggleVisibility_statics[] = {
    JS_FN("create", js_mirelx_ToggleVisibility_create, 0, kNativeFlags), JS_FS_END};

// The flag can be given either to the static create or to initWithFlipX on an existing object, and
// both declare one argument.
MX_FACTORY(FlipX, create, &mirel2d::FlipX::create)
MX_METHOD(FlipX, initWithFlipX)
const JSFunctionSpec js_mirelx_FlipX_methods[] = {
    JS_FN("initWithFlipX", js_mirelx_FlipX_initWithFlipX, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_FlipX_ctor, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_FlipX_statics[] = {JS_FN("create", js_mirelx_FlipX_create, 1, kNativeFlags), JS_FS_END};

MX_FACTORY(FlipY, create, &mirel2d::FlipY::create)
MX_METHOD(FlipY, initWithFlipY)
const JSFunctionSpec js_mirelx_FlipY_methods[] = {
    JS_FN("initWithFlipY", js_mirelx_FlipY_initWithFlipY, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_FlipY_ctor, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_FlipY_statics[] = {JS_FN("create", js_mirelx_FlipY_create, 1, kNativeFlags), JS_FS_END};

MX_FACTORY(Place, create, &mirel2d::Place::create)
MX_METHOD(Place, initWithPosition)
const JSFunctionSpec js_mirelx_Place_methods[] = {
    JS_FN("initWithPosition", js_mirelx_Place_initWithPosition, 1, kNativeFlags),
    JS_FN("ctor", js_mirelx_Place_ctor, 0, kNativeFlags), JS_FS_END};
const JSFunctionSpec js_mirelx_Place_statics[] = {JS_FN("create", js_mirelx_Place_create, 1, kNativeFlags), JS_FS_END};

// The 0 and true make the argument of create optional: create() acts like create(true). init gets
// no such default and declares its one argument.
MX_FACTORY_DEFAULTS(RemoveSelf, create, &mirel2d::RemoveSelf::create, 0, true)
MX_METHOD(RemoveSelf, init)
const JSFunctionSpec js_mirelx_RemoveSelf_methods[] = {JS_FN("init", js_mirelx_RemoveSelf_init, 1, kNativeFlags),
                                                       JS_FS_END};
// Length 0 counts only required arguments; a script can still pass the flag.
const JSFunctionSpec js_mirelx_RemoveSelf_statics[] = {JS_FN("create", js_mirelx_RemoveSelf_create, 0, kNativeFlags),
                                                       JS_FS_END};

// mx._CallFunc; mx.CallFunc (CallFuncN) gets its create and initWithFunction by
// hand.
MX_METHOD(CallFunc, execute)
const JSFunctionSpec js_mirelx_CallFunc_methods[] = {JS_FN("execute", js_mirelx_CallFunc_execute, 0, kNativeFlags),
                                                     JS_FN("ctor", js_mirelx_CallFunc_ctor, 0, kNativeFlags),
                                                     JS_FS_END};
// Lists ctor alone, as execute sits in the CallFunc table. Adding create or initWithFunction here
// would give those names a second definition beside the handwritten ones.
const JSFunctionSpec js_mirelx_CallFuncN_methods[] = {JS_FN("ctor", js_mirelx_CallFuncN_ctor, 0, kNativeFlags),
                                                      JS_FS_END};
