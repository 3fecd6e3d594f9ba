#pragma once
// Runs actions per target node. It retains every action and every target it
// holds, and tells the script engine that a running action keeps its target's
// script object reachable. Anything may be added or removed while update()
// runs, from inside an action's step included.

#include <sys/types.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  // `paused` applies when the target has no running actions yet.
  void addAction(Action* action, Node* target, bool paused);

  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  // The first action with the tag.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  // Every action sharing at least one bit with `flags`.
  void removeActionsByFlags(unsigned int flags, Node* target);

  Action* getActionByTag(int tag, const Node* target) const;
  ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;
  // Pauses every running target and returns them, to hand to resumeTargets().
  std::vector<Node*> pauseAllRunningActions();
  void resumeTargets(const std::vector<Node*>& targets);

  // Calls visit for every action held, paused targets included.
  void visitActions(void (*visit)(Action* action, void* data), void* data) const;

  // Steps every action of every unpaused target; finished actions are stopped and dropped.
  // An action's time starts when it is run: one run during this update, or
  // during a director frame's updates and drawing, takes its first step with
  // the next frame's time.
  void update(float dt);

 private:
  struct Running {
    Action* action;  // retained; null marks a slot emptied during update()
    // The director frame and the update of ours it was run in (0: none); it waits for the next.
    unsigned long long frame;
    unsigned long long update;
  };
  struct Entry {
    Node* target = nullptr;  // retained while the entry lives
    std::vector<Running> actions;
    bool paused = false;
    bool dead = false;  // emptied during update(); erased afterwards
  };

  Entry* find(const Node* target) const;
  Entry* findOrCreate(Node* target, bool paused);
  // Takes the action out of the entry; the references go to `released`.
  void detach(Entry* entry, size_t index, std::vector<Ref*>& released);
  void dropEntryIfEmpty(Entry* entry, std::vector<Ref*>& released);
  void compact();
  template <class Pred>
  void removeMatching(Node* target, Pred pred, bool firstOnly, const char* caller);

  // Ordered by first arrival, so targets step in a stable order.
  std::vector<std::unique_ptr<Entry>> _entries;
  std::unordered_map<const Node*, Entry*> _byTarget;
  std::unordered_map<const Action*, Entry*> _byAction;
  int _updateDepth = 0;
  // Counts outermost updates; a nested update is part of the one around it.
  unsigned long long _updateSerial = 0;
  bool _needsCompact = false;
};

}  // namespace mirel2d
