#pragma once
// Registration of a bound class from its descriptor: class record,
// constructor and prototype with their function tables, the prototype's
// "_className"/"__nativeObj"/"__is_ref", the type record and, for classes
// scripts may extend, the `extend` of mx.Class.

#include <cstddef>
#include <type_traits>
#include "js/TypeDecls.h"

#include "bindings/runtime/jsb_stage_rows.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "bindings/runtime/jsb_type_registry.h"

struct JSClassOps;
struct JSFunctionSpec;
struct JSPropertySpec;

// What a class row asks of the registration besides the common form, each
// option set by name: ClassOptions{}.ownRecord(&record, key).unmarked().
struct ClassOptions {
  // The class's own class record, which its objects are told apart by, in
  // place of one made here: its objects are not paired with engine objects,
  // so the class keeps no type record and its prototype none of the marks.
  // Its children find it by its key.
  const JSClass* record = nullptr;
  const char* (*key)() = nullptr;
  // The hooks of the record made here, for a class whose objects let go of
  // their engine object themselves; and what the record carries for the
  // module those hooks are of, which it finds back from an object of the
  // class by class_record_extras.
  const JSClassOps* ops = nullptr;
  const void* extras = nullptr;
  // The prototype gets no "_className", "__nativeObj" and "__is_ref".
  bool withoutMarks = false;
  // The constructor is put on an object nobody sees in place of the
  // namespace: scripts get objects of the class but cannot name it (nor
  // extend it).
  bool unseen = false;

  constexpr ClassOptions ownRecord(const JSClass* own, const char* (*ownKey)()) const {
    ClassOptions o = *this;
    o.record = own;
    o.key = ownKey;
    o.withoutMarks = true;
    return o;
  }
  constexpr ClassOptions recordOps(const JSClassOps* hooks, const void* carried = nullptr) const {
    ClassOptions o = *this;
    o.ops = hooks;
    o.extras = carried;
    return o;
  }
  constexpr ClassOptions unmarked() const {
    ClassOptions o = *this;
    o.withoutMarks = true;
    return o;
  }
  constexpr ClassOptions hidden() const {
    ClassOptions o = *this;
    o.unseen = true;
    return o;
  }
};

struct CoreClassSpec {
  const char* scriptName;
  const char* className;  // the engine class's own name, for "_className"
  JSNative constructor;
  const JSFunctionSpec* methods;
  const JSFunctionSpec* statics;  // null when the class has none
  bool isRef;
  bool extend;
  JSObject** prototype;  // written by the registration
  // The parent's type key (native_type_name<Parent>), null for a class
  // without parent. The parent is found through its rooted record, so a
  // moving collection between two registrations cannot leave it stale; a
  // class whose parent is not registered is skipped.
  const char* (*parent)();
  NativeTypeRecord* (*registerType)(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject);
  // Accessors on the prototype, for the classes that have them.
  const JSPropertySpec* properties = nullptr;
  ClassOptions options = {};
};

// A type record of T's whose natives are not counted, whatever T is.
template <class T>
NativeTypeRecord* register_uncounted_type(JSContext* cx, JSClass* jsClass, JS::HandleObject proto,
                                          JS::HandleObject parentProto) {
  return register_native_type_named(cx, native_type_name<T>(), jsClass, proto, parentProto, false);
}

// What the class record of obj carries (ClassOptions::recordOps) when that
// record was made with the given hooks, null for any other object. Hooks
// that a module gives its rows must be of no class record made elsewhere.
const void* class_record_extras(JSObject* obj, const JSClassOps* hooks);

// The getter of the "__nativeObj" accessor that hand-registered classes
// define on their prototype: it always gives true.
bool js_native_object_getter(JSContext* cx, unsigned argc, JS::Value* vp);

// properties: accessors on the prototype (the class row's own when null);
// nsName: the global name of ns, which the `extend` snippet reaches it by.
// The function tables' first stage only (jsb_table_rows.h).
void register_core_class(JSContext* cx, JS::HandleObject ns, const CoreClassSpec& spec,
                         const JSPropertySpec* properties = nullptr, const char* nsName = "mx");

// The two stages of a module's classes, one class table (MX_CLASS_TABLE)
// each: its own stage registers every class of the table into ns, its tables'
// first rows with it; its later, hand-written stage defines the rows after
// MX_LATER_STAGE of each registered class, in their order, the methods' on its
// prototype and the statics' on its constructor.
void register_class_table(JSContext* cx, JS::HandleObject ns, const CoreClassSpec* begin, const CoreClassSpec* end,
                          const char* nsName = "mx");
