// The native-reference hooks (jsb.registerNativeRef, unregisterNativeRef),
// which a game may replace, never run inside the engine's own work: the
// engine records what it asks for and the hooks run, in that order, when the
// outermost native returns to script or at the end of the frame. Replaced
// hooks that tear down trees, caches and batches while every kind of engine
// operation runs leave a sound world.

require("harness.js");

var director = mx.Director.getInstance();
var scene = new mx.Scene();
director.runWithScene(scene);

var frames = mx.SpriteFrameCache.getInstance();
var animations = mx.AnimationCache.getInstance();
var textures = director.getTextureCache();
function rect(x, y, w, h) { return {x: x, y: y, width: w, height: h}; }

var original = {register: jsb.registerNativeRef, unregister: jsb.unregisterNativeRef};

// Runs body with both hooks replaced: each call is logged as "+"/"-" and the
// given reaction runs after the framework's own work.
function withHooks(log, react, body) {
    jsb.registerNativeRef = function (owner, target) {
        original.register.call(this, owner, target);
        log.push(["+", owner, target]);
        if (react) react("+", owner, target);
    };
    jsb.unregisterNativeRef = function (owner, target) {
        original.unregister.call(this, owner, target);
        log.push(["-", owner, target]);
        if (react) react("-", owner, target);
    };
    try {
        return body();
    } finally {
        jsb.registerNativeRef = original.register;
        jsb.unregisterNativeRef = original.unregister;
    }
}

function indexOfCall(log, kind, owner, target) {
    for (var i = 0; i < log.length; i++)
        if (log[i][0] === kind && log[i][1] === owner && log[i][2] === target) return i;
    return -1;
}

var Traced = mx.Node.extend({
    ctor: function (log, name) {
        this._super();
        this.log = log;
        this.name = name;
    },
    onEnter: function () {
        this._super();
        this.log.push(["enter", this.name]);
    },
    onExit: function () {
        this.log.push(["exit", this.name]);
        this._super();
    }
});

// The reactions of replaced hooks: each changes what engine work would be
// walking or filling if the hook ran inside it.
function tearDown(what) {
    return function () {
        if (what === "tree") {
            scene.removeAllChildren(true);
        } else if (what === "caches") {
            frames.removeSpriteFrames();
            animations.removeAnimation("walk");
            textures.removeAllTextures();
        } else if (what === "everything") {
            scene.removeAllChildren(true);
            frames.removeSpriteFrames();
            textures.removeAllTextures();
            director.getActionManager().removeAllActions();
            forceGC();
        }
    };
}

var texture = null;
function freshTexture() {
    texture = textures.addImage("tex.png");
    return texture;
}

// Engine operations that hold references, each made on a fresh little world.
var OPERATIONS = {
    "addChild of many": function () {
        for (var i = 0; i < 20; i++) scene.addChild(new mx.Sprite());
    },
    "removeAllChildren": function () {
        for (var i = 0; i < 10; i++) scene.addChild(new mx.Node());
        scene.removeAllChildren(true);
    },
    "sprite frames and textures": function () {
        var t = freshTexture();
        var frame = new mx.SpriteFrame();
        frame.initWithTexture(t, rect(0, 0, 2, 2));
        frames.addSpriteFrame(frame, "a");
        frames.addSpriteFrame(frame, "b");
        var sprite = new mx.Sprite();
        sprite.setSpriteFrame(frame);
        scene.addChild(sprite);
        frames.removeSpriteFramesFromTexture(t);
        textures.removeTexture(t);
    },
    "batch texture": function () {
        var t = freshTexture();
        var batch = new mx.SpriteBatchNode();
        batch.initWithTexture(t, 4);
        scene.addChild(batch);
        for (var i = 0; i < 6; i++) {
            var s = new mx.Sprite();
            s.initWithTexture(t);
            batch.addChild(s);
        }
        batch.setTexture(freshTexture());
        batch.removeAllChildren(true);
    },
    "animation cache": function () {
        var t = freshTexture();
        var frame = new mx.SpriteFrame();
        frame.initWithTexture(t, rect(0, 0, 2, 2));
        var animation = new mx.Animation();
        animation.initWithSpriteFrames([frame, frame], 0.1, 1);
        animations.addAnimation(animation, "walk");
        animations.addAnimation(animation, "run");
        animations.removeAnimation("walk");
    },
    "actions": function () {
        var n = new mx.Node();
        scene.addChild(n);
        n.runAction(mx.Sequence.create(mx.DelayTime.create(0), mx.CallFunc.create(function () {})));
        n.stopAllActions();
        n.runAction(mx.DelayTime.create(1));
    },
    "listeners": function () {
        var n = new mx.Node();
        scene.addChild(n);
        var l = mx.EventListener.create({event: mx.EventListener.CUSTOM, eventName: "x", callback: function () {}});
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
        director.getEventDispatcher().removeListener(l);
    }
};

