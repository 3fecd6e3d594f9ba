/*
 * Runs the linked tests, registering the script engine's teardown beforehand.
 */
#include <gtest/gtest.h>

#include "game_world.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  install_script_engine_teardown();
  return RUN_ALL_TESTS();
}
