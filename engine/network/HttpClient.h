#pragma once
// Asynchronous HTTP requests: a request is handed to the client, which runs
// it on the transfer thread and calls the request's callback on the main
// thread once the transfer has ended.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "network/BodyBuffer.h"

namespace mirel2d {
namespace network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  HttpRequest() = default;

  void setRequestType(Type type) { _type = type; }
  Type getRequestType() const { return _type; }
  // The method sent for Type::UNKNOWN (the other types send their own name).
  void setMethodText(const std::string& method) { _methodText = method; }
  std::string getMethod() const;
  void setUrl(const std::string& url) { _url = url; }
  const std::string& getUrl() const { return _url; }
  void setRequestData(const char* data, size_t length) { _data.assign(data ? data : "", data ? length : 0); }
  const std::string& getRequestData() const { return _data; }
  void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
  const std::vector<std::string>& getHeaders() const { return _headers; }
  // The whole request may take this long in real time, pauses of the game
  // included; 0 (the default) sets no limit.
  void setTimeoutMs(long ms) { _timeoutMs = ms > 0 ? ms : 0; }
  long getTimeoutMs() const { return _timeoutMs; }
  void setTag(const std::string& tag) { _tag = tag; }
  const std::string& getTag() const { return _tag; }
  void setResponseCallback(Callback callback) { _callback = std::move(callback); }
  const Callback& getResponseCallback() const { return _callback; }

 private:
  friend class HttpClient;
  Type _type = Type::GET;
  std::string _methodText;
  std::string _url;
  std::string _data;
  std::vector<std::string> _headers;
  std::string _tag;
  long _timeoutMs = 0;
  Callback _callback;
  uint64_t _transfer = 0;  // the running transfer, 0 when none
};

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request);
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return _request; }
  // False for a transport failure (code 0) and for answers of 400 and above.
  bool isSucceed() const { return _succeed; }
  // A transport failure because the request's time-out elapsed.
  bool isTimedOut() const { return _timedOut; }
  long getResponseCode() const { return _code; }
  const std::vector<char>* getResponseHeader() const { return &_headers; }
  const BodyBuffer* getResponseData() const { return &_data; }
  // Moves the body out (the response keeps none).
  BodyBuffer takeResponseData() { return std::move(_data); }
  const std::string& getErrorBuffer() const { return _error; }

 private:
  friend class HttpClient;
  HttpRequest* _request;
  bool _succeed = false;
  bool _timedOut = false;
  long _code = 0;
  std::vector<char> _headers;
  BodyBuffer _data;
  std::string _error;
};

class HttpClient {
 public:
  static HttpClient* getInstance();
  static void destroyInstance();

  // Starts the transfer at once; the client keeps a reference to the request
  // until its callback has run (or the request is cancelled).
  void send(HttpRequest* request);
  void sendImmediate(HttpRequest* request) { send(request); }
  // The transfer stops and the callback will not run; the client lets go of the request.
  void cancel(HttpRequest* request);

 private:
  HttpClient() = default;
};

}  // namespace network
}  // namespace mirel2d
