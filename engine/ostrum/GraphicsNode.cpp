/*
 * Turns canvas-style drawing calls into a flat list of coloured triangles and hands that list to
 * the renderer. Path calls only append points to sub-paths, with curves and arcs already cut into
 * short straight pieces. Filling and stroking read those sub-paths without changing them, so one
 * path can be filled and then stroked. Colour, line width, caps and joins take effect when the
 * fill or stroke is made, because its triangles are built then. The triangles stay until they are
 * cleared, and starting a new path leaves them in place.
 */
#include "ostrum/GraphicsNode.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "base/ColorBytes.h"
#include "base/Create.h"
#include "base/Log.h"
#include "ostrum/PolygonFill.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"

namespace ostrum {

using mirel2d::log;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Vertices per renderer command: indices are 16-bit, and whole triangles.
constexpr size_t kChunk = 65535;
// Most pieces one curve, arc or ellipse is cut into.
constexpr unsigned int kMaxCurveSegments = 1024;

// Positive when b points to the left of a (counterclockwise with y up), zero when they are
// parallel; strokePath takes the side of a turn from this sign.
float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
float dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
float length(const Vec2& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// A zero vector comes back as zero instead of being divided by its length, which would spread NaN
// into the vertices.
Vec2 normalized(const Vec2& a) {
  const float l = length(a);
  return l > 0.0f ? a * (1.0f / l) : Vec2(0, 0);
}
// A quarter turn counterclockwise that keeps the length, so a unit direction times half the line
// width gives the offset to the stroke's left edge.
Vec2 left_normal(const Vec2& d) { return Vec2(-d.y, d.x); }
bool same_point(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }
bool finite(float v) { return std::isfinite(v); }

// The points without repeats (and without a last one repeating the first).
std::vector<Vec2> distinct_points(const std::vector<Vec2>& in, bool ring) {
  // Each point is compared with the last one kept, not with its neighbour in the input, so a run
  // of tiny steps still yields a point once it has moved far enough. What remains has no
  // zero-length edge, which strokePath needs for its directions.
  std::vector<Vec2> out;
  out.reserve(in.size());
  for (const Vec2& p : in)
    if (out.empty() || !same_point(out.back(), p)) out.push_back(p);
  if (ring) {
    while (out.size() > 1 && same_point(out.front(), out.back())) out.pop_back();
  }
  return out;
}

}  // namespace

GraphicsNode* GraphicsNode::create() {
  return mirel2d::createAutoreleased<GraphicsNode>([](GraphicsNode* n) { return n->init(); });
}

bool GraphicsNode::init() { return Node::init(); }

void GraphicsNode::setLineWidth(float w) {
  // The comparison is negated so that NaN is refused too. Zero is accepted, and strokePath then
  // draws nothing.
  if (!(w >= 0.0f) || !finite(w)) return log("GraphicsNode::setLineWidth: %g is not a width", w);
  _lineWidth = w;
}

void GraphicsNode::setMiterLimit(float limit) {
  if (!(limit >= 1.0f) || !finite(limit)) return log("GraphicsNode::setMiterLimit: %g is below 1", limit);
  _miterLimit = limit;
}

void GraphicsNode::setDeviceRatio(float ratio) {
  if (!(ratio > 0.0f) || !finite(ratio)) return log("GraphicsNode::setDeviceRatio: %g is not a ratio", ratio);
  _deviceRatio = ratio;
}

// The sign of the length is dropped because arcs pass radius times a sweep that may be negative. A
// length of 100 gives 50 pieces at ratio 1 and 100 at ratio 2.
unsigned int GraphicsNode::segmentsFor(float len) const {
  // About one piece per two device pixels of length.
  const float n = std::ceil(std::fabs(len) * _deviceRatio / 2.0f);
  // Catches zero and NaN alike, so callers get at least one piece and can divide by the count.
  if (!(n >= 1.0f)) return 1;
  return n > kMaxCurveSegments ? kMaxCurveSegments : static_cast<unsigned int>(n);
}

// --- the path -------------------------------------------------------------

void GraphicsNode::beginPath() { _paths.clear(); }

// Gives the sub-path that new points go to, creating one if needed. A closed sub-path always has
// at least one point, since close() checks for it and closed shapes are built from non-empty
// lists, so front() is valid here.
GraphicsNode::SubPath& GraphicsNode::current() {
  // After a closed sub-path, drawing goes on from its first point.
  if (!_paths.empty() && _paths.back().closed) {
    // Copied by value, as emplace_back may move the sub-paths and leave a reference dangling.
    const Vec2 start = _paths.back().points.front();
    _paths.emplace_back();
    _paths.back().points.push_back(start);
  }
  if (_paths.empty()) _paths.emplace_back();
  return _paths.back();
}

void GraphicsNode::addPoint(const Vec2& p) {
  if (!finite(p.x) || !finite(p.y)) return log("GraphicsNode: a point (%g, %g) is not finite", p.x, p.y);
  current().points.push_back(p);
}

void GraphicsNode::moveTo(float x, float y) {
  if (!finite(x) || !finite(y)) return log("GraphicsNode::moveTo: (%g, %g) is not finite", x, y);
  _paths.emplace_back();
  _paths.back().points.emplace_back(x, y);
}

// With no point to draw from, the target becomes the start of a new sub-path and no line results.
void GraphicsNode::lineTo(float x, float y) {
  if (!hasCurrentPoint()) return moveTo(x, y);
  addPoint(Vec2(x, y));
}

// The piece count comes from the length of the control polygon, which is never shorter than the
// curve itself. From (0,0) by (10,0) to (10,10) that is 20, so 10 pieces at ratio 1.
void GraphicsNode::quadraticCurveTo(float cpx, float cpy, float x, float y) {
  if (!hasCurrentPoint()) moveTo(cpx, cpy);
  // A start point that is not finite was refused: there is nothing to draw from.
  if (!hasCurrentPoint()) return;
  const Vec2 p0 = current().points.back(), c(cpx, cpy), p1(x, y);
  const unsigned int n = segmentsFor(length(c - p0) + length(p1 - c));
  // Starts at 1 because p0 is already in the path; at i == n, u is 0 and the curve ends on p1.
  for (unsigned int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
    addPoint(p0 * (u * u) + c * (2.0f * u * t) + p1 * (t * t));
  }
}

void GraphicsNode::bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  if (!hasCurrentPoint()) moveTo(c1x, c1y);
  if (!hasCurrentPoint()) return;
  const Vec2 p0 = current().points.back(), c1(c1x, c1y), c2(c2x, c2y), p1(x, y);
  const unsigned int n = segmentsFor(length(c1 - p0) + length(c2 - c1) + length(p1 - c2));
  for (unsigned int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
    addPoint(p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p1 * (t * t * t));
  }
}

