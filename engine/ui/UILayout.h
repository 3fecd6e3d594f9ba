#pragma once
// Containers that place their widget children (absolute, stacked vertically
// or horizontally, or relative to the parent or a named sibling), draw a
// colour, gradient or image background, clip and pass focus; and the
// parameters their children carry.

#include <cstdint>
#include <string>

#include "renderer/StencilClip.h"
#include "ui/ResourceData.h"
#include "ui/UIWidget.h"

namespace mirel2d {

class DrawNode;
class LayerColor;
class LayerGradient;

namespace ui {

class Scale9Sprite;

struct Margin {
  float left = 0, top = 0, right = 0, bottom = 0;
  Margin() = default;
  Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  bool equals(const Margin& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

class LayoutParameter : public Ref {
 public:
  enum class Type { NONE = 0, LINEAR = 1, RELATIVE = 2 };
  MX_UI_CREATE(LayoutParameter)
  virtual bool init() { return true; }
  Type getLayoutType() const { return _layoutParameterType; }
  void setMargin(const Margin& margin);
  const Margin& getMargin() const { return _margin; }
  // A new parameter of the same class with the same values.
  virtual LayoutParameter* clone() const;
  virtual void copyProperties(const LayoutParameter* model);
  // Bumped by every change of any parameter (and of a widget's parameter):
  // a layout that saw another value lays out again.
  static uint64_t revision() { return s_revision; }
  static void markChanged() { ++s_revision; }

 protected:
  virtual LayoutParameter* createCloneInstance() const { return LayoutParameter::create(); }

  Type _layoutParameterType = Type::NONE;
  Margin _margin;
  static uint64_t s_revision;
};

class LinearLayoutParameter : public LayoutParameter {
 public:
  enum class LinearGravity { NONE = 0, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };
  MX_UI_CREATE(LinearLayoutParameter)
  LinearLayoutParameter() { _layoutParameterType = Type::LINEAR; }
  void setGravity(LinearGravity gravity);
  LinearGravity getGravity() const { return _gravity; }
  void copyProperties(const LayoutParameter* model) override;

 protected:
  LayoutParameter* createCloneInstance() const override { return LinearLayoutParameter::create(); }
  LinearGravity _gravity = LinearGravity::NONE;
};

// Where a linear layout (a box or a list) puts one child of the given extent
// and anchor: past cursor (the top of the next child when vertical, its left
// otherwise) plus its leading margin, and across the area of the given size
// by its gravity and margins (NONE: the left of a column, the top of a row).
// Moves cursor past the child and its trailing margin.
Vec2 placeLinearChild(bool vertical, const Size& area, const Size& extent, const Vec2& anchor, const Margin& margin,
                      LinearLayoutParameter::LinearGravity gravity, float* cursor);

class RelativeLayoutParameter : public LayoutParameter {
 public:
  enum class RelativeAlign {
    NONE = 0,
    PARENT_TOP_LEFT,
    PARENT_TOP_CENTER_HORIZONTAL,
    PARENT_TOP_RIGHT,
    PARENT_LEFT_CENTER_VERTICAL,
    CENTER_IN_PARENT,
    PARENT_RIGHT_CENTER_VERTICAL,
    PARENT_LEFT_BOTTOM,
    PARENT_BOTTOM_CENTER_HORIZONTAL,
    PARENT_RIGHT_BOTTOM,
    LOCATION_ABOVE_LEFTALIGN,
    LOCATION_ABOVE_CENTER,
    LOCATION_ABOVE_RIGHTALIGN,
    LOCATION_LEFT_OF_TOPALIGN,
    LOCATION_LEFT_OF_CENTER,
    LOCATION_LEFT_OF_BOTTOMALIGN,
    LOCATION_RIGHT_OF_TOPALIGN,
    LOCATION_RIGHT_OF_CENTER,
    LOCATION_RIGHT_OF_BOTTOMALIGN,
    LOCATION_BELOW_LEFTALIGN,
    LOCATION_BELOW_CENTER,
    LOCATION_BELOW_RIGHTALIGN
  };
  MX_UI_CREATE(RelativeLayoutParameter)
  RelativeLayoutParameter() { _layoutParameterType = Type::RELATIVE; }
  void setAlign(RelativeAlign align);
  RelativeAlign getAlign() const { return _align; }
  // The sibling this child is placed beside ("" or unknown: the parent).
  void setRelativeToWidgetName(const std::string& name);
  const std::string& getRelativeToWidgetName() const { return _relativeToWidgetName; }
  // The name siblings use to refer to this child.
  void setRelativeName(const std::string& name);
  const std::string& getRelativeName() const { return _relativeName; }
  void copyProperties(const LayoutParameter* model) override;

 protected:
  LayoutParameter* createCloneInstance() const override { return RelativeLayoutParameter::create(); }
  RelativeAlign _align = RelativeAlign::NONE;
  std::string _relativeToWidgetName;
  std::string _relativeName;
};

class Layout : public Widget {
 public:
  using Type = LayoutType;
  enum class ClippingType { STENCIL = 0, SCISSOR = 1 };
  enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

  MX_UI_WIDGET(Layout)
  Layout();
  ~Layout() override;
  // Sized by its owner (no content to adapt to), anchored at its lower left.
  bool init() override;

  virtual void setLayoutType(Type type);
  virtual Type getLayoutType() const { return _layoutType; }

  // --- laying out ---
  // Marks the layout: it runs before the next visit.
  virtual void requestDoLayout() { _doLayoutDirty = true; }
  // Lays out now (dirty or not), then the dirty layouts below.
  virtual void forceDoLayout();
  // One pass of the manager of the layout's type (marks the layout clean).
  virtual void doLayout();
  bool isLayoutDirty() const;
  // Passes run so far (a clean layout runs none).
  uint64_t getLayoutPassCount() const { return _layoutPasses; }

  // --- clipping ---
  // Stencil clipping clips to the layout's own shape however it is turned
  // or skewed; scissor clipping to the window rectangle around that shape.
  virtual void setClippingEnabled(bool enabled);
  virtual bool isClippingEnabled() const { return _clippingEnabled; }
  void setClippingType(ClippingType type) { _clippingType = type; }
  ClippingType getClippingType() const { return _clippingType; }
  bool clipsChildren() const override { return _clippingEnabled; }
  // The layout's rectangle in world space (its clip rect).
  Rect getClippingRect() const;

  // --- backgrounds ---
  void setBackGroundColorType(BackGroundColorType type);
  BackGroundColorType getBackGroundColorType() const { return _colorType; }
  void setBackGroundColor(const Color3B& color);
  void setBackGroundColor(const Color3B& start, const Color3B& end);
  const Color3B& getBackGroundColor() const { return _color; }
  const Color3B& getBackGroundStartColor() const { return _startColor; }
  const Color3B& getBackGroundEndColor() const { return _endColor; }
  void setBackGroundColorOpacity(uint8_t opacity);
  uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }
  void setBackGroundColorVector(const Vec2& vector);
  const Vec2& getBackGroundColorVector() const { return _alongVector; }
  void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void removeBackGroundImage();
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return _imageScale9Enabled; }
  void setBackGroundImageCapInsets(const Rect& capInsets);
  const Rect& getBackGroundImageCapInsets() const { return _imageCapInsets; }
  void setBackGroundImageColor(const Color3B& color);
  const Color3B& getBackGroundImageColor() const { return _imageColor; }
  void setBackGroundImageOpacity(uint8_t opacity);
  uint8_t getBackGroundImageOpacity() const { return _imageOpacity; }
  const Size& getBackGroundImageTextureSize() const { return _imageTextureSize; }
  ResourceData getRenderFile() const;
  // The protected background nodes (null when absent).
  Node* getBackGroundColorNode() const;
  Scale9Sprite* getBackGroundImageNode() const { return _backGroundImage; }

