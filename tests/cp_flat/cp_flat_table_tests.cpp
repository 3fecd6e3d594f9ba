// The flat table row by row against Chipmunk itself: each row is defined
// under its name with its function's arity and read-only attributes, and
// one valid call (on a world built from script through ids) gives what the
// same Chipmunk call gives from here, with the same narrowing, on a twin
// world built directly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bindings/cp/cp_flat.h"
#include "bindings/cp/cp_flat_table.h"
#include "game_world.h"

namespace {

// Renders doubles as script literals, then checks each binding row by making the same call in a
// world built by script and in one built directly with Chipmunk. A row is instantiated from a
// function pointer and a rule type. Its arguments come from the twin's objects or from Sample, the
// script call runs first, the C function follows with the matching values, and the script's own
// same() judges the two results. Native pointers are never compared with script values; the twin
// turns them into the name of their script counterpart. All compared rows share one pair of
// worlds, so a setter must act on both sides for later rows to agree.
std::string number(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  char buf[40];
  // Seventeen significant digits let the script parse back exactly the same double, and a negative
  // zero keeps its sign as "-0". The longest output has 24 characters, so the buffer is large
  // enough.
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}
std::string narrowed(double d) { return number(cp_narrow(d)); }

// The twin world: the same objects the script builds, made here directly.
struct Twin {
  // Members are initialised in declaration order, so the space must stay before the bodies, and
  // the bodies before the shapes and joints that refer to them.
  cpSpace* space = cpSpaceNew();
  cpBody* body = cpSpaceAddBody(space, cpBodyNew(1, 10));
  cpBody* other = cpSpaceAddBody(space, cpBodyNew(2, 20));
  cpShape* circle = cpSpaceAddShape(space, cpCircleShapeNew(body, 1, cpv(0, 0)));
  cpShape* segment = cpSpaceAddShape(space, cpSegmentShapeNew(body, cpv(0, 0), cpv(1, 0), 0.5));
  cpShape* box = cpSpaceAddShape(space, cpBoxShapeNew(body, 2, 2, 0));
  // Only the pin joint is added to the space. The others are attached to the bodies but stay
  // outside it, as in the script, and the destructor relies on this.
  std::map<CpClass, cpConstraint*> joints{
      {CpClass::PinJoint, cpSpaceAddConstraint(space, cpPinJointNew(body, other, cpv(0, 0), cpv(1, 0)))},
      {CpClass::SlideJoint, cpSlideJointNew(body, other, cpv(0, 0), cpv(1, 0), 1, 2)},
      {CpClass::PivotJoint, cpPivotJointNew2(body, other, cpv(0, 0), cpv(1, 0))},
      {CpClass::GrooveJoint, cpGrooveJointNew(body, other, cpv(0, 0), cpv(1, 0), cpv(0, 0))},
      {CpClass::DampedSpring, cpDampedSpringNew(body, other, cpv(0, 0), cpv(1, 0), 1, 2, 3)},
      {CpClass::DampedRotarySpring, cpDampedRotarySpringNew(body, other, 1, 2, 3)},
      {CpClass::RotaryLimitJoint, cpRotaryLimitJointNew(body, other, -1, 1)},
      {CpClass::RatchetJoint, cpRatchetJointNew(body, other, 0, 1)},
      {CpClass::GearJoint, cpGearJointNew(body, other, 0, 2)},
      {CpClass::SimpleMotor, cpSimpleMotorNew(body, other, 1)},
  };

