/*
 * Lays out text, images, custom nodes and line breaks as lines of child nodes, wrapped at the
 * width of the widget. Changes to the element list, the wrapping or the spacing mark
 * _formatTextDirty, and the next getContentSize or visit runs formatText. That drops the old
 * nodes, sends the elements through addText and addNode into a LineBuilder, and has placeLines set
 * the heights and the content size. XML is turned into the same elements by a visitor with a stack
 * of styles, which starts from the widget's defaults, so these have to be set before the parse.
 */
#include "ui/UIRichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/StringUTF8.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "platform/FileUtils.h"
#include "platform/SAXParser.h"

namespace mirel2d {
namespace ui {

// ---------------------------------------------------------------------------
// Elements

bool RichElement::init(int tag, const Color3B& color, uint8_t opacity) {
  _tag = tag;
  _color = color;
  _opacity = opacity;
  return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize, uint32_t flags,
                                         const std::string& url, const Color3B& outlineColor, int outlineSize,
                                         const Color3B& shadowColor, const Size& shadowOffset, int shadowBlurRadius,
                                         const Color3B& glowColor) {
  return createAutoreleased<RichElementText>([&](RichElementText* e) {
    return e->init(tag, color, opacity, text, fontName, fontSize, flags, url, outlineColor, outlineSize, shadowColor,
                   shadowOffset, shadowBlurRadius, glowColor);
  });
}

bool RichElementText::init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize, uint32_t flags, const std::string& url,
                           const Color3B& outlineColor, int outlineSize, const Color3B& shadowColor,
                           const Size& shadowOffset, int shadowBlurRadius, const Color3B& glowColor) {
  // The base init cannot fail, so its result is not looked at.
  RichElement::init(tag, color, opacity);
  _text = text;
  _fontName = fontName;
  _fontSize = fontSize;
  _flags = flags;
  _url = url;
  _effects = RichTextEffects{outlineColor, outlineSize, shadowColor, shadowOffset, shadowBlurRadius, glowColor};
  return true;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                           const std::string& url) {
  return createAutoreleased<RichElementImage>(
      [&](RichElementImage* e) { return e->init(tag, color, opacity, filePath, url); });
}

bool RichElementImage::init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                            const std::string& url) {
  RichElement::init(tag, color, opacity);
  _filePath = filePath;
  _url = url;
  return true;
}

RichElementCustomNode::~RichElementCustomNode() {
  // Gives back the reference taken in init.
  if (_customNode) _customNode->release();
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* customNode) {
  return createAutoreleased<RichElementCustomNode>(
      [&](RichElementCustomNode* e) { return e->init(tag, color, opacity, customNode); });
}

bool RichElementCustomNode::init(int tag, const Color3B& color, uint8_t opacity, Node* customNode) {
  RichElement::init(tag, color, opacity);
  // The new node is retained before the old one is released, so giving the same node again cannot
  // free it in between.
  if (customNode) customNode->retain();
  if (_customNode) _customNode->release();
  _customNode = customNode;
  return true;
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
  return createAutoreleased<RichElementNewLine>([&](RichElementNewLine* e) { return e->init(tag, color, opacity); });
}

// ---------------------------------------------------------------------------
// Defaults and colours

const char* const RichText::KEY_VERTICAL_SPACE = "verticalSpace";
const char* const RichText::KEY_WRAP_MODE = "wrapMode";
const char* const RichText::KEY_FONT_COLOR = "fontColor";
const char* const RichText::KEY_FONT_SIZE = "fontSize";
const char* const RichText::KEY_FONT_FACE = "fontFace";
// The anchor keys style what stands inside an a tag; the visitor applies them when it meets one.
const char* const RichText::KEY_ANCHOR_FONT_COLOR = "anchorFontColor";
const char* const RichText::KEY_ANCHOR_BOLD = "anchorTextBold";
const char* const RichText::KEY_ANCHOR_ITALIC = "anchorTextItalic";
const char* const RichText::KEY_ANCHOR_DEL = "anchorTextDel";
const char* const RichText::KEY_ANCHOR_UNDERLINE = "anchorTextUnderline";
const char* const RichText::KEY_ANCHOR_OUTLINE = "anchorTextOutline";
const char* const RichText::KEY_ANCHOR_OUTLINE_COLOR = "anchorTextOutlineColor";
const char* const RichText::KEY_ANCHOR_OUTLINE_SIZE = "anchorTextOutlineSize";
const char* const RichText::KEY_ANCHOR_SHADOW = "anchorTextShadow";
const char* const RichText::KEY_ANCHOR_SHADOW_COLOR = "anchorTextShadowColor";
const char* const RichText::KEY_ANCHOR_SHADOW_OFFSET_WIDTH = "anchorTextShadowOffsetWidth";
const char* const RichText::KEY_ANCHOR_SHADOW_OFFSET_HEIGHT = "anchorTextShadowOffsetHeight";
const char* const RichText::KEY_ANCHOR_SHADOW_BLUR_RADIUS = "anchorTextShadowBlurRadius";
const char* const RichText::KEY_ANCHOR_GLOW = "anchorTextGlow";
const char* const RichText::KEY_ANCHOR_GLOW_COLOR = "anchorTextGlowColor";

