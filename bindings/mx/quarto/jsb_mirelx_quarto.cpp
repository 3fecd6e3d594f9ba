// Natives of mx.QuartoAnimationManager and mx._Reader.

#include <new>

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "bindings/mx/quarto/jsb_mirelx_quarto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

// Publishes the animation manager and the scene reader to script. Each class has macro lists of
// its members: an M or S row binds the engine member directly, a B row names an adapted invoker,
// and an R row supplies a finished entry such as a hand-written native. The table macros near the
// end expand these lists, and registration hands the resulting class table to the mx object. Rows
// after MX_LATER_STAGE are defined by a second call, js_mirelx_quarto_define_later_rows, so both
// calls are needed before script sees load, loadScene, create and setCompletedAnimationCallback.
#define MX_SOURCE_PATH "auto/jsb_mirelx_quarto_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
// The natives written by hand below spell this prefix out in full, and the module's header repeats
// it as MX_CLASS_LIST_PREFIX, so a change here has to be made in those places too.
#define MX_BIND_PREFIX js_mirelx_quarto_
#define MX_BIND_NAMESPACE mirelquarto

using mirelquarto::NodeLoaderLibrary;
using mirelquarto::NodeLoaderListener;
using mirelquarto::QRTAnimationManager;
using mirelquarto::QRTAnimationManagerDelegate;
using mirelquarto::QRTMemberVariableAssigner;
using mirelquarto::QRTReader;
using mirelquarto::QRTSelectorResolver;
using mirelquarto::QRTSequence;
using mirelquarto::QRTSequenceProperty;

namespace {

// Adaptations where the engine member's form differs from the script's.
int manager_get_sequence_id(QRTAnimationManager* self, const std::string& name) {
  // The first parameter stands for the script's this and the rest are the script arguments in
  // order, so the wrapper's signature decides what a caller passes. The pointer from c_str() is
  // good only while name lives, which is until this call returns.
  return self->getSequenceId(name.c_str());
}
float manager_get_sequence_duration(QRTAnimationManager* self, const std::string& name) {
  return self->getSequenceDuration(name.c_str());
}
void manager_run_named(QRTAnimationManager* self, const std::string& name) {
  self->runAnimationsForSequenceNamed(name.c_str());
}
void manager_run_named_tween(QRTAnimationManager* self, const std::string& name, float tween) {
  // Script passes the name first and the tween time second, the same order as the engine member.
  self->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tween);
}
void manager_set_sequences(QRTAnimationManager* self, const mirel2d::Vector<QRTSequence*>& seqs) {
  self->setSequences(seqs);
}
void reader_set_root_path(QRTReader* self, const std::string& path) { self->setQRTRootPath(path.c_str()); }
}  // namespace

// Written in manual/mx/quarto.
MX_NATIVE(js_mirelx_QRTAnimationManager_setCompletedAnimationCallback);
// clang-format off
#define MANAGER_METHODS(M, B, R) \
  M(QRTAnimationManager, moveAnimationsFromNode) \
  M(QRTAnimationManager, setAutoPlaySequenceId) \
  M(QRTAnimationManager, getDocumentCallbackNames) \
  M(QRTAnimationManager, actionForSoundChannel) \
  M(QRTAnimationManager, setBaseValue) \
  M(QRTAnimationManager, getDocumentOutletNodes) \
  M(QRTAnimationManager, getLastCompletedSequenceName) \
  M(QRTAnimationManager, setRootNode) \
  B(QRTAnimationManager, runAnimationsForSequenceNamedTweenDuration, method<&manager_run_named_tween>()) \
  M(QRTAnimationManager, addDocumentOutletName) \
  M(QRTAnimationManager, getRootContainerSize) \
  M(QRTAnimationManager, setDocumentControllerName) \
  M(QRTAnimationManager, setObject) \
  M(QRTAnimationManager, getContainerSize) \
  M(QRTAnimationManager, actionForCallbackChannel) \
  M(QRTAnimationManager, getDocumentOutletNames) \
  M(QRTAnimationManager, addDocumentCallbackControlEvents) \
  M(QRTAnimationManager, init) \
  M(QRTAnimationManager, getKeyframeCallbacks) \
  M(QRTAnimationManager, getDocumentCallbackControlEvents) \
  M(QRTAnimationManager, setRootContainerSize) \
  M(QRTAnimationManager, runAnimationsForSequenceIdTweenDuration) \
  M(QRTAnimationManager, getRunningSequenceName) \
  M(QRTAnimationManager, getAutoPlaySequenceId) \
  M(QRTAnimationManager, addDocumentCallbackName) \
  M(QRTAnimationManager, getRootNode) \
  M(QRTAnimationManager, addDocumentOutletNode) \
  M(QRTAnimationManager, setDelegate) \
  B(QRTAnimationManager, getSequenceDuration, method<&manager_get_sequence_duration>()) \
  M(QRTAnimationManager, addDocumentCallbackNode) \
  B(QRTAnimationManager, runAnimationsForSequenceNamed, method<&manager_run_named>()) \
  B(QRTAnimationManager, getSequenceId, method<&manager_get_sequence_id>()) \
  R(MX_FN(QRTAnimationManager, setCallFunc, 2)) \
  M(QRTAnimationManager, getDocumentCallbackNodes) \
  B(QRTAnimationManager, setSequences, method<&manager_set_sequences>()) \
  M(QRTAnimationManager, debug) \
  M(QRTAnimationManager, getDocumentControllerName) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("setCompletedAnimationCallback", js_mirelx_QRTAnimationManager_setCompletedAnimationCallback, kStaticFlags, 2))
