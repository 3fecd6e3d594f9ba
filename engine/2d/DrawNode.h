#pragma once
// A node that collects drawing primitives and draws them in one go:
// filled shapes (dots, segments, polygons, triangles) as triangles whose
// texture coordinates round off dots and segment ends, outlines and curves as
// lines of the node's line width, and points. Point lists come with their
// length: a count that is negative or beyond the list is refused (logged).

#include <cstdint>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace mirel2d {

class PointArray;

class DrawNode : public Node {
 public:
  static constexpr int DEFAULT_LINE_WIDTH = 2;
  // Largest number of segments a curve or circle is cut into.
  static constexpr unsigned int kMaxSegments = 65536;
  // Largest number of vertices each of the three lists holds.
  static constexpr size_t kMaxVertices = 1u << 22;

  static DrawNode* create(int defaultLineWidth = DEFAULT_LINE_WIDTH);
  explicit DrawNode(int lineWidth = DEFAULT_LINE_WIDTH);
  bool init() override;

  void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
  void drawPoints(const std::vector<Vec2>& points, unsigned int numberOfPoints, const Color4F& color);
  void drawPoints(const std::vector<Vec2>& points, unsigned int numberOfPoints, float pointSize, const Color4F& color);
  void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // The outline; angle in radians, scales stretch the circle.
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  const Color4F& color);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX, float scaleY,
                       const Color4F& color);
  void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                      const Color4F& color);
  void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                       unsigned int segments, const Color4F& color);
  // Null or empty point arrays draw nothing.
  void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
  void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);
  void drawDot(const Vec2& pos, float radius, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
  // Filled (a fan from the first point: convex polygons) with a border of
  // borderWidth (none when 0).
  void drawPolygon(const std::vector<Vec2>& verts, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawSolidPoly(const std::vector<Vec2>& poli, unsigned int numberOfPoints, const Color4F& color);

  void clear();
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  // Whole pixels; below 1 is refused.
  void setLineWidth(int lineWidth);
  float getLineWidth() const { return static_cast<float>(_lineWidth); }

  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  // The GL work of the three lists (run by the renderer at the node's place).
  virtual void onDraw(const Mat4& transform, uint32_t flags);
  virtual void onDrawGLLine(const Mat4& transform, uint32_t flags);
  virtual void onDrawGLPoint(const Mat4& transform, uint32_t flags);

  // What has been collected: triangles (3 vertices each), line ends (2 per
  // line) and points; the point size rides in texCoords.u.
  const std::vector<V3F_C4B_T2F>& getTriangleVertices() const { return _triangles; }
  const std::vector<V3F_C4B_T2F>& getLineVertices() const { return _lines; }
  const std::vector<V3F_C4B_T2F>& getPointVertices() const { return _points; }

 private:
  bool room(std::vector<V3F_C4B_T2F>& list, size_t more, const char* caller) const;
  bool validSegments(unsigned int segments, const char* caller) const;
  void addTriangleVertex(const Vec2& p, const Color4B& c, const Vec2& tex);
  void addLine(const Vec2& a, const Vec2& b, const Color4B& c);
  // Consecutive points joined by lines.
  void addStrip(const std::vector<Vec2>& points, const Color4F& color, const char* caller);
  void addSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& c);

  std::vector<V3F_C4B_T2F> _triangles;
  std::vector<V3F_C4B_T2F> _lines;
  std::vector<V3F_C4B_T2F> _points;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  int _lineWidth = DEFAULT_LINE_WIDTH;
};

}  // namespace mirel2d
