// The skeletal runtime's costs:
// - per skeleton per frame (µs): 100 skeletons each updated, applied, posed
//   and walked as a renderer does (world vertices of every region and mesh,
//   clipped where a clipping attachment says so), switching animation with a
//   cross-fade every 1.5 s; on every reference fixture (tests/data/spine-ref),
//   on a generated 30-bone skeleton with and without constraints, and on a
//   large generated one (80 bones, 96 slots, 8 weighted meshes, constraints);
// - reading: a generated atlas of 2,000 regions, the large skeleton as binary
//   and as JSON, and every binary fixture (µs per read).
// Each figure is the best of a few rounds, in the thread's CPU time.
//   spine_bench [rounds=5]
//   spine_bench --against OTHER_spine_bench [rounds=5]
// The second form runs this binary and another build of the same source (the
// runtime at another commit) alternately, round by round, and prints each
// figure beside the other's and their ratio (this / other).
// MX_BENCH_ONLY, a list of case names (atlas, binary, json, fixtures, a
// fixture's name with or without its version, small, constrained, large),
// runs only those (to count one case's instructions under a profiler).
// MX_BENCH_POSES=1 times nothing and prints, per frame case, a hash of the
// bits of every bone's matrix and every world vertex walked in each frame:
// speed work compares it with the older build's to show that no pose changed.

#include <spine/spine.h>

#include "bench_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::cpuSeconds;

// Whether the case is named in MX_BENCH_ONLY, by its name or its alias.
bool wanted(const std::string& name, const std::string& alias = "") {
  // The alias is tried only when there is one, so a case without it is matched by its name alone.
  return bench::wanted(name) || (!alias.empty() && bench::wanted(alias));
}

// Unset, empty and "0" all mean off; any other value turns the mode on.
bool posesOnly() {
  const char* value = std::getenv("MX_BENCH_POSES");
  return value && *value && std::strcmp(value, "0") != 0;
}

// FNV-1a over the bits of the floats.
void hashFloats(std::uint64_t& h, const float* values, std::size_t count) {
  // Hashing the bits and not the values makes 0.0 and -0.0 count as different. The bytes are taken
  // from the low end by shifting, so the result does not depend on the machine's byte order.
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (int k = 0; k < 4; ++k, bits >>= 8) h = (h ^ (bits & 0xffu)) * 1099511628211ull;
  }
}

// The pose hash of the case running (MX_BENCH_POSES), else null.
std::uint64_t* poseHash = nullptr;

// ---------------------------------------------------------------- generated input

std::string makeAtlas(int pages, int regionsPerPage) {
  std::string a;
  for (int p = 0; p < pages; ++p) {
    // The empty line in front of the name is what starts a new page in the atlas text.
    a += "\nbench" + std::to_string(p) +
         ".png\nsize: 2048,2048\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Names count on across pages: with 500 regions a page, page 1 starts at part500. The grid has
    // 20 columns, so region 499 sits at 1900, 1920 and still fits the 2048 page with its 60
    // pixels. Every third region is marked as rotated.
    for (int i = 0; i < regionsPerPage; ++i)
      a += "part" + std::to_string(p * regionsPerPage + i) + "\n  rotate: " + (i % 3 ? "false" : "true") +
           "\n  xy: " + std::to_string((i % 20) * 100) + ", " + std::to_string((i / 20) * 80) +
           "\n  size: 60, 60\n  orig: 64, 64\n  offset: 2, 2\n  index: -1\n";
  }
  return a;
}

// A tree of bones, regions and meshes weighted to two bones each, and a walk
// keying every bone with Bézier curves; optionally two IK, one transform and
// one path constraint.
struct Shape {
  // Both writers rest on some limits. Slots hang on bone 5 or later, so there must be more than 5
  // bones. Constraints name bones up to b29, so they need at least 30. A mesh is also weighted to
  // the bone after its own, so meshes may number at most bones - 6. Meshes take the first slots,
  // and 40 vertices fill the 8 by 5 grid whose coordinates end at 1.
  int bones, slots, meshes, meshVertices;
  bool constraints;
};

// Six decimals are written, so 1/7 becomes 0.142857 and a value read from the JSON can differ
// slightly from the exact float in the binary form.
std::string num(float v) { return std::to_string(v); }

