/*
 * Plays key-framed actions read from parsed JSON and keeps them by file name. initWithDictionary
 * turns a document into ActionObjects, each holding ActionNodes whose key frames are split into
 * one sorted list for each property. Playing schedules simulationActionUpdate on the director's
 * scheduler; a tick advances the action's time, and updateToFrameByTime hands it to the action
 * nodes, which blend two neighbouring key frames and set the result on their scene node. An action
 * dropped from the manager is stopped first, since it may still be held elsewhere and would go on
 * ticking.
 */
#include "tessaly/armature/ActionObject.h"

#include <algorithm>
#include <cmath>

#include "2d/Node.h"
#include "actions/ActionInstant.h"
#include "base/ClampTo.h"
#include "base/Create.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "rapidjson/document.h"
#include "tessaly/timeline/Frame.h"

namespace mireltessaly {

using mirel2d::Node;
using rapidjson::Value;

namespace {

// Made on first use by getInstance and cleared by destroyInstance or the manager's destructor.
ActionManagerEx* s_manager = nullptr;
// Together with the action's address this names its one scheduler entry, so schedule and
// unschedule must use the same key.
const char* const kScheduleKey = "ActionObject";

// Searches depth first, a node before its children, so with duplicate tags the first one met wins.
Node* findByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (Node* child : root->getChildren())
    if (Node* found = findByTag(child, tag)) return found;
  return nullptr;
}

// The file's name without its folders: actions are found by it.
std::string fileKey(const char* jsonName) {
  // "ui/menu/Start.json" becomes "Start.json", and null becomes the empty key. Files of the same
  // name in different folders therefore share one entry.
  std::string path = jsonName ? jsonName : "";
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A number of the file that a float holds.
bool readFloat(const Value& v, float* out) { return v.IsNumber() && mirel2d::float_from(v.GetDouble(), out); }

// Returns false only for a malformed pair. A missing key is fine: it returns true with *present
// false and leaves x and y as they were.
bool readPair(const Value& frame, const char* key, const char* a, const char* b, float* x, float* y, bool* present) {
  auto it = frame.FindMember(key);
  *present = it != frame.MemberEnd();
  if (!*present) return true;
  const Value& v = it->value;
  return v.IsObject() && v.HasMember(a) && v.HasMember(b) && readFloat(v[a], x) && readFloat(v[b], y);
}

// A colour channel or opacity: rounded, held within 0..255.
uint8_t toByte(float v) { return !(v > 0) ? 0 : v >= 255 ? 255 : static_cast<uint8_t>(std::lround(v)); }

// One action of the file; null with *error set when it breaks a rule.
ActionObject* readAction(const Value& action, Node* root, std::string* error) {
  if (!action.IsObject() || !action.HasMember("name") || !action["name"].IsString()) {
    *error = "an action has no name";
    return nullptr;
  }
  // The object is autoreleased, so the error returns below can drop a half-read action without
  // cleaning up.
  ActionObject* object = ActionObject::create();
  object->setName(action["name"].GetString());
  if (action.HasMember("loop")) {
    // The comma expression sets the message and then returns null; the checks below use the same
    // form.
    if (!action["loop"].IsBool()) return *error = "\"loop\" is not a boolean", nullptr;
    object->setLoop(action["loop"].GetBool());
  }
  if (action.HasMember("unittime")) {
    float unitTime = 0;
    // Frame times are divided by this value, so zero and negative numbers are refused.
    if (!readFloat(action["unittime"], &unitTime) || !(unitTime > 0))
      return *error = "\"unittime\" is not a positive number", nullptr;
    object->setUnitTime(unitTime);
  }
  if (!action.HasMember("nodes")) return object;
  if (!action["nodes"].IsArray()) return *error = "\"nodes\" is not an array", nullptr;
  for (const Value& n : action["nodes"].GetArray()) {
    if (!n.IsObject() || !n.HasMember("tag") || !n["tag"].IsInt()) return *error = "a node has no integer tag", nullptr;
    ActionNode* node = ActionNode::create();
    node->setActionTag(n["tag"].GetInt());
    // A tag found nowhere below the root leaves the node null; the frames are still kept, and
    // updating then does nothing.
    node->setActionNode(findByTag(root, node->getActionTag()));
    if (n.HasMember("frames") && !n["frames"].IsArray()) return *error = "\"frames\" is not an array", nullptr;
    // Starting at -1 lets index 0 come first. Indices must rise strictly: 0, 5, 5 is refused.
    int last = -1;
    if (n.HasMember("frames")) {
      for (const Value& f : n["frames"].GetArray()) {
        if (!f.IsObject() || !f.HasMember("index") || !f["index"].IsInt() || f["index"].GetInt() < 0)
          return *error = "a frame has no index", nullptr;
        ActionNode::KeyFrame frame;
        frame.index = f["index"].GetInt();
        if (frame.index <= last) return *error = "frames are not in order", nullptr;
        last = frame.index;
        if (f.HasMember("tweenType")) {
          if (!f["tweenType"].IsInt()) return *error = "\"tweenType\" is not an integer", nullptr;
          frame.tweenType = f["tweenType"].GetInt();
        }
        bool present = false;
        // Each property gets its own copy with the shared index and tween type. A frame that has
        // only a position adds nothing to the scale list, so scale blends straight across it.
        ActionNode::KeyFrame k = frame;
        if (!readPair(f, "position", "x", "y", &k.x, &k.y, &present)) return *error = "bad position", nullptr;
        if (present) node->addFrame(ActionNode::kPosition, k);
        k = frame;
        if (!readPair(f, "scale", "x", "y", &k.x, &k.y, &present)) return *error = "bad scale", nullptr;
        if (present) node->addFrame(ActionNode::kScale, k);
        for (auto property : {ActionNode::kRotation, ActionNode::kOpacity}) {
          const char* key = property == ActionNode::kRotation ? "rotation" : "opacity";
          if (!f.HasMember(key)) continue;
          k = frame;
          if (!readFloat(f[key], &k.x)) return *error = std::string("\"") + key + "\" is not a number", nullptr;
          node->addFrame(property, k);
        }
        if (f.HasMember("color")) {
          const Value& c = f["color"];
          if (!c.IsObject()) return *error = "\"color\" is not an object", nullptr;
          // A channel the file leaves out counts as 255.
          int rgb[3] = {255, 255, 255};
          const char* names[3] = {"r", "g", "b"};
          for (int i = 0; i < 3; ++i) {
            if (!c.HasMember(names[i])) continue;
            if (!c[names[i]].IsInt() || c[names[i]].GetInt() < 0 || c[names[i]].GetInt() > 255)
              return *error = "a colour component is not a byte", nullptr;
            rgb[i] = c[names[i]].GetInt();
          }
          k = frame;
          k.color = mirel2d::Color3B(static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]),
                                     static_cast<uint8_t>(rgb[2]));
          node->addFrame(ActionNode::kColor, k);
        }
      }
    }
    object->addActionNode(node);
  }
  return object;
}

}  // namespace

