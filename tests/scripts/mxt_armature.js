// Armatures from a hand-made data file, stepped by hand at 1/60 s: event
// order and arguments, eased mid-tween poses, blending, queues, frame
// events per pass; the data-record properties; the messages of the armature
// natives; refused files; then, on the director's frames, asynchronous loads,
// action files moving nodes and replaced listeners letting go.

var kDt = 1 / 60;
var P = "js_mirelx_tessaly_";
var manager = mxt.ArmatureDataManager.getInstance();
manager.addArmatureFileInfo("hero.json");

// A fresh armature with a log of its events.
function hero() {
    var armature = mxt.Armature.create("hero");
    var anim = armature.getAnimation();
    var log = [];
    anim.setMovementEventCallFunc(function (a, type, id) {
        log.push(type + ":" + id + (a === armature ? "" : " (other armature)"));
    });
    anim.setFrameEventCallFunc(function (bone, name, origin, current) {
        log.push(bone.getName() + ":" + name + "@" + origin + "/" + current);
    });
    return {armature: armature, anim: anim, log: log,
            arm: armature.getBone("arm"),
            step: function (n) { for (var i = 0; i < n; i++) armature.update(kDt); }};
}

var cases = {};

cases["the bone tree and its data come from the file"] = function () {
    var h = hero();
    assertEq(h.arm.getParentBone(), h.armature.getBone("root"), "parent bone");
    assertEq(h.arm.getPositionY(), 20, "bind pose");
    assertEq(h.anim.getMovementCount(), 3, "movements");
    assertEq(Object.keys(h.armature.getBoneDic()).sort().join(), "arm,root", "bone names");
    assertEq(h.armature.getBone("nobody"), null, "unknown bone");
    assertEq(mxt.Armature.create("nobody"), null, "unknown armature");
    assertEq(h.armature.getVersion(), 2, "version");
};

cases["a looping movement: start, frame events once per pass, loop completions"] = function () {
    var h = hero();
    h.anim.play("walk", 0);
    h.step(21);
    assertEq(h.log.join(" "), "0:walk arm:step@5/5 2:walk arm:step@5/5 2:walk");
};

cases["a one-shot movement blends over durationTo, then completes once"] = function () {
    var h = hero();
    h.anim.play("walk", 0);
    h.step(10);
    h.log.length = 0;
    h.anim.play("wave");
    h.step(2);
    assert(Math.abs(h.arm.getPositionX() - 100) < 1e-3, "half way from 0 to 200: " + h.arm.getPositionX());
    h.step(9);
    assertEq(h.log.join(" "), "0:wave arm:end@4/4 1:wave");
    assert(h.anim.isComplete(), "complete");
    assertEq(h.arm.getDisplayManager().getCurrentDisplayIndex(), 1, "the key frame switched the display");
};

cases["mid-tween pose is the hand-computed eased value"] = function () {
    var h = hero();
    h.anim.play("walk", 0);
    h.step(7);
    // Frames 5..10 go from 25 to 100, quadratic in: at 7, 25 + 75 * (2/5)^2.
    assert(Math.abs(h.arm.getPositionX() - 37) < 1e-3, "x " + h.arm.getPositionX());
};

cases["a queue plays its movements in order, each once"] = function () {
    var h = hero();
    h.anim.playWithNames(["rest", "wave"], 0, false);
    h.step(12);
    var moves = h.log.filter(function (e) { return /^[01]:/.test(e); });
    assertEq(moves.join(" "), "0:rest 1:rest 0:wave 1:wave");
    h.log.length = 0;
    h.anim.playWithIndexes([2, 2], 0, false);
    h.step(8);
    assertEq(h.log.join(" "), "0:rest 1:rest 0:rest 1:rest");
};

cases["listeners get their target as this; a non-object target gives none"] = function () {
    var h = hero(), target = {}, seen = [];
    h.anim.setMovementEventCallFunc(function () { "use strict"; seen.push(this === target); }, target);
    h.anim.setFrameEventCallFunc(function () { "use strict"; seen.push(this === undefined); }, 5);
    h.anim.play("wave", 0);
    h.step(5);
    assertEq(seen.join(), "true,true,true");
};

