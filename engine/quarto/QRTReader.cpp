/*
 * Builds a node tree from a JSON scene file, along with its animation sequences, callbacks and
 * outlets. The file reads resolve a path, load the bytes and hand them to readNodeGraphFromString,
 * which parses them and walks the result with a GraphBuilder. Sequences are read before nodes,
 * because a node's tracks refer to them by id. The walk collects its findings in one ReadState; a
 * failure notes a reason, unwinds and leaves the reader's earlier results as they were. On success
 * the results move into the reader and its animation manager, the deferred assigners and listeners
 * run, and the auto-play sequence starts last.
 */
#include "quarto/QRTReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Data.h"
#include "base/Director.h"
#include "base/Log.h"
#include "mxjson/SafeParse.h"
#include "platform/FileUtils.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTSequence.h"
#include "rapidjson/document.h"

using mirel2d::Node;
using mirel2d::Ref;
using mirel2d::Value;
using Json = rapidjson::Value;
using L = mirelquarto::QRTReaderLimits;

namespace mirelquarto {

namespace {
// One value shared by all readers in the process. readAnimated multiplies it into position
// keyframes while reading, so a later change leaves keyframes already built as they are.
float resolution_scale = 1.0f;
}

// Everything one read makes; committed to the reader and the manager only
// when the whole file was accepted.
struct QRTReader::ReadState {
  // Points at a local of readNodeGraphFromString and is good only while that call runs. The
  // channel readers find their JSON through it.
  const Json* doc = nullptr;
  std::string error;
  // Counts over the whole tree, not per level, so kMaxNodes bounds the file as a whole.
  int nodes = 0;
  // Null when the caller gave no owner. Owner outlets can then be served only by the reader's
  // assigner, and owner callbacks only by the reader's resolver or the document root.
  Ref* owner = nullptr;
  // The first node made, which is the outermost one because readNode sets this before it reads any
  // children. The target "document" means this node.
  Node* root = nullptr;
  mirel2d::RefPtr<QRTAnimationManager> manager;
  // Filled by readSequences, then used to check autoPlaySequenceId.
  std::set<int> sequenceIds;
  // Names and nodes are parallel lists: entry i of one belongs to entry i of the other. The events
  // list gets an entry only for "control" callbacks, so it does not line up with the names by
  // index.
  mirel2d::ValueVector ownerCallbackNames, ownerCallbackEvents, ownerOutletNames;
  mirel2d::Vector<Node*> ownerCallbackNodes, ownerOutletNodes;
  mirel2d::ValueVector docCallbackNames, docCallbackEvents, docOutletNames;
  mirel2d::Vector<Node*> docCallbackNodes, docOutletNodes;
  // A node's outlet is queued before its children are read and its listener after them. For a root
  // with one child the order is root outlet, child outlet, child listener, root listener.
  std::vector<std::function<void()>> onCommit;  // assigners and listeners, in file order

  // The first reason wins, so callers may call fail again while unwinding without hiding the real
  // cause. Returning false lets a check report and leave in one statement.
  bool fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }
};

namespace {

// Takes the length from the JSON value, so text with a zero byte inside is copied whole.
std::string str(const Json& v) { return std::string(v.GetString(), v.GetStringLength()); }

// Every key of obj is one of the allowed ones.
bool only_keys(const Json& obj, std::initializer_list<const char*> allowed, const char* where, std::string* unknown) {
  for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
    bool known = false;
    for (const char* key : allowed) known = known || std::strcmp(key, it->name.GetString()) == 0;
    if (!known) {
      *unknown = std::string("unknown key \"") + it->name.GetString() + "\" in " + where;
      return false;
    }
  }
  return true;
}

// obj must already be known to be an object, since FindMember asserts on other types; callers test
// IsObject first. The result points into the document and is valid only as long as it is.
const Json* member(const Json& obj, const char* key) {
  auto it = obj.FindMember(key);
  return it == obj.MemberEnd() ? nullptr : &it->value;
}

// Accepts a null pointer, so the result of member can be passed straight in. The length is in
// bytes, and the last test refuses a zero byte inside the text: such a name would be cut short
// where it is passed on as a C string.
bool short_string(const Json* v) {
  return v && v->IsString() && v->GetStringLength() > 0 && v->GetStringLength() <= L::kMaxNameLength &&
         std::strlen(v->GetString()) == v->GetStringLength();
}

// The test is written as a negated range so that a NaN fails it too. *out is left untouched on
// failure.
bool time_value(const Json* v, float limit, float* out) {
  if (!v || !v->IsNumber()) return false;
  const double d = v->GetDouble();
  if (!(d >= 0 && d <= limit)) return false;
  *out = static_cast<float>(d);
  return true;
}

// The bound holds for both signs, and a NaN fails the comparison.
bool plain_number(const Json& v) { return v.IsNumber() && std::fabs(v.GetDouble()) <= L::kMaxMagnitude; }

