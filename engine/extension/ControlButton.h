/*
 * Declares a control that keeps four tables keyed by state: title text, title colour, label node
 * and background. Setters write the tables, and needsLayout reads them through lookUp and records
 * its choice in the members for the current title, colour and parts. The getters without a state
 * therefore tell what the last layout chose, while the ones with a state ask the tables. An init
 * method has to succeed first, because layout does nothing until _ready is set.
 */
#pragma once
// A button: a title and a nine-slice background per control state (each
// state falls back to the normal one), highlighted and zoomed while a touch
// holds it, telling its targets of every touch event.

#include <map>
#include <string>

#include "extension/Control.h"

namespace mirel2d {
class SpriteFrame;
namespace ui {
class Scale9Sprite;
}

namespace extension {

// Labels and backgrounds are held twice: the tables retain them, and they are children of the
// button. Code that replaces one must update both.
class ControlButton : public Control {
 public:
  // Margins are per side, so the default adds 16 to the width and 4 to the height of the title.
  static constexpr int kMarginH = 8;
  static constexpr int kMarginV = 2;
  // Used for growing as well as for shrinking back.
  static constexpr float kZoomSeconds = 0.05f;

  // The factories return an autoreleased button, or null when its init fails.
  static ControlButton* create();
  static ControlButton* create(ui::Scale9Sprite* background);
  static ControlButton* create(Node* label, ui::Scale9Sprite* background);
  static ControlButton* create(Node* label, ui::Scale9Sprite* background, bool adjustBackgroundSize);
  static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
  ControlButton();
  ~ControlButton() override;
  bool init() override;
  // label: a node that shows text (a Label); background: the normal look.
  virtual bool initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* background, bool adjustBackgroundSize);
  virtual bool initWithBackgroundSprite(ui::Scale9Sprite* background);
  virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                   float fontSize);

  // Per state; a state without its own value shows the normal one.
  virtual std::string getTitleForState(State state);
  // A title may be set for a state before that state has a label; the normal label then shows it.
  virtual void setTitleForState(const std::string& title, State state);
  virtual Color3B getTitleColorForState(State state) const;
  virtual void setTitleColorForState(const Color3B& color, State state);
  // May be the normal state's label, so changing the returned node can change how other states
  // look.
  virtual Node* getTitleLabelForState(State state);
  // Takes the label away from any other parent; null drops the state's own label.
  virtual void setTitleLabelForState(Node* label, State state);
  virtual void setTitleTTFForState(const std::string& fontName, State state);
  // Empty when the state's label is not a Label.
  virtual const std::string& getTitleTTFForState(State state);
  virtual void setTitleTTFSizeForState(float size, State state);
  virtual float getTitleTTFSizeForState(State state);
  virtual void setTitleBMFontForState(const std::string& fntFile, State state);
  virtual const std::string& getTitleBMFontForState(State state);
  virtual ui::Scale9Sprite* getBackgroundSpriteForState(State state);
  virtual void setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state);
  virtual void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);

  // Follows the tables at each layout, so it can lag behind a title set for another state.
  std::string getCurrentTitle() const { return _currentTitle; }
  const Color3B& getCurrentTitleColor() const { return _currentTitleColor; }
  Node* getTitleLabel() const { return _titleLabel; }
  // Applies to the state at the time of the call, not to the states that follow.
  void setTitleLabel(Node* label);
  ui::Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }
  void setBackgroundSprite(ui::Scale9Sprite* sprite);
  bool doesAdjustBackgroundImage() const { return _doesAdjustBackgroundImage; }
  // Switched off without a preferred size, the background keeps the size it last had.
  void setAdjustBackgroundImage(bool adjust);
  const Size& getPreferredSize() const { return _preferredSize; }
  // A size other than zero also switches the adjusting off.
  void setPreferredSize(const Size& size);
  bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
  // Starts no zoom itself; the next change of the highlight reads it.
  void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
  float getScaleRatio() const { return _scaleRatio; }
  // The scale during a held touch: 1.1 draws the button a tenth larger.
  void setScaleRatio(float ratio) { _scaleRatio = ratio; }
  const Vec2& getLabelAnchorPoint() const { return _labelAnchorPoint; }
  void setLabelAnchorPoint(const Vec2& point);
  // Returns the horizontal margin, the first value given to setMargins.
  int getHorizontalOrigin() const { return _marginH; }
  int getVerticalMargin() const { return _marginV; }
  void setMargins(int marginH, int marginV);
  // Stays true when the touch is dragged outside, where isHighlighted turns false; the end or
  // cancelling of the touch clears it.
  bool isPushed() const { return _isPushed; }

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;
  void needsLayout() override;
  void setOpacity(uint8_t opacity) override;
  void setColor(const Color3B& color) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 protected:
  // The single place where the fallback to NORMAL is made, for all four tables.
  template <class V>
  static const V* lookUp(const std::map<State, V>& table, State state);
  void forgetParts();

  bool _ready = false;  // the parts exist: layout may run
  bool _isPushed = false;
  bool _zoomOnTouchDown = true;
  bool _doesAdjustBackgroundImage = false;
  float _scaleRatio = 1.1f;
  int _marginH = kMarginH;
  int _marginV = kMarginV;
  Vec2 _labelAnchorPoint = Vec2(0.5f, 0.5f);
  // Zero on both sides means no preferred size.
  Size _preferredSize;
  std::string _currentTitle;
  Color3B _currentTitleColor = Color3B::WHITE;
  // Both pointers borrow from the tables below and hold no reference.
  Node* _titleLabel = nullptr;                    // the label shown now
  ui::Scale9Sprite* _backgroundSprite = nullptr;  // the background shown now
  // Init fills the NORMAL entry of each table, which the fallback relies on.
  std::map<State, std::string> _titles;
  std::map<State, Color3B> _titleColors;
  std::map<State, Node*> _titleLabels;                    // retained
  std::map<State, ui::Scale9Sprite*> _backgroundSprites;  // retained
};

}  // namespace extension
}  // namespace mirel2d
