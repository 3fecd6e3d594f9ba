// dragonBones.Animation and AnimationState: fadeIn and its defaults, play and
// stop, the goto calls, bone masks, state fields and every message. Armatures
// come from parsed text and advance by explicit fixed steps.

var DATA = JSON.stringify({
    frameRate: 10, name: "animTest", version: "5.5",
    armature: [{
        type: "Armature", frameRate: 10, name: "man",
        bone: [{name: "root"}, {name: "body", parent: "root"}, {name: "arm", parent: "body"},
               {name: "hand", parent: "arm"}, {name: "leg", parent: "root"}],
        slot: [], skin: [],
        animation: [
            {name: "walk", duration: 10, playTimes: 0, fadeInTime: 0.2,
             bone: [{name: "body", translateFrame: [{duration: 10, tweenEasing: 0, x: 0}, {duration: 0, x: 10}]}]},
            {name: "jump", duration: 4, playTimes: 2, bone: [{name: "leg", translateFrame: [{duration: 4, y: 3}]}]},
            {name: "wave", duration: 10, playTimes: 0,
             bone: [{name: "body", translateFrame: [{duration: 10, y: 2}]},
                    {name: "arm", translateFrame: [{duration: 10, y: 4}]},
                    {name: "hand", translateFrame: [{duration: 10, y: 6}]}]}
        ]
    }, {
        type: "Armature", frameRate: 10, name: "still", bone: [{name: "root"}], slot: [], skin: [], animation: []
    }]
});

var factory = dragonBones.MXFactory.getFactory();
assert(factory.parseDragonBonesData(DATA, "animTest"), "the test data parses");

var made = [];
function build(name) {
    var armature = factory.buildArmature(name || "man", "animTest");
    assert(armature, "built " + (name || "man"));
    made.push(armature);
    return armature;
}
function animationOf(name) { return build(name).getAnimation(); }
function near(actual, expected, what) {
    if (Math.abs(actual - expected) > 1e-4) throw new Error(what + ": expected " + expected + " but got " + actual);
}
// What a state's setup shows of the fadeIn arguments.
function describe(state) {
    return [state.getName(), state.fadeTotalTime, state.playTimes, state.getLayer(), state.getGroup(),
            state.additiveBlending, state.displayControl].join("|");
}

var NAME = "js_mirelx_dragonbones_";