// A keyframe value as an engine value; NONE for a shape no property has.
Value json_to_value(const Json& v) {
  if (v.IsBool()) return Value(v.GetBool());
  if (plain_number(v)) return Value(v.GetDouble());
  // A longer array falls through to NONE, and a single bad element discards the whole array. An
  // empty array gives an empty vector, which is left to qrt_value_fits to judge.
  if (v.IsArray() && v.Size() <= 4) {
    mirel2d::ValueVector out;
    for (const Json& e : v.GetArray()) {
      if (!plain_number(e)) return Value();
      out.emplace_back(e.GetDouble());
    }
    return Value(std::move(out));
  }
  return Value();
}

// v must hold a vector. With a unit of 2, [10, 20] becomes [20, 40].
Value scaled(const Value& v, float unit) {
  mirel2d::ValueVector out;
  for (const Value& e : v.asValueVector()) out.emplace_back(e.asDouble() * unit);
  return Value(std::move(out));
}

// Returns the first sequence with this id. readSequences has made sure that ids are unique before
// the channels are looked up this way, so the first match is the right one.
const Json* sequence_json(const Json* doc, int id) {
  const Json* seqs = doc ? member(*doc, "sequences") : nullptr;
  if (!seqs || !seqs->IsArray()) return nullptr;
  for (const Json& s : seqs->GetArray()) {
    const Json* sid = s.IsObject() ? member(s, "id") : nullptr;
    if (sid && sid->IsInt() && sid->GetInt() == id) return &s;
  }
  return nullptr;
}

// A channel's keyframes, each checked by make(json, keyframe); false with the
// reason in *error.
template <class Make>
bool read_channel(const Json* list, QRTSequence* seq, const char* what, QRTSequenceProperty** out, std::string* error,
                  Make&& make) {
  *out = nullptr;
  // An absent channel is no error: the call succeeds with *out null, and the sequence is given a
  // null channel.
  if (!list) return true;
  const std::string where = std::string(what) + " of sequence \"" + seq->getName() + "\"";
  if (!list->IsArray() || list->Size() > static_cast<unsigned>(L::kMaxKeyframes)) {
    *error = where + " must be an array of at most " + std::to_string(L::kMaxKeyframes) + " keyframes";
    return false;
  }
  // Built locally and handed to *out only once every keyframe has passed, so a caller never gets
  // half a channel.
  auto* channel = QRTSequenceProperty::create();
  channel->setName(what);
  float last = 0.0f;
  for (const Json& k : list->GetArray()) {
    float time = 0.0f;
    // Equal times are allowed, only a step back is refused: in a 2 s sequence 0, 0.5, 0.5, 1
    // passes, while 0.5, 0.25 fails at the second keyframe.
    if (!k.IsObject() || !time_value(member(k, "time"), seq->getDuration(), &time) || time < last) {
      *error = where + ": each keyframe needs a time within the sequence, in order";
      return false;
    }
    last = time;
    auto* key = QRTKeyframe::create();
    key->setTime(time);
    if (!make(k, key)) {
      *error = where + ": malformed keyframe";
      return false;
    }
    channel->getKeyframes().pushBack(key);
  }
  *out = channel;
  return true;
}

}  // namespace

QRTReader::QRTReader(NodeLoaderLibrary* library, QRTMemberVariableAssigner* assigner, QRTSelectorResolver* resolver,
                     NodeLoaderListener* listener)
    : _library(library ? library : NodeLoaderLibrary::getInstance()),
      _assigner(assigner),
      _resolver(resolver),
      _listener(listener) {}

// Copies the configuration but not the results: the source's animation manager, owner lists and
// any read under way stay with it. A null source gives a default reader.
QRTReader::QRTReader(QRTReader* source) : QRTReader() {
  if (!source) return;
  _library = source->_library;
  _assigner = source->_assigner;
  _resolver = source->_resolver;
  _listener = source->_listener;
  _rootPath = source->_rootPath;
}

QRTReader::QRTReader() : QRTReader(NodeLoaderLibrary::getInstance()) {}
QRTReader::~QRTReader() = default;

void QRTReader::setAnimationManager(QRTAnimationManager* manager) { _animationManager.reset(manager); }

// Without a manager the events are dropped, not kept for a later one.
void QRTReader::addDocumentCallbackControlEvents(int events) {
  if (_animationManager) _animationManager->addDocumentCallbackControlEvents(events);
}

void QRTReader::setResolutionScale(float scale) {
  // The negated comparison also catches NaN, and isfinite catches infinity. A refused value leaves
  // the previous scale in force.
  if (!(scale > 0) || !std::isfinite(scale)) {
    mirel2d::log("QRTReader: resolution scale must be a positive number");
    return;
  }
  resolution_scale = scale;
}

float QRTReader::getResolutionScale() { return resolution_scale; }

std::string QRTReader::readUTF8() { return std::string(); }

