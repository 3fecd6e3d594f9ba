#pragma once
// A fixture for widget tests: a running root node of 480 x 320 that the
// widgets under test join; at the end it leaves and the autorelease pool
// empties before the engine goes.

#include "2d/Node.h"
#include "TestSupport.h"
#include "base/AutoreleasePool.h"

namespace mirel2d_test {

class RootedUiTest : public EngineTest {
 protected:
  void SetUp() override {
    root = new mirel2d::Node();
    root->setContentSize(mirel2d::Size(480, 320));
    root->onEnter();
  }
  void TearDown() override {
    if (root->isRunning()) root->onExit();
    root->release();
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  mirel2d::Node* root = nullptr;
};

}  // namespace mirel2d_test
