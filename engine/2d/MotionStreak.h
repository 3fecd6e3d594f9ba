#pragma once
// A fading trail behind a moving node: as the node moves (setPosition) the
// streak adds points at least minSeg apart, each fading out over the fade
// time, and draws a strip of the stroke's width through them, tinted by the
// node's colour and textured along its length. The points live in the
// parent's space.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class Texture2D;

class MotionStreak : public Node {
 public:
  // Most points a streak keeps, whatever its fade time.
  static constexpr unsigned int kMaxPoints = 10000;

  // Null when the values are invalid (fade not above 0, negative sizes) or the image does not load.
  static MotionStreak* create(float timeToFade, float minSeg, float strokeWidth, const Color3B& color,
                              const std::string& path);
  static MotionStreak* create(float timeToFade, float minSeg, float strokeWidth, const Color3B& color,
                              Texture2D* texture);
  MotionStreak() = default;
  ~MotionStreak() override;

  bool initWithFade(float timeToFade, float minSeg, float strokeWidth, const Color3B& color, const std::string& path);
  // A null texture draws a flat-coloured strip.
  bool initWithFade(float timeToFade, float minSeg, float strokeWidth, const Color3B& color, Texture2D* texture);

  // Sets the colour of every point while keeping their fading.
  void tintWithColor(const Color3B& colors);
  // Drops every point.
  void reset();

  bool isFastMode() const { return _fastMode; }
  void setFastMode(bool fastMode) { _fastMode = fastMode; }
  bool isStartingPositionInitialized() const { return _startingPositionInitialized; }
  void setStartingPositionInitialized(bool value) { _startingPositionInitialized = value; }
  // Seconds; values not above 0 are refused.
  float getFadeTime() const { return 1.0f / _fadeDelta; }
  void setFadeTime(float fadeTime);
  float getMinSeg() const { return _minSeg; }
  void setMinSeg(float minSeg);
  float getStroke() const { return _stroke; }
  // Finite and not negative (others are refused).
  void setStroke(float stroke);

  virtual Texture2D* getTexture() const { return _texture; }
  // Retained.
  virtual void setTexture(Texture2D* texture);
  virtual void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

  // The head of the streak; the node itself stays where its parent's space begins.
  void setPosition(const Vec2& position) override;
  void setPosition(float x, float y) override;
  const Vec2& getPosition() const override { return _positionR; }
  void setPositionX(float x) override;
  float getPositionX() const override { return _positionR.x; }
  void setPositionY(float y) override;
  float getPositionY() const override { return _positionR.y; }
  void setOpacity(uint8_t opacity) override;
  uint8_t getOpacity() const override { return 0; }

  void update(float delta) override;
  void onEnter() override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  unsigned int getNumberOfPoints() const { return static_cast<unsigned int>(_points.size()); }
  // Two vertices per point (left, right of the path), with colours and texture coordinates.
  const std::vector<V3F_C4B_T2F>& getVertices() const { return _vertices; }

 private:
  void rebuildVertices();

  struct Point {
    Vec2 position;
    float state = 1.0f;  // 1 new, 0 gone
  };
  std::vector<Point> _points;
  std::vector<V3F_C4B_T2F> _vertices;
  std::vector<unsigned short> _indices;
  Vec2 _positionR;
  Texture2D* _texture = nullptr;
  BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  float _fadeDelta = 1.0f;
  float _minSeg = 0.0f;
  float _stroke = 0.0f;
  unsigned int _maxPoints = 0;
  bool _fastMode = false;
  bool _startingPositionInitialized = false;
};

}  // namespace mirel2d