// Usable only during a read, since it finds its JSON through _reading and the sequence's id. With
// no read or no such id it returns false without noting a reason, which is why readSequences has a
// fallback message.
bool QRTReader::readCallbackKeyframesForSeq(QRTSequence* seq) {
  const Json* s = _reading && seq ? sequence_json(_reading->doc, seq->getSequenceId()) : nullptr;
  if (!s) return false;
  QRTSequenceProperty* channel = nullptr;
  QRTAnimationManager* manager = _reading->manager.get();
  std::vector<std::string> keys;
  bool ok = read_channel(member(*s, "callbacks"), seq, "callbacks", &channel, &_reading->error,
                         [&](const Json& k, QRTKeyframe* key) {
                           const Json* name = member(k, "name");
                           const Json* target = member(k, "target");
                           std::string unknown;
                           if (!only_keys(k, {"time", "name", "target"}, "a callback keyframe", &unknown) ||
                               !short_string(name) || !short_string(target))
                             return false;
                           const std::string t = str(*target);
                           if (t != "owner" && t != "document") return false;
                           // Target and name are joined, for example "owner:onHit". The same text
                           // becomes the keyframe's value and the key registered with the manager,
                           // so the two must stay identical.
                           keys.push_back(t + ":" + str(*name));
                           key->setValue(Value(keys.back()));
                           return true;
                         });
  if (!ok) return false;
  // Registration waits until the whole channel has passed, so a malformed keyframe leaves no
  // callbacks of this channel in the manager.
  for (const std::string& key : keys) manager->addKeyframeCallback(key);
  seq->setCallbackChannel(channel);
  return true;
}

bool QRTReader::readSoundKeyframesForSeq(QRTSequence* seq) {
  const Json* s = _reading && seq ? sequence_json(_reading->doc, seq->getSequenceId()) : nullptr;
  if (!s) return false;
  QRTSequenceProperty* channel = nullptr;
  bool ok = read_channel(member(*s, "sounds"), seq, "sounds", &channel, &_reading->error,
                         [&](const Json& k, QRTKeyframe* key) {
                           std::string unknown;
                           const Json* file = member(k, "file");
                           if (!only_keys(k, {"time", "file", "pitch", "pan", "gain"}, "a sound keyframe", &unknown) ||
                               !short_string(file))
                             return false;
                           mirel2d::ValueMap cue;
                           // The root path is joined in now, so changing it later does not affect
                           // cues already read.
                           cue["file"] = Value(_rootPath + str(*file));
                           // These numbers are optional. An absent one stays out of the cue
                           // instead of getting a default here, but one that is present and not a
                           // finite number refuses the keyframe.
                           for (const char* k2 : {"pitch", "pan", "gain"}) {
                             const Json* n = member(k, k2);
                             if (!n) continue;
                             if (!n->IsNumber() || !std::isfinite(n->GetDouble())) return false;
                             cue[k2] = Value(n->GetDouble());
                           }
                           key->setValue(Value(std::move(cue)));
                           return true;
                         });
  if (ok) seq->setSoundChannel(channel);
  return ok;
}

namespace {

// The parts of a read that walk the file; each returns false after noting why.
class GraphBuilder {
 public:
  GraphBuilder(QRTReader* reader, QRTReader::ReadState& st) : _reader(reader), _st(st) {}

  // Works in two passes: the first checks and makes the sequences, the second reads their
  // channels, which are looked up by id and so need ids already known to be unique. After a
  // failure out may be partly filled, and the caller drops it.
  bool readSequences(const Json& doc, mirel2d::Vector<QRTSequence*>& out) {
    const Json* seqs = member(doc, "sequences");
    if (!seqs) return true;
    if (!seqs->IsArray() || seqs->Size() > static_cast<unsigned>(L::kMaxSequences))
      return _st.fail("\"sequences\" must be an array of at most " + std::to_string(L::kMaxSequences));
    std::set<std::string> names;
    for (const Json& s : seqs->GetArray()) {
      std::string unknown;
      if (!s.IsObject()) return _st.fail("a sequence must be an object");
      if (!only_keys(s, {"id", "name", "duration", "chainedSequenceId", "callbacks", "sounds"}, "a sequence", &unknown))
        return _st.fail(unknown);
      const Json* id = member(s, "id");
      const Json* name = member(s, "name");
      const Json* duration = member(s, "duration");
      const Json* chained = member(s, "chainedSequenceId");
      float length = 0.0f;
      if (!id || !id->IsInt() || id->GetInt() < 0) return _st.fail("a sequence needs an \"id\" of 0 or more");
      if (!short_string(name)) return _st.fail("a sequence needs a \"name\"");
      if (!time_value(duration, 3600.0f, &length)) return _st.fail("a sequence needs a \"duration\" of 0 to 3600 s");
      if (chained && (!chained->IsInt() || chained->GetInt() < -1))
        return _st.fail("\"chainedSequenceId\" must be a sequence id or -1");
      // insert tells whether the value was new, so checking and recording are one step. Ids 0 and
      // 1 that are both named "a" fail on the name.
      if (!_st.sequenceIds.insert(id->GetInt()).second || !names.insert(str(*name)).second)
        return _st.fail("sequence ids and names must be unique");
      auto* seq = QRTSequence::create();
      seq->setSequenceId(id->GetInt());
      seq->setName(str(*name));
      seq->setDuration(length);
      // -1 means that no sequence follows, the same as leaving the key out.
      seq->setChainedSequenceId(chained ? chained->GetInt() : -1);
      out.pushBack(seq);
    }
    for (QRTSequence* seq : out)
      if (!_reader->readCallbackKeyframesForSeq(seq) || !_reader->readSoundKeyframesForSeq(seq))
        return _st.fail(_st.error.empty() ? "malformed channel" : _st.error);
    return checkChains(out);
  }

