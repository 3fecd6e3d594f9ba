// The renderer's bookkeeping without a GL context: geometry collected by
// draw nodes, refused counts and sizes, batching, and headless frames.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Layer.h"
#include "2d/MotionStreak.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/ActionCatmullRom.h"
#include "base/Director.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"

using namespace mirel2d;

namespace {

// Feeds drawing calls, uniform arrays, sizes and render commands to the engine and checks what it
// records, as no pixels can be read here. Many tests walk a table whose rows pair an input with
// the counts or the answer expected, so a new case is usually one more row. The batching tests
// follow commands through three stages: counted as they are added, gathered into queue entries,
// then sorted and joined into draws by render(). The program cache, the shared program states and
// the Director are process-wide, so tests that fill them empty them again before the next one
// runs.
const Color4F kRed(1, 0, 0, 1);

// One drawing call and what it must leave in the node's three lists. The numbers count vertices,
// not primitives: a line adds 2 to lines and a filled triangle adds 3 to triangles.
struct DrawCase {
  const char* name;
  std::function<void(DrawNode*)> draw;
  size_t triangles, lines, points;
};

// The corners of a 10 x 10 square, in order round it. The spline case asks for 10 segments over
// all four points together, so it expects 10 * 2 = 20 line vertices however many control points
// there are.
PointArray* four_points() {
  PointArray* points = PointArray::create(4);
  for (const Vec2& p : {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)}) points->addControlPoint(p);
  return points;
}

// Convex and listed counterclockwise, so a fan from the first point fills it with 5 - 2 = 3
// triangles. Its first three points also make a proper triangle, which the case with a count below
// the list's length relies on.
const std::vector<Vec2> kPentagon = {Vec2(0, 0), Vec2(10, 0), Vec2(12, 8), Vec2(5, 12), Vec2(-2, 8)};

TEST(DrawNodeGeometry, EachPrimitiveAddsItsVertices) {
  // Fills are triangles: a dot is a quad of 2 (6 vertices), a segment 6 (18), a polygon of n
  // points n - 2. The bordered pentagon is 3 * 3 for the fill plus a segment for each of its 5
  // edges, 9 + 5 * 18 = 99. The solid circle of 12 segments is (12 - 2) * 3 = 30. Outlines cost 2
  // vertices a segment, so a circle of 10 takes 20, and 22 with the extra line to its centre.
  const DrawCase cases[] = {
      {"dot", [](DrawNode* d) { d->drawDot(Vec2(5, 5), 3, kRed); }, 6, 0, 0},
      {"segment", [](DrawNode* d) { d->drawSegment(Vec2(0, 0), Vec2(10, 0), 2, kRed); }, 18, 0, 0},
      {"triangle", [](DrawNode* d) { d->drawTriangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), kRed); }, 3, 0, 0},
      {"solid rect", [](DrawNode* d) { d->drawSolidRect(Vec2(0, 0), Vec2(4, 4), kRed); }, 6, 0, 0},
      {"polygon with border", [](DrawNode* d) { d->drawPolygon(kPentagon, 5, kRed, 1, kRed); }, 9 + 5 * 18, 0, 0},
      {"polygon without border", [](DrawNode* d) { d->drawPolygon(kPentagon, 5, kRed, 0, kRed); }, 9, 0, 0},
      {"first three points of five", [](DrawNode* d) { d->drawSolidPoly(kPentagon, 3, kRed); }, 3, 0, 0},
      {"solid circle", [](DrawNode* d) { d->drawSolidCircle(Vec2(0, 0), 5, 0, 12, kRed); }, 30, 0, 0},
      {"line", [](DrawNode* d) { d->drawLine(Vec2(0, 0), Vec2(3, 3), kRed); }, 0, 2, 0},
      {"rect", [](DrawNode* d) { d->drawRect(Vec2(0, 0), Vec2(3, 3), kRed); }, 0, 8, 0},
      {"circle to centre", [](DrawNode* d) { d->drawCircle(Vec2(0, 0), 5, 0, 10, true, kRed); }, 0, 22, 0},
      {"circle", [](DrawNode* d) { d->drawCircle(Vec2(0, 0), 5, 0, 10, false, 2, 1, kRed); }, 0, 20, 0},
      {"quad bezier", [](DrawNode* d) { d->drawQuadBezier(Vec2(0, 0), Vec2(5, 5), Vec2(10, 0), 8, kRed); }, 0, 16, 0},
      {"cubic bezier",
       [](DrawNode* d) { d->drawCubicBezier(Vec2(0, 0), Vec2(3, 5), Vec2(6, 5), Vec2(10, 0), 8, kRed); }, 0, 16, 0},
      {"catmull-rom", [](DrawNode* d) { d->drawCatmullRom(four_points(), 10, kRed); }, 0, 20, 0},
      {"point", [](DrawNode* d) { d->drawPoint(Vec2(1, 1), 4, kRed); }, 0, 0, 1},
      {"points", [](DrawNode* d) { d->drawPoints(kPentagon, 5, 3, kRed); }, 0, 0, 5},
  };
  for (const DrawCase& c : cases) {
    // A fresh node for each row, since a node keeps adding to its lists until clear() and a shared
    // one would carry counts from row to row.
    DrawNode* node = DrawNode::create();
    c.draw(node);
    EXPECT_EQ(node->getTriangleVertices().size(), c.triangles) << c.name;
    EXPECT_EQ(node->getLineVertices().size(), c.lines) << c.name;
    EXPECT_EQ(node->getPointVertices().size(), c.points) << c.name;
    node->clear();
    EXPECT_TRUE(node->getTriangleVertices().empty() && node->getLineVertices().empty()) << c.name;
  }
}

