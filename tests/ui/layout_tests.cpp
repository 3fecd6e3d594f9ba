// The layout managers, the layout component and the helpers, without scripts.
// Every expected position is worked out by hand in the case tables.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "2d/Node.h"
#include "TestSupport.h"
#include "renderer/Renderer.h"
#include "ui/UIAll.h"

using namespace mirel2d;
using namespace mirel2d::ui;
using mirel2d_test::EngineTest;
using mirel2d_test::LogCapture;
using G = LinearLayoutParameter::LinearGravity;
using A = RelativeLayoutParameter::RelativeAlign;

namespace {

// Runs the layouts without a scene. What the tests create is left to the autorelease pool, which
// TearDown empties while the engine is still up.
class LayoutTest : public EngineTest {
 protected:
  void TearDown() override {
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  template <class L>
  L* box(float w, float h) {
    L* made = L::create(Size(w, h));
    return made;
  }

  // A widget of the given size and anchor, added to parent.
  Widget* child(Layout* parent, float w, float h, Vec2 anchor = Vec2(0.5f, 0.5f)) {
    Widget* made = Widget::create();
    // Turns off adapting to the content first, so that the size set next is the one the layouts
    // work with.
    made->ignoreContentAdaptWithSize(false);
    made->setContentSize(Size(w, h));
    made->setAnchorPoint(anchor);
    parent->addChild(made);
    return made;
  }

  // Gives the widget a new parameter in place of any it had. The result is returned so that a test
  // can change it later and see whether the layout notices.
  LinearLayoutParameter* linear(Widget* w, G gravity, Margin m) {
    auto* p = LinearLayoutParameter::create();
    p->setGravity(gravity);
    p->setMargin(m);
    w->setLayoutParameter(p);
    return p;
  }

  // The name is what siblings refer to, and the second name picks the sibling to be placed
  // against. Alignments to the parent need neither.
  RelativeLayoutParameter* relative(Widget* w, A align, Margin m, const std::string& name = "",
                                    const std::string& to = "") {
    auto* p = RelativeLayoutParameter::create();
    p->setAlign(align);
    p->setMargin(m);
    p->setRelativeName(name);
    p->setRelativeToWidgetName(to);
    w->setLayoutParameter(p);
    return p;
  }
};

// The do-while makes the two checks one statement, and #w puts the variable's name into the
// message. The widget expression is used twice, so pass a plain variable.
#define EXPECT_AT(w, ex, ey)                                      \
  do {                                                            \
    EXPECT_FLOAT_EQ((w)->getPosition().x, (ex)) << "x of " << #w; \
    EXPECT_FLOAT_EQ((w)->getPosition().y, (ey)) << "y of " << #w; \
  } while (0)

// x and y are where the anchor point ends up, not the lower left corner, so the same box gives
// different numbers for different anchors.
struct LinearCase {
  G gravity;
  Margin margin;
  Vec2 anchor;
  float x, y;
};

// A 40 x 20 child in a 200 x 300 vertical box.
TEST_F(LayoutTest, VerticalPlacesOneChildByGravityMarginAndAnchor) {
  // Margins are left, top, right, bottom, and y grows upwards from the bottom. First case: the
  // left edge is at 5 and half the width is 20, so x is 25; the top is at 300 - 7 = 293 and half
  // the height is 10, so y is 283. Centring applies both side margins: (200 - 40) / 2 + 10 - 4 =
  // 86. Gravity LEFT takes no notice of the right margin 9.
  const LinearCase cases[] = {
      {G::NONE, Margin(5, 7, 0, 0), Vec2(0.5f, 0.5f), 25, 283},
      {G::LEFT, Margin(), Vec2(0, 0), 0, 280},
      {G::LEFT, Margin(3, 0, 9, 0), Vec2(1, 1), 43, 300},
      {G::RIGHT, Margin(0, 3, 6, 0), Vec2(0.5f, 0.5f), 174, 287},
      {G::RIGHT, Margin(), Vec2(1, 1), 200, 300},
      {G::CENTER_HORIZONTAL, Margin(10, 0, 4, 0), Vec2(0, 0.5f), 86, 290},
      {G::CENTER_HORIZONTAL, Margin(), Vec2(0.5f, 0), 100, 280},
  };
  for (const LinearCase& c : cases) {
    // A new box for each case, since a second child in the same box would be placed below the
    // first.
    VBox* v = box<VBox>(200, 300);
    Widget* w = child(v, 40, 20, c.anchor);
    linear(w, c.gravity, c.margin);
    v->forceDoLayout();
    SCOPED_TRACE(static_cast<int>(c.gravity));
    EXPECT_AT(w, c.x, c.y);
  }
}

// A 40 x 20 child in a 200 x 100 horizontal box.
TEST_F(LayoutTest, HorizontalPlacesOneChildByGravityMarginAndAnchor) {
  // Here gravity decides y, and NONE counts as top: 100 - 7 - 10 = 83. For CENTER_VERTICAL the
  // lower edge is (100 - 20) / 2 = 40, raised by the bottom margin 6 and lowered by the top margin
  // 2 to 44; the centre is then at 54.
  const LinearCase cases[] = {
      {G::NONE, Margin(5, 7, 0, 0), Vec2(0.5f, 0.5f), 25, 83},
      {G::TOP, Margin(), Vec2(1, 1), 40, 100},
      {G::BOTTOM, Margin(0, 0, 0, 3), Vec2(0, 0), 0, 3},
      {G::BOTTOM, Margin(), Vec2(0.5f, 1), 20, 20},
      {G::CENTER_VERTICAL, Margin(0, 2, 0, 6), Vec2(0.5f, 0.5f), 20, 54},
  };
  for (const LinearCase& c : cases) {
    HBox* h = box<HBox>(200, 100);
    Widget* w = child(h, 40, 20, c.anchor);
    linear(w, c.gravity, c.margin);
    h->forceDoLayout();
    SCOPED_TRACE(static_cast<int>(c.gravity));
    EXPECT_AT(w, c.x, c.y);
  }
}

TEST_F(LayoutTest, LinearChildrenFollowThePreviousOnesMargins) {
  // Vertical: the first ends at 280, plus its bottom margin 4 and the second's top margin 6.
  VBox* v = box<VBox>(200, 300);
  Widget* a = child(v, 40, 20);
  Widget* b = child(v, 40, 30, Vec2(0, 0));
  Widget* bare = child(v, 10, 10, Vec2(0, 0));  // no parameter: left, no margins
  linear(a, G::NONE, Margin(0, 0, 0, 4));
  linear(b, G::NONE, Margin(0, 6, 0, 0));
  v->forceDoLayout();
  EXPECT_AT(a, 20, 290);
  // The two margins add up, the larger does not swallow the smaller: the second child's top is 280
  // - 4 - 6 = 270 and its height 30, so its lower left is at 240. The bare one follows directly
  // below.
  EXPECT_AT(b, 0, 240);
  EXPECT_AT(bare, 0, 230);

  // Horizontal: the first ends at 40, plus its right margin 4 and the second's left margin 6.
  HBox* h = box<HBox>(200, 100);
  Widget* c = child(h, 40, 20);
  Widget* d = child(h, 30, 20, Vec2(0, 0));
  linear(c, G::NONE, Margin(0, 0, 4, 0));
  linear(d, G::BOTTOM, Margin(6, 0, 0, 0));
  h->forceDoLayout();
  EXPECT_AT(c, 20, 90);
  // x is 40 + 4 + 6 = 50. The gravity changes only y and leaves the place in the row alone.
  EXPECT_AT(d, 50, 0);
}

struct RelativeCase {
  A align;
  float x, y;
};

// A 40 x 20 child (anchor centre, margins 1, 2, 3, 4) in a 200 x 100 box.
TEST_F(LayoutTest, RelativePlacesAgainstEachParentAlignment) {
  // Centred axes take both margins, the others only the one on their own side. Top centre: x is
  // (200 - 40) / 2 + 1 - 3 + 20 = 98 and y is 100 - 2 - 10 = 88. Centred vertically, y is 40 + 4 -
  // 2 + 10 = 52.
  const RelativeCase cases[] = {
      {A::PARENT_TOP_LEFT, 21, 88},      {A::PARENT_TOP_CENTER_HORIZONTAL, 98, 88},
      {A::PARENT_TOP_RIGHT, 177, 88},    {A::PARENT_LEFT_CENTER_VERTICAL, 21, 52},
      {A::CENTER_IN_PARENT, 98, 52},     {A::PARENT_RIGHT_CENTER_VERTICAL, 177, 52},
      {A::PARENT_LEFT_BOTTOM, 21, 14},   {A::PARENT_BOTTOM_CENTER_HORIZONTAL, 98, 14},
      {A::PARENT_RIGHT_BOTTOM, 177, 14},
  };
  for (const RelativeCase& c : cases) {
    RelativeBox* r = box<RelativeBox>(200, 100);
    Widget* w = child(r, 40, 20);
    relative(w, c.align, Margin(1, 2, 3, 4));
    r->forceDoLayout();
    SCOPED_TRACE(static_cast<int>(c.align));
    EXPECT_AT(w, c.x, c.y);
  }
}

// Sibling "s": 40 x 20 centred in 200 x 100, so its box is x 80..120, y 40..60.
// The child: 20 x 10, anchor at its lower left, margins 1, 2, 3, 4.
TEST_F(LayoutTest, RelativePlacesBesideANamedSiblingWithEachAlignment) {
  // The margin facing the sibling sets the gap. Above: y is 60 + 4 = 64; below: 40 - 2 - 10 = 28;
  // left of: x is 80 - 3 - 20 = 57; right of: 120 + 1 = 121. Along the other axis an aligned edge
  // uses its own margin, as in 120 - 3 - 20 = 97, and a centred one uses both: 90 + 1 - 3 = 88.
  const RelativeCase cases[] = {
      {A::LOCATION_ABOVE_LEFTALIGN, 81, 64},       {A::LOCATION_ABOVE_CENTER, 88, 64},
      {A::LOCATION_ABOVE_RIGHTALIGN, 97, 64},      {A::LOCATION_LEFT_OF_TOPALIGN, 57, 48},
      {A::LOCATION_LEFT_OF_CENTER, 57, 47},        {A::LOCATION_LEFT_OF_BOTTOMALIGN, 57, 44},
      {A::LOCATION_RIGHT_OF_TOPALIGN, 121, 48},    {A::LOCATION_RIGHT_OF_CENTER, 121, 47},
      {A::LOCATION_RIGHT_OF_BOTTOMALIGN, 121, 44}, {A::LOCATION_BELOW_LEFTALIGN, 81, 28},
      {A::LOCATION_BELOW_CENTER, 88, 28},          {A::LOCATION_BELOW_RIGHTALIGN, 97, 28},
  };
  for (const RelativeCase& c : cases) {
    RelativeBox* r = box<RelativeBox>(200, 100);
    // The dependent child comes first: its sibling must still be placed before it.
    Widget* w = child(r, 20, 10, Vec2(0, 0));
    Widget* s = child(r, 40, 20);
    relative(w, c.align, Margin(1, 2, 3, 4), "w", "s");
    relative(s, A::CENTER_IN_PARENT, Margin(), "s");
    r->forceDoLayout();
    SCOPED_TRACE(static_cast<int>(c.align));
    // Checked as well, because the numbers for the child rest on the sibling's box.
    EXPECT_AT(s, 100, 50);
    EXPECT_AT(w, c.x, c.y);
  }
}

TEST_F(LayoutTest, RelativeChainsMissingSiblingsAndCycles) {
  LogCapture log;
  RelativeBox* r = box<RelativeBox>(200, 100);
  // A chain added from its end: c beside b beside a.
  Widget* c = child(r, 40, 20);
  Widget* b = child(r, 40, 20);
  Widget* a = child(r, 40, 20);
  // The order of adding is the reverse of the order of placing, so one run through the children in
  // sequence could not get c right: it needs b, and b needs a.
  relative(c, A::LOCATION_RIGHT_OF_CENTER, Margin(), "c", "b");
  relative(b, A::LOCATION_RIGHT_OF_CENTER, Margin(), "b", "a");
  relative(a, A::CENTER_IN_PARENT, Margin(), "a");
  // No sibling "nope": against the parent's top left instead.
  Widget* lost = child(r, 40, 20);
  relative(lost, A::LOCATION_ABOVE_LEFTALIGN, Margin(), "lost", "nope");
  r->forceDoLayout();
  EXPECT_AT(a, 100, 50);
  // The centre one covers x 80 to 120, so b takes 120 to 160 and c takes 160 to 200, each at its
  // middle.
  EXPECT_AT(b, 140, 50);
  EXPECT_AT(c, 180, 50);
  EXPECT_AT(lost, 20, 90);
  EXPECT_EQ(log.countContaining("no sibling named 'nope'"), 1u);

  // x and y name each other: laid out once, x's sibling taken where it stands (0, 0).
  RelativeBox* loop = box<RelativeBox>(200, 100);
  Widget* x = child(loop, 40, 20);
  Widget* y = child(loop, 40, 20);
  relative(x, A::LOCATION_RIGHT_OF_CENTER, Margin(), "x", "y");
  relative(y, A::LOCATION_RIGHT_OF_CENTER, Margin(), "y", "x");
  loop->forceDoLayout();
  EXPECT_EQ(loop->getLayoutPassCount(), 1u);
  // The search starts at x, which needs y, which needs x again. That closes the loop, so y is
  // placed first, against x still around 0: x ends at 20 and the middle of y is at 40. Then x goes
  // beside y, which ends at 60, and its middle is at 80.
  EXPECT_AT(y, 40, 0);
  EXPECT_AT(x, 80, 0);
  EXPECT_EQ(log.countContaining("cycle"), 1u);
}

TEST_F(LayoutTest, AbsoluteKeepsPositionsAndAppliesPercentages) {
  Layout* l = Layout::create();
  l->setContentSize(Size(200, 100));
  Widget* kept = child(l, 10, 10);
  kept->setPosition(Vec2(33, 44));
  Widget* pct = child(l, 10, 10);
  // Size and position are separate switches, each with its own share of the parent. The plain
  // child has neither, so its position must survive both passes.
  pct->setSizeType(SizeType::PERCENT);
  pct->setSizePercent(Vec2(0.5f, 0.5f));
  pct->setPositionType(PositionType::PERCENT);
  pct->setPositionPercent(Vec2(0.25f, 0.75f));
  l->forceDoLayout();
  EXPECT_AT(kept, 33, 44);
  l->setContentSize(Size(400, 200));
  l->forceDoLayout();
  EXPECT_AT(kept, 33, 44);
  // The shares are taken from the parent's new size: 0.25 of 400 and 0.75 of 200, with a size of
  // half of each side.
  EXPECT_AT(pct, 100, 150);
  EXPECT_EQ(pct->getContentSize(), Size(200, 100));
}

TEST_F(LayoutTest, PercentSizesFollowTheParentAndNestedLayoutsRunAfterIt) {
  VBox* outer = box<VBox>(200, 200);
  HBox* inner = HBox::create();
  inner->setSizeType(SizeType::PERCENT);
  inner->setSizePercent(Vec2(0.5f, 0.5f));
  outer->addChild(inner);
  Widget* leaf = child(inner, 20, 20);
  linear(leaf, G::BOTTOM, Margin());
  outer->forceDoLayout();
  // The inner size has to be settled before the outer column places the box: the top is at 200 and
  // the height is 100, so its lower left comes to y 100.
  EXPECT_EQ(inner->getContentSize(), Size(100, 100));
  EXPECT_AT(inner, 0, 100);  // anchor at its lower left, top of the column
  EXPECT_AT(leaf, 10, 10);
  // The outer pass has run the nested one too, so no second call is needed for the leaf.
  EXPECT_FALSE(inner->isLayoutDirty());

  outer->setContentSize(Size(400, 300));
  outer->forceDoLayout();
  EXPECT_EQ(inner->getContentSize(), Size(200, 150));
  EXPECT_AT(inner, 0, 150);
  // The leaf sits at the inner box's lower left, so the new size does not move it within its
  // parent.
  EXPECT_AT(leaf, 10, 10);
}

TEST_F(LayoutTest, ACleanLayoutDoesNoWorkUntilSomethingChanges) {
  Renderer renderer;
  VBox* v = box<VBox>(100, 100);
  Widget* w = child(v, 10, 10);
  LinearLayoutParameter* p = linear(w, G::NONE, Margin());
  v->visit(&renderer, Mat4::IDENTITY, 0);
  // Taken as a baseline rather than assumed to be 1, so only passes after the first visit count.
  const uint64_t passes = v->getLayoutPassCount();
  EXPECT_FALSE(v->isLayoutDirty());
  for (int i = 0; i < 3; ++i) v->visit(&renderer, Mat4::IDENTITY, 0);
  EXPECT_EQ(v->getLayoutPassCount(), passes);

  // Each change: one more pass at the next visit, and the child moves accordingly.
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run once, in this order, each on what the last one left. The margin change comes
  // first because p stops being the child's parameter as soon as the next step replaces it.
  const Step steps[] = {
      {"parameter", [&] { p->setMargin(Margin(3, 0, 0, 0)); }},
      {"new parameter", [&] { linear(w, G::RIGHT, Margin()); }},
      {"size", [&] { v->setContentSize(Size(120, 100)); }},
      {"child added", [&] { child(v, 5, 5); }},
      {"type", [&] { v->setLayoutType(LayoutType::HORIZONTAL); }},
      {"request", [&] { v->requestDoLayout(); }},
  };
  uint64_t expected = passes;
  for (const Step& s : steps) {
    s.change();
    EXPECT_TRUE(v->isLayoutDirty()) << s.what;
    v->visit(&renderer, Mat4::IDENTITY, 0);
    v->visit(&renderer, Mat4::IDENTITY, 0);
    // Two visits but one pass: the first does the work and clears the dirty flag, the second finds
    // nothing to do. The macro evaluates its arguments once, so the increment is counted once per
    // step.
    EXPECT_EQ(v->getLayoutPassCount(), ++expected) << s.what;
  }
  // Nothing is drawn in this test, so whatever the visits have queued is dropped here.
  renderer.clean();
}

TEST_F(LayoutTest, TheClipRectLimitsHits) {
  Node* root = Node::create();
  Layout* l = Layout::create();
  l->setContentSize(Size(100, 100));
  root->addChild(l);
  Widget* w = child(l, 100, 100, Vec2(0, 0));
  w->setPosition(Vec2(50, 0));
  // The child covers x 50 to 150 and the layout 0 to 100, so 120 is on the child but past the
  // layout's edge, while 60 is on both.
  const Vec2 overhang(120, 50), inside(60, 50);
  EXPECT_TRUE(w->hitTest(overhang));
  // With clipping off the parent sets no limit. The hit test above looks at the widget's own box,
  // and the parent's clip is a question of its own.
  EXPECT_TRUE(w->isClippingParentContainsPoint(overhang));
  l->setClippingEnabled(true);
  EXPECT_FALSE(w->isClippingParentContainsPoint(overhang));
  EXPECT_TRUE(w->isClippingParentContainsPoint(inside));
  EXPECT_EQ(l->getClippingRect(), Rect(0, 0, 100, 100));
}

TEST_F(LayoutTest, BackgroundsAreProtectedChildrenSizedToTheLayout) {
  Layout* l = Layout::create();
  l->setContentSize(Size(50, 40));
  EXPECT_EQ(l->getBackGroundColorNode(), nullptr);
  l->setBackGroundColor(Color3B(10, 20, 30));
  l->setBackGroundColorOpacity(128);
  // The colour and opacity were set while there was no background node. They are kept by the
  // layout and handed to the node that this call creates.
  l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  auto* solid = dynamic_cast<LayerColor*>(l->getBackGroundColorNode());
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(l->getProtectedChildren().size(), 1u);
  EXPECT_EQ(solid->getContentSize(), Size(50, 40));
  EXPECT_EQ(solid->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(solid->getOpacity(), 128);
  // The background stays out of the ordinary children, so code that goes through those does not
  // meet it.
  EXPECT_TRUE(l->getChildren().empty());

  l->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
  l->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
  auto* gradient = dynamic_cast<LayerGradient*>(l->getBackGroundColorNode());
  ASSERT_NE(gradient, nullptr);
  // Still one protected child: the gradient has replaced the solid layer and does not lie on top
  // of it.
  EXPECT_EQ(l->getProtectedChildren().size(), 1u);
  EXPECT_EQ(gradient->getStartColor(), Color3B(255, 0, 0));
  EXPECT_EQ(gradient->getEndColor(), Color3B(0, 0, 255));
  l->setContentSize(Size(70, 30));
  // The new size reaches the background at once, without a layout pass.
  EXPECT_EQ(gradient->getContentSize(), Size(70, 30));

  l->setBackGroundColorType(Layout::BackGroundColorType::NONE);
  EXPECT_EQ(l->getBackGroundColorNode(), nullptr);
  EXPECT_TRUE(l->getProtectedChildren().empty());

  // An image that cannot load changes nothing.
  LogCapture log;
  l->setBackGroundImage("no/such/image.png");
  EXPECT_EQ(l->getBackGroundImageNode(), nullptr);
  EXPECT_EQ(l->getRenderFile().file, "");
}

TEST_F(LayoutTest, FocusMovesByDirectionLoopsAndPassesToChildren) {
  Node* root = Node::create();
  HBox* h = box<HBox>(300, 50);
  root->addChild(h);
  Widget* w[3];
  // Bound by reference, so the loop fills the array itself, from left to right in the box.
  for (auto& each : w) each = child(h, 50, 50);
  h->forceDoLayout();  // centres at x 25, 75, 125
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::RIGHT, w[0]), w[1]);
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::LEFT, w[1]), w[0]);
  // At the end of the row the search gives back the widget it started from, not null.
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::RIGHT, w[2]), w[2]);
  h->setLoopFocus(true);
  // With looping on, both ends lead to the opposite one.
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::RIGHT, w[2]), w[0]);
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::LEFT, w[0]), w[2]);
  // Focus on the layout itself goes on to its first child, unless it keeps it.
  EXPECT_EQ(h->findNextFocusedWidget(FocusDirection::RIGHT, h), w[0]);
  h->setPassFocusToChild(false);
  // Checks only that focus does not go to the first child, and leaves open which widget is
  // returned instead.
  EXPECT_NE(h->findNextFocusedWidget(FocusDirection::RIGHT, h), w[0]);
}

