#pragma once
// A Socket.IO client (protocol 5 over Engine.IO 4, websocket transport).
// Clients of one server share one connection; each client is one namespace
// of it. Every notice reaches the client's delegate on the main thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "base/Ref.h"

namespace mirel2d {
namespace network {

class SIOClient;
class SIOConnection;

class SocketIO {
 public:
  class SIODelegate {
   public:
    virtual ~SIODelegate() = default;
    virtual void onConnect(SIOClient*) {}
    virtual void onMessage(SIOClient*, const std::string&) {}
    virtual void onDisconnect(SIOClient* client) = 0;
    virtual void onError(SIOClient* client, const std::string& data) = 0;
    // Named events other than "message".
    virtual void dispatchEventToScript(SIOClient*, const std::string&, const std::string&) {}
  };

  // The client of the URI's namespace ("/" when the URI has no path): the
  // one already connecting or connected when there is one, else a new one
  // (held by its connection until it disconnects; retain it to keep it).
  // Null for a URI that is not http(s):// or ws(s)://.
  static SIOClient* connect(const std::string& uri, SIODelegate& delegate);

  // A client the server has not let in within this many seconds ends with an
  // error notice, then a disconnect notice; MX_SIO_CONNECT_TIMEOUT_S (whole
  // seconds, 1 to 3600) sets another.
  static constexpr long kDefaultConnectTimeoutSeconds = 20;
  static long connectTimeoutSeconds();
  // What a client sends while it connects waits, up to this many bytes, and
  // goes in order once it is connected (dropped, with a log line, if it never is).
  static constexpr size_t kMaxPendingBytes = 4u << 20;

  // The text an event's arguments arrive as: empty for none, a string
  // argument as itself, any other single argument as its JSON text, and
  // several as the JSON text of their array.
  static std::string argumentsText(const std::string& eventArrayJson, std::string* name);
  // The payload of emit: JSON text embedded as it is, anything else as a
  // JSON string. Empty when the name cannot be encoded.
  static std::string eventPacketBody(const std::string& name, const std::string& payload);
};

class SIOClient : public Ref {
 public:
  enum class State { CONNECTING, CONNECTED, DISCONNECTED };

  ~SIOClient() override;

  // All three log and do nothing once the client is disconnected; send and
  // emit while it connects are kept for the moment it is connected.
  void send(const std::string& text);
  void emit(const std::string& eventName, const std::string& payload);
  void disconnect();

  const std::string& getTag() const { return _tag; }
  void setTag(const std::string& tag) { _tag = tag; }
  const std::string& getNamespace() const { return _namespace; }
  SocketIO::SIODelegate* getDelegate() const { return _delegate; }
  // The delegate gets no further notice.
  void clearDelegate() { _delegate = nullptr; }
  State getState() const { return _state; }

 private:
  friend class SIOConnection;
  friend class SocketIO;
  SIOClient(SIOConnection* connection, const std::string& nsp, SocketIO::SIODelegate* delegate);
  bool usable(const char* what) const;
  void sendPacket(const std::string& packet);
  // Ends the client's link to its connection; packets still waiting are dropped.
  void markDisconnected();

  SIOConnection* _connection;  // null once disconnected
  std::string _namespace;
  std::string _tag;
  SocketIO::SIODelegate* _delegate;
  State _state = State::CONNECTING;
  std::deque<std::string> _pending;  // sent while connecting, in order
  size_t _pendingBytes = 0;
  int64_t _connectDeadlineMs = 0;  // on the steady clock
};

}  // namespace network
}  // namespace mirel2d
