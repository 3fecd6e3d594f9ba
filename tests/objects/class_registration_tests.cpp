// Registration of a class from its row: a parent named by its type.

#include <gtest/gtest.h>

#include "2d/NodeTypes.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_native_site.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_stage_rows.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "js/Object.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {

struct ShapeWithoutClass {};
struct Orphan {};
struct NodeChild {};

class ClassRegistration : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
  }
  JSContext* cx() { return ScriptingCore::getInstance()->scriptContext(); }
  // A new plain object as the global `name`, for classes to be registered into.
  JSObject* globalObject(JS::HandleObject global, const char* name) {
    JS::RootedObject ns(cx(), JS_NewPlainObject(cx()));
    JS::RootedValue nsValue(cx(), JS::ObjectValue(*ns));
    return ns && JS_SetProperty(cx(), global, name, nsValue) ? ns.get() : nullptr;
  }
};

TEST_F(ClassRegistration, ParentIsFoundByTypeAfterObjectsMoveOrTheClassIsSkipped) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, globalObject(global, "registered"));
  ASSERT_TRUE(ns);

  // A shrinking collection moves what it can, prototypes among them.
  JS::PrepareForFullGC(cx);
  JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);

  // Of static storage, as every prototype slot: the registration keeps it up
  // to date as the prototype moves until the world ends.
  static JSObject* slots[2];
  struct Case {
    const char* name;
    const char* (*parent)();
    NativeTypeRecord* (*registerType)(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject);
    bool registered;
    JSObject** prototype;  // written either way
  };
  Case cases[] = {
      {"Orphan", &native_type_name<ShapeWithoutClass>, &register_native_type<Orphan>, false, &slots[0]},
      {"NodeChild", &native_type_name<mirel2d::Node>, &register_native_type<NodeChild>, true, &slots[1]},
  };
  slots[0] = global;
  slots[1] = nullptr;
  for (Case& c : cases) {
    const CoreClassSpec spec{
        c.name,   c.name,        abstract_class_constructor, nullptr, nullptr, false, false, c.prototype,
        c.parent, c.registerType};
    register_core_class(cx, ns, spec, nullptr, "registered");
    EXPECT_EQ(*c.prototype != nullptr, c.registered) << c.name;
  }
  EXPECT_EQ(eval("typeof registered.Orphan"), "undefined") << "a class whose parent is not registered is skipped";
  EXPECT_EQ(eval("String(Object.getPrototypeOf(registered.NodeChild.prototype) === mx.Node.prototype)"), "true");
}

// Every prototype slot the registration wrote follows its prototype through
// collections that move objects: it stays the prototype the class record
// roots and scripts see, not the address it had. The class is registered
// among many objects of its kind that die then, so that compaction empties
// its prototype's arena and moves it.
struct Crowded {};

TEST_F(ClassRegistration, PrototypeSlotsFollowTheirPrototypesThroughMovingCollections) {
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, globalObject(global, "registered"));
  ASSERT_TRUE(ns);
  eval("var crowd = []; for (var i = 0; i < 4000; i++) crowd.push(new mx.Node());");
  static JSObject* slot = nullptr;
  const CoreClassSpec spec{"Crowded",
                           "Crowded",
                           abstract_class_constructor,
                           nullptr,
                           nullptr,
                           false,
                           false,
                           &slot,
                           &native_type_name<mirel2d::Node>,
                           &register_native_type<Crowded>};
  register_core_class(cx, ns, spec, nullptr, "registered");
  ASSERT_TRUE(slot);
  eval("crowd = null; for (var i = 0; i < 4000; i++) ({i: i});");
  for (int round = 0; round < 4; ++round) {
    if (round % 2)
      core->collectNursery();
    else
      core->collectAndCompact();
  }
  EXPECT_EQ(eval("String(registered.Crowded.prototype instanceof mx.Node)"), "true");
  JS::RootedValue cls(cx), proto(cx);
  ASSERT_TRUE(JS_GetProperty(cx, ns, "Crowded", &cls) && cls.isObject());
  JS::RootedObject clsObj(cx, &cls.toObject());
  ASSERT_TRUE(JS_GetProperty(cx, clsObj, "prototype", &proto) && proto.isObject());
  EXPECT_EQ(slot, &proto.toObject()) << "the slot follows the prototype";
}

