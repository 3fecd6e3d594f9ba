// Node graphs a script can make: children leaving a menu in every way, grid
// targets and stencils that would draw their own node, removals re-entered
// from exit handlers, and a clipping node's stencil living with it. Run
// under AddressSanitizer too, where a dangling pointer or an endless
// recursion shows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/NodeGrid.h"
#include "TestSupport.h"
#include "actions/ActionManager.h"
#include "actions/ActionMotion.h"
#include "base/Scheduler.h"
#include "event/Touch.h"
#include "renderer/Renderer.h"

using namespace mirel2d;

namespace {

class GraphTest : public mirel2d_test::EngineTest {
 protected:
  // Lets go of what the autorelease pool holds: a node only the tree held dies when it leaves.
  static void drain() { PoolManager::getInstance()->getCurrentPool()->clear(); }
  mirel2d_test::LogCapture log;
};

// ---------------------------------------------------------------- menus

Touch* graph_touch(float x, float y) {
  static Touch touch;
  touch.setTouchInfo(1, x, y);
  return &touch;
}

// Every way the item under a touch can leave its menu between the touch's
// start and its end: the touch then activates nothing and touches nothing
// freed (the item is gone with the tree's reference).
TEST_F(GraphTest, AMenuForgetsItsSelectedItemHoweverItLeaves) {
  struct Case {
    const char* name;
    std::function<void(Menu*, MenuItem* selected, MenuItem* other)> remove;
  };
  const Case cases[] = {
      {"removeChild", [](Menu* m, MenuItem* s, MenuItem*) { m->removeChild(s); }},
      {"removeChild without cleanup", [](Menu* m, MenuItem* s, MenuItem*) { m->removeChild(s, false); }},
      {"removeAllChildren", [](Menu* m, MenuItem*, MenuItem*) { m->removeAllChildren(); }},
      {"removeAllChildrenWithCleanup(false)",
       [](Menu* m, MenuItem*, MenuItem*) { m->removeAllChildrenWithCleanup(false); }},
      {"removeFromParent", [](Menu*, MenuItem* s, MenuItem*) { s->removeFromParent(); }},
      {"removeChildByTag", [](Menu* m, MenuItem*, MenuItem*) { m->removeChildByTag(7); }},
      {"a sibling's exit handler removes every child",
       [](Menu* m, MenuItem*, MenuItem* other) {
         other->setOnExitCallback([m] { m->removeAllChildren(); });
         m->removeChild(other);
       }},
      {"its own exit handler removes every child",
       [](Menu* m, MenuItem* s, MenuItem*) {
         s->setOnExitCallback([m] { m->removeAllChildren(); });
         m->removeChild(s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> activated;
    MenuItem* selected = MenuItem::create([&activated](Ref*) { activated.push_back("selected"); });
    MenuItem* other = MenuItem::create([&activated](Ref*) { activated.push_back("other"); });
    for (MenuItem* item : {selected, other}) item->setContentSize(Size(40, 20));
    selected->setPosition(50, 50);
    selected->setTag(7);
    other->setPosition(150, 50);
    Vector<MenuItem*> items;
    items.pushBack(selected);
    items.pushBack(other);
    Menu* menu = Menu::createWithArray(items);
    ASSERT_NE(menu, nullptr);
    menu->retain();
    menu->setPosition(0, 0);
    menu->onEnter();
    drain();
    const float y = graph_touch(0, 50)->getLocation().y;
    ASSERT_TRUE(menu->onTouchBegan(graph_touch(50, y), nullptr));
    ASSERT_EQ(menu->getSelectedItem(), selected);
    c.remove(menu, selected, other);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    menu->onTouchMoved(graph_touch(50, y), nullptr);
    menu->onTouchEnded(graph_touch(50, y), nullptr);
    EXPECT_TRUE(activated.empty()) << activated.front();
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    menu->onExit();
    menu->release();
  }
}

// ---------------------------------------------------------------- cycles

struct Tree {
  Node* root;
  Node* middle;
  NodeGrid* grid;
  ClippingNode* clip;
};

// root > middle > grid, and root > clip (content: one node).
Tree graph_tree() {
  Tree t{Node::create(), Node::create(), NodeGrid::create(), ClippingNode::create(Node::create())};
  t.root->addChild(t.middle);
  t.middle->addChild(t.grid);
  t.grid->addChild(Node::create());
  t.root->addChild(t.clip);
  t.clip->addChild(Node::create());
  return t;
}

// A target or stencil that would have a node's visit reach the node again is
// refused with a log line, and the tree still draws (and ends).
TEST_F(GraphTest, TargetsAndStencilsThatDrawTheirOwnNodeAreRefused) {
  struct Case {
    const char* name;
    std::function<Node*(const Tree&)> pick;  // for the grid's target and the clip's stencil alike
    bool refusedForGrid, refusedForClip;
  };
  const Case cases[] = {
      {"the root", [](const Tree& t) { return t.root; }, true, true},
      {"the grid node's parent", [](const Tree& t) { return t.middle; }, true, false},
      {"the grid node itself", [](const Tree& t) { return t.grid; }, true, false},
      {"the clipping node itself", [](const Tree& t) { return t.clip; }, false, true},
      {"a node drawing the grid as its target",
       [](const Tree& t) {
         NodeGrid* other = NodeGrid::create();
         other->setTarget(t.grid);
         return other;
       },
       true, false},
      {"a clipping node whose stencil is the clip's parent",
       [](const Tree& t) {
         ClippingNode* other = ClippingNode::create();
         other->setStencil(t.root);
         return other;
       },
       true, true},
      {"a loose node", [](const Tree&) { return Node::create(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t = graph_tree();
    t.root->retain();
    Node* stencilBefore = t.clip->getStencil();
    log.lines.clear();
    t.grid->setTarget(c.pick(t));
    EXPECT_EQ(t.grid->getTarget() == nullptr, c.refusedForGrid);
    EXPECT_EQ(log.countContaining("NodeGrid::setTarget") > 0, c.refusedForGrid);
    t.grid->setTarget(nullptr);
    log.lines.clear();
    t.clip->setStencil(c.pick(t));
    EXPECT_EQ(t.clip->getStencil() == stencilBefore, c.refusedForClip);
    EXPECT_EQ(log.countContaining("ClippingNode::setStencil") > 0, c.refusedForClip);
    Renderer renderer;
    t.root->visit(&renderer, Mat4::IDENTITY, 0);
    EXPECT_GT(renderer.getQueuedCommandCount(), 0u) << "the clip still queues its commands";
    t.root->release();
    drain();
  }
}

// A cycle made after the link (the target or stencil later adopts the node's
// ancestor) is cut at the visit, logged once, and the rest is drawn.
TEST_F(GraphTest, ACycleMadeAfterTheLinkIsCutAtTheVisit) {
  struct Case {
    const char* name;
    std::function<void(const Tree&, Node* loose)> link;
    const char* log;
  };
  const Case cases[] = {
      {"grid target", [](const Tree& t, Node* loose) { t.grid->setTarget(loose); }, "NodeGrid:"},
      {"stencil", [](const Tree& t, Node* loose) { t.clip->setStencil(loose); }, "ClippingNode:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t = graph_tree();
    Node* top = Node::create();
    top->retain();
    top->addChild(t.root);
    Node* loose = Node::create();
    c.link(t, loose);
    loose->addChild(Node::create());
    // The loose node adopts the tree's top only now: the link was fine when made.
    Node* holder = Node::create();
    holder->addChild(top);
    loose->addChild(holder);
    log.lines.clear();
    Renderer renderer;
    for (int frame = 0; frame < 2; ++frame) {
      holder->visit(&renderer, Mat4::IDENTITY, 0);
      renderer.clean();
    }
    EXPECT_EQ(log.countContaining(c.log), 1u) << "one line, not one a frame";
    loose->removeAllChildren();  // break the cycle of references too
    top->release();
    drain();
  }
}

// ---------------------------------------------------------------- removals re-entered

struct ReentryCase {
  const char* name;
  // Installs exit handlers on the children of `parent`, then removes.
  std::function<void(Node* parent, const std::vector<Node*>& children)> run;
};

const ReentryCase kReentryCases[] = {
    {"a child's exit removes all (with cleanup)",
     [](Node* p, const std::vector<Node*>& c) {
       c[2]->setOnExitCallback([p] { p->removeAllChildren(); });
       p->removeAllChildren();
     }},
    {"a child's exit removes all (without cleanup)",
     [](Node* p, const std::vector<Node*>& c) {
       c[2]->setOnExitCallback([p] { p->removeAllChildrenWithCleanup(false); });
       p->removeAllChildrenWithCleanup(false);
     }},
    {"every child's exit removes all",
     [](Node* p, const std::vector<Node*>& c) {
       for (Node* child : c) child->setOnExitCallback([p] { p->removeAllChildren(); });
       p->removeAllChildren();
     }},
    {"removing one child whose exit removes all",
     [](Node* p, const std::vector<Node*>& c) {
       c[1]->setOnExitCallback([p] { p->removeAllChildren(); });
       p->removeChild(c[1]);
     }},
    {"a child's exit removes itself and a sibling",
     [](Node* p, const std::vector<Node*>& c) {
       Node* self = c[2];
       Node* sibling = c[0];
       self->setOnExitCallback([p, self, sibling] {
         self->removeFromParent();
         p->removeChild(sibling);
       });
       p->removeAllChildren();
     }},
};

// Runs one case; false (and a line on stderr) when it leaves a child behind.
bool run_reentry_case(const ReentryCase& c) {
  Node* parent = Node::create();
  parent->retain();
  parent->onEnter();
  std::vector<Node*> children;
  for (int i = 0; i < 4; ++i) {
    Node* child = Node::create();
    parent->addChild(child, i);
    children.push_back(child);
  }
  PoolManager::getInstance()->getCurrentPool()->clear();
  c.run(parent, children);
  const bool ok = parent->getChildrenCount() == 0;
  if (!ok) std::fprintf(stderr, "%s: %zd children left\n", c.name, parent->getChildrenCount());
  parent->onExit();
  parent->release();
  return ok;
}

// Each case must end, so each runs in a child process with a limit well inside
// the test's own timeout: a removal that loops for ever fails, naming its case,
// instead of hanging the suite.
TEST_F(GraphTest, RemovalsReenteredFromExitHandlersEndAndRemoveEverything) {
  for (const ReentryCase& c : kReentryCases) {
    SCOPED_TRACE(c.name);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(run_reentry_case(c) ? 0 : 1);
    int status = 0;
    pid_t done = 0;
    for (int waited = 0; waited < 50 && done == 0; ++waited) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the re-entered removal did not end within 5 s";
    } else if (!WIFEXITED(status)) {
      ADD_FAILURE() << "the case crashed";
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the case left children behind (see stderr)";
    }
  }
}

// ---------------------------------------------------------------- the stencil's life

// The stencil enters and exits with its clipping node (a replaced one exits,
// its replacement enters), so the actions run on it move it.
TEST_F(GraphTest, AClippingNodesStencilRunsItsActionsWhileTheNodeRuns) {
  useFixedClock();
  Director* director = Director::getInstance();
  Node* first = Node::create();
  Node* second = Node::create();
  ClippingNode* clip = ClippingNode::create(first);
  clip->retain();
  clip->addChild(Node::create());
  first->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  EXPECT_FALSE(first->isRunning());
  clip->onEnter();
  clip->onEnterTransitionDidFinish();
  EXPECT_TRUE(first->isRunning());
  director->getActionManager()->update(0.5f);
  EXPECT_NEAR(first->getPositionX(), 30.0f, 0.01f) << "the action moves the stencil";
  clip->setStencil(second);
  EXPECT_FALSE(first->isRunning()) << "the replaced stencil exits";
  EXPECT_TRUE(second->isRunning());
  director->getActionManager()->update(0.25f);
  EXPECT_NEAR(first->getPositionX(), 30.0f, 0.01f) << "paused with its clipping node gone";
  second->runAction(MoveBy::create(1.0f, Vec2(0, 40)));
  director->getActionManager()->update(0.5f);
  EXPECT_NEAR(second->getPositionY(), 20.0f, 0.01f);
  clip->onExitTransitionDidStart();
  clip->onExit();
  EXPECT_FALSE(second->isRunning());
  clip->cleanup();
  EXPECT_EQ(second->getNumberOfRunningActions(), 0) << "cleanup stops the stencil's actions";
  // A stencil with a parent of its own lives with that parent.
  Node* owner = Node::create();
  Node* adopted = Node::create();
  owner->addChild(adopted);
  clip->setStencil(adopted);
  clip->onEnter();
  EXPECT_FALSE(adopted->isRunning());
  clip->onExit();
  clip->release();
}

// A stencil shared by clipping nodes lives while any of them runs: one of
// them leaving and cleaned up leaves it running with its actions; it hears
// each life event once however many hold it; the last one holding it cleans
// it up.
TEST_F(GraphTest, AStencilSharedByClippingNodesRunsWhileAnyOfThemRuns) {
  useFixedClock();
  ActionManager* actions = Director::getInstance()->getActionManager();
  std::vector<std::string> heard;
  Node* stencil = Node::create();
  stencil->setOnEnterCallback([&] { heard.push_back("enter"); });
  stencil->setonEnterTransitionDidFinishCallback([&] { heard.push_back("entered"); });
  stencil->setonExitTransitionDidStartCallback([&] { heard.push_back("exiting"); });
  stencil->setOnExitCallback([&] { heard.push_back("exit"); });
  Node* root = Node::create();
  root->retain();
  ClippingNode* a = ClippingNode::create(stencil);
  ClippingNode* b = ClippingNode::create(stencil);
  a->retain();
  b->retain();
  for (ClippingNode* clip : {a, b}) {
    clip->addChild(Node::create());
    root->addChild(clip);
  }
  drain();
  root->onEnter();
  root->onEnterTransitionDidFinish();
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "entered"})) << "once for both";
  stencil->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  actions->update(0.25f);
  a->removeFromParentAndCleanup(true);
  EXPECT_TRUE(stencil->isRunning()) << "the other clipping node still shows it";
  EXPECT_EQ(stencil->getNumberOfRunningActions(), 1) << "not cleaned up while another holds it";
  actions->update(0.25f);
  EXPECT_NEAR(stencil->getPositionX(), 30.0f, 0.01f) << "its action goes on";
  // Back again: the stencil runs already, and hears nothing.
  root->addChild(a);
  b->removeFromParent();
  EXPECT_TRUE(stencil->isRunning());
  EXPECT_EQ(heard.size(), 2u);
  a->removeFromParentAndCleanup(true);
  EXPECT_FALSE(stencil->isRunning()) << "gone with the last of them";
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "entered", "exiting", "exit"}));
  actions->update(0.25f);
  EXPECT_NEAR(stencil->getPositionX(), 30.0f, 0.01f) << "paused";
  EXPECT_EQ(stencil->getNumberOfRunningActions(), 1) << "b holds it still";
  b->release();  // b is gone: a holds it alone
  a->cleanup();
  EXPECT_EQ(stencil->getNumberOfRunningActions(), 0) << "cleaned up by the last one holding it";
  root->onExit();
  root->release();
  a->release();
}

// A shared stencil's handlers may take it from its holders or remove them
// while it enters and exits; the counts stay whole (AddressSanitizer would
// see a freed holder).
TEST_F(GraphTest, AStencilsHandlersMayChangeItsHoldersAsItEntersAndExits) {
  struct Case {
    const char* name;
    std::function<void(Node* stencil, ClippingNode* a, ClippingNode* b)> arm;
  };
  const Case cases[] = {
      {"its exit takes it from the other holder",
       [](Node* s, ClippingNode*, ClippingNode* b) { s->setOnExitCallback([b] { b->setStencil(nullptr); }); }},
      {"its exit removes the other holder",
       [](Node* s, ClippingNode*, ClippingNode* b) { s->setOnExitCallback([b] { b->removeFromParent(); }); }},
      {"its enter gives the first holder another stencil",
       [](Node* s, ClippingNode* a, ClippingNode*) { s->setOnEnterCallback([a] { a->setStencil(Node::create()); }); }},
      {"its enter removes both holders",
       [](Node* s, ClippingNode* a, ClippingNode* b) {
         s->setOnEnterCallback([a, b] {
           a->removeFromParent();
           b->removeFromParent();
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* stencil = Node::create();
    stencil->retain();
    Node* root = Node::create();
    root->retain();
    ClippingNode* a = ClippingNode::create(stencil);
    ClippingNode* b = ClippingNode::create(stencil);
    root->addChild(a);
    root->addChild(b);
    drain();
    c.arm(stencil, a, b);
    root->onEnter();
    root->onEnterTransitionDidFinish();
    root->onExitTransitionDidStart();
    root->onExit();
    root->cleanup();
    EXPECT_FALSE(stencil->isRunning());
    stencil->setOnEnterCallback(nullptr);
    stencil->setOnExitCallback(nullptr);
    // Held again afresh, it enters and exits with its new holder.
    ClippingNode* again = ClippingNode::create(stencil);
    again->addChild(Node::create());
    root->removeAllChildren();
    root->addChild(again);
    root->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    root->onExit();
    EXPECT_FALSE(stencil->isRunning());
    root->release();
    drain();
    stencil->release();
  }
}

}  // namespace
