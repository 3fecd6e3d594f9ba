// The skeleton's update order and the constraints it runs.
#pragma once

#include "internal.h"

#include <vector>

namespace spinternal {

struct UpdateItem {
  enum Kind { Bone, Ik, Transform, Path } kind;
  void* item;
};

// What a path constraint works in, kept between frames so that posing
// allocates nothing; the skeleton's path constraints run one at a time and
// share it.
struct PathScratch {
  std::vector<float> spaces, lengths, positions, world, curves;
};

// A path constraint and what it last measured of a constant-speed path: the
// lengths of the path's curves hold while its world vertices stay the same,
// and the positions along it while its position and spacing do too.
struct PathConstraintImpl : spPathConstraint {
  PathConstraintImpl() : spPathConstraint() {}
  const spPathAttachment* measured = nullptr;  // what world, curves and segments are of
  std::vector<float> world;                    // its world vertices as measured
  std::vector<float> curves;                   // cumulative lengths of its curves
  std::vector<float> segments;                 // per curve, the cumulative lengths of its 10 segments
  std::vector<char> segmented;                 // per curve, whether segments holds them
  // The last positions, and what placed them: the modes, position, setup
  // length and spaces (before and after they were made lengths along the path).
  bool placed = false;
  int placedModes = 0;
  float placedPosition = 0, placedSetupLength = 0;
  std::vector<float> placedSpaces, placedSpacesAfter, positions;
};

struct SkeletonImpl : spSkeleton {
  std::vector<UpdateItem> cache;
  PathScratch pathScratch;
  std::vector<spBone*> cacheReset;  // bones whose local transform is reset before the cache runs
  std::vector<std::vector<spBone*>> children;
};

void applyIkConstraint(spIkConstraint* c);
void applyTransformConstraint(spTransformConstraint* c);
void applyPathConstraint(spPathConstraint* c);

}  // namespace spinternal
