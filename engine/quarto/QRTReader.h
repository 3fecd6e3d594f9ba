#pragma once
// Reads a scene file (our JSON scene format, docs/scene-format.md) into a
// node tree: one node loader per class, named callbacks bound through
// resolvers, outlets through assigners, the timeline into an animation
// manager. A file that breaks any rule gives null and one log line; nothing
// of a refused file is left behind (no tree, no list entries).

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "math/Geometry.h"
#include "quarto/NodeLoader.h"

namespace mirel2d {
class Node;
class Scene;
}  // namespace mirel2d

namespace mirelquarto {

class QRTAnimationManager;
class QRTSequence;

// Caps on what one file may hold (documented with the format).
struct QRTReaderLimits {
  static constexpr long kMaxFileBytes = 8L * 1024 * 1024;
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxNodes = 100000;
  static constexpr int kMaxSequences = 256;
  static constexpr int kMaxKeyframes = 4096;  // per track or channel
  static constexpr int kMaxCallbacks = 64;    // per node
  static constexpr size_t kMaxNameLength = 256;
  static constexpr double kMaxMagnitude = 1e9;  // of a number value
};

class QRTReader : public mirel2d::Ref {
 public:
  QRTReader(NodeLoaderLibrary* library, QRTMemberVariableAssigner* assigner = nullptr,
            QRTSelectorResolver* resolver = nullptr, NodeLoaderListener* listener = nullptr);
  // Reads with the source reader's library and hooks; a null source gives a default reader.
  explicit QRTReader(QRTReader* source);
  QRTReader();
  ~QRTReader() override;

  mirel2d::Node* readNodeGraphFromFile(const char* file);
  mirel2d::Node* readNodeGraphFromFile(const char* file, mirel2d::Ref* owner);
  mirel2d::Node* readNodeGraphFromFile(const char* file, mirel2d::Ref* owner, const mirel2d::Size& size);
  // The same from the file's text (the name is for log lines).
  mirel2d::Node* readNodeGraphFromString(const std::string& text, const std::string& name, mirel2d::Ref* owner,
                                         const mirel2d::Size& size);
  mirel2d::Scene* createSceneWithNodeGraphFromFile(const char* file);
  mirel2d::Scene* createSceneWithNodeGraphFromFile(const char* file, mirel2d::Ref* owner);
  mirel2d::Scene* createSceneWithNodeGraphFromFile(const char* file, mirel2d::Ref* owner, const mirel2d::Size& size);

  QRTAnimationManager* getAnimationManager() const { return _animationManager.get(); }
  void setAnimationManager(QRTAnimationManager* manager);

  const std::string& getQRTRootPath() const { return _rootPath; }
  void setQRTRootPath(const char* path) { _rootPath = path ? path : ""; }

  // Callbacks and outlets with the owner as target, in file order, of the last read.
  void addOwnerCallbackName(const std::string& name) { _ownerCallbackNames.emplace_back(name); }
  void addOwnerCallbackNode(mirel2d::Node* node) { _ownerCallbackNodes.pushBack(node); }
  void addOwnerCallbackControlEvents(int events) { _ownerCallbackControlEvents.emplace_back(events); }
  void addDocumentCallbackControlEvents(int events);
  void addOwnerOutletName(const std::string& name) { _ownerOutletNames.emplace_back(name); }
  void addOwnerOutletNode(mirel2d::Node* node) { _ownerOutletNodes.pushBack(node); }
  mirel2d::ValueVector getOwnerCallbackNames() const { return _ownerCallbackNames; }
  const mirel2d::Vector<mirel2d::Node*>& getOwnerCallbackNodes() const { return _ownerCallbackNodes; }
  const mirel2d::ValueVector& getOwnerCallbackControlEvents() const { return _ownerCallbackControlEvents; }
  mirel2d::ValueVector getOwnerOutletNames() const { return _ownerOutletNames; }
  const mirel2d::Vector<mirel2d::Node*>& getOwnerOutletNodes() const { return _ownerOutletNodes; }

  // The managers of the last read and the roots they animate.
  const mirel2d::Vector<QRTAnimationManager*>& getAnimationManagersForNodes() const { return _managers; }
  const mirel2d::Vector<mirel2d::Node*>& getNodesWithAnimationManagers() const { return _managedNodes; }

  // Fill a sequence's channels from the file being read; outside a read they
  // give false, and readUTF8 gives "".
  bool readSoundKeyframesForSeq(QRTSequence* seq);
  bool readCallbackKeyframesForSeq(QRTSequence* seq);
  std::string readUTF8();

  // Scene units to points: positions and sizes of files read afterwards are multiplied by it.
  static void setResolutionScale(float scale);
  static float getResolutionScale();

  NodeLoaderLibrary* getNodeLoaderLibrary() const { return _library.get(); }
  QRTSelectorResolver* getSelectorResolver() const { return _resolver; }
  QRTMemberVariableAssigner* getMemberVariableAssigner() const { return _assigner; }
  NodeLoaderListener* getNodeLoaderListener() const { return _listener; }

  struct ReadState;

 private:
  mirel2d::RefPtr<NodeLoaderLibrary> _library;
  QRTMemberVariableAssigner* _assigner = nullptr;
  QRTSelectorResolver* _resolver = nullptr;
  NodeLoaderListener* _listener = nullptr;
  std::string _rootPath;
  mirel2d::RefPtr<QRTAnimationManager> _animationManager;
  mirel2d::ValueVector _ownerCallbackNames, _ownerCallbackControlEvents, _ownerOutletNames;
  mirel2d::Vector<mirel2d::Node*> _ownerCallbackNodes, _ownerOutletNodes;
  mirel2d::Vector<QRTAnimationManager*> _managers;
  mirel2d::Vector<mirel2d::Node*> _managedNodes;
  ReadState* _reading = nullptr;  // set only while a file is read
};

}  // namespace mirelquarto
