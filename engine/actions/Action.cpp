#include "actions/Action.h"

#include <cstdio>

namespace mirel2d {

Action::Action() = default;

Action::~Action() = default;

std::string Action::description() const {
  char text[48];
  std::snprintf(text, sizeof text, "<Action | Tag = %d>", _tag);
  return text;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  _originalTarget = target;
  _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace mirel2d
