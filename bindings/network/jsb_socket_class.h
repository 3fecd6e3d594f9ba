#pragma once
// The global classes of the socket clients (WebSocket, SocketIO).

#include "js/TypeDecls.h"

struct JSClassOps;
struct JSFunctionSpec;
struct JSPropertySpec;

// Registers the global class `name` with a class record of its own (freed
// with the type records of its world) for the engine objects of `typeKey`.
// Its objects hold their engine object themselves (their finalizer lets it
// go), so the type is registered uncounted: no other class's ctor may pair
// one of them with an engine object of its own. Returns the constructor, or
// null when the class could not be registered.
JSObject* register_socket_class(JSContext* cx, JS::HandleObject global, const char* name, const char* typeKey,
                                const JSClassOps* ops, JSNative constructor, const JSPropertySpec* properties,
                                const JSFunctionSpec* methods, const JSFunctionSpec* statics);
