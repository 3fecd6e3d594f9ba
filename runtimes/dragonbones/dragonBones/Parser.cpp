// Reader of the editor's 5.x JSON export. Every value is type-checked before
// use; the first problem aborts the parse and is logged once.
#include <mxjson/SafeParse.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

#include "Factory.h"
#include "JsonValues.h"

namespace dragonBones {

namespace {

using Value = rapidjson::Value;

using ParseError = json::JsonValueError;
using json::boolean;
using json::integer;
using json::member;
using json::number;
using json::string;

// Throws instead of returning, so code after a failed check may rely on what it checked. The two
// JSONDataParser entry points catch the error, log it and release what was built.
[[noreturn]] void fail(const std::string& message) { throw ParseError{message}; }

// A missing key and an explicit null both give nullptr, so optional lists can be skipped. An empty
// list is still returned, and a value of another type aborts the parse.
const Value* array(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (!v || v->IsNull()) return nullptr;
  if (!v->IsArray()) fail(std::string("\"") + key + "\" is not a list");
  return v;
}

const Value* object(const Value& parent, const char* key) {
  const Value* v = member(parent, key);
  if (!v || v->IsNull()) return nullptr;
  if (!v->IsObject()) fail(std::string("\"") + key + "\" is not an object");
  return v;
}

// `what` is used only in the error text. The reference points into the parsed document and is good
// only while that document lives.
const Value& entry(const Value& list, rapidjson::SizeType i, const char* what) {
  if (!list[i].IsObject()) fail(std::string("an entry of \"") + what + "\" is not an object");
  return list[i];
}

// A missing list gives an empty vector, so callers cannot tell "absent" from "present but empty"
// and treat both alike.
std::vector<float> numbers(const Value& parent, const char* key) {
  std::vector<float> out;
  const Value* list = array(parent, key);
  if (!list) return out;
  out.reserve(list->Size());
  for (const Value& v : list->GetArray()) {
    // IsNumber has to come first, because GetDouble may only be called on a number. The 1e9 limit
    // keeps the cast to float finite, and also later products with the scale: 1e9 * 1e4 is 1e13.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || std::fabs(v.GetDouble()) > 1e9)
      fail(std::string("\"") + key + "\" holds a value that is not a number");
    out.push_back(static_cast<float>(v.GetDouble()));
  }
  return out;
}

// Indices inside mixed number lists arrive as floats, so they are checked here before the cast.
// With a size of 3 the values 0, 1 and 2 pass, while -1, 2.5 and 3 fail; with a size of 0
// everything fails.
std::size_t index(float value, std::size_t size, const char* what) {
  if (value < 0.f || value != std::floor(value) || value >= static_cast<float>(size))
    fail(std::string(what) + " index is past its list");
  return static_cast<std::size_t>(value);
}

// The identity is set first, so a missing transform object gives a neutral one whatever `out`
// held. Only x and y are lengths and take the scale; angles go from degrees to radians and scX/scY
// stay plain factors.
void readTransform(const Value* t, Transform& out, float scale) {
  out.identity();
  if (!t) return;
  out.x = number(*t, "x", 0.f) * scale;
  out.y = number(*t, "y", 0.f) * scale;
  out.skewX = Transform::normalizeRadian(number(*t, "skX", 0.f) * ANGLE_TO_RADIAN);
  out.skewY = Transform::normalizeRadian(number(*t, "skY", 0.f) * ANGLE_TO_RADIAN);
  out.scaleX = number(*t, "scX", 1.f);
  out.scaleY = number(*t, "scY", 1.f);
}

void readColor(const Value* c, ColorTransform& out) {
  out = ColorTransform();
  if (!c) return;
  // Multipliers are kept in whole percents, cut down the way the editor's player cuts them.
  auto percent = [&](const char* key) {
    // The cast to int cuts toward zero: 49.7 becomes 49 and ends as 0.49, while the default of 100
    // ends as 1.
    return static_cast<float>(static_cast<int>(number(*c, key, 100.f) * 0.01f * 100.f)) * 0.01f;
  };
  out.alphaMultiplier = percent("aM");
  out.redMultiplier = percent("rM");
  out.greenMultiplier = percent("gM");
  out.blueMultiplier = percent("bM");
  out.alphaOffset = integer(*c, "aO", 0);
  out.redOffset = integer(*c, "rO", 0);
  out.greenOffset = integer(*c, "gO", 0);
  out.blueOffset = integer(*c, "bO", 0);
}

// One point of the cubic from (x1, y1) to (x4, y4) with controls 2 and 3.
void bezierPoint(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float t, float& x,
                 float& y) {
  // u and t add up to 1, and so do the four weights. At t = 0 the result is exactly the first
  // point and at t = 1 exactly the fourth.
  const float u = 1.f - t;
  const float a = u * u * u, b = 3.f * t * u * u, c = 3.f * t * t * u, d = t * t * t;
  x = a * x1 + b * x2 + c * x3 + d * x4;
  y = a * y1 + b * y2 + c * y3 + d * y4;
}

// The armature holds the new object: only it returns it to its pool.
template <class T>
void hold(ArmatureData& armature, std::map<std::string, T*>& map, const std::string& name, T* value) {
  // Callers make sure the name is free first, because this assignment would overwrite the pointer
  // to an object already held. They also call this before reading the object's remaining fields,
  // so a failure there releases it along with the armature.
  map[name] = value;
  value->_setOwner(&armature);
}

// Samples an editor curve (controls, then for each further segment an anchor
// and two controls) at `count` even steps strictly inside 0..1.
std::vector<float> sampleCurve(const std::vector<float>& curve, std::size_t count) {
  // The list starts with the first segment's two controls, and each further segment adds six
  // numbers: an anchor and two controls. `step` is carried from one sample to the next because t
  // only grows, so the segment search never has to go back.
  std::vector<float> samples(count, 0.f);
  const int n = static_cast<int>(curve.size());
  int step = -2;  // index of the segment's start anchor; -2 is the implicit (0, 0)
  for (std::size_t i = 0; i < count; ++i) {
    // Both ends are left out: a count of 3 gives t = 0.25, 0.5 and 0.75. Where no further anchor
    // exists the segment is taken to end at 1, which t never reaches, so the search below stops
    // there.
    const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
    while ((step + 6 < n ? curve[step + 6] : 1.f) < t) step += 6;
    // Keeps the reads up to curve[step + 5] inside the list. With eight numbers, once t is past
    // the first anchor step is 4, and 4 + 5 >= 8 marks the second segment as incomplete.
    if (step + 5 >= n) {
      // A segment cut short (a malformed curve) holds at 0, as the editor's player shows it.
      samples[i] = 0.f;
      continue;
    }
    const bool inside = step >= 0 && step + 6 < n;
    const float x1 = inside ? curve[step] : 0.f, y1 = inside ? curve[step + 1] : 0.f;
    const float x2 = curve[step + 2], y2 = curve[step + 3];
    const float x3 = curve[step + 4], y3 = curve[step + 5];
    const float x4 = inside ? curve[step + 6] : 1.f, y4 = inside ? curve[step + 7] : 1.f;
    float lower = 0.f, higher = 1.f, x = 0.f, y = 0.f;
    // Bisects the curve parameter until the point's x meets t, which relies on x rising along the
    // segment. The interval drops below 0.0001 after 14 halvings, and the y of the last midpoint
    // tried is the sample.
    while (higher - lower > 0.0001f) {
      const float mid = (higher + lower) * 0.5f;
      bezierPoint(x1, y1, x2, y2, x3, y3, x4, y4, mid, x, y);
      if (t - x > 0.f) {
        lower = mid;
      } else {
        higher = mid;
      }
    }
    // Kept as whole ten-thousandths in 16 bits, cut toward zero as the player keeps them
    // (held inside the 16-bit range rather than wrapped round).
    const float kept = std::trunc(std::clamp(y * 10000.f, -32768.f, 32767.f));
    samples[i] = kept / 10000.f;
  }
  return samples;
}

// The most samples a curve keeps: finer than its values' ten-thousandths
// (between samples it is a straight line, and a smooth curve's chord is far
// closer than that), so a longer key keeps this many without changing its tween.
constexpr std::size_t kMostCurveSamples = 1024;

// The key's tween: none, linear, a quadratic ease of some strength, or a curve
// sampled once per frame of the key (at most kMostCurveSamples times).
void readTween(const Value& frame, int durationFrames, TweenFrame& out) {
  // Starts from "no tween" so that each early return leaves a complete result. A curve takes
  // precedence over "tweenEasing", which is then not looked at.
  out.tweenType = TweenType::None;
  out.easing = 0.f;
  out.curve.clear();
  if (const Value* curve = member(frame, "curve"); curve && !curve->IsNull()) {
    const std::vector<float> points = numbers(frame, "curve");
    if (points.size() < 4) fail("a \"curve\" has fewer than four numbers");
    out.tweenType = TweenType::Curve;
    // A key of 10 frames gets 11 samples, and the cap takes over for keys longer than 1023 frames.
    // The duration must not be negative, since the cast to an unsigned type would turn it into a
    // huge count; readFrames rejects that first.
    out.curve = sampleCurve(points, std::min(static_cast<std::size_t>(durationFrames) + 1, kMostCurveSamples));
    return;
  }
  // Missing, null or "NaN": no tween.
  const float e = number(frame, "tweenEasing", std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(e)) return;
  // The sign and size of the number pick the ease: 0 is linear, -0.5 is QuadIn at 0.5, 0.5 is
  // QuadOut at 0.5 and 1.5 is QuadInOut at 0.5. Exactly 1 still belongs to QuadOut, at full
  // strength.
  if (e == 0.f) {
    out.tweenType = TweenType::Line;
  } else if (e < 0.f) {
    out.tweenType = TweenType::QuadIn;
    out.easing = -e;
  } else if (e <= 1.f) {
    out.tweenType = TweenType::QuadOut;
    out.easing = e;
  } else {
    out.tweenType = TweenType::QuadInOut;
    out.easing = e - 1.f;
  }
}

// The largest scale data is read at: beyond it the file's coordinates (up to
// a billion) would overflow a float.
constexpr float kMostScale = 1e4f;

// Builds one DragonBonesData from a parsed document, and is used for a single parse. Each armature
// is read in the order bones, slots, skins, constraints, animations, actions, because each stage
// looks up by name what earlier stages stored. New objects are attached to their holder before
// their contents are read, so an error thrown at some depth leaves nothing unreachable. References
// between armatures are collected on the way and resolved at the end.
class DataReader {
 public:
  // The scale must be finite, above 0 and at most kMostScale; parseDragonBonesData sees to that
  // before making a reader.
  DataReader(float scale) : _scale(scale) {}

