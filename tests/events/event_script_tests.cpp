// Input fed through the view's entry points (as the window would) reaches
// the handlers that scripts attach, in a real script world.

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/Director.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_wrap.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventKeyboard.h"
#include "event/EventMouse.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "game_world.h"
#include "headless_view.h"
#include "js/PropertyAndElement.h"
#include "js/Realm.h"
#include "platform/GLView.h"

using namespace mirel2d;

namespace {

// Runs a script world behind a view without a window. A test evaluates script that attaches
// handlers, feeds input in window coordinates through the view, and reads back what the handlers
// pushed to the script array `seen`.
class InputWorld : public GameWorld {
 protected:
  // The world must be started before expose() and eval(), which need the script context and its
  // global object.
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
    view = new HeadlessView(960, 640);
    // A 960x640 window over a 480x320 design halves coordinates, and y is counted from the bottom.
    // Window point (100, 40) becomes (50, 320 - 20) = (50, 300), the value the tests expect.
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view);
    // The director holds the view from here on, and `view` is a plain pointer that stays good as
    // long as the director keeps it.
    view->release();
    // The director's dispatcher, where the view's input goes.
    expose("eventDispatcher", Director::getInstance()->getEventDispatcher());
    // `saved` is where handlers store an event so that a test can look at it after the dispatch.
    // Errors thrown in handlers end up in `errors` instead of failing the eval() of the test.
    eval(
        "var seen = []; var errors = []; var saved = null;"
        "globalThis.__errorHandler = function (file, line, message) { errors.push(message); };");
  }

  // Makes a native object a global script variable. T decides which script class wraps it, and a
  // null wrapper becomes script null.
  template <class T>
  void expose(const char* name, T* native) {
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->scriptContext();
    JS::RootedObject global(cx, core->mainGlobalObject());
    // The realm of the global has to be entered before the wrapper is made and the property set.
    // The rooted handles keep both objects valid if a collection runs in between.
    JSAutoRealm ar(cx, global);
    JS::RootedValue value(cx, JS::ObjectOrNullValue(wrap_native_object<T>(cx, native)));
    JS_SetProperty(cx, global, name, value);
  }

  std::string seen() { return eval("seen.join('|')"); }

  enum Phase { BEGIN, MOVE, END };
  // Sends one touch in window coordinates. `id` is the window's own number for the finger, not
  // what getID() returns in script: the view hands out small IDs from 0.
  void touch(Phase phase, intptr_t id, float x, float y) {
    if (phase == BEGIN) view->handleTouchesBegin(1, &id, &x, &y);
    if (phase == MOVE) view->handleTouchesMove(1, &id, &x, &y);
    if (phase == END) view->handleTouchesEnd(1, &id, &x, &y);
  }

  HeadlessView* view = nullptr;
};

TEST_F(InputWorld, ViewTouchesReachOneByOneHandlersAndOnlyTrueClaims) {
  eval(R"(
        var savedTouch = null;
        function add(fields, priority) {
            fields.event = mx.EventListener.TOUCH_ONE_BY_ONE;
            eventDispatcher.addEventListenerWithFixedPriority(mx.EventListener.create(fields), priority);
        }
        add({onTouchBegan: function (t, e) {
                 var p = t.getLocation();
                 seen.push("began " + p.x + "," + p.y + " " + (e instanceof mx.EventTouch) + " " + e.getEventCode());
                 saved = e; savedTouch = t;
                 return true;
             },
             onTouchMoved: function (t) { seen.push("moved, same touch " + (t === savedTouch)); },
             onTouchEnded: function (t, e) { seen.push("ended " + e.getEventCode()); }}, 1);
        [1, "yes", {}, undefined].forEach(function (answer, i) {
            add({onTouchBegan: function () { seen.push("declines " + i); return answer; },
                 onTouchMoved: function () { seen.push("never moved"); },
                 onTouchEnded: function () { seen.push("never ended"); }}, 2 + i);
        });
    )");
  // Window id 9 arrives as touch ID 0, which the last checks read back through savedTouch.
  touch(BEGIN, 9, 100, 40);
  touch(MOVE, 9, 110, 40);
  touch(END, 9, 110, 40);
  // The four other handlers answer 1, "yes", an empty object and undefined. A truthy value is not
  // enough: without a strict true they get no moved or ended, so none of the "never" texts shows
  // up. The numbers 0 and 2 are the event codes of began and ended.
  EXPECT_EQ(seen(), "began 50,300 true 0|declines 0|declines 1|declines 2|declines 3|moved, same touch true|ended 2");
  // The event was the engine's and is gone; the touch stays usable.
  EXPECT_EQ(eval("String(__isObjectValid(saved))"), "false");
  EXPECT_EQ(eval("String(__isObjectValid(savedTouch)) + ' ' + savedTouch.getID()"), "true 0");
  // A script object can outlive its native event. Using it then raises a script error that names
  // the method.
  EXPECT_EQ(eval("try { saved.getEventCode(); 'no error' } catch (e) { String(e.message) }"),
            "js_mirelx_EventTouch_getEventCode : Invalid Native Object");
}