// Builds the document section by section in the order bones, slots, constraints, skin, animations.
// makeBinary writes the same skeleton, so a change to a number or name here has to be made there
// too.
std::string makeJson(const Shape& s) {
  std::string j = "{\n\"skeleton\": { \"spine\": \"3.7.94\" },\n\"bones\": [\n\t{ \"name\": \"b0\" }";
  // The parents form a binary tree: b1 and b2 hang on b0, and b29 on b14. A parent's index is
  // lower than its child's, so it has been read by the time the child names it.
  for (int i = 1; i < s.bones; ++i)
    j += ",\n\t{ \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string((i - 1) / 2) +
         "\", \"length\": 20, \"x\": 12, \"y\": 3, \"rotation\": " + std::to_string(i * 7) + " }";
  j += "\n],\n\"slots\": [\n";
  // The slots go round the bones from b5 on. With 80 bones, slot 74 is on b79 and slot 75 is back
  // on b5.
  for (int i = 0; i < s.slots; ++i)
    j += std::string(i ? ",\n" : "") + "\t{ \"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
         std::to_string(i % (s.bones - 5) + 5) + "\", \"attachment\": \"a" + std::to_string(i) + "\" }";
  // The path's slot comes last, which gives it the index s.slots that makeBinary relies on.
  j += ",\n\t{ \"name\": \"track\", \"bone\": \"b0\", \"attachment\": \"track\" }";
  j += "\n],\n";
  // The two-bone chains are real parent and child pairs in the tree: (15 - 1) / 2 is 7 and (21 -
  // 1) / 2 is 10. The targets b27 to b29 lie under b6 or b14, apart from the bones they steer, and
  // the order values 0 to 3 are distinct.
  if (s.constraints)
    j += "\"ik\": [ { \"name\": \"legs\", \"order\": 0, \"bones\": [ \"b7\", \"b15\" ], \"target\": \"b29\" },\n"
         "\t{ \"name\": \"aim\", \"order\": 1, \"bones\": [ \"b8\" ], \"target\": \"b28\", \"stretch\": true } ],\n"
         "\"transform\": [ { \"name\": \"follow\", \"order\": 2, \"bones\": [ \"b9\" ], \"target\": \"b27\", "
         "\"rotateMix\": 0.5, \"translateMix\": 0.5 } ],\n"
         "\"path\": [ { \"name\": \"tail\", \"order\": 3, \"bones\": [ \"b10\", \"b21\" ], \"target\": \"track\", "
         "\"rotateMode\": \"chain\", \"spacing\": 5 } ],\n";
  j += "\"skins\": {\n\t\"default\": {\n";
  for (int i = 0; i < s.slots; ++i) {
    j += std::string(i ? ",\n" : "") + "\t\t\"s" + std::to_string(i) + "\": { \"a" + std::to_string(i) + "\": { ";
    // This must be the same formula as for the slots, so that a mesh is weighted to its own slot's
    // bone.
    int bone = i % (s.bones - 5) + 5;
    if (i < s.meshes) {
      std::string uvs, triangles, vertices;
      for (int v = 0; v < s.meshVertices; ++v) {
        // Vertices fill rows of eight. Vertex 9 is at column 1, row 1, giving u = 1/7 and w =
        // 0.25; vertex 39 is the far corner at 1, 1.
        float u = (v % 8) / 7.f, w = (v / 8) / 4.f;
        uvs += (v ? ", " : "") + num(u) + ", " + num(w);
        // A weighted vertex is a bone count followed by index, x, y and weight for each bone, here
        // nine numbers with weights adding up to 1. The reader tells weighted from plain by the
        // list being longer than the uvs: 360 against 80 for 40 vertices.
        vertices += std::string(v ? ", " : "") + "2, " + std::to_string(bone) + ", " + num(u * 50) + ", " +
                    num(w * 50) + ", 0.6, " + std::to_string(bone + 1) + ", 1, 2, 0.4";
      }
      // Each run of three successive vertices is a triangle, so 40 vertices give 38 triangles and
      // 114 indices.
      for (int t = 0; t + 2 < s.meshVertices; ++t)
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
  // Six unweighted vertices take twelve numbers. There is one length for every three vertices,
  // hence two.
  j += ",\n\t\t\"track\": { \"track\": { \"type\": \"path\", \"vertexCount\": 6, \"vertices\": [ -40, 0, 0, 0, 40, 40, "
       "60, 80, 100, 60, 140, 40 ], \"lengths\": [ 150, 150 ] } }";
  j += "\n\t}\n},\n\"animations\": {\n";
  // The two animations differ in name and in the middle rotation key: 30 degrees for walk, 45 for
  // run.
  for (int a = 0; a < 2; ++a) {
    j += std::string(a ? ",\n" : "") + "\t\"" + (a ? "run" : "walk") + "\": {\n\t\t\"bones\": {\n";
    for (int i = 0; i < s.bones; ++i)
      j += std::string(i ? ",\n" : "") + "\t\t\t\"b" + std::to_string(i) +
           "\": { \"rotate\": [ { \"time\": 0, \"angle\": 0, \"curve\": [ 0.25, 0, 0.75, 1 ] }, { \"time\": 0.5, "
           "\"angle\": " +
           std::to_string(30 + a * 15) +
           " }, { \"time\": 1, \"angle\": 0 } ], \"translate\": [ { \"time\": 0, \"x\": 0, \"y\": 0 }, "
           "{ \"time\": 1, \"x\": 5, \"y\": 2 } ] }";
    j += "\n\t\t}\n\t}";
  }
  j += "\n}\n}\n";
  return j;
}

// The same skeleton in the 3.7 binary layout.
class BinaryOut {
 public:
  std::string bytes;
  void byte(int v) { bytes += static_cast<char>(v & 0xff); }
  void boolean(bool v) { byte(v ? 1 : 0); }
  // The most significant byte goes first, whatever the machine's own order; number sends a float's
  // bits the same way.
  void int32(uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) byte(static_cast<int>(v >> s));
  }
  void number(float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    int32(v);
  }
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xac,
  // 0x02.
  void varint(uint32_t v) {
    while (v >= 0x80) {
      byte(static_cast<int>((v & 0x7f) | 0x80));
      v >>= 7;
    }
    byte(static_cast<int>(v));
  }
  // The length is stored plus one, because 0 stands for no string at all, which is what none
  // writes. "bench" is a 6 and five bytes; an empty string is a lone 1.
  void string(const std::string& s) {
    varint(static_cast<uint32_t>(s.size() + 1));
    bytes += s;
  }
  void none() { varint(0); }
  void shortIndex(int v) {
    byte(v >> 8);
    byte(v);
  }
};

// The layout has no field names, so the order and width of each write is the format itself, and
// one value too many or too few shifts everything after it. Each list is preceded by its count.
// Indices stand where the JSON has names.
std::string makeBinary(const Shape& s) {
  BinaryOut o;
  o.string("bench");
  o.string("3.7.94");
  o.number(400);
  o.number(400);
  // False says that nonessential data is left out, so no bone colours and no mesh edges or sizes
  // are written below.
  o.boolean(false);
  o.varint(static_cast<uint32_t>(s.bones));
  for (int i = 0; i < s.bones; ++i) {
    o.string("b" + std::to_string(i));
    // The root has no parent, and the format writes no index for it.
    if (i) o.varint(static_cast<uint32_t>((i - 1) / 2));
    // The order is rotation, x, y, scale x and y, shear x and y, length. The zero after them
    // selects the normal transform mode.
    const float v[8] = {i ? i * 7.f : 0, i ? 12.f : 0, i ? 3.f : 0, 1, 1, 0, 0, i ? 20.f : 0};
    for (float f : v) o.number(f);
    o.varint(0);
  }
  o.varint(static_cast<uint32_t>(s.slots + 1));
  for (int i = 0; i <= s.slots; ++i) {
    o.string(i < s.slots ? "s" + std::to_string(i) : "track");
    o.varint(static_cast<uint32_t>(i < s.slots ? i % (s.bones - 5) + 5 : 0));
    // The first colour is opaque white. In the second, the dark tint, all bits set means that
    // there is none.
    o.int32(0xffffffffu);
    o.int32(0xffffffffu);
    o.string(i < s.slots ? "a" + std::to_string(i) : "track");
    o.varint(0);
  }
  const int track = s.slots;
  // Writes the start that the three constraint kinds share: name, order, then the counted bone
  // list. What follows differs by kind.
  auto head = [&](const char* name, int order, std::initializer_list<int> bones) {
    o.string(name);
    o.varint(static_cast<uint32_t>(order));
    o.varint(static_cast<uint32_t>(bones.size()));
    for (int b : bones) o.varint(static_cast<uint32_t>(b));
  };
  if (s.constraints) {
    o.varint(2);
    head("legs", 0, {7, 15});
    // After the target come the mix, the bend direction and the flags compress, stretch and
    // uniform. Only "aim" sets stretch, as in the JSON.
    o.varint(29);
    o.number(1);
    o.byte(1);
    o.boolean(false), o.boolean(false), o.boolean(false);
    head("aim", 1, {8});
    o.varint(28);
    o.number(1);
    o.byte(1);
    o.boolean(false), o.boolean(true), o.boolean(false);
    o.varint(1);
    head("follow", 2, {9});
    o.varint(27);
    o.boolean(false), o.boolean(false);
    // Six offsets come first, then the mixes for rotation, translation, scale and shear. The JSON
    // leaves out the last two, whose default is 1.
    for (float f : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.5f, 1.f, 1.f}) o.number(f);
    o.varint(1);
    head("tail", 3, {10, 21});
    // A path constraint's target is a slot, not a bone, so this is the index of the last slot.
    o.varint(static_cast<uint32_t>(track));
    o.varint(1), o.varint(0), o.varint(2);  // percent position, length spacing, chain rotation
    for (float f : {0.f, 0.f, 5.f, 1.f, 1.f}) o.number(f);
  } else {
    // The three counts have to be written even when the lists are empty.
    o.varint(0), o.varint(0), o.varint(0);
  }
  o.varint(static_cast<uint32_t>(s.slots + 1));
  for (int i = 0; i < s.slots; ++i) {
    // Each entry is a slot index, the number of attachments and the key. The missing name after
    // the key makes the reader use the key as the name.
    o.varint(static_cast<uint32_t>(i));
    o.varint(1);
    o.string("a" + std::to_string(i));
    o.none();
    int bone = i % (s.bones - 5) + 5;
    if (i < s.meshes) {
      // Attachment type 2 is a mesh; 0 and 4 below are a region and a path.
      o.byte(2);
      o.string("part" + std::to_string(i));
      o.int32(0xffffffffu);
      o.varint(static_cast<uint32_t>(s.meshVertices));
      for (int v = 0; v < s.meshVertices; ++v) o.number((v % 8) / 7.f), o.number((v / 8) / 4.f);
      // This counts indices, not triangles: 114 for 40 vertices. It has to agree with the loop
      // after it.
      o.varint(static_cast<uint32_t>((s.meshVertices - 2) * 3));
      for (int t = 0; t + 2 < s.meshVertices; ++t) o.shortIndex(t), o.shortIndex(t + 1), o.shortIndex(t + 2);
      // Marks the vertices as weighted, so the reader expects a bone count in front of each one.
      o.boolean(true);
      for (int v = 0; v < s.meshVertices; ++v) {
        float u = (v % 8) / 7.f, w = (v / 8) / 4.f;
        o.varint(2);
        o.varint(static_cast<uint32_t>(bone));
        o.number(u * 50), o.number(w * 50), o.number(0.6f);
        o.varint(static_cast<uint32_t>(bone + 1));
        o.number(1), o.number(2), o.number(0.4f);
      }
      o.varint(4);
    } else {
      o.byte(0);
      o.string("part" + std::to_string(i));
      for (float f : {10.f, 4.f, 2.f, 1.f, 1.f, 100.f, 100.f}) o.number(f);
      o.int32(0xffffffffu);
    }
  }
  o.varint(static_cast<uint32_t>(track));
  o.varint(1);
  o.string("track");
  o.none();
  o.byte(4);
  o.boolean(false), o.boolean(false);
  o.varint(6);
  // Not weighted, so the twelve coordinates follow with no bone counts; the two curve lengths come
  // after them.
  o.boolean(false);
  for (float f : {-40.f, 0.f, 0.f, 0.f, 40.f, 40.f, 60.f, 80.f, 100.f, 60.f, 140.f, 40.f}) o.number(f);
  o.number(150), o.number(150);
  o.varint(0);  // skins
  o.varint(0);  // events
  o.varint(2);
  for (int a = 0; a < 2; ++a) {
    o.string(a ? "run" : "walk");
    // No slot timelines; the bone timelines follow, two for each bone.
    o.varint(0);
    o.varint(static_cast<uint32_t>(s.bones));
    for (int i = 0; i < s.bones; ++i) {
      o.varint(static_cast<uint32_t>(i));
      o.varint(2);
      o.byte(0);
      o.varint(3);
      // A key is its time and value followed by a curve type: 2 is Bézier with four numbers after
      // it, 0 is linear. The last key of a timeline has no curve byte, since nothing comes after
      // it to blend towards.
      o.number(0), o.number(0), o.byte(2);
      for (float f : {0.25f, 0.f, 0.75f, 1.f}) o.number(f);
      o.number(0.5f), o.number(30.f + a * 15), o.byte(0);
      o.number(1), o.number(0);
      o.byte(1);
      o.varint(2);
      o.number(0), o.number(0), o.number(0), o.byte(0);
      o.number(1), o.number(5), o.number(2);
    }
    for (int k = 0; k < 6; ++k) o.varint(0);  // ik, transform, path, deform, draw order, events
  }
  return o.bytes;
}

