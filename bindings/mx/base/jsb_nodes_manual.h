#pragma once
// Hand-written natives of the node classes: the event methods (the engine's
// event delivery recognises their natives), geometry and colour setters in
// the forms scripts call them, and the initialisers of node subclasses.

#include "js/TypeDecls.h"

bool js_mirelx_Node_onEnter(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_Node_onExit(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_Node_onEnterTransitionDidFinish(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_Node_onExitTransitionDidStart(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_Node_cleanup(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXLayer_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_MXScene_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_mirelx_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp);
