/*
 * Turns the opaque part of an image into a triangle mesh that follows its outline. generatePolygon
 * runs the steps in order: the constructor loads the image, trace walks the border of an opaque
 * region, reduce drops points that matter less than epsilon, and triangulate cuts the polygon into
 * triangles. The steps work in image pixels with y pointing down; triangulate flips y when it
 * writes the vertices. When no triangles come out, the result is a plain quad over the same area.
 */
#include "2d/AutoPolygon.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/Image.h"

namespace mirel2d {

namespace {
// Twice the signed area of triangle o, a, b: (0,0), (1,0), (0,1) gives 1, and swapping the last
// two gives -1. Zero means the three points lie on one line.
double cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Vec2>& p) {
  double area = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    area += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
  return area / 2;
}

// Accepts either winding, since a point is outside only when the three signs are mixed. Points on
// an edge count as inside.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Keeps the ends and the farthest point beyond epsilon, recursively.
void simplify(const std::vector<Vec2>& pts, size_t first, size_t last, float epsilon, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  double best = -1;
  size_t index = first;
  const Vec2& a = pts[first];
  const Vec2& b = pts[last];
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  for (size_t i = first + 1; i < last; ++i) {
    // Distance to the line through both ends, or to the end itself when they coincide and there is
    // no line. For (0,0), (5,1), (10,0) it is 10 / 10 = 1, so the middle point goes with an
    // epsilon of 2 and stays with 0.5.
    const double d = len > 0 ? std::fabs(cross(a, b, pts[i])) / len : std::hypot(pts[i].x - a.x, pts[i].y - a.y);
    if (d > best) {
      best = d;
      index = i;
    }
  }
  if (best > epsilon) {
    keep[index] = true;
    simplify(pts, first, index, epsilon, keep);
    simplify(pts, index, last, epsilon, keep);
  }
}
}  // namespace

AutoPolygon::AutoPolygon(const std::string& filename) : _filename(filename) {
  if (filename.empty()) return;
  _image = new Image();
  // _image stays set only for a loaded image with alpha; the other methods take a null _image as
  // nothing to trace.
  if (!_image->initWithImageFile(filename) || !_image->hasAlpha()) {
    if (_image->getData() && !_image->hasAlpha()) log("AutoPolygon: %s has no alpha channel", filename.c_str());
    _image->release();
    _image = nullptr;
    return;
  }
  _width = _image->getWidth();
  _height = _image->getHeight();
}

AutoPolygon::~AutoPolygon() {
  if (_image) _image->release();
}

bool AutoPolygon::opaque(int x, int y, const Rect& rect, unsigned char threshold) const {
  // Pixels outside rect or the image count as transparent, so the outline closes along those
  // borders and the read below stays in bounds. The alpha test is strict: a limit of 0 accepts
  // alpha 1 and up, and a limit of 255 accepts nothing.
  if (x < rect.x || y < rect.y || x >= rect.x + rect.width || y >= rect.y + rect.height) return false;
  if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
  return _image->getData()[(static_cast<size_t>(y) * _width + x) * 4 + 3] > threshold;
}

std::vector<Vec2> AutoPolygon::trace(const Rect& rect, float threshold) const {
  std::vector<Vec2> outline;
  if (!_image) return outline;
  // NaN counts as 0: the cast to a byte is made of a number in range.
  const unsigned char limit =
      static_cast<unsigned char>((std::isnan(threshold) ? 0.0f : std::clamp(threshold, 0.0f, 1.0f)) * 255.0f);
  // Only the image's pixels can be opaque: the search keeps to those of
  // rect within it (a rectangle may reach far beyond, or be no number).
  auto within = [](float from, int size) {
    return static_cast<int>(
        std::clamp(std::isnan(from) ? 0.0 : std::floor(static_cast<double>(from)), 0.0, static_cast<double>(size)));
  };
  // The extra 1 takes in a partly covered last column: x 2.5 with width 4 ends at 7, so pixel 6 is
  // searched. Any pixel too many is rejected by opaque.
  const int firstX = within(rect.x, _width), endX = within(rect.x + rect.width + 1.0f, _width);
  const int firstY = within(rect.y, _height), endY = within(rect.y + rect.height + 1.0f, _height);
  int startX = -1, startY = -1;
  for (int y = firstY; y < endY && startX < 0; ++y)
    for (int x = firstX; x < endX; ++x)
      if (opaque(x, y, rect, limit)) {
        startX = x;
        startY = y;
        break;
      }
  if (startX < 0) return outline;
  // Marching squares over pixel corners: cell (x, y) covers pixels x-1..x, y-1..y.
  auto cell = [&](int x, int y) {
    return (opaque(x - 1, y - 1, rect, limit) ? 1 : 0) | (opaque(x, y - 1, rect, limit) ? 2 : 0) |
           (opaque(x - 1, y, rect, limit) ? 4 : 0) | (opaque(x, y, rect, limit) ? 8 : 0);
  };
  // The pixels above and to the left of the first one found are transparent, so the walk starts in
  // case 8, going down. A single pixel at (3,2) gives the corners (3,2), (3,3), (4,3), (4,2) and
  // ends back at the start.
  int x = startX, y = startY, dx = 0, dy = 0, prevDx = 0, prevDy = 0;
  const size_t maxSteps = static_cast<size_t>(_width + 2) * static_cast<size_t>(_height + 2) * 2;
  for (size_t step = 0; step < maxSteps; ++step) {
    switch (cell(x, y)) {
      case 1:
      case 5:
      case 13:
        dx = 0;
        dy = -1;
        break;
      case 8:
      case 10:
      case 11:
        dx = 0;
        dy = 1;
        break;
      case 4:
      case 12:
      case 14:
        dx = -1;
        dy = 0;
        break;
      case 2:
      case 3:
      case 7:
        dx = 1;
        dy = 0;
        break;
      // Two pixels touch only at this corner. The direction of arrival decides the turn, so that
      // the walk stays on the pixel it was following; case 9 does the same for the other diagonal.
      case 6:
        dx = (prevDy == -1) ? -1 : 1;
        dy = 0;
        break;
      case 9:
        dx = 0;
        dy = (prevDx == 1) ? -1 : 1;
        break;
      default:
        return outline;
    }
    // A point is stored where the direction changes, so a straight run of any length adds just its
    // first corner.
    if (dx != prevDx || dy != prevDy) outline.emplace_back(static_cast<float>(x), static_cast<float>(y));
    x += dx;
    y += dy;
    prevDx = dx;
    prevDy = dy;
    if (x == startX && y == startY) break;
  }
  return outline;
}

