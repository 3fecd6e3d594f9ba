#pragma once
// Engine events handed to script functions. The engine frees its events when
// a dispatch is over, so the script object of an event is paired only for the
// call that receives it (a script that keeps it keeps an invalid object).

#include <functional>

#include "bindings/runtime/jsb_arg_conversions.h"
#include "event/Event.h"

namespace mirel2d {
class Acceleration;
class EventCustom;
}  // namespace mirel2d

// The script object of an engine event for one delivery. A pairing made here
// ends with the delivery; an event that scripts made themselves keeps its own.
class DeliveredEvent {
 public:
  DeliveredEvent(JSContext* cx, mirel2d::Event* event);
  ~DeliveredEvent();
  DeliveredEvent(const DeliveredEvent&) = delete;
  DeliveredEvent& operator=(const DeliveredEvent&) = delete;

  JS::Value value() const { return JS::ObjectOrNullValue(_obj); }

 private:
  JSContext* _cx;
  void* _key;
  bool _made = false;
  JS::RootedObject _obj;
};

// Bodies of the engine callbacks that call a script function.
void custom_event_callback_body(JSFunctionWrapper& fn, mirel2d::EventCustom* event);
void acceleration_callback_body(JSFunctionWrapper& fn, mirel2d::Acceleration* acc, mirel2d::Event* event);

// The acceleration callback parameter: a script function, or (anything else)
// an empty callback.
struct AccelerationHandler {
  std::function<void(mirel2d::Acceleration*, mirel2d::Event*)> fn;
};

namespace jsb_native {
template <>
struct Arg<AccelerationHandler> {
  using storage = AccelerationHandler;
  static const storage& get(storage& s) { return s; }
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, storage& out) {
    out.fn = nullptr;
    if (!value_is_callable(v)) return ArgStatus::Ok;
    std::shared_ptr<JSFunctionWrapper> wrapper = make_callback_wrapper(f, v);
    out.fn = [wrapper](mirel2d::Acceleration* acc, mirel2d::Event* event) {
      acceleration_callback_body(*wrapper, acc, event);
    };
    return ArgStatus::Ok;
  }
};
}  // namespace jsb_native
