// The triangles a graphics node makes of its paths and the pieces a
// nine-slice sprite is drawn with, checked against areas, bounds and
// texture coordinates worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "ostrum/GraphicsNode.h"
#include "ostrum/Scale9SpriteV2.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

using namespace mirel2d;
using ostrum::GraphicsNode;
using ostrum::Scale9SpriteV2;

namespace {

constexpr double kPi = 3.14159265358979323846;

double triangles_area(const std::vector<V3F_C4B_T2F>& v) {
  double sum = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec3 &a = v[i].vertices, &b = v[i + 1].vertices, &c = v[i + 2].vertices;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
  }
  return sum;
}

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds bounds_of(const std::vector<V3F_C4B_T2F>& v) {
  Bounds b;
  for (const V3F_C4B_T2F& p : v) {
    b.x0 = std::min(b.x0, p.vertices.x);
    b.y0 = std::min(b.y0, p.vertices.y);
    b.x1 = std::max(b.x1, p.vertices.x);
    b.y1 = std::max(b.y1, p.vertices.y);
  }
  return b;
}

struct FillCase {
  const char* name;
  std::function<void(GraphicsNode*)> path;
  double area;
  double tolerance;
};

class GraphicsNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = new GraphicsNode();
    node->init();
  }
  void TearDown() override { node->release(); }
  GraphicsNode* node = nullptr;
};

TEST_F(GraphicsNodeTest, FilledAreaIsThePathsArea) {
  const FillCase cases[] = {
      {"rect", [](GraphicsNode* g) { g->rect(10, 20, 30, 40); }, 1200, 1e-3},
      {"rect drawn backwards", [](GraphicsNode* g) { g->rect(40, 60, -30, -40); }, 1200, 1e-3},
      {"triangle by lines",
       [](GraphicsNode* g) {
         g->moveTo(0, 0);
         g->lineTo(10, 0);
         g->lineTo(0, 10);
       },
       50, 1e-3},
      // Concave: an L of three unit-10 squares.
      {"concave L",
       [](GraphicsNode* g) {
         g->moveTo(0, 0);
         g->lineTo(20, 0);
         g->lineTo(20, 10);
         g->lineTo(10, 10);
         g->lineTo(10, 20);
         g->lineTo(0, 20);
         g->close();
       },
       300, 1e-3},
      // Clockwise star-free arrow (concave, clockwise points).
      {"clockwise concave",
       [](GraphicsNode* g) {
         g->moveTo(0, 0);
         g->lineTo(0, 20);
         g->lineTo(10, 10);
         g->lineTo(20, 20);
         g->lineTo(20, 0);
       },
       300, 1e-3},
      {"circle", [](GraphicsNode* g) { g->circle(0, 0, 50); }, kPi * 2500, kPi * 2500 * 0.002},
      {"ellipse", [](GraphicsNode* g) { g->ellipse(5, 5, 40, 20); }, kPi * 800, kPi * 800 * 0.002},
      {"round rect", [](GraphicsNode* g) { g->roundRect(0, 0, 100, 60, 10); }, 6000 - (4 - kPi) * 100, 2.5},
      {"round rect radius past half the side",
       [](GraphicsNode* g) { g->roundRect(0, 0, 40, 20, 50); },  // radius clamped to 10
       800 - (4 - kPi) * 100, 2.5},
      {"two sub-paths",
       [](GraphicsNode* g) {
         g->rect(0, 0, 10, 10);
         g->rect(20, 0, 10, 5);
       },
       150, 1e-3},
      // Each sub-path is filled on its own: the inner square is filled over the outer one.
      {"a sub-path inside another cuts no hole",
       [](GraphicsNode* g) {
         g->rect(0, 0, 10, 10);
         g->rect(2, 2, 4, 4);
       },
       116, 1e-3},
      {"half disc by arc",
       [](GraphicsNode* g) {
         g->moveTo(10, 0);
         g->arc(0, 0, 10, 0, static_cast<float>(kPi), false);
         g->close();
       },
       kPi * 50, kPi * 50 * 0.01},
      // A square with a square hole, joined to it by a bridge drawn both ways.
      {"ring with a hole through a bridge",
       [](GraphicsNode* g) {
         const float pts[][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {3, 5},
                                 {3, 7}, {7, 7},  {7, 3},   {3, 3},  {3, 5}, {0, 5}};
         g->moveTo(pts[0][0], pts[0][1]);
         for (const auto& p : pts) g->lineTo(p[0], p[1]);
         g->close();
       },
       84, 1e-3},
      // Teeth pointing up and gaps coming down: a split or merge at every tooth.
      {"comb",
       [](GraphicsNode* g) {
         g->moveTo(0, 0);
         g->lineTo(100, 0);
         for (int i = 50; i > 0; --i) {
           g->lineTo(i * 2.0f, 10);
           g->lineTo(i * 2.0f - 1, 10);
           g->lineTo(i * 2.0f - 1, 1);
           g->lineTo(i * 2.0f - 2, 1);
         }
         g->close();
       },
       100 + 50 * 9, 1e-3},
      // 2,000 points alternating between two radii: half of them reflex.
      {"star of 2000 points",
       [](GraphicsNode* g) {
         const int n = 2000;
         for (int i = 0; i < n; ++i) {
           const double a = 2 * kPi * i / n, r = i % 2 ? 50 : 100;
           g->lineTo(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
         }
         g->close();
       },
       1000 * 50 * 100 * std::sin(2 * kPi / 2000), 0.5},
      {"fewer than three points fill nothing",
       [](GraphicsNode* g) {
         g->moveTo(0, 0);
         g->lineTo(5, 5);
       },
       0, 1e-9},
  };
  for (const FillCase& c : cases) {
    node->clear();
    node->beginPath();
    c.path(node);
    node->fill();
    EXPECT_NEAR(triangles_area(node->getTriangles()), c.area, c.tolerance) << c.name;
  }
}

// ---- Rings that cross themselves, filled by the nonzero winding rule.

// How many times the ring winds round q.
int winding_at(const std::vector<Vec2>& ring, double qx, double qy) {
  int w = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vec2 &a = ring[i], &b = ring[(i + 1) % n];
    const double side = (double(b.x) - a.x) * (qy - a.y) - (qx - a.x) * (double(b.y) - a.y);
    if (a.y <= qy && b.y > qy && side > 0) ++w;
    if (a.y > qy && b.y <= qy && side < 0) --w;
  }
  return w;
}

