// Natives of mx.QuartoAnimationManager and mx._Reader.

#include <new>

#include "2d/Node.h"
#include "ScriptingCore.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_errors.h"
#include "jsb_mirelx_quarto.h"
#include "jsb_native_shape.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

// Lets scripts build and drive the engine's animation manager and reader by forwarding script
// calls to C++ objects. Macros produce one native function for each exposed engine member, going
// through a small adapter where the argument types need changing, and a few natives are written by
// hand. The function tables then pair each native with its script name.
// js_mirelx_quarto_register_module hands tables, constructors and prototype slots to the shared
// class registration, so it has to run before a script can use either class.
#define MX_SOURCE_PATH "auto/jsb_mirelx_quarto"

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
// Both prototype slots start null. js_mirelx_quarto_register_module passes their addresses in the
// class specs, so they hold nothing useful before that call.
JSObject* animation_manager_prototype = nullptr;  // written by the class registration
JSObject* reader_prototype = nullptr;

// Adaptations where the engine member's shape differs from the script's.
int manager_get_sequence_id(QRTAnimationManager* self, const std::string& name) {
  // c_str() points into the caller's string, so the pointer is good only while this call runs. A
  // name containing a zero character is cut there, because the length is not passed along. The
  // adapters below that use c_str() share both limits.
  return self->getSequenceId(name.c_str());
}
float manager_get_sequence_duration(QRTAnimationManager* self, const std::string& name) {
  return self->getSequenceDuration(name.c_str());
}
void manager_run_named(QRTAnimationManager* self, const std::string& name) {
  self->runAnimationsForSequenceNamed(name.c_str());
}
// Takes the object as its first parameter, followed by the script arguments in script order, so it
// can stand in for a member function in the QRT_AM list.
void manager_run_named_tween(QRTAnimationManager* self, const std::string& name, float tween) {
  self->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tween);
}
void manager_set_sequences(QRTAnimationManager* self, const mirel2d::Vector<QRTSequence*>& seqs) {
  self->setSequences(seqs);
}
void reader_set_root_path(QRTReader* self, const std::string& path) { self->setQRTRootPath(path.c_str()); }
}  // namespace

// Joins the fixed prefix and the name into the native's identifier, while F is what gets called.
// The two are separate so an adapter can serve under the member's own name: QRT_AM(getSequenceId,
// &manager_get_sequence_id) yields js_mirelx_quarto_QRTAnimationManager_getSequenceId, which is
// the identifier the method table looks for.
#define QRT_AM(name, F) MX_NAMED_METHOD(js_mirelx_quarto_QRTAnimationManager_##name, F)
#define QRT_AM_MEMBER(name) QRT_AM(name, &QRTAnimationManager::name)
QRT_AM_MEMBER(moveAnimationsFromNode)
QRT_AM_MEMBER(setAutoPlaySequenceId)
QRT_AM_MEMBER(getDocumentCallbackNames)
QRT_AM_MEMBER(actionForSoundChannel)
QRT_AM_MEMBER(setBaseValue)
QRT_AM_MEMBER(getDocumentOutletNodes)
QRT_AM_MEMBER(getLastCompletedSequenceName)
QRT_AM_MEMBER(setRootNode)
QRT_AM(runAnimationsForSequenceNamedTweenDuration, &manager_run_named_tween)
QRT_AM_MEMBER(addDocumentOutletName)
QRT_AM_MEMBER(getRootContainerSize)
QRT_AM_MEMBER(setDocumentControllerName)
QRT_AM_MEMBER(setObject)
QRT_AM_MEMBER(getContainerSize)
QRT_AM_MEMBER(actionForCallbackChannel)
QRT_AM_MEMBER(getDocumentOutletNames)
QRT_AM_MEMBER(addDocumentCallbackControlEvents)
QRT_AM_MEMBER(init)
QRT_AM_MEMBER(getKeyframeCallbacks)
QRT_AM_MEMBER(getDocumentCallbackControlEvents)
QRT_AM_MEMBER(setRootContainerSize)
QRT_AM_MEMBER(runAnimationsForSequenceIdTweenDuration)
QRT_AM_MEMBER(getRunningSequenceName)
QRT_AM_MEMBER(getAutoPlaySequenceId)
QRT_AM_MEMBER(addDocumentCallbackName)
QRT_AM_MEMBER(getRootNode)
QRT_AM_MEMBER(addDocumentOutletNode)
// Only null passes: no bound class is a delegate, so any object is refused by its class.
QRT_AM_MEMBER(setDelegate)
QRT_AM(getSequenceDuration, &manager_get_sequence_duration)
QRT_AM_MEMBER(addDocumentCallbackNode)
QRT_AM(runAnimationsForSequenceNamed, &manager_run_named)
QRT_AM(getSequenceId, &manager_get_sequence_id)
// The manager's script object keeps the action's script values while it holds the action.
MX_NATIVE(js_mirelx_quarto_QRTAnimationManager_setCallFunc) {
  MX_SITE("js_mirelx_quarto_QRTAnimationManager_setCallFunc");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The engine call comes first, so a call that fails returns here and leaves no reference behind.
  // It also means args[0] is read only after the call has been accepted.
  if (!invoke_method<&QRTAnimationManager::setCallFunc>(cx, argc, vp, site)) return false;
  // A null or undefined action has no script object to keep, so the reference is added only when
  // both sides are objects.
  if (args.thisv().isObject() && args[0].isObject()) add_native_ref(args.thisv(), args[0]);
  return true;
}
QRT_AM_MEMBER(getDocumentCallbackNodes)
QRT_AM(setSequences, &manager_set_sequences)
QRT_AM_MEMBER(debug)
QRT_AM_MEMBER(getDocumentControllerName)
#undef QRT_AM_MEMBER
#undef QRT_AM