TEST_F(LayoutTest, ParametersCloneWithTheirClassAndValues) {
  auto* r = RelativeLayoutParameter::create();
  r->setAlign(A::LOCATION_BELOW_CENTER);
  r->setRelativeName("me");
  r->setRelativeToWidgetName("you");
  r->setMargin(Margin(1, 2, 3, 4));
  // The result has the base type, so the casts below show that the copy really has the derived
  // class and not just the shared margin.
  LayoutParameter* copy = r->clone();
  auto* rc = dynamic_cast<RelativeLayoutParameter*>(copy);
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->getAlign(), A::LOCATION_BELOW_CENTER);
  EXPECT_EQ(rc->getRelativeName(), "me");
  EXPECT_EQ(rc->getRelativeToWidgetName(), "you");
  EXPECT_TRUE(rc->getMargin().equals(Margin(1, 2, 3, 4)));
  auto* lin = LinearLayoutParameter::create();
  lin->setGravity(G::RIGHT);
  auto* lc = dynamic_cast<LinearLayoutParameter*>(lin->clone());
  ASSERT_NE(lc, nullptr);
  EXPECT_EQ(lc->getGravity(), G::RIGHT);

  // A cloned box keeps its class, type and background.
  VBox* v = box<VBox>(10, 10);
  v->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
  Widget* vc = v->clone();
  ASSERT_NE(dynamic_cast<VBox*>(vc), nullptr);
  EXPECT_EQ(static_cast<Layout*>(vc)->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
  // The copy has a background node without a further call to set the type on it.
  EXPECT_NE(static_cast<Layout*>(vc)->getBackGroundColorNode(), nullptr);
}

