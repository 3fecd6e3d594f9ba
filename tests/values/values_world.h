#pragma once
// A started script world for conversion tests, with the main global's realm
// entered, and a canonical text of script values that shows property order
// and number forms.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"

// Readable failures for the records compared in the tables.
namespace mirel2d {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vec4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Color3B& c, std::ostream* os) {
  *os << "rgb(" << +c.r << ", " << +c.g << ", " << +c.b << ")";
}
inline void PrintTo(const Color4B& c, std::ostream* os) {
  *os << "rgba(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "[" << r.x << ", " << r.y << ", " << r.width << "x" << r.height << "]";
}
void PrintTo(const Value& v, std::ostream* os);
}  // namespace mirel2d

class ValuesWorld : public GameWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The value of a script expression, rooted until the next call.
  JS::HandleValue js(const std::string& expression);
  // int32 as 7, doubles as 7.0 or 1.5, strings quoted, arrays [a,b], other
  // objects {name:value} in their own-key order.
  std::string describe(const JS::Value& v);
  // The text of the script expression with the global r set to v.
  std::string withR(const JS::Value& v, const std::string& expression);
  // The message of the pending exception ("" when none), cleared.
  std::string takeException();
  // Ends the world and starts a new one (same registrations), its main
  // global's realm entered; values held from the old world are gone.
  void restartWorld();

  // Script expression -> record: ok, and then the expected record, or the
  // output left as it was.
  template <class T>
  struct Row {
    const char* expression;
    bool ok;
    T expected;
  };
  template <class T>
  void expectFromScript(bool (*convert)(JSContext*, JS::HandleValue, T*), const std::vector<Row<T>>& rows,
                        const T& untouched) {
    for (const Row<T>& row : rows) {
      T out = untouched;
      EXPECT_EQ(convert(cx, js(row.expression), &out), row.ok) << row.expression;
      EXPECT_EQ(out, row.ok ? row.expected : untouched) << row.expression;
      takeException();
    }
  }

  JSContext* cx = nullptr;

 private:
  std::string describeRooted(JS::HandleValue v);
  std::optional<JSAutoRealm> _realm;
  std::optional<JS::RootedValue> _value;
};
