// Every reference case (tests/data/spine-ref) played through the runtime the
// way the references were taken, compared at each recorded frame: bone
// matrices and positions, slot attachments, colours, points, mesh and
// clipped vertices, draw order and fired events.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <spine/spine.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "spine_test_support.h"

namespace {

// Absolute limit whatever the value's size: a difference above it counts as a mismatch, while a
// smaller one may still count as a drift.
constexpr float kTolerance = 0.01f;
// The references are the official runtime's float results printed to six
// decimals: a value of ours made by the same float steps lies within a few
// units in the last place of them. Farther than that (but within the
// tolerance) means a step was made another way, which drifts over frames.
constexpr double kDriftFloor = 1e-5, kDriftShare = 2e-7;
const std::string kRoot = SPINE_REF_DATA;

// A file that can't be opened gives an empty string, not an error. Parsing that leaves a document
// that is no object, which caseNames and the test body check for.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parsed on the first call and kept until the process ends, so pointers into it, such as those
// findCase returns, stay valid across tests.
const rapidjson::Document& cases() {
  static rapidjson::Document doc = [] {
    rapidjson::Document d;
    d.Parse(slurp(kRoot + "/cases.json").c_str());
    return d;
  }();
  return doc;
}

// Without a usable file the list holds one message instead of being empty, so the suite still has
// a parameter and its name shows the problem.
std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  const rapidjson::Document& doc = cases();
  if (!doc.IsObject() || !doc.HasMember("cases")) return {"cases.json is missing"};
  for (const auto& c : doc["cases"].GetArray()) names.push_back(c["case"].GetString());
  return names;
}

// Linear search: of two cases with the same name, the first is found. The result points into the
// shared document and must not be freed; null means no such case.
const rapidjson::Value* findCase(const std::string& name) {
  for (const auto& c : cases()["cases"].GetArray())
    if (name == c["case"].GetString()) return &c;
  return nullptr;
}

// Collects mismatches, keeping the first few for the report.
struct Mismatches {
  int count = 0;
  std::string text;
  void add(int frame, const std::string& what, const std::string& detail) {
    // The counter goes up for each mismatch, but text is added only while its old value is below
    // 12, so the total stays exact however long the run is.
    if (count++ < 12) text += "  frame " + std::to_string(frame) + " " + what + ": " + detail + "\n";
  }
  // Kept apart from count: a value beyond both limits is entered in both lists, one beyond the
  // drift limit alone only here.
  int drifts = 0;
  std::string drifted;
  // `share` of the expected value's size may differ besides the floor (a sum
  // of many values, such as an area, carries more).
  void near(int frame, const std::string& what, float expected, float actual, double share = kDriftShare) {
    const std::string detail = "expected " + std::to_string(expected) + ", got " + std::to_string(actual);
    // Written as a negated "<=" because comparisons with NaN are false: a NaN result is reported,
    // where a plain ">" would let it through.
    if (!(std::fabs(expected - actual) <= kTolerance)) add(frame, what, detail);
    double off = std::fabs(double(expected) - actual);
    // The limit grows with the expected value. For 500 it is 1e-5 + 2e-7 * 500 = 1.1e-4, so a
    // result off by 5e-4 is a drift though well within kTolerance. The increment sits behind "&&",
    // so it runs only for values past the limit.
    if (!(off <= kDriftFloor + share * std::fabs(expected)) && drifts++ < 12)
      drifted += "  frame " + std::to_string(frame) + " " + what + ": " + detail + "\n";
  }
};

// Adds half the absolute cross product of each triangle, so winding doesn't matter and overlapping
// triangles count twice. Indices number vertices, hence the "* 2" to reach the x of a pair.
// Corners (0,0), (4,0), (0,3) give |4 * 3 - 0 * 0| / 2 = 6. One or two leftover indices are
// ignored.
float triangleArea(const float* xy, const unsigned short* triangles, int trianglesCount) {
  float area = 0;
  for (int t = 0; t + 2 < trianglesCount; t += 3) {
    const float* p = xy + triangles[t] * 2;
    const float* q = xy + triangles[t + 1] * 2;
    const float* r = xy + triangles[t + 2] * 2;
    area += std::fabs((q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1])) / 2;
  }
  return area;
}

