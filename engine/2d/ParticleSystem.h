#pragma once
// Particle emitters. A system emits up to its total number of particles at
// its emission rate for its duration; each particle lives its life, moving
// either under gravity (speed, direction, radial and tangential
// acceleration) or around the source (radius and rotation per second),
// while its colour, size and spin go from their start to their end values.
// Every start and end value has a variance: a particle takes
// value + variance * r with r uniform in [-1, 1) from the engine's random
// source (base/Random.h), so a seeded source replays a system exactly.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/TakesNumber.h"
#include "base/Types.h"
#include "base/Value.h"
#include "math/Vec2.h"

namespace mirel2d {

class ParticleBatchNode;
class Texture2D;

// The particles of one system, one array per attribute. Not counted: the
// owner deletes it; release() frees the arrays and may be called any number
// of times, before the destructor or instead of it.
class ParticleData {
 public:
  ParticleData() = default;
  ~ParticleData() { release(); }
  ParticleData(const ParticleData&) = delete;
  ParticleData& operator=(const ParticleData&) = delete;

  // Room for count particles (0 < count <= ParticleSystem::kMaxParticles);
  // false, leaving the record empty, otherwise.
  bool init(int count);
  void release();
  // Particle p1 takes the values of p2; indices outside the record are refused.
  void copyParticle(int p1, int p2);
  // Grows or shrinks the arrays, keeping the first values.
  bool resize(int count);
  unsigned int getMaxCount() const { return maxCount; }

  std::vector<float> posx, posy, startPosX, startPosY;
  std::vector<float> colorR, colorG, colorB, colorA;
  std::vector<float> deltaColorR, deltaColorG, deltaColorB, deltaColorA;
  std::vector<float> size, deltaSize, rotation, deltaRotation, timeToLive;
  std::vector<unsigned int> atlasIndex;
  struct {
    std::vector<float> dirX, dirY, radialAccel, tangentialAccel;
  } modeA;
  struct {
    std::vector<float> angle, degreesPerSecond, radius, deltaRadius;
  } modeB;
  unsigned int maxCount = 0;
};

class ParticleSystem : public Node {
 public:
  enum class Mode { GRAVITY = 0, RADIUS = 1 };
  // FREE: particles stay where they were emitted in the world; RELATIVE:
  // they stay put relative to the parent; GROUPED: they move with the system.
  enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
  static constexpr int DURATION_INFINITY = -1;
  static constexpr int START_SIZE_EQUAL_TO_END_SIZE = -1;
  static constexpr int START_RADIUS_EQUAL_TO_END_RADIUS = -1;
  // Most particles a system holds.
  static constexpr int kMaxParticles = 65536;

  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(int numberOfParticles);
  ParticleSystem();
  ~ParticleSystem() override;

  bool init() override;
  bool initWithFile(const std::string& plistFile);
  bool initWithDictionary(const ValueMap& dictionary);
  // dirname: the folder a texture file named by the dictionary is looked up in.
  bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname);
  virtual bool initWithTotalParticles(int numberOfParticles);

  // Emits count more particles now (no more than there is room for).
  void addParticles(int count);
  void stopSystem();
  void resetSystem();
  bool isFull() const { return static_cast<int>(_particleCount) == _totalParticles; }
  virtual void updateParticleQuads() {}
  virtual void postStep() {}
  virtual void updateWithNoTime() { update(0.0f); }
  virtual bool isAutoRemoveOnFinish() const { return _isAutoRemoveOnFinish; }
  virtual void setAutoRemoveOnFinish(bool value) { _isAutoRemoveOnFinish = value; }