  void readData(const Value& root, DragonBonesData& data) {
    if (!root.IsObject()) fail("the document is not an object");
    data.version = string(root, "version");
    // Compares just the first two characters, so "5.5" passes while "50", "5" and an empty version
    // fail.
    if (data.version.compare(0, 2, "5.") != 0) fail("version \"" + data.version + "\" is not supported (5.x only)");
    data.name = string(root, "name");
    // The document's rate is also the default for armatures that give none of their own.
    const int rate = integer(root, "frameRate", 24);
    if (rate <= 0) fail("frame rate must be above 0");
    data.frameRate = static_cast<unsigned>(rate);
    const Value* armatures = array(root, "armature");
    if (!armatures || armatures->Empty()) fail("no armature");
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
      ArmatureData* armature = BaseObject::borrowObject<ArmatureData>();
      armature->parent = &data;  // until added, so a failure below still returns it
      // Has to be set before readArmature can throw. Until addArmature runs, `data` does not list
      // this armature, so the catch in parseDragonBonesData finds it only through this pointer.
      _pending = armature;
      readArmature(entry(*armatures, i, "armature"), *armature, data.frameRate);
      if (data.armatures.count(armature->name)) fail("armature \"" + armature->name + "\" appears twice");
      armature->parent = nullptr;
      data.addArmature(armature);
      // `data` holds the armature from here on; left set, the pointer would mark an armature for
      // release that `data` already releases.
      _pending = nullptr;
    }
    // Done after the loop because a display may name an armature that comes later in the file.
    for (auto& link : _childLinks) {
      link.first->armature = data.getArmature(link.second);  // unknown: the slot shows nothing
    }
  }

  // Public because parseDragonBonesData reads it after an exception. It is null or names the one
  // armature not yet handed to the data.
  ArmatureData* _pending = nullptr;

 private:
  // The order of the calls matters: slots need bones, skins need slots, meshes need _boneOrder,
  // and timelines look up bones, slots, meshes and constraints.
  void readArmature(const Value& a, ArmatureData& armature, unsigned dataRate) {
    armature.name = string(a, "name");
    const int rate = integer(a, "frameRate", static_cast<int>(dataRate));
    if (rate <= 0) fail("armature \"" + armature.name + "\": frame rate must be above 0");
    armature.frameRate = static_cast<unsigned>(rate);
    armature.scale = _scale;
    // Mesh weights give bones by position within their own armature, so bones of the previous
    // armature must not stay in the list.
    _boneOrder.clear();
    readBones(a, armature);
    readSlots(a, armature);
    readSkins(a, armature);
    readConstraints(a, armature);
    if (const Value* anims = array(a, "animation")) {
      for (rapidjson::SizeType i = 0; i < anims->Size(); ++i) {
        const Value& v = entry(*anims, i, "animation");
        const std::string name = string(v, "name");
        if (armature.animations.count(name)) fail("animation \"" + name + "\" appears twice");
        AnimationData* animation = BaseObject::borrowObject<AnimationData>();
        animation->name = name;
        hold(armature, armature.animations, name, animation);
        // The map sorts animations by name, so this list is what keeps the file's order.
        armature.animationNames.push_back(animation->name);
        readAnimation(v, *animation, armature);
      }
    }
    readActions(a, armature);
    // Waits until all animations are in, because an action in one animation may name another that
    // comes later in the file.
    dropUnknownActions(armature);
    // The first default action has already set this if there was one; otherwise the first
    // animation of the file is taken. With no animation at all it stays null.
    if (!armature.defaultAnimation && !armature.animationNames.empty())
      armature.defaultAnimation = armature.getAnimation(armature.animationNames.front());
  }

  // Works in three steps: make all bones, link them to their parents, then sort them by depth.
  // Linking waits for the first step because a child may stand before its parent in the file.
  void readBones(const Value& a, ArmatureData& armature) {
    const Value* bones = array(a, "bone");
    if (!bones) return;
    // Runs parallel to _boneOrder: entry i of both belongs to the same bone, so each pass of the
    // loop must add to both.
    std::vector<std::string> parents;
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
      const Value& b = entry(*bones, i, "bone");
      const std::string name = string(b, "name");
      if (armature.bones.count(name)) fail("bone \"" + name + "\" appears twice");
      BoneData* bone = BaseObject::borrowObject<BoneData>();
      bone->name = name;
      hold(armature, armature.bones, name, bone);
      _boneOrder.push_back(bone);
      bone->length = number(b, "length", 0.f) * _scale;
      bone->inheritTranslation = boolean(b, "inheritTranslation", true);
      bone->inheritRotation = boolean(b, "inheritRotation", true);
      bone->inheritScale = boolean(b, "inheritScale", true);
      bone->inheritReflection = boolean(b, "inheritReflection", true);
      readTransform(object(b, "transform"), bone->transform, _scale);
      parents.push_back(string(b, "parent"));
    }
    for (std::size_t i = 0; i < _boneOrder.size(); ++i) {
      // An empty parent name marks a root bone, whose parent pointer is left as it is.
      if (parents[i].empty()) continue;
      BoneData* parent = armature.getBone(parents[i]);
      if (!parent) fail("bone \"" + _boneOrder[i]->name + "\" has an unknown parent \"" + parents[i] + "\"");
      _boneOrder[i]->parent = parent;
    }
    // Parents first; a chain longer than the bone count is a cycle.
    std::vector<std::pair<std::size_t, BoneData*>> depths;
    for (BoneData* bone : _boneOrder) {
      std::size_t depth = 0;
      for (BoneData* p = bone->parent; p; p = p->parent) {
        // Among 3 bones the deepest possible chain has 2 ancestors, so a count of 4 can only come
        // from going round a loop. This check must come before other code that walks parent
        // pointers until null, as readConstraints does, or that walk would not end.
        if (++depth > _boneOrder.size()) fail("bone \"" + bone->name + "\" is its own ancestor");
      }
      depths.emplace_back(depth, bone);
    }
    // Stable, so bones of equal depth keep their file order. A file listing hand (depth 2), root
    // (0), arm (1) is sorted to root, arm, hand.
    std::stable_sort(depths.begin(), depths.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (auto& d : depths) armature.sortedBones.push_back(d.second);
  }

