#include "bindings/network/jsb_websocket.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "js/Array.h"
#include "js/ArrayBuffer.h"
#include "js/PropertySpec.h"
#include "js/experimental/TypedData.h"
#include "network/WebSocket.h"

#define MX_SOURCE_PATH "manual/network/jsb_websocket"

using mirel2d::network::WebSocket;

namespace {

// Turns the socket's notices into calls of the script object's handlers.
// The script object is not held here: the pairing keeps it reachable from
// construction until the close notice, and finds it.
class JSB_WebSocketDelegate : public WebSocket::Delegate {
 public:
  void onOpen(WebSocket* ws) override { notify(ws, "open", "onopen", nullptr); }
  void onMessage(WebSocket* ws, const WebSocket::Data& data) override { notify(ws, "message", "onmessage", &data); }
  void onError(WebSocket* ws, const WebSocket::ErrorCode&) override { notify(ws, "error", "onerror", nullptr); }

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
    delete this;
  }

 private:
  void notify(WebSocket* ws, const char* type, const char* handler, const WebSocket::Data* message);
};

void JSB_WebSocketDelegate::notify(WebSocket* ws, const char* type, const char* handler,
                                   const WebSocket::Data* message) {
  JSProxy* proxy = proxy_for_native(ws);
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!proxy || !core || !core->mainGlobalObject() || !mirel2d::Director::getInstance() ||
      !mirel2d::ScriptEngineManager::getInstance())
    return;
  JSContext* cx = core->scriptContext();
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm realm(cx, global);
  JS::RootedValue owner(cx, JS::ObjectValue(*proxy->obj.get()));
  JS::RootedObject event(cx, JS_NewPlainObject(cx));
  if (!event) {
    JS_ClearPendingException(cx);
    return;
  }
  JS::RootedValue value(cx, std_string_to_jsval(cx, type));
  JS_SetProperty(cx, event, "type", value);
  if (message) {
    const size_t len = message->len > 0 ? static_cast<size_t>(message->len) : 0;
    if (message->isBinary) {
      JS::RootedObject buffer(cx, JS::NewArrayBuffer(cx, len));
      if (!buffer) {
        JS_ClearPendingException(cx);
        return;
      }
      if (len > 0 && message->bytes) {
        JS::AutoCheckCannotGC nogc;
        bool shared = false;
        uint8_t* bytes = JS::GetArrayBufferData(buffer, &shared, nogc);
        if (bytes) std::memcpy(bytes, message->bytes, len);
      }
      value.setObject(*buffer);
    } else {
      // The whole text, NUL bytes included: the engine has checked it is UTF-8.
      // One longer than a length of int is longer than any script string.
      if (len > static_cast<size_t>(INT_MAX)) {
        value.setNull();
      } else {
        value = len > 0 ? charptr_to_jsval(cx, message->bytes, static_cast<int>(len))
                        : JS::StringValue(JS_GetEmptyString(cx));
      }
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

// A socket whose script object is gone (collected, or its world ended)
// closes; its close notice, which finds no pairing, frees it.
void close_unpaired_socket(void* native) {
  auto* ws = static_cast<WebSocket*>(native);
  if (ws && ws->getReadyState() != WebSocket::State::CLOSED) ws->closeAsync();
}

// The messages of these natives are the plain words, without the native's
// name; `this` is checked by class, so the native of another bound object is
// never taken for a socket.

bool send_message(JSContext* cx, const JS::CallArgs& args, WebSocket* ws, const NativeSite& site) {
  if (args[0].isString()) {
    std::string text;
    if (!jsval_to_std_string(cx, args[0], &text)) return native_fail_args(cx, site);
    ws->send(text);
  } else if (args[0].isObject()) {
    JS::RootedObject obj(cx, &args[0].toObject());
    std::vector<unsigned char> bytes;
    {
      JS::AutoCheckCannotGC nogc;
      bool shared = false;
      if (JS::IsArrayBufferObject(obj)) {
        const uint8_t* data = JS::GetArrayBufferData(obj, &shared, nogc);
        if (data) bytes.assign(data, data + JS::GetArrayBufferByteLength(obj));
      } else if (JS_IsArrayBufferViewObject(obj)) {
        const auto* data = static_cast<const uint8_t*>(JS_GetArrayBufferViewData(obj, &shared, nogc));
        if (data) bytes.assign(data, data + JS_GetArrayBufferViewByteLength(obj));
      }
    }
    // The engine takes a binary message's length as an unsigned int.
    if (bytes.size() > UINT_MAX) return jsb_fail_reported(cx, "data too large to be sent.");
    ws->send(bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(bytes.size()));
  } else {
    return jsb_fail_reported(cx, "data type to be sent is unsupported.");
  }
  args.rval().setUndefined();
  return true;
}

bool close_socket(JSContext*, const JS::CallArgs& args, WebSocket* ws, const NativeSite&) {
  ws->closeAsync();
  args.rval().setUndefined();
  return true;
}

MX_BIND(js_mirelx_extension_WebSocket_send, unnamed(on_this<&send_message, 1>()))
MX_BIND(js_mirelx_extension_WebSocket_close, unnamed(on_this<&close_socket, 0>()))

MX_NATIVE(js_mirelx_extension_WebSocket_get_readyState) {
  MX_SITE_UNNAMED("js_mirelx_extension_WebSocket_get_readyState");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  WebSocket* ws = jsb_native::this_native<WebSocket>(cx, args);
  if (!ws) return native_fail_invalid_this(cx, site);
  args.rval().setInt32(static_cast<int>(ws->getReadyState()));
  return true;
}

constexpr uint32_t kMaxProtocols = 1024;

// The protocols argument of the constructor: a string or an array of strings.
bool protocol_list(JSContext* cx, const NativeSite& site, JS::HandleValue v, std::vector<std::string>* out) {
  if (v.isString()) {
    std::string protocol;
    if (!jsval_to_std_string(cx, v, &protocol)) return native_fail_args(cx, site);
    out->push_back(protocol);
    return true;
  }
  if (!v.isObject()) return true;  // numbers, booleans, null: no protocol
  JS::RootedObject obj(cx, &v.toObject());
  bool isArray = false;
  if (!JS::IsArrayObject(cx, obj, &isArray)) return false;
  if (!isArray) return native_fail_message(cx, site, "Object must be an array");
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, obj, &length)) return false;
  // A sparse array may claim four billion of them, each read and kept.
  if (length > kMaxProtocols) return native_fail_message(cx, site, "Too many protocols (1024 at most)");
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    std::string protocol;
    if (!JS_GetElement(cx, obj, i, &element) || !jsval_to_std_string(cx, element, &protocol))
      return native_fail_args(cx, site);
    out->push_back(protocol);
  }
  return true;
}

