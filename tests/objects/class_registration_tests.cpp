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
    NativeTypeRecord* (*registerType)(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject);
    bool registered;
    JSObject* prototype;  // written either way
  };
  Case cases[] = {
      {"Orphan", &native_type_name<ShapeWithoutClass>, &register_native_type<Orphan>, false, global},
      {"NodeChild", &native_type_name<mirel2d::Node>, &register_native_type<NodeChild>, true, nullptr},
  };
  for (Case& c : cases) {
    const CoreClassSpec spec{
        c.name,   c.name,        abstract_class_constructor, nullptr, nullptr, false, false, &c.prototype,
        c.parent, c.registerType};
    register_core_class(cx, ns, spec, nullptr, "registered");
    EXPECT_EQ(c.prototype != nullptr, c.registered) << c.name;
  }
  EXPECT_EQ(eval("typeof registered.Orphan"), "undefined") << "a class whose parent is not registered is skipped";
  EXPECT_EQ(eval("String(Object.getPrototypeOf(registered.NodeChild.prototype) === mx.Node.prototype)"), "true");
}

}  // namespace
