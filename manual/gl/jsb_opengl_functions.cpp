// The entry-point natives of `gl`: one table row each. The members that take
// data check it against what GL will read or write before the call.

#include <cstdio>

#include "gl/jsb_opengl.h"
#include "jsapi.h"
#include "renderer/GLPixelSizes.h"

#define MX_SOURCE_PATH "manual/jsb_opengl_functions"

namespace jsb_gl {
namespace {

using mirel2d::GL::PixelStore;

// GL takes the data pointer as an offset into a buffer bound to this target.
bool buffer_bound(GLenum binding) {
  // Starts at 0 so that a failed query, which leaves the variable untouched, reads as no buffer
  // bound. GL itself is asked, so bindings made by native code count too.
  GLint name = 0;
  glGetIntegerv(binding, &name);
  return name != 0;
}

// Says whether GL can move a w by h image through the view without leaving it. `pack` is the
// direction: true when GL writes into the view, false when it reads from it.
bool image_fits(GLsizei w, GLsizei h, GLenum format, GLenum type, bool pack, const ViewData& v) {
  // With a buffer bound, GL would take the view's address as an offset into that buffer, and the
  // size of the view would prove nothing. The call is refused.
  if (buffer_bound(pack ? GL_PIXEL_PACK_BUFFER_BINDING : GL_PIXEL_UNPACK_BUFFER_BINDING)) return false;
  // The current pixel store settings enter into the size. At alignment 4 a row of three RGB byte
  // pixels is 9 bytes long, but the next row starts at byte 12, so width times height times 3
  // would come out too small.
  const int64_t need = mirel2d::GL::imageByteCount(w, h, format, type, mirel2d::GL::currentPixelStore(pack));
  // A negative count is refused before the cast to unsigned. A view of zero bytes passes only if
  // the image needs none.
  return need >= 0 && static_cast<uint64_t>(need) <= v.bytes;
}

// Compares the size the script states with the bytes it really passed. Whether that size suits the
// format and dimensions is for GL to judge. Zero or less passes, since GL has nothing to read then
// and reports a negative size itself.
bool compressed_fits(GLsizei imageSize, const ViewData& v) {
  if (buffer_bound(GL_PIXEL_UNPACK_BUFFER_BINDING)) return false;
  return imageSize <= 0 || static_cast<size_t>(imageSize) <= v.bytes;
}

// The operators of these checks take the same converted arguments, in the same order, as the entry
// point in their table row, so a change to a row's argument kinds has to be made here too. For
// readPixels GL writes into the view, and one that is too short would mean writing past its end.
struct ReadPixelsFits {
  bool operator()(GLint, GLint, GLsizei w, GLsizei h, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, true, v);
  }
};
// Width and height are the fourth and fifth arguments, after target, level and internal format;
// the unnamed GLint behind them is the border, which adds nothing to the size here.
struct TexImageFits {
  bool operator()(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, false, v);
  }
};
// The two offsets before the width say where the block lands in the texture. They do not change
// how much is read from the view, so they are left out.
struct TexSubImageFits {
  bool operator()(GLenum, GLint, GLint, GLint, GLsizei w, GLsizei h, GLenum f, GLenum t, const ViewData& v) const {
    return image_fits(w, h, f, t, false, v);
  }
};
// The dimensions play no part, because compressed data is measured by the size argument alone.
struct CompressedImageFits {
  bool operator()(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size, const ViewData& v) const {
    return compressed_fits(size, v);
  }
};
// Differs from the check above only in the two offsets, which move the argument positions.
struct CompressedSubImageFits {
  bool operator()(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei size, const ViewData& v) const {
    return compressed_fits(size, v);
  }
};
// Indices come from the view only while no element buffer is bound.
struct IndicesFit {
  bool operator()(GLenum, GLsizei count, GLenum type, const ViewData& v) const {
    if (buffer_bound(GL_ELEMENT_ARRAY_BUFFER_BINDING)) return false;
    // Zero stands for a type that is not an index type. It is refused here, as a size of 0 would
    // let every count pass the comparison below.
    const int size = mirel2d::GL::indexByteSize(type);
    if (size == 0) return false;
    // Six GL_UNSIGNED_SHORT indices need 6 * 2 = 12 bytes. The product is taken in 64 bits so that
    // a large count cannot wrap around to a small number. A count of zero or less reads no indices
    // and is left to GL.
    return count <= 0 || static_cast<uint64_t>(count) * static_cast<uint64_t>(size) <= v.bytes;
  }
};
// count vectors of N elements.
template <int N>
struct VectorsFit {
  // D is deduced, so the float and the integer uniform calls share this check. d.count is in
  // elements, not bytes: four vectors of three need 4 * 3 = 12 elements, whatever the element
  // type.
  template <class D>
  bool operator()(GLint, GLsizei count, const D& d) const {
    return count <= 0 || static_cast<uint64_t>(count) * N <= d.count;
  }
};
template <int N>
struct MatrixFits {
  // Room for one matrix is enough, 16 floats for N = 4, because OneMatrixCall always uploads
  // exactly one. Elements beyond that are accepted and not used.
  bool operator()(GLint, GLboolean, const VectorData<GLfloat>& d) const { return d.count >= N * N; }
};
template <int N>
struct AttribFits {
  // These entry points take no count and read N floats straight from the pointer, so a shorter
  // array has to be stopped here.
  bool operator()(GLuint, const VectorData<GLfloat>& d) const { return d.count >= N; }
};
// The offset is into the bound array buffer; without one GL would take it as
// a client memory address.
struct OffsetIntoArrayBuffer {
  // The sign is tested first, as a negative offset would become a huge address when
  // OffsetPointerCall widens it. Only then is GL asked for the binding.
  bool operator()(GLuint, GLint, GLenum, GLboolean, GLsizei, GLint offset) const {
    return offset >= 0 && buffer_bound(GL_ARRAY_BUFFER_BINDING);
  }
};

