/*
 * Draws sprites that share one texture with few renderer commands, keeping them in the flat list
 * _descendants beside a texture atlas. appendChild and removeSpriteFromAtlas update list and atlas
 * together, and reindex restores the rule that entry i has atlas index i and quad i. The node tree
 * decides the order: draw first lets followDrawOrder bring the list in line with it, then submits
 * transformed copies of the quads. The list holds plain pointers, so a sprite has to be taken out
 * before it is destroyed.
 */
#include "2d/SpriteBatchNode.h"

#include <algorithm>
#include <functional>

#include "2d/Sprite.h"
#include "base/Create.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity) {
  return createAutoreleased<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithFile(fileImage, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity) {
  return createAutoreleased<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode::SpriteBatchNode() = default;

// Detaching the sprites first matters because they can outlive the batch or be released later in
// its destruction; with a null batch pointer their destructors do not call back into this object.
SpriteBatchNode::~SpriteBatchNode() {
  for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
  if (_textureAtlas) _textureAtlas->release();
}

// The zero capacity selects DEFAULT_CAPACITY.
bool SpriteBatchNode::init() { return initWithTexture(nullptr, 0); }

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileImage);
  if (!texture) return false;
  return initWithTexture(texture, capacity);
}

// A capacity of zero or less selects the default. setTextureAtlas takes its own reference, so the
// one from creation is released right after, leaving the batch's as the one that its destructor
// gives back.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
  if (!Node::init()) return false;
  if (capacity <= 0) capacity = DEFAULT_CAPACITY;
  auto* atlas = new TextureAtlas();
  if (!atlas->initWithTexture(texture, capacity)) {
    atlas->release();
    return false;
  }
  setTextureAtlas(atlas);
  atlas->release();
  if (texture) followTextureAlpha(texture->hasPremultipliedAlpha(), &_blendFunc);
  return true;
}

// Retains the new atlas before releasing the old one, then repoints the batched sprites, which
// hold the atlas without a reference. Quads are not copied across.
void SpriteBatchNode::setTextureAtlas(TextureAtlas* atlas) {
  if (atlas == _textureAtlas) return;
  if (atlas) atlas->retain();
  if (_textureAtlas) _textureAtlas->release();
  _textureAtlas = atlas;
  for (Sprite* sprite : _descendants) sprite->setTextureAtlas(atlas);
}

Texture2D* SpriteBatchNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

// Gives the new texture to the atlas and to each batched sprite. Detaching a sprite clears its
// atlas index and attaching it again does not restore it, so the reindex at the end is needed to
// hand the indices out anew.
void SpriteBatchNode::setTexture(Texture2D* texture) {
  if (!_textureAtlas) return;
  _textureAtlas->setTexture(texture);
  if (texture) followTextureAlpha(texture->hasPremultipliedAlpha(), &_blendFunc);
  for (Sprite* sprite : _descendants) {
    sprite->setBatchNode(nullptr);
    sprite->setTexture(texture);
    sprite->setBatchNode(this);
  }
  reindex();
}

// Compares texture objects, not their contents. The public addChild overloads call it before
// touching the tree, so a refused child is neither parented nor batched.
bool SpriteBatchNode::acceptsChild(Node* child) const {
  auto* sprite = dynamic_cast<Sprite*>(child);
  if (!sprite) {
    log("SpriteBatchNode::addChild: only sprites can be added");
    return false;
  }
  if (sprite->getTexture() != getTexture()) {
    log("SpriteBatchNode::addChild: the sprite does not use the batch's texture");
    return false;
  }
  return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  if (!child || !acceptsChild(child)) return;
  Node::addChild(child, zOrder, tag);
  // Node::addChild may leave the child unattached; only one that is now parented here enters the
  // atlas. The static cast relies on acceptsChild having checked the type.
  if (child->getParent() == this) appendChild(static_cast<Sprite*>(child));
}

void SpriteBatchNode::addChild(Node* child, int zOrder, const std::string& name) {
  if (!child || !acceptsChild(child)) return;
  Node::addChild(child, zOrder, name);
  if (child->getParent() == this) appendChild(static_cast<Sprite*>(child));
}

