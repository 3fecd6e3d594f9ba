#pragma once
// Render data of one region or mesh attachment: its page texture and the
// triangles the draw fills with world positions and colours.

#include "renderer/RenderCommand.h"

namespace mirel2d {
class Texture2D;
}

namespace spine {

class AttachmentVertices {
 public:
  // indices are borrowed (the static quad indices or the mesh's own).
  AttachmentVertices(mirel2d::Texture2D* texture, int vertexCount, const unsigned short* indices, int indexCount);
  virtual ~AttachmentVertices();
  AttachmentVertices(const AttachmentVertices&) = delete;
  AttachmentVertices& operator=(const AttachmentVertices&) = delete;

  // Not retained: the atlas page holds the reference, and the node disposes
  // the skeleton data (which owns this render data) before its atlas.
  mirel2d::Texture2D* _texture;
  mirel2d::TrianglesCommand::Triangles* _triangles;
  // The vertices _triangles points at, writable by the draw.
  mirel2d::V3F_C4B_T2F* _vertices;
};

}  // namespace spine
