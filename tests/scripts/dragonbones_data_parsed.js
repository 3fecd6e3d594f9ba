// Parsed data through the data-class natives: lookups by name, one script
// object per native, natives the runtime keeps, and objects of data the
// runtime has let go (removed, or its factory collected).

var db = dragonBones;
var TEXT = mx.FileUtils.getInstance().getStringFromFile("hero.json");

function parsed(factory) {
    var data = factory.parseDragonBonesData(TEXT, "heroes");
    assert(data, "parsed");
    return data;
}

var cases = {};

cases["lookups by name"] = function () {
    var data = parsed(new db.MXFactory()), hero = data.getArmature("hero");
    assertEq(data.name, "heroData");
    assertEq(JSON.stringify(data.getArmatureNames()), '["hero","sword"]');
    assertEq(hero.name, "hero");
    assertEq(hero.frameRate, 10);
    // [what, found, expected name or null]
    [["bone", hero.getBone("arm"), "arm"], ["slot", hero.getSlot("cape"), "cape"],
     ["skin", hero.getSkin("gold"), "gold"], ["animation", hero.getAnimation("jump"), "jump"],
     ["default skin", hero.getDefaultSkin(), ""], ["missing bone", hero.getBone("tail"), null],
     ["missing armature", data.getArmature("villain"), null]].forEach(function (row) {
        assertEq(row[1] === null ? null : row[1].name, row[2], row[0]);
    });
    var jump = hero.getAnimation("jump");
    assertEq(jump.playTimes, 2);
    assertEq(jump.frameCount, 4);
    assertEq(jump.duration, Math.fround(0.4), "seconds, read as the float it is");
    assertEq(jump.getBoneTimeline("body"), null, "no timeline for a bone the animation leaves alone");
};

cases["one script object per native"] = function () {
    var hero = parsed(new db.MXFactory()).getArmature("hero");
    assert(hero.getBone("arm") === hero.getBone("arm"), "getBone twice");
    assert(hero.getBone("arm").parent === hero.getBone("body"), "a bone's parent");
    assertEq(hero.getBone("root").parent, null, "a root bone");
    assert(hero.getSlot("arm").parent === hero.getBone("arm"), "a slot's bone");
    var timeline = hero.getAnimation("jump").getBoneTimeline("hand");
    assertEq(timeline._className, "BoneTimelineData");
    assert(timeline === hero.getAnimation("jump").getBoneTimeline("hand"), "the same timeline");
};

cases["the runtime's natives outlive their script objects"] = function () {
    var factory = new db.MXFactory(), hero = parsed(factory).getArmature("hero");
    (function () { var b = hero.getBone("body"); b.name = "torso"; })();
    forceGC();
    assertEq(hero.getBone("body").name, "torso", "same native, not deleted");
    assert(factory.getDragonBonesData("heroes"), "the factory holds the data");
};

cases["removed data leaves its objects invalid"] = function () {
    var factory = new db.MXFactory(), data = parsed(factory), hero = data.getArmature("hero");
    var bone = hero.getBone("arm"), walk = hero.getAnimation("walk"), timeline = walk.getBoneTimeline("arm");
    factory.removeDragonBonesData("heroes");
    checkMessages([
        ["data", function () { return data.name; }, "js_mirelx_dragonbones_DragonBonesData_get_name : Invalid Native Object"],
        ["armature", function () { hero.getBone("arm"); }, "js_mirelx_dragonbones_ArmatureData_getBone : Invalid Native Object"],
        ["bone", function () { bone.parent = null; }, "js_mirelx_dragonbones_BoneData_set_parent : Invalid Native Object"],
        ["animation", function () { return walk.duration; }, "js_mirelx_dragonbones_AnimationData_get_duration : Invalid Native Object"],
        ["as an argument", function () { new db.BoneData().parent = bone; }, "Invalid Native Object"]
    ]);
    assert(timeline !== null, "the timeline was handed out before");
};

cases["a collected factory takes its data with it"] = function () {
    var hero = (function () { return parsed(new db.MXFactory()).getArmature("hero"); })();
    forceGC();
    assertThrows(function () { return hero.name; }, "Invalid Native Object");
    // Parsing again reuses pooled objects: nothing of the old pairings remains.
    var again = parsed(new db.MXFactory()).getArmature("hero");
    assertEq(again.getBone("arm").name, "arm");
};
