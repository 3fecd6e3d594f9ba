// Per-frame cost of the DragonBones runtime with hooks that do nothing: µs
// per armature per frame for 100 armatures advanced by a WorldClock, on a
// generated armature (30 bones, 20 slots, a skinned mesh), the same rigged
// (two IK constraints, a deforming mesh), a large character (72 bones, 96
// slots, 6 deforming skinned meshes) and every animation of the reference
// fixtures (geometric mean per fixture); and the time to parse the data.
//
// Each figure is also printed as a line "figure <name> <value>" that
// bench/side_by_side.sh pairs with the same bench built at another commit.
// MX_BENCH_FRAMES sets the frames measured (600).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "dragonbones_bench_data.h"

using namespace dragonBones;
using namespace dbbench;

namespace {

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

int frames() {
  const char* value = std::getenv("MX_BENCH_FRAMES");
  const int n = value ? std::atoi(value) : 0;
  return n > 0 ? n : 600;
}

void figure(const std::string& name, double value) { std::printf("figure %s %.4f\n", name.c_str(), value); }

// Microseconds per armature per frame for 100 armatures of the named data playing `animation`.
double advanceUs(NoopFactory& factory, const std::string& dataName, const std::string& armatureName,
                 const std::string& animation) {
  WorldClock clock;
  std::vector<Armature*> armatures;
  for (int i = 0; i < 100; ++i) {
    Armature* a = factory.buildArmature(armatureName, dataName);
    if (!a) return 0.0;
    a->getAnimation()->play(animation, 0);
    clock.add(a);
    armatures.push_back(a);
  }
  for (int i = 0; i < 60; ++i) clock.advanceTime(1.f / 60.f);  // warm-up
  const int count = frames();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) clock.advanceTime(1.f / 60.f);
  const double us = seconds(t0) * 1e6 / count / armatures.size();
  for (Armature* a : armatures) a->dispose();
  return us;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* const kFixtures[] = {"tweens", "inherit", "ik",     "display", "defaults", "ending",
                                 "color",  "mesh",    "zorder", "child",   "actions",  "events"};

}  // namespace

int main() {
  const std::string text = makeData();
  JSONDataParser parser;
  const int kParses = 50;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kParses; ++i) parser.parseDragonBonesData(text.c_str())->returnToPool();
  const double parseMs = seconds(t0) * 1000.0 / kParses;

  NoopFactory factory;
  factory.parseDragonBonesData(text.c_str(), "plain");
  factory.parseDragonBonesData(makeData(true).c_str(), "rigged");
  const std::string large = makeData(true, 72, 96, 6);
  factory.parseDragonBonesData(large.c_str(), "large");
  const double plainUs = advanceUs(factory, "plain", "a", "run");
  const double riggedUs = advanceUs(factory, "rigged", "a", "run");
  const double largeUs = advanceUs(factory, "large", "a", "run");
  std::printf(
      "dragonbones_bench: parse %.3f ms (%zu bytes); advance %.2f us per armature per frame "
      "(30 bones, 20 slots, 36-vertex skinned mesh)\n",
      parseMs, text.size(), plainUs);
  std::printf(
      "dragonbones_bench: with two IK constraints and a deforming mesh %.2f us per armature per frame "
      "(%.2fx the plain armature)\n",
      riggedUs, riggedUs / plainUs);
  std::printf(
      "dragonbones_bench: large (72 bones, 96 slots, 6 deforming skinned meshes) %.2f us per armature per frame\n",
      largeUs);
  figure("parse_ms", parseMs);
  figure("plain_us", plainUs);
  figure("rigged_us", riggedUs);
  figure("large_us", largeUs);

  // Each fixture's animations, one after the other: the geometric mean.
  const std::string dir = DB_REF_DATA;
  for (const char* name : kFixtures) {
    const std::string ske = readFile(dir + "/" + name + "_ske.json");
    DragonBonesData* data = factory.parseDragonBonesData(ske.c_str(), name);
    if (!data || data->armatureNames.empty()) continue;
    const std::string armature = data->armatureNames.front();
    ArmatureData* armatureData = data->getArmature(armature);
    double logSum = 0.0;
    int count = 0;
    for (const std::string& animation : armatureData->animationNames) {
      const double us = advanceUs(factory, name, armature, animation);
      if (us <= 0.0) continue;
      logSum += std::log(us);
      ++count;
    }
    if (!count) continue;
    const double mean = std::exp(logSum / count);
    std::printf("dragonbones_bench: fixture %s %.2f us per armature per frame (geometric mean of %d animations)\n",
                name, mean, count);
    figure(std::string("fixture_") + name + "_us", mean);
  }
  return 0;
}
