// Armatures and timelines driven the way a careless game would: objects
// dropped in any order, a display's onEnter changing the bone list,
// movements and inner actions that would call themselves, numbers that would
// hang a frame, and the pose and colour a movement leaves. Each row's steps
// run a few director frames apart with collections in between, so that what
// a step drops is gone by the next one. A crash fails the test, and so does a
// hang (the runner's time limit); the AddressSanitizer build catches a use
// of anything freed.

var kDt = 1 / 60;
var manager = mxt.ArmatureDataManager.getInstance();
manager.addArmatureFileInfo("rig.json");
var director = mx.Director.getInstance();
var scene = new mx.Scene();

function rig() { return mxt.Armature.create("rig"); }
function step(armature, n) { for (var i = 0; i < n; i++) armature.update(kDt); }
function movementBone(movement, bone) {
    return manager.getAnimationData("rig").getMovement(movement).getMovementBoneData(bone);
}
// Counts the movement events of an armature's animation by type (0 start, 1 complete, 2 loop).
function countMoves(armature) {
    var counts = [0, 0, 0];
    armature.getAnimation().setMovementEventCallFunc(function (a, type) { counts[type]++; });
    return counts;
}

// [what, step, step, ...]: each step gets the row's own state object.
var rows = [
    ["an animation made for an armature outlives it", function (s) {
        var made = rig();
        s.anim = mxt.ArmatureAnimation.create(made);
        s.anim.setAnimationData(made.getAnimation().getAnimationData());
    }, function (s) {
        s.anim.play("both", 0);
        s.anim.update(kDt);
        s.anim.gotoAndPlay(2);
        assertEq(s.anim.getCurrentMovementID(), "both");
    }],
    ["an animation replaced by setAnimation outlives its armature", function (s) {
        var made = rig();
        s.first = made.getAnimation();
        made.setAnimation(mxt.ArmatureAnimation.create(made));
    }, function (s) {
        s.first.play("both", 0);
        s.first.update(kDt);
    }],
    ["a tween outlives the bone it was made for", function (s) {
        s.tween = mxt.Tween.create(mxt.Bone.create("gone"));
    }, function (s) {
        s.tween.play(movementBone("both", "a"), 0, 0, 1, 0);
        s.tween.update(kDt);
        s.tween.gotoAndPlay(3);
    }],
    ["a tween outlives the animation it was given", function (s) {
        s.armature = rig();
        s.tween = mxt.Tween.create(s.armature.getBone("a"));
        s.tween.setAnimation(mxt.ArmatureAnimation.create(s.armature));
    }, function (s) {
        assertEq(s.tween.getAnimation(), null);
        s.tween.play(movementBone("tick", "a"), 0, 0, 1, 0);
        s.tween.update(kDt);
    }],
    ["a nested armature forgets the bone of an outer armature that went", function (s) {
        s.inner = mxt.Armature.create("outer").getBone("holder").getChildArmature();
        assert(s.inner.getParentBone() !== null, "shown by the holder");
    }, function (s) {
        assertEq(s.inner.getParentBone(), null);
        s.inner.update(kDt);
    }],
    ["an armature forgets a parent bone that went", function (s) {
        s.armature = rig();
        s.armature.setParentBone(mxt.Bone.create("gone"));
    }, function (s) {
        assertEq(s.armature.getParentBone(), null);
    }],
    ["a parent cycle is refused", function () {
        var p = mxt.Bone.create("p"), q = mxt.Bone.create("q");
        p.addChildBone(q);
        p.setParentBone(q);
        assertEq(p.getParentBone(), null);
        q.addChildBone(mxt.Bone.create("r"));
        assertEq(q.getParentBone(), p);
    }],
    ["an instant movement in a looping list plays once an update", function (s) {
        s.armature = rig();
        s.moves = countMoves(s.armature);
        s.armature.getAnimation().playWithNames(["stand"]);
        step(s.armature, 5);
        assertEq(s.moves[0], 6, "starts");
    }],
    ["a display's onEnter adding bones while the animation walks them", function (s) {
        s.armature = rig();
        scene.addChild(s.armature);
    }, function (s) {
        var armature = s.armature;
        assert(armature.isRunning(), "in the running scene");
        var Adder = mx.Node.extend({
            onEnter: function () {
                this._super();
                for (var i = 0; i < 40; i++) armature.addBone(mxt.Bone.create("new" + i), "");
            }
        });
        armature.getBone("b").addDisplay(new Adder(), -1);
        armature.getAnimation().play("swapLater", 0);
        step(armature, 3);
        assertEq(Object.keys(armature.getBoneDic()).length, 43);
        armature.removeFromParent();
    }],
    ["an infinite speed is refused and the movement goes on", function () {
        var armature = rig(), anim = armature.getAnimation();
        anim.play("both", 0);
        anim.setSpeedScale(Infinity);
        assertEq(anim.getSpeedScale(), 1);
        step(armature, 5);
        assertEq(armature.getBone("a").getPositionX(), 50);
    }],
    ["each loop pass of an update tells its completion", function () {
        var armature = rig(), moves = countMoves(armature);
        armature.getAnimation().setSpeedScale(2);
        armature.getAnimation().play("tick", 0);
        step(armature, 30);
        assertEq(moves[2], 60, "loop completions");
    }],
    ["a bone the movement does not name keeps its bind pose", function () {
        var armature = rig(), anim = armature.getAnimation(), b = armature.getBone("b");
        anim.play("both", 0);
        step(armature, 10);
        assertEq(b.getPositionX(), 150);
        anim.play("onlyA", 0);
        anim.gotoAndPlay(2);
        step(armature, 2);
        assertEq(b.getPositionX(), 0);
    }],
    ["a movement without colour frames takes the tint off", function () {
        var armature = rig(), anim = armature.getAnimation();
        var display = armature.getBone("b").getDisplayRenderNode();
        anim.play("tint", 0);
        assertEq(JSON.stringify([display.getColor().g, display.getOpacity()]), "[0,128]");
        anim.play("plain", 0);
        step(armature, 1);
        var c = display.getColor();
        assertEq(JSON.stringify([c.r, c.g, c.b, display.getOpacity()]), "[255,255,255,255]");
    }],
    ["a file whose bone scale would hang a frame is refused", function () {
        manager.addArmatureFileInfo("huge.json");
        var huge = mxt.Armature.create("huge");
        if (huge) {
            huge.getAnimation().play("m", 0);
            step(huge, 3);
        }
        assertEq(huge, null);
    }],
    ["a bone shown with its own armature leaves it where it is", function () {
        var holder = new mx.Node(), armature = rig(), b = armature.getBone("b");
        holder.addChild(armature);
        b.addDisplay(armature, -1);
        b.changeDisplayWithIndex(1, true);
        assertEq(armature.getParent(), holder);
        assertEq(b.getChildArmature(), null);
        b.removeDisplay(1);
    }],
    ["a skeleton given to its own bone as a skin stays where it is", function () {
        var holder = new mx.Node(), skeleton = mxt.SkeletonNode.create(), arm = mxt.BoneNode.create(30);
        holder.addChild(skeleton);
        skeleton.addChild(arm);
        arm.addSkin(skeleton, true);
        assertEq(skeleton.getParent(), holder);
        assertEq(arm.getSkins().length, 0);
    }],
    ["an inner action frame does not restart its own timeline", function () {
        var node = new mx.Node();
        scene.addChild(node);
        var tl = mxt.ActionTimeline.create(), timeline = mxt.Timeline.create();
        var frame = mxt.InnerActionFrame.create();
        frame.setInnerActionType(0);
        frame.setEndFrameIndex(4);
        timeline.addFrame(frame);
        timeline.setNode(node);
        tl.addTimeline(timeline);
        node.runAction(tl);
        tl.gotoFrameAndPlay(0, 4, true);
        assertEq(tl.isPlaying(), true);
        node.removeFromParent();
    }],
    ["numbers that are not finite are refused where they enter", function () {
        checkMessages([
            ["easing parameters", function () { mxt.PositionFrame.create().setEasingParams([0, NaN, 1, 1]); },
             "js_mirelx_tessaly_Frame_setEasingParams : Error processing arguments"],
            ["a pose field", function () { mxt.BaseData.create().x = Infinity; },
             "js_set_BaseData_x : Error processing arguments"],
            ["a movement's scale", function () { mxt.MovementData.create().scale = -Infinity; },
             "js_set_MovementData_scale : Error processing arguments"]
        ]);
    }]
];

var cases = {};
// Each step of every row runs in a frame of its own, three frames after the
// last; a collection runs at the start of every frame.
function runRows() {
    director.runWithScene(scene);
    var scheduler = director.getScheduler(), frame = 0;
    var states = rows.map(function () { return {failed: null}; });
    var longest = Math.max.apply(null, rows.map(function (r) { return r.length - 1; }));
    scheduler.schedule(function () {
        forceGC();
        frame++;
        if (frame % 3 === 1) {
            var k = (frame - 1) / 3;
            rows.forEach(function (row, i) {
                var s = states[i];
                if (s.failed || k + 1 >= row.length) return;
                try { row[k + 1](s); } catch (e) { s.failed = e; }
            });
        }
        if (frame < 3 * longest + 2) return;
        scheduler.unschedule("rows", scheduler);
        rows.forEach(function (row, i) {
            cases[row[0]] = function () { if (states[i].failed) throw states[i].failed; };
        });
        __runCases(cases);
    }, scheduler, 0, 4294967294, 0, false, "rows");
}
