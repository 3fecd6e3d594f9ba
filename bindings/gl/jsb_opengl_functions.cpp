// The entry-point natives of `gl`: one table row each. The members that take
// data check it against what GL will read or write before the call, and the
// draws check the vertex arrays they read.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "bindings/gl/jsb_opengl.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "jsapi.h"
#include "renderer/GLPixelSizes.h"

// Connects script calls on `gl` to GL entry points through one macro list, whose rows each pair a
// script name and a native with the recipe that runs it. An `entry` row converts the arguments by
// kind, lets a check functor see the converted values and refuse the call, then has a call functor
// pass them to GL. Several checks read the current GL state (bound buffers, pixel store, vertex
// arrays), so an answer holds only for the call that directly follows it. A `hand` row names a
// body that does its own argument handling. At the end the list is expanded into the table from
// which `gl` gets its functions.
#define MX_SOURCE_PATH "manual/jsb_opengl_functions"

namespace jsb_gl {
namespace {

using mirel2d::GL::PixelStore;

// GL takes the data pointer as an offset into a buffer bound to this target.
bool buffer_bound(GLenum binding) {
  // Name 0 means that no buffer is bound. Starting from it also gives "not bound" when GL rejects
  // the query and writes nothing.
  GLint name = 0;
  glGetIntegerv(binding, &name);
  return name != 0;
}

// Compares the bytes GL will touch for a w by h image with the bytes the view has. `pack` is true
// when GL writes into the view and false when it reads from it, and it selects both the buffer
// binding and the pixel store settings that apply.
bool image_fits(GLsizei w, GLsizei h, GLenum format, GLenum type, bool pack, const ViewData& v) {
  // With a pixel buffer bound, the view's address would be used as an offset into that buffer, so
  // the size of the view would prove nothing. The call is refused instead.
  if (buffer_bound(pack ? GL_PIXEL_PACK_BUFFER_BINDING : GL_PIXEL_UNPACK_BUFFER_BINDING)) return false;
  // The pixel store is read at each call because the script can change row alignment through
  // pixelStorei. A 2 by 2 GL_RGBA image of GL_UNSIGNED_BYTE under the default settings needs 16
  // bytes, so a view of 15 is refused.
  const int64_t need = mirel2d::GL::imageByteCount(w, h, format, type, mirel2d::GL::currentPixelStore(pack));
  // A negative need counts as not fitting. A need of 0 fits any view, even an empty one.
  return need >= 0 && static_cast<uint64_t>(need) <= v.bytes;
}

// Here the caller states the byte count, so nothing is computed from the format. The stated size
// is what GL reads, and it only has to lie within the view.
bool compressed_fits(GLsizei imageSize, const ViewData& v) {
  if (buffer_bound(GL_PIXEL_UNPACK_BUFFER_BINDING)) return false;
  // A size of zero or less passes because there are no bytes to read, and GL is left to judge the
  // value. Testing it first also keeps a negative size out of the size_t cast, which would turn it
  // into a huge number.
  return imageSize <= 0 || static_cast<size_t>(imageSize) <= v.bytes;
}

// The parameters of the check functors follow the row's argument kinds one for one, with the
// unused ones left unnamed. This is the one image check that passes `pack` as true, because GL
// fills the view.
struct ReadPixelsFits {
  bool operator()(GLint, GLint, GLsizei w, GLsizei h, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, true, v);
  }
};
// The byte count depends on the format and type of the client data. The internal format, third in
// the list, describes GL's own storage and plays no part.
struct TexImageFits {
  bool operator()(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, false, v);
  }
};
// Two offsets replace the internal format here, so width and height are the fifth and sixth
// arguments rather than the fourth and fifth. Mixing the two functors up would measure the wrong
// numbers without a compile error.
struct TexSubImageFits {
  bool operator()(GLenum, GLint, GLint, GLint, GLsizei w, GLsizei h, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, false, v);
  }
};
// The byte count is the seventh argument. Width, height and format are ignored, since GL itself
// compares them with the stated size.
struct CompressedImageFits {
  bool operator()(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size, const ViewData& v) const {
    return compressed_fits(size, v);
  }
};
// The byte count is the eighth argument here, one place later than in CompressedImageFits, because
// of the second offset.
struct CompressedSubImageFits {
  bool operator()(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei size, const ViewData& v) const {
    return compressed_fits(size, v);
  }
};
// A draw reads vertices up to `last` through every enabled array the program
// uses: each must point into a buffer of the script's that holds them, never
// into client memory (the engine's batches, or nothing at all).
bool arrays_hold(int64_t last) {
  // Filled in by vertexArraysHold with the reason for a refusal. The text is only logged; the
  // false result is what stops the draw.
  std::string why;
  if (mirel2d::GL::vertexArraysHold(last, &why)) return true;
  mirel2d::log("gl: draw refused: %s", why.c_str());
  return false;
}
// Turns the range of a drawArrays call into the one number arrays_hold needs, the last vertex
// read.
struct ArraysHold {
  bool operator()(GLenum, GLint first, GLsizei count) const {
    // GL draws nothing for a negative count; a negative first is no vertex of any array (some GLs read from it).
    if (count <= 0) return true;
    if (first < 0) {
      mirel2d::log("gl: draw refused: the first vertex %d is negative", first);
      return false;
    }
    // The last vertex is inclusive: first 4 with count 6 reads vertices 4 to 9, so 9 is tested.
    // Widening `first` before the addition keeps a large first plus count from overflowing 32
    // bits.
    return arrays_hold(static_cast<int64_t>(first) + count - 1);
  }
};
// The largest of `count` indices of `size` bytes (unaligned in a DataView).
int64_t largest_index(const ViewData& v, GLsizei count, int size) {
  // Nothing here is checked against the size of the view. The caller must already have shown that
  // `count` is positive and that count times size bytes are present, as IndicesFit does.
  const auto* bytes = static_cast<const unsigned char*>(v.data);
  uint32_t largest = 0;
  for (GLsizei i = 0; i < count; ++i) {
    // Each index is widened to 32 bits, whatever its stored size, so one comparison serves all
    // three sizes.
    uint32_t index = 0;
    if (size == 1) {
      index = bytes[i];
    } else if (size == 2) {
      uint16_t value;
      // Copying bytes avoids reading a uint16_t through an address that may be odd, which is
      // undefined behaviour and traps on some processors.
      std::memcpy(&value, bytes + static_cast<size_t>(i) * 2, 2);
      index = value;
    } else {
      // Any size other than 1 or 2 is read as four bytes, so an unknown size must be turned away
      // before this function is called.
      std::memcpy(&index, bytes + static_cast<size_t>(i) * 4, 4);
    }
    largest = std::max(largest, index);
  }
  // The 64-bit result keeps the largest 32-bit index, 4294967295, positive. A 32-bit signed result
  // would make it -1.
  return largest;
}
// Indices come from the view only while no element buffer is bound, and
// every vertex they name must be in the arrays.
struct IndicesFit {
  // The order of these tests matters: each one makes the next valid, and the indices are read only
  // in the last step.
  bool operator()(GLenum, GLsizei count, GLenum type, const ViewData& v) const {
    // With an element buffer bound, GL would take the view's address as an offset into it, and the
    // indices examined here would not be the ones drawn.
    if (buffer_bound(GL_ELEMENT_ARRAY_BUFFER_BINDING)) return false;
    // A size of 0 marks a type that cannot be used for indices. If it went on, the length test
    // below would compare 0 bytes and pass, and largest_index would then read four bytes per
    // index.
    const int size = mirel2d::GL::indexByteSize(type);
    if (size == 0) return false;
    // GL reads no index for such a count, so there is nothing to check. A negative count must
    // leave here, before the unsigned cast below makes it huge.
    if (count <= 0) return true;
    // The product is taken in 64 bits so that it cannot wrap. Six indices of two bytes need 12
    // bytes, and a view of 11 is refused.
    if (static_cast<uint64_t>(count) * static_cast<uint64_t>(size) > v.bytes) return false;
    // Only the largest index matters, because arrays that hold it also hold the lower ones.
    // Indices 0, 1, 2, 2, 1, 3 give 3, so the arrays must hold four vertices.
    return arrays_hold(largest_index(v, count, size));
  }
};
// count vectors of N elements.
template <int N>
struct VectorsFit {
  // D is left open so that the same check serves the float and the integer vector kinds. It relies
  // only on a `count` member that counts elements, not bytes.
  template <class D>
  bool operator()(GLint, GLsizei count, const D& d) const {
    // With N of 3, a count of 2 needs 6 elements, so an array of 5 is refused and one of 7 passes
    // with its last element unread. A count of zero or less reads nothing and is left to GL.
    return count <= 0 || static_cast<uint64_t>(count) * N <= d.count;
  }
};
// The script passes no matrix count, and OneMatrixCall always uploads one, so N * N floats are
// enough: 9 for N of 3. Further elements are ignored.
template <int N>
struct MatrixFits {
  bool operator()(GLint, GLboolean, const VectorData<GLfloat>& d) const { return d.count >= N * N; }
};
// The vertexAttribNfv entry points take no count and read exactly N floats from the pointer, so a
// shorter array has to be stopped here.
template <int N>
struct AttribFits {
  bool operator()(GLuint, const VectorData<GLfloat>& d) const { return d.count >= N; }
};
// The offset is into the bound array buffer; without one GL would take it as
// a client memory address.
struct OffsetIntoArrayBuffer {
  bool operator()(GLuint, GLint, GLenum, GLboolean, GLsizei, GLint offset) const {
    // GL records the array buffer bound at this moment together with the pointer, so the binding
    // is tested now and not at the draw. The range from the offset on is not compared with the
    // buffer here; the draw checks look at what the arrays hold.
    return offset >= 0 && buffer_bound(GL_ARRAY_BUFFER_BINDING);
  }
};

