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
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "renderer/RendererTypes.h"
#include "renderer/TextureAtlas.h"

// Exposes sprites, sprite frames, batch nodes, animations, their two caches and the progress timer
// to SpiderMonkey scripts. The first half produces the natives, class by class; the second half
// lists them in JSFunctionSpec tables in a similar grouping. A script name leads through its row
// to a native, which calls the engine member chosen by the argument count and types where there
// are several. Frames, animations and caches fit together through their arguments: animation
// frames are built from sprite frames, animations from lists of either, and each cache is reached
// through getInstance.
#define MX_SOURCE_PATH "auto/jsb_mirelx_sprites"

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

// Gives Animation.create a form with two arguments. A function pointer carries no C++ default
// arguments, so the three-argument create cannot be called through its pointer with fewer; this
// wrapper supplies the last one. It stands in the overload list of the create native between the
// forms with zero and three arguments, so a script call with (frames, 0.2) arrives here and
// becomes create(frames, 0.2, 1).
Animation* animation_with_frames(const std::vector<AnimationFrame*>& frames, float delayPerUnit) {
  // The 1 equals the last default given to createWithSpriteFrames below, so both ways of making an
  // animation agree when script omits that argument. Change them together.
  return Animation::create(frames, delayPerUnit, 1);
}

}  // namespace

// ---- Sprite
MX_METHOD(Sprite, isDirty)
MX_METHOD(Sprite, isFlippedX)
MX_METHOD(Sprite, isFlippedY)
MX_METHOD(Sprite, isTextureRectRotated)
MX_METHOD(Sprite, getResourceType)
MX_METHOD(Sprite, getResourceName)
MX_METHOD(Sprite, getAtlasIndex)
MX_METHOD(Sprite, getOffsetPosition)
MX_METHOD(Sprite, getTextureRect)
MX_METHOD(Sprite, getBlendFunc)
MX_METHOD(Sprite, getBatchNode)
MX_METHOD(Sprite, getSpriteFrame)
MX_METHOD(Sprite, getTexture)
MX_METHOD(Sprite, getTextureAtlas)
MX_METHOD(Sprite, setDirty)
MX_METHOD(Sprite, setFlippedX)
MX_METHOD(Sprite, setFlippedY)
MX_METHOD(Sprite, removeAllChildrenWithCleanup)
MX_METHOD(Sprite, setRotationSkewX)
MX_METHOD(Sprite, setRotationSkewY)
MX_METHOD(Sprite, setAtlasIndex)
MX_METHOD(Sprite, setVertexRect)
MX_METHOD(Sprite, setBlendFunc)
MX_METHOD(Sprite, setBatchNode)
MX_METHOD(Sprite, setTextureAtlas)
MX_METHOD(Sprite, initWithSpriteFrame)
MX_METHOD(Sprite, isFrameDisplayed)
MX_METHOD(Sprite, initWithSpriteFrameName)
MX_METHOD(Sprite, setDisplayFrameWithAnimationName)
MX_METHOD_OVERLOADS(Sprite, initWithFile, MX_MEMBER(Sprite, initWithFile, bool(const std::string&, const Rect&)),
                    MX_MEMBER(Sprite, initWithFile, bool(const std::string&)))
MX_METHOD_OVERLOADS(Sprite, initWithTexture, MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&)),
                    MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*)),
                    MX_MEMBER(Sprite, initWithTexture, bool(Texture2D*, const Rect&, bool)))
MX_METHOD_OVERLOADS(Sprite, setSpriteFrame, MX_MEMBER(Sprite, setSpriteFrame, void(SpriteFrame*)),
                    MX_MEMBER(Sprite, setSpriteFrame, void(const std::string&)))
MX_METHOD_OVERLOADS(Sprite, setTexture, MX_MEMBER(Sprite, setTexture, void(Texture2D*)),
                    MX_MEMBER(Sprite, setTexture, void(const std::string&)))