// The area where the ring winds round a nonzero number of times, slab by
// slab: between two heights holding no point nor crossing, the width inside
// changes linearly, so the width halfway times the height is exact.
double nonzero_area(const std::vector<Vec2>& ring) {
  const size_t n = ring.size();
  std::vector<double> ys;
  for (const Vec2& p : ring) ys.push_back(p.y);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      const Vec2 &a = ring[i], &b = ring[(i + 1) % n], &c = ring[j], &d = ring[(j + 1) % n];
      const double rx = double(b.x) - a.x, ry = double(b.y) - a.y, sx = double(d.x) - c.x, sy = double(d.y) - c.y;
      const double den = rx * sy - ry * sx;
      if (den == 0) continue;
      const double t = ((double(c.x) - a.x) * sy - (double(c.y) - a.y) * sx) / den;
      const double u = ((double(c.x) - a.x) * ry - (double(c.y) - a.y) * rx) / den;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) ys.push_back(a.y + t * ry);
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  double area = 0;
  std::vector<std::pair<double, int>> xs;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const double ym = (ys[k] + ys[k + 1]) / 2;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const Vec2 &a = ring[i], &b = ring[(i + 1) % n];
      if ((a.y < ym) == (b.y < ym)) continue;
      xs.emplace_back(a.x + (ym - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y), b.y > a.y ? 1 : -1);
    }
    std::sort(xs.begin(), xs.end());
    double width = 0;
    int w = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      w += xs[i].second;
      if (w != 0) width += xs[i + 1].first - xs[i].first;
    }
    area += width * (ys[k + 1] - ys[k]);
  }
  return area;
}

double distance_to_segment(double qx, double qy, const Vec2& a, const Vec2& b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = dx * dx + dy * dy;
  const double t = len > 0 ? std::clamp(((qx - a.x) * dx + (qy - a.y) * dy) / len, 0.0, 1.0) : 0.0;
  return std::hypot(qx - (a.x + t * dx), qy - (a.y + t * dy));
}

