/*
 * Draws an image as a mesh whose points can be moved, so that the picture bends or breaks into
 * tiles with them. The image is a texture handed in or a window-sized capture: beforeDraw opens
 * the capture, what is drawn next lands in it, and afterDraw closes it and blits the mesh.
 * Initialising settles size, texture and flip first, then setGridRect derives the step and has the
 * points rebuilt. One mesh shares points between neighbouring cells, the other gives each tile
 * four of its own; both keep an original copy beside the current points.
 */
#include "2d/Grid.h"

#include <cmath>

#include "2d/RenderTexture.h"
#include "base/Create.h"
#include "base/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {

// An infinity or NaN in the rectangle would spread through the step into every point of the mesh.
bool finite_rect(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The arguments choose the initWithSize overload, so one helper serves the create functions of all
// three classes.
template <class G, class... A>
G* make_grid(A&&... args) {
  return createAutoreleased<G>([&](G* grid) { return grid->initWithSize(args...); });
}

}  // namespace

// ---------------------------------------------------------------- GridBase

GridBase* GridBase::create(const Size& gridSize) { return make_grid<GridBase>(gridSize); }

GridBase* GridBase::create(const Size& gridSize, Texture2D* texture, bool flipped) {
  return make_grid<GridBase>(gridSize, texture, flipped);
}

// The capture's texture is retained apart from the capture itself, so both references are given
// back here.
GridBase::~GridBase() {
  if (_texture) _texture->release();
  if (_capture) _capture->release();
}

// Fractions are cut off, so 10.7 x 5.2 counts as 10 x 5. The out pointers may be null and are
// written only on success.
bool GridBase::gridSizeFits(const Size& gridSize, bool tiled, int* columns, int* rows) {
  const float w = gridSize.width, h = gridSize.height;
  // Also refuses NaN: every comparison with it is false.
  if (!(w >= 1.0f) || !(h >= 1.0f) || !(w <= 65536.0f) || !(h <= 65536.0f)) return false;
  // Converted only after the range test, since casting a float that the integer type cannot hold
  // is undefined.
  const auto cw = static_cast<size_t>(w), ch = static_cast<size_t>(h);
  // Tiles share no corners, so 10 x 10 needs 400 vertices tiled but 11 * 11 = 121 as a connected
  // mesh.
  if ((tiled ? cw * ch * 4 : (cw + 1) * (ch + 1)) > GridBase::kMaxVertices) return false;
  if (columns) *columns = static_cast<int>(cw);
  if (rows) *rows = static_cast<int>(ch);
  return true;
}

bool GridBase::initWithSize(const Size& gridSize) { return initWithSize(gridSize, nullptr, false, Rect::ZERO); }

bool GridBase::initWithSize(const Size& gridSize, const Rect& rect) {
  return initWithSize(gridSize, nullptr, false, rect);
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped) {
  return initWithSize(gridSize, texture, flipped, Rect::ZERO);
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect) {
  const Size oldSize = _gridSize;
  // Stored before the check because gridCounts is given no size; a refused size is replaced by the
  // old one.
  _gridSize = gridSize;
  if (!gridCounts(nullptr, nullptr) || !finite_rect(rect)) {
    log("GridBase::initWithSize: invalid grid %g x %g", static_cast<double>(gridSize.width),
        static_cast<double>(gridSize.height));
    _gridSize = oldSize;
    return false;
  }
  _gridSize = Size(std::floor(gridSize.width), std::floor(gridSize.height));
  if (texture) {
    // Retained before the old one is released, so passing the texture already held does not
    // destroy it.
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    if (_capture) _capture->release();
    _capture = nullptr;
  } else if (!_capture) {
    const Size win = Director::winSizeOrDefault();
    RenderTexture* capture =
        RenderTexture::create(static_cast<int>(std::ceil(win.width)), static_cast<int>(std::ceil(win.height)));
    if (!capture) {
      log("GridBase::initWithSize: no capture texture");
      return false;
    }
    capture->retain();
    _capture = capture;
    Texture2D* own = capture->getTexture();
    if (own) own->retain();
    if (_texture) _texture->release();
    _texture = own;
  }
  _isTextureFlipped = flipped;
  _active = false;
  _reuseGrid = 0;
  // Comes last: the texture coordinates it has rebuilt depend on the texture and the flip set
  // above.
  setGridRect(rect);
  return true;
}