  // Unlike a bone's parent, a slot's bone is required: a name that finds no bone aborts the parse.
  void readSlots(const Value& a, ArmatureData& armature) {
    const Value* slots = array(a, "slot");
    if (!slots) return;
    for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
      const Value& s = entry(*slots, i, "slot");
      const std::string name = string(s, "name");
      if (armature.slots.count(name)) fail("slot \"" + name + "\" appears twice");
      SlotData* slot = BaseObject::borrowObject<SlotData>();
      slot->name = name;
      hold(armature, armature.slots, name, slot);
      // Filled in file order, not by "z". The slot indices of z-order keys are positions in this
      // list.
      armature.sortedSlots.push_back(slot);
      const std::string parent = string(s, "parent");
      slot->parent = armature.getBone(parent);
      if (!slot->parent) fail("slot \"" + name + "\" names a missing bone \"" + parent + "\"");
      slot->displayIndex = integer(s, "displayIndex", 0);
      // Without a "z" the slot's place in the file serves as its draw order.
      slot->zOrder = integer(s, "z", static_cast<int>(i));
      const Value* blend = member(s, "blendMode");
      // The mode may be given as text or as a code. Only "add" and 1 select Add; other modes are
      // shown as Normal rather than rejected.
      if (blend && blend->IsString()) {
        slot->blendMode = std::strcmp(blend->GetString(), "add") == 0 ? BlendMode::Add : BlendMode::Normal;
      } else {
        slot->blendMode = integer(s, "blendMode", 0) == 1 ? BlendMode::Add : BlendMode::Normal;
      }
      readColor(object(s, "color"), slot->color);
    }
  }

  void readSkins(const Value& a, ArmatureData& armature) {
    if (const Value* skins = array(a, "skin")) {
      for (rapidjson::SizeType i = 0; i < skins->Size(); ++i) {
        const Value& k = entry(*skins, i, "skin");
        const std::string name = string(k, "name");
        if (armature.skins.count(name)) fail("skin \"" + name + "\" appears twice");
        SkinData* skin = BaseObject::borrowObject<SkinData>();
        skin->name = name;
        hold(armature, armature.skins, name, skin);
        // The first skin is the default until one named "default" or with an empty name comes, and
        // an empty-named one then stays. For skins "red", "default" and "" in that order, each
        // replaces the one before; with "" ahead of "default", "" is kept.
        if (!armature.defaultSkin || name == "default" || name.empty()) {
          if (!armature.defaultSkin || armature.defaultSkin->name != "") armature.defaultSkin = skin;
        }
        readSkin(k, *skin, armature);
      }
    }
    // Every slot gets a display set, empty when no skin names it.
    if (!armature.defaultSkin) {
      // Reached only when the armature has no skins, since the first skin read becomes the default
      // at once. The name is therefore free in the map, and defaultSkin is not null after this.
      SkinData* skin = BaseObject::borrowObject<SkinData>();
      skin->name = "default";
      hold(armature, armature.skins, skin->name, skin);
      armature.defaultSkin = skin;
    }
    // Only the default skin is completed. A slot that appears just in another skin still gets an
    // empty set here.
    for (SlotData* slot : armature.sortedSlots) {
      if (armature.defaultSkin->getSlot(slot->name)) continue;
      SkinSlotData* set = BaseObject::borrowObject<SkinSlotData>();
      set->slot = slot;
      armature.defaultSkin->slots[slot->name] = set;
    }
  }

