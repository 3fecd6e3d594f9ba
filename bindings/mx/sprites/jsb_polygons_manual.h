#pragma once
// The classes jsb.PolygonInfo and jsb.AutoPolygon.

#include "js/TypeDecls.h"

// Their rows (the form is in bindings/runtime/jsb_class_registration.h):
// paired plain classes whose prototypes carry "__nativeObj" as an accessor of
// their own and none of the other marks.
// clang-format off
#define POLYGON_CLASSES(C, N, T) \
  T(mirel2d, PolygonInfo, NoParent, Own, Unmarked, MethodsFields) \
  T(mirel2d, AutoPolygon, NoParent, Own, Unmarked, StaticsFields)
// clang-format on

namespace mirel2d {
class PolygonInfo;
}

// The PolygonInfo of an object of the PolygonInfo class (null for anything else).
mirel2d::PolygonInfo* polygon_info_of(JSObject* obj);
