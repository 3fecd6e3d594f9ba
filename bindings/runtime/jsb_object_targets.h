#pragma once
// Engine tables keyed by a pointer (the scheduler's targets) cannot use a
// script object's address: objects move. Each script object used as such a
// key gets a stable stand-in instead, which lives as long as the object.

#include "js/TypeDecls.h"

// The stand-in of obj, made when it has none; null only without memory.
void* object_engine_target(JSObject* obj);
// The stand-in of obj when it has one, else null.
void* find_object_engine_target(JSObject* obj);
