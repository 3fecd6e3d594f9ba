// Bone and skeleton nodes: each displaySkin, addSkin and changeSkins form
// reaches its overload and shows the expected skins; bone trees and maps.

function skin(name) {
    var s = new mx.Sprite();
    s.setName(name);
    s.setContentSize({width: 10, height: 10});
    return s;
}

function names(nodes) { return nodes.map(function (n) { return n.getName(); }).join(); }

// A skeleton with an arm bone holding skins a, b and c (a shown).
function rig() {
    var skeleton = mxt.SkeletonNode.create();
    var arm = mxt.BoneNode.create(30);
    arm.setName("arm");
    skeleton.addChild(arm);
    var a = skin("a"), b = skin("b"), c = skin("c");
    arm.addSkin(a, true);
    arm.addSkin(b, false);
    arm.addSkin(c, false, false);
    return {skeleton: skeleton, arm: arm, a: a, b: b, c: c};
}

// [call, visible skins after it]
var forms = [
    ["addSkin(node, true) then (node, false)", function (r) {}, "a"],
    ["addSkin(node, true, true) hides the others", function (r) { r.arm.addSkin(skin("d"), true, true); }, "d"],
    ["addSkin(node, true, false) keeps the others", function (r) { r.arm.addSkin(skin("d"), true, false); }, "a,d"],
    ["displaySkin(name, true)", function (r) { r.arm.displaySkin("b", true); }, "b"],
    ["displaySkin(name, false)", function (r) { r.arm.displaySkin("c", false); }, "a,c"],
    ["displaySkin(node, true)", function (r) { r.arm.displaySkin(r.c, true); }, "c"],
    ["displaySkin(node, false)", function (r) { r.arm.displaySkin(r.b, false); }, "a,b"],
    ["displaySkin(null, true) takes the name form: no skin has the empty name", function (r) {
        r.arm.displaySkin(null, true);
    }, ""],
    ["displaySkin(7, true) takes the name form", function (r) { r.c.setName("7"); r.arm.displaySkin(7, true); }, "7"],
    ["changeSkins(group)", function (r) {
        r.skeleton.addSkinGroup("blue", {arm: "b"});
        r.skeleton.changeSkins("blue");
    }, "b"],
    ["changeSkins(map)", function (r) { r.skeleton.changeSkins({arm: "c", leg: "x"}); }, "c"],
    ["changeSkins of an unknown group changes nothing", function (r) { r.skeleton.changeSkins("none"); }, "a"],
    ["addSkinGroup(name, null) makes an empty group", function (r) {
        r.skeleton.addSkinGroup("empty", null);
        r.skeleton.changeSkins("empty");
    }, "a"]
];

var cases = {};
forms.forEach(function (row) {
    cases[row[0]] = function () {
        var r = rig();
        row[1](r);
        assertEq(names(r.arm.getVisibleSkins()), row[2]);
    };
});

cases["skins, bones and maps"] = function () {
    var r = rig();
    assertEq(names(r.arm.getSkins()), "a,b,c");
    var hand = mxt.BoneNode.create(), unnamed = mxt.BoneNode.create();
    hand.setName("hand");
    r.arm.addChild(hand);
    r.arm.addChild(unnamed);
    hand.addSkin(skin("h"), true);
    assertEq(names(r.skeleton.getAllSubBones()), "arm,hand,");
    assertEq(names(r.arm.getChildBones()), "hand,");
    assertEq(names(r.skeleton.getAllSubSkins()), "a,b,c,h");
    var map = r.skeleton.getAllSubBonesMap();
    assertEq(Object.keys(map).sort().join(), "arm,hand");
    assert(map.hand === hand, "the bone's own object");
    assert(r.skeleton.getBoneNode("hand") === hand, "found by name");
    assertEq(r.skeleton.getBoneNode("missing"), null);
    assert(hand.getRootSkeletonNode() === r.skeleton, "root skeleton");
    assert(r.arm.getChildBones()[0] instanceof mxt.BoneNode, "bones come as bones");
    r.arm.removeChild(r.b);
    assertEq(names(r.arm.getSkins()), "a,c");
};

cases["visible-skin rect"] = function () {
    var r = rig();
    r.a.setPosition({x: 5, y: 5});
    r.c.setPosition({x: 20, y: 0});
    r.arm.displaySkin(r.c, false);
    var rect = r.arm.getVisibleSkinsRect();
    assertEq(JSON.stringify([rect.x, rect.y, rect.width, rect.height]), JSON.stringify([0, -5, 25, 15]));
};

cases["debug rack settings"] = function () {
    var bone = mxt.BoneNode.create(20);
    assertEq(bone.getDebugDrawLength(), 20);
    bone.setDebugDrawWidth(6);
    assertEq(bone.getDebugDrawWidth(), 6);
    bone.setDebugDrawEnabled(true);
    assertEq(bone.isDebugDrawEnabled(), true);
    bone.setDebugDrawColor({r: 255, g: 0, b: 0, a: 255});
    assertEq(JSON.stringify(bone.getDebugDrawColor()), JSON.stringify({r: 255, g: 0, b: 0, a: 255}));
    bone.setBlendFunc({src: 1, dst: 0});
    assertEq(bone.getBlendFunc().dst, 0);
    var s = skin("s");
    bone.addSkin(s, true);
    assertEq(s.getBlendFunc().dst, 0, "skins take the bone's blend function");
};
