// One touch dispatched through 1,000 one-by-one listeners at scene-graph
// priority (none claims it): the cost per listener, ordering included.

#include <chrono>
#include <cstdio>
#include <vector>

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/EventTouch.h"
#include "event/Touch.h"

using namespace mirel2d;

// Times a dispatcher sending one touch to listeners bound to the children of one root node. Each
// callback counts itself and returns false, so the touch stays unclaimed and moves on to the next
// listener. The root belongs to no scene, so its enter and exit are called by hand around the
// rounds.
int main() {
  const int kListeners = 1000;
  const int kRounds = 2000;
  auto* dispatcher = new EventDispatcher();
  auto* root = new Node();
  long calls = 0;
  for (int i = 0; i < kListeners; ++i) {
    auto* child = new Node();
    // Orders run from -3 to 3 in turn, so drawing order differs from the order of adding.
    root->addChild(child, i % 7 - 3);
    child->release();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&calls](Touch*, Event*) {
      ++calls;
      return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, child);
  }
  root->onEnter();
  auto* touch = new Touch();
  touch->setTouchInfo(0, 10, 10);
  EventTouch event;
  event.setTouches({touch});

  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRounds; ++r) dispatcher->dispatchEvent(&event);
  auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  std::printf("touch through %d scene-graph listeners: %.1f ns per listener (%ld calls)\n", kListeners,
              ns / (static_cast<double>(kRounds) * kListeners), calls);

  root->onExit();
  touch->release();
  dispatcher->release();
  root->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
  // Succeeds only if the count is exactly 2,000 × 1,000 = 2,000,000 calls.
  return calls == static_cast<long>(kRounds) * kListeners ? 0 : 1;
}
