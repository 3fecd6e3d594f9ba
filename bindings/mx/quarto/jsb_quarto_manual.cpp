// Hand-written scene-reader natives: mx._Reader.create, loadScene and load,
// and mx.QuartoAnimationManager's setCompletedAnimationCallback, with the
// layer that turns a scene file's callback names into calls on a script owner.

#include <string>

#include "2d/Layer.h"
#include "2d/Scene.h"
#include "bindings/mx/quarto/jsb_mirelx_quarto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_arg_conversions.h"
#include "bindings/runtime/jsb_bind.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "js/CallAndConstruct.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

// Loads scene files for script and leads their callbacks back to script functions. A read
// publishes its script owner through read_owner while the engine builds the node tree; the layer
// loader runs inside that read and copies the owner into each proxy layer it makes. The proxy
// resolves selector names to fixed C++ handlers, which later call the owner's function of that
// name. Outside a read read_owner is null, so layers made then have no owner and their handlers do
// nothing. A separate wrapper carries the manager's completed-animation callback.
#define MX_SOURCE_PATH "manual/jsb_quarto_manual"

using mirel2d::Ref;
using mirelquarto::QRTAnimationManager;
using mirelquarto::QRTReader;

namespace {

// The script owner of the read in progress (a rooted value on the native's stack).
JS::Value* read_owner = nullptr;

void strip_selector_colons(std::string& name) {
  // Each pass erases one colon and searches again from the start until none is left, so "onPlay:"
  // becomes "onPlay" and "a:b:" becomes "ab".
  for (size_t at = name.find(':'); at != std::string::npos; at = name.find(':')) name.erase(at, 1);
}

}  // namespace

// A layer that resolves callback names into calls of its owner's functions.
// The owner is held weakly: a collected owner leaves the handlers inert.
class QRTScriptCallbackProxy : public mirel2d::Layer,
                               public mirelquarto::QRTSelectorResolver,
                               public mirelquarto::QRTMemberVariableAssigner,
                               public TracedHolder {
 public:
  static QRTScriptCallbackProxy* create() {
    auto* proxy = new QRTScriptCallbackProxy();
    if (!proxy->init()) {
      // The proxy is not in the autorelease pool yet, so a failed init has to delete it directly.
      // After autorelease() the pool gives up the creating reference, and a caller who wants to
      // keep the layer must retain it.
      delete proxy;
      return nullptr;
    }
    proxy->autorelease();
    return proxy;
  }

  virtual void onProxyLoaded(void*, void*) {}

  // A new proxy (initialised, autoreleased) with this one's owner and no callback name.
  virtual QRTScriptCallbackProxy* cloneWithOwner() {
    QRTScriptCallbackProxy* clone = create();
    // The owner is copied as it is now, so a later setOwner on this proxy does not reach clones
    // already made.
    if (clone) clone->_owner.set(_owner.get());
    return clone;
  }

  mirelquarto::SEL_MenuHandler onResolveQRTBlockSelector(Ref*, const char* selectorName) override {
    // The same handler is returned for every selector, so the stored name is all that tells them
    // apart. It lasts until the next resolve call, which means handlerTargetFor has to run before
    // another selector is resolved.
    setCallbackName(selectorName);
    // The cast drops the proxy type from the member pointer, so it may be called only on an object
    // that really is a QRTScriptCallbackProxy, such as the clone from handlerTargetFor.
    return static_cast<mirelquarto::SEL_MenuHandler>(&QRTScriptCallbackProxy::blockHandler);
  }
  mirelquarto::SEL_QRTControlHandler onResolveQRTBlockControlSelector(Ref*, const char* selectorName) override {
    setCallbackName(selectorName);
    return static_cast<mirelquarto::SEL_QRTControlHandler>(&QRTScriptCallbackProxy::blockControlHandler);
  }
  // Each selector runs on a clone of its own, so every handler keeps its own name.
  Ref* handlerTargetFor(Ref*) override {
    // If "onPlay:" and then "onQuit:" are resolved, the first clone keeps onPlay and the second
    // onQuit; with one shared proxy both buttons would call onQuit. The clone is autoreleased, so
    // the receiver has to retain it. Null is returned when the clone could not be initialised.
    QRTScriptCallbackProxy* clone = cloneWithOwner();
    if (clone) clone->_callbackName = _callbackName;
    return clone;
  }

  bool onAssignQRTOutletVariable(Ref*, const char*, mirel2d::Node*) override { return true; }

  void setCallbackName(const char* name) {
    // Building a std::string from a null pointer is undefined behaviour, so null is turned into an
    // empty name first.
    _callbackName = name ? name : "";
    strip_selector_colons(_callbackName);
  }
  void setOwner(JS::HandleValue owner) { _owner.set(owner); }
  JS::Value getOwner() const { return _owner.get(); }

  void blockHandler(Ref*) { fire(); }
  // The control event number is dropped: script functions are called without arguments for both
  // kinds of handler.
  void blockControlHandler(Ref*, int) { fire(); }

  void trace(JSTracer* trc) override { _owner.trace(trc, false, "callback proxy owner"); }
  void sweep(JSTracer* trc) override { _owner.sweep(trc); }
  // Once the owner is undefined, the object test in fire() stops later events from reaching
  // script.
  void forgetWorld() override { _owner.set(JS::UndefinedValue()); }

 private:
  void fire() {
    ScriptingCore* core = ScriptingCore::peekInstance();
    // An event can arrive after the script engine is gone, after this holder has stopped being
    // live, or after the owner was collected. Each case ends quietly here.
    if (!core || !live() || !_owner.get().isObject()) return;
    JSContext* cx = core->scriptContext();
    // The member holds the owner weakly, so this root is what keeps it alive while the called
    // function runs and may trigger a collection.
    JS::RootedValue owner(cx, _owner.get()), rval(cx);
    core->callFunctionByName(owner, _callbackName.c_str(), JS::HandleValueArray::empty(), &rval);
  }

  std::string _callbackName;
  HeldValue _owner;
};

