#pragma once
// One level of stencil clipping while the render queue runs: the begin
// command readies this level's stencil bit for a mask, the mask is drawn
// (writing the bit, never colour), the mask-done command lets content show
// only where this level's bit and every enclosing level's bit are set, and
// the end command restores the stencil state it found. Clipping nodes and
// clipping layouts share the levels, so either nests in the other.

#include "renderer/ScissorClip.h"

namespace mirel2d {
class Ref;
class Renderer;

class StencilClipLevel {
 public:
  // owner stays alive until the queue has run and holds this level.
  void queueBegin(Renderer* renderer, float globalOrder, Ref* owner, bool inverted);
  void queueMaskDone(Renderer* renderer, float globalOrder, Ref* owner);
  void queueEnd(Renderer* renderer, float globalOrder, Ref* owner);

 private:
  void onBegin(bool inverted);
  void onMaskDone();
  void onEnd();

  struct Saved {
    bool enabled = false;
    int func = 0, ref = 0, valueMask = 0, writeMask = 0, fail = 0, depthFail = 0, pass = 0;
    unsigned char depthWrite = 1;
  } _saved;
  int _layer = -1;
};

// The stencil and scissor clipping in force, set aside while the render
// queue draws into a framebuffer of its own (a render texture, a grid's
// capture among them): that buffer holds none of the clip's stencil bits and its pixels
// are not the window's, so what lands in it is clipped only when it is
// itself drawn. Clips drawn into it nest from the first level again.
class SuspendedClips {
 public:
  // Turns both tests off and opens the colour channels; resume() puts back what it found.
  void suspend();
  void resume();

 private:
  bool _suspended = false;
  bool _stencilTest = false, _scissorTest = false;
  int _stencilLayer = -1;
  int _stencilWriteMask = 0;
  int _scissorBox[4] = {0, 0, 0, 0};
  unsigned char _colorMask[4] = {1, 1, 1, 1};
  ScissorClips _scissors;
};

// A frame starts with no clip in force: no stencil or scissor test, every
// colour channel and stencil bit writable, and no level left open by a
// queue that did not run to its end.
void resetClipsForFrame();

}  // namespace mirel2d
