#include "bindings/network/jsb_xmlhttprequest.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/ArrayBuffer.h"
#include "js/JSON.h"
#include "js/PropertySpec.h"
#include "js/experimental/TypedData.h"
#include "jsfriendapi.h"
#include "network/BodyBuffer.h"
#include "network/HttpClient.h"

using mirel2d::network::HttpClient;
using mirel2d::network::HttpRequest;
using mirel2d::network::HttpResponse;

// The handler functions of one request. They stay reachable as native
// references of the request's script object (so they live and die with it);
// here they are only watched. Not one JSFunctionWrapper per handler: one
// function may serve several handlers and is registered with the request
// once, let go only with the last of them; and handlers run without `this`.
//
// Beside them, the text of the last answer, made once however often it is
// read. A string leads nowhere, so holding it cannot keep the request alive;
// the objects scripts get of an answer (ArrayBuffer, parsed JSON) are made
// afresh on each read and never held here, as they may point back at it.
class XhrHandlers : public TracedHolder {
 public:
  HeldValue fn[MinXmlHttpRequest::kHandlerCount];
  HeldValue text;

  void trace(JSTracer* trc) override {
    for (HeldValue& h : fn) h.trace(trc, false, "XMLHttpRequest handler");
    traceHeld(trc, true, {&text}, "XMLHttpRequest response text");
  }
  void sweep(JSTracer* trc) override {
    for (HeldValue& h : fn) h.sweep(trc);
    sweepHeld(trc, {&text});
  }
  void forgetWorld() override {
    for (HeldValue& h : fn) h.set(JS::UndefinedValue());
    forgetResponse();
  }
  void forgetResponse() { text.set(JS::UndefinedValue()); }
  bool holds(const JS::Value& v, int except) const {
    for (int i = 0; i < MinXmlHttpRequest::kHandlerCount; ++i)
      if (i != except && fn[i].get() == v) return true;
    return false;
  }
};

namespace {

// The failures of this class, each with its fixed text.
enum class XhrError {
  InvalidObjectCall,
  InvalidGetter,
  InvalidSetter,
  InvalidCall,
  NoString,
  InvalidResponseType,
  InvalidMethod,
  InvalidHeaderName,
  InvalidHeaderValue,
  NotOpened,
};
const char* const kXhrMessages[] = {
    "Invalid object call for function %s",
    "Invalid getter call for property %s",
    "Invalid setter call for property %s",
    "invalid call: %s",
    "Error trying to create JSString from data",
    "Invalid response type",
    "Invalid request method: %s",
    "Invalid request header name: %s",
    "Invalid request header value for %s",
    "Invalid state: %s needs an opened request",
};

// Every failure raises a catchable error: a native failing without one
// would stop the running script outright.
bool fail(JSContext* cx, XhrError error, const std::string& detail = std::string()) {
  return jsb_fail_reported(cx, kXhrMessages[static_cast<int>(error)], detail.c_str());
}

// RFC 9110 token characters: what a method or a header name may consist of.
bool is_token(const std::string& text) {
  static const char kExtra[] = "!#$%&'*+-.^_`|~";
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && !std::strchr(kExtra, c)) return false;
  return true;
}

// A header value must not end the header line early or smuggle another one.
bool is_header_value(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool to_text(JSContext* cx, JS::HandleValue v, std::string* out) {
  JS::RootedString str(cx, v.isString() ? v.toString() : JS::ToString(cx, v));
  if (!str) return false;
  JSEncodedString encoded(str, cx);
  *out = encoded.str();
  return true;
}

HttpRequest::Type type_of_method(const std::string& method) {
  if (method == "get" || method == "GET") return HttpRequest::Type::GET;
  if (method == "post" || method == "POST") return HttpRequest::Type::POST;
  if (method == "put" || method == "PUT") return HttpRequest::Type::PUT;
  if (method == "delete" || method == "DELETE") return HttpRequest::Type::DELETE;
  return HttpRequest::Type::UNKNOWN;
}

}  // namespace

