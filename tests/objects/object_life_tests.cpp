// One script object per engine object, kept alive exactly as long as needed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "2d/NodeTypes.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_wrap.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "test_classes.h"

using mirel2d::Node;

namespace {

// Fixture for tests of the pairing between a native and its script object. SetUp has a world
// running before each test body; the helpers enter the realm of the main global themselves, so a
// test body needs its own root and JSAutoRealm just where it calls the engine API directly.
class ObjectLife : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
    // The counter is static and would otherwise carry over what earlier tests left. Zeroed after
    // the world has started, it lets the tests expect absolute numbers, such as 52 in the test
    // that ends the world.
    TestNode::live = 0;
  }
  JSContext* cx() { return ScriptingCore::getInstance()->scriptContext(); }
  JSObject* global() { return ScriptingCore::getInstance()->mainGlobalObject(); }
  // Makes a global variable `name` hold the script object of native.
  void expose(const char* name, JSObject* obj) {
    // obj arrives as a bare pointer, so it goes into a rooted value before JS_SetProperty, which
    // may allocate and therefore collect or move it. A null obj becomes the script value null.
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue v(cx(), JS::ObjectOrNullValue(obj));
    ASSERT_TRUE(JS_SetProperty(cx(), g, name, v));
  }
  // The result is an unrooted pointer, and being paired with a native does not keep the object
  // alive. Hand it to expose() or root its native before anything that can collect; after that the
  // pointer may be used for nothing at all.
  JSObject* wrap(Node* node) {
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    return wrap_native_object<Node>(cx(), node);
  }
  void collect() { eval("forceGC()"); }
};

TEST_F(ObjectLife, WrappingTwiceGivesTheSameObjectAndOneReference) {
  // The count runs 1 (this test), 2 when wrapped, still 2 when wrapped again, 1 after the
  // collection, 2 with the new script object, and back to 1 at the final release.
  auto* node = new TestNode();  // held by this test
  JSObject* first = wrap(node);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(node->getReferenceCount(), 2u) << "the script object holds one reference";
  EXPECT_EQ(wrap(node), first);
  EXPECT_EQ(node->getReferenceCount(), 2u);
  expose("wrapped", first);
  EXPECT_EQ(eval("String(wrapped instanceof test.Node)"), "true") << "the class of the record";
  // Drops the last script reference. The pairing itself is weak, so the next collection takes the
  // object although the native is still alive.
  eval("wrapped = null");
  collect();
  EXPECT_EQ(node->getReferenceCount(), 1u) << "a count of 2 at collection gets exactly one release";
  EXPECT_EQ(proxy_for_native(node), nullptr);
  JSObject* again = wrap(node);
  // Compared with null and not with `first`: that pointer is stale since the collection, and a new
  // object may happen to land at the same address.
  ASSERT_NE(again, nullptr) << "wrapping again makes a new script object";
  EXPECT_EQ(node->getReferenceCount(), 2u);
  node->release();
}

// Deletion takes two steps: the collection finds the script object dead, but the native it kept
// alive goes away at the next pool drain. Running destructors inside the collector would let
// engine code run while the heap is being swept.
TEST_F(ObjectLife, ScriptMadeObjectIsDeletedAtThePoolDrainAfterCollection) {
  // Three ways for a script to get a native: plain construction, the static factory, and a script
  // subclass that reaches the native constructor through _super. Each must end with the same
  // ownership.
  const char* makers[] = {"new test.Node()", "test.Node.create()",
                          "new (test.Node.extend({ ctor: function () { this._super(); } }))()"};
  for (const char* maker : makers) {
    // Empties the pool first, so that what the previous maker left waiting is not counted in the
    // two starting figures and then missed at the end.
    drainPool();
    int before = TestNode::live;
    // Counts every engine object and not just test nodes, so a helper object leaked along with the
    // node would show as well.
    long engineBefore = mirel2d::Ref::liveCount();
    eval(std::string("var dropped = ") + maker + "; dropped.setTag(3);");
    // After this drain no pool reference can be what holds the node, so the count that follows
    // shows the script object's own reference at work.
    drainPool();
    EXPECT_EQ(TestNode::live, before + 1) << maker << ": the script object keeps it";
    eval("dropped = null");
    collect();
    EXPECT_EQ(TestNode::live, before + 1) << maker << ": not deleted inside the collection";
    drainPool();
    EXPECT_EQ(TestNode::live, before) << maker;
    EXPECT_EQ(mirel2d::Ref::liveCount(), engineBefore) << maker << ": nothing else left behind";
  }
}

