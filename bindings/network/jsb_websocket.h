#pragma once
// The global script class WebSocket on the engine's WebSocket client.

#include "js/TypeDecls.h"

// The class's row (its form is in bindings/runtime/jsb_class_registration.h):
// its objects hold their engine socket themselves and let it go in their
// class record's finalizer.
#define WEBSOCKET_CLASSES(C, N, T) C(WebSocket, NoParent, Own, Holding, MethodsFields)

void register_websocket_bindings(JSContext* cx, JS::HandleObject global);
