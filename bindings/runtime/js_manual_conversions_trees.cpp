// Value trees (Value, ValueMap, ValueVector, ValueMapIntKey) and the standard
// containers of strings, numbers, points and vertices.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"

using namespace jsb_records;
using mirel2d::Value;
using mirel2d::ValueMap;
using mirel2d::ValueMapIntKey;
using mirel2d::ValueVector;

namespace {

// Nesting deeper than this is refused, both ways: it is either a cycle or
// input no game needs, and the walk must not run out of stack.
constexpr size_t kMaxTreeDepth = 100;
// Values one script-to-native conversion may make: an object graph that
// shares its parts (a DAG) would otherwise unfold exponentially.
constexpr size_t kMaxTreeValues = 1u << 20;
// What a container reserves up front; the rest grows with what is present.
constexpr size_t kReserveLimit = 1024;

template <class Container>
void reserve_for(Container* c, uint32_t length) {
  c->reserve(c->size() + std::min<size_t>(length, kReserveLimit));
}

// "-12" -> -12; only an optional minus and digits, within 32 bits.
bool parse_int_key(const std::string& text, int* out) {
  size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 11 ||
      !std::all_of(text.end() - digits, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  long long n = std::strtoll(text.c_str(), nullptr, 10);
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(n);
  return true;
}

bool map_key(const PropertyName& name, std::string* key) {
  *key = name.text;
  return true;
}

bool map_key(const PropertyName& name, int* key) {
  if (name.index) {
    *key = *name.index;
    return true;
  }
  return parse_int_key(name.text, key);
}

// One script-to-native conversion of a tree: the objects on the current path
// (a cycle fails) and the values made so far. Every member returns false only
// when the whole conversion must fail.
class TreeReader {
 public:
  explicit TreeReader(JSContext* cx) : _cx(cx), _path(cx) {}

  // The element rule; out stays empty for what has no engine form.
  bool element(JS::HandleValue v, Value* out) {
    if (++_values > kMaxTreeValues) return false;
    if (v.isString()) {
      *out = Value(JSEncodedString(v.toString(), _cx).str());
    } else if (v.isNumber()) {
      *out = Value(v.toNumber());
    } else if (v.isBoolean()) {
      *out = Value(v.toBoolean());
    } else if (v.isObject()) {
      JS::RootedObject obj(_cx, &v.toObject());
      bool isArray = false;
      if (!JS::IsArrayObject(_cx, obj, &isArray)) {
        JS_ClearPendingException(_cx);  // a revoked proxy: nothing to take
        return true;
      }
      if (isArray) {
        ValueVector vector;
        if (!this->vector(obj, &vector)) return false;
        *out = Value(std::move(vector));
      } else {
        ValueMap map;
        if (!this->map(obj, &map)) return false;
        *out = Value(std::move(map));
      }
    }
    return true;
  }

  // Positions are kept: holes, null and undefined give empty values.
  bool vector(JS::HandleObject arr, ValueVector* out) {
    if (!enter(arr)) return false;
    uint32_t length = 0;
    if (!JS::GetArrayLength(_cx, arr, &length) || length > kMaxTreeValues - std::min(_values, kMaxTreeValues))
      return false;
    reserve_for(out, length);
    JS::RootedValue item(_cx);
    for (uint32_t i = 0; i < length; ++i) {
      if (!read_element(_cx, arr, i, &item)) item.setUndefined();
      out->emplace_back();
      if (!element(item, &out->back())) return false;
    }
    leave();
    return true;
  }

  // Entries already present are kept; names that give no key are skipped.
  template <class Map>
  bool map(JS::HandleObject obj, Map* out) {
    if (!enter(obj)) return false;
    bool whole = true;
    bool listed = for_each_property(_cx, obj, [&](const PropertyName& name, JS::HandleValue item) {
      typename Map::key_type key;
      if (!map_key(name, &key)) return true;
      Value value;
      if (!element(item, &value)) return whole = false;
      if (!value.isNull()) out->emplace(std::move(key), std::move(value));
      return true;
    });
    leave();
    return listed && whole;
  }

 private:
  bool enter(JS::HandleObject obj) {
    if (_path.length() >= kMaxTreeDepth) return false;
    for (JSObject* onPath : _path)
      if (onPath == obj) return false;
    return _path.append(obj);
  }
  void leave() { _path.popBack(); }

  JSContext* _cx;
  JS::RootedObjectVector _path;
  size_t _values = 0;
};

// The entries of a map, sorted by key, so that scripts see a stable order.
template <class Map>
std::vector<const typename Map::value_type*> sorted_entries(const Map& map) {
  std::vector<const typename Map::value_type*> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  return entries;
}

std::string key_text(const std::string& key) { return key; }
std::string key_text(int key) { return std::to_string(key); }

// A plain object with one enumerable property per entry, in the order given,
// the value of each made by make(entry, &value); empty keys are left out.
template <class Entries, class Make>
bool object_from_entries(JSContext* cx, const Entries& entries, Make make, JS::MutableHandleValue out) {
  AutoMainRealm realm(cx);
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  if (!obj) return false;
  JS::RootedId id(cx);
  JS::RootedValue value(cx);
  for (const auto& entry : entries) {
    std::string key = key_text(entry->first);
    if (key.empty()) continue;
    if (!utf8_to_id(cx, key, &id)) continue;  // malformed UTF-8: no property name
    if (!make(*entry, &value) || !JS_DefinePropertyById(cx, obj, id, value, JSPROP_ENUMERATE)) return false;
  }
  out.setObject(*obj);
  return true;
}

// The native-to-script element rule; false when the tree is too deep or a
// part cannot be made.
bool value_to_jsval(JSContext* cx, const Value& v, size_t depth, JS::MutableHandleValue out);

template <class Map>
bool map_to_jsval(JSContext* cx, const Map& map, size_t depth, JS::MutableHandleValue out) {
  if (depth >= kMaxTreeDepth) return false;
  return object_from_entries(
      cx, sorted_entries(map),
      [&](const auto& entry, JS::MutableHandleValue value) {
        return value_to_jsval(cx, entry.second, depth + 1, value);
      },
      out);
}

bool vector_to_jsval(JSContext* cx, const ValueVector& vector, size_t depth, JS::MutableHandleValue out) {
  if (depth >= kMaxTreeDepth) return false;
  out.set(make_array(cx, vector.size(), [&](size_t i, JS::MutableHandleValue item) {
    return value_to_jsval(cx, vector[i], depth + 1, item);
  }));
  return !out.isNull();
}

bool value_to_jsval(JSContext* cx, const Value& v, size_t depth, JS::MutableHandleValue out) {
  switch (v.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
      out.setInt32(v.asInt());
      return true;
    case Value::Type::UNSIGNED:
      out.set(JS::NumberValue(v.asUnsignedInt()));
      return true;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
      out.setDouble(v.asDouble());
      return true;
    case Value::Type::BOOLEAN:
      out.setBoolean(v.asBool());
      return true;
    case Value::Type::STRING:
      out.set(std_string_to_jsval(cx, v.asString()));
      return true;
    case Value::Type::VECTOR:
      return vector_to_jsval(cx, v.asValueVector(), depth, out);
    case Value::Type::MAP:
      return map_to_jsval(cx, v.asValueMap(), depth, out);
    case Value::Type::INT_KEY_MAP:
      return map_to_jsval(cx, v.asIntKeyMap(), depth, out);
    case Value::Type::NONE:
      break;
  }
  out.setNull();
  return true;
}

// The result of a native-to-script tree conversion: null when it failed.
template <class Tree>
JS::Value tree_result(JSContext* cx, const Tree& tree,
                      bool (*convert)(JSContext*, const Tree&, size_t, JS::MutableHandleValue)) {
  JS::RootedValue out(cx);
  if (!convert(cx, tree, 0, &out)) return JS::NullValue();
  return out;
}

// Script maps (null and undefined give nothing) into a fresh map first, so
// that a failing conversion leaves ret as it was.
template <class Map>
bool object_to_map(JSContext* cx, JS::HandleValue v, Map* ret) {
  if (v.isNullOrUndefined()) return true;
  if (!v.isObject()) return false;
  JS::RootedObject obj(cx, &v.toObject());
  Map map;
  TreeReader reader(cx);
  if (!reader.map(obj, &map)) return false;
  // Into an empty map (the usual case) the whole map moves: a large one is not built twice.
  if (ret->empty()) {
    *ret = std::move(map);
    return true;
  }
  for (auto& entry : map) ret->emplace(entry.first, std::move(entry.second));
  return true;
}

// The elements of an array converted by take(element, &item) and appended;
// an element take refuses reports "not supported type in array". A read that
// throws skips its index.
template <class T, class Take>
bool typed_elements(JSContext* cx, JS::HandleValue v, std::vector<T>* ret, Take take) {
  JS::RootedObject arr(cx);
  uint32_t length = 0;
  if (!array_of(cx, v, &arr, &length)) return false;
  reserve_for(ret, length);
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    if (!read_element(cx, arr, i, &item)) continue;
    T converted;
    if (!take(item, &converted)) return jsb_fail_reported(cx, "not supported type in array");
    ret->push_back(std::move(converted));
  }
  return true;
}

// Every element converted into a default record and appended, converted or
// not; true when all converted.
template <class T>
bool record_elements(JSContext* cx, JS::HandleValue v, std::vector<T>* ret,
                     bool (*convert)(JSContext*, JS::HandleValue, T*)) {
  JS::RootedObject arr(cx);
  uint32_t length = 0;
  if (!array_of(cx, v, &arr, &length)) return false;
  reserve_for(ret, length);
  bool all = true;
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    if (!read_element(cx, arr, i, &item)) continue;
    ret->emplace_back();
    all = convert(cx, item, &ret->back()) && all;
  }
  return all;
}

}  // namespace

