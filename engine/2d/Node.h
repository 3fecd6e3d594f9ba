#pragma once
// The scene-graph node: a tree of retained children ordered by local z-order
// (then by arrival), with a tag, a name and an enter/exit life. The node
// tells the script engine when it starts or stops holding a child, so a
// child's script object stays reachable exactly while the tree holds it.
//
// Transform to the parent (column vectors, points in content space):
//   M = T(p + (ignoreAnchor ? a : 0), z) * R * S * K * T(-a) * Add
// with p the position, a the anchor point in points (anchor * content size),
// S = scale(scaleX, scaleY, scaleZ), K the skew
//   [1, tan(skewX); tan(skewY), 1]        (skews in degrees)
// and R the rotational skew, angles in degrees, clockwise positive:
//   [ cos(rotY), sin(rotX);
//    -sin(rotY), cos(rotX)]
// rotationSkewY turns the X axis and rotationSkewX the Y axis (a horizontal
// rotational skew, like skewX); equal angles are a plain rotation.
// Add is the additional transform (identity unless set).

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "base/Weak.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Vec2.h"

namespace mirel2d {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A WeakTarget: what links to a node without owning it (a program state
// bound to it) reads null once the node is gone.
class Node : public Ref, public WeakTarget {
 public:
  static const int INVALID_TAG = -1;
  // The levels a tree of nodes may have: its walks (enter, exit, cleanup,
  // drawing, release) go one call deeper per level, and a deeper tree would
  // run the stack out. A child that would make its tree deeper is refused.
  static const int MAX_TREE_DEPTH = 1024;

  // visit()/draw() flags.
  enum : uint32_t {
    FLAGS_TRANSFORM_DIRTY = 1u << 0,
    FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
    FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY,
  };

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();
  virtual std::string getDescription() const;

  // --- tree ---
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // Adds child with before's z-order, placed right before it.
  virtual void insertChildBefore(Node* child, Node* before);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  // Restores (z-order, arrival) order after _setLocalZOrder changes.
  virtual void sortAllChildren();

  const std::vector<Node*>& getChildren() const { return _children; }
  std::vector<Node*>& getChildren() { return _children; }
  ssize_t getChildrenCount() const { return static_cast<ssize_t>(_children.size()); }
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  // Calls back each child whose name matches, exactly or as a simple regular
  // expression (. [a-z] [^a-z] * + ? and \ escapes); "//name" searches the
  // whole subtree, depth first. Stops when the callback returns true.
  virtual void enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const;

  Node* getParent() { return _parent; }
  const Node* getParent() const { return _parent; }
  // Only the pointer (null clears it), for subclasses that keep children of
  // their own; addChild/removeChild move a node in the tree. A parent that
  // does not list this node forgets it when it dies, so the pointer never dangles.
  virtual void setParent(Node* parent);
  // The top-most ancestor (or this node) that is a scene; null when none.
  virtual Scene* getScene() const;

  virtual void setLocalZOrder(int localZOrder);
  // Sets the value without re-sorting the parent's children.
  virtual void _setLocalZOrder(int localZOrder);
  virtual int getLocalZOrder() const { return _localZOrder; }
  virtual void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
  virtual float getGlobalZOrder() const { return _globalZOrder; }
  // Makes this node the latest arrival among siblings of the same z-order.
  void updateOrderOfArrival();
  unsigned getOrderOfArrival() const { return _orderOfArrival; }

  virtual int getTag() const { return _tag; }
  virtual void setTag(int tag) { _tag = tag; }
  virtual const std::string& getName() const { return _name; }
  virtual void setName(const std::string& name) { _name = name; }
  // Retained.
  virtual void setUserObject(Ref* userObject);
  virtual Ref* getUserObject() const { return _userObject; }

  // --- transform ---
  virtual void setPosition(const Vec2& position);
  virtual void setPosition(float x, float y);
  virtual const Vec2& getPosition() const { return _position; }
  virtual void getPosition(float* x, float* y) const;
  virtual void setPositionX(float x);
  virtual float getPositionX() const { return _position.x; }
  virtual void setPositionY(float y);
  virtual float getPositionY() const { return _position.y; }
  virtual void setPositionZ(float z);
  virtual float getPositionZ() const { return _positionZ; }
  // Position as a fraction of the parent's content size; kept when the parent resizes.
  virtual void setNormalizedPosition(const Vec2& position);
  virtual const Vec2& getNormalizedPosition() const { return _normalizedPosition; }

  // Degrees, clockwise positive.
  virtual void setRotation(float degrees);
  virtual float getRotation() const;
  virtual void setRotationSkewX(float degrees);
  virtual float getRotationSkewX() const { return _rotationSkewX; }
  virtual void setRotationSkewY(float degrees);
  virtual float getRotationSkewY() const { return _rotationSkewY; }

  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  virtual void setScaleZ(float scaleZ);
  // The X scale (meaningful when X and Y agree).
  virtual float getScale() const;
  virtual float getScaleX() const { return _scaleX; }
  virtual float getScaleY() const { return _scaleY; }
  virtual float getScaleZ() const { return _scaleZ; }

  // Degrees.
  virtual void setSkewX(float degrees);
  virtual float getSkewX() const { return _skewX; }
  virtual void setSkewY(float degrees);
  virtual float getSkewY() const { return _skewY; }

  virtual void setAnchorPoint(const Vec2& anchor);
  virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
  virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
  // When true the position is that of the lower-left corner, not of the anchor.
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  virtual void setContentSize(const Size& size);
  virtual const Size& getContentSize() const { return _contentSize; }

  // Applied in the node's own space, before its transform; null clears it.
  virtual void setAdditionalTransform(const Mat4* additional);
  virtual void setAdditionalTransform(const AffineTransform& additional);

  virtual const Mat4& getNodeToParentTransform() const;
  // Up to (not including) ancestor; to the world when ancestor is null or not an ancestor.
  virtual Mat4 getNodeToParentTransform(Node* ancestor) const;
  virtual AffineTransform getNodeToParentAffineTransform() const;
  virtual AffineTransform getNodeToParentAffineTransform(Node* ancestor) const;
  // Overrides the computed transform until a transform property changes.
  virtual void setNodeToParentTransform(const Mat4& transform);
  virtual Mat4 getNodeToWorldTransform() const;
  virtual AffineTransform getNodeToWorldAffineTransform() const;
  // The inverses. A node without area (a scale of 0 on x or y, a singular
  // transform) has none: they are all NaN, and so is every point converted
  // into its space, which no rectangle contains.
  virtual const Mat4& getParentToNodeTransform() const;
  virtual AffineTransform getParentToNodeAffineTransform() const;
  virtual Mat4 getWorldToNodeTransform() const;
  virtual AffineTransform getWorldToNodeAffineTransform() const;

  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Node-space points measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

  // The content rectangle in the parent's space (axis-aligned bounds).
  virtual Rect getBoundingBox() const;
  // Lets batched subclasses refresh their geometry; recurses into the children.
  virtual void updateTransform();

  // --- appearance ---
  virtual void setVisible(bool visible) { _visible = visible; }
  virtual bool isVisible() const { return _visible; }

  virtual void setOpacity(uint8_t opacity);
  virtual uint8_t getOpacity() const { return _realOpacity; }
  virtual uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  // parentOpacity: the parent's displayed opacity (255 without cascading).
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void setCascadeOpacityEnabled(bool enabled);
  virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }

  virtual void setColor(const Color3B& color);
  virtual const Color3B& getColor() const { return _realColor; }
  virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void setCascadeColorEnabled(bool enabled);
  virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

  // True: the vertex colours are scaled by the opacity (what a texture with
  // premultiplied alpha needs); drawn nodes set it from their texture.
  virtual void setOpacityModifyRGB(bool value);
  virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

  virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
  virtual unsigned short getCameraMask() const { return _cameraMask; }

  // --- life ---
  // Action codes of the node events the script engine receives.
  enum LifeEvent {
    kLifeEnter = 0,
    kLifeExit = 1,
    kLifeEnterTransitionDidFinish = 2,
    kLifeExitTransitionDidStart = 3,
    kLifeCleanup = 4
  };
  // Each first offers the event to the script engine: when a script override
  // handled it, the engine's own work waits for the override's call back into
  // the engine (which comes with the script engine's from-script flag set).
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Ends what the node runs (its children too) before it is dropped.
  virtual void cleanup();
  bool isRunning() const { return _running; }

  void setOnEnterCallback(const std::function<void()>& callback) { _onEnterCallback = callback; }
  const std::function<void()>& getOnEnterCallback() const { return _onEnterCallback; }
  void setOnExitCallback(const std::function<void()>& callback) { _onExitCallback = callback; }
  const std::function<void()>& getOnExitCallback() const { return _onExitCallback; }
  void setonEnterTransitionDidFinishCallback(const std::function<void()>& callback) {
    _onEnterTransitionDidFinishCallback = callback;
  }
  const std::function<void()>& getonEnterTransitionDidFinishCallback() const {
    return _onEnterTransitionDidFinishCallback;
  }
  void setonExitTransitionDidStartCallback(const std::function<void()>& callback) {
    _onExitTransitionDidStartCallback = callback;
  }
  const std::function<void()>& getonExitTransitionDidStartCallback() const { return _onExitTransitionDidStartCallback; }

  // --- services ---
  // Each defaults to the director's and is retained; null is refused.
  // The const getters never make a director; the others may.
  virtual void setScheduler(Scheduler* scheduler);
  virtual Scheduler* getScheduler();
  virtual const Scheduler* getScheduler() const;
  virtual void setActionManager(ActionManager* actionManager);
  virtual ActionManager* getActionManager();
  virtual const ActionManager* getActionManager() const;
  virtual void setEventDispatcher(EventDispatcher* dispatcher);
  virtual EventDispatcher* getEventDispatcher();

  // Keyed timers of this node on its scheduler.
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // update(dt) every frame, paused while the node is not running or is paused.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  // Pauses / resumes this node's timers, actions and event listeners (leaving
  // and entering the stage do this). A listener paused through the event
  // dispatcher stays paused until the dispatcher resumes it.
  // What is scheduled or run while paused starts paused.
  virtual void pause();
  virtual void resume();
  bool isPaused() const { return _paused; }
  // Updates the node's enabled components; subclasses add their own work.
  virtual void update(float delta);

  virtual GLProgram* getGLProgram() const { return _glProgram; }
  // Retained.
  virtual void setGLProgram(GLProgram* program);
  virtual GLProgramState* getGLProgramState() const { return _glProgramState; }
  // Retained.
  virtual void setGLProgramState(GLProgramState* state);

  // --- actions ---
  // Starts paused when the node is not running or is paused; returns the action.
  virtual Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopActionsByFlags(unsigned int flags);
  Action* getActionByTag(int tag);
  ssize_t getNumberOfRunningActions() const;

  // --- components ---
  virtual bool addComponent(Component* component);
  virtual bool removeComponent(Component* component);
  virtual bool removeComponent(const std::string& name);
  Component* getComponent(const std::string& name) const;
  virtual void removeAllComponents();

  // --- drawing ---
  virtual void draw();
  // A bare node draws nothing.
  virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
  // From the parent's world transform (identity at the root).
  virtual void visit();
  // Children of negative z-order first, then the node itself, then the rest.
  virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
  // The model-view transform computed by the last visit().
  const Mat4& getModelViewTransform() const { return _modelViewTransform; }

 protected:
  // For subclasses overriding a life method: call first, and return at once when true.
  // Node's own methods pass atRoot, where the from-script flag is used up.
  bool scriptHandlesLifeEvent(LifeEvent event, bool atRoot = false);
  bool canAdopt(Node* child) const;
  // before: a child to place the new one right in front of, or null for the end.
  void insertChild(Node* child, int localZOrder, Node* before);
  void detachChild(Node* child, size_t index, bool cleanup);
  // Sets _parent and keeps the new parent's list of nodes pointing at it without being its children.
  void assignParent(Node* parent);
  // Puts child (already in _children) back into (z-order, arrival) order.
  void repositionChild(Node* child);
  void markTransformDirty();
  void updateAnchorPointInPoints();
  void applyNormalizedPosition();
  void updateCascadeOpacity();
  void disableCascadeOpacity();
  void updateCascadeColor();
  void disableCascadeColor();
  // Lets subclasses refresh vertex colours after displayed colour or opacity changed.
  virtual void updateColor() {}
  // The colour of a vertex this node draws: `own` (a particle's, a text
  // pass's) tinted by the displayed colour and opacity, its colour scaled by
  // its alpha when isOpacityModifyRGB().
  Color4B vertexColor(const Color4B& own = Color4B::WHITE) const;
  // Follows a newly set texture: a premultiplied one blends ONE,
  // ONE_MINUS_SRC_ALPHA with premultiplied vertex colours, a straight one
  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA with plain ones. blend may be null.
  void followTextureAlpha(bool premultiplied, BlendFunc* blend);
  uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);

