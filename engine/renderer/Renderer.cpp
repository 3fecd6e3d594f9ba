#include "renderer/Renderer.h"
#include "renderer/VisibleRect.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "platform/Image.h"
#include "renderer/GLPixelSizes.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/StencilClip.h"

namespace mirel2d {

// ---------------------------------------------------------------- commands

void QuadCommand::init(float globalOrder, unsigned int textureId, GLProgramState* state, const BlendFunc& blend,
                       const V3F_C4B_T2F_Quad* quads, ssize_t quadCount, const Mat4& modelView, uint32_t) {
  _globalOrder = globalOrder;
  _textureId = textureId;
  _state = state;
  _blend = blend;
  _quads = quads;
  _quadCount = quads && quadCount > 0 ? quadCount : 0;
  _modelView = modelView;
}

void TrianglesCommand::init(float globalOrder, unsigned int textureId, GLProgramState* state, const BlendFunc& blend,
                            const Triangles& triangles, const Mat4& modelView, uint32_t) {
  _globalOrder = globalOrder;
  _textureId = textureId;
  _state = state;
  _blend = blend;
  _triangles = triangles;
  _modelView = modelView;
}

void GroupCommand::init(float globalOrder) {
  _globalOrder = globalOrder;
  Director* director = Director::peekInstance();
  _renderQueueID = director ? director->getRenderer()->createRenderQueue() : -1;
}

// ---------------------------------------------------------------- renderer

struct Renderer::Entry {
  RenderCommand::Type type = RenderCommand::Type::UNKNOWN_COMMAND;
  float order = 0.0f;
  unsigned int texture = 0;
  GLProgramState* state = nullptr;  // retained
  BlendFunc blend;
  size_t vertStart = 0, vertCount = 0, indexStart = 0, indexCount = 0;
  std::function<void()> func;
  Ref* owner = nullptr;  // retained
  int queue = -1;
  size_t commands = 1;  // quad and triangles commands gathered into this entry
};

struct Renderer::Queue {
  std::vector<Entry> entries;
  bool ordered = true;  // all orders equal so far: no sort needed
};

namespace {

constexpr int kMaxGroupDepth = 64;

bool is_geometry(RenderCommand::Type type) {
  return type == RenderCommand::Type::QUAD_COMMAND || type == RenderCommand::Type::TRIANGLES_COMMAND;
}

GLProgramState* default_state(unsigned int texture) {
  return GLProgramState::getOrCreateWithGLProgramName(texture ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
                                                              : GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
}

}  // namespace

Renderer::Renderer() { _queues.resize(1); }

void Renderer::countImmediateDraw(size_t vertices) {
  if (Director* director = Director::peekInstance()) {
    director->getRenderer()->addDrawnBatches(1);
    director->getRenderer()->addDrawnVertices(static_cast<ssize_t>(vertices));
  }
}

Renderer::~Renderer() {
  clean();
  for (OpenGroup& group : _openGroups) group.owner->release();
}

void Renderer::noteOpenGroup(Ref* owner, std::function<void()> end) {
  if (!owner) return;
  owner->retain();
  _openGroups.push_back(OpenGroup{owner, std::move(end)});
}

void Renderer::forgetOpenGroup(Ref* owner) {
  for (auto it = _openGroups.begin(); it != _openGroups.end(); ++it) {
    if (it->owner != owner) continue;
    Ref* held = it->owner;
    _openGroups.erase(it);
    held->release();
    return;
  }
}

void Renderer::endOpenGroups() {
  // Their ends queue what is left and return: this render runs it.
  const bool visiting = _inFrameVisit;
  _inFrameVisit = true;
  while (!_openGroups.empty()) {
    OpenGroup group = _openGroups.back();
    group.owner->retain();
    log("Renderer: a render texture begun and never ended (a script error between begin and end?); ended at the "
        "end of the frame");
    if (group.end) group.end();
    // An end that did not forget it is not asked twice.
    forgetOpenGroup(group.owner);
    group.owner->release();
  }
  _inFrameVisit = visiting;
}

void Renderer::resetFrameState() {
  if (!GL::hasContext()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  resetClipsForFrame();
  glDepthMask(GL_TRUE);
}

int Renderer::createRenderQueue() {
  _queues.emplace_back();
  return static_cast<int>(_queues.size()) - 1;
}

void Renderer::pushGroup(int renderQueueID) {
  if (renderQueueID < 0 || static_cast<size_t>(renderQueueID) >= _queues.size()) {
    log("Renderer::pushGroup: no render queue %d", renderQueueID);
    return;
  }
  _groupStack.push_back(renderQueueID);
}

void Renderer::popGroup() {
  if (_groupStack.empty()) {
    log("Renderer::popGroup: no group to pop");
    return;
  }
  _groupStack.pop_back();
}

size_t Renderer::getQueuedCommandCount() const {
  size_t n = 0;
  for (const Queue& q : _queues)
    for (const Entry& e : q.entries) n += e.commands;
  return n;
}

size_t Renderer::getQueuedEntryCount() const {
  size_t n = 0;
  for (const Queue& q : _queues) n += q.entries.size();
  return n;
}

void Renderer::addCommand(RenderCommand* command, Ref* owner) { addCommand(command, getCurrentRenderQueue(), owner); }

void Renderer::addEntry(Entry&& entry, int renderQueueID) {
  Queue& queue = _queues[static_cast<size_t>(renderQueueID)];
  if (!queue.entries.empty() && queue.entries.front().order != entry.order) queue.ordered = false;
  if (entry.state) entry.state->retain();
  if (entry.owner) entry.owner->retain();
  queue.entries.push_back(std::move(entry));
}

void Renderer::addCommand(RenderCommand* command, int renderQueueID, Ref* owner) {
  if (!command) {
    log("Renderer::addCommand: the command is null");
    return;
  }
  if (renderQueueID < 0 || static_cast<size_t>(renderQueueID) >= _queues.size()) {
    log("Renderer::addCommand: no render queue %d", renderQueueID);
    return;
  }
  switch (command->getType()) {
    case RenderCommand::Type::QUAD_COMMAND: {
      auto* quad = static_cast<QuadCommand*>(command);
      if (quad->getQuadCount() <= 0) return;
      addGeometry(RenderCommand::Type::QUAD_COMMAND, quad->getTextureID(), quad->getGLProgramState(),
                  quad->getBlendType(), &quad->getQuads()->tl, static_cast<size_t>(quad->getQuadCount()) * 4, nullptr,
                  0, quad->getModelView(), renderQueueID, quad->getGlobalOrder());
      return;
    }
    case RenderCommand::Type::TRIANGLES_COMMAND: {
      auto* tri = static_cast<TrianglesCommand*>(command);
      const TrianglesCommand::Triangles& t = tri->getTriangles();
      if (!t.verts || !t.indices || t.vertCount <= 0 || t.indexCount <= 0) return;
      if (t.indexCount % 3 != 0) {
        log("Renderer::addCommand: %zd indices do not make triangles", t.indexCount);
        return;
      }
      addGeometry(RenderCommand::Type::TRIANGLES_COMMAND, tri->getTextureID(), tri->getGLProgramState(),
                  tri->getBlendType(), t.verts, static_cast<size_t>(t.vertCount), t.indices,
                  static_cast<size_t>(t.indexCount), tri->getModelView(), renderQueueID, tri->getGlobalOrder());
      return;
    }
    case RenderCommand::Type::CUSTOM_COMMAND: {
      Entry e;
      e.type = RenderCommand::Type::CUSTOM_COMMAND;
      e.order = command->getGlobalOrder();
      e.func = static_cast<CustomCommand*>(command)->func;
      e.owner = owner;
      addEntry(std::move(e), renderQueueID);
      return;
    }
    case RenderCommand::Type::GROUP_COMMAND: {
      const int target = static_cast<GroupCommand*>(command)->getRenderQueueID();
      if (target <= 0 || static_cast<size_t>(target) >= _queues.size() || target == renderQueueID) {
        log("Renderer::addCommand: the group's render queue %d is not valid here", target);
        return;
      }
      Entry e;
      e.type = RenderCommand::Type::GROUP_COMMAND;
      e.order = command->getGlobalOrder();
      e.queue = target;
      addEntry(std::move(e), renderQueueID);
      return;
    }
    default:
      log("Renderer::addCommand: unknown command type");
  }
}

// Consecutive geometry of one queue with the same order and draw state joins
// the last entry (a stable sort by order keeps such neighbours together), so
// a frame of many small meshes costs few entries and one copy per vertex.
void Renderer::addGeometry(RenderCommand::Type type, unsigned int textureId, GLProgramState* state,
                           const BlendFunc& blend, const V3F_C4B_T2F* verts, size_t vertCount,
                           const unsigned short* indices, size_t indexCount, const Mat4& mv, int renderQueueID,
                           float order) {
  if (vertCount > kMaxBatchVertices) {
    if (indices) {
      // 16-bit indices reach at most 65,536 vertices, well within a batch: the rest is never drawn.
      size_t used = 0;
      for (size_t i = 0; i < indexCount; ++i) used = std::max<size_t>(used, indices[i] + 1u);
      addGeometry(type, textureId, state, blend, verts, used, indices, indexCount, mv, renderQueueID, order);
      return;
    }
    // Quads go in runs a batch can take (the limit is a whole number of quads), in their order.
    for (size_t start = 0; start < vertCount; start += kMaxBatchVertices)
      addGeometry(type, textureId, state, blend, verts + start, std::min(kMaxBatchVertices, vertCount - start), nullptr,
                  0, mv, renderQueueID, order);
    return;
  }
  if (!state) state = default_state(textureId);
  std::vector<Entry>& entries = _queues[static_cast<size_t>(renderQueueID)].entries;
  Entry* last = entries.empty() ? nullptr : &entries.back();
  // Not while rendering: the last entry may already have run.
  const bool extend =
      !_rendering && last && is_geometry(last->type) && last->order == order && last->texture == textureId &&
      last->state == state && last->blend == blend && last->vertStart + last->vertCount == _verts.size() &&
      last->indexStart + last->indexCount == _indices.size() && last->vertCount + vertCount <= kMaxBatchVertices;
  const size_t vertStart = _verts.size();
  const size_t indexStart = _indices.size();
  // Indices are relative to their entry's first vertex.
  const uint32_t base = extend ? static_cast<uint32_t>(last->vertCount) : 0;
  if (indices) {
    _indices.resize(indexStart + indexCount);
    uint32_t* out = _indices.data() + indexStart;
    for (size_t i = 0; i < indexCount; ++i) {
      if (indices[i] >= vertCount) {
        log("Renderer::addCommand: index %u beyond %zu vertices", static_cast<unsigned>(indices[i]), vertCount);
        _indices.resize(indexStart);
        return;
      }
      out[i] = base + indices[i];
    }
  } else {
    // Quad corners tl, bl, tr, br: two triangles each.
    const size_t quads = vertCount / 4;
    _indices.resize(indexStart + quads * 6);
    uint32_t* out = _indices.data() + indexStart;
    for (size_t q = 0; q < quads; ++q) {
      const uint32_t b = base + static_cast<uint32_t>(q * 4);
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) *out++ = b + k;
    }
  }
  _verts.resize(vertStart + vertCount);
  V3F_C4B_T2F* out = _verts.data() + vertStart;
  const float* m = mv.m;
  for (size_t i = 0; i < vertCount; ++i) {
    const V3F_C4B_T2F& v = verts[i];
    const Vec3& p = v.vertices;
    out[i].vertices = Vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                           m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
    out[i].colors = v.colors;
    out[i].texCoords = v.texCoords;
  }
  const size_t addedIndices = _indices.size() - indexStart;
  if (extend) {
    last->vertCount += vertCount;
    last->indexCount += addedIndices;
    ++last->commands;
    return;
  }
  Entry e;
  e.type = type;
  e.order = order;
  e.texture = textureId;
  e.state = state;
  e.blend = blend;
  e.vertStart = vertStart;
  e.vertCount = vertCount;
  e.indexStart = indexStart;
  e.indexCount = addedIndices;
  addEntry(std::move(e), renderQueueID);
}

void Renderer::render() {
  if (_rendering) {
    log("Renderer::render: already rendering");
    return;
  }
  endOpenGroups();
  // Script ran since the frame began (a listener, a group's end): no cached binding is trusted.
  GL::invalidateStateCache();
  _rendering = true;
  runQueue(0, 0);
  flush();
  _rendering = false;
  clean();
  GLProgramState::releaseUnusedSharedStates();
}

void Renderer::renderQueueNow(int renderQueueID) {
  if (renderQueueID < 0 || static_cast<size_t>(renderQueueID) >= _queues.size()) return;
  if (std::find(_runningQueues.begin(), _runningQueues.end(), renderQueueID) != _runningQueues.end()) {
    log("Renderer::renderQueueNow: render queue %d is already running", renderQueueID);
    return;
  }
  const bool nested = _rendering;
  if (!nested) GL::invalidateStateCache();
  // What is pending belongs to the target in force before this queue's.
  flush();
  _rendering = true;
  runQueue(renderQueueID, 0);
  flush();
  _rendering = nested;
  // Outside a frame nothing else is pending: everything queued has run.
  if (!nested && !_inFrameVisit && _groupStack.empty())
    clean();
  else
    releaseQueue(_queues[static_cast<size_t>(renderQueueID)]);
}

void Renderer::runQueue(int renderQueueID, int depth) {
  if (depth > kMaxGroupDepth) {
    log("Renderer: render groups nest too deep");
    return;
  }
  _runningQueues.push_back(renderQueueID);
  struct Done {
    std::vector<int>& running;
    ~Done() { running.pop_back(); }
  } done{_runningQueues};
  Queue& queue = _queues[static_cast<size_t>(renderQueueID)];
  if (!queue.ordered) {
    std::stable_sort(queue.entries.begin(), queue.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    queue.ordered = true;
  }
  // Entries may be added while running (a custom command visiting, script
  // run inside a draw): index, don't iterate, and run a copy of each, which
  // stays put whatever is queued meanwhile.
  for (size_t i = 0; i < _queues[static_cast<size_t>(renderQueueID)].entries.size(); ++i) {
    const Entry e = _queues[static_cast<size_t>(renderQueueID)].entries[i];
    runEntry(e, depth);
  }
}

void Renderer::runEntry(const Entry& e, int depth) {
  switch (e.type) {
    case RenderCommand::Type::QUAD_COMMAND:
    case RenderCommand::Type::TRIANGLES_COMMAND: {
      const size_t pending = _batch.pendingVertices();
      const bool sameBatch = pending > 0 && e.texture == _batch.texture && e.state == _batch.state &&
                             e.blend == _batch.blend && pending + e.vertCount <= kMaxBatchVertices;
      if (!sameBatch) flush();
      _batch.texture = e.texture;
      _batch.state = e.state;
      _batch.blend = e.blend;
      if (!_batch.inPlace && _batch.verts.empty()) {
        // Alone so far: drawn from where it lies unless another entry joins.
        _batch.inPlace = true;
        _batch.vertStart = e.vertStart;
        _batch.vertCount = e.vertCount;
        _batch.indexStart = e.indexStart;
        _batch.indexCount = e.indexCount;
        break;
      }
      gatherInPlaceEntry();
      const uint32_t base = static_cast<uint32_t>(_batch.verts.size());
      _batch.verts.insert(_batch.verts.end(), _verts.begin() + static_cast<ptrdiff_t>(e.vertStart),
                          _verts.begin() + static_cast<ptrdiff_t>(e.vertStart + e.vertCount));
      for (size_t i = 0; i < e.indexCount; ++i) _batch.indices.push_back(base + _indices[e.indexStart + i]);
      break;
    }
    case RenderCommand::Type::CUSTOM_COMMAND: {
      flush();
      if (e.func && GL::hasContext()) e.func();
      break;
    }
    case RenderCommand::Type::GROUP_COMMAND:
      flush();
      runQueue(e.queue, depth + 1);
      flush();
      break;
    default:
      break;
  }
}

void Renderer::gatherInPlaceEntry() {
  if (!_batch.inPlace) return;
  _batch.inPlace = false;
  _batch.verts.assign(_verts.begin() + static_cast<ptrdiff_t>(_batch.vertStart),
                      _verts.begin() + static_cast<ptrdiff_t>(_batch.vertStart + _batch.vertCount));
  _batch.indices.assign(_indices.begin() + static_cast<ptrdiff_t>(_batch.indexStart),
                        _indices.begin() + static_cast<ptrdiff_t>(_batch.indexStart + _batch.indexCount));
}

void Renderer::flush() {
  if (_batch.pendingVertices() == 0) return;
  // Taken out by value: script run inside the draw (a state's callbacks) may
  // queue and draw batches of its own, which start from an empty one.
  Batch batch;
  std::swap(batch, _batch);
  drawBatch(batch);
  // The gathered storage serves the next batch unless another one began meanwhile.
  if (_batch.pendingVertices() == 0) {
    batch.verts.clear();
    batch.indices.clear();
    _batch.verts.swap(batch.verts);
    _batch.indices.swap(batch.indices);
  }
}

void Renderer::drawBatch(const Batch& batch) {
  ++_drawnBatches;
  _drawnVertices += static_cast<ssize_t>(batch.pendingVertices());
  if (!GL::hasContext() || !batch.state) return;
  // The state is held and applied first: its callbacks may run script, which
  // may let go of it, queue geometry (moving _verts) or bind what it likes.
  const RefPtr<GLProgramState> state(batch.state);
  const uint64_t generation = _geometryGeneration;
  state->apply(Mat4::IDENTITY);
  if (!state->hasLinkedProgram()) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  GL::bindTexture2D(batch.texture);
  GL::blendFunc(batch.blend.src, batch.blend.dst);
  // The geometry is looked up again after the state ran.
  if (!batch.inPlace) {
    setVertexAttribPointers(batch.verts.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, batch.indices.data());
    return;
  }
  if (generation != _geometryGeneration) {
    log("Renderer: the queues were emptied while a batch's state applied; the batch is not drawn");
    return;
  }
  setVertexAttribPointers(_verts.data() + batch.vertStart);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                 _indices.data() + batch.indexStart);
}

void Renderer::setVertexAttribPointers(const V3F_C4B_T2F* vertices) {
  const auto* base = reinterpret_cast<const char*>(vertices);
  constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V3F_C4B_T2F, vertices));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        base + offsetof(V3F_C4B_T2F, colors));
  glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                        base + offsetof(V3F_C4B_T2F, texCoords));
}