MX_NATIVE(js_mirelx_extension_WebSocket_constructor) {
  MX_SITE_UNNAMED("js_mirelx_extension_WebSocket_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1 && argc != 2) return native_fail_count(cx, site, argc, 1);
  std::string url;
  if (!jsval_to_std_string(cx, args[0], &url)) return native_fail_args(cx, site);
  NativeTypeRecord* record = native_type_find(native_type_name<WebSocket>());
  JS::RootedObject proto(cx, record && record->proto ? record->proto->get() : nullptr);
  JS::RootedObject obj(cx, proto ? JS_NewObjectWithGivenProto(cx, record->jsClass, proto) : nullptr);
  if (!obj) {
    JS_ClearPendingException(cx);
    args.rval().setNull();
    return true;
  }
  std::vector<std::string> protocols;
  if (argc == 2 && !protocol_list(cx, site, args[1], &protocols)) return false;
  JS::RootedValue empty(cx, JS::StringValue(JS_GetEmptyString(cx)));
  if (!JS_DefineProperty(cx, obj, "URL", args[0], kConstantFlags) ||
      !JS_DefineProperty(cx, obj, "protocol", empty, kConstantFlags))
    return false;

  auto* ws = new (std::nothrow) WebSocket();
  auto* delegate = new (std::nothrow) JSB_WebSocketDelegate();
  if (!ws || !delegate) {
    delete ws;
    delete delegate;
    args.rval().setNull();
    return true;
  }
  // Paired and held before init: a failing init still ends with its close notice.
  JSProxy* proxy = proxy_create(ws, obj);
  proxy_set_rooted(proxy, true);
  if (proxy) proxy->atWorldEnd = &close_unpaired_socket;
  ws->init(*delegate, url, argc == 2 ? &protocols : nullptr);
  args.rval().setObject(*obj);
  return true;
}

// The collector only gets here for an object whose socket has closed, or
// when the world ends.
void js_mirelx_extension_WebSocket_finalize(JS::GCContext*, JSObject* obj) {
  if (JSProxy* proxy = proxy_for_object(obj)) {
    void* ws = proxy->native;
    proxy_erase(proxy);
    close_unpaired_socket(ws);
  }
  bound_object_finalized(obj);
}

const JSClassOps js_mirelx_extension_WebSocket_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, js_mirelx_extension_WebSocket_finalize,
    nullptr, nullptr, nullptr};

const JSPropertySpec js_mirelx_extension_WebSocket_properties[] = {
    MX_PSG("readyState", js_mirelx_extension_WebSocket_get_readyState, kNativeFlags), JS_PS_END};
const JSFunctionSpec js_mirelx_extension_WebSocket_methods[] = {MX_FN_AS("send", js_mirelx_extension_WebSocket_send),
                                                                MX_FN_AS("close", js_mirelx_extension_WebSocket_close),
                                                                JS_FS_END};

#undef MX_BIND_PREFIX
#define MX_BIND_PREFIX js_mirelx_extension_
MX_CLASS_TABLE(kWebSocketClasses, WEBSOCKET_CLASSES)

}  // namespace

void register_websocket_bindings(JSContext* cx, JS::HandleObject global) {
  register_class_table(cx, global, kWebSocketClasses);
  if (!js_mirelx_extension_WebSocket_prototype) return;
  JS::RootedObject proto(cx, js_mirelx_extension_WebSocket_prototype);
  JS::RootedObject ctor(cx, JS_GetConstructor(cx, proto));
  if (!ctor) {
    JS_ClearPendingException(cx);
    return;
  }
  const char* const names[] = {"CONNECTING", "OPEN", "CLOSING", "CLOSED"};
  for (int i = 0; i < 4; ++i) JS_DefineProperty(cx, ctor, names[i], i, kConstantFlags);
}