// The script gives one view where GL wants a size and a pointer. Both come from the same ViewData,
// so they agree, and the table row uses no data check.
struct BufferDataCall {
  template <class Fn>
  void operator()(Fn fn, GLenum target, const ViewData& v, GLenum usage) const {
    fn(target, static_cast<GLsizeiptr>(v.bytes), v.data, usage);
  }
};
// As in BufferDataCall, the length is the view's own. The offset goes through unchecked, and GL
// raises GL_INVALID_VALUE if it is negative or if the range runs past the end of the buffer.
struct BufferSubDataCall {
  template <class Fn>
  void operator()(Fn fn, GLenum target, GLint offset, const ViewData& v) const {
    fn(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(v.bytes), v.data);
  }
};
// Supplies the count of 1 that the script does not pass. MatrixFits measures exactly one matrix,
// so raising this count would need a matching change there.
struct OneMatrixCall {
  template <class Fn>
  void operator()(Fn fn, GLint location, GLboolean transpose, const VectorData<GLfloat>& d) const {
    fn(location, 1, transpose, d.data);
  }
};
struct OffsetPointerCall {
  template <class Fn>
  void operator()(Fn fn, GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                  GLint offset) const {
    // GL takes the offset in the form of a pointer, so 16 becomes the pointer value 16. Going
    // through uintptr_t widens it to pointer size first. OffsetIntoArrayBuffer has already refused
    // negative offsets, which would otherwise become huge addresses.
    fn(index, size, type, normalized, stride, reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
  }
};

}  // namespace
}  // namespace jsb_gl

