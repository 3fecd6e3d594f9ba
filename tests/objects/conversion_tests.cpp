// Scalars and strings crossing the boundary by the shared number rule.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

// Checks how script values become native integers, sizes, addresses and strings, and how native
// numbers and text become script values: which inputs are accepted, what they turn into and what a
// refused conversion leaves in its output. The tests enter the main global's realm first. Where a
// converter reads a script expression, value_of() evaluates it into the fixture's one rooted
// value, so each call replaces the result of the one before.
class Scalars : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld(false);
  }
  // Evaluates a script expression into a value kept in `value`.
  void value_of(const std::string& expression) {
    JSContext* cx = ScriptingCore::getInstance()->scriptContext();
    if (!value) value.emplace(cx);
    ASSERT_TRUE(ScriptingCore::getInstance()->evaluateScript(("(" + expression + ")").c_str(), &*value)) << expression;
  }
  JSContext* cx() { return ScriptingCore::getInstance()->scriptContext(); }
  // A root needs a context to be constructed, hence the optional: the first value_of() fills it
  // and later calls reuse it.
  std::optional<JS::RootedValue> value;
};

// One expression with the result expected at each integer width; the numbers aren't compared when
// ok is false.
struct IntCase {
  const char* expression;
  bool ok;
  int32_t int32;
  uint32_t uint32;
  uint16_t uint16;
};

TEST_F(Scalars, NumbersFollowTheNumberRule) {
  // Fractions are dropped toward zero, then the number wraps to the width: -3.99 becomes -3, which
  // is 4294967296 - 3 = 4294967293 as uint32 and 65536 - 3 = 65533 as uint16, while 70000 gives
  // 70000 - 65536 = 4464. Infinities give 0, but NaN is refused, and so is what converts to it,
  // such as undefined or 'abc'.
  const IntCase cases[] = {
      {"42", true, 42, 42, 42},
      {"'42'", true, 42, 42, 42},
      {"' 17 '", true, 17, 17, 17},
      {"3.99", true, 3, 3, 3},
      {"-3.99", true, -3, 4294967293u, 65533},
      {"true", true, 1, 1, 1},
      {"false", true, 0, 0, 0},
      {"null", true, 0, 0, 0},
      {"''", true, 0, 0, 0},
      {"4294967295", true, -1, 4294967295u, 65535},
      {"70000", true, 70000, 70000, 4464},
      {"-1", true, -1, 4294967295u, 65535},
      {"4294967296 + 5", true, 5, 5, 5},
      {"Infinity", true, 0, 0, 0},
      {"-Infinity", true, 0, 0, 0},
      {"undefined", false, 0, 0, 0},
      {"NaN", false, 0, 0, 0},
      {"'abc'", false, 0, 0, 0},
      {"({})", false, 0, 0, 0},
      {"({ valueOf: function () { return 8; } })", true, 8, 8, 8},
  };
  JS::RootedObject global(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), global);
  for (const IntCase& c : cases) {
    value_of(c.expression);
    // No case expects 123, so an output that still holds it was not written.
    int32_t i = 123;
    uint32_t u = 123;
    uint16_t s = 123;
    EXPECT_EQ(jsval_to_int32(cx(), *value, &i), c.ok) << c.expression;
    EXPECT_EQ(jsval_to_uint32(cx(), *value, &u), c.ok) << c.expression;
    EXPECT_EQ(jsval_to_uint16(cx(), *value, &s), c.ok) << c.expression;
    if (c.ok) {
      EXPECT_EQ(i, c.int32) << c.expression;
      EXPECT_EQ(u, c.uint32) << c.expression;
      EXPECT_EQ(s, c.uint16) << c.expression;
    } else {
      EXPECT_EQ(i, 123) << c.expression << ": output untouched";
    }
    // Unlike the converters above, this one writes 0 on refusal, so the 7 must be gone either way.
    // On success it gives the int32 result: 4294967295 becomes -1 even where long is wider.
    long l = 7;
    EXPECT_EQ(jsval_to_ssize(cx(), *value, &l), c.ok) << c.expression;
    EXPECT_EQ(l, c.ok ? c.int32 : 0) << c.expression << ": written in every case";
  }
}

TEST_F(Scalars, SizesAndAddressesNeedWholeNumbersInRange) {
  JS::RootedObject global(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), global);
  // Negative numbers and infinities are refused here, not wrapped or turned into 0 as by the
  // integer converters. 9007199254740992 is 2^53, up to which a double holds every whole number
  // exactly.
  const std::pair<const char*, bool> cases[] = {
      {"0", true},   {"12", true},   {"'12'", true},      {"4294967296", true}, {"9007199254740992", true},
      {"-1", false}, {"NaN", false}, {"Infinity", false}, {"1e300", false},     {"undefined", false},
  };
  for (const auto& c : cases) {
    value_of(c.first);
    size_t size = 0;
    uintptr_t address = 0;
    EXPECT_EQ(jsval_to_size(cx(), *value, &size), c.second) << c.first;
    EXPECT_EQ(jsval_to_uintptr(cx(), *value, &address), c.second) << c.first;
  }
  // The low 32 bits of 2^32 are all zero, so a pass through uint32 would give 0. The check needs a
  // 64-bit size_t.
  value_of("4294967296");
  size_t size = 0;
  ASSERT_TRUE(jsval_to_size(cx(), *value, &size));
  EXPECT_EQ(size, 4294967296u) << "no 32-bit truncation";
}

