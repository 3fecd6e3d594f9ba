#include "ostrum/PolygonFill.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace ostrum {

using mirel2d::Vec2;

namespace {

// Twice the signed area of a, b, c: above 0 when they turn left.
double turn_of(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
}

// The polygon cut into y-monotone pieces, after "Computational Geometry"
// (de Berg et al.), chapter 3. Points are taken from top to bottom, and left
// to right at one height (then by index), so that no two are level: the
// order is `rank`. The status holds the edges with the inside on their right,
// ordered by where the sweep line crosses them.
class MonotonePieces {
 public:
  explicit MonotonePieces(const std::vector<Vec2>& p) : _p(p), _n(static_cast<uint32_t>(p.size())) {}

  void triangulate(std::vector<uint32_t>* out) {
    sweep();
    faces(out);
  }

 private:
  enum class Kind { START, END, SPLIT, MERGE, REGULAR };

  struct ByCrossing {
    const MonotonePieces* self;
    bool operator()(uint32_t a, uint32_t b) const {
      const double xa = self->crossing(a), xb = self->crossing(b);
      return xa != xb ? xa < xb : a < b;
    }
  };

  uint32_t prev(uint32_t i) const { return i == 0 ? _n - 1 : i - 1; }
  uint32_t next(uint32_t i) const { return i + 1 == _n ? 0 : i + 1; }
  bool above(uint32_t a, uint32_t b) const { return _rank[a] < _rank[b]; }

  // Where the sweep line crosses edge e (from point e to the next); the
  // sweep's own point for the query edge _n. A level edge is crossed at the
  // sweep point, within its ends.
  double crossing(uint32_t e) const {
    if (e == _n) return _sweepX;
    const Vec2 &a = _p[e], &b = _p[next(e)];
    if (a.y == b.y) return std::clamp(_sweepX, double(std::min(a.x, b.x)), double(std::max(a.x, b.x)));
    const double t = std::clamp((_sweepY - a.y) / (double(b.y) - a.y), 0.0, 1.0);
    return a.x + t * (double(b.x) - a.x);
  }

  Kind kind(uint32_t v) const {
    const uint32_t a = prev(v), b = next(v);
    const bool convex = turn_of(_p[a], _p[v], _p[b]) >= 0.0;
    if (above(v, a) && above(v, b)) return convex ? Kind::START : Kind::SPLIT;
    if (above(a, v) && above(b, v)) return convex ? Kind::END : Kind::MERGE;
    return Kind::REGULAR;
  }

  void insert(uint32_t e) {
    if (_where[e] != _status.end()) return;
    _where[e] = _status.insert(e).first;
    _helper[e] = e;
  }
  void erase(uint32_t e) {
    if (_where[e] == _status.end()) return;
    _status.erase(_where[e]);
    _where[e] = _status.end();
  }
  // The edge of the status just left of the sweep point; _n when none (only
  // when the polygon crosses itself).
  uint32_t leftOf() const {
    auto it = _status.lower_bound(_n);
    return it == _status.begin() ? _n : *--it;
  }
  void diagonal(uint32_t a, uint32_t b) {
    if (a == b || next(a) == b || next(b) == a) return;  // an edge already
    _diagonals.emplace_back(std::min(a, b), std::max(a, b));
  }
  // Joins v to the helper of e when that is a merge point.
  void joinMerge(uint32_t v, uint32_t e) {
    if (_kinds[_helper[e]] == Kind::MERGE) diagonal(v, _helper[e]);
  }

  void sweep() {
    std::vector<uint32_t> order(_n);
    for (uint32_t i = 0; i < _n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
      if (_p[a].y != _p[b].y) return _p[a].y > _p[b].y;
      if (_p[a].x != _p[b].x) return _p[a].x < _p[b].x;
      return a < b;
    });
    _rank.assign(_n, 0);
    for (uint32_t k = 0; k < _n; ++k) _rank[order[k]] = k;
    _kinds.resize(_n);
    for (uint32_t i = 0; i < _n; ++i) _kinds[i] = kind(i);
    _helper.assign(_n, 0);
    _where.assign(_n, _status.end());

