/*
 * Turns keyframed sequences into engine actions. Starting a sequence stops the previous run, puts
 * properties it does not animate back to their base values, starts one track per animated property
 * on its node, and schedules callbacks, sounds and completion as timed calls on the root, so a
 * root must be set first. Values travel as up to four floats, checked against one table of
 * property shapes. Completion clears the running sequence, then tells the delegate, then the
 * target, and starts the chained sequence unless a handler has already started one. Nodes are
 * retained, except an attached root, which itself holds the manager.
 */
#include "quarto/QRTAnimationManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Log.h"

namespace mirelquarto {

using mirel2d::Node;
using mirel2d::Value;
using mirel2d::ValueVector;

namespace {

// Tags of the actions a manager runs, so that a new run stops the old one only.
constexpr int kTrackTag = 0x51a7;
// Marks what runs on the root: the callback channel, the sound channel and the completion call.
constexpr int kChannelTag = 0x51a8;

struct PropertyShape {
  const char* name;
  int count;
};
// A property added here also needs a branch in both apply_floats and read_floats, and its count
// must not exceed 4, the size of the float buffers.
constexpr PropertyShape kAnimatable[] = {{"position", 2}, {"scale", 2}, {"skew", 2},   {"rotation", 1},
                                         {"opacity", 1},  {"color", 3}, {"visible", 1}};

// Zero means the property cannot be animated; callers use it as their test for unknown names.
int shape_of(const std::string& name) {
  for (const PropertyShape& s : kAnimatable)
    if (name == s.name) return s.count;
  return 0;
}

// The numbers of a keyframe value; -1 when it is not numbers.
int value_floats(const Value& v, float out[4]) {
  switch (v.getType()) {
    case Value::Type::BOOLEAN:
      out[0] = v.asBool() ? 1.0f : 0.0f;
      return 1;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
      out[0] = v.asFloat();
      return 1;
    // A list longer than the buffer is refused before anything is written. Booleans count as a
    // number only when they stand alone, not as list elements, and a refused element may leave
    // earlier ones already written to out.
    case Value::Type::VECTOR: {
      const ValueVector& vv = v.asValueVector();
      if (vv.size() > 4) return -1;
      for (size_t i = 0; i < vv.size(); ++i) {
        Value::Type t = vv[i].getType();
        if (t == Value::Type::NONE || t == Value::Type::STRING || t == Value::Type::VECTOR || t == Value::Type::MAP ||
            t == Value::Type::INT_KEY_MAP || t == Value::Type::BOOLEAN)
          return -1;
        out[i] = vv[i].asFloat();
      }
      return static_cast<int>(vv.size());
    }
    default:
      return -1;
  }
}

// Written as !(f > 0) so that NaN becomes 0 along with negatives. Values from 255 up clamp, the
// rest round: 127.5 gives 128.
uint8_t to_byte(float f) { return !(f > 0) ? 0 : f >= 255 ? 255 : static_cast<uint8_t>(std::lround(f)); }

// Expects f to hold as many numbers as shape_of gives for the name; an unknown name changes
// nothing.
void apply_floats(Node* node, const std::string& name, const float* f) {
  if (name == "position") {
    node->setPosition(f[0], f[1]);
  } else if (name == "scale") {
    node->setScale(f[0], f[1]);
  } else if (name == "skew") {
    node->setSkewX(f[0]);
    node->setSkewY(f[1]);
  } else if (name == "rotation") {
    node->setRotation(f[0]);
  } else if (name == "opacity") {
    node->setOpacity(to_byte(f[0]));
  } else if (name == "color") {
    node->setColor(mirel2d::Color3B(to_byte(f[0]), to_byte(f[1]), to_byte(f[2])));
  } else if (name == "visible") {
    node->setVisible(f[0] != 0.0f);
  }
}

// The current value of an animatable property, as numbers.
void read_floats(Node* node, const std::string& name, float* f) {
  // Components come out in the order apply_floats takes them, so a value read here can be written
  // back unchanged.
  if (name == "position") {
    f[0] = node->getPosition().x, f[1] = node->getPosition().y;
  } else if (name == "scale") {
    f[0] = node->getScaleX(), f[1] = node->getScaleY();
  } else if (name == "skew") {
    f[0] = node->getSkewX(), f[1] = node->getSkewY();
  } else if (name == "rotation") {
    f[0] = node->getRotation();
  } else if (name == "opacity") {
    f[0] = node->getOpacity();
  } else if (name == "color") {
    f[0] = node->getColor().r, f[1] = node->getColor().g, f[2] = node->getColor().b;
  } else if (name == "visible") {
    f[0] = node->isVisible() ? 1.0f : 0.0f;
  }
}

// One keyframe with its value as floats, of which only the first shape_of entries count. The
// easing and rate shape the span from this key to the next one, not the span leading up to it.
struct TrackKey {
  float time;
  float v[4];
  QRTEasing easing;
  float rate;
};

// Walks one property's keyframes over the sequence; a tween first moves the
// property from where it is to the first keyframe. Visibility does not
// blend: each key holds until the next one is reached.
class QRTKeyframeTrack : public mirel2d::ActionInterval {
 public:
  // Refuses an empty key list, because update and value_at read the first key unchecked. The
  // action lasts the tween plus the whole sequence, so a track whose last key comes early holds
  // that value to the end.
  static QRTKeyframeTrack* create(const std::string& name, std::vector<TrackKey> keys, float tween, float duration) {
    return mirel2d::make_action<QRTKeyframeTrack>([&](QRTKeyframeTrack* a) {
      a->_name = name;
      a->_count = shape_of(name);
      a->_steps = name == "visible";
      a->_keys = std::move(keys);
      a->_tween = tween;
      return !a->_keys.empty() && a->_count > 0 && a->initWithDuration(tween + duration);
    });
  }

  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    // The starting value is taken when the action starts, after the old tracks were stopped, so a
    // tween sets out from wherever the previous sequence left the property.
    if (target) read_floats(target, _name, _from);
  }

