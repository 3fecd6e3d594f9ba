// The skeleton's update order and the constraints it runs.
#pragma once

#include "internal.h"

#include <vector>

namespace spinternal {

struct UpdateItem {
  enum Kind { Bone, Ik, Transform, Path } kind;
  void* item;
};

struct SkeletonImpl : spSkeleton {
  std::vector<UpdateItem> cache;
  std::vector<spBone*> cacheReset;  // bones whose local transform is reset before the cache runs
  std::vector<std::vector<spBone*>> children;
};

void applyIkConstraint(spIkConstraint* c);
void applyTransformConstraint(spTransformConstraint* c);
void applyPathConstraint(spPathConstraint* c);

}  // namespace spinternal