cases["clearing and counting of the listener setters"] = function () {
    var h = hero();
    assertEq(h.anim.setMovementEventCallFunc(null, 1, 2, 3), undefined, "null clears");
    h.anim.play("rest", 0);
    h.step(3);
    assertEq(h.log.length, 0, "nothing after clearing");
    assertEq(messageOf(function () { h.anim.setMovementEventCallFunc(); }), "Invalid number of arguments");
    assertEq(messageOf(function () { h.anim.setFrameEventCallFunc(function () {}, {}, 1); }),
             "Invalid number of arguments");
    assertEq(messageOf(function () { mxt.ArmatureAnimation.prototype.setFrameEventCallFunc.call({}, null); }),
             "Invalid Native Object");
};

cases["collider vertices follow the rotated bone"] = function () {
    var h = hero();
    h.armature.setPosition(100, 50);
    h.armature.getBone("root").setRotation(90);
    h.armature.update(0);
    var body = h.arm.getColliderDetector().getColliderBodyList()[0];
    var v = body.getCalculatedVertexList();
    assertEq(v.length, 3, "vertices");
    var want = [[130, 50], [130, 40], [135, 40]];
    want.forEach(function (w, i) {
        assert(Math.abs(v[i].x - w[0]) < 1e-3 && Math.abs(v[i].y - w[1]) < 1e-3,
               "vertex " + i + ": " + JSON.stringify(v[i]));
    });
    assertEq(messageOf(function () { body.getCalculatedVertexList(1); }),
             "wrong number of arguments: 1, was expecting 0");
};

cases["armature, movement-bone and display data wrap and go back into setters"] = function () {
    var h = hero();
    var data = h.armature.getArmatureData();
    assert(data && typeof data === "object", "armature data");
    assertEq(mxt.ArmatureData, undefined, "no class in mxt");
    h.armature.setArmatureData(data);
    assertEq(h.armature.getArmatureData(), data, "same object");
    assertEq(manager.getArmatureDatas().hero, data, "by name");
    var mbd = manager.getAnimationData("hero").getMovement("walk").getMovementBoneData("arm");
    assert(mbd, "movement bone data");
    h.arm.getTween().play(mbd, 0, 0, 1, 0);
    var deco = h.arm.getDisplayManager().getDecorativeDisplayByIndex(0);
    var display = deco.getDisplayData();
    assert(display, "display data");
    deco.setDisplayData(display);
    assertEq(messageOf(function () { h.armature.setArmatureData(mbd); }), "Invalid Native Object");
};

cases["components: attributes parse with defaults, input settings through the controller"] = function () {
    var attrs = mxt.ComAttribute.create();
    assertEq(attrs.parse("attrs.json"), true, "parsed");
    assertEq(attrs.getInt("hp"), 12);
    assertEq(attrs.getFloat("speed"), 2.5);
    assertEq(attrs.getBool("boss"), true);
    assertEq(attrs.getString("title"), "Ogre");
    assertEq(attrs.getInt("missing", 5), 5);
    assertEq(attrs.getString("missing"), "");
    assertEq(attrs.parse("bad_syntax.json"), false, "refused");
    var controller = mxt.ComController.create();
    var input = mxt.InputDelegate.prototype;
    input.setTouchEnabled.call(controller, true);
    assertEq(input.isTouchEnabled.call(controller), true, "through the interface");
    assertEq(messageOf(function () { input.isTouchEnabled.call(attrs); }),
             P + "InputDelegate_isTouchEnabled : Invalid Native Object");
    var extension = mxt.ComExtensionData.create();
    extension.setCustomProperty("p");
    assertEq(extension.getCustomProperty(), "p");
    var render = mxt.ComRender.create(null, "r");
    assertEq(render.getNode(), null);
    var node = new mx.Node();
    var made = new mxt.ComRender(node, "shown");
    assertEq(made.getNode(), node, "new with a node and a name");
    assertEq(made.getName(), "shown");
    assertEq(new mxt.ComRender().getNode(), null, "new with nothing");
};

cases["the data manager's script object lets go of a destroyed instance"] = function () {
    var m = mxt.ArmatureDataManager.getInstance();
    assertEq(mxt.ArmatureDataManager.getInstance(), m, "same object");
    mxt.ArmatureDataManager.destroyInstance();
    assertEq(messageOf(function () { m.getAnimationDatas(); }), P + "ArmatureDataManager_getAnimationDatas : Invalid Native Object");
    var fresh = mxt.ArmatureDataManager.getInstance();
    assert(fresh !== m, "a new object");
    assertEq(Object.keys(fresh.getAnimationDatas()).length, 0, "an empty manager");
    fresh.addArmatureFileInfo("hero.json");
    manager = fresh;
    var am = mxt.ActionManager.getInstance();
    mxt.ActionManager.destroyInstance();
    assert(mxt.ActionManager.getInstance() !== am, "a new action manager object");
};