bool jsval_to_Value(JSContext* cx, JS::HandleValue v, Value* ret) {
  Value value;
  TreeReader reader(cx);
  if (!reader.element(v, &value)) return false;
  if (!value.isNull()) *ret = std::move(value);
  return true;
}

bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue v, ValueMap* ret) { return object_to_map(cx, v, ret); }
bool jsval_to_IntKeyMap(JSContext* cx, JS::HandleValue v, ValueMapIntKey* ret) { return object_to_map(cx, v, ret); }

bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue v, ValueVector* ret) {
  if (!v.isObject()) return false;
  JS::RootedObject arr(cx, &v.toObject());
  bool isArray = false;
  if (!JS::IsArrayObject(cx, arr, &isArray) || !isArray) return false;
  ValueVector vector;
  TreeReader reader(cx);
  if (!reader.vector(arr, &vector)) return false;
  ret->insert(ret->end(), std::make_move_iterator(vector.begin()), std::make_move_iterator(vector.end()));
  return true;
}

bool jsvals_to_ValueVector(JSContext* cx, const JS::Value* vp, int argc, ValueVector* ret) {
  ValueVector vector;
  TreeReader reader(cx);
  for (int i = 0; i < argc; ++i) {
    vector.emplace_back();
    if (!reader.element(JS::HandleValue::fromMarkedLocation(&vp[i]), &vector.back())) return false;
  }
  ret->insert(ret->end(), std::make_move_iterator(vector.begin()), std::make_move_iterator(vector.end()));
  return true;
}

