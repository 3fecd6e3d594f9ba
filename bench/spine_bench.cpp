// The skeletal runtime per frame: 100 skeletons of 30 bones, 20 slots and 2
// weighted meshes, each updated, applied and posed with world vertices for
// every attachment (µs per skeleton), and the time to read the skeleton;
// then the same skeleton with two IK, one transform and one path constraint.

#include <spine/spine.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

constexpr int kBones = 30, kSlots = 20, kMeshVertices = 40;

std::string makeAtlas() {
  std::string a = "\nbench.png\nsize: 1024,1024\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  for (int i = 0; i < kSlots; ++i)
    a += "part" + std::to_string(i) + "\n  rotate: " + (i % 3 ? "false" : "true") +
         "\n  xy: " + std::to_string((i % 8) * 120) + ", " + std::to_string((i / 8) * 120) +
         "\n  size: 100, 100\n  orig: 100, 100\n  offset: 0, 0\n  index: -1\n";
  return a;
}

// A tree of bones, 18 regions and 2 meshes weighted to two bones each, and
// a walk keying every bone with Bézier curves.
std::string makeSkeleton(bool constraints) {
  std::string j = "{\n\"skeleton\": { \"spine\": \"3.6.53\" },\n\"bones\": [\n\t{ \"name\": \"b0\" }";
  for (int i = 1; i < kBones; ++i)
    j += ",\n\t{ \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string((i - 1) / 2) +
         "\", \"length\": 20, \"x\": 12, \"y\": 3, \"rotation\": " + std::to_string(i * 7) + " }";
  j += "\n],\n\"slots\": [\n";
  for (int i = 0; i < kSlots; ++i)
    j += std::string(i ? ",\n" : "") + "\t{ \"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
         std::to_string(i + 5) + "\", \"attachment\": \"a" + std::to_string(i) + "\" }";
  j += ",\n\t{ \"name\": \"track\", \"bone\": \"b0\", \"attachment\": \"track\" }";
  j += "\n],\n";
  if (constraints)
    j += "\"ik\": [ { \"name\": \"legs\", \"order\": 0, \"bones\": [ \"b7\", \"b15\" ], \"target\": \"b29\" },\n"
         "\t{ \"name\": \"aim\", \"order\": 1, \"bones\": [ \"b8\" ], \"target\": \"b28\", \"stretch\": true } ],\n"
         "\"transform\": [ { \"name\": \"follow\", \"order\": 2, \"bones\": [ \"b9\" ], \"target\": \"b27\", "
         "\"rotateMix\": 0.5, \"translateMix\": 0.5 } ],\n"
         "\"path\": [ { \"name\": \"tail\", \"order\": 3, \"bones\": [ \"b10\", \"b21\" ], \"target\": \"track\", "
         "\"rotateMode\": \"chain\", \"spacing\": 5 } ],\n";
  j += "\"skins\": {\n\t\"default\": {\n";
  for (int i = 0; i < kSlots; ++i) {
    j += std::string(i ? ",\n" : "") + "\t\t\"s" + std::to_string(i) + "\": { \"a" + std::to_string(i) + "\": { ";
    if (i < 2) {
      std::string uvs, triangles, vertices;
      for (int v = 0; v < kMeshVertices; ++v) {
        float u = (v % 8) / 7.f, w = (v / 8) / 4.f;
        uvs += (v ? ", " : "") + std::to_string(u) + ", " + std::to_string(w);
        vertices += std::string(v ? ", " : "") + "2, " + std::to_string(i + 5) + ", " + std::to_string(u * 50) + ", " +
                    std::to_string(w * 50) + ", 0.6, " + std::to_string(i + 10) + ", 1, 2, 0.4";
      }
      for (int t = 0; t + 2 < kMeshVertices; ++t)
        triangles += (t ? ", " : "") + std::to_string(t) + ", " + std::to_string(t + 1) + ", " + std::to_string(t + 2);
      j += "\"type\": \"mesh\", \"path\": \"part" + std::to_string(i) + "\", \"uvs\": [ " + uvs +
           " ], \"triangles\": [ " + triangles + " ], \"vertices\": [ " + vertices +
           " ], \"hull\": 8, \"width\": 100, \"height\": 100";
    } else {
      j += "\"path\": \"part" + std::to_string(i) +
           "\", \"x\": 4, \"y\": 2, \"rotation\": 10, \"width\": 100, \"height\": 100";
    }
    j += " } }";
  }
  j += ",\n\t\t\"track\": { \"track\": { \"type\": \"path\", \"vertexCount\": 6, \"vertices\": [ -40, 0, 0, 0, 40, 40, "
       "60, 80, 100, 60, 140, 40 ], \"lengths\": [ 150, 150 ] } }";
  j += "\n\t}\n},\n\"animations\": {\n\t\"walk\": {\n\t\t\"bones\": {\n";
  for (int i = 0; i < kBones; ++i)
    j += std::string(i ? ",\n" : "") + "\t\t\t\"b" + std::to_string(i) +
         "\": { \"rotate\": [ { \"time\": 0, \"angle\": 0, \"curve\": [ 0.25, 0, 0.75, 1 ] }, { \"time\": 0.5, "
         "\"angle\": 30 }, { \"time\": 1, \"angle\": 0 } ], \"translate\": [ { \"time\": 0, \"x\": 0, \"y\": 0 }, "
         "{ \"time\": 1, \"x\": 5, \"y\": 2 } ] }";
  j += "\n\t\t}\n\t}\n}\n}\n";
  return j;
}

