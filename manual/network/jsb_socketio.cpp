/*
 * Lets scripts open socket.io connections and handle their events. connect pairs a native client
 * with one script object, which owns a reference to the client, and a JSB_SocketIODelegate keeps
 * the script functions by event name. An event goes from the client to the delegate, whose
 * dispatchEventToScript looks up the name and calls the function. The script object stays rooted
 * until the client is disconnected, and its finalizer then undoes the pairing.
 * register_socketio_bindings has to run before connect, which takes the class and prototype from
 * the type record made there.
 */
#include "network/jsb_socketio.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "ScriptingCore.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "js/PropertySpec.h"
#include "js_manual_conversions.h"
#include "js_manual_conversions_values.h"
#include "jsb_errors.h"
#include "jsb_holders.h"
#include "jsb_proxy.h"
#include "jsb_table_rows.h"
#include "jsb_type_registry.h"
#include "jsb_wrap.h"
#include "network/SocketIO.h"

using mirel2d::network::SIOClient;
using mirel2d::network::SocketIO;

namespace {

const char kSourcePath[] = "manual/network/jsb_socketio";

// Calls the handler registered for each event name. While its client may
// still hear from the server, the client's script object is held (through
// its pairing), and with it the handlers, its native references.
class JSB_SocketIODelegate : public SocketIO::SIODelegate {
 public:
  // A null entry counts the same as a missing one: dispatch returns without calling anything.
  JSB_SocketIODelegate() { _handlers["default"] = nullptr; }

  void onConnect(SIOClient* client) override { dispatchEventToScript(client, "connect", std::string()); }
  void onMessage(SIOClient* client, const std::string& data) override {
    dispatchEventToScript(client, "message", data);
  }
  // The script is told first and the root dropped afterwards, so the object and its handlers are
  // still held while the disconnect handler runs.
  void onDisconnect(SIOClient* client) override {
    dispatchEventToScript(client, "disconnect", std::string());
    letGo(client);
  }
  void onError(SIOClient* client, const std::string& data) override {
    dispatchEventToScript(client, "error", data);
    // An error does not have to end the connection. The root is dropped only if the client is
    // disconnected by now; otherwise later events still need the object.
    if (client->getState() == SIOClient::State::DISCONNECTED) letGo(client);
  }
  void dispatchEventToScript(SIOClient* client, const std::string& name, const std::string& data) override;

  // There is one function for each name, so a second on() with the same name replaces the first.
  void setHandler(const std::string& name, std::shared_ptr<JSFunctionWrapper> handler) {
    _handlers[name] = std::move(handler);
  }

 private:
  // Nothing more will come: the script object may be collected once the
  // script drops it.
  static void letGo(SIOClient* client) {
    if (JSProxy* proxy = proxy_for_native(client)) proxy_set_rooted(proxy, false);
  }

  std::unordered_map<std::string, std::shared_ptr<JSFunctionWrapper>> _handlers;
};

void JSB_SocketIODelegate::dispatchEventToScript(SIOClient* client, const std::string& name, const std::string& data) {
  // Without a paired script object there is nobody to tell. This also drops events that come while
  // connect is still running for a new client.
  if (!proxy_for_native(client)) return;
  auto found = _handlers.find(name);
  if (found == _handlers.end() || !found->second) return;
  std::shared_ptr<JSFunctionWrapper> handler = found->second;  // on() may replace it meanwhile
  JSContext* cx = handler->liveContext();
  ScriptingCore* core = ScriptingCore::peekInstance();
  if (!cx || !core || !core->mainGlobalObject()) return;
  JS::RootedObject global(cx, core->mainGlobalObject());
  JSAutoRealm realm(cx, global);
  JS::RootedValueArray<1> args(cx);
  // Empty data is handed over as null. That covers connect and disconnect, and a message with an
  // empty text looks the same to the handler.
  if (data.empty()) {
    args[0].setNull();
  } else {
    args[0].set(std_string_to_jsval(cx, data));
  }
  JS::RootedValue rval(cx);
  handler->invoke(1, args.begin(), &rval);
}

// The client of an object of the SocketIO class only: the native of any other
// bound object is never taken for one. (The class is registered uncounted,
// its objects holding their reference themselves, so the check is by class.)
SIOClient* client_of(const JS::CallArgs& args) {
  if (!args.thisv().isObject()) return nullptr;
  JSObject* obj = &args.thisv().toObject();
  if (!object_is_bound_as(obj, native_type_name<SIOClient>())) return nullptr;
  JSProxy* proxy = proxy_for_object(obj);
  // The cast from the untyped native pointer is right only because the class was checked above, so
  // that check must stay in front of it.
  return proxy ? static_cast<SIOClient*>(proxy->native) : nullptr;
}

bool invalid_native(JSContext* cx, int line, const char* function) {
  return jsb_fail_logged(cx, kSourcePath, line, function, "Invalid Native Object");
}

bool bad_arguments(JSContext* cx, int line, const char* function) {
  return jsb_fail_logged(cx, kSourcePath, line, function, "Error processing arguments");
}

// Expands into the body of a native: it needs parameters named cx, argc and vp, leaves args and
// client behind, and returns from the native with an error if this is not a paired client.
// __LINE__ is the line where the macro is used.
#define MX_SIO_CLIENT(function)                     \
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp); \
  SIOClient* client = client_of(args);              \
  if (!client) return invalid_native(cx, __LINE__, function);

