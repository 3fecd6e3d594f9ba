// Natives of mx.Sprite, mx.SpriteFrame, mx.SpriteBatchNode, mx.SpriteFrameCache,
// mx.Animation, mx.AnimationFrame, mx.AnimationCache and mx.ProgressTimer.

#include <string>
#include <vector>

#include "2d/Animation.h"
#include "2d/AnimationTypes.h"
#include "2d/NodeTypes.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "renderer/RendererTypes.h"
#include "renderer/TextureAtlas.h"

// Builds the tables through which script calls the sprite, frame, batch, cache, animation and
// progress-timer classes. The lists of rows are macros that take their row makers as parameters
// (M, B and R for methods; S, F, B and R for statics), and MX_METHOD_TABLE or MX_STATIC_TABLE
// expands each list into a table. An M, S or F row gives just a class and a member, a B row adds
// an explicit invoker such as an overload set, and an R row inserts a finished entry. A native
// named in an R row has to be declared before its table is expanded, so the MX_NATIVE and MX_BIND
// lines must stay above the tables.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Animation;
using mirel2d::AnimationCache;
using mirel2d::AnimationFrame;
using mirel2d::ProgressTimer;
using mirel2d::Rect;
using mirel2d::Size;
using mirel2d::Sprite;
using mirel2d::SpriteBatchNode;
using mirel2d::SpriteFrame;
using mirel2d::SpriteFrameCache;
using mirel2d::Texture2D;
using mirel2d::Vec2;

namespace {

// Gives createWithAnimationFrames its two-argument form. The overload list in
// js_mirelx_Animation_create is made of function pointers, and a pointer type carries no default
// arguments, so a call with frames and a delay needs a function of exactly that shape. Together
// with the two Animation::create signatures listed there, the set covers zero, two and three
// arguments; a call with one argument fits no entry. Adding a parameter here changes which calls
// from script are accepted. The anonymous namespace keeps the helper local, and taking its address
// in the list is its sole use.
Animation* animation_with_frames(const std::vector<AnimationFrame*>& frames, float delayPerUnit) {
  // The fixed 1 fills the unsigned third parameter, so a script call with (frames, 0.2) builds the
  // same animation as one with (frames, 0.2, 1). The literal has to agree with the 1u that
  // ANIMATION_STATICS and ANIMATION_METHODS pass for the sprite-frame variants, or the two ways of
  // building an animation would start from different values when script leaves the argument out.
  return Animation::create(frames, delayPerUnit, 1);
}

}  // namespace

