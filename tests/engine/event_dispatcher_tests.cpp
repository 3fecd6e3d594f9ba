/*
 * Registers custom listeners with an event dispatcher and checks which of them are called, in what
 * order, and who holds references to them. The harder tests change the registrations from inside a
 * callback: a removal takes effect at once, while an added listener is first called in a dispatch
 * that starts after the outermost one has finished. Callbacks record into variables of the test,
 * and the pool is cleared wherever the dispatcher has to be the sole owner of its listeners.
 */
#include "TestSupport.h"
#include "event/EventCustom.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerCustom.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

class EventDispatcherTest : public EngineTest {
 protected:
  void SetUp() override { dispatcher = new EventDispatcher(); }
  void TearDown() override {
    if (dispatcher) dispatcher->release();
    EngineTest::TearDown();
  }

  // Creates a listener and registers it in one step. The returned pointer is borrowed: it is good
  // for as long as the pool or the dispatcher holds the listener, so a test that needs it longer
  // must retain it.
  EventListenerCustom* listen(const std::string& name, int priority, std::function<void(EventCustom*)> cb) {
    auto* l = EventListenerCustom::create(name, std::move(cb));
    dispatcher->addEventListenerWithFixedPriority(l, priority);
    return l;
  }

  EventDispatcher* dispatcher = nullptr;
};

TEST_F(EventDispatcherTest, FixedPriorityOrderWithArrivalTieBreak) {
  struct Case {
    const char* name;
    std::vector<int> priorities;  // listener i gets priorities[i]
    std::vector<int> expectedOrder;
  };
  // Lower values run first. In the last case listeners 1 and 3 have priority 1 and the others 2,
  // which gives 1, 3 and then 0, 2, 4, each group in order of arrival.
  const Case cases[] = {
      {"ascending already", {1, 2, 3}, {0, 1, 2}},
      {"descending", {3, 2, 1}, {2, 1, 0}},
      {"negatives before positives", {5, -3, 2, -10}, {3, 1, 2, 0}},
      {"ties keep arrival order", {2, 1, 2, 1, 2}, {1, 3, 0, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> order;
    for (size_t i = 0; i < c.priorities.size(); ++i)
      listen("ordered", c.priorities[i], [&order, i](EventCustom*) { order.push_back(static_cast<int>(i)); });
    dispatcher->dispatchCustomEvent("ordered");
    EXPECT_EQ(order, c.expectedOrder);
    // The cases share one dispatcher and one event name, so listeners left over would show up in
    // the next order.
    dispatcher->removeAllEventListeners();
  }
}

TEST_F(EventDispatcherTest, RejectsInvalidRegistrations) {
  LogCapture capture;
  auto* reserved = EventListenerCustom::create("e", [](EventCustom*) {});
  // Fixed priority 0 is refused, so the listener stays unregistered and can be told so by its
  // flag.
  dispatcher->addEventListenerWithFixedPriority(reserved, 0);
  EXPECT_FALSE(reserved->isRegistered());
  EXPECT_EQ(capture.countContaining("reserved"), 1u);

  dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
  // A listener without a callback can be created but not registered, whereas an empty name already
  // fails at creation.
  auto* noCallback = EventListenerCustom::create("e", nullptr);
  dispatcher->addEventListenerWithFixedPriority(noCallback, 1);
  EXPECT_FALSE(noCallback->isRegistered());
  EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);

  auto* twice = listen("e", 1, [](EventCustom*) {});
  auto* other = new EventDispatcher();
  // A listener belongs to one dispatcher at a time and is registered there once. Both further
  // attempts fail and leave it at priority 1.
  other->addEventListenerWithFixedPriority(twice, 2);
  dispatcher->addEventListenerWithFixedPriority(twice, 3);
  EXPECT_EQ(twice->getFixedPriority(), 1);
  EXPECT_FALSE(other->hasEventListener("e"));
  other->release();
  // One line for each refusal: priority 0, the null listener, the missing callback, the empty
  // name, the second dispatcher and the repeated registration.
  EXPECT_EQ(capture.lines.size(), 6u);
}

TEST_F(EventDispatcherTest, DispatcherHoldsOneReferencePerListener) {
  int calls = 0;
  auto* l = EventListenerCustom::create("e", [&](EventCustom*) { ++calls; });
  l->retain();  // keep it past removal to observe the count
  dispatcher->addEventListenerWithFixedPriority(l, 1);
  // The three references are the pool's, the test's own and the dispatcher's. Clearing the pool
  // leaves two, and removal leaves the test's.
  EXPECT_EQ(l->getReferenceCount(), 3u);
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(l->getReferenceCount(), 2u);
  dispatcher->removeEventListener(l);
  EXPECT_EQ(l->getReferenceCount(), 1u);
  EXPECT_FALSE(l->isRegistered());
  dispatcher->removeEventListener(l);  // second removal is harmless
  EXPECT_EQ(l->getReferenceCount(), 1u);
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, 0);
  l->release();
}

