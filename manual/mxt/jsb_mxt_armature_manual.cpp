// Hand-written natives of the armature classes of `mxt`: listeners of
// animations, asynchronous loads with progress, action files from JSON
// text, collider vertices, the fields of the data records as properties,
// and the type records of the data classes scripts only get from others.

#include <string>
#include <vector>

#include "core/ScriptingCore.h"
#include "core/jsb_errors.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_class_registration.h"
#include "mxt/jsb_mxt_auto.h"
#include "mxt/jsb_mxt_shape.h"
#include "rapidjson/document.h"
#include "tessaly/TessalyTypes.h"

// Lets scripts drive native armature objects and hear from them. The natives find their C++ object
// through the script's this value, and the setters build the whole new value before they assign
// it. Events travel the other way: the engine calls a JSArmatureWrapper, which turns native
// arguments into script values and calls the stored function. Record fields are read and written
// by the templates field_get and field_set or by written-out natives where a container needs its
// own rules, and tables of names tie them to prototypes. register_tessaly_armature_manual does
// that tying, so the class prototypes must already be set when it runs.
#define MX_SOURCE_PATH "manual/tessaly/jsb_mxt_armature_manual"

namespace ts = mireltessaly;

namespace JSBinding {
// Script callback holders kept as an engine object's user object, so that
// they live exactly as long as that object.
class DictionaryRef : public mirel2d::Ref {
 public:
  // Keyed by the kind of listener, "frameEvent" or "moveEvent", so that one animation can hold a
  // wrapper of each kind at the same time.
  mirel2d::Map<std::string, mirel2d::Ref*> data;
};
}  // namespace JSBinding

namespace {

// One script function (with its this value) behind an engine listener.
class JSArmatureWrapper : public JSCallbackWrapper {
 public:
  using JSCallbackWrapper::JSCallbackWrapper;

  // A bone that cannot be wrapped reaches the script as null and does not stop the event. If an
  // append fails, the chain yields false and the function is not called at all.
  void onFrameEvent(ts::Bone* bone, const std::string& name, int origin, int current) {
    call([&](JSContext* cx, JS::MutableHandleValueVector argv) {
      return argv.append(JS::ObjectOrNullValue(wrap_native_object<ts::Bone>(cx, bone))) &&
             argv.append(std_string_to_jsval(cx, name)) && argv.append(JS::Int32Value(origin)) &&
             argv.append(JS::Int32Value(current));
    });
  }
  // The type goes out as the integer behind the C++ enumerator, so renumbering that enum changes
  // what script listeners compare against.
  void onMovementEvent(ts::Armature* armature, ts::MovementEventType type, const std::string& id) {
    call([&](JSContext* cx, JS::MutableHandleValueVector argv) {
      return argv.append(JS::ObjectOrNullValue(wrap_native_object<ts::Armature>(cx, armature))) &&
             argv.append(JS::Int32Value(static_cast<int32_t>(type))) && argv.append(std_string_to_jsval(cx, id));
    });
  }
  // The float is widened to a double and canonicalized, because SpiderMonkey keeps type tags in
  // NaN bit patterns: a NaN stored with arbitrary bits could be read back as another kind of
  // value.
  void onLoadProgress(float progress) {
    call([&](JSContext*, JS::MutableHandleValueVector argv) {
      return argv.append(JS::CanonicalizedDoubleValue(static_cast<double>(progress)));
    });
  }

 private:
  // Inside the main global: the arguments, then the function with the this
  // value when it is an object. A throw goes to the error reporter.
  template <class Build>
  void call(Build build) {
    // Without an engine, a context, a live wrapper or a main global the event is dropped before
    // any script value is made.
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return;
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    // The realm is entered before the arguments are built, since the builders create strings and
    // objects in the current realm.
    JSAutoRealm realm(cx, global);
    JS::RootedValueVector argv(cx);
    if (!build(cx, &argv)) return;
    // Function and target are copied into rooted locals, because the called script may install
    // another listener or cause a collection. Nothing after the call reads the wrapper again.
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis());
    if (fn.isNullOrUndefined()) return;
    // A null or primitive target becomes undefined: with a target of 5 the function runs as if it
    // had been given none.
    if (!thisv.isObject()) thisv.setUndefined();
    JS::RootedValue rval(cx);
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }
};

