// dragonBones.Armature, Bone, Slot, TransformObject, BaseObject, Matrix,
// Transform, EventObject and WorldClock: lookups, hierarchy, pools, the
// armature's base parts, geometry arithmetic, clocks and every message.

var DATA = JSON.stringify({
    frameRate: 10, name: "armTest", version: "5.5",
    armature: [{
        type: "Armature", frameRate: 10, name: "man",
        bone: [{name: "root"}, {name: "body", parent: "root"}, {name: "arm", parent: "body"},
               {name: "hand", parent: "arm"}, {name: "leg", parent: "root"}],
        slot: [{name: "torso", parent: "body"}, {name: "weapon", parent: "hand"}],
        skin: [{name: "", slot: [{name: "weapon", display: [{type: "armature", name: "sword"}]}]}],
        animation: [{name: "walk", duration: 10, playTimes: 0,
                     bone: [{name: "body", translateFrame: [{duration: 10, tweenEasing: 0, x: 0}, {duration: 0, x: 10}]}]}]
    }, {
        type: "Armature", frameRate: 10, name: "sword", bone: [{name: "blade"}], slot: [], skin: [],
        animation: [{name: "walk", duration: 10, playTimes: 0}, {name: "swing", duration: 2, playTimes: 0}]
    }]
});

var factory = dragonBones.MXFactory.getFactory();
assert(factory.parseDragonBonesData(DATA, "armTest"), "the test data parses");

var made = [];
function build(name) {
    var armature = factory.buildArmature(name || "man", "armTest");
    assert(armature, "built " + (name || "man"));
    made.push(armature);
    return armature;
}
function near(actual, expected, what) {
    if (Math.abs(actual - expected) > 1e-5) throw new Error(what + ": expected " + expected + " but got " + actual);
}
var NAME = "js_mirelx_dragonbones_";
var f32 = Math.fround;

