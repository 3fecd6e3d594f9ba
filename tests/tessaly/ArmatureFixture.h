#pragma once
// What the armature tests share: the frame step, data files written for one
// test process, and a fixture keeping one armature of such a file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "TestSupport.h"
#include "tessaly/TessalyTypes.h"

namespace tessaly_test {

constexpr float kDt = 1.0f / 60.0f;

// Per process: the tests run as parallel processes sharing TempDir.
inline std::string writeFile(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// One armature of a file of its own, kept for the test.
class ArmatureTest : public mirel2d_test::EngineTest {
 protected:
  void load(const char* file, const char* text, const char* name) {
    mireltessaly::ArmatureDataManager::destroyInstance();
    ASSERT_TRUE(mireltessaly::ArmatureDataManager::getInstance()->addArmatureFileInfo(writeFile(file, text)));
    armature = mireltessaly::Armature::create(name);
    ASSERT_NE(armature, nullptr);
    armature->retain();
  }
  void TearDown() override {
    if (armature) armature->release();
    mireltessaly::ArmatureDataManager::destroyInstance();
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  mireltessaly::Armature* armature = nullptr;
};

}  // namespace tessaly_test
