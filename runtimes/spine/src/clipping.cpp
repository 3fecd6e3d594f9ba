// Clipping by a clipping attachment: its polygon is cut into triangles by
// ear clipping, the triangles merged back into convex parts, and every
// triangle drawn while it is active is clipped against each part.
#include "internal.h"

#include <cmath>
#include <vector>

using namespace spinternal;

namespace {

using Floats = std::vector<float>;

bool positiveArea(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
  return p1x * (p3y - p2y) + p2x * (p1y - p3y) + p3x * (p2y - p1y) >= 0;
}

int winding(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
  float px = p2x - p1x, py = p2y - p1y;
  return p3x * py - p3y * px + px * p1y - p1x * py >= 0 ? 1 : -1;
}

bool concaveAt(int index, int count, const Floats& v, const std::vector<int>& indices) {
  int previous = indices[static_cast<size_t>((count + index - 1) % count)] * 2;
  int current = indices[static_cast<size_t>(index)] * 2;
  int next = indices[static_cast<size_t>((index + 1) % count)] * 2;
  return !positiveArea(v[previous], v[previous + 1], v[current], v[current + 1], v[next], v[next + 1]);
}

// Ear clipping: triangle indices into the polygon's points.
std::vector<int> triangulate(const Floats& v) {
  int count = static_cast<int>(v.size() / 2);
  std::vector<int> indices(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) indices[static_cast<size_t>(i)] = i;
  std::vector<char> concave(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) concave[static_cast<size_t>(i)] = concaveAt(i, count, v, indices);
  std::vector<int> triangles;
  while (count > 3) {
    // Find an ear: a convex corner with no concave corner inside it.
    int previous = count - 1, i = 0, next = 1;
    while (true) {
      bool ear = false;
      if (!concave[static_cast<size_t>(i)]) {
        int p1 = indices[static_cast<size_t>(previous)] * 2, p2 = indices[static_cast<size_t>(i)] * 2,
            p3 = indices[static_cast<size_t>(next)] * 2;
        float p1x = v[p1], p1y = v[p1 + 1], p2x = v[p2], p2y = v[p2 + 1], p3x = v[p3], p3y = v[p3 + 1];
        ear = true;
        for (int ii = (next + 1) % count; ii != previous; ii = (ii + 1) % count) {
          if (!concave[static_cast<size_t>(ii)]) continue;
          int k = indices[static_cast<size_t>(ii)] * 2;
          float vx = v[k], vy = v[k + 1];
          if (positiveArea(p3x, p3y, p1x, p1y, vx, vy) && positiveArea(p1x, p1y, p2x, p2y, vx, vy) &&
              positiveArea(p2x, p2y, p3x, p3y, vx, vy)) {
            ear = false;
            break;
          }
        }
      }
      if (ear) break;
      if (next == 0) {
        // No ear (a degenerate polygon): take the last convex corner.
        do {
          if (!concave[static_cast<size_t>(i)]) break;
          i--;
        } while (i > 0);
        break;
      }
      previous = i;
      i = next;
      next = (next + 1) % count;
    }
    triangles.push_back(indices[static_cast<size_t>((count + i - 1) % count)]);
    triangles.push_back(indices[static_cast<size_t>(i)]);
    triangles.push_back(indices[static_cast<size_t>((i + 1) % count)]);
    indices.erase(indices.begin() + i);
    concave.erase(concave.begin() + i);
    count--;
    int previousIndex = (count + i - 1) % count, nextIndex = i == count ? 0 : i;
    concave[static_cast<size_t>(previousIndex)] = concaveAt(previousIndex, count, v, indices);
    concave[static_cast<size_t>(nextIndex)] = concaveAt(nextIndex, count, v, indices);
  }
  if (count == 3) {
    triangles.push_back(indices[2]);
    triangles.push_back(indices[0]);
    triangles.push_back(indices[1]);
  }
  return triangles;
}

// Merges the triangles into convex polygons: fans first, then lone
// triangles that extend a fan and keep it convex.
std::vector<Floats> decompose(const Floats& v, const std::vector<int>& triangles) {
  std::vector<Floats> polygons;
  std::vector<std::vector<int>> polygonIndices;
  Floats polygon;
  std::vector<int> indices;
  int fanBase = -1, lastWinding = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int t1 = triangles[i] * 2, t2 = triangles[i + 1] * 2, t3 = triangles[i + 2] * 2;
    float x1 = v[t1], y1 = v[t1 + 1], x2 = v[t2], y2 = v[t2 + 1], x3 = v[t3], y3 = v[t3 + 1];
    bool merged = false;
    if (fanBase == t1) {
      size_t o = polygon.size() - 4;
      int w1 = winding(polygon[o], polygon[o + 1], polygon[o + 2], polygon[o + 3], x3, y3);
      int w2 = winding(x3, y3, polygon[0], polygon[1], polygon[2], polygon[3]);
      if (w1 == lastWinding && w2 == lastWinding) {
        polygon.push_back(x3);
        polygon.push_back(y3);
        indices.push_back(t3);
        merged = true;
      }
    }
    if (!merged) {
      if (!polygon.empty()) {
        polygons.push_back(polygon);
        polygonIndices.push_back(indices);
      }
      polygon = {x1, y1, x2, y2, x3, y3};
      indices = {t1, t2, t3};
      lastWinding = winding(x1, y1, x2, y2, x3, y3);
      fanBase = t1;
    }
  }
  if (!polygon.empty()) {
    polygons.push_back(polygon);
    polygonIndices.push_back(indices);
  }
  size_t n = polygons.size();
  for (size_t i = 0; i < n; ++i) {
    std::vector<int>& pi = polygonIndices[i];
    if (pi.empty()) continue;
    int firstIndex = pi[0], lastIndex = pi.back();
    Floats& p = polygons[i];
    size_t o = p.size() - 4;
    float prevPrevX = p[o], prevPrevY = p[o + 1], prevX = p[o + 2], prevY = p[o + 3];
    float firstX = p[0], firstY = p[1], secondX = p[2], secondY = p[3];
    int w = winding(prevPrevX, prevPrevY, prevX, prevY, firstX, firstY);
    for (size_t ii = 0; ii < n; ++ii) {
      if (ii == i) continue;
      std::vector<int>& other = polygonIndices[ii];
      if (other.size() != 3) continue;
      int otherFirst = other[0], otherSecond = other[1], otherLast = other[2];
      Floats& op = polygons[ii];
      float x3 = op[op.size() - 2], y3 = op[op.size() - 1];
      if (otherFirst != firstIndex || otherSecond != lastIndex) continue;
      int w1 = winding(prevPrevX, prevPrevY, prevX, prevY, x3, y3);
      int w2 = winding(x3, y3, firstX, firstY, secondX, secondY);
      if (w1 == w && w2 == w) {
        op.clear();
        other.clear();
        p.push_back(x3);
        p.push_back(y3);
        pi.push_back(otherLast);
        prevPrevX = prevX;
        prevPrevY = prevY;
        prevX = x3;
        prevY = y3;
        ii = 0;
      }
    }
  }
  std::vector<Floats> out;
  for (Floats& p : polygons)
    if (!p.empty()) out.push_back(std::move(p));
  return out;
}