  // Makes one node, applies its properties, then its outlet, callbacks and tracks, and recurses
  // into its children. Null means the reason is already in _st, so a failing child only has to
  // unwind. The root has depth 0, and a depth equal to kMaxDepth is still accepted.
  Node* readNode(const Json& n, Node* parent, int depth) {
    if (depth > L::kMaxDepth) return fail("nesting deeper than " + std::to_string(L::kMaxDepth));
    if (++_st.nodes > L::kMaxNodes) return fail("more than " + std::to_string(L::kMaxNodes) + " nodes");
    if (!n.IsObject()) return fail("a node must be an object");
    std::string unknown;
    if (!only_keys(n, {"class", "properties", "memberVar", "callbacks", "children", "animated"}, "a node", &unknown))
      return fail(unknown);
    const Json* cls = member(n, "class");
    if (!cls || !cls->IsString()) return fail("a node needs a \"class\" string");
    const std::string className = str(*cls);
    NodeLoader* loader = _reader->getNodeLoaderLibrary()->getNodeLoader(className.c_str());
    if (!loader) return fail("unknown class \"" + className + "\"");
    mirel2d::RefPtr<Node> node(loader->loadNode(parent, _reader));
    if (!node) return fail("class \"" + className + "\" made no node");
    // Has to happen before outlets and callbacks are read, because the root's own ones may already
    // name "document" as their target.
    if (!_st.root) _st.root = node.get();
    if (const Json* props = member(n, "properties")) {
      if (!props->IsObject()) return fail("\"properties\" must be an object");
      for (auto it = props->MemberBegin(); it != props->MemberEnd(); ++it) {
        std::string error;
        if (!loader->onHandleProp(node.get(), str(it->name), it->value, _reader, &error))
          return fail(className + ": " + error);
      }
    }
    // Comes after the properties, because readAnimated stores the node's current property values
    // as base values and these should be the ones the file sets.
    if (!readOutlet(n, node.get()) || !readCallbacks(n, node.get(), loader) || !readAnimated(n, node.get()))
      return nullptr;
    if (const Json* children = member(n, "children")) {
      if (!children->IsArray()) return fail("\"children\" must be an array");
      for (const Json& c : children->GetArray()) {
        Node* child = readNode(c, node.get(), depth + 1);
        if (!child) return nullptr;
        // A child joins its parent once its own subtree is complete, so the tree is put together
        // from the leaves up.
        node->addChild(child);
      }
    }
    Node* made = node.get();
    // A node that is itself a listener hears about its own loading; the reader's listener is used
    // only for nodes that are not.
    NodeLoaderListener* listener = dynamic_cast<NodeLoaderListener*>(made);
    if (!listener) listener = _reader->getNodeLoaderListener();
    // The queued call holds both node and loader, so neither can go away before the commit, even
    // if an earlier callback changes the loader library.
    mirel2d::RefPtr<NodeLoader> keepLoader(loader);
    if (listener)
      _st.onCommit.push_back([listener, node, keepLoader]() { listener->onNodeLoaded(node.get(), keepLoader.get()); });
    return made;
  }

 private:
  Node* fail(std::string why) {
    _st.fail(std::move(why));
    return nullptr;
  }

  // Sequences chain to known ids, and following the chain never comes back.
  bool checkChains(const mirel2d::Vector<QRTSequence*>& seqs) {
    std::map<int, int> next;
    for (QRTSequence* s : seqs) next[s->getSequenceId()] = s->getChainedSequenceId();
    for (const auto& e : next) {
      if (e.second != -1 && !next.count(e.second))
        return _st.fail("sequence " + std::to_string(e.first) + " chains to unknown sequence " +
                        std::to_string(e.second));
      int at = e.first;
      // Bounds the walk by the number of entries. With 1 chained to 2 and 2 back to 1, at goes 2,
      // 1, 2, and the next pass has steps at 3, above the size of 2, so the cycle is reported
      // instead of looping forever.
      for (size_t steps = 0; at != -1; ++steps) {
        if (steps > next.size()) return _st.fail("sequence " + std::to_string(e.first) + " chains into a cycle");
        at = next[at];
      }
    }
    return true;
  }

  // Returns the target name ("owner" or "document") of a callback or outlet.
  bool targetOf(const Json& obj, std::string* target) {
    const Json* t = member(obj, "target");
    if (!short_string(t)) return false;
    *target = str(*t);
    return *target == "owner" || *target == "document";
  }

