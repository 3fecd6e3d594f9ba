#pragma once
// Layers: window-sized nodes placed by their lower-left corner. A colour
// layer fills its rectangle with one colour, a gradient layer with two
// colours blended along a direction, and a multiplex layer shows one of
// several layers at a time.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Vector.h"

namespace mirel2d {

class Layer : public Node {
 public:
  static Layer* create();
  Layer();
  // Takes the window size.
  bool init() override;
  std::string getDescription() const override;
};

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  LayerColor();
  // Transparent black, window-sized.
  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  // Colour of a corner as drawn: 0 lower-left, 1 lower-right, 2 upper-left, 3 upper-right.
  Color4F getCornerColor(int corner) const;

  void setContentSize(const Size& size) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  std::string getDescription() const override;

 protected:
  void updateColor() override;

  Color4F _squareColors[4];
  BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create();
  static LayerGradient* create(const Color4B& start, const Color4B& end);
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
  LayerGradient();
  bool init() override;
  // Along (0, -1): start at the top, end at the bottom.
  virtual bool initWithColor(const Color4B& start, const Color4B& end);
  virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

  const Color3B& getStartColor() const { return _realColor; }
  void setStartColor(const Color3B& color) { setColor(color); }
  const Color3B& getEndColor() const { return _endColor; }
  void setEndColor(const Color3B& color);
  uint8_t getStartOpacity() const { return _startOpacity; }
  void setStartOpacity(uint8_t opacity);
  uint8_t getEndOpacity() const { return _endOpacity; }
  void setEndOpacity(uint8_t opacity);
  // The direction from start to end colour.
  const Vec2& getVector() const { return _alongVector; }
  void setVector(const Vec2& vector);
  // When true a diagonal vector still reaches both colours at the corners.
  bool isCompressedInterpolation() const { return _compressedInterpolation; }
  void setCompressedInterpolation(bool compressed);
  std::string getDescription() const override;

 protected:
  void updateColor() override;

  Color3B _endColor{0, 0, 0};
  uint8_t _startOpacity = 255;
  uint8_t _endOpacity = 255;
  Vec2 _alongVector{0.0f, -1.0f};
  bool _compressedInterpolation = true;
};

class LayerMultiplex : public Layer {
 public:
  static LayerMultiplex* create();
  static LayerMultiplex* createWithArray(const Vector<Layer*>& layers);
  LayerMultiplex();
  ~LayerMultiplex() override;
  // Shows the first layer.
  virtual bool initWithArray(const Vector<Layer*>& layers);
  void addLayer(Layer* layer);
  // Shows layer n instead of the shown one (which is cleaned up but kept).
  void switchTo(int n);
  // Likewise, and lets the shown layer go.
  void switchToAndReleaseMe(int n);
  int getEnabledLayer() const { return _enabledLayer; }
  ssize_t getLayerCount() const { return static_cast<ssize_t>(_layers.size()); }
  std::string getDescription() const override;

 protected:
  bool validIndex(int n, const char* caller) const;

  // Retained; a released layer leaves a null slot.
  std::vector<Layer*> _layers;
  int _enabledLayer = -1;
};

}  // namespace mirel2d