  // The links a visit follows sit beside the vtable; the rest of what a
  // frame reads or writes of every node (by a setter moving it, and by the
  // visit making its transform) is kept at the end of the node, so that it
  // shares lines with the first members of a subclass (a sprite's cull
  // data) instead of being spread over the whole object.
  Node* _parent = nullptr;
  std::vector<Node*> _children;
  // Nodes whose parent pointer is this node but which are not in _children (not retained).
  std::vector<Node*> _looseChildren;
  int _tag = INVALID_TAG;
  std::string _name;
  int _localZOrder = 0;
  float _globalZOrder = 0.0f;
  unsigned _orderOfArrival = 0;
  bool _reorderChildDirty = false;
  bool _running = false;
  // Between pause() and resume(): the scheduler forgets the pause of a target with nothing scheduled.
  bool _paused = false;
  // Set while the parent takes this node out: handlers asking again are ignored.
  bool _detaching = false;
  // The life event a subclass already offered to the script engine (-1: none).
  int _lifeEventOffered = -1;
  Ref* _userObject = nullptr;

  Vec2 _normalizedPosition;
  Vec2 _anchorPoint;
  Size _contentSize;

  uint8_t _displayedOpacity = 255;
  uint8_t _realOpacity = 255;
  Color3B _displayedColor{255, 255, 255};
  Color3B _realColor{255, 255, 255};
  bool _cascadeColorEnabled = false;
  bool _cascadeOpacityEnabled = false;
  bool _opacityModifyRGB = false;
  unsigned short _cameraMask = 1;