  // F, same() and later R are globals, so separate evals can share them. same() compares leaves
  // with Object.is, so NaN equals NaN while 0 differs from -0. It also compares keys in order, so
  // the literals from expect() must list their fields in the order the binding creates them.
  static constexpr const char* kScript =
      "var F = {space: cp.spaceNew()};"
      "F.body = cp.spaceAddBody(F.space, cp.bodyNew(1, 10));"
      "F.other = cp.spaceAddBody(F.space, cp.bodyNew(2, 20));"
      "F.circle = cp.spaceAddShape(F.space, cp.circleShapeNew(F.body, 1, {x: 0, y: 0}));"
      "F.segment = cp.spaceAddShape(F.space, cp.segmentShapeNew(F.body, {x: 0, y: 0}, {x: 1, y: 0}, 0.5));"
      "F.box = cp.spaceAddShape(F.space, cp.boxShapeNew(F.body, 2, 2, 0));"
      "F.staticBody = cp.spaceGetStaticBody(F.space);"
      "var o = {x: 0, y: 0}, e = {x: 1, y: 0};"
      "F.PinJoint = cp.spaceAddConstraint(F.space, cp.pinJointNew(F.body, F.other, o, e));"
      "F.SlideJoint = cp.slideJointNew(F.body, F.other, o, e, 1, 2);"
      "F.PivotJoint = cp.pivotJointNew2(F.body, F.other, o, e);"
      "F.GrooveJoint = cp.grooveJointNew(F.body, F.other, o, e, o);"
      "F.DampedSpring = cp.dampedSpringNew(F.body, F.other, o, e, 1, 2, 3);"
      "F.DampedRotarySpring = cp.dampedRotarySpringNew(F.body, F.other, 1, 2, 3);"
      "F.RotaryLimitJoint = cp.rotaryLimitJointNew(F.body, F.other, -1, 1);"
      "F.RatchetJoint = cp.ratchetJointNew(F.body, F.other, 0, 1);"
      "F.GearJoint = cp.gearJointNew(F.body, F.other, 0, 2);"
      "F.SimpleMotor = cp.simpleMotorNew(F.body, F.other, 1);"
      "function same(a, b) {"
      "  if (typeof a !== 'object' || a === null) return Object.is(a, b);"
      "  if (typeof b !== 'object' || b === null) return false;"
      "  var ka = Object.keys(a), kb = Object.keys(b);"
      "  return ka.join() === kb.join() && ka.every(function (k) { return same(a[k], b[k]); });"
      "}"
      "'ok'";

  // The fixture object standing for a native of kind k: script name and twin.
  std::pair<std::string, void*> pick(CpClass k) {
    switch (k) {
      case CpClass::Space:
        return {"F.space", space};
      case CpClass::Body:
        return {"F.body", body};
      case CpClass::Shape:
      case CpClass::CircleShape:
        return {"F.circle", circle};
      case CpClass::SegmentShape:
        return {"F.segment", segment};
      case CpClass::PolyShape:
        return {"F.box", box};
      case CpClass::Constraint:
        return {"F.PinJoint", joints[CpClass::PinJoint]};
      default:
        // The name from cp_class_name has to equal the property set in kScript. Looking up a kind
        // that is not in the map would insert a null joint.
        return {std::string("F.") + cp_class_name(k), joints[k]};
    }
  }
  std::string name_of(const void* native) {
    // A null result is expected in script as the number 0.
    if (!native) return "0";
    if (native == cpSpaceGetStaticBody(space)) return "F.staticBody";
    if (native == other) return "F.other";
    for (CpClass k : {CpClass::Space, CpClass::Body, CpClass::CircleShape, CpClass::SegmentShape, CpClass::PolyShape})
      if (pick(k).second == native) return pick(k).first;
    for (auto& j : joints)
      if (j.second == native) return pick(j.first).first;
    // As script text this refers to a variable the fixture does not declare, so a pointer from
    // outside the fixture cannot pass as a match.
    return "(unknown)";
  }