// ---------------------------------------------------------------------------

MinXmlHttpRequest::MinXmlHttpRequest(JSContext* cx) : _cx(cx), _handlers(new XhrHandlers()), _httpRequest(nullptr) {
  auto* request = new HttpRequest();
  _httpRequest.reset(request);
  request->release();
}

MinXmlHttpRequest::~MinXmlHttpRequest() {
  // The handlers are native references of the script object, which is gone
  // or going: nothing to unregister.
  delete _handlers;
}

JS::Value MinXmlHttpRequest::handler(Handler which) const {
  JS::Value v = _handlers->fn[which].get();
  return v.isObject() ? v : JS::NullValue();
}

void MinXmlHttpRequest::setHandler(JSContext*, JS::HandleObject self, Handler which, JS::HandleValue fn) {
  if (!fn.isObject()) return;  // once set, a handler is replaced, never cleared
  JS::RootedValue owner(_cx, JS::ObjectValue(*self));
  JS::RootedValue old(_cx, _handlers->fn[which].get());
  if (old == fn) return;
  // Registered once per request however many handlers share it, and
  // unregistered when the last of them lets it go.
  if (!_handlers->holds(fn, which)) add_native_ref(owner, fn);
  _handlers->fn[which].set(fn);
  if (old.isObject() && !_handlers->holds(old, -1)) remove_native_ref(owner, old);
}

void MinXmlHttpRequest::setInFlight(bool inFlight) {
  _inFlight = inFlight;
  if (JSProxy* proxy = proxy_for_native(this)) proxy_set_rooted(proxy, inFlight);
}

void MinXmlHttpRequest::stopTransfer() {
  if (_sentRequest) {
    mirel2d::RefPtr<HttpRequest> sent = std::move(_sentRequest);
    HttpClient::getInstance()->cancel(sent.get());
  }
}

void MinXmlHttpRequest::setResponseBody(mirel2d::network::BodyBuffer body) {
  _responseBody = std::move(body);
  _handlers->forgetResponse();
}

bool MinXmlHttpRequest::open(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return fail(cx, XhrError::InvalidCall, "MinXmlHttpRequest::open");
  std::string method, url;
  if (!to_text(cx, args[0], &method) || !to_text(cx, args[1], &url)) return false;
  if (argc >= 3) (void)JS::ToBoolean(args[2]);  // always asynchronous
  if (!is_token(method)) return fail(cx, XhrError::InvalidMethod, method);
  // Whatever ran before is given up; this request starts afresh.
  stopTransfer();
  _url = url;
  _method = method;
  if (_url.size() > 5 && _url.compare(_url.size() - 5, 5, ".json") == 0) _responseType = kJson;
  auto* request = new HttpRequest();
  _httpRequest.reset(request);
  request->release();
  request->setRequestType(type_of_method(method));
  request->setMethodText(method);
  request->setUrl(_url);
  std::printf("[XMLHttpRequest] %s %s\n", _method.c_str(), _url.c_str());
  std::fflush(stdout);
  _readyState = 1;
  _status = 0;
  _aborted = false;
  _requestHeaders.clear();
  if (_inFlight) setInFlight(false);
  args.rval().setUndefined();
  return true;
}

