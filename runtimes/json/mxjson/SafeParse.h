#pragma once
// Parsing JSON that comes from outside (game files, downloads, peers).
//
// RapidJSON's default parser recurses once per nesting level, so a few hundred
// kilobytes of "[[[[..." overflow the stack; and the readers walking the tree
// afterwards recurse too. This parses without recursion and refuses nesting
// deeper than any of our formats uses, before a single reader sees it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "rapidjson/document.h"
#include "rapidjson/encodedstream.h"
#include "rapidjson/error/en.h"
#include "rapidjson/memorystream.h"
#include "rapidjson/reader.h"

namespace mxjson {

// Deeper than any file of ours nests (a scene tree, an armature, a skeleton stay
// well below a hundred levels).
inline constexpr unsigned kMaxDepth = 512;

namespace detail {

// Hands the reader's events to the document, counting the open containers.
struct DepthLimit {
  rapidjson::Document& doc;
  unsigned depth = 0;
  bool tooDeep = false;

  bool open() {
    if (++depth <= kMaxDepth) return true;
    tooDeep = true;
    return false;
  }
  bool Null() { return doc.Null(); }
  bool Bool(bool b) { return doc.Bool(b); }
  bool Int(int i) { return doc.Int(i); }
  bool Uint(unsigned i) { return doc.Uint(i); }
  bool Int64(int64_t i) { return doc.Int64(i); }
  bool Uint64(uint64_t i) { return doc.Uint64(i); }
  bool Double(double d) { return doc.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc.RawNumber(s, n, copy); }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc.String(s, n, copy); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc.Key(s, n, copy); }
  bool StartObject() { return open() && doc.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --depth;
    return doc.EndObject(members);
  }
  bool StartArray() { return open() && doc.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --depth;
    return doc.EndArray(elements);
  }
};

}  // namespace detail

// Parses `length` bytes of `text` into `doc` (iteratively: the nesting's stack is
// on the heap) with RapidJSON's `extraFlags` added. Nesting past kMaxDepth is
// refused. On failure `doc` is left null and `problem` says what is wrong and
// where; the caller names the file in its log line.
template <unsigned extraFlags = 0>
bool parse(rapidjson::Document& doc, const char* text, size_t length, std::string* problem) {
  doc.SetNull();
  if (!text) {
    if (problem) *problem = "no text";
    return false;
  }
  rapidjson::ParseResult result;
  detail::DepthLimit limit{doc};
  auto generate = [&](rapidjson::Document& into) {
    rapidjson::MemoryStream bytes(text, length);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
    rapidjson::Reader reader;
    result = reader.Parse<rapidjson::kParseIterativeFlag | extraFlags>(in, limit);
    (void)into;
    return !result.IsError();
  };
  doc.Populate(generate);
  if (!result.IsError()) return true;
  doc.SetNull();
  if (problem) {
    *problem = limit.tooDeep ? "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels"
                             : std::string("malformed JSON: ") + rapidjson::GetParseError_En(result.Code());
    *problem += " at offset " + std::to_string(result.Offset());
  }
  return false;
}

inline bool parse(rapidjson::Document& doc, const std::string& text, std::string* problem) {
  return parse(doc, text.data(), text.size(), problem);
}

}  // namespace mxjson
