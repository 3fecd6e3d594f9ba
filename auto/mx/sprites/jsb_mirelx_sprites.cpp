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

// Binds the sprite, sprite frame, batch, cache, animation and progress timer classes to script
// natives and gathers them into function tables. Each class has a list macro that is expanded
// twice: near its section to bind the M entries, and at the end of the file to write the rows. R
// entries hold a finished row and are passed over in the first expansion, because their native is
// bound by hand below the list, with overloads, default arguments or a script name that differs
// from the C++ one. Moving an entry between M and R therefore means adding or removing that
// hand-written binding too.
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

// The two-argument form of Animation::create, used as the middle try of the
// js_mirelx_Animation_create overloads. Those are tried as no arguments, then this function, then
// the full three-argument form. It has to be a function of its own because a function pointer
// carries no default arguments, so a shorter call needs a pointer with a shorter signature. It
// takes no self parameter, since it stands in for a static member.
Animation* animation_with_frames(const std::vector<AnimationFrame*>& frames, float delayPerUnit) {
  // The 1 fills the unsigned int of the full form, the same value that createWithSpriteFrames gets
  // from its 1u default, so both ways of building an animation agree when the script leaves it
  // out. The result goes back as it came, null included.
  return Animation::create(frames, delayPerUnit, 1);
}

}  // namespace

// ---- Sprite
// clang-format off
#define SPRITE_METHODS(M, R) \
  M(Sprite, isDirty, 0) \
  M(Sprite, isFlippedX, 0) \
  M(Sprite, isFlippedY, 0) \
  M(Sprite, isTextureRectRotated, 0) \
  M(Sprite, getResourceType, 0) \
  M(Sprite, getResourceName, 0) \
  M(Sprite, getAtlasIndex, 0) \
  M(Sprite, getOffsetPosition, 0) \
  M(Sprite, getTextureRect, 0) \
  M(Sprite, getBlendFunc, 0) \
  M(Sprite, getBatchNode, 0) \
  M(Sprite, getSpriteFrame, 0) \
  M(Sprite, getTexture, 0) \
  M(Sprite, getTextureAtlas, 0) \
  M(Sprite, setDirty, 1) \
  M(Sprite, setFlippedX, 1) \
  M(Sprite, setFlippedY, 1) \
  M(Sprite, removeAllChildrenWithCleanup, 1) \
  M(Sprite, setRotationSkewX, 1) \
  M(Sprite, setRotationSkewY, 1) \
  M(Sprite, setAtlasIndex, 1) \
  M(Sprite, setVertexRect, 1) \
  M(Sprite, setBlendFunc, 1) \
  M(Sprite, setBatchNode, 1) \
  M(Sprite, setTextureAtlas, 1) \
  M(Sprite, initWithSpriteFrame, 1) \
  M(Sprite, isFrameDisplayed, 1) \
  M(Sprite, initWithSpriteFrameName, 1) \
  M(Sprite, setDisplayFrameWithAnimationName, 2) \
  R(MX_FN(Sprite, initWithFile, 2)) \
  R(MX_FN(Sprite, initWithTexture, 3)) \
  R(MX_FN(Sprite, setSpriteFrame, 1)) \
  R(MX_FN(Sprite, setTexture, 1)) \
  R(MX_FN(Sprite, setTextureRect, 3)) \
  R(MX_FN(Sprite, ctor, 0))