// Joins the arc to the current point with a straight line, or starts a sub-path at the arc's first
// point.
void GraphicsNode::arc(float cx, float cy, float r, float startAngle, float endAngle, bool counterclockwise) {
  if (!(r >= 0.0f) || !finite(r) || !finite(startAngle) || !finite(endAngle))
    return log("GraphicsNode::arc: radius %g or angles (%g, %g) refused", r, startAngle, endAngle);
  const float full = 2.0f * kPi;
  float sweep;
  if (!counterclockwise) {
    // A difference of a full turn or more is one whole circle; otherwise it is brought into 0 up
    // to 2π. From 3π/2 to 0 the remainder is -3π/2, and adding 2π gives a sweep of π/2.
    sweep = endAngle - startAngle >= full ? full : std::fmod(endAngle - startAngle, full);
    if (sweep < 0.0f) sweep += full;
  } else {
    // The mirror case, with a sweep from -2π to 0: from 0 to π/2 the first result is π/2, which
    // becomes -3π/2, the long way round.
    sweep = startAngle - endAngle >= full ? -full : -std::fmod(startAngle - endAngle, full);
    if (sweep > 0.0f) sweep -= full;
  }
  const Vec2 c(cx, cy);
  const Vec2 start = c + Vec2(std::cos(startAngle), std::sin(startAngle)) * r;
  hasCurrentPoint() ? lineTo(start.x, start.y) : moveTo(start.x, start.y);
  const unsigned int n = segmentsFor(r * sweep);
  for (unsigned int i = 1; i <= n; ++i) {
    const float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
    addPoint(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
}

// Rounds the corner at (x1, y1) and stops where the arc touches the second edge, not at (x2, y2).
// From (0,0) with corner (10,0), next point (10,10) and radius 2, the corner angle is 90 degrees,
// the tangent length 2 and the centre (8,2), so a line runs to (8,0) and the arc ends at (10,2).
void GraphicsNode::arcTo(float x1, float y1, float x2, float y2, float radius) {
  if (!(radius >= 0.0f) || !finite(radius)) return log("GraphicsNode::arcTo: radius %g refused", radius);
  if (!hasCurrentPoint()) moveTo(x1, y1);
  if (!hasCurrentPoint()) return;
  const Vec2 p0 = current().points.back(), p1(x1, y1), p2(x2, y2);
  const Vec2 v1 = normalized(p0 - p1), v2 = normalized(p2 - p1);
  // Degenerate corners are a straight line to the first point.
  if (radius == 0.0f || same_point(p0, p1) || same_point(p1, p2) || std::fabs(cross(v1, v2)) < 1e-6f)
    return lineTo(x1, y1);
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  const float angle = std::acos(std::clamp(dot(v1, v2), -1.0f, 1.0f));
  const float tangent = radius / std::tan(angle / 2.0f);
  const Vec2 t1 = p1 + v1 * tangent;
  const Vec2 center = p1 + normalized(v1 + v2) * (radius / std::sin(angle / 2.0f));
  const float a1 = std::atan2(t1.y - center.y, t1.x - center.x);
  const Vec2 t2 = p1 + v2 * tangent;
  float sweep = std::atan2(t2.y - center.y, t2.x - center.x) - a1;
  // Both angles come from atan2, so their difference can be off by one full turn; folding it once
  // picks the shorter way, which is the side of the circle facing the corner.
  if (sweep > kPi) sweep -= 2.0f * kPi;
  if (sweep < -kPi) sweep += 2.0f * kPi;
  lineTo(t1.x, t1.y);
  const unsigned int n = segmentsFor(radius * sweep);
  for (unsigned int i = 1; i <= n; ++i) {
    const float a = a1 + sweep * static_cast<float>(i) / static_cast<float>(n);
    addPoint(center + Vec2(std::cos(a), std::sin(a)) * radius);
  }
}

void GraphicsNode::closedShape(std::vector<Vec2> points) {
  // Checked before anything is stored, so a bad shape is refused whole and the path stays as it
  // was.
  for (const Vec2& p : points)
    if (!finite(p.x) || !finite(p.y)) return log("GraphicsNode: a shape with a point that is not finite is refused");
  SubPath path;
  path.points = std::move(points);
  path.closed = true;
  _paths.push_back(std::move(path));
}

void GraphicsNode::circle(float cx, float cy, float r) { ellipse(cx, cy, r, r); }

void GraphicsNode::ellipse(float cx, float cy, float rx, float ry) {
  if (!(rx >= 0.0f) || !(ry >= 0.0f)) return log("GraphicsNode::ellipse: radii (%g, %g) refused", rx, ry);
  // Sized by the larger radius, with a floor of 8 so that tiny ellipses keep a round outline. A
  // circle of radius 10 at ratio 1 gets 32 points.
  const unsigned int n = std::max(8u, segmentsFor(2.0f * kPi * std::max(rx, ry)));
  std::vector<Vec2> ring;
  ring.reserve(n);
  // Stops before the full turn, as the closed flag joins the last point to the first.
  for (unsigned int i = 0; i < n; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    ring.emplace_back(cx + std::cos(a) * rx, cy + std::sin(a) * ry);
  }
  closedShape(std::move(ring));
}

void GraphicsNode::rect(float x, float y, float w, float h) {
  closedShape({Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)});
}

void GraphicsNode::roundRect(float x, float y, float w, float h, float r) {
  // Width and height may be negative; sorting the edges lets the corner centres below assume x0 <=
  // x1 and y0 <= y1.
  const float x0 = std::min(x, x + w), y0 = std::min(y, y + h), x1 = std::max(x, x + w), y1 = std::max(y, y + h);
  // The radius is held to half the shorter side so that opposite corners cannot overlap: a 10 by 4
  // rectangle with radius 5 gets 2.
  const float rr = std::clamp(std::isnan(r) ? 0.0f : r, 0.0f, std::min(x1 - x0, y1 - y0) / 2.0f);
  if (!(rr > 0.0f)) return rect(x, y, w, h);
  const unsigned int n = std::max(2u, segmentsFor(rr * kPi / 2.0f));
  std::vector<Vec2> ring;
  ring.reserve(4 * (n + 1));
  const Vec2 centers[4] = {Vec2(x1 - rr, y0 + rr), Vec2(x1 - rr, y1 - rr), Vec2(x0 + rr, y1 - rr),
                           Vec2(x0 + rr, y0 + rr)};
  // Each quarter turn starts at the angle where the previous one ended. Both end points of a
  // corner are included, and the straight sides appear between one corner's last point and the
  // next one's first.
  for (int corner = 0; corner < 4; ++corner) {
    const float from = -kPi / 2.0f + static_cast<float>(corner) * kPi / 2.0f;
    for (unsigned int i = 0; i <= n; ++i) {
      const float a = from + (kPi / 2.0f) * static_cast<float>(i) / static_cast<float>(n);
      ring.push_back(centers[corner] + Vec2(std::cos(a), std::sin(a)) * rr);
    }
  }
  closedShape(std::move(ring));
}

// Only marks the sub-path; its first point is not repeated in the list. The next point added opens
// a new sub-path through current().
void GraphicsNode::close() {
  if (hasCurrentPoint()) _paths.back().closed = true;
}

// --- fills and strokes ---------------------------------------------------

bool GraphicsNode::room(size_t vertices, const char* caller) const {
  // addTriangle does no check of its own, so its callers must ask here first to keep the list
  // within kMaxVertices.
  if (_triangles.size() + vertices <= kMaxVertices) return true;
  log("GraphicsNode::%s: more than %zu vertices, refused", caller, kMaxVertices);
  return false;
}

void GraphicsNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
  for (const Vec2* p : {&a, &b, &c}) {
    V3F_C4B_T2F v;
    v.vertices = mirel2d::Vec3(p->x, p->y, 0.0f);
    v.colors = color;
    _triangles.push_back(v);
  }
}

