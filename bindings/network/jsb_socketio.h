#pragma once
// The global script class SocketIO on the engine's Socket.IO client.

#include "js/TypeDecls.h"

void register_socketio_bindings(JSContext* cx, JS::HandleObject global);