// clang-format on
SPRITE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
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
// clang-format off
#define SPRITE_FRAME_METHODS(M, R) \
  M(SpriteFrame, hasAnchorPoint, 0) \
  M(SpriteFrame, isRotated, 0) \
  M(SpriteFrame, getAnchorPoint, 0) \
  M(SpriteFrame, getOffset, 0) \
  M(SpriteFrame, getOffsetInPixels, 0) \
  M(SpriteFrame, getOriginalSize, 0) \
  M(SpriteFrame, getOriginalSizeInPixels, 0) \
  M(SpriteFrame, getRect, 0) \
  M(SpriteFrame, getRectInPixels, 0) \
  M(SpriteFrame, getTexture, 0) \
  M(SpriteFrame, clone, 0) \
  M(SpriteFrame, setAnchorPoint, 1) \
  M(SpriteFrame, setOffset, 1) \
  M(SpriteFrame, setOffsetInPixels, 1) \
  M(SpriteFrame, setOriginalSize, 1) \
  M(SpriteFrame, setOriginalSizeInPixels, 1) \
  M(SpriteFrame, setRect, 1) \
  M(SpriteFrame, setRectInPixels, 1) \
  M(SpriteFrame, setRotated, 1) \
  M(SpriteFrame, setTexture, 1) \
  R(MX_FN(SpriteFrame, initWithTexture, 5)) \
  R(MX_FN(SpriteFrame, initWithTextureFilename, 5)) \
  R(MX_FN(SpriteFrame, ctor, 0))
// clang-format on
SPRITE_FRAME_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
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
// clang-format off
#define SPRITE_BATCH_NODE_METHODS(M, R) \
  M(SpriteBatchNode, increaseAtlasCapacity, 0) \
  M(SpriteBatchNode, getBlendFunc, 0) \
  M(SpriteBatchNode, getTexture, 0) \
  M(SpriteBatchNode, getTextureAtlas, 0) \
  M(SpriteBatchNode, reorderBatch, 1) \
  M(SpriteBatchNode, setBlendFunc, 1) \
  M(SpriteBatchNode, setTexture, 1) \
  M(SpriteBatchNode, setTextureAtlas, 1) \
  M(SpriteBatchNode, appendChild, 1) \
  M(SpriteBatchNode, removeSpriteFromAtlas, 1) \
  M(SpriteBatchNode, highestAtlasIndexInChild, 1) \
  M(SpriteBatchNode, lowestAtlasIndexInChild, 1) \
  M(SpriteBatchNode, atlasIndexForChild, 2) \
  M(SpriteBatchNode, rebuildIndexInOrder, 2) \
  M(SpriteBatchNode, insertQuadFromSprite, 2) \
  M(SpriteBatchNode, removeChildAtIndex, 2) \
  M(SpriteBatchNode, addSpriteWithoutQuad, 3) \
  R(MX_FN(SpriteBatchNode, initWithFile, 2)) \
  R(MX_FN(SpriteBatchNode, initWithTexture, 2)) \
  R(MX_FN(SpriteBatchNode, ctor, 0))
// clang-format on
SPRITE_BATCH_NODE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD_DEFAULTS(SpriteBatchNode, initWithFile, &SpriteBatchNode::initWithFile, 1, ssize_t(29))
MX_METHOD_DEFAULTS(SpriteBatchNode, initWithTexture, &SpriteBatchNode::initWithTexture, 1, ssize_t(29))
MX_FACTORY_DEFAULTS(SpriteBatchNode, create, &SpriteBatchNode::create, 1, ssize_t(29))
MX_FACTORY_DEFAULTS(SpriteBatchNode, createWithTexture, &SpriteBatchNode::createWithTexture, 1, ssize_t(29))

// ---- SpriteFrameCache
// clang-format off
#define SPRITE_FRAME_CACHE_METHODS(M, R) \
  M(SpriteFrameCache, addSpriteFrame, 2) \
  R(MX_FN_AS("addSpriteFrames", js_mirelx_SpriteFrameCache_addSpriteFramesWithFile, 2)) \
  M(SpriteFrameCache, addSpriteFramesWithFileContent, 2) \
  R(MX_FN_AS("getSpriteFrame", js_mirelx_SpriteFrameCache_getSpriteFrameByName, 1)) \
  M(SpriteFrameCache, init, 0) \
  M(SpriteFrameCache, isSpriteFramesWithFileLoaded, 1) \
  M(SpriteFrameCache, reloadTexture, 1) \
  M(SpriteFrameCache, removeSpriteFrameByName, 1) \
  M(SpriteFrameCache, removeSpriteFramesFromFile, 1) \
  M(SpriteFrameCache, removeSpriteFramesFromFileContent, 1) \
  M(SpriteFrameCache, removeSpriteFramesFromTexture, 1) \
  M(SpriteFrameCache, removeSpriteFrames, 0) \
  M(SpriteFrameCache, removeUnusedSpriteFrames, 0)