  void readSkin(const Value& k, SkinData& skin, ArmatureData& armature) {
    const Value* slots = array(k, "slot");
    if (!slots) return;
    for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
      const Value& s = entry(*slots, i, "skin slot");
      const std::string name = string(s, "name");
      SlotData* slot = armature.getSlot(name);
      if (!slot) fail("skin \"" + skin.name + "\" names a missing slot \"" + name + "\"");
      if (skin.slots.count(name)) fail("skin \"" + skin.name + "\" lists slot \"" + name + "\" twice");
      SkinSlotData* set = BaseObject::borrowObject<SkinSlotData>();
      set->slot = slot;
      // Stored before its displays are read, so that a bad display does not leave the set without
      // a holder.
      skin.slots[name] = set;
      if (const Value* displays = array(s, "display")) {
        for (rapidjson::SizeType j = 0; j < displays->Size(); ++j) {
          DisplayData* display = BaseObject::borrowObject<DisplayData>();
          // Added before it is read, for the same reason. Nothing is skipped, so a display's
          // position here equals its index in the file's list.
          set->displays.push_back(display);
          readDisplay(entry(*displays, j, "display"), *display);
        }
      }
    }
  }

  // A missing path falls back to the display's name. The type may be text or a code, and without
  // one the display is an image.
  void readDisplay(const Value& d, DisplayData& display) {
    display.name = string(d, "name");
    display.path = string(d, "path", display.name.c_str());
    const Value* type = member(d, "type");
    std::string kind = "image";
    if (type && type->IsString()) {
      kind = type->GetString();
    } else if (type && !type->IsNull()) {
      const int code = integer(d, "type", 0);
      kind = code == 0 ? "image" : code == 1 ? "armature" : code == 2 ? "mesh" : "other";
    }
    readTransform(object(d, "transform"), display.transform, _scale);
    if (const Value* pivot = object(d, "pivot")) {
      display.pivot.x = number(*pivot, "x", 0.5f);
      display.pivot.y = number(*pivot, "y", 0.5f);
    } else {
      // Without a pivot object the pivot is the middle, 0.5 on both axes, the same values used for
      // a single missing coordinate.
      display.pivot.x = display.pivot.y = 0.5f;
    }
    if (kind == "image") {
      display.type = DisplayType::Image;
    } else if (kind == "armature") {
      display.type = DisplayType::Armature;
      // Only the name is noted, because the named armature may not be read yet. The link keeps the
      // display's address, which stays valid because the set stores pointers to displays, not the
      // displays themselves.
      _childLinks.emplace_back(&display, display.path);
      if (const Value* actions = array(d, "actions")) {
        for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
          ActionData action;
          // Actions that readAction does not recognise as play or stop are left out silently.
          if (readAction(entry(*actions, i, "actions"), action)) display.actions.push_back(action);
        }
      }
    } else if (kind == "mesh") {
      display.type = DisplayType::Mesh;
      // Assigned to the display before readMesh runs, so that an error in there still finds the
      // mesh attached.
      display.mesh = new MeshData();
      readMesh(d, *display.mesh);
    } else {
      // Each remaining kind ends up here instead of being dropped, which keeps the indices of the
      // displays after it.
      display.type = DisplayType::BoundingBox;
    }
  }

  // Reads the plain mesh first; then, if there are weights, converts each vertex into the space of
  // each bone that weighs it. readBones must have run, because weights and bone poses refer to
  // bones by their position in _boneOrder.
  void readMesh(const Value& d, MeshData& mesh) {
    const std::string what = "mesh \"" + string(d, "name") + "\"";
    mesh.vertices = numbers(d, "vertices");
    mesh.uvs = numbers(d, "uvs");
    if (mesh.vertices.size() % 2) fail(what + " has an odd-length vertex list");
    if (mesh.uvs.size() != mesh.vertices.size()) fail(what + " has " + "UVs that do not match its vertices");
    const std::size_t count = mesh.vertexCount();
    // Triangles and vertex lists use 16-bit indices, so a vertex's number has to fit in uint16_t.
    if (count > 65535) fail(what + " has too many vertices");
    // Vertices are lengths and take the scale, while UVs do not. This must come before the
    // skinning below, which uses the scaled values together with scaled poses.
    for (float& v : mesh.vertices) v *= _scale;
    const std::vector<float> triangles = numbers(d, "triangles");
    if (triangles.size() % 3) fail(what + " has a triangle list that is not in threes");
    // index() has checked the value against the vertex count, at most 65535, so the cast cannot
    // lose bits.
    for (float t : triangles) mesh.vertexIndices.push_back(static_cast<uint16_t>(index(t, count, "a triangle")));
    const std::vector<float> slotPose = numbers(d, "slotPose");
    if (!slotPose.empty()) {
      if (slotPose.size() != 6) fail(what + " has a slot pose that is not six numbers");
      // Only the last two numbers, the translation, are lengths; the first four are free of units
      // and stay unscaled.
      mesh.slotPose =
          Matrix{slotPose[0], slotPose[1], slotPose[2], slotPose[3], slotPose[4] * _scale, slotPose[5] * _scale};
    }
    // For each vertex the list holds a bone count and then that many pairs of bone and weight. The
    // run 2, 0, 0.7, 3, 0.3 is one vertex weighed 0.7 by bone 0 and 0.3 by bone 3.
    const std::vector<float> weights = numbers(d, "weights");
    if (weights.empty()) return;
    mesh.skinned = true;
    const std::vector<float> bonePose = numbers(d, "bonePose");
    if (bonePose.size() % 7) fail(what + " has a bone pose list that is not in sevens");
    std::map<std::size_t, Matrix> inversePoses;
    // Each group of seven is a bone's position in the file and the six numbers of its pose matrix.
    // The inverse is stored, ready to bring points into the bone's space; if a bone is listed
    // twice the later pose wins.
    for (std::size_t i = 0; i < bonePose.size(); i += 7) {
      Matrix m{bonePose[i + 1], bonePose[i + 2],          bonePose[i + 3],
               bonePose[i + 4], bonePose[i + 5] * _scale, bonePose[i + 6] * _scale};
      inversePoses[index(bonePose[i], _boneOrder.size(), "a bone pose's bone")] = m.invert();
    }
    std::map<std::size_t, uint16_t> local;  // armature bone index -> mesh bone list index
    std::size_t at = 0;
    mesh.boneIndices.resize(count);
    mesh.weights.resize(count);
    mesh.boneVertices.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
      if (at >= weights.size()) fail(what + " has fewer weights than vertices");
      const std::size_t n = index(weights[at++], 65536, "a weight count");
      // Checked before the pairs are read, so the inner loop needs no bounds test of its own. A
      // count of 2 read at position 0 leaves `at` at 1 and needs 1 + 4 <= 5 numbers. A vertex with
      // no bones is an error.
      if (n == 0 || at + n * 2 > weights.size()) fail(what + " has weights past the end of their list");
      float gx, gy;
      // The slot pose is the same for all bones of a vertex, so it is applied once here and only
      // the inverse bone pose differs in the loop.
      mesh.slotPose.transformPoint(mesh.vertices[v * 2], mesh.vertices[v * 2 + 1], gx, gy);
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t bone = index(weights[at++], _boneOrder.size(), "a weight's bone");
        const float w = weights[at++];
        auto pose = inversePoses.find(bone);
        if (pose == inversePoses.end()) fail(what + " weighs a bone that has no pose");
        // Gives the mesh a compact bone list in order of first use. Weights naming bones 7, 2, 7
        // yield the bones [7, 2] and the indices 0, 1, 0.
        auto found = local.find(bone);
        if (found == local.end()) {
          // Vertices name their bones in 16 bits.
          if (mesh.bones.size() > 65535) fail(what + " weighs too many bones");
          found = local.emplace(bone, static_cast<uint16_t>(mesh.bones.size())).first;
          // `bones` and `inverseBonePoses` are parallel lists, so the two must be added to
          // together.
          mesh.bones.push_back(_boneOrder[bone]);
          mesh.inverseBonePoses.push_back(pose->second);
        }
        float bx, by;
        pose->second.transformPoint(gx, gy, bx, by);
        // For each vertex these lists run in step: entry k of the indices and weights goes with
        // the pair at 2k in boneVertices. readDeformTimeline writes its offsets in the same order.
        mesh.boneIndices[v].push_back(found->second);
        mesh.weights[v].push_back(w);
        mesh.boneVertices[v].push_back(bx);
        mesh.boneVertices[v].push_back(by);
      }
    }
    // Numbers left over mean the list was made for a different number of vertices.
    if (at != weights.size()) fail(what + " has more weights than vertices");
  }

  // `rate` is above 0 because readArmature rejects other values, so the division is sound.
  float seconds(float frames, unsigned rate) const { return frames / static_cast<float>(rate); }

  // Walks a frame list, giving each frame its position and duration in seconds.
  template <class Frame, class Read>
  void readFrames(const Value* list, unsigned rate, std::vector<Frame>& out, Read read) {
    // A missing list leaves `out` empty, which callers treat as a track without keys.
    if (!list) return;
    // A 64-bit sum does not overflow when many int durations are added. Each position is one
    // division of that whole sum, so rounding errors do not pile up: at 24 frames a second,
    // durations 6, 6 and 12 give positions 0, 0.25 and 0.5.
    long long start = 0;  // in frames, so positions agree exactly with the animation's length
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
      const Value& f = entry(*list, i, "frame");
      const int duration = integer(f, "duration", 1);
      if (duration < 0) fail("a frame has a negative duration");
      Frame frame;
      frame.position = seconds(static_cast<float>(start), rate);
      frame.duration = seconds(static_cast<float>(duration), rate);
      readTween(f, duration, frame);
      // Called once per frame and in order, after position and duration are set; readEvents relies
      // on the position and readBoneTimeline on the order.
      read(f, frame);
      out.push_back(frame);
      start += duration;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      Frame& frame = out[i];
      // A second pass is needed because these values depend on the following key and the number of
      // keys. A lone key or one of zero length has nothing to tween over.
      frame.tweensToNext = frame.tweens() && frame.duration > 0.f && out.size() > 1;
      // The ranges leave no gap: the first key reaches back without limit and the last reaches
      // forward without limit. With keys at 0, 0.25 and 0.5 the middle one covers 0.25 to 0.5; a
      // key of zero duration covers an empty range.
      frame.from = i == 0 ? -HUGE_VALF : frame.position;
      frame.until = i + 1 < out.size() ? out[i + 1].position : HUGE_VALF;
    }
  }

  // All tracks use the armature's frame rate, not the document's. Zero is accepted for the
  // duration and the play count; only negative numbers fail.
  void readAnimation(const Value& v, AnimationData& animation, ArmatureData& armature) {
    const unsigned rate = armature.frameRate;
    const int frames = integer(v, "duration", 1);
    if (frames < 0) fail("animation \"" + animation.name + "\" has a negative duration");
    animation.frameCount = static_cast<unsigned>(frames);
    animation.duration = seconds(static_cast<float>(frames), rate);
    const int playTimes = integer(v, "playTimes", 1);
    if (playTimes < 0) fail("animation \"" + animation.name + "\" has a negative play count");
    animation.playTimes = static_cast<unsigned>(playTimes);
    animation.fadeInTime = number(v, "fadeInTime", 0.f);
    if (animation.fadeInTime < 0.f) fail("animation \"" + animation.name + "\" has a negative fade-in time");
    if (const Value* bones = array(v, "bone")) {
      for (rapidjson::SizeType i = 0; i < bones->Size(); ++i)
        readBoneTimeline(entry(*bones, i, "bone"), animation, armature);
    }
    if (const Value* slots = array(v, "slot")) {
      for (rapidjson::SizeType i = 0; i < slots->Size(); ++i)
        readSlotTimeline(entry(*slots, i, "slot"), animation, armature);
    }
    // A missing list is passed on as null, which readFrames takes as no frames.
    readEvents(array(v, "frame"), animation, armature);
    if (const Value* iks = array(v, "ik")) {
      for (rapidjson::SizeType i = 0; i < iks->Size(); ++i) readIKTimeline(entry(*iks, i, "ik"), animation, armature);
    }
    if (const Value* ffds = array(v, "ffd")) {
      for (rapidjson::SizeType i = 0; i < ffds->Size(); ++i)
        readDeformTimeline(entry(*ffds, i, "ffd"), animation, armature);
    }
    // Unlike the other tracks this is a single object with its own "frame" list, since the
    // armature has one draw order.
    if (const Value* z = object(v, "zOrder")) readZOrderTimeline(*z, animation, armature);
  }

  // IK constraints on bones of this armature; one whose bones are missing or
  // whose target moves with its own chain is left out with a log line.
  void readConstraints(const Value& a, ArmatureData& armature) {
    const Value* iks = array(a, "ik");
    if (!iks) return;
    for (rapidjson::SizeType i = 0; i < iks->Size(); ++i) {
      const Value& k = entry(*iks, i, "ik");
      IKConstraintData ik;
      ik.name = string(k, "name");
      ik.bone = armature.getBone(string(k, "bone"));
      ik.target = armature.getBone(string(k, "target"));
      const int chain = integer(k, "chain", 0);
      ik.bendPositive = boolean(k, "bendPositive", true);
      ik.weight = number(k, "weight", 1.f);
      const std::string what = "armature \"" + armature.name + "\": IK \"" + ik.name + "\" ";
      if (!ik.bone || !ik.target) {
        log(what + "names a missing bone; left out");
        continue;
      }
      // A chain of 1 means the bone and its parent, so it cannot be used on a root bone.
      if (chain < 0 || chain > 1 || (chain == 1 && !ik.bone->parent)) {
        log(what + "has a chain that is not one or two bones; left out");
        continue;
      }
      // The root is the topmost bone the constraint turns, so everything below it moves when the
      // constraint is solved.
      ik.root = chain == 1 ? ik.bone->parent : ik.bone;
      // The bone is the root or its child, so walking up from the target to the root also catches
      // targets below the bone. With upper arm and forearm as the chain, a target hanging from the
      // forearm is cyclic.
      bool cyclic = ik.target == ik.root || ik.target == ik.bone;
      for (BoneData* p = ik.target->parent; p && !cyclic; p = p->parent) cyclic = p == ik.root;
      // Finds two constraints that feed each other. If an earlier one turns x aiming at a child of
      // a, then a new one that turns a aiming at x would move the earlier one's target, so the new
      // one is left out.
      for (const IKConstraintData& other : armature.constraints) {
        // Another chain that moves this target and is itself aimed by this chain.
        for (BoneData* p = ik.target; p && !cyclic; p = p->parent) {
          if (p != other.bone && p != other.root) continue;
          for (BoneData* q = other.target; q && !cyclic; q = q->parent) cyclic = q == ik.root || q == ik.bone;
        }
      }
      if (cyclic) {
        log(what + "has a target that its own chain moves; left out");
        continue;
      }
      if (armature.getConstraint(ik.name)) {
        log(what + "appears twice; the second is left out");
        continue;
      }
      armature.constraints.push_back(ik);
    }
  }

  void readIKTimeline(const Value& t, AnimationData& animation, ArmatureData& armature) {
    const std::string name = string(t, "name");
    const IKConstraintData* ik = armature.getConstraint(name);
    // Logged instead of failing, because readConstraints may have left the constraint out of a
    // document that is otherwise readable.
    if (!ik || animation.ikTimelines.count(name)) {
      log("animation \"" + animation.name + "\": IK timeline \"" + name + "\" has no constraint or repeats; ignored");
      return;
    }
    std::vector<IKFrame> frames;
    readFrames(array(t, "frame"), armature.frameRate, frames, [&](const Value& f, IKFrame& out) {
      // A key without these values gets full weight and a positive bend, not the values of the
      // constraint itself.
      out.weight = number(f, "weight", 1.f);
      out.bendPositive = boolean(f, "bendPositive", true);
    });
    animation.ikTimelines[name] = std::move(frames);
  }

  // Turns each key into offsets for the whole mesh: one pair per vertex for a plain mesh, one pair
  // per vertex and bone for a skinned one. A name that matches no mesh loses only this timeline.
  void readDeformTimeline(const Value& t, AnimationData& animation, ArmatureData& armature) {
    const std::string slotName = string(t, "slot");
    const std::string displayName = string(t, "name");
    const std::string what = "animation \"" + animation.name + "\": deform of \"" + displayName + "\" ";
    const DisplayData* display = nullptr;
    // Skins are searched in the map's name order and the first one with a mesh of this name in
    // this slot is used. Displays of the same name without a mesh are passed over.
    for (auto& skin : armature.skins) {
      SkinSlotData* set = skin.second->getSlot(slotName);
      DisplayData* found = set ? set->getDisplay(displayName) : nullptr;
      if (found && found->mesh) display = found;
      if (display) break;
    }
    if (!display) {
      log(what + "names no mesh of slot \"" + slotName + "\"; ignored");
      return;
    }
    const MeshData& mesh = *display->mesh;
    const std::size_t values = mesh.vertexCount() * 2;
    DeformTimelineData timeline;
    timeline.slot = slotName;
    timeline.display = displayName;
    // The callback cannot stop readFrames, so it records the problem here and the whole timeline
    // is dropped afterwards.
    bool fits = true;
    readFrames(array(t, "frame"), armature.frameRate, timeline.frames, [&](const Value& f, DeformFrame& out) {
      const std::vector<float> given = numbers(f, "vertices");
      const int offset = integer(f, "offset", 0);
      // A key may list only a part of the values, starting at `offset`. For 4 vertices there are 8
      // values: an offset of 6 with 2 numbers fits, with 4 it does not. The negative test comes
      // first because the cast would make such an offset huge.
      if (offset < 0 || static_cast<std::size_t>(offset) + given.size() > values) {
        fits = false;
        return;
      }
      // Values outside the given part stay 0, so each key covers the full mesh, even one without
      // "vertices".
      std::vector<float> delta(values, 0.f);
      for (std::size_t i = 0; i < given.size(); ++i) delta[offset + i] = given[i] * _scale;
      if (!mesh.skinned) {
        out.vertices = std::move(delta);
        return;
      }
      // Skinned: the offset of each vertex, in the space of each bone weighing it.
      for (std::size_t v = 0; v < mesh.boneIndices.size(); ++v) {
        float dx, dy;
        // The scaled offset takes the same route as the vertices in readMesh, slot pose and then
        // inverse bone pose, but with the last argument set, as these are offsets and not
        // positions.
        mesh.slotPose.transformPoint(delta[v * 2], delta[v * 2 + 1], dx, dy, true);
        for (uint16_t b : mesh.boneIndices[v]) {
          float bx, by;
          mesh.inverseBonePoses[b].transformPoint(dx, dy, bx, by, true);
          // The order is vertex by vertex, then bone by bone, matching boneVertices. Two vertices
          // weighed by 1 and 3 bones give 8 numbers.
          out.vertices.push_back(bx);
          out.vertices.push_back(by);
        }
      }
    });
    if (!fits) {
      log(what + "has vertices that do not fit the mesh; ignored");
      return;
    }
    for (DeformFrame& frame : timeline.frames) {
      // Only positive zero counts as not keyed; a negative zero does count. The test therefore
      // looks at the sign bit as well as the value.
      const auto keyed = [](float v) { return !(v == 0.f && !std::signbit(v)); };
      const auto& v = frame.vertices;
      const auto first = std::find_if(v.begin(), v.end(), keyed);
      // base() turns the reverse iterator into the position just after the last keyed value, so
      // the range is half open: 0, 0, 3, 0, -0, 0 gives 2 to 5. If nothing is keyed, `first` is
      // the end and `last` the beginning, and the range becomes 0 to 0.
      const auto last = std::find_if(v.rbegin(), v.rend(), keyed).base();
      frame.keyedFrom = first < last ? static_cast<std::size_t>(first - v.begin()) : 0;
      frame.keyedTo = first < last ? static_cast<std::size_t>(last - v.begin()) : 0;
    }
    animation.deformTimelines.push_back(std::move(timeline));
  }

  // Each key lists (slot index, move) pairs by rising slot index; a key that
  // moves a slot outside the list or onto a taken place drops the timeline.
  void readZOrderTimeline(const Value& z, AnimationData& animation, ArmatureData& armature) {
    const int count = static_cast<int>(armature.sortedSlots.size());
    bool valid = true;
    std::vector<ZOrderFrame> frames;
    readFrames(array(z, "frame"), armature.frameRate, frames, [&](const Value& f, ZOrderFrame& out) {
      const std::vector<float> pairs = numbers(f, "zOrder");
      // A key without pairs keeps an empty `order`. Once a key has failed, the later ones are
      // skipped because the timeline is dropped anyway.
      if (pairs.empty() || !valid) return;
      if (pairs.size() % 2) {
        valid = false;
        return;
      }
      // order[place] is the slot drawn at that place, with -1 for a place still free. With four
      // slots and the pair (1, 2), slot 1 goes to place 3 and the others fill up in turn, giving
      // 0, 2, 3, 1.
      std::vector<int> order(count, -1);
      std::vector<int> unchanged;
      int next = 0;
      for (std::size_t i = 0; i < pairs.size() && valid; i += 2) {
        const int slot = static_cast<int>(pairs[i]);
        // numbers() limits each value to a billion, so this sum is at most two billion and fits an
        // int.
        const int to = slot + static_cast<int>(pairs[i + 1]);
        // Both numbers must be whole, and `slot < next` rejects slots that are repeated or out of
        // order; the loop that collects unmoved slots depends on the rising order. The range tests
        // come before order[to] is read.
        if (pairs[i] != std::floor(pairs[i]) || pairs[i + 1] != std::floor(pairs[i + 1]) || slot < next ||
            slot >= count || to < 0 || to >= count || order[to] != -1) {
          valid = false;
          break;
        }
        while (next < slot) unchanged.push_back(next++);
        order[to] = next++;
      }
      while (next < count) unchanged.push_back(next++);
      // Filling from the back with the last unmoved slot keeps the unmoved slots in their old
      // order among themselves.
      for (int i = count - 1; i >= 0 && valid; --i) {
        if (order[i] != -1) continue;
        if (unchanged.empty()) {
          valid = false;
          break;
        }
        order[i] = unchanged.back();
        unchanged.pop_back();
      }
      out.order = std::move(order);
    });
    if (!valid) {
      log("animation \"" + animation.name + "\": a z-order key moves a slot out of range; z-order ignored");
      return;
    }
    animation.zOrderFrames = std::move(frames);
  }

  // A play or stop action, in any of the editor's spellings; false for others.
  static bool readAction(const Value& v, ActionData& out) {
    out.slot = string(v, "slot");
    out.bone = string(v, "bone");
    // The first key present and not null decides, even if its name is empty. The play spellings
    // are tried before the stop ones.
    for (const char* key : {"gotoAndPlay", "play", "fadeIn"}) {
      const Value* name = member(v, key);
      if (name && !name->IsNull()) {
        out.type = ActionType::Play;
        out.name = string(v, key);
        return true;
      }
    }
    for (const char* key : {"gotoAndStop", "stop"}) {
      const Value* name = member(v, key);
      if (name && !name->IsNull()) {
        out.type = ActionType::Stop;
        out.name = string(v, key);
        return true;
      }
    }
    // Without one of those keys the action may be given as "type" plus "name". Here a missing type
    // means it is not an action for this reader.
    const int kind = actionKind(v);
    if (kind < 0) return false;
    out.type = kind == 0 ? ActionType::Play : ActionType::Stop;
    out.name = string(v, "name");
    return true;
  }

  // An action's "type": a name ("play", "stop") or a code (0 play, 1 stop,
  // also true/false); -1 for other kinds, `missing` without the key.
  static int actionKind(const Value& v, int missing = -1) {
    const Value* type = member(v, "type");
    // The two callers want different things: readAction treats a missing type as no action, while
    // readActions passes 0 so that it means play.
    if (!type || type->IsNull()) return missing;
    if (type->IsString()) {
      const std::string kind = string(v, "type");
      return kind == "play" ? 0 : kind == "stop" ? 1 : -1;
    }
    const float code = number(v, "type", -1.f);
    return code == 0.f ? 0 : code == 1.f ? 1 : -1;
  }

  // Actions of this armature that name an animation it lacks go, one log line each.
  void dropUnknownActions(ArmatureData& armature) {
    auto unknown = [&](const ActionData& action) {
      if (!action.bone.empty() && !armature.getBone(action.bone)) {
        log("armature \"" + armature.name + "\": an action names a missing bone \"" + action.bone + "\"; ignored");
        return true;
      }
      // An action aimed at a slot or bone is kept, because its animation need not belong to this
      // armature. One without a name has nothing to look up and is kept too.
      if (!action.slot.empty() || !action.bone.empty() || action.name.empty() || armature.getAnimation(action.name))
        return false;
      log("armature \"" + armature.name + "\": an action names a missing animation \"" + action.name + "\"; ignored");
      return true;
    };
    armature.actions.erase(std::remove_if(armature.actions.begin(), armature.actions.end(), unknown),
                           armature.actions.end());
    for (auto& entry : armature.animations) {
      // Only events with an empty type hold an action; readEvents gives a type to sounds and frame
      // events, and these must not be tested here.
      auto& events = entry.second->events;
      events.erase(std::remove_if(events.begin(), events.end(),
                                  [&](const EventFrameData& e) { return e.type.empty() && unknown(e.action); }),
                   events.end());
    }
  }

  // A new timeline for an existing bone or slot, animated once only.
  template <class Timeline, class Target>
  static Timeline* addTimeline(std::map<std::string, Timeline*>& timelines, Target* target,
                               const std::string& animation, const std::string& name) {
    // Both checks come before the object is borrowed, so a failure leaves nothing to release.
    // Callers may use the looked-up target without a null check of their own afterwards.
    if (!target) fail("animation \"" + animation + "\" animates a missing bone or slot \"" + name + "\"");
    if (timelines.count(name)) fail("animation \"" + animation + "\" animates \"" + name + "\" twice");
    Timeline* timeline = BaseObject::borrowObject<Timeline>();
    timelines[name] = timeline;
    return timeline;
  }

  // Accepts two layouts, one "frame" list with whole transforms or three separate lists, and
  // brings both into the same three tracks. Rotations are then made continuous before the
  // differences between keys are stored.
  void readBoneTimeline(const Value& t, AnimationData& animation, ArmatureData& armature) {
    const std::string name = string(t, "name");
    BoneTimelineData* timeline = addTimeline(animation.boneTimelines, armature.getBone(name), animation.name, name);
    timeline->bone = armature.getBone(name);
    const unsigned rate = armature.frameRate;
    // Entry i is the number of extra turns between key i and key i + 1. Only the rotation pass
    // adds to it, so it stays in step with rotateFrames.
    std::vector<int> turns;
    if (const Value* frames = array(t, "frame")) {
      // One transform per frame: split into the three tracks.
      readFrames(frames, rate, timeline->translateFrames, [&](const Value& f, TranslateFrame& out) {
        Transform tr;
        readTransform(object(f, "transform"), tr, _scale);
        out.x = tr.x;
        out.y = tr.y;
      });
      readFrames(frames, rate, timeline->rotateFrames, [&](const Value& f, RotateFrame& out) {
        Transform tr;
        readTransform(object(f, "transform"), tr, _scale);
        // The y skew serves as the rotation and the skew is what the x axis has beyond it, so a
        // plain rotation with equal skX and skY has a skew of 0.
        out.rotate = tr.skewY;
        out.skew = Transform::normalizeRadian(tr.skewX - tr.skewY);
        turns.push_back(integer(f, "tweenRotate", 0));
      });
      readFrames(frames, rate, timeline->scaleFrames, [&](const Value& f, ScaleFrame& out) {
        Transform tr;
        readTransform(object(f, "transform"), tr, _scale);
        out.x = tr.scaleX;
        out.y = tr.scaleY;
      });
    } else {
      readFrames(array(t, "translateFrame"), rate, timeline->translateFrames, [&](const Value& f, TranslateFrame& out) {
        out.x = number(f, "x", 0.f) * _scale;
        out.y = number(f, "y", 0.f) * _scale;
      });
      readFrames(array(t, "rotateFrame"), rate, timeline->rotateFrames, [&](const Value& f, RotateFrame& out) {
        out.rotate = Transform::normalizeRadian(number(f, "rotate", 0.f) * ANGLE_TO_RADIAN);
        out.skew = Transform::normalizeRadian(number(f, "skew", 0.f) * ANGLE_TO_RADIAN);
        turns.push_back(integer(f, "clockwise", 0));
      });
      readFrames(array(t, "scaleFrame"), rate, timeline->scaleFrames, [&](const Value& f, ScaleFrame& out) {
        out.x = number(f, "x", 1.f);
        out.y = number(f, "y", 1.f);
      });
    }
    // Unwrap rotations so a tween takes the short way, plus any whole turns asked for.
    auto& rotates = timeline->rotateFrames;
    for (std::size_t i = 1; i < rotates.size(); ++i) {
      // The difference is taken from the previous key's already unwrapped value, so turns add up
      // along the track. From 170 to -170 degrees the raw step of -340 becomes 20, and the second
      // key is stored as 190.
      float delta = Transform::normalizeRadian(rotates[i].rotate - rotates[i - 1].rotate);
      const int extra = i - 1 < turns.size() ? turns[i - 1] : 0;
      // Must stand before the lines below: besides bounding the rotation it keeps `-extra` from
      // overflowing for the smallest int.
      if (extra > 100 || extra < -100) fail("a rotation has too many turns");
      // The first turn asked for only forces the direction; each further one adds a full PI_D.
      // With a delta of -1, one turn gives -1 + PI_D; with a delta of 1, one turn changes nothing
      // and two give 1 + PI_D. The next line mirrors this for negative counts.
      if (extra > 0) delta += (delta < 0.f ? PI_D : 0.f) + PI_D * static_cast<float>(extra - 1);
      if (extra < 0) delta -= (delta > 0.f ? PI_D : 0.f) + PI_D * static_cast<float>(-extra - 1);
      rotates[i].rotate = rotates[i - 1].rotate + delta;
    }
    keepTweens<&TranslateFrame::x, &TranslateFrame::y>(timeline->translateFrames);
    // Has to follow the unwrapping, or the stored step would go the long way round.
    keepTweens<&RotateFrame::rotate, &RotateFrame::skew>(timeline->rotateFrames);
    keepTweens<&ScaleFrame::x, &ScaleFrame::y>(timeline->scaleFrames);
  }

  // Each key's tween to the next key (the first, after the last), as the
  // next key's numbers minus its own.
  template <auto A, auto B, class Frame>
  static void keepTweens(std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      Frame& frame = frames[i];
      // The last key wraps round to the first: x values 0, 10, 4 store steps of 10, -6 and -4. A
      // lone key is its own successor and stores 0.
      const Frame& next = frames[i + 1 < frames.size() ? i + 1 : 0];
      frame.toNext[0] = next.*A - frame.*A;
      frame.toNext[1] = next.*B - frame.*B;
    }
  }

  // As with bones, one "frame" list carrying everything is split into tracks, or each track has
  // its own list. The single list is read twice, so both tracks get the same key times.
  void readSlotTimeline(const Value& t, AnimationData& animation, ArmatureData& armature) {
    const std::string name = string(t, "name");
    SlotTimelineData* timeline = addTimeline(animation.slotTimelines, armature.getSlot(name), animation.name, name);
    timeline->slot = armature.getSlot(name);
    const unsigned rate = armature.frameRate;
    if (const Value* frames = array(t, "frame")) {
      readFrames(frames, rate, timeline->displayFrames,
                 [&](const Value& f, DisplayFrame& out) { out.displayIndex = integer(f, "displayIndex", 0); });
      readFrames(frames, rate, timeline->colorFrames,
                 [&](const Value& f, ColorFrame& out) { readColor(object(f, "color"), out.color); });
    } else {
      readFrames(array(t, "displayFrame"), rate, timeline->displayFrames, [&](const Value& f, DisplayFrame& out) {
        // "value" wins over "displayIndex", and 0 is used if neither is there.
        out.displayIndex = integer(f, "value", integer(f, "displayIndex", 0));
      });
      readFrames(array(t, "colorFrame"), rate, timeline->colorFrames, [&](const Value& f, ColorFrame& out) {
        // The colour follows the same rule; with neither object present readColor gives the
        // default colour.
        const Value* c = object(f, "value");
        readColor(c ? c : object(f, "color"), out.color);
      });
    }
  }

  void readEvents(const Value* list, AnimationData& animation, ArmatureData& armature) {
    // A scratch list, discarded at the end. readFrames is used here for its frame positions; the
    // results go straight into animation.events.
    std::vector<TweenFrame> frames;
    readFrames(list, armature.frameRate, frames, [&](const Value& f, TweenFrame& frame) {
      auto add = [&](const char* type, const std::string& name, const std::string& bone, const std::string& slot) {
        // Unlike an action with a missing bone, which is dropped later with a log line, an event
        // that names a missing bone or slot aborts the parse.
        if (!bone.empty() && !armature.getBone(bone)) fail("an event names a missing bone \"" + bone + "\"");
        if (!slot.empty() && !armature.getSlot(slot)) fail("an event names a missing slot \"" + slot + "\"");
        animation.events.push_back(EventFrameData{frame.position, type, name, bone, slot, ActionData()});
      };
      auto addAction = [&](const ActionData& action) {
        // The type is left empty on purpose: that is how dropUnknownActions tells actions from
        // other events.
        EventFrameData e;
        e.position = frame.position;
        e.action = action;
        animation.events.push_back(e);
      };
      // Events of one frame are stored in a fixed order: the single action, the action list, the
      // sound, the single event, then the event list.
      const std::string play = string(f, "action");
      if (!play.empty()) addAction(ActionData{ActionType::Play, play, "", ""});
      if (const Value* actions = array(f, "actions")) {
        for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
          ActionData action;
          if (readAction(entry(*actions, i, "actions"), action)) addAction(action);
        }
      }
      const std::string sound = string(f, "sound");
      if (!sound.empty()) add(EventObject::SOUND_EVENT, sound, "", "");
      const std::string event = string(f, "event");
      if (!event.empty()) add(EventObject::FRAME_EVENT, event, string(f, "bone"), string(f, "slot"));
      if (const Value* events = array(f, "events")) {
        for (rapidjson::SizeType i = 0; i < events->Size(); ++i) {
          const Value& e = entry(*events, i, "events");
          add(EventObject::FRAME_EVENT, string(e, "name"), string(e, "bone"), string(e, "slot"));
        }
      }
    });
  }

  // Runs after the animations are read, since each name is looked up at once. Only play actions
  // are taken, and the first of them also sets the armature's default animation.
  void readActions(const Value& a, ArmatureData& armature) {
    const Value* actions = array(a, "defaultActions");
    if (!actions) return;
    for (rapidjson::SizeType i = 0; i < actions->Size(); ++i) {
      const Value& v = entry(*actions, i, "defaultActions");
      std::string name = string(v, "gotoAndPlay");
      if (name.empty()) {
        // Without "gotoAndPlay" the action needs a play type or no type at all; other kinds are
        // skipped.
        if (actionKind(v, 0) != 0) continue;
        name = string(v, "name");
      }
      AnimationData* animation = armature.getAnimation(name);
      if (!animation) fail("a default action names a missing animation \"" + name + "\"");
      armature.actions.push_back(ActionData{ActionType::Play, name, "", ""});
      if (!armature.defaultAnimation) armature.defaultAnimation = animation;
    }
  }

  // Applied to lengths and positions as they are read, never to angles, scale factors, UVs or
  // weights.
  float _scale;
  std::vector<BoneData*> _boneOrder;  // file order, which weights refer to
  // Pairs each child-armature display with the name it refers to. It is not cleared between
  // armatures, because readData resolves all links together at the end.
  std::vector<std::pair<DisplayData*, std::string>> _childLinks;
};

