// Grid effects moving the vertices of a NodeGrid's grid: each family's
// vertices at fixed times against the effect's formula, the tile tests and
// shuffles, the seeded randomness and the refused degenerate grids.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "2d/NodeGrid.h"
#include "TestSupport.h"
#include "actions/ActionTypes.h"
#include "base/Director.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The headless window is 960 x 540; a 4 x 3 grid has 240 x 180 cells.
constexpr float kW = 960.0f, kH = 540.0f;

// Holds one node that the effects of a test run on in turn. A test that starts several effects
// therefore also relies on each start giving undeformed vertices, unless reuse was asked for.
class GridEffects : public EngineTest {
 protected:
  // The fixture takes its own reference to the node here and gives it back in TearDown.
  void SetUp() override {
    Director::getInstance();
    node = NodeGrid::create();
    node->retain();
  }
  // The node is released before the base class tears down, so it does not outlive that step.
  void TearDown() override {
    node->release();
    EngineTest::TearDown();
  }
  // Starts the effect on the node and updates it once at t.
  template <class A>
  A* runAt(A* action, float t) {
    // ASSERT_NE returns without a value and so cannot be used in a function that returns a
    // pointer. The failure is recorded here and null is handed to the caller.
    EXPECT_NE(action, nullptr);
    if (!action) return nullptr;
    // Starting comes first: it gives the node the grid whose vertices update then moves.
    action->startWithTarget(node);
    action->update(t);
    return action;
  }
  NodeGrid* node = nullptr;
};