bool MinXmlHttpRequest::send(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  _responseHeaders.clear();
  _errorFlag = false;
  std::string body;
  if (argc == 1) {
    if (args[0].isString()) {
      if (!to_text(cx, args[0], &body)) return false;
      body.resize(std::strlen(body.c_str()));  // up to the first NUL
    } else if (args[0].isObject()) {
      JS::RootedObject obj(cx, &args[0].toObject());
      JS::AutoCheckCannotGC nogc;
      bool shared = false;
      if (JS::IsArrayBufferObject(obj)) {
        const uint8_t* data = JS::GetArrayBufferData(obj, &shared, nogc);
        if (data) body.assign(reinterpret_cast<const char*>(data), JS::GetArrayBufferByteLength(obj));
      } else if (JS_IsArrayBufferViewObject(obj)) {
        const void* data = JS_GetArrayBufferViewData(obj, &shared, nogc);
        if (data) body.assign(static_cast<const char*>(data), JS_GetArrayBufferViewByteLength(obj));
      } else {
        return fail(cx, XhrError::InvalidCall, "MinXmlHttpRequest::send");
      }
    } else {
      return fail(cx, XhrError::InvalidCall, "MinXmlHttpRequest::send");
    }
  }
  // A request already sent (or never opened) is not sent again.
  if (!_httpRequest || _readyState != 1) return fail(cx, XhrError::NotOpened, "send");
  mirel2d::RefPtr<HttpRequest> request = std::move(_httpRequest);
  if (!body.empty() && (_method == "post" || _method == "POST" || _method == "put" || _method == "PUT"))
    request->setRequestData(body.data(), body.size());
  std::vector<std::string> headers;
  for (const auto& header : _requestHeaders) headers.push_back(header.first + ": " + header.second);
  if (!headers.empty()) request->setHeaders(headers);
  // Counted by the transfer in real time: neither a paused game nor its
  // time scale stretch it.
  request->setTimeoutMs(static_cast<long>(std::min<unsigned long long>(_timeout, LONG_MAX)));

  mirel2d::RefPtr<MinXmlHttpRequest> self(this);
  HttpRequest* sent = request.get();
  request->setResponseCallback([self, sent](HttpClient*, HttpResponse* response) {
    // Only the answer to the request sent last counts.
    if (self->_sentRequest.get() != sent) return;
    self->handleResponse(response);
  });
  _sentRequest = request;
  setInFlight(true);
  HttpClient::getInstance()->sendImmediate(request.get());

  invokeHandler(kLoadStart, 0, nullptr);
  args.rval().setUndefined();
  return true;
}

bool MinXmlHttpRequest::abort(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mirel2d::RefPtr<MinXmlHttpRequest> keep(this);
  // Only a request still under way is told it was aborted: one that has
  // ended (or was never sent) hears nothing more.
  const bool underWay = static_cast<bool>(_sentRequest);
  stopTransfer();
  _aborted = true;
  _readyState = 0;
  if (underWay) invokeHandler(kAbort, 0, nullptr);
  if (!_sentRequest) setInFlight(false);
  args.rval().setUndefined();
  return true;
}

bool MinXmlHttpRequest::overrideMimeType(JSContext*, unsigned argc, JS::Value* vp) {
  // Answers are taken as they come: the override is accepted and changes nothing.
  JS::CallArgsFromVp(argc, vp).rval().setUndefined();
  return true;
}

bool MinXmlHttpRequest::setRequestHeader(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 2) return fail(cx, XhrError::InvalidCall, "MinXmlHttpRequest::setRequestHeader");
  std::string name, value;
  if (!to_text(cx, args[0], &name) || !to_text(cx, args[1], &value)) return false;
  if (!is_token(name)) return fail(cx, XhrError::InvalidHeaderName, name);
  if (!is_header_value(value)) return fail(cx, XhrError::InvalidHeaderValue, name);
  addRequestHeader(name, value);
  args.rval().setUndefined();
  return true;
}

void MinXmlHttpRequest::addRequestHeader(const std::string& name, const std::string& value) {
  for (auto& header : _requestHeaders) {
    if (header.first == name) {
      header.second += "," + value;
      return;
    }
  }
  _requestHeaders.emplace_back(name, value);
}

bool MinXmlHttpRequest::getAllResponseHeaders(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  std::string all;
  for (const auto& header : _responseHeaders) all += header.first + ": " + header.second + "\n";
  JS::RootedValue text(cx, std_string_to_jsval(cx, all));
  if (!text.isString()) return fail(cx, XhrError::NoString);
  args.rval().set(text);
  return true;
}

