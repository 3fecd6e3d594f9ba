#pragma once
// A switch: on and off halves with their labels slide under a mask, the thumb
// between them; a tap toggles, a drag moves the thumb and the release settles
// on the nearer side.

#include "extension/Control.h"

namespace mirel2d {
class Sprite;
class Label;
class ClippingNode;

namespace extension {

// The switch's picture: everything but the thumb clipped by the mask sprite.
class ControlSwitchSprite : public Node {
 public:
  static ControlSwitchSprite* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                     Label* offLabel);
  ~ControlSwitchSprite() override;
  // Clamped between the off and on positions.
  void setSliderXPosition(float x);
  float getSliderXPosition() const { return _sliderXPosition; }
  float getOnPosition() const { return _onPosition; }
  float getOffPosition() const { return _offPosition; }
  Sprite* getThumbSprite() const { return _thumbSprite; }
  void needsLayout();

 private:
  bool init(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel, Label* offLabel);
  ClippingNode* _clipper = nullptr;
  Sprite* _onSprite = nullptr;
  Sprite* _offSprite = nullptr;
  Sprite* _thumbSprite = nullptr;
  Label* _onLabel = nullptr;
  Label* _offLabel = nullptr;
  float _sliderXPosition = 0;
  float _onPosition = 0;
  float _offPosition = 0;
};

class ControlSwitch : public Control {
 public:
  static constexpr float kAnimationSeconds = 0.2f;

  static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);
  static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel, Label* offLabel);
  ControlSwitch();
  ~ControlSwitch() override;
  virtual bool initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb);
  virtual bool initWithMaskSprite(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Label* onLabel,
                                  Label* offLabel);

  bool isOn() const { return _on; }
  bool hasMoved() const { return _moved; }
  void setOn(bool on) { setOn(on, false); }
  // Animated: the thumb slides there over kAnimationSeconds.
  void setOn(bool on, bool animated);
  Vec2 locationFromTouch(Touch* touch);
  ControlSwitchSprite* getSwitchSprite() const { return _switchSprite; }
  void setEnabled(bool enabled) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 private:
  void settle();
  void slideTo(float x, bool animated);

  ControlSwitchSprite* _switchSprite = nullptr;
  float _initialTouchXPosition = 0;
  bool _moved = false;
  bool _on = true;
};

}  // namespace extension
}  // namespace mirel2d