// ---------------------------------------------------------------------------
// Layout component

struct ComponentCase {
  const char* what;
  // Runs on the bound component before refreshLayout, so each case sets only what it needs and
  // leaves the rest at its default.
  std::function<void(LayoutComponent*)> setUp;
  Size size;
  Vec2 position;
};

// A 20 x 10 node (anchor centre) in a 200 x 100 parent.
TEST_F(LayoutTest, LayoutComponentPinsToTheParentsEdges) {
  using H = LayoutComponent::HorizontalEdge;
  using V = LayoutComponent::VerticalEdge;
  // Positions are those of the centre. Right and top: 200 - 5 - 10 = 185 and 100 - 7 - 5 = 88.
  // Percent size: the width becomes 100 before the edge is applied, so x is 50 and not 10; y stays
  // 0 with no vertical edge chosen. Stretching: 200 - 10 - 30 = 160 wide, from 10 on, with its
  // middle at 90.
  const ComponentCase cases[] = {
      {"left bottom margins",
       [](LayoutComponent* c) {
         c->setHorizontalEdge(H::Left);
         c->setVerticalEdge(V::Bottom);
         c->setLeftMargin(5);
         c->setBottomMargin(7);
       },
       Size(20, 10), Vec2(15, 12)},
      {"right top margins",
       [](LayoutComponent* c) {
         c->setHorizontalEdge(H::Right);
         c->setVerticalEdge(V::Top);
         c->setRightMargin(5);
         c->setTopMargin(7);
       },
       Size(20, 10), Vec2(185, 88)},
      {"centres",
       [](LayoutComponent* c) {
         c->setHorizontalEdge(H::Center);
         c->setVerticalEdge(V::Center);
       },
       Size(20, 10), Vec2(100, 50)},
      {"percent position",
       [](LayoutComponent* c) {
         c->setPositionPercentXEnabled(true);
         c->setPositionPercentX(0.25f);
         c->setPositionPercentYEnabled(true);
         c->setPositionPercentY(0.5f);
       },
       Size(20, 10), Vec2(50, 50)},
      {"percent size",
       [](LayoutComponent* c) {
         c->setUsingPercentContentSize(true);
         c->setPercentContentSize(Vec2(0.5f, 0.2f));
         c->setHorizontalEdge(H::Left);
       },
       Size(100, 20), Vec2(50, 0)},
      {"stretch between margins",
       [](LayoutComponent* c) {
         c->setStretchWidthEnabled(true);
         c->setLeftMargin(10);
         c->setRightMargin(30);
         c->setStretchHeightEnabled(true);
       },
       Size(160, 100), Vec2(90, 50)},
      {"percent only ignores edges",
       [](LayoutComponent* c) {
         c->setPercentOnlyEnabled(true);
         c->setHorizontalEdge(H::Right);
         c->setPercentWidthEnabled(true);
         // A tenth of 200 is the 20 the node has already, so the position alone shows that the
         // right edge is ignored.
         c->setPercentWidth(0.1f);
       },
       Size(20, 10), Vec2(0, 0)},
      {"inactive",
       [](LayoutComponent* c) {
         c->setActiveEnabled(false);
         c->setHorizontalEdge(H::Right);
       },
       Size(20, 10), Vec2(0, 0)},
  };
  for (const ComponentCase& c : cases) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(node);
    LayoutComponent* component = LayoutComponent::bindLayoutComponent(node);
    ASSERT_NE(component, nullptr);
    c.setUp(component);
    component->refreshLayout();
    EXPECT_EQ(node->getContentSize(), c.size) << c.what;
    EXPECT_FLOAT_EQ(node->getPosition().x, c.position.x) << c.what;
    EXPECT_FLOAT_EQ(node->getPosition().y, c.position.y) << c.what;
  }
}

