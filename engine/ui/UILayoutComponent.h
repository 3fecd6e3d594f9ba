#pragma once
// A component that pins its node to the parent's edges: margins, percent
// positions and sizes, stretching. refreshLayout applies it from the
// parent's current size; a layout parent refreshes it when its size changes.

#include "2d/Component.h"
#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class LayoutComponent : public Component {
 public:
  enum class HorizontalEdge { None = 0, Left = 1, Right = 2, Center = 3 };
  enum class VerticalEdge { None = 0, Bottom = 1, Top = 2, Center = 3 };
  static constexpr const char* kComponentName = "__ui_layout";

  MX_UI_CREATE(LayoutComponent)
  bool init() override;
  // The node's layout component, added when it has none; null for a null node.
  static LayoutComponent* bindLayoutComponent(Node* node);

  void refreshLayout();
  void setActiveEnabled(bool enabled) { _active = enabled; }
  bool isActiveEnabled() const { return _active; }
  // Only the percent size and position apply (no edges, margins or stretching).
  void setPercentOnlyEnabled(bool enabled) { _percentOnly = enabled; }

  // --- position ---
  const Vec2& getAnchorPosition() const;
  void setAnchorPosition(const Vec2& point);
  const Vec2& getPosition() const;
  // Moves the node and takes the margins and percent position from where it stands.
  void setPosition(const Vec2& position);
  bool isPositionPercentXEnabled() const { return _usePercentX; }
  void setPositionPercentXEnabled(bool enabled) { _usePercentX = enabled; }
  float getPositionPercentX() const { return _percentX; }
  void setPositionPercentX(float percent) { _percentX = percent; }
  bool isPositionPercentYEnabled() const { return _usePercentY; }
  void setPositionPercentYEnabled(bool enabled) { _usePercentY = enabled; }
  float getPositionPercentY() const { return _percentY; }
  void setPositionPercentY(float percent) { _percentY = percent; }
  HorizontalEdge getHorizontalEdge() const { return _horizontalEdge; }
  void setHorizontalEdge(HorizontalEdge edge) { _horizontalEdge = edge; }
  VerticalEdge getVerticalEdge() const { return _verticalEdge; }
  void setVerticalEdge(VerticalEdge edge) { _verticalEdge = edge; }
  float getLeftMargin() const { return _leftMargin; }
  void setLeftMargin(float margin) { _leftMargin = margin; }
  float getRightMargin() const { return _rightMargin; }
  void setRightMargin(float margin) { _rightMargin = margin; }
  float getTopMargin() const { return _topMargin; }
  void setTopMargin(float margin) { _topMargin = margin; }
  float getBottomMargin() const { return _bottomMargin; }
  void setBottomMargin(float margin) { _bottomMargin = margin; }

  // --- size ---
  bool getUsingPercentContentSize() const { return _usePercentWidth && _usePercentHeight; }
  void setUsingPercentContentSize(bool enabled) { _usePercentWidth = _usePercentHeight = enabled; }
  Vec2 getPercentContentSize() const { return Vec2(_percentWidth, _percentHeight); }
  void setPercentContentSize(const Vec2& percent);
  const Size& getSize() const;
  // Resizes the node and takes the percent size from the parent's.
  void setSize(const Size& size);
  float getSizeWidth() const { return getSize().width; }
  void setSizeWidth(float width);
  float getSizeHeight() const { return getSize().height; }
  void setSizeHeight(float height);
  bool isPercentWidthEnabled() const { return _usePercentWidth; }
  void setPercentWidthEnabled(bool enabled) { _usePercentWidth = enabled; }
  float getPercentWidth() const { return _percentWidth; }
  void setPercentWidth(float percent) { _percentWidth = percent; }
  bool isPercentHeightEnabled() const { return _usePercentHeight; }
  void setPercentHeightEnabled(bool enabled) { _usePercentHeight = enabled; }
  float getPercentHeight() const { return _percentHeight; }
  void setPercentHeight(float percent) { _percentHeight = percent; }
  bool isStretchWidthEnabled() const { return _stretchWidth; }
  void setStretchWidthEnabled(bool enabled) { _stretchWidth = enabled; }
  bool isStretchHeightEnabled() const { return _stretchHeight; }
  void setStretchHeightEnabled(bool enabled) { _stretchHeight = enabled; }

 private:
  Size parentSize() const;

  HorizontalEdge _horizontalEdge = HorizontalEdge::None;
  VerticalEdge _verticalEdge = VerticalEdge::None;
  float _leftMargin = 0, _rightMargin = 0, _topMargin = 0, _bottomMargin = 0;
  bool _usePercentX = false, _usePercentY = false;
  float _percentX = 0, _percentY = 0;
  bool _usePercentWidth = false, _usePercentHeight = false;
  float _percentWidth = 0, _percentHeight = 0;
  bool _stretchWidth = false, _stretchHeight = false;
  bool _percentOnly = false;
  bool _active = true;
};

}  // namespace ui
}  // namespace mirel2d
