// Hand-written natives of files, textures and sprites: byte and search-path
// access of mx.FileUtils, mx.PlistParser, the sampling parameters of
// mx.Texture2D, the polygon natives of mx.Sprite, the descendants of
// mx.SpriteBatchNode, and the classes jsb.PolygonInfo and jsb.AutoPolygon.

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "2d/AutoPolygon.h"
#include "2d/PolygonInfo.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "ScriptingCore.h"
#include "base/Log.h"
#include "js/Array.h"
#include "js/Class.h"
#include "js/Conversions.h"
#include "js/JSON.h"
#include "js/PropertyAndElement.h"
#include "js/PropertySpec.h"
#include "js/ScalarType.h"
#include "js/experimental/TypedData.h"
#include "js_manual_conversions.h"
#include "js_manual_conversions_values.h"
#include "jsapi.h"
#include "jsb_class_registration.h"
#include "jsb_errors.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "jsb_object_life.h"
#include "jsb_proxy.h"
#include "jsb_type_registry.h"
#include "jsb_wrap.h"
#include "mirel2d_specifics.h"
#include "platform/FileUtils.h"
#include "platform/SAXParser.h"
#include "renderer/Texture2D.h"

namespace {

constexpr const char* kSource = "manual/jsb_files_manual";
// Needs a variable named cx where it is used. It is a macro so that __LINE__ names the line of the
// failing check and not one shared line.
#define MX_LOGGED(fn, ...) jsb_fail_logged(cx, kSource, __LINE__, fn, __VA_ARGS__)

// Tests for an object first because toObject() may only be called on an object value; a primitive
// this gives null, which callers report as an invalid native.
template <class T>
T* this_native_of(const JS::CallArgs& args) {
  return args.thisv().isObject() ? object_native_as<T>(&args.thisv().toObject()) : nullptr;
}

// ---------------------------------------------------------------------------
// Property-list text to JSON, from the parser's events. Every text goes
// through JSON escaping and numbers must be JSON numbers, so no property-list
// content can change the shape of the JSON built around it.

void append_json_string(std::string& out, const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Only the quote and the backslash could end or bend the JSON string, so they get a backslash
    // in front; a"b becomes a\"b.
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
      // The bytes E2 80 A8 and E2 80 A9 are U+2028 and U+2029, which JavaScript source long
      // treated as line ends. They are written as escapes, and the index skips the two trailing
      // bytes so they are not copied as well.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
}

// Follows the JSON number grammar from left to right: optional minus, integer part, optional
// fraction, optional exponent. So -0.5e+3 passes, while +5, .5, 1. and an empty text fail.
bool is_json_number(const std::string& s) {
  size_t i = 0, n = s.size();
  // Moves i over a run of digits and tells whether there was at least one, which the integer part,
  // the fraction and the exponent each require.
  auto digits = [&]() {
    size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    return i > start;
  };
  if (i < n && s[i] == '-') ++i;
  // A leading zero must stand alone. For 007 only the first 0 is taken, i stays at 1 of 3, and the
  // final comparison refuses the text.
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
  // Anything left over, such as the x in 12x, makes the text no number.
  return i == n;
}

// Writes JSON into _result as the parser reports elements, with _current holding the text of the
// element being read. A dict with key a and integer 1, then key b and true, grows as {, "a":, 1, a
// comma, "b":, true and }, giving {"a":1,"b":true}. One instance serves all parses through shared
// fields, so a parse must finish before the next one starts.
class __JSPlistDelegator : public mirel2d::SAXDelegator {
 public:
  static __JSPlistDelegator* getInstance() {
    // Created on the first call and kept from then on, so the parser inside it stays at one
    // address for the script object that wraps it.
    static __JSPlistDelegator* instance = new __JSPlistDelegator();
    return instance;
  }
  mirel2d::SAXParser* getParser() { return &_parser; }

  std::string parseText(const std::string& text) {
    // The instance is reused, so the output and the error mark of the previous text must go.
    // _current and _storing need no reset, since startElement sets both before any text is used.
    _result.clear();
    _broken = false;
    mirel2d::SAXParser parser;
    // If init fails nothing is parsed and the result stays empty, which is not valid JSON, so
    // js_PlistParser_parse ends in its parse error.
    if (parser.init("UTF-8")) {
      parser.setDelegator(this);
      parser.parse(text.data(), text.size());
    }
    // One bad number discards the whole document instead of returning JSON with a value missing.
    return _broken ? std::string() : _result;
  }

