// The world restarted by script (__restartVM, from a scheduled callback)
// after that callback changed where files are found: search paths replaced,
// a resolution order, the resource root moved to a folder without the game's
// scripts. Every world runs the host's own scripts (jsb_prepare.js,
// jsb_boot.js) and the game's main.js (the expect file), and keeps the paths
// the world before it left. The restarts run from the fixture's main.js; the
// last world runs these cases.
var cases = {
    "the host's scripts ran": function () {
        assertEq(typeof mx.Class, "function", "mx.Class of jsb_prepare.js");
        assertEq(typeof mx.Node.extend, "function", "classes extend");
        assertEq(typeof mx.log, "function", "mx.log of jsb_boot.js");
    },
    "the paths the last callback left stand": function () {
        var files = mx.FileUtils.getInstance(), paths = files.getSearchPaths();
        assertEq(paths[0].slice(-"/elsewhere/stage3/".length), "/elsewhere/stage3/", "first search path");
        assertEq(paths[paths.length - 1].slice(-"/elsewhere/".length), "/elsewhere/", "the resource root");
        assertEq(files.getSearchResolutionsOrder().join(), "hd/,", "resolution order");
    }
};
