// The `mxt` namespace: its 46 classes with their parents, how each is
// constructed, the four that scripts may extend, the renamed members, and
// how functions are defined (enumerable and permanent).

// [class, parent, construction, own methods (timeline classes only, else -1), statics, counted]
var census = [
    ["BoneNode", "mx.Node", "own", 20, 1, true], ["SkeletonNode", "mxt.BoneNode", "own", 5, 1, true],
    ["Frame", null, "unavailable", 15, 0, true], ["ScaleFrame", "mxt.Frame", "own", 5, 1, true],
    ["ProcessBase", null, "own", -1, 0, true], ["Tween", "mxt.ProcessBase", "own", -1, 1, true],
    ["ContourData", null, "own", -1, 1, true], ["ComAudio", "mx.Component", "own", -1, 1, true],
    ["ActionTimeline", "mx.Action", "own", 32, 1, true], ["InnerActionFrame", "mxt.Frame", "own", 10, 1, true],
    ["ActionTimelineData", null, "own", 3, 1, true], ["MovementData", null, "own", -1, 1, true],
    ["ArmatureDataManager", null, "abstract", -1, 2, true], ["ColorFrame", "mxt.Frame", "own", 2, 1, true],
    ["ZOrderFrame", "mxt.Frame", "own", 2, 1, true], ["Timeline", null, "own", 13, 1, true],
    ["ColliderBody", null, "abstract", -1, 0, true], ["InputDelegate", null, "abstract", -1, 0, false],
    ["ComController", "mx.Component", "own", -1, 1, true], ["DecorativeDisplay", null, "abstract", -1, 1, true],
    ["SkewFrame", "mxt.Frame", "own", 4, 1, true], ["RotationSkewFrame", "mxt.SkewFrame", "own", 0, 1, true],
    ["ColliderFilter", null, "abstract", -1, 0, false], ["VisibleFrame", "mxt.Frame", "own", 2, 1, true],
    ["PositionFrame", "mxt.Frame", "own", 6, 1, true], ["RotationFrame", "mxt.Frame", "own", 2, 1, true],
    ["ColliderDetector", null, "abstract", -1, 1, true], ["BatchNode", "mx.Node", "abstract", -1, 1, true],
    ["ActionObject", null, "own", -1, 0, true], ["Skin", "mx.Sprite", "own", -1, 2, true],
    ["EventFrame", "mxt.Frame", "own", 3, 1, true], ["ComRender", "mx.Component", "own", -1, 1, true],
    ["DisplayManager", null, "own", -1, 1, true], ["ArmatureAnimation", "mxt.ProcessBase", "own", -1, 1, true],
    ["Armature", "mx.Node", "own", -1, 1, true], ["ActionManager", null, "abstract", -1, 2, true],
    ["Bone", "mx.Node", "own", -1, 1, true], ["ComAttribute", "mx.Component", "own", -1, 1, true],
    ["TextureData", null, "own", -1, 1, true], ["BlendFuncFrame", "mxt.Frame", "own", 2, 1, true],
    ["AlphaFrame", "mxt.Frame", "own", 2, 1, true], ["ComExtensionData", "mx.Component", "own", -1, 1, true],
    ["AnimationData", null, "own", -1, 1, true], ["AnchorPointFrame", "mxt.Frame", "own", 2, 1, true],
    ["TextureFrame", "mxt.Frame", "own", 2, 1, true], ["BaseData", null, "own", -1, 1, true]
];
var extendable = ["Armature", "BoneNode", "ComController", "SkeletonNode"];

function named(path) {
    var parts = path.split("."), at = this;
    parts.forEach(function (p) { at = at[p]; });
    return at;
}

// The module's own functions: the framework's `_ctor` (a script function
// that makes `new` take arguments) is not one of them.
function ownFunctions(obj) {
    return Object.getOwnPropertyNames(obj).filter(function (n) {
        return n !== "constructor" && n !== "_ctor" && typeof Object.getOwnPropertyDescriptor(obj, n).value === "function";
    });
}

var cases = {};

cases["46 classes, each under its script name"] = function () {
    assertEq(census.length, 46);
    census.forEach(function (row) { assertEq(typeof mxt[row[0]], "function", row[0]); });
    assertEq(mxt.ActionManagerEx, undefined, "no ActionManagerEx");
    assertEq(mxt.ActionManager.prototype._className, "ActionManagerEx");
};

cases["parent chains"] = function () {
    census.forEach(function (row) {
        var proto = Object.getPrototypeOf(mxt[row[0]].prototype);
        if (row[1]) assert(proto === named(row[1]).prototype, row[0] + " extends " + row[1]);
        else assert(proto === Object.prototype, row[0] + " has no parent");
    });
};

