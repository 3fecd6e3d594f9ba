#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class GridBase : public Ref {
 public:
  GridBase() = default;
};

class TiledGrid3D : public GridBase {
 public:
  TiledGrid3D() = default;
};

class Grid3D : public GridBase {
 public:
  Grid3D() = default;
};

}  // namespace mirel2d
