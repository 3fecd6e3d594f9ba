// Hand-written natives of the extension module: the assets manager's version
// comparison, its event listener's create/init, jsb.loadRemoteImg and
// performance.now.

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Director.h"
#include "base/EnvSetting.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "bindings/mx/extension/jsb_mirelx_assets_manager.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "extension/AssetsManagerEx.h"
#include "network/CurlWorker.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

// Connects script functions to the assets manager and to remote image loading, and reports the
// time since the engine started. A script function is kept in a JSFunctionWrapper, which is held
// either by the closure given to the engine or by the image request. An image request passes from
// the main thread's queue to the texture cache or a transfer, then to decoding and one script
// call, and it compares the script world's generation before that call.
// register_extension_manual_bindings defines the classes' later rows and the jsb and performance
// functions.
#define MX_SOURCE_PATH "manual/jsb_assets_manager_manual"

using mirel2d::extension::AssetsManagerEx;
using mirel2d::extension::EventAssetsManagerEx;
using mirel2d::extension::EventListenerAssetsManagerEx;
using ListenerCallback = std::function<void(EventAssetsManagerEx*)>;

namespace {
// Both strings go into the log entry written when a comparison's result does not convert to an
// integer.
constexpr const char* kCompareName = "js_mirelx_extension_AssetsManagerEx_setVersionCompareHandle";
constexpr const char* kCompareFailure = "lambda function : Error processing return value with type int";

// The engine's call of a script version comparison: an integer, or 0 after
// reporting a failed call or a result that is no integer.
int call_version_compare(JSFunctionWrapper& wrapper, const std::string& a, const std::string& b) {
  JSContext* cx = wrapper.liveContext();
  JS::RootedObject global(cx, cx ? main_global_object() : nullptr);
  // Without a main global there is no realm to run the script function in, and the comparison
  // answers 0.
  if (!global) return 0;
  // The realm is entered before the two strings are made, as the engine can ask for a comparison
  // while no script is running.
  JSAutoRealm ar(cx, global);
  JS::RootedValueArray<2> values(cx);
  values[0].set(std_string_to_jsval(cx, a));
  values[1].set(std_string_to_jsval(cx, b));
  JS::RootedValue rval(cx);
  // There is no early return after a failed call: rval starts out undefined and still goes through
  // the integer conversion below.
  if (!wrapper.invoke(values, &rval)) report_callback_failure(cx);
  int32_t result = 0;
  if (jsval_to_int32(cx, rval, &result)) return result;
  // The engine's caller takes a plain int and has no way to receive a script error, so the problem
  // is logged and reported here before 0 is returned.
  jsb_fail_logged(cx, MX_SOURCE_PATH, __LINE__, kCompareName, "%s", kCompareFailure);
  report_callback_failure(cx);
  return 0;
}

// A script version comparison: a function (its values live through `this`),
// or anything else for none.
struct VersionCompare {
  // Empty when script gave no function. Having a type of its own lets this argument use the
  // conversion below instead of a general one for functions.
  AssetsManagerEx::VersionCompareHandle handle;
};

// Hands on an empty handle as well, so a script value that is no function replaces an earlier
// comparison with none.
void set_version_compare(AssetsManagerEx* self, VersionCompare compare) {
  self->setVersionCompareHandle(compare.handle);
}
}  // namespace

namespace jsb_native {
template <>
struct Arg<VersionCompare> : SimpleArg<VersionCompare> {
  // Reports Ok for whatever it is given: null, 5 and a missing function all leave the handle
  // empty, and script sees no argument error.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, VersionCompare& out) {
    out.handle = nullptr;
    if (!value_is_callable(v)) return ArgStatus::Ok;
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v);
    // The closure holds the wrapper through a shared_ptr, so copies of the handle share one
    // wrapper, which lives until the last copy is gone.
    out.handle = [wrapper](const std::string& a, const std::string& b) { return call_version_compare(*wrapper, a, b); };
    return ArgStatus::Ok;
  }
};
}  // namespace jsb_native

