// mxui.RichText and its elements from script: the fixed messages (one table
// per class), element and node arguments checked against their class, the
// defaults map and colour strings, and link taps reaching the script handler
// with their href, after a compacting collection too. The logged lines of
// ignored elements are in "expect".

var RT = "js_mirelx_ui_RichText_", TEXT = "js_mirelx_ui_RichElementText_";
var IMAGE = "js_mirelx_ui_RichElementImage_", CUSTOM = "js_mirelx_ui_RichElementCustomNode_";
var NEWLINE = "js_mirelx_ui_RichElementNewLine_";
var OK = "(no error)";
var WHITE = {r: 255, g: 255, b: 255};

var root = new mx.Node();
root.onEnter();

function textElement() {
    return mxui.RichElementText.create(0, WHITE, 255, "word", "DejaVu Sans", 20);
}

// A rich text of `xml` at (x, y), laid out, its handler recording into seen.
function linkedText(make, seen, x, y) {
    var rt = make("<font face='DejaVu Sans' size='20'>go <a href='https://a.test/x?y=1&amp;z'>there</a></font>",
                  function (url) { seen.push(url); });
    rt.setAnchorPoint(0, 0);
    rt.setPosition(x, y);
    root.addChild(rt);
    rt.formatText();
    return rt;
}

