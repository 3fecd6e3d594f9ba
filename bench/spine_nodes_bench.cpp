// 100 script-made sp.SkeletonAnimation nodes (30 bones, 20 region slots,
// one 36-vertex mesh, a looping animation on every bone) advanced and drawn
// by the headless director each frame, next to the same skeletons run from
// C++ doing the same work without nodes or scripts: animation state, pose,
// world vertices, vertex colours and one triangles command per attachment
// into the same renderer, which then runs its queue. Alternating blocks of
// frames, the best block of each (thread CPU time): µs per skeleton per
// frame and the ratio.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "base/ScriptSupport.h"
#include "bench_world.h"
#include "bindings/sp/jsb_spine_auto.h"
#include "glue/spine/AttachmentVertices.h"
#include "glue/spine/Mirel2dAttachmentLoader.h"
#include "platform/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace {

// Writes an atlas, a skeleton and a white texture to disk, has a script build one set of skeletons
// as scene nodes, and loads the same files again into CppSkeletons. Both sides draw through the
// director's one renderer, so its draw counters must be read straight after the side they belong
// to. Each side advances by kStep per frame and gets the same number of frames, which keeps the
// two animations in phase. After the warm-up, main times the sides in turn through block_us, keeps
// the lowest figure of each, prints them and takes everything down in a fixed order.
constexpr int kSkeletons = 100;
constexpr int kBones = 30;
constexpr int kRegions = 20;
constexpr int kMeshVertices = 36;
constexpr int kWarmup = 60;
constexpr int kRounds = 20;
constexpr int kFramesPerBlock = 30;
constexpr float kStep = 1.f / 60.f;

std::string atlasText() {
  std::string text = "bench.png\nsize: 128,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // The bound is inclusive: r0 to r19 serve the region slots and r20 the mesh. Cells of 16 pixels
  // run eight to a row, so r20 lies at x = (20 % 8) * 16 = 64, y = (20 / 8) * 16 = 32, inside the
  // 128 x 128 page.
  for (int i = 0; i <= kRegions; ++i) {
    text += "r" + std::to_string(i) + "\n  rotate: false\n  xy: " + std::to_string((i % 8) * 16) + ", " +
            std::to_string((i / 8) * 16) + "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
  }
  return text;
}

// Builds the skeleton text by appending to separate lists that are joined at the end. The bones
// form one chain, each the child of the one before, so a rotation near the root moves all the
// bones after it.
std::string skeletonJson() {
  std::string bones = "{\"name\": \"root\"}", slots, skin, timelines;
  for (int i = 1; i < kBones; ++i) {
    bones += ",{\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"" +
             (i == 1 ? std::string("root") : "b" + std::to_string(i - 1)) +
             "\", \"length\": 10, \"x\": 8, \"rotation\": 3}";
    timelines +=
        std::string(i > 1 ? "," : "") + "\"b" + std::to_string(i) +
        "\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": 12}, {\"time\": 1, \"angle\": 0}]}";
  }
  for (int i = 0; i < kRegions; ++i) {
    const std::string name = "s" + std::to_string(i);
    // Slot s0 hangs on b1 and s19 on b20, so kRegions has to stay below kBones or a slot would
    // name a bone that does not exist.
    slots += std::string(i ? "," : "") + "{\"name\": \"" + name + "\", \"bone\": \"b" + std::to_string(1 + i) +
             "\", \"attachment\": \"r" + std::to_string(i) + "\"}";
    skin += std::string(i ? "," : "") + "\"" + name + "\": {\"r" + std::to_string(i) +
            "\": {\"width\": 16, \"height\": 16}}";
  }
  std::string uvs, vertices, triangles;
  for (int i = 0; i < kMeshVertices; ++i) {
    // The mesh is a 6 x 6 grid: vertex 8 has col 2 and row 1, which gives uv (0.4, 0.2) and
    // position (8, 4). The divisors here and the index steps below assume 36 vertices, so
    // kMeshVertices cannot change alone.
    const int col = i % 6, row = i / 6;
    uvs += std::string(i ? "," : "") + std::to_string(col / 5.0) + "," + std::to_string(row / 5.0);
    vertices += std::string(i ? "," : "") + std::to_string(col * 4) + "," + std::to_string(row * 4);
  }
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      // Each of the 25 cells gives two triangles that share the edge b-c. The first cell has
      // corners 0, 1, 6, 7 and yields 0,1,6 and 1,7,6; the whole mesh has 150 indices.
      const int a = row * 6 + col, b = a + 1, c = a + 6, d = c + 1;
      triangles += std::string(triangles.empty() ? "" : ",") + std::to_string(a) + "," + std::to_string(b) + "," +
                   std::to_string(c) + "," + std::to_string(b) + "," + std::to_string(d) + "," + std::to_string(c);
    }
  // The name r20 is written out here and in the skin, and must match the last region of the atlas:
  // if kRegions changes, both have to follow.
  slots += ",{\"name\": \"mesh\", \"bone\": \"b5\", \"attachment\": \"r20\"}";
  skin += ",\"mesh\": {\"r20\": {\"type\": \"mesh\", \"uvs\": [" + uvs + "], \"triangles\": [" + triangles +
          "], \"vertices\": [" + vertices + "], \"hull\": 4, \"width\": 16, \"height\": 16}}";
  return "{\"skeleton\": {\"spine\": \"3.6.53\"}, \"bones\": [" + bones + "], \"slots\": [" + slots +
         "], \"skins\": {\"default\": {" + skin + "}}, \"animations\": {\"wave\": {\"bones\": {" + timelines + "}}}}";
}