// ---- ActionNode

ActionNode* ActionNode::create() {
  return mirel2d::createAutoreleased<ActionNode>([](ActionNode*) { return true; });
}

ActionNode::~ActionNode() {
  if (_node) _node->release();
}

// Retains the new node before releasing the old one, so passing the node already held cannot
// destroy it.
void ActionNode::setActionNode(Node* node) {
  if (node) node->retain();
  if (_node) _node->release();
  _node = node;
}

// Keeps each property's list sorted by index, without duplicates. With keys at 0 and 10, adding 5
// puts it between them, and adding 10 again replaces the old key.
void ActionNode::addFrame(Property property, const KeyFrame& frame) {
  if (property < 0 || property >= kPropertyCount) return;
  auto& list = _frames[property];
  auto at = std::lower_bound(list.begin(), list.end(), frame.index,
                             [](const KeyFrame& k, int index) { return k.index < index; });
  if (at != list.end() && at->index == frame.index)
    *at = frame;
  else
    list.insert(at, frame);
}

// The lists are sorted, so the last entry of each is its highest; -1 means there are no frames.
int ActionNode::getLastFrameIndex() const {
  int last = -1;
  for (const auto& list : _frames)
    if (!list.empty()) last = std::max(last, list.back().index);
  return last;
}

void ActionNode::updateActionToTime(float time) {
  if (!_node || !(_unitTime > 0)) return;
  const float frame = time / _unitTime;
  for (int p = 0; p < kPropertyCount; ++p) {
    const auto& list = _frames[p];
    if (list.empty()) continue;
    // Finds the last key at or before the frame. Before the first key k stays 0, so the first
    // key's value holds; past the last key, the last value holds.
    size_t k = 0;
    while (k + 1 < list.size() && static_cast<float>(list[k + 1].index) <= frame) ++k;
    KeyFrame a = list[k], value = a;
    if (k + 1 < list.size() && frame > static_cast<float>(a.index)) {
      const KeyFrame& b = list[k + 1];
      // With a unit time of 0.1 and keys at 5 and 10, time 0.75 is frame 7.5, and tweenTo gets
      // (7.5 - 5) / 5 = 0.5. If it returns 0.5, x from 100 to 200 gives 150. The indices differ,
      // so the divisor is not zero.
      float t = timeline::tweenTo((frame - a.index) / static_cast<float>(b.index - a.index), a.tweenType, {});
      value.x = a.x + (b.x - a.x) * t;
      value.y = a.y + (b.y - a.y) * t;
      // An easing that overshoots holds a channel at its ends.
      auto mix = [t](uint8_t p0, uint8_t p1) { return toByte(p0 + (p1 - p0) * t); };
      value.color = mirel2d::Color3B(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b));
    }
    switch (p) {
      case kPosition:
        _node->setPosition(value.x, value.y);
        break;
      case kScale:
        _node->setScale(value.x, value.y);
        break;
      case kRotation:
        _node->setRotation(value.x);
        break;
      case kOpacity:
        _node->setOpacity(toByte(value.x));
        break;
      // Only kColor is left here.
      default:
        _node->setColor(value.color);
        break;
    }
  }
}