// Every sample point of a grid over the ring, away from its edges, lies in
// exactly one triangle where the ring winds round it, and in none elsewhere.
void expect_covered_once(const std::vector<Vec2>& ring, const std::vector<V3F_C4B_T2F>& t, const std::string& name) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2& p : ring) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const double margin = 1e-3 * std::max(1.0f, std::max(x1 - x0, y1 - y0));
  const int steps = 41;
  int wrong = 0;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      // Odd offsets keep the samples off the lines through the ring's points.
      const double qx = x0 + (x1 - x0) * (i + 0.4142) / steps, qy = y0 + (y1 - y0) * (j + 0.7321) / steps;
      bool nearEdge = false;
      for (size_t k = 0; k < ring.size() && !nearEdge; ++k)
        nearEdge = distance_to_segment(qx, qy, ring[k], ring[(k + 1) % ring.size()]) < margin;
      if (nearEdge) continue;
      int covered = 0;
      for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const Vec3 &a = t[k].vertices, &b = t[k + 1].vertices, &c = t[k + 2].vertices;
        auto turn = [&](const Vec3& p, const Vec3& q) {
          return (double(q.x) - p.x) * (qy - p.y) - (double(q.y) - p.y) * (qx - p.x);
        };
        if (turn(a, b) > 0 && turn(b, c) > 0 && turn(c, a) > 0) ++covered;
      }
      const int want = winding_at(ring, qx, qy) != 0 ? 1 : 0;
      if (covered != want && ++wrong <= 3)
        ADD_FAILURE() << name << ": (" << qx << ", " << qy << ") covered " << covered << " times, want " << want;
    }
  }
}

void fill_ring(GraphicsNode* g, const std::vector<Vec2>& ring) {
  g->clear();
  g->beginPath();
  for (const Vec2& p : ring) g->lineTo(p.x, p.y);
  g->close();
  g->fill();
}

// A regular star polygon {points/step}: each point joined to the one `step` further round.
std::vector<Vec2> star_polygon(int points, int step, double radius) {
  std::vector<Vec2> ring;
  for (int i = 0; i < points; ++i) {
    const double a = kPi / 2 + 2 * kPi * step * i / points;
    ring.emplace_back(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)));
  }
  return ring;
}
// Its filled area: the outline through its outer points and the crossings nearest them.
double star_area(int points, int step, double radius) {
  const double inner = radius * std::cos(kPi * step / points) / std::cos(kPi * (step - 1) / points);
  return points * radius * inner * std::sin(kPi / points);
}

struct CrossingCase {
  const char* name;
  std::vector<Vec2> ring;
  double area;
};

TEST_F(GraphicsNodeTest, RingsThatCrossThemselvesFillWhereTheyWindRound) {
  const CrossingCase cases[] = {
      {"bow tie: its two triangles", {Vec2(0, 0), Vec2(10, 10), Vec2(10, 0), Vec2(0, 10)}, 50},
      {"pentagram: the centre too", star_polygon(5, 2, 10), star_area(5, 2, 10)},
      // Two squares joined by a crossing, wound opposite ways.
      {"figure eight",
       {Vec2(0, 0), Vec2(10, 0), Vec2(20, 10), Vec2(30, 10), Vec2(30, 0), Vec2(20, 0), Vec2(10, 10), Vec2(0, 10)},
       250},
      {"twice round a square",
       {Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4), Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4)},
       16},
      // Back along the top, then down the diagonal: the upper half winds round 0 times.
      {"doubling back over its top side", {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10), Vec2(10, 10)}, 50},
      {"a spike out and back",
       {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10), Vec2(0, 5), Vec2(-5, 5), Vec2(0, 5)},
       100},
      {"two loops through one point",
       {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 0), Vec2(-10, 0), Vec2(-10, -10)},
       100},
      {"loops touching at a point", {Vec2(0, 0), Vec2(10, 0), Vec2(5, 5), Vec2(10, 10), Vec2(0, 10), Vec2(5, 5)}, 50},
      {"a corner touching the opposite side", {Vec2(0, 0), Vec2(20, 0), Vec2(20, 10), Vec2(10, 0), Vec2(0, 10)}, 100},
      {"all on one line", {Vec2(0, 0), Vec2(5, 0), Vec2(10, 0), Vec2(3, 0)}, 0},
      {"all on one line but not level", {Vec2(0, 0), Vec2(5, 5), Vec2(10, 10), Vec2(3, 3), Vec2(7, 7)}, 0},
      {"star of 7 points, every third joined", star_polygon(7, 3, 50), star_area(7, 3, 50)},
      // A level side crossed by an upright one: two rectangles wound opposite ways.
      {"a level side crossed", {Vec2(0, 0), Vec2(10, 0), Vec2(10, 5), Vec2(-5, 5), Vec2(-5, 10), Vec2(0, 10)}, 75},
  };
  for (const CrossingCase& c : cases) {
    fill_ring(node, c.ring);
    const double tolerance = 1e-4 * std::max(1.0, c.area);
    EXPECT_NEAR(triangles_area(node->getTriangles()), c.area, tolerance) << c.name;
    EXPECT_NEAR(nonzero_area(c.ring), c.area, tolerance) << c.name << " (the slab count)";
    expect_covered_once(c.ring, node->getTriangles(), c.name);
  }
}