// The C++ side: the runtime's skeletons with the glue's render data, drawn
// into the director's renderer without nodes. Each skeleton reads its own
// atlas and data, as each node does.
struct CppSkeleton {
  spAtlas* atlas = nullptr;
  Mirel2dAttachmentLoader* loader = nullptr;
  spSkeletonData* data = nullptr;
  spAnimationStateData* mixes = nullptr;
  spSkeleton* skeleton = nullptr;
  spAnimationState* state = nullptr;
  mirel2d::Mat4 transform = mirel2d::Mat4::IDENTITY;

  // Both arguments are file paths, json included. A failed step returns at once and leaves what
  // was already made to the destructor, which skips the members that are still null.
  bool load(const std::string& json, const std::string& atlasFile) {
    atlas = spAtlas_createFromFile(atlasFile.c_str(), nullptr);
    if (!atlas) return false;
    loader = Mirel2dAttachmentLoader_create(atlas);
    spSkeletonJson* reader = spSkeletonJson_create(&loader->super);
    data = spSkeletonJson_readSkeletonDataFile(reader, json.c_str());
    spSkeletonJson_dispose(reader);
    if (!data) return false;
    mixes = spAnimationStateData_create(data);
    skeleton = spSkeleton_create(data);
    state = spAnimationState_create(mixes);
    spAnimationState_setAnimationByName(state, 0, "wave", 1);
    return true;
  }