TEST_F(EventDispatcherTest, RemovalDuringDispatchStopsFurtherCalls) {
  struct Case {
    const char* name;
    std::function<void(EventDispatcher*, std::vector<EventListenerCustom*>&)> action;  // run by listener 0
    std::vector<int> firstDispatch;
    std::vector<int> secondDispatch;
  };
  const Case cases[] = {
      {"itself", [](EventDispatcher* d, auto& ls) { d->removeEventListener(ls[0]); }, {0, 1, 2}, {1, 2}},
      {"a later listener", [](EventDispatcher* d, auto& ls) { d->removeEventListener(ls[2]); }, {0, 1}, {0, 1}},
      {"all listeners", [](EventDispatcher* d, auto&) { d->removeAllEventListeners(); }, {0}, {}},
      {"all of this name", [](EventDispatcher* d, auto&) { d->removeCustomEventListeners("e"); }, {0}, {}},
      {"by type",
       [](EventDispatcher* d, auto&) { d->removeEventListenersForType(EventListener::Type::CUSTOM); },
       {0},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> calls;
    std::vector<EventListenerCustom*> listeners;
    bool acted = false;
    for (int i = 0; i < 3; ++i) {
      // Priorities start at 1 because 0 is refused. The index is captured by value, as the loop
      // variable changes and is gone by the time of the dispatch.
      listeners.push_back(listen("e", i + 1, [&, i](EventCustom*) {
        calls.push_back(i);
        if (i == 0 && !acted) {
          acted = true;  // removed listeners are freed afterwards: act once
          c.action(dispatcher, listeners);
        }
      }));
    }
    // Only the dispatcher owns them now, so removal really frees them.
    PoolManager::getInstance()->getCurrentPool()->clear();
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(calls, c.firstDispatch);
    calls.clear();
    // The second dispatch shows that the removal lasts and that no freed listener is still called.
    dispatcher->dispatchCustomEvent("e");
    EXPECT_EQ(calls, c.secondDispatch);
    dispatcher->removeAllEventListeners();
  }
}

TEST_F(EventDispatcherTest, AddedDuringDispatchJoinsAfterIt) {
  std::vector<std::string> calls;
  EventListenerCustom* late = nullptr;
  listen("e", 5, [&](EventCustom*) {
    calls.push_back("first");
    if (!late) {
      // Lower priority value than ours: it would run first next time.
      late = listen("e", 1, [&](EventCustom*) { calls.push_back("late"); });
      // The new listener counts as registered at once, although it has to wait for the next
      // dispatch to be called.
      EXPECT_TRUE(late->isRegistered());
      EXPECT_TRUE(dispatcher->hasEventListener("e"));
    }
  });
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // Now priority 1 goes before 5, so the late listener has been sorted in and not just appended.
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "first"}));
}

TEST_F(EventDispatcherTest, AddThenRemoveWithinOneDispatchLeavesNothing) {
  int lateCalls = 0;
  int ran = 0;
  listen("e", 1, [&](EventCustom*) {
    auto* late = listen("e", 2, [&](EventCustom*) { ++lateCalls; });
    // Without this reference the checks after the removal would depend on the pool alone.
    late->retain();
    dispatcher->removeEventListener(late);
    EXPECT_FALSE(late->isRegistered());
    EXPECT_EQ(late->getReferenceCount(), 2u);  // ours + the pool's
    late->release();
    ++ran;
  });
  dispatcher->dispatchCustomEvent("e");
  // Clears the outer listener, so the last dispatch would reach the late one if the removal had
  // left it waiting to be added. The count of one run shows that nothing was called.
  dispatcher->removeAllEventListeners();
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(ran, 1);
}

TEST_F(EventDispatcherTest, RemovedListenerCanBeAddedAgainDuringDispatch) {
  std::vector<int> calls;
  EventListenerCustom* second = nullptr;
  bool moved = false;
  // The variable second is captured by reference and still null here; it is set before the
  // dispatch that makes use of it.
  listen("e", 1, [&](EventCustom*) {
    calls.push_back(1);
    if (moved) return;
    moved = true;
    // The dispatcher gives up its reference here, but the pool still holds the listener, so adding
    // it again on the next line is valid.
    dispatcher->removeEventListener(second);
    dispatcher->addEventListenerWithFixedPriority(second, 3);
  });
  second = listen("e", 2, [&](EventCustom*) { calls.push_back(2); });
  listen("e", 2, [&](EventCustom*) { calls.push_back(22); });
  dispatcher->dispatchCustomEvent("e");
  // The listener added again counts as a new arrival and misses this dispatch. Next time it runs
  // last, as its priority has changed from 2 to 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 22}));
  calls.clear();
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<int>{1, 22, 2})) << "present once, at its new priority";
  EXPECT_TRUE(second->isRegistered());
  EXPECT_EQ(second->getFixedPriority(), 3);
}