// setFrameEventCallFunc / setMovementEventCallFunc: func[, target].
template <class Install>
bool set_listener(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* key,
                  Install install) {
  // The steps common to both kinds of listener. install gets a null wrapper when the engine's
  // callback is to be removed, otherwise a wrapper that the dictionary already holds under key.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* animation = jsb_shape::this_native<ts::ArmatureAnimation>(cx, args);
  // The bare message, without the native's name.
  if (!animation) return native_fail_invalid_arg(cx, site);
  // The empty call has to be refused first, because the next line reads args[0].
  if (argc == 0) return jsb_fail_reported(cx, "Invalid number of arguments");
  // Only null removes a listener; undefined goes on to the installing path. The upper limit is
  // checked after this, so three arguments starting with null still remove the listener, while
  // three starting with a function are refused.
  if (args[0].isNull()) {
    // This clears the engine's callback alone. The wrapper installed earlier stays in the
    // dictionary.
    install(animation, nullptr);
    args.rval().setUndefined();
    return true;
  }
  if (argc > 2) return jsb_fail_reported(cx, "Invalid number of arguments");
  // The wrapper's values live through the animation's script object; that
  // object lives as long as its armature's, so that a listener set through a
  // passing object keeps working.
  if (ts::Armature* armature = animation->getArmature()) {
    JS::RootedObject armatureObj(cx, wrap_native_object<ts::Armature>(cx, armature));
    // The armature's script object is made to hold the animation's. Without an armature, or if it
    // cannot be wrapped, this is skipped and the listener depends on the animation's script object
    // alone.
    if (armatureObj) {
      JS::RootedValue owner(cx, JS::ObjectValue(*armatureObj));
      add_native_ref(owner, args.thisv());
    }
  }
  auto* wrapper = new JSArmatureWrapper(args.thisv());
  // The creation reference is given up later, not at once, so the wrapper is still there when the
  // dictionary takes it below.
  wrapper->autorelease();
  // The user object is ours; anything else found there is replaced.
  auto* dictionary = dynamic_cast<JSBinding::DictionaryRef*>(animation->getUserObject());
  // An existing dictionary is reused, since a new one would drop the listener of the other kind:
  // after a frame listener, a movement listener adds "moveEvent" beside "frameEvent".
  if (!dictionary) {
    dictionary = new JSBinding::DictionaryRef();
    animation->setUserObject(dictionary);
    // Gives up the reference that came from new. From here the animation's user object is what
    // keeps the dictionary, so the two end together.
    dictionary->release();
  }
  dictionary->data.insert(key, wrapper);
  wrapper->setCallbackFunction(args[0]);
  if (argc == 2) wrapper->setCallbackThis(args[1]);
  // Comes last, when the wrapper is in the dictionary and has its function and target, so that the
  // first event meets a complete wrapper.
  install(animation, wrapper);
  args.rval().setUndefined();
  return true;
}

}  // namespace

bool js_mirelx_ArmatureAnimation_setFrameEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ArmatureAnimation_setFrameEventCallFunc");
  return set_listener(
      cx, argc, vp, site, "frameEvent", [](ts::ArmatureAnimation* animation, JSArmatureWrapper* wrapper) {
        if (!wrapper) return animation->setFrameEventCallFunc(nullptr);
        // The lambda holds the wrapper as a bare pointer and does not keep it alive. The entry in
        // the animation's dictionary does, so the wrapper must be stored there before this
        // callback is set.
        animation->setFrameEventCallFunc([wrapper](ts::Bone* bone, const std::string& name, int origin, int current) {
          wrapper->onFrameEvent(bone, name, origin, current);
        });
      });
}

