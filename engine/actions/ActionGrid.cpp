/*
 * Deforms the grid of a NodeGrid while an action runs. Starting an effect reads the node's
 * rectangle, reseeds the random source and either takes up the active grid or installs a new one;
 * each update then reads original vertices or tiles, displaces them and writes them back. Working
 * from the originals keeps the displacement from adding up from frame to frame. Mesh effects share
 * vertices between neighbouring cells, while tile effects move separate quads. Grid access goes
 * through checked casts, so an effect whose target has no fitting grid does nothing. ReuseGrid and
 * StopGrid act on the node's active grid between effects.
 */
#include "actions/ActionGrid.h"

#include <algorithm>
#include <cmath>

#include "2d/NodeGrid.h"
#include "base/ClampTo.h"
#include "base/Director.h"
#include "base/Log.h"

namespace mirel2d {

namespace {

constexpr float kPi = 3.14159265358979323846f;

template <class T, class Init>
T* make_effect(Init init) {
  return make_action<T>(init);
}

}  // namespace

// Advances the state and returns it, so equal starting states give equal sequences. A zero state
// has to be replaced first, because shifting and XORing 0 gives 0 for ever.
uint32_t GridRandom::next() {
  // xorshift32; the state never becomes 0 from a non-zero one.
  if (_state == 0) _state = 0x6D2B79F5u;
  uint32_t x = _state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  _state = x;
  return x;
}

// Gives 0 to n - 1: a draw of 20 with n = 6 gives 2. An n below 1 counts as 1 and gives 0, but
// still uses up a draw.
int GridRandom::below(int n) {
  if (n < 1) n = 1;
  return static_cast<int>(next() % static_cast<uint32_t>(n));
}

// ---------------------------------------------------------------- GridAction

int GridAction::shake(int range) {
  // The cap keeps range * 2 within an int. Range 5 draws 0 to 9 and gives -5 to 4, so the upper
  // end itself is not reached; range 0 or less gives 0.
  range = std::clamp(range, 0, 1 << 29);
  return _random.below(range * 2) - range;
}

// The size is tested before anything is stored, and tiled() tells the test which kind of grid is
// meant. Fractions are dropped, so 4.7 x 3.2 becomes 4 x 3, and later loops can count in whole
// cells.
bool GridAction::initWithDuration(float duration, const Size& gridSize) {
  if (!GridBase::gridSizeFits(gridSize, tiled())) {
    log("GridAction::initWithDuration: invalid grid %g x %g", static_cast<double>(gridSize.width),
        static_cast<double>(gridSize.height));
    return false;
  }
  if (!ActionInterval::initWithDuration(duration)) return false;
  _gridSize = Size(std::floor(gridSize.width), std::floor(gridSize.height));
  return true;
}

// Null both for a missing target and for a node of another type.
NodeGrid* GridAction::gridNode() const { return dynamic_cast<NodeGrid*>(_target); }

GridBase* GridAction::targetGrid() const {
  NodeGrid* node = gridNode();
  return node ? node->getGrid() : nullptr;
}

void GridAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Restarting the source here makes a repeated run draw the same numbers. Subclasses that draw in
  // their own startWithTarget must therefore call this one first.
  _random.reseed(_seed);
  NodeGrid* node = gridNode();
  if (!node) {
    if (target) log("GridAction: the target is not a NodeGrid; nothing is deformed");
    return;
  }
  // Must be read before getGrid, which builds the new grid over this rectangle.
  _gridRect = node->getGridRect();
  GridBase* current = node->getGrid();
  // A pending reuse count means that this effect should go on from the grid the last one left.
  // That needs an active grid with the same number of cells; otherwise the mismatch is logged and
  // no new grid is installed.
  if (current && current->getReuseGrid() > 0) {
    if (current->isActive() && current->getGridSize() == _gridSize) {
      current->reuse();
      return;
    }
    log("GridAction: the grid to reuse does not match the effect");
    return;
  }
  // The old grid is switched off while it still belongs to the node, before setGrid replaces it.
  if (current && current->isActive()) current->setActive(false);
  // The subclass decides between a mesh and a tiled grid. The grid is attached to the node first
  // and activated afterwards.
  GridBase* grid = getGrid();
  if (!grid) return;
  node->setGrid(grid);
  grid->setActive(true);
}

// ---------------------------------------------------------------- Grid3DAction

GridBase* Grid3DAction::getGrid() { return Grid3D::create(_gridSize, _gridRect); }

// Null when the node carries no grid or one of another kind, such as a tiled grid; the accessors
// below then fall back to defaults.
Grid3D* Grid3DAction::grid3D() const { return dynamic_cast<Grid3D*>(targetGrid()); }

