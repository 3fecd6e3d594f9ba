// Registration of the `mxt` classes, parents first, and their construction
// natives.

#include "bindings/mxt/jsb_mxt_auto.h"

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mxt/jsb_mxt_binding.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "tessaly/TessalyTypes.h"
#include "tessaly/timeline/ActionTimeline.h"
#include "tessaly/timeline/BoneNode.h"

// Puts the classes on the global mxt object and constructs ComRender for scripts. Both
// registration steps walk the same kClasses table: the first makes the classes, and the second,
// called from register_tessaly_manual_bindings, adds the rows held back for later. The second
// needs the prototypes made by the first.
#define MX_SOURCE_PATH "auto/jsb_mirelx_tessaly_auto"

using namespace mireltessaly;

// The classes (their list is in jsb_mxt_auto.h).
MX_CLASS_TABLE(kClasses, MXT_CLASSES)

// new mxt.ComRender() or new mxt.ComRender(node or null, name); anything else makes no component.
MX_NATIVE(js_mirelx_tessaly_ComRender_constructor) {
  MX_SITE("js_mirelx_tessaly_ComRender_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  mireltessaly::ComRender* render = nullptr;
  if (argc == 0) {
    render = new mireltessaly::ComRender();
  } else if (argc == 2 && (args[0].isNull() || args[0].isObject())) {
    mirel2d::Node* node = nullptr;
    // Null skips this test and leaves node null; an object that is no Node fails here, before
    // anything is allocated.
    if (args[0].isObject() && !(node = object_native_as<mirel2d::Node>(&args[0].toObject())))
      return native_fail_invalid_arg(cx, site);
    std::string name;
    if (jsval_to_std_string(cx, args[1], &name)) {
      render = new mireltessaly::ComRender(node, name.c_str());
    } else {
      // Drops the conversion's exception so that the count message below is the error reported.
      JS_ClearPendingException(cx);
    }
  }
  // Reached with one argument, with three, or with a number in first place.
  if (!render) return native_fail_count_plain(cx, site);
  return jsb_native::store_constructed(cx, args, render, "mireltessaly::ComRender");
}

void js_mirelx_tessaly_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mxt"));
  if (!ns) return;
  register_class_table(cx, ns, kClasses, "mxt");
}

void js_mirelx_tessaly_define_later_rows(JSContext* cx) { define_later_rows(cx, kClasses); }