#define QRT_RD(name, F) MX_NAMED_METHOD(js_mirelx_quarto_QRTReader_##name, F)
#define QRT_RD_MEMBER(name) QRT_RD(name, &QRTReader::name)
QRT_RD_MEMBER(getAnimationManager)
QRT_RD_MEMBER(setAnimationManager)
QRT_RD_MEMBER(addOwnerOutletName)
QRT_RD_MEMBER(getOwnerCallbackNames)
QRT_RD_MEMBER(addDocumentCallbackControlEvents)
QRT_RD(setQRTRootPath, &reader_set_root_path)
QRT_RD_MEMBER(addOwnerOutletNode)
QRT_RD_MEMBER(getOwnerCallbackNodes)
QRT_RD_MEMBER(readSoundKeyframesForSeq)
QRT_RD_MEMBER(getQRTRootPath)
QRT_RD_MEMBER(getOwnerCallbackControlEvents)
QRT_RD_MEMBER(getOwnerOutletNodes)
QRT_RD_MEMBER(readUTF8)
QRT_RD_MEMBER(addOwnerCallbackControlEvents)
QRT_RD_MEMBER(getOwnerOutletNames)
QRT_RD_MEMBER(readCallbackKeyframesForSeq)
QRT_RD_MEMBER(getAnimationManagersForNodes)
QRT_RD_MEMBER(getNodesWithAnimationManagers)
#undef QRT_RD_MEMBER
#undef QRT_RD
MX_NAMED_STATIC(js_mirelx_quarto_QRTReader_setResolutionScale, &QRTReader::setResolutionScale)

MX_NATIVE(js_mirelx_quarto_QRTAnimationManager_constructor) {
  // There is no overload to choose here, unlike in the reader's constructor, so the whole call,
  // arguments included, is left to constructor_native.
  return constructor_native<QRTAnimationManager>(cx, argc, vp, "mirelquarto::QRTAnimationManager");
}

