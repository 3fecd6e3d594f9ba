/*
 * Draws nodes into a texture through a framebuffer object, then reads the result back as an image
 * or shows it with a sprite. Init builds the texture, framebuffer and sprite. A pass works in two
 * stages: begin(), the clears and end() only fill a render queue, and onBegin() and onEnd() run
 * from that queue later, switching the GL state to the texture and back. _beginDepth guards the
 * queueing stage and _boundInGL the drawing stage, so each half undoes only what its partner did.
 */
#include "2d/RenderTexture.h"

#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "2d/Sprite.h"
#include "base/ClampTo.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {

// Null when no director exists; begin(), queueClear() and end() test for that and give up instead
// of queueing.
Renderer* director_renderer() {
  Director* director = Director::peekInstance();
  return director ? director->getRenderer() : nullptr;
}

// PNG or JPEG by the extension; UNKNOWN otherwise.
Image::Format format_of(const std::string& name) {
  const std::string ext = FileUtils::getInstance()->getFileExtension(name);
  if (ext == ".png") return Image::Format::PNG;
  if (ext == ".jpg" || ext == ".jpeg") return Image::Format::JPG;
  return Image::Format::UNKNOWN;
}

}  // namespace

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, unsigned int depthStencilFormat) {
  auto* rt = new RenderTexture();
  if (!rt->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
    // A failed init drops the creation reference, so the half-built object goes away and the
    // caller gets null.
    rt->release();
    return nullptr;
  }
  rt->autorelease();
  return rt;
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format) {
  return create(w, h, format, DEPTH24_STENCIL8);
}

RenderTexture* RenderTexture::create(int w, int h) { return create(w, h, Texture2D::PixelFormat::RGBA8888); }

RenderTexture::~RenderTexture() {
  // The framebuffer goes first, while the texture attached to it is still held.
  releaseGL();
  if (_sprite) _sprite->release();
  if (_texture) _texture->release();
}

// Used by the destructor, by a repeated init and by an init whose framebuffer is incomplete.
// Zeroing the ids and the context makes a second call do nothing, and makes onBegin() and
// readPixels() refuse to work until the next successful init.
void RenderTexture::releaseGL() {
  // Objects of another (dead) context are not ours to delete.
  if (_context && _context == GL::currentContext()) {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
  }
  _fbo = _depthStencil = 0;
  _context = 0;
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format) {
  return initWithWidthAndHeight(w, h, format, DEPTH24_STENCIL8);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format,
                                           unsigned int depthStencilFormat) {
  // AUTO is resolved before the check below, which would otherwise refuse it.
  if (format == Texture2D::PixelFormat::AUTO) format = Texture2D::PixelFormat::RGBA8888;
  if (format != Texture2D::PixelFormat::RGBA8888 && format != Texture2D::PixelFormat::RGB888) {
    log("RenderTexture::initWithWidthAndHeight: unsupported pixel format %d", static_cast<int>(format));
    return false;
  }
  if (depthStencilFormat != 0 && depthStencilFormat != DEPTH24_STENCIL8) {
    log("RenderTexture::initWithWidthAndHeight: unsupported depth-stencil format 0x%x", depthStencilFormat);
    return false;
  }
  // Positive, w * h * 4 without overflow, and no side beyond the largest texture.
  int maxSide = Image::kMaxDimension;
  // Without a context the init still succeeds: texture, size and sprite are set, while _fbo stays
  // 0 and the GL steps of a pass are skipped.
  const bool gl = GL::hasContext();
  if (gl) {
    GLint glMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
    if (glMax > 0 && glMax < maxSide) maxSide = glMax;
  }
  // Four bytes a pixel are checked even for RGB888, because newImage() works on RGBA rows whatever
  // the texture's format.
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || Image::checkedPixelBytes(w, h, 4) == 0) {
    log("RenderTexture::initWithWidthAndHeight: invalid size %d x %d (largest side %d)", w, h, maxSide);
    return false;
  }
  // Built in a local first: if this fails, the previous texture, sprite and framebuffer are still
  // in place.
  auto* texture = new Texture2D();
  if (!texture->initForRendering(w, h, format)) {
    texture->release();
    return false;
  }
  releaseGL();
  if (gl) {
    // The caller's bindings are saved and put back, so an init in the middle of other drawing does
    // not redirect that drawing.
    GLint oldFbo = 0, oldRbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRbo);
    _context = GL::currentContext();
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    if (depthStencilFormat) {
      glGenRenderbuffers(1, &_depthStencil);
      glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
      glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, w, h);
      // The one renderbuffer holds packed depth and stencil, so it is attached at both points.
      // With a depth-stencil format of 0 neither attachment exists.
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
      // A new texture starts transparent, not with whatever the memory held.
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // Restored before the status is looked at, so the failing path leaves the caller's bindings
    // intact too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRbo));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      log("RenderTexture::initWithWidthAndHeight: the framebuffer is incomplete (0x%x)", status);
      releaseGL();
      texture->release();
      return false;
    }
  }
  if (_texture) _texture->release();
  _texture = texture;
  _pixelsWide = w;
  _pixelsHigh = h;
  Sprite* sprite = Sprite::createWithTexture(_texture);
  if (sprite) {
    sprite->setFlippedY(true);  // the framebuffer's rows go bottom-up
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  }
  setSprite(sprite);
  return true;
}

