// Raw memory and raw native handles across the boundary: typed-array data for
// GL, opaque pointers as validated integer handles, physics handle objects.

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/js_value_records.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_handle_registry.h"
#include "js/ScalarType.h"
#include "js/experimental/TypedData.h"

using namespace jsb_records;

namespace {

// The elements of a plain array handed to GL, kept until the pool drains.
class ElementBuffer : public mirel2d::Ref {
 public:
  // One 32-bit word per element; floats are stored as their bit pattern.
  std::vector<uint32_t> words;
};

// Opaque pointers by handle. A handle is (generation << kIndexBits) | index:
// a positive int32, never reused for another pointer once released, since a
// slot's generation moves on and a slot whose generations are used up retires.
class OpaqueHandles {
 public:
  // One table serves the whole process, so a pointer has the same handle wherever it is converted.
  static OpaqueHandles& instance() {
    static OpaqueHandles table;
    return table;
  }

  // 0 for null; -1 when the table is full.
  int32_t handleFor(void* pointer) {
    if (!pointer) return 0;
    // A pointer that is already registered keeps its handle, so script code can compare handles
    // for identity.
    auto known = _byPointer.find(pointer);
    if (known != _byPointer.end()) return known->second;
    uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else if (_slots.size() < kMaxSlots) {
      index = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
    } else {
      return -1;
    }
    Slot& slot = _slots[index];
    slot.pointer = pointer;
    // Index 5 in generation 0 gives handle 5; the same slot in generation 3 gives 3 * 1048576 + 5
    // = 3145733.
    int32_t handle = static_cast<int32_t>((slot.generation << kIndexBits) | index);
    _byPointer.emplace(pointer, handle);
    return handle;
  }

  // On false the output is left untouched. Handle 0 succeeds and yields a null pointer.
  bool pointerFor(int32_t handle, void** pointer) const {
    if (handle == 0) {
      *pointer = nullptr;
      return true;
    }
    if (handle < 0) return false;
    uint32_t index = static_cast<uint32_t>(handle) & (kMaxSlots - 1);
    uint32_t generation = static_cast<uint32_t>(handle) >> kIndexBits;
    if (index == 0 || index >= _slots.size()) return false;
    const Slot& slot = _slots[index];
    // Catches stale handles. Once handle 5 is released and its slot taken again, the new handle is
    // 1048581, and 5 fails because its generation 0 no longer matches 1.
    if (!slot.pointer || slot.generation != generation) return false;
    *pointer = slot.pointer;
    return true;
  }

  // Unknown pointers are ignored, so releasing twice, or releasing something that was never handed
  // out, does nothing.
  void release(void* pointer) {
    auto known = _byPointer.find(pointer);
    if (known == _byPointer.end()) return;
    uint32_t index = static_cast<uint32_t>(known->second) & (kMaxSlots - 1);
    _byPointer.erase(known);
    Slot& slot = _slots[index];
    slot.pointer = nullptr;
    // Generations run from 0 to 2047. After the last one the slot is not put back on the free list
    // and its pointer stays null, so its old handles keep failing.
    if (++slot.generation <= kMaxGeneration) _free.push_back(index);
  }

 private:
  // 20 index bits and 11 generation bits fill 31 bits and leave the sign bit clear. Changing this
  // width trades live pointers against reuses per slot.
  static constexpr uint32_t kIndexBits = 20;
  static constexpr uint32_t kMaxSlots = 1u << kIndexBits;
  static constexpr uint32_t kMaxGeneration = (1u << (31 - kIndexBits)) - 1;

  struct Slot {
    void* pointer = nullptr;
    uint32_t generation = 0;
  };
  OpaqueHandles() { _slots.emplace_back(); }  // index 0 would make handle 0

  // Slots map an index to a pointer and _byPointer is the inverse. Both must change together, as
  // handleFor and release do.
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::unordered_map<void*, int32_t> _byPointer;
};

bool object_or_report(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject obj, const char* function) {
  if (value_to_object(cx, v, ObjectRule::kWrapPrimitives, obj)) return true;
  return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Error converting value to object");
}

bool fits_int32(size_t n) { return n <= static_cast<size_t>(INT32_MAX); }

// The sequence form: a plain array of numbers as 32-bit elements.
bool copy_sequence(JSContext* cx, JS::HandleObject arr, int32_t* count, void** data, int expectedType) {
  const char* function = "JSB_jsval_typedarray_to_dataptr";
  uint32_t length = 0;
  if (!JS::GetArrayLength(cx, arr, &length)) return false;
  if (length > kMaxArrayLength)
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Sequence too long");
  auto* buffer = new ElementBuffer();
  buffer->autorelease();
  // The length comes from script and may belong to a sparse array, so at most 1024 words are
  // reserved up front; the vector then grows as elements pass the checks.
  buffer->words.reserve(std::min<uint32_t>(length, 1024));
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // Relies on the engine's enumeration order, in which Int32, Uint32 and Float32 are adjacent.
    // The test sits inside the loop, so an empty array succeeds with count 0 whatever the type.
    if (expectedType < js::Scalar::Int32 || expectedType > js::Scalar::Float32)
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Unsupported typedarray type");
    // A failed read becomes undefined and is then refused as a non-number. Numeric strings such as
    // "1" are refused too.
    if (!read_element(cx, arr, i, &item)) item.setUndefined();
    if (!item.isNumber())
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "not supported type in array");
    double d = item.toNumber();
    uint32_t word;
    if (expectedType == js::Scalar::Float32) {
      float f = to_float(d);
      // Copies the bits instead of converting the value: 1.0 is stored as 0x3F800000.
      std::memcpy(&word, &f, sizeof word);
    } else {
      word = to_uint32(d);  // the same bits as ToInt32 for Int32
    }
    buffer->words.push_back(word);
  }
  *count = static_cast<int32_t>(length);
  *data = buffer->words.data();
  return true;
}

}  // namespace

bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue v, int32_t* count, void** data) {
  const char* function = "JSB_get_arraybufferview_dataptr";
  JS::RootedObject obj(cx);
  if (!object_or_report(cx, v, &obj, function)) return false;
  if (!JS_IsArrayBufferViewObject(obj))
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Not an ArrayBufferView object");
  // The count given back is in bytes here, while the typed-array converter below counts elements.
  size_t bytes = JS_GetArrayBufferViewByteLength(obj);
  if (!fits_int32(bytes))
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "ArrayBufferView too large");
  // The data pointer belongs to the view. A collection may move small inline data, so callers must
  // use the pointer before anything that can run script or allocate in the engine.
  JS::AutoCheckCannotGC nogc;
  bool isShared = false;
  *data = JS_GetArrayBufferViewData(obj, &isShared, nogc);
  *count = static_cast<int32_t>(bytes);
  return true;
}

bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue v, int32_t* count, void** data, int expectedType) {
  const char* function = "JSB_jsval_typedarray_to_dataptr";
  JS::RootedObject obj(cx);
  if (!object_or_report(cx, v, &obj, function)) return false;
  if (JS_IsTypedArrayObject(obj)) {
    size_t length = JS_GetTypedArrayLength(obj);
    if (!fits_int32(length))
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "TypedArray too large");
    *count = static_cast<int32_t>(length);
    // The element type must match exactly; nothing is converted. The count has already been
    // written when this fails.
    if (JS_GetArrayBufferViewType(obj) != expectedType)
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function,
                             "TypedArray type different than expected type");
    // Also depends on the enumeration order: Float64, Uint8Clamped and the BigInt types come after
    // Float32 and are refused.
    if (expectedType < js::Scalar::Int8 || expectedType > js::Scalar::Float32)
      return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Unsupported typedarray type");
    JS::AutoCheckCannotGC nogc;
    bool isShared = false;
    *data = JS_GetArrayBufferViewData(obj, &isShared, nogc);
    return true;
  }
  bool isArray = false;
  if (JS::IsArrayObject(cx, obj, &isArray) && isArray) return copy_sequence(cx, obj, count, data, expectedType);
  return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Object shall be a TypedArray or Sequence");
}

JS::Value opaque_to_jsval(JSContext*, void* pointer) {
  int32_t handle = OpaqueHandles::instance().handleFor(pointer);
  // A null pointer goes out as the number 0; script null means the table was full.
  if (handle >= 0) return JS::Int32Value(handle);
  mirel2d::log("opaque_to_jsval: too many opaque pointers");
  return JS::NullValue();
}

bool jsval_to_opaque(JSContext* cx, JS::HandleValue v, void** ret) {
  int32_t handle;
  void* pointer;
  // The pointer goes through a local, so the caller's output changes only on success. An undefined
  // argument is NaN and fails, while 0 gives a null pointer.
  if (!jsval_to_int32(cx, v, &handle) || !OpaqueHandles::instance().pointerFor(handle, &pointer)) return false;
  *ret = pointer;
  return true;
}

// Must be called when the native object goes away. Otherwise a new object at the same address
// would inherit the old handle, and old script values would reach it.
void opaque_release(void* pointer) { OpaqueHandles::instance().release(pointer); }

bool jsval_to_c_class(JSContext* cx, JS::HandleValue v, void** handle, CHandleProxy** proxy) {
  const char* function = "jsval_to_c_class";
  JS::RootedObject obj(cx);
  if (!JS_ValueToObject(cx, v, &obj))
    return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Error converting jsval to object");
  // JS_ValueToObject succeeds with a null object for null and undefined, so obj needs its own
  // test.
  CHandleProxy* found = obj ? c_proxy_get(obj) : nullptr;
  if (!found) return jsb_fail_logged(cx, kConversionsSourcePath, __LINE__, function, "Invalid Native Object");
  *handle = found->handle;
  if (proxy) *proxy = found;
  return true;
}

JS::Value c_class_to_jsval(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* klass, const char*) {
  // Reusing the registered object keeps script identity: the same handle compares equal each time
  // it is returned.
  if (JSObject* existing = c_handle_object_find(handle)) return JS::ObjectValue(*existing);
  AutoMainRealm realm(cx);
  JS::RootedObject obj(cx, JS_NewObjectWithGivenProto(cx, klass, proto));
  if (!obj) return JS::NullValue();
  // The proxy is what jsval_to_c_class looks up later, and the registry entry is what the search
  // above finds, so a new object needs both.
  c_proxy_set(obj, handle, 1);
  c_handle_object_add(obj, handle);
  return JS::ObjectValue(*obj);
}
