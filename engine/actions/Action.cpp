#include "actions/Action.h"

#include <cstdio>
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

void Action::visitTree(InnerVisitor visit, void* data) const {
  // One stack for every walk, kept between walks (a collection walks every
  // bound action); each walk has its own mark, so that a walk started by
  // `visit` only makes the outer one visit some actions again.
  static std::vector<Action*> pending;
  static uint64_t walks = 0;
  uint64_t walk = ++walks;
  const size_t base = pending.size();
  _walkMark = walk;
  pending.push_back(const_cast<Action*>(this));
  while (pending.size() > base) {
    Action* next = pending.back();
    pending.pop_back();
    visit(next, data);
    next->visitInnerActions(
        [](Action* inner, void* mark) {
          const uint64_t current = *static_cast<uint64_t*>(mark);
          if (!inner || inner->_walkMark == current) return;
          inner->_walkMark = current;
          pending.push_back(inner);
        },
        &walk);
  }
}

bool Action::contains(const Action* action) const {
  struct Search {
    const Action* wanted;
    bool found;
  } search{action, false};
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
  if (inner && inner->contains(this)) {
    log("%s: the action would contain itself", caller);
    return false;
  }
  return true;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace mirel2d