bool js_mirelx_SocketIO_constructor(JSContext* cx, unsigned, JS::Value*) {
  return jsb_fail_reported(cx, "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead");
}

// One or two arguments are accepted, but only the first, the address, is read. The result is the
// client's script object, or null if there is no client or no object could be made.
bool js_mirelx_SocketIO_connect(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1 && argc != 2) return jsb_fail_reported(cx, "JSB SocketIO.connect: Wrong number of arguments");
  std::string uri;
  if (!jsval_to_std_string(cx, args[0], &uri)) return bad_arguments(cx, __LINE__, "js_mirelx_SocketIO_connect");
  // The delegate has to exist before the connection does, because connect takes it by reference.
  // Whether the client really took it is found out later by comparing getDelegate() with this
  // pointer; if it did not, the delegate is deleted here.
  auto* delegate = new (std::nothrow) JSB_SocketIODelegate();
  if (!delegate) return jsb_fail_reported(cx, "out of memory");
  SIOClient* client = SocketIO::connect(uri, *delegate);
  if (!client) {
    delete delegate;
    args.rval().setNull();
    return true;
  }
  if (JSProxy* proxy = proxy_for_native(client)) {
    // The same client again: this delegate is never used.
    if (client->getDelegate() != delegate) delete delegate;
    args.rval().setObject(*proxy->obj.get());
    return true;
  }
  NativeTypeRecord* record = native_type_find(native_type_name<SIOClient>());
  JS::RootedObject proto(cx, record && record->proto ? record->proto->get() : nullptr);
  // Made straight from the class and prototype in the type record, so the constructor, which
  // refuses every call, is not run.
  JS::RootedObject obj(cx, proto ? JS_NewObjectWithGivenProto(cx, record->jsClass, proto) : nullptr);
  if (!obj) {
    JS_ClearPendingException(cx);
    if (client->getDelegate() != delegate) delete delegate;
    args.rval().setNull();
    return true;
  }
  // The script object owns one reference: a paired client is never freed.
  client->retain();
  JSProxy* proxy = proxy_create(client, obj);
  // A client that is already disconnected is not rooted, since no later event could be counted on
  // to drop the root again.
  proxy_set_rooted(proxy, client->getState() != SIOClient::State::DISCONNECTED);
  if (client->getDelegate() != delegate) delete delegate;
  args.rval().setObject(*obj);
  return true;
}

