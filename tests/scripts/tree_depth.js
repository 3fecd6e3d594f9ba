// How deep the host lets the C stack go for script: a tree of nodes has at
// most 1024 levels (each walk of a tree goes one call deeper per level, the
// script side's reference walk of a cleanup among them), and script that
// recurses through the references the engine gives the script side
// (jsb.registerNativeRef and the objects it is reached through) stops where
// script may go no deeper (the failing calls are reported), not in a stack
// overflow.

var kMaxDepth = 1024;

var cases = {
    "a chain of nodes stops at the limit and lives and goes whole": function () {
        var root = new mx.Node();
        root.onEnter();
        var bottom = root, levels = 1;
        while (levels < kMaxDepth) {
            var next = new mx.Node();
            bottom.addChild(next);
            bottom = next;
            levels++;
        }
        var refused = new mx.Node();
        bottom.addChild(refused);
        assertEq(refused.getParent(), null, "a child past the limit");
        var pair = new mx.Node();
        pair.addChild(new mx.Node());
        bottom.getParent().addChild(pair);
        assertEq(pair.getParent(), null, "a subtree past the limit");
        pair.removeAllChildren();
        bottom.getParent().addChild(pair);
        assertEq(pair.getParent(), bottom.getParent(), "a leaf at the last level");
        assert(bottom.isRunning(), "the whole chain entered");
        root.removeAllChildren();
        assert(!bottom.isRunning(), "and left");
        forceGC();
    },

    "script recursing through the native references stops where script may go no deeper": function () {
        var dispatcher = mx.Director.getInstance().getEventDispatcher();
        var realRoot = jsb._root, real = jsb.registerNativeRef, calls = 0, listeners = [];
        // A listener the dispatcher takes is rooted through jsb._root: reaching
        // it runs script that adds another listener, which reaches it again.
        // Only the first read at each depth goes deeper: the script side reads
        // the root more than once per reference.
        var depth = 0, deepest = 0;
        Object.defineProperty(jsb, "_root", {configurable: true, get: function () {
            calls++;
            if (depth === deepest) {
                depth++;
                deepest++;
                try {
                    listeners.push(dispatcher.addCustomListener("deep", function () {}));
                } finally {
                    depth--;
                }
            }
            return realRoot;
        }});
        try {
            listeners.push(dispatcher.addCustomListener("deep", function () {}));
        } finally {
            Object.defineProperty(jsb, "_root", {configurable: true, writable: true, value: realRoot});
        }
        assert(calls > 1, "it recursed");
        listeners.forEach(function (l) { if (l) dispatcher.removeListener(l); });
        // The engine's reference for a new child runs script that adds another child.
        var parent = new mx.Node();
        calls = 0;
        jsb.registerNativeRef = function () {
            calls++;
            parent.addChild(new mx.Node());
            return real.apply(jsb, arguments);
        };
        try {
            parent.addChild(new mx.Node());
        } finally {
            jsb.registerNativeRef = real;
        }
        assert(calls > 1, "it recursed");
        assertEq(parent.getChildrenCount(), calls + 1, "each call added its child");
        parent.removeAllChildren();
        var n = new mx.Node();
        parent.addChild(n);
        assertEq(n.getParent(), parent, "the world still runs");
    }
};
