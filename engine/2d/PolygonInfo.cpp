/*
 * Builds the two-triangle mesh of a textured rectangle and adds up the area of whatever triangles
 * are stored.
 */
#include "2d/PolygonInfo.h"

#include <cmath>

namespace mirel2d {

void PolygonInfo::setQuad(const Rect& r, const Size& textureSize) {
  rect = r;
  // An empty texture size is replaced by 1, which avoids dividing by zero.
  const float tw = textureSize.width > 0 ? textureSize.width : 1.0f;
  const float th = textureSize.height > 0 ? textureSize.height : 1.0f;
  auto vertex = [&](float x, float y, float tx, float ty) {
    V3F_C4B_T2F v;
    v.vertices = Vec3(x, y, 0);
    v.colors = Color4B(255, 255, 255, 255);
    v.texCoords = Tex2F(tx / tw, ty / th);
    return v;
  };
  // Positions are in the rectangle's own space, y up; texture rows go down.
  _triangles.verts = {vertex(0, r.height, r.x, r.y), vertex(0, 0, r.x, r.y + r.height),
                      vertex(r.width, r.height, r.x + r.width, r.y), vertex(r.width, 0, r.x + r.width, r.y + r.height)};
  // Both triangles share the diagonal from bottom-left (1) to top-right (2).
  _triangles.indices = {0, 1, 2, 3, 2, 1};
}

float PolygonInfo::getArea() const {
  double area = 0;
  const auto& v = _triangles.verts;
  const auto& idx = _triangles.indices;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    const Vec3& a = v[idx[i]].vertices;
    const Vec3& b = v[idx[i + 1]].vertices;
    const Vec3& c = v[idx[i + 2]].vertices;
    // Half the cross product of two edges, made positive so that winding does not matter; a 10 by
    // 4 quad gives 20 + 20 = 40.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
  }
  return static_cast<float>(area);
}

}  // namespace mirel2d
