/*
 * Creates scene nodes by class name and applies JSON properties to them. NodeLoaderLibrary maps a
 * class name to a loader; loadNode makes the node through the virtual makeNode, and onHandleProp
 * sets one property per call, with SpriteLoader and MenuItemLoader taking their own names and
 * passing others to NodeLoader. A property of the wrong type or range, or with an unknown name,
 * gives false and a message in *error. The library holds references to its loaders, which are
 * created autoreleased.
 */
#include "quarto/NodeLoader.h"

#include <cmath>

#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "quarto/QRTReader.h"
#include "rapidjson/document.h"

using mirel2d::Node;

namespace mirelquarto {

namespace {

// Returns false so that callers can report and leave in one statement; a null error just loses the
// message.
bool fail(std::string* error, const std::string& name, const char* what) {
  if (error) *error = "property \"" + name + "\" " + what;
  return false;
}

bool finite_number(const rapidjson::Value& v, float* out) {
  if (!v.IsNumber()) return false;
  const double d = v.GetDouble();
  // The negated comparison also refuses NaN, for which <= is false.
  if (!(std::fabs(d) <= QRTReaderLimits::kMaxMagnitude)) return false;
  *out = static_cast<float>(d);
  return true;
}

// An array of exactly n finite numbers.
bool numbers(const rapidjson::Value& v, unsigned n, float* out) {
  if (!v.IsArray() || v.Size() != n) return false;
  for (unsigned i = 0; i < n; ++i)
    if (!finite_number(v[i], &out[i])) return false;
  return true;
}

bool byte_value(const rapidjson::Value& v, uint8_t* out) {
  if (!v.IsNumber()) return false;
  const double d = v.GetDouble();
  // The range is tested before rounding: 127.5 gives 128, while 255.4 is refused although it would
  // round to 255.
  if (!(d >= 0 && d <= 255)) return false;
  *out = static_cast<uint8_t>(std::lround(d));
  return true;
}

bool int_value(const rapidjson::Value& v, int* out) {
  // IsInt is true just for JSON integers that fit an int, so 1.0 and 3000000000 are refused.
  if (!v.IsInt()) return false;
  *out = v.GetInt();
  return true;
}

// The pool drops the creating reference later, so a caller that keeps the object must retain it,
// as registerNodeLoader does with its RefPtr.
template <class T>
T* autoreleased(T* made) {
  made->autorelease();
  return made;
}

}  // namespace

NodeLoader::NodeLoader() = default;
NodeLoader::~NodeLoader() = default;

Node* NodeLoader::loadNode(Node* parent, QRTReader* reader) { return makeNode(parent, reader); }

bool NodeLoader::onHandleProp(Node* node, const std::string& name, const rapidjson::Value& value, QRTReader*,
                              std::string* error) {
  // Only position and contentSize are scaled by this: with a scale of 2, [10, 20] becomes (20,
  // 40). Anchor point, skew, scale and rotation are used as given.
  const float unit = QRTReader::getResolutionScale();
  float f[3] = {0, 0, 0};
  if (name == "position" || name == "contentSize") {
    if (!numbers(value, 2, f)) return fail(error, name, "must be [x, y] numbers");
    if (name == "position") {
      node->setPosition(f[0] * unit, f[1] * unit);
    } else {
      if (f[0] < 0 || f[1] < 0) return fail(error, name, "must not be negative");
      node->setContentSize(mirel2d::Size(f[0] * unit, f[1] * unit));
    }
  } else if (name == "anchorPoint" || name == "skew") {
    if (!numbers(value, 2, f)) return fail(error, name, "must be [x, y] numbers");
    if (name == "anchorPoint") {
      node->setAnchorPoint(mirel2d::Vec2(f[0], f[1]));
    } else {
      node->setSkewX(f[0]);
      node->setSkewY(f[1]);
    }
  } else if (name == "scale") {
    // A single number scales both axes; f is written only on success, so the array form can be
    // tried next.
    if (finite_number(value, &f[0])) {
      node->setScale(f[0]);
    } else if (numbers(value, 2, f)) {
      node->setScale(f[0], f[1]);
    } else {
      return fail(error, name, "must be a number or [x, y] numbers");
    }
  } else if (name == "rotation") {
    if (!finite_number(value, &f[0])) return fail(error, name, "must be a number");
    node->setRotation(f[0]);
  } else if (name == "visible" || name == "ignoreAnchorPointForPosition") {
    if (!value.IsBool()) return fail(error, name, "must be true or false");
    if (name == "visible") {
      node->setVisible(value.GetBool());
    } else {
      node->setIgnoreAnchorPointForPosition(value.GetBool());
    }
  } else if (name == "tag" || name == "zOrder") {
    int n = 0;
    if (!int_value(value, &n)) return fail(error, name, "must be an integer");
    if (name == "tag") {
      node->setTag(n);
    } else {
      node->setLocalZOrder(n);
    }
  } else if (name == "name") {
    if (!value.IsString()) return fail(error, name, "must be a string");
    node->setName(std::string(value.GetString(), value.GetStringLength()));
  } else if (name == "opacity") {
    uint8_t b = 0;
    if (!byte_value(value, &b)) return fail(error, name, "must be a number from 0 to 255");
    node->setOpacity(b);
  } else if (name == "color") {
    uint8_t c[3] = {0, 0, 0};
    // The array and size tests must come first, because the indexing needs an array of three
    // elements. All three channels are read before the color is set, so a bad one leaves the node
    // unchanged.
    if (!value.IsArray() || value.Size() != 3 || !byte_value(value[0], &c[0]) || !byte_value(value[1], &c[1]) ||
        !byte_value(value[2], &c[2]))
      return fail(error, name, "must be [r, g, b] numbers from 0 to 255");
    node->setColor(mirel2d::Color3B(c[0], c[1], c[2]));
  } else {
    return fail(error, name, "is unknown for this class");
  }
  return true;
}

// The base class drops the handler and returns false, meaning not handled; MenuItemLoader
// overrides this one to set its callback.
bool NodeLoader::onHandleBlock(Node*, std::function<void(mirel2d::Ref*)>) { return false; }
bool NodeLoader::onHandleBlockControl(Node*, std::function<void(mirel2d::Ref*, int)>, int) { return false; }

NodeOnlyLoader* NodeOnlyLoader::create() { return autoreleased(new NodeOnlyLoader()); }
Node* NodeOnlyLoader::makeNode(Node*, QRTReader*) { return Node::create(); }

LayerLoader* LayerLoader::create() { return autoreleased(new LayerLoader()); }
Node* LayerLoader::makeNode(Node*, QRTReader*) { return mirel2d::Layer::create(); }

LayerColorLoader* LayerColorLoader::create() { return autoreleased(new LayerColorLoader()); }
Node* LayerColorLoader::makeNode(Node*, QRTReader*) { return mirel2d::LayerColor::create(); }

SpriteLoader* SpriteLoader::create() { return autoreleased(new SpriteLoader()); }
Node* SpriteLoader::makeNode(Node*, QRTReader*) { return mirel2d::Sprite::create(); }

bool SpriteLoader::onHandleProp(Node* node, const std::string& name, const rapidjson::Value& value, QRTReader* reader,
                                std::string* error) {
  if (name != "spriteFrame") return NodeLoader::onHandleProp(node, name, value, reader, error);
  if (!value.IsString()) return fail(error, name, "must be a string");
  // The cast is unchecked: node must be a Sprite, such as makeNode creates.
  auto* sprite = static_cast<mirel2d::Sprite*>(node);
  const std::string frameName(value.GetString(), value.GetStringLength());
  // A cached frame wins over a file of the same name; the file is looked up under the reader's
  // root path, or by the bare name without a reader.
  if (mirel2d::SpriteFrame* frame = mirel2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
    sprite->setSpriteFrame(frame);
    return true;
  }
  const std::string file = reader ? reader->getQRTRootPath() + frameName : frameName;
  // An empty name would test the root path itself, so it is skipped.
  if (!frameName.empty() && mirel2d::FileUtils::getInstance()->isFileExist(file)) {
    sprite->setTexture(file);
    return true;
  }
  return true;  // the frame cache has logged the miss; the sprite stays empty
}

MenuLoader* MenuLoader::create() { return autoreleased(new MenuLoader()); }
Node* MenuLoader::makeNode(Node*, QRTReader*) {
  return mirel2d::Menu::createWithArray(mirel2d::Vector<mirel2d::MenuItem*>());
}

MenuItemLoader* MenuItemLoader::create() { return autoreleased(new MenuItemLoader()); }
Node* MenuItemLoader::makeNode(Node*, QRTReader*) { return mirel2d::MenuItem::create(); }

bool MenuItemLoader::onHandleProp(Node* node, const std::string& name, const rapidjson::Value& value, QRTReader* reader,
                                  std::string* error) {
  if (name != "enabled") return NodeLoader::onHandleProp(node, name, value, reader, error);
  if (!value.IsBool()) return fail(error, name, "must be true or false");
  static_cast<mirel2d::MenuItem*>(node)->setEnabled(value.GetBool());
  return true;
}

bool MenuItemLoader::onHandleBlock(Node* node, std::function<void(mirel2d::Ref*)> handler) {
  static_cast<mirel2d::MenuItem*>(node)->setCallback(std::move(handler));
  return true;
}

namespace {
NodeLoaderLibrary* shared_library = nullptr;
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
  // Built on first use, and anew after destroyInstance, which loses custom registrations.
  if (!shared_library) shared_library = newDefaultNodeLoaderLibrary();
  return shared_library;
}

void NodeLoaderLibrary::destroyInstance() {
  if (shared_library) shared_library->release();
  shared_library = nullptr;
}

// The caller owns the returned library and releases it, as destroyInstance does for the shared
// one.
NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
  auto* library = new NodeLoaderLibrary();
  library->registerDefaultNodeLoaders();
  return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
  registerNodeLoader("Node", NodeOnlyLoader::create());
  registerNodeLoader("Layer", LayerLoader::create());
  registerNodeLoader("LayerColor", LayerColorLoader::create());
  registerNodeLoader("Sprite", SpriteLoader::create());
  registerNodeLoader("Menu", MenuLoader::create());
  registerNodeLoader("MenuItem", MenuItemLoader::create());
}

void NodeLoaderLibrary::registerNodeLoader(const char* className, NodeLoader* loader) {
  if (!className || !loader) return;
  // Holds a reference past the autorelease pool; a loader already under this name is replaced and
  // let go.
  _loaders[className] = mirel2d::RefPtr<NodeLoader>(loader);
}

void NodeLoaderLibrary::unregisterNodeLoader(const char* className) {
  if (className) _loaders.erase(className);
}

// The pointer is borrowed from the map: it may dangle once the name is unregistered, replaced or
// purged, unless the caller retains it. An unknown name gives null.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const char* className) const {
  if (!className) return nullptr;
  auto it = _loaders.find(className);
  return it == _loaders.end() ? nullptr : it->second.get();
}

// Removes the default loaders too; later lookups give null until loaders are registered again.
void NodeLoaderLibrary::purge(bool) { _loaders.clear(); }

}  // namespace mirelquarto
