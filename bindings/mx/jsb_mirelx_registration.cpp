// Registration of the core classes, in an order that puts parents first.

#include "bindings/mx/jsb_mirelx_auto.h"

#include "bindings/mx/base/jsb_nodes_manual.h"
#include "bindings/runtime/ScriptingCore_events.h"

#include "2d/AnimationTypes.h"
#include "2d/Component.h"
#include "2d/Grid.h"
#include "2d/NodeTypes.h"
#include "2d/TMXObjectGroup.h"
#include "2d/TMXXMLParser.h"
#include "2d/Transition.h"
#include "actions/ActionManager.h"
#include "actions/ActionTypes.h"
#include "audio/SimpleAudioEngine.h"
#include "base/AsyncTaskPool.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Properties.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "event/Event.h"
#include "event/EventAcceleration.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventKeyboard.h"
#include "event/EventListener.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/PlatformTypes.h"
#include "renderer/RendererTypes.h"

// This text is not the path of this file, so moving or renaming the file does not by itself call
// for a change here. It is defined after the includes and ahead of the tables below, since a macro
// that uses it reads the value in force where it is expanded.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using namespace mirel2d;
using MirelAudrel::SimpleAudioEngine;

// The native of mx.Action's update row (jsb_mirelx_actions_base.cpp).
bool js_mirelx_Action_update(JSContext* cx, unsigned argc, JS::Value* vp);

// The core classes (their lists are in jsb_mirelx_auto.h).
MX_CLASS_TABLE(kCoreClasses, MX_CORE_CLASSES)
MX_CLASS_TABLE(kCoreLaterClasses, MX_CORE_LATER_CLASSES)

void js_mirelx_register_module(JSContext* cx, JS::HandleObject global) {
  // Script classes that keep these natives do not override the engine's events.
  set_inherited_event_natives({MX_NATIVE_ENTRY(js_mirelx_Node_onEnter), MX_NATIVE_ENTRY(js_mirelx_Node_onExit),
                               MX_NATIVE_ENTRY(js_mirelx_Node_onEnterTransitionDidFinish),
                               MX_NATIVE_ENTRY(js_mirelx_Node_onExitTransitionDidStart),
                               MX_NATIVE_ENTRY(js_mirelx_Node_cleanup), MX_NATIVE_ENTRY(js_mirelx_Action_update)});
  // An existing mx is reused, so this function and register_core_manual_bindings work on one
  // object. It is rooted because the registration below allocates, and a collection may move or
  // free an object the engine cannot see. If mx cannot be had, no class is registered, although
  // the inherited event natives are already set.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  // The table keeps the order of the list, so TransitionScene is in place before
  // TransitionMoveInL, and that before TransitionMoveInB.
  register_class_table(cx, ns, kCoreClasses);
}

// Goes through kCoreClasses a second time and takes no target object, so the classes must have
// been registered by js_mirelx_register_module first.
void js_mirelx_define_later_rows(JSContext* cx) { define_later_rows(cx, kCoreClasses); }

void js_mirelx_register_later_classes(JSContext* cx, JS::HandleObject mx) {
  // The parent named in this table, Event, is a row of kCoreClasses, not of this one, so the two
  // tables cannot be registered in the opposite order.
  register_class_table(cx, mx, kCoreLaterClasses);
}
