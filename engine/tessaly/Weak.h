#pragma once
// The engine's weak handles, under the names armature code uses.

#include "base/Weak.h"

namespace mireltessaly {
using mirel2d::Weak;
using mirel2d::WeakTarget;
}  // namespace mireltessaly
