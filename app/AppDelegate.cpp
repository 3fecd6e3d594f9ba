/*
 * Takes the game from process start to teardown. run_host builds the delegate and runs the loop;
 * onLaunched picks a window from a one-character settings file, queues the script modules, starts
 * the script world and runs the boot and main scripts. A launch failure is kept in _launchFailed,
 * which run_host reads after the loop to turn exit code 0 into 1. Order matters: modules are
 * queued before the script world starts, and audio ends before the delegate's destructor destroys
 * the script engine manager.
 */
#include "AppDelegate.h"

#include <cstdio>
#include <cstdlib>

#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "bindings/cp/jsb_cp.h"
#include "bindings/dragonBones/jsb_dragonbones_auto.h"
#include "bindings/gl/jsb_opengl_manual.h"
#include "bindings/mx/audio/jsb_audioengine.h"
#include "bindings/mx/drawing/jsb_ostrum_auto.h"
#include "bindings/mx/extension/jsb_mirelx_assets_manager.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/mx/mirel2d_specifics.h"
#include "bindings/mx/quarto/jsb_mirelx_quarto.h"
#include "bindings/mxt/jsb_mxt_auto.h"
#include "bindings/mxui/jsb_mirelx_ui_auto.h"
#include "bindings/mxui/jsb_ui_manual.h"
#include "bindings/network/jsb_mirelx_network_auto.h"
#include "bindings/network/jsb_socketio.h"
#include "bindings/network/jsb_websocket.h"
#include "bindings/network/jsb_xmlhttprequest.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/sp/jsb_spine_auto.h"
#include "bindings/sys/js_bindings_system_functions.h"
#include "event/EventDispatcher.h"
#include "extension/AssetsManagerEx.h"
#include "platform/GLView.h"
#include "platform/GLViewImpl.h"

// Declared up here because onLaunched calls it ahead of its definition.
static void start_debugger_if_asked(ScriptingCore* core);

using namespace mirel2d;

namespace {

// What the first character of "IsFullScreen.txt" selects.
enum class WindowMode { FullScreen, Small, Medium, Large, None };

// A missing file means full screen, while an empty file or another first character gives None. "2"
// and "25" both give Small, and " 1" gives None because of its leading space.
WindowMode read_window_mode() {
  std::FILE* file = std::fopen("IsFullScreen.txt", "r");
  if (!file) return WindowMode::FullScreen;
  char line[100] = {0};
  WindowMode mode = WindowMode::None;
  if (std::fgets(line, sizeof line, file)) {
    switch (line[0]) {
      case '1':
        mode = WindowMode::FullScreen;
        break;
      case '2':
        mode = WindowMode::Small;
        break;
      case '3':
        mode = WindowMode::Medium;
        break;
      case '4':
        mode = WindowMode::Large;
        break;
      default:
        break;
    }
  }
  std::fclose(file);
  return mode;
}

// Null tells onLaunched that the window failed, so None must be handled before this call. The
// three window sizes share one 16:9 shape (560x315, 960x540, 1920x1080).
GLView* create_view(WindowMode mode) {
  switch (mode) {
    case WindowMode::FullScreen:
      return GLViewImpl::createWithFullScreen("lantern_bay");
    case WindowMode::Small:
      return GLViewImpl::createWithRect("Velkrane", Rect(0, 0, 560, 315), 1.0f, true);
    case WindowMode::Medium:
      return GLViewImpl::createWithRect("Velkrane", Rect(0, 0, 960, 540), 1.0f, false);
    case WindowMode::Large:
      return GLViewImpl::createWithRect("Velkrane", Rect(0, 0, 1920, 1080), 1.0f, false);
    case WindowMode::None:
      // Spelling out None instead of using a default lets the compiler warn when a new mode has no
      // case.
      break;
  }
  return nullptr;
}

}  // namespace

AppDelegate::AppDelegate() = default;

// Runs at the end of run_host's inner block, after the audio engine has ended and before the
// Director is destroyed.
AppDelegate::~AppDelegate() { ScriptEngineManager::destroyInstance(); }

// Context attributes count when a context is created, so this has to run before create_view opens
// a window.
void AppDelegate::configureGLContext() {
  GLContextAttrs attrs = {8, 8, 8, 8, 24, 8};
  GLView::setGLContextAttrs(attrs);
}

// The animation is stopped before the event goes out, so script listeners run with the game
// already paused.
void AppDelegate::onEnterBackground() {
  Director* director = Director::getInstance();
  director->stopAnimation();
  if (EventDispatcher* dispatcher = director->getEventDispatcher()) dispatcher->dispatchCustomEvent("game_on_hide");
}

// Mirror of onEnterBackground: the animation is running again by the time listeners hear the
// event.
void AppDelegate::onEnterForeground() {
  Director* director = Director::getInstance();
  director->startAnimation();
  if (EventDispatcher* dispatcher = director->getEventDispatcher()) dispatcher->dispatchCustomEvent("game_on_show");
}

