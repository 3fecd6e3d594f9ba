// Hand-written natives of files: byte and search-path access of
// mx.FileUtils and mx.PlistParser.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/Log.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/mx/platform/jsb_files_manual.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_wrap.h"
#include "js/Array.h"
#include "js/Conversions.h"
#include "js/JSON.h"
#include "js/PropertyAndElement.h"
#include "js/ScalarType.h"
#include "js/experimental/TypedData.h"
#include "jsapi.h"
#include "platform/FileUtils.h"
#include "platform/SAXParser.h"

// Turns property-list XML into script values and moves string lists and file bytes between script
// and the engine's FileUtils. The property-list path goes from js_PlistParser_parse to parseText,
// whose parser calls back startElement, textHandler and endElement; these append to one JSON
// string, which the script engine's own JSON parser then reads. All parses share the one delegator
// and its buffers, so one must end before the next begins. The FileUtils handlers are plain
// functions that the bindings at the end wrap with on_this; they read args by index without
// looking at the count, so the number in each binding must match what its handler reads.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

// ---------------------------------------------------------------------------
// Property-list text to JSON, from the parser's events. Every text goes
// through JSON escaping and numbers must be JSON numbers, so no property-list
// content can change the structure of the JSON built around it.

void append_json_string(std::string& out, const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast to unsigned matters: where char is signed, bytes from 0x80 up would be negative,
    // pass the c < 0x20 test and index kHex out of range.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out.push_back(' ');  // a line break inside a text reads as a space
    } else if (c < 0x20) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // The bytes E2 80 A8 and E2 80 A9 are U+2028 and U+2029 in UTF-8, line separators that older
      // script grammar refuses inside string literals. Skipping two here and one in the loop
      // header consumes all three bytes; other multi-byte characters are copied unchanged.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
}

// Walks the JSON number grammar from left to right: optional minus, integer part, optional
// fraction, optional exponent. "-0.5e+3" passes, while "", "+5", ".5" and "1." fail because a
// required digit is absent where digits() looks for it.
bool is_json_number(const std::string& s) {
  size_t i = 0, n = s.size();
  auto digits = [&]() {
    size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (i < n && s[i] == '-') ++i;
  // A leading zero ends the integer part at once, as JSON requires. For "007" the index stops at
  // 1, no later branch matches, and the final comparison with n = 3 fails.
  if (i < n && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < n && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  // Anything left over makes the text invalid: "12px" stops at index 2 of 4.
  return i == n;
}

// Builds the JSON text in _result while the parser reports elements. Nesting needs no stack,
// because the last character written already tells whether a comma is due.
class __JSPlistDelegator : public mirel2d::SAXDelegator {
 public:
  // Made on first use and never deleted, so the parser handed to script stays valid for the life
  // of the process.
  static __JSPlistDelegator* getInstance() {
    static __JSPlistDelegator* instance = new __JSPlistDelegator();
    return instance;
  }
  // Gives script an object to hold. parseText runs a parser of its own, so whatever script does to
  // this one leaves parsing unaffected.
  mirel2d::SAXParser* getParser() { return &_parser; }

  // Returns an empty string when the parser cannot be initialised or a number was malformed. Empty
  // text is not valid JSON, so the caller's JSON parse fails and reports the error.
  std::string parseText(const std::string& text) {
    _result.clear();
    _broken = false;
    mirel2d::SAXParser parser;
    if (parser.init("UTF-8")) {
      parser.setDelegator(this);
      parser.parse(text.data(), text.size());
    }
    return _broken ? std::string() : _result;
  }

  void startElement(void*, const char* name, const char**) override {
    _storing = true;
    // Clearing at each start tag drops the white space that was collected between a container's
    // tag and its first child.
    _current.clear();
    if (!_result.empty()) {
      const char last = _result.back();
      // A comma is needed unless this element opens a container or follows a key's colon. In an
      // array of 1 and 2, the second start tag sees "[1" and makes it "[1,", ending as "[1,2]".
      // Text values end in a quote, so a brace inside one is never taken for an opening.
      if (last != '{' && last != '[' && last != ':') _result.push_back(',');
    }
    if (std::strcmp(name, "dict") == 0) _result.push_back('{');
    if (std::strcmp(name, "array") == 0) _result.push_back('[');
  }

  // Scalars are written here rather than at the start tag, because only now is their text
  // complete. Names not listed, such as the outer plist element, add nothing.
  void endElement(void*, const char* name) override {
    _storing = false;
    if (std::strcmp(name, "dict") == 0) {
      _result.push_back('}');
    } else if (std::strcmp(name, "array") == 0) {
      _result.push_back(']');
    } else if (std::strcmp(name, "key") == 0) {
      append_json_string(_result, _current);
      _result.push_back(':');
    } else if (std::strcmp(name, "string") == 0) {
      append_json_string(_result, _current);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      _result += name;
    } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
      // Numbers are trimmed, strings are not. For " 42\n" the first kept index is 1 and the last
      // is 2, so two characters, "42", remain; blank text becomes "" and fails the number check.
      const size_t b = _current.find_first_not_of(" \t\r\n");
      const std::string number =
          b == std::string::npos ? "" : _current.substr(b, _current.find_last_not_of(" \t\r\n") - b + 1);
      // The number goes into the JSON without quotes, so it must be valid by itself. One bad
      // number discards the whole document through _broken.
      if (is_json_number(number)) {
        _result += number;
      } else {
        _broken = true;
      }
    }
  }

  // A parser may deliver one element's text in several pieces, so each is appended. Text after an
  // end tag, such as indentation between siblings, is ignored, and a piece is cut at its first
  // zero byte.
  void textHandler(void*, const char* s, size_t len) override {
    if (!_storing) return;
    _current.append(s, strnlen(s, len));
  }

 private:
  mirel2d::SAXParser _parser;
  std::string _result;
  bool _storing = false;
  bool _broken = false;
  std::string _current;
};

}  // namespace