  bool readOutlet(const Json& n, Node* node) {
    const Json* mv = member(n, "memberVar");
    if (!mv) return true;
    std::string unknown, target;
    // The order of the tests matters: only_keys and targetOf both need an object, so IsObject has
    // to come first.
    if (!mv->IsObject() || !only_keys(*mv, {"target", "name"}, "memberVar", &unknown) || !targetOf(*mv, &target) ||
        !short_string(member(*mv, "name")))
      return _st.fail("\"memberVar\" must be {target: \"owner\"|\"document\", name}");
    const std::string name = str(*member(*mv, "name"));
    const bool owner = target == "owner";
    (owner ? _st.ownerOutletNames : _st.docOutletNames).emplace_back(name);
    (owner ? _st.ownerOutletNodes : _st.docOutletNodes).pushBack(node);
    Ref* targetObj = owner ? _st.owner : _st.root;
    // The target itself is asked first. The reader's assigner is second and serves owner outlets
    // only, so a document outlet can be taken by nobody but the root.
    QRTMemberVariableAssigner* assigners[2] = {dynamic_cast<QRTMemberVariableAssigner*>(targetObj),
                                               owner ? _reader->getMemberVariableAssigner() : nullptr};
    mirel2d::RefPtr<Node> keep(node);
    // Runs at commit, so a refused file never touches the owner's variables. The first assigner
    // that returns true ends the search, and the captured reference keeps the node until then.
    _st.onCommit.push_back([assigners, targetObj, name, keep]() {
      for (QRTMemberVariableAssigner* a : assigners)
        if (a && a->onAssignQRTOutletVariable(targetObj, name.c_str(), keep.get())) return;
    });
    return true;
  }

  bool readCallbacks(const Json& n, Node* node, NodeLoader* loader) {
    const Json* list = member(n, "callbacks");
    if (!list) return true;
    if (!list->IsArray() || list->Size() > static_cast<unsigned>(L::kMaxCallbacks))
      return _st.fail("\"callbacks\" must be an array of at most " + std::to_string(L::kMaxCallbacks));
    for (const Json& cb : list->GetArray()) {
      std::string unknown, target;
      if (!cb.IsObject() || !only_keys(cb, {"selector", "target", "kind", "events"}, "a callback", &unknown))
        return _st.fail(unknown.empty() ? "a callback must be an object" : unknown);
      const Json* selector = member(cb, "selector");
      const Json* kind = member(cb, "kind");
      const Json* events = member(cb, "events");
      if (!short_string(selector) || !targetOf(cb, &target) || !short_string(kind))
        return _st.fail("a callback needs a \"selector\", a \"target\" (owner or document) and a \"kind\"");
      const bool control = str(*kind) == "control";
      if (!control && str(*kind) != "block") return _st.fail("callback kind must be \"block\" or \"control\"");
      if (events && (!events->IsInt() || events->GetInt() < 0))
        return _st.fail("callback \"events\" must be an event mask");
      const int mask = events ? events->GetInt() : 0;
      // A trial call with an empty handler: the loader's answer tells whether this class takes
      // this kind of callback, before anything is recorded or bound.
      const bool accepted =
          control ? loader->onHandleBlockControl(node, nullptr, mask) : loader->onHandleBlock(node, nullptr);
      if (!accepted)
        return _st.fail(std::string("this class takes no ") + (control ? "control" : "block") + " callbacks");
      const std::string name = str(*selector);
      const bool owner = target == "owner";
      (owner ? _st.ownerCallbackNames : _st.docCallbackNames).emplace_back(name);
      (owner ? _st.ownerCallbackNodes : _st.docCallbackNodes).pushBack(node);
      if (control) (owner ? _st.ownerCallbackEvents : _st.docCallbackEvents).emplace_back(mask);
      // A selector that nobody resolves is no error. The node is left without a bound handler and
      // the read goes on.
      bind(node, loader, owner ? _st.owner : _st.root, name, control, mask);
    }
    return true;
  }