void makeClockwise(Floats& v) {
  size_t n = v.size();
  if (n < 6) return;
  float area = v[n - 2] * v[1] - v[0] * v[n - 1];
  for (size_t i = 0; i + 3 < n; i += 2) area += v[i] * v[i + 3] - v[i + 2] * v[i + 1];
  if (area < 0) return;
  for (size_t i = 0, last = n - 2; i < n / 2; i += 2) {
    size_t other = last - i;
    std::swap(v[i], v[other]);
    std::swap(v[i + 1], v[other + 1]);
  }
}

// Clips the triangle against one convex part (closed: its first point
// repeated at the end). False when the triangle lies wholly inside.
bool clipTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const Floats& area, Floats& result,
                  Floats& scratchA, Floats& scratchB) {
  bool clipped = false;
  Floats* input = &scratchA;
  Floats* output = &scratchB;
  *input = {x1, y1, x2, y2, x3, y3, x1, y1};
  output->clear();
  size_t last = area.size() - 4;
  for (size_t i = 0;; i += 2) {
    float edgeX = area[i], edgeY = area[i + 1], edgeX2 = area[i + 2], edgeY2 = area[i + 3];
    float deltaX = edgeX - edgeX2, deltaY = edgeY - edgeY2;
    const Floats& in = *input;
    size_t inputLength = in.size() - 2, outputStart = output->size();
    for (size_t ii = 0; ii < inputLength; ii += 2) {
      float inputX = in[ii], inputY = in[ii + 1], inputX2 = in[ii + 2], inputY2 = in[ii + 3];
      bool side2 = deltaX * (inputY2 - edgeY2) - deltaY * (inputX2 - edgeX2) > 0;
      bool side1 = deltaX * (inputY - edgeY2) - deltaY * (inputX - edgeX2) > 0;
      if (side1 && side2) {
        output->push_back(inputX2);
        output->push_back(inputY2);
        continue;
      }
      if (side1 || side2) {
        float c0 = inputY2 - inputY, c2 = inputX2 - inputX;
        float s = c0 * (edgeX2 - edgeX) - c2 * (edgeY2 - edgeY);
        if (std::fabs(s) > 0.000001f) {
          float ua = (c2 * (edgeY - inputY) - c0 * (edgeX - inputX)) / s;
          output->push_back(edgeX + (edgeX2 - edgeX) * ua);
          output->push_back(edgeY + (edgeY2 - edgeY) * ua);
        } else {
          output->push_back(edgeX);
          output->push_back(edgeY);
        }
        if (side2) {
          output->push_back(inputX2);
          output->push_back(inputY2);
        }
      }
      clipped = true;
    }
    if (outputStart == output->size()) {  // wholly outside this edge
      result.clear();
      return true;
    }
    output->push_back((*output)[0]);
    output->push_back((*output)[1]);
    if (i == last) break;
    std::swap(input, output);
    output->clear();
  }
  result.assign(output->begin(), output->end() - 2);
  return clipped;
}