bool js_mirelx_ArmatureAnimation_setMovementEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ArmatureAnimation_setMovementEventCallFunc");
  // The key differs from that of the frame listener on purpose: with the same key the two kinds
  // would compete for one dictionary entry.
  return set_listener(cx, argc, vp, site, "moveEvent",
                      [](ts::ArmatureAnimation* animation, JSArmatureWrapper* wrapper) {
                        if (!wrapper) return animation->setMovementEventCallFunc(nullptr);
                        animation->setMovementEventCallFunc(
                            [wrapper](ts::Armature* armature, ts::MovementEventType type, const std::string& id) {
                              wrapper->onMovementEvent(armature, type, id);
                            });
                      });
}

// path, func, target  or  image, plist, config, func, target.
bool jsb_Animation_addArmatureFileInfoAsyncCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("jsb_Animation_addArmatureFileInfoAsyncCallFunc");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* manager = jsb_shape::this_native<ts::ArmatureDataManager>(cx, args);
  if (!manager) return native_fail_invalid_arg(cx, site);
  if (argc != 3 && argc != 5) return jsb_fail_reported(cx, "Invalid number of arguments");
  // Function and target are the last two arguments. Three arguments give one path, with the
  // function at index 1 and the target at 2; five give three paths, with the function at 3 and the
  // target at 4. Four would fit neither form.
  const unsigned paths = argc - 2;
  std::string path[3];
  bool ok = true;
  // The conversion stands to the left of && ok, so the remaining paths are still tried after a
  // failure, and ok stays false once it has become false.
  for (unsigned i = 0; i < paths; ++i) ok = jsval_to_std_string(cx, args[i], &path[i]) && ok;
  // A path that does not convert starts nothing.
  if (!ok) return native_fail_args(cx, site);
  auto* wrapper = new JSArmatureWrapper(args.thisv());
  wrapper->autorelease();
  wrapper->setCallbackFunction(args[paths]);
  wrapper->setCallbackThis(args[paths + 1]);
  // Converts the member function pointer to the selector type the manager takes. It may only be
  // called on a JSArmatureWrapper, so selector and wrapper must be passed together.
  auto selector = static_cast<ts::SEL_ProgressSelector>(&JSArmatureWrapper::onLoadProgress);
  if (paths == 1)
    manager->addArmatureFileInfoAsync(path[0], wrapper, selector);
  else
    manager->addArmatureFileInfoAsync(path[0], path[1], path[2], wrapper, selector);
  args.rval().setUndefined();
  return true;
}

// file, JSON text, root node[, version].
bool js_mirelx_tessaly_ActionManagerEx_initWithDictionaryEx(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_tessaly_ActionManagerEx_initWithDictionaryEx");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* manager = jsb_shape::this_native<ts::ActionManagerEx>(cx, args);
  if (!manager) return native_fail_invalid_this(cx, site);
  if (argc < 3) return native_fail_count(cx, site, argc, 3);
  // The version is read only when there are exactly four arguments. With three, or with more than
  // four, 0 is passed on.
  int version = 0;
  bool ok = argc != 4 || jsval_to_int(cx, args[3], &version);
  std::string file, text;
  ok = jsval_to_std_string(cx, args[0], &file) && ok;
  ok = jsval_to_std_string(cx, args[1], &text) && ok;
  // toObject() needs an object value, so this check cannot wait for the common test of ok further
  // down.
  if (!args[2].isObject()) return native_fail_args(cx, site);
  // The root has to be the script object of a native Ref. A plain script object has no native
  // behind it and is refused.
  auto* root = object_native_as<mirel2d::Ref>(&args[2].toObject());
  if (!root) return native_fail_invalid_arg(cx, site);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  // Text that is not JSON is refused here, not handed on half parsed.
  if (!ok || doc.HasParseError()) return native_fail_args(cx, site);
  // doc and file are locals that end with this function, so the manager has to take what it needs
  // from them during the call.
  manager->initWithDictionary(file.c_str(), doc, root, version);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_tessaly_ColliderBody_getCalculatedVertexList(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_tessaly_ColliderBody_getCalculatedVertexList");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* body = jsb_shape::this_native<ts::ColliderBody>(cx, args);
  if (!body) return native_fail_invalid_this(cx, site);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  // The result is a new array of plain objects, a copy of the vertices at the time of the call.
  // Changing its points does not move the collider.
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) {
    args.rval().setNull();
    return true;
  }
  uint32_t i = 0;
  JS::RootedObject point(cx);
  // When a point cannot be made or stored the loop ends, and the array holds the points stored up
  // to then, in their original order.
  for (const mirel2d::Vec2& v : body->getCalculatedVertexList()) {
    point = JS_NewPlainObject(cx);
    if (!point || !JS_DefineProperty(cx, point, "x", static_cast<double>(v.x), JSPROP_ENUMERATE | JSPROP_PERMANENT) ||
        !JS_DefineProperty(cx, point, "y", static_cast<double>(v.y), JSPROP_ENUMERATE | JSPROP_PERMANENT) ||
        !JS_SetElement(cx, array, i++, point))
      break;
  }
  args.rval().setObject(*array);
  return true;
}

