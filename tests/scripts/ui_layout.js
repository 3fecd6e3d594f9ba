// Layouts from script: where children stand after forceDoLayout (worked out
// by hand), margins in both forms, clones, deep seeks, UTF-8 substrings and
// the layout component following its parent's size.

var G = {NONE: 0, LEFT: 1, TOP: 2, RIGHT: 3, BOTTOM: 4, CENTER_VERTICAL: 5, CENTER_HORIZONTAL: 6};
var A = {CENTER_IN_PARENT: 5, PARENT_TOP_LEFT: 1, RIGHT_OF_CENTER: 17, BELOW_LEFTALIGN: 19};

function sized(w, h, ax, ay) {
    var widget = mxui.Widget.create();
    widget.ignoreContentAdaptWithSize(false);
    widget.setContentSize({width: w, height: h});
    widget.setAnchorPoint({x: ax === undefined ? 0.5 : ax, y: ay === undefined ? 0.5 : ay});
    return widget;
}

function linear(gravity, margin) {
    var p = new mxui.LinearLayoutParameter();
    p.setGravity(gravity);
    p.setMargin(margin);
    return p;
}

function relative(align, name, to, margin) {
    var p = mxui.RelativeLayoutParameter.create();
    p.setAlign(align);
    p.setRelativeName(name);
    p.setRelativeToWidgetName(to || "");
    if (margin) p.setMargin(margin);
    return p;
}

function at(widget, x, y, what) {
    var p = widget.getPosition();
    assertEq(p.x, x, what + " x");
    assertEq(p.y, y, what + " y");
}

function marginText(m) { return [m.left, m.top, m.right, m.bottom].join(","); }