// Calls the script function with the script target as this when the manager
// reports a completed sequence.
class JSQRTAnimationWrapper : public JSCallbackWrapper {
 public:
  using JSCallbackWrapper::JSCallbackWrapper;

  void animationCompleted() {
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return;
    // Both values are copied into roots before the call, so they stay valid even if the callback
    // installs another callback or causes a collection.
    JS::RootedValue fn(cx, callbackFunction()), thisv(cx, callbackThis());
    if (fn.isNullOrUndefined() || thisv.isNullOrUndefined()) return;
    JS::RootedObject global(cx, core->mainGlobalObject());
    if (!global) return;
    // The engine calls in from outside script, so the global's realm has to be entered before
    // JS::Call.
    JSAutoRealm ar(cx, global);
    // Only an object is a this value; anything else is passed as undefined.
    if (!thisv.isObject()) thisv.setUndefined();
    JS::RootedValue rval(cx);
    // There is no script caller to pass an exception to, so a failure is reported here and the
    // engine carries on.
    if (!JS::Call(cx, thisv, fn, JS::HandleValueArray::empty(), &rval)) report_callback_failure(cx);
  }
};

// Makes the script-callback layers for nodes of the empty class name.
class JSLayerLoader : public mirelquarto::LayerLoader {
 public:
  static JSLayerLoader* create() {
    auto* loader = new JSLayerLoader();
    loader->autorelease();
    return loader;
  }

 protected:
  mirel2d::Node* makeNode(mirel2d::Node*, QRTReader*) override {
    QRTScriptCallbackProxy* proxy = QRTScriptCallbackProxy::create();
    // The owner is set before the layer is returned, so it is in place when the engine resolves
    // the layer's selectors. Without a read in progress, or with an owner that is not an object,
    // the proxy stays without one.
    if (proxy && read_owner && read_owner->isObject()) {
      // fromMarkedLocation requires a location the collector already knows. That holds because
      // read_owner points into the RootedValue of the running read_graph.
      JS::HandleValue owner = JS::HandleValue::fromMarkedLocation(read_owner);
      proxy->setOwner(owner);
    }
    return proxy;
  }
};

MX_NATIVE(js_mirelx_QRTReader_create) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* library = mirelquarto::NodeLoaderLibrary::getInstance();
  // The library is a shared instance, so this registration also affects other readers that use it,
  // and it is repeated with a fresh loader on each create.
  library->registerNodeLoader("", JSLayerLoader::create());
  auto* reader = new QRTReader(library, nullptr, nullptr, nullptr);
  // Drops the creating reference to the pool; the script object made on the next line is what can
  // keep the reader beyond it.
  reader->autorelease();
  args.rval().setObjectOrNull(wrap_native_object<QRTReader>(cx, reader));
  return true;
}