  void startElement(void*, const char* name, const char**) override {
    // Text gathered before a nested element opens, such as the indentation after a dict tag, is
    // thrown away here.
    _storing = true;
    _current.clear();
    if (!_result.empty()) {
      const char last = _result.back();
      // A comma is due unless this element is the first in its container or the value of a key.
      // Written texts end in a quote, so an opening bracket or colon in the last place is always
      // structure and never content.
      if (last != '{' && last != '[' && last != ':') _result.push_back(',');
    }
    if (std::strcmp(name, "dict") == 0) _result.push_back('{');
    if (std::strcmp(name, "array") == 0) _result.push_back('[');
  }

  void endElement(void*, const char* name) override {
    // Stops textHandler until the next element opens, so the white space between elements is not
    // collected.
    _storing = false;
    if (std::strcmp(name, "dict") == 0) {
      _result.push_back('}');
    } else if (std::strcmp(name, "array") == 0) {
      _result.push_back(']');
    } else if (std::strcmp(name, "key") == 0) {
      append_json_string(_result, _current);
      // The colon also tells the next startElement that a value follows and that no comma belongs
      // there.
      _result.push_back(':');
    } else if (std::strcmp(name, "string") == 0) {
      append_json_string(_result, _current);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
      // The element name is itself the JSON literal, so no text is needed.
      _result += name;
    } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
      // Surrounding white space is cut off before the check: for a blank, 12 and a blank, b is 1,
      // the last digit is at 2, and the length is 2 - 1 + 1 = 2. A text of white space alone
      // becomes empty and is refused as a number.
      const size_t b = _current.find_first_not_of(" \t\r\n");
      const std::string number =
          b == std::string::npos ? "" : _current.substr(b, _current.find_last_not_of(" \t\r\n") - b + 1);
      if (is_json_number(number)) {
        _result += number;
      } else {
        // Nothing is written for a text such as nan; parseText then drops the whole result.
        _broken = true;
      }
    }
  }

  void textHandler(void*, const char* s, size_t len) override {
    if (!_storing) return;
    // Appends because a parser may deliver one text in several pieces. The copy ends at a NUL or
    // at len, whichever comes first.
    _current.append(s, strnlen(s, len));
  }

 private:
  // Only gives script something to wrap: getInstance hands it out, while parseText runs each parse
  // on a parser of its own.
  mirel2d::SAXParser _parser;
  std::string _result;
  bool _storing = false;
  bool _broken = false;
  std::string _current;
};

bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::SAXParser* parser = __JSPlistDelegator::getInstance()->getParser();
  JSProxy* proxy = proxy_for_native(parser);
  // An existing script object for the parser is used again, so repeated calls give script the same
  // object while that proxy lives. If wrapping fails, script gets null and no exception.
  JSObject* obj = proxy ? proxy->obj.get() : wrap_native_object<mirel2d::SAXParser>(cx, parser);
  args.rval().setObjectOrNull(obj);
  return true;
}

bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1)
    return jsb_fail_reported(cx, "js_PlistParser_parse : wrong number of arguments: %u, was expecting %d", argc, 1);
  std::string text;
  if (!jsval_to_std_string(cx, args[0], &text)) return MX_LOGGED("js_PlistParser_parse", "Error processing arguments");
  std::string json = __JSPlistDelegator::getInstance()->parseText(text);
  for (char& c : json)
    if (c == '\n') c = ' ';
  JS::RootedValue str(cx, std_string_to_jsval(cx, json));
  JS::RootedValue parsed(cx);
  // The conversion gives null when the text cannot become a script string, for example on
  // malformed UTF-8. That case then takes the same error path as invalid JSON.
  JS::RootedString jsonString(cx, str.isString() ? str.toString() : nullptr);
  if (jsonString && JS_ParseJSON(cx, jsonString, &parsed)) {
    args.rval().set(parsed);
    return true;
  }
  // Removes the engine's own syntax error first, so the failure reported below is the one the
  // script sees.
  JS_ClearPendingException(cx);
  args.rval().setUndefined();
  return jsb_fail_reported(cx, "js_PlistParser_parse : parse error");
}

// ---------------------------------------------------------------------------
// mx.FileUtils

