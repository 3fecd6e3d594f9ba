#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "event/EventKeyboard.h"
#include "math/Geometry.h"

namespace mirel2d {

class Renderer;
class Scene;
class Touch;

struct GLContextAttrs {
  int redBits;
  int greenBits;
  int blueBits;
  int alphaBits;
  int depthBits;
  int stencilBits;
};

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
  EXACT_FIT,     // both axes stretched: the whole design area fills the frame
  NO_BORDER,     // one scale, the frame filled; some of the design area is cut off
  SHOW_ALL,      // one scale, the whole design area shown; borders may remain
  FIXED_HEIGHT,  // the design height kept; the design width follows the frame
  FIXED_WIDTH,   // the design width kept; the design height follows the frame
  UNKNOWN,
};

// A drawing surface with a GL context, and where input enters the engine:
// the handle* members take window points (frame coordinates, y down, before
// the frame zoom), turn them into design coordinates and dispatch touches,
// mouse and keyboard events on the director's event dispatcher. Platform
// views call them; tests may call them directly.
class GLView : public Ref {
 public:
  static const int kMaxTouches = 10;
  // Frame sides beyond this are refused.
  static constexpr float kMaxFrameSide = 65536.0f;
  // Dispatched (a custom event, no user data) on the director's dispatcher
  // when the frame size of the director's view changes: the player resized
  // the window, or a script set it.
  static const char* EVENT_FRAME_SIZE_CHANGED;  // "glview_frame_size_changed"

  // Applies to views created afterwards.
  static void setGLContextAttrs(GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  ~GLView() override;

  virtual void end() = 0;
  virtual bool isOpenGLReady() = 0;
  virtual void swapBuffers() = 0;
  virtual bool windowShouldClose() = 0;
  virtual void pollEvents();

  // Size in frame pixels, before the frame zoom.
  virtual Size getFrameSize() const;
  // Fits the design resolution to the new size; for the director's view also
  // its projection, then EVENT_FRAME_SIZE_CHANGED. A side that is not
  // positive, not finite or beyond kMaxFrameSide is refused (logged).
  virtual void setFrameSize(float width, float height);
  const std::string& getViewName() const;
  virtual void setViewName(const std::string& viewName);
  virtual bool isResizable() const;
  virtual float getFrameZoomFactor() const;
  virtual void setFrameZoomFactor(float zoomFactor);

  // --- design resolution ---
  // Non-positive sizes and UNKNOWN are refused (logged). The director's
  // projection follows the design area of its view.
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
  // The frame size until a design resolution is set.
  virtual const Size& getDesignResolutionSize() const;
  ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
  // The part of the design area that the frame shows, in design coordinates.
  virtual Size getVisibleSize() const;
  virtual Vec2 getVisibleOrigin() const;
  virtual Rect getVisibleRect() const;
  // Frame pixels per design unit.
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  // Where the design area lies in the frame, in frame pixels.
  const Rect& getViewPortRect() const { return _viewPortRect; }
  virtual void setViewPortInPoints(float x, float y, float w, float h);
  virtual void setScissorInPoints(float x, float y, float w, float h);
  virtual bool isScissorEnabled();
  virtual Rect getScissorRect() const;
  virtual bool setContentScaleFactor(float scaleFactor);
  virtual float getContentScaleFactor() const;
  virtual bool isRetinaDisplay() const { return false; }
  virtual int getRetinaFactor() const { return 1; }
  void enableAntiAlias(bool enabled) { _antiAliasEnabled = enabled; }
  bool isAntiAliasEnabled() const { return _antiAliasEnabled; }
  virtual void setCursorVisible(bool) {}
  virtual void setIMEKeyboardState(bool) {}
  // Visits the scene into the renderer's queues; null arguments are ignored.
  void renderScene(Scene* scene, Renderer* renderer);

  // --- input, window points ---
  // Touch ids are the platform's; each active one gets a Touch whose id is
  // its slot (0 to kMaxTouches - 1). Unknown ids in move/end/cancel are ignored.
  virtual void handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]);
  virtual void handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[], float* fs = nullptr,
                                 float* ms = nullptr);
  virtual void handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]);
  virtual void handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]);
  // The left button also acts as touch 0 while it is down.
  void handleMouseDown(float x, float y, int button);
  void handleMouseUp(float x, float y, int button);
  void handleMouseMove(float x, float y);
  void handleMouseScroll(float x, float y, float scrollX, float scrollY);
  void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);
  // Window point to design point (y still down).
  Vec2 windowToDesign(float x, float y) const;
  // Design point (y down) back to window point.
  Vec2 designToWindow(float x, float y) const;
  // Touches currently down.
  std::vector<Touch*> getAllTouches() const;

 protected:
  GLView();
  void updateDesignResolutionSize();
  // For the director's view (true): its projection follows the design area
  // when that is no longer designBefore.
  bool fitDirector(const Size& designBefore);

  Size _frameSize;
  Size _designResolutionSize;
  Size _requestedDesignSize;  // as set; FIXED_* policies derive one side from the frame
  ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
  Rect _viewPortRect;
  Rect _scissorRect;
  bool _scissorEnabled = false;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _contentScaleFactor = 1.0f;
  bool _antiAliasEnabled = false;
  std::string _viewName;
  bool _resizable = false;
  float _frameZoomFactor = 1.0f;

 private:
  enum class Phase { MOVE, END, CANCEL };
  void handleTouchesOfPhase(Phase phase, int num, intptr_t ids[], float xs[], float ys[], float* fs, float* ms);
  void dispatchMouse(int type, float x, float y, int button, float scrollX, float scrollY);

  struct TouchSlot {
    intptr_t platformId = 0;
    Touch* touch = nullptr;
  };
  TouchSlot _touchSlots[kMaxTouches];
  bool _mouseTouchDown = false;
};

}  // namespace mirel2d
