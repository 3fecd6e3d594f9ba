/*
 * Limits drawing to nested rectangles with GL's scissor test. Queuing a begin or an end touches no
 * GL state; the shared stack of rectangles changes later, when the renderer runs those commands,
 * so pairs have to run in nesting order. A rectangle then reaches GL either through the window
 * view or, while the stack is marked offscreen, through the projection and viewport in force. Code
 * drawing into another framebuffer takes the whole stack out first and puts it back afterwards.
 */
#include "renderer/ScissorClip.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <GL/glew.h>

#include "base/ClampTo.h"
#include "base/Director.h"
#include "platform/GLView.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {

using ScissorStack = ScissorClips;

ScissorStack& scissorStack() {
  static ScissorStack stack;
  return stack;
}

// Rectangles that do not meet give a size of 0, not a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// World points through the projection in force and the viewport to pixels
// of the bound framebuffer.
void applyScissorInPixels(const Rect& r) {
  const Mat4 projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const Vec2 corners[4] = {Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                           Vec2(r.getMinX(), r.getMaxY()), Vec2(r.getMaxX(), r.getMaxY())};
  for (int i = 0; i < 4; ++i) {
    const Vec4 clip = projection.transformVector(Vec4(corners[i].x, corners[i].y, 0.0f, 1.0f));
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Maps clip space -1 to 1 onto the viewport: with x 0 and width 200, clip.x / w = 0.5 gives
    // 1.5 * 0.5 * 200 = 150.
    const float x = viewport[0] + (clip.x / w + 1.0f) * 0.5f * viewport[2];
    const float y = viewport[1] + (clip.y / w + 1.0f) * 0.5f * viewport[3];
    x0 = i == 0 ? x : std::min(x0, x);
    y0 = i == 0 ? y : std::min(y0, y);
    x1 = i == 0 ? x : std::max(x1, x);
    y1 = i == 0 ? y : std::max(y1, y);
  }
  // Edges are rounded, then subtracted, so neighbouring rectangles share a pixel edge: 10.4 to
  // 20.6 becomes 10 to 21, width 11.
  const double left = std::round(x0), bottom = std::round(y0);
  glScissor(clamp_to<GLint>(left), clamp_to<GLint>(bottom), clamp_to<GLsizei>(std::max(0.0, std::round(x1) - left)),
            clamp_to<GLsizei>(std::max(0.0, std::round(y1) - bottom)));
}

void applyScissor(const Rect& r) {
  if (scissorStack().offscreen) {
    applyScissorInPixels(r);
    return;
  }
  GLView* view = Director::getInstance()->getOpenGLView();
  if (view) view->setScissorInPoints(r.x, r.y, r.width, r.height);
}

}  // namespace

void addScissorBegin(Renderer* renderer, float globalOrder, const Rect& rect, Ref* owner) {
  CustomCommand begin;
  begin.init(globalOrder);
  begin.func = [rect]() {
    ScissorStack& s = scissorStack();
    // Asked only for the outermost clip; an inner one would see the test already switched on by
    // its parent.
    if (s.rects.empty()) s.wasEnabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    const Rect r = s.rects.empty() ? rect : intersection(rect, s.rects.back());
    // Stored already intersected, so the end command can reapply the parent's rectangle as it
    // stands.
    s.rects.push_back(r);
    glEnable(GL_SCISSOR_TEST);
    applyScissor(r);
  };
  renderer->addCommand(&begin, owner);
}

void addScissorEnd(Renderer* renderer, float globalOrder, Ref* owner) {
  CustomCommand end;
  end.init(globalOrder);
  end.func = []() {
    ScissorStack& s = scissorStack();
    if (!s.rects.empty()) s.rects.pop_back();
    if (!s.rects.empty()) {
      applyScissor(s.rects.back());
    } else if (!s.wasEnabled) {
      glDisable(GL_SCISSOR_TEST);
    }
  };
  renderer->addCommand(&end, owner);
}

ScissorClips takeScissorClips(bool offscreen) {
  ScissorClips taken;
  std::swap(taken, scissorStack());
  // Set after the swap, so the taken clips keep their own flag for the restore.
  scissorStack().offscreen = offscreen;
  return taken;
}

void restoreScissorClips(ScissorClips&& clips) { scissorStack() = std::move(clips); }

// All four corners are needed once the transform rotates: a 10 by 20 size turned 90 degrees
// counter-clockwise gives x -20 to 0 and y 0 to 10.
Rect boundsThrough(const Mat4& transform, const Size& size) {
  const Vec2 corners[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = transform.transformPoint(Vec3(corners[i].x, corners[i].y, 0));
    if (i == 0) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace mirel2d