::testing::AssertionResult near3(const Vec3& got, const Vec3& want) {
  // The tolerance is absolute and applies to each component. A NaN component makes its comparison
  // false, so it is reported as a failure.
  const float eps = 1e-3f;
  if (std::fabs(got.x - want.x) < eps && std::fabs(got.y - want.y) < eps && std::fabs(got.z - want.z) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

// The undeformed position of grid vertex (i, j), which is also the bottom-left corner of tile (i,
// j). Vertex (4, 3) is the far corner, (960, 540).
Vec3 point(int i, int j) { return Vec3(240.0f * i, 180.0f * j, 0.0f); }

// `make` is called only when its case runs, `i` and `j` name the grid vertex looked at, and
// `expected` maps that vertex's undeformed position to the deformed one.
struct MeshCase {
  std::string name;
  std::function<Grid3DAction*()> make;
  float t;
  int i, j;
  std::function<Vec3(Vec3)> expected;
};

TEST_F(GridEffects, MeshVerticesFollowTheirFormulas) {
  const float t = 0.3f;
  // The Lens3D vertex (480, 180) lies 90 from the centre, so (300 - 90) / 300 = 0.7 of the radius
  // is left, and its z is 0.7^0.7 * 300 * 0.7, about 163.6. For Waves3D, vertex (240, 360) adds 6
  // to the phase and z comes to about -3.4.
  const std::vector<MeshCase> cases = {
      {"Waves3D", [] { return Waves3D::create(1, Size(4, 3), 2, 10); }, t, 1, 2,
       [&](Vec3 v) { return Vec3(v.x, v.y, std::sin(kPi * t * 4 + (v.x + v.y) * 0.01f) * 10); }},
      {"Ripple3D inside the radius", [] { return Ripple3D::create(1, Size(4, 3), Vec2(480, 270), 300, 2, 20); }, t, 2,
       1,
       [&](Vec3 v) {
         // Here d is the distance left to the edge of the ripple: 300 - 90 = 210 at (480, 180).
         // The amplitude falls with its square, 20 * 0.7 * 0.7 = 9.8. The origin is about 551 from
         // the centre, so the next case expects no movement.
         const float d = 300.0f - std::hypot(480.0f - v.x, 270.0f - v.y);
         return Vec3(v.x, v.y, std::sin(t * kPi * 4 + d * 0.1f) * 20 * (d / 300) * (d / 300));
       }},
      {"Ripple3D outside the radius", [] { return Ripple3D::create(1, Size(4, 3), Vec2(480, 270), 300, 2, 20); }, t, 0,
       0, [](Vec3 v) { return v; }},
      {"Liquid inner point", [] { return Liquid::create(1, Size(4, 3), 2, 10); }, t, 1, 1,
       [&](Vec3 v) {
         // Each axis moves by a sine of its own coordinate. Only inner vertices move, and the next
         // case takes one with i = 0 to show it.
         return Vec3(v.x + std::sin(t * kPi * 4 + v.x * 0.01f) * 10, v.y + std::sin(t * kPi * 4 + v.y * 0.01f) * 10, 0);
       }},
      {"Liquid border stays", [] { return Liquid::create(1, Size(4, 3), 2, 10); }, t, 0, 1, [](Vec3 v) { return v; }},
      {"Waves both ways", [] { return Waves::create(1, Size(4, 3), 2, 10, true, true); }, t, 1, 2,
       [&](Vec3 v) {
         // Unlike in Liquid, x moves by a sine of y and y by a sine of x. With the first flag off,
         // the next case moves x alone.
         return Vec3(v.x + std::sin(t * kPi * 4 + v.y * 0.01f) * 10, v.y + std::sin(t * kPi * 4 + v.x * 0.01f) * 10, 0);
       }},
      {"Waves vertical only", [] { return Waves::create(1, Size(4, 3), 2, 10, false, true); }, t, 1, 2,
       [&](Vec3 v) { return Vec3(v.x + std::sin(t * kPi * 4 + v.y * 0.01f) * 10, v.y, 0); }},
      {"Twirl", [] { return Twirl::create(1, Size(4, 3), Vec2(480, 270), 1, 5); }, t, 3, 2,
       [&](Vec3 v) {
         // The radius is measured in cells, not pixels: vertex (3, 2) is 1 and 0.5 cells from the
         // middle (2, 1.5), giving sqrt(1.25). The angle comes to about -0.53 radians, and the
         // vertex is turned by it about (480, 270).
         const float a = std::sqrt(1.25f) * std::cos(kPi / 2 + t * kPi * 2) * 0.5f;
         return Vec3(480 + std::sin(a) * (v.y - 270) + std::cos(a) * (v.x - 480),
                     270 + std::cos(a) * (v.y - 270) - std::sin(a) * (v.x - 480), 0);
       }},
      {"Lens3D", [] { return Lens3D::create(1, Size(4, 3), Vec2(480, 270), 300); }, t, 2, 1,
       [](Vec3 v) { return Vec3(v.x, v.y, std::exp(std::log(0.7f) * 0.7f) * 300 * 0.7f); }},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    Grid3DAction* action = runAt(c.make(), c.t);
    ASSERT_NE(action, nullptr);
    const Vec2 pos(static_cast<float>(c.i), static_cast<float>(c.j));
    // The original vertex must be the flat one although earlier cases deformed the grid of this
    // same node.
    EXPECT_TRUE(near3(action->getOriginalVertex(pos), point(c.i, c.j)));
    EXPECT_TRUE(near3(action->getVertex(pos), c.expected(point(c.i, c.j))));
  }
}

TEST_F(GridEffects, FlipsTurnTheWholeGrid) {
  const float t = 0.5f;
  // How far the edge has moved across: 960 - 960 * cos(pi / 4), about 281. At t = 1 it would be
  // the full width, with left and right exchanged.
  const float diff = kW - kW * std::cos(kPi * t / 2);
  // At t = 0.5 the sine is 1, so the depth is 960 / 4 = 240. The two edges get it with opposite
  // signs.
  const float dz = std::fabs(std::floor(kW * std::sin(kPi * t) / 4));
  FlipX3D* flip = runAt(FlipX3D::create(1), t);
  EXPECT_TRUE(near3(flip->getVertex(Vec2(0, 0)), Vec3(diff, 0, dz)));
  EXPECT_TRUE(near3(flip->getVertex(Vec2(1, 1)), Vec3(kW - diff, kH, -dz)));
  const float diffY = kH - kH * std::cos(kPi * t / 2);
  const float dzY = std::fabs(std::floor(kH * std::sin(kPi * t) / 4));
  FlipY3D* flipY = runAt(FlipY3D::create(1), t);
  EXPECT_TRUE(near3(flipY->getVertex(Vec2(0, 0)), Vec3(0, diffY, dzY)));
  EXPECT_TRUE(near3(flipY->getVertex(Vec2(1, 1)), Vec3(kW, kH - diffY, -dzY)));
  EXPECT_EQ(FlipX3D::create(1)->initWithSize(Size(2, 2), 1), false) << "a flip is one cell";
}

TEST_F(GridEffects, TilesFollowTheirFormulas) {
  const float t = 0.3f;
  // Collects the z of all four corners, so one comparison shows that the tile moves as a flat
  // piece.
  auto zOf = [](const Quad3& q) { return std::vector<float>{q.bl.z, q.br.z, q.tl.z, q.tr.z}; };
  WavesTiles3D* waves = runAt(WavesTiles3D::create(1, Size(4, 3), 2, 10), t);
  // The phase comes from the tile's bottom-left corner, (240, 360). The comparison below is exact,
  // so regrouping this expression could change the last bit and fail the test.
  const float wz = std::sin(t * kPi * 4 + (360 + 240) * 0.01f) * 10;
  EXPECT_EQ(zOf(waves->getTile(Vec2(1, 2))), std::vector<float>(4, wz));

  JumpTiles3D* jump = runAt(JumpTiles3D::create(1, Size(4, 3), 2, 10), t);
  // Tiles with an even i + j and those with an odd one are half a period apart: at t = 0.3 about
  // -5.9 and +5.9.
  const float even = std::sin(kPi * t * 4) * 10, odd = std::sin(kPi * (t * 4 + 1)) * 10;
  EXPECT_EQ(zOf(jump->getTile(Vec2(1, 1))), std::vector<float>(4, even));
  EXPECT_EQ(zOf(jump->getTile(Vec2(1, 2))), std::vector<float>(4, odd));

  // Neighbouring rows leave in opposite directions, by 960 * 0.3 = 288: row 0 to the left, row 1
  // to the right.
  SplitRows* rows = runAt(SplitRows::create(1, 3), t);
  EXPECT_TRUE(near3(rows->getTile(Vec2(0, 0)).bl, Vec3(-kW * t, 0, 0)));
  EXPECT_TRUE(near3(rows->getTile(Vec2(0, 1)).tr, Vec3(kW + kW * t, 2 * kH / 3, 0)));
  // The same for columns, by 540 * 0.3 = 162: column 0 goes down, column 1 up.
  SplitCols* cols = runAt(SplitCols::create(1, 3), t);
  EXPECT_TRUE(near3(cols->getTile(Vec2(0, 0)).bl, Vec3(0, -kH * t, 0)));
  EXPECT_TRUE(near3(cols->getTile(Vec2(1, 0)).tr, Vec3(2 * kW / 3, kH + kH * t, 0)));
}

struct TestFuncCase {
  std::string name;
  std::function<FadeOutTRTiles*()> make;
  Size pos;
  float t;
  float expected;
};

// The result says how much of a tile is left: 0 is off, 1 or more is whole, and values between
// shrink it. Every variant is called through a FadeOutTRTiles pointer, so the subclass's own
// testFunc must be the one that runs.
TEST_F(GridEffects, FadeOutTestFunctions) {
  auto tr = [] { return FadeOutTRTiles::create(1, Size(4, 3)); };
  auto bl = [] { return static_cast<FadeOutTRTiles*>(FadeOutBLTiles::create(1, Size(4, 3))); };
  auto up = [] { return static_cast<FadeOutTRTiles*>(FadeOutUpTiles::create(1, Size(4, 3))); };
  auto down = [] { return static_cast<FadeOutTRTiles*>(FadeOutDownTiles::create(1, Size(4, 3))); };
  // For TR, tile (1, 2) sums to 3 against (4 + 3) * 0.5 = 3.5, giving (3 / 3.5)^6, about 0.40. BL
  // puts the sum below the line, (5.25 / 3)^6, which is well above 1. Where the divisor would be
  // 0, as at t = 0 for TR and Up or at the origin for BL, the expected value is 1.
  const std::vector<TestFuncCase> cases = {
      {"TR mid", tr, Size(1, 2), 0.5f, std::pow(3.0f / 3.5f, 6.0f)},
      {"TR at the start", tr, Size(1, 2), 0.0f, 1.0f},
      {"TR origin", tr, Size(0, 0), 0.5f, 0.0f},
      {"BL mid", bl, Size(1, 2), 0.25f, std::pow(7 * 0.75f / 3.0f, 6.0f)},
      {"BL origin", bl, Size(0, 0), 0.25f, 1.0f},
      {"Up mid", up, Size(3, 2), 0.5f, std::pow(2.0f / 1.5f, 6.0f)},
      {"Up at the start", up, Size(3, 2), 0.0f, 1.0f},
      {"Down mid", down, Size(0, 2), 0.5f, std::pow(1.5f / 2.0f, 6.0f)},
      {"Down bottom row", down, Size(2, 0), 0.5f, 1.0f},
  };
  for (const TestFuncCase& c : cases) {
    SCOPED_TRACE(c.name);
    FadeOutTRTiles* effect = c.make();
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->testFunc(c.pos, c.t), c.expected);
  }
}

TEST_F(GridEffects, FadeOutTilesTurnOffShrinkAndKeep) {
  FadeOutTRTiles* effect = runAt(FadeOutTRTiles::create(1, Size(4, 3)), 0.5f);
  const Quad3 off = effect->getTile(Vec2(0, 0));
  EXPECT_TRUE(near3(off.bl, Vec3()) && near3(off.tr, Vec3())) << "testFunc 0: the tile is off";
  // Tile (3, 2) gives 5 / 3.5, above 1, so it must stay untouched rather than grow.
  const Quad3 whole = effect->getTile(Vec2(3, 2));
  EXPECT_TRUE(near3(whole.bl, point(3, 2)));
  // 120 and 90 are half a cell's width and height. Tile (1, 1) keeps (2 / 3.5)^6, about 0.035, so
  // its sides move in by about 115.8 and 86.9 and it nearly closes on its centre, (360, 270).
  const float shrink = 120.0f * (1.0f - std::pow(2.0f / 3.5f, 6.0f));
  const Quad3 shrunk = effect->getTile(Vec2(1, 1));
  EXPECT_TRUE(near3(shrunk.bl, Vec3(240 + shrink, 180 + 90.0f / 120.0f * shrink, 0)));
  EXPECT_TRUE(near3(shrunk.tr, Vec3(480 - shrink, 360 - 90.0f / 120.0f * shrink, 0)));
}

TEST_F(GridEffects, ShuffleMovesEveryTileToADistinctPlace) {
  ShuffleTiles* early = ShuffleTiles::create(1, Size(4, 3), 7);
  EXPECT_EQ(early->getDelta(Size(1, 1)), Size(0, 0)) << "no order before a start";
  ShuffleTiles* shuffle = runAt(ShuffleTiles::create(1, Size(4, 3), 7), 1.0f);
  // Collects the cell each tile is sent to. Two tiles sharing a target would leave fewer than 12
  // entries.
  std::set<std::pair<int, int>> targets;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      const Size d = shuffle->getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
      targets.insert({i + static_cast<int>(d.width), j + static_cast<int>(d.height)});
      // At t = 1 a tile has gone its whole delta, which is counted in cells, so its corner lies on
      // the target cell.
      const Quad3 q = shuffle->getTile(Vec2(static_cast<float>(i), static_cast<float>(j)));
      EXPECT_TRUE(near3(q.bl, Vec3(240.0f * (i + d.width), 180.0f * (j + d.height), 0)));
    }
  }
  EXPECT_EQ(targets.size(), 12u);
  EXPECT_EQ(*targets.begin(), std::make_pair(0, 0));
  EXPECT_EQ(*targets.rbegin(), std::make_pair(3, 2));
  EXPECT_EQ(shuffle->getDelta(Size(4, 0)), Size(0, 0)) << "out of range";
  // The same seed gives the same order.
  ShuffleTiles* again = runAt(ShuffleTiles::create(1, Size(4, 3), 7), 0.0f);
  // The second effect was updated at 0 and the first at 1, so equal deltas also show that the
  // order is settled at the start and does not depend on time.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(again->getDelta(Size(static_cast<float>(i), 1)), shuffle->getDelta(Size(static_cast<float>(i), 1)));
}

