/*
 * Keeps a shadow copy of the program, texture, blend and attribute settings, so that a request
 * matching what was last sent costs no GL call. The functions that change GL state first pass
 * through ready(), which refuses without a context and marks the copy unknown when the context
 * identity differs from the recorded one. Identities come from a counter rather than the context's
 * address, and they also key the zero-filled buffers that detached attributes point at.
 */
#include "renderer/GLStateCache.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace mirel2d {
namespace GL {

namespace {

constexpr unsigned kTextureUnits = 16;
// Room for 64 vertices of four floats: an array detached there reads zeros.
constexpr GLsizeiptr kDetachedBufferBytes = 1024;
// More than any GL has; an answer beyond it is not trusted.
constexpr GLint kMaxVertexAttribs = 64;

struct State {
  uint64_t context = 0;
  unsigned program = 0;
  unsigned textures[kTextureUnits] = {};
  unsigned activeUnit = 0;
  uint32_t blendSrc = GL_ONE;
  uint32_t blendDst = GL_ZERO;
  uint32_t attribs = 0;
};

State s_state;
// Live contexts and their identities.
std::unordered_map<const void*, uint64_t> s_contexts;
uint64_t s_lastContextId = 0;
// The zero-filled buffer of each live context, by context identity.
std::unordered_map<uint64_t, unsigned> s_detachedBuffers;

// False without a context; resets the cache when the context changed.
bool ready() {
  const uint64_t ctx = currentContext();
  if (!ctx) return false;
  if (ctx != s_state.context) {
    s_state = State();
    s_state.context = ctx;
    // All bits set stands for "unknown": it differs from the values callers normally pass, so the
    // first request after a reset reaches GL.
    s_state.program = ~0u;
    s_state.blendSrc = s_state.blendDst = ~0u;
    for (unsigned& t : s_state.textures) t = ~0u;
    s_state.activeUnit = ~0u;
    s_state.attribs = ~0u;
  }
  return true;
}

}  // namespace

bool s_windowSystemUp = false;

void setWindowSystemUp(bool up) { s_windowSystemUp = up; }

bool hasContext() { return s_windowSystemUp && glfwGetCurrentContext() != nullptr; }

uint64_t currentContext() {
  const void* ctx = s_windowSystemUp ? glfwGetCurrentContext() : nullptr;
  if (!ctx) return 0;
  auto it = s_contexts.find(ctx);
  if (it != s_contexts.end()) return it->second;
  // Incrementing first means 0 is never handed out, which leaves it free to mean "no context".
  const uint64_t id = ++s_lastContextId;
  s_contexts.emplace(ctx, id);
  return id;
}

void contextDestroyed(const void* context) {
  auto it = s_contexts.find(context);
  // The identity must be read before its entry is erased below. Only the recorded buffer name is
  // dropped here, with no GL call.
  if (it != s_contexts.end()) s_detachedBuffers.erase(it->second);
  s_contexts.erase(context);
  s_state.context = 0;
}

// No live context has identity 0, so the next ready() sees a mismatch and resets everything.
void invalidateStateCache() { s_state.context = 0; }

void useProgram(unsigned int program) {
  if (!ready() || program == s_state.program) return;
  s_state.program = program;
  glUseProgram(program);
}

void deleteProgram(unsigned int program) {
  if (!ready() || program == 0) return;
  // GL may give a deleted name to a new program; were it still recorded here, useProgram() would
  // skip binding the new one.
  if (program == s_state.program) s_state.program = ~0u;
  glDeleteProgram(program);
}

void bindTexture2DN(unsigned int unit, unsigned int textureId) {
  if (!ready() || unit >= kTextureUnits) return;
  if (s_state.textures[unit] == textureId) return;
  s_state.textures[unit] = textureId;
  if (s_state.activeUnit != unit) {
    s_state.activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
  }
  glBindTexture(GL_TEXTURE_2D, textureId);
}

void bindTexture2D(unsigned int textureId) { bindTexture2DN(0, textureId); }

void deleteTexture(unsigned int textureId) {
  if (!ready() || textureId == 0) return;
  // One texture can be bound on several units, so the search does not stop at the first match.
  for (unsigned& t : s_state.textures)
    if (t == textureId) t = ~0u;
  glDeleteTextures(1, &textureId);
}

void blendFunc(uint32_t src, uint32_t dst) {
  if (!ready() || (src == s_state.blendSrc && dst == s_state.blendDst)) return;
  s_state.blendSrc = src;
  s_state.blendDst = dst;
  // Source times one plus destination times zero is just the source, so blending can be switched
  // off.
  if (src == GL_ONE && dst == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(src, dst);
  }
}

void enableVertexAttribs(uint32_t flags) {
  if (!ready()) return;
  for (unsigned i = 0; i < 4; ++i) {
    const uint32_t bit = 1u << i;
    const bool want = (flags & bit) != 0;
    // With 0b0111 recorded and 0b0011 wanted, only array 2 is touched. In the unknown state all
    // four are set explicitly.
    if (s_state.attribs != ~0u && ((s_state.attribs & bit) != 0) == want) continue;
    if (want)
      glEnableVertexAttribArray(i);
    else
      glDisableVertexAttribArray(i);
  }
  // The mask also keeps the record from ever equalling the unknown marker.
  s_state.attribs = flags & 0xFu;
}

void detachVertexAttribs() {
  if (!ready()) return;
  // A reference into the map, starting at 0 for a new context, so glGenBuffers below stores the
  // name directly.
  unsigned& buffer = s_detachedBuffers[s_state.context];
  // A script may have deleted it through gl: then it is made again.
  if (buffer != 0 && glIsBuffer(buffer)) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
  } else {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::vector<unsigned char> zeros(static_cast<size_t>(kDetachedBufferBytes), 0);
    glBufferData(GL_ARRAY_BUFFER, kDetachedBufferBytes, zeros.data(), GL_STATIC_DRAW);
  }
  const int count = vertexAttribCount();
  for (GLint i = 0; i < count; ++i) {
    glDisableVertexAttribArray(static_cast<GLuint>(i));
    // The pointer call captures whichever buffer is bound to GL_ARRAY_BUFFER, so the unbinding
    // must come after this loop.
    glVertexAttribPointer(static_cast<GLuint>(i), 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  s_state.attribs = VERTEX_ATTRIB_FLAG_NONE;
}

int vertexAttribCount() {
  if (!hasContext()) return 0;
  GLint count = 0;
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
  return std::clamp(count, 0, kMaxVertexAttribs);
}

unsigned int detachedAttribBuffer() {
  const uint64_t ctx = currentContext();
  auto it = s_detachedBuffers.find(ctx);
  return ctx && it != s_detachedBuffers.end() ? it->second : 0;
}

}  // namespace GL
}  // namespace mirel2d