// clang-format on
// Only null passes: no bound class is a delegate, so any object is refused by its class.
// The manager's script object keeps the action's script values while it holds the action.
MX_NATIVE(js_mirelx_quarto_QRTAnimationManager_setCallFunc) {
  MX_SITE("js_mirelx_quarto_QRTAnimationManager_setCallFunc");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The invoker checks and converts the arguments and makes the engine call. It has to succeed
  // first: a false return leaves the function before args[0] is read or a reference is added for
  // an action the manager did not take.
  if (!invoke_method<&QRTAnimationManager::setCallFunc>(cx, argc, vp, site)) return false;
  // The return value is written to the callee's slot, so this and the first argument can still be
  // read after the call. A null action is not an object and adds no reference.
  if (args.thisv().isObject() && args[0].isObject()) add_native_ref(args.thisv(), args[0]);
  return true;
}

// Written in manual/mx/quarto.
MX_NATIVE(js_mirelx_QRTReader_readNodeGraphFromFile);
// clang-format off
#define READER_METHODS(M, B, R) \
  M(QRTReader, getAnimationManager) \
  M(QRTReader, setAnimationManager) \
  M(QRTReader, addOwnerOutletName) \
  M(QRTReader, getOwnerCallbackNames) \
  M(QRTReader, addDocumentCallbackControlEvents) \
  B(QRTReader, setQRTRootPath, method<&reader_set_root_path>()) \
  M(QRTReader, addOwnerOutletNode) \
  M(QRTReader, getOwnerCallbackNodes) \
  M(QRTReader, readSoundKeyframesForSeq) \
  M(QRTReader, getQRTRootPath) \
  M(QRTReader, getOwnerCallbackControlEvents) \
  M(QRTReader, getOwnerOutletNodes) \
  M(QRTReader, readUTF8) \
  M(QRTReader, addOwnerCallbackControlEvents) \
  M(QRTReader, getOwnerOutletNames) \
  M(QRTReader, readCallbackKeyframesForSeq) \
  M(QRTReader, getAnimationManagersForNodes) \
  M(QRTReader, getNodesWithAnimationManagers) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("load", js_mirelx_QRTReader_readNodeGraphFromFile, kStaticFlags, 2))
// clang-format on
// Written in manual/mx/quarto.
MX_NATIVE(js_mirelx_QRTReader_create);
// The row below gives this native the script name loadScene, just as readNodeGraphFromFile is
// published as load, so a search for the script name finds the row and not the function.
MX_NATIVE(js_mirelx_QRTReader_createSceneWithNodeGraphFromFile);
// clang-format off
#define READER_STATICS(S, F, B, R) \
  S(QRTReader, setResolutionScale) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_mirelx_QRTReader_create, kStaticFlags, 2)) \
  R(MX_FN_AS_FLAGS_N("loadScene", js_mirelx_QRTReader_createSceneWithNodeGraphFromFile, kStaticFlags, 2))
// clang-format on

