#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class TMXObjectGroupInfo : public Ref {
 public:
  TMXObjectGroupInfo() = default;
};

class TMXObject : public Ref {
 public:
  TMXObject() = default;
};

class TMXTilesetInfo : public Ref {
 public:
  TMXTilesetInfo() = default;
};

class TMXLayerInfo : public Ref {
 public:
  TMXLayerInfo() = default;
};

class TMXMapInfo : public Ref {
 public:
  TMXMapInfo() = default;
};

}  // namespace mirel2d