    for (const uint32_t v : order) {
      _sweepX = _p[v].x;
      _sweepY = _p[v].y;
      const uint32_t before = prev(v);
      switch (_kinds[v]) {
        case Kind::START:
          insert(v);
          break;
        case Kind::END:
          if (_where[before] != _status.end()) joinMerge(v, before);
          erase(before);
          break;
        case Kind::SPLIT:
          if (const uint32_t left = leftOf(); left != _n) {
            diagonal(v, _helper[left]);
            _helper[left] = v;
          }
          insert(v);
          break;
        case Kind::MERGE:
          if (_where[before] != _status.end()) joinMerge(v, before);
          erase(before);
          if (const uint32_t left = leftOf(); left != _n) {
            joinMerge(v, left);
            _helper[left] = v;
          }
          break;
        case Kind::REGULAR:
          if (above(before, v)) {  // on a left side: the inside is to the right
            if (_where[before] != _status.end()) joinMerge(v, before);
            erase(before);
            insert(v);
          } else if (const uint32_t left = leftOf(); left != _n) {
            joinMerge(v, left);
            _helper[left] = v;
          }
          break;
      }
    }
    std::sort(_diagonals.begin(), _diagonals.end());
    _diagonals.erase(std::unique(_diagonals.begin(), _diagonals.end()), _diagonals.end());
  }

  // Walks the pieces the diagonals make and triangulates each. Half-edges:
  // i is the side from i to the next point, _n + 2k and _n + 2k + 1 the
  // diagonal k one way and the other.
  void faces(std::vector<uint32_t>* out) {
    const size_t halves = _n + 2 * _diagonals.size();
    // Each point's neighbours by angle, counter-clockwise (points with
    // diagonals only): the half-edge to each, or `kNone` for the previous
    // point, whose side runs the other way.
    constexpr uint32_t kNone = UINT32_MAX;
    std::vector<uint32_t> degree(_n, 0);
    for (const auto& [a, b] : _diagonals) {
      ++degree[a];
      ++degree[b];
    }
    std::vector<uint32_t> first(_n + 1, 0);
    for (uint32_t i = 0; i < _n; ++i) first[i + 1] = first[i] + (degree[i] ? degree[i] + 2 : 0);
    std::vector<std::pair<uint32_t, uint32_t>> around(first[_n]);  // (point, half-edge)
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (uint32_t i = 0; i < _n; ++i) {
      if (!degree[i]) continue;
      around[fill[i]++] = {next(i), i};
      around[fill[i]++] = {prev(i), kNone};
    }
    for (uint32_t k = 0; k < _diagonals.size(); ++k) {
      const auto [a, b] = _diagonals[k];
      around[fill[a]++] = {b, _n + 2 * k};
      around[fill[b]++] = {a, _n + 2 * k + 1};
    }
    for (uint32_t i = 0; i < _n; ++i) {
      if (!degree[i]) continue;
      const Vec2& c = _p[i];
      std::sort(around.begin() + first[i], around.begin() + first[i + 1], [&](const auto& x, const auto& y) {
        const double ax = std::atan2(double(_p[x.first].y) - c.y, double(_p[x.first].x) - c.x);
        const double ay = std::atan2(double(_p[y.first].y) - c.y, double(_p[y.first].x) - c.x);
        return ax != ay ? ax < ay : x.first < y.first;
      });
    }
    // Where half-edge h starts and ends.
    auto ends = [&](size_t h) -> std::pair<uint32_t, uint32_t> {
      if (h < _n) return {uint32_t(h), next(uint32_t(h))};
      const auto& [a, b] = _diagonals[(h - _n) / 2];
      return (h - _n) % 2 ? std::make_pair(b, a) : std::make_pair(a, b);
    };
    // The half-edge after h round its piece (inside on the left): the next
    // one clockwise from the way back.
    auto after = [&](size_t h) -> uint32_t {
      const auto [u, v] = ends(h);
      if (!degree[v]) return v;
      const uint32_t begin = first[v], count = first[v + 1] - begin;
      for (uint32_t k = 0; k < count; ++k)
        if (around[begin + k].first == u) return around[begin + (k + count - 1) % count].second;
      return kNone;
    };

    std::vector<bool> walked(halves, false);
    std::vector<uint32_t> piece;
    for (size_t start = 0; start < halves; ++start) {
      if (walked[start]) continue;
      piece.clear();
      size_t h = start;
      bool closed = false;
      while (h != kNone && !walked[h]) {
        walked[h] = true;
        piece.push_back(ends(h).first);
        h = after(h);
        if (h == start) closed = true;
      }
      if (closed) monotone(piece, out);
    }
  }

