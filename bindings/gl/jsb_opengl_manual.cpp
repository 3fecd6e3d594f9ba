// The hand-written natives of `gl`, the argument kinds they share with the
// entry-point natives, and the registration of `gl` and mx.GLNode. GL writes
// nothing for a name or parameter it rejects, so every output starts at 0
// and every text buffer empty.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bindings/gl/jsb_opengl.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "js/experimental/TypedData.h"
#include "jsapi.h"
#include "renderer/GLStateCache.h"

// Implements the `gl` natives that need more than one forwarded call: those that build objects,
// arrays or strings, ask GL for a length first, or make and delete single names. Most let
// take_uints check the count, the arguments and the context in that order, then query GL and set
// the return value; a failure is reported and returns false. The conversions for views and vectors
// work in two steps, accepting the argument first and fetching its pointer later, when no garbage
// collection can move the data. register_opengl_bindings creates the `gl` object and then fills it
// from the function table.
#define MX_SOURCE_PATH "manual/jsb_opengl_manual"

void js_mirelx_GLNode_register_class(JSContext* cx, JS::HandleObject ns);

namespace jsb_gl {

const char kWrongCount[] = "Invalid number of arguments";
const char kNoContext[] = "No current GL context";

bool has_context() { return mirel2d::GL::hasContext(); }

bool to_uint32(JSContext* cx, JS::HandleValue v, GLuint* out) { return jsval_to_uint32(cx, v, out); }
bool to_int32(JSContext* cx, JS::HandleValue v, GLint* out) { return jsval_to_int32(cx, v, out); }

bool to_float(JSContext* cx, JS::HandleValue v, GLfloat* out) {
  double d = 0;
  // The value is read as a double and narrowed afterwards. On failure `out` is left untouched.
  if (!jsval_to_number(cx, v, &d)) return false;
  *out = static_cast<GLfloat>(d);
  return true;
}

bool to_boolean(JSContext* cx, JS::HandleValue v, GLboolean* out) {
  uint16_t n = 0;
  // Only the low byte decides, as in a conversion to an 8-bit GLboolean: 1 and 257 give GL_TRUE,
  // while 256 gives GL_FALSE.
  if (!jsval_to_uint16(cx, v, &n)) return false;
  *out = (n & 0xff) != 0 ? GL_TRUE : GL_FALSE;
  return true;
}

bool to_string(JSContext* cx, JS::HandleValue v, const char** out) { return jsval_to_charptr(cx, v, out); }

// Same conversion as to_string, but it also writes the text and a space to standard output. A
// failed conversion returns before the print, so `out` is read only once it is set.
bool to_printed_string(JSContext* cx, JS::HandleValue v, const char** out) {
  if (!jsval_to_charptr(cx, v, out)) return false;
  std::printf("%s ", *out);
  return true;
}

// Only decides whether the argument is a view. The pointer and count are dropped on purpose,
// because converting later arguments can trigger a garbage collection that moves the data.
bool V::convert(JSContext* cx, const JS::CallArgs& args, unsigned i, bool& out) {
  int32_t count = 0;
  void* data = nullptr;
  out = JSB_get_arraybufferview_dataptr(cx, args.get(i), &count, &data);
  return out;
}

// Must follow a successful convert for the same argument, since toObject requires an object. The
// pointer is valid only while `nogc` is in force.
ViewData V::get(bool&, const JS::CallArgs& args, unsigned i, const JS::AutoRequireNoGC& nogc) {
  ViewData v;
  JSObject* obj = &args[i].toObject();
  bool isShared = false;
  v.data = JS_GetArrayBufferViewData(obj, &isShared, nogc);
  // A view without data counts as zero bytes, so the size checks never credit a null pointer with
  // a length.
  v.bytes = v.data ? JS_GetArrayBufferViewByteLength(obj) : 0;
  return v;
}

bool convert_vector(JSContext* cx, const JS::CallArgs& args, unsigned i, VectorStorage& out, int scalarType) {
  int32_t count = 0;
  void* data = nullptr;
  if (!JSB_jsval_typedarray_to_dataptr(cx, args.get(i), &count, &data, scalarType)) return false;
  // isObject has to be tested first, because toObject may not be called on any other value.
  out.typed = args[i].isObject() && JS_IsTypedArrayObject(&args[i].toObject());
  // For a typed array the pointer is discarded and fetched again in fetch_vector. For other
  // accepted values the pointer from the conversion is kept, since there is no typed array to ask
  // later.
  out.copy = out.typed ? nullptr : data;
  out.count = static_cast<size_t>(count);
  return true;
}

void fetch_vector(const VectorStorage& s, const JS::CallArgs& args, unsigned i, const void** data, size_t* count,
                  const JS::AutoRequireNoGC& nogc) {
  if (!s.typed) {
    *data = s.copy;
    *count = s.count;
    return;
  }
  // Pointer and length are read together so that they describe the same state of the array. The
  // length is in elements, which is the unit VectorsFit and MatrixFits compare.
  JSObject* obj = &args[i].toObject();
  bool isShared = false;
  *data = JS_GetArrayBufferViewData(obj, &isShared, nogc);
  *count = *data ? JS_GetTypedArrayLength(obj) : 0;
}

// An unsigned value can exceed the int32 range, so it becomes a general number: 4294967295 stays
// itself instead of turning into -1.
JS::Value result_value(GLenum v) { return JS::NumberValue(v); }
JS::Value result_value(GLint v) { return JS::Int32Value(v); }
// Scripts receive the number 0 or 1 here, not a JavaScript boolean.
JS::Value result_value(GLboolean v) { return JS::Int32Value(v); }

namespace {

const char kNoObject[] = "Error creating JS Object";

// The count, then every argument converted to an unsigned number, then one
// test, then the context: false after reporting. `nameFirst`: the count and
// argument messages start with "name: ".
bool take_uints(JSContext* cx, const JS::CallArgs& args, unsigned expected, GLuint* out, const NativeSite& site,
                bool nameFirst = false) {
  const std::string prefix = nameFirst ? std::string(site.name) + ": " : std::string();
  if (args.length() != expected) return native_fail_message(cx, site, (prefix + kWrongCount).c_str());
  bool ok = true;
  // The conversion stands to the left of `&& ok`, so later arguments are still converted after one
  // has failed. With `expected` of 0 the loop does not run, which is why callers may pass a null
  // `out`.
  for (unsigned i = 0; i < expected; ++i) ok = jsval_to_uint(cx, args[i], &out[i]) && ok;
  if (!ok) {
    if (!nameFirst) return native_fail_args(cx, site);
    return native_fail_message(cx, site, (prefix + "Error processing arguments").c_str());
  }
  // Tested last, so a wrong count or a bad argument is reported even when there is no context.
  // Callers may use GL once this function returns true.
  if (!jsb_gl::has_context()) return native_fail_message(cx, site, kNoContext);
  return true;
}

// Text GL wrote into a zero-filled buffer: up to the first terminator.
JS::Value text_value(JSContext* cx, const std::vector<GLchar>& buffer) {
  // The search is bounded by the buffer size, so it ends even if GL leaves no terminator.
  const size_t length = strnlen(buffer.data(), buffer.size());
  return charptr_to_jsval(cx, buffer.data(), static_cast<int>(length));
}

}  // namespace

bool gen_one(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GenFn gen) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!take_uints(cx, args, 0, nullptr, site)) return false;
  // The entry point arrives as a pointer that may be null, and that case is reported like a
  // missing context.
  if (!gen) return native_fail_message(cx, site, kNoContext);
  GLuint made = 0;
  gen(1, &made);
  args.rval().setInt32(static_cast<int32_t>(made));
  return true;
}