var cases = {
    "lookups give one script object per native, by class": function () {
        var armature = build();
        var body = armature.getBone("body");
        assert(body instanceof dragonBones.Bone && body instanceof dragonBones.TransformObject &&
               body instanceof dragonBones.BaseObject, "bone classes");
        assertEq(armature.getBone("body"), body, "the same bone object");
        assertEq(armature.getBone("nobody"), null);
        assertEq(armature.getSlot("nothing"), null);
        var slot = armature.getSlot("torso");
        assert(slot instanceof dragonBones.MXSlot && slot instanceof dragonBones.Slot, "engine slots are MXSlot");
        assert(!(slot instanceof dragonBones.TransformObject) && slot.getParent === undefined &&
               slot.returnToPool === undefined, "slots reach no TransformObject or BaseObject natives");
        assertEq(armature.getName(), "man");
        assertEq(armature.getParent(), null, "a top armature has no parent slot");
        assertEq(body.getArmature(), armature);
        assertEq(body.getParent(), armature.getBone("root"));
        assertEq(armature.getBone("root").getParent(), null);
        armature.setCacheFrameRate(24);
        assertEq(armature.getCacheFrameRate(), 24);
        assertEq(new dragonBones.Armature().getName(), "", "an empty armature has no name");
    },

    "child armatures": function () {
        var armature = build(), weapon = armature.getSlot("weapon");
        var sword = weapon.getChildArmature();
        assert(sword instanceof dragonBones.Armature, "child armature");
        assertEq(sword.getName(), "sword");
        assertEq(sword.getParent(), weapon, "the child's parent is the slot");
        assertEq(armature.getSlot("torso").getChildArmature(), null);
        // The parent's animations reach the child while the slot inherits them.
        armature.getAnimation().play("walk");
        assertEq(sword.getAnimation().getLastAnimationName(), "walk", "inherited");
        weapon.inheritAnimation = false;
        sword.getAnimation().play("swing");
        armature.getAnimation().play("walk");
        assertEq(sword.getAnimation().getLastAnimationName(), "swing", "not inherited");
        weapon.setChildArmature(sword);
        assertEq(weapon.getChildArmature(), sword, "setting the same child does nothing");
        weapon.setChildArmature(null);
        assertEq(weapon.getChildArmature(), null, "child removed");
    },

    "bone hierarchy: contains, visibility": function () {
        var armature = build();
        var b = function (n) { return armature.getBone(n); };
        // [ancestor, candidate, contained]
        var rows = [["body", "arm", true], ["body", "hand", true], ["root", "hand", true], ["body", "body", false],
                    ["body", "root", false], ["arm", "leg", false], ["body", null, false]];
        rows.forEach(function (row) {
            assertEq(b(row[0]).contains(row[1] && b(row[1])), row[2], row[0] + " contains " + row[1]);
        });
        assert(b("body").contains(armature.getSlot("torso")), "a slot below the bone");
        assert(b("arm").contains(armature.getSlot("weapon")), "a slot two levels below");
        assert(!b("leg").contains(armature.getSlot("weapon")), "a slot elsewhere");
        assertEq(b("arm").getIK(), null);
        assertEq(b("arm").getIKChain(), 0);
        assertEq(b("arm").getIKChainIndex(), 0);
        assert(b("arm").getVisible(), "visible");
        b("arm").setVisible(0);
        assertEq(b("arm").getVisible(), false);
        b("arm").invalidUpdate();
        armature.invalidUpdate();
        armature.invalidUpdate("hip");
        armature.invalidUpdate("hip", true);
        var slot = armature.getSlot("torso");
        slot.invalidUpdate();
        slot.setDisplayIndex(-1);
        assertEq(slot.getDisplayIndex(), -1);
        slot.displayController = "ctl";
        assertEq(slot.displayController, "ctl");
    },

    "adding and removing bones and slots": function () {
        var armature = build(), bone = new dragonBones.Bone();
        bone.name = "tail";
        armature.addBone(bone, "body");
        assertEq(armature.getBone("tail"), bone, "added");
        assertEq(bone.getParent(), armature.getBone("body"));
        assertEq(bone.getArmature(), armature);
        assert(armature.getBone("body").contains(bone), "below body");
        armature.removeBone(bone);
        assertEq(armature.getBone("tail"), null, "removed");
        assertEq(bone.getArmature(), null);
        armature.addBone(bone);
        assertEq(bone.getParent(), null, "addBone(b) equals addBone(b, \"\")");
        var slot = armature.getSlot("torso");
        armature.removeSlot(slot);
        assertEq(armature.getSlot("torso"), null, "slot removed");
        armature.addSlot(slot, "leg");
        assertEq(armature.getSlot("torso"), slot, "slot added again");
        var other = new dragonBones.Bone();
        other._setArmature(armature);
        assertEq(other.getArmature(), armature, "_setArmature");
        other._setParent(armature.getBone("leg"));
        assertEq(other.getParent(), armature.getBone("leg"), "_setParent");
        other._setParent(null);
        assertEq(other.getParent(), null);
        armature.advanceTime(0.1);
    },

    "base parts of an armature": function () {
        var armature = build(), bone = armature.getBone("leg");
        assertEq(armature.getClassTypeIndex(), dragonBones.Armature.getTypeIndex(), "armature index");
        assertEq(bone.getClassTypeIndex(), dragonBones.Bone.getTypeIndex(), "bone index");
        assertEq(new dragonBones.EventObject().getClassTypeIndex(), dragonBones.EventObject.getTypeIndex());
        var indexes = ["Armature", "Bone", "Animation", "AnimationState", "EventObject"].map(function (c) {
            return dragonBones[c].getTypeIndex();
        });
        indexes.forEach(function (index, i) { assertEq(indexes.indexOf(index), i, "distinct indexes"); });
        armature.getAnimation().play("walk");
        armature.advanceTime(0.5);
        near(armature.getAnimation().getState("walk").getCurrentTime(), 0.5, "advanceTime through the animatable part");
        armature.returnToPool();
        assertEq(messageOf(function () { armature.getName(); }), NAME + "Armature_getName : Invalid Native Object",
                 "returnToPool acted on the armature");
        made.pop();
    },

    "globalTransformMatrix is the object's own matrix; setting copies": function () {
        var armature = build(), bone = armature.getBone("arm");
        var own = bone.globalTransformMatrix;
        assert(own instanceof dragonBones.Matrix, "a Matrix");
        assertEq(bone.globalTransformMatrix, own, "one object");
        var given = new dragonBones.Matrix();
        given.a = 2; given.tx = 5; given.ty = -3;
        bone.globalTransformMatrix = given;
        assertEq(bone.globalTransformMatrix, own, "still the bone's own matrix");
        assertEq([own.a, own.b, own.c, own.d, own.tx, own.ty].join(","), "2,0,0,1,5,-3", "the values copied");
        given.tx = 7;
        assertEq(own.tx, 5, "later changes of the given matrix stay out");
        given = null;
        forceGC();
        assertEq(bone.globalTransformMatrix.tx, 5, "the copy outlives the given matrix");
        own.ty = 9;
        assertEq(bone.globalTransformMatrix.ty, 9, "writes reach the bone");
        checkMessages([["a Transform as matrix", function () { bone.globalTransformMatrix = new dragonBones.Transform(); },
                        "Invalid Native Object"]]);
    },

    "Matrix and Transform arithmetic": function () {
        var m = new dragonBones.Matrix();
        assertEq([m.a, m.b, m.c, m.d, m.tx, m.ty].join(","), "1,0,0,1,0,0", "identity");
        var t = new dragonBones.Transform();
        assertEq([t.x, t.y, t.skewX, t.skewY, t.scaleX, t.scaleY].join(","), "0,0,0,0,1,1", "new transform");
        t.skewX = 0.5;
        t.skewY = 0.2;
        t.setRotation(1);
        assertEq(t.skewY, 1, "rotation is skewY");
        assertEq(t.skewX, f32(f32(0.5) + f32(1 - f32(0.2))), "skewX moves by the same amount");
        near(t.skewX, 1.3, "about 1.3");
        assertEq(t.getRotation(), 1);
        // [angle, normalized]
        var PI = f32(Math.PI);
        var rows = [[0, 0], [PI, PI], [-PI, PI], [4, f32(4 - f32(2 * Math.PI))], [1, 1], [-1, -1],
                    [7, f32(f32(f32(7 + PI) % f32(2 * Math.PI)) - PI)], [-7, f32(f32(f32(-7 + PI) % f32(2 * Math.PI)) + PI)]];
        rows.forEach(function (row) {
            near(dragonBones.Transform.normalizeRadian(row[0]), row[1], "normalizeRadian(" + row[0] + ")");
        });
        near(dragonBones.Transform.normalizeRadian(4), -2.2831852, "4 wraps");
        assertEq(dragonBones.Transform.normalizeRadian("0"), 0, "numeric string");
    },

    "event objects": function () {
        var e = new dragonBones.EventObject();
        assert(e instanceof dragonBones.BaseObject, "parent");
        assertEq([e.type, e.name, e.armature, e.bone, e.slot, e.animationState].join("|"), "|||||", "empty");
        var armature = build();
        e.type = "custom";
        e.armature = armature;
        e.bone = armature.getBone("arm");
        assertEq(e.armature, armature);
        assertEq(e.bone.name, "arm");
        e.bone = null;
        assertEq(e.bone, null);
    },

    "clocks": function () {
        var clock = new dragonBones.WorldClock(), inner = new dragonBones.WorldClock();
        var armature = build(), state = armature.getAnimation().play("walk");
        assertEq(clock.contains(null), false, "null");
        assertEq(clock.contains(armature), false, "not yet");
        clock.add(armature);
        assert(clock.contains(armature), "added");
        clock.advanceTime(0.25);
        near(state.getCurrentTime(), 0.25, "advanced through the clock");
        clock.advanceTime(-1);
        near(state.getCurrentTime(), 0.25, "a negative time counts as 0");
        clock.remove(armature);
        assert(!clock.contains(armature), "removed");
        clock.advanceTime(0.25);
        near(state.getCurrentTime(), 0.25, "no longer advanced");
        inner.add(armature);
        clock.add(inner);
        assert(clock.contains(inner) && !clock.contains(armature), "a clock in a clock");
        clock.advanceTime(0.1);
        near(state.getCurrentTime(), 0.35, "advanced through both");
        clock.clear();
        assert(!clock.contains(inner), "cleared");
        clock.advanceTime(0.1);
        near(state.getCurrentTime(), 0.35, "nothing left to advance");
        inner.clear();
        assert(dragonBones.WorldClock.clock instanceof dragonBones.WorldClock, "the global clock");
        assertEq(dragonBones.WorldClock.clock, dragonBones.WorldClock.clock, "one object");
    },

    "pool statics": function () {
        dragonBones.BaseObject.setMaxCount(dragonBones.Bone.getTypeIndex(), 2);
        dragonBones.BaseObject.setMaxCount(0, 5000);
        dragonBones.BaseObject.clearPool(dragonBones.EventObject.getTypeIndex());
        dragonBones.BaseObject.clearPool(0);
    },

    "messages": function () {
        var armature = build(), bone = armature.getBone("arm"), slot = armature.getSlot("torso");
        var t = new dragonBones.Transform(), clock = new dragonBones.WorldClock();
        var A = NAME + "Armature_", B = NAME + "Bone_", S = NAME + "Slot_", T = NAME + "TransformObject_";
        var O = NAME + "BaseObject_", X = NAME + "Transform_", W = NAME + "WorldClock_";
        checkMessages([
            ["getBoneByDisplay x", function () { armature.getBoneByDisplay({}); }, "Invalid Native Object"],
            ["getBoneByDisplay()", function () { armature.getBoneByDisplay(); },
             A + "getBoneByDisplay : wrong number of arguments: 0, was expecting 1"],
            ["getSlotByDisplay 1", function () { armature.getSlotByDisplay(1); }, A + "getSlotByDisplay : Error processing arguments"],
            ["replaceTexture 1", function () { armature.replaceTexture(1); }, A + "replaceTexture : Error processing arguments"],
            ["replaceTexture 2", function () { armature.replaceTexture(null, 1); },
             A + "replaceTexture : wrong number of arguments: 2, was expecting 1"],
            ["invalidUpdate 3", function () { armature.invalidUpdate("hip", true, 1); },
             A + "invalidUpdate : wrong number of arguments: 3, was expecting 0"],
            ["addBone 0", function () { armature.addBone(); }, A + "addBone : wrong number of arguments: 0, was expecting 1"],
            ["addSlot 1", function () { armature.addSlot(slot); }, A + "addSlot : wrong number of arguments: 1, was expecting 2"],
            ["advanceTime NaN", function () { armature.advanceTime(NaN); }, A + "advanceTime : Error processing arguments"],
            ["setCacheFrameRate word", function () { armature.setCacheFrameRate("x"); },
             A + "setCacheFrameRate : Error processing arguments"],
            ["getTypeIndex 1", function () { dragonBones.Armature.getTypeIndex(1); }, A + "getTypeIndex : wrong number of arguments"],
            ["contains 0", function () { bone.contains(); }, B + "contains : wrong number of arguments: 0, was expecting 1"],
            ["contains number", function () { bone.contains(3); }, B + "contains : Error processing arguments"],
            ["contains plain", function () { bone.contains({}); }, "Invalid Native Object"],
            ["setDisplayIndex NaN", function () { slot.setDisplayIndex(NaN); }, S + "setDisplayIndex : Error processing arguments"],
            ["setChildArmature bone", function () { slot.setChildArmature(bone); }, "Invalid Native Object"],
            ["_setParent armature", function () { bone._setParent(armature); }, "Invalid Native Object"],
            ["getParent 1", function () { bone.getParent(1); }, T + "getParent : wrong number of arguments: 1, was expecting 0"],
            ["clearPool 0", function () { dragonBones.BaseObject.clearPool(); }, O + "clearPool : wrong number of arguments"],
            ["setMaxCount 1", function () { dragonBones.BaseObject.setMaxCount(1); }, O + "setMaxCount : wrong number of arguments"],
            ["returnToPool 1", function () { bone.returnToPool(1); },
             O + "returnToPool : wrong number of arguments: 1, was expecting 0"],
            ["setRotation NaN", function () { t.setRotation(NaN); }, X + "setRotation : Error processing arguments"],
            ["normalizeRadian NaN", function () { dragonBones.Transform.normalizeRadian(NaN); },
             X + "normalizeRadian : Error processing arguments"],
            ["normalizeRadian 0", function () { dragonBones.Transform.normalizeRadian(); },
             X + "normalizeRadian : wrong number of arguments"],
            ["clock advance NaN", function () { clock.advanceTime(NaN); }, W + "advanceTime : Error processing arguments"],
            ["clock contains 2", function () { clock.contains(null, null); },
             W + "contains : wrong number of arguments: 2, was expecting 1"],
            ["clock contains plain", function () { clock.contains({}); }, "Invalid Native Object"],
            ["clock contains number", function () { clock.contains(1); }, W + "contains : Error processing arguments"],
            ["bone method on a slot", function () { dragonBones.Bone.prototype.getVisible.call(slot); },
             B + "getVisible : Invalid Native Object"],
            ["slot method on a bone", function () { dragonBones.Slot.prototype.getDisplayIndex.call(bone); },
             S + "getDisplayIndex : Invalid Native Object"]
        ]);
        ["Slot", "TransformObject", "BaseObject"].forEach(function (c) {
            var threw = false;
            try { new dragonBones[c](); } catch (e) { threw = true; }
            assert(threw, "new " + c + " throws a catchable error");
        });
    },

    "cleanup": function () {
        made.forEach(function (armature) { armature.dispose(); });
        made = [];
        forceGC();
    }
};
