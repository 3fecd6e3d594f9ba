/*
 * Keeps reference counts in step with a plain std::vector of pointers: whatever adds an element
 * retains it, and whatever drops one releases it. Copies retain everything again, while moves and
 * swaps transfer the references without touching the counts. Null is refused on entry, so the
 * other methods can dereference elements unchecked.
 */
#pragma once
// An ordered sequence of counted engine objects that holds one reference on
// each element while it holds it.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/Ref.h"

namespace mirel2d {

template <class T>
class Vector {
 public:
  Vector() = default;
  Vector(const Vector& other) : _data(other._data) { retainAll(); }
  Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
  Vector& operator=(const Vector& other) {
    if (this != &other) {
      // Copying first retains the new elements before the old ones are released, so an object in
      // both lists survives.
      Vector copy(other);
      swap(copy);
    }
    return *this;
  }
  Vector& operator=(Vector&& other) noexcept {
    if (this != &other) {
      clear();
      _data.swap(other._data);
    }
    return *this;
  }
  ~Vector() { clear(); }

  void swap(Vector& other) { _data.swap(other._data); }
  void pushBack(T object) {
    if (!object) return;  // a null element has no reference to hold
    object->retain();
    _data.push_back(object);
  }
  void insert(size_t index, T object) {
    if (!object || index > _data.size()) return;
    object->retain();
    _data.insert(_data.begin() + static_cast<long>(index), object);
  }
  void erase(size_t index) {
    if (index >= _data.size()) return;
    // Taken out before release(), which may destroy the object and run code that uses this vector
    // again.
    T object = _data[index];
    _data.erase(_data.begin() + static_cast<long>(index));
    object->release();
  }
  void eraseObject(T object) {
    auto it = std::find(_data.begin(), _data.end(), object);
    if (it != _data.end()) erase(static_cast<size_t>(it - _data.begin()));
  }
  void clear() {
    // The member is emptied first, so code run by a release sees an empty vector, not one holding
    // dead pointers.
    std::vector<T> old;
    old.swap(_data);
    for (T object : old) object->release();
  }
  T at(size_t index) const { return index < _data.size() ? _data[index] : nullptr; }
  bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
  size_t size() const { return _data.size(); }
  bool empty() const { return _data.empty(); }
  void reserve(size_t n) { _data.reserve(n); }
  typename std::vector<T>::const_iterator begin() const { return _data.begin(); }
  typename std::vector<T>::const_iterator end() const { return _data.end(); }
  const std::vector<T>& data() const { return _data; }

 private:
  void retainAll() {
    for (T object : _data) object->retain();
  }
  std::vector<T> _data;
};

}  // namespace mirel2d