// The sprite leaves the atlas while its parent link is still set and before the tree can drop its
// reference. A child of another parent is left in its batch.
void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
  if (auto* sprite = dynamic_cast<Sprite*>(child)) {
    if (sprite->getParent() == this) removeSpriteFromAtlas(sprite);
  }
  Node::removeChild(child, cleanup);
}

// Detaches the sprites at every depth in one pass. Calling removeSpriteFromAtlas here would erase
// from the list being walked and rebuild the atlas for each sprite.
void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
  _descendants.clear();
  if (_textureAtlas) _textureAtlas->removeAllQuads();
  Node::removeAllChildrenWithCleanup(cleanup);
}

// The index counts direct children in the tree, not atlas positions.
void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool doCleanup) {
  if (index < 0 || static_cast<size_t>(index) >= _children.size()) {
    log("SpriteBatchNode::removeChildAtIndex: index %zd out of range", index);
    return;
  }
  removeChild(_children[static_cast<size_t>(index)], doCleanup);
}

// Adds the sprite at the end of list and atlas, then its child sprites after it. Appended to three
// sprites, a sprite with one child gets index 3 and the child 4. This order ignores z-order;
// followDrawOrder corrects it at the next draw. A sprite already listed is ignored, so nothing is
// batched twice.
void SpriteBatchNode::appendChild(Sprite* sprite) {
  if (!sprite || !_textureAtlas) return;
  if (std::find(_descendants.begin(), _descendants.end(), sprite) != _descendants.end()) return;
  sprite->setBatchNode(this);
  sprite->setDirty(true);
  // The index is taken before the push, so it equals the sprite's position in the list.
  sprite->setAtlasIndex(static_cast<ssize_t>(_descendants.size()));
  _descendants.push_back(sprite);
  _textureAtlas->insertQuad(sprite->getQuad(), sprite->getAtlasIndex());
  for (Node* child : sprite->getChildren())
    if (auto* inner = dynamic_cast<Sprite*>(child)) appendChild(inner);
}

// Takes out the sprite and the batched sprites below it. The early return for an unlisted sprite
// makes repeated calls harmless, including those from the sprite's own destructor or removeChild.
void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite) {
  if (!sprite) return;
  auto it = std::find(_descendants.begin(), _descendants.end(), sprite);
  if (it == _descendants.end()) return;
  // The position is computed from the iterator, so the quad has to go before erase invalidates it.
  if (_textureAtlas) _textureAtlas->removeQuadAtIndex(it - _descendants.begin());
  _descendants.erase(it);
  sprite->setBatchNode(nullptr);
  for (Node* child : sprite->getChildren())
    if (auto* inner = dynamic_cast<Sprite*>(child)) removeSpriteFromAtlas(inner);
  // Later entries have moved down one place, so their stored indices must be assigned again.
  reindex();
}

// Puts the sprite at a chosen place in list and atlas without adding it to the tree. With three
// sprites listed, an index of 10 is clamped to 3, the end, and -2 to 0.
void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index) {
  if (!sprite || !_textureAtlas) return;
  if (std::find(_descendants.begin(), _descendants.end(), sprite) != _descendants.end()) return;
  index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(_descendants.size()));
  sprite->setBatchNode(this);
  _descendants.insert(_descendants.begin() + index, sprite);
  _textureAtlas->insertQuad(sprite->getQuad(), index);
  reindex();
}

// Numbers a subtree in draw order and returns the next free index: children below zero, the
// parent, then the rest. Starting at 5, a parent with children at z -1 and z 2 gives them 5 and 7
// and takes 6 itself. Only the stored indices change; the list and the atlas quads stay where they
// are.
ssize_t SpriteBatchNode::rebuildIndexInOrder(Sprite* parent, ssize_t index) {
  if (!parent) return index;
  for (Node* child : parent->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && child->getLocalZOrder() < 0) index = rebuildIndexInOrder(sprite, index);
  }
  if (parent != static_cast<Node*>(this)) {
    parent->setAtlasIndex(index);
    ++index;
  }
  for (Node* child : parent->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && child->getLocalZOrder() >= 0) index = rebuildIndexInOrder(sprite, index);
  }
  return index;
}

