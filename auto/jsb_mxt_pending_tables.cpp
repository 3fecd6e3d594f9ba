// Placeholder function tables of the armature and component classes of
// `mxt`: only their `ctor` where scripts may extend them. They are weak: the
// binding file of a class defines its full tables under the same names, and
// those win.

#include "jsb_mxt_auto.h"

#include "js/PropertySpec.h"

// Gives the binding code a definition to link against for each listed table, so that a class can
// be registered before its methods are bound. Most tables hold nothing but the end entry, which
// makes them valid lists of zero functions. The linker chooses per symbol: a normal definition of
// the same name replaces the weak one without a duplicate symbol error. The names have to match
// exactly, since a misspelled full table still links and leaves the class with its placeholder.
// The extern matters because a const object at namespace scope is otherwise local to its file, and
// a weak symbol has to be visible outside.
#define MXT_PLACEHOLDER extern __attribute__((weak))

namespace {
// Makes ctor show up when a script enumerates the object's properties, and keeps it from being
// deleted or reconfigured.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}  // namespace

// Code that reads these tables has to stop at JS_FS_END and not rely on an array size, since the
// table that wins may be longer than the one seen here. ProcessBase has no statics table, and
// neither do ColliderBody, InputDelegate, ColliderFilter and ActionObject.
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ProcessBase_methods[] = {JS_FS_END};
// Methods and statics are separate symbols and are replaced separately: a full Tween_methods alone
// would leave the empty Tween_statics in force.
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Tween_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Tween_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ContourData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ContourData_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComAudio_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComAudio_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_MovementData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_MovementData_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ArmatureDataManager_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ColliderBody_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_InputDelegate_methods[] = {JS_FS_END};
// Not empty, unlike its neighbours: the row takes the address of the ctor native, so that function
// has to be defined at link time. A full table that replaces this one has to repeat the ctor row,
// because the linker swaps whole tables and does not merge their rows.
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComController_methods[] = {
    JS_FN("ctor", js_mirelx_tessaly_ComController_ctor, 0, kFlags), JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComController_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_DecorativeDisplay_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_DecorativeDisplay_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ColliderFilter_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ColliderDetector_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_BatchNode_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_BatchNode_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ActionObject_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Skin_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Skin_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComRender_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComRender_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_DisplayManager_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_DisplayManager_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ArmatureAnimation_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ArmatureAnimation_statics[] = {JS_FS_END};
// The second table with a ctor row; as with ComController, a replacement has to carry that row
// itself.
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Armature_methods[] = {
    JS_FN("ctor", js_mirelx_tessaly_Armature_ctor, 0, kFlags), JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Armature_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ActionManagerEx_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Bone_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_Bone_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComAttribute_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComAttribute_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_TextureData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_TextureData_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComExtensionData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_ComExtensionData_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_AnimationData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_AnimationData_statics[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_BaseData_methods[] = {JS_FS_END};
MXT_PLACEHOLDER const JSFunctionSpec js_mirelx_tessaly_BaseData_statics[] = {JS_FS_END};
