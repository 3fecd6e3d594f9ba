// mxui.TextField and its input node mxui.UIMXTextField from script: each
// change reaches the script listener, lengths past the text never read past
// it, colours without their own alpha are opaque, and the fixed messages.

var TF = "js_mirelx_ui_TextField_", NODE = "js_mirelx_ui_UIMXTextField_";
var EURO = "\u20ac", E_ACUTE = "\u00e9";

// A field whose listener records "type:text" (with the sender and this checked).
function recordedField(seen) {
    var tf = mxui.TextField.create("name", "", 20);
    tf.addEventListener(function (sender, type) {
        seen.push(type + ":" + tf.getString() + (sender === tf && this === tf ? "" : "!who"));
    });
    return tf;
}

var cases = {
    "attach, insert, delete a character and detach each reach the listener, after collections too": function () {
        var seen = [], tf = recordedField(seen);
        var node = tf.getVirtualRenderer();
        assert(node instanceof mxui.UIMXTextField, "the input node is a UIMXTextField");
        forceGC();
        tf.attachWithIME();
        node.insertText("h" + E_ACUTE + EURO, 6);
        forceGC();
        node.deleteBackward();
        tf.didNotSelectSelf();
        var T = mxui.TextField;
        assertEq(seen.join(" "), [T.EVENT_ATTACH_WITH_IME + ":", T.EVENT_INSERT_TEXT + ":h" + E_ACUTE + EURO,
                                  T.EVENT_DELETE_BACKWARD + ":h" + E_ACUTE, T.EVENT_DETACH_WITH_IME + ":h" + E_ACUTE].join(" "));
        assertEq(tf.getStringLength(), 2, "characters, not bytes");
        // A null listener is an empty callback: changes go on without it.
        tf.addEventListener(null);
        tf.attachWithIME();
        node.insertText("x", 1);
        tf.didNotSelectSelf();
        assertEq(seen.length, 4);
        assertEq(tf.getString(), "h" + E_ACUTE + "x");
    },
    "a tap inside attaches and one outside detaches": function () {
        var root = new mx.Node(), seen = [], tf = recordedField(seen);
        root.onEnter();
        tf.ignoreContentAdaptWithSize(false);
        tf.setContentSize({width: 100, height: 30});
        tf.setPosition(100, 100);
        root.addChild(tf);
        tap(100, 100);
        tap(300, 300);
        assertEq(seen.join(" "), mxui.TextField.EVENT_ATTACH_WITH_IME + ": " + mxui.TextField.EVENT_DETACH_WITH_IME + ":");
        root.onExit();
    },
    "lengths past the text or inside a character read only the whole characters given": function () {
        [["abc", 99, "abc"], ["abc", 2, "ab"], ["h" + EURO, 3, "h"], ["h" + EURO, 4, "h" + EURO],
         [EURO, 1, ""], ["", 5, ""], ["ab", 4294967296, "ab"], ["ab", 2.9, "ab"], ["ab", 1.9, "a"]].forEach(function (c) {
            var node = mxui.UIMXTextField.create("", "", 12);
            node.openIME();
            node.insertText(c[0], c[1]);
            assertEq(node.getCharCount(), c[2].length, "insertText(" + JSON.stringify(c[0]) + ", " + c[1] + ")");
            node.closeIME();
        });
        // The insert hook with a maximum length inserts what fits, itself.
        var node = mxui.UIMXTextField.create("", "", 12);
        node.setMaxLength(2);
        node.setMaxLengthEnabled(true);
        assertEq(node.onTextFieldInsertText(null, E_ACUTE + EURO + "z", 1000), true, "handled by the hook");
        assertEq(node.getCharCount(), 2);
        assertEq(node.getInsertText(), true, "the insert flag");
        assertEq(node.onTextFieldDeleteBackward(node, "x", 1000), false, "the delete hook lets the deletion go on");
        assertEq(node.getDeleteBackward(), true, "the delete flag");
    },
    "the input node: hooks, flags, maximum length and password": function () {
        var node = mxui.UIMXTextField.create("place", "", 12);
        assertEq(node.onTextFieldAttachWithIME(null), false, "attach hook");
        assertEq(node.getAttachWithIME(), true);
        assertEq(node.onTextFieldDetachWithIME(node), false, "detach hook");
        assertEq(node.getDetachWithIME(), true);
        [["setAttachWithIME", "getAttachWithIME"], ["setDetachWithIME", "getDetachWithIME"],
         ["setInsertText", "getInsertText"], ["setDeleteBackward", "getDeleteBackward"],
         ["setMaxLengthEnabled", "isMaxLengthEnabled"], ["setPasswordEnabled", "isPasswordEnabled"]].forEach(function (p) {
            node[p[0]](false);
            assertEq(node[p[1]](), false, p[0] + "(false)");
            node[p[0]](1);
            assertEq(node[p[1]](), true, p[0] + "(1)");
        });
        node.setMaxLength(3);
        assertEq(node.getMaxLength(), 3);
        node.openIME();
        node.insertText(EURO + EURO + EURO + EURO, 12);
        assertEq(node.getCharCount(), 3, "cut at the maximum, in characters");
        node.setPasswordStyleText("#");
        node.setPasswordText("abc");
        node.closeIME();
        assertEq(node.getString(), EURO + EURO + EURO, "marks over the text leave it unchanged");
    },
    "properties of the field reach the engine and come back": function () {
        var tf = mxui.TextField.create();
        tf.setString(null);
        assertEq(tf.getString(), "");
        tf.setString(undefined);
        assertEq(tf.getString(), "");
        tf.setFontName(12);
        assertEq(tf.getFontName(), "12");
        tf.setFontSize(30);
        assertEq(tf.getFontSize(), 30);
        tf.setPlaceHolder("who");
        assertEq(tf.getPlaceHolder(), "who");
        tf.setMaxLength(4);
        tf.setMaxLengthEnabled(true);
        tf.setString("abcdef");
        assertEq(tf.getString(), "abcd");
        assertEq(tf.getMaxLength(), 4);
        assertEq(tf.getPasswordStyleText().length > 0, true, "a default style");
        tf.setPasswordStyleText("*");
        assertEq(tf.getPasswordStyleText(), "*");
        tf.setPasswordEnabled(true);
        assertEq(tf.isPasswordEnabled(), true);
        tf.setTouchSize({width: 30, height: 12});
        assertEq(tf.getTouchSize().width, 30);
        tf.setTextHorizontalAlignment(2);
        assertEq(tf.getTextHorizontalAlignment(), 2);
        tf.setTextVerticalAlignment(1);
        assertEq(tf.getTextVerticalAlignment(), 1);
        tf.setCursorEnabled(true);
        tf.setCursorChar(321);
        tf.setCursorPosition(3);
        tf.setCursorPosition(1e12);
        tf.setCursorFromPoint({x: 0, y: 0});
        var size = tf.getAutoRenderSize();
        assertEq(typeof size.width, "number");
        tf.setTextAreaSize({width: 100, height: 20});
    },
    "colours: an own alpha is kept; without one the colour is opaque": function () {
        var tf = mxui.TextField.create("p", "", 12);
        [[{r: 255, g: 0, b: 0}, 255], [{r: 1, g: 2, b: 3, a: 10}, 10], [{r: 1, g: 2, b: 3, a: 0}, 0],
         [Object.create({a: 7}, {r: {value: 1}, g: {value: 2}, b: {value: 3}}), 255]].forEach(function (c) {
            tf.setPlaceHolderColor(c[0]);
            var got = tf.getPlaceHolderColor();
            assertEq(got.a, c[1], "placeholder " + JSON.stringify(c[0]));
            assertEq(got.r, c[0].r, "red kept");
            tf.setTextColor(c[0]);
            assertEq(tf.getTextColor().a, c[1], "text " + JSON.stringify(c[0]));
        });
    },
    "script subclasses and new objects are fields": function () {
        var Sub = mxui.TextField.extend({
            ctor: function () { this._super(); this.made = true; },
        });
        var s = new Sub();
        forceGC();
        s.setString("ok");
        assertEq(s.getString(), "ok");
        assertEq(s.made, true);
        var plain = new mxui.TextField();
        plain.setPlaceHolder("p");
        assertEq(plain.getPlaceHolder(), "p");
        var node = new mxui.UIMXTextField();
        node.setMaxLength(2);
        assertEq(node.getMaxLength(), 2);
    },
    "the fixed messages": function () {
        var tf = mxui.TextField.create(), node = mxui.UIMXTextField.create("", "", 12);
        checkMessages([
            ["no engine object", function () { mxui.TextField.prototype.setString.call({}, "a"); }, TF + "setString : Invalid Native Object"],
            ["node without engine object", function () { node.insertText.call({}, "a", 1); }, NODE + "insertText : Invalid Native Object"],
            ["a node method on a field", function () { node.deleteBackward.call(tf); }, NODE + "deleteBackward : Invalid Native Object"],
            ["listener count", function () { tf.addEventListener(); }, TF + "addEventListener : wrong number of arguments: 0, was expecting 1"],
            ["hook count", function () { node.onTextFieldInsertText(null, "a"); }, NODE + "onTextFieldInsertText : wrong number of arguments: 2, was expecting 3"],
            ["placeholder colour of a number", function () { tf.setPlaceHolderColor(5); }, TF + "setPlaceHolderColor : wrong number of arguments"],
            ["placeholder colour count", function () { tf.setPlaceHolderColor(); }, TF + "setPlaceHolderColor : wrong number of arguments"],
            ["text colour of a number", function () { tf.setTextColor(5); }, TF + "setTextColor : Error processing arguments"],
            ["cursor char NaN", function () { tf.setCursorChar(NaN); }, TF + "setCursorChar : Error processing arguments"],
            ["font name of an object", function () { tf.setFontName({}); }, TF + "setFontName : Error processing arguments"],
            ["font size NaN", function () { tf.setFontSize("big"); }, TF + "setFontSize : Error processing arguments"],
            ["cursor position negative", function () { tf.setCursorPosition(-3); }, TF + "setCursorPosition : Error processing arguments"],
            ["cursor position NaN", function () { tf.setCursorPosition("x"); }, TF + "setCursorPosition : Error processing arguments"],
            ["insert length NaN", function () { node.insertText("a", NaN); }, NODE + "insertText : Error processing arguments"],
            ["insert length negative", function () { node.insertText("a", -1); }, NODE + "insertText : Error processing arguments"],
            ["hook length negative", function () { node.onTextFieldDeleteBackward(null, "a", -2); }, NODE + "onTextFieldDeleteBackward : Error processing arguments"],
            ["a NaN point", function () { tf.setCursorFromPoint({x: NaN, y: 0}); }, TF + "setCursorFromPoint : Error processing arguments"],
            ["field create with two", function () { mxui.TextField.create("a", "b"); }, TF + "create : wrong number of arguments"],
            ["field create with a NaN size", function () { mxui.TextField.create("a", "b", NaN); }, TF + "create : wrong number of arguments"],
            ["node create with two", function () { mxui.UIMXTextField.create("a", "b"); }, NODE + "create : wrong number of arguments"],
            ["node create with NaN", function () { mxui.UIMXTextField.create("a", "b", NaN); }, NODE + "create : Error processing arguments"],
            ["a number for the node", function () { node.onTextFieldAttachWithIME(3); }, NODE + "onTextFieldAttachWithIME : Error processing arguments"],
            ["an object without engine object", function () { node.onTextFieldDetachWithIME({}); }, "Invalid Native Object"],
            ["a sprite for the node", function () { node.onTextFieldAttachWithIME(new mx.Sprite()); }, NODE + "onTextFieldAttachWithIME : Error processing arguments"],
            ["a widget for the node", function () { node.onTextFieldInsertText(tf, "a", 1); }, NODE + "onTextFieldInsertText : Error processing arguments"],
        ]);
        // Accepted: null and text-field nodes of either class.
        assertEq(node.onTextFieldAttachWithIME(null), false);
        assertEq(node.onTextFieldAttachWithIME(tf.getVirtualRenderer()), false);
        assertEq(node.onTextFieldDetachWithIME(new mx.TextFieldTTF()), false);
    },
};