MX_METHOD_OVERLOADS(Sprite, setTextureRect, MX_MEMBER(Sprite, setTextureRect, void(const Rect&, bool, const Size&)),
                    MX_MEMBER(Sprite, setTextureRect, void(const Rect&)))

// ---- SpriteFrame
MX_METHOD(SpriteFrame, hasAnchorPoint)
MX_METHOD(SpriteFrame, isRotated)
MX_METHOD(SpriteFrame, getAnchorPoint)
MX_METHOD(SpriteFrame, getOffset)
MX_METHOD(SpriteFrame, getOffsetInPixels)
MX_METHOD(SpriteFrame, getOriginalSize)
MX_METHOD(SpriteFrame, getOriginalSizeInPixels)
MX_METHOD(SpriteFrame, getRect)
MX_METHOD(SpriteFrame, getRectInPixels)
MX_METHOD(SpriteFrame, getTexture)
MX_METHOD(SpriteFrame, clone)
MX_METHOD(SpriteFrame, setAnchorPoint)
MX_METHOD(SpriteFrame, setOffset)
MX_METHOD(SpriteFrame, setOffsetInPixels)
MX_METHOD(SpriteFrame, setOriginalSize)
MX_METHOD(SpriteFrame, setOriginalSizeInPixels)
MX_METHOD(SpriteFrame, setRect)
MX_METHOD(SpriteFrame, setRectInPixels)
MX_METHOD(SpriteFrame, setRotated)
MX_METHOD(SpriteFrame, setTexture)
MX_METHOD_OVERLOADS(SpriteFrame, initWithTexture,
                    MX_MEMBER(SpriteFrame, initWithTexture,
                              bool(Texture2D*, const Rect&, bool, const Vec2&, const Size&)),
                    MX_MEMBER(SpriteFrame, initWithTexture, bool(Texture2D*, const Rect&)))
MX_METHOD_OVERLOADS(SpriteFrame, initWithTextureFilename,
                    MX_MEMBER(SpriteFrame, initWithTextureFilename,
                              bool(const std::string&, const Rect&, bool, const Vec2&, const Size&)),
                    MX_MEMBER(SpriteFrame, initWithTextureFilename, bool(const std::string&, const Rect&)))
MX_STATIC_OVERLOADS(SpriteFrame, create,
                    MX_STATIC_MEMBER(SpriteFrame, create,
                                     SpriteFrame*(const std::string&, const Rect&, bool, const Vec2&, const Size&)),
                    MX_STATIC_MEMBER(SpriteFrame, create, SpriteFrame*(const std::string&, const Rect&)))
MX_STATIC_OVERLOADS(SpriteFrame, createWithTexture,
                    MX_STATIC_MEMBER(SpriteFrame, createWithTexture,
                                     SpriteFrame*(Texture2D*, const Rect&, bool, const Vec2&, const Size&)),
                    MX_STATIC_MEMBER(SpriteFrame, createWithTexture, SpriteFrame*(Texture2D*, const Rect&)))

// ---- SpriteBatchNode
MX_METHOD(SpriteBatchNode, increaseAtlasCapacity)
MX_METHOD(SpriteBatchNode, getBlendFunc)
MX_METHOD(SpriteBatchNode, getTexture)
MX_METHOD(SpriteBatchNode, getTextureAtlas)
MX_METHOD(SpriteBatchNode, reorderBatch)
MX_METHOD(SpriteBatchNode, setBlendFunc)
MX_METHOD(SpriteBatchNode, setTexture)
MX_METHOD(SpriteBatchNode, setTextureAtlas)
MX_METHOD(SpriteBatchNode, appendChild)
MX_METHOD(SpriteBatchNode, removeSpriteFromAtlas)
MX_METHOD(SpriteBatchNode, highestAtlasIndexInChild)
MX_METHOD(SpriteBatchNode, lowestAtlasIndexInChild)
MX_METHOD(SpriteBatchNode, atlasIndexForChild)
MX_METHOD(SpriteBatchNode, rebuildIndexInOrder)
MX_METHOD(SpriteBatchNode, insertQuadFromSprite)
MX_METHOD(SpriteBatchNode, removeChildAtIndex)
MX_METHOD(SpriteBatchNode, addSpriteWithoutQuad)
MX_METHOD_DEFAULTS(SpriteBatchNode, initWithFile, &SpriteBatchNode::initWithFile, 1, ssize_t(29))
MX_METHOD_DEFAULTS(SpriteBatchNode, initWithTexture, &SpriteBatchNode::initWithTexture, 1, ssize_t(29))
MX_FACTORY_DEFAULTS(SpriteBatchNode, create, &SpriteBatchNode::create, 1, ssize_t(29))
MX_FACTORY_DEFAULTS(SpriteBatchNode, createWithTexture, &SpriteBatchNode::createWithTexture, 1, ssize_t(29))

