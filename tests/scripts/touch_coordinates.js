// Run by mxhost. Touch and mouse points as a game sees them. The window tests
// run these cases again in a window: in both modes a view point flips over
// the design area exactly as the director's conversions do.

function text(p) { return p.x + "," + p.y; }

var cases = {
    "a touch's location is the director's conversion of its view point": function () {
        var director = mx.Director.getInstance(), height = director.getWinSize().height;
        console.log("design area " + director.getWinSize().width + "x" + height);
        [[10, 10], [0, 0], [100.5, 200.25]].forEach(function (p) {
            var t = new mx.Touch();
            t.setTouchInfo(0, p[0], p[1]);
            var location = t.getLocation();
            assertEq(text(location), text(director.convertToGL({x: p[0], y: p[1]})), "touch at " + p);
            assertEq(text(location), p[0] + "," + (height - p[1]), "flipped over the design height at " + p);
            assertEq(text(director.convertToUI(location)), p.join(), "and back at " + p);
        });
    },
    "start, previous and delta follow the same flip": function () {
        var director = mx.Director.getInstance();
        var t = new mx.Touch();
        t.setTouchInfo(1, 10, 10);
        t.setTouchInfo(1, 15, 30);
        assertEq(text(t.getStartLocation()), text(director.convertToGL({x: 10, y: 10})));
        assertEq(text(t.getPreviousLocation()), text(director.convertToGL({x: 10, y: 10})));
        assertEq(text(t.getDelta()), "5,-20", "moving down the view is -y");
    },
    "a mouse event's view point flips over the same height": function () {
        var height = mx.Director.getInstance().getWinSize().height;
        var e = new mx.EventMouse(mx.EventMouse.MOVE);
        e.setLocation(10, 10);
        assertEq(text(e.getLocationInView()), "10," + (height - 10));
    },
};
