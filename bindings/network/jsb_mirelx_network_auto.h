#pragma once
// The network module: jsb.Downloader.

#include "bindings/runtime/jsb_class_list.h"

// The classes of `jsb`, one row a class (the row's form is in jsb_class_registration.h).
#define NETWORK_CLASSES(C, N, T) C(Downloader, NoParent, Own, Plain, Methods)
#define MX_CLASS_LIST_PREFIX js_mirelx_network_
MX_CLASS_EXTERNS_OF(NETWORK_CLASSES)
#undef MX_CLASS_LIST_PREFIX

void js_mirelx_network_register_module(JSContext* cx, JS::HandleObject global);