// Takes a hash sign and six or eight hex digits. The outputs are written only after each digit has
// passed, so a bad string leaves the caller's values as they were; six digits mean full opacity.
bool RichText::parseColor(const std::string& text, Color3B* color, uint8_t* opacity) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // The whole-number division sends positions 1, 3, 5 and 7 to bytes 0 to 3: "#ff8000" gives 255,
  // 128 and 0, and the fourth byte stays 255.
  for (size_t i = 1; i < text.size(); i += 2) {
    // strtoul alone would accept signs and blanks and stop quietly at a bad digit. The cast is
    // needed because isxdigit is not defined for negative characters.
    if (!std::isxdigit(static_cast<unsigned char>(text[i])) || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      return false;
    bytes[i / 2] = static_cast<uint8_t>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16));
  }
  *color = Color3B(bytes[0], bytes[1], bytes[2]);
  if (opacity) *opacity = bytes[3];
  return true;
}

// A bad string gives white without a log entry, since parseColor leaves c untouched.
Color3B RichText::color3BWithString(const std::string& color) const {
  Color3B c = Color3B::WHITE;
  parseColor(color, &c, nullptr);
  return c;
}

std::string RichText::stringWithColor3B(const Color3B& color) const {
  // Room for the hash sign, six digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

std::string RichText::stringWithColor4B(const Color4B& color) const {
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
  return text;
}

namespace {

// "#rrggbb" when opaque, "#rrggbbaa" otherwise.
std::string color_string(const RichText* rt, const Color3B& c, uint8_t opacity) {
  // parseColor reads both forms, so a colour keeps its opacity on the way through getDefaults and
  // setDefaults.
  return opacity == 255 ? rt->stringWithColor3B(c) : rt->stringWithColor4B(Color4B(c, opacity));
}

// A colour string into colour and opacity; a bad one is logged and leaves both.
void set_color(const std::string& text, Color3B& color, uint8_t& opacity) {
  if (!RichText::parseColor(text, &color, &opacity)) log("RichText: \"%s\" is not a colour", text.c_str());
}

// 0x3000 is the ideographic space. The newline is absent because addText splits at it beforehand,
// and a no-break space is not counted, so it offers no place to wrap.
bool is_blank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

// The visitor copies the font and anchor colours while it parses, so elements already in the list
// keep the colours they were made with.
void RichText::setFontColor(const std::string& color) { set_color(color, _fontColor, _fontOpacity); }
std::string RichText::getFontColor() const { return color_string(this, _fontColor, _fontOpacity); }
Color3B RichText::getFontColor3B() const { return _fontColor; }
void RichText::setAnchorFontColor(const std::string& color) { set_color(color, _anchorColor, _anchorOpacity); }
std::string RichText::getAnchorFontColor() const { return color_string(this, _anchorColor, _anchorOpacity); }
Color3B RichText::getAnchorFontColor3B() const { return _anchorColor; }

void RichText::setFontSize(float size) {
  // Zero, negative sizes and NaN fail the test and are ignored. The size also gives the height of
  // an empty line in placeLines.
  if (size > 0) _fontSize = size;
}
void RichText::setFontFace(const std::string& face) { _fontFace = face; }

void RichText::setAnchorTextOutline(bool enable, const Color3B& color, int size) {
  _anchorOutline = enable;
  _anchorEffects.outlineColor = color;
  _anchorEffects.outlineSize = size;
}

void RichText::setAnchorTextShadow(bool enable, const Color3B& color, const Size& offset, int blurRadius) {
  _anchorShadow = enable;
  _anchorEffects.shadowColor = color;
  _anchorEffects.shadowOffset = offset;
  _anchorEffects.shadowBlurRadius = blurRadius;
}

void RichText::setAnchorTextGlow(bool enable, const Color3B& color) {
  _anchorGlow = enable;
  _anchorEffects.glowColor = color;
}

void RichText::setDefaults(const ValueMap& defaults) {
  // Finds a key without inserting it. An absent key gives null and leaves its setting alone, so a
  // partial map changes only what it names.
  auto has = [&](const char* key) -> const Value* {
    auto it = defaults.find(key);
    return it == defaults.end() ? nullptr : &it->second;
  };
  if (auto* v = has(KEY_VERTICAL_SPACE)) setVerticalSpace(v->asFloat());
  if (auto* v = has(KEY_WRAP_MODE)) setWrapMode(static_cast<WrapMode>(v->asInt()));
  if (auto* v = has(KEY_FONT_COLOR)) setFontColor(v->asString());
  if (auto* v = has(KEY_FONT_SIZE)) setFontSize(v->asFloat());
  if (auto* v = has(KEY_FONT_FACE)) setFontFace(v->asString());
  if (auto* v = has(KEY_ANCHOR_FONT_COLOR)) setAnchorFontColor(v->asString());
  if (auto* v = has(KEY_ANCHOR_BOLD)) _anchorBold = v->asBool();
  if (auto* v = has(KEY_ANCHOR_ITALIC)) _anchorItalic = v->asBool();
  if (auto* v = has(KEY_ANCHOR_DEL)) _anchorDel = v->asBool();
  if (auto* v = has(KEY_ANCHOR_UNDERLINE)) _anchorUnderline = v->asBool();
  if (auto* v = has(KEY_ANCHOR_OUTLINE)) _anchorOutline = v->asBool();
  // A bad effect colour becomes white here, whereas the font and anchor colours keep their old
  // value.
  if (auto* v = has(KEY_ANCHOR_OUTLINE_COLOR)) _anchorEffects.outlineColor = color3BWithString(v->asString());
  if (auto* v = has(KEY_ANCHOR_OUTLINE_SIZE)) _anchorEffects.outlineSize = v->asInt();
  if (auto* v = has(KEY_ANCHOR_SHADOW)) _anchorShadow = v->asBool();
  if (auto* v = has(KEY_ANCHOR_SHADOW_COLOR)) _anchorEffects.shadowColor = color3BWithString(v->asString());
  if (auto* v = has(KEY_ANCHOR_SHADOW_OFFSET_WIDTH)) _anchorEffects.shadowOffset.width = v->asFloat();
  if (auto* v = has(KEY_ANCHOR_SHADOW_OFFSET_HEIGHT)) _anchorEffects.shadowOffset.height = v->asFloat();
  if (auto* v = has(KEY_ANCHOR_SHADOW_BLUR_RADIUS)) _anchorEffects.shadowBlurRadius = v->asInt();
  if (auto* v = has(KEY_ANCHOR_GLOW)) _anchorGlow = v->asBool();
  if (auto* v = has(KEY_ANCHOR_GLOW_COLOR)) _anchorEffects.glowColor = color3BWithString(v->asString());
}

// The counterpart of setDefaults with the same keys. Clones copy their settings through this pair,
// so a new setting has to be added to both or it is lost in the copy.
ValueMap RichText::getDefaults() const {
  ValueMap m;
  m[KEY_VERTICAL_SPACE] = Value(_verticalSpace);
  m[KEY_WRAP_MODE] = Value(static_cast<int>(_wrapMode));
  m[KEY_FONT_COLOR] = Value(getFontColor());
  m[KEY_FONT_SIZE] = Value(_fontSize);
  m[KEY_FONT_FACE] = Value(_fontFace);
  m[KEY_ANCHOR_FONT_COLOR] = Value(getAnchorFontColor());
  m[KEY_ANCHOR_BOLD] = Value(_anchorBold);
  m[KEY_ANCHOR_ITALIC] = Value(_anchorItalic);
  m[KEY_ANCHOR_DEL] = Value(_anchorDel);
  m[KEY_ANCHOR_UNDERLINE] = Value(_anchorUnderline);
  m[KEY_ANCHOR_OUTLINE] = Value(_anchorOutline);
  m[KEY_ANCHOR_OUTLINE_COLOR] = Value(stringWithColor3B(_anchorEffects.outlineColor));
  m[KEY_ANCHOR_OUTLINE_SIZE] = Value(_anchorEffects.outlineSize);
  m[KEY_ANCHOR_SHADOW] = Value(_anchorShadow);
  m[KEY_ANCHOR_SHADOW_COLOR] = Value(stringWithColor3B(_anchorEffects.shadowColor));
  m[KEY_ANCHOR_SHADOW_OFFSET_WIDTH] = Value(_anchorEffects.shadowOffset.width);
  m[KEY_ANCHOR_SHADOW_OFFSET_HEIGHT] = Value(_anchorEffects.shadowOffset.height);
  m[KEY_ANCHOR_SHADOW_BLUR_RADIUS] = Value(_anchorEffects.shadowBlurRadius);
  m[KEY_ANCHOR_GLOW] = Value(_anchorGlow);
  m[KEY_ANCHOR_GLOW_COLOR] = Value(stringWithColor3B(_anchorEffects.glowColor));
  return m;
}

// ---------------------------------------------------------------------------
// The widget and its elements

RichText::RichText() = default;

RichText::~RichText() {
  // The map holds plain pointers, so the references taken in measureLabel have to be given back
  // here.
  for (auto& entry : _measures) entry.second->release();
}

bool RichText::init() {
  if (!Widget::init()) return false;
  _ignoreSize = true;  // one line, as wide as the content, until a size is given
  return true;
}

void RichText::insertElement(RichElement* element, int index) {
  // An index equal to the size is valid and appends. The sign is tested before the cast, which
  // would turn a negative number into a huge one.
  if (!element || index < 0 || static_cast<size_t>(index) > _richElements.size()) {
    log("RichText::insertElement: %s ignored", element ? "an index out of range" : "a null element");
    return;
  }
  _richElements.insert(static_cast<size_t>(index), element);
  _formatTextDirty = true;
}

void RichText::pushBackElement(RichElement* element) {
  if (!element) {
    log("RichText::pushBackElement: a null element ignored");
    return;
  }
  _richElements.pushBack(element);
  _formatTextDirty = true;
}

void RichText::removeElement(int index) {
  // Here an index equal to the size is refused, as it names no element.
  if (index < 0 || static_cast<size_t>(index) >= _richElements.size()) {
    log("RichText::removeElement: index %d out of range", index);
    return;
  }
  _richElements.erase(static_cast<size_t>(index));
  _formatTextDirty = true;
}

void RichText::removeElement(RichElement* element) {
  if (!element || !_richElements.contains(element)) {
    log("RichText::removeElement: %s ignored", element ? "an element not in the text" : "a null element");
    return;
  }
  _richElements.eraseObject(element);
  _formatTextDirty = true;
}

void RichText::setVerticalSpace(float space) {
  _verticalSpace = space;
  _formatTextDirty = true;
}

void RichText::setWrapMode(WrapMode mode) {
  // setDefaults casts a stored integer to the enum, so a value that is neither mode can arrive
  // here.
  if (mode != WrapMode::WRAP_PER_WORD && mode != WrapMode::WRAP_PER_CHAR) {
    log("RichText::setWrapMode: unknown mode %d ignored", static_cast<int>(mode));
    return;
  }
  _wrapMode = mode;
  _formatTextDirty = true;
}

// The flag decides in formatText whether lines wrap at the custom width, so the line breaks have
// to be found again.
void RichText::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  _formatTextDirty = true;
}

void RichText::setContentSize(const Size& size) {
  // Read before the base call, which may replace it. Only the width affects the line breaks, so a
  // change of height alone keeps the layout.
  const float oldWidth = _customSize.width;
  Widget::setContentSize(size);
  if (!_ignoreSize && _customSize.width != oldWidth) _formatTextDirty = true;
}

const Size& RichText::getContentSize() const {
  // Lays the text out on demand, so a size read straight after a change already fits the new
  // content. During a running layout formatText returns at once, and the size set so far is given.
  if (_formatTextDirty) const_cast<RichText*>(this)->formatText();
  return Widget::getContentSize();
}

void RichText::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // The layout comes before the base visit, so the new nodes are drawn in the same frame. Hidden
  // text waits until it is shown or measured.
  if (_visible) formatText();
  Widget::visit(renderer, parentTransform, parentFlags);
}