double checksum = 0;
constexpr int kCount = 100, kFrames = 600;

// µs per skeleton per frame for 100 skeletons walking.
double posePerSkeleton(spSkeletonData* data) {
  const int count = kCount, frames = kFrames;
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  std::vector<spSkeleton*> skeletons;
  std::vector<spAnimationState*> states;
  for (int i = 0; i < count; ++i) {
    skeletons.push_back(spSkeleton_create(data));
    states.push_back(spAnimationState_create(mixes));
    spAnimationState_setAnimationByName(states.back(), 0, "walk", 1)->trackTime = i * 0.01f;
  }
  std::vector<float> world(1000);
  auto start = Clock::now();
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < count; ++i) {
      spSkeleton* sk = skeletons[i];
      spSkeleton_update(sk, 1 / 60.f);
      spAnimationState_update(states[i], 1 / 60.f);
      spAnimationState_apply(states[i], sk);
      spSkeleton_updateWorldTransform(sk);
      for (int s = 0; s < sk->slotsCount; ++s) {
        spSlot* slot = sk->drawOrder[s];
        spAttachment* a = slot->attachment;
        if (!a) continue;
        if (a->type == SP_ATTACHMENT_REGION)
          spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(a), slot->bone, world.data());
        else if (a->type == SP_ATTACHMENT_MESH)
          spMeshAttachment_computeWorldVertices(reinterpret_cast<spMeshAttachment*>(a), slot, world.data());
        checksum += world[0];
      }
    }
  }

  double us = seconds(start) * 1e6 / (static_cast<double>(frames) * count);
  for (int i = 0; i < count; ++i) {
    spAnimationState_dispose(states[i]);
    spSkeleton_dispose(skeletons[i]);
  }
  spAnimationStateData_dispose(mixes);
  return us;
}

}  // namespace

int main() {
  std::string atlasText = makeAtlas(), json = makeSkeleton(false);
  spAtlas* atlas = spAtlas_create(atlasText.data(), static_cast<int>(atlasText.size()), "", nullptr);
  spSkeletonJson* reader = spSkeletonJson_createWithAtlas(atlas);

  const int loads = 200;
  auto start = Clock::now();
  for (int i = 0; i < loads; ++i) spSkeletonData_dispose(spSkeletonJson_readSkeletonData(reader, json.c_str()));
  double loadMs = seconds(start) * 1000 / loads;
  spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
  if (!data) {
    std::fprintf(stderr, "spine_bench: %s\n", reader->error);
    return 1;
  }

  double perSkeletonUs = posePerSkeleton(data);
  std::string constrainedJson = makeSkeleton(true);
  spSkeletonData* constrained = spSkeletonJson_readSkeletonData(reader, constrainedJson.c_str());
  if (!constrained) {
    std::fprintf(stderr, "spine_bench: %s\n", reader->error);
    return 1;
  }
  double constrainedUs = posePerSkeleton(constrained);

  std::printf("spine_bench: %d skeletons (%d bones, %d slots, 2 weighted meshes of %d vertices)\n", kCount, kBones,
              kSlots, kMeshVertices);
  std::printf("  update + apply + pose + world vertices: %.2f us per skeleton per frame (%.2f ms per frame)\n",
              perSkeletonUs, perSkeletonUs * kCount / 1000);
  std::printf("  with 2 IK, 1 transform and 1 path constraint: %.2f us per skeleton per frame (%.2fx)\n", constrainedUs,
              constrainedUs / perSkeletonUs);
  std::printf("  skeleton JSON read (%zu bytes): %.3f ms\n", json.size(), loadMs);
  std::printf("  (checksum %.1f)\n", checksum);

  spSkeletonData_dispose(constrained);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
  spAtlas_dispose(atlas);
  return 0;
}