// A count is refused as a whole, not cut down to what the list holds: asking for 4 of 3 points
// draws none. A polygon also needs at least three points, and curves need a segment count from 1
// up to DrawNode::kMaxSegments.
TEST(DrawNodeGeometry, CountsBeyondTheListOrOutOfRangeAreRefused) {
  const std::vector<Vec2> three = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)};
  // The extreme counts matter as much as the near misses. A count of -1 turned into an unsigned
  // type would become a huge one, and UINT_MAX multiplied by a vertex size would not fit 32 bits,
  // so the check has to come before either is used.
  const DrawCase cases[] = {
      {"points: one more than given", [&](DrawNode* d) { d->drawPoints(three, 4, kRed); }, 0, 0, 0},
      {"points: huge count", [&](DrawNode* d) { d->drawPoints(three, UINT_MAX, 2, kRed); }, 0, 0, 0},
      {"polygon: negative count", [&](DrawNode* d) { d->drawPolygon(three, -1, kRed, 1, kRed); }, 0, 0, 0},
      {"polygon: beyond the list", [&](DrawNode* d) { d->drawPolygon(three, 5, kRed, 1, kRed); }, 0, 0, 0},
      {"polygon: two points", [&](DrawNode* d) { d->drawPolygon(three, 2, kRed, 1, kRed); }, 0, 0, 0},
      {"solid poly: beyond the list", [&](DrawNode* d) { d->drawSolidPoly(three, 7, kRed); }, 0, 0, 0},
      {"solid poly: empty list", [&](DrawNode* d) { d->drawSolidPoly({}, 3, kRed); }, 0, 0, 0},
      {"circle: no segments", [](DrawNode* d) { d->drawCircle(Vec2(), 5, 0, 0, true, kRed); }, 0, 0, 0},
      {"circle: too many segments",
       [](DrawNode* d) { d->drawCircle(Vec2(), 5, 0, DrawNode::kMaxSegments + 1, true, kRed); }, 0, 0, 0},
      {"bezier: no segments", [](DrawNode* d) { d->drawQuadBezier(Vec2(), Vec2(), Vec2(), 0, kRed); }, 0, 0, 0},
      {"spline: null points", [](DrawNode* d) { d->drawCardinalSpline(nullptr, 0.5f, 10, kRed); }, 0, 0, 0},
      {"spline: empty points", [](DrawNode* d) { d->drawCatmullRom(PointArray::create(0), 10, kRed); }, 0, 0, 0},
  };
  for (const DrawCase& c : cases) {
    DrawNode* node = DrawNode::create();
    c.draw(node);
    // Sizes are unsigned, so a sum of 0 means each of the three lists is empty.
    EXPECT_EQ(node->getTriangleVertices().size() + node->getLineVertices().size() + node->getPointVertices().size(), 0u)
        << c.name;
  }
}

