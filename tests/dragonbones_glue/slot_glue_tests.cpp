// What the slot glue does to engine nodes: pivots, matrices, colours, blend
// functions, display swaps, meshes and culling.

#include <cstring>
#include <vector>

#include "GlueWorld.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace dbglue {
namespace {

using mirel2d::BlendFunc;
using mirel2d::Mat4;
using mirel2d::Vec3;

// Sets slot state by hand and reads back what the glue wrote to the engine nodes. Most tests
// follow one pattern: build an armature, change a display, colour, bone or offset, let the glue
// apply it, then check the sprite. Changes are applied either by advancing the armature or by
// calling a single step such as applyTransform or refreshMesh, which leaves hand-set values alone.
// The runtime's y axis points down and the engine's up, so many expected values carry a flipped
// sign. Culling is tested on a sprite without an armature.
class DBGlueSlot : public GlueWorld {};

TEST_F(DBGlueSlot, PivotCases) {
  // Scale 2 data beside the scale-1 data: "rotated without frame" reads the unscaled size.
  const std::string text = readFile(dataPath("glue.json"));
  ASSERT_NE(factory->parseDragonBonesData(text.c_str(), "glue2", 2.f), nullptr);
  struct Case {
    const char* what;
    const char* data;
    const char* slot;
    int index;
    float px, py;
  } cases[] = {
      // 16×16, relative 0.5, data offset x -40: (8, 8 - 16).
      {"relative image", "glue", "img", 0, 8.f, -8.f},
      {"relative 100×50 region", "glue", "img", 1, 50.f, -25.f},
      // rot 16×8 rotated, no frame, scale 2: w = 8, h = 16 unscaled; y - 2·8.
      {"rotated, no frame, scale 2", "glue2", "shapes", 0, 4.f, -8.f},
      // framed: frame 12×16 ·2 → (12, 16), + frame (-2, -4)·2, y - 2·8.
      {"framed, scale 2", "glue2", "shapes", 1, 8.f, -8.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Armature* armature = factory->buildArmature("stage", c.data);
    ASSERT_NE(armature, nullptr);
    MXSlot* slot = slotOf(armature, c.slot);
    ASSERT_NE(slot, nullptr);
    slot->setDisplayIndex(c.index);
    // A step of zero applies the new display index without moving an animation.
    armature->advanceTime(0.f);
    // The pivot's y is reduced by the region's height. For the 100×50 region, x is 0.5·100 = 50
    // and y is 0.5·50 - 50 = -25.
    EXPECT_FLOAT_EQ(slot->_pivotX, c.px);
    EXPECT_FLOAT_EQ(slot->_pivotY, c.py);
    EXPECT_TRUE(spriteOf(slot)->isVisible());
    armature->dispose();
  }
}

TEST_F(DBGlueSlot, ReplacementDisplayAddsTheRawOffset) {
  MXArmatureDisplay* display = build("stage");
  ASSERT_NE(display, nullptr);
  MXSlot* slot = slotOf(display->getArmature(), "img");
  // Borrowed by the test, so it has to stay valid for as long as the slot's list points to it. The
  // slot gets the plain pointer.
  DisplayData* replacement = BaseObject::borrowObject<DisplayData>();
  replacement->texture = factory->findTextureData("glue", "green");
  replacement->pivot = Point{0.5f, 0.5f};
  replacement->transform.x = 5.f;
  replacement->transform.y = 2.f;
  slot->_replacedDisplayDataSet = {replacement};
  // The list was written straight into the field, so the slot is marked by hand for the next step
  // to work the display out again.
  slot->invalidUpdate();
  display->getArmature()->advanceTime(0.f);
  // 8 + (-40 - 5), 8 - 16 + (20 - 2)
  EXPECT_FLOAT_EQ(slot->_pivotX, -37.f);
  EXPECT_FLOAT_EQ(slot->_pivotY, 10.f);
  // Takes the pointer out of the slot before the armature is disposed of, so that the test can
  // return the data itself.
  slot->_replacedDisplayDataSet.clear();
  display->dispose();
  // The region belongs to the factory's atlas, so the link is cut before the data goes back to the
  // pool.
  replacement->texture = nullptr;
  replacement->returnToPool();
}

TEST_F(DBGlueSlot, MatrixSignsAgainstTheNodeTransform) {
  MXArmatureDisplay* display = build("stage");
  MXSlot* slot = slotOf(display->getArmature(), "img");
  struct Case {
    float a, b, c, d, tx, ty;
  } cases[] = {{1, 0, 0, 1, 10, 20}, {0, 1, -1, 0, -5, 7}, {2, 0.5f, -0.25f, 1.5f, 3, -9}};
  // A shift, a quarter turn and an uneven skew, so swapped or wrongly signed entries show up. In
  // the last row the pivot lands on (3, 9), one unit along x adds (2, -0.5) and one unit down adds
  // (-0.25, -1.5).
  for (const Case& k : cases) {
    *slot->globalTransformMatrix = Matrix{k.a, k.b, k.c, k.d, k.tx, k.ty};
    // Called directly, so the matrix set above is applied as it stands, with no armature step in
    // between that could work it out again from the bone.
    slot->applyTransform();
    const Mat4& m = spriteOf(slot)->getNodeToParentTransform();
    // The pivot lands on the slot's origin, y turned up.
    const Vec3 pivot = m.transformPoint(Vec3(slot->_pivotX, -slot->_pivotY, 0.f));
    EXPECT_NEAR(pivot.x, k.tx, 1e-4);
    EXPECT_NEAR(pivot.y, -k.ty, 1e-4);
    // One unit along the image's x goes along the runtime's x axis (a, b), y flipped.
    const Vec3 step = m.transformPoint(Vec3(slot->_pivotX + 1.f, -slot->_pivotY, 0.f));
    EXPECT_NEAR(step.x - pivot.x, k.a, 1e-4);
    EXPECT_NEAR(step.y - pivot.y, -k.b, 1e-4);
    // And one unit down in the runtime (y + 1) goes along (c, d), flipped.
    const Vec3 down = m.transformPoint(Vec3(slot->_pivotX, -slot->_pivotY - 1.f, 0.f));
    EXPECT_NEAR(down.x - pivot.x, k.c, 1e-4);
    EXPECT_NEAR(down.y - pivot.y, -k.d, 1e-4);
  }
  display->dispose();
}

TEST_F(DBGlueSlot, ColourIsTruncatedTimes255) {
  MXArmatureDisplay* display = build("stage");
  MXSlot* slot = slotOf(display->getArmature(), "img");
  struct Case {
    float multiplier;
    int expected;
  } cases[] = {{1.f, 255}, {0.999f, 254}, {0.5f, 127}, {0.f, 0}, {2.f, 254}};
  // The product is cut, not rounded: 0.999·255 = 254.745 gives 254 and 0.5·255 = 127.5 gives 127.
  // A multiplier of 2 is not clamped: 510 wraps in a byte to 510 - 256 = 254.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    ColorTransform color;
    color.alphaMultiplier = color.redMultiplier = color.greenMultiplier = color.blueMultiplier = c.multiplier;
    slot->_setColor(color);
    display->getArmature()->advanceTime(0.f);
    EXPECT_EQ(spriteOf(slot)->getOpacity(), c.expected);
    EXPECT_EQ(spriteOf(slot)->getColor().r, c.expected);
    EXPECT_EQ(spriteOf(slot)->getColor().g, c.expected);
    EXPECT_EQ(spriteOf(slot)->getColor().b, c.expected);
  }
  display->dispose();
}

TEST_F(DBGlueSlot, AdditiveBlending) {
  MXArmatureDisplay* display = build("stage");
  Armature* armature = display->getArmature();
  MXSlot* glow = slotOf(armature, "glow");
  // Source and destination factors both one: premultiplied colours already contain their alpha, so
  // they are added as they are.
  const BlendFunc oneOne{1, 1};
  ASSERT_TRUE(spriteOf(glow)->getTexture()->hasPremultipliedAlpha());
  EXPECT_EQ(spriteOf(glow)->getBlendFunc(), oneOne) << "premultiplied atlas image";

  // A straight-alpha texture put in place of the atlas's.
  auto* straight = new mirel2d::Texture2D();
  // As large as the atlas image, 128×128 with four bytes a pixel, so the regions' coordinates also
  // fit the replacement.
  const std::vector<unsigned char> pixels(128 * 128 * 4, 255);
  ASSERT_TRUE(straight->initWithData(pixels.data(), static_cast<ssize_t>(pixels.size()),
                                     mirel2d::Texture2D::PixelFormat::RGBA8888, 128, 128, mirel2d::Size(128, 128)));
  ASSERT_FALSE(straight->hasPremultipliedAlpha());
  armature->replaceTexture(straight);
  // The slots are marked so that the step below applies the replacement texture and chooses the
  // blend function again for straight alpha.
  armature->invalidUpdate("", true);
  armature->advanceTime(0.f);
  EXPECT_EQ(spriteOf(glow)->getTexture(), straight);
  EXPECT_EQ(spriteOf(glow)->getBlendFunc(), BlendFunc::ADDITIVE) << "straight texture";

  // Back to mode 0: the additive function stays.
  glow->_blendMode = BlendMode::Normal;
  glow->applyBlendMode();
  EXPECT_EQ(spriteOf(glow)->getBlendFunc(), BlendFunc::ADDITIVE);
  // Takes the test's texture out of the armature before the test gives up its own reference at the
  // end.
  armature->replaceTexture(nullptr);

  // A child armature takes its slot's mode into every slot.
  MXSlot* kid = slotOf(armature, "kid");
  ASSERT_NE(kid->getChildArmature(), nullptr);
  MXSlot* dot = slotOf(kid->getChildArmature(), "dot");
  const BlendFunc before = spriteOf(dot)->getBlendFunc();
  EXPECT_NE(before, oneOne);
  // The mode is set on the outer slot alone. applyBlendMode must carry it into the child armature,
  // where "dot" ends up with both the mode and the function.
  kid->_blendMode = BlendMode::Add;
  kid->applyBlendMode();
  EXPECT_EQ(dot->_blendMode, BlendMode::Add);
  EXPECT_EQ(spriteOf(dot)->getBlendFunc(), oneOne);
  kid->_blendMode = BlendMode::Normal;
  kid->applyBlendMode();
  EXPECT_EQ(dot->_blendMode, BlendMode::Normal);
  EXPECT_EQ(spriteOf(dot)->getBlendFunc(), oneOne) << "mode 0 leaves the function";
  display->dispose();
  straight->release();
}

TEST_F(DBGlueSlot, SwapKeepsTheZOrderAndVisibilityFollowsTheBone) {
  MXArmatureDisplay* display = build("stage");
  Armature* armature = display->getArmature();
  MXSlot* img = slotOf(armature, "img");
  DBMXSprite* raw = spriteOf(img);
  ASSERT_EQ(raw->getParent(), display);
  const int z = raw->getLocalZOrder();
  EXPECT_EQ(z, 0) << "first slot's z-order";
  MXSlot* glow = slotOf(armature, "glow");
  EXPECT_EQ(spriteOf(glow)->getLocalZOrder(), 2);

  auto* node = mirel2d::Node::create();
  // Works on a copy of the list: entry 0 is exchanged and the whole list handed back, so the other
  // displays keep their indices.
  std::vector<DisplayPair> list = img->getDisplayList();
  list[0] = DisplayPair(toDisplay(node), DisplayType::Image);
  img->setDisplayList(list);
  armature->advanceTime(0.f);
  EXPECT_EQ(node->getParent(), display);
  EXPECT_EQ(node->getLocalZOrder(), z);
  // The raw sprite has left the tree but still exists, since the slot goes on holding it while
  // another node is shown.
  EXPECT_EQ(raw->getParent(), nullptr);
  EXPECT_EQ(img->renderDisplay, node);

  // Bone visibility reaches what the slots under the bone show.
  Bone* arm = armature->getBone("arm");
  MXSlot* kid = slotOf(armature, "kid");
  // Visibility reaches the nodes at once; there is no armature step between this call and the
  // checks.
  arm->setVisible(false);
  EXPECT_FALSE(spriteOf(glow)->isVisible());
  EXPECT_FALSE(kid->renderDisplay->isVisible());
  EXPECT_TRUE(node->isVisible()) << "under another bone";
  arm->setVisible(true);
  EXPECT_TRUE(spriteOf(glow)->isVisible());
  EXPECT_TRUE(kid->renderDisplay->isVisible());
  display->dispose();
}

TEST_F(DBGlueSlot, EmptyPathForMissingDataRegionOrIndex) {
  MXArmatureDisplay* display = build("stage");
  Armature* armature = display->getArmature();
  MXSlot* img = slotOf(armature, "img");
  DBMXSprite* sprite = spriteOf(img);
  struct Case {
    const char* what;
    int index;
  } cases[] = {{"region missing from the atlas", 2}, {"index past the list", 7}, {"negative index", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes back to the valid image first. Without that, the sprite would still be hidden from the
    // row before and the next row would prove nothing.
    img->setDisplayIndex(0);
    armature->advanceTime(0.f);
    ASSERT_TRUE(sprite->isVisible());
    img->setDisplayIndex(c.index);
    armature->advanceTime(0.f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(img->_pivotX, 0.f);
    EXPECT_FLOAT_EQ(img->_pivotY, 0.f);
  }
  display->dispose();
}

TEST_F(DBGlueSlot, PlainMeshUvsAndBounds) {
  MXArmatureDisplay* display = build("stage");
  MXSlot* mesh = slotOf(display->getArmature(), "mesh");
  DBMXSprite* sprite = spriteOf(mesh);
  ASSERT_TRUE(sprite->hasMeshPolygon());
  const auto& tri = sprite->getPolygonInfo().getTriangles();
  ASSERT_EQ(tri.verts.size(), 4u);
  EXPECT_EQ(tri.indices, (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
  // green is (16, 0, 16, 16) in a 128×128 atlas: u = (U·16 + 16)/128.
  const float u[4] = {0.125f, 0.25f, 0.25f, 0.125f}, v[4] = {0.f, 0.f, 0.125f, 0.125f};
  // The data has y from -30 to -14 pointing down, which becomes 30 to 14 here. The bounds below
  // therefore start at the smaller value, 14.
  const float x[4] = {20, 36, 36, 20}, y[4] = {30, 30, 14, 14};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(tri.verts[i].texCoords.u, u[i]) << i;
    EXPECT_FLOAT_EQ(tri.verts[i].texCoords.v, v[i]) << i;
    EXPECT_FLOAT_EQ(tri.verts[i].vertices.x, x[i]) << i;
    EXPECT_FLOAT_EQ(tri.verts[i].vertices.y, y[i]) << i;
  }
  const mirel2d::Rect r = sprite->getPolygonInfo().rect;
  EXPECT_FLOAT_EQ(r.x, 20.f);
  EXPECT_FLOAT_EQ(r.y, 14.f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 16.f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 16.f);

  // Hand-set deform offsets move every vertex, y flipped; the slot does not move.
  const Mat4 before = sprite->getNodeToParentTransform();
  // Two floats for each of the four vertices, dx then dy, so vertex 1 owns entries 2 and 3.
  mesh->_ffdVertices.assign(8, 0.f);
  mesh->_ffdVertices[2] = 4.f;  // vertex 1: dx 4
  mesh->_ffdVertices[3] = 2.f;  //           dy 2
  mesh->refreshMesh();
  // x is 36 + 4 = 40 and y is 30 - 2 = 28. The mesh now spans 20 to 40, so the width grows to 20,
  // while vertex 0 at 30 keeps the height at 16.
  EXPECT_FLOAT_EQ(sprite->getPolygonInfo().getTriangles().verts[1].vertices.x, 40.f);
  EXPECT_FLOAT_EQ(sprite->getPolygonInfo().getTriangles().verts[1].vertices.y, 28.f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 20.f);
  EXPECT_EQ(0, std::memcmp(before.m, sprite->getNodeToParentTransform().m, sizeof before.m));

  // Neither weights nor offsets: nothing is recomputed and the size stays.
  mesh->_ffdVertices.clear();
  mesh->refreshMesh();
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 20.f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 16.f);
  display->dispose();
}

TEST_F(DBGlueSlot, SkinnedMeshSumsBonesWithDeform) {
  MXArmatureDisplay* display = build("skinned");
  Armature* armature = display->getArmature();
  MXSlot* slot = slotOf(armature, "skin");
  DBMXSprite* sprite = spriteOf(slot);
  ASSERT_TRUE(sprite->hasMeshPolygon());
  // Looks the triangles up anew on each call and returns a copy, so calls after the update see the
  // recomputed vertices.
  auto vertex = [&](int i) { return sprite->getPolygonInfo().getTriangles().verts[i].vertices; };
  // In the bind pose every vertex sits where the data put it (y up).
  const float x[4] = {0, 10, 10, 0}, y[4] = {0, 0, -10, -10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(vertex(i).x, x[i], 1e-4) << i;
    EXPECT_NEAR(vertex(i).y, y[i], 1e-4) << i;
  }
  // The bones already put the vertices in the armature's space, so the sprite itself has to stay
  // at the origin or the offset would count twice.
  EXPECT_EQ(sprite->getPosition(), mirel2d::Vec2(0.f, 0.f));

  // b1 moves 6 along x: vertex 1 half weighted (+3), vertex 2 fully (+6).
  // Deform (1, 2) on every bone reference adds (1, -2) to each weighted sum.
  armature->getBone("b1")->offset.x = 6.f;
  armature->getBone("b1")->invalidUpdate();
  // Keeps the size the slot gave the list. A skinned mesh has one pair for each bone reference, so
  // a vertex bound to two bones owns two pairs.
  slot->_ffdVertices.assign(slot->_ffdVertices.size(), 0.f);
  for (std::size_t k = 0; k + 1 < slot->_ffdVertices.size(); k += 2) {
    slot->_ffdVertices[k] = 1.f;
    slot->_ffdVertices[k + 1] = 2.f;
  }
  armature->advanceTime(0.f);
  // Vertex 1 gets 10 + 3 + 1 = 14 and vertex 2 gets 10 + 6 + 1 = 17. Both references of vertex 1
  // carry the same deform, so its weights add up to one full (1, -2). The bounds then run from 1
  // to 17, which is the width of 16 below.
  const float mx[4] = {1, 14, 17, 1}, my[4] = {-2, -2, -12, -12};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(vertex(i).x, mx[i], 1e-4) << i;
    EXPECT_NEAR(vertex(i).y, my[i], 1e-4) << i;
  }
  EXPECT_FLOAT_EQ(sprite->getPolygonInfo().rect.x, 1.f);
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 16.f);
  display->dispose();
}

TEST_F(DBGlueSlot, CullingMarginAndKeptResult) {
  auto* sprite = DBMXSprite::create();
  sprite->setTexture(mirel2d::TextureCache::getInstance()->addImage(dataPath("glue.png")));
  sprite->setTextureRect(mirel2d::Rect(0, 0, 16, 16));
  mirel2d::Renderer* renderer = mirel2d::Director::getInstance()->getRenderer();
  const mirel2d::Vec2 origin = mirel2d::Director::getInstance()->getVisibleOrigin();
  struct Case {
    const char* what;
    float x;
    uint32_t flags;
    bool drawn;
  } cases[] = {
      {"inside", origin.x + 100.f, 1, true},
      // Centre 5 left of the edge, within the half width of 8.
      {"outside, within the margin", origin.x - 13.f, 1, true},
      {"beyond the margin", origin.x - 30.f, 1, false},
      {"moved in without a transform change keeps the result", origin.x + 100.f, 0, false},
      {"transform change tests again", origin.x + 100.f, 1, true},
      {"moved out without a transform change keeps the result", origin.x - 300.f, 0, true},
  };
  // The rows use one sprite and depend on their order. A row with flags 0 expects the answer of
  // the row before it, whatever its own position: not drawn after "beyond the margin", drawn after
  // the repeated test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mat4 transform = Mat4::IDENTITY;
    // Entries 12 and 13 hold the translation, which places the sprite's lower left corner. At -13
    // the centre is at -13 + 8 = -5, inside the margin of 8; at -30 it is at -22, outside.
    transform.m[12] = c.x;
    transform.m[13] = origin.y + 100.f;
    // Empties the queue so that the count below covers this one draw.
    renderer->clean();
    sprite->draw(renderer, transform, c.flags);
    EXPECT_EQ(renderer->getQueuedCommandCount(), c.drawn ? 1u : 0u);
    EXPECT_EQ(sprite->isInsideBounds(), c.drawn);
  }
  // Drops the last queued command before TearDown drains the pool and frees the sprite it came
  // from.
  renderer->clean();
}

}  // namespace
}  // namespace dbglue
