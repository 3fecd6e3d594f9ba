/*
 * Keeps an ordered run of quads beside the one texture they share, whose reference is given back
 * on destruction. Inserting goes through resizeCapacity when the run is full, so the limit is
 * checked in one place. Updates and removals outside the run are ignored.
 */
#include "renderer/TextureAtlas.h"

#include <algorithm>

#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

TextureAtlas::~TextureAtlas() {
  if (_texture) _texture->release();
}

bool TextureAtlas::initWithTexture(Texture2D* texture, ssize_t capacity) {
  setTexture(texture);
  _quads.clear();
  return resizeCapacity(std::max<ssize_t>(capacity, 1));
}

void TextureAtlas::setTexture(Texture2D* texture) { holdRef(this, _texture, texture); }

bool TextureAtlas::resizeCapacity(ssize_t capacity) {
  if (capacity < 0 || capacity > kMaxCapacity) {
    log("TextureAtlas::resizeCapacity: capacity %zd refused", capacity);
    return false;
  }
  _capacity = capacity;
  // Shrinking drops quads from the end: five quads cut to capacity 3 keep indices 0 to 2.
  if (getTotalQuads() > capacity) _quads.resize(static_cast<size_t>(capacity));
  _quads.reserve(static_cast<size_t>(capacity));
  return true;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index) {
  // Grows by about a third, 3 to 5 or 0 to 1; when the larger capacity is refused, the quad is
  // dropped.
  if (getTotalQuads() >= _capacity && !resizeCapacity(std::max<ssize_t>(_capacity * 4 / 3 + 1, 1))) return;
  index = std::clamp<ssize_t>(index, 0, getTotalQuads());
  _quads.insert(_quads.begin() + index, quad);
}

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index) {
  if (index < 0 || index >= getTotalQuads()) return;
  _quads[static_cast<size_t>(index)] = quad;
}

void TextureAtlas::removeQuadAtIndex(ssize_t index) {
  if (index < 0 || index >= getTotalQuads()) return;
  _quads.erase(_quads.begin() + index);
}

}  // namespace mirel2d
