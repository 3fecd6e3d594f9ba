// Layout, resize and format walks whose steps call listeners (a scroll
// view's, a custom node's onEnter) that add and remove the very entries being
// walked; rich-text clones and custom nodes; the layout type of a scroll view;
// the page indicator. The AddressSanitizer build catches a walk that reads a
// freed entry or past its table; the checks say what each walk must leave.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "ui/UIAll.h"
#include "ui/UIRichText.h"
#include "ui_root_support.h"

using namespace mirel2d;
using namespace mirel2d::ui;
using mirel2d_test::LogCapture;
using WalkEvent = ScrollView::EventType;

namespace {

class WalkTest : public mirel2d_test::RootedUiTest {
 protected:
  // A widget of a fixed size, anchored at its lower left.
  static Widget* block(float w, float h) {
    Widget* made = Widget::create();
    made->ignoreContentAdaptWithSize(false);
    made->setContentSize(Size(w, h));
    made->setAnchorPoint(Vec2::ZERO);
    return made;
  }

  // A vertical list (of class L) of 100×100 in the root with four items of
  // the given height, held by the root alone; its listener runs `action` the
  // first time its content moves.
  template <class L>
  L* rootedList(float itemHeight, std::function<void(L*)> action) {
    L* list = L::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(Size(100, 100));
    root->addChild(list);
    for (int i = 0; i < 4; ++i) list->pushBackCustomItem(block(100, itemHeight));
    PoolManager::getInstance()->getCurrentPool()->clear();
    auto done = std::make_shared<bool>(false);
    list->ScrollView::addEventListener([list, done, action](Ref*, WalkEvent type) {
      if (type != WalkEvent::CONTAINER_MOVED || *done) return;
      *done = true;
      action(list);
    });
    return list;
  }