void RichText::openUrl(const std::string& url) {
  if (_handleOpenUrl) {
    OpenUrlHandler handler = _handleOpenUrl;  // the handler may replace itself
    handler(url);
  } else {
    log("RichText: no handler opens \"%s\"", url.c_str());
  }
}

void RichText::copySpecialProperties(const Widget* model) {
  auto* other = dynamic_cast<const RichText*>(model);
  if (!other) return;
  // A node lives in one tree: a custom node's element gets a clone of its
  // widget, and one whose node cannot be cloned stays behind. The other
  // elements are plain values, shared.
  _richElements.clear();
  for (RichElement* element : other->_richElements) {
    auto* custom = dynamic_cast<RichElementCustomNode*>(element);
    // A custom element without a node has nothing to clone and is shared like the plain ones.
    if (!custom || !custom->getCustomNode()) {
      _richElements.pushBack(element);
      continue;
    }
    auto* widget = dynamic_cast<Widget*>(custom->getCustomNode());
    Widget* copy = widget ? widget->clone() : nullptr;
    if (!copy) {
      log("RichText::clone: a custom node that is not a widget is not cloned; its element is left out");
      continue;
    }
    _richElements.pushBack(
        RichElementCustomNode::create(custom->getTag(), custom->getColor(), custom->getOpacity(), copy));
  }
  setDefaults(other->getDefaults());
  _handleOpenUrl = other->_handleOpenUrl;
  _formatTextDirty = true;
}