// ---- ActionObject

ActionObject* ActionObject::create() {
  return mirel2d::createAutoreleased<ActionObject>([](ActionObject*) { return true; });
}

ActionObject::ActionObject() = default;

ActionObject::~ActionObject() {
  // The scheduled function captures this, so it must not outlive the action.
  if (_scheduled) mirel2d::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
  if (_callback) _callback->release();
}

// An unusable value is ignored and the old one stays. The nodes hold their own copy, which must
// match for getTotalTime to agree with what they show.
void ActionObject::setUnitTime(float unitTime) {
  if (!(unitTime > 0) || !std::isfinite(unitTime)) return;
  _unitTime = unitTime;
  for (ActionNode* node : _actionNodes) node->setUnitTime(unitTime);
}

float ActionObject::getTotalTime() const {
  // Starting at 0 keeps nodes without frames, which report -1, from making the time negative. A
  // last index of 30 at 0.1 gives 3 seconds.
  int last = 0;
  for (ActionNode* node : _actionNodes) last = std::max(last, node->getLastFrameIndex());
  return static_cast<float>(last) * _unitTime;
}

void ActionObject::addActionNode(ActionNode* node) {
  if (!node) return;
  // A node added later takes over the action's unit time, whatever it had before.
  node->setUnitTime(_unitTime);
  _actionNodes.pushBack(node);
}

void ActionObject::removeActionNode(ActionNode* node) { _actionNodes.eraseObject(node); }

void ActionObject::setCallback(mirel2d::CallFunc* func) {
  if (func) func->retain();
  if (_callback) _callback->release();
  _callback = func;
}

// Also drops a function given to an earlier play.
void ActionObject::play() { play(nullptr); }

// Starts over from time 0, even when playing or paused. stop removes the old scheduler entry
// first, and the nodes take their first pose at once instead of at the next tick.
void ActionObject::play(mirel2d::CallFunc* func) {
  setCallback(func);
  stop();
  _currentTime = 0;
  _playing = true;
  updateToFrameByTime(0);
  _scheduled = true;
  mirel2d::Director::getInstance()->getScheduler()->schedule([this](float dt) { simulationActionUpdate(dt); }, this, 0,
                                                             false, kScheduleKey);
}

// The scheduler entry stays; its ticks return early while _playing is false.
void ActionObject::pause() { _playing = false; }

// Leaves the current time and the nodes as they are, and does not run the callback.
void ActionObject::stop() {
  _playing = false;
  if (_scheduled) mirel2d::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
  _scheduled = false;
}

// Stores the time only; the nodes move with the next update.
void ActionObject::setCurrentTime(float time) {
  if (std::isfinite(time) && time >= 0) _currentTime = time;
}

void ActionObject::updateToFrameByTime(float time) {
  if (!std::isfinite(time) || time < 0) return;
  _currentTime = time;
  for (ActionNode* node : _actionNodes) node->updateActionToTime(time);
}

