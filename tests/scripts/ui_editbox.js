// mxui.EditBox typed into without a window: taps through the director's
// dispatcher, text through the input-method hooks of the test driver
// (__ime), events to the script delegate given to setDelegate.

var root = new mx.Node();
root.onEnter();

// A 200x40 box centred at (240, 160) unless told otherwise.
function makeBox(y) {
    var box = mxui.EditBox.create({width: 200, height: 40}, "");
    box.setPosition(240, y === undefined ? 160 : y);
    root.addChild(box);
    return box;
}

// A delegate writing "name:event[:text]" into seen, checking the box it is given.
function recorder(box, seen, name) {
    function mark(who) { return who === box ? "" : "!box"; }
    return {
        editBoxEditingDidBegin: function (b) { seen.push(name + ":begin" + mark(b)); },
        editBoxEditingDidEnd: function (b) { seen.push(name + ":end" + mark(b)); },
        editBoxTextChanged: function (b, text) { seen.push(name + ":changed:" + text + mark(b)); },
        editBoxEditingReturn: function (b) { seen.push(name + ":return" + mark(b)); }
    };
}

// Ends editing of whatever box is left attached.
function finish() { if (__ime.attached()) __ime.keyboardReturn(); }

function withReports(fn) {
    var reports = [], previous = globalThis.__errorHandler;
    globalThis.__errorHandler = function (file, line, message) { reports.push(message); };
    try { fn(); } finally { globalThis.__errorHandler = previous; }
    return reports;
}

