// Natives of the grids, mx.NodeGrid, the grid actions and the grid effects.

#include "2d/NodeGrid.h"
#include "actions/ActionTypes.h"
#include "bindings/mx/base/jsb_nodes_manual.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "renderer/Texture2D.h"

// Builds the script tables for the grids, for the node that carries a grid, and for the actions
// and effects that work on one. Grid classes with the same four argument forms share
// MX_GRID_FORMS. Effects share EFFECT_STATICS for create and take the method list that fits them:
// duration only, with amplitude, or with amplitude and position. JumpTiles3D reuses the amplitude
// list and adds a ctor. TurnOffTiles stands apart because its create is overloaded. The using
// declarations are needed by the signatures, which name Size, Rect, Texture2D and the classes
// without a namespace.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::FadeOutBLTiles;
using mirel2d::FadeOutDownTiles;
using mirel2d::FadeOutTRTiles;
using mirel2d::FadeOutUpTiles;
using mirel2d::FlipX3D;
using mirel2d::FlipY3D;
using mirel2d::Grid3D;
using mirel2d::GridBase;
using mirel2d::JumpTiles3D;
using mirel2d::Lens3D;
using mirel2d::Liquid;
using mirel2d::NodeGrid;
using mirel2d::PageTurn3D;
using mirel2d::Rect;
using mirel2d::Ripple3D;
using mirel2d::Shaky3D;
using mirel2d::ShakyTiles3D;
using mirel2d::ShatteredTiles3D;
using mirel2d::ShuffleTiles;
using mirel2d::Size;
using mirel2d::SplitCols;
using mirel2d::SplitRows;
using mirel2d::Texture2D;
using mirel2d::TiledGrid3D;
using mirel2d::TurnOffTiles;
using mirel2d::Twirl;
using mirel2d::Waves;
using mirel2d::Waves3D;
using mirel2d::WavesTiles3D;

// ---------------------------------------------------------------- grids

// The four grid forms, tried by count: (size, rect), (size), (size, texture, flipped), (..., rect).
#define MX_GRID_FORMS(Cls, member, Result)                                                                   \
  MX_##member(Cls, member, Result(const Size&, const Rect&)), MX_##member(Cls, member, Result(const Size&)), \
      MX_##member(Cls, member, Result(const Size&, Texture2D*, bool)),                                       \
      MX_##member(Cls, member, Result(const Size&, Texture2D*, bool, const Rect&))
// MX_GRID_FORMS pastes MX_ onto the member name, so this helper's name must be exactly MX_ plus
// create. It routes that member to the static form: for Grid3D the second entry becomes
// MX_create(Grid3D, create, Grid3D*(const Size&)) and then MX_STATIC_MEMBER with the same
// arguments. The four forms take 2, 1, 3 and 4 arguments, so no two share a count and the order
// cannot make one hide another. GridBase has only the one-argument and three-argument create, so
// its statics list writes them out instead of using MX_GRID_FORMS.
#define MX_create(Cls, name, ...) MX_STATIC_MEMBER(Cls, name, __VA_ARGS__)
// The counterpart for a member called on an existing grid: initWithSize goes to MX_MEMBER, with
// bool as the result in the four signatures. GridBase is the one class here that uses it. Both
// helpers must be defined before the tables that expand MX_GRID_FORMS, though not before
// MX_GRID_FORMS itself, since a macro body is expanded only where it is used. Another member with
// the same four forms would need its own helper of this kind, static or not, or the pasted name
// would match no macro.
#define MX_initWithSize(Cls, name, ...) MX_MEMBER(Cls, name, __VA_ARGS__)

// clang-format off
#define GRID_BASE_METHODS(M, B, R) \
  M(GridBase, setGridSize) \
  M(GridBase, setGridRect) \
  M(GridBase, afterBlit) \
  M(GridBase, getGridRect) \
  M(GridBase, afterDraw) \
  M(GridBase, beforeDraw) \
  M(GridBase, calculateVertexPoints) \
  M(GridBase, isTextureFlipped) \
  M(GridBase, getGridSize) \
  M(GridBase, getStep) \
  M(GridBase, set2DProjection) \
  M(GridBase, setStep) \
  M(GridBase, setTextureFlipped) \
  M(GridBase, blit) \
  M(GridBase, setActive) \
  M(GridBase, getReuseGrid) \
  B(GridBase, initWithSize, counted<1>(method_overloads<MX_GRID_FORMS(GridBase, initWithSize, bool)>())) \
  M(GridBase, beforeBlit) \
  M(GridBase, setReuseGrid) \
  M(GridBase, isActive) \
  M(GridBase, reuse)
