#pragma once
// The draw-command queue: nodes add commands during the visit, the director
// runs them after the visit (render) and empties the queues (clean). Queue 0
// is the frame's; groups (render textures, clipping) get queues of their own.
// Without a GL context everything is queued and batched as usual, and only
// the GL work is skipped.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Types.h"
#include "renderer/RenderCommand.h"

namespace mirel2d {

class Ref;

class Renderer {
 public:
  // Quads and triangles of one batch; a batch is flushed before it grows past
  // this, and a larger command is queued as several batches.
  static constexpr size_t kMaxBatchVertices = 65536 * 4;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Into the current queue (the top of the group stack). A custom command's
  // owner (optional) is retained until the queue has run.
  void addCommand(RenderCommand* command, Ref* owner = nullptr);
  void addCommand(RenderCommand* command, int renderQueueID, Ref* owner = nullptr);
  // A new empty queue; its id is valid until clean().
  int createRenderQueue();
  void pushGroup(int renderQueueID);
  void popGroup();
  int getCurrentRenderQueue() const { return _groupStack.empty() ? 0 : _groupStack.back(); }
  size_t getQueuedCommandCount() const;
  // Queued entries: consecutive quad and triangles commands of one queue that
  // share order, texture, state and blend are gathered into one as they come.
  size_t getQueuedEntryCount() const;

  // Ends what was begun and never ended (see noteOpenGroup), runs queue 0
  // (and the groups it names), then clean().
  void render();
  // Runs one queue now (a render texture ending outside a frame, or ending
  // while the frame is drawn), then forgets its commands. A queue already
  // running is refused (logged).
  void renderQueueNow(int renderQueueID);
  bool isRendering() const { return _rendering; }
  // A group its owner (retained meanwhile) has begun: left open when the
  // frame is drawn, `end` is called first (logged), so the frame's queue is
  // whole again and the next frames draw.
  void noteOpenGroup(Ref* owner, std::function<void()> end);
  void forgetOpenGroup(Ref* owner);
  // The GL state every frame starts from: the window's framebuffer, no clip,
  // every colour channel and stencil bit writable.
  static void resetFrameState();
  // Drops every queued command (and the references they hold).
  void clean();
  // Set by the director while it visits the scene: groups then wait for the frame's render().
  void setFrameVisitActive(bool active) { _inFrameVisit = active; }
  bool isFrameVisitActive() const { return _inFrameVisit; }

  // Draw calls and vertices since the last clearDrawStats() (the director clears them at each frame).
  ssize_t getDrawnBatches() const { return _drawnBatches; }
  ssize_t getDrawnVertices() const { return _drawnVertices; }
  void addDrawnBatches(ssize_t n) { _drawnBatches += n; }
  void addDrawnVertices(ssize_t n) { _drawnVertices += n; }
  // Counts one draw made with GL outside the batches (a custom command's
  // own drawing) in the director's renderer.
  static void countImmediateDraw(size_t vertices);
  void clearDrawStats() { _drawnBatches = _drawnVertices = 0; }

  // RGBA of a rectangle of the bound framebuffer, rows bottom to top; false
  // (and nothing read) without a GL context or for an empty or oversized rectangle.
  static bool readPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba);

  // Points the position, colour and texture-coordinate attributes at client
  // memory holding V3F_C4B_T2F vertices (no buffer bound) and enables them.
  static void setVertexAttribPointers(const V3F_C4B_T2F* vertices);

  // Ends the pending batch (custom commands that draw call this first).
  void flush();

 private:
  struct Entry;
  struct Queue;
  // The pending batch: one entry's geometry drawn where it lies in _verts and
  // _indices, or, once a second entry joins, copies gathered here.
  struct Batch {
    bool inPlace = false;
    size_t vertStart = 0, vertCount = 0, indexStart = 0, indexCount = 0;
    std::vector<V3F_C4B_T2F> verts;
    std::vector<uint32_t> indices;
    unsigned int texture = 0;
    GLProgramState* state = nullptr;  // retained by its entries
    BlendFunc blend;
    size_t pendingVertices() const { return inPlace ? vertCount : verts.size(); }
  };
  void addEntry(Entry&& entry, int renderQueueID);
  void addGeometry(RenderCommand::Type type, unsigned int textureId, GLProgramState* state, const BlendFunc& blend,
                   const V3F_C4B_T2F* verts, size_t vertCount, const unsigned short* indices, size_t indexCount,
                   const Mat4& modelView, int renderQueueID, float order);
  void runQueue(int renderQueueID, int depth);
  void runEntry(const Entry& entry, int depth);
  void gatherInPlaceEntry();
  void drawBatch(const Batch& batch);
  void releaseQueue(Queue& queue);

  void endOpenGroups();

  std::vector<Queue> _queues;
  std::vector<int> _groupStack;
  std::vector<int> _runningQueues;
  struct OpenGroup {
    Ref* owner;  // retained
    std::function<void()> end;
  };
  std::vector<OpenGroup> _openGroups;
  // World-space vertices of queued geometry and their indices (relative to
  // their entry). They move as more is queued; clean() empties them and
  // counts one more generation.
  std::vector<V3F_C4B_T2F> _verts;
  std::vector<uint32_t> _indices;
  uint64_t _geometryGeneration = 0;
  Batch _batch;
  bool _inFrameVisit = false;
  bool _rendering = false;
  ssize_t _drawnBatches = 0;
  ssize_t _drawnVertices = 0;
};

}  // namespace mirel2d