bool jsval_to_string_vector(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out) {
  JS::RootedObject obj(cx);
  // Succeeds with a null object for null and undefined, which is why obj is tested again before
  // the array check.
  if (!JS_ValueToObject(cx, v, &obj)) return MX_LOGGED("jsval_to_string_vector", "Error converting value to object");
  JS::RootedValue array(cx, JS::ObjectOrNullValue(obj));
  uint32_t length = 0;
  if (!obj || !jsb_containers::array_of(cx, array, &obj, &length))
    return MX_LOGGED("jsval_to_string_vector", "Object must be an array");
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // An element whose getter throws is skipped with its exception cleared, and so is one that is
    // no string. The result can therefore be shorter than the array: ["a", 1, "b"] gives two
    // texts. A hole reads as undefined and is skipped too.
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

// Shared body of the two list getters; the member pointer picks the list and name appears in the
// log.
bool get_list(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, FileUtilsList getter) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* files = this_native_of<mirel2d::FileUtils>(args);
  if (!files) return MX_LOGGED(name, "Invalid Native Object");
  if (argc != 0) return jsb_fail_reported(cx, "wrong number of arguments: %u, was expecting %d", argc, 0);
  // Copied, so the loop does not depend on the engine's list staying unchanged while script
  // strings are created.
  std::vector<std::string> list = (files->*getter)();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) {
    args.rval().setNull();
    return true;
  }
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < list.size(); ++i) {
    // A text that is not valid UTF-8 becomes a null element, so the other entries keep their
    // positions.
    element = std_string_to_jsval(cx, list[i]);
    if (!JS_SetElement(cx, array, i, element)) break;
  }
  args.rval().setObject(*array);
  return true;
}

bool set_list(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, FileUtilsSetter setter) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* files = this_native_of<mirel2d::FileUtils>(args);
  if (!files) return MX_LOGGED(name, "Invalid Native Object");
  if (argc != 1) return jsb_fail_reported(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
  // Filled completely before the setter runs, so an argument that is no array leaves the engine's
  // list untouched. An empty array, or one without strings, does reach the setter as an empty
  // list.
  std::vector<std::string> list;
  if (!jsval_to_string_vector(cx, args[0], &list)) return MX_LOGGED(name, "Error processing arguments");
  (files->*setter)(list);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_MXFileUtils_getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
  return get_list(cx, argc, vp, "js_mirelx_MXFileUtils_getSearchPaths", &mirel2d::FileUtils::getSearchPaths);
}
bool js_mirelx_MXFileUtils_getSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp) {
  return get_list(cx, argc, vp, "js_mirelx_MXFileUtils_getSearchResolutionsOrder",
                  &mirel2d::FileUtils::getSearchResolutionsOrder);
}
bool js_mirelx_MXFileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp) {
  return set_list(cx, argc, vp, "js_mirelx_MXFileUtils_setSearchPaths", &mirel2d::FileUtils::setSearchPaths);
}
bool js_mirelx_MXFileUtils_setSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp) {
  return set_list(cx, argc, vp, "js_mirelx_MXFileUtils_setSearchResolutionsOrder",
                  &mirel2d::FileUtils::setSearchResolutionsOrder);
}

bool js_mirelx_MXFileUtils_getDataFromFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_MXFileUtils_getDataFromFile";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* files = this_native_of<mirel2d::FileUtils>(args);
  if (!files) return MX_LOGGED(name, "Invalid Native Object");
  if (argc != 1) return jsb_fail_reported(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
  std::string path;
  if (!jsval_to_std_string(cx, args[0], &path)) return MX_LOGGED(name, "Error processing arguments");
  mirel2d::Data data = files->getDataFromFile(path);
  // Set early as the answer for both ways out below: no data for the path, or no memory for the
  // array. Script sees null in either case and no exception.
  args.rval().setNull();
  if (data.isNull()) return true;
  JS::RootedObject array(cx, JS_NewUint8Array(cx, static_cast<size_t>(data.getSize())));
  if (!array) {
    JS_ClearPendingException(cx);
    return true;
  }
  {
    // The bytes of a small typed array can lie inside the object and move with it during garbage
    // collection. The raw pointer may therefore be used only in this block, where nothing
    // allocates script memory.
    JS::AutoCheckCannotGC nogc;
    bool isShared = false;
    void* bytes = JS_GetArrayBufferViewData(array, &isShared, nogc);
    if (bytes) std::memcpy(bytes, data.getBytes(), static_cast<size_t>(data.getSize()));
  }
  args.rval().setObject(*array);
  return true;
}

bool js_mirelx_MXFileUtils_writeDataToFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_MXFileUtils_writeDataToFile";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* files = this_native_of<mirel2d::FileUtils>(args);
  if (!files) return MX_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc != 2) return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting %d", name, argc, 2);
  mirel2d::Data data;
  bool ok = false;
  if (args[0].isObject()) {
    JSObject* obj = &args[0].toObject();
    // Only a Uint8Array is taken. An ArrayBuffer, a DataView or a Uint8ClampedArray leaves ok
    // false and is refused below.
    if (JS_IsTypedArrayObject(obj) && JS_GetArrayBufferViewType(obj) == js::Scalar::Uint8) {
      JS::AutoCheckCannotGC nogc;
      bool isShared = false;
      const size_t length = JS_GetArrayBufferViewByteLength(obj);
      const auto* bytes = static_cast<const unsigned char*>(JS_GetArrayBufferViewData(obj, &isShared, nogc));
      // A null pointer counts as a failure only if the array has a length; an empty array is valid
      // input.
      if (bytes || length == 0) {
        // The bytes are copied before the path is converted, because that conversion can allocate
        // and so move the array behind the raw pointer.
        data.copy(bytes, static_cast<ssize_t>(length));
        ok = true;
      }
    }
  }
  std::string path;
  // The path is converted even when the data was refused; the earlier result is joined in
  // afterwards so a valid path cannot hide bad data.
  ok = jsval_to_std_string(cx, args[1], &path) && ok;
  if (!ok) return MX_LOGGED(name, "%s : Error processing arguments", name);
  args.rval().setBoolean(files->writeDataToFile(data, path));
  return true;
}

