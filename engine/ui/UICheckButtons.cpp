/*
 * Implements check boxes, radio buttons and the group that keeps at most one radio button
 * selected. The shared base holds one sprite per look, indexed by Look, and shows a background and
 * a cross according to the bright, pressed and selected states. A touch that ends while
 * highlighted calls releaseUpEvent: a check box toggles and tells its listener, a radio button
 * only selects, tells its own listener and then its group. The group's select deselects the
 * previous button, records the new one and reports the change. Buttons hold a plain pointer to
 * their group, which add, remove and the destructor keep up to date.
 */
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "ui/UIControls.h"
#include "ui/UITextureLoading.h"

namespace mirel2d {
namespace ui {

// ---------------------------------------------------------------------------
// AbstractCheckButton

bool AbstractCheckButton::init() {
  if (!Widget::init()) return false;
  for (int look = 0; look < LOOKS; ++look) {
    _renderers[look] = Sprite::create();
    // The crosses lie one level above the backgrounds, so a background never covers the mark.
    addProtectedChild(_renderers[look], look == CROSS || look == CROSS_DISABLED ? -1 : -2);
  }
  // Comes after the loop, as it hides the crosses just created.
  setSelected(false);
  setTouchEnabled(true);
  return true;
}

bool AbstractCheckButton::init(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType type) {
  if (!init()) return false;
  loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
  return true;
}

void AbstractCheckButton::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                                       const std::string& cross, const std::string& backGroundDisabled,
                                       const std::string& frontCrossDisabled, TextureResType type) {
  loadTextureBackGround(backGround, type);
  loadTextureBackGroundSelected(backGroundSelected, type);
  loadTextureFrontCross(cross, type);
  loadTextureBackGroundDisabled(backGroundDisabled, type);
  loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

// Only the normal background sets the widget's size; the other looks are placed and scaled within
// it.
void AbstractCheckButton::loadTextureBackGround(const std::string& name, TextureResType type) {
  loadLook(BACK, name, type);
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
  onSizeChanged();
}
void AbstractCheckButton::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  loadLook(BACK_SELECTED, name, type);
}
void AbstractCheckButton::loadTextureFrontCross(const std::string& name, TextureResType type) {
  loadLook(CROSS, name, type);
}
void AbstractCheckButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  loadLook(BACK_DISABLED, name, type);
}
void AbstractCheckButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  loadLook(CROSS_DISABLED, name, type);
}

// Records the file even before init, when there is no sprite to fill. Afterwards it loads the
// sprite, lays all looks out and runs the state handler again, because the loaded flags decide
// which sprites are visible.
void AbstractCheckButton::loadLook(Look look, const std::string& name, TextureResType type) {
  _files[look] = ResourceData(static_cast<int>(type), name);
  if (!_renderers[look]) return;  // not initialised
  _loaded[look] = textures::load(_renderers[look], name, type);
  adaptRenderers();
  if (!_bright) {
    onPressStateChangedToDisabled();
  } else {
    onPressStateChangedToNormal();
  }
}

// Changes the flag and the cross only; no listener is called. The bright state picks which of the
// two crosses may show, so at most one is visible.
void AbstractCheckButton::setSelected(bool selected) {
  _isSelected = selected;
  if (_renderers[CROSS]) _renderers[CROSS]->setVisible(selected && _bright);
  if (_renderers[CROSS_DISABLED]) _renderers[CROSS_DISABLED]->setVisible(selected && !_bright);
}

Size AbstractCheckButton::getVirtualRendererSize() const {
  return _renderers[BACK] ? _renderers[BACK]->getContentSize() : Size();
}

Node* AbstractCheckButton::getVirtualRenderer() { return _renderers[BACK]; }

void AbstractCheckButton::onTouchEnded(Touch* touch, Event* event) {
  // Listeners run inside this call and may drop the last other reference to the button.
  RefPtr<AbstractCheckButton> keep(this);
  // Read before the base handler, so nothing that handler does to the highlight can alter the
  // decision. A touch that ends without the highlight changes nothing.
  const bool inside = _highlight;
  Widget::onTouchEnded(touch, event);
  if (inside) releaseUpEvent();
}

