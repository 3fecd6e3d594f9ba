// Engine vectors and maps of bound objects across the boundary.

#include <gtest/gtest.h>

#include <string>

#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_containers.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "test_classes.h"

namespace {

// Converts script arrays to native vectors of TestNode, and native vectors and maps back to script
// arrays and objects, checking which elements are taken and whether script objects keep their
// identity. Both tests enter the main global's realm before they touch script values. value()
// brings an expression's result to native code, and expose() puts a native result on the global so
// that eval() can inspect it from script.
class Containers : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    startWorld();
  }
  JSContext* cx() { return ScriptingCore::getInstance()->scriptContext(); }
  // The added parentheses make the text an expression, so that a leading brace isn't parsed as a
  // block. The result is no longer rooted on return, so callers root it at once.
  JS::Value value(const std::string& expression) {
    JS::RootedValue v(cx());
    EXPECT_TRUE(ScriptingCore::getInstance()->evaluateScript(("(" + expression + ")").c_str(), &v)) << expression;
    return v;
  }
  void expose(const char* name, JS::HandleValue v) {
    JS::RootedObject g(cx(), ScriptingCore::getInstance()->mainGlobalObject());
    JS_SetProperty(cx(), g, name, v);
  }
};

TEST_F(Containers, ArraysOfBoundObjectsBecomeRetainingVectors) {
  JS::RootedObject g(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), g);
  eval("var a = new test.Node(), b = test.Node.create();");
  JS::RootedValue mixed(cx(), value("[a, 5, 'text', null, {}, undefined, b]"));
  mirel2d::Vector<TestNode*> nodes;
  ASSERT_TRUE(js_array_to_native_vector<TestNode>(cx(), mixed, &nodes));
  ASSERT_EQ(nodes.size(), 2u) << "only the bound objects, in order";
  // Two references: the vector's own and one that existed before the conversion.
  EXPECT_EQ(nodes.at(0)->getReferenceCount(), 2u) << "the vector holds a reference of its own";

  // A bound object of another class refuses the whole array, and out stays empty even though a
  // came first, whereas the unbound values above were merely skipped. An array-like object is not
  // enough either.
  for (const char* refused : {"null", "undefined", "({length: 2, 0: a})", "'ab'", "[a, new mx.Scheduler()]"}) {
    JS::RootedValue v(cx(), value(refused));
    mirel2d::Vector<TestNode*> out;
    EXPECT_FALSE(js_array_to_native_vector<TestNode>(cx(), v, &out)) << refused;
    EXPECT_TRUE(out.empty()) << refused;
  }
  // The array has one element; 4e9 is still below the script limit of 2^32 - 1, so setting the
  // length doesn't throw.
  JS::RootedValue huge(cx(), value("(function () { var x = [a]; x.length = 4e9; return x; })()"));
  mirel2d::Vector<TestNode*> out;
  EXPECT_FALSE(js_array_to_native_vector<TestNode>(cx(), huge, &out)) << "an absurd length is refused, not walked";
}

TEST_F(Containers, VectorsAndMapsBecomeArraysAndObjectsOfTheSameScriptObjects) {
  JS::RootedObject g(cx(), ScriptingCore::getInstance()->mainGlobalObject());
  JSAutoRealm ar(cx(), g);
  mirel2d::Vector<TestNode*> nodes;
  auto* first = TestNode::create();
  nodes.pushBack(first);
  nodes.pushBack(TestNode::create());
  JS::RootedValue one(cx(), native_vector_to_js_array(cx(), nodes));
  JS::RootedValue two(cx(), native_vector_to_js_array(cx(), nodes));
  expose("one", one);
  expose("two", two);
  EXPECT_EQ(eval("[one.length, one !== two, one[0] === two[0], one[1] === two[1]].join()"), "2,true,true,true");
  JS::RootedValue empty(cx(), native_vector_to_js_array(cx(), mirel2d::Vector<TestNode*>()));
  expose("empty", empty);
  EXPECT_EQ(eval("Array.isArray(empty) + ' ' + empty.length"), "true 0");

  // Three entries go in and two keys come out: the one with the empty key is left out. Sorting
  // makes the check independent of the map's order.
  mirel2d::Map<std::string, TestNode*> map;
  map.insert("hero", first);
  map.insert("", TestNode::create());
  map.insert("404", TestNode::create());
  JS::RootedValue obj(cx(), native_map_to_js_object(cx(), map));
  expose("obj", obj);
  EXPECT_EQ(eval("Object.keys(obj).sort().join() + ' ' + (obj.hero === one[0])"), "404,hero true");
}

}  // namespace