bool js_mirelx_SocketIO_close(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return jsb_fail_reported(cx, "JSB SocketIO.close: Wrong number of arguments");
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_SocketIO_send(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("js_mirelx_SocketIO_send")
  if (argc != 1) return jsb_fail_reported(cx, "Wrong number of arguments");
  std::string text;
  if (!jsval_to_std_string(cx, args[0], &text)) return bad_arguments(cx, __LINE__, "js_mirelx_SocketIO_send");
  client->send(text);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_SocketIO_emit(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("js_mirelx_SocketIO_emit")
  if (argc != 2) return jsb_fail_reported(cx, "JSB SocketIO.emit: Wrong number of arguments");
  std::string name, payload;
  if (!jsval_to_std_string(cx, args[0], &name) || !jsval_to_std_string(cx, args[1], &payload))
    return bad_arguments(cx, __LINE__, "js_mirelx_SocketIO_emit");
  // Name and payload both go out as strings. They are converted first, so a value that cannot be
  // converted means that nothing is sent.
  client->emit(name, payload);
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_SocketIO_disconnect(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("js_mirelx_SocketIO_disconnect")
  if (argc != 0) return jsb_fail_reported(cx, "JSB SocketIO.disconnect: Wrong number of arguments");
  // If onDisconnect is called from within this, the root is dropped, but the this value of the
  // running call still holds the script object and with it the client's reference.
  client->disconnect();
  args.rval().setUndefined();
  return true;
}

bool js_mirelx_SocketIO_on(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("js_mirelx_SocketIO_on")
  if (argc != 2) return jsb_fail_reported(cx, "JSB SocketIO.on: Wrong number of arguments");
  std::string name;
  if (!jsval_to_std_string(cx, args[0], &name)) return bad_arguments(cx, __LINE__, "js_mirelx_SocketIO_on");
  JS::RootedObject self(cx, &args.thisv().toObject());
  // The cast is unchecked and relies on the client having got its delegate in
  // js_mirelx_SocketIO_connect.
  auto* delegate = static_cast<JSB_SocketIODelegate*>(client->getDelegate());
  if (delegate) {
    JS::RootedValue owner(cx, args.thisv());
    delegate->setHandler(name, std::make_shared<JSFunctionWrapper>(cx, self, args[1], owner));
  } else {
    mirel2d::log("SocketIO: on('%s') for a client that hears nothing any more is ignored", name.c_str());
  }
  // The slot has room for one function and is overwritten each time: after on('connect', f) and
  // on('message', g) it holds g. The handlers used for events are those in the delegate.
  JS::SetReservedSlot(self, 0, args[1]);
  // Returning the object allows calls to be chained, as in client.on(...).on(...).
  args.rval().setObject(*self);
  return true;
}

bool _js_get_SIOClient_tag(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("_js_get_SIOClient_tag")
  args.rval().set(std_string_to_jsval(cx, client->getTag()));
  return true;
}

bool _js_set_SIOClient_tag(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SIO_CLIENT("_js_set_SIOClient_tag")
  std::string tag;
  if (!jsval_to_std_string(cx, args.get(0), &tag)) return bad_arguments(cx, __LINE__, "_js_set_SIOClient_tag");
  client->setTag(tag);
  args.rval().setUndefined();
  return true;
}

#undef MX_SIO_CLIENT

// The pairing ends with the object: the client (disconnected first if the
// world ended under it) is given back; the delegate holds script handlers,
// so it is freed after the collection, on the main thread.
void js_mirelx_SocketIO_finalize(JS::GCContext*, JSObject* obj) {
  if (JSProxy* proxy = proxy_for_object(obj)) {
    auto* client = static_cast<SIOClient*>(proxy->native);
    // The order matters. The pairing goes first and the delegate is detached next, so that a
    // disconnect() from here cannot reach script code during a collection. release() then gives
    // back the reference taken in connect.
    proxy_erase(proxy);
    if (client) {
      SocketIO::SIODelegate* delegate = client->getDelegate();
      client->clearDelegate();
      if (client->getState() != SIOClient::State::DISCONNECTED) client->disconnect();
      client->release();
      mirel2d::Director* director = mirel2d::Director::peekInstance();
      if (delegate && director && director->getScheduler())
        director->getScheduler()->performFunctionInMainThread([delegate] { delete delegate; });
    }
  }
  bound_object_finalized(obj);
}

const JSClassOps kSocketIOOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, js_mirelx_SocketIO_finalize,
                                 nullptr, nullptr, nullptr};

const JSPropertySpec kSocketIOProperties[] = {
    JS_PSGS("tag", _js_get_SIOClient_tag, _js_set_SIOClient_tag, kNativeFlags), JS_PS_END};
const JSFunctionSpec kSocketIOMethods[] = {JS_FN("send", js_mirelx_SocketIO_send, 1, kNativeFlags),
                                           JS_FN("emit", js_mirelx_SocketIO_emit, 2, kNativeFlags),
                                           JS_FN("disconnect", js_mirelx_SocketIO_disconnect, 0, kNativeFlags),
                                           JS_FN("on", js_mirelx_SocketIO_on, 2, kNativeFlags), JS_FS_END};
// These two sit on the SocketIO constructor itself, while send, emit, disconnect and on belong to
// the client objects through the prototype.
const JSFunctionSpec kSocketIOStatics[] = {JS_FN("connect", js_mirelx_SocketIO_connect, 1, kNativeFlags),
                                           JS_FN("close", js_mirelx_SocketIO_close, 0, kNativeFlags), JS_FS_END};

}  // namespace

void register_socketio_bindings(JSContext* cx, JS::HandleObject global) {
  // A new record each time, freed with the type records of its world.
  auto* cls = static_cast<JSClass*>(std::calloc(1, sizeof(JSClass)));
  if (!cls) return;
  cls->name = "SocketIO";
  cls->flags = bound_class_flags(false);
  cls->cOps = &kSocketIOOps;
  JS::RootedObject proto(cx, JS_InitClass(cx, global, nullptr, cls, js_mirelx_SocketIO_constructor, 0,
                                          kSocketIOProperties, kSocketIOMethods, nullptr, kSocketIOStatics));
  if (!proto) {
    JS_ClearPendingException(cx);
    mirel2d::log("mx: class SocketIO could not be registered");
    // No type record has taken the class yet on this path, so it is freed here.
    std::free(cls);
    return;
  }
  register_native_type<SIOClient>(cx, cls, proto, nullptr);
  evaluate_anonymous_script(cx, global, "(function () { return SocketIO; })()");
}
