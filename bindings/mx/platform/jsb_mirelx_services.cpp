// Natives of the engine services: render states, materials and passes, the
// properties reader, configuration, device, the task pool, the XML parser's
// init and component containers.

#include "2d/Component.h"
#include "2d/Node.h"
#include "base/AsyncTaskPool.h"
#include "base/Configuration.h"
#include "base/Properties.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "math/Quaternion.h"
#include "platform/Device.h"
#include "platform/SAXParser.h"
#include "renderer/RendererTypes.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::AsyncTaskPool;
using mirel2d::Component;
using mirel2d::ComponentContainer;
using mirel2d::Configuration;
using mirel2d::Device;
using mirel2d::GLProgramState;
using mirel2d::Mat4;
using mirel2d::Material;
using mirel2d::Pass;
using mirel2d::Properties;
using mirel2d::RenderState;
using mirel2d::SAXParser;
using mirel2d::Technique;
using mirel2d::Texture2D;

namespace {

// An out-parameter of the properties reader: null or an object with an engine
// object. Only its kind is checked; the engine parses into storage of the
// native's own and the script learns only whether the value parsed.
struct OutObject {};
// The same for the Vec2 forms: an array of {x, y}.
struct OutVec2List {};

// A namespace of a properties tree. Its script object keeps the script object
// of the tree's root alive, since the root owns every namespace below it.
struct PropertiesNode {
  Properties* node;
};
// A new tree root, owned by its new script object.
struct PropertiesRoot {
  Properties* root;
};
}  // namespace

namespace jsb_native {
template <>
struct Arg<OutObject> : SimpleArg<OutObject> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, OutObject&) {
    void* native = nullptr;
    return convert_object_arg(v, &native);
  }
};

template <>
struct Arg<OutVec2List> : SimpleArg<OutVec2List> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, OutVec2List&) {
    std::vector<mirel2d::Vec2> points;
    return jsval_to_Vec2_vector(f.cx, v, &points) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

template <>
struct Result<PropertiesNode> {
  static JS::Value to(JSContext* cx, const PropertiesNode& v) {
    JSObject* made = wrap_native_object<Properties>(cx, v.node);
    if (!made) return JS::NullValue();
    // Rooted: the native reference runs script, which may move the object.
    JS::RootedValue obj(cx, JS::ObjectValue(*made));
    JSProxy* root = v.node->getRoot() != v.node ? proxy_for_native(v.node->getRoot()) : nullptr;
    if (root) {
      JS::RootedValue target(cx, JS::ObjectValue(*root->obj.get()));
      add_native_ref(obj, target);
    }
    return obj;
  }
};

template <>
struct Result<PropertiesRoot> {
  static JS::Value to(JSContext* cx, const PropertiesRoot& v) {
    if (!v.root) return JS::NullValue();
    JSObject* obj =
        create_plain_object(cx, v.root, native_type_find(native_type_key(typeid(Properties))), "mirel2d::Properties");
    if (!obj) {
      delete v.root;
      return JS::NullValue();
    }
    adopt_plain_native(v.root, [](void* p) { delete static_cast<Properties*>(p); });
    return JS::ObjectValue(*obj);
  }
};
}  // namespace jsb_native

// ---------------------------------------------------------------------------
// RenderState, Material, Pass

namespace {
// Techniques have no script class of their own: they answer as render states.
RenderState* material_technique(Material* m) { return m->getTechnique(); }
RenderState* material_technique_at(Material* m, ssize_t i) { return m->getTechniqueByIndex(i); }
RenderState* material_technique_named(Material* m, const std::string& name) { return m->getTechniqueByName(name); }
std::vector<RenderState*> material_techniques(Material* m) {
  return std::vector<RenderState*>(m->getTechniques().begin(), m->getTechniques().end());
}
}  // namespace

// clang-format off
#define RENDER_STATE_METHODS(M, B, R) \
  M(RenderState, bind) \
  M(RenderState, getName) \
  M(RenderState, getStateBlock) \
  M(RenderState, getTexture) \
  M(RenderState, setTexture) \
  M(RenderState, getTopmost) \
  M(RenderState, setParent)
// clang-format on
// clang-format off
#define RENDER_STATE_STATICS(S, F, B, R) \
  S(RenderState, initialize) \
  S(RenderState, finalize)
// clang-format on

