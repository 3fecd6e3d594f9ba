#pragma once
// A node whose drawing is done by script: its one custom command runs the
// draw handler (installed by the script bindings) with the model-view stack
// set to the node's transform.

#include <cstdint>

#include "2d/Node.h"
#include "renderer/RenderCommand.h"

namespace mirel2d {

class Renderer;

class GLNode : public Node {
 public:
  using DrawHandler = void (*)(GLNode* node);
  // The bindings install it; without one the command only keeps its place.
  static void setDrawHandler(DrawHandler handler);
  static DrawHandler getDrawHandler();

  GLNode() = default;
  ~GLNode() override;

  using Node::draw;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  // Run by the render command: the handler sees `transform` as the model-view
  // matrix, and the stack has the same depth afterwards whatever it did.
  void onDraw(Mat4& transform, uint32_t flags);

 private:
  CustomCommand _customCommand;
};

}  // namespace mirel2d
