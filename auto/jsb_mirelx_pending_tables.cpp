// Placeholder function tables of the core classes: only what every class
// has (its `ctor`, for classes scripts may extend). They are weak: the binding
// file of a class defines its full tables under the same names, and those win.

#include "jsb_mirelx_auto.h"

#include "js/PropertySpec.h"

// Gives a table a weak definition that the linker can see. A const object at namespace scope has
// internal linkage by default in C++, and a weak symbol needs external linkage, so `extern` is
// required even though each table has an initializer. At link time a strong definition of the same
// name replaces the weak one without a duplicate symbol error; when there is none, the weak table
// stays in use. The attribute uses GCC and Clang syntax.
#define MX_PLACEHOLDER extern __attribute__((weak))

namespace {
// JSPROP_ENUMERATE makes `ctor` show up in for-in loops, and JSPROP_PERMANENT keeps scripts from
// deleting or reconfiguring it. JSPROP_READONLY is not set, so scripts can still assign to the
// property. The unnamed namespace keeps the constant local to this file, so another source file
// can have its own kFlags with a different value.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}  // namespace

// JS_FS_END is the entry with a null name at which SpiderMonkey stops walking a function table. No
// length travels with the array, so even an empty table needs this entry, or the walk would run
// past the end. Here it is element 0, so the walk stops at once and no function is defined.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RenderState_methods[] = {JS_FS_END};
// Methods and statics are two separate symbols, and the linker settles each one by itself. If a
// strong js_mirelx_RenderState_methods exists but no strong statics table does, the class gets the
// full methods together with this empty statics list. The `_statics` tables in this file hold
// nothing but the end entry; `ctor` appears in `_methods` tables.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RenderState_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Material_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Material_statics[] = {JS_FS_END};
// Action, like the two classes after it, has a methods placeholder but no statics one. Code that
// names js_mirelx_Action_statics therefore gets no fallback from here and fails to link unless
// that table is defined elsewhere.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Action_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FiniteTimeAction_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionInstant_methods[] = {JS_FS_END};
// A table with a constructor has two elements. The walk reads element 0, defines a function named
// "ctor" backed by js_mirelx_Hide_ctor, then meets the end entry at element 1 and stops. The 0 is
// the function's declared argument count, which scripts see as its `length`; it does not limit the
// call, since a native receives the actual count in argc.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Hide_methods[] = {JS_FN("ctor", js_mirelx_Hide_ctor, 0, kFlags),
                                                                JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Hide_statics[] = {JS_FS_END};
// A strong table replaces this one as a whole and the entries are never merged. A full
// js_mirelx_Node_methods must therefore list its own `ctor` entry next to the other methods; if it
// leaves that out, the entry here does not fill the gap and the property disappears from the
// table.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Node_methods[] = {JS_FN("ctor", js_mirelx_Node_ctor, 0, kFlags),
                                                                JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Node_statics[] = {JS_FS_END};
// The symbol name is all that ties a placeholder to its full table. Under the usual Itanium C++
// ABI the name of a global variable does not encode its type, so the linker would not notice a
// replacement with another element type. Both sides have to be arrays of const JSFunctionSpec.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Scene_methods[] = {JS_FN("ctor", js_mirelx_Scene_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Scene_statics[] = {JS_FS_END};
// Taking the address of js_mirelx_TransitionScene_ctor creates a link dependency on that function.
// Making the table weak does not make the function weak: the native needs a definition in any
// program that keeps this table, even if the rest of the class binding is not written yet.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionScene_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionScene_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionScene_statics[] = {JS_FS_END};
// Unlike the other Transition classes in this file, TransitionEaseScene has neither a `ctor` entry
// nor a statics table. Do not bring it in line with its neighbours without a matching native,
// because an entry would need a js_mirelx_TransitionEaseScene_ctor to point to.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionEaseScene_methods[] = {JS_FS_END};
// The L, B, T and R variants each have a native of their own, and their tables are not next to
// each other. Natives share one function signature, so the compiler accepts a table that names the
// native of a different variant; the class name in the table and the one in the native have to be
// matched by eye.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInL_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionMoveInL_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInL_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInB_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionMoveInB_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInB_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSystem_methods[] = {
    JS_FN("ctor", js_mirelx_ParticleSystem_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSystem_statics[] = {JS_FS_END};
// AtlasNode has no `ctor` entry while TileMapAtlas just below has one. The entry is decided class
// by class, so its presence in one table says nothing about a related one.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AtlasNode_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AtlasNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TileMapAtlas_methods[] = {
    JS_FN("ctor", js_mirelx_TileMapAtlas_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TileMapAtlas_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInT_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionMoveInT_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInT_statics[] = {JS_FS_END};
// Several of the TMX classes have a methods placeholder alone, with no constructor and no statics:
// this one, TMXObject, TMXTilesetInfo, TMXObjectGroup, TMXLayerInfo, TMXObjectShape and
// TMXObjectImage. TMXTiledMap, TMXLayer and TMXMapInfo have both a `ctor` entry and a statics
// table.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXObjectGroupInfo_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInR_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionMoveInR_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionMoveInR_statics[] = {JS_FS_END};
// ParticleSystem above has a `ctor` entry, but this class and the particle effects, from
// ParticleSpiral to ParticleRain, do not. An effect that is to get one needs its own native first,
// as the entry of ParticleSystem is not copied into other tables.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSystemQuad_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSystemQuad_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSpiral_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSpiral_statics[] = {JS_FS_END};
// GridBase stays without `ctor`, while Grid3D and TiledGrid3D further down each carry one that
// points to their own native.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GridBase_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GridBase_statics[] = {JS_FS_END};
// This is the one class with a name ending in Cache that has a `ctor` entry here. TextureCache,
// SpriteFrameCache and GLProgramCache have end-only method tables.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AnimationCache_methods[] = {
    JS_FN("ctor", js_mirelx_AnimationCache_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AnimationCache_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionInterval_methods[] = {JS_FS_END};
// A `ctor` entry does not imply a statics table: ActionCamera has the entry but no statics
// placeholder, whereas OrbitCamera has both. Check for each symbol separately before relying on a
// fallback.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionCamera_methods[] = {
    JS_FN("ctor", js_mirelx_ActionCamera_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressFromTo_methods[] = {
    JS_FN("ctor", js_mirelx_ProgressFromTo_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressFromTo_statics[] = {JS_FS_END};
// MoveBy and MoveTo have separate natives, as do the other By and To pairs that carry a `ctor`.
// The tables do not refer to one another, so their order in the file has no effect and a table can
// be moved or inserted anywhere below the macro and kFlags.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MoveBy_methods[] = {JS_FN("ctor", js_mirelx_MoveBy_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MoveBy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MoveTo_methods[] = {JS_FN("ctor", js_mirelx_MoveTo_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MoveTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpBy_methods[] = {JS_FN("ctor", js_mirelx_JumpBy_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpBy_statics[] = {JS_FS_END};
// The EventListener classes share one shape throughout the file: a methods table with just the end
// entry, and no statics placeholder. With these tables in use, the walk defines no functions for a
// listener class.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListener_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerKeyboard_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerMouse_methods[] = {JS_FS_END};
// ComponentContainer has an end-only methods table and no statics, in contrast to Component near
// the end of the file, which has a `ctor` entry and a statics placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ComponentContainer_methods[] = {JS_FS_END};
// A weak definition already satisfies a reference. A linker therefore does not extract a member
// from a static library merely to find the strong version of this table. The object with the full
// Director tables has to be linked directly or pulled in for another symbol; otherwise the empty
// tables stay in place, and no link error reports it.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Director_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Director_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXObject_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Scheduler_methods[] = {JS_FS_END};
// ActionEase, EaseElastic and, further down, EaseBounce have end-only methods and no statics. The
// variants named after them, such as EaseElasticOut and EaseBounceIn, carry their own `ctor`
// entries and statics placeholders.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionEase_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElastic_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseElasticOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticOut_statics[] = {JS_FS_END};
// Each easing curve has its In, Out and InOut tables spread over the file, and their long names
// differ only in the suffix. When editing one, compare the whole table name with the whole native
// name, because a mix-up between EaseQuadraticActionIn and EaseQuadraticActionInOut still
// compiles.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuadraticActionInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBackOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackOut_statics[] = {JS_FS_END};
// An end-only table is still an object with a valid address. Code that names
// js_mirelx_Texture2D_methods can pass it on as it would a full table, with no special case for a
// class whose functions are not there yet.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Texture2D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Texture2D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSceneOriented_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSceneOriented_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSceneOriented_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipX_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFlipX_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipX_statics[] = {JS_FS_END};
// GridAction, TiledGrid3DAction and Grid3DAction have a methods placeholder and nothing more, so a
// reference to a statics table of any of the three is not covered by this file.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GridAction_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TiledGrid3DAction_methods[] = {JS_FS_END};
// The four FadeOut...Tiles classes (TR, Up, Down and BL) have a `ctor` entry each. TurnOffTiles,
// ShuffleTiles and several other tile effects do not, so the tables of tile effects are not
// interchangeable templates.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutTRTiles_methods[] = {
    JS_FN("ctor", js_mirelx_FadeOutTRTiles_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutTRTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutUpTiles_methods[] = {
    JS_FN("ctor", js_mirelx_FadeOutUpTiles_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutUpTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutDownTiles_methods[] = {
    JS_FN("ctor", js_mirelx_FadeOutDownTiles_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutDownTiles_statics[] = {JS_FS_END};
// StopGrid and ReuseGrid have both tables, each with only the end entry. The statics table is kept
// apart from the methods table even though their contents are the same, because each name must
// resolve by itself and may be replaced by itself.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_StopGrid_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_StopGrid_statics[] = {JS_FS_END};
// Both tables are empty until strong ones are linked in. A script would then find no function from
// these tables on the class, which shows up when the script calls one and not when the program is
// built.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SimpleAudioEngine_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SimpleAudioEngine_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SkewTo_methods[] = {JS_FN("ctor", js_mirelx_SkewTo_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SkewTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SkewBy_methods[] = {JS_FN("ctor", js_mirelx_SkewBy_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SkewBy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuadraticActionOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionOut_statics[] = {JS_FS_END};
// TransitionProgress and its variants (Vertical, Horizontal, RadialCCW, RadialCW, InOut and OutIn)
// each list their own native, including the class whose name is the common prefix. Searching for
// the prefix alone finds all of them, so limit a rename to the exact symbol.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgress_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgress_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgress_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressVertical_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressVertical_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressVertical_statics[] = {JS_FS_END};
// Layer, LayerColor and LayerGradient have a `ctor` entry and a statics placeholder;
// LayerMultiplex has the entry but no statics table.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Layer_methods[] = {JS_FN("ctor", js_mirelx_Layer_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Layer_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXTilesetInfo_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXTiledMap_methods[] = {
    JS_FN("ctor", js_mirelx_TMXTiledMap_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXTiledMap_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Grid3DAction_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeTo_methods[] = {JS_FN("ctor", js_mirelx_FadeTo_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeIn_methods[] = {JS_FN("ctor", js_mirelx_FadeIn_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShakyTiles3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShakyTiles3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerCustom_methods[] = {JS_FS_END};
// FlipX3D, FlipX and TransitionFlipX are different classes with separate tables, and the same
// holds for the Y versions. A full table with a slightly different name is simply another symbol:
// it links without complaint and this placeholder remains the one in use.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipX3D_methods[] = {JS_FN("ctor", js_mirelx_FlipX3D_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipX3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipY3D_methods[] = {JS_FN("ctor", js_mirelx_FlipY3D_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipY3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseSineInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipAngular_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFlipAngular_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipAngular_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseElasticInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounce_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Show_methods[] = {JS_FN("ctor", js_mirelx_Show_ctor, 0, kFlags),
                                                                JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Show_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOut_methods[] = {JS_FN("ctor", js_mirelx_FadeOut_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOut_statics[] = {JS_FS_END};
// CallFunc and CallFuncN both have a `ctor` entry with a separate native, and neither has a
// statics placeholder. The other instant actions with a `ctor`, such as Show, Hide, FlipX and
// Place, do have one.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CallFunc_methods[] = {JS_FN("ctor", js_mirelx_CallFunc_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Event_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventMouse_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLView_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLView_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBezierAction_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBezierAction_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBezierAction_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFireworks_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFireworks_statics[] = {JS_FS_END};
// The MenuItem classes carry a `ctor` entry but mostly no statics placeholder. MenuItemFont is the
// exception and has both tables.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItem_methods[] = {JS_FN("ctor", js_mirelx_MenuItem_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemSprite_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemSprite_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemImage_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemImage_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFire_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFire_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressTo_methods[] = {
    JS_FN("ctor", js_mirelx_ProgressTo_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSmoke_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSmoke_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipAngular_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionZoomFlipAngular_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipAngular_statics[] = {JS_FS_END};
// EaseRateAction has no `ctor` entry, though EaseIn, EaseOut and EaseInOut do. It also differs
// from ActionEase in having a statics placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseRateAction_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseRateAction_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseIn_methods[] = {JS_FN("ctor", js_mirelx_EaseIn_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseExponentialInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialInOut_statics[] = {JS_FS_END};
// The four spline classes, CardinalSplineTo, CatmullRomTo and their By versions, have end-only
// methods and no statics. BezierTo and BezierBy also lack statics but do have a `ctor` entry.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CardinalSplineTo_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CatmullRomTo_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Waves3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Waves3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseExponentialOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialOut_statics[] = {JS_FS_END};
// Label has both tables and LabelTTF has no statics placeholder, so replacing one class name with
// the other in code that uses the `_statics` symbol can break the link.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Label_methods[] = {JS_FN("ctor", js_mirelx_Label_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Label_statics[] = {JS_FS_END};
// The tables hold constants, string literals and function addresses and depend on no other object
// in the program, so no table has to be set up before another.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Application_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Application_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_DelayTime_methods[] = {JS_FN("ctor", js_mirelx_DelayTime_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_DelayTime_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressTimer_methods[] = {
    JS_FN("ctor", js_mirelx_ProgressTimer_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProgressTimer_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AsyncTaskPool_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AsyncTaskPool_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSnow_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSnow_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseElasticIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseElasticIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCircleActionInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeTR_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFadeTR_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeTR_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuarticActionOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventAcceleration_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCubicActionIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionIn_statics[] = {JS_FS_END};
// TextureCache has no statics placeholder, while SpriteFrameCache and GLProgramCache have one
// each.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TextureCache_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteBatchNode_methods[] = {
    JS_FN("ctor", js_mirelx_SpriteBatchNode_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteBatchNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Configuration_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Configuration_statics[] = {JS_FS_END};
// ActionTween has no `ctor` entry but ActionFloat does. Both have a statics placeholder, so the
// difference lies in the methods table alone.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionTween_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionTween_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeDown_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFadeDown_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeDown_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSun_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleSun_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressHorizontal_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressHorizontal_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressHorizontal_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXObjectGroup_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXLayer_methods[] = {JS_FN("ctor", js_mirelx_TMXLayer_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXLayer_statics[] = {JS_FS_END};
// Many tables define a property with the same name, "ctor". They do not clash, because each table
// is a separate list with its own native; what must be unique across the program is the C++ symbol
// of the table and of the native.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipX_methods[] = {JS_FN("ctor", js_mirelx_FlipX_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipX_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipY_methods[] = {JS_FN("ctor", js_mirelx_FlipY_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FlipY_statics[] = {JS_FS_END};
// TransitionSplitCols and TransitionSplitRows have a `ctor` entry, while the SplitCols and
// SplitRows tables do not. The same split holds for TransitionTurnOffTiles and TurnOffTiles.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSplitCols_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSplitCols_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSplitCols_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RepeatForever_methods[] = {
    JS_FN("ctor", js_mirelx_RepeatForever_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RepeatForever_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Place_methods[] = {JS_FN("ctor", js_mirelx_Place_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Place_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerAcceleration_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TiledGrid3D_methods[] = {
    JS_FN("ctor", js_mirelx_TiledGrid3D_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TiledGrid3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBounceOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RenderTexture_methods[] = {
    JS_FN("ctor", js_mirelx_RenderTexture_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RenderTexture_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TintBy_methods[] = {JS_FN("ctor", js_mirelx_TintBy_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TintBy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionShrinkGrow_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionShrinkGrow_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionShrinkGrow_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LabelTTF_methods[] = {JS_FN("ctor", js_mirelx_LabelTTF_ctor, 0, kFlags),
                                                                    JS_FS_END};
// ClippingNode, NodeGrid and ProtectedNode have no `ctor` entry, in contrast to Node, DrawNode,
// ParallaxNode and SpriteBatchNode, which list one.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ClippingNode_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ClippingNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionFloat_methods[] = {
    JS_FN("ctor", js_mirelx_ActionFloat_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionFloat_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFlower_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleFlower_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCircleActionIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Image_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Image_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LayerMultiplex_methods[] = {
    JS_FN("ctor", js_mirelx_LayerMultiplex_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Blink_methods[] = {JS_FN("ctor", js_mirelx_Blink_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Blink_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpTo_methods[] = {JS_FN("ctor", js_mirelx_JumpTo_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleExplosion_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleExplosion_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionJumpZoom_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionJumpZoom_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionJumpZoom_statics[] = {JS_FS_END};
// Nothing in this file reads the tables; they exist to be found by name at link time. A search of
// this file for uses of a table therefore comes up empty and does not show that the table can be
// removed.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Pass_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Pass_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Touch_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SAXParser_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CardinalSplineBy_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CatmullRomBy_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_NodeGrid_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_NodeGrid_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXLayerInfo_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseSineIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBounceIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceIn_statics[] = {JS_FS_END};
// Of the three GLProgram classes, this one has a `ctor` entry; GLProgramState and GLProgramCache
// have end-only methods. All three have a statics placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgram_methods[] = {JS_FN("ctor", js_mirelx_GLProgram_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgram_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleGalaxy_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleGalaxy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Twirl_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Twirl_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemLabel_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemLabel_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuinticActionIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LayerColor_methods[] = {
    JS_FN("ctor", js_mirelx_LayerColor_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LayerColor_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutBLTiles_methods[] = {
    JS_FN("ctor", js_mirelx_FadeOutBLTiles_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FadeOutBLTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LayerGradient_methods[] = {
    JS_FN("ctor", js_mirelx_LayerGradient_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_LayerGradient_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerTouchAllAtOnce_methods[] = {JS_FS_END};
// ToggleVisibility and RemoveSelf have no `ctor` entry, unlike Show, Hide and Place. They still
// have both tables, so code that names either symbol links.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ToggleVisibility_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ToggleVisibility_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Repeat_methods[] = {JS_FN("ctor", js_mirelx_Repeat_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Repeat_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipY_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFlipY_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFlipY_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TurnOffTiles_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TurnOffTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TintTo_methods[] = {JS_FN("ctor", js_mirelx_TintTo_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TintTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBackInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeBL_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFadeBL_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeBL_statics[] = {JS_FS_END};
// To give a class further functions, define the full table in its binding file and leave this one
// alone. Entries added here would vanish without a message as soon as a strong
// js_mirelx_TargetedAction_methods is linked in.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TargetedAction_methods[] = {
    JS_FN("ctor", js_mirelx_TargetedAction_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TargetedAction_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_DrawNode_methods[] = {JS_FN("ctor", js_mirelx_DrawNode_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_DrawNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionTurnOffTiles_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionTurnOffTiles_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionTurnOffTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RotateTo_methods[] = {JS_FN("ctor", js_mirelx_RotateTo_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RotateTo_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSplitRows_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSplitRows_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSplitRows_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Device_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Device_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressRadialCCW_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressRadialCCW_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressRadialCCW_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerFocus_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionPageTurn_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionPageTurn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionPageTurn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Properties_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Properties_statics[] = {JS_FS_END};
// Dropping `extern` from the macro would turn this into a const array with internal linkage, which
// cannot be weak. Dropping the attribute instead would make it a strong definition, and a second
// js_mirelx_BezierBy_methods would then end in a duplicate symbol error.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_BezierBy_methods[] = {JS_FN("ctor", js_mirelx_BezierBy_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_BezierTo_methods[] = {JS_FN("ctor", js_mirelx_BezierTo_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleMeteor_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleMeteor_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteFrame_methods[] = {
    JS_FN("ctor", js_mirelx_SpriteFrame_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteFrame_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Liquid_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Liquid_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleBatchNode_methods[] = {
    JS_FN("ctor", js_mirelx_ParticleBatchNode_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleBatchNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipX_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionZoomFlipX_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipX_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventFocus_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuinticActionInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionRotoZoom_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionRotoZoom_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionRotoZoom_statics[] = {JS_FS_END};
// A replacement table has to be a strong definition. If it were declared weak as well, the linker
// would be free to keep either one, typically the first it meets, and the result would depend on
// link order.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteFrameCache_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SpriteFrameCache_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionCrossFade_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionCrossFade_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionCrossFade_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Ripple3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Ripple3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Lens3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Lens3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ScaleTo_methods[] = {JS_FN("ctor", js_mirelx_ScaleTo_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ScaleTo_statics[] = {JS_FS_END};
// Spawn and Sequence carry a `ctor` entry and have no statics placeholder, whereas Repeat and
// RepeatForever have both.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Spawn_methods[] = {JS_FN("ctor", js_mirelx_Spawn_ctor, 0, kFlags),
                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuarticActionInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgramState_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgramState_statics[] = {JS_FS_END};
// PageTurn3D has end-only tables; the `ctor` entry belongs to TransitionPageTurn, which is a
// separate class with its own native.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_PageTurn3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_PageTurn3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInL_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSlideInL_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInL_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInT_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSlideInT_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInT_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Grid3D_methods[] = {JS_FN("ctor", js_mirelx_Grid3D_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Grid3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCircleActionOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCircleActionOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressInOut_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCubicActionInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionInOut_statics[] = {JS_FS_END};
// ParticleData has one table, without a statics counterpart, unlike the particle effects. Deleting
// such a placeholder before a strong table exists turns each use of the name into an undefined
// symbol at link time.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleData_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBackIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBackIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SplitRows_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SplitRows_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Follow_methods[] = {JS_FN("ctor", js_mirelx_Follow_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Follow_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Animate_methods[] = {JS_FN("ctor", js_mirelx_Animate_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Animate_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShuffleTiles_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShuffleTiles_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ReverseTime_methods[] = {
    JS_FN("ctor", js_mirelx_ReverseTime_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ReverseTime_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuarticActionIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuarticActionIn_statics[] = {JS_FS_END};
// The array and the "ctor" literal both have static storage, so pointers to them stay valid for
// the whole run and nobody has to free them. Menu, like most of the MenuItem classes, has no
// statics placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Menu_methods[] = {JS_FN("ctor", js_mirelx_Menu_ctor, 0, kFlags),
                                                                JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseInOut_methods[] = {JS_FN("ctor", js_mirelx_EaseInOut_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipY_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionZoomFlipY_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionZoomFlipY_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ScaleBy_methods[] = {JS_FN("ctor", js_mirelx_ScaleBy_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ScaleBy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventTouch_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Animation_methods[] = {JS_FN("ctor", js_mirelx_Animation_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Animation_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXMapInfo_methods[] = {
    JS_FN("ctor", js_mirelx_TMXMapInfo_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXMapInfo_statics[] = {JS_FS_END};
// The end entry must stay last. Anything placed after JS_FS_END would compile but never be
// reached, since the walk ends at the first null name; a new entry belongs between `ctor` and the
// end.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseExponentialIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseExponentialIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ReuseGrid_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ReuseGrid_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXObjectShape_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuinticActionOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuinticActionOut_statics[] = {JS_FS_END};
// EventDispatcher and the Event classes, among them EventTouch, EventFocus and EventCustom, follow
// the listeners: end-only methods and no statics placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventDispatcher_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemAtlasFont_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemAtlasFont_ctor, 0, kFlags), JS_FS_END};
// ActionManager has a `ctor` entry, while Scheduler has an end-only table. Neither has a statics
// placeholder.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ActionManager_methods[] = {
    JS_FN("ctor", js_mirelx_ActionManager_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_OrbitCamera_methods[] = {
    JS_FN("ctor", js_mirelx_OrbitCamera_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_OrbitCamera_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParallaxNode_methods[] = {
    JS_FN("ctor", js_mirelx_ParallaxNode_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParallaxNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventCustom_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFade_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFade_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFade_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Component_methods[] = {JS_FN("ctor", js_mirelx_Component_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Component_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseCubicActionOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseCubicActionOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EventListenerTouchOneByOne_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TextFieldTTF_methods[] = {
    JS_FN("ctor", js_mirelx_TextFieldTTF_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TextFieldTTF_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleRain_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ParticleRain_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Waves_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Waves_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseOut_methods[] = {JS_FN("ctor", js_mirelx_EaseOut_ctor, 0, kFlags),
                                                                   JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseOut_statics[] = {JS_FS_END};
// A change to the macro or to kFlags reaches only the placeholders. A class whose full tables are
// linked in, here for example MenuItemFont, takes its flags from the entries in those tables, so
// property behaviour can differ between classes if the two sides do not agree on flags.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemFont_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemFont_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemFont_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeUp_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionFadeUp_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionFadeUp_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseSineOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseSineOut_statics[] = {JS_FS_END};
// JumpTiles3D has a `ctor` entry, although ShakyTiles3D, WavesTiles3D and ShatteredTiles3D, which
// have similar names, do not.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpTiles3D_methods[] = {
    JS_FN("ctor", js_mirelx_JumpTiles3D_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_JumpTiles3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MenuItemToggle_methods[] = {
    JS_FN("ctor", js_mirelx_MenuItemToggle_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RemoveSelf_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RemoveSelf_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SplitCols_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_SplitCols_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProtectedNode_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ProtectedNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MotionStreak_methods[] = {
    JS_FN("ctor", js_mirelx_MotionStreak_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_MotionStreak_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RotateBy_methods[] = {JS_FN("ctor", js_mirelx_RotateBy_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_RotateBy_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FileUtils_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_FileUtils_statics[] = {JS_FS_END};
// Sprite has no statics placeholder, unlike Node, Scene and Layer, so js_mirelx_Sprite_statics
// cannot be assumed to exist on the strength of this file.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Sprite_methods[] = {JS_FN("ctor", js_mirelx_Sprite_ctor, 0, kFlags),
                                                                  JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_CallFuncN_methods[] = {JS_FN("ctor", js_mirelx_CallFuncN_ctor, 0, kFlags),
                                                                     JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressOutIn_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressOutIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressOutIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AnimationFrame_methods[] = {
    JS_FN("ctor", js_mirelx_AnimationFrame_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_AnimationFrame_statics[] = {JS_FS_END};
// Renaming a native such as js_mirelx_Sequence_ctor means changing its declaration, its definition
// and the entry here together. If the entry keeps an old name that is still declared, the file
// compiles and the mismatch appears at link time.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Sequence_methods[] = {JS_FN("ctor", js_mirelx_Sequence_ctor, 0, kFlags),
                                                                    JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Shaky3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Shaky3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressRadialCW_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionProgressRadialCW_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionProgressRadialCW_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceInOut_methods[] = {
    JS_FN("ctor", js_mirelx_EaseBounceInOut_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseBounceInOut_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInR_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSlideInR_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInR_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgramCache_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_GLProgramCache_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionIn_methods[] = {
    JS_FN("ctor", js_mirelx_EaseQuadraticActionIn_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_EaseQuadraticActionIn_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_WavesTiles3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_WavesTiles3D_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInB_methods[] = {
    JS_FN("ctor", js_mirelx_TransitionSlideInB_ctor, 0, kFlags), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TransitionSlideInB_statics[] = {JS_FS_END};
// Speed has both tables but no `ctor` entry, in contrast to Repeat, Follow and TargetedAction.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Speed_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_Speed_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShatteredTiles3D_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ShatteredTiles3D_statics[] = {JS_FS_END};
// For a new class, add a methods table in one of the shapes used above: the end entry alone, or
// `ctor` followed by the end entry once its native is declared. Add a statics table only if
// something refers to that name, as this class shows by having none.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_TMXObjectImage_methods[] = {JS_FS_END};
