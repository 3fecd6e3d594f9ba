/*
 * Routes events to registered listeners and lets callbacks add, remove or reorder listeners while
 * a dispatch is running. Listeners are filed by ID, in one list sorted by fixed priority and one
 * tied to nodes. A dispatch runs negative priorities first, then node listeners from the
 * front-most node backwards, then positive priorities. While _inDispatch is above zero, additions
 * wait in _toAdd and removals only flag entries; cleanUp applies both once the outermost dispatch
 * ends. _nodeListenerCount tells which nodes have listeners, so that work on other nodes can be
 * skipped.
 */
#include "event/EventDispatcher.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "2d/Node.h"
#include "2d/ProtectedNode.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "event/EventCustom.h"
#include "event/EventListenerCustom.h"
#include "event/EventListenerTouch.h"
#include "event/EventTouch.h"
#include "event/Touch.h"

namespace mirel2d {

namespace {
// Every live dispatcher, so that a dying node can be forgotten by all.
std::vector<EventDispatcher*>& live_dispatchers() {
  // Built on first use, so a dispatcher created during static initialisation still finds a valid
  // list.
  static std::vector<EventDispatcher*> dispatchers;
  return dispatchers;
}

// The dispatcher holds its listeners, and with them their script objects.
void hold_listener(EventListener* listener) {
  listener->retain();
  if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
    if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->attachRootRef(listener);
  }
}

// Undoes hold_listener in reverse order: the script engine lets go first, because release() may
// destroy the listener.
void drop_listener(EventListener* listener) {
  if (ScriptEngineManager* sm = ScriptEngineManager::peekInstance()) {
    if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->detachRootRef(listener);
  }
  listener->release();
}

bool child_order_less(const Node* a, const Node* b) {
  if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
  return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Numbers the nodes of a tree in drawing order (children below 0 first,
// then the node, then the other children); only nodes in `wanted` are kept.
struct DrawOrder {
  const std::unordered_map<Node*, int>& wanted;
  // Maps a node to its global Z and its draw number. Pairs compare by global Z first, so the draw
  // number only decides between equal ones.
  std::unordered_map<Node*, std::pair<float, unsigned>> keys;
  unsigned next = 0;

  // Walks the tree depth first. With children at local Z -1, 0 and 2 and no grandchildren, the
  // child at -1 gets number 0, the node 1, and the other two 2 and 3.
  void visit(Node* node) {
    const std::vector<Node*>& kids = node->getChildren();
    std::vector<Node*> sorted;
    const std::vector<Node*>* children = &kids;
    // Protected children are drawn among the others (a scroll view's content is one).
    auto* protectedNode = dynamic_cast<ProtectedNode*>(node);
    if (protectedNode && !protectedNode->getProtectedChildren().empty()) {
      sorted = kids;
      for (Node* child : protectedNode->getProtectedChildren())
        if (child->getParent() == node) sorted.push_back(child);
      std::stable_sort(sorted.begin(), sorted.end(), child_order_less);
      children = &sorted;
    } else if (!std::is_sorted(kids.begin(), kids.end(), child_order_less)) {
      // Sorting a copy leaves the node's own child list untouched.
      sorted = kids;
      std::stable_sort(sorted.begin(), sorted.end(), child_order_less);
      children = &sorted;
    }
    size_t i = 0;
    // i is kept after this loop, so the loop after the node's own number resumes at the first
    // child with local Z 0 or more.
    for (; i < children->size() && (*children)[i]->getLocalZOrder() < 0; ++i) visit((*children)[i]);
    if (wanted.count(node)) keys[node] = {node->getGlobalZOrder(), next};
    ++next;
    for (; i < children->size(); ++i) visit((*children)[i]);
  }
};

std::vector<Node*> target_and_descendants(Node* target, bool recursive) {
  std::vector<Node*> nodes{target};
  // The list grows while it is walked, which gathers the tree level by level. An index is used
  // because push_back may move the storage and invalidate iterators.
  for (size_t i = 0; recursive && i < nodes.size(); ++i) {
    for (Node* child : nodes[i]->getChildren()) nodes.push_back(child);
  }
  return nodes;
}
}  // namespace

EventDispatcher::EventDispatcher() { live_dispatchers().push_back(this); }

EventDispatcher::~EventDispatcher() {
  auto& all = live_dispatchers();
  // Leaves the list first, so that a node dying during the removals below no longer reaches this
  // dispatcher through forgetNode.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // With the depth at zero, removeAllEventListeners cleans up and releases at once instead of only
  // flagging entries.
  _inDispatch = 0;
  removeAllEventListeners();
}

void EventDispatcher::forgetNode(Node* node) {
  if (!node) return;
  // Loops over a copy, so a change to the list while listeners are being released does not
  // invalidate the iteration.
  for (EventDispatcher* d : std::vector<EventDispatcher*>(live_dispatchers())) d->removeEventListenersForTarget(node);
}

// The result is the key looked up in _listenerMap, so each string has to equal the ID that the
// matching listeners are filed under.
EventListener::ListenerID EventDispatcher::listenerIDForEvent(Event* event) {
  switch (event->getType()) {
    case Event::Type::CUSTOM: {
      auto* custom = dynamic_cast<EventCustom*>(event);
      return custom ? custom->getEventName() : EventListener::ListenerID();
    }
    case Event::Type::TOUCH:
      return EventListener::ListenerID();  // two IDs: see dispatchTouchEvent
    case Event::Type::KEYBOARD:
      return "__mirel2d_keyboard";
    case Event::Type::ACCELERATION:
      return "__mirel2d_acceleration";
    case Event::Type::MOUSE:
      return "__mirel2d_mouse";
    case Event::Type::FOCUS:
      return "__mirel2d_focus";
    case Event::Type::GAME_CONTROLLER:
      return "__mirel2d_game_controller";
  }
  return EventListener::ListenerID();
}

// Common path of both registration calls. Every refusal comes before hold_listener, so a rejected
// listener is neither retained nor changed. A listener can be registered only once at a time,
// since its node and priority are stored in the listener itself.
bool EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
  if (!listener) {
    log("EventDispatcher: null listener ignored");
    return false;
  }
  if (!listener->checkAvailable()) {
    log("EventDispatcher: listener '%s' is not available", listener->getListenerID().c_str());
    return false;
  }
  if (listener->isRegistered()) {
    log("EventDispatcher: listener '%s' is already registered", listener->getListenerID().c_str());
    return false;
  }
  hold_listener(listener);
  listener->_node = node;
  listener->_fixedPriority = fixedPriority;
  listener->_paused = false;
  listener->_isRegistered = true;
  // Counted even if the listener has to wait in _toAdd, so pausing or removing by node also finds
  // it before the dispatch ends.
  if (node) ++_nodeListenerCount[node];
  if (_inDispatch > 0) {
    // Inserting now could shift the entries that a running loop is indexing. The waiting listener
    // therefore does not receive the current event.
    _toAdd.push_back(listener);
  } else {
    insertListener(listener);
  }
  return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!node) {
    log("EventDispatcher: scene-graph listener without a node ignored");
    return;
  }
  addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (fixedPriority == 0) {
    log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
    return;
  }
  addListener(listener, nullptr, fixedPriority);
}

