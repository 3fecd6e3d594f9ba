// Descriptive records with many optional fields (font definitions, TrueType
// configurations), small service records, and one-line anonymous scripts.

#include <cstring>
#include <type_traits>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "extension/ManifestAsset.h"
#include "js/CharacterEncoding.h"
#include "js/CompilationAndEvaluation.h"
#include "js/SourceText.h"
#include "js/Utility.h"
#include "jsfriendapi.h"
#include "network/DownloadTask.h"
#include "renderer/Uniform.h"
#include "tessaly/AnimationInfo.h"
#include "ui/ResourceData.h"

using namespace jsb_records;

namespace {

// The optional fields of one script object. Each read that throws makes the
// whole conversion fail (failed() turns true).
class OptionalFields {
 public:
  // Holds a handle to the caller's rooted object, so it must not outlive that root.
  OptionalFields(JSContext* cx, JS::HandleObject obj) : _cx(cx), _obj(obj), _value(cx) {}

  // Looks along the prototype chain too, and a property present with the value undefined counts as
  // found. After one failure it answers false without touching the object again.
  bool has(const char* name) {
    bool found = false;
    if (!_failed && !JS_HasProperty(_cx, _obj, name, &found)) _failed = true;
    return found && !_failed;
  }
  // The property, when present and not undefined.
  JS::HandleValue get(const char* name) {
    // Every get shares one rooted slot, so the returned handle changes with the next get, number,
    // truthy or colour call. Use or copy the value first.
    if (!_failed && !JS_GetProperty(_cx, _obj, name, &_value)) _failed = true;
    // After a failure callers go on with undefined, which is why failed() has to be checked before
    // any result is used.
    if (_failed) _value.setUndefined();
    return _value;
  }
  double number(const char* name) {
    double d = 0;
    if (!to_number(_cx, get(name), &d)) _failed = true;
    return d;
  }
  bool truthy(const char* name) { return JS::ToBoolean(get(name)); }
  // The colour of a style property: r, g, b of whatever the value wraps.
  bool colour(const char* name, mirel2d::Color3B* out) {
    static const RecordLayout rgb{"r", "g", "b"};
    JS::RootedValue style(_cx, get(name));
    // A colour that cannot be read returns false without turning failed() on, so callers must test
    // this result as well.
    return !_failed && read_record_as(_cx, style, rgb, out, low_byte, false, ObjectRule::kWrapPrimitives);
  }
  bool failed() const { return _failed; }

 private:
  JSContext* _cx;
  JS::HandleObject _obj;
  JS::RootedValue _value;
  bool _failed = false;
};

// Picks the array that receives a property: numbers for kNumber, texts for kText, at the
// property's own index.
enum class Field { kNumber, kText };

// The service-record pattern: every property read first (a failed read
// fails), then the numbers converted in order (ToNumber, NaN kept), then the
// texts by jsval_to_std_string.
template <size_t N>
bool read_service_record(JSContext* cx, JS::HandleValue v, const RecordLayout<N>& names, const Field (&kinds)[N],
                         double (&numbers)[N], std::string (&texts)[N]) {
  // Slot i of the array that does not match kinds[i] is left as the caller declared it. With an
  // uninitialised double array, only the kNumber indexes may be read, and only after success.
  JS::RootedObject obj(cx);
  JS::RootedValueArray<N> values(cx);
  // All getters run before any conversion, so a valueOf called below cannot change what a later
  // property yields.
  if (!value_to_object(cx, v, ObjectRule::kObjectOnly, &obj) || !read_properties(cx, obj, names, values)) return false;
  for (size_t i = 0; i < N; ++i)
    if (kinds[i] == Field::kNumber && !to_number(cx, values[i], &numbers[i])) return false;
  // A missing text property is undefined and becomes an empty string; an object here fails the
  // record.
  for (size_t i = 0; i < N; ++i)
    if (kinds[i] == Field::kText && !jsval_to_std_string(cx, values[i], &texts[i])) return false;
  return true;
}

JS::Value text(JSContext* cx, const std::string& s) { return std_string_to_jsval(cx, s); }

}  // namespace

bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue v, mirel2d::FontDefinition* ret) {
  JS::RootedObject obj(cx);
  if (!JS_ValueToObject(cx, v, &obj)) return false;
  if (!obj) {
    JSContext* own = ScriptingCore::getInstance()->scriptContext();
    return jsb_fail_logged(own, kConversionsSourcePath, __LINE__, "jsval_to_FontDefinition", "Not a valid JS object");
  }
  OptionalFields fields(cx, obj);
  // Works on a copy so that a failure halfway leaves the caller's definition as it was. What is
  // not reset or given below, such as dimensions, keeps the caller's value.
  mirel2d::FontDefinition def = *ret;
  // Shadow, stroke and fill colour start from fixed defaults, whatever the caller's definition
  // held.
  def.shadow.shadowEnabled = false;
  def.stroke.strokeEnabled = false;
  def.fontFillColor = mirel2d::Color3B::WHITE;

  // The handle is used up in the next statement, before another get can overwrite it. A name that
  // is not a string is not converted; it falls back to the default, as an empty one does.
  JS::HandleValue name = fields.get("fontName");
  def.fontName = name.isString() && JS_GetStringLength(name.toString()) > 0 ? JSEncodedString(name.toString(), cx).str()
                                                                            : std::string("Arial");
  def.fontSize = fields.has("fontSize") ? to_int32(fields.number("fontSize")) : 32;
  def.alignment = fields.has("textAlign") ? to_int32(fields.number("textAlign")) : 0;
  def.vertAlignment = fields.has("verticalAlign") ? to_int32(fields.number("verticalAlign")) : 0;
  // A fillStyle that is present must be readable as a colour, or the whole conversion fails;
  // leaving it out keeps white.
  if (fields.has("fillStyle") && !fields.colour("fillStyle", &def.fontFillColor)) return false;
  // Both sides are needed; a width without a height is ignored.
  if (fields.has("boundingWidth") && fields.has("boundingHeight"))
    def.dimensions = mirel2d::Size(to_float(fields.number("boundingWidth")), to_float(fields.number("boundingHeight")));

  if (fields.has("shadowEnabled")) {
    def.shadow.shadowEnabled = fields.truthy("shadowEnabled");
    if (def.shadow.shadowEnabled) {
      // Defaults for an enabled shadow, replaced only by what the object gives. The offset again
      // needs both halves: shadowOffsetX alone leaves 5, 5.
      def.shadow.shadowOffset = mirel2d::Size(5, 5);
      def.shadow.shadowBlur = 1;
      def.shadow.shadowOpacity = 1;
      if (fields.has("shadowOffsetX") && fields.has("shadowOffsetY"))
        def.shadow.shadowOffset =
            mirel2d::Size(to_float(fields.number("shadowOffsetX")), to_float(fields.number("shadowOffsetY")));
      if (fields.has("shadowBlur")) def.shadow.shadowBlur = to_float(fields.number("shadowBlur"));
      if (fields.has("shadowOpacity")) def.shadow.shadowOpacity = to_float(fields.number("shadowOpacity"));
    }
  }
  if (fields.has("strokeEnabled")) {
    def.stroke.strokeEnabled = fields.truthy("strokeEnabled");
    // strokeStyle and lineWidth are read only for an enabled stroke, so a bad strokeStyle does no
    // harm while strokeEnabled is false.
    if (def.stroke.strokeEnabled) {
      def.stroke.strokeSize = 1;
      def.stroke.strokeColor = mirel2d::Color3B::BLUE;
      if (fields.has("strokeStyle") && !fields.colour("strokeStyle", &def.stroke.strokeColor)) return false;
      if (fields.has("lineWidth")) def.stroke.strokeSize = to_float(fields.number("lineWidth"));
    }
  }
  if (fields.failed()) return false;
  *ret = def;
  return true;
}

JS::Value FontDefinition_to_jsval(JSContext* cx, const mirel2d::FontDefinition& v) {
  // The fifteen names and the fifteen added values below follow the same order; a new field has to
  // go into both at the same position. Shadow and stroke details are written even when disabled,
  // and jsval_to_FontDefinition then skips them.
  static const RecordLayout layout{"fontName",      "fontSize",       "textAlign",     "verticalAlign", "fillStyle",
                                   "boundingWidth", "boundingHeight", "shadowEnabled", "shadowOffsetX", "shadowOffsetY",
                                   "shadowBlur",    "shadowOpacity",  "strokeEnabled", "strokeStyle",   "lineWidth"};
  return RecordBuilder(cx, layout)
      .add(text(cx, v.fontName))
      .addInt(v.fontSize)
      .addInt(v.alignment)
      .addInt(v.vertAlignment)
      .add(Color3B_to_jsval(cx, v.fontFillColor))
      .add(v.dimensions.width)
      .add(v.dimensions.height)
      .add(JS::BooleanValue(v.shadow.shadowEnabled))
      .add(v.shadow.shadowOffset.width)
      .add(v.shadow.shadowOffset.height)
      .add(v.shadow.shadowBlur)
      .add(v.shadow.shadowOpacity)
      .add(JS::BooleanValue(v.stroke.strokeEnabled))
      .add(Color3B_to_jsval(cx, v.stroke.strokeColor))
      .add(v.stroke.strokeSize)
      .result();
}

