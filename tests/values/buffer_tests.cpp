// Typed-array data for GL, opaque pointers as validated handles, and the
// script objects of physics handles.

#include <cstring>

#include "base/AutoreleasePool.h"
#include "bindings/runtime/jsb_handle_registry.h"
#include "js/experimental/TypedData.h"
#include "values_world.h"

namespace {

using Buffers = ValuesWorld;

// The second number in each pair is a length in bytes, not elements: three floats give 12, a
// DataView starting at offset 2 of an 8-byte buffer gives 6, and two doubles give 16 although
// their buffer holds 32.
TEST_F(Buffers, ArrayBufferViewsGiveTheirBytes) {
  const std::pair<const char*, int32_t> views[] = {{"new Float32Array(3)", 12},
                                                   {"new Uint8Array(0)", 0},
                                                   {"new DataView(new ArrayBuffer(8), 2)", 6},
                                                   {"new Float64Array(new ArrayBuffer(32), 8, 2)", 16}};
  for (const auto& view : views) {
    // Starts at -1 so that the 0 of the empty array can be told from a count that was never
    // written.
    int32_t count = -1;
    void* data = nullptr;
    EXPECT_TRUE(JSB_get_arraybufferview_dataptr(cx, js(view.first), &count, &data)) << view.first;
    EXPECT_EQ(count, view.second) << view.first;
  }
  // A bare ArrayBuffer is refused because it is storage and not a view. The number 7 gets the same
  // message as a plain object, while null and undefined already fail at the step that turns the
  // value into an object.
  const std::pair<const char*, const char*> refused[] = {
      {"[1, 2]", "Error: Not an ArrayBufferView object"},
      {"new ArrayBuffer(4)", "Error: Not an ArrayBufferView object"},
      {"7", "Error: Not an ArrayBufferView object"},
      {"null", "Error: Error converting value to object"},
      {"undefined", "Error: Error converting value to object"},
  };
  for (const auto& r : refused) {
    int32_t count = -1;
    void* data = nullptr;
    EXPECT_FALSE(JSB_get_arraybufferview_dataptr(cx, js(r.first), &count, &data)) << r.first;
    EXPECT_EQ(takeException(), r.second) << r.first;
  }
}

// The data pointer must lead to the array's own storage and not to a copy: a native write to
// element 1 is read back by script. 2.5 is exact in a float, so the text shows no rounding.
TEST_F(Buffers, WritesThroughTheDataPointerReachScript) {
  eval("var shared = new Float32Array(3);");
  int32_t count = 0;
  void* data = nullptr;
  ASSERT_TRUE(JSB_jsval_typedarray_to_dataptr(cx, js("shared"), &count, &data, js::Scalar::Float32));
  // This call counts elements, 3, where JSB_get_arraybufferview_dataptr counts 12 bytes for an
  // array of the same kind and length.
  ASSERT_EQ(count, 3);
  static_cast<float*>(data)[1] = 2.5f;
  EXPECT_EQ(eval("String(shared[1])"), "2.5");
}

// A typed array must have exactly the element type asked for, so even clamped bytes are refused as
// Uint8. A plain array has no type and is converted to the requested one, which the table accepts
// for Int32, Uint32 and Float32; a non-empty one asked for as Uint8 is refused.
TEST_F(Buffers, TypedArraysOfEachElementType) {
  struct Case {
    const char* expression;
    int expected;
    bool ok;
    int32_t count;  // written even when the type does not match
    // A prefix of the data in little-endian order: 258 is 0x0102 and is listed as 02 01. It may
    // stop short of the end, as for [1, -2, 4294967295], where 8 of 12 bytes are given.
    std::vector<uint8_t> firstBytes;
    const char* message;
  } cases[] = {
      {"new Int8Array([1, -2])", js::Scalar::Int8, true, 2, {0x01, 0xfe}, ""},
      {"new Uint8Array([255, 7])", js::Scalar::Uint8, true, 2, {0xff, 0x07}, ""},
      {"new Int16Array([-1])", js::Scalar::Int16, true, 1, {0xff, 0xff}, ""},
      {"new Uint16Array([258])", js::Scalar::Uint16, true, 1, {0x02, 0x01}, ""},
      {"new Int32Array([-2])", js::Scalar::Int32, true, 1, {0xfe, 0xff, 0xff, 0xff}, ""},
      {"new Uint32Array([16909060])", js::Scalar::Uint32, true, 1, {0x04, 0x03, 0x02, 0x01}, ""},
      {"new Float32Array([1])", js::Scalar::Float32, true, 1, {0x00, 0x00, 0x80, 0x3f}, ""},
      {"new Int32Array(4)", js::Scalar::Uint32, false, 4, {}, "Error: TypedArray type different than expected type"},
      {"new Uint8Array(2)", js::Scalar::Int8, false, 2, {}, "Error: TypedArray type different than expected type"},
      {"new Uint8ClampedArray(2)",
       js::Scalar::Uint8,
       false,
       2,
       {},
       "Error: TypedArray type different than expected type"},
      {"new Float64Array(2)", js::Scalar::Float64, false, 2, {}, "Error: Unsupported typedarray type"},
      {"[1, -2, 4294967295]", js::Scalar::Int32, true, 3, {0x01, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}, ""},
      {"[4294967295]", js::Scalar::Uint32, true, 1, {0xff, 0xff, 0xff, 0xff}, ""},
      {"[1.5, -2]", js::Scalar::Float32, true, 2, {0x00, 0x00, 0xc0, 0x3f}, ""},
      {"[]", js::Scalar::Uint8, true, 0, {}, ""},
      {"[1]", js::Scalar::Uint8, false, -1, {}, "Error: Unsupported typedarray type"},
      {"[1, 'x']", js::Scalar::Int32, false, -1, {}, "Error: not supported type in array"},
      {"[1, , 2]", js::Scalar::Float32, false, -1, {}, "Error: not supported type in array"},
      {"(function () { var a = [1]; a.length = 4e9; return a; })()",
       js::Scalar::Int32,
       false,
       -1,
       {},
       "Error: Sequence too long"},
      {"12", js::Scalar::Int32, false, -1, {}, "Error: Object shall be a TypedArray or Sequence"},
      {"({length: 1, 0: 1})", js::Scalar::Int32, false, -1, {}, "Error: Object shall be a TypedArray or Sequence"},
      {"null", js::Scalar::Int32, false, -1, {}, "Error: Error converting value to object"},
  };
  for (const Case& c : cases) {
    // The -1 survives where no length is reported, as for an array holding a string. A typed array
    // of the wrong type still reports its length: Int32Array(4) asked for as Uint32 fails with a
    // count of 4.
    int32_t count = -1;
    void* data = nullptr;
    EXPECT_EQ(JSB_jsval_typedarray_to_dataptr(cx, js(c.expression), &count, &data, c.expected), c.ok) << c.expression;
    EXPECT_EQ(count, c.count) << c.expression;
    EXPECT_EQ(takeException(), c.message) << c.expression;
    // The row for an empty array succeeds but lists no bytes, so its pointer is not checked and
    // may be null.
    if (c.ok && !c.firstBytes.empty()) {
      ASSERT_NE(data, nullptr) << c.expression;
      EXPECT_EQ(std::memcmp(data, c.firstBytes.data(), c.firstBytes.size()), 0) << c.expression;
    }
  }
  // Drained only after the last comparison, so that memory the conversions may have left to the
  // pool is still there while its bytes are read.
  drainPool();
}

// A pointer reaches script as an int32 handle and converts back only while that handle is live.
// Two addresses are followed through a round trip, null, wrong guesses and release.
TEST_F(Buffers, OpaquePointersTravelAsHandlesThatCannotBeForged) {
  int a = 1, b = 2;
  JS::RootedValue handleA(cx, opaque_to_jsval(cx, &a));
  JS::RootedValue handleB(cx, opaque_to_jsval(cx, &b));
  // Must hold before the toInt32 calls below, which require a value already stored as an int32.
  ASSERT_TRUE(handleA.isInt32());
  EXPECT_NE(handleA.toInt32(), handleB.toInt32());
  EXPECT_EQ(opaque_to_jsval(cx, &a).toInt32(), handleA.toInt32()) << "one handle per live pointer";
  void* out = nullptr;
  ASSERT_TRUE(jsval_to_opaque(cx, handleA, &out));
  EXPECT_EQ(out, &a);
  ASSERT_TRUE(jsval_to_opaque(cx, handleB, &out));
  EXPECT_EQ(out, &b);

  // Null has the fixed handle 0 and converts back with success, so a true result does not promise
  // a usable pointer.
  JS::RootedValue null(cx, opaque_to_jsval(cx, nullptr));
  EXPECT_EQ(null.toInt32(), 0);
  ASSERT_TRUE(jsval_to_opaque(cx, null, &out));
  EXPECT_EQ(out, nullptr);

  // Guesses: neighbouring handles, the pointer's own bits, garbage.
  int32_t guesses[] = {handleA.toInt32() + 1000, handleB.toInt32() + (1 << 20), -handleA.toInt32(),
                       static_cast<int32_t>(reinterpret_cast<uintptr_t>(&a)), 2147483647};
  for (int32_t guess : guesses) {
    // Set to a known address each time, so that a refusal which still wrote to the output would
    // show.
    out = &b;
    JS::RootedValue forged(cx, JS::Int32Value(guess));
    EXPECT_FALSE(jsval_to_opaque(cx, forged, &out)) << guess;
    EXPECT_EQ(out, &b);
  }
  // ECMAScript's integer conversion would turn each of these into 0, the handle of null. They must
  // be refused and not pass as a null pointer.
  for (const char* refused : {"NaN", "'abc'", "undefined", "({})"})
    EXPECT_FALSE(jsval_to_opaque(cx, js(refused), &out)) << refused;

  opaque_release(&a);
  EXPECT_FALSE(jsval_to_opaque(cx, handleA, &out)) << "stale after release";
  // The same address is registered again and must get a new number; otherwise script still holding
  // the old handle would reach whatever is registered there later.
  JS::RootedValue again(cx, opaque_to_jsval(cx, &a));
  EXPECT_NE(again.toInt32(), handleA.toInt32()) << "a released handle is never handed out again";
  // Tried again now that the address is live once more: the new registration must not revive the
  // old handle.
  EXPECT_FALSE(jsval_to_opaque(cx, handleA, &out));
  ASSERT_TRUE(jsval_to_opaque(cx, again, &out));
  EXPECT_EQ(out, &a);
  opaque_release(&a);
  opaque_release(&b);
  opaque_release(&b);  // twice is harmless
}

// Runs when the collector destroys the script object. Without it the lookup after JS_GC below
// would still find an entry for a dead object.
void handle_finalize(JS::GCContext*, JSObject* obj) { c_proxy_erase(obj); }
// The slots are positional, and the seventh is the finalizer.
const JSClassOps kHandleOps = {nullptr, nullptr,         nullptr, nullptr, nullptr,
                               nullptr, handle_finalize, nullptr, nullptr, nullptr};
// Foreground finalization keeps handle_finalize, and so c_proxy_erase, off the collector's
// background threads.
const JSClass kHandleClass = {"Body", JSCLASS_FOREGROUND_FINALIZE, &kHandleOps, nullptr, nullptr, nullptr};

// Asking twice for the same native address must give the same script object, so identity
// comparisons in script hold. The object is found again through the native pointer until its
// finalizer runs.
TEST_F(Buffers, HandleObjectsAreMadeOnceAndFoundAgain) {
  int body = 0;
  JS::RootedObject proto(cx, JS_NewPlainObject(cx));
  JS::RootedValue first(cx, c_class_to_jsval(cx, &body, proto, &kHandleClass, "Body"));
  ASSERT_TRUE(first.isObject());
  JS::RootedValue second(cx, c_class_to_jsval(cx, &body, proto, &kHandleClass, "Body"));
  EXPECT_EQ(&first.toObject(), &second.toObject());
  EXPECT_EQ(JS::GetClass(&first.toObject()), &kHandleClass);

  void* handle = nullptr;
  CHandleProxy* proxy = nullptr;
  ASSERT_TRUE(jsval_to_c_class(cx, first, &handle, &proxy));
  EXPECT_EQ(handle, &body);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->flags, 1) << "made for a native: the object does not own it";
  // The proxy output is optional: a caller that wants just the native pointer passes null.
  ASSERT_TRUE(jsval_to_c_class(cx, first, &handle, nullptr));

  for (const char* refused : {"({})", "null", "3"}) {
    // The address of proxy serves only as a marker that no successful conversion would produce.
    handle = &proxy;
    EXPECT_FALSE(jsval_to_c_class(cx, js(refused), &handle, nullptr)) << refused;
    EXPECT_EQ(handle, &proxy);
    EXPECT_EQ(takeException(), "Error: Invalid Native Object") << refused;
  }

  // Both roots must be dropped before the collection, or the object stays reachable and its
  // finalizer does not run. The native body itself lives on.
  first.setUndefined();
  second.setUndefined();
  JS_GC(cx);
  EXPECT_EQ(c_handle_object_find(&body), nullptr) << "the finalizer forgot the handle";
  // With the old entry gone, the same native gets a fresh object instead of a pointer to the
  // collected one.
  JS::RootedValue remade(cx, c_class_to_jsval(cx, &body, proto, &kHandleClass, "Body"));
  EXPECT_TRUE(remade.isObject());
}

}  // namespace