bool AppDelegate::onLaunched() {
  Director* director = Director::getInstance();
  // A view that is already set, as after a restart, is kept, and the mode file is not read again.
  if (!director->getOpenGLView()) {
    WindowMode mode = read_window_mode();
    // None is not a failure: the launch goes on and the scripts still run.
    if (mode == WindowMode::None) {
      log("IsFullScreen.txt selects no window mode; running without a window");
    } else {
      GLView* view = create_view(mode);
      if (!view) {
        log("The game window could not be opened; stopping");
        _launchFailed = true;
        director->end();
        return false;
      }
      director->setOpenGLView(view);
    }
  }
  // The float 1.0f matters: 1 / 60 in integers would be 0 instead of about 0.0167 seconds.
  director->setAnimationInterval(1.0f / 60);

  // An update a crash cut short is finished (or undone) before any script
  // reads the game's files.
  extension::AssetsManagerEx::finishInterruptedUpdates();
  // The result can be dropped, since its one failure, a null runtime, is caught by the check
  // below.
  register_script_modules();
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!core || !core->startUp()) {
    log("The script world could not be started; stopping");
    _launchFailed = true;
    director->end();
    return false;
  }
  core->runScriptFile("script/jsb_boot.js");
  ScriptEngineManager::getInstance()->setScriptEngine(core);
  // Started between the two scripts, so the debugger can be up before any of main.js runs.
  start_debugger_if_asked(core);
  core->runScriptFile("main.js");
  return true;
}

// The developer opens the script debugger by naming a port in
// MX_DEBUGGER_PORT; it listens on the loopback interface only.
static void start_debugger_if_asked(ScriptingCore* core) {
  // Unset and empty both mean no debugger; neither is logged.
  const char* port = std::getenv("MX_DEBUGGER_PORT");
  if (!port || !*port) return;
  char* end = nullptr;
  long n = std::strtol(port, &end, 10);
  // strtol stops at the first character it can't use, so "92x" leaves end at 'x' and is refused.
  // "70000" fails the range test, as does a number too big for a long, which strtol clamps.
  if (*end != '\0' || n <= 0 || n > 65535) {
    log("MX_DEBUGGER_PORT must be a port number (1-65535), not '%s'", port);
    return;
  }
  core->startDebugger(static_cast<unsigned>(n));
}

// Only queues callbacks, and returns 0 with nothing queued when there is no runtime.
int register_script_modules() {
  ScriptingCore* core = ScriptingCore::getInstance();
  if (!core) return 0;
  // In the order the modules build on one another: core, storage, extension,
  // physics, gl, scene reader, UI, timelines, editor components, network, audio.
  core->addRegistration(js_mirelx_register_module);
  core->addRegistration(register_core_manual_bindings);
  core->addRegistration(register_local_storage_bindings);
  core->addRegistration(js_mirelx_extension_register_module);
  core->addRegistration(register_extension_manual_bindings);
  core->addRegistration(register_chipmunk_bindings);
  core->addRegistration(register_opengl_bindings);
  core->addRegistration(js_mirelx_quarto_register_module);
  core->addRegistration(register_quarto_manual_bindings);
  core->addRegistration(js_mirelx_ui_register_module);
  core->addRegistration(register_ui_manual_bindings);
  core->addRegistration(js_mirelx_tessaly_register_module);
  core->addRegistration(register_tessaly_manual_bindings);
  core->addRegistration(js_mirelx_spine_register_module);
  core->addRegistration(register_spine_manual_bindings);
  // Two of the classes this callback registers name mirel2d::Sprite and mirel2d::Node as parents,
  // so the core module has to stay ahead of it.
  core->addRegistration(js_mirelx_dragonbones_register_module);
  core->addRegistration(register_dragonbones_manual_bindings);
  core->addRegistration(js_ostrum_register_module);
  core->addRegistration(register_xmlhttprequest_bindings);
  core->addRegistration(register_websocket_bindings);
  core->addRegistration(register_socketio_bindings);
  core->addRegistration(js_mirelx_network_register_module);
  core->addRegistration(js_mirelx_audioengine_register_module);
  return 1;
}

// The inner block ends the delegate's life before the leftover runtime and the Director are
// released. Deleting a null runtime does nothing.
int run_host() {
  int code;
  {
    AppDelegate app;
    code = Application::getInstance()->run();
    // A restart whose launch failed ends the loop as a close would.
    if (app.launchFailed() && code == 0) code = 1;
    // Sounds and their callbacks go while the script world is still there.
    mirel2d::experimental::AudioEngine::end();
  }
  // A runtime that never became the engine's script engine is ended here.
  delete ScriptingCore::peekInstance();
  Director::destroyInstance();
  return code;
}