  // Asks the target, then the reader's resolver, then the document root to
  // resolve the selector, and installs the first handler found.
  void bind(Node* node, NodeLoader* loader, Ref* target, const std::string& name, bool control, int mask) {
    // Each entry pairs a resolver with the object it is asked about. The reader's resolver is
    // asked about the callback's own target, not about itself. For a "document" callback the first
    // and third entries are the same object.
    std::pair<QRTSelectorResolver*, Ref*> tries[3] = {{dynamic_cast<QRTSelectorResolver*>(target), target},
                                                      {_reader->getSelectorResolver(), target},
                                                      {dynamic_cast<QRTSelectorResolver*>(_st.root), _st.root}};
    for (auto& t : tries) {
      QRTSelectorResolver* resolver = t.first;
      if (!resolver) continue;
      if (control) {
        SEL_QRTControlHandler sel = resolver->onResolveQRTBlockControlSelector(t.second, name.c_str());
        // A selector alone is not enough: without an object to call it on, the search moves to the
        // next entry.
        Ref* on = sel ? resolver->handlerTargetFor(t.second) : nullptr;
        if (!on) continue;
        // The resolver may name an object other than the one it was asked about. Nothing here
        // keeps such an object alive, so the handler holds a reference to it.
        if (on != t.second) {
          mirel2d::RefPtr<Ref> own(on);
          loader->onHandleBlockControl(
              node, [own, sel](Ref* sender, int e) { (own.get()->*sel)(sender, e); }, mask);
        } else {
          loader->onHandleBlockControl(
              node, [on, sel](Ref* sender, int e) { (on->*sel)(sender, e); }, mask);
        }
        return;
      }
      SEL_MenuHandler sel = resolver->onResolveQRTBlockSelector(t.second, name.c_str());
      Ref* on = sel ? resolver->handlerTargetFor(t.second) : nullptr;
      if (!on) continue;
      if (on != t.second) {
        mirel2d::RefPtr<Ref> own(on);
        loader->onHandleBlock(node, [own, sel](Ref* sender) { (own.get()->*sel)(sender); });
      } else {
        // The owner or the root outlives its tree's callbacks; holding it would make a cycle.
        loader->onHandleBlock(node, [on, sel](Ref* sender) { (on->*sel)(sender); });
      }
      return;
    }
  }

  bool readAnimated(const Json& n, Node* node) {
    const Json* animated = member(n, "animated");
    if (!animated) return true;
    if (!animated->IsObject()) return _st.fail("\"animated\" must be an object of sequence ids");
    const float unit = QRTReader::getResolutionScale();
    QRTAnimationManager::NodeTracks tracks;
    for (auto s = animated->MemberBegin(); s != animated->MemberEnd(); ++s) {
      const std::string idText = str(s->name);
      // Sequence ids are ints: a wider value names no sequence (it must not be truncated into one).
      char* end = nullptr;
      // strtoll sets errno on overflow but does not clear it on success, so an old error would
      // make a good id look out of range.
      errno = 0;
      const long long wide = std::strtoll(idText.c_str(), &end, 10);
      const bool inRange = errno == 0 && wide >= 0 && wide <= std::numeric_limits<int>::max();
      const int id = inRange ? static_cast<int>(wide) : -1;
      const QRTSequence* seq = nullptr;
      // The whole text must be a number: "12" gives 12, while "12a" stops at the a and is refused.
      // "4294967297" is above the int limit and refused, where a plain cast would typically have
      // made it 1.
      if (!idText.empty() && !*end && inRange) {
        for (QRTSequence* q : _st.manager->getSequences())
          if (q->getSequenceId() == id) seq = q;
      }
      if (!seq) return _st.fail("\"animated\" names unknown sequence \"" + idText + "\"");
      if (!s->value.IsObject()) return _st.fail("the tracks of a sequence must be an object");
      for (auto p = s->value.MemberBegin(); p != s->value.MemberEnd(); ++p) {
        const std::string prop = str(p->name);
        if (!qrt_animatable(prop)) return _st.fail("property \"" + prop + "\" cannot be animated");
        const Json& keys = p->value;
        if (!keys.IsArray() || keys.Empty() || keys.Size() > static_cast<unsigned>(L::kMaxKeyframes))
          return _st.fail("track \"" + prop + "\" must be an array of 1 to " + std::to_string(L::kMaxKeyframes) +
                          " keyframes");
        auto* track = QRTSequenceProperty::create();
        track->setName(prop);
        float last = 0.0f;
        for (const Json& k : keys.GetArray()) {
          if (!readKeyframe(k, prop, seq->getDuration(), unit, &last, track)) return false;
        }
        tracks[id][prop] = mirel2d::RefPtr<QRTSequenceProperty>(track);
        // Records the value the node has now, before a sequence has changed it.
        _st.manager->setBaseValue(qrt_read_property(node, prop), node, prop);
      }
    }
    _st.manager->addNode(node, tracks);
    return true;
  }

