#pragma once
// Shared by the frame benchmarks: timing fixed-step frames of the director,
// and a script world with the core bindings in a temporary game directory.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "base/Clock.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

// Makes the frames advance by fixed steps the benchmark gives by hand.
inline mirel2d::FixedStepClock* use_fixed_step_clock() {
  auto owned = std::make_unique<mirel2d::FixedStepClock>();
  mirel2d::FixedStepClock* clock = owned.get();
  mirel2d::setFrameClock(std::move(owned));
  return clock;
}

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

// A temporary game directory holding the framework's jsb_prepare.js, made
// the current directory; empty when it cannot be made.
inline std::filesystem::path make_bench_dir(const char* frameworkDir) {
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return {};
  std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "script");
  std::filesystem::copy_file(std::filesystem::path(frameworkDir) / "jsb_prepare.js", dir / "script/jsb_prepare.js");
  std::filesystem::current_path(dir);
  return dir;
}

// Starts `worlds` script worlds one after another with these registrations,
// each ending the one before; the last stays. False when one cannot start.
inline bool start_bench_worlds(ScriptingCore* core, int worlds, std::initializer_list<RegisterCallback> modules) {
  for (int world = 0; world < worlds; ++world) {
    if (world > 0) {
      core->shutdownContext();
      core->resetRegistrations();
    }
    for (RegisterCallback module : modules) core->addRegistration(module);
    if (!core->startUp()) return false;
  }
  return true;
}

// Ends a world whose core runs the director's scripts, then the director,
// and removes the game directory.
inline void end_bench_world(ScriptingCore* core, const std::filesystem::path& dir) {
  mirel2d::ScriptEngineManager::getInstance()->removeScriptEngine();
  mirel2d::Director::destroyInstance();
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
}

// Null when the world cannot start; `dir` is the game directory to remove afterwards.
inline ScriptingCore* start_bench_world(const char* frameworkDir, std::filesystem::path* dir) {
  *dir = make_bench_dir(frameworkDir);
  if (dir->empty()) return nullptr;
  ScriptingCore* core = ScriptingCore::getInstance();
  return start_bench_worlds(core, 1, {js_mirelx_register_module, register_core_manual_bindings}) ? core : nullptr;
}

// A world (as start_bench_world) with the director's scripts, a fixed-step
// clock, `script` run and one frame drawn; null when any of it fails.
inline ScriptingCore* start_bench_script(const char* frameworkDir, const char* script, std::filesystem::path* dir) {
  use_fixed_step_clock();
  ScriptingCore* core = start_bench_world(frameworkDir, dir);
  if (!core) return nullptr;
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
  if (!core->evaluateScript(script)) return nullptr;
  mirel2d::Director::getInstance()->mainLoop();
  return core;
}

// CPU milliseconds this thread has run.
inline double bench_thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A new world in the same game directory after core->shutdownContext().
inline bool restart_bench_world(ScriptingCore* core) {
  core->resetRegistrations();
  core->addRegistration(js_mirelx_register_module);
  core->addRegistration(register_core_manual_bindings);
  return core->startUp();
}

// A native that does nothing but return, as the floor of any native call:
// defined on the global as bare(x).
inline bool bench_bare_native(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(7);
  return true;
}
inline void bench_register_bare(JSContext* cx, JS::HandleObject global) {
  JS_DefineFunction(cx, global, "bare", bench_bare_native, 1, JSPROP_PERMANENT);
}

// Milliseconds one evaluation of script takes.
inline double bench_time_ms(ScriptingCore* core, const char* script) {
  auto start = std::chrono::steady_clock::now();
  core->evaluateScript(script);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Per-call cost of script statements: each row's body in a loop of `calls`
// (an empty loop's time taken off), printed with the ratio to the first row.
struct BenchCallRow {
  const char* name;
  const char* body;
};
inline void bench_print_call_rows(ScriptingCore* core, const BenchCallRow* rows, size_t count, int calls) {
  char loop[200];
  std::snprintf(loop, sizeof loop, "for (var i = 0; i < %d; i++) sum += i;", calls);
  const double empty = bench_time_ms(core, loop);
  double firstNs = 0;
  for (size_t r = 0; r < count; ++r) {
    char script[200];
    std::snprintf(script, sizeof script, "for (var i = 0; i < %d; i++) %s", calls, rows[r].body);
    const double ns = (bench_time_ms(core, script) - empty) * 1e6 / calls;
    if (firstNs == 0) firstNs = ns;
    std::printf("%-24s %6.1f ns per call (%.2fx %s)\n", rows[r].name, ns, firstNs > 0 ? ns / firstNs : 0.0,
                rows[0].name);
  }
}