// A module's two stages on one class table: the first defines the rows
// before MX_LATER_STAGE with the class, the later one the rows after it, in
// their order, on the same prototype and constructor. A later row redefines a
// first-stage name in its place; a table without the mark has no later rows.
struct Staged {};
struct Unstaged {};

bool answer_one(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(1);
  return true;
}
bool answer_two(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setInt32(2);
  return true;
}

const JSFunctionSpec kStagedMethods[] = {
    MX_FN_AS("first", answer_one, 1), MX_FN_AS("shared", answer_one, 1), MX_LATER_STAGE,
    MX_FN_AS("later", answer_two, 2), MX_FN_AS("shared", answer_two, 3), JS_FS_END};
const JSFunctionSpec kStagedStatics[] = {MX_LATER_STAGE, MX_FN_AS_FLAGS_N("make", answer_two, kStaticFlags, 0),
                                         JS_FS_END};
const JSFunctionSpec kUnstagedMethods[] = {MX_FN_AS("only", answer_one, 0), JS_FS_END};

TEST_F(ClassRegistration, LaterRowsFollowTheFirstStageOnTheSamePrototypeAndConstructor) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, globalObject(global, "staged"));
  ASSERT_TRUE(ns);
  static JSObject* slots[2];
  const CoreClassSpec table[] = {
      {"Staged", "Staged", abstract_class_constructor, kStagedMethods, kStagedStatics, false, false, &slots[0], nullptr,
       &register_native_type<Staged>},
      {"Unstaged", "Unstaged", abstract_class_constructor, kUnstagedMethods, nullptr, false, false, &slots[1], nullptr,
       &register_native_type<Unstaged>},
  };
  const char* names =
      "Object.getOwnPropertyNames(staged.Staged.prototype).filter(function (n) {"
      " return typeof staged.Staged.prototype[n] === 'function'; }).join()";
  register_class_table(cx, ns, table, "staged");
  EXPECT_EQ(eval(names), "constructor,first,shared");
  EXPECT_EQ(eval("staged.Staged.prototype.shared.length + ':' + staged.Staged.prototype.shared()"), "1:1");
  EXPECT_EQ(eval("typeof staged.Staged.make"), "undefined");

  define_later_rows(cx, table);
  EXPECT_EQ(eval(names), "constructor,first,shared,later") << "later names after the first stage's";
  EXPECT_EQ(eval("staged.Staged.prototype.shared.length + ':' + staged.Staged.prototype.shared()"), "3:2")
      << "a later row redefines the name in its place";
  EXPECT_EQ(eval("staged.Staged.prototype.later.length"), "2");
  EXPECT_EQ(eval("staged.Staged.make() + ':' + Object.keys(staged.Staged).indexOf('make')"), "2:-1")
      << "a static row keeps its attributes";
  EXPECT_EQ(eval("Object.getOwnPropertyNames(staged.Unstaged.prototype).join()"),
            "constructor,only,_className,"
            "__nativeObj,__is_ref");
}

const JSFunctionSpec kDeepFunctions[] = {MX_FN_AS("answer", answer_two, 0), JS_FS_END};
const JSFunctionSpec kGlobalFunctions[] = {MX_FN_AS_FLAGS_N("stagedAnswer", answer_one, kStaticFlags, 0), JS_FS_END};

