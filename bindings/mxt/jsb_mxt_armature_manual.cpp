// Hand-written natives of the armature classes of `mxt`: listeners of
// animations, asynchronous loads with progress, action files from JSON
// text, collider vertices, the fields of the data records as properties,
// and the type records of the data classes scripts only get from others.

#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"
#include "bindings/mxt/jsb_mxt_auto.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_field_accessors.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "mxjson/SafeParse.h"
#include "rapidjson/document.h"
#include "tessaly/TessalyTypes.h"

#define MX_SOURCE_PATH "manual/tessaly/jsb_mxt_manual"

namespace ts = mireltessaly;

namespace JSBinding {
// Script callback holders kept as an engine object's user object, so that
// they live exactly as long as that object.
class DictionaryRef : public mirel2d::Ref {
 public:
  mirel2d::Map<std::string, mirel2d::Ref*> data;
};
}  // namespace JSBinding

namespace {

// One script function (with its this value) behind an engine listener.
class JSArmatureWrapper : public JSCallbackWrapper {
 public:
  using JSCallbackWrapper::JSCallbackWrapper;

  void onFrameEvent(ts::Bone* bone, const std::string& name, int origin, int current) {
    call([&](JSContext* cx, JS::MutableHandleValueVector argv) {
      return argv.append(JS::ObjectOrNullValue(wrap_native_object<ts::Bone>(cx, bone))) &&
             argv.append(std_string_to_jsval(cx, name)) && argv.append(JS::Int32Value(origin)) &&
             argv.append(JS::Int32Value(current));
    });
  }
  void onMovementEvent(ts::Armature* armature, ts::MovementEventType type, const std::string& id) {
    call([&](JSContext* cx, JS::MutableHandleValueVector argv) {
      return argv.append(JS::ObjectOrNullValue(wrap_native_object<ts::Armature>(cx, armature))) &&
             argv.append(JS::Int32Value(static_cast<int32_t>(type))) && argv.append(std_string_to_jsval(cx, id));
    });
  }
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
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return;
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    JSAutoRealm realm(cx, global);
    JS::RootedValueVector argv(cx);
    if (!build(cx, &argv)) return;
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis());
    if (fn.isNullOrUndefined()) return;
    if (!thisv.isObject()) thisv.setUndefined();
    JS::RootedValue rval(cx);
    if (!JS::Call(cx, thisv, fn, argv, &rval)) report_callback_failure(cx);
  }
};

// setFrameEventCallFunc / setMovementEventCallFunc: func[, target].
template <class Install>
bool set_listener(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, const char* key,
                  Install install) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto animation = jsb_native::held_this<ts::ArmatureAnimation>(cx, args);
  // The bare message, without the native's name.
  if (!animation) return native_fail_invalid_arg(cx, site);
  if (argc == 0) return jsb_fail_reported(cx, "Invalid number of arguments");
  if (args[0].isNull()) {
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
    if (armatureObj) {
      JS::RootedValue owner(cx, JS::ObjectValue(*armatureObj));
      add_native_ref(owner, args.thisv());
    }
  }
  auto* wrapper = new JSArmatureWrapper(args.thisv());
  wrapper->autorelease();
  // The user object is ours; anything else found there is replaced.
  auto* dictionary = dynamic_cast<JSBinding::DictionaryRef*>(animation->getUserObject());
  if (!dictionary) {
    dictionary = new JSBinding::DictionaryRef();
    animation->setUserObject(dictionary);
    dictionary->release();
  }
  dictionary->data.insert(key, wrapper);
  wrapper->setCallbackFunction(args[0]);
  if (argc == 2) wrapper->setCallbackThis(args[1]);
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
        // Held by the listener too: a call lives through its function replacing itself.
        animation->setFrameEventCallFunc([held = mirel2d::RefPtr<JSArmatureWrapper>(wrapper)](
                                             ts::Bone* bone, const std::string& name, int origin, int current) {
          held->onFrameEvent(bone, name, origin, current);
        });
      });
}

bool js_mirelx_ArmatureAnimation_setMovementEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_ArmatureAnimation_setMovementEventCallFunc");
  return set_listener(
      cx, argc, vp, site, "moveEvent", [](ts::ArmatureAnimation* animation, JSArmatureWrapper* wrapper) {
        if (!wrapper) return animation->setMovementEventCallFunc(nullptr);
        animation->setMovementEventCallFunc([held = mirel2d::RefPtr<JSArmatureWrapper>(wrapper)](
                                                ts::Armature* armature, ts::MovementEventType type,
                                                const std::string& id) { held->onMovementEvent(armature, type, id); });
      });
}

