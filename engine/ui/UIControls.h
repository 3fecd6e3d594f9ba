/*
 * Declares widgets that draw through protected child sprites and labels and keep their own copy of
 * file names, sizes and flags. The base Widget reaches them through overridden hooks for size,
 * press state, renderer layout and property copying. The check button family shares one touch
 * ending, and its subclasses differ in releaseUpEvent(). Radio buttons and tab headers point back
 * to the group or control that holds them, and that owner is a friend so it can keep the link
 * right. Listeners are single std::function slots, so setting one replaces the last.
 */
#pragma once
// Buttons, check buttons, radio buttons and their group, tabs, image view,
// loading bar and slider. Textures come from files or sprite frames of the
// cache (TextureResType); a missing one leaves the widget valid and empty.

#include <functional>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "base/Vector.h"
#include "ui/ResourceData.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UIWidget.h"

namespace mirel2d {

// Label and Layout are used here only as pointers, so a forward declaration is enough and the
// header need not pull in theirs.
class Label;

namespace ui {

class Layout;

// Holds three nine-slice looks and a title. The press state hooks choose the look, and each look
// has its own file record, loaded flag and cap insets.
class Button : public Widget {
 public:
  MX_UI_WIDGET(Button)
  static Button* create(const std::string& normal, const std::string& selected = "", const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);
  bool init() override;
  // A class that declares one init hides every base overload of that name, so both forms are
  // declared here to stay callable on a Button.
  virtual bool init(const std::string& normal, const std::string& selected = "", const std::string& disabled = "",
                    TextureResType type = TextureResType::LOCAL);

  // One type covers all three names. To mix a file with a sprite frame, call the single loaders
  // below, each with its own type. Unlike in create(), the selected name has no default here.
  void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // Returned by value: changing the result does not alter the button or load anything.
  ResourceData getNormalFile() const { return _normalFile; }
  ResourceData getPressedFile() const { return _pressedFile; }
  ResourceData getDisabledFile() const { return _disabledFile; }
  // Answers from the stored size and does not measure the renderer, so code that changes the
  // normal texture has to refresh _normalTextureSize too.
  virtual Size getNormalTextureSize() const { return _normalTextureSize; }
  // A borrowed pointer that stays null until the renderer has been made. Do not release it.
  Scale9Sprite* getRendererNormal() const { return _normalRenderer; }
  Scale9Sprite* getRendererClicked() const { return _clickedRenderer; }
  Scale9Sprite* getRendererDisabled() const { return _disabledRenderer; }
  void resetNormalRender();
  void resetPressedRender();
  // A second spelling of resetDisabledRender(). Both names do the same work, so change only that
  // one.
  void resetDisabledRenderer() { resetDisabledRender(); }
  void resetDisabledRender();

  virtual void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  // Takes one rectangle, although insets are stored per look. Pictures with different borders need
  // the three separate setters below.
  void setCapInsets(const Rect& capInsets);
  void setCapInsetsNormalRenderer(const Rect& capInsets);
  void setCapInsetsPressedRenderer(const Rect& capInsets);
  void setCapInsetsDisabledRenderer(const Rect& capInsets);
  const Rect& getCapInsetsNormalRenderer() const { return _capInsetsNormal; }
  const Rect& getCapInsetsPressedRenderer() const { return _capInsetsPressed; }
  const Rect& getCapInsetsDisabledRenderer() const { return _capInsetsDisabled; }
  // Only stores the flag. No renderer is touched at this point.
  void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
  bool isPressedActionEnabled() const { return _pressedActionEnabled; }
  // Stored as given, without a range check and without touching a renderer.
  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }

  // The title label is made on first need and kept.
  Label* getTitleRenderer() const { return _titleRenderer; }
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& name);
  // Read from the field and not from the label, so it answers even while _titleRenderer is still
  // null.
  std::string getTitleFontName() const { return _titleFontName; }
  void setTitleFontSize(float size);
  // Also read from the field, which gives 14 until a size is set.
  float getTitleFontSize() const { return _titleFontSize; }
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  void setTitleAlignment(TextHAlignment h);
  // The shorter overload leaves the vertical alignment out. Both values have their own fields
  // because the label they apply to may not exist yet.
  void setTitleAlignment(TextHAlignment h, TextVAlignment v);

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  void onSizeChanged() override;
  // One hook for each of the three looks. They are protected, so outside code changes the look by
  // changing the widget's state and not by calling these.
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void adaptRenderers() override;
  // The parameter has the base type, so an override must find out the model's real type before it
  // reads subclass fields. EditBox does this with dynamic_cast and returns on a mismatch.
  void copySpecialProperties(const Widget* model) override;
  void createTitleRenderer();
  void showOnly(Scale9Sprite* shown);

  // Plain pointers without ownership. Button declares no destructor that would release them, so
  // they are valid only as long as the sprites remain its protected children.
  Scale9Sprite* _normalRenderer = nullptr;  // protected children
  Scale9Sprite* _clickedRenderer = nullptr;
  Scale9Sprite* _disabledRenderer = nullptr;
  Label* _titleRenderer = nullptr;
  ResourceData _normalFile, _pressedFile, _disabledFile;
  // A renderer can exist with no texture in it, so a null test on the pointer cannot tell whether
  // a look has a picture. These flags carry that answer.
  bool _normalLoaded = false, _pressedLoaded = false, _disabledLoaded = false;
  Size _normalTextureSize;
  bool _scale9Enabled = false;
  Rect _capInsetsNormal, _capInsetsPressed, _capInsetsDisabled;
  bool _pressedActionEnabled = false;
  float _zoomScale = 0.1f;
  std::string _titleFontName;
  float _titleFontSize = 14;
  TextHAlignment _titleH = TextHAlignment::CENTER;
  TextVAlignment _titleV = TextVAlignment::CENTER;
};

// Shared by check boxes, radio buttons and tab headers; never made alone.
class AbstractCheckButton : public Widget {
 public:
  bool init() override;
  // The five names come in the order of the Look enum: background, selected background, cross,
  // disabled background, disabled cross. All are plain strings, so a swapped pair compiles without
  // a warning.
  virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                    const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  ResourceData getBackNormalFile() const { return _files[BACK]; }
  // "Pressed" in this name and "Selected" in the loader mean the same slot, BACK_SELECTED.
  ResourceData getBackPressedFile() const { return _files[BACK_SELECTED]; }
  ResourceData getBackDisabledFile() const { return _files[BACK_DISABLED]; }
  ResourceData getCrossNormalFile() const { return _files[CROSS]; }
  ResourceData getCrossDisabledFile() const { return _files[CROSS_DISABLED]; }
  Sprite* getRendererBackground() const { return _renderers[BACK]; }
  Sprite* getRendererBackgroundSelected() const { return _renderers[BACK_SELECTED]; }
  Sprite* getRendererFrontCross() const { return _renderers[CROSS]; }
  Sprite* getRendererBackgroundDisabled() const { return _renderers[BACK_DISABLED]; }
  Sprite* getRendererFrontCrossDisabled() const { return _renderers[CROSS_DISABLED]; }

  // Reads the stored state, which is separate from the press state handled by the hooks below.
  bool isSelected() const { return _isSelected; }
  virtual void setSelected(bool selected);
  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }

  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;
  // The touch ending is handled once here for the whole family. What a release means is left to
  // releaseUpEvent(), which CheckBox, RadioButton and TabHeader each override.
  void onTouchEnded(Touch* touch, Event* event) override;

 protected:
  // Indexes _renderers, _files and _loaded. The values run from 0 to 4, which makes LOOKS 5, the
  // length of the arrays. A new look must go before LOOKS, and then all three arrays grow with it.
  enum Look { BACK, BACK_SELECTED, CROSS, BACK_DISABLED, CROSS_DISABLED, LOOKS };
  // Protected, so only a subclass can construct one.
  AbstractCheckButton() = default;
  // Works by index so that the sprite, file record and loaded flag of a look stay together. LOOKS
  // itself is a count and is not a valid argument.
  void loadLook(Look look, const std::string& name, TextureResType type);
  // A release inside the button.
  virtual void releaseUpEvent() {}
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;

  // The empty braces set all five pointers to null, so a look that was never made can be tested
  // for.
  Sprite* _renderers[LOOKS] = {};  // protected children
  ResourceData _files[LOOKS];
  bool _loaded[LOOKS] = {};
  bool _isSelected = false;
  float _zoomScale = 0.1f;
};

