/*
 * Expands two X-macro lists of engine classes into extern declarations; the same rows later become
 * the registration tables, so a class is added or dropped by editing one row. A C row gives one
 * name, while an N row puts a separate script name first, as in "PlistParser" for SAXParser.
 * Parents are given by C++ name: ParticleSpiral names ParticleSystemQuad, although scripts see
 * that class as ParticleSystem. Registration has three steps, run in this order: the main list
 * into mx, the later rows of those same classes, then the second list, whose EventKeyboard needs
 * Event from the first.
 */
#pragma once
// The engine's core classes as scripts see them under `mx`: one list, from
// which each class's prototype, function tables and constructor natives are
// declared here and registered by js_mirelx_register_module.

#include "bindings/runtime/jsb_class_list.h"
#include "bindings/runtime/jsb_stage_rows.h"

// The core classes, each parent before its children, one row a class (the
// row's form is in jsb_class_registration.h).
// clang-format off
#define MX_CORE_CLASSES(C, N, T) \
  C(RenderState, NoParent, Unavailable, Counted, Both) \
  C(Material, RenderState, Unavailable, Counted, Both) \
  C(Action, NoParent, Abstract, Counted, Methods) \
  C(FiniteTimeAction, Action, Abstract, Counted, Methods) \
  C(ActionInstant, FiniteTimeAction, Abstract, Counted, Methods) \
  C(Hide, ActionInstant, MadeCtor, Extendable, Both) \
  C(Node, NoParent, MadeCtor, Extendable, Both) \
  C(Scene, Node, MadeCtor, Extendable, Both) \
  C(TransitionScene, Scene, MadeCtor, Extendable, Both) \
  C(TransitionEaseScene, NoParent, Abstract, Plain, Methods) \
  C(TransitionMoveInL, TransitionScene, MadeCtor, Extendable, Both) \
  C(TransitionMoveInB, TransitionMoveInL, MadeCtor, Extendable, Both) \
  C(ParticleSystem, Node, MadeCtor, Extendable, Both) \
  C(AtlasNode, Node, Made, Counted, Both) \
  C(TileMapAtlas, AtlasNode, MadeCtor, Extendable, Both) \
  C(TransitionMoveInT, TransitionMoveInL, MadeCtor, Extendable, Both) \
  C(TMXObjectGroupInfo, NoParent, Made, Counted, Methods) \
  C(TransitionMoveInR, TransitionMoveInL, MadeCtor, Extendable, Both) \
  N("ParticleSystem", ParticleSystemQuad, ParticleSystem, Made, Counted, Both) \
  C(ParticleSpiral, ParticleSystemQuad, Made, Counted, Both) \
  C(GridBase, NoParent, Unavailable, Extendable, Both) \
  C(AnimationCache, NoParent, MadeCtor, Extendable, Both) \
  C(ActionInterval, FiniteTimeAction, Abstract, Counted, Methods) \
  C(ActionCamera, ActionInterval, MadeCtor, Extendable, Methods) \
  C(ProgressFromTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(MoveBy, ActionInterval, MadeCtor, Extendable, Both) \
  C(MoveTo, MoveBy, MadeCtor, Extendable, Both) \
  C(JumpBy, ActionInterval, MadeCtor, Extendable, Both) \
  C(EventListener, NoParent, Abstract, Counted, Methods) \
  C(EventListenerKeyboard, EventListener, Made, Counted, Both) \
  C(EventListenerMouse, EventListener, Made, Counted, Both) \
  C(ComponentContainer, NoParent, Abstract, Plain, Methods) \
  C(Director, NoParent, Abstract, Counted, Both) \
  C(TMXObject, NoParent, Own, Counted, Methods) \
  C(Scheduler, NoParent, Made, Counted, Methods) \
  C(ActionEase, ActionInterval, Abstract, Counted, Methods) \
  C(EaseElastic, ActionEase, Abstract, Counted, Methods) \
  C(EaseElasticOut, EaseElastic, MadeCtor, Extendable, Both) \
  C(EaseQuadraticActionInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(EaseBackOut, ActionEase, MadeCtor, Extendable, Both) \
  C(Texture2D, NoParent, Made, Counted, Both) \
  C(TransitionSceneOriented, TransitionScene, MadeCtor, Extendable, Both) \
  C(TransitionFlipX, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(GridAction, ActionInterval, Abstract, Counted, Methods) \
  C(TiledGrid3DAction, GridAction, Abstract, Counted, NoTables) \
  C(FadeOutTRTiles, TiledGrid3DAction, MadeCtor, Extendable, Both) \
  C(FadeOutUpTiles, FadeOutTRTiles, MadeCtor, Extendable, Both) \
  C(FadeOutDownTiles, FadeOutUpTiles, MadeCtor, Extendable, Both) \
  C(StopGrid, ActionInstant, Made, Counted, Both) \
  N("AudioEngine", SimpleAudioEngine, NoParent, Abstract, Plain, Both) \
  C(SkewTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(SkewBy, SkewTo, MadeCtor, Extendable, Both) \
  C(EaseQuadraticActionOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionProgress, TransitionScene, MadeCtor, Extendable, Both) \
  C(TransitionProgressVertical, TransitionProgress, MadeCtor, Extendable, Both) \
  C(Layer, Node, MadeCtor, Extendable, Both) \
  C(TMXTilesetInfo, NoParent, Made, Counted, Methods) \
  C(TMXTiledMap, Node, MadeCtor, Extendable, Both) \
  C(Grid3DAction, GridAction, Abstract, Counted, Methods) \
  C(FadeTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(FadeIn, FadeTo, MadeCtor, Extendable, Both) \
  C(ShakyTiles3D, TiledGrid3DAction, Made, Counted, Both) \
  C(EventListenerCustom, EventListener, Made, Counted, Statics) \
  C(FlipX3D, Grid3DAction, MadeCtor, Extendable, Both) \
  C(FlipY3D, FlipX3D, MadeCtor, Extendable, Both) \
  C(EaseSineInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionFlipAngular, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(EaseElasticInOut, EaseElastic, MadeCtor, Extendable, Both) \
  C(EaseBounce, ActionEase, Abstract, Counted, Methods) \
  C(Show, ActionInstant, MadeCtor, Extendable, Both) \
  C(FadeOut, FadeTo, MadeCtor, Extendable, Both) \
  N("_CallFunc", CallFunc, ActionInstant, MadeCtor, Extendable, Methods) \
  C(Event, NoParent, Own, Counted, Methods) \
  C(EventMouse, Event, Own, Counted, Methods) \
  C(GLView, NoParent, Abstract, Counted, Both) \
  C(EaseBezierAction, ActionEase, MadeCtor, Extendable, Both) \
  C(ParticleFireworks, ParticleSystemQuad, Made, Counted, Both) \
  C(MenuItem, Node, MadeCtor, Extendable, Methods) \
  C(MenuItemSprite, MenuItem, MadeCtor, Extendable, Methods) \
  C(MenuItemImage, MenuItemSprite, MadeCtor, Extendable, Methods) \
  C(ParticleFire, ParticleSystemQuad, Made, Counted, Both) \
  C(ProgressTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(ParticleSmoke, ParticleSystemQuad, Made, Counted, Both) \
  C(TransitionZoomFlipAngular, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(EaseRateAction, ActionEase, Abstract, Counted, Both) \
  C(EaseIn, EaseRateAction, MadeCtor, Extendable, Both) \
  C(EaseExponentialInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(CardinalSplineTo, ActionInterval, Made, Counted, Both) \
  C(CatmullRomTo, CardinalSplineTo, Unavailable, Counted, Both) \
  C(Waves3D, Grid3DAction, Made, Counted, Both) \
  C(EaseExponentialOut, ActionEase, MadeCtor, Extendable, Both) \
  C(Label, Node, MadeCtor, Extendable, Both) \
  C(Application, NoParent, Abstract, Plain, Both) \
  C(DelayTime, ActionInterval, MadeCtor, Extendable, Both) \
  C(ProgressTimer, Node, MadeCtor, Extendable, Both) \
  C(AsyncTaskPool, NoParent, Abstract, Plain, Both) \
  C(ParticleSnow, ParticleSystemQuad, Made, Counted, Both) \
  C(EaseElasticIn, EaseElastic, MadeCtor, Extendable, Both) \
  C(EaseCircleActionInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionFadeTR, TransitionScene, MadeCtor, Extendable, Both) \
  C(EaseQuarticActionOut, ActionEase, MadeCtor, Extendable, Both) \
  C(EventAcceleration, Event, Own, Counted, NoTables) \
  C(EaseCubicActionIn, ActionEase, MadeCtor, Extendable, Both) \
  C(TextureCache, NoParent, Made, Counted, Methods) \
  C(SpriteBatchNode, Node, MadeCtor, Extendable, Both) \
  C(Configuration, NoParent, Abstract, Counted, Both) \
  C(ActionTween, ActionInterval, Unavailable, Extendable, Both) \
  C(TransitionFadeDown, TransitionFadeTR, MadeCtor, Extendable, Both) \
  C(ParticleSun, ParticleSystemQuad, Made, Counted, Both) \
  C(TransitionProgressHorizontal, TransitionProgress, MadeCtor, Extendable, Both) \
  C(TMXObjectGroup, Node, Own, Counted, Methods) \
  C(TMXLayer, SpriteBatchNode, MadeCtor, Extendable, Both) \
  C(FlipX, ActionInstant, MadeCtor, Extendable, Both) \
  C(FlipY, ActionInstant, MadeCtor, Extendable, Both) \
  C(TransitionSplitCols, TransitionScene, MadeCtor, Extendable, Both) \
  C(RepeatForever, ActionInterval, MadeCtor, Extendable, Both) \
  C(Place, ActionInstant, MadeCtor, Extendable, Both) \
  C(EventListenerAcceleration, EventListener, Made, Counted, Both) \
  C(TiledGrid3D, GridBase, MadeCtor, Extendable, Both) \
  C(EaseBounceOut, EaseBounce, MadeCtor, Extendable, Both) \
  C(RenderTexture, Node, MadeCtor, Extendable, Both) \
  C(TintBy, ActionInterval, MadeCtor, Extendable, Both) \
  C(TransitionShrinkGrow, TransitionScene, MadeCtor, Extendable, Both) \
  C(LabelTTF, Node, MadeCtor, Extendable, Methods) \
  C(ClippingNode, Node, Made, Counted, Both) \
  C(ActionFloat, ActionInterval, MadeCtor, Extendable, Both) \
  C(ParticleFlower, ParticleSystemQuad, Made, Counted, Both) \
  C(EaseCircleActionIn, ActionEase, MadeCtor, Extendable, Both) \
  C(Image, NoParent, Made, Counted, Both) \
  C(LayerMultiplex, Layer, MadeCtor, Extendable, Methods) \
  C(Blink, ActionInterval, MadeCtor, Extendable, Both) \
  C(JumpTo, JumpBy, MadeCtor, Extendable, Both) \
  C(ParticleExplosion, ParticleSystemQuad, Made, Counted, Both) \
  C(TransitionJumpZoom, TransitionScene, MadeCtor, Extendable, Both) \
  C(Pass, RenderState, Unavailable, Counted, Both) \
  C(Touch, NoParent, Made, Counted, Methods) \
  N("PlistParser", SAXParser, NoParent, Abstract, Plain, Both) \
  C(CardinalSplineBy, CardinalSplineTo, Made, Counted, Statics) \
  C(CatmullRomBy, CardinalSplineBy, Unavailable, Counted, Both) \
  C(NodeGrid, Node, Made, Counted, Both) \
  C(TMXLayerInfo, NoParent, Made, Counted, Methods) \
  C(EaseSineIn, ActionEase, MadeCtor, Extendable, Both) \
  C(EaseBounceIn, EaseBounce, MadeCtor, Extendable, Both) \
  C(GLProgram, NoParent, MadeCtor, Extendable, Both) \
  C(ParticleGalaxy, ParticleSystemQuad, Made, Counted, Both) \
  C(Twirl, Grid3DAction, Made, Counted, Both) \
  C(MenuItemLabel, MenuItem, MadeCtor, Extendable, Methods) \
  C(EaseQuinticActionIn, ActionEase, MadeCtor, Extendable, Both) \
  C(LayerColor, Layer, MadeCtor, Extendable, Both) \
  C(FadeOutBLTiles, FadeOutTRTiles, MadeCtor, Extendable, Both) \
  C(LayerGradient, LayerColor, MadeCtor, Extendable, Both) \
  C(EventListenerTouchAllAtOnce, EventListener, Made, Counted, Both) \
  C(ToggleVisibility, ActionInstant, Made, Counted, Both) \
  C(Repeat, ActionInterval, MadeCtor, Extendable, Both) \
  C(TransitionFlipY, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(TurnOffTiles, TiledGrid3DAction, Made, Counted, Both) \
  C(TintTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(EaseBackInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionFadeBL, TransitionFadeTR, MadeCtor, Extendable, Both) \
  C(TargetedAction, ActionInterval, MadeCtor, Extendable, Both) \
  C(DrawNode, Node, MadeCtor, Extendable, Both) \
  C(TransitionTurnOffTiles, TransitionScene, MadeCtor, Extendable, Both) \
  C(RotateTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(TransitionSplitRows, TransitionSplitCols, MadeCtor, Extendable, Both) \
  C(Device, NoParent, Unavailable, Plain, Both) \
  C(TransitionProgressRadialCCW, TransitionProgress, MadeCtor, Extendable, Both) \
  C(EventListenerFocus, EventListener, Made, Counted, Both) \
  C(TransitionPageTurn, TransitionScene, MadeCtor, Extendable, Both) \
  C(Properties, NoParent, Unavailable, Plain, Both) \
  C(BezierBy, ActionInterval, MadeCtor, Extendable, Both) \
  C(BezierTo, BezierBy, MadeCtor, Extendable, Both) \
  C(ParticleMeteor, ParticleSystemQuad, Made, Counted, Both) \
  C(SpriteFrame, NoParent, MadeCtor, Extendable, Both) \
  C(Liquid, Grid3DAction, Made, Counted, Both) \
  C(ParticleBatchNode, Node, MadeCtor, Extendable, Both) \
  C(TransitionZoomFlipX, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(EventFocus, Event, Own, Counted, NoTables) \
  C(EaseQuinticActionInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionRotoZoom, TransitionScene, MadeCtor, Extendable, Both) \
  C(SpriteFrameCache, NoParent, Abstract, Counted, Both) \
  C(TransitionCrossFade, TransitionScene, MadeCtor, Extendable, Both) \
  C(Ripple3D, Grid3DAction, Made, Counted, Both) \
  C(Lens3D, Grid3DAction, Made, Counted, Both) \
  C(ScaleTo, ActionInterval, MadeCtor, Extendable, Both) \
  C(Spawn, ActionInterval, MadeCtor, Extendable, Both) \
  C(EaseQuarticActionInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(GLProgramState, NoParent, Unavailable, Counted, Both) \
  C(PageTurn3D, Grid3DAction, Unavailable, Counted, Both) \
  C(TransitionSlideInL, TransitionScene, MadeCtor, Extendable, Both) \
  C(TransitionSlideInT, TransitionSlideInL, MadeCtor, Extendable, Both) \
  C(Grid3D, GridBase, MadeCtor, Extendable, Both) \
  C(EaseCircleActionOut, ActionEase, MadeCtor, Extendable, Both) \
  C(TransitionProgressInOut, TransitionProgress, MadeCtor, Extendable, Both) \
  C(EaseCubicActionInOut, ActionEase, MadeCtor, Extendable, Both) \
  C(ParticleData, NoParent, Made, Plain, Methods) \
  C(EaseBackIn, ActionEase, MadeCtor, Extendable, Both) \
  C(SplitRows, TiledGrid3DAction, Made, Counted, Both) \
  C(Follow, Action, MadeCtor, Extendable, Both) \
  C(Animate, ActionInterval, MadeCtor, Extendable, Both) \
  C(ShuffleTiles, TiledGrid3DAction, Made, Counted, Both) \
  C(ReverseTime, ActionInterval, MadeCtor, Extendable, Both) \
  C(EaseQuarticActionIn, ActionEase, MadeCtor, Extendable, Both) \
  C(Menu, Layer, MadeCtor, Extendable, Both) \
  C(EaseInOut, EaseRateAction, MadeCtor, Extendable, Both) \
  C(TransitionZoomFlipY, TransitionSceneOriented, MadeCtor, Extendable, Both) \
  C(ScaleBy, ScaleTo, MadeCtor, Extendable, Both) \
  C(EventTouch, Event, Made, Counted, Methods) \
  C(Animation, NoParent, MadeCtor, Extendable, Both) \
  C(TMXMapInfo, NoParent, MadeCtor, Extendable, Both) \
  C(EaseExponentialIn, ActionEase, MadeCtor, Extendable, Both) \
  C(ReuseGrid, ActionInstant, Made, Counted, Both) \
  C(TMXObjectShape, DrawNode, Own, Counted, NoTables) \
  C(EaseQuinticActionOut, ActionEase, MadeCtor, Extendable, Both) \
  C(EventDispatcher, NoParent, Made, Counted, Methods) \
  C(MenuItemAtlasFont, MenuItemLabel, MadeCtor, Extendable, Methods) \
  C(ActionManager, NoParent, MadeCtor, Extendable, Methods) \
  C(OrbitCamera, ActionCamera, MadeCtor, Extendable, Both) \
  C(ParallaxNode, Node, MadeCtor, Extendable, Both) \
  C(EventCustom, Event, Own, Counted, Methods) \
  C(TransitionFade, TransitionScene, MadeCtor, Extendable, Both) \
  C(Component, NoParent, MadeCtor, Extendable, Both) \
  C(EaseCubicActionOut, ActionEase, MadeCtor, Extendable, Both) \
  C(EventListenerTouchOneByOne, EventListener, Made, Counted, Both) \
  C(TextFieldTTF, Label, MadeCtor, Extendable, Both) \
  C(ParticleRain, ParticleSystemQuad, Made, Counted, Both) \
  C(Waves, Grid3DAction, Made, Counted, Both) \
  C(EaseOut, EaseRateAction, MadeCtor, Extendable, Both) \
  C(MenuItemFont, MenuItemLabel, MadeCtor, Extendable, Both) \
  C(TransitionFadeUp, TransitionFadeTR, MadeCtor, Extendable, Both) \
  C(EaseSineOut, ActionEase, MadeCtor, Extendable, Both) \
  C(JumpTiles3D, TiledGrid3DAction, MadeCtor, Extendable, Both) \
  C(MenuItemToggle, MenuItem, MadeCtor, Extendable, Both) \
  C(RemoveSelf, ActionInstant, Made, Counted, Both) \
  C(SplitCols, TiledGrid3DAction, Made, Counted, Both) \
  C(ProtectedNode, Node, Made, Counted, Both) \
  C(MotionStreak, Node, MadeCtor, Extendable, Both) \
  C(RotateBy, ActionInterval, MadeCtor, Extendable, Both) \
  C(FileUtils, NoParent, Abstract, Plain, Both) \
  C(Sprite, Node, MadeCtor, Extendable, Methods) \
  N("CallFunc", CallFuncN, CallFunc, MadeCtor, Extendable, Both) \
  C(TransitionProgressOutIn, TransitionProgress, MadeCtor, Extendable, Both) \
  C(AnimationFrame, NoParent, MadeCtor, Extendable, Both) \
  C(Sequence, ActionInterval, MadeCtor, Extendable, Both) \
  C(Shaky3D, Grid3DAction, Made, Counted, Both) \
  C(TransitionProgressRadialCW, TransitionProgress, MadeCtor, Extendable, Both) \
  C(EaseBounceInOut, EaseBounce, MadeCtor, Extendable, Both) \
  C(TransitionSlideInR, TransitionSlideInL, MadeCtor, Extendable, Both) \
  N("ShaderCache", GLProgramCache, NoParent, Made, Counted, Both) \
  C(EaseQuadraticActionIn, ActionEase, MadeCtor, Extendable, Both) \
  C(WavesTiles3D, TiledGrid3DAction, Made, Counted, Both) \
  C(TransitionSlideInB, TransitionSlideInL, MadeCtor, Extendable, Both) \
  C(Speed, Action, Made, Counted, Both) \
  C(ShatteredTiles3D, TiledGrid3DAction, Made, Counted, Both) \
  C(TMXObjectImage, Sprite, Own, Counted, NoTables)
// clang-format on
// The core classes registered by the later stage, after the core's
// hand-written rows (its file is manual/mx/mirel2d_specifics.cpp).
// clang-format off
#define MX_CORE_LATER_CLASSES(C, N, T) \
  C(EventKeyboard, Event, Own, Counted, Fields)
// clang-format on
#define MX_CLASS_LIST_PREFIX js_mirelx_
// A macro's body is expanded where it is used, so MX_CLASS_LIST_PREFIX must stay defined until
// both lists have been expanded, and the #undef has to follow the second one. Removing the prefix
// afterwards keeps it out of each file that includes this header, so another list header can
// define its own without a clash. These lines only declare names, so a new row also needs the
// definitions its columns call for. For example, a row marked Both needs more tables than one
// marked Methods, and one marked NoTables needs none.
MX_CLASS_EXTERNS_OF(MX_CORE_CLASSES)
MX_CLASS_EXTERNS_OF(MX_CORE_LATER_CLASSES)
#undef MX_CLASS_LIST_PREFIX
struct JSPropertySpec;
// EventKeyboard is the one row in either list marked Fields, and its property table is declared by
// hand here. The forward declaration of JSPropertySpec is enough, because C++ lets an extern array
// of unknown bound have an incomplete element type; code that indexes the array needs the full
// type. A const object at namespace scope has internal linkage unless an earlier declaration says
// extern, so the file that defines this table must see this declaration first or write extern
// itself. Otherwise its table stays private to that file and references from elsewhere do not
// link.
extern const JSPropertySpec js_mirelx_EventKeyboard_properties[];

// Installs every core class into `mx`, parents first.
void js_mirelx_register_module(JSContext* cx, JS::HandleObject global);
// The later stage of the core classes: the rows their lists give it, and the
// classes of MX_CORE_LATER_CLASSES, into mx.
void js_mirelx_define_later_rows(JSContext* cx);
// Unlike js_mirelx_register_module, which takes the global and finds or creates mx itself, this
// function is handed mx directly, so the caller must have checked that it is not null. Call it
// after the main list has been registered: EventKeyboard's parent Event is a row there, and a
// child needs its parent in place. The moment of the call also fixes where EventKeyboard comes
// among the properties of mx, so a class moved between the two lists changes the order in which
// scripts enumerate them. It returns nothing, so a caller cannot learn of a failure from a result.
void js_mirelx_register_later_classes(JSContext* cx, JS::HandleObject mx);
