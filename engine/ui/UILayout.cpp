/*
 * Places child widgets by one of four managers, clips and draws them, keeps a colour and an image
 * background, and moves focus among them. Changes to children, size or type set a dirty flag, and
 * parameter changes are noticed through a shared revision number; a visit lays a dirty layout out
 * before drawing it, and forceDoLayout does so at once. Percent sizes are settled first, since
 * positions are computed from child sizes. Background settings live in fields and are pushed to
 * protected child nodes while those exist. Focus search compares world-space centres and turns to
 * the enclosing layout when nothing suitable lies inside.
 */
#include "ui/UILayout.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/ScissorClip.h"
#include "renderer/Texture2D.h"
#include "ui/UIHelper.h"
#include "ui/UILayoutComponent.h"
#include "ui/UIScale9Sprite.h"

namespace mirel2d {
namespace ui {

// ---------------------------------------------------------------------------
// Parameters

uint64_t LayoutParameter::s_revision = 0;

void LayoutParameter::setMargin(const Margin& margin) {
  _margin = margin;
  markChanged();
}

// createCloneInstance supplies the new object and copyProperties fills it, each subclass adding
// its own fields to the margin. Null comes back when no instance could be made.
LayoutParameter* LayoutParameter::clone() const {
  LayoutParameter* copy = createCloneInstance();
  if (copy) copy->copyProperties(this);
  return copy;
}

void LayoutParameter::copyProperties(const LayoutParameter* model) {
  if (model) setMargin(model->getMargin());
}

void LinearLayoutParameter::setGravity(LinearGravity gravity) {
  _gravity = gravity;
  markChanged();
}

// A model of another type hands over its margin alone, and a null model nothing: casting a null
// pointer gives null, so the gravity step needs no test of its own.
void LinearLayoutParameter::copyProperties(const LayoutParameter* model) {
  LayoutParameter::copyProperties(model);
  if (auto* linear = dynamic_cast<const LinearLayoutParameter*>(model)) setGravity(linear->getGravity());
}

void RelativeLayoutParameter::setAlign(RelativeAlign align) {
  _align = align;
  markChanged();
}

void RelativeLayoutParameter::setRelativeToWidgetName(const std::string& name) {
  _relativeToWidgetName = name;
  markChanged();
}

void RelativeLayoutParameter::setRelativeName(const std::string& name) {
  _relativeName = name;
  markChanged();
}

void RelativeLayoutParameter::copyProperties(const LayoutParameter* model) {
  LayoutParameter::copyProperties(model);
  if (auto* relative = dynamic_cast<const RelativeLayoutParameter*>(model)) {
    setAlign(relative->getAlign());
    setRelativeName(relative->getRelativeName());
    setRelativeToWidgetName(relative->getRelativeToWidgetName());
  }
}

// ---------------------------------------------------------------------------
// Layout: tree and dirty state

Layout::Layout() { _seenParameterRevision = LayoutParameter::revision(); }

// Gives back the reference visitClipped took. The stencil is not a child of the layout, so
// removing the children does not release it.
Layout::~Layout() {
  if (_clippingStencil) _clippingStencil->release();
}

bool Layout::init() {
  if (!Widget::init()) return false;
  ignoreContentAdaptWithSize(false);
  setContentSize(Size());
  setAnchorPoint(Vec2());
  return true;
}

std::string Layout::getDescription() const { return "<Layout | Tag = " + std::to_string(_tag) + ">"; }

void Layout::setLayoutType(Type type) {
  // Setting the same type again does not ask for another pass.
  if (type != _layoutType) _doLayoutDirty = true;
  _layoutType = type;
}

// The revision is one static number shared by all parameters. Once it moves, a layout that last
// saw an older value counts as dirty, whether or not the changed parameter belongs to one of its
// children.
bool Layout::isLayoutDirty() const { return _doLayoutDirty || _seenParameterRevision != LayoutParameter::revision(); }

void Layout::addChild(Node* child, int localZOrder, int tag) {
  Widget::addChild(child, localZOrder, tag);
  _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
  Widget::addChild(child, localZOrder, name);
  _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
  Widget::removeChild(child, cleanup);
  _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
  Widget::removeAllChildrenWithCleanup(cleanup);
  _doLayoutDirty = true;
}

// The backgrounds take the new size at once, while the managers' placement of children waits for
// the next visit or forceDoLayout.
void Layout::onSizeChanged() {
  Widget::onSizeChanged();
  _doLayoutDirty = true;
  updateBackGroundColorNode();
  updateBackGroundImageSize();
  // Children pinned by layout components follow the new size.
  Helper::doLayout(this);
}

bool Layout::sizesChildItself(Widget* child) {
  // Its refresh (Helper::doLayout, just after) resizes it, and that passes
  // the size on down: passing it down here too would make every level of
  // nested pinned layouts go down twice.
  if (!Helper::isLayoutSystemActive()) return false;
  auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::kComponentName));
  return component && component->isActiveEnabled();
}

