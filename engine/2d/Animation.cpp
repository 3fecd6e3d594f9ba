/*
 * Builds sprite-frame animations and keeps them under names. An AnimationFrame pairs one sprite
 * frame with a length in units, an Animation holds an ordered list of them and turns units into
 * seconds, and the cache maps names to animations. A property list goes from addAnimationsWithFile
 * through addAnimationsWithDictionary, which loads the listed sheets first, to one of two parsers
 * that look up sprite frames in SpriteFrameCache and pass finished animations to addAnimation.
 * Ownership is by reference count: an animation retains its frames until they are replaced or it
 * is destroyed, and the create functions return autoreleased objects.
 */
#include "2d/Animation.h"

#include <cmath>

#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {
AnimationCache* s_sharedAnimationCache = nullptr;

// Looks a key up without inserting it and gives the shared Value::Null when it is absent, so the
// parsers can test isNull() to choose a default. The reference points into the map and lasts as
// long as that entry does.
const Value& field(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? Value::Null : it->second;
}
// A delay a script or a file gives is a time: NaN, an infinite or a
// negative one would make the animation's duration meaningless.
bool valid_delay(float delay, const char* caller) {
  if (std::isfinite(delay) && delay >= 0.0f) return true;
  log("%s: invalid delay %g", caller, static_cast<double>(delay));
  return false;
}
}  // namespace

// ---- AnimationFrame

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
  auto* frame = new AnimationFrame();
  frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
  frame->autorelease();
  return frame;
}

AnimationFrame::~AnimationFrame() {
  if (_spriteFrame) _spriteFrame->release();
}

bool AnimationFrame::initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo) {
  setSpriteFrame(spriteFrame);
  // A refused delay becomes 0 here, because a new frame has no earlier value to keep;
  // setDelayUnits leaves the current one in place instead.
  _delayUnits = valid_delay(delayUnits, "AnimationFrame::initWithSpriteFrame") ? delayUnits : 0.0f;
  _userInfo = userInfo;
  return true;
}

void AnimationFrame::setDelayUnits(float delayUnits) {
  if (valid_delay(delayUnits, "AnimationFrame::setDelayUnits")) _delayUnits = delayUnits;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) { holdRef(this, _spriteFrame, frame); }

AnimationFrame* AnimationFrame::clone() const {
  auto* copy = new AnimationFrame();
  copy->initWithSpriteFrame(_spriteFrame ? _spriteFrame->clone() : nullptr, _delayUnits, _userInfo);
  copy->autorelease();
  return copy;
}

// ---- Animation

Animation* Animation::create() {
  auto* animation = new Animation();
  animation->init();
  animation->autorelease();
  return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
  auto* animation = new Animation();
  animation->initWithAnimationFrames(frames, delayPerUnit, loops);
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
  auto* animation = new Animation();
  animation->initWithSpriteFrames(frames, delay, loops);
  animation->autorelease();
  return animation;
}

Animation::~Animation() {
  // No null test is needed: setFrames skips null entries and addSpriteFrame refuses them.
  for (AnimationFrame* frame : _frames) frame->release();
}

bool Animation::initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                        unsigned int loops) {
  _delayPerUnit = valid_delay(delayPerUnit, "Animation::initWithAnimationFrames") ? delayPerUnit : 0.0f;
  _loops = loops;
  setFrames(frames);
  return true;
}

void Animation::setDelayPerUnit(float delayPerUnit) {
  if (valid_delay(delayPerUnit, "Animation::setDelayPerUnit")) _delayPerUnit = delayPerUnit;
}

// Wraps each non-null sprite frame in a one-unit AnimationFrame, so delay becomes the seconds per
// frame: four frames with a delay of 0.25 last 4 * 0.25 = 1 second per loop.
bool Animation::initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
  std::vector<AnimationFrame*> animationFrames;
  for (SpriteFrame* frame : frames) {
    if (!frame) continue;
    animationFrames.push_back(AnimationFrame::create(frame, 1.0f, ValueMap()));
  }
  return initWithAnimationFrames(animationFrames, delay, loops);
}