// ---- The fields of the data records as properties

namespace {

// Takes a member pointer apart, so that the templates below need nothing but the pointer: for
// &ts::TextureData::width, Type is the declared type of width and Class the class that declares
// it. The primary template has no body, so anything other than a member pointer does not compile.
template <class F>
struct FieldOf;
template <class C, class T>
struct FieldOf<T C::*> {
  using Class = C;
  using Type = T;
};

// Finds the record behind the this value. A missing one is reported here, under the name of the
// calling native, so callers just return false on null.
template <auto Field>
typename FieldOf<decltype(Field)>::Class* field_owner(JSContext* cx, const JS::CallArgs& args, const NativeSite& site) {
  auto* self = jsb_shape::this_native<typename FieldOf<decltype(Field)>::Class>(cx, args);
  if (!self) jsb_fail_reported(cx, "%s : Invalid native object.", site.name);
  return self;
}

// The member pointer is a template argument, so each property has a native of its own and nothing
// is looked up by name when a script reads it.
template <auto Field>
bool field_get(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<Field>(cx, args, site);
  if (!self) return false;
  args.rval().set(jsb_shape::to_script(cx, self->*Field));
  return true;
}

// Every value converts as an argument of the field's type would; one that
// does not is reported, never refused silently.
template <auto Field>
bool field_set(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using Type = typename FieldOf<decltype(Field)>::Type;
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<Field>(cx, args, site);
  if (!self) return false;
  // The value is converted into this storage first and reaches the field only on success, so a
  // refused value leaves the record as it was. args.get(0) yields undefined when there is no
  // argument, so the read stays in range.
  typename jsb_shape::Arg<Type>::storage value{};
  if (jsb_shape::Arg<Type>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
    return native_fail_args(cx, site);
  self->*Field = jsb_shape::Arg<Type>::get(value);
  args.rval().setUndefined();
  return true;
}

// MXT_FIELD(BaseData, x) makes js_get_BaseData_x and js_set_BaseData_x. MXT_PROP builds the same
// names for the tables, so both macros must keep to one pattern.
#define MXT_FIELD(Cls, field)                                          \
  MX_BIND(js_get_##Cls##_##field, bound<field_get<&ts::Cls::field>>()) \
  MX_BIND(js_set_##Cls##_##field, bound<field_set<&ts::Cls::field>>())

// A line here only makes the two natives. Scripts see the field once it also has a row in the
// table of its class below.
MXT_FIELD(BaseData, x)
MXT_FIELD(BaseData, y)
MXT_FIELD(BaseData, zOrder)
MXT_FIELD(BaseData, skewX)
MXT_FIELD(BaseData, skewY)
MXT_FIELD(BaseData, scaleX)
MXT_FIELD(BaseData, scaleY)
MXT_FIELD(BaseData, tweenRotate)
MXT_FIELD(BaseData, isUseColorInfo)
MXT_FIELD(BaseData, a)
MXT_FIELD(BaseData, r)
MXT_FIELD(BaseData, g)
MXT_FIELD(BaseData, b)
MXT_FIELD(AnimationData, name)
MXT_FIELD(AnimationData, movementNames)
MXT_FIELD(MovementData, name)
MXT_FIELD(MovementData, duration)
MXT_FIELD(MovementData, scale)
MXT_FIELD(MovementData, durationTo)
MXT_FIELD(MovementData, durationTween)
MXT_FIELD(MovementData, loop)
MXT_FIELD(MovementData, tweenEasing)
MXT_FIELD(TextureData, name)
MXT_FIELD(TextureData, width)
MXT_FIELD(TextureData, height)
MXT_FIELD(TextureData, pivotX)
MXT_FIELD(TextureData, pivotY)

bool js_get_AnimationData_movementDataDic(JSContext* cx, unsigned argc, JS::Value* vp) {
  // Written out because the setter has rules of its own. The name keeps the pattern of MXT_FIELD,
  // so that MXT_PROP can still build the table row.
  MX_SITE("js_get_AnimationData_movementDataDic");
  return field_get<&ts::AnimationData::movementDataDic>(cx, argc, vp, site);
}

// An object of movement objects; null or undefined changes nothing.
bool js_set_AnimationData_movementDataDic(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_set_AnimationData_movementDataDic");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<&ts::AnimationData::movementDataDic>(cx, args, site);
  if (!self) return false;
  args.rval().setUndefined();
  JS::HandleValue value = args.get(0);
  if (value.isNullOrUndefined()) return true;
  if (!value.isObject())
    return jsb_fail_logged(cx, site.file, site.line, site.name, "%s: the js value is not an object.", site.name);
  JS::RootedObject obj(cx, &value.toObject());
  JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
  if (!JS_Enumerate(cx, obj, &ids)) return native_fail_args(cx, site);
  // Entries gather in this local map, and the record gets it only after the last one has passed.
  // If the second of three entries is not a movement, the record keeps its old dictionary.
  mirel2d::Map<std::string, ts::MovementData*> read;
  JS::RootedValue item(cx);
  for (size_t i = 0; i < ids.length(); ++i) {
    // SpiderMonkey gives index-like names as integer ids, not string ids, so from {walk: m, 3: n}
    // only walk is taken.
    if (!ids[i].isString()) continue;
    // Reading the property may run a getter that throws. Returning false passes that exception on
    // to the script unchanged.
    if (!JS_GetPropertyById(cx, obj, ids[i], &item)) return false;
    if (!item.isObject()) return native_fail_message(cx, site, "Error processing arguments.");
    auto* movement = object_native_as<ts::MovementData>(&item.toObject());
    if (!movement) return native_fail_message(cx, site, "Invalid Native Object.");
    std::string key;
    JS::RootedValue idValue(cx, JS::StringValue(ids[i].toString()));
    if (!jsval_to_std_string(cx, idValue, &key)) return native_fail_args(cx, site);
    read.insert(key, movement);
  }
  self->movementDataDic = read;
  return true;
}

bool js_get_ContourData_vertexList(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_get_ContourData_vertexList");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<&ts::ContourData::vertexList>(cx, args, site);
  if (!self) return false;
  // The script gets a new array of converted points. Editing it does not change the contour until
  // it is assigned back to the property.
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) return false;
  JS::RootedValue point(cx);
  uint32_t i = 0;
  for (const mirel2d::Vec2& v : self->vertexList) {
    point = Vec2_to_jsval(cx, v);
    if (!JS_SetElement(cx, array, i++, point)) break;
  }
  args.rval().setObject(*array);
  return true;
}

// Points of an array; elements that are not points are skipped.
bool js_set_ContourData_vertexList(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_set_ContourData_vertexList");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<&ts::ContourData::vertexList>(cx, args, site);
  if (!self) return false;
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, args.get(0), &array, &length)) return native_fail_args(cx, site);
  // Skipped elements leave no gap: [p, 5, q] gives two vertices, p and q, so positions can differ
  // from those in the script's array. An empty array empties the list.
  std::vector<mirel2d::Vec2> vertices;
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    mirel2d::Vec2 v;
    if (JS_GetElement(cx, array, i, &item) && jsval_to_Vec2(cx, item, &v)) vertices.push_back(v);
    // A failed read or conversion may leave an exception pending. It is cleared on each pass, or
    // it would disturb the next element or surface after the setter has reported success.
    JS_ClearPendingException(cx);
  }
  self->vertexList = vertices;
  args.rval().setUndefined();
  return true;
}

