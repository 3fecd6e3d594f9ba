// Hand-written natives of `sp`: the TrackEntry class (one object per live
// runtime entry), and the natives that return runtime records.

#include <cmath>
#include <string>
#include <unordered_map>

#include "core/ScriptingCore.h"
#include "core/jsb_holders.h"
#include "core/jsb_weak_table.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"
#include "sp/jsb_spine_auto.h"
#include "sp/jsb_spine_conversions.h"
#include "spine/SkeletonAnimation.h"

#define MX_SOURCE_PATH "manual/spine/jsb_spine_manual"

using spine::SkeletonAnimation;
using spine::SkeletonRenderer;

namespace {

// Entry → its script object, held weakly (a pair goes when either the
// object is collected or the runtime frees the entry), and the class's
// prototype, for the world that registered it.
class TrackEntryObjects : public TracedHolder {
 public:
  // Held strongly through trace. It is null before registration, after forgetWorld and when the
  // class could not be made; usable() is the test for that.
  JS::Heap<JSObject*> prototype;
  // The keys are addresses the runtime may hand out again, so a pair has to go before its entry is
  // freed; otherwise a new entry at the same address would be given the old entry's object.
  std::unordered_map<spTrackEntry*, JS::Heap<JSObject*>> objects;

  // The objects are left out on purpose: tracing them here would make the table a strong holder,
  // and no entry object could be collected while its pair stood.
  void trace(JSTracer* trc) override {
    if (prototype.unbarrieredGet()) JS::TraceEdge(trc, &prototype, "TrackEntry prototype");
  }
  void sweep(JSTracer* trc) override {
    // erase returns the following iterator, so both branches move the loop on by one and no erased
    // iterator is used again.
    for (auto it = objects.begin(); it != objects.end();)
      it = weak_object_survives(trc, &it->second) ? std::next(it) : objects.erase(it);
  }
  void forgetWorld() override {
    prototype = nullptr;
    objects.clear();
  }
  // The unbarriered read is enough for a null test, because the pointer is not handed on.
  bool usable() const { return live() && prototype.unbarrieredGet(); }

  // The entry an object stands for, or null once the runtime freed it.
  spTrackEntry* entryOf(JSObject* obj) const {
    // The script object carries no pointer to its entry, so this table is the only link between
    // them. A scan by object address therefore gives null, not a dangling pointer, for a forgotten
    // entry or an unrelated object. The cost grows with the number of entries that have objects.
    for (const auto& pair : objects)
      if (pair.second.unbarrieredGet() == obj) return pair.first;
    return nullptr;
  }
  // Searches by value because a finalizer knows only the object. The loop must end right after the
  // erase, since the iterator is invalid from then on.
  void eraseObject(JSObject* obj) {
    for (auto it = objects.begin(); it != objects.end(); ++it)
      if (it->second.unbarrieredGet() == obj) {
        objects.erase(it);
        return;
      }
  }
};

TrackEntryObjects* track_entry_objects = nullptr;

// The pair may already be gone, dropped by sweep or forget_entry or left behind with an earlier
// table; the scan then finds nothing and the call has no effect.
void TrackEntry_finalize(JS::GCContext*, JSObject* obj) {
  if (track_entry_objects) track_entry_objects->eraseObject(obj);
}

// The runtime is about to free the entry: its object stands for nothing from now on.
void forget_entry(spTrackEntry* entry) {
  // Erasing an entry that never got an object does nothing. An object the script still holds keeps
  // its last copied numbers, while its accessors fall back to null or 0.
  if (track_entry_objects) track_entry_objects->objects.erase(entry);
}

const JSClassOps kTrackEntryOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TrackEntry_finalize,
                                   nullptr, nullptr, nullptr};
// Foreground finalization keeps TrackEntry_finalize on the main thread, where the table is used
// without a lock.
const JSClass kTrackEntryClass = {"TrackEntry",    JSCLASS_HAS_RESERVED_SLOTS(2) | JSCLASS_FOREGROUND_FINALIZE,
                                  &kTrackEntryOps, nullptr,
                                  nullptr,         nullptr};

// The value is canonicalized because an arbitrary NaN bit pattern could be mistaken for another
// kind of boxed value.
bool set_number(JSContext* cx, JS::HandleObject obj, const char* name, float value) {
  JS::RootedValue v(cx, JS::CanonicalizedDoubleValue(value));
  return JS_SetProperty(cx, obj, name, v);
}

// The member pointer picks the neighbour to return. Reading it passes that neighbour through
// SpineTrackEntry_to_jsval, so its copied numbers are refreshed as well. A foreign this, a freed
// entry and an empty link all read null.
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
// the next apply poses. An entry already freed reads 0 and ignores writes.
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
  // Looked up only after ToNumber, which can run a script valueOf; an entry freed during that call
  // is then no longer found.
  spTrackEntry* entry = nullptr;
  if (args.thisv().isObject() && track_entry_objects) entry = track_entry_objects->entryOf(&args.thisv().toObject());
  // No range is enforced: 2 or -1 is stored as given, while NaN and the infinities leave the old
  // weight in place.
  if (entry && std::isfinite(value)) entry->alpha = static_cast<float>(value);
  args.rval().setUndefined();
  return true;
}

