// The node tree: ordering, lookup, life, appearance cascading and drawing order.

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "2d/NodeTypes.h"
#include "2d/ProtectedNode.h"
#include "TestSupport.h"
#include "base/Scheduler.h"
#include "renderer/RendererTypes.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using mirel2d_test::FakeScriptEngine;
using mirel2d_test::LogCapture;
using mirel2d_test::Probe;

namespace {

// Makes a node whose sole reference is the returned RefPtr; once that goes out of scope, the node
// lives only as long as a tree or another holder keeps it. Several tests depend on this to see
// when nodes are freed.
template <class T = Node>
RefPtr<T> make(const std::string& name = "") {
  RefPtr<T> node(new T());
  node->release();
  node->setName(name);
  return node;
}

// Reads the child list in its stored order without sorting it, so the tests can see exactly when a
// change of z takes effect.
std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (const Node* child : parent->getChildren()) out.push_back(child->getName());
  return out;
}

// Records what the tree tells the script engine.
class RecordingScriptEngine : public FakeScriptEngine {
 public:
  void attachNativeRef(void* owner, void* target) override { attached.emplace_back(owner, target); }
  void detachNativeRef(void* owner, void* target) override { detached.emplace_back(owner, target); }
  void detachChildRefsRecursive(Node* node) override { recursiveDetaches.push_back(node); }
  // Plain addresses in call order, without a reference: they are for comparing, and may outlive
  // the nodes they came from.
  std::vector<std::pair<void*, void*>> attached, detached;
  std::vector<Node*> recursiveDetaches;
};

// Writes "<name>.<event>" for each life step and draw into a shared journal.
class JournalNode : public Node {
 public:
  // The name can still be read here because the Node part is destroyed after this body. That part
  // also lets the children go, so a parent's entry comes before those of children it alone held.
  ~JournalNode() override {
    if (journal) journal->push_back(getName() + ".gone");
  }
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override {
    if (journal) journal->push_back(getName() + ".draw");
    lastDrawTransform = transform;
    lastFlags = flags;
    Node::draw(renderer, transform, flags);
    // Runs last because the callback may take this node out of the tree or clear onDraw itself; no
    // member is used after it returns.
    if (onDraw) onDraw();
  }
  // Not owned: the vector has to outlive the node, whose destructor still writes to it. With null,
  // nothing is recorded.
  std::vector<std::string>* journal = nullptr;
  std::function<void()> onDraw;
  Mat4 lastDrawTransform;
  uint32_t lastFlags = 0;
};

class NodeTreeTest : public EngineTest {};

// Siblings are sorted by local z, and equal values by arrival, so a comes before c at z 1 although
// b and d, added in between, move ahead of both.
TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenArrival) {
  auto parent = make("parent");
  auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
  parent->addChild(a.get(), 1);
  parent->addChild(b.get(), -1);
  parent->addChild(c.get(), 1);
  parent->addChild(d.get(), 0);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"b", "d", "a", "c"}));

  parent->reorderChild(a.get(), 1);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"b", "d", "c", "a"})) << "reordering is a new arrival";

  // The public setter moves the child at once: -5 puts c ahead of b at -1.
  c->setLocalZOrder(-5);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"c", "b", "d", "a"}));
  EXPECT_EQ(c->getLocalZOrder(), -5);

  // The underscored setter stores the value and leaves the list alone, so d stays in its old place
  // until the parent is told to sort.
  d->_setLocalZOrder(10);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"c", "b", "d", "a"})) << "not re-sorted yet";
  parent->sortAllChildren();
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"c", "b", "a", "d"}));

  // b takes a new arrival number while it is still the only child at -1; e joins that z later and
  // so follows it.
  b->updateOrderOfArrival();
  parent->addChild(make("e").get(), -1);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"c", "b", "e", "a", "d"}));
}