TEST_F(InputWorld, SwallowingAndAllAtOnceListeners) {
  eval(R"(
        eventDispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
            event: mx.EventListener.TOUCH_ONE_BY_ONE, swallowTouches: true,
            onTouchBegan: function (t) { seen.push("front " + t.getID()); return t.getID() === 0; }}), -1);
        eventDispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
            event: mx.EventListener.TOUCH_ALL_AT_ONCE,
            onTouchesBegan: function (touches, e) {
                seen.push("all " + touches.map(function (t) { return t.getID(); }).join(","));
            }}), 1);
    )");
  // The ids 4 and 5 become touch IDs 0 and 1, in the order they are given.
  intptr_t ids[] = {4, 5};
  float xs[] = {10, 20}, ys[] = {10, 20};
  view->handleTouchesBegin(2, ids, xs, ys);
  // "front" claims and swallows touch 0 but returns false for touch 1. The all-at-once listener
  // therefore gets a list with touch 1 alone, in a single call.
  EXPECT_EQ(seen(), "front 0|front 1|all 1");
}

TEST_F(InputWorld, MouseAndKeysReachTheirHandlers) {
  eval(R"(
        var mouse = mx.EventListenerMouse.create();
        mouse.onMouseDown = function (e) {
            seen.push("down " + e.getButton() + " " + e.getLocationX() + "," + e.getLocationY());
            saved = e;
        };
        mouse.onMouseScroll = function (e) { seen.push("scroll " + e.getScrollY()); };
        eventDispatcher.addEventListenerWithFixedPriority(mouse, 1);
        eventDispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
            event: mx.EventListener.KEYBOARD,
            onKeyPressed: function (code, e) { seen.push("script key " + code + " " + (e instanceof mx.EventKeyboard)); },
            onKeyReleased: function (code) { seen.push("script key up " + code); }}), 2);
        var raw = mx.EventListenerKeyboard.create();
        raw._onKeyPressed = function (code) { seen.push("engine key " + code); };
        raw._onKeyReleased = function (code) { seen.push("engine key up " + code); };
        eventDispatcher.addEventListenerWithFixedPriority(raw, 3);
    )");
  view->handleMouseDown(100, 40, EventMouse::BUTTON_RIGHT);
  view->handleMouseScroll(100, 40, 0, 2);
  // Both keyboard listeners hear each key, the one at priority 2 before the one at 3. One made by
  // mx.EventListener.create() is given the framework's key numbers, one whose underscore callbacks
  // are set directly gets the engine's enum values.
  view->handleKey(EventKeyboard::KeyCode::KEY_A, true);
  view->handleKey(EventKeyboard::KeyCode::KEY_ENTER, false);
  // The engine's numbers are taken from the enum, so the check holds if its values shift. The
  // framework's 65 and 13 are fixed in the expected text.
  const std::string a = std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_A));
  const std::string enter = std::to_string(static_cast<int>(EventKeyboard::KeyCode::KEY_ENTER));
  EXPECT_EQ(seen(),
            "down 1 50,300|scroll 2|script key 65 true|engine key " + a + "|script key up 13|engine key up " + enter);
  // The mouse event ends with its dispatch just as a touch event does, so the object kept in
  // `saved` is no longer valid.
  EXPECT_EQ(eval("String(__isObjectValid(saved))"), "false");
  // The framework's key codes go back to the engine's.
  EXPECT_EQ(eval("var k = new mx.EventKeyboard(mx.KEY.a, 1); String(k instanceof mx.Event)"), "true");
  // parseKeyCode() is the way back: the framework's number for enter must give the engine's enum
  // value.
  EXPECT_EQ(eval("String(parseKeyCode(mx.KEY.enter))"), enter);
}

