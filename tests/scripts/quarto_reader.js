// Scene files read from script: the tree and its values, callbacks reaching
// the owner, list contents in file order, sequences played over fixed-step
// frames (easing, completion, chaining, auto-play, keyframe callbacks) and
// the messages of misuse.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var scene = new mx.Scene();

function read(name, owner) {
    var reader = mx._Reader.create();
    var root = owner === undefined ? reader.load("scenes/" + name) : reader.load("scenes/" + name, owner);
    return {reader: reader, root: root, manager: reader.getAnimationManager()};
}

function names(nodes) { return nodes.map(function (n) { return n.getName(); }).join(","); }
function near(a, b, tolerance, what) { assert(Math.abs(a - b) <= tolerance, (what || "") + ": " + a + " is not " + b); }

var cases = {};

cases["the tree has its classes and property values"] = function () {
    var r = read("tree.json", {});
    assert(r.root instanceof mx.Node, "root is a node");
    assertEq(r.root.getName(), "root");
    assertEq(r.root.getChildrenCount(), 5);
    var plain = r.root.getChildByName("plain"), layer = r.root.getChildByName("layer");
    var tint = r.root.getChildByName("tint"), ghost = r.root.getChildByName("ghost");
    var menu = r.root.getChildByName("menu");
    var classes = [[layer, mx.Layer, "Layer"], [tint, mx.LayerColor, "LayerColor"], [ghost, mx.Sprite, "Sprite"],
                   [menu, mx.Menu, "Menu"], [menu.getChildByName("play"), mx.MenuItem, "MenuItem"]];
    classes.forEach(function (c) { assert(c[0] instanceof c[1], c[2]); });
    var values = [
        ["position x", plain.getPositionX(), 10], ["position y", plain.getPositionY(), 20],
        ["rotation", plain.getRotation(), 30], ["scale x", plain.getScaleX(), 2], ["scale y", plain.getScaleY(), 3],
        ["anchor x", plain.getAnchorPoint().x, 0], ["anchor y", plain.getAnchorPoint().y, 1],
        ["tag", plain.getTag(), 7], ["visible", plain.isVisible(), false], ["z order", plain.getLocalZOrder(), 4],
        ["skew x", layer.getSkewX(), 5], ["skew y", layer.getSkewY(), 6],
        ["red", tint.getColor().r, 255], ["green", tint.getColor().g, 128], ["blue", tint.getColor().b, 0],
        ["opacity", tint.getOpacity(), 100], ["width", tint.getContentSize().width, 40],
        ["height", tint.getContentSize().height, 30], ["sprite x", ghost.getPositionX(), 1],
        ["root width", r.root.getContentSize().width, 480]];
    values.forEach(function (v) { assertEq(v[1], v[2], v[0]); });
};

cases["owner and document lists fill in file order"] = function () {
    var r = read("tree.json", {});
    var lists = [
        ["owner callback names", r.reader.getOwnerCallbackNames().join(","), "a:b:"],
        ["owner callback nodes", names(r.reader.getOwnerCallbackNodes()), "odd"],
        ["owner outlet names", r.reader.getOwnerOutletNames().join(","), "plainNode,tintLayer"],
        ["owner outlet nodes", names(r.reader.getOwnerOutletNodes()), "plain,tint"],
        ["document callback names", r.manager.getDocumentCallbackNames().join(","), "onPlay:,onQuit:"],
        ["document callback nodes", names(r.manager.getDocumentCallbackNodes()), "play,quit"],
        ["document outlet names", r.manager.getDocumentOutletNames().join(","), "docLayer"],
        ["document outlet nodes", names(r.manager.getDocumentOutletNodes()), "layer"],
        ["controller", r.manager.getDocumentControllerName(), "TreeController"],
        ["managers", r.reader.getAnimationManagersForNodes().length, 1],
        ["managed roots", names(r.reader.getNodesWithAnimationManagers()), "root"]];
    lists.forEach(function (l) { assertEq(l[1], l[2], l[0]); });
};