TEST_F(ObjectLife, SubclassInTheTreeKeepsItsScriptStateUntilRemoved) {
  // The hero is made inside a function so that no script variable refers to it afterwards: just
  // its place under parent can keep the script object, and with it score, alive.
  eval(
      "var Hero = test.Node.extend({ ctor: function () { this._super(); this.score = 42; }, "
      "  shout: function () { return 'hero ' + this.score; } });"
      "var parent = new test.Node();"
      "(function () { var h = new Hero(); h.setTag(7); parent.addChild(h); })();");
  // Several rounds, since an object wrongly left unprotected could survive the first collection
  // and be lost at a later one.
  for (int frame = 0; frame < 3; ++frame) {
    collect();
    drainPool();
  }
  EXPECT_EQ(TestNode::live, 2);
  // A freshly made wrapper would have neither the Hero prototype nor score, so this answer proves
  // the original object came back. `back` is a global and holds the hero too, which is why it is
  // cleared below before the collection.
  EXPECT_EQ(eval("var back = parent.getChildByTag(7); back instanceof Hero ? back.shout() : 'lost'"), "hero 42");
  eval("parent.removeChild(back); back = null;");
  collect();
  drainPool();
  EXPECT_EQ(TestNode::live, 1) << "collected once the tree no longer holds it";
}

TEST_F(ObjectLife, ObjectsThatMoveAreFoundFromTheirNativesAndBack) {
  // Instances of a script subclass are plain objects: they start in the
  // nursery and are filed by the collector's stable hash, not by address.
  eval(
      "var Hero = test.Node.extend({ ctor: function () { this._super(); this.score = 42; } });"
      "var parent = new test.Node(); var kept = [];"
      // An empty nursery first, so that whatever the world allocated before
      // cannot make it overflow (and tenure the heroes) while they are made.
      "test.minorGC();"
      "for (var i = 0; i < 40; i++) {"
      "  var h = new Hero(); h.setTag(i); parent.addChild(h); kept.push(h);"
      "  for (var j = 0; j < 50; j++) ({garbage: j});"  // holes for compaction to close
      "}");
  // Reads the object's present address from script, because a C++ copy is not updated when the
  // collector moves it. EXPECT_TRUE is used because ASSERT_TRUE returns without a value and cannot
  // stand in a lambda that returns one.
  auto objectOf = [&](int i) {
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue v(cx());
    EXPECT_TRUE(ScriptingCore::getInstance()->evaluateScript(("kept[" + std::to_string(i) + "]").c_str(), &v));
    return v.isObject() ? &v.toObject() : nullptr;
  };
  // Last known address of each script object with its native. Natives stay where they are, so the
  // second member is the fixed key; the first is compared as an address and not followed once a
  // collection has run.
  std::vector<std::pair<JSObject*, void*>> before;
  for (int i = 0; i < 40; ++i) {
    JSObject* obj = objectOf(i);
    JSProxy* proxy = proxy_for_object(obj);
    ASSERT_NE(proxy, nullptr) << i;
    before.emplace_back(obj, proxy->native);
  }
  // The order matters: the minor collection comes first, while the heroes are still in the
  // nursery. The later ones work on objects already tenured, where compaction may move them again.
  for (const char* collection : {"test.minorGC()", "test.compactingGC()", "forceGC()", "test.compactingGC()"}) {
    eval(collection);
    int moved = 0;
    for (int i = 0; i < 40; ++i) {
      JSObject* now = objectOf(i);
      void* native = before[i].second;
      JSProxy* byNative = proxy_for_native(native);
      ASSERT_NE(byNative, nullptr) << collection << " " << i;
      EXPECT_EQ(byNative->obj.get(), now) << collection << ": the native finds its object where it is now";
      JSProxy* byObject = proxy_for_object(now);
      ASSERT_NE(byObject, nullptr) << collection << " " << i;
      EXPECT_EQ(byObject->native, native) << collection << ": the object finds its native";
      if (now != before[i].first) ++moved;
      // Stored again each round, so that `moved` counts the moves of one collection and not those
      // since the start.
      before[i].first = now;
    }
    // Emptying the nursery has to copy each survivor out, so all 40 must move. How many a
    // compaction moves depends on how the heap is filled, so no number is expected there.
    if (std::string(collection) == "test.minorGC()") {
      EXPECT_EQ(moved, 40) << "nursery survivors move";
    }
  }
  // Checks the same pairs from the script side: identity with the kept object, a property held by
  // script alone, and a tag held by the native.
  EXPECT_EQ(eval("var ok = true; for (var i = 0; i < 40; i++) {"
                 "  var c = parent.getChildByTag(i); ok = ok && c === kept[i] && c.score === 42 && c.getTag() === i; }"
                 "String(ok)"),
            "true");
}

