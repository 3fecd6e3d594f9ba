// The skeleton nodes against the engine: commands queued per attachment,
// their colours and blend pairs, the pooled batch, render data, page
// textures, broken files, and listener bookkeeping.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <functional>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "glue/spine/AttachmentVertices.h"
#include "glue/spine/SkeletonAnimation.h"
#include "glue/spine/SkeletonBatch.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace mirel2d;
using spine::SkeletonAnimation;
using spine::SkeletonBatch;
using spine::SkeletonRenderer;

namespace {

// Builds skeleton nodes from scratch copies of the hero files and inspects the commands, textures
// and listener calls they produce. The fixture fills a temporary folder, a test creates a node
// from it, and drawn() turns one draw into the list of pooled commands it took from the shared
// SkeletonBatch. Those commands may be reused once the pool is rewound, which afterDraw() brings
// about by sending the director's after-draw event, so tests read first and rewind afterwards.
// Batch, texture cache, renderer queue and autorelease pool are shared by the whole process, so
// TearDown empties them between tests.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode keeps every byte as given, which hero.skel needs when it is copied through this pair
// of helpers. The stream closes on return, so the file is complete before a node reads it.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Writes an opaque white picture: every byte of the w * h * 4 buffer is 255, so a 64 x 64 page
// takes 16384 bytes. It returns void because the ASSERT macros leave the function with a plain
// return.
void write_png(const std::string& path, int w, int h) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
  Image image;
  ASSERT_TRUE(image.initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8));
  ASSERT_TRUE(image.saveToFile(path, false));
}

class SpineGlue : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/spine_glue_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // Tests work on copies, so one may delete a page or add broken files beside them without
    // touching the source data.
    for (const char* name : {"hero.atlas", "hero.json", "hero.skel"})
      write_file(dir + "/" + name, read_file(std::string(SPINE_TEST_DATA) + "/" + name));
    write_png(dir + "/hero.png", 64, 64);
    // The blue skin's head lives on this second page, which lets a test take away one page and
    // leave the rest of the skeleton drawable.
    write_png(dir + "/hero2.png", 32, 16);
    director = Director::getInstance();
    // Starts the test at the pool's first command, whatever was queued before it.
    SkeletonBatch::sharedBatch()->rewind();
  }
  void TearDown() override {
    // The renderer's queue goes first, because draw() put commands into it that live in the
    // batch's pool. The batch is destroyed only after the queue and the autoreleased nodes are
    // gone.
    director->getRenderer()->clean();
    PoolManager::getInstance()->getCurrentPool()->clear();
    SkeletonBatch::destroyInstance();
    director->getTextureCache()->removeAllTextures();
    std::string cmd = "rm -rf '" + dir + "'";
    (void)system(cmd.c_str());
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Draws a node once and lists the commands it queued, in order.
  std::vector<const SkeletonBatch::Command*> drawn(SkeletonRenderer* node) {
    // The pool is a linked list with a spare command at its end, so the range from here up to the
    // new next free command is what this draw queued. Three attachments give three entries; a draw
    // that queues nothing leaves both ends equal and the list empty.
    const SkeletonBatch::Command* from = SkeletonBatch::sharedBatch()->nextFreeCommand();
    node->draw(director->getRenderer(), Mat4::IDENTITY, 0);
    std::vector<const SkeletonBatch::Command*> out;
    for (const SkeletonBatch::Command* c = from; c != SkeletonBatch::sharedBatch()->nextFreeCommand(); c = c->next)
      out.push_back(c);
    // The pointers still belong to the batch: a later draw after a rewind fills the same commands
    // again, and destroyInstance() ends them.
    return out;
  }

  // Stands in for the end of a director frame: the batch answers the event by going back to its
  // first command.
  void afterDraw() { director->getEventDispatcher()->dispatchCustomEvent(Director::EVENT_AFTER_DRAW); }

  std::string dir;
  // The process-wide instance, borrowed and not owned; null until SetUp has run.
  Director* director = nullptr;
};