  // --- focus ---
  void setLoopFocus(bool loop) { _loopFocus = loop; }
  bool isLoopFocus() const { return _loopFocus; }
  void setPassFocusToChild(bool pass) { _passFocusToChild = pass; }
  bool isPassFocusToChild() const { return _passFocusToChild; }
  Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

  // --- tree ---
  using Widget::addChild;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  std::string getDescription() const override;

 protected:
  void onSizeChanged() override;
  // A child pinned by an active layout component: its component sizes it.
  bool sizesChildItself(Widget* child) override;
  void copySpecialProperties(const Widget* model) override;
  void layoutAbsolute();
  void layoutLinear(bool vertical);
  void layoutRelative();
  void applyChildPercentSizes();
  void addBackGroundColorNode();
  void removeBackGroundColorNode();
  void updateBackGroundColorNode();
  void updateBackGroundImageSize();
  void visitClipped(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
  // The first focusable widget at or below w (w itself unless it passes focus on).
  Widget* firstFocusable(Widget* w);

  Type _layoutType = Type::ABSOLUTE;
  bool _clippingEnabled = false;
  ClippingType _clippingType = ClippingType::STENCIL;
  DrawNode* _clippingStencil = nullptr;  // retained; drawn only as the stencil mask
  Size _clippingStencilSize;             // the size its rectangle was drawn for
  StencilClipLevel _stencilLevel;
  bool _doLayoutDirty = true;
  uint64_t _seenParameterRevision = 0;
  uint64_t _layoutPasses = 0;

  BackGroundColorType _colorType = BackGroundColorType::NONE;
  Color3B _color{255, 255, 255};
  Color3B _startColor{255, 255, 255};
  Color3B _endColor{255, 255, 255};
  Vec2 _alongVector{0.0f, -1.0f};
  uint8_t _colorOpacity = 255;
  LayerColor* _colorRender = nullptr;        // protected child (retained by the tree)
  LayerGradient* _gradientRender = nullptr;  // protected child

  Scale9Sprite* _backGroundImage = nullptr;  // protected child
  std::string _imageFile;
  TextureResType _imageTexType = TextureResType::LOCAL;
  bool _imageScale9Enabled = false;
  Rect _imageCapInsets;
  Color3B _imageColor{255, 255, 255};
  uint8_t _imageOpacity = 255;
  Size _imageTextureSize;

  bool _loopFocus = false;
  bool _passFocusToChild = true;
};

class HBox : public Layout {
 public:
  MX_UI_WIDGET(HBox)
  static HBox* create(const Size& size);
  HBox() { _layoutType = Type::HORIZONTAL; }
  virtual bool initWithSize(const Size& size);
};

class VBox : public Layout {
 public:
  MX_UI_WIDGET(VBox)
  static VBox* create(const Size& size);
  VBox() { _layoutType = Type::VERTICAL; }
  virtual bool initWithSize(const Size& size);
};

class RelativeBox : public Layout {
 public:
  MX_UI_WIDGET(RelativeBox)
  static RelativeBox* create(const Size& size);
  RelativeBox() { _layoutType = Type::RELATIVE; }
  virtual bool initWithSize(const Size& size);
};

}  // namespace ui
}  // namespace mirel2d
