#include "bindings/network/jsb_socketio.h"

#include <array>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <unordered_map>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "network/SocketIO.h"

#define MX_SOURCE_PATH "manual/network/jsb_socketio"

using mirel2d::network::SIOClient;
using mirel2d::network::SocketIO;

namespace {

// Calls the handler registered for each event name. While its client may
// still hear from the server, the client's script object is held (through
// its pairing), and with it the handlers, its native references.
class JSB_SocketIODelegate : public SocketIO::SIODelegate {
 public:
  JSB_SocketIODelegate() { _handlers["default"] = nullptr; }

  void onConnect(SIOClient* client) override { dispatchEventToScript(client, "connect", std::string()); }
  void onMessage(SIOClient* client, const std::string& data) override {
    dispatchEventToScript(client, "message", data);
  }
  void onDisconnect(SIOClient* client) override {
    dispatchEventToScript(client, "disconnect", std::string());
    letGo(client);
  }
  void onError(SIOClient* client, const std::string& data) override {
    dispatchEventToScript(client, "error", data);
    if (client->getState() == SIOClient::State::DISCONNECTED) letGo(client);
  }
  void dispatchEventToScript(SIOClient* client, const std::string& name, const std::string& data) override;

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
  if (data.empty()) {
    args[0].setNull();
  } else {
    args[0].set(std_string_to_jsval(cx, data));
  }
  JS::RootedValue rval(cx);
  handler->invoke(1, args.begin(), &rval);
}

// A client whose script object is gone (collected, or its world ended)
// hears nothing more, is disconnected and given back. Its delegate, whose
// handlers are script's, goes to the caller.
SocketIO::SIODelegate* let_go_of_client(SIOClient* client) {
  if (!client) return nullptr;
  SocketIO::SIODelegate* delegate = client->getDelegate();
  client->clearDelegate();
  if (client->getState() != SIOClient::State::DISCONNECTED) client->disconnect();
  client->release();
  return delegate;
}

// The world's end frees the delegate at once: no collection is running.
void let_go_at_world_end(void* native) { delete let_go_of_client(static_cast<SIOClient*>(native)); }

// The client of an object of the SocketIO class only: the native of any other
// bound object is never taken for one. The check is by class: the class is
// registered uncounted (its objects hold their reference themselves), so no
// other class's ctor pairs one of its objects with an engine object.
SIOClient* client_of(const JS::CallArgs& args) {
  if (!args.thisv().isObject()) return nullptr;
  JSObject* obj = &args.thisv().toObject();
  if (!object_is_bound_as(obj, native_type_name<SIOClient>())) return nullptr;
  return static_cast<SIOClient*>(native_of_object(obj));
}

// The messages of these natives are the plain words, without the native's name.

bool js_mirelx_SocketIO_constructor(JSContext* cx, unsigned, JS::Value*) {
  return jsb_fail_reported(cx, "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead");
}

MX_NATIVE(js_mirelx_SocketIO_connect) {
  MX_SITE_UNNAMED("js_mirelx_SocketIO_connect");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 1 && argc != 2) return jsb_fail_reported(cx, "JSB SocketIO.connect: Wrong number of arguments");
  std::string uri;
  if (!jsval_to_std_string(cx, args[0], &uri)) return native_fail_args(cx, site);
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
  proxy_set_rooted(proxy, client->getState() != SIOClient::State::DISCONNECTED);
  if (proxy) proxy->atWorldEnd = &let_go_at_world_end;
  if (client->getDelegate() != delegate) delete delegate;
  args.rval().setObject(*obj);
  return true;
}

MX_NATIVE(js_mirelx_SocketIO_close) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return jsb_fail_reported(cx, "JSB SocketIO.close: Wrong number of arguments");
  args.rval().setUndefined();
  return true;
}

// What a client native does once `this` (and the count) are checked.
using ClientBody = bool (*)(JSContext*, const JS::CallArgs&, SIOClient*, const NativeSite&);

// The form of the client's natives: the client of `this`; for methods,
// exactly `count` arguments, a wrong count failing with the native's own
// message (raised without a log line); then the body.
template <ClientBody Body>
bool client_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, unsigned count,
                   const char* countMessage) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  SIOClient* client = client_of(args);
  if (!client) return native_fail_invalid_this(cx, site);
  if (countMessage && argc != count) return jsb_fail_reported(cx, "%s", countMessage);
  return Body(cx, args, client, site);
}

// A client method taking strings: each argument converted in order (the
// first that fails ends the call), then the one client call.
template <auto Call>
bool call_with_strings(JSContext* cx, const JS::CallArgs& args, SIOClient* client, const NativeSite& site) {
  std::array<std::string, jsb_bind::member_arity<Call>> text;
  for (size_t i = 0; i < text.size(); ++i)
    if (!jsval_to_std_string(cx, args[i], &text[i])) return native_fail_args(cx, site);
  std::apply([&](const auto&... each) { (client->*Call)(each...); }, text);
  args.rval().setUndefined();
  return true;
}

