/*
 * Keeps one Entry for each target with live actions, found in order through _entries and directly
 * through _byTarget and _byAction, and these tables must change together. Actions come in through
 * addAction() and are driven by update(). They leave through detach(), then dropEntryIfEmpty(),
 * then release_all(), in that order. While update() is on the stack nothing is erased: slots are
 * nulled and entries marked dead, and compact() sweeps them once the outermost update ends.
 * References are released after the tables are settled, so code run by a release finds them
 * consistent.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "2d/Node.h"
#include "actions/Action.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"

namespace mirel2d {

namespace {
// Null when there is no script engine manager, so callers test the result before using it.
ScriptEngineProtocol* script_engine() {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  return manager ? manager->getScriptEngine() : nullptr;
}

// Takes a list local to the caller, so a release that calls back into the manager works on another
// list.
void release_all(std::vector<Ref*>& refs) {
  for (Ref* ref : refs) ref->release();
  refs.clear();
}
}  // namespace

ActionManager::ActionManager() = default;

// Goes through the normal removal path so that the script engine is told and each retained action
// and target is released.
ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = _byTarget.find(target);
  return it == _byTarget.end() ? nullptr : it->second;
}

// The raw pointer kept in the maps stays valid when _entries grows, because the vector moves the
// unique_ptrs and not the entries.
ActionManager::Entry* ActionManager::findOrCreate(Node* target, bool paused) {
  if (Entry* entry = find(target)) return entry;
  auto entry = std::make_unique<Entry>();
  target->retain();
  entry->target = target;
  entry->paused = paused;
  Entry* raw = entry.get();
  _entries.push_back(std::move(entry));
  _byTarget[target] = raw;
  return raw;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action) {
    log("ActionManager::addAction: the action is null");
    return;
  }
  if (!target) {
    log("ActionManager::addAction: the target is null");
    return;
  }
  if (_byAction.count(action)) {
    log("ActionManager::addAction: the action is already running");
    return;
  }
  Entry* entry = findOrCreate(target, paused);
  action->retain();
  // The serial is recorded only inside update(). It is at least 1 there, so 0 matches no update.
  entry->actions.push_back(Running{action, Director::frameInProgress(), _updateDepth > 0 ? _updateSerial : 0});
  _byAction[action] = entry;
  if (ScriptEngineProtocol* engine = script_engine()) engine->attachNativeRef(target, action);
  // Comes last, so that an action whose start calls back into the manager is already listed.
  action->startWithTarget(target);
}

// Needs entry->target, so it must run before dropEntryIfEmpty(), which clears it. The manager's
// reference moves to `released` rather than being dropped here.
void ActionManager::detach(Entry* entry, size_t index, std::vector<Ref*>& released) {
  Action* action = entry->actions[index].action;
  if (ScriptEngineProtocol* engine = script_engine()) engine->detachNativeRef(entry->target, action);
  _byAction.erase(action);
  if (_updateDepth > 0) {
    // update() walks the vector by index: keep the indices stable.
    entry->actions[index].action = nullptr;
    // The emptied slot stays until compact(), so code that reads a slot must test it for null.
    _needsCompact = true;
  } else {
    entry->actions.erase(entry->actions.begin() + static_cast<long>(index));
  }
  released.push_back(action);
}

void ActionManager::dropEntryIfEmpty(Entry* entry, std::vector<Ref*>& released) {
  // A dead entry has a null target already. Going on would put that null into `released`, and
  // release_all() would call through it.
  if (entry->dead) return;
  for (const Running& running : entry->actions)
    if (running.action) return;
  _byTarget.erase(entry->target);
  // Pushed after the actions, so the target is released after them.
  released.push_back(entry->target);
  entry->target = nullptr;
  entry->dead = true;
  if (_updateDepth > 0) {
    _needsCompact = true;
    return;
  }
  // Outside update() this destroys the entry, so callers must not touch it afterwards.
  auto it = std::find_if(_entries.begin(), _entries.end(), [entry](const auto& e) { return e.get() == entry; });
  if (it != _entries.end()) _entries.erase(it);
}

// Runs with no update() on the stack, since it shifts indices and frees entries. It has no
// references to release: detach() and dropEntryIfEmpty() handed them over earlier. remove_if keeps
// the order of what remains.
void ActionManager::compact() {
  _needsCompact = false;
  for (auto& entry : _entries) {
    auto& actions = entry->actions;
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Running& r) { return !r.action; }),
                  actions.end());
  }
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->dead; }),
                 _entries.end());
}

// `visit` must not add or remove actions here: that could invalidate the iterators of both loops.
void ActionManager::visitActions(void (*visit)(Action*, void*), void* data) const {
  for (const auto& entry : _entries)
    for (const Running& running : entry->actions)
      if (running.action) visit(running.action, data);
}

// Works on a copy of the targets, because each removal may erase from _entries.
void ActionManager::removeAllActions() {
  // Every listed target stays alive: the manager holds each until its own removal.
  std::vector<Node*> targets;
  for (const auto& entry : _entries)
    if (!entry->dead) targets.push_back(entry->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target) {
    log("ActionManager::removeAllActionsFromTarget: the target is null");
    return;
  }
  // A null caller name, as the null target has been logged above.
  removeMatching(
      target, [](const Action*) { return true; }, false, nullptr);
}

void ActionManager::removeAction(Action* action) {
  if (!action) {
    log("ActionManager::removeAction: the action is null");
    return;
  }
  // An action that isn't running is ignored without a log.
  auto it = _byAction.find(action);
  if (it == _byAction.end()) return;
  Entry* entry = it->second;
  std::vector<Ref*> released;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i].action == action) {
      detach(entry, i, released);
      break;
    }
  }
  dropEntryIfEmpty(entry, released);
  release_all(released);
}

// Shared body of the removals by target. It detaches what `pred` accepts, the oldest only if
// `firstOnly`, without calling stop() on it; update() does that for finished actions.
template <class Pred>
void ActionManager::removeMatching(Node* target, Pred pred, bool firstOnly, const char* caller) {
  if (!target) {
    if (caller) log("ActionManager::%s: the target is null", caller);
    return;
  }
  Entry* entry = find(target);
  if (!entry) return;
  std::vector<Ref*> released;
  if (firstOnly) {
    for (size_t i = 0; i < entry->actions.size(); ++i) {
      Action* action = entry->actions[i].action;
      if (action && pred(action)) {
        detach(entry, i, released);
        break;
      }
    }
  } else {
    // Backwards: erasing (outside update()) leaves the indices still to visit valid.
    for (size_t i = entry->actions.size(); i-- > 0;) {
      Action* action = entry->actions[i].action;
      if (action && pred(action)) detach(entry, i, released);
    }
  }
  dropEntryIfEmpty(entry, released);
  release_all(released);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (tag == Action::INVALID_TAG) {
    log("ActionManager::removeActionByTag: invalid tag");
    return;
  }
  removeMatching(
      target, [tag](const Action* a) { return a->getTag() == tag; }, true, "removeActionByTag");
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  if (tag == Action::INVALID_TAG) {
    log("ActionManager::removeAllActionsByTag: invalid tag");
    return;
  }
  removeMatching(
      target, [tag](const Action* a) { return a->getTag() == tag; }, false, "removeAllActionsByTag");
}

void ActionManager::removeActionsByFlags(unsigned int flags, Node* target) {
  // Zero shares no bit with any flags, so the search could find nothing.
  if (flags == 0) return;
  removeMatching(
      target, [flags](const Action* a) { return (a->getFlags() & flags) != 0; }, false, "removeActionsByFlags");
}

// Searches in the order the actions were added and returns the pointer without retaining it for
// the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (tag == Action::INVALID_TAG) {
    log("ActionManager::getActionByTag: invalid tag");
    return nullptr;
  }
  Entry* entry = target ? find(target) : nullptr;
  if (!entry) return nullptr;
  for (const Running& running : entry->actions)
    if (running.action && running.action->getTag() == tag) return running.action;
  return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* entry = target ? find(target) : nullptr;
  if (!entry) return 0;
  // Counts the filled slots, as the vector's size also includes those emptied during update().
  return static_cast<ssize_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                            [](const Running& r) { return r.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* entry = target ? find(target) : nullptr) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* entry = target ? find(target) : nullptr) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Entry* entry = target ? find(target) : nullptr;
  return entry && entry->paused;
}

std::vector<Node*> ActionManager::pauseAllRunningActions() {
  std::vector<Node*> paused;
  for (const auto& entry : _entries) {
    // Targets paused earlier are left out of the result, so resumeTargets() doesn't wake them.
    if (entry->dead || entry->paused) continue;
    entry->paused = true;
    paused.push_back(entry->target);
  }
  return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
  for (Node* target : targets) resumeTarget(target);
}

void ActionManager::update(float dt) {
  // A nested update() keeps the outer serial, so an action added in either waits for the next
  // outermost one.
  if (_updateDepth++ == 0) ++_updateSerial;
  const unsigned long long update = _updateSerial;
  const unsigned long long frame = Director::frameInProgress();
  std::vector<Ref*> released;
  // Bounds read again each turn: a step may add targets and actions (they wait) or remove them.
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry* entry = _entries[i].get();
    if (entry->dead || entry->paused) continue;
    Node* target = entry->target;
    // Keeps the node alive through the loop even if a step removes all its actions and the entry's
    // reference goes.
    target->retain();
    for (size_t j = 0; j < entry->actions.size(); ++j) {
      if (entry->dead || entry->paused) break;
      // Copied, because a step that adds an action to this target may reallocate the vector.
      const Running running = entry->actions[j];
      Action* action = running.action;
      // An action added during update 7 carries 7 and is passed over until update 8. Frame 0 means
      // it was added outside a frame and so must not match.
      if (!action || running.update == update || (running.frame != 0 && running.frame == frame)) continue;
      // Without this reference a step that removes its own action could destroy it before isDone()
      // is called.
      action->retain();
      action->step(dt);
      // The step may have removed the action (or everything): look again before finishing it.
      if (entry->actions[j].action == action && action->isDone()) {
        action->stop();
        // stop() may have removed the action too, and detaching it twice would release it twice.
        // An action removed and added again sits in another slot, so it isn't mistaken for this
        // one.
        if (entry->actions[j].action == action) {
          detach(entry, j, released);
          dropEntryIfEmpty(entry, released);
          release_all(released);
        }
      }
      action->release();
    }
    target->release();
  }
  --_updateDepth;
  // Only the outermost call may compact, as the outer loops still hold indices and entry pointers.
  if (_updateDepth == 0 && _needsCompact) compact();
}

}  // namespace mirel2d
