// The data classes of `dragonBones`: field setters by kind, the fixed
// messages, lookups, the result classes without script names, and who owns
// a native (script-made, handed to the runtime, released by the runtime).

var db = dragonBones;
var NEW_VALUE = " : Error processing new value";
var INVALID = "Invalid Native Object";
var BAD = {};  // an object without a native

function setter(cls, field) { return "js_mirelx_dragonbones_" + cls + "_set_" + field; }

// [class, field, made by, [value written, value read back | message]...]
// A message row also checks the old value is kept.
var kinds = [
    ["AnimationData", "position", function () { return new db.AnimationData(); },  // float
     [[undefined, NEW_VALUE], ["2.5", 2.5], [NaN, NEW_VALUE], ["abc", NEW_VALUE], [BAD, NEW_VALUE],
      [null, 0], [true, 1], [0.1, Math.fround(0.1)], [-3, -3]]],
    ["ArmatureData", "frameRate", function () { return new db.ArmatureData(); },  // unsigned
     [[undefined, NEW_VALUE], ["24", 24], [NaN, NEW_VALUE], ["x", NEW_VALUE], [null, 0], [true, 1],
      [2.5, 2], [-1, 4294967295]]],
    ["ColorTransform", "redOffset", function () { return db.SlotData.generateColor(); },  // int
     [[undefined, NEW_VALUE], ["-7", -7], [NaN, NEW_VALUE], [null, 0], [-1.5, -1], [4294967295, -1]]],
    ["AnimationState", "additiveBlending", function () { return new db.AnimationState(); },  // bool
     [[undefined, false], ["2.5", true], [NaN, false], [null, false], ["", false], [BAD, true], [1, true],
      [0, false]]],
    ["BoneData", "name", function () { return new db.BoneData(); },  // string
     [[undefined, ""], ["2.5", "2.5"], [3, "3"], [true, "true"], [null, ""], [BAD, NEW_VALUE], [NaN, "NaN"]]]
];

function kindCase(row) {
    return function () {
        var obj = row[2](), failures = [];
        row[3].forEach(function (step) {
            var before = obj[row[1]], got;
            try {
                obj[row[1]] = step[0];
                got = obj[row[1]];
            } catch (e) {
                got = "throws " + e.message;
                if (obj[row[1]] !== before && !(before !== before)) failures.push(String(step[0]) + ": old value lost");
            }
            var want = typeof step[1] === "string" && step[1] === NEW_VALUE ?
                "throws " + setter(row[0], row[1]) + NEW_VALUE : step[1];
            if (got !== want && !(got !== got && want !== want))
                failures.push(String(step[0]) + ": expected " + JSON.stringify(want) + " got " + JSON.stringify(got));
        });
        if (failures.length) throw new Error(failures.join("; "));
    };
}

var cases = {};
kinds.forEach(function (row) { cases["setter of a " + row[0] + "." + row[1] + " field"] = kindCase(row); });

cases["object fields: null clears, foreign and bare objects are refused"] = function () {
    [["BoneData", new db.BoneData()], ["SlotData", new db.SlotData()]].forEach(function (pair) {
        var obj = pair[1], parent = new db.BoneData();
        obj.parent = parent;
        assert(obj.parent === parent, pair[0] + ": one script object per native");
        checkMessages([
            [pair[0] + " bare object", function () { obj.parent = BAD; }, INVALID],
            [pair[0] + " foreign class", function () { obj.parent = new db.SkinData(); }, INVALID],
            [pair[0] + " number", function () { obj.parent = 3; }, setter(pair[0], "parent") + NEW_VALUE],
            [pair[0] + " undefined", function () { obj.parent = undefined; }, setter(pair[0], "parent") + NEW_VALUE]
        ]);
        assert(obj.parent === parent, pair[0] + ": refused values keep the old one");
        obj.parent = null;
        assertEq(obj.parent, null, pair[0] + " cleared");
    });
};

cases["a parent handed to the runtime outlives its script object"] = function () {
    var child = new db.BoneData();
    (function () { var p = new db.BoneData(); p.name = "root"; child.parent = p; })();
    forceGC();
    assertEq(child.parent.name, "root");
};

cases["the global matrix is copied, never shared"] = function () {
    var bone = new db.Bone(), m = new db.Matrix();
    m.a = 2; m.tx = 5;
    bone.globalTransformMatrix = m;
    var held = bone.globalTransformMatrix;
    assert(held !== m, "a matrix of the bone's own");
    assertEq(held.a, 2); assertEq(held.tx, 5);
    m.a = 9;
    m = null;
    forceGC();
    assertEq(bone.globalTransformMatrix.a, 2, "unchanged by the given matrix and its collection");
    checkMessages([["null", function () { bone.globalTransformMatrix = null; },
                    setter("TransformObject", "globalTransformMatrix") + NEW_VALUE],
                   ["transform", function () { bone.globalTransformMatrix = new db.Transform(); }, INVALID]]);
};

