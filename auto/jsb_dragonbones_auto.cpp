// Registration of the `dragonBones` classes, their constructors and every
// class's data fields as script properties.

#include "jsb_dragonbones_auto.h"

#include "ScriptingCore.h"
#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "dragonbones/MXArmatureDisplay.h"
#include "dragonbones/MXFactory.h"
#include "dragonbones/MXSlot.h"
#include "dragonbones/MXTextureAtlasData.h"
#include "dragonbones/jsb_dragonbones_shapes.h"
#include "jsb_mirelx_auto.h"

// Builds the script side of the `dragonBones` classes: prototype pointers, empty tables,
// constructors, field accessors, and one array of class descriptions that drives registration.
// Each row of that array gathers a class's tables by pasting its name, so the function tables
// written in the other binding files meet here through matching names alone. The registration
// function installs the release hook, finds or makes the `dragonBones` namespace object and then
// hands the rows over one by one. Order matters in that walk, because a derived class refers to
// its parent's prototype pointer, which starts out null.
#define MX_SOURCE_PATH "auto/jsb_dragonbones_auto"

// One pointer per class in DB_SCRIPT_CLASSES, null at program start. The class rows below store
// the addresses of these variables, not their values, because the rows exist before any prototype
// does.
#define DB_DEFINE_PROTOTYPE(Cls) JSObject* js_mirelx_dragonbones_##Cls##_prototype = nullptr;
DB_SCRIPT_CLASSES(DB_DEFINE_PROTOTYPE)
#undef DB_DEFINE_PROTOTYPE