  void emit(uint32_t a, uint32_t b, uint32_t c, std::vector<uint32_t>* out) const {
    if (turn_of(_p[a], _p[b], _p[c]) < 0.0) std::swap(b, c);
    out->insert(out->end(), {a, b, c});
  }

  // One y-monotone piece, counter-clockwise, by the one-stack pass.
  void monotone(const std::vector<uint32_t>& piece, std::vector<uint32_t>* out) {
    const size_t k = piece.size();
    if (k < 3) return;
    if (k == 3) return emit(piece[0], piece[1], piece[2], out);
    size_t top = 0, bottom = 0;
    for (size_t i = 1; i < k; ++i) {
      if (above(piece[i], piece[top])) top = i;
      if (above(piece[bottom], piece[i])) bottom = i;
    }
    // From the top, counter-clockwise, runs the left chain down to the bottom.
    _sorted.clear();
    for (size_t i = top; i != bottom; i = (i + 1) % k) _sorted.emplace_back(piece[i], true);
    for (size_t i = bottom; _sorted.size() < k; i = (i + 1) % k) _sorted.emplace_back(piece[i], false);
    std::sort(_sorted.begin(), _sorted.end(), [this](const auto& a, const auto& b) { return above(a.first, b.first); });

    std::vector<std::pair<uint32_t, bool>>& stack = _stack;
    stack.assign(_sorted.begin(), _sorted.begin() + 2);
    for (size_t j = 2; j + 1 < k; ++j) {
      const auto u = _sorted[j];
      if (u.second != stack.back().second) {
        // Across to the other chain: a fan to every point on the stack.
        for (size_t s = stack.size() - 1; s > 0; --s) emit(u.first, stack[s].first, stack[s - 1].first, out);
        const auto last = stack.back();
        stack.assign({last, u});
      } else {
        // Down the same chain: cut off what the new point sees.
        auto last = stack.back();
        stack.pop_back();
        while (!stack.empty()) {
          const double turn = turn_of(_p[stack.back().first], _p[last.first], _p[u.first]);
          if (u.second ? !(turn > 0.0) : !(turn < 0.0)) break;
          emit(stack.back().first, last.first, u.first, out);
          last = stack.back();
          stack.pop_back();
        }
        stack.push_back(last);
        stack.push_back(u);
      }
    }
    const uint32_t end = _sorted[k - 1].first;
    for (size_t s = stack.size() - 1; s > 0; --s) emit(end, stack[s].first, stack[s - 1].first, out);
  }

  const std::vector<Vec2>& _p;
  const uint32_t _n;
  std::vector<uint32_t> _rank;
  std::vector<Kind> _kinds;
  std::vector<uint32_t> _helper;
  std::set<uint32_t, ByCrossing> _status{ByCrossing{this}};
  std::vector<std::set<uint32_t, ByCrossing>::iterator> _where;
  double _sweepX = 0, _sweepY = 0;
  std::vector<std::pair<uint32_t, uint32_t>> _diagonals;
  std::vector<std::pair<uint32_t, bool>> _sorted;  // a piece's points, top down, and whether on its left chain
  std::vector<std::pair<uint32_t, bool>> _stack;
};

}  // namespace

void triangulatePolygon(const std::vector<Vec2>& polygon, std::vector<uint32_t>* triangles) {
  if (polygon.size() < 3 || polygon.size() >= UINT32_MAX / 4) return;
  const size_t before = triangles->size();
  MonotonePieces(polygon).triangulate(triangles);
  // Pieces of a polygon that crosses itself may overlap: never more than a simple one has.
  triangles->resize(std::min(triangles->size(), before + 3 * (polygon.size() - 2)));
}

}  // namespace ostrum