  ~Twin() {
    // Joints go first, then shapes, then bodies, because each refers to what is released after it.
    // Chipmunk asserts when asked to remove a constraint the space does not hold, so only the pin
    // joint is removed. Freeing the space does not free the objects added to it, hence the
    // explicit frees.
    cpSpaceRemoveConstraint(space, joints[CpClass::PinJoint]);
    for (auto& j : joints) cpConstraintFree(j.second);
    for (cpShape* s : {circle, segment, box}) {
      cpSpaceRemoveShape(space, s);
      cpShapeFree(s);
    }
    for (cpBody* b : {body, other}) {
      cpSpaceRemoveBody(space, b);
      cpBodyFree(b);
    }
    cpSpaceFree(space);
  }
};

// A sample argument of each parameter type: its script text and the value
// the native hands to Chipmunk.
template <class T>
struct Sample;
template <>
struct Sample<cpFloat> {
  static std::string js() { return "0.3"; }
  // 0.3 has no exact binary form, so the value must pass through cp_narrow here too, or the two
  // sides could compute from different numbers.
  static cpFloat value() { return cp_narrow(0.3); }
};
template <>
struct Sample<int> {
  static std::string js() { return "1"; }
  static int value() { return 1; }
};
template <>
struct Sample<cpBool> {
  static std::string js() { return "1"; }
  static cpBool value() { return 1; }
};
template <>
struct Sample<unsigned int> {
  static std::string js() { return "7"; }
  static unsigned int value() { return 7; }
};
template <>
struct Sample<uintptr_t> {
  static std::string js() { return "5"; }
  static uintptr_t value() { return 5; }
};
template <>
struct Sample<cpBodyType> {
  static std::string js() { return "0"; }
  static cpBodyType value() { return CP_BODY_TYPE_DYNAMIC; }
};
template <>
struct Sample<cpVect> {
  static std::string js() { return "{x: 0.7, y: -1.3}"; }
  static cpVect value() { return cpv(cp_narrow(0.7), cp_narrow(-1.3)); }
};
template <>
struct Sample<cpBB> {
  static std::string js() { return "{l: -1.1, b: -2.2, r: 3.3, t: 4.4}"; }
  static cpBB value() { return cpBBNew(cp_narrow(-1.1), cp_narrow(-2.2), cp_narrow(3.3), cp_narrow(4.4)); }
};
template <>
struct Sample<cpTransform> {
  // All six fields differ, so a binding that swaps two of them passes a different transform.
  static std::string js() { return "{a: 1.1, b: 0.2, c: -0.3, d: 0.9, tx: 5.5, ty: -6.6}"; }
  static cpTransform value() {
    return cpTransformNew(cp_narrow(1.1), cp_narrow(0.2), cp_narrow(-0.3), cp_narrow(0.9), cp_narrow(5.5),
                          cp_narrow(-6.6));
  }
};
template <>
struct Sample<cpShapeFilter> {
  static std::string js() { return "{group: 1, categories: 2, mask: 3}"; }
  static cpShapeFilter value() { return cpShapeFilterNew(1, 2, 3); }
};

// The script literal Chipmunk's result becomes.
std::string expect(Twin&, cpFloat f) { return narrowed(f); }
std::string expect(Twin&, int n) { return std::to_string(n); }
// Any nonzero cpBool is expected as 1, not as its raw value.
std::string expect(Twin&, cpBool b) { return b ? "1" : "0"; }
std::string expect(Twin&, unsigned int n) { return std::to_string(n); }
// Only the low 32 bits survive, read as signed: 5 stays 5, while 4294967295 is expected as -1.
std::string expect(Twin&, uintptr_t w) { return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(w))); }
std::string expect(Twin&, cpBodyType t) { return std::to_string(static_cast<int>(t)); }
std::string expect(Twin&, cpVect v) { return "{x: " + narrowed(v.x) + ", y: " + narrowed(v.y) + "}"; }
std::string expect(Twin&, cpBB bb) {
  return "{l: " + narrowed(bb.l) + ", b: " + narrowed(bb.b) + ", r: " + narrowed(bb.r) + ", t: " + narrowed(bb.t) + "}";
}
std::string expect(Twin&, cpTransform t) {
  return "{a: " + narrowed(t.a) + ", b: " + narrowed(t.b) + ", c: " + narrowed(t.c) + ", d: " + narrowed(t.d) +
         ", tx: " + narrowed(t.tx) + ", ty: " + narrowed(t.ty) + "}";
}
std::string expect(Twin&, cpShapeFilter f) {
  // The group is also cut to 32 bits but stays unsigned, so 4294967295 is expected unchanged here.
  return "{group: " + std::to_string(static_cast<uint32_t>(f.group)) + ", categories: " + std::to_string(f.categories) +
         ", mask: " + std::to_string(f.mask) + "}";
}
template <class T>
std::string expect(Twin& twin, T* native) {
  return twin.name_of(native);
}

// Rows of the plain shape (no ownership or membership effects).
template <class How>
constexpr bool plain_call = std::is_same_v<How, cpf::Plain> || std::is_same_v<How, cpf::OrNone>;
// Accepts the rule for every kind K. A rule with no specialization stays false, and its row gets
// no comparison.
template <CpClass K>
constexpr bool plain_call<cpf::Of<K>> = true;
// Rows in place of their function that give what it gives for a game's values.
template <>
constexpr bool plain_call<cpf::GetCollisionPersistence> = true;
template <>
constexpr bool plain_call<cpf::SetCollisionPersistence> = true;
template <>
constexpr bool plain_call<cpf::SetSleepTimeThreshold> = true;
template <>
constexpr bool plain_call<cpf::SetType> = true;

// Rows whose valid call needs a world of its own (a collision, a sleeping
// group, a static body).
bool needs_other_world(const std::string& name) {
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  return name.rfind("arbiter", 0) == 0 || name == "bodyActivateStatic" || name == "bodySleep" ||
         name == "bodySleepWithGroup";
}

using Eval = std::function<std::string(const std::string&)>;

// A null compare marks a row that is checked for its definition only.
struct Row {
  std::string name;
  unsigned arity;
  // Calls the row from script and from here; "" when they agree.
  std::string (*compare)(const Eval&, Twin&, const std::string&);
};