  void update(float t) override {
    Node* node = getTarget();
    if (!node) return;
    // Turns the fraction t into seconds. With a 0.5 s tween and a 2 s sequence, t = 0.1 is 0.25 s,
    // halfway through the tween, while t = 0.6 is 1.5 s, which is 1.0 s on the keyframe clock.
    const float now = t * getDuration();
    float out[4] = {0, 0, 0, 0};
    // With no tween this is false from the start, so the division by _tween below is never reached
    // with zero.
    if (now < _tween) {
      const float p = _steps ? 0.0f : now / _tween;
      for (int i = 0; i < _count; ++i) out[i] = _from[i] + (_keys.front().v[i] - _from[i]) * p;
    } else {
      value_at(now - _tween, out);
    }
    apply_floats(node, _name, out);
  }

 private:
  // Expects keys in ascending time. The last key at or before the time wins, so of two keys at the
  // same time the later one counts. Before the first key its value already holds, and after the
  // last key that one's value stays.
  void value_at(float time, float* out) const {
    const TrackKey* from = &_keys.front();
    const TrackKey* to = nullptr;
    for (size_t i = 0; i < _keys.size(); ++i) {
      if (_keys[i].time <= time) {
        from = &_keys[i];
        to = i + 1 < _keys.size() ? &_keys[i + 1] : nullptr;
      }
    }
    float p = 0.0f;
    // The time check keeps the division from a zero span. For keys of 10 at 0 s and 30 at 2 s,
    // time 1 gives an input of 0.5, and an eased result of 0.5 yields 20.
    if (to && to->time > from->time && !_steps)
      p = qrt_ease(from->easing, from->rate, (time - from->time) / (to->time - from->time));
    for (int i = 0; i < _count; ++i) out[i] = to ? from->v[i] + (to->v[i] - from->v[i]) * p : from->v[i];
  }