// Shared by both entry points. On failure it fills `problem` and logs nothing, so the caller can
// put its own label in front.
bool parseDocument(const char* raw, rapidjson::Document& doc, std::string& problem) {
  if (!raw) {
    problem = "no text";
    return false;
  }
  // The cast matters because plain char may be signed, and 0xEF, the first byte of a UTF-8 byte
  // order mark, would then not compare equal. A zero byte is let through so that empty text is
  // reported by the JSON parser itself.
  const unsigned char first = static_cast<unsigned char>(raw[0]);
  if (first != 0 && first != '{' && first != ' ' && first != '\t' && first != '\n' && first != '\r' && first != 0xEF) {
    problem = "not JSON (binary exports are not supported)";
    return false;
  }
  return mxjson::parse(doc, raw, std::strlen(raw), &problem);
}

// The code is the name's position in the list plus one, regardless of case: "RGBA4444" gives 3.
// Unknown or missing formats give 0. Reordering the list would change the codes.
int formatCode(std::string format) {
  // tolower is only defined for values of unsigned char, hence the parameter's type.
  std::transform(format.begin(), format.end(), format.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const names[] = {"rgba8888", "bgra8888", "rgba4444", "rgb888", "rgb565", "rgba5551"};
  for (int i = 0; i < 6; ++i) {
    if (format == names[i]) return i + 1;
  }
  return 0;
}

}  // namespace