// Prefers the rectangle of the live grid and falls back to the one noted at start.
Rect Grid3DAction::getGridRect() const {
  Grid3D* grid = grid3D();
  return grid ? grid->getGridRect() : _gridRect;
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const {
  Grid3D* grid = grid3D();
  return grid ? grid->getVertex(position) : Vec3();
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const {
  Grid3D* grid = grid3D();
  return grid ? grid->getOriginalVertex(position) : Vec3();
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex) {
  if (Grid3D* grid = grid3D()) grid->setVertex(position, vertex);
}

// Hands f the original position of each vertex and writes back what f leaves in v. Both ends are
// inclusive, since a grid has one more vertex than cells per axis: 4 x 3 cells with from and inset
// 0 give 5 x 4 = 20 vertices, while 1 and 1 leave the 3 x 2 = 6 inner ones.
template <class F>
void Grid3DAction::eachVertex(F f, int from, int inset) {
  Grid3D* grid = grid3D();
  if (!grid) return;
  const int columns = static_cast<int>(_gridSize.width), rows = static_cast<int>(_gridSize.height);
  for (int i = from; i <= columns - inset; ++i) {
    for (int j = from; j <= rows - inset; ++j) {
      const Vec2 pos(static_cast<float>(i), static_cast<float>(j));
      Vec3 v = grid->getOriginalVertex(pos);
      f(i, j, v);
      grid->setVertex(pos, v);
    }
  }
}

// ---------------------------------------------------------------- TiledGrid3DAction

GridBase* TiledGrid3DAction::getGrid() { return TiledGrid3D::create(_gridSize, _gridRect); }

// The tiled counterpart of grid3D: null for a mesh grid, in which case setTile does nothing and
// the getters return an empty quad.
TiledGrid3D* TiledGrid3DAction::tiledGrid() const { return dynamic_cast<TiledGrid3D*>(targetGrid()); }

Quad3 TiledGrid3DAction::getTile(const Vec2& position) const {
  TiledGrid3D* grid = tiledGrid();
  return grid ? grid->getTile(position) : Quad3();
}

Quad3 TiledGrid3DAction::getOriginalTile(const Vec2& position) const {
  TiledGrid3D* grid = tiledGrid();
  return grid ? grid->getOriginalTile(position) : Quad3();
}

void TiledGrid3DAction::setTile(const Vec2& position, const Quad3& coords) {
  if (TiledGrid3D* grid = tiledGrid()) grid->setTile(position, coords);
}

// ---------------------------------------------------------------- ReuseGrid, StopGrid

ReuseGrid* ReuseGrid::create(int times) {
  return make_action<ReuseGrid>([&](ReuseGrid* a) { return a->initWithTimes(times); });
}

// Zero is accepted and adds nothing; a negative count makes init fail.
bool ReuseGrid::initWithTimes(int times) {
  if (times < 0) {
    log("ReuseGrid::initWithTimes: %d is not a count of effects", times);
    return false;
  }
  _times = times;
  return true;
}

// Raises the count that GridAction::startWithTarget looks at, so the next effect on this node
// continues from the current grid. An inactive or missing grid is left alone.
void ReuseGrid::perform() {
  NodeGrid* node = dynamic_cast<NodeGrid*>(_target);
  GridBase* grid = node ? node->getGrid() : nullptr;
  // Counts added up past an int stay at the largest.
  if (grid && grid->isActive())
    grid->setReuseGrid(clamp_to<int>(static_cast<double>(grid->getReuseGrid()) + static_cast<double>(_times)));
}

StopGrid* StopGrid::create() {
  return make_action<StopGrid>([](StopGrid*) { return true; });
}

// Switches the grid off but leaves it attached to the node.
void StopGrid::perform() {
  NodeGrid* node = dynamic_cast<NodeGrid*>(_target);
  GridBase* grid = node ? node->getGrid() : nullptr;
  if (grid && grid->isActive()) grid->setActive(false);
}

// ---------------------------------------------------------------- mesh effects

Waves3D* Waves3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
  return make_effect<Waves3D>([&](Waves3D* a) { return a->initWithDuration(duration, gridSize, waves, amplitude); });
}

void Waves3D::update(float t) {
  // One full turn per wave, so a whole number of waves ends where it began. With 2 waves, t = 0.25
  // gives a phase of pi. Adding (x + y) * 0.01 makes the crests run diagonally across the mesh.
  const float phase = kPi * t * _waves * 2;
  eachVertex([&](int, int, Vec3& v) { v.z += std::sin(phase + (v.y + v.x) * 0.01f) * _amplitude * _amplitudeRate; });
}

FlipX3D* FlipX3D::create(float duration) {
  return make_effect<FlipX3D>([&](FlipX3D* a) { return a->initWithDuration(duration); });
}

bool FlipX3D::initWithDuration(float duration) { return initWithSize(Size(1.0f, 1.0f), duration); }

// The flip addresses the four corners by fixed coordinates, so another grid size is refused
// instead of being flipped in part.
bool FlipX3D::initWithSize(const Size& gridSize, float duration) {
  if (gridSize.width != 1.0f || gridSize.height != 1.0f) {
    log("FlipX3D::initWithSize: the grid must be 1 x 1");
    return false;
  }
  return Grid3DAction::initWithDuration(duration, gridSize);
}

namespace {

// The one flip of a 1x1 grid, about the vertical (x) or horizontal (y) middle.
template <class Action>
void flip(Action* action, float t, bool aboutY) {
  // mz rises from 0 to 1 at half time and falls back, giving the depth of the turn. mx falls from
  // 1 to 0 and drives the sideways travel.
  const float angle = kPi * t;
  const float mz = std::sin(angle);
  const float mx = std::cos(angle / 2.0f);
  const Vec3 v0 = action->getOriginalVertex(Vec2(1.0f, 1.0f));
  const Vec3 v1 = action->getOriginalVertex(Vec2(0.0f, 0.0f));
  const float c0 = aboutY ? v0.y : v0.x, c1 = aboutY ? v1.y : v1.x;
  Vec2 a, b, c, d;
  float x;
  // Sorts the corners by where they lie, not by index: a and b get the edge with the lower
  // coordinate, c and d the higher one, and x the higher coordinate. The else branch serves a grid
  // whose coordinates run the other way.
  if (c0 > c1) {
    a = Vec2(0, 0);
    b = aboutY ? Vec2(1, 0) : Vec2(0, 1);
    c = aboutY ? Vec2(0, 1) : Vec2(1, 0);
    d = Vec2(1, 1);
    x = c0;
  } else {
    c = Vec2(0, 0);
    d = aboutY ? Vec2(1, 0) : Vec2(0, 1);
    a = aboutY ? Vec2(0, 1) : Vec2(1, 0);
    b = Vec2(1, 1);
    x = c1;
  }
  // On a grid from 0 to 100 at t = 0.5, mx is about 0.707 and diffPos about 29.3, so the edges
  // stand at 29.3 and 70.7. At t = 1 diffPos is 100 and they have changed places.
  const float diffPos = x - x * mx;
  // Depth in whole units: 100 wide at half time gives 25, added to one edge and taken from the
  // other so that the sheet tilts.
  const float diffZ = std::fabs(std::floor((x * mz) / 4.0f));
  auto move = [&](const Vec2& p, float sign) {
    Vec3 v = action->getOriginalVertex(p);
    float& coord = aboutY ? v.y : v.x;
    if (sign > 0)
      coord = diffPos;
    else
      coord -= diffPos;
    v.z += sign * diffZ;
    action->setVertex(p, v);
  };
  move(a, 1.0f);
  move(b, 1.0f);
  move(c, -1.0f);
  move(d, -1.0f);
}

}  // namespace

void FlipX3D::update(float t) { flip(this, t, false); }

FlipY3D* FlipY3D::create(float duration) {
  return make_effect<FlipY3D>([&](FlipY3D* a) { return a->initWithDuration(duration); });
}

void FlipY3D::update(float t) { flip(this, t, true); }

Lens3D* Lens3D::create(float duration, const Size& gridSize, const Vec2& position, float radius) {
  return make_effect<Lens3D>([&](Lens3D* a) { return a->initWithDuration(duration, gridSize, position, radius); });
}

// Sets _dirty itself, because setPosition leaves the flag alone when the position equals the
// current one.
bool Lens3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius) {
  if (!Grid3DAction::initWithDuration(duration, gridSize)) return false;
  setPosition(position);
  _radius = radius;
  _lensEffect = 0.7f;
  _concave = false;
  _dirty = true;
  return true;
}

