#pragma once
// Traces the opaque part of an image into a polygon: the outline of the
// alpha mask (marching squares), simplified (Ramer-Douglas-Peucker within
// epsilon pixels) and cut into triangles (ear clipping).

#include <string>
#include <vector>

#include "2d/PolygonInfo.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace mirel2d {

class Image;

class AutoPolygon {
 public:
  explicit AutoPolygon(const std::string& filename = "");
  ~AutoPolygon();
  AutoPolygon(const AutoPolygon&) = delete;
  AutoPolygon& operator=(const AutoPolygon&) = delete;

  // rect: the part of the image to trace (zero: the whole image);
  // threshold: alpha above which a pixel counts as opaque (0..1).
  static PolygonInfo generatePolygon(const std::string& filename, const Rect& rect = Rect::ZERO, float epsilon = 2.0f,
                                     float threshold = 0.05f);

  // The outline of the first opaque region in rect, in image pixels (y down).
  std::vector<Vec2> trace(const Rect& rect, float threshold) const;
  static std::vector<Vec2> reduce(const std::vector<Vec2>& points, float epsilon);
  // Triangles over the polygon; positions in points with y up inside rect.
  Triangles triangulate(const std::vector<Vec2>& points, const Rect& rect) const;
  const std::string& getFilename() const { return _filename; }

 private:
  bool opaque(int x, int y, const Rect& rect, unsigned char threshold) const;

  std::string _filename;
  Image* _image = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace mirel2d
