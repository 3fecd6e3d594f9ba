#pragma once
// Text widgets, rich text and its elements, the edit box and the text field
// the text-field widget drives: the classes, ready for their behaviour.

#include "2d/TextFieldTTF.h"
#include "ui/UIWidget.h"

namespace mirel2d {
namespace ui {

class Text : public Widget {
 public:
  MX_UI_WIDGET(Text)
};

class TextAtlas : public Widget {
 public:
  MX_UI_WIDGET(TextAtlas)
};

class TextBMFont : public Widget {
 public:
  MX_UI_WIDGET(TextBMFont)
};

class TextField : public Widget {
 public:
  MX_UI_WIDGET(TextField)
};

class EditBox : public Widget {
 public:
  MX_UI_WIDGET(EditBox)
};

class RichText : public Widget {
 public:
  MX_UI_WIDGET(RichText)
};

// The text input node inside a TextField.
class UIMXTextField : public TextFieldTTF {
 public:
  MX_UI_CREATE(UIMXTextField)
};

class RichElement : public Ref {
 public:
  enum class Type { TEXT = 0, IMAGE = 1, CUSTOM = 2, NEWLINE = 3 };
  MX_UI_CREATE(RichElement)
  virtual bool init() { return true; }
  Type getType() const { return _type; }

 protected:
  Type _type = Type::TEXT;
};

class RichElementText : public RichElement {
 public:
  MX_UI_CREATE(RichElementText)
};

class RichElementImage : public RichElement {
 public:
  MX_UI_CREATE(RichElementImage)
  RichElementImage() { _type = Type::IMAGE; }
};

class RichElementCustomNode : public RichElement {
 public:
  MX_UI_CREATE(RichElementCustomNode)
  RichElementCustomNode() { _type = Type::CUSTOM; }
};

class RichElementNewLine : public RichElement {
 public:
  MX_UI_CREATE(RichElementNewLine)
  RichElementNewLine() { _type = Type::NEWLINE; }
};

}  // namespace ui
}  // namespace mirel2d
