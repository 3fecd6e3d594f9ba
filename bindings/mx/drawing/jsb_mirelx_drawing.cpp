// Natives of mx.GLProgram, mx.ShaderCache, mx.GLProgramState, mx.DrawNode,
// mx.ClippingNode, mx.MotionStreak and mx.RenderTexture.

#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/MotionStreak.h"
#include "2d/RenderTexture.h"
#include "2d/Sprite.h"
#include "actions/ActionCatmullRom.h"
#include "bindings/mx/base/jsb_nodes_manual.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "platform/Image.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"
#include "renderer/Uniform.h"

// Connects the script methods of the drawing classes to engine members. Each class has list
// macros, one row per script method, which the table macros near the end expand. Many rows bind an
// engine member directly; where the script's form differs, the row names an adapter that takes the
// engine object first, or a native with a body of its own. On a call, the Arg specialisations turn
// script values into C++ ones and check a count against its array before the engine is reached,
// and the Result specialisations turn engine records into script values on the way back.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::BlendFunc;
using mirel2d::ClippingNode;
using mirel2d::Color3B;
using mirel2d::Color4F;
using mirel2d::DrawNode;
using mirel2d::GLProgram;
using mirel2d::GLProgramCache;
using mirel2d::GLProgramState;
using mirel2d::Mat4;
using mirel2d::MotionStreak;
using mirel2d::Node;
using mirel2d::RenderTexture;
using mirel2d::Texture2D;
using mirel2d::Vec2;
using mirel2d::Vec3;

namespace {

// A count given beside an array (the argument at ArrayIndex): it must lie
// between 0 and the array's length, so the engine never reads past the
// converted elements.
template <size_t ArrayIndex, class T>
struct CountOf {
  // Starts at zero until a conversion fills it. The array's index lives only in the type, so the
  // value itself has no link to the array; the Arg specialisation below uses the index to find it.
  T n{};
};

// Engine records without a script class, passed to scripts as plain objects.
struct UniformRecord {
  // Borrowed from the engine, not owned or copied here. It may be null, which becomes null in the
  // script.
  const mirel2d::Uniform* uniform;
};
// A type of its own, so that it selects the Result specialisation below. That one copies four
// fields into a new object, so the script is left with no pointer into the engine's record.
struct VertexAttribRecord {
  const mirel2d::VertexAttrib* attrib;
};

// Tells whether n may be used as a count for the array; a value that is not an array gives false.
// The count comes as a double so that int, long and unsigned counts share one comparison and a
// negative one stays negative. With three elements, 0 to 3 pass while 4 and -1 do not.
bool count_within(JSContext* cx, JS::HandleValue array, double n) {
  JS::RootedObject obj(cx);
  uint32_t length = 0;
  // The array test must come first, because it fills in the length that the last comparison reads.
  return jsb_containers::array_of(cx, array, &obj, &length) && n >= 0 && n <= length;
}

// Converts a script array element by element with a function taking the context, the value and a
// pointer to the slot to fill. It stops at the first element that cannot be read or converted; the
// vector then holds converted elements followed by default ones, so a caller must not use it after
// false. An empty array gives an empty vector and true.
template <class T, class Convert>
bool value_list(JSContext* cx, JS::HandleValue v, std::vector<T>* out, Convert convert) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, v, &array, &length)) return false;
  // Sizing the vector before the loop discards its old contents and lets each element be written
  // in place, with no reallocation moving the slot whose address is handed to the converter.
  out->assign(length, T());
  JS::RootedValue item(cx);
  for (uint32_t i = 0; i < length; ++i) {
    // Reading must succeed before converting, as the converter works on the item just read. The
    // item is rooted because reading an element can run script and so collect garbage.
    if (!jsb_containers::get_element(cx, array, i, &item) || !convert(cx, item, &(*out)[i])) return false;
  }
  return true;
}

}  // namespace

