// Microseconds per frame of 200 armatures of 30 bones each playing a looping
// movement (every bone tweened between three eased key frames), and the
// milliseconds to read a large armature file (100 armatures of 30 bones,
// 10 movements each) against parsing its JSON alone.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "rapidjson/document.h"
#include "tessaly/TessalyTypes.h"
#include "tessaly/armature/DataReader.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace mireltessaly;
// Measures two separate costs of armatures built from generated JSON. The first half registers one
// small rig, makes many armatures from it and calls their update directly, so no director or
// drawing is in the figure. The second half parses a large file and then builds records from the
// parsed document, timing the two steps apart. Both get their input from makeFile, whose names
// ("rig0", "m0") the playing half relies on.
constexpr int kArmatures = 200;
constexpr int kBones = 30;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

// An armature file: `armatures` rigs of kBones bones (a chain of three
// branches) with `movements` looping movements each.
std::string makeFile(int armatures, int movements) {
  std::string s = "{\"version\": 1, \"armatures\": [";
  for (int a = 0; a < armatures; ++a) {
    s += (a ? "," : "") + std::string("{\"name\": \"rig") + std::to_string(a) + "\", \"bones\": [";
    for (int b = 0; b < kBones; ++b) {
      s += (b ? "," : "") + std::string("{\"name\": \"b") + std::to_string(b) + "\"";
      // Bones 0 to 2 have no parent and each later one hangs from the bone three before it, so b29
      // hangs from b26 and each chain is ten bones long.
      if (b >= 3) s += ", \"parent\": \"b" + std::to_string(b - 3) + "\"";
      s += ", \"x\": 4, \"displays\": [{\"name\": \"part.png\"}]}";
    }
    s += "]}";
  }
  s += "], \"animations\": [";
  for (int a = 0; a < armatures; ++a) {
    s += (a ? "," : "") + std::string("{\"name\": \"rig") + std::to_string(a) + "\", \"movements\": [";
    for (int m = 0; m < movements; ++m) {
      s += (m ? "," : "") + std::string("{\"name\": \"m") + std::to_string(m) +
           "\", \"duration\": 60, \"loop\": true, \"bones\": [";
      for (int b = 0; b < kBones; ++b) {
        // Three keys at 0, 30 and 60 span the movement's duration of 60; the last gives only its
        // index.
        s += (b ? "," : "") + std::string("{\"name\": \"b") + std::to_string(b) + "\", \"frames\": [" +
             "{\"index\": 0, \"skewX\": 0, \"skewY\": 0, \"tweenEasing\": 6}," +
             "{\"index\": 30, \"x\": 10, \"skewX\": 20, \"skewY\": 20, \"scaleX\": 1.2, \"tweenEasing\": 6}," +
             "{\"index\": 60}]}";
      }
      s += "]}";
    }
    s += "]}";
  }
  return s + "]}";
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  // Playing.
  std::string small = makeFile(1, 1);
  ArmatureFileData data;
  std::string error;
  if (!readArmatureFile(small, &data, &error)) {
    std::printf("file refused: %s\n", error.c_str());
    return 1;
  }
  auto* manager = ArmatureDataManager::getInstance();
  manager->addArmatureData("rig0", data.armatures.at(0));
  manager->addAnimationData("rig0", data.animations.at(0));
  std::vector<Armature*> armatures;
  for (int i = 0; i < kArmatures; ++i) {
    Armature* armature = Armature::create("rig0");
    // Holds the armature through the pool clear below; the release after the timing matches it.
    armature->retain();
    armature->getAnimation()->play("m0", 0);
    armatures.push_back(armature);
  }
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f)
    for (Armature* armature : armatures) armature->update(kDt);
  double playMs = msSince(start);
  // For example, 600 ms over 600 frames is 1000 us per frame, and over 200 x 30 = 6000 bones about
  // 0.167 us per bone.
  std::printf("%d armatures x %d bones playing: %.1f us per frame (%.3f us per bone)\n", kArmatures, kBones,
              playMs * 1000.0 / kFrames, playMs * 1000.0 / kFrames / (kArmatures * kBones));
  for (Armature* armature : armatures) armature->release();

  // Loading.
  std::string large = makeFile(100, 10);
  start = Clock::now();
  rapidjson::Document doc;
  doc.Parse(large.c_str(), large.size());
  double parseMs = msSince(start);
  start = Clock::now();
  ArmatureFileData loaded;
  // Works on the document parsed above, so this time holds no parsing. A parse of 20 ms and a
  // build of 10 ms print as 1.50x. If the build fails, its error text appears in place of "ok".
  bool ok = buildArmatureFile(doc, &loaded, &error);
  double buildMs = msSince(start);
  std::printf("large file (%.1f MB): parse %.1f ms, build records %.1f ms (%s), total/parse %.2fx\n",
              large.size() / 1e6, parseMs, buildMs, ok ? "ok" : error.c_str(), (parseMs + buildMs) / parseMs);
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  ArmatureDataManager::destroyInstance();
  return 0;
}
