/*
 * Checks in what order an event dispatcher calls its listeners, which of them a touch reaches, and
 * what stays alive while a dispatch runs. Each test gets its own EventDispatcher, registers
 * listeners that append text to the shared `order` list, sends events synchronously and compares
 * the list with the expected sequence. fire() empties `order` before it dispatches, while
 * touchPhase() lets several phases add up in it, so a test that mixes checks clears the list
 * itself. Scene-graph listeners hear nothing until their node runs, which is why the tests call
 * root->onEnter() by hand.
 */
#include <string>
#include <vector>

#include "2d/Node.h"
#include "TestSupport.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventFocus.h"
#include "event/EventKeyboard.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerKeyboard.h"
#include "event/EventListenerTouch.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "ui/UIWidget.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// The fixture keeps the creation reference of each object made by node() and touch(), so a test
// may detach such a node or drop such a touch from an event and still use the pointer until
// TearDown().
class DispatcherTest : public EngineTest {
 protected:
  void SetUp() override { dispatcher = new EventDispatcher(); }
  void TearDown() override {
    // The dispatcher goes first, while the nodes and touches its listeners and claims may refer to
    // are still held. The pool is emptied before the base teardown, so objects waiting there for
    // their last release do not outlive the test.
    dispatcher->release();
    for (Node* n : nodes) n->release();
    for (Touch* t : touches) t->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  // Returns a node that is not running yet. With a parent, the node has two references, the
  // fixture's and the parent's, so removing it from the tree does not destroy it; a test about a
  // dying node has to make its own.
  Node* node(const std::string& name, Node* parent = nullptr, int z = 0) {
    auto* n = new Node();
    n->setName(name);
    if (parent) parent->addChild(n, z);
    nodes.push_back(n);
    return n;
  }
  Touch* touch(int id, float x, float y) {
    auto* t = new Touch();
    t->setTouchInfo(id, x, y);
    touches.push_back(t);
    return t;
  }

  // A custom listener that records its name.
  EventListenerCustom* recorder(const std::string& name) {
    // The listener is only created here and still has to be registered. It answers the event "e"
    // alone, which is the event fire() sends.
    return EventListenerCustom::create("e", [this, name](EventCustom*) { order.push_back(name); });
  }
  void sceneGraph(Node* n) { dispatcher->addEventListenerWithSceneGraphPriority(recorder(n->getName()), n); }
  void fixed(const std::string& name, int priority) {
    dispatcher->addEventListenerWithFixedPriority(recorder(name), priority);
  }
  // The result is a copy, so a later fire() does not change a sequence already returned.
  std::vector<std::string> fire() {
    order.clear();
    dispatcher->dispatchCustomEvent("e");
    return order;
  }

  void touchPhase(EventTouch::EventCode code, std::vector<Touch*> list) {
    // The event lives on the stack for one dispatch. Anything that must remember a touch from one
    // phase to the next, such as a claim, has to hold the touch itself and not rely on this event.
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(list);
    dispatcher->dispatchEvent(&event);
  }
  // A one-by-one listener that records "name:phase" and claims with `claims`.
  EventListenerTouchOneByOne* touchRecorder(const std::string& name, bool claims, bool swallow, int priority) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The return value is the claim: true asks for the later phases of this touch, false gives
    // them up. With the name "front" and touch ID 1 the entry reads "front:began1".
    l->onTouchBegan = [this, name, claims](Touch* t, Event*) {
      order.push_back(name + ":began" + std::to_string(t->getID()));
      return claims;
    };
    l->onTouchMoved = [this, name](Touch* t, Event*) { order.push_back(name + ":moved" + std::to_string(t->getID())); };
    l->onTouchEnded = [this, name](Touch* t, Event*) { order.push_back(name + ":ended" + std::to_string(t->getID())); };
    dispatcher->addEventListenerWithFixedPriority(l, priority);
    return l;
  }

  EventDispatcher* dispatcher = nullptr;
  std::vector<Node*> nodes;
  std::vector<Touch*> touches;
  // Written by the listeners' callbacks in calling order, so it shows both who ran and when.
  std::vector<std::string> order;
};

using Names = std::vector<std::string>;

