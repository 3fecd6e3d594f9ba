// A node of any kind whose exit or cleanup runs something once (a handler
// that changes what is removing it, as a script's would).
#pragma once

#include <functional>
#include <utility>

namespace mirel2d_test {

template <class Base>
class RunsOnExit : public Base {
 public:
  std::function<void()> then;
  void onExit() override {
    Base::onExit();
    if (auto run = std::move(then)) run();
  }
};

template <class Base>
class RunsOnCleanup : public Base {
 public:
  std::function<void()> then;
  void cleanup() override {
    Base::cleanup();
    if (auto run = std::move(then)) run();
  }
};

}  // namespace mirel2d_test