TEST_F(NodeTreeTest, InsertChildBeforeTakesTheReferencePlace) {
  auto parent = make("parent");
  auto a = make("a"), b = make("b"), c = make("c");
  parent->addChild(a.get(), 2);
  parent->addChild(b.get(), 2);
  // c takes over b's z of 2 as well as its place, so a later sort keeps it between a and b.
  parent->insertChildBefore(c.get(), b.get());
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(c->getLocalZOrder(), 2);
  parent->addChild(make("d").get(), 2);
  EXPECT_EQ(names(parent.get()), (std::vector<std::string>{"a", "c", "b", "d"})) << "later arrivals still go last";

  LogCapture logs;
  auto stranger = make("stranger");
  // A reference node that is not a child and a null child are both refused, with one log line each
  // and the count still at 4.
  parent->insertChildBefore(make("x").get(), stranger.get());
  parent->insertChildBefore(nullptr, a.get());
  EXPECT_EQ(parent->getChildrenCount(), 4);
  EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(NodeTreeTest, LookupByTagAndName) {
  auto parent = make("parent");
  auto a = make(), b = make();
  parent->addChild(a.get(), 0, 7);
  parent->addChild(b.get(), 0, std::string("bee"));
  EXPECT_EQ(parent->getChildByTag(7), a.get());
  EXPECT_EQ(parent->getChildByName("bee"), b.get());
  EXPECT_EQ(parent->getChildByName(""), nullptr);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(a->getParent(), parent.get());
  const Node* constChild = b.get();
  EXPECT_EQ(constChild->getParent(), parent.get());

  LogCapture logs;
  // Removing by a tag or name that no child has changes nothing and logs a line each time.
  parent->removeChildByTag(8);
  parent->removeChildByName("nobody");
  EXPECT_EQ(logs.lines.size(), 2u);
  parent->removeChildByTag(7);
  parent->removeChildByName("bee");
  EXPECT_EQ(parent->getChildrenCount(), 0);
  // a can still be asked because the test holds its own reference; the removal cleared its parent
  // pointer.
  EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTreeTest, EnumerateChildrenMatchesNamesAndStopsOnTrue) {
  auto root = make("root");
  auto item1 = make("item"), item2 = make("item"), other = make("other"), deep = make("item"), deeper = make("item7");
  root->addChild(item1.get());
  root->addChild(other.get());
  root->addChild(item2.get());
  other->addChild(deep.get());
  deep->addChild(deeper.get());

  struct Case {
    const char* name;
    std::string pattern;
    int stopAfter;  // 0: never stop
    std::vector<Node*> expected;
  };
  // The // prefix searches below the direct children as well. A node's subtree is finished before
  // its next sibling, so deep, under other, comes before item2. The plain pattern leaves out
  // item7, since the whole name has to match.
  const Case cases[] = {
      {"direct children only", "item", 0, {item1.get(), item2.get()}},
      {"whole subtree, depth first", "//item", 0, {item1.get(), deep.get(), item2.get()}},
      {"a regular expression", "//item[0-9]*", 0, {item1.get(), deep.get(), deeper.get(), item2.get()}},
      {"stops when the callback says so", "//item", 2, {item1.get(), deep.get()}},
      {"no match", "nothing", 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<Node*> seen;
    root->enumerateChildren(c.pattern, [&](Node* n) {
      seen.push_back(n);
      // Returning true ends the walk, even from inside a subtree: with a limit of 2 it stops at
      // deep and does not come back for item2.
      return c.stopAfter != 0 && static_cast<int>(seen.size()) >= c.stopAfter;
    });
    EXPECT_EQ(seen, c.expected) << c.name;
  }

  LogCapture logs;
  root->enumerateChildren("item", std::function<bool(Node*)>());
  // Nothing is left to match once the // prefix is taken off.
  root->enumerateChildren("//", [](Node*) { return false; });
  root->enumerateChildren("(", [](Node*) { return false; });
  EXPECT_EQ(logs.lines.size(), 2u) << "an empty callback and an empty name are refused; a bad pattern matches exactly";
}

TEST_F(NodeTreeTest, NamePatternsMatchWholeNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Parentheses are ordinary characters here, not groups, so (hero) matches only a name that has
  // them. An unclosed bracket makes the pattern match its own text. The last row sets many stars
  // against a long run of a, where trying each split one by one could take very long.
  const Case cases[] = {
      {"hero", "hero", true},         {"hero", "heroes", false},
      {"her.", "hero", true},         {"h.*", "h", true},
      {"h.*", "hello", true},         {".*o", "hero", true},
      {"he+ro", "heeero", true},      {"he+ro", "hro", false},
      {"heroe?s?", "hero", true},     {"heroe?s?", "heroes", true},
      {"heroe?s?", "heroess", false}, {"item[0-9]+", "item42", true},
      {"item[0-9]+", "item", false},  {"item[^0-9]", "itemX", true},
      {"item[^0-9]", "item7", false}, {"a\\.b", "a.b", true},
      {"a\\.b", "axb", false},        {"[ab-d]x", "cx", true},
      {"(hero)", "(hero)", true},     {"(hero)", "hero", false},
      {"[oops", "[oops", true},       {"a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaac", false},
  };
  for (const Case& c : cases) {
    auto root = make("root");
    root->addChild(make(c.name).get());
    int found = 0;
    // The comma counts the call and then returns false, so the search is not cut short by the
    // callback.
    root->enumerateChildren(c.pattern, [&](Node*) { return ++found, false; });
    EXPECT_EQ(found == 1, c.matches) << c.pattern << " vs " << c.name;
  }
}

// The children are held by the tree alone, so each must be kept alive until its callback returns.
// A walk by index over the live list would miss one: after the first leaves, index 1 is already
// the third child, which makes 2 calls instead of 3.
TEST_F(NodeTreeTest, EnumerateSurvivesRemovalFromTheCallback) {
  auto root = make("root");
  for (int i = 0; i < 3; ++i) root->addChild(make("x").get());
  int calls = 0;
  root->enumerateChildren("x", [&](Node* n) {
    ++calls;
    n->removeFromParent();
    return false;
  });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(root->getChildrenCount(), 0);
}

TEST_F(NodeTreeTest, LifeStepsReachChildrenAndCallbacks) {
  std::vector<std::string> journal;
  auto root = make("root");
  auto child = make("child");
  root->addChild(child.get());
  for (Node* n : {root.get(), child.get()}) {
    // Copied for the lambdas to capture by value, as the callbacks run after this loop has ended.
    std::string name = n->getName();
    n->setOnEnterCallback([&journal, name] { journal.push_back(name + ".enter"); });
    n->setonEnterTransitionDidFinishCallback([&journal, name] { journal.push_back(name + ".enterDone"); });
    n->setonExitTransitionDidStartCallback([&journal, name] { journal.push_back(name + ".exitStart"); });
    n->setOnExitCallback([&journal, name] { journal.push_back(name + ".exit"); });
  }
  // The steps are called by hand on root, which passes them on; the journal shows each step at the
  // parent before the child.
  root->onEnter();
  root->onEnterTransitionDidFinish();
  EXPECT_TRUE(root->isRunning());
  EXPECT_TRUE(child->isRunning());

  auto late = make("late");
  late->setOnEnterCallback([&journal] { journal.push_back("late.enter"); });
  late->setonEnterTransitionDidFinishCallback([&journal] { journal.push_back("late.enterDone"); });
  // No exit-start callback is set on late, so the journal has just its exit entry when it is
  // removed.
  late->setOnExitCallback([&journal] { journal.push_back("late.exit"); });
  root->addChild(late.get());
  EXPECT_TRUE(late->isRunning()) << "a child joining a running tree enters at once";
  late->removeFromParent();
  EXPECT_FALSE(late->isRunning());

  root->onExitTransitionDidStart();
  root->onExit();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(journal, (std::vector<std::string>{"root.enter", "child.enter", "root.enterDone", "child.enterDone",
                                               "late.enter", "late.enterDone", "late.exit", "root.exitStart",
                                               "child.exitStart", "root.exit", "child.exit"}));

  journal.clear();
  // A null function clears the callback. The child still enters with root, but without writing to
  // the journal.
  child->setOnEnterCallback(nullptr);
  root->onEnter();
  EXPECT_EQ(journal, (std::vector<std::string>{"root.enter"})) << "a cleared callback is not called";
  root->onExit();
}

TEST_F(NodeTreeTest, HandlersMayRemoveTheirOwnNode) {
  auto root = make("root");
  root->onEnter();
  struct Case {
    const char* name;
    std::function<void(Node*, std::function<void()>)> install;
    std::function<void(Node*, Node*)> trigger;
  };
  // Each row pairs the callback that gets the removing handler with an action that sets it off.
  // The parent-leaves row enters the parent again afterwards, because the next row needs a running
  // root.
  const Case cases[] = {
      {"exit callback during removal", [](Node* n, auto f) { n->setOnExitCallback(f); },
       [](Node* parent, Node* child) { parent->removeChild(child); }},
      {"exit-start callback during removal", [](Node* n, auto f) { n->setonExitTransitionDidStartCallback(f); },
       [](Node* parent, Node* child) { parent->removeChild(child); }},
      {"exit callback when the parent leaves", [](Node* n, auto f) { n->setOnExitCallback(f); },
       [](Node* parent, Node*) {
         parent->onExit();
         parent->onEnter();
       }},
      {"exit callback while all children go", [](Node* n, auto f) { n->setOnExitCallback(f); },
       [](Node* parent, Node*) { parent->removeAllChildren(); }},
  };
  for (const Case& c : cases) {
    auto* child = new Node();
    int calls = 0;
    c.install(child, [child, &calls] {
      // The handler removes a node that is already on its way out. The count must end at 1: the
      // removal inside may not run the exit steps, and with them this handler, a second time.
      ++calls;
      child->removeFromParent();
    });
    root->addChild(child);
    // With this reference gone, the removal inside the handler can drop the last one. The node
    // must nevertheless last until its own exit step is over.
    child->release();  // only the tree holds it now
    c.trigger(root.get(), child);
    EXPECT_EQ(root->getChildrenCount(), 0) << c.name;
    EXPECT_EQ(calls, 1) << c.name;
  }
  root->onExit();
}

// A life callback may set another callback (or none) on its own node while
// it runs: what it captured stays alive until it returns.
TEST_F(NodeTreeTest, ALifeCallbackMayReplaceItself) {
  using Setter = void (Node::*)(const std::function<void()>&);
  struct Case {
    const char* name;
    Setter set;
    std::function<void(Node*)> trigger;
  };
  const Case cases[] = {
      {"enter", &Node::setOnEnterCallback, [](Node* n) { n->onEnter(); }},
      {"enter finished", &Node::setonEnterTransitionDidFinishCallback,
       [](Node* n) { n->onEnterTransitionDidFinish(); }},
      {"exit started", &Node::setonExitTransitionDidStartCallback, [](Node* n) { n->onExitTransitionDidStart(); }},
      {"exit", &Node::setOnExitCallback, [](Node* n) { n->onExit(); }},
  };
  for (const Case& c : cases) {
    auto node = make("node");
    std::vector<std::string> seen;
    // Sixty-four characters are too many for the space inside common string objects, so destroying
    // the closure would free the text and a later read would show it.
    const std::string label(64, 'x');  // held on the heap by the callback
    Node* raw = node.get();
    (raw->*c.set)([raw, set = c.set, label, &seen] {
      (raw->*set)(nullptr);
      // Reads two captures after the setter has already cleared the callback that is running. This
      // works only if the closure being called outlives its replacement.
      seen.push_back(label);
    });
    c.trigger(raw);
    EXPECT_EQ(seen, std::vector<std::string>{label}) << c.name;
  }
}

// An enter callback that takes its node out of the tree ends its enter: the
// node is not left running (its timers and actions going) outside the tree,
// nor told it finished entering.
TEST_F(NodeTreeTest, AChildTakenOutByItsEnterCallbackIsNotLeftRunning) {
  auto root = make("root");
  root->onEnter();
  auto child = make("child");
  auto grandchild = make("grandchild");
  child->addChild(grandchild.get());
  std::vector<std::string> steps;
  // A plain pointer on purpose: a counted reference captured in the node's own callback would keep
  // the node alive through itself.
  Node* raw = child.get();
  child->setOnEnterCallback([raw, &steps] {
    steps.push_back("enter");
    raw->removeFromParent();
  });
  child->setonEnterTransitionDidFinishCallback([&steps] { steps.push_back("finished"); });
  // root is running, so the enter callback fires inside this call and the child has left again
  // before it returns.
  root->addChild(child.get());
  EXPECT_EQ(steps, std::vector<std::string>{"enter"});
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
  root->onExit();
}

TEST_F(NodeTreeTest, TellsTheScriptEngineWhatTheTreeHolds) {
  auto* engine = new RecordingScriptEngine();
  ScriptEngineManager::getInstance()->setScriptEngine(engine);
  auto parent = make("parent");
  auto child = make("child");
  auto grandchild = make("grandchild");
  parent->addChild(child.get());
  child->addChild(grandchild.get());
  // One pair for each link, owner first, in the order in which the links were made.
  EXPECT_EQ(engine->attached,
            (std::vector<std::pair<void*, void*>>{{parent.get(), child.get()}, {child.get(), grandchild.get()}}));
  // Removal cleans up by default. One link is reported as cut, the one from parent to child; the
  // grandchild stays attached to the child, and the recursive detach is left to the engine.
  parent->removeChild(child.get());
  EXPECT_EQ(engine->detached, (std::vector<std::pair<void*, void*>>{{parent.get(), child.get()}}));
  EXPECT_EQ(engine->recursiveDetaches, (std::vector<Node*>{child.get()})) << "once, at the top of the cleanup";
  parent->addChild(child.get());
  // The false asks for removal without cleanup, so the recursive count stays at the 1 from the
  // removal before.
  parent->removeChild(child.get(), false);
  EXPECT_EQ(engine->recursiveDetaches.size(), 1u) << "no cleanup, no recursive detach";
}

TEST_F(NodeTreeTest, MisuseIsLoggedAndIgnored) {
  auto parent = make("parent");
  auto child = make("child");
  parent->addChild(child.get());
  LogCapture logs;
  parent->addChild(nullptr);
  parent->addChild(nullptr, 1);
  parent->addChild(nullptr, 1, 2);
  parent->addChild(nullptr, 1, std::string("n"));
  parent->addChild(child.get());  // already has a parent
  child->addChild(parent.get());  // a cycle
  parent->reorderChild(nullptr, 3);
  parent->reorderChild(make().get(), 3);  // not a child
  parent->removeChild(nullptr);
  parent->setParent(child.get());  // a cycle
  EXPECT_EQ(parent->runAction(nullptr), nullptr);
  EXPECT_FALSE(parent->addComponent(nullptr));
  parent->setScheduler(nullptr);
  parent->setActionManager(nullptr);
  parent->setEventDispatcher(nullptr);
  // One line for each of the fifteen calls above, so a call added to this list has to raise the
  // number.
  EXPECT_EQ(logs.lines.size(), 15u);
  EXPECT_EQ(child->getParent(), parent.get());
  EXPECT_EQ(parent->getChildrenCount(), 1);
  EXPECT_EQ(parent->getParent(), nullptr);
}

// Every walk of a tree (enter, exit, cleanup, drawing, release) goes one
// call deeper per level: a tree stays within MAX_TREE_DEPTH levels, so that
// none runs the stack out. A chain at the limit lives and goes whole; a child
// or subtree (protected children counted) that would go deeper is refused
// with a log line.
TEST_F(NodeTreeTest, ATreeStaysWithinItsDepthLimit) {
  auto top = make("top");
  Node* bottom = top.get();
  // top is level 1, so counting from 2 makes the chain exactly MAX_TREE_DEPTH levels long. Each
  // new node is held by its parent alone once next goes out of scope.
  for (int level = 2; level <= Node::MAX_TREE_DEPTH; ++level) {
    auto next = make();
    bottom->addChild(next.get());
    bottom = next.get();
  }
  Node* above = bottom->getParent();
  auto leaf = make("leaf");
  auto pair = make("pair");
  pair->addChild(make().get());
  auto guarded = make<ProtectedNode>();
  guarded->addProtectedChild(make().get());
  LogCapture logs;
  // Each of these would reach one level past the limit: leaf directly below the last node, pair
  // and guarded because they bring a child of their own to the last level but one.
  const std::pair<Node*, Node*> refused[] = {{bottom, leaf.get()}, {above, pair.get()}, {above, guarded.get()}};
  for (const auto& [parent, child] : refused) {
    parent->addChild(child);
    EXPECT_EQ(child->getParent(), nullptr) << child->getName();
  }
  // Without its protected child, guarded is a single level deep and takes a place beside bottom.
  guarded->removeAllProtectedChildren();
  bottom->getParent()->addChild(guarded.get());
  EXPECT_EQ(guarded->getParent(), above) << "a leaf fits at the last level";
  EXPECT_EQ(logs.countContaining("more than 1024 levels deep"), 3u);
  // Takes each walk down to the last level; the chain is then freed from the top when the test's
  // references go.
  top->onEnter();
  top->onExit();
  top->cleanup();
}

TEST_F(NodeTreeTest, ABareParentPointerNeverDangles) {
  auto node = make("node");
  auto* holder = new Node();
  holder->setPosition(5, 6);
  node->setParent(holder);
  EXPECT_EQ(node->getParent(), holder);
  EXPECT_EQ(holder->getChildrenCount(), 0) << "only the pointer";
  // The node itself sits at its origin, so the world point is simply the holder's position,
  // reached through the pointer although the holder does not list the node.
  EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), Vec2(5, 6)) << "transforms follow the pointer";
  // Drops the holder's only reference, so it is destroyed while node still points to it.
  holder->release();
  EXPECT_EQ(node->getParent(), nullptr) << "forgotten when the parent dies";

  auto real = make("real"), other = make("other");
  real->addChild(node.get());
  // From here the pointer and the child list disagree: real still lists node while node names
  // other, then nobody.
  node->setParent(other.get());
  node->setParent(nullptr);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_EQ(real->getChildrenCount(), 1) << "the tree itself is unchanged";
  // The pointer is set back to the parent that really lists the node, so that removeFromParent
  // takes it out of the right list.
  node->setParent(real.get());
  node->removeFromParent();
  EXPECT_EQ(real->getChildrenCount(), 0);
  EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeDownTheTree) {
  auto parent = make("parent"), child = make("child"), grandchild = make("grandchild");
  parent->addChild(child.get());
  child->addChild(grandchild.get());
  // The values are set before any cascade is on, so the displayed ones can be seen to change while
  // the node's own stay as they were.
  child->setOpacity(128);
  grandchild->setColor(Color3B(128, 255, 255));
  parent->setOpacity(128);
  parent->setColor(Color3B(255, 128, 0));
  EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascading by default";

  parent->setCascadeOpacityEnabled(true);
  // The product is scaled back to the byte range: 128 * 128 / 255 is 64.25, kept as 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
  child->setCascadeOpacityEnabled(true);
  // The grandchild's own 255 is multiplied by the child's displayed 64, not by its own 128, so the
  // parent's share comes through as well.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setOpacity(255);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
  parent->setOpacity(0);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  // The child's cascade is still on, so its 128 goes on reaching the grandchild after the parent's
  // has been switched off.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

  parent->setCascadeColorEnabled(true);
  child->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
  // Each channel is multiplied on its own: 128 by 255, 255 by 128 and 255 by 0, each over 255,
  // give (128, 128, 0).
  EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 128, 0));
  EXPECT_EQ(grandchild->getColor(), Color3B(128, 255, 255));

  auto late = make("late");
  late->setColor(Color3B(255, 255, 128));
  child->addChild(late.get());
  EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0)) << "a new child takes the cascade at once";
  late->removeFromParent();
  EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 255, 128)) << "and drops it when it leaves";

  // Turning the cascade off has to renew the nodes below straight away: the grandchild shows its
  // own colour again without a colour being set.
  child->setCascadeColorEnabled(false);
  EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(128, 255, 255));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0)) << "still under its parent's cascade";
}