cases["prototype markers"] = function () {
    census.forEach(function (row) {
        var p = mxt[row[0]].prototype;
        assertEq(p.__nativeObj, true, row[0] + ".__nativeObj");
        assertEq(p.__is_ref, row[5], row[0] + ".__is_ref");
        if (row[0] !== "ActionManager") assertEq(p._className, row[0], row[0] + "._className");
    });
};

cases["method and static tables of the timeline classes"] = function () {
    census.forEach(function (row) {
        if (row[3] >= 0) assertEq(ownFunctions(mxt[row[0]].prototype).length, row[3], row[0] + " methods");
        var statics = Object.getOwnPropertyNames(mxt[row[0]]).filter(function (n) {
            return typeof mxt[row[0]][n] === "function" && n !== "extend";
        });
        if (row[3] >= 0) assertEq(statics.length, row[4], row[0] + " statics");
    });
};

cases["every function is enumerable and permanent"] = function () {
    census.forEach(function (row) {
        [mxt[row[0]].prototype, mxt[row[0]]].forEach(function (target) {
            ownFunctions(target).forEach(function (name) {
                if (name === "extend") return;
                var d = Object.getOwnPropertyDescriptor(target, name);
                assert(d.enumerable, row[0] + "." + name + " enumerable");
                assert(!d.configurable, row[0] + "." + name + " permanent");
                assert(delete target[name] === false || target[name], row[0] + "." + name + " stays");
            });
        });
    });
};

cases["extend on exactly four classes"] = function () {
    census.forEach(function (row) {
        var own = Object.prototype.hasOwnProperty.call(mxt[row[0]], "extend");
        assertEq(own, extendable.indexOf(row[0]) >= 0, row[0] + ".extend");
        if (own) assert(mxt[row[0]].extend === mx.Class.extend, row[0] + ".extend is mx.Class.extend");
    });
};

cases["renamed members"] = function () {
    var t = mxt.ActionTimeline.create();
    assertEq(typeof t.isAnimationInfoExists, "function");
    assertEq(t.IsAnimationInfoExists, undefined);
    assertEq(mxt.ActionTimeline.prototype.isAnimationInfoExists.length, 1);
};

cases["construction: own, abstract and unavailable"] = function () {
    census.forEach(function (row) {
        var C = mxt[row[0]];
        if (row[2] === "own") {
            var o = new C();
            assert(o instanceof C, "new mxt." + row[0]);
        } else if (row[2] === "abstract") {
            var caught = false;
            try { new C(); } catch (e) { caught = true; }
            assert(caught, "new mxt." + row[0] + " throws a catchable error");
        }
    });
    assertThrows(function () { new mxt.Frame(); },
                 "Constructor for the requested class is not available, please refer to the API reference.");
    var a = mxt.AlphaFrame.create();
    a.setAlpha(9);
    assertEq(new mxt.AlphaFrame().getAlpha(), 255);
    assertEq(a.getAlpha(), 9);
};

cases["_ctor gets the constructor's arguments, and its throw makes new throw"] = function () {
    var seen = null;
    mxt.Timeline.prototype._ctor = function (a, b) { seen = [a, b]; };
    try {
        var t = new mxt.Timeline(1, 2);
        assert(t instanceof mxt.Timeline);
        assertEq(JSON.stringify(seen), "[1,2]");
        mxt.Timeline.prototype._ctor = function () { throw new Error("ctor boom"); };
        assertThrows(function () { new mxt.Timeline(); }, "ctor boom");
    } finally {
        delete mxt.Timeline.prototype._ctor;
    }
    assert(new mxt.Timeline() instanceof mxt.Timeline, "plain new still works");
};

cases["script subclasses through extend and ctor"] = function () {
    var MyBone = mxt.BoneNode.extend({
        ctor: function (len) { this._super(); this.len = len; },
        size: function () { return this.len; }
    });
    var b = new MyBone(12);
    assertEq(b.size(), 12);
    b.setDebugDrawLength(12);
    assertEq(b.getDebugDrawLength(), 12);
    var MySkeleton = mxt.SkeletonNode.extend({ ctor: function () { this._super(); } });
    var s = new MySkeleton();
    s.addChild(b);
    assertEq(s.getAllSubBones()[0], b);
};

cases["inherited members"] = function () {
    var f = mxt.RotationSkewFrame.create();
    f.setSkewX(30);
    assertEq(f.getSkewX(), 30);
    var s = mxt.SkeletonNode.create();
    ownFunctions(mxt.BoneNode.prototype).forEach(function (name) {
        assertEq(typeof s[name], "function", "SkeletonNode answers " + name);
    });
};
