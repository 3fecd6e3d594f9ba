/*
 * Implements a tagged variant in which _type says which part is live: a scalar in the _field
 * union, or one heap object behind the matching pointer. Scalar reads go through number(), which
 * turns the held value into a double that each accessor then narrows to its own range. Copies are
 * deep, while moves hand over the heap parts and leave the source as NONE. The mutable container
 * accessors convert the value in place when it holds something else.
 */
#include "base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/ClampTo.h"

namespace mirel2d {

const Value Value::Null;

namespace {

// The const container accessors return references, so they need these long-lived empties when the
// value holds no such container.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// The shortest text that reads back as the same number.
template <class Float>
std::string shortest_text(Float f) {
  char text[40];
  // Tries more digits until the text parses back to f: 0.1f stops at once with "0.1", although its
  // exact double expansion is longer. 17 digits are enough for any double. NaN never equals
  // itself, so it runs through all the precisions and keeps the last text.
  for (int precision = 6; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(f));
    if (static_cast<Float>(std::strtod(text, nullptr)) == f) break;
  }
  return text;
}

}  // namespace

Value::Value() = default;
Value::Value(unsigned char v) : _type(Type::BYTE) { _field.byteVal = v; }
Value::Value(int v) : _type(Type::INTEGER) { _field.intVal = v; }
Value::Value(unsigned int v) : _type(Type::UNSIGNED) { _field.unsignedVal = v; }
Value::Value(float v) : _type(Type::FLOAT) { _field.floatVal = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.doubleVal = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.boolVal = v; }
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}
Value::Value(const std::string& v) : _type(Type::STRING), _string(std::make_unique<std::string>(v)) {}
Value::Value(std::string&& v) : _type(Type::STRING), _string(std::make_unique<std::string>(std::move(v))) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP), _intKeyMap(std::make_unique<ValueMapIntKey>(v)) {}
Value::Value(ValueMapIntKey&& v)
    : _type(Type::INT_KEY_MAP), _intKeyMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}
Value::Value(const Value& other) { copyFrom(other); }
// The default member initialisers run first, so the assignment starts from a valid empty value.
Value::Value(Value&& other) noexcept { *this = std::move(other); }
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);  // other may live inside this value's containers
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    // Move the parts out first: other may be owned by one of ours.
    Type type = other._type;
    auto field = other._field;
    auto string = std::move(other._string);
    auto vector = std::move(other._vector);
    auto map = std::move(other._map);
    auto intKeyMap = std::move(other._intKeyMap);
    // The heap pointers have just been moved out, so a tag left at STRING, for example, would make
    // asString() dereference null.
    other._type = Type::NONE;
    _type = type;
    _field = field;
    _string = std::move(string);
    _vector = std::move(vector);
    _map = std::move(map);
    _intKeyMap = std::move(intKeyMap);
  }
  return *this;
}

// Called from the copy constructor, where all the pointers are still null. It therefore sets only
// the parts that other has and clears none. Copying a container copies its elements through this
// same path, so whole trees are duplicated.
void Value::copyFrom(const Value& other) {
  _type = other._type;
  _field = other._field;
  if (other._string) _string = std::make_unique<std::string>(*other._string);
  if (other._vector) _vector = std::make_unique<ValueVector>(*other._vector);
  if (other._map) _map = std::make_unique<ValueMap>(*other._map);
  if (other._intKeyMap) _intKeyMap = std::make_unique<ValueMapIntKey>(*other._intKeyMap);
}

void Value::reset(Type type) {
  _string.reset();
  _vector.reset();
  _map.reset();
  _intKeyMap.reset();
  _field = {};
  _type = type;
}

void Value::clear() { reset(Type::NONE); }

