#include "bindings/runtime/jsb_debugger.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/CallAndConstruct.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the server thread hands to the main thread, in the order it happened.
struct Message {
  enum Kind { Connected, Text, Disconnected } kind;
  std::string text;
  unsigned connection;  // the client's number
};

// Everything the two threads share, under `lock`. The server thread never
// blocks while holding it (its socket is non-blocking), so the main thread
// only ever waits for a few copies.
std::mutex lock;
std::condition_variable arrived;  // a message was queued
int client_socket = -1;
std::string output;       // replies not yet sent to the client
size_t output_sent = 0;   // of `output`
std::string drop_reason;  // set by the main thread: the server drops the client
std::deque<Message> inbox;
size_t inbox_bytes = 0;
DebuggerLimits limits;
unsigned connections = 0;     // clients taken so far
unsigned serving = 0;         // the number of the client connected
int wake_pipe[2] = {-1, -1};  // the main thread wakes the server thread through it

uint32_t nesting_level = 0;  // main thread only
// Main thread only: the client whose messages the script is being given. A
// reply goes out only while it is the one connected, so a command of a client
// gone is answered to nobody rather than to the next one.
unsigned current = 0;
std::atomic<unsigned> listening_port{0};
std::once_flag server_started;
char pump_key;  // the scheduler target of the per-frame pump

void wake_server() {
  if (wake_pipe[1] < 0) return;
  const char byte = 1;
  ssize_t ignored = ::write(wake_pipe[1], &byte, 1);  // a full pipe already wakes it
  (void)ignored;
}

void queue_message(Message::Kind kind, std::string text, unsigned connection) {
  std::lock_guard<std::mutex> hold(lock);
  inbox_bytes += text.size();
  inbox.push_back(Message{kind, std::move(text), connection});
  arrived.notify_all();
}

// The server thread's side of one connection.
class Connection {
 public:
  explicit Connection(int socket) : _socket(socket) {
    ::fcntl(_socket, F_SETFL, ::fcntl(_socket, F_GETFL) | O_NONBLOCK);
    {
      std::lock_guard<std::mutex> hold(lock);
      _limits = limits;
      _number = serving = ++connections;
      client_socket = _socket;
      output.clear();
      output_sent = 0;
      drop_reason.clear();
    }
    queue_message(Message::Connected, "", _number);
  }
  ~Connection() { close(""); }
  bool open() const { return _socket >= 0; }
  int socket() const { return _socket; }

  // Reads what arrived; a line longer than the limit drops the client. A
  // client that hung up is read to its end at once, whatever the game's
  // backlog (the kernel holds no more than a socket buffer of it), and closed,
  // so that it never stands in the way of the next one.
  void receive(bool hungUp) {
    for (;;) {
      char chunk[64 * 1024];
      const ssize_t n = ::recv(_socket, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (n <= 0) return close("");
      const size_t size = static_cast<size_t>(n);
      const char* const end = chunk + size;
      size_t longest = 0;
      const char* start = chunk;
      for (const char* nl; (nl = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start))));
           start = nl + 1) {
        longest = std::max(longest, _lineLength + static_cast<size_t>(nl - start));
        _lineLength = 0;
      }
      _lineLength += static_cast<size_t>(end - start);
      longest = std::max(longest, _lineLength);
      if (longest > _limits.maxLineBytes)
        return close("a line longer than " + std::to_string(_limits.maxLineBytes) + " bytes");
      queue_message(Message::Text, std::string(chunk, size), _number);
      if (!hungUp) return;
    }
  }

  // Sends what it can of the replies without waiting; a client that takes
  // none of them for the time limit is dropped.
  void send() {
    std::string reason;
    {
      std::lock_guard<std::mutex> hold(lock);
      reason = drop_reason;
      while (reason.empty() && output_sent < output.size()) {
        const ssize_t n =
            ::send(_socket, output.data() + output_sent, output.size() - output_sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {
          reason = "-";
          break;
        }
        output_sent += static_cast<size_t>(n);
        _lastProgress = Clock::now();
      }
      if (output_sent == output.size()) {
        output.clear();
        output_sent = 0;
        _waiting = false;
      } else if (!_waiting) {
        _waiting = true;
        _lastProgress = Clock::now();
      }
    }
    if (reason == "-") return close("");
    if (!reason.empty()) return close(reason);
    if (_waiting && Clock::now() - _lastProgress >= std::chrono::milliseconds(_limits.stallMs))
      close("the client took no reply for " + std::to_string(_limits.stallMs) + " ms");
  }
  bool waitingToSend() const { return _waiting; }
  int msUntilStalled() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        _lastProgress + std::chrono::milliseconds(_limits.stallMs) - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
  }

  // An empty reason: the client hung up. Otherwise the client is dropped,
  // and told so by a reset rather than a wait for it to read.
  void close(const std::string& reason) {
    if (_socket < 0) return;
    if (!reason.empty()) {
      mirel2d::log("Debugger: %s; the client is dropped", reason.c_str());
      linger off{1, 0};
      setsockopt(_socket, SOL_SOCKET, SO_LINGER, &off, sizeof off);
    }
    {
      std::lock_guard<std::mutex> hold(lock);
      ::close(_socket);
      client_socket = -1;
      output.clear();
      output_sent = 0;
      drop_reason.clear();
    }
    _socket = -1;
    queue_message(Message::Disconnected, "", _number);
  }

 private:
  int _socket;
  unsigned _number = 0;
  DebuggerLimits _limits;
  size_t _lineLength = 0;
  bool _waiting = false;
  Clock::time_point _lastProgress = Clock::now();
};