bool js_mirelx_FileUtils_createDictionaryWithContentsOfFile(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_FileUtils_createDictionaryWithContentsOfFile";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!this_native_of<mirel2d::FileUtils>(args)) return MX_LOGGED(name, "Invalid Native Object");
  if (argc != 1) return jsb_fail_reported(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
  std::string path;
  if (!jsval_to_std_string(cx, args[0], &path)) return MX_LOGGED(name, "Error processing arguments");
  // The this object is only checked for being a FileUtils; the file is read through the shared
  // instance.
  args.rval().set(ValueMap_to_jsval(cx, mirel2d::FileUtils::getInstance()->getValueMapFromFile(path)));
  return true;
}

// ---------------------------------------------------------------------------
// Textures and sprites

bool js_mirelx_MXTexture2D_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_MXTexture2D_setTexParameters";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* texture = jsb_shape::this_native<mirel2d::Texture2D>(cx, args);
  if (!texture) return jsb_fail_reported(cx, "Invalid Native Object");
  if (argc != 4) return jsb_fail_reported(cx, "wrong number of arguments: %u, was expecting %d", argc, 4);
  uint32_t v[4];
  bool ok = true;
  // The conversion stands before && ok, so all four arguments are converted even after one has
  // failed. The array v may be read only when ok is still true, because a failed conversion need
  // not have written its slot.
  for (unsigned i = 0; i < 4; ++i) ok = jsval_to_uint32(cx, args[i], &v[i]) && ok;
  if (!ok) return MX_LOGGED(name, "Error processing arguments");
  mirel2d::Texture2D::TexParams params;
  // The argument order is fixed: minification filter, magnification filter, then horizontal and
  // vertical wrap. The numbers go to the texture unchanged, with no check against known values.
  params.minFilter = v[0];
  params.magFilter = v[1];
  params.wrapS = v[2];
  params.wrapT = v[3];
  texture->setTexParameters(params);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_MXSprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* sprite = jsb_shape::this_native<mirel2d::Sprite>(cx, args);
  if (!sprite) return jsb_fail_reported(cx, "Invalid Native Object");
  // Asks only whether the sprite has a texture at this moment. Arguments are ignored, not counted.
  args.rval().setBoolean(sprite->getTexture() != nullptr);
  return true;
}

bool js_mirelx_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_SpriteBatchNode_getDescendants";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* batch = jsb_shape::this_native<mirel2d::SpriteBatchNode>(cx, args);
  if (!batch) return MX_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc != 0) return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting %d", name, argc, 0);
  std::vector<mirel2d::Sprite*> descendants = batch->getDescendants();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) {
    args.rval().setNull();
    return true;
  }
  // The type record is looked up once, from the first sprite, and passed along for every element.
  // The test for an empty list is needed because front() on an empty vector is undefined.
  NativeTypeRecord* record = descendants.empty() ? nullptr : native_type_lookup(descendants.front());
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < descendants.size(); ++i) {
    // A sprite that gets no script object leaves null at its index, so the array positions still
    // match the order of the descendants.
    element = JS::ObjectOrNullValue(get_or_create_ref_object(cx, descendants[i], record, "mirel2d::Sprite"));
    if (!JS_SetElement(cx, array, i, element)) JS_ClearPendingException(cx);
  }
  args.rval().setObject(*array);
  return true;
}

// ---------------------------------------------------------------------------
// jsb.PolygonInfo and jsb.AutoPolygon

JSClass* polygon_info_class = nullptr;
JSClass* auto_polygon_class = nullptr;
JSObject* js_mirelx_PolygonInfo_prototype = nullptr;
JSObject* js_mirelx_AutoPolygon_prototype = nullptr;

// Runs while garbage is being collected, so it only passes the object on and must not allocate or
// call script.
void finalize_polygon_object(JS::GCContext*, JSObject* obj) { bound_object_finalized(obj); }
// The entries go by position, and the seventh is the finalizer. The other hooks stay null, which
// gives objects of these classes ordinary property behaviour.
const JSClassOps kPolygonClassOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize_polygon_object,
                                     nullptr, nullptr, nullptr};

