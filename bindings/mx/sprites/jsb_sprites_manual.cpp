// Hand-written natives of sprites and what they draw with: the sampling
// parameters of mx.Texture2D, the polygon and texture natives of mx.Sprite
// and the descendants of mx.SpriteBatchNode.

#include <vector>

#include "2d/PolygonInfo.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/mx/sprites/jsb_polygons_manual.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_type_registry.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "renderer/Texture2D.h"

// Lets scripts reach a few sprite and texture operations whose arguments or results need handling
// by hand. Each body is a plain function that receives the engine object already resolved: the
// on_this wrapper in the MX_BIND rows at the end finds it and deals with the argument count, so
// bodies index args without checking it themselves. Failures go out through the native_fail
// helpers; on success a body sets args.rval() and returns true. The two polygon natives share
// with_polygon, which first turns the argument into a PolygonInfo reference.
#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {

bool set_tex_parameters(JSContext* cx, const JS::CallArgs& args, mirel2d::Texture2D* texture, const NativeSite& site) {
  uint32_t v[4];
  bool ok = true;
  // The conversion stands before ok in the expression, so all four arguments are converted even
  // after one has failed. v is read only once ok has been tested.
  for (unsigned i = 0; i < 4; ++i) ok = jsval_to_uint32(cx, args[i], &v[i]) && ok;
  if (!ok) return native_fail_args(cx, site);
  mirel2d::Texture2D::TexParams params;
  params.minFilter = v[0];
  params.magFilter = v[1];
  params.wrapS = v[2];
  params.wrapT = v[3];
  texture->setTexParameters(params);
  args.rval().setUndefined();
  return true;
}

bool texture_loaded(JSContext*, const JS::CallArgs& args, mirel2d::Sprite* sprite, const NativeSite&) {
  args.rval().setBoolean(sprite->getTexture() != nullptr);
  return true;
}

bool get_descendants(JSContext* cx, const JS::CallArgs& args, mirel2d::SpriteBatchNode* batch, const NativeSite&) {
  std::vector<mirel2d::Sprite*> descendants = batch->getDescendants();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  if (!array) {
    args.rval().setNull();
    return true;
  }
  // The first descendant's record is looked up once and passed along for each element. front() on
  // an empty vector is undefined, hence the guard.
  NativeTypeRecord* record = descendants.empty() ? nullptr : native_type_lookup(descendants.front());
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < descendants.size(); ++i) {
    element = JS::ObjectOrNullValue(get_or_create_ref_object(cx, descendants[i], record, "mirel2d::Sprite"));
    // A store that fails has its exception cleared, so the loop goes on and the native does not
    // return true with that exception pending.
    if (!JS_SetElement(cx, array, i, element)) JS_ClearPendingException(cx);
  }
  args.rval().setObject(*array);
  return true;
}

// The engine takes the polygon by reference: null is refused like any non-polygon.
template <void (*Call)(const JS::CallArgs&, mirel2d::Sprite*, mirel2d::PolygonInfo&)>
bool with_polygon(JSContext* cx, const JS::CallArgs& args, mirel2d::Sprite* sprite, const NativeSite& site) {
  // An object without an engine object gets its own error; a primitive, null or an object of
  // another class falls through to the argument error below.
  if (args[0].isObject() && !native_of_object(&args[0].toObject())) return native_fail_invalid_arg(cx, site);
  mirel2d::PolygonInfo* info = args[0].isObject() ? polygon_info_of(&args[0].toObject()) : nullptr;
  if (!info) return native_fail_args(cx, site);
  Call(args, sprite, *info);
  return true;
}

void init_with_polygon(const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
  args.rval().setBoolean(s->initWithPolygon(p));
}

void set_polygon_info(const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
  s->setPolygonInfo(p);
  args.rval().setUndefined();
}

}  // namespace

// `this` first, then the count; a missing texture or sprite of the first two
// is reported only. Rows of their classes' lists (auto/mx/sprites).
MX_BIND(js_mirelx_MXTexture2D_setTexParameters, unnamed(on_this<set_tex_parameters, 4, false>()))
MX_BIND(js_mirelx_MXSprite_textureLoaded, on_this<texture_loaded, kAnyCount, false>())
MX_BIND(js_mirelx_SpriteBatchNode_getDescendants, on_this<get_descendants, 0>())
MX_BIND(js_mirelx_Sprite_initWithPolygon, on_this<with_polygon<init_with_polygon>, 1>())
MX_BIND(js_mirelx_Sprite_setPolygonInfo, on_this<with_polygon<set_polygon_info>, 1>())