// clang-format off
#define MATERIAL_METHODS(M, B, R) \
  M(Material, clone) \
  M(Material, getName) \
  M(Material, setName) \
  M(Material, addTechnique) \
  B(Material, getTechnique, method<&material_technique>()) \
  B(Material, getTechniqueByIndex, method<&material_technique_at>()) \
  B(Material, getTechniqueByName, method<&material_technique_named>()) \
  M(Material, getTechniqueCount) \
  B(Material, getTechniques, method<&material_techniques>()) \
  M(Material, setTechnique)
// clang-format on
// clang-format off
#define MATERIAL_STATICS(S, F, B, R) \
  F(Material, createWithFilename) \
  F(Material, createWithGLStateProgram) \
  F(Material, createWithProperties)
// clang-format on

// clang-format off
#define PASS_METHODS(M, B, R) \
  B(Pass, bind, counted<1>(method_overloads<MX_MEMBER(Pass, bind, void(const Mat4&, bool)), MX_MEMBER(Pass, bind, void(const Mat4&))>())) \
  M(Pass, unbind) \
  M(Pass, clone) \
  M(Pass, getGLProgramState) \
  M(Pass, getHash) \
  M(Pass, getVertexAttributeBinding) \
  M(Pass, setVertexAttribBinding)
// clang-format on
// clang-format off
#define PASS_STATICS(S, F, B, R) \
  F(Pass, create) \
  F(Pass, createWithGLProgramState)
// clang-format on

// ---------------------------------------------------------------------------
// Properties: names reach the engine as text (null and undefined as "").

namespace {
const char* props_getId(Properties* p) { return p->getId(); }
const char* props_getNextProperty(Properties* p) { return p->getNextProperty(); }
PropertiesNode props_getNextNamespace(Properties* p) { return {p->getNextNamespace()}; }
const char* props_ns_name(Properties* p) { return p->getNamespace(); }
PropertiesNode props_ns1(Properties* p, const std::string& id) { return {p->getNamespace(id.c_str(), false, true)}; }
PropertiesNode props_ns2(Properties* p, const std::string& id, bool a) {
  return {p->getNamespace(id.c_str(), a, true)};
}
PropertiesNode props_ns3(Properties* p, const std::string& id, bool a, bool b) {
  return {p->getNamespace(id.c_str(), a, b)};
}
bool props_exists(Properties* p, const std::string& n) { return p->exists(n.c_str()); }
bool props_getBool(Properties* p, const std::string& n, bool d) { return p->getBool(n.c_str(), d); }
int props_getInt(Properties* p, const std::string& n) { return p->getInt(n.c_str()); }
long props_getLong(Properties* p, const std::string& n) { return p->getLong(n.c_str()); }
float props_getFloat(Properties* p, const std::string& n) { return p->getFloat(n.c_str()); }
int props_getType(Properties* p, const std::string& n) { return p->getType(n.c_str()); }
const char* props_getString(Properties* p, const std::string& n, const std::string& d) {
  return p->getString(n.c_str(), d.c_str());
}
const char* props_getVariable(Properties* p, const std::string& n, const std::string& d) {
  return p->getVariable(n.c_str(), d.c_str());
}
bool props_setString(Properties* p, const std::string& n, const std::string& v) {
  return p->setString(n.c_str(), v.c_str());
}
void props_setVariable(Properties* p, const std::string& n, const std::string& v) {
  p->setVariable(n.c_str(), v.c_str());
}

// Each parses into a value of its own type, owned here, and tells success.
template <class V, bool (Properties::*Get)(const char*, V*) const>
bool props_get_out(Properties* p, const std::string& n, OutObject) {
  V value;
  return (p->*Get)(n.c_str(), &value);
}
bool props_getVec2(Properties* p, const std::string& n, OutVec2List) {
  mirel2d::Vec2 value;
  return p->getVec2(n.c_str(), &value);
}
template <class V, bool (*Parse)(const char*, V*)>
bool props_parse_out(const std::string& text, OutObject) {
  V value;
  return Parse(text.c_str(), &value);
}
bool props_parseVec2(const std::string& text, OutVec2List) {
  mirel2d::Vec2 value;
  return Properties::parseVec2(text.c_str(), &value);
}
PropertiesRoot props_create(const std::string& url) { return {Properties::createNonRefCounted(url)}; }

using mirel2d::Quaternion;
using mirel2d::Vec3;
using mirel2d::Vec4;
constexpr auto kGetColor4 = static_cast<bool (Properties::*)(const char*, Vec4*) const>(&Properties::getColor);
constexpr auto kGetColor3 = static_cast<bool (Properties::*)(const char*, Vec3*) const>(&Properties::getColor);
constexpr auto kParseColor4 = static_cast<bool (*)(const char*, Vec4*)>(&Properties::parseColor);
constexpr auto kParseColor3 = static_cast<bool (*)(const char*, Vec3*)>(&Properties::parseColor);
}  // namespace