TEST_F(ObjectLife, ObjectValidityFollowsThePairing) {
  eval("var n = new test.Node();");
  EXPECT_EQ(eval("String(__isObjectValid(n))"), "true");
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue n(cx());
  ASSERT_TRUE(JS_GetProperty(cx(), g, "n", &n));
  JSProxy* proxy = proxy_for_object(&n.toObject());
  ASSERT_NE(proxy, nullptr);
  // Cuts the pairing while the global n still holds the script object, which leaves a live object
  // with no native behind it.
  ScriptingCore::getInstance()->dropProxyOfNative(proxy->native);
  EXPECT_EQ(eval("String(__isObjectValid(n))"), "false");
  // Three outcomes are told apart: 'no' if the method has vanished, 'no error' if the call went
  // through, and the message if the call was refused. Just the last one passes.
  EXPECT_EQ(eval("n.getTag === undefined ? 'no' : (function () { try { n.getTag(); return 'no error'; } "
                 "catch (e) { return e.message; } })()"),
            "getTag : Invalid Native Object");
}

TEST_F(ObjectLife, ScriptsCannotUnpairOrReleaseThroughHooks) {
  // The hooks are made in a function and kept nowhere, so the collection below finalizes them
  // while n is alive. One is made without an argument, to cover a hook with nothing to act on.
  eval(
      "var n = new test.Node();"
      "(function () { new jsb.RefFinalizeHook(n); new jsb.ObjFinalizeHook(n); new jsb.RefFinalizeHook(); })();"
      "n.__hook = 5; var deleted = delete n.__hook;");
  collect();
  drainPool();
  // Read in order: still paired, one reference left in place, delete refused, and __hook still an
  // object, so the assignment of 5 did not take effect either.
  EXPECT_EQ(eval("String(__isObjectValid(n)) + ' ' + n.refCount() + ' ' + deleted + ' ' + typeof n.__hook"),
            "true 1 false object");
}

TEST_F(ObjectLife, RootedObjectsSurviveCollectionUntilUnrooted) {
  auto* node = new TestNode();
  expose("kept", wrap(node));
  eval("kept.marker = 'still here'; kept = null;");
  // Script has already let go of the object, so from here the root is what carries it through the
  // collection. It must be set before collect().
  ScriptingCore::getInstance()->rootNativeObject(node);
  EXPECT_TRUE(node->_rooted);
  ScriptingCore::getInstance()->rootNativeObject(node);
  collect();
  JSProxy* proxy = proxy_for_native(node);
  ASSERT_NE(proxy, nullptr) << "rooted: not collected";
  expose("kept", proxy->obj);
  // The marker was set before the collection, so finding it shows the same object survived and was
  // not replaced by a new wrapper.
  EXPECT_EQ(eval("kept.marker"), "still here");
  eval("kept = null");
  ScriptingCore::getInstance()->unrootNativeObject(node);  // one unroot undoes any number of roots
  EXPECT_FALSE(node->_rooted);
  collect();
  EXPECT_EQ(proxy_for_native(node), nullptr);
  EXPECT_EQ(node->getReferenceCount(), 1u);
  node->release();
}

TEST_F(ObjectLife, DroppingTheScriptObjectOfADyingNativeUnpairsIt) {
  auto* node = TestNode::create();
  // Keeps the native alive past the drop, so that the test can still ask for its proxy and then
  // release it itself.
  node->retain();
  expose("doomed", wrap(node));
  ScriptingCore::getInstance()->rootNativeObject(node);
  // Called with the root still set and `doomed` still reachable: the drop has to undo both the
  // pairing and the root, while the script object lives on without a native.
  ScriptingCore::getInstance()->dropScriptObjectOfNative(node);
  EXPECT_EQ(proxy_for_native(node), nullptr);
  collect();  // a root left behind in freed memory would crash here
  EXPECT_EQ(eval("String(__isObjectValid(doomed))"), "false");
  node->release();
}

