#pragma once
// A node with a second list of children, the protected ones, that the
// ordinary child functions never see or remove. Protected children take part
// in the node's life, drawing (interleaved by z-order) and colour cascading.

#include <string>
#include <vector>

#include "2d/Node.h"

namespace mirel2d {

class ProtectedNode : public Node {
 public:
  static ProtectedNode* create();
  ProtectedNode();
  ~ProtectedNode() override;

  virtual void addProtectedChild(Node* child);
  virtual void addProtectedChild(Node* child, int localZOrder);
  virtual void addProtectedChild(Node* child, int localZOrder, int tag);
  virtual Node* getProtectedChildByTag(int tag);
  virtual void removeProtectedChild(Node* child, bool cleanup = true);
  virtual void removeProtectedChildByTag(int tag, bool cleanup = true);
  virtual void removeAllProtectedChildren();
  virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
  virtual void reorderProtectedChild(Node* child, int localZOrder);
  virtual void sortAllProtectedChildren();
  const std::vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

  // Public here (protected in Node).
  void disableCascadeColor() { Node::disableCascadeColor(); }
  void disableCascadeOpacity() { Node::disableCascadeOpacity(); }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void setCameraMask(unsigned short mask, bool applyChildren = true) override;
  std::string getDescription() const override;

 protected:
  void detachProtectedChild(size_t index, bool cleanup);
  // The protected children that still name this node as parent, kept alive for a walk.
  std::vector<Node*> ownProtectedChildren() const;
  // Passes a life event to the protected children still held when their turn comes.
  void tellProtectedChildren(void (Node::*event)());

  std::vector<Node*> _protectedChildren;  // retained
  bool _reorderProtectedChildDirty = false;
};

}  // namespace mirel2d