// Follows the last child down until a sprite has no children or its last child is not a sprite. It
// reads the child list as it stands, without sorting it first.
ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite) {
  if (!sprite) return 0;
  const auto& children = sprite->getChildren();
  if (children.empty()) return sprite->getAtlasIndex();
  auto* last = dynamic_cast<Sprite*>(children.back());
  return last ? highestAtlasIndexInChild(last) : sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite) {
  if (!sprite) return 0;
  const auto& children = sprite->getChildren();
  if (children.empty()) return sprite->getAtlasIndex();
  auto* first = dynamic_cast<Sprite*>(children.front());
  return first ? lowestAtlasIndexInChild(first) : sprite->getAtlasIndex();
}

ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z) {
  if (!sprite) return 0;
  Node* parent = sprite->getParent();
  if (!parent) return static_cast<ssize_t>(_descendants.size());
  const auto& siblings = parent->getChildren();
  auto it = std::find(siblings.begin(), siblings.end(), static_cast<Node*>(sprite));
  const bool first = it == siblings.begin() || it == siblings.end();
  auto* previous = first ? nullptr : dynamic_cast<Sprite*>(*(it - 1));
  if (!previous) {
    if (parent == static_cast<Node*>(this)) return 0;
    auto* parentSprite = dynamic_cast<Sprite*>(parent);
    if (!parentSprite) return 0;
    // A first child below zero takes the parent's own place, the others the place after it: with
    // the parent at 4, z -1 gives 4 and z 2 gives 5.
    return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
  }
  // When the previous sibling lies on the same side of zero, the sprite goes after the end of that
  // sibling's subtree.
  if ((previous->getLocalZOrder() < 0 && z < 0) || (previous->getLocalZOrder() >= 0 && z >= 0))
    return highestAtlasIndexInChild(previous) + 1;
  auto* parentSprite = dynamic_cast<Sprite*>(parent);
  return parentSprite ? parentSprite->getAtlasIndex() + 1 : 0;
}

// Here z serves as both the atlas index and the z-order: the child enters the list before the
// first sprite whose index is at least z. The base class's addChild is called by name because this
// class's own would go on to appendChild and insert a quad.
SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int aTag) {
  if (!child || !acceptsChild(child)) return this;
  child->setAtlasIndex(z);
  auto at = std::find_if(_descendants.begin(), _descendants.end(), [&](Sprite* s) { return s->getAtlasIndex() >= z; });
  _descendants.insert(at, child);
  Node::addChild(child, z, aTag);
  child->setBatchNode(this);
  child->setAtlasIndex(z);
  return this;
}

void SpriteBatchNode::increaseAtlasCapacity() {
  if (!_textureAtlas) return;
  // Grows by about a third; the added 1 keeps small capacities from sticking. A capacity of 29
  // becomes 40, 2 becomes 4, and 0 becomes 1, whereas 2 * 4 / 3 alone would round back to 2.
  _textureAtlas->resizeCapacity((_textureAtlas->getCapacity() + 1) * 4 / 3);
}

void SpriteBatchNode::reorderBatch(bool reorder) {
  if (reorder) followDrawOrder(true);
}

// Rebuilds the atlas when the tree's order differs from the list, or in any case when rebuild is
// true. The usual unchanged frame costs a tree walk and a comparison.
void SpriteBatchNode::followDrawOrder(bool rebuild) {
  collectInDrawOrder(this, &_ordered);
  if (_ordered != _descendants) {
    // The swap leaves the old order in _ordered, whose storage is reused; collectInDrawOrder
    // clears it before the next fill.
    _descendants.swap(_ordered);
  } else if (!rebuild) {
    return;
  }
  reindex();
}

// The batch's sprites in the order a plain parent would draw them: at each
// level the children sorted by z-order then arrival, those below zero before
// their parent, the others after it.
void SpriteBatchNode::collectInDrawOrder(Node* node, std::vector<Sprite*>* out) {
  // Cleared only at the root of the walk, as the recursive calls add to the same list.
  if (node == this) out->clear();
  // Sorting first is what lets the two loops below split the children at the first z-order of zero
  // or more.
  node->sortAllChildren();
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  auto take = [&](Node* child) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // A sprite that is not in this batch is skipped together with everything below it.
    if (sprite && sprite->getBatchNode() == this) collectInDrawOrder(sprite, out);
  };
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) take(children[i]);
  if (node != this) out->push_back(static_cast<Sprite*>(node));
  for (; i < children.size(); ++i) take(children[i]);
}