// The PolygonInfo of an object of the PolygonInfo class (null for anything else).
mirel2d::PolygonInfo* polygon_info_of(JSObject* obj) {
  // The comparison with the registered class is what makes the cast below valid. An object that
  // merely inherits from the PolygonInfo prototype has another class and gives null, as does every
  // object before registration has filled polygon_info_class.
  if (!obj || !polygon_info_class || JS::GetClass(obj) != polygon_info_class) return nullptr;
  return static_cast<mirel2d::PolygonInfo*>(native_of_object(obj));
}

// Common body of the argument-free PolygonInfo methods. Value decides how the answer goes back:
// float as a script double, anything else through uint32_to_jsval. The query must be a lambda
// without captures, since it is passed as a plain function pointer.
template <class Value>
bool polygon_info_query(JSContext* cx, unsigned argc, JS::Value* vp, const char* name,
                        Value (*query)(mirel2d::PolygonInfo&)) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = args.thisv().isObject() ? polygon_info_of(&args.thisv().toObject()) : nullptr;
  if (!info) return MX_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc != 0) return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting %d", name, argc, 0);
  // A NaN may carry bits that the engine would read as another kind of value, so the number is
  // brought to the one standard NaN before it is boxed.
  if constexpr (std::is_same_v<Value, float>) {
    args.rval().set(JS::CanonicalizedDoubleValue(static_cast<double>(query(*info))));
  } else {
    args.rval().set(uint32_to_jsval(cx, query(*info)));
  }
  return true;
}

bool js_mirelx_PolygonInfo_getArea(JSContext* cx, unsigned argc, JS::Value* vp) {
  return polygon_info_query<float>(cx, argc, vp, "js_mirelx_PolygonInfo_getArea",
                                   [](mirel2d::PolygonInfo& p) { return p.getArea(); });
}
bool js_mirelx_PolygonInfo_getTrianglesCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  return polygon_info_query<uint32_t>(cx, argc, vp, "js_mirelx_PolygonInfo_getTrianglesCount",
                                      [](mirel2d::PolygonInfo& p) { return p.getTrianglesCount(); });
}
bool js_mirelx_PolygonInfo_getVertCount(JSContext* cx, unsigned argc, JS::Value* vp) {
  return polygon_info_query<uint32_t>(cx, argc, vp, "js_mirelx_PolygonInfo_getVertCount",
                                      [](mirel2d::PolygonInfo& p) { return p.getVertCount(); });
}

// Finds the PolygonInfo for the property accessors. On null the error has already been reported,
// so the caller just returns false.
mirel2d::PolygonInfo* accessor_target(JSContext* cx, const JS::CallArgs& args, const char* name) {
  mirel2d::PolygonInfo* info = args.thisv().isObject() ? polygon_info_of(&args.thisv().toObject()) : nullptr;
  if (!info) jsb_fail_reported(cx, "%s : Invalid native object.", name);
  return info;
}

bool js_get_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = accessor_target(cx, args, "js_get_PolygonInfo_rect");
  if (!info) return false;
  // The value is held in an unrooted local, so it must go into rval before anything else can
  // allocate.
  JS::Value v = Rect_to_jsval(cx, info->rect);
  if (v.isNull()) return false;
  args.rval().set(v);
  return true;
}
bool js_set_PolygonInfo_rect(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = accessor_target(cx, args, "js_set_PolygonInfo_rect");
  if (!info) return false;
  // A value that is no rectangle leaves the rectangle as it was.
  mirel2d::Rect rect;
  if (jsval_to_Rect(cx, args.get(0), &rect)) info->rect = rect;
  // A refused value must not make the assignment throw, so whatever the conversion left pending is
  // dropped and the setter still succeeds.
  JS_ClearPendingException(cx);
  args.rval().setUndefined();
  return true;
}
bool js_get_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = accessor_target(cx, args, "js_get_PolygonInfo_filename");
  if (!info) return false;
  JS::Value v = std_string_to_jsval(cx, info->filename);
  if (v.isNull()) return false;
  args.rval().set(v);
  return true;
}
bool js_set_PolygonInfo_filename(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::PolygonInfo* info = accessor_target(cx, args, "js_set_PolygonInfo_filename");
  if (!info) return false;
  std::string name;
  // Null and undefined convert to an empty text and so empty the filename, and the number 12 is
  // stored as "12". An object is refused and the old name stays.
  if (jsval_to_std_string(cx, args.get(0), &name)) info->filename = name;
  JS_ClearPendingException(cx);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_PolygonInfo_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  return constructor_native<mirel2d::PolygonInfo>(cx, argc, vp, "mirel2d::PolygonInfo");
}