  // Advances the animation by one step and queues a command for each drawable attachment. The pose
  // must be applied before the world transforms are updated, and those before any world vertices
  // are computed, or the vertices would show an older pose. The world buffer is scratch space that
  // each attachment overwrites.
  void frame(mirel2d::Renderer* renderer, mirel2d::GLProgramState* program, mirel2d::TrianglesCommand* command,
             std::vector<float>* world) {
    spSkeleton_update(skeleton, kStep);
    spAnimationState_update(state, kStep);
    spAnimationState_apply(state, skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    for (int k = 0; k < skeleton->slotsCount; ++k) {
      spSlot* slot = skeleton->drawOrder[k];
      if (!slot->attachment) continue;
      spine::AttachmentVertices* vertices = nullptr;
      spColor c;
      if (slot->attachment->type == SP_ATTACHMENT_REGION) {
        auto* region = reinterpret_cast<spRegionAttachment*>(slot->attachment);
        spRegionAttachment_computeWorldVertices(region, slot->bone, world->data());
        vertices = static_cast<spine::AttachmentVertices*>(region->rendererObject);
        c = region->color;
      } else if (slot->attachment->type == SP_ATTACHMENT_MESH) {
        auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
        spMeshAttachment_computeWorldVertices(mesh, slot, world->data());
        vertices = static_cast<spine::AttachmentVertices*>(mesh->rendererObject);
        c = mesh->color;
      }
      // Attachments of other types leave vertices null and c unset, so this check has to come
      // before the colour is read.
      if (!vertices) continue;
      // Alpha is scaled to 0-255 first and then multiplies the colour channels, which makes the
      // colour premultiplied. With white at half alpha, a is 127.5 and all four bytes become 127,
      // as the cast drops the fraction.
      const float a = c.a * skeleton->color.a * slot->color.a * 255;
      const mirel2d::Color4B bytes(static_cast<uint8_t>(c.r * skeleton->color.r * slot->color.r * a),
                                   static_cast<uint8_t>(c.g * skeleton->color.g * slot->color.g * a),
                                   static_cast<uint8_t>(c.b * skeleton->color.b * slot->color.b * a),
                                   static_cast<uint8_t>(a));
      const mirel2d::TrianglesCommand::Triangles& triangles = *vertices->_triangles;
      for (ssize_t v = 0; v < triangles.vertCount; ++v) {
        // World positions come as x, y pairs, so vertex 3 reads entries 6 and 7. They are written
        // into render data that belongs to the attachment, so skeletons sharing one spSkeletonData
        // would overwrite each other's vertices.
        vertices->_vertices[v].vertices.x = (*world)[2 * v];
        vertices->_vertices[v].vertices.y = (*world)[2 * v + 1];
        vertices->_vertices[v].colors = bytes;
      }
      // Additive slots can use GL_ONE for the source because the colour already carries its alpha.
      // Every other blend mode is drawn as plain premultiplied alpha.
      const mirel2d::BlendFunc blend = slot->data->blendMode == SP_BLEND_MODE_ADDITIVE
                                           ? mirel2d::BlendFunc{GL_ONE, GL_ONE}
                                           : mirel2d::BlendFunc::ALPHA_PREMULTIPLIED;
      command->init(0, vertices->_texture ? vertices->_texture->getName() : 0, program, blend, triangles, transform);
      renderer->addCommand(command);
    }
  }

  // Takes things down in reverse order of creation, users before what they use: the state refers
  // to the mixes, and both the mixes and the skeleton refer to the data.
  ~CppSkeleton() {
    if (state) spAnimationState_dispose(state);
    if (skeleton) spSkeleton_dispose(skeleton);
    if (mixes) spAnimationStateData_dispose(mixes);
    // The attachments free their render data through the loader: it goes after the data.
    if (data) spSkeletonData_dispose(data);
    if (loader) spAttachmentLoader_dispose(&loader->super);
    if (atlas) spAtlas_dispose(atlas);
  }
};

struct CppSkeletons {
  std::vector<std::unique_ptr<CppSkeleton>> skeletons;
  std::vector<float> world;
  mirel2d::TrianglesCommand command;

  bool load(const std::string& json, const std::string& atlasFile) {
    for (int i = 0; i < kSkeletons; ++i) {
      // The skeleton is stored before it loads, so a half-loaded one is still owned and cleaned up
      // when load returns false.
      skeletons.push_back(std::make_unique<CppSkeleton>());
      if (!skeletons.back()->load(json, atlasFile)) return false;
      // Elements 12 and 13 are the x and y translation. The grid must match the setPosition call
      // in main's script: skeleton 23 stands at x = 40 + 3 * 90 = 310, y = 40 + 2 * 50 = 140 on
      // both sides.
      skeletons.back()->transform.m[12] = 40.f + (i % 10) * 90.f;
      skeletons.back()->transform.m[13] = 40.f + (i / 10) * 50.f;
    }
    // Sized for the largest attachment, the mesh with 36 x, y pairs; a region needs only four
    // pairs. A bigger mesh in the skeleton needs a bigger buffer.
    world.assign(2 * kMeshVertices, 0.f);
    return true;
  }

  void frame(mirel2d::Renderer* renderer) {
    mirel2d::GLProgramState* program = mirel2d::GLProgramState::getOrCreateWithGLProgramName(
        mirel2d::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    for (auto& skeleton : skeletons) skeleton->frame(renderer, program, &command, &world);
    // Cleared before rendering so that the counts main reads after the warm-up cover this frame
    // alone.
    renderer->clearDrawStats();
    renderer->render();
  }
};

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU time of this thread, so that other load on the machine counts little.
template <class Frame>
double block_us(Frame&& frame) {
  const double start = thread_cpu_seconds();
  for (int i = 0; i < kFramesPerBlock; ++i) frame();
  // Seconds become microseconds, then are divided by frames and by skeletons: a block of 0.06 s
  // gives 60000 / 30 / 100 = 20.
  return (thread_cpu_seconds() - start) * 1e6 / kFramesPerBlock / kSkeletons;
}

}  // namespace

int main() {
  std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  if (dir.empty()) return 1;
  // Each temporary stream closes at the end of its statement, so the file is complete before it is
  // read. The names are relative and are used again by the script and by CppSkeletons, so the
  // working directory must stay the same until both have loaded.
  std::ofstream("bench.atlas") << atlasText();
  std::ofstream("bench.json") << skeletonJson();
  std::vector<unsigned char> pixels(128 * 128 * 4, 255);
  mirel2d::Image image;
  if (!image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 128, 128, 8) ||
      !image.saveToFile((dir / "bench.png").string(), false))
    return 1;

  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  // The raw pointer is taken before ownership moves to the engine, and is what nodesFrame uses to
  // advance time.
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  mirel2d::Director* director = mirel2d::Director::getInstance();
  mirel2d::Renderer* renderer = director->getRenderer();

