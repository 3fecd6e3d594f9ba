#pragma once
// The global script class WebSocket on the engine's WebSocket client.

#include "js/TypeDecls.h"

void register_websocket_bindings(JSContext* cx, JS::HandleObject global);
