// How deep the host lets the C stack go for script: a tree of nodes has at
// most 1024 levels (each walk of a tree goes one call deeper per level, the
// script side's reference walk of a cleanup among them), and script that
// asks for more references from the hooks the engine calls for references
// (jsb.registerNativeRef and the objects it is reached through) makes one
// step per safe point, never a deeper stack.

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

    "script that asks for native references from the hooks runs one step at a time, never deeper": function () {
        var dispatcher = mx.Director.getInstance().getEventDispatcher();
        var realRoot = jsb._root, real = jsb.registerNativeRef, calls = 0, listeners = [];
        // A listener the dispatcher takes is rooted through jsb._root: reaching
        // it runs script that adds another listener, whose reference comes at
        // the next safe point, not inside this one.
        Object.defineProperty(jsb, "_root", {configurable: true, get: function () {
            calls++;
            listeners.push(dispatcher.addCustomListener("deep", function () {}));
            return realRoot;
        }});
        try {
            listeners.push(dispatcher.addCustomListener("deep", function () {}));
            assertEq(calls, 1, "one step when the native returned");
            dispatcher.isEnabled();
            assertEq(calls, 2, "the next at the next native's return");
        } finally {
            Object.defineProperty(jsb, "_root", {configurable: true, writable: true, value: realRoot});
        }
        listeners.forEach(function (l) { if (l) dispatcher.removeListener(l); });
        // The engine's reference for a new child runs script that adds another child.
        var parent = new mx.Node();
        calls = 0;
        jsb.registerNativeRef = function () {
            calls++;
            if (calls < 5000) parent.addChild(new mx.Node());
            return real.apply(jsb, arguments);
        };
        try {
            parent.addChild(new mx.Node());
            while (calls < 5000) parent.getChildrenCount();
        } finally {
            jsb.registerNativeRef = real;
        }
        assertEq(parent.getChildrenCount(), 5000, "each step added its child, the stack never deeper");
        parent.removeAllChildren();
        var n = new mx.Node();
        parent.addChild(n);
        assertEq(n.getParent(), parent, "the world still runs");
    }
};
