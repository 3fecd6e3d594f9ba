// Cases for script/jsb_prepare.js; the harness provides assert/assertEq.

function makeThreeLevels() {
    var A = mx.Class.extend({
        ctor: function (x) { this.trail = ["A" + x]; },
        describe: function () { return "A"; },
        plain: function () { return "plainA"; }
    });
    var B = A.extend({
        ctor: function (x) { this._super(x + 1); this.trail.push("B" + x); },
        describe: function () { return this._super() + "B"; }
    });
    var C = B.extend({
        ctor: function (x) { this._super(x + 1); this.trail.push("C" + x); },
        describe: function () { return this._super() + "C"; }
    });
    return { A: A, B: B, C: C };
}

var cases = {
    "three-level ctor chain runs each ctor once, parent first": function () {
        var k = makeThreeLevels();
        var c = new k.C(1);
        assertEq(c.trail.join(","), "A3,B2,C1", "ctor order and arguments");
    },

    "_super on ordinary methods reaches every level": function () {
        var k = makeThreeLevels();
        assertEq(new k.C(0).describe(), "ABC", "C.describe");
        assertEq(new k.B(0).describe(), "AB", "B.describe");
        assertEq(new k.C(0).plain(), "plainA", "inherited method without override");
    },

    "_super skips a level that does not override": function () {
        var k = makeThreeLevels();
        var D = k.C.extend({ other: function () { return 1; } });
        var E = D.extend({ describe: function () { return this._super() + "E"; } });
        assertEq(new E(0).describe(), "ABCE", "lookup walks past D");
    },

    "_super is restored after calls and after throws": function () {
        var Base = mx.Class.extend({
            f: function () { return "base"; },
            g: function () { throw new Error("boom"); }
        });
        var Sub = Base.extend({
            f: function () { return this._super(); },
            g: function () { return this._super(); }
        });
        var s = new Sub();
        s.f();
        assert(!Object.prototype.hasOwnProperty.call(s, "_super"), "no stray _super after call");
        var threw = false;
        try { s.g(); } catch (e) { threw = true; }
        assert(threw, "error propagates");
        assert(!Object.prototype.hasOwnProperty.call(s, "_super"), "no stray _super after throw");
    },

    "_super inside a method calling another _super method": function () {
        var Base = mx.Class.extend({
            a: function () { return "a0"; },
            b: function () { return "b0"; }
        });
        var Sub = Base.extend({
            a: function () { var inner = this.b(); return this._super() + "/" + inner; },
            b: function () { return this._super() + "b1"; }
        });
        assertEq(new Sub().a(), "a0/b0b1", "outer _super survives inner call");
    },

    "instanceof and constructor through the chain": function () {
        var k = makeThreeLevels();
        var c = new k.C(0);
        assert(c instanceof k.C, "instanceof C");
        assert(c instanceof k.B, "instanceof B");
        assert(c instanceof k.A, "instanceof A");
        assert(c instanceof mx.Class, "instanceof mx.Class");
        assert(!(new k.A(0) instanceof k.B), "parent is not instance of child");
        assertEq(c.constructor, k.C, "constructor of C instance");
        assertEq(new k.B(0).constructor, k.B, "constructor of B instance");
        assertEq(Object.keys(k.C.prototype).indexOf("constructor"), -1, "constructor not enumerable");
    },

    "class without ctor constructs": function () {
        var Empty = mx.Class.extend({});
        var NoProps = mx.Class.extend();
        assert(new Empty() instanceof Empty, "empty props");
        assert(new NoProps() instanceof NoProps, "no props argument");
    },

    "non-function props are copied as they are": function () {
        var list = [1, 2];
        var K = mx.Class.extend({ count: 3, name: "k", list: list, flag: false, nothing: null });
        var k = new K();
        assertEq(k.count, 3, "number");
        assertEq(k.name, "k", "string");
        assertEq(k.list, list, "array kept as the same object");
        assertEq(k.flag, false, "false kept");
        assertEq(k.nothing, null, "null kept");
        var K2 = K.extend({ count: 4 });
        assertEq(new K2().count, 4, "overridden in child");
        assertEq(new K().count, 3, "parent unchanged");
    },

    "every derived class has its own extend": function () {
        var k = makeThreeLevels();
        assertEq(typeof k.A.extend, "function", "A.extend");
        assertEq(typeof k.C.extend, "function", "C.extend");
        var D = k.C.extend({});
        assert(new D(0) instanceof k.C, "class made from C.extend derives from C");
    },

    "getters and setters are preserved, not evaluated": function () {
        var evaluated = 0;
        var K = mx.Class.extend({
            ctor: function () { this._w = 1; },
            get width() { evaluated++; return this._w; },
            set width(v) { this._w = v * 2; }
        });
        assertEq(evaluated, 0, "getter not run by extend");
        var desc = Object.getOwnPropertyDescriptor(K.prototype, "width");
        assert(desc && typeof desc.get === "function" && typeof desc.set === "function", "accessor kept");
        var a = new K();
        var b = new K();
        a.width = 5;
        assertEq(a.width, 10, "setter and getter on instance");
        assertEq(b.width, 1, "state is per instance");
    },

    "_super reaches a plain parent constructor's prototype": function () {
        // Stands in for a native class: mx.Node.extend is the same function.
        function Native() { this.made = true; }
        Native.prototype.ctor = function (tag) { this.nativeTag = tag; };
        Native.prototype.onEnter = function () { this.entered = (this.entered || 0) + 1; };
        var Layer = mx.Class.extend.call(Native, {
            ctor: function (tag) { this._super("n:" + tag); this.layer = true; },
            onEnter: function () { this._super(); return "layer"; }
        });
        var Scene = Layer.extend({
            onEnter: function () { return this._super() + "+scene"; }
        });
        var s = new Scene("x");
        assertEq(s.nativeTag, "n:x", "native ctor reached through _super");
        assertEq(s.layer, true, "layer ctor ran");
        assertEq(s.onEnter(), "layer+scene", "return values through two levels");
        assertEq(s.entered, 1, "native method ran once");
        assert(s instanceof Native, "instanceof the plain parent");
        assertEq(s.made, undefined, "plain parent constructor itself is not run");
    },

    "_super reaches a parent method whose source shows no body": function () {
        // Real built-ins stand in for host methods: their source is "[native code]".
        function Native() {}
        Native.prototype.ctor = Array.prototype.push;
        Native.prototype.visit = Array.prototype.push;
        var K = mx.Class.extend.call(Native, {
            ctor: function (v) { this._super(v); },
            visit: function (v) { return this._super(v); }
        });
        var k = new K("first");
        assertEq(k[0], "first", "native ctor acted on the instance");
        assertEq(k.visit("second"), 2, "native method result returned");
        assertEq(k[1], "second", "native method acted on the instance");
    },

    "child overrides a read-only method of the parent prototype": function () {
        function Native() {}
        Object.defineProperty(Native.prototype, "onExit", {
            value: function () { return "native"; }, writable: false, configurable: true
        });
        var K = mx.Class.extend.call(Native, {
            onExit: function () { return this._super() + "+child"; }
        });
        assertEq(new K().onExit(), "native+child", "override and _super");
    },

    "registerNativeRef keeps one entry per target": function () {
        var owner = {};
        var t = {};
        jsb.registerNativeRef(owner, t);
        jsb.registerNativeRef(owner, t);
        assertEq(owner.__nativeRefs.length, 1, "no duplicate");
        assertEq(owner.__nativeRefs[0], t, "stored target");
        assertEq(Object.keys(owner).indexOf("__nativeRefs"), -1, "hidden from enumeration");
        assertEq(JSON.stringify(owner), "{}", "not serialised");
    },

    "unregisterNativeRef removes only that target": function () {
        var owner = {};
        var a = {}, b = function () {}, c = {};
        jsb.registerNativeRef(owner, a);
        jsb.registerNativeRef(owner, b);
        jsb.registerNativeRef(owner, c);
        jsb.unregisterNativeRef(owner, b);
        assertEq(owner.__nativeRefs.length, 2, "one removed");
        assert(owner.__nativeRefs.indexOf(a) >= 0 && owner.__nativeRefs.indexOf(c) >= 0, "others kept");
        jsb.unregisterNativeRef(owner, b);
        jsb.unregisterNativeRef(owner, {});
        assertEq(owner.__nativeRefs.length, 2, "removing an absent target changes nothing");
        jsb.unregisterNativeRef({}, a);
    },

    "a target two holders registered stays until both let go": function () {
        var owner = {}, t = {};
        jsb.registerNativeRef(owner, t);
        jsb.registerNativeRef(owner, t);
        jsb.unregisterNativeRef(owner, t);
        assertEq(owner.__nativeRefs.indexOf(t), 0, "the second holder's");
        jsb.unregisterNativeRef(owner, t);
        assertEq(owner.__nativeRefs.length, 0, "both let go");
    },

    "long lists of references: each target added and removed by itself, in any order": function () {
        var owner = {}, targets = [], i;
        for (i = 0; i < 500; i++) {
            targets.push({n: i});
            jsb.registerNativeRef(owner, targets[i]);
        }
        for (i = 499; i >= 0; i -= 3) jsb.unregisterNativeRef(owner, targets[i]);
        owner.__nativeRefs.push("written by a script");  // behind the list's index
        for (i = 0; i < 500; i += 7) jsb.registerNativeRef(owner, targets[i]);
        jsb.unregisterNativeRef(owner, "written by a script");
        var listed = owner.__nativeRefs.slice().sort(function (a, b) { return a.n - b.n; });
        var want = targets.filter(function (t, k) { return (499 - k) % 3 !== 0 || k % 7 === 0; });
        assertEq(listed.length, want.length);
        for (i = 0; i < want.length; i++) assertEq(listed[i], want[i], "target " + i);
    },

    "unregisterAllNativeRefs clears only that owner": function () {
        var o1 = {}, o2 = {};
        var t = {};
        jsb.registerNativeRef(o1, t);
        jsb.registerNativeRef(o1, {});
        jsb.registerNativeRef(o2, t);
        jsb.unregisterAllNativeRefs(o1);
        assertEq(o1.__nativeRefs.length, 0, "owner cleared");
        assertEq(o2.__nativeRefs.length, 1, "other owner untouched");
        jsb.registerNativeRef(o1, t);
        assertEq(o1.__nativeRefs.length, 1, "owner usable again");
        jsb.unregisterAllNativeRefs({});
    },

    "an instance does not share its prototype's references": function () {
        var proto = {};
        var inst = Object.create(proto);
        var t1 = {}, t2 = {};
        jsb.registerNativeRef(proto, t1);
        jsb.registerNativeRef(inst, t2);
        assertEq(proto.__nativeRefs.length, 1, "prototype list");
        assertEq(inst.__nativeRefs.length, 1, "instance list");
        assertEq(inst.__nativeRefs[0], t2, "instance holds its own");
        jsb.unregisterAllNativeRefs(inst);
        assertEq(proto.__nativeRefs.length, 1, "prototype list survives");
    },

    "non-object owners are ignored": function () {
        var t = {};
        var owners = [null, undefined, 1, "s", true];
        for (var i = 0; i < owners.length; i++) {
            jsb.registerNativeRef(owners[i], t);
            jsb.unregisterNativeRef(owners[i], t);
            jsb.unregisterAllNativeRefs(owners[i]);
        }
        // Reaching here means none of the calls threw.
        assertEq(String.prototype.__nativeRefs, undefined, "no list put on a wrapper's prototype");
    },

    "root owner exists and holds references": function () {
        assertEq(typeof jsb._root, "object", "jsb._root");
        var t = {};
        jsb.registerNativeRef(jsb._root, t);
        assert(jsb._root.__nativeRefs.indexOf(t) >= 0, "root keeps target");
        jsb.unregisterNativeRef(jsb._root, t);
        assertEq(jsb._root.__nativeRefs.indexOf(t), -1, "root released target");
    }
};
