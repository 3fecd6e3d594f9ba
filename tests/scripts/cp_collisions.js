// Collision handlers, post-step callbacks and space queries: the protocol a
// script sees (phases, arguments, `this`, accept and reject), handler records
// replaced and removed, stale arbiters, and what a callback may not do.

var DT = 1 / 60;
var keptForWorldEnd = [];

// A ball of type `ballType` resting above a static ground of type
// `groundType`; inelastic, so one contact lasts.
function scene(groundType, ballType) {
    var w = {space: new cp.Space()};
    w.space.setGravity({x: 0, y: -100});
    w.ground = new cp.SegmentShape(w.space.getStaticBody(), {x: -100, y: 0}, {x: 100, y: 0}, 0);
    w.ground.setCollisionType(groundType);
    w.ground.setElasticity(0);
    w.ground.setFriction(1);
    w.space.addShape(w.ground);
    w.body = w.space.addBody(new cp.Body(1, 10));
    w.body.setPosition({x: 0, y: 4.95});  // touching from the first step
    w.ball = w.space.addShape(new cp.CircleShape(w.body, 5, {x: 0, y: 0}));
    w.ball.setCollisionType(ballType);
    w.ball.setElasticity(0);
    return w;
}

function run(w, steps) {
    for (var i = 0; i < steps; i++) w.space.step(DT);
}

// A handler set that logs each phase into log.
function logger(log, result) {
    function phase(name) {
        return function (arb, space) {
            log.push({phase: name, arb: arb, space: space, self: this});
            if (name === "begin" || name === "pre") return result;
        };
    }
    return [phase("begin"), phase("pre"), phase("post"), phase("separate")];
}

function phases(log) {
    var out = [], last = null;
    log.forEach(function (e) {
        if (e.phase !== last) out.push(e.phase);
        last = e.phase;
    });
    return out.join(" ");
}

function count(log, name) {
    return log.filter(function (e) { return e.phase === name; }).length;
}

function message(fn) {
    try { fn(); } catch (e) { return e.message; }
    return "no error";
}

var reported = [];
__errorHandler = function (file, line, msg) { reported.push(msg); };

// Each row: how a begin function decides; whether the ball then rests.
var DECISIONS = [
    ["undefined accepts", function () {}, true],
    ["true accepts", function () { return true; }, true],
    ["0 accepts", function () { return 0; }, true],
    ["null accepts", function () { return null; }, true],
    ["false rejects", function () { return false; }, false],
    ["a throw rejects and is reported", function () { throw new Error("begin boom"); }, false]
];

