/*
 * Reads XML property lists into a Value tree and writes such a tree back as XML. For reading,
 * SAXParser sends events to a PlistReader, which keeps the open containers on a stack and hangs
 * each finished value on the container around it; result hands the root over once parsing has
 * ended. Writing recurses through the tree, one tab deeper per level, and gives up at the first
 * key XML cannot hold. Both directions report failure as false, and a failed read leaves the
 * caller's root untouched.
 */
#include "platform/PropertyList.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "base/ZipUtils.h"
#include "platform/SAXParser.h"

namespace mirel2d {

namespace {

// Collects six bits per character and emits a byte whenever eight are ready. For "TWFu" the first
// two characters give 12 bits: the top 8 are 77 ('M') and 4 stay for the next byte. Bits left over
// at the end are dropped.
std::string base64Decode(const std::string& text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    int v = base64Value(static_cast<unsigned char>(c));
    if (v < 0) continue;  // whitespace and padding
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::string trimmed(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Builds the value tree from the parser's events.
class PlistReader : public SAXDelegator {
 public:
  void startElement(void*, const char* name, const char**) override {
    // Drops the whitespace between tags, which would otherwise lead the next string or key.
    _text.clear();
    if (std::strcmp(name, "dict") == 0) {
      open(Value(ValueMap()));
    } else if (std::strcmp(name, "array") == 0) {
      open(Value(ValueVector()));
    }
  }

  void endElement(void*, const char* name) override {
    if (_failed) return;
    if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
      if (_stack.empty()) return fail("unbalanced container");
      // The value leaves the frame before the pop destroys it, and place then sees the enclosing
      // container, or an empty stack for the root.
      Value done = std::move(_stack.back().value);
      _stack.pop_back();
      place(std::move(done));
    } else if (std::strcmp(name, "key") == 0) {
      if (_stack.empty() || _stack.back().value.getType() != Value::Type::MAP) return fail("key outside a dict");
      _stack.back().key = _text;
      _stack.back().hasKey = true;
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
      place(Value(_text));
    } else if (std::strcmp(name, "data") == 0) {
      place(Value(base64Decode(_text)));
    } else if (std::strcmp(name, "integer") == 0) {
      placeInteger(trimmed(_text));
    } else if (std::strcmp(name, "real") == 0) {
      placeReal(trimmed(_text));
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      place(Value(name[0] == 't'));
    }
    _text.clear();
  }

  // The text of one element may come in several pieces, for instance around an entity or a CDATA
  // section, so it is appended here and read at the end tag.
  void textHandler(void*, const char* s, size_t len) override { _text.append(s, len); }

  // Moves the tree out, so it gives the root once. An open container, a missing root or an earlier
  // failure gives false and leaves *root alone.
  bool result(Value* root) {
    if (_failed || !_stack.empty() || !_hasRoot) return false;
    *root = std::move(_root);
    return true;
  }

 private:
  struct Frame {
    Value value;
    std::string key;
    bool hasKey = false;
  };

  void open(Value container) {
    if (_stack.size() >= kMaxDepth) return fail("nesting too deep");
    _stack.push_back(Frame{std::move(container), "", false});
  }

  // Puts a finished value where the stack says it belongs: the root slot when nothing is open, the
  // pending key of a dict, or the end of an array.
  void place(Value v) {
    if (_failed) return;
    if (_stack.empty()) {
      if (_hasRoot) return fail("more than one root value");
      _root = std::move(v);
      _hasRoot = true;
      return;
    }
    Frame& top = _stack.back();
    if (top.value.getType() == Value::Type::MAP) {
      if (!top.hasKey) return fail("value without key");
      // A repeated key replaces the earlier value. The key is then used up, so a second value
      // before the next key fails.
      top.value.asValueMap()[top.key] = std::move(v);
      top.hasKey = false;
    } else {
      top.value.asValueVector().push_back(std::move(v));
    }
  }

  void placeInteger(const std::string& text) {
    long long n = 0;
    // from_chars takes no leading blanks or plus sign, so the text comes trimmed, and the end
    // check refuses trailing characters as in "12px".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fail("bad integer");
    // Integers outside the 32-bit range are kept as double: 3000000000 becomes 3000000000.0
    // instead of wrapping.
    if (n >= INT32_MIN && n <= INT32_MAX) {
      place(Value(static_cast<int>(n)));
    } else {
      place(Value(static_cast<double>(n)));
    }
  }

  void placeReal(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double d = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return fail("bad real");
    place(Value(d));
  }

  void fail(const char* why) {
    if (!_failed) log("property list: %s", why);
    _failed = true;
  }

  static constexpr size_t kMaxDepth = 512;
  std::vector<Frame> _stack;
  std::string _text;
  Value _root;
  bool _hasRoot = false;
  bool _failed = false;
};

// Whether XML 1.0 carries the text as it is: well-formed UTF-8 of characters
// a document may hold (no control character but TAB, LF and CR, no U+FFFE or
// U+FFFF). Anything else would make the whole file unreadable.
bool xmlCarries(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      ++p;
      continue;
    }
    // Number of trailing bytes the lead byte promises; -1 marks a continuation byte standing where
    // a character should begin. The length test below keeps p[k] inside the text.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c > 0xF4 || end - p <= extra) return false;
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 trailing
    // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[k] & 0x3F);
    }
    static const uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};  // shorter forms are not UTF-8
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF)
      return false;
    p += extra + 1;
  }
  return true;
}

void appendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";
        break;  // readers turn a raw CR into LF
      default:
        out.push_back(c);
    }
  }
}

void appendNumber(std::string& out, double d) {
  // strtod accepts these spellings, so placeReal can read them back.
  if (!std::isfinite(d)) {
    out += std::isnan(d) ? "nan" : (d > 0 ? "inf" : "-inf");
    return;
  }
  char buf[64];
  // Without a precision, to_chars writes the shortest text that parses back to the same double,
  // whatever the locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, ec == std::errc() ? end : buf);
}

// False when a key holds text XML cannot carry (a key has no other form).
bool writeValue(std::string& out, const Value& v, int depth) {
  std::string indent(static_cast<size_t>(depth), '\t');
  out += indent;
  switch (v.getType()) {
    case Value::Type::MAP:
    case Value::Type::INT_KEY_MAP: {
      std::vector<std::pair<std::string, const Value*>> entries;
      if (v.getType() == Value::Type::MAP) {
        for (const auto& e : v.asValueMap()) entries.emplace_back(e.first, &e.second);
      } else {
        for (const auto& e : v.asIntKeyMap()) entries.emplace_back(std::to_string(e.first), &e.second);
      }
      // Integer keys are sorted as text as well, so 10 comes before 2.
      std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      out += "<dict>\n";
      for (const auto& e : entries) {
        if (!xmlCarries(e.first)) return false;
        out += indent + "\t<key>";
        appendEscaped(out, e.first);
        out += "</key>\n";
        if (!writeValue(out, *e.second, depth + 1)) return false;
      }
      out += indent + "</dict>\n";
      return true;
    }
    case Value::Type::VECTOR:
      out += "<array>\n";
      for (const auto& e : v.asValueVector())
        if (!writeValue(out, e, depth + 1)) return false;
      out += indent + "</array>\n";
      return true;
    case Value::Type::BOOLEAN:
      out += v.asBool() ? "<true/>\n" : "<false/>\n";
      return true;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
      out += "<integer>" + std::to_string(v.asInt()) + "</integer>\n";
      return true;
    case Value::Type::UNSIGNED:
      out += "<integer>" + std::to_string(v.asUnsignedInt()) + "</integer>\n";
      return true;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
      out += "<real>";
      // A float is widened first, so 0.1f is written as 0.10000000149011612.
      appendNumber(out, v.getType() == Value::Type::FLOAT ? static_cast<double>(v.asFloat()) : v.asDouble());
      out += "</real>\n";
      return true;
    case Value::Type::STRING:
    case Value::Type::NONE: {
      const std::string& text = v.asString();
      if (xmlCarries(text)) {
        out += "<string>";
        appendEscaped(out, text);
        out += "</string>\n";
      } else {
        // Bytes XML cannot hold go as data, which reads back as the same string.
        out += "<data>" + base64Encode(text.data(), text.size()) + "</data>\n";
      }
      return true;
    }
  }
  return true;
}

}  // namespace

bool parsePropertyList(const char* data, size_t size, Value* root) {
  if (!data || size == 0 || !root) return false;
  PlistReader reader;
  SAXParser parser;
  parser.setDelegator(&reader);
  const bool wellFormed = parser.parse(data, size);
  if (!wellFormed) {
    log("property list: malformed XML");
    return false;
  }
  // Well-formed XML can still fail as a list, for instance when a value lacks its key; the reader
  // has noted that.
  return reader.result(root);
}

bool writePropertyList(const Value& root, std::string* out) {
  *out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  // A refused key leaves a half-written document in *out, so it is cleared.
  if (!writeValue(*out, root, 0)) {
    out->clear();
    return false;
  }
  *out += "</plist>\n";
  return true;
}

}  // namespace mirel2d