void define_later_rows(JSContext* cx, const CoreClassSpec* begin, const CoreClassSpec* end);
template <size_t N>
void register_class_table(JSContext* cx, JS::HandleObject ns, const CoreClassSpec (&table)[N],
                          const char* nsName = "mx") {
  register_class_table(cx, ns, table, table + N, nsName);
}
template <size_t N>
void define_later_rows(JSContext* cx, const CoreClassSpec (&table)[N]) {
  define_later_rows(cx, table, table + N);
}

// Functions of objects that are not classes (a namespace, the global,
// `console`): each table (MX_FUNCTION_TABLE, or rows ending in JS_FS_END)
// defined on the object at `path` from the global, made when missing
// ("" is the global itself, "mx.math" a child of mx).
struct FunctionTableSpec {
  const char* path;
  const JSFunctionSpec* functions;
};
void define_function_tables(JSContext* cx, JS::HandleObject global, const FunctionTableSpec* begin,
                            const FunctionTableSpec* end);
template <size_t N>
void define_function_tables(JSContext* cx, JS::HandleObject global, const FunctionTableSpec (&tables)[N]) {
  define_function_tables(cx, global, tables, tables + N);
}

namespace mirel2d {
class Ref;
}
// Traces the script values a counted engine object holds, as edges of the
// script object standing for it (so cycles through it stay collectable).
using BoundNativeTracer = void (*)(JSTracer* trc, mirel2d::Ref* native);
void set_bound_native_tracer(BoundNativeTracer tracer);

// ---------------------------------------------------------------------------
// A module's classes as one list, each parent before its children, one row a
// class:
//   C(Cls, Parent, constructor, kind, tables), registered under the name Cls;
//   N("script name", Cls, Parent, constructor, kind, tables), under another;
//   T(ns, Cls, Parent, constructor, kind, tables), the class ns::Cls of
//   another namespace than the file's.
// Parent: the parent's engine class, or NoParent.
// constructor: Made (`new X()`, bound here), MadeCtor (`new X()` and
//   `this.ctor()`, bound here; ctor's messages name `ctor` only),
//   MadeNamedCtor (the same, ctor's messages naming its native), Own (bound
//   with its parameters in the class's own file), Abstract (throws),
//   Unavailable (the class cannot be made from script), Hidden (throws, and
//   the class is out of the namespace: scripts get objects of it but cannot
//   name it).
// kind: Extendable (counted; scripts extend it), Counted, Plain; Unmarked
//   (plain, its prototype without "_className", "__nativeObj" and
//   "__is_ref"); Holding (unmarked, its objects letting go of their engine
//   object in the hooks <prefix>Cls_ops of its class record, declared beside
//   the list; registered uncounted); Hooked (plain, its class record with
//   the hooks <prefix>Cls_ops and carrying <prefix>Cls_extras, both declared
//   beside the list, which the module finds back from an object by
//   class_record_extras); Record (objects not paired with engine
//   objects, told apart by the class record <prefix>Cls_class of its own,
//   declared beside the list: no type record, no marks; its Parent a Record
//   class too).
// tables: Both (methods and statics), Methods, Statics, NoTables, Fields (no
//   tables; its accessors <prefix>Cls_properties, declared beside the list),
//   BothFields, MethodsFields, StaticsFields (those tables and accessors).
// The list lives in the module's header, which declares every class's
// prototype, tables and constructors from it (jsb_class_list.h). A binding
// file's natives take its MX_BIND_PREFIX and their messages its
// MX_BIND_NAMESPACE (jsb_table_rows.h); the registration file names the
// engine classes unqualified, and writes MX_CLASS_TABLE(table, LIST): each
// class's prototype and the natives made here, then `table`, the classes'
// CoreClassSpec rows, which register_class_table registers in the module's
// stage and define_later_rows completes in its later one. Classes registered
// at another time or into another namespace object are a list of their own.
struct NoParent;
template <class P>
constexpr const char* (*parent_key())() {
  if constexpr (std::is_same_v<P, NoParent>) {
    return nullptr;
  } else {
    return &native_type_name<P>;
  }
}
#define MX_CLASS_NATIVE(Cls, suffix) MX_LIST_CAT(MX_BIND_PREFIX, Cls, suffix)
#define MX_CLASS_NATIVES_Made(Type, typeName, Cls) \
  MX_BIND(MX_CLASS_NATIVE(Cls, _constructor), default_constructor<Type>(typeName))
