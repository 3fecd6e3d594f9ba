// Runs after the host installed its natives, before main.js.

var mx = mx || {};

// The native console.log prints only its first argument, so join them first.
mx.log = function () {
    console.log(Array.prototype.join.call(arguments, " "));
};

mx.assert = function (cond, msg) {
    if (!cond) {
        throw new Error(msg === undefined ? "Assertion failed" : String(msg));
    }
};

var sys = sys || {};

(function () {
    // A host built without one of these natives must still boot.
    function ask(name) {
        var fn = globalThis[name];
        if (typeof fn !== "function") {
            return "unknown";
        }
        try {
            return fn();
        } catch (e) {
            return "unknown";
        }
    }
    sys.os = ask("__getOS");
    sys.platform = ask("__getPlatform");
})();

// ---------------------------------------------------------------------------
// Events and input.

mx.Event.TOUCH = 0;
mx.Event.KEYBOARD = 1;
mx.Event.ACCELERATION = 2;
mx.Event.MOUSE = 3;
mx.Event.FOCUS = 4;
mx.Event.GAME_CONTROLLER = 5;
mx.Event.CUSTOM = 6;

mx.EventTouch.EventCode = {BEGAN: 0, MOVED: 1, ENDED: 2, CANCELLED: 3};
mx.EventTouch.MAX_TOUCHES = 10;

mx.EventMouse.NONE = 0;
mx.EventMouse.DOWN = 1;
mx.EventMouse.UP = 2;
mx.EventMouse.MOVE = 3;
mx.EventMouse.SCROLL = 4;
mx.EventMouse.BUTTON_LEFT = 0;
mx.EventMouse.BUTTON_RIGHT = 1;
mx.EventMouse.BUTTON_MIDDLE = 2;

mx.ResolutionPolicy = {EXACT_FIT: 0, NO_BORDER: 1, SHOW_ALL: 2, FIXED_HEIGHT: 3, FIXED_WIDTH: 4, UNKNOWN: 5};

// Script key codes (as browsers number keys).
mx.KEY = {
    backspace: 8, tab: 9, enter: 13, shift: 16, ctrl: 17, alt: 18, pause: 19, capslock: 20, escape: 27,
    space: 32, pageup: 33, pagedown: 34, end: 35, home: 36, left: 37, up: 38, right: 39, down: 40,
    printscreen: 44, insert: 45, "delete": 46, lsuper: 91, rsuper: 92, menu: 93,
    num0: 96, num1: 97, num2: 98, num3: 99, num4: 100, num5: 101, num6: 102, num7: 103, num8: 104, num9: 105,
    "*": 106, "+": 107, "-": 109, numdel: 110, "/": 111, numlock: 144, scrolllock: 145,
    semicolon: 186, equal: 187, comma: 188, dash: 189, period: 190, forwardslash: 191, grave: 192,
    openbracket: 219, backslash: 220, closebracket: 221, quote: 222, back: 6
};
(function () {
    var i;
    for (i = 0; i < 10; i++) mx.KEY[String(i)] = 48 + i;
    for (i = 0; i < 26; i++) mx.KEY[String.fromCharCode(97 + i)] = 65 + i;
    for (i = 1; i <= 12; i++) mx.KEY["f" + i] = 111 + i;

    // The engine's key numbering, in its order, as script key codes.
    var codes = [0];
    var K = mx.KEY;
    for (i = 0; i < 10; i++) codes.push(48 + i);
    for (i = 0; i < 26; i++) codes.push(65 + i);
    for (i = 1; i <= 12; i++) codes.push(111 + i);
    codes.push(K.space, K.escape, K.enter, K.tab, K.backspace, K.insert, K["delete"], K.home, K.end,
               K.pageup, K.pagedown, K.left, K.right, K.up, K.down, K.shift, K.shift, K.ctrl, K.ctrl,
               K.alt, K.alt, K.lsuper, K.rsuper, K.menu, K.capslock, K.numlock, K.scrolllock,
               K.printscreen, K.pause, K.quote, K.comma, K.dash, K.period, K.forwardslash, K.semicolon,
               K.equal, K.openbracket, K.backslash, K.closebracket, K.grave);
    for (i = 0; i < 10; i++) codes.push(96 + i);
    codes.push(K.numdel, K["/"], K["*"], K["-"], K["+"], K.enter, K.equal, K.back);

    var engineCodeOf = {};
    for (i = codes.length - 1; i > 0; i--) engineCodeOf[codes[i]] = i;

    // Engine key code to script key code (0 for codes it does not know).
    mx._scriptKeyCode = function (engineCode) {
        return codes[engineCode] || 0;
    };
    // Script key code to the engine's (new mx.EventKeyboard(code, pressed) asks this).
    globalThis.parseKeyCode = function (keyCode) {
        if (typeof keyCode !== "number") return undefined;
        return engineCodeOf[keyCode] || 0;
    };
})();

mx.EventListener.UNKNOWN = 0;
mx.EventListener.TOUCH_ONE_BY_ONE = 1;
mx.EventListener.TOUCH_ALL_AT_ONCE = 2;
mx.EventListener.KEYBOARD = 3;
mx.EventListener.MOUSE = 4;
mx.EventListener.ACCELERATION = 5;
mx.EventListener.FOCUS = 6;
mx.EventListener.CUSTOM = 8;

