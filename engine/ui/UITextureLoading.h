#pragma once
// How the controls load their textures: a file through the texture cache or
// a frame of the sprite-frame cache. A name that finds nothing leaves the
// renderer empty (zero size) with one log line.

#include <string>

#include "math/Geometry.h"
#include "ui/UITypes.h"

namespace mirel2d {

class Sprite;

namespace ui {

class Scale9Sprite;

namespace textures {

// A new sprite showing name; null when the name is empty or finds nothing.
Sprite* spriteOf(const std::string& name, TextureResType type);
// False (and the renderer emptied) when nothing was found.
bool load(Scale9Sprite* renderer, const std::string& name, TextureResType type, const Rect& capInsets);
bool load(Sprite* renderer, const std::string& name, TextureResType type);
// Shows the fraction (0-1) of source's image taken from its left or right side.
void showPart(Scale9Sprite* renderer, Sprite* source, float fraction, bool fromRight, const Rect& capInsets);

}  // namespace textures
}  // namespace ui
}  // namespace mirel2d
