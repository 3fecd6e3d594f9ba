// The flat functions: one native per table row, and the table of
// their definitions on `cp` (enumerable, read-only, permanent).

#include "bindings/cp/cp_flat.h"
#include "bindings/cp/cp_flat_table.h"
#include "bindings/cp/jsb_cp.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "auto/js_bindings_chipmunk_functions"

namespace cpf {

namespace {
inline bool finite_extent(cpFloat x) { return x >= 0 && x < INFINITY; }
}  // namespace

// What only the flat form can pass: a box of any size, a reindex of shapes
// another space holds.
template <>
struct Extra<&cpBoxShapeNew> {
  static const char* check(cpBody*, cpFloat w, cpFloat h, cpFloat r) {
    return finite_extent(w) && finite_extent(h) && finite_extent(r) ? nullptr
                                                                    : "Width, height and radius must be finite";
  }
};
template <>
struct Extra<&cpBoxShapeNew2> {
  static const char* check(cpBody*, cpBB bb, cpFloat r) {
    bool ok = bb.l <= bb.r && bb.b <= bb.t && std::isfinite(bb.l) && std::isfinite(bb.r) && std::isfinite(bb.b) &&
              std::isfinite(bb.t);
    return ok && finite_extent(r) ? nullptr : "Box and radius must be finite";
  }
};

template <>
struct Extra<&cpSpaceReindexShape> {
  static const char* check(cpSpace* space, cpShape* shape) {
    return cpShapeGetSpace(shape) == space ? nullptr : "The shape is not in this space";
  }
};
template <>
struct Extra<&cpSpaceReindexShapesForBody> {
  static const char* check(cpSpace* space, cpBody* body) {
    struct Scan {
      cpSpace* space;
      bool ok = true;
    } scan{space};
    cpBodyEachShape(
        body,
        [](cpBody*, cpShape* s, void* data) {
          auto* scan = static_cast<Scan*>(data);
          scan->ok = scan->ok && cpShapeGetSpace(s) == scan->space;
        },
        &scan);
    return scan.ok ? nullptr : "A shape of the body is not in this space";
  }
};

}  // namespace cpf

// Each flat row is the native JSB_<fn> of the flat kind.
#define CP_FLAT_NAMED(N, name, fn, Rule) N(name, JSB_##fn, cpf::flat<&fn, cpf::Rule>())
#define CP_FLAT_LIST(N) CP_FLAT_FUNCTIONS(CP_FLAT_NAMED, N)
MX_FUNCTION_TABLE(cp_flat_functions, CP_FLAT_LIST)
