// Action timelines played on real nodes: every tweened frame kind at
// intermediate frames (linear, an eased type, a custom Bezier curve), the
// switching kinds exactly at their index, ranges, loops, callbacks (with the
// timeline as this), time speed and pause; then the same run by a node's
// action manager over the fixed-step frames of the director.

var kDt = 1 / 60;

// A timeline of two key frames of one kind at 0 and 4 on a fresh node.
function play(kind, tweenType, params) {
    var node = kind.sprite ? new mx.Sprite("tex.png") : new mx.Node();
    var tl = mxt.ActionTimeline.create();
    var timeline = mxt.Timeline.create();
    var from = kind.make(kind.from), to = kind.make(kind.to);
    from.setFrameIndex(0);
    to.setFrameIndex(4);
    from.setTweenType(tweenType);
    if (params) from.setEasingParams(params);
    timeline.addFrame(from);
    timeline.addFrame(to);
    timeline.setNode(node);
    tl.addTimeline(timeline);
    tl.startWithTarget(node);
    tl.gotoFrameAndPlay(0, 4, false);
    return {node: node, tl: tl, step: function () { tl.step(kDt); return kind.read(node); }};
}

// [name, factory, setter, reader, from, to]
var tweened = [
    {name: "position", make: function (v) { var f = mxt.PositionFrame.create(); f.setPosition({x: v, y: 0}); return f; },
     read: function (n) { return n.getPositionX(); }, from: 0, to: 200},
    {name: "scale", make: function (v) { var f = mxt.ScaleFrame.create(); f.setScale(v); return f; },
     read: function (n) { return n.getScaleX(); }, from: 1, to: 5},
    {name: "rotation", make: function (v) { var f = mxt.RotationFrame.create(); f.setRotation(v); return f; },
     read: function (n) { return n.getRotation(); }, from: 0, to: 80},
    {name: "skew", make: function (v) { var f = mxt.SkewFrame.create(); f.setSkewX(v); f.setSkewY(v); return f; },
     read: function (n) { return n.getSkewX(); }, from: 0, to: 40},
    {name: "rotational skew", make: function (v) {
        var f = mxt.RotationSkewFrame.create(); f.setSkewX(v); f.setSkewY(v); return f;
    }, read: function (n) { return n.getRotation(); }, from: 10, to: 50},
    {name: "anchor point", make: function (v) { var f = mxt.AnchorPointFrame.create(); f.setAnchorPoint({x: v, y: 0}); return f; },
     read: function (n) { return n.getAnchorPoint().x; }, from: 0, to: 1},
    {name: "colour", make: function (v) { var f = mxt.ColorFrame.create(); f.setColor({r: v, g: 0, b: 0}); return f; },
     read: function (n) { return n.getColor().r; }, from: 0, to: 200, whole: true},
    {name: "alpha", make: function (v) { var f = mxt.AlphaFrame.create(); f.setAlpha(v); return f; },
     read: function (n) { return n.getOpacity(); }, from: 40, to: 240, whole: true}
];

// [name, tween type, easing parameters, eased progress at frames 1..4]
var easings = [
    ["linear", 0, null, [0.25, 0.5, 0.75, 1]],
    ["quadratic in", 4, null, [0.0625, 0.25, 0.5625, 1]],
    ["custom Bezier", -1, [0, 0, 1 / 3, 0, 2 / 3, 1, 1, 1], [0.15625, 0.5, 0.84375, 1]],
    ["custom Bezier, two controls", -1, [1 / 3, 0, 2 / 3, 1], [0.15625, 0.5, 0.84375, 1]]
];

var cases = {};

tweened.forEach(function (kind) {
    easings.forEach(function (e) {
        cases[kind.name + " tweens " + e[0]] = function () {
            var run = play(kind, e[1], e[2]);
            assert(Math.abs(kind.read(run.node) - kind.from) < 1e-3, "frame 0 shows the first key frame");
            e[3].forEach(function (p, i) {
                var want = kind.from + p * (kind.to - kind.from);
                if (kind.whole) want = Math.round(want);
                var got = run.step();
                assert(Math.abs(got - want) < (kind.whole ? 1.01 : 1e-2),
                       "frame " + (i + 1) + ": expected " + want + " but got " + got);
            });
        };
    });
    cases[kind.name + " does not tween when the frame says no"] = function () {
        var run = play(kind, 0);
        run.tl.getTimelines()[0].getFrames()[0].setTween(false);
        run.tl.gotoFrameAndPlay(0, 4, false);
        assert(Math.abs(run.step() - kind.from) < 1e-3, "held");
        run.step(); run.step();
        assert(Math.abs(run.step() - kind.to) < 1.01, "then the next key frame");
    };
});