// path, func, target  or  image, plist, config, func, target.
bool jsb_Animation_addArmatureFileInfoAsyncCallFunc(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("jsb_Animation_addArmatureFileInfoAsyncCallFunc");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto manager = jsb_native::held_this<ts::ArmatureDataManager>(cx, args);
  if (!manager) return native_fail_invalid_arg(cx, site);
  if (argc != 3 && argc != 5) return jsb_fail_reported(cx, "Invalid number of arguments");
  const unsigned paths = argc - 2;
  std::string path[3];
  bool ok = true;
  for (unsigned i = 0; i < paths; ++i) ok = jsval_to_std_string(cx, args[i], &path[i]) && ok;
  // A path that does not convert starts nothing.
  if (!ok) return native_fail_args(cx, site);
  auto* wrapper = new JSArmatureWrapper(args.thisv());
  wrapper->autorelease();
  wrapper->setCallbackFunction(args[paths]);
  wrapper->setCallbackThis(args[paths + 1]);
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
  auto manager = jsb_native::held_this<ts::ActionManagerEx>(cx, args);
  if (!manager) return native_fail_invalid_this(cx, site);
  if (argc < 3) return native_fail_count(cx, site, argc, 3);
  int version = 0;
  bool ok = argc != 4 || jsval_to_int(cx, args[3], &version);
  std::string file, text;
  ok = jsval_to_std_string(cx, args[0], &file) && ok;
  ok = jsval_to_std_string(cx, args[1], &text) && ok;
  if (!args[2].isObject()) return native_fail_args(cx, site);
  auto* root = object_native_as<mirel2d::Ref>(&args[2].toObject());
  if (!root) return native_fail_invalid_arg(cx, site);
  rapidjson::Document doc;
  std::string problem;
  // Text that is not JSON (or nested past what the readers hold) is refused here, not handed on half parsed.
  if (!ok) return native_fail_args(cx, site);
  if (!mxjson::parse(doc, text, &problem)) {
    mirel2d::log("armature: \"%s\" refused: %s", file.c_str(), problem.c_str());
    return native_fail_args(cx, site);
  }
  manager->initWithDictionary(file.c_str(), doc, root, version);
  args.rval().setUndefined();
  return true;
}

namespace {

// The body's vertices as plain {x, y} records of their own (enumerable, permanent).
struct CalculatedVertices {
  const std::vector<mirel2d::Vec2>* points;
};
CalculatedVertices calculated_vertices(ts::ColliderBody* body) { return {&body->getCalculatedVertexList()}; }

}  // namespace

namespace jsb_native {
template <>
struct Result<CalculatedVertices> {
  static JS::Value to(JSContext* cx, const CalculatedVertices& vertices) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    uint32_t i = 0;
    JS::RootedObject point(cx);
    for (const mirel2d::Vec2& v : *vertices.points) {
      point = JS_NewPlainObject(cx);
      if (!point || !JS_DefineProperty(cx, point, "x", static_cast<double>(v.x), JSPROP_ENUMERATE | JSPROP_PERMANENT) ||
          !JS_DefineProperty(cx, point, "y", static_cast<double>(v.y), JSPROP_ENUMERATE | JSPROP_PERMANENT) ||
          !JS_SetElement(cx, array, i++, point))
        break;
    }
    return JS::ObjectValue(*array);
  }
};
}  // namespace jsb_native

MX_BIND(js_mirelx_tessaly_ColliderBody_getCalculatedVertexList, unnamed(method<&calculated_vertices>()))

// ---- The fields of the data records as properties

namespace mxt_field {

// How a field of a data record reaches the script and comes back: as a
// result or an argument of its type would. A value that does not convert is
// reported, never refused silently.
template <class F>
struct Converted {
  static bool get(JSContext* cx, const JS::CallArgs& args, const NativeSite&, const F& field) {
    args.rval().set(jsb_native::to_script(cx, field));
    return true;
  }
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, F& field) {
    typename jsb_native::Arg<F>::storage value{};
    if (jsb_native::Arg<F>::convert(CallFrame{cx, args}, args.get(0), value) != ArgStatus::Ok)
      return native_fail_args(cx, site);
    field = jsb_native::Arg<F>::get(value);
    return true;
  }
};
template <class F>
struct Record : Converted<F> {};

