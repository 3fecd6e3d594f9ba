/*
 * Turns the JSON of an armature file into armature, animation and texture records, or refuses the
 * whole file with one message. readArmatureFile parses the text and hands the document to
 * buildArmatureFile, which walks it from the top with a single Reader. Each step returns false at
 * its first fault, and that false travels up through the callbacks given to objects(). Order
 * matters along the way: a movement's own fields are read before its bones, and bones are sorted
 * once all of an armature's bones are known.
 */
#include "tessaly/armature/DataReader.h"

#include <cmath>
#include <functional>
#include <set>

#include "base/ClampTo.h"
#include "mxjson/SafeParse.h"

namespace mireltessaly {

namespace {

using rapidjson::Value;

// Field readers: an absent field keeps the default; a field of the wrong
// type is a fault.
class Reader {
 public:
  // The string is borrowed and may be null, in which case faults are still returned but not
  // described.
  explicit Reader(std::string* error) : _error(error) {}

  // Keeps the first message, so the string must come in empty or the fault goes unnamed. The
  // constant false lets callers return the call itself.
  bool fail(const std::string& what) {
    if (_error && _error->empty()) *_error = what;
    return false;
  }
  bool number(const Value& obj, const char* key, float* out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsNumber()) return fail(std::string("\"") + key + "\" is not a number");
    // JSON numbers arrive as doubles, so 1e300 is a valid number and still refused here.
    if (!mirel2d::float_from(it->value.GetDouble(), out)) return fail(std::string("\"") + key + "\" is too large");
    return true;
  }
  // A speed factor: above 0, at most kMaxSpeedFactor.
  bool speed(const Value& obj, const char* key, float* out, const std::string& what) {
    if (!number(obj, key, out)) return false;
    // Tested even when the field is absent, so the default already in *out must lie within the
    // range as well.
    if (*out > 0 && *out <= kMaxSpeedFactor) return true;
    return fail(what + " has a scale that is not above 0 and at most " +
                std::to_string(static_cast<int>(kMaxSpeedFactor)));
  }
  bool integer(const Value& obj, const char* key, int* out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    // A number written as 2.0 is a double to the parser and is refused, as is one beyond the range
    // of int.
    if (!it->value.IsInt()) return fail(std::string("\"") + key + "\" is not an integer");
    *out = it->value.GetInt();
    return true;
  }
  bool count(const Value& obj, const char* key, int* out) {
    if (!integer(obj, key, out)) return false;
    return *out >= 0 || fail(std::string("\"") + key + "\" is negative");
  }
  bool boolean(const Value& obj, const char* key, bool* out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsBool()) return fail(std::string("\"") + key + "\" is not a boolean");
    *out = it->value.GetBool();
    return true;
  }
  // With required set, an absent and an empty string are both faults; without it both are
  // accepted, and an absent one leaves *out as it was.
  bool string(const Value& obj, const char* key, std::string* out, bool required = false) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return !required || fail(std::string("\"") + key + "\" is missing");
    if (!it->value.IsString()) return fail(std::string("\"") + key + "\" is not a string");
    *out = it->value.GetString();
    return !required || !out->empty() || fail(std::string("\"") + key + "\" is empty");
  }
  // Each object of an optional array.
  bool objects(const Value& obj, const char* key, const std::function<bool(const Value&)>& each) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsArray()) return fail(std::string("\"") + key + "\" is not an array");
    for (const Value& item : it->value.GetArray()) {
      if (!item.IsObject()) return fail(std::string("an element of \"") + key + "\" is not an object");
      // The callback has already recorded its own fault, so only the false is passed on and the
      // remaining elements are skipped.
      if (!each(item)) return false;
    }
    return true;
  }
  bool pose(const Value& obj, BaseData* data) {
    if (!(number(obj, "x", &data->x) && number(obj, "y", &data->y) && integer(obj, "z", &data->zOrder) &&
          number(obj, "skewX", &data->skewX) && number(obj, "skewY", &data->skewY) &&
          number(obj, "scaleX", &data->scaleX) && number(obj, "scaleY", &data->scaleY) &&
          number(obj, "tweenRotate", &data->tweenRotate)))
      return false;
    auto it = obj.FindMember("color");
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsObject()) return fail("\"color\" is not an object");
    // The presence of the object decides this: an empty \"color\" also turns color on, with the
    // channels at their defaults.
    data->isUseColorInfo = true;
    return integer(it->value, "a", &data->a) && integer(it->value, "r", &data->r) &&
           integer(it->value, "g", &data->g) && integer(it->value, "b", &data->b);
  }

 private:
  std::string* _error;
};

