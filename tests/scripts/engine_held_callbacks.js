// Script functions the engine holds through the scheduler or the event
// dispatcher (objects whose script objects nobody keeps) must be called for
// as long as the engine keeps them, across a forced collection and across
// ordinary allocation; once unscheduled or removed they are let go. Nothing
// here keeps the script objects of the scheduler, the dispatcher or the
// texture cache: each use asks the director again.

var director = mx.Director.getInstance();
function sched() { return director.getScheduler(); }
function disp() { return director.getEventDispatcher(); }

var eventCount = 0;
function eventName() { return "held-callbacks-" + (eventCount++); }

// [name, register(cb) -> handle, remove(handle, record) or null when the
// engine drops the callback by itself after one call, fire(handle) or null].
// A handle is whatever removing needs (never the function itself); it is
// dropped after the removal.
var rows = [
    ["scheduleCallbackForTarget",
     function (cb) { var t = {}; sched().scheduleCallbackForTarget(t, cb, 0); return {t: t}; },
     function (h) { sched().unscheduleAllForTarget(h.t); }],
    ["scheduleCallbackForTarget, once after a delay",
     function (cb) { sched().scheduleCallbackForTarget({}, cb, 0, 0, 0.02); return null; },
     null],
    ["schedule with a key",
     function (cb) { var t = {}; sched().schedule(cb, t, 0, 4294967294, 0, false, "held"); return {t: t}; },
     function (h) { sched().unschedule("held", h.t); }],
    ["schedule, target first, no key",
     function (cb) { var t = {}; sched().schedule(t, cb); return {t: t}; },
     function (h) { sched().unschedule("", h.t); }],
    ["scheduleUpdateForTarget, a target only the engine keeps",
     function (cb) { sched().scheduleUpdateForTarget({update: cb}, 0, false); return null; },
     function (h, record) { record.stopping = function (target) { sched().unscheduleUpdate(target); }; }],
    ["addCustomListener",
     function (cb) { var name = eventName(); return {name: name, l: disp().addCustomListener(name, cb)}; },
     function (h) { disp().removeListener(h.l); },
     function (h) { disp().dispatchEvent(new mx.EventCustom(h.name)); }],
    // A copy is all that is kept: the original listener and its script
    // object are left to the collector.
    ["a clone of a custom listener",
     function (cb) {
         var name = eventName(), l = mx.EventListenerCustom.create(name, cb).clone();
         disp().addEventListenerWithFixedPriority(l, 1);
         return {name: name, l: l};
     },
     function (h) { disp().removeListener(h.l); },
     function (h) { disp().dispatchEvent(new mx.EventCustom(h.name)); }],
    ["a clone of a mouse listener",
     function (cb) {
         var original = mx.EventListenerMouse.create();
         original.onMouseDown = cb;
         var l = original.clone();
         disp().addEventListenerWithFixedPriority(l, 1);
         return {l: l};
     },
     function (h) { disp().removeListener(h.l); },
     function () { disp().dispatchEvent(new mx.EventMouse(mx.EventMouse.DOWN)); }],
    ["performFunctionInMirelThread",
     function (cb) { sched().performFunctionInMirelThread(cb); return null; },
     null],
    ["addImageAsync of a missing file",
     function (cb) { director.getTextureCache().addImageAsync("no-such-image.png", cb); return null; },
     null]
];

var cases = {};
var runs = [];

// After a removal that only the callback itself can do, it does it (with its
// this) instead of counting.
function counter(record) {
    return function () {
        if (record.stopping) return record.stopping(this);
        record.calls++;
    };
}

// The engine calls the function made by makeCallback(record) directly.
function start(row, label, makeCallback) {
    var record = {name: row[0] + " / " + label, row: row, calls: 0};
    record.handle = row[1]((makeCallback || counter)(record));
    return record;
}

function fire(record) {
    if (record.row[3] && record.handle) record.row[3](record.handle);
}

function remove(record) {
    if (record.row[2]) record.row[2](record.handle, record);
    record.handle = null;
}

// Each row, registered before a collection, runs after it; removed, it stops.
function survivalPhase() {
    var frame = 0;
    return function () {
        frame++;
        if (frame === 1) {
            Object.keys(collections).forEach(function (collect) {
                var batch = rows.map(function (row) { return start(row, collect); });
                collections[collect]();
                runs = runs.concat(batch);
            });
        }
        runs.forEach(fire);
        if (frame === 8) {
            runs.forEach(function (r) {
                r.callsAtRemoval = r.calls;
                remove(r);
            });
        }
        if (frame === 12) {
            runs.forEach(function (r) {
                cases[r.name + ": runs while held, stops once removed"] = function () {
                    assert(r.callsAtRemoval > 0, "never called");
                    if (!r.row[2]) assertEq(r.callsAtRemoval, 1, "called once");
                    assertEq(r.calls, r.callsAtRemoval, "calls after the removal");
                };
            });
            return true;
        }
        return false;
    };
}

// A witness only the row's function refers to: the action manager's script
// object, marked. While the engine holds the function the same object is
// found again; once the function is let go it is collected, and asking for
// the action manager makes a new, unmarked one. (The function does not call
// out: a hot call site could keep its callee alive.)
function witnessCounter(mark) {
    return function (record) {
        var witness = director.getActionManager();
        witness.heldMark = mark;
        return function () {
            if (record.stopping) return record.stopping(this);
            record.calls++;
            return witness.heldMark;
        };
    };
}

function witnessMark() { return director.getActionManager().heldMark; }

function releasePhase(row) {
    var frame = 0, record = null, heldMark;
    return function () {
        frame++;
        if (frame === 1) {
            record = start(row, "let go", witnessCounter(row[0]));
            forceGC();
            heldMark = witnessMark();
        }
        fire(record);
        if (frame === 6) {
            record.callsAtRemoval = record.calls;
            remove(record);
        }
        if (frame === 8) {
            forceGC();
            var gone = witnessMark();
            cases[row[0] + ": let go once " + (row[2] ? "removed" : "called")] = function () {
                assert(record.callsAtRemoval > 0, "never called");
                assertEq(heldMark, row[0], "what the function refers to lives while it is held");
                assertEq(gone, undefined, "what the function refers to is collected after");
            };
            return true;
        }
        return false;
    };
}

var kTimeout = 200;

function startFrames() {
    var scene = new mx.Scene();
    var driverNode = new mx.Node();
    scene.addChild(driverNode);
    director.runWithScene(scene);
    var phases = [survivalPhase()].concat(rows.map(releasePhase));
    var frames = 0;
    driverNode.schedule(function () {
        frames++;
        while (phases.length && phases[0]()) phases.shift();
        if (!phases.length || frames === kTimeout) {
            driverNode.unscheduleAllCallbacks();
            if (phases.length) cases["every phase finished"] = function () { assert(false, phases.length + " left"); };
            __runCases(cases);
        }
    }, 0);
}