// A number field takes finite numbers only: an infinite pose or scale draws nothing sensible.
template <>
struct Record<float> : Converted<float> {
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, float& field) {
    float value = 0;
    if (!Converted<float>::set(cx, args, site, value)) return false;
    if (!std::isfinite(value)) return native_fail_args(cx, site);
    field = value;
    return true;
  }
};

// The field rules of the data records (jsb_field_accessors.h): a missing
// engine object of `this` is reported as " : Invalid native object.".
struct Rules {
  static bool invalid_this(JSContext* cx, const NativeSite& site) {
    return jsb_fail_reported(cx, "%s : Invalid native object.", site.name);
  }
  template <class F>
  static bool get(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, F& field) {
    return Record<F>::get(cx, args, site, field);
  }
  template <class F>
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, F& field) {
    if (!Record<F>::set(cx, args, site, field)) return false;
    args.rval().setUndefined();
    return true;
  }
};

// Each element of an array value in order, to take(read, element) (read:
// whether the element could be read); false as soon as take is. Anything
// but an array is "Error processing arguments".
template <class Take>
bool each_element(JSContext* cx, JS::HandleValue value, const NativeSite& site, Take take) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, value, &array, &length)) return native_fail_args(cx, site);
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    const bool read = JS_GetElement(cx, array, i, &item);
    if (!take(read, item)) return false;
  }
  return true;
}

// Movements: an object of movement objects; null or undefined changes nothing.
using Movements = mirel2d::Map<std::string, ts::MovementData*>;
template <>
struct Record<Movements> : Converted<Movements> {
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, Movements& field) {
    JS::HandleValue value = args.get(0);
    if (value.isNullOrUndefined()) return true;
    if (!value.isObject())
      return jsb_fail_logged(cx, site.file, site.line, site.name, "%s: the js value is not an object.", site.name);
    JS::RootedObject obj(cx, &value.toObject());
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, obj, &ids)) return native_fail_args(cx, site);
    Movements read;
    JS::RootedValue item(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
      if (!ids[i].isString()) continue;
      if (!JS_GetPropertyById(cx, obj, ids[i], &item)) return false;
      if (!item.isObject()) return native_fail_message(cx, site, "Error processing arguments.");
      auto* movement = object_native_as<ts::MovementData>(&item.toObject());
      if (!movement) return native_fail_message(cx, site, "Invalid Native Object.");
      std::string key;
      JS::RootedValue idValue(cx, JS::StringValue(ids[i].toString()));
      if (!jsval_to_std_string(cx, idValue, &key)) return native_fail_args(cx, site);
      read.insert(key, movement);
    }
    field = read;
    return true;
  }
};

// Vertices: points in an array, read back as a new array; elements that are
// not points are skipped.
using Vertices = std::vector<mirel2d::Vec2>;
template <>
struct Record<Vertices> {
  static bool get(JSContext* cx, const JS::CallArgs& args, const NativeSite&, const Vertices& field) {
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    JS::RootedValue point(cx);
    uint32_t i = 0;
    for (const mirel2d::Vec2& v : field) {
      point = Vec2_to_jsval(cx, v);
      if (!JS_SetElement(cx, array, i++, point)) break;
    }
    args.rval().setObject(*array);
    return true;
  }
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, Vertices& field) {
    Vertices vertices;
    bool ok = each_element(cx, args.get(0), site, [&](bool read, JS::HandleValue item) {
      mirel2d::Vec2 v;
      if (read && jsval_to_Vec2(cx, item, &v)) vertices.push_back(v);
      JS_ClearPendingException(cx);
      return true;
    });
    if (ok) field = vertices;
    return ok;
  }
};

// Contours: contour objects only; anything else refuses the whole list.
using Contours = mirel2d::Vector<ts::ContourData*>;
template <>
struct Record<Contours> : Converted<Contours> {
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, Contours& field) {
    Contours contours;
    bool ok = each_element(cx, args.get(0), site, [&](bool read, JS::HandleValue item) {
      if (!read) return false;
      if (!item.isObject()) return native_fail_args(cx, site);
      auto* contour = object_native_as<ts::ContourData>(&item.toObject());
      if (!contour) return native_fail_invalid_arg(cx, site);
      contours.pushBack(contour);
      return true;
    });
    if (ok) field = contours;
    return ok;
  }
};

}  // namespace mxt_field