// Rebuilds the mesh flat, so points moved earlier are lost. A rectangle without a positive width
// and height, such as Rect::ZERO, stands for the whole window when capturing, or the whole texture
// otherwise.
void GridBase::setGridRect(const Rect& rect) {
  if (!finite_rect(rect)) {
    log("GridBase::setGridRect: invalid rectangle");
    return;
  }
  _gridRect = rect;
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
    const Size whole = _capture || !_texture ? Director::winSizeOrDefault() : _texture->getContentSize();
    _gridRect = Rect(0.0f, 0.0f, whole.width, whole.height);
  }
  int columns = 0, rows = 0;
  // A 480 x 320 rectangle over 4 x 2 cells gives a step of 120 x 160.
  if (gridCounts(&columns, &rows)) _step = Vec2(_gridRect.width / columns, _gridRect.height / rows);
  calculateVertexPoints();
}

// The flip is baked into the texture coordinates, so a change needs a rebuild, which also puts
// moved points back.
void GridBase::setTextureFlipped(bool flipped) {
  if (_isTextureFlipped == flipped) return;
  _isTextureFlipped = flipped;
  calculateVertexPoints();
}

void GridBase::setActive(bool active) {
  _active = active;
  if (!active) _capturing = false;
}

// One unit becomes one window pixel, origin at the bottom left. The top of the projection stack is
// overwritten, not pushed, so a caller that needs the old matrix has to save it.
void GridBase::set2DProjection() {
  Director* director = Director::peekInstance();
  if (!director) return;
  const Size size = director->getWinSizeInPixels();
  director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                       Mat4::createOrthographic(0.0f, size.width, 0.0f, size.height, -1024.0f, 1024.0f));
}

void GridBase::beforeDraw() {
  _capturing = false;
  if (!_capture) return;
  // Cleared to transparent, so parts nothing draws on add nothing when the mesh is blended.
  _capture->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  _capturing = true;
}

void GridBase::afterDraw(Node* /*target*/) {
  // The capture has to end before blit, which samples the very texture it renders into. With a
  // texture handed in there is nothing to end, and the mesh is still drawn.
  if (_capturing) _capture->end();
  _capturing = false;
  beforeBlit();
  blit();
  afterBlit();
}

// Divides by the texture's pixel size. In a texture 256 high, y = 64 gives 0.25, or (256 - 64) /
// 256 = 0.75 when flipped. Without a usable texture it gives (0, 0) instead of dividing by zero.
Vec2 GridBase::texCoordOf(float x, float y) const {
  if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return Vec2();
  const auto w = static_cast<float>(_texture->getPixelsWide());
  const auto h = static_cast<float>(_texture->getPixelsHigh());
  return Vec2(x / w, (_isTextureFlipped ? h - y : y) / h);
}

void GridBase::drawMesh(const std::vector<Vec3>& positions, const std::vector<Vec2>& texCoords,
                        const std::vector<unsigned short>& indices) {
  Director* director = Director::peekInstance();
  Renderer* renderer = director ? director->getRenderer() : nullptr;
  // Positions and texture coordinates are paired by index, so lists of different lengths are not
  // drawn.
  if (!renderer || !_texture || !GL::hasContext() || positions.size() != texCoords.size() || indices.empty()) return;
  std::vector<V3F_C4B_T2F> verts(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    verts[i].vertices = positions[i];
    verts[i].colors = Color4B(255, 255, 255, 255);
    verts[i].texCoords = Tex2F(texCoords[i].x, texCoords[i].y);
  }
  TrianglesCommand command;
  TrianglesCommand::Triangles triangles;
  triangles.verts = verts.data();
  triangles.vertCount = static_cast<ssize_t>(verts.size());
  triangles.indices = indices.data();
  triangles.indexCount = static_cast<ssize_t>(indices.size());
  // The identity transform leaves the points as the grid holds them; no node's transform is
  // applied here.
  command.init(0.0f, _texture->getName(),
               GLProgramState::forNode(nullptr, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
               BlendFunc::ALPHA_PREMULTIPLIED, triangles, Mat4::IDENTITY);
  renderer->addCommand(&command);
}

// ---------------------------------------------------------------- Grid3D

Grid3D* Grid3D::create(const Size& gridSize) { return make_grid<Grid3D>(gridSize); }
Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) { return make_grid<Grid3D>(gridSize, rect); }
Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped) {
  return make_grid<Grid3D>(gridSize, texture, flipped);
}
Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect) {
  return make_grid<Grid3D>(gridSize, texture, flipped, rect);
}

