// Natives of mx.QuartoAnimationManager and mx._Reader.

#include <new>

#include "2d/Node.h"
#include "actions/ActionComposite.h"
#include "actions/ActionInstant.h"
#include "core/ScriptingCore.h"
#include "js/PropertySpec.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "mx/quarto/jsb_mirelx_quarto.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

// Script drives the engine's animation manager and reader through macro lists that pair each
// script name with a C++ member or an adapter, and these lists are later expanded into the tables
// handed to class registration. The adapters mostly turn the binding's std::string into the C
// string the engine call is given. setCallFunc and the reader's constructor are written out
// because they do more than forward: one links script objects after the engine call, the other
// picks an overload by argument count. The register function at the end publishes both classes
// under mx and passes along the addresses of the two prototype pointers.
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
JSObject* animation_manager_prototype = nullptr;  // written by the class registration
// Null until the reader is registered; its address goes into the class spec in
// js_mirelx_quarto_register_module.
JSObject* reader_prototype = nullptr;

// Adaptations where the engine member's shape differs from the script's.
int manager_get_sequence_id(QRTAnimationManager* self, const std::string& name) {
  // The pointer from c_str() is good only while the caller's string lives, and a name with an
  // embedded zero character is cut there: "a", zero, "b" is looked up as "a". The same holds for
  // the other adapters that pass c_str().
  return self->getSequenceId(name.c_str());
}
float manager_get_sequence_duration(QRTAnimationManager* self, const std::string& name) {
  return self->getSequenceDuration(name.c_str());
}
void manager_run_named(QRTAnimationManager* self, const std::string& name) {
  self->runAnimationsForSequenceNamed(name.c_str());
}
// The tween value passes through unchanged; only the name needs adapting.
void manager_run_named_tween(QRTAnimationManager* self, const std::string& name, float tween) {
  self->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tween);
}
// Fixes one plain signature for the binding, a const list in and nothing out, so anything the
// member might return is dropped here.
void manager_set_sequences(QRTAnimationManager* self, const mirel2d::Vector<QRTSequence*>& seqs) {
  self->setSequences(seqs);
}
void reader_set_root_path(QRTReader* self, const std::string& path) { self->setQRTRootPath(path.c_str()); }
}  // namespace

