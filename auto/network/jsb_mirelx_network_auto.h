/*
 * Declares two registration functions, one given the global object, the other ns.
 */
#pragma once
// The network module: jsb.Downloader.

#include "js/TypeDecls.h"

void js_mirelx_network_register_module(JSContext* cx, JS::HandleObject global);
void js_mirelx_network_Downloader_register_class(JSContext* cx, JS::HandleObject ns);