struct Clipper {
  spClippingAttachment* attachment = nullptr;
  std::vector<Floats> polygons;
  Floats vertices, uvs, result, scratchA, scratchB;
  std::vector<unsigned short> triangles;
};

Clipper* impl(const spSkeletonClipping* self) { return static_cast<Clipper*>(self->impl); }

void publish(spSkeletonClipping* self) {
  Clipper* c = impl(self);
  self->clippedVertices = c->vertices.data();
  self->clippedVerticesCount = static_cast<int>(c->vertices.size());
  self->clippedUVs = c->uvs.data();
  self->clippedTriangles = c->triangles.data();
  self->clippedTrianglesCount = static_cast<int>(c->triangles.size());
}

}  // namespace

spSkeletonClipping* spSkeletonClipping_create() {
  spSkeletonClipping* self = static_cast<spSkeletonClipping*>(std::calloc(1, sizeof(spSkeletonClipping)));
  self->impl = new Clipper();
  return self;
}

void spSkeletonClipping_dispose(spSkeletonClipping* self) {
  if (!self) return;
  delete impl(self);
  std::free(self);
}

int spSkeletonClipping_clipStart(spSkeletonClipping* self, spSlot* slot, spClippingAttachment* clip) {
  if (!self || !slot || !clip) return 0;
  Clipper* c = impl(self);
  if (c->attachment) return 0;
  int n = clip->super.worldVerticesLength;
  // Fewer than three points enclose nothing: such a clip hides nothing.
  if (n < 6) return 0;
  Floats polygon(static_cast<size_t>(n));
  spVertexAttachment_computeWorldVertices(&clip->super, slot, polygon.data());
  for (float v : polygon)
    if (!std::isfinite(v)) return 0;
  makeClockwise(polygon);
  c->polygons = decompose(polygon, triangulate(polygon));
  for (Floats& p : c->polygons) {
    makeClockwise(p);
    p.push_back(p[0]);
    p.push_back(p[1]);
  }
  c->attachment = clip;
  return static_cast<int>(c->polygons.size());
}