TEST_F(EventDispatcherTest, StopPropagationAndEnableFlags) {
  std::vector<int> calls;
  auto* a = listen("e", 1, [&](EventCustom*) { calls.push_back(1); });
  listen("e", 2, [&](EventCustom* ev) {
    calls.push_back(2);
    // Ends the dispatch after this callback, so the listener at priority 3 is not reached in
    // either of the first two dispatches.
    ev->stopPropagation();
  });
  listen("e", 3, [&](EventCustom*) { calls.push_back(3); });

  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  calls.clear();
  a->setEnabled(false);
  dispatcher->dispatchCustomEvent("e");
  EXPECT_EQ(calls, (std::vector<int>{2}));

  calls.clear();
  // A disabled dispatcher calls nobody, whatever the state of its listeners.
  dispatcher->setEnabled(false);
  dispatcher->dispatchCustomEvent("e");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(dispatcher->isEnabled());
}

TEST_F(EventDispatcherTest, CustomEventCarriesNameAndUserData) {
  int payload = 42;
  std::vector<std::string> seen;
  listen("alpha", 1, [&](EventCustom* e) {
    seen.push_back(e->getEventName());
    EXPECT_EQ(e->getUserData(), &payload);
    EXPECT_EQ(e->getType(), Event::Type::CUSTOM);
    EXPECT_EQ(e->getCurrentTarget(), nullptr);
  });
  listen("beta", 1, [&](EventCustom* e) { seen.push_back(e->getEventName()); });
  dispatcher->dispatchCustomEvent("alpha", &payload);
  EventCustom beta("beta");
  // An event built by hand takes the same path as one sent by name. The name gamma has no
  // listener, so that dispatch passes without effect.
  dispatcher->dispatchEvent(&beta);
  dispatcher->dispatchCustomEvent("gamma");
  EXPECT_EQ(seen, (std::vector<std::string>{"alpha", "beta"}));

  // A bare Event tagged CUSTOM is not an EventCustom and must not reach custom callbacks.
  Event bare(Event::Type::CUSTOM);
  dispatcher->dispatchEvent(&bare);
  EXPECT_EQ(seen.size(), 2u);

  LogCapture capture;
  dispatcher->dispatchEvent(nullptr);
  EXPECT_EQ(capture.lines.size(), 1u);
}

// The inner dispatches end while the outer one is still running, so the listener added between
// them must wait for the outer one. The second inner dispatch therefore reaches the old listener
// alone, and the one made afterwards reaches both.
TEST_F(EventDispatcherTest, NestedDispatchDefersAddsToOutermost) {
  std::vector<std::string> calls;
  listen("outer", 1, [&](EventCustom*) {
    calls.push_back("outer");
    dispatcher->dispatchCustomEvent("inner");
    listen("inner", 1, [&](EventCustom*) { calls.push_back("inner-late"); });
    dispatcher->dispatchCustomEvent("inner");
  });
  listen("inner", 1, [&](EventCustom*) { calls.push_back("inner"); });
  dispatcher->dispatchCustomEvent("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "inner"}));
  calls.clear();
  dispatcher->dispatchCustomEvent("inner");
  EXPECT_EQ(calls, (std::vector<std::string>{"inner", "inner-late"}));
}

TEST_F(EventDispatcherTest, ListenerDroppingDispatcherLastReference) {
  auto* d = new EventDispatcher();
  int after = 0;
  // This drops the last reference while the dispatch is running. The dispatcher has to stay alive
  // until the dispatch is over, since the second listener must still be called; it is destroyed
  // after that and clears the flag of its listeners.
  auto* first = EventListenerCustom::create("e", [&](EventCustom*) { d->release(); });
  auto* second = EventListenerCustom::create("e", [&](EventCustom*) { ++after; });
  d->addEventListenerWithFixedPriority(first, 1);
  d->addEventListenerWithFixedPriority(second, 2);
  d->dispatchCustomEvent("e");
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(first->isRegistered()) << "destroyed dispatcher unregisters its listeners";
}

TEST_F(EventDispatcherTest, CloneMakesAnIndependentUnregisteredListener) {
  int calls = 0;
  auto* original = listen("e", 1, [&](EventCustom*) { ++calls; });
  EventListenerCustom* copy = original->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getListenerID(), "e");
  EXPECT_FALSE(copy->isRegistered());
  dispatcher->addEventListenerWithFixedPriority(copy, 2);
  dispatcher->dispatchCustomEvent("e");
  // Original and copy run the same callback, so one dispatch counts twice. The copy starts out
  // unregistered and can thus be added beside the original.
  EXPECT_EQ(calls, 2);
}

TEST_F(EventDispatcherTest, HasEventListenerTracksRegistrations) {
  EXPECT_FALSE(dispatcher->hasEventListener("e"));
  auto* l = dispatcher->addCustomEventListener("e", [](EventCustom*) {});
  ASSERT_NE(l, nullptr);
  // The short form that takes a name and a callback registers at fixed priority 1.
  EXPECT_EQ(l->getFixedPriority(), 1);
  EXPECT_TRUE(dispatcher->hasEventListener("e"));
  EXPECT_FALSE(dispatcher->hasEventListener("f"));
  dispatcher->removeCustomEventListeners("e");
  EXPECT_FALSE(dispatcher->hasEventListener("e"));
}

}  // namespace