// These accessors live on the prototype and read the entry at each access, unlike the numbers that
// SpineTrackEntry_to_jsval copies onto the object itself.
const JSPropertySpec kTrackEntryProperties[] = {
    JS_PSGS("alpha", TrackEntry_get_alpha, TrackEntry_set_alpha, kNativeFlags),
    JS_PSG("mixingFrom", TrackEntry_get_mixingFrom, kNativeFlags), JS_PSG("next", TrackEntry_get_next, kNativeFlags),
    JS_PS_END};

}  // namespace

// Gives the same object for the same entry as long as that object lives, so scripts can compare
// entries by identity. Each call rewrites the copied properties; between calls they stay as they
// were, so a trackTime kept by a script does not advance until the entry is fetched again.
JS::Value SpineTrackEntry_to_jsval(JSContext* cx, spTrackEntry* entry) {
  if (!entry || !track_entry_objects || !track_entry_objects->usable()) return JS::NullValue();
  auto known = track_entry_objects->objects.find(entry);
  const bool fresh = known == track_entry_objects->objects.end();
  JS::RootedObject obj(cx);
  if (fresh) {
    JS::RootedObject proto(cx, track_entry_objects->prototype);
    obj = JS_NewObjectWithGivenProto(cx, &kTrackEntryClass, proto);
  } else {
    // The iterator is used before anything here can allocate; a collection could sweep the table
    // and leave it invalid.
    obj = known->second;
  }
  if (!obj) return JS::NullValue();
  // The numbers are all copied before the first property is set, so one call's values come from
  // one moment.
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
  bool ok = true;
  // The first failure stops further writes, since ok is tested before each call.
  for (const auto& n : numbers) ok = ok && set_number(cx, obj, n.first, n.second);
  // Rooted because setting the property may allocate and so start a collection.
  JS::RootedValue animation(cx, entry->animation ? SpineAnimation_to_jsval(cx, entry->animation) : JS::NullValue());
  ok = ok && JS_SetProperty(cx, obj, "animation", animation);
  // A fresh object that fails here is never entered in the table, so the next call for this entry
  // starts with a new one.
  if (!ok) return JS::NullValue();
  // Entered only now: the properties above may have run a collection.
  if (fresh) track_entry_objects->objects[entry] = obj;
  return JS::ObjectValue(*obj);
}

// ---- natives

namespace {

// The messages of these natives are the bare words (unnamed sites).
template <class T>
T* this_node(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  // The failure is already reported when this returns null, so callers just return false.
  T* node = jsb_shape::this_native<T>(cx, args);
  if (!node) native_fail_invalid_this(cx, site);
  return node;
}

// findBone / findSlot: a name in, a snapshot (or null) out.
template <class R, R* (SkeletonRenderer::*Find)(const std::string&) const, JS::Value (*Convert)(JSContext*, const R*)>
bool find_by_name(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  // The lookup and the converter are template arguments, so each binding is a separate function
  // that shares this order of checks: this, argument count, argument conversion.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SkeletonRenderer* node = this_node<SkeletonRenderer>(cx, args, site);
  if (!node) return false;
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  std::string key;
  if (!jsval_to_std_string(cx, args[0], &key)) return native_fail_args(cx, site);
  R* found = (node->*Find)(key);
  // An unknown name is an ordinary result, null, and not an error.
  args.rval().set(found ? Convert(cx, found) : JS::NullValue());
  return true;
}

MX_BIND(jsb_mirelx_spine_findBone,
        unnamed(bound<find_by_name<spBone, &SkeletonRenderer::findBone, SpineBone_to_jsval>, 1>()))
MX_BIND(jsb_mirelx_spine_findSlot,
        unnamed(bound<find_by_name<spSlot, &SkeletonRenderer::findSlot, SpineSlot_to_jsval>, 1>()))
// The flags go through ToBoolean, like every other boolean argument.
MX_BIND(jsb_mirelx_spine_setDebugBones, unnamed(method<&SkeletonRenderer::setDebugBonesEnabled>()))
MX_BIND(jsb_mirelx_spine_setDebugSolots, unnamed(method<&SkeletonRenderer::setDebugSlotsEnabled>()))

bool jsb_mirelx_spine_getAttachment(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("jsb_mirelx_spine_getAttachment");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SkeletonRenderer* node = this_node<SkeletonRenderer>(cx, args, site);
  if (!node) return false;
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  std::string slot, attachment;
  // The second name is not converted when the first one fails.
  if (!jsval_to_std_string(cx, args[0], &slot) || !jsval_to_std_string(cx, args[1], &attachment))
    return native_fail_args(cx, site);
  args.rval().set(SpineAttachmentByKind_to_jsval(cx, node->getAttachment(slot, attachment)));
  return true;
}

bool jsb_mirelx_spine_getCurrent(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("jsb_mirelx_spine_getCurrent");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SkeletonAnimation* node = this_node<SkeletonAnimation>(cx, args, site);
  if (!node) return false;
  // The track is optional: a call without arguments asks for track 0.
  if (argc > 1) return native_fail_count(cx, site, argc, 1);
  int32_t track = 0;
  if (argc == 1 && !jsval_to_int32(cx, args[0], &track)) return native_fail_args(cx, site);
  args.rval().set(SpineTrackEntry_to_jsval(cx, node->getCurrent(track)));
  return true;
}

// setAnimation (3 arguments) and addAnimation (3, or 4 with the delay).
bool play(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, bool add) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SkeletonAnimation* node = this_node<SkeletonAnimation>(cx, args, site);
  if (!node) return false;
  // Four arguments pass only when adding, so setAnimation with a delay is refused. Either way the
  // failure names 3 as the expected count.
  if (argc != 3 && !(add && argc == 4)) return native_fail_count(cx, site, argc, 3);
  int32_t track = 0;
  std::string animation;
  double delay = 0;
  if (!jsval_to_int32(cx, args[0], &track) || !jsval_to_std_string(cx, args[1], &animation))
    return native_fail_args(cx, site);
  // ToBoolean cannot fail or run script, so it needs no check.
  const bool loop = JS::ToBoolean(args[2]);
  // A fourth argument implies add, by the count check above. Without it delay stays 0, which Spine
  // takes as a start timed from the end of the previous entry.
  if (argc == 4 && !JS::ToNumber(cx, args[3], &delay)) return native_fail_args(cx, site);
  spTrackEntry* entry = add ? node->addAnimation(track, animation, loop, static_cast<float>(delay))
                            : node->setAnimation(track, animation, loop);
  // When the node gives back no entry, the converter turns that into null.
  args.rval().set(SpineTrackEntry_to_jsval(cx, entry));
  return true;
}

