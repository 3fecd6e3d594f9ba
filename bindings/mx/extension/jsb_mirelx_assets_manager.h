#pragma once
// The extension module's assets manager classes.

#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"
#include "js/TypeDecls.h"

namespace mirel2d {
namespace extension {
class AssetsManagerEx;
class Control;
class ControlButton;
class ControlColourPicker;
class ControlHuePicker;
class ControlPotentiometer;
class ControlSaturationBrightnessPicker;
class ControlSlider;
class ControlStepper;
class ControlSwitch;
}  // namespace extension
}  // namespace mirel2d

// The control classes by the names their rows and lists give them.
using mirel2d::extension::Control;
using mirel2d::extension::ControlButton;
using mirel2d::extension::ControlColourPicker;
using mirel2d::extension::ControlHuePicker;
using mirel2d::extension::ControlPotentiometer;
using mirel2d::extension::ControlSaturationBrightnessPicker;
using mirel2d::extension::ControlSlider;
using mirel2d::extension::ControlStepper;
using mirel2d::extension::ControlSwitch;

// The module's classes on mx, each parent before its children, one row a
// class (the row's form is in jsb_class_registration.h): the assets manager's,
// the controls' and the scroll and table views'.
// clang-format off
#define MX_EXTENSION_CLASSES(C, N, T) \
  N("AssetsManager", AssetsManagerEx, NoParent, Own, Counted, Both) \
  N("EventAssetsManager", EventAssetsManagerEx, EventCustom, Own, Counted, Methods) \
  N("EventListenerAssetsManager", EventListenerAssetsManagerEx, EventListenerCustom, Own, Counted, Both) \
  C(Manifest, NoParent, Abstract, Counted, Methods) \
  C(Control, Layer, Own, Counted, Both) \
  C(ControlButton, Control, Own, Extendable, Both) \
  C(ControlSlider, Control, Own, Extendable, Both) \
  C(ControlStepper, Control, Own, Extendable, Both) \
  C(ControlPotentiometer, Control, Own, Extendable, Both) \
  C(ControlSwitch, Control, Own, Extendable, Both) \
  C(ControlColourPicker, Control, Own, Extendable, Both) \
  C(ControlHuePicker, Control, Own, Counted, Both) \
  C(ControlSaturationBrightnessPicker, Control, Own, Counted, Both) \
  C(ScrollView, Layer, Own, Extendable, Both) \
  C(TableView, ScrollView, Own, Extendable, Both) \
  C(TableViewCell, Node, Own, Extendable, Both)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_extension_
MX_CLASS_EXTERNS_OF(MX_EXTENSION_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_mirelx_extension_register_module(JSContext* cx, JS::HandleObject global);
// The module's later stage: the rows of its classes' lists after
// MX_LATER_STAGE (from register_extension_manual_bindings).
void js_mirelx_extension_define_later_rows(JSContext* cx);
// The hand-written functions of the module (jsb.loadRemoteImg, performance.now, ...).
void register_extension_manual_bindings(JSContext* cx, JS::HandleObject global);

bool js_mirelx_extension_AssetsManagerEx_setVersionCompareHandle(JSContext* cx, unsigned argc, JS::Value* vp);
// mx.EventListenerAssetsManager's init, a later row, bound in
// jsb_assets_manager_manual.cpp, with the script `length` the row reads.
MX_BIND_DECLARE(js_mirelx_extension_EventListenerAssetsManagerEx_init, 2)

enum class ArgStatus;
// A manager argument: null, or an object standing for an assets manager; an
// object of any other kind is an invalid native object.
ArgStatus convert_manager_arg(JS::HandleValue v, mirel2d::extension::AssetsManagerEx** out);