// Empties the atlas and inserts the quads again in list order, making index, list position and
// atlas slot agree. The quads go in as the sprites hold them, in each sprite's own space.
void SpriteBatchNode::reindex() {
  if (_textureAtlas) _textureAtlas->removeAllQuads();
  for (size_t i = 0; i < _descendants.size(); ++i) {
    _descendants[i]->setAtlasIndex(static_cast<ssize_t>(i));
    if (_textureAtlas) _textureAtlas->insertQuad(_descendants[i]->getQuad(), static_cast<ssize_t>(i));
  }
}

namespace {
// Hidden when the sprite or an ancestor below the batch is hidden.
bool shown_in_batch(const Node* sprite, const Node* batch) {
  for (const Node* n = sprite; n && n != batch; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}
}  // namespace

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  Texture2D* texture = getTexture();
  if (!renderer || !texture || _descendants.empty()) return;
  // A z-order given at add, reorderChild or setLocalZOrder (here or on a
  // sprite within) moves the sprite in the tree, not in the atlas: follow it.
  // Checked each frame, as an arrival renewed by updateOrderOfArrival takes
  // effect at whatever sort comes next, with no call here or on the sprite.
  followDrawOrder(false);
  _drawQuads.clear();
  _drawRuns.clear();
  const bool cells = texture->hasCellGrid();
  // Works on copies of the sprites' quads, not on the atlas: each visible sprite's corners are
  // moved into the batch's space, and the batch's own transform is left to the command.
  for (Sprite* sprite : _descendants) {
    if (!shown_in_batch(sprite, this)) continue;
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    const Mat4 toBatch = sprite->getNodeToParentTransform(this);
    for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->vertices = toBatch.transformPoint(v->vertices);
    // A cell of a grid texture (a tileset's tile) samples only that cell.
    const bool cellCopy = cells && texture->fitToCell(sprite->getTextureRegion(), &quad);
    // A new run starts whenever the texture to bind changes, because a command takes a single
    // texture name and merging across a change would break the draw order. Three plain quads, two
    // from the cell copy and one plain give runs of 3, 2 and 1.
    if (_drawRuns.empty() || _drawRuns.back().first != cellCopy) _drawRuns.emplace_back(cellCopy, 0);
    ++_drawRuns.back().second;
    _drawQuads.push_back(quad);
  }
  GLProgramState* state = GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  // The commands are made after the loop because they point into _drawQuads, whose storage may
  // move while it grows. For runs of 3, 2 and 1, start is 0, 3 and 5.
  size_t start = 0;
  for (const auto& run : _drawRuns) {
    QuadCommand command;
    command.init(_globalZOrder, run.first ? texture->getCellCopyName() : texture->getName(), state, _blendFunc,
                 _drawQuads.data() + start, static_cast<ssize_t>(run.second), transform);
    renderer->addCommand(&command);
    start += run.second;
  }
}

// Writes the quads of dirty sprites to the atlas in the batch's space, replacing the untransformed
// ones pushQuadToAtlas leaves there, and clears the flag so that unchanged sprites are skipped
// next time.
void SpriteBatchNode::updateTransform() {
  for (Sprite* sprite : _descendants) {
    if (!sprite->isDirty() || !_textureAtlas) continue;
    // The quad in the batch's space.
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    const Mat4 toBatch = sprite->getNodeToParentTransform(this);
    for (V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
      // Applies the x and y part of the matrix and keeps z as it is. With a scale of 2 and a
      // translation of (10, 5), the corner (3, 4) becomes (16, 13).
      Vec3 p = v->vertices;
      v->vertices = Vec3(toBatch.m[0] * p.x + toBatch.m[4] * p.y + toBatch.m[12],
                         toBatch.m[1] * p.x + toBatch.m[5] * p.y + toBatch.m[13], p.z);
    }
    _textureAtlas->updateQuad(quad, sprite->getAtlasIndex());
    sprite->setDirty(false);
  }
  Node::updateTransform();
}

}  // namespace mirel2d