// Holds all runtime objects of one case. The caller sets step, plays the actions due, advances and
// poses the skeleton, then calls compare. The animation state keeps a pointer to this object for
// its listener, so a Player must not be copied or moved.
struct Player {
  // Members are initialised in declaration order. The reader is built from atlas and path, so both
  // have to stay declared ahead of it.
  spAtlas* atlas;
  std::string path;
  // The reader owns the loader the attachments are disposed through.
  spinetest::OwningReader reader;
  spSkeletonData* data = nullptr;
  spSkeleton* skeleton = nullptr;
  spAnimationStateData* stateData = nullptr;
  spAnimationState* state = nullptr;
  spSkeletonClipping* clipper = spSkeletonClipping_create();
  std::string error;
  // Set by the test loop before it plays a step; listen stamps fired events with it.
  int step = 0;
  // Holds copies of the event's strings, so the list doesn't depend on how long the runtime keeps
  // the event.
  struct Fired {
    int frame;
    std::string name, string;
    int intValue;
    float floatValue;
  };
  std::vector<Fired> events;

  // Static because the C runtime takes a plain function pointer; the player is found again through
  // userData. Track notices such as start or complete are dropped, leaving the animation's own
  // events in firing order.
  static void listen(spAnimationState* state, spEventType type, spTrackEntry*, spEvent* event) {
    if (type != SP_ANIMATION_EVENT) return;
    Player* self = static_cast<Player*>(state->userData);
    // A missing string becomes an empty one, since building a std::string from a null pointer is
    // undefined.
    self->events.push_back({self->step, event->data->name, event->stringValue ? event->stringValue : "",
                            event->intValue, event->floatValue});
  }

