#include "network/WebSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "base/Director.h"
#include "base/EnvSetting.h"
#include "base/Log.h"
#include "base/Scheduler.h"

namespace mirel2d {
namespace network {

namespace websocket_wire {

bool isValidUtf8(const char* data, size_t len) {
  const auto* s = reinterpret_cast<const unsigned char*>(data);
  size_t i = 0;
  while (i < len) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (len - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string encodeClientFrame(int opcode, const void* data, size_t len, const uint8_t mask[4]) {
  std::string frame;
  frame.reserve(len + 14);
  frame.push_back(static_cast<char>(0x80 | (opcode & 0x0F)));
  if (len < 126) {
    frame.push_back(static_cast<char>(0x80 | len));
  } else if (len <= 0xFFFF) {
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(len >> 8));
    frame.push_back(static_cast<char>(len & 0xFF));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((uint64_t(len) >> shift) & 0xFF));
  }
  frame.append(reinterpret_cast<const char*>(mask), 4);
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < len; ++i) frame.push_back(static_cast<char>(bytes[i] ^ mask[i & 3]));
  return frame;
}

std::string acceptFor(const std::string& key) {
  const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  unsigned char out[64];
  const int n = EVP_EncodeBlock(out, digest, SHA_DIGEST_LENGTH);
  return std::string(reinterpret_cast<char*>(out), n > 0 ? n : 0);
}

void FrameReader::feed(const char* data, size_t len) {
  // Bytes taken out are dropped only once they are half the buffer: each
  // byte is moved at most once on average, however small the frames.
  if (_pos > 0 && _pos * 2 >= _buffer.size()) {
    _buffer.erase(0, _pos);
    _pos = 0;
  }
  _buffer.append(data, len);
}

FrameReader::Event FrameReader::next(std::string* payload, int* closeCode) {
  for (;;) {
    const auto* b = reinterpret_cast<const unsigned char*>(_buffer.data()) + _pos;
    const size_t have = _buffer.size() - _pos;
    if (have < 2) return Event::None;
    const bool fin = b[0] & 0x80;
    const int opcode = b[0] & 0x0F;
    const bool masked = b[1] & 0x80;
    uint64_t len = b[1] & 0x7F;
    size_t header = 2;
    // Servers never mask; no extension was negotiated, so no RSV bit is set.
    if ((b[0] & 0x70) || masked) {
      *closeCode = 1002;
      return Event::Error;
    }
    if (len == 126) {
      if (have < 4) return Event::None;
      len = (uint64_t(b[2]) << 8) | b[3];
      header = 4;
    } else if (len == 127) {
      if (have < 10) return Event::None;
      len = 0;
      for (int i = 0; i < 8; ++i) len = (len << 8) | b[2 + i];
      header = 10;
    }
    const bool control = opcode & 0x08;
    if (control && (!fin || len > 125)) {
      *closeCode = 1002;
      return Event::Error;
    }
    if (!control && len > _max - std::min(_max, _message.size())) {
      *closeCode = 1009;
      return Event::Error;
    }
    if (have - header < len) return Event::None;
    std::string body = _buffer.substr(_pos + header, static_cast<size_t>(len));
    _pos += header + static_cast<size_t>(len);
    switch (opcode) {
      case 0x8:
        *payload = std::move(body);
        return Event::Close;
      case 0x9:
        *payload = std::move(body);
        return Event::Ping;
      case 0xA:
        *payload = std::move(body);
        return Event::Pong;
      case 0x0:
        if (!_messageOpcode) {
          *closeCode = 1002;
          return Event::Error;
        }
        _message += body;
        break;
      case 0x1:
      case 0x2:
        if (_messageOpcode) {
          *closeCode = 1002;
          return Event::Error;
        }
        _messageOpcode = opcode;
        _message = std::move(body);
        break;
      default:
        *closeCode = 1002;
        return Event::Error;
    }
    if (!fin) continue;
    const int kind = _messageOpcode;
    _messageOpcode = 0;
    *payload = std::move(_message);
    _message.clear();
    if (kind == 0x2) return Event::Binary;
    if (!isValidUtf8(payload->data(), payload->size())) {
      *closeCode = 1007;
      return Event::Error;
    }
    return Event::Text;
  }
}

}  // namespace websocket_wire

using websocket_wire::FrameReader;

namespace {

struct ParsedUrl {
  bool secure = false;
  std::string host;  // without brackets
  std::string port;
  std::string target;  // path and query
  std::string hostHeader;
};

bool parseUrl(const std::string& url, ParsedUrl* out) {
  size_t rest;
  if (strncasecmp(url.c_str(), "ws://", 5) == 0) {
    rest = 5;
  } else if (strncasecmp(url.c_str(), "wss://", 6) == 0) {
    rest = 6;
    out->secure = true;
  } else {
    return false;
  }
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7F) return false;
  size_t end = url.find_first_of("/?#", rest);
  if (end == std::string::npos) end = url.size();
  std::string authority = url.substr(rest, end - rest);
  if (authority.find('@') != std::string::npos || authority.empty()) return false;
  std::string host = authority, port;
  if (authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port = authority.substr(close + 2);
    }
  } else {
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
  }
  if (host.empty()) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  if (port.empty()) port = out->secure ? "443" : "80";
  if (std::stoul(port.size() > 5 ? std::string("99999") : port) > 65535) return false;
  std::string target = url.substr(end);
  const size_t hash = target.find('#');
  if (hash != std::string::npos) target.erase(hash);
  if (target.empty() || target[0] != '/') target = "/" + target;
  out->host = host;
  out->port = port;
  out->target = target;
  out->hostHeader = authority;
  return true;
}