// ---- SpriteFrameCache
MX_METHOD(SpriteFrameCache, addSpriteFrame)
MX_METHOD_OVERLOADS(SpriteFrameCache, addSpriteFramesWithFile,
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, const std::string&)),
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, Texture2D*)),
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&)))
MX_METHOD(SpriteFrameCache, addSpriteFramesWithFileContent)
MX_METHOD(SpriteFrameCache, getSpriteFrameByName)
MX_METHOD(SpriteFrameCache, init)
MX_METHOD(SpriteFrameCache, isSpriteFramesWithFileLoaded)
MX_METHOD(SpriteFrameCache, reloadTexture)
MX_METHOD(SpriteFrameCache, removeSpriteFrameByName)
MX_METHOD(SpriteFrameCache, removeSpriteFramesFromFile)
MX_METHOD(SpriteFrameCache, removeSpriteFramesFromFileContent)
MX_METHOD(SpriteFrameCache, removeSpriteFramesFromTexture)
MX_METHOD(SpriteFrameCache, removeSpriteFrames)
MX_METHOD(SpriteFrameCache, removeUnusedSpriteFrames)
MX_SINGLETON(SpriteFrameCache, getInstance, &SpriteFrameCache::getInstance)
MX_STATIC(SpriteFrameCache, destroyInstance, &SpriteFrameCache::destroyInstance)

// ---- AnimationCache
MX_METHOD(AnimationCache, addAnimation)
MX_METHOD(AnimationCache, addAnimationsWithDictionary)
MX_METHOD(AnimationCache, addAnimationsWithFile)
MX_METHOD(AnimationCache, removeAnimation)
MX_METHOD(AnimationCache, getAnimation)
MX_METHOD(AnimationCache, init)
MX_SINGLETON(AnimationCache, getInstance, &AnimationCache::getInstance)
MX_STATIC(AnimationCache, destroyInstance, &AnimationCache::destroyInstance)

// ---- AnimationFrame
MX_METHOD(AnimationFrame, initWithSpriteFrame)
MX_METHOD(AnimationFrame, setSpriteFrame)
MX_METHOD(AnimationFrame, getSpriteFrame)
MX_METHOD(AnimationFrame, setDelayUnits)
MX_METHOD(AnimationFrame, getDelayUnits)
MX_METHOD(AnimationFrame, setUserInfo)
MX_METHOD_OVERLOADS(AnimationFrame, getUserInfo,
                    MX_MEMBER(AnimationFrame, getUserInfo, const mirel2d::ValueMap&() const),
                    MX_MEMBER(AnimationFrame, getUserInfo, mirel2d::ValueMap&()))
MX_METHOD(AnimationFrame, clone)
MX_FACTORY(AnimationFrame, create, &AnimationFrame::create)