std::vector<Vec2> AutoPolygon::reduce(const std::vector<Vec2>& points, float epsilon) {
  if (points.size() < 4) return points;
  // Close the loop at the point farthest from the first, then simplify both halves.
  size_t far = 0;
  double best = -1;
  for (size_t i = 1; i < points.size(); ++i) {
    const double d = std::hypot(points[i].x - points[0].x, points[i].y - points[0].y);
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<Vec2> loop(points);
  loop.push_back(points[0]);
  std::vector<bool> keep(loop.size(), false);
  keep[0] = keep[far] = keep[loop.size() - 1] = true;
  simplify(loop, 0, far, std::max(epsilon, 0.0f), keep);
  simplify(loop, far, loop.size() - 1, std::max(epsilon, 0.0f), keep);
  std::vector<Vec2> out;
  for (size_t i = 0; i + 1 < loop.size(); ++i)
    if (keep[i]) out.push_back(loop[i]);
  // A large epsilon can leave just the two fixed points. A square of side 10 has its other corners
  // about 7.07 from the diagonal, so an epsilon of 8 drops them and the unreduced points are
  // returned.
  return out.size() >= 3 ? out : points;
}

Triangles AutoPolygon::triangulate(const std::vector<Vec2>& points, const Rect& rect) const {
  Triangles result;
  if (points.size() < 3 || points.size() > 65535) return result;
  std::vector<Vec2> poly = points;
  // The ear test below takes a positive cross product as a convex corner, which holds only for a
  // positive area.
  if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  for (const Vec2& p : poly) {
    V3F_C4B_T2F v;
    // Positions are relative to the bottom left of rect with y up: in a rect at (10,20) sized 30
    // by 40, the point (10,20) becomes (0,40). Texture coordinates are fractions of the whole
    // image instead.
    v.vertices = Vec3(p.x - rect.x, rect.y + rect.height - p.y, 0);
    v.colors = Color4B(255, 255, 255, 255);
    v.texCoords = Tex2F(_width > 0 ? p.x / _width : 0, _height > 0 ? p.y / _height : 0);
    result.verts.push_back(v);
  }
  std::vector<unsigned short> remaining(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) remaining[i] = static_cast<unsigned short>(i);
  size_t guard = remaining.size() * remaining.size() + 8;
  // Ear clipping: each pass cuts off one convex corner whose triangle holds no other remaining
  // vertex. An outline of n points cut to the end gives n - 2 triangles.
  while (remaining.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < remaining.size(); ++i) {
      const unsigned short ia = remaining[(i + remaining.size() - 1) % remaining.size()];
      const unsigned short ib = remaining[i];
      const unsigned short ic = remaining[(i + 1) % remaining.size()];
      if (cross(poly[ia], poly[ib], poly[ic]) <= 0) continue;  // reflex or flat
      bool empty = true;
      for (unsigned short other : remaining) {
        if (other == ia || other == ib || other == ic) continue;
        if (inTriangle(poly[other], poly[ia], poly[ib], poly[ic])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      result.indices.insert(result.indices.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: keep what was cut
  }
  if (remaining.size() == 3) result.indices.insert(result.indices.end(), {remaining[0], remaining[1], remaining[2]});
  return result;
}

PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float epsilon,
                                         float threshold) {
  PolygonInfo info;
  AutoPolygon ap(filename);
  info.filename = filename;
  if (!ap._image) return info;
  Rect area = rect;
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height)) {
    log("AutoPolygon::generatePolygon: the rectangle is no finite one; the whole image is traced");
    area = Rect::ZERO;
  }
  // An empty or negative size, including the zero rect set above, selects the whole image.
  if (area.width <= 0 || area.height <= 0)
    area = Rect(0, 0, static_cast<float>(ap._width), static_cast<float>(ap._height));
  info.rect = area;
  std::vector<Vec2> outline = reduce(ap.trace(area, threshold), epsilon);
  Triangles triangles = ap.triangulate(outline, area);
  // A fully transparent area ends here, as its outline is empty.
  if (triangles.indices.empty()) {
    info.setQuad(area, Size(static_cast<float>(ap._width), static_cast<float>(ap._height)));
  } else {
    info.setTriangles(triangles);
  }
  return info;
}

}  // namespace mirel2d