void Layout::forceDoLayout() {
  // A pass may run script that drops the last outside reference, and the loop below still uses
  // this layout afterwards.
  RefPtr<Layout> keep(this);
  doLayout();
  // Nested layouts (percent-sized ones got their size just now) after their
  // parent; each pass may run script that changes this layout's children.
  for (Widget* child : widgetChildren()) {
    // The parent test skips a child that an earlier pass removed or moved elsewhere; the list
    // being walked still holds it.
    auto* nested = dynamic_cast<Layout*>(child);
    if (nested && nested->getParent() == this && nested->isLayoutDirty()) nested->forceDoLayout();
  }
}

void Layout::doLayout() {
  ++_layoutPasses;
  // Both marks are cleared before the manager runs, not after. A change made during the pass, such
  // as script adding a child, then leaves the layout dirty and gets a pass of its own.
  _seenParameterRevision = LayoutParameter::revision();
  _doLayoutDirty = false;
  switch (_layoutType) {
    case Type::ABSOLUTE:
      layoutAbsolute();
      break;
    case Type::VERTICAL:
      layoutLinear(true);
      break;
    case Type::HORIZONTAL:
      layoutLinear(false);
      break;
    case Type::RELATIVE:
      layoutRelative();
      break;
  }
}

// ---------------------------------------------------------------------------
// The four managers

namespace {

// Null when the child has no parameter or one meant for another manager. The linear manager then
// uses defaults, and the relative one leaves the child where it stands.
template <class P>
const P* parameter_of(const Widget* w) {
  return dynamic_cast<const P*>(w->getLayoutParameter());
}

// Child geometry in its parent's space: size and anchor.
struct Box {
  // The size includes the child's own scale: 50 wide at scale 2 counts as 100. The functions below
  // turn a wanted edge or centre into the position of the anchor point. With w 40 and ax 0.5,
  // xForLeft(10) gives 30 and xForRight(100) gives 80; with ax 0, xForCentre(50) gives 30.
  float w, h, ax, ay;
  explicit Box(const Widget* c)
      : w(c->getContentSize().width * c->getScaleX()),
        h(c->getContentSize().height * c->getScaleY()),
        ax(c->getAnchorPoint().x),
        ay(c->getAnchorPoint().y) {}
  Box(const Size& extent, const Vec2& anchor) : w(extent.width), h(extent.height), ax(anchor.x), ay(anchor.y) {}
  float xForLeft(float left) const { return left + ax * w; }
  float xForRight(float right) const { return right - (1 - ax) * w; }
  float xForCentre(float centre) const { return centre - (0.5f - ax) * w; }
  float yForBottom(float bottom) const { return bottom + ay * h; }
  float yForTop(float top) const { return top - (1 - ay) * h; }
  float yForCentre(float centre) const { return centre - (0.5f - ay) * h; }
};

}  // namespace

// The managers walk held copies of the children: sizing a child (and
// reading a rich text's size) may run script that changes the list.

void Layout::applyChildPercentSizes() {
  for (Widget* child : widgetChildren()) {
    // Resizing an earlier child may have taken this one out of the layout, so its parent is
    // checked again.
    if (child->getParent() == this && child->getSizeType() == SizeType::PERCENT)
      child->updateSizeAndPosition(_contentSize);
  }
}

void Layout::layoutAbsolute() {
  // Positions stay; percent sizes and positions follow the layout's size.
  for (Widget* child : widgetChildren()) {
    if (child->getParent() != this) continue;
    // Percent positions count here too, unlike in applyChildPercentSizes, because the other
    // managers go on to compute positions themselves.
    if (child->getSizeType() == SizeType::PERCENT || child->getPositionType() == PositionType::PERCENT)
      child->updateSizeAndPosition(_contentSize);
  }
}