bool delete_one(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, DeleteFn del) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint object = 0;
  if (!take_uints(cx, args, 1, &object, site)) return false;
  if (!del) return native_fail_message(cx, site, kNoContext);
  // GL silently ignores the name 0 and names that are not in use, so deleting twice is no error.
  del(1, &object);
  args.rval().setUndefined();
  return true;
}

bool get_active(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GLenum maxLength, GetActiveFn fn) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint in[2] = {0, 0};
  if (!take_uints(cx, args, 2, in, site)) return false;
  GLint longest = 0;
  glGetProgramiv(in[0], maxLength, &longest);
  // One byte more than GL asks for: a longest name of 12 gives 13 bytes, and GL is told 12. The
  // last byte therefore stays zero and ends the text.
  std::vector<GLchar> buffer(static_cast<size_t>(longest > 0 ? longest : 0) + 1, '\0');
  // If GL rejects the index, size and type keep their -1 and the name stays empty, and the script
  // receives a record with those values.
  GLint size = -1;
  GLenum type = static_cast<GLenum>(-1);
  fn(in[0], in[1], static_cast<GLsizei>(buffer.size() - 1), nullptr, &size, &type, buffer.data());
  JS::RootedObject record(cx, JS_NewPlainObject(cx));
  if (!record) return native_fail_message(cx, site, kNoObject);
  JS::RootedValue nameValue(cx, text_value(cx, buffer));
  // A failed definition returns false without a message of its own, leaving the engine's pending
  // exception to be seen by the script.
  if (!JS_DefineProperty(cx, record, "size", size, kNativeFlags) ||
      !JS_DefineProperty(cx, record, "type", static_cast<int32_t>(type), kNativeFlags) ||
      !JS_DefineProperty(cx, record, "name", nameValue, kNativeFlags))
    return false;
  args.rval().setObject(*record);
  return true;
}

