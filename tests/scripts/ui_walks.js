// Widget walks that run script in the middle: a list's layout pass, a
// panel's resize and forceDoLayout calling scroll listeners, a rich text's
// layout calling a custom node's onEnter, each changing what is being
// walked; a rich text's clone outliving the original; mx.ScrollView taken
// out of the scene mid-drag and mid-tap; the layout type of a scroll view.
// The AddressSanitizer build catches a walk that reads a freed entry.

var director = mx.Director.getInstance();
var root = new mx.Node();
root.onEnter();

var CONTAINER_MOVED = 9;

function box(w, h) {
    var b = mxui.Widget.create();
    b.ignoreContentAdaptWithSize(false);
    b.setContentSize({width: w, height: h});
    b.setAnchorPoint({x: 0, y: 0});
    return b;
}

// A scroll view sized by percent of parent whose listener calls action the
// first `times` times its content moves (through the scroll view's own
// addEventListener, as a list's or page view's scroll listener is set).
function listeningView(parent, times, action) {
    var view = mxui.ScrollView.create();
    parent.addChild(view);
    view.setSizeType(1);
    view.setSizePercent({x: 1, y: 1});
    var size = view.getContentSize();
    view.setInnerContainerSize({width: size.width, height: size.height * 3});
    view.addEventListener(function (sender, type) {
        if (type !== CONTAINER_MOVED || times <= 0) return;
        times--;
        action();
    });
    return view;
}