  // If the skeleton can't be read, the constructor stops early with data null and the reason in
  // error. Skeleton and state are then null too, so data has to be checked before the player is
  // used.
  explicit Player(const rapidjson::Value& c)
      : atlas(spAtlas_createFromFile((kRoot + "/" + c["atlas"].GetString()).c_str(), nullptr)),
        path(kRoot + "/" + c["skeleton"].GetString()),
        reader(atlas, path) {
    data = reader.read(path);
    error = reader.error();
    if (!data) return;
    skeleton = spSkeleton_create(data);
    // The skin comes before the setup pose, because that pose looks up the slots' attachments in
    // the current skin. The other way round, slots filled from the skin could stay empty.
    if (c["skin"].IsString()) spSkeleton_setSkinByName(skeleton, c["skin"].GetString());
    spSkeleton_setToSetupPose(skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    stateData = spAnimationStateData_create(data);
    stateData->defaultMix = c["defaultMix"].GetFloat();
    // Entries are [from, to, seconds]. A pair not listed falls back to defaultMix.
    for (const auto& m : c["mix"].GetArray())
      spAnimationStateData_setMixByName(stateData, m[0].GetString(), m[1].GetString(), m[2].GetFloat());
    state = spAnimationState_create(stateData);
    // Pointer and listener are in place before act starts any track, so events of the first step
    // are caught as well.
    state->userData = this;
    state->listener = listen;
  }

  // Users go before what they use: the state before its state data, the skeleton before the
  // skeleton data. The data's attachments are disposed through the reader's loader, so the reader
  // follows the data, and the atlas whose regions they use goes last.
  ~Player() {
    spSkeletonClipping_dispose(clipper);
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    reader.dispose();
    spAtlas_dispose(atlas);
  }

  // "set" replaces what the track is playing; another op queues the animation behind it, and only
  // then is the delay read.
  void act(const rapidjson::Value& a) {
    const char* op = a["op"].GetString();
    int track = a["track"].GetInt();
    const char* name = a["animation"].GetString();
    int loop = a["loop"].GetBool();
    spTrackEntry* entry = std::strcmp(op, "set") == 0
                              ? spAnimationState_setAnimationByName(state, track, name, loop)
                              : spAnimationState_addAnimationByName(state, track, name, loop, a["delay"].GetFloat());
    // The assertion returns from act alone. The test's step loop goes on, with the failure
    // recorded.
    ASSERT_NE(entry, nullptr) << op << " " << name;
    if (a.HasMember("alpha")) entry->alpha = a["alpha"].GetFloat();
  }

  // Reads the clipper's output buffers, so it must run after clipTriangles and before the next
  // clip overwrites them. The counts there are floats and indices: 10 floats and 9 indices mean 5
  // vertices and 3 triangles.
  void compareClipped(int frame, const std::string& slotName, const rapidjson::Value& expected, Mismatches& out) {
    int vertices = expected["vertices"].GetInt(), triangles = expected["triangles"].GetInt();
    int gotVertices = clipper->clippedVerticesCount / 2, gotTriangles = clipper->clippedTrianglesCount / 3;
    if (vertices != gotVertices || triangles != gotTriangles) {
      out.add(frame, slotName + " clipped",
              "expected " + std::to_string(vertices) + " vertices, " + std::to_string(triangles) + " triangles; got " +
                  std::to_string(gotVertices) + ", " + std::to_string(gotTriangles));
      // With differing counts our indices could point past the end of the reference's vertices, so
      // the areas can't be compared.
      return;
    }
    // The reference keeps its vertices in the clipper's order: the same
    // triangles over them must cover the same area.
    std::vector<float> xy;
    for (const auto& v : expected["xy"].GetArray()) xy.push_back(v.GetFloat());
    float want = triangleArea(xy.data(), clipper->clippedTriangles, clipper->clippedTrianglesCount);
    float got = triangleArea(clipper->clippedVertices, clipper->clippedTriangles, clipper->clippedTrianglesCount);
    // The larger share allows for rounding summed over many triangles: an area of 1000 may be off
    // by about 0.00101 instead of 0.00021 before it counts as a drift.
    out.near(frame, slotName + " clipped area", want, got, 1e-6);
  }

  // Goes through the slots in draw order, not in data order, because a clipping attachment affects
  // the slots drawn after it up to its end slot. The world buffer is reused from slot to slot.
  void compareSlots(int frame, const rapidjson::Value& slots, Mismatches& out) {
    std::vector<float> world;
    for (int i = 0; i < skeleton->slotsCount; ++i) {
      spSlot* slot = skeleton->drawOrder[i];
      const std::string name = slot->data->name;
      spAttachment* a = slot->attachment;
      const rapidjson::Value* want = slots.HasMember(name.c_str()) ? &slots[name.c_str()] : nullptr;
      if (!want) {
        out.add(frame, name, "slot not in the reference");
        continue;
      }
      const rapidjson::Value& wantName = (*want)["attachment"];
      std::string gotName = a ? a->name : "(null)";
      std::string expectName = wantName.IsString() ? wantName.GetString() : "(null)";
      if (gotName != expectName) out.add(frame, name + " attachment", "expected " + expectName + ", got " + gotName);
      const auto& color = (*want)["color"];
      const float rgba[4] = {slot->color.r, slot->color.g, slot->color.b, slot->color.a};
      for (int k = 0; k < 4; ++k)
        out.near(frame, name + " color[" + std::to_string(k) + "]", color[k].GetFloat(), rgba[k]);
      if (want->HasMember("dark")) {
        const auto& dark = (*want)["dark"];
        if (!slot->hasDarkColor) out.add(frame, name, "no dark colour");
        const float rgb[3] = {slot->darkColor.r, slot->darkColor.g, slot->darkColor.b};
        for (int k = 0; k < 3; ++k)
          out.near(frame, name + " dark[" + std::to_string(k) + "]", dark[k].GetFloat(), rgb[k]);
      }
      if (want->HasMember("point")) {
        const auto& point = (*want)["point"];
        if (!a || a->type != SP_ATTACHMENT_POINT) {
          out.add(frame, name, "no point attachment");
        } else {
          const spPointAttachment* p = reinterpret_cast<const spPointAttachment*>(a);
          float x = 0, y = 0;
          spPointAttachment_computeWorldPosition(p, slot->bone, &x, &y);
          float rotation = spPointAttachment_computeWorldRotation(p, slot->bone);
          out.near(frame, name + " point x", point[0].GetFloat(), x);
          out.near(frame, name + " point y", point[1].GetFloat(), y);
          out.near(frame, name + " point rotation", point[2].GetFloat(), rotation);
        }
      }
      if (want->HasMember("vertices")) {
        const auto& vertices = (*want)["vertices"];
        if (!a || (a->type != SP_ATTACHMENT_MESH && a->type != SP_ATTACHMENT_LINKED_MESH)) {
          out.add(frame, name, "no mesh");
        } else {
          const spMeshAttachment* m = reinterpret_cast<const spMeshAttachment*>(a);
          world.assign(static_cast<size_t>(m->super.worldVerticesLength), 0.f);
          spMeshAttachment_computeWorldVertices(m, slot, world.data());
          // A differing size is reported once; the loop then compares the part both have, without
          // reading past either.
          if (vertices.Size() != world.size()) out.add(frame, name, "mesh vertex count differs");
          for (rapidjson::SizeType k = 0; k < vertices.Size() && k < world.size(); ++k)
            out.near(frame, name + " vertex[" + std::to_string(k) + "]", vertices[k].GetFloat(), world[k]);
        }
      }
      // Walk the clipper as a renderer does.
      if (a && a->type == SP_ATTACHMENT_CLIPPING) {
        // From here on, regions and meshes further along the draw order are clipped, until clipEnd
        // meets the end slot.
        spSkeletonClipping_clipStart(clipper, slot, reinterpret_cast<spClippingAttachment*>(a));
      } else if (a && (a->type == SP_ATTACHMENT_REGION || a->type == SP_ATTACHMENT_MESH) &&
                 spSkeletonClipping_isClipping(clipper)) {
        // A region's corners come BL, UL, UR, BR; the reference runtime splits
        // the quad from its bottom-right corner.
        static const unsigned short kQuad[6] = {3, 0, 1, 1, 2, 3};
        const unsigned short* triangles = kQuad;
        int trianglesCount = 6;
        const float* uvs;
        if (a->type == SP_ATTACHMENT_REGION) {
          world.assign(8, 0.f);
          spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(a), slot->bone, world.data());
          uvs = reinterpret_cast<spRegionAttachment*>(a)->uvs;
        } else {
          const spMeshAttachment* m = reinterpret_cast<const spMeshAttachment*>(a);
          // Computed again because the check above runs only when the reference lists vertices;
          // otherwise the buffer may still hold an earlier slot's.
          world.assign(static_cast<size_t>(m->super.worldVerticesLength), 0.f);
          spMeshAttachment_computeWorldVertices(m, slot, world.data());
          triangles = m->triangles;
          trianglesCount = m->trianglesCount;
          uvs = m->uvs;
        }
        spSkeletonClipping_clipTriangles(clipper, world.data(), static_cast<int>(world.size()), triangles,
                                         trianglesCount, uvs);
        if (want->HasMember("clipped"))
          compareClipped(frame, name, (*want)["clipped"], out);
        else
          out.add(frame, name, "clipped here but not in the reference");
      } else if (want->HasMember("clipped")) {
        out.add(frame, name, "not clipped");
      }
      // Called for each slot that gets this far, clipped or not: the clipper stops only when the
      // slot passed is its end slot.
      spSkeletonClipping_clipEnd(clipper, slot);
    }
    // Closes a clip whose end slot didn't come up in the draw order, so that it can't reach into
    // the next compared frame.
    spSkeletonClipping_clipEnd2(clipper);
  }

