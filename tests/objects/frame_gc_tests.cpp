// The host spreads collections over frames: whatever starts a collection,
// the end of each frame runs a slice of it within the frame budget.

#include <gtest/gtest.h>

#include <chrono>

#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "js/SliceBudget.h"

namespace {

class FrameGC : public GameWorld {};

TEST_F(FrameGC, FrameEndsFinishACollectionInSlices) {
  startWorld();
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core->scriptContext();
  EXPECT_EQ(core->frameGCSliceBudget(), 2u);
  eval(
      "var keep = []; for (var i = 0; i < 100000; i++) keep.push({i: i, next: null});"
      "for (var j = 1; j < keep.length; j++) keep[j].next = keep[j - 1];");
  JS::PrepareForFullGC(cx);
  JS::StartIncrementalGC(cx, JS::GCOptions::Normal, JS::GCReason::API, js::SliceBudget(js::WorkBudget(100)));
  ASSERT_TRUE(JS::IsIncrementalGCInProgress(cx)) << "a tiny first slice leaves work for the frames";
  auto* director = mirel2d::Director::getInstance();
  // Frames follow each other here with no time between them, while a
  // collection may wait for its helper threads at the end of a phase (and on
  // a loaded machine those may not run for a while): bound it by time, not
  // by a count of back-to-back frames.
  int frames = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (JS::IsIncrementalGCInProgress(cx) && std::chrono::steady_clock::now() < deadline) {
    director->mainLoop();
    ++frames;
  }
  EXPECT_FALSE(JS::IsIncrementalGCInProgress(cx)) << "still collecting after " << frames << " frames";
  EXPECT_EQ(eval("String(keep[99999].next.next.i)"), "99997") << "live objects survive the sliced collection";
}

}  // namespace
