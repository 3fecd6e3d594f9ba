#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class Image : public Ref {
 public:
  Image() = default;
};

class SAXParser {
 public:
  SAXParser() = default;
  virtual ~SAXParser() = default;
};

}  // namespace mirel2d
