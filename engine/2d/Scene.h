#pragma once
// The root of a node tree that the director runs. A scene covers the window:
// it takes the director's window size and is placed by its lower-left corner.

#include <string>

#include "2d/Node.h"

namespace mirel2d {

class Scene : public Node {
 public:
  static Scene* create();
  static Scene* createWithSize(const Size& size);
  Scene();
  bool init() override;
  virtual bool initWithSize(const Size& size);
  std::string getDescription() const override;
  // Visits the tree from the eye transform; eyeProjection (when given) replaces the
  // director's projection for the call.
  virtual void render(Renderer* renderer, const Mat4& eyeTransform, const Mat4* eyeProjection = nullptr);
};

}  // namespace mirel2d
