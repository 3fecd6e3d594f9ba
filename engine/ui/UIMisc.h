#pragma once
// The nine-slice sprite, the layout component and the helper functions: the
// classes, ready for their behaviour.

#include "2d/Component.h"
#include "2d/Node.h"
#include "ui/UIHelper.h"
#include "ui/UILayoutComponent.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {}  // namespace ui
}  // namespace mirel2d
