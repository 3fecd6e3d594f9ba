// Widgets taking touches without a window: touches dispatched through the
// director's dispatcher reach the widgets' script listeners, with `this` and
// the sender the widget's own script object.

var director = mx.Director.getInstance();

// touch(code, x, y) and tap(x, y) come from the harness.

var root = new mx.Node();
root.onEnter();

// A touch-enabled 40x40 widget centred at (x, y).
function widgetAt(parent, x, y) {
    var w = mxui.Widget.create();
    w.ignoreContentAdaptWithSize(false);
    w.setContentSize({width: 40, height: 40});
    w.setPosition(x, y);
    w.setTouchEnabled(true);
    parent.addChild(w);
    return w;
}

// Every listener of w records what it got into seen.
function recordInto(w, name, seen) {
    w.addTouchEventListener(function (sender, type) {
        seen.push(name + ":touch" + type + (this === w ? "" : "!this") + (sender === w ? "" : "!sender"));
    });
    w.addMXTEventListener(function (sender, code) {
        seen.push(name + ":mxt" + code + (this === w && sender === w ? "" : "!who"));
    });
    w.addClickEventListener(function (sender) {
        seen.push(name + ":click" + (this === w && sender === w ? "" : "!who"));
    });
}

var cases = {
    "a tap at the centre fires touch, MXT and click in order, after a collection too": function () {
        var w = widgetAt(root, 100, 100), seen = [];
        recordInto(w, "w", seen);
        forceGC();
        tap(100, 100);
        assertEq(seen.join(" "), "w:touch0 w:mxt0 w:touch2 w:mxt2 w:click");
        assertEq(typeof seen.length, "number");
        root.removeChild(w);
    },
    "nothing fires outside, when disabled or under an invisible parent": function () {
        [["outside", function () {}, 300],
         ["disabled", function (p, w) { w.setEnabled(false); }, 100],
         ["invisible parent", function (p) { p.setVisible(false); }, 100],
         ["touch disabled", function (p, w) { w.setTouchEnabled(false); }, 100]].forEach(function (c) {
            var parent = new mx.Node(), seen = [];
            root.addChild(parent);
            var w = widgetAt(parent, 100, 100);
            recordInto(w, "w", seen);
            c[1](parent, w);
            tap(c[2], 100);
            assertEq(seen.join(" "), "", c[0]);
            root.removeChild(parent);
        });
    },
    "a swallowing widget keeps the touch; a propagating one lets it through": function () {
        [[true, "top"], [false, "top below"]].forEach(function (c) {
            var seen = [];
            var below = widgetAt(root, 100, 100), top = widgetAt(root, 100, 100);
            top.setSwallowTouches(c[0]);
            below.addTouchEventListener(function (s, type) { if (type === 0) seen.push("below"); });
            top.addTouchEventListener(function (s, type) { if (type === 0) seen.push("top"); });
            tap(100, 100);
            assertEq(seen.join(" "), c[1], "swallow " + c[0]);
            root.removeChild(below);
            root.removeChild(top);
        });
    },
    "ended outside after moving out is canceled, without a click": function () {
        var w = widgetAt(root, 100, 100), seen = [];
        recordInto(w, "w", seen);
        touch(0, 100, 100);
        assertEq(w.isHighlighted(), true);
        touch(1, 300, 100);
        assertEq(w.isHighlighted(), false);
        touch(2, 300, 100);
        assertEq(seen.join(" "), "w:touch0 w:mxt0 w:touch1 w:mxt1 w:touch3 w:mxt3");
        root.removeChild(w);
    },
    "a throwing listener is reported and the next touch still works": function () {
        var w = widgetAt(root, 100, 100), calls = 0, clicks = 0;
        w.addTouchEventListener(function () { calls++; throw new Error("ui listener boom"); });
        w.addClickEventListener(function () { clicks++; });
        tap(100, 100);
        tap(100, 100);
        assertEq(calls, 4, "every phase reached the listener");
        assertEq(clicks, 2, "the engine went on after each throw");
        root.removeChild(w);
    },
    "a replaced listener is unregistered from its widget exactly once": function () {
        var w = widgetAt(root, 100, 100), first = function () {}, second = function () {};
        var original = jsb.unregisterNativeRef, count = 0;
        jsb.unregisterNativeRef = function (owner, target) {
            if (owner === w && target === first) count++;
            return original.apply(this, arguments);
        };
        try {
            w.addTouchEventListener(first);
            w.addTouchEventListener(second);
            forceGC();
            w.addTouchEventListener(null);
            tap(100, 100);
        } finally {
            jsb.unregisterNativeRef = original;
        }
        assertEq(count, 1);
        root.removeChild(w);
    },
    "a null listener is no error and calls nothing": function () {
        var w = widgetAt(root, 100, 100), seen = [];
        recordInto(w, "w", seen);
        assertEq(w.addTouchEventListener(null), undefined);
        w.addMXTEventListener(5);
        tap(100, 100);
        assertEq(seen.join(" "), "w:click");
        root.removeChild(w);
    },
};