// Adds a listener to the shared check button and nothing else. Its picture and selection state
// live in the base class.
class CheckBox : public AbstractCheckButton {
 public:
  // The numbers run against a bool: SELECTED is 0 and UNSELECTED is 1. Casting isSelected() would
  // turn true into UNSELECTED, so choose the value with a condition.
  enum class EventType { SELECTED = 0, UNSELECTED = 1 };
  using CheckBoxCallback = std::function<void(Ref*, EventType)>;
  MX_UI_WIDGET(CheckBox)
  using AbstractCheckButton::init;
  static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                          const std::string& cross, const std::string& backGroundDisabled,
                          const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
  // The second argument is the cross here, but the selected background in the long form. Take care
  // when going from one form to the other.
  static CheckBox* create(const std::string& backGround, const std::string& cross,
                          TextureResType type = TextureResType::LOCAL);
  // Despite "add" in the name there is one slot: a second call replaces the first callback, and an
  // empty function removes it.
  void addEventListener(const CheckBoxCallback& callback) { _checkBoxEventCallback = callback; }

 protected:
  void releaseUpEvent() override;
  // The callback is the one field this class adds, and the base version cannot copy what it does
  // not know.
  void copySpecialProperties(const Widget* model) override;
  // Empty until a listener is set. Calling an empty std::function throws std::bad_function_call,
  // so test it first.
  CheckBoxCallback _checkBoxEventCallback;
};

// The button and its group name each other, so one of them has to be declared ahead. A pointer
// member needs no full type.
class RadioButtonGroup;

// Has room for one group pointer, so a button can belong to at most one group at a time.
class RadioButton : public AbstractCheckButton {
 public:
  enum class EventType { SELECTED = 0, UNSELECTED = 1 };
  using RadioButtonCallback = std::function<void(RadioButton*, EventType)>;
  MX_UI_WIDGET(RadioButton)
  using AbstractCheckButton::init;
  static RadioButton* create(const std::string& backGround, const std::string& backGroundSelected,
                             const std::string& cross, const std::string& backGroundDisabled,
                             const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
  // As with CheckBox, the second name is the cross in this short form.
  static RadioButton* create(const std::string& backGround, const std::string& cross,
                             TextureResType type = TextureResType::LOCAL);
  void addEventListener(const RadioButtonCallback& callback) { _radioButtonEventCallback = callback; }
  // Null while the button is in no group.
  RadioButtonGroup* getGroup() const { return _group; }

 protected:
  // The group needs _group and dispatchSelectChangedEvent(), which are closed to other callers.
  friend class RadioButtonGroup;
  void releaseUpEvent() override;
  void dispatchSelectChangedEvent(bool selected);
  RadioButtonCallback _radioButtonEventCallback;
  // If a group went away and left this set, the next use of the pointer would read freed memory,
  // so each way out of a group has to reset it.
  RadioButtonGroup* _group = nullptr;  // weak: the group clears it
};

// Ties radio buttons together so that one selection is tracked for all of them. Listeners can sit
// on a single button or on the group, and the group's callback also receives an index.
class RadioButtonGroup : public Widget {
 public:
  enum class EventType { SELECT_CHANGED = 0 };
  using RadioButtonGroupCallback = std::function<void(RadioButton*, int, EventType)>;
  MX_UI_WIDGET(RadioButtonGroup)
  ~RadioButtonGroup() override;
  void addEventListener(const RadioButtonGroupCallback& callback) { _radioButtonGroupEventCallback = callback; }
  virtual void addRadioButton(RadioButton* radioButton);
  virtual void removeRadioButton(RadioButton* radioButton);
  virtual void removeAllRadioButtons();
  ssize_t getNumberOfRadioButtons() const { return _radioButtons.size(); }
  // Null (logged) for an index out of range.
  RadioButton* getRadioButtonByIndex(int index) const;
  virtual int getSelectedButtonIndex() const;
  // A literal 0 picks this overload by exact match and means the first button. Passing nullptr
  // picks the pointer overload.
  virtual void setSelectedButton(int index);
  virtual void setSelectedButton(RadioButton* radioButton);
  virtual void setSelectedButtonWithoutEvent(int index);
  virtual void setSelectedButtonWithoutEvent(RadioButton* radioButton);
  bool isAllowedNoSelection() const { return _allowedNoSelection; }
  // Only stores the rule. The current selection stays as it is.
  void setAllowedNoSelection(bool allowed) { _allowedNoSelection = allowed; }
  // A button of the group was selected by a touch.
  void onChangedRadioButtonSelectButton(RadioButton* radioButton);

