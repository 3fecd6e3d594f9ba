#include "bindings/runtime/jsb_update_batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_schedule_wrappers.h"
#include "bindings/runtime/jsb_weak_table.h"
#include "js/Array.h"
#include "js/ArrayBuffer.h"
#include "js/CallAndConstruct.h"
#include "js/CompilationAndEvaluation.h"
#include "js/MemoryFunctions.h"
#include "js/Realm.h"
#include "js/SourceText.h"
#include "js/TracingAPI.h"
#include "js/experimental/TypedData.h"
#include "jsapi.h"

namespace {

// Calls targets[i].update(dt), in order, for each i whose flag is set at its
// turn (the scheduler clears flags of targets paused or removed meanwhile);
// a target without an update is skipped. A method call, not update.call():
// the JIT inlines it. state[0] is the next index, so after a throw the host
// reports it and calls again from there. Strict: an update cannot reach these
// arguments through `caller`.
const char kLoopSource[] = R"JS((function (targets, flags, state, count, dt) {
  "use strict";
  for (var i = state[0]; i < count; i++) {
    if (flags[i] === 0) continue;
    state[0] = i + 1;
    var target = targets[i];
    if (target !== undefined && target.update !== undefined) target.update(dt);
  }
}))JS";

// The next index (int32) and then one flag byte per target.
constexpr size_t kStateBytes = sizeof(int32_t);
constexpr size_t kMinCapacity = 64;
// Runs whose target arrays are kept from frame to frame (a frame has a few:
// native updates between script ones split them).
constexpr size_t kCachedRuns = 4;

class ScriptUpdateBatcher final : public mirel2d::UpdateBatcher, public TracedHolder {
 public:
  unsigned char* prepare(void* const* targets, size_t count) override {
    ScriptingCore* core = live_script_core();
    if (!core || count == 0 || count >= static_cast<size_t>(INT32_MAX)) return nullptr;
    JSContext* cx = core->scriptContext();
    if (_generation != core->worldGeneration()) {
      forgetWorld();
      _generation = core->worldGeneration();
    }
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    if (!_loop && !compileLoop(cx)) return nullptr;
    // One level per nested scheduler update running a batch.
    if (_levels.size() <= _depth) _levels.push_back(std::make_unique<Level>());
    Level& level = *_levels[_depth];
    if (level.capacity < count && !grow(cx, level, count)) return nullptr;

    JSObject* array = targetArray(cx, targets, count);
    if (!array) return nullptr;
    level.targets = array;
    level.count = count;
    return level.data + kStateBytes;
  }

  void run(float dt) override {
    ScriptingCore* core = live_script_core();
    if (!core || _depth >= _levels.size()) return;
    Level& level = *_levels[_depth];
    if (!level.data || !level.targets || !_loop) return;
    JSContext* cx = core->scriptContext();
    ++_depth;
    {
      JS::RootedObject global(cx, core->mainGlobalObject());
      JSAutoRealm ar(cx, global);
      JS::RootedValue loop(cx, JS::ObjectValue(*_loop));
      const auto count = static_cast<int32_t>(level.count);
      JS::RootedValueArray<5> args(cx);
      args[0].setObject(*level.targets);
      args[1].setObject(*level.flags);
      args[2].setObject(*level.state);
      args[3].setInt32(count);
      args[4].set(JS::CanonicalizedDoubleValue(static_cast<double>(dt)));
      auto* next = reinterpret_cast<int32_t*>(level.data);
      *next = 0;
      JS::RootedValue rval(cx);
      for (;;) {
        const int32_t from = *next;
        if (JS_CallFunctionValue(cx, global, loop, args, &rval)) break;
        // Reported per target; the run goes on after the one that threw.
        if (!report_pending_exception(cx) || !level.data) break;
        if (*next <= from || *next >= count) break;
      }
    }
    --_depth;
    // The run's targets are not kept past it.
    level.targets = nullptr;
    level.count = 0;
  }

  // May come from anywhere (a finalizer too): only marks the cache, which the next prepare() drops.
  void forget(void*) override { _cacheStale = true; }

  void trace(JSTracer* trc) override {
    // Inside a collection: no read barriers.
    if (_loop.unbarrieredGet()) JS::TraceEdge(trc, &_loop, "update batch loop");
    for (auto& level : _levels) {
      if (level->targets.unbarrieredGet()) JS::TraceEdge(trc, &level->targets, "update batch targets");
      if (level->flags.unbarrieredGet()) JS::TraceEdge(trc, &level->flags, "update batch flags");
      if (level->state.unbarrieredGet()) JS::TraceEdge(trc, &level->state, "update batch state");
    }
  }
  // Cached arrays are held weakly, so they never keep a target alive: a
  // collection may take them, and the run's next frame makes a new one.
  void sweep(JSTracer* trc) override {
    for (auto& run : _cache)
      if (run->array.unbarrieredGet()) weak_object_survives(trc, &run->array);
  }
  // Levels stay (a run may be on the stack); their buffers go with the world.
  void forgetWorld() override {
    _loop = nullptr;
    for (auto& level : _levels) *level = Level();
    _cache.clear();
    _cacheStale = false;
  }

