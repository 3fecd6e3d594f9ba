#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "actions/Action.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionCamera.h"
#include "actions/ActionCatmullRom.h"
#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/ActionMotion.h"

namespace mirel2d {

class GridAction : public ActionInterval {
 public:
  GridAction() = default;
};

class TiledGrid3DAction : public GridAction {
 public:
  TiledGrid3DAction() = default;
};

class FadeOutTRTiles : public TiledGrid3DAction {
 public:
  FadeOutTRTiles() = default;
};

class FadeOutUpTiles : public FadeOutTRTiles {
 public:
  FadeOutUpTiles() = default;
};

class FadeOutDownTiles : public FadeOutUpTiles {
 public:
  FadeOutDownTiles() = default;
};

class StopGrid : public ActionInstant {
 public:
  StopGrid() = default;
};

class Grid3DAction : public GridAction {
 public:
  Grid3DAction() = default;
};

class ShakyTiles3D : public TiledGrid3DAction {
 public:
  ShakyTiles3D() = default;
};

class FlipX3D : public Grid3DAction {
 public:
  FlipX3D() = default;
};

class FlipY3D : public FlipX3D {
 public:
  FlipY3D() = default;
};

class Waves3D : public Grid3DAction {
 public:
  Waves3D() = default;
};

class Twirl : public Grid3DAction {
 public:
  Twirl() = default;
};

class FadeOutBLTiles : public FadeOutTRTiles {
 public:
  FadeOutBLTiles() = default;
};

class TurnOffTiles : public TiledGrid3DAction {
 public:
  TurnOffTiles() = default;
};

class Liquid : public Grid3DAction {
 public:
  Liquid() = default;
};

class Ripple3D : public Grid3DAction {
 public:
  Ripple3D() = default;
};

class Lens3D : public Grid3DAction {
 public:
  Lens3D() = default;
};

class PageTurn3D : public Grid3DAction {
 public:
  PageTurn3D() = default;
};

class SplitRows : public TiledGrid3DAction {
 public:
  SplitRows() = default;
};

class ShuffleTiles : public TiledGrid3DAction {
 public:
  ShuffleTiles() = default;
};

class ReuseGrid : public ActionInstant {
 public:
  ReuseGrid() = default;
};

class Waves : public Grid3DAction {
 public:
  Waves() = default;
};

class JumpTiles3D : public TiledGrid3DAction {
 public:
  JumpTiles3D() = default;
};

class SplitCols : public TiledGrid3DAction {
 public:
  SplitCols() = default;
};

class Shaky3D : public Grid3DAction {
 public:
  Shaky3D() = default;
};

class WavesTiles3D : public TiledGrid3DAction {
 public:
  WavesTiles3D() = default;
};

class ShatteredTiles3D : public TiledGrid3DAction {
 public:
  ShatteredTiles3D() = default;
};

}  // namespace mirel2d
