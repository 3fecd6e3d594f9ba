#pragma once
// The natives of the `gl` object: the argument kinds and the one form of
// the entry-point natives (count, every conversion, one test, the data
// checks, one GL call, the result), and what the hand-written natives share
// with them.

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "js/CallArgs.h"
#include "js/GCAPI.h"
#include "js/RootingAPI.h"
#include "js/Value.h"

struct JSFunctionSpec;
#include "bindings/runtime/jsb_invokers.h"

namespace jsb_gl {

// The messages of `gl` natives are the plain words (unnamed sites).
extern const char kWrongCount[];
extern const char kNoContext[];

// A current GL context on this thread.
bool has_context();

template <class F>
bool entry_loaded(F* f) {
  return f != nullptr;
}

// Memory handed to GL, fetched right before the call (typed arrays move).
struct ViewData {
  void* data = nullptr;
  size_t bytes = 0;
  operator void*() const { return data; }
};
template <class T>
struct VectorData {
  const T* data = nullptr;
  size_t count = 0;
  operator const T*() const { return data; }
};

// ---- Argument kinds: convert() runs during the conversions and may report
// its own error; get() gives the value GL receives.

template <class T, bool (*Convert)(JSContext*, JS::HandleValue, T*)>
struct NumberKind {
  using storage = T;
  static bool convert(JSContext* cx, const JS::CallArgs& args, unsigned i, T& out) {
    return Convert(cx, args.get(i), &out);
  }
  static T get(T& s, const JS::CallArgs&, unsigned, const JS::AutoRequireNoGC&) { return s; }
};

bool to_uint32(JSContext* cx, JS::HandleValue v, GLuint* out);
bool to_int32(JSContext* cx, JS::HandleValue v, GLint* out);
bool to_float(JSContext* cx, JS::HandleValue v, GLfloat* out);
// The low byte of the 16-bit conversion.
bool to_boolean(JSContext* cx, JS::HandleValue v, GLboolean* out);
bool to_string(JSContext* cx, JS::HandleValue v, const char** out);
// Also writes the name and a blank to the standard output.
bool to_printed_string(JSContext* cx, JS::HandleValue v, const char** out);

using U = NumberKind<GLuint, to_uint32>;
using I = NumberKind<GLint, to_int32>;
using F = NumberKind<GLfloat, to_float>;
using B = NumberKind<GLboolean, to_boolean>;
using S = NumberKind<const char*, to_string>;
using SP = NumberKind<const char*, to_printed_string>;

// Any typed array or DataView.
struct V {
  using storage = bool;
  static bool convert(JSContext* cx, const JS::CallArgs& args, unsigned i, bool& out);
  static ViewData get(bool&, const JS::CallArgs& args, unsigned i, const JS::AutoRequireNoGC& nogc);
};

// A typed array of one element type, or a plain array of numbers (copied).
struct VectorStorage {
  bool typed = false;  // else `copy` holds the plain array's numbers
  void* copy = nullptr;
  size_t count = 0;
};
bool convert_vector(JSContext* cx, const JS::CallArgs& args, unsigned i, VectorStorage& out, int scalarType);
void fetch_vector(const VectorStorage& s, const JS::CallArgs& args, unsigned i, const void** data, size_t* count,
                  const JS::AutoRequireNoGC& nogc);

template <class T, int ScalarType>
struct VectorKind {
  using storage = VectorStorage;
  static bool convert(JSContext* cx, const JS::CallArgs& args, unsigned i, VectorStorage& out) {
    return convert_vector(cx, args, i, out, ScalarType);
  }
  static VectorData<T> get(VectorStorage& s, const JS::CallArgs& args, unsigned i, const JS::AutoRequireNoGC& nogc) {
    const void* data = nullptr;
    VectorData<T> v;
    fetch_vector(s, args, i, &data, &v.count, nogc);
    v.data = static_cast<const T*>(data);
    return v;
  }
};
using FV = VectorKind<GLfloat, 6>;  // js::Scalar::Float32
using IV = VectorKind<GLint, 4>;    // js::Scalar::Int32

// ---- Calls and checks

// The entry point with the script's arguments as they are.
struct Direct {
  template <class Fn, class... A>
  auto operator()(Fn fn, const A&... a) const {
    return fn(a...);
  }
};
struct NoCheck {
  template <class... A>
  bool operator()(const A&...) const {
    return true;
  }
};

JS::Value result_value(GLenum v);
JS::Value result_value(GLint v);
JS::Value result_value(GLboolean v);

namespace detail {

template <class... K, size_t... N>
bool convert_all(JSContext* cx, const JS::CallArgs& args, std::tuple<typename K::storage...>& s,
                 std::index_sequence<N...>) {
  (void)cx;
  bool ok = true;
  // Every conversion runs, also after one failed.
  ((ok = K::convert(cx, args, N, std::get<N>(s)) && ok), ...);
  return ok;
}

template <class... K, class Fn, class Check, class Call, size_t... N>
bool call_gl(const JS::CallArgs& args, std::tuple<typename K::storage...>& s, Fn fn, Check check, Call call,
             std::index_sequence<N...>) {
  using R = decltype(call(fn, K::get(std::get<N>(s), args, N, std::declval<JS::AutoCheckCannotGC&>())...));
  // The views' data pointers are only valid while nothing can collect, so
  // the check, the call and the (number or boolean) result happen together.
  JS::AutoCheckCannotGC nogc;
  auto values = std::make_tuple(K::get(std::get<N>(s), args, N, nogc)...);
  if (!check(std::get<N>(values)...)) return false;
  if constexpr (std::is_void_v<R>) {
    call(fn, std::get<N>(values)...);
    args.rval().setUndefined();
  } else {
    args.rval().set(result_value(call(fn, std::get<N>(values)...)));
  }
  return true;
}

}  // namespace detail

// One entry-point native: exactly sizeof...(K) arguments of the given kinds.
template <class Check, class Call, class... K>
struct Entry {
  template <class Fn>
  static bool invoke(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, Fn fn) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != sizeof...(K)) return native_fail_message(cx, site, kWrongCount);
    std::tuple<typename K::storage...> s{};
    constexpr auto seq = std::index_sequence_for<K...>{};
    if (!detail::convert_all<K...>(cx, args, s, seq)) return native_fail_args(cx, site);
    if (!has_context() || !entry_loaded(fn)) return native_fail_message(cx, site, kNoContext);
    if (!detail::call_gl<K...>(args, s, fn, Check{}, Call{}, seq)) return native_fail_args(cx, site);
    return true;
  }
};