  // Checks one keyframe and appends it to track. last carries the previous time from call to call,
  // starting at 0 for each track.
  bool readKeyframe(const Json& k, const std::string& prop, float duration, float unit, float* last,
                    QRTSequenceProperty* track) {
    std::string unknown;
    float time = 0.0f;
    if (!k.IsObject() || !only_keys(k, {"time", "value", "easing"}, "a keyframe", &unknown))
      return _st.fail(unknown.empty() ? "a keyframe must be an object" : unknown);
    if (!time_value(member(k, "time"), duration, &time) || time < *last)
      return _st.fail("keyframes of \"" + prop + "\" need times within the sequence, in order");
    *last = time;
    const Json* value = member(k, "value");
    // A missing value becomes NONE, the same as a shape that cannot be converted, so one check
    // below covers both.
    Value v = value ? json_to_value(*value) : Value();
    if (!qrt_value_fits(prop, v)) return _st.fail("a keyframe value does not fit property \"" + prop + "\"");
    // scaled reads the value as a vector, so it must come after the fit check. Other properties
    // are stored just as the file gives them.
    if (prop == "position") v = scaled(v, unit);
    auto* key = QRTKeyframe::create();
    key->setTime(time);
    key->setValue(v);
    if (const Json* easing = member(k, "easing")) {
      // An easing is either a plain name or an object with a type and an optional rate. In the
      // short form the value itself is the type and there is no rate.
      const Json* type = easing->IsObject() ? member(*easing, "type") : easing;
      const Json* rate = easing->IsObject() ? member(*easing, "rate") : nullptr;
      QRTEasing e = QRTEasing::Linear;
      if (!type || !type->IsString() || !qrt_easing_named(str(*type), &e) ||
          (rate && (!rate->IsNumber() || !(rate->GetDouble() > 0 && rate->GetDouble() < 100))) ||
          (easing->IsObject() && !only_keys(*easing, {"type", "rate"}, "an easing", &unknown)))
        return _st.fail("unknown easing in a keyframe of \"" + prop + "\"");
      key->setEasingType(e);
      // 0 stands for no rate given. It cannot be confused with a rate from the file, which has to
      // be above 0 and below 100.
      key->setEasingOpt(rate ? static_cast<float>(rate->GetDouble()) : 0.0f);
    }
    track->getKeyframes().pushBack(key);
    return true;
  }

  QRTReader* _reader;
  QRTReader::ReadState& _st;
};

}  // namespace

Node* QRTReader::readNodeGraphFromFile(const char* file) { return readNodeGraphFromFile(file, nullptr); }

Node* QRTReader::readNodeGraphFromFile(const char* file, Ref* owner) {
  mirel2d::Size size;
  // With no director the size keeps its default value; peekInstance is asked so that the read can
  // go on without one.
  if (mirel2d::Director* director = mirel2d::Director::peekInstance()) size = director->getWinSize();
  return readNodeGraphFromFile(file, owner, size);
}

Node* QRTReader::readNodeGraphFromFile(const char* file, Ref* owner, const mirel2d::Size& size) {
  const std::string name = _rootPath + (file ? file : "");
  auto* files = mirel2d::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(name);
  // The tests on file itself are needed because for a null or empty name the text looked up is
  // just the root path, which may well exist.
  if (!file || !*file || path.empty() || !files->isFileExist(path)) {
    mirel2d::log("QRTReader: %s: no such scene file", name.c_str());
    return nullptr;
  }
  // Checked before loading, so an oversized file is not pulled into memory. The check is repeated
  // on the bytes received, since these need not match the reported size.
  if (files->getFileSize(path) > L::kMaxFileBytes) {
    mirel2d::log("QRTReader: %s: larger than %ld bytes", name.c_str(), L::kMaxFileBytes);
    return nullptr;
  }
  mirel2d::Data data = files->getDataFromFile(path);
  if (data.getSize() > L::kMaxFileBytes) {
    mirel2d::log("QRTReader: %s: larger than %ld bytes", name.c_str(), L::kMaxFileBytes);
    return nullptr;
  }
  std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
  return readNodeGraphFromString(text, name, owner, size);
}