bool MinXmlHttpRequest::getResponseHeader(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc < 1 || !args[0].isString()) return fail(cx, XhrError::InvalidCall, "MinXmlHttpRequest::getResponseHeader");
  std::string name;
  if (!to_text(cx, args[0], &name)) return false;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto found = _responseHeaders.find(name);
  if (found == _responseHeaders.end()) {
    args.rval().setUndefined();
  } else {
    args.rval().set(std_string_to_jsval(cx, found->second));
  }
  return true;
}

bool MinXmlHttpRequest::getResponseText(JSContext* cx, JS::MutableHandleValue out) const {
  if (!_handlers->text.isSet()) {
    // Made once: a large answer read again costs nothing more.
    JSString* str = nullptr;
    if (!_responseBody.empty()) {
      const char* bytes = _responseBody.data();
      const void* nul = std::memchr(bytes, 0, _responseBody.size());  // the text ends at the first NUL
      const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : _responseBody.size();
      if (length) str = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(bytes, length));
      if (!str) JS_ClearPendingException(cx);
    }
    _handlers->text.set(JS::StringValue(str ? str : JS_GetEmptyString(cx)));
  }
  out.set(_handlers->text.get());
  return true;
}

bool MinXmlHttpRequest::getResponse(JSContext* cx, JS::MutableHandleValue out) const {
  if (_responseType == kText) return getResponseText(cx, out);
  out.setNull();
  if (_readyState != 4 || _errorFlag) return true;
  if (_responseType == kJson) {
    // Parsed on every read: what one reader does to its value no other sees.
    JS::RootedValue text(cx);
    getResponseText(cx, &text);
    JS::RootedString str(cx, text.toString());
    if (!JS_ParseJSON(cx, str, out)) {
      JS_ClearPendingException(cx);
      out.set(text);
    }
    return true;
  }
  // A copy of the body on every read: a write into one changes neither the
  // body nor the next read.
  const size_t size = _responseBody.size();
  JS::RootedObject buffer(cx, JS::NewArrayBuffer(cx, size));
  if (!buffer) return false;
  if (size) {
    JS::AutoCheckCannotGC nogc;
    bool shared = false;
    std::memcpy(JS::GetArrayBufferData(buffer, &shared, nogc), _responseBody.data(), size);
  }
  out.setObject(*buffer);
  return true;
}

void MinXmlHttpRequest::parseHeaderLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    _responseHeaders[name] = value;  // of repeated headers the last one wins
    return;
  }
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    if (end > start) tokens.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  auto token = [&](size_t i) { return i < tokens.size() ? tokens[i] : std::string(); };
  for (size_t i = 0; i < tokens.size();) {
    if (tokens[i].find("HTTP") != std::string::npos) {
      _statusText = token(i + 1) + " " + token(i + 2);
      i += 3;
    } else {
      ++i;
    }
  }
}

