#pragma once
// The global script class SocketIO on the engine's Socket.IO client.

#include "js/TypeDecls.h"

// The class's row (its form is in bindings/runtime/jsb_class_registration.h):
// its objects hold their engine client themselves and let it go in their
// class record's finalizer.
#define SOCKETIO_CLASSES(C, N, T) T(socket_script, SocketIO, NoParent, Own, Holding, BothFields)

void register_socketio_bindings(JSContext* cx, JS::HandleObject global);
