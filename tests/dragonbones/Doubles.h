// Recording stand-ins for the embedder's hooks: every call lands in one log.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DragonBonesHeaders.h"

namespace dbtest {

using namespace dragonBones;

// The log is a function-local static of an inline function, so every source file that includes
// this header shares one list. It lives for the whole process and keeps growing across tests until
// a caller clears it.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

// The embedder's code a slot's node hooks run (a node's enter or exit
// handler, which may be a script's): a test sets it to act on the runtime
// from inside those hooks.
inline std::function<void(Slot*, const char*)>& nodeHandler() {
  // A handler stays set until another is assigned, so one that captures a test's locals has to be
  // reset before they go out of scope.
  static std::function<void(Slot*, const char*)> handler;
  return handler;
}

inline std::string readFixture(const std::string& name) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
  // string, not an error.
  std::ifstream in(std::string(DB_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects the runtime's log lines for one test.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    // The handler holds this object's address, so a capture must stay where it was built. Captures
    // do not nest: the end of an inner one sets no handler at all rather than restoring the outer
    // one's.
    setLogHandler([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { setLogHandler(nullptr); }
};

// Holds copies of the strings, because an event object loses its fields once it goes back to its
// pool.
struct DeliveredEvent {
  std::string type, name, state, bone, slot;
};

class RecordingDisplay : public IArmatureDisplay {
 public:
  Armature* armature = nullptr;
  bool listening = true;
  int resets = 0;
  std::vector<DeliveredEvent> events;
  // Useful for comparing identity after an advance; by then the objects may be pooled or reused
  // for other events.
  std::vector<EventObject*> objects;
  std::function<void(EventObject*)> onEvent;

  void resetDisplay() override {
    ++resets;
    armature = nullptr;
  }
  void deliverEvent(EventObject* e) override {
    // An event without a state, bone or slot records an empty string there. The record is made
    // before onEvent runs, so it stands whatever the listener does to the runtime.
    events.push_back({e->type, e->name, e->animationState ? e->animationState->getName() : "",
                      e->bone ? e->bone->name : "", e->slot ? e->slot->name : ""});
    objects.push_back(e);
    if (onEvent) onEvent(e);
  }
  bool hasEvent(const std::string&) const override { return listening; }
  void dispose() override {
    if (armature) armature->dispose();
  }
  void advanceTimeBySelf(bool) override {}
  Armature* getArmature() const override { return armature; }
  Animation* getAnimation() const override { return armature ? armature->getAnimation() : nullptr; }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    // A named event reads as "frameEvent:step", an unnamed one as just "fadeIn".
    for (const auto& e : events) out.push_back(e.type + (e.name.empty() ? "" : ":" + e.name));
    return out;
  }
};

class RecordingTexture final : public TextureData {
  DRAGONBONES_TYPE(RecordingTexture)
 public:
  ~RecordingTexture() override { clearForReuse(); }
};

class RecordingAtlas final : public TextureAtlasData {
  DRAGONBONES_TYPE(RecordingAtlas)
 public:
  void* texture = nullptr;
  ~RecordingAtlas() override { clearForReuse(); }
  void clearForReuse() override {
    TextureAtlasData::clearForReuse();
    texture = nullptr;
  }
  TextureData* generateTexture() override { return BaseObject::borrowObject<RecordingTexture>(); }
};

class RecordingSlot final : public Slot {
  DRAGONBONES_TYPE(RecordingSlot)
 public:
  ~RecordingSlot() override { clearForReuse(); }
  void note(const char* hook) { calls().push_back(name + "." + hook); }
  // Called through a copy: the handler may replace itself.
  void runNodeHandler(const char* hook) {
    if (auto handler = nodeHandler()) handler(this, hook);
  }
  void adoptDisplay(void*) override { note("adoptDisplay"); }
  void releaseDisplay(void*) override { note("releaseDisplay"); }
  void pickRenderDisplay() override { note("pickRenderDisplay"); }
  void attachDisplay() override {
    // Logged before the handler runs, so hooks the handler sets off appear after this entry.
    note("attachDisplay");
    runNodeHandler("attachDisplay");
  }
  void swapDisplay(void*, bool) override {
    note("swapDisplay");
    runNodeHandler("swapDisplay");
  }
  void detachDisplay() override {
    note("detachDisplay");
    runNodeHandler("detachDisplay");
  }
  void applyColor() override { note("applyColor"); }
  void refreshFrame() override { note("refreshFrame"); }
  void refreshMesh() override {
    note("refreshMesh");
    // Reads every skinned reference, as a real mesh refresh would.
    if (_meshData && _meshData->skinned) {
      for (std::size_t v = 0; v < _meshData->boneIndices.size(); ++v) {
        // A failed ASSERT returns from this hook only; the test records the failure and carries
        // on.
        for (uint16_t b : _meshData->boneIndices[v]) ASSERT_LT(b, _meshBones.size());
      }
    }
  }
  void applyTransform() override { note("applyTransform"); }
  void applyVisibility() override { note("applyVisibility"); }
  void applyBlendMode() override { note("applyBlendMode"); }
};

// Builds through the hooks the way an engine glue does; owns the displays.
class TestFactory : public BaseFactory {
 public:
  // Armatures keep raw pointers to these displays. Holding each through a unique_ptr keeps its
  // address fixed while the vector grows.
  mutable std::vector<std::unique_ptr<RecordingDisplay>> displays;
  // Only its address matters: a non-null pointer to pass where a display or texture is wanted.
  mutable int rawTag = 0;
  mutable int extraTag = 0;

  // Runs in the destructor's body, while the displays still exist; members are destroyed after it.
  ~TestFactory() override { clear(true); }

  RecordingDisplay* displayOf(Armature* a) const {
    // The cast holds only for armatures built by this factory, since makeArmature gives each one a
    // RecordingDisplay.
    return a ? static_cast<RecordingDisplay*>(a->getDisplay()) : nullptr;
  }

 protected:
  TextureAtlasData* makeTextureAtlasData(TextureAtlasData* data, void* texture) const override {
    if (data) {
      static_cast<RecordingAtlas*>(data)->texture = texture;
      return data;
    }
    return BaseObject::borrowObject<RecordingAtlas>();
  }
  Armature* makeArmature(const BuildArmaturePackage& package) const override {
    Armature* armature = BaseObject::borrowObject<Armature>();
    displays.push_back(std::make_unique<RecordingDisplay>());
    displays.back()->armature = armature;
    armature->_init(package.armature, package.skin, displays.back().get(), BaseObject::borrowObject<Animation>());
    return armature;
  }
  Slot* makeSlot(const BuildArmaturePackage& package, SkinSlotData* set) const override {
    RecordingSlot* slot = BaseObject::borrowObject<RecordingSlot>();
    slot->_init(set, &rawTag, &rawTag);
    std::vector<DisplayPair> list;
    for (DisplayData* d : set->displays) {
      switch (d->type) {
        case DisplayType::Image:
          list.emplace_back(&rawTag, DisplayType::Image);
          break;
        case DisplayType::Mesh:
          list.emplace_back(&rawTag, DisplayType::Mesh);
          break;
        case DisplayType::Armature: {
          // Building a child re-enters makeArmature and makeSlot, so displays can grow in the
          // middle of this loop. The cast is needed because this hook is const and buildArmature
          // is not.
          Armature* child = const_cast<TestFactory*>(this)->buildArmature(d->path, package.dataName);
          list.emplace_back(child, DisplayType::Armature);
          break;
        }
        default:
          // A placeholder keeps the list in step with set->displays: image, unsupported type, mesh
          // gives three entries, with the mesh still at index 2.
          list.emplace_back(nullptr, DisplayType::Image);
      }
    }
    slot->setDisplayList(list);
    return slot;
  }
};

// A factory holding the hero data and atlas.
struct HeroWorld {
  TestFactory factory;
  HeroWorld() {
    EXPECT_NE(factory.parseDragonBonesData(readFixture("hero.json").c_str()), nullptr);
    EXPECT_NE(factory.parseTextureAtlasData(readFixture("hero_atlas.json").c_str(), &factory.rawTag), nullptr);
  }
};

inline std::vector<std::string> callsOf(const std::string& slot) {
  std::vector<std::string> out;
  for (const auto& c : calls()) {
    // Including the dot stops one slot's name matching a longer one: "arm" skips
    // "armor.applyColor", while "flag" turns "flag.applyColor" into "applyColor".
    if (c.compare(0, slot.size() + 1, slot + ".") == 0) out.push_back(c.substr(slot.size() + 1));
  }
  return out;
}

}  // namespace dbtest
