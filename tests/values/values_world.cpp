/*
 * Runs script for the conversion tests and turns the results back into text they can compare. A
 * script expression is evaluated into one rooted slot, a test passes that value through a
 * converter, and the outcome is read through a canonical description or a second script that sees
 * it as the global r. Context, realm and slot are shared by all the helpers, so they work only
 * between set-up and tear-down. The slot and the realm depend on the context and are released
 * before its world ends.
 */
#include "values_world.h"

#include <cmath>
#include <cstdio>

#include "js/Array.h"
#include "js/Conversions.h"
#include "js/Exception.h"

// Recurses through containers. A leaf shows its type number before its text, so two values that
// print alike but differ in type can be told apart in a failure message.
void mirel2d::PrintTo(const Value& v, std::ostream* os) {
  switch (v.getType()) {
    case Value::Type::VECTOR: {
      *os << "[";
      for (const Value& item : v.asValueVector()) PrintTo(item, os), *os << ",";
      *os << "]";
      break;
    }
    case Value::Type::MAP:
      *os << "{";
      for (const auto& entry : v.asValueMap()) *os << entry.first << ":", PrintTo(entry.second, os), *os << ",";
      *os << "}";
      break;
    case Value::Type::INT_KEY_MAP:
      *os << "{";
      for (const auto& entry : v.asIntKeyMap()) *os << entry.first << ":", PrintTo(entry.second, os), *os << ",";
      *os << "}";
      break;
    case Value::Type::NONE:
      *os << "none";
      break;
    default:
      *os << "(" << static_cast<int>(v.getType()) << ")" << v.asString();
  }
}

void ValuesWorld::SetUp() {
  GameWorld::SetUp();
  startWorld(false);
  ScriptingCore* core = ScriptingCore::getInstance();
  cx = core->scriptContext();
  _realm.emplace(cx, core->mainGlobalObject());
  _value.emplace(cx);
}

void ValuesWorld::restartWorld() {
  // Both belong to the old context, so they go before startUp, in the reverse of the order they
  // were made. If startUp fails they stay empty, and resetting them again in TearDown does no
  // harm.
  _value.reset();
  _realm.reset();
  ScriptingCore* core = ScriptingCore::getInstance();
  ASSERT_TRUE(core->startUp());
  cx = core->scriptContext();
  _realm.emplace(cx, core->mainGlobalObject());
  _value.emplace(cx);
}

void ValuesWorld::TearDown() {
  _value.reset();
  _realm.reset();
  GameWorld::TearDown();
}

// The parentheses make a leading brace parse as an object literal instead of a block. A script
// that fails is recorded as a test failure, but the test goes on.
JS::HandleValue ValuesWorld::js(const std::string& expression) {
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  EXPECT_TRUE(ScriptingCore::getInstance()->evaluateScript(("(" + expression + ")").c_str(), &*_value, cx, global))
      << expression;
  return *_value;
}

std::string ValuesWorld::describe(const JS::Value& v) {
  // Reading properties can run script and collect garbage, so the value is rooted before the walk
  // starts.
  JS::RootedValue rooted(cx, v);
  return describeRooted(rooted);
}

std::string ValuesWorld::describeRooted(JS::HandleValue v) {
  if (v.isInt32()) return std::to_string(v.toInt32());
  if (v.isDouble()) {
    double d = v.toDouble();
    char text[40];
    // The bound keeps the fixed notation within the buffer and sends infinity to the other branch;
    // NaN goes there too, as it equals nothing.
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
      std::snprintf(text, sizeof text, "%.1f", d);  // a whole double shows its form: 7.0
    else
      std::snprintf(text, sizeof text, "%.9g", d);
    return text;
  }
  if (v.isString()) return "\"" + JSEncodedString(v.toString(), cx).str() + "\"";
  if (v.isBoolean()) return v.toBoolean() ? "true" : "false";
  if (v.isNull()) return "null";
  if (v.isUndefined()) return "undefined";
  if (!v.isObject()) return "?";
  JS::RootedObject obj(cx, &v.toObject());
  bool isArray = false;
  JS::RootedValue item(cx);
  std::string out;
  if (JS::IsArrayObject(cx, obj, &isArray) && isArray) {
    uint32_t length = 0;
    JS::GetArrayLength(cx, obj, &length);
    for (uint32_t i = 0; i < length && JS_GetElement(cx, obj, i, &item); ++i)
      out += (i ? "," : "") + describeRooted(item);
    return "[" + out + "]";
  }
  JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
  // Lists the own enumerable properties with string keys in the engine's order. Index keys come
  // back as numbers, so each is converted to text below.
  JS_Enumerate(cx, obj, &ids);
  JS::RootedId id(cx);
  for (size_t i = 0; i < ids.length(); ++i) {
    id = ids[i];
    JS::RootedValue name(cx);
    JS_IdToValue(cx, id, &name);
    JS_GetPropertyById(cx, obj, id, &item);
    std::string key;
    jsval_to_std_string(cx, name, &key);
    out += (i ? "," : "") + key + ":" + describeRooted(item);
  }
  return "{" + out + "}";
}

std::string ValuesWorld::withR(const JS::Value& v, const std::string& expression) {
  JS::RootedValue rooted(cx, v);
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JS_SetProperty(cx, global, "r", rooted);
  JS::RootedValue result(cx);
  // Failures return marker texts, which then show up in the caller's comparison.
  if (!ScriptingCore::getInstance()->evaluateScript(expression.c_str(), &result, cx, global)) return "<failed>";
  std::string text;
  return jsval_to_std_string(cx, result, &text) ? text : "<not a string>";
}

std::string ValuesWorld::takeException() {
  if (!JS_IsExceptionPending(cx)) return "";
  JS::RootedValue exception(cx);
  JS_GetPendingException(cx, &exception);
  // Cleared before ToString, which may run a script's own toString and should not start with an
  // exception pending. If that throws in turn, the second clear removes its exception and the
  // result is "?".
  JS_ClearPendingException(cx);
  JS::RootedString text(cx, JS::ToString(cx, exception));
  JS_ClearPendingException(cx);
  return text ? JSEncodedString(text, cx).str() : "?";
}
