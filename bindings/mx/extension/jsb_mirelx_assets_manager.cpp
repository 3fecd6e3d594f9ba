// Natives of mx.AssetsManager, mx.EventAssetsManager, mx.Manifest and the
// constructor of mx.EventListenerAssetsManager, and the extension module's
// class registration.

#include "bindings/mx/extension/jsb_mirelx_assets_manager.h"

#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "extension/AssetsManagerEx.h"
#include "extension/ControlButton.h"
#include "extension/ControlColourPicker.h"
#include "extension/ControlPotentiometer.h"
#include "extension/ControlSlider.h"
#include "extension/ControlStepper.h"
#include "extension/ControlSwitch.h"
#include "extension/TableView.h"
#include "js/PropertySpec.h"

// Exposes the assets manager, its events, its listener and the manifest to script, and registers
// the extension module's classes on mx. The row lists name the bound functions, the table macros
// expand them, and MX_CLASS_TABLE gathers the classes of the header's list into kExtensionClasses.
// Registration uses that one table twice: js_mirelx_extension_register_module creates the classes
// and adds their named constants, and js_mirelx_extension_define_later_rows afterwards adds the
// rows that follow MX_LATER_STAGE.
#define MX_SOURCE_PATH "auto/jsb_mirelx_extension_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
// Both macros are set again before the first row, so that the rows below form native names
// starting with js_mirelx_extension_ and find the engine's classes in mirel2d::extension.
#define MX_BIND_PREFIX js_mirelx_extension_
#define MX_BIND_NAMESPACE mirel2d::extension

using mirel2d::EventCustom;
using mirel2d::EventListenerCustom;
using mirel2d::Layer;
using mirel2d::Node;
using mirel2d::extension::AssetsManagerEx;
using mirel2d::extension::EventAssetsManagerEx;
using mirel2d::extension::EventListenerAssetsManagerEx;
using mirel2d::extension::Manifest;
using mirel2d::extension::ManifestAsset;
using mirel2d::extension::ScrollView;
using mirel2d::extension::TableView;
using mirel2d::extension::TableViewCell;

// Leaves *out null unless it returns Ok for a real manager, so Ok alone does not promise a usable
// pointer. Callers tell Failed from InvalidNative: the listener's create and init reject the
// second before looking at their callback argument.
ArgStatus convert_manager_arg(JS::HandleValue v, AssetsManagerEx** out) {
  *out = nullptr;
  // Null counts as a valid "no manager", whereas undefined is neither null nor an object and fails
  // on the next line.
  if (v.isNull()) return ArgStatus::Ok;
  if (!v.isObject()) return ArgStatus::Failed;
  *out = object_native_as<AssetsManagerEx>(&v.toObject());
  return *out ? ArgStatus::Ok : ArgStatus::InvalidNative;
}

namespace jsb_native {
template <>
struct Result<ManifestAsset> {
  static JS::Value to(JSContext* cx, const ManifestAsset& v) { return ManifestAsset_to_jsval(cx, v); }
};

// A separate type for the event constructor's manager argument, so that it goes through
// convert_manager_arg with its three outcomes rather than the general conversion of a native
// pointer.
struct StrictManager {
  AssetsManagerEx* ptr = nullptr;
};
template <>
struct Arg<StrictManager> {
  using storage = StrictManager;
  // Unwraps the stored value, so the engine's constructor receives a plain pointer, which is null
  // when script passed null.
  static AssetsManagerEx* get(storage& s) { return s.ptr; }
  static ArgStatus convert(const CallFrame&, JS::HandleValue v, storage& out) {
    return convert_manager_arg(v, &out.ptr);
  }
};
}  // namespace jsb_native

// clang-format off
#define MANAGER_METHODS(M, B, R) \
  M(AssetsManagerEx, checkUpdate) \
  M(AssetsManagerEx, downloadFailedAssets) \
  M(AssetsManagerEx, getLocalManifest) \
  M(AssetsManagerEx, getMaxConcurrentTask) \
  M(AssetsManagerEx, getRemoteManifest) \
  M(AssetsManagerEx, getState) \
  M(AssetsManagerEx, getStoragePath) \
  M(AssetsManagerEx, setMaxConcurrentTask) \
  M(AssetsManagerEx, setVerifyCallback) \
  R(MX_FN(AssetsManagerEx, setVersionCompareHandle, 1)) \
  M(AssetsManagerEx, update) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on

// clang-format off
#define ASSETS_EVENT_METHODS(M, B, R) \
  M(EventAssetsManagerEx, getAssetId) \
  M(EventAssetsManagerEx, getAssetsManagerEx) \
  M(EventAssetsManagerEx, getCURLECode) \
  M(EventAssetsManagerEx, getCURLMCode) \
  M(EventAssetsManagerEx, getEventCode) \
  M(EventAssetsManagerEx, getMessage) \
  M(EventAssetsManagerEx, getPercent) \
  M(EventAssetsManagerEx, getPercentByFile)
// clang-format on

// clang-format off
#define MANIFEST_METHODS(M, B, R) \
  M(Manifest, getManifestFileUrl) \
  M(Manifest, getPackageUrl) \
  M(Manifest, getSearchPaths) \
  M(Manifest, getVersion) \
  M(Manifest, getVersionFileUrl) \
  M(Manifest, isLoaded) \
  M(Manifest, isVersionLoaded) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("retain", js_noop_retain, 0)) \
  R(MX_FN_AS("release", js_noop_release, 0))
// clang-format on

// clang-format off
#define MANAGER_STATICS(S, F, B, R) \
  F(AssetsManagerEx, create)
