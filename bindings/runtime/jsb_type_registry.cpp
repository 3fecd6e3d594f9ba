/*
 * Keeps one record per bound class, found either by type-name key or by the JSClass an object was
 * made with. Registration fills both maps and links each record to its parent's; the ancestry test
 * then walks those links. Both maps share the same records, which are freed through the name map,
 * so the two are cleared together.
 */
#include "bindings/runtime/jsb_type_registry.h"

#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "js/Object.h"
#include "jsapi.h"

namespace {
// Keys point at the type-name strings of the type information, which live
// for the whole process.
std::unordered_map<std::string_view, NativeTypeRecord*> native_type_map;
// Class records are ours (allocated at registration), never script objects.
std::unordered_map<const JSClass*, NativeTypeRecord*> native_type_by_class;
}  // namespace

const char* native_type_key(const std::type_info& type) { return type.name(); }

NativeTypeRecord* native_type_find(const char* key) {
  if (!key) return nullptr;
  // The key becomes a string_view, so text is compared and not addresses: equal names at different
  // addresses find the same record.
  auto it = native_type_map.find(key);
  return it == native_type_map.end() ? nullptr : it->second;
}

NativeTypeRecord* register_native_type_named(JSContext* cx, const char* key, JSClass* jsClass, JS::HandleObject proto,
                                             JS::HandleObject parentProto, bool counted) {
  if (!key || native_type_map.count(key)) return nullptr;
  auto* record = new NativeTypeRecord;
  record->jsClass = jsClass;
  record->proto = new JS::PersistentRooted<JSObject*>(cx, proto);
  record->parentProto = new JS::PersistentRooted<JSObject*>(cx, parentProto);
  record->counted = counted;
  // The parent is found by its prototype and only at this moment, so a base class has to be
  // registered before its subclasses; otherwise parent stays null and the ancestry walk stops
  // there.
  if (parentProto) {
    for (auto& entry : native_type_map) {
      if (entry.second->proto && entry.second->proto->get() == parentProto.get()) record->parent = entry.second;
    }
  }
  native_type_map.emplace(key, record);
  // emplace keeps an existing entry, so a class registered under a second key still maps to its
  // first record.
  if (jsClass) native_type_by_class.emplace(jsClass, record);
  return record;
}

NativeTypeRecord* native_type_of_object(JSObject* obj) {
  if (!obj) return nullptr;
  auto it = native_type_by_class.find(JS::GetClass(obj));
  return it == native_type_by_class.end() ? nullptr : it->second;
}

bool native_type_derives_from(const NativeTypeRecord* record, const char* key) {
  const NativeTypeRecord* target = native_type_find(key);
  if (!target || !target->proto) return false;
  // Compared by prototype: one class may be registered under several keys.
  for (; record; record = record->parent) {
    if (record == target || (record->proto && record->proto->get() == target->proto->get())) return true;
  }
  return false;
}

size_t native_type_count() { return native_type_map.size(); }

void native_type_release_roots() {
  for (auto& entry : native_type_map) {
    delete entry.second->parentProto;
    // Records remain findable after this step, so the pointer is nulled; the parent search and the
    // ancestry test check proto before using it.
    entry.second->parentProto = nullptr;
    delete entry.second->proto;
    entry.second->proto = nullptr;
  }
}

void native_type_free_records() {
  for (auto& entry : native_type_map) {
    std::free(entry.second->jsClass);
    delete entry.second;
  }
  native_type_map.clear();
  native_type_by_class.clear();
}

bool unavailable_constructor_native(JSContext* cx, unsigned, JS::Value*) {
  JS_ReportErrorASCII(cx, "Constructor for the requested class is not available, please refer to the API reference.");
  return false;
}