// Returns a pooled object that the caller has to give back, or nullptr after one log line. A scale
// that cannot be used does not fail the parse but is replaced by 1.
DragonBonesData* JSONDataParser::parseDragonBonesData(const char* rawData, float scale, const std::string& name) {
  const std::string label = "data \"" + name + "\": ";
  rapidjson::Document doc;
  std::string problem;
  if (!parseDocument(rawData, doc, problem)) {
    log(label + problem);
    return nullptr;
  }
  if (scale > kMostScale && std::isfinite(scale)) {
    char given[32];
    std::snprintf(given, sizeof given, "%g", scale);
    log(label + "scale " + given + " is out of range; 1 is used");
    scale = 1.f;
  }
  // Written as a negated test so that NaN is caught along with 0 and negative values. These and
  // infinity become 1 without a log line.
  if (!(scale > 0.f) || !std::isfinite(scale)) scale = 1.f;
  // Borrowed only after the text has parsed, so the early return above has nothing to release.
  DragonBonesData* data = BaseObject::borrowObject<DragonBonesData>();
  // Declared outside the try block because the catch needs its _pending pointer.
  DataReader reader(scale);
  try {
    reader.readData(doc, *data);
  } catch (const ParseError& e) {
    // A half-read armature is not yet among the data's armatures, so it is returned separately,
    // and before the data its parent pointer refers to.
    if (reader._pending) reader._pending->returnToPool();
    data->returnToPool();
    log(label + e.message);
    return nullptr;
  }
  return data;
}