// Has to follow the Arg specialization above, because binding set_version_compare uses
// Arg<VersionCompare>, and a specialization must be declared before its first use.
MX_BIND(js_mirelx_extension_AssetsManagerEx_setVersionCompareHandle, method<&set_version_compare>())

// ---------------------------------------------------------------------------
// mx.EventListenerAssetsManager: create (static) and init.

namespace {
// The manager stays null when script passes null, which is accepted. The callback and the wrapper
// are filled together, and both stay empty when argument 1 is no function.
struct ListenerArgs {
  AssetsManagerEx* manager = nullptr;
  ListenerCallback callback;
  std::shared_ptr<JSFunctionWrapper> wrapper;
};

// Argument 0 before argument 1; an object that is no manager fails at once,
// any other bad value only after the callback was built. False after reporting.
bool convert_listener_args(JSContext* cx, const JS::CallArgs& args, const NativeSite& site, bool ownedByThis,
                           ListenerArgs* out) {
  const ArgStatus manager = convert_manager_arg(args[0], &out->manager);
  if (manager == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  if (value_is_callable(args[1])) {
    // ownedByThis is true for init, where `this` is the listener, and false for create, where the
    // listener does not exist yet.
    out->wrapper = jsb_native::make_callback_wrapper(CallFrame{cx, args}, args[1], ownedByThis);
    // The closure takes its own shared pointer rather than `out`, which points at a local of the
    // caller that is gone by the time an event arrives.
    std::shared_ptr<JSFunctionWrapper> wrapper = out->wrapper;
    out->callback = [wrapper](EventAssetsManagerEx* event) {
      jsb_native::callback_body<void, EventAssetsManagerEx*>(*wrapper, event);
    };
  }
  // Reached with Failed, for example when argument 0 is a number or undefined.
  if (manager != ArgStatus::Ok) return native_fail_args(cx, site);
  return true;
}
}  // namespace

// Makes the listener in two steps, because its callback should be owned by a script object that
// exists only after the listener does. The result is null when the listener or its script object
// could not be made.
MX_NATIVE(js_mirelx_extension_EventListenerAssetsManagerEx_create) {
  MX_SITE("js_mirelx_extension_EventListenerAssetsManagerEx_create");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_count_plain(cx, site);
  ListenerArgs in;
  // The function lives through the listener's object, once there is one.
  if (!convert_listener_args(cx, args, site, false, &in)) return false;
  EventListenerAssetsManagerEx* listener = EventListenerAssetsManagerEx::create(in.manager, in.callback);
  JS::RootedObject obj(cx, listener ? wrap_native_object<EventListenerAssetsManagerEx>(cx, listener) : nullptr);
  if (obj && in.wrapper) {
    JS::RootedObject thisObj(cx, args.thisv().isObject() ? &args.thisv().toObject() : nullptr);
    JS::RootedValue owner(cx, JS::ObjectValue(*obj));
    auto owned = std::make_shared<JSFunctionWrapper>(cx, thisObj, args[1], owner);
    // Repeats init with the same manager and a callback whose wrapper names the new script object
    // as owner, in place of the ownerless one that create used.
    listener->init(in.manager, [owned](EventAssetsManagerEx* event) {
      jsb_native::callback_body<void, EventAssetsManagerEx*>(*owned, event);
    });
  }
  args.rval().setObjectOrNull(obj);
  return true;
}

namespace {
bool init_listener(JSContext* cx, const JS::CallArgs& args, EventListenerAssetsManagerEx* self,
                   const NativeSite& site) {
  ListenerArgs in;
  if (!convert_listener_args(cx, args, site, true, &in)) return false;
  args.rval().setBoolean(self->init(in.manager, in.callback));
  return true;
}
}  // namespace

// The 2 is the argument count given to on_this and agrees with the length that the header's
// MX_BIND_DECLARE states for the row; change them together.
MX_BIND_DECLARED(js_mirelx_extension_EventListenerAssetsManagerEx_init, on_this<&init_listener, 2>())

// ---------------------------------------------------------------------------
// jsb.loadRemoteImg(url, callback): one request per call, delivered once.

namespace {
// 16 shifted left by 20 is 16,777,216 bytes, the largest body a transfer may bring in.
constexpr int64_t kMaxImageBytes = int64_t(16) << 20;
constexpr long kImageTimeoutSeconds = 30;

// MX_REMOTE_IMAGE_TIMEOUT_S (whole seconds, 1 to 300) lets a game on a slow
// network wait longer, or a test wait less.
long image_timeout_seconds() {
  return mirel2d::envWholeNumber("MX_REMOTE_IMAGE_TIMEOUT_S", 1, 300, kImageTimeoutSeconds, "seconds");
}

// Only peeks at the director, so asking for the scheduler does not create one. Callers must handle
// null.
mirel2d::Scheduler* main_scheduler() {
  mirel2d::Director* director = mirel2d::Director::peekInstance();
  return director ? director->getScheduler() : nullptr;
}

// One image load. fetch tries the cache and then a transfer, received turns the body into a
// texture, and call hands the outcome to script. The object is reference counted because its steps
// run after the native that made it has returned.
class RemoteImageRequest : public mirel2d::Ref {
 public:
  RemoteImageRequest(JSContext* cx, const std::string& url, JS::HandleValue callback) : _url(url) {
    ScriptingCore* core = ScriptingCore::peekInstance();
    _generation = core ? core->worldGeneration() : 0;
    // A value that cannot be called is accepted without an error: _callback stays null, the image
    // is still fetched and cached, and call returns at its first test.
    if (value_is_callable(callback)) {
      JS::RootedObject global(cx, main_global_object());
      _callback = std::make_unique<JSFunctionWrapper>(cx, global, callback);  // no owner: held by the request
    }
  }

