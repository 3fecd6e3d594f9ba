#include "bindings/runtime/jsb_debugger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

// Lock order: buffer lock before queue lock.
std::mutex buffer_lock;
std::mutex queue_lock;
int client_socket = -1;            // under buffer_lock
std::string output_buffer;         // under buffer_lock
std::deque<std::string> messages;  // under queue_lock
std::string input_buffer;          // server thread only
uint32_t nesting_level = 0;        // main thread only
std::atomic<unsigned> listening_port{0};
char pump_key;  // the scheduler target of the per-frame pump

// Sends the whole buffer: a short send is continued, never dropped. Text
// written while no client is connected is lost.
void send_buffer(std::string& buffer) {
  size_t sent = 0;
  while (client_socket >= 0 && sent < buffer.size()) {
    ssize_t n = ::send(client_socket, buffer.data() + sent, buffer.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  buffer.clear();
}

void flush_buffers() {
  std::lock_guard<std::mutex> lock(buffer_lock);
  if (!input_buffer.empty()) {
    std::lock_guard<std::mutex> q(queue_lock);
    messages.push_back(input_buffer);
    input_buffer.clear();
  }
  if (!output_buffer.empty()) send_buffer(output_buffer);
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
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 1) != 0) {
    mirel2d::log("Debugger: cannot listen on 127.0.0.1:%u: %s", port, std::strerror(errno));
    ::close(listener);
    return;
  }
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  listening_port = ntohs(addr.sin_port);
  mirel2d::log("Debugger: listening on 127.0.0.1:%u", listening_port.load());
  for (;;) {
    int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(buffer_lock);
      client_socket = client;
    }
    input_buffer = "connected";
    for (;;) {
      flush_buffers();
      char chunk[1025];
      ssize_t n = ::recv(client, chunk, 1024, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      chunk[n] = '\0';
      input_buffer.append(chunk);  // up to the first zero byte
    }
    std::lock_guard<std::mutex> lock(buffer_lock);
    ::close(client);
    client_socket = -1;
  }
  ::close(listener);
}

void drain_queue() {
  for (;;) {
    std::string message;
    bool taken = false;
    {
      std::lock_guard<std::mutex> q(queue_lock);
      if (!messages.empty()) {
        message = std::move(messages.front());
        messages.pop_front();
        taken = true;
      }
    }
    if (!taken) return;
    if (!message.empty()) ScriptingCore::getInstance()->forwardDebuggerInput(message);
  }
}

bool JSB_debug_bufferWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc == 1) {
    JSEncodedString text;
    if (args[0].isString()) text.set(args[0].toString(), cx);
    std::lock_guard<std::mutex> lock(buffer_lock);
    output_buffer.append(text.get() ? text.get() : "");
    send_buffer(output_buffer);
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
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

void debugger_queue_push(const std::string& text) {
  std::lock_guard<std::mutex> q(queue_lock);
  messages.push_back(text);
}

unsigned debugger_listening_port() { return listening_port; }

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
  std::thread(server_main, port).detach();
  if (mirel2d::Director* director = mirel2d::Director::getInstance()) {
    director->getScheduler()->schedulePerFrame([](float) { drain_queue(); }, &pump_key, 0, false);
  }
}

void ScriptingCore::forwardDebuggerInput(const std::string& text) {
  JSObject* debug = debugGlobalObject();
  if (!debug || !_cx) return;
  JS::RootedObject global(_cx, debug);
  JSAutoRealm ar(_cx, global);
  JS::RootedValueArray<1> argv(_cx);
  JSString* str = JS_NewStringCopyZ(_cx, text.c_str());
  if (!str) {
    JS_ClearPendingException(_cx);
    return;
  }
  argv[0].setString(str);
  JS::RootedValue rval(_cx);
  if (!JS_CallFunctionName(_cx, global, "processInput", argv, &rval)) JS_ClearPendingException(_cx);
}
