// Natives read the engine objects of `this` and of their arguments, then
// convert the other arguments, which runs script (valueOf, getters, array
// elements). Here that script pairs an object read already with a new engine
// object (its ctor once more), which gives back the only reference to the
// old one. The native must still finish on the objects it read, which go
// when it returns; the script object stands for its new engine object,
// untouched. The AddressSanitizer build catches a native that uses a freed one.

var root = new mx.Node();
root.onEnter();

// Pairs obj with a new engine object of its class: the old one goes at once.
function rebind(obj) {
    obj.ctor();
    forceGC();
}

// A number whose conversion runs action first.
function numberAfter(n, action) {
    return {valueOf: function () { action(); return n; }};
}

// A point whose x getter runs action first.
function pointAfter(x, y, action) {
    return {get x() { action(); return x; }, y: y};
}

var cases = {
    "a native that reads `this` first still finishes on it": function () {
        // [what, the call whose conversion rebinds n, a check of n afterwards]
        var rows = [
            ["a method", function (n) { n.setRotation(numberAfter(30, function () { rebind(n); })); },
             function (n) { assertEq(n.getRotation(), 0); }],
            ["a method of several signatures", function (n) { n.setScale(numberAfter(2, function () { rebind(n); }), 3); },
             function (n) { assertEq(n.getScaleY(), 1); }],
            ["a method of several signatures, taking a node", function (n) {
                n.addChild(new mx.Node(), numberAfter(0, function () { rebind(n); }), "child");
            }, function (n) { assertEq(n.getChildrenCount(), 0); }],
            ["a point of one object", function (n) { n.setPosition(pointAfter(5, 6, function () { rebind(n); })); },
             function (n) { assertEq(n.getPosition().x, 0); }],
            ["a point of two numbers", function (n) { n.setPosition(numberAfter(5, function () { rebind(n); }), 6); },
             function (n) { assertEq(n.getPosition().x, 0); }],
            ["a point to convert", function (n) {
                n.convertToWorldSpace(pointAfter(1, 1, function () { rebind(n); }));
            }, function (n) { assertEq(n.getParent(), null); }],
            ["a schedule's interval", function (n) {
                n.schedule(function () {}, numberAfter(1, function () { rebind(n); }));
            }, function (n) { n.unscheduleAllCallbacks(); }]
        ];
        rows.forEach(function (row) {
            var n = new mx.Node();
            root.addChild(n);
            root.removeChild(n);
            row[1](n);
            row[2](n);
            forceGC();
        });
    },

    "an argument's engine object read before a later conversion lets go of it is still the one used": function () {
        var parent = new mx.Node();
        root.addChild(parent);
        var child = new mx.Node();
        parent.addChild(child, numberAfter(3, function () { rebind(child); }));
        forceGC();
        assertEq(parent.getChildrenCount(), 1, "the child read first was added");
        assertEq(child.getParent(), null, "the object stands for a new node, in no parent");
        assertEq(parent.getChildren()[0].getLocalZOrder(), 3);
        root.removeChild(parent);
    },

    "a cleanup's walk of the children outlives script that rebinds a later child": function () {
        var parent = new mx.Node();
        root.addChild(parent);
        var first = new mx.Node(), second = new mx.Node();
        parent.addChild(first);
        parent.addChild(second);
        second.addChild(new mx.Node());
        var original = jsb.unregisterNativeRef, done = false;
        // The first child's reference given back takes the second out and
        // rebinds it: its engine node goes unless the walk holds it.
        jsb.unregisterNativeRef = function (owner, target) {
            original.call(jsb, owner, target);
            if (done || target !== first) return;
            done = true;
            parent.removeChild(second);
            rebind(second);
        };
        try { parent.cleanup(); } finally { jsb.unregisterNativeRef = original; }
        assert(done, "the first child's reference was given back");
        assertEq(parent.getChildrenCount(), 1);
        root.removeChild(parent);
    },

    "a menu's counts rebind the menu": function () {
        var menu = new mx.Menu();
        menu.alignItemsInColumns(numberAfter(1, function () { rebind(menu); }));
        forceGC();
        assertEq(menu.getChildrenCount(), 0);
    }
};
