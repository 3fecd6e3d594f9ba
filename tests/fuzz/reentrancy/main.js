// The re-entrancy fuzz game: from a seed (seed.js, written by the runner), it
// builds a scene of every kind of node and widget, gives each every kind of
// callback a script can have, and lets every callback change the world at
// random while the engine is in the middle of its own work: remove itself,
// its parent or anything, add nodes, items, elements and pages, change texts,
// fonts and layouts, run and stop actions, drop references and collect,
// dispatch touches and events, and give numeric setters numbers no game
// would (a clear error is fine). Synthetic touches arrive every frame. After
// FUZZ_FRAMES frames it checks the world is still sound and closes.
// Every change is announced by a "fuzz> " line first, so that a crash names
// what it was doing.

require("harness.js");
require("seed.js");

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var dispatcher = director.getEventDispatcher();
var FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
var WHITE = {r: 255, g: 255, b: 255};
var ODD = [NaN, Infinity, -Infinity, -1, 0, 1e12, -1e12, 1e-40, 0.5, 7, 2147483648, -2147483649, 4294967296];
var TEXTS = ["", "A", "AB BA", "Hello world", "\u00e9\u20ac\ud83d\ude00", "line\nbreak\nmore", "x".repeat(200)];

// A small deterministic generator (a 32-bit mix of the seed).
var rngState = (FUZZ_SEED * 0x9e3779b1) >>> 0;
function rand() {
    rngState = (rngState + 0x6d2b79f5) >>> 0;
    var t = rngState;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
function int(n) { return Math.floor(rand() * n); }
function pick(list) { return list.length ? list[int(list.length)] : null; }
function chance(p) { return rand() < p; }
function odd() { return pick(ODD); }
function anyNumber() { return chance(0.5) ? odd() : int(400) - 50; }

var frame = 0;
function crumb(what) { console.log("fuzz> " + frame + " " + what); }

// ---------------------------------------------------------------------------
// What the game holds: every object it made (as {obj, kind}); a change may
// drop any of them, leaving it to the engine alone.

var pool = [];
var space = null;
var scene = null;
var stats = {built: {}, origins: {}, calls: 0, changes: 0, caught: 0, reported: 0};
var reports = [];
__errorHandler = function (file, line, msg) {
    stats.reported++;
    if (reports.length < 5) reports.push(file + ":" + line + " " + msg);
};

function keep(obj, kind) {
    if (obj) {
        pool.push({obj: obj, kind: kind});
        stats.built[kind] = (stats.built[kind] || 0) + 1;
    }
    return obj;
}
function ofKind(kind) {
    return pool.filter(function (e) { return e.kind === kind; }).map(function (e) { return e.obj; });
}
function anyOf(kind) { return pick(ofKind(kind)); }
function anyNode() {
    var nodes = pool.filter(function (e) { return e.obj instanceof mx.Node; });
    var e = pick(nodes);
    return e ? e.obj : null;
}
// A node in the scene to add to (the scene itself now and then).
function anyParent() {
    if (chance(0.2) || !scene) return scene;
    for (var tries = 0; tries < 4; tries++) {
        var n = anyNode();
        if (n && n.isRunning && n.isRunning() && !(n instanceof mxui.RichText)) return n;
    }
    return scene;
}

// ---------------------------------------------------------------------------
// The callbacks: each reacts with a few seeded changes. Changes nest (a change
// runs callbacks that change again), up to a depth and a budget per frame.

var depth = 0, budget = 0;
function react(origin, self) {
    stats.calls++;
    var kind = origin.replace(/[0-9]+$/, "");
    stats.origins[kind] = (stats.origins[kind] || 0) + 1;
    if (depth >= 3 || budget <= 0 || !chance(0.35)) return;
    depth++;
    try {
        var n = 1 + int(2);
        for (var i = 0; i < n && budget > 0; i++) {
            budget--;
            change(origin, self);
        }
    } finally {
        depth--;
    }
}
function listener(origin) {
    return function (a) { react(origin, this && this !== globalThis ? this : a); };
}

// One change, announced first; what it throws is a clear error, which is fine.
function change(origin, self) {
    var row = pick(CHANGES);
    stats.changes++;
    crumb(origin + " -> " + row[0]);
    try {
        row[1](self);
    } catch (e) {
        stats.caught++;
    }
}

function removeSomehow(n) {
    if (!n || !n.removeFromParent) return;
    if (chance(0.5)) n.removeFromParent(chance(0.5));
    else if (n.getParent && n.getParent()) n.getParent().removeChild(n, chance(0.5));
}

function collect() {
    if (chance(0.3) && typeof compactingGC === "function") compactingGC();
    else if (chance(0.5)) __jsc__.garbageCollect();
    else forceGC();
}

// Names of the numeric-looking setters of an object, along its prototypes.
var setterCache = {};
function settersOf(obj) {
    var proto = Object.getPrototypeOf(obj), key = proto && proto._className;
    if (key && setterCache[key]) return setterCache[key];
    var names = [];
    for (var p = obj; p && p !== Object.prototype; p = Object.getPrototypeOf(p)) {
        Object.getOwnPropertyNames(p).forEach(function (name) {
            if (/^set[A-Z]/.test(name) && names.indexOf(name) < 0 && SKIPPED_SETTERS.indexOf(name) < 0) {
                var d = Object.getOwnPropertyDescriptor(p, name);
                if (d && typeof d.value === "function") names.push(name);
            }
        });
    }
    names.sort();
    if (key) setterCache[key] = names;
    return names;
}
// Setters that take objects or functions the game itself relies on.
var SKIPPED_SETTERS = ["setUserObject", "setUserData", "setScheduler", "setActionManager", "setEventDispatcher",
                       "setGLProgram", "setGLProgramState", "setShaderProgram", "setProgramState"];

function oddArguments() {
    switch (int(5)) {
    case 0: return [odd()];
    case 1: return [odd(), odd()];
    case 2: return [{x: odd(), y: odd()}];
    case 3: return [{width: odd(), height: odd()}];
    default: return [odd(), odd(), odd(), odd()];
    }
}

// ---------------------------------------------------------------------------
// Actions with callbacks inside, of every composite kind.

function makeAction(origin) {
    var call = mx.CallFunc.create(function () { react(origin + ".callfunc", this); });
    var move = mx.MoveBy.create(0.05 + rand() * 0.2, {x: int(40) - 20, y: int(40) - 20});
    var kinds = [
        function () { return mx.Sequence.create(mx.DelayTime.create(rand() * 0.2), call, move); },
        function () { return mx.Spawn.create(call, move, mx.RotateBy.create(0.1, 30)); },
        function () { return mx.Repeat.create(mx.Sequence.create(move, call), 1 + int(4)); },
        function () { return mx.RepeatForever.create(mx.Sequence.create(move, call, move.reverse())); },
        function () { return mx.EaseIn.create(mx.Sequence.create(move, call), 2); },
        function () { return mx.EaseElasticOut.create(mx.Sequence.create(call, move)); },
        function () { return mx.Speed.create(mx.Sequence.create(move, call), 0.5 + rand() * 3); },
        function () { return mx.ActionFloat.create(0.1, 0, 1, function (v) { react(origin + ".float", null); }); },
        function () {
            var other = anyNode() || new mx.Node();
            return mx.Sequence.create(mx.TargetedAction.create(other, mx.Sequence.create(move, call)), mx.FadeOut.create(0.1));
        },
        function () { return mx.Sequence.create(mx.ScaleTo.create(0.1, 2), call, mx.TintBy.create(0.1, 10, 10, 10)); },
        function () { return mx.Sequence.create(mx.DelayTime.create(rand() * 0.3), call, mx.RemoveSelf.create(chance(0.5))); },
        function () { var leader = anyNode(); return leader ? mx.Follow.create(leader) : call; }
    ];
    var action = pick(kinds)();
    if (chance(0.3)) action.setTag(int(4));
    return action;
}

// ---------------------------------------------------------------------------
// Node classes whose overrides react: onEnter, onExit, cleanup, update.

function withOverrides(Base, origin) {
    return Base.extend({
        onEnter: function () { this._super(); react(origin + ".onEnter", this); },
        onExit: function () { react(origin + ".onExit", this); this._super(); },
        cleanup: function () { react(origin + ".cleanup", this); this._super(); },
        update: function (dt) { react(origin + ".update", this); }
    });
}
var FuzzNode = withOverrides(mx.Node, "node");
var FuzzSprite = withOverrides(mx.Sprite, "sprite");
var FuzzLayer = withOverrides(mx.LayerColor, "layer");
var FuzzWidget = withOverrides(mxui.Widget, "widget");

// Schedules, touch and mouse listeners on any node.
function wire(node, origin) {
    if (!node) return node;
    if (chance(0.3) && node.scheduleUpdate) node.scheduleUpdate();
    if (chance(0.4)) node.schedule(function () { react(origin + ".schedule", this); }, chance(0.5) ? 0 : rand() * 0.1);
    if (chance(0.2)) node.scheduleOnce(function () { react(origin + ".scheduleOnce", this); }, rand() * 0.5);
    if (chance(0.3)) {
        var t = mx.EventListenerTouchOneByOne.create();
        t.setSwallowTouches(chance(0.3));
        t.onTouchBegan = function (touch, e) { react(origin + ".touchBegan", node); return chance(0.6); };
        t.onTouchMoved = function () { react(origin + ".touchMoved", node); };
        t.onTouchEnded = function () { react(origin + ".touchEnded", node); };
        t.onTouchCancelled = function () { react(origin + ".touchCancelled", node); };
        dispatcher.addEventListenerWithSceneGraphPriority(t, node);
    }
    if (chance(0.15)) {
        var all = mx.EventListenerTouchAllAtOnce.create();
        all.onTouchesBegan = function () { react(origin + ".touchesBegan", node); };
        all.onTouchesMoved = function () { react(origin + ".touchesMoved", node); };
        all.onTouchesEnded = function () { react(origin + ".touchesEnded", node); };
        dispatcher.addEventListenerWithSceneGraphPriority(all, node);
    }
    if (chance(0.15)) {
        var mouse = mx.EventListenerMouse.create();
        mouse.onMouseDown = function () { react(origin + ".mouseDown", node); };
        mouse.onMouseMove = function () { react(origin + ".mouseMove", node); };
        mouse.onMouseUp = function () { react(origin + ".mouseUp", node); };
        mouse.onMouseScroll = function () { react(origin + ".mouseScroll", node); };
        dispatcher.addEventListenerWithSceneGraphPriority(mouse, node);
    }
    if (chance(0.2)) {
        var custom = mx.EventListenerCustom.create("fuzz-" + int(3), function () { react(origin + ".custom", node); });
        dispatcher.addEventListenerWithSceneGraphPriority(custom, node);
    }
    if (chance(0.3)) node.runAction(makeAction(origin));
    return node;
}

function box(w, h) {
    var b = new FuzzWidget();
    b.ignoreContentAdaptWithSize(false);
    b.setContentSize({width: w, height: h});
    b.setTouchEnabled(chance(0.5));
    b.addTouchEventListener(listener("box.touch"));
    b.addClickEventListener(listener("box.click"));
    return keep(wire(b, "box"), "widget");
}

function letters(label) {
    var count = 1 + int(5);
    for (var i = 0; i < count; i++) {
        var letter = label.getLetter(int(12));
        if (!letter) continue;
        letter.onExit = function () { react("letter.onExit", this); mx.Sprite.prototype.onExit.call(this); };
        if (chance(0.3)) letter.runAction(makeAction("letter"));
        keep(letter, "letter");
    }
}

// ---------------------------------------------------------------------------
// One maker per kind; each adds its object under parent and wires it.

var dbFactory = null, armatureFiles = false;
var MAKERS = {
    node: function () { return keep(wire(new FuzzNode(), "node"), "node"); },
    sprite: function () {
        var s = new FuzzSprite("ball.png");
        return keep(wire(s, "sprite"), "sprite");
    },
    layer: function () {
        var l = new FuzzLayer({r: 10, g: 20, b: 30, a: 255}, 50 + int(100), 50 + int(100));
        return keep(wire(l, "layer"), "layer");
    },
    label: function () {
        var label;
        switch (int(3)) {
        case 0: label = mx.Label.createWithTTF({fontFilePath: FONT, fontSize: 8 + int(20)}, pick(TEXTS)); break;
        case 1: label = mx.Label.createWithBMFont("font.fnt", "ABBA", null); break;
        default: label = mx.Label.createWithSystemFont(pick(TEXTS), "DejaVu Sans", 10 + int(10)); break;
        }
        if (chance(0.5)) label.setDimensions(int(200), int(80));
        wire(label, "label");
        keep(label, "label");
        letters(label);
        return label;
    },
    clipping: function () {
        var stencil = new FuzzSprite("ball.png");
        var clip = mx.ClippingNode.create(stencil);
        clip.setInverted(chance(0.5));
        clip.setAlphaThreshold(rand());
        clip.addChild(new FuzzSprite("btn.png"));
        keep(stencil, "sprite");
        return keep(wire(clip, "clipping"), "clipping");
    },
    menu: function () {
        var items = [];
        var call = function () { react("menu.item", this); };
        items.push(new mx.MenuItemFont("Go", call));
        items.push(new mx.MenuItemLabel(mx.Label.createWithBMFont("font.fnt", "AB", null), call));
        items.push(new mx.MenuItemImage("btn.png", "down.png", call));
        var toggle = new mx.MenuItemToggle(new mx.MenuItemFont("on"), new mx.MenuItemFont("off"));
        toggle.setCallback(call);
        items.push(toggle);
        var menu = new mx.Menu(items[0], items[1], items[2], items[3]);
        if (chance(0.5)) menu.alignItemsVertically(); else menu.alignItemsHorizontallyWithPadding(int(20));
        menu.setPosition(int(480), int(320));
        items.forEach(function (i) { keep(i, "menuitem"); });
        return keep(wire(menu, "menu"), "menu");
    },
    scroll: function () {
        var v = mxui.ScrollView.create();
        v.setContentSize({width: 100 + int(100), height: 100 + int(100)});
        v.setInnerContainerSize({width: 300, height: 400});
        v.setDirection(1 + int(3));
        v.setBounceEnabled(chance(0.5));
        v.setTouchEnabled(true);
        v.addEventListener(listener("scroll.event"));
        v.addTouchEventListener(listener("scroll.touch"));
        for (var i = 0; i < 3; i++) v.addChild(box(40, 40));
        return keep(wire(v, "scroll"), "scroll");
    },
    list: function () {
        var list = mxui.ListView.create();
        list.setContentSize({width: 120, height: 160});
        list.setDirection(1 + int(2));
        list.setItemsMargin(int(10));
        list.setGravity(int(6));
        list.setTouchEnabled(true);
        list.addEventListener(function (sender, type) { react("list.event" + type, sender); });
        mxui.ScrollView.prototype.addEventListener.call(list, listener("list.scroll"));
        if (chance(0.5)) list.setMagneticType(int(7));
        for (var i = 0; i < 4; i++) list.pushBackCustomItem(box(100, 30));
        return keep(wire(list, "list"), "list");
    },
    page: function () {
        var page = mxui.PageView.create();
        page.setContentSize({width: 150, height: 100});
        page.setDirection(1 + int(2));
        page.setTouchEnabled(true);
        page.addEventListener(function (sender, type) { react("page.event" + type, sender); });
        if (chance(0.5)) page.setIndicatorEnabled(true);
        for (var i = 0; i < 3; i++) {
            var p = mxui.Layout.create();
            p.setContentSize({width: 150, height: 100});
            p.addChild(box(20, 20));
            page.addPage(p);
            keep(p, "layout");
        }
        return keep(wire(page, "page"), "page");
    },
    layout: function () {
        var kinds = [mxui.Layout, mxui.HBox, mxui.VBox, mxui.RelativeBox];
        var l = pick(kinds).create();
        l.setContentSize({width: 100 + int(100), height: 100 + int(100)});
        l.setLayoutType(int(4));
        l.setClippingEnabled(chance(0.5));
        l.setBackGroundColorType(int(3));
        for (var i = 0; i < 3; i++) {
            var child = box(20 + int(20), 20);
            if (chance(0.5)) {
                var lp = new mxui.LinearLayoutParameter();
                lp.setGravity(int(7));
                child.setLayoutParameter(lp);
            }
            l.addChild(child);
        }
        return keep(wire(l, "layout"), "layout");
    },
    rich: function () {
        var rt = mxui.RichText.create();
        rt.ignoreContentAdaptWithSize(chance(0.5));
        rt.setContentSize({width: 100 + int(100), height: 60});
        for (var i = 0; i < 4; i++) rt.pushBackElement(makeElement());
        rt.setTouchEnabled(true);
        rt.addTouchEventListener(listener("rich.touch"));
        return keep(wire(rt, "rich"), "rich");
    },
    button: function () {
        var b = mxui.Button.create("btn.png", "down.png");
        b.setTitleText(pick(TEXTS));
        b.setTitleFontSize(8 + int(20));
        b.addTouchEventListener(listener("button.touch"));
        b.addClickEventListener(listener("button.click"));
        b.setPosition(int(480), int(320));
        return keep(wire(b, "button"), "button");
    },
    checkbox: function () {
        var c = mxui.CheckBox.create("btn.png", "ball.png");
        c.addEventListener(listener("checkbox.event"));
        c.setPosition(int(480), int(320));
        return keep(wire(c, "checkbox"), "checkbox");
    },
    slider: function () {
        var s = mxui.Slider.create("bar.png", "ball.png");
        s.addEventListener(listener("slider.event"));
        s.setPosition(int(480), int(320));
        s.setPercent(int(100));
        return keep(wire(s, "slider"), "slider");
    },
    textfield: function () {
        var tf = mxui.TextField.create("name", "DejaVu Sans", 12 + int(10));
        tf.ignoreContentAdaptWithSize(false);
        tf.setContentSize({width: 100, height: 30});
        tf.setPosition(int(480), int(320));
        tf.setMaxLengthEnabled(chance(0.5));
        tf.setMaxLength(int(20));
        tf.setPasswordEnabled(chance(0.3));
        tf.addEventListener(listener("textfield.event"));
        return keep(wire(tf, "textfield"), "textfield");
    },
    text: function () {
        var kinds = [
            function () { return mxui.Text.create(pick(TEXTS), "DejaVu Sans", 10 + int(10)); },
            function () { return mxui.TextBMFont.create("ABBA", "font.fnt"); },
            function () { return mxui.LoadingBar.create("bar.png", int(100)); },
            function () { return mxui.ImageView.create("btn.png"); }
        ];
        var t = pick(kinds)();
        t.setTouchEnabled(chance(0.5));
        t.addTouchEventListener(listener("text.touch"));
        t.setPosition(int(480), int(320));
        return keep(wire(t, "text"), "text");
    },
    control: function () {
        var bg = function () { return new mx.Sprite("bar.png"); };
        var c = chance(0.5) ? mx.ControlSlider.create(bg(), bg(), new mx.Sprite("ball.png"))
                            : mx.ControlButton.create(mx.Label.createWithBMFont("font.fnt", "AB", null), mxui.Scale9Sprite.create("btn.png"));
        var target = {on: function () { react("control.target", c); }};
        c.addTargetWithActionForControlEvents(target, target.on, 0x1ff);
        c.setPosition(int(480), int(320));
        return keep(wire(c, "control"), "control");
    },
    tmx: function () {
        var map = mx.TMXTiledMap.create("map.tmx");
        map.setPosition(int(400), int(300));
        return keep(wire(map, "tmx"), "tmx");
    },
    particles: function () {
        var p = chance(0.5) ? mx.ParticleSystem.create("fire.plist") : mx.ParticleSun.createWithTotalParticles(5 + int(30));
        p.setPosition(int(480), int(320));
        return keep(wire(p, "particles"), "particles");
    },
    spine: function () {
        var s = new sp.SkeletonAnimation("spine/hero.json", "spine/hero.atlas", 0.5 + rand());
        ["setStartListener", "setInterruptListener", "setEndListener", "setDisposeListener",
         "setCompleteListenerNative", "setEventListener"].forEach(function (name) {
            s[name](function () { react("spine." + name, s); });
        });
        s.setAnimation(0, pick(["walk", "jump", "crouch", "flutter"]), chance(0.7));
        if (chance(0.5)) s.addAnimation(1, pick(["walk", "jump"]), false, rand());
        s.setPosition(int(480), int(320));
        return keep(wire(s, "spine"), "spine");
    },
    dragonbones: function () {
        if (!dbFactory) {
            var files = mx.FileUtils.getInstance();
            dbFactory = dragonBones.MXFactory.getFactory();
            dbFactory.parseDragonBonesData(files.getStringFromFile("db/hero.json"));
            dbFactory.parseTextureAtlasData(files.getStringFromFile("db/hero_atlas.json"), "db/hero.png");
        }
        var d = dbFactory.buildArmatureDisplay("hero");
        d.setEventCallback(function (e) { react("dragonbones.callback", d); });
        ["start", "loopComplete", "complete", "fadeIn", "fadeOut", "frameEvent"].forEach(function (type) {
            if (chance(0.5)) d.addEventListener(type, function () { react("dragonbones." + type, d); });
        });
        d.getAnimation().play(pick(["walk", "jump", "wave"]), int(3));
        d.setPosition(int(480), int(320));
        return keep(wire(d, "dragonbones"), "dragonbones");
    },
    armature: function () {
        if (!armatureFiles) {
            mxt.ArmatureDataManager.getInstance().addArmatureFileInfo("armature/hero.json");
            armatureFiles = true;
        }
        var a = mxt.Armature.create("hero");
        var anim = a.getAnimation();
        anim.setMovementEventCallFunc(function (arm, type, id) { react("armature.movement" + type, arm); });
        anim.setFrameEventCallFunc(function (bone) { react("armature.frame", a); });
        anim.play(pick(["walk", "wave"]), -1, int(2));
        a.setPosition(int(480), int(320));
        return keep(wire(a, "armature"), "armature");
    },
    table: function () {
        var cells = 3 + int(30);
        var table = mx.TableView.create({
            numberOfCellsInTableView: function (t) { react("table.count", t); return cells; },
            tableCellSizeForIndex: function (t) { react("table.size", t); return {width: 100, height: 20}; },
            tableCellAtIndex: function (t, i) {
                react("table.cell", t);
                var cell = t.dequeueCell() || new mx.TableViewCell();
                cell.setContentSize({width: 100, height: 20});
                return cell;
            }
        }, {width: 100, height: 100});
        table.setDelegate({
            tableCellHighlight: function (t) { react("table.highlight", t); },
            tableCellUnhighlight: function (t) { react("table.unhighlight", t); },
            tableCellTouched: function (t) { react("table.touched", t); },
            tableCellWillRecycle: function (t) { react("table.recycle", t); },
            scrollViewDidScroll: function (t) { react("table.scroll", t); }
        });
        table.setPosition(int(400), int(250));
        return keep(wire(table, "table"), "table");
    },
    misc: function () {
        var kinds = [
            function () { return mx.ProgressTimer.create(new mx.Sprite("bar.png")); },
            function () { return mx.MotionStreak.create(0.3, 1, 8, WHITE, "ball.png"); },
            function () {
                var p = mx.ParallaxNode.create();
                p.addChild(new FuzzSprite("ball.png"), 1, {x: 0.5, y: 0.5}, {x: 0, y: 0});
                return p;
            },
            function () {
                var d = new mx.DrawNode();
                d.drawDot({x: 0, y: 0}, 5, {r: 255, g: 0, b: 0, a: 255});
                d.drawSegment({x: 0, y: 0}, {x: 20, y: 20}, 2, {r: 0, g: 255, b: 0, a: 255});
                return d;
            }
        ];
        var n = pick(kinds)();
        n.setPosition(int(480), int(320));
        return keep(wire(n, "misc"), "misc");
    },
    physics: function () {
        if (!space) makeSpace();
        var body = space.addBody(new cp.Body(1, 10));
        body.setPosition({x: 200 + int(80), y: 15 + int(60)});
        body.setVelocity({x: int(200) - 100, y: -int(100)});
        var shape = space.addShape(chance(0.5) ? new cp.CircleShape(body, 5 + int(10), {x: 0, y: 0})
                                               : new cp.PolyShape(body, [0, 0, 0, 10 + int(20), 10 + int(20), 0], {x: 0, y: 0}));
        shape.setCollisionType(1 + int(3));
        shape.setElasticity(rand());
        var sprite = new mx.PhysicsSprite("ball.png");
        sprite._setCPBody(body.getHandle());
        keep(body, "body");
        keep(shape, "shape");
        return keep(wire(sprite, "physics"), "physics");
    }
};
var KINDS = [];

function makeElement() {
    switch (int(4)) {
    case 0: return mxui.RichElementText.create(int(9), WHITE, 255, pick(TEXTS), "DejaVu Sans", 8 + int(16));
    case 1: return mxui.RichElementImage.create(int(9), WHITE, 255, "ball.png");
    case 2: return mxui.RichElementNewLine.create(int(9), WHITE, 255);
    default:
        var node = chance(0.5) ? new FuzzNode() : box(10 + int(20), 10);
        node.setContentSize({width: 10 + int(20), height: 10});
        keep(node, "node");
        return mxui.RichElementCustomNode.create(int(9), WHITE, 255, node);
    }
}

function build(kind, parent) {
    var obj = MAKERS[kind]();
    if (obj instanceof mx.Node && parent && !obj.getParent()) parent.addChild(obj, int(5) - 2);
    return obj;
}

// ---------------------------------------------------------------------------
// The changes a callback may make: [name, fn(self)].

function anyWidgetOf(kinds) {
    return anyOf(pick(kinds));
}
var CHANGES = [
    ["remove itself", function (self) { removeSomehow(self); }],
    ["remove its parent", function (self) { if (self && self.getParent) removeSomehow(self.getParent()); }],
    ["remove anything", function () { removeSomehow(anyNode()); }],
    ["removeAllChildren", function (self) {
        var n = chance(0.5) && self && self.removeAllChildren ? self : anyNode();
        if (n) n.removeAllChildrenWithCleanup(chance(0.5));
    }],
    ["add a node of any kind", function (self) {
        build(pick(KINDS), chance(0.3) && self instanceof mx.Node && !(self instanceof mxui.RichText) ? self : anyParent());
    }],
    ["move a node elsewhere", function () {
        var n = anyNode(), to = anyParent();
        if (!n || !to || n === to) return;
        n.retain && n.retain();
        removeSomehow(n);
        to.addChild(n);
        n.release && n.release();
    }],
    ["drop references and collect", function () {
        for (var i = 0; i < 1 + int(6) && pool.length; i++) pool.splice(int(pool.length), 1);
        collect();
    }],
    ["collect", function () { collect(); }],
    ["dispatch a touch", function () { feedTouch(); }],
    ["dispatch a custom event", function () { dispatcher.dispatchCustomEvent("fuzz-" + int(3)); }],
    ["dispatch a mouse event", function () {
        var e = new mx.EventMouse(int(5));
        e.setLocation(int(480), int(320));
        e.setScrollData(odd(), odd());
        dispatcher.dispatchEvent(e);
    }],
    ["remove listeners", function (self) {
        var n = self instanceof mx.Node ? self : anyNode();
        if (n) dispatcher.removeEventListenersForTarget(n, chance(0.5));
    }],
    ["run an action", function (self) {
        var n = chance(0.5) && self instanceof mx.Node ? self : anyNode();
        if (n) n.runAction(makeAction("action"));
    }],
    ["stop actions", function (self) {
        var n = chance(0.5) && self instanceof mx.Node ? self : anyNode();
        if (!n) return;
        if (chance(0.5)) n.stopAllActions(); else n.stopActionByTag(int(4));
    }],
    ["unschedule", function (self) {
        var n = chance(0.5) && self instanceof mx.Node ? self : anyNode();
        if (!n) return;
        if (chance(0.5)) n.unscheduleAllCallbacks(); else n.unscheduleUpdate();
    }],
    ["schedule", function (self) { var n = anyNode(); if (n) wire(n, "late"); }],
    ["pause or resume", function () {
        var n = anyNode();
        if (n) { if (chance(0.5)) n.pause(); else n.resume(); }
    }],
    ["odd number on a setter", function (self) {
        var target = chance(0.4) && self ? self : (pick(pool) || {}).obj;
        if (!target || typeof target !== "object") return;
        var names = settersOf(target);
        var name = pick(names);
        if (!name) return;
        var args = oddArguments();
        crumb("  " + (Object.getPrototypeOf(target)._className || "?") + "." + name + "(" + args.map(String).join(", ") + ")");
        target[name].apply(target, args);
    }],
    ["change a text", function () {
        var t = anyOf(pick(["label", "text", "button", "textfield"]));
        if (!t) return;
        var text = pick(TEXTS);
        if (t.setString) t.setString(text);
        else if (t.setTitleText) t.setTitleText(text);
        if (t.getLetter && chance(0.5)) letters(t);
    }],
    ["change a font", function () {
        var t = anyOf(pick(["label", "text", "button", "textfield"]));
        if (!t) return;
        var size = chance(0.3) ? odd() : 6 + int(40);
        if (t.setTTFConfig && chance(0.5)) t.setTTFConfig({fontFilePath: FONT, fontSize: size, outlineSize: int(3)});
        else if (t.setSystemFontSize) t.setSystemFontSize(size);
        else if (t.setFontSize) t.setFontSize(size);
        else if (t.setTitleFontSize) t.setTitleFontSize(size);
        if (t.setBMFontFilePath && chance(0.3)) t.setBMFontFilePath("font.fnt");
        if (t.enableOutline && chance(0.3)) t.enableOutline({r: 0, g: 0, b: 0, a: 255}, int(4));
        if (t.enableShadow && chance(0.3)) t.enableShadow();
    }],
    ["change a layout type", function () {
        var l = anyOf(pick(["layout", "scroll", "list", "page"]));
        if (!l) return;
        l.setLayoutType(int(4));
        if (chance(0.5)) l.forceDoLayout();
        else if (chance(0.5)) l.requestDoLayout();
    }],
    ["list items", function () {
        var list = anyOf("list");
        if (!list) return;
        switch (int(6)) {
        case 0: list.pushBackCustomItem(box(80, 20)); break;
        case 1: list.insertCustomItem(box(80, 20), int(6)); break;
        case 2: list.removeItem(int(6)); break;
        case 3: list.removeLastItem(); break;
        case 4: list.removeAllItems(); break;
        default: list.jumpToItem(int(6), {x: 0, y: 0}, {x: 0, y: 0}); break;
        }
        if (chance(0.5)) list.doLayout();
    }],
    ["pages", function () {
        var page = anyOf("page");
        if (!page) return;
        switch (int(5)) {
        case 0: var p = mxui.Layout.create(); p.setContentSize({width: 150, height: 100}); page.addPage(p); break;
        case 1: page.removePageAtIndex(int(4)); break;
        case 2: page.removeAllPages(); break;
        case 3: page.scrollToPage(int(4)); break;
        default: page.setCurrentPageIndex(int(4)); break;
        }
    }],
    ["rich text elements", function () {
        var rt = anyOf("rich");
        if (!rt) return;
        switch (int(4)) {
        case 0: rt.pushBackElement(makeElement()); break;
        case 1: rt.insertElement(makeElement(), int(6)); break;
        case 2: rt.removeElement(int(6)); break;
        default: rt.setWrapMode(int(2)); break;
        }
        rt.formatText();
    }],
    ["animations", function () {
        var which = pick(["spine", "dragonbones", "armature"]);
        var n = anyOf(which);
        if (!n) return;
        if (which === "spine") {
            switch (int(4)) {
            case 0: n.setAnimation(int(3), pick(["walk", "jump", "crouch", "flutter"]), chance(0.5)); break;
            case 1: n.clearTracks(); break;
            case 2: n.addAnimation(int(3), "jump", false, rand()); break;
            default: n.update(chance(0.5) ? odd() : 0.1); break;
            }
        } else if (which === "dragonbones") {
            switch (int(4)) {
            case 0: n.getAnimation().play(pick(["walk", "jump", "wave"]), int(3)); break;
            case 1: n.getAnimation().stop(); break;
            case 2: n.dispose(); break;
            default: n.getAnimation().timeScale = odd(); break;
            }
        } else {
            switch (int(3)) {
            case 0: n.getAnimation().play(pick(["walk", "wave"]), int(5) - 1, int(2)); break;
            case 1: n.getAnimation().stop(); break;
            default: n.getAnimation().setSpeedScale(odd()); break;
            }
        }
    }],
    ["text field input", function () {
        var tf = anyOf("textfield");
        if (!tf) return;
        switch (int(4)) {
        case 0: tf.attachWithIME(); break;
        case 1: __ime.insertText(pick(TEXTS), chance(0.5) ? odd() : undefined); break;
        case 2: __ime.deleteBackward(); break;
        default: tf.didNotSelectSelf(); break;
        }
    }],
    ["tile map", function () {
        var map = anyOf("tmx");
        if (!map) return;
        var layer = map.getLayer("ground");
        if (!layer) return;
        if (chance(0.5)) layer.setTileGID(int(6), {x: int(4) - 1, y: int(4) - 1});
        else layer.removeTileAt({x: int(3), y: int(3)});
    }],
    ["particles", function () {
        var p = anyOf("particles");
        if (!p) return;
        switch (int(4)) {
        case 0: p.resetSystem(); break;
        case 1: p.stopSystem(); break;
        case 2: p.setTotalParticles(chance(0.5) ? odd() : int(50)); break;
        default: p.initWithFile("fire.plist"); break;
        }
    }],
    ["re-init", function () {
        var n = anyNode();
        if (!n) return;
        if (n instanceof sp.Skeleton) n.initWithJsonFile("spine/hero.json", "spine/hero.atlas", rand() * 2);
        else if (n instanceof mx.TMXTiledMap) n.initWithTMXFile("map.tmx");
        else if (n instanceof mx.Label) n.setString(pick(TEXTS));
        else if (n instanceof mx.Sprite) n.initWithFile(pick(["ball.png", "btn.png"]));
        else if (n.init) n.init();
    }],
    ["replace the scene", function () {
        if (!chance(0.2)) return;
        var next = new (withOverrides(mx.Scene, "scene"))();
        var moved = anyNode();
        if (moved && moved !== scene) {
            removeSomehow(moved);
            next.addChild(moved);
        }
        director.replaceScene(chance(0.5) ? next : mx.TransitionFade.create(rand() * 0.3, next));
        scene = next;
    }]
];

// ---------------------------------------------------------------------------
// Synthetic input: touches of a few fingers in every phase.

var fingers = {};
function feedTouch() {
    var id = int(3), size = director.getWinSize();
    var x = int(size.width + 40) - 20, y = int(size.height + 40) - 20;
    var code;
    if (!fingers[id]) code = 0;
    else code = pick([1, 1, 1, 2, 3]);
    if (code === 0) fingers[id] = new mx.Touch();
    var t = fingers[id];
    t.setTouchInfo(id, x, size.height - y);
    if (code >= 2) delete fingers[id];
    var e = new mx.EventTouch();
    e.setEventCode(code);
    e.setTouches([t]);
    dispatcher.dispatchEvent(e);
}

// ---------------------------------------------------------------------------
// The frames.

var framesRun = 0;
var cases = {
    "every frame ran": function () { assertEq(framesRun, FUZZ_FRAMES); },
    "every kind was built": function () {
        var missing = KINDS.filter(function (k) { return !stats.built[k]; });
        assertEq(missing.join(","), "");
    },
    "callbacks were called and changed the world": function () {
        assert(stats.calls > 0 && stats.changes > 0, "calls " + stats.calls + ", changes " + stats.changes);
    },
    "the scene graph is walkable and its numbers read back": function () {
        var running = director.getRunningScene();
        assert(running, "a running scene");
        var count = 0;
        (function walk(n, d) {
            count++;
            n.getBoundingBox();
            n.convertToWorldSpace({x: 0, y: 0});
            if (d < 40) n.getChildren().forEach(function (c) { walk(c, d + 1); });
        })(running, 0);
        assert(count > 0, "nodes");
    }
};

function start() {
    scene = new (withOverrides(mx.Scene, "scene"))();
    director.runWithScene(scene);
    // A first scene of every kind, nested at random.
    budget = 0;
    KINDS.forEach(function (kind) {
        crumb("build " + kind);
        try { build(kind, anyParent()); } catch (e) { console.log("cannot build " + kind + ": " + e.message); }
    });
    var driver = function () {
        framesRun++;
        frame = framesRun;
        budget = 40;
        try {
            if (frame === FUZZ_FRAMES) {
                scheduler.unschedule("fuzz-driver", scheduler);
                console.log("seed " + FUZZ_SEED + ": " + stats.calls + " callback calls, " + stats.changes + " changes, " +
                            stats.caught + " refused, " + stats.reported + " reported" +
                            (reports.length ? " (" + reports.join(" | ") + ")" : ""));
                console.log("callbacks heard: " + Object.keys(stats.origins).sort().map(function (k) {
                    return k + "=" + stats.origins[k];
                }).join(" "));
                __runCases(cases);
                return;
            }
            for (var i = 0; i < 1 + int(3); i++) {
                crumb("touch");
                feedTouch();
            }
            if (chance(0.3)) change("frame", null);
            if (chance(0.2)) {
                var kind = pick(KINDS);
                crumb("build " + kind);
                build(kind, anyParent());
            }
            if (space) {
                crumb("space step");
                space.step(1 / 60);
            }
        } catch (e) {
            stats.caught++;
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "fuzz-driver");
}
// The callbacks of some areas live in files of their own; each adds its makers
// to MAKERS and its changes to CHANGES before the game starts.
["fuzz_render.js", "fuzz_physics.js", "fuzz_sockets.js"].forEach(function (file) { require(file); });
KINDS = Object.keys(MAKERS);
start();
