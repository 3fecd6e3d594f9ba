// Core of the skeletal runtime: poolable objects, geometry, events, and the
// interfaces an embedder implements (displays, animatables).
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dragonBones {

// One line per refused input or misuse; embedders route it to their log.
void log(const std::string& line);
void setLogHandler(std::function<void(const std::string&)> handler);

class BaseObject {
 public:
  virtual ~BaseObject() = default;

  // Small sequential indexes from 1, so they survive any integer conversion.
  virtual std::size_t getClassTypeIndex() const = 0;
  // Resets the object to its freshly made state. Must be safe to run twice.
  virtual void clearForReuse() = 0;

  // Refused with a log line while the object is in use (_inUse). A return
  // asked for while one is under way (from code its clearing runs) does nothing.
  void returnToPool();
  bool isPooled() const { return _pooled; }
  // Being cleared on its way to the pool: nothing may take it in now.
  bool _isReturning() const { return _returning; }
  // Why the object cannot go to its pool now (something still points at
  // it); null when it can.
  virtual const char* _inUse() const;

  // The data object holding this one (an armature's bone data, an atlas's
  // region): only the holder returns it, after letting go.
  const BaseObject* _getOwner() const { return _owner; }
  void _setOwner(const BaseObject* owner) { _owner = owner; }
  // Holders that do not own the object (factories): it stays out of its pool
  // while any holds it.
  void _hold() { ++_holders; }
  void _unhold() {
    if (_holders > 0) --_holders;
  }

  static std::size_t nextTypeIndex();
  // 0 as type index: every pool and the default for pools made later.
  static void setMaxCount(std::size_t typeIndex, std::size_t maxCount);
  static void clearPool(std::size_t typeIndex = 0);
  static std::size_t pooledCount(std::size_t typeIndex);
  // Told about every object that goes into a pool or is deleted by one.
  static void setReleaseHook(std::function<void(BaseObject*)> hook);

  template <class T>
  static T* borrowObject() {
    if (BaseObject* o = _takeFromPool(T::getTypeIndex())) return static_cast<T*>(o);
    return new T();
  }

 protected:
  // False defers the return (an armature in the middle of its advance).
  virtual bool _readyForPool() { return true; }

 private:
  static BaseObject* _takeFromPool(std::size_t typeIndex);
  bool _pooled = false;
  bool _returning = false;
  const BaseObject* _owner = nullptr;
  std::size_t _holders = 0;
};

#define DRAGONBONES_TYPE(CLASS)                                   \
 public:                                                          \
  static std::size_t getTypeIndex() {                             \
    static const std::size_t index = BaseObject::nextTypeIndex(); \
    return index;                                                 \
  }                                                               \
  std::size_t getClassTypeIndex() const override { return CLASS::getTypeIndex(); }

constexpr float PI = 3.14159265358979323846f;
constexpr float PI_D = PI * 2.f;
constexpr float ANGLE_TO_RADIAN = PI / 180.f;

struct Point {
  float x = 0.f, y = 0.f;
};

struct Rectangle {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

struct ColorTransform {
  float alphaMultiplier = 1.f, redMultiplier = 1.f, greenMultiplier = 1.f, blueMultiplier = 1.f;
  int alphaOffset = 0, redOffset = 0, greenOffset = 0, blueOffset = 0;
  bool operator==(const ColorTransform& o) const;
  bool operator!=(const ColorTransform& o) const { return !(*this == o); }
};

class Matrix {
 public:
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
  // this = this * other (other applied first).
  Matrix& concat(const Matrix& o) {
    const Matrix m = *this;
    a = m.a * o.a + m.c * o.b;
    b = m.b * o.a + m.d * o.b;
    c = m.a * o.c + m.c * o.d;
    d = m.b * o.c + m.d * o.d;
    tx = m.a * o.tx + m.c * o.ty + m.tx;
    ty = m.b * o.tx + m.d * o.ty + m.ty;
    return *this;
  }
  // In double: a product of two floats is exact there, so only a truly
  // singular matrix gives 0, and no scale a float holds overflows it.
  double determinant() const { return static_cast<double>(a) * d - static_cast<double>(b) * c; }
  // Whether the matrix mirrors (a negative determinant).
  bool mirrors() const { return determinant() < 0.0; }
  // A singular matrix (or one of Infinity or NaN) becomes the identity; an
  // inverse past the float range saturates there.
  Matrix& invert();
  void transformPoint(float x, float y, float& outX, float& outY, bool delta = false) const {
    outX = a * x + c * y + (delta ? 0.f : tx);
    outY = b * x + d * y + (delta ? 0.f : ty);
  }
};

// Decomposed 2D transform, y pointing down; rotation is skewY.
class Transform {
 public:
  float x = 0.f, y = 0.f, skewX = 0.f, skewY = 0.f, scaleX = 1.f, scaleY = 1.f;

  static float normalizeRadian(float value) {
    const float turned = value + PI;
    // Within a turn the remainder is the value itself.
    const float r = std::fabs(turned) < PI_D ? turned : std::fmod(turned, PI_D);
    return r > 0.f ? r - PI : r + PI;
  }
  float getRotation() const { return skewY; }
  void setRotation(float value) {
    const float delta = value - skewY;
    skewX += delta;
    skewY += delta;
  }
  Transform& identity();
  // Offsets add, scales multiply.
  Transform& add(const Transform& value) {
    x += value.x;
    y += value.y;
    skewX += value.skewX;
    skewY += value.skewY;
    scaleX *= value.scaleX;
    scaleY *= value.scaleY;
    return *this;
  }
  Transform& fromMatrix(const Matrix& m);
  // Like fromMatrix, but angles from the quarter-turn arctangent and, where
  // this transform's scales are not negative, positive scales with the turn
  // moved instead: the decomposition bones inherit from and IK works on.
  Transform& decompose(const Matrix& m);
  void toMatrix(Matrix& m) const;
  bool operator==(const Transform& o) const {
    return x == o.x && y == o.y && skewX == o.skewX && skewY == o.skewY && scaleX == o.scaleX && scaleY == o.scaleY;
  }
  bool operator!=(const Transform& o) const { return !(*this == o); }
};

// Four floats in one register: each lane takes the same steps as one float
// alone, and gives the same bits.
typedef float Quad __attribute__((vector_size(16)));

// A float, or floats in a register, from or to consecutive floats.
template <class T>
inline T load(const float* at) {
  T value;
  __builtin_memcpy(&value, at, sizeof value);
  return value;
}
template <class T>
inline void store(float* at, T value) {
  __builtin_memcpy(at, &value, sizeof value);
}

// Equal bit for bit (a zero's sign and NaNs included): what gives the same results.
inline bool sameBits(float a, float b) { return __builtin_bit_cast(unsigned, a) == __builtin_bit_cast(unsigned, b); }

// The sines and cosines of the two angles a transform's matrix was last made
// from: an angle that kept its value (bit for bit) is not turned again.
class AngleCache {
 public:
  void toMatrix(const Transform& t, Matrix& m) {
    if (!sameBits(t.skewY, _angleY) || !sameBits(t.skewX, _angleX)) _turn(t.skewX, t.skewY);
    const Turned& v = _turned;
    m.a = v.cosY * t.scaleX;
    m.b = v.sinY * t.scaleX;
    m.c = -v.sinX * t.scaleY;
    m.d = v.cosX * t.scaleY;
    m.tx = t.x;
    m.ty = t.y;
  }
  // Those of the two angles in one register: sin x, cos x, sin y, cos y.
  Quad turned(float angleX, float angleY) {
    if (!sameBits(angleY, _angleY) || !sameBits(angleX, _angleX)) _turn(angleX, angleY);
    Quad v;
    __builtin_memcpy(&v, &_turned, sizeof v);
    return v;
  }

 private:
  struct Turned {
    float sinX = 0.f, cosX = 1.f, sinY = 0.f, cosY = 1.f;
  };
  // Stores the four values at once: read back together just after being
  // written a float at a time, they would wait for the stores.
  void _turn(float angleX, float angleY);
  float _angleX = 0.f, _angleY = 0.f;
  Turned _turned;
};

class Armature;
class Animation;
class AnimationState;
class Bone;
class Slot;

class EventObject final : public BaseObject {
  DRAGONBONES_TYPE(EventObject)
 public:
  static const char* const START;
  static const char* const LOOP_COMPLETE;
  static const char* const COMPLETE;
  static const char* const FADE_IN;
  static const char* const FADE_IN_COMPLETE;
  static const char* const FADE_OUT;
  static const char* const FADE_OUT_COMPLETE;
  static const char* const FRAME_EVENT;
  static const char* const SOUND_EVENT;

  std::string type;
  std::string name;
  Armature* armature = nullptr;
  Bone* bone = nullptr;
  Slot* slot = nullptr;
  AnimationState* animationState = nullptr;

  EventObject() = default;
  ~EventObject() override { clearForReuse(); }
  void clearForReuse() override;
  const char* _inUse() const override;

  // Buffered by an armature until delivered: an event in the queue (or
  // being delivered) refuses its pool, and is dropped (not delivered) once
  // an object it points at goes.
  void _queue();
  bool _isDropped() const { return _dropped; }
  // Taken out of the queue and returned to the pool.
  void _release();
  // Drops every queued event that points at the object (its own type's
  // pointer, so that the address compares as the event's field does).
  static void _dropEventsAbout(const void* object);

 private:
  void _dequeue();
  bool _queued = false;
  bool _dropped = false;
};

class IEventDispatcher {
 public:
  virtual ~IEventDispatcher() = default;
  virtual void resetDisplay() = 0;
  virtual void deliverEvent(EventObject* event) = 0;
  virtual bool hasEvent(const std::string& type) const = 0;
};

class IArmatureDisplay : public IEventDispatcher {
 public:
  virtual void dispose() = 0;
  virtual void advanceTimeBySelf(bool on) = 0;
  virtual Armature* getArmature() const = 0;
  virtual Animation* getAnimation() const = 0;
};

// Sound events of every armature go here when it is set.
extern IEventDispatcher* sound_event_manager;

class WorldClock;

class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual void advanceTime(float passedTime) = 0;
  WorldClock* getClock() const { return _clock; }

 private:
  friend class WorldClock;
  WorldClock* _clock = nullptr;
};

}  // namespace dragonBones
