#pragma once
// A texture: pixels in one of the pixel formats, kept in memory, and a GL
// texture object when a GL context is current (headless runs have none).

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace mirel2d {

class GLProgram;
class Image;

class Texture2D : public Ref {
 public:
  enum class PixelFormat {
    NONE = -1,
    AUTO = 0,
    BGRA8888,
    RGBA8888,
    RGB888,
    RGB565,
    A8,
    I8,
    AI88,
    RGBA4444,
    RGB5A1,
    PVRTC4,
    PVRTC4A,
    PVRTC2,
    PVRTC2A,
    ETC,
    S3TC_DXT1,
    S3TC_DXT3,
    S3TC_DXT5,
    ATC_RGB,
    ATC_EXPLICIT_ALPHA,
    ATC_INTERPOLATED_ALPHA,
    DEFAULT = AUTO
  };

  // A grid of equal cells (a tileset's tiles): cellWidth x cellHeight
  // pixels, the first at (margin, margin), `spacing` pixels apart.
  struct CellGrid {
    int cellWidth = 0, cellHeight = 0, margin = 0, spacing = 0;
    bool operator==(const CellGrid& o) const {
      return cellWidth == o.cellWidth && cellHeight == o.cellHeight && margin == o.margin && spacing == o.spacing;
    }
  };

  struct TexParams {
    uint32_t minFilter = 0x2601;  // linear
    uint32_t magFilter = 0x2601;
    uint32_t wrapS = 0x812F;  // clamp to edge
    uint32_t wrapT = 0x812F;
  };

  static void setDefaultAlphaPixelFormat(PixelFormat format);
  static PixelFormat getDefaultAlphaPixelFormat();

  Texture2D();
  ~Texture2D() override;

  bool initWithImage(Image* image);
  // Converts the image's pixels to `format` (AUTO: the default alpha format
  // for images with alpha, RGB888 otherwise).
  bool initWithImage(Image* image, PixelFormat format);
  // Uncompressed formats only; dataLen must cover the pixels.
  bool initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                    const Size& contentSize);
  // GL storage only (no pixels kept in memory), for drawing into: RGBA8888
  // or RGB888. Sizes are not checked here beyond being positive.
  bool initForRendering(int pixelsWide, int pixelsHigh, PixelFormat format);
  // Rendered text (premultiplied), as a label of that font lays it out: the
  // size of the dimensions, or of the text when they are zero. False when
  // the font does not open or there is nothing to draw.
  bool initWithString(const char* text, const FontDefinition& textDefinition);
  bool initWithString(const char* text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment, bool enableWrap, int overflow);

  // Drawn at once (not through the renderer's queue) with the director's
  // current model-view matrix: for code that draws by hand.
  void drawAtPoint(const Vec2& point);
  void drawInRect(const Rect& rect);

  void generateMipmap();
  void setTexParameters(const TexParams& params);
  void setAliasTexParameters();
  void setAntiAliasTexParameters();
  void releaseGLTexture();
  const TexParams& getTexParameters() const { return _texParams; }

  // The GL texture of the pixels (made here when only the cell copy below
  // was made so far).
  unsigned int getName() const { return _name || !_plainDeferred ? _name : nameOnDemand(); }
  unsigned int getAlphaTextureName() const;
  unsigned int getBitsPerPixelForFormat() const { return getBitsPerPixelForFormat(_pixelFormat); }
  unsigned int getBitsPerPixelForFormat(PixelFormat format) const;
  Size getContentSize() const { return _contentSize; }
  const Size& getContentSizeInPixels() const { return _contentSize; }
  std::string getDescription() const;
  const std::string& getPath() const { return _filePath; }
  void setPath(const std::string& path) { _filePath = path; }
  // Null for formats without a name.
  const char* getStringForFormat() const;
  GLProgram* getGLProgram() const { return _glProgram; }
  // Retained.
  void setGLProgram(GLProgram* program);
  float getMaxS() const { return _maxS; }
  void setMaxS(float maxS) { _maxS = maxS; }
  float getMaxT() const { return _maxT; }
  void setMaxT(float maxT) { _maxT = maxT; }
  PixelFormat getPixelFormat() const { return _pixelFormat; }
  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  bool hasMipmaps() const { return _hasMipmaps; }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
  // Retained; null clears it.
  void setAlphaTexture(Texture2D* alphaTexture);
  Texture2D* getAlphaTexture() const { return _alphaTexture; }

  // Quads showing (part of) one cell of the grid are drawn so that filtering
  // never reaches beyond the cell, however they are scaled, turned or
  // placed: from a copy of the texture on the GPU in which every cell has its
  // edge texels repeated once around it (the texture's own GL texture is then
  // made only when its name is asked for), or half a texel inside the cell
  // when that copy would pass the largest texture the GPU takes or there is
  // no GL context. False (logged) for a grid without a whole cell in the
  // texture, for a texture whose pixels are not kept, and when another grid
  // is set already; true again for the same grid.
  bool setCellGrid(const CellGrid& grid);
  bool hasCellGrid() const { return _cells != nullptr; }
  // For a quad showing `rect` (pixels of this texture) of a texture with a
  // grid: moves its texture coordinates as above when the rect lies in one
  // cell, and says whether it is then drawn from the cell copy
  // (getCellCopyName()) rather than getName().
  bool fitToCell(const Rect& rect, V3F_C4B_T2F_Quad* quad) const;
  unsigned int getCellCopyName() const;
  // Changes whenever fitToCell would move coordinates otherwise (for
  // drawers that keep moved quads).
  uint32_t getCellStamp() const { return _cellStamp; }

  // The pixels in the texture's format, rows top to bottom.
  const std::vector<unsigned char>& getPixelData() const { return _pixels; }
  // The alpha of the w x h pixels at (x, y) (rows top to bottom), 0 outside
  // the texture and 255 in formats without alpha; false when the pixels are
  // not kept (compressed formats, textures drawn into).
  bool readAlpha(int x, int y, int w, int h, unsigned char* out) const;

 private:
  struct CellCopy;
  void uploadIfContext();
  unsigned int nameOnDemand() const;
  // The plain GL texture from the pixels.
  void uploadPixels();
  // Pixels of the texture's format into a GL texture of the current context
  // (made when *name is 0 or of another context); false without a context.
  bool uploadTo(unsigned int* name, uint64_t* context, int width, int height, const unsigned char* data) const;
  // The cell copy on the GPU; false when there is none (no context, too big).
  bool uploadCellCopy();
  void releaseCellCopy();
  void applyTexParameters(unsigned int name) const;
  bool initWithText(const char* text, const FontDefinition& definition, float fontSize, bool enableWrap, int overflow);

  std::vector<unsigned char> _pixels;
  PixelFormat _pixelFormat = PixelFormat::NONE;
  int _pixelsWide = 0;
  int _pixelsHigh = 0;
  Size _contentSize;
  float _maxS = 0.0f;
  float _maxT = 0.0f;
  bool _hasPremultipliedAlpha = false;
  bool _hasMipmaps = false;
  unsigned int _name = 0;
  uint64_t _context = 0;  // GL::currentContext() when _name was made
  TexParams _texParams;
  std::string _filePath;
  GLProgram* _glProgram = nullptr;
  Texture2D* _alphaTexture = nullptr;
  std::unique_ptr<CellCopy> _cells;
  // The plain GL texture is made when first asked for (the cell copy is drawn).
  bool _plainDeferred = false;
  uint32_t _cellStamp = 0;
};

}  // namespace mirel2d