void MinXmlHttpRequest::handleResponse(HttpResponse* response) {
  mirel2d::RefPtr<MinXmlHttpRequest> keep(this);
  _sentRequest.reset();
  _inFlight = false;  // handlers run with the object still held; let go after them
  if (_aborted || _readyState == 0) {
    setInFlight(false);
    return;
  }
  if (response->isTimedOut()) {
    // readyState first: an ontimeout that opens the request again keeps its new state.
    _readyState = 0;
    invokeHandler(kTimeout, 0, nullptr);
    if (!_inFlight) setInFlight(false);
    return;
  }
  const long code = response->getResponseCode();
  const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : std::string();
  if (!response->isSucceed() && (code == 0 || code == -1)) {
    _errorFlag = true;
    _status = 0;
    _statusText.clear();
    // Without its script object (collected, or its world ended) there is
    // nobody to tell, and the context may be gone.
    JSContext* cx = _cx;
    JSObject* mainGlobal = proxy_for_native(this) ? main_global_object() : nullptr;
    if (mainGlobal) {
      JS::RootedObject global(cx, mainGlobal);
      JSAutoRealm realm(cx, global);
      if (_handlers->fn[kError].isSet()) {
        JS::RootedObject event(cx, JS_NewPlainObject(cx));
        if (event) {
          JS::RootedValue v(cx, std_string_to_jsval(cx, "error"));
          JS_SetProperty(cx, event, "type", v);
          v = long_to_jsval(cx, code);
          JS_SetProperty(cx, event, "status", v);
          v = std_string_to_jsval(cx, tag);
          JS_SetProperty(cx, event, "tag", v);
          v = std_string_to_jsval(cx, response->getErrorBuffer());
          JS_SetProperty(cx, event, "errorBuffer", v);
          JS::RootedValueArray<1> argv(cx);
          argv[0].setObject(*event);
          invokeHandler(kError, 1, argv.begin());
        }
      }
      invokeHandler(kLoadEnd, 0, nullptr);
    }
  } else {
    const std::vector<char>& headers = *response->getResponseHeader();
    std::string block(headers.begin(), headers.end());
    size_t start = 0;
    while (start < block.size()) {
      size_t end = block.find('\n', start);
      if (end == std::string::npos) end = block.size();
      parseHeaderLine(block.substr(start, end - start));
      start = end + 1;
    }
    _status = static_cast<int>(code);
    _readyState = 4;
    setResponseBody(response->takeResponseData());
    invokeHandler(kReadyStateChange, 0, nullptr);
    // A readystatechange handler that opened the request again or aborted
    // it has ended this answer: its load and loadend are not told.
    if (_readyState == 4) {
      invokeHandler(kLoad, 0, nullptr);
      invokeHandler(kLoadEnd, 0, nullptr);
    }
  }
  if (!_inFlight) setInFlight(false);
}

void MinXmlHttpRequest::invokeHandler(Handler which, unsigned argc, JS::Value* argv) {
  if (!_handlers->fn[which].isSet()) return;
  JSProxy* proxy = proxy_for_native(this);
  if (!proxy || !proxy->obj) return;
  JSContext* cx = _cx;
  JS::RootedObject self(cx, proxy->obj);
  JS::RootedValue fn(cx, _handlers->fn[which].get());
  JSAutoRealm realm(cx, self);
  JS::RootedValue rval(cx);
  if (!JS_CallFunctionValue(cx, nullptr, fn, JS::HandleValueArray::fromMarkedLocation(argc, argv), &rval))
    report_callback_failure(cx);
}

// ---------------------------------------------------------------------------
// Natives. Their messages name what the script called: the native's own
// function name, an accessor's without its "get " or "set ".

namespace {

std::string script_name(JSContext* cx, const JS::CallArgs& args) {
  JSFunction* fun = JS_GetObjectFunction(&args.callee());
  JS::RootedString id(cx, fun ? JS_GetFunctionId(fun) : nullptr);
  std::string name = id ? JSEncodedString(id, cx).str() : std::string();
  if (name.compare(0, 4, "get ") == 0 || name.compare(0, 4, "set ") == 0) name.erase(0, 4);
  return name;
}

// `this` through the shared class lookup: only an object paired with a
// request, held while the native converts and runs.
jsb_native::Held<MinXmlHttpRequest> xhr_of(JSContext* cx, const JS::CallArgs& args) {
  return jsb_native::held_this<MinXmlHttpRequest>(cx, args);
}

using XhrMethod = bool (MinXmlHttpRequest::*)(JSContext*, unsigned, JS::Value*);
using XhrGetter = bool (*)(JSContext*, MinXmlHttpRequest*, JS::MutableHandleValue);
using XhrSetter = bool (*)(JSContext*, JS::HandleObject, MinXmlHttpRequest*, JS::HandleValue);

template <XhrMethod Method>
bool xhr_method(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto self = xhr_of(cx, args);
  if (!self) return fail(cx, XhrError::InvalidObjectCall, script_name(cx, args));
  return (self.get()->*Method)(cx, argc, vp);
}

template <XhrGetter Get>
bool xhr_getter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto self = xhr_of(cx, args);
  if (!self) return fail(cx, XhrError::InvalidGetter, script_name(cx, args));
  return Get(cx, self, args.rval());
}