  void compare(const rapidjson::Value& want, Mismatches& out) {
    int frame = want["frame"].GetInt();
    // Bones the reference lists as inactive are checked for that flag alone; their matrices aren't
    // compared.
    std::set<std::string> inactive;
    if (want.HasMember("inactive"))
      for (const auto& n : want["inactive"].GetArray()) inactive.insert(n.GetString());
    for (int i = 0; i < skeleton->bonesCount; ++i) {
      const spBone* bone = skeleton->bones[i];
      const std::string name = bone->data->name;
      if (inactive.count(name)) {
        if (bone->active) out.add(frame, name, "active, the reference has it inactive");
        continue;
      }
      if (!want["bones"].HasMember(name.c_str())) {
        out.add(frame, name, "bone not in the reference");
        continue;
      }
      const auto& m = want["bones"][name.c_str()];
      const float got[6] = {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY};
      static const char* const kFields[6] = {"a", "b", "c", "d", "worldX", "worldY"};
      for (int k = 0; k < 6; ++k) out.near(frame, name + " " + kFields[k], m[k].GetFloat(), got[k]);
    }
    compareSlots(frame, want["slots"], out);
    // Both orders are joined into one string, so a single changed position gives one message
    // showing the two full orders.
    std::string order, wantOrder;
    for (int i = 0; i < skeleton->slotsCount; ++i)
      order += std::string(i ? " " : "") + skeleton->drawOrder[i]->data->name;
    for (const auto& n : want["drawOrder"].GetArray())
      wantOrder += (wantOrder.empty() ? "" : " ") + std::string(n.GetString());
    if (order != wantOrder) out.add(frame, "draw order", "expected " + wantOrder + ", got " + order);
  }
};