// Scripts pass target, view and usage, while GL also wants a byte size. It is taken from the view
// itself, so size and data cannot disagree and the table row needs no data check. The declared
// length is still GL's own 4.
struct BufferDataCall {
  template <class Fn>
  void operator()(Fn fn, GLenum target, const ViewData& v, GLenum usage) const {
    fn(target, static_cast<GLsizeiptr>(v.bytes), v.data, usage);
  }
};
// Takes the size from the view as above. The offset goes through unchecked, because GL compares
// offset plus size with the buffer's own size and raises an error.
struct BufferSubDataCall {
  template <class Fn>
  void operator()(Fn fn, GLenum target, GLint offset, const ViewData& v) const {
    fn(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(v.bytes), v.data);
  }
};
// Puts in the count that scripts do not pass. It has to stay 1 for as long as MatrixFits asks for
// N * N floats only; a larger count would read past what was checked.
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
    // The GL signature wants a pointer even for a buffer offset. Going through uintptr_t widens
    // the 32-bit value to pointer size first, and OffsetIntoArrayBuffer has already ruled out
    // negative offsets.
    fn(index, size, type, normalized, stride, reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
  }
};

}  // namespace
}  // namespace jsb_gl

// Every function of `gl` in registration order. G: an entry-point native
// (script name, entry point, declared length, data check, call, argument
// kinds); H: a hand-written native JSB_gl<Name> (script name, Name, declared length).
// clang-format off
#define MX_GL_TABLE(G, H) \
  H(getSupportedExtensions, GetSupportedExtensions, 0) \
  G(activeTexture, ActiveTexture, 1, NoCheck, Direct, U) \
  G(_attachShader, AttachShader, 2, NoCheck, Direct, U, U) \
  G(_bindAttribLocation, BindAttribLocation, 3, NoCheck, Direct, U, U, S) \
  G(_bindBuffer, BindBuffer, 2, NoCheck, Direct, U, U) \
  G(_bindFramebuffer, BindFramebuffer, 2, NoCheck, Direct, U, U) \
  G(_bindRenderbuffer, BindRenderbuffer, 2, NoCheck, Direct, U, U) \
  G(_bindTexture, BindTexture, 2, NoCheck, Direct, U, U) \
  G(blendColor, BlendColor, 4, NoCheck, Direct, F, F, F, F) \
  G(blendEquation, BlendEquation, 1, NoCheck, Direct, U) \
  G(blendEquationSeparate, BlendEquationSeparate, 2, NoCheck, Direct, U, U) \
  G(blendFunc, BlendFunc, 2, NoCheck, Direct, U, U) \
  G(blendFuncSeparate, BlendFuncSeparate, 4, NoCheck, Direct, U, U, U, U) \
  G(bufferData, BufferData, 4, NoCheck, BufferDataCall, U, V, U) \
  G(bufferSubData, BufferSubData, 4, NoCheck, BufferSubDataCall, U, I, V) \
  G(checkFramebufferStatus, CheckFramebufferStatus, 1, NoCheck, Direct, U) \
  G(clear, Clear, 1, NoCheck, Direct, U) \
  G(clearColor, ClearColor, 4, NoCheck, Direct, F, F, F, F) \
  G(clearDepthf, ClearDepthf, 1, NoCheck, Direct, F) \
  G(clearStencil, ClearStencil, 1, NoCheck, Direct, I) \
  G(colorMask, ColorMask, 4, NoCheck, Direct, B, B, B, B) \
  G(_compileShader, CompileShader, 1, NoCheck, Direct, U) \
  G(compressedTexImage2D, CompressedTexImage2D, 8, CompressedImageFits, Direct, U, I, U, I, I, I, I, V) \
  G(compressedTexSubImage2D, CompressedTexSubImage2D, 9, CompressedSubImageFits, Direct, U, I, I, I, I, I, U, I, V) \
  G(copyTexImage2D, CopyTexImage2D, 8, NoCheck, Direct, U, I, U, I, I, I, I, I) \
  G(copyTexSubImage2D, CopyTexSubImage2D, 8, NoCheck, Direct, U, I, I, I, I, I, I, I) \
  G(_createProgram, CreateProgram, 0, NoCheck, Direct) \
  G(_createShader, CreateShader, 1, NoCheck, Direct, U) \
  G(cullFace, CullFace, 1, NoCheck, Direct, U) \
  H(_deleteBuffer, DeleteBuffers, 2) \
  H(_deleteFramebuffer, DeleteFramebuffers, 2) \
  G(_deleteProgram, DeleteProgram, 1, NoCheck, Direct, U) \
  H(_deleteRenderbuffer, DeleteRenderbuffers, 2) \
  G(_deleteShader, DeleteShader, 1, NoCheck, Direct, U) \
  H(_deleteTexture, DeleteTextures, 2) \
  G(depthFunc, DepthFunc, 1, NoCheck, Direct, U) \
  G(depthMask, DepthMask, 1, NoCheck, Direct, B) \
  G(depthRangef, DepthRangef, 2, NoCheck, Direct, F, F) \
  G(detachShader, DetachShader, 2, NoCheck, Direct, U, U) \
  G(disable, Disable, 1, NoCheck, Direct, U) \
  G(disableVertexAttribArray, DisableVertexAttribArray, 1, NoCheck, Direct, U) \
  G(drawArrays, DrawArrays, 3, NoCheck, Direct, U, I, I) \
  G(drawElements, DrawElements, 4, IndicesFit, Direct, U, I, U, V) \
  G(enable, Enable, 1, NoCheck, Direct, U) \
  G(enableVertexAttribArray, EnableVertexAttribArray, 1, NoCheck, Direct, U) \
  G(finish, Finish, 0, NoCheck, Direct) \
  G(flush, Flush, 0, NoCheck, Direct) \
  G(framebufferRenderbuffer, FramebufferRenderbuffer, 4, NoCheck, Direct, U, U, U, U) \
  G(framebufferTexture2D, FramebufferTexture2D, 5, NoCheck, Direct, U, U, U, U, I) \
  G(frontFace, FrontFace, 1, NoCheck, Direct, U) \
  H(_createBuffer, GenBuffers, 2) \
  H(_createFramebuffer, GenFramebuffers, 2) \
  H(_createRenderbuffer, GenRenderbuffers, 2) \
  H(_createTexture, GenTextures, 2) \
  G(generateMipmap, GenerateMipmap, 1, NoCheck, Direct, U) \
  H(_getActiveAttrib, GetActiveAttrib, 7) \
  H(_getActiveUniform, GetActiveUniform, 7) \
  H(_getAttachedShaders, GetAttachedShaders, 4) \
  G(_getAttribLocation, GetAttribLocation, 2, NoCheck, Direct, U, S) \
  G(getError, GetError, 0, NoCheck, Direct) \
  H(_getProgramInfoLog, GetProgramInfoLog, 4) \
  H(_getProgramParameter, GetProgramiv, 3) \
  H(_getShaderInfoLog, GetShaderInfoLog, 4) \
  H(_getShaderSource, GetShaderSource, 4) \
  H(_getShaderParameter, GetShaderiv, 3) \
  H(getTexParameter, GetTexParameterfv, 3) \
  G(_getUniformLocation, GetUniformLocation, 2, NoCheck, Direct, U, SP) \
  H(_getUniform, GetUniformfv, 3) \
  G(hint, Hint, 2, NoCheck, Direct, U, U) \
  G(isBuffer, IsBuffer, 1, NoCheck, Direct, U) \
  G(isEnabled, IsEnabled, 1, NoCheck, Direct, U) \
  G(isFramebuffer, IsFramebuffer, 1, NoCheck, Direct, U) \
  G(isProgram, IsProgram, 1, NoCheck, Direct, U) \
  G(isRenderbuffer, IsRenderbuffer, 1, NoCheck, Direct, U) \
  G(isShader, IsShader, 1, NoCheck, Direct, U) \
  G(isTexture, IsTexture, 1, NoCheck, Direct, U) \
  G(lineWidth, LineWidth, 1, NoCheck, Direct, F) \
  G(_linkProgram, LinkProgram, 1, NoCheck, Direct, U) \
  G(pixelStorei, PixelStorei, 2, NoCheck, Direct, U, I) \
  G(polygonOffset, PolygonOffset, 2, NoCheck, Direct, F, F) \
  G(readPixels, ReadPixels, 7, ReadPixelsFits, Direct, I, I, I, I, U, U, V) \
  G(releaseShaderCompiler, ReleaseShaderCompiler, 0, NoCheck, Direct) \
  G(renderbufferStorage, RenderbufferStorage, 4, NoCheck, Direct, U, U, I, I) \
  G(sampleCoverage, SampleCoverage, 2, NoCheck, Direct, F, B) \
  G(scissor, Scissor, 4, NoCheck, Direct, I, I, I, I) \
  H(_shaderSource, ShaderSource, 4) \
  G(stencilFunc, StencilFunc, 3, NoCheck, Direct, U, I, U) \
  G(stencilFuncSeparate, StencilFuncSeparate, 4, NoCheck, Direct, U, U, I, U) \
  G(stencilMask, StencilMask, 1, NoCheck, Direct, U) \
  G(stencilMaskSeparate, StencilMaskSeparate, 2, NoCheck, Direct, U, U) \
  G(stencilOp, StencilOp, 3, NoCheck, Direct, U, U, U) \
  G(stencilOpSeparate, StencilOpSeparate, 4, NoCheck, Direct, U, U, U, U) \
  G(_texImage2D, TexImage2D, 9, TexImageFits, Direct, U, I, I, I, I, I, U, U, V) \
  G(texParameterf, TexParameterf, 3, NoCheck, Direct, U, U, F) \
  G(texParameteri, TexParameteri, 3, NoCheck, Direct, U, U, I) \
  G(_texSubImage2D, TexSubImage2D, 9, TexSubImageFits, Direct, U, I, I, I, I, I, U, U, V) \
  G(uniform1f, Uniform1f, 2, NoCheck, Direct, I, F) \
  G(uniform1fv, Uniform1fv, 3, VectorsFit<1>, Direct, I, I, FV) \
  G(uniform1i, Uniform1i, 2, NoCheck, Direct, I, I) \
  G(uniform1iv, Uniform1iv, 3, VectorsFit<1>, Direct, I, I, IV) \
  G(uniform2f, Uniform2f, 3, NoCheck, Direct, I, F, F) \
  G(uniform2fv, Uniform2fv, 3, VectorsFit<2>, Direct, I, I, FV) \
  G(uniform2i, Uniform2i, 3, NoCheck, Direct, I, I, I) \
  G(uniform2iv, Uniform2iv, 3, VectorsFit<2>, Direct, I, I, IV) \
  G(uniform3f, Uniform3f, 4, NoCheck, Direct, I, F, F, F) \
  G(uniform3fv, Uniform3fv, 3, VectorsFit<3>, Direct, I, I, FV) \
  G(uniform3i, Uniform3i, 4, NoCheck, Direct, I, I, I, I) \
  G(uniform3iv, Uniform3iv, 3, VectorsFit<3>, Direct, I, I, IV) \
  G(uniform4f, Uniform4f, 5, NoCheck, Direct, I, F, F, F, F) \
  G(uniform4fv, Uniform4fv, 3, VectorsFit<4>, Direct, I, I, FV) \
  G(uniform4i, Uniform4i, 5, NoCheck, Direct, I, I, I, I, I) \
  G(uniform4iv, Uniform4iv, 3, VectorsFit<4>, Direct, I, I, IV) \
  G(uniformMatrix2fv, UniformMatrix2fv, 4, MatrixFits<2>, OneMatrixCall, I, B, FV) \
  G(uniformMatrix3fv, UniformMatrix3fv, 4, MatrixFits<3>, OneMatrixCall, I, B, FV) \
  G(uniformMatrix4fv, UniformMatrix4fv, 4, MatrixFits<4>, OneMatrixCall, I, B, FV) \
  G(_useProgram, UseProgram, 1, NoCheck, Direct, U) \
  G(_validateProgram, ValidateProgram, 1, NoCheck, Direct, U) \
  G(vertexAttrib1f, VertexAttrib1f, 2, NoCheck, Direct, U, F) \
  G(vertexAttrib1fv, VertexAttrib1fv, 2, AttribFits<1>, Direct, U, FV) \
  G(vertexAttrib2f, VertexAttrib2f, 3, NoCheck, Direct, U, F, F) \
  G(vertexAttrib2fv, VertexAttrib2fv, 2, AttribFits<2>, Direct, U, FV) \
  G(vertexAttrib3f, VertexAttrib3f, 4, NoCheck, Direct, U, F, F, F) \
  G(vertexAttrib3fv, VertexAttrib3fv, 2, AttribFits<3>, Direct, U, FV) \
  G(vertexAttrib4f, VertexAttrib4f, 5, NoCheck, Direct, U, F, F, F, F) \
  G(vertexAttrib4fv, VertexAttrib4fv, 2, AttribFits<4>, Direct, U, FV) \
  G(vertexAttribPointer, VertexAttribPointer, 6, OffsetIntoArrayBuffer, OffsetPointerCall, U, I, U, B, I, I) \
  G(viewport, Viewport, 4, NoCheck, Direct, I, I, I, I)
