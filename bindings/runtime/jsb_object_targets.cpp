#include "bindings/runtime/jsb_object_targets.h"

#include <memory>
#include <new>
#include <vector>

#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_weak_table.h"

namespace {

using Token = std::unique_ptr<char>;

class ObjectTargets : public TracedHolder {
 public:
  WeakObjectTable<Token> table;

  void trace(JSTracer*) override {}
  // A stand-in goes with its object: whatever the engine keyed by it held the
  // object alive, so nothing keyed by it is left.
  void sweep(JSTracer* trc) override {
    table.sweep(trc, [](Token&&) {});
  }
  // Timers of an ended world may still be keyed by these stand-ins: they are
  // kept, so that no new object of the next world is given the same one.
  void forgetWorld() override {
    table.forEach([this](JSObject*, Token& token) { _retired.push_back(std::move(token)); });
    table.clear();
  }

 private:
  std::vector<Token> _retired;
};

ObjectTargets& targets() {
  static ObjectTargets instance;
  return instance;
}

}  // namespace

void* object_engine_target(JSObject* obj) {
  Token* token = targets().table.findOrInsert(obj);
  if (!token) return nullptr;
  if (!*token) token->reset(new (std::nothrow) char(0));
  return token->get();
}

void* find_object_engine_target(JSObject* obj) {
  Token* token = obj ? targets().table.find(obj) : nullptr;
  return token ? token->get() : nullptr;
}
