// Natives of jsb.Downloader.

#include "bindings/network/jsb_mirelx_network_auto.h"

#include <memory>
#include <new>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_object_life.h"
#include "bindings/runtime/jsb_proxy.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "network/Downloader.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_network_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#define MX_BIND_PREFIX js_mirelx_network_
#define MX_BIND_NAMESPACE mirel2d::network

using mirel2d::network::Downloader;
using mirel2d::network::DownloaderHints;
using mirel2d::network::DownloadTask;

namespace {
// A 64-bit count handed to script as the text of its decimal digits.
struct DecimalCount {
  int64_t value;
};
}  // namespace

namespace jsb_native {
template <>
struct Result<DownloadTask> {
  static JS::Value to(JSContext* cx, const DownloadTask& v) { return DownloadTask_to_jsval(cx, v); }
};
template <>
struct Result<DecimalCount> {
  static JS::Value to(JSContext* cx, DecimalCount v) { return long_long_to_jsval(cx, v.value); }
};
}  // namespace jsb_native

namespace {

// The task object is made here; the engine's share of the task is dropped after.
DownloadTask create_download_file_task(Downloader* self, const std::string& url, const std::string& path,
                                       const std::string& identifier) {
  return *self->createDownloadFileTask(url, path, identifier);
}

void set_on_file_task_success(Downloader* self, std::function<void(const DownloadTask&)> fn) {
  self->setOnFileTaskSuccess(std::move(fn));
}

void set_on_task_progress(Downloader* self,
                          std::function<void(const DownloadTask&, DecimalCount, DecimalCount, DecimalCount)> fn) {
  if (!fn) return self->setOnTaskProgress(nullptr);
  self->setOnTaskProgress([fn](const DownloadTask& task, int64_t received, int64_t total, int64_t expected) {
    fn(task, DecimalCount{received}, DecimalCount{total}, DecimalCount{expected});
  });
}

void set_on_task_error(Downloader* self, std::function<void(const DownloadTask&, int, int, const std::string&)> fn) {
  self->setOnTaskError(std::move(fn));
}

// Called when the script object is collected: the downloader goes on the
// next main-loop tick (never inside the collection), stopping its transfers
// and dropping their queued callbacks. A dropped queue lets it go as well.
void destroy_downloader_later(void* native) {
  std::shared_ptr<Downloader> downloader(static_cast<Downloader*>(native));
  mirel2d::Director* director = mirel2d::Director::peekInstance();
  mirel2d::Scheduler* scheduler = director ? director->getScheduler() : nullptr;
  if (scheduler) scheduler->performFunctionInMainThread([downloader]() mutable { downloader.reset(); });
}

// When its world ends, at once: no transfer of the old world finishes (and
// writes its file) once the next one runs.
void destroy_downloader_at_world_end(void* native) {
  if (release_adopted_plain_native(native)) delete static_cast<Downloader*>(native);
}

}  // namespace

// clang-format off
#define DOWNLOADER_METHODS(M, B, R) \
  B(Downloader, setOnTaskError, method<&set_on_task_error>()) \
  B(Downloader, setOnTaskProgress, method<&set_on_task_progress>()) \
  B(Downloader, createDownloadFileTask, counted<2>(method_defaults<&create_download_file_task, 2>(std::string()))) \
  B(Downloader, setOnFileTaskSuccess, method<&set_on_file_task_success>())
// clang-format on

MX_NATIVE(js_mirelx_network_Downloader_constructor) {
  MX_SITE("js_mirelx_network_Downloader_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  Downloader* native = nullptr;
  if (argc == 1) {
    DownloaderHints hints;
    if (jsval_to_DownloaderHints(cx, args[0], &hints)) native = new (std::nothrow) Downloader(hints);
  } else if (argc == 0) {
    native = new (std::nothrow) Downloader();
  }
  if (!native) return native_fail_count_plain(cx, site);
  JS::RootedObject obj(cx, create_plain_object(cx, native, native_type_lookup(native), "mirel2d::network::Downloader"));
  if (!obj) {
    delete native;
    args.rval().setNull();
    return true;
  }
  adopt_plain_native(native, &destroy_downloader_later);
  if (JSProxy* proxy = proxy_for_native(native)) proxy->atWorldEnd = &destroy_downloader_at_world_end;
  args.rval().setObject(*obj);
  return call_script_ctor(cx, obj, args);
}

MX_METHOD_TABLE(Downloader, DOWNLOADER_METHODS)
MX_CLASS_TABLE(kClasses, NETWORK_CLASSES)

void js_mirelx_network_register_module(JSContext* cx, JS::HandleObject global) {
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "jsb"));
  if (!ns) return;
  for (const CoreClassSpec& spec : kClasses) register_core_class(cx, ns, spec);
}
