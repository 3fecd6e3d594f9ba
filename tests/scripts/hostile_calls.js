// Every native function of every bound class and namespace, called with
// hostile argument lists: as a static, on its prototype with a plain `this`
// (and with objects of other classes, bare `new` objects and destroyed
// ones), on real instances, and every bound class as a constructor with and
// without `new`. A call may return or throw a catchable error; a crash, a
// sanitizer report, a hang or an uncatchable stop fails the run.
//
// The sweep runs in chunks (sweep_chunk.js, written by prepare.sh from
// MX_SWEEP_CHUNK="index/count"), each in a host of its own; before each
// function a "sweep> " line names the chunk and the function, so that the
// last such line of a run that died names what killed it. Functions that
// write files run too: the game directory they resolve against is a
// throwaway folder of the test.

require("bound_world.js");

// Calls over kSlowMs are listed (the aim: none, under the sanitizer too);
// one over kHangMs fails the run. Only the second is a verdict: a loaded
// machine may stretch a legal call over the first.
var kSlowMs = 10000, kHangMs = 60000;
var slowCalls = [], hungCalls = [];

function noop() {}

var sparse = [];
sparse.length = 5e6;
// Its string form would be the engine's own join over 5e6 holes (a second
// each under the sanitizer) wherever a string is expected; the array walkers
// of the bindings still see all of its length.
sparse.toString = function () { return "sparse"; };
// A million elements: the walkers of the bindings see them all; its string
// form is short for the same reason as the sparse one's.
var big = [];
for (var bi = 0; bi < 1e6; bi++) big.push(bi & 0xff);
big.toString = function () { return "big"; };
var hugeString = "h".repeat(1 << 20);
function thrower(what) { return function () { throw new Error("hostile " + what); }; }
// Conversions to number or string throw.
var throwingValue = {valueOf: thrower("valueOf"), toString: thrower("toString")};
// Every property a conversion might read throws.
var throwingGetters = {};
["x", "y", "z", "w", "width", "height", "r", "g", "b", "a", "src", "dst", "length", "0", "1", "name", "url", "type",
 "tag", "points", "vertices", "color", "key", "value", "valueOf", "toString", "toJSON"].forEach(function (key) {
    Object.defineProperty(throwingGetters, key, {get: thrower("getter " + key), enumerable: true});
});
// Every trap throws.
var throwingProxy = new Proxy({}, {
    get: thrower("get trap"), set: thrower("set trap"), has: thrower("has trap"), ownKeys: thrower("ownKeys trap"),
    getOwnPropertyDescriptor: thrower("descriptor trap"), defineProperty: thrower("define trap"),
    deleteProperty: thrower("delete trap"), getPrototypeOf: thrower("prototype trap"),
    setPrototypeOf: thrower("set prototype trap"), isExtensible: thrower("extensible trap"),
    preventExtensions: thrower("prevent trap")});
var throwingArrayProxy = new Proxy([1, 2, 3], {get: thrower("array get trap"), has: thrower("array has trap")});
var symbol = Symbol("hostile");
var bigint = BigInt(7);
var floats = new Float32Array(16), noBytes = new Uint8Array(0), ints = new Int32Array(1000);
var buffer = new ArrayBuffer(8);
var cyclic = {name: "cyclic", x: 1, y: 2};
cyclic.self = cyclic;
cyclic.list = [cyclic, cyclic];

// Objects of bound classes, given where another class is expected; filled in
// before the sweep (see makeWrongObjects).
var wrongRef = null, wrongPlain = null, wrongAction = null;

function argumentLists() {
    return [
        [], [null], [undefined], [NaN], [-1], [1e308], [""], [{}], [sparse], [cyclic], [noop],
        [wrongRef], [wrongPlain],
        [null, null], [-1, -1], [NaN, NaN, NaN], [1e308, -1e308, 1e308, -1e308],
        ["", {}, -1], [{}, "", null, NaN], [wrongRef, wrongRef, wrongRef], [noop, noop],
        [sparse, -1], [cyclic, cyclic, noop], [-1, "", null, noop, {}, NaN],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [throwingValue], [throwingGetters], [throwingProxy], [throwingArrayProxy], [big], [hugeString],
        [symbol], [bigint], [floats], [noBytes], [ints], [buffer],
        [throwingValue, throwingValue, throwingValue], [throwingGetters, throwingGetters], [throwingProxy, -1, ""],
        [symbol, bigint, noop], [big, big], [floats, ints, floats, ints], [hugeString, hugeString],
        [1, throwingValue], [1, 2, throwingValue, throwingGetters]
    ];
}