// clang-format off
#define PROPERTIES_METHODS(M, B, R) \
  B(Properties, getId, method<&props_getId>()) \
  B(Properties, getNextProperty, method<&props_getNextProperty>()) \
  B(Properties, getNamespace, counted<0>(method_overloads<&props_ns_name, &props_ns1, &props_ns2, &props_ns3>())) \
  B(Properties, getNextNamespace, method<&props_getNextNamespace>()) \
  M(Properties, rewind) \
  B(Properties, exists, method<&props_exists>()) \
  B(Properties, getBool, counted<1>(method_defaults<&props_getBool, 1>(false))) \
  B(Properties, getInt, method<&props_getInt>()) \
  B(Properties, getLong, method<&props_getLong>()) \
  B(Properties, getFloat, method<&props_getFloat>()) \
  B(Properties, getType, method<&props_getType>()) \
  B(Properties, getString, method<&props_getString>()) \
  B(Properties, getVariable, method<&props_getVariable>()) \
  B(Properties, setString, method<&props_setString>()) \
  B(Properties, setVariable, method<&props_setVariable>()) \
  B(Properties, getVec2, method<&props_getVec2>()) \
  B(Properties, getVec3, method<(&props_get_out<Vec3, &Properties::getVec3>)>()) \
  B(Properties, getVec4, method<(&props_get_out<Vec4, &Properties::getVec4>)>()) \
  B(Properties, getMat4, method<(&props_get_out<Mat4, &Properties::getMat4>)>()) \
  B(Properties, getQuaternionFromAxisAngle, method<(&props_get_out<Quaternion, &Properties::getQuaternionFromAxisAngle>)>()) \
  B(Properties, getColor, method_overloads<(&props_get_out<Vec4, kGetColor4>), (&props_get_out<Vec3, kGetColor3>)>()) \
  R(MX_FN(Properties, getPath, 2))
// clang-format on

// The engine writes the path through a string out-parameter that has no
// script form, so the call is refused once its name converts.
MX_NATIVE(js_mirelx_Properties_getPath) {
  MX_SITE("js_mirelx_Properties_getPath");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (!object_native_as<Properties>(args.thisv().isObject() ? &args.thisv().toObject() : nullptr))
    return native_fail_invalid_this(cx, site);
  if (argc != 2) return native_fail_count(cx, site, argc, 2);
  std::string name;
  jsval_to_std_string(cx, args[0], &name);
  return native_fail_args(cx, site);
}

// ---------------------------------------------------------------------------
// Configuration, Device, AsyncTaskPool, SAXParser, ComponentContainer

// clang-format off
#define CONFIGURATION_METHODS(M, B, R) \
  M(Configuration, init) \
  M(Configuration, supportsBGRA8888) \
  M(Configuration, supportsDiscardFramebuffer) \
  M(Configuration, supportsETC) \
  M(Configuration, supportsMapBuffer) \
  M(Configuration, supportsNPOT) \
  M(Configuration, supportsOESDepth24) \
  M(Configuration, supportsOESPackedDepthStencil) \
  M(Configuration, supportsPVRTC) \
  M(Configuration, supportsShareableVAO) \
  M(Configuration, getMaxModelviewStackDepth) \
  M(Configuration, getMaxSupportDirLightInShader) \
  M(Configuration, getMaxSupportPointLightInShader) \
  M(Configuration, getMaxSupportSpotLightInShader) \
  M(Configuration, getMaxTextureSize) \
  M(Configuration, getMaxTextureUnits) \
  M(Configuration, gatherGPUInfo) \
  R(MX_FN_AS("dumpInfo", js_mirelx_Configuration_getInfo)) \
  M(Configuration, checkForGLExtension) \
  M(Configuration, loadConfigFile) \
  B(Configuration, getValue, counted<1>(method_defaults<&Configuration::getValue, 1>(mirel2d::Value::Null))) \
  M(Configuration, setValue)
// clang-format on
MX_BIND(js_mirelx_Configuration_getInfo, method<&mirel2d::Configuration::getInfo>())
// clang-format off
// destroyInstance: the engine gives back its reference; the script object keeps its own.
#define CONFIGURATION_STATICS(S, F, B, R) \
  B(Configuration, getInstance, singleton<&Configuration::getInstance>("mirel2d::Configuration")) \
  S(Configuration, destroyInstance)
// clang-format on

