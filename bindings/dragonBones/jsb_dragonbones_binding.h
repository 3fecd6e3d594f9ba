#ifndef BINDINGS_DRAGONBONES_JSB_DRAGONBONES_BINDING_H
#define BINDINGS_DRAGONBONES_JSB_DRAGONBONES_BINDING_H
// The parts every `dragonBones` native is made of: what the class rows
// need besides the common form, the field rules (one per field kind), the constructor, the
// strict object arguments, and who owns a native.
//
// Ownership: a native made by script (`new`, the colour/rectangle makers)
// belongs to its script object, which deletes it when collected. Once it is
// handed to the runtime (add*, object setters, pool calls) the runtime owns
// it. Natives handed out by the runtime are never deleted by script. When the
// runtime pools or deletes an object, its script object is unpaired, so any
// later call on it fails with "Invalid Native Object".

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_field_accessors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

namespace dragonBones {
class BaseObject;
class IAnimatable;
class Matrix;
class TransformObject;
class Transform;
class WorldClock;
struct Rectangle;
struct ColorTransform;
}  // namespace dragonBones

// ---------------------------------------------------------------------------
// Registration

// The runtime's own classes are Hooked rows of the module's list: their
// class record has the module's hooks, whose finalizer deletes the natives
// scripts made, and carries the BaseObject part of their natives, which
// db_base_object_of finds from an object. The engine nodes are Counted.
struct DbClassExtras {
  dragonBones::BaseObject* (*baseObject)(void*);
};
extern const JSClassOps db_class_ops;

// From a class list (jsb_dragonbones_auto.h): the hooks and extras of each
// Hooked row, and the constructors of the Own rows.
#define DB_CLASS_RECORDS(LIST) LIST(DB_CLASS_RECORD, , )
#define DB_CLASS_RECORD(Cls, Parent, constructor, kind, tables) DB_RECORD_##kind(Cls)
#define DB_RECORD_Counted(Cls)
#define DB_RECORD_Hooked(Cls)                                  \
  const JSClassOps& MX_CLASS_NATIVE(Cls, _ops) = db_class_ops; \
  const DbClassExtras MX_CLASS_NATIVE(Cls, _extras) = {&db_base_object_part<dragonBones::Cls>};
#define DB_CLASS_CONSTRUCTORS(LIST) LIST(DB_CLASS_CONSTRUCTOR, , )
#define DB_CLASS_CONSTRUCTOR(Cls, Parent, constructor, ...) DB_CONSTRUCTOR_##constructor(Cls)
#define DB_CONSTRUCTOR_Own(Cls) \
  MX_NATIVE(MX_CLASS_NATIVE(Cls, _constructor)) { return db_construct<dragonBones::Cls>(cx, argc, vp); }
#define DB_CONSTRUCTOR_Abstract(Cls)
#define DB_CONSTRUCTOR_Unavailable(Cls)
#define DB_CONSTRUCTOR_Hidden(Cls)

template <class T>
dragonBones::BaseObject* db_base_object_part(void* native) {
  if constexpr (std::is_base_of_v<dragonBones::BaseObject, T>) {
    return static_cast<T*>(native);
  } else {
    (void)native;
    return nullptr;
  }
}

// Installs the runtime's release hook (once per process).
void db_install_release_hook();

// ---------------------------------------------------------------------------
// Ownership

template <class T>
void db_delete(void* native) {
  delete static_cast<T*>(native);
}
// A clock collected in the middle of its own advance goes when that is over.
void db_delete_clock(void* native);
template <>
inline void db_delete<dragonBones::WorldClock>(void* native) {
  db_delete_clock(native);
}

// A new script object owning native (deleted with `destroy` when collected);
// null when none could be made (native is then deleted).
JSObject* db_create_owned(JSContext* cx, void* native, NativeTypeRecord* record, void (*destroy)(void*),
                          dragonBones::BaseObject* base);
template <class T>
JSObject* db_create_owned(JSContext* cx, T* native) {
  return db_create_owned(cx, native, native_type_lookup(native), &db_delete<T>, db_base_object_part<T>(native));
}

// A result made for the script (a new object nobody else holds): it belongs
// to its new script object. Return DbMade<T>{p} from a member or function.
template <class T>
struct DbMade {
  T* made;
};
namespace jsb_native {
template <class T>
struct Result<DbMade<T>> {
  static JS::Value to(JSContext* cx, const DbMade<T>& v) {
    return JS::ObjectOrNullValue(v.made ? db_create_owned(cx, v.made) : nullptr);
  }
};
}  // namespace jsb_native

// The runtime now holds the native: its script object no longer deletes it.
void db_hand_to_runtime_native(void* native);
template <class T>
void db_hand_to_runtime(T* native) {
  if (native) db_hand_to_runtime_native(const_cast<std::remove_const_t<T>*>(native));
}
bool db_is_script_owned_native(void* native);
// Whether the runtime still holds the native after a call that may have run
// script (a node's enter or exit handler): a native it pooled or deleted
// meanwhile has lost its script object, and must not be read.
bool db_still_held_native(const void* native);
template <class T>
bool db_still_held(T* native) {
  return native && db_still_held_native(static_cast<const void*>(native));
}
template <class T>
bool db_is_script_owned(T* native) {
  return native && db_is_script_owned_native(const_cast<std::remove_const_t<T>*>(native));
}