// The tables of classes with no functions or properties of that kind.
const JSPropertySpec js_mirelx_dragonbones_Armature_properties[] = {JS_PS_END};
// A const array at namespace scope is private to its file in C++ unless an earlier declaration
// says extern. These definitions therefore need the declarations from the headers to be the same
// tables that other files name and to win over the weak placeholders.
const JSPropertySpec js_mirelx_dragonbones_BaseFactory_properties[] = {JS_PS_END};
// A table with nothing to offer still needs its end marker, since SpiderMonkey walks a spec array
// until it meets that entry.
const JSFunctionSpec js_mirelx_dragonbones_BaseFactory_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_BaseObject_properties[] = {JS_PS_END};
// BoneData has no instance functions: scripts reach its name and parent as fields, and its type
// index through the statics table.
const JSFunctionSpec js_mirelx_dragonbones_BoneData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_Bone_properties[] = {JS_PS_END};
// A DBMXSprite adds no instance functions of its own; its row names the engine's Sprite prototype
// as parent, so those functions are found along the prototype chain.
const JSFunctionSpec js_mirelx_dragonbones_DBMXSprite_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_DBMXSprite_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_EventObject_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXArmatureDisplay_properties[] = {JS_PS_END};
const JSPropertySpec js_mirelx_dragonbones_MXFactory_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXFactory_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXSlot_properties[] = {JS_PS_END};
// The functions for adding, making and finding regions sit in the table of TextureAtlasData, the
// script parent of this class, so an instance reaches them by inheritance.
const JSFunctionSpec js_mirelx_dragonbones_MXTextureAtlasData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureAtlasData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_MXTextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_MXTextureData_properties[] = {JS_PS_END};
// Both function tables of Matrix are empty, which leaves its six fields a, b, c, d, tx and ty as
// the whole of what it adds for scripts.
const JSFunctionSpec js_mirelx_dragonbones_Matrix_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Matrix_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SkinData_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_SlotData_methods[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_Slot_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_TextureAtlasData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureAtlasData_statics[] = {JS_FS_END};
const JSFunctionSpec js_mirelx_dragonbones_TextureData_methods[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_TextureData_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_TransformObject_statics[] = {JS_FS_END};
const JSPropertySpec js_mirelx_dragonbones_WorldClock_properties[] = {JS_PS_END};
const JSFunctionSpec js_mirelx_dragonbones_WorldClock_statics[] = {JS_FS_END};

// ---------------------------------------------------------------------------
// Constructors

DB_CONSTRUCTOR(Matrix)
DB_CONSTRUCTOR(Transform)
DB_CONSTRUCTOR(Animation)
DB_CONSTRUCTOR(MXTextureData)
DB_CONSTRUCTOR(MXFactory)
DB_CONSTRUCTOR(WorldClock)
DB_CONSTRUCTOR(AnimationState)
DB_CONSTRUCTOR(BoneData)
DB_CONSTRUCTOR(ArmatureData)
DB_CONSTRUCTOR(MXTextureAtlasData)
DB_CONSTRUCTOR(MXSlot)
DB_CONSTRUCTOR(Armature)
DB_CONSTRUCTOR(Bone)
DB_CONSTRUCTOR(SkinData)
DB_CONSTRUCTOR(EventObject)
DB_CONSTRUCTOR(SlotData)
DB_CONSTRUCTOR(DragonBonesData)
DB_CONSTRUCTOR(AnimationData)

// ---------------------------------------------------------------------------
// Properties: each class's fields, in table order; the accessors and the table
// are made from one list.

#define DB_PROPERTY_ENTRY(Cls, field) DB_PROPERTY(Cls, field),
#define DB_PROPERTIES(Cls, list) \
  list(DB_FIELD) const JSPropertySpec js_mirelx_dragonbones_##Cls##_properties[] = {list(DB_PROPERTY_ENTRY) JS_PS_END};

#define DB_SLOT_FIELDS(X) X(Slot, inheritAnimation) X(Slot, displayController)
DB_PROPERTIES(Slot, DB_SLOT_FIELDS)
#define DB_MATRIX_FIELDS(X) X(Matrix, a) X(Matrix, b) X(Matrix, c) X(Matrix, d) X(Matrix, tx) X(Matrix, ty)
DB_PROPERTIES(Matrix, DB_MATRIX_FIELDS)
// clang-format off
#define DB_TRANSFORM_FIELDS(X) \
  X(Transform, x) X(Transform, y) X(Transform, skewX) \
  X(Transform, skewY) X(Transform, scaleX) X(Transform, scaleY)
// clang-format on
DB_PROPERTIES(Transform, DB_TRANSFORM_FIELDS)
#define DB_ANIMATION_FIELDS(X) X(Animation, timeScale)
DB_PROPERTIES(Animation, DB_ANIMATION_FIELDS)
// clang-format off
#define DB_ANIMATION_STATE_FIELDS(X) \
  X(AnimationState, displayControl) X(AnimationState, additiveBlending) X(AnimationState, playTimes) \
  X(AnimationState, timeScale) X(AnimationState, weight) X(AnimationState, autoFadeOutTime) \
  X(AnimationState, fadeTotalTime)
// clang-format on
DB_PROPERTIES(AnimationState, DB_ANIMATION_STATE_FIELDS)
#define DB_BONE_DATA_FIELDS(X) X(BoneData, name) X(BoneData, parent)
DB_PROPERTIES(BoneData, DB_BONE_DATA_FIELDS)
#define DB_ARMATURE_DATA_FIELDS(X) X(ArmatureData, frameRate) X(ArmatureData, name)
DB_PROPERTIES(ArmatureData, DB_ARMATURE_DATA_FIELDS)
#define DB_TRANSFORM_OBJECT_FIELDS(X) X(TransformObject, name) X(TransformObject, globalTransformMatrix)
DB_PROPERTIES(TransformObject, DB_TRANSFORM_OBJECT_FIELDS)
#define DB_SKIN_DATA_FIELDS(X) X(SkinData, name)
DB_PROPERTIES(SkinData, DB_SKIN_DATA_FIELDS)
// clang-format off
#define DB_EVENT_OBJECT_FIELDS(X) \
  X(EventObject, type) X(EventObject, name) X(EventObject, armature) \
  X(EventObject, bone) X(EventObject, slot) X(EventObject, animationState)
// clang-format on
DB_PROPERTIES(EventObject, DB_EVENT_OBJECT_FIELDS)
#define DB_SLOT_DATA_FIELDS(X) X(SlotData, name) X(SlotData, parent)
DB_PROPERTIES(SlotData, DB_SLOT_DATA_FIELDS)
#define DB_DRAGON_BONES_DATA_FIELDS(X) X(DragonBonesData, name)
DB_PROPERTIES(DragonBonesData, DB_DRAGON_BONES_DATA_FIELDS)
// clang-format off
#define DB_ANIMATION_DATA_FIELDS(X) \
  X(AnimationData, frameCount) X(AnimationData, playTimes) X(AnimationData, position) \
  X(AnimationData, duration) X(AnimationData, fadeInTime) X(AnimationData, name)
// clang-format on
DB_PROPERTIES(AnimationData, DB_ANIMATION_DATA_FIELDS)

// Result classes without a script name: a bone's timeline (the runtime's),
// and the colours and rectangles the makers give (the script's).
// clang-format off
#define DB_COLOR_TRANSFORM_FIELDS(X) \
  X(ColorTransform, alphaMultiplier) X(ColorTransform, redMultiplier) X(ColorTransform, greenMultiplier) \
  X(ColorTransform, blueMultiplier) X(ColorTransform, alphaOffset) X(ColorTransform, redOffset) \
  X(ColorTransform, greenOffset) X(ColorTransform, blueOffset)
// clang-format on
DB_COLOR_TRANSFORM_FIELDS(DB_FIELD)
#define DB_RECTANGLE_FIELDS(X) X(Rectangle, x) X(Rectangle, y) X(Rectangle, width) X(Rectangle, height)
DB_RECTANGLE_FIELDS(DB_FIELD)

namespace {

// The accessors used here were generated just above, outside this namespace. The list is expanded
// a second time for the table, giving eight entries and the end marker; each entry brings its own
// trailing comma, so JS_PS_END follows directly. A field added to the list thus gains its accessor
// and its entry together.
const JSPropertySpec kColorProperties[] = {DB_COLOR_TRANSFORM_FIELDS(DB_PROPERTY_ENTRY) JS_PS_END};
// Four entries, x, y, width and height, then the end marker. DB_PROPERTIES is not used for these
// two lists because it would give the table a public `js_mirelx_dragonbones_` name.
const JSPropertySpec kRectangleProperties[] = {DB_RECTANGLE_FIELDS(DB_PROPERTY_ENTRY) JS_PS_END};

// These three stand in for the generated prototype variables in the hidden rows. The classes have
// no script name, so their pointers stay local to this file.
JSObject* bone_timeline_prototype = nullptr;
JSObject* color_prototype = nullptr;
JSObject* rectangle_prototype = nullptr;

// A class using this must have all three tables under exactly these names. For the classes of
// DB_SCRIPT_CLASSES a forgotten table does not stop the link: the weak placeholder is taken
// instead and the class simply registers without those functions or fields.
#define DB_TABLES(Cls) \
  js_mirelx_dragonbones_##Cls##_methods, js_mirelx_dragonbones_##Cls##_statics, js_mirelx_dragonbones_##Cls##_properties
// Both templates are instantiated for every row, including types such as Matrix and Rectangle that
// have no BaseObject parent here, so they must compile for those too.
#define DB_TYPE(Cls) &register_native_type<dragonBones::Cls>, &db_base_object_part<dragonBones::Cls>
#define DB_PROTO(Cls) &js_mirelx_dragonbones_##Cls##_prototype
// name, script parent, construct hook, counted.
#define DB_OWN(Cls, parent)                                                                                          \
  {                                                                                                                  \
#Cls, parent, DB_PROTO(Cls), DbConstruct::Own, js_mirelx_dragonbones_##Cls##_constructor, false, DB_TABLES(Cls), \
        DB_TYPE(Cls)                                                                                                 \
  }
// For classes scripts cannot construct: the constructor slot is null. A row may use DB_OWN only if
// the class also has a DB_CONSTRUCTOR line above, since that form names the generated function.
#define DB_ABSTRACT(Cls, parent) \
  { #Cls, parent, DB_PROTO(Cls), DbConstruct::Abstract, nullptr, false, DB_TABLES(Cls), DB_TYPE(Cls) }
// For engine nodes, marked as counted. They have no constructor here either; scripts obtain them
// through the static `create` of the class.
#define DB_NODE(Cls, parent) \
  { #Cls, parent, DB_PROTO(Cls), DbConstruct::Unavailable, nullptr, true, DB_TABLES(Cls), DB_TYPE(Cls) }
// Takes the prototype variable and the property table as arguments because no public names exist
// to paste. Methods and statics are null, and the table may be null as well, as for
// BoneTimelineData. The closing `true` sets a member that the other row forms leave at its
// default.
#define DB_HIDDEN(Cls, parent, proto, properties) \
  { #Cls, parent, &proto, DbConstruct::Abstract, nullptr, false, nullptr, nullptr, properties, DB_TYPE(Cls), true }

// Parents first.
const DbClassDesc kClasses[] = {
    DB_ABSTRACT(Slot, nullptr),
    DB_OWN(Matrix, nullptr),
    DB_OWN(Transform, nullptr),
    DB_ABSTRACT(BaseObject, nullptr),
    DB_OWN(Animation, DB_PROTO(BaseObject)),
    DB_ABSTRACT(TextureData, DB_PROTO(BaseObject)),
    DB_OWN(MXTextureData, DB_PROTO(TextureData)),
    DB_ABSTRACT(BaseFactory, nullptr),
    DB_OWN(MXFactory, DB_PROTO(BaseFactory)),
    DB_OWN(WorldClock, nullptr),
    DB_NODE(DBMXSprite, &js_mirelx_Sprite_prototype),
    DB_ABSTRACT(TextureAtlasData, DB_PROTO(BaseObject)),
    DB_NODE(MXArmatureDisplay, &js_mirelx_Node_prototype),
    DB_OWN(AnimationState, DB_PROTO(BaseObject)),
    DB_OWN(BoneData, DB_PROTO(BaseObject)),
    DB_OWN(ArmatureData, DB_PROTO(BaseObject)),
    DB_OWN(MXTextureAtlasData, DB_PROTO(TextureAtlasData)),
    DB_ABSTRACT(TransformObject, DB_PROTO(BaseObject)),
    DB_OWN(MXSlot, DB_PROTO(Slot)),
    DB_OWN(Armature, DB_PROTO(BaseObject)),
    DB_OWN(Bone, DB_PROTO(TransformObject)),
    DB_OWN(SkinData, DB_PROTO(BaseObject)),
    DB_OWN(EventObject, DB_PROTO(BaseObject)),
    DB_OWN(SlotData, DB_PROTO(BaseObject)),
    DB_OWN(DragonBonesData, DB_PROTO(BaseObject)),
    DB_OWN(AnimationData, nullptr),
    DB_HIDDEN(BoneTimelineData, nullptr, bone_timeline_prototype, nullptr),
    DB_HIDDEN(ColorTransform, nullptr, color_prototype, kColorProperties),
    DB_HIDDEN(Rectangle, nullptr, rectangle_prototype, kRectangleProperties),
};

}  // namespace

// The engine's Node and Sprite prototypes must be set up before this runs, because two rows use
// them as parents. An existing `dragonBones` object is extended, not replaced. The rooted handle
// keeps that object valid while registration allocates and may trigger garbage collection. If the
// namespace cannot be had, the function returns with the hook installed but no class registered.
// Among the rows, Bone shows why the order counts: BaseObject is row 4, TransformObject row 18 and
// Bone row 21, so each parent comes before its child.
void js_mirelx_dragonbones_register_module(JSContext* cx, JS::HandleObject global) {
  db_install_release_hook();
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "dragonBones"));
  if (!ns) return;
  for (const DbClassDesc& desc : kClasses) db_register_class(cx, ns, desc);
}