  // Gravity mode (ignored, with a log line, in radius mode).
  virtual const Vec2& getGravity();
  virtual void setGravity(const Vec2& gravity);
  virtual float getSpeed() const;
  virtual void setSpeed(float speed);
  virtual float getSpeedVar() const;
  virtual void setSpeedVar(float speedVar);
  virtual float getTangentialAccel() const;
  virtual void setTangentialAccel(float t);
  virtual float getTangentialAccelVar() const;
  virtual void setTangentialAccelVar(float t);
  virtual float getRadialAccel() const;
  virtual void setRadialAccel(float t);
  virtual float getRadialAccelVar() const;
  virtual void setRadialAccelVar(float t);
  virtual bool getRotationIsDir() const;
  virtual void setRotationIsDir(bool t);
  // Radius mode.
  virtual float getStartRadius() const;
  virtual void setStartRadius(float startRadius);
  virtual float getStartRadiusVar() const;
  virtual void setStartRadiusVar(float startRadiusVar);
  virtual float getEndRadius() const;
  virtual void setEndRadius(float endRadius);
  virtual float getEndRadiusVar() const;
  virtual void setEndRadiusVar(float endRadiusVar);
  virtual float getRotatePerSecond() const;
  virtual void setRotatePerSecond(float degrees);
  virtual float getRotatePerSecondVar() const;
  virtual void setRotatePerSecondVar(float degrees);

  virtual bool isActive() const { return _isActive; }
  virtual bool isBlendAdditive() const;
  virtual void setBlendAdditive(bool value);
  virtual ParticleBatchNode* getBatchNode() const { return _batchNode; }
  // Not retained: only the batch node that is the system's parent is taken
  // (it clears itself when the system leaves it or it goes); others are refused.
  virtual void setBatchNode(ParticleBatchNode* batchNode);
  int getAtlasIndex() const { return _atlasIndex; }
  void setAtlasIndex(int index) { _atlasIndex = index; }
  unsigned int getParticleCount() const { return _particleCount; }
  float getDuration() const { return _duration; }
  void setDuration(float duration) {
    if (takesNumber(duration, "ParticleSystem::setDuration")) _duration = duration;
  }
  const Vec2& getSourcePosition() const { return _sourcePosition; }
  void setSourcePosition(const Vec2& pos) {
    if (takesNumber(pos, "ParticleSystem::setSourcePosition")) _sourcePosition = pos;
  }
  const Vec2& getPosVar() const { return _posVar; }
  void setPosVar(const Vec2& pos) {
    if (takesNumber(pos, "ParticleSystem::setPosVar")) _posVar = pos;
  }
  float getLife() const { return _life; }
  void setLife(float life) {
    if (takesNumber(life, "ParticleSystem::setLife")) _life = life;
  }
  float getLifeVar() const { return _lifeVar; }
  void setLifeVar(float lifeVar) {
    if (takesNumber(lifeVar, "ParticleSystem::setLifeVar")) _lifeVar = lifeVar;
  }
  float getAngle() const { return _angle; }
  void setAngle(float angle) {
    if (takesNumber(angle, "ParticleSystem::setAngle")) _angle = angle;
  }
  float getAngleVar() const { return _angleVar; }
  void setAngleVar(float angleVar) {
    if (takesNumber(angleVar, "ParticleSystem::setAngleVar")) _angleVar = angleVar;
  }
  Mode getEmitterMode() const { return _emitterMode; }
  // Values other than the two modes are refused.
  void setEmitterMode(Mode mode);
  float getStartSize() const { return _startSize; }
  void setStartSize(float startSize) {
    if (takesNumber(startSize, "ParticleSystem::setStartSize")) _startSize = startSize;
  }
  float getStartSizeVar() const { return _startSizeVar; }
  void setStartSizeVar(float sizeVar) {
    if (takesNumber(sizeVar, "ParticleSystem::setStartSizeVar")) _startSizeVar = sizeVar;
  }
  float getEndSize() const { return _endSize; }
  void setEndSize(float endSize) {
    if (takesNumber(endSize, "ParticleSystem::setEndSize")) _endSize = endSize;
  }
  float getEndSizeVar() const { return _endSizeVar; }
  void setEndSizeVar(float sizeVar) {
    if (takesNumber(sizeVar, "ParticleSystem::setEndSizeVar")) _endSizeVar = sizeVar;
  }
  const Color4F& getStartColor() const { return _startColor; }
  void setStartColor(const Color4F& color) {
    if (takesNumber(color, "ParticleSystem::setStartColor")) _startColor = color;
  }
  const Color4F& getStartColorVar() const { return _startColorVar; }
  void setStartColorVar(const Color4F& color) {
    if (takesNumber(color, "ParticleSystem::setStartColorVar")) _startColorVar = color;
  }
  const Color4F& getEndColor() const { return _endColor; }
  void setEndColor(const Color4F& color) {
    if (takesNumber(color, "ParticleSystem::setEndColor")) _endColor = color;
  }
  const Color4F& getEndColorVar() const { return _endColorVar; }
  void setEndColorVar(const Color4F& color) {
    if (takesNumber(color, "ParticleSystem::setEndColorVar")) _endColorVar = color;
  }
  float getStartSpin() const { return _startSpin; }
  void setStartSpin(float spin) {
    if (takesNumber(spin, "ParticleSystem::setStartSpin")) _startSpin = spin;
  }
  float getStartSpinVar() const { return _startSpinVar; }
  void setStartSpinVar(float pinVar) {
    if (takesNumber(pinVar, "ParticleSystem::setStartSpinVar")) _startSpinVar = pinVar;
  }
  float getEndSpin() const { return _endSpin; }
  void setEndSpin(float endSpin) {
    if (takesNumber(endSpin, "ParticleSystem::setEndSpin")) _endSpin = endSpin;
  }
  float getEndSpinVar() const { return _endSpinVar; }
  void setEndSpinVar(float endSpinVar) {
    if (takesNumber(endSpinVar, "ParticleSystem::setEndSpinVar")) _endSpinVar = endSpinVar;
  }
  float getEmissionRate() const { return _emissionRate; }
  // Particles a second (NaN, infinite and negative rates are refused).
  void setEmissionRate(float rate);
  virtual int getTotalParticles() const { return _totalParticles; }
  // Counts outside [0, kMaxParticles] are refused; particles past a smaller
  // total are dropped.
  virtual void setTotalParticles(int totalParticles);
  PositionType getPositionType() const { return _positionType; }
  // Values other than the three types are refused.
  void setPositionType(PositionType type);
  const std::string& getResourceFile() const { return _plistFile; }

