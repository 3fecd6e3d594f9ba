// Every native function of every bound class and namespace, called so that
// what it runs of script while it converts its arguments lets go of an
// engine object it read before: `this`, or an earlier argument's object (given
// alone or in an array). The script is a trap: a value whose conversion (to a
// number, a string, a point, a size, a colour or an array) pairs the victim's
// script object with a new engine object of its class (its ctor once more),
// which gives back the reference to the one the native read; and `this` sits
// on a prototype whose getters and setters do the same, for natives that read
// or keep script properties of `this`. The native must still finish on the
// objects it read; the AddressSanitizer build catches one that uses a freed one.
//
// The sweep runs in chunks like the hostile one (tests/scripts/sweep/); a
// "sweep> " line before each function names it.

require("bound_world.js");

// Rebinds left in the call under way (none outside the calls), and whether
// a rebind runs now (its own reads of the victim do not rebind again).
var rebindsLeft = 0, rebinding = false;
var kRebindsPerCall = 3;
var stats = {calls: 0, threw: 0, rebinds: 0, functions: 0};

// The ctor of each victim, read before it is trapped.
var ctors = new Map();

function rebind(victim) {
    if (rebindsLeft <= 0 || rebinding) return;
    var ctor = ctors.get(victim);
    if (!ctor) return;
    rebinding = true;
    rebindsLeft--;
    try {
        ctor.call(victim);
        stats.rebinds++;
    } catch (e) {
    } finally {
        rebinding = false;
    }
}

// Whether victim can be paired with a new engine object: a counted object
// with a native ctor. Remembers the ctor.
function rebindable(victim) {
    if (ctors.has(victim)) return true;
    if (!isBoundObject(victim) || !victim.__is_ref) return false;
    var ctor;
    try { ctor = victim.ctor; } catch (e) { return false; }
    if (typeof ctor !== "function" || !isNative(ctor)) return false;
    ctors.set(victim, ctor);
    return true;
}

// The property names conversions read: points, sizes, rects, colours, blend
// functions, records, array indices.
var TRAP_KEYS = ["x", "y", "z", "w", "width", "height", "r", "g", "b", "a", "src", "dst", "name", "tag", "type",
                 "key", "value", "points", "vertices", "delay", "frame"];

// A value of any shape whose every read rebinds victim first.
function trap(victim) {
    var target = [1, 1, 1, 1];
    TRAP_KEYS.forEach(function (k) { target[k] = 1; });
    return new Proxy(target, {
        get: function (t, k, r) {
            rebind(victim);
            if (k === Symbol.toPrimitive) return function () { return 1; };
            return Reflect.get(t, k, r);
        },
        has: function (t, k) { rebind(victim); return Reflect.has(t, k); },
        getOwnPropertyDescriptor: function (t, k) { rebind(victim); return Reflect.getOwnPropertyDescriptor(t, k); },
        ownKeys: function (t) { rebind(victim); return Reflect.ownKeys(t); }
    });
}

// obj with a prototype whose reads, writes and lookups of names it does not
// own rebind it first (a native that keeps a script property of `this` runs
// a setter the game defined).
function trapPrototype(obj) {
    var proto = Object.getPrototypeOf(obj);
    Object.setPrototypeOf(obj, new Proxy(proto, {
        get: function (t, k, r) { rebind(obj); return Reflect.get(t, k, r); },
        set: function (t, k, v, r) { rebind(obj); return Reflect.set(t, k, v, r); },
        has: function (t, k) { rebind(obj); return Reflect.has(t, k); }
    }));
    return obj;
}

function noop() {}

// What goes before a trap for `this`: natives that check their first
// arguments before converting the later ones need them to pass.
var FILLERS = [1, noop, null, "1"];

function filled(count, value) {
    var args = [];
    for (var i = 0; i < count; i++) args.push(value);
    return args;
}

// The counts of arguments tried: a native's script `length`, or up to three
// where it takes any count.
function widthOf(fn) {
    return fn.length > 0 ? fn.length : 3;
}

// Calls fn on self (undefined for statics, "new" for constructors) with
// args, with rebinding armed.
function call(fn, self, args) {
    stats.calls++;
    rebindsLeft = kRebindsPerCall;
    try {
        if (self === "new") Reflect.construct(fn, args);
        else fn.apply(self, args);
    } catch (e) {
        stats.threw++;
    } finally {
        rebindsLeft = 0;
    }
}

// Script properties a call kept on self (past those it had): gone, so that
// the next call's writes reach the trapping prototype again.
function forgetKept(self, had) {
    Object.keys(self).forEach(function (k) {
        if (had.has(k)) return;
        try { delete self[k]; } catch (e) {}
    });
}