// Returns the anchor position of one child and moves the cursor past it: down from the top edge in
// a column, rightwards from 0 in a row. With height 100, a child 20 high, anchor 0.5, and top and
// bottom margins of 5, the child's top edge goes to 95, y is 85, and the cursor ends at 85 - 10 -
// 5 = 70, where the next child begins.
Vec2 placeLinearChild(bool vertical, const Size& area, const Size& extent, const Vec2& anchor, const Margin& m,
                      LinearLayoutParameter::LinearGravity g, float* cursor) {
  using G = LinearLayoutParameter::LinearGravity;
  const float W = area.width, H = area.height;
  const Box b(extent, anchor);
  float x, y;
  if (vertical) {
    y = b.yForTop(*cursor - m.top);
    // Gravity acts across the running direction. A value meant for the other direction ends in the
    // last branch: left in a column, top in a row.
    if (g == G::RIGHT) {
      x = b.xForRight(W - m.right);
    } else if (g == G::CENTER_HORIZONTAL) {
      // Opposite margins shift the centre by their full difference: width 200 with left 10 and
      // right 4 puts it at 106.
      x = b.xForCentre(W / 2 + m.left - m.right);
    } else {
      x = b.xForLeft(m.left);
    }
    *cursor = y - b.ay * b.h - m.bottom;
  } else {
    x = b.xForLeft(*cursor + m.left);
    if (g == G::BOTTOM) {
      y = b.yForBottom(m.bottom);
    } else if (g == G::CENTER_VERTICAL) {
      y = b.yForCentre(H / 2 + m.bottom - m.top);
    } else {
      y = b.yForTop(H - m.top);
    }
    *cursor = x + (1 - b.ax) * b.w + m.right;
  }
  return Vec2(x, y);
}

void Layout::layoutLinear(bool vertical) {
  applyChildPercentSizes();
  using G = LinearLayoutParameter::LinearGravity;
  // The running edge where the next child starts. y grows upward, so a column begins at the full
  // height and counts down.
  float cursor = vertical ? _contentSize.height : 0.0f;
  for (Widget* child : widgetChildren()) {
    if (child->getParent() != this) continue;
    // A child without a linear parameter still takes its place in the line, with a default margin
    // and no gravity.
    const auto* p = parameter_of<LinearLayoutParameter>(child);
    const Box b(child);
    child->setPosition(placeLinearChild(vertical, _contentSize, Size(b.w, b.h), Vec2(b.ax, b.ay),
                                        p ? p->getMargin() : Margin(), p ? p->getGravity() : G::NONE, &cursor));
  }
}