TEST_F(NodeTreeTest, VisitDrawsNegativeChildrenFirstWithModelViewTransforms) {
  std::vector<std::string> journal;
  auto root = make<JournalNode>("root");
  root->journal = &journal;
  root->setPosition(100, 0);
  // Added out of z order, so the expected journal proves the sorting: children below zero in
  // rising order, then the node itself, then those at zero and above.
  const std::pair<const char*, int> children[] = {{"pos", 1}, {"neg", -1}, {"zero", 0}, {"neg2", -2}};
  std::vector<RefPtr<JournalNode>> kept;
  for (const auto& [name, z] : children) {
    auto child = make<JournalNode>(name);
    child->journal = &journal;
    child->setPosition(0, 10);
    root->addChild(child.get(), z);
    // kept follows the order of adding, so kept[0] is pos, not the first one drawn.
    kept.push_back(child);
  }
  auto hidden = make<JournalNode>("hidden");
  // Shares the journal, so a draw of the invisible node would show up as an extra entry.
  hidden->journal = &journal;
  hidden->setVisible(false);
  root->addChild(hidden.get(), 5);

  root->visit(nullptr, Mat4::createScale(2, 2, 1), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"neg2.draw", "neg.draw", "root.draw", "zero.draw", "pos.draw"}));
  // scale 2 after the root's translation (100, 0) and the child's (0, 10).
  const Mat4& mv = kept[0]->lastDrawTransform;
  EXPECT_FLOAT_EQ(mv.m[0], 2);
  EXPECT_FLOAT_EQ(mv.m[12], 200);
  EXPECT_FLOAT_EQ(mv.m[13], 20);
  EXPECT_EQ(kept[0]->getModelViewTransform(), mv);
  EXPECT_NE(kept[0]->lastFlags & Node::FLAGS_TRANSFORM_DIRTY, 0u) << "first visit: transform new";

  journal.clear();
  // Without arguments the visit starts from the identity, so x falls from 200 to 100. The dirty
  // flag stays off all the same: it tells of nodes that changed, not of another starting matrix.
  root->visit();
  EXPECT_EQ(kept[0]->lastFlags & Node::FLAGS_TRANSFORM_DIRTY, 0u) << "nothing moved";
  EXPECT_FLOAT_EQ(kept[0]->lastDrawTransform.m[12], 100);
  root->setPositionX(50);
  root->visit();
  // The child's own position is unchanged; the flag reaches it from root during the walk.
  EXPECT_NE(kept[0]->lastFlags & Node::FLAGS_TRANSFORM_DIRTY, 0u) << "the parent moved";
  EXPECT_FLOAT_EQ(kept[0]->lastDrawTransform.m[12], 50);
}

