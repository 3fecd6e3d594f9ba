/*
 * Checks how Ref objects, the stack of autorelease pools, RefPtr and the script engine manager
 * share out ownership. A new object starts with one reference; autorelease passes one reference to
 * the current pool, which gives it up at a later clear or when the pool is destroyed. Probes
 * report their destruction through a counter or flag the test passes in, so that variable has to
 * outlive them. Pools and managers are reached through singletons, and two tests destroy one on
 * purpose to see what it owned.
 */
#include "TestSupport.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::FakeScriptEngine;
using mirel2d_test::LogCapture;
using mirel2d_test::Probe;

namespace {

class RefPoolTest : public EngineTest {};

AutoreleasePool* currentPool() { return PoolManager::getInstance()->getCurrentPool(); }

// Each row ends with 1 + extraRetains - autoreleases references. The last row gives 1 + 2 - 2 = 1,
// so the object survives; the third gives 1 + 1 - 2 = 0, so it dies in the clear.
TEST_F(RefPoolTest, ClearReleasesOnceForEachAutorelease) {
  struct Case {
    const char* name;
    int extraRetains;
    int autoreleases;
    bool aliveAfterClear;
    // Compared only in rows where the object survives, since p dangles in the others.
    unsigned int countAfterClear;
  };
  const Case cases[] = {
      {"creator reference handed to pool", 0, 1, false, 0},
      {"retained before clear survives", 1, 1, true, 1},
      {"two autoreleases balance two references", 1, 2, false, 0},
      {"two autoreleases out of three references", 2, 2, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int deaths = 0;
    auto* p = new Probe(&deaths);
    for (int i = 0; i < c.extraRetains; ++i) p->retain();
    for (int i = 0; i < c.autoreleases; ++i) p->autorelease();
    EXPECT_TRUE(currentPool()->contains(p));
    EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(p));
    currentPool()->clear();
    EXPECT_EQ(deaths, c.aliveAfterClear ? 0 : 1);
    if (c.aliveAfterClear) {
      EXPECT_EQ(p->getReferenceCount(), c.countAfterClear);
      EXPECT_FALSE(currentPool()->contains(p));
      while (p->getReferenceCount() > 1) p->release();
      // The last release stands outside the loop because testing the count after it would read a
      // deleted object.
      p->release();
      EXPECT_EQ(deaths, 1);
    }
  }
}

// Releasing from inside the destructor sees a count of 0: it must log and not delete again.
class SelfReleasingProbe : public Ref {
 public:
  explicit SelfReleasingProbe(int* deaths) : _deaths(deaths) {}
  ~SelfReleasingProbe() override {
    ++*_deaths;
    release();
  }

 private:
  int* _deaths;
};

TEST_F(RefPoolTest, ReleaseAtZeroLogsInsteadOfDeletingAgain) {
  LogCapture capture;
  int deaths = 0;
  auto* p = new SelfReleasingProbe(&deaths);
  p->release();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(capture.countContaining("already 0"), 1u);
}

// During clear, a destructor autoreleases more objects; they must wait for the next clear.
class ChainProbe : public Ref {
 public:
  // remaining is how many more links follow: starting with 2 makes three objects in all, holding
  // 2, 1 and 0.
  ChainProbe(int* deaths, int remaining, std::vector<bool>* clearingSeen)
      : _deaths(deaths), _remaining(remaining), _clearingSeen(clearingSeen) {}
  ~ChainProbe() override {
    ++*_deaths;
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    _clearingSeen->push_back(pool->isClearing());
    if (_remaining > 0) {
      auto* next = new ChainProbe(_deaths, _remaining - 1, _clearingSeen);
      next->autorelease();
      EXPECT_TRUE(pool->contains(next));
    }
  }

 private:
  int* _deaths;
  int _remaining;
  std::vector<bool>* _clearingSeen;
};

TEST_F(RefPoolTest, ObjectsAutoreleasedDuringClearWaitForNextClear) {
  int deaths = 0;
  std::vector<bool> clearingSeen;
  (new ChainProbe(&deaths, 2, &clearingSeen))->autorelease();
  for (int expected = 1; expected <= 3; ++expected) {
    // Each clear destroys one link, whose destructor puts the next into the same pool; the third
    // link has 0 remaining and adds nothing.
    currentPool()->clear();
    EXPECT_EQ(deaths, expected) << "one link per clear";
  }
  currentPool()->clear();
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(clearingSeen, std::vector<bool>(3, true));
  EXPECT_FALSE(currentPool()->isClearing());
  EXPECT_EQ(currentPool()->getObjectCount(), 0u);
}

// A destructor that retains and autoreleases a live neighbour keeps it for one more clear.
class KeeperProbe : public Ref {
 public:
  KeeperProbe(int* deaths, Ref* neighbour) : _deaths(deaths), _neighbour(neighbour) {}
  ~KeeperProbe() override {
    ++*_deaths;
    // Retains before the autorelease so that the new pool entry has a reference of its own to give
    // up.
    _neighbour->retain();
    _neighbour->autorelease();
  }