namespace {

using Align = RelativeLayoutParameter::RelativeAlign;

// A beside-a-sibling alignment without its sibling: the parent's edge on that side.
Align parent_fallback(Align a) {
  // The parent's corner or edge middle follows both the side and the alignment: left of a sibling
  // with tops aligned becomes the top left corner. Values that name no sibling come back
  // unchanged.
  switch (a) {
    case Align::LOCATION_ABOVE_LEFTALIGN:
      return Align::PARENT_TOP_LEFT;
    case Align::LOCATION_ABOVE_CENTER:
      return Align::PARENT_TOP_CENTER_HORIZONTAL;
    case Align::LOCATION_ABOVE_RIGHTALIGN:
      return Align::PARENT_TOP_RIGHT;
    case Align::LOCATION_LEFT_OF_TOPALIGN:
      return Align::PARENT_TOP_LEFT;
    case Align::LOCATION_LEFT_OF_CENTER:
      return Align::PARENT_LEFT_CENTER_VERTICAL;
    case Align::LOCATION_LEFT_OF_BOTTOMALIGN:
      return Align::PARENT_LEFT_BOTTOM;
    case Align::LOCATION_RIGHT_OF_TOPALIGN:
      return Align::PARENT_TOP_RIGHT;
    case Align::LOCATION_RIGHT_OF_CENTER:
      return Align::PARENT_RIGHT_CENTER_VERTICAL;
    case Align::LOCATION_RIGHT_OF_BOTTOMALIGN:
      return Align::PARENT_RIGHT_BOTTOM;
    case Align::LOCATION_BELOW_LEFTALIGN:
      return Align::PARENT_LEFT_BOTTOM;
    case Align::LOCATION_BELOW_CENTER:
      return Align::PARENT_BOTTOM_CENTER_HORIZONTAL;
    case Align::LOCATION_BELOW_RIGHTALIGN:
      return Align::PARENT_RIGHT_BOTTOM;
    default:
      return a;
  }
}

// Holds as long as the values that place a child beside a sibling are declared in one unbroken
// run; place_beside depends on that run too.
bool beside_sibling(Align a) { return a >= Align::LOCATION_ABOVE_LEFTALIGN && a <= Align::LOCATION_BELOW_RIGHTALIGN; }

Vec2 place_in_parent(Align a, const Box& b, const Margin& m, float W, float H) {
  // Column: 0 left, 1 centre, 2 right; row: 0 top, 1 centre, 2 bottom.
  int col = 0, row = 0;
  // A value without a case of its own keeps the starting cell, the top left one.
  switch (a) {
    case Align::PARENT_TOP_LEFT:
      col = 0;
      row = 0;
      break;
    case Align::PARENT_TOP_CENTER_HORIZONTAL:
      col = 1;
      row = 0;
      break;
    case Align::PARENT_TOP_RIGHT:
      col = 2;
      row = 0;
      break;
    case Align::PARENT_LEFT_CENTER_VERTICAL:
      col = 0;
      row = 1;
      break;
    case Align::CENTER_IN_PARENT:
      col = 1;
      row = 1;
      break;
    case Align::PARENT_RIGHT_CENTER_VERTICAL:
      col = 2;
      row = 1;
      break;
    case Align::PARENT_LEFT_BOTTOM:
      col = 0;
      row = 2;
      break;
    case Align::PARENT_BOTTOM_CENTER_HORIZONTAL:
      col = 1;
      row = 2;
      break;
    case Align::PARENT_RIGHT_BOTTOM:
      col = 2;
      row = 2;
      break;
    default:
      break;
  }
  // An edge column or row uses the margin on its own side. The centre moves right by left minus
  // right and up by bottom minus top.
  const float x = col == 0   ? b.xForLeft(m.left)
                  : col == 1 ? b.xForCentre(W / 2 + m.left - m.right)
                             : b.xForRight(W - m.right);
  const float y = row == 0   ? b.yForTop(H - m.top)
                  : row == 1 ? b.yForCentre(H / 2 + m.bottom - m.top)
                             : b.yForBottom(m.bottom);
  return Vec2(x, y);
}

Vec2 place_beside(Align a, const Box& b, const Margin& m, const Widget* s) {
  const float L = s->getLeftBoundary(), R = s->getRightBoundary(), T = s->getTopBoundary(), B = s->getBottomBoundary();
  // The alignments come in groups of three, so an offset of 7 gives side 2 and along 1: right of
  // the sibling, centred on its height. Inserting or reordering enum values in that run would
  // break this arithmetic.
  const int k = static_cast<int>(a) - static_cast<int>(Align::LOCATION_ABOVE_LEFTALIGN);
  const int side = k / 3, along = k % 3;  // side: above, left of, right of, below; along: start, centre, end
  float x = 0, y = 0;
  // Above and below take y from the sibling's facing edge and x from the alignment; left and right
  // swap the two. The gap is the child's own margin: above a sibling whose top is at 50, a bottom
  // margin of 5 puts the child's bottom edge at 55.
  if (side == 0 || side == 3) {
    y = side == 0 ? b.yForBottom(T + m.bottom) : b.yForTop(B - m.top);
    x = along == 0   ? b.xForLeft(L + m.left)
        : along == 1 ? b.xForCentre((L + R) / 2 + m.left - m.right)
                     : b.xForRight(R - m.right);
  } else {
    x = side == 1 ? b.xForRight(L - m.right) : b.xForLeft(R + m.left);
    y = along == 0   ? b.yForTop(T - m.top)
        : along == 1 ? b.yForCentre((T + B) / 2 + m.bottom - m.top)
                     : b.yForBottom(B + m.bottom);
  }
  return Vec2(x, y);
}

}  // namespace

