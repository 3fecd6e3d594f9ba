#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class AsyncTaskPool {
 public:
  AsyncTaskPool() = default;
  virtual ~AsyncTaskPool() = default;
};

class Configuration : public Ref {
 public:
  Configuration() = default;
};

class Device {
 public:
  Device() = default;
  virtual ~Device() = default;
};

class Properties {
 public:
  Properties() = default;
  virtual ~Properties() = default;
};

}  // namespace mirel2d