JS::Value Value_to_jsval(JSContext* cx, const Value& v) { return tree_result<Value>(cx, v, value_to_jsval); }
JS::Value ValueMap_to_jsval(JSContext* cx, const ValueMap& v) { return tree_result<ValueMap>(cx, v, map_to_jsval); }
JS::Value IntKeyMap_to_jsval(JSContext* cx, const ValueMapIntKey& v) {
  return tree_result<ValueMapIntKey>(cx, v, map_to_jsval);
}
JS::Value ValueVector_to_jsval(JSContext* cx, const ValueVector& v) {
  return tree_result<ValueVector>(cx, v, vector_to_jsval);
}

bool jsval_to_std_vector_string(JSContext* cx, JS::HandleValue v, std::vector<std::string>* ret) {
  return typed_elements(cx, v, ret, [&](JS::HandleValue item, std::string* out) {
    if (!item.isString()) return false;
    *out = JSEncodedString(item.toString(), cx).str();
    return true;
  });
}

bool jsval_to_int_vector(JSContext* cx, JS::HandleValue v, std::vector<int>* ret) {
  return typed_elements(cx, v, ret, [](JS::HandleValue item, int* out) {
    if (!item.isNumber()) return false;
    *out = to_int32(item.toNumber());
    return true;
  });
}