 protected:
  // The flag separates a change that reports events from a silent one.
  void select(RadioButton* radioButton, bool fire);
  void copySpecialProperties(const Widget* model) override;

  Vector<RadioButton*> _radioButtons;
  // Null means that nothing is selected. Otherwise it must point to a button still in
  // _radioButtons, so removing that button has to change this pointer as well.
  RadioButton* _selectedRadioButton = nullptr;
  bool _allowedNoSelection = false;
  RadioButtonGroupCallback _radioButtonGroupEventCallback;
};

class TabControl;

// A check button with a title label on top. TabControl is a friend because it maintains the
// _tabControl link.
class TabHeader : public AbstractCheckButton {
 public:
  MX_UI_WIDGET(TabHeader)
  using AbstractCheckButton::init;
  // The third argument is the cross here and the selected background in the longer form.
  static TabHeader* create(const std::string& titleStr, const std::string& backGround, const std::string& cross,
                           TextureResType type = TextureResType::LOCAL);
  static TabHeader* create(const std::string& titleStr, const std::string& backGround,
                           const std::string& backGroundSelected, const std::string& cross,
                           const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                           TextureResType type = TextureResType::LOCAL);
  // Declaring this would hide the base overload that takes textures. The using-declaration above
  // keeps that one callable.
  bool init() override;
  // -1 outside a tab control.
  int getIndexInTabControl() const;
  TabControl* getTabControl() const { return _tabControl; }
  Label* getTitleRenderer() const { return _titleRenderer; }
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& name);
  std::string getTitleFontName() const { return _fontName; }
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return _fontSize; }
  // Takes four channels, so a tab title has an alpha value, while a Button title takes a Color3B.
  void setTitleColor(const Color4B& color);
  // Returns a reference, so copy the value if it must outlast the header.
  const Color4B& getTitleColor() const;

 protected:
  friend class TabControl;
  void releaseUpEvent() override;
  void onSizeChanged() override;

  Label* _titleRenderer = nullptr;  // protected child
  std::string _fontName;
  float _fontSize = 12;
  TabControl* _tabControl = nullptr;  // weak: the control clears it
};

