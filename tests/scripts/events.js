// Event, listener and touch natives, driven from script: synthetic touches,
// dispatch, the fixed messages and the installed functions.

function touchAt(id, x, y) {
    var t = new mx.Touch();
    t.setTouchInfo(id, x, y);
    return t;
}

// Collects, then runs a frame, whose end lets go of what the collection
// freed (the last reference of a collected object goes there).
function collectAndLetGo() {
    garbageCollect();
    mx.Director.getInstance().mainLoop();
}

function touchEvent(code, touches) {
    var e = new mx.EventTouch();
    e.setEventCode(code);
    e.setTouches(touches);
    return e;
}

var cases = {
    "synthetic touches: only true claims, the claimer gets the rest": function () {
        var d = new mx.EventDispatcher(), seen = [], t = touchAt(1, 10, 20);
        var claimer = mx.EventListenerTouchOneByOne.create();
        claimer.onTouchBegan = function (touch, e) { seen.push("began " + (touch === t) + " " + (e instanceof mx.EventTouch)); return true; };
        claimer.onTouchMoved = function (touch) { seen.push("moved " + touch.getLocation().x); };
        claimer.onTouchEnded = function () { seen.push("ended"); };
        var decliner = mx.EventListenerTouchOneByOne.create();
        decliner.onTouchBegan = function () { seen.push("decliner"); return 1; };
        decliner.onTouchMoved = function () { seen.push("decliner moved"); };
        d.addEventListenerWithFixedPriority(claimer, 1);
        d.addEventListenerWithFixedPriority(decliner, 2);
        var began = touchEvent(mx.EventTouch.EventCode.BEGAN, [t, 5, {}]);
        assertEq(began.getTouches().length, 1, "non-touches are skipped");
        d.dispatchEvent(began);
        t.setTouchInfo(1, 30, 20);
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.MOVED, [t]));
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.ENDED, [t]));
        assertEq(seen.join("|"), "began true true|decliner|moved 30|ended");
        assert(__isObjectValid(began), "an event made by script stays its own");
    },
    "an event holds its touches after the script let them go": function () {
        var d = new mx.EventDispatcher(), seen = [];
        var touches = new mx.EventTouch();
        (function () { touches.setTouches([touchAt(3, 12, 34), touchAt(4, 56, 78)]); })();
        collectAndLetGo();
        assertEq(touches.getTouches().map(function (t) { return t.getID(); }).join(), "3,4", "read");
        collectAndLetGo();
        var reader = mx.EventListenerTouchOneByOne.create();
        reader.onTouchBegan = function (t) { seen.push(t.getID() + "@" + t.getLocationInView().x); return false; };
        d.addEventListenerWithFixedPriority(reader, 1);
        touches.setEventCode(mx.EventTouch.EventCode.BEGAN);
        d.dispatchEvent(touches);
        assertEq(seen.join(), "3@12,4@56", "dispatched");
    },
    "what a dispatch reads stays while listeners let it go": function () {
        var d = new mx.EventDispatcher(), seen = [], root = new mx.Node();
        root.onEnter();
        var e = touchEvent(mx.EventTouch.EventCode.BEGAN, []);
        (function () {
            e.setTouches([touchAt(7, 0, 0)]);
            var leaving = new mx.Node();
            leaving.setName("leaving");
            root.addChild(leaving);
            // Its node's listener takes it off the tree and lets the event's touches go.
            var l = mx.EventListenerTouchOneByOne.create();
            l.onTouchBegan = function (t, ev) {
                ev.getCurrentTarget().removeFromParent();
                ev.setTouches([]);
                collectAndLetGo();
                seen.push(ev.getCurrentTarget().getName());
                return false;
            };
            d.addEventListenerWithSceneGraphPriority(l, leaving);
        })();
        var later = mx.EventListenerTouchOneByOne.create();
        later.onTouchBegan = function (t) { collectAndLetGo(); seen.push("touch " + t.getID()); return false; };
        d.addEventListenerWithFixedPriority(later, 1);
        collectAndLetGo();
        d.dispatchEvent(e);
        assertEq(seen.join(), "leaving,touch 7");
        root.onExit();
    },
    "priorities, swallowing and a listener removed during dispatch": function () {
        var d = new mx.EventDispatcher(), seen = [];
        function add(name, priority, claims, swallow) {
            var l = mx.EventListener.create({event: mx.EventListener.TOUCH_ONE_BY_ONE, swallowTouches: swallow,
                onTouchBegan: function () { seen.push(name); if (name === "remover") d.removeListener(victim); return claims; }});
            d.addEventListenerWithFixedPriority(l, priority);
            return l;
        }
        add("late", 9, false, false);
        var victim = add("victim", 5, false, false);
        add("remover", 3, false, false);
        add("first", -4, false, false);
        d.dispatchEvent(touchEvent(0, [touchAt(0, 0, 0)]));
        assertEq(seen.join(","), "first,remover,late");
        seen = [];
        add("swallower", -9, true, true);
        d.dispatchEvent(touchEvent(0, [touchAt(1, 0, 0)]));
        assertEq(seen.join(","), "swallower");
    },
    "custom listeners: a throwing one is reported and the next still runs": function () {
        var d = new mx.EventDispatcher(), seen = [], errors = [];
        var previous = globalThis.__errorHandler;
        globalThis.__errorHandler = function (f, l, m) { errors.push(m); };
        try {
            d.addCustomListener("", function () {});
            var thrower = mx.EventListenerCustom.create("x", function () { throw new Error("kaput"); });
            d.addEventListenerWithFixedPriority(thrower, 1);
            var ok = mx.EventListenerCustom.create("x", function (e) { seen.push(e.getEventName()); });
            d.addEventListenerWithFixedPriority(ok, 2);
            assert(d.hasEventListener("x"));
            d.dispatchEvent(new mx.EventCustom("x"));
            assertEq(errors.join("|"), "Error: kaput", "the throw is reported once");
            assertEq(seen.join("|"), "x", "the next listener still ran");
            assertEq(thrower.clone() instanceof mx.EventListenerCustom, true, "clone keeps its class");
            d.removeCustomListeners("x");
            assert(!d.hasEventListener("x"));
            d.dispatchEvent(new mx.EventCustom("x"));
            assertEq(seen.length + errors.length, 2, "removed listeners hear nothing");
        } finally {
            globalThis.__errorHandler = previous;
        }
    },
    "events made by script carry their constructor arguments": function () {
        [0, 3, 6, 42].forEach(function (n) { assertEq(new mx.Event(n).getType(), n, "type " + n); });
        assertEq(new mx.Event("5").getType(), 5, "a numeric string converts");
        assertEq(new mx.EventCustom("tile-picked").getEventName(), "tile-picked");
        assertEq(new mx.EventCustom().getEventName(), "", "no name is the empty name");
        assertEq(new mx.EventMouse(mx.EventMouse.UP).getType(), mx.Event.MOUSE);
        assertEq(new mx.EventAcceleration({x: 1, y: 2, z: 3, timestamp: 4}).getType(), mx.Event.ACCELERATION);
        assertEq(new mx.EventFocus(null, null).getType(), mx.Event.FOCUS);
        var C = "_constructor : Error processing arguments";
        [
            [function () { new mx.Event(); }, "js_mirelx_Event" + C],
            [function () { new mx.Event({}); }, "js_mirelx_Event" + C],
            [function () { new mx.EventAcceleration(5); }, "js_mirelx_EventAcceleration" + C],
            [function () { new mx.EventAcceleration(); }, "js_mirelx_EventAcceleration" + C],
            [function () { new mx.EventMouse(); }, "js_mirelx_EventMouse" + C],
            [function () { new mx.EventCustom({}); }, "js_mirelx_EventCustom" + C],
            [function () { new mx.EventFocus(); }, "js_mirelx_EventFocus" + C],
            [function () { new mx.EventFocus(null, new mx.Node()); }, "js_mirelx_EventFocus" + C],
            [function () { new mx.EventFocus(undefined, {}); }, "Invalid Native Object"],
        ].forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
        var given = null;
        mx.Event.prototype._ctor = function () { given = Array.prototype.slice.call(arguments); };
        try {
            new mx.Event(2, "a", 3);
        } finally {
            delete mx.Event.prototype._ctor;
        }
        assertEq(JSON.stringify(given), '[2,"a",3]', "_ctor gets every argument");
    },
    "events made by script reach their listeners": function () {
        var d = new mx.EventDispatcher(), seen = [];
        d.addCustomListener("tile-picked", function (e) { seen.push("added " + e.getEventName()); });
        d.addEventListenerWithFixedPriority(mx.EventListenerCustom.create("tile-picked", function (e) {
            seen.push("created " + (e instanceof mx.EventCustom));
        }), 2);
        var acc = mx.EventListenerAcceleration.create(function (a, e) {
            seen.push("acc " + [a.x, a.y, a.z, a.timestamp].join() + " " + (e instanceof mx.EventAcceleration));
        });
        d.addEventListenerWithFixedPriority(acc, 1);
        var mouse = mx.EventListenerMouse.create();
        function at(e) { return e.getButton() + "@" + e.getLocationX() + "," + e.getLocationY(); }
        mouse.onMouseDown = function (e) { seen.push("down " + at(e)); };
        mouse.onMouseMove = function (e) { seen.push("move " + at(e)); };
        mouse.onMouseUp = function (e) { seen.push("up " + at(e)); };
        d.addEventListenerWithFixedPriority(mouse, 1);

        d.dispatchEvent(new mx.EventCustom("tile-picked"));
        d.dispatchEvent(new mx.EventCustom("other"));
        d.dispatchEvent(new mx.EventAcceleration({x: 1, y: 2, z: 3, timestamp: 4}));
        [[mx.EventMouse.DOWN, 1, 5, 6], [mx.EventMouse.MOVE, 1, 7, 8], [mx.EventMouse.UP, 1, 9, 10],
         [mx.EventMouse.NONE, 0, 0, 0]].forEach(function (row) {
            var e = new mx.EventMouse(row[0]);
            e.setButton(row[1]);
            e.setLocation(row[2], row[3]);
            d.dispatchEvent(e);
        });
        assertEq(seen.join("|"), "added tile-picked|created true|acc 1,2,3,4 true|down 1@5,6|move 1@7,8|up 1@9,10");
    },
    "addCustomListener without a function still gives the listener": function () {
        var d = new mx.EventDispatcher();
        [5, undefined, "not a function", {}].forEach(function (callback) {
            var l = d.addCustomListener("quiet", callback);
            assertEq(l instanceof mx.EventListenerCustom, true, String(callback));
        });
        d.dispatchEvent(new mx.EventCustom("quiet"));  // an empty callback is simply not called
    },
    "event natives read and write the engine's members": function () {
        var m = new mx.EventMouse(mx.EventMouse.NONE);
        m.setButton(2);
        m.setScrollData(3, 4);
        m.setLocation(7, 8);
        assertEq([m.getButton(), m.getScrollX(), m.getScrollY(), m.getLocationX(), m.getLocationY()].join(), "2,3,4,7,8");
        var e = new mx.EventCustom();
        assertEq(e.getEventName(), "");
        assertEq(e.getCurrentTarget(), null);
        assertEq(e.isStopped(), false);
        e.stopPropagation();
        assertEq(e.isStopped(), true);
        var t = new mx.Touch();
        t.setTouchInfo(1, 10, 20, 0.5, 1);
        t.setTouchInfo(2, 30, 40, 0.7, 2);
        assertEq([t.getID(), t.getStartLocationInView().x, t.getPreviousLocationInView().y, t.getLocationInView().x, t.getCurrentForce().toFixed(1), t.getMaxForce()].join(),
                 "2,10,20,30,0.7,2");
        var l = mx.EventListenerAcceleration.create(5);
        assertEq(l.init(5), true, "an empty callback is the engine's business");
        assertEq(new mx.EventKeyboard(mx.KEY.a, 1) instanceof mx.Event, true);
    },
    "the fixed messages": function () {
        var d = new mx.EventDispatcher(), ev = new mx.EventTouch(), t = new mx.Touch();
        var table = [
            [function () { mx.EventListenerMouse.create(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { mx.EventListenerCustom.create("x"); }, "js_mirelx_EventListenerCustom_create : wrong number of arguments"],
            [function () { mx.EventListenerCustom.create({toString: null, valueOf: null}, function () {}); }, "js_mirelx_EventListenerCustom_create : Error processing arguments"],
            [function () { mx.EventListenerAcceleration.create(); }, "js_mirelx_EventListenerAcceleration_create : wrong number of arguments"],
            [function () { d.addCustomListener("x"); }, "js_mirelx_EventDispatcher_addCustomEventListener : wrong number of arguments: 1, was expecting 2"],
            [function () { d.addCustomListener({toString: null, valueOf: null}, 1); }, "js_mirelx_EventDispatcher_addCustomEventListener : Error processing arguments"],
            [function () { d.addCustomListener.call({}, "x", 1); }, "js_mirelx_EventDispatcher_addCustomEventListener : Invalid Native Object"],
            [function () { d.pauseTarget(null, true, 3); }, "js_mirelx_EventDispatcher_pauseEventListenersForTarget : wrong number of arguments: 3, was expecting 1"],
            [function () { d.removeListeners("abc"); }, "js_mirelx_EventDispatcher_removeEventListenersForTarget : wrong number of arguments"],
            [function () { d.removeListeners({}); }, "Invalid Native Object"],
            [function () { t.setTouchInfo(1, 2, 3, 4); }, "js_mirelx_Touch_setTouchInfo : wrong number of arguments"],
            [function () { ev.getTouches(1); }, "js_mirelx_EventTouch_getTouches : wrong number of arguments: 1, was expecting 0"],
            [function () { ev.setTouches(); }, "js_mirelx_EventTouch_setTouches : wrong number of arguments: 0, was expecting 1"],
            [function () { ev.setTouches(5); }, "js_mirelx_EventTouch_setTouches : Error processing arguments"],
            [function () { mx.EventTouch.prototype.getTouches.call({}); }, "js_mirelx_EventTouch_getTouches : Invalid Native Object"],
            [function () { mx.registerTargetedDelegate(1, true); }, "wrong number of arguments: 2, was expecting 3"],
            [function () { mx.registerStandardDelegate(); }, "wrong number of arguments: 0, was expecting 2"],
            [function () { mx.unregisterTouchDelegate(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { mx.GLView.setGLContextAttrs({}); }, "js_mirelx_GLView_setGLContextAttrs : Error processing arguments"],
            [function () { mx.GLView.setGLContextAttrs(); }, "js_mirelx_GLView_setGLContextAttrs : wrong number of arguments"],
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
        d.removeListeners(mx.EventListener.CUSTOM);  // a number removes by type
    },
    "a keyboard event without parseKeyCode cannot be made": function () {
        var parse = globalThis.parseKeyCode;
        delete globalThis.parseKeyCode;
        try {
            assertEq(messageOf(function () { new mx.EventKeyboard(65); }), "js_mirelx_EventKeyboard_constructor : Error processing arguments");
        } finally {
            globalThis.parseKeyCode = parse;
        }
    },
    "installed functions: lengths and flags": function () {
        function flags(obj, name) {
            var d = Object.getOwnPropertyDescriptor(obj, name);
            return (d.enumerable ? "e" : "-") + (d.writable ? "w" : "-") + (d.configurable ? "c" : "-") + d.value.length;
        }
        var rows = [
            [mx.EventListener.prototype, "retain", "ew-0"], [mx.Touch.prototype, "release", "ew-0"],
            [mx.EventTouch.prototype, "getTouches", "ew-0"], [mx.EventTouch.prototype, "setTouches", "ew-0"],
            [mx.EventDispatcher.prototype, "addCustomListener", "ew-2"],
            [mx.EventListenerTouchOneByOne, "create", "---0"], [mx.EventListenerAcceleration, "create", "---1"],
            [mx.EventListenerCustom, "create", "---2"], [mx.EventListenerFocus, "create", "---0"],
            [mx, "registerTargetedDelegate", "---1"], [mx, "registerStandardDelegate", "---1"],
            [mx, "unregisterTouchDelegate", "---1"],
        ];
        rows.forEach(function (r) { assertEq(flags(r[0], r[1]), r[2], r[1]); });
        assertEq(Object.getPrototypeOf(mx.EventKeyboard.prototype), mx.Event.prototype, "EventKeyboard is an Event");
        // "__nativeObj" is a getter-only accessor, permanent and enumerable, that always gives true.
        var d = Object.getOwnPropertyDescriptor(mx.EventKeyboard.prototype, "__nativeObj");
        assertEq(typeof d.get, "function", "__nativeObj getter");
        assertEq(d.set, undefined, "__nativeObj setter");
        assertEq(d.enumerable && !d.configurable, true, "__nativeObj attributes");
        assertEq(new mx.EventKeyboard(mx.KEY.a, true).__nativeObj, true, "__nativeObj gives true");
    },
};
