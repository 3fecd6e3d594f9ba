// Frame time of 10,000 nodes each running RepeatForever(Sequence(MoveBy,
// RotateBy)): made by the bare engine, then made from script in a script
// world; the ratio is the cost of the script world on running actions.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "2d/Node.h"
#include "actions/ActionTypes.h"
#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "jsapi.h"

namespace {

using Clock = std::chrono::steady_clock;
// Times the director's frames over two trees of the same shape, one built by C++ calls and one by
// a script, and prints both averages with their ratio. Both halves use frame_ms and one fixed-step
// clock, so the simulated time is the same and the way the nodes were made is what differs.
// Neither root becomes a scene, so main enters and leaves each by hand. The first tree has to be
// gone before the second is timed, or its actions would add to the script figure.
constexpr int kNodes = 10000;
constexpr int kFrames = 300;

// Milliseconds per frame over kFrames fixed-step frames of the director.
double frame_ms(mirel2d::FixedStepClock* clock) {
  auto* director = mirel2d::Director::getInstance();
  auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    // Simulated time moves by 1/60 s however long the frame really took: 300 frames cover 5 s,
    // which is five rounds of the 1 s move-and-rotate sequence.
    clock->advance(1.0 / 60.0);
    director->mainLoop();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

mirel2d::Action* endless() {
  return mirel2d::RepeatForever::create(mirel2d::Sequence::createWithTwoActions(
      mirel2d::MoveBy::create(0.5f, mirel2d::Vec2(10, 0)), mirel2d::RotateBy::create(0.5f, 30)));
}

}  // namespace

int main() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  // The raw pointer is taken before the move, which leaves `owned` empty; it is usable only while
  // the installed clock is not replaced.
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));

  // The bare engine.
  auto* root = new mirel2d::Node();
  for (int i = 0; i < kNodes; ++i) {
    auto* node = mirel2d::Node::create();
    root->addChild(node);
    node->runAction(endless());
  }
  root->onEnter();
  const double bare = frame_ms(clock);
  root->onExit();
  root->cleanup();
  root->release();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();

  // The same from script.
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "script");
  // Copied before the change of directory, since a relative MX_FRAMEWORK_DIR would no longer
  // resolve afterwards.
  std::filesystem::copy_file(std::filesystem::path(MX_FRAMEWORK_DIR) / "jsb_prepare.js", dir / "script/jsb_prepare.js");
  std::filesystem::current_path(dir);
  ScriptingCore* core = ScriptingCore::getInstance();
  core->addRegistration(js_mirelx_register_module);
  core->addRegistration(register_core_manual_bindings);
  if (!core->startUp()) return 1;
  char script[600];
  // Mirrors endless() step for step; a change to the durations or distances there must be made
  // here too, or the ratio compares different work.
  std::snprintf(script, sizeof script,
                "var root = new mx.Node();"
                "for (var i = 0; i < %d; i++) {"
                "  var n = new mx.Node(); root.addChild(n);"
                "  n.runAction(mx.Sequence.create(mx.MoveBy.create(0.5, {x: 10, y: 0}),"
                "                                 mx.RotateBy.create(0.5, "
                "30)).repeatForever());"
                "}",
                kNodes);
  core->evaluateScript(script);
  // The script's top-level `var` makes root a property of the global object, which is what lets
  // JS_GetProperty find it; a `let` or `const` would not be found this way. The inner block ends
  // the realm and the rooted values before any frame runs.
  mirel2d::Node* scriptRoot = nullptr;
  {
    JSContext* cx = core->scriptContext();
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue value(cx);
    if (JS_GetProperty(cx, global, "root", &value) && value.isObject())
      if (JSProxy* proxy = proxy_for_object(&value.toObject()))
        scriptRoot = dynamic_cast<mirel2d::Node*>(static_cast<mirel2d::Ref*>(proxy->native));
  }
  if (!scriptRoot) return 1;
  scriptRoot->onEnter();
  const double scripted = frame_ms(clock);
  scriptRoot->onExit();

  std::printf(
      "%d nodes running RepeatForever(Sequence(MoveBy, RotateBy)), %d "
      "frames:\n",
      kNodes, kFrames);
  std::printf("  bare engine      %7.3f ms per frame\n", bare);
  std::printf("  made from script %7.3f ms per frame (%.2fx the bare engine)\n", scripted, scripted / bare);
  delete core;
  // Steps out of the temporary directory before deleting it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
