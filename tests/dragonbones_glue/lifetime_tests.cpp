// What the slot glue and the atlas keep alive: a node's enter and exit
// handlers (a script's, in a game) may dispose of the armature or change the
// slot while the glue adds or removes nodes; a child armature may go on its
// own; the texture cache may drop an atlas image. Nothing the glue still
// uses is freed under it (the sanitizer build checks).

#include <functional>
#include <string>

#include "GlueWorld.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace dbglue {
namespace {

class DBGlueLifetime : public GlueWorld {};

// A node whose enter and exit run a handler once, as a script's overrides would.
class HandlerNode : public mirel2d::Node {
 public:
  static HandlerNode* create() {
    auto* node = new HandlerNode();
    node->init();
    node->autorelease();
    return node;
  }
  std::function<void()> onEnterOnce, onExitOnce;
  void onEnter() override {
    Node::onEnter();
    run(onEnterOnce);
  }
  void onExit() override {
    run(onExitOnce);
    Node::onExit();
  }

 private:
  static void run(std::function<void()>& handler) {
    std::function<void()> once;
    once.swap(handler);
    if (once) once();
  }
};

TEST_F(DBGlueLifetime, NodeHandlersMayDisposeOrChangeWhileTheGlueSwaps) {
  struct Case {
    const char* what;
    // Sets the handlers of `shown` (the display set on slot img); `other` is a spare node.
    std::function<void(MXArmatureDisplay*, HandlerNode* shown, HandlerNode* other)> arm;
    bool disposed;
  } cases[] = {
      {"the shown node's enter disposes of the armature",
       [](MXArmatureDisplay* d, HandlerNode* shown, HandlerNode*) { shown->onEnterOnce = [d] { d->dispose(); }; },
       true},
      {"the shown node's enter shows another node in its place",
       [](MXArmatureDisplay* d, HandlerNode* shown, HandlerNode* other) {
         shown->onEnterOnce = [d, other] { slotOf(d->getArmature(), "img")->setDisplay(other, DisplayType::Image); };
       },
       false},
      {"the raw sprite's exit disposes of the armature",
       [](MXArmatureDisplay* d, HandlerNode*, HandlerNode*) {
         // The raw sprite leaves as the new node comes: its exit stands for the node's handler.
         auto* leaving = HandlerNode::create();
         leaving->onExitOnce = [d] { d->dispose(); };
         spriteOf(slotOf(d->getArmature(), "img"))->addChild(leaving);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MXArmatureDisplay* display = build("stage");
    mirel2d::RefPtr<MXArmatureDisplay> heldDisplay(display);
    display->onEnter();  // running: added nodes enter at once
    mirel2d::RefPtr<HandlerNode> shown(HandlerNode::create()), other(HandlerNode::create());
    c.arm(display, shown.get(), other.get());
    MXSlot* img = slotOf(display->getArmature(), "img");
    img->setDisplay(shown.get(), DisplayType::Image);
    drainPool();  // the nodes' last references are the glue's own and the test's
    if (c.disposed) {
      EXPECT_EQ(display->getArmature(), nullptr);
      display->onExit();
      continue;
    }
    Armature* armature = display->getArmature();
    ASSERT_NE(armature, nullptr);
    armature->advanceTime(0.1f);
    EXPECT_EQ(img->getDisplay(), other.get());
    EXPECT_EQ(other->getParent(), display);
    EXPECT_EQ(shown->getParent(), nullptr);
    display->onExit();
    display->dispose();
  }
}

// A child armature shown by a slot and disposed on its own: its node goes
// with it, and the slot's later work (visibility, blend, colour) reaches
// only nodes that are alive.
TEST_F(DBGlueLifetime, AChildArmatureDisposedOnItsOwnLeavesNoNodeBehind) {
  MXArmatureDisplay* display = build("stage");
  Armature* armature = display->getArmature();
  MXSlot* kid = slotOf(armature, "kid");
  Armature* child = kid->getChildArmature();
  ASSERT_NE(child, nullptr);
  child->dispose();
  drainPool();
  armature->getBone("arm")->setVisible(false);
  kid->applyBlendMode();
  kid->applyColor();
  armature->advanceTime(0.1f);
  EXPECT_EQ(kid->getChildArmature(), nullptr);
  armature->getBone("arm")->setVisible(true);
  display->dispose();
}

// The texture cache dropping an atlas image the atlas still names: the
// atlas keeps it, and the slots draw from it.
TEST_F(DBGlueLifetime, AnAtlasKeepsItsImageWhenTheCacheDropsIt) {
  auto* atlas = dynamic_cast<MXTextureAtlasData*>(factory->getTextureAtlasData("glue")->front());
  ASSERT_NE(atlas, nullptr);
  mirel2d::Texture2D* texture = atlas->texture;
  ASSERT_NE(texture, nullptr);
  mirel2d::TextureCache::getInstance()->removeTexture(texture);
  MXArmatureDisplay* display = build("stage");
  MXSlot* img = slotOf(display->getArmature(), "img");
  EXPECT_EQ(spriteOf(img)->getTexture(), texture);
  EXPECT_GT(texture->getPixelsWide(), 0);
  display->dispose();
}

}  // namespace
}  // namespace dbglue