// Random rings, many crossing themselves, against the slab count and the
// coverage of a grid: on a coarse lattice (repeated points, collinear runs,
// points on other edges, level edges) and anywhere.
TEST_F(GraphicsNodeTest, RandomRingsFillWhereTheyWindRound) {
  uint32_t state = 12345;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  // Rings that once went wrong: three edges through one point, one of them
  // level, and a point met twice; an edge running back along another.
  std::vector<std::vector<Vec2>> rings = {
      {Vec2(3, 2), Vec2(2, 1), Vec2(3, 3), Vec2(3, 4), Vec2(2, 0), Vec2(4, 1), Vec2(3, 4), Vec2(2, 2)},
      {Vec2(18.1f, 30), Vec2(26.1f, 22.5f), Vec2(2.1f, 45), Vec2(11.7f, 60), Vec2(22.9f, 7.5f), Vec2(18.8f, 82.5f),
       Vec2(2.3f, 7.5f), Vec2(48.1f, 45)},
  };
  for (int round = 0; round < 120; ++round) {
    std::vector<Vec2>& ring = rings.emplace_back();
    for (int i = 3 + static_cast<int>(next() % 28); i > 0; --i) {
      if (round % 2 == 0)
        ring.emplace_back(static_cast<float>(next() % 9), static_cast<float>(next() % 9));
      else
        ring.emplace_back(static_cast<float>(next() % 100000) / 1000.0f, static_cast<float>(next() % 100000) / 1000.0f);
    }
  }
  for (size_t r = 0; r < rings.size(); ++r) {
    const std::vector<Vec2>& ring = rings[r];
    // The node drops a point repeating its neighbour: so does the slab count.
    std::vector<Vec2> kept;
    for (const Vec2& p : ring)
      if (kept.empty() || !(kept.back().x == p.x && kept.back().y == p.y)) kept.push_back(p);
    while (kept.size() > 1 && kept.front().x == kept.back().x && kept.front().y == kept.back().y) kept.pop_back();
    fill_ring(node, ring);
    const std::string name = "ring " + std::to_string(r);
    const double want = nonzero_area(kept);
    EXPECT_NEAR(triangles_area(node->getTriangles()), want, 1e-5 * std::max(1.0, want)) << name;
    expect_covered_once(kept, node->getTriangles(), name);
  }
}

// A star whose every point is joined to the 100th further round crosses
// itself 99,099 times and is filled whole; one step further it crosses past
// the bound and is not filled, with one line said. So too a ring running to
// and fro along one line, each point touching the runs over it, level or not.
TEST_F(GraphicsNodeTest, CrossingsPastTheBoundFillNothing) {
  std::vector<std::string> said;
  setLogSink([&said](const std::string& line) { said.push_back(line); });
  fill_ring(node, star_polygon(1001, 100, 1000));
  EXPECT_NEAR(triangles_area(node->getTriangles()), star_area(1001, 100, 1000), 1e-4 * star_area(1001, 100, 1000));
  EXPECT_TRUE(said.empty());
  std::vector<std::vector<Vec2>> past = {star_polygon(1001, 101, 1000), {}, {}};
  for (int i = 0; i < 2000; ++i) {
    const float x = static_cast<float>(i % 2 ? 4000 - i : i);
    past[1].emplace_back(x, 0.0f);
    past[2].emplace_back(x, x);
  }
  for (const std::vector<Vec2>& ring : past) {
    said.clear();
    fill_ring(node, ring);
    EXPECT_TRUE(node->getTriangles().empty());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("crossing or touching itself more than 100000 times"), std::string::npos) << said[0];
  }
  setLogSink({});
}