 private:
  struct Level {
    JS::Heap<JSObject*> targets;    // array of the run's script objects
    JS::Heap<JSObject*> flags;      // Uint8Array over data + kStateBytes
    JS::Heap<JSObject*> state;      // Int32Array over the first kStateBytes
    unsigned char* data = nullptr;  // owned by the buffer under both views; never moves
    size_t capacity = 0;
    size_t count = 0;
  };

  // Failing here only loses the batching: the scheduler then calls each target on its own.
  template <class T>
  static T failed(JSContext* cx, T result) {
    JS_ClearPendingException(cx);
    return result;
  }

  bool compileLoop(JSContext* cx) {
    JS::CompileOptions options(cx);
    options.setFileAndLine("update batch", 1);
    JS::SourceText<mozilla::Utf8Unit> source;
    JS::RootedValue fn(cx);
    if (!source.init(cx, kLoopSource, sizeof kLoopSource - 1, JS::SourceOwnership::Borrowed) ||
        !JS::Evaluate(cx, options, source, &fn) || !fn.isObject()) {
      return failed(cx, false);
    }
    _loop = &fn.toObject();
    return true;
  }

  // The script objects of the run's wrappers, as kept from an earlier frame
  // when the run is the same; null on failure.
  JSObject* targetArray(JSContext* cx, void* const* targets, size_t count) {
    if (_cacheStale) {
      _cache.clear();
      _cacheStale = false;
    }
    const size_t bytes = count * sizeof(void*);
    for (size_t i = 0; i < _cache.size(); ++i) {
      CachedRun& run = *_cache[i];
      if (!run.array || run.targets.size() != count || std::memcmp(run.targets.data(), targets, bytes) != 0) continue;
      if (i > 0)
        std::rotate(_cache.begin(), _cache.begin() + static_cast<std::ptrdiff_t>(i),
                    _cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return _cache.front()->array;
    }
    JS::RootedValueVector values(cx);
    if (!values.reserve(count)) return failed<JSObject*>(cx, nullptr);
    for (size_t i = 0; i < count; ++i) {
      // Batched targets are schedule wrappers (their engine target is the Ref base).
      auto* wrapper = static_cast<JSScheduleWrapper*>(static_cast<mirel2d::Ref*>(targets[i]));
      JS::Value self = wrapper->callbackThis();
      values.infallibleAppend(self.isObject() ? self : JS::UndefinedValue());
    }
    JSObject* array = JS::NewArrayObject(cx, values);
    if (!array) return failed<JSObject*>(cx, nullptr);
    // A wrapper's script object never changes, and a wrapper that goes is
    // unscheduled first (forget): the same wrappers mean the same objects.
    _cache.erase(std::remove_if(_cache.begin(), _cache.end(), [](const auto& run) { return !run->array; }),
                 _cache.end());
    if (_cache.size() == kCachedRuns) _cache.pop_back();
    auto run = std::make_unique<CachedRun>();
    run->targets.assign(targets, targets + count);
    run->array = array;
    _cache.insert(_cache.begin(), std::move(run));
    return array;
  }

  static bool grow(JSContext* cx, Level& level, size_t count) {
    const size_t capacity = std::max({count, level.capacity * 2, kMinCapacity});
    const size_t bytes = kStateBytes + capacity;
    // Malloced contents stay put when the buffer object moves.
    auto* data = static_cast<unsigned char*>(JS_malloc(cx, bytes));
    if (!data) return failed(cx, false);
    std::memset(data, 0, bytes);
    JS::RootedObject buffer(cx, JS::NewArrayBufferWithContents(cx, bytes, data));
    if (!buffer) {
      JS_free(cx, data);
      return failed(cx, false);
    }
    JS::RootedObject state(cx, JS_NewInt32ArrayWithBuffer(cx, buffer, 0, 1));
    JS::RootedObject flags(cx, JS_NewUint8ArrayWithBuffer(cx, buffer, kStateBytes, static_cast<int64_t>(capacity)));
    if (!state || !flags) return failed(cx, false);
    level.state = state;
    level.flags = flags;
    level.data = data;
    level.capacity = capacity;
    return true;
  }

  struct CachedRun {
    std::vector<void*> targets;
    JS::Heap<JSObject*> array;
  };

  JS::Heap<JSObject*> _loop;
  std::vector<std::unique_ptr<CachedRun>> _cache;  // most recently used first
  bool _cacheStale = false;
  std::vector<std::unique_ptr<Level>> _levels;
  size_t _depth = 0;
  unsigned _generation = 0;
};

}  // namespace

mirel2d::UpdateBatcher* script_update_batcher() {
  // Never destroyed: its script values are dropped with each world, and
  // schedulers may still hold it at exit.
  static auto* batcher = new ScriptUpdateBatcher();
  return batcher;
}