// ---- Sprite
// Written in manual/mx/sprites.
MX_NATIVE(js_mirelx_Sprite_initWithPolygon);
// This native and initWithPolygon need declarations because SPRITE_METHODS refers to them by
// function name in R rows, whereas M and B rows are given the class and the member. The MX_FN row
// joins the same class and member parts that appear in the function name, so a rename must be made
// in the definition, in this declaration and in the row together. Both rows stand after
// MX_LATER_STAGE in the list, behind the rows for the engine's own members; keep that order when
// adding hand-written natives.
MX_NATIVE(js_mirelx_Sprite_setPolygonInfo);
// The class part of this name is MXSprite, so its row reads MX_FN(MXSprite, textureLoaded, 0)
// although it belongs to the Sprite table. In the list below, overloaded members are spelled out
// with MX_MEMBER and a full signature, since the plain address of such a member is ambiguous to
// the compiler. Some sets differ by argument count, as initWithFile does with one or two. Others,
// such as setTexture with a Texture2D pointer or a string, both take one argument, so only the
// type of the value can tell them apart.
MX_NATIVE(js_mirelx_MXSprite_textureLoaded);
// clang-format off
#define SPRITE_METHODS(M, B, R) \
  M(Sprite, isDirty) \
  M(Sprite, isFlippedX) \
  M(Sprite, isFlippedY) \
  M(Sprite, isTextureRectRotated) \
  M(Sprite, getResourceType) \
  M(Sprite, getResourceName) \
  M(Sprite, getAtlasIndex) \
  M(Sprite, getOffsetPosition) \
  M(Sprite, getTextureRect) \
  M(Sprite, getBlendFunc) \
  M(Sprite, getBatchNode) \
  M(Sprite, getSpriteFrame) \
  M(Sprite, getTexture) \
  M(Sprite, getTextureAtlas) \
  M(Sprite, setDirty) \
  M(Sprite, setFlippedX) \
  M(Sprite, setFlippedY) \
  M(Sprite, removeAllChildrenWithCleanup) \
  M(Sprite, setRotationSkewX) \
  M(Sprite, setRotationSkewY) \
  M(Sprite, setAtlasIndex) \
  M(Sprite, setVertexRect) \
  M(Sprite, setBlendFunc) \
  M(Sprite, setBatchNode) \
  M(Sprite, setTextureAtlas) \
  M(Sprite, initWithSpriteFrame) \
  M(Sprite, isFrameDisplayed) \
  M(Sprite, initWithSpriteFrameName) \
  M(Sprite, setDisplayFrameWithAnimationName) \
  B(Sprite, initWithFile, method_overloads<MX_MEMBER(Sprite, initWithFile, bool(const std::string&, const Rect&)), MX_MEMBER(Sprite, initWithFile, bool(const std::string&))>()) \
  B(Sprite, initWithTexture, method_overloads<MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&)), MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*)), MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&, bool))>()) \
  B(Sprite, setSpriteFrame, method_overloads<MX_MEMBER(Sprite, setSpriteFrame, void(SpriteFrame*)), MX_MEMBER(Sprite, setSpriteFrame, void(const std::string&))>()) \
  B(Sprite, setTexture, method_overloads<MX_MEMBER(Sprite, setTexture, void(Texture2D*)), MX_MEMBER(Sprite, setTexture, void(const std::string&))>()) \
  B(Sprite, setTextureRect, method_overloads<MX_MEMBER(Sprite, setTextureRect, void(const Rect&, bool, const Size&)), MX_MEMBER(Sprite, setTextureRect, void(const Rect&))>()) \
  R(MX_FN(Sprite, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(Sprite, initWithPolygon, 1)) \
  R(MX_FN(Sprite, setPolygonInfo, 1)) \
  R(MX_FN(MXSprite, textureLoaded, 0))
// clang-format on

// ---- SpriteFrame
// clang-format off
#define SPRITE_FRAME_METHODS(M, B, R) \
  M(SpriteFrame, hasAnchorPoint) \
  M(SpriteFrame, isRotated) \
  M(SpriteFrame, getAnchorPoint) \
  M(SpriteFrame, getOffset) \
  M(SpriteFrame, getOffsetInPixels) \
  M(SpriteFrame, getOriginalSize) \
  M(SpriteFrame, getOriginalSizeInPixels) \
  M(SpriteFrame, getRect) \
  M(SpriteFrame, getRectInPixels) \
  M(SpriteFrame, getTexture) \
  M(SpriteFrame, clone) \
  M(SpriteFrame, setAnchorPoint) \
  M(SpriteFrame, setOffset) \
  M(SpriteFrame, setOffsetInPixels) \
  M(SpriteFrame, setOriginalSize) \
  M(SpriteFrame, setOriginalSizeInPixels) \
  M(SpriteFrame, setRect) \
  M(SpriteFrame, setRectInPixels) \
  M(SpriteFrame, setRotated) \
  M(SpriteFrame, setTexture) \
  B(SpriteFrame, initWithTexture, method_overloads<MX_MEMBER(SpriteFrame, initWithTexture, bool(Texture2D*, const Rect&, bool, const Vec2&, const Size&)), MX_MEMBER(SpriteFrame, initWithTexture, bool(Texture2D*, const Rect&))>()) \
  B(SpriteFrame, initWithTextureFilename, method_overloads<MX_MEMBER(SpriteFrame, initWithTextureFilename, bool(const std::string&, const Rect&, bool, const Vec2&, const Size&)), MX_MEMBER(SpriteFrame, initWithTextureFilename, bool(const std::string&, const Rect&))>()) \
  R(MX_FN(SpriteFrame, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on

// ---- SpriteBatchNode
// Written in manual/mx/sprites.
MX_NATIVE(js_mirelx_SpriteBatchNode_getDescendants);
// clang-format off
#define SPRITE_BATCH_NODE_METHODS(M, B, R) \
  M(SpriteBatchNode, increaseAtlasCapacity) \
  M(SpriteBatchNode, getBlendFunc) \
  M(SpriteBatchNode, getTexture) \
  M(SpriteBatchNode, getTextureAtlas) \
  M(SpriteBatchNode, reorderBatch) \
  M(SpriteBatchNode, setBlendFunc) \
  M(SpriteBatchNode, setTexture) \
  M(SpriteBatchNode, setTextureAtlas) \
  M(SpriteBatchNode, appendChild) \
  M(SpriteBatchNode, removeSpriteFromAtlas) \
  M(SpriteBatchNode, highestAtlasIndexInChild) \
  M(SpriteBatchNode, lowestAtlasIndexInChild) \
  M(SpriteBatchNode, atlasIndexForChild) \
  M(SpriteBatchNode, rebuildIndexInOrder) \
  M(SpriteBatchNode, insertQuadFromSprite) \
  M(SpriteBatchNode, removeChildAtIndex) \
  M(SpriteBatchNode, addSpriteWithoutQuad) \
  B(SpriteBatchNode, initWithFile, method_defaults<&SpriteBatchNode::initWithFile, 1>(ssize_t(29))) \
  B(SpriteBatchNode, initWithTexture, method_defaults<&SpriteBatchNode::initWithTexture, 1>(ssize_t(29))) \
  R(MX_FN(SpriteBatchNode, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(SpriteBatchNode, getDescendants, 0))
// clang-format on

// ---- SpriteFrameCache
// clang-format off
#define SPRITE_FRAME_CACHE_METHODS(M, B, R) \
  M(SpriteFrameCache, addSpriteFrame) \
  R(MX_FN_AS("addSpriteFrames", js_mirelx_SpriteFrameCache_addSpriteFramesWithFile)) \
  M(SpriteFrameCache, addSpriteFramesWithFileContent) \
  R(MX_FN_AS("getSpriteFrame", js_mirelx_SpriteFrameCache_getSpriteFrameByName)) \
  M(SpriteFrameCache, init) \
  M(SpriteFrameCache, isSpriteFramesWithFileLoaded) \
  M(SpriteFrameCache, reloadTexture) \
  M(SpriteFrameCache, removeSpriteFrameByName) \
  M(SpriteFrameCache, removeSpriteFramesFromFile) \
  M(SpriteFrameCache, removeSpriteFramesFromFileContent) \
  M(SpriteFrameCache, removeSpriteFramesFromTexture) \
  M(SpriteFrameCache, removeSpriteFrames) \
  M(SpriteFrameCache, removeUnusedSpriteFrames)
// clang-format on
MX_BIND(
    js_mirelx_SpriteFrameCache_addSpriteFramesWithFile,
    method_overloads<MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, const std::string&)),
                     MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, Texture2D*)),
                     MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&))>())