// [file, why]: each loads nothing.
var malformed = [
    ["bad_cycle.json", "bones in a cycle"], ["bad_parent.json", "unknown parent"],
    ["bad_type.json", "a number that is a string"], ["bad_duration.json", "negative duration"],
    ["bad_frame.json", "frame past the end"], ["bad_syntax.json", "not JSON"], ["missing.json", "no file"]
];
malformed.forEach(function (row) {
    cases["refused file: " + row[1]] = function () {
        var before = Object.keys(manager.getArmatureDatas()).length + Object.keys(manager.getAnimationDatas()).length;
        manager.addArmatureFileInfo(row[0]);
        var after = Object.keys(manager.getArmatureDatas()).length + Object.keys(manager.getAnimationDatas()).length;
        assertEq(after, before, "nothing added");
        assertEq(manager.getArmatureData("a"), null);
    };
});

// [class, property, value, expected back]
var properties = [
    ["BaseData", "x", 10, 10], ["BaseData", "y", -2.5, -2.5], ["BaseData", "zOrder", 3.9, 3],
    ["BaseData", "skewX", 45, 45], ["BaseData", "skewY", 30, 30], ["BaseData", "scaleX", 2, 2],
    ["BaseData", "scaleY", 0.5, 0.5], ["BaseData", "tweenRotate", 1, 1], ["BaseData", "isUseColorInfo", 1, true],
    ["BaseData", "a", 128, 128], ["BaseData", "r", 1, 1], ["BaseData", "g", 2, 2], ["BaseData", "b", 3, 3],
    ["AnimationData", "name", "hero", "hero"], ["AnimationData", "movementNames", ["a", "b"], ["a", "b"]],
    ["MovementData", "name", "walk", "walk"], ["MovementData", "duration", 12, 12], ["MovementData", "scale", 1.5, 1.5],
    ["MovementData", "durationTo", 4, 4], ["MovementData", "durationTween", 6, 6], ["MovementData", "loop", true, true],
    ["MovementData", "tweenEasing", 4, 4],
    ["ContourData", "vertextList", [{x: 1, y: 2}, 7, {x: 3, y: 4}], [{x: 1, y: 2}, {x: 3, y: 4}]],
    ["TextureData", "name", "t", "t"], ["TextureData", "width", 20, 20], ["TextureData", "height", 10, 10],
    ["TextureData", "pivotX", 0.25, 0.25], ["TextureData", "pivotY", 1, 1]
];
properties.forEach(function (row) {
    cases["property " + row[0] + "." + row[1]] = function () {
        var record = mxt[row[0]].create();
        record[row[1]] = row[2];
        assertEq(JSON.stringify(record[row[1]]), JSON.stringify(row[3]), "round trip");
        assertEq(messageOf(function () { return mxt[row[0]].prototype[row[1]]; }),
                 "js_get_" + row[0] + "_" + (row[1] === "vertextList" ? "vertexList" : row[1]) + " : Invalid native object.");
    };
});

// [what, assignment, exact message]
var refusedValues = [
    ["NaN to a float", function () { mxt.BaseData.create().x = NaN; }, "js_set_BaseData_x : Error processing arguments"],
    ["a word to an int", function () { mxt.BaseData.create().zOrder = "many"; }, "js_set_BaseData_zOrder : Error processing arguments"],
    ["an object to a name", function () { mxt.MovementData.create().name = {}; }, "js_set_MovementData_name : Error processing arguments"],
    ["numbers as names", function () { mxt.AnimationData.create().movementNames = ["a", 7]; }, "not supported type in array"],
    ["a number as vertices", function () { mxt.ContourData.create().vertextList = 5; }, "js_set_ContourData_vertexList : Error processing arguments"],
    ["a number as contours", function () { mxt.TextureData.create().contourDataList = 5; }, "js_set_TextureData_contourDataList : Error processing arguments"],
    ["a plain object as contour", function () { mxt.TextureData.create().contourDataList = [{}]; }, "Invalid Native Object"],
    ["a number among movements", function () {
        mxt.AnimationData.create().movementDataDic = {walk: mxt.MovementData.create(), run: 5};
    }, "js_set_AnimationData_movementDataDic : Error processing arguments."]
];
refusedValues.forEach(function (row) {
    cases["refused value: " + row[0]] = function () { assertEq(messageOf(row[1]), row[2]); };
});

