#pragma once
// Converters of the engine's value records, value trees, standard containers,
// typed arrays, opaque handles and descriptive records. Same conventions as
// js_manual_conversions.h: jsval_to_X(cx, value, out) returns false (output
// untouched unless stated) when it cannot take the value; X_to_jsval(cx, x)
// gives a new script value, or null when it cannot be made. Records made for
// scripts are plain objects whose properties are enumerable and permanent and
// come in a fixed order.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Types.h"
#include "base/Value.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace mirel2d {
struct ResourceData;
struct Uniform;
namespace extension {
struct ManifestAsset;
}
namespace network {
struct DownloadTask;
struct DownloaderHints;
}  // namespace network
}  // namespace mirel2d
namespace mireltessaly {
namespace timeline {
struct AnimationInfo;
}
}  // namespace mireltessaly

// ---- Value records: {x, y}, {width, height}, {r, g, b, a}, ...
// Components read by ToNumber (undefined gives NaN); integer components follow
// ECMAScript ToInt32/ToUint32 (NaN gives 0). Point, Size, Rect, colours and
// blend functions accept NaN; Vec2/3/4, Quaternion and T2F refuse it.
bool jsval_to_Point(JSContext* cx, JS::HandleValue v, mirel2d::Vec2* ret);
bool jsval_to_Vec2(JSContext* cx, JS::HandleValue v, mirel2d::Vec2* ret);
bool jsval_to_Vec3(JSContext* cx, JS::HandleValue v, mirel2d::Vec3* ret);
bool jsval_to_Vec4(JSContext* cx, JS::HandleValue v, mirel2d::Vec4* ret);
bool jsval_to_Quaternion(JSContext* cx, JS::HandleValue v, mirel2d::Quaternion* ret);
bool jsval_to_T2F(JSContext* cx, JS::HandleValue v, mirel2d::Tex2F* ret);
bool jsval_to_Size(JSContext* cx, JS::HandleValue v, mirel2d::Size* ret);
bool jsval_to_Rect(JSContext* cx, JS::HandleValue v, mirel2d::Rect* ret);
bool jsval_to_Color3B(JSContext* cx, JS::HandleValue v, mirel2d::Color3B* ret);
bool jsval_to_Color4B(JSContext* cx, JS::HandleValue v, mirel2d::Color4B* ret);
// Scripts give 0..255; the record holds 0..1.
bool jsval_to_Color4F(JSContext* cx, JS::HandleValue v, mirel2d::Color4F* ret);
bool jsval_to_BlendFunc(JSContext* cx, JS::HandleValue v, mirel2d::BlendFunc* ret);
bool jsval_to_Acceleration(JSContext* cx, JS::HandleValue v, mirel2d::Acceleration* ret);
// Primitives other than null and undefined are wrapped (all six fields NaN).
bool jsval_to_AffineTransform(JSContext* cx, JS::HandleValue v, mirel2d::AffineTransform* ret);
// {x, y} of anything but null/undefined, which log "Not a valid JS object".
bool jsval_to_MXPoint(JSContext* cx, JS::HandleValue v, mirel2d::Vec2* ret);
// The property a of an object; missing or undefined fails.
bool jsval_to_alpha(JSContext* cx, JS::HandleValue v, int32_t* ret);
// {v3f, c4b, t2f}
bool jsval_to_V3F_C4B_T2F(JSContext* cx, JS::HandleValue v, mirel2d::V3F_C4B_T2F* ret);
// {tl, bl, tr, br}
bool jsval_to_V3F_C4B_T2F_Quad(JSContext* cx, JS::HandleValue v, mirel2d::V3F_C4B_T2F_Quad* ret);
// An array of exactly 16 numbers in storage order; reports what is wrong.
bool jsval_to_Mat4(JSContext* cx, JS::HandleValue v, mirel2d::Mat4* ret);

