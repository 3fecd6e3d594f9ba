#pragma once
// A node drawn with a canvas-like path API: sub-paths of lines, curves, arcs,
// rectangles, rounded rectangles and ellipses, filled (each sub-path on its
// own by the nonzero winding rule, in (n + k) log n of its n points and k
// self-crossings) and stroked (quads per segment with joins and caps) into
// coloured triangles. Fills and strokes pile up until `clear`.
// Curves are cut finer as the device ratio grows.

#include <cstdint>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"

namespace ostrum {

using mirel2d::Color4B;
using mirel2d::Color4F;
using mirel2d::Mat4;
using mirel2d::V3F_C4B_T2F;
using mirel2d::Vec2;

class GraphicsNode : public mirel2d::Node {
 public:
  enum class LineCap { BUTT = 0, ROUND = 1, SQUARE = 2 };
  enum class LineJoin { BEVEL = 0, ROUND = 1, MITER = 2 };
  // Most triangle vertices one node collects; further fills and strokes are refused (logged).
  static constexpr size_t kMaxVertices = 1u << 22;

  static GraphicsNode* create();
  GraphicsNode() = default;
  bool init() override;

  void beginPath();
  void moveTo(float x, float y);
  void lineTo(float x, float y);
  void quadraticCurveTo(float cpx, float cpy, float x, float y);
  void bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  // Angles in radians; without `counterclockwise` the sweep runs towards growing angles.
  void arc(float cx, float cy, float r, float startAngle, float endAngle, bool counterclockwise);
  void arcTo(float x1, float y1, float x2, float y2, float radius);
  void circle(float cx, float cy, float r);
  void ellipse(float cx, float cy, float rx, float ry);
  void rect(float x, float y, float w, float h);
  void roundRect(float x, float y, float w, float h, float r);
  // Fills a rectangle at once, leaving the current path as it is.
  void fillRect(float x, float y, float w, float h);
  void close();
  void fill();
  void stroke();
  // Drops what was filled and stroked (and the path); `clean` also gives the memory back.
  void clear(bool clean = false);

  void setFillColor(const Color4F& c) { _fillColor = c; }
  const Color4F& getFillColor() const { return _fillColor; }
  void setStrokeColor(const Color4F& c) { _strokeColor = c; }
  const Color4F& getStrokeColor() const { return _strokeColor; }
  void setLineWidth(float w);
  float getLineWidth() const { return _lineWidth; }
  void setMiterLimit(float limit);
  float getMiterLimit() const { return _miterLimit; }
  void setDeviceRatio(float ratio);
  float getDeviceRatio() const { return _deviceRatio; }
  void setLineCap(LineCap cap) { _lineCap = cap; }
  LineCap getLineCap() const { return _lineCap; }
  void setLineJoin(LineJoin join) { _lineJoin = join; }
  LineJoin getLineJoin() const { return _lineJoin; }

  void draw(mirel2d::Renderer* renderer, const Mat4& transform, uint32_t flags) override;
  // Draws the collected triangles with GL now (nothing without a GL context).
  void onDraw(const Mat4& transform, uint32_t flags);

  // The collected triangles, three vertices each, in node space.
  const std::vector<V3F_C4B_T2F>& getTriangles() const { return _triangles; }

 private:
  struct SubPath {
    std::vector<Vec2> points;
    bool closed = false;
  };
  SubPath& current();
  bool hasCurrentPoint() const { return !_paths.empty() && !_paths.back().points.empty(); }
  void addPoint(const Vec2& p);
  void closedShape(std::vector<Vec2> points);
  unsigned int segmentsFor(float length) const;
  void fillPolygon(const std::vector<Vec2>& polygon, const Color4B& c);
  void strokePath(const SubPath& path, const Color4B& c);
  void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
  void addFan(const Vec2& center, const Vec2& from, float startAngle, float sweep, float r, const Color4B& c);
  bool room(size_t vertices, const char* caller) const;

  std::vector<SubPath> _paths;
  std::vector<V3F_C4B_T2F> _triangles;
  std::vector<unsigned short> _indices;  // 0, 1, 2, ... shared by every chunk handed to the renderer
  Color4F _fillColor{0, 0, 0, 1};
  Color4F _strokeColor{0, 0, 0, 1};
  float _lineWidth = 1.0f;
  float _miterLimit = 10.0f;
  float _deviceRatio = 1.0f;
  LineCap _lineCap = LineCap::BUTT;
  LineJoin _lineJoin = LineJoin::MITER;
};

}  // namespace ostrum