  std::function<void()> _onEnterCallback;
  std::function<void()> _onExitCallback;
  std::function<void()> _onEnterTransitionDidFinishCallback;
  std::function<void()> _onExitTransitionDidStartCallback;

  Scheduler* _scheduler = nullptr;
  ActionManager* _actionManager = nullptr;
  EventDispatcher* _eventDispatcher = nullptr;
  std::unique_ptr<ComponentContainer> _components;
  // Rarely used.
  Mat4 _additionalTransform;
  mutable Mat4 _inverse;

  // From here to the end: what a frame touches of every node.
  Vec2 _position;
  float _positionZ = 0.0f;
  bool _usingNormalizedPosition = false;
  bool _ignoreAnchorPointForPosition = false;
  bool _contentSizeDirty = true;
  bool _useAdditionalTransform = false;
  mutable bool _transformDirty = true;
  mutable bool _inverseDirty = true;
  // Set on every transform change; visit() turns it into FLAGS_TRANSFORM_DIRTY.
  bool _transformUpdated = true;
  bool _visible = true;
  float _rotationSkewX = 0.0f;
  float _rotationSkewY = 0.0f;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _scaleZ = 1.0f;
  float _skewX = 0.0f;
  float _skewY = 0.0f;
  Vec2 _anchorPointInPoints;
  // Read by a drawing node's cull (a node with a program of its own is always drawn).
  GLProgram* _glProgram = nullptr;
  GLProgramState* _glProgramState = nullptr;
  // Stamps of model-view values (unique over all nodes, 0: none): this
  // node's current one, and the parent's one it was made from. While the
  // local transform and the parent's stamp stay, the model-view is kept.
  uint64_t _modelViewStamp = 0;
  uint64_t _parentModelViewStamp = 0;
  mutable Mat4 _transform;
  Mat4 _modelViewTransform;
};

}  // namespace mirel2d