JS::Value Point_to_jsval(JSContext* cx, const mirel2d::Vec2& v);
JS::Value Vec2_to_jsval(JSContext* cx, const mirel2d::Vec2& v);
JS::Value Vec3_to_jsval(JSContext* cx, const mirel2d::Vec3& v);
JS::Value Vec4_to_jsval(JSContext* cx, const mirel2d::Vec4& v);
JS::Value Quaternion_to_jsval(JSContext* cx, const mirel2d::Quaternion& q);
JS::Value Size_to_jsval(JSContext* cx, const mirel2d::Size& v);
JS::Value Rect_to_jsval(JSContext* cx, const mirel2d::Rect& v);
JS::Value Color3B_to_jsval(JSContext* cx, const mirel2d::Color3B& v);
JS::Value Color4B_to_jsval(JSContext* cx, const mirel2d::Color4B& v);
// Components as integers 0..255.
JS::Value Color4F_to_jsval(JSContext* cx, const mirel2d::Color4F& v);
JS::Value BlendFunc_to_jsval(JSContext* cx, const mirel2d::BlendFunc& v);
// Made in the main global's realm.
JS::Value Acceleration_to_jsval(JSContext* cx, const mirel2d::Acceleration& v);
JS::Value AffineTransform_to_jsval(JSContext* cx, const mirel2d::AffineTransform& v);
JS::Value Mat4_to_jsval(JSContext* cx, const mirel2d::Mat4& v);

// ---- Value trees. Arrays become vectors (positions kept: null and undefined
// give empty values), other objects maps keyed by property name (integer
// names included, as text), strings strings, numbers doubles. Cyclic, too
// deep or too large input fails as a whole.
bool jsval_to_Value(JSContext* cx, JS::HandleValue v, mirel2d::Value* ret);
// Null and undefined give true with nothing added.
bool jsval_to_ValueMap(JSContext* cx, JS::HandleValue v, mirel2d::ValueMap* ret);
// Keys are the property names that are the decimal text of a 32-bit integer.
bool jsval_to_IntKeyMap(JSContext* cx, JS::HandleValue v, mirel2d::ValueMapIntKey* ret);
bool jsval_to_ValueVector(JSContext* cx, JS::HandleValue v, mirel2d::ValueVector* ret);
// A run of rooted values, such as a native's arguments.
bool jsvals_to_ValueVector(JSContext* cx, const JS::Value* vp, int argc, mirel2d::ValueVector* ret);

// Maps become plain objects with their keys in sorted order.
JS::Value Value_to_jsval(JSContext* cx, const mirel2d::Value& v);
JS::Value ValueMap_to_jsval(JSContext* cx, const mirel2d::ValueMap& v);
JS::Value IntKeyMap_to_jsval(JSContext* cx, const mirel2d::ValueMapIntKey& v);
JS::Value ValueVector_to_jsval(JSContext* cx, const mirel2d::ValueVector& v);

// ---- Standard containers. Script-to-native converters append to ret.
// Elements of the wrong kind report "not supported type in array".
bool jsval_to_std_vector_string(JSContext* cx, JS::HandleValue v, std::vector<std::string>* ret);
bool jsval_to_int_vector(JSContext* cx, JS::HandleValue v, std::vector<int>* ret);
bool jsval_to_float_vector(JSContext* cx, JS::HandleValue v, std::vector<float>* ret);
// String-valued properties only; null and undefined give true.
bool jsval_to_string_map(JSContext* cx, JS::HandleValue v, std::map<std::string, std::string>* ret);
// Every element is appended ((0, 0) or a default vertex when it does not
// convert); true only when all converted.
bool jsval_to_Vec2_vector(JSContext* cx, JS::HandleValue v, std::vector<mirel2d::Vec2>* ret);
bool jsval_to_V3F_C4B_T2F_vector(JSContext* cx, JS::HandleValue v, std::vector<mirel2d::V3F_C4B_T2F>* ret);
// A new[] array the caller delete[]s, and its length.
bool jsval_to_Point_array(JSContext* cx, JS::HandleValue v, mirel2d::Vec2** points, int* count);