  // The start step goes straight to the main thread's queue. Each queued or
  // pending step holds a reference, so the request lives until its one
  // delivery, and goes with a queue that is dropped.
  void startAsync() {
    mirel2d::Scheduler* scheduler = main_scheduler();
    mirel2d::RefPtr<RemoteImageRequest> self(this);
    // Without a scheduler nothing is queued, and `self` gives its reference back on return, so the
    // request ends with no script call.
    if (scheduler) scheduler->performFunctionInMainThread([self] { self->fetch(); });
  }

 private:
  bool scriptWorldIsOurs() const {
    ScriptingCore* core = ScriptingCore::peekInstance();
    // The order matters: _callback is tested before liveContext is asked of it, as it is null when
    // script gave no function.
    return core && core->worldGeneration() == _generation && _callback && _callback->liveContext();
  }

  void fetch() {
    mirel2d::TextureCache* cache = mirel2d::Director::getInstance()->getTextureCache();
    // The URL is also the key that received stores under, so a later request for the same URL
    // finds the texture here without a transfer. The call can go straight to script, since fetch
    // itself runs from the main thread's queue.
    if (mirel2d::Texture2D* texture = cache ? cache->getTextureForKey(_url) : nullptr) return deliverTexture(texture);
    if (!mirel2d::network::isFetchableUrl(_url)) return deliverFailure();
    mirel2d::network::TransferRequest request;
    request.url = _url;
    request.failOnHttpError = true;
    request.maxBodyBytes = kMaxImageBytes;
    request.connectTimeoutSeconds = image_timeout_seconds();
    // The same limit covers connecting and the whole transfer: the default of 30 seconds becomes
    // 30,000 ms.
    request.totalTimeoutMs = request.connectTimeoutSeconds * 1000;
    mirel2d::RefPtr<RemoteImageRequest> self(this);
    mirel2d::network::startTransfer(std::move(request), nullptr,
                                    [self](mirel2d::network::TransferResult& result) { self->received(result); });
  }

