// The `mxui` namespace against the table of the 37 widget classes: parents,
// constructor kinds, recorded flags, `extend`, statics on their own class and
// per-class table sizes, exact for every class.

var UNAVAILABLE = "Constructor for the requested class is not available, please refer to the API reference.";

// name, parent ("mx.X", "mxui.X" or null), constructor (own, own+ctor,
// abstract, unavailable), methods, statics, __is_ref, extend
var CLASSES = [
    ["Widget", "mx.ProtectedNode", "own+ctor", 70, 3, true, true],
    ["Layout", "mxui.Widget", "own+ctor", 35, 1, true, true],
    ["RelativeBox", "mxui.Layout", "own+ctor", 2, 1, true, true],
    ["AbstractCheckButton", "mxui.Widget", "abstract", 21, 0, true, false],
    ["CheckBox", "mxui.AbstractCheckButton", "own+ctor", 2, 1, true, true],
    ["TextAtlas", "mxui.Widget", "own+ctor", 7, 1, true, true],
    ["TextBMFont", "mxui.Widget", "own+ctor", 7, 1, true, true],
    ["LoadingBar", "mxui.Widget", "own+ctor", 11, 1, true, true],
    ["TextField", "mxui.Widget", "own+ctor", 46, 1, true, true],
    ["RichText", "mxui.Widget", "own+ctor", 45, 2, true, true],
    ["Scale9Sprite", "mx.Node", "own+ctor", 37, 3, true, true],
    ["RichElement", null, "own+ctor", 4, 0, true, true],
    ["RichElementCustomNode", "mxui.RichElement", "own+ctor", 2, 1, true, true],
    ["VBox", "mxui.Layout", "own+ctor", 2, 1, true, true],
    ["Slider", "mxui.Widget", "own+ctor", 26, 1, true, true],
    ["RadioButtonGroup", "mxui.Widget", "own+ctor", 12, 1, true, true],
    ["TabControl", "mxui.Widget", "unavailable", 19, 1, true, true],
    ["ScrollView", "mxui.Layout", "own+ctor", 55, 1, true, true],
    ["ListView", "mxui.ScrollView", "own+ctor", 34, 1, true, true],
    ["TabHeader", "mxui.AbstractCheckButton", "unavailable", 10, 1, true, true],
    ["RichElementNewLine", "mxui.RichElement", "own+ctor", 1, 1, true, true],
    ["LayoutComponent", "mx.Component", "own+ctor", 50, 2, true, true],
    ["Button", "mxui.Widget", "own+ctor", 38, 1, true, true],
    ["LayoutParameter", null, "own", 2, 1, true, false],
    ["LinearLayoutParameter", "mxui.LayoutParameter", "own", 2, 1, true, false],
    ["RadioButton", "mxui.AbstractCheckButton", "own+ctor", 2, 1, true, true],
    ["ImageView", "mxui.Widget", "own+ctor", 9, 1, true, true],
    ["ScrollViewBar", "mx.ProtectedNode", "own+ctor", 10, 1, true, true],
    ["HBox", "mxui.Layout", "own+ctor", 2, 1, true, true],
    ["RichElementText", "mxui.RichElement", "own+ctor", 2, 1, true, true],
    ["PageView", "mxui.ListView", "own+ctor", 27, 1, true, true],
    ["Helper", null, "abstract", 0, 8, false, false],
    ["EditBox", "mxui.Widget", "own+ctor", 20, 1, true, true],
    ["Text", "mxui.Widget", "own+ctor", 32, 1, true, true],
    ["RichElementImage", "mxui.RichElement", "own+ctor", 5, 1, true, true],
    ["RelativeLayoutParameter", "mxui.LayoutParameter", "own", 6, 1, true, false],
    ["UIMXTextField", "mx.TextFieldTTF", "own", 25, 1, true, false],
];

function resolve(path) {
    var parts = path.split("."), o = globalThis;
    for (var i = 0; i < parts.length; i++) o = o[parts[i]];
    return o;
}

// The native functions a table installed on an object (own, enumerable);
// the hand-written ones, defined after the tables, are not counted.
var HAND_WRITTEN = ["extend", "getMargin", "setMargin", "setDelegate"];
function tableSize(obj) {
    return Object.keys(obj).filter(function (k) {
        return typeof obj[k] === "function" && HAND_WRITTEN.indexOf(k) < 0;
    }).length;
}

