// Registration of the core classes, in an order that puts parents first.

#include "mx/jsb_mirelx_auto.h"

#include "2d/AnimationTypes.h"
#include "2d/Component.h"
#include "2d/Grid.h"
#include "2d/NodeTypes.h"
#include "2d/TMXObjectGroup.h"
#include "2d/TMXXMLParser.h"
#include "2d/Transition.h"
#include "actions/ActionManager.h"
#include "actions/ActionTypes.h"
#include "audio/SimpleAudioEngine.h"
#include "base/AsyncTaskPool.h"
#include "base/Configuration.h"
#include "base/Director.h"
#include "base/Properties.h"
#include "base/Scheduler.h"
#include "core/ScriptingCore.h"
#include "event/Event.h"
#include "event/EventAcceleration.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventListener.h"
#include "event/EventListenerAcceleration.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerFocus.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerMouse.h"
#include "event/EventListenerTouch.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/PlatformTypes.h"
#include "renderer/RendererTypes.h"

// Binds the engine's native classes to script objects gathered under one "mx" namespace object.
// For a class, up to three things work together: a global prototype slot that starts as nullptr, a
// native that passes a script construction on to a typed template, and a row in kCoreClasses that
// joins the slot, the native, the function tables and the parent's slot. js_mirelx_register_module
// obtains the namespace and then hands the rows to register_core_class, one at a time and in table
// order. The slots are the state shared between those steps, so a row may name as parent only a
// class whose own row stands earlier.
#define MX_SOURCE_PATH "auto/jsb_mirelx_registration"

// The slots have external linkage, so code in another translation unit can name them, and each may
// be defined only once in the program. They are set to nullptr by static initialization, before
// any function runs, so a slot read too early gives null and not a stray address. RenderState has
// no parent, and both Material and Pass chain to it. Pass's row comes much later than Material's,
// which is fine because only the order of parent and child matters.
JSObject* js_mirelx_RenderState_prototype = nullptr;
JSObject* js_mirelx_Material_prototype = nullptr;
// Root of the action classes: its row has a null parent. Three rows chain straight to it:
// FiniteTimeAction, Follow and Speed. A method that has to be reachable from every action class
// therefore belongs in this class's method table, since a method placed on ActionInterval would be
// out of reach for Follow and Speed.
JSObject* js_mirelx_Action_prototype = nullptr;
// The action tree forks here. ActionInstant and ActionInterval both use this slot as their parent,
// and nearly all the other actions hang below one of those two. Its row must stay above both, or a
// large part of the table would chain to a slot that still holds nullptr.
JSObject* js_mirelx_FiniteTimeAction_prototype = nullptr;
// Parent of Hide, Show, ToggleVisibility, RemoveSelf, FlipX, FlipY, Place, CallFunc, StopGrid and
// ReuseGrid. Its own row has no statics and uses the shared abstract constructor, so it serves as
// a link in the chain and not as something a script builds.
JSObject* js_mirelx_ActionInstant_prototype = nullptr;
JSObject* js_mirelx_Hide_prototype = nullptr;
// Root of the display classes. Twenty rows name this slot directly as parent, from Scene and Layer
// to Sprite, Label and DrawNode, so its row has to stay ahead of all of them. It has no parent
// itself and does not share a base with the actions or the events.
JSObject* js_mirelx_Node_prototype = nullptr;
// TransitionScene is the one class that chains directly to Scene, and the whole transition family
// follows from there. For example, TransitionMoveInB resolves through TransitionMoveInL,
// TransitionScene, Scene and Node: five prototypes counting its own, which need five rows in the
// opposite order.
JSObject* js_mirelx_Scene_prototype = nullptr;
// Direct parent of thirteen transition classes, some of which are parents in turn:
// TransitionMoveInL, TransitionSlideInL, TransitionFadeTR, TransitionSplitCols, TransitionProgress
// and TransitionSceneOriented. When adding a transition, check which of these it derives from in
// C++ before giving it this slot as parent.
JSObject* js_mirelx_TransitionScene_prototype = nullptr;
// Stands apart from the other transitions despite its name: the row has a null parent, so nothing
// is inherited from TransitionScene or Scene, and no other row chains to it. It also has no
// statics, an abstract constructor and both flags false.
JSObject* js_mirelx_TransitionEaseScene_prototype = nullptr;
// The left-hand variant doubles as the base of the other three directions: TransitionMoveInB,
// TransitionMoveInT and TransitionMoveInR all chain to this slot and not to TransitionScene.
// Moving this row below any of them would break the order they rely on.
JSObject* js_mirelx_TransitionMoveInL_prototype = nullptr;
JSObject* js_mirelx_TransitionMoveInB_prototype = nullptr;
// Two rows carry "ParticleSystem" as their first name. This slot belongs to the earlier one, which
// chains to Node; the later one is ParticleSystemQuad's and chains to this slot. Keep the two
// slots apart when reading the table, because the first name alone does not tell which native
// class is meant.
JSObject* js_mirelx_ParticleSystem_prototype = nullptr;
// Sits between Node and TileMapAtlas, the single class that chains to it. Unlike its child, it has
// its second flag false and no _ctor native, although it does have a constructor of its own.
JSObject* js_mirelx_AtlasNode_prototype = nullptr;
JSObject* js_mirelx_TileMapAtlas_prototype = nullptr;
JSObject* js_mirelx_TransitionMoveInT_prototype = nullptr;
// Not the parent of TMXObjectGroup, nor related to it in the table. This one has no parent at all,
// while TMXObjectGroup chains to Node. The same split exists between TMXLayerInfo, which is a
// root, and TMXLayer, which chains to SpriteBatchNode.
JSObject* js_mirelx_TMXObjectGroupInfo_prototype = nullptr;
JSObject* js_mirelx_TransitionMoveInR_prototype = nullptr;
// Base of the eleven ready-made particle classes, such as ParticleFire, ParticleSnow and
// ParticleRain. They chain here and not to ParticleSystem, so a lookup from ParticleRain goes to
// this prototype, then to ParticleSystem's, then to Node's.
JSObject* js_mirelx_ParticleSystemQuad_prototype = nullptr;
JSObject* js_mirelx_ParticleSpiral_prototype = nullptr;
// Parent of Grid3D and TiledGrid3D. Its constructor entry is unavailable_constructor for this
// type, yet its second flag is true, which makes it one of two rows, with ActionTween, where that
// flag is set without a matching _ctor native beside the other ones.
JSObject* js_mirelx_GridBase_prototype = nullptr;
JSObject* js_mirelx_AnimationCache_prototype = nullptr;
// The busiest parent among the actions: 27 rows chain straight to it. It is registered well after
// ActionInstant, which does no harm because those two are siblings under FiniteTimeAction. What
// matters is that it stays above ActionCamera, the first row to use it.
JSObject* js_mirelx_ActionInterval_prototype = nullptr;
// OrbitCamera chains to this slot and not to ActionInterval, so the camera pair forms a short
// branch of its own. OrbitCamera's row stands near the end of the table, far from this one; the
// distance is harmless as long as the order holds.
JSObject* js_mirelx_ActionCamera_prototype = nullptr;
JSObject* js_mirelx_ProgressFromTo_prototype = nullptr;
// Here the "By" class is the parent and MoveTo the child. JumpBy and BezierBy follow the same
// direction, but SkewTo, ScaleTo and CardinalSplineTo go the other way round. The direction has to
// be read from the row, since the suffix does not settle it.
JSObject* js_mirelx_MoveBy_prototype = nullptr;
JSObject* js_mirelx_MoveTo_prototype = nullptr;
JSObject* js_mirelx_JumpBy_prototype = nullptr;
// Shared parent of the seven listener classes: keyboard, mouse, custom, acceleration, focus and
// the two touch listeners. Its constructor is the abstract one and it has no statics, so a script
// is meant to build one of the seven and get the common methods through this prototype.
JSObject* js_mirelx_EventListener_prototype = nullptr;
JSObject* js_mirelx_EventListenerKeyboard_prototype = nullptr;
JSObject* js_mirelx_EventListenerMouse_prototype = nullptr;
// Has a null parent and no child, and is not linked to Component, whose row is a root of its own.
// The row supplies instance methods only, with no statics and both flags false.
JSObject* js_mirelx_ComponentContainer_prototype = nullptr;
// Cannot be built from script, since its row uses abstract_class_constructor, but it does supply a
// statics table, so functions can still be offered on the class object itself. Configuration,
// SpriteFrameCache and GLView follow the same pattern.
JSObject* js_mirelx_Director_prototype = nullptr;
// A root with no link to Node. The similar names TMXObjectShape and TMXObjectImage do not chain to
// it: the first goes to DrawNode and the second to Sprite. Methods added to this class therefore
// do not reach those two.
JSObject* js_mirelx_TMXObject_prototype = nullptr;
JSObject* js_mirelx_Scheduler_prototype = nullptr;
// Parent of the easing wrappers. Most curves chain straight to it, while three families have a
// middle class of their own: EaseElastic, EaseBounce and EaseRateAction. A new curve goes here
// unless its C++ base is one of those three.
JSObject* js_mirelx_ActionEase_prototype = nullptr;
// Middle class for EaseElasticIn, EaseElasticOut and EaseElasticInOut. It is abstract for scripts
// and has methods but no statics, so what the three variants share is reached through this
// prototype, while each variant brings its own statics table.
JSObject* js_mirelx_EaseElastic_prototype = nullptr;
JSObject* js_mirelx_EaseElasticOut_prototype = nullptr;
JSObject* js_mirelx_EaseQuadraticActionInOut_prototype = nullptr;
JSObject* js_mirelx_EaseBackOut_prototype = nullptr;
// A root in the table. It has a constructor and statics but no _ctor native. TextureCache is a
// separate root with its own slot and does not inherit from this class, so a method needed on both
// has to be listed twice.
JSObject* js_mirelx_Texture2D_prototype = nullptr;
// Parent of six flip transitions: TransitionFlipX, TransitionFlipY, TransitionFlipAngular and
// their three zoom counterparts. Here the X and Y variants are siblings, which differs from the
// FlipX3D and FlipY3D actions, where one is the parent of the other.
JSObject* js_mirelx_TransitionSceneOriented_prototype = nullptr;
JSObject* js_mirelx_TransitionFlipX_prototype = nullptr;
// Splits the grid effects into two branches, TiledGrid3DAction and Grid3DAction. Its children's
// rows are some distance apart, and both depend on this row being registered first.
JSObject* js_mirelx_GridAction_prototype = nullptr;
// Both function tables in this row are nullptr, so the class adds nothing of its own and exists to
// keep the prototype chain in line with the C++ hierarchy. Nine tile effects chain to it and get
// their shared methods from GridAction and above.
JSObject* js_mirelx_TiledGrid3DAction_prototype = nullptr;
// Heads a small chain of its own: FadeOutUpTiles and FadeOutBLTiles derive from it, and
// FadeOutDownTiles derives from FadeOutUpTiles. That last class gives the longest path in the
// table: FadeOutDownTiles, FadeOutUpTiles, FadeOutTRTiles, TiledGrid3DAction, GridAction,
// ActionInterval, FiniteTimeAction, Action, which is eight prototypes to be set up from the last
// to the first.
JSObject* js_mirelx_FadeOutTRTiles_prototype = nullptr;
JSObject* js_mirelx_FadeOutUpTiles_prototype = nullptr;
JSObject* js_mirelx_FadeOutDownTiles_prototype = nullptr;
JSObject* js_mirelx_StopGrid_prototype = nullptr;
// The one class whose native type is in the MirelAudrel namespace and not in mirel2d. Its row also
// uses two different names, "AudioEngine" first and "SimpleAudioEngine" second, so a search for
// only one of them misses half of the uses.
JSObject* js_mirelx_SimpleAudioEngine_prototype = nullptr;
// The "To" class is the parent here and SkewBy the child, the reverse of MoveBy and MoveTo.
// ScaleTo and ScaleBy are arranged like this pair. Swapping the two rows to match the Move classes
// would put the child ahead of its parent.
JSObject* js_mirelx_SkewTo_prototype = nullptr;
JSObject* js_mirelx_SkewBy_prototype = nullptr;
JSObject* js_mirelx_EaseQuadraticActionOut_prototype = nullptr;
// Parent of six variants: horizontal, vertical, the two radial ones, in-out and out-in. Unlike
// many of the middle classes, it has a real constructor and a _ctor native, so it can be
// registered as a class in its own right.
JSObject* js_mirelx_TransitionProgress_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressVertical_prototype = nullptr;
// Parent of LayerMultiplex, LayerColor and Menu. That a menu is a layer matters when methods
// change here, since they show up on Menu objects as well. LayerGradient reaches this prototype
// through LayerColor.
JSObject* js_mirelx_Layer_prototype = nullptr;
JSObject* js_mirelx_TMXTilesetInfo_prototype = nullptr;
JSObject* js_mirelx_TMXTiledMap_prototype = nullptr;
// Parent of the nine grid effects that do not work through TiledGrid3DAction, among them FlipX3D,
// Waves3D, Ripple3D and PageTurn3D. It has methods of its own, while its tiled sibling has none,
// so the two branches do not offer the same functions.
JSObject* js_mirelx_Grid3DAction_prototype = nullptr;
// FadeIn and FadeOut both chain to this slot, so they share its methods. The TintBy and TintTo
// pair has no such link: each of those chains to ActionInterval on its own.
JSObject* js_mirelx_FadeTo_prototype = nullptr;
JSObject* js_mirelx_FadeIn_prototype = nullptr;
JSObject* js_mirelx_ShakyTiles3D_prototype = nullptr;
JSObject* js_mirelx_EventListenerCustom_prototype = nullptr;
// Parent of FlipY3D, so methods found on the X variant are visible on the Y variant too. The
// instant actions FlipX and FlipY have similar names but are plain siblings under ActionInstant.
JSObject* js_mirelx_FlipX3D_prototype = nullptr;
JSObject* js_mirelx_FlipY3D_prototype = nullptr;
JSObject* js_mirelx_EaseSineInOut_prototype = nullptr;
JSObject* js_mirelx_TransitionFlipAngular_prototype = nullptr;
JSObject* js_mirelx_EaseElasticInOut_prototype = nullptr;
// Middle class for the three bounce variants, built like EaseElastic: an abstract constructor,
// methods and no statics. Its row must stay above EaseBounceOut, which is the first of the three
// in the table.
JSObject* js_mirelx_EaseBounce_prototype = nullptr;
JSObject* js_mirelx_Show_prototype = nullptr;
JSObject* js_mirelx_FadeOut_prototype = nullptr;
// Registered with "_CallFunc" as its first name, while the plain "CallFunc" is the first name of
// CallFuncN's row. The slot keeps the native name, so this is the prototype of mirel2d::CallFunc,
// which CallFuncN uses as its parent.
JSObject* js_mirelx_CallFunc_prototype = nullptr;
// Parent of the mouse, touch, acceleration, focus and custom events. Two of those,
// EventAcceleration and EventFocus, have neither methods nor statics in their rows, so the
// functions scripts find on them come from this prototype.
JSObject* js_mirelx_Event_prototype = nullptr;
JSObject* js_mirelx_EventMouse_prototype = nullptr;
// A root with statics and an abstract constructor. Its first flag is true while Application's is
// false, although the two rows look alike in other respects, so the flags should not be copied
// from one to the other.
JSObject* js_mirelx_GLView_prototype = nullptr;
JSObject* js_mirelx_EaseBezierAction_prototype = nullptr;
JSObject* js_mirelx_ParticleFireworks_prototype = nullptr;
// Parent of MenuItemSprite, MenuItemLabel and MenuItemToggle. The first two are parents again:
// MenuItemImage hangs below MenuItemSprite, and MenuItemAtlasFont and MenuItemFont below
// MenuItemLabel. A change to this method table touches all six.
JSObject* js_mirelx_MenuItem_prototype = nullptr;
JSObject* js_mirelx_MenuItemSprite_prototype = nullptr;
JSObject* js_mirelx_MenuItemImage_prototype = nullptr;
JSObject* js_mirelx_ParticleFire_prototype = nullptr;
JSObject* js_mirelx_ProgressTo_prototype = nullptr;
JSObject* js_mirelx_ParticleSmoke_prototype = nullptr;
JSObject* js_mirelx_TransitionZoomFlipAngular_prototype = nullptr;
// Middle class for EaseIn, EaseOut and EaseInOut. It is abstract for scripts but, unlike
// EaseElastic and EaseBounce, does have a statics table.
JSObject* js_mirelx_EaseRateAction_prototype = nullptr;
JSObject* js_mirelx_EaseIn_prototype = nullptr;
JSObject* js_mirelx_EaseExponentialInOut_prototype = nullptr;
// Holds up a branch in which the "By" class derives from the "To" class: CardinalSplineBy and
// CatmullRomTo both chain here, and CatmullRomBy chains to CardinalSplineBy. So CatmullRomBy is
// not a child of CatmullRomTo, and methods put on the latter stay out of its reach.
JSObject* js_mirelx_CardinalSplineTo_prototype = nullptr;
JSObject* js_mirelx_CatmullRomTo_prototype = nullptr;
JSObject* js_mirelx_Waves3D_prototype = nullptr;
JSObject* js_mirelx_EaseExponentialOut_prototype = nullptr;
// TextFieldTTF is the class that chains to Label. LabelTTF does not, in spite of its name: it goes
// straight to Node, so the two label classes have only Node's methods in common.
JSObject* js_mirelx_Label_prototype = nullptr;
// One of ten rows whose first flag is false. The others are TransitionEaseScene,
// ComponentContainer, SimpleAudioEngine, AsyncTaskPool, SAXParser, Device, Properties,
// ParticleData and FileUtils. All ten are roots and none has a child in the table, so the flag
// never differs between a parent and its child.
JSObject* js_mirelx_Application_prototype = nullptr;
JSObject* js_mirelx_DelayTime_prototype = nullptr;
JSObject* js_mirelx_ProgressTimer_prototype = nullptr;
JSObject* js_mirelx_AsyncTaskPool_prototype = nullptr;
JSObject* js_mirelx_ParticleSnow_prototype = nullptr;
JSObject* js_mirelx_EaseElasticIn_prototype = nullptr;
JSObject* js_mirelx_EaseCircleActionInOut_prototype = nullptr;
// The top-right variant is the base of TransitionFadeBL, TransitionFadeUp and TransitionFadeDown.
// TransitionFade and TransitionCrossFade are not part of this group and chain directly to
// TransitionScene.
JSObject* js_mirelx_TransitionFadeTR_prototype = nullptr;
JSObject* js_mirelx_EaseQuarticActionOut_prototype = nullptr;
JSObject* js_mirelx_EventAcceleration_prototype = nullptr;
JSObject* js_mirelx_EaseCubicActionIn_prototype = nullptr;
JSObject* js_mirelx_TextureCache_prototype = nullptr;
// TMXLayer chains to this slot, so a tile layer gets the batch node's methods before those of
// Node. ParticleBatchNode is unrelated to it in the table and chains to Node on its own.
JSObject* js_mirelx_SpriteBatchNode_prototype = nullptr;
JSObject* js_mirelx_Configuration_prototype = nullptr;
// Scripts get this class with unavailable_constructor, but its row still has methods and statics,
// and the second flag is true. As with GridBase, there is no _ctor native here to go with that
// flag.
JSObject* js_mirelx_ActionTween_prototype = nullptr;
JSObject* js_mirelx_TransitionFadeDown_prototype = nullptr;
JSObject* js_mirelx_ParticleSun_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressHorizontal_prototype = nullptr;
// Chains to Node, which gives an object group the ordinary node methods. Its constructor is one of
// the nine that are only declared among the natives below, so a change to its arguments is not
// made in this source.
JSObject* js_mirelx_TMXObjectGroup_prototype = nullptr;
JSObject* js_mirelx_TMXLayer_prototype = nullptr;
JSObject* js_mirelx_FlipX_prototype = nullptr;
JSObject* js_mirelx_FlipY_prototype = nullptr;
// TransitionSplitRows derives from this class. The actions of similar name, SplitCols and
// SplitRows, are siblings under TiledGrid3DAction, so the transition pair and the action pair must
// not be given matching parent slots.
JSObject* js_mirelx_TransitionSplitCols_prototype = nullptr;
JSObject* js_mirelx_RepeatForever_prototype = nullptr;
JSObject* js_mirelx_Place_prototype = nullptr;
JSObject* js_mirelx_EventListenerAcceleration_prototype = nullptr;
JSObject* js_mirelx_TiledGrid3D_prototype = nullptr;
JSObject* js_mirelx_EaseBounceOut_prototype = nullptr;
JSObject* js_mirelx_RenderTexture_prototype = nullptr;
JSObject* js_mirelx_TintBy_prototype = nullptr;
JSObject* js_mirelx_TransitionShrinkGrow_prototype = nullptr;
JSObject* js_mirelx_LabelTTF_prototype = nullptr;
JSObject* js_mirelx_ClippingNode_prototype = nullptr;
JSObject* js_mirelx_ActionFloat_prototype = nullptr;
JSObject* js_mirelx_ParticleFlower_prototype = nullptr;
JSObject* js_mirelx_EaseCircleActionIn_prototype = nullptr;
JSObject* js_mirelx_Image_prototype = nullptr;
JSObject* js_mirelx_LayerMultiplex_prototype = nullptr;
JSObject* js_mirelx_Blink_prototype = nullptr;
JSObject* js_mirelx_JumpTo_prototype = nullptr;
JSObject* js_mirelx_ParticleExplosion_prototype = nullptr;
JSObject* js_mirelx_TransitionJumpZoom_prototype = nullptr;
// Second child of RenderState, next to Material. All three use unavailable_constructor, each with
// its own type as template argument, so a script cannot create any of them through the constructor
// entry.
JSObject* js_mirelx_Pass_prototype = nullptr;
JSObject* js_mirelx_Touch_prototype = nullptr;
// The row pairs "PlistParser" with "SAXParser". Slot, tables and native type follow the second
// name. It has instance methods, no statics and an abstract constructor.
JSObject* js_mirelx_SAXParser_prototype = nullptr;
JSObject* js_mirelx_CardinalSplineBy_prototype = nullptr;
JSObject* js_mirelx_CatmullRomBy_prototype = nullptr;
JSObject* js_mirelx_NodeGrid_prototype = nullptr;
JSObject* js_mirelx_TMXLayerInfo_prototype = nullptr;
JSObject* js_mirelx_EaseSineIn_prototype = nullptr;
JSObject* js_mirelx_EaseBounceIn_prototype = nullptr;
JSObject* js_mirelx_GLProgram_prototype = nullptr;
JSObject* js_mirelx_ParticleGalaxy_prototype = nullptr;
JSObject* js_mirelx_Twirl_prototype = nullptr;
JSObject* js_mirelx_MenuItemLabel_prototype = nullptr;
JSObject* js_mirelx_EaseQuinticActionIn_prototype = nullptr;
// Child of Layer and parent of LayerGradient. A gradient object therefore walks LayerGradient,
// LayerColor, Layer and Node, so a method replaced in LayerColor's table changes what a gradient
// sees unless its own table has the same name.
JSObject* js_mirelx_LayerColor_prototype = nullptr;
JSObject* js_mirelx_FadeOutBLTiles_prototype = nullptr;
JSObject* js_mirelx_LayerGradient_prototype = nullptr;
JSObject* js_mirelx_EventListenerTouchAllAtOnce_prototype = nullptr;
JSObject* js_mirelx_ToggleVisibility_prototype = nullptr;
JSObject* js_mirelx_Repeat_prototype = nullptr;
JSObject* js_mirelx_TransitionFlipY_prototype = nullptr;
JSObject* js_mirelx_TurnOffTiles_prototype = nullptr;
JSObject* js_mirelx_TintTo_prototype = nullptr;
JSObject* js_mirelx_EaseBackInOut_prototype = nullptr;
JSObject* js_mirelx_TransitionFadeBL_prototype = nullptr;
JSObject* js_mirelx_TargetedAction_prototype = nullptr;
// TMXObjectShape chains to this slot and has no functions of its own, so every method scripts find
// on such a shape comes from here or from Node.
JSObject* js_mirelx_DrawNode_prototype = nullptr;
JSObject* js_mirelx_TransitionTurnOffTiles_prototype = nullptr;
// RotateTo and RotateBy are siblings under ActionInterval, with no parent link between them. The
// Move, Jump, Skew, Scale and Bezier pairs do have one, so a method added to RotateTo has to be
// added to RotateBy separately.
JSObject* js_mirelx_RotateTo_prototype = nullptr;
JSObject* js_mirelx_TransitionSplitRows_prototype = nullptr;
// Has a method table and a statics table but an unavailable constructor, so its use from script
// has to go through functions and not through construction. Properties is set up in the same way,
// with the same pair of false flags.
JSObject* js_mirelx_Device_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressRadialCCW_prototype = nullptr;
JSObject* js_mirelx_EventListenerFocus_prototype = nullptr;
JSObject* js_mirelx_TransitionPageTurn_prototype = nullptr;
JSObject* js_mirelx_Properties_prototype = nullptr;
JSObject* js_mirelx_BezierBy_prototype = nullptr;
JSObject* js_mirelx_BezierTo_prototype = nullptr;
JSObject* js_mirelx_ParticleMeteor_prototype = nullptr;
JSObject* js_mirelx_SpriteFrame_prototype = nullptr;
JSObject* js_mirelx_Liquid_prototype = nullptr;
JSObject* js_mirelx_ParticleBatchNode_prototype = nullptr;
JSObject* js_mirelx_TransitionZoomFlipX_prototype = nullptr;
JSObject* js_mirelx_EventFocus_prototype = nullptr;
JSObject* js_mirelx_EaseQuinticActionInOut_prototype = nullptr;
JSObject* js_mirelx_TransitionRotoZoom_prototype = nullptr;
JSObject* js_mirelx_SpriteFrameCache_prototype = nullptr;
JSObject* js_mirelx_TransitionCrossFade_prototype = nullptr;
JSObject* js_mirelx_Ripple3D_prototype = nullptr;
JSObject* js_mirelx_Lens3D_prototype = nullptr;
// Parent of ScaleBy. Both rows have a constructor and a statics table, so ScaleBy keeps its own
// static functions and uses this slot for the instance side of the chain.
JSObject* js_mirelx_ScaleTo_prototype = nullptr;
JSObject* js_mirelx_Spawn_prototype = nullptr;
JSObject* js_mirelx_EaseQuarticActionInOut_prototype = nullptr;
JSObject* js_mirelx_GLProgramState_prototype = nullptr;
// The one child of Grid3DAction that scripts cannot construct: its row uses
// unavailable_constructor where its eight siblings have a real native. Its statics table remains
// available on the class object.
JSObject* js_mirelx_PageTurn3D_prototype = nullptr;
// Base of the top, right and bottom variants, just as TransitionMoveInL is for its own family. The
// two families are siblings below TransitionScene and do not share anything further.
JSObject* js_mirelx_TransitionSlideInL_prototype = nullptr;
JSObject* js_mirelx_TransitionSlideInT_prototype = nullptr;
JSObject* js_mirelx_Grid3D_prototype = nullptr;
JSObject* js_mirelx_EaseCircleActionOut_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressInOut_prototype = nullptr;
JSObject* js_mirelx_EaseCubicActionInOut_prototype = nullptr;
// The one class with a false first flag that still has a constructor built from
// constructor_native. It has no statics and no parent, and is not linked to the particle system
// classes.
JSObject* js_mirelx_ParticleData_prototype = nullptr;
JSObject* js_mirelx_EaseBackIn_prototype = nullptr;
JSObject* js_mirelx_SplitRows_prototype = nullptr;
JSObject* js_mirelx_Follow_prototype = nullptr;
JSObject* js_mirelx_Animate_prototype = nullptr;
JSObject* js_mirelx_ShuffleTiles_prototype = nullptr;
JSObject* js_mirelx_ReverseTime_prototype = nullptr;
JSObject* js_mirelx_EaseQuarticActionIn_prototype = nullptr;
JSObject* js_mirelx_Menu_prototype = nullptr;
JSObject* js_mirelx_EaseInOut_prototype = nullptr;
JSObject* js_mirelx_TransitionZoomFlipY_prototype = nullptr;
JSObject* js_mirelx_ScaleBy_prototype = nullptr;
JSObject* js_mirelx_EventTouch_prototype = nullptr;
JSObject* js_mirelx_Animation_prototype = nullptr;
JSObject* js_mirelx_TMXMapInfo_prototype = nullptr;
JSObject* js_mirelx_EaseExponentialIn_prototype = nullptr;
JSObject* js_mirelx_ReuseGrid_prototype = nullptr;
JSObject* js_mirelx_TMXObjectShape_prototype = nullptr;
JSObject* js_mirelx_EaseQuinticActionOut_prototype = nullptr;
JSObject* js_mirelx_EventDispatcher_prototype = nullptr;
JSObject* js_mirelx_MenuItemAtlasFont_prototype = nullptr;
JSObject* js_mirelx_ActionManager_prototype = nullptr;
JSObject* js_mirelx_OrbitCamera_prototype = nullptr;
JSObject* js_mirelx_ParallaxNode_prototype = nullptr;
JSObject* js_mirelx_EventCustom_prototype = nullptr;
JSObject* js_mirelx_TransitionFade_prototype = nullptr;
JSObject* js_mirelx_Component_prototype = nullptr;
JSObject* js_mirelx_EaseCubicActionOut_prototype = nullptr;
JSObject* js_mirelx_EventListenerTouchOneByOne_prototype = nullptr;
JSObject* js_mirelx_TextFieldTTF_prototype = nullptr;
JSObject* js_mirelx_ParticleRain_prototype = nullptr;
JSObject* js_mirelx_Waves_prototype = nullptr;
JSObject* js_mirelx_EaseOut_prototype = nullptr;
JSObject* js_mirelx_MenuItemFont_prototype = nullptr;
JSObject* js_mirelx_TransitionFadeUp_prototype = nullptr;
JSObject* js_mirelx_EaseSineOut_prototype = nullptr;
JSObject* js_mirelx_JumpTiles3D_prototype = nullptr;
JSObject* js_mirelx_MenuItemToggle_prototype = nullptr;
JSObject* js_mirelx_RemoveSelf_prototype = nullptr;
JSObject* js_mirelx_SplitCols_prototype = nullptr;
JSObject* js_mirelx_ProtectedNode_prototype = nullptr;
JSObject* js_mirelx_MotionStreak_prototype = nullptr;
JSObject* js_mirelx_RotateBy_prototype = nullptr;
JSObject* js_mirelx_FileUtils_prototype = nullptr;
// TMXObjectImage chains to this class. The row has no statics table, although the class has both a
// constructor and a _ctor native, so static functions are not supplied through the table for
// sprites.
JSObject* js_mirelx_Sprite_prototype = nullptr;
// The row for this class has "CallFunc" as its first name and "CallFuncN" as its second, and it
// chains to the slot of the class listed as "_CallFunc". When tracing a script call on "CallFunc",
// look at this prototype first and at js_mirelx_CallFunc_prototype next.
JSObject* js_mirelx_CallFuncN_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressOutIn_prototype = nullptr;
JSObject* js_mirelx_AnimationFrame_prototype = nullptr;
JSObject* js_mirelx_Sequence_prototype = nullptr;
JSObject* js_mirelx_Shaky3D_prototype = nullptr;
JSObject* js_mirelx_TransitionProgressRadialCW_prototype = nullptr;
JSObject* js_mirelx_EaseBounceInOut_prototype = nullptr;
JSObject* js_mirelx_TransitionSlideInR_prototype = nullptr;
// Listed as "ShaderCache" first and "GLProgramCache" second. GLProgram, GLProgramState and this
// class are three separate roots, so none of them inherits functions from another.
JSObject* js_mirelx_GLProgramCache_prototype = nullptr;
JSObject* js_mirelx_EaseQuadraticActionIn_prototype = nullptr;
JSObject* js_mirelx_WavesTiles3D_prototype = nullptr;
JSObject* js_mirelx_TransitionSlideInB_prototype = nullptr;
JSObject* js_mirelx_Speed_prototype = nullptr;
JSObject* js_mirelx_ShatteredTiles3D_prototype = nullptr;
// Its row has neither methods nor statics, so the prototype adds nothing by itself and passes
// lookups on to Sprite and then Node. Its row is the last in the table, long after Sprite's.
JSObject* js_mirelx_TMXObjectImage_prototype = nullptr;

