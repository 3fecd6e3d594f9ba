#pragma once
// What nodes hand the renderer during a visit. The renderer copies what it
// needs when a command is added (quads and triangles already moved to world
// space), so a command may live on the stack or be reused at once.

#include <sys/types.h>

#include <cstdint>
#include <functional>

#include "base/Types.h"
#include "math/Mat4.h"

namespace mirel2d {

class GLProgramState;

class RenderCommand {
 public:
  enum class Type { UNKNOWN_COMMAND, QUAD_COMMAND, CUSTOM_COMMAND, GROUP_COMMAND, TRIANGLES_COMMAND };
  virtual ~RenderCommand() = default;
  Type getType() const { return _type; }
  // Commands of a queue run by this order (stable: equal orders keep their arrival).
  float getGlobalOrder() const { return _globalOrder; }

 protected:
  explicit RenderCommand(Type type) : _type(type) {}
  Type _type;
  float _globalOrder = 0.0f;
};

// Textured (texture id 0: coloured) quads drawn with a program state and a
// blend function. Consecutive quad and triangle commands sharing texture,
// state and blend are drawn in one call.
class QuadCommand : public RenderCommand {
 public:
  QuadCommand() : RenderCommand(Type::QUAD_COMMAND) {}
  void init(float globalOrder, unsigned int textureId, GLProgramState* state, const BlendFunc& blend,
            const V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView, uint32_t flags = 0);
  unsigned int getTextureID() const { return _textureId; }
  GLProgramState* getGLProgramState() const { return _state; }
  const BlendFunc& getBlendType() const { return _blend; }
  const V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
  ssize_t getQuadCount() const { return _quadCount; }
  const Mat4& getModelView() const { return _modelView; }

 private:
  unsigned int _textureId = 0;
  GLProgramState* _state = nullptr;
  BlendFunc _blend = BlendFunc::DISABLE;
  const V3F_C4B_T2F_Quad* _quads = nullptr;
  ssize_t _quadCount = 0;
  Mat4 _modelView;
};

// Indexed textured triangles (indices into the given vertices).
class TrianglesCommand : public RenderCommand {
 public:
  struct Triangles {
    const V3F_C4B_T2F* verts = nullptr;
    const unsigned short* indices = nullptr;
    ssize_t vertCount = 0;
    ssize_t indexCount = 0;
  };
  TrianglesCommand() : RenderCommand(Type::TRIANGLES_COMMAND) {}
  void init(float globalOrder, unsigned int textureId, GLProgramState* state, const BlendFunc& blend,
            const Triangles& triangles, const Mat4& modelView, uint32_t flags = 0);
  unsigned int getTextureID() const { return _textureId; }
  GLProgramState* getGLProgramState() const { return _state; }
  const BlendFunc& getBlendType() const { return _blend; }
  const Triangles& getTriangles() const { return _triangles; }
  const Mat4& getModelView() const { return _modelView; }

 private:
  unsigned int _textureId = 0;
  GLProgramState* _state = nullptr;
  BlendFunc _blend = BlendFunc::DISABLE;
  Triangles _triangles;
  Mat4 _modelView;
};

// A function run at its place in the queue (only with a GL context). The
// renderer keeps `owner` (when given) alive until the function has run.
class CustomCommand : public RenderCommand {
 public:
  CustomCommand() : RenderCommand(Type::CUSTOM_COMMAND) {}
  void init(float globalOrder) { _globalOrder = globalOrder; }
  std::function<void()> func;
};

// Runs a whole render queue at its place: what was added between
// Renderer::pushGroup(id) and popGroup() lands in that queue.
class GroupCommand : public RenderCommand {
 public:
  GroupCommand() : RenderCommand(Type::GROUP_COMMAND) {}
  // Takes a new queue of the director's renderer.
  void init(float globalOrder);
  void init(float globalOrder, int renderQueueID) {
    _globalOrder = globalOrder;
    _renderQueueID = renderQueueID;
  }
  int getRenderQueueID() const { return _renderQueueID; }

 private:
  int _renderQueueID = -1;
};

}  // namespace mirel2d