// ---------------------------------------------------------------------------
// Layout

struct RichText::LineBuilder {
  float maxWidth = 0;  // 0: no wrapping
  // The pen on the last line. The last entry of widths lags behind it until newLine or placeLines
  // stores it.
  float x = 0;
  // One empty line from the start, so back() is valid before anything is added. The 1 here is a
  // count, since an int does not convert to a line, while the 0 in widths is the value of its
  // single entry.
  std::vector<std::vector<Node*>> lines{1};
  std::vector<float> widths{0};
  bool wraps() const { return maxWidth > 0; }
  // Falls below zero after a node wider than the line.
  float left() const { return maxWidth - x; }
  void newLine() {
    widths.back() = x;
    lines.emplace_back();
    widths.push_back(0);
    x = 0;
  }
};

namespace {

// Only the face is folded to lower case, so the extensions have to be passed in lower case:
// "Title.TTF" passes, "Title" does not.
bool is_font_file(const std::string& face) {
  auto ends = [&](const char* ext) {
    size_t n = std::strlen(ext);
    if (face.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(face[face.size() - n + i])) != ext[i]) return false;
    return true;
  };
  return ends(".ttf") || ends(".otf") || ends(".ttc");
}

Label* make_label(const RichElementText* e, const std::string& text) {
  Label* label = nullptr;
  if (is_font_file(e->getFontName())) label = Label::createWithTTF(text, e->getFontName(), e->getFontSize());
  // Reached by faces that do not name a font file and by font files that could not be loaded.
  if (!label) label = Label::createWithSystemFont(text, e->getFontName(), e->getFontSize());
  const uint32_t flags = e->getFlags();
  const RichTextEffects& fx = e->getEffects();
  // The text colour stays opaque because the opacity is set on the node; giving it in both places
  // would apply it twice.
  label->setTextColor(Color4B(e->getColor(), 255));
  label->setOpacity(e->getOpacity());
  if (flags & RichElementText::ITALICS_FLAG) label->enableItalics();
  if (flags & RichElementText::BOLD_FLAG) label->enableBold();
  if (flags & RichElementText::UNDERLINE_FLAG) label->enableUnderline();
  if (flags & RichElementText::STRIKETHROUGH_FLAG) label->enableStrikethrough();
  if (flags & RichElementText::OUTLINE_FLAG) label->enableOutline(Color4B(fx.outlineColor), fx.outlineSize);
  if (flags & RichElementText::SHADOW_FLAG)
    label->enableShadow(Color4B(fx.shadowColor), fx.shadowOffset, fx.shadowBlurRadius);
  if (flags & RichElementText::GLOW_FLAG) label->enableGlow(Color4B(fx.glowColor));
  return label;
}