  // A scroll view sized by percent of its parent, whose listener runs
  // `action` the first `times` times its content moves.
  static ScrollView* listeningView(Widget* parent, int times, std::function<void()> action) {
    ScrollView* view = ScrollView::create();
    parent->addChild(view);
    view->setSizeType(SizeType::PERCENT);
    view->setSizePercent(Vec2(1, 1));
    view->setInnerContainerSize(Size(view->getContentSize().width, view->getContentSize().height * 3));
    auto left = std::make_shared<int>(times);
    view->addEventListener([left, action](Ref*, WalkEvent type) {
      if (type != WalkEvent::CONTAINER_MOVED || *left <= 0) return;
      --*left;
      action();
    });
    return view;
  }
};

// A list's layout pass sizes its table of placements, then sets the content
// size (moving the content and calling the listener), then places: items the
// listener adds are placed by the next pass, after the others, in order.
TEST_F(WalkTest, AListLayoutPassOutlivesAListenerThatAddsAndRemovesItems) {
  ListView* list = ListView::create();
  list->setContentSize(Size(100, 100));
  root->addChild(list);
  std::vector<Widget*> made;
  for (int i = 0; i < 5; ++i) {
    made.push_back(block(100, 40));
    list->pushBackCustomItem(made.back());
  }
  int rounds = 2;
  list->ScrollView::addEventListener([&](Ref*, WalkEvent type) {
    if (type != WalkEvent::CONTAINER_MOVED || rounds <= 0) return;
    --rounds;
    for (int k = 0; k < 3; ++k) {
      made.push_back(block(100, 40));
      list->pushBackCustomItem(made.back());
    }
    list->removeItem(0);  // its only holder lets it go
  });
  int passes = 0;
  do {
    list->doLayout();
  } while (list->isLayoutDirty() && ++passes < 5);
  EXPECT_FALSE(list->isLayoutDirty());
  ASSERT_EQ(list->getItems().size(), 5u + 6u - 2u);
  const float top = list->getInnerContainerSize().height;
  EXPECT_EQ(top, 40.0f * 9);
  for (size_t i = 0; i < list->getItems().size(); ++i) {
    EXPECT_EQ(list->getItem(static_cast<ssize_t>(i)), made[i + 2]) << "in the order they came";
    EXPECT_EQ(list->getItem(static_cast<ssize_t>(i))->getPosition().y, top - 40.0f * (i + 1)) << "item " << i;
  }
}

// Resizing a panel passes the size to each child; a percent-sized scroll view
// among them moves its content and calls its listener, which changes the
// panel's children: the others still take the new size, the removed one is
// left alone, and the added ones are there.
TEST_F(WalkTest, APanelResizeOutlivesAListenerThatChangesTheSiblings) {
  Layout* panel = Layout::create();
  panel->setContentSize(Size(200, 100));
  root->addChild(panel);
  Widget* doomed = nullptr;
  std::vector<Widget*> added;
  listeningView(panel, 1, [&] {
    panel->removeChild(doomed);
    for (int k = 0; k < 20; ++k) {  // enough to move the list's storage
      added.push_back(block(1, 1));
      panel->addChild(added.back());
    }
  });
  doomed = block(10, 10);
  panel->addChild(doomed);
  Widget* follower = block(10, 10);
  panel->addChild(follower);
  follower->setSizeType(SizeType::PERCENT);
  follower->setSizePercent(Vec2(0.5f, 0.5f));
  PoolManager::getInstance()->getCurrentPool()->clear();  // the removed child is held by the panel alone
  panel->setContentSize(Size(300, 200));
  EXPECT_EQ(panel->getChildrenCount(), 2 + 20) << "the view, the follower and those added";
  EXPECT_EQ(follower->getContentSize(), Size(150, 100)) << "a later sibling still follows the panel";
  for (Widget* w : added) EXPECT_EQ(w->getParent(), panel);
}

// forceDoLayout lays out the nested layouts after their parent; a nested
// list's pass calls its listener, which takes siblings away and adds others.
TEST_F(WalkTest, ForceDoLayoutOutlivesANestedListenerThatChangesTheSiblings) {
  Layout* outer = Layout::create();
  outer->setContentSize(Size(200, 200));
  root->addChild(outer);
  ListView* list = ListView::create();
  list->setContentSize(Size(100, 100));
  outer->addChild(list);
  for (int i = 0; i < 5; ++i) list->pushBackCustomItem(block(100, 40));
  Layout* gone1 = Layout::create();
  Layout* gone2 = Layout::create();
  outer->addChild(gone1);
  outer->addChild(gone2);
  list->ScrollView::addEventListener([&](Ref*, WalkEvent type) {
    if (type != WalkEvent::CONTAINER_MOVED || !gone1) return;
    outer->removeChild(gone1);
    outer->removeChild(gone2);
    gone1 = gone2 = nullptr;
    for (int k = 0; k < 20; ++k) outer->addChild(Layout::create());
  });
  PoolManager::getInstance()->getCurrentPool()->clear();  // the layouts are held by their parents alone
  outer->forceDoLayout();
  EXPECT_EQ(gone1, nullptr) << "the listener ran";
  EXPECT_EQ(outer->getChildrenCount(), 1 + 20);
  EXPECT_FALSE(list->isLayoutDirty());
  outer->forceDoLayout();
  for (Node* child : outer->getChildren()) EXPECT_FALSE(static_cast<Layout*>(child)->isLayoutDirty());
}

// Going to an item lays the list out first; a listener that pass calls takes
// the item away (its only holder lets it go). The item is looked up after the
// pass: the call is refused with a log line, and the page index stays valid.
TEST_F(WalkTest, GoingToAnItemOutlivesALayoutListenerThatRemovesIt) {
  const std::function<void(PageView*)> calls[] = {
      [](PageView* p) { p->jumpToItem(3, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f)); },
      [](PageView* p) { p->ListView::scrollToItem(3, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.0f); },
      [](PageView* p) { p->setCurrentPageIndex(3); },
  };
  for (const auto& call : calls) {
    bool removed = false;
    PageView* pages = rootedList<PageView>(100, [&](PageView* p) {
      removed = true;
      p->removeItem(3);  // its only holder lets it go
    });
    ASSERT_TRUE(pages->isLayoutDirty());
    LogCapture log;
    call(pages);
    EXPECT_TRUE(removed);
    ASSERT_EQ(pages->getItems().size(), 3u);
    EXPECT_LT(pages->getCurrentPageIndex(), 3);
    EXPECT_EQ(log.countContaining("out of range"), 1u);
    root->removeChild(pages);
  }
}