TEST_F(DispatcherTest, SceneGraphOrderFollowsDrawingOrderBetweenFixedPriorities) {
  Node* root = node("root");
  Node* a = node("a", root, 0);
  Node* a1 = node("a1", a, 0);
  Node* b = node("b", root, 1);
  Node* c = node("c", root, -1);
  // The listeners are added in an order that matches neither the drawing order nor its reverse, so
  // the expected result can only come from sorting.
  for (Node* n : {c, a1, root, b, a}) sceneGraph(n);
  fixed("late", 3);
  fixed("early", -2);
  // Starts the whole tree; before this the scene-graph listeners would be skipped. Negative fixed
  // priorities run before the scene graph and positive ones after it, hence "early" at -2 comes
  // first and "late" at 3 last.
  root->onEnter();
  // Drawn: c, root, a, a1, b; the top-most goes first.
  EXPECT_EQ(fire(), (Names{"early", "b", "a1", "a", "root", "c", "late"}));

  // Global z-order lifts a node above its tree position; z-order changes count at once.
  c->setGlobalZOrder(5.0f);
  // With -5, b is now drawn before its parent, as children with a negative local z-order are. The
  // drawing order becomes b, root, a, a1 and then c with its global 5, and the listeners run in
  // the reverse of that.
  b->setLocalZOrder(-5);
  EXPECT_EQ(fire(), (Names{"early", "c", "a1", "a", "root", "b", "late"}));

  // Two listeners of one node keep their arrival order.
  dispatcher->addEventListenerWithSceneGraphPriority(recorder("a-second"), a);
  // Back at global 0, c counts by its tree position again. The children of root with negative
  // local order are b (-5) and c (-1), so the drawing order is b, c, root, a, a1, and c now hears
  // the event before b.
  c->setGlobalZOrder(0.0f);
  EXPECT_EQ(fire(), (Names{"early", "a1", "a", "a-second", "root", "c", "b", "late"}));
}

