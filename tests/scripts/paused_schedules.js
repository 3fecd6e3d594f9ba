// What a running node schedules after pause() waits for resume(), and a
// schedule call with more arguments than it takes schedules nothing. Every
// frame is exactly 1/60 s.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var runs = {timer: 0, once: 0, update: 0, extra: 0, other: 0};
var Counter = mx.Node.extend({ update: function () { runs.update++; } });
var scene = new mx.Scene();
var paused = new Counter();
var other = new mx.Node();
var atPause = null, atResume = null, extraThrew = "";
var pausedAt = -1;
var cases = {};

function copy(o) { return JSON.parse(JSON.stringify(o)); }

function startFrames() {
    scene.addChild(paused);
    scene.addChild(other);
    director.runWithScene(scene);
    var driver = function () {
        var f = director.getTotalFrames();
        if (pausedAt < 0 && paused.isRunning()) {
            pausedAt = f;
            paused.pause();
            paused.schedule(function () { runs.timer++; }, 0.05);
            paused.scheduleOnce(function () { runs.once++; }, 0.05);
            paused.scheduleUpdate();
            // A sibling keeps running: only the paused node waits.
            other.schedule(function () { runs.other++; }, 0.05);
            try {
                other.schedule(function () { runs.extra++; }, 0.05, 3, 0, "more");
            } catch (e) {
                extraThrew = String(e.message);
            }
        }
        if (pausedAt < 0) return;
        if (f === pausedAt + 12) {
            atPause = copy(runs);
            paused.resume();
        }
        if (f === pausedAt + 24) {
            atResume = copy(runs);
            scheduler.unschedule("driver", scheduler);
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}

cases["nothing scheduled after pause() runs while the node stays paused"] = function () {
    assert(atPause, "frames ran");
    assertEq(atPause.timer, 0, "interval");
    assertEq(atPause.once, 0, "once");
    assertEq(atPause.update, 0, "update");
    assert(atPause.other > 0, "a sibling's schedule runs");
};

cases["resume() starts what was scheduled while paused"] = function () {
    assert(atResume.timer > 0, "interval");
    assertEq(atResume.once, 1, "once");
    assert(atResume.update > 0, "update");
};

cases["schedule with more than four arguments schedules nothing, silently"] = function () {
    assertEq(extraThrew, "");
    assertEq(atResume.extra, 0);
};