void Layout::layoutRelative() {
  applyChildPercentSizes();
  const Vector<Widget*> children = widgetChildren();
  // Names to siblings, built once per pass: lookups stay constant-time.
  std::unordered_map<std::string, size_t> byName;
  byName.reserve(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    const auto* p = parameter_of<RelativeLayoutParameter>(children.at(i));
    // emplace keeps the first entry, so of two children with the same relative name the earlier
    // one is found. Empty names are not entered.
    if (p && !p->getRelativeName().empty()) byName.emplace(p->getRelativeName(), i);
  }
  enum : char { kTodo, kActive, kDone };
  // kTodo is not placed yet, kActive waits on the stack for its sibling, and kDone is finished for
  // this pass. A child is pushed only while it is kTodo, so the loop ends even when names form a
  // cycle.
  std::vector<char> state(children.size(), kTodo);
  const float W = _contentSize.width, H = _contentSize.height;
  // Each child placed once, its sibling first; an explicit stack, so long chains cannot overflow.
  for (size_t start = 0; start < children.size(); ++start) {
    if (state[start] != kTodo) continue;
    std::vector<size_t> stack{start};
    while (!stack.empty()) {
      const size_t i = stack.back();
      Widget* child = children.at(i);
      const auto* p = parameter_of<RelativeLayoutParameter>(child);
      // Such a child is not moved but still counts as done, so others can be placed beside it
      // where it stands.
      if (!p || p->getAlign() == Align::NONE) {
        state[i] = kDone;
        stack.pop_back();
        continue;
      }
      Align align = p->getAlign();
      const Widget* sibling = nullptr;
      if (beside_sibling(align)) {
        auto it = byName.find(p->getRelativeToWidgetName());
        // A child that names itself is treated like one that names nobody, since it cannot be its
        // own reference.
        if (it == byName.end() || it->second == i) {
          log("Layout: no sibling named '%s' for '%s'; placed against the parent", p->getRelativeToWidgetName().c_str(),
              p->getRelativeName().c_str());
          align = parent_fallback(align);
        } else if (state[it->second] == kTodo) {
          // The child stays on the stack below its sibling and is looked at again, from the top of
          // the loop, once the sibling is done.
          state[i] = kActive;
          stack.push_back(it->second);
          continue;
        } else {
          // With A beside B and B beside A, A waits, B finds A active and is placed against A's
          // old position, and then A is placed against B's new one.
          if (state[it->second] == kActive && it->second != i)
            log("Layout: the relative names form a cycle at '%s'; placed beside its sibling as it stands",
                p->getRelativeName().c_str());
          sibling = children.at(it->second);
        }
      }
      const Box b(child);
      const Vec2 at =
          sibling ? place_beside(align, b, p->getMargin(), sibling) : place_in_parent(align, b, p->getMargin(), W, H);
      child->setPosition(at);
      state[i] = kDone;
      stack.pop_back();
    }
  }
}

// ---------------------------------------------------------------------------
// Drawing and clipping

Rect Layout::getClippingRect() const { return boundsThrough(getNodeToWorldTransform(), _contentSize); }

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  // Must come before drawing, so that the children appear at their new places. A hidden layout
  // returns earlier and stays dirty until it is shown; nested layouts do the same check in their
  // own visit.
  if (isLayoutDirty()) doLayout();
  if (_clippingEnabled && renderer) {
    visitClipped(renderer, parentTransform, parentFlags);
  } else {
    Widget::visit(renderer, parentTransform, parentFlags);
  }
}

namespace {
// Whether the transform keeps a rectangle's edges on the window's axes (turned
// by a multiple of a right angle at most): then the scissor rectangle around
// it is the shape itself.
bool keeps_axes(const Mat4& t) {
  const float* m = t.m;
  const float scale = std::max({std::fabs(m[0]), std::fabs(m[1]), std::fabs(m[4]), std::fabs(m[5])});
  // The tolerance grows with the largest entry, so rounding in a strongly scaled transform is not
  // taken for a turn: a scale of 2 allows 2e-5.
  const float eps = 1e-5f * scale;
  auto small = [eps](float v) { return std::fabs(v) <= eps; };
  // Depth or perspective terms rule out an exact rectangle. After that, m[1] and m[4] near zero
  // mean no turn or a half turn, and m[0] and m[5] near zero a quarter turn either way.
  if (!small(m[2]) || !small(m[6]) || !small(m[3]) || !small(m[7])) return false;
  return (small(m[1]) && small(m[4])) || (small(m[0]) && small(m[5]));
}
}  // namespace

void Layout::visitClipped(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  const Mat4 toWorld = parentTransform * getNodeToParentTransform();
  // With the SCISSOR type even a slanted layout takes this path and is clipped to the upright box
  // around it, which is larger than its shape.
  if (_clippingType == ClippingType::SCISSOR || keeps_axes(toWorld)) {
    // Exact for an upright shape, cheaper than a stencil, and needs no stencil buffer.
    addScissorBegin(renderer, _globalZOrder, boundsThrough(toWorld, _contentSize), this);
    Widget::visit(renderer, parentTransform, parentFlags);
    addScissorEnd(renderer, _globalZOrder, this);
    return;
  }
  if (!_clippingStencil) {
    _clippingStencil = DrawNode::create();
    if (!_clippingStencil) {
      // Without a stencil node the children are still drawn, just not clipped.
      Widget::visit(renderer, parentTransform, parentFlags);
      return;
    }
    _clippingStencil->retain();
  }
  // The mask is drawn in the layout's own coordinates, so moving or turning the layout needs no
  // new shape, while a new size does. Its place comes from toWorld, handed over below as the
  // parent transform because the stencil is not in the node tree.
  if (!_clippingStencilSize.equals(_contentSize)) {
    _clippingStencil->clear();
    _clippingStencil->drawSolidRect(Vec2::ZERO, Vec2(_contentSize.width, _contentSize.height), Color4F::WHITE);
    _clippingStencilSize = _contentSize;
  }
  // Queued among the layout's own commands, in their order.
  _clippingStencil->setGlobalZOrder(_globalZOrder);
  // The order of these steps must hold: begin, the mask shape, mask done, the layout's content,
  // end. Content queued before the mask is done would not be limited by it.
  _stencilLevel.queueBegin(renderer, _globalZOrder, this, false);
  _clippingStencil->visit(renderer, toWorld, parentFlags);
  _stencilLevel.queueMaskDone(renderer, _globalZOrder, this);
  Widget::visit(renderer, parentTransform, parentFlags);
  _stencilLevel.queueEnd(renderer, _globalZOrder, this);
}