var stats = {calls: 0, threw: 0, skipped: 0};

function timed(entry, run) {
    var start = Date.now();
    try {
        return run();
    } catch (e) {
        stats.threw++;
        return undefined;
    } finally {
        var took = Date.now() - start;
        var what = entry.label + "." + entry.key + " took " + took + " ms";
        if (took > kSlowMs) slowCalls.push(what);
        if (took > kHangMs) hungCalls.push(what);
    }
}

function call(fn, self, args, entry) {
    stats.calls++;
    return timed(entry || {label: "?", key: "?"}, function () { return fn.apply(self, args); });
}

// A few of the lists, for objects the native must refuse before it reads its arguments.
function shortLists() {
    return [[], [-1], [wrongRef], [null, null], ["", {}, -1], [throwingValue, throwingProxy]];
}

function describe(v) {
    try { return typeof v === "symbol" ? "symbol" : String(v).slice(0, 20); } catch (e) { return "(no string)"; }
}

function sweep(entry, selves, lists) {
    if (skipReason(entry.label, entry.key)) {
        stats.skipped++;
        return [];
    }
    var results = [];
    trace(entry);
    (lists || argumentLists()).forEach(function (args) {
        if (TRACE > 1) console.log("sweep>> " + args.length + " " + describe(args[0]));
        selves.forEach(function (self) {
            var r = call(entry.fn, self, args, entry);
            if (isBoundObject(r)) results.push(r);
        });
    });
    return results;
}

// A bare `new` object of one class of each namespace besides mx, and one of
// a script subclass, given as `this` to the methods of every other class.
function foreignObjects(w) {
    var foreign = [];
    ["mxui.", "mxt.", "sp.", "dragonBones.", "cp."].forEach(function (prefix) {
        w.classes.some(function (c) {
            if (c.label.indexOf(prefix) !== 0) return false;
            try {
                var o = new c.C();
                if (o && typeof o === "object") {
                    foreign.push(o);
                    return true;
                }
            } catch (e) {}
            return false;
        });
    });
    var Sub = mx.Node.extend({ctor: function () { this._super(); }});
    foreign.push(new Sub());
    return foreign;
}

// An object of the class of proto after every way a script ends one
// (release, destroy, dispose, returnToPool); null when none can be made.
var destroyed = new Map();
function destroyedOf(proto) {
    if (destroyed.has(proto)) return destroyed.get(proto);
    var o = null;
    try {
        o = new proto.constructor();
        if (!o || typeof o !== "object") o = null;
    } catch (e) {}
    if (o) {
        ["release", "destroy", "dispose", "returnToPool"].forEach(function (end) {
            try { if (typeof o[end] === "function") o[end](); } catch (e) {}
        });
    }
    destroyed.set(proto, o);
    return o;
}

function makeWrongObjects() {
    wrongRef = new mx.Node();
    wrongPlain = mx.FileUtils.getInstance();
    wrongAction = mx.MoveBy.create(1, {x: 1, y: 1});
}