bool jsval_to_TTFConfig(JSContext* cx, JS::HandleValue v, mirel2d::TTFConfig* ret) {
  JS::RootedObject obj(cx);
  if (!value_to_object(cx, v, ObjectRule::kObjectOnly, &obj)) return false;
  // A property that is missing, undefined or throws when read leaves its field.
  JS::RootedValue value(cx);
  // Loads the shared value that the following statement consumes, so each given() must come
  // directly before its use.
  auto given = [&](const char* name) {
    if (JS_GetProperty(cx, obj, name, &value)) return !value.isUndefined();
    // Reading goes on after a throwing getter, and later engine calls must not start with that
    // exception pending.
    JS_ClearPendingException(cx);
    return false;
  };
  // Takes any field type and casts the 32-bit result to it. A conversion that throws leaves the
  // field at its earlier value.
  auto whole = [&](auto* field) {
    double d;
    if (to_number(cx, value, &d))
      *field = static_cast<std::remove_pointer_t<decltype(field)>>(to_int32(d));
    else
      JS_ClearPendingException(cx);
  };
  mirel2d::TTFConfig config = *ret;
  // The result is ignored on purpose: an object leaves the caller's path in place, while null
  // clears it.
  if (given("fontFilePath")) jsval_to_std_string(cx, value, &config.fontFilePath);
  if (given("fontSize")) whole(&config.fontSize);
  if (given("outlineSize")) whole(&config.outlineSize);
  if (given("glyphs")) whole(&config.glyphs);
  std::string glyphs;
  if (given("customGlyphs")) jsval_to_std_string(cx, value, &glyphs);
  // Cleared first so that no pointer from the caller's earlier configuration is carried over.
  config.customGlyphs = "";
  // Has to follow the reading of glyphs. Custom text counts only with the CUSTOM collection, which
  // may also come from the caller's configuration when the object gives no glyphs.
  if (config.glyphs == static_cast<int>(mirel2d::GlyphCollection::CUSTOM) && !glyphs.empty()) {
    StringRef* holder = StringRef::create();  // autoreleased: lives until the pool drains
    if (!holder) return false;
    holder->data = glyphs;
    // The configuration holds a raw pointer into the holder's string, so the string must not be
    // changed afterwards, and anyone keeping the configuration past the drain needs a copy.
    config.customGlyphs = holder->data.c_str();
  }
  if (given("distanceFieldEnable")) config.distanceFieldEnabled = JS::ToBoolean(value);
  *ret = config;
  return true;
}

bool jsval_to_ResourceData(JSContext* cx, JS::HandleValue v, mirel2d::ResourceData* ret) {
  static const RecordLayout names{"type", "name", "plist"};
  static const Field kinds[] = {Field::kNumber, Field::kText, Field::kText};
  double n[3];
  std::string t[3];
  if (!read_service_record(cx, v, names, kinds, n, t)) return false;
  *ret = mirel2d::ResourceData(to_int32(n[0]), t[1], t[2]);
  return true;
}

JS::Value ResourceData_to_jsval(JSContext* cx, const mirel2d::ResourceData& v) {
  static const RecordLayout layout{"type", "file", "plist"};
  return RecordBuilder(cx, layout).addInt(v.type).add(text(cx, v.file)).add(text(cx, v.plist)).result();
}

JS::Value Uniform_to_jsval(JSContext* cx, const mirel2d::Uniform& v) {
  static const RecordLayout layout{"location", "size", "type", "name"};
  return RecordBuilder(cx, layout)
      .addInt(v.location)
      .addInt(v.size)
      .add(JS::NumberValue(v.type))
      .add(text(cx, v.name))
      .result();
}

JS::Value ManifestAsset_to_jsval(JSContext* cx, const mirel2d::extension::ManifestAsset& v) {
  static const RecordLayout layout{"md5", "path", "compressed", "size", "downloadState"};
  // The compressed flag goes out as the number 1 or 0, not as a script boolean.
  return RecordBuilder(cx, layout)
      .add(text(cx, v.md5))
      .add(text(cx, v.path))
      .addInt(v.compressed ? 1 : 0)
      .add(v.size)
      .addInt(v.downloadState)
      .result();
}