TEST_F(GridEffects, TurnOffTilesTurnsOffItsShare) {
  TurnOffTiles* effect = runAt(TurnOffTiles::create(1, Size(4, 3), 3), 0.5f);
  int off = 0;
  // A tile that is on has its right edge at 240 or beyond, so an x of exactly 0 marks one that is
  // off.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) off += effect->getTile(Vec2(static_cast<float>(i), static_cast<float>(j))).tr.x == 0.0f;
  // Half of the 12 tiles at t = 0.5.
  EXPECT_EQ(off, 6);
  // Going back to 0 must bring tiles back, so the effect also works when its time runs backwards.
  effect->update(0.0f);
  EXPECT_TRUE(near3(effect->getTile(Vec2(3, 2)).tr, Vec3(kW, kH, 0)));
}

// Offsets are whole numbers from -range up to range - 1: for 5 that is -5 to 4, and for 0, taken
// as 1, it is -1 to 0.
TEST_F(GridEffects, ShakingIsBoundedAndReproducible) {
  struct Case {
    int range;
    int low, high;
  };
  // A range below 1 counts as 1 (no division by zero).
  for (const Case& c : {Case{5, -5, 4}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.range);
    Shaky3D* shaky = runAt(Shaky3D::create(1, Size(4, 3), c.range, false), 0.5f);
    std::vector<float> first;
    for (int i = 0; i <= 4; ++i) {
      for (int j = 0; j <= 3; ++j) {
        const Vec3 v = shaky->getVertex(Vec2(static_cast<float>(i), static_cast<float>(j)));
        const float dx = v.x - point(i, j).x, dy = v.y - point(i, j).y;
        EXPECT_TRUE(dx >= c.low && dx <= c.high && dx == std::floor(dx)) << dx;
        EXPECT_TRUE(dy >= c.low && dy <= c.high) << dy;
        EXPECT_EQ(v.z, 0.0f);
        first.push_back(v.x);
      }
    }
    // Starting the same action again must repeat its random sequence. The loops below visit the
    // vertices in the order that filled `first`, so k matches.
    shaky->startWithTarget(node);
    shaky->update(0.5f);
    for (int i = 0, k = 0; i <= 4; ++i)
      for (int j = 0; j <= 3; ++j, ++k)
        EXPECT_EQ(shaky->getVertex(Vec2(static_cast<float>(i), static_cast<float>(j))).x, first[k]);
  }
  ShatteredTiles3D* shattered = runAt(ShatteredTiles3D::create(1, Size(4, 3), 5, true), 0.1f);
  const Quad3 once = shattered->getTile(Vec2(2, 2));
  shattered->update(0.9f);
  EXPECT_TRUE(near3(shattered->getTile(Vec2(2, 2)).tl, once.tl)) << "shattered once, then still";
}