  ScriptingCore* core = ScriptingCore::getInstance();
  if (!start_bench_worlds(core, 1,
                          {js_mirelx_register_module, register_core_manual_bindings, js_mirelx_spine_register_module,
                           register_spine_manual_bindings}))
    return 1;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  char script[700];
  // snprintf cuts the text at 699 characters, so a longer script needs a larger buffer. The
  // doubled percent sign reaches the script as a single modulo operator.
  std::snprintf(script, sizeof script,
                "var scene = new mx.Scene(); var nodes = [];"
                "for (var i = 0; i < %d; i++) {"
                "  var node = new sp.SkeletonAnimation('bench.json', 'bench.atlas');"
                "  if (!node.getSkeleton()) throw new Error('the skeleton was not read');"
                "  node.setAnimation(0, 'wave', true);"
                "  node.setPosition(40 + (i %% 10) * 90, 40 + Math.floor(i / 10) * 50);"
                "  scene.addChild(node); nodes.push(node);"
                "}"
                "mx.Director.getInstance().runWithScene(scene);",
                kSkeletons);
  if (!core->evaluateScript(script)) {
    std::printf("spine_nodes_bench: the script nodes were not made\n");
    return 1;
  }
  auto cpp = std::make_unique<CppSkeletons>();
  if (!cpp->load("bench.json", "bench.atlas")) {
    std::printf("spine_nodes_bench: the skeleton was not read\n");
    return 1;
  }
  auto nodesFrame = [&] {
    // The clock moves by the same kStep that the C++ side passes to the runtime, so both play at
    // one speed however long a frame really takes.
    clock->advance(kStep);
    director->mainLoop();
  };
  auto cppFrame = [&] { cpp->frame(renderer); };

  // Sixty steps of 1/60 s play the one-second animation through once, so first-use costs fall
  // outside the timed blocks.
  for (int i = 0; i < kWarmup; ++i) nodesFrame();
  const ssize_t nodeVertices = renderer->getDrawnVertices(), nodeBatches = renderer->getDrawnBatches();
  for (int i = 0; i < kWarmup; ++i) cppFrame();
  const ssize_t cppVertices = renderer->getDrawnVertices(), cppBatches = renderer->getDrawnBatches();
  double nodesUs = 1e300, cppUs = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    // The minimum is kept because interference only adds time, and taking turns spreads slow drift
    // over both sides. The huge starting value is replaced by the first block.
    nodesUs = std::min(nodesUs, block_us(nodesFrame));
    cppUs = std::min(cppUs, block_us(cppFrame));
  }

  std::printf(
      "spine_nodes_bench: %d skeletons (%d bones, %d region slots, a %d-vertex mesh, every bone animated)\n"
      "  script nodes advanced and drawn by the director: %.2f us per skeleton per frame (%zd vertices, %zd draws)\n"
      "  C++ runtime, same work into the renderer:        %.2f us per skeleton per frame (%zd vertices, %zd draws)\n"
      "  ratio nodes/C++: %.2fx (aim: at most 1.3x)\n",
      kSkeletons, kBones, kRegions, kMeshVertices, nodesUs, nodeVertices, nodeBatches, cppUs, cppVertices, cppBatches,
      cppUs > 0 ? nodesUs / cppUs : 0.0);

  // The C++ skeletons go while the renderer still exists, and the engine lets go of the script
  // core before the core is deleted. The working directory is left before its removal.
  cpp.reset();
  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  mirel2d::Director::destroyInstance();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