void Layout::setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

// ---------------------------------------------------------------------------
// Backgrounds: protected children below everything else.

namespace {
// The image lies over the colour, so a partly transparent image shows the colour through.
constexpr int kColorZ = -2;
constexpr int kImageZ = -1;
}  // namespace

Node* Layout::getBackGroundColorNode() const {
  // At most one of the two nodes exists, because changing the type removes the old node before
  // adding the new one.
  if (_colorRender) return _colorRender;
  return _gradientRender;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
  if (type == _colorType) return;
  removeBackGroundColorNode();
  _colorType = type;
  addBackGroundColorNode();
}

void Layout::removeBackGroundColorNode() {
  if (_colorRender) removeProtectedChild(_colorRender, true);
  if (_gradientRender) removeProtectedChild(_gradientRender, true);
  // Later updates test these pointers, so they must not keep pointing at removed nodes.
  _colorRender = nullptr;
  _gradientRender = nullptr;
}

void Layout::addBackGroundColorNode() {
  if (_colorType == BackGroundColorType::SOLID) {
    _colorRender = LayerColor::create();
    if (_colorRender) addProtectedChild(_colorRender, kColorZ);
  } else if (_colorType == BackGroundColorType::GRADIENT) {
    _gradientRender = LayerGradient::create();
    if (_gradientRender) addProtectedChild(_gradientRender, kColorZ);
  }
  updateBackGroundColorNode();
}

// Sends the stored settings to whichever node exists. Without one they wait in the fields and are
// applied when a type is chosen. Both ends of a gradient share the one opacity.
void Layout::updateBackGroundColorNode() {
  if (_colorRender) {
    _colorRender->setContentSize(_contentSize);
    _colorRender->setColor(_color);
    _colorRender->setOpacity(_colorOpacity);
  }
  if (_gradientRender) {
    _gradientRender->setContentSize(_contentSize);
    _gradientRender->setStartColor(_startColor);
    _gradientRender->setEndColor(_endColor);
    _gradientRender->setStartOpacity(_colorOpacity);
    _gradientRender->setEndOpacity(_colorOpacity);
    _gradientRender->setVector(_alongVector);
  }
}

void Layout::setBackGroundColor(const Color3B& color) {
  _color = color;
  updateBackGroundColorNode();
}

// The gradient's colours have fields apart from the solid colour, so switching between the types
// loses neither.
void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
  _startColor = start;
  _endColor = end;
  updateBackGroundColorNode();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
  _colorOpacity = opacity;
  updateBackGroundColorNode();
}

void Layout::setBackGroundColorVector(const Vec2& vector) {
  _alongVector = vector;
  updateBackGroundColorNode();
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
  if (file.empty()) {
    removeBackGroundImage();
    return;
  }
  Scale9Sprite* image =
      type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(file) : Scale9Sprite::create(file);
  // The new image is made before the old one is removed, so a failed load leaves the current
  // background and its file name as they were.
  if (!image) {
    log("Layout::setBackGroundImage: cannot load '%s'", file.c_str());
    return;
  }
  removeBackGroundImage();
  _backGroundImage = image;
  _imageFile = file;
  _imageTexType = type;
  addProtectedChild(image, kImageZ);
  _imageTextureSize = image->getOriginalSize();
  // Settings made while there was no image, or kept from the previous one, reach the new sprite
  // here.
  image->setScale9Enabled(_imageScale9Enabled);
  if (_imageScale9Enabled) image->setCapInsets(_imageCapInsets);
  image->setColor(_imageColor);
  image->setOpacity(_imageOpacity);
  updateBackGroundImageSize();
}

