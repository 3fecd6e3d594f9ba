/*
 * Exercises how property lists are written, parsed and read back through the shared FileUtils, and
 * how it finds, lists and moves files. Maps are saved and loaded again, and python3 scripts run
 * through std::system act as an independent reader and writer, a zero exit status meaning success.
 * Broken input has to give empty results or a failed write. Each test starts with the fixture's
 * directory as the search path, so files can be loaded by bare name.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "asset_test_support.h"
#include "platform/PropertyList.h"

using mirel2d::FileUtils;
using mirel2d::Value;
using mirel2d::ValueMap;
using mirel2d::ValueVector;

TEST_F(AssetTest, WrittenMapsAreReadBackAlikeByUsAndByPythonPlistlib) {
  ValueMap inner{{"1", Value(7)}, {"length", Value(2.5)}, {"flag", Value(false)}};
  // The name needs XML escaping, and the unicode text mixes two-byte, three-byte and four-byte
  // UTF-8 sequences, the last of which the JSON below spells as a surrogate pair.
  ValueMap map{{"name", Value("say \"hi\" & <bye>\\")},
               {"unicode", Value("gr\xc3\xbc\xc3\x9f \xe2\x80\xa8 \xf0\x9f\x99\x82")},
               {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap(inner))})},
               {"inner", Value(inner)},
               {"big", Value(3000000000.0)},
               {"yes", Value(true)}};
  FileUtils* files = FileUtils::getInstance();
  ASSERT_TRUE(files->writeValueMapToFile(map, dir + "out.plist"));
  ValueMap back = files->getValueMapFromFile(dir + "out.plist");
  EXPECT_EQ(back.size(), map.size());
  EXPECT_EQ(back["name"].asString(), map["name"].asString());
  EXPECT_EQ(back["unicode"].asString(), map["unicode"].asString());
  EXPECT_EQ(back["inner"].asValueMap()["length"].asDouble(), 2.5);
  EXPECT_EQ(back["list"].asValueVector()[2].asValueMap()["1"].asInt(), 7);
  // 3000000000 is above 2147483647, the largest signed 32-bit integer, so it travels as a double.
  EXPECT_EQ(back["big"].asDouble(), 3000000000.0);

  write("expected.json",
        "{\"name\": \"say \\\"hi\\\" & <bye>\\\\\", \"unicode\": \"gr\\u00fc\\u00df \\u2028 \\ud83d\\ude42\","
        " \"list\": [1, \"two\", {\"1\": 7, \"length\": 2.5, \"flag\": false}],"
        " \"inner\": {\"1\": 7, \"length\": 2.5, \"flag\": false}, \"big\": 3000000000, \"yes\": true}");
  const std::string command =
      std::string("python3 ") + MX_PLIST_CHECK + " " + dir + "out.plist " + dir + "expected.json";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// Every string a save can hold reads back the same: what XML cannot carry
// (control characters, U+FFFE and U+FFFF, bytes that are not UTF-8) is
// written as data, which reads back as the string; a key holding it has no
// such form, and the write says so (the old file stays).
TEST_F(AssetTest, EveryStringASaveHoldsReadsBackTheSame) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The NUL text is given its length, since a string made from the bare literal would end at the
  // NUL.
  const Case cases[] = {
      {"NUL", std::string("a\0b", 3)},
      {"BEL", "ring \a"},
      {"backspace", "\b"},
      {"VT", "a\vb"},
      {"form feed", "\f"},
      {"ESC", "\x1b[31mred"},
      {"unit separator", "\x1f"},
      {"U+FFFF", "\xef\xbf\xbf"},
      {"U+FFFE", "x\xef\xbf\xbe"},
      {"bytes that are not UTF-8", "\xff\xfe\x80"},
      {"a surrogate's bytes", "\xed\xa0\x80"},
      {"an overlong slash", "\xc0\xaf"},
      {"a cut sequence", "caf\xc3"},
      {"tab, lines and CR", "a\tb\nc\r\nd\re"},
      {"space round it", "  both ends  "},
      {"DEL and U+0085", "\x7f\xc2\x85"},
      {"U+10FFFF and U+FDD0", "\xf4\x8f\xbf\xbf\xef\xb7\x90"},
      {"empty", ""},
  };
  FileUtils* files = FileUtils::getInstance();
  ValueMap all;
  for (const Case& c : cases) {
    // Each text goes in as a dictionary value and as an array element; the 1 after it shows that
    // the element did not disturb what follows.
    const ValueMap map{{"s", Value(c.text)}, {"list", Value(ValueVector{Value(c.text), Value(1)})}};
    ASSERT_TRUE(files->writeToFile(map, dir + "save.plist")) << c.name;
    ValueMap back = files->getValueMapFromFile(dir + "save.plist");
    EXPECT_EQ(back["s"].asString(), c.text) << c.name;
    ASSERT_EQ(back["list"].asValueVector().size(), 2u) << c.name;
    EXPECT_EQ(back["list"].asValueVector()[0].asString(), c.text) << c.name;
    EXPECT_EQ(back["list"].asValueVector()[1].asInt(), 1) << c.name;
    all[c.name] = Value(c.text);
  }
  // Still a property list others read: each such string comes out as bytes.
  ASSERT_TRUE(files->writeToFile(all, dir + "all.plist"));
  // plistlib gives bytes for a data element and str for a string element, so this tells the two
  // forms apart: BEL had to become data, outer spaces did not. A failed assert makes python3 exit
  // with a nonzero status.
  write("check.py",
        "import plistlib, sys\n"
        "p = plistlib.load(open(sys.argv[1], 'rb'))\n"
        "assert p['BEL'] == b'ring \\x07' and p['space round it'] == '  both ends  ', p\n");
  EXPECT_EQ(std::system(("python3 " + dir + "check.py " + dir + "all.plist").c_str()), 0);

  // Existing content makes a half-done write visible: each refused save, with the bad key at the
  // top or nested one level down, has to leave it as it was.
  write("keys.plist", "the old save");
  for (const std::string& key : {std::string("\0", 1), std::string("\x1b"), std::string("\xef\xbf\xbf")}) {
    EXPECT_FALSE(files->writeToFile({{key, Value(1)}, {"fine", Value(2)}}, dir + "keys.plist"));
    EXPECT_FALSE(files->writeToFile({{"outer", Value(ValueMap{{key, Value(1)}})}}, dir + "keys.plist"));
    EXPECT_EQ(files->getStringFromFile(dir + "keys.plist"), "the old save");
  }
}

TEST_F(AssetTest, ListsWrittenByPlistlibAreRead) {
  write("gen.py",
        "import plistlib, datetime\n"
        "plistlib.dump({'a': 1, 'b': [True, 'x', 1.5], 'd': {'k': 'v'}, 'when': datetime.datetime(2020, 1, 2),"
        " 'blob': b'\\x00\\x01AB'}, open('" +
            dir +
            "from_python.plist', 'wb'))\n"
            "plistlib.dump([1, 'two'], open('" +
            dir + "array.plist', 'wb'))\n");
  ASSERT_EQ(std::system(("python3 " + dir + "gen.py").c_str()), 0);
  FileUtils* files = FileUtils::getInstance();
  ValueMap map = files->getValueMapFromFile("from_python.plist");
  EXPECT_EQ(map["a"].asInt(), 1);
  ASSERT_EQ(map["b"].asValueVector().size(), 3u);
  EXPECT_TRUE(map["b"].asValueVector()[0].asBool());
  EXPECT_EQ(map["b"].asValueVector()[2].asDouble(), 1.5);
  EXPECT_EQ(map["d"].asValueMap()["k"].asString(), "v");
  // Dates and data both arrive as strings, the date in its XML spelling.
  EXPECT_EQ(map["when"].asString(), "2020-01-02T00:00:00Z");
  // The literal is split because \x01AB would be read as one hex escape, and its length is given
  // because it starts with a NUL.
  EXPECT_EQ(map["blob"].asString(), std::string("\x00\x01"
                                                "AB",
                                                4));
  ValueVector vec = files->getValueVectorFromFile("array.plist");
  ASSERT_EQ(vec.size(), 2u);
  EXPECT_EQ(vec[1].asString(), "two");
  EXPECT_TRUE(files->getValueVectorFromFile("from_python.plist").empty()) << "a dict is no array";
}

TEST_F(AssetTest, MalformedListsGiveEmptyResults) {
  // The remaining cases are no text at all, an integer that is no number, and a string naming an
  // external entity, which must fail the parse rather than pull in a file.
  const char* bad[] = {
      "",
      "<plist><dict><key>a</key><integer>1</integer>",  // unterminated
      "<plist><dict><key>a</key><integer>x</integer></dict></plist>",
      "<plist><dict><integer>1</integer></dict></plist>",  // value without key
      "<!DOCTYPE plist [<!ENTITY e SYSTEM "
      "\"file:///etc/passwd\">]><plist><dict><key>a</key><string>&e;</string></dict></plist>",
  };
  for (const char* text : bad) {
    Value root;
    EXPECT_FALSE(mirel2d::parsePropertyList(text, std::strlen(text), &root)) << text;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(text, static_cast<int>(std::strlen(text))).empty());
  }
}

TEST_F(AssetTest, SearchPathsResolutionOrdersAndTheLookupDictionary) {
  std::filesystem::create_directories(dir + "hd/img");
  std::filesystem::create_directories(dir + "sd");
  write("hd/img/hero.png", "hd");
  write("sd/hero.png", "sd");
  write("plain.txt", "root");
  write("lookup.plist",
        "<plist><dict><key>metadata</key><dict><key>version</key><integer>1</integer></dict>"
        "<key>filenames</key><dict><key>alias.txt</key><string>plain.txt</string></dict></dict></plist>");
  FileUtils* files = FileUtils::getInstance();
  // Both directories can supply hero.png, and the path listed first wins.
  files->setSearchPaths({dir + "sd", dir + "hd"});
  EXPECT_EQ(files->fullPathForFilename("hero.png"), dir + "sd/hero.png");
  // hd has no hero.png of its own; the resolution entry img is put between path and name, giving
  // hd/img/hero.png.
  files->setSearchPaths({dir + "hd", dir + "sd"});
  files->setSearchResolutionsOrder({"img"});
  EXPECT_EQ(files->fullPathForFilename("hero.png"), dir + "hd/img/hero.png");
  files->setSearchResolutionsOrder({});
  files->setSearchPaths({dir});
  // The dictionary maps alias.txt to plain.txt, whose text is root; with it emptied the name finds
  // nothing and the read gives an empty string.
  files->loadFilenameLookupDictionaryFromFile("lookup.plist");
  EXPECT_EQ(files->getStringFromFile("alias.txt"), "root");
  files->setFilenameLookupDictionary({});
  EXPECT_EQ(files->getStringFromFile("alias.txt"), "");
  EXPECT_EQ(files->fullPathFromRelativeFile("b.png", "/x/y/a.plist"), "/x/y/b.png");
  // The extension comes back in lower case, and a dot in a directory name does not count.
  EXPECT_EQ(files->getFileExtension("/a.b/c.PNG"), ".png");
  EXPECT_EQ(files->getFileExtension("/a.b/c"), "");
  auto listed = files->listFiles(dir + "hd");
  // Only direct entries are listed, directories with a trailing slash; the recursive call adds a
  // directory before its contents.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], dir + "hd/img/");
  std::vector<std::string> all;
  files->listFilesRecursively(dir + "hd", &all);
  EXPECT_EQ(all, (std::vector<std::string>{dir + "hd/img/", dir + "hd/img/hero.png"}));
  EXPECT_TRUE(files->renameFile(dir + "plain.txt", dir + "moved.txt"));
  EXPECT_FALSE(files->isFileExist(dir + "plain.txt"));
  EXPECT_FALSE(files->renameFile(dir + "plain.txt", dir + "again.txt"));
  // Names the system refuses (longer than a file name may be) fail the rename instead of throwing.
  EXPECT_FALSE(files->renameFile(std::string(300, 'x'), "y"));
  EXPECT_FALSE(files->renameFile(dir + "moved.txt", dir + std::string(300, 'y')));
  EXPECT_TRUE(files->isFileExist(dir + "moved.txt"));
  // Missing parents are made too, and removal takes the nested directory along.
  EXPECT_TRUE(files->createDirectory(dir + "made/deep"));
  EXPECT_TRUE(files->removeDirectory(dir + "made"));
  EXPECT_FALSE(files->isDirectoryExist(dir + "made"));
}
