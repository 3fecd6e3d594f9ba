/*
 * Collects shapes as coloured vertices in three lists, for triangles, lines and points, and draws
 * each list with one OpenGL call. The draw methods only append, after checking that the whole
 * shape fits, so a refused shape leaves nothing half added. Outlines and curves become point
 * strips through addStrip, filled shapes become triangles. draw() queues a command whose callback
 * later reads the lists, and the shapes stay from frame to frame until clear() is called.
 */
#include "2d/DrawNode.h"

#include <GL/glew.h>

#include <cmath>

#include "actions/ActionCatmullRom.h"
#include "base/ColorBytes.h"
#include "base/Create.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {

// Triangle colours keep their alpha unmultiplied, because the triangles' shader does the
// multiplying; premultiplying here too would darken translucent fills.
Color4B straight(const Color4F& c) { return toColor4B(c); }

// Lines and points are blended as premultiplied colours, like the triangles' shader makes them.
Color4B premultiplied(const Color4F& c) {
  // Alpha is clamped before it scales the colour, so a value above 1 cannot brighten it. For
  // example (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0) with alpha 0.5, then bytes.
  const float a = c.a < 0.0f ? 0.0f : (c.a > 1.0f ? 1.0f : c.a);
  return Color4B(unitToByte(c.r * a), unitToByte(c.g * a), unitToByte(c.b * a), unitToByte(a));
}

// The texture coordinate means something different in each list: an offset from the shape's centre
// in radii for dots and segments, the point size in x for points, and zero for lines and plain
// fills.
V3F_C4B_T2F vertex(const Vec2& p, const Color4B& c, const Vec2& tex) {
  V3F_C4B_T2F v;
  v.vertices = Vec3(p.x, p.y, 0.0f);
  v.colors = c;
  v.texCoords = Tex2F(tex.x, tex.y);
  return v;
}

Vec2 add(const Vec2& a, const Vec2& b) { return Vec2(a.x + b.x, a.y + b.y); }
Vec2 sub(const Vec2& a, const Vec2& b) { return Vec2(a.x - b.x, a.y - b.y); }
Vec2 mul(const Vec2& a, float s) { return Vec2(a.x * s, a.y * s); }

// The wide signed type takes both the int and the unsigned counts of the callers unchanged, so a
// negative count is still seen as negative here. Passing means that indexes below count are valid.
bool valid_count(long long count, size_t available, const char* caller) {
  if (count < 0 || static_cast<unsigned long long>(count) > available) {
    log("DrawNode::%s: %lld point(s) asked, %zu given", caller, count, available);
    return false;
  }
  return true;
}

// The state's program in use with the node's transform; false when there is
// none (also when a callback of the state dropped it).
bool apply_state(GLProgramState* state, const Mat4& transform) {
  if (!state) return false;
  // Applying comes before the check because a callback run by it can drop the program.
  state->apply(transform);
  return state->hasLinkedProgram();
}

}  // namespace

DrawNode* DrawNode::create(int defaultLineWidth) {
  auto* node = new DrawNode(defaultLineWidth);
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

// Goes through the setter, so a width below 1 is logged and leaves the member's initial value.
DrawNode::DrawNode(int lineWidth) { setLineWidth(lineWidth); }

bool DrawNode::init() {
  clear();
  return Node::init();
}

void DrawNode::setLineWidth(int lineWidth) {
  if (lineWidth < 1) {
    log("DrawNode::setLineWidth: invalid width %d", lineWidth);
    return;
  }
  _lineWidth = lineWidth;
}

void DrawNode::clear() {
  _triangles.clear();
  _lines.clear();
  _points.clear();
}

bool DrawNode::room(std::vector<V3F_C4B_T2F>& list, size_t more, const char* caller) const {
  // The first test keeps the subtraction from wrapping below zero. With a limit of 100, a list of
  // 90 and 20 more, 90 > 80 refuses the shape.
  if (more > kMaxVertices || list.size() > kMaxVertices - more) {
    log("DrawNode::%s: more than %zu vertices", caller, kMaxVertices);
    return false;
  }
  return true;
}

bool DrawNode::validSegments(unsigned int segments, const char* caller) const {
  // Zero must be refused because the callers divide by the segment count.
  if (segments == 0 || segments > kMaxSegments) {
    log("DrawNode::%s: invalid segment count %u", caller, segments);
    return false;
  }
  return true;
}

// Does no size check of its own: callers reserve the whole shape with room() first.
void DrawNode::addTriangleVertex(const Vec2& p, const Color4B& c, const Vec2& tex) {
  _triangles.push_back(vertex(p, c, tex));
}

void DrawNode::addLine(const Vec2& a, const Vec2& b, const Color4B& c) {
  _lines.push_back(vertex(a, c, Vec2()));
  _lines.push_back(vertex(b, c, Vec2()));
}

void DrawNode::addStrip(const std::vector<Vec2>& points, const Color4F& color, const char* caller) {
  // Each pair of neighbours becomes a separate line of two vertices, so n points need (n - 1) * 2:
  // the five points of a closed rectangle make 8. Fewer than two points add nothing, without a
  // log.
  if (points.size() < 2 || !room(_lines, (points.size() - 1) * 2, caller)) return;
  const Color4B c = premultiplied(color);
  for (size_t i = 0; i + 1 < points.size(); ++i) addLine(points[i], points[i + 1], c);
}

// --- points and lines

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
  if (!room(_points, 1, "drawPoint")) return;
  // The size travels with the vertex, in texture x, so points of different sizes can share one
  // draw call.
  _points.push_back(vertex(point, premultiplied(color), Vec2(pointSize, 0.0f)));
}