// One client at a time: another one is told so and closed.
void turn_away(int socket) {
  static const char busy[] = "another client is connected\n";
  ssize_t ignored = ::send(socket, busy, sizeof busy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  (void)ignored;
  ::close(socket);
}

// How long a newcomer waits for the client before it to hang up: a client
// that sends one command and closes may be seen to close only after the next
// one knocked (the two reach the server by different ways).
constexpr int kNewcomerGraceMs = 500;

void serve(int listener) {
  Connection* client = nullptr;
  int newcomer = -1;  // accepted while the client was still connected
  Clock::time_point newcomerSince;
  for (;;) {
    pollfd fds[3];
    fds[0] = {listener, POLLIN, 0};
    fds[1] = {wake_pipe[0], POLLIN, 0};
    nfds_t count = 2;
    int timeout = -1;
    if (client) {
      // A hang-up is heard even while reading waits.
      short events = POLLRDHUP;
      {
        std::lock_guard<std::mutex> hold(lock);
        // Reading waits while the game has a backlog to take.
        if (inbox_bytes < limits.maxQueuedInputBytes) events |= POLLIN;
      }
      if (client->waitingToSend()) {
        events |= POLLOUT;
        timeout = client->msUntilStalled();
      }
      fds[2] = {client->socket(), events, 0};
      count = 3;
    }
    if (newcomer >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            newcomerSince + std::chrono::milliseconds(kNewcomerGraceMs) - Clock::now())
                            .count();
      const int wait = left < 0 ? 0 : static_cast<int>(left) + 1;
      timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    if (::poll(fds, count, timeout) < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      char drain[256];
      while (::read(wake_pipe[0], drain, sizeof drain) > 0) {
      }
    }
    // The client first: one that hung up makes room for the one now knocking.
    if (client) {
      const short seen = count == 3 ? fds[2].revents : 0;
      if (seen & (POLLRDHUP | POLLHUP | POLLERR))
        client->receive(true);
      else if (seen & POLLIN)
        client->receive(false);
      if (client->open()) client->send();
      if (!client->open()) {
        delete client;
        client = nullptr;
      }
    }
    if (!client && newcomer >= 0) {
      client = new Connection(newcomer);
      newcomer = -1;
    }
    if (newcomer >= 0 && Clock::now() - newcomerSince >= std::chrono::milliseconds(kNewcomerGraceMs)) {
      turn_away(newcomer);
      newcomer = -1;
    }
    if (fds[0].revents & POLLIN) {
      const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (accepted >= 0 && !client) {
        client = new Connection(accepted);
      } else if (accepted >= 0 && newcomer < 0) {
        newcomer = accepted;
        newcomerSince = Clock::now();
      } else if (accepted >= 0) {
        turn_away(accepted);
      }
    }
  }
  delete client;
  if (newcomer >= 0) ::close(newcomer);
  ::close(listener);
}

void server_main(unsigned port) {
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  int yes = 1;
  if (setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0) {
    ::close(listener);
    return;
  }
  // The debugger runs any script it is sent: only this machine may connect.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 4) != 0) {
    mirel2d::log("Debugger: cannot listen on 127.0.0.1:%u: %s", port, std::strerror(errno));
    ::close(listener);
    return;
  }
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  listening_port = ntohs(addr.sin_port);
  mirel2d::log("Debugger: listening on 127.0.0.1:%u", listening_port.load());
  serve(listener);
}

void call_debugger_script(const char* name, const std::string& text) {
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core ? core->scriptContext() : nullptr;
  JSObject* debug = core ? core->debugGlobalObject() : nullptr;
  if (!cx || !debug) return;
  JS::RootedObject global(cx, debug);
  JSAutoRealm ar(cx, global);
  JS::RootedValue fn(cx);
  if (!JS_GetProperty(cx, global, name, &fn) || !fn.isObject() || !JS::IsCallable(&fn.toObject())) {
    JS_ClearPendingException(cx);
    return;
  }
  JS::RootedValueArray<1> argv(cx);
  JSString* str = JS_NewStringCopyN(cx, text.data(), text.size());
  if (!str) {
    JS_ClearPendingException(cx);
    return;
  }
  argv[0].setString(str);
  JS::RootedValue rval(cx);
  if (!JS_CallFunctionValue(cx, global, fn, argv, &rval)) JS_ClearPendingException(cx);
}