void spSkeletonClipping_clipEnd2(spSkeletonClipping* self) {
  if (!self) return;
  Clipper* c = impl(self);
  c->attachment = nullptr;
  c->polygons.clear();
  c->vertices.clear();
  c->uvs.clear();
  c->triangles.clear();
  publish(self);
}

void spSkeletonClipping_clipEnd(spSkeletonClipping* self, const spSlot* slot) {
  if (!self || !slot) return;
  Clipper* c = impl(self);
  if (c->attachment && c->attachment->endSlot == slot->data) spSkeletonClipping_clipEnd2(self);
}

int spSkeletonClipping_isClipping(const spSkeletonClipping* self) { return self && impl(self)->attachment != nullptr; }

void spSkeletonClipping_clipTriangles(spSkeletonClipping* self, const float* vertices, int verticesLength,
                                      const unsigned short* triangles, int trianglesLength, const float* uvs) {
  if (!self) return;
  Clipper* c = impl(self);
  c->vertices.clear();
  c->uvs.clear();
  c->triangles.clear();
  int index = 0;
  auto vertexAt = [&](unsigned short i, float* xy, float* uv) {
    int k = i * 2;
    if (k + 1 >= verticesLength) {
      xy[0] = xy[1] = uv[0] = uv[1] = 0;
      return;
    }
    xy[0] = vertices[k];
    xy[1] = vertices[k + 1];
    uv[0] = uvs ? uvs[k] : 0;
    uv[1] = uvs ? uvs[k + 1] : 0;
  };
  for (int i = 0; i + 2 < trianglesLength; i += 3) {
    float p1[2], p2[2], p3[2], t1[2], t2[2], t3[2];
    vertexAt(triangles[i], p1, t1);
    vertexAt(triangles[i + 1], p2, t2);
    vertexAt(triangles[i + 2], p3, t3);
    for (const Floats& polygon : c->polygons) {
      if (clipTriangle(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], polygon, c->result, c->scratchA, c->scratchB)) {
        size_t length = c->result.size();
        if (length == 0) continue;
        // Texture coordinates of new points by their barycentric weights.
        float d0 = p2[1] - p3[1], d1 = p3[0] - p2[0], d2 = p1[0] - p3[0], d4 = p3[1] - p1[1];
        float det = d0 * d2 + d1 * (p1[1] - p3[1]);
        float d = det != 0 ? 1 / det : 0;
        int count = static_cast<int>(length / 2);
        for (size_t ii = 0; ii < length; ii += 2) {
          float x = c->result[ii], y = c->result[ii + 1];
          c->vertices.push_back(x);
          c->vertices.push_back(y);
          float c0 = x - p3[0], c1 = y - p3[1];
          float a = (d0 * c0 + d1 * c1) * d, b = (d4 * c0 + d2 * c1) * d, w = 1 - a - b;
          c->uvs.push_back(t1[0] * a + t2[0] * b + t3[0] * w);
          c->uvs.push_back(t1[1] * a + t2[1] * b + t3[1] * w);
        }
        for (int ii = 1; ii < count - 1; ++ii) {
          c->triangles.push_back(static_cast<unsigned short>(index));
          c->triangles.push_back(static_cast<unsigned short>(index + ii));
          c->triangles.push_back(static_cast<unsigned short>(index + ii + 1));
        }
        index += count;
      } else {
        const float* points[3] = {p1, p2, p3};
        const float* coords[3] = {t1, t2, t3};
        for (int k = 0; k < 3; ++k) {
          c->vertices.push_back(points[k][0]);
          c->vertices.push_back(points[k][1]);
          c->uvs.push_back(coords[k][0]);
          c->uvs.push_back(coords[k][1]);
          c->triangles.push_back(static_cast<unsigned short>(index + k));
        }
        index += 3;
        break;
      }
    }
  }
  publish(self);
}