class SpineReference : public ::testing::TestWithParam<std::string> {};

// Replays a case step by step and checks the recorded frames on the way. Value differences are
// collected and reported together at the end, so one bad frame doesn't hide the later ones.
TEST_P(SpineReference, MatchesTheEditorsRuntime) {
  const std::string name = GetParam();
  const rapidjson::Value* c = findCase(name);
  ASSERT_NE(c, nullptr);
  rapidjson::Document ref;
  ref.Parse(slurp(kRoot + "/ref/" + name + ".json").c_str());
  ASSERT_TRUE(ref.IsObject()) << "no reference for " << name;

  Player player(*c);
  ASSERT_NE(player.data, nullptr) << player.error;
  const float dt = (*c)["dt"].GetFloat();
  const auto& frames = ref["frames"];
  rapidjson::SizeType nextFrame = 0;
  Mismatches out;
  for (int n = 0; n < (*c)["steps"].GetInt(); ++n) {
    player.step = n;
    // Actions due at step n come before the update, so a new animation already receives this
    // step's dt. Update then moves the time, apply poses the bones, and the world transforms
    // follow from that pose.
    for (const auto& a : (*c)["actions"].GetArray())
      if (a["frame"].GetInt() == n) player.act(a);
    spAnimationState_update(player.state, dt);
    spAnimationState_apply(player.state, player.skeleton);
    spSkeleton_updateWorldTransform(player.skeleton);
    // Takes the recorded frames strictly in order: with frames 0, 10 and 20, step 10 is compared
    // only once 0 is done. A frame out of order or past the last step holds up the rest, which the
    // count after the loop shows.
    if (nextFrame < frames.Size() && frames[nextFrame]["frame"].GetInt() == n) player.compare(frames[nextFrame++], out);
  }
  EXPECT_EQ(nextFrame, frames.Size()) << "frames not reached";

  const auto& events = ref["events"];
  // Events become one line each, so order, number and contents are checked by one string
  // comparison. Floats on both sides are rounded to six decimals by to_string.
  std::string want, got;
  for (const auto& e : events.GetArray())
    want += std::to_string(e["frame"].GetInt()) + " " + e["name"].GetString() + " " +
            std::to_string(e["int"].GetInt()) + " " + std::to_string(e["float"].GetFloat()) + " '" +
            e["string"].GetString() + "'\n";
  for (const auto& e : player.events)
    got += std::to_string(e.frame) + " " + e.name + " " + std::to_string(e.intValue) + " " +
           std::to_string(e.floatValue) + " '" + e.string + "'\n";
  EXPECT_EQ(want, got) << "events";
  EXPECT_EQ(out.count, 0) << out.count << " values off:\n" << out.text;
  EXPECT_EQ(out.drifts, 0) << out.drifts << " values drifted from the reference's float steps:\n" << out.drifted;
}

INSTANTIATE_TEST_SUITE_P(Cases, SpineReference, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "run-fast" becomes "run_fast". Names must also be unique, so two
                           // cases may not differ in punctuation alone.
                           std::string n = info.param;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
