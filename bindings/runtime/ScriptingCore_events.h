#pragma once
// Engine events delivered to scripts: node life events, component events and
// the per-frame update of objects whose script class overrides `update`.
// Each gives 1 when a script method was called and succeeded, else 0.

#include "base/ScriptSupport.h"
#include "js/TypeDecls.h"

struct JSProxy;

int dispatch_node_event(mirel2d::EngineBasicEventData* data);
int dispatch_component_event(mirel2d::EngineBasicEventData* data);
int dispatch_scheduler_update(mirel2d::EngineBasicEventData* data);

// The natives a script class inherits for the engine's events: a property
// that is still one of them overrides nothing. The module that binds the node
// and action classes hands them over when it registers (the runtime knows no
// module); until then every script method counts as an override.
struct InheritedEventNatives {
  JSNative onEnter, onExit, onEnterTransitionDidFinish, onExitTransitionDidStart, cleanup;
  JSNative update;  // the action's own update
};
void set_inherited_event_natives(const InheritedEventNatives& natives);

// True when the object's property `name` is an object other than the native function given.
bool has_script_override(JSContext* cx, JS::HandleObject obj, const char* name, JSNative native);

// The schedules the pairing's script object made through the schedule wrappers.
void resume_node_schedules(JSProxy* proxy);
void pause_node_schedules(JSProxy* proxy);
void unschedule_node_schedules(JSProxy* proxy);