// clang-format on
MX_BIND(js_mirelx_extension_AssetsManagerEx_constructor,
        constructor<AssetsManagerEx, std::string, std::string>("mirel2d::extension::AssetsManagerEx"))
MX_BIND(js_mirelx_extension_EventAssetsManagerEx_constructor,
        constructor<EventAssetsManagerEx, std::string, jsb_native::StrictManager, EventAssetsManagerEx::EventCode>(
            "mirel2d::extension::EventAssetsManagerEx"))

MX_BIND(js_mirelx_extension_EventListenerAssetsManagerEx_constructor,
        default_constructor<EventListenerAssetsManagerEx>("mirel2d::extension::EventListenerAssetsManagerEx"))

// Written in manual/mx/extension (init is declared in the header).
MX_NATIVE(js_mirelx_extension_EventListenerAssetsManagerEx_create);
// clang-format off
#define LISTENER_METHODS(M, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN(EventListenerAssetsManagerEx, init))
// The script length of 2 matches the native, which rejects a call with another number of
// arguments. Like init, create is a later row, as both are written by hand.
#define LISTENER_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_extension_EventListenerAssetsManagerEx_create, kStaticFlags, 2))
// clang-format on
MX_METHOD_TABLE(AssetsManagerEx, MANAGER_METHODS)
MX_STATIC_TABLE(AssetsManagerEx, MANAGER_STATICS)
MX_METHOD_TABLE(EventAssetsManagerEx, ASSETS_EVENT_METHODS)
MX_METHOD_TABLE(EventListenerAssetsManagerEx, LISTENER_METHODS)
MX_STATIC_TABLE(EventListenerAssetsManagerEx, LISTENER_STATICS)
MX_METHOD_TABLE(Manifest, MANIFEST_METHODS)

// The module's classes (their list is in its header).
MX_CLASS_TABLE(kExtensionClasses, MX_EXTENSION_CLASSES)

namespace {

// Named constants: the states on mx.AssetsManager.State, the event codes on
// mx.EventAssetsManager itself.
const char* const kStateNames[] = {"UNCHECKED",       "PREDOWNLOAD_VERSION",  "DOWNLOADING_VERSION",
                                   "VERSION_LOADED",  "PREDOWNLOAD_MANIFEST", "DOWNLOADING_MANIFEST",
                                   "MANIFEST_LOADED", "NEED_UPDATE",          "UPDATING",
                                   "UNZIPPING",       "UP_TO_DATE",           "FAIL_TO_UPDATE"};
// A name's position is its value in script, so the order must follow the engine's enum:
// NEW_VERSION_FOUND is 3 here, and NEED_UPDATE is 7 among the states above.
const char* const kCodeNames[] = {"ERROR_NO_LOCAL_MANIFEST", "ERROR_DOWNLOAD_MANIFEST", "ERROR_PARSE_MANIFEST",
                                  "NEW_VERSION_FOUND",       "ALREADY_UP_TO_DATE",      "UPDATE_PROGRESSION",
                                  "ASSET_UPDATED",           "ERROR_UPDATING",          "UPDATE_FINISHED",
                                  "UPDATE_FAILED",           "ERROR_DECOMPRESS"};
// Compares counts: 12 state names against a last state of 11 plus one, and likewise 11 event codes
// against 10 plus one. A name missing from the list stops the build, but two swapped names would
// pass.
static_assert(sizeof(kStateNames) / sizeof(*kStateNames) == int(AssetsManagerEx::State::FAIL_TO_UPDATE) + 1);
static_assert(sizeof(kCodeNames) / sizeof(*kCodeNames) == int(EventAssetsManagerEx::EventCode::ERROR_DECOMPRESS) + 1);

template <size_t N>
void define_constants(JSContext* cx, JS::HandleObject target, const char* const (&names)[N]) {
  // The array's length comes from its type, so a name added to a table needs no other change here.
  // Values start at 0.
  for (size_t i = 0; i < N; ++i) JS_DefineProperty(cx, target, names[i], static_cast<int32_t>(i), kConstantFlags);
}

// Gives null when the property cannot be read or is no object, and the caller then leaves out that
// class's constants. The result is not rooted, so callers put it into a RootedObject at once.
JSObject* class_object(JSContext* cx, JS::HandleObject ns, const char* name) {
  JS::RootedValue v(cx);
  return JS_GetProperty(cx, ns, name, &v) && v.isObject() ? &v.toObject() : nullptr;
}
}  // namespace

void js_mirelx_extension_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  // Must come before the lookups below, which find the two classes by the names this call defines
  // on mx.
  register_class_table(cx, ns, kExtensionClasses);

  JS::RootedObject manager(cx, class_object(cx, ns, "AssetsManager"));
  JS::RootedObject event(cx, class_object(cx, ns, "EventAssetsManager"));
  if (manager) {
    JS::RootedObject states(cx, JS_NewPlainObject(cx));
    if (states) {
      // The states are put on a plain object of their own, which is attached to the class once
      // filled, so script reads mx.AssetsManager.State.UPDATING as 8.
      define_constants(cx, states, kStateNames);
      JS_DefineProperty(cx, manager, "State", states, kConstantFlags);
    }
  }
  // Event codes go directly on the class, with no object between:
  // mx.EventAssetsManager.UPDATE_FINISHED is 8.
  if (event) define_constants(cx, event, kCodeNames);
}

// Runs over the same table as the registration above, so a class added to the header's list gets
// both stages without a change here.
void js_mirelx_extension_define_later_rows(JSContext* cx) { define_later_rows(cx, kExtensionClasses); }