// The nine-piece setting, insets, colour and opacity stay in their fields and apply to the next
// image.
void Layout::removeBackGroundImage() {
  if (_backGroundImage) removeProtectedChild(_backGroundImage, true);
  _backGroundImage = nullptr;
  _imageFile.clear();
  _imageTextureSize = Size();
}

void Layout::updateBackGroundImageSize() {
  if (!_backGroundImage) return;
  // Stretched over the layout (in nine pieces when enabled), centred.
  _backGroundImage->setAnchorPoint(Vec2(0.5f, 0.5f));
  _backGroundImage->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
  _backGroundImage->setPreferredSize(_contentSize);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  _imageScale9Enabled = enabled;
  if (!_backGroundImage) return;
  _backGroundImage->setScale9Enabled(enabled);
  // Insets set while nine-piece drawing was off were only stored, so they are handed over when it
  // is turned on.
  if (enabled) _backGroundImage->setCapInsets(_imageCapInsets);
  updateBackGroundImageSize();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
  _imageCapInsets = capInsets;
  if (_backGroundImage && _imageScale9Enabled) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
  _imageColor = color;
  if (_backGroundImage) _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity) {
  _imageOpacity = opacity;
  if (_backGroundImage) _backGroundImage->setOpacity(opacity);
}

ResourceData Layout::getRenderFile() const { return ResourceData(static_cast<int>(_imageTexType), _imageFile); }

// ---------------------------------------------------------------------------
// Clone

void Layout::copySpecialProperties(const Widget* model) {
  auto* layout = dynamic_cast<const Layout*>(model);
  if (!layout) return;
  // The nine-piece setting and insets go first because setBackGroundImage reads them from the
  // fields. A model without an image leaves this layout's own image alone.
  setBackGroundImageScale9Enabled(layout->_imageScale9Enabled);
  setBackGroundImageCapInsets(layout->_imageCapInsets);
  if (!layout->_imageFile.empty()) setBackGroundImage(layout->_imageFile, layout->_imageTexType);
  _color = layout->_color;
  _startColor = layout->_startColor;
  _endColor = layout->_endColor;
  _colorOpacity = layout->_colorOpacity;
  _alongVector = layout->_alongVector;
  setBackGroundColorType(layout->_colorType);
  // Needed besides the type setter, which returns early when both types are equal and would leave
  // the node with its old colours.
  updateBackGroundColorNode();
  setBackGroundImageColor(layout->_imageColor);
  setBackGroundImageOpacity(layout->_imageOpacity);
  setLayoutType(layout->getLayoutType());
  setClippingEnabled(layout->isClippingEnabled());
  setClippingType(layout->_clippingType);
  _loopFocus = layout->_loopFocus;
  _passFocusToChild = layout->_passFocusToChild;
  // setLayoutType asks for a pass only when the type differs; a copy needs one in either case.
  _doLayoutDirty = true;
}

// ---------------------------------------------------------------------------
// Focus

