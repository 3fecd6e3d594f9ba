#include "actions/Action.h"

#include <cstdio>

#include "2d/Node.h"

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
}

void Action::stop() {
  setTarget(nullptr);
  setOriginalTarget(nullptr);
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace mirel2d
