/*
 * Keeps the vertices of queued skeleton triangles alive until the renderer has drawn them, in a
 * linked list of commands reused from frame to frame. queueTriangles fills the command at
 * _nextFree and steps on; the director's after-draw event moves _nextFree back to the start. Each
 * queueing call first checks that the listener sits on the current director's dispatcher, because
 * without that event the list would grow with every draw.
 */
#include "glue/spine/SkeletonBatch.h"

#include <cstdlib>
#include <cstring>

#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"
#include "renderer/Renderer.h"

namespace spine {

namespace {
SkeletonBatch* shared_batch = nullptr;
}

SkeletonBatch::Command::Command() : trianglesCommand(&_command), triangles(&_triangles), next(nullptr) {}

SkeletonBatch::Command::~Command() { std::free(const_cast<mirel2d::V3F_C4B_T2F*>(triangles->verts)); }

SkeletonBatch* SkeletonBatch::sharedBatch() {
  if (!shared_batch) shared_batch = new SkeletonBatch();
  return shared_batch;
}

void SkeletonBatch::destroyInstance() {
  delete shared_batch;
  shared_batch = nullptr;
}

SkeletonBatch::SkeletonBatch() : _first(new Command()), _nextFree(_first) { listenToDirector(); }

SkeletonBatch::~SkeletonBatch() {
  // The listener's callback holds this, so it is removed before the commands go.
  stopListening();
  for (Command* c = _first; c;) {
    Command* next = c->next;
    delete c;
    c = next;
  }
}

// The dispatcher is retained while listened to, so a later one never
// shares its address unnoticed.
void SkeletonBatch::listenToDirector() {
  mirel2d::Director* director = mirel2d::Director::peekInstance();
  mirel2d::EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
  if (!dispatcher || dispatcher == _dispatcher) return;
  // The old listener must come off its own dispatcher before _dispatcher is overwritten.
  stopListening();
  _dispatcher = dispatcher;
  _dispatcher->retain();
  _listener = dispatcher->addCustomEventListener(mirel2d::Director::EVENT_AFTER_DRAW,
                                                 [this](mirel2d::EventCustom*) { rewind(); });
  if (_listener) _listener->retain();
}

void SkeletonBatch::stopListening() {
  if (_dispatcher && _listener) _dispatcher->removeEventListener(_listener);
  if (_listener) _listener->release();
  if (_dispatcher) _dispatcher->release();
  _listener = nullptr;
  _dispatcher = nullptr;
}

size_t SkeletonBatch::poolSize() const {
  size_t n = 0;
  for (const Command* c = _first; c; c = c->next) ++n;
  return n;
}

void SkeletonBatch::queueTriangles(mirel2d::Renderer* renderer, float globalZOrder, unsigned int textureId,
                                   mirel2d::GLProgramState* state, const mirel2d::BlendFunc& blend,
                                   const mirel2d::TrianglesCommand::Triangles& triangles,
                                   const mirel2d::Mat4& transform, uint32_t flags) {
  listenToDirector();
  Command* command = _nextFree;
  mirel2d::TrianglesCommand::Triangles* own = command->triangles;
  const size_t count = triangles.vertCount > 0 ? static_cast<size_t>(triangles.vertCount) : 0;
  // The earlier frame's copy has been drawn: reuse it when it is large enough.
  if (!own->verts || count > command->vertexCapacity) {
    std::free(const_cast<mirel2d::V3F_C4B_T2F*>(own->verts));
    // Cleared before the allocation, so that a failed malloc drops only this draw and the
    // command's next use tries again.
    own->verts = nullptr;
    command->vertexCapacity = 0;
    // malloc(0) may return null, which would look like a failure, so an empty run asks for one
    // byte.
    auto* copy = static_cast<mirel2d::V3F_C4B_T2F*>(std::malloc(count ? count * sizeof(mirel2d::V3F_C4B_T2F) : 1));
    if (!copy) return;
    own->verts = copy;
    command->vertexCapacity = count;
  }
  auto* copy = const_cast<mirel2d::V3F_C4B_T2F*>(own->verts);
  if (count) std::memcpy(copy, triangles.verts, count * sizeof(mirel2d::V3F_C4B_T2F));
  own->vertCount = static_cast<ssize_t>(count);
  own->indexCount = triangles.indexCount;
  own->indices = triangles.indices;
  command->trianglesCommand->init(globalZOrder, textureId, state, blend, *own, transform, flags);
  if (renderer) renderer->addCommand(command->trianglesCommand);
  // A spare command always follows the last one used, so _nextFree is never null: three draws in
  // the first frame leave a pool of four.
  if (!command->next) command->next = new Command();
  _nextFree = command->next;
}

}  // namespace spine
