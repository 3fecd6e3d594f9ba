// Every native function of every bound class and namespace, called with
// hostile argument lists: as a static, on its prototype with a plain `this`
// (and with objects of other classes), and on real instances. A call may
// return or throw a catchable error; a crash, a sanitizer report, a hang or
// an uncatchable stop fails the run.

var NAMESPACES = ["mx", "jsb", "__jsc__", "console"];
// The host's own global functions (close and __restartVM are skipped below).
var GLOBALS = ["require", "log", "executeScript", "forceGC", "__getPlatform", "__getOS", "__getVersion",
               "__cleanScript", "__isObjectValid", "close", "__restartVM"];

// "owner.name" (or just "name" for any owner) -> why it is not called.
var SKIP = {
    // End the run or restart the world.
    "close": "ends the run",
    "__restartVM": "restarts the world",
    "Director.end": "ends the run",
    "Director.restart": "restarts the world",
    // Write, move or delete files.
    "writeStringToFile": "writes files",
    "writeDataToFile": "writes files",
    "writeToFile": "writes files",
    "writeValueMapToFile": "writes files",
    "writeValueVectorToFile": "writes files",
    "createDirectory": "writes files",
    "removeDirectory": "deletes files",
    "removeFile": "deletes files",
    "renameFile": "moves files",
    "setWritablePath": "later calls would create directories at hostile paths",
    "saveToFile": "writes files"
};

function skipReason(owner, name) {
    name = name.split(" ")[0];
    return SKIP[owner + "." + name] || SKIP[name];
}

// To find what crashed: 1 prints each function before its calls, 2 also each argument list.
var TRACE = 0;

function noop() {}

var sparse = [];
sparse.length = 5e6;
// Its string form would be the engine's own join over 5e6 holes (a second
// each under the sanitizer) wherever a string is expected; the array walkers
// of the bindings still see all of its length.
sparse.toString = function () { return "sparse"; };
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
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    ];
}

function isNative(fn) {
    try {
        return /\[native code\]/.test(Function.prototype.toString.call(fn));
    } catch (e) {
        return false;
    }
}

function isBoundClass(fn) {
    var proto;
    try { proto = fn.prototype; } catch (e) { return false; }
    return !!proto && typeof proto === "object" && proto.__nativeObj === true;
}

function isBoundObject(v) {
    return !!v && typeof v === "object" && v.__nativeObj === true && !Object.prototype.hasOwnProperty.call(v, "_className");
}

// What the sweep calls, each as {label, owner, key, fn}: the statics (called
// on their owner), the prototypes' methods (called on objects), the
// prototypes themselves and the bound objects found in the namespaces.
function collect() {
    var seen = new Set(), protos = [], statics = [], instances = [];
    function addProto(label, proto) {
        while (proto && proto !== Object.prototype && !seen.has(proto)) {
            seen.add(proto);
            var name = Object.prototype.hasOwnProperty.call(proto, "_className") ? proto._className : label;
            protos.push({label: name, proto: proto});
            proto = Object.getPrototypeOf(proto);
        }
    }
    function addFunctions(label, owner, list) {
        Object.getOwnPropertyNames(owner).forEach(function (key) {
            var desc = Object.getOwnPropertyDescriptor(owner, key);
            if (!desc || key === "constructor") return;
            // Native accessors are swept like methods.
            [[key, desc.value], [key + " (get)", desc.get], [key + " (set)", desc.set]].forEach(function (f) {
                if (typeof f[1] !== "function" || isBoundClass(f[1]) || !isNative(f[1])) return;
                list.push({label: label, owner: owner, key: f[0], fn: f[1]});
            });
        });
    }
    function visit(label, ns, depth) {
        if (seen.has(ns)) return;
        seen.add(ns);
        addFunctions(label, ns, statics);
        Object.getOwnPropertyNames(ns).forEach(function (key) {
            var desc = Object.getOwnPropertyDescriptor(ns, key);
            if (!desc || !("value" in desc)) return;
            var v = desc.value;
            if (typeof v === "function" && isBoundClass(v)) {
                if (seen.has(v)) return;
                seen.add(v);
                addFunctions(key, v, statics);
                addProto(key, v.prototype);
            } else if (isBoundObject(v)) {
                instances.push(v);
            } else if (v && typeof v === "object" && depth < 3 && Object.getPrototypeOf(v) === Object.prototype) {
                visit(label + "." + key, v, depth + 1);
            }
        });
    }
    NAMESPACES.forEach(function (name) {
        var ns = globalThis[name];
        if (ns && (typeof ns === "object" || typeof ns === "function")) visit(name, ns, 0);
    });
    GLOBALS.forEach(function (name) {
        if (typeof globalThis[name] === "function") {
            statics.push({label: "global", owner: globalThis, key: name, fn: globalThis[name]});
        }
    });
    var methods = [];
    protos.forEach(function (p) { addFunctions(p.label, p.proto, methods); });
    return {statics: statics, methods: methods, protos: protos, instances: instances};
}