TEST_F(ObjectLife, PlainNativesMadeByScriptDieWithTheirScriptObject) {
  eval("var data = new mx.ParticleData();");
  // Lives on the stack, so a collector that took it for script-owned would delete memory that did
  // not come from the heap.
  mirel2d::ParticleData handedOut;
  void* made = nullptr;
  {
    // The inner block ends the rooted value before the collection below; left in scope, it would
    // keep the script object alive and `made` would not be deleted.
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue data(cx());
    JS_GetProperty(cx(), g, "data", &data);
    JSProxy* proxy = proxy_for_object(&data.toObject());
    ASSERT_NE(proxy, nullptr);
    made = proxy->native;
    expose("wrapped", wrap_native_object(cx(), &handedOut));
  }
  EXPECT_TRUE(is_adopted_plain_native(made)) << "made by script: owned by its script object";
  EXPECT_EQ(eval("typeof data.__cppCreated"), "undefined") << "no marker on script-made objects";
  EXPECT_FALSE(is_adopted_plain_native(&handedOut)) << "handed out by the engine: never owned by script";
  EXPECT_EQ(eval("typeof wrapped.__cppCreated"), "object");

  eval("data = null; wrapped = null;");
  collect();
  // `made` now serves as a lookup key and must not be dereferenced.
  EXPECT_FALSE(is_adopted_plain_native(made)) << "deleted with its script object";
  EXPECT_EQ(proxy_for_native(&handedOut), nullptr) << "the engine's object lost only its pairing";
}

TEST_F(ObjectLife, EndingTheWorldGivesBackTheScriptObjectsReferences) {
  auto* keptByEngine = new TestNode();
  expose("shared", wrap(keptByEngine));
  eval(
      "var Hero = test.Node.extend({ ctor: function () { this._super(); } });"
      "var kept = [];"
      "for (var i = 0; i < 50; i++) kept.push(i % 2 ? new test.Node() : test.Node.create());"
      "kept.push(new Hero()); kept[0].addChild(kept[1]);");
  drainPool();
  // 52 is the engine's node, the 50 from the loop (25 constructed, 25 from the factory) and one
  // Hero. kept[1] is held by its parent as well as by its script object, so both references must
  // go at the end.
  EXPECT_EQ(TestNode::live, 52);
  ScriptingCore::getInstance()->shutdownContext();
  // The last references may be given back through the pool, so the count is final after this
  // drain.
  drainPool();
  EXPECT_EQ(TestNode::live, 1) << "only what the engine itself still holds";
  EXPECT_EQ(keptByEngine->getReferenceCount(), 1u) << "its script object's reference given back once";
  keptByEngine->release();
}

// A world ended outright takes its registrations with it; the next one must
// still have the default natives and the test classes, or every later test
// in the same process runs against a world without them.
TEST_F(ObjectLife, AWorldStartedAfterAnEndedOneHasItsNativesAgain) {
  ScriptingCore::getInstance()->shutdownContext();
  startWorld();
  EXPECT_EQ(eval("typeof test.Node + ' ' + typeof forceGC"), "function function");
}

// A restart deletes the shared armature factory before the scenes exit: a
// node's exit handler that still uses the factory it kept gets an error
// (under AddressSanitizer: nothing reads the deleted factory), and the next
// world gets a factory of its own.
TEST_F(ObjectLife, ExitHandlersOfARestartFindTheSharedFactoryGone) {
  mirel2d::Director* director = mirel2d::Director::getInstance();
  eval(
      "var factory = dragonBones.MXFactory.getFactory();"
      "var Keeper = mx.Node.extend({ onExit: function () {"
      "  try { factory.buildArmatureDisplay('hero'); console.log('factory: still answers'); }"
      "  catch (e) { console.log('factory: refused'); }"
      "  this._super();"
      "} });"
      "var scene = new mx.Scene(); scene.addChild(new Keeper());"
      "mx.Director.getInstance().runWithScene(scene);");
  // Runs a frame so that the scene is entered before the restart; a node that was not running
  // would have no exit to handle.
  director->mainLoop();
  restartWorld();
  EXPECT_TRUE(logHas("factory: refused"));
  EXPECT_FALSE(logHas("factory: still answers"));
  // The new factory has no armature of that name and answers null, which differs from the error
  // thrown through the old one.
  EXPECT_EQ(eval("String(dragonBones.MXFactory.getFactory().buildArmatureDisplay('hero'))"), "null");
}

