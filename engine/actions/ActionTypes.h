#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "actions/Action.h"

namespace mirel2d {

class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction() = default;
};

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() = default;
};

class Hide : public ActionInstant {
 public:
  Hide() = default;
};

class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval() = default;
};

class ActionCamera : public ActionInterval {
 public:
  ActionCamera() = default;
};

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo() = default;
};

class MoveBy : public ActionInterval {
 public:
  MoveBy() = default;
};

class MoveTo : public MoveBy {
 public:
  MoveTo() = default;
};

class JumpBy : public ActionInterval {
 public:
  JumpBy() = default;
};

class ActionEase : public ActionInterval {
 public:
  ActionEase() = default;
};

class EaseElastic : public ActionEase {
 public:
  EaseElastic() = default;
};

class EaseElasticOut : public EaseElastic {
 public:
  EaseElasticOut() = default;
};

class EaseQuadraticActionInOut : public ActionEase {
 public:
  EaseQuadraticActionInOut() = default;
};

class EaseBackOut : public ActionEase {
 public:
  EaseBackOut() = default;
};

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

class SkewTo : public ActionInterval {
 public:
  SkewTo() = default;
};

class SkewBy : public SkewTo {
 public:
  SkewBy() = default;
};

class EaseQuadraticActionOut : public ActionEase {
 public:
  EaseQuadraticActionOut() = default;
};

class Grid3DAction : public GridAction {
 public:
  Grid3DAction() = default;
};

class FadeTo : public ActionInterval {
 public:
  FadeTo() = default;
};

