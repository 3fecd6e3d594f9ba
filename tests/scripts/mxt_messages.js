// The messages of the `mxt` natives, one row per failing call: the exact
// text each call throws (catchable), and calls at the edge that must not fail.

var P = "js_mirelx_tessaly_";
function node() { return new mx.Node(); }

// [what, call, exact message]
var failures = [
    ["play with one argument", function () { mxt.ActionTimeline.create().play("walk"); },
     P + "ActionTimeline_play : wrong number of arguments: 1, was expecting 2"],
    ["gotoFrameAndPlay()", function () { mxt.ActionTimeline.create().gotoFrameAndPlay(); },
     P + "ActionTimeline_gotoFrameAndPlay : wrong number of arguments"],
    ["gotoFrameAndPlay with five", function () { mxt.ActionTimeline.create().gotoFrameAndPlay(0, 1, 2, 3, true); },
     P + "ActionTimeline_gotoFrameAndPlay : wrong number of arguments"],
    ["gotoFrameAndPlay with a bad int", function () { mxt.ActionTimeline.create().gotoFrameAndPlay("x", true); },
     P + "ActionTimeline_gotoFrameAndPlay : wrong number of arguments"],
    ["addFrameEndCallFunc with a bad index", function () {
        mxt.ActionTimeline.create().addFrameEndCallFunc("x", "k", function () {});
    }, P + "ActionTimeline_addFrameEndCallFunc : Error processing arguments"],
    ["setTimeSpeed(NaN)", function () { mxt.ActionTimeline.create().setTimeSpeed(NaN); },
     P + "ActionTimeline_setTimeSpeed : Error processing arguments"],
    ["addAnimationInfo without endIndex", function () {
        mxt.ActionTimeline.create().addAnimationInfo({name: "walk", startIndex: 0});
    }, P + "ActionTimeline_addAnimationInfo : Error processing arguments"],
    ["addTimeline(42)", function () { mxt.ActionTimeline.create().addTimeline(42); },
     P + "ActionTimeline_addTimeline : Error processing arguments"],
    ["addTimeline of a plain object", function () { mxt.ActionTimeline.create().addTimeline({}); },
     "Invalid Native Object"],
    ["addTimeline of a node", function () { mxt.ActionTimeline.create().addTimeline(node()); },
     "Invalid Native Object"],
    ["removeTimeline of a frame", function () {
        mxt.ActionTimeline.create().removeTimeline(mxt.PositionFrame.create());
    }, "Invalid Native Object"],
    ["a method on a plain object", function () { mxt.Timeline.prototype.getFrames.call({}); },
     P + "Timeline_getFrames : Invalid Native Object"],
    ["a timeline method on a node", function () { mxt.Timeline.prototype.getFrames.call(node()); },
     P + "Timeline_getFrames : Invalid Native Object"],
    ["Timeline.create(1)", function () { mxt.Timeline.create(1); }, P + "Timeline_create : wrong number of arguments"],
    ["insertFrame with a bad index", function () { mxt.Timeline.create().insertFrame(mxt.AlphaFrame.create(), "x"); },
     P + "Timeline_insertFrame : Error processing arguments"],
    ["addFrame of a node", function () { mxt.Timeline.create().addFrame(node()); }, "Invalid Native Object"],
    ["insertFrame of a timeline", function () { mxt.Timeline.create().insertFrame(mxt.Timeline.create(), 0); },
     "Invalid Native Object"],
    ["Timeline.setNode of a frame", function () { mxt.Timeline.create().setNode(mxt.AlphaFrame.create()); },
     "Invalid Native Object"],
    ["setActionTimeline of a timeline", function () {
        mxt.Timeline.create().setActionTimeline(mxt.Timeline.create());
    }, "Invalid Native Object"],
    ["Frame.setNode(5)", function () { mxt.AlphaFrame.create().setNode(5); },
     P + "Frame_setNode : Error processing arguments"],
    ["Frame.setNode({})", function () { mxt.AlphaFrame.create().setNode({}); }, "Invalid Native Object"],
    ["Frame.setNode of a timeline", function () { mxt.AlphaFrame.create().setNode(mxt.Timeline.create()); },
     "Invalid Native Object"],
    ["Frame.setTimeline of a node", function () { mxt.AlphaFrame.create().setTimeline(node()); },
     "Invalid Native Object"],
    ["setX(NaN)", function () { mxt.PositionFrame.create().setX(NaN); },
     P + "PositionFrame_setX : Error processing arguments"],
    ["AlphaFrame.create(1)", function () { mxt.AlphaFrame.create(1); },
     P + "AlphaFrame_create : wrong number of arguments"],
    ["ActionTimelineData.create()", function () { mxt.ActionTimelineData.create(); },
     P + "ActionTimelineData_create : wrong number of arguments"],
    ["getAlpha(1)", function () { mxt.AlphaFrame.create().getAlpha(1); },
     P + "AlphaFrame_getAlpha : wrong number of arguments: 1, was expecting 0"],
    ["setEasingParams(5)", function () { mxt.AlphaFrame.create().setEasingParams(5); },
     P + "Frame_setEasingParams : Error processing arguments"],
    ["setEasingParams with a string element", function () { mxt.AlphaFrame.create().setEasingParams([1, "x"]); },
     P + "Frame_setEasingParams : Error processing arguments"],
    ["setEasingParams()", function () { mxt.AlphaFrame.create().setEasingParams(); },
     "wrong number of arguments: 0, was expecting 1"],
    ["getEasingParams(1)", function () { mxt.AlphaFrame.create().getEasingParams(1); },
     "wrong number of arguments: 1, was expecting 0"],
    ["getEasingParams on a node", function () { mxt.Frame.prototype.getEasingParams.call(node()); },
     "Invalid Native Object"],
    ["BoneNode.create(\"x\")", function () { mxt.BoneNode.create("x"); },
     P + "BoneNode_create : wrong number of arguments"],
    ["BoneNode.create(1, 2)", function () { mxt.BoneNode.create(1, 2); },
     P + "BoneNode_create : wrong number of arguments"],
    ["addSkin with one argument", function () { mxt.BoneNode.create().addSkin(node()); },
     P + "BoneNode_addSkin : wrong number of arguments"],
    ["addSkin(7, true)", function () { mxt.BoneNode.create().addSkin(7, true); },
     P + "BoneNode_addSkin : wrong number of arguments"],
    ["addSkin({}, true)", function () { mxt.BoneNode.create().addSkin({}, true); }, "Invalid Native Object"],
    ["addSkin of a timeline", function () { mxt.BoneNode.create().addSkin(mxt.Timeline.create(), true); },
     "Invalid Native Object"],
    ["displaySkin({}, true)", function () { mxt.BoneNode.create().displaySkin({}, true); }, "Invalid Native Object"],
    ["displaySkin with one argument", function () { mxt.BoneNode.create().displaySkin("a"); },
     P + "BoneNode_displaySkin : wrong number of arguments"],
    ["getChildBones(1)", function () { mxt.BoneNode.create().getChildBones(1); },
     P + "BoneNode_getChildBones : wrong number of arguments"],
    ["getSkins(1)", function () { mxt.BoneNode.create().getSkins(1); },
     P + "BoneNode_getSkins : wrong number of arguments"],
    ["getAllSubBones(1)", function () { mxt.BoneNode.create().getAllSubBones(1); },
     P + "BoneNode_getAllSubBones : wrong number of arguments: 1, was expecting 0"],
    ["changeSkins()", function () { mxt.SkeletonNode.create().changeSkins(); },
     P + "SkeletonNode_changeSkins : wrong number of arguments"],
    ["addSkinGroup(\"g\", 5)", function () { mxt.SkeletonNode.create().addSkinGroup("g", 5); },
     P + "SkeletonNode_addSkinGroup : Error processing arguments"],
    ["SkeletonNode.create(1)", function () { mxt.SkeletonNode.create(1); },
     P + "SkeletonNode_create : wrong number of arguments"]
];

