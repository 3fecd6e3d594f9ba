// Runs the cases of a test file: one line per failure and a closing
// "N passed, N failed" line, then ends the world.

function assert(cond, what) {
    if (!cond) throw new Error("assertion failed: " + (what || ""));
}

function assertEq(actual, expected, what) {
    if (actual !== expected && !(actual !== actual && expected !== expected)) {
        throw new Error((what ? what + ": " : "") + "expected " + JSON.stringify(expected) +
                        " but got " + JSON.stringify(actual));
    }
}

// Calls fn and checks that it throws an error whose message contains text.
function assertThrows(fn, text, what) {
    var threw = false, message = "";
    try { fn(); } catch (e) { threw = true; message = String(e && e.message !== undefined ? e.message : e); }
    if (!threw) throw new Error((what ? what + ": " : "") + "expected an error containing " + JSON.stringify(text));
    if (text !== undefined && message.indexOf(text) < 0) {
        throw new Error((what ? what + ": " : "") + "expected an error containing " + JSON.stringify(text) +
                        " but got " + JSON.stringify(message));
    }
}

// The message of the error fn throws, or "(no error)".
function messageOf(fn) {
    try { fn(); } catch (e) { return String(e && e.message !== undefined ? e.message : e); }
    return "(no error)";
}

// rows: [what, fn, expected message]; one error listing every mismatch.
function checkMessages(rows) {
    var failures = [];
    rows.forEach(function (row) {
        var got = messageOf(row[1]);
        if (got !== row[2]) failures.push(row[0] + ": expected " + JSON.stringify(row[2]) + " got " + JSON.stringify(got));
    });
    if (failures.length) throw new Error(failures.join("; "));
}

// One touch phase (0 began, 1 moved, 2 ended, 3 cancelled) at a point of the
// design area (y up), through the director's dispatcher; a began starts a new touch.
var __touch = null;
function touch(code, x, y) {
    var director = mx.Director.getInstance();
    if (code === 0 || !__touch) __touch = new mx.Touch();
    __touch.setTouchInfo(0, x, director.getWinSize().height - y);
    var e = new mx.EventTouch();
    e.setEventCode(code);
    e.setTouches([__touch]);
    director.getEventDispatcher().dispatchEvent(e);
}
function tap(x, y) { touch(0, x, y); touch(2, x, y); }

// A scene class whose objects (made with a name) log their enter, exit and
// cleanup into trace as "name.what@frame", frame being getTotalFrames().
function tracedSceneClass(trace) {
    var director = mx.Director.getInstance();
    function note(scene, what) { trace.push(scene.name + "." + what + "@" + director.getTotalFrames()); }
    return mx.Scene.extend({
        ctor: function (name) {
            this._super();
            this.name = name;
        },
        onEnter: function () { note(this, "enter"); this._super(); },
        onExit: function () { note(this, "exit"); this._super(); },
        cleanup: function () { note(this, "cleanup"); this._super(); }
    });
}

// The driver of a frame plan: scheduled first in every frame (and surviving
// the removal of priorities from 0 up), it runs plan[n]() in frame n.
function framePlanDriver(plan) {
    var director = mx.Director.getInstance();
    return {
        update: function () {
            var step = plan[director.getTotalFrames()];
            if (step) step();
        }
    };
}

// Two ways to make the collector run: forced, and by itself under enough
// short-lived and middle-aged garbage.
var collections = {
    "forceGC": function () { forceGC(); },
    "allocation": function () {
        var keep = [];
        for (var round = 0; round < 40; round++) {
            keep = [];
            for (var i = 0; i < 40000; i++) keep.push({i: i, s: "v" + i, a: [i]});
        }
        return keep.length;
    }
};

function __runCases(cases, keepOpen) {
    var passed = 0, failed = 0;
    for (var name in cases) {
        try {
            cases[name]();
            passed++;
        } catch (e) {
            failed++;
            console.log("FAIL " + name + ": " + (e && e.stack ? e.message + " @ " + e.stack.split("\n")[0] : String(e)));
        }
    }
    console.log(passed + " passed, " + failed + " failed");
    if (!keepOpen) close();
}

// Asynchronous cases: asyncCase(name, body) queues a body that gets done(error?);
// __runAsyncCases(cases, limitMs, onEnd) starts them all at once, runs the
// timers of later(ms, fn) off the frame loop, adds one case per body once all
// have settled (a body that has not, limitMs after its own start, fails),
// calls onEnd() and runs the cases.
// soloCase(name, body) queues a body that runs alone, once every other has
// settled: one that measures the whole process, such as its peak memory.
var __asyncBodies = [], __timers = [];
function asyncCase(name, body) { __asyncBodies.push({name: name, body: body}); }
function soloCase(name, body) { __asyncBodies.push({name: name, body: body, solo: true}); }

// Peak resident memory of the process, from the kernel's own account (kB).
function peakResidentKb() {
    var status = mx.FileUtils.getInstance().getStringFromFile("/proc/self/status");
    var m = /VmHWM:\s+(\d+) kB/.exec(status);
    return m ? Number(m[1]) : 0;
}
// Sets the kernel's peak back to the memory resident now, so that a later
// peakResidentKb() tells what grew since; throws where it cannot, as a
// measure that kept an earlier peak could hide growth.
function resetPeakResidentKb() {
    if (!mx.FileUtils.getInstance().writeStringToFile("5", "/proc/self/clear_refs"))
        throw new Error("cannot reset the peak resident memory");
    var peak = peakResidentKb();
    if (!(peak > 0)) throw new Error("the peak resident memory is not readable");
    return peak;
}
function later(ms, fn) { __timers.push({at: Date.now() + ms, fn: fn}); }
function check(done, fn) {
    return function () {
        try { fn.apply(this, arguments); } catch (e) { done(e); }
    };
}
function __runAsyncCases(cases, limitMs, onEnd) {
    var scene = new mx.Scene(), pump = new mx.Node();
    scene.addChild(pump);
    mx.Director.getInstance().runWithScene(scene);
    var outcome = {}, left = __asyncBodies.length;
    var solos = __asyncBodies.filter(function (c) { return c.solo; });
    var together = left - solos.length, soloRunning = false;
    function start(c) {
        c.startedAt = Date.now();
        var done = c.done = function (error) {
            if (c.name in outcome) return;
            outcome[c.name] = error || null;
            left--;
            if (c.solo) soloRunning = false;
            else together--;
        };
        if (c.solo) soloRunning = true;
        try { c.body(done); } catch (e) { done(e); }
    }
    __asyncBodies.filter(function (c) { return !c.solo; }).forEach(start);
    pump.schedule(function () {
        // One reading of the clock for both halves: a timer falling due between two
        // readings would be in neither and never run.
        var now = Date.now();
        var due = __timers.filter(function (t) { return t.at <= now; });
        __timers = __timers.filter(function (t) { return t.at > now; });
        due.forEach(function (t) { t.fn(); });
        __asyncBodies.forEach(function (c) {
            if (c.startedAt !== undefined && Date.now() - c.startedAt >= limitMs) c.done(new Error("never settled"));
        });
        if (together === 0 && !soloRunning && solos.length) start(solos.shift());
        if (left > 0) return;
        pump.unscheduleAllCallbacks();
        __asyncBodies.forEach(function (c) {
            cases[c.name] = function () {
                if (outcome[c.name]) throw outcome[c.name];
            };
        });
        if (onEnd) onEnd();
        __runCases(cases);
    }, 0);
}