// A move asks for one more pass over the mesh; setting the same position costs nothing.
void Lens3D::setPosition(const Vec2& position) {
  if (position == _position) return;
  _position = position;
  _dirty = true;
}

void Lens3D::update(float) {
  // The lens does not depend on time, so the mesh is written once and then left until _dirty is
  // set again. The flag stays set while there is no grid, so the work is done when one appears.
  if (!_dirty || !grid3D()) return;
  eachVertex([&](int, int, Vec3& v) {
    Vec2 vect(_position.x - v.x, _position.y - v.y);
    const float length = vect.length();
    // Written as a negation so that a distance that is not a number is skipped too. Past this line
    // the radius is above 0 and can be divided by.
    if (!(length < _radius)) return;
    float preLog = (_radius - length) / _radius;
    // The logarithm of 0 is minus infinity, so a tiny value stands in.
    if (preLog == 0.0f) preLog = 0.001f;
    // Equals preLog to the power of _lensEffect, times the radius. Radius 100, distance 50 and
    // effect 0.7 give 0.5^0.7 = 0.616, so newR is about 61.6 and the vertex moves by about 43.
    const float newR = std::exp(std::log(preLog) * _lensEffect) * _radius;
    if (length > 0.0f) v.z += (_concave ? -1.0f : 1.0f) * newR * _lensEffect;
  });
  _dirty = false;
}

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius, unsigned int waves,
                           float amplitude) {
  return make_effect<Ripple3D>(
      [&](Ripple3D* a) { return a->initWithDuration(duration, gridSize, position, radius, waves, amplitude); });
}

