#pragma once
// A stepper: a minus and a plus part side by side that step a value between
// limits, once per tap or repeatedly while held; it may wrap at the limits.

#include <string>

#include "extension/Control.h"

namespace mirel2d {
class Sprite;
class Label;

namespace extension {

class ControlStepper : public Control {
 public:
  enum class Part { MINUS, PLUS, NONE };
  // Seconds between repeated steps, and the first repeat's delay in them.
  static constexpr float kAutorepeatDelta = 0.15f;
  static constexpr int kAutorepeatIncreaseThreshold = 12;

  static ControlStepper* create(Sprite* minusSprite, Sprite* plusSprite);
  ControlStepper();
  ~ControlStepper() override;
  virtual bool initWithMinusSpriteAndPlusSprite(Sprite* minusSprite, Sprite* plusSprite);

  double getValue() const { return _value; }
  virtual void setValue(double value) { setValueWithSendingEvent(value, true); }
  // Out of the limits: the other limit when wrapping, else the nearer one.
  virtual void setValueWithSendingEvent(double value, bool send);
  // Numbers that are not finite are refused (logged); the limits keep their order, a step moves.
  double getMinimumValue() const { return _minimumValue; }
  virtual void setMinimumValue(double value);
  double getMaximumValue() const { return _maximumValue; }
  virtual void setMaximumValue(double value);
  double getStepValue() const { return _stepValue; }
  virtual void setStepValue(double value);
  virtual void setWraps(bool wraps);
  bool isContinuous() const { return _continuous; }

  Sprite* getMinusSprite() const { return _minusSprite; }
  void setMinusSprite(Sprite* sprite);
  Sprite* getPlusSprite() const { return _plusSprite; }
  void setPlusSprite(Sprite* sprite);
  Label* getMinusLabel() const { return _minusLabel; }
  void setMinusLabel(Label* label);
  Label* getPlusLabel() const { return _plusLabel; }
  void setPlusLabel(Label* label);

  // Which part a point in the stepper's space presses, and its look.
  virtual void updateLayoutUsingTouchLocation(const Vec2& location);
  virtual void startAutorepeat();
  virtual void stopAutorepeat();
  Part getTouchedPart() const { return _touchedPart; }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  void autorepeatTick(float dt);
  void showLimits();
  template <class T>
  void replace(T*& slot, T* node, Node* parent);

  Sprite* _minusSprite = nullptr;
  Sprite* _plusSprite = nullptr;
  Label* _minusLabel = nullptr;
  Label* _plusLabel = nullptr;
  double _value = 0;
  double _minimumValue = 0;
  double _maximumValue = 100;
  double _stepValue = 1;
  bool _wraps = false;
  bool _continuous = true;
  bool _autorepeat = false;
  bool _touchInsideFlag = false;
  int _autorepeatCount = 0;
  Part _touchedPart = Part::NONE;
};

}  // namespace extension
}  // namespace mirel2d
