/*
 * Speaks Socket.IO over an Engine.IO 4 WebSocket, sharing one connection among the namespaces of a
 * server. SocketIO::connect finds or starts the connection in the registry and gets a client from
 * it. Outgoing packets pass from the client, which holds them back until its namespace is
 * accepted, to the connection and the socket; incoming ones go from onMessage through
 * handleSocketPacket to the delegate. A per-frame heartbeat enforces the deadlines. Delegates may
 * disconnect clients from inside a callback, so state is changed and references are taken before
 * they are called.
 */
#include "network/SocketIO.h"

#include <mxjson/SafeParse.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <strings.h>

#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include "base/Director.h"
#include "base/EnvSetting.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "network/WebSocket.h"

namespace mirel2d {
namespace network {

namespace {

std::string jsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The value only points at text, without copying it, so it must not outlive this call. Writing it
// adds the quotes and escapes.
std::string jsonString(const std::string& text) {
  rapidjson::Value value(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return jsonText(value);
}

// "<prefix>" for the main namespace, "<prefix>/nsp," for others.
std::string packet(const char* type, const std::string& nsp, const std::string& body = std::string()) {
  // Type 42 with namespace /chat and body ["a"] gives 42/chat,["a"], while type 40 for the main
  // namespace is just 40.
  std::string text = type;
  if (nsp != "/") text += nsp + ",";
  return text + body;
}

using Clock = std::chrono::steady_clock;

// Taken from the steady clock, so a change of the system time moves no deadline.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

// One Engine.IO connection to a server, shared by the clients of its namespaces.
class SIOConnection : public Ref, public WebSocket::Delegate {
 public:
  SIOConnection(const std::string& key, const std::string& socketUrl);
  ~SIOConnection() override;

  bool start();
  SIOClient* clientFor(const std::string& nsp, SocketIO::SIODelegate& delegate);
  void sendPacket(const std::string& text);
  void clientDisconnected(SIOClient* client);

  void onOpen(WebSocket*) override {}
  void onMessage(WebSocket* ws, const WebSocket::Data& data) override;
  void onClose(WebSocket* ws) override;
  void onError(WebSocket*, const WebSocket::ErrorCode&) override {}

  // Connections by scheme and authority. The pointers own nothing, so a connection has to leave
  // through forget before it is deleted.
  static std::map<std::string, SIOConnection*>& registry() {
    static std::map<std::string, SIOConnection*> live;
    return live;
  }

 private:
  void handleEngineOpen(const std::string& body);
  void handleSocketPacket(const std::string& text);
  void heartbeat();
  // Ends the clients the server has not let in by their deadline.
  void endLateClients();
  void forget();  // leaves the registry: later connects make a new connection
  void closeTransport();

  std::string _key;
  std::string _socketUrl;
  WebSocket* _ws = nullptr;
  bool _open = false;  // the Engine.IO handshake arrived
  // Set once closing has begun and never reset; from then on sendPacket drops its text and the
  // heartbeat stops judging the silence.
  bool _closing = false;
  std::vector<RefPtr<SIOClient>> _clients;
  // In milliseconds; these values hold until the handshake brings the server's own.
  double _pingInterval = 25000, _pingTimeout = 20000;
  Clock::time_point _lastPing;
  RefPtr<Scheduler> _scheduler;
};

SIOConnection::SIOConnection(const std::string& key, const std::string& socketUrl) : _key(key), _socketUrl(socketUrl) {}

SIOConnection::~SIOConnection() {
  // The scheduled heartbeat captures a bare this and must not outlive the object.
  if (_scheduler) _scheduler->unscheduleAllForTarget(this);
  delete _ws;
}

bool SIOConnection::start() {
  Director* director = Director::getInstance();
  _scheduler.reset(director ? director->getScheduler() : nullptr);
  if (!_scheduler) return false;
  _ws = new WebSocket();
  if (!_ws->init(*this, _socketUrl)) return false;
  _lastPing = Clock::now();
  _scheduler->schedulePerFrame([this](float) { heartbeat(); }, this, 0, false);
  // Registered only once everything else has succeeded, so a failed start leaves no entry and the
  // caller can simply release the object.
  registry()[_key] = this;
  return true;
}

void SIOConnection::forget() {
  auto found = registry().find(_key);
  // The entry may belong to a successor: after closeTransport has forgotten this connection, a new
  // one can take the key before onClose calls forget again.
  if (found != registry().end() && found->second == this) registry().erase(found);
}

// Gives one client per namespace: a repeated connect gets the existing client, and the delegate
// passed in is used only for a new one.
SIOClient* SIOConnection::clientFor(const std::string& nsp, SocketIO::SIODelegate& delegate) {
  for (auto& client : _clients)
    if (client->_namespace == nsp) return client.get();
  auto* client = new SIOClient(this, nsp, &delegate);
  client->_connectDeadlineMs = nowMs() + SocketIO::connectTimeoutSeconds() * 1000;
  _clients.emplace_back(client);
  client->release();  // the list's reference is the one kept
  // Before the handshake nothing is sent here; handleEngineOpen then asks for all the clients
  // waiting in the list.
  if (_open) sendPacket(packet("40", nsp));
  return client;
}

void SIOConnection::sendPacket(const std::string& text) {
  if (_ws && _open && !_closing) _ws->send(text);
}

void SIOConnection::closeTransport() {
  if (_closing) return;
  _closing = true;
  // Done before the socket has actually closed, so that a connect made meanwhile gets a fresh
  // connection. This object stays alive until onClose.
  forget();
  if (_ws) _ws->closeAsync();
}

void SIOConnection::clientDisconnected(SIOClient* client) {
  // Erasing the list's reference could otherwise delete the client while it is still in use.
  RefPtr<SIOClient> keep(client);
  for (auto it = _clients.begin(); it != _clients.end(); ++it) {
    if (it->get() == client) {
      _clients.erase(it);
      break;
    }
  }
  // The transport lasts only as long as some namespace uses it.
  if (_clients.empty()) closeTransport();
}

void SIOConnection::endLateClients() {
  // Collected first, because clientDisconnected and the handlers change _clients, which would
  // break a loop running over it.
  std::vector<RefPtr<SIOClient>> late;
  const int64_t now = nowMs();
  for (auto& client : _clients)
    if (client->_state == SIOClient::State::CONNECTING && now >= client->_connectDeadlineMs) late.push_back(client);
  if (late.empty()) return;
  RefPtr<SIOConnection> keep(this);
  for (auto& client : late) {
    // A handler of an earlier one may have ended it already.
    if (client->_state != SIOClient::State::CONNECTING) continue;
    log("SocketIO: %s%s did not let the client in within %ld s", _key.c_str(), client->_namespace.c_str(),
        SocketIO::connectTimeoutSeconds());
    // The client is marked and taken off the list before its delegate hears of it, so a handler
    // that calls send or disconnect on it is turned away by usable.
    client->markDisconnected();
    clientDisconnected(client.get());
    if (client->_delegate) client->_delegate->onError(client.get(), "connect timeout");
    if (client->_delegate) client->_delegate->onDisconnect(client.get());
  }
}

void SIOConnection::heartbeat() {
  // The handlers called from endLateClients may lead to the end of this connection, yet its
  // members are read afterwards.
  RefPtr<SIOConnection> keep(this);
  endLateClients();
  if (!_open || _closing) return;
  const double quiet = std::chrono::duration<double, std::milli>(Clock::now() - _lastPing).count();
  // The server is the side that pings. With the defaults, 25000 + 20000 allows 45 seconds since
  // the last ping or the handshake.
  if (quiet > _pingInterval + _pingTimeout) {
    log("SocketIO: no heartbeat from %s; closing", _key.c_str());
    _closing = true;
    forget();
    if (_ws) _ws->closeAsync();
  }
}

void SIOConnection::handleEngineOpen(const std::string& body) {
  rapidjson::Document doc;
  // A body that does not parse, or lacks a number, leaves the earlier intervals in force; the
  // connection opens all the same.
  if (mxjson::parse(doc, body, nullptr) && doc.IsObject()) {
    if (doc.HasMember("pingInterval") && doc["pingInterval"].IsNumber())
      _pingInterval = doc["pingInterval"].GetDouble();
    if (doc.HasMember("pingTimeout") && doc["pingTimeout"].IsNumber()) _pingTimeout = doc["pingTimeout"].GetDouble();
  }
  // Has to come before the loop, since sendPacket drops everything while _open is false.
  _open = true;
  _lastPing = Clock::now();
  for (auto& client : _clients) sendPacket(packet("40", client->_namespace));
}

void SIOConnection::onMessage(WebSocket* ws, const WebSocket::Data& data) {
  if (ws != _ws || data.isBinary || data.len <= 0 || !data.bytes) return;
  const std::string text(data.bytes, static_cast<size_t>(data.len));
  // The first character is the Engine.IO type: 0 opens, 1 closes, 2 is a ping and 4 carries a
  // Socket.IO packet.
  switch (text[0]) {
    case '0':
      handleEngineOpen(text.substr(1));
      break;
    case '1':
      closeTransport();
      break;
    case '2':
      _lastPing = Clock::now();
      // The pong returns the ping's payload: 2abc is answered with 3abc.
      if (_ws && !_closing) _ws->send("3" + text.substr(1));
      break;
    case '4':
      handleSocketPacket(text.substr(1));
      break;
    default:
      break;
  }
}

// Splits a packet into type, namespace, ack id and body. For example 2/chat,12["a",1] yields type
// 2, namespace /chat, a skipped 12 and the body ["a",1]. Without a leading slash the namespace is
// the main one.
void SIOConnection::handleSocketPacket(const std::string& text) {
  if (text.empty()) return;
  const char type = text[0];
  size_t at = 1;
  std::string nsp = "/";
  if (at < text.size() && text[at] == '/') {
    const size_t comma = text.find(',', at);
    nsp = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // A packet without a body may lack the comma: in 0/chat the whole rest is the namespace and
    // the body is empty.
    at = comma == std::string::npos ? text.size() : comma + 1;
  }
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;  // ack id: no acks are asked for
  const std::string body = text.substr(at);

  RefPtr<SIOClient> client;
  for (auto& c : _clients)
    if (c->_namespace == nsp) client = c;
  // A packet for a namespace that has already been left is dropped.
  if (!client) return;
  RefPtr<SIOConnection> keep(this);
  switch (type) {
    case '0': {
      // Only the first acceptance counts; a repeated one must not call onConnect again.
      if (client->_state != SIOClient::State::CONNECTING) return;
      client->_state = SIOClient::State::CONNECTED;
      // What was sent while connecting goes first, in order.
      std::deque<std::string> waiting;
      // Flushed before onConnect, so packets sent from that handler follow the earlier ones.
      waiting.swap(client->_pending);
      client->_pendingBytes = 0;
      for (const std::string& text : waiting) sendPacket(text);
      if (client->_delegate) client->_delegate->onConnect(client.get());
      break;
    }
    case '1':
      // The same order as for a late client: state first, then the list, then the delegate. If
      // this was the last client, the transport is already closing when the handler runs.
      client->markDisconnected();
      clientDisconnected(client.get());
      if (client->_delegate) client->_delegate->onDisconnect(client.get());
      break;
    case '2': {
      std::string name;
      const std::string args = SocketIO::argumentsText(body, &name);
      // An event needs a name and an accepted client; otherwise it is dropped without a log line.
      if (name.empty() || !client->_delegate || client->_state != SIOClient::State::CONNECTED) return;
      // The counterpart of SIOClient::send, which wraps its text in an event of this name.
      if (name == "message") {
        client->_delegate->onMessage(client.get(), args);
      } else {
        client->_delegate->dispatchEventToScript(client.get(), name, args);
      }
      break;
    }
    case '4': {
      // Refused (a middleware said no): the client is done.
      std::string message = body;
      // The body is JSON with a message member, or else the delegate gets the raw body as the
      // error text.
      rapidjson::Document doc;
      if (mxjson::parse(doc, body, nullptr) && doc.IsObject() && doc.HasMember("message") && doc["message"].IsString())
        message = doc["message"].GetString();
      client->markDisconnected();
      clientDisconnected(client.get());
      if (client->_delegate) client->_delegate->onError(client.get(), message);
      break;
    }
    default:
      log("SocketIO: packet type %c is not supported", type);
      break;
  }
}

void SIOConnection::onClose(WebSocket* ws) {
  if (ws != _ws) return;
  forget();
  // With the flags set, the registry entry gone and the list emptied, a handler below may
  // disconnect other clients or connect anew: clientDisconnected finds the transport closing
  // already, and connect makes a new connection.
  _closing = true;
  _open = false;
  std::vector<RefPtr<SIOClient>> clients;
  clients.swap(_clients);
  for (auto& client : clients) {
    // Read before markDisconnected overwrites it: an accepted client gets onDisconnect, one still
    // connecting gets onError.
    const bool wasConnected = client->_state == SIOClient::State::CONNECTED;
    // The handler of an earlier client in this loop may have disconnected this one, which has then
    // been told already.
    if (client->_state == SIOClient::State::DISCONNECTED) continue;
    client->markDisconnected();
    if (!client->_delegate) continue;
    if (wasConnected) {
      client->_delegate->onDisconnect(client.get());
    } else {
      client->_delegate->onError(client.get(), "connection failed");
    }
  }
  // Inside the socket's close notice: it may go now, and this with it.
  _ws = nullptr;
  // _ws is null by now, so the destructor does not delete the socket a second time.
  delete ws;
  if (_scheduler) _scheduler->unscheduleAllForTarget(this);
  // Balances the new in SocketIO::connect and may delete this object, so nothing may follow it.
  release();  // the reference of the connection's own life
}

// ---------------------------------------------------------------------------

SIOClient* SocketIO::connect(const std::string& uri, SIODelegate& delegate) {
  std::string scheme;
  size_t rest = 0;
  for (const char* s : {"http://", "https://", "ws://", "wss://"}) {
    const size_t n = std::strlen(s);
    if (uri.size() > n && strncasecmp(uri.c_str(), s, n) == 0) {
      scheme = (s[0] == 'h' ? (n == 8 ? "wss://" : "ws://") : (n == 6 ? "wss://" : "ws://"));
      rest = n;
      break;
    }
  }
  if (scheme.empty()) {
    log("SocketIO: not an http(s) or ws(s) URI: %s", uri.c_str());
    return nullptr;
  }
  size_t pathAt = uri.find_first_of("/?#", rest);
  const std::string authority = uri.substr(rest, pathAt == std::string::npos ? std::string::npos : pathAt - rest);
  if (authority.empty()) return nullptr;
  std::string nsp = "/";
  if (pathAt != std::string::npos && uri[pathAt] == '/') {
    const size_t end = uri.find_first_of("?#", pathAt);
    // The path is the namespace, without query, fragment or trailing slashes: /chat/?x=1 gives
    // /chat, and / stays the main namespace.
    nsp = uri.substr(pathAt, end == std::string::npos ? std::string::npos : end - pathAt);
    while (nsp.size() > 1 && nsp.back() == '/') nsp.pop_back();
  }
  // A comma ends the namespace in packet text, so a name holding one could not be told from the
  // body.
  if (nsp.find(',') != std::string::npos) return nullptr;
  const std::string key = scheme + authority;
  SIOConnection* connection = nullptr;
  auto found = SIOConnection::registry().find(key);
  if (found != SIOConnection::registry().end()) {
    connection = found->second;
  } else {
    connection = new SIOConnection(key, key + "/socket.io/?EIO=4&transport=websocket");
    if (!connection->start()) {
      // A connection that did not start gets no onClose to drop its first reference, so that is
      // done here.
      connection->release();
      return nullptr;
    }
  }
  return connection->clientFor(nsp, delegate);
}

long SocketIO::connectTimeoutSeconds() {
  // Read once, at the first call; later changes of the variable have no effect in this process.
  static const long seconds = envWholeNumber("MX_SIO_CONNECT_TIMEOUT_S", 1, 3600, kDefaultConnectTimeoutSeconds, "s");
  return seconds;
}

// Takes an event array apart. ["a"] gives an empty text, ["a","x"] the bare x without quotes,
// ["a",{"b":1}] the JSON of the object, and ["a",1,2] the array [1,2]. Name must not be null and
// ends up empty when the text is no event.
std::string SocketIO::argumentsText(const std::string& eventArrayJson, std::string* name) {
  name->clear();
  rapidjson::Document doc;
  if (!mxjson::parse(doc, eventArrayJson, nullptr) || !doc.IsArray() || doc.Empty() || !doc[0].IsString())
    return std::string();
  name->assign(doc[0].GetString(), doc[0].GetStringLength());
  const rapidjson::SizeType count = doc.Size() - 1;
  if (count == 0) return std::string();
  if (count == 1) {
    const rapidjson::Value& arg = doc[1];
    if (arg.IsString()) return std::string(arg.GetString(), arg.GetStringLength());
    return jsonText(arg);
  }
  rapidjson::Value rest(rapidjson::kArrayType);
  // PushBack moves each value out of doc, leaving null behind, and the memory stays with doc, so
  // rest must be written out before doc goes.
  for (rapidjson::SizeType i = 1; i < doc.Size(); ++i) rest.PushBack(doc[i], doc.GetAllocator());
  return jsonText(rest);
}

std::string SocketIO::eventPacketBody(const std::string& name, const std::string& payload) {
  rapidjson::Document doc;
  // Only text that is JSON as a whole goes in as JSON; anything else is data.
  const bool json = !payload.empty() && mxjson::parse(doc, payload, nullptr);
  // For the event a, the payload {"b":1} gives ["a",{"b":1}], while hi gives ["a","hi"] and an
  // empty payload ["a",""].
  return "[" + jsonString(name) + "," + (json ? jsonText(doc) : jsonString(payload)) + "]";
}

// ---------------------------------------------------------------------------

SIOClient::SIOClient(SIOConnection* connection, const std::string& nsp, SocketIO::SIODelegate* delegate)
    : _connection(connection), _namespace(nsp), _delegate(delegate) {}

SIOClient::~SIOClient() = default;

bool SIOClient::usable(const char* what) const {
  if (_connection && _state != State::DISCONNECTED) return true;
  log("SocketIO: %s on a disconnected client (%s) is ignored", what, _namespace.c_str());
  return false;
}

// Callers check usable first, so the state here is either connected or connecting.
void SIOClient::sendPacket(const std::string& text) {
  if (_state == State::CONNECTED) {
    _connection->sendPacket(text);
    return;
  }
  // Kept until the namespace lets the client in.
  if (_pendingBytes + text.size() > SocketIO::kMaxPendingBytes) {
    log("SocketIO: a packet sent while %s connects is dropped (%zu bytes wait already)", _namespace.c_str(),
        _pendingBytes);
    return;
  }
  _pendingBytes += text.size();
  _pending.push_back(text);
}

// Ends the client for good: nothing here leads back from DISCONNECTED, and usable refuses later
// calls. It calls no delegate; that is left to the caller, once its own bookkeeping is done.
void SIOClient::markDisconnected() {
  _state = State::DISCONNECTED;
  _connection = nullptr;
  if (!_pending.empty())
    log("SocketIO: %s did not connect; the %zu packets sent meanwhile are dropped", _namespace.c_str(),
        _pending.size());
  _pending.clear();
  _pendingBytes = 0;
}

// The text hi on /chat goes out as 42/chat,["message","hi"].
void SIOClient::send(const std::string& text) {
  if (!usable("send")) return;
  // A plain message is text, whatever it looks like.
  sendPacket(packet("42", _namespace, "[\"message\"," + jsonString(text) + "]"));
}

void SIOClient::emit(const std::string& eventName, const std::string& payload) {
  if (!usable("emit")) return;
  sendPacket(packet("42", _namespace, SocketIO::eventPacketBody(eventName, payload)));
}

void SIOClient::disconnect() {
  if (!usable("disconnect")) return;
  // The connection's list may hold the last reference, and clientDisconnected drops it before the
  // delegate is called.
  RefPtr<SIOClient> keep(this);
  SIOConnection* connection = _connection;
  // Goes straight to the connection, past the pending queue, and has to precede
  // clientDisconnected, which may close the transport and so make sendPacket drop it.
  connection->sendPacket(packet("41", _namespace));
  markDisconnected();
  connection->clientDisconnected(this);
  // Runs inside the disconnect call itself, without waiting for an answer from the server.
  if (_delegate) _delegate->onDisconnect(this);
}

}  // namespace network
}  // namespace mirel2d