TEST_F(GridEffects, DegenerateGridsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    // Ref is the common base that lets grids and grid actions share one table.
    std::function<Ref*()> make;
    bool made;
  };
  // Both size limits come to 65536 vertices. A Grid3D shares them between cells, so 255 x 255 has
  // 256 * 256 and just fits. A TiledGrid3D has four per tile, so 128 x 128 just fits and 129 x 128
  // needs 66048. NaN needs cases of its own because it makes ordinary comparisons false.
  const std::vector<Case> cases = {
      {"Grid3D NaN", [&] { return Grid3D::create(Size(nan, 3)); }, false},
      {"Grid3D zero", [] { return Grid3D::create(Size(0, 3)); }, false},
      {"Grid3D negative", [] { return Grid3D::create(Size(4, -3)); }, false},
      {"Grid3D below one cell", [] { return Grid3D::create(Size(0.5f, 3)); }, false},
      {"Grid3D too many vertices", [] { return Grid3D::create(Size(300, 300)); }, false},
      {"Grid3D NaN rectangle", [&] { return Grid3D::create(Size(2, 2), Rect(0, 0, nan, 4)); }, false},
      {"Grid3D largest", [] { return Grid3D::create(Size(255, 255)); }, true},
      {"TiledGrid3D too many tiles", [] { return TiledGrid3D::create(Size(129, 128)); }, false},
      {"TiledGrid3D largest", [] { return TiledGrid3D::create(Size(128, 128)); }, true},
      {"GridBase zero", [] { return GridBase::create(Size(0, 0)); }, false},
      {"SplitCols of none", [] { return SplitCols::create(1, 0); }, false},
      {"SplitRows of none", [] { return SplitRows::create(1, 0); }, false},
      {"Waves3D NaN", [&] { return Waves3D::create(1, Size(nan, 2), 1, 1); }, false},
      {"TurnOffTiles negative", [] { return TurnOffTiles::create(1, Size(-1, 2)); }, false},
      {"ShuffleTiles too many", [] { return ShuffleTiles::create(1, Size(200, 200), 1); }, false},
      {"Shaky3D of range 0", [] { return Shaky3D::create(1, Size(2, 2), 0, true); }, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.make() != nullptr, c.made) << c.name;
}

