// Ways a native can hand script a small {x, y} record, measured side by side
// in one bare script context (no host), each against a record made by script:
// - template: the native makes a plain object from a per-world template
//   object with the permanent properties, then fills its slots (the host's
//   record converters);
// - jit-info: the same record made by a method with JIT information on an
//   object of a DOM-flagged class, which compiled script calls without the
//   generic native call (and which hands the method its engine object);
// - shared buffer: the native writes the numbers into a Float64Array over
//   memory the host owns and a script wrapper makes {x: b[0], y: b[1]}.
// Prints ns per record (CPU time, best of interleaved rounds), the ratio to
// the script record, and whether the record's properties are permanent, as
// the record converters make them.
//   record_paths_bench [calls=1000000]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "js/ArrayBuffer.h"
#include "js/CompilationAndEvaluation.h"
#include "js/Conversions.h"
#include "js/Initialization.h"
#include "js/Object.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "js/SourceText.h"
#include "js/experimental/JitInfo.h"
#include "js/experimental/TypedData.h"
#include "jsapi.h"
#include "jsfriendapi.h"

namespace {

struct Point {
  double x, y;
};
Point gPoint{3, 4};
double gShared[2];

const JSClassOps kNoOps = {};
const JSClass kGlobalClass = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};
// The engine object in slot 0, where compiled code looks for a DOM object's.
const JSClass kDomClass = {"DomPoint", JSCLASS_IS_DOMJSCLASS | JSCLASS_HAS_RESERVED_SLOTS(1), &kNoOps, nullptr, nullptr,
                           nullptr};
const JSClass kPlainClass = {"PlainPoint", JSCLASS_HAS_RESERVED_SLOTS(1), &kNoOps, nullptr, nullptr, nullptr};

JS::PersistentRooted<JSObject*>* gTemplate;

constexpr unsigned kRecordAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

JSObject* template_record(JSContext* cx, const Point& p) {
  JS::RootedObject tmpl(cx, *gTemplate);
  JS::RootedObject obj(cx, JS_NewPlainObject(cx));
  if (!obj || !JS_InitializePropertiesFromCompatibleNativeObject(cx, obj, tmpl)) return nullptr;
  JS::SetReservedSlot(obj, 0, JS::DoubleValue(p.x));
  JS::SetReservedSlot(obj, 1, JS::DoubleValue(p.y));
  return obj;
}

Point* point_of(JSObject* obj) { return JS::GetMaybePtrFromReservedSlot<Point>(obj, 0); }

bool set_object_or_fail(JS::MutableHandleValue rval, JSObject* obj) {
  if (!obj) return false;
  rval.setObject(*obj);
  return true;
}

bool bare(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
  return true;
}
bool empty_object(JSContext* cx, unsigned argc, JS::Value* vp) {
  return set_object_or_fail(JS::CallArgsFromVp(argc, vp).rval(), JS_NewPlainObject(cx));
}
bool template_native(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  return set_object_or_fail(args.rval(), template_record(cx, *point_of(&args.thisv().toObject())));
}
bool shared_native(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const Point& p = *point_of(&args.thisv().toObject());
  gShared[0] = p.x;
  gShared[1] = p.y;
  args.rval().setUndefined();
  return true;
}

bool jit_bare(JSContext*, JS::HandleObject, void*, const JSJitMethodCallArgs& args) {
  args.rval().setInt32(7);
  return true;
}
bool jit_template(JSContext* cx, JS::HandleObject, void* self, const JSJitMethodCallArgs& args) {
  return set_object_or_fail(args.rval(), template_record(cx, *static_cast<Point*>(self)));
}
// The generic entry of a method with JIT information (the interpreter's).
template <JSJitMethodOp Op>
bool generic_method(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  JS::RootedObject self(cx, &args.thisv().toObject());
  return Op(cx, self, point_of(self), JSJitMethodCallArgs(args));
}
constexpr JSJitInfo method_info(JSJitMethodOp op, JSValueType result) {
  JSJitInfo info{};
  info.method = op;
  info.type_ = JSJitInfo::Method;
  info.aliasSet_ = JSJitInfo::AliasEverything;
  info.returnType_ = result;
  return info;
}
const JSJitInfo kBareInfo = method_info(jit_bare, JSVAL_TYPE_INT32);
const JSJitInfo kTemplateInfo = method_info(jit_template, JSVAL_TYPE_OBJECT);
bool any_proto_matches(const JSClass*, uint32_t, uint32_t) { return true; }
const js::DOMCallbacks kDomCallbacks = {any_proto_matches};

const JSFunctionSpec kDomMethods[] = {JS_FNINFO("bare", generic_method<jit_bare>, &kBareInfo, 0, 0),
                                      JS_FNINFO("record", generic_method<jit_template>, &kTemplateInfo, 0, 0),
                                      JS_FS_END};
const JSFunctionSpec kPlainMethods[] = {JS_FN("bare", bare, 0, 0), JS_FN("empty", empty_object, 0, 0),
                                        JS_FN("record", template_native, 0, 0), JS_FN("fill", shared_native, 0, 0),
                                        JS_FS_END};

