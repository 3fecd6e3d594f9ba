// Hand-written natives of `dragonBones`: results by their true class, the
// name tables as objects, the global clock and factory, slot displays and
// the clock's add/remove. The functions are rows of their classes' lists
// (in the later stage, which this file's registration runs); the accessors
// are added here.

#include <map>
#include <string>

#include "2d/Sprite.h"
#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/dragonBones/jsb_dragonbones_binding.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_invokers.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/dragonbones/MXSlot.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/dragonbones/jsb_mirelx_dragonbones_manual"

using namespace dragonBones;

namespace {

// ---- slot displays

bool shows_armature(const Slot* slot, void* display) {
  for (const DisplayPair& entry : slot->getDisplayList())
    if (entry.first == display && entry.second == DisplayType::Armature) return true;
  return display == slot->getChildArmature();
}

// A child armature comes as its node, an engine sprite as itself; anything else as null.
mirel2d::Node* display_node(const Slot* slot, void* display) {
  if (!display) return nullptr;
  if (shows_armature(slot, display))
    return MXArmatureDisplay::fromInterface(static_cast<Armature*>(display)->getDisplay());
  auto* node = static_cast<mirel2d::Node*>(display);
  if (dynamic_cast<mirel2d::Sprite*>(node) || MXArmatureDisplay::fromNode(node)) return node;
  return nullptr;
}

mirel2d::Node* raw_display(Slot* slot) { return display_node(slot, slot->getRawDisplay()); }
mirel2d::Node* current_display(Slot* slot) { return display_node(slot, slot->getDisplay()); }
mirel2d::Node* mesh_display(Slot* slot) { return display_node(slot, slot->getMeshDisplay()); }

}  // namespace

MX_BIND(js_mirelx_dragonbones_Slot_getRawDisplay, method<&raw_display>())
MX_BIND(js_mirelx_dragonbones_Slot_getDisplay, method<&current_display>())
MX_BIND(js_mirelx_dragonbones_Slot_getMeshDisplay, method<&mesh_display>())

// A table by name as a getter-only property: a new object with one property
// per named entry, in name order.
namespace db_field {
template <class V>
struct Kind<std::map<std::string, V*>> {
  static bool get(JSContext* cx, const std::map<std::string, V*>& table, JS::MutableHandleValue out) {
    JS::RootedObject result(cx, JS_NewPlainObject(cx));
    if (!result) return false;
    JS::RootedValue value(cx);
    for (const auto& entry : table) {
      if (entry.first.empty()) continue;
      value = jsb_native::to_script(cx, entry.second);
      if (!JS_DefineProperty(cx, result, entry.first.c_str(), value, JSPROP_ENUMERATE)) return false;
    }
    out.setObject(*result);
    return true;
  }
};
}  // namespace db_field

MX_NATIVE(js_mirelx_dragonbones_DragonBonesData_get_armatureNames) {
  MX_SITE("js_mirelx_dragonbones_DragonBonesData_get_armatureNames");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  DragonBonesData* data = jsb_native::this_native<DragonBonesData>(cx, args);
  if (!data) return native_fail_invalid_this(cx, site);
  args.rval().set(string_vector_to_jsval(cx, data->getArmatureNames()));
  return true;
}

// The transforms held by value: read live, the global one kept current from
// the first read on (the runtime otherwise decomposes it only when asked).
static Transform& shared_global(TransformObject* object) { return object->_shareGlobal(); }
MX_BIND(js_mirelx_dragonbones_TransformObject_getGlobal, field_getter<&shared_global>())
MX_BIND(js_mirelx_dragonbones_TransformObject_getOrigin, field_getter<&TransformObject::origin>())
MX_BIND(js_mirelx_dragonbones_TransformObject_getOffset, field_getter<&TransformObject::offset>())

namespace {

// The script object of a process-wide native: kept for the world's whole
// life, so every call gives the same one.
template <class T>
bool singleton(JSContext* cx, unsigned argc, JS::Value* vp, T* native) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject obj(cx, wrap_native_object<T>(cx, native));
  if (JSProxy* proxy = obj ? proxy_for_native(native) : nullptr) proxy_set_rooted(proxy, true);
  args.rval().setObjectOrNull(obj);
  return true;
}

}  // namespace

MX_NATIVE(js_mirelx_dragonbones_WorldClock_getClock) { return singleton(cx, argc, vp, &WorldClock::clock); }
MX_NATIVE(js_mirelx_dragonbones_MXFactory_getFactory) { return singleton(cx, argc, vp, MXFactory::getFactory()); }