void AbstractCheckButton::onSizeChanged() {
  Widget::onSizeChanged();
  adaptRenderers();
}

// With a custom size each sprite is stretched to the widget on its own: a sprite 40 wide in a
// widget 80 wide gets a horizontal scale of 2. With _ignoreSize, or for a sprite with no area, the
// scale is 1, which also avoids dividing by zero.
void AbstractCheckButton::adaptRenderers() {
  const Vec2 centre(_contentSize.width / 2, _contentSize.height / 2);
  for (Sprite* r : _renderers) {
    if (!r) continue;
    r->setPosition(centre);
    r->setFlippedX(_flippedX);
    r->setFlippedY(_flippedY);
    const Size s = r->getContentSize();
    if (_ignoreSize || s.width <= 0 || s.height <= 0) {
      r->setScale(1.0f);
    } else {
      r->setScaleX(_contentSize.width / s.width);
      r->setScaleY(_contentSize.height / s.height);
    }
  }
}

void AbstractCheckButton::onPressStateChangedToNormal() {
  // One test covers all the sprites, since init creates them together.
  if (!_renderers[BACK]) return;
  _renderers[BACK]->setVisible(true);
  _renderers[BACK_SELECTED]->setVisible(false);
  _renderers[BACK_DISABLED]->setVisible(false);
  _renderers[CROSS_DISABLED]->setVisible(false);
  _renderers[CROSS]->setVisible(_isSelected);
  // Sets the scales afresh and so takes back the zoom of a press.
  adaptRenderers();
}

void AbstractCheckButton::onPressStateChangedToPressed() {
  if (!_renderers[BACK]) return;
  // Without a pressed background the normal one is zoomed.
  if (_loaded[BACK_SELECTED]) {
    _renderers[BACK]->setVisible(false);
    _renderers[BACK_SELECTED]->setVisible(true);
  } else {
    // The zoom multiplies the scale that adaptRenderers has set: a sprite fitted at 2 with a
    // _zoomScale of 0.1 goes to 2.2. Setting 1.1 outright would undo the fit.
    _renderers[BACK]->setScale(_renderers[BACK]->getScaleX() * (1.0f + _zoomScale));
    _renderers[CROSS]->setScale(_renderers[CROSS]->getScaleX() * (1.0f + _zoomScale));
  }
}

void AbstractCheckButton::onPressStateChangedToDisabled() {
  if (!_renderers[BACK]) return;
  // Without a disabled background the normal one stays visible, so the widget does not vanish. The
  // cross has no such fallback: a selected widget shows CROSS_DISABLED here.
  const bool grayBack = !_loaded[BACK_DISABLED];
  _renderers[BACK]->setVisible(grayBack);
  _renderers[BACK_SELECTED]->setVisible(false);
  _renderers[BACK_DISABLED]->setVisible(!grayBack);
  _renderers[CROSS]->setVisible(false);
  _renderers[CROSS_DISABLED]->setVisible(_isSelected);
  adaptRenderers();
}

void AbstractCheckButton::copySpecialProperties(const Widget* model) {
  auto* b = dynamic_cast<const AbstractCheckButton*>(model);
  if (!b) return;
  // Each look is loaded with its own recorded type, so a model may mix local files and sprite
  // frames.
  for (int look = 0; look < LOOKS; ++look)
    loadLook(static_cast<Look>(look), b->_files[look].file, static_cast<TextureResType>(b->_files[look].type));
  // Set after the loads, so the crosses are shown or hidden by the model's selection. As
  // setSelected is silent, copying calls no listener.
  setSelected(b->_isSelected);
  setZoomScale(b->_zoomScale);
}

// ---------------------------------------------------------------------------
// CheckBox and RadioButton