  // Texture and blending (retained texture; null draws flat-coloured squares).
  virtual Texture2D* getTexture() const { return _texture; }
  virtual void setTexture(Texture2D* texture);
  virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

  // Playing: start resumes emission, stop ends it (particles live on).
  virtual void start() { resetSystem(); }
  virtual void stop() { stopSystem(); }
  virtual bool isPaused() const { return _emissionsPaused; }
  virtual void pauseEmissions() { _emissionsPaused = true; }
  virtual void resumeEmissions() { _emissionsPaused = false; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Where particle i is drawn, in the system's space (position type applied).
  Vec2 drawnPosition(unsigned int i) const;
  // The same with the world-to-node transform and emitter origin of this
  // frame worked out once for all particles.
  Vec2 drawnPosition(unsigned int i, const Mat4& worldToNode, const Vec2& origin) const;
  const ParticleData& getParticleData() const { return _particleData; }

 protected:
  void updateBlendFunc();
  // Initialises particles [_particleCount, _particleCount + count).
  void initParticles(unsigned int count);
  // The point particles are measured from, per position type.
  Vec2 emitterOrigin() const;
  bool gravityMode(const char* what) const;
  bool radiusMode(const char* what) const;

  ParticleData _particleData;
  struct {
    Vec2 gravity;
    float speed = 0, speedVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    bool rotationIsDir = false;
  } _modeA;
  struct {
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
  } _modeB;

  std::string _plistFile;
  float _elapsed = 0.0f;
  float _emitCounter = 0.0f;
  bool _isBlendAdditive = false;
  bool _transformSystemDirty = false;
  int _allocatedParticles = 0;
  bool _isActive = true;
  unsigned int _particleCount = 0;
  float _duration = 0.0f;
  Vec2 _sourcePosition;
  Vec2 _posVar;
  float _life = 0, _lifeVar = 0, _angle = 0, _angleVar = 0;
  Mode _emitterMode = Mode::GRAVITY;
  float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
  Color4F _startColor, _startColorVar, _endColor, _endColorVar;
  float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
  float _emissionRate = 0.0f;
  int _totalParticles = 0;
  Texture2D* _texture = nullptr;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  bool _isAutoRemoveOnFinish = false;
  PositionType _positionType = PositionType::FREE;
  bool _emissionsPaused = false;
  ParticleBatchNode* _batchNode = nullptr;
  int _atlasIndex = 0;
  bool _yCoordFlipped = false;
};

}  // namespace mirel2d
