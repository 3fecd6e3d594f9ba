// Restarts the world three times, each time from a scheduled callback that
// changes where files are found first; the paths the world before left say
// which world this is.
require("harness.js");
var files = mx.FileUtils.getInstance();
var stage = 0;
files.getSearchPaths().forEach(function (path) {
    var m = /\/stage([0-9])\/$/.exec(path);
    if (m) stage = Number(m[1]);
});
console.log("world " + (stage + 1) + ": mx.Class " + typeof mx.Class + ", mx.log " + typeof mx.log);
var changes = [
    function () { files.setSearchPaths(["stage1/"]); },
    function () {
        files.setSearchResolutionsOrder(["hd/"]);
        files.setSearchPaths(["stage2/", "/"]);
    },
    function () {
        var main = files.fullPathForFilename("main.js");
        files.setDefaultResourceRootPath(main.slice(0, main.lastIndexOf("/") + 1) + "elsewhere/");
        files.setSearchPaths(["stage3/"]);
    }
];
if (stage < changes.length) {
    var scene = new mx.Scene(), node = new mx.Node();
    scene.addChild(node);
    mx.Director.getInstance().runWithScene(scene);
    node.scheduleOnce(function () {
        changes[stage]();
        __restartVM();
    }, 0);
} else {
    require("test.js");
    __runCases(cases);
}
