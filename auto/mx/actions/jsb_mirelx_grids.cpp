// Natives of the grids, mx.NodeGrid, the grid actions and the grid effects.

#include "2d/NodeGrid.h"
#include "actions/ActionTypes.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "mx/jsb_mirelx_tables.h"
#include "renderer/Texture2D.h"

// Binds the grid classes, NodeGrid, the grid actions and the grid effects for scripts. For each
// class the natives are bound first, a _methods table then lists them, and MX_CREATE_TABLE adds
// the entry for create with its declared argument count. Functions with several C++ signatures are
// bound through overload lists, and their declared count is that of the shortest form. Effects
// that share the same set of functions are stamped out by macros, while those with an extra or
// differing function are written out step by step from the same smaller macros.
#define MX_SOURCE_PATH "auto/jsb_mirelx_grids"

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
// MX_GRID_FORMS pastes MX_ in front of the member name, so the name itself picks this macro or the
// next one. MX_GRID_FORMS(Grid3D, create, Grid3D*) starts with MX_STATIC_MEMBER(Grid3D, create,
// Grid3D*(const Size&, const Rect&)). Using the forms for another function requires a macro called
// MX_ plus that function's name.
#define MX_create(Cls, name, ...) MX_STATIC_MEMBER(Cls, name, __VA_ARGS__)
// The non-static counterpart: initWithSize is called on an object, so it needs a pointer to member
// rather than a plain function pointer. The four forms take 2, 1, 3 and 4 arguments, all
// different, so the count alone identifies one: initWithSize(size, texture, false) has three and
// lands on the form without a rect.
#define MX_initWithSize(Cls, name, ...) MX_MEMBER(Cls, name, __VA_ARGS__)

// create on GridBase has only two forms, with one and three arguments, so it lists them directly
// instead of using MX_GRID_FORMS; a call with two arguments fits neither. initWithSize in the list
// below does accept all four forms, and counted<1> goes with its shortest one.
MX_BIND(js_mirelx_GridBase_create,
        static_overloads<MX_STATIC_MEMBER(GridBase, create, GridBase*(const Size&)),
                         MX_STATIC_MEMBER(GridBase, create, GridBase*(const Size&, Texture2D*, bool))>())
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
MX_CREATE_TABLE(GridBase, 1)

MX_BIND(js_mirelx_Grid3D_create, static_overloads<MX_GRID_FORMS(Grid3D, create, Grid3D*)>())
// clang-format off
#define GRID3_D_METHODS(M, B, R) \
  M(Grid3D, getNeedDepthTestForBlit) \
  M(Grid3D, setNeedDepthTestForBlit) \
  R(MX_FN(Grid3D, ctor, 0))
// clang-format on
MX_METHOD_TABLE(Grid3D, GRID3_D_METHODS)
MX_CREATE_TABLE(Grid3D, 1)

MX_BIND(js_mirelx_TiledGrid3D_create, static_overloads<MX_GRID_FORMS(TiledGrid3D, create, TiledGrid3D*)>())
const JSFunctionSpec js_mirelx_TiledGrid3D_methods[] = {MX_FN(TiledGrid3D, ctor, 0), JS_FS_END};
// The 1 stands for the shortest form, create(size), although up to four arguments are accepted.
// NodeGrid below passes 0 for the same reason, as its create can be called without a rect. Its
// getGrid entry spells out the const signature, which picks that one form by type rather than by
// name alone.
MX_CREATE_TABLE(TiledGrid3D, 1)

MX_BIND(js_mirelx_NodeGrid_create, static_overloads<MX_STATIC_MEMBER(NodeGrid, create, NodeGrid*(const Rect&)),
                                                    MX_STATIC_MEMBER(NodeGrid, create, NodeGrid*())>())
// clang-format off
#define NODE_GRID_METHODS(M, B, R) \
  M(NodeGrid, setTarget) \
  B(NodeGrid, getGrid, method_overloads<MX_MEMBER(NodeGrid, getGrid, GridBase*() const)>()) \
  M(NodeGrid, getGridRect)
// clang-format on
MX_METHOD_TABLE(NodeGrid, NODE_GRID_METHODS)
MX_CREATE_TABLE(NodeGrid, 0)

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

MX_BIND(js_mirelx_ReuseGrid_create, factory<&mirel2d::ReuseGrid::create>("mirel2d::ReuseGrid"))
// clang-format off
#define REUSE_GRID_METHODS(M, B, R) \
  M(ReuseGrid, initWithTimes)
// clang-format on
MX_METHOD_TABLE(ReuseGrid, REUSE_GRID_METHODS)
MX_CREATE_TABLE(ReuseGrid, 1)