bool isIpLiteral(const std::string& host) {
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return std::string();
  const size_t b = text.find_last_not_of(" \t\r");
  return text.substr(a, b - a + 1);
}

void randomBytes(void* out, int len) {
  if (RAND_bytes(static_cast<unsigned char*>(out), len) != 1) {
    // Masks need not be secret to be correct; a weak key still frames right.
    auto* bytes = static_cast<unsigned char*>(out);
    for (int i = 0; i < len; ++i) bytes[i] = static_cast<unsigned char>(std::rand());
  }
}

using Clock = std::chrono::steady_clock;
// A write that makes no progress for this long ends the connection.
constexpr int kWriteStallMs = 10000;
constexpr size_t kMaxHandshakeBytes = 16384;
// What a message waiting for the main thread costs beside its bytes.
constexpr size_t kMessageOverhead = 128;

std::mutex s_liveMutex;
std::unordered_set<WebSocketConnection*> s_live;
size_t s_liveSockets = 0;  // main thread

}  // namespace

// Shared by a socket (main thread) and its connection thread.
struct WebSocketConnection {
  // Main thread only: null once the socket is gone.
  WebSocket* owner = nullptr;

  // Fixed before the thread starts.
  ParsedUrl url;
  std::vector<std::string> protocols;
  size_t maxMessageSize = WebSocket::kDefaultMaxMessageSize;
  Scheduler* scheduler = nullptr;  // kept alive by the socket until the thread is joined
  std::weak_ptr<WebSocketConnection> self;

  int wake[2] = {-1, -1};
  // Opened and closed by the connection thread only, under fdMutex; other
  // threads only shut it down, under the same lock, so never a number the
  // thread has closed (and the process may have reused).
  std::mutex fdMutex;
  int fd = -1;
  std::atomic<bool> quit{false};
  std::thread thread;
  // Messages posted and not yet delivered or dropped (their bytes and overhead).
  std::atomic<size_t> pending{0};

  std::mutex mutex;
  std::deque<std::string> outgoing;
  bool closeQueued = false;  // a close frame is in the outgoing queue or sent

  // Connection thread only.
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
  bool closeSent = false;
  bool closing = false;  // the main thread asked for the close
  Clock::time_point closeDeadline;
  std::string leftover;

  ~WebSocketConnection() {
    if (ssl) SSL_free(ssl);
    if (ctx) SSL_CTX_free(ctx);
    if (fd >= 0) ::close(fd);
    if (wake[0] >= 0) ::close(wake[0]);
    if (wake[1] >= 0) ::close(wake[1]);
  }

  void poke() {
    const char c = 1;
    if (wake[1] >= 0) (void)!::write(wake[1], &c, 1);
  }