void GraphicsNode::fillPolygon(const std::vector<Vec2>& polygon, const Color4B& c) {
  // An open sub-path is filled as if its last point were joined to its first.
  const std::vector<Vec2> poly = distinct_points(polygon, true);
  // A cheap check before the triangulation: a simple polygon of 5 points takes 3 triangles, so 9
  // vertices. Self-crossings can change the count, hence the second check on the real result.
  if (poly.size() < 3 || !room((poly.size() - 2) * 3, "fill")) return;
  std::vector<Vec2> corners;
  if (!fillNonzero(poly, &corners)) {
    return log("GraphicsNode::fill: a sub-path crossing or touching itself more than %zu times is not filled",
               kMaxFillCrossings);
  }
  if (!room(corners.size(), "fill")) return;
  for (size_t i = 0; i + 2 < corners.size(); i += 3) addTriangle(corners[i], corners[i + 1], corners[i + 2], c);
}

void GraphicsNode::addFan(const Vec2& center, const Vec2& from, float startAngle, float sweep, float r,
                          const Color4B& c) {
  // At least two slices, because a half turn cut into one would have its centre and both ends on a
  // line and cover no area. The caller passes `from` as the point at startAngle, since the first
  // slice begins there.
  const unsigned int n = std::max(2u, segmentsFor(r * sweep));
  if (!room(n * 3, "stroke")) return;
  Vec2 prev = from;
  for (unsigned int i = 1; i <= n; ++i) {
    const float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(n);
    const Vec2 next = center + Vec2(std::cos(a), std::sin(a)) * r;
    addTriangle(center, prev, next, c);
    prev = next;
  }
}

