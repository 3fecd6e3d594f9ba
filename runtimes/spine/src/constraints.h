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
// A constant-speed path as a slot shows it, measured: the lengths of its
// curves hold while its world vertices stay the same, for every constraint
// along it. Each new measure takes a new generation.
struct PathMeasure {
  const spPathAttachment* path = nullptr;
  const spSlot* slot = nullptr;
  unsigned generation = 0;
  std::vector<float> world;     // the world vertices measured
  std::vector<float> curves;    // cumulative lengths of its curves
  std::vector<float> segments;  // per curve, the cumulative lengths of its 10 segments
  std::vector<char> segmented;  // per curve, whether segments holds them
};

struct PathScratch {
  std::vector<float> spaces, lengths, positions, world;
  std::vector<PathMeasure> measures;
  unsigned generations = 0;
};

// A path constraint and what it last measured of a constant-speed path: the
// lengths of the path's curves hold while its world vertices stay the same,
// and the positions along it while its position and spacing do too.
struct PathConstraintImpl : spPathConstraint {
  PathConstraintImpl() : spPathConstraint() {}
  // The last positions, and what placed them: the measure of the path (by
  // its generation), the modes, position, setup length and spaces (before
  // and after they were made lengths along the path).
  bool placed = false;
  unsigned placedGeneration = 0;
  // Per bone, its world angle and length as last measured, and the bits of
  // the matrix (and setup length) they were measured from: a chain the path
  // alone moves presents the same bones every frame.
  struct Measure {
    bool valid = false;
    float a = 0, c = 0, setupLength = 0, result = 0;
  };
  std::vector<Measure> angles, lengths;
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
