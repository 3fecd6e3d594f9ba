#pragma once
// jsb.AudioEngine and jsb.AudioProfile.

#include "js/TypeDecls.h"

void js_mirelx_audioengine_register_module(JSContext* cx, JS::HandleObject global);
