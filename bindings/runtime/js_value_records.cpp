#include "bindings/runtime/js_value_records.h"

#include <cmath>
#include <limits>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "js/CharacterEncoding.h"
#include "js/Object.h"
#include "js/String.h"
#include "jsfriendapi.h"

namespace jsb_records {

bool value_to_object(JSContext* cx, JS::HandleValue v, ObjectRule rule, JS::MutableHandleObject out) {
  if (v.isObject()) {
    out.set(&v.toObject());
    return true;
  }
  if (rule == ObjectRule::kObjectOnly || v.isNullOrUndefined()) return false;
  return JS_ValueToObject(cx, v, out) && out;
}

bool to_number(JSContext* cx, JS::HandleValue v, double* out) {
  if (v.isNumber()) {
    *out = v.toNumber();
    return true;
  }
  return JS::ToNumber(cx, v, out);
}

float to_float(double d) {
  const double limit = std::numeric_limits<float>::max();
  if (d > limit) return std::numeric_limits<float>::infinity();
  if (d < -limit) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);  // NaN stays NaN
}

AutoMainRealm::AutoMainRealm(JSContext* cx, bool always) {
  if (!always && JS::CurrentGlobalOrNull(cx)) return;
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (JSObject* global = core ? core->mainGlobalObject() : nullptr) _realm.emplace(cx, global);
}

namespace {

constexpr unsigned kRecordAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

// The global's application slot holding its world's record layouts.
constexpr uint32_t kLayoutsGlobalSlot = 0;
// Per layout: its template, then one key per name.
constexpr uint32_t kHolderSlots = 224;
const JSClass kHolderClass = {"RecordLayouts", JSCLASS_HAS_RESERVED_SLOTS(kHolderSlots), nullptr, nullptr, nullptr,
                              nullptr};
uint32_t gNextHolderSlot = 0;

// The holder already in global's application slot; null when there is none
// yet or the slot is not ours to use.
JSObject* existing_holder(JSObject* global) {
  if (!global || JSCLASS_RESERVED_SLOTS(JS::GetClass(global)) < JSCLASS_GLOBAL_SLOT_COUNT) return nullptr;
  const JS::Value& slot = JS::GetReservedSlot(global, kLayoutsGlobalSlot);
  return slot.isObject() && JS::GetClass(&slot.toObject()) == &kHolderClass ? &slot.toObject() : nullptr;
}

// The holder of the current global, made on first demand; null without a
// realm or when the global's slot is not ours to use.
JSObject* current_holder(JSContext* cx) {
  JSObject* global = JS::CurrentGlobalOrNull(cx);
  if (JSObject* holder = existing_holder(global)) return holder;
  if (!global || JSCLASS_RESERVED_SLOTS(JS::GetClass(global)) < JSCLASS_GLOBAL_SLOT_COUNT ||
      !JS::GetReservedSlot(global, kLayoutsGlobalSlot).isUndefined())
    return nullptr;
  JS::RootedObject rootedGlobal(cx, global);
  JSObject* holder = JS_NewObject(cx, &kHolderClass);
  if (!holder) {
    JS_ClearPendingException(cx);
    return nullptr;
  }
  JS::SetReservedSlot(rootedGlobal, kLayoutsGlobalSlot, JS::ObjectValue(*holder));
  return holder;
}

// The template of the current realm's world at slot, when the world has one
// made: the lookup every record makes, without entering a realm or making
// anything. Null otherwise.
JSObject* made_template(JSContext* cx, int slot) {
  JSObject* holder = slot >= 0 ? existing_holder(JS::CurrentGlobalOrNull(cx)) : nullptr;
  if (!holder) return nullptr;
  const JS::Value& record = JS::GetReservedSlot(holder, static_cast<uint32_t>(slot));
  return record.isObject() ? &record.toObject() : nullptr;
}

// A copy of the template with values in its slots (property i is slot i).
JS::Value copy_template(JSContext* cx, JS::HandleObject record, const JS::HandleValueArray& values, size_t count) {
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  if (!obj || !JS_InitializePropertiesFromCompatibleNativeObject(cx, obj, record)) return JS::NullValue();
  for (size_t i = 0; i < count; ++i) JS::SetReservedSlot(obj, i, values[i]);
  return JS::ObjectValue(*obj);
}

}  // namespace

