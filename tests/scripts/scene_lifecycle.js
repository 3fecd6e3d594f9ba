// A script layer's life, frame by frame: schedules made off-scene wait for
// the enter event, the overrides run with _super doing the engine's work, and
// cleanup finds the schedules gone. Every frame is exactly 1/60 s.

var trace = [];
var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var runningBeforeFirstFrame = director.getRunningScene();
var frame = function () { return director.getTotalFrames(); };

var TraceLayer = mx.Layer.extend({
    onEnter: function () {
        trace.push("enter@" + frame());
        this._super();
        trace.push("running=" + this.isRunning());
    },
    onExit: function () {
        trace.push("exit@" + frame());
        this._super();
    },
    cleanup: function () {
        trace.push("cleanup@" + frame() + ":scheduled=" + scheduler.isScheduled(tick, this) +
                   ":paused=" + scheduler.isTargetPaused(this));
        this._super();
    },
    update: function (dt) {
        assertEq(dt, Math.fround(1 / 60), "update dt");
        trace.push("update@" + frame());
    }
});

function tick(dt) {
    trace.push("tick@" + frame() + (Math.abs(dt - 0.1) < 1e-6 ? "" : ":dt=" + dt));
}

var scene = new mx.Scene();
var layer = new TraceLayer();
var sceneRunningAtFrame = -1;

var cases = {};

function startFrames() {
    director.runWithScene(scene);
    // Off-scene: both wait, paused, for the layer's enter event.
    layer.schedule(tick, 0.1, 2);
    layer.scheduleUpdate();
    var driver = function () {
        var f = frame();
        if (sceneRunningAtFrame < 0 && director.getRunningScene() === scene) sceneRunningAtFrame = f;
        if (f === 2) scene.addChild(layer);
        if (f === 24) layer.removeFromParent(true);
        if (f === 30) {
            scheduler.unschedule("driver", scheduler);
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}

function expectedTrace() {
    var out = ["enter@2", "running=true"];
    for (var f = 3; f <= 24; f++) {
        out.push("update@" + f);
        if (f === 8 || f === 14 || f === 20) out.push("tick@" + f);
    }
    out.push("exit@24", "cleanup@24:scheduled=false:paused=false");
    return out;
}

cases["no running scene before the first frame"] = function () {
    assertEq(runningBeforeFirstFrame, null);
};

cases["the scene runs from the first frame on"] = function () {
    assertEq(sceneRunningAtFrame, 1, "first tick that sees it running");
    assertEq(director.getRunningScene(), scene);
};

cases["trace frame by frame"] = function () {
    var expected = expectedTrace();
    for (var i = 0; i < Math.max(expected.length, trace.length); i++) {
        assertEq(trace[i], expected[i], "entry " + i);
    }
};

cases["the layer left the tree and its update stopped"] = function () {
    assertEq(layer.getParent(), null);
    assertEq(layer.isRunning(), false);
    assertEq(trace[trace.length - 1], "cleanup@24:scheduled=false:paused=false");
};