var cases = {
    "an engine object is never used as one of another class": function () {
        var node = new mx.Node(), data = new mx.ParticleData(), files = mx.FileUtils.getInstance();
        var table = [
            ["setDelegate(node)", function () { mx.FileUtils.setDelegate(node); }, "Error processing arguments"],
            ["setDelegate(particle data)", function () { mx.FileUtils.setDelegate(data); }, "Error processing arguments"],
            ["file lookup on a node", function () { files.fullPathForFilename.call(node, "main.js"); }, "Invalid Native Object"],
            ["file data on a node", function () { files.getDataFromFile.call(node, "main.js"); }, "Invalid Native Object"],
            ["search paths on particle data", function () { files.getSearchPaths.call(data); }, "Invalid Native Object"],
            ["node method on the file utilities", function () { node.getPosition.call(files); }, "Invalid Native Object"],
            ["node method on particle data", function () { node.setRotation.call(data, 1); }, "Invalid Native Object"],
            ["particle data as a child", function () { node.addChild(data); }, "wrong number of arguments"],
            ["particle data as a stencil", function () { new mx.ClippingNode().init(data); }, "Error processing arguments"],
            ["the file utilities in a sequence", function () { mx.Sequence.create([files]); }, "Error processing arguments"],
            ["an action's ctor on the file utilities", function () { mx.RotateBy.prototype.ctor.call(files); }, "Invalid Native Object"],
            ["an action's ctor on a plain class's prototype",
             function () { mx.RotateBy.prototype.ctor.call(mx.FileUtils.prototype); }, "Invalid Native Object"],
            ["the prototype afterwards", function () { files.fullPathForFilename.call(mx.FileUtils.prototype, "a"); },
             "Invalid Native Object"]
        ];
        table.forEach(function (row) { assertThrows(row[1], row[2], row[0]); });
        var path = files.fullPathForFilename("main.js");
        assertEq(path.slice(-8), "/main.js", "the file utilities still work");
        assertEq(mx.FileUtils.getInstance(), files, "still the same instance");
    },
    "the sweep finds the bound classes and namespaces": function () {
        var w = world();
        console.log("sweep: " + w.protos.length + " classes, " + w.statics.length + " statics, " +
                    w.methods.length + " methods; chunk " + CHUNK[0] + "/" + CHUNK[1]);
        ["mx", "mxui", "mxt", "sp", "dragonBones", "cp"].forEach(function (ns) {
            assert(w.classes.some(function (c) { return c.label.indexOf(ns + ".") === 0; }), "classes of " + ns);
        });
        ["SocketIO", "WebSocket", "XMLHttpRequest"].forEach(function (name) {
            assert(w.classes.some(function (c) { return c.label === name; }), "the global class " + name);
        });
        assert(w.protos.length > 250, "classes: " + w.protos.length);
        assert(w.statics.length > 100, "statics: " + w.statics.length);
        assert(w.methods.length > 800, "methods: " + w.methods.length);
    },
    "arrays too long to walk are refused at once": function () {
        var touches = new mx.EventTouch();
        var table = [
            ["search paths", function () { mx.FileUtils.getInstance().setSearchPaths(sparse); }],
            ["a sequence", function () { mx.Sequence.create(sparse); }],
            ["targets to resume", function () { mx.Director.getInstance().getScheduler().resumeTargets(sparse); }],
            ["touches", function () { touches.setTouches(sparse); }]
        ];
        table.forEach(function (row) {
            var start = Date.now();
            assertThrows(row[1], undefined, row[0]);
            assert(Date.now() - start < 250, row[0] + " took " + (Date.now() - start) + " ms");
        });
    },
    "a script without a name fails like a missing one": function () {
        assertThrows(function () { require(""); }, "can't open a script without a name");
        assertThrows(function () { __jsc__.executeScript(""); }, "can't open a script without a name");
    },
    "the calls that once crashed the host": function () {
        var node = new mx.Node();
        var tag = Object.getOwnPropertyDescriptor(SocketIO.prototype, "tag");
        [["a socket's tag set on a node", function () { tag.set.call(node, "x"); }],
         ["a socket's tag read from a node", function () { tag.get.call(node); }],
         ["a socket's send on a sprite", function () { SocketIO.prototype.send.call(new mx.Sprite(), "x"); }],
         ["a socket's on on a node", function () { SocketIO.prototype.on.call(node, "x", noop); }],
         ["a web socket's send on a node", function () { WebSocket.prototype.send.call(node, "x"); }],
         ["a web socket's close on a node", function () { WebSocket.prototype.close.call(node); }]
        ].forEach(function (row) { assertThrows(row[1], "Invalid Native Object", row[0]); });
        // A bone made by `new` has no displays yet.
        var bone = new mxt.Bone();
        assertEq(bone.getDisplayRenderNode(), null, "display node of a bare bone");
        assertEq(bone.getColliderDetector(), null, "collider of a bare bone");
        assertEq(typeof bone.getDisplayRenderNodeType(), "number", "display type of a bare bone");
        bone.updateColor();
        bone.updateZOrder();
        bone.removeDisplay(0);
        bone.changeDisplayWithIndex(0, true);
        bone.changeDisplayWithName("none", true);
        var sprite = new mx.Sprite();
        bone.addDisplay(sprite, 0);
        bone.changeDisplayWithIndex(0, true);
        assertEq(bone.getDisplayRenderNode(), sprite, "the display added");
        // Curves from an empty path whose start point is refused.
        var g = new mx.GraphicsNode();
        g.bezierCurveTo(Infinity, 0, 0, 0, 0, 0);
        g.quadraticCurveTo(Infinity, 0, 0, 0);
        g.fill();
        // A name the system refuses fails the rename.
        assertEq(mx.FileUtils.getInstance().renameFile("x".repeat(300), "y"), false, "rename of a too long name");
    },
    "statics with hostile arguments": function () {
        makeWrongObjects();
        var w = world();
        chunkOf(w.statics).forEach(function (s) {
            sweep(s, [s.owner]).forEach(function (r) { w.instances.push(r); });
        });
    },
    "constructors with and without new": function () {
        var w = world();
        chunkOf(w.classes).forEach(function (c) {
            var entry = {label: c.label, key: "constructor"};
            if (skipReason(c.key, "constructor")) return;
            trace(entry);
            argumentLists().forEach(function (args) {
                stats.calls += 2;
                timed(entry, function () { return Reflect.construct(c.C, args); });
                timed(entry, function () { return c.C.apply(undefined, args); });
            });
        });
    },
    "prototype methods with a plain this and objects of other classes": function () {
        var w = world();
        var foreign = foreignObjects(w);
        chunkOf(w.methods).forEach(function (m) {
            sweep(m, [{}]);
            sweep(m, [m.owner, wrongPlain, wrongAction].concat(foreign), shortLists());
        });
    },
    "methods on real, bare and destroyed instances": function () {
        var w = world();
        var pool = instancesOf(w);
        var missing = [];
        chunkOf(w.methods).forEach(function (m) {
            // A new object of the method's own class, so that what other methods left in
            // one (megabytes of text, say) does not pile up; else one of the pool of its
            // own class, else of a class deriving from it.
            var own = [];
            try {
                var fresh = new m.owner.constructor();
                if (fresh && typeof fresh === "object" && Object.getPrototypeOf(fresh) === m.owner) own.push(fresh);
            } catch (e) {}
            if (!own.length) own = pool.filter(function (o) { return Object.getPrototypeOf(o) === m.owner; });
            var selves = (own.length ? own : pool.filter(function (o) { return m.owner.isPrototypeOf(o); })).slice(0, 1);
            if (selves.length === 0) {
                missing.push(m.label);
                return;
            }
            sweep(m, selves);
            var dead = destroyedOf(m.owner);
            if (dead) sweep(m, [dead], shortLists());
        });
        console.log("sweep: " + stats.calls + " calls, " + stats.threw + " threw, " + stats.skipped + " skipped; " +
                    "no instance for " + Array.from(new Set(missing)).join(", "));
    },
    "no call hangs": function () {
        console.log("sweep: calls over " + kSlowMs + " ms: " + (slowCalls.join("; ") || "none"));
        assertEq(hungCalls.join("; "), "", "calls over " + kHangMs + " ms");
    },
    "the world still runs after the sweep": function () {
        var n = new mx.Node();
        n.setPosition(3, 4);
        assertEq(n.getPositionX(), 3, "x");
        assertEq(typeof mx.FileUtils.getInstance().fullPathForFilename("main.js"), "string", "file lookup");
        var s = new mx.Sprite();
        s.initWithFile("main.js");
    }
};