// mx.EventListener.create({event: mx.EventListener.TOUCH_ONE_BY_ONE, swallowTouches: true,
// onTouchBegan: function (touch, event) { return true; }, ...}): the listener of that kind with
// the given handlers (and any other fields) on it.
mx.EventListener.create = function (argObj) {
    mx.assert(argObj && argObj.event !== undefined, "mx.EventListener.create: no event type");
    var type = argObj.event;
    var listener;
    switch (type) {
        case mx.EventListener.TOUCH_ONE_BY_ONE:
            listener = mx.EventListenerTouchOneByOne.create();
            if (argObj.swallowTouches) listener.setSwallowTouches(true);
            break;
        case mx.EventListener.TOUCH_ALL_AT_ONCE: listener = mx.EventListenerTouchAllAtOnce.create(); break;
        case mx.EventListener.MOUSE: listener = mx.EventListenerMouse.create(); break;
        case mx.EventListener.FOCUS: listener = mx.EventListenerFocus.create(); break;
        case mx.EventListener.KEYBOARD:
            listener = mx.EventListenerKeyboard.create();
            // The engine calls the underscored handlers with its own key codes.
            listener._onKeyPressed = function (keyCode, event) {
                if (this.onKeyPressed) this.onKeyPressed(mx._scriptKeyCode(keyCode), event);
            };
            listener._onKeyReleased = function (keyCode, event) {
                if (this.onKeyReleased) this.onKeyReleased(mx._scriptKeyCode(keyCode), event);
            };
            break;
        case mx.EventListener.ACCELERATION:
            listener = mx.EventListenerAcceleration.create(argObj.callback);
            break;
        case mx.EventListener.CUSTOM:
            listener = mx.EventListenerCustom.create(argObj.eventName, argObj.callback);
            break;
        default:
            throw new Error("mx.EventListener.create: unknown event type " + type);
    }
    if (!listener) return null;
    for (var key in argObj) {
        if (key !== "event" && key !== "swallowTouches" && key !== "eventName" && key !== "callback") {
            listener[key] = argObj[key];
        }
    }
    return listener;
};

// ---------------------------------------------------------------------------
// Widgets: the engine's enumerations as constants of the class constructors.

if (typeof mxui === "object" && mxui && typeof mxui.Widget === "function") {
    (function () {
        var W = mxui.Widget;
        W.TOUCH_BEGAN = 0; W.TOUCH_MOVED = 1; W.TOUCH_ENDED = 2; W.TOUCH_CANCELED = 3;
        W.LOCAL_TEXTURE = 0; W.PLIST_TEXTURE = 1;
        W.BRIGHT_STYLE_NONE = -1; W.BRIGHT_STYLE_NORMAL = 0; W.BRIGHT_STYLE_HIGH_LIGHT = 1;
        W.SIZE_ABSOLUTE = 0; W.SIZE_PERCENT = 1;
        W.POSITION_ABSOLUTE = 0; W.POSITION_PERCENT = 1;
        W.LEFT = 0; W.RIGHT = 1; W.UP = 2; W.DOWN = 3;
        if (typeof mxui.Layout === "function") {
            var L = mxui.Layout;
            L.ABSOLUTE = 0; L.LINEAR_VERTICAL = 1; L.LINEAR_HORIZONTAL = 2; L.RELATIVE = 3;
        }
        if (typeof mxui.ScrollView === "function") {
            var S = mxui.ScrollView, LV = mxui.ListView;
            S.DIR_NONE = 0; S.DIR_VERTICAL = 1; S.DIR_HORIZONTAL = 2; S.DIR_BOTH = 3;
            ["SCROLL_TO_TOP", "SCROLL_TO_BOTTOM", "SCROLL_TO_LEFT", "SCROLL_TO_RIGHT", "SCROLLING",
             "BOUNCE_TOP", "BOUNCE_BOTTOM", "BOUNCE_LEFT", "BOUNCE_RIGHT", "CONTAINER_MOVED",
             "SCROLLING_BEGAN", "SCROLLING_ENDED", "AUTOSCROLL_ENDED"].forEach(function (name, i) {
                S["EVENT_" + name] = i;
            });
            LV.ON_SELECTED_ITEM_START = 0; LV.ON_SELECTED_ITEM_END = 1;
            ["LEFT", "RIGHT", "CENTER_HORIZONTAL", "TOP", "BOTTOM", "CENTER_VERTICAL"].forEach(function (name, i) {
                LV["GRAVITY_" + name] = i;
            });
            ["NONE", "CENTER", "BOTH_END", "LEFT", "RIGHT", "TOP", "BOTTOM"].forEach(function (name, i) {
                LV["MAGNETIC_" + name] = i;
            });
            mxui.PageView.EVENT_TURNING = 0;
        }
        if (typeof mxui.TextField === "function") {
            ["ATTACH_WITH_IME", "DETACH_WITH_IME", "INSERT_TEXT", "DELETE_BACKWARD"].forEach(function (name, i) {
                mxui.TextField["EVENT_" + name] = i;
            });
        }
    })();
}