// Both shapes go into one triangle list in the order drawn: vertices 0 to 5 are the dot's quad and
// the rest belong to the segment. Swapping the two draw calls would break the index ranges used
// below.
TEST(DrawNodeGeometry, DotsAndSegmentEndsAreRoundedByTheirTextureCoordinates) {
  DrawNode* node = DrawNode::create();
  node->drawDot(Vec2(10, 20), 4, Color4F(0, 1, 0, 0.5f));
  node->drawSegment(Vec2(0, 0), Vec2(10, 0), 2, kRed);
  const auto& v = node->getTriangleVertices();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 0; i < 6; ++i) {
    minX = std::min(minX, v[i].vertices.x);
    maxX = std::max(maxX, v[i].vertices.x);
    minY = std::min(minY, v[i].vertices.y);
    maxY = std::max(maxY, v[i].vertices.y);
    // The quad's corners carry texture coordinates at the ends of the range -1 to 1, with 0 at the
    // centre, so distance from the centre can be told from the interpolated coordinate.
    EXPECT_FLOAT_EQ(std::abs(v[i].texCoords.u), 1.0f);
    // The float colour becomes bytes by rounding: 0.5 * 255 = 127.5 gives 128, where truncation
    // would give 127.
    EXPECT_EQ(v[i].colors, Color4B(0, 255, 0, 128));
  }
  // Centre (10, 20) with radius 4 spans x from 10 - 4 to 10 + 4 and y from 20 - 4 to 20 + 4.
  EXPECT_FLOAT_EQ(minX, 6);
  EXPECT_FLOAT_EQ(maxX, 14);
  EXPECT_FLOAT_EQ(minY, 16);
  EXPECT_FLOAT_EQ(maxY, 24);
  // The segment's caps reach one radius beyond its ends.
  minX = 1e9f;
  maxX = -1e9f;
  for (size_t i = 6; i < v.size(); ++i) {
    minX = std::min(minX, v[i].vertices.x);
    maxX = std::max(maxX, v[i].vertices.x);
  }
  // The segment runs from x = 0 to 10 with radius 2, so its ends lie at 0 - 2 and 10 + 2.
  EXPECT_FLOAT_EQ(minX, -2);
  EXPECT_FLOAT_EQ(maxX, 12);
}

// A refused width leaves the earlier one in place: it is neither clamped to 1 nor reset to the
// default, which is 2 when create() gets no width.
TEST(DrawNodeGeometry, LineWidthBelowOneIsRefused) {
  DrawNode* node = DrawNode::create(5);
  EXPECT_FLOAT_EQ(node->getLineWidth(), 5);
  node->setLineWidth(0);
  EXPECT_FLOAT_EQ(node->getLineWidth(), 5);
  EXPECT_FLOAT_EQ(DrawNode::create()->getLineWidth(), 2);
}

