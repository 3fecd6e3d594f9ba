#pragma once
// The extension module's assets manager classes.

#include "js/TypeDecls.h"

namespace mirel2d {
namespace extension {
class AssetsManagerEx;
}
}  // namespace mirel2d

void js_mirelx_extension_register_module(JSContext* cx, JS::HandleObject global);
// The hand-written functions of the module (jsb.loadRemoteImg, performance.now, ...).
void register_extension_manual_bindings(JSContext* cx, JS::HandleObject global);
// The controls' classes on mx, and their hand-written target functions.
void register_extension_control_classes(JSContext* cx, JS::HandleObject mx);
void register_control_target_natives(JSContext* cx, JS::HandleObject mx);
// mx.<className>, or its prototype; null when there is none.
JSObject* mx_class_part(JSContext* cx, JS::HandleObject mx, const char* className, bool prototype);
// The scroll and table views' classes, and their delegate functions.
void register_extension_scroll_classes(JSContext* cx, JS::HandleObject mx);
void register_scroll_delegate_natives(JSContext* cx, JS::HandleObject mx);

extern JSObject* js_mirelx_extension_AssetsManagerEx_prototype;
extern JSObject* js_mirelx_extension_EventListenerAssetsManagerEx_prototype;
extern JSObject* js_mirelx_extension_Manifest_prototype;

bool js_mirelx_extension_AssetsManagerEx_setVersionCompareHandle(JSContext* cx, unsigned argc, JS::Value* vp);

enum class ArgStatus;
// A manager argument: null, or an object standing for an assets manager; an
// object of any other kind is an invalid native object.
ArgStatus convert_manager_arg(JS::HandleValue v, mirel2d::extension::AssetsManagerEx** out);
