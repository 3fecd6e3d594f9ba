// Hand-written natives of mx.TMXLayer: a tile's flip flags and the raw GID
// array as a typed array.

#include <algorithm>
#include <cstring>

#include "2d/TMXLayer.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/PropertyAndElement.h"
#include "js/experimental/TypedData.h"
#include "jsapi.h"

#define MX_SOURCE_PATH "manual/mirel2d_specifics"

namespace {
// Past this many tiles (1 GiB of GIDs) no typed array is made.
constexpr uint64_t kMaxTiles = uint64_t(1) << 28;

bool get_tile_flags_at(JSContext* cx, const JS::CallArgs& args, mirel2d::TMXLayer* layer, const NativeSite& site) {
  mirel2d::Vec2 position;
  if (!jsval_to_Point(cx, args[0], &position)) return native_fail_args(cx, site);
  mirel2d::TMXTileFlags flags = 0;
  (void)layer->getTileGIDAt(position, &flags);
  args.rval().set(uint32_to_jsval(cx, flags));
  return true;
}

bool get_tiles(JSContext* cx, const JS::CallArgs& args, mirel2d::TMXLayer* layer, const NativeSite&) {
  // The count in integers; the stored array may be shorter than the recorded
  // size (setLayerSize), so only what it holds is copied and the rest is 0.
  const mirel2d::Size size = layer->getLayerSize();
  const auto whole = [](float v) -> uint64_t {
    if (v >= 4294967296.0f) return kMaxTiles + 1;
    return v >= 1 ? static_cast<uint64_t>(v) : 0;
  };
  const uint64_t w = whole(size.width), h = whole(size.height);
  const bool fits = h == 0 || w <= kMaxTiles / h;
  JSObject* made = fits ? JS_NewUint32Array(cx, static_cast<size_t>(w * h)) : nullptr;
  if (!made) {
    JS_ClearPendingException(cx);
    return jsb_fail_reported(cx, "Can't allocate enough memory.");
  }
  JS::RootedObject array(cx, made);
  const std::vector<uint32_t>& tiles = layer->getTiles();
  const size_t copied = std::min<uint64_t>(tiles.size(), w * h);
  {
    JS::AutoCheckCannotGC nogc;
    bool isShared = false;
    void* data = JS_GetArrayBufferViewData(array, &isShared, nogc);
    if (data && copied) std::memcpy(data, tiles.data(), copied * sizeof(uint32_t));
  }
  args.rval().setObject(*array);
  return true;
}

}  // namespace

// A missing layer of getTileFlagsAt is reported only. Both are rows of
// mx.TMXLayer's list (auto/mx/tilemaps).
MX_BIND(js_mirelx_MXTMXLayer_getTileFlagsAt, unnamed(on_this<get_tile_flags_at, 1, false>()))
MX_BIND(js_mirelx_MXTMXLayer_getTiles, unnamed(on_this<get_tiles, 0>()))