// Fills an atlas that belongs to the caller. When it returns false after a reading error the atlas
// has been cleared, so no partial regions remain.
bool JSONDataParser::parseTextureAtlasData(const char* rawData, TextureAtlasData& atlas, float scale,
                                           const std::string& name) {
  const std::string label = "atlas \"" + name + "\": ";
  rapidjson::Document doc;
  std::string problem;
  if (!parseDocument(rawData, doc, problem)) {
    log(label + problem);
    return false;
  }
  try {
    if (!doc.IsObject()) fail("the document is not an object");
    atlas.name = string(doc, "name");
    atlas.imagePath = string(doc, "imagePath");
    atlas.format = formatCode(string(doc, "format"));
    atlas.width = number(doc, "width", 0.f);
    atlas.height = number(doc, "height", 0.f);
    const float own = number(doc, "scale", 1.f);
    // Checked even when the caller's scale is going to replace it.
    if (!(own > 0.f)) fail("\"scale\" must be above 0");
    // A positive, finite argument wins over the file's own scale; passing 0 selects the file's
    // value.
    atlas.scale = scale > 0.f && std::isfinite(scale) ? scale : own;
    const Value* regions = array(doc, "SubTexture");
    // The list itself is required, but an empty one is accepted and gives an atlas without
    // regions.
    if (!regions) fail("no \"SubTexture\" list");
    for (rapidjson::SizeType i = 0; i < regions->Size(); ++i) {
      const Value& r = entry(*regions, i, "SubTexture");
      const std::string regionName = string(r, "name");
      if (atlas.getTexture(regionName)) fail("region \"" + regionName + "\" appears twice");
      TextureData* texture = atlas.generateTexture();
      if (!texture) fail("the atlas made no region");
      texture->name = regionName;
      // Named first and added before the rest is read, so that a bad value further down is cleaned
      // up together with the atlas.
      atlas.addTexture(texture);
      texture->rotated = boolean(r, "rotated", false);
      texture->region =
          Rectangle{number(r, "x", 0.f), number(r, "y", 0.f), number(r, "width", 0.f), number(r, "height", 0.f)};
      const Rectangle& g = texture->region;
      if (g.x < 0.f || g.y < 0.f || g.width < 0.f || g.height < 0.f)
        fail("region \"" + texture->name + "\" has a negative position or size");
      // "frameWidth" alone decides whether the region has a frame; the other three values default
      // to 0.
      if (member(r, "frameWidth")) {
        texture->frame = new Rectangle{number(r, "frameX", 0.f), number(r, "frameY", 0.f), number(r, "frameWidth", 0.f),
                                       number(r, "frameHeight", 0.f)};
        // Only the frame's size is checked. Its x and y may be negative, unlike the region's own
        // position.
        if (texture->frame->width < 0.f || texture->frame->height < 0.f)
          fail("region \"" + texture->name + "\" has a negative frame");
      }
    }
  } catch (const ParseError& e) {
    atlas.clearForReuse();
    log(label + e.message);
    return false;
  }
  return true;
}

}  // namespace dragonBones
