#pragma once
// Shared by the frame benchmarks: timing fixed-step frames of the director,
// and a script world with the core bindings in a temporary game directory.

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "ScriptingCore.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "jsb_mirelx_auto.h"
#include "mirel2d_specifics.h"

// Milliseconds per frame over `frames` frames of 1/60 s.
inline double bench_frame_ms(mirel2d::FixedStepClock* clock, int frames) {
  auto* director = mirel2d::Director::getInstance();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    clock->advance(1.0 / 60.0);
    director->mainLoop();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

// Null when the world cannot start; `dir` is the game directory to remove afterwards.
inline ScriptingCore* start_bench_world(const char* frameworkDir, std::filesystem::path* dir) {
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return nullptr;
  *dir = pattern;
  std::filesystem::create_directories(*dir / "script");
  std::filesystem::copy_file(std::filesystem::path(frameworkDir) / "jsb_prepare.js", *dir / "script/jsb_prepare.js");
  std::filesystem::current_path(*dir);
  ScriptingCore* core = ScriptingCore::getInstance();
  core->addRegistration(js_mirelx_register_module);
  core->addRegistration(register_core_manual_bindings);
  return core->startUp() ? core : nullptr;
}

// A new world in the same game directory after core->shutdownContext().
inline bool restart_bench_world(ScriptingCore* core) {
  core->resetRegistrations();
  core->addRegistration(js_mirelx_register_module);
  core->addRegistration(register_core_manual_bindings);
  return core->startUp();
}