// A node's touch, mouse and keyboard listeners go quiet while the node is
// paused or off the stage, and the dispatcher's own pause of them is a pause
// of its own: neither ends the other.
struct PauseRow {
  const char* name;
  const char* first;  // script, then whether the listeners hear input
  // True if the layer's touch, mouse and keyboard listeners hear input after `first`, false if
  // none does.
  bool heardFirst;
  // Runs on the state that `first` left behind, not on a new layer.
  const char* then;
  bool heardThen;
};

// Input is heard only when the node runs and neither pause is in force. In the third row
// pauseTarget() sets the dispatcher's pause, then layer.pause() and layer.resume() set and end the
// node's own, so the layer stays silent until resumeTarget(). The rows share one stage, so each
// must leave it running and unpaused for the next.
const PauseRow kPauseRows[] = {
    {"pause() and resume()", "layer.pause()", false, "layer.resume()", true},
    {"the dispatcher resumes a paused node's listeners", "layer.pause(); eventDispatcher.resumeTarget(layer)", false,
     "layer.resume()", true},
    {"the node's pause and resume leave the dispatcher's pause",
     "eventDispatcher.pauseTarget(layer); layer.pause(); layer.resume()", false, "eventDispatcher.resumeTarget(layer)",
     true},
    {"a paused node resumed off the stage", "layer.pause(); stage.removeChild(layer, false); layer.resume()", false,
     "stage.addChild(layer)", true},
    {"a node off the stage, back on it", "stage.removeChild(layer, false)", false, "stage.addChild(layer)", true},
    {"entering the stage resumes the node as it resumes its schedules",
     "layer.pause(); stage.removeChild(layer, false); stage.addChild(layer)", true, "layer.pause()", false},
    {"the dispatcher's pause outlives leaving and entering the stage",
     "eventDispatcher.pauseTarget(layer); stage.removeChild(layer, false); stage.addChild(layer)", false,
     "eventDispatcher.resumeTarget(layer)", true},
    {"a paused parent leaves its child's listeners alone", "stage.pause()", true, "stage.resume()", true},
};

TEST_F(InputWorld, PausedNodesHearNoInputUntilResumed) {
  // The stage is entered by hand, as no scene runs it. listen() puts one listener of each input
  // kind on a layer, so a pause that misses one kind shows up.
  eval(R"(
        var stage = new mx.Node(); stage.onEnter();
        function listen(layer) {
            eventDispatcher.addEventListenerWithSceneGraphPriority(mx.EventListener.create({
                event: mx.EventListener.TOUCH_ONE_BY_ONE,
                onTouchBegan: function () { seen.push("began"); return true; },
                onTouchEnded: function () { seen.push("ended"); }}), layer);
            var mouse = mx.EventListenerMouse.create();
            mouse.onMouseDown = function () { seen.push("mouse"); };
            eventDispatcher.addEventListenerWithSceneGraphPriority(mouse, layer);
            eventDispatcher.addEventListenerWithSceneGraphPriority(mx.EventListener.create({
                event: mx.EventListener.KEYBOARD, onKeyPressed: function () { seen.push("key"); }}), layer);
        }
    )");
  // Raised before each touch, so no touch reuses the window id of an earlier one.
  intptr_t id = 0;
  // Feeds one input of each kind and tells whether the layer heard them.
  auto heard = [&] {
    eval("seen = []");
    touch(BEGIN, ++id, 100, 100);
    touch(END, id, 100, 100);
    view->handleMouseDown(100, 40, EventMouse::BUTTON_RIGHT);
    view->handleKey(EventKeyboard::KeyCode::KEY_A, true);
    const std::string heard = seen();
    // The listeners have to go quiet together: nothing or the full text in feeding order is
    // accepted, and a partial result fails here, before the row's own check.
    EXPECT_TRUE(heard.empty() || heard == "began|ended|mouse|key") << heard;
    return !heard.empty();
  };
  for (const PauseRow& row : kPauseRows) {
    SCOPED_TRACE(row.name);
    eval("var layer = new mx.Layer(); stage.addChild(layer); listen(layer);");
    // A fresh layer must hear everything first. Otherwise a silence after `first` would prove
    // nothing.
    EXPECT_TRUE(heard());
    eval(row.first);
    EXPECT_EQ(heard(), row.heardFirst) << row.first;
    eval(row.then);
    EXPECT_EQ(heard(), row.heardThen) << row.then;
    // The layer's listeners and the layer itself go before the next row. A leftover would push its
    // texts a second time, and heard() would reject the doubled result.
    eval("eventDispatcher.removeListeners(layer); layer.removeFromParent();");
  }
  // Listeners added to a paused node start paused.
  eval("var layer = new mx.Layer(); stage.addChild(layer); layer.pause(); listen(layer);");
  // The listeners were added after layer.pause(), so they missed the pause call itself and have to
  // take the state from the node.
  EXPECT_FALSE(heard());
  eval("layer.resume()");
  EXPECT_TRUE(heard());
  // Undoes the manual onEnter() and cleans up the stage, which no scene does for it.
  eval("eventDispatcher.removeListeners(layer); stage.onExit(); stage.cleanup();");
}