bool Renderer::readPixels(int x, int y, int width, int height, std::vector<unsigned char>* rgba) {
  if (!rgba || !GL::hasContext() || x < 0 || y < 0) return false;
  const size_t bytes = Image::checkedPixelBytes(width, height, 4);
  if (bytes == 0) {
    log("Renderer::readPixels: invalid rectangle %d x %d", width, height);
    return false;
  }
  rgba->assign(bytes, 0);
  glFinish();
  // Errors of earlier calls are not this read's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) continue;
  {
    // Exactly width * 4 bytes a row into the vector, whatever a script left set.
    const GL::EnginePixelStore store(true, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  }
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    log("Renderer::readPixels: GL refused the read (0x%x)", error);
    rgba->clear();
    return false;
  }
  return true;
}

void Renderer::releaseQueue(Queue& queue) {
  // Moved out first: a release may destroy a node whose destructor touches the renderer.
  // (It may also add queues, so `queue` is found again by its index afterwards.)
  const size_t index = static_cast<size_t>(&queue - _queues.data());
  std::vector<Entry> entries;
  entries.swap(queue.entries);
  queue.ordered = true;
  for (Entry& e : entries) {
    if (e.state) e.state->release();
    if (e.owner) e.owner->release();
  }
  entries.clear();
  // The storage goes back for the next frame unless something was queued meanwhile.
  if (index < _queues.size() && _queues[index].entries.empty()) _queues[index].entries.swap(entries);
}

void Renderer::clean() {
  flush();
  for (Queue& q : _queues) releaseQueue(q);
  _queues.resize(1);
  _groupStack.clear();
  _verts.clear();
  _indices.clear();
  ++_geometryGeneration;
  _batch.inPlace = false;
  _batch.verts.clear();
  _batch.indices.clear();
  _batch.state = nullptr;
}

}  // namespace mirel2d

namespace mirel2d {

namespace {
Rect gFrameVisibleRect;
}  // namespace

namespace visible_rect_detail {
const Rect* shown = nullptr;
}

void setFrameVisibleRect(const Rect* rect) {
  if (rect) gFrameVisibleRect = *rect;
  visible_rect_detail::shown = rect ? &gFrameVisibleRect : nullptr;
}

}  // namespace mirel2d