// A text whose length GL reports first (terminator included).
bool get_text(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GetivFn getiv, GLenum lengthParam,
              GetTextFn getText) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint object = 0;
  if (!take_uints(cx, args, 1, &object, site)) return false;
  GLint length = 0;
  getiv(object, lengthParam, &length);
  std::vector<GLchar> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  // With no length reported, the call is skipped and the result is an empty string.
  if (length > 0) getText(object, length, nullptr, buffer.data());
  args.rval().set(text_value(cx, buffer));
  return true;
}

bool get_parameter(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, GetivFn getiv) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint in[2] = {0, 0};
  if (!take_uints(cx, args, 2, in, site)) return false;
  // Room for the queries answered with several values (the three of
  // GL_COMPUTE_WORK_GROUP_SIZE); the first is the result.
  GLint values[4] = {0, 0, 0, 0};
  getiv(in[0], in[1], values);
  args.rval().setInt32(values[0]);
  return true;
}

bool get_supported_extensions(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!take_uints(cx, args, 0, nullptr, site)) return false;
  const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) return native_fail_message(cx, site, kNoObject);
  // A core context gives no list: an empty array.
  if (list) {
    std::string text(list);
    const size_t len = text.size();
    JS::RootedValue element(cx);
    uint32_t index = 0;
    size_t start = 0;
    // The character after a separator is never taken as one.
    for (size_t j = 0; j < len + 1;) {
      // The end of the text counts as a separator, so the last name needs none after it. For "ab
      // cd", j stops at 2 and takes "ab", then stops at 5 and takes "cd". For "ab " the jump past
      // the space ends the loop, so no empty name is added.
      if (j == len || text[j] == ' ' || text[j] == ',') {
        element = cstring_to_jsval(cx, text.substr(start, j - start).c_str());
        JS_SetElement(cx, array, index++, element);
        start = j + 1;
        j += 2;
      } else {
        ++j;
      }
    }
  }
  args.rval().setObject(*array);
  return true;
}

bool get_attached_shaders(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint program = 0;
  if (!take_uints(cx, args, 1, &program, site)) return false;
  GLint count = 0;
  glGetProgramiv(program, GL_ATTACHED_SHADERS, &count);
  std::vector<GLuint> shaders(static_cast<size_t>(count > 0 ? count : 0), 0);
  GLsizei written = 0;
  // Skipped for a program without shaders, where the vector has no storage to write to.
  if (!shaders.empty()) glGetAttachedShaders(program, count, &written, shaders.data());
  JS::RootedObject array(cx, JS::NewArrayObject(cx, shaders.size()));
  if (!array) return native_fail_message(cx, site, kNoObject);
  for (size_t k = 0; k < shaders.size(); ++k)
    JS_SetElement(cx, array, static_cast<uint32_t>(k), static_cast<int32_t>(shaders[k]));
  args.rval().setObject(*array);
  return true;
}

bool get_tex_parameter(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint in[2] = {0, 0};
  if (!take_uints(cx, args, 2, in, site, true)) return false;
  // Room for the four floats of GL_TEXTURE_BORDER_COLOR; the first is the result.
  GLfloat value[4] = {0, 0, 0, 0};
  glGetTexParameterfv(in[0], in[1], value);
  // The engine stores type tags in the bits of NaN values, so a NaN from GL must be brought to the
  // standard pattern before it becomes a script value.
  args.rval().set(JS::CanonicalizedDoubleValue(value[0]));
  return true;
}