TEST_F(LayoutTest, LayoutComponentsFollowTheirLayoutsSizeAndBindOnce) {
  Layout* parent = Layout::create();
  parent->setContentSize(Size(200, 100));
  Node* node = Node::create();
  node->setContentSize(Size(20, 10));
  parent->addChild(node);
  LayoutComponent* c = LayoutComponent::bindLayoutComponent(node);
  // A second bind returns the component that is there, so the settings made through either pointer
  // are the same ones.
  EXPECT_EQ(LayoutComponent::bindLayoutComponent(node), c);
  EXPECT_EQ(LayoutComponent::bindLayoutComponent(nullptr), nullptr);
  c->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
  c->refreshLayout();
  EXPECT_FLOAT_EQ(node->getPosition().x, 180);
  parent->setContentSize(Size(300, 100));
  // No refreshLayout call here: resizing the parent layout moves the node by itself, to 300 - 20 =
  // 280.
  EXPECT_FLOAT_EQ(node->getPosition().x, 280);
  // The system switched off: no refresh until it is back.
  Helper::changeLayoutSystemActiveState(false);
  parent->setContentSize(Size(250, 100));
  EXPECT_FLOAT_EQ(node->getPosition().x, 280);
  // The switch is not tied to an object, so it has to be back on before the test ends, or the
  // tests after it would run with it off.
  Helper::changeLayoutSystemActiveState(true);
  // The resize to 250 came while the system was off and has moved nothing, so the layout is asked
  // for explicitly: 250 - 20 = 230.
  Helper::doLayout(parent);
  EXPECT_FLOAT_EQ(node->getPosition().x, 230);
}