TEST_F(GraphicsNodeTest, FillRectLeavesThePathAlone) {
  node->rect(0, 0, 10, 10);
  node->fillRect(100, 100, 4, 5);
  EXPECT_NEAR(triangles_area(node->getTriangles()), 20, 1e-4);
  node->fill();
  EXPECT_NEAR(triangles_area(node->getTriangles()), 120, 1e-4);
}

struct StrokeCase {
  const char* name;
  GraphicsNode::LineCap cap;
  GraphicsNode::LineJoin join;
  float miterLimit;
  bool corner;  // a right-angle corner instead of a straight line
  Bounds bounds;
  double area;  // sum of the triangles: segment quads overlap by (w/2)^2 at a corner
  double tolerance;
};

TEST_F(GraphicsNodeTest, StrokesHaveTheirWidthCapsAndJoins) {
  using Cap = GraphicsNode::LineCap;
  using Join = GraphicsNode::LineJoin;
  const double q = 2.0 * 2.0;  // (w/2)^2 with w = 4
  const StrokeCase cases[] = {
      {"butt", Cap::BUTT, Join::MITER, 10, false, {0, -2, 10, 2}, 40, 1e-3},
      {"square", Cap::SQUARE, Join::MITER, 10, false, {-2, -2, 12, 2}, 56, 1e-3},
      {"round", Cap::ROUND, Join::MITER, 10, false, {-2, -2, 12, 2}, 40 + kPi * q, 1.5},
      {"miter corner", Cap::BUTT, Join::MITER, 10, true, {0, -2, 12, 10}, 80 + q, 1e-3},
      {"miter past its limit bevels", Cap::BUTT, Join::MITER, 1.2f, true, {0, -2, 12, 10}, 80 + q / 2, 1e-3},
      {"bevel corner", Cap::BUTT, Join::BEVEL, 10, true, {0, -2, 12, 10}, 80 + q / 2, 1e-3},
      {"round corner", Cap::BUTT, Join::ROUND, 10, true, {0, -2, 12, 10}, 80 + kPi * q / 4, 0.4},
  };
  for (const StrokeCase& c : cases) {
    node->clear();
    node->setLineWidth(4);
    node->setLineCap(c.cap);
    node->setLineJoin(c.join);
    node->setMiterLimit(c.miterLimit);
    node->moveTo(0, 0);
    node->lineTo(10, 0);
    if (c.corner) node->lineTo(10, 10);
    node->stroke();
    const Bounds b = bounds_of(node->getTriangles());
    EXPECT_NEAR(b.x0, c.bounds.x0, 1e-3) << c.name;
    EXPECT_NEAR(b.y0, c.bounds.y0, 1e-3) << c.name;
    EXPECT_NEAR(b.x1, c.bounds.x1, 1e-3) << c.name;
    EXPECT_NEAR(b.y1, c.bounds.y1, 1e-3) << c.name;
    EXPECT_NEAR(triangles_area(node->getTriangles()), c.area, c.tolerance) << c.name;
  }
}

TEST_F(GraphicsNodeTest, ColoursArcDirectionsAndClear) {
  node->setFillColor(Color4F(1, 0.5f, 0, 1));
  node->rect(0, 0, 1, 1);
  node->fill();
  ASSERT_FALSE(node->getTriangles().empty());
  EXPECT_EQ(node->getTriangles()[0].colors, Color4B(255, 128, 0, 255));

  // A quarter turn one way, three quarters the other: the areas of the sectors.
  for (bool ccw : {false, true}) {
    node->clear();
    node->beginPath();
    node->moveTo(0, 0);
    node->arc(0, 0, 10, 0, static_cast<float>(kPi / 2), ccw);
    node->close();
    node->fill();
    EXPECT_NEAR(triangles_area(node->getTriangles()), (ccw ? 0.75 : 0.25) * kPi * 100, 2.0) << ccw;
  }

  // arcTo rounds the corner of (0,0)-(10,0)-(10,10) with radius 5: the
  // quarter disc is cut off the corner square.
  node->clear();
  node->beginPath();
  node->moveTo(0, 0);
  node->arcTo(10, 0, 10, 10, 5);
  node->lineTo(10, 10);
  node->lineTo(0, 10);
  node->close();
  node->fill();
  EXPECT_NEAR(triangles_area(node->getTriangles()), 100 - (25 - kPi * 25 / 4), 0.6);

  node->clear(true);
  EXPECT_TRUE(node->getTriangles().empty());
  node->fill();  // the path went with the clear
  EXPECT_TRUE(node->getTriangles().empty());
}