namespace mireltessaly {
template <class T>
mxt_field::Rules jsb_field_rules(T*);
}  // namespace mireltessaly

// The armature data's accessors are js_get_<Cls>_<field> and js_set_<Cls>_<field>.
#undef MX_FIELD_NATIVE
#define MX_FIELD_NATIVE(Cls, op, field) js_##op##_##Cls##_##field
// A contour's vertex list keeps the script name scripts know, "vertextList".
MX_BIND(js_get_ContourData_vertexList, field_getter<&ts::ContourData::vertexList>())
MX_BIND(js_set_ContourData_vertexList, field_setter<&ts::ContourData::vertexList>())

namespace {

// clang-format off
#define BASE_DATA_FIELDS(P, G, R) \
  P(BaseData, x) \
  P(BaseData, y) \
  P(BaseData, zOrder) \
  P(BaseData, skewX) \
  P(BaseData, skewY) \
  P(BaseData, scaleX) \
  P(BaseData, scaleY) \
  P(BaseData, tweenRotate) \
  P(BaseData, isUseColorInfo) \
  P(BaseData, a) \
  P(BaseData, r) \
  P(BaseData, g) \
  P(BaseData, b)
#define ANIMATION_DATA_FIELDS(P, G, R) \
  P(AnimationData, name) \
  P(AnimationData, movementNames) \
  P(AnimationData, movementDataDic)
#define MOVEMENT_DATA_FIELDS(P, G, R) \
  P(MovementData, name) \
  P(MovementData, duration) \
  P(MovementData, scale) \
  P(MovementData, durationTo) \
  P(MovementData, durationTween) \
  P(MovementData, loop) \
  P(MovementData, tweenEasing)
#define CONTOUR_DATA_FIELDS(P, G, R) \
  R(MX_PSGS("vertextList", js_get_ContourData_vertexList, js_set_ContourData_vertexList, kNativeFlags))
#define TEXTURE_DATA_FIELDS(P, G, R) \
  P(TextureData, contourDataList) \
  P(TextureData, name) \
  P(TextureData, width) \
  P(TextureData, height) \
  P(TextureData, pivotX) \
  P(TextureData, pivotY)
// clang-format on
MX_PROPERTY_TABLE(kBaseData, BASE_DATA_FIELDS)
MX_PROPERTY_TABLE(kAnimationData, ANIMATION_DATA_FIELDS)
MX_PROPERTY_TABLE(kMovementData, MOVEMENT_DATA_FIELDS)
MX_PROPERTY_TABLE(kContourData, CONTOUR_DATA_FIELDS)
MX_PROPERTY_TABLE(kTextureData, TEXTURE_DATA_FIELDS)

void define_fields(JSContext* cx, JSObject* prototype, const JSPropertySpec* fields) {
  if (!prototype) return;
  JS::RootedObject proto(cx, prototype);
  JS_DefineProperties(cx, proto, fields);
}

}  // namespace

// The classes scripts cannot name (their list is in jsb_mxt_auto.h).
MX_CLASS_TABLE(kHiddenClasses, MXT_HIDDEN_CLASSES)

namespace {
void register_hidden_classes(JSContext* cx) {
  // Hidden rows only: the global stands in for a namespace they are kept out of.
  JS::RootedObject global(cx, JS::CurrentGlobalOrNull(cx));
  if (global) register_class_table(cx, global, kHiddenClasses, "mxt");
}

}  // namespace

void register_tessaly_armature_manual(JSContext* cx) {
  define_fields(cx, js_mirelx_tessaly_BaseData_prototype, kBaseData);
  define_fields(cx, js_mirelx_tessaly_AnimationData_prototype, kAnimationData);
  define_fields(cx, js_mirelx_tessaly_MovementData_prototype, kMovementData);
  define_fields(cx, js_mirelx_tessaly_ContourData_prototype, kContourData);
  define_fields(cx, js_mirelx_tessaly_TextureData_prototype, kTextureData);
  register_hidden_classes(cx);
}
