#pragma once
// Buttons, check buttons, radio buttons and their group, tabs, image view,
// loading bar and slider: the classes, ready for their behaviour.

#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class Button : public Widget {
 public:
  MX_UI_WIDGET(Button)
};

// Shared by check boxes, radio buttons and tab headers; never made alone.
class AbstractCheckButton : public Widget {
 public:
  bool isSelected() const { return _isSelected; }
  virtual void setSelected(bool selected) { _isSelected = selected; }

 protected:
  AbstractCheckButton() = default;
  void copySpecialProperties(const Widget* model) override {
    if (auto* button = dynamic_cast<const AbstractCheckButton*>(model)) setSelected(button->isSelected());
  }

  bool _isSelected = false;
};

class CheckBox : public AbstractCheckButton {
 public:
  MX_UI_WIDGET(CheckBox)
};

class RadioButton : public AbstractCheckButton {
 public:
  MX_UI_WIDGET(RadioButton)
};

class RadioButtonGroup : public Widget {
 public:
  MX_UI_WIDGET(RadioButtonGroup)
};

class TabHeader : public AbstractCheckButton {
 public:
  MX_UI_WIDGET(TabHeader)
};

class TabControl : public Widget {
 public:
  MX_UI_WIDGET(TabControl)
};

class ImageView : public Widget {
 public:
  MX_UI_WIDGET(ImageView)
};

class LoadingBar : public Widget {
 public:
  MX_UI_WIDGET(LoadingBar)
};

class Slider : public Widget {
 public:
  MX_UI_WIDGET(Slider)
};

}  // namespace ui
}  // namespace mirel2d