Node* QRTReader::readNodeGraphFromString(const std::string& text, const std::string& name, Ref* owner,
                                         const mirel2d::Size& size) {
  // One read at a time per reader. Loaders are handed this reader during the walk, and a nested
  // read through it would replace the state that the outer one is still filling.
  if (_reading) {
    mirel2d::log("QRTReader: %s: this reader is already reading a file", name.c_str());
    return nullptr;
  }
  // Repeated here because text can also arrive without passing through the file functions.
  if (text.size() > static_cast<size_t>(L::kMaxFileBytes)) {
    mirel2d::log("QRTReader: %s: larger than %ld bytes", name.c_str(), L::kMaxFileBytes);
    return nullptr;
  }
  rapidjson::Document doc;
  std::string problem;
  if (!mxjson::parse<rapidjson::kParseValidateEncodingFlag>(doc, text.data(), text.size(), &problem)) {
    mirel2d::log("QRTReader: %s: %s", name.c_str(), problem.c_str());
    return nullptr;
  }
  ReadState st;
  st.doc = &doc;
  st.owner = owner;
  st.manager = mirel2d::RefPtr<QRTAnimationManager>(new QRTAnimationManager());
  // The RefPtr holds its own reference, so the one that came with new is given up here. Otherwise
  // the manager would never be freed.
  st.manager->release();
  st.manager->setRootContainerSize(size);
  _reading = &st;
  mirel2d::RefPtr<Node> root;
  // A lambda, so that a failed check can leave the walk with a plain return and still reach the
  // line that clears _reading. The casts to void drop the false from fail, since the lambda
  // returns nothing.
  [&]() {
    std::string unknown;
    if (!doc.IsObject()) return (void)st.fail("a scene file is one JSON object");
    if (!only_keys(doc, {"version", "root", "sequences", "autoPlaySequenceId", "documentControllerName"},
                   "the document", &unknown))
      return (void)st.fail(unknown);
    const Json* version = member(doc, "version");
    // A file without a version is read as version 1.
    if (version && !(version->IsInt() && version->GetInt() == 1)) return (void)st.fail("unsupported \"version\"");
    const Json* autoPlay = member(doc, "autoPlaySequenceId");
    const Json* controller = member(doc, "documentControllerName");
    const Json* rootJson = member(doc, "root");
    if (controller && !controller->IsString()) return (void)st.fail("\"documentControllerName\" must be a string");
    if (!rootJson) return (void)st.fail("no \"root\" node");
    mirel2d::Vector<QRTSequence*> seqs;
    GraphBuilder builder(this, st);
    if (!builder.readSequences(doc, seqs)) return;
    // Must come before readNode, because readAnimated looks up the ids in a node's tracks among
    // the manager's sequences.
    st.manager->setSequences(seqs);
    // Can only be checked once the sequences are read. -1, or no key at all, means that nothing
    // starts by itself.
    if (autoPlay && (!autoPlay->IsInt() || (autoPlay->GetInt() != -1 && !st.sequenceIds.count(autoPlay->GetInt()))))
      return (void)st.fail("\"autoPlaySequenceId\" names no sequence");
    st.manager->setAutoPlaySequenceId(autoPlay ? autoPlay->GetInt() : -1);
    if (controller) st.manager->setDocumentControllerName(str(*controller));
    root.reset(builder.readNode(*rootJson, nullptr, 0));
  }();
  // Cleared on success and failure alike, while st and doc still exist, so that no pointer to
  // these locals outlives the call.
  _reading = nullptr;
  if (!root) {
    mirel2d::log("QRTReader: %s: %s", name.c_str(), st.error.empty() ? "refused" : st.error.c_str());
    return nullptr;
  }
  QRTAnimationManager* manager = st.manager.get();
  manager->attachToRoot(root.get());
  manager->addNode(root.get(), {});
  // Document callbacks and outlets go to the manager, while the owner's go to the reader's own
  // lists further down.
  for (size_t i = 0; i < st.docCallbackNames.size(); ++i) {
    manager->addDocumentCallbackName(st.docCallbackNames[i].asString());
    manager->addDocumentCallbackNode(st.docCallbackNodes.at(i));
  }
  // Needs a loop of its own because only control callbacks have an event mask. With two block
  // callbacks and one control callback there are three names but one mask.
  for (const Value& e : st.docCallbackEvents) manager->addDocumentCallbackControlEvents(e.asInt());
  for (size_t i = 0; i < st.docOutletNames.size(); ++i) {
    manager->addDocumentOutletName(st.docOutletNames[i].asString());
    manager->addDocumentOutletNode(st.docOutletNodes.at(i));
  }
  // These members are replaced before the deferred calls run, so a listener that queries the
  // reader sees the results of this file.
  _ownerCallbackNames = std::move(st.ownerCallbackNames);
  _ownerCallbackNodes = std::move(st.ownerCallbackNodes);
  _ownerCallbackControlEvents = std::move(st.ownerCallbackEvents);
  _ownerOutletNames = std::move(st.ownerOutletNames);
  _ownerOutletNodes = std::move(st.ownerOutletNodes);
  _animationManager = st.manager;
  _managers = mirel2d::Vector<QRTAnimationManager*>();
  _managers.pushBack(manager);
  _managedNodes = mirel2d::Vector<Node*>();
  _managedNodes.pushBack(root.get());
  // _reading is null by now, so a callback may use this reader for another file, which on success
  // replaces the members set above. The locals root and st still hold this file's node and
  // manager.
  for (auto& f : st.onCommit) f();
  // Comes last so that outlets are assigned and listeners told before a sequence starts and can
  // reach its callback keyframes.
  if (manager->getAutoPlaySequenceId() != -1)
    manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0.0f);
  // The local RefPtr lets go on return. The extra retain, paired with autorelease, keeps the node
  // alive for the caller, who must retain it or add it to a parent to keep it longer.
  root->retain();
  root->autorelease();
  return root.get();
}

mirel2d::Scene* QRTReader::createSceneWithNodeGraphFromFile(const char* file) {
  return createSceneWithNodeGraphFromFile(file, nullptr);
}

mirel2d::Scene* QRTReader::createSceneWithNodeGraphFromFile(const char* file, Ref* owner) {
  Node* node = readNodeGraphFromFile(file, owner);
  // The reason has already been logged by the read, so null is passed on without another message.
  if (!node) return nullptr;
  mirel2d::Scene* scene = mirel2d::Scene::create();
  if (scene) scene->addChild(node);
  return scene;
}

mirel2d::Scene* QRTReader::createSceneWithNodeGraphFromFile(const char* file, Ref* owner, const mirel2d::Size& size) {
  Node* node = readNodeGraphFromFile(file, owner, size);
  if (!node) return nullptr;
  mirel2d::Scene* scene = mirel2d::Scene::create();
  // Adding the node gives it a parent that keeps it. If no scene could be made, null is returned
  // and the node is left to its autorelease.
  if (scene) scene->addChild(node);
  return scene;
}

}  // namespace mirelquarto
