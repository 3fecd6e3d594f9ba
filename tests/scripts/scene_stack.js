// The scene stack and the scheduler natives from script, frame by frame
// (every frame is exactly 1/60 s; frame numbers are getTotalFrames()).

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var frame = function () { return director.getTotalFrames(); };
var trace = [];

var TracedScene = tracedSceneClass(trace);
var a = new TracedScene("a"), b = new TracedScene("b"), c = new TracedScene("c"), d = new TracedScene("d");

// Per-frame updates of plain script objects, by priority.
var updates = [];
function updater(name) {
    return { update: function (dt) { updates.push(name + "@" + frame() + ":" + dt); } };
}
var low = updater("low"), mid = updater("mid"), high = updater("high");

var callbackRuns = [];
var callbackTarget = {};
function callback(dt) { callbackRuns.push(frame()); }

var performed = [];
var observations = {};
var cases = {};

var plan = {
    1: function () {
        observations.runningAt1 = director.getRunningScene() === a;
        director.pushScene(b);
        scheduler.scheduleUpdateForTarget(high, 5);
        scheduler.scheduleUpdateForTarget(low, -5);
        scheduler.scheduleUpdateForTarget(mid);
        scheduler.scheduleCallbackForTarget(callbackTarget, callback, 0, 1);
    },
    2: function () {
        director.pushScene(c);
        scheduler.pauseTarget(mid);
        observations.midPaused = scheduler.isTargetPaused(mid);
        observations.callbackScheduled = scheduler.isScheduled(callback, callbackTarget);
    },
    3: function () {
        director.popToSceneStackLevel(1);
        observations.traceRightAfterPop = trace.slice();
        scheduler.resumeTarget(mid);
        scheduler.setTimeScale(0.5);
        scheduler.performFunctionInMirelThread(function () { performed.push([frame(), this === scheduler]); });
        scheduler.performFunctionInMirelThread(42);
    },
    4: function () {
        director.replaceScene(d);
        scheduler.setTimeScale(1);
        scheduler.unscheduleAllCallbacksWithMinPriority(0);
    },
    6: function () {
        scheduler.unscheduleUpdate(low);
        scheduler.unscheduleUpdate(driver);
        __runCases(cases);
    }
};

// The driver runs first in every frame and survives the removal of priorities from 0 up.
var driver = framePlanDriver(plan);

function startFrames() {
    director.runWithScene(a);
    scheduler.scheduleUpdateForTarget(driver, -100);
}

cases["scene changes take effect at the end of the frame that asked for them"] = function () {
    assertEq(observations.runningAt1, true);
    var expected = ["a.enter@0",
                    "a.exit@1", "b.enter@1",
                    "b.exit@2", "c.enter@2",
                    "b.cleanup@3", "c.exit@3", "c.cleanup@3", "a.enter@3",
                    "a.exit@4", "a.cleanup@4", "d.enter@4"];
    assertEq(trace.join(" "), expected.join(" "));
    assertEq(observations.traceRightAfterPop[observations.traceRightAfterPop.length - 1], "b.cleanup@3",
             "scenes between go at once");
    assertEq(director.getRunningScene(), d);
};

cases["updates run by priority; paused and removed ones skip; the time scale applies"] = function () {
    var dt = Math.fround(1 / 60), half = Math.fround(1 / 120);
    // The driver acts before the others in its frame; a new time scale starts with the next frame.
    var expected = [
        "low@2:" + dt, "high@2:" + dt,
        "low@3:" + dt, "mid@3:" + dt, "high@3:" + dt,
        "low@4:" + half,
        "low@5:" + dt];
    assertEq(updates.join(" "), expected.join(" "));
    assertEq(observations.midPaused, true);
};

cases["a callback with repeat 1 runs twice"] = function () {
    assertEq(observations.callbackScheduled, true);
    assertEq(callbackRuns.join(","), "2,3");
};

cases["performFunctionInMirelThread runs once on the next frame with the scheduler as this"] = function () {
    assertEq(JSON.stringify(performed), JSON.stringify([[4, true]]));
};
