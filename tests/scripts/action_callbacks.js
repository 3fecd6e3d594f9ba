// Script callbacks inside composed actions outlive the script objects of the
// actions that hold them: each composite is run (or kept and run later) after
// a forced collection or after ordinary allocation, and its callback must
// still be called, with its this value and data, before the moves after it.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var scene = new mx.Scene();

function move() { return mx.MoveBy.create(0.05, {x: 50, y: 0}); }
function delay() { return mx.DelayTime.create(0.05); }
function call(cb) { return mx.CallFunc.create(cb); }
function seqWith(cb) { return mx.Sequence.create(delay(), call(cb), move()); }
function floatWith(cb) { var a = new mx.ActionFloat(); a.initWithDuration(0.05, 0, 1, cb); return a; }

// [name, make(callback, other node) -> action, expected calls (at least)].
// Every action also moves its node by 50 after the callback, except where
// the callback runs on the other node, or is given values instead of nodes.
var composites = [
    ["Sequence", function (cb) { return seqWith(cb); }, 1],
    ["Spawn", function (cb) { return mx.Sequence.create(delay(), mx.Spawn.create(call(cb), move())); }, 1],
    ["Spawn of an array", function (cb) { return mx.Spawn.create([mx.Sequence.create(delay(), call(cb)), move()]); }, 1],
    ["Repeat.create", function (cb) { return mx.Repeat.create(seqWith(cb), 2); }, 2],
    ["repeat()", function (cb) { return seqWith(cb).repeat(2); }, 2],
    ["RepeatForever.create", function (cb) { return mx.RepeatForever.create(seqWith(cb)); }, 2],
    ["repeatForever()", function (cb) { return seqWith(cb).repeatForever(); }, 2],
    ["TargetedAction", function (cb, other) {
        return mx.Sequence.create(delay(), mx.TargetedAction.create(other, call(cb)), move());
    }, 1, "other"],
    ["Speed.create", function (cb) { return mx.Speed.create(seqWith(cb), 2); }, 1],
    ["_speed()", function (cb) { return seqWith(cb)._speed(2); }, 1],
    ["easing()", function (cb) { return seqWith(cb).easing({tag: 3}); }, 1],
    ["EaseIn.create", function (cb) { return mx.EaseIn.create(seqWith(cb), 2); }, 1],
    ["clone", function (cb) { return seqWith(cb).clone(); }, 1],
    ["reverse", function (cb) { return mx.Sequence.create(move(), call(cb), delay()).reverse(); }, 1],
    ["Sequence inside Sequence", function (cb) { return mx.Sequence.create(delay(), mx.Sequence.create(call(cb), move())); }, 1],
    ["ActionFloat in a Sequence", function (cb) { return mx.Sequence.create(delay(), floatWith(cb), move()); }, 1, "values"],
    ["ActionFloat.create in a Spawn", function (cb) {
        return mx.Sequence.create(delay(), mx.Spawn.create(mx.ActionFloat.create(0.05, 0, 1, cb), move()));
    }, 1, "values"]
];

// How each action reaches the engine: run at once and then collected, or
// made, collected while only the script keeps it, and run afterwards.
var timings = ["run then collect", "kept, collected, then run"];

var runs = [];
var frameCount = 0;
var kTimeout = 90;

// Makes the row's action on a new node of the scene: runs it at once, or
// leaves it to the caller (record.kept) to run after the collection.
function startRun(row, collectName, timing) {
    var node = new mx.Node(), other = new mx.Node();
    scene.addChild(node);
    scene.addChild(other);
    var record = {name: row[0] + " / " + collectName + " / " + timing, expected: row[2],
                  onOther: row[3] === "other", values: row[3] === "values", calls: [], node: node, other: other};
    var made = row[1](function (target) { record.calls.push([target]); }, other);
    if (timing === timings[0]) node.runAction(made);
    else record.kept = made;
    return record;
}

// A call-function action with a this value and data, inside a sequence.
function startDataRun(collectName) {
    var node = new mx.Node();
    scene.addChild(node);
    var record = {name: "CallFunc with this and data / " + collectName, expected: 1, calls: [], node: node};
    // Only the action holds the this value and the data.
    node.runAction(mx.Sequence.create(delay(), mx.CallFunc.create(function (target, extra) {
        record.calls.push([target, this && this.tag, extra && extra.tag]);
    }, {tag: "this"}, {tag: "data"}), move()));
    record.data = true;
    return record;
}

function startBatch(collectName) {
    var batch = [];
    composites.forEach(function (row) {
        timings.forEach(function (timing) { batch.push(startRun(row, collectName, timing)); });
    });
    batch.push(startDataRun(collectName));
    collections[collectName]();
    batch.forEach(function (r) {
        if (r.kept) {
            r.node.runAction(r.kept);
            r.kept = null;
        }
        runs.push(r);
    });
}

function checkRun(r) {
    if (r.calls.length < r.expected)
        throw new Error("called " + r.calls.length + " times, expected " + r.expected);
    var target = r.onOther ? r.other : r.node;
    r.calls.forEach(function (c) {
        if (r.values) assert(typeof c[0] === "number" && c[0] >= 0 && c[0] <= 1, "the callback gets a value: " + c[0]);
        else assert(c[0] === target, "the callback gets the node it runs on");
    });
    if (r.data) {
        assertEq(r.calls[0][1], "this", "this value kept");
        assertEq(r.calls[0][2], "data", "data kept");
    }
    assert(Math.abs(r.node.getPositionX()) >= 50, "the move after the callback ran: x = " + r.node.getPositionX());
}

var cases = {};

function startFrames() {
    director.runWithScene(scene);
    var driver = function () {
        frameCount++;
        if (frameCount === 2) {
            Object.keys(collections).forEach(startBatch);
            runs.forEach(function (r) { cases[r.name] = function () { checkRun(r); }; });
        }
        if (frameCount === kTimeout) {
            scheduler.unschedule("driver", scheduler);
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}
