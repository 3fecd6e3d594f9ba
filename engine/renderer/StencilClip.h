#pragma once
// One level of stencil clipping while the render queue runs: the begin
// command readies this level's stencil bit for a mask, the mask is drawn
// (writing the bit, never colour), the mask-done command lets content show
// only where this level's bit and every enclosing level's bit are set, and
// the end command restores the stencil state it found. Clipping nodes and
// clipping layouts share the levels, so either nests in the other.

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

}  // namespace mirel2d