  std::string _name;
  int _count = 0;
  bool _steps = false;
  std::vector<TrackKey> _keys;
  float _tween = 0.0f;
  float _from[4] = {0, 0, 0, 0};
};

// The root's hold on its manager: when the root goes, so does the manager's pointer to it.
class RootLink : public mirel2d::Ref {
 public:
  RootLink(QRTAnimationManager* manager, Node* root) : _manager(manager), _root(root) {}
  // Runs while the root is being torn down, so the root pointer serves only as a key to forget.
  // The manager reference is released after this body, which keeps the manager alive during the
  // call.
  ~RootLink() override {
    if (_manager) _manager->rootGone(_root);
  }

 private:
  mirel2d::RefPtr<QRTAnimationManager> _manager;
  // Not retained: the root owns this link, and a reference back would keep both alive forever.
  Node* _root;
};

// One player shared by all managers, returned by reference so that setSoundPlayer can replace it
// in place.
std::function<void(const QRTSoundCue&)>& sound_player() {
  static std::function<void(const QRTSoundCue&)> player = [](const QRTSoundCue& cue) {
    MirelAudrel::SimpleAudioEngine::getInstance()->playEffect(cue.file.c_str(), false, cue.pitch, cue.pan, cue.gain);
  };
  return player;
}

// A channel's keyframes as delays and calls; null for an empty channel.
template <class Fire>
mirel2d::Sequence* channel_action(QRTSequenceProperty* channel, Fire&& fire) {
  if (!channel || channel->getKeyframes().empty()) return nullptr;
  std::vector<mirel2d::FiniteTimeAction*> steps;
  float last = 0.0f;
  for (QRTKeyframe* key : channel->getKeyframes()) {
    // Each delay is measured from the latest key time so far. Keys at 0.5, 0.5 and 2 give a 0.5 s
    // wait, two calls, a 1.5 s wait and a third call; a key out of order fires at once instead of
    // producing a negative wait.
    const float delay = key->getTime() - last;
    if (delay > 0) steps.push_back(mirel2d::DelayTime::create(delay));
    last = std::max(last, key->getTime());
    mirel2d::CallFunc* call = fire(key);
    // A key without a call still leaves its delay in place, so the keys after it keep their times.
    if (call) steps.push_back(call);
  }
  return steps.empty() ? nullptr : mirel2d::Sequence::create(steps);
}

}  // namespace

bool qrt_animatable(const std::string& name) { return shape_of(name) > 0; }

// Beyond the number count, booleans and "visible" must go together: true does not fit "opacity",
// although it converts to one number, and 1 does not fit "visible".
bool qrt_value_fits(const std::string& name, const Value& value) {
  float f[4] = {0, 0, 0, 0};
  const int count = shape_of(name);
  if (count == 0 || value_floats(value, f) != count) return false;
  return (name == "visible") == (value.getType() == Value::Type::BOOLEAN);
}

bool qrt_apply_property(Node* node, const std::string& name, const Value& value) {
  float f[4] = {0, 0, 0, 0};
  if (!node || !qrt_value_fits(name, value)) return false;
  value_floats(value, f);
  apply_floats(node, name, f);
  return true;
}

// Returns the value in the form qrt_value_fits accepts: a boolean for "visible", a float for
// single numbers, otherwise a list. A null node or unknown property gives an empty Value.
Value qrt_read_property(Node* node, const std::string& name) {
  float f[4] = {0, 0, 0, 0};
  const int count = shape_of(name);
  if (!node || count == 0) return Value();
  read_floats(node, name, f);
  if (name == "visible") return Value(f[0] != 0.0f);
  if (count == 1) return Value(f[0]);
  ValueVector v;
  for (int i = 0; i < count; ++i) v.emplace_back(f[i]);
  return Value(std::move(v));
}

QRTAnimationManager::QRTAnimationManager() = default;
QRTAnimationManager::~QRTAnimationManager() = default;

void QRTAnimationManager::setRootNode(Node* root) {
  _rootNode = root;
  // An attached root already holds this manager through its link, so retaining it here would close
  // a reference cycle and neither would be freed.
  _heldRoot.reset(root && root != _linkedRoot ? root : nullptr);
}

// Retains a node once, however many tracks or values it gets. The attached root is left out for
// the same cycle reason as in setRootNode.
void QRTAnimationManager::keepNode(Node* node) {
  if (node != _linkedRoot && !_animatedNodes.contains(node)) _animatedNodes.pushBack(node);
}