// ---------------------------------------------------------------- measures

double checksum = 0;
constexpr int kCount = 100;

// A renderer's walk: world vertices of what is shown, clipped as asked.
void walk(spSkeleton* sk, spSkeletonClipping* clipper, std::vector<float>& world) {
  // Two triangles over the four corners of a region. With the 6 indices and 8 floats set below
  // they serve as the defaults that a mesh replaces.
  static const unsigned short kQuad[6] = {0, 1, 2, 2, 3, 0};
  for (int s = 0; s < sk->slotsCount; ++s) {
    spSlot* slot = sk->drawOrder[s];
    spAttachment* a = slot->attachment;
    if (!a) {
      // A slot that shows nothing may still be the one where the current clip ends, so clipEnd is
      // called for it too; without this the clip would run on over later slots.
      spSkeletonClipping_clipEnd(clipper, slot);
      continue;
    }
    const unsigned short* triangles = kQuad;
    int trianglesCount = 6, length = 8;
    const float* uvs = nullptr;
    if (a->type == SP_ATTACHMENT_REGION) {
      auto* r = reinterpret_cast<spRegionAttachment*>(a);
      spRegionAttachment_computeWorldVertices(r, slot->bone, world.data());
      uvs = r->uvs;
    } else if (a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH) {
      auto* m = reinterpret_cast<spMeshAttachment*>(a);
      length = m->super.worldVerticesLength;
      // The buffer grows and is never shrunk, so after the first large mesh the later frames
      // allocate nothing here.
      if (static_cast<size_t>(length) > world.size()) world.resize(static_cast<size_t>(length));
      spMeshAttachment_computeWorldVertices(m, slot, world.data());
      triangles = m->triangles;
      trianglesCount = m->trianglesCount;
      uvs = m->uvs;
    } else if (a->type == SP_ATTACHMENT_CLIPPING) {
      // Goes on without clipEnd, leaving the clip open for the slots drawn after this one.
      spSkeletonClipping_clipStart(clipper, slot, reinterpret_cast<spClippingAttachment*>(a));
      continue;
    } else {
      spSkeletonClipping_clipEnd(clipper, slot);
      continue;
    }
    // Feeding results into a sum that main prints keeps the compiler from dropping the work as
    // unused.
    checksum += world[0];
    // The vertices are hashed before clipping, and the clipped ones again below, so a change in
    // either step shows in the hash.
    if (poseHash) hashFloats(*poseHash, world.data(), static_cast<size_t>(length));
    if (spSkeletonClipping_isClipping(clipper)) {
      spSkeletonClipping_clipTriangles(clipper, world.data(), length, triangles, trianglesCount, uvs);
      checksum += clipper->clippedVerticesCount;
      if (poseHash) hashFloats(*poseHash, clipper->clippedVertices, static_cast<size_t>(clipper->clippedVerticesCount));
    }
    // Called after the triangles are clipped, so the end slot itself is still inside the clip.
    spSkeletonClipping_clipEnd(clipper, slot);
  }
  // Closes a clip whose end slot never came up; otherwise it would carry over to the next
  // skeleton, which uses the same clipper.
  spSkeletonClipping_clipEnd2(clipper);
}