cases["records in records: movements by name, contours retained"] = function () {
    var ad = mxt.AnimationData.create(), m1 = mxt.MovementData.create(), m2 = mxt.MovementData.create();
    ad.movementDataDic = {walk: m1, run: m2};
    assertEq(Object.keys(ad.movementDataDic).sort().join(), "run,walk");
    assertEq(ad.movementDataDic.walk, m1);
    ad.movementDataDic = null;
    assertEq(Object.keys(ad.movementDataDic).length, 2, "null changes nothing");
    var td = mxt.TextureData.create(), c = mxt.ContourData.create();
    td.contourDataList = [c, c];
    assertEq(td.contourDataList.length, 2);
    assertEq(td.getContourData(1), c);
    assertEq(td.vertexList, undefined);
};

// [what, call, exact message]
var messages = [
    ["play()", function () { hero().anim.play(); }, P + "ArmatureAnimation_play : wrong number of arguments: 0, was expecting 1"],
    ["play with four", function () { hero().anim.play("walk", 1, 2, 3); }, P + "ArmatureAnimation_play : wrong number of arguments: 4, was expecting 1"],
    ["processBase.play with three", function () { new mxt.ProcessBase().play(1, 2, 3); }, P + "ProcessBase_play : wrong number of arguments: 3, was expecting 4"],
    ["Armature.create with a number", function () { mxt.Armature.create("hero", 5); }, P + "Armature_create : wrong number of arguments"],
    ["bone.removeFromParent()", function () { mxt.Bone.create().removeFromParent(); }, P + "Bone_removeFromParent : wrong number of arguments: 0, was expecting 1"],
    ["addDisplay with a number", function () { mxt.Bone.create().addDisplay(5, 0); }, P + "Bone_addDisplay : wrong number of arguments"],
    ["addArmatureFileInfo with two", function () { manager.addArmatureFileInfo("a", "b"); }, P + "ArmatureDataManager_addArmatureFileInfo : wrong number of arguments"],
    ["addSpriteFrameFromFile with one", function () { manager.addSpriteFrameFromFile("a"); }, P + "ArmatureDataManager_addSpriteFrameFromFile : wrong number of arguments: 1, was expecting 2"],
    ["getInstance with one", function () { mxt.ArmatureDataManager.getInstance(1); }, P + "ArmatureDataManager_getInstance : wrong number of arguments"],
    ["a bone of another class", function () { hero().armature.addBone(new mx.Node(), ""); }, "Invalid Native Object"],
    ["an action node of another class", function () { new mxt.ActionObject().addActionNode(new mx.Node()); }, "Invalid Native Object"],
    ["ComAttribute.create with one", function () { mxt.ComAttribute.create(1); }, P + "ComAttribute_create : wrong number of arguments"],
    ["playEffect with three", function () { mxt.ComAudio.create().playEffect("a", true, 1); }, P + "ComAudio_playEffect : wrong number of arguments"],
    ["ComRender.create with a node alone", function () { mxt.ComRender.create(new mx.Node()); }, P + "ComRender_create : wrong number of arguments"],
    ["new ComRender with a node alone", function () { new mxt.ComRender(new mx.Node()); }, P + "ComRender_constructor : wrong number of arguments"],
    ["new ComRender with three", function () { new mxt.ComRender(null, "r", 1); }, P + "ComRender_constructor : wrong number of arguments"],
    ["new ComRender with a number as node", function () { new mxt.ComRender(5, "r"); }, P + "ComRender_constructor : wrong number of arguments"],
    ["new ComRender with a plain node", function () { new mxt.ComRender({}, "r"); }, "Invalid Native Object"],
    ["Skin.create with two", function () { mxt.Skin.create("a", "b"); }, P + "Skin_create : wrong number of arguments"],
    ["containPoint with a bad point", function () { new mxt.DisplayManager().containPoint({x: "q", y: 1}); }, P + "DisplayManager_containPoint : wrong number of arguments"],
    ["playActionByName with one", function () { mxt.ActionManager.getInstance().playActionByName("a"); }, P + "ActionManagerEx_playActionByName : wrong number of arguments"],
    ["initWithDictionaryEx with two", function () { mxt.ActionManager.getInstance().initWithDictionaryEx("a", "{}"); }, P + "ActionManagerEx_initWithDictionaryEx : wrong number of arguments: 2, was expecting 3"],
    ["initWithDictionaryEx with text that is not JSON", function () {
        mxt.ActionManager.getInstance().initWithDictionaryEx("a.json", "{nope", new mx.Node());
    }, P + "ActionManagerEx_initWithDictionaryEx : Error processing arguments"],
    ["initWithDictionaryEx with a number as root", function () {
        mxt.ActionManager.getInstance().initWithDictionaryEx("a.json", "{}", 5);
    }, P + "ActionManagerEx_initWithDictionaryEx : Error processing arguments"],
    ["initWithDictionaryEx with a plain root", function () {
        mxt.ActionManager.getInstance().initWithDictionaryEx("a.json", "{}", {});
    }, "Invalid Native Object"],
    ["addArmatureFileInfoAsync with four", function () { manager.addArmatureFileInfoAsync("a", "b", function () {}, {}); }, "Invalid number of arguments"],
    ["addArmatureFileInfoAsync with an object as path", function () {
        manager.addArmatureFileInfoAsync({}, function () {}, null);
    }, "jsb_Animation_addArmatureFileInfoAsyncCallFunc : Error processing arguments"],
    ["new ArmatureDataManager", function () { new mxt.ArmatureDataManager(); }, null]
];
messages.forEach(function (row) {
    cases["message: " + row[0]] = function () {
        var got = messageOf(row[1]);
        if (row[2] === null) assert(got !== "(no error)", "it fails");
        else assertEq(got, row[2]);
    };
});

