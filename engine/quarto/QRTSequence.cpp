/*
 * Creates the reference-counted timeline objects and turns easings into numbers: one function maps
 * a scene file's easing word to an enumerator, another bends linear progress by that enumerator.
 * The two share only the enum, so a new easing needs an enumerator, a case in the switch and an
 * entry in the name table.
 */
#include "quarto/QRTSequence.h"

#include <map>

#include "actions/TweenFunctions.h"

namespace mirelquarto {

namespace tf = mirel2d::tweenfunc;

namespace {
// The new object is handed to the autorelease pool, so a caller that keeps it past the pool's next
// drain has to hold a reference of its own.
template <class T>
T* make_autoreleased() {
  T* made = new T();
  made->autorelease();
  return made;
}
}  // namespace

QRTKeyframe* QRTKeyframe::create() { return make_autoreleased<QRTKeyframe>(); }
QRTSequenceProperty* QRTSequenceProperty::create() { return make_autoreleased<QRTSequenceProperty>(); }
QRTSequence* QRTSequence::create() { return make_autoreleased<QRTSequence>(); }

// Nothing is clamped here, so p must already lie in [0, 1]. The rate matters only to In, Out,
// InOut and the elastic curves; the others ignore it.
float qrt_ease(QRTEasing easing, float rate, float p) {
  switch (easing) {
    case QRTEasing::Instant:
      // Zero for every p, even p = 1, so a value mixed with this result stays at the start of its
      // interval.
      return 0.0f;
    case QRTEasing::Linear:
      return p;
    case QRTEasing::In:
      // A keyframe's option starts as 0, so a key that sets none lands on the fallback of 2 here.
      return tf::easeIn(p, rate > 0 ? rate : 2.0f);
    case QRTEasing::Out:
      return tf::easeOut(p, rate > 0 ? rate : 2.0f);
    case QRTEasing::InOut:
      return tf::easeInOut(p, rate > 0 ? rate : 2.0f);
    case QRTEasing::SineIn:
      return tf::sineEaseIn(p);
    case QRTEasing::SineOut:
      return tf::sineEaseOut(p);
    case QRTEasing::SineInOut:
      return tf::sineEaseInOut(p);
    case QRTEasing::BackIn:
      return tf::backEaseIn(p);
    case QRTEasing::BackOut:
      return tf::backEaseOut(p);
    case QRTEasing::BackInOut:
      return tf::backEaseInOut(p);
    case QRTEasing::BounceIn:
      return tf::bounceEaseIn(p);
    case QRTEasing::BounceOut:
      return tf::bounceEaseOut(p);
    case QRTEasing::BounceInOut:
      return tf::bounceEaseInOut(p);
    case QRTEasing::ElasticIn:
      // For the elastic curves the same option is a period, hence the different fallback of 0.3.
      return tf::elasticEaseIn(p, rate > 0 ? rate : 0.3f);
    case QRTEasing::ElasticOut:
      return tf::elasticEaseOut(p, rate > 0 ? rate : 0.3f);
    case QRTEasing::ElasticInOut:
      return tf::elasticEaseInOut(p, rate > 0 ? rate : 0.3f);
  }
  // Reached only by a value that is no enumerator, such as a bad cast; it then acts as Linear.
  return p;
}

// The match is exact and case-sensitive: "sineIn" is found, "SineIn" is not. On a miss *out keeps
// its value, so a caller may preset a default.
bool qrt_easing_named(const std::string& name, QRTEasing* out) {
  static const std::map<std::string, QRTEasing> kNames = {{"instant", QRTEasing::Instant},
                                                          {"linear", QRTEasing::Linear},
                                                          {"in", QRTEasing::In},
                                                          {"out", QRTEasing::Out},
                                                          {"inOut", QRTEasing::InOut},
                                                          {"sineIn", QRTEasing::SineIn},
                                                          {"sineOut", QRTEasing::SineOut},
                                                          {"sineInOut", QRTEasing::SineInOut},
                                                          {"backIn", QRTEasing::BackIn},
                                                          {"backOut", QRTEasing::BackOut},
                                                          {"backInOut", QRTEasing::BackInOut},
                                                          {"bounceIn", QRTEasing::BounceIn},
                                                          {"bounceOut", QRTEasing::BounceOut},
                                                          {"bounceInOut", QRTEasing::BounceInOut},
                                                          {"elasticIn", QRTEasing::ElasticIn},
                                                          {"elasticOut", QRTEasing::ElasticOut},
                                                          {"elasticInOut", QRTEasing::ElasticInOut}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  *out = it->second;
  return true;
}

}  // namespace mirelquarto