// The new sprite is retained before the old one is released. Passing the current sprite changes
// nothing, and null just drops the old one.
void RenderTexture::setSprite(Sprite* sprite) {
  if (sprite == _sprite) return;
  if (sprite) sprite->retain();
  if (_sprite) _sprite->release();
  _sprite = sprite;
}

void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
  // both values are divisors below.
  if (!(fullRect.width > 0.0f) || !(fullRect.height > 0.0f)) {
    log("RenderTexture::setVirtualViewport: empty full rectangle");
    return;
  }
  const float sx = fullViewport.width / fullRect.width;
  const float sy = fullViewport.height / fullRect.height;
  // Shifts the full viewport so that rtBegin falls on the texture's corner. With fullRect (0, 0,
  // 100, 50), fullViewport (0, 0, 200, 100) and rtBegin (10, 5), both scales are 2 and the
  // viewport becomes (-20, -10, 200, 100).
  const Rect viewport(fullViewport.x - (rtBegin.x - fullRect.x) * sx, fullViewport.y - (rtBegin.y - fullRect.y) * sy,
                      fullViewport.width, fullViewport.height);
  // GL takes whole pixels: what is no finite place or size is refused here.
  if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y) || !std::isfinite(viewport.width) ||
      !std::isfinite(viewport.height) || viewport.width < 0.0f || viewport.height < 0.0f) {
    log("RenderTexture::setVirtualViewport: the viewport is no finite rectangle");
    return;
  }
  _viewportRect = viewport;
  // From now on onBegin() uses this rectangle and leaves the director's projection as it is.
  _virtualViewport = true;
}

// ---------------------------------------------------------------- begin / end

