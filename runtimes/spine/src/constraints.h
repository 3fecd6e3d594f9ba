// The skeleton's update order and the constraints it runs.
#pragma once

#include "internal.h"

#include <vector>

namespace spinternal {

struct UpdateItem {
  enum Kind { Bone, Ik, Transform, Path } kind;
  void* item;
};

// A bone's x axis angle (radians) as last posed from its own transform, and
// its cosine and sine: a bone whose angle holds from frame to frame (most
// bones the animation leaves be) takes them from here. Keyed by the angle's
// bits; the first is +0.
struct AxisTurn {
  float angle = 0, cos = 1, sin = 0;
};

// The cosine and sine of the angle, from what is kept while its bits hold.
inline const AxisTurn& turnTo(AxisTurn& kept, float angle) {
  if (!sameBits(kept.angle, angle)) kept = {angle, std::cos(angle), std::sin(angle)};
  return kept;
}

// A path as a slot shows it: its world points and, for a constant-speed
// path, the lengths of its curves, which hold while the points keep their
// bits, for every constraint along it. Points of other bits take a new
// generation.
struct PathMeasure {
  const spPathAttachment* path = nullptr;
  const spSlot* slot = nullptr;
  unsigned generation = 0;
  // Whether the world vertices came from the slot's bone alone (unweighted,
  // undeformed), and that bone's matrix bits (a, b, c, d, worldX, worldY).
  bool byBone = false;
  float bone[6] = {};
  std::vector<float> world;     // the world vertices measured
  std::vector<float> fresh;     // the world vertices made anew, to compare with them
  std::vector<float> curves;    // cumulative lengths of its curves
  std::vector<float> segments;  // per curve, the cumulative lengths of its 10 segments
  std::vector<char> segmented;  // per curve, whether segments holds them
};

// What a path constraint works in, kept between frames so that posing
// allocates nothing; the skeleton's path constraints run one at a time and
// share it.
struct PathScratch {
  std::vector<PathMeasure> measures;
  unsigned generations = 0;
};

// A path constraint and what it last placed along a path: the positions
// hold while the path's points, the position and the spacing keep their bits.
struct PathConstraintImpl : spPathConstraint {
  PathConstraintImpl() : spPathConstraint() {}
  // What placed the positions last: the measure of the path (by its
  // generation), the modes, position, setup length and spaces in (kept in
  // placed spaces); whether placed is set, the positions and spaces below are
  // still that placement's, and whether any position is not finite.
  bool placed = false, placedNonFinite = false;
  unsigned placedGeneration = 0;
  int placedModes = 0;
  float placedPosition = 0, placedSetupLength = 0;
  size_t measureIndex = 0;  // the path measure it used last
  // Per bone, its world angle and length as last measured, and the bits of
  // the matrix (and setup length) they were measured from: a chain the path
  // alone moves presents the same bones every frame.
  struct Measure {
    bool valid = false;
    float a = 0, c = 0, setupLength = 0, result = 0;
  };
  // Per bone also the direction to its next position (atan2 of the step,
  // kept with its bits like the angle) and the turns last applied, with the
  // tip's in a chain: a chain the frame leaves in place turns by the same
  // angles.
  struct BoneKept {
    Measure angle, length, direction;
    AxisTurn turn, tipTurn;
  };
  std::vector<BoneKept> kept;
  // What it works in, sized once for its bones (posing allocates nothing):
  // the spaces between the bones as this frame makes them (spaces in), those
  // placed by last, the spaces as placing left them (lengths along the path),
  // the bones' lengths for a chain scale, and the positions (x, y, rotation
  // per space, and two more).
  int spacesCount = -1;
  std::vector<float> buffer;
  float *spacesIn = nullptr, *placedSpaces = nullptr, *spaces = nullptr, *lengths = nullptr, *positions = nullptr;
  void size(int boneCount, int spaceCount) {
    spacesCount = spaceCount;
    const size_t n = static_cast<size_t>(spaceCount), bones = static_cast<size_t>(boneCount);
    buffer.assign(n * 3 + bones + n * 3 + 2, 0.f);
    spacesIn = buffer.data();
    placedSpaces = spacesIn + n;
    spaces = placedSpaces + n;
    lengths = spaces + n;
    positions = lengths + bones;
    placed = false;
    kept.assign(bones, {});
  }
};

// The angles of a bone's world axes (atan2 of the x axis c, a and the y axis
// d, b), each with the bits it was found from: constraints that read a bone
// or a target the frame left as it was find them here. Likewise the angle of
// its local position (atan2 of ay, ax) as the child of a two-bone IK, which
// the animation seldom moves. All start from +0 bits, whose angle is +0.
struct AxisAngles {
  float a = 0, c = 0, x = 0;
  float b = 0, d = 0, y = 0;
  float ax = 0, ay = 0, position = 0;
};

// What posing a bone in the update order last made, and what from: its own
// local values (x, y, rotation, scales, shears) and its parent's matrix
// (a, b, worldX, c, d, worldY; zeros for the root). The same bits give the
// same matrix, so the bone takes it from here: a constraint that changed the
// matrix since does not matter, as the kept one is what posing makes.
// A bone that missed twice in a row (one the animation moves every frame)
// is posed without looking for a while: what is kept then stays an older
// pose with what it was made from, still right, just unlikely to be met.
struct BonePose {
  bool valid = false;
  unsigned char misses = 0, unlooked = 0;
  float local[7] = {};
  float parent[6] = {};
  float world[6] = {};
};

struct SkeletonImpl : spSkeleton {
  std::vector<UpdateItem> cache;
  // Per bone, its x and y axes' turns (the y axis is turned by its own
  // angle: a quarter turn from the x axis in float is not the same bits).
  struct AxisTurns {
    AxisTurn x, y;
  };
  std::vector<AxisTurns> turns;
  std::vector<BonePose> poses;  // per bone
  // The skeleton's flips and position the kept poses were made under.
  int posedFlipX = 0, posedFlipY = 0;
  float posedX = 0, posedY = 0;
  std::vector<AxisAngles> angles;  // per bone
  PathScratch pathScratch;
  std::vector<spBone*> cacheReset;  // bones whose local transform is reset before the cache runs
  std::vector<std::vector<spBone*>> children;
};

// The cosines and sines of a bone's x axis (turned by rotation and shearX
// degrees) and y axis (rotation, a quarter turn and shearY), as posing the
// bone finds them.
struct LocalTurn {
  float cx, sx, cy, sy;
};
inline LocalTurn turnOf(float rotation, float shearX, float shearY) {
  const float rx = (rotation + shearX) * kDegRad, ry = (rotation + 90 + shearY) * kDegRad;
  // An unturned x axis needs no sine and cosine; sin(±0) is ±0.
  return {rx == 0 ? 1.f : std::cos(rx), rx == 0 ? rx : std::sin(rx), std::cos(ry), std::sin(ry)};
}

// Poses the bone as spBone_updateWorldTransformWith does, for a constraint:
// its angles change with what it follows, so they are not kept. The second
// form takes the turn found beforehand from the same rotation and shears
// (a constraint that knows a bone's angle early lets its calls run beside
// others).
void poseByConstraint(spBone* bone, float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                      float shearY);
void poseByConstraint(spBone* bone, float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                      float shearY, const LocalTurn& turn);

void applyIkConstraint(spIkConstraint* c);
void applyTransformConstraint(spTransformConstraint* c);
void applyPathConstraint(spPathConstraint* c);

}  // namespace spinternal
