#pragma once
// Grid effects: actions that deform a NodeGrid's drawing through a grid.
// Starting one gives the node a new grid of the effect's size (or reuses the
// node's grid when asked to) and activates it; the grid stays active after
// the effect until a StopGrid. Effects with randomness draw from their own
// seeded source, reseeded at each start, so a run is reproducible.

#include <cstdint>
#include <vector>

#include "2d/Grid.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace mirel2d {

class NodeGrid;

// A small deterministic generator (the same numbers on every platform).
class GridRandom {
 public:
  explicit GridRandom(uint32_t seed = 0) { reseed(seed); }
  void reseed(uint32_t seed) { _state = seed * 2654435761u + 0x9E3779B9u; }
  uint32_t next();
  // Uniform in [0, n); n below 1 counts as 1.
  int below(int n);

 private:
  uint32_t _state = 1;
};

class GridAction : public ActionInterval {
 public:
  GridAction() = default;
  // False for a degenerate grid size (see GridBase::initWithSize).
  bool initWithDuration(float duration, const Size& gridSize);
  // A new grid of the effect's kind; null for the abstract base.
  virtual GridBase* getGrid() { return nullptr; }
  void startWithTarget(Node* target) override;
  const Size& getGridSize() const { return _gridSize; }
  uint32_t getRandomSeed() const { return _seed; }
  void setRandomSeed(uint32_t seed) { _seed = seed; }

 protected:
  virtual bool tiled() const { return false; }
  NodeGrid* gridNode() const;
  GridBase* targetGrid() const;
  // A random integer in [-range, range); none for a range below 1. A range
  // from script is bounded first, so that doubling it cannot overflow.
  int shake(int range);
  Size _gridSize;
  Rect _gridRect;
  uint32_t _seed = 0;
  GridRandom _random;
};

class Grid3DAction : public GridAction {
 public:
  Grid3DAction() = default;
  GridBase* getGrid() override;
  // The rectangle of the grid in use (of the target's grid rect before a start).
  Rect getGridRect() const;
  Vec3 getVertex(const Vec2& position) const;
  Vec3 getOriginalVertex(const Vec2& position) const;
  void setVertex(const Vec2& position, const Vec3& vertex);

 protected:
  Grid3D* grid3D() const;
  // Calls f(i, j, vertex) for each grid point and stores the vertex.
  template <class F>
  void eachVertex(F f, int from = 0, int inset = 0);
};

class TiledGrid3DAction : public GridAction {
 public:
  TiledGrid3DAction() = default;
  GridBase* getGrid() override;
  Quad3 getTile(const Vec2& position) const;
  Quad3 getOriginalTile(const Vec2& position) const;
  void setTile(const Vec2& position, const Quad3& coords);

 protected:
  bool tiled() const override { return true; }
  TiledGrid3D* tiledGrid() const;
  int columns() const { return static_cast<int>(_gridSize.width); }
  int rows() const { return static_cast<int>(_gridSize.height); }
};

class ReuseGrid : public ActionInstant {
 public:
  ReuseGrid() = default;
  static ReuseGrid* create(int times);
  bool initWithTimes(int times);

 protected:
  void perform() override;

 private:
  int _times = 0;
};

class StopGrid : public ActionInstant {
 public:
  StopGrid() = default;
  static StopGrid* create();

 protected:
  void perform() override;
};

// ---------------------------------------------------------------- mesh effects

// The amplitude pair of the wave-like effects.
#define MX_GRID_AMPLITUDE                                         \
  float getAmplitude() const { return _amplitude; }               \
  void setAmplitude(float amplitude) { _amplitude = amplitude; }  \
  float getAmplitudeRate() const { return this->_amplitudeRate; } \
  void setAmplitudeRate(float rate) { this->_amplitudeRate = rate; }

// The effects made of a count of waves (or jumps) and an amplitude.
template <class Base>
class WaveEffect : public Base {
 public:
  bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude) {
    if (!Base::initWithDuration(duration, gridSize)) return false;
    _waves = waves;
    _amplitude = amplitude;
    this->_amplitudeRate = 1.0f;
    return true;
  }
  MX_GRID_AMPLITUDE

 protected:
  unsigned int _waves = 0;
  float _amplitude = 0.0f;
};

#define MX_WAVE_EFFECT(Name, Base)                                                                  \
  class Name : public WaveEffect<Base> {                                                            \
   public:                                                                                          \
    static Name* create(float duration, const Size& gridSize, unsigned int waves, float amplitude); \
    void update(float t) override;                                                                  \
  };
MX_WAVE_EFFECT(Waves3D, Grid3DAction)
MX_WAVE_EFFECT(Liquid, Grid3DAction)
MX_WAVE_EFFECT(WavesTiles3D, TiledGrid3DAction)
MX_WAVE_EFFECT(JumpTiles3D, TiledGrid3DAction)
#undef MX_WAVE_EFFECT

class FlipX3D : public Grid3DAction {
 public:
  static FlipX3D* create(float duration);
  bool initWithDuration(float duration);
  virtual bool initWithSize(const Size& gridSize, float duration);
  void update(float t) override;
};

