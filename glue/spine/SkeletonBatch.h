#pragma once
// One process-wide pool of triangles commands for skeleton drawing: each
// attachment drawn takes a command and a private copy of its vertices; the
// pool rewinds after every frame's draw.

#include <cstdint>

#include "renderer/RenderCommand.h"

namespace mirel2d {
class EventDispatcher;
class EventListenerCustom;
class Renderer;
}  // namespace mirel2d

namespace spine {

class SkeletonBatch {
 public:
  struct Command {
    Command();
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    mirel2d::TrianglesCommand* trianglesCommand;
    // Its vertices are this command's own copy; its indices are borrowed.
    mirel2d::TrianglesCommand::Triangles* triangles;
    Command* next;
    // Vertices the copy has room for: a later frame reuses it when it fits.
    size_t vertexCapacity = 0;

   private:
    // Where the two pointers above point: one allocation per pooled command.
    mirel2d::TrianglesCommand _command;
    mirel2d::TrianglesCommand::Triangles _triangles;
  };

  static SkeletonBatch* sharedBatch();
  // Only for tests and shut-down: the next sharedBatch makes a new pool.
  static void destroyInstance();

  void queueTriangles(mirel2d::Renderer* renderer, float globalZOrder, unsigned int textureId,
                      mirel2d::GLProgramState* state, const mirel2d::BlendFunc& blend,
                      const mirel2d::TrianglesCommand::Triangles& triangles, const mirel2d::Mat4& transform,
                      uint32_t flags);
  // What "director_after_draw" does.
  void rewind() { _nextFree = _first; }

  const Command* firstCommand() const { return _first; }
  const Command* nextFreeCommand() const { return _nextFree; }
  size_t poolSize() const;

  virtual ~SkeletonBatch();

 private:
  SkeletonBatch();
  // The director (and its dispatcher) may be replaced: listen to the current one.
  void listenToDirector();
  void stopListening();

  Command* _first;
  Command* _nextFree;
  mirel2d::EventDispatcher* _dispatcher = nullptr;
  mirel2d::EventListenerCustom* _listener = nullptr;
};

}  // namespace spine