// clang-format off
#define MANAGER_METHODS(N, B, R) \
  B(js_mirelx_quarto_QRTAnimationManager_, moveAnimationsFromNode, method<&QRTAnimationManager::moveAnimationsFromNode>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, setAutoPlaySequenceId, &QRTAnimationManager::setAutoPlaySequenceId) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentCallbackNames, method<&QRTAnimationManager::getDocumentCallbackNames>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, actionForSoundChannel, &QRTAnimationManager::actionForSoundChannel) \
  N(js_mirelx_quarto_QRTAnimationManager_, setBaseValue, &QRTAnimationManager::setBaseValue) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentOutletNodes, method<&QRTAnimationManager::getDocumentOutletNodes>()) \
  B(js_mirelx_quarto_QRTAnimationManager_, getLastCompletedSequenceName, method<&QRTAnimationManager::getLastCompletedSequenceName>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, setRootNode, &QRTAnimationManager::setRootNode) \
  B(js_mirelx_quarto_QRTAnimationManager_, runAnimationsForSequenceNamedTweenDuration, method<&manager_run_named_tween>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, addDocumentOutletName, &QRTAnimationManager::addDocumentOutletName) \
  N(js_mirelx_quarto_QRTAnimationManager_, getRootContainerSize, &QRTAnimationManager::getRootContainerSize) \
  B(js_mirelx_quarto_QRTAnimationManager_, setDocumentControllerName, method<&QRTAnimationManager::setDocumentControllerName>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, setObject, &QRTAnimationManager::setObject) \
  N(js_mirelx_quarto_QRTAnimationManager_, getContainerSize, &QRTAnimationManager::getContainerSize) \
  B(js_mirelx_quarto_QRTAnimationManager_, actionForCallbackChannel, method<&QRTAnimationManager::actionForCallbackChannel>()) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentOutletNames, method<&QRTAnimationManager::getDocumentOutletNames>()) \
  B(js_mirelx_quarto_QRTAnimationManager_, addDocumentCallbackControlEvents, method<&QRTAnimationManager::addDocumentCallbackControlEvents>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, init, &QRTAnimationManager::init) \
  N(js_mirelx_quarto_QRTAnimationManager_, getKeyframeCallbacks, &QRTAnimationManager::getKeyframeCallbacks) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentCallbackControlEvents, method<&QRTAnimationManager::getDocumentCallbackControlEvents>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, setRootContainerSize, &QRTAnimationManager::setRootContainerSize) \
  B(js_mirelx_quarto_QRTAnimationManager_, runAnimationsForSequenceIdTweenDuration, method<&QRTAnimationManager::runAnimationsForSequenceIdTweenDuration>()) \
  B(js_mirelx_quarto_QRTAnimationManager_, getRunningSequenceName, method<&QRTAnimationManager::getRunningSequenceName>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, getAutoPlaySequenceId, &QRTAnimationManager::getAutoPlaySequenceId) \
  B(js_mirelx_quarto_QRTAnimationManager_, addDocumentCallbackName, method<&QRTAnimationManager::addDocumentCallbackName>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, getRootNode, &QRTAnimationManager::getRootNode) \
  N(js_mirelx_quarto_QRTAnimationManager_, addDocumentOutletNode, &QRTAnimationManager::addDocumentOutletNode) \
  N(js_mirelx_quarto_QRTAnimationManager_, setDelegate, &QRTAnimationManager::setDelegate) \
  N(js_mirelx_quarto_QRTAnimationManager_, getSequenceDuration, &manager_get_sequence_duration) \
  B(js_mirelx_quarto_QRTAnimationManager_, addDocumentCallbackNode, method<&QRTAnimationManager::addDocumentCallbackNode>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, runAnimationsForSequenceNamed, &manager_run_named) \
  N(js_mirelx_quarto_QRTAnimationManager_, getSequenceId, &manager_get_sequence_id) \
  R(MX_FN_OF(js_mirelx_quarto_QRTAnimationManager_, setCallFunc, 2)) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentCallbackNodes, method<&QRTAnimationManager::getDocumentCallbackNodes>()) \
  N(js_mirelx_quarto_QRTAnimationManager_, setSequences, &manager_set_sequences) \
  N(js_mirelx_quarto_QRTAnimationManager_, debug, &QRTAnimationManager::debug) \
  B(js_mirelx_quarto_QRTAnimationManager_, getDocumentControllerName, method<&QRTAnimationManager::getDocumentControllerName>())
// clang-format on
// Only null passes: no bound class is a delegate, so any object is refused by its class.
// The manager's script object keeps the action's script values while it holds the action.
MX_NATIVE(js_mirelx_quarto_QRTAnimationManager_setCallFunc) {
  // Supplies the site that invoke_method is given below, so a failure can be reported under this
  // native's name.
  MX_SITE("js_mirelx_quarto_QRTAnimationManager_setCallFunc");
  // A view of the same vp that invoke_method works on, not a copy, so this and the first argument
  // can still be read after the engine call.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // The engine call comes first and a failure leaves at once, so no link is recorded for an action
  // the manager did not accept. Returning false tells the script engine that the call failed.
  if (!invoke_method<&QRTAnimationManager::setCallFunc>(cx, argc, vp, site)) return false;
  // A null or undefined action is not an object, so there is nothing to keep alive and no link is
  // made.
  if (args.thisv().isObject() && args[0].isObject()) add_native_ref(args.thisv(), args[0]);
  return true;
}

