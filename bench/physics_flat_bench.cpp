// Flat physics functions: cp.vadd, cp.bodyGetMass(id) and cp.spaceStep(id)
// next to a bare native and to the class method doing the same work.

#include <cstdio>
#include <filesystem>

#include "bench_world.h"
#include "bindings/cp/jsb_cp.h"

// Builds the same objects twice, once through classes and once through flat functions that take
// ids, and times matching calls on both beside a bare native. The setup script must come first,
// since it makes the globals the rows use and warms up the getters, cp.vadd and the bare call.
// Each table is then run with its own repeat count.
int main() {
  std::filesystem::path dir = make_bench_dir(MX_FRAMEWORK_DIR);
  ScriptingCore* core = ScriptingCore::getInstance();
  if (dir.empty() || !start_bench_worlds(core, 1, {register_chipmunk_bindings, bench_register_bare})) return 1;
  core->evaluateScript(
      "var v = {x: 1, y: 2}, w = {x: 3, y: 4}, sum = 0;"
      "var body = new cp.Body(1, 1), id = cp.bodyNew(1, 1);"
      "var space = new cp.Space(), flat = cp.spaceNew();"
      "for (var i = 0; i < 20; i++) { space.addBody(new cp.Body(1, 1)); cp.spaceAddBody(flat, cp.bodyNew(1, 1)); }"
      "for (var i = 0; i < 100000; i++) { sum += cp.vadd(v, w).x + cp.bodyGetMass(id) + body.getMass() + bare(v); }");
  const BenchCallRow calls[] = {
      {"bare(v)", "sum += bare(v);"},
      {"cp.vadd(v, w)", "sum += cp.vadd(v, w).x;"},
      {"cp.bodyGetMass(id)", "sum += cp.bodyGetMass(id);"},
      {"body.getMass()", "sum += body.getMass();"},
  };
  bench_print_call_rows(core, calls, sizeof calls / sizeof calls[0], 2000000);
  // Both spaces hold 20 bodies without shapes, so no collisions arise and the two step rows do
  // equal work. A step costs more than a getter, hence 200,000 repeats in place of 2,000,000.
  const BenchCallRow steps[] = {
      {"bare(v)", "sum += bare(v);"},
      {"cp.spaceStep(flat, dt)", "cp.spaceStep(flat, 1 / 60);"},
      {"space.step(dt)", "space.step(1 / 60);"},
  };
  bench_print_call_rows(core, steps, sizeof steps / sizeof steps[0], 200000);
  delete core;
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
