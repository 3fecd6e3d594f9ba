// The properties reader: nesting, variables, inheritance, typed getters,
// iteration, fragments of files, and text that must be refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/Configuration.h"
#include "base/Properties.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "renderer/Material.h"

using namespace mirel2d;

namespace {

// box inherits from base and reads $size, which only base declares. The one-line blocks check that
// a value ends at a closing brace on the same line, and blendSrc is set in both materials to show
// which one wins.
const char* kText = R"(
// a comment
material base
{
    $size = 4
    shininess = 0.5
    renderState
    {
        blend = true
        blendSrc = ONE
    }
    technique t0
    {
        pass p0 { depthTest = true }
    }
}

/* a block
   comment */
material box : base
{
    $tint = 1, 0, 0, 1
    u_color = ${tint}
    inline { braced = ${size} }
    size = ${size}
    shininess = 2
    scale = 1.5, 2
    axis = 0, 0, 1, 90
    hex3 = #ff8000
    hex4 = #ff800040
    flag = true
    count = 42
    big = 9000000000
    matrix = 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1
    renderState
    {
        blendSrc = SRC_ALPHA
    }
    technique t1 { pass p1 { cullFace = true } }
}
)";

// The caller owns the parsed tree. Refused text comes back as an empty pointer, which the tests
// compare with nullptr.
std::unique_ptr<Properties> parse(const char* text) {
  return std::unique_ptr<Properties>(Properties::createFromText(text));
}

TEST(Properties, NestingIdsAndIteration) {
  auto root = parse(kText);
  ASSERT_TRUE(root);
  Properties* base = root->getNamespace("base");
  Properties* box = root->getNamespace("box");
  ASSERT_TRUE(base && box);
  EXPECT_STREQ(box->getNamespace(), "material");
  EXPECT_STREQ(box->getId(), "box");
  // Depth-first search by id, or by namespace name; recursion can be turned off.
  EXPECT_NE(root->getNamespace("p0"), nullptr);
  // p0 lies below base and t0, so a search limited to root's direct children misses it.
  EXPECT_EQ(root->getNamespace("p0", false, false), nullptr);
  // The second argument searches by namespace name instead of id. Both materials have a
  // renderState; base stands first in the text, so its block is the one found.
  EXPECT_EQ(root->getNamespace("renderState", true), base->getNamespace("renderState", true, false));
  // Iteration: properties in file order, then namespaces; rewind starts over.
  std::string names;
  while (const char* n = base->getNextProperty()) names += std::string(n) + ",";
  // $size is a variable and is not listed among the properties.
  EXPECT_EQ(names, "shininess,");
  EXPECT_STREQ(base->getString(), "0.5") << "a null name is the property iterated last";
  EXPECT_STREQ(base->getNextNamespace()->getNamespace(), "renderState");
  EXPECT_STREQ(base->getNextNamespace()->getId(), "t0");
  EXPECT_EQ(base->getNextNamespace(), nullptr);
  base->rewind();
  EXPECT_STREQ(base->getNextProperty(), "shininess");
}

TEST(Properties, InheritanceCopiesTheBaseAndKeepsOverrides) {
  auto root = parse(kText);
  ASSERT_TRUE(root);
  Properties* box = root->getNamespace("box");
  EXPECT_FLOAT_EQ(box->getFloat("shininess"), 2.0f) << "own value wins";
  // renderState has no id, so it is looked up by name, and only among direct children.
  Properties* state = box->getNamespace("renderState", true, false);
  ASSERT_TRUE(state);
  EXPECT_STREQ(state->getString("blend"), "true") << "from the base";
  EXPECT_STREQ(state->getString("blendSrc"), "SRC_ALPHA") << "overridden";
  // The base's technique comes first, then the box's own.
  box->rewind();
  // Each entry is written as namespace:id, so blocks without an id end in a bare colon.
  // renderState appears once because the two blocks were merged, not listed side by side.
  std::string order;
  while (Properties* ns = box->getNextNamespace()) order += std::string(ns->getNamespace()) + ":" + ns->getId() + ",";
  EXPECT_EQ(order, "renderState:,technique:t0,inline:,technique:t1,");
  EXPECT_TRUE(box->getNamespace("p0") && box->getNamespace("p0") != root->getNamespace("base")->getNamespace("p0"))
      << "inherited namespaces are copies";
}

