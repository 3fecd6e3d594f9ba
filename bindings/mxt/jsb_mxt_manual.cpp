// Hand-written natives of `mxt` and their registration onto the prototypes
// the module registration made: the easing parameters of timeline frames.

#include <cmath>
#include <vector>

#include "bindings/mxt/jsb_mxt_auto.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "bindings/runtime/ScriptingCore.h"
#include "js/Array.h"
#include "js/Conversions.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "tessaly/timeline/Frame.h"

#define MX_SOURCE_PATH "manual/tessaly/jsb_mxt_manual"

namespace tl = mireltessaly::timeline;

namespace {

// The frame of this, held, with the count checked; null after reporting.
// Both messages are the bare words, without the native's name.
jsb_native::Held<tl::Frame> this_frame(JSContext* cx, const JS::CallArgs& args, const NativeSite& site,
                                       unsigned expected) {
  auto frame = jsb_native::held_this<tl::Frame>(cx, args);
  if (!frame) {
    native_fail_invalid_arg(cx, site);
    return jsb_native::Held<tl::Frame>(nullptr);
  }
  if (args.length() != expected) {
    NativeSite bare = site;
    bare.unnamed = true;
    native_fail_count(cx, bare, args.length(), expected);
    return jsb_native::Held<tl::Frame>(nullptr);
  }
  return frame;
}

// The numbers of an array, in order; false for anything else, or an array
// holding anything but finite numbers.
bool read_numbers(JSContext* cx, JS::HandleValue v, std::vector<float>* out) {
  JS::RootedObject array(cx);
  uint32_t length = 0;
  if (!jsb_containers::array_of(cx, v, &array, &length)) return false;
  std::vector<float> numbers;
  numbers.reserve(length);
  JS::RootedValue element(cx);
  for (uint32_t i = 0; i < length; ++i) {
    if (!JS_GetElement(cx, array, i, &element) || !element.isNumber()) return false;
    const float number = static_cast<float>(element.toNumber());
    if (!std::isfinite(number)) return false;
    numbers.push_back(number);
  }
  *out = std::move(numbers);
  return true;
}

}  // namespace

bool js_mirelx_tessaly_Frame_getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_tessaly_Frame_getEasingParams");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto frame = this_frame(cx, args, site, 0);
  if (!frame) return false;
  const std::vector<float> params = frame->getEasingParams();
  JS::RootedObject array(cx, JS::NewArrayObject(cx, params.size()));
  bool ok = array != nullptr;
  for (uint32_t i = 0; ok && i < params.size(); ++i) ok = JS_SetElement(cx, array, i, static_cast<double>(params[i]));
  if (!ok) return native_fail_args(cx, site);
  args.rval().setObject(*array);
  return true;
}

bool js_mirelx_tessaly_Frame_setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp) {
  MX_SITE("js_mirelx_tessaly_Frame_setEasingParams");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  auto frame = this_frame(cx, args, site, 1);
  if (!frame) return false;
  std::vector<float> params;
  // Anything but an array of numbers is refused with a message; the frame keeps its parameters.
  if (!read_numbers(cx, args[0], &params)) return native_fail_args(cx, site);
  frame->setEasingParams(params);
  args.rval().setUndefined();
  return true;
}

void register_tessaly_manual_bindings(JSContext* cx, JS::HandleObject) {
  register_tessaly_armature_manual(cx);
  js_mirelx_tessaly_define_later_rows(cx);
}