// Settings are stored after the base init succeeds; a refused grid leaves them as they were.
bool Ripple3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                                unsigned int waves, float amplitude) {
  if (!Grid3DAction::initWithDuration(duration, gridSize)) return false;
  _position = position;
  _radius = radius;
  _waves = waves;
  _amplitude = amplitude;
  _amplitudeRate = 1.0f;
  return true;
}

void Ripple3D::setPosition(const Vec2& position) { _position = position; }

void Ripple3D::update(float t) {
  eachVertex([&](int, int, Vec3& v) {
    // Vertices at or beyond the radius keep their original place. Inside, the height fades with
    // the square of the closeness to the centre: radius 100 gives a rate of 1 at the centre and
    // 0.25 at distance 50. The term d * 0.1 delays the wave with distance, so the rings travel
    // outwards.
    const float r = Vec2(_position.x - v.x, _position.y - v.y).length();
    if (!(r < _radius)) return;
    const float d = _radius - r;
    const float rate = std::pow(d / _radius, 2.0f);
    v.z += std::sin(t * kPi * _waves * 2 + d * 0.1f) * _amplitude * _amplitudeRate * rate;
  });
}

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
  return make_effect<Shaky3D>([&](Shaky3D* a) { return a->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool Shaky3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
  if (!Grid3DAction::initWithDuration(duration, gridSize)) return false;
  _randrange = range;
  _shakeZ = shakeZ;
  return true;
}

// Draws fresh offsets at each update and ignores the time. Since v starts from the original, a
// vertex stays within the range however long the effect runs.
void Shaky3D::update(float) {
  eachVertex([&](int, int, Vec3& v) {
    v.x += static_cast<float>(shake(_randrange));
    v.y += static_cast<float>(shake(_randrange));
    if (_shakeZ) v.z += static_cast<float>(shake(_randrange));
  });
}

Liquid* Liquid::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
  return make_effect<Liquid>([&](Liquid* a) { return a->initWithDuration(duration, gridSize, waves, amplitude); });
}

void Liquid::update(float t) {
  const float phase = t * kPi * _waves * 2;
  // The border stays put.
  eachVertex(
      [&](int, int, Vec3& v) {
        // Each axis swings by its own coordinate, which squeezes and stretches the mesh instead of
        // bending it. A grid one cell wide or high has no inner vertices, so nothing moves.
        const float x = v.x, y = v.y;
        v.x = x + std::sin(phase + x * 0.01f) * _amplitude * _amplitudeRate;
        v.y = y + std::sin(phase + y * 0.01f) * _amplitude * _amplitudeRate;
      },
      1, 1);
}

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                     bool vertical) {
  return make_effect<Waves>(
      [&](Waves* a) { return a->initWithDuration(duration, gridSize, waves, amplitude, horizontal, vertical); });
}

bool Waves::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                             bool vertical) {
  if (!Grid3DAction::initWithDuration(duration, gridSize)) return false;
  _waves = waves;
  _amplitude = amplitude;
  _amplitudeRate = 1.0f;
  _horizontal = horizontal;
  _vertical = vertical;
  return true;
}

void Waves::update(float t) {
  const float phase = t * kPi * _waves * 2;
  eachVertex([&](int, int, Vec3& v) {
    // Both coordinates are saved first, because the second line needs the original x after the
    // first may have changed v.x. The vertical wave shifts x according to y, the horizontal one y
    // according to x.
    const float x = v.x, y = v.y;
    if (_vertical) v.x = x + std::sin(phase + y * 0.01f) * _amplitude * _amplitudeRate;
    if (_horizontal) v.y = y + std::sin(phase + x * 0.01f) * _amplitude * _amplitudeRate;
  });
}

Twirl* Twirl::create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls, float amplitude) {
  return make_effect<Twirl>(
      [&](Twirl* a) { return a->initWithDuration(duration, gridSize, position, twirls, amplitude); });
}

bool Twirl::initWithDuration(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                             float amplitude) {
  if (!Grid3DAction::initWithDuration(duration, gridSize)) return false;
  _position = position;
  _twirls = twirls;
  _amplitude = amplitude;
  _amplitudeRate = 1.0f;
  return true;
}

void Twirl::setPosition(const Vec2& position) { _position = position; }

