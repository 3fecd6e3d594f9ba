#pragma once
// A slider: a thumb dragged along a background bar, the progress sprite cut
// at the thumb. Its value lies between the allowed limits, themselves within
// the minimum and maximum.

#include "extension/Control.h"

namespace mirel2d {
class Sprite;

namespace extension {

class ControlSlider : public Control {
 public:
  static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
  static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);
  static ControlSlider* create(const char* background, const char* progress, const char* thumb);
  static ControlSlider* create(const char* background, const char* progress, const char* thumb,
                               const char* selectedThumb);
  ControlSlider();
  ~ControlSlider() override;
  virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);
  virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);

  float getValue() const { return _value; }
  virtual void setValue(float value);
  float getMinimumValue() const { return _minimumValue; }
  virtual void setMinimumValue(float value);
  float getMaximumValue() const { return _maximumValue; }
  virtual void setMaximumValue(float value);
  float getMinimumAllowedValue() const { return _minimumAllowedValue; }
  void setMinimumAllowedValue(float value);
  float getMaximumAllowedValue() const { return _maximumAllowedValue; }
  void setMaximumAllowedValue(float value);

  Sprite* getBackgroundSprite() const { return _backgroundSprite; }
  void setBackgroundSprite(Sprite* sprite);
  Sprite* getProgressSprite() const { return _progressSprite; }
  void setProgressSprite(Sprite* sprite);
  Sprite* getThumbSprite() const { return _thumbSprite; }
  void setThumbSprite(Sprite* sprite);
  Sprite* getSelectedThumbSprite() const { return _selectedThumbSprite; }
  void setSelectedThumbSprite(Sprite* sprite);

  // The touch along the bar, clamped to its ends.
  virtual Vec2 locationFromTouch(Touch* touch);
  // The bounding box widened by the thumb, so that a thumb at an end is easy to take.
  bool isTouchInside(Touch* touch) override;
  void setEnabled(bool enabled) override;
  void needsLayout() override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  float valueForLocation(const Vec2& location) const;
  void sliderBegan(const Vec2& location);
  void sliderMoved(const Vec2& location);
  void sliderEnded(const Vec2& location);
  void replace(Sprite*& slot, Sprite* sprite, int z);

  float _value = 0;
  float _minimumValue = 0;
  float _maximumValue = 1;
  float _minimumAllowedValue = 0;
  float _maximumAllowedValue = 1;
  Sprite* _backgroundSprite = nullptr;
  Sprite* _progressSprite = nullptr;
  Sprite* _thumbSprite = nullptr;
  Sprite* _selectedThumbSprite = nullptr;
  Rect _progressRect;  // the progress sprite's whole texture rect
};

}  // namespace extension
}  // namespace mirel2d
