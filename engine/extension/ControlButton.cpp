/*
 * Funnels the factories and the other init methods into initWithLabelAndBackgroundSprite, which
 * fills the per-state tables and then runs the first layout. Setters write one table entry and
 * call needsLayout when that entry belongs to the current state; needsLayout picks the parts
 * through lookUp, sizes the button around them and shows them. The touch handlers keep _isPushed
 * and the highlight, and tell the targets afterwards. _isPushed has to be set before
 * setHighlighted, which reads it to choose the zoom.
 */
#include "extension/ControlButton.h"

#include <algorithm>
#include <cmath>

#include "2d/Label.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionMotion.h"
#include "event/Touch.h"
#include "ui/UIScale9Sprite.h"

namespace mirel2d {
namespace extension {

namespace {
// Marks the zoom, so that setHighlighted can stop a running one without touching other actions on
// the button.
constexpr int kZoomActionTag = 0x5A00B001;
// The background lies below the label, whichever of the two is added first.
constexpr int kBackgroundZ = -1;
constexpr int kLabelZ = 1;

// A new object starts with one reference. On failure that reference is dropped and the caller gets
// null; on success it goes to the autorelease pool, so a caller that wants to keep the button must
// retain it or add it to a parent.
ControlButton* made(ControlButton* button, bool ok) {
  if (!ok) {
    button->release();
    return nullptr;
  }
  button->autorelease();
  return button;
}

// Null both for a null node and for a node that shows no text, so callers need a single check.
LabelProtocol* textOf(Node* node) { return dynamic_cast<LabelProtocol*>(node); }
// The font getters return a reference, so their empty answer has to be a string that outlives the
// call.
const std::string kNoText;
}  // namespace

ControlButton* ControlButton::create() {
  auto* b = new ControlButton();
  return made(b, b->init());
}

ControlButton* ControlButton::create(ui::Scale9Sprite* background) {
  auto* b = new ControlButton();
  return made(b, b->initWithBackgroundSprite(background));
}

// Without the flag, the background follows the size of the title.
ControlButton* ControlButton::create(Node* label, ui::Scale9Sprite* background) {
  return create(label, background, true);
}

ControlButton* ControlButton::create(Node* label, ui::Scale9Sprite* background, bool adjustBackgroundSize) {
  auto* b = new ControlButton();
  return made(b, b->initWithLabelAndBackgroundSprite(label, background, adjustBackgroundSize));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
  auto* b = new ControlButton();
  return made(b, b->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

ControlButton::ControlButton() = default;

ControlButton::~ControlButton() { forgetParts(); }

// Gives back the one reference held by each table entry. The two pointers to the shown parts hold
// no reference of their own, so they are cleared together with the tables.
void ControlButton::forgetParts() {
  for (auto& entry : _titleLabels) entry.second->release();
  for (auto& entry : _backgroundSprites) entry.second->release();
  _titleLabels.clear();
  _backgroundSprites.clear();
  _titleLabel = nullptr;
  _backgroundSprite = nullptr;
}

bool ControlButton::init() {
  return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "sans", 12), ui::Scale9Sprite::create(),
                                          true);
}

// The background keeps its own size: adjusting is off and the preferred size starts at zero, so
// needsLayout takes neither sizing branch.
bool ControlButton::initWithBackgroundSprite(ui::Scale9Sprite* background) {
  return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "sans", 30), background, false);
}

bool ControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                        float fontSize) {
  return initWithLabelAndBackgroundSprite(Label::createWithSystemFont(title, fontName, fontSize),
                                          ui::Scale9Sprite::create(), true);
}

