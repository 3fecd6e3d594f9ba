#pragma once
// Scrolling containers and the scroll bar they show: the classes, ready for
// their behaviour.

#include "ui/UILayout.h"

namespace mirel2d {
namespace ui {

class ScrollView : public Layout {
 public:
  MX_UI_WIDGET(ScrollView)
  ScrollView() { _clippingEnabled = true; }
};

class ListView : public ScrollView {
 public:
  MX_UI_WIDGET(ListView)
};

class PageView : public ListView {
 public:
  MX_UI_WIDGET(PageView)
};

class ScrollViewBar : public ProtectedNode {
 public:
  MX_UI_CREATE(ScrollViewBar)
};

}  // namespace ui
}  // namespace mirel2d