// A query, jump or scroll of a list lays it out first; a listener that pass
// calls lets go of the list (its parent was its only holder). The call goes
// on with the list and its items, and the item it returns is one of them;
// the list goes when the frame's pool lets go.
TEST_F(WalkTest, AListQueryOutlivesALayoutListenerThatDropsTheList) {
  using Call = std::function<Widget*(ListView*)>;
  const std::pair<const char*, Call> calls[] = {
      {"center item", [](ListView* l) { return l->getCenterItemInCurrentView(); }},
      {"closest item", [](ListView* l) { return l->getClosestItemToPosition(Vec2(50, 50), Vec2(0.5f, 0.5f)); }},
      {"topmost item", [](ListView* l) { return l->getTopmostItemInCurrentView(); }},
      {"bottommost item", [](ListView* l) { return l->getBottommostItemInCurrentView(); }},
      {"jump to the bottom", [](ListView* l) { return l->jumpToBottom(), l->getItem(0); }},
      {"jump to an item", [](ListView* l) { return l->jumpToItem(2, Vec2::ZERO, Vec2::ZERO), l->getItem(2); }},
      {"scroll to an item", [](ListView* l) { return l->scrollToItem(1, Vec2::ZERO, Vec2::ZERO), l->getItem(1); }},
      {"a page view's page", [](ListView* l) { return static_cast<PageView*>(l)->scrollToPage(1), l->getItem(1); }},
  };
  for (const auto& [what, call] : calls) {
    bool dropped = false;
    const auto drop = [&](ListView* l) {
      dropped = true;
      root->removeChild(l);
    };
    const bool paged = std::string(what).find("page") != std::string::npos;
    ListView* list = paged ? rootedList<PageView>(40, drop) : rootedList<ListView>(40, drop);
    ASSERT_TRUE(list->isLayoutDirty()) << what;
    Widget* item = call(list);
    EXPECT_TRUE(dropped) << what;
    ASSERT_NE(item, nullptr) << what;
    EXPECT_GE(list->getIndex(item), 0) << what;
    EXPECT_FALSE(list->isLayoutDirty()) << what;
    PoolManager::getInstance()->getCurrentPool()->clear();
  }
}

// A tab control places its tabs and sizes their containers; a listener in a
// container takes that tab (and another) away while it is being sized.
TEST_F(WalkTest, TabPlacementOutlivesAContainerThatRemovesItsOwnTab) {
  TabControl* tabs = TabControl::create();
  tabs->setContentSize(Size(300, 200));
  tabs->setHeaderWidth(50);
  tabs->setHeaderHeight(20);
  root->addChild(tabs);
  std::vector<TabHeader*> headers;
  for (int i = 0; i < 3; ++i) {
    headers.push_back(TabHeader::create("tab", "", ""));
    Layout* container = Layout::create();
    tabs->insertTab(i, headers.back(), container);
    if (i == 0)
      listeningView(container, 1, [&] {
        tabs->removeTab(2);
        tabs->removeTab(0);
      });
  }
  PoolManager::getInstance()->getCurrentPool()->clear();  // the tabs are held by the control alone
  tabs->setContentSize(Size(400, 300));
  ASSERT_EQ(tabs->getTabCount(), 1u);
  EXPECT_EQ(tabs->getTabHeader(0), headers[1]);
  EXPECT_EQ(headers[1]->getPosition(), Vec2(25, 300 - 10)) << "the one left is placed first";
  EXPECT_EQ(tabs->getTabContainer(0)->getContentSize(), Size(400, 280));
}

