#pragma once
// Cached GL bindings shared by everything that draws. Calls made without a
// current GL context do nothing; the cache forgets itself when the context
// changes (a new window), so names of a dead context are never trusted.

#include <cstdint>

namespace mirel2d {
namespace GL {

enum : uint32_t {
  VERTEX_ATTRIB_FLAG_NONE = 0,
  VERTEX_ATTRIB_FLAG_POSITION = 1u << 0,
  VERTEX_ATTRIB_FLAG_COLOR = 1u << 1,
  VERTEX_ATTRIB_FLAG_TEX_COORD = 1u << 2,
  VERTEX_ATTRIB_FLAG_NORMAL = 1u << 3,
  VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
      VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD,
};

// True while a GL context is current on this thread.
bool hasContext();
// Between the window system's start (first view) and its end (last view
// gone): outside it no context can be current, and asking would be an error.
void setWindowSystemUp(bool up);
// Identity of the current context (0 when none); never reused, even when a
// new context lands at a dead one's address.
uint64_t currentContext();
// The window system is about to destroy this context (a GLFWwindow).
void contextDestroyed(const void* context);
void invalidateStateCache();
void useProgram(unsigned int program);
void deleteProgram(unsigned int program);
void bindTexture2D(unsigned int textureId);
void bindTexture2DN(unsigned int unit, unsigned int textureId);
void deleteTexture(unsigned int textureId);
void blendFunc(uint32_t src, uint32_t dst);
// Enables the attribute arrays whose flag bits are set and disables the others.
void enableVertexAttribs(uint32_t flags);
// Disables every generic attribute array and points each at the start of a
// zero-filled buffer of the engine's, so that none keeps a pointer into client
// memory (the renderer's batches); leaves no buffer bound to GL_ARRAY_BUFFER
// or GL_ELEMENT_ARRAY_BUFFER.
void detachVertexAttribs();
// The generic attribute arrays of the current context (0 without one).
int vertexAttribCount();
// That zero-filled buffer in the current context; 0 before the first detach.
unsigned int detachedAttribBuffer();

}  // namespace GL
}  // namespace mirel2d
