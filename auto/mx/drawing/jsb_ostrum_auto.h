#pragma once
// The editor components: mx.GraphicsNode and mx.Scale9SpriteV2.

#include "js/TypeDecls.h"

void js_ostrum_register_module(JSContext* cx, JS::HandleObject global);