void Twirl::update(float t) {
  const Vec2 c = _position;
  const float halfW = _gridSize.width / 2.0f, halfH = _gridSize.height / 2.0f;
  eachVertex([&](int i, int j, Vec3& v) {
    // Measured in cells from the middle of the grid, whereas the pivot c is in vertex coordinates.
    const float r = Vec2(i - halfW, j - halfH).length();
    const float amp = 0.1f * _amplitude * _amplitudeRate;
    // The cosine starts at pi / 2, where it is 0, so the mesh is at rest at t = 0. With amplitude
    // 1, one twirl, r = 5 and t = 0.25 the cosine is -1 and the angle -0.5 radians. Scaling by r
    // turns outer vertices further than inner ones.
    const float a = r * std::cos(kPi / 2.0f + t * kPi * _twirls * 2) * amp;
    // A plain rotation by a about c, which keeps the distance of the vertex from c.
    const float dx = std::sin(a) * (v.y - c.y) + std::cos(a) * (v.x - c.x);
    const float dy = std::cos(a) * (v.y - c.y) - std::sin(a) * (v.x - c.x);
    v.x = c.x + dx;
    v.y = c.y + dy;
  });
}

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize) {
  return make_effect<PageTurn3D>([&](PageTurn3D* a) { return a->Grid3DAction::initWithDuration(duration, gridSize); });
}

void PageTurn3D::update(float t) {
  // The apex of the cone stays at -100 for the first quarter, then sinks: at t = 1, tt is 0.75 and
  // ay is -381.25.
  const float tt = std::max(0.0f, t - 0.25f);
  const float ay = -100.0f - tt * tt * 500.0f;
  const float deltaTheta = std::sqrt(t);
  // Theta falls from pi / 2 at t = 0 to pi / 4 at t = 0.25 and climbs back to pi / 2. Its sine
  // thus stays at about 0.7 or more, which the division for beta below relies on.
  const float theta = deltaTheta > 0.5f ? kPi / 2 * deltaTheta : kPi / 2 * (1.0f - deltaTheta);
  const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
  const float originX = getGridRect().x;
  eachVertex([&](int, int, Vec3& p) {
    // The page is rolled around a cone with its apex at (0, ay), measured from the left edge of
    // the grid. At t = 0 sinTheta is 1, so beta equals alpha and x and y come out as they went in.
    const float x = p.x - originX;
    const float R = std::sqrt(x * x + (p.y - ay) * (p.y - ay));
    const float r = R * sinTheta;
    // Rounding can push x / R just past 1, where asin gives no number, hence the clamp; R = 0 has
    // no direction and takes 0.
    const float alpha = R > 0.0f ? std::asin(std::max(-1.0f, std::min(1.0f, x / R))) : 0.0f;
    const float beta = alpha / sinTheta;
    const float cosBeta = std::cos(beta);
    // Past half a turn around the cone, a point is held at the left edge.
    p.x = (beta <= kPi ? r * std::sin(beta) : 0.0f) + originX;
    p.y = R + ay - r * (1.0f - cosBeta) * sinTheta;
    // Kept slightly in front so that the page never dips behind its own back.
    p.z = std::max(0.5f, r * (1.0f - cosBeta) * cosTheta / 7.0f);
  });
}

// ---------------------------------------------------------------- tile effects

namespace {

Quad3 offset(Quad3 q, float dx, float dy, float dz) {
  for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
    v->x += dx;
    v->y += dy;
    v->z += dz;
  }
  return q;
}

template <class F>
void each_tile(int columns, int rows, F f) {
  // Walks column by column, rows inside. Effects that draw random numbers per tile depend on this
  // order to repeat the same picture from the same seed.
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) f(i, j, Vec2(static_cast<float>(i), static_cast<float>(j)));
}

// The Fisher-Yates shuffle, drawing from the effect's source.
std::vector<unsigned int> shuffled(unsigned int count, GridRandom& random) {
  // Starts with each tile number in its own slot and then only swaps, so each number still occurs
  // exactly once.
  std::vector<unsigned int> order(count);
  for (unsigned int i = 0; i < count; ++i) order[i] = i;
  // Picks from 0 to i inclusive, so a number may also stay where it is. A count of 0 starts at -1
  // and skips the loop.
  for (int i = static_cast<int>(count) - 1; i >= 0; --i) std::swap(order[i], order[random.below(i + 1)]);
  return order;
}

}  // namespace