// An array is accepted when count times the floats per element is at most the floats given.
// Filling them exactly is fine: 4 vec4 need 4 * 4 = 16 of 16. Two mat3 need 2 * 9 = 18 and are
// refused, while one vec2 from 3 floats leaves a float over and passes. The answer comes back as a
// bool, so no linked program is needed.
TEST(GLProgramCounts, ArrayUniformsNeverReadPastTheirData) {
  GLProgram program;
  const std::vector<float> sixteen(16, 1.0f);
  struct Case {
    const char* name;
    std::function<bool()> call;
    bool accepted;
  };
  // In the overflowing row UINT_MAX * 4 does not fit 32 bits, and read as a signed number the
  // wrapped product is -4, which would pass a plain comparison with 16.
  const Case cases[] = {
      {"vec2 x 2 from 3 floats", [&] { return program.setUniformLocationWith2fv(0, sixteen.data(), 2, 3); }, false},
      {"vec2 x 1 from 3 floats", [&] { return program.setUniformLocationWith2fv(0, sixteen.data(), 1, 3); }, true},
      {"mat4 x 2 from 16 floats", [&] { return program.setUniformLocationWithMatrix4fv(0, sixteen, 2); }, false},
      {"mat4 x 1 from 16 floats", [&] { return program.setUniformLocationWithMatrix4fv(0, sixteen, 1); }, true},
      {"mat3 x 2 from 16 floats", [&] { return program.setUniformLocationWithMatrix3fv(0, sixteen.data(), 2, 16); },
       false},
      {"vec4 x 4 from 16 floats", [&] { return program.setUniformLocationWith4fv(0, sixteen.data(), 4, 16); }, true},
      {"count overflowing", [&] { return program.setUniformLocationWith4fv(0, sixteen.data(), UINT_MAX, 16); }, false},
      {"no data", [&] { return program.setUniformLocationWith1fv(0, nullptr, 1, 16); }, false},
      {"zero count", [&] { return program.setUniformLocationWith1fv(0, sixteen.data(), 0, 16); }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.accepted) << c.name;
}

// The setters return nothing, so a refusal shows in the stored type: it stays NONE until a valid
// value arrives. The refused calls must therefore come before the accepted one, or the type would
// already be VEC2V.
TEST(GLProgramCounts, StateArraysBeyondTheirValuesAreRefused) {
  GLProgram* program = new GLProgram();
  GLProgramState* state = GLProgramState::create(program);
  // Gives up the test's own reference; from here on the program lives by the one the state holds.
  program->release();
  ASSERT_NE(state, nullptr);
  const std::vector<Vec2> two = {Vec2(1, 2), Vec2(3, 4)};
  state->setUniformVec2v("u_a", 3, two);
  EXPECT_EQ(state->getUniformType("u_a"), GLProgramState::ValueType::NONE);
  state->setUniformVec2v("u_a", -1, two);
  EXPECT_EQ(state->getUniformType("u_a"), GLProgramState::ValueType::NONE);
  state->setUniformVec2v("u_a", 1, two);
  EXPECT_EQ(state->getUniformType("u_a"), GLProgramState::ValueType::VEC2V);
  // A count of 1 takes just the first of the two vectors, flattened to its x and y.
  EXPECT_EQ(state->getUniformNumbers("u_a"), (std::vector<float>{1, 2}));
  // The same rule holds for a uniform addressed by location instead of name: 4 floats are asked
  // for and 3 given.
  state->setUniformFloatv(7, 4, std::vector<float>{1, 2, 3});
  EXPECT_EQ(state->getUniformType(7), GLProgramState::ValueType::NONE);
  EXPECT_EQ(GLProgramState::create(nullptr), nullptr);
}

TEST(GLProgramCacheTest, DefaultProgramsAreThereByName) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  for (const char* name :
       {"ShaderPositionTextureColor", "ShaderPositionTextureColor_noMVP", "ShaderPositionColor",
        "ShaderPositionTexture", "ShaderPositionTextureColorAlphaTest", "ShaderPositionUColor",
        "ShaderPositionLengthTexureColor", "ShaderPositionColor_noMVP", "ShaderPositionTexture_uColor",
        "ShaderPositionTextureA8Color", "ShaderPositionColorTextureAsPointsize"}) {
    GLProgram* program = cache->getGLProgram(name);
    ASSERT_NE(program, nullptr) << name;
    EXPECT_TRUE(program->hasSources()) << name;
  }
  EXPECT_EQ(cache->getGLProgram("nothing"), nullptr);
  // A null program must not create an entry, so the name looks up as null just like one that was
  // never added.
  cache->addGLProgram(nullptr, "x");
  EXPECT_EQ(cache->getGLProgram("x"), nullptr);
  // Asking twice by name gives the same pointer, so users of one named state share it and a
  // uniform set through one is seen by the other.
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor"),
            GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor"));
  // A cache built directly starts empty; the default programs are found in the one getInstance()
  // hands out.
  GLProgramCache own;
  EXPECT_EQ(own.size(), 0u);
  GLProgramState::purgeSharedStates();
  GLProgramCache::destroyInstance();
}

