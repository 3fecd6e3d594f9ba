#pragma once
// Physics values as plain script objects: {x, y}, {l, b, r, t},
// {a, b, c, d, tx, ty}, {group, categories, mask}, query results, and vertex
// lists as flat number arrays. Every number crosses at single precision: in
// through cp_narrow, out as the narrowed double. Arithmetic stays double.

#include <chipmunk/chipmunk.h>

#include <vector>

#include "js/TypeDecls.h"
#include "js/Value.h"

// The single-precision value of x, as a double (beyond float range: ±∞).
double cp_narrow(double x);
inline cpVect cp_narrow(cpVect v) { return cpv(cp_narrow(v.x), cp_narrow(v.y)); }

bool jsval_to_cpVect(JSContext* cx, JS::HandleValue v, cpVect* out);
bool jsval_to_cpBB(JSContext* cx, JS::HandleValue v, cpBB* out);
bool jsval_to_cpTransform(JSContext* cx, JS::HandleValue v, cpTransform* out);
bool jsval_to_cpShapeFilter(JSContext* cx, JS::HandleValue v, cpShapeFilter* out);
bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue v, std::vector<cpVect>* out);
// ToNumber (NaN allowed), narrowed; false only when ToNumber threw.
bool jsval_to_cpFloat(JSContext* cx, JS::HandleValue v, cpFloat* out);

JS::Value cpVect_to_jsval(JSContext* cx, cpVect v);
JS::Value cpBB_to_jsval(JSContext* cx, cpBB bb);
JS::Value cpTransform_to_jsval(JSContext* cx, const cpTransform& t);
JS::Value cpShapeFilter_to_jsval(JSContext* cx, cpShapeFilter f);
JS::Value cpFloat_to_jsval(cpFloat f);
JS::Value cpVerts_to_jsval(JSContext* cx, const std::vector<cpVect>& verts);
// A query result; shape is its script object or null (a miss).
JS::Value cpPointQueryInfo_to_jsval(JSContext* cx, const cpPointQueryInfo& info);
JS::Value cpSegmentQueryInfo_to_jsval(JSContext* cx, const cpSegmentQueryInfo& info);

// Reports in the physics natives' way: a log line, then the message unless
// an exception is pending. Always false.
bool cp_fail(JSContext* cx, int line, const char* function, const char* message);