TEST_F(InputWorld, CustomListenersReportErrorsAndKeepGoing) {
  eval(R"(
        eventDispatcher.addCustomListener("ping", function () { throw new Error("boom"); });
        eventDispatcher.addCustomListener("ping", function (e) { seen.push("second " + e.getEventName()); saved = e; });
        var made = mx.EventListenerCustom.create("ping", function (e) { seen.push("created " + (this === mx.EventListenerCustom)); });
        eventDispatcher.addEventListenerWithFixedPriority(made, 5);
    )");
  // Sent from C++, so the exception has no script caller to travel to. It is handed to
  // __errorHandler, and the listeners after the failing one still run.
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping");
  // "created true" shows that a callback given to mx.EventListenerCustom.create() runs with that
  // class as `this`.
  EXPECT_EQ(seen(), "second ping|created true");
  EXPECT_EQ(eval("errors.join('|')"), "Error: boom");
  EXPECT_EQ(eval("String(__isObjectValid(saved))"), "false");
}

TEST_F(InputWorld, TouchDelegatesTakeTouchesWithoutANode) {
  // A delegate is a plain script object whose methods are the handlers, with no listener or node
  // made by the script. Registering `target` twice must leave one delegate, or "began" would
  // appear twice.
  eval(R"(
        var first = {onTouchBegan: function () { seen.push("first began"); return true; }};
        var target = {
            onTouchBegan: function (t) { seen.push("began " + (t instanceof mx.Touch)); return true; },
            onTouchEnded: function () { seen.push("ended"); }};
        mx.registerTargetedDelegate(1, true, target);
        mx.registerTargetedDelegate(1, true, target);  // replaces the first registration
        var all = {onTouchesBegan: function (touches) { seen.push("all " + touches.length); }};
        mx.registerStandardDelegate(all);
    )");
  touch(BEGIN, 1, 10, 10);
  touch(END, 1, 10, 10);
  // The targeted delegate claims the touch and was registered as swallowing, so the standard
  // delegate hears nothing.
  EXPECT_EQ(seen(), "began true|ended");
  // Unregistering a second time, or with an object that was not registered, has no effect. The
  // next touch then reaches the standard delegate as "all 1".
  eval(
      "seen = []; mx.unregisterTouchDelegate(target); mx.unregisterTouchDelegate(target);"
      "mx.unregisterTouchDelegate({});");
  touch(BEGIN, 1, 10, 10);
  EXPECT_EQ(seen(), "all 1");
  EXPECT_EQ(eval("try { mx.registerTargetedDelegate(1, true, 5); 'no error' } catch (e) { String(e.message) }"),
            "js_mirelx_registerTargetedDelegate : Error processing arguments");
}