var cases = {
    "element classes: counts, defaults and argument kinds": function () {
        var e = textElement(), node = new mx.Node();
        checkMessages([
            ["text: five", function () { mxui.RichElementText.create(0, WHITE, 255, "a", "f"); }, TEXT + "create : wrong number of arguments"],
            ["text: fifteen", function () { mxui.RichElementText.create(0, WHITE, 255, "a", "f", 1, 0, "", WHITE, 1, WHITE, {width: 1, height: 1}, 0, WHITE, 0); }, TEXT + "create : wrong number of arguments"],
            ["text: six", function () { mxui.RichElementText.create(0, WHITE, 255, "a", "f", 12); }, OK],
            ["text: fourteen", function () { mxui.RichElementText.create(0, WHITE, 255, "a", "f", 12, 1, "u", WHITE, 1, WHITE, {width: 1, height: 1}, 0, WHITE); }, OK],
            ["text: NaN size", function () { mxui.RichElementText.create(0, WHITE, 255, "a", "f", "big"); }, TEXT + "create : Error processing arguments"],
            ["text: a number for the colour", function () { mxui.RichElementText.create(0, 5, 255, "a", "f", 12); }, TEXT + "create : Error processing arguments"],
            ["text init: seven", function () { e.init(0, WHITE, 255, "a", "f", 12, 0); }, TEXT + "init : wrong number of arguments: 7, was expecting 8"],
            ["text init: eight", function () { e.init(0, WHITE, 255, "a", "f", 12, 0, ""); }, OK],
            ["text init without engine object", function () { mxui.RichElementText.prototype.init(0, WHITE, 255, "a", "f", 12, 0, ""); }, TEXT + "init : Invalid Native Object"],
            ["element init: two", function () { e.init(0, WHITE); }, TEXT + "init : wrong number of arguments: 2, was expecting 8"],
            ["base init on a text element", function () { mxui.RichElement.prototype.init.call(e, 1, WHITE, 300.7); }, OK],
            ["equalType", function () { assertEq(e.equalType(0), true); assertEq(e.equalType(1), false); }, OK],
            ["image: four", function () { mxui.RichElementImage.create(0, WHITE, 255, "a.png"); }, OK],
            ["image: three", function () { mxui.RichElementImage.create(0, WHITE, 255); }, IMAGE + "create : wrong number of arguments"],
            ["image init: six", function () { mxui.RichElementImage.create(0, WHITE, 255, "a.png").init(0, WHITE, 255, "a", "b", "c"); }, IMAGE + "init : wrong number of arguments: 6, was expecting 4"],
            ["image width NaN", function () { mxui.RichElementImage.create(0, WHITE, 255, "a.png").setWidth("wide"); }, IMAGE + "setWidth : Error processing arguments"],
            ["custom: null node", function () { mxui.RichElementCustomNode.create(0, WHITE, 255, null); }, OK],
            ["custom: a node", function () { mxui.RichElementCustomNode.create(0, WHITE, 255, node); }, OK],
            ["custom: a plain object", function () { mxui.RichElementCustomNode.create(0, WHITE, 255, {}); }, "Invalid Native Object"],
            ["custom: an element is no node", function () { mxui.RichElementCustomNode.create(0, WHITE, 255, e); }, CUSTOM + "create : Error processing arguments"],
            ["custom: a number", function () { mxui.RichElementCustomNode.create(0, WHITE, 255, 4); }, CUSTOM + "create : Error processing arguments"],
            ["custom: three", function () { mxui.RichElementCustomNode.create(0, WHITE, 255); }, CUSTOM + "create : wrong number of arguments"],
            ["new line: one", function () { mxui.RichElementNewLine.create(1); }, NEWLINE + "create : wrong number of arguments"],
            ["new line: three", function () { mxui.RichElementNewLine.create(1, WHITE, 255); }, OK],
        ]);
        assert(mxui.RichElementText.create(0, WHITE, 255, "a", "f", 12) instanceof mxui.RichElement, "an element");
    },
    "rich text: element arguments are checked against their class; null and bad indices are ignored": function () {
        var rt = mxui.RichText.create(), e = textElement();
        checkMessages([
            ["push a plain object", function () { rt.pushBackElement({}); }, "Invalid Native Object"],
            ["push a node", function () { rt.pushBackElement(new mx.Node()); }, RT + "pushBackElement : Error processing arguments"],
            ["push a widget", function () { rt.pushBackElement(mxui.Widget.create()); }, RT + "pushBackElement : Error processing arguments"],
            ["push a number", function () { rt.pushBackElement(3); }, RT + "pushBackElement : Error processing arguments"],
            ["push null", function () { rt.pushBackElement(null); }, OK],
            ["insert past the end", function () { rt.insertElement(e, 9); }, OK],
            ["insert a node", function () { rt.insertElement(new mx.Sprite(), 0); }, RT + "insertElement : Error processing arguments"],
            ["insert with one", function () { rt.insertElement(e); }, RT + "insertElement : wrong number of arguments: 1, was expecting 2"],
            ["remove undefined", function () { rt.removeElement(undefined); }, RT + "removeElement : wrong number of arguments"],
            ["remove a plain object", function () { rt.removeElement({}); }, "Invalid Native Object"],
            ["remove with two", function () { rt.removeElement(0, 1); }, RT + "removeElement : wrong number of arguments"],
            ["remove a bad index", function () { rt.removeElement(7); }, OK],
            ["remove null", function () { rt.removeElement(null); }, OK],
            ["no engine object", function () { mxui.RichText.prototype.formatText(); }, RT + "formatText : Invalid Native Object"],
            ["shadow with none", function () { rt.setAnchorTextShadow(); }, RT + "setAnchorTextShadow : wrong number of arguments: 0, was expecting 1"],
            ["outline with none", function () { rt.setAnchorTextOutline(); }, RT + "setAnchorTextOutline : wrong number of arguments: 0, was expecting 1"],
            ["glow with none", function () { rt.setAnchorTextGlow(); }, RT + "setAnchorTextGlow : wrong number of arguments: 0, was expecting 1"],
            ["shadow with five", function () { rt.setAnchorTextShadow(true, WHITE, {width: 1, height: 1}, 0, 1); }, RT + "setAnchorTextShadow : wrong number of arguments: 5, was expecting 1"],
            ["font size NaN", function () { rt.setFontSize("big"); }, RT + "setFontSize : Error processing arguments"],
            ["initWithXML with one", function () { rt.initWithXML("<b>x</b>"); }, RT + "initWithXML : wrong number of arguments: 1, was expecting 2"],
            ["initWithXML, a number for the map", function () { rt.initWithXML("<b>x</b>", 5); }, RT + "initWithXML : Error processing arguments"],
            ["createWithXML with one", function () { mxui.RichText.createWithXML("x"); }, RT + "createWithXML : wrong number of arguments"],
            ["createWithXML, a number for the map", function () { mxui.RichText.createWithXML("x", 5); }, RT + "createWithXML : Error processing arguments"],
            ["createWithXML, no function", function () { mxui.RichText.createWithXML("x", null, 5); }, OK],
            ["create with one", function () { mxui.RichText.create(1); }, RT + "create : wrong number of arguments"],
        ]);
        // By index, a string that reads as a number too.
        var words = mxui.RichText.create();
        words.pushBackElement(textElement());
        words.pushBackElement(textElement());
        words.formatText();
        var two = words.getContentSize().width;
        words.removeElement("1");
        words.formatText();
        assert(words.getContentSize().width > 0 && words.getContentSize().width < two, "one word left");
        words.removeElement(e);  // not in the text: ignored
        words.removeElement(0);
        words.formatText();
        assertEq(words.getContentSize().width, 0);
    },
    "defaults map and colour strings": function () {
        var rt = mxui.RichText.create();
        rt.setDefaults({fontSize: 30, fontColor: "#ff000080", anchorTextUnderline: false, wrapMode: 1});
        assertEq(rt.getFontSize(), 30);
        assertEq(rt.getFontColor(), "#ff000080");
        assertEq(JSON.stringify(rt.getFontColor3B()), JSON.stringify({r: 255, g: 0, b: 0}));
        assertEq(rt.isAnchorTextUnderlineEnabled(), false);
        assertEq(rt.getWrapMode(), 1);
        var a = rt.getDefaults(), b = rt.getDefaults();
        assert(a !== b, "a fresh object each call");
        assertEq(a.fontSize, 30);
        assertEq(a.fontColor, "#ff000080");
        rt.setAnchorTextShadow(true);
        assertEq(JSON.stringify(rt.getAnchorTextShadowOffset()), JSON.stringify({width: 2, height: -2}));
        assertEq(JSON.stringify(rt.getAnchorTextShadowColor3B()), JSON.stringify({r: 0, g: 0, b: 0}));
        rt.setAnchorTextOutline(true);
        assertEq(rt.getAnchorTextOutlineSize(), -1);
        [["#0a0b0c", {r: 10, g: 11, b: 12}], ["#0A0B0CFF", {r: 10, g: 11, b: 12}], ["teal", WHITE], ["#12345", WHITE]]
            .forEach(function (c) {
                assertEq(JSON.stringify(rt.color3BWithString(c[0])), JSON.stringify(c[1]), c[0]);
            });
        assertEq(rt.stringWithColor3B({r: 255, g: 0, b: 16}), "#ff0010");
        assertEq(rt.stringWithColor4B({r: 1, g: 2, b: 3, a: 4}), "#01020304");
    },
    "malformed XML makes nothing and leaves a text as it was": function () {
        assertEq(mxui.RichText.createWithXML("<b>x</i>", {}), null);
        var rt = mxui.RichText.createWithXML("<font face='DejaVu Sans'>kept</font>", {});
        rt.formatText();
        var width = rt.getContentSize().width;
        assert(width > 0, "laid out");
        assertEq(rt.initWithXML("<b>more</b><i>", {}), false);
        rt.formatText();
        assertEq(rt.getContentSize().width, width);
        assertEq(rt.initWithXML("<b> more</b>", {}), true);
        rt.formatText();
        assert(rt.getContentSize().width > width, "appended");
    },
    "a link tap calls the handler with its href, after a compacting collection too": function () {
        var makers = {
            "createWithXML": function (xml, fn) { return mxui.RichText.createWithXML(xml, {}, fn); },
            "initWithXML": function (xml, fn) {
                var rt = mxui.RichText.create();
                assertEq(rt.initWithXML(xml, null, fn), true);
                return rt;
            }
        };
        var y = 40;
        for (var name in makers) {
            var seen = [];
            var rt = linkedText(makers[name], seen, 20, y);
            var size = rt.getContentSize();
            for (var c in collections) collections[c]();
            tap(20 + size.width - 4, y + size.height / 2);   // on "there"
            tap(22, y + size.height / 2);                    // on "go"
            assertEq(seen.join(" "), "https://a.test/x?y=1&z", name);
            rt.openUrl("direct");
            assertEq(seen.join(" "), "https://a.test/x?y=1&z direct", name);
            root.removeChild(rt);
            y += 60;
        }
        // A handler that is not a function leaves links inert.
        var quiet = linkedText(function (xml) { return mxui.RichText.createWithXML(xml, {}, "nope"); }, [], 20, 200);
        tap(20 + quiet.getContentSize().width - 4, 200 + quiet.getContentSize().height / 2);
        root.removeChild(quiet);
    },
};