namespace jsb_native {

template <size_t I, class T>
struct Arg<CountOf<I, T>> : SimpleArg<CountOf<I, T>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, CountOf<I, T>& out) {
    // A status other than Ok is passed on unchanged, because out.n then holds no number worth
    // checking.
    ArgStatus status = Arg<T>::convert(f, v, out.n);
    if (status != ArgStatus::Ok) return status;
    return count_within(f.cx, f.args.get(I), static_cast<double>(out.n)) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The adapters take the points by const reference, while the conversion needs a vector to fill;
// the two parameters of SimpleArg name these two types.
template <>
struct Arg<std::vector<Vec2>> : SimpleArg<const std::vector<Vec2>&, std::vector<Vec2>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<Vec2>& out) {
    return jsval_to_Vec2_vector(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// Uses value_list with the converter for a single Vec3, so one bad element fails the whole
// argument. The uniform lists of Vec3 depend on this specialisation.
template <>
struct Arg<std::vector<Vec3>> : SimpleArg<const std::vector<Vec3>&, std::vector<Vec3>> {
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, std::vector<Vec3>& out) {
    return value_list(f.cx, v, &out, jsval_to_Vec3) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// UniformRecord is both what uniform_of returns and a parameter of the script's uniform callback.
// The null test has to come before the dereference, since a record may wrap a null pointer.
template <>
struct Result<UniformRecord> {
  static JS::Value to(JSContext* cx, const UniformRecord& v) {
    return v.uniform ? Uniform_to_jsval(cx, *v.uniform) : JS::NullValue();
  }
};

// Builds a plain object with index, size, type and name. A null record, or an object that cannot
// be created, gives null.
template <>
struct Result<VertexAttribRecord> {
  static JS::Value to(JSContext* cx, const VertexAttribRecord& v) {
    if (!v.attrib) return JS::NullValue();
    // Rooted because setting properties and making the name's string can allocate, and a
    // collection may move or free an object that is not rooted.
    JS::RootedObject obj(cx, jsb_containers::new_plain_object(cx));
    if (!obj) return JS::NullValue();
    // One rooted value is reused for the four properties, so each must be stored before the next
    // is put in it.
    JS::RootedValue field(cx, JS::Int32Value(v.attrib->index));
    jsb_containers::set_property(cx, obj, "index", field);
    field.setInt32(v.attrib->size);
    jsb_containers::set_property(cx, obj, "size", field);
    // The type is converted as an unsigned number, so that a value above the int32 range would not
    // turn negative.
    field = uint32_to_jsval(cx, v.attrib->type);
    jsb_containers::set_property(cx, obj, "type", field);
    field = std_string_to_jsval(cx, v.attrib->name);
    jsb_containers::set_property(cx, obj, "name", field);
    return JS::ObjectValue(*obj);
  }
};

}  // namespace jsb_native

namespace {

// The engine keeps these callbacks with the state (held by nodes), longer
// than the script object they were set through may live: they are held for
// as long as the engine keeps the state.
using ScriptUniformCallback = KeptFunction<void(GLProgram*, UniformRecord)>;
using ScriptAttribCallback = KeptFunction<void(VertexAttribRecord)>;

// ---- GLProgram adaptations: records without a script form give undefined.
void uniform_flags(GLProgram*) {}
// The lookup is made but its result is dropped, so through this call a script cannot tell a found
// attribute from a missing one.
void vertex_attrib(GLProgram* self, const std::string& name) { (void)self->getVertexAttrib(name); }
// Wraps the pointer without testing it; if the engine returns null, the script receives null and
// no error is raised here.
UniformRecord uniform_of(GLProgram* self, const std::string& name) { return {self->getUniform(name)}; }

// ---- GLProgramState adaptations
template <class Key>
void uniform_callback(GLProgramState* self, Key key, const ScriptUniformCallback& script) {
  // Stays empty unless the script gave a function. Wrapping an empty one would hand the engine a
  // callback that looks set but has nothing to call.
  GLProgramState::UniformCallback engine;
  // The capture copies the function object although fn is a reference. This matters because script
  // is only an argument of this call, while the engine may run the callback much later.
  if (const auto& fn = script.fn)
    engine = [fn](GLProgram* program, mirel2d::Uniform* uniform) { fn(program, UniformRecord{uniform}); };
  // Reached with or without a function, so an empty callback is passed on to the engine too.
  self->setUniformCallback(key, engine);
}
// Works as uniform_callback does, with the same empty case and the same copy in the capture, but
// has only the form keyed by name.
void vertex_attrib_callback(GLProgramState* self, const std::string& name, const ScriptAttribCallback& script) {
  GLProgramState::VertexAttribCallback engine;
  if (const auto& fn = script.fn) engine = [fn](mirel2d::VertexAttrib* attrib) { fn(VertexAttribRecord{attrib}); };
  self->setVertexAttribCallback(name, engine);
}
// The engine member is a template argument, so one adapter serves Vec2 and Vec3 lists, keyed by
// location or by name. Scripts pass key, count, values, which puts the array at index 2; the
// engine object is not counted. Two values with a count of 3 are therefore refused, while a count
// of 1 is passed on with both values still in the vector.
template <class Key, class V, void (GLProgramState::*Member)(Key, ssize_t, const std::vector<V>&)>
void uniform_list(GLProgramState* self, Key key, CountOf<2, long> count, const std::vector<V>& values) {
  (self->*Member)(key, count.n, values);
}

// ---- DrawNode adaptations: the point count checked against the points.
void solid_poly(DrawNode* self, const std::vector<Vec2>& points, CountOf<0, unsigned int> count, const Color4F& c) {
  // The count goes on as given. One smaller than the number of points is allowed, and the vector
  // is not shortened to match it.
  self->drawSolidPoly(points, count.n, c);
}
// The count is a signed int here, unlike in the other point adapters, so a negative one reaches
// the range check as a negative number and is refused there.
void polygon(DrawNode* self, const std::vector<Vec2>& points, CountOf<0, int> count, const Color4F& fill, float border,
             const Color4F& borderColor) {
  self->drawPolygon(points, count.n, fill, border, borderColor);
}
// The four-argument form of drawPoints, with a size between the count and the colour. Separate
// names for this and the next adapter let the native list both without casts.
void points_sized(DrawNode* self, const std::vector<Vec2>& points, CountOf<0, unsigned int> count, float size,
                  const Color4F& c) {
  self->drawPoints(points, count.n, size, c);
}
// The three-argument form, which leaves the point size to the engine's own overload.
void points_plain(DrawNode* self, const std::vector<Vec2>& points, CountOf<0, unsigned int> count, const Color4F& c) {
  self->drawPoints(points, count.n, c);
}

// A number given as the count of an array of points that it exceeds (or negative).
bool count_beyond_points(JSContext* cx, const JS::CallArgs& args) {
  // Answers true only for a call whose first argument is an array and whose second is a number
  // outside 0 to its length.
  JS::RootedObject array(cx);
  uint32_t length = 0;
  // Calls of other shapes give false, so that the overloads can judge them. A count given as a
  // string also lands here, because nothing is converted at this stage.
  if (args.length() < 2 || !args[1].isNumber() || !jsb_containers::array_of(cx, args[0], &array, &length)) return false;
  const double n = args[1].toNumber();
  // Written as a negated range so that NaN, which fails both comparisons, counts as beyond. With
  // three points, 3 gives false while 4 and -1 give true.
  return !(n >= 0 && n <= length);
}

}  // namespace

// ---- GLProgram
// Written in manual/mx/drawing.
MX_NATIVE(js_mirelx_MXGLProgram_setUniformLocationWith4f);
// The declarations have to precede the table macro that expands the list, not the list macro
// itself, whose body is only text until then.
MX_NATIVE(js_mirelx_MXGLProgram_getProgram);
// Takes location, values, count and order. The order picks the 2, 3 or 4 square matrix setter;
// another order calls none of them and returns undefined.
MX_NATIVE(js_mirelx_MXGLProgram_setUniformLocationWithMatrixfvUnion);
// clang-format off
#define GL_PROGRAM_METHODS(M, B, R) \
  M(GLProgram, use) \
  M(GLProgram, updateUniforms) \
  M(GLProgram, reset) \
  B(GLProgram, getUniformFlags, method<&uniform_flags>()) \
  M(GLProgram, link) \
  M(GLProgram, getFragmentShaderLog) \
  M(GLProgram, getVertexShaderLog) \
  M(GLProgram, getAttribLocation) \
  M(GLProgram, getUniformLocation) \
  M(GLProgram, getUniformLocationForName) \
  B(GLProgram, getUniform, method<&uniform_of>()) \
  B(GLProgram, getVertexAttrib, method<&vertex_attrib>()) \
  R(MX_FN_AS("addAttribute", js_mirelx_GLProgram_bindAttribLocation)) \
  R(MX_FN_AS("initWithString", js_mirelx_GLProgram_initWithByteArrays)) \
  R(MX_FN_AS("init", js_mirelx_GLProgram_initWithFilenames)) \
  M(GLProgram, setUniformLocationWith1f) \
  M(GLProgram, setUniformLocationWith2f) \
  M(GLProgram, setUniformLocationWith3f) \
  M(GLProgram, setUniformLocationWith4f) \
  R(MX_FN_AS("setUniformLocationI32", js_mirelx_GLProgram_setUniformLocationWith1i)) \
  M(GLProgram, setUniformLocationWith2i) \
  M(GLProgram, setUniformLocationWith3i) \
  M(GLProgram, setUniformLocationWith4i) \
  B(GLProgram, setUniformsForBuiltins, method_overloads<MX_MEMBER(GLProgram, setUniformsForBuiltins, void()), MX_MEMBER(GLProgram, setUniformsForBuiltins, void(const Mat4&))>()) \
  R(MX_FN(GLProgram, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0)) \
  R(MX_FN_AS("setUniformLocationF32", js_mirelx_MXGLProgram_setUniformLocationWith4f, 1)) \
  R(MX_FN_AS("getProgram", js_mirelx_MXGLProgram_getProgram, 1)) \
  R(MX_FN(MXGLProgram, setUniformLocationWithMatrixfvUnion, 4))
// clang-format on
MX_BIND(js_mirelx_GLProgram_bindAttribLocation, method<&mirel2d::GLProgram::bindAttribLocation>())
MX_BIND(js_mirelx_GLProgram_initWithByteArrays,
        method_overloads<MX_MEMBER(GLProgram, initWithByteArrays, bool(const char*, const char*, const std::string&)),
                         MX_MEMBER(GLProgram, initWithByteArrays, bool(const char*, const char*))>())
MX_BIND(js_mirelx_GLProgram_initWithFilenames,
        method_overloads<MX_MEMBER(GLProgram, initWithFilenames,
                                   bool(const std::string&, const std::string&, const std::string&)),
                         MX_MEMBER(GLProgram, initWithFilenames, bool(const std::string&, const std::string&))>())
MX_BIND(js_mirelx_GLProgram_setUniformLocationWith1i, method<&mirel2d::GLProgram::setUniformLocationWith1i>())

// ---- GLProgramCache (mx.ShaderCache)
MX_BIND(js_mirelx_GLProgramCache_addGLProgram, method<&mirel2d::GLProgramCache::addGLProgram>())
MX_BIND(js_mirelx_GLProgramCache_getGLProgram, method<&mirel2d::GLProgramCache::getGLProgram>())
MX_BIND(js_mirelx_GLProgramCache_loadDefaultGLPrograms, method<&mirel2d::GLProgramCache::loadDefaultGLPrograms>())
MX_BIND(js_mirelx_GLProgramCache_reloadDefaultGLPrograms, method<&mirel2d::GLProgramCache::reloadDefaultGLPrograms>())
// clang-format off
#define GL_PROGRAM_CACHE_METHODS(M, B, R) \
  R(MX_FN_AS("addProgram", js_mirelx_GLProgramCache_addGLProgram)) \
  R(MX_FN_AS("getProgram", js_mirelx_GLProgramCache_getGLProgram)) \
  R(MX_FN_AS("loadDefaultShaders", js_mirelx_GLProgramCache_loadDefaultGLPrograms)) \
  R(MX_FN_AS("reloadDefaultShaders", js_mirelx_GLProgramCache_reloadDefaultGLPrograms)) \
  M(GLProgramCache, reloadDefaultGLProgramsRelativeToLights)
// clang-format on
// clang-format off
#define GL_PROGRAM_CACHE_STATICS(S, F, B, R) \
  B(GLProgramCache, getInstance, singleton<&GLProgramCache::getInstance>("mirel2d::GLProgramCache")) \
  S(GLProgramCache, destroyInstance)
// clang-format on

// ---- GLProgramState
// A uniform setter by location or by name.
#define MX_BY_LOCATION_OR_NAME(member, ...)                                   \
  method_overloads<MX_MEMBER(GLProgramState, member, void(int, __VA_ARGS__)), \
                   MX_MEMBER(GLProgramState, member, void(const std::string&, __VA_ARGS__))>()
// Written in manual/mx/drawing.
MX_NATIVE(js_mirelx_GLProgramState_setVertexAttribPointer);
// Tries argument 0 as a name before trying it as a location, while MX_BY_LOCATION_OR_NAME lists
// the location form first.
MX_NATIVE(js_mirelx_GLProgramState_setUniformVec4);
// clang-format off
#define GL_PROGRAM_STATE_METHODS(M, B, R) \
  M(GLProgramState, apply) \
  M(GLProgramState, applyGLProgram) \
  B(GLProgramState, applyAttributes, counted<0>(method_defaults<&GLProgramState::applyAttributes, 0>(true))) \
  M(GLProgramState, applyUniforms) \
  M(GLProgramState, applyAutoBinding) \
  M(GLProgramState, setParameterAutoBinding) \
  M(GLProgramState, clone) \
  M(GLProgramState, getGLProgram) \
  M(GLProgramState, setGLProgram) \
  M(GLProgramState, getNodeBinding) \
  M(GLProgramState, setNodeBinding) \
  M(GLProgramState, getUniformCount) \
  M(GLProgramState, getVertexAttribCount) \
  M(GLProgramState, getVertexAttribsFlags) \
  B(GLProgramState, setUniformFloat, MX_BY_LOCATION_OR_NAME(setUniformFloat, float)) \
  B(GLProgramState, setUniformInt, MX_BY_LOCATION_OR_NAME(setUniformInt, int)) \
  B(GLProgramState, setUniformVec2, MX_BY_LOCATION_OR_NAME(setUniformVec2, const Vec2&)) \
  B(GLProgramState, setUniformVec3, MX_BY_LOCATION_OR_NAME(setUniformVec3, const Vec3&)) \
  B(GLProgramState, setUniformMat4, MX_BY_LOCATION_OR_NAME(setUniformMat4, const Mat4&)) \
  B(GLProgramState, setUniformVec2v, method_overloads<(&uniform_list<int, Vec2, &GLProgramState::setUniformVec2v>), (&uniform_list<const std::string&, Vec2, &GLProgramState::setUniformVec2v>)>()) \
  B(GLProgramState, setUniformVec3v, method_overloads<(&uniform_list<int, Vec3, &GLProgramState::setUniformVec3v>), (&uniform_list<const std::string&, Vec3, &GLProgramState::setUniformVec3v>)>()) \
  R(MX_FN(GLProgramState, setUniformFloatv, 3)) \
  B(GLProgramState, setUniformTexture, method_overloads<MX_MEMBER(GLProgramState, setUniformTexture, void(const std::string&, unsigned int)), MX_MEMBER(GLProgramState, setUniformTexture, void(const std::string&, Texture2D*)), MX_MEMBER(GLProgramState, setUniformTexture, void(int, Texture2D*)), MX_MEMBER(GLProgramState, setUniformTexture, void(int, unsigned int))>()) \
  B(GLProgramState, setUniformCallback, method_overloads<&uniform_callback<int>, &uniform_callback<const std::string&>>()) \
  B(GLProgramState, setVertexAttribCallback, method<&vertex_attrib_callback>()) \
  R(MX_LATER_STAGE) \
  R(MX_FN(GLProgramState, setVertexAttribPointer, 6)) \
  R(MX_FN(GLProgramState, setUniformVec4, 2))
// clang-format on
// clang-format off
#define GL_PROGRAM_STATE_STATICS(S, F, B, R) \
  F(GLProgramState, create) \
  S(GLProgramState, getOrCreateWithGLProgram) \
  S(GLProgramState, getOrCreateWithGLProgramName) \
  S(GLProgramState, getOrCreateWithShaders)
// clang-format on

// The engine member takes raw floats, which scripts have no form for: the
// tries convert what they can and the call always ends in the count message.
MX_NATIVE(js_mirelx_GLProgramState_setUniformFloatv) {
  // The site is passed to both failure calls below, so their reports name this native.
  MX_SITE("js_mirelx_GLProgramState_setUniformFloatv");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Checked before the argument count, so a call on a wrong object is reported as such whatever
  // its arguments are.
  if (!jsb_native::this_native<GLProgramState>(cx, args)) return native_fail_invalid_this(cx, site);
  // With three arguments the conversions run only for what they do along the way, such as running
  // a script object's own conversion methods. The locals are not read afterwards and the engine
  // object is not touched.
  if (argc == 3) {
    int32_t location;
    std::string name;
    long count;
    // The count is converted only when argument 0 passes as a location, and again below when it
    // passes as a name, so it may be converted twice in one call.
    if (jsval_to_int32(cx, args[0], &location)) (void)jsval_to_ssize(cx, args[1], &count);
    if (jsval_to_std_string(cx, args[0], &name)) (void)jsval_to_ssize(cx, args[1], &count);
  }
  // Every call that passes the object check ends here, with three arguments or any other number.
  return native_fail_count_plain(cx, site);
}

// ---- DrawNode
// clang-format off
#define DRAW_NODE_METHODS(M, B, R) \
  M(DrawNode, clear) \
  M(DrawNode, getLineWidth) \
  M(DrawNode, setLineWidth) \
  M(DrawNode, getBlendFunc) \
  M(DrawNode, setBlendFunc) \
  M(DrawNode, onDraw) \
  M(DrawNode, onDrawGLLine) \
  M(DrawNode, onDrawGLPoint) \
  M(DrawNode, drawLine) \
  M(DrawNode, drawSolidRect) \
  M(DrawNode, drawDot) \
  M(DrawNode, drawPoint) \
  M(DrawNode, drawSegment) \
  M(DrawNode, drawTriangle) \
  M(DrawNode, drawQuadBezier) \
  M(DrawNode, drawCubicBezier) \
  M(DrawNode, drawCardinalSpline) \
  M(DrawNode, drawCatmullRom) \
  B(DrawNode, drawSolidPoly, method<&solid_poly>()) \
  B(DrawNode, drawPolygon, method<&polygon>()) \
  R(MX_FN(DrawNode, drawPoints, 4)) \
  B(DrawNode, drawRect, method_overloads<MX_MEMBER(DrawNode, drawRect, void(const Vec2&, const Vec2&, const Vec2&, const Vec2&, const Color4F&)), MX_MEMBER(DrawNode, drawRect, void(const Vec2&, const Vec2&, const Color4F&))>()) \
  B(DrawNode, drawCircle, method_overloads< MX_MEMBER(DrawNode, drawCircle, void(const Vec2&, float, float, unsigned int, bool, const Color4F&)), MX_MEMBER(DrawNode, drawCircle, void(const Vec2&, float, float, unsigned int, bool, float, float, const Color4F&))>()) \
  B(DrawNode, drawSolidCircle, method_overloads<MX_MEMBER(DrawNode, drawSolidCircle, void(const Vec2&, float, float, unsigned int, const Color4F&)), MX_MEMBER(DrawNode, drawSolidCircle, void(const Vec2&, float, float, unsigned int, float, float, const Color4F&))>()) \
  R(MX_FN(DrawNode, ctor, 0))
// clang-format on

// A count beyond the points is an argument error, not a form that does not fit.
MX_NATIVE(js_mirelx_DrawNode_drawPoints) {
  // Adds one check in front of the two overloads. In the overloads an excessive count would only
  // make a form fail to convert, which reads like a call of the wrong shape.
  MX_SITE("js_mirelx_DrawNode_drawPoints");
  // Only a view over vp. Nothing is written through it before the overloads run, so they find the
  // callee, object and arguments unchanged.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The object is tested before the count, so a call on a wrong object skips this error and is
  // left to the overloads, as is a call with fewer than three or more than four arguments.
  if ((argc == 3 || argc == 4) && jsb_native::this_native<DrawNode>(cx, args) && count_beyond_points(cx, args))
    return native_fail_args(cx, site);
  // The forms differ in length, four arguments with a size and three without. Their CountOf
  // parameters check the count again, which also covers a count that was not a number above but
  // does convert to one.
  return invoke_overloads<false, &points_sized, &points_plain>(cx, argc, vp, site);
}

// ---- ClippingNode
// clang-format off
#define CLIPPING_NODE_METHODS(M, B, R) \
  M(ClippingNode, hasContent) \
  M(ClippingNode, isInverted) \
  M(ClippingNode, setInverted) \
  M(ClippingNode, getAlphaThreshold) \
  M(ClippingNode, setAlphaThreshold) \
  M(ClippingNode, getStencil) \
  M(ClippingNode, setStencil) \
  R(MX_LATER_STAGE) \
  R(MX_FN(ClippingNode, init, 0))
// clang-format on

// ---- MotionStreak
// clang-format off
#define MOTION_STREAK_METHODS(M, B, R) \
  M(MotionStreak, reset) \
  M(MotionStreak, isFastMode) \
  M(MotionStreak, isStartingPositionInitialized) \
  M(MotionStreak, setFastMode) \
  M(MotionStreak, setStartingPositionInitialized) \
  M(MotionStreak, getFadeTime) \
  M(MotionStreak, getMinSeg) \
  M(MotionStreak, getStroke) \
  M(MotionStreak, setFadeTime) \
  M(MotionStreak, setMinSeg) \
  M(MotionStreak, setStroke) \
  M(MotionStreak, getBlendFunc) \
  M(MotionStreak, setBlendFunc) \
  M(MotionStreak, getTexture) \
  M(MotionStreak, setTexture) \
  M(MotionStreak, tintWithColor) \
  B(MotionStreak, initWithFade, method_overloads<MX_MEMBER(MotionStreak, initWithFade, bool(float, float, float, const Color3B&, Texture2D*)), MX_MEMBER(MotionStreak, initWithFade, bool(float, float, float, const Color3B&, const std::string&))>()) \
  R(MX_FN(MotionStreak, ctor, 0))
// clang-format on

// ---- RenderTexture
using PixelFormat = Texture2D::PixelFormat;
// Written in manual/mx/drawing.
MX_NATIVE(js_mirelx_RenderTexture_saveToFile);
// clang-format off
#define RENDER_TEXTURE_METHODS(M, B, R) \
  M(RenderTexture, begin) \
  M(RenderTexture, end) \
  M(RenderTexture, isAutoDraw) \
  M(RenderTexture, getClearColor) \
  M(RenderTexture, getClearDepth) \
  M(RenderTexture, getClearFlags) \
  M(RenderTexture, getClearStencil) \
  M(RenderTexture, getSprite) \
  B(RenderTexture, newImage, counted<0>(method_defaults<&RenderTexture::newImage, 0>(true))) \
  M(RenderTexture, setAutoDraw) \
  M(RenderTexture, setKeepMatrix) \
  M(RenderTexture, setClearColor) \
  M(RenderTexture, clearDepth) \
  M(RenderTexture, setClearDepth) \
  M(RenderTexture, clearStencil) \
  M(RenderTexture, setClearStencil) \
  M(RenderTexture, setClearFlags) \
  M(RenderTexture, clear) \
  M(RenderTexture, setSprite) \
  M(RenderTexture, setVirtualViewport) \
  B(RenderTexture, beginWithClear, method_overloads<MX_MEMBER(RenderTexture, beginWithClear, void(float, float, float, float, float)), MX_MEMBER(RenderTexture, beginWithClear, void(float, float, float, float)), MX_MEMBER(RenderTexture, beginWithClear, void(float, float, float, float, float, int))>()) \
  B(RenderTexture, initWithWidthAndHeight, method_overloads<MX_MEMBER(RenderTexture, initWithWidthAndHeight, bool(int, int, PixelFormat, unsigned int)), MX_MEMBER(RenderTexture, initWithWidthAndHeight, bool(int, int, PixelFormat))>()) \
  R(MX_FN(RenderTexture, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(RenderTexture, saveToFile, 4))
// clang-format on

// ---------------------------------------------------------------------------
// Function tables

MX_METHOD_TABLE(GLProgram, GL_PROGRAM_METHODS)
// clang-format off
#define G_L_PROGRAM_STATICS(S, F, B, R) \
  B(GLProgram, createWithByteArrays, static_overloads<MX_STATIC_MEMBER(GLProgram, createWithByteArrays, GLProgram*(const char*, const char*, const std::string&)), MX_STATIC_MEMBER(GLProgram, createWithByteArrays, GLProgram*(const char*, const char*))>()) \
  B(GLProgram, createWithFilenames, static_overloads<MX_STATIC_MEMBER(GLProgram, createWithFilenames, GLProgram*(const std::string&, const std::string&, const std::string&)), MX_STATIC_MEMBER(GLProgram, createWithFilenames, GLProgram*(const std::string&, const std::string&))>())
// clang-format on
MX_STATIC_TABLE(GLProgram, G_L_PROGRAM_STATICS)

MX_METHOD_TABLE(GLProgramCache, GL_PROGRAM_CACHE_METHODS)
MX_STATIC_TABLE(GLProgramCache, GL_PROGRAM_CACHE_STATICS)

MX_METHOD_TABLE(GLProgramState, GL_PROGRAM_STATE_METHODS)
MX_STATIC_TABLE(GLProgramState, GL_PROGRAM_STATE_STATICS)

MX_METHOD_TABLE(DrawNode, DRAW_NODE_METHODS)
// clang-format off
#define DRAW_NODE_STATICS(S, F, B, R) \
  B(DrawNode, create, factory_defaults<&DrawNode::create, 0>("mirel2d::DrawNode", DrawNode::DEFAULT_LINE_WIDTH))
// clang-format on
MX_STATIC_TABLE(DrawNode, DRAW_NODE_STATICS)

MX_METHOD_TABLE(ClippingNode, CLIPPING_NODE_METHODS)
// clang-format off
#define CLIPPING_NODE_STATICS(S, F, B, R) \
  B(ClippingNode, create, static_overloads<MX_STATIC_MEMBER(ClippingNode, create, ClippingNode*(Node*)), MX_STATIC_MEMBER(ClippingNode, create, ClippingNode*())>())
// clang-format on
MX_STATIC_TABLE(ClippingNode, CLIPPING_NODE_STATICS)

MX_METHOD_TABLE(MotionStreak, MOTION_STREAK_METHODS)
// clang-format off
#define MOTION_STREAK_STATICS(S, F, B, R) \
  B(MotionStreak, create, static_overloads<MX_STATIC_MEMBER(MotionStreak, create, MotionStreak*(float, float, float, const Color3B&, Texture2D*)), MX_STATIC_MEMBER(MotionStreak, create, MotionStreak*(float, float, float, const Color3B&, const std::string&))>())
// clang-format on
MX_STATIC_TABLE(MotionStreak, MOTION_STREAK_STATICS)

MX_METHOD_TABLE(RenderTexture, RENDER_TEXTURE_METHODS)
// clang-format off
#define RENDER_TEXTURE_STATICS(S, F, B, R) \
  B(RenderTexture, create, static_overloads<MX_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int, PixelFormat)), MX_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int, PixelFormat, unsigned int)), MX_STATIC_MEMBER(RenderTexture, create, RenderTexture*(int, int))>())
// clang-format on
MX_STATIC_TABLE(RenderTexture, RENDER_TEXTURE_STATICS)