var cases = {
    "a hook asked for by adding a child runs after the child entered, before addChild returns": function () {
        var log = [];
        var parent = new Traced(log, "parent"), child = new Traced(log, "child");
        scene.addChild(parent);
        withHooks(log, null, function () {
            log.length = 0;
            parent.addChild(child);
            var entered = log.findIndex(function (e) { return e[0] === "enter" && e[1] === "child"; });
            var registered = indexOfCall(log, "+", parent, child);
            assert(entered >= 0, "the child entered");
            assert(registered > entered, "registered after the engine's work: " + JSON.stringify(log.map(function (e) {
                return e[0] + (e[1] && e[1].name ? e[1].name : e[1] || "");
            })));
            log.length = 0;
            parent.removeChild(child, true);
            var exited = log.findIndex(function (e) { return e[0] === "exit" && e[1] === "child"; });
            assert(exited >= 0 && indexOfCall(log, "-", parent, child) > exited, "unregistered after the removal");
        });
        parent.removeFromParent();
    },
    "the pairs come in the order the engine asked for them": function () {
        var log = [], a = new mx.Node(), b = new mx.Node(), parent = new mx.Node();
        scene.addChild(parent);
        withHooks(log, null, function () {
            parent.addChild(a);
            parent.addChild(b);
            parent.removeChild(a, true);
            parent.addChild(a);
        });
        var seen = log.filter(function (e) { return e[1] === parent; }).map(function (e) {
            return e[0] + (e[2] === a ? "a" : e[2] === b ? "b" : "?");
        });
        assertEq(seen.join(" "), "+a +b -a +a");
        parent.removeFromParent();
    },
    "a target stays reachable while its hook waits, through collections in between": function () {
        var Collecting = mx.Node.extend({
            onEnter: function () {
                this._super();
                // A named callback inside addChild: the hook for the pair is still waiting.
                forceGC();
                forceGC();
            }
        });
        var parent = new mx.Node();
        scene.addChild(parent);
        (function () {
            var child = new Collecting();
            child.mark = 42;
            parent.addChild(child);
        })();
        forceGC();
        assertEq(parent.getChildren()[0].mark, 42, "the child's script object is the one made");
        parent.removeFromParent();
    },
    "a hook that throws is reported; the native does not throw and the next hook runs": function () {
        var log = [], reported = [], thrown = 0;
        var previous = globalThis.__errorHandler;
        __errorHandler = function (file, line, msg) { reported.push(msg); };
        var parent = new mx.Node(), a = new mx.Node(), b = new mx.Node();
        scene.addChild(parent);
        try {
            withHooks(log, function (kind) {
                if (kind === "+" && thrown++ === 0) throw new Error("hook fails");
            }, function () {
                parent.addChild(a);
                parent.addChild(b);
            });
        } finally {
            __errorHandler = previous;
        }
        assert(reported.some(function (m) { return m.indexOf("hook fails") >= 0; }), "reported: " + reported);
        assert(indexOfCall(log, "+", parent, b) >= 0, "the next hook ran");
        parent.removeFromParent();
    },
    "a finalizer that lets go of engine objects runs no hook inside the collection": function () {
        var calls = 0, listener = null, slot = new dragonBones.MXSlot();
        jsb.unregisterNativeRef = function (owner, target) {
            calls++;
            return original.unregister.call(this, owner, target);
        };
        try {
            (function () {
                var shown = new mx.Node();
                listener = mx.EventListener.create({event: mx.EventListener.TOUCH_ONE_BY_ONE,
                                                    onTouchBegan: function () { return false; }});
                director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, shown);
                slot.setDisplay(shown, 0);
            })();
            forceGC();
            forceGC();
            var before = calls;
            // The slot's finalizer lets go of the node, whose listener gives its reference back.
            slot = null;
            forceGC();
            assertEq(calls, before, "hooks run inside the collection");
            director.getTotalFrames();
            assertEq(calls, before + 1, "hooks run once the next native returns");
        } finally {
            jsb.unregisterNativeRef = original.unregister;
        }
    },
    "engine work of a frame asks its hooks by the frame's end": function () {
        // Checked in the frame plan below (an action finished by the frame's update).
    },
    "hooks that tear down trees, caches and batches during every operation leave a sound world": function () {
        var failures = [];
        ["tree", "caches", "everything"].forEach(function (what) {
            Object.keys(OPERATIONS).forEach(function (name) {
                var log = [];
                try {
                    withHooks(log, tearDown(what), OPERATIONS[name]);
                } catch (e) {
                    failures.push(what + " / " + name + ": " + e.message);
                }
                scene.removeAllChildren(true);
            });
        });
        forceGC();
        assertEq(failures.join("; "), "");
        // The world still works.
        var n = new mx.Node();
        scene.addChild(n);
        assertEq(n.getParent(), scene);
        n.removeFromParent();
    }
};

// A frame's own engine work: an action that ends in the frame's update gives
// its reference back, and the hook hears of it before the next frame starts.
var frameLog = [];
var node = new mx.Node();
var action = mx.DelayTime.create(0);
var frameResult = null;
scene.scheduleOnce(function () {
    scene.addChild(node);
    withHooks(frameLog, null, function () { node.runAction(action); });
    // The hooks stay replaced over the frame that ends the action.
    jsb.unregisterNativeRef = function (owner, target) {
        original.unregister.call(this, owner, target);
        frameLog.push(["-", owner, target]);
    };
    scene.scheduleOnce(function () {
        jsb.unregisterNativeRef = original.unregister;
        frameResult = indexOfCall(frameLog, "-", node, action) >= 0 ? "" : "no unregister heard by the next frame";
        cases["engine work of a frame asks its hooks by the frame's end"] = function () {
            assertEq(frameResult, "");
        };
        __runCases(cases);
    }, 0.05);
}, 0);
