#pragma once
// Making the script object of a native and tying the end of its life to the
// native: a finalize hook object, reachable only from its owner's "__hook",
// ends the pairing (and gives back the owner's reference on a counted native)
// when the collector finalizes it together with its owner.

#include "js/TypeDecls.h"

namespace mirel2d {
class Ref;
}
struct NativeTypeRecord;

// Counted natives.
JSObject* create_ref_object(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record, const char* typeName);
JSObject* create_ref_object_owned(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record, const char* typeName);
JSObject* get_or_create_ref_object(JSContext* cx, mirel2d::Ref* native, NativeTypeRecord* record, const char* typeName);
// Plain natives (never reference counted).
JSObject* create_plain_object(JSContext* cx, void* native, NativeTypeRecord* record, const char* typeName);
JSObject* get_or_create_plain_object(JSContext* cx, void* native, NativeTypeRecord* record, const char* typeName);

void attach_finalize_hook(JSContext* cx, JS::HandleObject owner, bool counted);
void attach_ref_finalize_hook(JSContext* cx, JSObject** slot, void* native, const char* typeName);
void attach_plain_finalize_hook(JSContext* cx, JSObject** slot, void* native, const char* typeName);

// A plain native made by script belongs to its script object: it is deleted
// when the pairing ends through collection. Natives handed out by the engine
// are never adopted, so they outlive their script objects.
void adopt_plain_native(void* native, void (*deleter)(void*));
bool is_adopted_plain_native(void* native);
// Hands an adopted native back to the caller, who deletes it; false when it
// was not adopted.
bool release_adopted_plain_native(void* native);

void register_ref_finalize_hook(JSContext* cx, JS::HandleObject target);
void register_obj_finalize_hook(JSContext* cx, JS::HandleObject target);