namespace {

// Lists parents before their children. A hidden node cuts off its whole subtree, while a disabled
// or unfocusable widget is left out itself but still searched below.
void collect_focusable_below(Node* node, std::vector<Widget*>& out) {
  for (Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    auto* w = dynamic_cast<Widget*>(child);
    if (w && w->isFocusEnabled() && w->isEnabled()) out.push_back(w);
    collect_focusable_below(child, out);
  }
}

// World space makes centres comparable between widgets with different parents.
Vec2 centre_of(const Widget* w) {
  const Size& s = w->getContentSize();
  return w->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// Along and across the direction, from a to b.
void split(FocusDirection d, const Vec2& delta, float* along, float* across) {
  // along is positive for a step in the asked direction; y grows upward, so DOWN negates it. For
  // LEFT, a delta of (-30, 5) gives along 30 and across 5. The sign of across does not matter to
  // the caller, which takes its absolute value.
  switch (d) {
    case FocusDirection::LEFT:
      *along = -delta.x;
      *across = delta.y;
      break;
    case FocusDirection::RIGHT:
      *along = delta.x;
      *across = delta.y;
      break;
    case FocusDirection::UP:
      *along = delta.y;
      *across = delta.x;
      break;
    case FocusDirection::DOWN:
      *along = -delta.y;
      *across = delta.x;
      break;
  }
}

// A node does not count as below itself, and a null node is below nothing.
bool is_below(const Node* ancestor, const Node* n) {
  for (const Node* p = n ? n->getParent() : nullptr; p; p = p->getParent()) {
    if (p == ancestor) return true;
  }
  return false;
}

}  // namespace

Widget* Layout::firstFocusable(Widget* w) {
  auto* layout = dynamic_cast<Layout*>(w);
  // A widget that is no layout, or a layout that keeps focus, is the answer itself. Otherwise the
  // first focusable widget inside is asked in turn; each step goes deeper into the tree, so the
  // recursion ends.
  if (!layout || !layout->_passFocusToChild) return w;
  std::vector<Widget*> inside;
  collect_focusable_below(layout, inside);
  return inside.empty() ? w : layout->firstFocusable(inside.front());
}

Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current) {
  // The hook may let this layout (or the enclosing one, asked below) go.
  RefPtr<Layout> keep(this);
  // The hook's answer wins over the search below, even when there is no current widget.
  if (Widget* chosen = askNextFocusedWidget(direction)) return chosen;
  if (!current) return nullptr;
  // Focus on the layout itself goes to its first child when it passes focus on.
  if (current == this) {
    // When this yields no inner widget, the search goes on with the layout itself as current. The
    // candidates are then skipped as lying below it, which leaves the question to the enclosing
    // layout.
    Widget* inner = firstFocusable(this);
    if (inner != this) return inner;
  }
  if (current != this && !is_below(this, current)) return Widget::findNextFocusedWidget(direction, current);
  std::vector<Widget*> candidates;
  collect_focusable_below(this, candidates);
  const Vec2 from = centre_of(current);
  const Rect area = getClippingRect();
  const float extent =
      (direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT) ? area.width : area.height;
  Widget* best = nullptr;
  Widget* wrapped = nullptr;
  float bestScore = std::numeric_limits<float>::infinity(), wrapScore = bestScore;
  for (Widget* w : candidates) {
    // A widget around or inside the current one is no step sideways, so neither is a target.
    if (w == current || is_below(w, current) || is_below(current, w)) continue;
    float along = 0, across = 0;
    split(direction, centre_of(w) - from, &along, &across);
    // Sideways distance counts double: a widget 100 straight ahead scores 100 and beats one 60
    // ahead and 30 aside, which scores 120. A widget with along 0 is neither ahead nor behind and
    // is not chosen.
    const float score = along + 2 * std::fabs(across);
    if (along > 0 && score < bestScore) {
      bestScore = score;
      best = w;
    }
    // Looping: the one farthest back comes next after the last.
    const float loopScore = along + extent + 2 * std::fabs(across);
    // With an extent of 300 and no sideways distance, a widget 200 behind scores 100 and one 100
    // behind scores 200, so the farther one wins.
    if (along < 0 && loopScore < wrapScore) {
      wrapScore = loopScore;
      wrapped = w;
    }
  }
  if (best) return firstFocusable(best);
  if (_loopFocus && wrapped) return firstFocusable(wrapped);
  // Nothing further inside: the enclosing layout decides, else focus stays.
  if (auto* outer = dynamic_cast<Layout*>(getWidgetParent())) {
    // This layout stands in for the focused widget, so the outer search measures from its centre
    // and leaves out what lies inside it.
    Widget* next = outer->findNextFocusedWidget(direction, this);
    // An outer layout that finds nothing hands back this layout. Accepting that, or a widget
    // inside it, would move focus without leaving, so the current widget keeps it.
    if (next && next != this && !is_below(this, next)) return next;
  }
  return current;
}

// ---------------------------------------------------------------------------
// Boxes

namespace {
template <class B>
B* create_sized(const Size& size) {
  return createAutoreleased<B>([&size](B* b) { return b->initWithSize(size); });
}
template <class B>
bool init_sized(B* box, const Size& size) {
  // Layout::init sets an empty size, so the wanted size has to follow it. A failed init is passed
  // on with nothing more done.
  if (!box->init()) return false;
  box->ignoreContentAdaptWithSize(false);
  box->setContentSize(size);
  return true;
}
}  // namespace

HBox* HBox::create(const Size& size) { return create_sized<HBox>(size); }
VBox* VBox::create(const Size& size) { return create_sized<VBox>(size); }
RelativeBox* RelativeBox::create(const Size& size) { return create_sized<RelativeBox>(size); }
bool HBox::initWithSize(const Size& size) { return init_sized(this, size); }
bool VBox::initWithSize(const Size& size) { return init_sized(this, size); }
bool RelativeBox::initWithSize(const Size& size) { return init_sized(this, size); }

}  // namespace ui
}  // namespace mirel2d
