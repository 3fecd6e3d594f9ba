#pragma once
// The classes jsb.PolygonInfo and jsb.AutoPolygon.

#include "js/TypeDecls.h"

namespace mirel2d {
class PolygonInfo;
}

// The PolygonInfo of an object of the PolygonInfo class (null for anything else).
mirel2d::PolygonInfo* polygon_info_of(JSObject* obj);