#define MX_CLASS_NATIVES_MadeCtor(Type, typeName, Cls) \
  MX_CLASS_NATIVES_Made(Type, typeName, Cls) MX_BIND(MX_CLASS_NATIVE(Cls, _ctor), plain_ctor<Type>(typeName))
#define MX_CLASS_NATIVES_MadeNamedCtor(Type, typeName, Cls) \
  MX_CLASS_NATIVES_Made(Type, typeName, Cls) MX_BIND(MX_CLASS_NATIVE(Cls, _ctor), ctor<Type>(typeName))
#define MX_CLASS_NATIVES_Own(Type, typeName, Cls)
#define MX_CLASS_NATIVES_Abstract(Type, typeName, Cls)
#define MX_CLASS_NATIVES_Unavailable(Type, typeName, Cls)
#define MX_CLASS_NATIVES_Hidden(Type, typeName, Cls)
#define MX_CLASS_DECLARE_AS(Type, typeName, Cls, constructor) \
  JSObject* MX_CLASS_NATIVE(Cls, _prototype) = nullptr;       \
  MX_CLASS_NATIVES_##constructor(Type, typeName, Cls)
#define MX_CLASS_DECLARE(Cls, Parent, constructor, kind, tables) \
  MX_CLASS_DECLARE_AS(Cls, MX_LIST_TYPE_NAME(Cls), Cls, constructor)
