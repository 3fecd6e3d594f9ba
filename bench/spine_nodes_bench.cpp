// 100 skeleton animation nodes (30 bones, 20 region slots, one 36-vertex
// mesh, a looping animation on every bone) advanced and drawn by the
// headless director each frame, next to the same skeletons run by the
// runtime alone from C++ (state, pose, world vertices): µs per skeleton per
// frame and the ratio.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "platform/Image.h"
#include "spine/SkeletonAnimation.h"

namespace {

constexpr int kSkeletons = 100;
constexpr int kBones = 30;
constexpr int kRegions = 20;
constexpr int kMeshVertices = 36;
constexpr int kWarmup = 60;
constexpr int kFrames = 600;
constexpr float kStep = 1.f / 60.f;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

std::string atlasText() {
  std::string text = "bench.png\nsize: 128,128\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (int i = 0; i <= kRegions; ++i) {
    text += "r" + std::to_string(i) + "\n  rotate: false\n  xy: " + std::to_string((i % 8) * 16) + ", " +
            std::to_string((i / 8) * 16) + "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
  }
  return text;
}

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
    slots += std::string(i ? "," : "") + "{\"name\": \"" + name + "\", \"bone\": \"b" + std::to_string(1 + i) +
             "\", \"attachment\": \"r" + std::to_string(i) + "\"}";
    skin += std::string(i ? "," : "") + "\"" + name + "\": {\"r" + std::to_string(i) +
            "\": {\"width\": 16, \"height\": 16}}";
  }
  std::string uvs, vertices, triangles;
  for (int i = 0; i < kMeshVertices; ++i) {
    const int col = i % 6, row = i / 6;
    uvs += std::string(i ? "," : "") + std::to_string(col / 5.0) + "," + std::to_string(row / 5.0);
    vertices += std::string(i ? "," : "") + std::to_string(col * 4) + "," + std::to_string(row * 4);
  }
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      const int a = row * 6 + col, b = a + 1, c = a + 6, d = c + 1;
      triangles += std::string(triangles.empty() ? "" : ",") + std::to_string(a) + "," + std::to_string(b) + "," +
                   std::to_string(c) + "," + std::to_string(b) + "," + std::to_string(d) + "," + std::to_string(c);
    }
  slots += ",{\"name\": \"mesh\", \"bone\": \"b5\", \"attachment\": \"r20\"}";
  skin += ",\"mesh\": {\"r20\": {\"type\": \"mesh\", \"uvs\": [" + uvs + "], \"triangles\": [" + triangles +
          "], \"vertices\": [" + vertices + "], \"hull\": 4, \"width\": 16, \"height\": 16}}";
  return "{\"skeleton\": {\"spine\": \"3.6.53\"}, \"bones\": [" + bones + "], \"slots\": [" + slots +
         "], \"skins\": {\"default\": {" + skin + "}}, \"animations\": {\"wave\": {\"bones\": {" + timelines + "}}}}";
}

}  // namespace

int main() {
  char pattern[] = "/tmp/spine_nodes_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  std::ofstream(dir + "/bench.atlas") << atlasText();
  std::ofstream(dir + "/bench.json") << skeletonJson();
  std::vector<unsigned char> pixels(128 * 128 * 4, 255);
  mirel2d::Image image;
  if (!image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 128, 128, 8) ||
      !image.saveToFile(dir + "/bench.png", false))
    return 1;

  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  mirel2d::Director* director = mirel2d::Director::getInstance();

  // The engine nodes, through the director's frame (update, visit, draw, render).
  mirel2d::Scene* scene = mirel2d::Scene::create();
  for (int i = 0; i < kSkeletons; ++i) {
    auto* node = spine::SkeletonAnimation::createWithJsonFile(dir + "/bench.json", dir + "/bench.atlas");
    if (!node->getSkeleton()) {
      std::printf("spine_nodes_bench: the skeleton was not read\n");
      return 1;
    }
    node->setAnimation(0, "wave", true);
    node->setPosition(40.f + (i % 10) * 90.f, 40.f + (i / 10) * 50.f);
    scene->addChild(node);
  }
  director->runWithScene(scene);
  for (int i = 0; i < kWarmup; ++i) {
    clock->advance(kStep);
    director->mainLoop();
  }
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    clock->advance(kStep);
    director->mainLoop();
  }
  const double nodesUs = seconds(t0) * 1e6 / kFrames / kSkeletons;

  // The runtime alone: the same state, pose and world vertices per attachment.
  spAtlas* atlas = spAtlas_createFromFile((dir + "/bench.atlas").c_str(), nullptr);
  spSkeletonJson* json = spSkeletonJson_createWithAtlas(atlas);
  // The reader owns the loader the data's attachments go back to: it goes last.
  spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, (dir + "/bench.json").c_str());
  if (!data) return 1;
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  std::vector<spSkeleton*> skeletons;
  std::vector<spAnimationState*> states;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(spSkeleton_create(data));
    states.push_back(spAnimationState_create(mixes));
    spAnimationState_setAnimationByName(states.back(), 0, "wave", 1);
  }
  std::vector<float> world(2 * kMeshVertices);
  auto runtimeFrame = [&] {
    for (int i = 0; i < kSkeletons; ++i) {
      spSkeleton* s = skeletons[i];
      spSkeleton_update(s, kStep);
      spAnimationState_update(states[i], kStep);
      spAnimationState_apply(states[i], s);
      spSkeleton_updateWorldTransform(s);
      for (int k = 0; k < s->slotsCount; ++k) {
        spSlot* slot = s->drawOrder[k];
        if (!slot->attachment) continue;
        if (slot->attachment->type == SP_ATTACHMENT_REGION)
          spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(slot->attachment), slot->bone,
                                                  world.data());
        else if (slot->attachment->type == SP_ATTACHMENT_MESH)
          spMeshAttachment_computeWorldVertices(reinterpret_cast<spMeshAttachment*>(slot->attachment), slot,
                                                world.data());
      }
    }
  };
  for (int i = 0; i < kWarmup; ++i) runtimeFrame();
  t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) runtimeFrame();
  const double runtimeUs = seconds(t0) * 1e6 / kFrames / kSkeletons;

  std::printf(
      "spine_nodes_bench: %d skeletons (%d bones, %d region slots, a %d-vertex mesh, every bone animated)\n"
      "  nodes advanced and drawn by the director: %.2f us per skeleton per frame\n"
      "  runtime alone (state, pose, world vertices): %.2f us per skeleton per frame\n"
      "  ratio nodes/runtime: %.2fx\n",
      kSkeletons, kBones, kRegions, kMeshVertices, nodesUs, runtimeUs, runtimeUs > 0 ? nodesUs / runtimeUs : 0.0);

  for (int i = 0; i < kSkeletons; ++i) {
    spAnimationState_dispose(states[i]);
    spSkeleton_dispose(skeletons[i]);
  }
  spAnimationStateData_dispose(mixes);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(atlas);
  mirel2d::Director::destroyInstance();
  (void)system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
