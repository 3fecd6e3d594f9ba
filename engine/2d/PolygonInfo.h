#pragma once
// Triangles covering the visible part of a sprite: vertices (position in
// points, texture coordinates) and indices, three per triangle.

#include <string>
#include <vector>

#include "base/Types.h"
#include "math/Geometry.h"

namespace mirel2d {

struct Triangles {
  std::vector<V3F_C4B_T2F> verts;
  std::vector<unsigned short> indices;
};

class PolygonInfo {
 public:
  PolygonInfo() = default;

  // Two triangles covering the rectangle (texture coordinates over a texture of textureSize).
  void setQuad(const Rect& rect, const Size& textureSize);
  void setTriangles(const Triangles& triangles) { _triangles = triangles; }
  const Triangles& getTriangles() const { return _triangles; }

  unsigned int getVertCount() const { return static_cast<unsigned int>(_triangles.verts.size()); }
  unsigned int getTrianglesCount() const { return static_cast<unsigned int>(_triangles.indices.size() / 3); }
  // Sum of the triangles' areas (indices out of range are skipped).
  float getArea() const;

  Rect rect;
  std::string filename;

 private:
  Triangles _triangles;
};

}  // namespace mirel2d
