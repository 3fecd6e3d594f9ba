// Host internals against a real script world: the script cache, bytecode
// twins, restart and close through the real application loop.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions.h"
#include "bindings/runtime/script_bytecode.h"
#include "event/EventDispatcher.h"
#include "game_world.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;
using namespace mirel2d;

namespace {

// Creates missing parent directories and replaces an existing file. The stream is a temporary that
// closes at the end of the statement, so a script can read the new text right away.
void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Unlike write_file, this does not create directories: the parent has to exist already, or nothing
// is written.
void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Adds a way to produce real bytecode from the running engine, so that the tests can place twins
// this same build accepts, or damage them in a controlled way.
class GameDir : public GameWorld {
 protected:
  // Needs a started world, since it compiles in the core's context. A compile error fails the test
  // with the engine's message, but the function still returns.
  std::vector<uint8_t> bytecode_of(const std::string& source, const std::string& name) {
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->scriptContext();
    // The global is rooted because compiling may trigger a garbage collection, and its realm is
    // entered before any engine work is done in it.
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(compile_source_to_bytecode(cx, source, name, &bytes, &error)) << error;
    return bytes;
  }
};

TEST(BytecodePath, CutsOnlyTheLastComponentsExtension) {
  // A dot counts as an extension only inside the last component and not at its start:
  // "levels.v2/boss" keeps its directory and gains ".jsc", as ".hidden" does. Of two extensions
  // only the last goes, so "archive.tar.js" becomes "archive.tar.jsc".
  const std::pair<const char*, const char*> table[] = {
      {"script/jsb_boot.js", "script/jsb_boot.jsc"},
      {"main.js", "main.jsc"},
      {"main", "main.jsc"},
      {"levels.v2/boss", "levels.v2/boss.jsc"},
      {"levels.v2/boss.js", "levels.v2/boss.jsc"},
      {"a/.hidden", "a/.hidden.jsc"},
      {".hidden", ".hidden.jsc"},
      {"archive.tar.js", "archive.tar.jsc"},
  };
  for (const auto& row : table) EXPECT_EQ(bytecode_path_for(row.first), row.second) << row.first;
}

TEST(BytecodeContainer, RejectsDamagedFiles) {
  std::vector<uint8_t> payload = {1, 2, 3, 4, 5, 6, 7};
  std::vector<uint8_t> good = bytecode_wrap(payload.data(), payload.size());
  const uint8_t* body = nullptr;
  size_t size = 0;
  ASSERT_TRUE(bytecode_unwrap(good.data(), good.size(), &body, &size));
  EXPECT_EQ(std::vector<uint8_t>(body, body + size), payload);

  // Four kinds of damage: one byte missing, one bit changed in the last byte, one byte too many,
  // and plain script text. The changed bit leaves the length as it was, so a length check alone
  // would not catch it.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> flipped = good;
  flipped.back() ^= 0x40;
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> text = {'v', 'a', 'r', ' ', 'x', ';'};
  for (const auto* bad : {&truncated, &flipped, &longer, &text})
    EXPECT_FALSE(bytecode_unwrap(bad->data(), bad->size(), &body, &size));
}

TEST_F(GameDir, RequireReadsAFileOnceUntilItIsForgotten) {
  ASSERT_TRUE(ScriptingCore::getInstance()->startUp());
  // The script counts its runs in a global and ends in a string, which require returns. The string
  // tells which text was used and the counter how often it ran.
  write_file(dir / "lib.js", "runs = (typeof runs === 'number' ? runs : 0) + 1; 'first text';");
  EXPECT_EQ(eval("require('lib.js')"), "first text");
  write_file(dir / "lib.js", "runs = (typeof runs === 'number' ? runs : 0) + 1; 'second text';");
  EXPECT_EQ(eval("require('lib.js')"), "first text");
  EXPECT_EQ(eval("String(runs)"), "2") << "the cached script runs again each time";
  // Forgetting the script makes require read the file again, which by now holds the second text;
  // this is the third run.
  EXPECT_EQ(eval("__cleanScript('lib.js'); require('lib.js')"), "second text");
  EXPECT_EQ(eval("String(runs)"), "3");
}

TEST_F(GameDir, AnExceptionOutOfAnEngineCallIsAScriptErrorNamingTheNative) {
  startWorld();
  const std::pair<const char*, const char*> table[] = {
      {"new test.Node().throwing(0)", "test_node_throwing : the disk is on fire"},
      {"new test.Node().throwing(1)", "test_node_throwing : std::bad_alloc"},
      {"new test.Node().throwing(2)", "test_node_throwing : an unknown exception"},
      {"test.throwing(0)", "test_static_throwing : the disk is on fire"},
      {"new test.Node().throwing(3)", "returned 3"},
  };
  // Each expression runs inside a try block, so a native exception comes back as its message.
  // Argument 3 throws nothing and yields "returned 3", which shows that the wrapper leaves normal
  // results alone.
  for (const auto& row : table) {
    EXPECT_EQ(eval(std::string("(function () { try { return 'returned ' + ") + row.first +
                   "; } catch (e) { return String(e.message); } })()"),
              row.second)
        << row.first;
  }
  EXPECT_EQ(eval("var n = new test.Node(); n.setTag(5); String(n.getTag())"), "5") << "the world still runs";
}

TEST_F(GameDir, BytecodeTwinIsPreferredOverTheSource) {
  ASSERT_TRUE(ScriptingCore::getInstance()->startUp());
  // write_bytes does not create the directory, and the twin is written before the source.
  fs::create_directories(dir / "levels.v2");
  write_bytes(dir / "levels.v2" / "boss.jsc", bytecode_of("'from bytecode'", "levels.v2/boss.js"));
  // The source does not even compile: it must never be read.
  write_file(dir / "levels.v2" / "boss.js", "this is not javascript (");
  EXPECT_EQ(eval("require('levels.v2/boss.js')"), "from bytecode");
  EXPECT_FALSE(logHas("SyntaxError"));
}

TEST_F(GameDir, DamagedOrForeignBytecodeFallsBackToTheSource) {
  ASSERT_TRUE(ScriptingCore::getInstance()->startUp());
  std::vector<uint8_t> good = bytecode_of("'from bytecode'", "lib.js");
  const uint8_t* payload = nullptr;
  size_t size = 0;
  ASSERT_TRUE(bytecode_unwrap(good.data(), good.size(), &payload, &size));
  // Another build's stencil: same container, different bytes where the build id lives.
  std::vector<uint8_t> foreignPayload(payload, payload + size);
  // Only the payload's first bytes change, and it is then wrapped afresh. The container is
  // therefore intact, and the refusal has to come from a look at the payload itself.
  for (size_t i = 0; i < 8 && i < foreignPayload.size(); ++i) foreignPayload[i] ^= 0x5a;
  std::vector<uint8_t> foreign = bytecode_wrap(foreignPayload.data(), foreignPayload.size());
  // The other three fail earlier: half a container, filler of the original length, and half a
  // payload with no container around it.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> garbage(good.size(), 0xab);
  std::vector<uint8_t> bareStencil(payload, payload + size);
  bareStencil.resize(bareStencil.size() / 2);

  int n = 0;
  for (const auto* bad : {&foreign, &truncated, &garbage, &bareStencil}) {
    // A fresh name for each case, lib0 to lib3, keeps the script cache from answering with an
    // earlier case's result.
    std::string name = "lib" + std::to_string(n++);
    write_bytes(dir / (name + ".jsc"), *bad);
    write_file(dir / (name + ".js"), "'from source'");
    log.clear();
    EXPECT_EQ(eval("require('" + name + ".js')"), "from source") << name;
    // The fallback must not be silent: the log has to name the rejected twin.
    EXPECT_TRUE(logHas(name + ".jsc is not bytecode of this build")) << name;
  }
}

TEST_F(GameDir, ASecondStartWithoutShutdownStartsAFreshWorld) {
  ScriptingCore* core = ScriptingCore::getInstance();
  ASSERT_TRUE(core->startUp());
  eval("var leftover = 1;");
  // Taken before the second start, so that the comparison below shows whether it registered the
  // modules twice.
  size_t registrations = core->registrationCount();
  // No shutdown comes first, so the old world has to be ended by this call; the missing global
  // below shows that it was.
  ASSERT_TRUE(core->createContext());
  EXPECT_EQ(eval("typeof leftover"), "undefined");
  EXPECT_EQ(eval("typeof require"), "function");
  EXPECT_EQ(core->registrationCount(), registrations);
}

// Runs the real application loop with a fixed-step clock.
class LoopTest : public GameDir {
 protected:
  void SetUp() override {
    GameDir::SetUp();
    // The application registers every module, as it does once in a process of
    // its own: a world an earlier test of this process started is ended
    // first, so that its registrations do not count twice.
    ScriptingCore* core = ScriptingCore::getInstance();
    core->shutdownContext();
    if (core->registrationCount() == 0) core->resetRegistrations();
    // With fixed steps, the time a frame sees does not depend on how fast the machine runs the
    // loop.
    setFrameClock(std::make_unique<FixedStepClock>());
    // Files common to all loop tests. main.js is left to the test, as it decides what the
    // application does.
    write_file(dir / "IsFullScreen.txt", "0");
    write_file(dir / "script" / "jsb_prepare.js", "var prepared = true;");
    write_file(dir / "script" / "jsb_boot.js", "var booted = true;");
  }
  // An application's run ends the director, as the process would end next.
  void TearDown() override {
    Director::destroyInstance();
    GameDir::TearDown();
  }
};

// An application that swaps main.js on every launch: the first script asks for a restart, the
// second closes. It notes the number of registrations after each launch, so that a test can see
// whether a restart adds any.
class RestartingApp : public AppDelegate {
 public:
  explicit RestartingApp(const fs::path& dir) : _dir(dir) {}
  bool onLaunched() override {
    ++launches;
    // Written before the base class launches, so each world finds its own script. The second
    // script logs typeof marker, which is "undefined" only if the first world's global is gone.
    write_file(_dir / "main.js", launches == 1 ? "var marker = 1; console.log('first world'); __restartVM();"
                                               : "console.log('second world, marker ' + typeof marker); close();");
    bool ok = AppDelegate::onLaunched();
    registrations.push_back(ScriptingCore::getInstance()->registrationCount());
    return ok;
  }
  int launches = 0;
  std::vector<size_t> registrations;