TEST(Properties, VariablesAndTypedGetters) {
  auto root = parse(kText);
  ASSERT_TRUE(root);
  Properties* box = root->getNamespace("box");
  EXPECT_STREQ(box->getString("u_color"), "1, 0, 0, 1");
  EXPECT_STREQ(box->getString("size"), "4") << "a variable of the base";
  EXPECT_STREQ(box->getNamespace("inline", true)->getString("braced"), "4") << "a variable before a closing brace";
  EXPECT_STREQ(box->getVariable("tint"), "1, 0, 0, 1");
  EXPECT_STREQ(box->getVariable("none", "dflt"), "dflt");
  // References are resolved when a value is read, not when the text is parsed, so u_color follows
  // the new tint.
  box->setVariable("tint", "0, 1, 0, 1");
  EXPECT_STREQ(box->getString("u_color"), "0, 1, 0, 1");

  EXPECT_EQ(box->getInt("count"), 42);
  // 9000000000 needs more than 32 bits, so this expects a 64-bit long.
  EXPECT_EQ(box->getLong("big"), 9000000000L);
  // INT32_MAX is 2147483647; keeping just the low 32 bits would have given 410065408.
  EXPECT_EQ(box->getInt("big"), INT32_MAX) << "clamped, never wrapped";
  EXPECT_EQ(box->getInt("flag"), 0) << "not a number";
  EXPECT_TRUE(box->getBool("flag"));
  EXPECT_TRUE(box->getBool("missing", true));
  EXPECT_FALSE(box->getBool("missing"));
  EXPECT_STREQ(box->getString("missing", "d"), "d");
  EXPECT_EQ(box->getString("missing"), nullptr);

  Vec2 v2;
  ASSERT_TRUE(box->getVec2("scale", &v2));
  EXPECT_EQ(v2, Vec2(1.5f, 2));
  Vec4 v4;
  ASSERT_TRUE(box->getVec4("u_color", &v4));
  // y is 1 because tint was set to 0, 1, 0, 1 above; the value in the text would give 0.
  EXPECT_EQ(v4.y, 1.0f);
  Vec3 v3;
  EXPECT_FALSE(box->getVec3("scale", &v3)) << "two numbers are not three";
  Mat4 m;
  ASSERT_TRUE(box->getMat4("matrix", &m));
  // Element 12 starts the fourth group of four, 5,6,7,1, so the numbers are stored in the order
  // they are written.
  EXPECT_EQ(m.m[12], 5.0f);
  Quaternion q;
  // A turn of 90 degrees about z gives z = sin 45 and w = cos 45, both 0.70710678.
  ASSERT_TRUE(box->getQuaternionFromAxisAngle("axis", &q));
  EXPECT_NEAR(q.z, 0.70710678f, 1e-5);
  EXPECT_NEAR(q.w, 0.70710678f, 1e-5);
  ASSERT_TRUE(box->getColor("hex3", &v3));
  // The middle pair of #ff8000 is 80 hex, or 128, so green is 128/255, about 0.502.
  EXPECT_NEAR(v3.y, 128 / 255.0f, 1e-6);
  ASSERT_TRUE(box->getColor("hex4", &v4));
  // The fourth pair of #ff800040 is alpha: 40 hex is 64, giving 64/255, about 0.251.
  EXPECT_NEAR(v4.w, 64 / 255.0f, 1e-6);
  EXPECT_FALSE(box->getColor("hex4", &v3)) << "length decides the form";

  // The type is worked out from the shape of the value: one number, two, four or sixteen. u_color
  // counts as four only after its variable is resolved, and the word true is a plain string.
  struct TypeCase {
    const char* name;
    Properties::Type type;
  };
  for (const TypeCase& c : {TypeCase{"count", Properties::NUMBER}, TypeCase{"scale", Properties::VECTOR2},
                            TypeCase{"u_color", Properties::VECTOR4}, TypeCase{"matrix", Properties::MATRIX},
                            TypeCase{"flag", Properties::STRING}, TypeCase{"missing", Properties::NONE}})
    EXPECT_EQ(box->getType(c.name), c.type) << c.name;

  EXPECT_TRUE(box->setString("count", "7"));
  EXPECT_EQ(box->getInt("count"), 7);
  // Setting an unknown name adds the property; setting a known one, as above, replaces its value.
  EXPECT_TRUE(box->setString("fresh", "x"));
  EXPECT_TRUE(box->exists("fresh"));
}

