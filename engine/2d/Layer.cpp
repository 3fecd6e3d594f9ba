/*
 * Colour layers turn their colours into four cached corner colours, and drawing queues one quad
 * from that cache, so a change to a colour, opacity or direction shows only after updateColor has
 * run. The gradient reuses the flat layer's initialisation, size checks and drawing, and replaces
 * just the step that fills the corners. The multiplexer holds its own reference to each added
 * layer and keeps at most the enabled one as its child, switching by index. The create functions
 * all construct first, then initialise, and return null when initialisation fails.
 */
#include "2d/Layer.h"

#include <cmath>
#include <cstdio>

#include "base/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {

// Zero passes, and such a layer simply draws nothing; negative, infinite and NaN lengths fail.
bool valid_length(float v) { return std::isfinite(v) && v >= 0.0f; }

// A flat-coloured quad (corners lower-left, lower-right, upper-left, upper-right).
void queue_colour_quad(Node* node, Renderer* renderer, const Mat4& transform, const Size& size,
                       const Color4F colours[4], const BlendFunc& blend) {
  if (!renderer || size.width <= 0.0f || size.height <= 0.0f) return;
  V3F_C4B_T2F_Quad quad;
  V3F_C4B_T2F* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
  const float xs[4] = {0.0f, size.width, 0.0f, size.width};
  const float ys[4] = {0.0f, 0.0f, size.height, size.height};
  // Index i means the same corner in the positions, the colours and the quad. Adding 0.5 before
  // the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
  // Channels must lie within 0 to 1, since a float outside the byte's range has no defined
  // conversion.
  for (int i = 0; i < 4; ++i) {
    const Color4F& c = colours[i];
    corners[i]->vertices = Vec3(xs[i], ys[i], 0.0f);
    corners[i]->colors = Color4B(static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                                 static_cast<uint8_t>(c.b * 255.0f + 0.5f), static_cast<uint8_t>(c.a * 255.0f + 0.5f));
  }
  QuadCommand command;
  command.init(node->getGlobalZOrder(), 0, GLProgramState::forNode(node, GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP),
               blend, &quad, 1, transform);
  renderer->addCommand(&command);
}

// Settles the reference that came with new: a failed node gives it up here, while a good one
// leaves it to the autorelease pool, so a caller who wants to keep the node must retain it or add
// it to a parent.
template <class T>
T* made(T* node, bool ok) {
  if (!ok) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace

// ---------------------------------------------------------------- Layer

Layer* Layer::create() {
  auto* layer = new Layer();
  return made(layer, layer->init());
}

// The anchor is the centre, yet positioning ignores it, so a layer at (0, 0) has its lower-left
// corner there.
Layer::Layer() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::winSizeOrDefault());
}

bool Layer::init() {
  setContentSize(Director::winSizeOrDefault());
  return true;
}

std::string Layer::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<Layer | Tag = %d>", _tag);
  return text;
}

// ---------------------------------------------------------------- LayerColor

