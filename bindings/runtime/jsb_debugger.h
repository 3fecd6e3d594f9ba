#pragma once
// The script debugger's transport: a TCP server thread on the loopback
// interface moves text between one client at a time and the debug global's
// "script/jsb_debugger.js" (which defines _prepareDebugger, processInput and
// processDisconnect). The game never waits for the client: replies are queued
// and sent by the server thread, and a client that misbehaves is dropped.

#include <cstddef>
#include <string>

#include "js/TypeDecls.h"

struct DebuggerLimits {
  // A received line longer than this drops the client.
  size_t maxLineBytes = size_t(1) << 20;
  // Replies waiting to be sent: more drops the client.
  size_t maxOutputBytes = size_t(32) << 20;
  // A client that takes no reply for this long, with replies waiting, is dropped.
  int stallMs = 5000;
  // Received text the game has not taken yet: more waits in the socket.
  size_t maxQueuedInputBytes = size_t(1) << 20;
};

// Defines the debug global's functions, runs the debugger script with the
// main global, starts the server on 127.0.0.1:port and pumps its messages
// every frame.
void debugger_start(JSContext* cx, JS::HandleObject mainGlobal, JS::HandleObject debugGlobal, unsigned port);
// Delivers the queued messages to the debugger script, then waits up to 10 ms
// for more.
bool debugger_pump_once();
// Adds a message as if a client had sent it.
void debugger_queue_push(const std::string& text);
// The port the server listens on (0 until it does).
unsigned debugger_listening_port();
// Replaces the limits (tests make them small).
void debugger_set_limits(const DebuggerLimits& limits);
// How many clients the server has taken so far (tests wait on it).
unsigned debugger_connections();