  // Any thread but the connection's: wakes it from any wait, to end.
  void interrupt() {
    quit = true;
    poke();
    std::lock_guard<std::mutex> lock(fdMutex);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }

  // Main thread: ends the thread at once (the peer sees the TCP connection go).
  void stop() {
    interrupt();
    if (thread.joinable()) thread.join();
  }

  // Connection thread: the descriptor in use (-1 for none); the one it
  // replaces is closed here.
  void setFd(int s) {
    int old;
    {
      std::lock_guard<std::mutex> lock(fdMutex);
      old = fd;
      fd = s;
    }
    if (old >= 0 && old != s) ::close(old);
  }
  int socketFd() {
    std::lock_guard<std::mutex> lock(fdMutex);
    return fd;
  }

  // A message posted to the main thread keeps its cost counted until it is
  // delivered or dropped; the connection reads again once below the bound.
  struct PendingMessage {
    std::shared_ptr<WebSocketConnection> connection;
    std::string payload;
    size_t cost = 0;
    ~PendingMessage() {
      const size_t before = connection->pending.fetch_sub(cost);
      if (before >= WebSocket::kMaxPendingBytes && before - cost < WebSocket::kMaxPendingBytes) connection->poke();
    }
  };
  void postMessage(std::string payload, bool binary) {
    std::shared_ptr<WebSocketConnection> keep = self.lock();
    if (!keep) return;
    auto message = std::make_shared<PendingMessage>();
    message->cost = payload.size() + kMessageOverhead;
    message->payload = std::move(payload);
    pending += message->cost;
    message->connection = std::move(keep);
    post([message, binary](WebSocket* ws) { ws->deliverMessage(message->payload, binary); });
  }

  void post(std::function<void(WebSocket*)> fn) {
    if (quit || !scheduler) return;
    std::shared_ptr<WebSocketConnection> keep = self.lock();
    if (!keep) return;
    scheduler->performFunctionInMainThread([keep, fn] {
      if (keep->owner) fn(keep->owner);
    });
  }

  void run();
  bool connectTcp(Clock::time_point deadline);
  bool startTls(Clock::time_point deadline);
  bool handshake(std::string* protocol, Clock::time_point deadline);
  // Waits until fd is ready (or the wake pipe); false on quit or at the deadline.
  bool waitFor(short events, Clock::time_point deadline);
  // -1 error/closed, 0 would block, else bytes.
  ssize_t readSome(char* buf, size_t len);
  // All of it, or false: each wait for room ends after kWriteStallMs, or at
  // the limit. A frame left half-written spoils the stream: the caller ends it.
  bool writeAll(const std::string& data, Clock::time_point limit = Clock::time_point::max());
  bool sendControl(int opcode, const std::string& payload) {
    uint8_t mask[4];
    randomBytes(mask, 4);
    return writeAll(websocket_wire::encodeClientFrame(opcode, payload.data(), payload.size(), mask), writeLimit());
  }
  // Once the close is asked for, every write ends by the close deadline.
  Clock::time_point writeLimit() const { return closing ? closeDeadline : Clock::time_point::max(); }
  bool flushOutgoing();
};

bool WebSocketConnection::waitFor(short events, Clock::time_point deadline) {
  const int s = socketFd();
  for (;;) {
    if (quit) return false;
    pollfd fds[2] = {{s, events, 0}, {wake[0], POLLIN, 0}};
    // Rounded up: a wait that ends, ends at the deadline, not a part of a
    // millisecond before it (the caller tells a peer too slow by the clock).
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (wait <= 0) return false;
    const int left = static_cast<int>(std::min<long long>(wait, 60000));
    const int n = ::poll(fds, 2, left);
    if (n < 0 && errno != EINTR) return false;
    if (quit) return false;
    if (fds[1].revents) {
      // Wake-ups while waiting here are for the main loop; leave them queued.
      char c;
      while (::read(wake[0], &c, 1) > 0) {
      }
      poke();
      if (!fds[0].revents) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
    }
    if (fds[0].revents) return true;
  }
}

