// Scroll views, lists and page views from script: touches go through the
// director's dispatcher (the harness's touch and tap), time through the
// scheduler stepped by hand.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();

function step(dt, times) {
    for (var i = 0; i < (times || 1); i++) scheduler.update(dt);
}

// A drag from (x, y) by (dx, dy) in n moves, dt seconds apart.
function drag(x, y, dx, dy, n, dt) {
    touch(0, x, y);
    for (var i = 1; i <= n; i++) {
        step(dt);
        touch(1, x + dx * i / n, y + dy * i / n);
    }
    touch(2, x + dx, y + dy);
}

var root = new mx.Node();
root.onEnter();

var VERTICAL = mxui.ScrollView.DIR_VERTICAL, HORIZONTAL = mxui.ScrollView.DIR_HORIZONTAL;
var AUTOSCROLL_ENDED = mxui.ScrollView.EVENT_AUTOSCROLL_ENDED, TURNING = mxui.PageView.EVENT_TURNING;
var ITEM_START = mxui.ListView.ON_SELECTED_ITEM_START, ITEM_END = mxui.ListView.ON_SELECTED_ITEM_END;

// A view of 200 x 100 at the origin.
function viewOf(cls, direction) {
    var v = cls.create();
    v.setDirection(direction);
    v.setContentSize({width: 200, height: 100});
    root.addChild(v);
    return v;
}

function box(w, h, touchable) {
    var b = mxui.Widget.create();
    b.ignoreContentAdaptWithSize(false);
    b.setContentSize({width: w, height: h});
    if (touchable) b.setTouchEnabled(true);
    return b;
}

