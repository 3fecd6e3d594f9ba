// Natives of mx.Application. The engine's application is the host's own
// delegate: its overrides of these members run.

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "platform/Application.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Application;

// clang-format off
#define APPLICATION_METHODS(M, B, R) \
  M(Application, getCurrentLanguage) \
  M(Application, getTargetPlatform) \
  M(Application, getVersion) \
  M(Application, openURL)
// clang-format on

// The running application belongs to the host's entry function and lives
// until it returns: it is never deleted from script. Only the script object
// is let go; getInstance then makes a new one for the same application.
MX_NATIVE(js_mirelx_Application_destroyInstance) {
  MX_SITE("js_mirelx_Application_destroyInstance");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 0) return native_fail_count_plain(cx, site);
  if (Application* app = Application::getInstance()) proxy_erase_for_native(cx, app);
  args.rval().setUndefined();
  return true;
}

MX_METHOD_TABLE(Application, APPLICATION_METHODS)
// clang-format off
#define APPLICATION_STATICS(S, F, B, R) \
  B(Application, getInstance, singleton<&Application::getInstance>("mirel2d::Application")) \
  R(MX_FN(Application, destroyInstance, 0))
// clang-format on
MX_STATIC_TABLE(Application, APPLICATION_STATICS)