TEST_F(GraphicsNodeTest, RefusedValuesChangeNothing) {
  node->setLineWidth(3);
  node->setLineWidth(-1);
  node->setLineWidth(NAN);
  EXPECT_EQ(node->getLineWidth(), 3);
  node->setMiterLimit(0.5f);
  EXPECT_EQ(node->getMiterLimit(), 10);
  node->setDeviceRatio(0);
  EXPECT_EQ(node->getDeviceRatio(), 1);
  node->moveTo(NAN, 0);
  node->lineTo(INFINITY, 1);
  node->arc(0, 0, -5, 0, 1, false);
  // Curves on an empty path whose start point is refused draw from nothing.
  node->quadraticCurveTo(INFINITY, 0, 1, 1);
  node->bezierCurveTo(NAN, 0, 1, 1, 2, 2);
  node->arcTo(0, INFINITY, 1, 1, 2);
  node->fill();
  node->stroke();
  EXPECT_TRUE(node->getTriangles().empty());
}

// ---- Scale9SpriteV2 over a 100 x 50 texture, the frame (20, 10, 40, 20) of it.

class Scale9Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<unsigned char> pixels(100 * 50 * 4, 255);
    texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                                      Texture2D::PixelFormat::RGBA8888, 100, 50, Size(100, 50)));
    sprite = new Scale9SpriteV2();
    sprite->init();
    frame = SpriteFrame::createWithTexture(texture, Rect(20, 10, 40, 20));
    frame->retain();
    ASSERT_TRUE(sprite->setSpriteFrame(frame));
  }
  void TearDown() override {
    sprite->release();
    frame->release();
    texture->release();
  }
  // Each vertex as (x, y, u, v).
  std::vector<std::array<float, 4>> vertices() {
    std::vector<std::array<float, 4>> out;
    for (const V3F_C4B_T2F& v : sprite->getVertices())
      out.push_back({v.vertices.x, v.vertices.y, v.texCoords.u, v.texCoords.v});
    return out;
  }
  double area() {
    const auto& v = sprite->getVertices();
    const auto& idx = sprite->getIndices();
    double sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Vec3 &a = v[idx[i]].vertices, &b = v[idx[i + 1]].vertices, &c = v[idx[i + 2]].vertices;
      sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return sum;
  }
  Texture2D* texture = nullptr;
  SpriteFrame* frame = nullptr;
  Scale9SpriteV2* sprite = nullptr;
};

// Where a texture coordinate lands in texels.
float tx(float u) { return u * 100; }
float ty(float v) { return v * 50; }

TEST_F(Scale9Test, SimpleStretchesTheFrameOverTheContent) {
  EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
  sprite->setContentSize(Size(80, 60));
  const auto v = vertices();
  ASSERT_EQ(v.size(), 4u);
  // tl, bl, tr, br: the image's top row at the content's top.
  const float want[4][4] = {{0, 60, 20, 10}, {0, 0, 20, 30}, {80, 60, 60, 10}, {80, 0, 60, 30}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i][0], want[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i][1], want[i][1]) << i;
    EXPECT_NEAR(tx(v[i][2]), want[i][2], 1e-3) << i;
    EXPECT_NEAR(ty(v[i][3]), want[i][3], 1e-3) << i;
  }
}

TEST_F(Scale9Test, SlicedKeepsCornersAndStretchesTheRest) {
  sprite->setRenderingType(Scale9SpriteV2::RenderingType::SLICED);
  sprite->setInsetLeft(5);
  sprite->setInsetRight(10);
  sprite->setInsetTop(4);
  sprite->setInsetBottom(6);
  sprite->setContentSize(Size(100, 50));
  const auto v = vertices();
  ASSERT_EQ(v.size(), 36u);  // nine pieces
  // Every piece's x cut and its texel column, every y cut and its texel row.
  std::vector<std::pair<float, float>> xs, ys;
  for (const auto& p : v) {
    xs.emplace_back(p[0], tx(p[2]));
    ys.emplace_back(p[1], ty(p[3]));
  }
  auto has = [](const std::vector<std::pair<float, float>>& list, float pos, float texel) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) {
      return std::fabs(e.first - pos) < 1e-3 && std::fabs(e.second - texel) < 1e-3;
    });
  };
  for (auto [pos, texel] : {std::pair{0.f, 20.f}, {5.f, 25.f}, {90.f, 50.f}, {100.f, 60.f}})
    EXPECT_TRUE(has(xs, pos, texel)) << pos;
  // Bottom inset 6 reads the frame's last rows, top inset 4 its first.
  for (auto [pos, texel] : {std::pair{0.f, 30.f}, {6.f, 24.f}, {46.f, 14.f}, {50.f, 10.f}})
    EXPECT_TRUE(has(ys, pos, texel)) << pos;
  EXPECT_NEAR(area(), 5000, 1e-3);

  // Smaller than the insets: the corners shrink together, nothing overlaps.
  sprite->setContentSize(Size(10, 5));
  EXPECT_NEAR(area(), 50, 1e-3);
  for (const auto& p : vertices()) {
    EXPECT_GE(p[0], 0);
    EXPECT_LE(p[0], 10);
  }
  // Insets beyond the frame are kept within it.
  sprite->setInsetLeft(500);
  sprite->setContentSize(Size(40, 20));
  EXPECT_NEAR(area(), 800, 1e-3);
}