// Touch delegates are filed under their objects whatever the collector does
// to them: between every two steps the objects move out of the nursery (new
// ones are then made where they were) or the heap is compacted, and still
// each touch reaches each delegate once, a second registration replaces the
// first, and unregistering finds the delegate.
TEST_F(InputWorld, TouchDelegatesFollowTheirObjectsThroughCollections) {
  // collect() first fills the nursery with 500 objects, then runs a minor, a compacting or a full
  // collection in turn, so three calls in a row cover all kinds. sortedSeen() orders the entries
  // by letter and then by number, which puts b2 before b10 and makes the checks independent of the
  // calling order among equal priorities.
  eval(R"(
        var round = 0;
        function collect() {
            for (var i = 0, junk = []; i < 500; i++) junk.push({});
            [test.minorGC, test.compactingGC, forceGC][round++ % 3]();
        }
        function handler(id) {
            return {onTouchBegan: function () { seen.push("b" + id); return true; },
                    onTouchEnded: function () { seen.push("e" + id); }};
        }
        function sortedSeen() {
            return seen.slice().sort(function (a, b) {
                return a[0] === b[0] ? Number(a.slice(1)) - Number(b.slice(1)) : (a < b ? -1 : 1);
            }).join("|");
        }
    )");
  // One delegate, unregistered after collections.
  eval("var h = handler('h'); mx.registerTargetedDelegate(1, false, h); collect(); collect(); collect();");
  // By now the object has been through all three kinds of collection since it was registered. One
  // began and one ended show that the delegate still reaches its handlers.
  touch(BEGIN, 1, 10, 10);
  touch(END, 1, 10, 10);
  EXPECT_EQ(seen(), "bh|eh");
  // `seen` is emptied before the unregistering. A delegate that was not found at its object's new
  // place would fill it again with the next touch.
  eval("seen = []; collect(); mx.unregisterTouchDelegate(h); collect(); collect();");
  touch(BEGIN, 2, 10, 10);
  touch(END, 2, 10, 10);
  EXPECT_EQ(seen(), "") << "unregistered after the object moved";

  // Registered again after collections: replaced, so each touch arrives once.
  eval(
      "var k = handler('k'); mx.registerTargetedDelegate(1, false, k); collect(); collect();"
      "mx.registerTargetedDelegate(1, false, k); collect(); collect();");
  touch(BEGIN, 3, 10, 10);
  touch(END, 3, 10, 10);
  // A second registration that failed to recognise the moved object would add another delegate,
  // and the result would hold "bk" and "ek" twice.
  EXPECT_EQ(seen(), "bk|ek");
  eval("seen = []; mx.unregisterTouchDelegate(k); collect();");

  // Many objects, each registered after a collection, so that new objects
  // take the places of moved ones: none takes another's delegate.
  constexpr int kHandlers = 200;
  // None of them swallows, because the first to claim would otherwise keep the touch from the
  // other 199.
  eval("var handlers = []; for (var i = 0; i < " + std::to_string(kHandlers) +
       "; i++) { handlers.push(handler(i)); mx.registerTargetedDelegate(1, false, handlers[i]); collect(); }");
  touch(BEGIN, 4, 10, 10);
  touch(END, 4, 10, 10);
  std::string began, ended, odd;
  // Builds the text sortedSeen() should give: b0 to b199, then e0 to e199, joined by bars. The bar
  // after the final entry is cut off in the comparison.
  for (int i = 0; i < kHandlers; ++i) {
    began += "b" + std::to_string(i) + "|";
    ended += "e" + std::to_string(i) + "|";
  }
  EXPECT_EQ(eval("sortedSeen()"), began + ended.substr(0, ended.size() - 1)) << "each handler once";
  // Half of them unregistered, with collections between: exactly the others remain.
  eval(
      "seen = []; for (var i = 0; i < handlers.length; i += 2) { mx.unregisterTouchDelegate(handlers[i]); collect(); "
      "}");
  // The even numbers were unregistered, so b1, b3 and so on up to b199 must remain, 100 entries in
  // all.
  touch(BEGIN, 5, 10, 10);
  for (int i = 1; i < kHandlers; i += 2) odd += "b" + std::to_string(i) + "|";
  EXPECT_EQ(eval("sortedSeen()"), odd.substr(0, odd.size() - 1));
  // Ends touch 5 so that the view and the claims are done with it before the delegates go. The
  // list in the next line still includes the even ones, which are already unregistered.
  touch(END, 5, 10, 10);
  eval("handlers.forEach(function (o) { mx.unregisterTouchDelegate(o); }); collect();");

  // Registering and unregistering run script in their middle (the object is
  // kept as a native reference): here each such call compacts the heap.
  eval(
      "['registerNativeRef', 'unregisterNativeRef'].forEach(function (name) {"
      "  var original = jsb[name];"
      "  jsb[name] = function (owner, target) { test.compactingGC(); return original(owner, target); };"
      "});"
      "seen = []; var few = [];"
      "for (var i = 0; i < 6; i++) { few.push(handler(i)); mx.registerTargetedDelegate(1, false, few[i]); }"
      "mx.registerTargetedDelegate(1, false, few[3]);"
      "for (var i = 0; i < 6; i += 2) mx.unregisterTouchDelegate(few[i]);");
  // Of the handlers 0 to 5, number 3 was registered twice and 0, 2 and 4 were unregistered, each
  // with the object moving in the middle of the call. That leaves 1, 3 and 5, once each.
  touch(BEGIN, 6, 10, 10);
  EXPECT_EQ(eval("sortedSeen()"), "b1|b3|b5");
  touch(END, 6, 10, 10);
  // An exception inside one of the handlers would not fail the evals above, so the list of
  // reported errors is checked as well.
  EXPECT_EQ(eval("String(errors.length)"), "0");
  // The replaced jsb functions are still in place, so these calls compact the heap too.
  eval("few.forEach(function (o) { mx.unregisterTouchDelegate(o); });");
}