// Points are stored column by column, rows + 1 to a column: in a 4 x 2 grid (1, 2) is 1 * 3 + 2 =
// 5. The far edges count, so x may equal the column count. Fractions are cut off, and NaN is
// refused.
long Grid3D::indexOf(const Vec2& pos) const {
  int columns = 0, rows = 0;
  if (!gridCounts(&columns, &rows) || !(pos.x >= 0.0f) || !(pos.y >= 0.0f) || pos.x > columns || pos.y > rows)
    return -1;
  const long i = static_cast<long>(pos.x) * (rows + 1) + static_cast<long>(pos.y);
  return i < static_cast<long>(_vertices.size()) ? i : -1;
}

// A position outside the grid yields the zero vector, which a caller cannot tell from a point at
// the origin.
Vec3 Grid3D::getVertex(const Vec2& pos) const {
  const long i = indexOf(pos);
  return i < 0 ? Vec3() : _vertices[static_cast<size_t>(i)];
}

Vec3 Grid3D::getOriginalVertex(const Vec2& pos) const {
  const long i = indexOf(pos);
  return i < 0 ? Vec3() : _originalVertices[static_cast<size_t>(i)];
}

void Grid3D::setVertex(const Vec2& pos, const Vec3& vertex) {
  const long i = indexOf(pos);
  if (i >= 0) _vertices[static_cast<size_t>(i)] = vertex;
}

// Builds the flat mesh. Texture coordinates come from these unmoved positions and setVertex leaves
// them alone, which is why moving a point drags the picture with it.
void Grid3D::calculateVertexPoints() {
  _vertices.clear();
  _originalVertices.clear();
  _texCoords.clear();
  _indices.clear();
  int columns = 0, rows = 0;
  if (!gridCounts(&columns, &rows)) return;
  for (int x = 0; x <= columns; ++x) {
    for (int y = 0; y <= rows; ++y) {
      const float px = _gridRect.x + x * _step.x, py = _gridRect.y + y * _step.y;
      _vertices.emplace_back(px, py, 0.0f);
      _texCoords.push_back(texCoordOf(px, py));
    }
  }
  _originalVertices = _vertices;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      // Corners run a bottom left, b bottom right, c top right, d top left. In a 4 x 2 grid the
      // first cell has 0, 3, 4, 1, giving triangles 0, 3, 1 and 3, 4, 1. The 16-bit indices rely
      // on the vertex limit checked by gridSizeFits.
      const auto a = static_cast<unsigned short>(x * (rows + 1) + y);
      const auto b = static_cast<unsigned short>((x + 1) * (rows + 1) + y);
      const auto c = static_cast<unsigned short>((x + 1) * (rows + 1) + y + 1);
      const auto d = static_cast<unsigned short>(x * (rows + 1) + y + 1);
      _indices.insert(_indices.end(), {a, b, d, b, c, d});
    }
  }
}

void Grid3D::blit() { drawMesh(_vertices, _texCoords, _indices); }

// Makes the current shape the new original, so that later changes measured from the original build
// on it. Each call uses up one count of _reuseGrid, and at zero it does nothing.
void Grid3D::reuse() {
  if (_reuseGrid <= 0) return;
  _originalVertices = _vertices;
  --_reuseGrid;
}

// ---------------------------------------------------------------- TiledGrid3D