var cases = {
    "fadeIn takes 1 to 10 arguments, the missing ones from its defaults": function () {
        var full = ["walk", 0.5, 3, 2, "g", 0, true, false, false, false];
        var rows = [
            [1, "walk|0|0|0||false|true"],   // nothing before: fade-in time 0; play count from the data
            [2, "walk|0.5|0|0||false|true"],
            [3, "walk|0.5|3|0||false|true"],
            [4, "walk|0.5|3|2||false|true"],
            [5, "walk|0.5|3|2|g|false|true"],
            [6, "walk|0.5|3|2|g|false|true"],
            [7, "walk|0.5|3|2|g|true|true"],
            [8, "walk|0.5|3|2|g|true|false"],
            [9, "walk|0.5|3|2|g|true|false"],
            [10, "walk|0.5|3|2|g|true|false"]
        ];
        rows.forEach(function (row) {
            var animation = animationOf();
            var state = animation.fadeIn.apply(animation, full.slice(0, row[0]));
            assertEq(describe(state), row[1], row[0] + " arguments");
        });
        var one = animationOf(), ten = animationOf();
        assertEq(describe(one.fadeIn("walk")), describe(ten.fadeIn("walk", -1, -1, 0, "", 3, false, true, true, true)),
                 "one argument equals the ten defaults");
        // With a state playing, a negative fade-in time takes the data's own.
        near(one.fadeIn("walk").fadeTotalTime, 0.2, "data fade-in time");
        assertEq(one.fadeIn("nothing"), null, "unknown name");
    },

    "fade-out modes decide which states go": function () {
        var rows = [[0, true], [1, false], [3, false], [4, false], [2, false]];
        rows.forEach(function (row) {
            var armature = build(), animation = armature.getAnimation();
            animation.fadeIn("wave", 0.1);
            animation.fadeIn("jump", 0.1, -1, 0, "", row[0]);
            armature.advanceTime(0.5);
            assertEq(animation.getState("wave") !== null, row[1], "wave kept with mode " + row[0]);
        });
        var other = build(), anim = other.getAnimation();
        anim.fadeIn("wave", 0.1, -1, 1);
        anim.fadeIn("jump", 0.1, -1, 0, "", 1);
        other.advanceTime(0.5);
        assert(anim.getState("wave") !== null, "same-layer mode keeps another layer");
    },

    "play and stop": function () {
        var armature = build(), animation = armature.getAnimation();
        assertEq(animation.play().getName(), "walk", "no last state: the default animation");
        var walk = animation.play("walk");
        assertEq(walk.getName(), "walk");
        assertEq(walk.fadeTotalTime, 0, "play fades in at once");
        animation.stop("");
        assert(!animation.isPlaying(), "stop(\"\") stops the controller");
        assertEq(animation.play(), null, "play() resumes and returns null");
        assert(animation.isPlaying(), "playing again");
        var again = animation.play();
        assert(again !== null && again.getName() === "walk", "play() while playing starts it again");
        assertEq(animation.getLastAnimationState(), again);
        assertEq(animation.play("jump", 5).playTimes, 5, "play count");
        animation.stop("jump");
        assert(!animation.getState("jump").isPlaying(), "stop(name) stops that state");
        assertEq(animationOf("still").play(), null, "no default animation");
    },

    "lookups and identity": function () {
        var armature = build(), animation = armature.getAnimation();
        assertEq(JSON.stringify(animation.getAnimationNames()), '["walk","jump","wave"]');
        assert(animation.hasAnimation("jump") && !animation.hasAnimation("run"), "hasAnimation");
        assertEq(animation.getState("walk"), null, "no state yet");
        assertEq(animation.getLastAnimationState(), null);
        assertEq(animation.getLastAnimationName(), "");
        var state = animation.fadeIn("wave");
        assertEq(animation.getState("wave"), state, "one script object per state");
        assertEq(animation.getLastAnimationState(), state);
        assertEq(animation.getLastAnimationName(), "wave");
        assert(state instanceof dragonBones.AnimationState && state instanceof dragonBones.BaseObject, "classes");
        animation.reset();
        assertEq(animation.getState("wave"), null, "reset drops every state");
        assert(!animation.isPlaying(), "reset stops");
    },

    "goto calls seek, play or stop": function () {
        // [method, arguments, playing, current time]
        var rows = [
            ["gotoAndPlayByTime", ["walk", 0.5], true, 0.5],
            ["gotoAndPlayByTime", ["walk"], true, 0],
            ["gotoAndPlayByProgress", ["walk", 0.25], true, 0.25],
            ["gotoAndPlayByFrame", ["walk", 3], true, 0.3],
            ["gotoAndStopByTime", ["walk", 0.5], false, 0.5],
            ["gotoAndStopByProgress", ["walk", 0.75], false, 0.75],
            ["gotoAndStopByFrame", ["walk", 4], false, 0.4],
            ["gotoAndStopByFrame", ["walk"], false, 0]
        ];
        rows.forEach(function (row) {
            var armature = build(), animation = armature.getAnimation();
            var state = animation[row[0]].apply(animation, row[1]);
            var what = row[0] + "(" + row[1].join(",") + ")";
            assertEq(state.isPlaying(), row[2], what + " playing");
            near(state.getCurrentTime(), row[3], what + " time");
            armature.advanceTime(0.1);
            near(state.getCurrentTime(), row[3] + (row[2] ? 0.1 : 0), what + " after a step");
        });
        var anim = animationOf();
        assertEq(anim.gotoAndPlayByTime("jump", 0, 1).playTimes, 1, "play count of a goto");
        assertEq(anim.gotoAndPlayByFrame("jump", 0, 4).playTimes, 4, "play count of a frame goto");
        assertEq(anim.gotoAndStopByTime("nothing", 1), null, "unknown name");
    },

    "state playhead, loops and completion": function () {
        var armature = build(), animation = armature.getAnimation();
        var jump = animation.fadeIn("jump", 0);
        near(jump.getTotalTime(), 0.4, "total time");
        armature.advanceTime(0.5);
        assertEq(jump.getCurrentPlayTimes(), 1, "one loop done");
        assert(!jump.isCompleted() && jump.isPlaying(), "still going");
        armature.advanceTime(0.5);
        assert(jump.isCompleted() && animation.isCompleted(), "two loops complete it");
        assertEq(jump.getCurrentPlayTimes(), 2);
        jump.setCurrentTime(0.1);
        near(jump.getCurrentTime(), 0.1, "setCurrentTime");
        jump.stop();
        assert(!jump.isPlaying(), "stop");
        jump.play();
        assert(jump.isPlaying(), "play");
        var wave = animation.fadeIn("wave", 0, -1, 0, "", 0);
        wave.fadeOut(-1);
        assertEq(wave.fadeTotalTime, 0, "a negative fade-out time counts as 0");
        wave.fadeOut(0.3, false);
    },

    "bone masks": function () {
        // [calls, bones masked afterwards]
        var rows = [
            [[["addBoneMask", "arm"]], "arm,hand"],
            [[["addBoneMask", "arm", true]], "arm,hand"],
            [[["addBoneMask", "arm", 0]], "arm"],
            [[["addBoneMask", "body"]], "body,arm,hand"],
            [[["addBoneMask", "leg"]], ""],                 // no timeline for it in wave
            [[["addBoneMask", "nobody"]], ""],
            [[["addBoneMask", "body"], ["removeBoneMask", "arm"]], "body"],
            [[["addBoneMask", "body"], ["removeBoneMask", "arm", false]], "body,hand"],
            [[["addBoneMask", "body"], ["removeAllBoneMask"]], ""]
        ];
        rows.forEach(function (row) {
            var state = animationOf().fadeIn("wave");
            row[0].forEach(function (call) { state[call[0]].apply(state, call.slice(1)); });
            var masked = ["root", "body", "arm", "hand", "leg"].filter(function (b) { return state.containsBoneMask(b); });
            assertEq(masked.join(","), row[1], JSON.stringify(row[0]));
        });
    },

    "state fields store what they are given": function () {
        var state = animationOf().fadeIn("walk");
        // [field, value, read back]
        var rows = [
            ["playTimes", -1, 4294967295], ["playTimes", "7", 7],
            ["timeScale", 2.5, 2.5], ["weight", "0.5", 0.5], ["autoFadeOutTime", -1, -1], ["fadeTotalTime", 0.25, 0.25],
            ["displayControl", 0, false], ["additiveBlending", "x", true]
        ];
        rows.forEach(function (row) {
            state[row[0]] = row[1];
            assertEq(state[row[0]], row[2], row[0] + " = " + JSON.stringify(row[1]));
        });
        var animation = animationOf();
        animation.timeScale = 0.5;
        assertEq(animation.timeScale, 0.5, "controller time scale");
        checkMessages([
            ["playTimes NaN", function () { state.playTimes = NaN; },
             NAME + "AnimationState_set_playTimes : Error processing new value"],
            ["playTimes undefined", function () { state.playTimes = undefined; },
             NAME + "AnimationState_set_playTimes : Error processing new value"],
            ["timeScale word", function () { animation.timeScale = "fast"; },
             NAME + "Animation_set_timeScale : Error processing new value"]
        ]);
        assertEq(state.playTimes, 7, "a refused value keeps the old one");
    },

    "messages": function () {
        var animation = animationOf(), state = animation.fadeIn("walk");
        var A = NAME + "Animation_", S = NAME + "AnimationState_";
        checkMessages([
            ["fadeIn 0", function () { animation.fadeIn(); }, A + "fadeIn : wrong number of arguments: 0, was expecting 1"],
            ["fadeIn 11", function () { animation.fadeIn("walk", 0, 0, 0, "", 0, false, false, false, false, 1); },
             A + "fadeIn : wrong number of arguments: 11, was expecting 1"],
            ["fadeIn NaN time", function () { animation.fadeIn("walk", NaN); }, A + "fadeIn : Error processing arguments"],
            ["fadeIn object name", function () { animation.fadeIn({}); }, A + "fadeIn : Error processing arguments"],
            ["play 3", function () { animation.play("walk", 1, 2); }, A + "play : wrong number of arguments: 3, was expecting 0"],
            ["stop 0", function () { animation.stop(); }, A + "stop : wrong number of arguments: 0, was expecting 1"],
            ["isPlaying 1", function () { animation.isPlaying(1); }, A + "isPlaying : wrong number of arguments: 1, was expecting 0"],
            ["goto NaN", function () { animation.gotoAndPlayByTime("walk", NaN); },
             A + "gotoAndPlayByTime : Error processing arguments"],
            ["gotoAndStopByFrame 3", function () { animation.gotoAndStopByFrame("walk", 1, 2); },
             A + "gotoAndStopByFrame : wrong number of arguments: 3, was expecting 1"],
            ["gotoAndPlayByFrame 4", function () { animation.gotoAndPlayByFrame("walk", 1, 2, 3); },
             A + "gotoAndPlayByFrame : wrong number of arguments: 4, was expecting 1"],
            ["getTypeIndex 1", function () { dragonBones.Animation.getTypeIndex(1); },
             A + "getTypeIndex : wrong number of arguments"],
            ["setCurrentTime NaN", function () { state.setCurrentTime(NaN); }, S + "setCurrentTime : Error processing arguments"],
            ["fadeOut 0", function () { state.fadeOut(); }, S + "fadeOut : wrong number of arguments: 0, was expecting 1"],
            ["addBoneMask 3", function () { state.addBoneMask("arm", true, 1); },
             S + "addBoneMask : wrong number of arguments: 3, was expecting 1"],
            ["removeBoneMask 0", function () { state.removeBoneMask(); },
             S + "removeBoneMask : wrong number of arguments: 0, was expecting 1"],
            ["state getTypeIndex 1", function () { dragonBones.AnimationState.getTypeIndex(1); },
             S + "getTypeIndex : wrong number of arguments"],
            ["plain this", function () { dragonBones.Animation.prototype.reset.call({}); },
             A + "reset : Invalid Native Object"],
            ["state as controller", function () { dragonBones.Animation.prototype.isPlaying.call(state); },
             A + "isPlaying : Invalid Native Object"]
        ]);
        var index = dragonBones.Animation.getTypeIndex();
        assertEq(dragonBones.Animation.getTypeIndex(), index, "stable type index");
        assert(index !== dragonBones.AnimationState.getTypeIndex(), "one index per class");
    },

    "script-made controllers and states stand alone": function () {
        var animation = new dragonBones.Animation(), state = new dragonBones.AnimationState();
        assertEq(animation.fadeIn("walk"), null, "a controller without armature plays nothing");
        assertEq(animation.play(), null);
        assertEq(animation.getAnimationNames().length, 0);
        assertEq(state.getName(), "");
        state.addBoneMask("arm");
        assert(!state.containsBoneMask("arm"), "no armature, no mask");
        assertEq(state.getClassTypeIndex(), dragonBones.AnimationState.getTypeIndex());
        animation = state = null;
        forceGC();
    },

    "cleanup": function () {
        made.forEach(function (armature) { armature.dispose(); });
        made = [];
        forceGC();
    }
};
