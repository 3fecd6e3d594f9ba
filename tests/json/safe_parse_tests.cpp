// The shared JSON parse: nesting up to the limit is read, one level more is
// refused (however deep, without recursion), and malformed text is refused
// with where it went wrong.
#include <gtest/gtest.h>

#include <string>

#include "mxjson/SafeParse.h"

namespace {

std::string arrays(unsigned depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string objects(unsigned depth) {
  std::string text;
  for (unsigned k = 0; k < depth; ++k) text += "{\"a\":";
  text += "1";
  return text + std::string(depth, '}');
}

}  // namespace

TEST(SafeParse, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
  const struct {
    const char* what;
    std::string text;
    bool ok;
    const char* problem;
  } rows[] = {
      {"arrays at the limit", arrays(mxjson::kMaxDepth), true, ""},
      {"objects at the limit", objects(mxjson::kMaxDepth), true, ""},
      {"arrays one past", arrays(mxjson::kMaxDepth + 1), false, "JSON nested deeper than 512 levels at offset 512"},
      {"objects one past", objects(mxjson::kMaxDepth + 1), false, "nested deeper than 512 levels"},
      {"a hundred thousand deep", arrays(100000), false, "nested deeper than 512 levels"},
      {"deep and unclosed", std::string(300000, '['), false, "nested deeper than 512 levels"},
      {"unclosed", "{\"a\": [1, 2", false, "malformed JSON: "},
      {"trailing text", "{} x", false, "malformed JSON: The document root must not be followed by other values"},
      {"empty", "", false, "malformed JSON: The document is empty. at offset 0"},
      {"a plain document", R"({"a": [1, 2.5, "x", true, null, {"b": -3}], "c": 18446744073709551615})", true, ""},
  };
  for (const auto& row : rows) {
    rapidjson::Document doc;
    std::string problem;
    EXPECT_EQ(mxjson::parse(doc, row.text, &problem), row.ok) << row.what;
    // A row naming the offset names the whole message; the others a part of it.
    if (std::string(row.problem).find(" at offset ") != std::string::npos)
      EXPECT_EQ(problem, row.problem) << row.what;
    else
      EXPECT_NE(problem.find(row.problem), std::string::npos) << row.what << ": " << problem;
    if (!row.ok) {
      EXPECT_TRUE(doc.IsNull()) << row.what << ": nothing half parsed is left";
    }
  }
}

TEST(SafeParse, TheDocumentHoldsWhatTheTextSays) {
  rapidjson::Document doc;
  ASSERT_TRUE(mxjson::parse(doc, R"({"a": [1, 2.5, "x\u00e9", true, null], "b": {"c": -3}})", nullptr));
  ASSERT_TRUE(doc.IsObject());
  EXPECT_EQ(doc["a"].Size(), 5u);
  EXPECT_EQ(doc["a"][0].GetInt(), 1);
  EXPECT_DOUBLE_EQ(doc["a"][1].GetDouble(), 2.5);
  EXPECT_STREQ(doc["a"][2].GetString(), "x\xc3\xa9");
  EXPECT_TRUE(doc["a"][3].GetBool());
  EXPECT_TRUE(doc["a"][4].IsNull());
  EXPECT_EQ(doc["b"]["c"].GetInt(), -3);
  // Only the given length is read: what follows is not part of the document.
  const char text[] = "[1]garbage";
  EXPECT_TRUE(mxjson::parse(doc, text, 3, nullptr));
  EXPECT_EQ(doc.Size(), 1u);
  // A second parse into the same document replaces the first.
  EXPECT_FALSE(mxjson::parse(doc, "[", 1, nullptr));
  EXPECT_TRUE(doc.IsNull());
  // Extra flags: invalid UTF-8 passes by default and is refused when asked for.
  const std::string invalid = "[\"\xff\"]";
  EXPECT_TRUE(mxjson::parse(doc, invalid, nullptr));
  std::string problem;
  EXPECT_FALSE(mxjson::parse<rapidjson::kParseValidateEncodingFlag>(doc, invalid.data(), invalid.size(), &problem));
  EXPECT_NE(problem.find("Invalid encoding"), std::string::npos) << problem;
}
