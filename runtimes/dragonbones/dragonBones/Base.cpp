/*
 * Recycles runtime objects through one free list per type index, does the matrix and transform
 * arithmetic, and tracks events that wait for delivery. An object enters its list through
 * returnToPool, which clears it first, and leaves it through _takeFromPool, so a borrowed object
 * arrives already reset. Pools, log handler and event queue are shared by the whole process and
 * created on first use. Events add one rule to the pool's: a queued one must leave the queue
 * before it can be returned.
 */
#include "Base.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <map>

namespace dragonBones {

IEventDispatcher* sound_event_manager = nullptr;

namespace {

std::function<void(const std::string&)>& logHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

struct Pools {
  std::size_t defaultMaxCount = 5000;
  std::map<std::size_t, std::vector<BaseObject*>> pools;
  std::map<std::size_t, std::size_t> maxCounts;
  std::function<void(BaseObject*)> releaseHook;
  std::size_t maxCountOf(std::size_t typeIndex) const {
    auto it = maxCounts.find(typeIndex);
    return it == maxCounts.end() ? defaultMaxCount : it->second;
  }
};

// Never destroyed: objects may go back to their pools during static destruction.
Pools& pools() {
  static Pools* p = new Pools();
  return *p;
}

// Runs while the object is still alive, ahead of any delete. An object pooled first and trimmed
// later is therefore reported twice.
void releaseTo(Pools& p, BaseObject* object) {
  if (p.releaseHook) p.releaseHook(object);
}

// Takes the most recently returned objects first, and unlinks each before the hook and the
// destructor run.
void trim(Pools& p, std::vector<BaseObject*>& pool, std::size_t maxCount) {
  while (pool.size() > maxCount) {
    BaseObject* object = pool.back();
    pool.pop_back();
    releaseTo(p, object);
    delete object;
  }
}

}  // namespace

void log(const std::string& line) {
  if (logHandler()) {
    logHandler()(line);
  } else {
    std::fprintf(stderr, "dragonBones: %s\n", line.c_str());
  }
}

// An empty function brings back the stderr output, since log tests the handler at each call.
void setLogHandler(std::function<void(const std::string&)> handler) { logHandler() = std::move(handler); }

// Counts from 1, which leaves 0 free to mean every type in setMaxCount and clearPool.
std::size_t BaseObject::nextTypeIndex() {
  static std::size_t next = 0;
  return ++next;
}

const char* BaseObject::_inUse() const {
  if (_owner) return "it is part of other data";
  if (_holders > 0) return "a factory holds it";
  return nullptr;
}

void BaseObject::returnToPool() {
  if (_pooled || _returning) return;  // a second return would hand the object out twice
  if (const char* why = _inUse()) {
    log(std::string("returnToPool: refused, ") + why);
    return;
  }
  // A deferred return leaves the object untouched and is not retried here: the class that defers
  // has to ask again.
  if (!_readyForPool()) return;
  // Clearing can run code that asks for this same return; the flag turns that nested call into a
  // no-op instead of a second entry in the pool.
  _returning = true;
  clearForReuse();
  _returning = false;
  Pools& p = pools();
  auto& pool = p.pools[getClassTypeIndex()];
  releaseTo(p, this);
  // The size is read after the hook has run, so objects the hook itself returned count towards the
  // limit.
  if (pool.size() < p.maxCountOf(getClassTypeIndex())) {
    _pooled = true;
    pool.push_back(this);
  } else {
    delete this;
  }
}

// Null when nothing is pooled, upon which borrowObject makes a new object. Its cast to T relies on
// each list holding a single type index.
BaseObject* BaseObject::_takeFromPool(std::size_t typeIndex) {
  Pools& p = pools();
  auto it = p.pools.find(typeIndex);
  if (it == p.pools.end() || it->second.empty()) return nullptr;
  BaseObject* object = it->second.back();
  it->second.pop_back();
  object->_pooled = false;
  return object;
}

void BaseObject::setMaxCount(std::size_t typeIndex, std::size_t maxCount) {
  Pools& p = pools();
  if (typeIndex == 0) {
    p.defaultMaxCount = maxCount;
    // Limits set for single types are forgotten, so all follow the new default. With a limit of
    // 10, a pool of 25 loses 15 objects at once.
    p.maxCounts.clear();
    for (auto& entry : p.pools) trim(p, entry.second, maxCount);
    return;
  }
  p.maxCounts[typeIndex] = maxCount;
  auto it = p.pools.find(typeIndex);
  if (it != p.pools.end()) trim(p, it->second, maxCount);
}

// Empties the lists but keeps the limits, so later returns fill the pools again.
void BaseObject::clearPool(std::size_t typeIndex) {
  Pools& p = pools();
  if (typeIndex == 0) {
    for (auto& entry : p.pools) trim(p, entry.second, 0);
    return;
  }
  auto it = p.pools.find(typeIndex);
  if (it != p.pools.end()) trim(p, it->second, 0);
}

std::size_t BaseObject::pooledCount(std::size_t typeIndex) {
  Pools& p = pools();
  auto it = p.pools.find(typeIndex);
  return it == p.pools.end() ? 0 : it->second.size();
}

void BaseObject::setReleaseHook(std::function<void(BaseObject*)> hook) { pools().releaseHook = std::move(hook); }

bool ColorTransform::operator==(const ColorTransform& o) const {
  return alphaMultiplier == o.alphaMultiplier && redMultiplier == o.redMultiplier &&
         greenMultiplier == o.greenMultiplier && blueMultiplier == o.blueMultiplier && alphaOffset == o.alphaOffset &&
         redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset;
}

namespace {
// Converting a double beyond the float range is undefined in C++, so 1e300 becomes FLT_MAX here.
// NaN fails both comparisons and stays NaN.
float saturated(double value) {
  constexpr double most = FLT_MAX;
  if (value > most) return FLT_MAX;
  if (value < -most) return -FLT_MAX;
  return static_cast<float>(value);
}
}  // namespace

Matrix& Matrix::invert() {
  const double det = determinant();
  if (det == 0.0 || !std::isfinite(det)) {
    *this = Matrix();
    return *this;
  }
  // Copies come first because the assignments below overwrite the fields they read. For a=2, d=4,
  // tx=6, ty=8 and no skew, det is 8 and the result is a=0.5, d=0.25, tx=-3, ty=-2.
  const double ma = a, mb = b, mc = c, md = d, mtx = tx, mty = ty;
  a = saturated(md / det);
  b = saturated(-mb / det);
  c = saturated(-mc / det);
  d = saturated(ma / det);
  tx = saturated((mc * mty - md * mtx) / det);
  ty = saturated((mb * mtx - ma * mty) / det);
  return *this;
}

Transform& Transform::identity() {
  *this = Transform();
  return *this;
}

// The scales come from square roots and are never negative, so a mirrored matrix shows up as skewX
// and skewY differing by half a turn.
Transform& Transform::fromMatrix(const Matrix& m) {
  x = m.tx;
  y = m.ty;
  skewX = std::atan2(-m.c, m.d);
  skewY = std::atan2(m.b, m.a);
  scaleX = std::sqrt(m.a * m.a + m.b * m.b);
  scaleY = std::sqrt(m.c * m.c + m.d * m.d);
  return *this;
}

Transform& Transform::decompose(const Matrix& m) {
  constexpr float quarter = PI * 0.25f;
  // The signs of the old scales steer the result, so they are saved before being overwritten.
  const float keepX = scaleX, keepY = scaleY;
  x = m.tx;
  y = m.ty;
  const float slopeY = m.b / m.a, slopeX = -m.c / m.d;
  float rotation = std::atan(slopeY);
  // Without skew both slopes are one: one angle, turned once.
  const bool skewed = !sameBits(slopeX, slopeY);
  float turnX = skewed ? std::atan(slopeX) : rotation;
  const bool flatY = rotation > -quarter && rotation < quarter;
  const bool flatX = turnX > -quarter && turnX < quarter;
  // Divides by whichever of cosine and sine is larger, at least about 0.7, to keep the scale
  // accurate near a quarter turn. For a=0, b=2 the angle is PI/2 and scaleX is 2 / 1.
  const float partY = flatY ? std::cos(rotation) : std::sin(rotation);
  const float partX = !skewed ? partY : flatX ? std::cos(turnX) : std::sin(turnX);
  scaleX = (flatY ? m.a : m.b) / partY;
  scaleY = (flatX ? m.d : -m.c) / partX;
  // The arctangent cannot tell a half turn from a negative scale. With a=-1, b=0 it yields scale
  // -1 and angle 0, which become scale 1 and angle -PI unless the old scale was negative.
  if (keepX >= 0.f && scaleX < 0.f) {
    scaleX = -scaleX;
    rotation -= PI;
  }
  if (keepY >= 0.f && scaleY < 0.f) {
    scaleY = -scaleY;
    turnX -= PI;
  }
  skewY = rotation;
  skewX = turnX;
  return *this;
}

void Transform::toMatrix(Matrix& m) const {
  const float sinY = std::sin(skewY), cosY = std::cos(skewY);
  // Without skew both angles are one: turn it once.
  const bool skewed = !sameBits(skewX, skewY);
  const float sinX = skewed ? std::sin(skewX) : sinY, cosX = skewed ? std::cos(skewX) : cosY;
  m.a = cosY * scaleX;
  m.b = sinY * scaleX;
  m.c = -sinX * scaleY;
  m.d = cosX * scaleY;
  m.tx = x;
  m.ty = y;
}

// The y angle goes first: when both angles match, the x values are copied from the y values, which
// must be up to date by then.
void AngleCache::_turn(float angleX, float angleY) {
  Turned v = _turned;
  if (!sameBits(angleY, _angleY)) {
    _angleY = angleY;
    v.sinY = std::sin(angleY);
    v.cosY = std::cos(angleY);
  }
  if (!sameBits(angleX, _angleX)) {
    _angleX = angleX;
    if (sameBits(angleX, angleY)) {
      v.sinX = v.sinY;
      v.cosX = v.cosY;
    } else {
      v.sinX = std::sin(angleX);
      v.cosX = std::cos(angleX);
    }
  }
  _turned = v;
}

const char* const EventObject::START = "start";
const char* const EventObject::LOOP_COMPLETE = "loopComplete";
const char* const EventObject::COMPLETE = "complete";
const char* const EventObject::FADE_IN = "fadeIn";
const char* const EventObject::FADE_IN_COMPLETE = "fadeInComplete";
const char* const EventObject::FADE_OUT = "fadeOut";
const char* const EventObject::FADE_OUT_COMPLETE = "fadeOutComplete";
const char* const EventObject::FRAME_EVENT = "frameEvent";
const char* const EventObject::SOUND_EVENT = "soundEvent";

namespace {
// Buffered events of every armature, until delivered or dropped.
std::vector<EventObject*>& queuedEvents() {
  static std::vector<EventObject*>* list = new std::vector<EventObject*>();
  return *list;
}
}  // namespace

const char* EventObject::_inUse() const {
  return _queued ? "the event is waiting to be delivered" : BaseObject::_inUse();
}

void EventObject::_queue() {
  if (_queued) return;
  _queued = true;
  queuedEvents().push_back(this);
}

void EventObject::_dequeue() {
  if (!_queued) return;
  _queued = false;
  auto& list = queuedEvents();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Leaving the queue has to come first, as _inUse refuses the return of a queued event.
void EventObject::_release() {
  _dequeue();
  returnToPool();
}

// Needs a non-null address, because null would match every empty field. Matching events are only
// marked and stay in the list being walked; their pointers are nulled so that nobody follows them
// to the departed object.
void EventObject::_dropEventsAbout(const void* object) {
  for (EventObject* event : queuedEvents()) {
    bool about = false;
    // Each field as the pointer it is: the caller passes its object the same way.
    auto forget = [&](auto*& field) {
      if (static_cast<const void*>(field) != object) return;
      field = nullptr;
      about = true;
    };
    forget(event->armature);
    forget(event->bone);
    forget(event->slot);
    forget(event->animationState);
    if (about) event->_dropped = true;
  }
}

void EventObject::clearForReuse() {
  // The destructor comes through here too, so a deleted event leaves no pointer behind in the
  // queue.
  _dequeue();
  _dropped = false;
  type.clear();
  name.clear();
  armature = nullptr;
  bone = nullptr;
  slot = nullptr;
  animationState = nullptr;
}

}  // namespace dragonBones
