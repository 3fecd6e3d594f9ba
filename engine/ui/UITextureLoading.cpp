/*
 * Finds the image a control asks for and puts it into the control's renderer. The lookup makes a
 * temporary sprite from a cached frame or a texture file; the two loaders then hand that sprite,
 * or just its frame, to the renderer and report whether anything was found. Cropping for partly
 * shown images works on a sprite that the caller already has.
 */
#include "ui/UITextureLoading.h"

#include <algorithm>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "ui/UIScale9Sprite.h"

namespace mirel2d {
namespace ui {
namespace textures {

Sprite* spriteOf(const std::string& name, TextureResType type) {
  if (name.empty()) return nullptr;
  Sprite* sprite = nullptr;
  if (type == TextureResType::PLIST) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
      sprite = Sprite::createWithSpriteFrame(frame);
  } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
    sprite = Sprite::createWithTexture(texture);
  }
  if (!sprite) log("ui: no texture '%s'", name.c_str());
  return sprite;
}

bool load(Scale9Sprite* renderer, const std::string& name, TextureResType type, const Rect& capInsets) {
  if (!renderer) return false;
  Sprite* sprite = spriteOf(name, type);
  // A null sprite is passed on too: that call is what empties the renderer when the lookup fails.
  renderer->updateWithSprite(sprite, Rect::ZERO, false, capInsets);
  return sprite != nullptr;
}

bool load(Sprite* renderer, const std::string& name, TextureResType type) {
  if (!renderer) return false;
  Sprite* sprite = spriteOf(name, type);
  if (!sprite) {
    renderer->setTexture(static_cast<Texture2D*>(nullptr));
    renderer->setTextureRect(Rect::ZERO);
    return false;
  }
  renderer->setSpriteFrame(sprite->getSpriteFrame());
  return true;
}

void showPart(Scale9Sprite* renderer, Sprite* source, float fraction, bool fromRight, const Rect& capInsets) {
  if (!renderer) return;
  if (!source) {
    renderer->updateWithSprite(nullptr, Rect::ZERO, false, capInsets);
    return;
  }
  const Rect whole = source->getTextureRect();
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  const float kept = whole.width * f, skipped = whole.width - kept;
  // A rotated region runs along the texture's y axis.
  Rect part = whole;
  part.width = kept;
  // Keeping the right side moves the start past the skipped part. With x 10, width 200 and
  // fraction 0.25, kept is 50 and skipped 150, so x becomes 160; a rotated region moves y by 150
  // instead.
  if (fromRight) (source->isTextureRectRotated() ? part.y : part.x) += skipped;
  if (kept <= 0) {
    renderer->updateWithSprite(nullptr, Rect::ZERO, false, capInsets);
    return;
  }
  renderer->updateWithSprite(source, part, source->isTextureRectRotated(), Vec2(), part.size(), capInsets);
}

}  // namespace textures
}  // namespace ui
}  // namespace mirel2d
