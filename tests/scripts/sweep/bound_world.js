// What the sweeps of every bound function share: finding the bound classes,
// namespaces, statics and methods, an object of each class scripts can make,
// and the part of the list this run sweeps (sweep_chunk.js, written by
// prepare.sh from MX_SWEEP_CHUNK="index/count").

var NAMESPACES = ["mx", "mxui", "mxt", "sp", "dragonBones", "cp", "gl", "jsb", "sys", "__jsc__", "console"];
// The language's own globals; every other global class, function and
// namespace is the host's and is swept too.
var LANGUAGE_GLOBALS = new Set([
    "Object", "Function", "Array", "Number", "parseFloat", "parseInt", "Infinity", "NaN", "undefined",
    "Boolean", "String", "Symbol", "Date", "Promise", "RegExp", "Error", "AggregateError", "EvalError",
    "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError", "InternalError", "globalThis",
    "JSON", "Math", "Intl", "ArrayBuffer", "Atomics", "Uint8Array", "Int8Array", "Uint16Array", "Int16Array",
    "Uint32Array", "Int32Array", "Float32Array", "Float64Array", "Uint8ClampedArray", "BigInt64Array",
    "BigUint64Array", "BigInt", "Proxy", "Reflect", "Map", "Set", "WeakMap", "WeakSet", "WeakRef",
    "FinalizationRegistry", "SharedArrayBuffer", "DataView", "escape", "unescape", "decodeURI",
    "decodeURIComponent", "encodeURI", "encodeURIComponent", "isFinite", "isNaN", "eval", "uneval",
    "WebAssembly"]);
// The host's own global functions (close and __restartVM are skipped below).
var GLOBALS = ["require", "log", "executeScript", "forceGC", "__getPlatform", "__getOS", "__getVersion",
               "__cleanScript", "__isObjectValid", "close", "__restartVM"];

// What the test driver adds for other tests (typing into the focused field,
// collections), not the host's API.
var TEST_DRIVER_GLOBALS = ["__ime", "compactingGC"];

// "owner.name" (or just "name" for any owner) -> why it is not called.
var SKIP = {
    // End the run or restart the world.
    "close": "ends the run",
    "__restartVM": "restarts the world",
    "Director.end": "ends the run",
    "Director.restart": "restarts the world",
    "Application.end": "ends the run",
    // Start another program.
    "openURL": "opens a browser"
};

function skipReason(owner, name) {
    name = name.split(" ")[0];
    return SKIP[owner + "." + name] || SKIP[name];
}

// To find what crashed: 1 prints each function before its calls (the
// default), 2 also each argument list.
var TRACE = 1;

// Which part of the sweep this run makes: [index, count].
var CHUNK = [0, 1];
try {
    require("sweep_chunk.js");
    if (typeof SWEEP_CHUNK !== "undefined") CHUNK = SWEEP_CHUNK;
} catch (e) {}

// The part of list this run sweeps: a contiguous slice, so that neighbours stay together.
function chunkOf(list) {
    var from = Math.floor(CHUNK[0] * list.length / CHUNK[1]);
    var to = Math.floor((CHUNK[0] + 1) * list.length / CHUNK[1]);
    return list.slice(from, to);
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

// A bound class, or any other native constructor with methods of its own
// (the physics classes keep their objects apart from the other bindings).
function isClassLike(fn) {
    if (isBoundClass(fn)) return true;
    if (!isNative(fn)) return false;
    var proto;
    try { proto = fn.prototype; } catch (e) { return false; }
    return !!proto && typeof proto === "object" &&
        Object.getOwnPropertyNames(proto).some(function (k) { return k !== "constructor"; });
}

function isBoundObject(v) {
    return !!v && typeof v === "object" && v.__nativeObj === true && !Object.prototype.hasOwnProperty.call(v, "_className");
}

// What the sweep calls, each as {label, owner, key, fn}: the statics (called
// on their owner), the prototypes' methods (called on objects), the
// prototypes themselves and the bound objects found in the namespaces.
function collect() {
    var seen = new Set(), protos = [], statics = [], instances = [], classes = [];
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
                if (typeof f[1] !== "function" || isClassLike(f[1]) || !isNative(f[1])) return;
                list.push({label: label, owner: owner, key: f[0], fn: f[1]});
            });
        });
    }
    function addClass(fullName, key, C) {
        if (seen.has(C)) return;
        seen.add(C);
        classes.push({label: fullName, key: key, C: C});
        addFunctions(key, C, statics);
        addProto(key, C.prototype);
    }
    function visit(label, ns, depth) {
        if (seen.has(ns)) return;
        seen.add(ns);
        addFunctions(label, ns, statics);
        Object.getOwnPropertyNames(ns).forEach(function (key) {
            var desc = Object.getOwnPropertyDescriptor(ns, key);
            if (!desc || !("value" in desc)) return;
            var v = desc.value;
            if (typeof v === "function" && isClassLike(v)) {
                addClass(label + "." + key, key, v);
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
    // The host's other globals: classes (SocketIO, WebSocket, XMLHttpRequest, ...),
    // functions and namespaces.
    Object.getOwnPropertyNames(globalThis).sort().forEach(function (name) {
        if (LANGUAGE_GLOBALS.has(name) || NAMESPACES.indexOf(name) >= 0 || GLOBALS.indexOf(name) >= 0) return;
        if (TEST_DRIVER_GLOBALS.indexOf(name) >= 0) return;
        var desc = Object.getOwnPropertyDescriptor(globalThis, name);
        if (!desc || !("value" in desc)) return;
        var v = desc.value;
        // This test's own hostile values (proxies whose traps throw) are not the host's.
        try { isBoundObject(v); } catch (e) { return; }
        if (typeof v === "function" && isNative(v)) {
            var proto;
            try { proto = v.prototype; } catch (e) {}
            if (proto && typeof proto === "object") {
                addClass(name, name, v);
            } else {
                statics.push({label: "global", owner: globalThis, key: name, fn: v});
            }
        } else if (isBoundObject(v)) {
            instances.push(v);
        } else if (v && typeof v === "object" && Object.getPrototypeOf(v) === Object.prototype) {
            visit(name, v, 1);
        }
    });
    var methods = [];
    protos.forEach(function (p) { addFunctions(p.label, p.proto, methods); });
    return {statics: statics, methods: methods, protos: protos, instances: instances, classes: classes};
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

function trace(entry, how) {
    if (TRACE) {
        console.log("sweep> chunk " + CHUNK[0] + "/" + CHUNK[1] + ": " + entry.label + "." + entry.key +
                    (how ? " " + how : ""));
    }
}