var cases = {
    "a list's layout pass outlives a scroll listener that adds and removes items": function () {
        var list = mxui.ListView.create();
        list.setContentSize({width: 100, height: 100});
        root.addChild(list);
        var made = [];
        for (var i = 0; i < 5; i++) {
            made.push(box(100, 40));
            list.pushBackCustomItem(made[i]);
        }
        var rounds = 2;
        mxui.ScrollView.prototype.addEventListener.call(list, function (sender, type) {
            if (type !== CONTAINER_MOVED || rounds <= 0) return;
            rounds--;
            for (var k = 0; k < 3; k++) {
                var item = box(100, 40);
                made.push(item);
                list.pushBackCustomItem(item);
            }
            list.removeItem(0);
            forceGC();
        });
        for (var pass = 0; pass < 4; pass++) list.doLayout();
        var items = list.getItems();
        assertEq(items.length, 9);
        var top = list.getInnerContainerSize().height;
        assertEq(top, 360);
        items.forEach(function (item, i) {
            assert(item === made[i + 2], "item " + i + " in the order they came");
            assertEq(item.getPosition().y, top - 40 * (i + 1), "item " + i);
        });
        root.removeChild(list);
    },

    "a panel's resize outlives a scroll listener that changes the panel's children": function () {
        var panel = mxui.Layout.create();
        panel.setContentSize({width: 200, height: 100});
        root.addChild(panel);
        var doomed = null, added = [];
        listeningView(panel, 1, function () {
            panel.removeChild(doomed);
            doomed = null;
            for (var k = 0; k < 20; k++) {
                added.push(box(1, 1));
                panel.addChild(added[k]);
            }
            forceGC();
        });
        doomed = box(10, 10);
        panel.addChild(doomed);
        var follower = box(10, 10);
        panel.addChild(follower);
        follower.setSizeType(1);
        follower.setSizePercent({x: 0.5, y: 0.5});
        panel.setContentSize({width: 300, height: 200});
        assertEq(doomed, null, "the listener ran");
        assertEq(panel.getChildrenCount(), 22);
        assertEq(JSON.stringify(follower.getContentSize()), '{"width":150,"height":100}', "a later sibling follows");
        root.removeChild(panel);
    },

    "forceDoLayout outlives a nested list's listener that changes the siblings": function () {
        var outer = mxui.Layout.create();
        outer.setContentSize({width: 200, height: 200});
        root.addChild(outer);
        var list = mxui.ListView.create();
        list.setContentSize({width: 100, height: 100});
        outer.addChild(list);
        for (var i = 0; i < 5; i++) list.pushBackCustomItem(box(100, 40));
        var gone = [mxui.Layout.create(), mxui.Layout.create()];
        gone.forEach(function (l) { outer.addChild(l); });
        mxui.ScrollView.prototype.addEventListener.call(list, function (sender, type) {
            if (type !== CONTAINER_MOVED || !gone) return;
            gone.forEach(function (l) { outer.removeChild(l); });
            gone = null;
            for (var k = 0; k < 20; k++) outer.addChild(mxui.Layout.create());
            forceGC();
        });
        outer.forceDoLayout();
        assertEq(gone, null, "the listener ran");
        assertEq(outer.getChildrenCount(), 21);
        root.removeChild(outer);
    },

    "a rich text's layout outlives a custom node's onEnter that changes the elements": function () {
        var rt = mxui.RichText.create();
        root.addChild(rt);
        var first = null, once = true;
        var Custom = mx.Node.extend({
            onEnter: function () {
                this._super();
                if (!once || this !== first.node) return;
                once = false;
                for (var k = 0; k < 20; k++) rt.pushBackElement(custom(1).element);
                rt.removeElement(first.element);
                rt.getContentSize();
                forceGC();
            }
        });
        function custom(w) {
            var node = new Custom();
            node.setContentSize({width: w, height: 10});
            return {node: node, element: mxui.RichElementCustomNode.create(0, {r: 255, g: 255, b: 255}, 255, node)};
        }
        first = custom(10);
        rt.pushBackElement(first.element);
        rt.pushBackElement(custom(20).element);
        rt.formatText();
        assertEq(once, false, "onEnter ran");
        assertEq(rt.getContentSize().width, 40, "the next layout has the elements added, after the others");
        root.removeChild(rt);
    },

    "a rich text's clone outlives the original and its custom node": function () {
        var original = mxui.RichText.create();
        root.addChild(original);
        var widget = box(20, 10);
        var element = mxui.RichElementCustomNode.create(0, {r: 255, g: 255, b: 255}, 255, widget);
        original.pushBackElement(element);
        original.pushBackElement(mxui.RichElementCustomNode.create(0, {r: 0, g: 0, b: 0}, 255, new mx.Node()));
        original.formatText();
        var copy = original.clone();
        root.addChild(copy);
        copy.formatText();
        original.setVerticalSpace(1);
        original.formatText();
        assert(widget.getParent() === original, "the original keeps its node");
        assertEq(copy.getContentSize().width, 20, "the copy shows a widget of its own (the plain node is left out)");
        original.removeElement(element);
        root.removeChild(original);
        original = widget = element = null;
        forceGC();
        copy.setVerticalSpace(2);
        copy.formatText();
        assertEq(copy.getContentSize().width, 20);
        root.removeChild(copy);
    },

    "mx.ScrollView taken out of the scene mid-drag or mid-tap scrolls again when back": function () {
        var scene = new mx.Scene();
        director.runWithScene(scene);
        director.mainLoop();
        [true, false].forEach(function (dragged) {
            var view = mx.ScrollView.create({width: 100, height: 100}, null);
            view.setContentSize({width: 100, height: 1000});
            view.setDirection(1);
            view.setContentOffset({x: 0, y: -900});
            scene.addChild(view);
            touch(0, 50, 20);
            if (dragged) for (var y = 30; y <= 60; y += 10) touch(1, 50, y);
            assertEq(view.isTouchMoved(), dragged);
            scene.removeChild(view);
            assertEq(view.isDragging(), false, dragged ? "dragged" : "resting");
            touch(0, 500, 500);  // a new finger elsewhere: the old touch object goes
            touch(2, 500, 500);
            forceGC();
            scene.addChild(view);
            var before = view.getContentOffset().y;
            touch(0, 50, 20);
            assertEq(view.isDragging(), true, "one finger drags, no pinch");
            for (var y2 = 30; y2 <= 80; y2 += 10) touch(1, 50, y2);
            touch(2, 50, 80);
            assertEq(view.getContentOffset().y, before + 50, dragged ? "after a drag" : "after a tap");
            scene.removeChild(view);
        });
    },

    "a scroll view's layout type places its children": function () {
        [[0, [5, 5, 5]], [1, [290, 270, 250]], [2, [290, 290, 290]]].forEach(function (row) {
            var view = mxui.ScrollView.create();
            view.setContentSize({width: 100, height: 100});
            view.setInnerContainerSize({width: 100, height: 300});
            root.addChild(view);
            var children = [];
            for (var i = 0; i < 3; i++) {
                var w = box(20, 20);
                w.setAnchorPoint({x: 0.5, y: 0.5});
                w.setPosition({x: 5, y: 5});
                view.addChild(w);
                children.push(w);
            }
            view.setLayoutType(row[0]);
            assertEq(view.getLayoutType(), row[0]);
            view.forceDoLayout();
            assertEq(children.map(function (c) { return c.getPosition().y; }).join(), row[1].join(), "type " + row[0]);
            root.removeChild(view);
        });
    }
};