bool ControlButton::initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* background,
                                                     bool adjustBackgroundSize) {
  // Fails when the label is null or cannot show text, as needsLayout later writes the title
  // through LabelProtocol, or when there is no background.
  if (!Control::init() || !label || !textOf(label) || !background) return false;
  // Holds back needsLayout, which the two part setters below would otherwise run while the button
  // is half built.
  _ready = false;
  removeAllChildren();
  forgetParts();
  _titles.clear();
  _titleColors.clear();
  _isPushed = false;
  _zoomOnTouchDown = true;
  _scaleRatio = 1.1f;
  _doesAdjustBackgroundImage = adjustBackgroundSize;
  // These are reset before the parts are added, because setBackgroundSpriteForState reads the
  // preferred size and setTitleLabelForState reads the label anchor.
  _preferredSize = Size::ZERO;
  _labelAnchorPoint = Vec2(0.5f, 0.5f);
  _marginH = kMarginH;
  _marginV = kMarginV;
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // The label's own text and colour become the normal entries. needsLayout writes the table values
  // back to the label, so without these two lines it would turn empty and white.
  _titles[State::NORMAL] = textOf(label)->getString();
  _titleColors[State::NORMAL] = label->getColor();
  setTitleLabelForState(label, State::NORMAL);
  setBackgroundSpriteForState(background, State::NORMAL);
  _ready = true;
  needsLayout();
  return true;
}

// Points into the table, so the result holds until that entry is erased. With just a NORMAL entry
// "Play", asking for HIGH_LIGHTED also finds "Play"; null means that neither the state nor NORMAL
// has an entry.
template <class V>
const V* ControlButton::lookUp(const std::map<State, V>& table, State state) {
  auto found = table.find(state);
  if (found == table.end()) found = table.find(State::NORMAL);
  return found == table.end() ? nullptr : &found->second;
}

std::string ControlButton::getTitleForState(State state) {
  const std::string* title = lookUp(_titles, state);
  return title ? *title : std::string();
}

// Setting the DISABLED title while the button is NORMAL just stores it; it appears when a layout
// runs in that state.
void ControlButton::setTitleForState(const std::string& title, State state) {
  _titles[state] = title;
  if (getState() == state) needsLayout();
}

// White when not even the normal state has a colour.
Color3B ControlButton::getTitleColorForState(State state) const {
  const Color3B* color = lookUp(_titleColors, state);
  return color ? *color : Color3B::WHITE;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
  _titleColors[state] = color;
  if (getState() == state) needsLayout();
}

// lookUp gives the address of the stored pointer, hence the extra level to take off.
Node* ControlButton::getTitleLabelForState(State state) {
  Node* const* label = lookUp(_titleLabels, state);
  return label ? *label : nullptr;
}

// A label of another state waits hidden among the children.
void ControlButton::setTitleLabelForState(Node* label, State state) {
  auto found = _titleLabels.find(state);
  if (found != _titleLabels.end()) {
    // Going on would release the label before it is retained again, and could destroy it.
    if (found->second == label) return;
    found->second->removeFromParent();
    found->second->release();
    _titleLabels.erase(found);
  }
  if (label) {
    // The table's reference comes first: removeFromParent below may drop the one that the former
    // parent held.
    label->retain();
    _titleLabels[state] = label;
    // Stays hidden until needsLayout chooses it for the current state.
    label->setVisible(false);
    label->setAnchorPoint(_labelAnchorPoint);
    if (label->getParent() != this) {
      if (label->getParent()) label->removeFromParent();
      addChild(label, kLabelZ);
    }
  }
  // After a null label the entry is gone, so the layout shows the normal label for this state.
  if (getState() == state) needsLayout();
}

void ControlButton::setTitleLabel(Node* label) { setTitleLabelForState(label, getState()); }

// The label comes through the fallback: for a state without its own, the font changes on the
// normal label, which other states may share. A label that is not a Label is left as it is.
void ControlButton::setTitleTTFForState(const std::string& fontName, State state) {
  if (auto* label = dynamic_cast<Label*>(getTitleLabelForState(state))) label->setSystemFontName(fontName);
  if (getState() == state) needsLayout();
}

const std::string& ControlButton::getTitleTTFForState(State state) {
  auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
  return label ? label->getSystemFontName() : kNoText;
}

void ControlButton::setTitleTTFSizeForState(float size, State state) {
  if (auto* label = dynamic_cast<Label*>(getTitleLabelForState(state))) label->setSystemFontSize(size);
  if (getState() == state) needsLayout();
}

// Zero when the state's label is missing or is not a Label.
float ControlButton::getTitleTTFSizeForState(State state) {
  auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
  return label ? label->getSystemFontSize() : 0.0f;
}