void RenderTexture::begin() {
  Renderer* renderer = director_renderer();
  if (!renderer || !_texture) {
    log("RenderTexture::begin: %s", _texture ? "no director" : "not initialised");
    return;
  }
  if (_beginDepth > 0) {
    log("RenderTexture::begin: already begun");
    return;
  }
  // Raised only after the checks, so a refused begin() leaves nothing for end() to undo.
  ++_beginDepth;
  _queue = renderer->createRenderQueue();
  // Begun while the frame is drawn, end() draws the queue itself: in the
  // running queue it would only come round again.
  if (!renderer->isRendering()) {
    GroupCommand group;
    group.init(_globalZOrder, _queue);
    renderer->addCommand(&group, this);
  }
  // From here on, added commands gather in this pass's queue until end() pops it. The group
  // command above had to be added before this, so that it lands in the surrounding queue and marks
  // the place of the whole pass there.
  renderer->pushGroup(_queue);
  // Registers end() as the way to close this pass if nobody calls it; end() withdraws the
  // registration.
  renderer->noteOpenGroup(this, [this]() { end(); });
  CustomCommand command;
  command.init(_globalZOrder);
  // Queued ahead of the clears and the nodes' commands, since they must find the texture's
  // framebuffer already bound.
  command.func = [this]() { onBegin(); };
  renderer->addCommand(&command, this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  // Depth and stencil values are passed along but not used, as their flags are not set. The clear
  // is queued after begin(), so it lands inside the pass.
  queueClear(CLEAR_COLOR, Color4F(r, g, b, a), _clearDepth, _clearStencil);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
  begin();
  queueClear(CLEAR_COLOR | CLEAR_DEPTH, Color4F(r, g, b, a), depthValue, _clearStencil);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
  begin();
  queueClear(CLEAR_COLOR | CLEAR_DEPTH | CLEAR_STENCIL, Color4F(r, g, b, a), depthValue, stencilValue);
}

// Adds a clear to the open pass, or nothing when no pass is open. The values are captured by copy
// because the command runs later, when the members may have changed.
void RenderTexture::queueClear(unsigned int flags, const Color4F& color, float depth, int stencil) {
  Renderer* renderer = director_renderer();
  if (!renderer || _beginDepth == 0) return;
  CustomCommand command;
  command.init(_globalZOrder);
  command.func = [flags, color, depth, stencil]() {
    GLfloat oldColor[4];
    GLfloat oldDepth = 1.0f;
    GLint oldStencil = 0;
    // The clear values are global GL state, so they are saved here and restored after the clear.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
    GLbitfield mask = 0;
    if (flags & CLEAR_COLOR) {
      glClearColor(color.r, color.g, color.b, color.a);
      // glClear obeys the write masks. A colour, depth or stencil mask left off by earlier drawing
      // would suppress that part of the clear, so each is opened first.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_DEPTH) {
      glClearDepth(depth);
      glDepthMask(GL_TRUE);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & CLEAR_STENCIL) {
      glClearStencil(stencil);
      glStencilMask(0xFF);
      mask |= GL_STENCIL_BUFFER_BIT;
    }
    // With flags of 0, the default of _clearFlags, the mask stays empty and the texture keeps its
    // earlier contents.
    if (mask) glClear(mask);
    glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    glClearDepth(oldDepth);
    glClearStencil(oldStencil);
  };
  renderer->addCommand(&command, this);
}

void RenderTexture::end() {
  Renderer* renderer = director_renderer();
  if (!renderer || _beginDepth == 0) {
    log("RenderTexture::end: not begun");
    return;
  }
  --_beginDepth;
  renderer->forgetOpenGroup(this);
  CustomCommand command;
  command.init(_globalZOrder);
  // Added before popGroup(), so that it closes this pass's own queue. After the pop it would go
  // into the surrounding queue.
  command.func = [this]() { onEnd(); };
  renderer->addCommand(&command, this);
  renderer->popGroup();
  if (renderer->isRendering()) {
    // A node drawing into the texture while the frame is drawn: only what begin() gathered runs.
    renderer->renderQueueNow(_queue);
  } else if (!renderer->isFrameVisitActive() && renderer->getCurrentRenderQueue() == 0) {
    // Outside the director's visit nothing else waits: draw now, so the pixels are there on return.
    renderer->renderQueueNow(0);
  }
}

void RenderTexture::clear(float r, float g, float b, float a) {
  beginWithClear(r, g, b, a);
  end();
}

void RenderTexture::clearDepth(float depthValue) {
  begin();
  // Only the depth flag is set, so the colour and stencil arguments have no effect and those
  // buffers are kept.
  queueClear(CLEAR_DEPTH, _clearColor, depthValue, _clearStencil);
  end();
}

void RenderTexture::clearStencil(int stencilValue) {
  begin();
  queueClear(CLEAR_STENCIL, _clearColor, _clearDepth, stencilValue);
  end();
}

void RenderTexture::onBegin() {
  // Runs when the queue is drawn. It does nothing without a framebuffer, in a context other than
  // the one that owns it, or when already bound; a second run would overwrite the saved state with
  // the texture's own.
  if (!_fbo || _context != GL::currentContext() || _boundInGL) return;
  _boundInGL = true;
  Director* director = Director::peekInstance();
  // Whatever is bound is saved rather than assumed to be the screen, since the pass may run inside
  // another texture's pass.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFbo);
  glGetIntegerv(GL_VIEWPORT, _oldViewport);
  if (director) {
    // Pushed even when the matrix is kept, so that the pop in onEnd() has its match.
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    if (!_keepMatrix && !_virtualViewport) {
      // One unit is one texel: for a 256 x 128 texture, x runs from 0 to 256 and y from 0 to 128
      // across the whole target.
      director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION,
                           Mat4::createOrthographic(0.0f, static_cast<float>(_pixelsWide), 0.0f,
                                                    static_cast<float>(_pixelsHigh), -1024.0f, 1024.0f));
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  // A clip around this node masks the texture's sprite, not what is drawn into the texture.
  _clips.suspend();
  if (_virtualViewport) {
    // Clamped because converting a float outside the integer's range is undefined in C++, and
    // setVirtualViewport() checks only that the values are finite.
    glViewport(clamp_to<GLint>(_viewportRect.x), clamp_to<GLint>(_viewportRect.y),
               clamp_to<GLsizei>(_viewportRect.width), clamp_to<GLsizei>(_viewportRect.height));
  } else {
    glViewport(0, 0, _pixelsWide, _pixelsHigh);
  }
}

void RenderTexture::onEnd() {
  // Only after its own onBegin (an end whose begin never ran has nothing to undo).
  if (!_boundInGL) return;
  _boundInGL = false;
  if (!_fbo || _context != GL::currentContext()) return;
  // Clips, framebuffer, viewport and projection all go back to what onBegin() found, so that the
  // commands after the pass draw where they would have without it.
  _clips.resume();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFbo));
  glViewport(_oldViewport[0], _oldViewport[1], _oldViewport[2], _oldViewport[3]);
  if (Director* director = Director::peekInstance()) director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

// ---------------------------------------------------------------- visit

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  const Mat4 modelView = _modelViewTransform;
  // Skipped when a pass is already open, as begin() would refuse a second one. The children are
  // visited only in this branch; without auto-draw just the sprite shows.
  if (_autoDraw && renderer && _texture && _beginDepth == 0) {
    begin();
    queueClear(_clearFlags, _clearColor, _clearDepth, _clearStencil);
    sortAllChildren();
    // Walks a retained copy, since a child's visit may add or remove children. One removed
    // meanwhile stays alive but fails the parent test and is not drawn.
    std::vector<Node*> children(_children.begin(), _children.end());
    for (Node* child : children) child->retain();
    for (Node* child : children) {
      if (child->getParent() == this) child->visit(renderer, modelView, flags);
    }
    for (Node* child : children) child->release();
    end();
  }
  // Visited after end(), so its commands land outside the texture's queue and it does not draw
  // into the texture it shows.
  if (_sprite) _sprite->visit(renderer, modelView, flags);
}