// Keeps each header and its container as a pair in one vector, so a single index finds both and
// they cannot drift apart.
class TabControl : public Widget {
 public:
  enum class Dock { TOP = 0, LEFT = 1, BOTTOM = 2, RIGHT = 3 };
  enum class EventType { SELECT_CHANGED = 0 };
  using TabControlCallback = std::function<void(int, EventType)>;
  MX_UI_WIDGET(TabControl)
  ~TabControl() override;
  // index is clamped to [0, count]; a null header or container is ignored.
  void insertTab(int index, TabHeader* header, Layout* container);
  // Positions are vector indices, so tabs behind the removed one move down: with tabs 0, 1 and 2,
  // removing 0 turns the old 2 into 1. Do not keep an index across this call.
  void removeTab(int index);
  // Unsigned, while tab indices are int. Cast before comparing, since -1 compared with a size_t
  // becomes a huge number.
  size_t getTabCount() const { return _tabItems.size(); }
  TabHeader* getTabHeader(int index) const;
  Layout* getTabContainer(int index) const;
  int indexOfTabHeader(const TabHeader* header) const;
  // Gives -1 while no tab has been selected.
  int getSelectedTabIndex() const { return _selectedIndex; }
  void setSelectTab(int index);
  void setSelectTab(TabHeader* header);
  void setTabChangedEventListener(const TabControlCallback& callback) { _tabChangedCallback = callback; }
  Dock getHeaderDockPlace() const { return _headerDockPlace; }
  void setHeaderDockPlace(Dock dock);
  float getHeaderWidth() const { return _headerWidth; }
  void setHeaderWidth(float width);
  // The height in whole points (clamped into an int).
  int getHeaderHeight() const;
  // Takes a fraction, but getHeaderHeight() reports whole points, so a height of 20.5 cannot be
  // read back exactly.
  void setHeaderHeight(float height);
  float getHeaderSelectedZoom() const { return _currentHeaderZoom; }
  void setHeaderSelectedZoom(float zoom);
  bool isIgnoreHeadersTextureSize() const { return _ignoreHeaderTextureSize; }
  void ignoreHeadersTextureSize(bool ignore);

 protected:
  // A plain struct without a destructor: erasing an item from the vector releases nothing. The
  // control must release both pointers when a tab leaves and when the control itself is destroyed.
  struct TabItem {
    TabHeader* header;  // retained
    Layout* container;  // retained
  };
  void onSizeChanged() override;
  void relayout();
  void select(int index, bool fire);

  std::vector<TabItem> _tabItems;
  // Must follow its tab when others come or go before it. With tab 2 selected, an insertion at 0
  // makes it 3.
  int _selectedIndex = -1;
  Dock _headerDockPlace = Dock::TOP;
  float _headerWidth = 50;
  float _headerHeight = 20;
  float _currentHeaderZoom = 0.1f;
  bool _ignoreHeaderTextureSize = true;
  TabControlCallback _tabChangedCallback;
};

// Shows one picture through a single nine-slice sprite, with the picture's size kept beside it.
class ImageView : public Widget {
 public:
  MX_UI_WIDGET(ImageView)
  static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
  bool init() override;
  virtual bool init(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  ResourceData getRenderFile() const { return _textureFile; }
  // Shows only this region of a file's texture.
  void setTextureRect(const Rect& rect);
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return _capInsets; }
  // Reads the stored size, so loading a texture must update _imageTextureSize before layout asks
  // for it.
  Size getVirtualRendererSize() const override { return _imageTextureSize; }
  Node* getVirtualRenderer() override;
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  void onSizeChanged() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;

  Scale9Sprite* _imageRenderer = nullptr;  // protected child
  ResourceData _textureFile;
  bool _loaded = false;
  Size _imageTextureSize;
  bool _scale9Enabled = false;
  Rect _capInsets;
};

// Shows a share of a bar image, growing from the side given by the direction.
class LoadingBar : public Widget {
 public:
  enum class Direction { LEFT = 0, RIGHT = 1 };
  MX_UI_WIDGET(LoadingBar)
  static LoadingBar* create(const std::string& name, float percentage = 0);
  // Needed when the image is not of the default type. The percentage moves to third place here,
  // while the shorter form has it second.
  static LoadingBar* create(const std::string& name, TextureResType type, float percentage = 0);
  bool init() override;
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  ResourceData getRenderFile() const { return _textureFile; }
  // Clamped to 0-100.
  void setPercent(float percent);
  float getPercent() const { return _percent; }
  void setDirection(Direction direction);
  Direction getDirection() const { return _direction; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return _capInsets; }
  Size getVirtualRendererSize() const override { return _barTextureSize; }
  Node* getVirtualRenderer() override;
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  void onSizeChanged() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;

