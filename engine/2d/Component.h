#pragma once
// Behaviour attached to a node by name. The owner is not
// retained: the node owns its components, never the other way round.

#include <string>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

class Node;

class Component : public Ref {
 public:
  static Component* create();
  Component();
  ~Component() override;

  virtual bool init();
  virtual void setEnabled(bool enabled);
  virtual void setName(const std::string& name);
  virtual void setOwner(Node* owner);
  // Called once per owner update while enabled.
  virtual void update(float delta);
  // Nothing to save for a bare component.
  virtual bool serialize(void* data);
  virtual void onEnter();
  virtual void onExit();
  virtual void onAdd();
  virtual void onRemove();

  bool isEnabled() const { return _enabled; }
  const std::string& getName() const { return _name; }
  Node* getOwner() const { return _owner; }

 protected:
  Node* _owner = nullptr;
  std::string _name;
  bool _enabled = true;
};

// The components of one node, unique by name, in the order they were added.
// Owned by the node (not reference-counted); retains its components.
class ComponentContainer {
 public:
  explicit ComponentContainer(Node* owner);
  ~ComponentContainer();
  ComponentContainer(const ComponentContainer&) = delete;
  ComponentContainer& operator=(const ComponentContainer&) = delete;

  Component* get(const std::string& name) const;
  bool add(Component* component);
  bool remove(const std::string& name);
  bool remove(Component* component);
  void removeAll();
  // Updates every enabled component; they may add or remove components meanwhile.
  void visit(float delta);
  void onEnter();
  void onExit();
  bool isEmpty() const { return _components.empty(); }
  size_t size() const { return _components.size(); }

 private:
  void detachAt(size_t index);

  Node* _owner;
  std::vector<Component*> _components;
};

}  // namespace mirel2d