ShakyTiles3D* ShakyTiles3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
  return make_effect<ShakyTiles3D>(
      [&](ShakyTiles3D* a) { return a->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool ShakyTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
  if (!TiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
  _randrange = range;
  _shakeZ = shakeZ;
  return true;
}

namespace {

// Each corner of each tile moved on its own, x then y then (optionally) z.
template <class Shake>
Quad3 shaken(Quad3 q, bool z, Shake shake) {
  // The draws come in a fixed order, and z takes none when it is off, so switching z changes the
  // numbers for the tiles that follow.
  for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->x += static_cast<float>(shake());
  for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->y += static_cast<float>(shake());
  if (z)
    for (Vec3* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->z += static_cast<float>(shake());
  return q;
}

}  // namespace

// Shakes the original tile anew at each update, so the offsets do not build up.
void ShakyTiles3D::update(float) {
  if (!tiledGrid()) return;
  each_tile(columns(), rows(), [&](int, int, const Vec2& pos) {
    setTile(pos, shaken(getOriginalTile(pos), _shakeZ, [&] { return shake(_randrange); }));
  });
}

ShatteredTiles3D* ShatteredTiles3D::create(float duration, const Size& gridSize, int range, bool shatterZ) {
  return make_effect<ShatteredTiles3D>(
      [&](ShatteredTiles3D* a) { return a->initWithDuration(duration, gridSize, range, shatterZ); });
}

bool ShatteredTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ) {
  if (!TiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
  _randrange = range;
  _shatterZ = shatterZ;
  _once = false;
  return true;
}

// Clears the flag so that a repeated run shatters the tiles again.
void ShatteredTiles3D::startWithTarget(Node* target) {
  TiledGrid3DAction::startWithTarget(target);
  _once = false;
}

void ShatteredTiles3D::update(float) {
  // The tiles are displaced once per run and then hold still. The flag is set after the work, so
  // an update without a grid does not use up the chance.
  if (_once || !tiledGrid()) return;
  each_tile(columns(), rows(), [&](int, int, const Vec2& pos) {
    setTile(pos, shaken(getOriginalTile(pos), _shatterZ, [&] { return shake(_randrange); }));
  });
  _once = true;
}

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed) {
  return make_effect<ShuffleTiles>([&](ShuffleTiles* a) { return a->initWithDuration(duration, gridSize, seed); });
}

// The order is emptied here and drawn at start. Until then getDelta finds no entry and reports no
// movement.
bool ShuffleTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
  if (!TiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
  _seed = seed;
  _tilesOrder.clear();
  return true;
}

Size ShuffleTiles::getDelta(const Size& pos) const {
  const int rowsCount = rows();
  // The negated comparisons also turn away coordinates that are not numbers. A position that
  // passes proves there is at least one row, so the divisions below are sound.
  if (!(pos.width >= 0.0f) || !(pos.height >= 0.0f) || pos.width >= columns() || pos.height >= rowsCount)
    return Size::ZERO;
  // Tiles are numbered column * rows + row. On a 4 x 3 grid, tile (1, 2) is number 5; if entry 5
  // holds 7, the destination is column 7 / 3 = 2, row 7 % 3 = 1, and the delta is (1, -1).
  const size_t idx = static_cast<size_t>(pos.width) * static_cast<size_t>(rowsCount) + static_cast<size_t>(pos.height);
  if (idx >= _tilesOrder.size()) return Size::ZERO;
  const unsigned int to = _tilesOrder[idx];
  return Size(static_cast<float>(to / rowsCount) - std::floor(pos.width),
              static_cast<float>(to % rowsCount) - std::floor(pos.height));
}

void ShuffleTiles::startWithTarget(Node* target) {
  TiledGrid3DAction::startWithTarget(target);
  // Must follow the base call, which reseeds _random; drawn earlier, the order would depend on the
  // previous run.
  _tilesOrder = shuffled(static_cast<unsigned int>(columns() * rows()), _random);
}

void ShuffleTiles::update(float t) {
  TiledGrid3D* grid = tiledGrid();
  if (!grid) return;
  // The step is the size of a tile and turns a delta in cells into a distance: one column at step
  // 40 and t = 0.5 moves 20.
  const Vec2 step = grid->getStep();
  each_tile(columns(), rows(), [&](int i, int j, const Vec2& pos) {
    const Size delta = getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
    // Whole points, so that tiles meet without seams.
    setTile(pos, offset(getOriginalTile(pos), std::trunc(delta.width * t * step.x),
                        std::trunc(delta.height * t * step.y), 0.0f));
  });
}

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize) {
  return make_effect<FadeOutTRTiles>(
      [&](FadeOutTRTiles* a) { return a->TiledGrid3DAction::initWithDuration(duration, gridSize); });
}

// Gives the share of a tile that remains: 0 for gone, 1 or more for whole. On a 4 x 4 grid at t =
// 0.5, n is 4, so tile (1, 1) gets 0.5^6 = 0.016 and tile (2, 2) gets 1. The front moves from tile
// (0, 0) to the opposite corner; n = 0 would divide by zero and means whole.
float FadeOutTRTiles::testFunc(const Size& pos, float time) {
  const float n = (_gridSize.width + _gridSize.height) * time;
  if (n == 0.0f) return 1.0f;
  return std::pow((pos.width + pos.height) / n, 6.0f);
}

void FadeOutTRTiles::turnOnTile(const Vec2& pos) { setTile(pos, getOriginalTile(pos)); }

// Writes an empty quad over the tile. The original is kept by the grid, so turnOnTile can bring it
// back.
void FadeOutTRTiles::turnOffTile(const Vec2& pos) { setTile(pos, Quad3()); }

void FadeOutTRTiles::transformTile(const Vec2& pos, float distance) {
  TiledGrid3D* grid = tiledGrid();
  if (!grid) return;
  Quad3 q = getOriginalTile(pos);
  // Pulls the sides in towards the middle. With step 40 and distance 0.25, dx is 20 * 0.75 = 15,
  // which leaves a tile 10 wide; distance 1 leaves it whole.
  const float dx = grid->getStep().x / 2.0f * (1.0f - distance), dy = grid->getStep().y / 2.0f * (1.0f - distance);
  q.bl.x += dx;
  q.bl.y += dy;
  q.br.x -= dx;
  q.br.y += dy;
  q.tl.x += dx;
  q.tl.y -= dy;
  q.tr.x -= dx;
  q.tr.y -= dy;
  setTile(pos, q);
}

void FadeOutTRTiles::update(float t) {
  if (!tiledGrid()) return;
  each_tile(columns(), rows(), [&](int i, int j, const Vec2& pos) {
    // Each tile is rewritten at each update, whole ones included, so time that runs backwards
    // restores what was faded.
    const float distance = testFunc(Size(static_cast<float>(i), static_cast<float>(j)), t);
    if (distance == 0.0f)
      turnOffTile(pos);
    else if (distance < 1.0f)
      transformTile(pos, distance);
    else
      turnOnTile(pos);
  });
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize) {
  return make_effect<FadeOutBLTiles>(
      [&](FadeOutBLTiles* a) { return a->TiledGrid3DAction::initWithDuration(duration, gridSize); });
}

// The front starts at the far corner and moves towards (0, 0). On 4 x 4 at t = 0.5, n is 4 and
// tile (3, 3) gets (4 / 6)^6 = 0.088. Tile (0, 0) would divide by zero and is given 1.
float FadeOutBLTiles::testFunc(const Size& pos, float time) {
  const float n = (_gridSize.width + _gridSize.height) * (1.0f - time);
  if (pos.width + pos.height == 0.0f) return 1.0f;
  return std::pow(n / (pos.width + pos.height), 6.0f);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize) {
  return make_effect<FadeOutUpTiles>(
      [&](FadeOutUpTiles* a) { return a->TiledGrid3DAction::initWithDuration(duration, gridSize); });
}

// Looks at the row alone, so a whole row fades together: with 4 rows at t = 0.5, n is 2 and row 1
// gets 0.016 while row 2 is whole.
float FadeOutUpTiles::testFunc(const Size& pos, float time) {
  const float n = _gridSize.height * time;
  if (n == 0.0f) return 1.0f;
  return std::pow(pos.height / n, 6.0f);
}

// Closes the tile in height and keeps its full width, like a blind.
void FadeOutUpTiles::transformTile(const Vec2& pos, float distance) {
  TiledGrid3D* grid = tiledGrid();
  if (!grid) return;
  Quad3 q = getOriginalTile(pos);
  const float dy = grid->getStep().y / 2.0f * (1.0f - distance);
  q.bl.y += dy;
  q.br.y += dy;
  q.tl.y -= dy;
  q.tr.y -= dy;
  setTile(pos, q);
}

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize) {
  return make_effect<FadeOutDownTiles>(
      [&](FadeOutDownTiles* a) { return a->TiledGrid3DAction::initWithDuration(duration, gridSize); });
}