  Scale9Sprite* _barRenderer = nullptr;  // protected child
  // The RefPtr holds its own reference to this sprite, whereas _barRenderer lives through the
  // child list.
  RefPtr<Sprite> _barSource;             // the whole bar image
  ResourceData _textureFile;
  Size _barTextureSize;
  // A bar starts full by this initialiser, while the default percentage argument of create() is 0.
  float _percent = 100;
  Direction _direction = Direction::LEFT;
  bool _scale9Enabled = false;
  Rect _capInsets;
};

// Turns a touch along the bar into a whole number between 0 and a maximum. Percent, maximum and
// ball position belong together, so a change to one has to be carried over to what is drawn.
class Slider : public Widget {
 public:
  // A drag can finish with UP or CANCEL. A listener that starts something on DOWN has to end it on
  // both.
  enum class EventType {
    ON_PERCENTAGE_CHANGED = 0,
    ON_SLIDEBALL_DOWN = 1,
    ON_SLIDEBALL_UP = 2,
    ON_SLIDEBALL_CANCEL = 3
  };
  using SliderCallback = std::function<void(Ref*, EventType)>;
  MX_UI_WIDGET(Slider)
  static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                        TextureResType type = TextureResType::LOCAL);
  bool init() override;
  void addEventListener(const SliderCallback& callback) { _eventCallback = callback; }
  void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // Pressed and disabled names may be left out here, unlike the pressed name in
  // Button::loadTextures().
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  ResourceData getBackFile() const { return _barFile; }
  ResourceData getProgressBarFile() const { return _progressFile; }
  // The ball arrays use 0 for normal, 1 for pressed and 2 for disabled.
  ResourceData getBallNormalFile() const { return _ballFiles[0]; }
  ResourceData getBallPressedFile() const { return _ballFiles[1]; }
  ResourceData getBallDisabledFile() const { return _ballFiles[2]; }
  // Clamped to 0 - the maximum.
  void setPercent(int percent);
  int getPercent() const { return _percent; }
  // The percent counts steps out of this maximum and is not always a share of 100: with a maximum
  // of 200, a percent of 50 is a quarter of the bar.
  void setMaxPercent(int percent);
  int getMaxPercent() const { return _maxPercent; }
  void setZoomScale(float scale) { _zoomScale = scale; }
  float getZoomScale() const { return _zoomScale; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  void setCapInsetsBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsBarRenderer() const { return _capInsetsBar; }
  void setCapInsetProgressBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsProgressBarRenderer() const { return _capInsetsProgress; }
  Node* getSlidBallRenderer() const { return _slidBallRenderer; }
  // The percent of a point along the bar (world coordinates).
  int getPercentWithBallPos(const Vec2& pt) const;

  bool hitTest(const Vec2& pt) const override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  Size getVirtualRendererSize() const override { return _barTextureSize; }
  Node* getVirtualRenderer() override;
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void adaptRenderers() override;
  void copySpecialProperties(const Widget* model) override;
  void fire(EventType type);
  void setPercentFromTouch(const Vec2& pt);
  // Takes the ball index, which must stay within 0 to 2.
  void showBall(int which);

  Scale9Sprite* _barRenderer = nullptr;          // protected child
  Scale9Sprite* _progressBarRenderer = nullptr;  // protected child
  RefPtr<Sprite> _progressSource;
  // The three ball sprites sit under one node, so moving that node moves whichever look is
  // visible.
  Node* _slidBallRenderer = nullptr;  // protected child holding the three ball looks
  Sprite* _ballRenderers[3] = {};     // normal, pressed, disabled
  ResourceData _barFile, _progressFile, _ballFiles[3];
  bool _ballLoaded[3] = {};
  Size _barTextureSize;
  int _percent = 0;
  int _maxPercent = 100;
  float _zoomScale = 0.1f;
  bool _scale9Enabled = false;
  Rect _capInsetsBar, _capInsetsProgress;
  SliderCallback _eventCallback;
};

}  // namespace ui
}  // namespace mirel2d
