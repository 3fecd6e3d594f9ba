#pragma once
// Node loaders make the node of one class named in a scene file and apply
// its properties; the library maps class names to loaders. Resolvers,
// assigners and listeners are the hooks through which an owner (or the
// document's root) binds the file's named callbacks and outlets.

#include <functional>
#include <map>
#include <string>

#include "base/Ref.h"
#include "base/Value.h"
#include "rapidjson/fwd.h"

namespace mirel2d {
class Node;
}

namespace mirelquarto {

class QRTReader;
class NodeLoader;

using SEL_MenuHandler = void (mirel2d::Ref::*)(mirel2d::Ref* sender);
using SEL_CallFuncN = void (mirel2d::Ref::*)(mirel2d::Node* node);
// A control's handler: the sender and the control event that fired.
using SEL_QRTControlHandler = void (mirel2d::Ref::*)(mirel2d::Ref* sender, int controlEvent);

class QRTSelectorResolver {
 public:
  virtual ~QRTSelectorResolver() = default;
  virtual SEL_MenuHandler onResolveQRTBlockSelector(mirel2d::Ref* target, const char* selectorName) = 0;
  virtual SEL_CallFuncN onResolveQRTMXCallFuncSelector(mirel2d::Ref*, const char*) { return nullptr; }
  virtual SEL_QRTControlHandler onResolveQRTBlockControlSelector(mirel2d::Ref* target, const char* selectorName) = 0;
  // The object the handler just resolved runs on: the target itself unless
  // the resolver gives each selector an object of its own (retained by the bound callback).
  virtual mirel2d::Ref* handlerTargetFor(mirel2d::Ref* target) { return target; }
};

class QRTMemberVariableAssigner {
 public:
  virtual ~QRTMemberVariableAssigner() = default;
  virtual bool onAssignQRTOutletVariable(mirel2d::Ref* target, const char* memberVariableName, mirel2d::Node* node) = 0;
  virtual bool onAssignQRTCustomProperty(mirel2d::Ref*, const char*, const mirel2d::Value&) { return false; }
};

class NodeLoaderListener {
 public:
  virtual ~NodeLoaderListener() = default;
  virtual void onNodeLoaded(mirel2d::Node* node, NodeLoader* nodeLoader) = 0;
};

class NodeLoader : public mirel2d::Ref {
 public:
  NodeLoader();
  ~NodeLoader() override;

  // A new (autoreleased) node of the loader's class; null when none could be made.
  virtual mirel2d::Node* loadNode(mirel2d::Node* parent, QRTReader* reader);
  // Applies one property of the file; false, with the reason in *error, for an
  // unknown name or a value of the wrong type or range.
  virtual bool onHandleProp(mirel2d::Node* node, const std::string& name, const rapidjson::Value& value,
                            QRTReader* reader, std::string* error);
  // Installs a resolved callback; false for a kind the class does not take.
  virtual bool onHandleBlock(mirel2d::Node* node, std::function<void(mirel2d::Ref*)> handler);
  virtual bool onHandleBlockControl(mirel2d::Node* node, std::function<void(mirel2d::Ref*, int)> handler,
                                    int controlEvents);

 protected:
  virtual mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) = 0;
};

class NodeOnlyLoader : public NodeLoader {
 public:
  static NodeOnlyLoader* create();

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

class LayerLoader : public NodeLoader {
 public:
  static LayerLoader* create();

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

class LayerColorLoader : public LayerLoader {
 public:
  static LayerColorLoader* create();

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

// "spriteFrame": a frame of the sprite frame cache, else an image file; a
// missing one leaves the sprite empty (logged).
class SpriteLoader : public NodeLoader {
 public:
  static SpriteLoader* create();
  bool onHandleProp(mirel2d::Node* node, const std::string& name, const rapidjson::Value& value, QRTReader* reader,
                    std::string* error) override;

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

class MenuLoader : public LayerLoader {
 public:
  static MenuLoader* create();

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

// Menu items take block callbacks; "enabled" switches them.
class MenuItemLoader : public NodeLoader {
 public:
  static MenuItemLoader* create();
  bool onHandleProp(mirel2d::Node* node, const std::string& name, const rapidjson::Value& value, QRTReader* reader,
                    std::string* error) override;
  bool onHandleBlock(mirel2d::Node* node, std::function<void(mirel2d::Ref*)> handler) override;

 protected:
  mirel2d::Node* makeNode(mirel2d::Node* parent, QRTReader* reader) override;
};

class NodeLoaderLibrary : public mirel2d::Ref {
 public:
  // The shared library, with the default loaders.
  static NodeLoaderLibrary* getInstance();
  static void destroyInstance();
  static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();

  void registerDefaultNodeLoaders();
  // The library keeps the loader; a later one of the same class name replaces it.
  void registerNodeLoader(const char* className, NodeLoader* loader);
  void unregisterNodeLoader(const char* className);
  NodeLoader* getNodeLoader(const char* className) const;
  void purge(bool releaseNodeLoaders);

 private:
  std::map<std::string, mirel2d::RefPtr<NodeLoader>> _loaders;
};

}  // namespace mirelquarto
