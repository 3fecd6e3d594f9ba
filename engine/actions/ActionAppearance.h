#pragma once
// Interval actions on how the target looks: colour, opacity, blinking and
// the percentage of a progress timer.

#include "actions/ActionInterval.h"
#include "base/Types.h"

namespace mirel2d {

// Goes to the colour linearly in RGB.
class TintTo : public ActionInterval {
 public:
  TintTo() = default;
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);
  bool initWithDuration(float duration, unsigned char red, unsigned char green, unsigned char blue);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;
  TintTo* reverse() const override { return nullptr; }

 private:
  Color3B _to;
  Color3B _from;
};

// Adds signed amounts to each channel, kept within 0..255.
class TintBy : public ActionInterval {
 public:
  TintBy() = default;
  static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
  bool initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintBy* clone() const override;
  TintBy* reverse() const override;

 private:
  short _deltaR = 0, _deltaG = 0, _deltaB = 0;
  short _fromR = 0, _fromG = 0, _fromB = 0;
};

class FadeTo : public ActionInterval {
 public:
  FadeTo() = default;
  ~FadeTo() override;
  static FadeTo* create(float duration, unsigned char opacity);
  bool initWithDuration(float duration, unsigned char opacity);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;
  FadeTo* reverse() const override { return nullptr; }

 protected:
  // Keeps the action whose start opacity a fade in or out returns to;
  // refused (logged) when it would close a loop of such actions.
  void adoptReverseAction(FadeTo* action);
  // The reverse action's start opacity when there is one, else `otherwise`.
  unsigned char returnOpacity(unsigned char otherwise) const;

  unsigned char _toOpacity = 0;
  unsigned char _fromOpacity = 0;
  FadeTo* _reverseAction = nullptr;  // retained
};

// Fades to full opacity, or back to where its reverse action started.
class FadeIn : public FadeTo {
 public:
  FadeIn() = default;
  static FadeIn* create(float duration);
  // The action whose start opacity this one returns to; null clears it.
  void setReverseAction(FadeTo* action);

  void startWithTarget(Node* target) override;
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
};

// Fades to transparent, or back to where its reverse action started.
class FadeOut : public FadeTo {
 public:
  FadeOut() = default;
  static FadeOut* create(float duration);
  void setReverseAction(FadeTo* action);

  void startWithTarget(Node* target) override;
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

// Shows and hides the target `times` times, then restores its visibility.
class Blink : public ActionInterval {
 public:
  Blink() = default;
  static Blink* create(float duration, int times);
  bool initWithDuration(float duration, int times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Blink* clone() const override;
  Blink* reverse() const override;

 private:
  int _times = 0;
  bool _originalVisible = true;
};

// Drives the percentage of a progress timer (starting from its percentage);
// other targets keep only the value.
class ProgressTo : public ActionInterval {
 public:
  ProgressTo() = default;
  static ProgressTo* create(float duration, float percent);
  bool initWithDuration(float duration, float percent);
  float getPercentage() const { return _current; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override;
  ProgressTo* reverse() const override { return nullptr; }

 private:
  float _to = 0, _from = 0, _current = 0;
};

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo() = default;
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool initWithDuration(float duration, float fromPercentage, float toPercentage);
  float getPercentage() const { return _current; }

  void update(float t) override;
  ProgressFromTo* clone() const override;
  ProgressFromTo* reverse() const override;

 private:
  float _from = 0, _to = 0, _current = 0;
};

}  // namespace mirel2d
