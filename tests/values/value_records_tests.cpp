// Points, sizes, rectangles, colours, vectors, matrices and vertices both ways.

#include <cmath>
#include <limits>
#include <string>

#include "js/GCAPI.h"
#include "ui/ResourceData.h"
#include "values_world.h"

using namespace mirel2d;

namespace {

using Records = ValuesWorld;

// Passed as the alpha of a Color4F further down, where it must reach script as 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Components convert as in ECMAScript: '3' gives 3, null gives 0, valueOf is called, and inherited
// properties count. A result of NaN is refused, which covers a missing component too, since
// undefined converts to NaN. Infinity is not refused: 1e40 is beyond the range of a float and is
// taken as infinite.
TEST_F(Records, PointsAndVectorsFromScript) {
  // Equal to no accepted result, so a write made during a refused conversion cannot go unnoticed.
  const Vec2 untouched(-7, -7);
  expectFromScript<Vec2>(jsval_to_Vec2,
                         {
                             {"({x: 1, y: 2})", true, Vec2(1, 2)},
                             {"({x: '3', y: -4.5})", true, Vec2(3, -4.5f)},
                             {"({x: {valueOf: function () { return 7; }}, y: null})", true, Vec2(7, 0)},
                             {"({x: 1e40, y: -1e40})", true, Vec2(INFINITY, -INFINITY)},
                             {"Object.create({x: 5, y: 6})", true, Vec2(5, 6)},
                             {"({x: 1})", false, {}},
                             {"({x: 'a', y: 1})", false, {}},
                             {"({x: {valueOf: function () { throw 1; }}, y: 1})", false, {}},
                             {"null", false, {}},
                             {"undefined", false, {}},
                             {"5", false, {}},
                             {"'xy'", false, {}},
                         },
                         untouched);
  expectFromScript<Vec3>(jsval_to_Vec3, {{"({x: 1, y: 2, z: 3})", true, Vec3(1, 2, 3)}, {"({x: 1, y: 2})", false, {}}},
                         Vec3(9, 9, 9));
  expectFromScript<Vec4>(jsval_to_Vec4,
                         {{"({x: 1, y: 2, z: 3, w: 4})", true, Vec4(1, 2, 3, 4)}, {"({x: 1, y: 2, z: 3})", false, {}}},
                         Vec4(9, 9, 9, 9));
  // The NaN is given outright here, and the refusal is the same as for a missing component.
  expectFromScript<Quaternion>(
      jsval_to_Quaternion,
      {{"({x: 0, y: 0, z: 0.5, w: 1})", true, Quaternion(0, 0, 0.5f, 1)}, {"({x: 0, y: 0, z: 0, w: NaN})", false, {}}},
      Quaternion(9, 9, 9, 9));
  expectFromScript<Tex2F>(jsval_to_T2F, {{"({x: 0.25, y: 0.75})", true, Tex2F(0.25f, 0.75f)}, {"({y: 1})", false, {}}},
                          Tex2F(9, 9));
}

// Point readers are looser than jsval_to_Vec2: {x: 1} is refused there but accepted here, with y
// as NaN. Swapping one for the other would change which scripts fail.
TEST_F(Records, PointsAcceptWhatVectorsRefuse) {
  Vec2 p;
  ASSERT_TRUE(jsval_to_Point(cx, js("({x: 1})"), &p));
  EXPECT_EQ(p.x, 1);
  EXPECT_TRUE(std::isnan(p.y));
  // The wrapped number has neither x nor y, so both components come out as NaN. jsval_to_Point
  // does not wrap and refuses a number.
  ASSERT_TRUE(jsval_to_MXPoint(cx, js("5"), &p)) << "primitives are wrapped";
  EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
  for (const char* bad : {"null", "undefined"}) {
    // Emptied in each round, so that the message for undefined cannot be the one left by null.
    log.clear();
    EXPECT_FALSE(jsval_to_MXPoint(cx, js(bad), &p)) << bad;
    EXPECT_TRUE(logHas("Not a valid JS object")) << bad;
    EXPECT_EQ(takeException(), "Error: Not a valid JS object");
  }
  EXPECT_FALSE(jsval_to_Point(cx, js("3"), &p)) << "not an object";
}

TEST_F(Records, SizesRectsAndTransforms) {
  // Size and Rect refuse a bare number, while the transform reader below wraps it.
  expectFromScript<Size>(jsval_to_Size,
                         {{"({width: 3, height: 4.5})", true, Size(3, 4.5f)}, {"null", false, {}}, {"7", false, {}}},
                         Size(-1, -1));
  expectFromScript<Rect>(
      jsval_to_Rect,
      {{"({x: 1, y: 2, width: 3, height: 4})", true, Rect(1, 2, 3, 4)}, {"null", false, {}}, {"12", false, {}}},
      Rect(-1, -1, -1, -1));
  expectFromScript<AffineTransform>(
      jsval_to_AffineTransform,
      {{"({a: 1, b: 2, c: 3, d: 4, tx: 5, ty: 6})", true, AffineTransform(1, 2, 3, 4, 5, 6)}, {"null", false, {}}},
      AffineTransform(9, 9, 9, 9, 9, 9));
  AffineTransform t;
  // A wrapped 42 has none of the six properties, so the call succeeds with each member NaN.
  // Callers cannot take success as proof of usable numbers.
  ASSERT_TRUE(jsval_to_AffineTransform(cx, js("42"), &t)) << "a number is wrapped";
  EXPECT_TRUE(std::isnan(t.a) && std::isnan(t.b) && std::isnan(t.c) && std::isnan(t.d) && std::isnan(t.tx) &&
              std::isnan(t.ty));
  Size s;
  ASSERT_TRUE(jsval_to_Size(cx, js("({width: 2})"), &s));
  EXPECT_TRUE(std::isnan(s.height)) << "sizes take NaN";
}

TEST_F(Records, IntegerComponentsWrapLikeECMAScript) {
  expectFromScript<Color3B>(jsval_to_Color3B,
                            {
                                {"({r: 256, g: -1, b: 12.9})", true, Color3B(0, 255, 12)},
                                {"({r: NaN, g: undefined, b: 'x'})", true, Color3B(0, 0, 0)},
                                {"({r: 4294967297, g: Infinity, b: -Infinity})", true, Color3B(1, 0, 0)},
                                {"({r: 1e300, g: -0.5, b: '0x10'})", true, Color3B(0, 0, 16)},
                                {"null", false, {}},
                            },
                            Color3B(9, 9, 9));
  expectFromScript<Color4B>(jsval_to_Color4B,
                            {{"({r: 1, g: 2, b: 3, a: 511})", true, Color4B(1, 2, 3, 255)}, {"'red'", false, {}}},
                            Color4B(9, 9, 9, 9));
  // Script uses 0 to 255 and the native colour 0 to 1: 51 / 255 is 0.2 and 127.5 / 255 is 0.5. The
  // fraction is kept, so these components are not cut to integers first.
  expectFromScript<Color4F>(jsval_to_Color4F, {{"({r: 255, g: 0, b: 51, a: 127.5})", true, Color4F(1, 0, 0.2f, 0.5f)}},
                            Color4F());
  // Both factors are unsigned 32-bit values: -1 becomes 4294967295 and 2^32 + 770 becomes 770. The
  // missing dst counts as 0.
  expectFromScript<BlendFunc>(jsval_to_BlendFunc,
                              {
                                  {"({src: 1, dst: 771})", true, BlendFunc{1, 771}},
                                  {"({src: -1, dst: 4294967296 + 770})", true, BlendFunc{4294967295u, 770}},
                                  {"({src: NaN})", true, BlendFunc{0, 0}},
                              },
                              BlendFunc{9, 9});
  int32_t alpha = 99;
  // Alpha is returned as a full int32 and is not cut to a byte, so 300 stays 300. 2147483648 is
  // 2^31 and wraps to the lowest int32, spelled as a subtraction because its positive literal does
  // not fit an int.
  const std::pair<const char*, int32_t> taken[] = {
      {"({a: 300})", 300}, {"({a: null})", 0}, {"({a: 2147483648})", -2147483647 - 1}};
  for (const auto& row : taken) {
    ASSERT_TRUE(jsval_to_alpha(cx, js(row.first), &alpha)) << row.first;
    EXPECT_EQ(alpha, row.second) << row.first;
  }
  // A missing or undefined `a` is refused, where the colour readers would take 0. A null `a` is
  // still a value and gives 0.
  for (const char* refused : {"({})", "({a: undefined})", "5", "null"}) {
    alpha = 99;
    EXPECT_FALSE(jsval_to_alpha(cx, js(refused), &alpha)) << refused;
    EXPECT_EQ(alpha, 99);
  }
}

// Exact comparisons are the point: 0.1 and 1234567.891 would change if they passed through a
// float, and 1e-300 would become 0.
TEST_F(Records, AccelerationKeepsDoublePrecision) {
  Acceleration a;
  ASSERT_TRUE(jsval_to_Acceleration(cx, js("({x: 0.1, y: -2, z: 1e-300, timestamp: 1234567.891})"), &a));
  EXPECT_EQ(a.x, 0.1);
  EXPECT_EQ(a.z, 1e-300);
  EXPECT_EQ(a.timestamp, 1234567.891);
  // The timestamp looks shorter only because the description prints nine significant digits; the
  // stored value was checked in full above.
  EXPECT_EQ(describe(Acceleration_to_jsval(cx, a)), "{x:0.1,y:-2.0,z:1e-300,timestamp:1234567.89}");
}

TEST_F(Records, VerticesAndQuads) {
  const char* vertex = "({v3f: {x: 1, y: 2, z: 3}, c4b: {r: 4, g: 5, b: 6, a: 7}, t2f: {x: 0.5, y: 1}})";
  V3F_C4B_T2F expected{Vec3(1, 2, 3), Color4B(4, 5, 6, 7), Tex2F(0.5f, 1)};
  V3F_C4B_T2F untouched{Vec3(9, 9, 9), Color4B(9, 9, 9, 9), Tex2F(9, 9)};
  // A vertex is as strict as its parts: a missing t2f fails it, and so does a v3f without z,
  // because Vec3 needs all its components.
  expectFromScript<V3F_C4B_T2F>(jsval_to_V3F_C4B_T2F,
                                {
                                    {vertex, true, expected},
                                    {"({v3f: {x: 1, y: 2, z: 3}, c4b: {r: 4, g: 5, b: 6, a: 7}})", false, {}},
                                    {"({v3f: {x: 1, y: 2}, c4b: {}, t2f: {x: 0, y: 0}})", false, {}},
                                    {"5", false, {}},
                                },
                                untouched);
  std::string quad = std::string("({tl: ") + vertex + ", bl: " + vertex + ", tr: " + vertex + ", br: " + vertex + "})";
  V3F_C4B_T2F_Quad q;
  // Marked in advance, so that the check on br below passes only if this corner was really
  // written.
  q.br = untouched;
  ASSERT_TRUE(jsval_to_V3F_C4B_T2F_Quad(cx, js(quad), &q));
  EXPECT_EQ(q.tl, expected);
  EXPECT_EQ(q.br, expected);
  // Only br is bad and the other three corners would convert. That tl keeps its marker shows the
  // quad is stored as a whole or not at all.
  std::string broken = std::string("({tl: ") + vertex + ", bl: " + vertex + ", tr: " + vertex + ", br: 1})";
  V3F_C4B_T2F_Quad kept;
  kept.tl = untouched;
  EXPECT_FALSE(jsval_to_V3F_C4B_T2F_Quad(cx, js(broken), &kept));
  EXPECT_EQ(kept.tl, untouched) << "no half-written quad";
}

// Only true arrays are taken: an object with a length of 16 and a Float32Array of 16 are both
// refused. Elements must already be numbers, so the string '5', which a vector would convert, is
// an error here.
TEST_F(Records, MatricesAreArraysOfExactlySixteenNumbers) {
  struct Case {
    const char* expression;
    bool ok;
    const char* message;
  } cases[] = {
      {"[1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1]", true, ""},
      {"Array.from({length: 15}, function () { return 0; })", false, "Error: array length error: 15, was expecting 16"},
      {"Array.from({length: 17}, function () { return 0; })", false, "Error: array length error: 17, was expecting 16"},
      {"[1,0,0,0, 0,1,0,0, 0,0,1,0, '5',6,7,1]", false, "Error: not supported type in matrix"},
      {"(function () { var a = []; a.length = 4e9; return a; })()", false,
       "Error: array length error: 4000000000, was expecting 16"},
      {"({length: 16})", false, ""},
      {"new Float32Array(16)", false, ""},
      {"null", false, ""},
  };
  // The array of length 4e9 has no elements, yet its exact length appears in the message. That
  // number is above the int32 maximum of 2147483647, so the length must be handled as unsigned and
  // checked before the elements are read.
  for (const Case& c : cases) {
    // A scale matrix cannot be mistaken for the translation expected from the one valid row.
    Mat4 m = Mat4::createScale(2, 2, 2);
    EXPECT_EQ(jsval_to_Mat4(cx, js(c.expression), &m), c.ok) << c.expression;
    EXPECT_EQ(takeException(), c.message) << c.expression;
    if (c.ok)
      EXPECT_EQ(m, Mat4::createTranslation(5, 6, 7));
    else
      EXPECT_EQ(m, Mat4::createScale(2, 2, 2)) << c.expression << ": untouched";
  }
  // The translation sits in elements 12 to 14 of the flat array, the same layout the reader
  // accepts above.
  EXPECT_EQ(describe(Mat4_to_jsval(cx, Mat4::createTranslation(5, 6.5f, 7))),
            "[1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,5.0,6.5,7.0,1.0]");
}

// Property order and number form are part of the contract. Color4F is scaled by 255, cut toward
// zero and not clamped: 0.5 gives 127.5 and so 127, -0.5 gives -127 and 2 gives 510. NaN gives 0,
// as does 1e30, far outside the int32 range. A blend factor of 4294967295 does not fit an int32,
// so it is passed as a double and shown with .0.
TEST_F(Records, RecordsForScriptsHaveFixedNamesOrderAndForms) {
  // Each record is described before the next is made: objects move.
  const std::pair<std::string, const char*> cases[] = {
      {describe(Vec2_to_jsval(cx, Vec2(1.5f, 2))), "{x:1.5,y:2.0}"},
      {describe(Point_to_jsval(cx, Vec2(-1, 0))), "{x:-1.0,y:0.0}"},
      {describe(Vec3_to_jsval(cx, Vec3(1, 2, 3))), "{x:1.0,y:2.0,z:3.0}"},
      {describe(Vec4_to_jsval(cx, Vec4(1, 2, 3, 4))), "{x:1.0,y:2.0,z:3.0,w:4.0}"},
      {describe(Quaternion_to_jsval(cx, Quaternion(0, 0, 0, 1))), "{x:0.0,y:0.0,z:0.0,w:1.0}"},
      {describe(Size_to_jsval(cx, Size(3, 4))), "{width:3.0,height:4.0}"},
      {describe(Rect_to_jsval(cx, Rect(1, 2, 3, 4))), "{x:1.0,y:2.0,width:3.0,height:4.0}"},
      {describe(Color3B_to_jsval(cx, Color3B(1, 2, 255))), "{r:1,g:2,b:255}"},
      {describe(Color4B_to_jsval(cx, Color4B(1, 2, 3, 4))), "{r:1,g:2,b:3,a:4}"},
      {describe(Color4F_to_jsval(cx, Color4F(0.5f, 1, 0, kNaN))), "{r:127,g:255,b:0,a:0}"},
      {describe(Color4F_to_jsval(cx, Color4F(-0.5f, 1e30f, 2, 0.2f))), "{r:-127,g:0,b:510,a:51}"},
      {describe(BlendFunc_to_jsval(cx, BlendFunc{0xffffffffu, 1})), "{src:4294967295.0,dst:1}"},
      {describe(AffineTransform_to_jsval(cx, AffineTransform(1, 2, 3, 4, 5, 6))),
       "{a:1.0,b:2.0,c:3.0,d:4.0,tx:5.0,ty:6.0}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

TEST_F(Records, ScriptsCannotDeleteRecordPropertiesButCanChangeThem) {
  // Outside strict mode, deleting a permanent property does nothing and does not throw, so the
  // script runs on: x still reads 1, y takes the new 9, and both keys remain in order.
  EXPECT_EQ(withR(Vec2_to_jsval(cx, Vec2(1, 2)), "delete r.x; r.y = 9; [r.x, r.y, Object.keys(r)].join()"), "1,9,x,y");
  EXPECT_EQ(withR(Vec2_to_jsval(cx, Vec2(1, 2)), "Object.getPrototypeOf(r) === Object.prototype"), "true");
}

// Records are copies of a template kept per script world: they must stay
// plain objects with their own enumerable, writable, permanent properties in
// order after collections that move objects, in whichever realm they are
// made, and in a new world.
TEST_F(Records, RecordsStayPlainAcrossMovingCollectionsRealmsAndWorlds) {
  struct Case {
    // The lambdas below capture nothing and so convert to plain function pointers. This lets the
    // same four records be made afresh in each state the test reaches.
    JS::Value (*make)(JSContext*);
    const char* text;
  };
  const Case cases[] = {
      {[](JSContext* c) { return Vec2_to_jsval(c, Vec2(1.5f, 2)); }, "{x:1.5,y:2.0}"},
      {[](JSContext* c) { return Color4B_to_jsval(c, Color4B(1, 2, 3, 4)); }, "{r:1,g:2,b:3,a:4}"},
      {[](JSContext* c) { return AffineTransform_to_jsval(c, AffineTransform(1, 2, 3, 4, 5, 6)); },
       "{a:1.0,b:2.0,c:3.0,d:4.0,tx:5.0,ty:6.0}"},
      {[](JSContext* c) { return ResourceData_to_jsval(c, ResourceData(1, "a.png", "p.plist")); },
       "{type:1,file:\"a.png\",plist:\"p.plist\"}"},
  };
  // Run with the record as `r`. Not configurable is what makes a property permanent, and 'value'
  // in the descriptor marks a data property as opposed to a getter. Object.prototype is that of
  // the global where the text is evaluated.
  const std::string plain =
      "Object.getPrototypeOf(r) === Object.prototype && Object.isExtensible(r) && "
      "Object.getOwnPropertyNames(r).every(function (k) { var d = Object.getOwnPropertyDescriptor(r, k); "
      "return d.enumerable && d.writable && !d.configurable && 'value' in d; })";
  // Captures by reference, so after restartWorld it uses the context that is current then and not
  // a copy from before.
  auto expectPlainRecords = [&](const char* when) {
    for (const Case& c : cases) {
      JS::RootedValue record(cx, c.make(cx));
      EXPECT_EQ(describe(record), c.text) << when;
      EXPECT_EQ(withR(record, plain), "true") << c.text << " " << when;
    }
  };
  expectPlainRecords("first records of the world");
  {
    // Roots records made before the collections, so they survive and these slots follow them when
    // they move. The size must match the number of cases.
    JS::RootedValueArray<4> earlier(cx);
    for (size_t i = 0; i < 4; ++i) earlier[i].set(cases[i].make(cx));
    eval("var churn = []; for (var i = 0; i < 20000; i++) churn.push({i: i}); churn = null;");
    // Selects the zones to collect; the collection on the next line works only on zones chosen
    // beforehand.
    JS::PrepareForFullGC(cx);
    // The shrinking kind also compacts the heap, which moves surviving objects. An unrooted
    // pointer kept from the first records would go stale here.
    JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);
    JS_GC(cx);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(describe(earlier[i]), cases[i].text) << "made before the collections";
    expectPlainRecords("after collections that move objects");
  }
  {
    JS::RootedObject other(cx, new_global_object(cx, false));
    ASSERT_TRUE(other);
    // Entered before the record is made, because the record must take its prototype from the
    // current realm. One made with the main global's Object.prototype would fail the check, which
    // runs in the other global.
    JSAutoRealm realm(cx, other);
    JS::RootedValue record(cx, Vec2_to_jsval(cx, Vec2(3, 4)));
    // The check text refers to `r`, so the record is stored under that name on the other global.
    ASSERT_TRUE(JS_SetProperty(cx, other, "r", record));
    JS::RootedValue result(cx);
    ASSERT_TRUE(ScriptingCore::getInstance()->evaluateScript(("JSON.stringify(r) + ' ' + (" + plain + ")").c_str(),
                                                             &result, cx, other));
    std::string text;
    ASSERT_TRUE(jsval_to_std_string(cx, result, &text));
    EXPECT_EQ(text, "{\"x\":3,\"y\":4} true") << "made in another global's realm";
  }
  // Comes after both blocks have closed, so no root or entered realm declared in them outlives the
  // world being torn down. Anything kept from the old world would break the records made next.
  restartWorld();
  expectPlainRecords("in a new world");
  Vec2 read;
  ASSERT_TRUE(jsval_to_Vec2(cx, js("({x: 5, y: 6})"), &read));
  EXPECT_EQ(read, Vec2(5, 6)) << "read in a new world";
}

// Records must also be made when the context has no current realm. All three values are rooted,
// since each later conversion allocates and may collect.
TEST_F(Records, RecordsAreMadeEvenOutsideAnyRealm) {
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JS::RootedValue acceleration(cx), point(cx), list(cx);
  // Leave every realm, as an engine callback runs.
  JS::Realm* mainRealm = JS::EnterRealm(cx, global);
  // Passing null as the realm to return to leaves the context in none at all, even if the fixture
  // had entered one. That earlier realm is kept in mainRealm.
  JS::LeaveRealm(cx, nullptr);
  // Without this precondition the conversions below might run inside a realm and prove nothing.
  ASSERT_EQ(JS::CurrentGlobalOrNull(cx), nullptr);
  acceleration = Acceleration_to_jsval(cx, Acceleration(1, 2, 3, 4));
  point = Vec2_to_jsval(cx, Vec2(1, 2));
  list = Mat4_to_jsval(cx, Mat4());
  // The opposite pair: enter the global's realm, then leave it for the one saved at the start.
  // This has to happen before the values are described.
  JS::EnterRealm(cx, global);
  JS::LeaveRealm(cx, mainRealm);
  EXPECT_EQ(describe(acceleration), "{x:1.0,y:2.0,z:3.0,timestamp:4.0}");
  EXPECT_EQ(describe(point), "{x:1.0,y:2.0}");
  EXPECT_TRUE(list.isObject());
}

}  // namespace