class FlipY3D : public FlipX3D {
 public:
  static FlipY3D* create(float duration);
  void update(float t) override;
};

class Lens3D : public Grid3DAction {
 public:
  static Lens3D* create(float duration, const Size& gridSize, const Vec2& position, float radius);
  bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius);
  float getLensEffect() const { return _lensEffect; }
  void setLensEffect(float lensEffect) { _lensEffect = lensEffect; }
  void setConcave(bool concave) { _concave = concave; }
  const Vec2& getPosition() const { return _position; }
  void setPosition(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 _position;
  float _radius = 0.0f;
  float _lensEffect = 0.7f;
  bool _concave = false;
  bool _dirty = true;
};

class Ripple3D : public Grid3DAction {
 public:
  static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position, float radius, unsigned int waves,
                          float amplitude);
  bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius, unsigned int waves,
                        float amplitude);
  MX_GRID_AMPLITUDE
  const Vec2& getPosition() const { return _position; }
  void setPosition(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 _position;
  float _radius = 0.0f;
  unsigned int _waves = 0;
  float _amplitude = 0.0f;
};

class Shaky3D : public Grid3DAction {
 public:
  static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
  bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
  void update(float t) override;

 private:
  int _randrange = 0;
  bool _shakeZ = false;
};

class Waves : public Grid3DAction {
 public:
  static Waves* create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                       bool vertical);
  bool initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                        bool vertical);
  MX_GRID_AMPLITUDE
  void update(float t) override;

 private:
  unsigned int _waves = 0;
  float _amplitude = 0.0f;
  bool _vertical = false;
  bool _horizontal = false;
};

class Twirl : public Grid3DAction {
 public:
  static Twirl* create(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                       float amplitude);
  bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls,
                        float amplitude);
  MX_GRID_AMPLITUDE
  const Vec2& getPosition() const { return _position; }
  void setPosition(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 _position;
  unsigned int _twirls = 0;
  float _amplitude = 0.0f;
};

class PageTurn3D : public Grid3DAction {
 public:
  static PageTurn3D* create(float duration, const Size& gridSize);
  void update(float t) override;
};

// ---------------------------------------------------------------- tile effects

class ShakyTiles3D : public TiledGrid3DAction {
 public:
  static ShakyTiles3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
  bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
  void update(float t) override;

 private:
  int _randrange = 0;
  bool _shakeZ = false;
};

// Shatters once, at the first update, and stays so.
class ShatteredTiles3D : public TiledGrid3DAction {
 public:
  static ShatteredTiles3D* create(float duration, const Size& gridSize, int range, bool shatterZ);
  bool initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  int _randrange = 0;
  bool _once = false;
  bool _shatterZ = false;
};

class ShuffleTiles : public TiledGrid3DAction {
 public:
  static ShuffleTiles* create(float duration, const Size& gridSize, unsigned int seed);
  bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
  // In tiles, where the tile at pos goes; zero before the first start or out of range.
  Size getDelta(const Size& pos) const;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::vector<unsigned int> _tilesOrder;
};

class FadeOutTRTiles : public TiledGrid3DAction {
 public:
  static FadeOutTRTiles* create(float duration, const Size& gridSize);
  // 0: the tile is off; below 1: shrunk by that much; 1 or more: whole.
  virtual float testFunc(const Size& pos, float time);
  void turnOnTile(const Vec2& pos);
  void turnOffTile(const Vec2& pos);
  virtual void transformTile(const Vec2& pos, float distance);
  void update(float t) override;
};

class FadeOutBLTiles : public FadeOutTRTiles {
 public:
  static FadeOutBLTiles* create(float duration, const Size& gridSize);
  float testFunc(const Size& pos, float time) override;
};

class FadeOutUpTiles : public FadeOutTRTiles {
 public:
  static FadeOutUpTiles* create(float duration, const Size& gridSize);
  float testFunc(const Size& pos, float time) override;
  void transformTile(const Vec2& pos, float distance) override;
};

class FadeOutDownTiles : public FadeOutUpTiles {
 public:
  static FadeOutDownTiles* create(float duration, const Size& gridSize);
  float testFunc(const Size& pos, float time) override;
};

class TurnOffTiles : public TiledGrid3DAction {
 public:
  static TurnOffTiles* create(float duration, const Size& gridSize);
  static TurnOffTiles* create(float duration, const Size& gridSize, unsigned int seed);
  bool initWithDuration(float duration, const Size& gridSize, unsigned int seed);
  void turnOnTile(const Vec2& pos);
  void turnOffTile(const Vec2& pos);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::vector<unsigned int> _tilesOrder;
};

// Odd rows slide right, even rows left, by the window width over the duration.
class SplitRows : public TiledGrid3DAction {
 public:
  static SplitRows* create(float duration, unsigned int rows);
  bool initWithDuration(float duration, unsigned int rows);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Size _winSize;
};

// Odd columns slide up, even columns down, by the window height.
class SplitCols : public TiledGrid3DAction {
 public:
  static SplitCols* create(float duration, unsigned int cols);
  bool initWithDuration(float duration, unsigned int cols);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Size _winSize;
};

#undef MX_GRID_AMPLITUDE

}  // namespace mirel2d