LayerColor* LayerColor::create() {
  auto* layer = new LayerColor();
  return made(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  return made(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  return made(layer, layer->initWithColor(color, width, height));
}

LayerColor::LayerColor() {
  _displayedOpacity = _realOpacity = 0;
  _displayedColor = _realColor = Color3B::BLACK;
  // During construction this call reaches LayerColor's version even for a gradient, whose own
  // fields do not exist yet. Gradient corners first appear when initialisation calls updateColor
  // again.
  updateColor();
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size size = Director::winSizeOrDefault();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Checked before anything is stored, because setContentSize would only log and ignore a bad
  // size, and initialisation would then report success with the wrong dimensions.
  if (!valid_length(width) || !valid_length(height)) {
    log("LayerColor::initWithColor: invalid size %g x %g", static_cast<double>(width), static_cast<double>(height));
    return false;
  }
  _displayedColor = _realColor = Color3B(color);
  _displayedOpacity = _realOpacity = color.a;
  setContentSize(Size(width, height));
  updateColor();
  return true;
}

void LayerColor::changeWidthAndHeight(float width, float height) {
  if (!valid_length(width) || !valid_length(height)) {
    log("LayerColor::changeWidthAndHeight: invalid size %g x %g", static_cast<double>(width),
        static_cast<double>(height));
    return;
  }
  setContentSize(Size(width, height));
}

void LayerColor::changeWidth(float width) { changeWidthAndHeight(width, _contentSize.height); }

void LayerColor::changeHeight(float height) { changeWidthAndHeight(_contentSize.width, height); }

// Guards direct callers too, so a bad size leaves the previous one in place.
void LayerColor::setContentSize(const Size& size) {
  if (!valid_length(size.width) || !valid_length(size.height)) {
    log("LayerColor::setContentSize: invalid size %g x %g", static_cast<double>(size.width),
        static_cast<double>(size.height));
    return;
  }
  Layer::setContentSize(size);
}

Color4F LayerColor::getCornerColor(int corner) const {
  if (corner < 0 || corner > 3) {
    log("LayerColor::getCornerColor: no corner %d", corner);
    return Color4F();
  }
  return _squareColors[corner];
}

// Uses the displayed colour and opacity, not the real ones, and gives all four corners the same
// value.
void LayerColor::updateColor() {
  const Color4F colour(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                       _displayedOpacity / 255.0f);
  for (Color4F& corner : _squareColors) corner = colour;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
  queue_colour_quad(this, renderer, transform, _contentSize, _squareColors, _blendFunc);
}

std::string LayerColor::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<LayerColor | Tag = %d>", _tag);
  return text;
}

// ---------------------------------------------------------------- LayerGradient

LayerGradient* LayerGradient::create() {
  auto* layer = new LayerGradient();
  return made(layer, layer->init());
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
  auto* layer = new LayerGradient();
  return made(layer, layer->initWithColor(start, end));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
  auto* layer = new LayerGradient();
  return made(layer, layer->initWithColor(start, end, vector));
}

LayerGradient::LayerGradient() = default;

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
  return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
  // The gradient's fields are set before the base call, which ends in the virtual updateColor and
  // reads them. The start colour is passed with alpha 255 so that the layer's opacity begins at
  // full and the two end opacities alone set the initial transparency.
  _endColor = Color3B(end);
  _startOpacity = start.a;
  _endOpacity = end.a;
  _alongVector = vector;
  _compressedInterpolation = true;
  return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

// Like the setters below, stores the value and then rebuilds the corners, which are all that draw
// looks at.
void LayerGradient::setEndColor(const Color3B& color) {
  _endColor = color;
  updateColor();
}

void LayerGradient::setStartOpacity(uint8_t opacity) {
  _startOpacity = opacity;
  updateColor();
}

void LayerGradient::setEndOpacity(uint8_t opacity) {
  _endOpacity = opacity;
  updateColor();
}

void LayerGradient::setVector(const Vec2& vector) {
  _alongVector = vector;
  updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compressed) {
  _compressedInterpolation = compressed;
  updateColor();
}

void LayerGradient::updateColor() {
  // Fills the corners with the flat colour first, which is what remains if the direction turns out
  // unusable.
  LayerColor::updateColor();
  const float length = std::sqrt(_alongVector.x * _alongVector.x + _alongVector.y * _alongVector.y);
  // NaN fails the first test. Components near 1e20 overflow when squared, giving an infinite
  // length, and end up flat too.
  if (!(length > 0.0f) || !std::isfinite(length)) return;  // no direction: one flat colour
  const float c = std::sqrt(2.0f);
  float ux = _alongVector.x / length, uy = _alongVector.y / length;
  if (_compressedInterpolation) {
    // Stretch so that the vector reaches a corner: both colours appear in full.
    const float stretch = c / (std::fabs(ux) + std::fabs(uy));
    ux *= stretch;
    uy *= stretch;
  }
  // The layer's opacity scales both ends, so fading the layer keeps their ratio: at 128, an end
  // opacity of 255 becomes about 0.5 and one of 0 stays 0.
  const float opacity = _displayedOpacity / 255.0f;
  const Color4F s(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                  _startOpacity * opacity / 255.0f);
  const Color4F e(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f, _endOpacity * opacity / 255.0f);
  // Corner i sits at (cx, cy) in [-1, 1]: its share of the start colour grows against the vector.
  const float cornerX[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
  const float cornerY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    // Since |ux| + |uy| never exceeds c, t stays within 0 to 1. For (0, -1) stretched, uy is
    // -1.414: the top corners get (1.414 + 1.414) / 2.828 = 1, all start colour, and the bottom
    // ones get 0. Unstretched, uy is -1 and they get about 0.85 and 0.15, so neither colour
    // appears pure.
    const float t = (c - cornerX[i] * ux - cornerY[i] * uy) / (2.0f * c);
    _squareColors[i] =
        Color4F(e.r + (s.r - e.r) * t, e.g + (s.g - e.g) * t, e.b + (s.b - e.b) * t, e.a + (s.a - e.a) * t);
  }
}

std::string LayerGradient::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<LayerGradient | Tag = %d>", _tag);
  return text;
}

