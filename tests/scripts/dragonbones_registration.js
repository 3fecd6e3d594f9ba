// The `dragonBones` namespace: its 26 classes with their parents, how each is
// constructed, the prototype markers, and the data fields as accessors.

// [class, script parent, construction, counted, properties in table order]
var census = [
    ["Slot", null, "abstract", false, ["inheritAnimation", "displayController"]],
    ["Matrix", null, "own", false, ["a", "b", "c", "d", "tx", "ty"]],
    ["Transform", null, "own", false, ["x", "y", "skewX", "skewY", "scaleX", "scaleY"]],
    ["BaseObject", null, "abstract", false, []],
    ["Animation", "dragonBones.BaseObject", "own", false, ["timeScale"]],
    ["TextureData", "dragonBones.BaseObject", "abstract", false, []],
    ["MXTextureData", "dragonBones.TextureData", "own", false, []],
    ["BaseFactory", null, "abstract", false, []],
    ["MXFactory", "dragonBones.BaseFactory", "own", false, []],
    ["WorldClock", null, "own", false, []],
    ["DBMXSprite", "mx.Sprite", "unavailable", true, []],
    ["TextureAtlasData", "dragonBones.BaseObject", "abstract", false, []],
    ["MXArmatureDisplay", "mx.Node", "unavailable", true, []],
    ["AnimationState", "dragonBones.BaseObject", "own", false,
     ["displayControl", "additiveBlending", "playTimes", "timeScale", "weight", "autoFadeOutTime", "fadeTotalTime"]],
    ["BoneData", "dragonBones.BaseObject", "own", false, ["name", "parent"]],
    ["ArmatureData", "dragonBones.BaseObject", "own", false, ["frameRate", "name"]],
    ["MXTextureAtlasData", "dragonBones.TextureAtlasData", "own", false, []],
    ["TransformObject", "dragonBones.BaseObject", "abstract", false, ["name", "globalTransformMatrix"]],
    ["MXSlot", "dragonBones.Slot", "own", false, []],
    ["Armature", "dragonBones.BaseObject", "own", false, []],
    ["Bone", "dragonBones.TransformObject", "own", false, []],
    ["SkinData", "dragonBones.BaseObject", "own", false, ["name"]],
    ["EventObject", "dragonBones.BaseObject", "own", false,
     ["type", "name", "armature", "bone", "slot", "animationState"]],
    ["SlotData", "dragonBones.BaseObject", "own", false, ["name", "parent"]],
    ["DragonBonesData", "dragonBones.BaseObject", "own", false, ["name"]],
    ["AnimationData", null, "own", false, ["frameCount", "playTimes", "position", "duration", "fadeInTime", "name"]]
];

var UNAVAILABLE = "Constructor for the requested class is not available, please refer to the API reference.";

function named(path) {
    var at = globalThis;
    path.split(".").forEach(function (p) { at = at[p]; });
    return at;
}

// Everything of the module a restart must give again, as one string.
function moduleShape() {
    return JSON.stringify(census.map(function (row) {
        var cls = dragonBones[row[0]], proto = cls.prototype;
        var props = Object.getOwnPropertyNames(proto).map(function (n) {
            var d = Object.getOwnPropertyDescriptor(proto, n);
            return [n, d.enumerable, d.configurable, typeof d.get, typeof d.set,
                    typeof d.value === "function" ? d.value.length : typeof d.value];
        });
        var statics = Object.getOwnPropertyNames(cls).filter(function (n) { return typeof cls[n] === "function"; });
        return [row[0], proto._className, proto.__is_ref, props, statics.sort()];
    }));
}

var cases = {};

cases["26 classes in the namespace and nothing else"] = function () {
    var names = Object.getOwnPropertyNames(dragonBones).filter(function (n) {
        return typeof dragonBones[n] === "function";
    }).sort();
    assertEq(JSON.stringify(names), JSON.stringify(census.map(function (r) { return r[0]; }).sort()));
};

cases["parents, markers and class names"] = function () {
    census.forEach(function (row) {
        var proto = dragonBones[row[0]].prototype;
        var parent = Object.getPrototypeOf(proto);
        if (row[1]) assert(parent === named(row[1]).prototype, row[0] + " extends " + row[1]);
        else assert(parent === Object.prototype, row[0] + " has no parent");
        assertEq(proto._className, row[0], row[0] + "._className");
        assertEq(proto.__nativeObj, true, row[0] + ".__nativeObj");
        assertEq(proto.__is_ref, row[3], row[0] + ".__is_ref");
    });
};

cases["data fields are enumerable, permanent accessors in table order"] = function () {
    census.forEach(function (row) {
        var proto = dragonBones[row[0]].prototype;
        var accessors = Object.getOwnPropertyNames(proto).filter(function (n) {
            var d = Object.getOwnPropertyDescriptor(proto, n);
            return typeof d.get === "function" && typeof d.set === "function";
        });
        assertEq(JSON.stringify(accessors), JSON.stringify(row[4]), row[0] + " properties");
        row[4].forEach(function (n) {
            var d = Object.getOwnPropertyDescriptor(proto, n);
            assertEq(d.enumerable, true, row[0] + "." + n + " enumerable");
            assertEq(d.configurable, false, row[0] + "." + n + " permanent");
            assert(!delete proto[n] && n in proto, row[0] + "." + n + " cannot be deleted");
        });
    });
};

cases["own, abstract and unavailable construction"] = function () {
    census.forEach(function (row) {
        var cls = dragonBones[row[0]];
        if (row[2] === "own") {
            var made = new cls(1, "two");
            assertEq(made._className, row[0], "new " + row[0]);
            assert(made instanceof cls, row[0] + " instance");
        } else if (row[2] === "abstract") {
            // Catchable: the script goes on after it.
            assertThrows(function () { new cls(); }, row[0] + " is an abstract class: it cannot be constructed",
                         "new " + row[0]);
        } else {
            assertThrows(function () { new cls(); }, UNAVAILABLE, "new " + row[0]);
        }
    });
};

cases["objects made by new are deleted with their script objects"] = function () {
    // Every own class: made, dropped, collected (the address sanitizer sees the deletes).
    for (var round = 0; round < 3; round++) {
        census.forEach(function (row) { if (row[2] === "own") new dragonBones[row[0]](); });
        forceGC();
    }
    var kept = new dragonBones.BoneData();
    kept.name = "kept";
    forceGC();
    assertEq(kept.name, "kept", "a reachable object keeps its native");
};

cases["_ctor of the prototype gets every constructor argument"] = function () {
    var proto = dragonBones.SlotData.prototype, seen = null;
    proto._ctor = function () { seen = [this._className].concat(Array.prototype.slice.call(arguments)); };
    try {
        new dragonBones.SlotData(1, "b", null);
    } finally {
        delete proto._ctor;
    }
    assertEq(JSON.stringify(seen), JSON.stringify(["SlotData", 1, "b", null]));
};

cases["MXSlot inherits Slot's natives, Slot none of BaseObject's"] = function () {
    assert(Object.getPrototypeOf(dragonBones.MXSlot.prototype) === dragonBones.Slot.prototype);
    var chain = [], p = dragonBones.Slot.prototype;
    while (p) { chain.push(p); p = Object.getPrototypeOf(p); }
    assertEq(chain.indexOf(dragonBones.BaseObject.prototype), -1, "BaseObject not on Slot's chain");
    assertEq(chain.indexOf(dragonBones.TransformObject.prototype), -1, "TransformObject not on Slot's chain");
};