// ---------------------------------------------------------------- pixels

bool RenderTexture::readPixels(std::vector<unsigned char>* rgba) const {
  if (!_fbo || _context != GL::currentContext()) return false;
  GLint oldFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
  // The framebuffer is bound only for the read, and the earlier binding is restored whether or not
  // the read succeeds.
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  const bool ok = Renderer::readPixels(0, 0, _pixelsWide, _pixelsHigh, rgba);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
  return ok;
}

Image* RenderTexture::newImage(bool flipImage) {
  std::vector<unsigned char> pixels;
  if (!readPixels(&pixels)) {
    log("RenderTexture::newImage: nothing to read (no GL context or not initialised)");
    return nullptr;
  }
  const size_t row = static_cast<size_t>(_pixelsWide) * 4;
  // GL delivers the bottom row first, so flipping gives the top-down order of image files. Rows
  // are swapped from both ends towards the middle: with 5 rows, 0 and 4 change places, then 1 and
  // 3, and row 2 stays.
  if (flipImage) {
    std::vector<unsigned char> line(row);
    for (int y = 0; y < _pixelsHigh / 2; ++y) {
      unsigned char* a = pixels.data() + static_cast<size_t>(y) * row;
      unsigned char* b = pixels.data() + static_cast<size_t>(_pixelsHigh - 1 - y) * row;
      std::memcpy(line.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, line.data(), row);
    }
  }
  auto* image = new Image();
  if (!image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), _pixelsWide, _pixelsHigh, 8, true)) {
    image->release();
    return nullptr;
  }
  image->autorelease();
  return image;
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA, const SaveCallback& callback) {
  // Derives the format from the name, then hands over to the other overload. An unknown extension
  // fails before any pixels are read.
  const Image::Format format = format_of(filename);
  if (format == Image::Format::UNKNOWN) {
    log("RenderTexture::saveToFile: '%s' is neither .png nor .jpg", filename.c_str());
    return false;
  }
  return saveToFile(filename, format, isRGBA, callback);
}

bool RenderTexture::saveToFile(const std::string& fileName, Image::Format format, bool isRGBA,
                               const SaveCallback& callback) {
  if (format != Image::Format::PNG && format != Image::Format::JPG) {
    log("RenderTexture::saveToFile: only PNG and JPEG are written (format %d)", static_cast<int>(format));
    return false;
  }
  // A name such as "shot.png" with the JPG format is refused, so a file's contents agree with its
  // extension.
  if (fileName.empty() || format_of(fileName) != format) {
    log("RenderTexture::saveToFile: '%s' does not name a %s file", fileName.c_str(),
        format == Image::Format::PNG ? "PNG" : "JPEG");
    return false;
  }
  // The image is autoreleased, so none of the returns below has to release it.
  Image* image = newImage(true);
  if (!image) return false;
  const std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
  if (!image->saveToFile(path, !isRGBA)) return false;
  if (callback) {
    Director* director = Director::peekInstance();
    // With no director there is no scheduler to queue on, so the callback runs at once, before
    // this method returns.
    if (!director) {
      callback(this, path);
      return true;
    }
    // Kept alive until the call; a dropped queue lets it go.
    retain();
    // The deleter gives back the retain above once the last copy of the lambda is gone, however
    // often the function object is copied and whether or not it ran.
    std::shared_ptr<RenderTexture> keep(this, [](RenderTexture* rt) { rt->release(); });
    // The parameter is a reference that may no longer be valid when the main thread makes the
    // call, so a copy is captured.
    SaveCallback call = callback;
    director->getScheduler()->performFunctionInMainThread([keep, call, path]() { call(keep.get(), path); });
  }
  return true;
}

}  // namespace mirel2d