namespace {
// The arguments of one constructor overload, each null or an engine object of its class.
template <class... T, size_t... I>
ArgStatus reader_args(const CallFrame& f, std::tuple<T*...>& out, std::index_sequence<I...>) {
  // Starts as Ok and is overwritten by each conversion. The caller must already have checked that
  // argc equals the size of the tuple, because the indices are used on f.args without a range
  // check.
  ArgStatus status = ArgStatus::Ok;
  // The index arrives as an integral_constant object, so its value is part of its type and can be
  // used as a template argument below.
  auto one = [&](auto index) {
    constexpr size_t i = decltype(index)::value;
    // A return inside the lambda ends only the current index, not the whole expansion. This test
    // is what makes later arguments skip once one has failed, and so keeps the first failure as
    // the result.
    if (status != ArgStatus::Ok) return;
    // Numbers, strings and booleans are refused before conversion. With four arguments where the
    // second is a string, index 0 is converted, index 1 sets Failed, and indices 2 and 3 do
    // nothing.
    if (!f.args[i].isNullOrUndefined() && !f.args[i].isObject()) {
      status = ArgStatus::Failed;
      return;
    }
    // The tuple's element type selects the converter, so the expected class of each argument is
    // set by the tuple the caller declares. The result is written straight into that tuple slot.
    status = jsb_shape::Arg<std::tuple_element_t<i, std::tuple<T*...>>>::convert(f, f.args[i], std::get<i>(out));
  };
  (one(std::integral_constant<size_t, I>{}), ...);
  return status;
}
}  // namespace

// new mx._Reader(), new mx._Reader(source) (null gives a default reader) or
// new mx._Reader(library, assigner, resolver, listener).
MX_NATIVE(js_mirelx_quarto_QRTReader_constructor) {
  MX_SITE("js_mirelx_quarto_QRTReader_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  QRTReader* made = nullptr;
  // Begins as Failed so that an argument count matching no branch, such as 2 or 5, falls through
  // with made still null and reaches the error return.
  ArgStatus status = ArgStatus::Failed;
  // The overload is chosen by the exact count, not by the values. An explicit undefined still
  // counts, so new mx._Reader(undefined) takes this branch with a null source and not the one for
  // zero arguments.
  if (argc == 1) {
    std::tuple<QRTReader*> a{nullptr};
    status = reader_args(f, a, std::index_sequence_for<QRTReader>{});
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a));
  } else if (argc == 4) {
    // The empty braces set all four pointers to null before conversion. Their order must match the
    // engine constructor's parameters, as they are passed on by position.
    std::tuple<NodeLoaderLibrary*, QRTMemberVariableAssigner*, QRTSelectorResolver*, NodeLoaderListener*> a{};
    status = reader_args(f, a, std::make_index_sequence<4>{});
    // The reader is allocated only after all four conversions succeed, so a bad last argument
    // leaves nothing to release.
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a));
  } else if (argc == 0) {
    // status stays Failed on this path because nothing was converted. That is why the check for
    // success below looks at made and not at status.
    made = new QRTReader();
  }
  // Must come before the test of made: an invalid native object also leaves made null, and would
  // otherwise be reported by the general error below.
  if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  if (!made) return jsb_fail_reported(cx, "js_mirelx_quarto_QRTReader_constructor : wrong number of arguments");
  // made is not touched again here, so from this point the new reader is in the hands of
  // store_constructed.
  return jsb_shape::store_constructed<QRTReader>(cx, args, made, "mirelquarto::QRTReader");
}

