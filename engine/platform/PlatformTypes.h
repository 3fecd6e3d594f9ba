#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "base/Ref.h"
#include "platform/Image.h"
#include "platform/SAXParser.h"

namespace mirel2d {}  // namespace mirel2d
