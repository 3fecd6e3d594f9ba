// Reading a scene file of 5,000 nodes (sprites and layers, a third of them
// animated) into a node tree: ms per read, and the parse share of it.

#include <chrono>
#include <cstdio>
#include <string>

#include "2d/Node.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "quarto/QRTReader.h"
#include "rapidjson/document.h"

using Clock = std::chrono::steady_clock;

namespace {
double ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// 50 layers of 99 children each, plus the root and the layers: 5,000 nodes.
std::string makeScene() {
  std::string s =
      R"({"sequences": [{"id": 0, "name": "idle", "duration": 2}], "root": {"class": "Node", "children": [)";
  for (int l = 0; l < 50; ++l) {
    // The comma goes before each layer but the first, since JSON allows none after the last; the
    // children below do the same.
    s += (l ? "," : "");
    s += R"({"class": "Layer", "properties": {"name": "layer)" + std::to_string(l) + R"("}, "children": [)";
    for (int c = 0; c < 99; ++c) {
      s += (c ? "," : "");
      s += R"({"class": "Sprite", "properties": {"position": [)" + std::to_string(c) + ", " + std::to_string(l) +
           R"(], "rotation": 15, "opacity": 200, "color": [255, 128, 0]})";
      // Children 0, 3 and so on up to 96 get a two-key position track: 33 per layer, 1,650 in all.
      if (c % 3 == 0)
        s +=
            R"(, "animated": {"0": {"position": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [10, 10], "easing": "sineInOut"}]}})";
      s += "}";
    }
    s += "]}";
  }
  // Closes the root's child list, the root and the outer object, in that order.
  return s + "]}}";
}
}  // namespace

int main() {
  // A sink that drops its text keeps log output out of the timings.
  mirel2d::setLogSink([](const std::string&) {});
  const std::string scene = makeScene();
  const int reps = 20;
  double readMs = 0, parseMs = 0;
  size_t children = 0;
  for (int i = 0; i < reps; ++i) {
    auto t0 = Clock::now();
    rapidjson::Document doc;
    doc.Parse(scene.data(), scene.size());
    parseMs += ms(t0);
    mirelquarto::QRTReader reader;
    t0 = Clock::now();
    // The reader is given the text and not doc, so its time includes a parse of its own.
    mirel2d::Node* root = reader.readNodeGraphFromString(scene, "bench", nullptr, mirel2d::Size(480, 320));
    readMs += ms(t0);
    if (!root) {
      std::printf("scene refused\n");
      return 1;
    }
    // The count is taken before the pool is cleared, since the tree may not outlive that. Clearing
    // on each pass, outside the timed span, keeps trees from piling up.
    children = root->getChildrenCount();
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  }
  std::printf("scene_read_bench: 5000-node scene (%zu KiB, %zu layers)\n", scene.size() / 1024, children);
  std::printf("  read into a tree: %.2f ms per read (mean of %d)\n", readMs / reps, reps);
  std::printf("  JSON parse alone: %.2f ms (%.0f%% of the read)\n", parseMs / reps, 100.0 * parseMs / readMs);
  return 0;
}
