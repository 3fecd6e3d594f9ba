#pragma once
// A pointer field of the glue that holds (retains) the engine object it names.

#include <utility>

namespace dragonBones {

template <class T>
void setHeld(T*& field, T* value) {
  if (value) value->retain();
  if (T* previous = std::exchange(field, value)) previous->release();
}

}  // namespace dragonBones