MX_BIND(jsb_mirelx_spine_setAnimation, unnamed(bound<play>(false)))

MX_BIND(jsb_mirelx_spine_addAnimation, unnamed(bound<play>(true)))

const JSFunctionSpec kSkeletonFunctions[] = {MX_FN_AS("findBone", jsb_mirelx_spine_findBone, 1),
                                             MX_FN_AS("findSlot", jsb_mirelx_spine_findSlot, 1),
                                             MX_FN_AS("setDebugBones", jsb_mirelx_spine_setDebugBones, 1),
                                             MX_FN_AS("setDebugSolots", jsb_mirelx_spine_setDebugSolots, 1),
                                             MX_FN_AS("getAttachment", jsb_mirelx_spine_getAttachment, 1),
                                             JS_FS_END};

// Kept apart from kSkeletonFunctions because these need a SkeletonAnimation as this. The last
// number in each row is only the function's script-visible length; the natives check their own
// counts.
const JSFunctionSpec kAnimationFunctions[] = {MX_FN_AS("getCurrent", jsb_mirelx_spine_getCurrent, 1),
                                              MX_FN_AS("setAnimation", jsb_mirelx_spine_setAnimation, 3),
                                              MX_FN_AS("addAnimation", jsb_mirelx_spine_addAnimation, 4), JS_FS_END};

}  // namespace

// Must run after the generated spine classes have set their prototypes, because a missing
// prototype is skipped without an error and its functions are then absent.
void register_spine_manual_bindings(JSContext* cx, JS::HandleObject global) {
  // Each registration starts with an empty table, so objects made through an earlier one no longer
  // match any entry.
  delete track_entry_objects;
  track_entry_objects = new TrackEntryObjects();
  JS::RootedObject proto(cx, JS_InitClass(cx, global, nullptr, &kTrackEntryClass, abstract_class_constructor, 0,
                                          kTrackEntryProperties, nullptr, nullptr, nullptr));
  // Failing to make the class is tolerated: the prototype stays null, usable() is false, and track
  // entries reach scripts as null while the other natives still work.
  if (!proto) JS_ClearPendingException(cx);
  track_entry_objects->prototype = proto;
  // The table relies on this observer to drop a pair before its entry's memory can be reused.
  SkeletonAnimation::setEntryFreedObserver(forget_entry);

  JS::RootedObject skeleton(cx, js_mirelx_spine_SkeletonRenderer_prototype);
  if (skeleton) JS_DefineFunctions(cx, skeleton, kSkeletonFunctions);
  JS::RootedObject animation(cx, js_mirelx_spine_SkeletonAnimation_prototype);
  if (animation) JS_DefineFunctions(cx, animation, kAnimationFunctions);
}