// clang-format on
SPRITE_FRAME_CACHE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD_OVERLOADS(SpriteFrameCache, addSpriteFramesWithFile,
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, const std::string&)),
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&, Texture2D*)),
                    MX_MEMBER(SpriteFrameCache, addSpriteFramesWithFile, void(const std::string&)))
MX_METHOD(SpriteFrameCache, getSpriteFrameByName)
MX_SINGLETON(SpriteFrameCache, getInstance, &SpriteFrameCache::getInstance)
MX_STATIC(SpriteFrameCache, destroyInstance, &SpriteFrameCache::destroyInstance)

// ---- AnimationCache
// clang-format off
#define ANIMATION_CACHE_METHODS(M, R) \
  M(AnimationCache, addAnimation, 2) \
  M(AnimationCache, addAnimationsWithDictionary, 2) \
  R(MX_FN_AS("addAnimations", js_mirelx_AnimationCache_addAnimationsWithFile, 1)) \
  M(AnimationCache, removeAnimation, 1) \
  M(AnimationCache, getAnimation, 1) \
  M(AnimationCache, init, 0) \
  R(MX_FN(AnimationCache, ctor, 0))
// clang-format on
ANIMATION_CACHE_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD(AnimationCache, addAnimationsWithFile)
MX_SINGLETON(AnimationCache, getInstance, &AnimationCache::getInstance)
MX_STATIC(AnimationCache, destroyInstance, &AnimationCache::destroyInstance)

// ---- AnimationFrame
// clang-format off
#define ANIMATION_FRAME_METHODS(M, R) \
  M(AnimationFrame, initWithSpriteFrame, 3) \
  M(AnimationFrame, setSpriteFrame, 1) \
  M(AnimationFrame, getSpriteFrame, 0) \
  M(AnimationFrame, setDelayUnits, 1) \
  M(AnimationFrame, getDelayUnits, 0) \
  M(AnimationFrame, setUserInfo, 1) \
  R(MX_FN(AnimationFrame, getUserInfo, 0)) \
  M(AnimationFrame, clone, 0) \
  R(MX_FN(AnimationFrame, ctor, 0))
// clang-format on
ANIMATION_FRAME_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD_OVERLOADS(AnimationFrame, getUserInfo,
                    MX_MEMBER(AnimationFrame, getUserInfo, const mirel2d::ValueMap&() const),
                    MX_MEMBER(AnimationFrame, getUserInfo, mirel2d::ValueMap&()))
MX_FACTORY(AnimationFrame, create, &AnimationFrame::create)

// ---- Animation
// clang-format off
#define ANIMATION_METHODS(M, R) \
  M(Animation, addSpriteFrame, 1) \
  M(Animation, addSpriteFrameWithFile, 1) \
  M(Animation, addSpriteFrameWithTexture, 2) \
  M(Animation, setFrames, 1) \
  M(Animation, getFrames, 0) \
  M(Animation, initWithAnimationFrames, 3) \
  R(MX_FN(Animation, initWithSpriteFrames, 3)) \
  M(Animation, init, 0) \
  M(Animation, getRestoreOriginalFrame, 0) \
  M(Animation, setRestoreOriginalFrame, 1) \
  M(Animation, getDelayPerUnit, 0) \
  M(Animation, getDuration, 0) \
  M(Animation, getTotalDelayUnits, 0) \
  M(Animation, setDelayPerUnit, 1) \
  M(Animation, getLoops, 0) \
  M(Animation, setLoops, 1) \
  M(Animation, clone, 0) \
  R(MX_FN(Animation, ctor, 0))
