#pragma once
// What a scene file's timeline holds: keyframes of one property, the tracks
// of a node, and the named sequences with their callback and sound channels.

#include <string>

#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"

namespace mirelquarto {

enum class QRTEasing {
  Instant,
  Linear,
  In,
  Out,
  InOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut
};

// Eased progress of p in [0, 1]; `rate` is the curve's option (rate or period).
float qrt_ease(QRTEasing easing, float rate, float p);
// The easing of a name used in scene files; false for an unknown name.
bool qrt_easing_named(const std::string& name, QRTEasing* out);

class QRTKeyframe : public mirel2d::Ref {
 public:
  static QRTKeyframe* create();
  const mirel2d::Value& getValue() const { return _value; }
  void setValue(const mirel2d::Value& value) { _value = value; }
  float getTime() const { return _time; }
  void setTime(float time) { _time = time; }
  QRTEasing getEasingType() const { return _easing; }
  void setEasingType(QRTEasing easing) { _easing = easing; }
  float getEasingOpt() const { return _easingOpt; }
  void setEasingOpt(float opt) { _easingOpt = opt; }

 private:
  mirel2d::Value _value;
  float _time = 0.0f;
  QRTEasing _easing = QRTEasing::Linear;
  float _easingOpt = 0.0f;
};

// The keyframes of one property (or channel), in time order.
class QRTSequenceProperty : public mirel2d::Ref {
 public:
  static QRTSequenceProperty* create();
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  mirel2d::Vector<QRTKeyframe*>& getKeyframes() { return _keyframes; }

 private:
  std::string _name;
  mirel2d::Vector<QRTKeyframe*> _keyframes;
};

class QRTSequence : public mirel2d::Ref {
 public:
  static QRTSequence* create();
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  int getSequenceId() const { return _sequenceId; }
  void setSequenceId(int id) { _sequenceId = id; }
  int getChainedSequenceId() const { return _chainedSequenceId; }
  void setChainedSequenceId(int id) { _chainedSequenceId = id; }
  QRTSequenceProperty* getCallbackChannel() const { return _callbackChannel.get(); }
  void setCallbackChannel(QRTSequenceProperty* channel) { _callbackChannel.reset(channel); }
  QRTSequenceProperty* getSoundChannel() const { return _soundChannel.get(); }
  void setSoundChannel(QRTSequenceProperty* channel) { _soundChannel.reset(channel); }

 private:
  float _duration = 0.0f;
  std::string _name;
  int _sequenceId = 0;
  int _chainedSequenceId = -1;
  mirel2d::RefPtr<QRTSequenceProperty> _callbackChannel;
  mirel2d::RefPtr<QRTSequenceProperty> _soundChannel;
};

}  // namespace mirelquarto