TEST_F(Scalars, LongLongParsesTextAndConvertsNumbers) {
  JS::RootedObject global(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), global);
  // Text is read as strtoll does: leading spaces are skipped, parsing stops at the first character
  // that doesn't fit, and too large a number is clamped to the maximum; text without digits is
  // refused. A script number loses its fraction, but 1e21, beyond the limit of about 9.22e18, is
  // refused rather than clamped.
  struct Case {
    const char* expression;
    bool ok;
    long long expected;
  } cases[] = {
      {"'9223372036854775807'", true, std::numeric_limits<long long>::max()},
      {"'  -15xyz'", true, -15},
      {"'99999999999999999999'", true, std::numeric_limits<long long>::max()},
      {"12.9", true, 12},
      {"-12.9", true, -12},
      {"1e21", false, 0},
      {"NaN", false, 0},
      {"'abc'", false, 0},
      {"''", false, 0},
      {"true", false, 0},
  };
  for (const Case& c : cases) {
    value_of(c.expression);
    long long out = 5;
    EXPECT_EQ(jsval_to_long_long(cx(), *value, &out), c.ok) << c.expression;
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << c.expression;
    }
    // An exception left by a refused conversion would otherwise still be pending when the next
    // expression is evaluated.
    JS_ClearPendingException(cx());
  }
  // As a script number this value would print as -9223372036854776000, so the exact digits show
  // that it doesn't cross as one.
  JS::RootedValue text(cx(), long_long_to_jsval(cx(), std::numeric_limits<long long>::min()));
  std::string s;
  ASSERT_TRUE(jsval_to_std_string(cx(), text, &s));
  EXPECT_EQ(s, "-9223372036854775808");
}

TEST_F(Scalars, StringsKeepTheirWholeText) {
  JS::RootedObject global(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), global);
  // undefined and null give empty text, not their names. The doubled backslashes leave the escapes
  // to the script parser, and the expected bytes are their UTF-8 form.
  const std::pair<const char*, const char*> cases[] = {
      {"undefined", ""}, {"null", ""},     {"12", "12"},
      {"1.5", "1.5"},    {"true", "true"}, {"'h\\u00e9llo \\u2603'", "h\xc3\xa9llo \xe2\x98\x83"},
  };
  for (const auto& c : cases) {
    value_of(c.first);
    std::string out = "old";
    ASSERT_TRUE(jsval_to_std_string(cx(), *value, &out)) << c.first;
    EXPECT_EQ(out, c.second) << c.first;
  }
  value_of("'a\\0b'");
  std::string withNul;
  ASSERT_TRUE(jsval_to_std_string(cx(), *value, &withNul));
  // Without the explicit length, std::string would stop at the NUL and hold only "a".
  EXPECT_EQ(withNul, std::string("a\0b", 3)) << "embedded NUL kept";
  JS::RootedValue back(cx(), std_string_to_jsval(cx(), withNul));
  ASSERT_TRUE(back.isString());
  EXPECT_EQ(JS_GetStringLength(back.toString()), 3u);

  for (const char* refused : {"({})", "Symbol('s')"}) {
    value_of(refused);
    std::string out = "kept";
    EXPECT_FALSE(jsval_to_std_string(cx(), *value, &out)) << refused;
    EXPECT_EQ(out, "kept");
  }
  value_of("({ toString: function () { return 'custom'; } })");
  const char* chars = nullptr;
  ASSERT_TRUE(jsval_to_charptr(cx(), *value, &chars));
  EXPECT_STREQ(chars, "custom");
  drainPool();
}

TEST_F(Scalars, NativeNumbersAndTextBecomeScriptValues) {
  JS::RootedObject global(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), global);
  EXPECT_TRUE(uint32_to_jsval(cx(), 5).isInt32());
  // 2147483648 is 2^31, one above the int32 maximum, so it has to become a double to stay
  // positive.
  EXPECT_TRUE(uint32_to_jsval(cx(), 2147483648u).isDouble());
  EXPECT_EQ(uint32_to_jsval(cx(), 4294967295u).toDouble(), 4294967295.0);
  // A null pointer becomes null, while empty text stays a string of length 0, so script can tell
  // them apart.
  EXPECT_TRUE(charptr_to_jsval(cx(), nullptr).isNull());
  JS::Value empty = charptr_to_jsval(cx(), "");
  ASSERT_TRUE(empty.isString());
  EXPECT_EQ(JS_GetStringLength(empty.toString()), 0u);
  // The bytes ff and fe never occur in UTF-8. The failure shows only as null, with no exception
  // left pending.
  EXPECT_TRUE(charptr_to_jsval(cx(), "\xff\xfe bad").isNull()) << "malformed UTF-8";
  EXPECT_FALSE(JS_IsExceptionPending(cx()));
  JS::Value part = charptr_to_jsval(cx(), "abcdef", 3);
  ASSERT_TRUE(part.isString());
  EXPECT_EQ(JS_GetStringLength(part.toString()), 3u);
}

}  // namespace