// The content size leaves out the node's scale, but images are scaled to the size asked for, so
// the room taken on the line is the product.
Size scaled_size(const Node* node) {
  const Size& s = node->getContentSize();
  return Size(s.width * node->getScaleX(), s.height * node->getScaleY());
}

bool touch_hits(Node* node, Touch* touch) {
  // A hidden ancestor hides the node without changing the node's own flag, so the whole chain is
  // checked.
  for (Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  // Converted into the node's own space, where its unscaled content size is the right box to
  // compare with. Points on the border count as hits.
  const Vec2 p = node->convertToNodeSpace(touch->getLocation());
  const Size& s = node->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

void RichText::attachLink(Node* node, const std::string& url) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The lambdas hold the node as a plain pointer, because a counted reference would keep it alive
  // through its own listener. Returning true claims the touch, and swallowing then keeps it from
  // listeners behind the link.
  listener->onTouchBegan = [node](Touch* touch, Event*) { return touch_hits(node, touch); };
  listener->onTouchEnded = [node, url](Touch* touch, Event*) {
    // The link belongs to the rich text it is laid out in, while it is.
    auto* owner = dynamic_cast<RichText*>(node->getParent());
    // The finger has to be on the link at release as well, so sliding off cancels the tap.
    if (owner && touch_hits(node, touch)) owner->openUrl(url);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void RichText::addNode(LineBuilder& b, Node* node, const std::string& url) {
  const Size size = scaled_size(node);
  // At pen 80 of 100 a node 20 wide still fits and one 30 wide moves down. On an empty line the
  // node stays however wide it is, since a new line would offer no more room.
  if (b.wraps() && b.x > 0 && b.x + size.width > b.maxWidth) b.newLine();
  node->setAnchorPoint(Vec2::ZERO);
  // The height of the line is unknown until its last node is in; placeLines keeps this x and sets
  // y.
  node->setPosition(Vec2(b.x, 0));
  b.lines.back().push_back(node);
  b.x += size.width;
  _renders.pushBack(node);  // held: what a custom node's onEnter does cannot free it under the layout
  // A custom node may still hang under another parent and has to leave it first. One already under
  // this text, such as a node used by two elements, is not added again.
  if (node->getParent() != this) {
    node->removeFromParent();
    addProtectedChild(node);
  }
  if (!url.empty()) attachLink(node, url);
}

// Opening a font is the dear part of a label: one measuring label per face
// and size serves every run, and every layout, of this text.
Label* RichText::measureLabel(const RichElementText* e) {
  // The line break keeps face and size apart: without it, face "F1" at size 2 and face "F" at size
  // 12 would give the same key.
  const std::string key = e->getFontName() + '\n' + std::to_string(e->getFontSize());
  auto it = _measures.find(key);
  if (it != _measures.end()) return it->second;
  Label* label = make_label(e, "");
  // The map holds a plain pointer, so this reference keeps the label alive between layouts until
  // the destructor releases it.
  label->retain();
  _measures.emplace(key, label);
  return label;
}

// Cuts the text into pieces, one label each. A paragraph is measured once and its breaks are found
// by subtracting letter ends, so no label is built just to try a width.
void RichText::addText(LineBuilder& b, RichElementText* e) {
  const bool perWord = _wrapMode == WrapMode::WRAP_PER_WORD;
  // Without the flag the address is dropped, and addNode attaches a link only for one that is not
  // empty.
  const std::string url = (e->getFlags() & RichElementText::URL_FLAG) ? e->getUrl() : std::string();
  Label* measure = measureLabel(e);
  const std::string& text = e->getText();
  size_t paragraphStart = 0;
  while (paragraphStart <= text.size()) {
    size_t paragraphEnd = text.find('\n', paragraphStart);
    if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
    // Decoded to code points, so a cut cannot fall inside a UTF-8 sequence and the indexes match
    // the measured letters.
    const std::u32string u = utf8_to_utf32(text.substr(paragraphStart, paragraphEnd - paragraphStart));
    std::vector<float> kerns;
    // ends[i] is the pen after letter i, counted from the start of the paragraph. kerns[i] is
    // taken off where letter i opens a piece, as it then has no letter before it. Empty ends mean
    // there is no measure, and the paragraph is set in one piece.
    const std::vector<float> ends = measure->measureLetterEnds(u, &kerns);
    // Adds the letters from one index up to another, which is always greater. If ends runs from 40
    // to 100 over the piece, with no kerning and a label 58 wide, addNode moves the pen by 58 and
    // the correction adds 2, making 60.
    auto piece = [&](size_t from, size_t to) {
      Label* label = make_label(e, utf32_to_utf8(u.substr(from, to - from)));
      addNode(b, label, url);
      // The pen, not the drawn width: trailing blanks still take their room.
      if (!ends.empty()) b.x += ends[to - 1] - (from ? ends[from - 1] : 0) - kerns[from] - scaled_size(label).width;
    };
    size_t s = 0;
    bool wrapped = false;
    const size_t n = u.size();
    // Each round either moves s forward or opens a fresh line. The second cannot happen twice
    // running, because the pen is then at 0 and the next round has to place something.
    while (s < n) {
      // Blanks at a wrap are dropped so the next line does not start indented. At the start of a
      // paragraph they are kept, since wrapped is still false.
      if (wrapped) {
        while (s < n && is_blank(u[s])) ++s;
        wrapped = false;
        if (s == n) break;
      }
      if (!b.wraps() || ends.empty()) {
        piece(s, n);
        break;
      }
      // The longest run from s whose drawn width fits what is left of the line.
      const float base = (s ? ends[s - 1] : 0) + kerns[s];
      // With ends of 10, 20, 30 and 40, base 0 and 25 left, j stops at 2. Blanks may pass the edge
      // because they draw nothing, so a line can end in hanging blanks.
      size_t j = s;
      while (j < n && (is_blank(u[j]) || ends[j] - base <= b.left())) ++j;
      if (j == n) {
        piece(s, n);
        break;
      }
      size_t cut = j;
      // Goes back to just after the last blank, leaving the blank on this line. In "ab cd" with j
      // at 4, cut becomes 3 and "cd" moves down whole.
      if (perWord) {
        while (cut > s && !is_blank(u[cut - 1])) --cut;
      }
      if (cut == s) {
        if (b.x > 0) {  // nothing fits after what the line holds: try a fresh line
          b.newLine();
          wrapped = true;
          continue;
        }
        cut = perWord ? j : s;  // a word longer than the line breaks inside it
        // One letter is placed even if it is wider than the line, otherwise s would stand still
        // and the loop would not end.
        if (cut == s) cut = s + 1;
      }
      piece(s, cut);
      b.newLine();
      s = cut;
      wrapped = true;
    }
    // The last paragraph leaves its line open, so the next element continues on it.
    if (paragraphEnd == text.size()) break;
    // Each newline closes one line, so two in a row leave an empty line between them.
    b.newLine();
    paragraphStart = paragraphEnd + 1;
  }
}

// Runs after all elements are in, because a line's height is that of its tallest node and the
// first line's y depends on the lines below it.
void RichText::placeLines(LineBuilder& b) {
  // The last line was not closed by newLine, so its width is stored here.
  b.widths.back() = b.x;
  std::vector<float> heights;
  float total = 0;
  for (const auto& line : b.lines) {
    float h = 0;
    for (Node* node : line) h = std::max(h, scaled_size(node).height);
    if (line.empty()) h = _fontSize;  // an empty line still takes a line of the default font
    heights.push_back(h);
    total += h;
  }
  // Space goes only between lines: three lines with a space of 4 add 8. There is at least one
  // line, so the subtraction cannot wrap.
  total += _verticalSpace * static_cast<float>(b.lines.size() - 1);
  // Wrapped text keeps the full width given even if its lines are shorter; unwrapped text is as
  // wide as its widest line.
  float width = b.maxWidth;
  if (!b.wraps()) width = *std::max_element(b.widths.begin(), b.widths.end());
  // y grows upwards, so the walk starts at the top and goes down: heights 20 and 10 with a space
  // of 4 total 34, and the lines stand at 14 and 0.
  float top = total;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    top -= heights[i];
    for (Node* node : b.lines[i]) node->setPosition(Vec2(node->getPosition().x, top));
    top -= _verticalSpace;
  }
  _lines = std::move(b.lines);
  // Goes past the override in this class, which could take the measured size for one asked for and
  // mark the text dirty again.
  ProtectedNode::setContentSize(Size(width, total));
}

void RichText::clearRenders() {
  // A link label that dies takes its listener along; one kept elsewhere no
  // longer finds this rich text as its parent. Taking a custom node out runs
  // its onExit.
  _lines.clear();
  Vector<Node*> old;
  // The member list is empty before any onExit runs, so a call that leads back here finds nothing
  // to remove twice, while old keeps the nodes alive.
  old.swap(_renders);
  for (Node* node : old)
    if (node->getParent() == this) removeProtectedChild(node, true);
}

void RichText::formatText() {
  // A layout asked for from inside one (a custom node's onEnter reading the
  // size) is left for later: the list stays marked.
  if (!_formatTextDirty || _formatting) return;
  // A custom node's onEnter or onExit may drop the last reference to this text.
  RefPtr<RichText> keep(this);
  _formatting = true;
  // Cleared before the work starts, so a change made during the layout sets it again and is not
  // lost.
  _formatTextDirty = false;
  clearRenders();
  LineBuilder b;
  // A custom width of zero or less gives 0, which LineBuilder takes as no wrapping.
  b.maxWidth = _ignoreSize ? 0 : std::max(0.0f, _customSize.width);
  // The elements as they are now: those an onEnter adds or removes are laid
  // out by the next layout (each change marks the text again).
  const Vector<RichElement*> elements = _richElements;
  for (RichElement* element : elements) {
    switch (element->getType()) {
      case RichElement::Type::TEXT:
        addText(b, static_cast<RichElementText*>(element));
        break;
      case RichElement::Type::IMAGE: {
        auto* image = static_cast<RichElementImage*>(element);
        Sprite* sprite = Sprite::create(image->getFilePath());
        // An image that cannot be loaded is left out, and the elements after it are still laid
        // out.
        if (!sprite) {
          log("RichText: cannot load the image \"%s\"", image->getFilePath().c_str());
          break;
        }
        const Size& own = sprite->getContentSize();
        // A negative width or height, such as the -1 the visitor uses for a missing attribute,
        // keeps the image's own. A width of 32 for an image 64 wide gives a scale of 0.5; the test
        // on the own size avoids dividing by zero.
        if (image->getWidth() >= 0 && own.width > 0) sprite->setScaleX(image->getWidth() / own.width);
        if (image->getHeight() >= 0 && own.height > 0) sprite->setScaleY(image->getHeight() / own.height);
        sprite->setColor(image->getColor());
        sprite->setOpacity(image->getOpacity());
        addNode(b, sprite, image->getUrl());
        break;
      }
      case RichElement::Type::CUSTOM:
        // The empty address means that no link listener is put on a custom node.
        if (Node* node = static_cast<RichElementCustomNode*>(element)->getCustomNode()) addNode(b, node, "");
        break;
      case RichElement::Type::NEWLINE:
        b.newLine();
        break;
    }
  }
  placeLines(b);
  _formatting = false;
}

// ---------------------------------------------------------------------------
// XML

namespace {

// The look in force at one depth of the tags. Each tag works on a copy, so its changes end with
// it.
struct XmlStyle {
  std::string face;
  float size = 12;
  Color3B color = Color3B::WHITE;
  uint8_t opacity = 255;
  uint32_t flags = 0;
  std::string url;
  RichTextEffects fx;
};

// Turns the tags into elements on a stack of styles; text between tags
// becomes one text element in the style in force.
class XmlVisitor : public SAXDelegator {
 public:
  XmlVisitor(RichText* rt, Vector<RichElement*>& out) : _rt(rt), _out(out) {
    XmlStyle base;
    base.face = rt->getFontFace();
    base.size = rt->getFontSize();
    base.color = rt->getFontColor3B();
    // The string form is parsed again for its opacity, which getFontColor3B does not carry.
    RichText::parseColor(rt->getFontColor(), &base.color, &base.opacity);
    // This base entry is not popped by endElement, so _styles.back() is valid throughout the
    // parse.
    _styles.push_back(base);
  }

  void startElement(void*, const char* name, const char** atts) override {
    // Text gathered so far belongs to the enclosing style and has to stand before whatever this
    // tag adds.
    flush();
    XmlStyle s = _styles.back();
    auto attr = [&](const char* key) -> const char* {
      // The attributes are names and values in turn, ended by a null name.
      for (const char** a = atts; a && a[0]; a += 2)
        if (std::strcmp(a[0], key) == 0) return a[1] ? a[1] : "";
      return nullptr;
    };
    // Outline, shadow and glow pass null for the opacity, so of an eight-digit colour they take
    // only the first six digits.
    auto color = [&](Color3B& c, uint8_t* opacity) {
      if (const char* v = attr("color"))
        if (!RichText::parseColor(v, &c, opacity)) log("RichText: \"%s\" is not a colour", v);
    };
    // atof reads text that is no number as 0, which the font tag then refuses by its test for a
    // size above zero.
    auto number = [&](const char* key, float fallback) {
      const char* v = attr(key);
      return v ? static_cast<float>(std::atof(v)) : fallback;
    };
    // A whole number of the text: clamped into an int, NaN the fallback.
    auto whole = [&](const char* key, int fallback) {
      const double v = number(key, static_cast<float>(fallback));
      if (std::isnan(v)) return fallback;
      // Converting a value outside the range of int is undefined, so it is clamped first: 1e12
      // becomes 2147483647.
      return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                         static_cast<double>(std::numeric_limits<int>::max())));
    };
    const std::string tag = name;
    if (tag == "font") {
      if (const char* face = attr("face")) s.face = face;
      color(s.color, &s.opacity);
      const float size = number("size", s.size);
      if (size > 0) s.size = size;
    } else if (tag == "b") {
      s.flags |= RichElementText::BOLD_FLAG;
    } else if (tag == "i") {
      s.flags |= RichElementText::ITALICS_FLAG;
    } else if (tag == "del") {
      s.flags |= RichElementText::STRIKETHROUGH_FLAG;
    } else if (tag == "u") {
      s.flags |= RichElementText::UNDERLINE_FLAG;
    } else if (tag == "small") {
      s.size *= 0.8f;
    } else if (tag == "big") {
      // Nested tags multiply: two of these around size 16 give 25. The factor undoes that of
      // small, so one inside the other gives back the old size.
      s.size *= 1.25f;
    } else if (tag == "a") {
      const char* href = attr("href");
      // Without an href the text still gets the anchor's look, but the empty address means that no
      // listener is attached.
      s.url = href ? href : "";
      s.flags |= RichElementText::URL_FLAG;
      s.color = _rt->getAnchorFontColor3B();
      RichText::parseColor(_rt->getAnchorFontColor(), &s.color, &s.opacity);
      // The anchor's settings only add flags: one that is off does not take away the bold of an
      // enclosing b tag.
      if (_rt->isAnchorTextBoldEnabled()) s.flags |= RichElementText::BOLD_FLAG;
      if (_rt->isAnchorTextItalicEnabled()) s.flags |= RichElementText::ITALICS_FLAG;
      if (_rt->isAnchorTextDelEnabled()) s.flags |= RichElementText::STRIKETHROUGH_FLAG;
      if (_rt->isAnchorTextUnderlineEnabled()) s.flags |= RichElementText::UNDERLINE_FLAG;
      // The anchor's effects replace those of the enclosing tags.
      const RichTextEffects& anchor = _rt->getAnchorTextEffects();
      if (_rt->isAnchorTextOutlineEnabled()) {
        s.flags |= RichElementText::OUTLINE_FLAG;
        s.fx.outlineColor = anchor.outlineColor;
        s.fx.outlineSize = anchor.outlineSize;
      }
      if (_rt->isAnchorTextShadowEnabled()) {
        s.flags |= RichElementText::SHADOW_FLAG;
        s.fx.shadowColor = anchor.shadowColor;
        s.fx.shadowOffset = anchor.shadowOffset;
        s.fx.shadowBlurRadius = anchor.shadowBlurRadius;
      }
      if (_rt->isAnchorTextGlowEnabled()) {
        s.flags |= RichElementText::GLOW_FLAG;
        s.fx.glowColor = anchor.glowColor;
      }
    } else if (tag == "br") {
      _out.pushBack(RichElementNewLine::create(0, s.color, s.opacity));
    } else if (tag == "img") {
      const char* src = attr("src");
      // White leaves the image in its own colours. Opacity and address come from the style, so an
      // image inside an a tag is a link too.
      auto* image = RichElementImage::create(0, Color3B::WHITE, s.opacity, src ? src : "", s.url);
      image->setWidth(whole("width", -1));
      image->setHeight(whole("height", -1));
      _out.pushBack(image);
    } else if (tag == "outline") {
      s.flags |= RichElementText::OUTLINE_FLAG;
      color(s.fx.outlineColor, nullptr);
      s.fx.outlineSize = whole("size", 1);
    } else if (tag == "shadow") {
      s.flags |= RichElementText::SHADOW_FLAG;
      // Set first, so a shadow with a missing or bad colour is black and does not take over that
      // of an outer shadow.
      s.fx.shadowColor = Color3B::BLACK;
      color(s.fx.shadowColor, nullptr);
      // With y growing upwards, the default offset puts the shadow to the right and below.
      s.fx.shadowOffset = Size(number("offsetWidth", 2), number("offsetHeight", -2));
      s.fx.shadowBlurRadius = whole("blurRadius", 0);
    } else if (tag == "glow") {
      s.flags |= RichElementText::GLOW_FLAG;
      color(s.fx.glowColor, nullptr);
    }
    // Pushed for each tag, including br, img, the root and unknown names, because endElement pops
    // one entry for each.
    _styles.push_back(s);
  }

  void endElement(void*, const char*) override {
    // The text before a closing tag still belongs to the inner style, so it is flushed before the
    // pop.
    flush();
    if (_styles.size() > 1) _styles.pop_back();
  }

  // A SAX parser may deliver one run of text in several parts; they are gathered here and become a
  // single element.
  void textHandler(void*, const char* s, size_t len) override { _pending.append(s, len); }

  void flush() {
    if (_pending.empty()) return;
    const XmlStyle& s = _styles.back();
    const RichTextEffects& fx = s.fx;
    _out.pushBack(RichElementText::create(0, s.color, s.opacity, _pending, s.face, s.size, s.flags, s.url,
                                          fx.outlineColor, fx.outlineSize, fx.shadowColor, fx.shadowOffset,
                                          fx.shadowBlurRadius, fx.glowColor));
    _pending.clear();
  }

 private:
  RichText* _rt;
  // Refers to the caller's list, which has to outlive the visitor.
  Vector<RichElement*>& _out;
  std::vector<XmlStyle> _styles;
  std::string _pending;
};

}  // namespace