MX_BIND(js_mirelx_quarto_QRTAnimationManager_constructor,
        default_constructor<QRTAnimationManager>("mirelquarto::QRTAnimationManager"))

namespace {
// The arguments of one constructor overload, each null or an engine object of its class.
template <class... T, size_t... I>
ArgStatus reader_args(const CallFrame& f, std::tuple<T*...>& out, std::index_sequence<I...>) {
  // Works as a latch: once one argument fails, the lambda returns at once for the later ones, so
  // the first failure is the one reported. With (library, "x", null, null), index 0 is converted,
  // index 1 sets Failed, and 2 and 3 are skipped.
  ArgStatus status = ArgStatus::Ok;
  auto one = [&](auto index) {
    // The index arrives as an integral_constant, so its value is a compile-time constant even
    // inside the lambda; std::get and tuple_element_t need that.
    constexpr size_t i = decltype(index)::value;
    if (status != ArgStatus::Ok) return;
    // A string, number or boolean is refused here as Failed, which the constructor reports as a
    // wrong count. Null, undefined and objects go on to the converter, whose own status can be
    // InvalidNative instead.
    if (!f.args[i].isNullOrUndefined() && !f.args[i].isObject()) {
      status = ArgStatus::Failed;
      return;
    }
    status = jsb_native::Arg<std::tuple_element_t<i, std::tuple<T*...>>>::convert(f, f.args[i], std::get<i>(out));
  };
  (one(std::integral_constant<size_t, I>{}), ...);
  // The comma fold above runs the indexes from left to right, which is what makes the first bad
  // argument decide this result.
  return status;
}
}  // namespace

// new mx._Reader(), new mx._Reader(source) (null gives a default reader) or
// new mx._Reader(library, assigner, resolver, listener).
MX_NATIVE(js_mirelx_quarto_QRTReader_constructor) {
  MX_SITE("js_mirelx_quarto_QRTReader_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  // Stays null unless an overload was matched and its arguments converted; the final check relies
  // on this pointer and not on status.
  QRTReader* made = nullptr;
  // Starts as Failed so that a count with no branch, such as 2 or 3, falls through to the count
  // error.
  ArgStatus status = ArgStatus::Failed;
  if (argc == 1) {
    std::tuple<QRTReader*> a{nullptr};
    status = reader_args(f, a, std::index_sequence_for<QRTReader>{});
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a));
  } else if (argc == 4) {
    // The tuple's order has to match the engine constructor's parameters, since the values are
    // passed on by position. The empty braces start all four pointers as null.
    std::tuple<NodeLoaderLibrary*, QRTMemberVariableAssigner*, QRTSelectorResolver*, NodeLoaderListener*> a{};
    status = reader_args(f, a, std::make_index_sequence<4>{});
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a));
  } else if (argc == 0) {
    // Nothing is converted here, so status is still Failed although the reader was made.
    made = new QRTReader();
  }
  // Has to come before the null check: made is null in this case as well, and the caller would get
  // the count error instead of the invalid argument one.
  if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  // Covers both an unmatched count and a plain value where an object or null was due: new
  // mx._Reader(a, b) and new mx._Reader(5) both end here.
  if (!made) return native_fail_count_plain(cx, site);
  return jsb_native::store_constructed<QRTReader>(cx, args, made, "mirelquarto::QRTReader");
}

// The lists are expanded here and not where they are defined, so these lines have to stay below
// the wrappers and native declarations that the rows name.
MX_METHOD_TABLE(QRTAnimationManager, MANAGER_METHODS)
MX_METHOD_TABLE(QRTReader, READER_METHODS)
MX_STATIC_TABLE(QRTReader, READER_STATICS)

// The module's classes (their list is in its header).
MX_CLASS_TABLE(kQuartoClasses, MX_QUARTO_CLASSES)

void js_mirelx_quarto_register_module(JSContext* cx, JS::HandleObject global) {
  // Reuses the mx object when the global already has one, so several modules can add to it. It is
  // rooted because defining classes allocates and may start a collection. On null, no class of the
  // module is registered.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  register_class_table(cx, ns, kQuartoClasses);
}

// Walks the same class table as the registration above, which has to run first so that there are
// classes to extend.
void js_mirelx_quarto_define_later_rows(JSContext* cx) { define_later_rows(cx, kQuartoClasses); }