// The kinds of the `gl` natives (their messages are the plain words): the
// entry point `fn` through Entry, its script length Length; or a hand-written
// body Invoke(cx, argc, vp, site, x...).
template <unsigned Length, class Check, class Call, class... K, class Fn>
constexpr auto entry(Fn fn) {
  return jsb_bind::unnamed(jsb_bind::bound<&Entry<Check, Call, K...>::template invoke<Fn>, Length>(fn));
}
template <unsigned Length, auto Invoke, class... X>
constexpr auto hand(X... x) {
  return jsb_bind::unnamed(jsb_bind::bound<Invoke, Length>(x...));
}

using GenFn = void (*)(GLsizei, GLuint*);
using DeleteFn = void (*)(GLsizei, const GLuint*);
using GetivFn = void (*)(GLuint, GLenum, GLint*);
using GetTextFn = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
using GetActiveFn = void (*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);

// The hand-written bodies (jsb_opengl_manual.cpp).
bool gen_one(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GenFn gen);
bool delete_one(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, DeleteFn del);
bool get_active(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GLenum maxLength, GetActiveFn fn);
bool get_text(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GetivFn getiv, GLenum lengthParam,
              GetTextFn getText);
bool get_parameter(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GetivFn getiv);
bool get_supported_extensions(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site);
bool get_attached_shaders(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site);
bool get_tex_parameter(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site);
bool get_uniform(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site);
bool shader_source(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site);

// The 127 functions of the gl object, in their order.
extern const JSFunctionSpec kGlFunctions[];

}  // namespace jsb_gl
