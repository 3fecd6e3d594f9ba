#pragma once
// The nine-slice sprite, the layout component and the helper functions: the
// classes, ready for their behaviour.

#include "2d/Component.h"
#include "2d/Node.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class Scale9Sprite : public Node {
 public:
  MX_UI_CREATE(Scale9Sprite)
};

class LayoutComponent : public Component {
 public:
  MX_UI_CREATE(LayoutComponent)
};

// Static functions only; scripts cannot make one.
class Helper {
 public:
  Helper() = default;
};

}  // namespace ui
}  // namespace mirel2d
