/*
 * Attaches components to a node and passes its updates and life events on to them. The container
 * takes a reference in add and gives it back in detachAt, through which both forms of remove and
 * removeAll go. visit, onEnter and onExit walk a retained copy of the list, because the callbacks
 * may change the list itself. A component's owner pointer marks it as taken, so add refuses it
 * elsewhere until it is detached.
 */
#include "2d/Component.h"

#include <algorithm>

#include "2d/Node.h"
#include "base/Log.h"

namespace mirel2d {

Component* Component::create() {
  auto* component = new Component();
  if (!component->init()) {
    delete component;
    return nullptr;
  }
  component->autorelease();
  return component;
}

Component::Component() = default;

Component::~Component() = default;

bool Component::init() { return true; }

void Component::setEnabled(bool enabled) { _enabled = enabled; }

void Component::setName(const std::string& name) { _name = name; }

void Component::setOwner(Node* owner) { _owner = owner; }

void Component::update(float) {}

bool Component::serialize(void*) { return false; }

void Component::onEnter() {}

void Component::onExit() {}

void Component::onAdd() {}

void Component::onRemove() {}

ComponentContainer::ComponentContainer(Node* owner) : _owner(owner) {}

// Detaching asks the owner isRunning(), so the owner must still be able to answer while its
// container is destroyed.
ComponentContainer::~ComponentContainer() { removeAll(); }

Component* ComponentContainer::get(const std::string& name) const {
  for (Component* component : _components)
    if (component->getName() == name) return component;
  return nullptr;
}

bool ComponentContainer::add(Component* component) {
  if (!component) {
    log("ComponentContainer::add: the component is null");
    return false;
  }
  if (component->getOwner()) {
    log("ComponentContainer::add: the component already has an owner");
    return false;
  }
  if (get(component->getName())) {
    log("ComponentContainer::add: a component named '%s' is already there", component->getName().c_str());
    return false;
  }
  component->retain();
  _components.push_back(component);
  // The owner is set before the callbacks so that onAdd and onEnter can use it. On a node not yet
  // running, onEnter waits for the container's own onEnter.
  component->setOwner(_owner);
  component->onAdd();
  if (_owner && _owner->isRunning()) component->onEnter();
  return true;
}

void ComponentContainer::detachAt(size_t index) {
  Component* component = _components[index];
  // Erased first, so callbacks that search or change the container no longer find this component.
  // The container's reference keeps it alive through them, and the owner is cleared only after
  // both have run.
  _components.erase(_components.begin() + static_cast<long>(index));
  if (_owner && _owner->isRunning()) component->onExit();
  component->onRemove();
  component->setOwner(nullptr);
  component->release();
}

bool ComponentContainer::remove(const std::string& name) {
  for (size_t i = 0; i < _components.size(); ++i) {
    if (_components[i]->getName() == name) {
      detachAt(i);
      return true;
    }
  }
  return false;
}

bool ComponentContainer::remove(Component* component) {
  if (!component) {
    log("ComponentContainer::remove: the component is null");
    return false;
  }
  auto it = std::find(_components.begin(), _components.end(), component);
  if (it == _components.end()) return false;
  detachAt(static_cast<size_t>(it - _components.begin()));
  return true;
}

void ComponentContainer::removeAll() {
  // From the back: a component's onRemove may remove others.
  while (!_components.empty()) detachAt(_components.size() - 1);
}

void ComponentContainer::visit(float delta) {
  std::vector<Component*> snapshot = _components;
  for (Component* component : snapshot) component->retain();
  for (Component* component : snapshot) {
    // An earlier update may have removed this component. One added meanwhile is not in the
    // snapshot and gets its first update on the next visit.
    bool stillHere = std::find(_components.begin(), _components.end(), component) != _components.end();
    if (stillHere && component->isEnabled()) component->update(delta);
  }
  for (Component* component : snapshot) component->release();
}

void ComponentContainer::onEnter() {
  std::vector<Component*> snapshot = _components;
  for (Component* component : snapshot) component->retain();
  // The owner check skips components that an earlier handler detached.
  for (Component* component : snapshot)
    if (component->getOwner() == _owner) component->onEnter();
  for (Component* component : snapshot) component->release();
}

void ComponentContainer::onExit() {
  std::vector<Component*> snapshot = _components;
  for (Component* component : snapshot) component->retain();
  for (Component* component : snapshot)
    if (component->getOwner() == _owner) component->onExit();
  for (Component* component : snapshot) component->release();
}

}  // namespace mirel2d
