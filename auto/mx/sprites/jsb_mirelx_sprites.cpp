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
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "renderer/RendererTypes.h"
#include "renderer/TextureAtlas.h"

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

Animation* animation_with_frames(const std::vector<AnimationFrame*>& frames, float delayPerUnit) {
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

const JSFunctionSpec js_mirelx_Sprite_methods[] = {MX_FN(Sprite, isDirty, 0),
                                                   MX_FN(Sprite, isFlippedX, 0),
                                                   MX_FN(Sprite, isFlippedY, 0),
                                                   MX_FN(Sprite, isTextureRectRotated, 0),
                                                   MX_FN(Sprite, getResourceType, 0),
                                                   MX_FN(Sprite, getResourceName, 0),
                                                   MX_FN(Sprite, getAtlasIndex, 0),
                                                   MX_FN(Sprite, getOffsetPosition, 0),
                                                   MX_FN(Sprite, getTextureRect, 0),
                                                   MX_FN(Sprite, getBlendFunc, 0),
                                                   MX_FN(Sprite, getBatchNode, 0),
                                                   MX_FN(Sprite, getSpriteFrame, 0),
                                                   MX_FN(Sprite, getTexture, 0),
                                                   MX_FN(Sprite, getTextureAtlas, 0),
                                                   MX_FN(Sprite, setDirty, 1),
                                                   MX_FN(Sprite, setFlippedX, 1),
                                                   MX_FN(Sprite, setFlippedY, 1),
                                                   MX_FN(Sprite, removeAllChildrenWithCleanup, 1),
                                                   MX_FN(Sprite, setRotationSkewX, 1),
                                                   MX_FN(Sprite, setRotationSkewY, 1),
                                                   MX_FN(Sprite, setAtlasIndex, 1),
                                                   MX_FN(Sprite, setVertexRect, 1),
                                                   MX_FN(Sprite, setBlendFunc, 1),
                                                   MX_FN(Sprite, setBatchNode, 1),
                                                   MX_FN(Sprite, setTextureAtlas, 1),
                                                   MX_FN(Sprite, initWithSpriteFrame, 1),
                                                   MX_FN(Sprite, isFrameDisplayed, 1),
                                                   MX_FN(Sprite, initWithSpriteFrameName, 1),
                                                   MX_FN(Sprite, setDisplayFrameWithAnimationName, 2),
                                                   MX_FN(Sprite, initWithFile, 2),
                                                   MX_FN(Sprite, initWithTexture, 3),
                                                   MX_FN(Sprite, setSpriteFrame, 1),
                                                   MX_FN(Sprite, setTexture, 1),
                                                   MX_FN(Sprite, setTextureRect, 3),
                                                   MX_FN(Sprite, ctor, 0),
                                                   JS_FS_END};

const JSFunctionSpec js_mirelx_SpriteFrame_methods[] = {MX_FN(SpriteFrame, hasAnchorPoint, 0),
                                                        MX_FN(SpriteFrame, isRotated, 0),
                                                        MX_FN(SpriteFrame, getAnchorPoint, 0),
                                                        MX_FN(SpriteFrame, getOffset, 0),
                                                        MX_FN(SpriteFrame, getOffsetInPixels, 0),
                                                        MX_FN(SpriteFrame, getOriginalSize, 0),
                                                        MX_FN(SpriteFrame, getOriginalSizeInPixels, 0),
                                                        MX_FN(SpriteFrame, getRect, 0),
                                                        MX_FN(SpriteFrame, getRectInPixels, 0),
                                                        MX_FN(SpriteFrame, getTexture, 0),
                                                        MX_FN(SpriteFrame, clone, 0),
                                                        MX_FN(SpriteFrame, setAnchorPoint, 1),
                                                        MX_FN(SpriteFrame, setOffset, 1),
                                                        MX_FN(SpriteFrame, setOffsetInPixels, 1),
                                                        MX_FN(SpriteFrame, setOriginalSize, 1),
                                                        MX_FN(SpriteFrame, setOriginalSizeInPixels, 1),
                                                        MX_FN(SpriteFrame, setRect, 1),
                                                        MX_FN(SpriteFrame, setRectInPixels, 1),
                                                        MX_FN(SpriteFrame, setRotated, 1),
                                                        MX_FN(SpriteFrame, setTexture, 1),
                                                        MX_FN(SpriteFrame, initWithTexture, 5),
                                                        MX_FN(SpriteFrame, initWithTextureFilename, 5),
                                                        MX_FN(SpriteFrame, ctor, 0),
                                                        JS_FS_END};
const JSFunctionSpec js_mirelx_SpriteFrame_statics[] = {MX_FN(SpriteFrame, create, 5),
                                                        MX_FN(SpriteFrame, createWithTexture, 5), JS_FS_END};

const JSFunctionSpec js_mirelx_SpriteBatchNode_methods[] = {MX_FN(SpriteBatchNode, increaseAtlasCapacity, 0),
                                                            MX_FN(SpriteBatchNode, getBlendFunc, 0),
                                                            MX_FN(SpriteBatchNode, getTexture, 0),
                                                            MX_FN(SpriteBatchNode, getTextureAtlas, 0),
                                                            MX_FN(SpriteBatchNode, reorderBatch, 1),
                                                            MX_FN(SpriteBatchNode, setBlendFunc, 1),
                                                            MX_FN(SpriteBatchNode, setTexture, 1),
                                                            MX_FN(SpriteBatchNode, setTextureAtlas, 1),
                                                            MX_FN(SpriteBatchNode, appendChild, 1),
                                                            MX_FN(SpriteBatchNode, removeSpriteFromAtlas, 1),
                                                            MX_FN(SpriteBatchNode, highestAtlasIndexInChild, 1),
                                                            MX_FN(SpriteBatchNode, lowestAtlasIndexInChild, 1),
                                                            MX_FN(SpriteBatchNode, atlasIndexForChild, 2),
                                                            MX_FN(SpriteBatchNode, rebuildIndexInOrder, 2),
                                                            MX_FN(SpriteBatchNode, insertQuadFromSprite, 2),
                                                            MX_FN(SpriteBatchNode, removeChildAtIndex, 2),
                                                            MX_FN(SpriteBatchNode, addSpriteWithoutQuad, 3),
                                                            MX_FN(SpriteBatchNode, initWithFile, 2),
                                                            MX_FN(SpriteBatchNode, initWithTexture, 2),
                                                            MX_FN(SpriteBatchNode, ctor, 0),
                                                            JS_FS_END};
const JSFunctionSpec js_mirelx_SpriteBatchNode_statics[] = {MX_FN(SpriteBatchNode, create, 2),
                                                            MX_FN(SpriteBatchNode, createWithTexture, 2), JS_FS_END};

const JSFunctionSpec js_mirelx_SpriteFrameCache_methods[] = {
    MX_FN(SpriteFrameCache, addSpriteFrame, 2),
    MX_FN_AS("addSpriteFrames", js_mirelx_SpriteFrameCache_addSpriteFramesWithFile, 2),
    MX_FN(SpriteFrameCache, addSpriteFramesWithFileContent, 2),
    MX_FN_AS("getSpriteFrame", js_mirelx_SpriteFrameCache_getSpriteFrameByName, 1),
    MX_FN(SpriteFrameCache, init, 0),
    MX_FN(SpriteFrameCache, isSpriteFramesWithFileLoaded, 1),
    MX_FN(SpriteFrameCache, reloadTexture, 1),
    MX_FN(SpriteFrameCache, removeSpriteFrameByName, 1),
    MX_FN(SpriteFrameCache, removeSpriteFramesFromFile, 1),
    MX_FN(SpriteFrameCache, removeSpriteFramesFromFileContent, 1),
    MX_FN(SpriteFrameCache, removeSpriteFramesFromTexture, 1),
    MX_FN(SpriteFrameCache, removeSpriteFrames, 0),
    MX_FN(SpriteFrameCache, removeUnusedSpriteFrames, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_SpriteFrameCache_statics[] = {MX_FN(SpriteFrameCache, getInstance, 0),
                                                             MX_FN(SpriteFrameCache, destroyInstance, 0), JS_FS_END};

const JSFunctionSpec js_mirelx_AnimationCache_methods[] = {
    MX_FN(AnimationCache, addAnimation, 2),
    MX_FN(AnimationCache, addAnimationsWithDictionary, 2),
    MX_FN_AS("addAnimations", js_mirelx_AnimationCache_addAnimationsWithFile, 1),
    MX_FN(AnimationCache, removeAnimation, 1),
    MX_FN(AnimationCache, getAnimation, 1),
    MX_FN(AnimationCache, init, 0),
    MX_FN(AnimationCache, ctor, 0),
    JS_FS_END};
const JSFunctionSpec js_mirelx_AnimationCache_statics[] = {MX_FN(AnimationCache, getInstance, 0),
                                                           MX_FN(AnimationCache, destroyInstance, 0), JS_FS_END};

const JSFunctionSpec js_mirelx_AnimationFrame_methods[] = {MX_FN(AnimationFrame, initWithSpriteFrame, 3),
                                                           MX_FN(AnimationFrame, setSpriteFrame, 1),
                                                           MX_FN(AnimationFrame, getSpriteFrame, 0),
                                                           MX_FN(AnimationFrame, setDelayUnits, 1),
                                                           MX_FN(AnimationFrame, getDelayUnits, 0),
                                                           MX_FN(AnimationFrame, setUserInfo, 1),
                                                           MX_FN(AnimationFrame, getUserInfo, 0),
                                                           MX_FN(AnimationFrame, clone, 0),
                                                           MX_FN(AnimationFrame, ctor, 0),
                                                           JS_FS_END};
const JSFunctionSpec js_mirelx_AnimationFrame_statics[] = {MX_FN(AnimationFrame, create, 3), JS_FS_END};

const JSFunctionSpec js_mirelx_Animation_methods[] = {MX_FN(Animation, addSpriteFrame, 1),
                                                      MX_FN(Animation, addSpriteFrameWithFile, 1),
                                                      MX_FN(Animation, addSpriteFrameWithTexture, 2),
                                                      MX_FN(Animation, setFrames, 1),
                                                      MX_FN(Animation, getFrames, 0),
                                                      MX_FN(Animation, initWithAnimationFrames, 3),
                                                      MX_FN(Animation, initWithSpriteFrames, 3),
                                                      MX_FN(Animation, init, 0),
                                                      MX_FN(Animation, getRestoreOriginalFrame, 0),
                                                      MX_FN(Animation, setRestoreOriginalFrame, 1),
                                                      MX_FN(Animation, getDelayPerUnit, 0),
                                                      MX_FN(Animation, getDuration, 0),
                                                      MX_FN(Animation, getTotalDelayUnits, 0),
                                                      MX_FN(Animation, setDelayPerUnit, 1),
                                                      MX_FN(Animation, getLoops, 0),
                                                      MX_FN(Animation, setLoops, 1),
                                                      MX_FN(Animation, clone, 0),
                                                      MX_FN(Animation, ctor, 0),
                                                      JS_FS_END};
const JSFunctionSpec js_mirelx_Animation_statics[] = {
    MX_FN_AS("createWithAnimationFrames", js_mirelx_Animation_create, 3), MX_FN(Animation, createWithSpriteFrames, 3),
    JS_FS_END};

const JSFunctionSpec js_mirelx_ProgressTimer_methods[] = {MX_FN(ProgressTimer, initWithSprite, 1),
                                                          MX_FN(ProgressTimer, setSprite, 1),
                                                          MX_FN(ProgressTimer, getSprite, 0),
                                                          MX_FN(ProgressTimer, setType, 1),
                                                          MX_FN(ProgressTimer, getType, 0),
                                                          MX_FN(ProgressTimer, setPercentage, 1),
                                                          MX_FN(ProgressTimer, getPercentage, 0),
                                                          MX_FN(ProgressTimer, setMidpoint, 1),
                                                          MX_FN(ProgressTimer, setBarChangeRate, 1),
                                                          MX_FN(ProgressTimer, getMidpoint, 0),
                                                          MX_FN(ProgressTimer, getBarChangeRate, 0),
                                                          MX_FN(ProgressTimer, setReverseDirection, 1),
                                                          MX_FN(ProgressTimer, isReverseDirection, 0),
                                                          MX_FN(ProgressTimer, ctor, 0),
                                                          JS_FS_END};
const JSFunctionSpec js_mirelx_ProgressTimer_statics[] = {MX_FN(ProgressTimer, create, 1), JS_FS_END};