// clang-format on
ANIMATION_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_METHOD_DEFAULTS(Animation, initWithSpriteFrames, &Animation::initWithSpriteFrames, 1, 0.0f, 1u)
MX_STATIC_OVERLOADS(Animation, create, MX_STATIC_MEMBER(Animation, create, Animation*()), &animation_with_frames,
                    MX_STATIC_MEMBER(Animation, create,
                                     Animation*(const std::vector<AnimationFrame*>&, float, unsigned int)))
MX_FACTORY_DEFAULTS(Animation, createWithSpriteFrames, &Animation::createWithSpriteFrames, 1, 0.0f, 1u)

// ---- ProgressTimer
// clang-format off
#define PROGRESS_TIMER_METHODS(M, R) \
  M(ProgressTimer, initWithSprite, 1) \
  M(ProgressTimer, setSprite, 1) \
  M(ProgressTimer, getSprite, 0) \
  M(ProgressTimer, setType, 1) \
  M(ProgressTimer, getType, 0) \
  M(ProgressTimer, setPercentage, 1) \
  M(ProgressTimer, getPercentage, 0) \
  M(ProgressTimer, setMidpoint, 1) \
  M(ProgressTimer, setBarChangeRate, 1) \
  M(ProgressTimer, getMidpoint, 0) \
  M(ProgressTimer, getBarChangeRate, 0) \
  R(MX_FN(ProgressTimer, setReverseDirection, 1)) \
  M(ProgressTimer, isReverseDirection, 0) \
  R(MX_FN(ProgressTimer, ctor, 0))
// clang-format on
PROGRESS_TIMER_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
// One try, so that a wrong count gets the message without numbers.
MX_METHOD_OVERLOADS(ProgressTimer, setReverseDirection, &ProgressTimer::setReverseDirection)
MX_FACTORY(ProgressTimer, create, &ProgressTimer::create)

const JSFunctionSpec js_mirelx_Sprite_methods[] = {SPRITE_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

// No comma stands between the list and JS_FS_END, so each expanded entry has to bring its own
// trailing comma, M and R alike. The two init rows declare 5, the longer form, but both also
// accept just a source and a rect.
const JSFunctionSpec js_mirelx_SpriteFrame_methods[] = {SPRITE_FRAME_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// Both factories try the five-argument signature first and the two-argument one second, so
// create("a.png", rect) falls through to the second. There is no signature for three or four
// arguments: rotation, offset and size are given together or not at all. The two differ only in
// their first argument, a file name or a Texture2D.
const JSFunctionSpec js_mirelx_SpriteFrame_statics[] = {MX_FN(SpriteFrame, create, 5),
                                                        MX_FN(SpriteFrame, createWithTexture, 5), JS_FS_END};

// The initWithFile and initWithTexture rows are R entries because their bindings supply a default:
// initWithFile("a.png") calls the C++ member with ("a.png", 29). The row still says 2, the count
// with nothing left out. The other members, such as atlasIndexForChild with 2 or
// addSpriteWithoutQuad with 3, have no default.
const JSFunctionSpec js_mirelx_SpriteBatchNode_methods[] = {SPRITE_BATCH_NODE_METHODS(MX_LIST_ROW, MX_LIST_RAW)
                                                                JS_FS_END};
// These share the one-required-argument rule of the init pair, so create("a.png") becomes
// create("a.png", 29). The 29 is written out in four bindings, two inits and two factories, and
// all four must change together if objects made by a factory and by an init are to keep matching.
// The ssize_t cast gives the default that type instead of int.
const JSFunctionSpec js_mirelx_SpriteBatchNode_statics[] = {MX_FN(SpriteBatchNode, create, 2),
                                                            MX_FN(SpriteBatchNode, createWithTexture, 2), JS_FS_END};

// Two rows publish a script name that differs from the native: addSpriteFrames runs
// addSpriteFramesWithFile, and getSpriteFrame runs getSpriteFrameByName. The natives keep the C++
// names because the binding macros build them from the member name. addSpriteFrames tries two
// strings first, then a string with a Texture2D, then a string alone, so
// addSpriteFrames("a.plist") is answered by the last try.
const JSFunctionSpec js_mirelx_SpriteFrameCache_methods[] = {SPRITE_FRAME_CACHE_METHODS(MX_LIST_ROW, MX_LIST_RAW)
                                                                 JS_FS_END};
// getInstance is bound with MX_SINGLETON, not with the MX_FACTORY used for create functions,
// because it hands out the one shared cache instead of a new object per call. destroyInstance is
// an ordinary static and takes no arguments either.
const JSFunctionSpec js_mirelx_SpriteFrameCache_statics[] = {MX_FN(SpriteFrameCache, getInstance, 0),
                                                             MX_FN(SpriteFrameCache, destroyInstance, 0), JS_FS_END};

// As with the frame cache, one name is shortened for scripts: addAnimations runs
// addAnimationsWithFile and takes just the file. The dictionary form stays a separate method with
// 2 arguments, so the two are told apart by name and not by trying signatures in turn.
const JSFunctionSpec js_mirelx_AnimationCache_methods[] = {ANIMATION_CACHE_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// The same pair as for SpriteFrameCache, bound with the same two macros. The class name in the
// table's own name is what keeps the two caches' natives apart, so copy a row with care: its first
// argument selects the native.
const JSFunctionSpec js_mirelx_AnimationCache_statics[] = {MX_FN(AnimationCache, getInstance, 0),
                                                           MX_FN(AnimationCache, destroyInstance, 0), JS_FS_END};

// getUserInfo is an R entry because the member exists in a const and a non-const version, and its
// bare address would not say which is meant. Both versions take no arguments, so their order
// decides, and the const one is tried first. setUserInfo has a single signature and can stay an M
// entry.
const JSFunctionSpec js_mirelx_AnimationFrame_methods[] = {ANIMATION_FRAME_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// Bound from the plain address of create, with no default values, so the script passes all 3
// arguments, as it does for initWithSpriteFrame.
const JSFunctionSpec js_mirelx_AnimationFrame_statics[] = {MX_FN(AnimationFrame, create, 3), JS_FS_END};

// The two init methods look alike but differ in what may be left out. initWithSpriteFrames
// requires only the frames, so initWithSpriteFrames(frames) runs as (frames, 0.0f, 1u).
// initWithAnimationFrames is a plain M entry without defaults and expects all 3.
const JSFunctionSpec js_mirelx_Animation_methods[] = {ANIMATION_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// Scripts see Animation::create only as createWithAnimationFrames, as no row is called create. The
// 3 is the longest form; no arguments and two arguments work too, so
// createWithAnimationFrames(frames, 0.5) runs as create(frames, 0.5f, 1). A frames list alone
// matches none of the three signatures. createWithSpriteFrames does accept that, since its
// defaults 0.0f and 1u fill the rest.
const JSFunctionSpec js_mirelx_Animation_statics[] = {
    MX_FN_AS("createWithAnimationFrames", js_mirelx_Animation_create, 3), MX_FN(Animation, createWithSpriteFrames, 3),
    JS_FS_END};

// setReverseDirection must remain an R entry while it has its own MX_METHOD_OVERLOADS line. As an
// M entry it would be bound a second time by the declaring pass, and the same native name would be
// defined twice.
const JSFunctionSpec js_mirelx_ProgressTimer_methods[] = {PROGRESS_TIMER_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
// One signature and no defaults, hence MX_FACTORY with a bare address. If create ever gains a
// second C++ signature, that address becomes ambiguous and the binding has to list the signatures
// instead.
const JSFunctionSpec js_mirelx_ProgressTimer_statics[] = {MX_FN(ProgressTimer, create, 1), JS_FS_END};