// Each row goes through create() and through initWithWidthAndHeight() on a plain object, so the
// factory and the initialiser must agree on what is valid.
TEST(RenderTextureSizes, InvalidSizesAndFormatsGiveNoTexture) {
  struct Case {
    int w, h;
    Texture2D::PixelFormat format;
    unsigned depthStencil;
    bool ok;
  };
  const auto RGBA = Texture2D::PixelFormat::RGBA8888;
  // 46341 is the smallest side whose square, 2147488281, exceeds INT_MAX. Times 4 bytes it is
  // 8589953124, which wraps to 18532 in 32 bits: a tiny buffer for a huge texture if the size were
  // worked out in that width.
  const Case cases[] = {
      {64, 32, RGBA, RenderTexture::DEPTH24_STENCIL8, true},
      {1, 1, Texture2D::PixelFormat::RGB888, 0, true},
      {0, 10, RGBA, 0, false},
      {10, 0, RGBA, 0, false},
      {-5, 10, RGBA, 0, false},
      {10, -5, RGBA, 0, false},
      {Image::kMaxDimension + 1, 1, RGBA, 0, false},
      {46341, 46341, RGBA, 0, false},  // w * h * 4 overflows 32 bits
      {INT_MAX, INT_MAX, RGBA, 0, false},
      {16, 16, Texture2D::PixelFormat::RGB565, 0, false},
      {16, 16, RGBA, 0x1234, false},
  };
  for (const Case& c : cases) {
    RenderTexture* rt = RenderTexture::create(c.w, c.h, c.format, c.depthStencil);
    EXPECT_EQ(rt != nullptr, c.ok) << c.w << " x " << c.h;
    RenderTexture plain;
    EXPECT_EQ(plain.initWithWidthAndHeight(c.w, c.h, c.format, c.depthStencil), c.ok) << c.w << " x " << c.h;
    if (rt) {
      EXPECT_NE(rt->getSprite(), nullptr);
      EXPECT_EQ(rt->newImage(), nullptr) << "no pixels without a context";
    }
  }
}

TEST(RendererBatching, ConsecutiveQuadsOfOneTextureStateAndBlendShareADrawCall) {
  Renderer renderer;
  // The state takes its own reference to the new program, so the one from new can be released on
  // the next line.
  GLProgramState* state = GLProgramState::create(new GLProgram());
  state->getGLProgram()->release();
  V3F_C4B_T2F_Quad quads[3];
  struct Step {
    unsigned texture;
    BlendFunc blend;
  };
  // 1 1 1 | 2 2 | 1 | 1 (other blend): four batches.
  const Step steps[] = {{1, BlendFunc::ALPHA_PREMULTIPLIED},
                        {1, BlendFunc::ALPHA_PREMULTIPLIED},
                        {1, BlendFunc::ALPHA_PREMULTIPLIED},
                        {2, BlendFunc::ALPHA_PREMULTIPLIED},
                        {2, BlendFunc::ALPHA_PREMULTIPLIED},
                        {1, BlendFunc::ALPHA_PREMULTIPLIED},
                        {1, BlendFunc::ADDITIVE}};
  for (const Step& s : steps) {
    // The command is gone at the end of each step, long before render(), so addCommand() has to
    // take all it needs and the queue must not keep the command's address.
    QuadCommand command;
    command.init(0, s.texture, state, s.blend, quads, 3, Mat4::IDENTITY);
    renderer.addCommand(&command);
  }
  EXPECT_EQ(renderer.getQueuedCommandCount(), 7u);
  renderer.render();
  EXPECT_EQ(renderer.getDrawnBatches(), 4);
  // Each of the 7 commands has 3 quads of 4 vertices, so 7 * 3 * 4 = 84; corners are counted once,
  // not once per index.
  EXPECT_EQ(renderer.getDrawnVertices(), 7 * 12);
  EXPECT_EQ(renderer.getQueuedCommandCount(), 0u) << "render() empties the queue";

  // A custom command in between splits a batch.
  renderer.clearDrawStats();
  // Draw counts are cleared first so that the four batches above don't add to this part. The same
  // quad is queued on both sides of the custom command, so nothing but that command can separate
  // them, and it adds no batch of its own.
  QuadCommand quad;
  quad.init(0, 1, state, BlendFunc::DISABLE, quads, 1, Mat4::IDENTITY);
  CustomCommand custom;
  renderer.addCommand(&quad);
  renderer.addCommand(&custom);
  renderer.addCommand(&quad);
  renderer.render();
  EXPECT_EQ(renderer.getDrawnBatches(), 2);
}

// Builds a triangles command from the caller's arrays and queues it. The command dies on return,
// and callers may free the vertices before render(), so the renderer can't go back to either
// later.
void queue_triangles(Renderer* renderer, const V3F_C4B_T2F* verts, size_t vertCount, const unsigned short* indices,
                     ssize_t indexCount, unsigned texture, GLProgramState* state, const BlendFunc& blend,
                     float order = 0) {
  TrianglesCommand::Triangles t;
  t.verts = verts;
  t.vertCount = static_cast<ssize_t>(vertCount);
  t.indices = indices;
  t.indexCount = indexCount;
  TrianglesCommand command;
  command.init(order, texture, state, blend, t, Mat4::IDENTITY);
  renderer->addCommand(&command);
}

