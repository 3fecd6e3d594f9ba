#pragma once
// A WebSocket client (RFC 6455) over plain TCP (ws) or TLS (wss). Each socket
// runs its connection on a thread of its own; every notice reaches the
// delegate on the main thread, through the scheduler. A socket may be deleted
// inside its close notice, which is always its last one.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {
class Scheduler;
namespace network {

struct WebSocketConnection;

class WebSocket {
 public:
  enum class State { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
  enum class ErrorCode { TIME_OUT, CONNECTION_FAILURE, UNKNOWN };

  struct Data {
    char* bytes = nullptr;
    ssize_t len = 0;
    ssize_t issued = 0;
    bool isBinary = false;
  };

  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onOpen(WebSocket* ws) = 0;
    virtual void onMessage(WebSocket* ws, const Data& data) = 0;
    virtual void onClose(WebSocket* ws) = 0;
    virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
  };

  // Messages above this size end the connection (an error, then a close
  // with code 1009); MX_WS_MAX_MESSAGE_MB (whole MiB, 1 to 4096) sets another
  // default for new sockets.
  static constexpr size_t kDefaultMaxMessageSize = 64u << 20;
  static size_t defaultMaxMessageSize();
  // Messages read and not yet handed to the delegate cost at most about this
  // much per socket: past it the connection reads nothing more until the
  // main thread has taken them (the peer is held back by TCP).
  static constexpr size_t kMaxPendingBytes = 8u << 20;
  // The opening (connecting, TLS, the server's answer) must be over within
  // this many seconds, else the socket ends as a refused one does;
  // MX_WS_OPEN_TIMEOUT_S (whole seconds, 1 to 3600) sets another.
  static constexpr long kDefaultOpenTimeoutSeconds = 20;
  static long openTimeoutSeconds();
  // After close(), the close notice comes within this, whatever the peer does.
  static constexpr int kCloseWaitMs = 3000;

  WebSocket();
  virtual ~WebSocket();

  // Main thread. False (and no notice ever) for a URL that is not ws:// or
  // wss://, or a second init.
  bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);
  void send(const std::string& message);
  void send(const unsigned char* binary, unsigned int len);
  // Starts the close handshake; the close notice follows.
  void closeAsync();
  void closeAsync(int code, const std::string& reason);
  State getReadyState() const { return _state; }
  const std::string& getUrl() const { return _url; }
  // The subprotocol the server chose, empty when none.
  const std::string& getProtocol() const { return _protocol; }
  void setMaxMessageSize(size_t bytes) { _maxMessageSize = bytes; }

  // Sockets not yet closed (main thread).
  static size_t liveCount();
  // Bytes of messages read and waiting for the main thread (the bound above).
  size_t pendingBytes() const;

 private:
  friend struct WebSocketConnection;
  void deliverOpen(const std::string& protocol);
  void deliverMessage(std::string& payload, bool binary);
  void deliverError(ErrorCode error);
  void deliverClose();
  void queueFrame(int opcode, const void* data, size_t len);

  Delegate* _delegate = nullptr;
  std::string _url;
  std::string _protocol;
  State _state = State::CLOSED;
  size_t _maxMessageSize = defaultMaxMessageSize();
  std::shared_ptr<WebSocketConnection> _connection;
  RefPtr<Scheduler> _scheduler;
};

// The pieces of the wire format, exposed for tests.
namespace websocket_wire {
bool isValidUtf8(const char* data, size_t len);
// The header block of one frame sent by a client (always masked).
std::string encodeClientFrame(int opcode, const void* data, size_t len, const uint8_t mask[4]);
// Sec-WebSocket-Accept for a key.
std::string acceptFor(const std::string& key);

// Reassembles server frames into messages.
class FrameReader {
 public:
  enum class Event { None, Text, Binary, Ping, Pong, Close, Error };
  explicit FrameReader(size_t maxMessageSize) : _max(maxMessageSize) {}
  void feed(const char* data, size_t len);
  // Takes the next event out of the bytes fed so far. On Error, closeCode
  // says why (1002 protocol, 1007 bad text, 1009 too big).
  Event next(std::string* payload, int* closeCode);

 private:
  std::string _buffer;
  size_t _pos = 0;  // start of the bytes not yet taken out of _buffer
  std::string _message;
  int _messageOpcode = 0;  // 0: no fragmented message in progress
  size_t _max;
};
}  // namespace websocket_wire

}  // namespace network
}  // namespace mirel2d