function errorOf(fn) {
    try { fn(); } catch (e) { return "threw " + e.message; }
    return "no error";
}

function eachClass(fn) {
    var failures = [];
    CLASSES.forEach(function (row) {
        try { fn.apply(null, row); } catch (e) { failures.push(row[0] + ": " + e.message); }
    });
    if (failures.length) throw new Error(failures.join("; "));
}

var cases = {
    "mxui is a plain object holding the 37 constructors": function () {
        assertEq(typeof mxui, "object");
        assertEq(Object.getPrototypeOf(mxui), Object.prototype);
        assertEq(CLASSES.length, 37);
        eachClass(function (name) { assertEq(typeof mxui[name], "function", name); });
    },
    "every prototype chains to its parent's, roots to Object.prototype": function () {
        eachClass(function (name, parent) {
            var expected = parent ? resolve(parent).prototype : Object.prototype;
            assert(Object.getPrototypeOf(mxui[name].prototype) === expected, "parent of " + name);
        });
        var chain = [], p = mxui.PageView.prototype;
        while (p && p !== mx.Node.prototype) { p = Object.getPrototypeOf(p); chain.push(p && p._className); }
        assertEq(chain.join(">"), "ListView>ScrollView>Layout>Widget>ProtectedNode>Node");
    },
    "_className, __nativeObj and __is_ref": function () {
        eachClass(function (name, parent, kind, m, s, isRef) {
            var proto = mxui[name].prototype;
            assertEq(proto._className, name, "_className");
            assertEq(proto.__nativeObj, true, "__nativeObj");
            assertEq(proto.__is_ref, isRef, "__is_ref");
        });
    },
    "extend is mx.Class.extend exactly where the table says": function () {
        eachClass(function (name, parent, kind, m, s, isRef, extend) {
            var own = Object.prototype.hasOwnProperty.call(mxui[name], "extend");
            assertEq(own, extend, "own extend");
            if (extend) assert(mxui[name].extend === mx.Class.extend, "the same function");
        });
    },
    "constructor kinds: own ones make bound objects, the others throw catchable errors": function () {
        eachClass(function (name, parent, kind) {
            var C = mxui[name];
            if (kind === "abstract") {
                assertEq(errorOf(function () { new C(); }).indexOf("threw"), 0, "abstract");
            } else if (kind === "unavailable") {
                assertEq(errorOf(function () { new C(); }), "threw " + UNAVAILABLE);
            } else {
                // A scroll bar is made for a scroll view (none here) and a direction.
                var o = name === "ScrollViewBar" ? new C(null, 1) : new C();
                assert(o instanceof C, "instanceof");
                assert(__isObjectValid(o), "bound to an engine object");
            }
            assertEq(Object.prototype.hasOwnProperty.call(C.prototype, "ctor"), kind === "own+ctor", "ctor");
        });
    },
    "table sizes: exact for every class": function () {
        var methods = 0, statics = 0;
        eachClass(function (name, parent, kind, m, s) {
            methods += m;
            statics += s;
            var C = mxui[name];
            assertEq(tableSize(C.prototype), m, "methods");
            assertEq(tableSize(C), s, "statics");
        });
        assertEq(methods + statics, 728, "the table's total");
    },
    "statics belong to their own class only": function () {
        assertEq(typeof mxui.Widget.create, "function");
        assertEq(typeof mxui.Widget.getCurrentFocusedWidget, "function");
        assertEq(mxui.Button.getCurrentFocusedWidget, undefined);
        assertEq(mxui.Layout.enableDpadNavigation, undefined);
    },
    "method entries are permanent and enumerable": function () {
        var proto = mxui.Widget.prototype, f = proto.setEnabled;
        assertEq(delete proto.setEnabled, false);
        assert(proto.setEnabled === f, "still there");
        assert(Object.keys(proto).indexOf("setEnabled") >= 0, "enumerable");
        assert(Object.keys(proto).indexOf("_init") >= 0, "init under its script name");
    },
    "framework constants live on the constructors, not on mxui": function () {
        assertEq(mxui.Widget.TOUCH_BEGAN, 0);
        assertEq(mxui.Widget.TOUCH_CANCELED, 3);
        assertEq(mxui.Widget.PLIST_TEXTURE, 1);
        assertEq(mxui.Layout.RELATIVE, 3);
        assertEq(mxui.TOUCH_BEGAN, undefined);
    },
};