// Runs from the highest row down: with 4 rows at t = 0.5, row 3 gets (2 / 3)^6 = 0.088. Row 0 is
// given 1 to avoid the division by zero.
float FadeOutDownTiles::testFunc(const Size& pos, float time) {
  const float n = _gridSize.height * (1.0f - time);
  if (pos.height == 0.0f) return 1.0f;
  return std::pow(n / pos.height, 6.0f);
}

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize) { return create(duration, gridSize, 0); }

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed) {
  return make_effect<TurnOffTiles>([&](TurnOffTiles* a) { return a->initWithDuration(duration, gridSize, seed); });
}

bool TurnOffTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed) {
  if (!TiledGrid3DAction::initWithDuration(duration, gridSize)) return false;
  _seed = seed;
  _tilesOrder.clear();
  return true;
}

void TurnOffTiles::turnOnTile(const Vec2& pos) { setTile(pos, getOriginalTile(pos)); }

void TurnOffTiles::turnOffTile(const Vec2& pos) { setTile(pos, Quad3()); }

void TurnOffTiles::startWithTarget(Node* target) {
  TiledGrid3DAction::startWithTarget(target);
  // Drawn once per run after the reseeding, so the tiles go out in one fixed order from start to
  // end.
  _tilesOrder = shuffled(static_cast<unsigned int>(columns() * rows()), _random);
}