bool RichText::initWithXML(const std::string& xml, const ValueMap& defaults, const OpenUrlHandler& handleOpenUrl) {
  // Comes before the visitor is built, because its constructor copies the font settings into the
  // base style.
  setDefaults(defaults);
  // Elements are gathered apart from the widget's list, so malformed XML leaves that list
  // unchanged. On success they are appended behind the elements already there.
  Vector<RichElement*> elements;
  XmlVisitor visitor(this, elements);
  SAXParser parser;
  if (!parser.init("UTF-8")) return false;
  parser.setDelegator(&visitor);
  // One root of our own, so that text and tags may follow each other freely.
  const std::string document = "<root>" + xml + "</root>";
  if (!parser.parse(document.data(), document.size())) {
    log("RichText: malformed XML, nothing added");
    return false;
  }
  visitor.flush();
  for (RichElement* element : elements) _richElements.pushBack(element);
  _formatTextDirty = true;
  _handleOpenUrl = handleOpenUrl;
  return true;
}

RichText* RichText::createWithXML(const std::string& xml, const ValueMap& defaults,
                                  const OpenUrlHandler& handleOpenUrl) {
  // initWithXML runs only if init succeeded, and malformed XML makes the whole initialiser return
  // false.
  return createAutoreleased<RichText>(
      [&](RichText* rt) { return rt->init() && rt->initWithXML(xml, defaults, handleOpenUrl); });
}

}  // namespace ui
}  // namespace mirel2d