// clang-format off
#define DEVICE_STATICS(S, F, B, R) \
  S(Device, getDPI) \
  S(Device, setAccelerometerEnabled) \
  S(Device, setAccelerometerInterval) \
  S(Device, setKeepScreenOn) \
  S(Device, vibrate)
// clang-format on

// clang-format off
#define ASYNC_TASK_POOL_METHODS(M, B, R) \
  M(AsyncTaskPool, stopTasks)
// clang-format on
// The pool is deleted: its script object must no longer reach it.
MX_NATIVE(js_mirelx_AsyncTaskPool_destroyInstance) {
  MX_SITE("js_mirelx_AsyncTaskPool_destroyInstance");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_count_plain(cx, site);
  proxy_erase_for_native(cx, AsyncTaskPool::getInstance());
  AsyncTaskPool::destroyInstance();
  args.rval().setUndefined();
  return true;
}

// Written in manual/mx/platform.
MX_NATIVE(js_PlistParser_getInstance);
MX_NATIVE(js_PlistParser_parse);
// clang-format off
#define SAX_PARSER_METHODS(M, B, R) \
  M(SAXParser, init) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("parse", js_PlistParser_parse, kStaticFlags, 1))
// clang-format on

// clang-format off
#define COMPONENT_CONTAINER_METHODS(M, B, R) \
  M(ComponentContainer, add) \
  R(MX_FN_AS("getComponent", js_mirelx_ComponentContainer_get)) \
  B(ComponentContainer, remove, method_overloads<MX_MEMBER(ComponentContainer, remove, bool(Component*)), MX_MEMBER(ComponentContainer, remove, bool(const std::string&))>()) \
  M(ComponentContainer, isEmpty) \
  M(ComponentContainer, removeAll) \
  M(ComponentContainer, visit)
// clang-format on
MX_BIND(js_mirelx_ComponentContainer_get, method<&ComponentContainer::get>())

// ---------------------------------------------------------------------------
// Tables

MX_METHOD_TABLE(RenderState, RENDER_STATE_METHODS)
MX_STATIC_TABLE(RenderState, RENDER_STATE_STATICS)

MX_METHOD_TABLE(Material, MATERIAL_METHODS)
MX_STATIC_TABLE(Material, MATERIAL_STATICS)

MX_METHOD_TABLE(Pass, PASS_METHODS)
MX_STATIC_TABLE(Pass, PASS_STATICS)

MX_METHOD_TABLE(Properties, PROPERTIES_METHODS)
// clang-format off
#define PROPERTIES_STATICS(S, F, B, R) \
  B(Properties, createNonRefCounted, static_function<&props_create>()) \
  B(Properties, parseAxisAngle, static_function<(&props_parse_out<Quaternion, &Properties::parseAxisAngle>)>()) \
  B(Properties, parseColor, static_overloads<(&props_parse_out<Vec4, kParseColor4>), (&props_parse_out<Vec3, kParseColor3>)>()) \
  B(Properties, parseVec2, static_function<&props_parseVec2>()) \
  B(Properties, parseVec3, static_function<(&props_parse_out<Vec3, &Properties::parseVec3>)>()) \
  B(Properties, parseVec4, static_function<(&props_parse_out<Vec4, &Properties::parseVec4>)>())
// clang-format on
MX_STATIC_TABLE(Properties, PROPERTIES_STATICS)

MX_METHOD_TABLE(Configuration, CONFIGURATION_METHODS)
MX_STATIC_TABLE(Configuration, CONFIGURATION_STATICS)

const JSFunctionSpec js_mirelx_Device_methods[] = {JS_FS_END};
MX_STATIC_TABLE(Device, DEVICE_STATICS)

MX_METHOD_TABLE(AsyncTaskPool, ASYNC_TASK_POOL_METHODS)
// clang-format off
#define ASYNC_TASK_POOL_STATICS(S, F, B, R) \
  B(AsyncTaskPool, getInstance, singleton<&AsyncTaskPool::getInstance>("mirel2d::AsyncTaskPool")) \
  R(MX_FN(AsyncTaskPool, destroyInstance, 0))
// clang-format on
MX_STATIC_TABLE(AsyncTaskPool, ASYNC_TASK_POOL_STATICS)

MX_METHOD_TABLE(SAXParser, SAX_PARSER_METHODS)
// clang-format off
#define SAX_PARSER_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("getInstance", js_PlistParser_getInstance, kStaticFlags, 0))
// clang-format on
MX_STATIC_TABLE(SAXParser, SAX_PARSER_STATICS)

MX_METHOD_TABLE(ComponentContainer, COMPONENT_CONTAINER_METHODS)