// µs per skeleton per frame: 100 skeletons, each switching to its next
// animation with a cross-fade every 90 frames.
double posePerSkeleton(spSkeletonData* data, int frames) {
  // A skeleton with skins beside its default one wears the first of them.
  spSkin* skin = nullptr;
  // Stops at the first skin that is not the default one. With none, skin stays null and setSkin is
  // not called.
  for (int i = 0; !skin && i < data->skinsCount; ++i)
    if (data->skins[i] != data->defaultSkin) skin = data->skins[i];
  spAnimationStateData* mixes = spAnimationStateData_create(data);
  mixes->defaultMix = 0.25f;
  std::vector<spSkeleton*> skeletons;
  std::vector<spAnimationState*> states;
  const int animations = data->animationsCount;
  for (int i = 0; i < kCount; ++i) {
    spSkeleton* sk = spSkeleton_create(data);
    // The skin goes on before the setup pose, which is what looks up each slot's attachment in it.
    if (skin) spSkeleton_setSkin(sk, skin);
    spSkeleton_setToSetupPose(sk);
    skeletons.push_back(sk);
    states.push_back(spAnimationState_create(mixes));
    // Start times are spread from 0 to 0.99 s so that the skeletons are not all at the same key. A
    // skeleton without animations keeps its setup pose.
    if (animations)
      spAnimationState_setAnimation(states.back(), 0, data->animations[i % animations], 1)->trackTime = i * 0.01f;
  }
  spSkeletonClipping* clipper = spSkeletonClipping_create();
  std::vector<float> world(64);
  const double start = cpuSeconds();
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < kCount; ++i) {
      spSkeleton* sk = skeletons[i];
      // Adding i staggers the switches: frame 90 touches skeletons 0 and 90, frame 91 skeleton 89.
      // With two animations, skeleton 0 is given number 1 at frame 90 and number 0 at frame 180.
      if (animations > 1 && (f + i) % 90 == 0)
        spAnimationState_setAnimation(states[i], 0, data->animations[(f / 90 + i) % animations], 1);
      // The order matters: the state's time moves on, apply writes the local pose,
      // updateWorldTransform turns it into bone matrices, and walk reads those.
      spSkeleton_update(sk, 1 / 60.f);
      spAnimationState_update(states[i], 1 / 60.f);
      spAnimationState_apply(states[i], sk);
      spSkeleton_updateWorldTransform(sk);
      // Reads six floats starting at a, which relies on the matrix and the world position lying
      // side by side in spBone.
      if (poseHash)
        for (int b = 0; b < sk->bonesCount; ++b) hashFloats(*poseHash, &sk->bones[b]->a, 6);
      walk(sk, clipper, world);
    }
  }
  // For example, 240 frames of 100 skeletons are 24,000 poses, so 0.12 s comes to 5 µs each.
  const double us = (cpuSeconds() - start) * 1e6 / (static_cast<double>(frames) * kCount);
  spSkeletonClipping_dispose(clipper);
  for (int i = 0; i < kCount; ++i) {
    spAnimationState_dispose(states[i]);
    spSkeleton_dispose(skeletons[i]);
  }
  // The mix data is shared by all the states, so it goes after them. The skeleton data stays with
  // the caller.
  spAnimationStateData_dispose(mixes);
  return us;
}