// MX_NATIVE supplies the signature, including the cx, argc and vp that the body uses. The template
// argument picks the C++ type, while the string is plain text that the compiler does not compare
// with it, so both must be edited together when a class is renamed. The helper's result is
// returned unchanged, which is how a SpiderMonkey native reports success or failure to the engine.
MX_NATIVE(js_mirelx_Hide_constructor) { return constructor_native<mirel2d::Hide>(cx, argc, vp, "mirel2d::Hide"); }
// Companion of the _constructor native, with the same type and label but going through
// ctor_native. The table refers to _constructor natives and not to the _ctor ones. Where a class
// has a _ctor here, the second flag in its row is true; keep the two in step when adding or
// removing one.
MX_NATIVE(js_mirelx_Hide_ctor) { return ctor_native<mirel2d::Hide>(cx, argc, vp, "mirel2d::Hide"); }
MX_NATIVE(js_mirelx_Node_constructor) { return constructor_native<mirel2d::Node>(cx, argc, vp, "mirel2d::Node"); }
MX_NATIVE(js_mirelx_Node_ctor) { return ctor_native<mirel2d::Node>(cx, argc, vp, "mirel2d::Node"); }
// The type and label change from class to class while the body stays the same, so nothing in the
// native says that Scene derives from Node. That relation is stated in the table row alone, by the
// parent slot.
MX_NATIVE(js_mirelx_Scene_constructor) { return constructor_native<mirel2d::Scene>(cx, argc, vp, "mirel2d::Scene"); }
MX_NATIVE(js_mirelx_Scene_ctor) { return ctor_native<mirel2d::Scene>(cx, argc, vp, "mirel2d::Scene"); }
// Same one-statement form as the natives above, broken over several lines only because the class
// name is long. Nothing is validated here: argc and vp go through untouched, so any check on the
// arguments has to happen inside the helper.
MX_NATIVE(js_mirelx_TransitionScene_constructor) {
  return constructor_native<mirel2d::TransitionScene>(cx, argc, vp, "mirel2d::TransitionScene");
}
MX_NATIVE(js_mirelx_TransitionScene_ctor) {
  return ctor_native<mirel2d::TransitionScene>(cx, argc, vp, "mirel2d::TransitionScene");
}
MX_NATIVE(js_mirelx_TransitionMoveInL_constructor) {
  return constructor_native<mirel2d::TransitionMoveInL>(cx, argc, vp, "mirel2d::TransitionMoveInL");
}
MX_NATIVE(js_mirelx_TransitionMoveInL_ctor) {
  return ctor_native<mirel2d::TransitionMoveInL>(cx, argc, vp, "mirel2d::TransitionMoveInL");
}
MX_NATIVE(js_mirelx_TransitionMoveInB_constructor) {
  return constructor_native<mirel2d::TransitionMoveInB>(cx, argc, vp, "mirel2d::TransitionMoveInB");
}
MX_NATIVE(js_mirelx_TransitionMoveInB_ctor) {
  return ctor_native<mirel2d::TransitionMoveInB>(cx, argc, vp, "mirel2d::TransitionMoveInB");
}
MX_NATIVE(js_mirelx_ParticleSystem_constructor) {
  return constructor_native<mirel2d::ParticleSystem>(cx, argc, vp, "mirel2d::ParticleSystem");
}
MX_NATIVE(js_mirelx_ParticleSystem_ctor) {
  return ctor_native<mirel2d::ParticleSystem>(cx, argc, vp, "mirel2d::ParticleSystem");
}
// No _ctor native follows this one, and the row's second flag is false to match. Its child
// TileMapAtlas has both, which shows that the flag is set per class and not taken over from the
// parent.
MX_NATIVE(js_mirelx_AtlasNode_constructor) {
  return constructor_native<mirel2d::AtlasNode>(cx, argc, vp, "mirel2d::AtlasNode");
}
MX_NATIVE(js_mirelx_TileMapAtlas_constructor) {
  return constructor_native<mirel2d::TileMapAtlas>(cx, argc, vp, "mirel2d::TileMapAtlas");
}
MX_NATIVE(js_mirelx_TileMapAtlas_ctor) {
  return ctor_native<mirel2d::TileMapAtlas>(cx, argc, vp, "mirel2d::TileMapAtlas");
}
MX_NATIVE(js_mirelx_TransitionMoveInT_constructor) {
  return constructor_native<mirel2d::TransitionMoveInT>(cx, argc, vp, "mirel2d::TransitionMoveInT");
}
MX_NATIVE(js_mirelx_TransitionMoveInT_ctor) {
  return ctor_native<mirel2d::TransitionMoveInT>(cx, argc, vp, "mirel2d::TransitionMoveInT");
}
// Uses the general template although some neighbouring TMX classes have hand-written constructors.
// The row then supplies methods but no statics, so building an object is the route to its
// functions.
MX_NATIVE(js_mirelx_TMXObjectGroupInfo_constructor) {
  return constructor_native<mirel2d::TMXObjectGroupInfo>(cx, argc, vp, "mirel2d::TMXObjectGroupInfo");
}
MX_NATIVE(js_mirelx_TransitionMoveInR_constructor) {
  return constructor_native<mirel2d::TransitionMoveInR>(cx, argc, vp, "mirel2d::TransitionMoveInR");
}
MX_NATIVE(js_mirelx_TransitionMoveInR_ctor) {
  return ctor_native<mirel2d::TransitionMoveInR>(cx, argc, vp, "mirel2d::TransitionMoveInR");
}
// Labelled with the native name "mirel2d::ParticleSystemQuad", while the class's row begins with
// "ParticleSystem". The label and the template argument follow the C++ type, so the first name in
// the row is not a guide to what this builds.
MX_NATIVE(js_mirelx_ParticleSystemQuad_constructor) {
  return constructor_native<mirel2d::ParticleSystemQuad>(cx, argc, vp, "mirel2d::ParticleSystemQuad");
}
// The ready-made particle classes follow this pattern: a constructor, no _ctor and a false second
// flag. ParticleSystem itself does have a _ctor, so its setup should not be copied for them.
MX_NATIVE(js_mirelx_ParticleSpiral_constructor) {
  return constructor_native<mirel2d::ParticleSpiral>(cx, argc, vp, "mirel2d::ParticleSpiral");
}
// Has both a constructor and a _ctor, unlike SpriteFrameCache, whose row uses the abstract
// constructor. The two cache classes therefore cannot be treated alike when their rows are
// changed.
MX_NATIVE(js_mirelx_AnimationCache_constructor) {
  return constructor_native<mirel2d::AnimationCache>(cx, argc, vp, "mirel2d::AnimationCache");
}
MX_NATIVE(js_mirelx_AnimationCache_ctor) {
  return ctor_native<mirel2d::AnimationCache>(cx, argc, vp, "mirel2d::AnimationCache");
}
// ActionCamera has a usable constructor but a null statics entry, whereas its child OrbitCamera
// supplies statics as well. A static function meant for both has to be provided for each class in
// its own right.
MX_NATIVE(js_mirelx_ActionCamera_constructor) {
  return constructor_native<mirel2d::ActionCamera>(cx, argc, vp, "mirel2d::ActionCamera");
}
MX_NATIVE(js_mirelx_ActionCamera_ctor) {
  return ctor_native<mirel2d::ActionCamera>(cx, argc, vp, "mirel2d::ActionCamera");
}
MX_NATIVE(js_mirelx_ProgressFromTo_constructor) {
  return constructor_native<mirel2d::ProgressFromTo>(cx, argc, vp, "mirel2d::ProgressFromTo");
}
MX_NATIVE(js_mirelx_ProgressFromTo_ctor) {
  return ctor_native<mirel2d::ProgressFromTo>(cx, argc, vp, "mirel2d::ProgressFromTo");
}
MX_NATIVE(js_mirelx_MoveBy_constructor) { return constructor_native<mirel2d::MoveBy>(cx, argc, vp, "mirel2d::MoveBy"); }
MX_NATIVE(js_mirelx_MoveBy_ctor) { return ctor_native<mirel2d::MoveBy>(cx, argc, vp, "mirel2d::MoveBy"); }
MX_NATIVE(js_mirelx_MoveTo_constructor) { return constructor_native<mirel2d::MoveTo>(cx, argc, vp, "mirel2d::MoveTo"); }
MX_NATIVE(js_mirelx_MoveTo_ctor) { return ctor_native<mirel2d::MoveTo>(cx, argc, vp, "mirel2d::MoveTo"); }
MX_NATIVE(js_mirelx_JumpBy_constructor) { return constructor_native<mirel2d::JumpBy>(cx, argc, vp, "mirel2d::JumpBy"); }
MX_NATIVE(js_mirelx_JumpBy_ctor) { return ctor_native<mirel2d::JumpBy>(cx, argc, vp, "mirel2d::JumpBy"); }
// The listener natives have no _ctor partner, and their rows have no statics. Each is tied to
// EventListener only by the parent slot in its row; the template argument here names the concrete
// type.
MX_NATIVE(js_mirelx_EventListenerKeyboard_constructor) {
  return constructor_native<mirel2d::EventListenerKeyboard>(cx, argc, vp, "mirel2d::EventListenerKeyboard");
}
MX_NATIVE(js_mirelx_EventListenerMouse_constructor) {
  return constructor_native<mirel2d::EventListenerMouse>(cx, argc, vp, "mirel2d::EventListenerMouse");
}
// Declared so that the table can take its address; the definition is found when the program is
// linked. A change of name has to be made at the declaration, the definition and the row together,
// or the link fails with an undefined symbol.
MX_NATIVE(js_mirelx_TMXObject_constructor);  // with its parameters, in jsb_mirelx_tilemaps
// Scheduler can be constructed but has no _ctor, and its row has a null statics entry.
// ActionManager, also a root without statics, does have a _ctor and therefore a true second flag.
MX_NATIVE(js_mirelx_Scheduler_constructor) {
  return constructor_native<mirel2d::Scheduler>(cx, argc, vp, "mirel2d::Scheduler");
}
// The concrete elastic variants get natives, while their parent EaseElastic gets none: its row
// points to the shared abstract constructor. That is why this group starts directly with
// EaseElasticOut and why there is no native for the base.
MX_NATIVE(js_mirelx_EaseElasticOut_constructor) {
  return constructor_native<mirel2d::EaseElasticOut>(cx, argc, vp, "mirel2d::EaseElasticOut");
}
MX_NATIVE(js_mirelx_EaseElasticOut_ctor) {
  return ctor_native<mirel2d::EaseElasticOut>(cx, argc, vp, "mirel2d::EaseElasticOut");
}
MX_NATIVE(js_mirelx_EaseQuadraticActionInOut_constructor) {
  return constructor_native<mirel2d::EaseQuadraticActionInOut>(cx, argc, vp, "mirel2d::EaseQuadraticActionInOut");
}
MX_NATIVE(js_mirelx_EaseQuadraticActionInOut_ctor) {
  return ctor_native<mirel2d::EaseQuadraticActionInOut>(cx, argc, vp, "mirel2d::EaseQuadraticActionInOut");
}
MX_NATIVE(js_mirelx_EaseBackOut_constructor) {
  return constructor_native<mirel2d::EaseBackOut>(cx, argc, vp, "mirel2d::EaseBackOut");
}
MX_NATIVE(js_mirelx_EaseBackOut_ctor) {
  return ctor_native<mirel2d::EaseBackOut>(cx, argc, vp, "mirel2d::EaseBackOut");
}
// Constructor only. The row for Texture2D has statics and a false second flag, so adding a _ctor
// native here would also call for a change to that flag.
MX_NATIVE(js_mirelx_Texture2D_constructor) {
  return constructor_native<mirel2d::Texture2D>(cx, argc, vp, "mirel2d::Texture2D");
}
// Unlike the abstract middle classes among the actions, TransitionSceneOriented has real natives
// of both kinds. Its six children each have their own pair too, so none of them relies on the
// parent's constructor entry.
MX_NATIVE(js_mirelx_TransitionSceneOriented_constructor) {
  return constructor_native<mirel2d::TransitionSceneOriented>(cx, argc, vp, "mirel2d::TransitionSceneOriented");
}
MX_NATIVE(js_mirelx_TransitionSceneOriented_ctor) {
  return ctor_native<mirel2d::TransitionSceneOriented>(cx, argc, vp, "mirel2d::TransitionSceneOriented");
}
MX_NATIVE(js_mirelx_TransitionFlipX_constructor) {
  return constructor_native<mirel2d::TransitionFlipX>(cx, argc, vp, "mirel2d::TransitionFlipX");
}
MX_NATIVE(js_mirelx_TransitionFlipX_ctor) {
  return ctor_native<mirel2d::TransitionFlipX>(cx, argc, vp, "mirel2d::TransitionFlipX");
}
// TiledGrid3DAction has no native of its own, but the four FadeOut tile classes each have a pair.
// Among the other tile effects, JumpTiles3D is the one that has a _ctor as well.
MX_NATIVE(js_mirelx_FadeOutTRTiles_constructor) {
  return constructor_native<mirel2d::FadeOutTRTiles>(cx, argc, vp, "mirel2d::FadeOutTRTiles");
}
MX_NATIVE(js_mirelx_FadeOutTRTiles_ctor) {
  return ctor_native<mirel2d::FadeOutTRTiles>(cx, argc, vp, "mirel2d::FadeOutTRTiles");
}
MX_NATIVE(js_mirelx_FadeOutUpTiles_constructor) {
  return constructor_native<mirel2d::FadeOutUpTiles>(cx, argc, vp, "mirel2d::FadeOutUpTiles");
}
MX_NATIVE(js_mirelx_FadeOutUpTiles_ctor) {
  return ctor_native<mirel2d::FadeOutUpTiles>(cx, argc, vp, "mirel2d::FadeOutUpTiles");
}
MX_NATIVE(js_mirelx_FadeOutDownTiles_constructor) {
  return constructor_native<mirel2d::FadeOutDownTiles>(cx, argc, vp, "mirel2d::FadeOutDownTiles");
}
MX_NATIVE(js_mirelx_FadeOutDownTiles_ctor) {
  return ctor_native<mirel2d::FadeOutDownTiles>(cx, argc, vp, "mirel2d::FadeOutDownTiles");
}
// StopGrid and ReuseGrid are the grid-named classes that chain to ActionInstant and not to
// GridAction. Both have a constructor without a _ctor, and both rows supply a statics table.
MX_NATIVE(js_mirelx_StopGrid_constructor) {
  return constructor_native<mirel2d::StopGrid>(cx, argc, vp, "mirel2d::StopGrid");
}
MX_NATIVE(js_mirelx_SkewTo_constructor) { return constructor_native<mirel2d::SkewTo>(cx, argc, vp, "mirel2d::SkewTo"); }
MX_NATIVE(js_mirelx_SkewTo_ctor) { return ctor_native<mirel2d::SkewTo>(cx, argc, vp, "mirel2d::SkewTo"); }
MX_NATIVE(js_mirelx_SkewBy_constructor) { return constructor_native<mirel2d::SkewBy>(cx, argc, vp, "mirel2d::SkewBy"); }
MX_NATIVE(js_mirelx_SkewBy_ctor) { return ctor_native<mirel2d::SkewBy>(cx, argc, vp, "mirel2d::SkewBy"); }
MX_NATIVE(js_mirelx_EaseQuadraticActionOut_constructor) {
  return constructor_native<mirel2d::EaseQuadraticActionOut>(cx, argc, vp, "mirel2d::EaseQuadraticActionOut");
}
MX_NATIVE(js_mirelx_EaseQuadraticActionOut_ctor) {
  return ctor_native<mirel2d::EaseQuadraticActionOut>(cx, argc, vp, "mirel2d::EaseQuadraticActionOut");
}
// Base of the progress transitions, with the same pair of natives as its six children. Each child
// names its own type in the template argument, so an object is always built as the class whose
// native was called and not as this base.
MX_NATIVE(js_mirelx_TransitionProgress_constructor) {
  return constructor_native<mirel2d::TransitionProgress>(cx, argc, vp, "mirel2d::TransitionProgress");
}
MX_NATIVE(js_mirelx_TransitionProgress_ctor) {
  return ctor_native<mirel2d::TransitionProgress>(cx, argc, vp, "mirel2d::TransitionProgress");
}
MX_NATIVE(js_mirelx_TransitionProgressVertical_constructor) {
  return constructor_native<mirel2d::TransitionProgressVertical>(cx, argc, vp, "mirel2d::TransitionProgressVertical");
}
MX_NATIVE(js_mirelx_TransitionProgressVertical_ctor) {
  return ctor_native<mirel2d::TransitionProgressVertical>(cx, argc, vp, "mirel2d::TransitionProgressVertical");
}
MX_NATIVE(js_mirelx_Layer_constructor) { return constructor_native<mirel2d::Layer>(cx, argc, vp, "mirel2d::Layer"); }
MX_NATIVE(js_mirelx_Layer_ctor) { return ctor_native<mirel2d::Layer>(cx, argc, vp, "mirel2d::Layer"); }
// TMXTilesetInfo, TMXLayerInfo and TMXObjectGroupInfo share one arrangement: a template
// constructor, no _ctor, methods without statics and no parent. TMXMapInfo differs from them, with
// a _ctor and a statics table.
MX_NATIVE(js_mirelx_TMXTilesetInfo_constructor) {
  return constructor_native<mirel2d::TMXTilesetInfo>(cx, argc, vp, "mirel2d::TMXTilesetInfo");
}
// TMXTiledMap is a Node by its row, while TMXMapInfo is a root. The two natives look alike, so the
// difference between a displayable map and its parsed description is visible only in the table.
MX_NATIVE(js_mirelx_TMXTiledMap_constructor) {
  return constructor_native<mirel2d::TMXTiledMap>(cx, argc, vp, "mirel2d::TMXTiledMap");
}
MX_NATIVE(js_mirelx_TMXTiledMap_ctor) {
  return ctor_native<mirel2d::TMXTiledMap>(cx, argc, vp, "mirel2d::TMXTiledMap");
}
MX_NATIVE(js_mirelx_FadeTo_constructor) { return constructor_native<mirel2d::FadeTo>(cx, argc, vp, "mirel2d::FadeTo"); }
MX_NATIVE(js_mirelx_FadeTo_ctor) { return ctor_native<mirel2d::FadeTo>(cx, argc, vp, "mirel2d::FadeTo"); }
MX_NATIVE(js_mirelx_FadeIn_constructor) { return constructor_native<mirel2d::FadeIn>(cx, argc, vp, "mirel2d::FadeIn"); }
MX_NATIVE(js_mirelx_FadeIn_ctor) { return ctor_native<mirel2d::FadeIn>(cx, argc, vp, "mirel2d::FadeIn"); }
// One of the tile effects without a _ctor. If one is added, the second flag in the row has to
// follow, since in the table that flag otherwise goes with the presence of a _ctor, apart from
// GridBase and ActionTween.
MX_NATIVE(js_mirelx_ShakyTiles3D_constructor) {
  return constructor_native<mirel2d::ShakyTiles3D>(cx, argc, vp, "mirel2d::ShakyTiles3D");
}
// Construction goes through the same template as for the other listeners, but the row has null for
// both function tables. What a script can call on such a listener comes from EventListener's
// prototype.
MX_NATIVE(js_mirelx_EventListenerCustom_constructor) {
  return constructor_native<mirel2d::EventListenerCustom>(cx, argc, vp, "mirel2d::EventListenerCustom");
}
// FlipX3D, and FlipY3D below it, are the two classes of the Grid3DAction branch with a _ctor. The
// remaining effects there have just a constructor, or an unavailable one in the case of
// PageTurn3D.
MX_NATIVE(js_mirelx_FlipX3D_constructor) {
  return constructor_native<mirel2d::FlipX3D>(cx, argc, vp, "mirel2d::FlipX3D");
}
MX_NATIVE(js_mirelx_FlipX3D_ctor) { return ctor_native<mirel2d::FlipX3D>(cx, argc, vp, "mirel2d::FlipX3D"); }
MX_NATIVE(js_mirelx_FlipY3D_constructor) {
  return constructor_native<mirel2d::FlipY3D>(cx, argc, vp, "mirel2d::FlipY3D");
}
MX_NATIVE(js_mirelx_FlipY3D_ctor) { return ctor_native<mirel2d::FlipY3D>(cx, argc, vp, "mirel2d::FlipY3D"); }
MX_NATIVE(js_mirelx_EaseSineInOut_constructor) {
  return constructor_native<mirel2d::EaseSineInOut>(cx, argc, vp, "mirel2d::EaseSineInOut");
}
MX_NATIVE(js_mirelx_EaseSineInOut_ctor) {
  return ctor_native<mirel2d::EaseSineInOut>(cx, argc, vp, "mirel2d::EaseSineInOut");
}
MX_NATIVE(js_mirelx_TransitionFlipAngular_constructor) {
  return constructor_native<mirel2d::TransitionFlipAngular>(cx, argc, vp, "mirel2d::TransitionFlipAngular");
}
MX_NATIVE(js_mirelx_TransitionFlipAngular_ctor) {
  return ctor_native<mirel2d::TransitionFlipAngular>(cx, argc, vp, "mirel2d::TransitionFlipAngular");
}
MX_NATIVE(js_mirelx_EaseElasticInOut_constructor) {
  return constructor_native<mirel2d::EaseElasticInOut>(cx, argc, vp, "mirel2d::EaseElasticInOut");
}
MX_NATIVE(js_mirelx_EaseElasticInOut_ctor) {
  return ctor_native<mirel2d::EaseElasticInOut>(cx, argc, vp, "mirel2d::EaseElasticInOut");
}
MX_NATIVE(js_mirelx_Show_constructor) { return constructor_native<mirel2d::Show>(cx, argc, vp, "mirel2d::Show"); }
MX_NATIVE(js_mirelx_Show_ctor) { return ctor_native<mirel2d::Show>(cx, argc, vp, "mirel2d::Show"); }
MX_NATIVE(js_mirelx_FadeOut_constructor) {
  return constructor_native<mirel2d::FadeOut>(cx, argc, vp, "mirel2d::FadeOut");
}
MX_NATIVE(js_mirelx_FadeOut_ctor) { return ctor_native<mirel2d::FadeOut>(cx, argc, vp, "mirel2d::FadeOut"); }
// Builds mirel2d::CallFunc, which the table lists as "_CallFunc". The class that the table lists
// as "CallFunc" is built by js_mirelx_CallFuncN_constructor, so a change meant for the latter does
// not belong here.
MX_NATIVE(js_mirelx_CallFunc_constructor) {
  return constructor_native<mirel2d::CallFunc>(cx, argc, vp, "mirel2d::CallFunc");
}
MX_NATIVE(js_mirelx_CallFunc_ctor) { return ctor_native<mirel2d::CallFunc>(cx, argc, vp, "mirel2d::CallFunc"); }
// Only the declaration is needed here, because the row stores the function's address and does not
// call it. The base event and four of its five children are handled this way; EventTouch is the
// exception and uses the template.
MX_NATIVE(js_mirelx_Event_constructor);       // with its parameters, in jsb_mirelx_events
// The row places this constructor next to EventMouse's own methods and chains the class to Event.
// The constructor of the parent is a separate function, so replacing one of the two does not
// affect the other.
MX_NATIVE(js_mirelx_EventMouse_constructor);  // with its parameters, in jsb_mirelx_events
MX_NATIVE(js_mirelx_EaseBezierAction_constructor) {
  return constructor_native<mirel2d::EaseBezierAction>(cx, argc, vp, "mirel2d::EaseBezierAction");
}
MX_NATIVE(js_mirelx_EaseBezierAction_ctor) {
  return ctor_native<mirel2d::EaseBezierAction>(cx, argc, vp, "mirel2d::EaseBezierAction");
}
MX_NATIVE(js_mirelx_ParticleFireworks_constructor) {
  return constructor_native<mirel2d::ParticleFireworks>(cx, argc, vp, "mirel2d::ParticleFireworks");
}
// MenuItem is constructible itself, as are the classes below it. In the whole menu item family,
// MenuItemFont is the one whose row has a statics table; the others have null in that place.
MX_NATIVE(js_mirelx_MenuItem_constructor) {
  return constructor_native<mirel2d::MenuItem>(cx, argc, vp, "mirel2d::MenuItem");
}
MX_NATIVE(js_mirelx_MenuItem_ctor) { return ctor_native<mirel2d::MenuItem>(cx, argc, vp, "mirel2d::MenuItem"); }
MX_NATIVE(js_mirelx_MenuItemSprite_constructor) {
  return constructor_native<mirel2d::MenuItemSprite>(cx, argc, vp, "mirel2d::MenuItemSprite");
}
MX_NATIVE(js_mirelx_MenuItemSprite_ctor) {
  return ctor_native<mirel2d::MenuItemSprite>(cx, argc, vp, "mirel2d::MenuItemSprite");
}
MX_NATIVE(js_mirelx_MenuItemImage_constructor) {
  return constructor_native<mirel2d::MenuItemImage>(cx, argc, vp, "mirel2d::MenuItemImage");
}
MX_NATIVE(js_mirelx_MenuItemImage_ctor) {
  return ctor_native<mirel2d::MenuItemImage>(cx, argc, vp, "mirel2d::MenuItemImage");
}
MX_NATIVE(js_mirelx_ParticleFire_constructor) {
  return constructor_native<mirel2d::ParticleFire>(cx, argc, vp, "mirel2d::ParticleFire");
}
// ProgressTo and ProgressFromTo are both direct children of ActionInterval, with separate natives,
// tables and slots. Neither is built on the other, so a fix to the functions of one leaves the
// other as it was.
MX_NATIVE(js_mirelx_ProgressTo_constructor) {
  return constructor_native<mirel2d::ProgressTo>(cx, argc, vp, "mirel2d::ProgressTo");
}
MX_NATIVE(js_mirelx_ProgressTo_ctor) { return ctor_native<mirel2d::ProgressTo>(cx, argc, vp, "mirel2d::ProgressTo"); }
MX_NATIVE(js_mirelx_ParticleSmoke_constructor) {
  return constructor_native<mirel2d::ParticleSmoke>(cx, argc, vp, "mirel2d::ParticleSmoke");
}
MX_NATIVE(js_mirelx_TransitionZoomFlipAngular_constructor) {
  return constructor_native<mirel2d::TransitionZoomFlipAngular>(cx, argc, vp, "mirel2d::TransitionZoomFlipAngular");
}
MX_NATIVE(js_mirelx_TransitionZoomFlipAngular_ctor) {
  return ctor_native<mirel2d::TransitionZoomFlipAngular>(cx, argc, vp, "mirel2d::TransitionZoomFlipAngular");
}
// EaseIn, EaseOut and EaseInOut have natives, while EaseRateAction above them does not. The three
// definitions are far apart in this source, so look for the other two when one of them is changed.
MX_NATIVE(js_mirelx_EaseIn_constructor) { return constructor_native<mirel2d::EaseIn>(cx, argc, vp, "mirel2d::EaseIn"); }
MX_NATIVE(js_mirelx_EaseIn_ctor) { return ctor_native<mirel2d::EaseIn>(cx, argc, vp, "mirel2d::EaseIn"); }
MX_NATIVE(js_mirelx_EaseExponentialInOut_constructor) {
  return constructor_native<mirel2d::EaseExponentialInOut>(cx, argc, vp, "mirel2d::EaseExponentialInOut");
}
MX_NATIVE(js_mirelx_EaseExponentialInOut_ctor) {
  return ctor_native<mirel2d::EaseExponentialInOut>(cx, argc, vp, "mirel2d::EaseExponentialInOut");
}
// CardinalSplineTo and CardinalSplineBy have a constructor but no _ctor and no statics. The two
// CatmullRom classes derived from them have no native at all, since their rows use
// unavailable_constructor with the class as template argument.
MX_NATIVE(js_mirelx_CardinalSplineTo_constructor) {
  return constructor_native<mirel2d::CardinalSplineTo>(cx, argc, vp, "mirel2d::CardinalSplineTo");
}
// Easily confused with two other classes: Waves, a sibling under Grid3DAction, and WavesTiles3D,
// which belongs to the TiledGrid3DAction branch. Each has its own type and label, so check all
// three names when editing any of them.
MX_NATIVE(js_mirelx_Waves3D_constructor) {
  return constructor_native<mirel2d::Waves3D>(cx, argc, vp, "mirel2d::Waves3D");
}
MX_NATIVE(js_mirelx_EaseExponentialOut_constructor) {
  return constructor_native<mirel2d::EaseExponentialOut>(cx, argc, vp, "mirel2d::EaseExponentialOut");
}
MX_NATIVE(js_mirelx_EaseExponentialOut_ctor) {
  return ctor_native<mirel2d::EaseExponentialOut>(cx, argc, vp, "mirel2d::EaseExponentialOut");
}
// Label has both natives and a statics table. Its child TextFieldTTF has its own pair, and
// LabelTTF, which is not derived from it, has a pair but no statics.
MX_NATIVE(js_mirelx_Label_constructor) { return constructor_native<mirel2d::Label>(cx, argc, vp, "mirel2d::Label"); }
MX_NATIVE(js_mirelx_Label_ctor) { return ctor_native<mirel2d::Label>(cx, argc, vp, "mirel2d::Label"); }
MX_NATIVE(js_mirelx_DelayTime_constructor) {
  return constructor_native<mirel2d::DelayTime>(cx, argc, vp, "mirel2d::DelayTime");
}
MX_NATIVE(js_mirelx_DelayTime_ctor) { return ctor_native<mirel2d::DelayTime>(cx, argc, vp, "mirel2d::DelayTime"); }
MX_NATIVE(js_mirelx_ProgressTimer_constructor) {
  return constructor_native<mirel2d::ProgressTimer>(cx, argc, vp, "mirel2d::ProgressTimer");
}
MX_NATIVE(js_mirelx_ProgressTimer_ctor) {
  return ctor_native<mirel2d::ProgressTimer>(cx, argc, vp, "mirel2d::ProgressTimer");
}
MX_NATIVE(js_mirelx_ParticleSnow_constructor) {
  return constructor_native<mirel2d::ParticleSnow>(cx, argc, vp, "mirel2d::ParticleSnow");
}
MX_NATIVE(js_mirelx_EaseElasticIn_constructor) {
  return constructor_native<mirel2d::EaseElasticIn>(cx, argc, vp, "mirel2d::EaseElasticIn");
}
MX_NATIVE(js_mirelx_EaseElasticIn_ctor) {
  return ctor_native<mirel2d::EaseElasticIn>(cx, argc, vp, "mirel2d::EaseElasticIn");
}
MX_NATIVE(js_mirelx_EaseCircleActionInOut_constructor) {
  return constructor_native<mirel2d::EaseCircleActionInOut>(cx, argc, vp, "mirel2d::EaseCircleActionInOut");
}
MX_NATIVE(js_mirelx_EaseCircleActionInOut_ctor) {
  return ctor_native<mirel2d::EaseCircleActionInOut>(cx, argc, vp, "mirel2d::EaseCircleActionInOut");
}
MX_NATIVE(js_mirelx_TransitionFadeTR_constructor) {
  return constructor_native<mirel2d::TransitionFadeTR>(cx, argc, vp, "mirel2d::TransitionFadeTR");
}
MX_NATIVE(js_mirelx_TransitionFadeTR_ctor) {
  return ctor_native<mirel2d::TransitionFadeTR>(cx, argc, vp, "mirel2d::TransitionFadeTR");
}
MX_NATIVE(js_mirelx_EaseQuarticActionOut_constructor) {
  return constructor_native<mirel2d::EaseQuarticActionOut>(cx, argc, vp, "mirel2d::EaseQuarticActionOut");
}
MX_NATIVE(js_mirelx_EaseQuarticActionOut_ctor) {
  return ctor_native<mirel2d::EaseQuarticActionOut>(cx, argc, vp, "mirel2d::EaseQuarticActionOut");
}
// Its row combines this constructor with null methods and null statics, so the constructor and the
// link to Event are all that the class contributes to its registration.
MX_NATIVE(js_mirelx_EventAcceleration_constructor);  // with its parameters, in jsb_mirelx_events
MX_NATIVE(js_mirelx_EaseCubicActionIn_constructor) {
  return constructor_native<mirel2d::EaseCubicActionIn>(cx, argc, vp, "mirel2d::EaseCubicActionIn");
}
MX_NATIVE(js_mirelx_EaseCubicActionIn_ctor) {
  return ctor_native<mirel2d::EaseCubicActionIn>(cx, argc, vp, "mirel2d::EaseCubicActionIn");
}
// TextureCache can be built through this native but has no statics in its row. GLProgramCache has
// a constructor and statics, and SpriteFrameCache an abstract constructor and statics, so the
// cache classes have three different setups.
MX_NATIVE(js_mirelx_TextureCache_constructor) {
  return constructor_native<mirel2d::TextureCache>(cx, argc, vp, "mirel2d::TextureCache");
}
MX_NATIVE(js_mirelx_SpriteBatchNode_constructor) {
  return constructor_native<mirel2d::SpriteBatchNode>(cx, argc, vp, "mirel2d::SpriteBatchNode");
}
MX_NATIVE(js_mirelx_SpriteBatchNode_ctor) {
  return ctor_native<mirel2d::SpriteBatchNode>(cx, argc, vp, "mirel2d::SpriteBatchNode");
}
MX_NATIVE(js_mirelx_TransitionFadeDown_constructor) {
  return constructor_native<mirel2d::TransitionFadeDown>(cx, argc, vp, "mirel2d::TransitionFadeDown");
}
MX_NATIVE(js_mirelx_TransitionFadeDown_ctor) {
  return ctor_native<mirel2d::TransitionFadeDown>(cx, argc, vp, "mirel2d::TransitionFadeDown");
}
MX_NATIVE(js_mirelx_ParticleSun_constructor) {
  return constructor_native<mirel2d::ParticleSun>(cx, argc, vp, "mirel2d::ParticleSun");
}
// The long type name forces the label onto its own line, but it is still one call with four
// arguments. When editing, keep the label equal to the template argument even though they now
// stand on different lines.
MX_NATIVE(js_mirelx_TransitionProgressHorizontal_constructor) {
  return constructor_native<mirel2d::TransitionProgressHorizontal>(cx, argc, vp,
                                                                   "mirel2d::TransitionProgressHorizontal");
}
MX_NATIVE(js_mirelx_TransitionProgressHorizontal_ctor) {
  return ctor_native<mirel2d::TransitionProgressHorizontal>(cx, argc, vp, "mirel2d::TransitionProgressHorizontal");
}
// TMXObjectGroup has neither a _ctor nor statics. It is the one class with a separately defined
// constructor that chains directly to Node; TMXObjectShape and TMXObjectImage arrive there by way
// of DrawNode and Sprite.
MX_NATIVE(js_mirelx_TMXObjectGroup_constructor);  // with its parameters, in jsb_mirelx_tilemaps
// TMXLayer's row names SpriteBatchNode as parent, so SpriteBatchNode has to be registered first.
// The native itself is independent of that order, because it runs only when it is called and not
// while the table is built.
MX_NATIVE(js_mirelx_TMXLayer_constructor) {
  return constructor_native<mirel2d::TMXLayer>(cx, argc, vp, "mirel2d::TMXLayer");
}
MX_NATIVE(js_mirelx_TMXLayer_ctor) { return ctor_native<mirel2d::TMXLayer>(cx, argc, vp, "mirel2d::TMXLayer"); }
MX_NATIVE(js_mirelx_FlipX_constructor) { return constructor_native<mirel2d::FlipX>(cx, argc, vp, "mirel2d::FlipX"); }
MX_NATIVE(js_mirelx_FlipX_ctor) { return ctor_native<mirel2d::FlipX>(cx, argc, vp, "mirel2d::FlipX"); }
MX_NATIVE(js_mirelx_FlipY_constructor) { return constructor_native<mirel2d::FlipY>(cx, argc, vp, "mirel2d::FlipY"); }
MX_NATIVE(js_mirelx_FlipY_ctor) { return ctor_native<mirel2d::FlipY>(cx, argc, vp, "mirel2d::FlipY"); }
MX_NATIVE(js_mirelx_TransitionSplitCols_constructor) {
  return constructor_native<mirel2d::TransitionSplitCols>(cx, argc, vp, "mirel2d::TransitionSplitCols");
}
MX_NATIVE(js_mirelx_TransitionSplitCols_ctor) {
  return ctor_native<mirel2d::TransitionSplitCols>(cx, argc, vp, "mirel2d::TransitionSplitCols");
}
MX_NATIVE(js_mirelx_RepeatForever_constructor) {
  return constructor_native<mirel2d::RepeatForever>(cx, argc, vp, "mirel2d::RepeatForever");
}
MX_NATIVE(js_mirelx_RepeatForever_ctor) {
  return ctor_native<mirel2d::RepeatForever>(cx, argc, vp, "mirel2d::RepeatForever");
}
MX_NATIVE(js_mirelx_Place_constructor) { return constructor_native<mirel2d::Place>(cx, argc, vp, "mirel2d::Place"); }
MX_NATIVE(js_mirelx_Place_ctor) { return ctor_native<mirel2d::Place>(cx, argc, vp, "mirel2d::Place"); }
// Paired by subject with EventAcceleration, but set up differently: this listener uses the
// template and has methods of its own, while the event class has a separately defined constructor
// and no methods.
MX_NATIVE(js_mirelx_EventListenerAcceleration_constructor) {
  return constructor_native<mirel2d::EventListenerAcceleration>(cx, argc, vp, "mirel2d::EventListenerAcceleration");
}
// TiledGrid3D and Grid3D have full natives, in contrast to GridBase, which scripts cannot
// construct. TiledGrid3D is a grid and not an action, and so has no link to TiledGrid3DAction.
MX_NATIVE(js_mirelx_TiledGrid3D_constructor) {
  return constructor_native<mirel2d::TiledGrid3D>(cx, argc, vp, "mirel2d::TiledGrid3D");
}
MX_NATIVE(js_mirelx_TiledGrid3D_ctor) {
  return ctor_native<mirel2d::TiledGrid3D>(cx, argc, vp, "mirel2d::TiledGrid3D");
}
MX_NATIVE(js_mirelx_EaseBounceOut_constructor) {
  return constructor_native<mirel2d::EaseBounceOut>(cx, argc, vp, "mirel2d::EaseBounceOut");
}
MX_NATIVE(js_mirelx_EaseBounceOut_ctor) {
  return ctor_native<mirel2d::EaseBounceOut>(cx, argc, vp, "mirel2d::EaseBounceOut");
}
MX_NATIVE(js_mirelx_RenderTexture_constructor) {
  return constructor_native<mirel2d::RenderTexture>(cx, argc, vp, "mirel2d::RenderTexture");
}
MX_NATIVE(js_mirelx_RenderTexture_ctor) {
  return ctor_native<mirel2d::RenderTexture>(cx, argc, vp, "mirel2d::RenderTexture");
}
MX_NATIVE(js_mirelx_TintBy_constructor) { return constructor_native<mirel2d::TintBy>(cx, argc, vp, "mirel2d::TintBy"); }
MX_NATIVE(js_mirelx_TintBy_ctor) { return ctor_native<mirel2d::TintBy>(cx, argc, vp, "mirel2d::TintBy"); }
MX_NATIVE(js_mirelx_TransitionShrinkGrow_constructor) {
  return constructor_native<mirel2d::TransitionShrinkGrow>(cx, argc, vp, "mirel2d::TransitionShrinkGrow");
}
MX_NATIVE(js_mirelx_TransitionShrinkGrow_ctor) {
  return ctor_native<mirel2d::TransitionShrinkGrow>(cx, argc, vp, "mirel2d::TransitionShrinkGrow");
}
// Builds mirel2d::LabelTTF, which is registered with Node as parent. Since it has no statics
// table, it lacks a counterpart to the static functions that Label's row supplies.
MX_NATIVE(js_mirelx_LabelTTF_constructor) {
  return constructor_native<mirel2d::LabelTTF>(cx, argc, vp, "mirel2d::LabelTTF");
}
MX_NATIVE(js_mirelx_LabelTTF_ctor) { return ctor_native<mirel2d::LabelTTF>(cx, argc, vp, "mirel2d::LabelTTF"); }
// ClippingNode, NodeGrid and ProtectedNode are the Node children that have a template constructor
// and statics but no _ctor, along with AtlasNode. The other Node children defined through the
// template have both natives.
MX_NATIVE(js_mirelx_ClippingNode_constructor) {
  return constructor_native<mirel2d::ClippingNode>(cx, argc, vp, "mirel2d::ClippingNode");
}
MX_NATIVE(js_mirelx_ActionFloat_constructor) {
  return constructor_native<mirel2d::ActionFloat>(cx, argc, vp, "mirel2d::ActionFloat");
}
MX_NATIVE(js_mirelx_ActionFloat_ctor) {
  return ctor_native<mirel2d::ActionFloat>(cx, argc, vp, "mirel2d::ActionFloat");
}
MX_NATIVE(js_mirelx_ParticleFlower_constructor) {
  return constructor_native<mirel2d::ParticleFlower>(cx, argc, vp, "mirel2d::ParticleFlower");
}
MX_NATIVE(js_mirelx_EaseCircleActionIn_constructor) {
  return constructor_native<mirel2d::EaseCircleActionIn>(cx, argc, vp, "mirel2d::EaseCircleActionIn");
}
MX_NATIVE(js_mirelx_EaseCircleActionIn_ctor) {
  return ctor_native<mirel2d::EaseCircleActionIn>(cx, argc, vp, "mirel2d::EaseCircleActionIn");
}
MX_NATIVE(js_mirelx_Image_constructor) { return constructor_native<mirel2d::Image>(cx, argc, vp, "mirel2d::Image"); }
MX_NATIVE(js_mirelx_LayerMultiplex_constructor) {
  return constructor_native<mirel2d::LayerMultiplex>(cx, argc, vp, "mirel2d::LayerMultiplex");
}
MX_NATIVE(js_mirelx_LayerMultiplex_ctor) {
  return ctor_native<mirel2d::LayerMultiplex>(cx, argc, vp, "mirel2d::LayerMultiplex");
}
MX_NATIVE(js_mirelx_Blink_constructor) { return constructor_native<mirel2d::Blink>(cx, argc, vp, "mirel2d::Blink"); }
MX_NATIVE(js_mirelx_Blink_ctor) { return ctor_native<mirel2d::Blink>(cx, argc, vp, "mirel2d::Blink"); }
MX_NATIVE(js_mirelx_JumpTo_constructor) { return constructor_native<mirel2d::JumpTo>(cx, argc, vp, "mirel2d::JumpTo"); }
MX_NATIVE(js_mirelx_JumpTo_ctor) { return ctor_native<mirel2d::JumpTo>(cx, argc, vp, "mirel2d::JumpTo"); }
MX_NATIVE(js_mirelx_ParticleExplosion_constructor) {
  return constructor_native<mirel2d::ParticleExplosion>(cx, argc, vp, "mirel2d::ParticleExplosion");
}
MX_NATIVE(js_mirelx_TransitionJumpZoom_constructor) {
  return constructor_native<mirel2d::TransitionJumpZoom>(cx, argc, vp, "mirel2d::TransitionJumpZoom");
}
MX_NATIVE(js_mirelx_TransitionJumpZoom_ctor) {
  return ctor_native<mirel2d::TransitionJumpZoom>(cx, argc, vp, "mirel2d::TransitionJumpZoom");
}
// Touch is a root with methods only. It is a separate object from EventTouch, which chains to
// Event, so neither native can be used in place of the other.
MX_NATIVE(js_mirelx_Touch_constructor) { return constructor_native<mirel2d::Touch>(cx, argc, vp, "mirel2d::Touch"); }
MX_NATIVE(js_mirelx_CardinalSplineBy_constructor) {
  return constructor_native<mirel2d::CardinalSplineBy>(cx, argc, vp, "mirel2d::CardinalSplineBy");
}
MX_NATIVE(js_mirelx_NodeGrid_constructor) {
  return constructor_native<mirel2d::NodeGrid>(cx, argc, vp, "mirel2d::NodeGrid");
}
MX_NATIVE(js_mirelx_TMXLayerInfo_constructor) {
  return constructor_native<mirel2d::TMXLayerInfo>(cx, argc, vp, "mirel2d::TMXLayerInfo");
}
MX_NATIVE(js_mirelx_EaseSineIn_constructor) {
  return constructor_native<mirel2d::EaseSineIn>(cx, argc, vp, "mirel2d::EaseSineIn");
}
MX_NATIVE(js_mirelx_EaseSineIn_ctor) { return ctor_native<mirel2d::EaseSineIn>(cx, argc, vp, "mirel2d::EaseSineIn"); }
MX_NATIVE(js_mirelx_EaseBounceIn_constructor) {
  return constructor_native<mirel2d::EaseBounceIn>(cx, argc, vp, "mirel2d::EaseBounceIn");
}
MX_NATIVE(js_mirelx_EaseBounceIn_ctor) {
  return ctor_native<mirel2d::EaseBounceIn>(cx, argc, vp, "mirel2d::EaseBounceIn");
}
// Of the three GLProgram classes, this is the one with both natives. GLProgramCache has only a
// constructor, and GLProgramState has none here, because its row uses unavailable_constructor.
MX_NATIVE(js_mirelx_GLProgram_constructor) {
  return constructor_native<mirel2d::GLProgram>(cx, argc, vp, "mirel2d::GLProgram");
}
MX_NATIVE(js_mirelx_GLProgram_ctor) { return ctor_native<mirel2d::GLProgram>(cx, argc, vp, "mirel2d::GLProgram"); }
MX_NATIVE(js_mirelx_ParticleGalaxy_constructor) {
  return constructor_native<mirel2d::ParticleGalaxy>(cx, argc, vp, "mirel2d::ParticleGalaxy");
}
MX_NATIVE(js_mirelx_Twirl_constructor) { return constructor_native<mirel2d::Twirl>(cx, argc, vp, "mirel2d::Twirl"); }
MX_NATIVE(js_mirelx_MenuItemLabel_constructor) {
  return constructor_native<mirel2d::MenuItemLabel>(cx, argc, vp, "mirel2d::MenuItemLabel");
}
MX_NATIVE(js_mirelx_MenuItemLabel_ctor) {
  return ctor_native<mirel2d::MenuItemLabel>(cx, argc, vp, "mirel2d::MenuItemLabel");
}
MX_NATIVE(js_mirelx_EaseQuinticActionIn_constructor) {
  return constructor_native<mirel2d::EaseQuinticActionIn>(cx, argc, vp, "mirel2d::EaseQuinticActionIn");
}
MX_NATIVE(js_mirelx_EaseQuinticActionIn_ctor) {
  return ctor_native<mirel2d::EaseQuinticActionIn>(cx, argc, vp, "mirel2d::EaseQuinticActionIn");
}
MX_NATIVE(js_mirelx_LayerColor_constructor) {
  return constructor_native<mirel2d::LayerColor>(cx, argc, vp, "mirel2d::LayerColor");
}
MX_NATIVE(js_mirelx_LayerColor_ctor) { return ctor_native<mirel2d::LayerColor>(cx, argc, vp, "mirel2d::LayerColor"); }
MX_NATIVE(js_mirelx_FadeOutBLTiles_constructor) {
  return constructor_native<mirel2d::FadeOutBLTiles>(cx, argc, vp, "mirel2d::FadeOutBLTiles");
}
MX_NATIVE(js_mirelx_FadeOutBLTiles_ctor) {
  return ctor_native<mirel2d::FadeOutBLTiles>(cx, argc, vp, "mirel2d::FadeOutBLTiles");
}
MX_NATIVE(js_mirelx_LayerGradient_constructor) {
  return constructor_native<mirel2d::LayerGradient>(cx, argc, vp, "mirel2d::LayerGradient");
}
MX_NATIVE(js_mirelx_LayerGradient_ctor) {
  return ctor_native<mirel2d::LayerGradient>(cx, argc, vp, "mirel2d::LayerGradient");
}
// The two touch listeners are separate classes, each chaining straight to EventListener. The
// callbacks of one are therefore not found on the other, and each brings a method table of its
// own.
MX_NATIVE(js_mirelx_EventListenerTouchAllAtOnce_constructor) {
  return constructor_native<mirel2d::EventListenerTouchAllAtOnce>(cx, argc, vp, "mirel2d::EventListenerTouchAllAtOnce");
}
MX_NATIVE(js_mirelx_ToggleVisibility_constructor) {
  return constructor_native<mirel2d::ToggleVisibility>(cx, argc, vp, "mirel2d::ToggleVisibility");
}
MX_NATIVE(js_mirelx_Repeat_constructor) { return constructor_native<mirel2d::Repeat>(cx, argc, vp, "mirel2d::Repeat"); }
MX_NATIVE(js_mirelx_Repeat_ctor) { return ctor_native<mirel2d::Repeat>(cx, argc, vp, "mirel2d::Repeat"); }
MX_NATIVE(js_mirelx_TransitionFlipY_constructor) {
  return constructor_native<mirel2d::TransitionFlipY>(cx, argc, vp, "mirel2d::TransitionFlipY");
}
MX_NATIVE(js_mirelx_TransitionFlipY_ctor) {
  return ctor_native<mirel2d::TransitionFlipY>(cx, argc, vp, "mirel2d::TransitionFlipY");
}
MX_NATIVE(js_mirelx_TurnOffTiles_constructor) {
  return constructor_native<mirel2d::TurnOffTiles>(cx, argc, vp, "mirel2d::TurnOffTiles");
}
MX_NATIVE(js_mirelx_TintTo_constructor) { return constructor_native<mirel2d::TintTo>(cx, argc, vp, "mirel2d::TintTo"); }
MX_NATIVE(js_mirelx_TintTo_ctor) { return ctor_native<mirel2d::TintTo>(cx, argc, vp, "mirel2d::TintTo"); }
MX_NATIVE(js_mirelx_EaseBackInOut_constructor) {
  return constructor_native<mirel2d::EaseBackInOut>(cx, argc, vp, "mirel2d::EaseBackInOut");
}
MX_NATIVE(js_mirelx_EaseBackInOut_ctor) {
  return ctor_native<mirel2d::EaseBackInOut>(cx, argc, vp, "mirel2d::EaseBackInOut");
}
MX_NATIVE(js_mirelx_TransitionFadeBL_constructor) {
  return constructor_native<mirel2d::TransitionFadeBL>(cx, argc, vp, "mirel2d::TransitionFadeBL");
}
MX_NATIVE(js_mirelx_TransitionFadeBL_ctor) {
  // Each forwarding call fixes its type when the source is compiled. TransitionFadeBL is thus
  // handled as itself even though its prototype chains to TransitionFadeTR, and a wrong type here
  // would compile without complaint as long as that class exists.
  return ctor_native<mirel2d::TransitionFadeBL>(cx, argc, vp, "mirel2d::TransitionFadeBL");
}
MX_NATIVE(js_mirelx_TargetedAction_constructor) {
  return constructor_native<mirel2d::TargetedAction>(cx, argc, vp, "mirel2d::TargetedAction");
}
MX_NATIVE(js_mirelx_TargetedAction_ctor) {
  return ctor_native<mirel2d::TargetedAction>(cx, argc, vp, "mirel2d::TargetedAction");
}
MX_NATIVE(js_mirelx_DrawNode_constructor) {
  return constructor_native<mirel2d::DrawNode>(cx, argc, vp, "mirel2d::DrawNode");
}
MX_NATIVE(js_mirelx_DrawNode_ctor) { return ctor_native<mirel2d::DrawNode>(cx, argc, vp, "mirel2d::DrawNode"); }
MX_NATIVE(js_mirelx_TransitionTurnOffTiles_constructor) {
  return constructor_native<mirel2d::TransitionTurnOffTiles>(cx, argc, vp, "mirel2d::TransitionTurnOffTiles");
}
MX_NATIVE(js_mirelx_TransitionTurnOffTiles_ctor) {
  return ctor_native<mirel2d::TransitionTurnOffTiles>(cx, argc, vp, "mirel2d::TransitionTurnOffTiles");
}
MX_NATIVE(js_mirelx_RotateTo_constructor) {
  return constructor_native<mirel2d::RotateTo>(cx, argc, vp, "mirel2d::RotateTo");
}
MX_NATIVE(js_mirelx_RotateTo_ctor) { return ctor_native<mirel2d::RotateTo>(cx, argc, vp, "mirel2d::RotateTo"); }
MX_NATIVE(js_mirelx_TransitionSplitRows_constructor) {
  return constructor_native<mirel2d::TransitionSplitRows>(cx, argc, vp, "mirel2d::TransitionSplitRows");
}
MX_NATIVE(js_mirelx_TransitionSplitRows_ctor) {
  return ctor_native<mirel2d::TransitionSplitRows>(cx, argc, vp, "mirel2d::TransitionSplitRows");
}
MX_NATIVE(js_mirelx_TransitionProgressRadialCCW_constructor) {
  return constructor_native<mirel2d::TransitionProgressRadialCCW>(cx, argc, vp, "mirel2d::TransitionProgressRadialCCW");
}
MX_NATIVE(js_mirelx_TransitionProgressRadialCCW_ctor) {
  return ctor_native<mirel2d::TransitionProgressRadialCCW>(cx, argc, vp, "mirel2d::TransitionProgressRadialCCW");
}
// The listener's counterpart EventFocus has its constructor only declared in this source, while
// this one is complete. The listener also has methods in its row and the event does not.
MX_NATIVE(js_mirelx_EventListenerFocus_constructor) {
  return constructor_native<mirel2d::EventListenerFocus>(cx, argc, vp, "mirel2d::EventListenerFocus");
}
MX_NATIVE(js_mirelx_TransitionPageTurn_constructor) {
  return constructor_native<mirel2d::TransitionPageTurn>(cx, argc, vp, "mirel2d::TransitionPageTurn");
}
MX_NATIVE(js_mirelx_TransitionPageTurn_ctor) {
  return ctor_native<mirel2d::TransitionPageTurn>(cx, argc, vp, "mirel2d::TransitionPageTurn");
}
MX_NATIVE(js_mirelx_BezierBy_constructor) {
  return constructor_native<mirel2d::BezierBy>(cx, argc, vp, "mirel2d::BezierBy");
}
MX_NATIVE(js_mirelx_BezierBy_ctor) { return ctor_native<mirel2d::BezierBy>(cx, argc, vp, "mirel2d::BezierBy"); }
MX_NATIVE(js_mirelx_BezierTo_constructor) {
  return constructor_native<mirel2d::BezierTo>(cx, argc, vp, "mirel2d::BezierTo");
}
MX_NATIVE(js_mirelx_BezierTo_ctor) { return ctor_native<mirel2d::BezierTo>(cx, argc, vp, "mirel2d::BezierTo"); }
MX_NATIVE(js_mirelx_ParticleMeteor_constructor) {
  return constructor_native<mirel2d::ParticleMeteor>(cx, argc, vp, "mirel2d::ParticleMeteor");
}
// SpriteFrame, Animation and AnimationFrame are roots with both natives and a statics table. None
// of them is a Node, so they have no display methods in their chain.
MX_NATIVE(js_mirelx_SpriteFrame_constructor) {
  return constructor_native<mirel2d::SpriteFrame>(cx, argc, vp, "mirel2d::SpriteFrame");
}
MX_NATIVE(js_mirelx_SpriteFrame_ctor) {
  return ctor_native<mirel2d::SpriteFrame>(cx, argc, vp, "mirel2d::SpriteFrame");
}
MX_NATIVE(js_mirelx_Liquid_constructor) { return constructor_native<mirel2d::Liquid>(cx, argc, vp, "mirel2d::Liquid"); }
MX_NATIVE(js_mirelx_ParticleBatchNode_constructor) {
  return constructor_native<mirel2d::ParticleBatchNode>(cx, argc, vp, "mirel2d::ParticleBatchNode");
}
MX_NATIVE(js_mirelx_ParticleBatchNode_ctor) {
  return ctor_native<mirel2d::ParticleBatchNode>(cx, argc, vp, "mirel2d::ParticleBatchNode");
}
MX_NATIVE(js_mirelx_TransitionZoomFlipX_constructor) {
  return constructor_native<mirel2d::TransitionZoomFlipX>(cx, argc, vp, "mirel2d::TransitionZoomFlipX");
}
MX_NATIVE(js_mirelx_TransitionZoomFlipX_ctor) {
  return ctor_native<mirel2d::TransitionZoomFlipX>(cx, argc, vp, "mirel2d::TransitionZoomFlipX");
}
// Along with EventAcceleration, the second event class whose row has no functions at all. The
// declaration has to match the MX_NATIVE form used at the definition, since the macro decides the
// parameters in both places.
MX_NATIVE(js_mirelx_EventFocus_constructor);  // with its parameters, in jsb_mirelx_events
MX_NATIVE(js_mirelx_EaseQuinticActionInOut_constructor) {
  return constructor_native<mirel2d::EaseQuinticActionInOut>(cx, argc, vp, "mirel2d::EaseQuinticActionInOut");
}
MX_NATIVE(js_mirelx_EaseQuinticActionInOut_ctor) {
  return ctor_native<mirel2d::EaseQuinticActionInOut>(cx, argc, vp, "mirel2d::EaseQuinticActionInOut");
}
MX_NATIVE(js_mirelx_TransitionRotoZoom_constructor) {
  return constructor_native<mirel2d::TransitionRotoZoom>(cx, argc, vp, "mirel2d::TransitionRotoZoom");
}
MX_NATIVE(js_mirelx_TransitionRotoZoom_ctor) {
  return ctor_native<mirel2d::TransitionRotoZoom>(cx, argc, vp, "mirel2d::TransitionRotoZoom");
}
MX_NATIVE(js_mirelx_TransitionCrossFade_constructor) {
  return constructor_native<mirel2d::TransitionCrossFade>(cx, argc, vp, "mirel2d::TransitionCrossFade");
}
MX_NATIVE(js_mirelx_TransitionCrossFade_ctor) {
  return ctor_native<mirel2d::TransitionCrossFade>(cx, argc, vp, "mirel2d::TransitionCrossFade");
}
MX_NATIVE(js_mirelx_Ripple3D_constructor) {
  return constructor_native<mirel2d::Ripple3D>(cx, argc, vp, "mirel2d::Ripple3D");
}
MX_NATIVE(js_mirelx_Lens3D_constructor) { return constructor_native<mirel2d::Lens3D>(cx, argc, vp, "mirel2d::Lens3D"); }
MX_NATIVE(js_mirelx_ScaleTo_constructor) {
  return constructor_native<mirel2d::ScaleTo>(cx, argc, vp, "mirel2d::ScaleTo");
}
MX_NATIVE(js_mirelx_ScaleTo_ctor) { return ctor_native<mirel2d::ScaleTo>(cx, argc, vp, "mirel2d::ScaleTo"); }
// Spawn and Sequence are set up alike: both natives, methods, no statics and ActionInterval as
// parent. Repeat and RepeatForever have the same parent but do bring statics tables.
MX_NATIVE(js_mirelx_Spawn_constructor) { return constructor_native<mirel2d::Spawn>(cx, argc, vp, "mirel2d::Spawn"); }
MX_NATIVE(js_mirelx_Spawn_ctor) { return ctor_native<mirel2d::Spawn>(cx, argc, vp, "mirel2d::Spawn"); }
MX_NATIVE(js_mirelx_EaseQuarticActionInOut_constructor) {
  return constructor_native<mirel2d::EaseQuarticActionInOut>(cx, argc, vp, "mirel2d::EaseQuarticActionInOut");
}
MX_NATIVE(js_mirelx_EaseQuarticActionInOut_ctor) {
  return ctor_native<mirel2d::EaseQuarticActionInOut>(cx, argc, vp, "mirel2d::EaseQuarticActionInOut");
}
MX_NATIVE(js_mirelx_TransitionSlideInL_constructor) {
  return constructor_native<mirel2d::TransitionSlideInL>(cx, argc, vp, "mirel2d::TransitionSlideInL");
}
MX_NATIVE(js_mirelx_TransitionSlideInL_ctor) {
  return ctor_native<mirel2d::TransitionSlideInL>(cx, argc, vp, "mirel2d::TransitionSlideInL");
}
MX_NATIVE(js_mirelx_TransitionSlideInT_constructor) {
  return constructor_native<mirel2d::TransitionSlideInT>(cx, argc, vp, "mirel2d::TransitionSlideInT");
}
MX_NATIVE(js_mirelx_TransitionSlideInT_ctor) {
  return ctor_native<mirel2d::TransitionSlideInT>(cx, argc, vp, "mirel2d::TransitionSlideInT");
}
MX_NATIVE(js_mirelx_Grid3D_constructor) { return constructor_native<mirel2d::Grid3D>(cx, argc, vp, "mirel2d::Grid3D"); }
MX_NATIVE(js_mirelx_Grid3D_ctor) { return ctor_native<mirel2d::Grid3D>(cx, argc, vp, "mirel2d::Grid3D"); }
MX_NATIVE(js_mirelx_EaseCircleActionOut_constructor) {
  return constructor_native<mirel2d::EaseCircleActionOut>(cx, argc, vp, "mirel2d::EaseCircleActionOut");
}
MX_NATIVE(js_mirelx_EaseCircleActionOut_ctor) {
  return ctor_native<mirel2d::EaseCircleActionOut>(cx, argc, vp, "mirel2d::EaseCircleActionOut");
}
MX_NATIVE(js_mirelx_TransitionProgressInOut_constructor) {
  return constructor_native<mirel2d::TransitionProgressInOut>(cx, argc, vp, "mirel2d::TransitionProgressInOut");
}
MX_NATIVE(js_mirelx_TransitionProgressInOut_ctor) {
  return ctor_native<mirel2d::TransitionProgressInOut>(cx, argc, vp, "mirel2d::TransitionProgressInOut");
}
MX_NATIVE(js_mirelx_EaseCubicActionInOut_constructor) {
  return constructor_native<mirel2d::EaseCubicActionInOut>(cx, argc, vp, "mirel2d::EaseCubicActionInOut");
}
MX_NATIVE(js_mirelx_EaseCubicActionInOut_ctor) {
  return ctor_native<mirel2d::EaseCubicActionInOut>(cx, argc, vp, "mirel2d::EaseCubicActionInOut");
}
// Plain template construction, without a _ctor. In the table the class differs from the others
// built this way by its false first flag, so that flag cannot be worked out from the form of the
// native.
MX_NATIVE(js_mirelx_ParticleData_constructor) {
  return constructor_native<mirel2d::ParticleData>(cx, argc, vp, "mirel2d::ParticleData");
}
MX_NATIVE(js_mirelx_EaseBackIn_constructor) {
  return constructor_native<mirel2d::EaseBackIn>(cx, argc, vp, "mirel2d::EaseBackIn");
}
MX_NATIVE(js_mirelx_EaseBackIn_ctor) { return ctor_native<mirel2d::EaseBackIn>(cx, argc, vp, "mirel2d::EaseBackIn"); }
// This is the action, not TransitionSplitRows. The action's native stands alone, whereas the
// transition has a _ctor too, and the two rows chain to different branches of the table.
MX_NATIVE(js_mirelx_SplitRows_constructor) {
  return constructor_native<mirel2d::SplitRows>(cx, argc, vp, "mirel2d::SplitRows");
}
// Follow chains directly to Action, so ActionInterval's and FiniteTimeAction's methods are not in
// its chain. Speed is placed the same way but has no _ctor, so their second flags differ.
MX_NATIVE(js_mirelx_Follow_constructor) { return constructor_native<mirel2d::Follow>(cx, argc, vp, "mirel2d::Follow"); }
MX_NATIVE(js_mirelx_Follow_ctor) { return ctor_native<mirel2d::Follow>(cx, argc, vp, "mirel2d::Follow"); }
MX_NATIVE(js_mirelx_Animate_constructor) {
  return constructor_native<mirel2d::Animate>(cx, argc, vp, "mirel2d::Animate");
}
MX_NATIVE(js_mirelx_Animate_ctor) { return ctor_native<mirel2d::Animate>(cx, argc, vp, "mirel2d::Animate"); }
MX_NATIVE(js_mirelx_ShuffleTiles_constructor) {
  return constructor_native<mirel2d::ShuffleTiles>(cx, argc, vp, "mirel2d::ShuffleTiles");
}
MX_NATIVE(js_mirelx_ReverseTime_constructor) {
  return constructor_native<mirel2d::ReverseTime>(cx, argc, vp, "mirel2d::ReverseTime");
}
MX_NATIVE(js_mirelx_ReverseTime_ctor) {
  return ctor_native<mirel2d::ReverseTime>(cx, argc, vp, "mirel2d::ReverseTime");
}
MX_NATIVE(js_mirelx_EaseQuarticActionIn_constructor) {
  return constructor_native<mirel2d::EaseQuarticActionIn>(cx, argc, vp, "mirel2d::EaseQuarticActionIn");
}
MX_NATIVE(js_mirelx_EaseQuarticActionIn_ctor) {
  return ctor_native<mirel2d::EaseQuarticActionIn>(cx, argc, vp, "mirel2d::EaseQuarticActionIn");
}
MX_NATIVE(js_mirelx_Menu_constructor) { return constructor_native<mirel2d::Menu>(cx, argc, vp, "mirel2d::Menu"); }
MX_NATIVE(js_mirelx_Menu_ctor) { return ctor_native<mirel2d::Menu>(cx, argc, vp, "mirel2d::Menu"); }
MX_NATIVE(js_mirelx_EaseInOut_constructor) {
  return constructor_native<mirel2d::EaseInOut>(cx, argc, vp, "mirel2d::EaseInOut");
}
MX_NATIVE(js_mirelx_EaseInOut_ctor) { return ctor_native<mirel2d::EaseInOut>(cx, argc, vp, "mirel2d::EaseInOut"); }
MX_NATIVE(js_mirelx_TransitionZoomFlipY_constructor) {
  return constructor_native<mirel2d::TransitionZoomFlipY>(cx, argc, vp, "mirel2d::TransitionZoomFlipY");
}
MX_NATIVE(js_mirelx_TransitionZoomFlipY_ctor) {
  return ctor_native<mirel2d::TransitionZoomFlipY>(cx, argc, vp, "mirel2d::TransitionZoomFlipY");
}
MX_NATIVE(js_mirelx_ScaleBy_constructor) {
  return constructor_native<mirel2d::ScaleBy>(cx, argc, vp, "mirel2d::ScaleBy");
}
MX_NATIVE(js_mirelx_ScaleBy_ctor) { return ctor_native<mirel2d::ScaleBy>(cx, argc, vp, "mirel2d::ScaleBy"); }
// The one event constructor written with the template here. Its row still names Event as parent,
// so the base class with its separately defined constructor must be registered before it, as for
// the other events.
MX_NATIVE(js_mirelx_EventTouch_constructor) {
  return constructor_native<mirel2d::EventTouch>(cx, argc, vp, "mirel2d::EventTouch");
}
// Animation is a data class registered as a root, while Animate, built by its own natives, is an
// action under ActionInterval. The names differ by a few letters, so take care that the type, the
// label and the row stay with the right one.
MX_NATIVE(js_mirelx_Animation_constructor) {
  return constructor_native<mirel2d::Animation>(cx, argc, vp, "mirel2d::Animation");
}
MX_NATIVE(js_mirelx_Animation_ctor) { return ctor_native<mirel2d::Animation>(cx, argc, vp, "mirel2d::Animation"); }
MX_NATIVE(js_mirelx_TMXMapInfo_constructor) {
  return constructor_native<mirel2d::TMXMapInfo>(cx, argc, vp, "mirel2d::TMXMapInfo");
}
MX_NATIVE(js_mirelx_TMXMapInfo_ctor) { return ctor_native<mirel2d::TMXMapInfo>(cx, argc, vp, "mirel2d::TMXMapInfo"); }
MX_NATIVE(js_mirelx_EaseExponentialIn_constructor) {
  return constructor_native<mirel2d::EaseExponentialIn>(cx, argc, vp, "mirel2d::EaseExponentialIn");
}
MX_NATIVE(js_mirelx_EaseExponentialIn_ctor) {
  return ctor_native<mirel2d::EaseExponentialIn>(cx, argc, vp, "mirel2d::EaseExponentialIn");
}
MX_NATIVE(js_mirelx_ReuseGrid_constructor) {
  return constructor_native<mirel2d::ReuseGrid>(cx, argc, vp, "mirel2d::ReuseGrid");
}
// Links the class to DrawNode through its row, with nothing but this constructor added. Without
// the declaration the table could not name the function, as C++ requires a name to be declared
// before it is used.
MX_NATIVE(js_mirelx_TMXObjectShape_constructor);  // with its parameters, in jsb_mirelx_tilemaps
MX_NATIVE(js_mirelx_EaseQuinticActionOut_constructor) {
  return constructor_native<mirel2d::EaseQuinticActionOut>(cx, argc, vp, "mirel2d::EaseQuinticActionOut");
}
MX_NATIVE(js_mirelx_EaseQuinticActionOut_ctor) {
  return ctor_native<mirel2d::EaseQuinticActionOut>(cx, argc, vp, "mirel2d::EaseQuinticActionOut");
}
// EventDispatcher can be constructed from script but has neither statics nor a _ctor. It is a
// root, so it shares nothing with Event or EventListener beyond being registered under the same
// namespace.
MX_NATIVE(js_mirelx_EventDispatcher_constructor) {
  return constructor_native<mirel2d::EventDispatcher>(cx, argc, vp, "mirel2d::EventDispatcher");
}
MX_NATIVE(js_mirelx_MenuItemAtlasFont_constructor) {
  return constructor_native<mirel2d::MenuItemAtlasFont>(cx, argc, vp, "mirel2d::MenuItemAtlasFont");
}
MX_NATIVE(js_mirelx_MenuItemAtlasFont_ctor) {
  return ctor_native<mirel2d::MenuItemAtlasFont>(cx, argc, vp, "mirel2d::MenuItemAtlasFont");
}
MX_NATIVE(js_mirelx_ActionManager_constructor) {
  return constructor_native<mirel2d::ActionManager>(cx, argc, vp, "mirel2d::ActionManager");
}
MX_NATIVE(js_mirelx_ActionManager_ctor) {
  return ctor_native<mirel2d::ActionManager>(cx, argc, vp, "mirel2d::ActionManager");
}
MX_NATIVE(js_mirelx_OrbitCamera_constructor) {
  return constructor_native<mirel2d::OrbitCamera>(cx, argc, vp, "mirel2d::OrbitCamera");
}
MX_NATIVE(js_mirelx_OrbitCamera_ctor) {
  return ctor_native<mirel2d::OrbitCamera>(cx, argc, vp, "mirel2d::OrbitCamera");
}
MX_NATIVE(js_mirelx_ParallaxNode_constructor) {
  return constructor_native<mirel2d::ParallaxNode>(cx, argc, vp, "mirel2d::ParallaxNode");
}
MX_NATIVE(js_mirelx_ParallaxNode_ctor) {
  return ctor_native<mirel2d::ParallaxNode>(cx, argc, vp, "mirel2d::ParallaxNode");
}
// The custom event has methods of its own, unlike EventAcceleration and EventFocus, which are set
// up with the same kind of separately defined constructor. EventListenerCustom is the reverse
// case, with a template constructor and no methods.
MX_NATIVE(js_mirelx_EventCustom_constructor);  // with its parameters, in jsb_mirelx_events
MX_NATIVE(js_mirelx_TransitionFade_constructor) {
  return constructor_native<mirel2d::TransitionFade>(cx, argc, vp, "mirel2d::TransitionFade");
}
MX_NATIVE(js_mirelx_TransitionFade_ctor) {
  return ctor_native<mirel2d::TransitionFade>(cx, argc, vp, "mirel2d::TransitionFade");
}
MX_NATIVE(js_mirelx_Component_constructor) {
  return constructor_native<mirel2d::Component>(cx, argc, vp, "mirel2d::Component");
}
MX_NATIVE(js_mirelx_Component_ctor) { return ctor_native<mirel2d::Component>(cx, argc, vp, "mirel2d::Component"); }
MX_NATIVE(js_mirelx_EaseCubicActionOut_constructor) {
  return constructor_native<mirel2d::EaseCubicActionOut>(cx, argc, vp, "mirel2d::EaseCubicActionOut");
}
MX_NATIVE(js_mirelx_EaseCubicActionOut_ctor) {
  return ctor_native<mirel2d::EaseCubicActionOut>(cx, argc, vp, "mirel2d::EaseCubicActionOut");
}
MX_NATIVE(js_mirelx_EventListenerTouchOneByOne_constructor) {
  return constructor_native<mirel2d::EventListenerTouchOneByOne>(cx, argc, vp, "mirel2d::EventListenerTouchOneByOne");
}
// TextFieldTTF resolves its methods through Label and then Node. If Label's row were moved below
// this class's row, the parent slot would still hold nullptr when this class was registered.
MX_NATIVE(js_mirelx_TextFieldTTF_constructor) {
  return constructor_native<mirel2d::TextFieldTTF>(cx, argc, vp, "mirel2d::TextFieldTTF");
}
MX_NATIVE(js_mirelx_TextFieldTTF_ctor) {
  return ctor_native<mirel2d::TextFieldTTF>(cx, argc, vp, "mirel2d::TextFieldTTF");
}
MX_NATIVE(js_mirelx_ParticleRain_constructor) {
  return constructor_native<mirel2d::ParticleRain>(cx, argc, vp, "mirel2d::ParticleRain");
}
MX_NATIVE(js_mirelx_Waves_constructor) { return constructor_native<mirel2d::Waves>(cx, argc, vp, "mirel2d::Waves"); }
MX_NATIVE(js_mirelx_EaseOut_constructor) {
  return constructor_native<mirel2d::EaseOut>(cx, argc, vp, "mirel2d::EaseOut");
}
MX_NATIVE(js_mirelx_EaseOut_ctor) { return ctor_native<mirel2d::EaseOut>(cx, argc, vp, "mirel2d::EaseOut"); }
MX_NATIVE(js_mirelx_MenuItemFont_constructor) {
  return constructor_native<mirel2d::MenuItemFont>(cx, argc, vp, "mirel2d::MenuItemFont");
}
MX_NATIVE(js_mirelx_MenuItemFont_ctor) {
  return ctor_native<mirel2d::MenuItemFont>(cx, argc, vp, "mirel2d::MenuItemFont");
}
MX_NATIVE(js_mirelx_TransitionFadeUp_constructor) {
  return constructor_native<mirel2d::TransitionFadeUp>(cx, argc, vp, "mirel2d::TransitionFadeUp");
}
MX_NATIVE(js_mirelx_TransitionFadeUp_ctor) {
  return ctor_native<mirel2d::TransitionFadeUp>(cx, argc, vp, "mirel2d::TransitionFadeUp");
}
MX_NATIVE(js_mirelx_EaseSineOut_constructor) {
  return constructor_native<mirel2d::EaseSineOut>(cx, argc, vp, "mirel2d::EaseSineOut");
}
MX_NATIVE(js_mirelx_EaseSineOut_ctor) {
  return ctor_native<mirel2d::EaseSineOut>(cx, argc, vp, "mirel2d::EaseSineOut");
}
MX_NATIVE(js_mirelx_JumpTiles3D_constructor) {
  return constructor_native<mirel2d::JumpTiles3D>(cx, argc, vp, "mirel2d::JumpTiles3D");
}
MX_NATIVE(js_mirelx_JumpTiles3D_ctor) {
  return ctor_native<mirel2d::JumpTiles3D>(cx, argc, vp, "mirel2d::JumpTiles3D");
}
// The toggle item is a direct child of MenuItem, on a level with MenuItemSprite and MenuItemLabel,
// so functions specific to those two do not reach it.
MX_NATIVE(js_mirelx_MenuItemToggle_constructor) {
  return constructor_native<mirel2d::MenuItemToggle>(cx, argc, vp, "mirel2d::MenuItemToggle");
}
MX_NATIVE(js_mirelx_MenuItemToggle_ctor) {
  return ctor_native<mirel2d::MenuItemToggle>(cx, argc, vp, "mirel2d::MenuItemToggle");
}
MX_NATIVE(js_mirelx_RemoveSelf_constructor) {
  return constructor_native<mirel2d::RemoveSelf>(cx, argc, vp, "mirel2d::RemoveSelf");
}
MX_NATIVE(js_mirelx_SplitCols_constructor) {
  return constructor_native<mirel2d::SplitCols>(cx, argc, vp, "mirel2d::SplitCols");
}
MX_NATIVE(js_mirelx_ProtectedNode_constructor) {
  return constructor_native<mirel2d::ProtectedNode>(cx, argc, vp, "mirel2d::ProtectedNode");
}
MX_NATIVE(js_mirelx_MotionStreak_constructor) {
  return constructor_native<mirel2d::MotionStreak>(cx, argc, vp, "mirel2d::MotionStreak");
}
MX_NATIVE(js_mirelx_MotionStreak_ctor) {
  return ctor_native<mirel2d::MotionStreak>(cx, argc, vp, "mirel2d::MotionStreak");
}
MX_NATIVE(js_mirelx_RotateBy_constructor) {
  return constructor_native<mirel2d::RotateBy>(cx, argc, vp, "mirel2d::RotateBy");
}
MX_NATIVE(js_mirelx_RotateBy_ctor) { return ctor_native<mirel2d::RotateBy>(cx, argc, vp, "mirel2d::RotateBy"); }
MX_NATIVE(js_mirelx_Sprite_constructor) { return constructor_native<mirel2d::Sprite>(cx, argc, vp, "mirel2d::Sprite"); }
MX_NATIVE(js_mirelx_Sprite_ctor) { return ctor_native<mirel2d::Sprite>(cx, argc, vp, "mirel2d::Sprite"); }
// Builds mirel2d::CallFuncN for the row whose first name is "CallFunc". Although CallFuncN derives
// from CallFunc in the table, this native goes to its own type directly and does not call the
// parent's native.
MX_NATIVE(js_mirelx_CallFuncN_constructor) {
  return constructor_native<mirel2d::CallFuncN>(cx, argc, vp, "mirel2d::CallFuncN");
}
MX_NATIVE(js_mirelx_CallFuncN_ctor) { return ctor_native<mirel2d::CallFuncN>(cx, argc, vp, "mirel2d::CallFuncN"); }
MX_NATIVE(js_mirelx_TransitionProgressOutIn_constructor) {
  return constructor_native<mirel2d::TransitionProgressOutIn>(cx, argc, vp, "mirel2d::TransitionProgressOutIn");
}
MX_NATIVE(js_mirelx_TransitionProgressOutIn_ctor) {
  return ctor_native<mirel2d::TransitionProgressOutIn>(cx, argc, vp, "mirel2d::TransitionProgressOutIn");
}
MX_NATIVE(js_mirelx_AnimationFrame_constructor) {
  return constructor_native<mirel2d::AnimationFrame>(cx, argc, vp, "mirel2d::AnimationFrame");
}
MX_NATIVE(js_mirelx_AnimationFrame_ctor) {
  return ctor_native<mirel2d::AnimationFrame>(cx, argc, vp, "mirel2d::AnimationFrame");
}
MX_NATIVE(js_mirelx_Sequence_constructor) {
  return constructor_native<mirel2d::Sequence>(cx, argc, vp, "mirel2d::Sequence");
}
MX_NATIVE(js_mirelx_Sequence_ctor) { return ctor_native<mirel2d::Sequence>(cx, argc, vp, "mirel2d::Sequence"); }
MX_NATIVE(js_mirelx_Shaky3D_constructor) {
  return constructor_native<mirel2d::Shaky3D>(cx, argc, vp, "mirel2d::Shaky3D");
}
MX_NATIVE(js_mirelx_TransitionProgressRadialCW_constructor) {
  return constructor_native<mirel2d::TransitionProgressRadialCW>(cx, argc, vp, "mirel2d::TransitionProgressRadialCW");
}
MX_NATIVE(js_mirelx_TransitionProgressRadialCW_ctor) {
  return ctor_native<mirel2d::TransitionProgressRadialCW>(cx, argc, vp, "mirel2d::TransitionProgressRadialCW");
}
MX_NATIVE(js_mirelx_EaseBounceInOut_constructor) {
  return constructor_native<mirel2d::EaseBounceInOut>(cx, argc, vp, "mirel2d::EaseBounceInOut");
}
MX_NATIVE(js_mirelx_EaseBounceInOut_ctor) {
  return ctor_native<mirel2d::EaseBounceInOut>(cx, argc, vp, "mirel2d::EaseBounceInOut");
}
MX_NATIVE(js_mirelx_TransitionSlideInR_constructor) {
  return constructor_native<mirel2d::TransitionSlideInR>(cx, argc, vp, "mirel2d::TransitionSlideInR");
}
MX_NATIVE(js_mirelx_TransitionSlideInR_ctor) {
  return ctor_native<mirel2d::TransitionSlideInR>(cx, argc, vp, "mirel2d::TransitionSlideInR");
}
// Uses the C++ name in the label, while the row also carries "ShaderCache". Anyone searching for
// the latter finds only the table row and has to follow its second name to get here.
MX_NATIVE(js_mirelx_GLProgramCache_constructor) {
  return constructor_native<mirel2d::GLProgramCache>(cx, argc, vp, "mirel2d::GLProgramCache");
}
MX_NATIVE(js_mirelx_EaseQuadraticActionIn_constructor) {
  return constructor_native<mirel2d::EaseQuadraticActionIn>(cx, argc, vp, "mirel2d::EaseQuadraticActionIn");
}
MX_NATIVE(js_mirelx_EaseQuadraticActionIn_ctor) {
  return ctor_native<mirel2d::EaseQuadraticActionIn>(cx, argc, vp, "mirel2d::EaseQuadraticActionIn");
}
// Belongs to the tile branch, so its chain runs through TiledGrid3DAction, which adds no
// functions, and on to GridAction. Waves3D goes through Grid3DAction and picks up that class's
// methods instead.
MX_NATIVE(js_mirelx_WavesTiles3D_constructor) {
  return constructor_native<mirel2d::WavesTiles3D>(cx, argc, vp, "mirel2d::WavesTiles3D");
}
MX_NATIVE(js_mirelx_TransitionSlideInB_constructor) {
  return constructor_native<mirel2d::TransitionSlideInB>(cx, argc, vp, "mirel2d::TransitionSlideInB");
}
MX_NATIVE(js_mirelx_TransitionSlideInB_ctor) {
  return ctor_native<mirel2d::TransitionSlideInB>(cx, argc, vp, "mirel2d::TransitionSlideInB");
}
MX_NATIVE(js_mirelx_Speed_constructor) { return constructor_native<mirel2d::Speed>(cx, argc, vp, "mirel2d::Speed"); }
MX_NATIVE(js_mirelx_ShatteredTiles3D_constructor) {
  return constructor_native<mirel2d::ShatteredTiles3D>(cx, argc, vp, "mirel2d::ShatteredTiles3D");
}
// Last of the nine constructors that are declared here without a body. They cover TMXObject,
// TMXObjectGroup, TMXObjectShape, TMXObjectImage, Event, EventMouse, EventAcceleration, EventFocus
// and EventCustom.
MX_NATIVE(js_mirelx_TMXObjectImage_constructor);  // with its parameters, in jsb_mirelx_tilemaps