// ---------------------------------------------------------------------------
// Helper

TEST_F(LayoutTest, SeeksArePreOrderFromTheRootAndTakeTheFirstMatch) {
  // The tree is root with a and b, and a1 below a, so pre-order gives root, a, a1, b. A search by
  // levels would meet b before a1 and fail the checks on shared tags and names.
  Layout* root = Layout::create();
  root->setTag(1);
  root->setName("root");
  Widget* a = Widget::create();
  Widget* a1 = Widget::create();
  Widget* b = Widget::create();
  root->addChild(a);
  a->addChild(a1);
  root->addChild(b);
  a->setTag(2);
  a1->setTag(3);
  b->setTag(3);  // a1 comes first in pre-order
  a1->setName("deep");
  b->setName("deep");
  a1->setActionTag(9);
  b->setActionTag(9);
  EXPECT_EQ(Helper::seekWidgetByTag(root, 1), root);
  EXPECT_EQ(Helper::seekWidgetByTag(root, 3), a1);
  EXPECT_EQ(Helper::seekWidgetByTag(root, 4), nullptr);
  // A null root is accepted and gives null, the same as no match.
  EXPECT_EQ(Helper::seekWidgetByTag(nullptr, 1), nullptr);
  EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
  EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), a1);
  EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 9), a1);
}