// The parent's name is stored unchecked, because a child may stand before its parent in the file;
// orderBones settles it later. The bone joins the armature only after its displays have been read.
bool readBone(Reader& rd, const Value& obj, ArmatureData* armature) {
  BoneData* bone = BoneData::create();
  if (!rd.string(obj, "name", &bone->name, true) || !rd.string(obj, "parent", &bone->parentName) || !rd.pose(obj, bone))
    return false;
  // Parents are found by name, so a second bone of the same name would make them ambiguous.
  if (armature->getBoneData(bone->name)) return rd.fail("bone \"" + bone->name + "\" is named twice");
  bool ok = rd.objects(obj, "displays", [&](const Value& d) {
    DisplayData* display = DisplayData::create();
    int type = CS_DISPLAY_SPRITE;
    if (!rd.string(d, "name", &display->displayName) || !rd.integer(d, "type", &type)) return false;
    // Tested before the cast, so only values below CS_DISPLAY_MAX become a DisplayType. An absent
    // type stays a sprite.
    if (type < 0 || type >= CS_DISPLAY_MAX) return rd.fail("unknown display type");
    display->displayType = static_cast<DisplayType>(type);
    bone->addDisplayData(display);
    return true;
  });
  if (ok) armature->addBoneData(bone);
  return ok;
}

// Parents must exist and form no cycle; boneOrder then lists parents first.
bool orderBones(Reader& rd, ArmatureData* armature) {
  // Places each bone after its parent, depth first. For the file order hand, arm, body, with hand
  // under arm and arm under body, placing hand first places body, then arm, then hand; the later
  // turns of arm and body find them in placed.
  std::vector<std::string> ordered;
  // visiting holds the chain now being climbed. If A has parent B and B has parent A, placing A
  // climbs to B and then meets A again in visiting, which is the cycle.
  std::set<std::string> placed, visiting;
  std::function<bool(const std::string&)> place = [&](const std::string& name) {
    if (placed.count(name)) return true;
    if (visiting.count(name)) return rd.fail("bone \"" + name + "\" is its own ancestor");
    // Not tested for null: the name comes either from boneOrder, which must list only bones the
    // armature holds, or from the parent check below.
    BoneData* bone = armature->getBoneData(name);
    visiting.insert(name);
    if (!bone->parentName.empty()) {
      if (!armature->getBoneData(bone->parentName))
        return rd.fail("bone \"" + name + "\" has an unknown parent \"" + bone->parentName + "\"");
      if (!place(bone->parentName)) return false;
    }
    visiting.erase(name);
    placed.insert(name);
    ordered.push_back(name);
    return true;
  };
  for (const std::string& name : armature->boneOrder)
    if (!place(name)) return false;
  // Replaced after the loop, since the loop is still walking the old list.
  armature->boneOrder = ordered;
  return true;
}

bool readMovementBone(Reader& rd, const Value& obj, MovementData* movement) {
  MovementBoneData* bone = MovementBoneData::create();
  // The name is read first so that the message for a bad scale can quote it.
  if (!rd.string(obj, "name", &bone->name, true) || !rd.number(obj, "delay", &bone->delay) ||
      !rd.speed(obj, "scale", &bone->scale, "bone \"" + bone->name + "\" of a movement"))
    return false;
  bone->duration = static_cast<float>(movement->duration);
  // Starts below zero so that frame 0 passes the order test.
  int last = -1;
  bool ok = rd.objects(obj, "frames", [&](const Value& f) {
    FrameData* frame = FrameData::create();
    // Set before the frame's own field is read, so the movement's easing is the default and a
    // frame can override it.
    frame->tweenEasing = movement->tweenEasing;
    // Looked up by hand because integer() accepts an absent field, and a frame without a position
    // cannot be placed.
    auto index = f.FindMember("index");
    if (index == f.MemberEnd() || !index->value.IsInt()) return rd.fail("a frame has no integer \"index\"");
    frame->frameID = index->value.GetInt();
    // The end is included: in a movement of duration 10 a frame at 10 is valid and gets a duration
    // of 0.
    if (frame->frameID < 0 || frame->frameID > movement->duration)
      return rd.fail("frame " + std::to_string(frame->frameID) + " of bone \"" + bone->name +
                     "\" is outside its movement");
    // Equal indexes are refused too. The strict order keeps each duration computed below above 0,
    // except that of a last frame at the very end.
    if (frame->frameID <= last) return rd.fail("frames of bone \"" + bone->name + "\" are not in order");
    last = frame->frameID;
    if (!rd.pose(f, frame) || !rd.integer(f, "tweenEasing", &frame->tweenEasing) ||
        !rd.boolean(f, "tween", &frame->tween) || !rd.integer(f, "displayIndex", &frame->displayIndex) ||
        !rd.string(f, "event", &frame->strEvent) || !rd.string(f, "sound", &frame->strSound))
      return false;
    bone->addFrameData(frame);
    return true;
  });
  if (!ok) return false;
  if (bone->frameList.empty()) return rd.fail("bone \"" + bone->name + "\" of a movement has no frame");
  // Each frame lasts until the next one; the last one until the movement ends.
  for (size_t i = 0; i < bone->frameList.size(); ++i) {
    FrameData* frame = bone->frameList.at(i);
    // Relies on at() giving null past the end, which marks the last frame. For a duration of 10
    // and frames at 0, 4 and 9, the durations are 4, 5 and 1.
    FrameData* next = bone->frameList.at(i + 1);
    frame->duration = (next ? next->frameID : movement->duration) - frame->frameID;
  }
  movement->addMovementBoneData(bone);
  return true;
}