// A bitmap-font title is a new label of that font for the state.
void ControlButton::setTitleBMFontForState(const std::string& fntFile, State state) {
  const std::string title = getTitleForState(state);
  // The new label is made with a space when the title is empty. The stored title is not changed,
  // and a layout in this state writes it to the label again.
  Label* label = Label::createWithBMFont(fntFile, title.empty() ? " " : title, nullptr);
  // Null is not passed on, since that would erase the state's present label.
  if (label) setTitleLabelForState(label, state);
}

const std::string& ControlButton::getTitleBMFontForState(State state) {
  auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
  return label ? label->getBMFontFilePath() : kNoText;
}

ui::Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) {
  ui::Scale9Sprite* const* sprite = lookUp(_backgroundSprites, state);
  return sprite ? *sprite : nullptr;
}

// Works like setTitleLabelForState: the table retains the sprite, the sprite becomes a hidden
// child, and null removes the state's own background.
void ControlButton::setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state) {
  auto found = _backgroundSprites.find(state);
  if (found != _backgroundSprites.end()) {
    // As with labels, replacing a sprite by itself would release it too early.
    if (found->second == sprite) return;
    found->second->removeFromParent();
    found->second->release();
    _backgroundSprites.erase(found);
  }
  if (sprite) {
    sprite->retain();
    _backgroundSprites[state] = sprite;
    sprite->setVisible(false);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (sprite->getParent() != this) {
      if (sprite->getParent()) sprite->removeFromParent();
      addChild(sprite, kBackgroundZ);
    }
    // setPreferredSize reaches the sprites that are in the table at that time, so one added later
    // gets the size here.
    if (_preferredSize.width > 0 || _preferredSize.height > 0) sprite->setPreferredSize(_preferredSize);
  }
  if (getState() == state) needsLayout();
}

// A null frame, or one that yields no sprite, leaves the present background alone instead of
// removing it.
void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
  if (ui::Scale9Sprite* sprite = frame ? ui::Scale9Sprite::createWithSpriteFrame(frame) : nullptr)
    setBackgroundSpriteForState(sprite, state);
}

void ControlButton::setBackgroundSprite(ui::Scale9Sprite* sprite) { setBackgroundSpriteForState(sprite, getState()); }

void ControlButton::setAdjustBackgroundImage(bool adjust) {
  _doesAdjustBackgroundImage = adjust;
  needsLayout();
}

// A zero size lets the background follow the title again.
void ControlButton::setPreferredSize(const Size& size) {
  // Both sides must be zero to bring back the adjusting. A size of 120 by 0 still counts as a
  // preferred size, as the other tests ask whether either side is positive.
  if (size.width == 0 && size.height == 0) {
    _doesAdjustBackgroundImage = true;
  } else {
    _doesAdjustBackgroundImage = false;
    for (auto& entry : _backgroundSprites) entry.second->setPreferredSize(size);
  }
  // Stored before the layout, which applies it to the current background.
  _preferredSize = size;
  needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& point) {
  _labelAnchorPoint = point;
  needsLayout();
}

void ControlButton::setMargins(int marginH, int marginV) {
  _marginH = marginH;
  _marginV = marginV;
  needsLayout();
}

// The base runs first, so that the layout works with the state it leaves behind.
void ControlButton::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  needsLayout();
}