// The first tab is selected once the tabs are placed; a listener in its
// container takes it away while it is being placed, and then the next first
// tab is the one selected.
TEST_F(WalkTest, ATabRemovedWhileItIsPlacedLeavesNoSelectionBehind) {
  TabControl* tabs = TabControl::create();
  tabs->setContentSize(Size(300, 200));
  tabs->setHeaderWidth(50);
  tabs->setHeaderHeight(20);
  root->addChild(tabs);
  Layout* first = Layout::create();
  first->setContentSize(Size(300, 100));  // placing the tab resizes it
  listeningView(first, 1, [&] { tabs->removeTab(0); });
  tabs->insertTab(0, TabHeader::create("first", "", ""), first);
  ASSERT_EQ(tabs->getTabCount(), 0u);
  EXPECT_EQ(tabs->getSelectedTabIndex(), -1);
  TabHeader* second = TabHeader::create("second", "", "");
  tabs->insertTab(0, second, Layout::create());
  ASSERT_EQ(tabs->getTabCount(), 1u);
  EXPECT_EQ(tabs->getSelectedTabIndex(), 0);
  EXPECT_TRUE(second->isSelected());
  tabs->setHeaderSelectedZoom(0.5f);
  EXPECT_FLOAT_EQ(second->getScale(), 1.5f);
}

// A header moved from one tab control to another leaves the first, whose
// listener hears of its new selection and puts the header in the second
// itself: the move then adds nothing more, and the header is a tab once.
TEST_F(WalkTest, AHeaderMovedByTheOldControlsListenerIsATabOnce) {
  TabControl* from = TabControl::create();
  TabControl* to = TabControl::create();
  root->addChild(from);
  root->addChild(to);
  TabHeader* moved = TabHeader::create("moved", "", "");
  from->insertTab(0, moved, Layout::create());
  from->insertTab(1, TabHeader::create("stays", "", ""), Layout::create());
  int heard = 0;
  from->setTabChangedEventListener([&](int, TabControl::EventType) {
    if (heard++ == 0) to->insertTab(0, moved, Layout::create());
  });
  PoolManager::getInstance()->getCurrentPool()->clear();  // the tabs are held by their controls alone
  LogCapture log;
  to->insertTab(0, moved, Layout::create());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(from->getTabCount(), 1u);
  ASSERT_EQ(to->getTabCount(), 1u);
  EXPECT_EQ(to->getTabHeader(0), moved);
  EXPECT_EQ(moved->getParent(), to);
  EXPECT_EQ(log.countContaining("already a tab"), 1u);
}

// A rich text lays out its elements; a custom node's onEnter adds elements
// (enough to move the list's storage), removes its own and asks for the size
// (a layout inside the layout). The elements added are laid out next time,
// after the others.
TEST_F(WalkTest, ARichTextLayoutOutlivesAnOnEnterThatChangesTheElements) {
  RichText* rt = RichText::create();
  root->addChild(rt);
  auto custom = [](float w) {
    Node* node = Node::create();
    node->setContentSize(Size(w, 10));
    return RichElementCustomNode::create(0, Color3B::WHITE, 255, node);
  };
  RichElementCustomNode* first = custom(10);
  rt->pushBackElement(first);
  rt->pushBackElement(custom(20));
  bool once = true;
  first->getCustomNode()->setOnEnterCallback([&] {
    if (!once) return;
    once = false;
    for (int k = 0; k < 20; ++k) rt->pushBackElement(custom(1));
    rt->removeElement(first);
    rt->getContentSize();
  });
  rt->formatText();
  EXPECT_EQ(rt->getRenderedLines()[0].size(), 2u) << "the elements of the start";
  EXPECT_EQ(rt->getContentSize().width, 20.0f + 20) << "asking again lays out the new list";
  ASSERT_EQ(rt->getRenderedLines()[0].size(), 21u);
  EXPECT_EQ(rt->getRenderedLines()[0][0]->getContentSize().width, 20);
  EXPECT_EQ(rt->getRenderedLines()[0][20]->getPosition().x, 20.0f + 19);
}

