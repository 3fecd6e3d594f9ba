/*
 * Gives scripts a `WebSocket` class over the native socket. The constructor pairs a script object
 * with a new socket and roots it; script calls then reach the socket through `this`, and the
 * socket's notices come back through its delegate as calls of the script's handlers. That pairing
 * is the shared state: it is made before init, looked up at each notice, and erased by the close
 * notice or the finalizer, whichever comes first. The close notice also frees the socket and its
 * delegate. Registration fills the type record from which the constructor takes its class and
 * prototype.
 */
#include "network/jsb_websocket.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ScriptingCore.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "js/Array.h"
#include "js/ArrayBuffer.h"
#include "js/PropertySpec.h"
#include "js/experimental/TypedData.h"
#include "js_manual_conversions.h"
#include "js_manual_conversions_values.h"
#include "jsb_errors.h"
#include "jsb_native_shape.h"
#include "jsb_proxy.h"
#include "jsb_type_registry.h"
#include "network/WebSocket.h"

using mirel2d::network::WebSocket;

namespace {

const char kSourcePath[] = "manual/network/jsb_websocket";

// Turns the socket's notices into calls of the script object's handlers.
// The script object is not held here: the pairing keeps it reachable from
// construction until the close notice, and finds it.
class JSB_WebSocketDelegate : public WebSocket::Delegate {
 public:
  void onOpen(WebSocket* ws) override { notify(ws, "open", "onopen", nullptr); }
  void onMessage(WebSocket* ws, const WebSocket::Data& data) override { notify(ws, "message", "onmessage", &data); }
  void onError(WebSocket* ws, const WebSocket::ErrorCode&) override { notify(ws, "error", "onerror", nullptr); }

  // The last notice of a socket. The script hears of it only while a scene is running and the
  // script engine exists; in either case the pairing is erased and both native objects are freed.
  void onClose(WebSocket* ws) override {
    JSProxy* proxy = proxy_for_native(ws);
    if (proxy) {
      mirel2d::Director* director = mirel2d::Director::getInstance();
      if (director && director->getRunningScene() && mirel2d::ScriptEngineManager::getInstance())
        notify(ws, "close", "onclose", nullptr);
      // The handler may have ended the world: look the pairing up again.
      if (JSProxy* still = proxy_for_native(ws)) proxy_erase(still);
    }
    // A socket whose script object went first is freed here all the same.
    delete ws;
    // The constructor makes one delegate for each socket and keeps no pointer to it after init, so
    // the delegate has to free itself. No member may be touched after this.
    delete this;
  }

 private:
  void notify(WebSocket* ws, const char* type, const char* handler, const WebSocket::Data* message);
};

// Builds an event object with a `type`, plus `data` for messages, and passes it to the named
// handler of the paired object. Without a pairing or a running engine the notice is dropped.
// Failed allocations also drop it, with the exception cleared, because no script caller is waiting
// to receive it.
void JSB_WebSocketDelegate::notify(WebSocket* ws, const char* type, const char* handler,
                                   const WebSocket::Data* message) {
  JSProxy* proxy = proxy_for_native(ws);
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!proxy || !core || !core->mainGlobalObject() || !mirel2d::Director::getInstance() ||
      !mirel2d::ScriptEngineManager::getInstance())
    return;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  // Notices come from native code, and objects can only be made inside a realm, so the main
  // global's is entered first.
  JSAutoRealm realm(cx, global);
  // Rooted separately from the pairing, so the object outlives the call even if its handler causes
  // the pairing to be erased.
  JS::RootedValue owner(cx, JS::ObjectValue(*proxy->obj.get()));
  JS::RootedObject event(cx, JS_NewPlainObject(cx));
  if (!event) {
    JS_ClearPendingException(cx);
    return;
  }
  JS::RootedValue value(cx, std_string_to_jsval(cx, type));
  JS_SetProperty(cx, event, "type", value);
  if (message) {
    // A negative length counts as 0; cast directly, -1 would become the largest size_t.
    const size_t len = message->len > 0 ? static_cast<size_t>(message->len) : 0;
    if (message->isBinary) {
      JS::RootedObject buffer(cx, JS::NewArrayBuffer(cx, len));
      if (!buffer) {
        JS_ClearPendingException(cx);
        return;
      }
      if (len > 0 && message->bytes) {
        // The data pointer holds only while no collection can run, so nothing but the copy belongs
        // in this scope.
        JS::AutoCheckCannotGC nogc;
        bool shared = false;
        uint8_t* bytes = JS::GetArrayBufferData(buffer, &shared, nogc);
        if (bytes) std::memcpy(bytes, message->bytes, len);
      }
      value.setObject(*buffer);
    } else {
      // The whole text, NUL bytes included: the engine has checked it is UTF-8.
      value = len > 0 ? charptr_to_jsval(cx, message->bytes, static_cast<int>(len))
                      : JS::StringValue(JS_GetEmptyString(cx));
      // Zero-length text has already become an empty string above, so it is not mistaken for a
      // failed conversion here.
      if (value.isNullOrUndefined()) {
        mirel2d::log("WebSocket: a text message could not be decoded; closing");
        ws->closeAsync();
        return;
      }
    }
    JS_SetProperty(cx, event, "data", value);
  }
  JS::RootedValueArray<1> args(cx);
  args[0].setObject(*event);
  JS::RootedValue rval(cx);
  core->callFunctionByName(owner, handler, args, &rval);
}