template <XhrSetter Set>
bool xhr_setter(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto self = xhr_of(cx, args);
  if (!self) return fail(cx, XhrError::InvalidSetter, script_name(cx, args));
  JS::RootedObject thisObj(cx, &args.thisv().toObject());
  args.rval().setUndefined();
  return Set(cx, thisObj, self, args.get(0));
}

template <MinXmlHttpRequest::Handler H>
bool get_handler(JSContext*, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.set(self->handler(H));
  return true;
}

template <MinXmlHttpRequest::Handler H>
bool set_handler(JSContext* cx, JS::HandleObject thisObj, MinXmlHttpRequest* self, JS::HandleValue v) {
  self->setHandler(cx, thisObj, H, v);
  return true;
}

const char* const kResponseTypeNames[] = {"text", "arraybuffer", nullptr, nullptr, "json"};

bool get_responseType(JSContext* cx, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.set(std_string_to_jsval(cx, kResponseTypeNames[self->responseType()]));
  return true;
}

bool set_responseType(JSContext* cx, JS::HandleObject, MinXmlHttpRequest* self, JS::HandleValue v) {
  if (!v.isString()) return fail(cx, XhrError::InvalidResponseType);
  JS::RootedString str(cx, v.toString());
  for (int type : {MinXmlHttpRequest::kText, MinXmlHttpRequest::kArrayBuffer, MinXmlHttpRequest::kJson}) {
    bool match = false;
    if (!JS_StringEqualsAscii(cx, str, kResponseTypeNames[type], &match)) return false;
    if (match) self->setResponseType(type);
  }
  return true;
}

bool get_withCredentials(JSContext*, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.setBoolean(self->withCredentials());
  return true;
}

bool set_withCredentials(JSContext*, JS::HandleObject, MinXmlHttpRequest* self, JS::HandleValue v) {
  if (!v.isNull()) self->setWithCredentials(JS::ToBoolean(v));
  return true;
}

bool get_timeout(JSContext* cx, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.set(long_long_to_jsval(cx, static_cast<long long>(self->timeout())));
  return true;
}

bool set_timeout(JSContext* cx, JS::HandleObject, MinXmlHttpRequest* self, JS::HandleValue v) {
  long long ms = 0;
  if (jsval_to_long_long(cx, v, &ms)) {
    self->setTimeout(static_cast<unsigned long long>(ms));
  } else {
    // The conversion's own message is reported; the assignment itself succeeds.
    report_callback_failure(cx);
  }
  return true;
}

bool get_readyState(JSContext*, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.setInt32(self->readyState());
  return true;
}

bool get_status(JSContext*, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.setInt32(self->status());
  return true;
}

bool get_statusText(JSContext* cx, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  out.set(std_string_to_jsval(cx, self->statusText()));
  if (!out.isString()) return fail(cx, XhrError::NoString);
  return true;
}

bool get_responseText(JSContext* cx, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  return self->getResponseText(cx, out);
}

bool get_responseXML(JSContext*, MinXmlHttpRequest*, JS::MutableHandleValue out) {
  out.setNull();
  return true;
}

bool get_response(JSContext* cx, MinXmlHttpRequest* self, JS::MutableHandleValue out) {
  return self->getResponse(cx, out);
}

// The property of a handler: its function, or null; set to a function only.
template <MinXmlHttpRequest::Handler H>
constexpr JSPropertySpec handler_property(const char* name) {
  return MX_PSGS(name, xhr_getter<get_handler<H>>, xhr_setter<set_handler<H>>, kNativeFlags);
}

