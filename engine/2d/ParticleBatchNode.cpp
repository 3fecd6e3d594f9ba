/*
 * Gathers the quads of child particle systems into one texture atlas and draws them from there. On
 * each draw, updateAtlas empties the atlas, walks the sorted children, appends their transformed
 * quads and notes one run per system; draw then issues a command for each run. Adding a system
 * gives it a pointer back to this node, and the removal paths and the destructor clear that
 * pointer, since a system must not keep it once it has left or the node is gone. The atlas is
 * retained here, and most methods allow for it being null.
 */
#include "2d/ParticleBatchNode.h"

#include <algorithm>
#include <vector>

#include "2d/ParticleSystemQuad.h"
#include "base/Create.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {

// Both init paths use this; initWithFile asks before loading, so a bad capacity does not cost a
// texture load.
bool capacityInRange(int capacity, const char* what) {
  if (capacity >= 0 && capacity <= TextureAtlas::kMaxCapacity) return true;
  log("ParticleBatchNode::%s: capacity %d is out of range (0 to %ld)", what, capacity,
      static_cast<long>(TextureAtlas::kMaxCapacity));
  return false;
}

// The batch nodes removing all their children. A system added meanwhile (by
// an exit handler) goes in that same walk, which passes by removeChild: it
// takes no batch node, or it would keep a pointer nothing clears.
std::vector<const ParticleBatchNode*>& removingAll() {
  static std::vector<const ParticleBatchNode*> batches;
  return batches;
}

}  // namespace

