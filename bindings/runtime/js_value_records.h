#pragma once
// The parts every value converter shares: reading a fixed list of properties,
// making a record with a fixed list of properties, walking arrays and own
// properties within sane limits. Internal to the converter files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "js/Array.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "js/RootingAPI.h"
#include "js/ValueArray.h"
#include "jsapi.h"

namespace jsb_records {

// Longest array a converter walks; a longer one (a sparse array with an
// absurd length, say) fails instead of allocating or looping by its length.
constexpr uint32_t kMaxArrayLength = 1u << 22;

enum class ObjectRule {
  kObjectOnly,      // anything but an object fails
  kWrapPrimitives,  // numbers, strings, ... become their wrapper objects
};

// v as an object by the rule; null and undefined always fail.
bool value_to_object(JSContext* cx, JS::HandleValue v, ObjectRule rule, JS::MutableHandleObject out);

// ToNumber without the NaN test (undefined gives NaN); false only when the
// conversion threw, with the exception left pending.
bool to_number(JSContext* cx, JS::HandleValue v, double* out);

// A float of d: out-of-range values become infinities, never an undefined cast.
float to_float(double d);
inline int32_t to_int32(double d) { return JS::ToInt32(d); }
inline uint32_t to_uint32(double d) { return JS::ToUint32(d); }
inline uint8_t low_byte(double d) { return static_cast<uint8_t>(JS::ToInt32(d) & 0xff); }

// Enters the main global's realm when the context is in none (an engine
// callback), or always when asked; otherwise stays where the caller is.
class AutoMainRealm {
 public:
  explicit AutoMainRealm(JSContext* cx, bool always = false);

 private:
  std::optional<JSAutoRealm> _realm;
};

// Most properties a record layout has.
constexpr size_t kMaxRecordNames = 16;

// The property names of one record layout, in order. Per script world (per
// global) the names become property keys and a template object having them,
// kept by a holder in one of the global's application slots: a new world
// starts without, and the GC traces and moves them like any object. Records
// are then made by copying the template's property map and filling the slots, and
// read by key instead of by name. Without a realm, or should the holder not
// be made, the names are used as they are.
class RecordLayoutBase {
 public:
  // obj's properties, in order, into out (rooted by the caller); the first
  // failed read fails.
  bool read(JSContext* cx, JS::HandleObject obj, JS::Value* out) const;
  // A new plain object with values[i] as property i (enumerable, permanent);
  // null when it cannot be made.
  JS::Value make(JSContext* cx, const JS::HandleValueArray& values, bool inMainRealm = false) const;

 protected:
  constexpr RecordLayoutBase(const char* const* names, size_t count) : _names(names), _count(count) {}

 private:
  // The keys into ids and the template of the current realm's world, made
  // on first demand; null (ids unset) when there is none to use.
  JSObject* cached(JSContext* cx, jsid* ids) const;
  bool fill(JSContext* cx, JS::HandleObject holder) const;

  const char* const* _names;
  size_t _count;
  mutable int _firstSlot = -1;  // in every world's holder; given at first use
};

template <size_t N>
class RecordLayout : public RecordLayoutBase {
  static_assert(N > 0 && N <= kMaxRecordNames, "record layout size");

 public:
  template <class... Names>
  constexpr RecordLayout(Names... names) : RecordLayoutBase(_storage, N), _storage{names...} {}

