/*
 * Draws three widgets on nine-slice renderers: a plain image, a bar filled to a percentage, and a
 * slider with a draggable ball. Loading a main texture records its name and type, measures it and
 * sets the content size. That size change, like a change of percentage or slicing, ends in the
 * class's adaptRenderers, which lays the renderers out from the stored fields. Touches reach the
 * slider as positions, become a percentage and are reported to the listener. init creates the
 * renderers, so it has to run before textures are loaded; copySpecialProperties replays the same
 * loads and setters from another widget.
 */
#include <algorithm>
#include <cmath>

#include "2d/Sprite.h"
#include "event/Touch.h"
#include "ui/UIControls.h"
#include "ui/UITextureLoading.h"

namespace mirel2d {
namespace ui {

namespace {
constexpr int kRendererZ = -1;

// The renderer drawn at the widget's size, centred.
void fitCentred(Scale9Sprite* r, const Size& size) {
  r->setPreferredSize(size);
  // The middle of the box centres the renderer only while its anchor point is its own middle.
  r->setPosition(Vec2(size.width / 2, size.height / 2));
}
}  // namespace

// ---------------------------------------------------------------------------
// ImageView

ImageView* ImageView::create(const std::string& name, TextureResType type) {
  return createAutoreleased<ImageView>([&](ImageView* v) { return v->init(name, type); });
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  _imageRenderer = Scale9Sprite::create();
  _imageRenderer->setScale9Enabled(false);
  addProtectedChild(_imageRenderer, kRendererZ);
  return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
  // The renderer has to exist before loadTexture fills it.
  if (!init()) return false;
  loadTexture(name, type);
  return true;
}

// The content size is the renderer's own with _ignoreSize and _customSize without it.
// setContentSize is called on ProtectedNode by name, past any override in the widget classes, so
// onSizeChanged follows explicitly to lay the renderer out. The texture is measured before either
// step.
void ImageView::loadTexture(const std::string& name, TextureResType type) {
  _textureFile = ResourceData(static_cast<int>(type), name);
  _loaded = textures::load(_imageRenderer, name, type, _capInsets);
  _imageTextureSize = _imageRenderer ? _imageRenderer->getOriginalSize() : Size();
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

// Works only on a loaded local file, since the sprite is cut from the file by name; a sprite frame
// or a failed load leaves the image as it is. The rectangle itself is not recorded: _textureFile
// still names just the file.
void ImageView::setTextureRect(const Rect& rect) {
  if (!_loaded || _textureFile.type != static_cast<int>(TextureResType::LOCAL)) return;
  if (Sprite* sprite = Sprite::create(_textureFile.file, rect)) {
    _imageRenderer->updateWithSprite(sprite, Rect::ZERO, false, _capInsets);
    _imageTextureSize = _imageRenderer->getOriginalSize();
    ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
  }
}

void ImageView::setScale9Enabled(bool enabled) {
  _scale9Enabled = enabled;
  if (_imageRenderer) _imageRenderer->setScale9Enabled(enabled);
  // Slicing needs a size to stretch to, so the present content size is frozen as the custom one.
  // Turning slicing off later does not set _ignoreSize again.
  if (enabled && _ignoreSize) {
    _customSize = _contentSize;
    _ignoreSize = false;
  }
  adaptRenderers();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
  // While sliced, the widget would lose its given size if it went back to the texture's, so that
  // request is dropped.
  if (_scale9Enabled && ignore) return;
  Widget::ignoreContentAdaptWithSize(ignore);
}

void ImageView::setCapInsets(const Rect& capInsets) {
  _capInsets = capInsets;
  if (_imageRenderer) _imageRenderer->setCapInsets(capInsets);
  adaptRenderers();
}

Node* ImageView::getVirtualRenderer() { return _imageRenderer; }

void ImageView::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// Runs on every size change, also on one that comes before init has created the renderer, hence
// the null test.
void ImageView::adaptRenderers() {
  if (!_imageRenderer) return;
  fitCentred(_imageRenderer, _contentSize);
  _imageRenderer->setFlippedX(_flippedX);
  _imageRenderer->setFlippedY(_flippedY);
}

void ImageView::copySpecialProperties(const Widget* model) {
  auto* v = dynamic_cast<const ImageView*>(model);
  if (!v) return;
  // The insets come first because loadTexture passes them on. Slicing comes after the load because
  // it may freeze the content size, which the load has just set.
  _capInsets = v->_capInsets;
  loadTexture(v->_textureFile.file, static_cast<TextureResType>(v->_textureFile.type));
  setScale9Enabled(v->_scale9Enabled);
}

// ---------------------------------------------------------------------------
// LoadingBar

LoadingBar* LoadingBar::create(const std::string& name, float percentage) {
  return create(name, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percentage) {
  return createAutoreleased<LoadingBar>([&](LoadingBar* b) {
    // The texture is loaded before the percentage is set, so the last layout has both the source
    // image and the filled length.
    if (!b->init()) return false;
    b->loadTexture(name, type);
    b->setPercent(percentage);
    return true;
  });
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  _barRenderer = Scale9Sprite::create();
  _barRenderer->setScale9Enabled(false);
  addProtectedChild(_barRenderer, kRendererZ);
  return true;
}

// The image is kept in _barSource and not put on the renderer directly, because adaptRenderers
// takes a new part from it whenever the percentage changes. A source that could not be made gives
// a texture size of zero.
void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  _textureFile = ResourceData(static_cast<int>(type), name);
  _barSource.reset(textures::spriteOf(name, type));
  _barTextureSize = _barSource ? _barSource->getTextureRect().size() : Size();
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

void LoadingBar::setPercent(float percent) {
  // std::clamp hands NaN back unchanged, as its comparisons with NaN are false, so NaN is refused
  // here and the old percentage stays. Other values are limited: 130 becomes 100 and -5 becomes 0.
  if (std::isnan(percent)) return;
  _percent = std::clamp(percent, 0.0f, 100.0f);
  adaptRenderers();
}

void LoadingBar::setDirection(Direction direction) {
  _direction = direction;
  adaptRenderers();
}

void LoadingBar::setScale9Enabled(bool enabled) {
  _scale9Enabled = enabled;
  // As the filled length is a share of the content size, that size is fixed before the slicing
  // starts.
  if (enabled && _ignoreSize) {
    _customSize = _contentSize;
    _ignoreSize = false;
  }
  adaptRenderers();
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
  if (_scale9Enabled && ignore) return;
  Widget::ignoreContentAdaptWithSize(ignore);
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
  _capInsets = capInsets;
  adaptRenderers();
}

Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

void LoadingBar::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// Both modes give the renderer a width of content width times fraction. A bar 200 wide at 25
// percent is drawn 50 wide; they differ in whether the whole image is squeezed into those 50 or
// only a quarter of it is shown.
void LoadingBar::adaptRenderers() {
  if (!_barRenderer) return;
  const float fraction = _percent / 100.0f;
  const bool fromRight = _direction == Direction::RIGHT;
  if (_scale9Enabled) {
    // The whole image sliced into the filled length.
    textures::showPart(_barRenderer, _barSource.get(), 1.0f, false, _capInsets);
    _barRenderer->setScale9Enabled(true);
    _barRenderer->setPreferredSize(Size(_contentSize.width * fraction, _contentSize.height));
  } else {
    // The image cut from the bar's side, stretched to the widget's size.
    textures::showPart(_barRenderer, _barSource.get(), fraction, fromRight, _capInsets);
    _barRenderer->setScale9Enabled(false);
    _barRenderer->setPreferredSize(Size(_contentSize.width * fraction, _contentSize.height));
  }
  // The anchor sits on the side the bar grows from, so that edge stays put while the width
  // changes. With RIGHT, a bar 200 wide at 25 percent is anchored at x = 200 and covers 150 to
  // 200.
  _barRenderer->setAnchorPoint(Vec2(fromRight ? 1.0f : 0.0f, 0.5f));
  _barRenderer->setPosition(Vec2(fromRight ? _contentSize.width : 0.0f, _contentSize.height / 2));
  _barRenderer->setFlippedX(_flippedX);
  _barRenderer->setFlippedY(_flippedY);
}

void LoadingBar::copySpecialProperties(const Widget* model) {
  auto* b = dynamic_cast<const LoadingBar*>(model);
  if (!b) return;
  // Insets and direction are assigned without a layout of their own, because the load that follows
  // ends in adaptRenderers and uses both.
  _capInsets = b->_capInsets;
  _direction = b->_direction;
  loadTexture(b->_textureFile.file, static_cast<TextureResType>(b->_textureFile.type));
  setScale9Enabled(b->_scale9Enabled);
  setPercent(b->_percent);
}

// ---------------------------------------------------------------------------
// Slider

Slider* Slider::create(const std::string& barTexture, const std::string& normalBallTexture, TextureResType type) {
  return createAutoreleased<Slider>([&](Slider* s) {
    // Only the bar and the normal ball are loaded here. The progress image and the other two balls
    // have their own load methods, and until those succeed the normal ball stands in for the other
    // looks.
    if (!s->init()) return false;
    s->loadBarTexture(barTexture, type);
    s->loadSlidBallTextureNormal(normalBallTexture, type);
    return true;
  });
}

bool Slider::init() {
  if (!Widget::init()) return false;
  _barRenderer = Scale9Sprite::create();
  _barRenderer->setScale9Enabled(false);
  // The z values stack the track at the bottom, the progress part over it and the ball on top.
  addProtectedChild(_barRenderer, -3);
  _progressBarRenderer = Scale9Sprite::create();
  _progressBarRenderer->setScale9Enabled(false);
  _progressBarRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
  addProtectedChild(_progressBarRenderer, -2);
  // The three ball sprites share one parent node, so adaptRenderers moves a single node and the
  // press handlers only switch which child is visible.
  _slidBallRenderer = Node::create();
  for (Sprite*& ball : _ballRenderers) {
    ball = Sprite::create();
    _slidBallRenderer->addChild(ball);
  }
  addProtectedChild(_slidBallRenderer, -1);
  setTouchEnabled(true);
  showBall(0);
  return true;
}

// Only the track's texture sets the slider's size. The progress image and the balls are fitted to
// it and never change it.
void Slider::loadBarTexture(const std::string& name, TextureResType type) {
  _barFile = ResourceData(static_cast<int>(type), name);
  textures::load(_barRenderer, name, type, _capInsetsBar);
  _barTextureSize = _barRenderer ? _barRenderer->getOriginalSize() : Size();
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
  _progressFile = ResourceData(static_cast<int>(type), name);
  _progressSource.reset(textures::spriteOf(name, type));
  adaptRenderers();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
  loadSlidBallTextureNormal(normal, type);
  loadSlidBallTexturePressed(pressed, type);
  loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type) {
  _ballFiles[0] = ResourceData(static_cast<int>(type), name);
  // The flag is read at the next press or disable; the load itself does not switch the ball that
  // is shown.
  _ballLoaded[0] = textures::load(_ballRenderers[0], name, type);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type) {
  _ballFiles[1] = ResourceData(static_cast<int>(type), name);
  _ballLoaded[1] = textures::load(_ballRenderers[1], name, type);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type) {
  _ballFiles[2] = ResourceData(static_cast<int>(type), name);
  _ballLoaded[2] = textures::load(_ballRenderers[2], name, type);
}

// Sets the value silently. ON_PERCENTAGE_CHANGED comes from setPercentFromTouch, so a listener may
// call this without being called back.
void Slider::setPercent(int percent) {
  _percent = std::clamp(percent, 0, _maxPercent);
  adaptRenderers();
}

void Slider::setMaxPercent(int percent) {
  // A maximum above zero keeps the bounds of std::clamp in order and the division in
  // adaptRenderers meaningful.
  if (percent <= 0) return;
  _maxPercent = percent;
  // Clamps the current value again: 80 of 100 becomes 50 when the maximum drops to 50, and stays
  // 80 when it rises to 200, with the ball moved to 0.4 of the length.
  setPercent(_percent);
}

void Slider::setScale9Enabled(bool enabled) {
  _scale9Enabled = enabled;
  if (_barRenderer) _barRenderer->setScale9Enabled(enabled);
  if (enabled && _ignoreSize) {
    _customSize = _contentSize;
    _ignoreSize = false;
  }
  adaptRenderers();
}

void Slider::ignoreContentAdaptWithSize(bool ignore) {
  if (_scale9Enabled && ignore) return;
  Widget::ignoreContentAdaptWithSize(ignore);
}

void Slider::setCapInsets(const Rect& capInsets) {
  setCapInsetsBarRenderer(capInsets);
  setCapInsetProgressBarRenderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
  _capInsetsBar = capInsets;
  if (_barRenderer) _barRenderer->setCapInsets(capInsets);
  adaptRenderers();
}

void Slider::setCapInsetProgressBarRenderer(const Rect& capInsets) {
  _capInsetsProgress = capInsets;
  adaptRenderers();
}

// Turns a world position into a value by its share of the slider's width, rounding down. With
// width 200 and maximum 100, a local x of 51 gives 0.255 and so 25. Positions past an end give 0
// or the maximum.
int Slider::getPercentWithBallPos(const Vec2& pt) const {
  const Vec2 local = convertToNodeSpace(pt);
  const float length = _contentSize.width;
  // A zero width would divide by zero, and a coordinate that is not finite cannot be cast to int.
  if (length <= 0 || !std::isfinite(local.x)) return 0;
  const float ratio = std::clamp(local.x / length, 0.0f, 1.0f);
  // In double: a float product of a large maximum may round past it (and out of int).
  return static_cast<int>(std::min(static_cast<double>(ratio) * _maxPercent, static_cast<double>(_maxPercent)));
}

bool Slider::hitTest(const Vec2& pt) const {
  if (Widget::hitTest(pt)) return true;
  // The ball may stand out of the bar.
  const Sprite* ball = _ballRenderers[0];
  if (!ball) return false;
  // The test is made in the ball's own space, so the ball's position and scale are taken into
  // account.
  const Vec2 local = ball->convertToNodeSpace(pt);
  const Size s = ball->getContentSize();
  return std::isfinite(local.x) && Rect(0, 0, s.width, s.height).containsPoint(local);
}

void Slider::setPercentFromTouch(const Vec2& pt) {
  const int before = _percent;
  setPercent(getPercentWithBallPos(pt));
  // The clamped values are compared, so a finger moving beyond the end of the bar, or within one
  // step, causes no event.
  if (_percent != before) fire(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
  // Each touch handler holds the slider, because a listener called on the way may drop the last
  // other reference while members are still to be read.
  RefPtr<Slider> keep(this);
  if (!Widget::onTouchBegan(touch, event)) return false;
  // The listener hears of the press before any change of value that the same touch makes, so a
  // jump to the touched point comes after ON_SLIDEBALL_DOWN.
  fire(EventType::ON_SLIDEBALL_DOWN);
  setPercentFromTouch(_touchBeganPosition);
  return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
  if (!touch) return;
  RefPtr<Slider> keep(this);
  Widget::onTouchMoved(touch, event);
  setPercentFromTouch(_touchMovePosition);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
  // The value is left as the last move set it; the end of the touch only reports the release,
  // after the base handler has run.
  RefPtr<Slider> keep(this);
  Widget::onTouchEnded(touch, event);
  fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<Slider> keep(this);
  Widget::onTouchCancelled(touch, event);
  fire(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::fire(EventType type) {
  // The listener may drop the slider or replace itself: both are held for the call.
  if (!_eventCallback) return;
  RefPtr<Slider> keep(this);
  const auto callback = _eventCallback;
  callback(this, type);
}

void Slider::showBall(int which) {
  for (int i = 0; i < 3; ++i) {
    if (!_ballRenderers[i]) continue;
    _ballRenderers[i]->setVisible(i == which);
    // Takes back the zoom a press may have left on a ball.
    _ballRenderers[i]->setScale(1.0f);
  }
}

void Slider::onPressStateChangedToNormal() { showBall(0); }

void Slider::onPressStateChangedToPressed() {
  if (_ballLoaded[1]) {
    showBall(1);
  } else {
    // showBall resets the scale, so the zoom has to come after it. A _zoomScale of 0.1 draws the
    // ball at 1.1 times its size.
    showBall(0);
    if (_ballRenderers[0]) _ballRenderers[0]->setScale(1.0f + _zoomScale);
  }
}

void Slider::onPressStateChangedToDisabled() { showBall(_ballLoaded[2] ? 2 : 0); }

Node* Slider::getVirtualRenderer() { return _barRenderer; }

void Slider::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// The test of _barRenderer stands for all the renderers, which init creates together. At 30 of 120
// the fraction is 0.25, so on a slider 200 wide the progress part is 50 wide and the ball's centre
// is at x = 50.
void Slider::adaptRenderers() {
  if (!_barRenderer) return;
  fitCentred(_barRenderer, _contentSize);
  const float fraction = _maxPercent > 0 ? static_cast<float>(_percent) / static_cast<float>(_maxPercent) : 0.0f;
  // Sliced, the whole image is shown and squeezed to the width set below; otherwise only the
  // matching part of the image is cut out.
  textures::showPart(_progressBarRenderer, _progressSource.get(), _scale9Enabled ? 1.0f : fraction, false,
                     _capInsetsProgress);
  _progressBarRenderer->setScale9Enabled(_scale9Enabled);
  _progressBarRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
  _progressBarRenderer->setPreferredSize(Size(_contentSize.width * fraction, _contentSize.height));
  _progressBarRenderer->setPosition(Vec2(0.0f, _contentSize.height / 2));
  _slidBallRenderer->setPosition(Vec2(_contentSize.width * fraction, _contentSize.height / 2));
}

void Slider::copySpecialProperties(const Widget* model) {
  auto* s = dynamic_cast<const Slider*>(model);
  if (!s) return;
  _capInsetsBar = s->_capInsetsBar;
  _capInsetsProgress = s->_capInsetsProgress;
  _zoomScale = s->_zoomScale;
  // The maximum has to be in place before setPercent below: a model at 150 of 200 would be cut to
  // 100 under an old maximum of 100.
  _maxPercent = s->_maxPercent;
  loadBarTexture(s->_barFile.file, static_cast<TextureResType>(s->_barFile.type));
  loadProgressBarTexture(s->_progressFile.file, static_cast<TextureResType>(s->_progressFile.type));
  loadSlidBallTextures(s->_ballFiles[0].file, s->_ballFiles[1].file, s->_ballFiles[2].file,
                       static_cast<TextureResType>(s->_ballFiles[0].type));
  setScale9Enabled(s->_scale9Enabled);
  setPercent(s->_percent);
  _eventCallback = s->_eventCallback;
}

}  // namespace ui
}  // namespace mirel2d
