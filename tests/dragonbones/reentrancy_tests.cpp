// Code the embedder runs from a slot's node hooks (a node's enter or exit
// handler, which may be a script's) acting on the runtime while the runtime
// is in the middle of a walk or a change: the slot, its armature and the
// animation states stay sound, and the bone and slot lists stay whole. Child
// armatures belong to one slot. Objects returned to their pools are deleted
// at once here, so that any later read of one is a sanitizer error.
#include <functional>

#include "Doubles.h"

using namespace dbtest;

namespace {

// A hero armature with its display, fresh for each case. Limits drop to 0 only after the hero is
// built, for the four classes the cases return. `hero` dangles once a case disposes it, so
// `display->armature`, which is then null, is what tells whether it is still alive.
struct Scene : HeroWorld {
  Armature* hero = nullptr;
  RecordingDisplay* display = nullptr;
  std::vector<std::size_t> types = {RecordingSlot::getTypeIndex(), Armature::getTypeIndex(),
                                    AnimationState::getTypeIndex(), Bone::getTypeIndex()};
  Scene() {
    calls().clear();
    hero = factory.buildArmature("hero");
    display = factory.displayOf(hero);
    for (std::size_t type : types) BaseObject::setMaxCount(type, 0);
  }
  ~Scene() {
    // The handler goes first: disposing the hero can run node hooks, and a case's handler may hold
    // a reference to this scene. The limits come back last, after the hero's parts have been
    // returned under the limit of 0.
    nodeHandler() = nullptr;
    if (display->armature) display->armature->dispose();
    for (std::size_t type : types) BaseObject::setMaxCount(type, 5000);
  }
  Slot* slot(const char* name) { return hero->getSlot(name); }
  // A handler acting once, on the first run of `hook` for the slot named `name`.
  void once(const char* name, const char* hook, std::function<void(Slot*)> act) {
    // The flag is shared because std::function copies its target, and every copy must see the same
    // run. It is set before `act` is called, since `act` may trigger the same hook for the same
    // slot. There is one handler at a time, so a second once() replaces the first. `name` and
    // `hook` are kept as plain pointers and must outlive the handler, as string literals do.
    auto done = std::make_shared<bool>(false);
    nodeHandler() = [=](Slot* s, const char* h) {
      if (*done || s->name != name || std::string(h) != hook) return;
      *done = true;
      act(s);
    };
  }
  // Every listed slot and bone is the armature's and in use, and the armature still advances.
  void expectWhole(const char* what) {
    // Past this point `hero` is read, which is allowed only while the display still names an
    // armature.
    if (!display->armature) return;  // disposed by the case
    for (Slot* s : hero->getSlots()) {
      EXPECT_EQ(s->getArmature(), hero) << what << ": " << s->name;
      EXPECT_FALSE(s->isPooled()) << what;
      if (s->getParent()) {
        EXPECT_EQ(s->getParent()->getArmature(), hero) << what << ": " << s->name;
      }
    }
    for (Bone* b : hero->getBones()) EXPECT_EQ(b->getArmature(), hero) << what << ": " << b->name;
    // A few more steps make the runtime walk its lists again, so that a leftover pointer to a
    // deleted object gets read here rather than going unnoticed.
    for (int i = 0; i < 3; ++i) hero->advanceTime(0.1f);
  }
};

// Borrows a slot that belongs to no armature; the caller has to add it to one or return it. The
// name is set before any addSlot, because once() picks its slot by name.
Slot* looseSlot(const char* name, HeroWorld& world) {
  auto* s = BaseObject::borrowObject<RecordingSlot>();
  s->_init(nullptr, &world.factory.rawTag, &world.factory.rawTag);
  s->name = name;
  return s;
}

// Each `run` arms a handler with once() and then makes the change that triggers it; `check` looks
// at what is left. Slots are looked up again by name in `check`, since pointers taken earlier may
// be dangling.
TEST(DragonBonesReentrancy, NodeHandlersMayChangeWhatTheRuntimeIsWorkingOn) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> run;
    std::function<void(Scene&)> check;
  } cases[] = {
      {"a swap in the slots' update returns the slot",
       [](Scene& s) {
         s.once("weapon", "swapDisplay", [](Slot* slot) { slot->returnToPool(); });
         // The new index takes effect in the next advanceTime, which puts the swap, and so the
         // handler, inside the walk over the slots.
         s.slot("weapon")->setDisplayIndex(-1);
         s.hero->advanceTime(0.1f);
       },
       [](Scene& s) { EXPECT_EQ(s.slot("weapon"), nullptr); }},
      {"a swap in the slots' update moves the slot to another bone",
       [](Scene& s) {
         s.once("weapon", "swapDisplay", [&s](Slot* slot) {
           // Taking the slot out and adding it again changes the slot list while the update is
           // walking it.
           s.hero->removeSlot(slot);
           s.hero->addSlot(slot, "root");
         });
         s.slot("weapon")->setDisplayIndex(-1);
         s.hero->advanceTime(0.1f);
       },
       [](Scene& s) {
         ASSERT_NE(s.slot("weapon"), nullptr);
         EXPECT_EQ(s.slot("weapon")->getParent(), s.hero->getBone("root"));
       }},
      {"a swap in the slots' update disposes the armature",
       [](Scene& s) {
         // The armature is disposed from within its own advanceTime, which still has to unwind
         // through its callers.
         s.once("weapon", "swapDisplay", [&s](Slot*) { s.hero->dispose(); });
         s.slot("weapon")->setDisplayIndex(-1);
         s.hero->advanceTime(0.1f);
       },
       [](Scene& s) { EXPECT_EQ(s.display->armature, nullptr); }},
      {"an animation's display key swaps, and the handler returns the playing state",
       [](Scene& s) {
         // This is done before once(), so a swap caused by the setup can't use up the single run
         // of the handler.
         s.slot("body")->setDisplay(&s.factory.extraTag, DisplayType::Image);
         s.hero->getAnimation()->play("jump");
         s.once("body", "swapDisplay", [&s](Slot*) { s.hero->getAnimation()->getState("jump")->returnToPool(); });
         // Four steps take "jump" to 0.4, far enough for its display key to swap. The state is
         // deleted while it is applying that key, yet the index it set, 1, stays.
         for (int i = 0; i < 4; ++i) s.hero->advanceTime(0.1f);
       },
       [](Scene& s) {
         EXPECT_EQ(s.hero->getAnimation()->getState("jump"), nullptr);
         EXPECT_EQ(s.slot("body")->getDisplayIndex(), 1);
       }},
      {"leaving the armature runs a handler that removes the slot again",
       [](Scene& s) {
         Slot* arm = s.slot("arm");
         // The inner removeSlot meets a slot that is already leaving and must do no harm. The slot
         // then belongs to nobody, so the case returns it itself.
         s.once("arm", "detachDisplay", [&s](Slot* slot) { s.hero->removeSlot(slot); });
         s.hero->removeSlot(arm);
         EXPECT_EQ(arm->getArmature(), nullptr);
         arm->returnToPool();
       },
       [](Scene& s) { EXPECT_EQ(s.slot("arm"), nullptr); }},
      {"leaving the armature runs a handler that adds the slot back",
       [](Scene& s) {
         // The slot has left far enough for addSlot to take it. The outer removeSlot must not undo
         // that when it resumes, so the slot ends up on "root".
         s.once("arm", "detachDisplay", [&s](Slot* slot) { s.hero->addSlot(slot, "root"); });
         s.hero->removeSlot(s.slot("arm"));
       },
       [](Scene& s) {
         ASSERT_NE(s.slot("arm"), nullptr);
         EXPECT_EQ(s.slot("arm")->getParent(), s.hero->getBone("root"));
       }},
      {"joining the armature runs a handler that returns the slot",
       [](Scene& s) {
         Slot* extra = looseSlot("extra", s);
         // The slot is deleted while addSlot is still working on it, so `extra` must not be
         // touched afterwards.
         s.once("extra", "attachDisplay", [](Slot* slot) { slot->returnToPool(); });
         s.hero->addSlot(extra, "root");
       },
       [](Scene& s) { EXPECT_EQ(s.slot("extra"), nullptr); }},
      {"a display set by hand swaps, and the handler disposes the armature",
       [](Scene& s) {
         s.once("body", "swapDisplay", [&s](Slot*) { s.hero->dispose(); });
         // No advance is needed here: setDisplay runs the swap itself, so the armature goes while
         // the slot's own call is under way.
         s.slot("body")->setDisplay(&s.factory.extraTag, DisplayType::Image);
       },
       [](Scene& s) { EXPECT_EQ(s.display->armature, nullptr); }},
      {"a shown child armature disposed: its slot's handler returns the slot",
       [](Scene& s) {
         Armature* sword = s.slot("weapon")->getChildArmature();
         // Two teardowns meet: the sword's disposal makes its slot detach, and the handler deletes
         // that slot before the disposal has finished.
         s.once("weapon", "detachDisplay", [](Slot* slot) { slot->returnToPool(); });
         sword->dispose();
       },
       [](Scene& s) { EXPECT_EQ(s.slot("weapon"), nullptr); }},
      {"a shown child armature disposed: its slot's handler gives it to another slot",
       [](Scene& s) {
         Armature* sword = s.slot("weapon")->getChildArmature();
         // The handler offers a sword that is already being disposed. Neither slot may end up
         // holding it, or one would keep a pointer to a deleted armature.
         s.once("weapon", "detachDisplay", [&s, sword](Slot*) { s.slot("body")->setChildArmature(sword); });
         sword->dispose();
       },
       [](Scene& s) {
         EXPECT_EQ(s.slot("body")->getChildArmature(), nullptr);
         EXPECT_EQ(s.slot("weapon")->getChildArmature(), nullptr);
       }},
      {"a child armature replaced by hand: the swap's handler lists the old one again",
       [](Scene& s) {
         Armature* sword = s.slot("weapon")->getChildArmature();
         Armature* other = s.factory.buildArmature("sword");
         // The inner call comes later than the outer one and wins: the slot ends with `sword`, not
         // `other`. The swap it causes does not run the handler again, because once() has already
         // marked it done.
         s.once("weapon", "swapDisplay", [sword](Slot* slot) { slot->setChildArmature(sword); });
         s.slot("weapon")->setChildArmature(other);
         EXPECT_EQ(s.slot("weapon")->getChildArmature(), sword);
         EXPECT_EQ(sword->getParent(), s.slot("weapon"));
       },
       [](Scene& s) { EXPECT_NE(s.slot("weapon")->getChildArmature(), nullptr); }},
      {"a slot returned by hand runs a handler that adds it back",
       [](Scene& s) {
         // The same handler as in the removeSlot case, with the opposite result: a slot being
         // returned must not get back in, because it is about to be deleted and the hero's list
         // would keep a dangling pointer.
         s.once("arm", "detachDisplay", [&s](Slot* slot) { s.hero->addSlot(slot, "root"); });
         s.slot("arm")->returnToPool();
       },
       [](Scene& s) { EXPECT_EQ(s.slot("arm"), nullptr); }},
      {"a root bone removed: the first slot leaving returns the second",
       [](Scene& s) {
         // Both slots sit on "root", in this order. While "first" is leaving, "second" is deleted,
         // so the removal can't rely on a list of the bone's slots taken beforehand.
         s.hero->addSlot(looseSlot("first", s), "root");
         s.hero->addSlot(looseSlot("second", s), "root");
         Bone* root = s.hero->getBone("root");
         s.once("first", "detachDisplay", [&s](Slot*) { s.slot("second")->returnToPool(); });
         s.hero->removeBone(root);
         // removeBone only detaches the bone; returning it is left to the caller.
         root->returnToPool();
       },
       [](Scene& s) {
         EXPECT_EQ(s.slot("first"), nullptr);
         EXPECT_EQ(s.slot("second"), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the scene and so destroyed after it, which keeps the capture in place during
    // the scene's teardown.
    LogCapture log;
    Scene s;
    c.run(s);
    // For the disposing cases the check runs only if the armature is still there, and then it
    // fails. When the disposal worked there is nothing left to look up.
    if (s.display->armature) c.check(s);
    s.expectWhole(c.what);
  }
}

// A child armature belongs to the slot whose display list holds it, shown or
// not: no other slot takes it, and once disposed its slot forgets it.
TEST(DragonBonesReentrancy, AChildArmatureBelongsToTheSlotThatListsIt) {
  struct Case {
    const char* what;
    std::function<void(Scene&, Armature*)> run;
  } cases[] = {
      {"another slot is refused a hidden child",
       [](Scene& s, Armature* sword) {
         LogCapture log;
         // The sword is hidden but still in the weapon's display list, so `body` gets nothing and
         // one line is logged. Going back to index 0 shows that the weapon kept it.
         s.slot("body")->setChildArmature(sword);
         EXPECT_EQ(s.slot("body")->getChildArmature(), nullptr);
         EXPECT_EQ(log.lines.size(), 1u);
         s.slot("weapon")->setDisplayIndex(0);
         s.hero->advanceTime(0.1f);
         EXPECT_EQ(s.slot("weapon")->getChildArmature(), sword);
       }},
      {"a hidden child disposed is forgotten by its slot",
       [](Scene& s, Armature* sword) {
         sword->dispose();
         // Index 0 is where the sword was listed. The entry remains but its pointer is null, so
         // showing it again must yield no child instead of reading the deleted armature.
         s.slot("weapon")->setDisplayIndex(0);
         s.hero->advanceTime(0.1f);
         EXPECT_EQ(s.slot("weapon")->getChildArmature(), nullptr);
         EXPECT_EQ(s.slot("weapon")->getDisplayList()[0].first, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Armature* sword = s.slot("weapon")->getChildArmature();
    ASSERT_NE(sword, nullptr);
    // Hides the sword before each case: the index is applied by the advance, after which
    // getChildArmature gives null although the list still holds it. The assertion makes sure the
    // case really starts from a hidden child.
    s.slot("weapon")->setDisplayIndex(-1);
    s.hero->advanceTime(0.1f);
    ASSERT_EQ(s.slot("weapon")->getChildArmature(), nullptr);
    c.run(s, sword);
    s.expectWhole(c.what);
  }
}

}  // namespace
