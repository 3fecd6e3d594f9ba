/*
 * Gives each transition class a name and a place in the inheritance tree, with a default
 * constructor and no behaviour of its own. Every class except TransitionEaseScene is or descends
 * from TransitionScene, so its objects act as a plain Scene. Bases come before the classes derived
 * from them, because a base must be complete before it can be inherited. 2d/Transition.h defines
 * classes of the same names in this namespace, so one source file can include only one of the two
 * headers.
 */
#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "2d/NodeTypes.h"

namespace mirel2d {

class TransitionScene : public Scene {
 public:
  TransitionScene() = default;
};

// No class in this tree inherits it, so a dynamic_cast from one of these transitions to this type
// gives null.
class TransitionEaseScene {
 public:
  TransitionEaseScene() = default;
  // Virtual so that deleting through a pointer to this type runs the derived destructor.
  virtual ~TransitionEaseScene() = default;
};

// The B, T and R variants derive from it and match a type test for it; the slide-in classes do
// not.
class TransitionMoveInL : public TransitionScene {
 public:
  TransitionMoveInL() = default;
};

class TransitionMoveInB : public TransitionMoveInL {
 public:
  TransitionMoveInB() = default;
};

class TransitionMoveInT : public TransitionMoveInL {
 public:
  TransitionMoveInT() = default;
};

class TransitionMoveInR : public TransitionMoveInL {
 public:
  TransitionMoveInR() = default;
};

// Common base of the six flips, plain and zoom alike.
class TransitionSceneOriented : public TransitionScene {
 public:
  TransitionSceneOriented() = default;
};

class TransitionFlipX : public TransitionSceneOriented {
 public:
  TransitionFlipX() = default;
};

class TransitionProgress : public TransitionScene {
 public:
  TransitionProgress() = default;
};

class TransitionProgressVertical : public TransitionProgress {
 public:
  TransitionProgressVertical() = default;
};

class TransitionFlipAngular : public TransitionSceneOriented {
 public:
  TransitionFlipAngular() = default;
};

// Derives from the oriented base, not from TransitionFlipAngular, so a type test for the plain
// flip does not match it.
class TransitionZoomFlipAngular : public TransitionSceneOriented {
 public:
  TransitionZoomFlipAngular() = default;
};

// Base of the BL, Up and Down variants; TransitionFade is related to it only through
// TransitionScene.
class TransitionFadeTR : public TransitionScene {
 public:
  TransitionFadeTR() = default;
};

class TransitionFadeDown : public TransitionFadeTR {
 public:
  TransitionFadeDown() = default;
};

class TransitionProgressHorizontal : public TransitionProgress {
 public:
  TransitionProgressHorizontal() = default;
};

class TransitionSplitCols : public TransitionScene {
 public:
  TransitionSplitCols() = default;
};

class TransitionShrinkGrow : public TransitionScene {
 public:
  TransitionShrinkGrow() = default;
};

class TransitionJumpZoom : public TransitionScene {
 public:
  TransitionJumpZoom() = default;
};

class TransitionFlipY : public TransitionSceneOriented {
 public:
  TransitionFlipY() = default;
};

class TransitionFadeBL : public TransitionFadeTR {
 public:
  TransitionFadeBL() = default;
};

class TransitionTurnOffTiles : public TransitionScene {
 public:
  TransitionTurnOffTiles() = default;
};

// Also passes as a TransitionSplitCols, so code telling the two apart must test for this type
// first.
class TransitionSplitRows : public TransitionSplitCols {
 public:
  TransitionSplitRows() = default;
};

class TransitionProgressRadialCCW : public TransitionProgress {
 public:
  TransitionProgressRadialCCW() = default;
};

class TransitionPageTurn : public TransitionScene {
 public:
  TransitionPageTurn() = default;
};

class TransitionZoomFlipX : public TransitionSceneOriented {
 public:
  TransitionZoomFlipX() = default;
};

class TransitionRotoZoom : public TransitionScene {
 public:
  TransitionRotoZoom() = default;
};

class TransitionCrossFade : public TransitionScene {
 public:
  TransitionCrossFade() = default;
};

class TransitionSlideInL : public TransitionScene {
 public:
  TransitionSlideInL() = default;
};

class TransitionSlideInT : public TransitionSlideInL {
 public:
  TransitionSlideInT() = default;
};

class TransitionProgressInOut : public TransitionProgress {
 public:
  TransitionProgressInOut() = default;
};

class TransitionZoomFlipY : public TransitionSceneOriented {
 public:
  TransitionZoomFlipY() = default;
};

class TransitionFade : public TransitionScene {
 public:
  TransitionFade() = default;
};

class TransitionFadeUp : public TransitionFadeTR {
 public:
  TransitionFadeUp() = default;
};

// A sibling of TransitionProgressInOut: neither matches a type test for the other.
class TransitionProgressOutIn : public TransitionProgress {
 public:
  TransitionProgressOutIn() = default;
};

class TransitionProgressRadialCW : public TransitionProgress {
 public:
  TransitionProgressRadialCW() = default;
};

class TransitionSlideInR : public TransitionSlideInL {
 public:
  TransitionSlideInR() = default;
};

class TransitionSlideInB : public TransitionSlideInL {
 public:
  TransitionSlideInB() = default;
};

}  // namespace mirel2d