bool jsval_to_float_vector(JSContext* cx, JS::HandleValue v, std::vector<float>* ret) {
  return typed_elements(cx, v, ret, [](JS::HandleValue item, float* out) {
    if (!item.isNumber()) return false;
    *out = to_float(item.toNumber());
    return true;
  });
}

bool jsval_to_string_map(JSContext* cx, JS::HandleValue v, std::map<std::string, std::string>* ret) {
  if (v.isNullOrUndefined()) return true;
  if (!v.isObject()) return false;
  JS::RootedObject obj(cx, &v.toObject());
  return for_each_property(cx, obj, [&](const PropertyName& name, JS::HandleValue item) {
    if (item.isString()) (*ret)[name.text] = JSEncodedString(item.toString(), cx).str();
    return true;
  });
}

bool jsval_to_Vec2_vector(JSContext* cx, JS::HandleValue v, std::vector<mirel2d::Vec2>* ret) {
  return record_elements(cx, v, ret, jsval_to_Vec2);
}

bool jsval_to_V3F_C4B_T2F_vector(JSContext* cx, JS::HandleValue v, std::vector<mirel2d::V3F_C4B_T2F>* ret) {
  return record_elements(cx, v, ret, jsval_to_V3F_C4B_T2F);
}

bool jsval_to_Point_array(JSContext* cx, JS::HandleValue v, mirel2d::Vec2** points, int* count) {
  JS::RootedObject arr(cx);
  uint32_t length = 0;
  if (!array_of(cx, v, &arr, &length)) return false;
  std::vector<mirel2d::Vec2> read;
  reserve_for(&read, length);
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    read.emplace_back();
    if (!read_element(cx, arr, i, &item) || !jsval_to_Point(cx, item, &read.back())) return false;
  }
  auto* out = new (std::nothrow) mirel2d::Vec2[length];
  if (!out) return false;
  std::copy(read.begin(), read.end(), out);
  *points = out;
  *count = static_cast<int>(length);
  return true;
}

JS::Value string_vector_to_jsval(JSContext* cx, const std::vector<std::string>& v) {
  return make_array(cx, v.size(), [&](size_t i, JS::MutableHandleValue out) {
    out.set(std_string_to_jsval(cx, v[i]));
    return true;
  });
}

JS::Value int_vector_to_jsval(JSContext* cx, const std::vector<int>& v) {
  return make_array(cx, v.size(), [&](size_t i, JS::MutableHandleValue out) {
    out.setInt32(v[i]);
    return true;
  });
}

JS::Value float_vector_to_jsval(JSContext* cx, const std::vector<float>& v) {
  return make_array(cx, v.size(), [&](size_t i, JS::MutableHandleValue out) {
    out.setDouble(v[i]);
    return true;
  });
}

JS::Value Vec2_vector_to_jsval(JSContext* cx, const std::vector<mirel2d::Vec2>& v) {
  return make_array(cx, v.size(), [&](size_t i, JS::MutableHandleValue out) {
    out.set(Vec2_to_jsval(cx, v[i]));
    return out.isObject();
  });
}

JS::Value string_map_to_jsval(JSContext* cx, const std::map<std::string, std::string>& v) {
  std::vector<const std::pair<const std::string, std::string>*> entries;
  for (const auto& entry : v) entries.push_back(&entry);
  JS::RootedValue out(cx);
  bool made = object_from_entries(
      cx, entries,
      [&](const auto& entry, JS::MutableHandleValue value) {
        value.set(std_string_to_jsval(cx, entry.second));
        return true;
      },
      &out);
  return made ? out.get() : JS::NullValue();
}