// A clone gets copies of the custom widgets and leaves out custom nodes it
// cannot copy (with a log line); it never lays out (or keeps) the original's
// nodes, so dropping the original, element and all, leaves it whole.
TEST_F(WalkTest, ARichTextCloneHasCustomNodesOfItsOwn) {
  LogCapture log;
  RichText* original = RichText::create();
  original->retain();
  root->addChild(original);
  Widget* widget = block(20, 10);
  Node* plain = Node::create();
  plain->setContentSize(Size(5, 5));
  RichElementCustomNode* widgetElement = RichElementCustomNode::create(0, Color3B::WHITE, 255, widget);
  original->pushBackElement(widgetElement);
  original->pushBackElement(RichElementCustomNode::create(0, Color3B::WHITE, 255, plain));
  original->formatText();
  auto* copy = static_cast<RichText*>(original->clone());
  root->addChild(copy);
  EXPECT_EQ(log.countContaining("not cloned"), 1u);
  ASSERT_EQ(copy->getElements().size(), 1u);
  auto* copied = dynamic_cast<RichElementCustomNode*>(copy->getElements().at(0));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->getCustomNode(), widget);
  EXPECT_EQ(copied->getCustomNode()->getContentSize(), Size(20, 10));
  copy->formatText();
  original->setVerticalSpace(1);  // laid out again
  original->formatText();
  EXPECT_EQ(widget->getParent(), original);
  EXPECT_EQ(copied->getCustomNode()->getParent(), copy);
  // The original goes with its element and nodes; the copy lays out again.
  original->removeElement(widgetElement);
  root->removeChild(original);
  original->release();
  PoolManager::getInstance()->getCurrentPool()->clear();
  copy->setVerticalSpace(2);
  copy->formatText();
  ASSERT_EQ(copy->getRenderedLines().size(), 1u);
  EXPECT_EQ(copy->getRenderedLines()[0], std::vector<Node*>{copied->getCustomNode()});
}

// A scroll view's layout type is its inner container's: it places the
// view's children (from the top of the content for a column).
TEST_F(WalkTest, AScrollViewsLayoutTypePlacesItsChildren) {
  using Type = Layout::Type;
  using A = RelativeLayoutParameter::RelativeAlign;
  struct Case {
    const char* name;
    Type type;
    std::vector<Vec2> expected;  // lower-left corners of the 20 x 20 children
  };
  const std::vector<Case> cases = {
      {"absolute: where they were put", Type::ABSOLUTE, {{5, 5}, {5, 5}, {5, 5}}},
      {"vertical: a column from the top", Type::VERTICAL, {{0, 280}, {0, 260}, {0, 240}}},
      {"horizontal: a row along the top", Type::HORIZONTAL, {{0, 280}, {20, 280}, {40, 280}}},
      {"relative: by their parameters", Type::RELATIVE, {{40, 140}, {80, 0}, {40, 120}}},
  };
  for (const Case& c : cases) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(Size(100, 300));
    root->addChild(view);
    const A aligns[] = {A::CENTER_IN_PARENT, A::PARENT_RIGHT_BOTTOM, A::LOCATION_BELOW_LEFTALIGN};
    std::vector<Widget*> children;
    for (int i = 0; i < 3; ++i) {
      Widget* w = block(20, 20);
      w->setPosition(Vec2(5, 5));
      auto* p = RelativeLayoutParameter::create();
      p->setAlign(aligns[i]);
      p->setRelativeName(i == 0 ? "first" : "");
      p->setRelativeToWidgetName(i == 2 ? "first" : "");
      if (c.type == Type::RELATIVE) w->setLayoutParameter(p);
      view->addChild(w);
      children.push_back(w);
    }
    view->setLayoutType(c.type);
    EXPECT_EQ(view->getLayoutType(), c.type) << c.name;
    EXPECT_EQ(view->getInnerContainer()->getLayoutType(), c.type) << c.name;
    view->forceDoLayout();
    for (size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(children[i]->getPosition(), c.expected[i]) << c.name << ", child " << i;
  }
  // A list keeps placing its items itself: the type stays the list's own.
  ListView* list = ListView::create();
  list->setContentSize(Size(100, 100));
  root->addChild(list);
  list->pushBackCustomItem(block(100, 30));
  list->pushBackCustomItem(block(100, 30));
  list->setItemsMargin(10);
  list->setLayoutType(Type::HORIZONTAL);
  EXPECT_EQ(list->getLayoutType(), Type::HORIZONTAL);
  EXPECT_EQ(list->getInnerContainer()->getLayoutType(), Type::ABSOLUTE);
  list->forceDoLayout();
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 100 - 30 - 10 - 30));
}