void TurnOffTiles::update(float t) {
  const int rowsCount = rows();
  // Without rows, the division that turns a tile number into a position would fail.
  if (!tiledGrid() || rowsCount <= 0) return;
  const auto count = static_cast<unsigned int>(_tilesOrder.size());
  // Eased times leave [0, 1]; no number turns none off.
  const auto off = static_cast<unsigned int>(std::min(1.0f, std::max(0.0f, t)) * static_cast<float>(count));
  // The first off entries of the order are dark and the rest are shown: 12 tiles at t = 0.5 turn
  // off 6. As t grows the dark part only gets longer, so a tile does not flicker.
  for (unsigned int i = 0; i < count; ++i) {
    const unsigned int tile = _tilesOrder[i];
    const Vec2 pos(static_cast<float>(tile / rowsCount), static_cast<float>(tile % rowsCount));
    if (i < off)
      turnOffTile(pos);
    else
      turnOnTile(pos);
  }
}

WavesTiles3D* WavesTiles3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
  return make_effect<WavesTiles3D>(
      [&](WavesTiles3D* a) { return a->initWithDuration(duration, gridSize, waves, amplitude); });
}

void WavesTiles3D::update(float t) {
  if (!tiledGrid()) return;
  each_tile(columns(), rows(), [&](int, int, const Vec2& pos) {
    Quad3 q = getOriginalTile(pos);
    // Takes the height from one corner and gives it to all four, so the tile stays flat and floats
    // as a whole. The value replaces the original z and is not added to it.
    const float z = std::sin(t * kPi * _waves * 2 + (q.bl.y + q.bl.x) * 0.01f) * _amplitude * _amplitudeRate;
    q.bl.z = q.br.z = q.tl.z = q.tr.z = z;
    setTile(pos, q);
  });
}

JumpTiles3D* JumpTiles3D::create(float duration, const Size& gridSize, unsigned int jumps, float amplitude) {
  return make_effect<JumpTiles3D>(
      [&](JumpTiles3D* a) { return a->initWithDuration(duration, gridSize, jumps, amplitude); });
}

void JumpTiles3D::update(float t) {
  if (!tiledGrid()) return;
  // sinz2 runs half a turn behind and is thus the opposite of sinz. With 2 jumps, amplitude 10 and
  // t = 0.125, tiles with an even i + j stand at 10 and the others at -10, like a chessboard.
  const float sinz = std::sin(kPi * t * _waves * 2) * _amplitude * _amplitudeRate;
  const float sinz2 = std::sin(kPi * (t * _waves * 2 + 1)) * _amplitude * _amplitudeRate;
  each_tile(columns(), rows(), [&](int i, int j, const Vec2& pos) {
    setTile(pos, offset(getOriginalTile(pos), 0.0f, 0.0f, (i + j) % 2 == 0 ? sinz : sinz2));
  });
}

SplitRows* SplitRows::create(float duration, unsigned int rows) {
  return make_effect<SplitRows>([&](SplitRows* a) { return a->initWithDuration(duration, rows); });
}

bool SplitRows::initWithDuration(float duration, unsigned int rows) {
  // One column with the given number of rows; whether that number is acceptable is left to the
  // grid size test in the base.
  return TiledGrid3DAction::initWithDuration(duration, Size(1.0f, static_cast<float>(rows)));
}

void SplitRows::startWithTarget(Node* target) {
  TiledGrid3DAction::startWithTarget(target);
  // Read at each start, so a repeated run follows a window that has changed size.
  _winSize = Director::winSizeOrDefault();
}

void SplitRows::update(float t) {
  if (!tiledGrid()) return;
  for (int j = 0; j < rows(); ++j) {
    const Vec2 pos(0.0f, static_cast<float>(j));
    // Even rows slide left and odd rows right, by a full window width at t = 1: with a width of
    // 480, t = 0.5 moves them 240.
    const float direction = j % 2 == 0 ? -1.0f : 1.0f;
    setTile(pos, offset(getOriginalTile(pos), direction * _winSize.width * t, 0.0f, 0.0f));
  }
}

SplitCols* SplitCols::create(float duration, unsigned int cols) {
  return make_effect<SplitCols>([&](SplitCols* a) { return a->initWithDuration(duration, cols); });
}

bool SplitCols::initWithDuration(float duration, unsigned int cols) {
  // The transposed case of SplitRows: one row with the given number of columns.
  return TiledGrid3DAction::initWithDuration(duration, Size(static_cast<float>(cols), 1.0f));
}

void SplitCols::startWithTarget(Node* target) {
  TiledGrid3DAction::startWithTarget(target);
  _winSize = Director::winSizeOrDefault();
}

void SplitCols::update(float t) {
  if (!tiledGrid()) return;
  for (int i = 0; i < columns(); ++i) {
    const Vec2 pos(static_cast<float>(i), 0.0f);
    // Even columns move towards negative y and odd ones towards positive y, by the window height
    // at t = 1.
    const float direction = i % 2 == 0 ? -1.0f : 1.0f;
    setTile(pos, offset(getOriginalTile(pos), 0.0f, direction * _winSize.height * t, 0.0f));
  }
}

}  // namespace mirel2d