TEST_F(ClassRegistration, FunctionTablesAreDefinedOnTheObjectsAtTheirPaths) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  const FunctionTableSpec tables[] = {{"tabled.deep", kDeepFunctions}, {"", kGlobalFunctions}};
  define_function_tables(cx, global, tables);
  EXPECT_EQ(eval("tabled.deep.answer() + ':' + stagedAnswer()"), "2:1");
  EXPECT_EQ(eval("Object.keys(tabled.deep).join() + ':' + Object.keys(globalThis).indexOf('stagedAnswer')"),
            "answer:-1");
}

// The row's options, as rows of a list write them: a class of its own class
// record (its objects told apart by it, no type record, no marks) finds its
// parent among such classes; an unmarked class is a paired class without the
// prototype's marks.
namespace own_record {
struct Root {};
struct Leaf {};
struct Bare {};
const JSClass js_mirelx_Root_class = {"Root", 0, nullptr, nullptr, nullptr, nullptr};
const JSClass js_mirelx_Leaf_class = {"Leaf", 0, nullptr, nullptr, nullptr, nullptr};
const JSFunctionSpec js_mirelx_Root_methods[] = {MX_FN_AS("rooted", answer_one, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Leaf_methods[] = {MX_FN_AS("leafed", answer_two, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Bare_methods[] = {MX_FN_AS("bare", answer_one, 0), JS_FS_END};
// clang-format off
#define OWN_RECORD_CLASSES(C, N, T) \
  C(Root, NoParent, Abstract, Record, Methods) \
  C(Leaf, Root, Abstract, Record, Methods) \
  C(Bare, NoParent, Abstract, Unmarked, Methods)
// clang-format on
MX_CLASS_TABLE(kOwnRecordClasses, OWN_RECORD_CLASSES)
}  // namespace own_record

TEST_F(ClassRegistration, OwnRecordAndUnmarkedClassesRegisterFromTheirRows) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, globalObject(global, "owned"));
  ASSERT_TRUE(ns);
  size_t types = native_type_count();
  register_class_table(cx, ns, own_record::kOwnRecordClasses, "owned");
  EXPECT_EQ(native_type_count(), types + 1) << "only the unmarked class keeps a type record";
  EXPECT_EQ(eval("Object.getOwnPropertyNames(owned.Leaf.prototype).join()"), "constructor,leafed");
  EXPECT_EQ(eval("String(Object.getPrototypeOf(owned.Leaf.prototype) === owned.Root.prototype)"), "true");
  EXPECT_EQ(eval("Object.getOwnPropertyNames(owned.Bare.prototype).join()"), "constructor,bare");
  ASSERT_TRUE(own_record::js_mirelx_Leaf_prototype);
  JS::RootedObject proto(cx, own_record::js_mirelx_Leaf_prototype);
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, &own_record::js_mirelx_Leaf_class, proto));
  ASSERT_TRUE(obj);
  EXPECT_EQ(JS::GetClass(obj), &own_record::js_mirelx_Leaf_class) << "objects are made with the class's own record";
  EXPECT_EQ(native_type_of_object(obj), nullptr);
  JS::RootedValue objValue(cx, JS::ObjectValue(*obj));
  ASSERT_TRUE(JS_SetProperty(cx, global, "ownLeaf", objValue));
  EXPECT_EQ(eval("ownLeaf.rooted() + ':' + ownLeaf.leafed() + ':' + (ownLeaf instanceof owned.Root)"), "1:2:true");
}