ParticleBatchNode* ParticleBatchNode::create(const std::string& fileImage, int capacity) {
  return createAutoreleased<ParticleBatchNode>(
      [&](ParticleBatchNode* b) { return b->initWithFile(fileImage, capacity); });
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
  return createAutoreleased<ParticleBatchNode>(
      [&](ParticleBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

// Systems can outlive this node when others retain them, so their pointers back to it are cleared
// first.
ParticleBatchNode::~ParticleBatchNode() {
  for (Node* child : _children)
    if (auto* system = dynamic_cast<ParticleSystem*>(child)) system->setBatchNode(nullptr);
  if (_textureAtlas) _textureAtlas->release();
}

bool ParticleBatchNode::initWithFile(const std::string& fileImage, int capacity) {
  if (!capacityInRange(capacity, "initWithFile")) return false;
  Texture2D* texture = fileImage.empty() ? nullptr : TextureCache::getInstance()->addImage(fileImage);
  if (!texture) {
    log("ParticleBatchNode::initWithFile: no texture from '%s'", fileImage.c_str());
    return false;
  }
  return initWithTexture(texture, capacity);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
  if (!capacityInRange(capacity, "initWithTexture")) return false;
  // The new atlas is complete before the old one is released, so a failed call leaves the node
  // with its former atlas and blend.
  auto* atlas = new TextureAtlas();
  if (!atlas->initWithTexture(texture, capacity)) {
    atlas->release();
    return false;
  }
  if (_textureAtlas) _textureAtlas->release();
  _textureAtlas = atlas;
  // A null texture counts as premultiplied here. A blend set earlier with setBlendFunc is dropped,
  // and later textures pick the blend again.
  _blendFunc = texture && !texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                            : BlendFunc::ALPHA_PREMULTIPLIED;
  _blendChosen = false;
  return true;
}

// Run before Node::addChild by both overloads, so a refused node never becomes a child. A system
// that is still tied to some batch node is refused even if it has no parent.
bool ParticleBatchNode::mayAdopt(Node* child) {
  auto* system = dynamic_cast<ParticleSystem*>(child);
  if (!system) {
    log("ParticleBatchNode::addChild: only particle systems can be added");
    return false;
  }
  if (system->getParent() || system->getBatchNode()) {
    log("ParticleBatchNode::addChild: the system already has a parent");
    return false;
  }
  return true;
}

// Once it is a child: a system takes no batch node but its parent.
void ParticleBatchNode::adopted(Node* child) {
  // Tested rather than assumed: if Node::addChild did not leave the child here, the removal walks
  // of this node would not reach it to clear the pointer.
  if (child->getParent() != this) return;
  const auto& removing = removingAll();
  if (std::find(removing.begin(), removing.end(), this) != removing.end()) return;
  // The unchecked cast relies on mayAdopt having accepted this child as a ParticleSystem.
  static_cast<ParticleSystem*>(child)->setBatchNode(this);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
  if (!child || !mayAdopt(child)) return;
  Node::addChild(child, localZOrder, tag);
  adopted(child);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child || !mayAdopt(child)) return;
  Node::addChild(child, localZOrder, name);
  adopted(child);
}

void ParticleBatchNode::removeChild(Node* child, bool cleanup) {
  if (!child || child->getParent() != this) return;
  // Cleared while the child is still held by the list; after Node::removeChild it may no longer
  // exist.
  if (auto* system = dynamic_cast<ParticleSystem*>(child)) system->setBatchNode(nullptr);
  Node::removeChild(child, cleanup);
}

void ParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  const RefPtr<ParticleBatchNode> hold(this);  // the exit handlers may let it go
  for (Node* child : _children)
    if (auto* system = dynamic_cast<ParticleSystem*>(child)) system->setBatchNode(nullptr);
  // Marked only after the current systems have let go of the node. From here until the erase
  // below, adopted leaves new arrivals without a batch node.
  removingAll().push_back(this);
  Node::removeAllChildrenWithCleanup(cleanup);
  auto& removing = removingAll();
  // Takes out a single entry, so with nested calls the node stays marked until the outermost one
  // is done. The entry must be present, as the result of find is not checked.
  removing.erase(std::find(removing.begin(), removing.end(), this));
  if (_textureAtlas) _textureAtlas->removeAllQuads();
}

void ParticleBatchNode::removeChildAtIndex(int index, bool doCleanup) {
  // Sorting first makes the index refer to the order in which the children are drawn, not the
  // order in which they were added.
  sortAllChildren();
  if (index < 0 || static_cast<size_t>(index) >= _children.size()) {
    log("ParticleBatchNode::removeChildAtIndex: index %d outside the %zu children", index, _children.size());
    return;
  }
  removeChild(_children[static_cast<size_t>(index)], doCleanup);
}

void ParticleBatchNode::insertChild(ParticleSystem* system, int index) {
  if (!system || system->getParent() != this) {
    log("ParticleBatchNode::insertChild: the system is not a child of this batch node");
    return;
  }
  const ssize_t total = _textureAtlas ? _textureAtlas->getTotalQuads() : 0;
  // An index equal to the quad count is accepted and means the end of the atlas.
  if (index < 0 || index > total) {
    log("ParticleBatchNode::insertChild: index %d outside the %ld quads", index, static_cast<long>(total));
    return;
  }
  // Only the index is recorded and no quads move here. The next updateAtlas gives each visible
  // ParticleSystemQuad a fresh index.
  system->setAtlasIndex(index);
}

void ParticleBatchNode::disableParticle(int particleIndex) {
  if (!_textureAtlas || particleIndex < 0 || particleIndex >= _textureAtlas->getTotalQuads()) {
    log("ParticleBatchNode::disableParticle: index %d outside the atlas", particleIndex);
    return;
  }
  V3F_C4B_T2F_Quad quad = _textureAtlas->getQuads()[static_cast<size_t>(particleIndex)];
  // With all four corners on one point the quad has no area and covers no pixels. The system's own
  // particle is untouched, so the next refill brings the quad back.
  quad.bl.vertices = quad.br.vertices = quad.tl.vertices = quad.tr.vertices = Vec3(0, 0, 0);
  _textureAtlas->updateQuad(quad, particleIndex);
}

Texture2D* ParticleBatchNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

void ParticleBatchNode::setTexture(Texture2D* texture) {
  if (!_textureAtlas) return;
  _textureAtlas->setTexture(texture);
  // setTexture is virtual: the walk holds the systems and takes only those still here.
  const std::vector<RefPtr<Node>> snapshot(_children.begin(), _children.end());
  for (const RefPtr<Node>& child : snapshot)
    if (auto* system = dynamic_cast<ParticleSystem*>(child.get()); system && child->getParent() == this)
      system->setTexture(texture);
  if (texture && !_blendChosen)
    _blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void ParticleBatchNode::setTextureAtlas(TextureAtlas* atlas) {
  if (atlas == _textureAtlas) return;
  // The new atlas is retained before the old one is released, in case the old one holds the last
  // other reference to it. Texture and blend settings of the children are left alone.
  if (atlas) atlas->retain();
  if (_textureAtlas) _textureAtlas->release();
  _textureAtlas = atlas;
}

// Quads are packed without gaps in child order. If the first system has 3 quads and the second 2,
// the runs are (first 0, count 3) and (first 3, count 2). Hidden systems take no space, and _runs
// is cleared even without an atlas so that no old ranges remain.
void ParticleBatchNode::updateAtlas() {
  _runs.clear();
  if (!_textureAtlas) return;
  _textureAtlas->removeAllQuads();
  sortAllChildren();
  for (Node* child : _children) {
    auto* system = dynamic_cast<ParticleSystemQuad*>(child);
    if (!system || !system->isVisible()) continue;
    const ssize_t first = _textureAtlas->getTotalQuads();
    system->setAtlasIndex(static_cast<int>(first));
    const Mat4& toBatch = system->getNodeToParentTransform();
    // The quad is copied on purpose: the system keeps its corners in its own space, and only the
    // copy is moved. For a system shifted by (100, 20), a corner at (5, 0) enters the atlas as
    // (105, 20).
    for (V3F_C4B_T2F_Quad quad : system->getQuads()) {
      // At the largest capacity the remaining quads of this system are dropped. Later systems then
      // add nothing and get no run.
      if (_textureAtlas->getTotalQuads() >= TextureAtlas::kMaxCapacity) break;
      for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->vertices = toBatch.transformPoint(v->vertices);
      _textureAtlas->insertQuad(quad, _textureAtlas->getTotalQuads());
    }
    const ssize_t count = _textureAtlas->getTotalQuads() - first;
    if (count > 0) _runs.push_back(Run{first, count, system->getBlendFunc()});
  }
}

void ParticleBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  // Must come before the emptiness test and the loop below, which rely on its quad count and runs.
  updateAtlas();
  if (!renderer || !_textureAtlas || _textureAtlas->getTotalQuads() == 0) return;
  Texture2D* texture = _textureAtlas->getTexture();
  const unsigned int name = texture ? texture->getName() : 0;
  // Without a texture name the quads are drawn from vertex colour alone. Both programs are the
  // variants without a model-view-projection matrix; the transform goes along with the command
  // instead.
  GLProgramState* state = GLProgramState::forNode(
      this, name ? GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP : GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
  // Each system keeps its own blend, as it would drawn alone, unless the batch
  // was given one; neighbours that share one are joined again by the
  // renderer, so a batch of alike systems is still one draw.
  for (const Run& run : _runs) {
    QuadCommand command;
    // The pointer leads straight into the atlas's quad storage, so the atlas must not be refilled
    // or grown between updateAtlas and this call.
    command.init(_globalZOrder, name, state, _blendChosen ? _blendFunc : run.blend,
                 _textureAtlas->getQuads().data() + run.first, run.count, transform);
    renderer->addCommand(&command);
  }
}

}  // namespace mirel2d
