/*
 * Binds an action to a node and answers whether one action holds another. startWithTarget retains
 * the node in two slots, and stop or the destructor lets both go. visitTree walks the nested
 * actions with its own stack; contains searches through it, and mayRun uses contains to refuse
 * cycles.
 */
#include "actions/Action.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "2d/Node.h"
#include "base/Log.h"

namespace mirel2d {

Action::Action() = default;

Action::~Action() {
  setTarget(nullptr);
  setOriginalTarget(nullptr);
}

namespace {
void hold(Node*& slot, Node* node) {
  if (node == slot) return;
  // The new node is retained and stored before the old one is released, since that release may
  // destroy the old node and whatever it alone kept alive.
  if (node) node->retain();
  Node* old = slot;
  slot = node;
  if (old) old->release();
}
}  // namespace

void Action::setTarget(Node* target) { hold(_target, target); }

void Action::setOriginalTarget(Node* target) { hold(_originalTarget, target); }

std::string Action::description() const {
  char text[48];
  std::snprintf(text, sizeof text, "<Action | Tag = %d>", _tag);
  return text;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  setOriginalTarget(target);
  setTarget(target);
  _running = true;
}

void Action::stop() {
  _running = false;
  setTarget(nullptr);
  setOriginalTarget(nullptr);
}

namespace {
// The actions a walk has reached: a short list (most trees are small), a set
// once it grows.
class Reached {
 public:
  // True the first time an action is added.
  bool add(const Action* action) {
    if (!_many.empty()) return _many.insert(action).second;
    if (std::find(_few.begin(), _few.end(), action) != _few.end()) return false;
    _few.push_back(action);
    // The 33rd distinct action copies the whole list into the set; from then on the set alone
    // decides.
    if (_few.size() > kFew) _many.insert(_few.begin(), _few.end());
    return true;
  }

 private:
  static constexpr size_t kFew = 32;
  std::vector<const Action*> _few;
  std::unordered_set<const Action*> _many;
};
}  // namespace

void Action::visitTree(InnerVisitor visit, void* data) const {
  // A leaf costs no allocation: a collection walks every bound action.
  struct Walk {
    std::vector<Action*> pending;
    Reached reached;
  } walk;
  const InnerVisitor reach = [](Action* inner, void* w) {
    auto* walk = static_cast<Walk*>(w);
    // Marking on discovery keeps an action shared by two parents from being queued twice.
    if (inner && walk->reached.add(inner)) walk->pending.push_back(inner);
  };
  for (Action* next = const_cast<Action*>(this);;) {
    visit(next, data);
    next->visitInnerActions(reach, &walk);
    if (walk.pending.empty()) return;
    next = walk.pending.back();
    walk.pending.pop_back();
  }
}

bool Action::contains(const Action* action) const {
  struct Search {
    const Action* wanted;
    bool found;
  } search{action, false};
  // A null action is never found. The walk visits its starting action too, so an action contains
  // itself.
  if (action)
    visitTree([](Action* seen, void* s) { static_cast<Search*>(s)->found |= seen == static_cast<Search*>(s)->wanted; },
              &search);
  return search.found;
}

bool Action::mayRun(const Action* inner, const char* caller, bool whileRunning) const {
  if (!whileRunning && _running) {
    log("%s: the action is running; stop it first", caller);
    return false;
  }
  // This also refuses an inner action that is this one; a null inner passes.
  if (inner && inner->contains(this)) {
    log("%s: the action would contain itself", caller);
    return false;
  }
  return true;
}

// A plain Action does no work per step, which fits isDone being true from the start.
void Action::step(float) {}

void Action::update(float) {}

}  // namespace mirel2d