// A model-view kept from an earlier visit is only kept while it is still
// right: after each change below, a second visit draws every node of a
// three-deep chain with the product of the transforms above it, worked out
// afresh from the chain (including 3D turns, a set node-to-parent
// transform, a parent changed between visits and another root transform).
TEST_F(NodeTreeTest, KeptModelViewsFollowEveryChangeAboveThem) {
  struct Case {
    const char* name;
    std::function<void(Node* root, Node* middle, Node* leaf, Node* other, Mat4* rootParent)> change;
  };
  // The row for the root's parent transform changes just the matrix handed to visit, and no node
  // is told. A model-view renewed on dirty flags alone would keep the old x there.
  const Case cases[] = {
      {"nothing", [](Node*, Node*, Node*, Node*, Mat4*) {}},
      {"root moved", [](Node* root, Node*, Node*, Node*, Mat4*) { root->setPosition(7, -3); }},
      {"middle turned", [](Node*, Node* middle, Node*, Node*, Mat4*) { middle->setRotation(30); }},
      {"middle turned in 3D",
       [](Node*, Node* middle, Node*, Node*, Mat4*) {
         // A turn about the y axis puts values into entries 2 and 8, which takes this node and the
         // leaf below it out of the plane.
         const Mat4 turn = Mat4::createRotationY(0.5f);
         middle->setAdditionalTransform(&turn);
       }},
      {"middle's transform set",
       [](Node*, Node* middle, Node*, Node*, Mat4*) { middle->setNodeToParentTransform(Mat4::createScale(3, 2, 1)); }},
      {"leaf scaled", [](Node*, Node*, Node* leaf, Node*, Mat4*) { leaf->setScale(0.5f); }},
      {"root's parent transform", [](Node*, Node*, Node*, Node*, Mat4* rootParent) { rootParent->m[12] = 40; }},
      {"leaf given to another parent",
       [](Node*, Node*, Node* leaf, Node* other, Mat4*) {
         // Holds the leaf over the moment between the two parents, when no tree counts it.
         RefPtr<Node> keep(leaf);
         leaf->removeFromParent();
         other->addChild(leaf);
       }},
      {"middle given to another parent",
       [](Node*, Node* middle, Node*, Node* other, Mat4*) {
         RefPtr<Node> keep(middle);
         middle->removeFromParent();
         other->addChild(middle);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = make<JournalNode>("root");
    auto middle = make<JournalNode>("middle");
    auto leaf = make<JournalNode>("leaf");
    auto other = make<JournalNode>("other");
    root->setPosition(100, 20);
    middle->setPosition(5, 6);
    middle->setScale(2);
    leaf->setPosition(1, 2);
    other->setPosition(-30, 9);
    root->addChild(middle.get());
    middle->addChild(leaf.get());
    root->addChild(other.get());
    Mat4 rootParent = Mat4::createScale(2, 2, 1);
    // Fills the kept model-views; a case could not show a stale one without this first visit.
    root->visit(nullptr, rootParent, 0);
    c.change(root.get(), middle.get(), leaf.get(), other.get(), &rootParent);
    root->visit(nullptr, rootParent, 0);
    for (const JournalNode* node : {root.get(), middle.get(), leaf.get(), other.get()}) {
      // With a null ancestor the node's transform is multiplied all the way up through root.
      // Reading it after the change means a moved node is measured along its new chain.
      const Mat4 expected = rootParent * node->getNodeToParentTransform(nullptr);
      for (int i = 0; i < 16; ++i) {
        // Near, as the product here is grouped differently from the one in the visit. The stored
        // model-view and the one given to draw must agree exactly, being one result.
        EXPECT_NEAR(node->lastDrawTransform.m[i], expected.m[i], 1e-4f) << node->getName() << " m[" << i << "]";
        EXPECT_EQ(node->getModelViewTransform().m[i], node->lastDrawTransform.m[i]) << node->getName();
      }
    }
  }
}

// The visit multiplies plane transforms in a short form and tells them from
// the others by the ten entries a plane transform fixes (2, 3, 6 to 11, 14
// and 15): a matrix with any one of them off, as the node's own transform or
// as the one above it, is multiplied in full.
TEST_F(NodeTreeTest, ModelViewOfTransformsOutOfThePlaneIsTheFullProduct) {
  // An affine transform in the plane holds 1 in entries 10 and 15 and 0 in the other eight.
  const int fixedEntries[] = {2, 3, 6, 7, 8, 9, 10, 11, 14, 15};
  for (const bool inParent : {false, true}) {
    for (const int entry : fixedEntries) {
      SCOPED_TRACE(std::string(inParent ? "parent" : "node") + " m[" + std::to_string(entry) + "]");
      Mat4 off = Mat4::createTranslation(3, 4, 0);
      off.m[0] = 2;
      // One entry is moved off its fixed value, 1 to 1.5 or 0 to 0.5, while the rest still look
      // like a plane transform. A test that left out this entry would wrongly choose the short
      // form.
      off.m[entry] += 0.5f;
      Mat4 plane = Mat4::createTranslation(-7, 11, 0);
      // The two matrices have different scales and shifts, so multiplying them in the wrong order
      // gives other numbers.
      plane.m[5] = 3;
      auto node = make<JournalNode>("node");
      node->setNodeToParentTransform(inParent ? plane : off);
      const Mat4 parent = inParent ? off : plane;
      node->visit(nullptr, parent, 0);
      const Mat4 expected = parent * node->getNodeToParentTransform();
      // The bits are compared, not the values: the full product of the same inputs has to come out
      // identical, down to the sign of a zero, which == would not tell apart.
      for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(&node->getModelViewTransform().m[i], &expected.m[i], sizeof(float)), 0)
            << "m[" << i << "]: " << node->getModelViewTransform().m[i] << " against " << expected.m[i];
    }
  }
}

// A draw that changes the tree while it is being visited: the visit goes on
// over the children as they were when it began, skipping those that left,
// and nothing it has yet to visit is freed before the visit ends.
TEST_F(NodeTreeTest, TreeChangedDuringAVisitIsWalkedAsItWasAndFreedAfterwards) {
  struct Case {
    const char* what;
    const char* drawing;  // whose draw changes the tree
    std::function<void(std::map<std::string, Node*>&)> change;
    // The gone entries are part of what is checked: in the first visit they stand after the last
    // draw, since removed nodes are freed when the walk ends. The second visit shows the tree as
    // the change left it.
    std::vector<std::string> firstVisit, secondVisit;
  };
  // Before the change, the draw order is a (-1), root, b (0), c (1) with g below it, d (2). A
  // removed node takes its subtree with it: without c, g is not drawn either.
  const Case cases[] = {
      {"a later sibling removed",
       "a",
       [](auto& n) { n["c"]->removeFromParent(); },
       {"a.draw", "root.draw", "b.draw", "d.draw", "c.gone", "g.gone"},
       {"a.draw", "root.draw", "b.draw", "d.draw"}},
      {"the drawing child removes itself",
       "b",
       [](auto& n) { n["b"]->removeFromParent(); },
       {"a.draw", "root.draw", "b.draw", "c.draw", "g.draw", "d.draw", "b.gone"},
       {"a.draw", "root.draw", "c.draw", "g.draw", "d.draw"}},
      {"every child removed by the parent's own draw",
       "root",
       [](auto& n) { n["root"]->removeAllChildren(); },
       {"a.draw", "root.draw", "a.gone", "b.gone", "c.gone", "g.gone", "d.gone"},
       {"root.draw"}},
      {"a child added and one reordered",
       "b",
       [](auto& n) {
         // e arrives after b at the same z, and d moves to the front. Neither shows in the visit
         // under way, which draws d in its old place and leaves e out; the next one starts with d
         // and draws e after b.
         auto e = make<JournalNode>("e");
         e->journal = static_cast<JournalNode*>(n["root"])->journal;
         n["root"]->addChild(e.get(), 0);
         n["d"]->setLocalZOrder(-5);
       },
       {"a.draw", "root.draw", "b.draw", "c.draw", "g.draw", "d.draw"},
       {"d.draw", "a.draw", "root.draw", "b.draw", "e.draw", "c.draw", "g.draw"}},
      {"a grandchild removes its own parent",
       "g",
       [](auto& n) { n["c"]->removeFromParent(); },
       {"a.draw", "root.draw", "b.draw", "c.draw", "g.draw", "d.draw", "c.gone", "g.gone"},
       {"a.draw", "root.draw", "b.draw", "d.draw"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> journal;
    // Plain pointers that do not keep the nodes alive. An entry may be used only until its node
    // has been freed.
    std::map<std::string, Node*> nodes;
    {
      // The journal is declared outside this block because root still writes its own gone entry as
      // the block closes.
      auto root = make<JournalNode>("root");
      root->journal = &journal;
      nodes["root"] = root.get();
      // Held by the tree only, so that leaving it frees them.
      const std::pair<const char*, int> children[] = {{"a", -1}, {"b", 0}, {"c", 1}, {"d", 2}};
      for (const auto& [name, z] : children) {
        auto child = make<JournalNode>(name);
        child->journal = &journal;
        root->addChild(child.get(), z);
        nodes[name] = child.get();
      }
      auto g = make<JournalNode>("g");
      g->journal = &journal;
      nodes["c"]->addChild(g.get());
      nodes["g"] = g.get();
      // Leaves c as the only holder of g; with this reference kept, g.gone would be missing from
      // the expected journals.
      g = nullptr;
      auto* drawing = static_cast<JournalNode*>(nodes[c.drawing]);
      drawing->onDraw = [drawing, all = &nodes, change = c.change] {
        auto* tree = all;
        // The pointer and the change are copied to the stack first. Clearing onDraw destroys this
        // closure with its captures, and the change still has to run afterwards.
        auto run = change;
        drawing->onDraw = nullptr;  // once (this closure is gone from here on)
        run(*tree);
      };
      root->visit();
      EXPECT_EQ(journal, c.firstVisit) << c.what;
      journal.clear();
      root->visit();
      EXPECT_EQ(journal, c.secondVisit) << c.what;
      // Frees the children that are left while their journal is still there.
      root->removeAllChildren();
      journal.clear();
    }
  }
}

TEST_F(NodeTreeTest, GetSceneFindsTheTopMostScene) {
  // Nested scenes: the search goes on past inner to the highest scene, and inner itself answers
  // with outer until it is taken out.
  auto outer = make<Scene>("outer"), inner = make<Scene>("inner");
  auto layer = make("layer"), leaf = make("leaf");
  EXPECT_EQ(leaf->getScene(), nullptr);
  outer->addChild(inner.get());
  inner->addChild(layer.get());
  layer->addChild(leaf.get());
  EXPECT_EQ(leaf->getScene(), outer.get());
  EXPECT_EQ(inner->getScene(), outer.get());
  inner->removeFromParent();
  EXPECT_EQ(leaf->getScene(), inner.get());
}

TEST_F(NodeTreeTest, HeldObjectsAreRetainedAndReleased) {
  int deaths = 0;
  auto node = make();
  auto* probe = new Probe(&deaths);
  node->setUserObject(probe);
  // The node now holds the only reference, so the death count tells when the node lets the probe
  // go.
  probe->release();
  EXPECT_EQ(node->getUserObject(), probe);
  EXPECT_EQ(deaths, 0);
  node->setUserObject(nullptr);
  EXPECT_EQ(deaths, 1);

  auto* program = new GLProgram();
  auto* state = new GLProgramState();
  node->setGLProgram(program);
  node->setGLProgramState(state);
  // One reference is the test's and one the node's; clearing the program gives back the node's.
  EXPECT_EQ(program->getReferenceCount(), 2u);
  EXPECT_EQ(node->getGLProgram(), program);
  EXPECT_EQ(node->getGLProgramState(), state);
  node->setGLProgram(nullptr);
  EXPECT_EQ(program->getReferenceCount(), 1u);
  program->release();
  // The test's RefPtr was the node's last reference, so this destroys it. The state is then left
  // with the test's own count of 1.
  node.reset();
  EXPECT_EQ(state->getReferenceCount(), 1u) << "released with the node";
  state->release();
}

TEST_F(NodeTreeTest, DroppingAParentReleasesItsChildren) {
  int deaths = 0;
  struct Counted : Node {
    int* deaths = nullptr;
    // The pointer is used without a null check, so it has to be set on each instance before that
    // instance dies.
    ~Counted() override { ++*deaths; }
  };
  auto* parent = new Counted();
  parent->deaths = &deaths;
  auto* child = new Counted();
  child->deaths = &deaths;
  parent->addChild(child);
  // From here the parent alone holds the child, so releasing the parent has to account for both
  // deaths.
  child->release();
  parent->release();
  EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTreeTest, SmallPropertiesKeepTheirValues) {
  auto node = make();
  auto child = make();
  node->addChild(child.get());
  node->setCameraMask(4);
  EXPECT_EQ(child->getCameraMask(), 4);
  // By default the mask is passed on to the children; the false limits it to the node, and the
  // child keeps 4.
  node->setCameraMask(8, false);
  EXPECT_EQ(node->getCameraMask(), 8);
  EXPECT_EQ(child->getCameraMask(), 4);
  node->setGlobalZOrder(2.5f);
  EXPECT_FLOAT_EQ(node->getGlobalZOrder(), 2.5f);
  node->setTag(42);
  EXPECT_EQ(node->getDescription(), "<Node | Tag = 42>");
  node->setOpacityModifyRGB(true);
  EXPECT_TRUE(node->isOpacityModifyRGB());
  EXPECT_TRUE(node->isVisible());
}

TEST_F(NodeTreeTest, ServicesDefaultToTheDirectorsAndTimersAreScoped) {
  Director* director = Director::getInstance();
  auto node = make();
  EXPECT_EQ(node->getScheduler(), director->getScheduler());
  EXPECT_EQ(node->getActionManager(), director->getActionManager());
  EXPECT_EQ(node->getEventDispatcher(), director->getEventDispatcher());

  int runs = 0;
  // An interval of 0 means each update, and the false starts the timer unpaused. The node is the
  // target, which together with the key is how isScheduled finds it.
  director->getScheduler()->schedule([&](float) { ++runs; }, node.get(), 0, false, "tick");
  EXPECT_TRUE(node->isScheduled("tick"));
  node->cleanup();
  EXPECT_FALSE(node->isScheduled("tick")) << "cleanup unschedules the node's timers";

  RefPtr<Scheduler> own(new Scheduler());
  own->release();
  node->setScheduler(own.get());
  // The timer starts unpaused, so it runs in the first update although the node has not entered
  // yet. The director's scheduler is not updated in this test, so runs counts this timer alone.
  own->schedule([&](float) { ++runs; }, node.get(), 0, false, "own");
  EXPECT_TRUE(node->isScheduled("own"));
  own->update(0.1f);
  EXPECT_EQ(runs, 1);
  // Entering first makes the node running, so that the exit is a real one and pauses the timer.
  // The timer stays scheduled, and entering again resumes it with the same key.
  node->onEnter();
  node->onExit();
  own->update(0.1f);
  EXPECT_EQ(runs, 1) << "leaving the stage pauses the node's timers";
  node->onEnter();
  own->update(0.1f);
  EXPECT_EQ(runs, 2);
  node->onExit();
}

}  // namespace