// ---------------------------------------------------------------------------
// Holders

class Holders : public ObjectLife {
 protected:
  // Number of values registered on the owner, as text. The argument is a script expression, so
  // "jsb._root" works too, and an owner without a list counts as 0.
  std::string refsOf(const char* owner) { return eval(std::string("(") + owner + ".__nativeRefs || []).length + ''"); }
};

TEST_F(Holders, AnOwnerlessFunctionHolderKeepsItsFunctionAlive) {
  std::unique_ptr<JSFunctionWrapper> holder;
  {
    // The roots end with this block, so during the collections below the holder is all that keeps
    // the function, which no script variable names.
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue fn(cx());
    ASSERT_TRUE(ScriptingCore::getInstance()->evaluateScript(
        "(function () { var secret = { word: 'alive' }; return function () { return secret.word; }; })()", &fn));
    holder = std::make_unique<JSFunctionWrapper>(cx(), nullptr, fn);
  }
  for (int i = 0; i < 3; ++i) collect();
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue result(cx());
  ASSERT_TRUE(holder->invoke(0, nullptr, &result));
  std::string word;
  ASSERT_TRUE(jsval_to_std_string(cx(), result, &word));
  EXPECT_EQ(word, "alive") << "the closure it captured survived too";
}

TEST_F(Holders, OwnedFunctionHolderRegistersAndUnregistersItsValues) {
  eval("var owner = new test.Node(); var self = {}; var f = function () { return this === self; };");
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue owner(cx()), self(cx()), fn(cx()), result(cx());
  JS_GetProperty(cx(), g, "owner", &owner);
  JS_GetProperty(cx(), g, "self", &self);
  JS_GetProperty(cx(), g, "f", &fn);
  // toObject() may be called on an object value alone, so a failed script must stop the test here.
  ASSERT_TRUE(owner.isObject() && self.isObject() && fn.isObject()) << "the script above ran";
  JS::RootedObject selfObj(cx(), &self.toObject());
  {
    JSFunctionWrapper holder(cx(), selfObj, fn, owner);
    // One entry for the function and one for the this-object; both are removed when the holder
    // goes out of scope.
    EXPECT_EQ(refsOf("owner"), "2");
    ASSERT_TRUE(holder.invoke(0, nullptr, &result));
    EXPECT_TRUE(result.isTrue()) << "called on its this-object";
  }
  EXPECT_EQ(refsOf("owner"), "0");
  {
    JSFunctionWrapper holder(cx(), nullptr, fn, owner);
    EXPECT_EQ(refsOf("owner"), "1") << "a null this-object adds nothing";
    // The owner now stands for another native: its references are left alone.
    proxy_create(new TestNode(), JS::RootedObject(cx(), &owner.toObject()));
  }
  // The same destruction that brought the count to 0 above leaves the entry here, because the
  // owner was paired anew while the holder lived.
  EXPECT_EQ(refsOf("owner"), "1");
}

TEST_F(Holders, HoldersOfACollectedOwnerNeverTouchIt) {
  std::unique_ptr<JSFunctionWrapper> holder;
  {
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue owner(cx()), fn(cx());
    ASSERT_TRUE(ScriptingCore::getInstance()->evaluateScript("({ plain: 'owner without a native' })", &owner));
    ASSERT_TRUE(ScriptingCore::getInstance()->evaluateScript("(function () { return 1; })", &fn));
    // With an owner given, the holder does not root the function itself: it lives as long as the
    // owner does, and nothing refers to this owner once the block ends.
    holder = std::make_unique<JSFunctionWrapper>(cx(), nullptr, fn, owner);
  }
  collect();  // owner and function die: only the owner's references kept them
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue result(cx());
  EXPECT_FALSE(holder->invoke(0, nullptr, &result)) << "the function is gone: no call";
  holder.reset();  // must not hand the dead owner to script
  collect();
}

