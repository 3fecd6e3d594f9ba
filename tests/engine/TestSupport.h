/*
 * Shared scaffolding for the engine tests: a log recorder, a ref that counts its own destruction,
 * a script engine double and a fixture that clears global state. The doubles write what they
 * observe into public vectors, a set or counters supplied by the test, which the test then
 * compares. Log capture works through the process-wide sink, and the fixture's teardown destroys
 * the singletons and resets clock and sink so that nothing carries over.
 */
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/ScriptSupport.h"
#include "platform/FileUtils.h"

namespace mirel2d_test {

// Collects log lines for the lifetime of the object.
class LogCapture {
 public:
  LogCapture() {
    // The sink keeps this object's address, so a capture has to stay where it was built until its
    // destructor replaces the sink.
    mirel2d::setLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  // Installs an empty sink, not the previous one, so an outer capture stops receiving lines once
  // an inner one ends.
  ~LogCapture() { mirel2d::setLogSink({}); }
  // Counts matching lines, not occurrences: a line holding the needle twice adds 1.
  size_t countContaining(const std::string& needle) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

// Ref that reports its destruction.
class Probe : public mirel2d::Ref {
 public:
  explicit Probe(int* deaths = nullptr) : _deaths(deaths) {}
  ~Probe() override {
    if (_deaths) ++*_deaths;
  }

 private:
  int* _deaths;
};

// Script engine double that records what the engine layer tells it.
class FakeScriptEngine : public mirel2d::ScriptEngineProtocol {
 public:
  explicit FakeScriptEngine(bool* destroyed = nullptr) : _destroyed(destroyed) {}
  ~FakeScriptEngine() override {
    if (_destroyed) *_destroyed = true;
  }

  mirel2d::ScriptType scriptLanguage() override { return mirel2d::kScriptTypeJavascript; }
  void attachNativeRef(void*, void*) override {}
  void attachRootRef(void*) override {}
  void detachNativeRef(void*, void*) override {}
  void detachRootRef(void*) override {}
  void detachChildRefsRecursive(mirel2d::Node*) override {}
  void detachAllNativeRefs(void*) override {}
  void dropScriptObjectOfNative(void* native) override { dropped.push_back(native); }
  int stubOperationA(void*) override { return 0; }
  int stubOperationB(void*) override { return 0; }
  bool callGlobalFunction(const char*) override { return false; }
  int dispatchEvent(mirel2d::EngineScriptEvent* event) override {
    // A null event is recorded as -1, so the call still shows up in the list.
    dispatchedTypes.push_back(event ? event->type : -1);
    return 0;
  }
  bool stubOperationC(void*) override { return false; }
  void setFromScriptFlag(bool fromScript) override { _fromScript = fromScript; }
  bool fromScriptFlag() override { return _fromScript; }
  bool forwardConfig(int, const std::string&) override { return false; }
  void rootNativeObject(mirel2d::Ref* native) override { rooted.insert(native); }
  void unrootNativeObject(mirel2d::Ref* native) override { rooted.erase(native); }
  void dropProxyOfNative(void*) override {}
  void collectGarbage() override {}

  std::vector<void*> dropped;
  std::vector<int> dispatchedTypes;
  // A set, not a count: rooting one object twice leaves one entry, and a single unroot removes it.
  std::set<mirel2d::Ref*> rooted;

 private:
  bool* _destroyed;
  bool _fromScript = false;
};

// Leaves no engine singleton behind, so tests also pass when run in one process.
class EngineTest : public ::testing::Test {
 protected:
  // The director goes first, while the pool manager and script engine still exist for whatever its
  // destruction releases.
  void TearDown() override {
    mirel2d::Director::destroyInstance();
    mirel2d::PoolManager::destroyInstance();
    mirel2d::ScriptEngineManager::destroyInstance();
    mirel2d::FileUtils::destroyInstance();
    mirel2d::setFrameClock(nullptr);
    mirel2d::setLogSink({});
  }

  // Installs a virtual clock and returns it.
  mirel2d::FixedStepClock* useFixedClock() {
    auto clock = std::make_unique<mirel2d::FixedStepClock>();
    // Taken before the move empties the owner; the pointer is borrowed and ends with the next
    // setFrameClock, at the latest in TearDown.
    auto* raw = clock.get();
    mirel2d::setFrameClock(std::move(clock));
    return raw;
  }
};

}  // namespace mirel2d_test
