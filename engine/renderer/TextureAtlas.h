#pragma once
// Quads of one texture, kept in order for batched drawing.

#include <sys/types.h>

#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace mirel2d {

class Texture2D;

class TextureAtlas : public Ref {
 public:
  // Largest number of quads an atlas grows to.
  static constexpr ssize_t kMaxCapacity = 1 << 20;

  TextureAtlas() = default;
  ~TextureAtlas() override;

  bool initWithTexture(Texture2D* texture, ssize_t capacity);
  Texture2D* getTexture() const { return _texture; }
  void setTexture(Texture2D* texture);

  ssize_t getTotalQuads() const { return static_cast<ssize_t>(_quads.size()); }
  ssize_t getCapacity() const { return _capacity; }
  bool resizeCapacity(ssize_t capacity);
  const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }

  // Index clamped to [0, total]; grows the capacity when full.
  void insertQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
  void updateQuad(const V3F_C4B_T2F_Quad& quad, ssize_t index);
  void removeQuadAtIndex(ssize_t index);
  void removeAllQuads() { _quads.clear(); }

 private:
  Texture2D* _texture = nullptr;
  std::vector<V3F_C4B_T2F_Quad> _quads;
  ssize_t _capacity = 0;
};

}  // namespace mirel2d
