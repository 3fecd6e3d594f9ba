// Components written in script: one update call per frame, onEnter and
// onExit with 1, pairing that ends with the component, inert components for
// files that do not give a class.

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "bindings/runtime/ComponentJS.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_proxy.h"
#include "game_world.h"

using namespace mirel2d;

namespace {

// The file's value is whatever the outer function returns, here the constructor itself. onEnter
// stores the instance in the global counter, so the tests can read its fields with eval only after
// enter has run.
const char* kCounter =
    "(function () {\n"
    "  function Counter() { this.updates = 0; this.made = true; }\n"
    "  Counter.prototype.update = function (dt) { this.updates++; globalThis.lastDt = dt; };\n"
    "  Counter.prototype.onEnter = function (n) { globalThis.entered = n; globalThis.counter = this; };\n"
    "  Counter.prototype.onExit = function (n) { globalThis.exited = n; };\n"
    "  return Counter;\n"
    "})()\n";

class ScriptComponents : public GameWorld {};

TEST_F(ScriptComponents, UpdateRunsOncePerFrameAndEnterExitGetOne) {
  writeFile("counter.js", kCounter);
  startWorld();
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  Node* node = Node::create();
  ComponentJS* component = ComponentJS::create("counter.js");
  ASSERT_TRUE(component->isLoaded());
  ASSERT_NE(component->getScriptObject(), nullptr);
  component->setName("counter");
  node->addComponent(component);
  // Keeps the node alive once the scene lets go of it, so exit and the removal of the component
  // can be checked as separate steps.
  node->retain();
  // Components are updated by their node's update.
  node->scheduleUpdate();
  scene->addChild(node);
  director->runWithScene(scene);
  for (int i = 0; i < 5; ++i) director->mainLoop();
  EXPECT_EQ(eval("String(entered)"), "1");
  EXPECT_EQ(eval("String(counter.made)"), "true") << "constructed with new";
  std::string updates = eval("String(counter.updates)");
  // The count is read from script as a baseline, so the check rests on the difference: a baseline
  // of 5 must become 7 after two more frames.
  int frames = std::stoi(updates);
  director->mainLoop();
  director->mainLoop();
  EXPECT_EQ(std::stoi(eval("String(counter.updates)")), frames + 2) << "one update per frame";
  EXPECT_EQ(eval("typeof lastDt"), "number");
  // Kept only as a key for looking up the pairing. By the last lookup the component can no longer
  // be asked for it.
  JSObject* obj = component->getScriptObject();
  // Leaving the running scene fires onExit, but the node still holds its component, so the pairing
  // must still be there.
  node->removeFromParent();
  EXPECT_EQ(eval("String(exited)"), "1");
  EXPECT_NE(proxy_for_object(obj), nullptr);
  node->removeComponent("counter");
  drainPool();
  EXPECT_EQ(proxy_for_object(obj), nullptr) << "the pairing ends with the component";
  node->release();
}

TEST_F(ScriptComponents, FilesThatGiveNoClassLeaveTheComponentInert) {
  writeFile("number.js", "42;\n");
  writeFile("throws.js", "throw new Error('no');\n");
  writeFile("arrow.js", "(() => 1)\n");
  startWorld();
  // Four ways to give no class: no file, a plain value, an exception during evaluation, and an
  // arrow function, which is callable but cannot be used with new.
  for (const char* file : {"missing.js", "number.js", "throws.js", "arrow.js"}) {
    ComponentJS* component = ComponentJS::create(file);
    EXPECT_FALSE(component->isLoaded()) << file;
    EXPECT_EQ(component->getScriptObject(), nullptr) << file;
    component->update(0.016f);
    component->onEnter();
  }
}

TEST_F(ScriptComponents, ScriptObjectSurvivesCollectionsAndMoves) {
  writeFile("counter.js", kCounter);
  startWorld();
  ComponentJS* component = ComponentJS::create("counter.js");
  component->retain();
  // onEnter has not run yet, so no script global refers to the instance; only the component can
  // keep it through these collections.
  eval("forceGC(); forceGC();");
  ASSERT_NE(component->getScriptObject(), nullptr);
  component->onEnter();
  component->update(0.5f);
  EXPECT_EQ(eval("String(counter.updates)"), "1");
  // 0.5 is exact in binary, so the float prints the same after it becomes a script number.
  EXPECT_EQ(eval("String(lastDt)"), "0.5");
  component->release();
}

}  // namespace
