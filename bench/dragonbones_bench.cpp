// 100 armatures of 30 bones, 20 slots and a skinned mesh, advanced each frame
// by a WorldClock with hooks that do nothing: µs per armature per frame; the
// same with two IK constraints and a deforming mesh, and the ratio of the two;
// and the time to parse the data.

#include <chrono>
#include <cstdio>
#include <string>

#include "dragonbones_bench_data.h"

using namespace dragonBones;
using namespace dbbench;

namespace {

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Microseconds per armature per frame for 100 armatures of the named data.
double advanceUs(NoopFactory& factory, const std::string& dataName) {
  WorldClock clock;
  std::vector<Armature*> armatures;
  for (int i = 0; i < 100; ++i) {
    Armature* a = factory.buildArmature("a", dataName);
    a->getAnimation()->play("run");
    clock.add(a);
    armatures.push_back(a);
  }
  for (int i = 0; i < 60; ++i) clock.advanceTime(1.f / 60.f);  // warm-up
  const int kFrames = 600;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) clock.advanceTime(1.f / 60.f);
  const double us = seconds(t0) * 1e6 / kFrames / armatures.size();
  for (Armature* a : armatures) a->dispose();
  return us;
}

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
  const double plainUs = advanceUs(factory, "plain");
  const double riggedUs = advanceUs(factory, "rigged");
  std::printf(
      "dragonbones_bench: parse %.3f ms (%zu bytes); advance %.2f us per armature per frame "
      "(30 bones, 20 slots, 36-vertex skinned mesh)\n",
      parseMs, text.size(), plainUs);
  std::printf(
      "dragonbones_bench: with two IK constraints and a deforming mesh %.2f us per armature per frame "
      "(%.2fx the plain armature)\n",
      riggedUs, riggedUs / plainUs);
  return 0;
}