// The class row's accessors.
const JSPropertySpec js_XMLHttpRequest_properties[] = {
    handler_property<MinXmlHttpRequest::kLoadStart>("onloadstart"),
    handler_property<MinXmlHttpRequest::kAbort>("onabort"),
    handler_property<MinXmlHttpRequest::kError>("onerror"),
    handler_property<MinXmlHttpRequest::kLoad>("onload"),
    handler_property<MinXmlHttpRequest::kLoadEnd>("onloadend"),
    handler_property<MinXmlHttpRequest::kTimeout>("ontimeout"),
    handler_property<MinXmlHttpRequest::kReadyStateChange>("onreadystatechange"),
    MX_PSGS("responseType", xhr_getter<get_responseType>, xhr_setter<set_responseType>, kNativeFlags),
    MX_PSGS("withCredentials", xhr_getter<get_withCredentials>, xhr_setter<set_withCredentials>, kNativeFlags),
    MX_PSGS("timeout", xhr_getter<get_timeout>, xhr_setter<set_timeout>, kNativeFlags),
    MX_PSG("readyState", xhr_getter<get_readyState>, kNativeFlags),
    MX_PSG("status", xhr_getter<get_status>, kNativeFlags),
    MX_PSG("statusText", xhr_getter<get_statusText>, kNativeFlags),
    MX_PSG("responseText", xhr_getter<get_responseText>, kNativeFlags),
    MX_PSG("responseXML", xhr_getter<get_responseXML>, kNativeFlags),
    MX_PSG("response", xhr_getter<get_response>, kNativeFlags),
    JS_PS_END};

}  // namespace

#undef MX_BIND_PREFIX
#define MX_BIND_PREFIX js_
// clang-format off
#define XMLHTTPREQUEST_METHODS(M, B, R) \
  R(MX_FN_AS("open", xhr_method<&MinXmlHttpRequest::open>, 0)) \
  R(MX_FN_AS("abort", xhr_method<&MinXmlHttpRequest::abort>, 0)) \
  R(MX_FN_AS("send", xhr_method<&MinXmlHttpRequest::send>, 0)) \
  R(MX_FN_AS("setRequestHeader", xhr_method<&MinXmlHttpRequest::setRequestHeader>, 0)) \
  R(MX_FN_AS("getAllResponseHeaders", xhr_method<&MinXmlHttpRequest::getAllResponseHeaders>, 0)) \
  R(MX_FN_AS("getResponseHeader", xhr_method<&MinXmlHttpRequest::getResponseHeader>, 0)) \
  R(MX_FN_AS("overrideMimeType", xhr_method<&MinXmlHttpRequest::overrideMimeType>, 0)) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on
MX_METHOD_TABLE(XMLHttpRequest, XMLHTTPREQUEST_METHODS)

MX_NATIVE(js_XMLHttpRequest_constructor) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* native = new (std::nothrow) MinXmlHttpRequest(cx);
  NativeTypeRecord* record = native_type_find(native_type_name<MinXmlHttpRequest>());
  JS::RootedObject obj(cx);
  if (native) {
    obj = create_ref_object_owned(cx, native, record, "MinXmlHttpRequest");
    if (!obj) native->release();
  } else if (record && record->proto) {
    // Without a native every method and property reports the invalid-call messages.
    JS::RootedObject proto(cx, record->proto->get());
    obj = JS_NewObjectWithGivenProto(cx, record->jsClass, proto);
    if (!obj) JS_ClearPendingException(cx);
  }
  args.rval().setObjectOrNull(obj);
  return true;
}

MX_CLASS_TABLE(kXhrClasses, XHR_CLASSES)

void register_xmlhttprequest_bindings(JSContext* cx, JS::HandleObject global) {
  register_class_table(cx, global, kXhrClasses);
}
