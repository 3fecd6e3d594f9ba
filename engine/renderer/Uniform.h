#pragma once

#include <string>

namespace mirel2d {

// One active uniform of a linked GL program.
struct Uniform {
  int location = -1;
  int size = 0;
  unsigned int type = 0;  // the GL type enum
  std::string name;
};

}  // namespace mirel2d