MX_BIND(js_mirelx_SpriteFrameCache_getSpriteFrameByName, method<&mirel2d::SpriteFrameCache::getSpriteFrameByName>())
// clang-format off
#define SPRITE_FRAME_CACHE_STATICS(S, F, B, R) \
  B(SpriteFrameCache, getInstance, singleton<&SpriteFrameCache::getInstance>("mirel2d::SpriteFrameCache")) \
  S(SpriteFrameCache, destroyInstance)
// clang-format on

// ---- AnimationCache
// clang-format off
#define ANIMATION_CACHE_METHODS(M, B, R) \
  M(AnimationCache, addAnimation) \
  M(AnimationCache, addAnimationsWithDictionary) \
  R(MX_FN_AS("addAnimations", js_mirelx_AnimationCache_addAnimationsWithFile)) \
  M(AnimationCache, removeAnimation) \
  M(AnimationCache, getAnimation) \
  M(AnimationCache, init) \
  R(MX_FN(AnimationCache, ctor, 0))
// clang-format on
MX_BIND(js_mirelx_AnimationCache_addAnimationsWithFile, method<&mirel2d::AnimationCache::addAnimationsWithFile>())
// clang-format off
#define ANIMATION_CACHE_STATICS(S, F, B, R) \
  B(AnimationCache, getInstance, singleton<&AnimationCache::getInstance>("mirel2d::AnimationCache")) \
  S(AnimationCache, destroyInstance)
// clang-format on

// ---- AnimationFrame
// clang-format off
#define ANIMATION_FRAME_METHODS(M, B, R) \
  M(AnimationFrame, initWithSpriteFrame) \
  M(AnimationFrame, setSpriteFrame) \
  M(AnimationFrame, getSpriteFrame) \
  M(AnimationFrame, setDelayUnits) \
  M(AnimationFrame, getDelayUnits) \
  M(AnimationFrame, setUserInfo) \
  B(AnimationFrame, getUserInfo, method_overloads<MX_MEMBER(AnimationFrame, getUserInfo, const mirel2d::ValueMap&() const), MX_MEMBER(AnimationFrame, getUserInfo, mirel2d::ValueMap&())>()) \
  M(AnimationFrame, clone) \
  R(MX_FN(AnimationFrame, ctor, 0))
// clang-format on
// clang-format off
#define ANIMATION_FRAME_STATICS(S, F, B, R) \
  F(AnimationFrame, create)
// clang-format on

