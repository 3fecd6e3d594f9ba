// A real engine (headless director, texture cache, file utilities) with the
// glue's factory holding the test armatures and atlas.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "2d/Sprite.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/dragonbones/MXSlot.h"
#include "glue/dragonbones/MXTextureAtlasData.h"

namespace dbglue {

using namespace dragonBones;

// Gives the glue tests a common fixture and null-tolerant lookups. SetUp starts the director
// before it makes the factory, then loads skeleton and atlas under the one name "glue", which
// build() passes on. TearDown deletes the factory first, drains the pool next and destroys the
// director last, so autoreleased nodes go while the engine is still up.
inline std::string dataPath(const std::string& name) { return std::string(DB_GLUE_DATA) + "/" + name; }

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void drainPool() { mirel2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

// Gives null for a null armature and for a slot that is not an MXSlot. spriteOf hands a null on,
// so the two calls can be chained and checked once at the end.
inline MXSlot* slotOf(Armature* armature, const std::string& name) {
  return armature ? dynamic_cast<MXSlot*>(armature->getSlot(name)) : nullptr;
}

inline DBMXSprite* spriteOf(MXSlot* slot) { return slot ? slot->rawSprite() : nullptr; }

class GlueWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    mirel2d::Director::getInstance();
    factory = new MXFactory();
    ASSERT_NE(factory->readDragonBonesFile(dataPath("glue.json"), "glue"), nullptr);
    ASSERT_NE(factory->readTextureAtlasFile(dataPath("glue_atlas.json"), "glue"), nullptr);
  }
  void TearDown() override {
    delete factory;
    factory = nullptr;
    drainPool();
    mirel2d::Director::destroyInstance();
  }
  // Built, with the pool drained: the factory's reference is the node's last.
  MXArmatureDisplay* build(const std::string& armature) {
    MXArmatureDisplay* display = factory->buildArmatureDisplay(armature, "glue");
    drainPool();
    return display;
  }
  MXFactory* factory = nullptr;
};

}  // namespace dbglue
