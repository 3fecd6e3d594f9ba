/*
 * Declares the physics entry points written out by hand, as opposed to those that cp_method and
 * cp_construct generate from a single Chipmunk function.
 */
#pragma once
// Hand-written physics natives that the class tables name.

// The shared form calls JS::ToBoolean without including its header.
#include "bindings/runtime/jsb_bind.h"
#include "js/Conversions.h"

MX_NATIVE(JSB_cpBase_constructor);
MX_NATIVE(JSB_cpBase_getHandle);
MX_NATIVE(JSB_cpBase_setHandle);
MX_NATIVE(JSB_cp_noConstructor);
MX_NATIVE(JSB_cpSpace_constructor);
MX_NATIVE(JSB_cpBody_constructor);
// cp_construct converts one script argument per C parameter, which does not suit the vertex count
// and pointer that cpPolyShapeNew takes.
MX_NATIVE(JSB_cpPolyShape_constructor);

MX_NATIVE(JSB_cpBody_destroy);
MX_NATIVE(JSB_cpBody_init);
// Chipmunk's iterators take a C callback and a data pointer, which cp_method's one-to-one argument
// conversion does not supply.
MX_NATIVE(JSB_cpBody_eachShape);
MX_NATIVE(JSB_cpBody_eachConstraint);
MX_NATIVE(JSB_cpBody_eachArbiter);
MX_NATIVE(JSB_cpShape_destroy);
MX_NATIVE(JSB_cpShape_filterNew);
MX_NATIVE(JSB_cpShape_setBody);
MX_NATIVE(JSB_cpShape_pointQuery);
// Chipmunk writes the hit through an out pointer, while cp_method hands back only the return
// value.
MX_NATIVE(JSB_cpShape_segmentQuery);
MX_NATIVE(JSB_cpPolyShape_getVerts);
MX_NATIVE(JSB_cpConstraint_destroy);
MX_NATIVE(JSB_cpArbiter_getBodies);
MX_NATIVE(JSB_cpArbiter_getShapes);

MX_NATIVE(JSB_cpSpace_destroy);
MX_NATIVE(JSB_cpSpace_init);
// cp_method has nothing that runs after the call, and cp_after_step is due after each step.
MX_NATIVE(JSB_cpSpace_step);
MX_NATIVE(JSB_cpSpace_addBody);
MX_NATIVE(JSB_cpSpace_addShape);
MX_NATIVE(JSB_cpSpace_addConstraint);
MX_NATIVE(JSB_cpSpace_removeBody);
MX_NATIVE(JSB_cpSpace_removeShape);
MX_NATIVE(JSB_cpSpace_removeConstraint);
MX_NATIVE(JSB_cpSpace_eachBody);
MX_NATIVE(JSB_cpSpace_eachShape);
MX_NATIVE(JSB_cpSpace_eachConstraint);

// Space natives beyond the table-bound ones: post-step callbacks, nearest-point
// and first-hit queries, collision handlers.
MX_NATIVE(JSB_cpSpace_addPostStepCallback);
MX_NATIVE(JSB_cpSpace_pointQueryNearest);
MX_NATIVE(JSB_cpSpace_segmentQueryFirst);
MX_NATIVE(JSB_cpSpace_addCollisionHandler);
MX_NATIVE(JSB_cpSpace_removeCollisionHandler);
MX_NATIVE(JSB_cpSpace_setDefaultCollisionHandler);

// Flat hand-written functions.
MX_NATIVE(JSB_cpArbiterGetBodies);
// Differs from the class method JSB_cpArbiter_getShapes only by an underscore and a capital; they
// are separate natives, so bind the intended one.
MX_NATIVE(JSB_cpArbiterGetShapes);
MX_NATIVE(JSB_cpBodyGetUserData);
MX_NATIVE(JSB_cpBodySetUserData);
MX_NATIVE(JSB_cpAreaForPoly);
MX_NATIVE(JSB_cpMomentForPoly);
MX_NATIVE(JSB_cpCentroidForPoly);
MX_NATIVE(JSB_cpRecenterPoly);
MX_NATIVE(JSB_cpMomentForSegment);
MX_NATIVE(JSB_cpSpaceAddCollisionHandler);
MX_NATIVE(JSB_cpSpaceRemoveCollisionHandler);
