#pragma once
// The one transfer thread of the engine: HTTP(S) transfers on libcurl, with
// their outcome handed to the main thread through the scheduler. Only
// http and https are spoken (redirects included), HTTP/1.1, TLS verified
// against the system store or the file named by SSL_CERT_FILE.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "network/BodyBuffer.h"

namespace mirel2d {
namespace network {

struct TransferRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  bool sendBody = false;
  long connectTimeoutSeconds = 30;
  // Fails when no byte moves for this long; 0 waits for ever.
  long stallTimeoutSeconds = 0;
  // Non-empty: the body is written to a temporary file of this transfer alone
  // (in filePath's folder: ".mx" + a random part + tempSuffix) and renamed to filePath once
  // complete and on disk; the temporary file never outlives a failure.
  std::string filePath;
  std::string tempSuffix;
  // An answer of 400 or above fails the transfer (downloads).
  bool failOnHttpError = false;
  // Memory transfers: a body longer than this fails the transfer; 0: no cap.
  int64_t maxBodyBytes = 0;
  // The whole transfer, redirects included, in real time; 0: no limit.
  long totalTimeoutMs = 0;
};

struct TransferResult {
  bool transportOk = false;  // an HTTP answer arrived completely
  bool ok = false;           // ... and, for failOnHttpError, was below 400 and is in place
  long status = 0;           // of the final answer; 0 when none
  int curlCode = 0;
  // The whole transfer outlasted totalTimeoutMs (not a stall, nor a connect time-out).
  bool timedOut = false;
  std::string error;
  std::string headers;  // header block of the final answer (after redirects)
  BodyBuffer body;      // memory transfers only
};

// Both run on the main thread, from the scheduler's queue.
using TransferProgress = std::function<void(int64_t received, int64_t expected)>;
using TransferDone = std::function<void(TransferResult& result)>;

// Whether a URL may be fetched at all (http or https, no control characters).
bool isFetchableUrl(const std::string& url);
// Whether text holds a control character (C0 or DEL): a NUL would cut a URL
// or path short, the others split a request line or name no file.
bool hasControlCharacter(const std::string& text);

// Main thread only. Returns the transfer's id (never 0).
uint64_t startTransfer(TransferRequest request, TransferProgress progress, TransferDone done);
// Main thread only: the transfer stops and neither callback of it runs any
// more, queued ones included; they are let go here.
void cancelTransfer(uint64_t id);
// Transfers still owed a callback.
size_t activeTransferCount();

}  // namespace network
}  // namespace mirel2d
