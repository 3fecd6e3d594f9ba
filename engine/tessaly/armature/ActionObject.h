#pragma once
// Named actions from action files (docs/action-format.md): each action moves
// nodes found by tag under a root node through timed key frames of
// position, scale, rotation, opacity and colour; frame i is at i * unitTime
// seconds. ActionManagerEx keeps the actions of each file by its name.

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Vec2.h"
#include "rapidjson/fwd.h"

namespace mirel2d {
class CallFunc;
class Node;
}  // namespace mirel2d

namespace mireltessaly {

// The key frames of one node.
class ActionNode : public mirel2d::Ref {
 public:
  enum Property { kPosition, kScale, kRotation, kOpacity, kColor, kPropertyCount };
  struct KeyFrame {
    int index = 0;
    int tweenType = 0;
    float x = 0, y = 0;  // position or scale; x alone for rotation and opacity
    mirel2d::Color3B color;
  };

  static ActionNode* create();
  ~ActionNode() override;
  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }
  void setUnitTime(float unitTime) { _unitTime = unitTime; }
  // The node moved (retained); found under the root by tag when loaded.
  void setActionNode(mirel2d::Node* node);
  mirel2d::Node* getActionNode() const { return _node; }
  void addFrame(Property property, const KeyFrame& frame);
  int getLastFrameIndex() const;
  // Puts the node where the frames say it is at that time.
  void updateActionToTime(float time);

 private:
  int _actionTag = 0;
  float _unitTime = 0.1f;
  mirel2d::Node* _node = nullptr;
  std::vector<KeyFrame> _frames[kPropertyCount];
};

class ActionObject : public mirel2d::Ref {
 public:
  static ActionObject* create();
  ActionObject();
  ~ActionObject() override;

  void setName(const char* name) { _name = name ? name : ""; }
  const char* getName() const { return _name.c_str(); }
  void setLoop(bool loop) { _loop = loop; }
  bool getLoop() const { return _loop; }
  void setUnitTime(float unitTime);
  float getUnitTime() const { return _unitTime; }
  // A time that is not finite or negative is ignored.
  void setCurrentTime(float time);
  float getCurrentTime() const { return _currentTime; }
  float getTotalTime() const;
  bool isPlaying() const { return _playing; }

  void addActionNode(ActionNode* node);
  void removeActionNode(ActionNode* node);
  const mirel2d::Vector<ActionNode*>& getActionNodeList() const { return _actionNodes; }

  // Runs on the director's scheduler from the start; the function runs when
  // a play that does not loop ends.
  void play();
  void play(mirel2d::CallFunc* func);
  void pause();
  void stop();
  // Shows the nodes as they are at that time (ignored when not finite or negative).
  void updateToFrameByTime(float time);
  void simulationActionUpdate(float dt);

 private:
  void setCallback(mirel2d::CallFunc* func);

  std::string _name;
  bool _loop = false;
  float _unitTime = 0.1f;
  float _currentTime = 0;
  bool _playing = false;
  bool _scheduled = false;
  mirel2d::Vector<ActionNode*> _actionNodes;
  mirel2d::CallFunc* _callback = nullptr;
};

class ActionManagerEx : public mirel2d::Ref {
 public:
  static ActionManagerEx* getInstance();
  static void destroyInstance();
  ~ActionManagerEx() override;

  // Loads the actions of a parsed action file under its file name; a
  // malformed document loads nothing (one log line). False then.
  bool initWithDictionary(const char* jsonName, const rapidjson::Value& dic, mirel2d::Ref* root, int version);
  ActionObject* getActionByName(const char* jsonName, const char* actionName);
  ActionObject* playActionByName(const char* jsonName, const char* actionName);
  ActionObject* playActionByName(const char* jsonName, const char* actionName, mirel2d::CallFunc* func);
  ActionObject* stopActionByName(const char* jsonName, const char* actionName);
  void releaseActions();
  int getTessalyVersionNumber() const { return _version; }

 private:
  std::unordered_map<std::string, mirel2d::Vector<ActionObject*>> _actionDic;
  int _version = 0;
};

}  // namespace mireltessaly
