// Many frames of making and dropping objects and holders, with a collection
// every frame (full, nursery, compacting, in turn, so objects move): run
// under AddressSanitizer in CI to catch use-after-free, stale pointers and
// leaks in the pairing and holder machinery.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Clock.h"
#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "test_classes.h"

namespace {

class Soak : public GameWorld {};

TEST_F(Soak, SixHundredFramesOfObjectsAndHolders) {
  mirel2d::setFrameClock(std::make_unique<mirel2d::FixedStepClock>());
  startWorld();
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core->scriptContext();
  eval(
      "var Hero = test.Node.extend({ ctor: function () { this._super(); this.hp = 10; } });"
      "var root = new test.Node(); var frame = 0;"
      "function step() {"
      "  frame++;"
      "  for (var i = 0; i < 20; i++) {"
      "    var h = new Hero(); h.setTag(frame * 100 + i); root.addChild(h);"
      "    var loose = (i % 2) ? new test.Node() : test.Node.create(); loose.setTag(i);"
      "  }"
      "  for (var j = 0; j < 20; j++) {"
      "    var old = root.getChildByTag((frame - 1) * 100 + j);"
      "    if (old) { if (old.hp !== 10) throw new Error('script state lost'); root.removeChild(old); }"
      "  }"
      // Every kind of collection, so that objects move under the soak.
      "  [forceGC, test.minorGC, test.compactingGC][frame % 3]();"
      "}");
  long engineBaseline = mirel2d::Ref::liveCount();
  std::vector<std::unique_ptr<JSFunctionWrapper>> holders;
  auto* director = mirel2d::Director::getInstance();
  for (int frame = 0; frame < 600; ++frame) {
    {
      JS::RootedObject global(cx, core->mainGlobalObject());
      JSAutoRealm ar(cx, global);
      JS::RootedValue fn(cx), owner(cx), result(cx);
      ASSERT_TRUE(core->evaluateScript("(function () { return step(); })", &fn));
      holders.push_back(std::make_unique<JSFunctionWrapper>(cx, nullptr, fn));
      ASSERT_TRUE(core->evaluateScript("new test.Node()", &owner));
      holders.push_back(std::make_unique<JSFunctionWrapper>(cx, nullptr, fn, owner));
      ASSERT_TRUE(holders[holders.size() - 2]->invoke(0, nullptr, &result)) << "frame " << frame;
      if (holders.size() > 40) holders.erase(holders.begin(), holders.begin() + 20);
    }
    director->mainLoop();
  }
  holders.clear();
  eval("root.removeAllChildren ? 0 : 0; root = null; forceGC();");
  director->mainLoop();
  eval("forceGC()");
  director->mainLoop();
  EXPECT_LE(TestNode::live, 21) << "only what a live script variable still holds";
  EXPECT_LE(mirel2d::Ref::liveCount(), engineBaseline + 21);
}

}  // namespace
