#include "bindings/dragonBones/jsb_dragonbones_binding.h"

#include <unordered_map>
#include <unordered_set>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "js/Class.h"
#include "js/Object.h"
#include "jsapi.h"

namespace {

// A script-made native its object owns, filed under the object's pairing
// record (which lives as long as the object), so collection deletes the
// native even after the pairing itself has ended.
struct OwnedNative {
  void* native = nullptr;
  void (*destroy)(void*) = nullptr;
  dragonBones::BaseObject* base = nullptr;
};

// Never destroyed: finalizers may run after static destruction began.
std::unordered_map<JSProxy*, OwnedNative>& owned_natives() {
  static auto* table = new std::unordered_map<JSProxy*, OwnedNative>();
  return *table;
}

// Script-made event objects: their object fields are whatever a script put
// there, which the runtime never clears, so they are cleared here when what
// they name goes away.
std::unordered_set<dragonBones::EventObject*>& script_events() {
  static auto* set = new std::unordered_set<dragonBones::EventObject*>();
  return *set;
}

void forget_script_event(dragonBones::BaseObject* base) {
  if (auto* event = dynamic_cast<dragonBones::EventObject*>(base)) script_events().erase(event);
}

// Casts go from the live object, never through a field that may point at it.
void clear_event_references(dragonBones::BaseObject* object) {
  if (script_events().empty()) return;
  forget_script_event(object);
  auto* armature = dynamic_cast<dragonBones::Armature*>(object);
  auto* bone = dynamic_cast<dragonBones::Bone*>(object);
  auto* slot = dynamic_cast<dragonBones::Slot*>(object);
  auto* state = dynamic_cast<dragonBones::AnimationState*>(object);
  for (dragonBones::EventObject* event : script_events()) {
    if (armature && event->armature == armature) event->armature = nullptr;
    if (bone && event->bone == bone) event->bone = nullptr;
    if (slot && event->slot == slot) event->slot = nullptr;
    if (state && event->animationState == state) event->animationState = nullptr;
  }
}

void disown(JSProxy* proxy) {
  if (!proxy) return;
  auto it = owned_natives().find(proxy);
  if (it == owned_natives().end()) return;
  forget_script_event(it->second.base);
  owned_natives().erase(it);
}

// Values inside a transform object that scripts may hold as objects of their own.
void unpair_inner_values(dragonBones::BaseObject* object) {
  auto* t = dynamic_cast<dragonBones::TransformObject*>(object);
  if (!t) return;
  void* inner[] = {&t->_globalTransformMatrix, t->globalTransformMatrix, &t->_global, &t->origin, &t->offset};
  for (void* value : inner) {
    if (JSProxy* proxy = proxy_for_native(value)) {
      disown(proxy);
      proxy_erase(proxy);
    }
  }
}

void db_finalize(JS::GCContext*, JSObject* obj) {
  auto* proxy = JS::GetMaybePtrFromReservedSlot<JSProxy>(obj, 1);
  OwnedNative owned;
  if (proxy) {
    auto it = owned_natives().find(proxy);
    if (it != owned_natives().end()) {
      owned = it->second;
      owned_natives().erase(it);
    }
  }
  bound_object_finalized(obj);
  if (!owned.native) return;
  // Only native tables are touched here: no script runs inside a collection.
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (core) core->setOwnerBeingFinalized(true);
  // The address may be reused at once: nothing may still find the native.
  if (JSProxy* pairing = proxy_for_native(owned.native)) proxy_erase(pairing);
  if (owned.base) {
    unpair_inner_values(owned.base);
    forget_script_event(owned.base);
    clear_event_references(owned.base);
  }
  owned.destroy(owned.native);
  if (core) core->setOwnerBeingFinalized(false);
}

}  // namespace

// The hooks of the runtime's classes' records: collection deletes the natives
// scripts made.
const JSClassOps db_class_ops = {nullptr, nullptr,     nullptr, nullptr, nullptr,
                                 nullptr, db_finalize, nullptr, nullptr, nullptr};

void db_install_release_hook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  dragonBones::BaseObject::setReleaseHook([](dragonBones::BaseObject* object) { db_runtime_released(object); });
}

void db_runtime_released(dragonBones::BaseObject* object) {
  // Without a script world (objects pooled at exit) there is nothing to unpair.
  if (!object || !ScriptingCore::peekInstance()) return;
  if (JSProxy* proxy = proxy_for_native(dynamic_cast<void*>(object))) {
    // The runtime has it now (pooled or deleted): its object no longer owns it.
    disown(proxy);
    proxy_erase(proxy);
  }
  unpair_inner_values(object);
  clear_event_references(object);
}

JSObject* db_create_owned(JSContext* cx, void* native, NativeTypeRecord* record, void (*destroy)(void*),
                          dragonBones::BaseObject* base) {
  JS::RootedObject obj(cx, create_plain_object(cx, native, record, nullptr));
  JSProxy* proxy = obj ? proxy_for_object(obj) : nullptr;
  if (!proxy) {
    destroy(native);
    return nullptr;
  }
  owned_natives()[proxy] = OwnedNative{native, destroy, base};
  if (auto* event = dynamic_cast<dragonBones::EventObject*>(base)) script_events().insert(event);
  return obj;
}

bool db_store_constructed(JSContext* cx, unsigned argc, JS::Value* vp, void* native, NativeTypeRecord* record,
                          void (*destroy)(void*), dragonBones::BaseObject* base) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, db_create_owned(cx, native, record, destroy, base));
  if (!obj) {
    args.rval().setNull();
    return true;
  }
  args.rval().setObject(*obj);
  return call_script_ctor(cx, obj, args);
}

void db_delete_clock(void* native) { dragonBones::WorldClock::destroy(static_cast<dragonBones::WorldClock*>(native)); }

void db_hand_to_runtime_native(void* native) { disown(proxy_for_native(native)); }

bool db_still_held_native(const void* native) { return proxy_for_native(const_cast<void*>(native)) != nullptr; }

bool db_is_script_owned_native(void* native) {
  JSProxy* proxy = proxy_for_native(native);
  return proxy && owned_natives().count(proxy) != 0;
}

dragonBones::BaseObject* db_base_object_of(JSObject* obj) {
  const auto* extras = obj ? static_cast<const DbClassExtras*>(class_record_extras(obj, &db_class_ops)) : nullptr;
  if (!extras || !extras->baseObject) return nullptr;
  JSProxy* proxy = proxy_for_object(obj);
  return proxy && proxy->native ? extras->baseObject(proxy->native) : nullptr;
}

dragonBones::IAnimatable* db_animatable_of(JSObject* obj) {
  if (auto* armature = object_native_as<dragonBones::Armature>(obj)) return armature;
  return object_native_as<dragonBones::WorldClock>(obj);
}

dragonBones::TransformObject* db_transform_object_of(JSObject* obj) {
  if (auto* object = object_native_as<dragonBones::TransformObject>(obj)) return object;
  return object_native_as<dragonBones::Slot>(obj);
}