// ---- Animation
MX_METHOD(Animation, addSpriteFrame)
MX_METHOD(Animation, addSpriteFrameWithFile)
MX_METHOD(Animation, addSpriteFrameWithTexture)
MX_METHOD(Animation, setFrames)
MX_METHOD(Animation, getFrames)
MX_METHOD(Animation, initWithAnimationFrames)
MX_METHOD_DEFAULTS(Animation, initWithSpriteFrames, &Animation::initWithSpriteFrames, 1, 0.0f, 1u)
MX_METHOD(Animation, init)
MX_METHOD(Animation, getRestoreOriginalFrame)
MX_METHOD(Animation, setRestoreOriginalFrame)
MX_METHOD(Animation, getDelayPerUnit)
MX_METHOD(Animation, getDuration)
MX_METHOD(Animation, getTotalDelayUnits)
MX_METHOD(Animation, setDelayPerUnit)
MX_METHOD(Animation, getLoops)
MX_METHOD(Animation, setLoops)
MX_METHOD(Animation, clone)
MX_STATIC_OVERLOADS(Animation, create, MX_STATIC_MEMBER(Animation, create, Animation*()), &animation_with_frames,
                    MX_STATIC_MEMBER(Animation, create,
                                     Animation*(const std::vector<AnimationFrame*>&, float, unsigned int)))
MX_FACTORY_DEFAULTS(Animation, createWithSpriteFrames, &Animation::createWithSpriteFrames, 1, 0.0f, 1u)

// ---- ProgressTimer
MX_METHOD(ProgressTimer, initWithSprite)
MX_METHOD(ProgressTimer, setSprite)
MX_METHOD(ProgressTimer, getSprite)
MX_METHOD(ProgressTimer, setType)
MX_METHOD(ProgressTimer, getType)
MX_METHOD(ProgressTimer, setPercentage)
MX_METHOD(ProgressTimer, getPercentage)
MX_METHOD(ProgressTimer, setMidpoint)
MX_METHOD(ProgressTimer, setBarChangeRate)
MX_METHOD(ProgressTimer, getMidpoint)
MX_METHOD(ProgressTimer, getBarChangeRate)
// One try, so that a wrong count gets the message without numbers.
MX_METHOD_OVERLOADS(ProgressTimer, setReverseDirection, &ProgressTimer::setReverseDirection)
MX_METHOD(ProgressTimer, isReverseDirection)
MX_FACTORY(ProgressTimer, create, &ProgressTimer::create)

