#pragma once
// Static helpers of the widget library: searches below a root widget, the
// layout-component refresh of a node's children, UTF-8 substrings by code
// point, cap insets kept inside a texture, a node's box on the screen.

#include <string>

#include "math/Geometry.h"

namespace mirel2d {

class Node;

namespace ui {

class Widget;

class Helper {
 public:
  Helper() = default;

  // Pre-order from root (root included): the first match, or null.
  static Widget* seekWidgetByTag(Widget* root, int tag);
  static Widget* seekWidgetByName(Widget* root, const std::string& name);
  static Widget* seekActionWidgetByActionTag(Widget* root, int tag);
  // Refreshes the layout component of each child of rootNode (not while the system is off).
  static void doLayout(Node* rootNode);
  static void changeLayoutSystemActiveState(bool active) { s_activeLayout = active; }
  static bool isLayoutSystemActive() { return s_activeLayout; }
  // length code points of text from code point start; both clamped to the text.
  static std::string getSubStringOfUTF8String(const std::string& text, std::string::size_type start,
                                              std::string::size_type length);
  // capInsets kept inside a texture of textureSize.
  static Rect restrictCapInsetRect(const Rect& capInsets, const Size& textureSize);
  // The node's bounding box in screen pixels (through the GL view; world points without one).
  static Rect convertBoundingBoxToScreen(Node* node);

 private:
  static bool s_activeLayout;
};

}  // namespace ui
}  // namespace mirel2d