TEST(Properties, ParsersRefuseWhatIsNotExactlyTheirShape) {
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  Quaternion q;
  EXPECT_TRUE(Properties::parseVec2("1,2", &v2));
  EXPECT_FALSE(Properties::parseVec2("1,2,3", &v2));
  // A trailing comma promises a number that is not there.
  EXPECT_FALSE(Properties::parseVec2("1,", &v2));
  EXPECT_FALSE(Properties::parseVec2(nullptr, &v2));
  EXPECT_FALSE(Properties::parseVec2("1,2", nullptr));
  EXPECT_TRUE(Properties::parseVec3(" 1 , 2 , 3 ", &v3));
  EXPECT_FALSE(Properties::parseVec4("1,2,3,x", &v4));
  // C's strtof accepts nan as a number, so a parser has to refuse it explicitly.
  EXPECT_FALSE(Properties::parseVec4("1,2,3,nan", &v4));
  // The largest float is about 3.4028e38, so 3.4e38 just fits and 1e39 does not.
  EXPECT_TRUE(Properties::parseVec2("3.4e38,-3.4e38", &v2));
  EXPECT_FALSE(Properties::parseVec2("1e39,2", &v2)) << "past the float range";
  // -1e300 is an ordinary double, so the range has to be judged against float.
  EXPECT_FALSE(Properties::parseVec3("1,2,-1e300", &v3)) << "past the float range";
  // An axis of length zero has no direction and cannot be normalised.
  EXPECT_FALSE(Properties::parseAxisAngle("0,0,0,90", &q)) << "no axis";
  EXPECT_FALSE(Properties::parseColor("#12345", &v3));
  // The length is right, but g is not a hex digit.
  EXPECT_FALSE(Properties::parseColor("#12345g", &v3));
}

TEST(Properties, MalformedTextIsRefused) {
  // In order: an unclosed block, a stray brace, one brace too many, too many words in a header, a
  // value without a name, a missing parent, an unknown parent, two blocks inheriting from each
  // other, and a header followed by another line instead of its brace.
  for (const char* bad : {"a {", "}", "a { b = 1 } }", "a b c { }", "= 1", "a : { }", "x : missing { }",
                          "a x : y { } b y : x { }", "a b\nc d\n{ }"}) {
    EXPECT_EQ(parse(bad), nullptr) << bad;
  }
  EXPECT_NE(parse(""), nullptr) << "an empty file is an empty tree";
  EXPECT_NE(parse("a { b { } }"), nullptr);
  EXPECT_NE(parse("a\n{\n}\n"), nullptr) << "the brace may stand on its own line";
}