TEST_F(LayoutTest, SubstringsCountCodePointsAndClampToTheText) {
  struct Case {
    const char* text;
    size_t start, length;
    const char* want;
  } cases[] = {
      {"abc", 1, 1, "b"},
      {"h\xC3\xA9llo \xE2\x82\xAC!", 1, 3, "\xC3\xA9ll"},
      {"h\xC3\xA9llo \xE2\x82\xAC!", 6, 5, "\xE2\x82\xAC!"},
      {"\xF0\x9F\x98\x80x", 0, 1, "\xF0\x9F\x98\x80"},
      {"abc", 3, 1, ""},
      {"abc", 9, 1, ""},
      {"abc", 0, static_cast<size_t>(-1), "abc"},
      {"", 0, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::getSubStringOfUTF8String(c.text, c.start, c.length), c.want) << c.text;
}

TEST_F(LayoutTest, CapInsetsAreKeptInsideTheTexture) {
  struct Case {
    Rect insets;
    Size texture;
    Rect want;
  } cases[] = {
      {Rect(2, 2, 4, 4), Size(10, 10), Rect(2, 2, 4, 4)}, {Rect(0, 0, 10, 10), Size(4, 4), Rect(0, 0, 4, 4)},
      {Rect(3, 1, 10, 10), Size(4, 4), Rect(3, 1, 1, 3)}, {Rect(-2, -2, 3, 3), Size(4, 4), Rect(0, 0, 3, 3)},
      {Rect(9, 9, 1, 1), Size(4, 4), Rect(4, 4, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::restrictCapInsetRect(c.insets, c.texture), c.want);
}

}  // namespace
