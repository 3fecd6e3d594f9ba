#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class AnimationCache : public Ref {
 public:
  AnimationCache() = default;
};

class SpriteFrame : public Ref {
 public:
  SpriteFrame() = default;
};

class SpriteFrameCache : public Ref {
 public:
  SpriteFrameCache() = default;
};

class Animation : public Ref {
 public:
  Animation() = default;
};

class AnimationFrame : public Ref {
 public:
  AnimationFrame() = default;
};

}  // namespace mirel2d
