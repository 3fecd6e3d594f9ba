// Misuse of dragonBones objects: objects used after the runtime let go of
// them (dispose, returnToPool, clearPool, reset, kept event objects),
// script-made objects handed to the runtime and then collected, and wrong
// arguments. Each gives a catchable error or null, never a crash.

var DATA = JSON.stringify({
    frameRate: 10, name: "misuseTest", version: "5.5",
    armature: [{
        type: "Armature", frameRate: 10, name: "man",
        bone: [{name: "root"}, {name: "body", parent: "root"}, {name: "arm", parent: "body"}],
        slot: [{name: "torso", parent: "body"}, {name: "weapon", parent: "arm"}],
        skin: [{name: "", slot: [{name: "weapon", display: [{type: "armature", name: "sword"}]}]}],
        animation: [{name: "walk", duration: 4, playTimes: 0,
                     frame: [{duration: 2, events: [{name: "step", bone: "body"}]}, {duration: 2}]}]
    }, {
        type: "Armature", frameRate: 10, name: "sword", bone: [{name: "blade"}], slot: [], skin: [],
        animation: [{name: "swing", duration: 2, playTimes: 0}]
    }]
});

var factory = dragonBones.MXFactory.getFactory();
assert(factory.parseDragonBonesData(DATA, "misuseTest"), "the test data parses");
function build() { return factory.buildArmature("man", "misuseTest"); }
var NAME = "js_mirelx_dragonbones_";
var DB = dragonBones;

// Every call on a stale object fails with its native's "Invalid Native Object".
function expectStale(rows) {
    checkMessages(rows.map(function (row) {
        return [row[0], row[1], NAME + row[2] + " : Invalid Native Object"];
    }));
}

