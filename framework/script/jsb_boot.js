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

// ---------------------------------------------------------------------------
// `new X(args)` gives what `X.create(args)` gives. The engine's constructors
// make a bare engine object and call the class's `_ctor` with the arguments
// of `new` (and so does `ctor`, which a script subclass reaches through
// `this._super(args)`); these `_ctor`s build the engine object as the class's
// factory does and hand it to the new script object (`__adoptNative`).
// Without arguments the bare engine object stays, as before.

(function () {
    if (typeof __adoptNative !== "function") return;
    var fnToString = Function.prototype.toString;
    var hasOwn = Object.prototype.hasOwnProperty;

    function isNative(fn) {
        try {
            return typeof fn === "function" && /\[native code\]/.test(fnToString.call(fn));
        } catch (e) {
            return false;
        }
    }

    // The script values the factory's object kept for its engine object go along.
    function adopt(self, made) {
        if (!made || made === self) return;
        __adoptNative(self, made);
        var refs = hasOwn.call(made, "__nativeRefs") ? made.__nativeRefs : null;
        if (refs) {
            for (var i = 0; i < refs.length; i++) jsb.registerNativeRef(self, refs[i]);
        }
    }

    // Only for objects of C's own engine class (script subclasses included):
    // an engine subclass whose constructor reads its arguments itself (a tile
    // map's object shape is a draw node) passes them here too.
    function define(C, ctor) {
        if (typeof C !== "function" || !C.prototype || hasOwn.call(C.prototype, "_ctor")) return;
        var engineClass = C.prototype._className;
        Object.defineProperty(C.prototype, "_ctor", {
            value: function () {
                if (this._className === engineClass) ctor.apply(this, arguments);
            },
            writable: true, configurable: true
        });
    }

    // `_ctor` through a factory of C; pick(args) may name another factory.
    function fromFactory(C, pick) {
        return function () {
            if (arguments.length === 0) return;
            var name = pick ? pick(arguments) : "create";
            adopt(this, C[name].apply(C, arguments));
        };
    }

    // Every class whose own native `create` takes arguments; the factories
    // below take arguments although their declared length is 0. Classes
    // whose constructors use their arguments themselves are left alone.
    var takesArguments = {
        "mx.RemoveSelf": 1, "mx.Sequence": 1, "mx.Spawn": 1, "mx.ControlButton": 1,
        "mxui.Button": 1, "mxui.CheckBox": 1, "mxui.ImageView": 1, "mxui.LoadingBar": 1, "mxui.RadioButton": 1,
        "mxui.Scale9Sprite": 1, "mxui.Slider": 1, "mxui.TabHeader": 1, "mxui.Text": 1, "mxui.TextAtlas": 1,
        "mxui.TextBMFont": 1, "mxui.TextField": 1, "mxui.HBox": 1, "mxui.VBox": 1, "mxui.RelativeBox": 1,
        "mxt.Armature": 1, "mxt.Bone": 1, "mxt.Skin": 1
    };
    var ownArguments = {
        "mx.AssetsManager": 1, "mx.EventListenerAssetsManager": 1, "mx._Reader": 1, "mx.GLProgramState": 1,
        "mxui.ScrollViewBar": 1
    };
    // A table view made by `new` gets its data source, size and container
    // through its own `_init`.
    if (mx.TableView && mx.TableView.prototype._init) {
        define(mx.TableView, function () {
            if (arguments.length) this._init.apply(this, arguments);
        });
    }
    ["mx", "mxui", "mxt"].forEach(function (ns) {
        var space = globalThis[ns];
        if (!space) return;
        Object.getOwnPropertyNames(space).forEach(function (name) {
            var C = space[name], key = ns + "." + name;
            if (typeof C !== "function" || !C.prototype || ownArguments[key]) return;
            var create = hasOwn.call(C, "create") ? C.create : null;
            if (!isNative(create) || !(create.length > 0 || takesArguments[key])) return;
            define(C, fromFactory(C));
        });
    });

    // Labels: a font file picks the factory, as the file's kind says.
    define(mx.Label, fromFactory(mx.Label, function (args) {
        var font = typeof args[1] === "string" ? args[1].toLowerCase() : "";
        if (/\.fnt$/.test(font)) return "createWithBMFont";
        if (/\.(ttf|otf)$/.test(font)) return "createWithTTF";
        return "createWithSystemFont";
    }));
    // Menus and toggles from their items.
    define(mx.Menu, fromFactory(mx.Menu, function () { return "_create"; }));
    define(mx.MenuItemToggle, fromFactory(mx.MenuItemToggle, function () { return "_create"; }));

    // Sprites have no factory: new mx.Sprite(file[, rect]), ("#frame name"),
    // (texture[, rect[, rotated]]) or (sprite frame).
    define(mx.Sprite, function (what, rect, rotated) {
        if (arguments.length === 0 || what === undefined || what === null) return;
        if (typeof what === "string") {
            if (what.charAt(0) === "#") {
                this.initWithSpriteFrameName(what.substr(1));
            } else if (rect !== undefined) {
                this.initWithFile(what, rect);
            } else {
                this.initWithFile(what);
            }
        } else if (what instanceof mx.Texture2D) {
            if (rect === undefined) this.initWithTexture(what);
            else if (rotated === undefined) this.initWithTexture(what, rect);
            else this.initWithTexture(what, rect, rotated);
        } else if (what instanceof mx.SpriteFrame) {
            this.initWithSpriteFrame(what);
        } else {
            this.initWithPolygon(what);
        }
    });

    // Menu items: the callback (with its optional target) comes last.
    function callback(fn, target) {
        if (typeof fn !== "function") return null;
        if (target === undefined || target === null) return fn;
        return function (sender) { return fn.call(target, sender); };
    }
    define(mx.MenuItem, function (fn, target) {
        if (arguments.length) this.initWithCallback(callback(fn, target));
    });
    define(mx.MenuItemLabel, function (label, fn, target) {
        if (arguments.length) this.initWithLabel(label, callback(fn, target));
    });
    define(mx.MenuItemFont, function (text, fn, target) {
        if (arguments.length) this.initWithString(String(text), callback(fn, target));
    });
    define(mx.MenuItemAtlasFont, function (text, charMapFile, itemWidth, itemHeight, startChar, fn, target) {
        if (!arguments.length) return;
        var first = typeof startChar === "string" ? startChar.charCodeAt(0) : startChar;
        this.initWithString(String(text), charMapFile, itemWidth, itemHeight, first, callback(fn, target));
    });
    // (normal, selected[, disabled], callback[, target]): a function third
    // means no disabled image.
    function imageArgs(args) {
        var a = Array.prototype.slice.call(args);
        if (typeof a[2] === "function" || a.length === 2) a.splice(2, 0, null);
        return {normal: a[0], selected: a[1], disabled: a[2], fn: callback(a[3], a[4])};
    }
    define(mx.MenuItemSprite, function () {
        if (!arguments.length) return;
        var a = imageArgs(arguments);
        this.initWithNormalSprite(a.normal, a.selected, a.disabled, a.fn);
    });
    define(mx.MenuItemImage, function () {
        if (!arguments.length) return;
        var a = imageArgs(arguments);
        this.initWithNormalImage(a.normal, a.selected, a.disabled || "", a.fn);
    });
})();
