// Value trees and standard containers both ways, including input built to
// break a converter: cycles, depth, shared parts, absurd lengths.

#include <chrono>
#include <cmath>

#include "values_world.h"

using namespace mirel2d;

namespace {

using Trees = ValuesWorld;

// Nested calls to map and list mirror the shape of the script literal they are compared with:
// list({Value(), Value(2.0)}) is the tree expected for [, 2].
Value map(std::initializer_list<std::pair<const std::string, Value>> entries) { return Value(ValueMap(entries)); }
Value list(std::initializer_list<Value> items) { return Value(ValueVector(items)); }

// Every row succeeds, even where the value has no tree form. Where it sits decides what happens: a
// null at the top leaves the output alone, a null or hole in an array becomes an empty Value so
// that later indexes hold, and a null property is dropped, as are symbol keys, hidden properties
// and getters that throw.
TEST_F(Trees, ScriptValuesBecomeTrees) {
  // The output starts with this text, so a converter that wrote an empty Value for null or
  // undefined would fail those rows.
  const Value untouched("untouched");
  expectFromScript<Value>(
      jsval_to_Value,
      {
          {"1", true, Value(1.0)},
          {"'text'", true, Value("text")},
          {"false", true, Value(false)},
          {"null", true, untouched},
          {"undefined", true, untouched},
          {"Symbol('s')", true, untouched},
          {"[1, null, 'a', undefined]", true, list({Value(1.0), Value(), Value("a"), Value()})},
          {"[, 2]", true, list({Value(), Value(2.0)})},
          {"[[1], [2, [3]]]", true, list({list({Value(1.0)}), list({Value(2.0), list({Value(3.0)})})})},
          {"({name: 'n', 3: 'three', 404: 4, length: 2, '': 0, nothing: null})", true,
           map({{"name", Value("n")},
                {"3", Value("three")},
                {"404", Value(4.0)},
                {"length", Value(2.0)},
                {"", Value(0.0)}})},
          {"({a: {b: {c: [true]}}})", true, map({{"a", map({{"b", map({{"c", list({Value(true)})}})}})}})},
          {"JSON.parse('{\"__proto__\": 5}')", true, map({{"__proto__", Value(5.0)}})},
          {"({'\\u00e9t\\u00e9': 'caf\\u00e9'})", true, map({{"\xc3\xa9t\xc3\xa9", Value("caf\xc3\xa9")}})},
          {"({[Symbol('s')]: 1, s: 2})", true, map({{"s", Value(2.0)}})},
          {"({get bad() { throw new Error('no'); }, ok: 1})", true, map({{"ok", Value(1.0)}})},
          {"Object.defineProperty({shown: 1}, 'hidden', {value: 2})", true, map({{"shown", Value(1.0)}})},
          {"new Int8Array([5, 6])", true, map({{"0", Value(5.0)}, {"1", Value(6.0)}})},
      },
      untouched);
  EXPECT_EQ(takeException(), "") << "a throwing getter leaves nothing pending";
}

// Each expression is converted bare, as an array element and as a property value, since the three
// entry points must all refuse it without changing their output.
TEST_F(Trees, HostileTreesFailCleanlyAndQuickly) {
  // The first three are cycles, the next two are 500 levels deep. The sixth has only 61 arrays,
  // but each of its 60 wraps refers to the last one twice, so a walk that expands shared parts
  // meets 2^60 leaves. The last two claim huge lengths while holding few or no elements.
  const char* hostile[] = {
      "(function () { var a = {}; a.self = a; return a; })()",
      "(function () { var a = [1]; a.push(a); return a; })()",
      "(function () { var a = {}, b = {a: a}; a.b = [b]; return [a]; })()",
      "(function () { var a = []; for (var i = 0; i < 500; i++) a = [a]; return a; })()",
      "(function () { var o = {}; for (var i = 0; i < 500; i++) o = {o: o}; return o; })()",
      "(function () { var a = [1]; for (var i = 0; i < 60; i++) a = [a, a]; return a; })()",
      "(function () { var a = [1, 2, 3]; a.length = 4e9; return a; })()",
      "new Array(2000000)",
  };
  for (const char* expression : hostile) {
    // Started afresh for each expression, so one slow case cannot use up the time of the next.
    auto start = std::chrono::steady_clock::now();
    Value out("untouched");
    EXPECT_FALSE(jsval_to_Value(cx, js(expression), &out)) << expression;
    EXPECT_EQ(out, Value("untouched")) << expression;
    // One entry in each container shows whether a failed conversion left part of its work behind.
    // The key "kept" differs from "x", so a partial merge would raise the map's size to 2.
    ValueVector vector{Value(1)};
    ValueMap map{{"kept", Value(1)}};
    // js returns a handle to a single slot that the next js call overwrites, so the value gets a
    // root of its own.
    JS::RootedValue wrapped(cx, js(std::string("[") + expression + "]"));
    EXPECT_FALSE(jsval_to_ValueVector(cx, wrapped, &vector)) << expression;
    EXPECT_EQ(vector.size(), 1u) << expression;
    EXPECT_FALSE(jsval_to_ValueMap(cx, js(std::string("({x: ") + expression + "})"), &map)) << expression;
    EXPECT_EQ(map.size(), 1u) << expression;
    // Bounded work, not speed: a walk of every path would take years, while
    // the value budget ends it in about a second (several under a sanitizer
    // on a loaded machine).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << expression;
    takeException();
  }
  // Ninety wraps around an empty array make 91 levels, which must pass where the 500 wraps above
  // are refused.
  Value fine;
  EXPECT_TRUE(
      jsval_to_Value(cx, js("(function () { var a = []; for (var i = 0; i < 90; i++) a = [a]; return a; })()"), &fine))
      << "deep but sane nesting passes";
  EXPECT_TRUE(jsval_to_Value(cx, js("(function () { var s = {v: 1}; return [s, s, {s: s}]; })()"), &fine))
      << "a part shared without a cycle is converted each time";
  // The tree keeps no identity, so s appears as three equal copies. The result of the previous
  // call, still in fine, must be replaced completely.
  EXPECT_EQ(fine, list({map({{"v", Value(1.0)}}), map({{"v", Value(1.0)}}), map({{"s", map({{"v", Value(1.0)}})}})}));
}

TEST_F(Trees, MapsVectorsAndIntKeyMapsFromScript) {
  ValueMap m{{"name", Value("old")}};
  ASSERT_TRUE(jsval_to_ValueMap(cx, js("({name: 'new', other: 1})"), &m));
  EXPECT_EQ(m, (ValueMap{{"name", Value("old")}, {"other", Value(1.0)}})) << "present keys are not replaced";
  // For a map, null and undefined mean "no entries" and succeed, while other primitives are
  // refused. The vector conversion further down refuses null as well.
  ValueMap empty;
  for (const char* nothing : {"null", "undefined"}) EXPECT_TRUE(jsval_to_ValueMap(cx, js(nothing), &empty)) << nothing;
  for (const char* refused : {"5", "'text'", "true"})
    EXPECT_FALSE(jsval_to_ValueMap(cx, js(refused), &empty)) << refused;
  EXPECT_TRUE(empty.empty());

  // A key counts only if its whole text reads as an integer that fits: '-4' gives -4 and '07'
  // gives 7. The keys abc, '1.5', the empty one and 99999999999, which is past the 32-bit range,
  // are skipped without failing the call.
  ValueMapIntKey ints;
  ASSERT_TRUE(jsval_to_IntKeyMap(
      cx, js("({3: true, 10: 'ten', abc: 1, '-4': {k: [1]}, '07': 7, 99999999999: 1, '1.5': 1, '': 2})"), &ints));
  EXPECT_EQ(ints, (ValueMapIntKey{
                      {3, Value(true)}, {10, Value("ten")}, {-4, map({{"k", list({Value(1.0)})}})}, {7, Value(7.0)}}));

  ValueVector v{Value(0)};
  ASSERT_TRUE(jsval_to_ValueVector(cx, js("[1, null, 'x']"), &v));
  EXPECT_EQ(v, (ValueVector{Value(0), Value(1.0), Value(), Value("x")})) << "appended, positions kept";
  // Having a length and an indexed property is not enough: an object that merely looks like an
  // array is refused.
  for (const char* refused : {"({0: 1, length: 1})", "'abc'", "null"})
    EXPECT_FALSE(jsval_to_ValueVector(cx, js(refused), &v)) << refused;

  // The arguments sit in a rooted array because evaluating the third one runs script, which may
  // collect garbage.
  JS::RootedValueArray<3> args(cx);
  args[0].setInt32(1);
  args[1].setNull();
  args[2].set(js("({a: 'b'})"));
  ValueVector fromArgs;
  ASSERT_TRUE(jsvals_to_ValueVector(cx, args.begin(), 3, &fromArgs));
  EXPECT_EQ(fromArgs, (ValueVector{Value(1.0), Value(), map({{"a", Value("b")}})}));
  // A count of zero succeeds and adds nothing, so the three values from the call before remain.
  EXPECT_TRUE(jsvals_to_ValueVector(cx, args.begin(), 0, &fromArgs));
  EXPECT_EQ(fromArgs.size(), 3u);
}

TEST_F(Trees, TreesBecomePlainObjectsAndArrays) {
  // The text shows the number form as well as the value: 200 fits an int32, 4000000000 is above
  // 2147483647 and so becomes a double, and 5.0f stays a double though it is whole. Empty keys are
  // dropped. Script lists index keys first in rising order, which puts 404 before a; -1 is not an
  // index, so it follows 5.
  const std::pair<Value, const char*> cases[] = {
      {Value(5), "5"},
      {Value(static_cast<unsigned char>(200)), "200"},
      {Value(4000000000u), "4000000000.0"},
      {Value(5.0f), "5.0"},
      {Value(2.5), "2.5"},
      {Value(true), "true"},
      {Value("s\xc3\xa9"), "\"s\xc3\xa9\""},
      {Value(), "null"},
      {list({Value(1), Value(), Value("a")}), "[1,null,\"a\"]"},
      {map({{"b", Value(1)}, {"a", Value(2)}, {"404", Value("x")}, {"length", Value(3)}, {"", Value(9)}}),
       "{404:\"x\",a:2,b:1,length:3}"},
      {map({{"__proto__", Value(1)}}), "{__proto__:1}"},
      {Value(ValueMapIntKey{{5, Value("x")}, {-1, Value(true)}, {0, Value(1)}}), "{0:1,5:\"x\",-1:true}"},
      {map({{"inner", list({map({{"k", Value(ValueVector{})}})})}}), "{inner:[{k:[]}]}"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(Value_to_jsval(cx, c.first)), c.second);
  // A "length" entry must stay an ordinary property and not turn the result into an array.
  // Likewise the integer key 5 below must not produce an array of length 6.
  EXPECT_EQ(withR(ValueMap_to_jsval(cx, ValueMap{{"length", Value(3)}}), "Array.isArray(r) + ',' + r.length"),
            "false,3");
  EXPECT_EQ(withR(IntKeyMap_to_jsval(cx, ValueMapIntKey{{5, Value(1)}}), "Array.isArray(r) + ',' + r.length"),
            "false,undefined");
  // Plain assignment to __proto__ would reach the setter on Object.prototype, which ignores a
  // number, and the entry would be lost. The table above shows it kept as an own property; this
  // shows that the prototype stays as it was.
  EXPECT_EQ(
      withR(ValueMap_to_jsval(cx, ValueMap{{"__proto__", Value(1)}}), "Object.getPrototypeOf(r) === Object.prototype"),
      "true");
  EXPECT_EQ(describe(ValueVector_to_jsval(cx, ValueVector{Value(1.5), Value(false)})), "[1.5,false]");
}

TEST_F(Trees, TreesRoundTrip) {
  // The text is written in the order the way back produces, the index key 404 first and then the
  // names sorted, so the strings can be compared directly. Its only null is inside an array,
  // because a null property would not survive.
  const char* text = "{\"404\":\"a\",\"length\":2,\"list\":[1,null,\"x\",{\"k\":[true,-0.5]}],\"name\":\"n\",\"z\":{}}";
  Value tree;
  ASSERT_TRUE(jsval_to_Value(cx, js(std::string("JSON.parse('") + text + "')"), &tree));
  EXPECT_EQ(withR(Value_to_jsval(cx, tree), "JSON.stringify(r)"), text);
}

// Going to script, too much depth is reported by a null result and no exception. An empty Value
// also converts to null, so the result alone does not tell the two apart.
TEST_F(Trees, EngineTreesTooDeepGiveNull) {
  Value deep(1);
  for (int i = 0; i < 150; ++i) deep = list({deep});
  EXPECT_TRUE(Value_to_jsval(cx, deep).isNull());
  EXPECT_TRUE(ValueVector_to_jsval(cx, deep.asValueVector()).isNull());
  Value deepMap(1);
  for (int i = 0; i < 150; ++i) deepMap = map({{"m", deepMap}});
  EXPECT_TRUE(ValueMap_to_jsval(cx, deepMap.asValueMap()).isNull());
  EXPECT_EQ(takeException(), "");
}

// A wrong element raises an exception and keeps the elements converted before it, unlike the tree
// conversions, which leave their output alone. A value that is not an array, or has an absurd
// length, is refused with no exception.
TEST_F(Trees, StringAndNumberArrays) {
  std::vector<std::string> strings{"first"};
  ASSERT_TRUE(jsval_to_std_vector_string(cx, js("['a', '\\u00e9', '']"), &strings));
  EXPECT_EQ(strings, (std::vector<std::string>{"first", "a", "\xc3\xa9", ""}));
  strings.clear();
  EXPECT_FALSE(jsval_to_std_vector_string(cx, js("['a', 1]"), &strings));
  EXPECT_EQ(takeException(), "Error: not supported type in array");
  EXPECT_EQ(strings, std::vector<std::string>{"a"});

  std::vector<int> ints;
  ASSERT_TRUE(jsval_to_int_vector(cx, js("[1, 2.9, -2.9, 4294967297, NaN]"), &ints));
  // Fractions are cut toward zero and large values wrap modulo 2^32: 4294967297 is 2^32 + 1 and
  // gives 1. NaN gives 0.
  EXPECT_EQ(ints, (std::vector<int>{1, 2, -2, 1, 0}));
  ints.clear();
  EXPECT_FALSE(jsval_to_int_vector(cx, js("[1, '2']"), &ints));
  EXPECT_EQ(takeException(), "Error: not supported type in array");
  EXPECT_EQ(ints, std::vector<int>{1});

  std::vector<float> floats;
  ASSERT_TRUE(jsval_to_float_vector(cx, js("[0.5, -1e40]"), &floats));
  // -1e40 is beyond the range of a float and becomes negative infinity instead of failing.
  EXPECT_EQ(floats, (std::vector<float>{0.5f, -INFINITY}));
  EXPECT_FALSE(jsval_to_float_vector(cx, js("[1, , 2]"), &floats)) << "a hole is not a number";
  EXPECT_EQ(takeException(), "Error: not supported type in array");

  for (const char* refused : {"'abc'", "({length: 2, 0: 'a', 1: 'b'})", "null",
                              "(function () { var a = ['a']; a.length = 4e9; return a; })()"}) {
    std::vector<std::string> s;
    std::vector<int> i;
    std::vector<float> f;
    EXPECT_FALSE(jsval_to_std_vector_string(cx, js(refused), &s)) << refused;
    EXPECT_FALSE(jsval_to_int_vector(cx, js(refused), &i)) << refused;
    EXPECT_FALSE(jsval_to_float_vector(cx, js(refused), &f)) << refused;
    EXPECT_EQ(takeException(), "") << refused << ": silent";
  }

  EXPECT_EQ(describe(string_vector_to_jsval(cx, {"a", "\xc3\xa9"})), "[\"a\",\"\xc3\xa9\"]");
  EXPECT_EQ(describe(int_vector_to_jsval(cx, {1, -2})), "[1,-2]");
  // Floats go out as doubles, hence 1.0 here where the int vector gives a plain 1.
  EXPECT_EQ(describe(float_vector_to_jsval(cx, {1, 0.5f})), "[1.0,0.5]");
  EXPECT_EQ(describe(string_vector_to_jsval(cx, {})), "[]");
}

TEST_F(Trees, StringMaps) {
  std::map<std::string, std::string> m{{"a", "old"}};
  ASSERT_TRUE(jsval_to_string_map(cx, js("({a: 'x', b: 1, 7: 'seven', c: null})"), &m));
  // Unlike jsval_to_ValueMap, a key already present is overwritten. Values that are not strings,
  // here 1 and null, are skipped rather than turned into text.
  EXPECT_EQ(m, (std::map<std::string, std::string>{{"a", "x"}, {"7", "seven"}}));
  EXPECT_TRUE(jsval_to_string_map(cx, js("null"), &m));
  EXPECT_FALSE(jsval_to_string_map(cx, js("'text'"), &m));
  EXPECT_EQ(describe(string_map_to_jsval(cx, {{"b", "2"}, {"a", "1"}, {"", "gone"}, {"10", "ten"}})),
            "{10:\"ten\",a:\"1\",b:\"2\"}");
}

TEST_F(Trees, PointAndVertexArrays) {
  std::vector<Vec2> points{Vec2(9, 9)};
  EXPECT_FALSE(jsval_to_Vec2_vector(cx, js("[{x: 1, y: 2}, 5, {x: 3, y: 4}]"), &points));
  // A bad element makes the call return false but does not stop it: it leaves a zero point in its
  // place, so {x: 3, y: 4} still lands at its own position after the existing entry.
  EXPECT_EQ(points, (std::vector<Vec2>{Vec2(9, 9), Vec2(1, 2), Vec2(0, 0), Vec2(3, 4)}));
  points.clear();
  ASSERT_TRUE(jsval_to_Vec2_vector(cx, js("[{x: 1, y: 2}]"), &points));
  EXPECT_EQ(points, std::vector<Vec2>{Vec2(1, 2)});

  std::vector<V3F_C4B_T2F> vertices;
  EXPECT_FALSE(jsval_to_V3F_C4B_T2F_vector(
      cx, js("[{v3f: {x: 1, y: 2, z: 3}, c4b: {r: 4, g: 5, b: 6, a: 7}, t2f: {x: 0, y: 1}}, null]"), &vertices));
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices[0], (V3F_C4B_T2F{Vec3(1, 2, 3), Color4B(4, 5, 6, 7), Tex2F(0, 1)}));
  EXPECT_EQ(vertices[1], V3F_C4B_T2F{});

  // On success the caller owns the array and releases it with delete[], which also accepts the
  // null pointer that an empty input might leave.
  Vec2* array = nullptr;
  int count = -1;
  ASSERT_TRUE(jsval_to_Point_array(cx, js("[]"), &array, &count));
  EXPECT_EQ(count, 0);
  delete[] array;
  ASSERT_TRUE(jsval_to_Point_array(cx, js("[{x: 1, y: 2}, {x: 3}]"), &array, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(array[0], Vec2(1, 2));
  // A missing coordinate is not a failure: it reads as undefined, which becomes NaN. Only an
  // element that is no object at all is refused below.
  EXPECT_TRUE(std::isnan(array[1].y));
  delete[] array;
  // Cleared so that the last check can show that no failed call handed out an array. It also drops
  // the pointer just freed.
  array = nullptr;
  EXPECT_FALSE(jsval_to_Point_array(cx, js("[{x: 1, y: 2}, 5]"), &array, &count));
  EXPECT_FALSE(jsval_to_Point_array(cx, js("[{x: 1, y: 2}, , {x: 1, y: 2}]"), &array, &count)) << "a hole";
  EXPECT_FALSE(
      jsval_to_Point_array(cx, js("(function () { var a = []; a.length = 4e9; return a; })()"), &array, &count));
  EXPECT_EQ(array, nullptr);

  EXPECT_EQ(describe(Vec2_vector_to_jsval(cx, {Vec2(1, 2), Vec2(0.5f, 0)})), "[{x:1.0,y:2.0},{x:0.5,y:0.0}]");
}

}  // namespace