// µs per call of make, over at least 20 ms of calls; each thing made is
// freed by dispose outside the timing.
template <typename Make, typename Dispose>
double perCall(Make&& make, Dispose&& dispose) {
  int calls = 0;
  double spent = 0;
  // Both limits must be met: calls of 1 ms run about 20 times, calls of 30 ms still run 3 times.
  // The clock is read before dispose, so freeing is not counted.
  do {
    const double start = cpuSeconds();
    auto* made = make();
    spent += cpuSeconds() - start;
    ++calls;
    dispose(made);
  } while (spent < 0.02 || calls < 3);
  return spent * 1e6 / calls;
}

const char* const kFixtures[] = {"attachments-3.7", "clipping-3.7",  "curves-3.7",  "deform-3.7", "draworder-3.7",
                                 "events-3.7",      "ik-3.7",        "mix-3.7",     "path-3.7",   "point-3.7",
                                 "skins-3.8",       "transform-3.7", "twocolor-3.7"};

using bench::Figures;

void quiet(const char*) {}

// Each frame case's pose hash, in the order run (MX_BENCH_POSES).
std::vector<std::pair<std::string, std::uint64_t>> poseHashes;

// A frame case: timed, or hashed under MX_BENCH_POSES.
void frameCase(Figures& out, const std::string& label, spSkeletonData* data, int frames) {
  if (!posesOnly()) {
    out.emplace_back(label, posePerSkeleton(data, frames));
    return;
  }
  std::uint64_t h = 14695981039346656037ull;
  // poseHash points at a local, so it is cleared again before h goes out of scope. The time that
  // posePerSkeleton returns is dropped in this mode.
  poseHash = &h;
  posePerSkeleton(data, frames);
  poseHash = nullptr;
  poseHashes.emplace_back(label, h);
}

