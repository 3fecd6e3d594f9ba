// Timelines with script callbacks keep running while the script drops every
// reference and the collector runs (forced, and by allocation): callbacks
// still held are called with their timeline, those of collected timelines
// are not, and nothing is used after it is gone.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var scene = new mx.Scene();
var seen = {kept: 0, dropped: 0, thisOk: true, offPath: 0};
var keep = [];

function timelineOn(node, which, hold) {
    var tl = mxt.ActionTimeline.create();
    var timeline = mxt.Timeline.create();
    for (var i = 0; i < 2; i++) {
        var f = mxt.PositionFrame.create();
        f.setFrameIndex(i * 5);
        f.setPosition({x: i * 50, y: 0});
        timeline.addFrame(f);
    }
    timeline.setNode(node);
    tl.addTimeline(timeline);
    var events = mxt.Timeline.create(), ev = mxt.EventFrame.create();
    ev.setFrameIndex(2);
    events.addFrame(ev);
    tl.addTimeline(events);
    tl.addFrameEndCallFunc(3, "k", function () {
        seen[which]++;
        if (this !== tl) seen.thisOk = false;
        if (Math.abs(node.getPositionX() - 30) > 1e-3) seen.offPath++;
    });
    tl.setFrameEventCallFunc(function (frame) { if (!(frame instanceof mxt.EventFrame)) seen.thisOk = false; });
    tl.setLastFrameCallFunc(function () { var junk = []; for (var j = 0; j < 1000; j++) junk.push({j: j}); });
    node.runAction(tl);
    tl.gotoFrameAndPlay(0, 5, true);
    if (hold) keep.push(tl);
}

var cases = {};
var frame = 0;

function startFrames() {
    director.runWithScene(scene);
    var driver = function () {
        frame++;
        if (frame === 2) {
            for (var i = 0; i < 20; i++) {
                var node = new mx.Node();
                scene.addChild(node);
                timelineOn(node, i % 2 ? "kept" : "dropped", i % 2 === 1);
            }
        }
        if (frame > 2 && frame % 7 === 0) forceGC();
        if (frame === 30) collections.allocation();
        if (frame === 70) {
            scheduler.unschedule("driver", scheduler);
            cases["held timelines kept calling back, with themselves as this"] = function () {
                assert(seen.kept >= 10 * 9, "kept callbacks " + seen.kept);
                assert(seen.thisOk, "this and arguments");
            };
            cases["dropped timelines never outnumber the held ones"] = function () {
                assert(seen.dropped <= seen.kept, "dropped " + seen.dropped + " kept " + seen.kept);
            };
            cases["nodes are where their timelines put them at each callback"] = function () {
                assertEq(seen.offPath, 0);
            };
            scene.removeAllChildren();
            keep = [];
            forceGC();
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}