bool js_mirelx_AutoPolygon_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string filename;
  // The filename is optional; without arguments the native is built with an empty one.
  if (argc > 0 && !jsval_to_std_string(cx, args[0], &filename))
    return MX_LOGGED("js_mirelx_AutoPolygon_constructor",
                     "js_mirelx_AutoPolygon_constructor : Error processing arguments");
  auto* native = new mirel2d::AutoPolygon(filename);
  JS::RootedObject obj(cx, create_plain_object(cx, native, native_type_lookup(native), "mirel2d::AutoPolygon"));
  if (!obj) {
    // No script object was made, so the native has no other owner yet and must be deleted here.
    // The constructor then yields null instead of throwing.
    delete native;
    args.rval().setNull();
    return true;
  }
  // From here on the native belongs to the binding layer, which is given the matching delete.
  // Adopting it before the object existed would clash with the delete in the failure branch above.
  adopt_plain_native(native, [](void* p) { delete static_cast<mirel2d::AutoPolygon*>(p); });
  args.rval().setObject(*obj);
  // Comes last, when the native has its owner and the return value is set, because script code may
  // use the object right away.
  return call_script_ctor(cx, obj, args);
}

bool js_mirelx_AutoPolygon_generatePolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  const char* name = "js_mirelx_AutoPolygon_generatePolygon";
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 1 || argc > 4) return jsb_fail_reported(cx, "%s : wrong number of arguments", name);
  std::string filename;
  mirel2d::Rect rect = mirel2d::Rect::ZERO;
  // Used when the argument is left out: generatePolygon("a.png") runs with an empty rectangle, 2.0
  // and 0.05.
  double epsilon = 2.0, threshold = 0.05;
  bool ok = jsval_to_std_string(cx, args[0], &filename);
  if (ok && argc >= 2) ok = jsval_to_Rect(cx, args[1], &rect);
  // Each step runs only if the earlier ones succeeded. NaN is refused, so passing undefined for
  // epsilon is an error and does not select the default, while null converts to 0 and is accepted.
  if (ok && argc >= 3) ok = JS::ToNumber(cx, args[2], &epsilon) && !std::isnan(epsilon);
  if (ok && argc >= 4) ok = JS::ToNumber(cx, args[3], &threshold) && !std::isnan(threshold);
  if (!ok) return MX_LOGGED(name, "%s : Error processing arguments", name);
  // The result is moved to the heap because the script object refers to it after this call has
  // returned.
  auto* info = new mirel2d::PolygonInfo(mirel2d::AutoPolygon::generatePolygon(
      filename, rect, static_cast<float>(epsilon), static_cast<float>(threshold)));
  JSObject* obj = wrap_native_object<mirel2d::PolygonInfo>(cx, info);
  if (obj) {
    // Ownership passes over only once the object exists; without an object the branch below
    // deletes the polygon and script gets null. Exactly one of the two paths may free it.
    adopt_plain_native(info, [](void* p) { delete static_cast<mirel2d::PolygonInfo*>(p); });
  } else {
    delete info;
  }
  args.rval().setObjectOrNull(obj);
  return true;
}

// Checks the sprite and the single polygon argument for both natives below, then runs call, which
// must do the engine work and also set the return value, since nothing else here does.
template <class Native>
bool sprite_polygon_native(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, Native call) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* sprite = jsb_shape::this_native<mirel2d::Sprite>(cx, args);
  if (!sprite) return MX_LOGGED(name, "%s : Invalid Native Object", name);
  if (argc != 1) return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting %d", name, argc, 1);
  // The engine takes the polygon by reference: null is refused like any non-polygon.
  if (args[0].isObject() && !native_of_object(&args[0].toObject())) return MX_LOGGED(name, "Invalid Native Object");
  // Primitives end up as null here, and so does an object that has a native but is not a
  // PolygonInfo, such as a sprite. The class check, not the mere presence of a native, decides.
  mirel2d::PolygonInfo* info = args[0].isObject() ? polygon_info_of(&args[0].toObject()) : nullptr;
  if (!info) return MX_LOGGED(name, "%s : Error processing arguments", name);
  call(args, sprite, *info);
  return true;
}

bool js_mirelx_Sprite_initWithPolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  return sprite_polygon_native(cx, argc, vp, "js_mirelx_Sprite_initWithPolygon",
                               [](const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
                                 // Script receives the engine's own success flag; a false result
                                 // is returned as a value and raises no exception.
                                 args.rval().setBoolean(s->initWithPolygon(p));
                               });
}
bool js_mirelx_Sprite_setPolygonInfo(JSContext* cx, unsigned argc, JS::Value* vp) {
  return sprite_polygon_native(cx, argc, vp, "js_mirelx_Sprite_setPolygonInfo",
                               [](const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
                                 s->setPolygonInfo(p);
                                 args.rval().setUndefined();
                               });
}