// Rows of mx.PlistParser's lists (auto/mx/platform).
bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::SAXParser* parser = __JSPlistDelegator::getInstance()->getParser();
  // An existing script object for the parser is reused before a new one is made; if wrapping
  // fails, script receives null.
  JSProxy* proxy = proxy_for_native(parser);
  JSObject* obj = proxy ? proxy->obj.get() : wrap_native_object<mirel2d::SAXParser>(cx, parser);
  args.rval().setObjectOrNull(obj);
  return true;
}

bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE("js_PlistParser_parse");
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  std::string text;
  // Logged without the name in front.
  if (!jsval_to_std_string(cx, args[0], &text))
    return native_fail_args(cx, NativeSite{site.name, site.file, __LINE__, true});
  std::string json = __JSPlistDelegator::getInstance()->parseText(text);
  for (char& c : json)
    if (c == '\n') c = ' ';
  JS::RootedValue str(cx, std_string_to_jsval(cx, json));
  JS::RootedValue parsed(cx);
  // Stays null when the conversion to a script string did not give a string, which sends the call
  // down the same error path as bad JSON.
  JS::RootedString jsonString(cx, str.isString() ? str.toString() : nullptr);
  if (jsonString && JS_ParseJSON(cx, jsonString, &parsed)) {
    args.rval().set(parsed);
    return true;
  }
  // The JSON parser's own exception is dropped because jsb_fail_reported reports the failure
  // instead.
  JS_ClearPendingException(cx);
  args.rval().setUndefined();
  return jsb_fail_reported(cx, "js_PlistParser_parse : parse error");
}

namespace {

// ---------------------------------------------------------------------------
// mx.FileUtils

bool jsval_to_string_vector(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out) {
  // Collects only the string elements, so the result can be shorter than the array: ["a/", 5,
  // "b/"] gives "a/" and "b/". Nothing is coerced to text, and an element whose read throws is
  // skipped with its exception cleared.
  JS::RootedObject obj(cx);
  MX_SITE_UNNAMED("jsval_to_string_vector");
  if (!JS_ValueToObject(cx, v, &obj)) return native_fail_message(cx, site, "Error converting value to object");
  JS::RootedValue array(cx, JS::ObjectOrNullValue(obj));
  uint32_t length = 0;
  // JS_ValueToObject succeeds with a null object for null and undefined, hence the test of obj
  // before it is used as an array.
  if (!obj || !jsb_containers::array_of(cx, array, &obj, &length))
    return native_fail_message(cx, site, "Object must be an array");
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    if (!JS_GetElement(cx, obj, i, &element)) {
      JS_ClearPendingException(cx);
      continue;
    }
    if (!element.isString()) continue;
    std::string text;
    if (jsval_to_std_string(cx, element, &text)) out->push_back(text);
  }
  return true;
}

using FileUtilsList = const std::vector<std::string>& (mirel2d::FileUtils::*)() const;
using FileUtilsSetter = void (mirel2d::FileUtils::*)(const std::vector<std::string>&);

bool get_list(JSContext* cx, const JS::CallArgs& args, mirel2d::FileUtils* files, const NativeSite&,
              FileUtilsList getter) {
  // Works on a copy, so the engine's own list is not being referenced while script strings and
  // elements are created.
  std::vector<std::string> list = (files->*getter)();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) {
    args.rval().setNull();
    return true;
  }
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < list.size(); ++i) {
    element = std_string_to_jsval(cx, list[i]);
    if (!JS_SetElement(cx, array, i, element)) break;
  }
  args.rval().setObject(*array);
  return true;
}

