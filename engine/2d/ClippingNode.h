#pragma once
// A node whose children show only where its stencil node draws (inverted:
// only where it doesn't). The stencil is held for as long as it is set.
// Clipping uses one bit of the stencil buffer per nesting level; with an
// alpha threshold below 1 only the stencil's pixels of greater alpha count.

#include "2d/DrawCycle.h"
#include "2d/Node.h"
#include "renderer/StencilClip.h"

namespace mirel2d {

class GLProgramState;

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ClippingNode() = default;
  ~ClippingNode() override;

  bool init() override;
  // False (logged) for a null stencil.
  virtual bool init(Node* stencil);

  Node* getStencil() const { return _stencil; }
  // Refused (logged) when the stencil draws this node: itself or an ancestor.
  // A stencil without a parent of its own lives with the clipping nodes
  // holding it, so its actions run: it enters with the first of them to
  // enter, exits with the last to exit, and is cleaned up by the last one
  // holding it.
  void setStencil(Node* stencil);
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setAlphaThreshold(float threshold);
  bool isInverted() const { return _inverted; }
  void setInverted(bool inverted) { _inverted = inverted; }
  // True while the node has children to clip.
  virtual bool hasContent() const { return !_children.empty(); }

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;

 private:
  // Passes an event to the stencil when it has no parent of its own (not
  // again from within it).
  void forOwnStencil(void (Node::*event)());
  // This node's part in its stencil's life: counted among the running
  // holders, or not (the first counted passes onEnter on, the last onExit).
  void joinStencil();
  void finishStencilEnterTransition();
  void startLeavingStencil();
  void leaveStencil();
  void settleStencil(Node* stencil);
  void visitStencil(Renderer* renderer, const Mat4& transform, uint32_t flags);

  GLProgramState* _alphaTestState = nullptr;  // retained
  StencilClipLevel _level;

  Node* _stencil = nullptr;
  float _alphaThreshold = 1.0f;
  bool _inverted = false;
  bool _passingToStencil = false;
  // Where this node is in its stencil's life: not counted, running, or
  // running with its exit transition started.
  enum class StencilPart : unsigned char { None, Running, Leaving };
  StencilPart _stencilPart = StencilPart::None;
  DrawCycleMark _cycle;
};

}  // namespace mirel2d
