// Components on a node: unique names, owner bookkeeping, life calls and updates.

#include <string>
#include <vector>

#include "2d/Component.h"
#include "2d/Node.h"
#include "TestSupport.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;

namespace {

// Journals its life into a shared list as "<name>.<event>".
class JournalComponent : public Component {
 public:
  // The component comes back autoreleased: the pool holds it until it is cleared, and from then on
  // the node that added it is the sole owner. The journal and the optional death counter are
  // borrowed and must outlive it, since the destructor still writes to the counter.
  static JournalComponent* make(const std::string& name, std::vector<std::string>* journal, int* deaths = nullptr) {
    auto* c = new JournalComponent(journal, deaths);
    c->setName(name);
    c->autorelease();
    return c;
  }
  ~JournalComponent() override {
    if (_deaths) ++*_deaths;
  }
  void update(float delta) override {
    _journal->push_back(getName() + ".update");
    lastDelta = delta;
    // The hook runs last because it may take this component off its node; the journal entry and
    // the delta are stored by then.
    if (onUpdate) onUpdate();
  }
  void onEnter() override { _journal->push_back(getName() + ".enter"); }
  void onExit() override { _journal->push_back(getName() + ".exit"); }
  void onAdd() override { _journal->push_back(getName() + ".add"); }
  void onRemove() override { _journal->push_back(getName() + ".remove"); }

  float lastDelta = 0;
  std::function<void()> onUpdate;

 private:
  JournalComponent(std::vector<std::string>* journal, int* deaths) : _journal(journal), _deaths(deaths) {}
  std::vector<std::string>* _journal;
  int* _deaths;
};

class ComponentTest : public EngineTest {
 protected:
  void SetUp() override { node = new Node(); }
  // The node goes first because its components write to the journal as they are removed; clearing
  // the pool then frees those that no node holds. A test that releases the node itself must set
  // the pointer to null, or it would be released twice here.
  void TearDown() override {
    if (node) node->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }
  Node* node = nullptr;
  std::vector<std::string> journal;
};

TEST_F(ComponentTest, AddGetAndRemoveByNameOrPointer) {
  auto* a = JournalComponent::make("a", &journal);
  auto* b = JournalComponent::make("b", &journal);
  EXPECT_TRUE(node->addComponent(a));
  EXPECT_TRUE(node->addComponent(b));
  EXPECT_EQ(a->getOwner(), node);
  EXPECT_EQ(node->getComponent("a"), a);
  EXPECT_EQ(node->getComponent("b"), b);
  EXPECT_EQ(node->getComponent("c"), nullptr);

  // The pool still holds both components, so they can be asked for their owner after the removal.
  // A second removal returns false and adds nothing to the journal.
  EXPECT_TRUE(node->removeComponent("a"));
  EXPECT_EQ(a->getOwner(), nullptr);
  EXPECT_FALSE(node->removeComponent("a"));
  EXPECT_TRUE(node->removeComponent(b));
  EXPECT_FALSE(node->removeComponent(b));
  EXPECT_EQ(journal, (std::vector<std::string>{"a.add", "b.add", "a.remove", "b.remove"}));
}

TEST_F(ComponentTest, NamesAreUniqueAndOwnersExclusive) {
  auto* first = JournalComponent::make("same", &journal);
  auto* second = JournalComponent::make("same", &journal);
  auto* other = new Node();
  LogCapture logs;
  EXPECT_TRUE(node->addComponent(first));
  EXPECT_FALSE(node->addComponent(second));
  EXPECT_FALSE(other->addComponent(first)) << "already owned";
  EXPECT_FALSE(node->addComponent(nullptr));
  // The cast makes plain that the overload taking a pointer is meant, not the one taking a name.
  // With the duplicate name, the foreign owner and the null add, this makes the four logged
  // refusals.
  EXPECT_FALSE(node->removeComponent(static_cast<Component*>(nullptr)));
  EXPECT_EQ(logs.lines.size(), 4u);
  EXPECT_EQ(second->getOwner(), nullptr);
  other->release();
}

// A component added before the node enters gets its enter call along with the node. One added to a
// running node gets it directly after add, and one removed from a running node gets exit before
// remove, so enter and exit stay paired.
TEST_F(ComponentTest, LifeFollowsTheOwner) {
  auto* early = JournalComponent::make("early", &journal);
  node->addComponent(early);
  node->onEnter();
  auto* late = JournalComponent::make("late", &journal);
  node->addComponent(late);
  node->removeComponent(late);
  node->onExit();
  EXPECT_EQ(journal, (std::vector<std::string>{"early.add", "early.enter", "late.add", "late.enter", "late.exit",
                                               "late.remove", "early.exit"}));
}

TEST_F(ComponentTest, UpdateReachesEnabledComponentsOnly) {
  auto* on = JournalComponent::make("on", &journal);
  auto* off = JournalComponent::make("off", &journal);
  node->addComponent(on);
  node->addComponent(off);
  off->setEnabled(false);
  // Drops the two add entries so that the comparison below sees the update alone.
  journal.clear();
  node->update(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"on.update"}));
  EXPECT_FLOAT_EQ(on->lastDelta, 0.25f);
}

TEST_F(ComponentTest, ComponentsMayRemoveEachOtherDuringUpdate) {
  int deaths = 0;
  auto* first = JournalComponent::make("first", &journal, &deaths);
  auto* second = JournalComponent::make("second", &journal, &deaths);
  node->addComponent(first);
  node->addComponent(second);
  // From here the node holds the last reference to both components, so removing them really frees
  // them.
  PoolManager::getInstance()->getCurrentPool()->clear();
  // This removes the component whose update is still running, along with the hook itself, which is
  // its member. Both must therefore stay alive until the call returns. The second component is
  // removed before its turn and gets no update.
  first->onUpdate = [this] { node->removeAllComponents(); };
  journal.clear();
  node->update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "second.remove", "first.remove"}));
  EXPECT_EQ(deaths, 2);
}

TEST_F(ComponentTest, TheNodeReleasesItsComponents) {
  int deaths = 0;
  node->addComponent(JournalComponent::make("x", &journal, &deaths));
  PoolManager::getInstance()->getCurrentPool()->clear();
  // The pool's reference is gone, so the one that keeps the component alive is the node's.
  EXPECT_EQ(deaths, 0);
  node->release();
  node = nullptr;
  EXPECT_EQ(deaths, 1);
  // There is no exit entry because the node never entered.
  EXPECT_EQ(journal, (std::vector<std::string>{"x.add", "x.remove"}));
}

// A container accepts a null owner, so adding, visiting and removing must all work without a node
// to refer to.
TEST_F(ComponentTest, AContainerCanStandAlone) {
  ComponentContainer container(nullptr);
  EXPECT_TRUE(container.isEmpty());
  auto* c = Component::create();
  c->setName("solo");
  EXPECT_TRUE(container.add(c));
  EXPECT_EQ(container.get("solo"), c);
  EXPECT_FALSE(container.isEmpty());
  container.visit(0.1f);
  EXPECT_TRUE(container.remove(c));
  EXPECT_TRUE(container.isEmpty());
  EXPECT_FALSE(c->serialize(nullptr));
  EXPECT_TRUE(c->isEnabled());
}

}  // namespace
