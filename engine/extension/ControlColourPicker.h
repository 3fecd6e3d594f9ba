#pragma once
// Colour picking: a hue ring, a saturation-and-brightness field tinted by the
// hue, and the picker that joins them and holds the chosen colour. Their
// pictures are drawn here, so a game ships no image for them.

#include "extension/Control.h"

namespace mirel2d {
class Sprite;

namespace extension {

struct HSV {
  double h = 0;  // degrees, 0 to 360
  double s = 0;  // 0 to 1
  double v = 0;  // 0 to 1
};
// Conversions between 0..1 RGB components and HSV.
struct RGBA {
  double r = 0, g = 0, b = 0, a = 1;
};
HSV hsvFromRGB(const RGBA& rgb);
RGBA rgbFromHSV(const HSV& hsv);

// A ring of hues around a centre: the slider's angle is the hue.
class ControlHuePicker : public Control {
 public:
  static ControlHuePicker* create(Node* target, const Vec2& pos);
  ~ControlHuePicker() override;
  // The ring and its slider go into target at pos (lower-left corner).
  virtual bool initWithTargetAndPos(Node* target, const Vec2& pos);

  float getHue() const { return _hue; }
  virtual void setHue(float hue);
  float getHuePercentage() const { return _huePercentage; }
  virtual void setHuePercentage(float percent);
  Sprite* getBackground() const { return _background; }
  void setBackground(Sprite* sprite);
  Sprite* getSlider() const { return _slider; }
  void setSlider(Sprite* sprite);
  Vec2 getStartPos() const { return _startPos; }

  void setEnabled(bool enabled) override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;

 protected:
  void updateSliderPosition(const Vec2& location);
  bool checkSliderPosition(const Vec2& location);

  float _hue = 0;
  float _huePercentage = 0;
  Sprite* _background = nullptr;
  Sprite* _slider = nullptr;
  Vec2 _startPos;
};

// A field whose x is the saturation (left full) and y the brightness.
class ControlSaturationBrightnessPicker : public Control {
 public:
  static ControlSaturationBrightnessPicker* create(Node* target, const Vec2& pos);
  ~ControlSaturationBrightnessPicker() override;
  virtual bool initWithTargetAndPos(Node* target, const Vec2& pos);

  float getSaturation() const { return _saturation; }
  float getBrightness() const { return _brightness; }
  Sprite* getBackground() const { return _background; }
  Sprite* getOverlay() const { return _overlay; }
  Sprite* getShadow() const { return _shadow; }
  Sprite* getSlider() const { return _slider; }
  Vec2 getStartPos() const { return _startPos; }

  // The field's tint for a hue, and the slider for a saturation and brightness.
  virtual void updateWithHSV(const HSV& hsv);
  virtual void updateDraggerWithHSV(const HSV& hsv);

  void setEnabled(bool enabled) override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;

 protected:
  void updateSliderPosition(Vec2 location);
  bool checkSliderPosition(const Vec2& location);

  float _saturation = 0;
  float _brightness = 0;
  Sprite* _background = nullptr;
  Sprite* _overlay = nullptr;
  Sprite* _shadow = nullptr;
  Sprite* _slider = nullptr;
  Vec2 _startPos;
  float _boxPos = 0;
  float _boxSize = 0;
};

class ControlColourPicker : public Control {
 public:
  static ControlColourPicker* create();
  ControlColourPicker();
  ~ControlColourPicker() override;
  bool init() override;

  // The chosen colour: moves both pickers.
  void setColor(const Color3B& colour) override;
  void setEnabled(bool enabled) override;
  const HSV& getHSV() const { return _hsv; }

  Sprite* getBackground() const { return _background; }
  void setBackground(Sprite* sprite);
  ControlHuePicker* getHuePicker() const { return _huePicker; }
  void setHuePicker(ControlHuePicker* picker);
  ControlSaturationBrightnessPicker* getcolourPicker() const { return _colourPicker; }
  void setcolourPicker(ControlSaturationBrightnessPicker* picker);

  // The parts' value-changed handlers.
  void hueSliderValueChanged(Ref* sender, EventType event);
  void colourSliderValueChanged(Ref* sender, EventType event);

  // Touches go to the parts.
  bool onTouchBegan(Touch*, Event*) override { return false; }

 protected:
  void updateControlPicker();
  void updateHueAndControlPicker();

  HSV _hsv;
  Sprite* _background = nullptr;
  ControlHuePicker* _huePicker = nullptr;
  ControlSaturationBrightnessPicker* _colourPicker = nullptr;
};

}  // namespace extension
}  // namespace mirel2d