void DrawNode::drawPoints(const std::vector<Vec2>& points, unsigned int numberOfPoints, const Color4F& color) {
  drawPoints(points, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const std::vector<Vec2>& points, unsigned int numberOfPoints, float pointSize,
                          const Color4F& color) {
  // The count is checked against the given points first, since the loop below indexes them without
  // further checks.
  if (!valid_count(numberOfPoints, points.size(), "drawPoints") || !room(_points, numberOfPoints, "drawPoints")) return;
  const Color4B c = premultiplied(color);
  for (unsigned int i = 0; i < numberOfPoints; ++i) _points.push_back(vertex(points[i], c, Vec2(pointSize, 0.0f)));
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  addStrip({origin, destination}, color, "drawLine");
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
  // The first corner is repeated at the end to close the outline.
  addStrip({p1, p2, p3, p4, p1}, color, "drawRect");
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
  drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
  if (!validSegments(segments, "drawCircle")) return;
  const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
  std::vector<Vec2> ring;
  ring.reserve(segments + 2);
  // Runs up to and including segments, so the last point falls on the first and closes the ring.
  // With 4 segments, radius 10, angle 0 and a centre at the origin it gives (10, 0), (0, 10),
  // (-10, 0), (0, -10) and (10, 0) again, up to rounding. angle is in radians and turns the
  // starting point.
  for (unsigned int i = 0; i <= segments; ++i) {
    const float a = step * static_cast<float>(i) + angle;
    ring.emplace_back(radius * std::cos(a) * scaleX + center.x, radius * std::sin(a) * scaleY + center.y);
  }
  // Adds a spoke from the closing point, which lies at the start angle, to the centre.
  if (drawLineToCenter) ring.push_back(center);
  addStrip(ring, color, "drawCircle");
}

void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                              const Color4F& color) {
  if (!validSegments(segments, "drawQuadBezier")) return;
  std::vector<Vec2> points;
  points.reserve(segments + 1);
  for (unsigned int i = 0; i <= segments; ++i) {
    // t runs from 0 to 1 inclusive, so the curve starts at origin and ends at destination. The
    // weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so the control point pulls the
    // curve without lying on it in general.
    const float t = static_cast<float>(i) / static_cast<float>(segments), u = 1.0f - t;
    points.emplace_back(u * u * origin.x + 2.0f * u * t * control.x + t * t * destination.x,
                        u * u * origin.y + 2.0f * u * t * control.y + t * t * destination.y);
  }
  addStrip(points, color, "drawQuadBezier");
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& c1, const Vec2& c2, const Vec2& destination,
                               unsigned int segments, const Color4F& color) {
  if (!validSegments(segments, "drawCubicBezier")) return;
  std::vector<Vec2> points;
  points.reserve(segments + 1);
  for (unsigned int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments), u = 1.0f - t;
    // The four Bernstein weights, again summing to 1: 0.125, 0.375, 0.375 and 0.125 at t = 0.5.
    const float a = u * u * u, b = 3.0f * u * u * t, c = 3.0f * u * t * t, d = t * t * t;
    points.emplace_back(a * origin.x + b * c1.x + c * c2.x + d * destination.x,
                        a * origin.y + b * c1.y + c * c2.y + d * destination.y);
  }
  addStrip(points, color, "drawCubicBezier");
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color) {
  if (!config || config->count() == 0) {
    log("DrawNode::drawCardinalSpline: no points");
    return;
  }
  if (!validSegments(segments, "drawCardinalSpline")) return;
  std::vector<Vec2> points;
  points.reserve(segments + 1);
  // The spline is sampled evenly over its whole length of parameter, 0 to 1, so segments is the
  // total for the curve and not a number per pair of control points.
  for (unsigned int i = 0; i <= segments; ++i)
    points.push_back(cardinal_spline_point(*config, tension, static_cast<float>(i) / static_cast<float>(segments)));
  addStrip(points, color, "drawCardinalSpline");
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color) {
  // A Catmull-Rom spline is the cardinal spline of tension 0.5; null or empty points are refused
  // there.
  drawCardinalSpline(points, 0.5f, segments, color);
}