var cases = {
    "the framework names the engine's values": function () {
        assertEq(VERTICAL, 1);
        assertEq(AUTOSCROLL_ENDED, 12);
        assertEq(mxui.ListView.GRAVITY_CENTER_VERTICAL, 5);
        assertEq(mxui.ListView.MAGNETIC_BOTTOM, 6);
        assertEq(ITEM_END, 1);
    },
    "the inner container is one object, through collections": function () {
        var v = viewOf(mxui.ScrollView, VERTICAL);
        var inner = v.getInnerContainer();
        assert(inner instanceof mxui.Layout, "a layout");
        inner.marker = "kept";
        forceGC();
        assert(v.getInnerContainer() === inner, "the same object");
        assertEq(v.getInnerContainer().marker, "kept");
        root.removeChild(v);
    },
    "jumps and timed scrolls move the content; one auto-scroll-ended event": function () {
        var v = viewOf(mxui.ScrollView, VERTICAL), ended = 0;
        v.setInnerContainerSize({width: 200, height: 300});
        v.addEventListener(function (sender, type) {
            assert(sender === v && this === v, "sender and this");
            if (type === AUTOSCROLL_ENDED) ended++;
        });
        assertEq(v.getInnerContainerPosition().y, -200, "starts at the top");
        v.jumpToPercentVertical(50);
        assertEq(v.getInnerContainerPosition().y, -100);
        v.scrollToBottom(0.5, true);
        forceGC();
        step(0.1, 6);
        assertEq(v.getInnerContainerPosition().y, 0);
        assertEq(ended, 1);
        v.scrollToPercentVertical(0, 0.2, false);
        step(0.1, 3);
        assertEq(v.getInnerContainerPosition().y, -200);
        assertEq(ended, 2);
        root.removeChild(v);
    },
    "getItems gives the pushed objects in order after inserts and removals": function () {
        var list = viewOf(mxui.ListView, VERTICAL);
        assertEq(list.getItems().length, 0);
        var a = box(10, 10), b = box(10, 10), c = box(10, 10), d = box(10, 10);
        list.pushBackCustomItem(a);
        list.pushBackCustomItem(b);
        list.insertCustomItem(c, 1);
        list.insertCustomItem(d, 0);
        forceGC();
        var items = list.getItems();
        assertEq(items.length, 4);
        assert(items[0] === d && items[1] === a && items[2] === c && items[3] === b, "order after inserts");
        list.removeItem(1);
        list.removeLastItem();
        items = list.getItems();
        assert(items.length === 2 && items[0] === d && items[1] === c, "order after removals");
        assert(list.getItem(1) === c, "getItem");
        assertEq(list.getItem(5), null);
        assertEq(list.getIndex(c), 1);
        list.removeAllItems();
        assertEq(list.getItems().length, 0);
        root.removeChild(list);
    },
    "a page view lists its pages and lays them out at the view's size": function () {
        var pages = viewOf(mxui.PageView, HORIZONTAL);
        var p1 = new mxui.Layout(), p2 = mxui.Layout.create();
        pages.addPage(p1);
        pages.insertPage(p2, 1.7);
        var items = pages.getItems();
        assert(items.length === 2 && items[0] === p1 && items[1] === p2, "pages in order");
        pages.doLayout();
        assertEq(p2.getContentSize().width, 200);
        assertEq(p2.getPosition().x, 200);
        root.removeChild(pages);
    },
    "a tap selects an item with its events; a drag scrolls and selects nothing on release": function () {
        var list = viewOf(mxui.ListView, VERTICAL), seen = [];
        for (var i = 0; i < 6; i++) list.pushBackCustomItem(box(200, 40, true));
        list.addEventListener(function (sender, type) {
            seen.push(type + "@" + sender.getCurSelectedIndex() + (this === list ? "" : "!this"));
        });
        list.doLayout();
        // The view shows the top: item 0 at y 60..100, item 1 at 20..60.
        tap(100, 40);
        assertEq(seen.join(" "), ITEM_START + "@1 " + ITEM_END + "@1");
        assertEq(list.getCurSelectedIndex(), 1);
        seen = [];
        var before = list.getInnerContainerPosition().y;
        drag(100, 30, 0, 50, 5, 0.1);
        assert(list.getInnerContainerPosition().y > before + 30, "scrolled");
        assertEq(seen.join(" "), ITEM_START + "@1", "pressed, never released on an item");
        root.removeChild(list);
    },
    "a tap on a button in a list clicks it; a drag scrolls instead": function () {
        var list = viewOf(mxui.ListView, VERTICAL), clicks = 0;
        var button = new mxui.Button();
        button.ignoreContentAdaptWithSize(false);
        button.setContentSize({width: 100, height: 40});
        button.setTouchEnabled(true);
        button.addClickEventListener(function () { clicks++; });
        list.pushBackCustomItem(button);
        for (var i = 0; i < 5; i++) list.pushBackCustomItem(box(200, 40));
        list.setGravity(2);
        list.doLayout();
        tap(100, 80);
        assertEq(clicks, 1);
        var before = list.getInnerContainerPosition().y;
        drag(100, 80, 0, 40, 4, 0.1);
        assertEq(clicks, 1, "no click after a drag");
        assert(list.getInnerContainerPosition().y > before + 20, "scrolled");
        root.removeChild(list);
    },
    "a page change by call or by drag fires one turning event": function () {
        var pages = viewOf(mxui.PageView, HORIZONTAL), turns = [];
        for (var i = 0; i < 3; i++) pages.addPage(mxui.Layout.create());
        pages.addEventListener(function (sender, type) { turns.push(type + "@" + sender.getCurrentPageIndex()); });
        pages.setCurrentPageIndex(2);
        assertEq(turns.join(" "), TURNING + "@2");
        assertEq(pages.getInnerContainerPosition().x, -400);
        pages.scrollToPage(1);
        step(0.1, 5);
        assertEq(turns.join(" "), TURNING + "@2 " + TURNING + "@1");
        // Slowly, more than half a page to the left: the next page.
        drag(150, 50, -120, 0, 4, 0.2);
        step(0.1, 5);
        assertEq(turns.join(" "), TURNING + "@2 " + TURNING + "@1 " + TURNING + "@2");
        assertEq(pages.getInnerContainerPosition().x, -400);
        pages.setCurrentPageIndex(2);
        pages.setCurrentPageIndex(9);
        assertEq(turns.length, 3, "no change, no event");
        root.removeChild(pages);
    },
    "the bar follows the content and hides": function () {
        var v = viewOf(mxui.ScrollView, VERTICAL);
        v.setInnerContainerSize({width: 200, height: 300});
        var bar = v.getProtectedChildByTag(0x5c5c01);
        assert(bar instanceof mxui.ScrollViewBar, "the view's vertical bar");
        assertEq(bar.isAutoHideEnabled(), true);
        var top = bar.getPositionY();
        v.jumpToBottom();
        assert(bar.getPositionY() < top, "moved down with the content");
        assert(bar.isVisible(), "shown while scrolling");
        assertEq(bar.getOpacity(), v.getScrollBarOpacity());
        step(0.1, 6);
        assert(!bar.isVisible(), "hidden after its time");
        v.setScrollBarOpacity(256);
        assertEq(v.getScrollBarOpacity(), 0, "the low 8 bits");
        v.setScrollBarOpacity(300);
        assertEq(v.getScrollBarOpacity(), 44);
        v.setScrollBarPositionFromCorner({x: 7, y: 9});
        assertEq(bar.getPositionFromCorner().x, 7);
        assertEq(v.getScrollBarPositionFromCornerForVertical().y, 9);
        root.removeChild(v);
    },
    "inherited natives dispatch to the list's own engine methods": function () {
        var list = viewOf(mxui.ListView, VERTICAL);
        list.setDirection(3);
        assertEq(list.getDirection(), VERTICAL, "a list takes one direction only");
        list.setDirection(HORIZONTAL);
        assertEq(list.getDirection(), HORIZONTAL);
        for (var i = 0; i < 5; i++) list.pushBackCustomItem(box(100, 100));
        list.jumpToRight();
        assertEq(list.getInnerContainerPosition().x, -300, "laid out before the jump");
        root.removeChild(list);
    },
};