var cases = {
    "phases in order with counts, method form": function () {
        var w = scene(1, 2), log = [];
        var h = logger(log);
        w.space.addCollisionHandler(1, 2, h[0], h[1], h[2], h[3]);
        run(w, 30);
        w.space.removeShape(w.ball);
        assertEq(phases(log).indexOf("begin pre post pre post pre post"), 0, "first steps");
        assertEq(count(log, "begin"), 1, "one begin");
        assertEq(count(log, "separate"), 1, "separate on removal");
        assertEq(count(log, "pre"), count(log, "post"), "pre and post pair up");
        var first = log[0];
        assert(first.arb instanceof cp.Arbiter, "an arbiter object");
        assertEq(first.space, w.space, "the space object");
        assertEq(first.self, w.space, "this is the space");
        assertEq(log[log.length - 1].phase, "separate", "separate last");
    },
    "flat form passes ids and a Number this": function () {
        var w = scene(1, 2), log = [], h = logger(log), handle = w.space.getHandle();
        cp.spaceAddCollisionHandler(handle, 2, 1, h[0], h[1], null, undefined);
        run(w, 3);
        assertEq(count(log, "begin"), 1, "begin");
        assertEq(count(log, "post"), 0, "absent post");
        var first = log[0];
        assertEq(typeof first.arb, "number", "arbiter id");
        assertEq(first.space, handle, "space id");
        assertEq(typeof first.self, "object", "a wrapper");
        assertEq(first.self.valueOf(), handle, "of the space id");
        var pre = count(log, "pre");
        assert(pre >= 2, "preSolve each step");
        cp.spaceRemoveCollisionHandler(handle, 1, 2);
        run(w, 3);
        assertEq(count(log, "pre"), pre, "silent after removal");
    },
    "begin decides by its result": function () {
        DECISIONS.forEach(function (row) {
            var w = scene(1, 2);
            reported = [];
            w.space.addCollisionHandler(1, 2, row[1], null, null, null);
            run(w, 60);
            var rests = w.body.getPosition().y > 0;
            assertEq(rests, row[2], row[0]);
            if (row[0].indexOf("throw") >= 0) assert(reported.length >= 1 && reported[0].indexOf("begin boom") >= 0, "reported");
        });
    },
    "preSolve decides by its result": function () {
        DECISIONS.forEach(function (row) {
            var w = scene(1, 2);
            w.space.addCollisionHandler(1, 2, null, row[1], null, null);
            run(w, 60);
            assertEq(w.body.getPosition().y > 0, row[2], row[0]);
        });
    },
    "a throw in post or separate is reported and the step completes": function () {
        var w = scene(1, 2);
        reported = [];
        w.space.addCollisionHandler(1, 2, null, null, function () { throw new Error("post boom"); },
                                    function () { throw new Error("separate boom"); });
        run(w, 5);
        w.space.removeShape(w.ball);
        assert(reported.filter(function (m) { return m.indexOf("post boom") >= 0; }).length >= 4, "each post reported");
        assert(reported.some(function (m) { return m.indexOf("separate boom") >= 0; }), "separate reported");
        w.space.step(DT);
    },
    "a reversed pair replaces the record on its own space only": function () {
        var a = scene(1, 2), b = scene(1, 2), log1 = [], log2 = [], log3 = [];
        a.space.addCollisionHandler(1, 2, logger(log1)[0], null, null, null);
        b.space.addCollisionHandler(1, 2, logger(log3)[0], null, null, null);
        a.space.addCollisionHandler(2, 1, logger(log2)[0], null, null, null);
        run(a, 3);
        run(b, 3);
        assertEq(count(log1, "begin"), 0, "replaced");
        assertEq(count(log2, "begin"), 1, "replacement");
        assertEq(count(log3, "begin"), 1, "other space kept its own");
    },
    "types are exact: no two pairs share a record": function () {
        // Two pairs whose folded keys would meet (the sum's triangle number
        // wrapping at 32 bits) must stay apart.
        var w = scene(0, 3082), log1 = [], log2 = [];
        w.space.addCollisionHandler(0, 3082, logger(log1)[0], null, null, null);
        w.space.addCollisionHandler(2, 65605, logger(log2)[0], null, null, null);
        run(w, 3);
        assertEq(count(log1, "begin"), 1, "first pair kept");
    },
    "default beside pair (0, 0)": function () {
        var w = scene(0, 0), other = scene(0, 3), logDefault = [], logPair = [];
        w.space.setDefaultCollisionHandler(logger(logDefault)[0], null, null, null);
        w.space.addCollisionHandler(0, 0, logger(logPair)[0], null, null, null);
        run(w, 3);
        assertEq(count(logPair, "begin"), 1, "pair (0, 0)");
        assertEq(count(logDefault, "begin"), 0, "not the default");
        var logOther = [];
        other.space.setDefaultCollisionHandler(logger(logOther)[0], null, null, null);
        other.space.addCollisionHandler(0, 0, function () {}, null, null, null);
        run(other, 3);
        assertEq(count(logOther, "begin"), 1, "the default takes other pairs");
        assertEq(logOther[0].self, other.space, "default this");
    },
    "a removed pair falls back to the current default and is silent": function () {
        var w = scene(1, 2), logPair = [], logDefault = [];
        w.space.addCollisionHandler(1, 2, logger(logPair)[0], null, null, null);
        w.space.removeCollisionHandler(2, 1);
        w.space.setDefaultCollisionHandler(logger(logDefault, false)[0], null, null, null);
        run(w, 60);
        assertEq(count(logPair, "begin"), 0, "silent");
        assert(count(logDefault, "begin") >= 1, "the default decides");
        assert(w.body.getPosition().y < 0, "and its rejection holds");
        var v = scene(1, 2);
        v.space.removeCollisionHandler(1, 2);
        run(v, 60);
        assert(v.body.getPosition().y > 0, "no default: the collision happens");
    },
    "stale arbiters are refused": function () {
        var w = scene(1, 2), kept = null, keptId = 0, inside = "";
        w.space.addCollisionHandler(1, 2, function (arb) {
            kept = arb;
            inside = arb.getShapes()[1] === w.ball ? "ok" : "wrong shapes";
        }, null, null, null);
        run(w, 3);
        assertEq(inside, "ok", "usable inside");
        assertEq(message(function () { kept.getCount(); }), "Invalid private object", "method after return");
        var v = scene(1, 2);
        cp.spaceAddCollisionHandler(v.space.getHandle(), 1, 2, function (id) { keptId = id; }, null, null, null);
        run(v, 3);
        assert(keptId > 0, "an id");
        assertThrows(function () { cp.arbiterGetShapes(keptId); }, "Error processing arguments", "flat after return");
    },
    "changing a locked space throws a catchable error and the step completes": function () {
        var w = scene(1, 2), msgs = [];
        var spare = new cp.Body(1, 1);
        w.space.addCollisionHandler(1, 2, function () {
            msgs.push(message(function () { w.space.addBody(spare); }));
            msgs.push(message(function () { w.space.removeShape(w.ball); }));
            msgs.push(message(function () { w.space.step(DT); }));
            msgs.push(message(function () { w.space.destroy(); }));
        }, null, null, null);
        run(w, 3);
        assertEq(msgs.length, 4, "one begin");
        assertEq(msgs[0], "The space is locked during a step or query", "add");
        assertEq(msgs[1], "The space is locked during a step or query", "remove");
        assertEq(msgs[2], "The space is locked during a step or query", "step");
        assertEq(msgs[3], "The native is still in use", "free");
        assertEq(w.space.containsShape(w.ball), 1, "nothing changed");
        run(w, 3);
    },
    "argument checks leave nothing behind": function () {
        var w = scene(1, 2), log = [];
        assertThrows(function () { w.space.addCollisionHandler(1, 2, function () {}); }, "Invalid number of arguments");
        assertThrows(function () { w.space.addCollisionHandler(NaN, 2, logger(log)[0], null, null, null); },
                     "Error parsing arguments");
        assertThrows(function () { w.space.setDefaultCollisionHandler(logger(log)[0]); }, "Invalid number of arguments");
        assertThrows(function () { cp.spaceAddCollisionHandler(-5, 1, 2, null, null, null, null); }, "Error parsing arguments");
        run(w, 3);
        assertEq(log.length, 0, "no handler was installed");
    },
    "handlers survive collections and may replace themselves": function () {
        var w = scene(1, 2), calls = 0;
        (function () {
            var state = {n: 0};
            w.space.addCollisionHandler(1, 2, null, function () {
                calls++;
                state.n++;
                forceGC();
                if (state.n === 3) w.space.addCollisionHandler(1, 2, null, function () { calls += 100; }, null, null);
            }, null, null);
        })();
        forceGC();
        run(w, 6);
        assertEq(calls, 3 + 100 * 3, "replaced mid-step, the new one runs from the next step");
    },
    "post-step callbacks run once, after the step": function () {
        var w = scene(1, 2), order = [];
        var f = function () { order.push("f:" + w.space.isLocked()); };
        w.space.addPostStepCallback(f);
        w.space.addPostStepCallback(f);
        assertEq(order.length, 0, "not yet");
        w.space.step(DT);
        assertEq(order.join(" "), "f:0 f:0", "twice, unlocked");
        w.space.step(DT);
        assertEq(order.length, 2, "once each");
        w.space.addCollisionHandler(1, 2, null, function () {
            w.space.addPostStepCallback(function () { order.push("remove"); w.space.removeShape(w.ball); });
        }, null, null);
        w.space.step(DT);
        assertEq(order[2], "remove", "queued in a callback, run after that step");
        assertEq(w.space.containsShape(w.ball), 0, "and free to change the space");
        reported = [];
        w.space.addPostStepCallback(function () { throw new Error("post-step boom"); });
        w.space.addPostStepCallback(function () { order.push("after"); });
        w.space.step(DT);
        assert(reported.length === 1 && reported[0].indexOf("post-step boom") >= 0, "reported");
        assertEq(order[order.length - 1], "after", "the next one still runs");
    },
    "nearest-point and first-hit queries": function () {
        var s = new cp.Space(), all = {group: 0, categories: 4294967295, mask: 4294967295};
        assertEq(s.pointQueryNearest({x: 0, y: 0}, 100, all), null, "empty");
        var b = s.addBody(new cp.Body(1, 1));
        var c = s.addShape(new cp.CircleShape(b, 5, {x: 10, y: 0}));
        var hit = s.pointQueryNearest({x: 0, y: 0}, 100, all);
        assertEq(hit.shape, c, "the shape");
        assertEq(hit.distance, 5, "distance");
        assertEq(hit.p, hit.point, "p");
        assertEq(s.pointQueryNearest({x: 100, y: 0}, 10, all), null, "out of reach");
        assertThrows(function () { s.pointQueryNearest(); });
        var first = s.segmentQueryFirst({x: -10, y: 0}, {x: 30, y: 0}, 0, all);
        assertEq(first.shape, c, "first hit");
        assertEq(first.point.x, 5, "entry point");
        assertEq(s.segmentQueryFirst({x: -10, y: 50}, {x: 30, y: 50}, 0, all), null, "miss");
        assertThrows(function () { s.segmentQueryFirst({x: 0, y: 0}, {x: NaN, y: 0}, 0, all); }, "must be finite");
    },
    "each* stops at a throw and rethrows": function () {
        var s = new cp.Space(), n = 0;
        for (var i = 0; i < 5; i++) s.addBody(new cp.Body(1, 1));
        assertThrows(function () { s.eachBody(function () { n++; if (n === 2) throw new Error("stop"); }); }, "stop");
        assertEq(n, 2, "no call after the throw");
    },
    "a space dropped while its handlers close over it goes": function () {
        var before = 0;
        for (var round = 0; round < 3; round++) {
            (function () {
                var w = scene(1, 2);
                w.space.addCollisionHandler(1, 2, function () { return w.space !== null; }, null, null, null);
                w.space.setDefaultCollisionHandler(function () { return w; }, null, null, null);
                w.space.addPostStepCallback(function () { w.space.getGravity(); });
                run(w, 2);
            })();
            forceGC();
            new cp.Body(1, 1);  // drains what the collection queued
        }
    },
    "a world may end while jointed bodies sleep": function () {
        // Kept for the world's end after the last case (close() then quits).
        var s = new cp.Space();
        s.setSleepTimeThreshold(0.3);
        var a = s.addBody(new cp.Body(1, 10)), b = s.addBody(new cp.Body(1, 10));
        b.setPosition({x: 20, y: 0});
        s.addShape(new cp.CircleShape(a, 5, {x: 0, y: 0}));
        s.addShape(new cp.CircleShape(b, 5, {x: 0, y: 0}));
        s.addConstraint(new cp.PivotJoint(a, s.getStaticBody(), {x: 0, y: 0}));
        s.addConstraint(new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0}));
        run({space: s}, 60);
        assertEq(!!(a.isSleeping() && b.isSleeping()), true, "asleep");
        keptForWorldEnd.push(s);
    }
};