class FadeIn : public FadeTo {
 public:
  FadeIn() = default;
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

class EaseSineInOut : public ActionEase {
 public:
  EaseSineInOut() = default;
};

class EaseElasticInOut : public EaseElastic {
 public:
  EaseElasticInOut() = default;
};

class EaseBounce : public ActionEase {
 public:
  EaseBounce() = default;
};

class Show : public ActionInstant {
 public:
  Show() = default;
};

class FadeOut : public FadeTo {
 public:
  FadeOut() = default;
};

class CallFunc : public ActionInstant {
 public:
  CallFunc() = default;
};

class EaseBezierAction : public ActionEase {
 public:
  EaseBezierAction() = default;
};

class ProgressTo : public ActionInterval {
 public:
  ProgressTo() = default;
};

class EaseRateAction : public ActionEase {
 public:
  EaseRateAction() = default;
};

class EaseIn : public EaseRateAction {
 public:
  EaseIn() = default;
};

class EaseExponentialInOut : public ActionEase {
 public:
  EaseExponentialInOut() = default;
};

class CardinalSplineTo : public ActionInterval {
 public:
  CardinalSplineTo() = default;
};

class CatmullRomTo : public CardinalSplineTo {
 public:
  CatmullRomTo() = default;
};

class Waves3D : public Grid3DAction {
 public:
  Waves3D() = default;
};

class EaseExponentialOut : public ActionEase {
 public:
  EaseExponentialOut() = default;
};

class DelayTime : public ActionInterval {
 public:
  DelayTime() = default;
};

class EaseElasticIn : public EaseElastic {
 public:
  EaseElasticIn() = default;
};

class EaseCircleActionInOut : public ActionEase {
 public:
  EaseCircleActionInOut() = default;
};

class EaseQuarticActionOut : public ActionEase {
 public:
  EaseQuarticActionOut() = default;
};

class EaseCubicActionIn : public ActionEase {
 public:
  EaseCubicActionIn() = default;
};

class ActionTween : public ActionInterval {
 public:
  ActionTween() = default;
};

class FlipX : public ActionInstant {
 public:
  FlipX() = default;
};

class FlipY : public ActionInstant {
 public:
  FlipY() = default;
};

class RepeatForever : public ActionInterval {
 public:
  RepeatForever() = default;
};

class Place : public ActionInstant {
 public:
  Place() = default;
};

class EaseBounceOut : public EaseBounce {
 public:
  EaseBounceOut() = default;
};

class TintBy : public ActionInterval {
 public:
  TintBy() = default;
};

class ActionFloat : public ActionInterval {
 public:
  ActionFloat() = default;
};

class EaseCircleActionIn : public ActionEase {
 public:
  EaseCircleActionIn() = default;
};

class Blink : public ActionInterval {
 public:
  Blink() = default;
};

class JumpTo : public JumpBy {
 public:
  JumpTo() = default;
};

class CardinalSplineBy : public CardinalSplineTo {
 public:
  CardinalSplineBy() = default;
};

class CatmullRomBy : public CardinalSplineBy {
 public:
  CatmullRomBy() = default;
};

class EaseSineIn : public ActionEase {
 public:
  EaseSineIn() = default;
};

class EaseBounceIn : public EaseBounce {
 public:
  EaseBounceIn() = default;
};

class Twirl : public Grid3DAction {
 public:
  Twirl() = default;
};

class EaseQuinticActionIn : public ActionEase {
 public:
  EaseQuinticActionIn() = default;
};

class FadeOutBLTiles : public FadeOutTRTiles {
 public:
  FadeOutBLTiles() = default;
};

class ToggleVisibility : public ActionInstant {
 public:
  ToggleVisibility() = default;
};

class Repeat : public ActionInterval {
 public:
  Repeat() = default;
};

class TurnOffTiles : public TiledGrid3DAction {
 public:
  TurnOffTiles() = default;
};

class TintTo : public ActionInterval {
 public:
  TintTo() = default;
};

class EaseBackInOut : public ActionEase {
 public:
  EaseBackInOut() = default;
};

class TargetedAction : public ActionInterval {
 public:
  TargetedAction() = default;
};

class RotateTo : public ActionInterval {
 public:
  RotateTo() = default;
};

class BezierBy : public ActionInterval {
 public:
  BezierBy() = default;
};

class BezierTo : public BezierBy {
 public:
  BezierTo() = default;
};

class Liquid : public Grid3DAction {
 public:
  Liquid() = default;
};

class EaseQuinticActionInOut : public ActionEase {
 public:
  EaseQuinticActionInOut() = default;
};

class Ripple3D : public Grid3DAction {
 public:
  Ripple3D() = default;
};

class Lens3D : public Grid3DAction {
 public:
  Lens3D() = default;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo() = default;
};

class Spawn : public ActionInterval {
 public:
  Spawn() = default;
};

class EaseQuarticActionInOut : public ActionEase {
 public:
  EaseQuarticActionInOut() = default;
};

class PageTurn3D : public Grid3DAction {
 public:
  PageTurn3D() = default;
};

class EaseCircleActionOut : public ActionEase {
 public:
  EaseCircleActionOut() = default;
};

class EaseCubicActionInOut : public ActionEase {
 public:
  EaseCubicActionInOut() = default;
};

class EaseBackIn : public ActionEase {
 public:
  EaseBackIn() = default;
};

class SplitRows : public TiledGrid3DAction {
 public:
  SplitRows() = default;
};

class Follow : public Action {
 public:
  Follow() = default;
};

class Animate : public ActionInterval {
 public:
  Animate() = default;
};

class ShuffleTiles : public TiledGrid3DAction {
 public:
  ShuffleTiles() = default;
};

class ReverseTime : public ActionInterval {
 public:
  ReverseTime() = default;
};

class EaseQuarticActionIn : public ActionEase {
 public:
  EaseQuarticActionIn() = default;
};

class EaseInOut : public EaseRateAction {
 public:
  EaseInOut() = default;
};

class ScaleBy : public ScaleTo {
 public:
  ScaleBy() = default;
};

class EaseExponentialIn : public ActionEase {
 public:
  EaseExponentialIn() = default;
};

class ReuseGrid : public ActionInstant {
 public:
  ReuseGrid() = default;
};

class EaseQuinticActionOut : public ActionEase {
 public:
  EaseQuinticActionOut() = default;
};

class OrbitCamera : public ActionCamera {
 public:
  OrbitCamera() = default;
};

class EaseCubicActionOut : public ActionEase {
 public:
  EaseCubicActionOut() = default;
};

class Waves : public Grid3DAction {
 public:
  Waves() = default;
};

class EaseOut : public EaseRateAction {
 public:
  EaseOut() = default;
};

class EaseSineOut : public ActionEase {
 public:
  EaseSineOut() = default;
};

class JumpTiles3D : public TiledGrid3DAction {
 public:
  JumpTiles3D() = default;
};

class RemoveSelf : public ActionInstant {
 public:
  RemoveSelf() = default;
};

class SplitCols : public TiledGrid3DAction {
 public:
  SplitCols() = default;
};

class RotateBy : public ActionInterval {
 public:
  RotateBy() = default;
};

class CallFuncN : public CallFunc {
 public:
  CallFuncN() = default;
};

class Sequence : public ActionInterval {
 public:
  Sequence() = default;
};

class Shaky3D : public Grid3DAction {
 public:
  Shaky3D() = default;
};

class EaseBounceInOut : public EaseBounce {
 public:
  EaseBounceInOut() = default;
};

class EaseQuadraticActionIn : public ActionEase {
 public:
  EaseQuadraticActionIn() = default;
};

class WavesTiles3D : public TiledGrid3DAction {
 public:
  WavesTiles3D() = default;
};

class Speed : public Action {
 public:
  Speed() = default;
};

class ShatteredTiles3D : public TiledGrid3DAction {
 public:
  ShatteredTiles3D() = default;
};

}  // namespace mirel2d