// Channels widened to int, so they compare with plain numbers and print as numbers when a check
// fails.
struct Bytes {
  int r, g, b, a;
};
// The vertex index is not checked against vertCount, so a caller must stay below it; 0 suits any
// command with at least one vertex.
Bytes bytes_of(const SkeletonBatch::Command* c, int vertex = 0) {
  const Color4B& k = c->triangles->verts[vertex].colors;
  return {k.r, k.g, k.b, k.a};
}

}  // namespace

// With premultiplied alpha the opacity scales all four channels, so a white body at opacity 51
// gives 255 x 51 / 255 = 51 in each. Without it only alpha changes, giving 255, 255, 255, 51.
TEST_F(SpineGlue, VertexColourBytesFollowOpacityAndPremultipliedAlpha) {
  struct Case {
    bool premultiplied;
    uint8_t opacity;
    Bytes body;
  } cases[] = {
      {true, 255, {255, 255, 255, 255}}, {true, 0, {0, 0, 0, 0}},        {true, 51, {51, 51, 51, 51}},
      {false, 51, {255, 255, 255, 51}},  {false, 0, {255, 255, 255, 0}},
  };
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  // Poses the bones by hand, since this test never calls update() on the node.
  node->updateWorldTransform();
  for (const Case& c : cases) {
    node->setOpacityModifyRGB(c.premultiplied);
    node->setOpacity(c.opacity);
    auto commands = drawn(node.get());
    // Also holds for the opacity 0 cases: a fully transparent node still queues its three
    // commands. It is an ASSERT because commands[0] is read next.
    ASSERT_EQ(commands.size(), 3u) << "body, head and cape";
    Bytes b = bytes_of(commands[0]);
    EXPECT_EQ(b.r, c.body.r);
    EXPECT_EQ(b.g, c.body.g);
    EXPECT_EQ(b.b, c.body.b);
    EXPECT_EQ(b.a, c.body.a);
    afterDraw();
  }
  // The head slot's colour (ff8080) multiplies in; the node's own colour too.
  node->setOpacityModifyRGB(false);
  node->setOpacity(255);
  node->setColor(Color3B(255, 0, 255));
  auto commands = drawn(node.get());
  // Commands follow the draw order, so index 1 is the head. Red is 255 x 255 / 255 = 255, green
  // 128 x 0 / 255 = 0 and blue 128 x 255 / 255 = 128.
  Bytes head = bytes_of(commands[1]);
  EXPECT_EQ(head.r, 255);
  EXPECT_EQ(head.g, 0);
  EXPECT_EQ(head.b, 128);
  EXPECT_EQ(head.a, 255);
  afterDraw();
}

