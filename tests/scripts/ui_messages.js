// The fixed messages of the widget natives, one group per shape variant
// (plain method, overload, static, factory, constructor, ctor), with the
// conversions each argument kind makes. The logged ones are in "expect".

function widget() { return mxui.Widget.create(); }

var N = "js_mirelx_ui_Widget_";


var cases = {
    "plain methods: no engine object, count, conversion": function () {
        var w = widget();
        checkMessages([
            ["the prototype", function () { mxui.Widget.prototype.isEnabled(); }, N + "isEnabled : Invalid Native Object"],
            ["a plain object", function () { w.isEnabled.call({}); }, N + "isEnabled : Invalid Native Object"],
            ["this before the count", function () { w.setActionTag.call({}, 1, 2, 3); }, N + "setActionTag : Invalid Native Object"],
            ["too few", function () { w.setActionTag(); }, N + "setActionTag : wrong number of arguments: 0, was expecting 1"],
            ["too many", function () { w.setActionTag(1, 2); }, N + "setActionTag : wrong number of arguments: 2, was expecting 1"],
            ["NaN int", function () { w.setActionTag("abc"); }, N + "setActionTag : Error processing arguments"],
            ["undefined object", function () { w.setLayoutParameter(undefined); }, N + "setLayoutParameter : Error processing arguments"],
            ["unpaired object", function () { w.setLayoutParameter({}); }, "Invalid Native Object"],
            ["an object of another class", function () { w.setLayoutParameter(new mx.Node()); }, N + "setLayoutParameter : Error processing arguments"],
            ["a node for a widget", function () { w.dispatchFocusEvent(new mx.Node(), null); }, N + "dispatchFocusEvent : Error processing arguments"],
            ["a NaN point", function () { w.setPositionPercent({x: "a", y: 1}); }, N + "setPositionPercent : Error processing arguments"],
            ["a string from an object", function () { w.setCallbackName({}); }, N + "setCallbackName : Error processing arguments"],
            ["a widget method on a node", function () { w.isEnabled.call(new mx.Node()); }, N + "isEnabled : Invalid Native Object"],
        ]);
    },
    "plain methods: what the conversions hand to the engine": function () {
        var w = widget();
        [["7", 7], [7.9, 7], [-2.5, -2]].forEach(function (p) {
            w.setActionTag(p[0]);
            assertEq(w.getActionTag(), p[1], "setActionTag(" + JSON.stringify(p[0]) + ")");
        });
        [["", false], [{}, true], [0, false], ["x", true]].forEach(function (p) {
            w.setEnabled(p[0]);
            assertEq(w.isEnabled(), p[1], "setEnabled(" + JSON.stringify(p[0]) + ")");
        });
        w.setLayoutParameter(null);
        assertEq(w.getLayoutParameter(), null);
        var lp = new mxui.LinearLayoutParameter();
        w.setLayoutParameter(lp);
        assert(w.getLayoutParameter() === lp, "the same parameter object");
        w.setCallbackName(12);
        assertEq(w.getCallbackName(), "12");
    },
    "getters of points and sizes give a new object each call": function () {
        var w = widget();
        w.setPositionPercent({x: 0.25, y: 0.5});
        var a = w.getPositionPercent(), b = w.getPositionPercent();
        assert(a !== b, "new objects");
        a.x = 9;
        assertEq(w.getPositionPercent().x, 0.25, "changing the copy does not change the widget");
        assert(w.getCustomSize() !== w.getCustomSize(), "sizes too");
    },
    "overloads: tried in order, the plain count message when none fits": function () {
        var w = widget();
        w.ignoreContentAdaptWithSize(false);
        w.setSizeType(mxui.Widget.SIZE_PERCENT);
        w.setSizePercent({x: 0.5, y: 0.5});
        w.updateSizeAndPosition({width: 10, height: 20});
        assertEq(JSON.stringify(w.getContentSize()), '{"width":5,"height":10}', "the size overload");
        assertEq(w.updateSizeAndPosition(), undefined, "the one without arguments");
        checkMessages([
            ["no try fits", function () { w.updateSizeAndPosition(5); }, N + "updateSizeAndPosition : wrong number of arguments"],
            ["too many", function () { w.updateSizeAndPosition({}, {}); }, N + "updateSizeAndPosition : wrong number of arguments"],
        ]);
    },
    "statics and the factory: the plain count message": function () {
        checkMessages([
            ["factory", function () { mxui.Widget.create(1); }, N + "create : wrong number of arguments"],
            ["static", function () { mxui.Widget.enableDpadNavigation(); }, N + "enableDpadNavigation : wrong number of arguments"],
            ["static getter", function () { mxui.Widget.getCurrentFocusedWidget(1); }, N + "getCurrentFocusedWidget : wrong number of arguments"],
        ]);
        var w = mxui.Widget.create();
        assert(w instanceof mxui.Widget && __isObjectValid(w), "create makes a bound widget");
        assertEq(mxui.Widget.getCurrentFocusedWidget(), null, "no focus yet");
        w.requestFocus();
        assert(mxui.Widget.getCurrentFocusedWidget() === w, "the focused widget's own object");
        assert(mxui.Widget.getCurrentFocusedWidget() === mxui.Widget.getCurrentFocusedWidget(), "the same each time");
        w.setFocused(false);
    },
    "base-class getters give the object's own class, the same object each time": function () {
        var b = new mxui.RadioButtonGroup();
        assert(b.getVirtualRenderer() === b, "the widget renders itself");
        b.requestFocus();
        var f = mxui.Widget.getCurrentFocusedWidget();
        assert(f === b && f instanceof mxui.RadioButtonGroup, "a RadioButtonGroup through Widget's getter");
        b.setFocused(false);
        var copy = b.clone();
        assert(copy instanceof mxui.RadioButtonGroup && copy !== b, "clone keeps the class");
        assert(copy.getVirtualRenderer() === copy, "and has one object");
        var box = new mxui.ScrollView();
        assert(box.clone() instanceof mxui.ScrollView, "a scroll view's clone");
        assertEq(box.clone()._className, "ScrollView");
    },
    "constructor: _ctor gets every argument of new": function () {
        mxui.Widget.prototype._ctor = function () { this.got = Array.prototype.slice.call(arguments); };
        try {
            var w = new mxui.Widget(1, 2);
            assertEq(JSON.stringify(w.got), "[1,2]");
            assert(__isObjectValid(w), "bound");
        } finally {
            delete mxui.Widget.prototype._ctor;
        }
    },
    "ctor: a derived class gets its engine object, then its _ctor runs": function () {
        var D = mxui.Widget.extend({
            ctor: function (a) { this._super(a); this.after = __isObjectValid(this); },
            _ctor: function (a) { this.viaCtor = a; },
        });
        var d = new D("x");
        assertEq(d.after, true, "bound by ctor");
        assertEq(d.viaCtor, "x", "_ctor with the arguments");
        d.setActionTag(5);
        assertEq(d.getActionTag(), 5, "a widget");
        forceGC();
        assertEq(d.getActionTag(), 5, "after a collection");
        checkMessages([
            ["ctor on a number", function () { mxui.Widget.prototype.ctor.call(5); }, N + "ctor : Invalid Native Object"],
            ["ctor on undefined", function () { mxui.Button.prototype.ctor.call(undefined); }, "js_mirelx_ui_Button_ctor : Invalid Native Object"],
        ]);
    },
};
