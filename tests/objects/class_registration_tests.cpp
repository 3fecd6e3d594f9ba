// Registration of a class from its row: a parent named by its type.

#include <gtest/gtest.h>

#include "2d/NodeTypes.h"
#include "core/ScriptingCore.h"
#include "game_world.h"
#include "js/GCAPI.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"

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
};

TEST_F(ClassRegistration, ParentIsFoundByTypeAfterObjectsMoveOrTheClassIsSkipped) {
  JSContext* cx = this->cx();
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx, global);
  JS::RootedObject ns(cx, JS_NewPlainObject(cx));
  ASSERT_TRUE(ns);
  JS::RootedValue nsValue(cx, JS::ObjectValue(*ns));
  ASSERT_TRUE(JS_SetProperty(cx, global, "registered", nsValue));

  // A shrinking collection moves what it can, prototypes among them.
  JS::PrepareForFullGC(cx);
  JS::NonIncrementalGC(cx, JS::GCOptions::Shrink, JS::GCReason::API);

  struct Case {
    const char* name;
    const char* (*parent)();
    bool registered;
  };
  const Case cases[] = {
      {"Orphan", &native_type_name<ShapeWithoutClass>, false},
      {"NodeChild", &native_type_name<mirel2d::Node>, true},
  };
  JSObject* orphanProto = global;  // written either way
  JSObject* childProto = nullptr;
  JSObject** protos[] = {&orphanProto, &childProto};
  NativeTypeRecord* (*registers[])(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject) = {
      &register_native_type<Orphan>, &register_native_type<NodeChild>};
  for (size_t i = 0; i < 2; ++i) {
    const CoreClassSpec spec{
        cases[i].name,   cases[i].name, abstract_class_constructor, nullptr, nullptr, false, false, protos[i],
        cases[i].parent, registers[i]};
    register_core_class(cx, ns, spec, nullptr, "registered");
    EXPECT_EQ(*protos[i] != nullptr, cases[i].registered) << cases[i].name;
  }
  EXPECT_EQ(eval("typeof registered.Orphan"), "undefined") << "a class whose parent is not registered is skipped";
  EXPECT_EQ(eval("String(Object.getPrototypeOf(registered.NodeChild.prototype) === mx.Node.prototype)"), "true");
}

}  // namespace