// Only normal and additive change their source factor with premultiplied alpha: GL_ONE when the
// colour already carries its alpha, GL_SRC_ALPHA when blending still has to apply it. Multiply and
// screen expect one pair for both settings.
TEST_F(SpineGlue, BlendPairsFollowTheSlotModeAndPremultipliedAlpha) {
  struct Case {
    spBlendMode mode;
    bool premultiplied;
    uint32_t src, dst;
  } cases[] = {
      {SP_BLEND_MODE_NORMAL, true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      {SP_BLEND_MODE_NORMAL, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
      {SP_BLEND_MODE_ADDITIVE, true, GL_ONE, GL_ONE},
      {SP_BLEND_MODE_ADDITIVE, false, GL_SRC_ALPHA, GL_ONE},
      {SP_BLEND_MODE_MULTIPLY, true, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
      {SP_BLEND_MODE_MULTIPLY, false, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
      {SP_BLEND_MODE_SCREEN, true, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
      {SP_BLEND_MODE_SCREEN, false, GL_ONE, GL_ONE_MINUS_SRC_COLOR},
  };
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  // The fixture's head slot is additive.
  EXPECT_EQ(node->findSlot("head")->data->blendMode, SP_BLEND_MODE_ADDITIVE);
  for (const Case& c : cases) {
    // The mode is written to the slot's setup data, not to the slot, so it stays in force for
    // later draws until something sets it again.
    node->findSlot("body")->data->blendMode = c.mode;
    node->setOpacityModifyRGB(c.premultiplied);
    auto commands = drawn(node.get());
    ASSERT_EQ(commands.size(), 3u);
    // This refers into a pooled command, so both factors are checked before afterDraw() frees the
    // command for reuse.
    const BlendFunc& blend = commands[0]->trianglesCommand->getBlendType();
    EXPECT_EQ(blend.src, c.src) << c.mode << " " << c.premultiplied;
    EXPECT_EQ(blend.dst, c.dst) << c.mode << " " << c.premultiplied;
    afterDraw();
  }
  // The node's own blend function plays no part.
  node->setBlendFunc(BlendFunc::ADDITIVE);
  // The loop's last case left the slot on screen, so normal has to be put back before the expected
  // pair can be the premultiplied one.
  node->findSlot("body")->data->blendMode = SP_BLEND_MODE_NORMAL;
  node->setOpacityModifyRGB(true);
  EXPECT_EQ(drawn(node.get())[0]->trianglesCommand->getBlendType(), BlendFunc::ALPHA_PREMULTIPLIED);
  afterDraw();
}

TEST_F(SpineGlue, PoolGrowsToOneMoreThanAFrameAndIsReusedAfterTheRewind) {
  // Drops the batch that SetUp touched, so poolSize() counts this test's draws alone.
  SkeletonBatch::destroyInstance();
  RefPtr<SkeletonRenderer> a(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  // Built on the first node's skeleton data, so both nodes show the very same attachment objects.
  // The index comparisons below rest on that.
  RefPtr<SkeletonRenderer> b(SkeletonRenderer::createFromData(a->getSkeleton()->data));
  auto first = drawn(a.get());
  // No rewind between the two draws: they count as one frame, and the second node must take fresh
  // commands instead of the first node's.
  auto second = drawn(b.get());
  ASSERT_EQ(first.size() + second.size(), 6u);
  SkeletonBatch* batch = SkeletonBatch::sharedBatch();
  // Two nodes with three commands each use six; the seventh is the spare that nextFreeCommand()
  // points to.
  EXPECT_EQ(batch->poolSize(), 7u);
  // Same attachment in two nodes: two vertex copies over one index array.
  EXPECT_NE(first[0]->triangles->verts, second[0]->triangles->verts);
  EXPECT_EQ(first[0]->triangles->indices, second[0]->triangles->indices);
  EXPECT_EQ(first[2]->triangles->indices, second[2]->triangles->indices);
  // A region is a quad: two triangles, so six indices, over four corners.
  EXPECT_EQ(first[0]->triangles->indexCount, 6);
  EXPECT_EQ(first[0]->triangles->vertCount, 4);
  EXPECT_EQ(first[2]->triangles->vertCount, 3) << "the cape mesh";

  afterDraw();
  // The rewind moves only the position. The commands stay allocated, which is why the next draw
  // starts at the same first command and the pool stays at seven.
  EXPECT_EQ(batch->nextFreeCommand(), batch->firstCommand());
  auto again = drawn(a.get());
  EXPECT_EQ(again.front(), batch->firstCommand());
  EXPECT_EQ(batch->poolSize(), 7u) << "no growth once the pool fits a frame";
  afterDraw();
}

// Frame after frame a command's vertex copy holds exactly what was queued;
// a copy large enough is kept for the next frame, a smaller one is replaced.
TEST_F(SpineGlue, ACommandsVertexCopyIsKeptWhileItFits) {
  // A new batch has no vertex copy yet, so frame 0 has to make one.
  SkeletonBatch::destroyInstance();
  SkeletonBatch* batch = SkeletonBatch::sharedBatch();
  const unsigned short indices[] = {0, 1, 2};
  struct Frame {
    int vertices;
    bool sameCopy;  // as the frame before
  };
  // Frame 0 makes room for 4 vertices and frame 1 needs 8, so the copy is replaced. Frame 2 needs
  // 3 and keeps the room for 8, and frame 3 fits again. Judging by the last vertex count, 3,
  // instead of the room available would wrongly replace the copy in frame 3.
  const Frame frames[] = {{4, false}, {8, false}, {3, true}, {8, true}};
  // Used only as an address to compare, never read through, because a replaced copy may already be
  // gone.
  const V3F_C4B_T2F* previous = nullptr;
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    std::vector<V3F_C4B_T2F> verts(static_cast<size_t>(frames[f].vertices));
    // The x values tell frame and vertex apart: vertex 1 is 101 in frame 1 and 201 in frame 2, so
    // data left over from an earlier frame would show.
    for (size_t v = 0; v < verts.size(); ++v) verts[v].vertices.x = static_cast<float>(f * 100 + static_cast<int>(v));
    TrianglesCommand::Triangles t;
    t.verts = verts.data();
    t.vertCount = frames[f].vertices;
    t.indices = indices;
    t.indexCount = 3;
    // Queued straight into the batch without a node, so the vertex count can be chosen freely for
    // each frame.
    batch->queueTriangles(nullptr, 0, 1, nullptr, BlendFunc::DISABLE, t, Mat4::IDENTITY, 0);
    const TrianglesCommand::Triangles* copy = batch->firstCommand()->triangles;
    ASSERT_EQ(copy->vertCount, frames[f].vertices);
    // The batch must not keep the caller's pointer: verts dies at the end of this pass, while a
    // queued command is read later.
    EXPECT_NE(copy->verts, verts.data());
    for (size_t v = 0; v < verts.size(); ++v) EXPECT_EQ(copy->verts[v].vertices.x, verts[v].vertices.x);
    if (f > 0) {
      EXPECT_EQ(copy->verts == previous, frames[f].sameCopy);
    }
    previous = copy->verts;
    afterDraw();
  }
}

TEST_F(SpineGlue, RenderDataAndPageTextureParameters) {
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  // getAttachment() returns the common base type. The cast is valid only because the fixture's
  // body is a region, and rendererObject is an untyped pointer that holds the glue's render data.
  auto* body = reinterpret_cast<spRegionAttachment*>(node->getAttachment("body", "body"));
  auto* data = static_cast<spine::AttachmentVertices*>(body->rendererObject);
  ASSERT_NE(data, nullptr);
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const unsigned short quad[6] = {0, 1, 2, 2, 3, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(data->_triangles->indices[i], quad[i]);
  for (int i = 0; i < 4; ++i) {
    // The attachment's uvs are interleaved as u, v pairs, so vertex 3 reads entries 6 and 7.
    EXPECT_FLOAT_EQ(data->_vertices[i].texCoords.u, body->uvs[2 * i]);
    EXPECT_FLOAT_EQ(data->_vertices[i].texCoords.v, body->uvs[2 * i + 1]);
  }
  EXPECT_EQ(data->_texture->getTexParameters().minFilter, static_cast<uint32_t>(GL_LINEAR));
  EXPECT_EQ(data->_texture->getTexParameters().wrapS, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
  // Bounding boxes and paths have none; meshes get one vertex per uv pair.
  auto* cape = reinterpret_cast<spMeshAttachment*>(node->getAttachment("cape", "cape"));
  auto* capeData = static_cast<spine::AttachmentVertices*>(cape->rendererObject);
  ASSERT_NE(capeData, nullptr);
  // worldVerticesLength counts floats, two per vertex: the cape's 3 vertices make 6.
  EXPECT_EQ(capeData->_triangles->vertCount, cape->super.worldVerticesLength / 2);
  // The same pointer, not equal contents: a mesh's render data borrows the attachment's index
  // array and so must not free it.
  EXPECT_EQ(capeData->_triangles->indices, cape->triangles);
  // The skin decides which attachment the next lookup finds, so it has to be set before asking for
  // the head.
  ASSERT_TRUE(node->setSkin("blue"));
  auto* blue = reinterpret_cast<spRegionAttachment*>(node->getAttachment("head", "head"));
  auto* blueData = static_cast<spine::AttachmentVertices*>(blue->rendererObject);
  ASSERT_NE(blueData, nullptr);
  // This page repeats along S but clamps along T, so a mix-up of the two axes would be caught
  // here.
  const Texture2D::TexParams& p = blueData->_texture->getTexParameters();
  EXPECT_EQ(p.minFilter, static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
  EXPECT_EQ(p.magFilter, static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
  EXPECT_EQ(p.wrapS, static_cast<uint32_t>(GL_REPEAT));
  EXPECT_EQ(p.wrapT, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
}

TEST_F(SpineGlue, AMissingPageImageSkipsItsAttachments) {
  // Has to come before the node is created, because the page images are loaded along with the
  // atlas.
  std::remove(path("hero2.png").c_str());
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  ASSERT_TRUE(node->hasSkeleton());
  ASSERT_TRUE(node->setSkin("blue"));
  // Puts the blue head into the slot explicitly, so the slot holds an attachment without a texture
  // and is not simply empty.
  ASSERT_TRUE(node->setAttachment("head", "head"));
  // A page that failed to load leaves its attachments without render data. Drawing passes over
  // such an attachment, so two of the usual three commands remain.
  EXPECT_EQ(reinterpret_cast<spRegionAttachment*>(node->getAttachment("head", "head"))->rendererObject, nullptr);
  auto commands = drawn(node.get());
  EXPECT_EQ(commands.size(), 2u) << "body and cape; the head's page has no texture";
  afterDraw();
}

TEST_F(SpineGlue, UnreadableFilesGiveInertNodes) {
  // The text breaks off right after a key, where a value must follow, so no JSON parser can accept
  // it.
  write_file(path("broken.json"), "{\"skeleton\": {\"spine\": \"3.6\"}, \"bones\": [ {\"name\": ");
  const std::string skel = read_file(path("hero.skel"));
  // Half of a valid file: it begins like a good one and runs out of bytes on the way.
  write_file(path("truncated.skel"), skel.substr(0, skel.size() / 2));
  struct Case {
    const char* what;
    bool binary;
    std::string file, atlas;
  } cases[] = {
      {"missing json", false, path("nothing.json"), path("hero.atlas")},
      {"malformed json", false, path("broken.json"), path("hero.atlas")},
      {"truncated binary", true, path("truncated.skel"), path("hero.atlas")},
      {"missing atlas", false, path("hero.json"), path("nothing.atlas")},
  };
  for (const Case& c : cases) {
    // The factories hand back a node even when loading fails, and the calls below must all cope
    // with having no skeleton.
    RefPtr<SkeletonAnimation> node(c.binary ? SkeletonAnimation::createWithBinaryFile(c.file, c.atlas)
                                            : SkeletonAnimation::createWithJsonFile(c.file, c.atlas));
    EXPECT_FALSE(node->hasSkeleton()) << c.what;
    node->setPosition(7, 9);
    node->update(0.5f);
    EXPECT_EQ(node->setAnimation(0, "walk", true), nullptr) << c.what;
    EXPECT_EQ(node->findBone("root"), nullptr) << c.what;
    EXPECT_EQ(drawn(node.get()).size(), 0u) << c.what;
    // With nothing to measure, the box is empty but sits at the node's position, here 7, 9, and
    // not at the origin.
    Rect box = node->getBoundingBox();
    EXPECT_EQ(box.x, 7);
    EXPECT_EQ(box.y, 9);
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.height, 0);
  }
  // The binary twin reads.
  RefPtr<SkeletonAnimation> good(SkeletonAnimation::createWithBinaryFile(path("hero.skel"), path("hero.atlas")));
  // Shows that the truncated case failed because of its missing half and not because binary files
  // are refused.
  EXPECT_TRUE(good->hasSkeleton());
}

TEST_F(SpineGlue, ALargeMeshFitsTheWorldVertexBuffer) {
  // A 600-vertex strip: more than a fixed 1000-float buffer holds.
  const int n = 600;
  std::ostringstream uvs, vertices, triangles;
  for (int i = 0; i < n; ++i) {
    // Vertices zigzag between two columns. i / 2 is an integer division on purpose, so both
    // vertices of a row share one v: 598 and 599 both get 299 / 300.
    uvs << (i ? "," : "") << (i % 2) << "," << (i / 2) / double(n / 2);
    vertices << (i ? "," : "") << (i % 2) * 10 << "," << i;
  }
  // Each vertex from the third on closes a triangle with the two before it, so 600 vertices give
  // 598 triangles.
  for (int i = 0; i + 2 < n; ++i) triangles << (i ? "," : "") << i << "," << i + 1 << "," << i + 2;
  // The mesh is called cape because the loader looks up the atlas region by that name, and
  // hero.atlas has one.
  std::string json = std::string("{\"skeleton\": {\"spine\": \"3.6.53\"}, \"bones\": [{\"name\": \"root\"}],") +
                     "\"slots\": [{\"name\": \"s\", \"bone\": \"root\", \"attachment\": \"cape\"}]," +
                     "\"skins\": {\"default\": {\"s\": {\"cape\": {\"type\": \"mesh\", \"uvs\": [" + uvs.str() +
                     "], \"triangles\": [" + triangles.str() + "], \"vertices\": [" + vertices.str() +
                     "], \"hull\": 4, \"width\": 16, \"height\": 16}}}}}";
  write_file(path("big.json"), json);
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("big.json"), path("hero.atlas")));
  ASSERT_TRUE(node->hasSkeleton());
  // Two floats per vertex: 600 vertices need room for 1200.
  EXPECT_GE(node->worldVertexCapacity(), size_t(2 * n));
  node->updateWorldTransform();
  auto commands = drawn(node.get());
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0]->triangles->vertCount, n);
  // The last vertex was given y = 599, so finding it here shows that the far end of the buffer was
  // filled and copied. The box height, from 0 to 599, rests on the same data.
  EXPECT_FLOAT_EQ(commands[0]->triangles->verts[n - 1].vertices.y, float(n - 1));
  Rect box = node->getBoundingBox();
  EXPECT_FLOAT_EQ(box.height, float(n - 1));
  afterDraw();
}

TEST_F(SpineGlue, ASecondInitReleasesWhatTheFirstMade) {
  RefPtr<SkeletonRenderer> node(SkeletonRenderer::createWithFile(path("hero.json"), path("hero.atlas")));
  Texture2D* page =
      director->getTextureCache()->getTextureForKey(FileUtils::getInstance()->fullPathForFilename(path("hero.png")));
  ASSERT_NE(page, nullptr);
  // The count with one loaded atlas. If either init below left its predecessor behind, the page
  // would keep an extra reference and the final count would be higher.
  const unsigned int once = page->getReferenceCount();
  node->initWithJsonFile(path("hero.json"), path("hero.atlas"));
  // The second pass goes through the binary loader, so both ways of initialising are covered.
  node->initWithBinaryFile(path("hero.skel"), path("hero.atlas"));
  EXPECT_EQ(page->getReferenceCount(), once) << "the earlier atlases gave their page back";
  EXPECT_TRUE(node->hasSkeleton());
}

TEST_F(SpineGlue, EntryListenersRunBeforeNodeListenersAndTheirBlocksAreFreed) {
  // Declared outside the inner block, because the listeners hold a reference to it until the node
  // is gone.
  std::vector<std::string> order;
  // The counter covers the whole process, so the checks compare against this starting value and
  // not against zero.
  const int blocksBefore = SkeletonAnimation::liveEntryListenerBlocks();
  {
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(path("hero.json"), path("hero.atlas")));
    node->setEndListener([&](spTrackEntry*) { order.push_back("node end"); });
    node->setDisposeListener([&](spTrackEntry*) { order.push_back("node dispose"); });
    spTrackEntry* entry = node->setAnimation(0, "jump", false);
    ASSERT_NE(entry, nullptr);
    node->setTrackEndListener(entry, [&](spTrackEntry*) { order.push_back("entry end"); });
    node->setTrackDisposeListener(entry, [&](spTrackEntry*) { order.push_back("entry dispose"); });
    // Both listeners belong to one entry and share its block, so the count rises by one, not two.
    EXPECT_EQ(SkeletonAnimation::liveEntryListenerBlocks(), blocksBefore + 1);
    // Ends and disposes the entry before returning. The block must last through the entry's
    // dispose listener and is freed after it.
    node->clearTrack(0);
    EXPECT_EQ((std::vector<std::string>{"entry end", "node end", "entry dispose", "node dispose"}), order);
    EXPECT_EQ(SkeletonAnimation::liveEntryListenerBlocks(), blocksBefore);

    // Entries still alive when the node goes: their blocks go too, silently.
    order.clear();
    spTrackEntry* live = node->setAnimation(1, "walk", true);
    node->setTrackEndListener(live, [&](spTrackEntry*) { order.push_back("late end"); });
    // Waits behind the walk and never starts, so this covers an entry that is only queued. Two
    // entries with listeners make two blocks.
    spTrackEntry* queued = node->addAnimation(1, "jump", false, 2);
    node->setTrackCompleteListener(queued, [&](spTrackEntry*) { order.push_back("late complete"); });
    EXPECT_EQ(SkeletonAnimation::liveEntryListenerBlocks(), blocksBefore + 2);
  }
  // The factory left the node in the autorelease pool, so letting go of the RefPtr is not enough;
  // clearing the pool destroys it.
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(SkeletonAnimation::liveEntryListenerBlocks(), blocksBefore);
  EXPECT_TRUE(order.empty());
}

// A node re-initialised, given another skeleton, emptied or cleared from
// inside one of its listeners: the state being drained goes after that
// listener, the old entries' listeners are not heard again, no listener block
// is left behind, and the node plays on with what it has now.
TEST_F(SpineGlue, ANodeMayBeReinitialisedFromInsideItsListeners) {
  // The moments at which the change is made. Names starting with Node are listeners set on the
  // node, the others are set on the entry itself.
  enum Where { NodeStart, NodeEvent, NodeComplete, NodeEnd, EntryEvent, EntryComplete, EntryDispose };
  struct How {
    const char* name;
    std::function<void(SkeletonAnimation*)> run;
    bool newState;  // else the old entries end and are disposed as usual
    // False only for the missing file: the node then has no skeleton, and a new animation is
    // refused with null.
    bool skeletonAfter;
  };
  const std::string json = path("hero.json"), skel = path("hero.skel"), atlas = path("hero.atlas");
  const How hows[] = {
      {"initialize", [](SkeletonAnimation* n) { n->initialize(); }, true, true},
      {"initWithJsonFile", [&](SkeletonAnimation* n) { n->initWithJsonFile(json, atlas); }, true, true},
      {"initWithBinaryFile", [&](SkeletonAnimation* n) { n->initWithBinaryFile(skel, atlas); }, true, true},
      {"a missing file", [&](SkeletonAnimation* n) { n->initWithJsonFile(path("missing.json"), atlas); }, true, false},
      {"clearTracks", [](SkeletonAnimation* n) { n->clearTracks(); }, false, true},
  };
  const int blocksBefore = SkeletonAnimation::liveEntryListenerBlocks();
  for (const How& how : hows) {
    for (Where where : {NodeStart, NodeEvent, NodeComplete, NodeEnd, EntryEvent, EntryComplete, EntryDispose}) {
      SCOPED_TRACE(std::string(how.name) + " at " + std::to_string(where));
      RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(json, atlas));
      // Lets the change run once per pass, at the first matching listener call.
      bool done = false;
      int heardAfter = 0;  // the old entry's listeners after the change
      auto at = [&](Where w) {
        if (w != where || done) return;
        // Set before the change runs, because clearTracks() calls end listeners itself and would
        // otherwise come straight back here.
        done = true;
        how.run(node.get());
      };
      node->setStartListener([&](spTrackEntry*) { at(NodeStart); });
      node->setEventListener([&](spTrackEntry*, spEvent*) { at(NodeEvent); });
      node->setCompleteListener([&](spTrackEntry*) { at(NodeComplete); });
      node->setEndListener([&](spTrackEntry*) { at(NodeEnd); });
      // The start listener can fire inside this call, so the change may already be made on return
      // and there may be no entry to put listeners on.
      spTrackEntry* entry = node->setAnimation(0, "jump", false);
      if (entry) {
        auto heard = [&](Where w) {
          // Counted before at() runs, so the call that makes the change is not counted, only calls
          // that come after it.
          if (done) ++heardAfter;
          at(w);
        };
        // The listeners copy heard, which ends with this block. The copy still refers to at, done
        // and heardAfter, which live until the end of the pass.
        node->setTrackEventListener(entry, [=](spTrackEntry*, spEvent*) { heard(EntryEvent); });
        node->setTrackCompleteListener(entry, [=](spTrackEntry*) { heard(EntryComplete); });
        node->setTrackDisposeListener(entry, [=](spTrackEntry*) { heard(EntryDispose); });
      }
      // Twelve steps of 0.125 make 1.5 seconds of play, in which the event and complete listeners
      // get their turn.
      for (int i = 0; i < 12; ++i) node->update(0.125f);
      // Moments that playing did not reach are provoked: first by replacing the entry, then by
      // clearing the tracks.
      if (!done) node->setAnimation(0, "walk", true);
      if (!done) node->clearTracks();
      ASSERT_TRUE(done);
      // clearTracks() keeps the state, so there the old entry's dispose listener may rightly be
      // heard after the change.
      if (how.newState) {
        EXPECT_EQ(heardAfter, 0);
      }
      EXPECT_EQ(SkeletonAnimation::liveEntryListenerBlocks(), blocksBefore);
      // The node plays on.
      spTrackEntry* walk = node->setAnimation(0, "walk", true);
      EXPECT_EQ(walk != nullptr, how.skeletonAfter);
      node->update(0.25f);
      if (walk) {
        // Exactly one update's worth: the new entry starts at zero and takes nothing over from the
        // old state.
        EXPECT_FLOAT_EQ(node->getCurrent(0)->trackTime, 0.25f);
      }
      drawn(node.get());
      // Nothing renders these commands, so they are dropped from the queue before the next pass
      // makes a new node.
      director->getRenderer()->clean();
    }
  }
}

TEST_F(SpineGlue, TrackIndicesOutOfRangeGiveNull) {
  RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(path("hero.json"), path("hero.atlas")));
  EXPECT_EQ(node->setAnimation(-1, "walk", true), nullptr);
  EXPECT_EQ(node->addAnimation(-3, "walk", true, 0), nullptr);
  EXPECT_EQ(node->getCurrent(-1), nullptr);
  node->clearTrack(-1);
  // The refused calls must not have grown the track array either.
  EXPECT_EQ(node->getState()->tracksCount, 0);
  // Track 0 may stay empty below a used one. Asking for 5 afterwards lies past the end of the
  // array and gives null.
  EXPECT_NE(node->setAnimation(1, "walk", true), nullptr);
  EXPECT_EQ(node->getCurrent(5), nullptr);
}

TEST_F(SpineGlue, TimeScaleAdvancesSkeletonClockAndState) {
  RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(path("hero.json"), path("hero.atlas")));
  spTrackEntry* entry = node->setAnimation(0, "walk", true);
  node->setTimeScale(0.5f);
  node->update(1.0f / 60);
  // A scale of 0.5 turns 1/60 into 1/120, once for each clock. Applying it twice to either one
  // would give 1/240.
  EXPECT_FLOAT_EQ(node->getSkeleton()->time, 1.0f / 120);
  EXPECT_FLOAT_EQ(entry->trackTime, 1.0f / 120);
}

TEST_F(SpineGlue, NodesLeaveNoEngineObjectsBehind) {
  // The page textures stay in the cache: load them once first.
  RefPtr<SkeletonAnimation> first(SkeletonAnimation::createWithJsonFile(path("hero.json"), path("hero.atlas")));
  first.reset();
  // Drawing an empty node once lets anything made on first use be counted in the baseline.
  drawn(SkeletonRenderer::create());
  afterDraw();
  // The warm-up nodes must be gone before the baseline is taken, or their later release would hide
  // a leak of the same size.
  PoolManager::getInstance()->getCurrentPool()->clear();
  const long start = Ref::liveCount();
  {
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(path("hero.json"), path("hero.atlas")));
    node->setDebugBonesEnabled(true);
    node->setDebugSlotsEnabled(true);
    spTrackEntry* entry = node->setAnimation(0, "walk", true);
    // The listener does nothing; it is there so that the entry owns a listener block when the node
    // is destroyed.
    node->setTrackEventListener(entry, [](spTrackEntry*, spEvent*) {});
    node->update(0.25f);
    drawn(node.get());
    director->getRenderer()->clean();
    afterDraw();
  }
  // Destroys the autoreleased node, so that the count compares like with like.
  PoolManager::getInstance()->getCurrentPool()->clear();
  EXPECT_EQ(Ref::liveCount(), start);
}