#define MX_CLASS_DECLARE_NAMED(script, ...) MX_CLASS_DECLARE(__VA_ARGS__)
#define MX_CLASS_DECLARE_IN(ns, Cls, Parent, constructor, kind, tables) \
  MX_CLASS_DECLARE_AS(ns::Cls, MX_STRINGIFY(ns) "::" #Cls, Cls, constructor)

#define MX_CLASS_CONSTRUCTOR_Made(Type, Cls) MX_NATIVE_ENTRY(MX_CLASS_NATIVE(Cls, _constructor))
#define MX_CLASS_CONSTRUCTOR_MadeCtor(Type, Cls) MX_NATIVE_ENTRY(MX_CLASS_NATIVE(Cls, _constructor))
#define MX_CLASS_CONSTRUCTOR_MadeNamedCtor(Type, Cls) MX_NATIVE_ENTRY(MX_CLASS_NATIVE(Cls, _constructor))
#define MX_CLASS_CONSTRUCTOR_Own(Type, Cls) MX_NATIVE_ENTRY(MX_CLASS_NATIVE(Cls, _constructor))
#define MX_CLASS_CONSTRUCTOR_Abstract(Type, Cls) abstract_class_constructor
#define MX_CLASS_CONSTRUCTOR_Unavailable(Type, Cls) unavailable_constructor<Type>
#define MX_CLASS_CONSTRUCTOR_Hidden(Type, Cls) abstract_class_constructor
#define MX_CLASS_PLACE_Made
#define MX_CLASS_PLACE_MadeCtor
#define MX_CLASS_PLACE_MadeNamedCtor
#define MX_CLASS_PLACE_Own
#define MX_CLASS_PLACE_Abstract
#define MX_CLASS_PLACE_Unavailable
#define MX_CLASS_PLACE_Hidden .hidden()
#define MX_CLASS_KIND_Extendable true, true
#define MX_CLASS_KIND_Counted true, false
#define MX_CLASS_KIND_Plain false, false
#define MX_CLASS_KIND_Unmarked false, false
#define MX_CLASS_KIND_Holding false, false
#define MX_CLASS_KIND_Hooked false, false
#define MX_CLASS_KIND_Record false, false
#define MX_CLASS_TYPE_Extendable(Type) &register_native_type<Type>
#define MX_CLASS_TYPE_Counted(Type) &register_native_type<Type>
#define MX_CLASS_TYPE_Plain(Type) &register_native_type<Type>
#define MX_CLASS_TYPE_Unmarked(Type) &register_native_type<Type>
#define MX_CLASS_TYPE_Holding(Type) &register_uncounted_type<Type>
#define MX_CLASS_TYPE_Hooked(Type) &register_native_type<Type>
#define MX_CLASS_TYPE_Record(Type) nullptr
#define MX_CLASS_OPTIONS_Extendable(Type, Cls) \
  ClassOptions {}
#define MX_CLASS_OPTIONS_Counted(Type, Cls) \
  ClassOptions {}
#define MX_CLASS_OPTIONS_Plain(Type, Cls) \
  ClassOptions {}
#define MX_CLASS_OPTIONS_Unmarked(Type, Cls) ClassOptions{}.unmarked()
#define MX_CLASS_OPTIONS_Holding(Type, Cls) ClassOptions{}.recordOps(&MX_CLASS_NATIVE(Cls, _ops)).unmarked()
#define MX_CLASS_OPTIONS_Hooked(Type, Cls) \
  ClassOptions{}.recordOps(&MX_CLASS_NATIVE(Cls, _ops), &MX_CLASS_NATIVE(Cls, _extras))
#define MX_CLASS_OPTIONS_Record(Type, Cls) \
  ClassOptions{}.ownRecord(&MX_CLASS_NATIVE(Cls, _class), &native_type_name<Type>)
#define MX_CLASS_TABLES_Both(Cls) MX_CLASS_NATIVE(Cls, _methods), MX_CLASS_NATIVE(Cls, _statics)
#define MX_CLASS_TABLES_Methods(Cls) MX_CLASS_NATIVE(Cls, _methods), nullptr
#define MX_CLASS_TABLES_Statics(Cls) nullptr, MX_CLASS_NATIVE(Cls, _statics)
#define MX_CLASS_TABLES_NoTables(Cls) nullptr, nullptr
#define MX_CLASS_TABLES_Fields(Cls) nullptr, nullptr
#define MX_CLASS_TABLES_BothFields(Cls) MX_CLASS_TABLES_Both(Cls)
#define MX_CLASS_TABLES_MethodsFields(Cls) MX_CLASS_TABLES_Methods(Cls)
#define MX_CLASS_TABLES_StaticsFields(Cls) MX_CLASS_TABLES_Statics(Cls)
#define MX_CLASS_FIELDS_Both(Cls) nullptr
#define MX_CLASS_FIELDS_Methods(Cls) nullptr
#define MX_CLASS_FIELDS_Statics(Cls) nullptr
#define MX_CLASS_FIELDS_NoTables(Cls) nullptr
#define MX_CLASS_FIELDS_Fields(Cls) MX_CLASS_NATIVE(Cls, _properties)
#define MX_CLASS_FIELDS_BothFields(Cls) MX_CLASS_NATIVE(Cls, _properties)
#define MX_CLASS_FIELDS_MethodsFields(Cls) MX_CLASS_NATIVE(Cls, _properties)
#define MX_CLASS_FIELDS_StaticsFields(Cls) MX_CLASS_NATIVE(Cls, _properties)
#define MX_CLASS_ROW_AS(script, Type, Cls, Parent, constructor, kind, tables) \
  {script,                                                                    \
   #Cls,                                                                      \
   MX_CLASS_CONSTRUCTOR_##constructor(Type, Cls),                             \
   MX_CLASS_TABLES_##tables(Cls),                                             \
   MX_CLASS_KIND_##kind,                                                      \
   &MX_CLASS_NATIVE(Cls, _prototype),                                         \
   parent_key<Parent>(),                                                      \
   MX_CLASS_TYPE_##kind(Type),                                                \
   MX_CLASS_FIELDS_##tables(Cls),                                             \
   MX_CLASS_OPTIONS_##kind(Type, Cls) MX_CLASS_PLACE_##constructor},
#define MX_CLASS_ROW_NAMED(script, Cls, ...) MX_CLASS_ROW_AS(script, Cls, Cls, __VA_ARGS__)
#define MX_CLASS_ROW(Cls, ...) MX_CLASS_ROW_AS(#Cls, Cls, Cls, __VA_ARGS__)
#define MX_CLASS_ROW_IN(ns, Cls, ...) MX_CLASS_ROW_AS(#Cls, ns::Cls, Cls, __VA_ARGS__)
#define MX_CLASS_TABLE(table, LIST)                                   \
  LIST(MX_CLASS_DECLARE, MX_CLASS_DECLARE_NAMED, MX_CLASS_DECLARE_IN) \
  const CoreClassSpec table[] = {LIST(MX_CLASS_ROW, MX_CLASS_ROW_NAMED, MX_CLASS_ROW_IN)};