MX_BIND(js_mirelx_StopGrid_create, factory<&mirel2d::StopGrid::create>("mirel2d::StopGrid"))
const JSFunctionSpec js_mirelx_StopGrid_methods[] = {JS_FS_END};
// StopGrid.create takes nothing and the class has no instance rows. MX_EFFECT_INIT, defined next,
// would not suit it or ReuseGrid, because that macro also binds an initWithDuration, and ReuseGrid
// is set up through initWithTimes.
MX_CREATE_TABLE(StopGrid, 0)

// ---------------------------------------------------------------- effects

// create and initWithDuration of the same arguments.
// clang-format off
#define MX_EFFECT_INIT(Cls)                                                           \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls)) \
  MX_BIND(js_mirelx_##Cls##_initWithDuration, method<&mirel2d::Cls::initWithDuration>())
// clang-format on
// clang-format off
#define MX_EFFECT_AMPLITUDE(Cls)                                                         \
  MX_BIND(js_mirelx_##Cls##_getAmplitude, method<&mirel2d::Cls::getAmplitude>())         \
  MX_BIND(js_mirelx_##Cls##_setAmplitude, method<&mirel2d::Cls::setAmplitude>())         \
  MX_BIND(js_mirelx_##Cls##_getAmplitudeRate, method<&mirel2d::Cls::getAmplitudeRate>()) \
  MX_BIND(js_mirelx_##Cls##_setAmplitudeRate, method<&mirel2d::Cls::setAmplitudeRate>())
// clang-format on
#define MX_AMPLITUDE_ENTRIES(Cls, initArgs)                                                             \
  MX_FN(Cls, setAmplitudeRate, 1), MX_FN(Cls, initWithDuration, initArgs), MX_FN(Cls, getAmplitude, 0), \
      MX_FN(Cls, getAmplitudeRate, 0), MX_FN(Cls, setAmplitude, 1)
// Amplitude effects without a position: Liquid, Waves, Waves3D, WavesTiles3D.
#define MX_AMPLITUDE_EFFECT(Cls, n)                                                             \
  MX_EFFECT_INIT(Cls)                                                                           \
  MX_EFFECT_AMPLITUDE(Cls)                                                                      \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_AMPLITUDE_ENTRIES(Cls, n), JS_FS_END}; \
  MX_CREATE_TABLE(Cls, n)

MX_AMPLITUDE_EFFECT(Liquid, 4)
MX_AMPLITUDE_EFFECT(Waves, 6)
MX_AMPLITUDE_EFFECT(Waves3D, 4)
MX_AMPLITUDE_EFFECT(WavesTiles3D, 4)

MX_EFFECT_INIT(JumpTiles3D)
MX_EFFECT_AMPLITUDE(JumpTiles3D)
const JSFunctionSpec js_mirelx_JumpTiles3D_methods[] = {MX_AMPLITUDE_ENTRIES(JumpTiles3D, 4),
                                                        MX_FN(JumpTiles3D, ctor, 0), JS_FS_END};
// JumpTiles3D repeats the steps of MX_AMPLITUDE_EFFECT by hand because that macro closes its table
// with JS_FS_END and leaves no room for the ctor row. MX_AMPLITUDE_ENTRIES ends without a comma,
// so whoever uses it adds one. In the macro form a single n feeds both initWithDuration and
// create: Waves declares 6 for each. Here the 4 appears twice and both must be kept equal.
MX_CREATE_TABLE(JumpTiles3D, 4)

// Ripple3D and Twirl: amplitude and position.
#define MX_POSITIONED_EFFECT(Cls, n)                                           \
  MX_EFFECT_INIT(Cls)                                                          \
  MX_EFFECT_AMPLITUDE(Cls)                                                     \
  MX_BIND(js_mirelx_##Cls##_setPosition, method<&mirel2d::Cls::setPosition>()) \
  MX_BIND(js_mirelx_##Cls##_getPosition, method<&mirel2d::Cls::getPosition>()) \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {                         \
      MX_FN(Cls, setAmplitudeRate, 1), MX_FN(Cls, initWithDuration, n),        \
      MX_FN(Cls, getAmplitudeRate, 0), MX_FN(Cls, setAmplitude, 1),            \
      MX_FN(Cls, getAmplitude, 0),     MX_FN(Cls, setPosition, 1),             \
      MX_FN(Cls, getPosition, 0),      JS_FS_END};                             \
  MX_CREATE_TABLE(Cls, n)
MX_POSITIONED_EFFECT(Ripple3D, 6)
MX_POSITIONED_EFFECT(Twirl, 5)

MX_EFFECT_INIT(Lens3D)
// clang-format off
#define LENS3_D_METHODS(M, B, R) \
  M(Lens3D, setConcave) \
  R(MX_FN(Lens3D, initWithDuration, 4)) \
  M(Lens3D, setLensEffect) \
  M(Lens3D, getLensEffect) \
  M(Lens3D, setPosition) \
  M(Lens3D, getPosition)
// clang-format on
MX_METHOD_TABLE(Lens3D, LENS3_D_METHODS)
MX_CREATE_TABLE(Lens3D, 4)

// Effects whose only natives are create and initWithDuration.
#define MX_PLAIN_EFFECT(Cls, n)                                                                    \
  MX_EFFECT_INIT(Cls)                                                                              \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, initWithDuration, n), JS_FS_END}; \
  MX_CREATE_TABLE(Cls, n)
MX_PLAIN_EFFECT(Shaky3D, 4)
MX_PLAIN_EFFECT(ShakyTiles3D, 4)
MX_PLAIN_EFFECT(ShatteredTiles3D, 4)
MX_PLAIN_EFFECT(SplitCols, 2)
MX_PLAIN_EFFECT(SplitRows, 2)

MX_EFFECT_INIT(ShuffleTiles)
// clang-format off
#define SHUFFLE_TILES_METHODS(M, B, R) \
  R(MX_FN(ShuffleTiles, initWithDuration, 3)) \
  M(ShuffleTiles, getDelta)
// clang-format on
MX_METHOD_TABLE(ShuffleTiles, SHUFFLE_TILES_METHODS)
MX_CREATE_TABLE(ShuffleTiles, 3)

MX_BIND(js_mirelx_TurnOffTiles_create,
        static_overloads<MX_STATIC_MEMBER(TurnOffTiles, create, TurnOffTiles*(float, const Size&, unsigned int)),
                         MX_STATIC_MEMBER(TurnOffTiles, create, TurnOffTiles*(float, const Size&))>())
// clang-format off
#define TURN_OFF_TILES_METHODS(M, B, R) \
  M(TurnOffTiles, turnOnTile) \
  M(TurnOffTiles, turnOffTile) \
  M(TurnOffTiles, initWithDuration)
// clang-format on
MX_METHOD_TABLE(TurnOffTiles, TURN_OFF_TILES_METHODS)
MX_CREATE_TABLE(TurnOffTiles, 2)

MX_BIND(js_mirelx_PageTurn3D_create, factory<&mirel2d::PageTurn3D::create>("mirel2d::PageTurn3D"))
const JSFunctionSpec js_mirelx_PageTurn3D_methods[] = {JS_FS_END};
// PageTurn3D exposes only create, so it binds the factory alone and its method table is empty. In
// the Lens3D and ShuffleTiles lists above, initWithDuration is a raw R row since MX_EFFECT_INIT
// has already bound it, and an M entry would define the native again. TurnOffTiles avoids
// MX_EFFECT_INIT because its create has two signatures and a plain address would be ambiguous; its
// declared 2 is the form without the unsigned int, and a third argument selects the other.
MX_CREATE_TABLE(PageTurn3D, 2)

MX_BIND(js_mirelx_FlipX3D_create, factory<&mirel2d::FlipX3D::create>("mirel2d::FlipX3D"))
// clang-format off
#define FLIP_X3_D_METHODS(M, B, R) \
  M(FlipX3D, initWithSize) \
  M(FlipX3D, initWithDuration) \
  R(MX_FN(FlipX3D, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FlipX3D, FLIP_X3_D_METHODS)
MX_CREATE_TABLE(FlipX3D, 1)
MX_BIND(js_mirelx_FlipY3D_create, factory<&mirel2d::FlipY3D::create>("mirel2d::FlipY3D"))
const JSFunctionSpec js_mirelx_FlipY3D_methods[] = {MX_FN(FlipY3D, ctor, 0), JS_FS_END};
// FlipY3D publishes only ctor and create, whereas FlipX3D above also binds initWithSize and
// initWithDuration. The fade effects below split the same way: FadeOutTRTiles lists its tile
// functions and testFunc, and the other three go through MX_FADE_TILES with just a ctor row and a
// create of two arguments. A function needed on one of those three has to be taken out of the
// macro, since its table is already closed.
MX_CREATE_TABLE(FlipY3D, 1)

MX_BIND(js_mirelx_FadeOutTRTiles_create, factory<&mirel2d::FadeOutTRTiles::create>("mirel2d::FadeOutTRTiles"))
// clang-format off
#define FADE_OUT_TR_TILES_METHODS(M, B, R) \
  M(FadeOutTRTiles, turnOnTile) \
  M(FadeOutTRTiles, turnOffTile) \
  M(FadeOutTRTiles, transformTile) \
  M(FadeOutTRTiles, testFunc) \
  R(MX_FN(FadeOutTRTiles, ctor, 0))
// clang-format on
MX_METHOD_TABLE(FadeOutTRTiles, FADE_OUT_TR_TILES_METHODS)
MX_CREATE_TABLE(FadeOutTRTiles, 2)

#define MX_FADE_TILES(Cls)                                                             \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls))  \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, ctor, 0), JS_FS_END}; \
  MX_CREATE_TABLE(Cls, 2)
MX_FADE_TILES(FadeOutBLTiles)
MX_FADE_TILES(FadeOutUpTiles)
MX_FADE_TILES(FadeOutDownTiles)