namespace {

// The clock's add and remove: an armature (its animatable part), a clock, or null.
template <void (WorldClock::*Op)(IAnimatable*)>
bool clock_op(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  WorldClock* clock = jsb_native::this_native<WorldClock>(cx, args);
  if (!clock) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  // An object without a native is named as such; any other value but an
  // armature, a clock or null cannot be added.
  IAnimatable* target = nullptr;
  ArgStatus status = args[0].isObject() && !native_of_object(&args[0].toObject())
                         ? ArgStatus::InvalidNative
                         : jsb_native::Arg<IAnimatable*>::convert(CallFrame{cx, args}, args[0], target);
  if (!jsb_native::finish_conversion(cx, status, site)) return false;
  (clock->*Op)(target);
  args.rval().setUndefined();
  return true;
}

}  // namespace

MX_BIND(js_mirelx_dragonbones_WorldClock_add, bound<clock_op<&WorldClock::add>, 1>())
MX_BIND(js_mirelx_dragonbones_WorldClock_remove, bound<clock_op<&WorldClock::remove>, 1>())

MX_NATIVE(js_mirelx_dragonbones_Slot_setDisplay) {
  MX_SITE("js_mirelx_dragonbones_Slot_setDisplay");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Slot* slot = jsb_native::this_native<Slot>(cx, args);
  if (!slot) return native_fail_invalid_this(cx, site);
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  int32_t kind = 0;
  if (!jsval_to_int32(cx, args[1], &kind) || kind < 0 || kind > static_cast<int32_t>(DisplayType::Mesh))
    return native_fail_args(cx, site);
  const auto type = static_cast<DisplayType>(kind);
  // Only what the slot's kind can hold: an armature for a child armature, an engine node otherwise.
  void* display = nullptr;
  Armature* child = nullptr;
  JS::HandleValue given = args[0];
  if (given.isObject() && native_of_object(&given.toObject())) {
    JSObject* obj = &given.toObject();
    if (type == DisplayType::Armature) {
      child = db_native_as<Armature>(obj);
      display = child;
    } else if (mirel2d::Node* node = object_native_as<mirel2d::Node>(obj)) {
      display = toDisplay(node);
    }
    if (!display) return native_fail_invalid_arg(cx, site);
  } else if (!given.isNullOrUndefined() && !given.isObject()) {
    return native_fail_args(cx, site);
  }
  slot->setDisplay(display, type);
  // A script-made armature the slot took is the slot's to dispose of from now
  // on (the node's enter may have run script that disposed of either).
  if (db_still_held(slot) && db_still_held(child) && shows_armature(slot, child)) db_hand_to_runtime(child);
  args.rval().setUndefined();
  return true;
}

namespace {

// clang-format off
#define ARMATURE_DATA_MANUAL_FIELDS(P, G, R) \
  G(ArmatureData, animations) \
  G(ArmatureData, bones) \
  G(ArmatureData, skins) \
  G(ArmatureData, slots)
// clang-format on
MX_PROPERTY_TABLE(kArmatureDataProperties, ARMATURE_DATA_MANUAL_FIELDS)
const JSPropertySpec kDataProperties[] = {
    MX_PSG("armatureNames", js_mirelx_dragonbones_DragonBonesData_get_armatureNames, kNativeFlags), JS_PS_END};
const JSPropertySpec kClockStatics[] = {MX_PSG("clock", js_mirelx_dragonbones_WorldClock_getClock, kNativeFlags),
                                        JS_PS_END};
const JSPropertySpec kTransformObjectProperties[] = {
    MX_PSG("global", js_mirelx_dragonbones_TransformObject_getGlobal, kNativeFlags),
    MX_PSG("origin", js_mirelx_dragonbones_TransformObject_getOrigin, kNativeFlags),
    MX_PSG("offset", js_mirelx_dragonbones_TransformObject_getOffset, kNativeFlags), JS_PS_END};

// Prototypes of the module, each with the accessors it gets here.
struct Additions {
  JSObject* const* prototype;
  const JSPropertySpec* properties;
};

}  // namespace

void register_dragonbones_manual_bindings(JSContext* cx, JS::HandleObject global) {
  js_mirelx_dragonbones_define_later_rows(cx);
  const Additions additions[] = {
      {&js_mirelx_dragonbones_ArmatureData_prototype, kArmatureDataProperties},
      {&js_mirelx_dragonbones_DragonBonesData_prototype, kDataProperties},
      {&js_mirelx_dragonbones_TransformObject_prototype, kTransformObjectProperties},
  };
  for (const Additions& a : additions) {
    JS::RootedObject proto(cx, *a.prototype);
    if (proto) JS_DefineProperties(cx, proto, a.properties);
  }
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "dragonBones"));
  if (!ns) return;
  JS::RootedObject clockClass(cx, get_or_create_child_object(cx, ns, "WorldClock"));
  if (clockClass) JS_DefineProperties(cx, clockClass, kClockStatics);
}
