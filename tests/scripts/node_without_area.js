// Nodes without area, as a script meets them (a pop-in starts at scale 0):
// no point converts into them, so the usual test against the content
// rectangle rejects every touch, and a widget among them is never pressed.
// And mx.math.mat4GetInversed at scales from 1e-13 to 1e13.

function contains(rect, p) {
    return p.x >= rect.x && p.x <= rect.x + rect.width && p.y >= rect.y && p.y <= rect.y + rect.height;
}

// Each way a node loses its area, and one that keeps it.
var shapes = [
    ["scale 1", function () {}, true],
    ["scale 0", function (n) { n.setScale(0); }, false],
    ["x scale 0", function (n) { n.setScaleX(0); }, false],
    ["y scale 0", function (n) { n.setScaleY(0); }, false],
    ["parent of scale 0", function (n, parent) { parent.setScale(0); }, false]
];

// A 100 x 60 node centred at (400, 300), shaped.
function placed(node, shape) {
    var parent = new mx.Node();
    parent.addChild(node);
    node.setContentSize({width: 100, height: 60});
    node.setAnchorPoint({x: 0.5, y: 0.5});
    node.setPosition(400, 300);
    shape[1](node, parent);
    return node;
}

var root = new mx.Node();
root.onEnter();
var dispatcher = mx.Director.getInstance().getEventDispatcher();
function tap(x, y) {
    var t = new mx.Touch();
    // The view's y is the design height minus the node's.
    t.setTouchInfo(0, x, mx.Director.getInstance().getWinSize().height - y);
    [mx.EventTouch.EventCode.BEGAN, mx.EventTouch.EventCode.ENDED].forEach(function (code) {
        var e = new mx.EventTouch();
        e.setEventCode(code);
        e.setTouches([t]);
        dispatcher.dispatchEvent(e);
    });
}

var cases = {
    "convertToNodeSpace gives a point no rectangle holds": function () {
        shapes.forEach(function (shape) {
            var n = placed(new mx.Node(), shape), content = {x: 0, y: 0, width: 100, height: 60};
            [[10, 10], [400, 300], [420, 300]].forEach(function (w) {
                var p = n.convertToNodeSpace({x: w[0], y: w[1]});
                assertEq(isNaN(p.x) || isNaN(p.y), !shape[2], shape[0] + " at " + w);
                if (!shape[2]) assertEq(contains(content, p), false, shape[0] + " holds no point, " + w);
            });
            if (shape[2]) {
                var centre = n.convertToNodeSpace({x: 400, y: 300});
                assertEq(centre.x + "," + centre.y, "50,30", "the centre of a node with area");
            } else {
                var t = n.getWorldToNodeTransform();
                assert(isNaN(t.a) && isNaN(t.tx), shape[0] + ": no inverse");
            }
        });
    },
    "a button scaled to 0 is pressed by no touch": function () {
        shapes.forEach(function (shape) {
            var parent = new mx.Node(), pressed = [];
            root.addChild(parent);
            var button = new mxui.Widget();
            button.ignoreContentAdaptWithSize(false);
            button.setTouchEnabled(true);
            button.addTouchEventListener(function (sender, type) { pressed.push(type); });
            parent.addChild(button);
            button.setContentSize({width: 100, height: 60});
            button.setPosition(400, 300);
            shape[1](button, parent);
            tap(10, 10);
            assertEq(pressed.length, 0, shape[0] + ": far away");
            tap(400, 300);
            assertEq(pressed.length > 0, shape[2], shape[0] + ": where it stands");
            parent.removeFromParent();
        });
    },
    "mat4GetInversed holds from 1e-13 to 1e13": function () {
        [1e-13, 1e-7, 1, 1e7, 1e13].forEach(function (s) {
            // A turn about z by a quarter, scaled by s in x, y and z, moved by (3s, 4s, 5s).
            var m = [0, s, 0, 0, -s, 0, 0, 0, 0, 0, s, 0, 3 * s, 4 * s, 5 * s, 1];
            var inverse = mx.math.mat4GetInversed(m);
            inverse.forEach(function (v, i) { assert(isFinite(v), "scale " + s + ": entry " + i + " is " + v); });
            var product = mx.math.mat4Multiply(inverse, m);
            product.forEach(function (v, i) {
                var want = i % 5 === 0 ? 1 : 0;
                assert(Math.abs(v - want) < 1e-4, "scale " + s + ": inverse times matrix, entry " + i + " is " + v);
            });
        });
    }
};
