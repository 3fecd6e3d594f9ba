// A path constraint with percent spacing and chain scale over a straight
// path, for bones of several lengths under parents of several scales, and
// its rotation offset; the poses wanted are worked out by hand below.
#include "spine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace spinetest;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Leg {
  const char* version;  // editor version of the file
  double hipScale;      // scaleX of the chain's parent: the bones' world length is setup length * this
  double pathRotation;  // of the path's bone, degrees
  double offset;        // the constraint's rotation, degrees
  double spacing;       // percent of the path
};

// Path: one straight piece from (0, 0) to (300, 0) in its bone's space, the
// controls at 100 and 200, so the point at distance p along it is (p, 0)
// exactly. Chain c1 (length 30), c2 (20), c3 (40) under hip; position 10%.
std::string legSkeleton(const Leg& leg) {
  auto num = [](double v) { return std::to_string(v); };
  return R"({"skeleton": {"spine": ")" + std::string(leg.version) + R"("},
    "bones": [{"name": "root"}, {"name": "pathbone", "parent": "root", "rotation": )" +
         num(leg.pathRotation) + R"(},
      {"name": "hip", "parent": "root", "y": 50, "scaleX": )" +
         num(leg.hipScale) + R"(},
      {"name": "c1", "parent": "hip", "length": 30}, {"name": "c2", "parent": "c1", "x": 30, "length": 20},
      {"name": "c3", "parent": "c2", "x": 20, "length": 40}],
    "slots": [{"name": "track", "bone": "pathbone", "attachment": "line"}],
    "path": [{"name": "leg", "bones": ["c1", "c2", "c3"], "target": "track", "positionMode": "percent",
      "spacingMode": "percent", "rotateMode": "chainScale", "position": 0.1, "spacing": )" +
         num(leg.spacing) + R"(, "rotation": )" + num(leg.offset) + R"(}],
    "skins": {"default": {"track": {"line": {"type": "path", "closed": false, "constantSpeed": false,
      "lengths": [300], "vertexCount": 6, "vertices": [-100, 0, 0, 0, 100, 0, 200, 0, 300, 0, 400, 0]}}}}})";
}

TEST(SpinePathConstraint, PercentSpacingWithChainScaleKeepsTheShareWhateverTheBoneLength) {
  const Leg legs[] = {
      {"3.8.99", 1.0, 0, 0, 0.2},   {"3.8.99", 1.5, 0, 0, 0.2},   {"3.8.99", 0.5, 0, 0, 0.2},
      {"3.8.99", 2.0, 0, 0, 0.35},  {"3.7.94", 1.5, 0, 0, 0.2},   {"3.7.94", 0.75, 0, 0, 0.35},
      {"3.8.99", 1.5, 90, 0, 0.2},  {"3.8.99", 1.5, 0, 40, 0.2},  {"3.7.94", 0.5, 0, 40, 0.35},
      {"3.8.99", 1.0, 0, -60, 0.2}, {"3.8.99", 2.0, 90, 25, 0.2},
  };
  const char* const names[] = {"c1", "c2", "c3"};
  const double setupLengths[] = {30, 20, 40};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(std::string(leg.version) + " hip scale " + std::to_string(leg.hipScale) + " path rotation " +
                 std::to_string(leg.pathRotation) + " offset " + std::to_string(leg.offset) + " spacing " +
                 std::to_string(leg.spacing));
    const std::string json = legSkeleton(leg);
    spAtlas* atlas = spAtlas_createFromFile(fixture("hero.atlas").c_str(), nullptr);
    spSkeletonJson* reader = spSkeletonJson_createWithAtlas(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json.c_str());
    ASSERT_NE(data, nullptr) << reader->error;
    spSkeleton* skeleton = spSkeleton_create(data);
    spSkeleton_setToSetupPose(skeleton);
    spSkeleton_updateWorldTransform(skeleton);

    // Bone i starts at 10% + i * spacing of the 300 px path, whatever its
    // length: at distance 30 + 300 * spacing * i, and the next space ends
    // 300 * spacing further on (past the end the path goes on straight).
    // Chain scale stretches each bone from its world length (setup length *
    // hip scale) to that distance: its x axis becomes 300 * spacing / setup
    // length long, the y axis keeps length 1. The bone then turns to the
    // path's direction plus the offset, the offset counted once in degrees
    // and once more as if its radians were degrees: o * (1 + pi / 180).
    const double step = 300 * leg.spacing;
    const double along = leg.pathRotation * kPi / 180;
    const double turn = along + leg.offset * kPi / 180 * (1 + kPi / 180);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      const spBone* bone = spSkeleton_findBone(skeleton, names[i]);
      ASSERT_NE(bone, nullptr);
      const double distance = 30 + step * i, stretch = step / setupLengths[i];
      EXPECT_NEAR(bone->worldX, distance * std::cos(along), 1e-3);
      EXPECT_NEAR(bone->worldY, distance * std::sin(along), 1e-3);
      EXPECT_NEAR(bone->a, stretch * std::cos(turn), 1e-4);
      EXPECT_NEAR(bone->c, stretch * std::sin(turn), 1e-4);
      EXPECT_NEAR(bone->b, -std::sin(turn), 1e-4);
      EXPECT_NEAR(bone->d, std::cos(turn), 1e-4);
    }
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    spSkeletonJson_dispose(reader);
    spAtlas_dispose(atlas);
  }
}

}  // namespace