TEST_F(GridEffects, GridActionsGiveTheNodeAnActiveGridAndStopGridEndsIt) {
  Waves3D* waves = runAt(Waves3D::create(1, Size(4, 3), 1, 1), 0.0f);
  GridBase* grid = node->getGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isActive());
  EXPECT_NE(dynamic_cast<Grid3D*>(grid), nullptr);
  EXPECT_EQ(grid->getStep(), Vec2(240, 180));
  // Asked to reuse, the next effect keeps the deformed vertices as its start.
  ReuseGrid* reuse = ReuseGrid::create(1);
  reuse->startWithTarget(node);
  reuse->update(1.0f);
  EXPECT_EQ(grid->getReuseGrid(), 1);
  // Deforms the grid after reuse was requested: z at vertex (1, 1) becomes sin(pi / 2 + 4.2),
  // about -0.49, so the check below can tell a kept vertex from a flat one.
  waves->update(0.25f);
  const Vec3 moved = static_cast<Grid3D*>(grid)->getVertex(Vec2(1, 1));
  // Same grid size, and an amplitude of 0 so that the new effect adds no movement of its own.
  Waves3D* next = runAt(Waves3D::create(1, Size(4, 3), 1, 0), 0.0f);
  EXPECT_EQ(node->getGrid(), grid);
  EXPECT_TRUE(near3(next->getOriginalVertex(Vec2(1, 1)), moved));
  StopGrid* stop = StopGrid::create();
  stop->startWithTarget(node);
  stop->update(1.0f);
  EXPECT_FALSE(grid->isActive());
}