cases["fixed messages"] = function () {
    var ad = new db.ArmatureData(), dd = new db.DragonBonesData();
    var nameGetter = Object.getOwnPropertyDescriptor(db.BoneData.prototype, "name").get;
    var nameSetter = Object.getOwnPropertyDescriptor(db.BoneData.prototype, "name").set;
    checkMessages([
        ["getter on a bare object", function () { nameGetter.call({}); },
         "js_mirelx_dragonbones_BoneData_get_name : Invalid Native Object"],
        ["setter on another class", function () { nameSetter.call(new db.SkinData(), "x"); },
         "js_mirelx_dragonbones_BoneData_set_name : Invalid Native Object"],
        ["method count", function () { ad.getBone(); },
         "js_mirelx_dragonbones_ArmatureData_getBone : wrong number of arguments: 0, was expecting 1"],
        ["static count", function () { db.BoneData.getTypeIndex(1); },
         "js_mirelx_dragonbones_BoneData_getTypeIndex : wrong number of arguments"],
        ["maker count", function () { db.SlotData.generateColor(1); },
         "js_mirelx_dragonbones_SlotData_generateColor : wrong number of arguments"],
        ["number argument", function () { dd.addArmature(3); },
         "js_mirelx_dragonbones_DragonBonesData_addArmature : Error processing arguments"],
        ["bare object argument", function () { dd.addArmature(BAD); }, INVALID],
        ["foreign class argument", function () { dd.addArmature(new db.BoneData()); }, INVALID],
        ["method on a bare object", function () { db.ArmatureData.prototype.getSkin.call({}, "x"); },
         "js_mirelx_dragonbones_ArmatureData_getSkin : Invalid Native Object"]
    ]);
};

cases["type indexes"] = function () {
    var seen = {};
    ["DragonBonesData", "ArmatureData", "BoneData", "SlotData", "SkinData", "AnimationData"].forEach(function (n) {
        var index = db[n].getTypeIndex();
        assertEq(db[n].getTypeIndex(), index, n + " stable");
        assert(index > 0 && !(index in seen), n + " distinct");
        seen[index] = n;
    });
    assertEq(new db.AnimationData().getClassTypeIndex(), db.AnimationData.getTypeIndex());
};

cases["armatures added to a data set become the runtime's"] = function () {
    var dd = new db.DragonBonesData(), ad = new db.ArmatureData(), twin = new db.ArmatureData();
    ad.name = twin.name = "hero";
    dd.addArmature(ad);
    dd.addArmature(twin);  // refused: the name is taken
    dd.addArmature(null);  // refused too
    assert(dd.getArmature("hero") === ad, "the same script object back");
    assertEq(dd.getArmature("nobody"), null);
    assertEq(JSON.stringify(dd.getArmatureNames()), '["hero"]');
    // The data set goes and takes its armature with it; the refused twin stays the script's.
    dd = null;
    forceGC();
    assertThrows(function () { return ad.name; }, "js_mirelx_dragonbones_ArmatureData_get_name : Invalid Native Object");
    assertEq(twin.name, "hero");
};

cases["regions made by an atlas are the script's until added"] = function () {
    var atlas = new db.MXTextureAtlasData(), region = atlas.generateTexture(), spare = atlas.generateTexture();
    assertEq(region._className, "MXTextureData");
    atlas.addTexture(region);
    atlas.addTexture(spare);  // refused: same (empty) name
    assert(atlas.getTexture("") === region);
    assertEq(atlas.getTexture("none"), null);
    atlas = null;
    forceGC();
    assertThrows(function () { new db.MXTextureAtlasData().addTexture(region); }, INVALID, "pooled with its atlas");
    assertEq(spare._className, "MXTextureData");
    spare = null;
    forceGC();
};

cases["colours and rectangles: hidden classes, the script's own"] = function () {
    var colour = db.SlotData.generateColor(), rect = db.TextureData.generateRectangle();
    assertEq(colour._className, "ColorTransform");
    assertEq(colour.alphaMultiplier, 1);
    assertEq(rect._className, "Rectangle");
    rect.width = 12;
    assertEq(rect.width, 12);
    assert(db.SlotData.generateColor() !== colour, "a new colour each call");
    assert(!("ColorTransform" in db) && !("Rectangle" in db) && !("BoneTimelineData" in db), "no script names");
    for (var i = 0; i < 50; i++) { db.SlotData.generateColor(); db.TextureData.generateRectangle(); }
    forceGC();
    assertEq(colour.alphaMultiplier, 1, "a kept colour survives");
};

cases["lookups of an empty armature find nothing"] = function () {
    var ad = new db.ArmatureData(), anim = new db.AnimationData();
    ["getBone", "getAnimation", "getSlot", "getSkin"].forEach(function (m) { assertEq(ad[m]("x"), null, m); });
    assertEq(ad.getDefaultSkin(), null);
    assertEq(ad.getDefaultAnimation(), null);
    assertEq(anim.getBoneTimeline("nobody"), null);
};

cases["a data set keeps the armature whose script object was collected"] = function () {
    var dd = new db.DragonBonesData();
    (function () {
        var ad = new db.ArmatureData();
        ad.name = "kept";
        ad.frameRate = 12;
        dd.addArmature(ad);
    })();
    forceGC();
    var again = dd.getArmature("kept");
    assertEq(again.name, "kept");
    assertEq(again.frameRate, 12);
};
