#include "network/HttpClient.h"

#include <utility>

#include "base/EnvSetting.h"
#include "network/CurlWorker.h"

namespace mirel2d {
namespace network {

namespace {
HttpClient* s_client = nullptr;
const char* const kTypeNames[] = {"GET", "POST", "PUT", "DELETE"};

// The most of a response body held in memory: MX_XHR_MAX_RESPONSE_MB (whole
// MiB, 1 to 65536), else 256 MiB. A longer body fails its request, so that
// a peer cannot fill the memory.
int64_t response_limit_bytes() {
  static const int64_t limit = int64_t(envWholeNumber("MX_XHR_MAX_RESPONSE_MB", 1, 65536, 256, "MiB")) << 20;
  return limit;
}

// How long a request may go without a byte moving: MX_XHR_STALL_S (whole
// seconds, 1 to 3600), else 60. A peer that stops answering would otherwise
// hold its request for ever.
long stall_limit_seconds() {
  static const long seconds = envWholeNumber("MX_XHR_STALL_S", 1, 3600, 60, "seconds");
  return seconds;
}
}  // namespace

std::string HttpRequest::getMethod() const {
  if (_type == Type::UNKNOWN) return _methodText.empty() ? "GET" : _methodText;
  return kTypeNames[static_cast<int>(_type)];
}

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
  if (_request) _request->retain();
}

HttpResponse::~HttpResponse() {
  if (_request) _request->release();
}

HttpClient* HttpClient::getInstance() {
  if (!s_client) s_client = new HttpClient();
  return s_client;
}

void HttpClient::destroyInstance() {
  delete s_client;
  s_client = nullptr;
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  RefPtr<HttpRequest> keep(request);  // a cancelled earlier send may hold the last reference
  cancel(request);
  TransferRequest transfer;
  transfer.url = request->_url;
  transfer.method = request->getMethod();
  transfer.headers = request->_headers;
  transfer.body = request->_data;
  transfer.sendBody = !request->_data.empty();
  transfer.maxBodyBytes = response_limit_bytes();
  transfer.stallTimeoutSeconds = stall_limit_seconds();
  transfer.totalTimeoutMs = request->_timeoutMs;
  request->_transfer = startTransfer(std::move(transfer), nullptr, [keep](TransferResult& result) {
    HttpRequest* req = keep.get();
    req->_transfer = 0;
    auto* response = new HttpResponse(req);
    response->_code = result.transportOk ? result.status : 0;
    response->_succeed = result.transportOk && result.status < 400;
    response->_timedOut = result.timedOut;
    response->_headers.assign(result.headers.begin(), result.headers.end());
    response->_data = std::move(result.body);  // the body is never copied on its way
    response->_error = result.error;
    HttpRequest::Callback callback = req->_callback;
    if (callback) callback(HttpClient::getInstance(), response);
    response->release();
  });
}

void HttpClient::cancel(HttpRequest* request) {
  if (!request || !request->_transfer) return;
  const uint64_t transfer = request->_transfer;
  request->_transfer = 0;
  cancelTransfer(transfer);  // lets go of the client's reference
}

}  // namespace network
}  // namespace mirel2d