template <class P, CpClass K>
auto sample_arg(Twin& twin, std::string* js) {
  if constexpr (std::is_pointer_v<P>) {
    // CpClass::Count means that no kind was given, so the pointer's own type decides. Two
    // parameters of the same kind receive the same object.
    auto picked = twin.pick(K == CpClass::Count ? cpf::kind_of<std::remove_pointer_t<P>> : K);
    *js += picked.first;
    return static_cast<P>(picked.second);
  } else {
    *js += Sample<P>::js();
    return Sample<P>::value();
  }
}

template <auto Fn, class How, size_t... I>
std::string compare_call(const Eval& eval, Twin& twin, const std::string& name, std::index_sequence<I...>) {
  using Args = typename cpf::Sig<decltype(Fn)>::Args;
  using R = typename cpf::Sig<decltype(Fn)>::Result;
  // The extra element keeps the array legal for a function without parameters.
  std::string js[sizeof...(I) + 1];
  // The angle brackets enclose template arguments, not comparisons. Only the first parameter takes
  // the kind named by the rule.
  Args args{sample_arg < std::tuple_element_t<I, Args>, I == 0 ? How::first : CpClass::Count > (twin, &js[I])...};
  std::string call = "cp." + name + "(";
  // For a row f taking a body and a float, this builds cp.f(F.body, 0.3).
  for (size_t i = 0; i < sizeof...(I); ++i) call += (i ? ", " : "") + js[i];
  call += ")";
  // Stays in place for void functions, whose script call must return undefined. Their native call
  // is still made, to keep the twin in step.
  std::string expected = "undefined";
  // The trailing 'ran' separates completion from failure; any other text is reported as the error,
  // and the native call is skipped.
  std::string got = eval("var R = " + call + "; 'ran'");
  if (got != "ran") return call + " failed: " + got;
  if constexpr (std::is_void_v<R>) {
    std::apply(Fn, args);
  } else {
    expected = expect(twin, std::apply(Fn, args));
  }
  // As a function argument, a literal in braces parses as an object rather than a block. A
  // mismatch is also shown through String because JSON turns NaN and the infinities into null.
  std::string verdict = eval("same(R, " + expected + ") ? 'same' : JSON.stringify(R) + ' ' + String(R)");
  return verdict == "same" ? "" : call + " gave " + verdict + ", Chipmunk " + expected;
}

template <auto Fn, class How>
Row row(const char* name) {
  Row r{name, cpf::arity<Fn>, nullptr};
  if constexpr (plain_call<How>) {
    // The lambda captures nothing, so it converts to the plain function pointer in Row; Fn and How
    // are carried by the template instance.
    r.compare = [](const Eval& eval, Twin& twin, const std::string& n) {
      return compare_call<Fn, How>(eval, twin, n, std::make_index_sequence<cpf::arity<Fn>>());
    };
  }
  return r;
}

const std::vector<Row>& table() {
  // Built once, on first use. The macro's name argument becomes the script property name.
  static const std::vector<Row> rows = {
#define FLAT_ROW(N, name, fn, Rule) row<&fn, cpf::Rule>(#name),
      CP_FLAT_FUNCTIONS(FLAT_ROW, _)
#undef FLAT_ROW
  };
  return rows;
}

class FlatTable : public GameWorld {};

TEST_F(FlatTable, EveryRowDefinedWithItsArityReadOnly) {
  startWorld();
  // Pins the table's size, so adding or dropping a row fails here until the number is updated.
  ASSERT_EQ(table().size(), 309u);
  for (const Row& r : table()) {
    // Yields the function's length as text when every condition holds, and "false" otherwise. The
    // typeof test comes first, so a missing property stops there before its undefined descriptor
    // is read.
    std::string probe = "var d = Object.getOwnPropertyDescriptor(cp, '" + r.name + "');" + "String(typeof cp." +
                        r.name + " === 'function' && d.enumerable && !d.writable && " + "!d.configurable && cp." +
                        r.name + ".length)";
    EXPECT_EQ(eval(probe), std::to_string(r.arity)) << r.name;
  }
}

TEST_F(FlatTable, OneValidCallEqualsChipmunk) {
  startWorld();
  // Must run before any row, since the calls name objects in F and the verdicts use same().
  ASSERT_EQ(eval(Twin::kScript), "ok");
  Twin twin;
  Eval run = [this](const std::string& text) { return eval(text); };
  int compared = 0;
  for (const Row& r : table()) {
    if (!r.compare || needs_other_world(r.name)) continue;
    EXPECT_EQ(r.compare(run, twin, r.name), "") << r.name;
    ++compared;
  }
  // A floor on the count, so that rows losing their comparison cannot leave the loop passing with
  // little checked.
  EXPECT_GE(compared, 230) << "most rows compared";
}

}  // namespace
