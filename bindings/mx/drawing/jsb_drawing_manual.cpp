// Hand-written natives of drawing: uniforms and vertex attributes of
// mx.GLProgram and mx.GLProgramState, mx.glEnableVertexAttribs, and
// mx.RenderTexture's saveToFile with its completion callback.

#include <GL/glew.h>

#include <string>
#include <vector>

#include "2d/RenderTexture.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "platform/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"

using mirel2d::GLProgram;
using mirel2d::GLProgramState;
using mirel2d::RenderTexture;

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// The byte size of the vertex buffer bound now; 0 when none (or no GL context).
GLint bound_vertex_buffer_size() {
  if (!mirel2d::GL::hasContext()) return 0;
  GLint buffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
  if (buffer == 0) return 0;
  GLint size = 0;
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  return size;
}

}  // namespace

MX_NATIVE(js_mirelx_MXGLProgram_getProgram) {
  MX_SITE_UNNAMED("js_mirelx_MXGLProgram_getProgram");
  return invoke_method<&GLProgram::getProgram>(cx, argc, vp, site);
}

namespace {

// One to four floats, chosen by the count; other counts do nothing.
bool set_uniform_floats(JSContext* cx, const JS::CallArgs& args, GLProgram* program, const NativeSite& site) {
  const unsigned argc = args.length();
  args.rval().setUndefined();
  if (argc < 2 || argc > 5) return true;
  int32_t location = 0;
  bool ok = jsval_to_int32(cx, args[0], &location);
  float f[4] = {0, 0, 0, 0};
  for (unsigned i = 1; i < argc; ++i) {
    double d = 0;
    ok = JS::ToNumber(cx, args[i], &d) && ok;  // NaN passes: only a throwing conversion fails
    f[i - 1] = static_cast<float>(d);
  }
  if (!ok) return native_fail_args(cx, site);
  switch (argc) {
    case 2:
      program->setUniformLocationWith1f(location, f[0]);
      break;
    case 3:
      program->setUniformLocationWith2f(location, f[0], f[1]);
      break;
    case 4:
      program->setUniformLocationWith3f(location, f[0], f[1], f[2]);
      break;
    default:
      program->setUniformLocationWith4f(location, f[0], f[1], f[2], f[3]);
      break;
  }
  return true;
}

bool set_uniform_matrix(JSContext* cx, const JS::CallArgs& args, GLProgram* program, const NativeSite& site) {
  int32_t location = 0, order = 0;
  uint32_t count = 0;
  std::vector<float> values;
  bool ok = jsval_to_int32(cx, args[0], &location);
  ok = jsval_to_float_vector(cx, args[1], &values) && ok;
  ok = jsval_to_uint32(cx, args[2], &count) && ok;
  ok = jsval_to_int32(cx, args[3], &order) && ok;
  if (!ok) return native_fail_args(cx, site);
  // The engine refuses a count needing more numbers than were given.
  bool accepted = true;
  if (order == 2) accepted = program->setUniformLocationWithMatrix2fv(location, values.data(), count, values.size());
  if (order == 3) accepted = program->setUniformLocationWithMatrix3fv(location, values.data(), count, values.size());
  if (order == 4) accepted = program->setUniformLocationWithMatrix4fv(location, values.data(), count, values.size());
  if (!accepted) return native_fail_args(cx, site);
  args.rval().setUndefined();
  return true;
}

bool set_uniform_vec4(JSContext* cx, const JS::CallArgs& args, GLProgramState* state, const NativeSite& site) {
  const unsigned argc = args.length();
  mirel2d::Vec4 value;
  std::string uniform;
  int location = 0;
  if (argc == 2 && jsval_to_std_string(cx, args[0], &uniform) && jsval_to_Vec4(cx, args[1], &value)) {
    state->setUniformVec4(uniform, value);
  } else if (argc == 2 && jsval_to_int(cx, args[0], &location) && jsval_to_Vec4(cx, args[1], &value)) {
    state->setUniformVec4(location, value);
  } else {
    return native_fail_count(cx, site, argc, 2);
  }
  args.rval().setUndefined();
  return true;
}

// The pointer is an offset into the vertex buffer bound now; a script never
// hands the engine a memory address.
bool set_vertex_attrib_pointer(JSContext* cx, const JS::CallArgs& args, GLProgramState* state, const NativeSite& site) {
  std::string attribute;
  int32_t size = 0, stride = 0;
  uint32_t type = 0;
  uint16_t normalized = 0;
  uintptr_t offset = 0;
  bool ok = jsval_to_std_string(cx, args[0], &attribute);
  ok = jsval_to_int32(cx, args[1], &size) && ok;
  ok = jsval_to_uint32(cx, args[2], &type) && ok;
  ok = jsval_to_uint16(cx, args[3], &normalized) && ok;
  ok = jsval_to_int32(cx, args[4], &stride) && ok;
  ok = jsval_to_uintptr(cx, args[5], &offset) && ok;
  if (!ok) return native_fail_args(cx, site);
  const GLint bufferSize = bound_vertex_buffer_size();
  if (bufferSize <= 0 || offset >= static_cast<uintptr_t>(bufferSize))
    return native_fail_message(cx, site, "the pointer must be an offset into the bound vertex buffer");
  state->setVertexAttribPointer(attribute, size, type, (normalized & 0xff) != 0, stride, offset);
  args.rval().setUndefined();
  return true;
}

bool enable_vertex_attribs(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  uint32_t flags = 0;
  if (!jsval_to_uint32(cx, args[0], &flags)) return native_fail_args(cx, site);
  mirel2d::GL::enableVertexAttribs(flags);
  args.rval().setUndefined();
  return true;
}

// Counts 1 to 4; the form with a format is tried first, then the one with a flag.
bool save_to_file(JSContext* cx, const JS::CallArgs& args, RenderTexture* texture, const NativeSite& site) {
  using Callback = RenderTexture::SaveCallback;
  const unsigned argc = args.length();
  CallFrame frame{cx, args};
  // Held while the engine keeps the texture (until the save's callback
  // comes), whatever becomes of its script object meanwhile.
  auto callback_from = [&](unsigned i) {
    KeptFunction<void(RenderTexture*, const std::string&)> callback;
    jsb_native::Arg<decltype(callback)>::convert(frame, args[i], callback);
    return Callback(callback.fn);
  };
  std::string file;
  int32_t format = 0;
  bool saved = false;
  bool taken = argc >= 1 && argc <= 4 && jsval_to_std_string(cx, args[0], &file);
  if (taken) {
    const bool byFormat = argc >= 2 && jsval_to_int32(cx, args[1], &format);
    const auto fmt = static_cast<mirel2d::Image::Format>(format);
    if (argc == 1) {
      saved = texture->saveToFile(file, true);
    } else if (argc == 2) {
      saved = byFormat ? texture->saveToFile(file, fmt, true) : texture->saveToFile(file, JS::ToBoolean(args[1]));
    } else if (argc == 3) {
      saved = byFormat ? texture->saveToFile(file, fmt, JS::ToBoolean(args[2]))
                       : texture->saveToFile(file, JS::ToBoolean(args[1]), callback_from(2));
    } else if (byFormat) {
      saved = texture->saveToFile(file, fmt, JS::ToBoolean(args[2]), callback_from(3));
    } else {
      taken = false;
    }
  }
  if (!taken) return native_fail_count_plain(cx, site);
  args.rval().setBoolean(saved);
  return true;
}

}  // namespace

// `this` first; then the count where it is fixed. Rows of the classes' lists
// (auto/mx/drawing).
MX_BIND(js_mirelx_MXGLProgram_setUniformLocationWith4f, unnamed(on_this<set_uniform_floats>()))
MX_BIND(js_mirelx_MXGLProgram_setUniformLocationWithMatrixfvUnion, unnamed(on_this<set_uniform_matrix, 4>()))
MX_BIND(js_mirelx_GLProgramState_setUniformVec4, on_this<set_uniform_vec4>())
MX_BIND(js_mirelx_GLProgramState_setVertexAttribPointer, on_this<set_vertex_attrib_pointer, 6>())
MX_BIND(js_mirelx_RenderTexture_saveToFile, on_this<save_to_file>())
MX_BIND(js_mirelx_mxGLEnableVertexAttribs, unnamed(counted_args<enable_vertex_attribs, 1>()))

// The functions of mx this file writes (the rows of the classes' are in
// their lists, auto/mx/drawing).
const JSFunctionSpec js_mirelx_drawing_functions[] = {
    MX_FN_AS_FLAGS("glEnableVertexAttribs", js_mirelx_mxGLEnableVertexAttribs, kStaticFlags), JS_FS_END};