// One round of every figure.
Figures measureAll() {
  spSetLogFunction(quiet);
  Figures out;
  // SPINE_REF_DATA has to be defined by the build as a string literal naming the fixture
  // directory.
  const std::string dir = std::string(SPINE_REF_DATA) + "/skeletons/";
  const std::string atlasText = makeAtlas(4, 500);
  const bool reads = !posesOnly();
  if (reads && wanted("atlas"))
    out.emplace_back(
        "atlas parse, 2000 regions (us)",
        perCall([&] { return spAtlas_create(atlasText.data(), static_cast<int>(atlasText.size()), "", nullptr); },
                spAtlas_dispose));

  const Shape small{30, 20, 2, 40, false}, constrained{30, 20, 2, 40, true}, large{80, 96, 8, 40, true};
  // The skeletons read over an atlas of just their regions, as exported.
  const std::string skeletonAtlasText = makeAtlas(1, large.slots);
  spAtlas* benchAtlas =
      spAtlas_create(skeletonAtlasText.data(), static_cast<int>(skeletonAtlasText.size()), "", nullptr);
  // Both readers look up regions in benchAtlas, so it has to outlive them and is disposed last.
  // Its regions part0 to part95 also cover the smaller skeletons.
  spSkeletonJson* json = spSkeletonJson_createWithAtlas(benchAtlas);
  spSkeletonBinary* binary = spSkeletonBinary_createWithAtlas(benchAtlas);
  const std::string largeBinary = makeBinary(large), largeJson = makeJson(large);
  const auto* largeBytes = reinterpret_cast<const unsigned char*>(largeBinary.data());
  const int largeLength = static_cast<int>(largeBinary.size());
  if (reads && wanted("binary"))
    out.emplace_back("binary read, large skeleton (us)",
                     perCall([&] { return spSkeletonBinary_readSkeletonData(binary, largeBytes, largeLength); },
                             spSkeletonData_dispose));
  if (reads && wanted("json"))
    out.emplace_back(
        "JSON read, large skeleton (us)",
        perCall([&] { return spSkeletonJson_readSkeletonData(json, largeJson.c_str()); }, spSkeletonData_dispose));

  spAtlas* fixtureAtlas = spAtlas_createFromFile((dir + "fixtures.atlas").c_str(), nullptr);
  spSkeletonBinary* fixtureBinary = spSkeletonBinary_createWithAtlas(fixtureAtlas);
  spSkeletonJson* fixtureJson = spSkeletonJson_createWithAtlas(fixtureAtlas);
  std::vector<std::string> skels;
  for (const char* name : kFixtures) {
    std::FILE* f = std::fopen((dir + name + ".skel").c_str(), "rb");
    // A fixture without a binary file is passed over; the count in the figure's label shows how
    // many were read.
    if (!f) continue;
    std::string bytes;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
    skels.push_back(bytes);
  }
  // One call reads them all.
  using Batch = std::vector<spSkeletonData*>;
  if (reads && wanted("fixtures"))
    out.emplace_back(
        "binary read, all " + std::to_string(skels.size()) + " binary fixtures (us)",
        perCall(
            [&] {
              // perCall handles a pointer, so the batch lives on the heap, and the lambda after
              // this one frees its skeletons and then the batch itself.
              auto* all = new Batch();
              for (const std::string& s : skels)
                all->push_back(spSkeletonBinary_readSkeletonData(
                    fixtureBinary, reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size())));
              return all;
            },
            [](Batch* all) {
              for (spSkeletonData* d : *all) spSkeletonData_dispose(d);
              delete all;
            }));

  for (const char* name : kFixtures) {
    const std::string full = name;
    // The alias is the name up to its last hyphen, so "ik" selects "ik-3.7".
    if (!wanted(full, full.substr(0, full.rfind('-')))) continue;
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(fixtureJson, (dir + name + ".json").c_str());
    // A skeleton that does not read ends the program, so no round is printed with a figure
    // missing.
    if (!data) {
      std::fprintf(stderr, "spine_bench: %s: %s\n", name, fixtureJson->error);
      std::exit(1);
    }
    // 1200 steps of 1/60 s play 20 s of animation; the generated skeletons below get 240, which is
    // 4 s.
    frameCase(out, std::string("frame, fixture ") + name + " (us)", data, 1200);
    spSkeletonData_dispose(data);
  }
  struct Generated {
    const char *name, *label;
    Shape shape;
  };
  const Generated generated[] = {{"small", "frame, 30 bones (us)", small},
                                 {"constrained", "frame, 30 bones + constraints (us)", constrained},
                                 {"large", "frame, large: 80 bones, 96 slots, 8 meshes (us)", large}};
  for (const auto& [name, label, shape] : generated) {
    if (!wanted(name)) continue;
    spSkeletonData* data = spSkeletonJson_readSkeletonData(json, makeJson(shape).c_str());
    if (!data) {
      std::fprintf(stderr, "spine_bench: %s: %s\n", label, json->error);
      std::exit(1);
    }
    frameCase(out, label, data, 240);
    spSkeletonData_dispose(data);
  }
  // The binary twin must read to the same skeleton.
  spSkeletonData* twin = spSkeletonBinary_readSkeletonData(
      binary, reinterpret_cast<const unsigned char*>(largeBinary.data()), static_cast<int>(largeBinary.size()));
  // The slot count is one higher than the shape's because of the path's slot. The null test comes
  // first, as the others read through twin. Bones and slots are the only counts compared.
  if (!twin || twin->bonesCount != large.bones || twin->slotsCount != large.slots + 1) {
    std::fprintf(stderr, "spine_bench: the generated binary skeleton does not read: %s\n",
                 binary->error ? binary->error : "counts differ");
    std::exit(1);
  }
  spSkeletonData_dispose(twin);

  spSkeletonJson_dispose(fixtureJson);
  spSkeletonBinary_dispose(fixtureBinary);
  spAtlas_dispose(fixtureAtlas);
  spSkeletonBinary_dispose(binary);
  spSkeletonJson_dispose(json);
  spAtlas_dispose(benchAtlas);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Options options = bench::parseOptions(argc, argv);
  const int rounds = options.rounds;
  // One round is enough here, since hashes are compared and nothing is timed.
  if (posesOnly()) {
    measureAll();
    for (const auto& [label, hash] : poseHashes)
      std::printf("%016llx  %s\n", static_cast<unsigned long long>(hash), label.c_str());
    return 0;
  }
  if (options.machine) {
    bench::printMachine(measureAll());
    // The checksum goes to stderr, apart from the figures.
    std::fprintf(stderr, "(checksum %.1f)\n", checksum);
    return 0;
  }
  if (!options.against.empty()) return bench::compareAgainst("spine_bench (thread CPU time)", options.against, rounds);
  Figures best;
  // Each round repeats the whole measurement, set-up included, and best is carried from round to
  // round.
  for (int r = 0; r < rounds; ++r) bench::keepBest(best, measureAll());
  std::printf("spine_bench: best of %d rounds, thread CPU time (%d skeletons per frame figure)\n", rounds, kCount);
  for (const auto& [label, value] : best) std::printf("  %10.3f  %s\n", value, label.c_str());
  std::printf("  (checksum %.1f)\n", checksum);
  return 0;
}