namespace {
// Used by the rows of all the tables below, the ctor rows included, so changing it alters how
// every entry of this file behaves towards for-in, delete and redefinition.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}

// The class is fixed inside this macro, so it is undefined and defined anew before each class's
// tables; a second definition with a different body would be ill-formed without the #undef. Keep
// each row under the right definition. Several classes share native names, such as getTexture in
// Sprite, SpriteFrame and SpriteBatchNode, so a row moved under the wrong one can still compile
// and then call the native of another class.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_Sprite_##native, n, kFlags)
// Where a native has overloads, the number is the longest form: initWithTexture takes one, two or
// three arguments, and setTextureRect takes one or three but not two. setSpriteFrame and
// setTexture stay at 1 because both of their forms take one argument and differ in its type, an
// engine object or a string. No static native is bound for Sprite in this file, so it has no
// statics table.
const JSFunctionSpec js_mirelx_Sprite_methods[] = {
    MX_FN("isDirty", isDirty, 0),
    MX_FN("isFlippedX", isFlippedX, 0),
    MX_FN("isFlippedY", isFlippedY, 0),
    MX_FN("isTextureRectRotated", isTextureRectRotated, 0),
    MX_FN("getResourceType", getResourceType, 0),
    MX_FN("getResourceName", getResourceName, 0),
    MX_FN("getAtlasIndex", getAtlasIndex, 0),
    MX_FN("getOffsetPosition", getOffsetPosition, 0),
    MX_FN("getTextureRect", getTextureRect, 0),
    MX_FN("getBlendFunc", getBlendFunc, 0),
    MX_FN("getBatchNode", getBatchNode, 0),
    MX_FN("getSpriteFrame", getSpriteFrame, 0),
    MX_FN("getTexture", getTexture, 0),
    MX_FN("getTextureAtlas", getTextureAtlas, 0),
    MX_FN("setDirty", setDirty, 1),
    MX_FN("setFlippedX", setFlippedX, 1),
    MX_FN("setFlippedY", setFlippedY, 1),
    MX_FN("removeAllChildrenWithCleanup", removeAllChildrenWithCleanup, 1),
    MX_FN("setRotationSkewX", setRotationSkewX, 1),
    MX_FN("setRotationSkewY", setRotationSkewY, 1),
    MX_FN("setAtlasIndex", setAtlasIndex, 1),
    MX_FN("setVertexRect", setVertexRect, 1),
    MX_FN("setBlendFunc", setBlendFunc, 1),
    MX_FN("setBatchNode", setBatchNode, 1),
    MX_FN("setTextureAtlas", setTextureAtlas, 1),
    MX_FN("initWithSpriteFrame", initWithSpriteFrame, 1),
    MX_FN("isFrameDisplayed", isFrameDisplayed, 1),
    MX_FN("initWithSpriteFrameName", initWithSpriteFrameName, 1),
    MX_FN("setDisplayFrameWithAnimationName", setDisplayFrameWithAnimationName, 2),
    MX_FN("initWithFile", initWithFile, 2),
    MX_FN("initWithTexture", initWithTexture, 3),
    MX_FN("setSpriteFrame", setSpriteFrame, 1),
    MX_FN("setTexture", setTexture, 1),
    MX_FN("setTextureRect", setTextureRect, 3),
    JS_FN("ctor", js_mirelx_Sprite_ctor, 0, kFlags),
    JS_FS_END};
#undef MX_FN

// The expansion now names SpriteFrame natives; it holds for the methods and the statics table that
// follow.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_SpriteFrame_##native, n, kFlags)
// initWithTexture and initWithTextureFilename accept two arguments (source, rectangle) or the full
// five (source, rectangle, bool, vector, size). Nothing fills the gap between them, so a call with
// three or four arguments matches no form. The members ending in InPixels are natives of their
// own, and this layer does no conversion between the two kinds of value.
const JSFunctionSpec js_mirelx_SpriteFrame_methods[] = {MX_FN("hasAnchorPoint", hasAnchorPoint, 0),
                                                        MX_FN("isRotated", isRotated, 0),
                                                        MX_FN("getAnchorPoint", getAnchorPoint, 0),
                                                        MX_FN("getOffset", getOffset, 0),
                                                        MX_FN("getOffsetInPixels", getOffsetInPixels, 0),
                                                        MX_FN("getOriginalSize", getOriginalSize, 0),
                                                        MX_FN("getOriginalSizeInPixels", getOriginalSizeInPixels, 0),
                                                        MX_FN("getRect", getRect, 0),
                                                        MX_FN("getRectInPixels", getRectInPixels, 0),
                                                        MX_FN("getTexture", getTexture, 0),
                                                        MX_FN("clone", clone, 0),
                                                        MX_FN("setAnchorPoint", setAnchorPoint, 1),
                                                        MX_FN("setOffset", setOffset, 1),
                                                        MX_FN("setOffsetInPixels", setOffsetInPixels, 1),
                                                        MX_FN("setOriginalSize", setOriginalSize, 1),
                                                        MX_FN("setOriginalSizeInPixels", setOriginalSizeInPixels, 1),
                                                        MX_FN("setRect", setRect, 1),
                                                        MX_FN("setRectInPixels", setRectInPixels, 1),
                                                        MX_FN("setRotated", setRotated, 1),
                                                        MX_FN("setTexture", setTexture, 1),
                                                        MX_FN("initWithTexture", initWithTexture, 5),
                                                        MX_FN("initWithTextureFilename", initWithTextureFilename, 5),
                                                        JS_FN("ctor", js_mirelx_SpriteFrame_ctor, 0, kFlags),
                                                        JS_FS_END};
// Here the kind of source is told by the script name instead of by the argument's type: create
// takes a string and createWithTexture a texture. Both accept two or five arguments, like the init
// natives above.
const JSFunctionSpec js_mirelx_SpriteFrame_statics[] = {MX_FN("create", create, 5),
                                                        MX_FN("createWithTexture", createWithTexture, 5), JS_FS_END};
#undef MX_FN

// Natives such as getBlendFunc and setTexture exist for Sprite as well, so this definition has to
// come before the first SpriteBatchNode row.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_SpriteBatchNode_##native, n, kFlags)
// initWithFile and initWithTexture are listed with 2 but need only the first argument; the binding
// fills the second with 29. That default is written as ssize_t(29) because a bare 29 would be an
// int. The rows with 2 or 3 from atlasIndexForChild to addSpriteWithoutQuad are bound without
// defaults or overloads, so there the number is the full argument list.
const JSFunctionSpec js_mirelx_SpriteBatchNode_methods[] = {
    MX_FN("increaseAtlasCapacity", increaseAtlasCapacity, 0),
    MX_FN("getBlendFunc", getBlendFunc, 0),
    MX_FN("getTexture", getTexture, 0),
    MX_FN("getTextureAtlas", getTextureAtlas, 0),
    MX_FN("reorderBatch", reorderBatch, 1),
    MX_FN("setBlendFunc", setBlendFunc, 1),
    MX_FN("setTexture", setTexture, 1),
    MX_FN("setTextureAtlas", setTextureAtlas, 1),
    MX_FN("appendChild", appendChild, 1),
    MX_FN("removeSpriteFromAtlas", removeSpriteFromAtlas, 1),
    MX_FN("highestAtlasIndexInChild", highestAtlasIndexInChild, 1),
    MX_FN("lowestAtlasIndexInChild", lowestAtlasIndexInChild, 1),
    MX_FN("atlasIndexForChild", atlasIndexForChild, 2),
    MX_FN("rebuildIndexInOrder", rebuildIndexInOrder, 2),
    MX_FN("insertQuadFromSprite", insertQuadFromSprite, 2),
    MX_FN("removeChildAtIndex", removeChildAtIndex, 2),
    MX_FN("addSpriteWithoutQuad", addSpriteWithoutQuad, 3),
    MX_FN("initWithFile", initWithFile, 2),
    MX_FN("initWithTexture", initWithTexture, 2),
    JS_FN("ctor", js_mirelx_SpriteBatchNode_ctor, 0, kFlags),
    JS_FS_END};
// Both factories share the default of the init natives, so create(file) acts as create(file, 29).
// The value is written out in four bindings above, and a change to one leaves the other three as
// they are.
const JSFunctionSpec js_mirelx_SpriteBatchNode_statics[] = {
    MX_FN("create", create, 2), MX_FN("createWithTexture", createWithTexture, 2), JS_FS_END};
#undef MX_FN

// The native part of a row must be the engine's member name, even where the script name beside it
// is shorter.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_SpriteFrameCache_##native, n, kFlags)
// Two rows rename their native: script's addSpriteFrames is addSpriteFramesWithFile, and
// getSpriteFrame is getSpriteFrameByName. Searching the engine for the script name alone will miss
// them. addSpriteFrames takes one string, or a string followed by either a second string or a
// texture, so with two arguments the type of the second decides. The table has no ctor row; script
// reaches the cache through getInstance.
const JSFunctionSpec js_mirelx_SpriteFrameCache_methods[] = {
    MX_FN("addSpriteFrame", addSpriteFrame, 2),
    MX_FN("addSpriteFrames", addSpriteFramesWithFile, 2),
    MX_FN("addSpriteFramesWithFileContent", addSpriteFramesWithFileContent, 2),
    MX_FN("getSpriteFrame", getSpriteFrameByName, 1),
    MX_FN("init", init, 0),
    MX_FN("isSpriteFramesWithFileLoaded", isSpriteFramesWithFileLoaded, 1),
    MX_FN("reloadTexture", reloadTexture, 1),
    MX_FN("removeSpriteFrameByName", removeSpriteFrameByName, 1),
    MX_FN("removeSpriteFramesFromFile", removeSpriteFramesFromFile, 1),
    MX_FN("removeSpriteFramesFromFileContent", removeSpriteFramesFromFileContent, 1),
    MX_FN("removeSpriteFramesFromTexture", removeSpriteFramesFromTexture, 1),
    MX_FN("removeSpriteFrames", removeSpriteFrames, 0),
    MX_FN("removeUnusedSpriteFrames", removeUnusedSpriteFrames, 0),
    JS_FS_END};
// getInstance is bound with MX_SINGLETON and not with MX_FACTORY like the create natives, since it
// hands out a shared object and not a new one.
const JSFunctionSpec js_mirelx_SpriteFrameCache_statics[] = {MX_FN("getInstance", getInstance, 0),
                                                             MX_FN("destroyInstance", destroyInstance, 0), JS_FS_END};
#undef MX_FN

// The natives getInstance, destroyInstance and init exist for both caches, so rows left under the
// previous definition would compile and act on the sprite frame cache.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_AnimationCache_##native, n, kFlags)
// Script's addAnimations is the engine's addAnimationsWithFile, while addAnimationsWithDictionary
// keeps its full name. Unlike the sprite frame cache, this class has a ctor row beside its
// getInstance.
const JSFunctionSpec js_mirelx_AnimationCache_methods[] = {
    MX_FN("addAnimation", addAnimation, 2),
    MX_FN("addAnimationsWithDictionary", addAnimationsWithDictionary, 2),
    MX_FN("addAnimations", addAnimationsWithFile, 1),
    MX_FN("removeAnimation", removeAnimation, 1),
    MX_FN("getAnimation", getAnimation, 1),
    MX_FN("init", init, 0),
    JS_FN("ctor", js_mirelx_AnimationCache_ctor, 0, kFlags),
    JS_FS_END};
// As with the other cache, both entries are called on the class and take no arguments.
const JSFunctionSpec js_mirelx_AnimationCache_statics[] = {MX_FN("getInstance", getInstance, 0),
                                                           MX_FN("destroyInstance", destroyInstance, 0), JS_FS_END};
#undef MX_FN

// From here on the rows resolve to AnimationFrame natives, among them clone, which SpriteFrame and
// Animation have too.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_AnimationFrame_##native, n, kFlags)
// getUserInfo has two engine overloads that differ only in const. Neither takes an argument, so a
// script call cannot ask for one of them in particular; both signatures are spelled out because
// the bare name would be ambiguous. initWithSpriteFrame is bound with neither defaults nor
// overloads, so its 3 is the whole argument list.
const JSFunctionSpec js_mirelx_AnimationFrame_methods[] = {MX_FN("initWithSpriteFrame", initWithSpriteFrame, 3),
                                                           MX_FN("setSpriteFrame", setSpriteFrame, 1),
                                                           MX_FN("getSpriteFrame", getSpriteFrame, 0),
                                                           MX_FN("setDelayUnits", setDelayUnits, 1),
                                                           MX_FN("getDelayUnits", getDelayUnits, 0),
                                                           MX_FN("setUserInfo", setUserInfo, 1),
                                                           MX_FN("getUserInfo", getUserInfo, 0),
                                                           MX_FN("clone", clone, 0),
                                                           JS_FN("ctor", js_mirelx_AnimationFrame_ctor, 0, kFlags),
                                                           JS_FS_END};
// create has a single form with no defaults, so this 3, unlike the 3 of createWithSpriteFrames,
// leaves nothing optional.
const JSFunctionSpec js_mirelx_AnimationFrame_statics[] = {MX_FN("create", create, 3), JS_FS_END};
#undef MX_FN

// Last but one of the definitions; the Animation rows below include setters and getters that call
// the engine directly.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_Animation_##native, n, kFlags)
// Two rows look alike but differ in what may be left out. initWithSpriteFrames needs only the list
// and fills in 0.0f and 1u, so (frames, 0.5) becomes (frames, 0.5, 1). initWithAnimationFrames is
// bound without defaults, so it gets no such filling although it is listed with 3 as well.
const JSFunctionSpec js_mirelx_Animation_methods[] = {MX_FN("addSpriteFrame", addSpriteFrame, 1),
                                                      MX_FN("addSpriteFrameWithFile", addSpriteFrameWithFile, 1),
                                                      MX_FN("addSpriteFrameWithTexture", addSpriteFrameWithTexture, 2),
                                                      MX_FN("setFrames", setFrames, 1),
                                                      MX_FN("getFrames", getFrames, 0),
                                                      MX_FN("initWithAnimationFrames", initWithAnimationFrames, 3),
                                                      MX_FN("initWithSpriteFrames", initWithSpriteFrames, 3),
                                                      MX_FN("init", init, 0),
                                                      MX_FN("getRestoreOriginalFrame", getRestoreOriginalFrame, 0),
                                                      MX_FN("setRestoreOriginalFrame", setRestoreOriginalFrame, 1),
                                                      MX_FN("getDelayPerUnit", getDelayPerUnit, 0),
                                                      MX_FN("getDuration", getDuration, 0),
                                                      MX_FN("getTotalDelayUnits", getTotalDelayUnits, 0),
                                                      MX_FN("setDelayPerUnit", setDelayPerUnit, 1),
                                                      MX_FN("getLoops", getLoops, 0),
                                                      MX_FN("setLoops", setLoops, 1),
                                                      MX_FN("clone", clone, 0),
                                                      JS_FN("ctor", js_mirelx_Animation_ctor, 0, kFlags),
                                                      JS_FS_END};
// The native create appears in script as createWithAnimationFrames, and no entry is called
// "create". It accepts zero, two or three arguments, the two-argument form going through
// animation_with_frames. createWithSpriteFrames accepts one, two or three: with the list alone it
// runs as (frames, 0.0f, 1u). A list without a delay is therefore accepted by the second entry but
// matches no form of the first.
const JSFunctionSpec js_mirelx_Animation_statics[] = {MX_FN("createWithAnimationFrames", create, 3),
                                                      MX_FN("createWithSpriteFrames", createWithSpriteFrames, 3),
                                                      JS_FS_END};
#undef MX_FN

// The last definition of this macro; it is undefined again after the statics table, so it does not
// reach past the end of the file.
#define MX_FN(script, native, n) JS_FN(script, js_mirelx_ProgressTimer_##native, n, kFlags)
// The setReverseDirection row looks like its neighbours, but its native is built with the overload
// macro from a single candidate, which changes the error script sees when the argument count is
// wrong. Replacing it with MX_METHOD would keep valid calls working and change that message.
const JSFunctionSpec js_mirelx_ProgressTimer_methods[] = {MX_FN("initWithSprite", initWithSprite, 1),
                                                          MX_FN("setSprite", setSprite, 1),
                                                          MX_FN("getSprite", getSprite, 0),
                                                          MX_FN("setType", setType, 1),
                                                          MX_FN("getType", getType, 0),
                                                          MX_FN("setPercentage", setPercentage, 1),
                                                          MX_FN("getPercentage", getPercentage, 0),
                                                          MX_FN("setMidpoint", setMidpoint, 1),
                                                          MX_FN("setBarChangeRate", setBarChangeRate, 1),
                                                          MX_FN("getMidpoint", getMidpoint, 0),
                                                          MX_FN("getBarChangeRate", getBarChangeRate, 0),
                                                          MX_FN("setReverseDirection", setReverseDirection, 1),
                                                          MX_FN("isReverseDirection", isReverseDirection, 0),
                                                          JS_FN("ctor", js_mirelx_ProgressTimer_ctor, 0, kFlags),
                                                          JS_FS_END};
// One argument and one form. Percentage, type, midpoint and direction are not taken by create;
// script sets them afterwards through the methods above.
const JSFunctionSpec js_mirelx_ProgressTimer_statics[] = {MX_FN("create", create, 1), JS_FS_END};
#undef MX_FN
