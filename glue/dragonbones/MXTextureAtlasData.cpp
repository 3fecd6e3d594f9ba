/*
 * Ties atlas and region objects to engine textures and sprite frames. The atlas holds the texture;
 * a region reaches it through its parent, cuts its frame on the first getSpriteFrame and drops it
 * in clearForReuse.
 */
#include "glue/dragonbones/MXTextureAtlasData.h"

#include "2d/SpriteFrame.h"
#include "glue/dragonbones/MXHeld.h"
#include "renderer/Texture2D.h"

namespace dragonBones {

void MXTextureAtlasData::clearForReuse() {
  TextureAtlasData::clearForReuse();
  setTexture(nullptr);
}

void MXTextureAtlasData::setTexture(mirel2d::Texture2D* value) { setHeld(texture, value); }

TextureData* MXTextureAtlasData::generateTexture() { return BaseObject::borrowObject<MXTextureData>(); }

void MXTextureData::clearForReuse() {
  TextureData::clearForReuse();
  if (spriteFrame) spriteFrame->release();
  spriteFrame = nullptr;
}

mirel2d::Texture2D* MXTextureData::atlasTexture() const {
  // The cast gives null both for a missing parent and for an atlas of another class.
  const auto* atlas = dynamic_cast<const MXTextureAtlasData*>(parent);
  return atlas ? atlas->texture : nullptr;
}

mirel2d::SpriteFrame* MXTextureData::getSpriteFrame() {
  // A stored frame is returned as it is, even if the atlas has been given another texture since.
  if (spriteFrame) return spriteFrame;
  mirel2d::Texture2D* texture = atlasTexture();
  // A frame over a null texture would draw nothing and break later size reads.
  if (!texture) return nullptr;
  const mirel2d::Rect rect(region.x, region.y, region.width, region.height);
  spriteFrame = mirel2d::SpriteFrame::createWithTexture(texture, rect, rotated, mirel2d::Vec2(0.f, 0.f),
                                                        mirel2d::Size(region.width, region.height));
  // This reference is the one clearForReuse gives back.
  if (spriteFrame) spriteFrame->retain();
  return spriteFrame;
}

}  // namespace dragonBones