// ---------------------------------------------------------------- LayerMultiplex

LayerMultiplex* LayerMultiplex::create() {
  auto* layer = new LayerMultiplex();
  return made(layer, layer->init());
}

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& layers) {
  auto* layer = new LayerMultiplex();
  return made(layer, layer->initWithArray(layers));
}

LayerMultiplex::LayerMultiplex() = default;

LayerMultiplex::~LayerMultiplex() {
  // Slots emptied by switchToAndReleaseMe have already given up their reference.
  for (Layer* layer : _layers)
    if (layer) layer->release();
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& layers) {
  if (!Layer::init()) return false;
  for (Layer* layer : layers) addLayer(layer);
  // addLayer skips nulls, so slot 0 holds a real layer here. Layers added later by addLayer are
  // not shown until a switch asks for them.
  if (!_layers.empty() && _enabledLayer < 0) {
    _enabledLayer = 0;
    addChild(_layers[0]);
  }
  return true;
}

void LayerMultiplex::addLayer(Layer* layer) {
  if (!layer) {
    log("LayerMultiplex::addLayer: the layer is null");
    return;
  }
  // This reference keeps a layer alive while it is hidden and not a child.
  layer->retain();
  _layers.push_back(layer);
}

// Emptied slots count as invalid but keep their place, so the indices of the other layers do not
// shift after a release.
bool LayerMultiplex::validIndex(int n, const char* caller) const {
  if (n < 0 || n >= static_cast<int>(_layers.size()) || !_layers[static_cast<size_t>(n)]) {
    log("LayerMultiplex::%s: no layer %d", caller, n);
    return false;
  }
  return true;
}

// Switching to the layer already shown removes it with cleanup and adds it again.
void LayerMultiplex::switchTo(int n) {
  if (!validIndex(n, "switchTo")) return;
  if (_enabledLayer >= 0 && _layers[static_cast<size_t>(_enabledLayer)])
    removeChild(_layers[static_cast<size_t>(_enabledLayer)], true);
  _enabledLayer = n;
  addChild(_layers[static_cast<size_t>(n)]);
}

void LayerMultiplex::switchToAndReleaseMe(int n) {
  if (!validIndex(n, "switchToAndReleaseMe")) return;
  if (_enabledLayer >= 0 && _enabledLayer != n) {
    Layer*& shown = _layers[static_cast<size_t>(_enabledLayer)];
    if (shown) {
      Layer* leaving = shown;
      // The slot is emptied before the removal, so a switch back to this index during cleanup
      // would be refused. The local copy keeps the pointer for the release, which comes last
      // because removeChild still needs the layer.
      shown = nullptr;
      removeChild(leaving, true);
      leaving->release();
    }
  } else if (_enabledLayer == n) {
    return;  // releasing the layer it switches to would leave nothing to show
  }
  _enabledLayer = n;
  addChild(_layers[static_cast<size_t>(n)]);
}

std::string LayerMultiplex::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<LayerMultiplex | Tag = %d>", _tag);
  return text;
}

}  // namespace mirel2d