void EventDispatcher::insertListener(EventListener* listener) {
  auto& slot = _listenerMap[listener->getListenerID()];
  if (!slot) slot = std::make_unique<ListenerVector>();
  if (listener->_node) {
    // Appended without sorting, because the order depends on the tree and is worked out by
    // sortSceneGraph at dispatch time.
    slot->sceneGraph.push_back(Entry{listener, false});
    return;
  }
  auto& v = slot->fixed;
  // upper_bound keeps equal priorities in arrival order.
  auto pos = std::upper_bound(v.begin(), v.end(), listener->_fixedPriority,
                              [](int p, const Entry& e) { return p < e.listener->_fixedPriority; });
  // Into priorities -1, 1, 1, 3 a new 1 goes just before the 3.
  v.insert(pos, Entry{listener, false});
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
  if (!listener) return nullptr;
  // Priority 1 makes it run after the negative priorities and the scene-graph listeners.
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

// Clears the registration state but does not release the listener; the caller or cleanUp does
// that.
void EventDispatcher::unregisterListener(EventListener* listener) {
  listener->_isRegistered = false;
  if (Node* node = listener->_node) {
    auto it = _nodeListenerCount.find(node);
    // The key goes when the count reaches zero, so the mere presence of a node in the map means
    // that it has listeners.
    if (it != _nodeListenerCount.end() && --it->second <= 0) _nodeListenerCount.erase(it);
  }
  // The node may be about to die, so its address must not stay behind in the listener.
  listener->_node = nullptr;
  if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->_claimedTouches.clear();
}

// The entry stays in its list and keeps its reference until cleanUp, since the listener's own
// callback may be what is running now.
void EventDispatcher::markRemoved(Entry& entry, ListenerVector& vec) {
  entry.removed = true;
  unregisterListener(entry.listener);
  vec.hasRemoved = true;
}

template <class Pred>
void EventDispatcher::removeIf(Pred pred) {
  // Matches are collected before any is dropped, because erasing from _toAdd or running a
  // destructor would disturb a loop over it. Waiting listeners are in no dispatch list, so they
  // can be released even during a dispatch.
  std::vector<EventListener*> pending;
  for (auto* l : _toAdd) {
    if (pred(l)) pending.push_back(l);
  }
  for (auto* l : pending) {
    _toAdd.erase(std::find(_toAdd.begin(), _toAdd.end(), l));
    unregisterListener(l);
    drop_listener(l);
  }
  for (auto& kv : _listenerMap) {
    for (auto* entries : {&kv.second->fixed, &kv.second->sceneGraph}) {
      for (auto& e : *entries) {
        if (!e.removed && pred(e.listener)) markRemoved(e, *kv.second);
      }
    }
  }
  // During a dispatch the flagged entries stay until dispatchEvent unwinds to depth zero.
  if (_inDispatch == 0) cleanUp();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->isRegistered()) return;
  removeIf([listener](EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  removeIf([type](EventListener* l) { return l->getType() == type; });
}

// The recursive form reads the children, so it needs a live target; the plain form works with the
// address alone.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
  if (!target) return;
  if (!recursive) {
    // Also the path of a dying node: its address is compared, never read.
    if (!_nodeListenerCount.count(target)) return;
    removeIf([target](EventListener* l) { return l->_node == target; });
    return;
  }
  std::vector<Node*> nodes = target_and_descendants(target, true);
  std::unordered_set<Node*> set(nodes.begin(), nodes.end());
  removeIf([&set](EventListener* l) { return l->_node && set.count(l->_node); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  // The type test spares listeners of other types that happen to be filed under the same ID.
  removeIf(
      [&name](EventListener* l) { return l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == name; });
}

void EventDispatcher::removeAllEventListeners() {
  removeIf([](EventListener*) { return true; });
}

// Applies fn to the node listeners of the target, including those still waiting in _toAdd.
// Fixed-priority listeners have no node and are passed over. fn runs while the lists are being
// walked, so it must not add or remove listeners.
template <class Fn>
void EventDispatcher::forEachListenerOfTarget(Node* target, bool recursive, Fn fn) {
  if (!target) return;
  std::vector<Node*> nodes = target_and_descendants(target, recursive);
  std::unordered_set<Node*> set;
  for (Node* n : nodes) {
    if (_nodeListenerCount.count(n)) set.insert(n);
  }
  if (set.empty()) return;
  auto matches = [&set](EventListener* l) { return l->_node && set.count(l->_node); };
  for (auto* l : _toAdd) {
    if (matches(l)) fn(l);
  }
  for (auto& kv : _listenerMap) {
    for (auto& e : kv.second->sceneGraph) {
      if (!e.removed && matches(e.listener)) fn(e.listener);
    }
  }
}

// Paused listeners stay registered and keep their place; dispatchToListeners just skips them.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
  forEachListenerOfTarget(target, recursive, [](EventListener* l) { l->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
  forEachListenerOfTarget(target, recursive, [](EventListener* l) { l->_paused = false; });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
  if (!listener || !listener->isRegistered()) return;
  if (listener->_node || fixedPriority == 0) {
    log("EventDispatcher::setPriority: only fixed priorities other than 0 can be set");
    return;
  }
  if (listener->_fixedPriority == fixedPriority) return;
  listener->_fixedPriority = fixedPriority;
  // The number changes at once, but the entry moves only in cleanUp, so a running dispatch keeps
  // its indices.
  _resortFixed = true;
  if (_inDispatch == 0) cleanUp();
}

// Applies the changes postponed during a dispatch. It must run only at depth zero, because it
// moves and erases entries and can delete whole lists.
void EventDispatcher::cleanUp() {
  // Collect first: releasing may run destructors that call back into us.
  std::vector<EventListener*> toRelease;
  auto notRemoved = [](const Entry& e) { return !e.removed; };
  for (auto it = _listenerMap.begin(); it != _listenerMap.end();) {
    ListenerVector& vec = *it->second;
    if (vec.hasRemoved) {
      for (auto* entries : {&vec.fixed, &vec.sceneGraph}) {
        // Moves the flagged entries to the end without disturbing the order of the rest, on which
        // equal priorities rely.
        auto keep = std::stable_partition(entries->begin(), entries->end(), notRemoved);
        for (auto e = keep; e != entries->end(); ++e) toRelease.push_back(e->listener);
        entries->erase(keep, entries->end());
      }
      vec.hasRemoved = false;
    }
    if (_resortFixed) {
      std::stable_sort(vec.fixed.begin(), vec.fixed.end(), [](const Entry& a, const Entry& b) {
        return a.listener->_fixedPriority < b.listener->_fixedPriority;
      });
    }
    if (vec.fixed.empty() && vec.sceneGraph.empty()) {
      // This destroys the list that vec refers to, so vec must not be used after this point.
      it = _listenerMap.erase(it);
    } else {
      ++it;
    }
  }
  _resortFixed = false;
  std::vector<EventListener*> adds;
  adds.swap(_toAdd);
  // Comes after the re-sort because insertListener's binary search needs lists that are already
  // sorted.
  for (auto* l : adds) insertListener(l);
  for (auto* l : toRelease) drop_listener(l);
}

// Reorders the node listeners so that those drawn last, and so in front, come first. It climbs
// from each listener's node to its root, numbers every such tree in drawing order and sorts by the
// result.
void EventDispatcher::sortSceneGraph(ListenerVector& vec) {
  if (vec.sceneGraph.empty()) return;
  std::vector<Node*> roots;
  std::unordered_set<Node*> seen;
  for (const Entry& e : vec.sceneGraph) {
    if (e.removed) continue;
    Node* root = e.listener->_node;
    while (root->getParent()) root = root->getParent();
    // Many listeners can share a root; visiting it once keeps the numbering unique.
    if (seen.insert(root).second) roots.push_back(root);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Node* a, Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
  DrawOrder order{_nodeListenerCount, {}, 0};
  for (Node* root : roots) order.visit(root);
  // Removed entries (whose nodes may be gone) sort last and are never read.
  using Key = std::pair<float, long>;
  // Below any real key, as draw numbers start at 0.
  const Key last(-std::numeric_limits<float>::infinity(), -1);
  std::vector<std::pair<Key, Entry>> keyed;
  keyed.reserve(vec.sceneGraph.size());
  for (const Entry& e : vec.sceneGraph) {
    auto it = e.removed ? order.keys.end() : order.keys.find(e.listener->_node);
    Key key = it == order.keys.end() ? last : Key(it->second.first, static_cast<long>(it->second.second));
    keyed.emplace_back(key, e);
  }
  // Descending order: keys (0, 1), (0, 4) and (2, 0) run as (2, 0), (0, 4), (0, 1). The stable
  // sort keeps listeners on the same node in their existing order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) vec.sceneGraph[i] = keyed[i].second;
}

// Offers the event to the listeners in turn until fn returns true or the event is stopped.
// Disabled and paused listeners are passed over, as are those whose node is not running.
template <class Fn>
void EventDispatcher::dispatchToListeners(ListenerVector& vec, Event* event, Fn fn) {
  // Entries are only flagged during a dispatch, so indices stay valid.
  auto runOne = [&](const Entry& e) {
    EventListener* l = e.listener;
    if (e.removed || !l->isEnabled() || l->isPaused()) return false;
    if (l->_node && !l->_node->isRunning()) return false;
    // Set before each callback, and null for a fixed-priority listener, so no target from an
    // earlier listener remains.
    event->setCurrentTarget(l->_node);
    bool stop = fn(l);
    return stop || event->isStopped();
  };
  // Shared by both loops over the fixed list: the first stops at the first priority that is not
  // negative, and the last carries on from there.
  size_t i = 0;
  for (; i < vec.fixed.size() && vec.fixed[i].listener->_fixedPriority < 0; ++i) {
    if (runOne(vec.fixed[i])) return;
  }
  for (size_t j = 0; j < vec.sceneGraph.size(); ++j) {
    if (runOne(vec.sceneGraph[j])) return;
  }
  for (; i < vec.fixed.size(); ++i) {
    if (runOne(vec.fixed[i])) return;
  }
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!event) {
    log("EventDispatcher::dispatchEvent: null event ignored");
    return;
  }
  if (!_isEnabled) return;
  retain();  // a listener may drop the last outside reference to us
  // A depth, not a flag: a callback may dispatch another event, and only the outermost call may
  // sort or clean up.
  ++_inDispatch;
  if (event->getType() == Event::Type::TOUCH) {
    if (auto* touchEvent = dynamic_cast<EventTouch*>(event)) dispatchTouchEvent(touchEvent);
  } else {
    auto it = _listenerMap.find(listenerIDForEvent(event));
    if (it != _listenerMap.end()) {
      ListenerVector& vec = *it->second;
      // A nested dispatch may use the list that an outer loop is walking; sorting it then could
      // make that loop skip or repeat listeners.
      if (_inDispatch == 1) sortSceneGraph(vec);
      dispatchToListeners(vec, event, [event](EventListener* l) {
        // A copy is called: a listener initialised again from its own
        // callback (a script's assets manager listener) replaces it.
        if (auto callback = l->_onEvent) callback(event);
        // Returning false lets the next listener run, so only stopPropagation() ends the round.
        return false;
      });
    }
  }
  // Also gives up the event's reference on the last target node.
  event->setCurrentTarget(nullptr);
  --_inDispatch;
  if (_inDispatch == 0) cleanUp();
  // Must stay last, since it may destroy this dispatcher.
  release();
}

// Offers each touch to the one-by-one listeners separately, then passes the touches nobody
// swallowed to the all-at-once listeners as one group. If touch A of A and B is swallowed, the
// group holds only B.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  auto oneIt = _listenerMap.find(EventListenerTouchOneByOne::LISTENER_ID);
  auto allIt = _listenerMap.find(EventListenerTouchAllAtOnce::LISTENER_ID);
  ListenerVector* oneByOne = oneIt == _listenerMap.end() ? nullptr : oneIt->second.get();
  ListenerVector* allAtOnce = allIt == _listenerMap.end() ? nullptr : allIt->second.get();
  if (!oneByOne && !allAtOnce) return;
  if (_inDispatch == 1) {
    if (oneByOne) sortSceneGraph(*oneByOne);
    if (allAtOnce) sortSceneGraph(*allAtOnce);
  }
  const EventTouch::EventCode code = event->getEventCode();
  // Held for the whole dispatch: a listener may give the event other touches.
  const std::vector<Touch*> touches = event->getTouches();
  const std::vector<RefPtr<Touch>> held(touches.begin(), touches.end());
  std::vector<Touch*> unswallowed = touches;

  for (size_t t = 0; oneByOne && t < touches.size(); ++t) {
    Touch* touch = touches[t];
    bool swallowed = false;
    dispatchToListeners(*oneByOne, event, [&](EventListener* base) {
      auto* l = dynamic_cast<EventListenerTouchOneByOne*>(base);
      if (!l) return false;
      bool claimed = false;
      if (code == EventTouch::EventCode::BEGAN) {
        auto began = l->onTouchBegan;
        // The callback's answer decides ownership: true makes this listener the one that gets the
        // touch's later phases.
        claimed = began && began(touch, event);
        // A listener removed by its own callback keeps no claim.
        if (claimed && l->isRegistered()) l->_claimedTouches.push_back(touch);
      } else {
        auto& claims = l->_claimedTouches;
        auto it =
            std::find_if(claims.begin(), claims.end(), [touch](const RefPtr<Touch>& c) { return c.get() == touch; });
        // A listener that did not claim the touch when it began gets none of its later phases.
        if (it == claims.end()) return false;
        claimed = true;
        if (code == EventTouch::EventCode::MOVED) {
          if (auto moved = l->onTouchMoved) moved(touch, event);
        } else {
          // The claim ends before the callback, which may remove the listener.
          claims.erase(it);
          auto callback = code == EventTouch::EventCode::ENDED ? l->onTouchEnded : l->onTouchCancelled;
          if (callback) callback(touch, event);
        }
      }
      // Swallowing needs both a claim and the listener's setting. Returning true stops this touch
      // from reaching the listeners further back.
      swallowed = claimed && l->isSwallowTouches();
      return swallowed;
    });
    // A stopped event ends everything, including the remaining touches and the all-at-once pass.
    if (event->isStopped()) return;
    if (swallowed) unswallowed.erase(std::find(unswallowed.begin(), unswallowed.end(), touch));
  }

  if (!allAtOnce || unswallowed.empty()) return;
  dispatchToListeners(*allAtOnce, event, [&](EventListener* base) {
    auto* l = dynamic_cast<EventListenerTouchAllAtOnce*>(base);
    if (!l) return false;
    const EventListenerTouchAllAtOnce::TouchesCallback* callbacks[] = {&l->onTouchesBegan, &l->onTouchesMoved,
                                                                       &l->onTouchesEnded, &l->onTouchesCancelled};
    // The event code's number selects the entry, so the table has to follow the order of the
    // codes; & 3 keeps the index within its four entries. The function is copied so that it
    // survives being replaced during its own call.
    const auto callback = *callbacks[static_cast<int>(code) & 3];
    if (callback) callback(unswallowed, event);
    return false;
  });
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
  // The event lives on the stack, so a listener must not keep a pointer to it after its callback
  // returns.
  EventCustom event(eventName);
  event.setUserData(optionalUserData);
  dispatchEvent(&event);
}

// Answers for the state after pending changes: listeners waiting in _toAdd count, and entries
// flagged as removed do not.
bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const {
  for (auto* l : _toAdd) {
    if (l->getListenerID() == listenerID) return true;
  }
  auto it = _listenerMap.find(listenerID);
  if (it == _listenerMap.end()) return false;
  for (auto* entries : {&it->second->fixed, &it->second->sceneGraph}) {
    for (const auto& e : *entries) {
      if (!e.removed) return true;
    }
  }
  return false;
}

}  // namespace mirel2d