// The runtime has pooled or deleted the object: unpair its script object and
// those of the values inside it (transforms, matrix).
void db_runtime_released(dragonBones::BaseObject* object);

// `new X(...)` of the classes with an own constructor: any arguments, all
// handed to the script's _ctor.
bool db_store_constructed(JSContext* cx, unsigned argc, JS::Value* vp, void* native, NativeTypeRecord* record,
                          void (*destroy)(void*), dragonBones::BaseObject* base);
template <class T>
bool db_construct(JSContext* cx, unsigned argc, JS::Value* vp) {
  T* native = new T();
  return db_store_constructed(cx, argc, vp, native, native_type_lookup(native), &db_delete<T>,
                              db_base_object_part<T>(native));
}

// ---------------------------------------------------------------------------
// Natives of objects

// The BaseObject part of an object's native, by the object's own class
// (Armature has more than one base); null without one.
dragonBones::BaseObject* db_base_object_of(JSObject* obj);
// The animatable part of an Armature or WorldClock object; null for others.
dragonBones::IAnimatable* db_animatable_of(JSObject* obj);

// A Bone's or a Slot's native as their common base (slots have no script
// TransformObject parent, yet bone calls take them).
dragonBones::TransformObject* db_transform_object_of(JSObject* obj);

// The native of obj as a T: null without a native or for another class.
template <class T>
T* db_native_as(JSObject* obj) {
  using Plain = std::remove_const_t<T>;
  if constexpr (std::is_same_v<Plain, dragonBones::BaseObject>) {
    return db_base_object_of(obj);
  } else if constexpr (std::is_same_v<Plain, dragonBones::IAnimatable>) {
    return db_animatable_of(obj);
  } else if constexpr (std::is_same_v<Plain, dragonBones::TransformObject>) {
    return db_transform_object_of(obj);
  } else {
    return object_native_as<Plain>(obj);
  }
}

namespace jsb_native {
// `this` of the methods of the two bases reached through the object's class.
template <>
inline dragonBones::BaseObject* this_native<dragonBones::BaseObject>(JSContext*, const JS::CallArgs& args) {
  return args.thisv().isObject() ? db_base_object_of(&args.thisv().toObject()) : nullptr;
}
template <>
inline dragonBones::IAnimatable* this_native<dragonBones::IAnimatable>(JSContext*, const JS::CallArgs& args) {
  return args.thisv().isObject() ? db_animatable_of(&args.thisv().toObject()) : nullptr;
}

// Object arguments: null, or an object whose native is of the class. An
// object without a native, or of another class, fails with "Invalid Native
// Object"; any other value with "Error processing arguments".
template <class T>
struct DbObjectArg : SimpleArg<T*> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, T*& out) {
    void* native = nullptr;
    ArgStatus status = convert_object_arg(v, &native);
    if (status != ArgStatus::Ok) return status;
    out = native ? db_native_as<T>(&v.toObject()) : nullptr;
    return (native && !out) ? ArgStatus::InvalidNative : ArgStatus::Ok;
  }
};

// The clocks take an Armature or a WorldClock, nothing else.
template <>
struct Arg<dragonBones::IAnimatable*> : SimpleArg<dragonBones::IAnimatable*> {
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, dragonBones::IAnimatable*& out) {
    if (v.isNull()) {
      out = nullptr;
      return ArgStatus::Ok;
    }
    if (v.isObject() && !native_of_object(&v.toObject())) return ArgStatus::InvalidNative;
    out = v.isObject() ? db_animatable_of(&v.toObject()) : nullptr;
    return out ? ArgStatus::Ok : ArgStatus::Failed;
  }
};
}  // namespace jsb_native

#define DB_OBJECT_ARG(Cls)                                                      \
  namespace dragonBones {                                                       \
  class Cls;                                                                    \
  }                                                                             \
  namespace jsb_native {                                                        \
  template <>                                                                   \
  struct Arg<dragonBones::Cls*> : DbObjectArg<dragonBones::Cls> {};             \
  template <>                                                                   \
  struct Arg<const dragonBones::Cls*> : DbObjectArg<const dragonBones::Cls> {}; \
  }
