// Run by mxhost, without a window: mx.Follow keeps the followed node at the
// centre of the director's visible area and its layer inside the boundary,
// as it does in a window, although there is no view to give a frame size.
// (window.follow runs the same cases in a 960 x 540 window.)

var director = mx.Director.getInstance();
var cases = {};

// [what, make(followed) -> action, followed position, layer position wanted]
// on the 960 x 540 screen that the director reports without a window.
var rows = [
    ["no boundary: the followed node at the centre", function (f) { return mx.Follow.create(f); },
     [100, 50], [480 - 100, 270 - 50]],
    ["no boundary, with an offset", function (f) { return mx.Follow.createWithOffset(f, 30, -20); },
     [100, 50], [480 - 100 + 30, 270 - 50 - 20]],
    ["a larger world, the node well inside it", function (f) { return mx.Follow.create(f, {x: 0, y: 0, width: 2000, height: 1000}); },
     [1000, 500], [480 - 1000, 270 - 500]],
    ["a larger world, the node near its bottom left corner", function (f) { return mx.Follow.create(f, {x: 0, y: 0, width: 2000, height: 1000}); },
     [30, 40], [0, 0]],
    ["a larger world, the node near its top right corner", function (f) { return mx.Follow.create(f, {x: 0, y: 0, width: 2000, height: 1000}); },
     [1900, 990], [960 - 2000, 540 - 1000]],
    ["a world away from the origin, clamped on one axis", function (f) { return mx.Follow.create(f, {x: 200, y: -300, width: 1600, height: 1200}); },
     [300, 0], [-200, 270]],
    ["a world smaller than the screen sits in its middle", function (f) { return mx.Follow.create(f, {x: 0, y: 0, width: 100, height: 100}); },
     [30, 40], [(960 - 100) / 2, (540 - 100) / 2]]
];

function startFrames() {
    var scene = new mx.Scene();
    var layers = rows.map(function (row) {
        var layer = new mx.Node(), followed = new mx.Node();
        followed.setPosition(row[2][0], row[2][1]);
        layer.addChild(followed);
        scene.addChild(layer);
        layer.runAction(row[1](followed));
        return {layer: layer, followed: followed};
    });
    director.runWithScene(scene);
    var frames = 0, pump = new mx.Node();
    scene.addChild(pump);
    pump.schedule(function () {
        if (++frames < 3) return;
        pump.unscheduleAllCallbacks();
        runChecks(layers);
    }, 0);
}

function runChecks(layers) {
    var windowed = typeof expectWindow !== "undefined" && expectWindow;
    cases[(windowed ? "in a window" : "without a window") + ", the director reports a 960 x 540 screen"] = function () {
        assertEq(director.getOpenGLView() !== null, windowed, "a view");
        var win = director.getWinSize(), visible = director.getVisibleSize(), origin = director.getVisibleOrigin();
        assertEq(JSON.stringify([win.width, win.height]), "[960,540]", "win size");
        assertEq(JSON.stringify([visible.width, visible.height]), "[960,540]", "visible size");
        assertEq(JSON.stringify([origin.x, origin.y]), "[0,0]", "visible origin");
    };
    rows.forEach(function (row, i) {
        cases["Follow: " + row[0]] = function () {
            var p = layers[i].layer.getPosition();
            assertEq(JSON.stringify([p.x, p.y]), JSON.stringify(row[3]), "the layer's position");
        };
    });
    cases["Follow without a boundary shows the followed node at the screen's centre"] = function () {
        var world = layers[0].layer.convertToWorldSpace(layers[0].followed.getPosition());
        assertEq(JSON.stringify([world.x, world.y]), "[480,270]");
    };
    __runCases(cases);
}
