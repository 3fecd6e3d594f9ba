#pragma once
// The scene-graph node: a tree of retained children ordered by local z-order
// (then by arrival), with a tag, a name and an enter/exit life. The node
// tells the script engine when it starts or stops holding a child, so a
// child's script object stays reachable exactly while the tree holds it.

#include <string>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

class Node : public Ref {
 public:
  static const int INVALID_TAG = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);

  Node* getParent() const { return _parent; }
  const std::vector<Node*>& getChildren() const { return _children; }
  ssize_t getChildrenCount() const { return static_cast<ssize_t>(_children.size()); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  int getLocalZOrder() const { return _localZOrder; }
  virtual void setLocalZOrder(int z);

  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Ends what the node runs (its children too) before it is dropped.
  virtual void cleanup();
  bool isRunning() const { return _running; }

 protected:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, size_t index, bool cleanup);
  void sortChildren();

  Node* _parent = nullptr;
  std::vector<Node*> _children;
  int _tag = INVALID_TAG;
  std::string _name;
  int _localZOrder = 0;
  unsigned _orderOfArrival = 0;
  bool _running = false;
};

}  // namespace mirel2d
