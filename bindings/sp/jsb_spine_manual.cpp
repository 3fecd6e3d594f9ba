// The TrackEntry class of `sp`: one object per live runtime entry, which the
// natives returning entries give (their rows are in the classes' lists). Its
// objects are not paired engine objects but weakly kept views of entries the
// runtime frees on its own, so it has a class record of its own.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_containers.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "bindings/sp/jsb_spine_auto.h"
#include "bindings/sp/jsb_spine_conversions.h"
#include "glue/spine/SkeletonAnimation.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/spine/jsb_spine_manual"

using spine::SkeletonAnimation;

namespace {

// Entry → its script object, held weakly (a pair goes when either the
// object is collected or the runtime frees the entry), and the class's
// for the world that registered the class.
class TrackEntryObjects : public TracedHolder {
 public:
  std::unordered_map<spTrackEntry*, JS::Heap<JSObject*>> objects;

  void trace(JSTracer*) override {}
  void sweep(JSTracer* trc) override {
    for (auto it = objects.begin(); it != objects.end();)
      it = weak_object_survives(trc, &it->second) ? std::next(it) : objects.erase(it);
  }
  void forgetWorld() override { objects.clear(); }
  // Its world goes on and registered the class.
  bool usable() const;

  // The entry an object stands for, or null once the runtime freed it.
  spTrackEntry* entryOf(JSObject* obj) const {
    for (const auto& pair : objects)
      if (pair.second.unbarrieredGet() == obj) return pair.first;
    return nullptr;
  }
  void eraseObject(JSObject* obj) {
    for (auto it = objects.begin(); it != objects.end(); ++it)
      if (it->second.unbarrieredGet() == obj) {
        objects.erase(it);
        return;
      }
  }
};

TrackEntryObjects* track_entry_objects = nullptr;

void TrackEntry_finalize(JS::GCContext*, JSObject* obj) {
  if (track_entry_objects) track_entry_objects->eraseObject(obj);
}

// The runtime is about to free the entry: its object stands for nothing from now on.
void forget_entry(spTrackEntry* entry) {
  if (track_entry_objects) track_entry_objects->objects.erase(entry);
}

const JSClassOps kTrackEntryOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TrackEntry_finalize,
                                   nullptr, nullptr, nullptr};
const JSClass js_mirelx_spine_TrackEntry_class = {
    "TrackEntry", JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE, &kTrackEntryOps, nullptr, nullptr,
    nullptr};

bool entry_getter(JSContext* cx, unsigned argc, JS::Value* vp, spTrackEntry* spTrackEntry::*field) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  spTrackEntry* entry = nullptr;
  if (args.thisv().isObject() && track_entry_objects) entry = track_entry_objects->entryOf(&args.thisv().toObject());
  args.rval().set(entry && entry->*field ? SpineTrackEntry_to_jsval(cx, entry->*field) : JS::NullValue());
  return true;
}

bool TrackEntry_get_next(JSContext* cx, unsigned argc, JS::Value* vp) {
  return entry_getter(cx, argc, vp, &spTrackEntry::next);
}
bool TrackEntry_get_mixingFrom(JSContext* cx, unsigned argc, JS::Value* vp) {
  return entry_getter(cx, argc, vp, &spTrackEntry::mixingFrom);
}

// The entry's weight over the tracks below, live: setting it changes what
// the next apply poses. A weight outside 0 to 1 is taken as the nearer end
// (above 1 poses as 1 anyway); one that is not a number changes nothing. An
// entry already freed reads 0 and ignores writes.
bool TrackEntry_get_alpha(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  spTrackEntry* entry = nullptr;
  if (args.thisv().isObject() && track_entry_objects) entry = track_entry_objects->entryOf(&args.thisv().toObject());
  args.rval().set(JS::CanonicalizedDoubleValue(entry ? entry->alpha : 0));
  return true;
}
bool TrackEntry_set_alpha(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  double value = 0;
  // A setter called bare (no argument) reads undefined, NaN, and changes nothing.
  if (!JS::ToNumber(cx, args.get(0), &value)) return false;
  spTrackEntry* entry = nullptr;
  if (args.thisv().isObject() && track_entry_objects) entry = track_entry_objects->entryOf(&args.thisv().toObject());
  if (entry && !std::isnan(value)) entry->alpha = static_cast<float>(std::min(1.0, std::max(0.0, value)));
  args.rval().setUndefined();
  return true;
}

