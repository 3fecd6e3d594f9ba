/*
 * Declares script-callable physics natives under one shared signature, so that function tables in
 * other sources can name them without seeing their bodies. Constructors come first, then methods
 * grouped by the class they serve, and last the flat functions, which belong to no class.
 */
#pragma once
// Hand-written physics natives that the class tables name.

#include "js/TypeDecls.h"

// Expands to the engine's native signature, which is what lets a name go straight into a function
// table. By that convention a native leaves its result in vp and returns true, or returns false
// once it has failed.
#define CP_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp)

CP_NATIVE(JSB_cpBase_constructor);
CP_NATIVE(JSB_cpBase_getHandle);
CP_NATIVE(JSB_cpBase_setHandle);
CP_NATIVE(JSB_cp_noConstructor);
CP_NATIVE(JSB_cpSpace_constructor);
CP_NATIVE(JSB_cpBody_constructor);
CP_NATIVE(JSB_cpPolyShape_constructor);

CP_NATIVE(JSB_cpBody_destroy);
CP_NATIVE(JSB_cpBody_init);
CP_NATIVE(JSB_cpBody_eachShape);
CP_NATIVE(JSB_cpBody_eachConstraint);
CP_NATIVE(JSB_cpBody_eachArbiter);
CP_NATIVE(JSB_cpShape_destroy);
CP_NATIVE(JSB_cpShape_filterNew);
CP_NATIVE(JSB_cpShape_setBody);
CP_NATIVE(JSB_cpShape_pointQuery);
CP_NATIVE(JSB_cpShape_segmentQuery);
CP_NATIVE(JSB_cpPolyShape_getVerts);
CP_NATIVE(JSB_cpConstraint_destroy);
CP_NATIVE(JSB_cpArbiter_getBodies);
CP_NATIVE(JSB_cpArbiter_getShapes);

CP_NATIVE(JSB_cpSpace_destroy);
CP_NATIVE(JSB_cpSpace_init);
CP_NATIVE(JSB_cpSpace_step);
CP_NATIVE(JSB_cpSpace_addBody);
CP_NATIVE(JSB_cpSpace_addShape);
CP_NATIVE(JSB_cpSpace_addConstraint);
CP_NATIVE(JSB_cpSpace_removeBody);
CP_NATIVE(JSB_cpSpace_removeShape);
CP_NATIVE(JSB_cpSpace_removeConstraint);
CP_NATIVE(JSB_cpSpace_eachBody);
CP_NATIVE(JSB_cpSpace_eachShape);
CP_NATIVE(JSB_cpSpace_eachConstraint);

// Flat hand-written functions.
CP_NATIVE(JSB_cpArbiterGetBodies);
CP_NATIVE(JSB_cpArbiterGetShapes);
CP_NATIVE(JSB_cpBodyGetUserData);
CP_NATIVE(JSB_cpBodySetUserData);
CP_NATIVE(JSB_cpAreaForPoly);
CP_NATIVE(JSB_cpMomentForPoly);
CP_NATIVE(JSB_cpCentroidForPoly);
CP_NATIVE(JSB_cpRecenterPoly);
CP_NATIVE(JSB_cpMomentForSegment);