var cases = {
    "begin, each change with the whole text, return, end: in order, with the box": function () {
        var box = makeBox(), seen = [];
        box.setDelegate(recorder(box, seen, "d"));
        tap(240, 160);
        __ime.insertText("ab");
        __ime.insertText("c");
        __ime.deleteBackward();
        __ime.keyboardReturn();
        assertEq(seen.join(" "), "d:begin d:changed:ab d:changed:abc d:changed:ab d:return d:end");
        assertEq(box.getString(), "ab");
        assertEq(__ime.attached(), false);
    },
    "a tap elsewhere ends editing": function () {
        var box = makeBox(), seen = [];
        box.setDelegate(recorder(box, seen, "d"));
        tap(240, 160);
        tap(10, 10);
        assertEq(seen.join(" "), "d:begin d:end");
    },
    "typed text by mode and maximum length": function () {
        // [what, input mode, maximum length, typed, its byte count, text after]
        var rows = [
            ["maximum length counts characters", 6, 3, "h\u00e9llo", undefined, "h\u00e9l"],
            ["three-byte characters cut whole", 0, 2, "\u65e5\u672c\u8a9e", undefined, "\u65e5\u672c"],
            ["a character cut by the byte count is left out", 0, 0, "a\u00e9", 2, "a"],
            ["numeric refuses letters", 2, 0, "a1b2", undefined, "12"],
            ["decimal takes a point", 5, 0, "x3.5", undefined, "3.5"],
            ["any text", 6, 0, "Zoë 1", undefined, "Zoë 1"]
        ];
        var failures = [];
        rows.forEach(function (row) {
            var box = makeBox();
            box.setInputMode(row[1]);
            box.setMaxLength(row[2]);
            assertEq(box.getMaxLength(), row[2]);
            tap(240, 160);
            __ime.insertText(row[3], row[4]);
            if (box.getString() !== row[5]) failures.push(row[0] + ": " + JSON.stringify(box.getString()));
            finish();
            root.removeChild(box);
        });
        assertEq(failures.join("; "), "");
    },
    "a second delegate replaces the first": function () {
        var box = makeBox(), seen = [];
        var first = recorder(box, seen, "first"), second = recorder(box, seen, "second");
        box.setDelegate(first);
        box.setDelegate(second);
        assert(box._delegate === second, "_delegate is the second");
        tap(240, 160);
        __ime.insertText("z");
        finish();
        assertEq(seen.join(" "), "second:begin second:changed:z second:return second:end");
    },
    "a throwing method is reported once and the other events still arrive": function () {
        var box = makeBox(), seen = [];
        var d = recorder(box, seen, "d");
        d.editBoxTextChanged = function () { throw new Error("typing hurts"); };
        box.setDelegate(d);
        var reports = withReports(function () {
            tap(240, 160);
            __ime.insertText("a");
            __ime.insertText("b");
            finish();
        });
        assertEq(reports.length, 2, "one report per throw");
        assert(reports[0].indexOf("typing hurts") >= 0, reports[0]);
        assertEq(seen.join(" "), "d:begin d:return d:end");
        assertEq(box.getString(), "ab");
    },
    "a delegate without some methods hears the others": function () {
        var box = makeBox(), seen = [];
        box.setDelegate({editBoxTextChanged: function (b, text) { seen.push(text + (b === box ? "" : "!box")); }});
        tap(240, 160);
        __ime.insertText("q");
        finish();
        assertEq(seen.join(" "), "q");
    },
    "a delegate that is not an object is kept and its events skipped": function () {
        [5, null, "text", undefined].forEach(function (value) {
            var box = makeBox();
            box.setDelegate(value);
            assert(box._delegate === value, "_delegate is " + value);
            tap(240, 160);
            __ime.insertText("1");
            finish();
            assertEq(box.getString(), "1");
            root.removeChild(box);
        });
    },
    "events still arrive after collections that move objects": function () {
        var box = makeBox(), seen = [];
        box.setDelegate(recorder(box, seen, "d"));
        var collect = [forceGC, compactingGC, collections.allocation, compactingGC];
        collect.forEach(function (gc, i) {
            gc();
            tap(240, 160);
            __ime.insertText(String(i));
            finish();
        });
        assertEq(box.getString(), "0123");
        assertEq(seen.filter(function (s) { return s.indexOf("!box") >= 0; }).length, 0, "always the box");
        assertEq(seen.length, 16, seen.join(" "));
    },
    "a delegate no longer held anywhere is collected and skipped": function () {
        var box = makeBox(), seen = [];
        box.setDelegate(recorder(box, seen, "d"));
        delete box._delegate;
        forceGC();
        compactingGC();
        tap(240, 160);
        __ime.insertText("k");
        finish();
        assertEq(box.getString(), "k");
    },
    "colours: without an own alpha the opaque Color3B try": function () {
        var box = makeBox();
        box.setString("x");
        var label = box.getVirtualRenderer();
        // [what, colour given, colour read]
        var rows = [
            ["r, g, b", {r: 255, g: 0, b: 0}, "255,0,0,255"],
            ["r, g, b, a", {r: 0, g: 255, b: 0, a: 128}, "0,255,0,128"],
            ["an inherited a", Object.create({a: 7}, {r: {value: 1}, g: {value: 2}, b: {value: 3}}), "1,2,3,255"]
        ];
        rows.forEach(function (row) {
            box.setFontColor(row[1]);
            var c = label.getTextColor();
            assertEq([c.r, c.g, c.b, c.a].join(), row[2], row[0]);
            box.setPlaceholderFontColor(row[1]);
        });
    },
    "getters, setters and factories": function () {
        var box = makeBox();
        box.setString("abc");
        assertEq(box.getString(), "abc");
        box.setString(null);
        assertEq(box.getString(), "");
        box.setPlaceHolder("name");
        assertEq(box.getPlaceHolder(), "name");
        box.setFont("sans-serif", 12);
        box.setFontName("sans-serif");
        box.setFontSize(14);
        box.setPlaceholderFont("sans-serif", 12);
        box.setPlaceholderFontName("sans-serif");
        box.setPlaceholderFontSize(10);
        box.setInputFlag(0);
        box.setReturnType(1);
        assert(box.getBackgroundSprite() instanceof mxui.Scale9Sprite, "a background");
        var sprite = mxui.Scale9Sprite.create();
        var made = mxui.EditBox.create({width: 50, height: 20}, sprite);
        assert(made.getBackgroundSprite() === sprite, "the sprite try");
        assert(mxui.EditBox.create({width: 50, height: 20}, null) instanceof mxui.EditBox, "null: the file try");
        assert(mxui.EditBox.create({width: 50, height: 20}, "", 0) instanceof mxui.EditBox, "with a kind");
        var four = mxui.EditBox.create({width: 50, height: 20}, mxui.Scale9Sprite.create(), null, null);
        assert(four instanceof mxui.EditBox, "three sprites");
        assertEq(mxui.EditBox.create({width: 50, height: 20}, sprite).getBackgroundSprite(), null,
                 "a sprite shown elsewhere is not taken");
        var fresh = new mxui.EditBox();
        assertEq(fresh.initWithSizeAndBackgroundSprite({width: 30, height: 20}, null), true);
        assertEq(fresh.initWithSizeAndBackgroundSprite({width: 30, height: 20}, "", 0), true);
        assertEq(fresh.getContentSize().width, 30);
    },
    "messages": function () {
        var box = makeBox();
        checkMessages([
            ["setFontColor(5)", function () { box.setFontColor(5); },
             "js_mirelx_ui_EditBox_setFontColor : wrong number of arguments"],
            ["setPlaceholderFontColor()", function () { box.setPlaceholderFontColor(); },
             "js_mirelx_ui_EditBox_setPlaceholderFontColor : wrong number of arguments"],
            ["setDelegate()", function () { box.setDelegate(); }, "wrong number of arguments: 0, was expecting 1"],
            ["setDelegate(a, b)", function () { box.setDelegate({}, {}); },
             "wrong number of arguments: 2, was expecting 1"],
            ["setDelegate on another object", function () { box.setDelegate.call({}, {}); }, "Invalid Native Object"],
            ["create(size)", function () { mxui.EditBox.create({width: 1, height: 1}); },
             "js_mirelx_ui_EditBox_create : wrong number of arguments"],
            ["create with a node of another class", function () {
                mxui.EditBox.create({width: 1, height: 1}, new mx.Node(), null);
            }, "js_mirelx_ui_EditBox_create : wrong number of arguments"],
            ["setMaxLength(NaN)", function () { box.setMaxLength(NaN); },
             "js_mirelx_ui_EditBox_setMaxLength : Error processing arguments"],
            ["getString(1)", function () { box.getString(1); },
             "js_mirelx_ui_EditBox_getText : wrong number of arguments: 1, was expecting 0"]
        ]);
    }
};