bool WebSocketConnection::connectTcp(Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &list) != 0 || !list) return false;
  bool connected = false;
  for (addrinfo* ai = list; ai && !connected && !quit; ai = ai->ai_next) {
    const int s = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (s < 0) continue;
    setFd(s);
    if (::connect(s, ai->ai_addr, ai->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS && waitFor(POLLOUT, deadline)) {
      int err = 0;
      socklen_t errLen = sizeof(err);
      connected = getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0;
    }
    if (!connected) setFd(-1);
  }
  freeaddrinfo(list);
  if (connected) {
    const int one = 1;
    setsockopt(socketFd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  }
  return connected;
}

bool WebSocketConnection::startTls(Clock::time_point deadline) {
  ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) return false;
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // The system store, or the file and directory named by SSL_CERT_FILE and
  // SSL_CERT_DIR: the same trust as the HTTP client.
  SSL_CTX_set_default_verify_paths(ctx);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  ssl = SSL_new(ctx);
  if (!ssl) return false;
  if (isIpLiteral(url.host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url.host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl, url.host.c_str());
    SSL_set1_host(ssl, url.host.c_str());
  }
  SSL_set_fd(ssl, socketFd());
  for (;;) {
    const int r = SSL_connect(ssl);
    if (r == 1) return true;
    const int err = SSL_get_error(ssl, r);
    if (err == SSL_ERROR_WANT_READ) {
      if (!waitFor(POLLIN, deadline)) return false;
    } else if (err == SSL_ERROR_WANT_WRITE) {
      if (!waitFor(POLLOUT, deadline)) return false;
    } else {
      const long verify = SSL_get_verify_result(ssl);
      if (verify != X509_V_OK)
        log("WebSocket: certificate of %s not accepted: %s", url.host.c_str(), X509_verify_cert_error_string(verify));
      ERR_clear_error();
      return false;
    }
  }
}

ssize_t WebSocketConnection::readSome(char* buf, size_t len) {
  if (ssl) {
    const int r = SSL_read(ssl, buf, static_cast<int>(len));
    if (r > 0) return r;
    const int err = SSL_get_error(ssl, r);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) return 0;
    ERR_clear_error();
    return -1;
  }
  const ssize_t r = ::recv(socketFd(), buf, len, 0);
  if (r > 0) return r;
  if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

bool WebSocketConnection::writeAll(const std::string& data, Clock::time_point limit) {
  size_t done = 0;
  const auto waitLimit = [limit] { return std::min(limit, Clock::now() + std::chrono::milliseconds(kWriteStallMs)); };
  while (done < data.size()) {
    if (ssl) {
      const int r = SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done));
      if (r > 0) {
        done += static_cast<size_t>(r);
        continue;
      }
      const int err = SSL_get_error(ssl, r);
      if (err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) {
        if (!waitFor(err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN, waitLimit())) return false;
        continue;
      }
      ERR_clear_error();
      return false;
    }
    const ssize_t r = ::send(socketFd(), data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (r > 0) {
      done += static_cast<size_t>(r);
    } else if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!waitFor(POLLOUT, waitLimit())) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool WebSocketConnection::handshake(std::string* protocol, Clock::time_point deadline) {
  unsigned char rawKey[16];
  randomBytes(rawKey, sizeof(rawKey));
  unsigned char keyText[32];
  const int keyLen = EVP_EncodeBlock(keyText, rawKey, sizeof(rawKey));
  const std::string key(reinterpret_cast<char*>(keyText), keyLen);
  std::string request = "GET " + url.target + " HTTP/1.1\r\nHost: " + url.hostHeader +
                        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                        "\r\nSec-WebSocket-Version: 13\r\n";
  if (!protocols.empty()) {
    request += "Sec-WebSocket-Protocol: ";
    for (size_t i = 0; i < protocols.size(); ++i) request += (i ? ", " : "") + protocols[i];
    request += "\r\n";
  }
  request += "\r\n";
  if (!writeAll(request, deadline)) return false;

  std::string answer;
  size_t end;
  char buf[4096];
  while ((end = answer.find("\r\n\r\n")) == std::string::npos) {
    if (answer.size() > kMaxHandshakeBytes) return false;
    const ssize_t n = readSome(buf, sizeof(buf));
    if (n < 0) return false;
    if (n == 0 && !waitFor(POLLIN, deadline)) return false;
    if (n > 0) answer.append(buf, static_cast<size_t>(n));
  }
  leftover = answer.substr(end + 4);
  answer.resize(end);
  size_t lineEnd = answer.find("\r\n");
  const std::string status = answer.substr(0, lineEnd);
  if (status.compare(0, 9, "HTTP/1.1 ") != 0 || status.compare(9, 3, "101") != 0) {
    log("WebSocket: %s answered \"%s\"", url.hostHeader.c_str(), status.c_str());
    return false;
  }
  bool upgrade = false, connection = false, accepted = false;
  std::string chosen;
  while (lineEnd != std::string::npos) {
    const size_t next = answer.find("\r\n", lineEnd + 2);
    const std::string line =
        answer.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    lineEnd = next;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = lower(trim(line.substr(0, colon)));
    const std::string value = trim(line.substr(colon + 1));
    if (name == "upgrade") upgrade = lower(value) == "websocket";
    if (name == "connection") connection = lower(value).find("upgrade") != std::string::npos;
    if (name == "sec-websocket-accept") accepted = value == websocket_wire::acceptFor(key);
    if (name == "sec-websocket-protocol") chosen = value;
    if (name == "sec-websocket-extensions" && !value.empty()) return false;  // none was offered
  }
  if (!upgrade || !connection || !accepted) {
    log("WebSocket: %s did not accept the upgrade", url.hostHeader.c_str());
    return false;
  }
  if (!chosen.empty()) {
    bool offered = false;
    for (const std::string& p : protocols) offered = offered || p == chosen;
    if (!offered) return false;
  }
  *protocol = chosen;
  return true;
}

