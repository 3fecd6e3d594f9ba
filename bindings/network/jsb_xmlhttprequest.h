#pragma once
// The global script class XMLHttpRequest: a browser-style, always
// asynchronous HTTP client on the engine's HttpClient.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "bindings/runtime/jsb_class_list.h"
#include "js/TypeDecls.h"
#include "network/BodyBuffer.h"

namespace mirel2d {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace mirel2d

class XhrHandlers;

class MinXmlHttpRequest : public mirel2d::Ref {
 public:
  enum Handler { kLoadStart, kAbort, kError, kLoad, kLoadEnd, kTimeout, kReadyStateChange, kHandlerCount };
  enum ResponseType { kText = 0, kArrayBuffer = 1, kJson = 4 };

  explicit MinXmlHttpRequest(JSContext* cx);
  ~MinXmlHttpRequest() override;

  // Script methods: the call's arguments in, success out.
  bool open(JSContext* cx, unsigned argc, JS::Value* vp);
  bool send(JSContext* cx, unsigned argc, JS::Value* vp);
  bool abort(JSContext* cx, unsigned argc, JS::Value* vp);
  bool setRequestHeader(JSContext* cx, unsigned argc, JS::Value* vp);
  bool getAllResponseHeaders(JSContext* cx, unsigned argc, JS::Value* vp);
  bool getResponseHeader(JSContext* cx, unsigned argc, JS::Value* vp);
  bool overrideMimeType(JSContext* cx, unsigned argc, JS::Value* vp);

  // Script properties.
  JS::Value handler(Handler which) const;
  void setHandler(JSContext* cx, JS::HandleObject self, Handler which, JS::HandleValue fn);
  bool getResponseText(JSContext* cx, JS::MutableHandleValue out) const;
  bool getResponse(JSContext* cx, JS::MutableHandleValue out) const;
  int readyState() const { return _readyState; }
  int status() const { return _status; }
  const std::string& statusText() const { return _statusText; }
  int responseType() const { return _responseType; }
  void setResponseType(int type) { _responseType = type; }
  bool withCredentials() const { return _withCredentials; }
  void setWithCredentials(bool value) { _withCredentials = value; }
  unsigned long long timeout() const { return _timeout; }
  void setTimeout(unsigned long long ms) { _timeout = ms; }

  void handleResponse(mirel2d::network::HttpResponse* response);

 private:
  void invokeHandler(Handler which, unsigned argc, JS::Value* argv);
  void addRequestHeader(const std::string& name, const std::string& value);
  void parseHeaderLine(const std::string& line);
  // Ends a transfer in flight: no answer of it is taken any more.
  void stopTransfer();
  // The script object stays reachable while its transfer runs.
  void setInFlight(bool inFlight);
  // A new answer's body; what scripts were given of the last one is forgotten.
  void setResponseBody(mirel2d::network::BodyBuffer body);

  JSContext* _cx;
  std::string _url;
  std::string _method;
  // The last answer's bytes, empty before the first.
  mirel2d::network::BodyBuffer _responseBody;
  XhrHandlers* _handlers;
  int _readyState = 0;
  int _status = 0;
  std::string _statusText;
  int _responseType = kText;
  unsigned long long _timeout = 0;
  // Made fresh at each open; given up by send.
  mirel2d::RefPtr<mirel2d::network::HttpRequest> _httpRequest;
  // The request sent last while its answer is awaited.
  mirel2d::RefPtr<mirel2d::network::HttpRequest> _sentRequest;
  bool _withCredentials = true;
  bool _errorFlag = false;
  bool _inFlight = false;
  std::map<std::string, std::string> _responseHeaders;
  std::vector<std::pair<std::string, std::string>> _requestHeaders;
  bool _aborted = false;
};

// The class as scripts name it (and as its "_className" reads).
using XMLHttpRequest = MinXmlHttpRequest;
// The global class, one row (the row's form is in jsb_class_registration.h).
#define XHR_CLASSES(C, N, T) C(XMLHttpRequest, NoParent, Own, Counted, MethodsFields)
#define MX_CLASS_LIST_PREFIX js_
MX_CLASS_EXTERNS_OF(XHR_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void register_xmlhttprequest_bindings(JSContext* cx, JS::HandleObject global);