DB_OBJECT_ARG(BaseObject)
DB_OBJECT_ARG(Animation)
DB_OBJECT_ARG(AnimationState)
DB_OBJECT_ARG(Armature)
DB_OBJECT_ARG(TransformObject)
DB_OBJECT_ARG(Bone)
DB_OBJECT_ARG(Slot)
DB_OBJECT_ARG(MXSlot)
DB_OBJECT_ARG(EventObject)
DB_OBJECT_ARG(WorldClock)
DB_OBJECT_ARG(DragonBonesData)
DB_OBJECT_ARG(ArmatureData)
DB_OBJECT_ARG(BoneData)
DB_OBJECT_ARG(SlotData)
DB_OBJECT_ARG(SkinData)
DB_OBJECT_ARG(AnimationData)
DB_OBJECT_ARG(TextureData)
DB_OBJECT_ARG(MXTextureData)
DB_OBJECT_ARG(TextureAtlasData)
DB_OBJECT_ARG(MXTextureAtlasData)
DB_OBJECT_ARG(BaseFactory)
DB_OBJECT_ARG(MXFactory)
DB_OBJECT_ARG(Matrix)
DB_OBJECT_ARG(Transform)
#undef DB_OBJECT_ARG

// ---------------------------------------------------------------------------
// Field accessors (MX_BIND's field_getter and field_setter): one way per
// field kind, chosen by the field's type.

namespace db_field {

template <class F, class Enable = void>
struct Kind;

// float, unsigned, int, size, bool, string, string list: the method conversions.
template <class F>
struct Kind<F, std::enable_if_t<std::is_arithmetic_v<F> || std::is_same_v<F, std::string> ||
                                std::is_same_v<F, std::vector<std::string>>>> {
  static bool get(JSContext* cx, const F& field, JS::MutableHandleValue out) {
    out.set(jsb_native::to_script(cx, field));
    return true;
  }
  static ArgStatus set(const CallFrame& f, JS::HandleValue v, F& field) {
    typename jsb_native::Arg<F>::storage value{};
    ArgStatus status = jsb_native::Arg<F>::convert(f, v, value);
    if (status == ArgStatus::Ok) field = value;
    return status;
  }
};

template <class T>
constexpr bool is_value_class = std::is_same_v<T, dragonBones::Matrix> || std::is_same_v<T, dragonBones::Transform>;

// An object of a runtime class: the native is stored and handed to the runtime.
// A pointer to a matrix or transform: the given one's values are copied in
// (the runtime never keeps a script-made value).
template <class T>
struct Kind<T*, std::enable_if_t<std::is_class_v<T>>> {
  static bool get(JSContext* cx, T* field, JS::MutableHandleValue out) {
    out.set(jsb_native::to_script(cx, field));
    return true;
  }
  static ArgStatus set(const CallFrame& f, JS::HandleValue v, T*& field) {
    T* value = nullptr;
    ArgStatus status = jsb_native::Arg<T*>::convert(f, v, value);
    if (status != ArgStatus::Ok) return status;
    if constexpr (is_value_class<T>) {
      if (!value || !field) return ArgStatus::Failed;
      *field = *value;
    } else {
      field = value;
      db_hand_to_runtime(value);
    }
    return ArgStatus::Ok;
  }
};

// A matrix or transform held by value: read live, written by copy.
template <class T>
struct Kind<T, std::enable_if_t<is_value_class<T>>> {
  static bool get(JSContext* cx, T& field, JS::MutableHandleValue out) {
    out.set(jsb_native::to_script(cx, &field));
    return true;
  }
  static ArgStatus set(const CallFrame& f, JS::HandleValue v, T& field) {
    T* value = nullptr;
    ArgStatus status = jsb_native::Arg<T*>::convert(f, v, value);
    if (status != ArgStatus::Ok) return status;
    if (!value) return ArgStatus::Failed;
    field = *value;
    return ArgStatus::Ok;
  }
};

}  // namespace db_field

// The field rules of the runtime's classes (jsb_field_accessors.h): a missing
// engine object of `this` is " : Invalid Native Object"; a value that does
// not convert is "Error processing new value", or "Invalid Native Object"
// for an object without one or of another class.
struct DbFieldRules {
  static bool invalid_this(JSContext* cx, const NativeSite& site) { return native_fail_invalid_this(cx, site); }
  template <class F>
  static bool get(JSContext* cx, const JS::CallArgs& args, const NativeSite&, F& field) {
    return db_field::Kind<F>::get(cx, field, args.rval());
  }
  template <class F>
  static bool set(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, F& field) {
    JS::RootedValue value(cx, args.get(0));
    ArgStatus status = db_field::Kind<F>::set(CallFrame{cx, args}, value, field);
    if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
    if (status != ArgStatus::Ok) return native_fail_message(cx, site, "Error processing new value");
    return true;
  }
};
namespace dragonBones {
template <class T>
DbFieldRules jsb_field_rules(T*);
}  // namespace dragonBones
#endif  // BINDINGS_DRAGONBONES_JSB_DRAGONBONES_BINDING_H

// The skeletal module's natives are js_mirelx_dragonbones_<Cls>_<name> over
// the runtime's dragonBones namespace.
// Outside the guard: each file compiled in the same unity batch sets them
// again, after the file before it has reset the defaults.
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#define MX_BIND_PREFIX js_mirelx_dragonbones_
#define MX_BIND_NAMESPACE dragonBones
