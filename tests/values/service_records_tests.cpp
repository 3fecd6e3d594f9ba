// Font definitions, TrueType configurations, service records and one-line
// anonymous scripts.

#include <cstring>

#include "extension/ManifestAsset.h"
#include "network/DownloadTask.h"
#include "renderer/Uniform.h"
#include "tessaly/AnimationInfo.h"
#include "ui/ResourceData.h"
#include "values_world.h"

using namespace mirel2d;

namespace {

using Services = ValuesWorld;

// The fields of a font definition in one line, for tables.
std::string fields(const FontDefinition& f) {
  // snprintf cuts the text at this size, so an overlong font name shortens the line instead of
  // overrunning the buffer.
  char text[400];
  // %g drops trailing zeros, which is why the tables read 7x8 and 0.5. The colour bytes and flags
  // are promoted to int when passed, so %d fits them.
  std::snprintf(text, sizeof text, "%s %d %d/%d %gx%g fill %d,%d,%d shadow %d (%g,%g) %g %g stroke %d %d,%d,%d %g",
                f.fontName.c_str(), f.fontSize, f.alignment, f.vertAlignment, f.dimensions.width, f.dimensions.height,
                f.fontFillColor.r, f.fontFillColor.g, f.fontFillColor.b, f.shadow.shadowEnabled,
                f.shadow.shadowOffset.width, f.shadow.shadowOffset.height, f.shadow.shadowBlur, f.shadow.shadowOpacity,
                f.stroke.strokeEnabled, f.stroke.strokeColor.r, f.stroke.strokeColor.g, f.stroke.strokeColor.b,
                f.stroke.strokeSize);
  return text;
}

// Missing name and size become Arial and 32, but missing dimensions and stroke size keep the
// caller's 7x8 and 3. Grouped values count only together: boundingWidth alone is ignored, and
// shadowOffsetX alone leaves the default offset 5,5. Shadow and stroke details are read only when
// their flag is truthy. Numbers convert as integers: size 18.7 becomes 18, blue 300 becomes 300 -
// 256 = 44, and alignment 4294967297, which is 2^32 + 1, becomes 1.
TEST_F(Services, FontDefinitionsFromScript) {
  struct Case {
    const char* expression;
    bool ok;
    // Not used for refused rows: those are compared with the start definition, since a failed
    // conversion must leave the target as it was.
    const char* expected;
  } cases[] = {
      {"({})", true, "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fontName: ''})", true, "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fontName: 5})", true, "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fontName: 'Mono', fontSize: 18.7, textAlign: 2, verticalAlign: '1', boundingWidth: 100, boundingHeight: 50})",
       true, "Mono 18 2/1 100x50 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({boundingWidth: 100})", true, "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fontSize: NaN, textAlign: 4294967297})", true,
       "Arial 0 1/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fillStyle: {r: 1, g: 2, b: 300}})", true, "Arial 32 0/0 7x8 fill 1,2,44 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({fillStyle: 5})", true, "Arial 32 0/0 7x8 fill 0,0,0 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({shadowEnabled: true, shadowOffsetX: 9})", true,
       "Arial 32 0/0 7x8 fill 255,255,255 shadow 1 (5,5) 1 1 stroke 0 0,0,0 3"},
      {"({shadowEnabled: 1, shadowOffsetX: 2, shadowOffsetY: -3, shadowBlur: 0.5, shadowOpacity: 0.25})", true,
       "Arial 32 0/0 7x8 fill 255,255,255 shadow 1 (2,-3) 0.5 0.25 stroke 0 0,0,0 3"},
      {"({shadowEnabled: false, shadowOffsetX: 2, shadowOffsetY: 2})", true,
       "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({strokeEnabled: false, lineWidth: 4})", true,
       "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 0 0,0,0 3"},
      {"({strokeEnabled: true})", true, "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 1 0,0,255 1"},
      {"({strokeEnabled: 'yes', strokeStyle: {r: 7, g: 8, b: 9}, lineWidth: 4})", true,
       "Arial 32 0/0 7x8 fill 255,255,255 shadow 0 (0,0) 0 0 stroke 1 7,8,9 4"},
      {"({fillStyle: null})", false, ""},
      {"({strokeEnabled: true, strokeStyle: undefined})", false, ""},
      {"({fontSize: {valueOf: function () { throw 1; }}})", false, ""},
      {"null", false, ""},
  };
  // These values differ from the converter's own defaults, so the table can tell a field that was
  // kept from one that was reset.
  FontDefinition start;
  start.fontName = "start";
  start.dimensions = Size(7, 8);
  start.stroke.strokeSize = 3;
  for (const Case& c : cases) {
    // A fresh copy for each row, so no field carries over from the row before.
    FontDefinition def = start;
    EXPECT_EQ(jsval_to_FontDefinition(cx, js(c.expression), &def), c.ok) << c.expression;
    EXPECT_EQ(fields(def), c.ok ? c.expected : fields(start)) << c.expression;
    // The text is not checked here. The call is made so that an exception from a refused row, such
    // as the throwing valueOf, does not stay pending for the next one.
    takeException();
  }
  // Emptied first, so the message found below must come from this call. Undefined is both logged
  // and raised as an exception.
  log.clear();
  FontDefinition def;
  EXPECT_FALSE(jsval_to_FontDefinition(cx, js("undefined"), &def));
  EXPECT_TRUE(logHas("Not a valid JS object"));
  EXPECT_EQ(takeException(), "Error: Not a valid JS object");
}

TEST_F(Services, FontDefinitionsForScript) {
  FontDefinition def;
  def.fontName = "Mono";
  def.fontSize = 20;
  def.alignment = 1;
  def.vertAlignment = 2;
  // 50.5 is exact in a float, as are the other fractions here, so the expected text needs no
  // rounding.
  def.dimensions = Size(100, 50.5f);
  def.fontFillColor = Color3B(1, 2, 3);
  def.shadow = FontShadow{true, Size(4, -4), 0.5f, 1};
  def.stroke = FontStroke{true, Color3B(7, 8, 9), 2};
  // The text also fixes the form of each number: integer fields appear as 20, while fields stored
  // as floats appear as 100.0 even when whole.
  EXPECT_EQ(describe(FontDefinition_to_jsval(cx, def)),
            "{fontName:\"Mono\",fontSize:20,textAlign:1,verticalAlign:2,fillStyle:{r:1,g:2,b:3},"
            "boundingWidth:100.0,boundingHeight:50.5,shadowEnabled:true,shadowOffsetX:4.0,shadowOffsetY:-4.0,"
            "shadowBlur:0.5,shadowOpacity:1.0,strokeEnabled:true,strokeStyle:{r:7,g:8,b:9},lineWidth:2.0}");
  FontDefinition back;
  // Writer and reader must agree on the property names, including the nested fillStyle and
  // strokeStyle and the flags that open the shadow and stroke groups. A name changed on one side
  // alone would lose its field here.
  JS::RootedValue made(cx, FontDefinition_to_jsval(cx, def));
  ASSERT_TRUE(jsval_to_FontDefinition(cx, made, &back));
  EXPECT_EQ(fields(back), fields(def)) << "what scripts get they can give back";
}

// Unlike the font definition reader, this one has no defaults for path, size, outline or distance
// field: an empty object leaves the values already in the config.
TEST_F(Services, TrueTypeConfigsOverrideOnlyWhatIsGiven) {
  TTFConfig start;
  start.fontFilePath = "start.ttf";
  start.fontSize = 11;
  start.outlineSize = 2;
  start.distanceFieldEnabled = true;
  TTFConfig config = start;
  ASSERT_TRUE(jsval_to_TTFConfig(cx, js("({})"), &config));
  EXPECT_EQ(config.fontFilePath, "start.ttf");
  EXPECT_EQ(config.fontSize, 11);
  EXPECT_EQ(config.outlineSize, 2);
  EXPECT_TRUE(config.distanceFieldEnabled);
  EXPECT_STREQ(config.customGlyphs, "");

  // Fractions are cut toward zero, not rounded down: 12.9 gives 12 and -1.5 gives -1. The 0 given
  // for distanceFieldEnable turns the flag off.
  config = start;
  ASSERT_TRUE(jsval_to_TTFConfig(cx,
                                 js("({fontFilePath: 'f.ttf', fontSize: 12.9, outlineSize: -1.5, glyphs: 3, "
                                    "customGlyphs: 'abc\\u00e9', distanceFieldEnable: 0})"),
                                 &config));
  EXPECT_EQ(config.fontFilePath, "f.ttf");
  EXPECT_EQ(config.fontSize, 12);
  EXPECT_EQ(config.outlineSize, -1);
  EXPECT_EQ(config.glyphs, 3);
  EXPECT_FALSE(config.distanceFieldEnabled);
  eval("var churn = []; for (var i = 0; i < 10000; i++) churn.push('x' + i); churn = null;");
  JS_GC(cx);
  EXPECT_STREQ(config.customGlyphs, "abc\xc3\xa9") << "the glyph text outlives the call";

  // The config is not reset here: it still carries the previous call's glyph text, which a
  // collection other than 3 must clear. The size of 12 expected further down comes from that call
  // too.
  ASSERT_TRUE(
      jsval_to_TTFConfig(cx, js("({glyphs: 1, customGlyphs: 'abc', distanceFieldEnable: undefined})"), &config));
  EXPECT_STREQ(config.customGlyphs, "") << "custom glyphs only for the custom collection";
  EXPECT_FALSE(config.distanceFieldEnabled);
  ASSERT_TRUE(jsval_to_TTFConfig(cx, js("({fontSize: {valueOf: function () { throw 1; }}})"), &config));
  EXPECT_EQ(config.fontSize, 12) << "a throwing size is ignored";
  EXPECT_EQ(takeException(), "");
  for (const char* refused : {"null", "'x'", "3"}) EXPECT_FALSE(jsval_to_TTFConfig(cx, js(refused), &config));
  // Kept after the last read of customGlyphs, whose text may belong to the pool.
  drainPool();
}

TEST_F(Services, ServiceRecordsFromScript) {
  ResourceData resource(9, "old", "old");
  // Script names the path `name`, and it lands in the field `file`; in the other direction
  // ResourceData_to_jsval writes the property as `file`.
  ASSERT_TRUE(jsval_to_ResourceData(cx, js("({type: 1, name: 'a.png', plist: ''})"), &resource));
  EXPECT_EQ(resource.type, 1);
  EXPECT_EQ(resource.file, "a.png");
  EXPECT_EQ(resource.plist, "");
  // 4294967298 is 2^32 + 2 and wraps to 2. A null name and a missing plist are accepted, while an
  // object as the name is refused below.
  ASSERT_TRUE(jsval_to_ResourceData(cx, js("({type: 4294967298, name: null})"), &resource));
  EXPECT_EQ(resource.type, 2);
  EXPECT_EQ(resource.file, "");
  for (const char* refused : {"({type: 1, name: {}, plist: ''})", "null", "'x'"})
    EXPECT_FALSE(jsval_to_ResourceData(cx, js(refused), &resource)) << refused;

  mireltessaly::timeline::AnimationInfo info("old", 1, 2);
  // Indices go through number conversion: the string '3' gives 3 and 9.5 is cut to 9.
  ASSERT_TRUE(jsval_to_AnimationInfo(cx, js("({name: 'walk', startIndex: '3', endIndex: 9.5})"), &info));
  EXPECT_EQ(info.name, "walk");
  EXPECT_EQ(info.startIndex, 3);
  EXPECT_EQ(info.endIndex, 9);
  // The first two rows have a valid name and fail only on an index. The name staying 'walk' shows
  // that nothing is stored until all the fields have converted.
  for (const char* refused : {"({name: 'x', endIndex: 1})", "({name: 'x', startIndex: 0, endIndex: 'z'})", "5"}) {
    EXPECT_FALSE(jsval_to_AnimationInfo(cx, js(refused), &info)) << refused;
    EXPECT_EQ(info.name, "walk");
  }

  network::DownloaderHints hints;
  // The timeout is unsigned, so -1 wraps to 2^32 - 1 = 4294967295.
  ASSERT_TRUE(jsval_to_DownloaderHints(
      cx, js("({countOfMaxProcessingTasks: 4, timeoutInSeconds: -1, tempFileNameSuffix: '.part'})"), &hints));
  EXPECT_EQ(hints.countOfMaxProcessingTasks, 4u);
  EXPECT_EQ(hints.timeoutInSeconds, 4294967295u);
  EXPECT_EQ(hints.tempFileNameSuffix, ".part");
  // A symbol cannot be converted to a number, so the read fails and the 4 from the previous call
  // must stay.
  EXPECT_FALSE(jsval_to_DownloaderHints(cx, js("({countOfMaxProcessingTasks: Symbol()})"), &hints));
  EXPECT_EQ(hints.countOfMaxProcessingTasks, 4u);
  takeException();
}

TEST_F(Services, ServiceRecordsForScript) {
  extension::ManifestAsset asset;
  asset.md5 = "abc";
  asset.path = "res/a.png";
  // A boolean on the native side, but script receives the number 1 and not true.
  asset.compressed = true;
  asset.size = 1.5f;
  asset.downloadState = 2;
  network::DownloadTask task{"id1", "http://h/a", "/tmp/a"};
  // The type is given in hexadecimal; script sees the same value as 35676.
  Uniform uniform{3, 1, 0x8B5C, "u_mvp"};
  // Each record is described before the next is made: objects move.
  const std::pair<std::string, const char*> cases[] = {
      {describe(ResourceData_to_jsval(cx, ResourceData(1, "a.png", "p.plist"))),
       "{type:1,file:\"a.png\",plist:\"p.plist\"}"},
      {describe(Uniform_to_jsval(cx, uniform)), "{location:3,size:1,type:35676,name:\"u_mvp\"}"},
      {describe(ManifestAsset_to_jsval(cx, asset)),
       "{md5:\"abc\",path:\"res/a.png\",compressed:1,size:1.5,downloadState:2}"},
      {describe(AnimationInfo_to_jsval(cx, mireltessaly::timeline::AnimationInfo("walk", 3, 9))),
       "{name:\"walk\",startIndex:3,endIndex:9}"},
      {describe(DownloadTask_to_jsval(cx, task)),
       "{identifier:\"id1\",requestURL:\"http://h/a\",storagePath:\"/tmp/a\"}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

// Names in the script resolve first on the scope object and then on the global: `answer` comes
// from mxScope and Math from the global, giving 21 * 2 + 0 = 42.
TEST_F(Services, AnonymousScriptsRunOnTheirScopeObject) {
  JS::RootedObject global(cx, ScriptingCore::getInstance()->mainGlobalObject());
  eval("var mxScope = {answer: 21};");
  // Rooted because the evaluations below allocate, and a collection may move the object.
  JS::RootedObject scope(cx, &js("mxScope").toObject());
  JS::RootedValue result(cx);
  result = evaluate_anonymous_script(cx, scope, "answer * 2 + Math.floor(0.5)");
  EXPECT_EQ(describe(result), "42");
  result = evaluate_anonymous_script(cx, global, "(function () { mxScope.extended = true; return 'ok'; })()");
  EXPECT_EQ(describe(result), "\"ok\"");
  EXPECT_EQ(eval("String(mxScope.extended)"), "true");
  // The quoted word is five bytes of UTF-8 but three characters. Reading the bytes one by one as
  // characters would give 5.
  result = evaluate_anonymous_script(cx, scope, "'\xc3\xa9t\xc3\xa9'.length");
  EXPECT_EQ(describe(result), "3") << "UTF-8 text";

  log.clear();
  // A script that does not parse and one that throws while running end alike: the result is
  // undefined and the error goes to the log.
  result = evaluate_anonymous_script(cx, global, "var = ;");
  EXPECT_TRUE(result.isUndefined());
  EXPECT_TRUE(logHas("SyntaxError"));
  result = evaluate_anonymous_script(cx, scope, "throw new Error('boom')");
  EXPECT_TRUE(result.isUndefined());
  EXPECT_TRUE(logHas("boom"));
  EXPECT_EQ(takeException(), "") << "errors are reported, not left pending";
  // A null script pointer is answered with undefined instead of being read.
  EXPECT_TRUE(evaluate_anonymous_script(cx, global, nullptr).isUndefined());
}

}  // namespace