TEST_F(Scale9Test, TiledRepeatsTheFrameAndCutsTheLastTiles) {
  sprite->setRenderingType(Scale9SpriteV2::RenderingType::TILED);
  sprite->setContentSize(Size(100, 30));  // 2.5 x 1.5 tiles
  const auto v = vertices();
  EXPECT_EQ(v.size(), 6u * 4u);
  EXPECT_NEAR(area(), 3000, 1e-3);
  // The cut tile at the top right shows the frame's bottom-left quarter.
  float maxU = 0, minV = 1e9f;
  for (const auto& p : v)
    if (p[0] > 80.5f) {
      maxU = std::max(maxU, tx(p[2]));
      minV = std::min(minV, p[1] > 20.5f ? ty(p[3]) : 1e9f);
    }
  EXPECT_NEAR(maxU, 40, 1e-3);  // 20 of the frame's 40 texel columns
  EXPECT_NEAR(minV, 20, 1e-3);  // the lower half of its rows
}

// A content side that is no size (NaN, an infinity, 0 or less) draws
// nothing in every rendering type, and the first draw ends; a huge finite
// one draws at most the tile limit.
TEST_F(Scale9Test, SizesThatAreNoSizeDrawNothingInEveryType) {
  using R = Scale9SpriteV2::RenderingType;
  const float nan = std::nanf(""), inf = INFINITY;
  const Size sizes[] = {Size(nan, 20), Size(nan, 1e30f), Size(nan, inf), Size(20, nan), Size(nan, nan),
                        Size(inf, 20), Size(20, -inf),   Size(0, 20),    Size(20, 0),   Size(-5, 20)};
  for (R type : {R::SIMPLE, R::SLICED, R::TILED, R::FILLED}) {
    sprite->setRenderingType(type);
    sprite->setInsetLeft(5);
    for (const Size& size : sizes) {
      sprite->setContentSize(size);
      EXPECT_TRUE(sprite->getVertices().empty()) << int(type) << ": " << size.width << " x " << size.height;
      EXPECT_TRUE(sprite->getIndices().empty()) << int(type) << ": " << size.width << " x " << size.height;
    }
    sprite->setContentSize(Size(40, 20));
    EXPECT_FALSE(sprite->getVertices().empty()) << int(type) << ": a size again draws";
  }
  sprite->setRenderingType(R::TILED);
  for (const Size& huge : {Size(1e30f, 20), Size(20, 1e30f), Size(3e38f, 3e38f)}) {
    sprite->setContentSize(huge);
    EXPECT_LE(sprite->getVertices().size(), Scale9SpriteV2::kMaxTiles * 4) << huge.width << " x " << huge.height;
    EXPECT_FALSE(sprite->getVertices().empty());
  }
}

struct FillCase9 {
  const char* name;
  Scale9SpriteV2::FillType type;
  float start, range;
  Vec2 center;
  double areaFraction;
};