// Permanent properties cannot be deleted or redefined by script, but they do show up when it
// enumerates the object.
constexpr unsigned kAccessorFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
constexpr unsigned kMethodFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

const JSPropertySpec kAutoPolygonProperties[] = {JS_PSG("__nativeObj", js_native_object_getter, kAccessorFlags),
                                                 JS_PS_END};
// The getter and setter pairs work on the live native, so a change made in script is seen by the
// next sprite call that is given this object. __nativeObj has no setter.
const JSPropertySpec kPolygonInfoProperties[] = {
    JS_PSG("__nativeObj", js_native_object_getter, kAccessorFlags),
    JS_PSGS("rect", js_get_PolygonInfo_rect, js_set_PolygonInfo_rect, kAccessorFlags),
    JS_PSGS("filename", js_get_PolygonInfo_filename, js_set_PolygonInfo_filename, kAccessorFlags), JS_PS_END};
// getTrianglesCount and getTriaglesCount are two names for one native, so scripts using either
// spelling get the same count. The end entry closes the table and has to stay last.
const JSFunctionSpec kPolygonInfoMethods[] = {
    JS_FN("getArea", js_mirelx_PolygonInfo_getArea, 0, kMethodFlags),
    JS_FN("getTrianglesCount", js_mirelx_PolygonInfo_getTrianglesCount, 0, kMethodFlags),
    JS_FN("getTriaglesCount", js_mirelx_PolygonInfo_getTrianglesCount, 0, kMethodFlags),
    JS_FN("getVertCount", js_mirelx_PolygonInfo_getVertCount, 0, kMethodFlags), JS_FS_END};
// Holds just the end entry: AutoPolygon's one function is a static and sits on the constructor.
const JSFunctionSpec kNoMethods[] = {JS_FS_END};
// The declared length 1 is what script reads as the function's length; the three further arguments
// are optional and checked in the native.
const JSFunctionSpec kAutoPolygonStatics[] = {
    JS_FN("generatePolygon", js_mirelx_AutoPolygon_generatePolygon, 1, kMethodFlags), JS_FS_END};

// Creates one script class for native type T and returns its prototype, or null on failure. The
// class slot is filled only on success, so polygon_info_of keeps refusing objects if PolygonInfo
// could not be set up.
template <class T>
JSObject* register_polygon_class(JSContext* cx, JS::HandleObject target, const char* name, JSClass** classSlot,
                                 JSNative constructor, const JSPropertySpec* properties, const JSFunctionSpec* methods,
                                 const JSFunctionSpec* statics) {
  // Freed with the type records once the context that uses it is gone.
  auto* jsClass = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  // calloc zeroes the block, so JSClass fields not assigned below are null.
  if (!jsClass) return nullptr;
  // Only the pointer is stored, so the name must live as long as the class; the callers pass
  // string literals.
  jsClass->name = name;
  // The flags depend on whether T is reference counted through mirel2d::Ref, which is decided at
  // compile time from the type.
  jsClass->flags = bound_class_flags(std::is_base_of_v<mirel2d::Ref, T>);
  jsClass->cOps = &kPolygonClassOps;
  JS::RootedObject proto(
      cx, JS_InitClass(cx, target, nullptr, jsClass, constructor, 0, properties, methods, nullptr, statics));
  if (!proto) {
    JS_ClearPendingException(cx);
    // No class came into being, so nothing refers to the block and it can be freed at once.
    std::free(jsClass);
    return nullptr;
  }
  *classSlot = jsClass;
  // A second registration is only logged: by then the slot already points to the new class, and
  // its prototype is returned as usual.
  if (!register_native_type<T>(cx, jsClass, proto, nullptr)) mirel2d::log("jsb: class %s registered twice", name);
  return proto;
}

}  // namespace