var stats = {calls: 0, threw: 0, skipped: 0};

function call(fn, self, args) {
    stats.calls++;
    try {
        return fn.apply(self, args);
    } catch (e) {
        stats.threw++;
        return undefined;
    }
}

// A few of the lists, for objects the native must refuse before it reads its arguments.
function shortLists() {
    return [[], [-1], [wrongRef], [null, null], ["", {}, -1]];
}

function sweep(entry, selves, lists) {
    if (skipReason(entry.label, entry.key)) {
        stats.skipped++;
        return [];
    }
    var results = [];
    if (TRACE) console.log("sweep> " + Date.now() + " " + entry.label + "." + entry.key);
    (lists || argumentLists()).forEach(function (args) {
        if (TRACE > 1) console.log("sweep>> " + args.length + " " + String(args[0]).slice(0, 20));
        selves.forEach(function (self) {
            var r = call(entry.fn, self, args);
            if (isBoundObject(r)) results.push(r);
        });
    });
    return results;
}

var found = null;

function world() {
    if (found) return found;
    found = collect();
    return found;
}

// One object of each class scripts can make, besides the singletons found.
function instancesOf(w) {
    var made = w.instances.slice();
    w.protos.forEach(function (p) {
        var C = p.proto.constructor;
        if (typeof C !== "function") return;
        try {
            var o = new C();
            if (isBoundObject(o)) made.push(o);
        } catch (e) {}
    });
    // Classes whose constructors want arguments.
    [function () { return new mx.EventMouse(2); },
     function () { return mx.CatmullRomTo.create(1, [{x: 0, y: 0}, {x: 5, y: 5}]); },
     function () { return mx.CatmullRomBy.create(1, [{x: 0, y: 0}, {x: 5, y: 5}]); }].forEach(function (make) {
        try { made.push(make()); } catch (e) {}
    });
    // An object of a script subclass (paired by its ctor, not by its class).
    var Sub = mx.Sprite.extend({ctor: function () { this._super(); }});
    made.push(new Sub());
    return made;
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
                    w.methods.length + " methods");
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
    "statics with hostile arguments": function () {
        makeWrongObjects();
        var w = world();
        w.statics.forEach(function (s) {
            sweep(s, [s.owner]).forEach(function (r) { w.instances.push(r); });
        });
    },
    "prototype methods with a plain this and objects of other classes": function () {
        var w = world();
        w.methods.forEach(function (m) {
            sweep(m, [{}]);
            sweep(m, [m.owner, wrongPlain, wrongAction], shortLists());
        });
    },
    "methods on real instances": function () {
        var w = world();
        var pool = instancesOf(w);
        var missing = [];
        w.methods.forEach(function (m) {
            // An object of the method's own class when there is one, else of a class deriving from it.
            var own = pool.filter(function (o) { return Object.getPrototypeOf(o) === m.owner; });
            var selves = (own.length ? own : pool.filter(function (o) { return m.owner.isPrototypeOf(o); })).slice(0, 1);
            if (selves.length === 0) {
                missing.push(m.label);
                return;
            }
            sweep(m, selves);
        });
        console.log("sweep: " + stats.calls + " calls, " + stats.threw + " threw, " + stats.skipped + " skipped; " +
                    "no instance for " + Array.from(new Set(missing)).join(", "));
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
