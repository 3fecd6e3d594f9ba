#pragma once
// A potentiometer: a round track with a radial progress and a thumb turned by
// dragging around the centre; a full turn spans the value's range.

#include "extension/Control.h"

namespace mirel2d {
class Sprite;
class ProgressTimer;

namespace extension {

class ControlPotentiometer : public Control {
 public:
  static ControlPotentiometer* create(const char* trackFile, const char* progressFile, const char* thumbFile);
  ControlPotentiometer();
  ~ControlPotentiometer() override;
  virtual bool initWithTrackSprite_ProgressTimer_ThumbSprite(Sprite* track, ProgressTimer* progress, Sprite* thumb);

  float getValue() const { return _value; }
  void setValue(float value);
  float getMinimumValue() const { return _minimumValue; }
  void setMinimumValue(float value);
  float getMaximumValue() const { return _maximumValue; }
  void setMaximumValue(float value);
  Vec2 getPreviousLocation() const { return _previousLocation; }
  void setPreviousLocation(Vec2 location) { _previousLocation = location; }
  ProgressTimer* getProgressTimer() const { return _progressTimer; }
  void setProgressTimer(ProgressTimer* progress);
  Sprite* getThumbSprite() const { return _thumbSprite; }
  void setThumbSprite(Sprite* thumb);

  // Degrees from the second line's direction to the first's.
  float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(Vec2 beginLineA, Vec2 endLineA,
                                                                           Vec2 beginLineB, Vec2 endLineB);
  float distanceBetweenPointAndPoint(Vec2 point1, Vec2 point2);

  void potentiometerBegan(Vec2 location);
  void potentiometerMoved(Vec2 location);
  void potentiometerEnded(Vec2 location);

  // Inside the circle the content box encloses.
  bool isTouchInside(Touch* touch) override;
  void setEnabled(bool enabled) override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  void replace(Node*& slot, Node* node, int z);

  ProgressTimer* _progressTimer = nullptr;
  Sprite* _thumbSprite = nullptr;
  Node* _trackSprite = nullptr;
  float _value = 0;
  float _minimumValue = 0;
  float _maximumValue = 1;
  Vec2 _previousLocation;
};

}  // namespace extension
}  // namespace mirel2d
