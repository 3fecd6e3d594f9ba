#pragma once
// The create functions of counted classes: a new object, initialised by
// `init`, handed to the current autorelease pool; null when `init` fails.

namespace mirel2d {

template <class T, class Init>
T* createAutoreleased(Init init) {
  auto* object = new T();
  if (!init(object)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace mirel2d
