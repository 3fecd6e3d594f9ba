// A JSON file nested 120,000 deep (240 KB) through every reader that takes
// JSON from a file or a script: each refuses it with one log line naming the
// file, and the host goes on (the nesting would overflow a recursive parser).
// The asynchronous armature load is held by the engine's armature tests.

var manager = mxt.ArmatureDataManager.getInstance();
var deepText = new Array(120001).join("[") + new Array(120001).join("]");
var cases = {};

cases["a skeleton file gives an inert node"] = function () {
    var node = new sp.SkeletonAnimation("deep.json", "tiny.atlas");
    assertEq(node.getSkeleton(), null);
};

cases["an armature file is not added"] = function () {
    manager.addArmatureFileInfo("deep.json");
    assertEq(manager.getArmatureData("deep"), null);
};

cases["component attributes are refused"] = function () {
    assertEq(mxt.ComAttribute.create().parse("deep.json"), false);
};

cases["an action file from script text is refused"] = function () {
    var message = messageOf(function () {
        mxt.ActionManager.getInstance().initWithDictionaryEx("deep_actions.json", deepText, new mx.Node(), 2);
    });
    assert(/initWithDictionaryEx/.test(message), message);
};

cases["a shipped manifest leaves the manager without one"] = function () {
    var am = mx.AssetsManager.create("deep.manifest", "store");
    var local = am.getLocalManifest();
    assert(local === null || !local.isLoaded(), "not loaded");
};

cases["a scene file gives no node"] = function () {
    assertEq(mx._Reader.create().load("deep.json"), null);
};
