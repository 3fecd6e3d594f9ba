#pragma once
// The script side of physics natives: one class record per script class, the
// prototypes of the current world, and objects that carry a native's id in a
// reserved slot (so no table is keyed by an object's address).

#include "bindings/cp/cp_ids.h"
#include "js/CallArgs.h"
#include "js/TypeDecls.h"
#include "js/Value.h"

const JSClass* cp_jsclass(CpClass c);
// The class's prototype in the current world (the class table's slot).
JSObject* cp_prototype(CpClass c);

// A new object of the class, carrying no id yet.
JSObject* cp_new_object(JSContext* cx, CpClass c);
// The class of one of our objects, or Count for any other object.
CpClass cp_object_class(JSObject* obj);
// The id an object carries (0 for none).
int32_t cp_object_id(JSObject* obj);
// obj carries e's id from now on (one reference).
void cp_attach(JSObject* obj, CpEntry* e);
// obj stops carrying its id (its reference dropped).
void cp_detach(JSObject* obj);

// The live entry of a value that is one of our objects, whose class and
// whose native's class are both `want` or below it; null for anything else.
CpEntry* cp_value_entry(JS::HandleValue v, CpClass want);
// The script object of an entry: its current one, or a new one of the
// native's own class. Undefined when it cannot be made.
JS::Value cp_object_for(JSContext* cx, CpEntry* e);
// The same from a native of the given kind (Shape and Constraint are
// refined); null for a null native.
JS::Value cp_object_for_native(JSContext* cx, void* native, CpClass kind);
