#pragma once
// A real script world in a temporary game directory, for GoogleTests: the
// directory becomes the working directory and resource root, holds the
// framework scripts, and the log is captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "js/TypeDecls.h"

class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the world with the default globals, our framework scripts and the
  // test classes; installs it as the engine's script engine.
  void startWorld(bool withFramework = true);
  // Restarts as a game does (__restartVM), then starts the next world.
  void restartWorld();
  // Evaluates text in the main global; the completion value as a string, or
  // "<failed>" / "<not a string>".
  std::string eval(const std::string& text);
  bool logHas(const std::string& text) const;
  // One frame's autorelease-pool drain.
  void drainPool();
  void writeFile(const std::string& relative, const std::string& text);

  std::filesystem::path dir;
  std::filesystem::path previous;
  std::vector<std::string> log;

 private:
  static bool _registered;
  static bool _restarted;
};

// Ends the script engine once, after every test of the process.
void install_script_engine_teardown();
