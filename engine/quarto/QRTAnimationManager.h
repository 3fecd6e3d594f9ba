#pragma once
// Plays a scene file's sequences on the nodes read from it: each animated
// property becomes one engine action that walks its keyframes with their
// easing; callback and sound channels become timed call actions; completion
// reports to a delegate and a target, then starts the chained sequence.

#include <functional>
#include <map>
#include <string>

#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "quarto/QRTSequence.h"

namespace mirel2d {
class Node;
class CallFunc;
class Sequence;
}  // namespace mirel2d

namespace mirelquarto {

class QRTAnimationManagerDelegate {
 public:
  virtual ~QRTAnimationManagerDelegate() = default;
  virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

using SEL_QRTCallFunc = void (mirel2d::Ref::*)();

// One sound keyframe, as handed to the sound player.
struct QRTSoundCue {
  std::string file;
  float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
};

class QRTAnimationManager : public mirel2d::Ref {
 public:
  // Sequence property tracks of one node: sequence id -> property name -> track.
  using NodeTracks = std::map<int, std::map<std::string, mirel2d::RefPtr<QRTSequenceProperty>>>;

  QRTAnimationManager();
  ~QRTAnimationManager() override;
  virtual bool init() { return true; }

  mirel2d::Vector<QRTSequence*>& getSequences() { return _sequences; }
  void setSequences(const mirel2d::Vector<QRTSequence*>& sequences) { _sequences = sequences; }
  int getAutoPlaySequenceId() const { return _autoPlaySequenceId; }
  void setAutoPlaySequenceId(int id) { _autoPlaySequenceId = id; }
  // A root given here is retained, unless it holds this manager (see attachToRoot).
  mirel2d::Node* getRootNode() const { return _rootNode; }
  void setRootNode(mirel2d::Node* root);
  // Makes the root keep this manager; the manager forgets the root when it goes.
  void attachToRoot(mirel2d::Node* root);
  void rootGone(mirel2d::Node* root);

  void addDocumentCallbackNode(mirel2d::Node* node) { _documentCallbackNodes.pushBack(node); }
  void addDocumentCallbackName(const std::string& name) { _documentCallbackNames.emplace_back(name); }
  void addDocumentCallbackControlEvents(int events) { _documentCallbackControlEvents.emplace_back(events); }
  void addDocumentOutletNode(mirel2d::Node* node) { _documentOutletNodes.pushBack(node); }
  void addDocumentOutletName(const std::string& name) { _documentOutletNames.emplace_back(name); }
  void setDocumentControllerName(const std::string& name) { _documentControllerName = name; }
  const std::string& getDocumentControllerName() const { return _documentControllerName; }
  const mirel2d::ValueVector& getDocumentCallbackNames() const { return _documentCallbackNames; }
  const mirel2d::Vector<mirel2d::Node*>& getDocumentCallbackNodes() const { return _documentCallbackNodes; }
  const mirel2d::ValueVector& getDocumentCallbackControlEvents() const { return _documentCallbackControlEvents; }
  const mirel2d::ValueVector& getDocumentOutletNames() const { return _documentOutletNames; }
  const mirel2d::Vector<mirel2d::Node*>& getDocumentOutletNodes() const { return _documentOutletNodes; }
  const std::string& getLastCompletedSequenceName() const { return _lastCompletedSequenceName; }
  const mirel2d::ValueVector& getKeyframeCallbacks() const { return _keyframeCallbacks; }
  void addKeyframeCallback(const std::string& key) { _keyframeCallbacks.emplace_back(key); }

  const mirel2d::Size& getRootContainerSize() const { return _rootContainerSize; }
  void setRootContainerSize(const mirel2d::Size& size) { _rootContainerSize = size; }
  // The size a node's relative values refer to: its parent's, the root container's for the root.
  mirel2d::Size getContainerSize(mirel2d::Node* node) const;

  QRTAnimationManagerDelegate* getDelegate() const { return _delegate; }
  void setDelegate(QRTAnimationManagerDelegate* delegate) { _delegate = delegate; }
  // The running sequence's name, null when none runs.
  const char* getRunningSequenceName() const;

  // The node's tracks (retained with the node) and the values its properties go back to.
  void addNode(mirel2d::Node* node, const NodeTracks& tracks);
  void setBaseValue(const mirel2d::Value& value, mirel2d::Node* node, const std::string& propName);
  void setObject(mirel2d::Ref* obj, mirel2d::Node* node, const std::string& propName);
  void moveAnimationsFromNode(mirel2d::Node* from, mirel2d::Node* to);

  int getSequenceId(const char* name) const;
  float getSequenceDuration(const char* name) const;
  void runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration);
  void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
  void runAnimationsForSequenceNamed(const char* name);
  void debug();

  // target is retained while it is the completion target.
  void setAnimationCompletedCallback(mirel2d::Ref* target, SEL_QRTCallFunc callback);
  // The action a callback keyframe of that key runs (kept, executed when the keyframe is reached).
  void setCallFunc(mirel2d::CallFunc* callFunc, const std::string& callbackNamed);
  mirel2d::Sequence* actionForCallbackChannel(QRTSequenceProperty* channel);
  mirel2d::Sequence* actionForSoundChannel(QRTSequenceProperty* channel);

  // Where sound keyframes go (the simple audio engine unless replaced).
  static void setSoundPlayer(std::function<void(const QRTSoundCue&)> player);

 private:
  QRTSequence* sequenceFromId(int id) const;
  void keepNode(mirel2d::Node* node);
  void stopRunning();
  void sequenceCompleted();
  void fireCallbackKey(const std::string& key);

  mirel2d::Vector<QRTSequence*> _sequences;
  std::map<mirel2d::Node*, NodeTracks> _nodeTracks;
  std::map<mirel2d::Node*, std::map<std::string, mirel2d::Value>> _baseValues;
  std::map<mirel2d::Node*, std::map<std::string, mirel2d::RefPtr<mirel2d::Ref>>> _objects;
  mirel2d::Vector<mirel2d::Node*> _animatedNodes;  // keeps every node with tracks alive
  int _autoPlaySequenceId = -1;
  mirel2d::Node* _rootNode = nullptr;
  mirel2d::Node* _linkedRoot = nullptr;  // holds this manager: not retained
  mirel2d::RefPtr<mirel2d::Node> _heldRoot;
  mirel2d::Size _rootContainerSize;
  mirel2d::ValueVector _documentCallbackNames, _documentCallbackControlEvents, _documentOutletNames, _keyframeCallbacks;
  mirel2d::Vector<mirel2d::Node*> _documentCallbackNodes, _documentOutletNodes;
  std::string _documentControllerName, _lastCompletedSequenceName;
  QRTAnimationManagerDelegate* _delegate = nullptr;
  mirel2d::RefPtr<QRTSequence> _runningSequence;
  mirel2d::RefPtr<mirel2d::Ref> _completedTarget;
  SEL_QRTCallFunc _completedCallback = nullptr;
  std::map<std::string, mirel2d::RefPtr<mirel2d::CallFunc>> _keyframeCallFuncs;
};

// Applies a keyframe value to a node's property; false for a property that
// cannot be animated or a value of the wrong shape.
bool qrt_apply_property(mirel2d::Node* node, const std::string& name, const mirel2d::Value& value);
// Whether a property can carry keyframes, and whether a value has its shape.
bool qrt_animatable(const std::string& name);
bool qrt_value_fits(const std::string& name, const mirel2d::Value& value);
// The node's current value of an animatable property.
mirel2d::Value qrt_read_property(mirel2d::Node* node, const std::string& name);

}  // namespace mirelquarto