// Delivers the messages queued when it starts, one at a time: one of them
// may pause the game, and the pause's own pumping takes the next ones, in order.
void drain_queue() {
  size_t budget;
  {
    std::lock_guard<std::mutex> hold(lock);
    budget = inbox.size();
  }
  for (; budget > 0; --budget) {
    Message message;
    bool backlogGone;
    {
      std::lock_guard<std::mutex> hold(lock);
      if (inbox.empty()) return;
      message = std::move(inbox.front());
      inbox.pop_front();
      const bool backlog = inbox_bytes >= limits.maxQueuedInputBytes;
      inbox_bytes -= message.text.size();
      backlogGone = backlog && inbox_bytes < limits.maxQueuedInputBytes;
    }
    if (backlogGone) wake_server();  // it stopped reading for the backlog
    switch (message.kind) {
      case Message::Connected:
        current = message.connection;
        ScriptingCore::getInstance()->forwardDebuggerInput("connected");
        break;
      case Message::Text:
        if (!message.text.empty()) ScriptingCore::getInstance()->forwardDebuggerInput(message.text);
        break;
      case Message::Disconnected:
        current = 0;
        call_debugger_script("processDisconnect", "");
        break;
    }
  }
}

// Queues a reply for the server thread; never waits for the client.
bool JSB_debug_bufferWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 1) {
    JSEncodedString text;
    if (args[0].isString()) text.set(args[0].toString(), cx);
    const size_t length = text.get() ? std::strlen(text.get()) : 0;
    {
      std::lock_guard<std::mutex> hold(lock);
      if (client_socket < 0 || current != serving || !drop_reason.empty() || length == 0) return true;
      if (output.size() - output_sent + length > limits.maxOutputBytes) {
        drop_reason = "more than " + std::to_string(limits.maxOutputBytes) + " bytes of replies waiting";
      } else {
        if (output_sent > 0 && output_sent >= output.size() / 2) {
          output.erase(0, output_sent);
          output_sent = 0;
        }
        output.append(text.get(), length);
      }
    }
    wake_server();
  }
  return true;
}

bool JSB_debug_enterNestedEventLoop(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  uint32_t mine = ++nesting_level;
  while (nesting_level >= mine) {
    if (!debugger_pump_once()) break;
  }
  args.rval().setNumber(nesting_level);
  return true;
}

bool JSB_debug_exitNestedEventLoop(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (nesting_level > 0) --nesting_level;
  args.rval().setUndefined();
  return true;
}

bool JSB_debug_getEventLoopNestLevel(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgsFromVp(argc, vp).rval().setNumber(nesting_level);
  return true;
}

}  // namespace

bool debugger_pump_once() {
  drain_queue();
  std::unique_lock<std::mutex> hold(lock);
  arrived.wait_for(hold, std::chrono::milliseconds(10), [] { return !inbox.empty(); });
  return true;
}

void debugger_queue_push(const std::string& text) { queue_message(Message::Text, text, 0); }

unsigned debugger_listening_port() { return listening_port; }

void debugger_set_limits(const DebuggerLimits& next) {
  {
    std::lock_guard<std::mutex> hold(lock);
    limits = next;
  }
  wake_server();  // a higher input limit may let it read again
}

unsigned debugger_connections() {
  std::lock_guard<std::mutex> hold(lock);
  return connections;
}

void debugger_start(JSContext* cx, JS::HandleObject mainGlobal, JS::HandleObject debugGlobal, unsigned port) {
  JSAutoRealm inDebug(cx, debugGlobal);
  define_debug_core_natives(cx, debugGlobal);
  JS_DefineFunction(cx, debugGlobal, "_bufferWrite", JSB_debug_bufferWrite, 1, kStaticFlags);
  JS_DefineFunction(cx, debugGlobal, "_enterNestedEventLoop", JSB_debug_enterNestedEventLoop, 0, kStaticFlags);
  JS_DefineFunction(cx, debugGlobal, "_exitNestedEventLoop", JSB_debug_exitNestedEventLoop, 0, kStaticFlags);
  JS_DefineFunction(cx, debugGlobal, "_getEventLoopNestLevel", JSB_debug_getEventLoopNestLevel, 0, kStaticFlags);
  JS::RootedObject wrapped(cx, mainGlobal);
  if (wrapped && !JS_WrapObject(cx, &wrapped)) wrapped = nullptr;
  ScriptingCore::getInstance()->runScriptFile("script/jsb_debugger.js", debugGlobal, cx);
  JS::RootedValueArray<1> argv(cx);
  argv[0].setObjectOrNull(wrapped);
  JS::RootedValue rval(cx);
  if (!JS_CallFunctionName(cx, debugGlobal, "_prepareDebugger", argv, &rval)) report_pending_exception(cx);
  // One server for the process: a world started again keeps it.
  std::call_once(server_started, [port] {
    if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      mirel2d::log("Debugger: cannot start: %s", std::strerror(errno));
      return;
    }
    std::thread(server_main, port).detach();
  });
  if (mirel2d::Director* director = mirel2d::Director::getInstance()) {
    director->getScheduler()->schedulePerFrame([](float) { drain_queue(); }, &pump_key, 0, false);
  }
}

void ScriptingCore::forwardDebuggerInput(const std::string& text) { call_debugger_script("processInput", text); }
