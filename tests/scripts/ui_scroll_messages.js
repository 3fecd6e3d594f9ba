// The fixed messages of the scroll, bar, list and page natives, one table per
// argument shape; object arguments are checked against the class the engine
// expects (messageOf and checkMessages come from the harness). The logged
// ones are in "expect".

var SV = "js_mirelx_ui_ScrollView_", BAR = "js_mirelx_ui_ScrollViewBar_";
var LV = "js_mirelx_ui_ListView_", PV = "js_mirelx_ui_PageView_";
var OK = "(no error)";

var cases = {
    "scroll view: the scroll-to family takes exactly two or three arguments": function () {
        var v = mxui.ScrollView.create();
        checkMessages([
            ["no engine object", function () { mxui.ScrollView.prototype.jumpToTop(); }, SV + "jumpToTop : Invalid Native Object"],
            ["one of two", function () { v.scrollToBottom(1); }, SV + "scrollToBottom : wrong number of arguments: 1, was expecting 2"],
            ["three of two", function () { v.scrollToTop(1, true, 3); }, SV + "scrollToTop : wrong number of arguments: 3, was expecting 2"],
            ["two of three", function () { v.scrollToPercentVertical(50, 1); }, SV + "scrollToPercentVertical : wrong number of arguments: 2, was expecting 3"],
            ["NaN time", function () { v.scrollToBottom("soon", true); }, SV + "scrollToBottom : Error processing arguments"],
            ["NaN percent", function () { v.scrollToPercentBothDirection({x: "a", y: 1}, 1, true); }, SV + "scrollToPercentBothDirection : Error processing arguments"],
            ["NaN jump", function () { v.jumpToPercentVertical("half"); }, SV + "jumpToPercentVertical : Error processing arguments"],
            ["any truth value", function () { v.scrollToBottom(0, null); }, OK],
            ["undefined is false", function () { v.scrollToTop(0, undefined); }, OK],
            ["create takes nothing", function () { mxui.ScrollView.create(1); }, SV + "create : wrong number of arguments"],
        ]);
    },
    "scroll bar: construction from a scroll view and a direction": function () {
        var v = mxui.ScrollView.create();
        checkMessages([
            ["new without arguments", function () { new mxui.ScrollViewBar(); }, BAR + "constructor : Error processing arguments"],
            ["new with a plain object", function () { new mxui.ScrollViewBar({}, 1); }, "Invalid Native Object"],
            ["new with a node", function () { new mxui.ScrollViewBar(new mx.Node(), 1); }, BAR + "constructor : Error processing arguments"],
            ["new with a view", function () { new mxui.ScrollViewBar(v, 1); }, OK],
            ["new with null", function () { new mxui.ScrollViewBar(null, 2); }, OK],
            ["ctor with a NaN direction", function () { var b = new mxui.ScrollViewBar(v, 1); b.ctor(v, "up"); }, BAR + "ctor : Error processing arguments"],
            ["create with one", function () { mxui.ScrollViewBar.create(v); }, BAR + "create : wrong number of arguments"],
            ["create with a widget that is no view", function () { mxui.ScrollViewBar.create(mxui.Widget.create(), 1); }, BAR + "create : Error processing arguments"],
            ["create with two", function () { mxui.ScrollViewBar.create(v, 2); }, OK],
        ]);
        var bar = mxui.ScrollViewBar.create(v, 2);
        assert(bar instanceof mxui.ScrollViewBar && bar instanceof mx.ProtectedNode, "a bar");
        bar.setWidth(9);
        assertEq(bar.getWidth(), 9);
        bar.setAutoHideTime(0.5);
        assertEq(bar.getAutoHideTime(), 0.5);
    },
    "list: widget arguments are checked against their class": function () {
        var list = mxui.ListView.create();
        checkMessages([
            ["a plain object", function () { list.pushBackCustomItem({}); }, "Invalid Native Object"],
            ["a number", function () { list.pushBackCustomItem(3); }, LV + "pushBackCustomItem : Error processing arguments"],
            ["a node that is no widget", function () { list.pushBackCustomItem(new mx.Node()); }, LV + "pushBackCustomItem : Error processing arguments"],
            ["an action as the model", function () { list.setItemModel(mx.DelayTime.create(1)); }, LV + "setItemModel : Error processing arguments"],
            ["insert: a number", function () { list.insertCustomItem(5, 0); }, LV + "insertCustomItem : Error processing arguments"],
            ["insert: a node", function () { list.insertCustomItem(new mx.Sprite(), 0); }, LV + "insertCustomItem : Error processing arguments"],
            ["getIndex of a node", function () { list.getIndex(new mx.Node()); }, LV + "getIndex : Error processing arguments"],
            ["closest with one", function () { list.getClosestItemToPosition({x: 0, y: 0}); }, LV + "getClosestItemToPosition : wrong number of arguments: 1, was expecting 2"],
            ["scrollToItem with two", function () { list.scrollToItem(0, {x: 0, y: 0}); }, LV + "scrollToItem : wrong number of arguments"],
            ["scrollToItem, NaN time", function () { list.scrollToItem(0, {x: 0, y: 0}, {x: 0, y: 0}, "x"); }, LV + "scrollToItem : wrong number of arguments"],
            ["scrollToItem, a node for the index", function () { list.scrollToItem(new mx.Node(), {x: 0, y: 0}, {x: 0, y: 0}); }, LV + "scrollToItem : wrong number of arguments"],
            ["scrollToItem with four", function () { list.scrollToItem(0, {x: 0, y: 0}, {x: 0, y: 0}, 0.5); }, OK],
            ["scrollToItem with three", function () { list.scrollToItem(0, {x: 0, y: 0}, {x: 0, y: 0}); }, OK],
            ["a widget", function () { list.pushBackCustomItem(mxui.Widget.create()); }, OK],
            ["null model", function () { list.setItemModel(null); }, OK],
        ]);
        assertEq(list.getItems().length, 1, "only the widget was added");
    },
    "page view: widget arguments, counts and defaults": function () {
        var pages = mxui.PageView.create();
        checkMessages([
            ["addPage: a node", function () { pages.addPage(new mx.Node()); }, PV + "addPage : Error processing arguments"],
            ["insertPage: a plain object", function () { pages.insertPage({}, 0); }, "Invalid Native Object"],
            ["removePage: a number", function () { pages.removePage(1); }, PV + "removePage : Error processing arguments"],
            ["texture: no arguments", function () { pages.setIndicatorIndexNodesTexture(); }, PV + "setIndicatorIndexNodesTexture : wrong number of arguments: 0, was expecting 1"],
            ["texture: three", function () { pages.setIndicatorIndexNodesTexture("a.png", 0, 1); }, PV + "setIndicatorIndexNodesTexture : wrong number of arguments: 3, was expecting 1"],
            ["texture: name alone", function () { pages.setIndicatorIndexNodesTexture("missing.png"); }, OK],
            ["scrollToPage: NaN", function () { pages.scrollToPage("next"); }, PV + "scrollToPage : Error processing arguments"],
            ["out-of-range index: ignored", function () { pages.setCurrentPageIndex(12); }, OK],
            ["out-of-range removal: ignored", function () { pages.removePageAtIndex(-3); }, OK],
        ]);
        pages.setIndicatorEnabled(true);
        pages.setIndicatorIndexNodesColor({r: 1, g: 2, b: 3});
        var c = pages.getIndicatorIndexNodesColor();
        assert(c.r === 1 && c.g === 2 && c.b === 3, "colour kept");
        pages.setIndicatorPosition({x: 4, y: 5});
        assertEq(pages.getIndicatorPosition().y, 5);
        assertEq(pages.getIndicatorEnabled(), true);
    },
};