bool get_uniform(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  GLuint in[2] = {0, 0};
  if (!take_uints(cx, args, 2, in, site, true)) return false;
  const GLuint program = in[0];
  GLint active = 0, longest = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &active);
  glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
  std::vector<GLchar> buffer(static_cast<size_t>(longest > 0 ? longest : 0) + 1, '\0');
  GLenum type = static_cast<GLenum>(-1);
  // GL has no query for the type of the uniform at a location. The loop therefore asks for the
  // name of each active uniform, looks up its location, and stops when that matches the one
  // requested.
  for (GLint index = 0; index < active; ++index) {
    GLint size = -1;
    GLenum found = static_cast<GLenum>(-1);
    // Clears the previous name, so that a call which writes nothing cannot leave it to be looked
    // up again.
    std::fill(buffer.begin(), buffer.end(), '\0');
    glGetActiveUniform(program, static_cast<GLuint>(index), static_cast<GLsizei>(buffer.size() - 1), nullptr, &size,
                       &found, buffer.data());
    if (static_cast<GLuint>(glGetUniformLocation(program, buffer.data())) == in[1]) {
      type = found;
      break;
    }
  }
  const GLint location = static_cast<GLint>(in[1]);
  int floats = 0;
  // When no active uniform matched, the type is still its starting value and falls to the default
  // case, which reports an error.
  switch (type) {
    case GL_INT:
    case GL_INT_VEC2:
    case GL_INT_VEC3:
    case GL_INT_VEC4: {
      GLint values[4] = {0, 0, 0, 0};
      glGetUniformiv(program, location, values);
      JS::RootedObject array(cx, JS_NewInt32Array(cx, 1));
      if (!array) return native_fail_message(cx, site, kNoObject);
      JS_SetElement(cx, array, 0, values[0]);
      args.rval().setObject(*array);
      return true;
    }
    case GL_FLOAT:
      floats = 1;
      break;
    case GL_FLOAT_VEC2:
      floats = 2;
      break;
    case GL_FLOAT_VEC3:
      floats = 3;
      break;
    // A 2 by 2 matrix has four floats, the same as a vec4, so they share a case.
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2:
      floats = 4;
      break;
    case GL_FLOAT_MAT3:
      floats = 9;
      break;
    case GL_FLOAT_MAT4:
      floats = 16;
      break;
    default:
      return native_fail_message(cx, site, "JSB_glGetUniformfv: Uniform Type not supported");
  }
  // Sixteen floats hold a 4 by 4 matrix, the largest type let through by the switch. A new, larger
  // type would need a larger array here.
  GLfloat values[16] = {};
  glGetUniformfv(program, location, values);
  JS::RootedObject array(cx, JS_NewFloat32Array(cx, static_cast<size_t>(floats)));
  if (!array) return native_fail_message(cx, site, kNoObject);
  for (int k = 0; k < floats; ++k) JS_SetElement(cx, array, static_cast<uint32_t>(k), static_cast<double>(values[k]));
  args.rval().setObject(*array);
  return true;
}

bool shader_source(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_message(cx, site, kWrongCount);
  GLuint shader = 0;
  const char* source = nullptr;
  bool ok = jsval_to_uint(cx, args[0], &shader);
  // Converted even if the first argument failed, because the call stands before `&& ok`.
  ok = jsval_to_charptr(cx, args[1], &source) && ok;
  if (!ok) return native_fail_args(cx, site);
  if (!jsb_gl::has_context()) return native_fail_message(cx, site, kNoContext);
  // The null length array tells GL that the string ends at its terminator. GL copies the source
  // during the call, so the pointer is not needed afterwards.
  glShaderSource(shader, 1, &source, nullptr);
  args.rval().setUndefined();
  return true;
}
}  // namespace jsb_gl

void register_opengl_bindings(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject gl(cx, JS_NewPlainObject(cx));
  if (!gl) {
    // Registration has no result to return, so a failure is cleared and the global simply gets no
    // `gl`, no mx.GLNode and no functions.
    JS_ClearPendingException(cx);
    return;
  }
  JS::RootedValue glValue(cx, JS::ObjectValue(*gl));
  // Set before the table is defined, because the table spec identifies its object only by the name
  // "gl" and is given the global to start from.
  JS_SetProperty(cx, global, "gl", glValue);
  JS::RootedObject mx(cx, get_or_create_child_object(cx, global, "mx"));
  if (mx) js_mirelx_GLNode_register_class(cx, mx);
  const FunctionTableSpec tables[] = {{"gl", jsb_gl::kGlFunctions}};
  define_function_tables(cx, global, tables);
}