// A Hooked row's class record has the hooks its module gave and carries the
// row's extras, which only those hooks find back from an object; a Hidden
// row's class stays out of the namespace, on its parent's chain, reachable
// through its objects only and not constructible.
namespace hooked {
struct Shown {};
struct Secret {};
struct Other {};
struct Extras {
  int id;
};
void finalize_hooked(JS::GCContext*, JSObject* obj) { bound_object_finalized(obj); }
const JSClassOps kHooks = {nullptr, nullptr,         nullptr, nullptr, nullptr,
                           nullptr, finalize_hooked, nullptr, nullptr, nullptr};
const JSClassOps kOtherHooks = {nullptr, nullptr,         nullptr, nullptr, nullptr,
                                nullptr, finalize_hooked, nullptr, nullptr, nullptr};
// clang-format off
#define HOOKED_CLASSES(C, N, T) \
  C(Shown, NoParent, Abstract, Hooked, Methods) \
  C(Secret, Shown, Hidden, Hooked, Methods) \
  C(Other, NoParent, Abstract, Hooked, NoTables)
// clang-format on
// Each class's hooks and extras, and its methods.
#define HOOKED_RECORD(Cls, hooks, id)              \
  const JSClassOps& js_mirelx_##Cls##_ops = hooks; \
  const Extras js_mirelx_##Cls##_extras = {id};
HOOKED_RECORD(Shown, kHooks, 1)
HOOKED_RECORD(Secret, kHooks, 2)
HOOKED_RECORD(Other, kOtherHooks, 3)
const JSFunctionSpec js_mirelx_Shown_methods[] = {MX_FN_AS("shown", answer_one, 0), JS_FS_END};
const JSFunctionSpec js_mirelx_Secret_methods[] = {MX_FN_AS("secret", answer_two, 0), JS_FS_END};
MX_CLASS_TABLE(kHookedClasses, HOOKED_CLASSES)
}  // namespace hooked

template <class T>
JSObject* object_of_registered(JSContext* cx) {
  NativeTypeRecord* record = native_type_find(native_type_name<T>());
  if (!record || !record->proto) return nullptr;
  JS::RootedObject proto(cx, record->proto->get());
  return JS_NewObjectWithGivenProto(cx, record->jsClass, proto);
}

TEST_F(ClassRegistration, HookedRecordsCarryTheirExtrasAndHiddenClassesStayUnnamed) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, globalObject(global, "hooked"));
  ASSERT_TRUE(ns);
  register_class_table(cx, ns, hooked::kHookedClasses, "hooked");
  EXPECT_EQ(eval("Object.getOwnPropertyNames(hooked).join()"), "Shown,Other");

  JS::RootedObject shown(cx, object_of_registered<hooked::Shown>(cx));
  JS::RootedObject secret(cx, object_of_registered<hooked::Secret>(cx));
  JS::RootedObject other(cx, object_of_registered<hooked::Other>(cx));
  JS::RootedObject plain(cx, JS_NewPlainObject(cx));
  ASSERT_TRUE(shown && secret && other && plain);
  ASSERT_TRUE(hooked::js_mirelx_Secret_prototype);
  EXPECT_EQ(JS::GetClass(secret)->cOps, &hooked::kHooks);
  struct Case {
    const char* what;
    JSObject* obj;
    const JSClassOps* hooks;
    const void* extras;
  };
  const Case cases[] = {
      {"shown", shown, &hooked::kHooks, &hooked::js_mirelx_Shown_extras},
      {"secret", secret, &hooked::kHooks, &hooked::js_mirelx_Secret_extras},
      {"other by the first hooks", other, &hooked::kHooks, nullptr},
      {"other", other, &hooked::kOtherHooks, &hooked::js_mirelx_Other_extras},
      {"shown by other hooks", shown, &hooked::kOtherHooks, nullptr},
      {"a plain object", plain, &hooked::kHooks, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(class_record_extras(c.obj, c.hooks), c.extras) << c.what;

  JS::RootedValue secretValue(cx, JS::ObjectValue(*secret));
  ASSERT_TRUE(JS_SetProperty(cx, global, "secretObject", secretValue));
  EXPECT_EQ(eval("String(Object.getPrototypeOf(Object.getPrototypeOf(secretObject)) === hooked.Shown.prototype) + ':' +"
                 " secretObject.shown() + ':' + secretObject.secret() + ':' + secretObject._className"),
            "true:1:2:Secret");
  EXPECT_EQ(eval("(function () { try { new secretObject.constructor(); } catch (e) { return e.message; } })()"),
            "Secret is an abstract class: it cannot be constructed");
}

}  // namespace
