#pragma once
// A table keyed by script objects that survives their moves: entries are
// filed under the collector's stable per-object hash and keep their key in a
// barriered pointer, which sweep() follows (or finds dead) after each
// collection. The table does not keep its keys alive.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "js/GCAPI.h"
#include "js/RootingAPI.h"

// After a collection, from a weak-pointer callback: whether the thing held
// weakly is still alive (its pointer updated if it moved). Only things of the
// zones being swept or compacted at the call are judged; others are alive.
bool weak_object_survives(JSTracer* trc, JS::Heap<JSObject*>* object);
bool weak_value_survives(JSTracer* trc, JS::Heap<JS::Value>* value);

template <class V>
class WeakObjectTable {
 public:
  V* find(JSObject* obj) {
    Entry* e = entry(obj);
    return e ? &e->value : nullptr;
  }

  // The value filed under obj, made (default) when there is none; null only
  // when the collector has no memory left to give obj its stable hash.
  V* findOrInsert(JSObject* obj) {
    if (!obj) return nullptr;
    if (Entry* e = entry(obj)) return &e->value;
    if (!js::MovableCellHasher<JSObject*>::ensureHash(obj)) return nullptr;
    auto e = std::make_unique<Entry>();
    e->key = obj;
    e->hash = js::MovableCellHasher<JSObject*>::hash(obj);
    V* value = &e->value;
    _entries.emplace(e->hash, std::move(e));
    return value;
  }

  bool erase(JSObject* obj) {
    auto it = position(obj);
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
  }

  // f(JSObject* key, V& value) for every entry whose key is alive.
  template <class F>
  void forEach(F&& f) {
    for (auto& item : _entries)
      if (JSObject* key = item.second->key.unbarrieredGet()) f(key, item.second->value);
  }

  // Removes the entries for which goes(V&) is true.
  template <class Pred>
  void eraseIf(Pred&& goes) {
    for (auto it = _entries.begin(); it != _entries.end();)
      it = goes(it->second->value) ? _entries.erase(it) : std::next(it);
  }

  // After a collection: keys that moved are followed; the value of each key
  // that died is handed to dead(V&&) and its entry goes.
  template <class F>
  void sweep(JSTracer* trc, F&& dead) {
    for (auto it = _entries.begin(); it != _entries.end();) {
      Entry& e = *it->second;
      if (weak_object_survives(trc, &e.key)) {
        ++it;
        continue;
      }
      dead(std::move(e.value));
      it = _entries.erase(it);
    }
  }

  void clear() { _entries.clear(); }
  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    JS::Heap<JSObject*> key;
    uint32_t hash = 0;
    V value{};
  };
  using Entries = std::unordered_multimap<uint32_t, std::unique_ptr<Entry>>;

  typename Entries::iterator position(JSObject* obj) {
    // An object never filed anywhere has no stable hash yet: not here.
    if (!obj || !js::MovableCellHasher<JSObject*>::hasHash(obj)) return _entries.end();
    auto range = _entries.equal_range(js::MovableCellHasher<JSObject*>::hash(obj));
    for (auto it = range.first; it != range.second; ++it)
      if (it->second->key.unbarrieredGet() == obj) return it;
    return _entries.end();
  }

  Entry* entry(JSObject* obj) {
    auto it = position(obj);
    return it == _entries.end() ? nullptr : it->second.get();
  }

  Entries _entries;
};