// ---- Animation
// clang-format off
#define ANIMATION_METHODS(M, B, R) \
  M(Animation, addSpriteFrame) \
  M(Animation, addSpriteFrameWithFile) \
  M(Animation, addSpriteFrameWithTexture) \
  M(Animation, setFrames) \
  M(Animation, getFrames) \
  M(Animation, initWithAnimationFrames) \
  B(Animation, initWithSpriteFrames, method_defaults<&Animation::initWithSpriteFrames, 1>(0.0f, 1u)) \
  M(Animation, init) \
  M(Animation, getRestoreOriginalFrame) \
  M(Animation, setRestoreOriginalFrame) \
  M(Animation, getDelayPerUnit) \
  M(Animation, getDuration) \
  M(Animation, getTotalDelayUnits) \
  M(Animation, setDelayPerUnit) \
  M(Animation, getLoops) \
  M(Animation, setLoops) \
  M(Animation, clone) \
  R(MX_FN(Animation, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on
MX_BIND(js_mirelx_Animation_create,
        static_overloads<MX_STATIC_MEMBER(Animation, create, Animation*()), &animation_with_frames,
                         MX_STATIC_MEMBER(Animation, create,
                                          Animation*(const std::vector<AnimationFrame*>&, float, unsigned int))>())

// ---- ProgressTimer
// clang-format off
#define PROGRESS_TIMER_METHODS(M, B, R) \
  M(ProgressTimer, initWithSprite) \
  M(ProgressTimer, setSprite) \
  M(ProgressTimer, getSprite) \
  M(ProgressTimer, setType) \
  M(ProgressTimer, getType) \
  M(ProgressTimer, setPercentage) \
  M(ProgressTimer, getPercentage) \
  M(ProgressTimer, setMidpoint) \
  M(ProgressTimer, setBarChangeRate) \
  M(ProgressTimer, getMidpoint) \
  M(ProgressTimer, getBarChangeRate) \
  B(ProgressTimer, setReverseDirection, method_overloads<&ProgressTimer::setReverseDirection>()) \
  M(ProgressTimer, isReverseDirection) \
  R(MX_FN(ProgressTimer, ctor, 0))
// clang-format on
// One try, so that a wrong count gets the message without numbers.
// clang-format off
#define PROGRESS_TIMER_STATICS(S, F, B, R) \
  F(ProgressTimer, create)
// clang-format on
MX_METHOD_TABLE(Sprite, SPRITE_METHODS)

MX_METHOD_TABLE(SpriteFrame, SPRITE_FRAME_METHODS)
// clang-format off
#define SPRITE_FRAME_STATICS(S, F, B, R) \
  B(SpriteFrame, create, static_overloads<MX_STATIC_MEMBER(SpriteFrame, create, SpriteFrame*(const std::string&, const Rect&, bool, const Vec2&, const Size&)), MX_STATIC_MEMBER(SpriteFrame, create, SpriteFrame*(const std::string&, const Rect&))>()) \
  B(SpriteFrame, createWithTexture, static_overloads<MX_STATIC_MEMBER(SpriteFrame, createWithTexture, SpriteFrame*(Texture2D*, const Rect&, bool, const Vec2&, const Size&)), MX_STATIC_MEMBER(SpriteFrame, createWithTexture, SpriteFrame*(Texture2D*, const Rect&))>())
// clang-format on
MX_STATIC_TABLE(SpriteFrame, SPRITE_FRAME_STATICS)

MX_METHOD_TABLE(SpriteBatchNode, SPRITE_BATCH_NODE_METHODS)
// clang-format off
#define SPRITE_BATCH_NODE_STATICS(S, F, B, R) \
  B(SpriteBatchNode, create, factory_defaults<&SpriteBatchNode::create, 1>("mirel2d::SpriteBatchNode", ssize_t(29))) \
  B(SpriteBatchNode, createWithTexture, factory_defaults<&SpriteBatchNode::createWithTexture, 1>("mirel2d::SpriteBatchNode", ssize_t(29)))
// clang-format on
MX_STATIC_TABLE(SpriteBatchNode, SPRITE_BATCH_NODE_STATICS)

MX_METHOD_TABLE(SpriteFrameCache, SPRITE_FRAME_CACHE_METHODS)
MX_STATIC_TABLE(SpriteFrameCache, SPRITE_FRAME_CACHE_STATICS)

MX_METHOD_TABLE(AnimationCache, ANIMATION_CACHE_METHODS)
MX_STATIC_TABLE(AnimationCache, ANIMATION_CACHE_STATICS)

MX_METHOD_TABLE(AnimationFrame, ANIMATION_FRAME_METHODS)
MX_STATIC_TABLE(AnimationFrame, ANIMATION_FRAME_STATICS)

MX_METHOD_TABLE(Animation, ANIMATION_METHODS)
// clang-format off
#define ANIMATION_STATICS(S, F, B, R) \
  R(MX_FN_AS("createWithAnimationFrames", js_mirelx_Animation_create)) \
  B(Animation, createWithSpriteFrames, factory_defaults<&Animation::createWithSpriteFrames, 1>("mirel2d::Animation", 0.0f, 1u))
// clang-format on
MX_STATIC_TABLE(Animation, ANIMATION_STATICS)

MX_METHOD_TABLE(ProgressTimer, PROGRESS_TIMER_METHODS)
MX_STATIC_TABLE(ProgressTimer, PROGRESS_TIMER_STATICS)