// clang-format on
MX_METHOD_TABLE(GridBase, GRID_BASE_METHODS)
// clang-format off
#define GRID_BASE_STATICS(S, F, B, R) \
  B(GridBase, create, counted<1>(static_overloads<MX_STATIC_MEMBER(GridBase, create, GridBase*(const Size&)), MX_STATIC_MEMBER(GridBase, create, GridBase*(const Size&, Texture2D*, bool))>()))
// clang-format on
MX_STATIC_TABLE(GridBase, GRID_BASE_STATICS)

// clang-format off
#define GRID3_D_METHODS(M, B, R) \
  M(Grid3D, getNeedDepthTestForBlit) \
  M(Grid3D, setNeedDepthTestForBlit) \
  R(MX_FN(Grid3D, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Grid3D, GRID3_D_METHODS)
// clang-format off
#define GRID3_D_STATICS(S, F, B, R) \
  B(Grid3D, create, counted<1>(static_overloads<MX_GRID_FORMS(Grid3D, create, Grid3D*)>()))
// clang-format on
MX_STATIC_TABLE(Grid3D, GRID3_D_STATICS)

const JSFunctionSpec js_mirelx_TiledGrid3D_methods[] = {MX_FN(TiledGrid3D, ctor, 0), JS_FS_END};
// clang-format off
#define TILED_GRID3_D_STATICS(S, F, B, R) \
  B(TiledGrid3D, create, counted<1>(static_overloads<MX_GRID_FORMS(TiledGrid3D, create, TiledGrid3D*)>()))
// clang-format on
MX_STATIC_TABLE(TiledGrid3D, TILED_GRID3_D_STATICS)

// clang-format off
#define NODE_GRID_METHODS(M, B, R) \
  M(NodeGrid, setTarget) \
  B(NodeGrid, getGrid, method_overloads<MX_MEMBER(NodeGrid, getGrid, GridBase*() const)>()) \
  M(NodeGrid, getGridRect) \
  R(MX_LATER_STAGE) \
  R(MX_FN(NodeGrid, setGrid, 1))
// clang-format on
MX_METHOD_TABLE(NodeGrid, NODE_GRID_METHODS)
// clang-format off
#define NODE_GRID_STATICS(S, F, B, R) \
  B(NodeGrid, create, counted<0>(static_overloads<MX_STATIC_MEMBER(NodeGrid, create, NodeGrid*(const Rect&)), MX_STATIC_MEMBER(NodeGrid, create, NodeGrid*())>()))
// clang-format on
MX_STATIC_TABLE(NodeGrid, NODE_GRID_STATICS)

// ---------------------------------------------------------------- grid actions

// clang-format off
#define GRID_ACTION_METHODS(M, B, R) \
  M(GridAction, getGrid) \
  M(GridAction, initWithDuration)
// clang-format on
MX_METHOD_TABLE(GridAction, GRID_ACTION_METHODS)
// clang-format off
#define GRID3_D_ACTION_METHODS(M, B, R) \
  M(Grid3DAction, getGridRect)
// clang-format on
MX_METHOD_TABLE(Grid3DAction, GRID3_D_ACTION_METHODS)

// clang-format off
#define REUSE_GRID_METHODS(M, B, R) \
  M(ReuseGrid, initWithTimes)
// clang-format on
MX_METHOD_TABLE(ReuseGrid, REUSE_GRID_METHODS)
// clang-format off
#define REUSE_GRID_STATICS(S, F, B, R) \
  F(ReuseGrid, create)
// clang-format on
MX_STATIC_TABLE(ReuseGrid, REUSE_GRID_STATICS)

const JSFunctionSpec js_mirelx_StopGrid_methods[] = {JS_FS_END};
// clang-format off
#define STOP_GRID_STATICS(S, F, B, R) \
  F(StopGrid, create)
// clang-format on
MX_STATIC_TABLE(StopGrid, STOP_GRID_STATICS)

// ---------------------------------------------------------------- effects

// The effects: create and initWithDuration of the same arguments, and for
// some the amplitude and the position.
// clang-format off
#define EFFECT_STATICS(Cls, S, F, B, R) \
  F(Cls, create)
#define PLAIN_EFFECT_METHODS(Cls, M, B, R) \
  M(Cls, initWithDuration)
#define AMPLITUDE_EFFECT_METHODS(Cls, M, B, R) \
  M(Cls, setAmplitudeRate) \
  M(Cls, initWithDuration) \
  M(Cls, getAmplitude) \
  M(Cls, getAmplitudeRate) \
  M(Cls, setAmplitude)
#define POSITIONED_EFFECT_METHODS(Cls, M, B, R) \
  M(Cls, setAmplitudeRate) \
  M(Cls, initWithDuration) \
  M(Cls, getAmplitudeRate) \
  M(Cls, setAmplitude) \
  M(Cls, getAmplitude) \
  M(Cls, setPosition) \
  M(Cls, getPosition)
#define JUMP_TILES3_D_METHODS(Cls, M, B, R) \
  AMPLITUDE_EFFECT_METHODS(Cls, M, B, R) \
  R(MX_FN(Cls, ctor, 0))
#define LENS3_D_METHODS(Cls, M, B, R) \
  M(Cls, setConcave) \
  M(Cls, initWithDuration) \
  M(Cls, setLensEffect) \
  M(Cls, getLensEffect) \
  M(Cls, setPosition) \
  M(Cls, getPosition)
#define SHUFFLE_TILES_METHODS(Cls, M, B, R) \
  M(Cls, initWithDuration) \
  M(Cls, getDelta)
// clang-format on
MX_FAMILY_TABLES(Liquid, AMPLITUDE_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Waves, AMPLITUDE_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Waves3D, AMPLITUDE_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(WavesTiles3D, AMPLITUDE_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(JumpTiles3D, JUMP_TILES3_D_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Ripple3D, POSITIONED_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Twirl, POSITIONED_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Lens3D, LENS3_D_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(Shaky3D, PLAIN_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(ShakyTiles3D, PLAIN_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(ShatteredTiles3D, PLAIN_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(SplitCols, PLAIN_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(SplitRows, PLAIN_EFFECT_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(ShuffleTiles, SHUFFLE_TILES_METHODS, EFFECT_STATICS)

// clang-format off
#define TURN_OFF_TILES_METHODS(M, B, R) \
  M(TurnOffTiles, turnOnTile) \
  M(TurnOffTiles, turnOffTile) \
  M(TurnOffTiles, initWithDuration)
// clang-format on
MX_METHOD_TABLE(TurnOffTiles, TURN_OFF_TILES_METHODS)
// clang-format off
#define TURN_OFF_TILES_STATICS(S, F, B, R) \
  B(TurnOffTiles, create, counted<2>(static_overloads<MX_STATIC_MEMBER(TurnOffTiles, create, TurnOffTiles*(float, const Size&, unsigned int)), MX_STATIC_MEMBER(TurnOffTiles, create, TurnOffTiles*(float, const Size&))>()))
// clang-format on
MX_STATIC_TABLE(TurnOffTiles, TURN_OFF_TILES_STATICS)

const JSFunctionSpec js_mirelx_PageTurn3D_methods[] = {JS_FS_END};
// clang-format off
#define PAGE_TURN3_D_STATICS(S, F, B, R) \
  F(PageTurn3D, create)
// clang-format on
MX_STATIC_TABLE(PageTurn3D, PAGE_TURN3_D_STATICS)

// clang-format off
#define FLIP_X3_D_METHODS(M, B, R) \
  M(FlipX3D, initWithSize) \
  M(FlipX3D, initWithDuration) \
  R(MX_FN(FlipX3D, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FlipX3D, FLIP_X3_D_METHODS)
// clang-format off
#define FLIP_X3_D_STATICS(S, F, B, R) \
  F(FlipX3D, create)
// clang-format on
MX_STATIC_TABLE(FlipX3D, FLIP_X3_D_STATICS)
const JSFunctionSpec js_mirelx_FlipY3D_methods[] = {MX_FN(FlipY3D, ctor, 0), JS_FS_END};
// clang-format off
#define FLIP_Y3_D_STATICS(S, F, B, R) \
  F(FlipY3D, create)
// clang-format on
MX_STATIC_TABLE(FlipY3D, FLIP_Y3_D_STATICS)

// clang-format off
#define FADE_OUT_TR_TILES_METHODS(M, B, R) \
  M(FadeOutTRTiles, turnOnTile) \
  M(FadeOutTRTiles, turnOffTile) \
  M(FadeOutTRTiles, transformTile) \
  M(FadeOutTRTiles, testFunc) \
  R(MX_FN(FadeOutTRTiles, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FadeOutTRTiles, FADE_OUT_TR_TILES_METHODS)
// clang-format off
#define FADE_OUT_T_R_TILES_STATICS(S, F, B, R) \
  F(FadeOutTRTiles, create)
// clang-format on
MX_STATIC_TABLE(FadeOutTRTiles, FADE_OUT_T_R_TILES_STATICS)

// The fade-out tiles below FadeOutTRTiles: create and the ctor.
// clang-format off
#define FADE_TILES_METHODS(Cls, M, B, R) \
  R(MX_FN(Cls, ctor, 0))
// clang-format on
MX_FAMILY_TABLES(FadeOutBLTiles, FADE_TILES_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(FadeOutUpTiles, FADE_TILES_METHODS, EFFECT_STATICS)
MX_FAMILY_TABLES(FadeOutDownTiles, FADE_TILES_METHODS, EFFECT_STATICS)
