#pragma once
// Frame animations: each frame shows a sprite frame for `delayUnits` units
// of `delayPerUnit` seconds; the cache keeps named animations, also loaded
// from property lists (format 1: frame names with one delay; format 2:
// frames with their own delay units and user info, plus the sheets to load).

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Value.h"
#include "math/Geometry.h"

namespace mirel2d {

class SpriteFrame;
class Texture2D;

class AnimationFrame : public Ref {
 public:
  static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);
  AnimationFrame() = default;
  ~AnimationFrame() override;

  bool initWithSpriteFrame(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo);
  SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
  // Retained.
  void setSpriteFrame(SpriteFrame* frame);
  float getDelayUnits() const { return _delayUnits; }
  // Finite and not negative: others are refused (at creation: logged and taken as 0).
  void setDelayUnits(float delayUnits);
  const ValueMap& getUserInfo() const { return _userInfo; }
  ValueMap& getUserInfo() { return _userInfo; }
  void setUserInfo(const ValueMap& userInfo) { _userInfo = userInfo; }
  AnimationFrame* clone() const;

 private:
  SpriteFrame* _spriteFrame = nullptr;
  float _delayUnits = 0.0f;
  ValueMap _userInfo;
};

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f,
                                           unsigned int loops = 1);
  Animation() = default;
  ~Animation() override;

  bool init() { return initWithSpriteFrames({}, 0.0f, 1); }
  bool initWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);
  // One unit per frame.
  bool initWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f, unsigned int loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  // The whole image file as one frame.
  void addSpriteFrameWithFile(const std::string& filename);
  void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

  const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
  void setFrames(const std::vector<AnimationFrame*>& frames);
  float getTotalDelayUnits() const { return _totalDelayUnits; }
  float getDelayPerUnit() const { return _delayPerUnit; }
  // Seconds, finite and not negative: others are refused (at creation: logged and taken as 0).
  void setDelayPerUnit(float delayPerUnit);
  // One loop, in seconds.
  float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
  unsigned int getLoops() const { return _loops; }
  void setLoops(unsigned int loops) { _loops = loops; }
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
  // The frame shown `elapsed` seconds into a loop (the last one at the end); -1 when empty.
  int frameIndexAt(float elapsed) const;
  Animation* clone() const;

 private:
  std::vector<AnimationFrame*> _frames;
  float _totalDelayUnits = 0.0f;
  float _delayPerUnit = 0.0f;
  unsigned int _loops = 1;
  bool _restoreOriginalFrame = false;
};

class AnimationCache : public Ref {
 public:
  static AnimationCache* getInstance();
  static void destroyInstance();
  AnimationCache() = default;
  ~AnimationCache() override;

  bool init() { return true; }
  void addAnimation(Animation* animation, const std::string& name);
  void removeAnimation(const std::string& name);
  Animation* getAnimation(const std::string& name) const;
  // plist: the file the dictionary came from (sheets are found next to it).
  void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);
  void addAnimationsWithFile(const std::string& plist);

 private:
  void parseVersion1(const ValueMap& animations);
  void parseVersion2(const ValueMap& animations);

  std::map<std::string, Animation*> _animations;
};

}  // namespace mirel2d
