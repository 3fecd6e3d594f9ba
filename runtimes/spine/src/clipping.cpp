// Clipping by a clipping attachment: its polygon is cut into triangles by
// ear clipping, the triangles merged back into convex parts, and every
// triangle drawn while it is active is clipped against each part.
#include "internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

bool concaveAt(int index, int count, const float* v, const int* indices) {
  int previous = indices[(count + index - 1) % count] * 2;
  int current = indices[index] * 2;
  int next = indices[(index + 1) % count] * 2;
  return !positiveArea(v[previous], v[previous + 1], v[current], v[current + 1], v[next], v[next + 1]);
}

// What clipping works in, kept between uses so that it allocates only while
// its buffers grow.
struct Clipper {
  spClippingAttachment* attachment = nullptr;
  // The clipping polygon in world space, and the one the parts were last
  // made of: the same polygon makes the same parts.
  Floats world, madeOf;
  // Ear clipping.
  std::vector<int> indices, triangles;
  std::vector<char> concave;
  // Convex polygons (closed: first point repeated) and their point indices;
  // the first polygonCount are in use, parts lists the non-empty ones.
  std::vector<Floats> polygons;
  std::vector<std::vector<int>> polygonIndices;
  size_t polygonCount = 0;
  std::vector<size_t> parts;
  // Clipping one triangle against one part: two ping-pong point lists.
  Floats scratchA, scratchB;
  Floats vertices, uvs;
  std::vector<unsigned short> clippedTriangles;

  // The next polygon to fill, emptied.
  size_t startPolygon() {
    if (polygonCount == polygons.size()) {
      polygons.emplace_back();
      polygonIndices.emplace_back();
    }
    polygons[polygonCount].clear();
    polygonIndices[polygonCount].clear();
    return polygonCount;
  }
};

// Ear clipping of the polygon's n points: triangle indices into c.triangles.
void triangulate(const float* v, int count, Clipper& c) {
  std::vector<int>& indices = c.indices;
  std::vector<char>& concave = c.concave;
  std::vector<int>& triangles = c.triangles;
  indices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) indices[static_cast<size_t>(i)] = i;
  concave.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) concave[static_cast<size_t>(i)] = concaveAt(i, count, v, indices.data());
  triangles.clear();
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
    concave[static_cast<size_t>(previousIndex)] = concaveAt(previousIndex, count, v, indices.data());
    concave[static_cast<size_t>(nextIndex)] = concaveAt(nextIndex, count, v, indices.data());
  }
  if (count == 3) {
    triangles.push_back(indices[2]);
    triangles.push_back(indices[0]);
    triangles.push_back(indices[1]);
  }
}