var cases = {
    "a vertical box stacks its children with margins and gravity": function () {
        var v = mxui.VBox.create({width: 200, height: 300});
        var rows = [
            // [w, h, anchor x, anchor y, gravity, margin, x, y]
            [40, 20, 0.5, 0.5, G.NONE, {left: 5, top: 7, right: 0, bottom: 4}, 25, 283],
            [40, 30, 0, 0, G.RIGHT, {left: 0, top: 6, right: 10, bottom: 0}, 150, 233],
            [20, 10, 0.5, 0.5, G.CENTER_HORIZONTAL, {left: 8, top: 0, right: 0, bottom: 0}, 108, 228],
        ];
        var children = rows.map(function (r) {
            var w = sized(r[0], r[1], r[2], r[3]);
            w.setLayoutParameter(linear(r[4], r[5]));
            v.addChild(w);
            return w;
        });
        forceGC();
        v.forceDoLayout();
        rows.forEach(function (r, i) { at(children[i], r[6], r[7], "child " + i); });
    },
    "a horizontal box lines its children up from the left": function () {
        var h = mxui.HBox.create({width: 200, height: 100});
        var a = sized(40, 20), b = sized(30, 20, 0, 0);
        a.setLayoutParameter(linear(G.CENTER_VERTICAL, {left: 0, top: 2, right: 4, bottom: 6}));
        b.setLayoutParameter(linear(G.BOTTOM, {left: 6, top: 0, right: 0, bottom: 3}));
        h.addChild(a);
        h.addChild(b);
        h.forceDoLayout();
        at(a, 20, 54, "a");
        at(b, 50, 3, "b");
    },
    "a relative box follows a chain of names and falls back to the parent": function () {
        var r = mxui.RelativeBox.create({width: 200, height: 100});
        var c = sized(40, 20), b = sized(40, 20), a = sized(40, 20), lost = sized(40, 20);
        c.setLayoutParameter(relative(A.RIGHT_OF_CENTER, "c", "b"));
        b.setLayoutParameter(relative(A.RIGHT_OF_CENTER, "b", "a"));
        a.setLayoutParameter(relative(A.CENTER_IN_PARENT, "a"));
        lost.setLayoutParameter(relative(A.BELOW_LEFTALIGN, "lost", "nobody", {left: 3, top: 0, right: 0, bottom: 2}));
        [c, b, a, lost].forEach(function (w) { r.addChild(w); });
        r.forceDoLayout();
        at(a, 100, 50, "a");
        at(b, 140, 50, "b");
        at(c, 180, 50, "c");
        at(lost, 23, 12, "lost");
    },
    "a layout lays itself out before it is drawn when asked": function () {
        var v = mxui.VBox.create({width: 100, height: 100});
        var w = sized(10, 10, 0, 0);
        v.addChild(w);
        v.forceDoLayout();
        at(w, 0, 90, "first");
        w.setLayoutParameter(linear(G.RIGHT, {left: 0, top: 0, right: 0, bottom: 0}));
        v.requestDoLayout();
        v.forceDoLayout();
        at(w, 90, 90, "after the gravity changed");
    },
    "margins round-trip in both forms on each parameter class": function () {
        [mxui.LayoutParameter, mxui.LinearLayoutParameter, mxui.RelativeLayoutParameter].forEach(function (Cls) {
            var p = new Cls();
            assertEq(marginText(p.getMargin()), "0,0,0,0", "new");
            assertEq(p.setMargin({left: 1, top: 2, right: 3, bottom: 4}), undefined, "object form result");
            var m = p.getMargin();
            assertEq(Object.keys(m).join(","), "left,top,right,bottom", "order");
            assertEq(marginText(m), "1,2,3,4", "object form");
            assert(p.getMargin() !== m, "a new object each time");
            delete m.left;
            assertEq(m.left, 1, "permanent");
            assertEq(p.setMargin(5, "6", 7.5, 8), undefined, "four-number result");
            assertEq(marginText(p.getMargin()), "5,6,7.5,8", "four numbers");
            p.setMargin({left: 5, top: 6});
            assertEq(marginText(p.getMargin()), "5,6,0,0", "absent sides are 0");
            p.setMargin({left: "9", top: true, right: null, bottom: {valueOf: function () { return 2; }}});
            assertEq(marginText(p.getMargin()), "9,1,0,2", "sides through ToNumber");
            p.setMargin(1, 2, "x", 4);
            assert(isNaN(p.getMargin().right), "a non-numeric string gives NaN");
        });
    },
    "clone keeps the class": function () {
        var r = mxui.RelativeLayoutParameter.create();
        r.setRelativeName("me");
        r.setMargin(1, 2, 3, 4);
        var copy = r.clone();
        assert(copy instanceof mxui.RelativeLayoutParameter, "relative");
        assert(copy !== r, "a new object");
        assertEq(copy.getRelativeName(), "me");
        assertEq(marginText(copy.getMargin()), "1,2,3,4");
        assert(new mxui.LinearLayoutParameter().clone() instanceof mxui.LinearLayoutParameter, "linear");
        var v = mxui.VBox.create();
        assert(v.clone() instanceof mxui.VBox, "a box");
        assertEq(new mxui.LinearLayoutParameter().getLayoutType(), 1, "linear type");
    },
    "helpers seek deep below the root, root included": function () {
        var root = mxui.Layout.create();
        var path = root;
        for (var depth = 0; depth < 30; depth++) {
            var next = mxui.Widget.create();
            path.addChild(next);
            path = next;
        }
        path.setTag(77);
        path.setName("bottom");
        path.setActionTag(5);
        root.setName("top");
        forceGC();
        assertEq(mxui.Helper.seekWidgetByTag(root, 77), path, "by tag");
        assertEq(mxui.Helper.seekWidgetByName(root, "bottom"), path, "by name");
        assertEq(mxui.Helper.seekActionWidgetByActionTag(root, 5), path, "by action tag");
        assertEq(mxui.Helper.seekWidgetByName(root, "top"), root, "the root itself");
        assertEq(mxui.Helper.seekWidgetByTag(root, 78), null, "none");
        assertEq(mxui.Helper.seekWidgetByTag(null, 7), null, "null root");
    },
    "helpers cut UTF-8 text by characters": function () {
        var sub = mxui.Helper.getSubStringOfUTF8String;
        [
            ["abc", 1, 1, "b"],
            ["h\u00e9llo \u20ac!", 1, 3, "\u00e9ll"],
            ["\ud83d\ude00x\u00e9", 1, 2, "x\u00e9"],
            ["abc", "1", 1.9, "b"],
            ["abc", 2, 100, "c"],
            ["abc", 5, 1, ""],
            ["abc", 0, Infinity, "abc"],
        ].forEach(function (r) { assertEq(sub(r[0], r[1], r[2]), r[3], JSON.stringify(r)); });
        var rect = mxui.Helper.restrictCapInsetRect({x: 0, y: 0, width: 10, height: 10}, {width: 4, height: 4});
        assertEq([rect.x, rect.y, rect.width, rect.height].join(","), "0,0,4,4");
    },
    "the layout component follows its parent's size": function () {
        var parent = mxui.Layout.create();
        parent.setContentSize({width: 200, height: 100});
        var node = new mx.Node();
        node.setContentSize({width: 20, height: 10});
        parent.addChild(node);
        var c = mxui.LayoutComponent.bindLayoutComponent(node);
        forceGC();
        assertEq(mxui.LayoutComponent.bindLayoutComponent(node), c, "bound once");
        c.setHorizontalEdge(2);  // right
        c.setRightMargin(5);
        c.setVerticalEdge(2);  // top
        c.setStretchHeightEnabled(false);
        c.refreshLayout();
        var p = node.getPosition();
        assertEq(p.x + "," + p.y, "175,90", "pinned to the top right");
        parent.setContentSize({width: 300, height: 50});
        p = node.getPosition();
        assertEq(p.x + "," + p.y, "275,40", "after the parent grew");
        c.setPercentWidthEnabled(true);
        c.setPercentWidth("0.5");
        assertEq(c.getPercentWidth(), 0.5);
        c.refreshLayout();
        assertEq(node.getContentSize().width, 150, "percent width");
        c.setHorizontalEdge(1.9);
        assertEq(c.getHorizontalEdge(), 1, "edges truncate");
        assert(mxui.LayoutComponent.create() !== mxui.LayoutComponent.create(), "create makes new objects");
    },
    "layouts keep their backgrounds' settings": function () {
        var l = new mxui.Layout();
        l.setBackGroundColorType(1);
        l.setBackGroundColor({r: 1, g: 2, b: 3});
        l.setBackGroundColor({r: 4, g: 5, b: 6}, {r: 7, g: 8, b: 9});
        var c = l.getBackGroundColor(), s = l.getBackGroundStartColor(), e = l.getBackGroundEndColor();
        assertEq([c.r, c.g, c.b, s.r, s.g, s.b, e.r, e.g, e.b].join(","), "1,2,3,4,5,6,7,8,9");
        [[300, 44], [-1, 255], [128, 128]].forEach(function (r) {
            l.setBackGroundColorOpacity(r[0]);
            assertEq(l.getBackGroundColorOpacity(), r[1], "opacity " + r[0]);
            l.setBackGroundImageOpacity(r[0]);
            assertEq(l.getBackGroundImageOpacity(), r[1], "image opacity " + r[0]);
        });
        l.setClippingEnabled("yes");
        assertEq(l.isClippingEnabled(), true);
        l.setClippingEnabled(0);
        assertEq(l.isClippingEnabled(), false);
        var file = l.getRenderFile();
        assertEq(file.type + "|" + file.file + "|" + file.plist, "0||");
    },
};
