#include "bindings/runtime/jsb_class_registration.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_proxy.h"
#include "js/Class.h"
#include "js/Object.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "js/TracingAPI.h"
#include "jsapi.h"

namespace {

void finalize_bound_object(JS::GCContext*, JSObject* obj) { bound_object_finalized(obj); }

BoundNativeTracer bound_native_tracer = nullptr;

void trace_bound_object(JSTracer* trc, JSObject* obj) {
  if (!bound_native_tracer) return;
  JSProxy* proxy = proxy_for_object(obj);
  // Only an object holding its native's reference knows the native is alive.
  if (proxy && proxy->holdsReference && proxy->native)
    bound_native_tracer(trc, static_cast<mirel2d::Ref*>(proxy->native));
}

const JSClassOps kBoundClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize_bound_object,
                                   nullptr, nullptr, nullptr};
const JSClassOps kBoundRefClassOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize_bound_object, nullptr, nullptr, trace_bound_object};

const JSPropertySpec kNoProperties[] = {JS_PS_END};

// A class record made here, with what it carries for the module whose hooks
// it has. The record is its first member, so freeing the record frees this.
struct MadeClassRecord {
  JSClass cls;
  const void* extras;
};
static_assert(std::is_standard_layout_v<MadeClassRecord>, "the record is at the start");

// The prototype slots the registration wrote (so each class row's slot must be of
// static storage, never a local). Prototypes move when the heap is compacted,
// so each slot is a root the collector updates, not a copy of an address; the
// slots of a world that ends are emptied.
class PrototypeSlots : public TracedHolder {
 public:
  void keep(JSObject** slot) {
    if (std::find(_slots.begin(), _slots.end(), slot) == _slots.end()) _slots.push_back(slot);
  }
  void trace(JSTracer* trc) override {
    for (JSObject** slot : _slots) JS::TraceRoot(trc, slot, "class prototype");
  }
  void sweep(JSTracer*) override {}
  void forgetWorld() override {
    for (JSObject** slot : _slots) *slot = nullptr;
    _slots.clear();
    _ownRecords.clear();
  }

  // The classes of their own class record, which keep no type record: their
  // children find their prototypes here, by key.
  void keepOwnRecord(const char* key, JSObject** slot) {
    for (const auto& kept : _ownRecords)
      if (kept.second == slot) return;
    _ownRecords.emplace_back(key, slot);
  }
  JSObject* ownRecordPrototype(const char* key) const {
    for (const auto& [ownKey, slot] : _ownRecords)
      if (std::strcmp(ownKey, key) == 0) return *slot;
    return nullptr;
  }

 private:
  std::vector<JSObject**> _slots;
  std::vector<std::pair<const char*, JSObject**>> _ownRecords;
};

PrototypeSlots& prototype_slots() {
  static PrototypeSlots slots;
  return slots;
}

}  // namespace

bool js_native_object_getter(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setBoolean(true);
  return true;
}

void set_bound_native_tracer(BoundNativeTracer tracer) { bound_native_tracer = tracer; }

const void* class_record_extras(JSObject* obj, const JSClassOps* hooks) {
  const JSClass* cls = JS::GetClass(obj);
  if (!hooks || cls->cOps != hooks) return nullptr;
  return reinterpret_cast<const MadeClassRecord*>(cls)->extras;
}

namespace {

// The prototype of the class's parent into parent (null for a root); false, after
// a log line under nsName, when the parent is not registered.
bool find_parent_prototype(const CoreClassSpec& spec, const char* nsName, JS::MutableHandleObject parent) {
  parent.set(nullptr);
  if (!spec.parent) return true;
  if (spec.options.record) {
    parent.set(prototype_slots().ownRecordPrototype(spec.parent()));
  } else if (NativeTypeRecord* record = native_type_find(spec.parent())) {
    if (record->proto) parent.set(record->proto->get());
  }
  if (!parent) {
    mirel2d::log("%s: class %s skipped: its parent class is not registered", nsName, spec.scriptName);
    *spec.prototype = nullptr;
    return false;
  }
  return true;
}

}  // namespace

void register_core_class(JSContext* cx, JS::HandleObject ns, const CoreClassSpec& spec,
                         const JSPropertySpec* properties, const char* nsName) {
  const ClassOptions& options = spec.options;
  JS::RootedObject parent(cx);
  if (!find_parent_prototype(spec, nsName, &parent)) return;
  // A record made here is freed with the type records once the context that
  // uses it is gone; a class's own record is its own.
  JSClass* made = nullptr;
  if (!options.record) {
    auto* record = static_cast<MadeClassRecord*>(std::calloc(1, sizeof(MadeClassRecord)));
    if (!record) return;
    made = &record->cls;
    made->name = spec.scriptName;
    made->flags = bound_class_flags(spec.isRef);
    made->cOps = options.ops ? options.ops : spec.isRef ? &kBoundRefClassOps : &kBoundClassOps;
    record->extras = options.extras;
  }

  if (!properties) properties = spec.properties;
  const JSPropertySpec* props = properties ? properties : kNoProperties;
  JS::RootedObject target(cx, options.unseen ? JS_NewPlainObject(cx) : ns.get());
  JS::RootedObject proto(cx);
  if (target) {
    proto = JS_InitClass(cx, target, parent, made ? made : options.record, spec.constructor, 0, props, spec.methods,
                         nullptr, spec.statics);
  }
  if (!proto) {
    JS_ClearPendingException(cx);
    mirel2d::log("%s: class %s could not be registered", nsName, spec.scriptName);
    std::free(made);
    *spec.prototype = nullptr;
    return;
  }
  *spec.prototype = proto;
  prototype_slots().keep(spec.prototype);
  if (options.record) {
    prototype_slots().keepOwnRecord(options.key(), spec.prototype);
    return;
  }

  if (!options.withoutMarks) {
    JS::RootedValue className(cx, std_string_to_jsval(cx, spec.className));
    JS_SetProperty(cx, proto, "_className", className);
    JS_SetProperty(cx, proto, "__nativeObj", JS::TrueHandleValue);
    JS_SetProperty(cx, proto, "__is_ref", spec.isRef ? JS::TrueHandleValue : JS::FalseHandleValue);
  }

  if (!spec.registerType(cx, made, proto, parent)) {
    // Already registered in this world: the first record stays in force and
    // this class record stays with the class object that uses it.
    mirel2d::log("%s: class %s registered twice", nsName, spec.scriptName);
  }

  if (spec.extend && !options.unseen) {
    std::string snippet =
        std::string("(function () { ") + nsName + "." + spec.scriptName + ".extend = mx.Class.extend; })()";
    evaluate_anonymous_script(cx, ns, snippet.c_str());
  }
}

namespace {

// The rows after a table's MX_LATER_STAGE, or null when it has none.
const JSFunctionSpec* later_rows(const JSFunctionSpec* table) {
  if (!table) return nullptr;
  while (table->name) ++table;
  return table->selfHostedName == kLaterStageMark ? table + 1 : nullptr;
}

}  // namespace

void register_class_table(JSContext* cx, JS::HandleObject ns, const CoreClassSpec* begin, const CoreClassSpec* end,
                          const char* nsName) {
  for (const CoreClassSpec* spec = begin; spec != end; ++spec) register_core_class(cx, ns, *spec, nullptr, nsName);
}

void define_later_rows(JSContext* cx, const CoreClassSpec* begin, const CoreClassSpec* end) {
  for (const CoreClassSpec* spec = begin; spec != end; ++spec) {
    const JSFunctionSpec* methods = later_rows(spec->methods);
    const JSFunctionSpec* statics = later_rows(spec->statics);
    // The slot, read as it is used: defining functions may move the prototype.
    if ((!methods && !statics) || !*spec->prototype) continue;
    JS::RootedObject proto(cx, *spec->prototype);
    if (methods && !JS_DefineFunctions(cx, proto, methods)) JS_ClearPendingException(cx);
    if (!statics) continue;
    JS::RootedObject constructor(cx, JS_GetConstructor(cx, proto));
    if (!constructor || !JS_DefineFunctions(cx, constructor, statics)) JS_ClearPendingException(cx);
  }
}

void define_function_tables(JSContext* cx, JS::HandleObject global, const FunctionTableSpec* begin,
                            const FunctionTableSpec* end) {
  for (const FunctionTableSpec* table = begin; table != end; ++table) {
    JS::RootedObject target(cx, global);
    std::string path = table->path;
    for (size_t from = 0; target && from < path.size();) {
      size_t dot = std::min(path.find('.', from), path.size());
      target = get_or_create_child_object(cx, target, path.substr(from, dot - from).c_str());
      from = dot + 1;
    }
    if (!target || !JS_DefineFunctions(cx, target, table->functions)) JS_ClearPendingException(cx);
  }
}
