#pragma once
// The script debugger's transport: a TCP server thread on the loopback
// interface moves text between one client and the debug global's
// "script/jsb_debugger.js" (which defines _prepareDebugger and processInput).

#include <string>

#include "js/TypeDecls.h"

// Defines the debug global's functions, runs the debugger script with the
// main global, starts the server on 127.0.0.1:port and pumps its messages
// every frame.
void debugger_start(JSContext* cx, JS::HandleObject mainGlobal, JS::HandleObject debugGlobal, unsigned port);
// Delivers every queued message to the debugger script, then waits 10 ms.
bool debugger_pump_once();
// Adds a message as if a client had sent it.
void debugger_queue_push(const std::string& text);
// The port the server listens on (0 until it does).
unsigned debugger_listening_port();