// The setter runs only after the whole argument has converted, so a value that is not an array
// leaves the engine's list as it was.
bool set_list(JSContext* cx, const JS::CallArgs& args, mirel2d::FileUtils* files, const NativeSite& site,
              FileUtilsSetter setter) {
  std::vector<std::string> list;
  if (!jsval_to_string_vector(cx, args[0], &list)) return native_fail_args(cx, site);
  (files->*setter)(list);
  args.rval().setUndefined();
  return true;
}

bool get_data(JSContext* cx, const JS::CallArgs& args, mirel2d::FileUtils* files, const NativeSite& site) {
  std::string path;
  if (!jsval_to_std_string(cx, args[0], &path)) return native_fail_args(cx, site);
  mirel2d::Data data = files->getDataFromFile(path);
  // Null is set first so that both early exits below return it: script sees null for absent data
  // and for a failed array allocation alike.
  args.rval().setNull();
  if (data.isNull()) return true;
  JS::RootedObject array(cx, JS_NewUint8Array(cx, static_cast<size_t>(data.getSize())));
  if (!array) {
    JS_ClearPendingException(cx);
    return true;
  }
  {
    // The pointer to the array's bytes is valid only while no garbage collection can move them, so
    // nothing between fetching it and the copy may allocate in the script engine.
    JS::AutoCheckCannotGC nogc;
    bool isShared = false;
    void* bytes = JS_GetArrayBufferViewData(array, &isShared, nogc);
    if (bytes) std::memcpy(bytes, data.getBytes(), static_cast<size_t>(data.getSize()));
  }
  args.rval().setObject(*array);
  return true;
}

bool write_data(JSContext* cx, const JS::CallArgs& args, mirel2d::FileUtils* files, const NativeSite& site) {
  mirel2d::Data data;
  bool ok = false;
  if (args[0].isObject()) {
    // This raw pointer is not rooted. It holds only because nothing in the block can collect
    // garbage, which is why the bytes are copied into data before the path is converted below.
    JSObject* obj = &args[0].toObject();
    if (JS_IsTypedArrayObject(obj) && JS_GetArrayBufferViewType(obj) == js::Scalar::Uint8) {
      JS::AutoCheckCannotGC nogc;
      bool isShared = false;
      // Length and pointer describe the view, not its buffer: a 4-byte view at offset 2 of a
      // 10-byte buffer writes 4 bytes.
      const size_t length = JS_GetArrayBufferViewByteLength(obj);
      const auto* bytes = static_cast<const unsigned char*>(JS_GetArrayBufferViewData(obj, &isShared, nogc));
      // An empty array may have no storage, so a null pointer is accepted when the length is 0.
      if (bytes || length == 0) {
        data.copy(bytes, static_cast<ssize_t>(length));
        ok = true;
      }
    }
  }
  std::string path;
  // The conversion stands before && ok so that it runs even when the first argument was refused;
  // either failure ends in the same argument error.
  ok = jsval_to_std_string(cx, args[1], &path) && ok;
  if (!ok) return native_fail_args(cx, site);
  args.rval().setBoolean(files->writeDataToFile(data, path));
  return true;
}

// `this` must be a FileUtils, yet the dictionary comes from the shared instance.
bool dictionary_of_file(JSContext* cx, const JS::CallArgs& args, mirel2d::FileUtils*, const NativeSite& site) {
  std::string path;
  if (!jsval_to_std_string(cx, args[0], &path)) return native_fail_args(cx, site);
  args.rval().set(ValueMap_to_jsval(cx, mirel2d::FileUtils::getInstance()->getValueMapFromFile(path)));
  return true;
}

}  // namespace

// Rows of mx.FileUtils's list (auto/mx/platform).
MX_BIND_DECLARED(js_mirelx_MXFileUtils_getSearchPaths,
                 unnamed(on_this<&get_list, 0>(&mirel2d::FileUtils::getSearchPaths)))
MX_BIND_DECLARED(js_mirelx_MXFileUtils_getSearchResolutionsOrder,
                 unnamed(on_this<&get_list, 0>(&mirel2d::FileUtils::getSearchResolutionsOrder)))
MX_BIND_DECLARED(js_mirelx_MXFileUtils_setSearchPaths,
                 unnamed(on_this<&set_list, 1>(&mirel2d::FileUtils::setSearchPaths)))
MX_BIND_DECLARED(js_mirelx_MXFileUtils_setSearchResolutionsOrder,
                 unnamed(on_this<&set_list, 1>(&mirel2d::FileUtils::setSearchResolutionsOrder)))
MX_BIND_DECLARED(js_mirelx_MXFileUtils_getDataFromFile, unnamed(on_this<&get_data, 1>()))
MX_BIND_DECLARED(js_mirelx_MXFileUtils_writeDataToFile, on_this<&write_data, 2>())
MX_BIND_DECLARED(js_mirelx_FileUtils_createDictionaryWithContentsOfFile, unnamed(on_this<&dictionary_of_file, 1>()))
