/*
 * Pins a node to its parent by turning stored margins, edges and percents into a size and a
 * position. Data flows both ways: setPosition and setSize move the node and derive the stored
 * values from the parent's current size, while refreshLayout derives the node's size and place
 * from the stored values. The node therefore needs its parent before the first two are called, or
 * the values are taken against an empty size.
 */
#include "ui/UILayoutComponent.h"

#include <algorithm>

#include "2d/Node.h"
#include "base/Log.h"

namespace mirel2d {
namespace ui {

namespace {
const Vec2 kNoVec;
const Size kNoSize;
// A parent without extent gives a share of 0, where a plain division would store an infinity or
// NaN.
float share_of(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }
}  // namespace

bool LayoutComponent::init() {
  if (!Component::init()) return false;
  setName(kComponentName);
  return true;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
  if (!node) {
    log("LayoutComponent::bindLayoutComponent: the node is null");
    return nullptr;
  }
  // Reusing the component found keeps earlier margins and flags, so binding twice is harmless.
  if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(kComponentName))) return existing;
  LayoutComponent* component = LayoutComponent::create();
  if (!component || !node->addComponent(component)) return nullptr;
  return component;
}

Size LayoutComponent::parentSize() const {
  const Node* parent = _owner ? _owner->getParent() : nullptr;
  return parent ? parent->getContentSize() : Size();
}

const Vec2& LayoutComponent::getAnchorPosition() const { return _owner ? _owner->getAnchorPoint() : kNoVec; }

void LayoutComponent::setAnchorPosition(const Vec2& point) {
  if (_owner) _owner->setAnchorPoint(point);
}

const Vec2& LayoutComponent::getPosition() const { return _owner ? _owner->getPosition() : kNoVec; }

void LayoutComponent::setPosition(const Vec2& position) {
  if (!_owner) return;
  _owner->setPosition(position);
  const Size p = parentSize();
  const Size& s = _owner->getContentSize();
  const Vec2& a = _owner->getAnchorPoint();
  // With a parent 200 wide and a node 40 wide, anchored at 0.5 and put at x 60: percent 0.3, left
  // margin 60 - 20 = 40, right margin 200 - 80 = 120.
  _percentX = share_of(position.x, p.width);
  _percentY = share_of(position.y, p.height);
  _leftMargin = position.x - a.x * s.width;
  _rightMargin = p.width - (position.x + (1 - a.x) * s.width);
  _bottomMargin = position.y - a.y * s.height;
  _topMargin = p.height - (position.y + (1 - a.y) * s.height);
}

const Size& LayoutComponent::getSize() const { return _owner ? _owner->getContentSize() : kNoSize; }

void LayoutComponent::setSize(const Size& size) {
  if (!_owner) return;
  _owner->setContentSize(size);
  const Size p = parentSize();
  _percentWidth = share_of(size.width, p.width);
  _percentHeight = share_of(size.height, p.height);
}

void LayoutComponent::setSizeWidth(float width) { setSize(Size(width, getSize().height)); }

void LayoutComponent::setSizeHeight(float height) { setSize(Size(getSize().width, height)); }

void LayoutComponent::setPercentContentSize(const Vec2& percent) {
  _percentWidth = percent.x;
  _percentHeight = percent.y;
}

void LayoutComponent::refreshLayout() {
  if (!_active || !_owner || !_owner->getParent()) return;
  const Size p = parentSize();
  Size size = _owner->getContentSize();
  Vec2 pos = _owner->getPosition();
  const Vec2& a = _owner->getAnchorPoint();

  // One axis: extent (parent), the node's length and place, its anchor, the
  // two margins (low, high), the edge (0 none, 1 low, 2 high, 3 centre).
  auto axis = [this](float extent, float& length, float& place, float anchor, float low, float high, int edge,
                     bool usePercentSize, float percentSize, bool stretch, bool usePercentPlace, float percentPlace) {
    // The percent size comes first because the places below depend on the length; stretching then
    // overrides it.
    if (usePercentSize) length = extent * percentSize;
    if (_percentOnly) {
      if (usePercentPlace) place = extent * percentPlace;
      return;
    }
    if (stretch) length = std::max(0.0f, extent - low - high);
    // Stretching or an edge wins over a percent place. For extent 200, margins 10 and 30 and
    // anchor 0.5, stretching gives length 160 and place 90; a length of 50 on the high edge gives
    // 200 - 30 - 25 = 145.
    if (stretch || edge == 1) {
      place = low + anchor * length;
    } else if (edge == 2) {
      place = extent - high - (1 - anchor) * length;
    } else if (edge == 3) {
      place = extent / 2 - (0.5f - anchor) * length;
    } else if (usePercentPlace) {
      place = extent * percentPlace;
    }
  };
  axis(p.width, size.width, pos.x, a.x, _leftMargin, _rightMargin, static_cast<int>(_horizontalEdge), _usePercentWidth,
       _percentWidth, _stretchWidth, _usePercentX, _percentX);
  axis(p.height, size.height, pos.y, a.y, _bottomMargin, _topMargin, static_cast<int>(_verticalEdge), _usePercentHeight,
       _percentHeight, _stretchHeight, _usePercentY, _percentY);
  // Written straight to the node: this class's setSize and setPosition would derive the margins
  // and percents again, and a stretch cut off at 0 would lose its real margin.
  _owner->setContentSize(size);
  _owner->setPosition(pos);
}

}  // namespace ui
}  // namespace mirel2d