void ActionObject::simulationActionUpdate(float dt) {
  if (!_playing || !std::isfinite(dt) || dt < 0) return;
  float total = getTotalTime();
  float time = _currentTime + dt;
  if (time < total) {
    updateToFrameByTime(time);
    return;
  }
  // Carries the overshoot into the next round: with a total of 2, time 2.3 becomes 0.3. A looping
  // action of length 0 has nothing to wrap and ends below like one that does not loop.
  if (_loop && total > 0) {
    updateToFrameByTime(std::fmod(time, total));
    return;
  }
  // Shows the exact end, however far the tick went past it.
  updateToFrameByTime(total);
  // The callback may drop the last reference to this action. Stopping comes before it, so that a
  // callback that plays the action again is not undone.
  retain();
  stop();
  if (_callback) {
    // The callback may call play, which releases _callback, so it is held while it runs.
    mirel2d::CallFunc* callback = _callback;
    callback->retain();
    callback->execute();
    callback->release();
  }
  release();
}

// ---- ActionManagerEx

ActionManagerEx* ActionManagerEx::getInstance() {
  if (!s_manager) s_manager = new ActionManagerEx();
  return s_manager;
}

void ActionManagerEx::destroyInstance() {
  ActionManagerEx* manager = s_manager;
  // Cleared first, so that code run by the release finds no manager that is going away. The
  // actions are stopped here because someone else may still hold the manager.
  s_manager = nullptr;
  if (manager) {
    manager->releaseActions();
    manager->release();
  }
}

ActionManagerEx::~ActionManagerEx() {
  releaseActions();
  if (s_manager == this) s_manager = nullptr;
}

// Reads the whole document into a local list and replaces the stored actions only when no error
// came up, so a refused file leaves the earlier ones in place.
bool ActionManagerEx::initWithDictionary(const char* jsonName, const Value& dic, mirel2d::Ref* root, int version) {
  std::string key = fileKey(jsonName);
  std::string error;
  mirel2d::Vector<ActionObject*> actions;
  // A root that is not a node gives null, and the actions load without nodes to move.
  Node* rootNode = dynamic_cast<Node*>(root);
  if (!dic.IsObject()) {
    error = "the file is not an object";
  } else if (dic.HasMember("actions") && !dic["actions"].IsArray()) {
    error = "\"actions\" is not an array";
  } else if (dic.HasMember("actions")) {
    for (const Value& action : dic["actions"].GetArray()) {
      ActionObject* object = readAction(action, rootNode, &error);
      if (!object) break;
      actions.pushBack(object);
    }
  }
  if (!error.empty()) {
    mirel2d::log("actions: \"%s\" refused: %s", key.c_str(), error.c_str());
    return false;
  }
  _version = version;
  auto& list = _actionDic[key];
  // The replaced actions may be held and playing elsewhere; without this they would keep moving
  // nodes beside the new ones.
  for (ActionObject* action : list) action->stop();
  list = actions;
  return true;
}

// Returns the first action of that name, or null for an unknown file, an unknown action or a null
// action name.
ActionObject* ActionManagerEx::getActionByName(const char* jsonName, const char* actionName) {
  auto it = _actionDic.find(fileKey(jsonName));
  if (it == _actionDic.end() || !actionName) return nullptr;
  for (ActionObject* action : it->second)
    if (std::string(action->getName()) == actionName) return action;
  return nullptr;
}

ActionObject* ActionManagerEx::playActionByName(const char* jsonName, const char* actionName) {
  ActionObject* action = getActionByName(jsonName, actionName);
  if (action) action->play();
  return action;
}

ActionObject* ActionManagerEx::playActionByName(const char* jsonName, const char* actionName, mirel2d::CallFunc* func) {
  ActionObject* action = getActionByName(jsonName, actionName);
  if (action) action->play(func);
  return action;
}

ActionObject* ActionManagerEx::stopActionByName(const char* jsonName, const char* actionName) {
  ActionObject* action = getActionByName(jsonName, actionName);
  if (action) action->stop();
  return action;
}

// Stops before clearing, since an action held elsewhere survives the clear and would keep ticking.
void ActionManagerEx::releaseActions() {
  for (auto& entry : _actionDic)
    for (ActionObject* action : entry.second) action->stop();
  _actionDic.clear();
}

}  // namespace mireltessaly