// Builds the stroke as separate quads, then adds joins and caps over their ends. The pieces
// overlap on the inner side of a turn.
void GraphicsNode::strokePath(const SubPath& path, const Color4B& c) {
  const std::vector<Vec2> pts = distinct_points(path.points, path.closed);
  const size_t n = pts.size();
  if (n < 2 || !(_lineWidth > 0.0f)) return;
  const float half = _lineWidth / 2.0f;
  // Two distinct points cannot form a ring, so a closed path reduced to two is stroked as an open
  // line with caps.
  const bool closed = path.closed && n > 2;
  const size_t segments = closed ? n : n - 1;
  // Six vertices per segment quad and up to nine per point for joins. Fans of round joins and caps
  // vary in size, so addFan asks for room again.
  if (!room(segments * 6 + n * 9, "stroke")) return;

  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    const Vec2 d = normalized(b - a), nrm = left_normal(d) * half;
    // Only the two free ends are lengthened, each by half the line width.
    if (!closed && _lineCap == LineCap::SQUARE) {
      if (i == 0) a = a - d * half;
      if (i + 1 == segments) b = b + d * half;
    }
    addTriangle(a + nrm, a - nrm, b - nrm, c);
    addTriangle(a + nrm, b - nrm, b + nrm, c);
  }

  // Joins fill the wedge on the outer side of each turn.
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    const Vec2& v = pts[i];
    const Vec2 d0 = normalized(v - pts[(i + n - 1) % n]), d1 = normalized(pts[(i + 1) % n] - v);
    const float turn = cross(d0, d1);
    // Skips only a line going straight on. When it doubles back the cross product is near zero as
    // well, but the dot product is negative.
    if (std::fabs(turn) < 1e-6f && dot(d0, d1) > 0.0f) continue;
    // A left turn has its outer side on the right, so the left normal is flipped.
    const float side = turn > 0.0f ? -1.0f : 1.0f;
    const Vec2 n0 = left_normal(d0) * (half * side), n1 = left_normal(d1) * (half * side);
    const Vec2 p0 = v + n0, p1 = v + n1;
    if (_lineJoin == LineJoin::ROUND) {
      const float a0 = std::atan2(n0.y, n0.x);
      float sweep = std::atan2(n1.y, n1.x) - a0;
      if (sweep > kPi) sweep -= 2.0f * kPi;
      if (sweep < -kPi) sweep += 2.0f * kPi;
      addFan(v, p0, a0, sweep, half, c);
      continue;
    }
    if (_lineJoin == LineJoin::MITER) {
      const Vec2 m = normalized(n0 + n1);
      // The cosine of half the turn, and its inverse is the ratio compared with the miter limit.
      // For a right-angle turn with width 2 that is about 0.707, giving a ratio of 1.41 and a tip
      // 1.41 from the corner.
      const float cosHalf = dot(m, n0) / half;
      if (cosHalf > 1e-6f && 1.0f / cosHalf <= _miterLimit) {
        const Vec2 tip = v + m * (half / cosHalf);
        addTriangle(v, p0, tip, c);
        addTriangle(v, tip, p1, c);
        continue;
      }
    }
    addTriangle(v, p0, p1, c);  // bevel, and a miter past its limit
  }

  if (!closed && _lineCap == LineCap::ROUND) {
    const Vec2 ds = normalized(pts[1] - pts[0]), de = normalized(pts[n - 1] - pts[n - 2]);
    const Vec2 ns = left_normal(ds) * half, ne = left_normal(de) * half;
    // Half a turn counterclockwise from the left edge passes behind the start; the cap at the
    // other end begins at the right edge and so passes in front of it.
    addFan(pts[0], pts[0] + ns, std::atan2(ns.y, ns.x), kPi, half, c);
    addFan(pts[n - 1], pts[n - 1] - ne, std::atan2(-ne.y, -ne.x), kPi, half, c);
  }
}

