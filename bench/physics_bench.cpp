// Physics natives: body.getPosition() and body.setVelocity(v) next to a bare
// native, and 2,000 bodies stepped and read back each frame from script next
// to the same work in C++.

#include <unistd.h>

#include <chipmunk/chipmunk.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench_world.h"
#include "bindings/cp/jsb_cp.h"
#include "jsapi.h"

namespace {

// Times two kinds of physics work from script: single calls on one body, less the cost of an empty
// loop, and whole frames that step a space and read back each body's position. The frame part runs
// once in script and once in plain C++ on the same grid of bodies, so both must keep the same body
// count, spacing, gravity and time step for their ratio to mean anything.
constexpr int kBodies = 2000;
constexpr int kFrames = 120;

// Rounds to float precision and widens again, so 0.1 comes back as about 0.1000000015. The C++
// frames pass the time step and each coordinate they read through it.
double n(double x) { return static_cast<double>(static_cast<float>(x)); }

// Returns milliseconds per frame. Building the space and freeing it stay outside the timed part,
// as building does for the script version.
double frames_in_cpp() {
  cpSpace* s = cpSpaceNew();
  cpSpaceSetGravity(s, cpv(0, -100));
  cpBody* bodies[kBodies];
  for (int i = 0; i < kBodies; ++i) {
    bodies[i] = cpSpaceAddBody(s, cpBodyNew(1, 1));
    // Integer arithmetic lays out rows of 50 bodies, 3 apart: body 123 lands at (23 * 3, 2 * 3) =
    // (69, 6). The script needs Math.floor to get the same rows.
    cpBodySetPosition(bodies[i], cpv(i % 50 * 3, i / 50 * 3));
  }
  double sum = 0;
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    cpSpaceStep(s, n(1.0 / 60));
    for (cpBody* b : bodies) {
      cpVect p = cpBodyGetPosition(b);
      sum += n(p.x) + n(p.y);
    }
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Freeing a space does not free the bodies added to it, so they are freed one by one, after the
  // space that still refers to them is gone.
  cpSpaceFree(s);
  for (cpBody* b : bodies) cpBodyFree(b);
  // Printing the sum uses the values read, so the compiler cannot drop the loop that reads them.
  std::printf("(C++ checksum %g)\n", sum);
  return ms / kFrames;
}
}  // namespace

int main() {
  char pattern[] = "/tmp/mxhost-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  std::filesystem::current_path(pattern);
  std::filesystem::create_directories("script");
  std::fclose(std::fopen("script/jsb_prepare.js", "w"));
  ScriptingCore* core = ScriptingCore::getInstance();
  core->addRegistration(register_chipmunk_bindings);
  core->addRegistration(bench_register_bare);
  if (!core->startUp()) return 1;
  const int calls = 2000000;
  core->evaluateScript("var b = new cp.Body(1, 1), v = {x: 1, y: 2}, sum = 0;");
  core->evaluateScript("for (var i = 0; i < 200000; i++) { sum += b.getPosition().x + bare(v); b.setVelocity(v); }");
  char get[160], set[160], bare[160], loop[160];
  std::snprintf(get, sizeof get, "for (var i = 0; i < %d; i++) sum += b.getPosition().x;", calls);
  std::snprintf(set, sizeof set, "for (var i = 0; i < %d; i++) b.setVelocity(v);", calls);
  std::snprintf(bare, sizeof bare, "for (var i = 0; i < %d; i++) sum += bare(v);", calls);
  std::snprintf(loop, sizeof loop, "for (var i = 0; i < %d; i++) sum += i;", calls);
  double loopMs = bench_time_ms(core, loop);
  // The empty loop's time comes off each measure: 20 ms more over 2,000,000 calls is 20 * 1e6 /
  // 2000000 = 10 ns per call.
  double perBare = (bench_time_ms(core, bare) - loopMs) * 1e6 / calls;
  double perGet = (bench_time_ms(core, get) - loopMs) * 1e6 / calls;
  double perSet = (bench_time_ms(core, set) - loopMs) * 1e6 / calls;
  std::printf("bare native function:     %.1f ns per call\n", perBare);
  std::printf("body.getPosition():       %.1f ns per call (%.2fx the bare native)\n", perGet,
              perBare > 0 ? perGet / perBare : 0.0);
  std::printf("body.setVelocity(v):      %.1f ns per call (%.2fx the bare native)\n", perSet,
              perBare > 0 ? perSet / perBare : 0.0);

  char frames[600];
  // The doubled percent sign comes out of snprintf as the single one script needs for its
  // remainder. This first script only builds the bodies and is not timed; the buffer is then
  // reused for the timed frames.
  std::snprintf(frames, sizeof frames,
                "var s = new cp.Space(); s.setGravity({x: 0, y: -100}); var bodies = [];"
                "for (var i = 0; i < %d; i++) { var x = s.addBody(new cp.Body(1, 1));"
                "  x.setPosition({x: i %% 50 * 3, y: Math.floor(i / 50) * 3}); bodies.push(x); }",
                kBodies);
  core->evaluateScript(frames);
  std::snprintf(frames, sizeof frames,
                "for (var f = 0; f < %d; f++) { s.step(1 / 60);"
                "  for (var i = 0; i < bodies.length; i++) { var p = bodies[i].getPosition(); sum += p.x + p.y; } }",
                kFrames);
  double scriptFrame = bench_time_ms(core, frames) / kFrames;
  double cppFrame = frames_in_cpp();
  std::printf("%d bodies stepped and read back: script %.3f ms per frame, C++ %.3f ms (%.2fx)\n", kBodies, scriptFrame,
              cppFrame, cppFrame > 0 ? scriptFrame / cppFrame : 0.0);
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(pattern);
  return 0;
}