bool WebSocketConnection::flushOutgoing() {
  std::deque<std::string> frames;
  bool closeAsked;
  {
    std::lock_guard<std::mutex> lock(mutex);
    frames.swap(outgoing);
    closeAsked = closeQueued;
  }
  if (closeAsked && !closing) {
    closing = true;
    closeDeadline = Clock::now() + std::chrono::milliseconds(WebSocket::kCloseWaitMs);
  }
  for (const std::string& frame : frames) {
    if (closeSent) break;  // nothing may follow a close frame
    if (!writeAll(frame, writeLimit())) return false;
    if ((static_cast<unsigned char>(frame[0]) & 0x0F) == 0x8) closeSent = true;
  }
  return true;
}

void WebSocketConnection::run() {
  // A write to a connection the peer has dropped fails with EPIPE on this
  // thread instead of ending the process (TLS writes cannot ask for that).
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::string protocol;
  // One deadline for the whole opening, however slowly the peer answers.
  const Clock::time_point openDeadline = Clock::now() + std::chrono::seconds(WebSocket::openTimeoutSeconds());
  if (!connectTcp(openDeadline) || (url.secure && !startTls(openDeadline)) || !handshake(&protocol, openDeadline)) {
    if (!quit) {
      log("WebSocket: could not connect to %s%s", url.hostHeader.c_str(),
          Clock::now() >= openDeadline ? " (no answer in time)" : "");
    }
    post([](WebSocket* ws) { ws->deliverError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
    post([](WebSocket* ws) { ws->deliverClose(); });
    return;
  }
  post([protocol](WebSocket* ws) { ws->deliverOpen(protocol); });

  FrameReader reader(maxMessageSize);
  reader.feed(leftover.data(), leftover.size());
  leftover.clear();
  bool failed = false;
  char buf[16384];
  while (!quit) {
    // Asked to close: the close notice comes by the deadline, whatever the peer sends.
    if (closing && Clock::now() >= closeDeadline) break;
    // Messages already read come out first.
    std::string payload;
    int code = 0;
    const FrameReader::Event event = reader.next(&payload, &code);
    if (event == FrameReader::Event::Text || event == FrameReader::Event::Binary) {
      if (!closeSent) postMessage(std::move(payload), event == FrameReader::Event::Binary);
      continue;
    }
    if (event == FrameReader::Event::Ping) {
      if (!closeSent && !sendControl(0xA, payload)) {
        failed = !closing;
        break;
      }
      continue;
    }
    if (event == FrameReader::Event::Pong) continue;
    if (event == FrameReader::Event::Close) {
      if (!closeSent) {
        // Echo the peer's code, then the peer ends the TCP connection.
        std::string echo = payload.size() >= 2 ? payload.substr(0, 2) : std::string();
        if (flushOutgoing() && !closeSent) sendControl(0x8, echo);
        closeSent = true;
      }
      break;
    }
    if (event == FrameReader::Event::Error) {
      log("WebSocket: %s broke the protocol (closing with %d)", url.hostHeader.c_str(), code);
      if (!closeSent) {
        const char body[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        sendControl(0x8, std::string(body, 2));
        closeSent = true;
      }
      failed = true;
      break;
    }

    if (!flushOutgoing()) {
      failed = !closing;
      break;
    }
    // Past the bound, nothing more is read until the main thread takes
    // messages (it pokes): the peer's sends wait in TCP. Once closing, the
    // messages are dropped, so reading goes on to find the peer's close.
    const bool reading = closeSent || pending.load() < WebSocket::kMaxPendingBytes;
    if (reading) {
      ssize_t n = readSome(buf, sizeof(buf));
      if (n < 0) {
        failed = !closeSent;
        break;
      }
      if (n > 0) {
        reader.feed(buf, static_cast<size_t>(n));
        continue;
      }
      if (ssl && SSL_pending(ssl) > 0) continue;
    }
    int timeout = -1;
    if (closing) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(closeDeadline - Clock::now()).count();
      if (left <= 0) break;  // the peer never answered our close
      timeout = static_cast<int>(left);
    }
    // Not reading: the socket is left out (a peer's hang-up would wake it at once).
    pollfd fds[2] = {{reading ? socketFd() : -1, POLLIN, 0}, {wake[0], POLLIN, 0}};
    if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
      failed = true;
      break;
    }
    if (fds[1].revents) {
      char c[64];
      while (::read(wake[0], c, sizeof(c)) > 0) {
      }
    }
  }
  if (quit) return;
  if (ssl && !failed) SSL_shutdown(ssl);
  {
    std::lock_guard<std::mutex> lock(fdMutex);
    ::shutdown(fd, SHUT_RDWR);
  }
  if (failed) post([](WebSocket* ws) { ws->deliverError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
  post([](WebSocket* ws) { ws->deliverClose(); });
}

namespace {
// Joins the threads of sockets still open when the process ends, so that
// none runs past the objects it posts to.
struct LiveGuard {
  ~LiveGuard() {
    std::vector<WebSocketConnection*> live;
    {
      std::lock_guard<std::mutex> lock(s_liveMutex);
      live.assign(s_live.begin(), s_live.end());
    }
    for (WebSocketConnection* c : live) c->stop();
  }
} s_liveGuard;
}  // namespace

long WebSocket::openTimeoutSeconds() {
  static const long seconds = envWholeNumber("MX_WS_OPEN_TIMEOUT_S", 1, 3600, kDefaultOpenTimeoutSeconds, "s");
  return seconds;
}

size_t WebSocket::pendingBytes() const { return _connection ? _connection->pending.load() : 0; }

size_t WebSocket::defaultMaxMessageSize() {
  static const size_t bytes =
      static_cast<size_t>(envWholeNumber("MX_WS_MAX_MESSAGE_MB", 1, 4096, kDefaultMaxMessageSize >> 20, "MiB")) << 20;
  return bytes;
}

WebSocket::WebSocket() = default;

WebSocket::~WebSocket() {
  if (_connection) {
    _connection->owner = nullptr;
    {
      std::lock_guard<std::mutex> lock(s_liveMutex);
      s_live.erase(_connection.get());
    }
    _connection->stop();
    if (_state != State::CLOSED) --s_liveSockets;
  }
}

size_t WebSocket::liveCount() { return s_liveSockets; }

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols) {
  if (_connection) return false;
  Director* director = Director::getInstance();
  _scheduler.reset(director ? director->getScheduler() : nullptr);
  if (!_scheduler) return false;
  auto connection = std::make_shared<WebSocketConnection>();
  bool usable = parseUrl(url, &connection->url);
  if (!usable) log("WebSocket: not a ws:// or wss:// URL: %s", url.c_str());
  if (usable && protocols) {
    for (const std::string& p : *protocols) {
      if (p.empty() || p.find_first_of(" ,;\"\t\r\n") != std::string::npos) {
        log("WebSocket: invalid subprotocol \"%s\"", p.c_str());
        usable = false;
      }
    }
    connection->protocols = *protocols;
  }
  if (usable && ::pipe2(connection->wake, O_NONBLOCK | O_CLOEXEC) != 0) usable = false;
  connection->scheduler = _scheduler.get();
  connection->maxMessageSize = _maxMessageSize;
  connection->owner = this;
  connection->self = connection;
  _delegate = &delegate;
  _url = url;
  _state = State::CONNECTING;
  ++s_liveSockets;
  _connection = connection;
  if (!usable) {
    // Such a socket ends like one that could not connect: error, then close.
    connection->post([](WebSocket* ws) { ws->deliverError(ErrorCode::CONNECTION_FAILURE); });
    connection->post([](WebSocket* ws) { ws->deliverClose(); });
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(s_liveMutex);
    s_live.insert(connection.get());
  }
  WebSocketConnection* raw = connection.get();
  connection->thread = std::thread([raw] { raw->run(); });
  return true;
}

void WebSocket::queueFrame(int opcode, const void* data, size_t len) {
  if (_state != State::OPEN || !_connection) {
    log("WebSocket: send while not open is dropped");
    return;
  }
  uint8_t mask[4];
  randomBytes(mask, 4);
  std::string frame = websocket_wire::encodeClientFrame(opcode, data, len, mask);
  {
    std::lock_guard<std::mutex> lock(_connection->mutex);
    _connection->outgoing.push_back(std::move(frame));
  }
  _connection->poke();
}

void WebSocket::send(const std::string& message) { queueFrame(0x1, message.data(), message.size()); }

void WebSocket::send(const unsigned char* binary, unsigned int len) {
  static const unsigned char kNothing = 0;
  queueFrame(0x2, binary ? binary : &kNothing, binary ? len : 0);
}

void WebSocket::closeAsync() { closeAsync(1000, std::string()); }

void WebSocket::closeAsync(int code, const std::string& reason) {
  if (!_connection || _state == State::CLOSED || _state == State::CLOSING) return;
  if (_state == State::CONNECTING) {
    // Nothing to hand-shake yet: give the connection up.
    _state = State::CLOSING;
    _connection->interrupt();
    std::shared_ptr<WebSocketConnection> keep = _connection;
    _scheduler->performFunctionInMainThread([keep] {
      if (keep->owner) keep->owner->deliverClose();
    });
    return;
  }
  _state = State::CLOSING;
  std::string body;
  body.push_back(static_cast<char>((code >> 8) & 0xFF));
  body.push_back(static_cast<char>(code & 0xFF));
  body += reason.substr(0, 123);
  uint8_t mask[4];
  randomBytes(mask, 4);
  std::string frame = websocket_wire::encodeClientFrame(0x8, body.data(), body.size(), mask);
  {
    std::lock_guard<std::mutex> lock(_connection->mutex);
    if (_connection->closeQueued) return;
    _connection->closeQueued = true;
    _connection->outgoing.push_back(std::move(frame));
  }
  _connection->poke();
}

void WebSocket::deliverOpen(const std::string& protocol) {
  if (_state != State::CONNECTING) return;
  _state = State::OPEN;
  _protocol = protocol;
  if (_delegate) _delegate->onOpen(this);
}

void WebSocket::deliverMessage(std::string& payload, bool binary) {
  if (_state != State::OPEN || !_delegate) return;
  Data data;
  data.bytes = payload.empty() ? nullptr : &payload[0];
  data.len = static_cast<ssize_t>(payload.size());
  data.issued = data.len;
  data.isBinary = binary;
  _delegate->onMessage(this, data);
}

void WebSocket::deliverError(ErrorCode error) {
  if (_state == State::CLOSED || !_delegate) return;
  _delegate->onError(this, error);
}

void WebSocket::deliverClose() {
  if (_state == State::CLOSED) return;
  _state = State::CLOSED;
  --s_liveSockets;
  {
    std::lock_guard<std::mutex> lock(s_liveMutex);
    s_live.erase(_connection.get());
  }
  // The delegate may delete this socket: nothing of it is touched after.
  if (_delegate) _delegate->onClose(this);
}

}  // namespace network
}  // namespace mirel2d