void ControlButton::setSelected(bool selected) {
  Control::setSelected(selected);
  needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
  Control::setHighlighted(highlighted);
  // Two zooms at once would both drive the scale, so the old one ends before another starts.
  stopActionByTag(kZoomActionTag);
  if (_zoomOnTouchDown) {
    // The larger scale needs both a highlight and a held touch; a highlight set from code, with
    // _isPushed false, goes to 1.0.
    Action* zoom = ScaleTo::create(kZoomSeconds, highlighted && _isPushed ? _scaleRatio : 1.0f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
  }
}

void ControlButton::setOpacity(uint8_t opacity) {
  Control::setOpacity(opacity);
  // Hidden backgrounds get the opacity too, so that a change of state does not bring up a
  // different one.
  for (auto& entry : _backgroundSprites) entry.second->setOpacity(opacity);
}

// Colours the backgrounds of all states. Titles are left out, as needsLayout colours them from
// their own table.
void ControlButton::setColor(const Color3B& color) {
  Control::setColor(color);
  for (auto& entry : _backgroundSprites) entry.second->setColor(color);
}

// Shows the title and background of the current state, the background sized
// to the title plus margins (or to the preferred size), both centred.
void ControlButton::needsLayout() {
  if (!_ready) return;
  // The old parts are hidden before the new ones are looked up. When both states share a part
  // through the fallback, it is simply shown again at the end.
  if (_titleLabel) _titleLabel->setVisible(false);
  if (_backgroundSprite) _backgroundSprite->setVisible(false);
  const State state = getState();
  _currentTitle = getTitleForState(state);
  _currentTitleColor = getTitleColorForState(state);
  _titleLabel = getTitleLabelForState(state);
  if (LabelProtocol* text = textOf(_titleLabel)) text->setString(_currentTitle);
  if (_titleLabel) _titleLabel->setColor(_currentTitleColor);
  _backgroundSprite = getBackgroundSpriteForState(state);
  Size titleSize;
  if (_titleLabel) {
    // A label lays out its text when asked for its size.
    const Size content = _titleLabel->getContentSize();
    // A mirrored label has a negative scale but still takes up room: content of 100 by 20 at scale
    // -0.5 counts as 50 by 10.
    titleSize =
        Size(content.width * std::fabs(_titleLabel->getScaleX()), content.height * std::fabs(_titleLabel->getScaleY()));
  }
  if (_backgroundSprite) {
    if (_doesAdjustBackgroundImage) {
      // The margins count on both sides: a title of 60 by 20 with margins 8 and 2 gives a
      // background of 76 by 24.
      _backgroundSprite->setContentSize(Size(titleSize.width + _marginH * 2.0f, titleSize.height + _marginV * 2.0f));
    } else if (_preferredSize.width > 0 || _preferredSize.height > 0) {
      _backgroundSprite->setPreferredSize(_preferredSize);
    }
  }
  Size bgSize = _backgroundSprite ? _backgroundSprite->getBoundingBox().size() : Size::ZERO;
  // Covers the larger part on each axis: a title of 150 by 20 on a background of 100 by 40 makes
  // the button 150 by 40.
  setContentSize(Size(std::max(titleSize.width, bgSize.width), std::max(titleSize.height, bgSize.height)));
  const Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
  if (_titleLabel) {
    // The label's anchor is what sits on the middle, so an anchor of (0, 0.5) starts the text
    // there instead of centring it.
    _titleLabel->setAnchorPoint(_labelAnchorPoint);
    _titleLabel->setPosition(middle);
    _titleLabel->setVisible(true);
  }
  if (_backgroundSprite) {
    _backgroundSprite->setPosition(middle);
    _backgroundSprite->setVisible(true);
  }
}

bool ControlButton::onTouchBegan(Touch* touch, Event*) {
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  // Set before setHighlighted, which would otherwise zoom to 1.0.
  _isPushed = true;
  setHighlighted(true);
  sendActionsForControlEvents(EventType::TOUCH_DOWN);
  return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*) {
  // A button disabled or selected during the touch loses its highlight and sends no drag events.
  if (!isEnabled() || !_isPushed || isSelected()) {
    if (isHighlighted()) setHighlighted(false);
    return;
  }
  const bool inside = isTouchInside(touch);
  // The highlight remembers whether the last move was inside. Leaving sends DRAG_EXIT once and
  // then DRAG_OUTSIDE for further moves; coming back sends DRAG_ENTER once and then DRAG_INSIDE.
  if (inside && !isHighlighted()) {
    setHighlighted(true);
    sendActionsForControlEvents(EventType::DRAG_ENTER);
  } else if (inside) {
    sendActionsForControlEvents(EventType::DRAG_INSIDE);
  } else if (isHighlighted()) {
    setHighlighted(false);
    sendActionsForControlEvents(EventType::DRAG_EXIT);
  } else {
    sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
  }
}

void ControlButton::onTouchEnded(Touch* touch, Event*) {
  // Push and highlight are cleared before the event goes out, so targets find the button already
  // let go.
  _isPushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

// The place of the touch does not matter here, and no TOUCH_UP event is sent.
void ControlButton::onTouchCancelled(Touch*, Event*) {
  _isPushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace mirel2d