TEST_F(InputWorld, FocusAndEngineTouchRecordsReachScript) {
  eval(R"(
        var focus = mx.EventListenerFocus.create();
        focus.onFocusChanged = function (losing, getting) { seen.push("focus " + losing + " " + getting); };
        eventDispatcher.addEventListenerWithFixedPriority(focus, 1);
    )");
  // Both widgets may be absent; the script handler then gets null for each, which gives "focus
  // null null".
  EventFocus focus(nullptr, nullptr);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&focus);

  // A node whose script object handles the engine's touch records.
  auto* node = new Node();
  // Wrapping gives the node a script object, and the handler is set on that object. The record
  // below finds it through the native pointer alone.
  expose("node", node);
  eval(
      "node.onTouchBegan = function (t, e) { seen.push('node began ' + t.getID() + ' ' + (e instanceof "
      "mx.EventTouch)); };");
  auto* t = new Touch();
  t->setTouchInfo(7, 1, 1);
  EventTouch event;
  // No dispatcher or listener takes part here: the record goes straight to the script core. With 0
  // in its first field it is delivered to onTouchBegan, with the touch and the event as arguments.
  EngineTouchEventData data{0, static_cast<Ref*>(node), t, &event};
  EngineScriptEvent record{kTouchEvent, &data};
  EXPECT_EQ(ScriptingCore::getInstance()->dispatchEvent(&record), 1) << "the handler ran";
  auto* bare = new Node();  // no script object: nothing to call
  // The record points at `data`, so changing the native in place is enough to send it to the other
  // node. The result 0 tells the caller that no handler ran.
  data.native = static_cast<Ref*>(bare);
  EXPECT_EQ(ScriptingCore::getInstance()->dispatchEvent(&record), 0);
  bare->release();
  EXPECT_EQ(seen(), "focus null null|node began 7 true");
  // The test made the touch and the node with new, so it gives back those references itself, after
  // the last check that needs them.
  t->release();
  node->release();
}

}  // namespace

namespace {

// Many frames of touches to listeners made and removed as they go, with
// every kind of collection in turn, so that the listeners, their closures
// and the touches' objects move between deliveries.
TEST_F(InputWorld, SoakOfTouchesWhileObjectsMove) {
  // Each step adds one listener, and once there are more than five it removes the oldest.
  // Priorities run through 1 to 5, so the five that are live have different ones. The closures
  // share `state`, and an ended counts only if its began has been recorded there, which a closure
  // lost in a move would break.
  eval(R"(
        var count = 0, frame = 0, listeners = [];
        function step() {
            frame++;
            var state = {frame: frame, hits: 0};
            var l = mx.EventListener.create({
                event: mx.EventListener.TOUCH_ONE_BY_ONE,
                onTouchBegan: function (t, e) { state.hits++; count++; return t.getLocation().x === 50; },
                onTouchEnded: function (t) { if (state.hits > 0) count++; }});
            eventDispatcher.addEventListenerWithFixedPriority(l, frame % 5 + 1);
            listeners.push(l);
            if (listeners.length > 5) eventDispatcher.removeListener(listeners.shift());
            for (var i = 0; i < 50; i++) ({junk: i});
            [forceGC, test.minorGC, test.compactingGC][frame % 3]();
        }
    )");
  for (int frame = 0; frame < 300; ++frame) {
    // Stops at the first frame whose step throws, since later frames would only repeat the failure
    // and the final count could not be right.
    ASSERT_EQ(eval("try { step(); 'ok' } catch (e) { String(e) }"), "ok") << frame;
    // Window x 100 arrives as 50, the value at which the handlers return true. Each listener
    // therefore claims the touch and gets its ended as well.
    touch(BEGIN, frame, 100, 40);
    touch(END, frame, 100, 40);
    // Lets the director finish a real frame, so that its per-frame work falls between the
    // deliveries too.
    Director::getInstance()->mainLoop();
  }
  // Checked before the count, because an error reported from a handler explains a wrong total
  // better than the number does.
  EXPECT_EQ(eval("String(errors.length)"), "0");
  // A began and an ended for each live listener: 1, 2, 3, 4, then 5 a frame.
  EXPECT_EQ(eval("String(count)"), std::to_string(2 * (1 + 2 + 3 + 4 + 5 * 296)));
}

}  // namespace