// Returns null when `this` is a primitive or no socket is found for it; the natives below turn
// that into a script error before using the pointer.
WebSocket* socket_of(JSContext* cx, const JS::CallArgs& args) {
  if (!args.thisv().isObject()) return nullptr;
  (void)cx;
  // Checked by class: the native of another bound object is never taken for a socket.
  return object_native_as<WebSocket>(&args.thisv().toObject());
}

// The line number comes from the caller, since `__LINE__` in here would name this helper instead
// of the failing native.
bool invalid_native(JSContext* cx, int line, const char* function) {
  return jsb_fail_logged(cx, kSourcePath, line, function, "Invalid Native Object");
}

bool js_mirelx_extension_WebSocket_send(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  WebSocket* ws = socket_of(cx, args);
  if (!ws) return invalid_native(cx, __LINE__, "js_mirelx_extension_WebSocket_send");
  if (argc != 1) return jsb_fail_reported(cx, "wrong number of arguments: %d, was expecting %d", argc, 1);
  if (args[0].isString()) {
    std::string text;
    if (!jsval_to_std_string(cx, args[0], &text))
      return jsb_fail_logged(cx, kSourcePath, __LINE__, "js_mirelx_extension_WebSocket_send",
                             "Error processing arguments");
    ws->send(text);
  } else if (args[0].isObject()) {
    JS::RootedObject obj(cx, &args[0].toObject());
    // The bytes are copied out first, so that the send below runs after the no-collection scope
    // has ended and does not read from script-owned storage.
    std::vector<unsigned char> bytes;
    {
      JS::AutoCheckCannotGC nogc;
      bool shared = false;
      if (JS::IsArrayBufferObject(obj)) {
        const uint8_t* data = JS::GetArrayBufferData(obj, &shared, nogc);
        if (data) bytes.assign(data, data + JS::GetArrayBufferByteLength(obj));
      } else if (JS_IsArrayBufferViewObject(obj)) {
        // A view sends just its own window, counted in bytes: a Uint16Array of 3 elements at
        // offset 4 of a 16-byte buffer gives 6 bytes, starting at the fifth.
        const auto* data = static_cast<const uint8_t*>(JS_GetArrayBufferViewData(obj, &shared, nogc));
        if (data) bytes.assign(data, data + JS_GetArrayBufferViewByteLength(obj));
      }
    }
    ws->send(bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(bytes.size()));
  } else {
    return jsb_fail_reported(cx, "data type to be sent is unsupported.");
  }
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_extension_WebSocket_close(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  WebSocket* ws = socket_of(cx, args);
  if (!ws) return invalid_native(cx, __LINE__, "js_mirelx_extension_WebSocket_close");
  if (argc != 0) return jsb_fail_reported(cx, "wrong number of arguments: %d, was expecting %d", argc, 0);
  // This only asks for the close. The pairing and the socket stay until onClose runs.
  ws->closeAsync();
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_extension_WebSocket_get_readyState(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  WebSocket* ws = socket_of(cx, args);
  if (!ws) return invalid_native(cx, __LINE__, "js_mirelx_extension_WebSocket_get_readyState");
  // The native enum value goes out unchanged, so its order must match the constants 0 to 3 that
  // registration puts on the constructor.
  args.rval().setInt32(static_cast<int>(ws->getReadyState()));
  return true;
}

// Appends to `out`: one entry for a string, one per element for an array, so ["chat", "v2"] gives
// two. An object that is not an array, or an element that cannot be converted, makes it return
// false, and the constructor then fails too.
bool protocol_list(JSContext* cx, JS::HandleValue v, std::vector<std::string>* out) {
  if (v.isString()) {
    std::string protocol;
    if (!jsval_to_std_string(cx, v, &protocol))
      return jsb_fail_logged(cx, kSourcePath, __LINE__, "js_mirelx_extension_WebSocket_constructor",
                             "Error processing arguments");
    out->push_back(protocol);
    return true;
  }
  if (!v.isObject()) return true;  // numbers, booleans, null: no protocol
  JS::RootedObject obj(cx, &v.toObject());
  bool isArray = false;
  if (!JS::IsArrayObject(cx, obj, &isArray)) return false;
  if (!isArray)
    return jsb_fail_logged(cx, kSourcePath, __LINE__, "js_mirelx_extension_WebSocket_constructor",
                           "Object must be an array");
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, obj, &length)) return false;
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    std::string protocol;
    if (!JS_GetElement(cx, obj, i, &element) || !jsval_to_std_string(cx, element, &protocol))
      return jsb_fail_logged(cx, kSourcePath, __LINE__, "js_mirelx_extension_WebSocket_constructor",
                             "Error processing arguments");
    out->push_back(protocol);
  }
  return true;
}