// Adds the hand-written natives to classes that already exist and registers the two polygon
// classes under jsb. It has to run after the js_mirelx_ prototypes and mx.PlistParser have been
// set up, because a target that is null at this point is passed over without a message.
void register_core_manual_files(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject mx(cx, get_or_create_child_object(cx, global, "mx"));
  JS::RootedObject jsb(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!mx || !jsb) return;

  js_mirelx_PolygonInfo_prototype = register_polygon_class<mirel2d::PolygonInfo>(
      cx, jsb, "PolygonInfo", &polygon_info_class, js_mirelx_PolygonInfo_constructor, kPolygonInfoProperties,
      kPolygonInfoMethods, nullptr);
  js_mirelx_AutoPolygon_prototype = register_polygon_class<mirel2d::AutoPolygon>(
      cx, jsb, "AutoPolygon", &auto_polygon_class, js_mirelx_AutoPolygon_constructor, kAutoPolygonProperties,
      kNoMethods, kAutoPolygonStatics);

  constexpr unsigned kEnumPermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;
  // Read-only is added for the two PlistParser functions, so script cannot replace them by
  // assignment; the functions defined without it can be overwritten.
  constexpr unsigned kReadonlyPermanent = JSPROP_READONLY | JSPROP_PERMANENT;
  auto define = [&](JSObject* target, const char* name, JSNative native, unsigned nargs, unsigned flags) {
    if (!target) return;
    // Rooted because defining a function allocates and may run a collection, during which a raw
    // pointer could go stale.
    JS::RootedObject obj(cx, target);
    JS_DefineFunction(cx, obj, name, native, nargs, flags);
  };

  JS::RootedValue plist(cx);
  JS_GetProperty(cx, mx, "PlistParser", &plist);
  // getInstance goes on the class object itself, as a static. If mx.PlistParser is no object, null
  // is passed and define skips it.
  define(plist.isObject() ? &plist.toObject() : nullptr, "getInstance", js_PlistParser_getInstance, 0,
         kReadonlyPermanent);
  // parse goes on the SAXParser prototype because getInstance wraps a SAXParser, and that is where
  // the wrapped object looks up its methods.
  define(js_mirelx_SAXParser_prototype, "parse", js_PlistParser_parse, 1, kReadonlyPermanent);

  define(js_mirelx_Texture2D_prototype, "retain", js_noop_retain, 0, kEnumPermanent);
  define(js_mirelx_Texture2D_prototype, "release", js_noop_release, 0, kEnumPermanent);
  define(js_mirelx_Texture2D_prototype, "setTexParameters", js_mirelx_MXTexture2D_setTexParameters, 4, kEnumPermanent);

  // The four search-path functions leave out the enumerable flag, so a for-in loop over a
  // FileUtils object does not list them, unlike the three file functions after them.
  define(js_mirelx_FileUtils_prototype, "setSearchResolutionsOrder", js_mirelx_MXFileUtils_setSearchResolutionsOrder, 1,
         JSPROP_PERMANENT);
  define(js_mirelx_FileUtils_prototype, "setSearchPaths", js_mirelx_MXFileUtils_setSearchPaths, 1, JSPROP_PERMANENT);
  define(js_mirelx_FileUtils_prototype, "getSearchPaths", js_mirelx_MXFileUtils_getSearchPaths, 0, JSPROP_PERMANENT);
  define(js_mirelx_FileUtils_prototype, "getSearchResolutionsOrder", js_mirelx_MXFileUtils_getSearchResolutionsOrder, 0,
         JSPROP_PERMANENT);
  define(js_mirelx_FileUtils_prototype, "createDictionaryWithContentsOfFile",
         js_mirelx_FileUtils_createDictionaryWithContentsOfFile, 1, kEnumPermanent);
  define(js_mirelx_FileUtils_prototype, "getDataFromFile", js_mirelx_MXFileUtils_getDataFromFile, 1, kEnumPermanent);
  define(js_mirelx_FileUtils_prototype, "writeDataToFile", js_mirelx_MXFileUtils_writeDataToFile, 2, kEnumPermanent);

  define(js_mirelx_Sprite_prototype, "initWithPolygon", js_mirelx_Sprite_initWithPolygon, 1, kEnumPermanent);
  define(js_mirelx_Sprite_prototype, "setPolygonInfo", js_mirelx_Sprite_setPolygonInfo, 1, kEnumPermanent);
  define(js_mirelx_Sprite_prototype, "textureLoaded", js_mirelx_MXSprite_textureLoaded, 0, kEnumPermanent);
  define(js_mirelx_SpriteBatchNode_prototype, "getDescendants", js_mirelx_SpriteBatchNode_getDescendants, 0,
         kEnumPermanent);
  // Animation and SpriteFrame get the same retain and release natives as Texture2D, so a change to
  // either native affects all three classes.
  define(js_mirelx_Animation_prototype, "retain", js_noop_retain, 0, kEnumPermanent);
  define(js_mirelx_Animation_prototype, "release", js_noop_release, 0, kEnumPermanent);
  define(js_mirelx_SpriteFrame_prototype, "retain", js_noop_retain, 0, kEnumPermanent);
  define(js_mirelx_SpriteFrame_prototype, "release", js_noop_release, 0, kEnumPermanent);
}