// The indicator keeps one dot per page centred on its position (counted
// from the top when the pages run vertically) and marks the current page,
// whatever pages come and go.
TEST_F(WalkTest, TheIndicatorFollowsThePagesInBothDirections) {
  for (auto direction : {ScrollView::Direction::HORIZONTAL, ScrollView::Direction::VERTICAL}) {
    const bool vertical = direction == ScrollView::Direction::VERTICAL;
    PageView* pages = PageView::create();
    pages->setDirection(direction);
    pages->setContentSize(Size(200, 100));
    root->addChild(pages);
    pages->setIndicatorEnabled(true);
    pages->setIndicatorSpaceBetweenIndexNodes(10);  // dots 10 wide: centres 20 apart
    auto check = [&](size_t count, ssize_t current, const char* what) {
      Node* indicator = pages->getIndicator();
      ASSERT_EQ(indicator->getChildrenCount(), 1) << what;
      const auto& nodes = indicator->getChildren()[0]->getChildren();
      ASSERT_EQ(nodes.size(), count + (current >= 0 ? 1 : 0)) << what;
      auto along = [&](const Node* n) {
        const Vec2 d =
            n->getNodeToParentAffineTransform(pages).apply(n->getAnchorPointInPoints()) - indicator->getPosition();
        EXPECT_NEAR(vertical ? d.x : d.y, 0, 1e-3) << what;
        return vertical ? -d.y : d.x;
      };
      const float first = -10.0f * static_cast<float>(count - 1);
      for (size_t i = 0; i < count; ++i) EXPECT_NEAR(along(nodes[i]), first + 20.0f * i, 1e-3) << what << ", dot " << i;
      if (current >= 0) {
        EXPECT_NEAR(along(nodes.back()), first + 20.0f * current, 1e-3) << what << ", the mark";
      }
    };
    for (int i = 0; i < 3; ++i) pages->addPage(Layout::create());
    check(3, 0, "three pages");
    pages->setCurrentPageIndex(2);
    check(3, 2, "the last page shown");
    for (int i = 0; i < 2; ++i) pages->insertPage(Layout::create(), 0);
    pages->setCurrentPageIndex(4);
    check(5, 4, "two pages more");
    pages->removePageAtIndex(4);
    pages->removePageAtIndex(0);
    check(3, 2, "the shown page and the first removed");
    pages->removeAllPages();
    check(0, -1, "no pages");
    // The dots of the pages that went serve the pages that come.
    for (int i = 0; i < 2; ++i) pages->addPage(Layout::create());
    check(2, 0, "two pages again");
  }
}

}  // namespace

// The focus search asks a widget's onNextFocusedWidget hook first. A hook may
// clear or replace itself (its captures go with it), or let its widget go: the
// search must neither run a freed hook nor read the freed widget afterwards.
TEST_F(WalkTest, TheFocusSearchOutlivesHooksThatClearThemselvesOrTheirWidget) {
  // A widget whose hook clears itself and then reads what it captured.
  Widget* alone = block(10, 10);
  root->addChild(alone);
  alone->onNextFocusedWidget = [alone, name = std::string("a name longer than inline storage")](FocusDirection) {
    alone->onNextFocusedWidget = nullptr;
    return name.empty() ? alone : nullptr;
  };
  EXPECT_EQ(alone->findNextFocusedWidget(FocusDirection::RIGHT, alone), alone) << "nothing else to go to";
  EXPECT_FALSE(alone->onNextFocusedWidget);

  // The enclosing layout's hook takes that layout away from its only owner,
  // while the layout inside asks it where the focus goes.
  Layout* outer = Layout::create();
  Layout* inner = Layout::create();
  outer->addChild(inner);
  root->addChild(outer);
  RefPtr<Layout> keepInner(inner);
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  outer->onNextFocusedWidget = [outer](FocusDirection) -> Widget* {
    outer->removeFromParent();
    return nullptr;
  };
  EXPECT_EQ(inner->findNextFocusedWidget(FocusDirection::RIGHT, inner), inner) << "focus stays";
  EXPECT_EQ(inner->getParent(), nullptr) << "the enclosing layout went once the search let it go";
  EXPECT_EQ(root->getChildrenCount(), 1);
}
