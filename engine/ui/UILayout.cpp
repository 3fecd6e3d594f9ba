#include "ui/UILayout.h"

namespace mirel2d {
namespace ui {

void Layout::copySpecialProperties(const Widget* model) {
  if (auto* layout = dynamic_cast<const Layout*>(model)) {
    setLayoutType(layout->getLayoutType());
    setClippingEnabled(layout->isClippingEnabled());
  }
}

}  // namespace ui
}  // namespace mirel2d