 private:
  fs::path _dir;
};

TEST_F(LoopTest, RestartRunsMainAgainInAFreshWorld) {
  RestartingApp app(dir);
  // run() returns only once the second script has called close(), so by then both launches have
  // been recorded.
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.launches, 2);
  ASSERT_EQ(app.registrations.size(), 2u);
  EXPECT_EQ(app.registrations[0], app.registrations[1]);
  EXPECT_TRUE(logHas("first world"));
  EXPECT_TRUE(logHas("second world, marker undefined"));
}

TEST_F(LoopTest, CloseEndsTheWorldAfterTheFrameItWasCalledIn) {
  write_file(dir / "main.js", "console.log('main ran');");
  AppDelegate app;
  unsigned closedInFrame = 0;
  Director* director = Director::getInstance();
  // Interval 0 calls this in every frame. The test on closedInFrame makes sure that close() is
  // evaluated just once.
  director->getScheduler()->schedule(
      [&](float) {
        if (director->getTotalFrames() == 3 && !closedInFrame) {
          closedInFrame = director->getTotalFrames();
          ScriptingCore::getInstance()->evaluateScript("close()");
          EXPECT_TRUE(ScriptingCore::getInstance()->isContextReady()) << "not torn down inside the call";
        }
      },
      this, 0, false, "closer");
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(logHas("main ran"));
  EXPECT_EQ(closedInFrame, 3u);
  EXPECT_FALSE(ScriptingCore::getInstance()->isContextReady()) << "the world ended after the frame's draw";
  // The counter grows with each finished frame, so the callback read 3 during the fourth frame.
  // That frame is still completed, which makes 4.
  EXPECT_EQ(director->getTotalFrames(), 4u) << "no frame is drawn after the closing one";
}

TEST_F(LoopTest, BackgroundAndForegroundSendOneEventEach) {
  write_file(dir / "main.js", "");
  AppDelegate app;
  Director* director = Director::getInstance();
  std::vector<std::string> events;
  auto* dispatcher = director->getEventDispatcher();
  // Both listeners also record whether the director is animating: it must have stopped before the
  // hide event goes out and be running again before the show event.
  dispatcher->addCustomEventListener("game_on_hide", [&](EventCustom*) {
    events.push_back(director->isAnimating() ? "hide while animating" : "hide");
  });
  dispatcher->addCustomEventListener(
      "game_on_show", [&](EventCustom*) { events.push_back(director->isAnimating() ? "show" : "show while stopped"); });
  // The handlers are called directly, without run(), so the two entries below come from these
  // calls alone. A repeated event would lengthen the list and fail the comparison.
  app.onEnterBackground();
  app.onEnterForeground();
  EXPECT_EQ(events, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace
