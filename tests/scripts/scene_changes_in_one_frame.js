// Several scene stack changes asked for in one frame come out as if made one
// after another: each scene's enter and exit alternate, no scene exits twice,
// every scene popped off the stack is cleaned up once, and the running scene
// is not exited when it stays running. Checked by the enter/exit/cleanup trace
// (every frame is 1/60 s; frame numbers are getTotalFrames()).

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var trace = [];

var TracedScene = tracedSceneClass(trace);
var scenes = {};
"a b c1 c2 c3 c4 d e".split(" ").forEach(function (name) { scenes[name] = new TracedScene(name); });
// A scene that never runs still has an action of its own: only cleanup stops it.
scenes.c1.runAction(mx.RepeatForever.create(mx.RotateBy.create(1, 90)));

var cases = {};

// Frame n runs plan[n] (the changes of one frame), then the frame ends.
var plan = {
    1: function () { director.pushScene(scenes.c1); director.popScene(); },
    2: function () { director.pushScene(scenes.b); },
    3: function () { director.pushScene(scenes.c2); director.popToRootScene(); },
    4: function () { director.pushScene(scenes.b); director.pushScene(scenes.c3); director.popToSceneStackLevel(2); },
    5: function () { director.pushScene(scenes.c4); director.replaceScene(scenes.d); },
    6: function () { director.popScene(); director.pushScene(scenes.d); },
    7: function () { director.popScene(); director.replaceScene(scenes.e); },
    9: function () {
        scheduler.unscheduleUpdate(driver);
        __runCases(cases);
    }
};

// The driver runs first in every frame and survives the removal of priorities from 0 up.
var driver = framePlanDriver(plan);

function startFrames() {
    director.runWithScene(scenes.a);
    scheduler.scheduleUpdateForTarget(driver, -100);
}

cases["the trace of each frame's changes"] = function () {
    var rows = [
        // [frame, what it asked for, the trace it left]
        [1, "push c1, pop: a stays running, c1 goes", "c1.cleanup@1"],
        [2, "push b", "a.exit@2 b.enter@2"],
        [3, "push c2, pop to the root: c2 goes at once, b at the frame's end", "c2.cleanup@3 b.exit@3 b.cleanup@3 a.enter@3"],
        [4, "push b, push c3, pop to level 2", "c3.cleanup@4 a.exit@4 b.enter@4"],
        [5, "push c4, replace it by d", "c4.cleanup@5 b.exit@5 d.enter@5"],
        [6, "pop d, push d again: d stays running", ""],
        [7, "pop d, replace b by e", "b.cleanup@7 d.exit@7 d.cleanup@7 e.enter@7"]
    ];
    rows.forEach(function (row) {
        var at = "@" + row[0];
        var own = trace.filter(function (t) { return t.slice(-at.length) === at; });
        assertEq(own.join(" "), row[2], "frame " + row[0] + ": " + row[1]);
    });
    assertEq(trace[0], "a.enter@0");
    assertEq(director.getRunningScene(), scenes.e);
};

cases["each scene enters and exits in turn, exits once per entry, and every popped scene is cleaned up once"] = function () {
    Object.keys(scenes).forEach(function (name) {
        var own = trace.filter(function (t) { return t.indexOf(name + ".") === 0; }).map(function (t) {
            return t.slice(name.length + 1, t.indexOf("@"));
        });
        var inside = false;
        own.forEach(function (what, i) {
            if (what === "enter") { assert(!inside, name + " enters twice"); inside = true; }
            if (what === "exit") { assert(inside, name + " exits without having entered"); inside = false; }
            if (what === "cleanup") assert(!inside, name + " cleaned up while running");
            if (what === "cleanup" && i > 0) assert(own[i - 1] !== "cleanup", name + " cleaned up twice in a row");
        });
    });
    assertEq(director.getActionManager().getNumberOfRunningActionsInTarget(scenes.c1), 0,
             "the popped scene's action stopped");
};