bool js_mirelx_extension_WebSocket_constructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1 && argc != 2) return jsb_fail_reported(cx, "wrong number of arguments: %d, was expecting %d", argc, 1);
  std::string url;
  if (!jsval_to_std_string(cx, args[0], &url))
    return jsb_fail_logged(cx, kSourcePath, __LINE__, "js_mirelx_extension_WebSocket_constructor",
                           "Error processing arguments");
  NativeTypeRecord* record = native_type_find(native_type_name<WebSocket>());
  JS::RootedObject proto(cx, record && record->proto ? record->proto->get() : nullptr);
  JS::RootedObject obj(cx, proto ? JS_NewObjectWithGivenProto(cx, record->jsClass, proto) : nullptr);
  if (!obj) {
    JS_ClearPendingException(cx);
    args.rval().setNull();
    return true;
  }
  std::vector<std::string> protocols;
  if (argc == 2 && !protocol_list(cx, args[1], &protocols)) return false;

  constexpr unsigned kFixed = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
  JS::RootedValue empty(cx, JS::StringValue(JS_GetEmptyString(cx)));
  // `URL` keeps the argument as the script passed it, while the converted copy in `url` goes to
  // the socket. Both properties are fixed, so later writes by the script cannot make them differ
  // from what was set here.
  if (!JS_DefineProperty(cx, obj, "URL", args[0], kFixed) || !JS_DefineProperty(cx, obj, "protocol", empty, kFixed))
    return false;

  auto* ws = new (std::nothrow) WebSocket();
  auto* delegate = new (std::nothrow) JSB_WebSocketDelegate();
  // Deleting null does nothing, so when just one of the two allocations fails the other is still
  // released.
  if (!ws || !delegate) {
    delete ws;
    delete delegate;
    args.rval().setNull();
    return true;
  }
  // Paired and held before init: a failing init still ends with its close notice.
  JSProxy* proxy = proxy_create(ws, obj);
  proxy_set_rooted(proxy, true);
  // Leaving out the second argument passes null, whereas `null` or `[]` passes a pointer to an
  // empty list.
  ws->init(*delegate, url, argc == 2 ? &protocols : nullptr);
  args.rval().setObject(*obj);
  return true;
}

// The collector only gets here for an object whose socket has closed, or
// when the world ends.
void js_mirelx_extension_WebSocket_finalize(JS::GCContext*, JSObject* obj) {
  if (JSProxy* proxy = proxy_for_object(obj)) {
    auto* ws = static_cast<WebSocket*>(proxy->native);
    // Erased before the close is requested, so the close notice finds no pairing and calls no
    // handler on a dead object, yet still frees the socket. The native pointer is read first
    // because it comes from the proxy.
    proxy_erase(proxy);
    if (ws && ws->getReadyState() != WebSocket::State::CLOSED) ws->closeAsync();
  }
  bound_object_finalized(obj);
}

// The slots are positional: finalize is the seventh of ten.
const JSClassOps kWebSocketOps = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, js_mirelx_extension_WebSocket_finalize,
    nullptr, nullptr, nullptr};

const JSPropertySpec kWebSocketProperties[] = {
    JS_PSG("readyState", js_mirelx_extension_WebSocket_get_readyState, kNativeFlags), JS_PS_END};
const JSFunctionSpec kWebSocketMethods[] = {JS_FN("send", js_mirelx_extension_WebSocket_send, 1, kNativeFlags),
                                            JS_FN("close", js_mirelx_extension_WebSocket_close, 0, kNativeFlags),
                                            JS_FS_END};

}  // namespace

void register_websocket_bindings(JSContext* cx, JS::HandleObject global) {
  // A new record each time, freed with the type records of its world.
  auto* cls = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  if (!cls) return;
  cls->name = "WebSocket";
  cls->flags = bound_class_flags(false);
  cls->cOps = &kWebSocketOps;
  JS::RootedObject proto(cx, JS_InitClass(cx, global, nullptr, cls, js_mirelx_extension_WebSocket_constructor, 0,
                                          kWebSocketProperties, kWebSocketMethods, nullptr, nullptr));
  if (!proto) {
    JS_ClearPendingException(cx);
    mirel2d::log("mx: class WebSocket could not be registered");
    // No type record has taken the class over yet, so it is released here.
    std::free(cls);
    return;
  }
  register_native_type<WebSocket>(cx, cls, proto, nullptr);

  // JS_InitClass returns the prototype, so the constructor is fetched by evaluating its name.
  JS::RootedValue ctorValue(cx, evaluate_anonymous_script(cx, global, "(function () { return WebSocket; })()"));
  if (!ctorValue.isObject()) return;
  JS::RootedObject ctor(cx, &ctorValue.toObject());
  constexpr unsigned kConstant = JSPROP_ENUMERATE | JSPROP_READONLY | JSPROP_PERMANENT;
  const char* const names[] = {"CONNECTING", "OPEN", "CLOSING", "CLOSED"};
  // The index is the value: CONNECTING 0, OPEN 1, CLOSING 2, CLOSED 3. They sit on the
  // constructor, not on the instances.
  for (int i = 0; i < 4; ++i) JS_DefineProperty(cx, ctor, names[i], i, kConstant);
}