bool RecordLayoutBase::fill(JSContext* cx, JS::HandleObject holder) const {
  JS::RootedObject record(cx, JS_NewPlainObject(cx));
  JS::RootedString atom(cx);
  JS::RootedId id(cx);
  JS::RootedValue index(cx);
  if (!record) return false;
  for (size_t i = 0; i < _count; ++i) {
    atom = JS_AtomizeAndPinString(cx, _names[i]);
    if (!atom || !JS_StringToId(cx, atom, &id) || !id.isString()) return false;
    index.setInt32(static_cast<int32_t>(i));
    if (!JS_DefinePropertyById(cx, record, id, index, kRecordAttrs)) return false;
    // Copies take the template's property map and get their values slot by slot.
    const JS::Value& slot = JS::GetReservedSlot(record, i);
    if (!slot.isInt32() || slot.toInt32() != index.toInt32()) return false;
    JS::SetReservedSlot(holder, _firstSlot + 1 + i, JS::StringValue(atom));
  }
  JS::SetReservedSlot(holder, _firstSlot, JS::ObjectValue(*record));
  return true;
}

JSObject* RecordLayoutBase::cached(JSContext* cx, jsid* ids) const {
  if (_firstSlot < 0) {
    if (gNextHolderSlot + 1 + _count > kHolderSlots) return nullptr;
    _firstSlot = static_cast<int>(gNextHolderSlot);
    gNextHolderSlot += 1 + _count;
  }
  JSObject* holder = current_holder(cx);
  if (!holder) return nullptr;
  if (JS::GetReservedSlot(holder, _firstSlot).isUndefined()) {
    JS::RootedObject rooted(cx, holder);
    if (!fill(cx, rooted)) {
      JS_ClearPendingException(cx);
      return nullptr;
    }
    holder = rooted;
  }
  const JS::Value& record = JS::GetReservedSlot(holder, _firstSlot);
  if (!record.isObject()) return nullptr;
  // Pinned atoms, kept by the holder: they neither move nor die in its world.
  for (size_t i = 0; ids && i < _count; ++i)
    ids[i] = JS::PropertyKey::NonIntAtom(JS::GetReservedSlot(holder, _firstSlot + 1 + i).toString());
  return &record.toObject();
}

bool RecordLayoutBase::read(JSContext* cx, JS::HandleObject obj, JS::Value* out) const {
  jsid ids[kMaxRecordNames];
  if (!cached(cx, ids)) {
    for (size_t i = 0; i < _count; ++i)
      if (!JS_GetProperty(cx, obj, _names[i], JS::MutableHandleValue::fromMarkedLocation(&out[i]))) return false;
    return true;
  }
  for (size_t i = 0; i < _count; ++i)
    if (!JS_GetPropertyById(cx, obj, JS::HandleId::fromMarkedLocation(&ids[i]),
                            JS::MutableHandleValue::fromMarkedLocation(&out[i])))
      return false;
  return true;
}

JS::Value RecordLayoutBase::make(JSContext* cx, const JS::HandleValueArray& values, bool inMainRealm) const {
  // Nearly every record: made in the caller's realm from a template it has.
  if (!inMainRealm) {
    if (JSObject* made = made_template(cx, _firstSlot)) {
      JS::RootedObject record(cx, made);
      return copy_template(cx, record, values, _count);
    }
  }
  AutoMainRealm realm(cx, inMainRealm);
  JS::RootedObject record(cx, cached(cx, nullptr));
  if (!record && !JS::CurrentGlobalOrNull(cx)) return JS::NullValue();
  if (record) return copy_template(cx, record, values, _count);
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  if (!obj) return JS::NullValue();
  for (size_t i = 0; i < _count; ++i)
    if (!JS_DefineProperty(cx, obj, _names[i], values[i], kRecordAttrs)) return JS::NullValue();
  return JS::ObjectValue(*obj);
}

bool array_of(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject out, uint32_t* length) {
  if (!v.isObject()) return false;
  JS::RootedObject obj(cx, &v.toObject());
  bool isArray = false;
  if (!JS::IsArrayObject(cx, obj, &isArray) || !isArray) return false;
  uint32_t n = 0;
  if (!JS::GetArrayLength(cx, obj, &n) || n > kMaxArrayLength) return false;
  out.set(obj);
  *length = n;
  return true;
}

bool read_element(JSContext* cx, JS::HandleObject arr, uint32_t i, JS::MutableHandleValue out) {
  if (JS_GetElement(cx, arr, i, out)) return true;
  JS_ClearPendingException(cx);
  return false;
}

bool property_name(JSContext* cx, JS::HandleId id, PropertyName* name) {
  if (id.isInt()) {
    name->index = id.toInt();
    name->text = std::to_string(id.toInt());
    return true;
  }
  if (!id.isString()) return false;
  name->index.reset();
  JSEncodedString text(id.toString(), cx);
  name->text = text.str();
  return true;
}

bool utf8_to_id(JSContext* cx, const std::string& text, JS::MutableHandleId id) {
  JS::RootedString str(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size())));
  if (!str) {
    JS_ClearPendingException(cx);  // malformed UTF-8
    return false;
  }
  return JS_StringToId(cx, str, id);
}

}  // namespace jsb_records