TEST(Properties, FilesAndFragments) {
  char dir[] = "/tmp/mxpropsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/m.material";
  std::ofstream(file) << kText;
  std::ofstream(std::string(dir) + "/tex.png") << "x";

  std::unique_ptr<Properties> whole(Properties::createNonRefCounted(file));
  ASSERT_TRUE(whole);
  // The part after # is a path of ids: first box, then t1 inside it. The result is t1 as a root of
  // its own.
  std::unique_ptr<Properties> part(Properties::createNonRefCounted(file + "#box/t1"));
  ASSERT_TRUE(part);
  EXPECT_STREQ(part->getId(), "t1");
  EXPECT_EQ(part->getParent(), nullptr) << "detached from the tree it came from";
  // tint is declared in box, one level above t1.
  EXPECT_STREQ(part->getVariable("tint"), "1, 0, 0, 1") << "ancestors' variables stay visible";
  EXPECT_EQ(Properties::createNonRefCounted(file + "#nothing"), nullptr);
  EXPECT_EQ(Properties::createNonRefCounted(std::string(dir) + "/absent.material"), nullptr);

  std::string path;
  // The property is set in memory only, yet its path is still resolved against the directory of
  // the file the tree was read from.
  whole->setString("texture", "tex.png");
  EXPECT_TRUE(whole->getPath("texture", &path));
  EXPECT_EQ(path, std::string(dir) + "/tex.png") << "relative to the file";
  whole->setString("gone", "nothing.png");
  EXPECT_FALSE(whole->getPath("gone", &path));
  std::remove((std::string(dir) + "/tex.png").c_str());
  std::remove(file.c_str());
  rmdir(dir);
}

TEST(Materials, APassOutlivesTheLevelsAboveIt) {
  auto props = parse("material m\n{\ntechnique t\n{\npass p\n{\n}\n}\n}\n");
  ASSERT_TRUE(props);
  Pass* pass = nullptr;
  {
    // The pool is declared first in the block, so its end releases the autoreleased material,
    // while the retained pass lives on.
    AutoreleasePool pool;
    Material* material = Material::createWithProperties(props.get());
    ASSERT_NE(material, nullptr);
    // The pass is given the technique as its parent but is not added to it, so the link only goes
    // upward.
    pass = Pass::create(material->getTechnique());
    pass->retain();
    EXPECT_EQ(pass->getTopmost(nullptr), material);
  }
  // The material and its technique are gone: the pass has no parent left.
  EXPECT_EQ(pass->getParent(), nullptr);
  // With no parent the climb ends where it starts. A parent pointer left stale would be followed
  // here.
  EXPECT_EQ(pass->getTopmost(nullptr), pass);
  pass->release();
}

TEST(Configuration, ValuesAndConfigFiles) {
  Configuration* config = Configuration::getInstance();
  config->retain();  // held the way a script object holds it
  config->setValue("answer", Value(42));
  EXPECT_EQ(config->getValue("answer").asInt(), 42);
  EXPECT_TRUE(config->getValue("missing").isNull());
  EXPECT_EQ(config->getValue("missing", Value(5.0)).asDouble(), 5.0);
  EXPECT_FALSE(config->checkForGLExtension("")) << "headless: no extensions";

  char dir[] = "/tmp/mxconfXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string good = std::string(dir) + "/good.plist", other = std::string(dir) + "/other.plist";
  // Both files share this opening and differ in the format number, 1 or 2, and in the data they
  // carry.
  const char* head = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
  std::ofstream(good) << head
                      << "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
                         "<key>data</key><dict><key>fromFile</key><string>yes</string></dict></dict></plist>";
  std::ofstream(other) << head
                       << "<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
                          "<key>data</key><dict><key>ignored</key><true/></dict></dict></plist>";
  config->loadConfigFile(good);
  config->loadConfigFile(other);
  config->loadConfigFile(std::string(dir) + "/absent.plist");
  EXPECT_EQ(config->getValue("fromFile").asString(), "yes");
  EXPECT_TRUE(config->getValue("ignored").isNull()) << "another format version changes nothing";
  EXPECT_NE(config->getInfo().find("fromFile"), std::string::npos);

  // Drops the singleton's own reference; the one retained at the top keeps config valid until its
  // release below.
  Configuration::destroyInstance();
  EXPECT_EQ(config->getValue("answer").asInt(), 42) << "the holder's reference keeps it";
  // The old object is still alive, so the new one cannot have reused its address.
  EXPECT_NE(Configuration::getInstance(), config);
  config->release();
  // Removes the instance the comparison above created, so later tests start from a new one.
  Configuration::destroyInstance();
  std::remove(good.c_str());
  std::remove(other.c_str());
  rmdir(dir);
}

}  // namespace