// [what, call] that must not fail
var passes = [
    ["setFrameEventCallFunc(null)", function () { mxt.ActionTimeline.create().setFrameEventCallFunc(null); }],
    ["addFrameEndCallFunc with a non-function", function () { mxt.ActionTimeline.create().addFrameEndCallFunc(10, "k", 5); }],
    ["gotoFrameAndPlay(0, 30, 5, true)", function () { mxt.ActionTimeline.create().gotoFrameAndPlay(0, 30, 5, true); }],
    ["setFrameIndex(-1)", function () { mxt.AlphaFrame.create().setFrameIndex(-1); }],
    ["setNode(null)", function () { mxt.AlphaFrame.create().setNode(null); }],
    ["addTimeline(null)", function () { mxt.ActionTimeline.create().addTimeline(null); }],
    ["addSkinGroup(\"g\", null)", function () { mxt.SkeletonNode.create().addSkinGroup("g", null); }],
    ["displaySkin(null, true)", function () { mxt.BoneNode.create().displaySkin(null, true); }],
    ["a frame of a subclass where a frame is due", function () { mxt.Timeline.create().addFrame(mxt.RotationSkewFrame.create()); }],
    ["a sprite where a node is due", function () { mxt.AlphaFrame.create().setNode(new mx.Sprite()); }]
];