TiledGrid3D* TiledGrid3D::create(const Size& gridSize) { return make_grid<TiledGrid3D>(gridSize); }
TiledGrid3D* TiledGrid3D::create(const Size& gridSize, const Rect& rect) {
  return make_grid<TiledGrid3D>(gridSize, rect);
}
TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped) {
  return make_grid<TiledGrid3D>(gridSize, texture, flipped);
}
TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect) {
  return make_grid<TiledGrid3D>(gridSize, texture, flipped, rect);
}

// Addresses tiles, not points, so there are only rows to a column and the far edge is refused: in
// a 4 x 2 grid (1, 1) is 1 * 2 + 1 = 3, while (4, 0) gives -1.
long TiledGrid3D::indexOf(const Vec2& pos) const {
  int columns = 0, rows = 0;
  if (!gridCounts(&columns, &rows) || !(pos.x >= 0.0f) || !(pos.y >= 0.0f) || pos.x >= columns || pos.y >= rows)
    return -1;
  const long i = static_cast<long>(pos.x) * rows + static_cast<long>(pos.y);
  return i < static_cast<long>(_tiles.size()) ? i : -1;
}

Quad3 TiledGrid3D::getTile(const Vec2& pos) const {
  const long i = indexOf(pos);
  return i < 0 ? Quad3() : _tiles[static_cast<size_t>(i)];
}

Quad3 TiledGrid3D::getOriginalTile(const Vec2& pos) const {
  const long i = indexOf(pos);
  return i < 0 ? Quad3() : _originalTiles[static_cast<size_t>(i)];
}

// Replaces all four corners of one tile; its neighbours stay put, so gaps can open between them.
// Positions outside are ignored.
void TiledGrid3D::setTile(const Vec2& pos, const Quad3& coords) {
  const long i = indexOf(pos);
  if (i >= 0) _tiles[static_cast<size_t>(i)] = coords;
}

void TiledGrid3D::calculateVertexPoints() {
  _tiles.clear();
  _originalTiles.clear();
  _texCoords.clear();
  _indices.clear();
  int columns = 0, rows = 0;
  if (!gridCounts(&columns, &rows)) return;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const float x1 = _gridRect.x + x * _step.x, x2 = x1 + _step.x;
      const float y1 = _gridRect.y + y * _step.y, y2 = y1 + _step.y;
      Quad3 q;
      q.bl = Vec3(x1, y1, 0.0f);
      q.br = Vec3(x2, y1, 0.0f);
      q.tl = Vec3(x1, y2, 0.0f);
      q.tr = Vec3(x2, y2, 0.0f);
      _tiles.push_back(q);
      // The order bl, br, tl, tr has to match the one in blit and the indices below, or corners
      // would take each other's part of the picture.
      for (const Vec3& v : {q.bl, q.br, q.tl, q.tr}) _texCoords.push_back(texCoordOf(v.x, v.y));
      // The tile is already in the list, hence the minus one: the second tile starts at 4, and its
      // triangles are 4, 5, 6 and 5, 7, 6.
      const auto base = static_cast<unsigned short>((_tiles.size() - 1) * 4);
      _indices.insert(_indices.end(), {base, static_cast<unsigned short>(base + 1),
                                       static_cast<unsigned short>(base + 2), static_cast<unsigned short>(base + 1),
                                       static_cast<unsigned short>(base + 3), static_cast<unsigned short>(base + 2)});
    }
  }
  _originalTiles = _tiles;
}

// Flattens the tiles on each call, so changes made through setTile show in the next blit.
void TiledGrid3D::blit() {
  std::vector<Vec3> positions;
  positions.reserve(_tiles.size() * 4);
  for (const Quad3& q : _tiles) positions.insert(positions.end(), {q.bl, q.br, q.tl, q.tr});
  drawMesh(positions, _texCoords, _indices);
}

// As in Grid3D, the tiles as they now stand become the originals, once for each count left.
void TiledGrid3D::reuse() {
  if (_reuseGrid <= 0) return;
  _originalTiles = _tiles;
  --_reuseGrid;
}

}  // namespace mirel2d
