/*
 * Keeps the reference counts in step with the entries through copying, replacing and removal.
 * Lookup lends the pointer without a new reference.
 */
#pragma once
// A map from keys to counted engine objects that holds one reference on each
// value while it holds it.

#include <unordered_map>

#include "base/Ref.h"

namespace mirel2d {

template <class K, class V>
class Map {
 public:
  Map() = default;
  Map(const Map& other) : _data(other._data) {
    for (auto& entry : _data) entry.second->retain();
  }
  Map& operator=(const Map& other) {
    if (this != &other) {
      // The copy retains the new values before the old ones, swapped into it, are released at the
      // end of this block.
      Map copy(other);
      _data.swap(copy._data);
    }
    return *this;
  }
  ~Map() { clear(); }

  void insert(const K& key, V object) {
    if (!object) return;
    // Retained before erase, so inserting the object already stored under this key cannot free it.
    object->retain();
    erase(key);
    _data[key] = object;
  }
  V at(const K& key) const {
    auto it = _data.find(key);
    return it == _data.end() ? nullptr : it->second;
  }
  void erase(const K& key) {
    auto it = _data.find(key);
    if (it == _data.end()) return;
    V object = it->second;
    // The entry goes before the release, so a destructor that looks at this map no longer finds
    // it.
    _data.erase(it);
    object->release();
  }
  void clear() {
    std::unordered_map<K, V> old;
    old.swap(_data);
    for (auto& entry : old) entry.second->release();
  }
  size_t size() const { return _data.size(); }
  bool empty() const { return _data.empty(); }
  typename std::unordered_map<K, V>::const_iterator begin() const { return _data.begin(); }
  typename std::unordered_map<K, V>::const_iterator end() const { return _data.end(); }

 private:
  std::unordered_map<K, V> _data;
};

}  // namespace mirel2d