JS::Value string_vector_to_jsval(JSContext* cx, const std::vector<std::string>& v);
JS::Value int_vector_to_jsval(JSContext* cx, const std::vector<int>& v);
JS::Value float_vector_to_jsval(JSContext* cx, const std::vector<float>& v);
JS::Value Vec2_vector_to_jsval(JSContext* cx, const std::vector<mirel2d::Vec2>& v);
JS::Value string_map_to_jsval(JSContext* cx, const std::map<std::string, std::string>& v);

// ---- Raw memory for GL. The pointers stay valid for the native call that
// asked for them. Both report what is wrong.
// Any typed array or DataView: its data and byte length.
bool JSB_get_arraybufferview_dataptr(JSContext* cx, JS::HandleValue v, int32_t* count, void** data);
// A typed array of exactly the expected element type (js::Scalar codes 0..6),
// or a plain array of numbers (types 4, 5, 6), copied into a buffer that lives
// until the autorelease pool drains. count is in elements.
bool JSB_jsval_typedarray_to_dataptr(JSContext* cx, JS::HandleValue v, int32_t* count, void** data, int expectedType);

// ---- Opaque native pointers travel as integer handles of a table: a handle
// maps back only to a pointer still registered, never to a forged or stale
// one. Null travels as 0.
JS::Value opaque_to_jsval(JSContext* cx, void* pointer);
bool jsval_to_opaque(JSContext* cx, JS::HandleValue v, void** ret);
// The pointer is gone: its handle stops converting.
void opaque_release(void* pointer);

// ---- Physics handles: script objects standing for native handles.
struct CHandleProxy;
// The object's handle (and its proxy when proxy is not null).
bool jsval_to_c_class(JSContext* cx, JS::HandleValue v, void** handle, CHandleProxy** proxy);
// The handle's script object, made of the given class and prototype on first
// demand. The class's finalizer must call c_proxy_erase.
JS::Value c_class_to_jsval(JSContext* cx, void* handle, JS::HandleObject proto, const JSClass* klass,
                           const char* className);

// ---- Descriptive and service records.
// Reports "Not a valid JS object" for null and undefined.
bool jsval_to_FontDefinition(JSContext* cx, JS::HandleValue v, mirel2d::FontDefinition* ret);
JS::Value FontDefinition_to_jsval(JSContext* cx, const mirel2d::FontDefinition& v);
// Only the properties present override ret; a custom glyph text stays
// readable until the autorelease pool drains.
bool jsval_to_TTFConfig(JSContext* cx, JS::HandleValue v, mirel2d::TTFConfig* ret);
// {type, name, plist}: scripts give the file under the name "name".
bool jsval_to_ResourceData(JSContext* cx, JS::HandleValue v, mirel2d::ResourceData* ret);
// {type, file, plist}
JS::Value ResourceData_to_jsval(JSContext* cx, const mirel2d::ResourceData& v);
JS::Value Uniform_to_jsval(JSContext* cx, const mirel2d::Uniform& v);
JS::Value ManifestAsset_to_jsval(JSContext* cx, const mirel2d::extension::ManifestAsset& v);
bool jsval_to_AnimationInfo(JSContext* cx, JS::HandleValue v, mireltessaly::timeline::AnimationInfo* ret);
JS::Value AnimationInfo_to_jsval(JSContext* cx, const mireltessaly::timeline::AnimationInfo& v);
JS::Value DownloadTask_to_jsval(JSContext* cx, const mirel2d::network::DownloadTask& v);
bool jsval_to_DownloaderHints(JSContext* cx, JS::HandleValue v, mirel2d::network::DownloaderHints* ret);

// Runs a one-line script with obj as its scope (names resolve on obj, then
// on its global). Errors go to the error reporter and give undefined.
JS::Value evaluate_anonymous_script(JSContext* cx, JS::HandleObject obj, const char* text);
