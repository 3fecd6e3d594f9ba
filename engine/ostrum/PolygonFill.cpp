#include "ostrum/PolygonFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace ostrum {

using mirel2d::Vec2;

namespace {

constexpr uint32_t kNil = UINT32_MAX;

struct Point {
  double x, y;
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// The sweep's order: top to bottom, and left to right at one height (so that
// a level edge runs from its left end down to its right one).
bool before(const Point& a, const Point& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); }

// Twice the signed area of a, b, c: above 0 when they turn left.
double turn_of(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether a and b are one point but for the rounding of crossings (a few
// float steps): a piece takes only the first, as a step that short could
// turn any way and hide a corner from the stack.
bool close(const Point& a, const Point& b) {
  const double scale = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  const double tolerance = scale * 4.8e-7;  // 4 float steps
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

struct OrderNode {
  uint32_t parent, child[2], size, priority;  // child[0] left, child[1] right
};

// The edges the sweep line crosses, left to right. A treap ordered by place
// rather than by key: edges go in next to a given one, so that an order the
// arithmetic gets slightly wrong never breaks the tree, and sizes tell which
// of two edges comes first.
class Order {
 public:
  Order(std::vector<OrderNode>& nodes, size_t count) : _nodes(nodes) {
    _nodes.assign(count, OrderNode{kNil, {kNil, kNil}, 0, 0});
    for (size_t i = 0; i < count; ++i) {
      uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B9u + 0x7F4A7C15u;
      h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
      h = (h ^ (h >> 13)) * 0xC2B2AE35u;
      _nodes[i].priority = h ^ (h >> 16);
    }
  }

  uint32_t prev(uint32_t x) const { return neighbour(x, 0); }
  uint32_t next(uint32_t x) const { return neighbour(x, 1); }
  uint32_t last() const {
    uint32_t x = _root;
    if (x != kNil)
      while (_nodes[x].child[1] != kNil) x = _nodes[x].child[1];
    return x;
  }
  size_t rank(uint32_t x) const {
    size_t r = size(_nodes[x].child[0]);
    for (uint32_t p = _nodes[x].parent; p != kNil; x = p, p = _nodes[p].parent)
      if (_nodes[p].child[1] == x) r += size(_nodes[p].child[0]) + 1;
    return r;
  }
  // The first edge for which `rightOf` holds, when it holds from some edge on.
  template <class RightOf>
  uint32_t firstWhere(RightOf rightOf) const {
    uint32_t found = kNil;
    for (uint32_t x = _root; x != kNil;) {
      const bool right = rightOf(x);
      if (right) found = x;
      x = _nodes[x].child[right ? 0 : 1];
    }
    return found;
  }

  // Puts x just right of `at` (first of all for kNil).
  void insertAfter(uint32_t at, uint32_t x) {
    OrderNode& node = _nodes[x];
    node = OrderNode{kNil, {kNil, kNil}, 1, node.priority};
    if (_root == kNil) {
      _root = x;
      return;
    }
    // The leftmost place of what lies right of `at`, or just right of `at`.
    uint32_t p = at == kNil ? _root : _nodes[at].child[1];
    int side = 0;
    if (p == kNil) {
      p = at;
      side = 1;
    } else {
      while (_nodes[p].child[0] != kNil) p = _nodes[p].child[0];
    }
    _nodes[p].child[side] = x;
    node.parent = p;
    for (uint32_t a = p; a != kNil; a = _nodes[a].parent) ++_nodes[a].size;
    while (node.parent != kNil && _nodes[node.parent].priority < node.priority) rotateUp(x);
  }

  void erase(uint32_t x) {
    const uint32_t* child = _nodes[x].child;
    while (child[0] != kNil && child[1] != kNil)
      rotateUp(child[_nodes[child[0]].priority > _nodes[child[1]].priority ? 0 : 1]);
    const uint32_t only = child[0] != kNil ? child[0] : child[1];
    const uint32_t p = _nodes[x].parent;
    replaceChild(p, x, only);
    for (uint32_t a = p; a != kNil; a = _nodes[a].parent) --_nodes[a].size;
  }

 private:
  // The edge next to x on `side` (0 left, 1 right).
  uint32_t neighbour(uint32_t x, int side) const {
    if (_nodes[x].child[side] != kNil) {
      for (x = _nodes[x].child[side]; _nodes[x].child[1 - side] != kNil;) x = _nodes[x].child[1 - side];
      return x;
    }
    uint32_t p = _nodes[x].parent;
    for (; p != kNil && _nodes[p].child[side] == x; p = _nodes[p].parent) x = p;
    return p;
  }
  uint32_t size(uint32_t x) const { return x == kNil ? 0 : _nodes[x].size; }
  void resize(uint32_t x) { _nodes[x].size = 1 + size(_nodes[x].child[0]) + size(_nodes[x].child[1]); }
  void replaceChild(uint32_t parent, uint32_t from, uint32_t to) {
    if (parent == kNil)
      _root = to;
    else
      _nodes[parent].child[_nodes[parent].child[0] == from ? 0 : 1] = to;
    if (to != kNil) _nodes[to].parent = parent;
  }
  // x takes its parent's place, the parent becoming its child.
  void rotateUp(uint32_t x) {
    const uint32_t p = _nodes[x].parent, g = _nodes[p].parent;
    const int side = _nodes[p].child[0] == x ? 0 : 1;
    const uint32_t moved = _nodes[x].child[1 - side];
    _nodes[p].child[side] = moved;
    if (moved != kNil) _nodes[moved].parent = p;
    _nodes[x].child[1 - side] = p;
    _nodes[p].parent = x;
    replaceChild(g, p, x);
    resize(p);
    resize(x);
  }

  std::vector<OrderNode>& _nodes;
  uint32_t _root = kNil;
};

enum Side : uint8_t { TOP, LEFT, RIGHT };

// An inside region's piece or, after two regions met, its two pieces (left
// and right of the meeting point, `other` the right one).
struct Region {
  int32_t piece = -1, other = -1;
};
struct Edge {
  uint32_t top = kNil, bottom = kNil;  // points, top first in the sweep's order; kNil: no edge
  int dir = 0;                         // +1 where the ring runs up the edge, -1 down it
  int winding = 0;                     // of the region right of the edge
  Region region;                       // the region right of the edge
  bool active = false;
};
struct Crossing {
  Point at;
  uint32_t a, b;  // a just left of b when found
};
// Whether x comes after y: the heap of crossings keeps the first on top.
bool later(const Crossing& x, const Crossing& y) { return before(y.at, x.at); }
// A piece's stack of points not yet cut off, linked top down.
struct Entry {
  uint32_t point;
  Side side;
  int32_t below;
};
struct Piece {
  int32_t top;
  uint32_t size;  // entries on the stack; 0 once finished
};

// The sweep's working memory, kept between fills so that a path filled every
// frame takes no new memory; given back after more than kKeptPoints points
// (the ring's and its crossings).
struct Scratch {
  std::vector<Point> points;  // the ring's, then the crossings met
  std::vector<Edge> edges;    // edge i runs from point i to the next
  std::vector<uint32_t> sorted;
  std::vector<OrderNode> order;
  std::vector<Crossing> crossings;
  std::vector<uint32_t> above, below;
  std::vector<Entry> entries;
  std::vector<Piece> pieces;
};
constexpr size_t kKeptPoints = 1u << 17;

// The sweep. Between two neighbouring edges lies a region whose winding is
// the sum of the edges' directions to its left; an inside region (winding
// not 0) is y-monotone from the point it starts at to the one it ends at,
// and is triangulated as its sides grow, by the one-stack pass over a
// monotone polygon. A point inside a region splits it along a diagonal to
// the last point the region took; two regions that meet go on as one whose
// next point is joined to the meeting point by a diagonal. Every point of
// the ring and every crossing that bounds a region is a corner of its
// triangles, so neighbouring triangles share their corners.
class NonzeroSweep {
 public:
  NonzeroSweep(const std::vector<Vec2>& ring, Scratch& s, std::vector<Vec2>* out)
      : _p(s.points),
        _e(s.edges),
        _sorted(s.sorted),
        _order(s.order, ring.size()),
        _crossings(s.crossings),
        _above(s.above),
        _below(s.below),
        _entries(s.entries),
        _pieces(s.pieces),
        _out(*out) {
    const uint32_t n = static_cast<uint32_t>(ring.size());
    _p.clear();
    for (const Vec2& v : ring) _p.push_back({v.x, v.y});
    _e.assign(n, Edge{});
    _crossings.clear();
    _entries.clear();
    _pieces.clear();
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t j = i + 1 == n ? 0 : i + 1;
      if (_p[i] == _p[j]) continue;  // no length: no edge
      const bool down = before(_p[i], _p[j]);
      _e[i].top = down ? i : j;
      _e[i].bottom = down ? j : i;
      _e[i].dir = down ? -1 : 1;
    }
    _sorted.resize(n);
    for (uint32_t i = 0; i < n; ++i) _sorted[i] = i;
    std::sort(_sorted.begin(), _sorted.end(),
              [this](uint32_t a, uint32_t b) { return before(_p[a], _p[b]) || (_p[a] == _p[b] && a < b); });
  }

  // False once the ring met itself more than kMaxFillCrossings times.
  bool run() {
    size_t next = 0;
    while (next < _sorted.size() || !_crossings.empty()) {
      if (_met > kMaxFillCrossings) return false;
      // A crossing goes before a point of the ring at the same place.
      if (!_crossings.empty() && (next == _sorted.size() || !before(_p[_sorted[next]], _crossings.front().at))) {
        std::pop_heap(_crossings.begin(), _crossings.end(), later);
        const Crossing c = _crossings.back();
        _crossings.pop_back();
        if (!_e[c.a].active || !_e[c.b].active || _order.next(c.a) != c.b || !crosses(c.a, c.b)) continue;
        ++_met;
        crossingAt(c);
      } else {
        size_t end = next + 1;
        while (end < _sorted.size() && _p[_sorted[end]] == _p[_sorted[next]]) ++end;
        vertexAt(next, end);
        next = end;
      }
    }
    return _met <= kMaxFillCrossings;
  }

 private:
  // Above 0 when q lies right of edge e (seen from the sweep).
  double side(uint32_t e, const Point& q) const { return turn_of(_p[_e[e].top], _p[_e[e].bottom], q); }

  // Whether a, now just left of b, is right of it where the first of them ends.
  bool crosses(uint32_t a, uint32_t b) const {
    const Point &ea = _p[_e[a].bottom], &eb = _p[_e[b].bottom];
    if (ea == eb) return false;
    return before(ea, eb) ? side(b, ea) > 0.0 : side(a, eb) < 0.0;
  }

  // Where a and b cross, kept between the sweep point and the first end.
  Point crossingOf(uint32_t a, uint32_t b) const {
    const Point &top = _p[_e[a].top], &bottom = _p[_e[a].bottom];
    const double da = side(b, top), db = side(b, bottom);
    Point x = _sweep;
    if (da != db) {
      // Rounded as the triangles will be, so that every test below sees the points drawn.
      const double t = std::clamp(da / (da - db), 0.0, 1.0);
      x = {static_cast<float>(top.x + t * (bottom.x - top.x)), static_cast<float>(top.y + t * (bottom.y - top.y))};
    }
    const Point& end = before(bottom, _p[_e[b].bottom]) ? bottom : _p[_e[b].bottom];
    if (before(x, _sweep)) x = _sweep;
    if (before(end, x)) x = end;
    return x;
  }

  void check(uint32_t a, uint32_t b) {
    if (a == kNil || b == kNil || !crosses(a, b)) return;
    _crossings.push_back({crossingOf(a, b), a, b});
    std::push_heap(_crossings.begin(), _crossings.end(), later);
  }

  // The points [begin, end) of _sorted, all at one place.
  void vertexAt(size_t begin, size_t end) {
    const uint32_t at = _sorted[begin];
    const Point p = _p[at];
    _sweep = p;
    _above.clear();
    _below.clear();
    // The edges ending here are a run of the order (edges through the point
    // may lie among them); each edge starting here goes in below it.
    const uint32_t n = static_cast<uint32_t>(_e.size());
    uint32_t lo = kNil, hi = kNil;
    size_t loRank = 0, hiRank = 0;
    for (size_t k = begin; k < end; ++k) {
      const uint32_t i = _sorted[k];
      for (const uint32_t e : {i == 0 ? n - 1 : i - 1, i}) {
        if (_e[e].top == i) _below.push_back(e);
        if (_e[e].bottom != i || !_e[e].active) continue;
        const size_t r = _order.rank(e);
        if (lo == kNil || r < loRank) lo = e, loRank = r;
        if (hi == kNil || r > hiRank) hi = e, hiRank = r;
      }
    }
    uint32_t lft, rgt;
    if (lo == kNil) {
      rgt = _order.firstWhere([&](uint32_t e) { return side(e, p) < 0.0; });
      lft = rgt == kNil ? _order.last() : _order.prev(rgt);
    } else {
      lft = _order.prev(lo);
      rgt = _order.next(hi);
    }
    // Edges passing through the point take part as if cut there.
    for (; lft != kNil && side(lft, p) == 0.0; lft = _order.prev(lft)) {
      if (hi == kNil) hi = lft;
      lo = lft;
    }
    for (; rgt != kNil && side(rgt, p) == 0.0; rgt = _order.next(rgt)) {
      if (lo == kNil) lo = rgt;
      hi = rgt;
    }
    if (lo != kNil) {
      for (uint32_t e = lo;; e = _order.next(e)) {
        _above.push_back(e);
        if (!(_p[_e[e].bottom] == p)) {
          _below.push_back(e);  // goes on below the point: the ring touches itself here
          ++_met;
        }
        if (e == hi) break;
      }
    }
    // Left to right by direction below the point (a level edge last).
    std::stable_sort(_below.begin(), _below.end(), [this](uint32_t u, uint32_t v) {
      const Point &ut = _p[_e[u].top], &ub = _p[_e[u].bottom], &vt = _p[_e[v].top], &vb = _p[_e[v].bottom];
      const double c = (ub.x - ut.x) * (vb.y - vt.y) - (ub.y - ut.y) * (vb.x - vt.x);
      return c != 0.0 ? c > 0.0 : u < v;
    });
    apply(at, lft, rgt);
  }

  void crossingAt(const Crossing& c) {
    _sweep = c.at;
    _p.push_back(c.at);
    _above.assign({c.a, c.b});
    _below.assign({c.b, c.a});
    apply(static_cast<uint32_t>(_p.size() - 1), _order.prev(c.a), _order.next(c.b));
  }

  // At point `at`, the edges _above (a run of the order between lft and rgt)
  // give way to the edges _below.
  void apply(uint32_t at, uint32_t lft, uint32_t rgt) {
    const Region outer = lft == kNil ? Region{} : _e[lft].region;
    const Region inner = _above.empty() ? outer : _e[_above.back()].region;
    for (size_t i = 0; i + 1 < _above.size(); ++i) finish(_e[_above[i]].region, at);
    for (const uint32_t e : _above) {
      _order.erase(e);
      _e[e].active = false;
    }
    Region left = outer, right = inner;
    if (_above.empty()) {
      if (!_below.empty() && outer.piece >= 0) split(outer, at, &left, &right);
    } else {
      left = onRight(outer, at);
      right = onLeft(inner, at);
      if (_below.empty()) left = right = meet(left, right);
    }
    int winding = lft == kNil ? 0 : _e[lft].winding;
    uint32_t prev = lft;
    for (const uint32_t e : _below) {
      _order.insertAfter(prev, e);
      _e[e].active = true;
      winding += _e[e].dir;
      _e[e].winding = winding;
      _e[e].region = winding != 0 && e != _below.back() ? Region{newPiece(at), -1} : Region{};
      prev = e;
    }
    if (lft != kNil) _e[lft].region = left;
    if (!_below.empty()) _e[_below.back()].region = right;

    if (_below.empty()) return check(lft, rgt);
    check(lft, _below.front());
    for (size_t i = 0; i + 1 < _below.size(); ++i) check(_below[i], _below[i + 1]);
    check(_below.back(), rgt);
  }

  // The region's right side reaches `at`.
  Region onRight(Region r, uint32_t at) {
    if (r.piece < 0) return r;
    if (r.other >= 0) {
      finish(r.other, at);  // the diagonal from the meeting point closes the right piece
      r.other = -1;
    }
    add(r.piece, at, RIGHT);
    return r;
  }
  // The region's left side reaches `at`.
  Region onLeft(Region r, uint32_t at) {
    if (r.piece < 0) return r;
    if (r.other >= 0) {
      finish(r.piece, at);
      r = {r.other, -1};
    }
    add(r.piece, at, LEFT);
    return r;
  }
  // Two regions end in `at` from either side and go on below it as one.
  static Region meet(const Region& left, const Region& right) {
    if (left.piece < 0) return right;
    if (right.piece < 0) return left;
    return {left.piece, right.piece};
  }
  // `at` lies inside the region: it goes on as two, left and right of `at`.
  void split(const Region& r, uint32_t at, Region* left, Region* right) {
    if (r.other >= 0) {
      add(r.piece, at, RIGHT);
      add(r.other, at, LEFT);
      *left = {r.piece, -1};
      *right = {r.other, -1};
      return;
    }
    // The diagonal from the region's last point: a new piece on the side it
    // does not lie on.
    const Entry last = _entries[_pieces[r.piece].top];
    const int32_t fresh = newPiece(last.point);
    if (last.side == LEFT) {
      add(r.piece, at, LEFT);
      add(fresh, at, RIGHT);
      *left = {fresh, -1};
      *right = {r.piece, -1};
    } else {
      add(r.piece, at, RIGHT);
      add(fresh, at, LEFT);
      *left = {r.piece, -1};
      *right = {fresh, -1};
    }
  }
  void finish(const Region& r, uint32_t at) {
    if (r.piece >= 0) finish(r.piece, at);
    if (r.other >= 0) finish(r.other, at);
  }

  int32_t newPiece(uint32_t top) {
    _entries.push_back({top, TOP, -1});
    _pieces.push_back({static_cast<int32_t>(_entries.size() - 1), 1});
    return static_cast<int32_t>(_pieces.size() - 1);
  }

  // The next point down one side of a piece, by the one-stack pass.
  void add(int32_t id, uint32_t v, Side side) {
    Piece& piece = _pieces[id];
    if (piece.size == 0) return;
    const bool across = piece.size > 1 && _entries[piece.top].side != side;
    if (across) {
      // Across from the last point: v sees every point on the stack.
      for (int32_t s = piece.top; _entries[s].below >= 0; s = _entries[s].below)
        emit(v, _entries[s].point, _entries[_entries[s].below].point);
      _entries[piece.top].below = -1;
      piece.size = 1;
    }
    if (close(_p[_entries[piece.top].point], _p[v])) {
      // The last point again: down the same side nothing changes; across,
      // both sides meet there and the piece starts anew from it.
      if (across) _entries[piece.top].side = TOP;
      return;
    }
    if (!across && piece.size > 1) {
      // Down the same side: cut off what v sees.
      int32_t s = piece.top;
      for (int32_t under = _entries[s].below; under >= 0; s = under, under = _entries[s].below) {
        const double turn = turn_of(_p[_entries[under].point], _p[_entries[s].point], _p[v]);
        if (side == LEFT ? turn < 0.0 : turn > 0.0) break;  // reflex: v does not see past it
        emit(_entries[under].point, _entries[s].point, v);
        --piece.size;
      }
      piece.top = s;
    }
    _entries.push_back({v, side, piece.top});
    piece.top = static_cast<int32_t>(_entries.size() - 1);
    ++piece.size;
  }

  // The piece's last point: it sees every point on the stack.
  void finish(int32_t id, uint32_t v) {
    Piece& piece = _pieces[id];
    if (piece.size == 0) return;
    for (int32_t s = piece.top; _entries[s].below >= 0; s = _entries[s].below)
      emit(v, _entries[s].point, _entries[_entries[s].below].point);
    piece.size = 0;
  }

  void emit(uint32_t a, uint32_t b, uint32_t c) {
    const double turn = turn_of(_p[a], _p[b], _p[c]);
    if (turn == 0.0) return;  // no area
    if (turn < 0.0) std::swap(b, c);
    for (const uint32_t i : {a, b, c}) _out.emplace_back(static_cast<float>(_p[i].x), static_cast<float>(_p[i].y));
  }

  std::vector<Point>& _p;
  std::vector<Edge>& _e;
  std::vector<uint32_t>& _sorted;
  Order _order;
  std::vector<Crossing>& _crossings;  // a heap, the first on top
  Point _sweep{0, 0};
  size_t _met = 0;  // crossings and touches so far
  std::vector<uint32_t>&_above, &_below;
  std::vector<Entry>& _entries;
  std::vector<Piece>& _pieces;
  std::vector<Vec2>& _out;
};

}  // namespace

bool fillNonzero(const std::vector<Vec2>& ring, std::vector<Vec2>* triangles) {
  if (ring.size() < 3 || ring.size() >= UINT32_MAX / 4) return true;
  for (const Vec2& v : ring)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return true;
  thread_local Scratch scratch;
  const size_t had = triangles->size();
  const bool filled = NonzeroSweep(ring, scratch, triangles).run();
  if (!filled) triangles->resize(had);
  if (scratch.points.size() > kKeptPoints) scratch = Scratch{};
  return filled;
}

}  // namespace ostrum