// The argument lists whose trap lets go of an earlier argument's object:
// victim alone or in an array at j, its trap at k.
function argumentVictimLists(width, victims, each) {
    for (var k = 1; k < width; k++) {
        for (var j = 0; j < k; j++) {
            victims.forEach(function (victim) {
                [victim, [victim]].forEach(function (given) {
                    var args = filled(k, 1);
                    args[j] = given;
                    args.push(trap(victim));
                    each(args);
                });
            });
        }
    }
}

// The lists whose trap lets go of `this`: the trap at each place, the
// places before it filled alike.
function selfVictimLists(width, self, each) {
    for (var k = 0; k < width; k++) {
        FILLERS.forEach(function (f) {
            var args = filled(k, f);
            args.push(trap(self));
            each(args);
        });
    }
    // No trap among the arguments: only the prototype's.
    for (var n = 0; n <= width; n++) each(filled(n, 1));
}

// One object of each class that can be rebound: the victims given as arguments.
function argumentVictims(pool) {
    var seen = new Set(), victims = [];
    pool.forEach(function (o) {
        var proto = Object.getPrototypeOf(o);
        if (seen.has(proto)) return;
        seen.add(proto);
        if (rebindable(o)) victims.push(o);
    });
    return victims;
}

// A new object of the method's own class that can be rebound, else null.
function ownObject(m) {
    try {
        var fresh = new m.owner.constructor();
        if (fresh && typeof fresh === "object" && Object.getPrototypeOf(fresh) === m.owner && rebindable(fresh)) {
            return fresh;
        }
    } catch (e) {}
    return null;
}

// Sweeps one function on self; trapped: self's prototype traps, and what
// the calls keep on self is forgotten after each.
function sweepFunction(entry, self, victims, trapped) {
    if (skipReason(entry.label, entry.key)) return;
    stats.functions++;
    trace(entry);
    var width = widthOf(entry.fn);
    var had = trapped ? new Set(Object.keys(self)) : null;
    var run = function (args) {
        call(entry.fn, self, args);
        if (trapped) forgetKept(self, had);
    };
    if (self && self !== "new" && rebindable(self)) selfVictimLists(width, self, run);
    argumentVictimLists(width, victims, run);
}

var shared = null;
function sharedVictims() {
    if (!shared) shared = argumentVictims(instancesOf(world()));
    return shared;
}

var cases = {
    "the sweep finds objects to rebind of most classes": function () {
        var w = world();
        var victims = sharedVictims();
        console.log("sweep: " + victims.length + " classes to rebind of " + w.protos.length + "; chunk " +
                    CHUNK[0] + "/" + CHUNK[1]);
        assert(victims.length > 150, "classes to rebind: " + victims.length);
        ["mx.Node", "mx.Sprite", "mx.SpriteFrame", "mx.AnimationFrame", "mxt.Bone", "mxui.Widget"].forEach(function (name) {
            var C = name.split(".").reduce(function (o, k) { return o[k]; }, globalThis);
            assert(victims.some(function (v) { return Object.getPrototypeOf(v) === C.prototype; }), name);
        });
    },
    "statics and constructors": function () {
        var w = world(), victims = sharedVictims();
        chunkOf(w.statics).forEach(function (s) { sweepFunction(s, s.owner, victims, false); });
        chunkOf(w.classes).forEach(function (c) {
            if (skipReason(c.key, "constructor")) return;
            sweepFunction({label: c.label, key: "constructor", fn: c.C}, "new", victims, false);
        });
    },
    "methods on objects of their own class": function () {
        var w = world(), victims = sharedVictims();
        chunkOf(w.methods).forEach(function (m) {
            var self = ownObject(m);
            if (self) {
                sweepFunction(m, trapPrototype(self), victims, true);
                return;
            }
            // One of the victims of the class, or of a class deriving from it.
            self = victims.filter(function (o) { return m.owner.isPrototypeOf(o); })[0];
            if (self) sweepFunction(m, self, victims, false);
        });
        console.log("sweep: " + stats.functions + " functions, " + stats.calls + " calls, " + stats.threw +
                    " threw, " + stats.rebinds + " rebinds");
        assert(stats.rebinds > 0, "the traps rebound objects mid-call");
    },
    "the world still runs after the sweep": function () {
        var n = new mx.Node();
        n.setPosition(3, 4);
        assertEq(n.getPositionX(), 3, "x");
        var s = new mx.Sprite();
        s.addChild(n);
        assertEq(n.getParent(), s, "parent");
    }
};