namespace {

// A row holds two names, the constructor, the method and static tables (nullptr if none), two
// flags, the class's own slot, the parent's slot (nullptr for a root) and a type-specific
// function. Slots are stored by address, because their value is still nullptr when the table is
// set up and is needed only later. Example: MoveTo has &js_mirelx_MoveBy_prototype as parent, and
// MoveBy's row comes just before it. The entries are positional, so swapping the two flags or the
// two slots would still compile. The names differ in six rows: ParticleSystemQuad,
// SimpleAudioEngine, CallFunc, SAXParser, CallFuncN and GLProgramCache.
const CoreClassSpec kCoreClasses[] = {
    {"RenderState", "RenderState", unavailable_constructor<mirel2d::RenderState>, js_mirelx_RenderState_methods,
     js_mirelx_RenderState_statics, true, false, &js_mirelx_RenderState_prototype, nullptr,
     &register_native_type<mirel2d::RenderState>},
    {"Material", "Material", unavailable_constructor<mirel2d::Material>, js_mirelx_Material_methods,
     js_mirelx_Material_statics, true, false, &js_mirelx_Material_prototype, &js_mirelx_RenderState_prototype,
     &register_native_type<mirel2d::Material>},
    {"Action", "Action", abstract_class_constructor, js_mirelx_Action_methods, nullptr, true, false,
     &js_mirelx_Action_prototype, nullptr, &register_native_type<mirel2d::Action>},
    {"FiniteTimeAction", "FiniteTimeAction", abstract_class_constructor, js_mirelx_FiniteTimeAction_methods, nullptr,
     true, false, &js_mirelx_FiniteTimeAction_prototype, &js_mirelx_Action_prototype,
     &register_native_type<mirel2d::FiniteTimeAction>},
    {"ActionInstant", "ActionInstant", abstract_class_constructor, js_mirelx_ActionInstant_methods, nullptr, true,
     false, &js_mirelx_ActionInstant_prototype, &js_mirelx_FiniteTimeAction_prototype,
     &register_native_type<mirel2d::ActionInstant>},
    {"Hide", "Hide", js_mirelx_Hide_constructor, js_mirelx_Hide_methods, js_mirelx_Hide_statics, true, true,
     &js_mirelx_Hide_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::Hide>},
    {"Node", "Node", js_mirelx_Node_constructor, js_mirelx_Node_methods, js_mirelx_Node_statics, true, true,
     &js_mirelx_Node_prototype, nullptr, &register_native_type<mirel2d::Node>},
    {"Scene", "Scene", js_mirelx_Scene_constructor, js_mirelx_Scene_methods, js_mirelx_Scene_statics, true, true,
     &js_mirelx_Scene_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::Scene>},
    {"TransitionScene", "TransitionScene", js_mirelx_TransitionScene_constructor, js_mirelx_TransitionScene_methods,
     js_mirelx_TransitionScene_statics, true, true, &js_mirelx_TransitionScene_prototype, &js_mirelx_Scene_prototype,
     &register_native_type<mirel2d::TransitionScene>},
    {"TransitionEaseScene", "TransitionEaseScene", abstract_class_constructor, js_mirelx_TransitionEaseScene_methods,
     nullptr, false, false, &js_mirelx_TransitionEaseScene_prototype, nullptr,
     &register_native_type<mirel2d::TransitionEaseScene>},
    {"TransitionMoveInL", "TransitionMoveInL", js_mirelx_TransitionMoveInL_constructor,
     js_mirelx_TransitionMoveInL_methods, js_mirelx_TransitionMoveInL_statics, true, true,
     &js_mirelx_TransitionMoveInL_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionMoveInL>},
    {"TransitionMoveInB", "TransitionMoveInB", js_mirelx_TransitionMoveInB_constructor,
     js_mirelx_TransitionMoveInB_methods, js_mirelx_TransitionMoveInB_statics, true, true,
     &js_mirelx_TransitionMoveInB_prototype, &js_mirelx_TransitionMoveInL_prototype,
     &register_native_type<mirel2d::TransitionMoveInB>},
    {"ParticleSystem", "ParticleSystem", js_mirelx_ParticleSystem_constructor, js_mirelx_ParticleSystem_methods,
     js_mirelx_ParticleSystem_statics, true, true, &js_mirelx_ParticleSystem_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ParticleSystem>},
    {"AtlasNode", "AtlasNode", js_mirelx_AtlasNode_constructor, js_mirelx_AtlasNode_methods,
     js_mirelx_AtlasNode_statics, true, false, &js_mirelx_AtlasNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::AtlasNode>},
    {"TileMapAtlas", "TileMapAtlas", js_mirelx_TileMapAtlas_constructor, js_mirelx_TileMapAtlas_methods,
     js_mirelx_TileMapAtlas_statics, true, true, &js_mirelx_TileMapAtlas_prototype, &js_mirelx_AtlasNode_prototype,
     &register_native_type<mirel2d::TileMapAtlas>},
    {"TransitionMoveInT", "TransitionMoveInT", js_mirelx_TransitionMoveInT_constructor,
     js_mirelx_TransitionMoveInT_methods, js_mirelx_TransitionMoveInT_statics, true, true,
     &js_mirelx_TransitionMoveInT_prototype, &js_mirelx_TransitionMoveInL_prototype,
     &register_native_type<mirel2d::TransitionMoveInT>},
    {"TMXObjectGroupInfo", "TMXObjectGroupInfo", js_mirelx_TMXObjectGroupInfo_constructor,
     js_mirelx_TMXObjectGroupInfo_methods, nullptr, true, false, &js_mirelx_TMXObjectGroupInfo_prototype, nullptr,
     &register_native_type<mirel2d::TMXObjectGroupInfo>},
    {"TransitionMoveInR", "TransitionMoveInR", js_mirelx_TransitionMoveInR_constructor,
     js_mirelx_TransitionMoveInR_methods, js_mirelx_TransitionMoveInR_statics, true, true,
     &js_mirelx_TransitionMoveInR_prototype, &js_mirelx_TransitionMoveInL_prototype,
     &register_native_type<mirel2d::TransitionMoveInR>},
    {"ParticleSystem", "ParticleSystemQuad", js_mirelx_ParticleSystemQuad_constructor,
     js_mirelx_ParticleSystemQuad_methods, js_mirelx_ParticleSystemQuad_statics, true, false,
     &js_mirelx_ParticleSystemQuad_prototype, &js_mirelx_ParticleSystem_prototype,
     &register_native_type<mirel2d::ParticleSystemQuad>},
    {"ParticleSpiral", "ParticleSpiral", js_mirelx_ParticleSpiral_constructor, js_mirelx_ParticleSpiral_methods,
     js_mirelx_ParticleSpiral_statics, true, false, &js_mirelx_ParticleSpiral_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleSpiral>},
    {"GridBase", "GridBase", unavailable_constructor<mirel2d::GridBase>, js_mirelx_GridBase_methods,
     js_mirelx_GridBase_statics, true, true, &js_mirelx_GridBase_prototype, nullptr,
     &register_native_type<mirel2d::GridBase>},
    {"AnimationCache", "AnimationCache", js_mirelx_AnimationCache_constructor, js_mirelx_AnimationCache_methods,
     js_mirelx_AnimationCache_statics, true, true, &js_mirelx_AnimationCache_prototype, nullptr,
     &register_native_type<mirel2d::AnimationCache>},
    {"ActionInterval", "ActionInterval", abstract_class_constructor, js_mirelx_ActionInterval_methods, nullptr, true,
     false, &js_mirelx_ActionInterval_prototype, &js_mirelx_FiniteTimeAction_prototype,
     &register_native_type<mirel2d::ActionInterval>},
    {"ActionCamera", "ActionCamera", js_mirelx_ActionCamera_constructor, js_mirelx_ActionCamera_methods, nullptr, true,
     true, &js_mirelx_ActionCamera_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::ActionCamera>},
    {"ProgressFromTo", "ProgressFromTo", js_mirelx_ProgressFromTo_constructor, js_mirelx_ProgressFromTo_methods,
     js_mirelx_ProgressFromTo_statics, true, true, &js_mirelx_ProgressFromTo_prototype,
     &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::ProgressFromTo>},
    {"MoveBy", "MoveBy", js_mirelx_MoveBy_constructor, js_mirelx_MoveBy_methods, js_mirelx_MoveBy_statics, true, true,
     &js_mirelx_MoveBy_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::MoveBy>},
    {"MoveTo", "MoveTo", js_mirelx_MoveTo_constructor, js_mirelx_MoveTo_methods, js_mirelx_MoveTo_statics, true, true,
     &js_mirelx_MoveTo_prototype, &js_mirelx_MoveBy_prototype, &register_native_type<mirel2d::MoveTo>},
    {"JumpBy", "JumpBy", js_mirelx_JumpBy_constructor, js_mirelx_JumpBy_methods, js_mirelx_JumpBy_statics, true, true,
     &js_mirelx_JumpBy_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::JumpBy>},
    {"EventListener", "EventListener", abstract_class_constructor, js_mirelx_EventListener_methods, nullptr, true,
     false, &js_mirelx_EventListener_prototype, nullptr, &register_native_type<mirel2d::EventListener>},
    {"EventListenerKeyboard", "EventListenerKeyboard", js_mirelx_EventListenerKeyboard_constructor,
     js_mirelx_EventListenerKeyboard_methods, nullptr, true, false, &js_mirelx_EventListenerKeyboard_prototype,
     &js_mirelx_EventListener_prototype, &register_native_type<mirel2d::EventListenerKeyboard>},
    {"EventListenerMouse", "EventListenerMouse", js_mirelx_EventListenerMouse_constructor,
     js_mirelx_EventListenerMouse_methods, nullptr, true, false, &js_mirelx_EventListenerMouse_prototype,
     &js_mirelx_EventListener_prototype, &register_native_type<mirel2d::EventListenerMouse>},
    {"ComponentContainer", "ComponentContainer", abstract_class_constructor, js_mirelx_ComponentContainer_methods,
     nullptr, false, false, &js_mirelx_ComponentContainer_prototype, nullptr,
     &register_native_type<mirel2d::ComponentContainer>},
    {"Director", "Director", abstract_class_constructor, js_mirelx_Director_methods, js_mirelx_Director_statics, true,
     false, &js_mirelx_Director_prototype, nullptr, &register_native_type<mirel2d::Director>},
    {"TMXObject", "TMXObject", js_mirelx_TMXObject_constructor, js_mirelx_TMXObject_methods, nullptr, true, false,
     &js_mirelx_TMXObject_prototype, nullptr, &register_native_type<mirel2d::TMXObject>},
    {"Scheduler", "Scheduler", js_mirelx_Scheduler_constructor, js_mirelx_Scheduler_methods, nullptr, true, false,
     &js_mirelx_Scheduler_prototype, nullptr, &register_native_type<mirel2d::Scheduler>},
    {"ActionEase", "ActionEase", abstract_class_constructor, js_mirelx_ActionEase_methods, nullptr, true, false,
     &js_mirelx_ActionEase_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::ActionEase>},
    {"EaseElastic", "EaseElastic", abstract_class_constructor, js_mirelx_EaseElastic_methods, nullptr, true, false,
     &js_mirelx_EaseElastic_prototype, &js_mirelx_ActionEase_prototype, &register_native_type<mirel2d::EaseElastic>},
    {"EaseElasticOut", "EaseElasticOut", js_mirelx_EaseElasticOut_constructor, js_mirelx_EaseElasticOut_methods,
     js_mirelx_EaseElasticOut_statics, true, true, &js_mirelx_EaseElasticOut_prototype,
     &js_mirelx_EaseElastic_prototype, &register_native_type<mirel2d::EaseElasticOut>},
    {"EaseQuadraticActionInOut", "EaseQuadraticActionInOut", js_mirelx_EaseQuadraticActionInOut_constructor,
     js_mirelx_EaseQuadraticActionInOut_methods, js_mirelx_EaseQuadraticActionInOut_statics, true, true,
     &js_mirelx_EaseQuadraticActionInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuadraticActionInOut>},
    {"EaseBackOut", "EaseBackOut", js_mirelx_EaseBackOut_constructor, js_mirelx_EaseBackOut_methods,
     js_mirelx_EaseBackOut_statics, true, true, &js_mirelx_EaseBackOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseBackOut>},
    {"Texture2D", "Texture2D", js_mirelx_Texture2D_constructor, js_mirelx_Texture2D_methods,
     js_mirelx_Texture2D_statics, true, false, &js_mirelx_Texture2D_prototype, nullptr,
     &register_native_type<mirel2d::Texture2D>},
    {"TransitionSceneOriented", "TransitionSceneOriented", js_mirelx_TransitionSceneOriented_constructor,
     js_mirelx_TransitionSceneOriented_methods, js_mirelx_TransitionSceneOriented_statics, true, true,
     &js_mirelx_TransitionSceneOriented_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionSceneOriented>},
    {"TransitionFlipX", "TransitionFlipX", js_mirelx_TransitionFlipX_constructor, js_mirelx_TransitionFlipX_methods,
     js_mirelx_TransitionFlipX_statics, true, true, &js_mirelx_TransitionFlipX_prototype,
     &js_mirelx_TransitionSceneOriented_prototype, &register_native_type<mirel2d::TransitionFlipX>},
    {"GridAction", "GridAction", abstract_class_constructor, js_mirelx_GridAction_methods, nullptr, true, false,
     &js_mirelx_GridAction_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::GridAction>},
    {"TiledGrid3DAction", "TiledGrid3DAction", abstract_class_constructor, nullptr, nullptr, true, false,
     &js_mirelx_TiledGrid3DAction_prototype, &js_mirelx_GridAction_prototype,
     &register_native_type<mirel2d::TiledGrid3DAction>},
    {"FadeOutTRTiles", "FadeOutTRTiles", js_mirelx_FadeOutTRTiles_constructor, js_mirelx_FadeOutTRTiles_methods,
     js_mirelx_FadeOutTRTiles_statics, true, true, &js_mirelx_FadeOutTRTiles_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::FadeOutTRTiles>},
    {"FadeOutUpTiles", "FadeOutUpTiles", js_mirelx_FadeOutUpTiles_constructor, js_mirelx_FadeOutUpTiles_methods,
     js_mirelx_FadeOutUpTiles_statics, true, true, &js_mirelx_FadeOutUpTiles_prototype,
     &js_mirelx_FadeOutTRTiles_prototype, &register_native_type<mirel2d::FadeOutUpTiles>},
    {"FadeOutDownTiles", "FadeOutDownTiles", js_mirelx_FadeOutDownTiles_constructor, js_mirelx_FadeOutDownTiles_methods,
     js_mirelx_FadeOutDownTiles_statics, true, true, &js_mirelx_FadeOutDownTiles_prototype,
     &js_mirelx_FadeOutUpTiles_prototype, &register_native_type<mirel2d::FadeOutDownTiles>},
    {"StopGrid", "StopGrid", js_mirelx_StopGrid_constructor, js_mirelx_StopGrid_methods, js_mirelx_StopGrid_statics,
     true, false, &js_mirelx_StopGrid_prototype, &js_mirelx_ActionInstant_prototype,
     &register_native_type<mirel2d::StopGrid>},
    {"AudioEngine", "SimpleAudioEngine", abstract_class_constructor, js_mirelx_SimpleAudioEngine_methods,
     js_mirelx_SimpleAudioEngine_statics, false, false, &js_mirelx_SimpleAudioEngine_prototype, nullptr,
     &register_native_type<MirelAudrel::SimpleAudioEngine>},
    {"SkewTo", "SkewTo", js_mirelx_SkewTo_constructor, js_mirelx_SkewTo_methods, js_mirelx_SkewTo_statics, true, true,
     &js_mirelx_SkewTo_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::SkewTo>},
    {"SkewBy", "SkewBy", js_mirelx_SkewBy_constructor, js_mirelx_SkewBy_methods, js_mirelx_SkewBy_statics, true, true,
     &js_mirelx_SkewBy_prototype, &js_mirelx_SkewTo_prototype, &register_native_type<mirel2d::SkewBy>},
    {"EaseQuadraticActionOut", "EaseQuadraticActionOut", js_mirelx_EaseQuadraticActionOut_constructor,
     js_mirelx_EaseQuadraticActionOut_methods, js_mirelx_EaseQuadraticActionOut_statics, true, true,
     &js_mirelx_EaseQuadraticActionOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuadraticActionOut>},
    {"TransitionProgress", "TransitionProgress", js_mirelx_TransitionProgress_constructor,
     js_mirelx_TransitionProgress_methods, js_mirelx_TransitionProgress_statics, true, true,
     &js_mirelx_TransitionProgress_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionProgress>},
    {"TransitionProgressVertical", "TransitionProgressVertical", js_mirelx_TransitionProgressVertical_constructor,
     js_mirelx_TransitionProgressVertical_methods, js_mirelx_TransitionProgressVertical_statics, true, true,
     &js_mirelx_TransitionProgressVertical_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressVertical>},
    {"Layer", "Layer", js_mirelx_Layer_constructor, js_mirelx_Layer_methods, js_mirelx_Layer_statics, true, true,
     &js_mirelx_Layer_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::Layer>},
    {"TMXTilesetInfo", "TMXTilesetInfo", js_mirelx_TMXTilesetInfo_constructor, js_mirelx_TMXTilesetInfo_methods,
     nullptr, true, false, &js_mirelx_TMXTilesetInfo_prototype, nullptr,
     &register_native_type<mirel2d::TMXTilesetInfo>},
    {"TMXTiledMap", "TMXTiledMap", js_mirelx_TMXTiledMap_constructor, js_mirelx_TMXTiledMap_methods,
     js_mirelx_TMXTiledMap_statics, true, true, &js_mirelx_TMXTiledMap_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::TMXTiledMap>},
    {"Grid3DAction", "Grid3DAction", abstract_class_constructor, js_mirelx_Grid3DAction_methods, nullptr, true, false,
     &js_mirelx_Grid3DAction_prototype, &js_mirelx_GridAction_prototype, &register_native_type<mirel2d::Grid3DAction>},
    {"FadeTo", "FadeTo", js_mirelx_FadeTo_constructor, js_mirelx_FadeTo_methods, js_mirelx_FadeTo_statics, true, true,
     &js_mirelx_FadeTo_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::FadeTo>},
    {"FadeIn", "FadeIn", js_mirelx_FadeIn_constructor, js_mirelx_FadeIn_methods, js_mirelx_FadeIn_statics, true, true,
     &js_mirelx_FadeIn_prototype, &js_mirelx_FadeTo_prototype, &register_native_type<mirel2d::FadeIn>},
    {"ShakyTiles3D", "ShakyTiles3D", js_mirelx_ShakyTiles3D_constructor, js_mirelx_ShakyTiles3D_methods,
     js_mirelx_ShakyTiles3D_statics, true, false, &js_mirelx_ShakyTiles3D_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::ShakyTiles3D>},
    {"EventListenerCustom", "EventListenerCustom", js_mirelx_EventListenerCustom_constructor, nullptr, nullptr, true,
     false, &js_mirelx_EventListenerCustom_prototype, &js_mirelx_EventListener_prototype,
     &register_native_type<mirel2d::EventListenerCustom>},
    {"FlipX3D", "FlipX3D", js_mirelx_FlipX3D_constructor, js_mirelx_FlipX3D_methods, js_mirelx_FlipX3D_statics, true,
     true, &js_mirelx_FlipX3D_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::FlipX3D>},
    {"FlipY3D", "FlipY3D", js_mirelx_FlipY3D_constructor, js_mirelx_FlipY3D_methods, js_mirelx_FlipY3D_statics, true,
     true, &js_mirelx_FlipY3D_prototype, &js_mirelx_FlipX3D_prototype, &register_native_type<mirel2d::FlipY3D>},
    {"EaseSineInOut", "EaseSineInOut", js_mirelx_EaseSineInOut_constructor, js_mirelx_EaseSineInOut_methods,
     js_mirelx_EaseSineInOut_statics, true, true, &js_mirelx_EaseSineInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseSineInOut>},
    {"TransitionFlipAngular", "TransitionFlipAngular", js_mirelx_TransitionFlipAngular_constructor,
     js_mirelx_TransitionFlipAngular_methods, js_mirelx_TransitionFlipAngular_statics, true, true,
     &js_mirelx_TransitionFlipAngular_prototype, &js_mirelx_TransitionSceneOriented_prototype,
     &register_native_type<mirel2d::TransitionFlipAngular>},
    {"EaseElasticInOut", "EaseElasticInOut", js_mirelx_EaseElasticInOut_constructor, js_mirelx_EaseElasticInOut_methods,
     js_mirelx_EaseElasticInOut_statics, true, true, &js_mirelx_EaseElasticInOut_prototype,
     &js_mirelx_EaseElastic_prototype, &register_native_type<mirel2d::EaseElasticInOut>},
    {"EaseBounce", "EaseBounce", abstract_class_constructor, js_mirelx_EaseBounce_methods, nullptr, true, false,
     &js_mirelx_EaseBounce_prototype, &js_mirelx_ActionEase_prototype, &register_native_type<mirel2d::EaseBounce>},
    {"Show", "Show", js_mirelx_Show_constructor, js_mirelx_Show_methods, js_mirelx_Show_statics, true, true,
     &js_mirelx_Show_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::Show>},
    {"FadeOut", "FadeOut", js_mirelx_FadeOut_constructor, js_mirelx_FadeOut_methods, js_mirelx_FadeOut_statics, true,
     true, &js_mirelx_FadeOut_prototype, &js_mirelx_FadeTo_prototype, &register_native_type<mirel2d::FadeOut>},
    {"_CallFunc", "CallFunc", js_mirelx_CallFunc_constructor, js_mirelx_CallFunc_methods, nullptr, true, true,
     &js_mirelx_CallFunc_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::CallFunc>},
    {"Event", "Event", js_mirelx_Event_constructor, js_mirelx_Event_methods, nullptr, true, false,
     &js_mirelx_Event_prototype, nullptr, &register_native_type<mirel2d::Event>},
    {"EventMouse", "EventMouse", js_mirelx_EventMouse_constructor, js_mirelx_EventMouse_methods, nullptr, true, false,
     &js_mirelx_EventMouse_prototype, &js_mirelx_Event_prototype, &register_native_type<mirel2d::EventMouse>},
    {"GLView", "GLView", abstract_class_constructor, js_mirelx_GLView_methods, js_mirelx_GLView_statics, true, false,
     &js_mirelx_GLView_prototype, nullptr, &register_native_type<mirel2d::GLView>},
    {"EaseBezierAction", "EaseBezierAction", js_mirelx_EaseBezierAction_constructor, js_mirelx_EaseBezierAction_methods,
     js_mirelx_EaseBezierAction_statics, true, true, &js_mirelx_EaseBezierAction_prototype,
     &js_mirelx_ActionEase_prototype, &register_native_type<mirel2d::EaseBezierAction>},
    {"ParticleFireworks", "ParticleFireworks", js_mirelx_ParticleFireworks_constructor,
     js_mirelx_ParticleFireworks_methods, js_mirelx_ParticleFireworks_statics, true, false,
     &js_mirelx_ParticleFireworks_prototype, &js_mirelx_ParticleSystemQuad_prototype,
     &register_native_type<mirel2d::ParticleFireworks>},
    {"MenuItem", "MenuItem", js_mirelx_MenuItem_constructor, js_mirelx_MenuItem_methods, nullptr, true, true,
     &js_mirelx_MenuItem_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::MenuItem>},
    {"MenuItemSprite", "MenuItemSprite", js_mirelx_MenuItemSprite_constructor, js_mirelx_MenuItemSprite_methods,
     nullptr, true, true, &js_mirelx_MenuItemSprite_prototype, &js_mirelx_MenuItem_prototype,
     &register_native_type<mirel2d::MenuItemSprite>},
    {"MenuItemImage", "MenuItemImage", js_mirelx_MenuItemImage_constructor, js_mirelx_MenuItemImage_methods, nullptr,
     true, true, &js_mirelx_MenuItemImage_prototype, &js_mirelx_MenuItemSprite_prototype,
     &register_native_type<mirel2d::MenuItemImage>},
    {"ParticleFire", "ParticleFire", js_mirelx_ParticleFire_constructor, js_mirelx_ParticleFire_methods,
     js_mirelx_ParticleFire_statics, true, false, &js_mirelx_ParticleFire_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleFire>},
    {"ProgressTo", "ProgressTo", js_mirelx_ProgressTo_constructor, js_mirelx_ProgressTo_methods,
     js_mirelx_ProgressTo_statics, true, true, &js_mirelx_ProgressTo_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::ProgressTo>},
    {"ParticleSmoke", "ParticleSmoke", js_mirelx_ParticleSmoke_constructor, js_mirelx_ParticleSmoke_methods,
     js_mirelx_ParticleSmoke_statics, true, false, &js_mirelx_ParticleSmoke_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleSmoke>},
    {"TransitionZoomFlipAngular", "TransitionZoomFlipAngular", js_mirelx_TransitionZoomFlipAngular_constructor,
     js_mirelx_TransitionZoomFlipAngular_methods, js_mirelx_TransitionZoomFlipAngular_statics, true, true,
     &js_mirelx_TransitionZoomFlipAngular_prototype, &js_mirelx_TransitionSceneOriented_prototype,
     &register_native_type<mirel2d::TransitionZoomFlipAngular>},
    {"EaseRateAction", "EaseRateAction", abstract_class_constructor, js_mirelx_EaseRateAction_methods,
     js_mirelx_EaseRateAction_statics, true, false, &js_mirelx_EaseRateAction_prototype,
     &js_mirelx_ActionEase_prototype, &register_native_type<mirel2d::EaseRateAction>},
    {"EaseIn", "EaseIn", js_mirelx_EaseIn_constructor, js_mirelx_EaseIn_methods, js_mirelx_EaseIn_statics, true, true,
     &js_mirelx_EaseIn_prototype, &js_mirelx_EaseRateAction_prototype, &register_native_type<mirel2d::EaseIn>},
    {"EaseExponentialInOut", "EaseExponentialInOut", js_mirelx_EaseExponentialInOut_constructor,
     js_mirelx_EaseExponentialInOut_methods, js_mirelx_EaseExponentialInOut_statics, true, true,
     &js_mirelx_EaseExponentialInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseExponentialInOut>},
    {"CardinalSplineTo", "CardinalSplineTo", js_mirelx_CardinalSplineTo_constructor, js_mirelx_CardinalSplineTo_methods,
     nullptr, true, false, &js_mirelx_CardinalSplineTo_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::CardinalSplineTo>},
    {"CatmullRomTo", "CatmullRomTo", unavailable_constructor<mirel2d::CatmullRomTo>, js_mirelx_CatmullRomTo_methods,
     nullptr, true, false, &js_mirelx_CatmullRomTo_prototype, &js_mirelx_CardinalSplineTo_prototype,
     &register_native_type<mirel2d::CatmullRomTo>},
    {"Waves3D", "Waves3D", js_mirelx_Waves3D_constructor, js_mirelx_Waves3D_methods, js_mirelx_Waves3D_statics, true,
     false, &js_mirelx_Waves3D_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Waves3D>},
    {"EaseExponentialOut", "EaseExponentialOut", js_mirelx_EaseExponentialOut_constructor,
     js_mirelx_EaseExponentialOut_methods, js_mirelx_EaseExponentialOut_statics, true, true,
     &js_mirelx_EaseExponentialOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseExponentialOut>},
    {"Label", "Label", js_mirelx_Label_constructor, js_mirelx_Label_methods, js_mirelx_Label_statics, true, true,
     &js_mirelx_Label_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::Label>},
    {"Application", "Application", abstract_class_constructor, js_mirelx_Application_methods,
     js_mirelx_Application_statics, false, false, &js_mirelx_Application_prototype, nullptr,
     &register_native_type<mirel2d::Application>},
    {"DelayTime", "DelayTime", js_mirelx_DelayTime_constructor, js_mirelx_DelayTime_methods,
     js_mirelx_DelayTime_statics, true, true, &js_mirelx_DelayTime_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::DelayTime>},
    {"ProgressTimer", "ProgressTimer", js_mirelx_ProgressTimer_constructor, js_mirelx_ProgressTimer_methods,
     js_mirelx_ProgressTimer_statics, true, true, &js_mirelx_ProgressTimer_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ProgressTimer>},
    {"AsyncTaskPool", "AsyncTaskPool", abstract_class_constructor, js_mirelx_AsyncTaskPool_methods,
     js_mirelx_AsyncTaskPool_statics, false, false, &js_mirelx_AsyncTaskPool_prototype, nullptr,
     &register_native_type<mirel2d::AsyncTaskPool>},
    {"ParticleSnow", "ParticleSnow", js_mirelx_ParticleSnow_constructor, js_mirelx_ParticleSnow_methods,
     js_mirelx_ParticleSnow_statics, true, false, &js_mirelx_ParticleSnow_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleSnow>},
    {"EaseElasticIn", "EaseElasticIn", js_mirelx_EaseElasticIn_constructor, js_mirelx_EaseElasticIn_methods,
     js_mirelx_EaseElasticIn_statics, true, true, &js_mirelx_EaseElasticIn_prototype, &js_mirelx_EaseElastic_prototype,
     &register_native_type<mirel2d::EaseElasticIn>},
    {"EaseCircleActionInOut", "EaseCircleActionInOut", js_mirelx_EaseCircleActionInOut_constructor,
     js_mirelx_EaseCircleActionInOut_methods, js_mirelx_EaseCircleActionInOut_statics, true, true,
     &js_mirelx_EaseCircleActionInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCircleActionInOut>},
    {"TransitionFadeTR", "TransitionFadeTR", js_mirelx_TransitionFadeTR_constructor, js_mirelx_TransitionFadeTR_methods,
     js_mirelx_TransitionFadeTR_statics, true, true, &js_mirelx_TransitionFadeTR_prototype,
     &js_mirelx_TransitionScene_prototype, &register_native_type<mirel2d::TransitionFadeTR>},
    {"EaseQuarticActionOut", "EaseQuarticActionOut", js_mirelx_EaseQuarticActionOut_constructor,
     js_mirelx_EaseQuarticActionOut_methods, js_mirelx_EaseQuarticActionOut_statics, true, true,
     &js_mirelx_EaseQuarticActionOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuarticActionOut>},
    {"EventAcceleration", "EventAcceleration", js_mirelx_EventAcceleration_constructor, nullptr, nullptr, true, false,
     &js_mirelx_EventAcceleration_prototype, &js_mirelx_Event_prototype,
     &register_native_type<mirel2d::EventAcceleration>},
    {"EaseCubicActionIn", "EaseCubicActionIn", js_mirelx_EaseCubicActionIn_constructor,
     js_mirelx_EaseCubicActionIn_methods, js_mirelx_EaseCubicActionIn_statics, true, true,
     &js_mirelx_EaseCubicActionIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCubicActionIn>},
    {"TextureCache", "TextureCache", js_mirelx_TextureCache_constructor, js_mirelx_TextureCache_methods, nullptr, true,
     false, &js_mirelx_TextureCache_prototype, nullptr, &register_native_type<mirel2d::TextureCache>},
    {"SpriteBatchNode", "SpriteBatchNode", js_mirelx_SpriteBatchNode_constructor, js_mirelx_SpriteBatchNode_methods,
     js_mirelx_SpriteBatchNode_statics, true, true, &js_mirelx_SpriteBatchNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::SpriteBatchNode>},
    {"Configuration", "Configuration", abstract_class_constructor, js_mirelx_Configuration_methods,
     js_mirelx_Configuration_statics, true, false, &js_mirelx_Configuration_prototype, nullptr,
     &register_native_type<mirel2d::Configuration>},
    {"ActionTween", "ActionTween", unavailable_constructor<mirel2d::ActionTween>, js_mirelx_ActionTween_methods,
     js_mirelx_ActionTween_statics, true, true, &js_mirelx_ActionTween_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::ActionTween>},
    {"TransitionFadeDown", "TransitionFadeDown", js_mirelx_TransitionFadeDown_constructor,
     js_mirelx_TransitionFadeDown_methods, js_mirelx_TransitionFadeDown_statics, true, true,
     &js_mirelx_TransitionFadeDown_prototype, &js_mirelx_TransitionFadeTR_prototype,
     &register_native_type<mirel2d::TransitionFadeDown>},
    {"ParticleSun", "ParticleSun", js_mirelx_ParticleSun_constructor, js_mirelx_ParticleSun_methods,
     js_mirelx_ParticleSun_statics, true, false, &js_mirelx_ParticleSun_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleSun>},
    {"TransitionProgressHorizontal", "TransitionProgressHorizontal", js_mirelx_TransitionProgressHorizontal_constructor,
     js_mirelx_TransitionProgressHorizontal_methods, js_mirelx_TransitionProgressHorizontal_statics, true, true,
     &js_mirelx_TransitionProgressHorizontal_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressHorizontal>},
    {"TMXObjectGroup", "TMXObjectGroup", js_mirelx_TMXObjectGroup_constructor, js_mirelx_TMXObjectGroup_methods,
     nullptr, true, false, &js_mirelx_TMXObjectGroup_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::TMXObjectGroup>},
    {"TMXLayer", "TMXLayer", js_mirelx_TMXLayer_constructor, js_mirelx_TMXLayer_methods, js_mirelx_TMXLayer_statics,
     true, true, &js_mirelx_TMXLayer_prototype, &js_mirelx_SpriteBatchNode_prototype,
     &register_native_type<mirel2d::TMXLayer>},
    {"FlipX", "FlipX", js_mirelx_FlipX_constructor, js_mirelx_FlipX_methods, js_mirelx_FlipX_statics, true, true,
     &js_mirelx_FlipX_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::FlipX>},
    {"FlipY", "FlipY", js_mirelx_FlipY_constructor, js_mirelx_FlipY_methods, js_mirelx_FlipY_statics, true, true,
     &js_mirelx_FlipY_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::FlipY>},
    {"TransitionSplitCols", "TransitionSplitCols", js_mirelx_TransitionSplitCols_constructor,
     js_mirelx_TransitionSplitCols_methods, js_mirelx_TransitionSplitCols_statics, true, true,
     &js_mirelx_TransitionSplitCols_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionSplitCols>},
    {"RepeatForever", "RepeatForever", js_mirelx_RepeatForever_constructor, js_mirelx_RepeatForever_methods,
     js_mirelx_RepeatForever_statics, true, true, &js_mirelx_RepeatForever_prototype,
     &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::RepeatForever>},
    {"Place", "Place", js_mirelx_Place_constructor, js_mirelx_Place_methods, js_mirelx_Place_statics, true, true,
     &js_mirelx_Place_prototype, &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::Place>},
    {"EventListenerAcceleration", "EventListenerAcceleration", js_mirelx_EventListenerAcceleration_constructor,
     js_mirelx_EventListenerAcceleration_methods, nullptr, true, false, &js_mirelx_EventListenerAcceleration_prototype,
     &js_mirelx_EventListener_prototype, &register_native_type<mirel2d::EventListenerAcceleration>},
    {"TiledGrid3D", "TiledGrid3D", js_mirelx_TiledGrid3D_constructor, js_mirelx_TiledGrid3D_methods,
     js_mirelx_TiledGrid3D_statics, true, true, &js_mirelx_TiledGrid3D_prototype, &js_mirelx_GridBase_prototype,
     &register_native_type<mirel2d::TiledGrid3D>},
    {"EaseBounceOut", "EaseBounceOut", js_mirelx_EaseBounceOut_constructor, js_mirelx_EaseBounceOut_methods,
     js_mirelx_EaseBounceOut_statics, true, true, &js_mirelx_EaseBounceOut_prototype, &js_mirelx_EaseBounce_prototype,
     &register_native_type<mirel2d::EaseBounceOut>},
    {"RenderTexture", "RenderTexture", js_mirelx_RenderTexture_constructor, js_mirelx_RenderTexture_methods,
     js_mirelx_RenderTexture_statics, true, true, &js_mirelx_RenderTexture_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::RenderTexture>},
    {"TintBy", "TintBy", js_mirelx_TintBy_constructor, js_mirelx_TintBy_methods, js_mirelx_TintBy_statics, true, true,
     &js_mirelx_TintBy_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::TintBy>},
    {"TransitionShrinkGrow", "TransitionShrinkGrow", js_mirelx_TransitionShrinkGrow_constructor,
     js_mirelx_TransitionShrinkGrow_methods, js_mirelx_TransitionShrinkGrow_statics, true, true,
     &js_mirelx_TransitionShrinkGrow_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionShrinkGrow>},
    {"LabelTTF", "LabelTTF", js_mirelx_LabelTTF_constructor, js_mirelx_LabelTTF_methods, nullptr, true, true,
     &js_mirelx_LabelTTF_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::LabelTTF>},
    {"ClippingNode", "ClippingNode", js_mirelx_ClippingNode_constructor, js_mirelx_ClippingNode_methods,
     js_mirelx_ClippingNode_statics, true, false, &js_mirelx_ClippingNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ClippingNode>},
    {"ActionFloat", "ActionFloat", js_mirelx_ActionFloat_constructor, js_mirelx_ActionFloat_methods,
     js_mirelx_ActionFloat_statics, true, true, &js_mirelx_ActionFloat_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::ActionFloat>},
    {"ParticleFlower", "ParticleFlower", js_mirelx_ParticleFlower_constructor, js_mirelx_ParticleFlower_methods,
     js_mirelx_ParticleFlower_statics, true, false, &js_mirelx_ParticleFlower_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleFlower>},
    {"EaseCircleActionIn", "EaseCircleActionIn", js_mirelx_EaseCircleActionIn_constructor,
     js_mirelx_EaseCircleActionIn_methods, js_mirelx_EaseCircleActionIn_statics, true, true,
     &js_mirelx_EaseCircleActionIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCircleActionIn>},
    {"Image", "Image", js_mirelx_Image_constructor, js_mirelx_Image_methods, js_mirelx_Image_statics, true, false,
     &js_mirelx_Image_prototype, nullptr, &register_native_type<mirel2d::Image>},
    {"LayerMultiplex", "LayerMultiplex", js_mirelx_LayerMultiplex_constructor, js_mirelx_LayerMultiplex_methods,
     nullptr, true, true, &js_mirelx_LayerMultiplex_prototype, &js_mirelx_Layer_prototype,
     &register_native_type<mirel2d::LayerMultiplex>},
    {"Blink", "Blink", js_mirelx_Blink_constructor, js_mirelx_Blink_methods, js_mirelx_Blink_statics, true, true,
     &js_mirelx_Blink_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::Blink>},
    {"JumpTo", "JumpTo", js_mirelx_JumpTo_constructor, js_mirelx_JumpTo_methods, js_mirelx_JumpTo_statics, true, true,
     &js_mirelx_JumpTo_prototype, &js_mirelx_JumpBy_prototype, &register_native_type<mirel2d::JumpTo>},
    {"ParticleExplosion", "ParticleExplosion", js_mirelx_ParticleExplosion_constructor,
     js_mirelx_ParticleExplosion_methods, js_mirelx_ParticleExplosion_statics, true, false,
     &js_mirelx_ParticleExplosion_prototype, &js_mirelx_ParticleSystemQuad_prototype,
     &register_native_type<mirel2d::ParticleExplosion>},
    {"TransitionJumpZoom", "TransitionJumpZoom", js_mirelx_TransitionJumpZoom_constructor,
     js_mirelx_TransitionJumpZoom_methods, js_mirelx_TransitionJumpZoom_statics, true, true,
     &js_mirelx_TransitionJumpZoom_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionJumpZoom>},
    {"Pass", "Pass", unavailable_constructor<mirel2d::Pass>, js_mirelx_Pass_methods, js_mirelx_Pass_statics, true,
     false, &js_mirelx_Pass_prototype, &js_mirelx_RenderState_prototype, &register_native_type<mirel2d::Pass>},
    {"Touch", "Touch", js_mirelx_Touch_constructor, js_mirelx_Touch_methods, nullptr, true, false,
     &js_mirelx_Touch_prototype, nullptr, &register_native_type<mirel2d::Touch>},
    {"PlistParser", "SAXParser", abstract_class_constructor, js_mirelx_SAXParser_methods, nullptr, false, false,
     &js_mirelx_SAXParser_prototype, nullptr, &register_native_type<mirel2d::SAXParser>},
    {"CardinalSplineBy", "CardinalSplineBy", js_mirelx_CardinalSplineBy_constructor, js_mirelx_CardinalSplineBy_methods,
     nullptr, true, false, &js_mirelx_CardinalSplineBy_prototype, &js_mirelx_CardinalSplineTo_prototype,
     &register_native_type<mirel2d::CardinalSplineBy>},
    {"CatmullRomBy", "CatmullRomBy", unavailable_constructor<mirel2d::CatmullRomBy>, js_mirelx_CatmullRomBy_methods,
     nullptr, true, false, &js_mirelx_CatmullRomBy_prototype, &js_mirelx_CardinalSplineBy_prototype,
     &register_native_type<mirel2d::CatmullRomBy>},
    {"NodeGrid", "NodeGrid", js_mirelx_NodeGrid_constructor, js_mirelx_NodeGrid_methods, js_mirelx_NodeGrid_statics,
     true, false, &js_mirelx_NodeGrid_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::NodeGrid>},
    {"TMXLayerInfo", "TMXLayerInfo", js_mirelx_TMXLayerInfo_constructor, js_mirelx_TMXLayerInfo_methods, nullptr, true,
     false, &js_mirelx_TMXLayerInfo_prototype, nullptr, &register_native_type<mirel2d::TMXLayerInfo>},
    {"EaseSineIn", "EaseSineIn", js_mirelx_EaseSineIn_constructor, js_mirelx_EaseSineIn_methods,
     js_mirelx_EaseSineIn_statics, true, true, &js_mirelx_EaseSineIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseSineIn>},
    {"EaseBounceIn", "EaseBounceIn", js_mirelx_EaseBounceIn_constructor, js_mirelx_EaseBounceIn_methods,
     js_mirelx_EaseBounceIn_statics, true, true, &js_mirelx_EaseBounceIn_prototype, &js_mirelx_EaseBounce_prototype,
     &register_native_type<mirel2d::EaseBounceIn>},
    {"GLProgram", "GLProgram", js_mirelx_GLProgram_constructor, js_mirelx_GLProgram_methods,
     js_mirelx_GLProgram_statics, true, true, &js_mirelx_GLProgram_prototype, nullptr,
     &register_native_type<mirel2d::GLProgram>},
    {"ParticleGalaxy", "ParticleGalaxy", js_mirelx_ParticleGalaxy_constructor, js_mirelx_ParticleGalaxy_methods,
     js_mirelx_ParticleGalaxy_statics, true, false, &js_mirelx_ParticleGalaxy_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleGalaxy>},
    {"Twirl", "Twirl", js_mirelx_Twirl_constructor, js_mirelx_Twirl_methods, js_mirelx_Twirl_statics, true, false,
     &js_mirelx_Twirl_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Twirl>},
    {"MenuItemLabel", "MenuItemLabel", js_mirelx_MenuItemLabel_constructor, js_mirelx_MenuItemLabel_methods, nullptr,
     true, true, &js_mirelx_MenuItemLabel_prototype, &js_mirelx_MenuItem_prototype,
     &register_native_type<mirel2d::MenuItemLabel>},
    {"EaseQuinticActionIn", "EaseQuinticActionIn", js_mirelx_EaseQuinticActionIn_constructor,
     js_mirelx_EaseQuinticActionIn_methods, js_mirelx_EaseQuinticActionIn_statics, true, true,
     &js_mirelx_EaseQuinticActionIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuinticActionIn>},
    {"LayerColor", "LayerColor", js_mirelx_LayerColor_constructor, js_mirelx_LayerColor_methods,
     js_mirelx_LayerColor_statics, true, true, &js_mirelx_LayerColor_prototype, &js_mirelx_Layer_prototype,
     &register_native_type<mirel2d::LayerColor>},
    {"FadeOutBLTiles", "FadeOutBLTiles", js_mirelx_FadeOutBLTiles_constructor, js_mirelx_FadeOutBLTiles_methods,
     js_mirelx_FadeOutBLTiles_statics, true, true, &js_mirelx_FadeOutBLTiles_prototype,
     &js_mirelx_FadeOutTRTiles_prototype, &register_native_type<mirel2d::FadeOutBLTiles>},
    {"LayerGradient", "LayerGradient", js_mirelx_LayerGradient_constructor, js_mirelx_LayerGradient_methods,
     js_mirelx_LayerGradient_statics, true, true, &js_mirelx_LayerGradient_prototype, &js_mirelx_LayerColor_prototype,
     &register_native_type<mirel2d::LayerGradient>},
    {"EventListenerTouchAllAtOnce", "EventListenerTouchAllAtOnce", js_mirelx_EventListenerTouchAllAtOnce_constructor,
     js_mirelx_EventListenerTouchAllAtOnce_methods, nullptr, true, false,
     &js_mirelx_EventListenerTouchAllAtOnce_prototype, &js_mirelx_EventListener_prototype,
     &register_native_type<mirel2d::EventListenerTouchAllAtOnce>},
    {"ToggleVisibility", "ToggleVisibility", js_mirelx_ToggleVisibility_constructor, js_mirelx_ToggleVisibility_methods,
     js_mirelx_ToggleVisibility_statics, true, false, &js_mirelx_ToggleVisibility_prototype,
     &js_mirelx_ActionInstant_prototype, &register_native_type<mirel2d::ToggleVisibility>},
    {"Repeat", "Repeat", js_mirelx_Repeat_constructor, js_mirelx_Repeat_methods, js_mirelx_Repeat_statics, true, true,
     &js_mirelx_Repeat_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::Repeat>},
    {"TransitionFlipY", "TransitionFlipY", js_mirelx_TransitionFlipY_constructor, js_mirelx_TransitionFlipY_methods,
     js_mirelx_TransitionFlipY_statics, true, true, &js_mirelx_TransitionFlipY_prototype,
     &js_mirelx_TransitionSceneOriented_prototype, &register_native_type<mirel2d::TransitionFlipY>},
    {"TurnOffTiles", "TurnOffTiles", js_mirelx_TurnOffTiles_constructor, js_mirelx_TurnOffTiles_methods,
     js_mirelx_TurnOffTiles_statics, true, false, &js_mirelx_TurnOffTiles_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::TurnOffTiles>},
    {"TintTo", "TintTo", js_mirelx_TintTo_constructor, js_mirelx_TintTo_methods, js_mirelx_TintTo_statics, true, true,
     &js_mirelx_TintTo_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::TintTo>},
    {"EaseBackInOut", "EaseBackInOut", js_mirelx_EaseBackInOut_constructor, js_mirelx_EaseBackInOut_methods,
     js_mirelx_EaseBackInOut_statics, true, true, &js_mirelx_EaseBackInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseBackInOut>},
    {"TransitionFadeBL", "TransitionFadeBL", js_mirelx_TransitionFadeBL_constructor, js_mirelx_TransitionFadeBL_methods,
     js_mirelx_TransitionFadeBL_statics, true, true, &js_mirelx_TransitionFadeBL_prototype,
     &js_mirelx_TransitionFadeTR_prototype, &register_native_type<mirel2d::TransitionFadeBL>},
    {"TargetedAction", "TargetedAction", js_mirelx_TargetedAction_constructor, js_mirelx_TargetedAction_methods,
     js_mirelx_TargetedAction_statics, true, true, &js_mirelx_TargetedAction_prototype,
     &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::TargetedAction>},
    {"DrawNode", "DrawNode", js_mirelx_DrawNode_constructor, js_mirelx_DrawNode_methods, js_mirelx_DrawNode_statics,
     true, true, &js_mirelx_DrawNode_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::DrawNode>},
    {"TransitionTurnOffTiles", "TransitionTurnOffTiles", js_mirelx_TransitionTurnOffTiles_constructor,
     js_mirelx_TransitionTurnOffTiles_methods, js_mirelx_TransitionTurnOffTiles_statics, true, true,
     &js_mirelx_TransitionTurnOffTiles_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionTurnOffTiles>},
    {"RotateTo", "RotateTo", js_mirelx_RotateTo_constructor, js_mirelx_RotateTo_methods, js_mirelx_RotateTo_statics,
     true, true, &js_mirelx_RotateTo_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::RotateTo>},
    {"TransitionSplitRows", "TransitionSplitRows", js_mirelx_TransitionSplitRows_constructor,
     js_mirelx_TransitionSplitRows_methods, js_mirelx_TransitionSplitRows_statics, true, true,
     &js_mirelx_TransitionSplitRows_prototype, &js_mirelx_TransitionSplitCols_prototype,
     &register_native_type<mirel2d::TransitionSplitRows>},
    {"Device", "Device", unavailable_constructor<mirel2d::Device>, js_mirelx_Device_methods, js_mirelx_Device_statics,
     false, false, &js_mirelx_Device_prototype, nullptr, &register_native_type<mirel2d::Device>},
    {"TransitionProgressRadialCCW", "TransitionProgressRadialCCW", js_mirelx_TransitionProgressRadialCCW_constructor,
     js_mirelx_TransitionProgressRadialCCW_methods, js_mirelx_TransitionProgressRadialCCW_statics, true, true,
     &js_mirelx_TransitionProgressRadialCCW_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressRadialCCW>},
    {"EventListenerFocus", "EventListenerFocus", js_mirelx_EventListenerFocus_constructor,
     js_mirelx_EventListenerFocus_methods, nullptr, true, false, &js_mirelx_EventListenerFocus_prototype,
     &js_mirelx_EventListener_prototype, &register_native_type<mirel2d::EventListenerFocus>},
    {"TransitionPageTurn", "TransitionPageTurn", js_mirelx_TransitionPageTurn_constructor,
     js_mirelx_TransitionPageTurn_methods, js_mirelx_TransitionPageTurn_statics, true, true,
     &js_mirelx_TransitionPageTurn_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionPageTurn>},
    {"Properties", "Properties", unavailable_constructor<mirel2d::Properties>, js_mirelx_Properties_methods,
     js_mirelx_Properties_statics, false, false, &js_mirelx_Properties_prototype, nullptr,
     &register_native_type<mirel2d::Properties>},
    {"BezierBy", "BezierBy", js_mirelx_BezierBy_constructor, js_mirelx_BezierBy_methods, nullptr, true, true,
     &js_mirelx_BezierBy_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::BezierBy>},
    {"BezierTo", "BezierTo", js_mirelx_BezierTo_constructor, js_mirelx_BezierTo_methods, nullptr, true, true,
     &js_mirelx_BezierTo_prototype, &js_mirelx_BezierBy_prototype, &register_native_type<mirel2d::BezierTo>},
    {"ParticleMeteor", "ParticleMeteor", js_mirelx_ParticleMeteor_constructor, js_mirelx_ParticleMeteor_methods,
     js_mirelx_ParticleMeteor_statics, true, false, &js_mirelx_ParticleMeteor_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleMeteor>},
    {"SpriteFrame", "SpriteFrame", js_mirelx_SpriteFrame_constructor, js_mirelx_SpriteFrame_methods,
     js_mirelx_SpriteFrame_statics, true, true, &js_mirelx_SpriteFrame_prototype, nullptr,
     &register_native_type<mirel2d::SpriteFrame>},
    {"Liquid", "Liquid", js_mirelx_Liquid_constructor, js_mirelx_Liquid_methods, js_mirelx_Liquid_statics, true, false,
     &js_mirelx_Liquid_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Liquid>},
    {"ParticleBatchNode", "ParticleBatchNode", js_mirelx_ParticleBatchNode_constructor,
     js_mirelx_ParticleBatchNode_methods, js_mirelx_ParticleBatchNode_statics, true, true,
     &js_mirelx_ParticleBatchNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ParticleBatchNode>},
    {"TransitionZoomFlipX", "TransitionZoomFlipX", js_mirelx_TransitionZoomFlipX_constructor,
     js_mirelx_TransitionZoomFlipX_methods, js_mirelx_TransitionZoomFlipX_statics, true, true,
     &js_mirelx_TransitionZoomFlipX_prototype, &js_mirelx_TransitionSceneOriented_prototype,
     &register_native_type<mirel2d::TransitionZoomFlipX>},
    {"EventFocus", "EventFocus", js_mirelx_EventFocus_constructor, nullptr, nullptr, true, false,
     &js_mirelx_EventFocus_prototype, &js_mirelx_Event_prototype, &register_native_type<mirel2d::EventFocus>},
    {"EaseQuinticActionInOut", "EaseQuinticActionInOut", js_mirelx_EaseQuinticActionInOut_constructor,
     js_mirelx_EaseQuinticActionInOut_methods, js_mirelx_EaseQuinticActionInOut_statics, true, true,
     &js_mirelx_EaseQuinticActionInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuinticActionInOut>},
    {"TransitionRotoZoom", "TransitionRotoZoom", js_mirelx_TransitionRotoZoom_constructor,
     js_mirelx_TransitionRotoZoom_methods, js_mirelx_TransitionRotoZoom_statics, true, true,
     &js_mirelx_TransitionRotoZoom_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionRotoZoom>},
    {"SpriteFrameCache", "SpriteFrameCache", abstract_class_constructor, js_mirelx_SpriteFrameCache_methods,
     js_mirelx_SpriteFrameCache_statics, true, false, &js_mirelx_SpriteFrameCache_prototype, nullptr,
     &register_native_type<mirel2d::SpriteFrameCache>},
    {"TransitionCrossFade", "TransitionCrossFade", js_mirelx_TransitionCrossFade_constructor,
     js_mirelx_TransitionCrossFade_methods, js_mirelx_TransitionCrossFade_statics, true, true,
     &js_mirelx_TransitionCrossFade_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionCrossFade>},
    {"Ripple3D", "Ripple3D", js_mirelx_Ripple3D_constructor, js_mirelx_Ripple3D_methods, js_mirelx_Ripple3D_statics,
     true, false, &js_mirelx_Ripple3D_prototype, &js_mirelx_Grid3DAction_prototype,
     &register_native_type<mirel2d::Ripple3D>},
    {"Lens3D", "Lens3D", js_mirelx_Lens3D_constructor, js_mirelx_Lens3D_methods, js_mirelx_Lens3D_statics, true, false,
     &js_mirelx_Lens3D_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Lens3D>},
    {"ScaleTo", "ScaleTo", js_mirelx_ScaleTo_constructor, js_mirelx_ScaleTo_methods, js_mirelx_ScaleTo_statics, true,
     true, &js_mirelx_ScaleTo_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::ScaleTo>},
    {"Spawn", "Spawn", js_mirelx_Spawn_constructor, js_mirelx_Spawn_methods, nullptr, true, true,
     &js_mirelx_Spawn_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::Spawn>},
    {"EaseQuarticActionInOut", "EaseQuarticActionInOut", js_mirelx_EaseQuarticActionInOut_constructor,
     js_mirelx_EaseQuarticActionInOut_methods, js_mirelx_EaseQuarticActionInOut_statics, true, true,
     &js_mirelx_EaseQuarticActionInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuarticActionInOut>},
    {"GLProgramState", "GLProgramState", unavailable_constructor<mirel2d::GLProgramState>,
     js_mirelx_GLProgramState_methods, js_mirelx_GLProgramState_statics, true, false,
     &js_mirelx_GLProgramState_prototype, nullptr, &register_native_type<mirel2d::GLProgramState>},
    {"PageTurn3D", "PageTurn3D", unavailable_constructor<mirel2d::PageTurn3D>, js_mirelx_PageTurn3D_methods,
     js_mirelx_PageTurn3D_statics, true, false, &js_mirelx_PageTurn3D_prototype, &js_mirelx_Grid3DAction_prototype,
     &register_native_type<mirel2d::PageTurn3D>},
    {"TransitionSlideInL", "TransitionSlideInL", js_mirelx_TransitionSlideInL_constructor,
     js_mirelx_TransitionSlideInL_methods, js_mirelx_TransitionSlideInL_statics, true, true,
     &js_mirelx_TransitionSlideInL_prototype, &js_mirelx_TransitionScene_prototype,
     &register_native_type<mirel2d::TransitionSlideInL>},
    {"TransitionSlideInT", "TransitionSlideInT", js_mirelx_TransitionSlideInT_constructor,
     js_mirelx_TransitionSlideInT_methods, js_mirelx_TransitionSlideInT_statics, true, true,
     &js_mirelx_TransitionSlideInT_prototype, &js_mirelx_TransitionSlideInL_prototype,
     &register_native_type<mirel2d::TransitionSlideInT>},
    {"Grid3D", "Grid3D", js_mirelx_Grid3D_constructor, js_mirelx_Grid3D_methods, js_mirelx_Grid3D_statics, true, true,
     &js_mirelx_Grid3D_prototype, &js_mirelx_GridBase_prototype, &register_native_type<mirel2d::Grid3D>},
    {"EaseCircleActionOut", "EaseCircleActionOut", js_mirelx_EaseCircleActionOut_constructor,
     js_mirelx_EaseCircleActionOut_methods, js_mirelx_EaseCircleActionOut_statics, true, true,
     &js_mirelx_EaseCircleActionOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCircleActionOut>},
    {"TransitionProgressInOut", "TransitionProgressInOut", js_mirelx_TransitionProgressInOut_constructor,
     js_mirelx_TransitionProgressInOut_methods, js_mirelx_TransitionProgressInOut_statics, true, true,
     &js_mirelx_TransitionProgressInOut_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressInOut>},
    {"EaseCubicActionInOut", "EaseCubicActionInOut", js_mirelx_EaseCubicActionInOut_constructor,
     js_mirelx_EaseCubicActionInOut_methods, js_mirelx_EaseCubicActionInOut_statics, true, true,
     &js_mirelx_EaseCubicActionInOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCubicActionInOut>},
    {"ParticleData", "ParticleData", js_mirelx_ParticleData_constructor, js_mirelx_ParticleData_methods, nullptr, false,
     false, &js_mirelx_ParticleData_prototype, nullptr, &register_native_type<mirel2d::ParticleData>},
    {"EaseBackIn", "EaseBackIn", js_mirelx_EaseBackIn_constructor, js_mirelx_EaseBackIn_methods,
     js_mirelx_EaseBackIn_statics, true, true, &js_mirelx_EaseBackIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseBackIn>},
    {"SplitRows", "SplitRows", js_mirelx_SplitRows_constructor, js_mirelx_SplitRows_methods,
     js_mirelx_SplitRows_statics, true, false, &js_mirelx_SplitRows_prototype, &js_mirelx_TiledGrid3DAction_prototype,
     &register_native_type<mirel2d::SplitRows>},
    {"Follow", "Follow", js_mirelx_Follow_constructor, js_mirelx_Follow_methods, js_mirelx_Follow_statics, true, true,
     &js_mirelx_Follow_prototype, &js_mirelx_Action_prototype, &register_native_type<mirel2d::Follow>},
    {"Animate", "Animate", js_mirelx_Animate_constructor, js_mirelx_Animate_methods, js_mirelx_Animate_statics, true,
     true, &js_mirelx_Animate_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::Animate>},
    {"ShuffleTiles", "ShuffleTiles", js_mirelx_ShuffleTiles_constructor, js_mirelx_ShuffleTiles_methods,
     js_mirelx_ShuffleTiles_statics, true, false, &js_mirelx_ShuffleTiles_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::ShuffleTiles>},
    {"ReverseTime", "ReverseTime", js_mirelx_ReverseTime_constructor, js_mirelx_ReverseTime_methods,
     js_mirelx_ReverseTime_statics, true, true, &js_mirelx_ReverseTime_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::ReverseTime>},
    {"EaseQuarticActionIn", "EaseQuarticActionIn", js_mirelx_EaseQuarticActionIn_constructor,
     js_mirelx_EaseQuarticActionIn_methods, js_mirelx_EaseQuarticActionIn_statics, true, true,
     &js_mirelx_EaseQuarticActionIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuarticActionIn>},
    {"Menu", "Menu", js_mirelx_Menu_constructor, js_mirelx_Menu_methods, nullptr, true, true, &js_mirelx_Menu_prototype,
     &js_mirelx_Layer_prototype, &register_native_type<mirel2d::Menu>},
    {"EaseInOut", "EaseInOut", js_mirelx_EaseInOut_constructor, js_mirelx_EaseInOut_methods,
     js_mirelx_EaseInOut_statics, true, true, &js_mirelx_EaseInOut_prototype, &js_mirelx_EaseRateAction_prototype,
     &register_native_type<mirel2d::EaseInOut>},
    {"TransitionZoomFlipY", "TransitionZoomFlipY", js_mirelx_TransitionZoomFlipY_constructor,
     js_mirelx_TransitionZoomFlipY_methods, js_mirelx_TransitionZoomFlipY_statics, true, true,
     &js_mirelx_TransitionZoomFlipY_prototype, &js_mirelx_TransitionSceneOriented_prototype,
     &register_native_type<mirel2d::TransitionZoomFlipY>},
    {"ScaleBy", "ScaleBy", js_mirelx_ScaleBy_constructor, js_mirelx_ScaleBy_methods, js_mirelx_ScaleBy_statics, true,
     true, &js_mirelx_ScaleBy_prototype, &js_mirelx_ScaleTo_prototype, &register_native_type<mirel2d::ScaleBy>},
    {"EventTouch", "EventTouch", js_mirelx_EventTouch_constructor, js_mirelx_EventTouch_methods, nullptr, true, false,
     &js_mirelx_EventTouch_prototype, &js_mirelx_Event_prototype, &register_native_type<mirel2d::EventTouch>},
    {"Animation", "Animation", js_mirelx_Animation_constructor, js_mirelx_Animation_methods,
     js_mirelx_Animation_statics, true, true, &js_mirelx_Animation_prototype, nullptr,
     &register_native_type<mirel2d::Animation>},
    {"TMXMapInfo", "TMXMapInfo", js_mirelx_TMXMapInfo_constructor, js_mirelx_TMXMapInfo_methods,
     js_mirelx_TMXMapInfo_statics, true, true, &js_mirelx_TMXMapInfo_prototype, nullptr,
     &register_native_type<mirel2d::TMXMapInfo>},
    {"EaseExponentialIn", "EaseExponentialIn", js_mirelx_EaseExponentialIn_constructor,
     js_mirelx_EaseExponentialIn_methods, js_mirelx_EaseExponentialIn_statics, true, true,
     &js_mirelx_EaseExponentialIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseExponentialIn>},
    {"ReuseGrid", "ReuseGrid", js_mirelx_ReuseGrid_constructor, js_mirelx_ReuseGrid_methods,
     js_mirelx_ReuseGrid_statics, true, false, &js_mirelx_ReuseGrid_prototype, &js_mirelx_ActionInstant_prototype,
     &register_native_type<mirel2d::ReuseGrid>},
    {"TMXObjectShape", "TMXObjectShape", js_mirelx_TMXObjectShape_constructor, nullptr, nullptr, true, false,
     &js_mirelx_TMXObjectShape_prototype, &js_mirelx_DrawNode_prototype,
     &register_native_type<mirel2d::TMXObjectShape>},
    {"EaseQuinticActionOut", "EaseQuinticActionOut", js_mirelx_EaseQuinticActionOut_constructor,
     js_mirelx_EaseQuinticActionOut_methods, js_mirelx_EaseQuinticActionOut_statics, true, true,
     &js_mirelx_EaseQuinticActionOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuinticActionOut>},
    {"EventDispatcher", "EventDispatcher", js_mirelx_EventDispatcher_constructor, js_mirelx_EventDispatcher_methods,
     nullptr, true, false, &js_mirelx_EventDispatcher_prototype, nullptr,
     &register_native_type<mirel2d::EventDispatcher>},
    {"MenuItemAtlasFont", "MenuItemAtlasFont", js_mirelx_MenuItemAtlasFont_constructor,
     js_mirelx_MenuItemAtlasFont_methods, nullptr, true, true, &js_mirelx_MenuItemAtlasFont_prototype,
     &js_mirelx_MenuItemLabel_prototype, &register_native_type<mirel2d::MenuItemAtlasFont>},
    {"ActionManager", "ActionManager", js_mirelx_ActionManager_constructor, js_mirelx_ActionManager_methods, nullptr,
     true, true, &js_mirelx_ActionManager_prototype, nullptr, &register_native_type<mirel2d::ActionManager>},
    {"OrbitCamera", "OrbitCamera", js_mirelx_OrbitCamera_constructor, js_mirelx_OrbitCamera_methods,
     js_mirelx_OrbitCamera_statics, true, true, &js_mirelx_OrbitCamera_prototype, &js_mirelx_ActionCamera_prototype,
     &register_native_type<mirel2d::OrbitCamera>},
    {"ParallaxNode", "ParallaxNode", js_mirelx_ParallaxNode_constructor, js_mirelx_ParallaxNode_methods,
     js_mirelx_ParallaxNode_statics, true, true, &js_mirelx_ParallaxNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ParallaxNode>},
    {"EventCustom", "EventCustom", js_mirelx_EventCustom_constructor, js_mirelx_EventCustom_methods, nullptr, true,
     false, &js_mirelx_EventCustom_prototype, &js_mirelx_Event_prototype, &register_native_type<mirel2d::EventCustom>},
    {"TransitionFade", "TransitionFade", js_mirelx_TransitionFade_constructor, js_mirelx_TransitionFade_methods,
     js_mirelx_TransitionFade_statics, true, true, &js_mirelx_TransitionFade_prototype,
     &js_mirelx_TransitionScene_prototype, &register_native_type<mirel2d::TransitionFade>},
    {"Component", "Component", js_mirelx_Component_constructor, js_mirelx_Component_methods,
     js_mirelx_Component_statics, true, true, &js_mirelx_Component_prototype, nullptr,
     &register_native_type<mirel2d::Component>},
    {"EaseCubicActionOut", "EaseCubicActionOut", js_mirelx_EaseCubicActionOut_constructor,
     js_mirelx_EaseCubicActionOut_methods, js_mirelx_EaseCubicActionOut_statics, true, true,
     &js_mirelx_EaseCubicActionOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseCubicActionOut>},
    {"EventListenerTouchOneByOne", "EventListenerTouchOneByOne", js_mirelx_EventListenerTouchOneByOne_constructor,
     js_mirelx_EventListenerTouchOneByOne_methods, nullptr, true, false,
     &js_mirelx_EventListenerTouchOneByOne_prototype, &js_mirelx_EventListener_prototype,
     &register_native_type<mirel2d::EventListenerTouchOneByOne>},
    {"TextFieldTTF", "TextFieldTTF", js_mirelx_TextFieldTTF_constructor, js_mirelx_TextFieldTTF_methods,
     js_mirelx_TextFieldTTF_statics, true, true, &js_mirelx_TextFieldTTF_prototype, &js_mirelx_Label_prototype,
     &register_native_type<mirel2d::TextFieldTTF>},
    {"ParticleRain", "ParticleRain", js_mirelx_ParticleRain_constructor, js_mirelx_ParticleRain_methods,
     js_mirelx_ParticleRain_statics, true, false, &js_mirelx_ParticleRain_prototype,
     &js_mirelx_ParticleSystemQuad_prototype, &register_native_type<mirel2d::ParticleRain>},
    {"Waves", "Waves", js_mirelx_Waves_constructor, js_mirelx_Waves_methods, js_mirelx_Waves_statics, true, false,
     &js_mirelx_Waves_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Waves>},
    {"EaseOut", "EaseOut", js_mirelx_EaseOut_constructor, js_mirelx_EaseOut_methods, js_mirelx_EaseOut_statics, true,
     true, &js_mirelx_EaseOut_prototype, &js_mirelx_EaseRateAction_prototype, &register_native_type<mirel2d::EaseOut>},
    {"MenuItemFont", "MenuItemFont", js_mirelx_MenuItemFont_constructor, js_mirelx_MenuItemFont_methods,
     js_mirelx_MenuItemFont_statics, true, true, &js_mirelx_MenuItemFont_prototype, &js_mirelx_MenuItemLabel_prototype,
     &register_native_type<mirel2d::MenuItemFont>},
    {"TransitionFadeUp", "TransitionFadeUp", js_mirelx_TransitionFadeUp_constructor, js_mirelx_TransitionFadeUp_methods,
     js_mirelx_TransitionFadeUp_statics, true, true, &js_mirelx_TransitionFadeUp_prototype,
     &js_mirelx_TransitionFadeTR_prototype, &register_native_type<mirel2d::TransitionFadeUp>},
    {"EaseSineOut", "EaseSineOut", js_mirelx_EaseSineOut_constructor, js_mirelx_EaseSineOut_methods,
     js_mirelx_EaseSineOut_statics, true, true, &js_mirelx_EaseSineOut_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseSineOut>},
    {"JumpTiles3D", "JumpTiles3D", js_mirelx_JumpTiles3D_constructor, js_mirelx_JumpTiles3D_methods,
     js_mirelx_JumpTiles3D_statics, true, true, &js_mirelx_JumpTiles3D_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::JumpTiles3D>},
    {"MenuItemToggle", "MenuItemToggle", js_mirelx_MenuItemToggle_constructor, js_mirelx_MenuItemToggle_methods,
     nullptr, true, true, &js_mirelx_MenuItemToggle_prototype, &js_mirelx_MenuItem_prototype,
     &register_native_type<mirel2d::MenuItemToggle>},
    {"RemoveSelf", "RemoveSelf", js_mirelx_RemoveSelf_constructor, js_mirelx_RemoveSelf_methods,
     js_mirelx_RemoveSelf_statics, true, false, &js_mirelx_RemoveSelf_prototype, &js_mirelx_ActionInstant_prototype,
     &register_native_type<mirel2d::RemoveSelf>},
    {"SplitCols", "SplitCols", js_mirelx_SplitCols_constructor, js_mirelx_SplitCols_methods,
     js_mirelx_SplitCols_statics, true, false, &js_mirelx_SplitCols_prototype, &js_mirelx_TiledGrid3DAction_prototype,
     &register_native_type<mirel2d::SplitCols>},
    {"ProtectedNode", "ProtectedNode", js_mirelx_ProtectedNode_constructor, js_mirelx_ProtectedNode_methods,
     js_mirelx_ProtectedNode_statics, true, false, &js_mirelx_ProtectedNode_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::ProtectedNode>},
    {"MotionStreak", "MotionStreak", js_mirelx_MotionStreak_constructor, js_mirelx_MotionStreak_methods,
     js_mirelx_MotionStreak_statics, true, true, &js_mirelx_MotionStreak_prototype, &js_mirelx_Node_prototype,
     &register_native_type<mirel2d::MotionStreak>},
    {"RotateBy", "RotateBy", js_mirelx_RotateBy_constructor, js_mirelx_RotateBy_methods, js_mirelx_RotateBy_statics,
     true, true, &js_mirelx_RotateBy_prototype, &js_mirelx_ActionInterval_prototype,
     &register_native_type<mirel2d::RotateBy>},
    {"FileUtils", "FileUtils", abstract_class_constructor, js_mirelx_FileUtils_methods, js_mirelx_FileUtils_statics,
     false, false, &js_mirelx_FileUtils_prototype, nullptr, &register_native_type<mirel2d::FileUtils>},
    {"Sprite", "Sprite", js_mirelx_Sprite_constructor, js_mirelx_Sprite_methods, nullptr, true, true,
     &js_mirelx_Sprite_prototype, &js_mirelx_Node_prototype, &register_native_type<mirel2d::Sprite>},
    {"CallFunc", "CallFuncN", js_mirelx_CallFuncN_constructor, js_mirelx_CallFuncN_methods, nullptr, true, true,
     &js_mirelx_CallFuncN_prototype, &js_mirelx_CallFunc_prototype, &register_native_type<mirel2d::CallFuncN>},
    {"TransitionProgressOutIn", "TransitionProgressOutIn", js_mirelx_TransitionProgressOutIn_constructor,
     js_mirelx_TransitionProgressOutIn_methods, js_mirelx_TransitionProgressOutIn_statics, true, true,
     &js_mirelx_TransitionProgressOutIn_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressOutIn>},
    {"AnimationFrame", "AnimationFrame", js_mirelx_AnimationFrame_constructor, js_mirelx_AnimationFrame_methods,
     js_mirelx_AnimationFrame_statics, true, true, &js_mirelx_AnimationFrame_prototype, nullptr,
     &register_native_type<mirel2d::AnimationFrame>},
    {"Sequence", "Sequence", js_mirelx_Sequence_constructor, js_mirelx_Sequence_methods, nullptr, true, true,
     &js_mirelx_Sequence_prototype, &js_mirelx_ActionInterval_prototype, &register_native_type<mirel2d::Sequence>},
    {"Shaky3D", "Shaky3D", js_mirelx_Shaky3D_constructor, js_mirelx_Shaky3D_methods, js_mirelx_Shaky3D_statics, true,
     false, &js_mirelx_Shaky3D_prototype, &js_mirelx_Grid3DAction_prototype, &register_native_type<mirel2d::Shaky3D>},
    {"TransitionProgressRadialCW", "TransitionProgressRadialCW", js_mirelx_TransitionProgressRadialCW_constructor,
     js_mirelx_TransitionProgressRadialCW_methods, js_mirelx_TransitionProgressRadialCW_statics, true, true,
     &js_mirelx_TransitionProgressRadialCW_prototype, &js_mirelx_TransitionProgress_prototype,
     &register_native_type<mirel2d::TransitionProgressRadialCW>},
    {"EaseBounceInOut", "EaseBounceInOut", js_mirelx_EaseBounceInOut_constructor, js_mirelx_EaseBounceInOut_methods,
     js_mirelx_EaseBounceInOut_statics, true, true, &js_mirelx_EaseBounceInOut_prototype,
     &js_mirelx_EaseBounce_prototype, &register_native_type<mirel2d::EaseBounceInOut>},
    {"TransitionSlideInR", "TransitionSlideInR", js_mirelx_TransitionSlideInR_constructor,
     js_mirelx_TransitionSlideInR_methods, js_mirelx_TransitionSlideInR_statics, true, true,
     &js_mirelx_TransitionSlideInR_prototype, &js_mirelx_TransitionSlideInL_prototype,
     &register_native_type<mirel2d::TransitionSlideInR>},
    {"ShaderCache", "GLProgramCache", js_mirelx_GLProgramCache_constructor, js_mirelx_GLProgramCache_methods,
     js_mirelx_GLProgramCache_statics, true, false, &js_mirelx_GLProgramCache_prototype, nullptr,
     &register_native_type<mirel2d::GLProgramCache>},
    {"EaseQuadraticActionIn", "EaseQuadraticActionIn", js_mirelx_EaseQuadraticActionIn_constructor,
     js_mirelx_EaseQuadraticActionIn_methods, js_mirelx_EaseQuadraticActionIn_statics, true, true,
     &js_mirelx_EaseQuadraticActionIn_prototype, &js_mirelx_ActionEase_prototype,
     &register_native_type<mirel2d::EaseQuadraticActionIn>},
    {"WavesTiles3D", "WavesTiles3D", js_mirelx_WavesTiles3D_constructor, js_mirelx_WavesTiles3D_methods,
     js_mirelx_WavesTiles3D_statics, true, false, &js_mirelx_WavesTiles3D_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::WavesTiles3D>},
    {"TransitionSlideInB", "TransitionSlideInB", js_mirelx_TransitionSlideInB_constructor,
     js_mirelx_TransitionSlideInB_methods, js_mirelx_TransitionSlideInB_statics, true, true,
     &js_mirelx_TransitionSlideInB_prototype, &js_mirelx_TransitionSlideInL_prototype,
     &register_native_type<mirel2d::TransitionSlideInB>},
    {"Speed", "Speed", js_mirelx_Speed_constructor, js_mirelx_Speed_methods, js_mirelx_Speed_statics, true, false,
     &js_mirelx_Speed_prototype, &js_mirelx_Action_prototype, &register_native_type<mirel2d::Speed>},
    {"ShatteredTiles3D", "ShatteredTiles3D", js_mirelx_ShatteredTiles3D_constructor, js_mirelx_ShatteredTiles3D_methods,
     js_mirelx_ShatteredTiles3D_statics, true, false, &js_mirelx_ShatteredTiles3D_prototype,
     &js_mirelx_TiledGrid3DAction_prototype, &register_native_type<mirel2d::ShatteredTiles3D>},
    {"TMXObjectImage", "TMXObjectImage", js_mirelx_TMXObjectImage_constructor, nullptr, nullptr, true, false,
     &js_mirelx_TMXObjectImage_prototype, &js_mirelx_Sprite_prototype, &register_native_type<mirel2d::TMXObjectImage>},
};

}  // namespace

// Entry point of the module. It needs a live context and the global object as a handle, and it
// returns nothing, so a caller cannot tell from a return value whether the classes were
// registered. The prototype slots are shared by the whole program and not kept per context, so
// they are one set however many globals this is called with.
void js_mirelx_register_module(JSContext* cx, JS::HandleObject global) {
  // Rooting is needed because registering classes allocates script objects, which can start a
  // garbage collection; a bare pointer could then be left pointing to an object that was moved or
  // freed. The constructor ties the root to cx and to this scope, so it is released when the
  // function returns.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  // With no namespace object there is nothing to attach the classes to, so the function stops
  // before the first row and leaves the table unprocessed. In that case this call sets none of the
  // slots.
  if (!ns) return;
  // Walks the array from first to last, which is what turns the written order of the rows into the
  // registration order. Sorting the table, for example by name, would put ActionCamera before
  // ActionInterval and FadeIn before FadeTo, so children would meet empty parent slots. The rows
  // are taken by const reference, so none is copied, and a class added to the table is picked up
  // without any change here.
  for (const CoreClassSpec& spec : kCoreClasses) register_core_class(cx, ns, spec);
}