// clang-format off
#define READER_METHODS(N, B, R) \
  N(js_mirelx_quarto_QRTReader_, getAnimationManager, &QRTReader::getAnimationManager) \
  N(js_mirelx_quarto_QRTReader_, setAnimationManager, &QRTReader::setAnimationManager) \
  N(js_mirelx_quarto_QRTReader_, addOwnerOutletName, &QRTReader::addOwnerOutletName) \
  N(js_mirelx_quarto_QRTReader_, getOwnerCallbackNames, &QRTReader::getOwnerCallbackNames) \
  B(js_mirelx_quarto_QRTReader_, addDocumentCallbackControlEvents, method<&QRTReader::addDocumentCallbackControlEvents>()) \
  N(js_mirelx_quarto_QRTReader_, setQRTRootPath, &reader_set_root_path) \
  N(js_mirelx_quarto_QRTReader_, addOwnerOutletNode, &QRTReader::addOwnerOutletNode) \
  N(js_mirelx_quarto_QRTReader_, getOwnerCallbackNodes, &QRTReader::getOwnerCallbackNodes) \
  N(js_mirelx_quarto_QRTReader_, readSoundKeyframesForSeq, &QRTReader::readSoundKeyframesForSeq) \
  N(js_mirelx_quarto_QRTReader_, getQRTRootPath, &QRTReader::getQRTRootPath) \
  N(js_mirelx_quarto_QRTReader_, getOwnerCallbackControlEvents, &QRTReader::getOwnerCallbackControlEvents) \
  N(js_mirelx_quarto_QRTReader_, getOwnerOutletNodes, &QRTReader::getOwnerOutletNodes) \
  N(js_mirelx_quarto_QRTReader_, readUTF8, &QRTReader::readUTF8) \
  N(js_mirelx_quarto_QRTReader_, addOwnerCallbackControlEvents, &QRTReader::addOwnerCallbackControlEvents) \
  N(js_mirelx_quarto_QRTReader_, getOwnerOutletNames, &QRTReader::getOwnerOutletNames) \
  N(js_mirelx_quarto_QRTReader_, readCallbackKeyframesForSeq, &QRTReader::readCallbackKeyframesForSeq) \
  N(js_mirelx_quarto_QRTReader_, getAnimationManagersForNodes, &QRTReader::getAnimationManagersForNodes) \
  N(js_mirelx_quarto_QRTReader_, getNodesWithAnimationManagers, &QRTReader::getNodesWithAnimationManagers)
// clang-format on
// clang-format off
#define READER_STATICS(S, F, B, R) \
  S(js_mirelx_quarto_QRTReader_, setResolutionScale, &QRTReader::setResolutionScale)
// clang-format on

MX_BIND(js_mirelx_quarto_QRTAnimationManager_constructor,
        default_constructor<QRTAnimationManager>("mirelquarto::QRTAnimationManager"))

namespace {
// The arguments of one constructor overload, each null or an engine object of its class.
template <class... T, size_t... I>
ArgStatus reader_args(const CallFrame& f, std::tuple<T*...>& out, std::index_sequence<I...>) {
  // Shared by all conversions below and starts as Ok, so the first failure is what the caller
  // sees. For arguments null, 5, object, object, index 0 is converted, index 1 sets Failed, and
  // indexes 2 and 3 return without being looked at.
  ArgStatus status = ArgStatus::Ok;
  // The index arrives as a std::integral_constant, so its value is part of the type. That makes it
  // usable in std::get and std::tuple_element_t, which need a compile-time constant; an ordinary
  // size_t parameter would not compile there.
  auto one = [&](auto index) {
    constexpr size_t i = decltype(index)::value;
    if (status != ArgStatus::Ok) return;
    // Numbers, strings and booleans stop here with Failed. Null, undefined and objects go on to
    // the converter, which can also report InvalidNative, and the constructor treats the two
    // outcomes differently.
    if (!f.args[i].isNullOrUndefined() && !f.args[i].isObject()) {
      status = ArgStatus::Failed;
      return;
    }
    // Picks the converter for the pointer type at position i and writes straight into that slot of
    // the tuple. After a failure the tuple may be partly filled, so callers read it only when the
    // status is Ok.
    status = jsb_shape::Arg<std::tuple_element_t<i, std::tuple<T*...>>>::convert(f, f.args[i], std::get<i>(out));
  };
  (one(std::integral_constant<size_t, I>{}), ...);
  // The comma fold above runs the indexes from left to right, so this is the status of the
  // leftmost bad argument, or Ok when there is none.
  return status;
}
}  // namespace