// clang-format on

// The hand-written natives (jsb_opengl_manual.cpp) are declared by their rows.
#define MX_GL_DECLARE(script, Name, declared) MX_NATIVE(JSB_gl##Name);
// Turns one G row into a native. The scissor row becomes JSB_glScissor, which calls invoke<I, I,
// I, I> with glScissor, NoCheck{} and Direct{}; a row without argument kinds, such as finish,
// gives invoke<>. Check and Call are built afresh with no arguments, so they cannot carry settings
// except as template parameters, as VectorsFit<3> does. The using directive sits inside the body
// so that the short kind names do not spread through the file.
#define MX_GL_DEFINE(script, Entry, declared, Check, Call, ...)                 \
  MX_NATIVE(JSB_gl##Entry) {                                                    \
    using namespace jsb_gl;                                                     \
    MX_SITE_UNNAMED("JSB_gl" #Entry);                                           \
    return invoke<__VA_ARGS__>(cx, argc, vp, site, gl##Entry, Check{}, Call{}); \
  }
// First pass over the table: G rows become definitions, H rows only declarations. It has to come
// before kGlFunctions, which takes the address of each native.
MX_GL_TABLE(MX_GL_DEFINE, MX_GL_DECLARE)

namespace {
// The functions of `gl` are read-only besides enumerable and permanent.
#define MX_GL_ROW(script, Name, declared, ...) JS_FN(#script, JSB_gl##Name, declared, kConstantFlags),
// Second pass over the same table, with one macro for both kinds of row since it uses just the
// first three columns. Script name, native and declared length therefore come from a single row
// and cannot drift apart.
const JSFunctionSpec kGlFunctions[] = {MX_GL_TABLE(MX_GL_ROW, MX_GL_ROW) JS_FS_END};
// The extra 1 is the JS_FS_END terminator. Adding or removing a row stops the build until this
// number is changed too, so a function cannot vanish from the table unnoticed.
static_assert(sizeof kGlFunctions / sizeof kGlFunctions[0] == 127 + 1, "gl has 127 functions");
}  // namespace

// Defines the functions in table order, which is also the order a script meets them in when it
// enumerates `gl`.
void define_gl_functions(JSContext* cx, JS::HandleObject gl) { JS_DefineFunctions(cx, gl, kGlFunctions); }
