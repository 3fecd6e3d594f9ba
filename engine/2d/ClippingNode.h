#pragma once
// A node whose children show only where its stencil node draws (inverted:
// only where it doesn't). The stencil is held for as long as it is set.

#include "2d/Node.h"

namespace mirel2d {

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
  void setStencil(Node* stencil);
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setAlphaThreshold(float threshold);
  bool isInverted() const { return _inverted; }
  void setInverted(bool inverted) { _inverted = inverted; }

 private:
  Node* _stencil = nullptr;
  float _alphaThreshold = 1.0f;
  bool _inverted = false;
};

}  // namespace mirel2d