// new mx._Reader(), new mx._Reader(source) (null gives a default reader) or
// new mx._Reader(library, assigner, resolver, listener).
MX_NATIVE(js_mirelx_quarto_QRTReader_constructor) {
  MX_SITE("js_mirelx_quarto_QRTReader_constructor");
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  CallFrame f{cx, args};
  // Doubles as the success signal: it stays null unless an overload was chosen and its arguments
  // converted.
  QRTReader* made = nullptr;
  // Starts as Failed so that an unsupported count, such as 2 or 3, needs no branch of its own.
  // With no arguments it also stays Failed, which does no harm because success is judged by made.
  ArgStatus status = ArgStatus::Failed;
  if (argc == 1) {
    // The slot has the static type QRTReader*, so the constructor taking a pointer is chosen even
    // when the value is null.
    std::tuple<QRTReader*> a{nullptr};
    status = reader_args(f, a, std::index_sequence_for<QRTReader>{});
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a));
  } else if (argc == 4) {
    // The empty braces set all four pointers to null before conversion. Their order must match the
    // engine constructor's parameters, since they are passed on by position.
    std::tuple<NodeLoaderLibrary*, QRTMemberVariableAssigner*, QRTSelectorResolver*, NodeLoaderListener*> a{};
    status = reader_args(f, a, std::make_index_sequence<4>{});
    if (status == ArgStatus::Ok) made = new QRTReader(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a));
  } else if (argc == 0) {
    made = new QRTReader();
  }
  // Must stay ahead of the test on made: an object of the wrong class also leaves made null and
  // would otherwise be reported as a count failure.
  if (status == ArgStatus::InvalidNative) return native_fail_invalid_arg(cx, site);
  // Reached for unsupported counts and also for a primitive argument: new mx._Reader(7) has a
  // valid count, but 7 sets Failed and nothing is made.
  if (!made) return native_fail_count_plain(cx, site);
  // From here the new reader is in the hands of store_constructed, whose result is the
  // constructor's result. Nothing between the new and this call can return early once made is set.
  return jsb_shape::store_constructed<QRTReader>(cx, args, made, "mirelquarto::QRTReader");
}

namespace {
// The tables come after the adapters and written-out natives because their rows refer to those by
// name. A method added to a list above appears here without further edits.
MX_NAMED_METHOD_TABLE(kManagerMethods, MANAGER_METHODS)
MX_NAMED_METHOD_TABLE(kReaderMethods, READER_METHODS)
MX_NAMED_STATIC_TABLE(kReaderStatics, READER_STATICS)
}  // namespace

// Puts both classes on the mx object of the given global, creating that object if it is not there
// yet.
void js_mirelx_quarto_register_module(JSContext* cx, JS::HandleObject global) {
  // Rooted because registering classes allocates, and a garbage collection during that work could
  // otherwise move or free the object.
  JS::RootedObject ns(cx, get_or_create_child_object(cx, global, "mx"));
  // Without the namespace object neither class is registered, and the function returns no status
  // to its caller.
  if (!ns) return;
  // The first string is the name script uses and the second the native one, so they differ on
  // purpose. The null after the method table means the manager has no statics. Entries are matched
  // by position, so their order has to follow the struct.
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
  // Laid out like the manager's spec, except that it carries a statics table, which holds
  // setResolutionScale. The prototype pointer and the native type must both belong to the reader.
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