bool readMovement(Reader& rd, const Value& obj, AnimationData* animation) {
  MovementData* movement = MovementData::create();
  // Checked apart because count() accepts an absent field, while the frames are measured against
  // this value.
  auto duration = obj.FindMember("duration");
  if (duration == obj.MemberEnd()) return rd.fail("a movement has no \"duration\"");
  if (!rd.string(obj, "name", &movement->name, true) || !rd.count(obj, "duration", &movement->duration) ||
      !rd.count(obj, "durationTo", &movement->durationTo) ||
      !rd.count(obj, "durationTween", &movement->durationTween) || !rd.boolean(obj, "loop", &movement->loop) ||
      !rd.integer(obj, "tweenEasing", &movement->tweenEasing) ||
      !rd.speed(obj, "scale", &movement->scale, "movement \"" + movement->name + "\""))
    return false;
  // Names must be unique within one animation only; another animation may use the same one.
  if (animation->getMovement(movement->name)) return rd.fail("movement \"" + movement->name + "\" is named twice");
  if (!rd.objects(obj, "bones", [&](const Value& b) { return readMovementBone(rd, b, movement); })) return false;
  animation->addMovement(movement);
  return true;
}

bool readTexture(Reader& rd, const Value& obj, ArmatureFileData* out) {
  TextureData* texture = TextureData::create();
  if (!rd.string(obj, "name", &texture->name, true) || !rd.number(obj, "width", &texture->width) ||
      !rd.number(obj, "height", &texture->height) || !rd.number(obj, "pivotX", &texture->pivotX) ||
      !rd.number(obj, "pivotY", &texture->pivotY))
    return false;
  // Walked by hand, since objects() demands objects as elements and a contour is itself an array.
  auto contours = obj.FindMember("contours");
  if (contours != obj.MemberEnd()) {
    if (!contours->value.IsArray()) return rd.fail("\"contours\" is not an array");
    for (const Value& list : contours->value.GetArray()) {
      if (!list.IsArray()) return rd.fail("a contour is not an array");
      ContourData* contour = ContourData::create();
      for (const Value& v : list.GetArray()) {
        mirel2d::Vec2 point;
        // Both coordinates are required here, unlike in a pose, where an absent one keeps its
        // default. An empty contour is accepted and has no vertices.
        if (!v.IsObject() || !v.HasMember("x") || !v.HasMember("y")) return rd.fail("a vertex is not a point");
        if (!rd.number(v, "x", &point.x) || !rd.number(v, "y", &point.y)) return false;
        contour->addVertex(point);
      }
      texture->addContourData(contour);
    }
  }
  out->textures.pushBack(texture);
  return true;
}

}  // namespace

// Works on a document parsed elsewhere, so the asynchronous loader can parse on a worker and build
// the records on the main thread.
bool buildArmatureFile(const Value& doc, ArmatureFileData* out, std::string* error) {
  Reader rd(error);
  if (!doc.IsObject()) return rd.fail("the file is not an object");
  // Filled in place of *out, which is written only after the last section has passed; on failure
  // the caller's data stays as it was.
  ArmatureFileData data;
  // Read ahead of the sections because each armature takes a copy of the version.
  if (!rd.number(doc, "version", &data.version)) return false;
  bool ok = rd.objects(doc, "armatures", [&](const Value& a) {
    ArmatureData* armature = ArmatureData::create();
    armature->dataVersion = data.version;
    if (!rd.string(a, "name", &armature->name, true)) return false;
    if (!rd.objects(a, "bones", [&](const Value& b) { return readBone(rd, b, armature); })) return false;
    // Has to wait until all bones are in, or a parent listed after its child would count as
    // unknown.
    if (!orderBones(rd, armature)) return false;
    data.armatures.pushBack(armature);
    return true;
  });
  // The test of ok skips this and the next section after a fault.
  ok = ok && rd.objects(doc, "animations", [&](const Value& a) {
    AnimationData* animation = AnimationData::create();
    if (!rd.string(a, "name", &animation->name, true)) return false;
    if (!rd.objects(a, "movements", [&](const Value& m) { return readMovement(rd, m, animation); })) return false;
    data.animations.pushBack(animation);
    return true;
  });
  ok = ok && rd.objects(doc, "textures", [&](const Value& t) { return readTexture(rd, t, &data); });
  if (!ok) return false;
  *out = data;
  return true;
}

bool readArmatureFile(const std::string& text, ArmatureFileData* out, std::string* error) {
  rapidjson::Document doc;
  std::string problem;
  if (!mxjson::parse(doc, text, &problem)) {
    // Written directly, replacing what the string held, whereas faults found by the Reader keep an
    // earlier message.
    if (error) *error = "not JSON (" + problem + ")";
    return false;
  }
  return buildArmatureFile(doc, out, error);
}

}  // namespace mireltessaly
