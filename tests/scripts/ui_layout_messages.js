// The messages of the layout natives, the margins and the helpers, one
// table per group: counts, conversions, missing engine objects.

function marginText(m) { return [m.left, m.top, m.right, m.bottom].join(","); }

var L = "js_mirelx_ui_Layout_", C = "js_mirelx_ui_LayoutComponent_", H = "js_mirelx_ui_Helper_";
var red = {r: 255, g: 0, b: 0};

var cases = {
    "layouts and boxes": function () {
        var l = mxui.Layout.create();
        checkMessages([
            ["colour, none", function () { l.setBackGroundColor(); }, L + "setBackGroundColor : wrong number of arguments"],
            ["colour, three", function () { l.setBackGroundColor(red, red, red); }, L + "setBackGroundColor : wrong number of arguments"],
            ["colour, no object", function () { l.setBackGroundColor(5); }, L + "setBackGroundColor : wrong number of arguments"],
            ["image, three", function () { l.setBackGroundImage("a", 0, 1); }, L + "setBackGroundImage : wrong number of arguments: 3, was expecting 1"],
            ["clipping, none", function () { l.setClippingEnabled(); }, L + "setClippingEnabled : wrong number of arguments: 0, was expecting 1"],
            ["clipping type", function () { l.setClippingType("x"); }, L + "setClippingType : Error processing arguments"],
            ["force, one", function () { l.forceDoLayout(1); }, L + "forceDoLayout : wrong number of arguments: 1, was expecting 0"],
            ["no engine object", function () { l.forceDoLayout.call({}); }, L + "forceDoLayout : Invalid Native Object"],
            ["create with one", function () { mxui.Layout.create(1); }, L + "create : wrong number of arguments"],
            ["HBox, two", function () { mxui.HBox.create({width: 1, height: 1}, 2); }, "js_mirelx_ui_HBox_create : wrong number of arguments"],
            ["VBox, no object", function () { mxui.VBox.create(5); }, "js_mirelx_ui_VBox_create : wrong number of arguments"],
            ["RelativeBox, init", function () { new mxui.RelativeBox().initWithSize(); }, "js_mirelx_ui_RelativeBox_initWithSize : wrong number of arguments: 0, was expecting 1"],
        ]);
        assert(mxui.HBox.create() instanceof mxui.HBox, "plain create");
        assert(mxui.HBox.create({width: 3, height: 4}) instanceof mxui.HBox, "sized create");
        assertEq(mxui.VBox.create({width: 3, height: 4}).getContentSize().height, 4, "the size");
        l.setBackGroundColor(red);
        assertEq(l.getBackGroundColor().r, 255, "one colour");
    },
    "parameters": function () {
        checkMessages([
            ["create", function () { mxui.LayoutParameter.create(1); }, "js_mirelx_ui_LayoutParameter_create : wrong number of arguments"],
            ["linear create", function () { mxui.LinearLayoutParameter.create(1); }, "js_mirelx_ui_LinearLayoutParameter_create : wrong number of arguments"],
            ["relative create", function () { mxui.RelativeLayoutParameter.create(1); }, "js_mirelx_ui_RelativeLayoutParameter_create : wrong number of arguments"],
            ["a name from an object", function () { new mxui.RelativeLayoutParameter().setRelativeName({}); }, "js_mirelx_ui_RelativeLayoutParameter_setRelativeName : Error processing arguments"],
            ["gravity", function () { new mxui.LinearLayoutParameter().setGravity("x"); }, "js_mirelx_ui_LinearLayoutParameter_setGravity : Error processing arguments"],
        ]);
    },
    "margins": function () {
        var p = new mxui.RelativeLayoutParameter();
        p.setMargin(1, 2, 3, 4);
        checkMessages([
            ["get with one", function () { p.getMargin(1); }, "Invalid number of arguments"],
            ["set with none", function () { p.setMargin(); }, "Invalid number of arguments"],
            ["set with two", function () { p.setMargin(1, 2); }, "Invalid number of arguments"],
            ["set with three", function () { p.setMargin(1, 2, 3); }, "Invalid number of arguments"],
            ["set with five", function () { p.setMargin(1, 2, 3, 4, 5); }, "Invalid number of arguments"],
            ["get unpaired", function () { p.getMargin.call({}); }, "Invalid Native Object"],
            ["set unpaired", function () { p.setMargin.call({}, 1, 2, 3, 4); }, "Invalid Native Object"],
            ["a number", function () { p.setMargin(5); }, "Error processing arguments"],
            ["a string", function () { p.setMargin("5"); }, "Error processing arguments"],
            ["null", function () { p.setMargin(null); }, "Error processing arguments"],
            ["undefined", function () { p.setMargin(undefined); }, "Error processing arguments"],
            ["a throwing side", function () { p.setMargin({top: {valueOf: function () { throw new Error("side"); }}}); }, "side"],
            ["a throwing getter", function () { p.setMargin(Object.defineProperty({}, "left", {get: function () { throw new Error("getter"); }})); }, "getter"],
        ]);
        assertEq(marginText(p.getMargin()), "1,2,3,4", "failed calls leave the margin");
        var d = Object.getOwnPropertyDescriptor(mxui.LayoutParameter.prototype, "setMargin");
        assertEq((d.enumerable ? "e" : "-") + (d.configurable ? "c" : "-") + d.value.length, "e-1", "setMargin row");
        d = Object.getOwnPropertyDescriptor(mxui.LayoutParameter.prototype, "getMargin");
        assertEq((d.enumerable ? "e" : "-") + (d.configurable ? "c" : "-") + d.value.length, "e-0", "getMargin row");
    },
    "the layout component": function () {
        var c = new mxui.LayoutComponent();
        checkMessages([
            ["NaN percent size", function () { c.setPercentContentSize({x: NaN, y: 0}); }, C + "setPercentContentSize : Error processing arguments"],
            ["NaN position", function () { c.setPosition({x: NaN, y: 0}); }, "(no error)"],
            ["create with one", function () { mxui.LayoutComponent.create(1); }, C + "create : wrong number of arguments"],
            ["bind, none", function () { mxui.LayoutComponent.bindLayoutComponent(); }, C + "bindLayoutComponent : wrong number of arguments"],
            ["bind, two", function () { mxui.LayoutComponent.bindLayoutComponent(null, null); }, C + "bindLayoutComponent : wrong number of arguments"],
            ["bind a string", function () { mxui.LayoutComponent.bindLayoutComponent("x"); }, C + "bindLayoutComponent : Error processing arguments"],
            ["bind unpaired", function () { mxui.LayoutComponent.bindLayoutComponent({}); }, "Invalid Native Object"],
            ["refresh, one", function () { c.refreshLayout(true); }, C + "refreshLayout : wrong number of arguments: 1, was expecting 0"],
            ["size, unpaired", function () { c.setSize.call({}, {width: 1, height: 1}); }, C + "setSize : Invalid Native Object"],
        ]);
        assertEq(mxui.LayoutComponent.bindLayoutComponent(null), null, "null node");
    },
    "helpers": function () {
        checkMessages([
            ["seek, one", function () { mxui.Helper.seekWidgetByName(mxui.Widget.create()); }, H + "seekWidgetByName : wrong number of arguments"],
            ["seek, unpaired", function () { mxui.Helper.seekWidgetByName({}, "a"); }, "Invalid Native Object"],
            ["seek, a number", function () { mxui.Helper.seekWidgetByName(5, "a"); }, H + "seekWidgetByName : Error processing arguments"],
            ["substring, negative", function () { mxui.Helper.getSubStringOfUTF8String("abc", -1, 1); }, H + "getSubStringOfUTF8String : Error processing arguments"],
            ["substring, NaN length", function () { mxui.Helper.getSubStringOfUTF8String("abc", 0, "x"); }, H + "getSubStringOfUTF8String : Error processing arguments"],
            ["substring, huge start", function () { return mxui.Helper.getSubStringOfUTF8String("abc", 4294967296, 1); }, "(no error)"],
            ["cap insets, no size", function () { mxui.Helper.restrictCapInsetRect({x: 0, y: 0, width: 1, height: 1}, 5); }, H + "restrictCapInsetRect : Error processing arguments"],
        ]);
        assertThrows(function () { new mxui.Helper(); });
        assertEq(Object.getOwnPropertyNames(mxui.Helper.prototype).filter(function (n) { return typeof mxui.Helper.prototype[n] === "function" && n !== "constructor"; }).length, 0, "no methods");
        assertEq(mxui.Helper.getSubStringOfUTF8String("abc", 4294967296, 1), "", "clamped to the text");
    },
};