namespace {
// One token gives both the script name and the native's identifier, so an entry without a matching
// native does not compile. The hand-written setCallFunc fits the list because it follows the same
// naming. n becomes the function's length property in script and does not itself enforce an
// argument count.
#define AM_FN(script, n) JS_FN(#script, js_mirelx_quarto_QRTAnimationManager_##script, n, kNativeFlags)
// JS_FS_END must stay last, since the engine finds the end of the table by that marker and not by
// a size.
const JSFunctionSpec kManagerMethods[] = {AM_FN(moveAnimationsFromNode, 2),
                                          AM_FN(setAutoPlaySequenceId, 1),
                                          AM_FN(getDocumentCallbackNames, 0),
                                          AM_FN(actionForSoundChannel, 1),
                                          AM_FN(setBaseValue, 3),
                                          AM_FN(getDocumentOutletNodes, 0),
                                          AM_FN(getLastCompletedSequenceName, 0),
                                          AM_FN(setRootNode, 1),
                                          AM_FN(runAnimationsForSequenceNamedTweenDuration, 2),
                                          AM_FN(addDocumentOutletName, 1),
                                          AM_FN(getRootContainerSize, 0),
                                          AM_FN(setDocumentControllerName, 1),
                                          AM_FN(setObject, 3),
                                          AM_FN(getContainerSize, 1),
                                          AM_FN(actionForCallbackChannel, 1),
                                          AM_FN(getDocumentOutletNames, 0),
                                          AM_FN(addDocumentCallbackControlEvents, 1),
                                          AM_FN(init, 0),
                                          AM_FN(getKeyframeCallbacks, 0),
                                          AM_FN(getDocumentCallbackControlEvents, 0),
                                          AM_FN(setRootContainerSize, 1),
                                          AM_FN(runAnimationsForSequenceIdTweenDuration, 2),
                                          AM_FN(getRunningSequenceName, 0),
                                          AM_FN(getAutoPlaySequenceId, 0),
                                          AM_FN(addDocumentCallbackName, 1),
                                          AM_FN(getRootNode, 0),
                                          AM_FN(addDocumentOutletNode, 1),
                                          AM_FN(setDelegate, 1),
                                          AM_FN(getSequenceDuration, 1),
                                          AM_FN(addDocumentCallbackNode, 1),
                                          AM_FN(runAnimationsForSequenceNamed, 1),
                                          AM_FN(getSequenceId, 1),
                                          AM_FN(setCallFunc, 2),
                                          AM_FN(getDocumentCallbackNodes, 0),
                                          AM_FN(setSequences, 1),
                                          AM_FN(debug, 0),
                                          AM_FN(getDocumentControllerName, 0),
                                          JS_FS_END};
#undef AM_FN
#define RD_FN(script, n) JS_FN(#script, js_mirelx_quarto_QRTReader_##script, n, kNativeFlags)
const JSFunctionSpec kReaderMethods[] = {RD_FN(getAnimationManager, 0),
                                         RD_FN(setAnimationManager, 1),
                                         RD_FN(addOwnerOutletName, 1),
                                         RD_FN(getOwnerCallbackNames, 0),
                                         RD_FN(addDocumentCallbackControlEvents, 1),
                                         RD_FN(setQRTRootPath, 1),
                                         RD_FN(addOwnerOutletNode, 1),
                                         RD_FN(getOwnerCallbackNodes, 0),
                                         RD_FN(readSoundKeyframesForSeq, 1),
                                         RD_FN(getQRTRootPath, 0),
                                         RD_FN(getOwnerCallbackControlEvents, 0),
                                         RD_FN(getOwnerOutletNodes, 0),
                                         RD_FN(readUTF8, 0),
                                         RD_FN(addOwnerCallbackControlEvents, 1),
                                         RD_FN(getOwnerOutletNames, 0),
                                         RD_FN(readCallbackKeyframesForSeq, 1),
                                         RD_FN(getAnimationManagersForNodes, 0),
                                         RD_FN(getNodesWithAnimationManagers, 0),
                                         JS_FS_END};
// Kept apart from the methods because setResolutionScale works without a reader instance. It can
// still use RD_FN, as its native carries the same prefix.
const JSFunctionSpec kReaderStatics[] = {RD_FN(setResolutionScale, 1), JS_FS_END};
#undef RD_FN
}  // namespace

void js_mirelx_quarto_register_module(JSContext* cx, JS::HandleObject global) {
  // An existing mx object is reused, so classes already placed on it are kept. It is rooted
  // because registering classes allocates, and a garbage collection could otherwise move or free
  // it.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  if (!ns) return;
  // The values are matched to the fields by position, so their order must follow CoreClassSpec.
  // Script sees the first name, which here differs from the engine class name in second place. The
  // null after the method table is where the reader passes its static functions; the manager has
  // none.
  const CoreClassSpec manager{"QuartoAnimationManager",
                              "QRTAnimationManager",
                              js_mirelx_quarto_QRTAnimationManager_constructor,
                              kManagerMethods,
                              nullptr,
                              true,
                              false,
                              &animation_manager_prototype,
                              nullptr,
                              &register_native_type<QRTAnimationManager>};
  register_core_class(cx, ns, manager);
  // The spec itself is a local that ends with this function, while the tables and the prototype
  // slot it points to last for the whole program.
  const CoreClassSpec reader{"_Reader",
                             "QRTReader",
                             js_mirelx_quarto_QRTReader_constructor,
                             kReaderMethods,
                             kReaderStatics,
                             true,
                             false,
                             &reader_prototype,
                             nullptr,
                             &register_native_type<QRTReader>};
  register_core_class(cx, ns, reader);
}