// Consecutive quads and triangles with the same order, texture, state and
// blend are gathered into one queued entry as they are added; anything else
// in between starts a new one. Draws join what the sort leaves adjacent.
TEST(RendererBatching, ConsecutiveTrianglesAreGatheredAsTheyAreAdded) {
  // One command of this size fits a batch, but two exceed it: for an even limit M they hold 2 * (M
  // / 2 + 1) = M + 2 vertices.
  constexpr size_t kHalfPlusOne = Renderer::kMaxBatchVertices / 2 + 1;
  // The defaults let a row name just what differs: {'t'} is three vertices of texture 1,
  // premultiplied, at order 0. A quad ignores verts and always adds 4, and a custom command uses
  // the kind alone.
  struct Step {
    char kind;  // 't' triangles, 'q' a quad, 'c' a custom command
    unsigned texture = 1;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    float order = 0;
    size_t verts = 3;
  };
  // entries is read before render() and draws after it, because sorting can bring together what
  // was apart in the queue.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    size_t entries;
    ssize_t draws, vertices;
  };
  const BlendFunc add = BlendFunc::ADDITIVE, pre = BlendFunc::ALPHA_PREMULTIPLIED;
  // Two rows show the sort at work. Orders 0 and 1 queue as 2 entries but end side by side with
  // the same state, so they make 1 draw. Orders 0, 5, 0 queue as 3 entries; sorted, the two of
  // texture 1 meet and the order-5 one follows, making 2 draws. With quads joining in, the
  // vertices are 4 + 3 + 4 = 11.
  const Case cases[] = {
      {"two triangles of one texture", {{'t'}, {'t'}}, 1, 1, 6},
      {"a texture change in between", {{'t'}, {'t', 2}, {'t'}}, 3, 3, 9},
      {"a blend change", {{'t'}, {'t', 1, add}}, 2, 2, 6},
      {"a custom command in between", {{'t'}, {'c'}, {'t'}}, 3, 2, 6},
      {"a quad joins triangles", {{'q'}, {'t'}, {'q'}}, 1, 1, 11},
      {"another order: apart when queued, joined once sorted", {{'t'}, {'t', 1, pre, 1}}, 2, 1, 6},
      {"an order between splits", {{'t'}, {'t', 2, pre, 5}, {'t'}}, 3, 2, 9},
      {"a full buffer",
       {{'t', 1, pre, 0, kHalfPlusOne}, {'t', 1, pre, 0, kHalfPlusOne}},
       2,
       2,
       static_cast<ssize_t>(2 * kHalfPlusOne)},
  };
  GLProgramState* state = GLProgramState::create(new GLProgram());
  state->getGLProgram()->release();
  const unsigned short indices[] = {0, 1, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer renderer;
    for (const Step& s : c.steps) {
      std::vector<V3F_C4B_T2F> verts(s.verts);
      if (s.kind == 'c') {
        CustomCommand custom;
        renderer.addCommand(&custom);
      } else if (s.kind == 'q') {
        V3F_C4B_T2F_Quad quad;
        QuadCommand command;
        command.init(s.order, s.texture, state, s.blend, &quad, 1, Mat4::IDENTITY);
        renderer.addCommand(&command);
      } else {
        // Only three indices are passed even for the large commands. Their size counts through the
        // vertices, which is what fills the buffer and what getDrawnVertices() reports.
        queue_triangles(&renderer, verts.data(), verts.size(), indices, 3, s.texture, state, s.blend, s.order);
      }
    }
    EXPECT_EQ(renderer.getQueuedCommandCount(), c.steps.size()) << "every command is still counted";
    EXPECT_EQ(renderer.getQueuedEntryCount(), c.entries);
    renderer.render();
    EXPECT_EQ(renderer.getDrawnBatches(), c.draws);
    EXPECT_EQ(renderer.getDrawnVertices(), c.vertices);
    EXPECT_EQ(renderer.getQueuedEntryCount(), 0u);
  }
}

// With 3 vertices the valid indices are 0 to 2, so the index 3 in the second list points one past
// the end. That command is dropped when it is added and never reaches the queued count.
TEST(RendererBatching, TrianglesWithIndicesBeyondTheirVerticesAreRefused) {
  Renderer renderer;
  V3F_C4B_T2F verts[3];
  const unsigned short good[] = {0, 1, 2};
  const unsigned short bad[] = {0, 1, 3};
  for (const unsigned short* indices : {good, bad})
    queue_triangles(&renderer, verts, 3, indices, 3, 1, nullptr, BlendFunc::DISABLE);
  EXPECT_EQ(renderer.getQueuedCommandCount(), 1u);
  renderer.clean();
}