// The caller must hold its own reference to the root, since those the manager had are dropped
// here. _linkedRoot is set first because setRootNode compares against it to decide whether to
// retain.
void QRTAnimationManager::attachToRoot(Node* root) {
  _linkedRoot = root;
  setRootNode(root);
  if (!root) return;
  _animatedNodes.eraseObject(root);  // the root holds this manager
  auto* link = new RootLink(this, root);
  root->setUserObject(link);
  // Gives up the reference from new, leaving the root as the link's owner.
  link->release();
}

// The tables are keyed by raw pointers, so the entries must go with the root; otherwise the next
// run would call into a destroyed node. The comparisons matter when a different root has been set
// since.
void QRTAnimationManager::rootGone(Node* root) {
  if (_rootNode == root) _rootNode = nullptr;
  if (_linkedRoot == root) _linkedRoot = nullptr;
  _baseValues.erase(root);
  _nodeTracks.erase(root);
  _objects.erase(root);
}

mirel2d::Size QRTAnimationManager::getContainerSize(Node* node) const {
  if (node && node != _rootNode && node->getParent()) return node->getParent()->getContentSize();
  return _rootContainerSize;
}

const char* QRTAnimationManager::getRunningSequenceName() const {
  return _runningSequence ? _runningSequence->getName().c_str() : nullptr;
}

// Merges into what the node already has: a track for the same sequence and property is replaced,
// others stay. Even empty tracks create an entry, which matters because a run restores base values
// only for nodes listed in _nodeTracks.
void QRTAnimationManager::addNode(Node* node, const NodeTracks& tracks) {
  if (!node) return;
  keepNode(node);
  NodeTracks& mine = _nodeTracks[node];
  for (const auto& seq : tracks)
    for (const auto& prop : seq.second) mine[seq.first][prop.first] = prop.second;
}

void QRTAnimationManager::setBaseValue(const Value& value, Node* node, const std::string& propName) {
  if (!node) return;
  keepNode(node);
  _baseValues[node][propName] = value;
}

void QRTAnimationManager::setObject(mirel2d::Ref* obj, Node* node, const std::string& propName) {
  if (!node) return;
  keepNode(node);
  _objects[node][propName] = mirel2d::RefPtr<mirel2d::Ref>(obj);
}

// In each table where the old node has an entry, that entry replaces the new node's whole entry
// rather than merging with it. Actions already running on the old node are not moved.
void QRTAnimationManager::moveAnimationsFromNode(Node* from, Node* to) {
  if (!from || !to || from == to) return;
  auto moveEntry = [&](auto& table) {
    auto it = table.find(from);
    if (it == table.end()) return;
    table[to] = std::move(it->second);
    table.erase(from);
  };
  moveEntry(_baseValues);
  moveEntry(_nodeTracks);
  moveEntry(_objects);
  keepNode(to);
  _animatedNodes.eraseObject(from);
}

QRTSequence* QRTAnimationManager::sequenceFromId(int id) const {
  for (QRTSequence* seq : _sequences)
    if (seq->getSequenceId() == id) return seq;
  return nullptr;
}

// Gives -1 when no sequence has the name; with duplicate names the first in the list wins.
int QRTAnimationManager::getSequenceId(const char* name) const {
  const std::string wanted = name ? name : "";
  for (QRTSequence* seq : _sequences)
    if (seq->getName() == wanted) return seq->getSequenceId();
  return -1;
}

float QRTAnimationManager::getSequenceDuration(const char* name) const {
  QRTSequence* seq = sequenceFromId(getSequenceId(name));
  return seq ? seq->getDuration() : 0.0f;
}

// The completion call carries the channel tag too, so a sequence that is interrupted never reports
// completion and never starts its chained one.
void QRTAnimationManager::stopRunning() {
  for (auto& entry : _nodeTracks) entry.first->stopAllActionsByTag(kTrackTag);
  if (_rootNode) _rootNode->stopAllActionsByTag(kChannelTag);
}

void QRTAnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration) {
  QRTSequence* seq = sequenceFromId(id);
  // Both failure checks come before stopRunning, so a bad id or a missing root leaves the current
  // sequence playing.
  if (!seq) {
    mirel2d::log("QRTAnimationManager: no sequence of id %d", id);
    return;
  }
  if (!_rootNode) {
    mirel2d::log("QRTAnimationManager: no root node to run sequence %d on", id);
    return;
  }
  // Negative, NaN and infinite tweens all become 0, meaning no tween.
  if (!(tweenDuration > 0) || !std::isfinite(tweenDuration)) tweenDuration = 0.0f;
  stopRunning();
  // Captured by the completion call below, so the manager stays alive while that action is
  // pending.
  mirel2d::RefPtr<QRTAnimationManager> keep(this);
  for (auto& entry : _nodeTracks) {
    Node* node = entry.first;
    auto tracks = entry.second.find(id);
    auto base = _baseValues.find(node);
    // This reset is immediate even when a tween was asked for. If the last sequence faded opacity
    // and this one only moves the node, opacity jumps back now while position tweens.
    if (base != _baseValues.end()) {
      // Properties this sequence leaves alone go back to their read values.
      for (const auto& prop : base->second)
        if (tracks == entry.second.end() || !tracks->second.count(prop.first))
          qrt_apply_property(node, prop.first, prop.second);
    }
    if (tracks == entry.second.end()) continue;
    for (const auto& prop : tracks->second) {
      std::vector<TrackKey> keys;
      for (QRTKeyframe* k : prop.second->getKeyframes()) {
        TrackKey key{k->getTime(), {0, 0, 0, 0}, k->getEasingType(), k->getEasingOpt()};
        // A keyframe whose number count does not match the property is dropped and the rest still
        // play. If none remain, create yields no track and the property is skipped.
        if (value_floats(k->getValue(), key.v) == shape_of(prop.first)) keys.push_back(key);
      }
      auto* track = QRTKeyframeTrack::create(prop.first, std::move(keys), tweenDuration, seq->getDuration());
      if (!track) continue;
      track->setTag(kTrackTag);
      node->runAction(track);
    }
  }
  for (mirel2d::Sequence* channel :
       {actionForCallbackChannel(seq->getCallbackChannel()), actionForSoundChannel(seq->getSoundChannel())}) {
    if (!channel) continue;
    // The channels wait out the tween so that they stay in step with the tracks: after a 0.5 s
    // tween, a callback keyed at 1 s fires at 1.5 s.
    auto* delayed = mirel2d::Sequence::createWithTwoActions(mirel2d::DelayTime::create(tweenDuration), channel);
    delayed->setTag(kChannelTag);
    _rootNode->runAction(delayed);
  }
  // Completion is timed on its own, not by the tracks, so a sequence with no tracks or channels
  // still finishes and chains.
  auto* done =
      mirel2d::Sequence::createWithTwoActions(mirel2d::DelayTime::create(tweenDuration + seq->getDuration()),
                                              mirel2d::CallFunc::create([keep]() { keep->sequenceCompleted(); }));
  done->setTag(kChannelTag);
  _rootNode->runAction(done);
  // Retained, so completion can still read the name and chained id if setSequences has swapped the
  // list meanwhile.
  _runningSequence.reset(seq);
}

void QRTAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration) {
  runAnimationsForSequenceIdTweenDuration(getSequenceId(name), tweenDuration);
}

void QRTAnimationManager::runAnimationsForSequenceNamed(const char* name) {
  runAnimationsForSequenceNamedTweenDuration(name, 0.0f);
}

