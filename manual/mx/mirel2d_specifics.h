/*
 * Declares the entry point that installs the core natives, the per-feature registration functions
 * it calls, and a few natives with the engine's standard callback signature.
 */
#pragma once
// Hand-written natives of the engine core.

#include "js/TypeDecls.h"

// Call it after the engine prototypes have been created, because a prototype slot that is null is
// skipped without an error.
void register_core_manual_bindings(JSContext* cx, JS::HandleObject global);

// The hand-written core natives by feature, each defined in the feature's own file.
void register_core_manual_nodes(JSContext* cx, JS::HandleObject global);
void register_core_manual_scheduling(JSContext* cx, JS::HandleObject global);
void register_core_manual_actions(JSContext* cx, JS::HandleObject global);
void register_core_manual_events(JSContext* cx, JS::HandleObject global);
void register_core_manual_polygons(JSContext* cx, JS::HandleObject global);
void register_core_manual_files(JSContext* cx, JS::HandleObject global);
void register_core_manual_sprites(JSContext* cx, JS::HandleObject global);
void register_core_manual_drawing(JSContext* cx, JS::HandleObject global);
void register_core_manual_tilemaps(JSContext* cx, JS::HandleObject global);
void register_core_manual_text(JSContext* cx, JS::HandleObject global);

bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_garbageCollect(JSContext* cx, unsigned argc, JS::Value* vp);
// Shared with the feature files: the sprite registration puts this pair on textures, animations
// and sprite frames.
bool js_noop_retain(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_noop_release(JSContext* cx, unsigned argc, JS::Value* vp);
