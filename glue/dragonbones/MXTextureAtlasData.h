#pragma once
// Engine-side atlas objects of the skeletal runtime: an atlas holding an
// engine texture, and a region holding the sprite frame cut from it.

#include "dragonBones/Data.h"

namespace mirel2d {
class SpriteFrame;
class Texture2D;
}  // namespace mirel2d

namespace dragonBones {

class MXTextureAtlasData final : public TextureAtlasData {
  DRAGONBONES_TYPE(MXTextureAtlasData)
 public:
  // Held (retained), so that the texture cache dropping it leaves the atlas
  // its image; set with setTexture. Null when the image did not load.
  mirel2d::Texture2D* texture = nullptr;

  MXTextureAtlasData() { MXTextureAtlasData::clearForReuse(); }
  ~MXTextureAtlasData() override { MXTextureAtlasData::clearForReuse(); }
  void clearForReuse() override;
  TextureData* generateTexture() override;
  void setTexture(mirel2d::Texture2D* value);
};

class MXTextureData final : public TextureData {
  DRAGONBONES_TYPE(MXTextureData)
 public:
  // One reference held by the region; made on first use.
  mirel2d::SpriteFrame* spriteFrame = nullptr;

  MXTextureData() { MXTextureData::clearForReuse(); }
  ~MXTextureData() override { MXTextureData::clearForReuse(); }
  void clearForReuse() override;
  // The atlas's texture, or null when the region has no atlas or the image is missing.
  mirel2d::Texture2D* atlasTexture() const;
  // The stored frame, made from the atlas texture when missing; null (no
  // frame is made) while the atlas has no texture.
  mirel2d::SpriteFrame* getSpriteFrame();
};

}  // namespace dragonBones
