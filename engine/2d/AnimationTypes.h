#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "2d/Animation.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Ref.h"

namespace mirel2d {}  // namespace mirel2d