namespace {
// Shared by the create functions of both classes. The result of init is returned to
// createAutoreleased, which learns from it whether the set-up succeeded.
template <class T>
T* makeCheck(const std::string& bg, const std::string& bgSel, const std::string& cross, const std::string& bgDis,
             const std::string& crossDis, TextureResType type) {
  return createAutoreleased<T>([&](T* b) { return b->init(bg, bgSel, cross, bgDis, crossDis, type); });
}
}  // namespace

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
  return makeCheck<CheckBox>(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
  return makeCheck<CheckBox>(backGround, "", cross, "", "", type);
}

void CheckBox::releaseUpEvent() {
  // The state changes before the call, so a listener that asks the box sees the new value, the
  // same one the event names.
  setSelected(!_isSelected);
  // The listener may replace itself: a copy is called (the touch that ends here holds the box).
  if (const auto callback = _checkBoxEventCallback)
    callback(this, _isSelected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::copySpecialProperties(const Widget* model) {
  AbstractCheckButton::copySpecialProperties(model);
  // The base copies looks and selection; only the listener is particular to the check box.
  if (auto* b = dynamic_cast<const CheckBox*>(model)) _checkBoxEventCallback = b->_checkBoxEventCallback;
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& backGroundSelected,
                                 const std::string& cross, const std::string& backGroundDisabled,
                                 const std::string& frontCrossDisabled, TextureResType type) {
  return makeCheck<RadioButton>(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
}

RadioButton* RadioButton::create(const std::string& backGround, const std::string& cross, TextureResType type) {
  return makeCheck<RadioButton>(backGround, "", cross, "", "", type);
}

void RadioButton::releaseUpEvent() {
  // A radio button only selects; its group deselects the others.
  if (_isSelected) return;
  setSelected(true);
  dispatchSelectChangedEvent(true);
}

// The button's own listener comes first, the group second. _group is read after the listener has
// run, so a button that its listener took out of the group no longer reports there. Only a
// selection is passed on to the group.
void RadioButton::dispatchSelectChangedEvent(bool selected) {
  RefPtr<RadioButton> keep(this);
  if (const auto callback = _radioButtonEventCallback)
    callback(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
  if (selected && _group) _group->onChangedRadioButtonSelectButton(this);
}

// ---------------------------------------------------------------------------
// RadioButtonGroup

RadioButtonGroup::~RadioButtonGroup() {
  // Buttons may outlive the group, so their pointers back to it are cleared; otherwise a later
  // touch would call a destroyed group.
  for (RadioButton* button : _radioButtons) {
    button->_group = nullptr;
    scriptDetachRef(this, button);
  }
}

// A button belongs to one group at a time, so adding it here takes it out of its former group
// first. Adding it twice is ignored.
void RadioButtonGroup::addRadioButton(RadioButton* radioButton) {
  if (!radioButton) {
    log("RadioButtonGroup::addRadioButton: no radio button");
    return;
  }
  if (_radioButtons.contains(radioButton)) return;
  if (radioButton->_group) radioButton->_group->removeRadioButton(radioButton);
  _radioButtons.pushBack(radioButton);
  scriptAttachRef(this, radioButton);
  radioButton->_group = this;
  // A group that must have a selection selects its first button at once and reports it. _group and
  // the list are already set, because select accepts only members.
  if (_selectedRadioButton == nullptr && !_allowedNoSelection) {
    select(radioButton, true);
  } else if (radioButton->isSelected()) {
    // Only one button of a group is selected.
    radioButton->setSelected(false);
  }
}

void RadioButtonGroup::removeRadioButton(RadioButton* radioButton) {
  if (!radioButton || !_radioButtons.contains(radioButton)) {
    log("RadioButtonGroup::removeRadioButton: not a button of this group");
    return;
  }
  // The list's reference goes away in eraseObject, while the button is still needed for
  // scriptDetachRef.
  RefPtr<RadioButton> keep(radioButton);
  if (_selectedRadioButton == radioButton) {
    // Cleared before the button leaves the list, so _selectedRadioButton never points to a button
    // outside the group.
    radioButton->setSelected(false);
    _selectedRadioButton = nullptr;
  }
  radioButton->_group = nullptr;
  _radioButtons.eraseObject(radioButton);
  scriptDetachRef(this, radioButton);
  // The first remaining button takes over, without an event: removing the selected one of three
  // buttons selects the one now at index 0.
  if (!_selectedRadioButton && !_allowedNoSelection && !_radioButtons.empty()) select(_radioButtons.at(0), false);
}

void RadioButtonGroup::removeAllRadioButtons() {
  // Removing from the back spares shifting the rest. Unlike removal one by one through
  // removeRadioButton, no button is selected in between, and no event is sent.
  while (!_radioButtons.empty()) {
    RadioButton* button = _radioButtons.at(_radioButtons.size() - 1);
    if (button == _selectedRadioButton) {
      button->setSelected(false);
      _selectedRadioButton = nullptr;
    }
    button->_group = nullptr;
    scriptDetachRef(this, button);
    _radioButtons.erase(_radioButtons.size() - 1);
  }
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  if (index < 0 || static_cast<size_t>(index) >= _radioButtons.size()) {
    log("RadioButtonGroup::getRadioButtonByIndex: no button %d of %zu", index, _radioButtons.size());
    return nullptr;
  }
  return _radioButtons.at(static_cast<size_t>(index));
}

int RadioButtonGroup::getSelectedButtonIndex() const {
  const auto& all = _radioButtons.data();
  // The list holds no null entries, so without a selection nothing matches and the result is -1.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == _selectedRadioButton) return static_cast<int>(i);
  return -1;
}

void RadioButtonGroup::setSelectedButton(int index) {
  // An index out of range is logged by the lookup and leaves the selection as it was.
  if (RadioButton* button = getRadioButtonByIndex(index)) select(button, true);
}

// Null asks for no selection. It is honoured only when _allowedNoSelection is set, and the
// listener then gets a null button and index -1.
void RadioButtonGroup::setSelectedButton(RadioButton* radioButton) { select(radioButton, true); }

void RadioButtonGroup::setSelectedButtonWithoutEvent(int index) {
  if (RadioButton* button = getRadioButtonByIndex(index)) select(button, false);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(RadioButton* radioButton) { select(radioButton, false); }

void RadioButtonGroup::onChangedRadioButtonSelectButton(RadioButton* radioButton) {
  // The button's listener may already have selected it through the group; then there is nothing
  // left to report.
  if (_selectedRadioButton == radioButton) return;
  select(radioButton, true);
}

// All changes of selection other than removals come through here. Null without permission and
// buttons of other groups are turned away before anything is changed.
void RadioButtonGroup::select(RadioButton* radioButton, bool fire) {
  if (!radioButton && !_allowedNoSelection) return;
  if (radioButton && !_radioButtons.contains(radioButton)) {
    log("RadioButtonGroup: the radio button is not in this group");
    return;
  }
  if (radioButton == _selectedRadioButton) {
    // The flag is set again, in case the button was deselected directly without the group's
    // knowledge. As the group's choice is the same, no event follows.
    if (radioButton) radioButton->setSelected(true);
    return;
  }
  RefPtr<RadioButtonGroup> keep(this);
  // The old button loses its mark silently; its own listener is not told.
  if (_selectedRadioButton) _selectedRadioButton->setSelected(false);
  _selectedRadioButton = radioButton;
  if (radioButton) radioButton->setSelected(true);
  // Runs after both buttons and the record are updated, so the listener sees the finished state
  // and may itself select another button. The group, the button and a copy of the callback are
  // held, since the listener may release or replace them.
  if (fire && _radioButtonGroupEventCallback) {
    const RefPtr<RadioButton> held(radioButton);
    const auto callback = _radioButtonGroupEventCallback;
    callback(radioButton, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
  }
}

void RadioButtonGroup::copySpecialProperties(const Widget* model) {
  auto* g = dynamic_cast<const RadioButtonGroup*>(model);
  if (!g) return;
  // The rule and the listener are copied, but not the buttons, as a button can belong to one group
  // only.
  _allowedNoSelection = g->_allowedNoSelection;
  _radioButtonGroupEventCallback = g->_radioButtonGroupEventCallback;
}

}  // namespace ui
}  // namespace mirel2d