// ---- On the director's frames

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var scene = new mx.Scene();

function startFrames() {
    director.runWithScene(scene);
    // Asynchronous loads: progress in request order, each with its target as this.
    var progress = [], t1 = {n: 1}, t2 = {n: 2}, smallLoaded = false;
    manager.addArmatureFileInfoAsync("small.json", function (p) {
        progress.push([this.n, p]);
        smallLoaded = !!manager.getArmatureData("small");
    }, t1);
    manager.addArmatureFileInfoAsync("bad_cycle.json", function (p) { progress.push([this.n, p]); }, t2);
    // An action file from JSON text moves its node with the frames.
    var root = new mx.Node(), mover = new mx.Node();
    mover.setTag(5);
    root.addChild(mover);
    scene.addChild(root);
    var actions = mxt.ActionManager.getInstance();
    actions.initWithDictionaryEx("ui/moves.json", JSON.stringify({actions: [{name: "slide", unittime: 0.1, nodes: [
        {tag: 5, frames: [{index: 0, position: {x: 0, y: 0}}, {index: 10, position: {x: 100, y: 0}}]}]}]}), root, 2);
    var ended = 0;
    var onEnd = mx.CallFunc.create(function () { ended++; });
    var played = actions.playActionByName("moves.json", "slide", onEnd);
    var halfway = null;
    // A replaced listener's wrapper goes with the next frame's pool.
    var h = hero();
    scene.addChild(h.armature);
    var f = function () {}, g = function () {};
    h.anim.setFrameEventCallFunc(f);
    h.anim.setFrameEventCallFunc(g);
    // A listener set through a passing animation object keeps working after collections.
    var kept = mxt.Armature.create("hero"), keptMoves = 0;
    scene.addChild(kept);
    kept.getAnimation().setMovementEventCallFunc(function () { keptMoves++; });
    kept.getAnimation().play("walk", 0);
    kept = null;
    var frame = 0;
    scheduler.schedule(function () {
        frame++;
        if (frame === 31) halfway = mover.getPositionX();
        if (frame % 10 === 0) forceGC();
        if (frame < 80) return;
        scheduler.unschedule("driver", scheduler);
        cases["frames: asynchronous progress in request order, on the main thread"] = function () {
            assertEq(JSON.stringify(progress), JSON.stringify([[1, 0.5], [2, 1]]));
            assert(smallLoaded, "the good file loaded before its call");
            assertEq(manager.getArmatureData("a"), null, "the bad one did not");
        };
        cases["frames: an action file moves its node over time"] = function () {
            assert(played, "played");
            assert(halfway > 40 && halfway < 60, "half way at half time: " + halfway);
            assertEq(mover.getPositionX(), 100, "at the end");
            assertEq(ended, 1, "its function ran once");
            assert(onEnd, "kept");
        };
        cases["frames: a listener outlives the script object it was set through"] = function () {
            assert(keptMoves >= 7, "start and loop completions: " + keptMoves);
        };
        cases["frames: a replaced listener's function is let go"] = function () {
            var refs = h.anim.__nativeRefs || [];
            assertEq(refs.indexOf(f), -1, "f dropped");
            assert(refs.indexOf(g) >= 0, "g kept");
        };
        __runCases(cases);
    }, scheduler, 0, 4294967294, 0, false, "driver");
}
