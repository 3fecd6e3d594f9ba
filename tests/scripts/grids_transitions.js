// Grids, grid effects and scene transitions as scripts see them: the
// messages of failing calls, what the natives give back, and a scripted
// scene pair switched by a transition, frame by frame (1/60 s each).

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var frame = function () { return director.getTotalFrames(); };
var size = {width: 4, height: 3};
var trace = [];

var TraceScene = mx.Scene.extend({
    ctor: function (name) { this._super(); this.name = name; },
    onEnter: function () { trace.push(this.name + ".enter@" + frame()); this._super(); },
    onEnterTransitionDidFinish: function () {
        trace.push(this.name + ".enterDone@" + frame());
        this._super();
    },
    onExitTransitionDidStart: function () {
        trace.push(this.name + ".exitStart@" + frame());
        this._super();
    },
    onExit: function () { trace.push(this.name + ".exit@" + frame()); this._super(); },
    cleanup: function () { trace.push(this.name + ".cleanup@" + frame()); this._super(); }
});

var first = new TraceScene("a");
var second = new TraceScene("b");
var transitionStartFrame = -1, switchFrame = -1, midwayRunning = null;

function startFrames() {
    director.runWithScene(first);
    var driver = function () {
        var f = frame();
        if (f === 3) {
            director.replaceScene(mx.TransitionFade.create(1, second));
            transitionStartFrame = f;
        }
        if (f === 20) { forceGC(); midwayRunning = director.getRunningScene(); }
        if (switchFrame < 0 && director.getRunningScene() === second) switchFrame = f;
        if (f === 70) {
            scheduler.unschedule("driver", scheduler);
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}

var cases = {};

cases["the transition switches exactly after its duration, with the events in order"] = function () {
    assert(midwayRunning instanceof mx.TransitionFade, "a fade runs midway");
    // The transition enters in the frame that asked for it and switches 60
    // frames later; the driver, run before the switch, sees it a frame after.
    assertEq(switchFrame, transitionStartFrame + 61, "frame that first sees the incoming scene");
    var s = transitionStartFrame, e = transitionStartFrame + 60;
    var expected = ["a.enter@0", "a.enterDone@0", "a.exitStart@" + s, "b.enter@" + s,
                    "a.exit@" + e, "b.enterDone@" + e, "a.cleanup@" + e];
    assertEq(JSON.stringify(trace), JSON.stringify(expected));
};

function plainScene() { return new mx.Scene(); }

cases["messages of failing calls"] = function () {
    var grid = mx.Grid3D.create(size);
    var nodeGrid = mx.NodeGrid.create();
    var lens = mx.Lens3D.create(1, size, {x: 1, y: 1}, 10);
    var liquid = mx.Liquid.create(1, size, 1, 1);
    var scene = plainScene();
    var fade = mx.TransitionFade.create(1, scene);
    var rows = [
        [function () { new mx.GridBase(); },
         "Constructor for the requested class is not available, please refer to the API reference."],
        [function () { new mx.PageTurn3D(); }, "Constructor for the requested class is not available"],
        [function () { mx.GridBase.create(size, {x: 0, y: 0, width: 1, height: 1}); },
         "js_mirelx_GridBase_create : wrong number of arguments"],
        [function () { mx.Grid3D.create(size, undefined, true); }, "js_mirelx_Grid3D_create : wrong number of arguments"],
        [function () { mx.Grid3D.create(size, {}, true); }, "Invalid Native Object"],
        [function () { grid.setStep({x: "abc", y: 1}); }, "js_mirelx_GridBase_setStep : Error processing arguments"],
        [function () { nodeGrid.getGrid(1); }, "js_mirelx_NodeGrid_getGrid : wrong number of arguments"],
        [function () { nodeGrid.getGridRect(1); },
         "js_mirelx_NodeGrid_getGridRect : wrong number of arguments: 1, was expecting 0"],
        [function () { nodeGrid.setTarget(undefined); }, "js_mirelx_NodeGrid_setTarget : Error processing arguments"],
        [function () { grid.afterDraw(undefined); }, "js_mirelx_GridBase_afterDraw : Error processing arguments"],
        [function () { mx.StopGrid.create(1); }, "js_mirelx_StopGrid_create : wrong number of arguments"],
        [function () { mx.TurnOffTiles.create(1); }, "js_mirelx_TurnOffTiles_create : wrong number of arguments"],
        [function () { mx.TurnOffTiles.create(NaN, size); }, "js_mirelx_TurnOffTiles_create : wrong number of arguments"],
        [function () { mx.Waves3D.create(1, size, 5); }, "js_mirelx_Waves3D_create : wrong number of arguments"],
        [function () { mx.Waves3D.create(1, "s", 5, 40); }, "js_mirelx_Waves3D_create : Error processing arguments"],
        [function () { lens.setConcave(); }, "js_mirelx_Lens3D_setConcave : wrong number of arguments: 0, was expecting 1"],
        [function () { liquid.getAmplitude(1); },
         "js_mirelx_Liquid_getAmplitude : wrong number of arguments: 1, was expecting 0"],
        [function () { mx.Twirl.prototype.setPosition.call(scene, {x: 1, y: 1}); },
         "js_mirelx_Twirl_setPosition : Invalid Native Object"],
        [function () { mx.TransitionCrossFade.create(1); }, "js_mirelx_TransitionCrossFade_create : wrong number of arguments"],
        [function () { mx.TransitionCrossFade.create(1, scene, 3); },
         "js_mirelx_TransitionCrossFade_create : wrong number of arguments"],
        [function () { mx.TransitionScene.create(1, undefined); },
         "js_mirelx_TransitionScene_create : Error processing arguments"],
        [function () { mx.TransitionScene.create(1, {}); }, "Invalid Native Object"],
        [function () { mx.TransitionScene.create("x", {}); }, "Invalid Native Object"],
        [function () { mx.TransitionFade.create(1, scene, 5); }, "js_mirelx_TransitionFade_create : wrong number of arguments"],
        [function () { mx.TransitionFade.create(1, 5); }, "js_mirelx_TransitionFade_create : wrong number of arguments"],
        [function () { mx.TransitionFlipX.create(1, scene, NaN); },
         "js_mirelx_TransitionFlipX_create : wrong number of arguments"],
        [function () { mx.TransitionPageTurn.create(1, scene); },
         "js_mirelx_TransitionPageTurn_create : wrong number of arguments"],
        [function () { mx.TransitionFade.prototype.initWithDuration.call({}, 1, scene); },
         "js_mirelx_TransitionFade_initWithDuration : Invalid Native Object"],
        [function () { fade.finish(1); }, "js_mirelx_TransitionScene_finish : wrong number of arguments: 1, was expecting 0"],
        // The interface's native refuses what does not carry the interface.
        [function () { mx.TransitionEaseScene.prototype.easeActionWithAction.call(fade, null); },
         "js_mirelx_TransitionEaseScene_easeActionWithAction : Invalid Native Object"],
        [function () { mx.TransitionEaseScene.prototype.easeActionWithAction.call(nodeGrid, null); },
         "js_mirelx_TransitionEaseScene_easeActionWithAction : Invalid Native Object"],
        [function () { mx.TransitionEaseScene.prototype.easeActionWithAction.call(grid, null); },
         "js_mirelx_TransitionEaseScene_easeActionWithAction : Invalid Native Object"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
    assertThrows(function () { new mx.TransitionEaseScene(); }, undefined, "abstract");
    assertThrows(function () { new mx.GridAction(); }, undefined, "abstract");
};

cases["grids and grid nodes"] = function () {
    var grid = mx.Grid3D.create(size, {x: 0, y: 0, width: 400, height: 300});
    assert(grid instanceof mx.Grid3D);
    assertEq(JSON.stringify(grid.getGridSize()), JSON.stringify(size));
    assertEq(grid.getStep().x, 100);
    assertEq(mx.TiledGrid3D.create(size) instanceof mx.TiledGrid3D, true);
    // Degenerate sizes make no grid.
    [{width: 0, height: 3}, {width: -1, height: 3}, {width: "x", height: 3}, {width: 300, height: 300}]
        .forEach(function (s) { assertEq(mx.Grid3D.create(s), null, JSON.stringify(s)); });
    assertEq(mx.Grid3D.create(size, null, true) instanceof mx.Grid3D, true, "null texture: a capturing grid");
    var nodeGrid = mx.NodeGrid.create();
    assertEq(nodeGrid.getGrid(), null);
    nodeGrid.setGrid(grid);
    forceGC();
    assertEq(nodeGrid.getGrid(), grid);
    var made = new mx.Grid3D();
    assertEq(made.isActive(), false);
};

cases["grid effects"] = function () {
    assertEq(mx.SplitCols.create(1, 0), null);
    assertEq(mx.Waves3D.create(1, {width: NaN, height: 2}, 1, 1), null);
    var liquid = mx.Liquid.create(1, size, 1, 1);
    liquid.setAmplitude(3);
    assertEq(liquid.getAmplitude(), 3);
    assert(liquid.getGrid() instanceof mx.Grid3D, "mesh effects make a Grid3D");
    assert(mx.ShuffleTiles.create(1, size, 1).getGrid() instanceof mx.TiledGrid3D, "tile effects a TiledGrid3D");
    var delta = mx.ShuffleTiles.create(1, size, 1).getDelta({width: 2, height: 3});
    assertEq(JSON.stringify(delta), JSON.stringify({width: 0, height: 0}), "no order before a start");
    assertEq(mx.FadeOutBLTiles.create(1, size).testFunc({width: 0, height: 0}, 0.25), 1);
    assertEq(mx.FadeOutTRTiles.create(1, size).testFunc({width: 0, height: 0}, 0.5), 0);
    assertEq(mx.FadeOutUpTiles.create(1, size).testFunc({width: 1, height: 3}, 0.5), Math.fround(Math.pow(3 / 1.5, 6)));
    assert(mx.TurnOffTiles.create(2, {width: 8, height: 6}) instanceof mx.TurnOffTiles);
    assert(mx.TurnOffTiles.create(2, {width: 8, height: 6}, 5) instanceof mx.TurnOffTiles);
    assert(mx.PageTurn3D.create(1, size) instanceof mx.PageTurn3D);
    assert(mx.FlipY3D.create(1) instanceof mx.FlipX3D);
    assert(mx.ReuseGrid.create(2.9) instanceof mx.ReuseGrid);
};

cases["transitions"] = function () {
    var scene = plainScene();
    var t = mx.TransitionScene.create(0.3, scene);
    assertEq(t.getDuration(), 0.30000001192092896);
    assertEq(t.getInScene(), scene);
    assertEq(mx.TransitionScene.create(1, null), null, "no incoming scene");
    assertEq(mx.TransitionFade.create(1, director.getRunningScene()), null, "the running scene cannot come in");
    assert(mx.TransitionFade.create(1, scene, {r: 10, g: 20, b: 30}) instanceof mx.TransitionFade);
    assert(mx.TransitionFlipX.create(1, scene, 7) instanceof mx.TransitionFlipX, "any orientation goes through");
    assert(mx.TransitionPageTurn.create(1, scene, "yes") instanceof mx.TransitionPageTurn);
    var slide = mx.TransitionSlideInR.create(1, scene);
    assert(slide.action() instanceof mx.MoveBy);
    assertEq(slide.easeActionWithAction(null), null);
    var fadeTR = mx.TransitionFadeUp.create(1, scene);
    assert(fadeTR.actionWithSize(size) instanceof mx.FadeOutUpTiles);
    var move = mx.MoveBy.create(1, {x: 1, y: 0});
    assertEq(mx.TransitionEaseScene.prototype.easeActionWithAction.call(fadeTR, move), move,
             "a transition carrying the interface goes through");
    var made = new mx.TransitionFade(1, scene);
    assert(made instanceof mx.TransitionFade);
    assertEq(made.initWithDuration(1, scene), true);
    assertEq(made.getInScene(), scene);
};
