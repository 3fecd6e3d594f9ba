// The skeletal runtime per frame: 100 skeletons of 30 bones, 20 slots and 2
// weighted meshes, each updated, applied and posed with world vertices for
// every attachment (µs per skeleton), and the time to read the skeleton.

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
    a += "part" + std::to_string(i) + "\n  rotate: " + (i % 3 ? "false" : "true") + "\n  xy: " +
         std::to_string((i % 8) * 120) + ", " + std::to_string((i / 8) * 120) +
         "\n  size: 100, 100\n  orig: 100, 100\n  offset: 0, 0\n  index: -1\n";
  return a;
}

// A tree of bones, 18 regions and 2 meshes weighted to two bones each, and
// a walk keying every bone with Bézier curves.
std::string makeSkeleton() {
  std::string j = "{\n\"skeleton\": { \"spine\": \"3.6.53\" },\n\"bones\": [\n\t{ \"name\": \"b0\" }";
  for (int i = 1; i < kBones; ++i)
    j += ",\n\t{ \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string((i - 1) / 2) +
         "\", \"length\": 20, \"x\": 12, \"y\": 3, \"rotation\": " + std::to_string(i * 7) + " }";
  j += "\n],\n\"slots\": [\n";
  for (int i = 0; i < kSlots; ++i)
    j += std::string(i ? ",\n" : "") + "\t{ \"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
         std::to_string(i + 5) + "\", \"attachment\": \"a" + std::to_string(i) + "\" }";
  j += "\n],\n\"skins\": {\n\t\"default\": {\n";
  for (int i = 0; i < kSlots; ++i) {
    j += std::string(i ? ",\n" : "") + "\t\t\"s" + std::to_string(i) + "\": { \"a" + std::to_string(i) + "\": { ";
    if (i < 2) {
      std::string uvs, triangles, vertices;
      for (int v = 0; v < kMeshVertices; ++v) {
        float u = (v % 8) / 7.f, w = (v / 8) / 4.f;
        uvs += (v ? ", " : "") + std::to_string(u) + ", " + std::to_string(w);
        vertices += std::string(v ? ", " : "") + "2, " + std::to_string(i + 5) + ", " + std::to_string(u * 50) +
                    ", " + std::to_string(w * 50) + ", 0.6, " + std::to_string(i + 10) + ", 1, 2, 0.4";
      }
      for (int t = 0; t + 2 < kMeshVertices; ++t)
        triangles += (t ? ", " : "") + std::to_string(t) + ", " + std::to_string(t + 1) + ", " + std::to_string(t + 2);
      j += "\"type\": \"mesh\", \"path\": \"part" + std::to_string(i) + "\", \"uvs\": [ " + uvs +
           " ], \"triangles\": [ " + triangles + " ], \"vertices\": [ " + vertices +
           " ], \"hull\": 8, \"width\": 100, \"height\": 100";
    } else {
      j += "\"path\": \"part" + std::to_string(i) + "\", \"x\": 4, \"y\": 2, \"rotation\": 10, \"width\": 100, \"height\": 100";
    }
    j += " } }";
  }
  j += "\n\t}\n},\n\"animations\": {\n\t\"walk\": {\n\t\t\"bones\": {\n";
  for (int i = 0; i < kBones; ++i)
    j += std::string(i ? ",\n" : "") + "\t\t\t\"b" + std::to_string(i) +
         "\": { \"rotate\": [ { \"time\": 0, \"angle\": 0, \"curve\": [ 0.25, 0, 0.75, 1 ] }, { \"time\": 0.5, "
         "\"angle\": 30 }, { \"time\": 1, \"angle\": 0 } ], \"translate\": [ { \"time\": 0, \"x\": 0, \"y\": 0 }, "
         "{ \"time\": 1, \"x\": 5, \"y\": 2 } ] }";
  j += "\n\t\t}\n\t}\n}\n}\n";
  return j;
}

}  // namespace

int main() {
  std::string atlasText = makeAtlas(), json = makeSkeleton();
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

  const int count = 100, frames = 600;
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  std::vector<spSkeleton*> skeletons;
  std::vector<spAnimationState*> states;
  for (int i = 0; i < count; ++i) {
    skeletons.push_back(spSkeleton_create(data));
    states.push_back(spAnimationState_create(mixes));
    spAnimationState_setAnimationByName(states.back(), 0, "walk", 1)->trackTime = i * 0.01f;
  }
  std::vector<float> world(1000);
  double checksum = 0;
  start = Clock::now();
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
  double perSkeletonUs = seconds(start) * 1e6 / (static_cast<double>(frames) * count);

  std::printf("spine_bench: %d skeletons (%d bones, %d slots, 2 weighted meshes of %d vertices)\n", count, kBones,
              kSlots, kMeshVertices);
  std::printf("  update + apply + pose + world vertices: %.2f us per skeleton per frame (%.2f ms per frame)\n",
              perSkeletonUs, perSkeletonUs * count / 1000);
  std::printf("  skeleton JSON read (%zu bytes): %.3f ms\n", json.size(), loadMs);
  std::printf("  (checksum %.1f)\n", checksum);

  for (int i = 0; i < count; ++i) {
    spAnimationState_dispose(states[i]);
    spSkeleton_dispose(skeletons[i]);
  }
  spAnimationStateData_dispose(mixes);
  spSkeletonData_dispose(data);
  spSkeletonJson_dispose(reader);
  spAtlas_dispose(atlas);
  return 0;
}