 private:
  const char* _storage[N];
};
template <class... Names>
RecordLayout(Names...) -> RecordLayout<sizeof...(Names)>;

// Reads obj's properties, in order, into out; the first failed read fails.
template <size_t N>
bool read_properties(JSContext* cx, JS::HandleObject obj, const RecordLayout<N>& layout, JS::RootedValueArray<N>& out) {
  return layout.read(cx, obj, out.begin());
}

// The common record layout: v as an object by the rule, every named property
// read, then every value converted by ToNumber; with nanFails a NaN fails.
// out is written only when all of it succeeded.
template <size_t N>
bool read_number_record(JSContext* cx, JS::HandleValue v, const RecordLayout<N>& layout, double (&out)[N],
                        bool nanFails, ObjectRule rule = ObjectRule::kObjectOnly) {
  JS::RootedObject obj(cx);
  if (!value_to_object(cx, v, rule, &obj)) return false;
  JS::RootedValueArray<N> values(cx);
  if (!read_properties(cx, obj, layout, values)) return false;
  double numbers[N];
  for (size_t i = 0; i < N; ++i)
    if (!to_number(cx, values[i], &numbers[i])) return false;
  for (size_t i = 0; i < N && nanFails; ++i)
    if (numbers[i] != numbers[i]) return false;
  for (size_t i = 0; i < N; ++i) out[i] = numbers[i];
  return true;
}

// read_number_record into a T made from its N components, each converted by
// component (for example to_float or low_byte): T{component(n[0]), ...}.
template <class T, size_t N, class Component, size_t... I>
T record_from(const double (&n)[N], Component component, std::index_sequence<I...>) {
  return T{component(n[I])...};
}
template <class T, size_t N, class Component>
bool read_record_as(JSContext* cx, JS::HandleValue v, const RecordLayout<N>& layout, T* ret, Component component,
                    bool nanFails, ObjectRule rule = ObjectRule::kObjectOnly) {
  double n[N];
  if (!read_number_record(cx, v, layout, n, nanFails, rule)) return false;
  *ret = record_from<T>(n, component, std::make_index_sequence<N>());
  return true;
}

// A record of the layout, given its values in the layout's order; values made
// on the way (strings, objects) stay rooted until the record is made.
template <size_t N>
class RecordBuilder {
 public:
  RecordBuilder(JSContext* cx, const RecordLayout<N>& layout) : _realm(cx), _cx(cx), _layout(layout), _values(cx) {}
  RecordBuilder& add(const JS::Value& value) {
    if (_count < N) _values[_count].set(value);
    ++_count;
    return *this;
  }
  RecordBuilder& add(double number) { return add(JS::DoubleValue(number)); }
  RecordBuilder& addInt(int32_t number) { return add(JS::Int32Value(number)); }
  JS::Value result() const { return _count == N ? _layout.make(_cx, _values) : JS::NullValue(); }

 private:
  AutoMainRealm _realm;
  JSContext* _cx;
  const RecordLayout<N>& _layout;
  JS::RootedValueArray<N> _values;
  size_t _count = 0;
};

// A record of numbers (double or int32 values, in the layout's order).
template <size_t N>
JS::Value number_record(JSContext* cx, const RecordLayout<N>& layout, const JS::Value (&values)[N],
                        bool inMainRealm = false) {
  return layout.make(cx, JS::HandleValueArray::fromMarkedLocation(N, values), inMainRealm);  // no GC things
}

// The array object of v and its length; false for anything that is not an
// array, or whose length is over kMaxArrayLength.
bool array_of(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject out, uint32_t* length);

// Element i of arr; false when the read threw (the exception is cleared, so
// that the caller can skip the element).
bool read_element(JSContext* cx, JS::HandleObject arr, uint32_t i, JS::MutableHandleValue out);

// A new array of count elements, element i being make(i, &value); null when
// make fails or an element cannot be stored.
template <class Make>
JS::Value make_array(JSContext* cx, size_t count, Make make) {
  AutoMainRealm realm(cx);
  if (count > kMaxArrayLength) return JS::NullValue();
  JS::RootedObject arr(cx, JS::NewArrayObject(cx, count));
  if (!arr) return JS::NullValue();
  JS::RootedValue element(cx);
  for (size_t i = 0; i < count; ++i) {
    if (!make(i, &element)) return JS::NullValue();
    if (!JS_DefineElement(cx, arr, static_cast<uint32_t>(i), element, JSPROP_ENUMERATE)) return JS::NullValue();
  }
  return JS::ObjectValue(*arr);
}

// One own enumerable property of a walk: its name as UTF-8 text, and, when
// the engine holds it as an integer index, that integer.
struct PropertyName {
  std::string text;
  std::optional<int32_t> index;
};

// The name of a string or integer key; false for symbols.
bool property_name(JSContext* cx, JS::HandleId id, PropertyName* name);

// Calls visit(name, value) for each own enumerable property with a string or
// integer name (symbols are skipped), in the engine's order; stops with false
// when visit does. A read that throws skips the property (exception cleared).
// False when the properties cannot be listed.
template <class Visit>
bool for_each_property(JSContext* cx, JS::HandleObject obj, Visit visit) {
  JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
  if (!JS_Enumerate(cx, obj, &ids)) return false;
  JS::RootedId id(cx);
  JS::RootedValue value(cx);
  PropertyName name;
  for (size_t i = 0; i < ids.length(); ++i) {
    id = ids[i];
    if (!property_name(cx, id, &name)) continue;
    if (!JS_GetPropertyById(cx, obj, id, &value)) {
      JS_ClearPendingException(cx);
      continue;
    }
    if (!visit(name, JS::HandleValue(value))) return false;
  }
  return true;
}

// A property name as a script property key, from UTF-8 text (any text,
// including integer-like names and "__proto__").
bool utf8_to_id(JSContext* cx, const std::string& text, JS::MutableHandleId id);

}  // namespace jsb_records
