#pragma once
// A node drawing into a texture of its own: what is visited between begin()
// and end() lands in the texture (world point (x, y) at texel (x, y)), which
// its sprite shows. The texture is the colour attachment of a framebuffer
// object with a depth-stencil renderbuffer. Ended outside a frame, the
// drawing happens at end(); during a frame's visit it keeps its place in the
// queue; ended while the frame is drawn (by a node's own drawing), what its
// begin() gathered is drawn at end(). One left begun is ended (logged) when
// the frame is drawn. Clips around it mask its sprite, not its drawing.
// Without a GL context everything is accepted and nothing is drawn.

#include <functional>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Types.h"
#include "platform/Image.h"
#include "renderer/StencilClip.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

class Sprite;

class RenderTexture : public Node {
 public:
  using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;
  // The depth-stencil formats accepted (0: none).
  static constexpr unsigned int DEPTH24_STENCIL8 = 0x88F0;
  static constexpr unsigned int CLEAR_COLOR = 0x4000, CLEAR_DEPTH = 0x0100, CLEAR_STENCIL = 0x0400;

  // Null for a size of 0 or less, too large a texture, or a format other
  // than RGBA8888 / RGB888 (AUTO: RGBA8888).
  static RenderTexture* create(int w, int h, Texture2D::PixelFormat format, unsigned int depthStencilFormat);
  static RenderTexture* create(int w, int h, Texture2D::PixelFormat format);
  static RenderTexture* create(int w, int h);

  RenderTexture() = default;
  ~RenderTexture() override;

  bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format);
  bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, unsigned int depthStencilFormat);

  virtual void begin();
  virtual void beginWithClear(float r, float g, float b, float a);
  virtual void beginWithClear(float r, float g, float b, float a, float depthValue);
  virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
  virtual void end();
  // Each a begin, a clear and an end.
  void clear(float r, float g, float b, float a);
  virtual void clearDepth(float depthValue);
  virtual void clearStencil(int stencilValue);

  // The pixels (RGBA, rows top to bottom when flipImage), autoreleased; null
  // without a GL context or before a successful init.
  Image* newImage(bool flipImage = true);
  // Under the writable path; PNG or JPEG by the name's extension. The
  // callback (when set) runs on the main thread after the file is written.
  bool saveToFile(const std::string& filename, bool isRGBA = true, const SaveCallback& callback = nullptr);
  // The format must agree with the name's extension (.png / .jpg, .jpeg).
  bool saveToFile(const std::string& fileName, Image::Format format, bool isRGBA = true,
                  const SaveCallback& callback = nullptr);

  Sprite* getSprite() const { return _sprite; }
  // Retained; shows the texture (null: nothing shows).
  void setSprite(Sprite* sprite);
  bool isAutoDraw() const { return _autoDraw; }
  // When true, visiting the node draws its children into the texture, after a clear by the clear flags.
  void setAutoDraw(bool autoDraw) { _autoDraw = autoDraw; }
  unsigned int getClearFlags() const { return _clearFlags; }
  void setClearFlags(unsigned int clearFlags) { _clearFlags = clearFlags; }
  const Color4F& getClearColor() const { return _clearColor; }
  void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
  float getClearDepth() const { return _clearDepth; }
  void setClearDepth(float clearDepth) { _clearDepth = clearDepth; }
  int getClearStencil() const { return _clearStencil; }
  void setClearStencil(int clearStencil) { _clearStencil = clearStencil; }
  // Keep the director's projection instead of the texture's own.
  void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }
  // Draws as if the texture were the part at rtBegin of a viewport fullViewport showing fullRect.
  void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);

  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  Texture2D* getTexture() const { return _texture; }
  // True while a framebuffer object exists (a GL context was current at init).
  bool hasFramebuffer() const { return _fbo != 0; }

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 private:
  void queueClear(unsigned int flags, const Color4F& color, float depth, int stencil);
  void onBegin();
  void onEnd();
  bool readPixels(std::vector<unsigned char>* rgba) const;
  void releaseGL();

  int _pixelsWide = 0;
  int _pixelsHigh = 0;
  Texture2D* _texture = nullptr;  // retained
  Sprite* _sprite = nullptr;      // retained
  unsigned int _fbo = 0;
  unsigned int _depthStencil = 0;
  uint64_t _context = 0;
  bool _autoDraw = false;
  unsigned int _clearFlags = 0;
  Color4F _clearColor;
  float _clearDepth = 1.0f;
  int _clearStencil = 0;
  bool _keepMatrix = false;
  bool _virtualViewport = false;
  Rect _viewportRect;
  int _beginDepth = 0;
  int _queue = -1;          // of the last begin()
  bool _boundInGL = false;  // between the queue's onBegin and onEnd
  SuspendedClips _clips;
  // Saved by onBegin for onEnd.
  int _oldFbo = 0;
  int _oldViewport[4] = {0, 0, 0, 0};
};

}  // namespace mirel2d