  void received(mirel2d::network::TransferResult& result) {
    mirel2d::Texture2D* texture = nullptr;
    if (result.ok) {
      auto* image = new mirel2d::Image();
      if (image->initWithImageData(reinterpret_cast<const unsigned char*>(result.body.data()),
                                   static_cast<ssize_t>(result.body.size()))) {
        mirel2d::TextureCache* cache = mirel2d::Director::getInstance()->getTextureCache();
        texture = cache ? cache->addImage(image, _url) : nullptr;
      }
      // Gives back the reference from `new`, whether or not the data could be decoded.
      image->release();
    }
    if (texture) return deliverTexture(texture);
    deliverFailure();
  }

  // callback(true, texture), or (false, null) for no texture.
  void deliverTexture(mirel2d::Texture2D* texture) { call(2, texture); }

  // Failures reach the script from the queue, never inside the transfer's callback.
  void deliverFailure() {
    mirel2d::Scheduler* scheduler = main_scheduler();
    mirel2d::RefPtr<RemoteImageRequest> self(this);
    // With argc 1 the script function receives just false, and its second parameter is undefined.
    if (scheduler) scheduler->performFunctionInMainThread([self] { self->call(1, nullptr); });
  }

  // The script call, on the main global, unless its world has ended since.
  void call(unsigned argc, mirel2d::Texture2D* texture) {
    if (!scriptWorldIsOurs()) return;
    JSContext* cx = _callback->liveContext();
    JS::RootedObject global(cx, main_global_object());
    JSAutoRealm ar(cx, global);
    JS::RootedValueArray<2> values(cx);
    values[0].setBoolean(texture != nullptr);
    values[1].setObjectOrNull(texture ? wrap_native_object<mirel2d::Texture2D>(cx, texture) : nullptr);
    JS::RootedValue rval(cx);
    // Passes the first argc values: 2 gives (true, texture) and 1 gives (false). The error of a
    // failed call is reported here, as no script caller is waiting for it.
    if (!_callback->invoke(JS::HandleValueArray::subarray(values, 0, argc), &rval)) report_callback_failure(cx);
  }

  std::string _url;
  unsigned _generation = 0;
  std::unique_ptr<JSFunctionWrapper> _callback;
};
}  // namespace

MX_NATIVE(js_load_remote_image) {
  MX_SITE("js_load_remote_image");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (argc != 2) return native_fail_count_plain(cx, site);
  std::string url;
  if (!jsval_to_std_string(cx, args[0], &url)) return native_fail_args(cx, site);
  auto* request = new RemoteImageRequest(cx, url, args[1]);
  // Balances the reference from `new`. The queued step made by startAsync holds its own, which
  // keeps the request alive after the pool lets go.
  request->autorelease();
  request->startAsync();
  args.rval().setUndefined();
  return true;
}

bool js_performance_now(JSContext*, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  ScriptingCore* core = ScriptingCore::peekInstance();
  // Ten ticks make a microsecond, and the division drops the rest: 25,009 ticks give 2,500
  // microseconds, returned as 2.5 milliseconds. Without a scripting core the result is 0.
  const int64_t micros = core ? (ScriptingCore::nowTicks() - core->engineStartTime()) / 10 : 0;
  args.rval().setDouble(static_cast<double>(micros) * 0.001);
  return true;
}

namespace {

const JSFunctionSpec kJsbFunctions[] = {MX_FN_AS_FLAGS_N("loadRemoteImg", js_load_remote_image, kStaticFlags, 2),
                                        JS_FS_END};
const JSFunctionSpec kPerformanceFunctions[] = {MX_FN_AS("now", js_performance_now, 0), JS_FS_END};

}  // namespace

// The classes must already be registered when this runs, because the later rows are added to them
// first.
void register_extension_manual_bindings(JSContext* cx, JS::HandleObject global) {
  js_mirelx_extension_define_later_rows(cx);
  static const FunctionTableSpec kFunctions[] = {{"jsb", kJsbFunctions}, {"performance", kPerformanceFunctions}};
  define_function_tables(cx, global, kFunctions);
}