// Reuse counts are counts: none below 0, and their sum stays within an int.
TEST_F(GridEffects, ReuseGridCountsAddUpWithinAnInt) {
  // Starts an effect first, so that the node has a grid to keep the count on.
  runAt(Waves3D::create(1, Size(4, 3), 1, 1), 0.0f);
  GridBase* grid = node->getGrid();
  ASSERT_NE(grid, nullptr);
  struct Case {
    int times;
    bool made;
    int count;  // after the reuse, from 0
  } cases[] = {{0, true, 0}, {3, true, 3}, {-1, false, 0}, {INT_MIN, false, 0}, {INT_MAX, true, INT_MAX}};
  for (const Case& c : cases) {
    // The count lives on the grid and adds up, so each case has to begin from 0.
    grid->setReuseGrid(0);
    ReuseGrid* reuse = ReuseGrid::create(c.times);
    EXPECT_EQ(reuse != nullptr, c.made) << c.times;
    if (reuse) runAt(reuse, 1.0f);
    EXPECT_EQ(grid->getReuseGrid(), c.count) << c.times;
  }
  // Twice the largest count is still the largest.
  for (int i = 0; i < 2; ++i) runAt(ReuseGrid::create(INT_MAX), 1.0f);
  // The last case already left the count at INT_MAX, so both further additions had to stop there
  // instead of overflowing.
  EXPECT_EQ(grid->getReuseGrid(), INT_MAX);
}

}  // namespace