// --- filled shapes

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
  if (!room(_triangles, 6, "drawDot")) return;
  const Color4B c = straight(color);
  const Vec2 a(pos.x - radius, pos.y - radius), b(pos.x + radius, pos.y - radius);
  const Vec2 d(pos.x - radius, pos.y + radius), e(pos.x + radius, pos.y + radius);
  // Two triangles form a square whose texture coordinates run from -1 to 1. Their interpolated
  // length is the distance from the centre in radii: 1 on the circle's edge and about 1.41 in the
  // corners, which lie outside the dot.
  addTriangleVertex(a, c, Vec2(-1, -1));
  addTriangleVertex(b, c, Vec2(1, -1));
  addTriangleVertex(e, c, Vec2(1, 1));
  addTriangleVertex(a, c, Vec2(-1, -1));
  addTriangleVertex(e, c, Vec2(1, 1));
  addTriangleVertex(d, c, Vec2(-1, 1));
}

// Appends 18 vertices for a thick line with round ends; radius is half its width. The caller must
// have made room for them.
void DrawNode::addSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& c) {
  Vec2 dir = sub(to, from);
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A segment of no length gets an arbitrary direction instead of a division by zero. Its body is
  // then empty and the two caps together make a dot.
  dir = length > 0.0f ? mul(dir, 1.0f / length) : Vec2(1.0f, 0.0f);
  const Vec2 n(-dir.y, dir.x);
  // nr reaches from the middle line to the side, tr from an end to the tip of its cap. From (0, 0)
  // to (10, 0) with radius 2, nr is (0, 2) and tr is (2, 0), so the quads cover x from -2 to 12
  // and y from -2 to 2.
  const Vec2 nr = mul(n, radius), tr = mul(dir, radius);
  // Three quads: a round cap, the body, a round cap (texture x: along, y: across, in radii).
  auto quad = [&](const Vec2& p0, float u0, const Vec2& p1, float u1) {
    const Vec2 a = sub(p0, nr), b = add(p0, nr), d = sub(p1, nr), e = add(p1, nr);
    addTriangleVertex(a, c, Vec2(u0, -1));
    addTriangleVertex(d, c, Vec2(u1, -1));
    addTriangleVertex(e, c, Vec2(u1, 1));
    addTriangleVertex(a, c, Vec2(u0, -1));
    addTriangleVertex(e, c, Vec2(u1, 1));
    addTriangleVertex(b, c, Vec2(u0, 1));
  };
  quad(sub(from, tr), -1.0f, from, 0.0f);
  // Texture x stays 0 along the body, so there the length depends on the distance across alone.
  // The caps run on from the same 0, which joins the three quads without a seam.
  quad(from, 0.0f, to, 0.0f);
  quad(to, 0.0f, add(to, tr), 1.0f);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  if (!room(_triangles, 18, "drawSegment")) return;
  addSegment(from, to, radius, straight(color));
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
  if (!room(_triangles, 3, "drawTriangle")) return;
  const Color4B c = straight(color);
  // With zero texture coordinates the length is 0 at each corner, so the whole triangle counts as
  // the inside of a shape and has no rounded edge.
  for (const Vec2* p : {&p1, &p2, &p3}) addTriangleVertex(*p, c, Vec2());
}

