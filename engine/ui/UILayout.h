#pragma once
// Containers and the parameters their children carry. The layouts arrange
// nothing yet; they have their type, clipping flag and classes.

#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class Layout : public Widget {
 public:
  using Type = LayoutType;
  MX_UI_WIDGET(Layout)
  virtual void setLayoutType(Type type) { _layoutType = type; }
  virtual Type getLayoutType() const { return _layoutType; }
  virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
  bool isClippingEnabled() const { return _clippingEnabled; }
  bool clipsChildren() const override { return _clippingEnabled; }

 protected:
  void copySpecialProperties(const Widget* model) override;

  Type _layoutType = Type::ABSOLUTE;
  bool _clippingEnabled = false;
};

class HBox : public Layout {
 public:
  MX_UI_WIDGET(HBox)
  HBox() { _layoutType = Type::HORIZONTAL; }
};

class VBox : public Layout {
 public:
  MX_UI_WIDGET(VBox)
  VBox() { _layoutType = Type::VERTICAL; }
};

class RelativeBox : public Layout {
 public:
  MX_UI_WIDGET(RelativeBox)
  RelativeBox() { _layoutType = Type::RELATIVE; }
};

class LayoutParameter : public Ref {
 public:
  enum class Type { NONE = 0, LINEAR = 1, RELATIVE = 2 };
  MX_UI_CREATE(LayoutParameter)
  virtual bool init() { return true; }
  Type getLayoutType() const { return _layoutParameterType; }
  // A new parameter of the same class.
  virtual LayoutParameter* clone() const { return LayoutParameter::create(); }

 protected:
  Type _layoutParameterType = Type::NONE;
};

class LinearLayoutParameter : public LayoutParameter {
 public:
  MX_UI_CREATE(LinearLayoutParameter)
  LinearLayoutParameter() { _layoutParameterType = Type::LINEAR; }
  LayoutParameter* clone() const override { return LinearLayoutParameter::create(); }
};

class RelativeLayoutParameter : public LayoutParameter {
 public:
  MX_UI_CREATE(RelativeLayoutParameter)
  RelativeLayoutParameter() { _layoutParameterType = Type::RELATIVE; }
  LayoutParameter* clone() const override { return RelativeLayoutParameter::create(); }
};

}  // namespace ui
}  // namespace mirel2d