void GraphicsNode::fill() {
  const Color4B c = mirel2d::toColor4B(_fillColor);
  for (const SubPath& path : _paths) fillPolygon(path.points, c);
}

void GraphicsNode::fillRect(float x, float y, float w, float h) {
  // Path points are checked as they are added, but this rectangle bypasses the path and needs its
  // own check.
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return log("GraphicsNode::fillRect: not finite");
  fillPolygon({Vec2(x, y), Vec2(x + w, y), Vec2(x + w, y + h), Vec2(x, y + h)}, mirel2d::toColor4B(_fillColor));
}

void GraphicsNode::stroke() {
  const Color4B c = mirel2d::toColor4B(_strokeColor);
  for (const SubPath& path : _paths) strokePath(path, c);
}

void GraphicsNode::clear(bool clean) {
  // Clearing a vector keeps its capacity, so a node redrawn often reuses its memory unless `clean`
  // is set. The dropped index list is rebuilt by draw().
  _paths.clear();
  _triangles.clear();
  if (clean) {
    _paths.shrink_to_fit();
    _triangles.shrink_to_fit();
    _indices.clear();
    _indices.shrink_to_fit();
  }
}

// --- drawing ---------------------------------------------------------------

void GraphicsNode::draw(mirel2d::Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || _triangles.empty()) return;
  const size_t chunk = std::min(kChunk, _triangles.size());
  // The list grows to the largest chunk needed so far and is then reused; its highest value,
  // 65534, fits 16 bits.
  if (_indices.size() < chunk) {
    _indices.resize(chunk);
    for (size_t i = 0; i < chunk; ++i) _indices[i] = static_cast<unsigned short>(i);
  }
  for (size_t start = 0; start < _triangles.size(); start += kChunk) {
    mirel2d::TrianglesCommand::Triangles part;
    // Indices start again at 0 for each command because the vertex pointer itself moves on. With
    // 70002 vertices the commands take 65535 and 4467, both whole triangles.
    part.verts = _triangles.data() + start;
    part.vertCount = static_cast<ssize_t>(std::min(kChunk, _triangles.size() - start));
    part.indices = _indices.data();
    part.indexCount = part.vertCount;
    mirel2d::TrianglesCommand command;
    command.init(_globalZOrder, 0, nullptr, mirel2d::BlendFunc::ALPHA_NON_PREMULTIPLIED, part, transform, flags);
    renderer->addCommand(&command);
  }
}

// Draws the whole list in one call without indices, so the 16-bit chunks of draw() are not needed
// here. The blend function is the same in both.
void GraphicsNode::onDraw(const Mat4& transform, uint32_t) {
  if (_triangles.empty() || !mirel2d::GL::hasContext()) return;
  mirel2d::GLProgramState* state =
      mirel2d::GLProgramState::forNode(this, mirel2d::GLProgram::SHADER_NAME_POSITION_COLOR);
  if (!state) return;
  state->apply(transform);
  const mirel2d::BlendFunc& blend = mirel2d::BlendFunc::ALPHA_NON_PREMULTIPLIED;
  mirel2d::GL::blendFunc(blend.src, blend.dst);
  mirel2d::Renderer::setVertexAttribPointers(_triangles.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_triangles.size()));
  mirel2d::Renderer::countImmediateDraw(_triangles.size());
}

}  // namespace ostrum
