// Hand-written natives of sprites and what they draw with: the sampling
// parameters of mx.Texture2D, the polygon and texture natives of mx.Sprite
// and the descendants of mx.SpriteBatchNode.

#include <vector>

#include "2d/PolygonInfo.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "core/js_manual_conversions.h"
#include "core/jsb_errors.h"
#include "core/jsb_object_life.h"
#include "js/Array.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_native_shape.h"
#include "jsb_type_registry.h"
#include "mx/jsb_mirelx_auto.h"
#include "mx/mirel2d_specifics.h"
#include "mx/sprites/jsb_polygons_manual.h"
#include "renderer/Texture2D.h"

#define MX_SOURCE_PATH "manual/jsb_sprites_manual"

namespace {

// Takes exactly four numbers in the order min filter, mag filter, wrap S, wrap T. They are
// converted to uint32 and passed on with no check of their range.
bool js_mirelx_MXTexture2D_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE_UNNAMED("js_mirelx_MXTexture2D_setTexParameters");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* texture = jsb_shape::this_native<mirel2d::Texture2D>(cx, args);
  if (!texture) return native_fail_invalid_this_plain(cx);
  if (argc != 4) return native_fail_count(cx, site, argc, 4);
  uint32_t v[4];
  bool ok = true;
  // The conversion stands before `&& ok`, so all four run even after one fails. v is not
  // initialised, and is read only once all four have succeeded.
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

// Tells only whether the sprite has a texture object, not what state that texture is in. The
// argument count is not checked.
bool js_mirelx_MXSprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* sprite = jsb_shape::this_native<mirel2d::Sprite>(cx, args);
  if (!sprite) return native_fail_invalid_this_plain(cx);
  args.rval().setBoolean(sprite->getTexture() != nullptr);
  return true;
}

bool js_mirelx_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_SpriteBatchNode_getDescendants");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* batch = jsb_shape::this_native<mirel2d::SpriteBatchNode>(cx, args);
  if (!batch) return native_fail_invalid_this(cx, site);
  if (argc != 0) return native_fail_count(cx, site, argc, 0);
  // A local copy of the list, so the loop does not depend on the batch's own container while
  // script objects are being created.
  std::vector<mirel2d::Sprite*> descendants = batch->getDescendants();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
  // Without an array the script gets null instead of an error.
  if (!array) {
    args.rval().setNull();
    return true;
  }
  // The first descendant's type record serves for the whole list. front() on an empty vector is
  // undefined, hence the test.
  NativeTypeRecord* record = descendants.empty() ? nullptr : native_type_lookup(descendants.front());
  // Rooted because storing into the array can trigger a collection while a new script object is
  // held only here.
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < descendants.size(); ++i) {
    // A descendant for which no script object is obtained becomes null in the array.
    element = JS::ObjectOrNullValue(get_or_create_ref_object(cx, descendants[i], record, "mirel2d::Sprite"));
    // The array starts at length 0 and grows with each store. A failed store has its exception
    // cleared and the loop goes on; later sprites keep their own index, so element i still stands
    // for descendant i.
    if (!JS_SetElement(cx, array, i, element)) JS_ClearPendingException(cx);
  }
  args.rval().setObject(*array);
  return true;
}

// Checks shared by the two polygon natives: a sprite as `this`, one argument, and a polygon behind
// it. `call` runs only when all hold, and must set the return value itself, since nothing here
// does.
template <class Native>
bool sprite_polygon_native(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site, Native call) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto* sprite = jsb_shape::this_native<mirel2d::Sprite>(cx, args);
  if (!sprite) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  // The engine takes the polygon by reference: null is refused like any non-polygon.
  if (args[0].isObject() && !native_of_object(&args[0].toObject())) return native_fail_invalid_arg(cx, site);
  // A number, string, null or undefined ends as null here and gets the general arguments error,
  // while an object with no native behind it was already refused above with the invalid argument
  // error.
  mirel2d::PolygonInfo* info = args[0].isObject() ? polygon_info_of(&args[0].toObject()) : nullptr;
  if (!info) return native_fail_args(cx, site);
  call(args, sprite, *info);
  return true;
}

bool js_mirelx_Sprite_initWithPolygon(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Sprite_initWithPolygon");
  return sprite_polygon_native(cx, argc, vp, site,
                               [](const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
                                 // A false from the engine reaches the script as the return value,
                                 // not as an exception.
                                 args.rval().setBoolean(s->initWithPolygon(p));
                               });
}
bool js_mirelx_Sprite_setPolygonInfo(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_Sprite_setPolygonInfo");
  return sprite_polygon_native(cx, argc, vp, site,
                               [](const JS::CallArgs& args, mirel2d::Sprite* s, mirel2d::PolygonInfo& p) {
                                 s->setPolygonInfo(p);
                                 args.rval().setUndefined();
                               });
}

}  // namespace

// Works on the prototype slots, so the global is not needed. The slots must be filled beforehand.
void register_core_manual_sprites(JSContext* cx, JS::HandleObject) {
  // Each call reads its slot afresh and roots the object before defining, because
  // JS_DefineFunction can trigger a collection that moves it. A null slot is skipped, and nargs
  // sets only the script-visible `length`.
  auto define = [&](JSObject* target, const char* name, JSNative native, unsigned nargs) {
    if (!target) return;
    JS::RootedObject obj(cx, target);
    JS_DefineFunction(cx, obj, name, native, nargs, kNativeFlags);
  };
  // The same no-op pair that mirel2d_specifics.cpp puts on nodes, so script calls to retain and
  // release are accepted here without changing any reference count.
  define(js_mirelx_Texture2D_prototype, "retain", js_noop_retain, 0);
  define(js_mirelx_Texture2D_prototype, "release", js_noop_release, 0);
  define(js_mirelx_Texture2D_prototype, "setTexParameters", js_mirelx_MXTexture2D_setTexParameters, 4);
  define(js_mirelx_Sprite_prototype, "initWithPolygon", js_mirelx_Sprite_initWithPolygon, 1);
  define(js_mirelx_Sprite_prototype, "setPolygonInfo", js_mirelx_Sprite_setPolygonInfo, 1);
  define(js_mirelx_Sprite_prototype, "textureLoaded", js_mirelx_MXSprite_textureLoaded, 0);
  define(js_mirelx_SpriteBatchNode_prototype, "getDescendants", js_mirelx_SpriteBatchNode_getDescendants, 0);
  define(js_mirelx_Animation_prototype, "retain", js_noop_retain, 0);
  define(js_mirelx_Animation_prototype, "release", js_noop_release, 0);
  define(js_mirelx_SpriteFrame_prototype, "retain", js_noop_retain, 0);
  define(js_mirelx_SpriteFrame_prototype, "release", js_noop_release, 0);
}