void DrawNode::drawPolygon(const std::vector<Vec2>& verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  if (!valid_count(count, verts.size(), "drawPolygon")) return;
  if (count < 3) {
    log("DrawNode::drawPolygon: %d point(s) make no polygon", count);
    return;
  }
  const size_t n = static_cast<size_t>(count);
  const bool border = borderWidth > 0.0f;
  // Fill and border are reserved together, so a polygon never appears without its border for lack
  // of room. Five points with a border need 3 * 3 + 5 * 18 = 99 vertices.
  if (!room(_triangles, (n - 2) * 3 + (border ? n * 18 : 0), "drawPolygon")) return;
  const Color4B fill = straight(fillColor);
  // A fan from the first point: n points give n - 2 triangles, so a square becomes (0, 1, 2) and
  // (0, 2, 3). This matches the outline when the polygon is convex.
  for (size_t i = 1; i + 1 < n; ++i) {
    addTriangleVertex(verts[0], fill, Vec2());
    addTriangleVertex(verts[i], fill, Vec2());
    addTriangleVertex(verts[i + 1], fill, Vec2());
  }
  // Appended after the fill, so the border is drawn over it. borderWidth serves as the segments'
  // radius, so a value of 2 gives a band 4 wide, centred on the edge; the modulo joins the last
  // point to the first.
  if (border) {
    const Color4B edge = straight(borderColor);
    for (size_t i = 0; i < n; ++i) addSegment(verts[i], verts[(i + 1) % n], borderWidth, edge);
  }
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& poli, unsigned int numberOfPoints, const Color4F& color) {
  if (!valid_count(numberOfPoints, poli.size(), "drawSolidPoly")) return;
  // A border width of 0 adds no border, so the border colour passed here has no effect.
  drawPolygon(poli, static_cast<int>(numberOfPoints), color, 0.0f, Color4F());
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  drawPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, 4, color, 0.0f,
              Color4F());
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
  drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
  if (!validSegments(segments, "drawSolidCircle")) return;
  const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
  std::vector<Vec2> ring;
  ring.reserve(segments);
  // Stops before segments, unlike drawCircle, because the fan closes the shape by itself. Fewer
  // than 3 segments pass the check above but are refused and logged by drawPolygon.
  for (unsigned int i = 0; i < segments; ++i) {
    const float a = step * static_cast<float>(i) + angle;
    ring.emplace_back(radius * std::cos(a) * scaleX + center.x, radius * std::sin(a) * scaleY + center.y);
  }
  drawPolygon(ring, static_cast<int>(segments), color, 0.0f, Color4F());
}

// --- drawing

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer || (_triangles.empty() && _lines.empty() && _points.empty())) return;
  CustomCommand command;
  command.init(_globalZOrder);
  // transform and flags are copied, but the lists are read through this when the callback runs, so
  // changes made between draw() and then do show. Triangles come first, then lines, then points,
  // whatever the order in which the shapes were added.
  command.func = [this, transform, flags]() {
    if (!_triangles.empty()) onDraw(transform, flags);
    if (!_lines.empty()) onDrawGLLine(transform, flags);
    if (!_points.empty()) onDrawGLPoint(transform, flags);
  };
  renderer->addCommand(&command, this);
}

void DrawNode::onDraw(const Mat4& transform, uint32_t) {
  if (_triangles.empty() || !GL::hasContext()) return;
  // The triangles' state is looked up for this node, while lines and points ask for theirs by
  // program name alone.
  if (!apply_state(GLProgramState::forNode(this, GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR), transform))
    return;
  GL::blendFunc(_blendFunc.src, _blendFunc.dst);
  Renderer::setVertexAttribPointers(_triangles.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_triangles.size()));
  Renderer::countImmediateDraw(_triangles.size());
}

void DrawNode::onDrawGLLine(const Mat4& transform, uint32_t) {
  if (_lines.empty() || !GL::hasContext()) return;
  if (!apply_state(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR), transform))
    return;
  GL::blendFunc(_blendFunc.src, _blendFunc.dst);
  Renderer::setVertexAttribPointers(_lines.data());
  // The width is applied at drawing time to the whole list, so setLineWidth also changes lines
  // added before it was called.
  glLineWidth(static_cast<GLfloat>(_lineWidth));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_lines.size()));
  Renderer::countImmediateDraw(_lines.size());
}

void DrawNode::onDrawGLPoint(const Mat4& transform, uint32_t) {
  if (_points.empty() || !GL::hasContext()) return;
  if (!apply_state(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE),
                   transform))
    return;
  GL::blendFunc(_blendFunc.src, _blendFunc.dst);
  Renderer::setVertexAttribPointers(_points.data());
  // Lets the vertex shader set each point's size; without it OpenGL would use the one fixed size
  // for the whole list. Switched off again so that points drawn elsewhere are not affected.
  glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(_points.size()));
  glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
  Renderer::countImmediateDraw(_points.size());
}

}  // namespace mirel2d