TEST(RendererBatching, HigherGlobalOrdersRunLater) {
  Renderer renderer;
  // Custom commands only run with a GL context, so watch the order through batches instead:
  // two quads of texture 1 split by an order-5 quad of texture 2 become one batch after sorting.
  V3F_C4B_T2F_Quad quad;
  QuadCommand a, b, c;
  a.init(0, 1, nullptr, BlendFunc::DISABLE, &quad, 1, Mat4::IDENTITY);
  b.init(5, 2, nullptr, BlendFunc::DISABLE, &quad, 1, Mat4::IDENTITY);
  c.init(0, 1, nullptr, BlendFunc::DISABLE, &quad, 1, Mat4::IDENTITY);
  renderer.addCommand(&a);
  renderer.addCommand(&b);
  renderer.addCommand(&c);
  renderer.render();
  // As added, the textures run 1, 2, 1 and would take three draws. Sorted by order they run 1, 1,
  // 2 and take two.
  EXPECT_EQ(renderer.getDrawnBatches(), 2);
  GLProgramState::purgeSharedStates();
  GLProgramCache::destroyInstance();
}

// Destroys the Director after each test, also when an ASSERT ends the test early, so no running
// scene or frame count leaks into the next one.
class HeadlessFrames : public ::testing::Test {
 protected:
  void TearDown() override { Director::destroyInstance(); }
};

// Puts one of each drawing node in a scene and runs whole frames, to show that visiting and
// queueing work on their own when there is no GL to draw with.
TEST_F(HeadlessFrames, EveryDrawingNodeVisitsAndQueuesWithoutAContext) {
  Director* director = Director::getInstance();
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(10, 20, 30, 255)));
  Sprite* sprite = Sprite::create(MX_PNGSUITE_DIR "/basn2c08.png");
  ASSERT_NE(sprite, nullptr);
  scene->addChild(sprite);
  DrawNode* draw = DrawNode::create();
  draw->drawDot(Vec2(10, 10), 5, kRed);
  scene->addChild(draw);
  DrawNode* stencil = DrawNode::create();
  stencil->drawSolidRect(Vec2(0, 0), Vec2(50, 50), kRed);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 100, 100));
  scene->addChild(clip);
  RenderTexture* rt = RenderTexture::create(32, 32);
  // With auto draw on, the texture renders its children during the scene's own visit, so begin and
  // end are also exercised nested inside a frame.
  rt->setAutoDraw(true);
  rt->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 8, 8));
  scene->addChild(rt);
  // The cast picks the overload that takes a texture; a bare nullptr would not say which create()
  // is meant.
  MotionStreak* streak = MotionStreak::create(1.0f, 1.0f, 4.0f, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(streak, nullptr);
  scene->addChild(streak);
  director->runWithScene(scene);
  for (int i = 0; i < 4; ++i) {
    // Moves the streak 10 units a frame, well beyond its minimum segment of 1, so that new points
    // are added. Frame times are real here, so the check below asks for at least 2 points and not
    // an exact number.
    streak->setPosition(Vec2(10.0f * static_cast<float>(i), 5.0f));
    director->mainLoop();
  }
  EXPECT_EQ(director->getTotalFrames(), 4u);
  EXPECT_GE(streak->getNumberOfPoints(), 2u);
  // Quads and triangles are batched and counted even when no GL runs them.
  EXPECT_GE(director->getRenderer()->getDrawnBatches(), 1);
  EXPECT_EQ(director->getRenderer()->getQueuedCommandCount(), 0u);
  // Outside a frame, begin/end runs at once and leaves nothing queued.
  rt->begin();
  sprite->visit();
  rt->end();
  EXPECT_EQ(director->getRenderer()->getQueuedCommandCount(), 0u);
  // There are no pixels to read without a context, so saving reports failure at once.
  EXPECT_FALSE(rt->saveToFile("headless.png"));
}