void QRTAnimationManager::sequenceCompleted() {
  if (!_runningSequence) return;
  // A handler may start another sequence, which stops the very action whose function holds the
  // manager; this reference lasts until the method returns.
  mirel2d::RefPtr<QRTAnimationManager> keep(this);
  mirel2d::RefPtr<QRTSequence> finished = _runningSequence;
  // Cleared before the handlers run, so that a sequence found running afterwards must be one they
  // started, and the chained one then gives way to it.
  _runningSequence.reset();
  _lastCompletedSequenceName = finished->getName();
  const int next = finished->getChainedSequenceId();
  if (_delegate) _delegate->completedAnimationSequenceNamed(_lastCompletedSequenceName.c_str());
  // Read after the delegate call, so a target the delegate has just set is the one called. The
  // local reference keeps it alive if its own callback replaces the completion target.
  mirel2d::RefPtr<mirel2d::Ref> target = _completedTarget;
  if (target && _completedCallback) (target.get()->*_completedCallback)();
  // The completion handler may have started another sequence itself.
  if (next != -1 && !_runningSequence) runAnimationsForSequenceIdTweenDuration(next, 0.0f);
}

void QRTAnimationManager::setAnimationCompletedCallback(mirel2d::Ref* target, SEL_QRTCallFunc callback) {
  _completedTarget.reset(target);
  _completedCallback = callback;
}

// A null callFunc removes the entry for that key.
void QRTAnimationManager::setCallFunc(mirel2d::CallFunc* callFunc, const std::string& callbackNamed) {
  if (callFunc) {
    _keyframeCallFuncs[callbackNamed] = mirel2d::RefPtr<mirel2d::CallFunc>(callFunc);
  } else {
    _keyframeCallFuncs.erase(callbackNamed);
  }
}

// The lookup happens when the keyframe is reached, so a call set or replaced during a running
// sequence takes effect. A key with nothing registered is ignored.
void QRTAnimationManager::fireCallbackKey(const std::string& key) {
  auto it = _keyframeCallFuncs.find(key);
  if (it == _keyframeCallFuncs.end()) return;
  mirel2d::RefPtr<mirel2d::CallFunc> call = it->second;  // the callback may replace it
  call->execute();
}

mirel2d::Sequence* QRTAnimationManager::actionForCallbackChannel(QRTSequenceProperty* channel) {
  mirel2d::RefPtr<QRTAnimationManager> keep(this);
  return channel_action(channel, [&](QRTKeyframe* key) {
    std::string name = key->getValue().asString();
    // Captures a copy of the name and a reference to the manager, so the action depends on neither
    // the keyframe nor the caller outliving it.
    return mirel2d::CallFunc::create([keep, name]() { keep->fireCallbackKey(name); });
  });
}

mirel2d::Sequence* QRTAnimationManager::actionForSoundChannel(QRTSequenceProperty* channel) {
  return channel_action(channel, [](QRTKeyframe* key) {
    QRTSoundCue cue;
    const Value& v = key->getValue();
    // Only a map describes a sound; other values make no call. Missing entries fall back to pitch
    // 1, pan 0 and gain 1.
    if (v.getType() != Value::Type::MAP) return static_cast<mirel2d::CallFunc*>(nullptr);
    const mirel2d::ValueMap& m = v.asValueMap();
    auto get = [&](const char* k, float fallback) {
      auto it = m.find(k);
      return it == m.end() ? fallback : it->second.asFloat();
    };
    auto file = m.find("file");
    cue.file = file == m.end() ? "" : file->second.asString();
    cue.pitch = get("pitch", 1.0f), cue.pan = get("pan", 0.0f), cue.gain = get("gain", 1.0f);
    return mirel2d::CallFunc::create([cue]() {
      // The player is looked up when the sound is due, so replacing it also affects sounds already
      // scheduled.
      if (sound_player()) sound_player()(cue);
    });
  });
}

// Applies to all managers, not just one. An empty function silences sound keyframes, since the cue
// checks for it before calling.
void QRTAnimationManager::setSoundPlayer(std::function<void(const QRTSoundCue&)> player) {
  sound_player() = std::move(player);
}

void QRTAnimationManager::debug() {
  // The node count is of nodes with a track entry, which can be fewer than the nodes retained, as
  // setBaseValue and setObject also retain theirs.
  mirel2d::log("QRTAnimationManager: %zu sequences, %zu animated nodes, running %s", _sequences.size(),
               _nodeTracks.size(), _runningSequence ? _runningSequence->getName().c_str() : "(none)");
}

}  // namespace mirelquarto