TEST_F(Holders, CallbackHolderKeepsOneReferencePerValue) {
  eval("var owner = new test.Node(); var f1 = function () {}; var f2 = function () {};");
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue owner(cx()), f1(cx()), f2(cx()), nothing(cx());
  JS_GetProperty(cx(), g, "owner", &owner);
  JS_GetProperty(cx(), g, "f1", &f1);
  JS_GetProperty(cx(), g, "f2", &f2);
  auto* holder = new JSCallbackWrapper(owner);
  // The count stays at 1 throughout: f1 is registered, f2 takes its place, and the undefined value
  // that follows changes nothing.
  holder->setCallbackFunction(f1);
  holder->setCallbackFunction(f2);
  holder->setCallbackFunction(nothing);
  holder->setCallbackThis(owner);  // the owner itself: never registered
  EXPECT_EQ(refsOf("owner"), "1");
  EXPECT_EQ(eval("owner.__nativeRefs[0] === f2 ? 'f2' : 'other'"), "f2");
  holder->release();
  EXPECT_EQ(refsOf("owner"), "0");
}

TEST_F(Holders, RootReferencesAreSymmetric) {
  eval("var plain = { name: 'no native' };");
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue plain(cx());
  JS_GetProperty(cx(), g, "plain", &plain);
  // A value with no native of its own can be held this way too: the reference is filed on
  // jsb._root, and removal must bring the list back to empty.
  add_root_ref(plain);
  EXPECT_EQ(refsOf("jsb._root"), "1");
  remove_root_ref(plain);
  EXPECT_EQ(refsOf("jsb._root"), "0");
}

TEST_F(Holders, HoldersOutlivingTheirWorldStayInert) {
  JSFunctionWrapper* holder;
  {
    JS::RootedObject g(cx(), global());
    JSAutoRealm ar(cx(), g);
    JS::RootedValue fn(cx());
    ScriptingCore::getInstance()->evaluateScript("(function () { return 1; })", &fn);
    holder = new JSFunctionWrapper(cx(), nullptr, fn);
  }
  ASSERT_TRUE(ScriptingCore::getInstance()->createContext());  // a new world
  // Global and realm are fetched again because those of the old world ended with it; the block
  // above closed its roots before the context was replaced.
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  JS::RootedValue result(cx());
  EXPECT_FALSE(holder->invoke(0, nullptr, &result));
  // Destroyed while the new world runs: it must not unregister anything there, and the collection
  // that follows would meet whatever it damaged.
  delete holder;
  collect();
}

// ---------------------------------------------------------------------------
// Calling script functions by name

TEST_F(ObjectLife, CallingByName) {
  // Four cases: a method found on the prototype, a name that does not exist, a property that is
  // undefined, and one that is null.
  eval(
      "var Base = function () {}; Base.prototype.hello = function (a) { return this.name + a; };"
      "var target = new Base(); target.name = 'T'; target.nothing = undefined; target.broken = null;");
  JS::RootedObject g(cx(), global());
  JSAutoRealm ar(cx(), g);
  // 99 is a mark that shows whether a failed call wrote to the result.
  JS::RootedValue target(cx()), result(cx(), JS::Int32Value(99));
  JS_GetProperty(cx(), g, "target", &target);
  ScriptingCore* core = ScriptingCore::getInstance();
  JS::RootedValueArray<1> args(cx());
  args[0].setInt32(1);
  EXPECT_TRUE(core->callFunctionByName(target, "hello", args, &result)) << "found on the prototype";
  std::string text;
  jsval_to_std_string(cx(), result, &text);
  EXPECT_EQ(text, "T1");
  // The successful call left a string here, and toInt32() below needs an int32 value.
  result.setInt32(99);
  EXPECT_FALSE(core->callFunctionByName(target, "missing", args, &result));
  EXPECT_EQ(result.toInt32(), 99) << "nothing written";
  EXPECT_FALSE(core->callFunctionByName(target, "nothing", args, &result));
  // Cleared so that the message looked for can come from the next call alone.
  log.clear();
  EXPECT_FALSE(core->callFunctionByName(target, "broken", args, &result));
  EXPECT_TRUE(logHas("is not a function")) << "reported, since no script is running";
  // The error has been reported and must not stay pending, or it would surface in the next
  // unrelated call into script.
  EXPECT_FALSE(JS_IsExceptionPending(cx()));
  eval("var globalCalled = false; function touchGlobal() { globalCalled = true; }");
  EXPECT_TRUE(core->callGlobalFunction("touchGlobal"));
  EXPECT_EQ(eval("String(globalCalled)"), "true");
  EXPECT_FALSE(core->callGlobalFunction("noSuchFunction"));
}

}  // namespace
