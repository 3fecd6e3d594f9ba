/*
 * Runs each test in its own temporary directory and, on request, starts a script world there.
 * SetUp makes the directory the working directory and resource root, then startWorld copies the
 * framework scripts in, registers the natives, starts the core and runs the boot script. eval
 * works only after that. The core is a singleton that outlives a fixture, so two static flags
 * track whether its registration list must be filled again. TearDown undoes the process-wide
 * changes.
 */
#include "game_world.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "AppDelegate.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "platform/FileUtils.h"
#include "test_classes.h"

namespace fs = std::filesystem;

// Static because GoogleTest makes a new fixture object per test, while the core's registration
// list carries over.
bool GameWorld::_registered = false;
bool GameWorld::_restarted = false;

void GameWorld::SetUp() {
  // mkdtemp rewrites the X's in place, so this must be a writable array.
  char pattern[] = "/tmp/mxhost-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir = pattern;
  previous = fs::current_path();
  fs::current_path(dir);
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  mirel2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.string() + "/");
  mirel2d::FileUtils::getInstance()->setSearchPaths({dir.string() + "/"});
  log.clear();
  mirel2d::setLogSink([this](const std::string& line) { log.push_back(line); });
}

void GameWorld::TearDown() {
  // The sink captures this fixture, so it must go before the fixture does.
  mirel2d::setLogSink(nullptr);
  // Leave the directory before deleting it.
  fs::current_path(previous);
  fs::remove_all(dir);
}

void GameWorld::writeFile(const std::string& relative, const std::string& text) {
  fs::path path = dir / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void GameWorld::startWorld(bool withFramework) {
  if (withFramework) {
    fs::create_directories(dir / "script");
    for (const char* name : {"jsb_prepare.js", "jsb_boot.js"})
      fs::copy_file(fs::path(MX_FRAMEWORK_DIR) / name, dir / "script" / name, fs::copy_options::overwrite_existing);
  }
  ScriptingCore* core = ScriptingCore::getInstance();
  // A world a test ended with shutdownContext() took the whole list with it,
  // default natives included: the next world would start with no classes.
  if (core->registrationCount() == 0) {
    core->resetRegistrations();
    _registered = false;
  }
  // The list outlives worlds started here; a restart empties it.
  if (!_registered || _restarted) {
    register_script_modules();
    core->addRegistration(register_test_classes);
    _registered = true;
    _restarted = false;
  }
  ASSERT_TRUE(core->startUp());
  core->runScriptFile("script/jsb_boot.js");
  mirel2d::ScriptEngineManager::getInstance()->setScriptEngine(core);
}

// Nothing may run between the frame and startWorld that needs a world: the flag set here makes
// startWorld register everything again.
void GameWorld::restartWorld() {
  eval("__restartVM()");
  mirel2d::Director::getInstance()->mainLoop();  // the restart ends the world at the next frame
  _restarted = true;
  startWorld();
}

std::string GameWorld::eval(const std::string& text) {
  ScriptingCore* core = ScriptingCore::getInstance();
  JSContext* cx = core->scriptContext();
  JS::RootedValue result(cx);
  if (!core->evaluateScript(text.c_str(), &result)) return "<failed>";
  JS::RootedObject global(cx, core->mainGlobalObject());
  // The string conversion works on the result inside the main global's realm.
  JSAutoRealm ar(cx, global);
  std::string out;
  if (!jsval_to_std_string(cx, result, &out)) return "<not a string>";
  return out;
}

bool GameWorld::logHas(const std::string& text) const {
  for (const auto& line : log)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void GameWorld::drainPool() { mirel2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

namespace {
class EndScriptEngine : public ::testing::Environment {
 public:
  void TearDown() override {
    // Peeking avoids creating a singleton only to end it; deleting a null pointer does nothing.
    if (auto* manager = mirel2d::ScriptEngineManager::peekInstance()) manager->removeScriptEngine();
    delete ScriptingCore::peekInstance();
  }
};
}  // namespace

// GoogleTest takes ownership of the environment.
void install_script_engine_teardown() { ::testing::AddGlobalTestEnvironment(new EndScriptEngine); }
