// The armature the skeletal benchmarks advance (30 bones, 20 image slots
// and a 36-vertex skinned mesh, regions "r0".."r19" and "m"), and runtime
// hooks that do nothing; the atlas text of those regions over the glue test image.
#pragma once

#include <string>
#include <vector>

#include "DragonBonesHeaders.h"

namespace dbbench {

using namespace dragonBones;

// Writes the benchmark skeleton and its atlas as JSON strings, and supplies a factory that builds
// the same armature without display work. makeData names its displays r0 to r19 and m, and
// makeAtlas writes regions under those names, so the two must change together. During a build, the
// factory's overrides borrow the armature, animation and slots from the runtime's object pool. The
// slots' display hooks are empty, which leaves the runtime's own work as the thing to time.
class NoopSlot final : public Slot {
  DRAGONBONES_TYPE(NoopSlot)
 public:
  // Cleared here, while the object is still a NoopSlot, so a hook called on the way resolves to
  // the empty overrides below.
  ~NoopSlot() override { clearForReuse(); }
  void adoptDisplay(void*) override {}
  void releaseDisplay(void*) override {}
  void pickRenderDisplay() override {}
  void attachDisplay() override {}
  void swapDisplay(void*, bool) override {}
  void detachDisplay() override {}
  void applyColor() override {}
  void refreshFrame() override {}
  void refreshMesh() override {}
  void applyTransform() override {}
  void applyVisibility() override {}
  void applyBlendMode() override {}
};

class NoopAtlas final : public TextureAtlasData {
  DRAGONBONES_TYPE(NoopAtlas)
 public:
  TextureData* generateTexture() override { return nullptr; }
};

class NoopFactory : public BaseFactory {
 protected:
  TextureAtlasData* makeTextureAtlasData(TextureAtlasData* data, void*) const override {
    return data ? data : BaseObject::borrowObject<NoopAtlas>();
  }
  Armature* makeArmature(const BuildArmaturePackage& package) const override {
    Armature* armature = BaseObject::borrowObject<Armature>();
    armature->_init(package.armature, package.skin, nullptr, BaseObject::borrowObject<Animation>());
    return armature;
  }
  Slot* makeSlot(const BuildArmaturePackage&, SkinSlotData* set) const override {
    // One address stands in for the display of each slot. It is static because slots keep pointing
    // at it after this call, and the hooks above never read through it.
    static int raw = 0;
    NoopSlot* slot = BaseObject::borrowObject<NoopSlot>();
    slot->_init(set, &raw, &raw);
    std::vector<DisplayPair> list;
    // One entry per display of the skin, in the skin's order, so positions in both lists agree.
    // Whatever is not a mesh goes in as an image.
    for (DisplayData* d : set->displays)
      list.emplace_back(&raw, d->type == DisplayType::Mesh ? DisplayType::Mesh : DisplayType::Image);
    slot->setDisplayList(list);
    return slot;
  }
};

// With `rigged`, the same armature also holds two IK constraints (a two-bone
// and a one-bone chain) and its run deforms the mesh. `boneCount`,
// `slotCount` and `meshCount` make a larger character of the same kind.
inline std::string makeData(bool rigged = false, int boneCount = 30, int slotCount = 20, int meshCount = 1) {
  std::string bones = "{\"name\":\"b0\"}", slots, displays, timelines;
  for (int i = 1; i < boneCount; ++i) {
    // The bones form a binary tree in which a parent is written before its children: b5 hangs on
    // b2 with x 15 and skY 35.
    bones += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string((i - 1) / 2) +
             "\",\"transform\":{\"x\":" + std::to_string(10 + i) + ",\"skY\":" + std::to_string(i * 7) + "}}";
  }
  for (int i = 0; i < slotCount; ++i) {
    const std::string n = std::to_string(i);
    // Starts five bones in and wraps round: s0 sits on b5, and with 30 bones s25 would sit on b0.
    slots += std::string(i ? "," : "") + "{\"name\":\"s" + n + "\",\"parent\":\"b" +
             std::to_string((i + 5) % boneCount) + "\"}";
    // Slots past the twentieth share regions again, so s20 shows r0.
    displays += std::string(i ? "," : "") + "{\"name\":\"s" + n + "\",\"display\":[{\"name\":\"r" +
                std::to_string(i % 20) + "\"}]}";
  }
  // The skinned mesh: a 6x6 grid, each vertex weighed on two bones.
  std::string vertices, uvs, triangles, weights;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const int v = y * 6 + x;
      vertices += std::string(v ? "," : "") + std::to_string(x * 10) + "," + std::to_string(y * 10);
      uvs += std::string(v ? "," : "") + std::to_string(x / 5.0) + "," + std::to_string(y / 5.0);
      // Written as bone count, then bone and weight pairs. The weights add up to 1; vertex 35 of a
      // 30-bone armature follows b5 and b12.
      weights += std::string(v ? "," : "") + "2," + std::to_string(v % boneCount) + ",0.5," +
                 std::to_string((v + 7) % boneCount) + ",0.5";
      // The last column and row start no cell. The other 25 give two triangles each; vertex 0
      // gives 0,1,6 and 1,7,6.
      if (x < 5 && y < 5) {
        triangles += std::string(triangles.empty() ? "" : ",") + std::to_string(v) + "," + std::to_string(v + 1) + "," +
                     std::to_string(v + 6) + "," + std::to_string(v + 1) + "," + std::to_string(v + 7) + "," +
                     std::to_string(v + 6);
      }
    }
  }
  std::string poses;
  // Seven numbers per bone: its index, then an identity matrix as the bind pose.
  for (int i = 0; i < boneCount; ++i) poses += std::string(i ? "," : "") + std::to_string(i) + ",1,0,0,1,0,0";
  for (int k = 0; k < meshCount; ++k) {
    const std::string name = k ? "mesh" + std::to_string(k) : "mesh";
    // The comma comes first without a test, so slotCount must be at least 1.
    slots += ",{\"name\":\"" + name + "\",\"parent\":\"b0\"}";
    displays += ",{\"name\":\"" + name + "\",\"display\":[{\"type\":\"mesh\",\"name\":\"m\",\"vertices\":[" + vertices +
                "],\"uvs\":[" + uvs + "],\"triangles\":[" + triangles + "],\"weights\":[" + weights +
                "],\"bonePose\":[" + poses + "]}]}";
  }
  // Both tracks last 30 frames (15 + 15 and 30), the length of the run: x goes to 5 and back while
  // the rotation climbs to 20.
  for (int i = 0; i < boneCount; ++i) {
    timelines +=
        std::string(i ? "," : "") + "{\"name\":\"b" + std::to_string(i) +
        "\",\"translateFrame\":[{\"duration\":15,\"tweenEasing\":0,\"x\":0},{\"duration\":15,\"tweenEasing\":0,"
        "\"x\":5},{\"duration\":0,\"x\":0}],\"rotateFrame\":[{\"duration\":30,\"tweenEasing\":0,\"rotate\":0},"
        "{\"duration\":0,\"rotate\":20}]}";
  }
  std::string ik, deform;
  if (rigged) {
    // The bones are named outright, so a rigged armature needs at least 29. The chain of 1 adds
    // the parent of b20, which is b9.
    ik = ",\"ik\":[{\"name\":\"leg\",\"bone\":\"b20\",\"target\":\"b3\",\"chain\":1,\"weight\":0.8},"
         "{\"name\":\"look\",\"bone\":\"b28\",\"target\":\"b4\"}]";
    std::string offsets;
    // An x and a y offset for each of the 36 vertices, from -3 to 3.
    for (int v = 0; v < 72; ++v) offsets += std::string(v ? "," : "") + std::to_string((v % 7) - 3);
    for (int k = 0; k < meshCount; ++k) {
      const std::string name = k ? "mesh" + std::to_string(k) : "mesh";
      deform += std::string(k ? "," : ",\"ffd\":[") + "{\"name\":\"m\",\"slot\":\"" + name +
                "\",\"frame\":[{\"duration\":15,\"tweenEasing\":0},{\"duration\":15,\"tweenEasing\":0,"
                "\"vertices\":[" +
                offsets + "]},{\"duration\":0}]}";
    }
    deform += "]";
  }
  return "{\"version\":\"5.5\",\"name\":\"bench\",\"frameRate\":30,\"armature\":[{\"name\":\"a\",\"bone\":[" + bones +
         "],\"slot\":[" + slots + "],\"skin\":[{\"slot\":[" + displays + "]}]" + ik +
         ",\"animation\":[{\"name\":\"run\",\"duration\":30,\"playTimes\":0,\"bone\":[" + timelines + "]" + deform +
         "}]}]}";
}

// The 20 image regions and the mesh region over the glue test atlas (128×128).
inline std::string makeAtlas() {
  std::string regions;
  for (int i = 0; i < 20; ++i) {
    // Eight regions to a row: r19 lies at x 48, y 32. The rows end at y 48, above the mesh region
    // at 64.
    regions += "{\"name\":\"r" + std::to_string(i) + "\",\"x\":" + std::to_string((i % 8) * 16) +
               ",\"y\":" + std::to_string((i / 8) * 16) + ",\"width\":16,\"height\":16},";
  }
  regions += "{\"name\":\"m\",\"x\":0,\"y\":64,\"width\":100,\"height\":50}";
  return "{\"name\":\"bench\",\"imagePath\":\"glue.png\",\"width\":128,\"height\":128,\"SubTexture\":[" + regions +
         "]}";
}

}  // namespace dbbench