cases["each menu callback calls its own owner function, colons stripped"] = function () {
    var calls = [];
    var owner = {onPlay: function () { calls.push(["onPlay", this === owner]); },
                 onQuit: function () { calls.push(["onQuit", this === owner]); },
                 ab: function () { calls.push(["ab", this === owner]); }};
    var r = read("tree.json", owner);
    forceGC();
    var menu = r.root.getChildByName("menu");
    ["quit", "play", "odd", "play"].forEach(function (n) { menu.getChildByName(n).activate(); });
    assertEq(JSON.stringify(calls), JSON.stringify([["onQuit", true], ["onPlay", true], ["ab", true], ["onPlay", true]]));
};

cases["without an object owner, or once it is collected, callbacks fire nothing"] = function () {
    var fired = 0;
    var noOwner = read("tree.json");
    noOwner.root.getChildByName("menu").getChildByName("play").activate();
    var r = read("tree.json", {onPlay: function () { fired++; }});
    forceGC();
    r.root.getChildByName("menu").getChildByName("play").activate();
    assertEq(fired, 0);
};

cases["resolution scale multiplies positions and sizes"] = function () {
    mx._Reader.setResolutionScale(2);
    var root = mx._Reader.create().load("scenes/scaled.json");
    mx._Reader.setResolutionScale(1);
    assertEq(root.getPositionX(), 20);
    assertEq(root.getPositionY(), 40);
    assertEq(root.getContentSize().width, 10);
};

cases["refused files give null"] = function () {
    var reader = mx._Reader.create();
    ["cycle.json", "missing.json"].forEach(function (f) { assertEq(reader.load("scenes/" + f), null, f); });
    assertEq(mx._Reader.loadScene.call(reader, "scenes/cycle.json"), null);
    assert(mx._Reader.loadScene.call(reader, "scenes/scaled.json") instanceof mx.Scene, "a scene");
};

cases["misuse reports the specified messages"] = function () {
    var reader = mx._Reader.create();
    var manager = new mx.QuartoAnimationManager();
    var rows = [
        ["loadScene without a reader", function () { mx._Reader.loadScene("scenes/scaled.json"); }, "Invalid Native Object"],
        ["load without arguments", function () { reader.load(); },
         "js_mirelx_QRTReader_readNodeGraphFromFile : wrong number of arguments: 0, was expecting 1 to 3"],
        ["load with four", function () { reader.load("a", {}, {width: 1, height: 1}, 4); },
         "js_mirelx_QRTReader_readNodeGraphFromFile : wrong number of arguments: 4, was expecting 1 to 3"],
        ["loadScene without arguments", function () { mx._Reader.loadScene.call(reader); },
         "js_mirelx_QRTReader_createSceneWithNodeGraphFromFile : wrong number of arguments: 0, was expecting 1 to 3"],
        ["loadScene with an owner without native", function () { mx._Reader.loadScene.call(reader, "x", {}); },
         "Invalid Native Object"],
        ["setCompletedAnimationCallback()", function () { manager.setCompletedAnimationCallback(); },
         "js_mirelx_QRTAnimationManager_setCompletedAnimationCallback : wrong number of arguments: 0"],
        ["reader from a number", function () { new mx._Reader(5); },
         "js_mirelx_quarto_QRTReader_constructor : wrong number of arguments"],
        ["reader from two", function () { new mx._Reader(null, null); },
         "js_mirelx_quarto_QRTReader_constructor : wrong number of arguments"],
        ["setResolutionScale()", function () { mx._Reader.setResolutionScale(); },
         "js_mirelx_quarto_QRTReader_setResolutionScale : wrong number of arguments"],
        ["setSequences(5)", function () { manager.setSequences(5); },
         "js_mirelx_quarto_QRTAnimationManager_setSequences : Error processing arguments"],
        ["setDelegate(a node)", function () { manager.setDelegate(new mx.Node()); },
         "js_mirelx_quarto_QRTAnimationManager_setDelegate : Error processing arguments"]];
    rows.forEach(function (row) { assertThrows(row[1], row[2], row[0]); });
};

cases["a reader from a null source is a working default reader"] = function () {
    var reader = new mx._Reader(null);
    assert(reader.load("scenes/scaled.json") instanceof mx.Node, "reads");
    assertEq(reader.readUTF8(), "");
    assertEq(reader.readCallbackKeyframesForSeq(null), false);
    new mx.QuartoAnimationManager().setDelegate(null);
    assertEq(new mx.QuartoAnimationManager().getRunningSequenceName(), null);
};

