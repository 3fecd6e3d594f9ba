#pragma once
// Engine objects that hold other counted objects tell the installed script
// engine, so that a held object's script object stays reachable exactly as
// long as the holder keeps it.

#include "base/Ref.h"
#include "base/ScriptSupport.h"

namespace mirel2d {

inline void scriptAttachRef(void* owner, void* target) {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
  if (engine && owner && target) engine->attachNativeRef(owner, target);
}

inline void scriptDetachRef(void* owner, void* target) {
  ScriptEngineManager* manager = ScriptEngineManager::peekInstance();
  ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
  if (engine && owner && target) engine->detachNativeRef(owner, target);
}

// Takes a counted object into `slot` for `owner`: retains the new one,
// releases the old one, and keeps the script engine told.
template <class T>
void holdRef(Ref* owner, T*& slot, T* value) {
  if (slot == value) return;
  if (value) {
    value->retain();
    scriptAttachRef(owner, value);
  }
  T* old = slot;
  slot = value;
  if (old) {
    scriptDetachRef(owner, old);
    old->release();
  }
}

}  // namespace mirel2d