TEST_F(DispatcherTest, SceneGraphListenersRunOnlyForRunningUnpausedNodes) {
  Node* root = node("root");
  Node* child = node("child", root);
  Node* grandchild = node("grandchild", child);
  for (Node* n : {root, child, grandchild}) sceneGraph(n);
  EXPECT_EQ(fire(), Names{}) << "nothing runs yet";
  root->onEnter();
  EXPECT_EQ(fire(), (Names{"grandchild", "child", "root"}));

  struct Case {
    const char* name;
    bool recursive;
    Names expected;
  };
  const Case cases[] = {
      {"target only", false, {"grandchild", "root"}},
      {"with children", true, {"root"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pausing child without recursion leaves grandchild listening, although it sits below the
    // paused node. With recursion grandchild falls silent too and root alone is left.
    dispatcher->pauseEventListenersForTarget(child, c.recursive);
    EXPECT_EQ(fire(), c.expected);
    // The resume uses the same flag as the pause, so each case ends with all three listeners
    // active and the next one starts from a full set.
    dispatcher->resumeEventListenersForTarget(child, c.recursive);
    EXPECT_EQ(fire(), (Names{"grandchild", "child", "root"}));
  }

  // The recursive removal takes grandchild's listener as well. The one on root stays, which is why
  // "e" still counts as having a listener below.
  dispatcher->removeEventListenersForTarget(child, true);
  EXPECT_EQ(fire(), Names{"root"});
  EXPECT_FALSE(dispatcher->hasEventListener("none"));
  EXPECT_TRUE(dispatcher->hasEventListener("e"));
}

TEST_F(DispatcherTest, DyingNodeTakesItsListenersAlong) {
  Node* root = node("root");
  // Made without node(), because the fixture's extra reference would keep the node alive until
  // TearDown() and its destruction could not be seen.
  auto* doomed = new Node();
  doomed->setName("doomed");
  root->addChild(doomed);
  auto* listener = recorder("doomed");
  // The test's own reference lets isRegistered() be read after the dispatcher has dropped the
  // listener.
  listener->retain();
  dispatcher->addEventListenerWithSceneGraphPriority(listener, doomed);
  root->onEnter();
  EXPECT_EQ(fire(), Names{"doomed"});
  // This drops the parent's reference and the release() after it drops the creation reference, the
  // last one. The node's end has to unregister the listener without a call to the dispatcher from
  // the test.
  root->removeChild(doomed, true);
  doomed->release();
  EXPECT_FALSE(listener->isRegistered());
  EXPECT_EQ(fire(), Names{});
  listener->release();
}

TEST_F(DispatcherTest, ListenersAddedOrRemovedDuringDispatch) {
  // Captured by reference, so the callback sees the pointer assigned further down. It must be set
  // before the first fire().
  EventListenerCustom* second = nullptr;
  auto* first = EventListenerCustom::create("e", [&](EventCustom*) {
    order.push_back("first");
    dispatcher->removeEventListener(second);  // never called again, not even now
    fixed("joiner", 1);                       // joins after this dispatch
    dispatcher->removeCustomEventListeners("other");
  });
  dispatcher->addEventListenerWithFixedPriority(first, 1);
  second = recorder("second");
  dispatcher->addEventListenerWithFixedPriority(second, 2);
  // "second" was already registered when the dispatch began and is still skipped, because removal
  // counts at once. "joiner" has the priority of the running listener but does not run yet,
  // because additions wait for the end of the dispatch.
  EXPECT_EQ(fire(), Names{"first"});
  // "first" has to go before the next fire(), since each of its runs adds another "joiner".
  dispatcher->removeEventListener(first);
  EXPECT_EQ(fire(), Names{"joiner"});

  // A listener removing itself while running, then the stop of propagation.
  auto* self = EventListenerCustom::create("s", nullptr);
  auto* stopper = EventListenerCustom::create("s", [&](EventCustom* ev) {
    order.push_back("stopper");
    dispatcher->removeEventListener(self);
    ev->stopPropagation();
  });
  dispatcher->addEventListenerWithFixedPriority(stopper, 1);
  fixed("after-stop", 2);
  order.clear();
  dispatcher->dispatchCustomEvent("s");
  EXPECT_EQ(order, Names{"stopper"});
}

TEST_F(DispatcherTest, SetPriorityReordersFixedListeners) {
  auto* a = recorder("a");
  dispatcher->addEventListenerWithFixedPriority(a, 1);
  fixed("b", 2);
  EXPECT_EQ(fire(), (Names{"a", "b"}));
  // Moving a from 1 to 3 takes it past b at 2, and the next dispatch already shows the new order.
  dispatcher->setPriority(a, 3);
  EXPECT_EQ(fire(), (Names{"b", "a"}));
  LogCapture capture;
  // Zero is not a fixed priority, as the scene graph has its place between the negative and the
  // positive ones. The call is answered with a log line.
  dispatcher->setPriority(a, 0);
  EXPECT_EQ(capture.countContaining("only fixed priorities"), 1u);
}

TEST_F(DispatcherTest, BeganClaimsDecideWhoGetsTheRestOfATouch) {
  // Neither listener swallows, so both are offered the touch. Of the four phases sent below,
  // "claims" records began, moved and ended, while "declines" is left out after its began.
  touchRecorder("claims", true, false, 1);
  touchRecorder("declines", false, false, 2);
  Touch* t = touch(0, 10, 10);
  touchPhase(EventTouch::EventCode::BEGAN, {t});
  touchPhase(EventTouch::EventCode::MOVED, {t});
  touchPhase(EventTouch::EventCode::ENDED, {t});
  touchPhase(EventTouch::EventCode::MOVED, {t});  // the claim ended with the touch
  EXPECT_EQ(order, (Names{"claims:began0", "declines:began0", "claims:moved0", "claims:ended0"}));
}

TEST_F(DispatcherTest, SwallowedTouchesReachNoLaterListener) {
  struct Case {
    const char* name;
    bool claims;
    bool swallow;
    Names expected;
    // The number of touches the all-at-once listener is handed; 0 also stands for a callback that
    // did not run, because `seen` starts at 0.
    size_t allAtOnceCount;
  };
  // Swallowing takes effect only together with a claim: in the last row `swallow` is set, yet the
  // declined touches go on to everyone. The expected names also show that one touch passes all
  // one-by-one listeners before the next touch starts.
  const Case cases[] = {
      {"claimed and swallowed", true, true, {"front:began0", "front:began1"}, 0},
      {"claimed, not swallowed", true, false, {"front:began0", "back:began0", "front:began1", "back:began1"}, 2},
      {"declined", false, true, {"front:began0", "back:began0", "front:began1", "back:began1"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.clear();
    touchRecorder("front", c.claims, c.swallow, -1);
    touchRecorder("back", false, false, 1);
    size_t seen = 0;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&seen](const std::vector<Touch*>& list, Event*) { seen = list.size(); };
    dispatcher->addEventListenerWithFixedPriority(all, 5);
    touchPhase(EventTouch::EventCode::BEGAN, {touch(0, 1, 1), touch(1, 2, 2)});
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(seen, c.allAtOnceCount);
    // The listeners must go before the loop body ends, because the all-at-once callback refers to
    // this round's `seen`. It also keeps them from adding names to the next case.
    dispatcher->removeAllEventListeners();
  }
}

TEST_F(DispatcherTest, ListenerRemovedByItsOwnTouchCallbackKeepsNoClaim) {
  EventListenerTouchOneByOne* l = EventListenerTouchOneByOne::create();
  // Removes the listener and then claims the touch all the same. The removal has to win, or the
  // MOVED event below would reach a listener that is no longer registered.
  l->onTouchBegan = [&](Touch*, Event*) {
    dispatcher->removeEventListener(l);
    return true;
  };
  l->onTouchMoved = [&](Touch*, Event*) { order.push_back("moved"); };
  // Keeps `l` valid for the callbacks and the final release() whatever the dispatcher does with
  // its own reference.
  l->retain();
  dispatcher->addEventListenerWithFixedPriority(l, 1);
  Touch* t = touch(0, 0, 0);
  touchPhase(EventTouch::EventCode::BEGAN, {t});
  touchPhase(EventTouch::EventCode::MOVED, {t});
  EXPECT_TRUE(order.empty());
  l->release();
}

// Whoever made them may let go of what an event was given: the event holds
// its touches and its focus widgets while it lives (the ASan build catches
// a freed one read).
TEST_F(DispatcherTest, AnEventHoldsWhatItWasGiven) {
  // Count of live Ref objects before the test makes any. Returning to it after each block shows
  // that nothing was leaked.
  const long before = Ref::liveCount();
  {
    auto* a = new Touch();
    auto* b = new Touch();
    a->setTouchInfo(4, 10, 20);
    b->setTouchInfo(5, 30, 40);
    EventTouch event;
    event.setTouches({a, nullptr, b});
    // From here the event holds the only references to a and b, so reading their IDs (4 + 5 = 9)
    // works only if setTouches() retained them.
    a->release();
    b->release();
    ASSERT_EQ(event.getTouches().size(), 2u) << "null is dropped";
    EXPECT_EQ(event.getTouches()[0]->getID() + event.getTouches()[1]->getID(), 9);
    event.setTouches({b});  // b is the only one kept: held before a goes
    EXPECT_EQ(Ref::liveCount(), before + 2) << "the event and b";
    EXPECT_EQ(event.getTouches()[0]->getLocationInView(), Vec2(30, 40));
  }
  EXPECT_EQ(Ref::liveCount(), before) << "the event let its touches go";
  {
    ui::Widget* losing = ui::Widget::create();
    ui::Widget* getting = ui::Widget::create();
    losing->setName("losing");
    EventFocus event(losing, getting);
    // Drops the references that create() left in the autorelease pool. The event's own remain,
    // which gives the count of 1 checked below.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(event.getWidgetLoseFocus()->getName(), "losing");
    EXPECT_EQ(event.getWidgetGetFocus()->getReferenceCount(), 1u);
  }
  EXPECT_EQ(Ref::liveCount(), before) << "and its widgets";
}

// A listener may give the event other touches, or let the node of its
// listener go, during the dispatch: what the dispatch still reads is held.
TEST_F(DispatcherTest, ADispatchHoldsItsTouchesTargetsAndClaims) {
  auto* only = new Touch();
  only->setTouchInfo(3, 1, 2);
  auto* event = new EventTouch();
  event->setTouches({only});
  only->release();  // the event alone holds it now
  auto* replacer = EventListenerTouchOneByOne::create();
  // Empties the event while it is being dispatched, which gives up the event's hold on the touch.
  // "later" still has to receive touch 3, so the dispatch must go through a held list of its own.
  replacer->onTouchBegan = [event](Touch*, Event*) {
    event->setTouches({});
    return false;
  };
  dispatcher->addEventListenerWithFixedPriority(replacer, 1);
  touchRecorder("later", true, false, 2);
  // A scene-graph listener whose node goes while it runs, then reads its target.
  Node* root = node("root");
  auto* leaving = new Node();
  leaving->setName("leaving");
  root->addChild(leaving);
  leaving->release();  // the parent alone holds it
  auto* remover = EventListenerTouchOneByOne::create();
  remover->onTouchBegan = [this](Touch*, Event* e) {
    // The parent holds the only reference to the node, so removeFromParent() would destroy it here
    // if the dispatch did not hold the current target. Its name is read afterwards to prove that
    // hold.
    Node* target = e->getCurrentTarget();
    target->removeFromParent();
    order.push_back("target " + target->getName());
    return false;
  };
  dispatcher->addEventListenerWithSceneGraphPriority(remover, leaving);
  root->onEnter();
  event->setEventCode(EventTouch::EventCode::BEGAN);
  dispatcher->dispatchEvent(event);
  // The scene-graph listener runs before those at fixed priorities 1 and 2. The replacer records
  // nothing.
  EXPECT_EQ(order, (Names{"target leaving", "later:began3"}));
  // Its callback keeps a plain pointer to `event`, so it must not run again after the release()
  // that follows.
  dispatcher->removeEventListener(replacer);
  event->release();

  // The touch "later" claimed is held by the claim until it ends.
  order.clear();
  auto* fresh = new Touch();
  fresh->setTouchInfo(6, 0, 0);
  touchPhase(EventTouch::EventCode::BEGAN, {fresh});
  fresh->release();
  EXPECT_EQ(fresh->getReferenceCount(), 1u) << "the claim holds it";
  // The ended phase gives up the claim and with it the last reference once the dispatch is over,
  // so `fresh` must not be used after this call.
  touchPhase(EventTouch::EventCode::ENDED, {fresh});
  EXPECT_EQ(order, (Names{"later:began6", "later:ended6"}));
}

TEST_F(DispatcherTest, ListenersNeedTheirCallbacks) {
  LogCapture capture;
  struct Case {
    const char* name;
    EventListener* listener;
  };
  const Case cases[] = {
      {"one by one without began", EventListenerTouchOneByOne::create()},
      {"all at once without callbacks", EventListenerTouchAllAtOnce::create()},
      {"keyboard without callbacks", EventListenerKeyboard::create()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A listener that lacks the callbacks it needs is refused. It stays readable afterwards
    // because the autorelease pool still holds it.
    dispatcher->addEventListenerWithFixedPriority(c.listener, 1);
    EXPECT_FALSE(c.listener->isRegistered());
  }
  // A scene-graph listener takes its place from its node, so a null node is refused with a log
  // line.
  dispatcher->addEventListenerWithSceneGraphPriority(recorder("x"), nullptr);
  EXPECT_EQ(capture.countContaining("without a node"), 1u);
}

TEST_F(DispatcherTest, KeyboardListenerGetsCodeAndDirection) {
  auto* l = EventListenerKeyboard::create();
  std::vector<std::pair<int, bool>> keys;
  l->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) { keys.emplace_back(static_cast<int>(code), true); };
  l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { keys.emplace_back(static_cast<int>(code), false); };
  dispatcher->addEventListenerWithFixedPriority(l, 1);
  // The second argument chooses the callback: true leads to onKeyPressed, false to onKeyReleased.
  EventKeyboard down(EventKeyboard::KeyCode::KEY_A, true), up(EventKeyboard::KeyCode::KEY_A, false);
  dispatcher->dispatchEvent(&down);
  dispatcher->dispatchEvent(&up);
  const int a = static_cast<int>(EventKeyboard::KeyCode::KEY_A);
  EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{a, true}, {a, false}}));
  // The copy passes checkAvailable() only if clone() carried the callbacks over.
  auto* copy = l->clone();
  EXPECT_TRUE(copy->checkAvailable());
}

}  // namespace
