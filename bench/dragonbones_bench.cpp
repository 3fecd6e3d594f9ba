// Per-frame cost of the DragonBones runtime with hooks that do nothing: µs
// per armature per frame (thread CPU time) for 100 armatures advanced by a
// WorldClock, on a generated armature (30 bones, 20 slots, a skinned mesh),
// the same rigged (two IK constraints, a deforming mesh), a large character
// (72 bones, 96 slots, 6 deforming skinned meshes) and every animation of the
// reference fixtures (geometric mean per fixture); and the time to parse.
//
//   dragonbones_bench [rounds]                  best of the rounds (5)
//   dragonbones_bench --against OTHER [rounds]  alternating rounds with another build, and the ratios
// (bench/side_by_side.sh builds another commit's runtime under this source.)
// MX_BENCH_FRAMES sets the frames measured (600); MX_BENCH_ONLY, a list of
// case names (parse, plain, rigged, large or a fixture's), runs only those
// (to count one case's instructions under a profiler). MX_BENCH_POSES=1 times
// nothing and prints, per case, a hash of the bits of every bone's and slot's
// matrix and every mesh's vertices after each frame: speed work compares it
// with the older build's to show that no pose changed by a bit.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_compare.h"
#include "dragonbones_bench_data.h"

using namespace dragonBones;
using namespace dbbench;

namespace {

int frames() {
  const char* value = std::getenv("MX_BENCH_FRAMES");
  const int n = value ? std::atoi(value) : 0;
  return n > 0 ? n : 600;
}

bool posesOnly() {
  const char* value = std::getenv("MX_BENCH_POSES");
  return value && *value && std::strcmp(value, "0") != 0;
}

// Each case's pose hash, in the order run (MX_BENCH_POSES).
std::vector<std::pair<std::string, std::uint64_t>>& poseHashes() {
  static std::vector<std::pair<std::string, std::uint64_t>> hashes;
  return hashes;
}

// FNV-1a over the bits of the floats.
void hashFloats(std::uint64_t& h, const float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (int k = 0; k < 4; ++k, bits >>= 8) h = (h ^ (bits & 0xffu)) * 1099511628211ull;
  }
}

void hashPose(std::uint64_t& h, const Armature& armature, std::vector<float>& vertices) {
  for (const Bone* bone : armature.getBones()) hashFloats(h, &bone->globalTransformMatrix->a, 6);
  for (const Slot* slot : armature.getSlots()) {
    hashFloats(h, &slot->globalTransformMatrix->a, 6);
    slot->deformedVertices(vertices);
    hashFloats(h, vertices.data(), vertices.size());
  }
}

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
  if (posesOnly()) {
    std::uint64_t h = 14695981039346656037ull;
    std::vector<float> vertices;
    for (int i = 0; i < 60 + frames(); ++i) {
      clock.advanceTime(1.f / 60.f);
      for (const Armature* a : armatures) hashPose(h, *a, vertices);
    }
    poseHashes().emplace_back(dataName + "/" + animation, h);
    for (Armature* a : armatures) a->dispose();
    return 1.0;
  }
  for (int i = 0; i < 60; ++i) clock.advanceTime(1.f / 60.f);  // warm-up
  const int count = frames();
  const double t0 = bench::cpuSeconds();
  for (int i = 0; i < count; ++i) clock.advanceTime(1.f / 60.f);
  const double us = (bench::cpuSeconds() - t0) * 1e6 / count / armatures.size();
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

bench::Figures measureAll() {
  bench::Figures out;
  const std::string text = makeData();
  if (bench::wanted("parse")) {
    JSONDataParser parser;
    const int kParses = 50;
    const double t0 = bench::cpuSeconds();
    for (int i = 0; i < kParses; ++i) parser.parseDragonBonesData(text.c_str())->returnToPool();
    out.emplace_back("ms to parse the 30-bone armature (" + std::to_string(text.size()) + " bytes)",
                     (bench::cpuSeconds() - t0) * 1000.0 / kParses);
  }

  NoopFactory factory;
  factory.parseDragonBonesData(text.c_str(), "plain");
  factory.parseDragonBonesData(makeData(true).c_str(), "rigged");
  factory.parseDragonBonesData(makeData(true, 72, 96, 6).c_str(), "large");
  if (bench::wanted("plain"))
    out.emplace_back("us per armature per frame: 30 bones, 20 slots, 36-vertex skinned mesh",
                     advanceUs(factory, "plain", "a", "run"));
  if (bench::wanted("rigged"))
    out.emplace_back("us per armature per frame: the same with two IK constraints and a deforming mesh",
                     advanceUs(factory, "rigged", "a", "run"));
  if (bench::wanted("large"))
    out.emplace_back("us per armature per frame: 72 bones, 96 slots, 6 deforming skinned meshes",
                     advanceUs(factory, "large", "a", "run"));

  // Each fixture's animations, one after the other: the geometric mean.
  const std::string dir = DB_REF_DATA;
  for (const char* name : kFixtures) {
    if (!bench::wanted(name)) continue;
    const std::string ske = readFile(dir + "/" + name + "_ske.json");
    DragonBonesData* data = factory.parseDragonBonesData(ske.c_str(), name);
    if (!data || data->armatureNames.empty()) continue;
    const std::string armature = data->armatureNames.front();
    double logSum = 0.0;
    int count = 0;
    for (const std::string& animation : data->getArmature(armature)->animationNames) {
      const double us = advanceUs(factory, name, armature, animation);
      if (us <= 0.0) continue;
      logSum += std::log(us);
      ++count;
    }
    if (count) out.emplace_back(std::string("us per armature per frame: fixture ") + name, std::exp(logSum / count));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Options options = bench::parseOptions(argc, argv);
  if (posesOnly()) {
    measureAll();
    for (const auto& [name, hash] : poseHashes())
      std::printf("%016llx  %s\n", static_cast<unsigned long long>(hash), name.c_str());
    return 0;
  }
  if (options.machine) {
    bench::printMachine(measureAll());
    return 0;
  }
  if (!options.against.empty())
    return bench::compareAgainst("dragonbones_bench (thread CPU time)", options.against, options.rounds);
  bench::Figures best;
  for (int r = 0; r < options.rounds; ++r) bench::keepBest(best, measureAll());
  std::printf("dragonbones_bench: best of %d rounds, thread CPU time (100 armatures per frame figure)\n",
              options.rounds);
  for (const auto& [label, value] : best) std::printf("  %10.3f  %s\n", value, label.c_str());
  return 0;
}