// A timeline of switching frames; [name, make(frame at 0 or 3), read(node), value at 0, value at 3]
var switching = [
    ["visible", function (at) { var f = mxt.VisibleFrame.create(); f.setVisible(at > 0); return f; },
     function (n) { return n.isVisible(); }, false, true],
    ["z order", function (at) { var f = mxt.ZOrderFrame.create(); f.setZOrder(at * 3); return f; },
     function (n) { return n.getLocalZOrder(); }, 0, 9],
    ["blend function", function (at) { var f = mxt.BlendFuncFrame.create(); f.setBlendFunc({src: 1, dst: at ? 1 : 0}); return f; },
     function (n) { return n.getBlendFunc().dst; }, 0, 1],
    ["texture from a file", function (at) { var f = mxt.TextureFrame.create(); f.setTextureName(at ? "tex.png" : ""); return f; },
     function (n) { return n.getTexture() !== null; }, false, true, "bare"],
    ["texture from the sprite-frame cache", function (at) {
        var f = mxt.TextureFrame.create(); f.setTextureName(at ? "cached" : ""); return f;
    }, function (n) { return n.getTextureRect().width; }, 0, 5, "bare"]
];

switching.forEach(function (row) {
    cases[row[0] + " switches at its index"] = function () {
        if (row[0].indexOf("cache") >= 0)
            mx.SpriteFrameCache.getInstance().addSpriteFrame(mx.SpriteFrame.create("tex.png", {x: 0, y: 0, width: 5, height: 5}), "cached");
        var node = row[5] === "bare" ? new mx.Sprite() : new mx.Sprite("tex.png");
        var tl = mxt.ActionTimeline.create(), timeline = mxt.Timeline.create();
        var a = row[1](0), b = row[1](3);
        b.setFrameIndex(3);
        timeline.addFrame(a);
        timeline.addFrame(b);
        timeline.setNode(node);
        tl.addTimeline(timeline);
        tl.startWithTarget(node);
        tl.gotoFrameAndPlay(0, 5, false);
        for (var i = 1; i <= 2; i++) {
            tl.step(kDt);
            assertEq(row[2](node), row[3], "frame " + i);
        }
        tl.step(kDt);
        assertEq(row[2](node), row[4], "frame 3");
    };
});

function positionTimeline(node, tag) {
    var timeline = mxt.Timeline.create();
    timeline.setActionTag(tag);
    [[0, 0], [10, 100]].forEach(function (kv) {
        var f = mxt.PositionFrame.create();
        f.setFrameIndex(kv[0]);
        f.setPosition({x: kv[1], y: 0});
        timeline.addFrame(f);
    });
    if (node) timeline.setNode(node);
    return timeline;
}

cases["timelines bind to the node whose user object carries their tag"] = function () {
    var root = new mx.Node(), child = new mx.Node();
    root.addChild(child);
    child.setUserObject(mxt.ActionTimelineData.create(5));
    var tl = mxt.ActionTimeline.create();
    var timeline = positionTimeline(null, 5);
    tl.addTimeline(timeline);
    tl.startWithTarget(root);
    assert(timeline.getNode() === child, "bound to the tagged child");
    tl.gotoFrameAndPlay(0, 10, false);
    tl.step(kDt * 5);
    assertEq(child.getPositionX(), 50);
};

cases["callbacks: frame ends per loop, last frame, animation end, events, this"] = function () {
    var node = new mx.Node();
    var tl = mxt.ActionTimeline.create();
    tl.addTimeline(positionTimeline(node, 1));
    var events = mxt.Timeline.create();
    var ev = mxt.EventFrame.create();
    ev.setEvent("hit");
    ev.setFrameIndex(6);
    events.addFrame(ev);
    events.setNode(node);
    tl.addTimeline(events);
    tl.addAnimationInfo({name: "walk", startIndex: 0, endIndex: 9});
    var log = {end3: 0, last: 0, walkEnd: 0, events: [], thisOk: true};
    tl.addFrameEndCallFunc(3, "a", function () { log.end3++; log.thisOk = log.thisOk && this === tl; });
    tl.setLastFrameCallFunc(function () { log.last++; });
    tl.setAnimationEndCallFunc("walk", function () { log.walkEnd++; });
    tl.setFrameEventCallFunc(function (f) { log.events.push(f.getEvent()); log.thisOk = log.thisOk && f === ev; });
    tl.startWithTarget(node);
    tl.play("walk", true);
    for (var i = 0; i < 30; i++) tl.step(kDt);  // three passes of ten frames
    assertEq(log.end3, 3, "frame-end callbacks");
    assertEq(log.last, 3, "last-frame callbacks");
    assertEq(log.walkEnd, 3, "animation-end callbacks");
    assertEq(log.events.join(), "hit,hit,hit", "frame events");
    assert(log.thisOk, "the timeline is this, the event frame is the argument");
    tl.removeFrameEndCallFunc(3, "a");
    tl.clearLastFrameCallFunc();
    tl.clearFrameEventCallFunc();
    for (i = 0; i < 10; i++) tl.step(kDt);
    assertEq(log.end3 + log.last + log.events.length, 3 + 3 + 3, "cleared callbacks stay silent");
    assertEq(log.walkEnd, 4, "the animation end stays");
};