// Cases played over frames: start() at the first frame, sample() at every frame, check() at the end.
var timed = [];

timed.push({
    name: "a sequence moves a node with its keyframe easing; keyframe callbacks reach setCallFunc",
    start: function () {
        var r = this.r = read("anim.json", {});
        scene.addChild(r.root);
        this.mover = r.root.getChildByName("mover");
        this.xs = [];
        this.beats = 0;
        var self = this;
        assertEq(r.manager.getKeyframeCallbacks().join(","), "owner:beat");
        r.manager.setCallFunc(mx.CallFunc.create(function () { self.beats++; self.xAtBeat = self.mover.getPositionX(); }),
                              "owner:beat");
        r.manager.runAnimationsForSequenceNamed("move");
        assertEq(r.manager.getRunningSequenceName(), "move");
    },
    sample: function () { this.xs.push(this.mover.getPositionX()); },
    check: function () {
        // The samples follow 100 t^2 at the frame times, whatever frame the run began on.
        var dt = director.getAnimationInterval(), xs = this.xs, best = -1;
        for (var offset = -2; offset <= 2 && best < 0; offset++) {
            var fits = true;
            for (var i = 0; i < xs.length; i++) {
                var t = (i + offset) * dt;
                if (t > 0.05 && t < 0.95 && Math.abs(xs[i] - 100 * t * t) > 0.05) fits = false;
            }
            if (fits) best = offset;
        }
        assert(best >= -2, "eased samples " + xs.slice(0, 40).join(" "));
        assertEq(xs[xs.length - 1], 100, "ends at the last keyframe");
        assertEq(this.beats, 1, "keyframe callback");
        near(this.xAtBeat, 25, 3.5, "the callback keyframe comes half way (within a frame)");
        assertEq(this.r.manager.getLastCompletedSequenceName(), "move");
    }
});

timed.push({
    name: "completion and chaining fire once each with the target as this",
    start: function () {
        var r = this.r = read("anim.json", {});
        scene.addChild(r.root);
        var target = this.target = {tag: "target"};
        var calls = this.calls = [];
        r.manager.setCompletedAnimationCallback(target, function () {
            calls.push([this === target, r.manager.getLastCompletedSequenceName()]);
        });
        forceGC();
        r.manager.runAnimationsForSequenceNamedTweenDuration("first", 0);
    },
    sample: function () {},
    check: function () {
        assertEq(JSON.stringify(this.calls), JSON.stringify([[true, "first"], [true, "second"]]));
        assertEq(this.r.root.getChildByName("mover").getOpacity(), 255, "the first sequence's track ran");
    }
});

timed.push({
    name: "a completion this that is not an object is passed as undefined",
    start: function () {
        var r = this.r = read("anim.json", {});
        scene.addChild(r.root);
        var seen = this.seen = [];
        r.manager.setCompletedAnimationCallback(5, function () { "use strict"; seen.push(this); });
        r.manager.runAnimationsForSequenceIdTweenDuration(2, 0);
    },
    sample: function () {},
    check: function () { assertEq(this.seen.length, 1); assertEq(this.seen[0], undefined); }
});

timed.push({
    name: "the auto-play sequence runs by itself",
    start: function () {
        this.root = read("autoplay.json").root;
        scene.addChild(this.root);
        this.angles = [];
    },
    sample: function () { this.angles.push(this.root.getRotation()); },
    check: function () {
        assert(this.angles.some(function (a) { return a > 10 && a < 80; }), "turns over time");
        assertEq(this.angles[this.angles.length - 1], 90);
    }
});

function startFrames() {
    director.runWithScene(scene);
    var frame = 0, kEnd = 100;
    var driver = function () {
        frame++;
        if (frame === 2) {
            timed.forEach(function (t) {
                try { t.start(); } catch (e) { t.failed = e; }
                cases[t.name] = function () { if (t.failed) throw t.failed; t.check(); };
            });
        } else if (frame > 2 && frame < kEnd) {
            timed.forEach(function (t) { if (!t.failed) t.sample(); });
        }
        if (frame === kEnd) {
            scheduler.unschedule("quarto-driver", scheduler);
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "quarto-driver");
}