 private:
  int* _deaths;
  Ref* _neighbour;
};

// The keeper is added first because its destructor touches the neighbour, which must still be
// alive. There the neighbour goes from 1 to 2 references with two pool entries; its old entry
// takes it back to 1, and the new entry frees it at the second clear.
TEST_F(RefPoolTest, RetainDuringClearKeepsObjectForNextClear) {
  int neighbourDeaths = 0, keeperDeaths = 0;
  auto* neighbour = new Probe(&neighbourDeaths);
  (new KeeperProbe(&keeperDeaths, neighbour))->autorelease();
  neighbour->autorelease();
  currentPool()->clear();
  EXPECT_EQ(keeperDeaths, 1);
  EXPECT_EQ(neighbourDeaths, 0);
  EXPECT_EQ(neighbour->getReferenceCount(), 1u);
  EXPECT_TRUE(currentPool()->contains(neighbour));
  currentPool()->clear();
  EXPECT_EQ(neighbourDeaths, 1);
}

TEST_F(RefPoolTest, DeletingAnObjectStillInAPoolUnlinksIt) {
  LogCapture capture;
  int deaths = 0;
  auto* p = new Probe(&deaths);
  p->autorelease();
  p->autorelease();  // over-autoreleased: the first clear entry deletes it
  // p has one reference but two entries. The first entry deletes it, and the second has to be
  // taken out at that point, or the clear would go on to release freed memory.
  currentPool()->clear();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(capture.countContaining("still in an autorelease pool"), 1u);
  EXPECT_EQ(currentPool()->getObjectCount(), 0u);

  auto* q = new Probe(&deaths);
  q->autorelease();
  delete q;
  EXPECT_FALSE(PoolManager::getInstance()->isObjectInPools(q));
  currentPool()->clear();
  EXPECT_EQ(deaths, 2);
}

TEST_F(RefPoolTest, NestedPoolsCollectAndReleaseTheirOwnObjects) {
  int deaths = 0;
  AutoreleasePool* outer = currentPool();
  auto* kept = new Probe(&deaths);
  kept->autorelease();
  {
    // Constructing a pool makes it current, and leaving the block destroys it, which releases its
    // objects and makes outer current again.
    AutoreleasePool inner("inner");
    EXPECT_EQ(currentPool(), &inner);
    (new Probe(&deaths))->autorelease();
    EXPECT_EQ(inner.getObjectCount(), 1u);
    EXPECT_FALSE(inner.contains(kept));
  }
  EXPECT_EQ(deaths, 1) << "inner pool released its object when destroyed";
  EXPECT_EQ(currentPool(), outer);
  EXPECT_TRUE(outer->contains(kept));

  LogCapture capture;
  // Only the default pool is left, so pop refuses, logs and keeps it current.
  PoolManager::getInstance()->pop();
  EXPECT_EQ(capture.countContaining("default pool"), 1u);
  EXPECT_EQ(currentPool(), outer);
}

TEST_F(RefPoolTest, PoppedPoolStillReleasesOnDestruction) {
  int deaths = 0;
  auto* pool = new AutoreleasePool("popped");
  (new Probe(&deaths))->autorelease();
  // pop only takes the pool off the stack: it is neither cleared nor deleted, so the test still
  // owns it.
  PoolManager::getInstance()->pop();
  EXPECT_NE(currentPool(), pool);
  EXPECT_EQ(deaths, 0);
  delete pool;
  EXPECT_EQ(deaths, 1);
}

TEST_F(RefPoolTest, DestroyingPoolManagerReleasesPendingObjects) {
  int deaths = 0;
  (new Probe(&deaths))->autorelease();
  (new Probe(&deaths))->autorelease();
  PoolManager::destroyInstance();
  EXPECT_EQ(deaths, 2);
  // peekInstance does not create a manager, whereas getInstance would.
  EXPECT_EQ(PoolManager::peekInstance(), nullptr);
}

TEST_F(RefPoolTest, NullAndDeadObjectsAreRejectedByPools) {
  LogCapture capture;
  currentPool()->addObject(nullptr);
  EXPECT_EQ(currentPool()->getObjectCount(), 0u);
  EXPECT_FALSE(currentPool()->contains(nullptr));
  EXPECT_FALSE(PoolManager::getInstance()->isObjectInPools(nullptr));
  PoolManager::getInstance()->push(nullptr);
  PoolManager::getInstance()->push(currentPool());
  // One line for each refused call: the null object, the null pool and the pool already on the
  // stack.
  EXPECT_EQ(capture.lines.size(), 3u);
}

TEST_F(RefPoolTest, DestructionTellsTheInstalledScriptEngineOnly) {
  {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->release();
    EXPECT_EQ(ScriptEngineManager::peekInstance(), nullptr) << "a Ref must not create the manager";
  }
  auto* engine = new FakeScriptEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  auto* a = new Probe();
  auto* b = new Probe();
  // Addresses are saved before the objects die. b is released first, so the list must follow the
  // order of destruction, not of creation.
  void* aAddr = a;
  void* bAddr = b;
  b->release();
  a->release();
  EXPECT_EQ(engine->dropped, (std::vector<void*>{bAddr, aAddr}));
}

TEST_F(RefPoolTest, RefPtrHoldsExactlyOneReference) {
  int deaths = 0;
  auto* p = new Probe(&deaths);
  {
    RefPtr<Probe> a(p);
    EXPECT_EQ(p->getReferenceCount(), 2u);
    RefPtr<Probe> b = a;
    EXPECT_EQ(p->getReferenceCount(), 3u);
    // A move hands over b's reference, so the count stays at 3 and b ends up empty.
    RefPtr<Probe> c = std::move(b);
    EXPECT_EQ(p->getReferenceCount(), 3u);
    EXPECT_FALSE(b);
    a = c;  // same object: count unchanged
    EXPECT_EQ(p->getReferenceCount(), 3u);
    a.reset();
    EXPECT_EQ(p->getReferenceCount(), 2u);
  }
  EXPECT_EQ(p->getReferenceCount(), 1u);
  p->release();
  EXPECT_EQ(deaths, 1);
}

TEST_F(RefPoolTest, CopiedRefStartsWithItsOwnCount) {
  int deaths = 0;
  auto* p = new Probe(&deaths);
  p->retain();
  p->_rooted = true;
  auto* copy = new Probe(*p);
  // With p at 2 references, a copied count would let copy outlive its single release below and
  // leave deaths at 1.
  EXPECT_EQ(copy->getReferenceCount(), 1u);
  EXPECT_FALSE(copy->_rooted);
  copy->release();
  p->release();
  p->release();
  EXPECT_EQ(deaths, 2);
}

class ScriptManagerTest : public EngineTest {};

TEST_F(ScriptManagerTest, OwnershipOfInstalledEngines) {
  bool firstGone = false, secondGone = false;
  auto* first = new FakeScriptEngine(&firstGone);
  auto* second = new FakeScriptEngine(&secondGone);
  auto* manager = ScriptEngineManager::getInstance();
  EXPECT_EQ(ScriptEngineManager::peekInstance(), manager);

  manager->setScriptEngine(first);
  manager->setScriptEngine(first);
  EXPECT_FALSE(firstGone) << "same engine twice is a no-op";
  manager->setScriptEngine(second);
  EXPECT_FALSE(firstGone) << "replacing does not delete";
  EXPECT_EQ(manager->getScriptEngine(), second);

  manager->removeScriptEngine();
  EXPECT_EQ(manager->getScriptEngine(), nullptr);
  EXPECT_FALSE(secondGone) << "removing does not delete";

  // Installed again so that the manager has an engine to delete; first was replaced earlier and
  // stays the test's to free.
  manager->setScriptEngine(second);
  ScriptEngineManager::destroyInstance();
  EXPECT_TRUE(secondGone) << "destroying the manager deletes the installed engine";
  EXPECT_FALSE(firstGone);
  EXPECT_EQ(ScriptEngineManager::peekInstance(), nullptr);
  delete first;
  EXPECT_TRUE(firstGone);
}

}  // namespace