namespace {

// load and loadScene: file[, owner[, size]] read by the reader of `this`.
template <class Result>
bool read_graph(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, bool ownerNeedsNative,
                Result* (*read)(QRTReader*, const std::string&, Ref*, const mirel2d::Size*)) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* reader = jsb_native::this_native<QRTReader>(cx, args);
  if (!reader) return native_fail_invalid_this_plain(cx);
  if (argc == 0 || argc > 3) {
    return jsb_fail_reported(cx, "%s : wrong number of arguments: %u, was expecting 1 to 3", site.name, argc);
  }
  Ref* owner = nullptr;
  if (argc >= 2) {
    JSObject* obj = args[1].isObject() ? &args[1].toObject() : nullptr;
    // An owner may be a plain script object with no native behind it. load({...}) style owners
    // then go on with a null native owner and still receive callbacks, while loadScene passes
    // ownerNeedsNative and fails, also when the second argument is null.
    owner = obj ? object_native_as<Ref>(obj) : nullptr;
    if (!owner && ownerNeedsNative) return native_fail_invalid_this_plain(cx);
  }
  // The file name's and size's conversions may run script that lets go of
  // the reader or the owner.
  auto holdReader = jsb_native::held(reader);
  auto holdOwner = jsb_native::held(owner);
  std::string file;
  mirel2d::Size size;
  bool ok = jsval_to_std_string(cx, args[0], &file);
  // The conversion comes before && ok, so the size is converted even after the file name failed,
  // and the earlier failure is kept.
  if (argc == 3) ok = jsval_to_Size(cx, args[2], &size) && ok;
  if (!ok) return native_fail_args(cx, site);
  // An owner that is not an object is stored as undefined, which makeNode ignores. The root lives
  // to the end of this function and so outlasts the read.
  JS::RootedValue scriptOwner(cx, argc >= 2 && args[1].isObject() ? args[1] : JS::UndefinedValue());
  // Reads can nest when script run during one read starts another. Saving the old pointer lets the
  // outer read go on with its own owner.
  JS::Value* previous = read_owner;
  read_owner = scriptOwner.address();
  Result* made = read(reader, file, owner, argc == 3 ? &size : nullptr);
  // Has to be restored before returning: read_owner points into this stack frame and would dangle
  // afterwards.
  read_owner = previous;
  // A read that yields no node gives script null and not an exception.
  args.rval().setObjectOrNull(wrap_native_object<Result>(cx, made));
  return true;
}

// The three members share one name; the differing parameter types are what pick the right overload
// for each. Changing a type here changes which engine function is bound.
template <class Result, Result* (QRTReader::*One)(const char*), Result* (QRTReader::*Two)(const char*, Ref*),
          Result* (QRTReader::*Three)(const char*, Ref*, const mirel2d::Size&)>
Result* read_by_count(QRTReader* reader, const std::string& file, Ref* owner, const mirel2d::Size* size) {
  // A size selects the three-argument form even when the native owner is null. Without a size, a
  // null owner falls back to the form that takes the file name alone.
  if (size) return (reader->*Three)(file.c_str(), owner, *size);
  return owner ? (reader->*Two)(file.c_str(), owner) : (reader->*One)(file.c_str());
}

}  // namespace

MX_NATIVE(js_mirelx_QRTReader_readNodeGraphFromFile) {
  MX_SITE_UNNAMED("js_mirelx_QRTReader_readNodeGraphFromFile");
  // The false lets load accept an owner without a native object.
  return read_graph<mirel2d::Node>(
      cx, argc, vp, site, false,
      &read_by_count<mirel2d::Node, &QRTReader::readNodeGraphFromFile, &QRTReader::readNodeGraphFromFile,
                     &QRTReader::readNodeGraphFromFile>);
}

MX_NATIVE(js_mirelx_QRTReader_createSceneWithNodeGraphFromFile) {
  MX_SITE_UNNAMED("js_mirelx_QRTReader_createSceneWithNodeGraphFromFile");
  // The true makes loadScene refuse a second argument that has no native object; leaving the owner
  // out is still accepted.
  return read_graph<mirel2d::Scene>(
      cx, argc, vp, site, true,
      &read_by_count<mirel2d::Scene, &QRTReader::createSceneWithNodeGraphFromFile,
                     &QRTReader::createSceneWithNodeGraphFromFile, &QRTReader::createSceneWithNodeGraphFromFile>);
}

MX_NATIVE(js_mirelx_QRTAnimationManager_setCompletedAnimationCallback) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 0) {
    return jsb_fail_reported(
        cx,
        "js_mirelx_QRTAnimationManager_setCompletedAnimationCallback : wrong number of arguments: 0, was "
        "expecting 1 or 2");
  }
  // Holds the manager for the whole function, so it stays valid until the callback is installed.
  auto manager = jsb_native::held_this<QRTAnimationManager>(cx, args);
  if (!manager) return native_fail_invalid_this_plain(cx);
  auto* wrapper = new JSQRTAnimationWrapper(args.thisv());
  wrapper->autorelease();
  // The target comes first and the function second, as in setCompletedAnimationCallback(target,
  // fn). With one argument no function is set here, and animationCompleted returns early when it
  // finds none.
  wrapper->setCallbackThis(args[0]);
  if (argc >= 2) wrapper->setCallbackFunction(args[1]);
  // The wrapper has only its pool reference at this point, so it lives on only if the manager
  // retains it. The cast member pointer is valid because it is paired with a wrapper of that very
  // class.
  manager->setAnimationCompletedCallback(
      wrapper, static_cast<mirelquarto::SEL_QRTCallFunc>(&JSQRTAnimationWrapper::animationCompleted));
  return true;
}

// Needs the module's classes registered beforehand; the global is not used, because the class
// table already says where the rows go.
void register_quarto_manual_bindings(JSContext* cx, JS::HandleObject) { js_mirelx_quarto_define_later_rows(cx); }