const JSPropertySpec js_mirelx_spine_TrackEntry_properties[] = {
    MX_PSGS("alpha", TrackEntry_get_alpha, TrackEntry_set_alpha, kNativeFlags),
    MX_PSG("mixingFrom", TrackEntry_get_mixingFrom, kNativeFlags), MX_PSG("next", TrackEntry_get_next, kNativeFlags),
    JS_PS_END};

using TrackEntry = spTrackEntry;
#undef MX_BIND_PREFIX
#define MX_BIND_PREFIX js_mirelx_spine_
MX_CLASS_TABLE(kGlobalClasses, SP_GLOBAL_CLASSES)

bool TrackEntryObjects::usable() const { return live() && js_mirelx_spine_TrackEntry_prototype; }

}  // namespace

JS::Value SpineTrackEntry_to_jsval(JSContext* cx, spTrackEntry* entry) {
  if (!entry || !track_entry_objects || !track_entry_objects->usable()) return JS::NullValue();
  // Everything is read from the entry before any object is made or filled.
  const std::pair<const char*, float> numbers[] = {
      {"delay", entry->delay},
      {"trackIndex", static_cast<float>(entry->trackIndex)},
      {"trackTime", entry->trackTime},
      {"trackLast", entry->trackLast},
      {"trackEnd", entry->trackEnd},
      {"nextTrackLast", entry->nextTrackLast},
      {"timeScale", entry->timeScale},
      {"mixTime", entry->mixTime},
      {"mixDuration", entry->mixDuration},
      {"animationStart", entry->animationStart},
      {"animationEnd", entry->animationEnd},
      {"animationLast", entry->animationLast},
      {"nextAnimationLast", entry->nextAnimationLast},
  };
  JS::RootedValue animation(cx, entry->animation ? SpineAnimation_to_jsval(cx, entry->animation) : JS::NullValue());
  auto known = track_entry_objects->objects.find(entry);
  const bool fresh = known == track_entry_objects->objects.end();
  JS::RootedObject obj(cx);
  if (fresh) {
    JS::RootedObject proto(cx, js_mirelx_spine_TrackEntry_prototype);
    obj = JS_NewObjectWithGivenProto(cx, &js_mirelx_spine_TrackEntry_class, proto);
  } else {
    obj = known->second;
  }
  if (!obj) return JS::NullValue();
  // Defined, never set: a setter a script put on the prototype (or on
  // Object.prototype) must not run while an entry is being read, since it
  // could free the entry. An object the script froze keeps its old values.
  bool ok = true;
  JS::RootedValue number(cx);
  for (const auto& n : numbers) {
    number = JS::CanonicalizedDoubleValue(n.second);
    ok = ok && jsb_containers::define_property(cx, obj, n.first, number);
  }
  ok = ok && jsb_containers::define_property(cx, obj, "animation", animation);
  if (!ok) return JS::NullValue();
  // Entered only now: the properties above may have run a collection.
  if (fresh) track_entry_objects->objects[entry] = obj;
  return JS::ObjectValue(*obj);
}

void register_spine_manual_bindings(JSContext* cx, JS::HandleObject global) {
  delete track_entry_objects;
  track_entry_objects = new TrackEntryObjects();
  register_class_table(cx, global, kGlobalClasses, "sp");
  SkeletonAnimation::setEntryFreedObserver(forget_entry);
  js_mirelx_spine_define_later_rows(cx);
}
