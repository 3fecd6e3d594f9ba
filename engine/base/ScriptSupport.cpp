/*
 * Keeps one script engine manager in a static pointer, made on first request, and the engine it
 * holds. Either may be absent, so callers check both for null.
 */
#include "base/ScriptSupport.h"

namespace mirel2d {

namespace {
ScriptEngineManager* s_scriptManager = nullptr;
}

ScriptEngineProtocol::~ScriptEngineProtocol() = default;

ScriptEngineManager* ScriptEngineManager::getInstance() {
  // After destroyInstance() a later call builds a fresh manager, with no engine installed.
  if (!s_scriptManager) s_scriptManager = new ScriptEngineManager();
  return s_scriptManager;
}

ScriptEngineManager* ScriptEngineManager::peekInstance() { return s_scriptManager; }

void ScriptEngineManager::destroyInstance() {
  ScriptEngineManager* m = s_scriptManager;
  if (!m) return;
  // Natives freed while the engine is torn down must not call back into it.
  s_scriptManager = nullptr;
  delete m;
}

ScriptEngineManager::~ScriptEngineManager() {
  ScriptEngineProtocol* engine = _engine;
  // Cleared before the delete, so getScriptEngine() answers null while the engine's destructor
  // runs.
  _engine = nullptr;
  delete engine;
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine) { _engine = engine; }

ScriptEngineProtocol* ScriptEngineManager::getScriptEngine() const { return _engine; }

void ScriptEngineManager::removeScriptEngine() { _engine = nullptr; }

}  // namespace mirel2d