var cases = {};
failures.forEach(function (row) {
    cases["fails: " + row[0]] = function () { assertEq(messageOf(row[1]), row[2]); };
});
passes.forEach(function (row) {
    cases["passes: " + row[0]] = function () { assertEq(messageOf(row[1]), "(no error)"); };
});

cases["a refused easing list leaves the frame's parameters"] = function () {
    var f = mxt.PositionFrame.create();
    f.setEasingParams([0.1, 2, 0.3]);
    messageOf(function () { f.setEasingParams([1, "x"]); });
    messageOf(function () { f.setEasingParams({length: 2}); });
    var p = f.getEasingParams();
    assertEq(p.length, 3);
    assert(Math.abs(p[0] - 0.1) < 1e-6 && p[1] === 2 && Math.abs(p[2] - 0.3) < 1e-6, "kept: " + p);
    assertEq(f.setEasingParams([]), undefined);
    assertEq(f.getEasingParams().length, 0);
};

cases["values: bytes, points, colours, clones"] = function () {
    var a = mxt.AlphaFrame.create();
    a.setAlpha(256);
    assertEq(a.getAlpha(), 0);
    a.setAlpha(-1);
    assertEq(a.getAlpha(), 255);
    var s = mxt.ScaleFrame.create();
    s.setScale(2);
    assertEq(s.getScaleX(), 2);
    assertEq(s.getScaleY(), 2);
    var c = mxt.ColorFrame.create();
    c.setColor({r: 1, g: 2, b: 3});
    assert(c.getColor() !== c.getColor(), "a new colour object on each call");
    c.getColor().r = 99;
    assertEq(c.getColor().r, 1);
    var p = mxt.PositionFrame.create();
    p.setPosition({x: 3, y: 4});
    p.setFrameIndex(7);
    var copy = p.clone();
    assert(copy instanceof mxt.PositionFrame, "clone keeps the class");
    assertEq(copy.getX(), 3);
    assertEq(copy.getFrameIndex(), 7);
    assertEq(p.getTimeline(), null);
    var info = {name: "walk", startIndex: 2, endIndex: 9};
    var t = mxt.ActionTimeline.create();
    t.addAnimationInfo(info);
    assert(t.getAnimationInfo("walk") !== t.getAnimationInfo("walk"), "a new info object on each call");
    assertEq(JSON.stringify(t.getAnimationInfo("walk")), JSON.stringify(info));
    assertEq(t.isAnimationInfoExists("walk"), true);
    t.removeAnimationInfo("walk");
    assertEq(t.isAnimationInfoExists("walk"), false);
};

cases["timelines and frames keep their objects and classes"] = function () {
    var tl = mxt.Timeline.create();
    var frames = [mxt.PositionFrame.create(), mxt.EventFrame.create(), mxt.RotationSkewFrame.create()];
    frames.forEach(function (f) { tl.addFrame(f); });
    var back = tl.getFrames();
    assertEq(back.length, 3);
    back.forEach(function (f, i) { assert(f === frames[i], "same object " + i); });
    assert(back[2] instanceof mxt.RotationSkewFrame, "own class");
    assert(frames[0].getTimeline() === tl, "frame knows its timeline");
    var z = mxt.ZOrderFrame.create();
    tl.insertFrame(z, 1);
    assert(tl.getFrames()[1] === z, "inserted at 1");
    tl.removeFrame(z);
    assertEq(z.getTimeline(), null);
    var at = mxt.ActionTimeline.create();
    tl.setActionTimeline(at);
    assert(at.getTimelines()[0] === tl && tl.getActionTimeline() === at, "owned after setActionTimeline");
    var n = new mx.Sprite();
    tl.setNode(n);
    assert(tl.getNode() === n && frames[0].getNode() === n, "node passed to the frames");
};