bool jsval_to_AnimationInfo(JSContext* cx, JS::HandleValue v, mireltessaly::timeline::AnimationInfo* ret) {
  static const RecordLayout names{"name", "startIndex", "endIndex"};
  static const Field kinds[] = {Field::kText, Field::kNumber, Field::kNumber};
  double n[3];
  std::string t[3];
  // A value that differs from itself is NaN, which is what a missing index converts to, so both
  // indexes are required. The tests come after the read because n is set only when that succeeds.
  if (!read_service_record(cx, v, names, kinds, n, t) || n[1] != n[1] || n[2] != n[2]) return false;
  *ret = mireltessaly::timeline::AnimationInfo(t[0], to_int32(n[1]), to_int32(n[2]));
  return true;
}

JS::Value AnimationInfo_to_jsval(JSContext* cx, const mireltessaly::timeline::AnimationInfo& v) {
  // The same names and order as jsval_to_AnimationInfo reads, so a result can be passed straight
  // back in.
  static const RecordLayout layout{"name", "startIndex", "endIndex"};
  return RecordBuilder(cx, layout).add(text(cx, v.name)).addInt(v.startIndex).addInt(v.endIndex).result();
}

JS::Value DownloadTask_to_jsval(JSContext* cx, const mirel2d::network::DownloadTask& v) {
  static const RecordLayout layout{"identifier", "requestURL", "storagePath"};
  return RecordBuilder(cx, layout)
      .add(text(cx, v.identifier))
      .add(text(cx, v.requestURL))
      .add(text(cx, v.storagePath))
      .result();
}

bool jsval_to_DownloaderHints(JSContext* cx, JS::HandleValue v, mirel2d::network::DownloaderHints* ret) {
  static const RecordLayout names{"countOfMaxProcessingTasks", "timeoutInSeconds", "tempFileNameSuffix"};
  static const Field kinds[] = {Field::kNumber, Field::kNumber, Field::kText};
  double n[3];
  std::string t[3];
  // NaN counts are no settings; a suffix with a "/" would put the temporary file elsewhere.
  if (!read_service_record(cx, v, names, kinds, n, t) || n[0] != n[0] || n[1] != n[1] ||
      t[2].find('/') != std::string::npos)
    return false;
  // Written only once every check has passed. A missing count is NaN and has failed by now, while
  // a missing suffix arrives here as an empty string.
  ret->countOfMaxProcessingTasks = to_uint32(n[0]);
  ret->timeoutInSeconds = to_uint32(n[1]);
  ret->tempFileNameSuffix = t[2];
  return true;
}

JS::Value evaluate_anonymous_script(JSContext* cx, JS::HandleObject obj, const char* script) {
  // A realm cannot be entered through a cross-compartment wrapper, so such an object gives
  // undefined without running anything.
  if (!cx || !obj || !script || js::UninlinedIsCrossCompartmentWrapper(obj)) return JS::UndefinedValue();
  JSAutoRealm realm(cx, obj);
  JS::CompileOptions options(cx);
  // Errors raised by the script name "(string)" and count lines from 1.
  options.setFileAndLine("(string)", 1);
  JS::RootedValue result(cx);
  bool ok = false;
  size_t length = std::strlen(script);
  if (JS_IsGlobalObject(obj)) {
    JS::SourceText<mozilla::Utf8Unit> source;
    // Borrowed means the source does not take over the caller's text, which need only stay valid
    // during this call.
    ok = source.init(cx, script, length, JS::SourceOwnership::Borrowed) && JS::Evaluate(cx, options, source, &result);
  } else {
    // A scope object goes on an environment chain, which takes UTF-16 text.
    size_t units = 0;
    // Malformed UTF-8 leaves chars null. The unit count differs from the byte length: "é" is two
    // bytes but one unit, so units, not length, goes to the source.
    JS::UniqueTwoByteChars chars(
        JS::UTF8CharsToNewTwoByteCharsZ(cx, JS::UTF8Chars(script, length), &units, js::MallocArena).get());
    // Names the script uses are looked up on obj first and on the global after it.
    JS::RootedObjectVector scope(cx);
    JS::SourceText<char16_t> source;
    // Each step runs only if the one before it succeeded, and the move hands the buffer's
    // ownership to the source.
    ok = chars && scope.append(obj) && source.init(cx, std::move(chars), units) &&
         JS::Evaluate(cx, scope, options, source, &result);
  }
  if (ok) return result;
  // The failure is reported here, and the caller gets undefined, the same as from a script that
  // yields no value.
  report_pending_exception(cx);
  return JS::UndefinedValue();
}
