/*
 * Builds and frees the vertex array and triangle record that the draw fills for one attachment;
 * the texture and indices are only borrowed.
 */
#include "glue/spine/AttachmentVertices.h"

namespace spine {

AttachmentVertices::AttachmentVertices(mirel2d::Texture2D* texture, int vertexCount, const unsigned short* indices,
                                       int indexCount)
    : _texture(texture),
      _triangles(new mirel2d::TrianglesCommand::Triangles()),
      _vertices(new mirel2d::V3F_C4B_T2F[vertexCount > 0 ? vertexCount : 0]()) {
  // Both counts treat a negative as 0, matching the array size, and the array starts zeroed.
  _triangles->verts = _vertices;
  _triangles->vertCount = vertexCount > 0 ? vertexCount : 0;
  _triangles->indices = indices;
  _triangles->indexCount = indexCount > 0 ? indexCount : 0;
}

AttachmentVertices::~AttachmentVertices() {
  delete[] _vertices;
  delete _triangles;
}

}  // namespace spine
