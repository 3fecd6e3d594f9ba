// The first world records the module's shape and restarts; the second
// compares its own with it, then runs the cases.
require("harness.js");
require("test.js");

var files = mx.FileUtils.getInstance();
var recorded = files.getWritablePath() + "dragonbones_shape.json";
if (!files.isFileExist(recorded)) {
    files.writeStringToFile(moduleShape(), recorded);
    var scene = new mx.Scene(), ticker = new mx.Node();
    scene.addChild(ticker);
    mx.Director.getInstance().runWithScene(scene);
    ticker.schedule(function () {
        ticker.unscheduleAllCallbacks();
        __restartVM();
    }, 0);
} else {
    cases["the same classes, tables and markers after a restart"] = function () {
        assertEq(moduleShape(), files.getStringFromFile(recorded));
    };
    __runCases(cases);
}