TEST_F(Scale9Test, FilledShowsItsBandOrSector) {
  using F = Scale9SpriteV2::FillType;
  const FillCase9 cases[] = {
      {"horizontal half", F::HORIZONTAL, 0, 0.5f, Vec2(0.5f, 0.5f), 0.5},
      {"horizontal backwards", F::HORIZONTAL, 1, -0.25f, Vec2(0.5f, 0.5f), 0.25},
      {"horizontal beyond the end", F::HORIZONTAL, 0.8f, 0.5f, Vec2(0.5f, 0.5f), 0.2},
      {"vertical", F::VERTICAL, 0.25f, 0.5f, Vec2(0.5f, 0.5f), 0.5},
      {"radial full", F::RADIAL, 0, 1, Vec2(0.5f, 0.5f), 1},
      {"radial quarter from the centre", F::RADIAL, 0, 0.25f, Vec2(0.5f, 0.5f), 0.25},
      {"radial half backwards", F::RADIAL, 0.25f, -0.5f, Vec2(0.5f, 0.5f), 0.5},
      {"radial eighth", F::RADIAL, 0, 0.125f, Vec2(0.5f, 0.5f), 0.125},
      {"radial quarter round a corner", F::RADIAL, 0, 0.25f, Vec2(0, 0), 1},
      {"radial nothing", F::RADIAL, 0.3f, 0, Vec2(0.5f, 0.5f), 0},
  };
  sprite->setRenderingType(Scale9SpriteV2::RenderingType::FILLED);
  sprite->setContentSize(Size(40, 40));
  for (const FillCase9& c : cases) {
    sprite->setFillType(c.type);
    sprite->setFillCenter(c.center);
    sprite->setFillStart(c.start);
    sprite->setFillRange(c.range);
    EXPECT_NEAR(area(), 1600 * c.areaFraction, 1e-2) << c.name;
    // Every vertex keeps the simple sprite's mapping of position to texel.
    for (const auto& p : vertices()) {
      EXPECT_NEAR(tx(p[2]), 20 + p[0], 1e-3) << c.name;
      EXPECT_NEAR(ty(p[3]), 30 - p[1] / 2, 1e-3) << c.name;
    }
  }
}

TEST_F(Scale9Test, TrimmedAndOriginalContentSizes) {
  SpriteFrame* trimmed = SpriteFrame::createWithTexture(texture, Rect(20, 10, 40, 20), false, Vec2(5, 0), Size(60, 30));
  ASSERT_TRUE(sprite->setSpriteFrame(trimmed));
  EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
  sprite->enableTrimmedContentSize(false);
  EXPECT_EQ(sprite->getContentSize(), Size(60, 30));
  // The image stands 10 + 5 from the left and 5 from the bottom of the original.
  const Bounds b = [&] {
    Bounds r;
    for (const auto& p : vertices()) {
      r.x0 = std::min(r.x0, p[0]);
      r.y0 = std::min(r.y0, p[1]);
      r.x1 = std::max(r.x1, p[0]);
      r.y1 = std::max(r.y1, p[1]);
    }
    return r;
  }();
  EXPECT_NEAR(b.x0, 15, 1e-3);
  EXPECT_NEAR(b.x1, 55, 1e-3);
  EXPECT_NEAR(b.y0, 5, 1e-3);
  EXPECT_NEAR(b.y1, 25, 1e-3);

  // No frame, nothing to draw; a missing file leaves the frame as it was.
  EXPECT_FALSE(sprite->setTexture(std::string("no/such/file.png")));
  EXPECT_EQ(sprite->getSpriteFrame(), trimmed);
  EXPECT_TRUE(sprite->setTexture(static_cast<Texture2D*>(nullptr)));
  EXPECT_TRUE(sprite->getVertices().empty());
}

// The texture's alpha decides: straight pixels (raw data) keep the colour and
// blend by the source alpha; premultiplied ones scale it by the opacity.
TEST_F(Scale9Test, ColourAndOpacityReachTheVerticesAsTheTextureAsks) {
  sprite->setColor(Color3B(255, 0, 100));
  sprite->setOpacity(128);
  ASSERT_FALSE(sprite->getVertices().empty());
  EXPECT_EQ(sprite->getVertices()[0].colors, Color4B(255, 0, 100, 128));
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_FALSE(sprite->isOpacityModifyRGB());

  std::vector<unsigned char> pixels(8 * 8 * 4, 255);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 8, 8, 8, true));
  auto* premultiplied = new Texture2D();
  ASSERT_TRUE(premultiplied->initWithImage(image));
  image->release();
  ASSERT_TRUE(sprite->setTexture(premultiplied));
  premultiplied->release();
  EXPECT_EQ(sprite->getVertices()[0].colors, Color4B(128, 0, 50, 128));
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_TRUE(sprite->isOpacityModifyRGB());
}

}  // namespace