// Every function of `gl` in registration order: script name, native, and
// its kind: entry<length, data check, call, argument kinds...>(entry point)
// or hand<length, body>(what the body is given).
// clang-format off
#define MX_GL_FUNCTIONS(N) \
  N(getSupportedExtensions, JSB_glGetSupportedExtensions, hand<0, get_supported_extensions>()) \
  N(activeTexture, JSB_glActiveTexture, entry<1, NoCheck, Direct, U>(glActiveTexture)) \
  N(_attachShader, JSB_glAttachShader, entry<2, NoCheck, Direct, U, U>(glAttachShader)) \
  N(_bindAttribLocation, JSB_glBindAttribLocation, entry<3, NoCheck, Direct, U, U, S>(glBindAttribLocation)) \
  N(_bindBuffer, JSB_glBindBuffer, entry<2, NoCheck, Direct, U, U>(glBindBuffer)) \
  N(_bindFramebuffer, JSB_glBindFramebuffer, entry<2, NoCheck, Direct, U, U>(glBindFramebuffer)) \
  N(_bindRenderbuffer, JSB_glBindRenderbuffer, entry<2, NoCheck, Direct, U, U>(glBindRenderbuffer)) \
  N(_bindTexture, JSB_glBindTexture, entry<2, NoCheck, Direct, U, U>(glBindTexture)) \
  N(blendColor, JSB_glBlendColor, entry<4, NoCheck, Direct, F, F, F, F>(glBlendColor)) \
  N(blendEquation, JSB_glBlendEquation, entry<1, NoCheck, Direct, U>(glBlendEquation)) \
  N(blendEquationSeparate, JSB_glBlendEquationSeparate, entry<2, NoCheck, Direct, U, U>(glBlendEquationSeparate)) \
  N(blendFunc, JSB_glBlendFunc, entry<2, NoCheck, Direct, U, U>(glBlendFunc)) \
  N(blendFuncSeparate, JSB_glBlendFuncSeparate, entry<4, NoCheck, Direct, U, U, U, U>(glBlendFuncSeparate)) \
  N(bufferData, JSB_glBufferData, entry<4, NoCheck, BufferDataCall, U, V, U>(glBufferData)) \
  N(bufferSubData, JSB_glBufferSubData, entry<4, NoCheck, BufferSubDataCall, U, I, V>(glBufferSubData)) \
  N(checkFramebufferStatus, JSB_glCheckFramebufferStatus, entry<1, NoCheck, Direct, U>(glCheckFramebufferStatus)) \
  N(clear, JSB_glClear, entry<1, NoCheck, Direct, U>(glClear)) \
  N(clearColor, JSB_glClearColor, entry<4, NoCheck, Direct, F, F, F, F>(glClearColor)) \
  N(clearDepthf, JSB_glClearDepthf, entry<1, NoCheck, Direct, F>(glClearDepthf)) \
  N(clearStencil, JSB_glClearStencil, entry<1, NoCheck, Direct, I>(glClearStencil)) \
  N(colorMask, JSB_glColorMask, entry<4, NoCheck, Direct, B, B, B, B>(glColorMask)) \
  N(_compileShader, JSB_glCompileShader, entry<1, NoCheck, Direct, U>(glCompileShader)) \
  N(compressedTexImage2D, JSB_glCompressedTexImage2D, entry<8, CompressedImageFits, Direct, U, I, U, I, I, I, I, V>(glCompressedTexImage2D)) \
  N(compressedTexSubImage2D, JSB_glCompressedTexSubImage2D, entry<9, CompressedSubImageFits, Direct, U, I, I, I, I, I, U, I, V>(glCompressedTexSubImage2D)) \
  N(copyTexImage2D, JSB_glCopyTexImage2D, entry<8, NoCheck, Direct, U, I, U, I, I, I, I, I>(glCopyTexImage2D)) \
  N(copyTexSubImage2D, JSB_glCopyTexSubImage2D, entry<8, NoCheck, Direct, U, I, I, I, I, I, I, I>(glCopyTexSubImage2D)) \
  N(_createProgram, JSB_glCreateProgram, entry<0, NoCheck, Direct>(glCreateProgram)) \
  N(_createShader, JSB_glCreateShader, entry<1, NoCheck, Direct, U>(glCreateShader)) \
  N(cullFace, JSB_glCullFace, entry<1, NoCheck, Direct, U>(glCullFace)) \
  N(_deleteBuffer, JSB_glDeleteBuffers, hand<2, delete_one>(glDeleteBuffers)) \
  N(_deleteFramebuffer, JSB_glDeleteFramebuffers, hand<2, delete_one>(glDeleteFramebuffers)) \
  N(_deleteProgram, JSB_glDeleteProgram, entry<1, NoCheck, Direct, U>(glDeleteProgram)) \
  N(_deleteRenderbuffer, JSB_glDeleteRenderbuffers, hand<2, delete_one>(glDeleteRenderbuffers)) \
  N(_deleteShader, JSB_glDeleteShader, entry<1, NoCheck, Direct, U>(glDeleteShader)) \
  N(_deleteTexture, JSB_glDeleteTextures, hand<2, delete_one>(glDeleteTextures)) \
  N(depthFunc, JSB_glDepthFunc, entry<1, NoCheck, Direct, U>(glDepthFunc)) \
  N(depthMask, JSB_glDepthMask, entry<1, NoCheck, Direct, B>(glDepthMask)) \
  N(depthRangef, JSB_glDepthRangef, entry<2, NoCheck, Direct, F, F>(glDepthRangef)) \
  N(detachShader, JSB_glDetachShader, entry<2, NoCheck, Direct, U, U>(glDetachShader)) \
  N(disable, JSB_glDisable, entry<1, NoCheck, Direct, U>(glDisable)) \
  N(disableVertexAttribArray, JSB_glDisableVertexAttribArray, entry<1, NoCheck, Direct, U>(glDisableVertexAttribArray)) \
  N(drawArrays, JSB_glDrawArrays, entry<3, ArraysHold, Direct, U, I, I>(glDrawArrays)) \
  N(drawElements, JSB_glDrawElements, entry<4, IndicesFit, Direct, U, I, U, V>(glDrawElements)) \
  N(enable, JSB_glEnable, entry<1, NoCheck, Direct, U>(glEnable)) \
  N(enableVertexAttribArray, JSB_glEnableVertexAttribArray, entry<1, NoCheck, Direct, U>(glEnableVertexAttribArray)) \
  N(finish, JSB_glFinish, entry<0, NoCheck, Direct>(glFinish)) \
  N(flush, JSB_glFlush, entry<0, NoCheck, Direct>(glFlush)) \
  N(framebufferRenderbuffer, JSB_glFramebufferRenderbuffer, entry<4, NoCheck, Direct, U, U, U, U>(glFramebufferRenderbuffer)) \
  N(framebufferTexture2D, JSB_glFramebufferTexture2D, entry<5, NoCheck, Direct, U, U, U, U, I>(glFramebufferTexture2D)) \
  N(frontFace, JSB_glFrontFace, entry<1, NoCheck, Direct, U>(glFrontFace)) \
  N(_createBuffer, JSB_glGenBuffers, hand<2, gen_one>(glGenBuffers)) \
  N(_createFramebuffer, JSB_glGenFramebuffers, hand<2, gen_one>(glGenFramebuffers)) \
  N(_createRenderbuffer, JSB_glGenRenderbuffers, hand<2, gen_one>(glGenRenderbuffers)) \
  N(_createTexture, JSB_glGenTextures, hand<2, gen_one>(glGenTextures)) \
  N(generateMipmap, JSB_glGenerateMipmap, entry<1, NoCheck, Direct, U>(glGenerateMipmap)) \
  N(_getActiveAttrib, JSB_glGetActiveAttrib, hand<7, get_active>(GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, glGetActiveAttrib)) \
  N(_getActiveUniform, JSB_glGetActiveUniform, hand<7, get_active>(GL_ACTIVE_UNIFORM_MAX_LENGTH, glGetActiveUniform)) \
  N(_getAttachedShaders, JSB_glGetAttachedShaders, hand<4, get_attached_shaders>()) \
  N(_getAttribLocation, JSB_glGetAttribLocation, entry<2, NoCheck, Direct, U, S>(glGetAttribLocation)) \
  N(getError, JSB_glGetError, entry<0, NoCheck, Direct>(glGetError)) \
  N(_getProgramInfoLog, JSB_glGetProgramInfoLog, hand<4, get_text>(glGetProgramiv, GL_INFO_LOG_LENGTH, glGetProgramInfoLog)) \
  N(_getProgramParameter, JSB_glGetProgramiv, hand<3, get_parameter>(glGetProgramiv)) \
  N(_getShaderInfoLog, JSB_glGetShaderInfoLog, hand<4, get_text>(glGetShaderiv, GL_INFO_LOG_LENGTH, glGetShaderInfoLog)) \
  N(_getShaderSource, JSB_glGetShaderSource, hand<4, get_text>(glGetShaderiv, GL_SHADER_SOURCE_LENGTH, glGetShaderSource)) \
  N(_getShaderParameter, JSB_glGetShaderiv, hand<3, get_parameter>(glGetShaderiv)) \
  N(getTexParameter, JSB_glGetTexParameterfv, hand<3, get_tex_parameter>()) \
  N(_getUniformLocation, JSB_glGetUniformLocation, entry<2, NoCheck, Direct, U, SP>(glGetUniformLocation)) \
  N(_getUniform, JSB_glGetUniformfv, hand<3, get_uniform>()) \
  N(hint, JSB_glHint, entry<2, NoCheck, Direct, U, U>(glHint)) \
  N(isBuffer, JSB_glIsBuffer, entry<1, NoCheck, Direct, U>(glIsBuffer)) \
  N(isEnabled, JSB_glIsEnabled, entry<1, NoCheck, Direct, U>(glIsEnabled)) \
  N(isFramebuffer, JSB_glIsFramebuffer, entry<1, NoCheck, Direct, U>(glIsFramebuffer)) \
  N(isProgram, JSB_glIsProgram, entry<1, NoCheck, Direct, U>(glIsProgram)) \
  N(isRenderbuffer, JSB_glIsRenderbuffer, entry<1, NoCheck, Direct, U>(glIsRenderbuffer)) \
  N(isShader, JSB_glIsShader, entry<1, NoCheck, Direct, U>(glIsShader)) \
  N(isTexture, JSB_glIsTexture, entry<1, NoCheck, Direct, U>(glIsTexture)) \
  N(lineWidth, JSB_glLineWidth, entry<1, NoCheck, Direct, F>(glLineWidth)) \
  N(_linkProgram, JSB_glLinkProgram, entry<1, NoCheck, Direct, U>(glLinkProgram)) \
  N(pixelStorei, JSB_glPixelStorei, entry<2, NoCheck, Direct, U, I>(glPixelStorei)) \
  N(polygonOffset, JSB_glPolygonOffset, entry<2, NoCheck, Direct, F, F>(glPolygonOffset)) \
  N(readPixels, JSB_glReadPixels, entry<7, ReadPixelsFits, Direct, I, I, I, I, U, U, V>(glReadPixels)) \
  N(releaseShaderCompiler, JSB_glReleaseShaderCompiler, entry<0, NoCheck, Direct>(glReleaseShaderCompiler)) \
  N(renderbufferStorage, JSB_glRenderbufferStorage, entry<4, NoCheck, Direct, U, U, I, I>(glRenderbufferStorage)) \
  N(sampleCoverage, JSB_glSampleCoverage, entry<2, NoCheck, Direct, F, B>(glSampleCoverage)) \
  N(scissor, JSB_glScissor, entry<4, NoCheck, Direct, I, I, I, I>(glScissor)) \
  N(_shaderSource, JSB_glShaderSource, hand<4, shader_source>()) \
  N(stencilFunc, JSB_glStencilFunc, entry<3, NoCheck, Direct, U, I, U>(glStencilFunc)) \
  N(stencilFuncSeparate, JSB_glStencilFuncSeparate, entry<4, NoCheck, Direct, U, U, I, U>(glStencilFuncSeparate)) \
  N(stencilMask, JSB_glStencilMask, entry<1, NoCheck, Direct, U>(glStencilMask)) \
  N(stencilMaskSeparate, JSB_glStencilMaskSeparate, entry<2, NoCheck, Direct, U, U>(glStencilMaskSeparate)) \
  N(stencilOp, JSB_glStencilOp, entry<3, NoCheck, Direct, U, U, U>(glStencilOp)) \
  N(stencilOpSeparate, JSB_glStencilOpSeparate, entry<4, NoCheck, Direct, U, U, U, U>(glStencilOpSeparate)) \
  N(_texImage2D, JSB_glTexImage2D, entry<9, TexImageFits, Direct, U, I, I, I, I, I, U, U, V>(glTexImage2D)) \
  N(texParameterf, JSB_glTexParameterf, entry<3, NoCheck, Direct, U, U, F>(glTexParameterf)) \
  N(texParameteri, JSB_glTexParameteri, entry<3, NoCheck, Direct, U, U, I>(glTexParameteri)) \
  N(_texSubImage2D, JSB_glTexSubImage2D, entry<9, TexSubImageFits, Direct, U, I, I, I, I, I, U, U, V>(glTexSubImage2D)) \
  N(uniform1f, JSB_glUniform1f, entry<2, NoCheck, Direct, I, F>(glUniform1f)) \
  N(uniform1fv, JSB_glUniform1fv, entry<3, VectorsFit<1>, Direct, I, I, FV>(glUniform1fv)) \
  N(uniform1i, JSB_glUniform1i, entry<2, NoCheck, Direct, I, I>(glUniform1i)) \
  N(uniform1iv, JSB_glUniform1iv, entry<3, VectorsFit<1>, Direct, I, I, IV>(glUniform1iv)) \
  N(uniform2f, JSB_glUniform2f, entry<3, NoCheck, Direct, I, F, F>(glUniform2f)) \
  N(uniform2fv, JSB_glUniform2fv, entry<3, VectorsFit<2>, Direct, I, I, FV>(glUniform2fv)) \
  N(uniform2i, JSB_glUniform2i, entry<3, NoCheck, Direct, I, I, I>(glUniform2i)) \
  N(uniform2iv, JSB_glUniform2iv, entry<3, VectorsFit<2>, Direct, I, I, IV>(glUniform2iv)) \
  N(uniform3f, JSB_glUniform3f, entry<4, NoCheck, Direct, I, F, F, F>(glUniform3f)) \
  N(uniform3fv, JSB_glUniform3fv, entry<3, VectorsFit<3>, Direct, I, I, FV>(glUniform3fv)) \
  N(uniform3i, JSB_glUniform3i, entry<4, NoCheck, Direct, I, I, I, I>(glUniform3i)) \
  N(uniform3iv, JSB_glUniform3iv, entry<3, VectorsFit<3>, Direct, I, I, IV>(glUniform3iv)) \
  N(uniform4f, JSB_glUniform4f, entry<5, NoCheck, Direct, I, F, F, F, F>(glUniform4f)) \
  N(uniform4fv, JSB_glUniform4fv, entry<3, VectorsFit<4>, Direct, I, I, FV>(glUniform4fv)) \
  N(uniform4i, JSB_glUniform4i, entry<5, NoCheck, Direct, I, I, I, I, I>(glUniform4i)) \
  N(uniform4iv, JSB_glUniform4iv, entry<3, VectorsFit<4>, Direct, I, I, IV>(glUniform4iv)) \
  N(uniformMatrix2fv, JSB_glUniformMatrix2fv, entry<4, MatrixFits<2>, OneMatrixCall, I, B, FV>(glUniformMatrix2fv)) \
  N(uniformMatrix3fv, JSB_glUniformMatrix3fv, entry<4, MatrixFits<3>, OneMatrixCall, I, B, FV>(glUniformMatrix3fv)) \
  N(uniformMatrix4fv, JSB_glUniformMatrix4fv, entry<4, MatrixFits<4>, OneMatrixCall, I, B, FV>(glUniformMatrix4fv)) \
  N(_useProgram, JSB_glUseProgram, entry<1, NoCheck, Direct, U>(glUseProgram)) \
  N(_validateProgram, JSB_glValidateProgram, entry<1, NoCheck, Direct, U>(glValidateProgram)) \
  N(vertexAttrib1f, JSB_glVertexAttrib1f, entry<2, NoCheck, Direct, U, F>(glVertexAttrib1f)) \
  N(vertexAttrib1fv, JSB_glVertexAttrib1fv, entry<2, AttribFits<1>, Direct, U, FV>(glVertexAttrib1fv)) \
  N(vertexAttrib2f, JSB_glVertexAttrib2f, entry<3, NoCheck, Direct, U, F, F>(glVertexAttrib2f)) \
  N(vertexAttrib2fv, JSB_glVertexAttrib2fv, entry<2, AttribFits<2>, Direct, U, FV>(glVertexAttrib2fv)) \
  N(vertexAttrib3f, JSB_glVertexAttrib3f, entry<4, NoCheck, Direct, U, F, F, F>(glVertexAttrib3f)) \
  N(vertexAttrib3fv, JSB_glVertexAttrib3fv, entry<2, AttribFits<3>, Direct, U, FV>(glVertexAttrib3fv)) \
  N(vertexAttrib4f, JSB_glVertexAttrib4f, entry<5, NoCheck, Direct, U, F, F, F, F>(glVertexAttrib4f)) \
  N(vertexAttrib4fv, JSB_glVertexAttrib4fv, entry<2, AttribFits<4>, Direct, U, FV>(glVertexAttrib4fv)) \
  N(vertexAttribPointer, JSB_glVertexAttribPointer, entry<6, OffsetIntoArrayBuffer, OffsetPointerCall, U, I, U, B, I, I>(glVertexAttribPointer)) \
  N(viewport, JSB_glViewport, entry<4, NoCheck, Direct, I, I, I, I>(glViewport))
// clang-format on

namespace jsb_gl {
// Expands the rows into the table and its natives. The table has one element more than there are
// rows, so 127 rows make 128 elements. Adding or removing a row means changing the number in the
// assertion below as well.
MX_FUNCTION_TABLE(kGlFunctions, MX_GL_FUNCTIONS)
static_assert(sizeof kGlFunctions / sizeof kGlFunctions[0] == 127 + 1, "gl has 127 functions");
}  // namespace jsb_gl