cases["time speed, pause and resume, ranges"] = function () {
    var node = new mx.Node();
    var tl = mxt.ActionTimeline.create();
    tl.addTimeline(positionTimeline(node, 1));
    tl.startWithTarget(node);
    tl.setDuration(10);
    tl.gotoFrameAndPlay(0, false);
    assertEq(tl.getEndFrame(), 10);
    tl.setTimeSpeed(2);
    assertEq(tl.getTimeSpeed(), 2);
    tl.step(kDt);
    assertEq(tl.getCurrentFrame(), 2);
    assertEq(node.getPositionX(), 20);
    tl.pause();
    assertEq(tl.isPlaying(), false);
    tl.step(kDt);
    assertEq(node.getPositionX(), 20, "paused");
    tl.resume();
    tl.step(kDt);
    assertEq(node.getPositionX(), 40, "resumed");
    for (var i = 0; i < 10; i++) tl.step(kDt);
    assertEq(node.getPositionX(), 100, "stops on the end frame");
    assertEq(tl.isPlaying(), false);
    tl.setTimeSpeed(1);
    tl.gotoFrameAndPlay(2, 6, 4, true);
    assertEq(node.getPositionX(), 40, "starts at the current frame");
    for (i = 0; i < 3; i++) tl.step(kDt);   // 5, 6, then back to 2
    assertEq(node.getPositionX(), 20, "loops back to the range start");
    tl.gotoFrameAndPause(7);
    tl.step(kDt);
    assertEq(node.getPositionX(), 70, "paused on a frame");
    tl.setCurrentFrame(3);
    assertEq(node.getPositionX(), 70, "outside the range nothing moves");
};

cases["an inner action frame plays the child's own timeline"] = function () {
    var outer = new mx.Node(), child = new mx.Node();
    var inner = mxt.ActionTimeline.create();
    inner.addTimeline(positionTimeline(child, 2));
    inner.addAnimationInfo({name: "half", startIndex: 5, endIndex: 10});
    child.runAction(inner);
    var frame = mxt.InnerActionFrame.create();
    frame.setInnerActionType(2);
    frame.setSingleFrameIndex(3);
    var tl = mxt.ActionTimeline.create(), timeline = mxt.Timeline.create();
    timeline.addFrame(frame);
    timeline.setNode(child);
    tl.addTimeline(timeline);
    tl.startWithTarget(outer);
    tl.gotoFrameAndPlay(0, 2, false);
    assert(Math.abs(child.getPositionX() - 30) < 1e-3, "single frame shown");
    assertEq(inner.isPlaying(), false);
    frame.setInnerActionType(0);
    frame.setAnimationName("half");
    frame.setEnterWithName(true);
    tl.gotoFrameAndPlay(0, 2, false);
    assertEq(inner.isPlaying(), true);
    assertEq(inner.getStartFrame(), 5);
    assert(Math.abs(child.getPositionX() - 50) < 1e-3, "the named range's start shown");
    child.stopAllActions();
};

// ---- on the director's frames

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var scene = new mx.Scene();
var records = [];

// Runs a looping 0..9 timeline on a node; counts callbacks per pass.
function startRun(name, speed, collect) {
    var node = new mx.Node();
    scene.addChild(node);
    var tl = mxt.ActionTimeline.create();
    tl.addTimeline(positionTimeline(node, 1));
    var r = {name: name, node: node, speed: speed, ends: 0, lasts: 0, thisOk: true};
    tl.addFrameEndCallFunc(5, "k", function () { r.ends++; r.thisOk = r.thisOk && this === tl; });
    tl.setLastFrameCallFunc(function () { r.lasts++; });
    tl.setTimeSpeed(speed);
    node.runAction(tl);
    tl.gotoFrameAndPlay(0, 9, true);
    if (!collect) r.tl = tl;
    records.push(r);
}

function startFrames() {
    director.runWithScene(scene);
    var frame = 0;
    var driver = function () {
        frame++;
        if (frame === 2) {
            startRun("run by the action manager", 1, false);
            startRun("run at double speed", 2, false);
        }
        // 40 frames after the start: four passes at speed 1, eight at speed 2.
        if (frame === 42) {
            scheduler.unschedule("driver", scheduler);
            records.forEach(function (r) {
                cases["frames: " + r.name] = function () {
                    var passes = 4 * r.speed;
                    assert(Math.abs(r.ends - passes) <= 1, "frame-end calls " + r.ends + " for " + passes + " passes");
                    assert(Math.abs(r.lasts - passes) <= 1, "last-frame calls " + r.lasts);
                    assert(r.thisOk, "the timeline is this");
                };
            });
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}
