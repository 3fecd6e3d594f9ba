/*
 * Clips drawing to the shape of a mask with the stencil buffer, giving each nesting level one bit.
 * A level queues three commands: after the first the mask is drawn unseen into its bit, after the
 * second the content is tested against the bits, and the third puts the saved state back. The
 * levels share one depth counter, raised at begin and lowered at end, so the commands must pair up
 * and nest. Drawing into another framebuffer suspends that counter together with the scissor clips
 * and part of the GL state, then resumes them.
 */
#include "renderer/StencilClip.h"

#include <GL/glew.h>

#include <functional>
#include <utility>

#include "base/Log.h"
#include "renderer/RenderCommand.h"
#include "renderer/Renderer.h"

namespace mirel2d {

namespace {
// The nesting level being drawn (-1: none); one stencil bit per level.
int s_stencilLayer = -1;
constexpr int kStencilBits = 8;

void queue(Renderer* renderer, float globalOrder, Ref* owner, std::function<void()> func) {
  CustomCommand command;
  command.init(globalOrder);
  command.func = std::move(func);
  renderer->addCommand(&command, owner);
}
}  // namespace

// The queued function holds a bare pointer to this level, so the level must stay alive until the
// queue has run.
void StencilClipLevel::queueBegin(Renderer* renderer, float globalOrder, Ref* owner, bool inverted) {
  queue(renderer, globalOrder, owner, [this, inverted]() { onBegin(inverted); });
}

void StencilClipLevel::queueMaskDone(Renderer* renderer, float globalOrder, Ref* owner) {
  queue(renderer, globalOrder, owner, [this]() { onMaskDone(); });
}

void StencilClipLevel::queueEnd(Renderer* renderer, float globalOrder, Ref* owner) {
  queue(renderer, globalOrder, owner, [this]() { onEnd(); });
}

void StencilClipLevel::onBegin(bool inverted) {
  // Raised even past the limit, because onEnd lowers it for those levels too.
  ++s_stencilLayer;
  _layer = s_stencilLayer;
  if (_layer >= kStencilBits) {
    log("Stencil clipping: more than %d nested levels; the deeper ones do not clip", kStencilBits);
    return;
  }
  const GLint maskLayer = 1 << _layer;
  _saved.enabled = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
  glGetIntegerv(GL_STENCIL_WRITEMASK, &_saved.writeMask);
  glGetIntegerv(GL_STENCIL_FUNC, &_saved.func);
  glGetIntegerv(GL_STENCIL_REF, &_saved.ref);
  glGetIntegerv(GL_STENCIL_VALUE_MASK, &_saved.valueMask);
  glGetIntegerv(GL_STENCIL_FAIL, &_saved.fail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &_saved.depthFail);
  glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &_saved.pass);
  GLboolean depthWrite = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
  _saved.depthWrite = depthWrite;

  glEnable(GL_STENCIL_TEST);
  // Only this level's bit: set where the content may show once the mask is drawn.
  glStencilMask(static_cast<GLuint>(maskLayer));
  // glClear obeys the stencil write mask, so 0xFF or 0 fills this level's bit alone and the
  // enclosing levels keep theirs.
  glClearStencil(inverted ? 0xFF : 0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glClearStencil(0);
  // The mask writes its bit (clears it when inverted) and never shows.
  glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
  // GL_NEVER fails every mask fragment, so only the first operation applies: GL_REPLACE writes the
  // reference value, GL_ZERO clears the bit.
  glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
  glDepthMask(GL_FALSE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void StencilClipLevel::onMaskDone() {
  if (_layer < 0 || _layer >= kStencilBits) return;
  // The bits of this level and all below it: layer 2 gives (1 << 3) - 1 = 7, bits 0 to 2.
  const GLint maskLayerLe = (1 << (_layer + 1)) - 1;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(_saved.depthWrite);
  // Content shows where this level's bit and every enclosing level's bit are set.
  glStencilFunc(GL_EQUAL, maskLayerLe, static_cast<GLuint>(maskLayerLe));
  // Content leaves the bits alone, so whatever is drawn after it meets the same mask.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilClipLevel::onEnd() {
  if (_layer >= 0 && _layer < kStencilBits) {
    // For a level begun within another's content this brings back the outer test: ending layer 1
    // returns to reference 1 and mask 1. Colour and depth writes were already reopened by
    // onMaskDone.
    glStencilFunc(static_cast<GLenum>(_saved.func), _saved.ref, static_cast<GLuint>(_saved.valueMask));
    glStencilOp(static_cast<GLenum>(_saved.fail), static_cast<GLenum>(_saved.depthFail),
                static_cast<GLenum>(_saved.pass));
    glStencilMask(static_cast<GLuint>(_saved.writeMask));
    if (!_saved.enabled) glDisable(GL_STENCIL_TEST);
  }
  if (s_stencilLayer >= 0) --s_stencilLayer;
  _layer = -1;
}

void SuspendedClips::suspend() {
  _suspended = true;
  _stencilLayer = s_stencilLayer;
  // Clips begun in the other framebuffer start again from bit 0.
  s_stencilLayer = -1;
  // Changes only the stack, not GL, so the scissor test and box read below are still the outer
  // ones.
  _scissors = takeScissorClips(true);
  _stencilTest = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
  _scissorTest = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_STENCIL_WRITEMASK, &_stencilWriteMask);
  glGetIntegerv(GL_SCISSOR_BOX, _scissorBox);
  GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
  for (int i = 0; i < 4; ++i) _colorMask[i] = colorMask[i];
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Drawn inside a clip's mask the colour channels are closed; the texture still gets its colours.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SuspendedClips::resume() {
  // A resume without a suspend, or a second one, must not overwrite the live state with stale
  // values.
  if (!_suspended) return;
  _suspended = false;
  s_stencilLayer = _stencilLayer;
  restoreScissorClips(std::move(_scissors));
  _scissors = ScissorClips();
  glStencilMask(static_cast<GLuint>(_stencilWriteMask));
  glScissor(_scissorBox[0], _scissorBox[1], _scissorBox[2], _scissorBox[3]);
  glColorMask(_colorMask[0], _colorMask[1], _colorMask[2], _colorMask[3]);
  // Each test is set either way, since clips drawn meanwhile may have left it on or off.
  for (auto [test, on] : {std::pair<GLenum, bool>{GL_STENCIL_TEST, _stencilTest}, {GL_SCISSOR_TEST, _scissorTest}}) {
    if (on)
      glEnable(test);
    else
      glDisable(test);
  }
}

void resetClipsForFrame() {
  s_stencilLayer = -1;
  // The returned clips are dropped on purpose: this empties the stack and sets it back to window
  // drawing.
  takeScissorClips();
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
}

}  // namespace mirel2d