// Merges the triangles into convex polygons: fans first, then lone
// triangles that extend a fan and keep it convex. Fills c.polygons and
// c.parts (the polygons left non-empty, in order).
void decompose(const float* v, Clipper& c) {
  const std::vector<int>& triangles = c.triangles;
  c.polygonCount = 0;
  bool open = false;  // whether polygons[polygonCount] is being built
  int fanBase = -1, lastWinding = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int t1 = triangles[i] * 2, t2 = triangles[i + 1] * 2, t3 = triangles[i + 2] * 2;
    float x1 = v[t1], y1 = v[t1 + 1], x2 = v[t2], y2 = v[t2 + 1], x3 = v[t3], y3 = v[t3 + 1];
    bool merged = false;
    if (open && fanBase == t1) {
      Floats& polygon = c.polygons[c.polygonCount];
      size_t o = polygon.size() - 4;
      int w1 = winding(polygon[o], polygon[o + 1], polygon[o + 2], polygon[o + 3], x3, y3);
      int w2 = winding(x3, y3, polygon[0], polygon[1], polygon[2], polygon[3]);
      if (w1 == lastWinding && w2 == lastWinding) {
        polygon.push_back(x3);
        polygon.push_back(y3);
        c.polygonIndices[c.polygonCount].push_back(t3);
        merged = true;
      }
    }
    if (!merged) {
      if (open) c.polygonCount++;
      size_t k = c.startPolygon();
      Floats& polygon = c.polygons[k];
      polygon.insert(polygon.end(), {x1, y1, x2, y2, x3, y3});
      std::vector<int>& indices = c.polygonIndices[k];
      indices.insert(indices.end(), {t1, t2, t3});
      open = true;
      lastWinding = winding(x1, y1, x2, y2, x3, y3);
      fanBase = t1;
    }
  }
  if (open) c.polygonCount++;
  size_t n = c.polygonCount;
  for (size_t i = 0; i < n; ++i) {
    std::vector<int>& pi = c.polygonIndices[i];
    if (pi.empty()) continue;
    int firstIndex = pi[0], lastIndex = pi.back();
    Floats& p = c.polygons[i];
    size_t o = p.size() - 4;
    float prevPrevX = p[o], prevPrevY = p[o + 1], prevX = p[o + 2], prevY = p[o + 3];
    float firstX = p[0], firstY = p[1], secondX = p[2], secondY = p[3];
    int w = winding(prevPrevX, prevPrevY, prevX, prevY, firstX, firstY);
    for (size_t ii = 0; ii < n; ++ii) {
      if (ii == i) continue;
      std::vector<int>& other = c.polygonIndices[ii];
      if (other.size() != 3) continue;
      int otherFirst = other[0], otherSecond = other[1], otherLast = other[2];
      Floats& op = c.polygons[ii];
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
  c.parts.clear();
  for (size_t i = 0; i < n; ++i)
    if (!c.polygons[i].empty()) c.parts.push_back(i);
}

void makeClockwise(float* v, size_t n) {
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

// Which side of the edge (x, y) - (x2, y2) a point is on: inside when true.
inline bool inside(float deltaX, float deltaY, float edgeX2, float edgeY2, float x, float y) {
  return deltaX * (y - edgeY2) - deltaY * (x - edgeX2) > 0;
}

// Clips the triangle (x1 y1 x2 y2 x3 y3) against one convex part (closed:
// its first point repeated at the end; points: its length in floats). False
// when the triangle lies wholly inside. Else the clipped polygon's points are
// the first *length floats of *result (none: wholly outside), which is one
// of the two scratch lists.
bool clipTriangle(const float* tri, const float* area, size_t points, Floats& scratchA, Floats& scratchB,
                  const float** result, size_t* length) {
  // Wholly inside: the triangle as it is.
  bool within = true;
  for (size_t i = 0; within && i + 2 < points; i += 2) {
    float edgeX2 = area[i + 2], edgeY2 = area[i + 3], deltaX = area[i] - edgeX2, deltaY = area[i + 1] - edgeY2;
    within = inside(deltaX, deltaY, edgeX2, edgeY2, tri[0], tri[1]) &&
             inside(deltaX, deltaY, edgeX2, edgeY2, tri[2], tri[3]) &&
             inside(deltaX, deltaY, edgeX2, edgeY2, tri[4], tri[5]);
  }
  if (within) return false;
  // Each input edge adds at most two points, the closing point one more.
  const size_t room = (points / 2 + 4) * 4;
  if (scratchA.size() < room) scratchA.resize(room);
  if (scratchB.size() < room) scratchB.resize(room);
  Floats* inputList = &scratchA;
  Floats* outputList = &scratchB;
  float* input = inputList->data();
  float* output = outputList->data();
  std::copy(tri, tri + 6, input);
  input[6] = tri[0];
  input[7] = tri[1];
  size_t inputSize = 8, outputSize = 0;
  size_t last = points - 4;
  for (size_t i = 0;; i += 2) {
    float edgeX = area[i], edgeY = area[i + 1], edgeX2 = area[i + 2], edgeY2 = area[i + 3];
    float deltaX = edgeX - edgeX2, deltaY = edgeY - edgeY2;
    if (outputList->size() < inputSize * 2 + 2) {
      outputList->resize(inputSize * 2 + 2);
      output = outputList->data();
    }
    const float* in = input;
    size_t inputLength = inputSize - 2;
    // Each point's side once: an edge's end is the next edge's start.
    bool side2 = inside(deltaX, deltaY, edgeX2, edgeY2, in[0], in[1]);
    for (size_t ii = 0; ii < inputLength; ii += 2) {
      float inputX = in[ii], inputY = in[ii + 1], inputX2 = in[ii + 2], inputY2 = in[ii + 3];
      bool side1 = side2;
      side2 = inside(deltaX, deltaY, edgeX2, edgeY2, inputX2, inputY2);
      if (side1 && side2) {
        output[outputSize++] = inputX2;
        output[outputSize++] = inputY2;
        continue;
      }
      if (side1 || side2) {
        float c0 = inputY2 - inputY, c2 = inputX2 - inputX;
        float s = c0 * (edgeX2 - edgeX) - c2 * (edgeY2 - edgeY);
        if (std::fabs(s) > 0.000001f) {
          float ua = (c2 * (edgeY - inputY) - c0 * (edgeX - inputX)) / s;
          output[outputSize++] = edgeX + (edgeX2 - edgeX) * ua;
          output[outputSize++] = edgeY + (edgeY2 - edgeY) * ua;
        } else {
          output[outputSize++] = edgeX;
          output[outputSize++] = edgeY;
        }
        if (side2) {
          output[outputSize++] = inputX2;
          output[outputSize++] = inputY2;
        }
      }
    }
    if (outputSize == 0) {  // wholly outside this edge
      *length = 0;
      return true;
    }
    output[outputSize++] = output[0];
    output[outputSize++] = output[1];
    if (i == last) break;
    std::swap(inputList, outputList);
    input = inputList->data();
    output = outputList->data();
    inputSize = outputSize;
    outputSize = 0;
  }
  *result = output;
  *length = outputSize - 2;
  return true;
}

Clipper* impl(const spSkeletonClipping* self) { return static_cast<Clipper*>(self->impl); }

void publish(spSkeletonClipping* self) {
  Clipper* c = impl(self);
  self->clippedVertices = c->vertices.data();
  self->clippedVerticesCount = static_cast<int>(c->vertices.size());
  self->clippedUVs = c->uvs.data();
  self->clippedTriangles = c->clippedTriangles.data();
  self->clippedTrianglesCount = static_cast<int>(c->clippedTriangles.size());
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
  Floats& polygon = c->world;
  polygon.assign(static_cast<size_t>(n), 0.f);
  spVertexAttachment_computeWorldVertices(&clip->super, slot, polygon.data());
  for (float v : polygon)
    if (!std::isfinite(v)) return 0;
  // The same clip where it was last time (a skeleton drawn again unmoved,
  // one clipper per skeleton) has the same parts.
  const bool same = c->madeOf.size() == polygon.size() &&
                    std::memcmp(c->madeOf.data(), polygon.data(), polygon.size() * sizeof(float)) == 0;
  if (!same) {
    c->madeOf = polygon;
    makeClockwise(polygon.data(), polygon.size());
    triangulate(polygon.data(), n / 2, *c);
    decompose(polygon.data(), *c);
    for (size_t k : c->parts) {
      Floats& p = c->polygons[k];
      makeClockwise(p.data(), p.size());
      p.push_back(p[0]);
      p.push_back(p[1]);
    }
  }
  c->attachment = clip;
  return static_cast<int>(c->parts.size());
}

void spSkeletonClipping_clipEnd2(spSkeletonClipping* self) {
  if (!self) return;
  Clipper* c = impl(self);
  c->attachment = nullptr;
  c->vertices.clear();
  c->uvs.clear();
  c->clippedTriangles.clear();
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
  c->clippedTriangles.clear();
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
  // Triangle indices are 16 bits: what would need a later vertex is left
  // out rather than wrapped onto vertices of other triangles.
  constexpr int kMaxVertices = 65536;
  bool full = false;
  for (int i = 0; i + 2 < trianglesLength && !full; i += 3) {
    float p[6], t[6];
    vertexAt(triangles[i], p, t);
    vertexAt(triangles[i + 1], p + 2, t + 2);
    vertexAt(triangles[i + 2], p + 4, t + 4);
    for (size_t k : c->parts) {
      const Floats& polygon = c->polygons[k];
      const float* clipped = nullptr;
      size_t length = 0;
      if (clipTriangle(p, polygon.data(), polygon.size(), c->scratchA, c->scratchB, &clipped, &length)) {
        if (length == 0) continue;
        int count = static_cast<int>(length / 2);
        if (index + count > kMaxVertices) {
          full = true;
          break;
        }
        // Texture coordinates of new points by their barycentric weights.
        float d0 = p[3] - p[5], d1 = p[4] - p[2], d2 = p[0] - p[4], d4 = p[5] - p[1];
        float det = d0 * d2 + d1 * (p[1] - p[5]);
        float d = det != 0 ? 1 / det : 0;
        for (size_t ii = 0; ii < length; ii += 2) {
          float x = clipped[ii], y = clipped[ii + 1];
          c->vertices.push_back(x);
          c->vertices.push_back(y);
          float c0 = x - p[4], c1 = y - p[5];
          float a = (d0 * c0 + d1 * c1) * d, b = (d4 * c0 + d2 * c1) * d, w = 1 - a - b;
          c->uvs.push_back(t[0] * a + t[2] * b + t[4] * w);
          c->uvs.push_back(t[1] * a + t[3] * b + t[5] * w);
        }
        for (int ii = 1; ii < count - 1; ++ii) {
          c->clippedTriangles.push_back(static_cast<unsigned short>(index));
          c->clippedTriangles.push_back(static_cast<unsigned short>(index + ii));
          c->clippedTriangles.push_back(static_cast<unsigned short>(index + ii + 1));
        }
        index += count;
      } else {
        if (index + 3 > kMaxVertices) {
          full = true;
          break;
        }
        c->vertices.insert(c->vertices.end(), p, p + 6);
        c->uvs.insert(c->uvs.end(), t, t + 6);
        for (int k3 = 0; k3 < 3; ++k3) c->clippedTriangles.push_back(static_cast<unsigned short>(index + k3));
        index += 3;
        break;
      }
    }
  }
  publish(self);
}