const char kLoops[] = R"(
var sink;
function permanent(r) {
  return Object.keys(r).every(function (k) { return !Object.getOwnPropertyDescriptor(r, k).configurable; });
}
plain.getPosition = function getPosition() { this.fill(); return {x: shared[0], y: shared[1]}; };
var loops = {
  script: function (n) { for (var i = 0; i < n; i++) sink = {x: i, y: 2}; },
  bare: function (n) { var p = plain; for (var i = 0; i < n; i++) sink = p.bare(); },
  jitInfoBare: function (n) { var p = dom; for (var i = 0; i < n; i++) sink = p.bare(); },
  emptyObject: function (n) { var p = plain; for (var i = 0; i < n; i++) sink = p.empty(); },
  template: function (n) { var p = plain; for (var i = 0; i < n; i++) sink = p.record(); },
  jitInfo: function (n) { var p = dom; for (var i = 0; i < n; i++) sink = p.record(); },
  sharedBuffer: function (n) { var p = plain; for (var i = 0; i < n; i++) sink = p.getPosition(); },
};
var made = {script: {x: 1, y: 2}, template: plain.record(), jitInfo: dom.record(), sharedBuffer: plain.getPosition()};
)";

struct Row {
  const char* loop;
  const char* what;
  bool record;  // a native's {x, y}, whose properties are checked
};
const Row kRows[] = {
    {"script", "script ({x, y})", false},
    {"bare", "bare native (no record)", false},
    {"jitInfoBare", "bare jit-info method", false},
    {"emptyObject", "native making {}", false},
    {"template", "template record", true},
    {"jitInfo", "jit-info template record", true},
    {"sharedBuffer", "shared buffer + script", true},
};

double cpu_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

bool evaluate(JSContext* cx, const std::string& text, JS::MutableHandleValue rval) {
  JS::CompileOptions options(cx);
  options.setFileAndLine("record_paths_bench", 1);
  JS::SourceText<mozilla::Utf8Unit> source;
  if (!source.init(cx, text.data(), text.size(), JS::SourceOwnership::Borrowed)) return false;
  if (JS::Evaluate(cx, options, source, rval)) return true;
  std::fprintf(stderr, "record_paths_bench: script failed\n");
  JS_ClearPendingException(cx);
  return false;
}

int run(JSContext* cx, long calls) {
  js::SetDOMCallbacks(cx, &kDomCallbacks);
  JS::RealmOptions options;
  JS::RootedObject global(cx, JS_NewGlobalObject(cx, &kGlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
  if (!global) return 1;
  JSAutoRealm realm(cx, global);
  if (!JS::InitRealmStandardClasses(cx)) return 1;
  JS::RootedObject domProto(
      cx, JS_InitClass(cx, global, nullptr, &kDomClass, nullptr, 0, nullptr, kDomMethods, nullptr, nullptr));
  JS::RootedObject plainProto(
      cx, JS_InitClass(cx, global, nullptr, &kPlainClass, nullptr, 0, nullptr, kPlainMethods, nullptr, nullptr));
  JS::RootedObject dom(cx, JS_NewObjectWithGivenProto(cx, &kDomClass, domProto));
  JS::RootedObject plain(cx, JS_NewObjectWithGivenProto(cx, &kPlainClass, plainProto));
  if (!dom || !plain) return 1;
  JS::SetReservedSlot(dom, 0, JS::PrivateValue(&gPoint));
  JS::SetReservedSlot(plain, 0, JS::PrivateValue(&gPoint));
  JS::RootedObject record(cx, JS_NewPlainObject(cx));
  JS::RootedValue zero(cx, JS::Int32Value(0));
  if (!record || !JS_DefineProperty(cx, record, "x", zero, kRecordAttrs) ||
      !JS_DefineProperty(cx, record, "y", zero, kRecordAttrs))
    return 1;
  gTemplate = new JS::PersistentRooted<JSObject*>(cx, record);
  // Host-owned memory: it never moves, so the native writes it directly.
  JS::RootedObject buffer(cx, JS::NewArrayBufferWithUserOwnedContents(cx, sizeof gShared, gShared));
  JS::RootedObject shared(cx, buffer ? JS_NewFloat64ArrayWithBuffer(cx, buffer, 0, 2) : nullptr);
  if (!shared || !JS_DefineProperty(cx, global, "dom", dom, 0) || !JS_DefineProperty(cx, global, "plain", plain, 0) ||
      !JS_DefineProperty(cx, global, "shared", shared, 0))
    return 1;
  JS::RootedValue rval(cx);
  if (!evaluate(cx, kLoops, &rval)) return 1;

  constexpr size_t kCount = sizeof kRows / sizeof kRows[0];
  double best[kCount];
  std::fill(best, best + kCount, 1e300);
  for (const Row& row : kRows) evaluate(cx, std::string("loops.") + row.loop + "(20000)", &rval);
  for (int round = 0; round < 5; ++round) {
    for (size_t i = 0; i < kCount; ++i) {
      const std::string call = std::string("loops.") + kRows[i].loop + "(" + std::to_string(calls) + ")";
      const double start = cpu_ns();
      if (!evaluate(cx, call, &rval)) return 1;
      best[i] = std::min(best[i], (cpu_ns() - start) / static_cast<double>(calls));
    }
  }
  std::printf("calls per measure: %ld, best of 5 rounds; ns per call (x the script record)\n", calls);
  for (size_t i = 0; i < kCount; ++i) {
    const char* permanent = "";
    if (kRows[i].record && evaluate(cx, std::string("permanent(made.") + kRows[i].loop + ")", &rval))
      permanent = JS::ToBoolean(rval) ? "  permanent properties" : "  properties NOT permanent";
    std::printf("%-26s %7.1f ns  %5.2fx%s\n", kRows[i].what, best[i], best[i] / best[0], permanent);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
  if (!JS_Init()) return 1;
  JSContext* cx = JS_NewContext(JS::DefaultHeapMaxBytes);
  if (!cx || !JS::InitSelfHostedCode(cx)) return 1;
  int status = run(cx, calls);
  delete gTemplate;
  gTemplate = nullptr;
  JS_DestroyContext(cx);
  JS_ShutDown();
  return status;
}
