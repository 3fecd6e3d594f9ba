/*
 * Runs a script file, constructs one object from the class it yields, and calls that object's
 * methods on behalf of the native component. All loading happens in the constructor; later calls
 * go through callScript, which does nothing unless loading succeeded and the object is still
 * alive. A traced holder keeps the object reachable without a persistent root, and a proxy entry
 * pairs it with the native address until the destructor erases it.
 */
#include "bindings/runtime/ComponentJS.h"

#include "base/Log.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_proxy.h"
#include "js/CallAndConstruct.h"
#include "js/Value.h"
#include "js/ValueArray.h"
#include "jsapi.h"

namespace mirel2d {

// Roots the script object for the component's life (or until its world ends).
class ComponentJS::Holder : public TracedHolder {
 public:
  HeldValue object;
  void trace(JSTracer* trc) override { object.trace(trc, true, "ComponentJS object"); }
  void sweep(JSTracer* trc) override { object.sweep(trc); }
  void forgetWorld() override { object.set(JS::UndefinedValue()); }
  bool alive() const { return live() && object.get().isObject(); }
};

ComponentJS* ComponentJS::create(const std::string& scriptFile) {
  auto* component = new ComponentJS(scriptFile);
  component->autorelease();
  return component;
}

ComponentJS::ComponentJS(const std::string& scriptFile) : _scriptFile(scriptFile) {
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core ? core->scriptContext() : nullptr;
  JSObject* mainGlobal = core ? core->mainGlobalObject() : nullptr;
  if (!cx || !mainGlobal) return;
  JS::RootedObject global(cx, mainGlobal);
  JSAutoRealm ar(cx, global);
  JS::RootedValue classValue(cx);
  _loaded = core->executeScriptFile(scriptFile, global, cx, &classValue);
  if (!_loaded) return;
  // The object is made as `new Class()` would make it, so that the class's
  // own construction runs and the object is a real instance.
  JS::RootedObject obj(cx);
  // The order of the tests matters: toObject() is valid only on an object, and Construct only on a
  // constructor. A file ending in a plain number stops at the first test with no exception
  // pending, hence the check before reporting.
  if (!classValue.isObject() || !JS::IsConstructor(&classValue.toObject()) ||
      !JS::Construct(cx, classValue, JS::HandleValueArray::empty(), &obj)) {
    if (JS_IsExceptionPending(cx)) report_pending_exception(cx);
    log("ComponentJS: %s does not give a class to construct", scriptFile.c_str());
    _loaded = false;
    return;
  }
  _holder = std::make_unique<Holder>();
  _holder->object.set(JS::ObjectValue(*obj));
  // This component is still being constructed, so a proxy found under its address belongs to an
  // earlier native and must go before the new pairing.
  if (JSProxy* old = proxy_for_native(this)) proxy_erase(old);
  proxy_create(this, obj);
}

ComponentJS::~ComponentJS() {
  if (_holder && _holder->alive()) {
    if (JSProxy* proxy = proxy_for_object(&_holder->object.get().toObject())) proxy_erase(proxy);
  }
}

JSObject* ComponentJS::getScriptObject() const {
  return _holder && _holder->alive() ? &_holder->object.get().toObject() : nullptr;
}

void ComponentJS::callScript(const char* name, const JS::Value& arg) {
  if (!_loaded || !_holder || !_holder->alive()) return;
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core->scriptContext();
  JS::RootedValue owner(cx, _holder->object.get());
  JSAutoRealm ar(cx, &owner.toObject());
  JS::RootedValueArray<1> args(cx);
  args[0].set(arg);
  JS::RootedValue rval(cx);
  core->callFunctionByName(owner, name, args, &rval);
}

// Canonicalizing matters for NaN: an arbitrary NaN bit pattern could be read as another kind of
// value.
void ComponentJS::update(float delta) { callScript("update", JS::CanonicalizedDoubleValue(delta)); }
void ComponentJS::onEnter() { callScript("onEnter", JS::Int32Value(1)); }
void ComponentJS::onExit() { callScript("onExit", JS::Int32Value(1)); }

}  // namespace mirel2d