// What a script hands the drawing nodes is refused where it enters when it
// is no number (or not finite where a width or a rate must be): the node
// keeps the last good value instead of drawing NaN.
TEST(DrawingNodeValues, NaNAndInfinityAreRefusedWhereTheyEnter) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  MotionStreak* streak = MotionStreak::create(1.0f, 1, 2, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ClippingNode* clip = ClippingNode::create();
  ProgressTimer* timer = ProgressTimer::create(nullptr);
  ASSERT_TRUE(streak && clip && timer);
  // A setter paired with its getter. The good value is set once and each bad one must leave it
  // untouched. The bad list holds just what that setter has to refuse: infinity is listed for the
  // stroke and the bar change rate, not for the threshold or the midpoint.
  struct Case {
    const char* name;
    std::function<void(float)> set;
    std::function<float()> get;
    float good;
    std::vector<float> bad;
  };
  const std::vector<Case> cases = {
      {"streak stroke",
       [&](float v) { streak->setStroke(v); },
       [&] { return streak->getStroke(); },
       3.0f,
       {nan, inf, -inf, -1.0f}},
      {"alpha threshold",
       [&](float v) { clip->setAlphaThreshold(v); },
       [&] { return clip->getAlphaThreshold(); },
       0.25f,
       {nan}},
      {"midpoint",
       [&](float v) { timer->setMidpoint(Vec2(v, 0.5f)); },
       [&] { return timer->getMidpoint().x; },
       0.25f,
       {nan}},
      {"bar change rate",
       [&](float v) { timer->setBarChangeRate(Vec2(1.0f, v)); },
       [&] { return timer->getBarChangeRate().y; },
       0.5f,
       {nan, inf, -inf}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(c.good);
    for (float bad : c.bad) {
      c.set(bad);
      // Exact comparison works because the value is stored unchanged, and a NaN that slipped in
      // would fail it, as NaN equals nothing.
      EXPECT_EQ(c.get(), c.good) << bad;
    }
  }
}

TEST(MotionStreakValues, InvalidFadeAndSizesAreRefused) {
  EXPECT_EQ(MotionStreak::create(0.0f, 1, 2, Color3B::WHITE, static_cast<Texture2D*>(nullptr)), nullptr);
  EXPECT_EQ(MotionStreak::create(-1.0f, 1, 2, Color3B::WHITE, static_cast<Texture2D*>(nullptr)), nullptr);
  EXPECT_EQ(MotionStreak::create(1.0f, 1, -2, Color3B::WHITE, static_cast<Texture2D*>(nullptr)), nullptr);
  // Any fade time above zero is valid, however small; the limit is zero itself, not some practical
  // minimum.
  MotionStreak* streak = MotionStreak::create(1e-9f, 1, 2, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
  ASSERT_NE(streak, nullptr);
  EXPECT_FLOAT_EQ(streak->getFadeTime(), 1e-9f);
  streak->setFadeTime(0.5f);
  // A refused fade time keeps the 0.5 set just before, and the fading steps further down depend on
  // that value.
  streak->setFadeTime(0.0f);
  EXPECT_FLOAT_EQ(streak->getFadeTime(), 0.5f);
  EXPECT_FALSE(streak->isStartingPositionInitialized());
  // The first position set marks the start of the streak. Until then there is no place to begin
  // from, and a streak begun at the default position would draw a line from there to the first
  // real one.
  streak->setPosition(3, 4);
  EXPECT_TRUE(streak->isStartingPositionInitialized());
  EXPECT_EQ(streak->getPosition(), Vec2(3, 4));
  // Points fade: after the fade time they are gone.
  streak->update(0.0f);
  // Moves 7 units, more than the minimum segment of 1, so the next update adds a second point. The
  // 0.1 s step is below the 0.5 s fade, so the first point is still alive, and 2 points with 2
  // vertices each make 4.
  streak->setPosition(10, 4);
  streak->update(0.1f);
  EXPECT_EQ(streak->getNumberOfPoints(), 2u);
  EXPECT_EQ(streak->getVertices().size(), 4u);
  // A step of 1 s is longer than the whole fade, so the older point expires. A strip needs two
  // points, so with one left there are no vertices at all.
  streak->update(1.0f);
  EXPECT_EQ(streak->getNumberOfPoints(), 1u) << "only the head is left";
  EXPECT_TRUE(streak->getVertices().empty());
  streak->setPosition(20, 4);
  streak->update(0.0f);
  // Unlike fading, reset() drops the head as well, so the count goes to 0 and not to 1.
  streak->reset();
  EXPECT_EQ(streak->getNumberOfPoints(), 0u);
}

}  // namespace