bool on_event(JSContext* cx, const JS::CallArgs& args, SIOClient* client, const NativeSite& site) {
  std::string name;
  if (!jsval_to_std_string(cx, args[0], &name)) return native_fail_args(cx, site);
  JS::RootedObject self(cx, &args.thisv().toObject());
  auto* delegate = static_cast<JSB_SocketIODelegate*>(client->getDelegate());
  if (delegate) {
    JS::RootedValue owner(cx, args.thisv());
    delegate->setHandler(name, std::make_shared<JSFunctionWrapper>(cx, self, args[1], owner));
  } else {
    mirel2d::log("SocketIO: on('%s') for a client that hears nothing any more is ignored", name.c_str());
  }
  JS::SetReservedSlot(self, 0, args[1]);
  args.rval().setObject(*self);
  return true;
}

bool get_tag(JSContext* cx, const JS::CallArgs& args, SIOClient* client, const NativeSite&) {
  args.rval().set(std_string_to_jsval(cx, client->getTag()));
  return true;
}

bool set_tag(JSContext* cx, const JS::CallArgs& args, SIOClient* client, const NativeSite& site) {
  std::string tag;
  if (!jsval_to_std_string(cx, args.get(0), &tag)) return native_fail_args(cx, site);
  client->setTag(tag);
  args.rval().setUndefined();
  return true;
}

// The kinds of the client's natives: a method of N arguments, one taking
// strings (N its client call's), and an accessor (no count).
template <ClientBody Body, unsigned N>
constexpr auto client_method(const char* countMessage) {
  return jsb_bind::bound<client_native<Body>, N>(N, countMessage);
}
template <auto Call>
constexpr auto string_method(const char* countMessage) {
  return client_method<call_with_strings<Call>, jsb_bind::member_arity<Call>>(countMessage);
}
template <ClientBody Body>
constexpr auto client_accessor() {
  return jsb_bind::bound<client_native<Body>>(0u, static_cast<const char*>(nullptr));
}

MX_BIND(js_mirelx_SocketIO_send, unnamed(string_method<&SIOClient::send>("Wrong number of arguments")))
MX_BIND(js_mirelx_SocketIO_emit,
        unnamed(string_method<&SIOClient::emit>("JSB SocketIO.emit: Wrong number of arguments")))
MX_BIND(js_mirelx_SocketIO_disconnect,
        unnamed(string_method<&SIOClient::disconnect>("JSB SocketIO.disconnect: Wrong number of arguments")))
MX_BIND(js_mirelx_SocketIO_on, unnamed(client_method<&on_event, 2>("JSB SocketIO.on: Wrong number of arguments")))
MX_BIND(_js_get_SIOClient_tag, unnamed(client_accessor<&get_tag>()))
MX_BIND(_js_set_SIOClient_tag, unnamed(client_accessor<&set_tag>()))

// The pairing ends with the object: the client (disconnected first if the
// world ended under it) is given back; the delegate holds script handlers,
// so it is freed after the collection, on the main thread.
void js_mirelx_SocketIO_finalize(JS::GCContext*, JSObject* obj) {
  if (JSProxy* proxy = proxy_for_object(obj)) {
    auto* client = static_cast<SIOClient*>(proxy->native);
    proxy_erase(proxy);
    SocketIO::SIODelegate* delegate = let_go_of_client(client);
    mirel2d::Director* director = mirel2d::Director::peekInstance();
    if (delegate && director && director->getScheduler())
      director->getScheduler()->performFunctionInMainThread([delegate] { delete delegate; });
  }
  bound_object_finalized(obj);
}

const JSClassOps js_mirelx_SocketIO_ops = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, js_mirelx_SocketIO_finalize, nullptr, nullptr, nullptr};

const JSPropertySpec js_mirelx_SocketIO_properties[] = {
    MX_PSGS("tag", _js_get_SIOClient_tag, _js_set_SIOClient_tag, kNativeFlags), JS_PS_END};
const JSFunctionSpec js_mirelx_SocketIO_methods[] = {MX_FN(SocketIO, send), MX_FN(SocketIO, emit),
                                                     MX_FN(SocketIO, disconnect), MX_FN(SocketIO, on), JS_FS_END};
const JSFunctionSpec js_mirelx_SocketIO_statics[] = {MX_FN(SocketIO, connect, 1), MX_FN(SocketIO, close, 0), JS_FS_END};

// The script class SocketIO stands for the engine's clients.
namespace socket_script {
using SocketIO = SIOClient;
}
MX_CLASS_TABLE(kSocketIOClasses, SOCKETIO_CLASSES)

}  // namespace

void register_socketio_bindings(JSContext* cx, JS::HandleObject global) {
  register_class_table(cx, global, kSocketIOClasses);
}
