// When an action's time starts, in a real script world whose frames take
// the times a test gives them (long frames included): an action run while a
// frame runs starts with the next frame, and timed units of a game arrive
// when their speed says, whatever the frame times and the game's speed.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionManager.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "game_world.h"

namespace {

using mirel2d::Director;

constexpr double kFrame = 1.0 / 60.0;

class ActionTime : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    auto clock = std::make_unique<mirel2d::FixedStepClock>();
    _clock = clock.get();
    mirel2d::setFrameClock(std::move(clock));
    startWorld();
    eval(
        "var director = mx.Director.getInstance(); var dispatcher = director.getEventDispatcher();"
        "var scene = new mx.Scene(); director.runWithScene(scene);");
    frame(kFrame);  // the scene enters
  }
  void TearDown() override {
    Director::getInstance()->getActionManager()->removeAllActions();
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    eval("director.replaceScene(new mx.Scene()); forceGC();");
    frame(kFrame);
    GameWorld::TearDown();
  }
  // One frame whose clock moves by dt; records the frame's time, the sum of
  // the time steps so far, under the frame's number.
  void frame(double dt) {
    Director* director = Director::getInstance();
    const unsigned number = director->getTotalFrames();
    _clock->advance(dt);
    director->mainLoop();
    _now += director->getDeltaTime();
    times[number] = _now;
  }
  double number(const std::string& script) { return std::stod(eval(script)); }

  std::map<unsigned, double> times;

 private:
  mirel2d::FixedStepClock* _clock = nullptr;
  double _now = 0.0;
};

struct Origin {
  const char* name;
  // Script run between two frames that makes go() run in the next frame (or at once).
  const char* arm;
  // go() runs at once, between frames: game time is still the last frame's.
  bool betweenFrames;
};

const Origin kOrigins[] = {
    {"a script update", "host.update = function () { if (armed) { armed = false; go(); } }; host.scheduleUpdate();",
     false},
    {"a timer", "host.scheduleOnce(go, 0.01);", false},
    {"a listener called during a frame",
     "dispatcher.addEventListenerWithFixedPriority(listener, 1);"
     "host.scheduleOnce(function () { dispatcher.dispatchEvent(new mx.EventCustom('spawn')); }, 0.01);",
     false},
    // The mover's actions come after the host's: they are stepped later in the same pass.
    {"a CallFunc",
     "host.runAction(mx.CallFunc.create(go)); mover.runAction(mx.RepeatForever.create(mx.DelayTime.create(1)));",
     false},
    {"a listener called between frames",
     "dispatcher.addEventListenerWithFixedPriority(listener, 1); dispatcher.dispatchEvent(new mx.EventCustom('spawn'));",
     true},
};

struct Frames {
  const char* name;
  std::vector<double> steps;  // the time steps of the frames after the arming
};

const Frames kFrames[] = {
    {"a long frame when it is run", {0.3, kFrame, 0.25, kFrame, 0.5, kFrame, 0.3}},
    {"a long frame after it is run", {kFrame, 0.3, kFrame, 0.25, 0.5, kFrame, 0.3}},
};

TEST_F(ActionTime, AnActionsTimeStartsWhenItIsRun) {
  for (const Origin& origin : kOrigins) {
    for (const Frames& frames : kFrames) {
      SCOPED_TRACE(std::string(origin.name) + ", " + frames.name);
      eval(
          "var ranAt = -1, armed = true; var mover = new mx.Node(), host = new mx.Node();"
          "scene.addChild(mover); scene.addChild(host);"
          "function go() { ranAt = director.getTotalFrames(); mover.runAction(mx.MoveBy.create(1, {x: 100, y: 0})); }"
          "var listener = mx.EventListenerCustom.create('spawn', go);");
      frame(kFrame);
      const unsigned armedBefore = Director::getInstance()->getTotalFrames();
      ASSERT_NE(eval(std::string(origin.arm) + "; 'armed'"), "<failed>");
      double start = -1.0;
      for (double step : frames.steps) {
        frame(step);
        const unsigned now = Director::getInstance()->getTotalFrames() - 1;
        if (start < 0.0) {
          ASSERT_EQ(number("ranAt"), armedBefore) << "go() ran when the frame after the arming did";
          start = origin.betweenFrames ? times[armedBefore - 1] : times[armedBefore];
        }
        const double expected = 100.0 * std::min(1.0, std::max(0.0, times[now] - start));
        EXPECT_NEAR(number("mover.getPositionX()"), expected, 1e-3) << "frame " << now - armedBefore;
      }
      EXPECT_EQ(eval("mover.getPositionX()"), "100");
      ASSERT_EQ(eval("mover.removeFromParent(); host.removeFromParent(); dispatcher.removeListener(listener); 'ok'"),
                "ok");
    }
  }
}

// A wave of units sent by a timer along a two-leg path, each at its own
// speed; a unit arrives in the first frame whose game time reaches the time
// it was sent plus its path's length over its speed.
TEST_F(ActionTime, UnitsArriveWhenTheirSpeedSaysAtEveryGameSpeedWithHitches) {
  eval(R"(
      var Wave = mx.Node.extend({
          ctor: function () {
              this._super();
              this.now = 0; this.before = 0; this.sent = 0; this.units = []; this.late = [];
              this.scheduleUpdate();
              this.schedule(this.send, 0.25);
          },
          update: function (dt) { this.before = this.now; this.now += dt; },
          send: function () {
              if (this.sent === 24) return;
              var wave = this, speed = [80, 120, 200, 320][this.sent % 4], sentAt = this.now;
              var unit = new mx.Node(); unit.setPosition(0, 0); this.addChild(unit);
              var trip = (150 + 90) / speed;
              var record = {sentAt: sentAt, trip: trip, arrivedAt: -1, before: -1};
              this.units.push(record);
              unit.runAction(mx.Sequence.create(mx.MoveBy.create(150 / speed, {x: 150, y: 0}),
                  mx.MoveBy.create(90 / speed, {x: 0, y: 90}),
                  mx.CallFunc.create(function () {
                      record.arrivedAt = wave.now; record.before = wave.before;
                      if (unit.getPositionX() !== 150 || unit.getPositionY() !== 90) wave.late.push("off the path");
                      unit.removeFromParent();
                  })));
              this.sent++;
          },
          arrived: function () { return this.units.filter(function (u) { return u.arrivedAt >= 0; }).length; },
          // Units that arrived before their time, or a frame after it.
          wrong: function () {
              return this.late.concat(this.units.filter(function (u) {
                  return u.arrivedAt - u.sentAt < u.trip - 1e-4 || u.before - u.sentAt >= u.trip + 1e-4;
              }).map(function (u) { return JSON.stringify(u); }));
          }
      });
  )");
  const std::vector<double> hitches = {kFrame, kFrame, 0.2, kFrame, 0.35, kFrame, kFrame, 0.1, kFrame, 0.45};
  for (float scale : {1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    Director::getInstance()->getScheduler()->setTimeScale(scale);
    eval("var wave = new Wave(); scene.addChild(wave);");
    for (int i = 0; i < 2000 && eval("wave.arrived()") != "24"; ++i) frame(hitches[i % hitches.size()]);
    EXPECT_EQ(eval("wave.arrived()"), "24");
    EXPECT_EQ(eval("wave.wrong().join('\\n')"), "");
    eval("wave.removeFromParent();");
  }
}

}  // namespace