// Replaces the whole list and sums _totalDelayUnits again from zero. The old frames are set aside
// and released after the new ones are retained, so a frame found in both lists does not drop to
// zero references in between.
void Animation::setFrames(const std::vector<AnimationFrame*>& frames) {
  std::vector<AnimationFrame*> old;
  old.swap(_frames);
  _totalDelayUnits = 0;
  for (AnimationFrame* frame : frames) {
    if (!frame) continue;
    frame->retain();
    scriptAttachRef(this, frame);
    _frames.push_back(frame);
    _totalDelayUnits += frame->getDelayUnits();
  }
  for (AnimationFrame* frame : old) {
    scriptDetachRef(this, frame);
    frame->release();
  }
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    log("Animation::addSpriteFrame: no frame");
    return;
  }
  AnimationFrame* animationFrame = AnimationFrame::create(frame, 1.0f, ValueMap());
  animationFrame->retain();
  scriptAttachRef(this, animationFrame);
  _frames.push_back(animationFrame);
  // Must equal the units passed to create above, because getDuration multiplies this sum and does
  // not walk the frames.
  _totalDelayUnits += 1.0f;
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (!texture) return;
  const Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
  addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
  addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

int Animation::frameIndexAt(float elapsed) const {
  if (_frames.empty()) return -1;
  const float unit = _delayPerUnit;
  float start = 0;
  for (size_t i = 0; i < _frames.size(); ++i) {
    start += _frames[i]->getDelayUnits() * unit;
    if (elapsed < start) return static_cast<int>(i);
  }
  return static_cast<int>(_frames.size() - 1);
}

Animation* Animation::clone() const {
  auto* copy = new Animation();
  std::vector<AnimationFrame*> frames;
  // The clones are autoreleased; the retain in setFrames is what keeps them for the copy, which
  // shares no AnimationFrame with this animation.
  for (AnimationFrame* frame : _frames) frames.push_back(frame->clone());
  copy->initWithAnimationFrames(frames, _delayPerUnit, _loops);
  copy->setRestoreOriginalFrame(_restoreOriginalFrame);
  copy->autorelease();
  return copy;
}

// ---- AnimationCache

AnimationCache* AnimationCache::getInstance() {
  if (!s_sharedAnimationCache) s_sharedAnimationCache = new AnimationCache();
  return s_sharedAnimationCache;
}

void AnimationCache::destroyInstance() {
  if (!s_sharedAnimationCache) return;
  AnimationCache* cache = s_sharedAnimationCache;
  // Cleared before the release, so code that runs during the destruction cannot reach the dying
  // cache through the static pointer.
  s_sharedAnimationCache = nullptr;
  cache->release();
}

AnimationCache::~AnimationCache() {
  // addAnimation refuses null before it touches the map, so each entry holds an animation.
  for (auto& entry : _animations) entry.second->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (!animation) {
    log("AnimationCache::addAnimation: no animation");
    return;
  }
  // A new name gets a null slot here and a used name yields its old animation. The slot is bound
  // by reference so that holdRef works on the pointer inside the map.
  Animation*& slot = _animations[name];
  holdRef(this, slot, animation);
}

void AnimationCache::removeAnimation(const std::string& name) {
  auto found = _animations.find(name);
  if (found == _animations.end()) return;
  Animation* animation = found->second;
  _animations.erase(found);
  scriptDetachRef(this, animation);
  animation->release();
}

// Adds no reference: a caller that needs the animation beyond its removal from the cache has to
// retain it.
Animation* AnimationCache::getAnimation(const std::string& name) const {
  auto found = _animations.find(name);
  return found == _animations.end() ? nullptr : found->second;
}

// Each frame gets one unit, so the entry's delay is the seconds per frame, and loops is fixed at
// 1. Frame names missing from SpriteFrameCache are logged and skipped, which shortens the
// animation.
void AnimationCache::parseVersion1(const ValueMap& animations) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const auto& entry : animations) {
    const ValueMap& description = entry.second.asValueMap();
    const float delay = field(description, "delay").asFloat();
    std::vector<AnimationFrame*> animationFrames;
    for (const Value& name : field(description, "frames").asValueVector()) {
      SpriteFrame* frame = frames->getSpriteFrameByName(name.asString());
      if (!frame) {
        log("AnimationCache: animation '%s' refers to the missing frame '%s'", entry.first.c_str(),
            name.asString().c_str());
        continue;
      }
      animationFrames.push_back(AnimationFrame::create(frame, 1.0f, ValueMap()));
    }
    // Nothing is stored in this case, so an animation added earlier under the same name stays.
    if (animationFrames.empty()) {
      log("AnimationCache: animation '%s' has no usable frames", entry.first.c_str());
      continue;
    }
    addAnimation(Animation::create(animationFrames, delay, 1), entry.first);
  }
}

void AnimationCache::parseVersion2(const ValueMap& animations) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const auto& entry : animations) {
    const ValueMap& description = entry.second.asValueMap();
    const Value& loopsValue = field(description, "loops");
    // A missing entry means one loop, while a 0 written in the file is passed on as it is.
    const unsigned int loops = loopsValue.isNull() ? 1u : loopsValue.asUnsignedInt();
    std::vector<AnimationFrame*> animationFrames;
    for (const Value& item : field(description, "frames").asValueVector()) {
      const ValueMap& frameInfo = item.asValueMap();
      const std::string name = field(frameInfo, "spriteframe").asString();
      SpriteFrame* frame = frames->getSpriteFrameByName(name);
      if (!frame) {
        log("AnimationCache: animation '%s' refers to the missing frame '%s'", entry.first.c_str(), name.c_str());
        continue;
      }
      const Value& units = field(frameInfo, "delayUnits");
      animationFrames.push_back(AnimationFrame::create(frame, units.isNull() ? 1.0f : units.asFloat(),
                                                       field(frameInfo, "notification").asValueMap()));
    }
    if (animationFrames.empty()) {
      log("AnimationCache: animation '%s' has no usable frames", entry.first.c_str());
      continue;
    }
    Animation* animation = Animation::create(animationFrames, field(description, "delayPerUnit").asFloat(), loops);
    animation->setRestoreOriginalFrame(field(description, "restoreOriginalFrame").asBool());
    addAnimation(animation, entry.first);
  }
}

void AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist) {
  const Value& animations = field(dictionary, "animations");
  if (animations.getType() != Value::Type::MAP) {
    log("AnimationCache: no \"animations\" dict");
    return;
  }
  // Stays 1 when there is no properties dict or it has no format entry.
  int version = 1;
  const Value& properties = field(dictionary, "properties");
  if (properties.getType() == Value::Type::MAP) {
    const ValueMap& props = properties.asValueMap();
    const Value& format = field(props, "format");
    if (!format.isNull()) version = format.asInt();
    // The sheets are loaded before either parser runs, since both look frames up by name and drop
    // those they do not find.
    for (const Value& sheet : field(props, "spritesheets").asValueVector()) {
      const std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(sheet.asString(), plist);
      SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
    }
  }
  if (version == 1) {
    parseVersion1(animations.asValueMap());
  } else if (version == 2) {
    parseVersion2(animations.asValueMap());
  } else {
    log("AnimationCache: unsupported animation format %d", version);
  }
}

void AnimationCache::addAnimationsWithFile(const std::string& plist) {
  if (plist.empty()) {
    log("AnimationCache::addAnimationsWithFile: empty file name");
    return;
  }
  const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(full);
  if (dictionary.empty()) {
    log("AnimationCache: nothing read from %s", plist.c_str());
    return;
  }
  addAnimationsWithDictionary(dictionary, full);
}

}  // namespace mirel2d