var cases = {
    "objects after dispose": function () {
        var armature = build(), bone = armature.getBone("arm"), slot = armature.getSlot("torso");
        var animation = armature.getAnimation(), state = animation.play("walk");
        var matrix = bone.globalTransformMatrix, child = armature.getSlot("weapon").getChildArmature();
        armature.dispose();
        DB.BaseObject.clearPool(0);
        expectStale([
            ["armature", function () { armature.getName(); }, "Armature_getName"],
            ["armature advance", function () { armature.advanceTime(0.1); }, "Armature_advanceTime"],
            ["armature pool call", function () { armature.returnToPool(); }, "BaseObject_returnToPool"],
            ["child armature", function () { child.getName(); }, "Armature_getName"],
            ["bone", function () { bone.getVisible(); }, "Bone_getVisible"],
            ["bone parent", function () { bone.getParent(); }, "TransformObject_getParent"],
            ["slot", function () { slot.getDisplayIndex(); }, "Slot_getDisplayIndex"],
            ["animation", function () { animation.isPlaying(); }, "Animation_isPlaying"],
            ["state", function () { state.getName(); }, "AnimationState_getName"],
            ["matrix of a released bone", function () { return matrix.tx; }, "Matrix_get_tx"],
            ["second dispose", function () { armature.dispose(); }, "Armature_dispose"]
        ]);
        var again = build();
        assertEq(again.getName(), "man", "the pool serves a new armature");
        assert(again !== armature, "a new script object for a reused native");
        again.dispose();
    },

    "read-only properties without their object": function () {
        var armature = build(), bone = armature.getBone("arm");
        armature.dispose();
        DB.BaseObject.clearPool(0);
        function read(cls, name, self) {
            return function () { return Object.getOwnPropertyDescriptor(DB[cls].prototype, name).get.call(self); };
        }
        expectStale([
            ["global of a released bone", function () { return bone.global; }, "TransformObject_getGlobal"],
            ["origin of a released bone", function () { return bone.origin; }, "TransformObject_getOrigin"],
            ["offset of a released bone", function () { return bone.offset; }, "TransformObject_getOffset"],
            ["animations of a plain object", read("ArmatureData", "animations", {}), "ArmatureData_get_animations"],
            ["bones of a number", read("ArmatureData", "bones", 3), "ArmatureData_get_bones"],
            ["skins of a bone", read("ArmatureData", "skins", bone), "ArmatureData_get_skins"],
            ["slots of a plain object", read("ArmatureData", "slots", {}), "ArmatureData_get_slots"],
            ["armature names of a plain object", read("DragonBonesData", "armatureNames", {}),
             "DragonBonesData_get_armatureNames"]
        ]);
    },

    "returnToPool and clearPool": function () {
        var armature = build(), bone = armature.getBone("arm");
        bone.returnToPool();
        expectStale([["pooled bone", function () { bone.getArmature(); }, "TransformObject_getArmature"]]);
        assertEq(armature.getBone("arm"), null, "the armature let go of it");
        DB.BaseObject.clearPool(DB.Bone.getTypeIndex());
        armature.advanceTime(0.1);
        // Script-made objects returned to the pool: the pool owns them now.
        var made = [new DB.Bone(), new DB.Armature(), new DB.AnimationState(), new DB.EventObject(), new DB.Animation()];
        made.forEach(function (o) { o.returnToPool(); });
        made.forEach(function (o) {
            assertEq(messageOf(function () { o.getClassTypeIndex(); }),
                     NAME + "BaseObject_getClassTypeIndex : Invalid Native Object", "pooled " + o._className);
        });
        made = null;
        forceGC();
        DB.BaseObject.clearPool(0);
        var disposed = new DB.Armature();
        disposed.dispose();
        disposed = null;
        forceGC();
        DB.BaseObject.clearPool(0);
        armature.dispose();
    },

    "states after reset and reuse": function () {
        var armature = build(), animation = armature.getAnimation();
        var first = animation.fadeIn("walk");
        animation.reset();
        var second = animation.fadeIn("walk");
        assert(first !== second, "a released state is not handed out again as its old object");
        expectStale([["released state", function () { first.getName(); }, "AnimationState_getName"],
                     ["released state field", function () { return first.weight; }, "AnimationState_get_weight"]]);
        assertEq(second.getName(), "walk");
        armature.dispose();
    },

    "kept event objects": function () {
        var display = factory.buildArmatureDisplay("man", "misuseTest");
        var kept = [], names = [];
        display.addEventListener("frameEvent", function (e) {
            names.push(e.name + ":" + (e.bone ? e.bone.name : "-") + ":" + e.armature.getName() + ":" +
                       e.animationState.getName());
            kept.push(e);
        });
        display.getAnimation().play("walk");
        for (var i = 0; i < 12; i++) display.armature().advanceTime(0.1);
        assert(names.length >= 2, "events arrived: " + names.length);
        assertEq(names[0], "step:body:man:walk");
        kept.forEach(function (e) {
            expectStale([["kept name", function () { return e.name; }, "EventObject_get_name"],
                         ["kept armature", function () { return e.armature; }, "EventObject_get_armature"],
                         ["kept index", function () { e.getClassTypeIndex(); }, "BaseObject_getClassTypeIndex"]]);
        });
        display.dispose();
        kept = null;
        forceGC();
    },

    "script-made objects handed to the runtime, then collected": function () {
        var armature = build();
        (function () {
            var bone = new DB.Bone();
            bone.name = "tail";
            armature.addBone(bone, "body");
            var child = new DB.Armature();
            armature.getSlot("torso").setChildArmature(child);
            var loose = new DB.Bone();
            loose._setArmature(armature);
            var event = new DB.EventObject();
            event.armature = new DB.Armature();
        })();
        forceGC();
        assertEq(armature.getBone("tail").name, "tail", "the runtime's bone outlived its script object");
        armature.advanceTime(0.1);
        armature.dispose();
        forceGC();
        DB.BaseObject.clearPool(0);
        forceGC();
    },

    "a script-made event object forgets what the runtime let go": function () {
        var armature = build(), event = new DB.EventObject();
        var state = armature.getAnimation().play("walk");
        event.armature = armature;
        event.bone = armature.getBone("arm");
        event.slot = armature.getSlot("torso");
        event.animationState = state;
        assertEq(event.bone.name, "arm", "the event names the bone while it lives");
        armature.dispose();
        DB.BaseObject.clearPool(0);
        forceGC();
        ["armature", "bone", "slot", "animationState"].forEach(function (field) {
            assertEq(event[field], null, "the event's " + field + " once released");
        });
    },

    "wrong objects as arguments": function () {
        var armature = build(), bone = armature.getBone("arm"), slot = armature.getSlot("torso");
        var clock = new DB.WorldClock(), event = new DB.EventObject();
        var state = armature.getAnimation().play("walk");
        // [what, call(x) ] for natives taking an object (null allowed)
        var calls = [
            ["addBone", function (x) { armature.addBone(x); }, "Armature_addBone"],
            ["addSlot", function (x) { armature.addSlot(x, "body"); }, "Armature_addSlot"],
            ["removeBone", function (x) { armature.removeBone(x); }, "Armature_removeBone"],
            ["removeSlot", function (x) { armature.removeSlot(x); }, "Armature_removeSlot"],
            ["_bufferAction", function (x) { armature._bufferAction(x); }, "Armature__bufferAction"],
            ["contains", function (x) { bone.contains(x); }, "Bone_contains"],
            ["setChildArmature", function (x) { slot.setChildArmature(x); }, "Slot_setChildArmature"],
            ["_setArmature", function (x) { bone._setArmature(x); }, "TransformObject__setArmature"],
            ["_setParent", function (x) { bone._setParent(x); }, "TransformObject__setParent"],
            // Clocks hold armatures and clocks only: another class is a wrong argument.
            ["clock contains", function (x) { clock.contains(x); }, "WorldClock_contains", "@ : Error processing arguments"]
        ];
        // [what, value, expected message; the native's name replaces @; foreign: the call's own message if it has one]
        var values = [
            ["plain object", {}, "Invalid Native Object"],
            ["foreign class", state, "Invalid Native Object", true],
            ["a matrix", new DB.Matrix(), "Invalid Native Object", true],
            ["an engine node", new mx.Node(), "Invalid Native Object", true],
            ["number", 3, "@ : Error processing arguments"],
            ["string", "arm", "@ : Error processing arguments"],
            ["undefined", undefined, "@ : Error processing arguments"]
        ];
        var rows = [];
        calls.forEach(function (c) {
            values.forEach(function (v) {
                var expected = (v[3] && c[3]) || v[2];
                rows.push([c[0] + " with " + v[0], function () { c[1](v[1]); }, expected.replace("@", NAME + c[2])]);
            });
            rows.push([c[0] + " with null", function () { c[1](null); }, "(no error)"]);
        });
        checkMessages(rows);
        checkMessages([
            ["event bone number", function () { event.bone = 3; }, NAME + "EventObject_set_bone : Error processing new value"],
            ["event bone plain", function () { event.bone = {}; }, "Invalid Native Object"],
            ["event slot foreign", function () { event.slot = bone; }, "Invalid Native Object"],
            ["foreign this", function () { DB.Armature.prototype.getName.call(bone); }, NAME + "Armature_getName : Invalid Native Object"],
            ["number this", function () { DB.Bone.prototype.getVisible.call(3); }, NAME + "Bone_getVisible : Invalid Native Object"]
        ]);
        armature.dispose();
    }
};