// Common route for scalar conversions. Text is read by strtod, which takes a leading number and
// ignores the rest: "12abc" gives 12 and "abc" gives 0. NONE and containers give 0.
double Value::number() const {
  switch (_type) {
    case Type::BYTE:
      return _field.byteVal;
    case Type::INTEGER:
      return _field.intVal;
    case Type::UNSIGNED:
      return _field.unsignedVal;
    case Type::FLOAT:
      return _field.floatVal;
    case Type::DOUBLE:
      return _field.doubleVal;
    case Type::BOOLEAN:
      return _field.boolVal ? 1 : 0;
    case Type::STRING:
      if (*_string == "true") return 1;
      return std::strtod(_string->c_str(), nullptr);
    default:
      return 0;
  }
}

unsigned char Value::asByte() const { return clamp_to<unsigned char>(number()); }

int Value::asInt() const {
  if (_type == Type::INTEGER) return _field.intVal;
  return clamp_to<int>(number());
}

unsigned int Value::asUnsignedInt() const {
  if (_type == Type::UNSIGNED) return _field.unsignedVal;
  return clamp_to<unsigned int>(number());
}

float Value::asFloat() const {
  if (_type == Type::FLOAT) return _field.floatVal;
  double d = number();
  // Casting a finite double beyond float's range is undefined, so 1e39 is mapped to infinity by
  // hand. NaN and real infinities fail this test and go through the cast unchanged.
  if (std::fabs(d) > std::numeric_limits<float>::max() && std::isfinite(d))
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

double Value::asDouble() const { return number(); }

bool Value::asBool() const {
  switch (_type) {
    case Type::BOOLEAN:
      return _field.boolVal;
    case Type::STRING:
      // Text is judged by its spelling, not parsed as a number: "0.0" reads as true.
      return !(_string->empty() || *_string == "0" || *_string == "false");
    default: {
      double d = number();
      return d != 0 && !std::isnan(d);
    }
  }
}

std::string Value::asString() const {
  switch (_type) {
    case Type::STRING:
      return *_string;
    case Type::BYTE:
      return std::to_string(_field.byteVal);
    case Type::INTEGER:
      return std::to_string(_field.intVal);
    case Type::UNSIGNED:
      return std::to_string(_field.unsignedVal);
    case Type::FLOAT:
      return shortest_text(_field.floatVal);
    case Type::DOUBLE:
      return shortest_text(_field.doubleVal);
    case Type::BOOLEAN:
      return _field.boolVal ? "true" : "false";
    default:
      return std::string();
  }
}

const ValueVector& Value::asValueVector() const { return _vector ? *_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return _map ? *_map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const { return _intKeyMap ? *_intKeyMap : kEmptyIntKeyMap; }

ValueVector& Value::asValueVector() {
  // Replacing the whole value drops whatever it held before and sets the tag and the pointer
  // together. The returned reference lasts until the value is assigned, cleared or destroyed.
  if (!_vector) *this = Value(ValueVector());
  return *_vector;
}

ValueMap& Value::asValueMap() {
  if (!_map) *this = Value(ValueMap());
  return *_map;
}

ValueMapIntKey& Value::asIntKeyMap() {
  if (!_intKeyMap) *this = Value(ValueMapIntKey());
  return *_intKeyMap;
}

bool Value::operator==(const Value& o) const {
  // No conversion takes place, so a BYTE 1 and an INTEGER 1 differ. Matching tags also guarantee
  // that both sides have the heap part dereferenced below.
  if (_type != o._type) return false;
  switch (_type) {
    case Type::NONE:
      return true;
    case Type::BYTE:
      return _field.byteVal == o._field.byteVal;
    case Type::INTEGER:
      return _field.intVal == o._field.intVal;
    case Type::UNSIGNED:
      return _field.unsignedVal == o._field.unsignedVal;
    case Type::FLOAT:
      return _field.floatVal == o._field.floatVal;
    case Type::DOUBLE:
      return _field.doubleVal == o._field.doubleVal;
    case Type::BOOLEAN:
      return _field.boolVal == o._field.boolVal;
    case Type::STRING:
      return *_string == *o._string;
    case Type::VECTOR:
      return *_vector == *o._vector;
    case Type::MAP:
      return *_map == *o._map;
    case Type::INT_KEY_MAP:
      return *_intKeyMap == *o._intKeyMap;
  }
  return false;
}

}  // namespace mirel2d
