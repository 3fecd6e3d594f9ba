#pragma once
// A variant value, for dictionaries, property lists and configuration trees.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mirel2d {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
 public:
  // The numbers are part of the interface: callers store and compare them.
  enum class Type {
    NONE = 0,
    BYTE = 1,
    INTEGER = 2,
    UNSIGNED = 3,
    FLOAT = 4,
    DOUBLE = 5,
    BOOLEAN = 6,
    STRING = 7,
    VECTOR = 8,
    MAP = 9,
    INT_KEY_MAP = 10
  };

  Value();
  explicit Value(unsigned char v);
  explicit Value(int v);
  explicit Value(unsigned int v);
  explicit Value(float v);
  explicit Value(double v);
  explicit Value(bool v);
  explicit Value(const char* v);  // null gives an empty string
  explicit Value(const std::string& v);
  explicit Value(std::string&& v);
  explicit Value(const ValueVector& v);
  explicit Value(ValueVector&& v);
  explicit Value(const ValueMap& v);
  explicit Value(ValueMap&& v);
  explicit Value(const ValueMapIntKey& v);
  explicit Value(ValueMapIntKey&& v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  ~Value();

  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  Type getType() const { return _type; }
  bool isNull() const { return _type == Type::NONE; }
  void clear();

  // Scalars convert between each other (strings are parsed, booleans are 0
  // or 1, "true"/"false" read as booleans); anything else gives 0, false or "".
  unsigned char asByte() const;
  int asInt() const;
  unsigned int asUnsignedInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  // The container itself when the value holds one; otherwise a shared empty
  // one (const), or the value becomes an empty container of that kind.
  const ValueVector& asValueVector() const;
  ValueVector& asValueVector();
  const ValueMap& asValueMap() const;
  ValueMap& asValueMap();
  const ValueMapIntKey& asIntKeyMap() const;
  ValueMapIntKey& asIntKeyMap();

  // Same type and same contents (numbers compared exactly).
  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  static const Value Null;

 private:
  void reset(Type type);
  void copyFrom(const Value& other);
  double number() const;

  Type _type = Type::NONE;
  union {
    unsigned char byteVal;
    int intVal;
    unsigned int unsignedVal;
    float floatVal;
    double doubleVal;
    bool boolVal;
  } _field{};
  // Heap parts, so that a Value stays small and may hold its own containers.
  std::unique_ptr<std::string> _string;
  std::unique_ptr<ValueVector> _vector;
  std::unique_ptr<ValueMap> _map;
  std::unique_ptr<ValueMapIntKey> _intKeyMap;
};

}  // namespace mirel2d