bool js_get_TextureData_contourDataList(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_get_TextureData_contourDataList");
  return field_get<&ts::TextureData::contourDataList>(cx, argc, vp, site);
}

// Contour objects only: anything else refuses the whole list.
bool js_set_TextureData_contourDataList(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_set_TextureData_contourDataList");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* self = field_owner<&ts::TextureData::contourDataList>(cx, args, site);
  if (!self) return false;
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, args.get(0), &array, &length)) return native_fail_args(cx, site);
  // Collected apart from the record, which is changed only at the end: a bad third element leaves
  // the old list in place, including when the first two were good.
  mirel2d::Vector<ts::ContourData*> contours;
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // Unlike in the setter for vertices, an exception from reading an element is passed on to the
    // script and ends the assignment.
    if (!JS_GetElement(cx, array, i, &item)) return false;
    if (!item.isObject()) return native_fail_args(cx, site);
    auto* contour = object_native_as<ts::ContourData>(&item.toObject());
    if (!contour) return native_fail_invalid_arg(cx, site);
    contours.pushBack(contour);
  }
  self->contourDataList = contours;
  args.rval().setUndefined();
  return true;
}

// One row of a property table: the name scripts use and the two natives behind it. A table must
// end with a row whose name is null, because that is the only thing that stops the loop in
// define_fields.
struct FieldProperty {
  const char* name;
  JSNative get;
  JSNative set;
};
// MXT_PROP(BaseData, x) becomes {"x", js_get_BaseData_x, js_set_BaseData_x}, so the script name
// always equals the C++ field name in rows made this way.
#define MXT_PROP(Cls, field) \
  { #field, js_get_##Cls##_##field, js_set_##Cls##_##field }

const FieldProperty kBaseData[] = {
    MXT_PROP(BaseData, x),      MXT_PROP(BaseData, y),           MXT_PROP(BaseData, zOrder),
    MXT_PROP(BaseData, skewX),  MXT_PROP(BaseData, skewY),       MXT_PROP(BaseData, scaleX),
    MXT_PROP(BaseData, scaleY), MXT_PROP(BaseData, tweenRotate), MXT_PROP(BaseData, isUseColorInfo),
    MXT_PROP(BaseData, a),      MXT_PROP(BaseData, r),           MXT_PROP(BaseData, g),
    MXT_PROP(BaseData, b),      {nullptr, nullptr, nullptr}};
const FieldProperty kAnimationData[] = {MXT_PROP(AnimationData, name),
                                        MXT_PROP(AnimationData, movementNames),
                                        MXT_PROP(AnimationData, movementDataDic),
                                        {nullptr, nullptr, nullptr}};
const FieldProperty kMovementData[] = {MXT_PROP(MovementData, name),          MXT_PROP(MovementData, duration),
                                       MXT_PROP(MovementData, scale),         MXT_PROP(MovementData, durationTo),
                                       MXT_PROP(MovementData, durationTween), MXT_PROP(MovementData, loop),
                                       MXT_PROP(MovementData, tweenEasing),   {nullptr, nullptr, nullptr}};
// Scripts know this property as vertextList while the C++ field is vertexList. MXT_PROP would use
// the field's name, so the row is spelled out.
const FieldProperty kContourData[] = {{"vertextList", js_get_ContourData_vertexList, js_set_ContourData_vertexList},
                                      {nullptr, nullptr, nullptr}};
const FieldProperty kTextureData[] = {MXT_PROP(TextureData, contourDataList),
                                      MXT_PROP(TextureData, name),
                                      MXT_PROP(TextureData, width),
                                      MXT_PROP(TextureData, height),
                                      MXT_PROP(TextureData, pivotX),
                                      MXT_PROP(TextureData, pivotY),
                                      {nullptr, nullptr, nullptr}};

// Defines accessors on the prototype, where one pair serves all objects because the natives work
// on the this value. A null prototype skips its table and lets the other classes go on.
// JSPROP_PERMANENT keeps scripts from deleting or redefining the accessors.
void define_fields(JSContext* cx, JSObject* prototype, const FieldProperty* fields) {
  if (!prototype) return;
  JS::RootedObject proto(cx, prototype);
  for (const FieldProperty* f = fields; f->name; ++f)
    JS_DefineProperty(cx, proto, f->name, f->get, f->set, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

// Classes scripts get objects of but cannot name: they have a type record
// (so their objects wrap, and go back into setters) and no place in `mxt`.
JSObject* hidden_ArmatureData_prototype = nullptr;
JSObject* hidden_MovementBoneData_prototype = nullptr;
JSObject* hidden_DisplayData_prototype = nullptr;
const JSFunctionSpec kNoMethods[] = {JS_FS_END};

// Registration needs an object to define the classes on. A fresh plain object that is not attached
// to mxt takes that part, while the specs still fill the prototype variables above and register
// the native types.
void register_hidden_classes(JSContext* cx) {
  JS::RootedObject hidden(cx, JS_NewPlainObject(cx));
  if (!hidden) return;
  const CoreClassSpec specs[] = {
      {"ArmatureData", "ArmatureData", abstract_class_constructor, kNoMethods, nullptr, true, false,
       &hidden_ArmatureData_prototype, nullptr, &register_native_type<ts::ArmatureData>},
      {"MovementBoneData", "MovementBoneData", abstract_class_constructor, kNoMethods, nullptr, true, false,
       &hidden_MovementBoneData_prototype, nullptr, &register_native_type<ts::MovementBoneData>},
      {"DisplayData", "DisplayData", abstract_class_constructor, kNoMethods, nullptr, true, false,
       &hidden_DisplayData_prototype, nullptr, &register_native_type<ts::DisplayData>},
  };
  for (const CoreClassSpec& spec : specs) register_core_class(cx, hidden, spec, nullptr, "mxt");
}

}  // namespace

void register_tessaly_armature_manual(JSContext* cx) {
  struct Method {
    JSObject* prototype;
    const char* name;
    JSNative native;
    unsigned nargs;
  };
  // The prototype variables are read while this table is filled. A class registered after this
  // point would not be seen, and its row would count as null.
  const Method methods[] = {
      {js_mirelx_tessaly_ColliderBody_prototype, "getCalculatedVertexList",
       js_mirelx_tessaly_ColliderBody_getCalculatedVertexList, 0},
      {js_mirelx_tessaly_ArmatureAnimation_prototype, "setMovementEventCallFunc",
       js_mirelx_ArmatureAnimation_setMovementEventCallFunc, 2},
      {js_mirelx_tessaly_ArmatureAnimation_prototype, "setFrameEventCallFunc",
       js_mirelx_ArmatureAnimation_setFrameEventCallFunc, 2},
      {js_mirelx_tessaly_ArmatureDataManager_prototype, "addArmatureFileInfoAsync",
       jsb_Animation_addArmatureFileInfoAsyncCallFunc, 3},
      {js_mirelx_tessaly_ActionManagerEx_prototype, "initWithDictionaryEx",
       js_mirelx_tessaly_ActionManagerEx_initWithDictionaryEx, 3},
  };
  JS::RootedObject proto(cx);
  for (const Method& m : methods) {
    if (!m.prototype) continue;
    proto = m.prototype;
    // nargs only sets the length that scripts see on the function; the natives check the count
    // themselves. addArmatureFileInfoAsync is listed with 3 and also takes 5.
    JS_DefineFunction(cx, proto, m.name, m.native, m.nargs, kNativeFlags);
  }
  define_fields(cx, js_mirelx_tessaly_BaseData_prototype, kBaseData);
  define_fields(cx, js_mirelx_tessaly_AnimationData_prototype, kAnimationData);
  define_fields(cx, js_mirelx_tessaly_MovementData_prototype, kMovementData);
  define_fields(cx, js_mirelx_tessaly_ContourData_prototype, kContourData);
  define_fields(cx, js_mirelx_tessaly_TextureData_prototype, kTextureData);
  register_hidden_classes(cx);
}
