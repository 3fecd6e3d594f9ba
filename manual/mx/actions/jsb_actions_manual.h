#pragma once
// Hand-written natives of the action classes and of mx.math.

#include "js/TypeDecls.h"

// Defines the matrix and quaternion functions on the object `math`.
void define_math_functions(JSContext* cx, JS::HandleObject math);
