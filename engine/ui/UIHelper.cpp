/*
 * Searches widget trees, refreshes laid-out children, cuts UTF-8 text by code point, and computes
 * clamped cap insets and screen boxes. The three searches share one traversal and differ in the
 * test they hand to it. One static flag switches the layout refresh on and off for the whole
 * program; the other functions keep no state.
 */
#include "ui/UIHelper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "2d/Node.h"
#include "base/Director.h"
#include "base/StringUTF8.h"
#include "platform/GLView.h"
#include "ui/UILayoutComponent.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

bool Helper::s_activeLayout = true;

namespace {

// Pre-order, with an explicit stack so that deep trees cannot overflow.
Widget* seek(Widget* root, const std::function<bool(const Widget*)>& match) {
  if (!root) return nullptr;
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    auto* w = dynamic_cast<Widget*>(node);
    if (w && match(w)) return w;
    const auto& children = node->getChildren();
    // Pushed last to first, so the first child is popped next and its subtree is searched before
    // its siblings. Plain nodes never match, but widgets below them are still found.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag) {
  return seek(root, [tag](const Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
  return seek(root, [&name](const Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekActionWidgetByActionTag(Widget* root, int tag) {
  return seek(root, [tag](const Widget* w) { return w->getActionTag() == tag; });
}

void Helper::doLayout(Node* rootNode) {
  if (!rootNode || !s_activeLayout) return;
  // A refresh may reorder or remove children: walk a retained copy.
  std::vector<RefPtr<Node>> children(rootNode->getChildren().begin(), rootNode->getChildren().end());
  for (const RefPtr<Node>& child : children) {
    auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::kComponentName));
    // An earlier refresh may have taken this child out of its parent; the copy keeps it alive, but
    // it is no longer laid out.
    if (component && child->getParent()) component->refreshLayout();
  }
}

std::string Helper::getSubStringOfUTF8String(const std::string& text, std::string::size_type start,
                                             std::string::size_type length) {
  const std::u32string points = utf8_to_utf32(text);
  // Keeps the subtraction below from wrapping round. With 5 code points, start 3 and length 10
  // give min(10, 2), the last two.
  if (start >= points.size()) return std::string();
  return utf32_to_utf8(points.substr(start, std::min(length, points.size() - start)));
}

Rect Helper::restrictCapInsetRect(const Rect& capInsets, const Size& textureSize) {
  const float tw = std::max(0.0f, textureSize.width), th = std::max(0.0f, textureSize.height);
  auto clamp = [](float v, float hi) { return std::isnan(v) ? 0.0f : std::min(std::max(v, 0.0f), hi); };
  const float x = clamp(capInsets.x, tw), y = clamp(capInsets.y, th);
  // The size is limited to what the origin leaves: in a texture 100 wide, x 80 and width 50 become
  // x 80 and width 20.
  return Rect(x, y, clamp(capInsets.width, tw - x), clamp(capInsets.height, th - y));
}

Rect Helper::convertBoundingBoxToScreen(Node* node) {
  if (!node) return Rect();
  const Size& s = node->getContentSize();
  const Vec2 a = node->convertToWorldSpace(Vec2());
  const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
  // A mirrored node swaps its corners; the minimum and the absolute difference keep the size from
  // going negative.
  Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  GLView* view = Director::getInstance()->getOpenGLView();
  if (!view) return world;
  const Rect& port = view->getViewPortRect();
  return Rect(world.x * view->getScaleX() + port.x, world.y * view->getScaleY() + port.y,
              world.width * view->getScaleX(), world.height * view->getScaleY());
}

}  // namespace ui
}  // namespace mirel2d
