// mx.GraphicsNode and mx.Scale9SpriteV2 from script: registration, the
// specified messages, overload orders, values handed back.

function ownFunctions(obj) {
    return Object.getOwnPropertyNames(obj).filter(function (k) { return k !== "constructor" && typeof obj[k] === "function"; });
}

var cases = {
    "both classes are registered under mx as nodes": function () {
        [
            [mx.GraphicsNode, "GraphicsNode", 32, ["create"]],
            [mx.Scale9SpriteV2, "Scale9SpriteV2", 31, []],
        ].forEach(function (row) {
            var cls = row[0], proto = cls.prototype;
            assertEq(Object.getPrototypeOf(proto), mx.Node.prototype, row[1] + " parent");
            assertEq(proto._className, row[1]);
            assertEq(proto.__is_ref, true);
            assertEq(proto.__nativeObj, true);
            assertEq(cls.extend, mx.Class.extend, row[1] + " extend");
            assertEq(ownFunctions(proto).length, row[2], row[1] + " methods");
            assertEq(JSON.stringify(ownFunctions(cls).filter(function (k) { return k !== "extend"; })),
                     JSON.stringify(row[3]), row[1] + " statics");
            var d = Object.getOwnPropertyDescriptor(proto, "ctor");
            assert(d.enumerable && !d.configurable, row[1] + " ctor flags");
        });
        assertEq(mx.GraphicsNode.create() instanceof mx.GraphicsNode, true);
        assertEq(new mx.Scale9SpriteV2() instanceof mx.Node, true);
    },

    "each failure gives its specified message": function () {
        var g = new mx.GraphicsNode(), s = new mx.Scale9SpriteV2();
        var matrix15 = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0];
        [
            [function () { g.arc(0, 0, 5, 0, 1); }, "js_ostrum_GraphicsNode_arc : wrong number of arguments: 5, was expecting 6"],
            [function () { g.clear(true, 1); }, "js_ostrum_GraphicsNode_clear : wrong number of arguments: 2, was expecting 0"],
            [function () { g.moveTo(NaN, 1); }, "js_ostrum_GraphicsNode_moveTo : Error processing arguments"],
            [function () { g.setFillColor(5); }, "js_ostrum_GraphicsNode_setFillColor : Error processing arguments"],
            [function () { g.onDraw(matrix15, 0); }, "array length error: 15, was expecting 16"],
            [function () { mx.GraphicsNode.create(1); }, "js_ostrum_GraphicsNode_create : wrong number of arguments"],
            [function () { mx.GraphicsNode.prototype.fill.call({}); }, "js_ostrum_GraphicsNode_fill : Invalid Native Object"],
            [function () { mx.Scale9SpriteV2.prototype.getFillStart.call(g); }, "js_ostrum_Scale9SpriteV2_getFillStart : Invalid Native Object"],
            [function () { s.setFillCenter(1); }, "js_ostrum_Scale9SpriteV2_setFillCenter : wrong number of arguments"],
            [function () { s.setFillCenter(1, "x"); }, "js_ostrum_Scale9SpriteV2_setFillCenter : wrong number of arguments"],
            [function () { s.setBlendFunc("a"); }, "js_ostrum_Scale9SpriteV2_setBlendFunc : wrong number of arguments"],
            [function () { s.setTexture({}); }, "Invalid Native Object"],
            [function () { s.initWithTexture({}); }, "Invalid Native Object"],
            [function () { s.setSpriteFrame({}); }, "Invalid Native Object"],
            [function () { s.setTexture(g); }, "js_ostrum_Scale9SpriteV2_setTexture : wrong number of arguments"],
            [function () { s.setTexture(); }, "js_ostrum_Scale9SpriteV2_setTexture : wrong number of arguments"],
            [function () { s.setInsetLeft(); }, "js_ostrum_Scale9SpriteV2_setInsetLeft : wrong number of arguments: 0, was expecting 1"],
        ].forEach(function (row, i) {
            assertEq(messageOf(row[0]), row[1], "row " + i);
        });
    },

    "graphics values come back as set": function () {
        var g = mx.GraphicsNode.create();
        g.setFillColor({r: 255, g: 128, b: 0, a: 255});
        var c = g.getFillColor();
        assertEq(JSON.stringify([c.r, c.g, c.b, c.a]), "[255,128,0,255]");
        g.setStrokeColor({r: 0, g: 0, b: 255, a: 51});
        assertEq(g.getStrokeColor().a, 51);
        g.setLineWidth(3.5);
        g.setMiterLimit(4);
        g.setDeviceRatio(2);
        g.setLineCap(1);
        g.setLineJoin(0);
        assertEq(JSON.stringify([g.getLineWidth(), g.getMiterLimit(), g.getDeviceRatio(), g.getLineCap(), g.getLineJoin()]),
                 "[3.5,4,2,1,0]");
        // Every drawing call takes its numbers and returns nothing.
        g.beginPath();
        g.moveTo(0, 0);
        g.lineTo(10, 0);
        g.quadraticCurveTo(10, 10, 0, 10);
        g.bezierCurveTo(-5, 5, -5, 0, 0, 0);
        g.arc(0, 0, 5, 0, 3, true);
        g.arcTo(10, 10, 20, 0, 4);
        g.circle(5, 5, 2);
        g.ellipse(5, 5, 2, 3);
        g.rect(0, 0, 4, 4);
        g.roundRect(0, 0, 8, 8, 2);
        g.close();
        assertEq(g.fill(), undefined);
        assertEq(g.stroke(), undefined);
        assertEq(g.fillRect(0, 0, 3, 3), undefined);
        assertEq(g.clear(), undefined);
        assertEq(g.clear(false), undefined);
        assertEq(g.onDraw([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], 0), undefined);
    },

    "texture and frame forms take null and undefined their own ways": function () {
        var s = new mx.Scale9SpriteV2();
        assertEq(s.setTexture(null), true, "null: no texture");
        assertEq(s.initWithTexture(null), true, "null: the empty name");
        assertEq(s.setTexture(undefined), true, "undefined: the empty name");
        assertEq(s.setTexture("no/such/image.png"), false);
        assertEq(s.initWithSpriteFrame("no such frame"), false);
        assertEq(s.setSpriteFrame(null), true);
        var texture = new mx.Texture2D();
        assertEq(s.setTexture(texture), true, "an object with a native");
    },

    "sprite values come back as set, within their limits": function () {
        var s = new mx.Scale9SpriteV2();
        s.setFillCenter(0.25, 0.75);
        assertEq(JSON.stringify(s.getFillCenter()), '{"x":0.25,"y":0.75}');
        s.setFillCenter({x: 2, y: -1});
        assertEq(JSON.stringify(s.getFillCenter()), '{"x":1,"y":0}', "clamped to the content");
        s.setFillStart(0.5);
        s.setFillRange(-3);
        assertEq(JSON.stringify([s.getFillStart(), s.getFillRange()]), "[0.5,-1]");
        s.setFillType(2);
        s.setRenderingType(3);
        s.setState(1);
        assertEq(JSON.stringify([s.getFillType(), s.getRenderingType(), s.getState()]), "[2,3,1]");
        s.setInsetLeft(1);
        s.setInsetTop(2);
        s.setInsetRight(3);
        s.setInsetBottom(-4);
        assertEq(JSON.stringify([s.getInsetLeft(), s.getInsetTop(), s.getInsetRight(), s.getInsetBottom()]), "[1,2,3,0]");
        s.setBlendFunc(1, 0x303);
        assertEq(JSON.stringify(s.getBlendFunc()), '{"src":1,"dst":771}');
        s.setBlendFunc({src: 0x302, dst: 0x303});
        assertEq(s.getBlendFunc().src, 0x302);
        assertEq(s.isTrimmedContentSizeEnabled(), true);
        s.enableTrimmedContentSize(false);
        assertEq(s.isTrimmedContentSizeEnabled(), false);
        s.setDistortionOffset({x: 1, y: 2});
        s.setDistortionTiling({x: 3, y: 4});
    },

    "script subclasses and _ctor": function () {
        var made = 0;
        var Badge = mx.Scale9SpriteV2.extend({
            ctor: function (range) {
                this._super();
                this.setFillRange(range);
                made++;
            }
        });
        var b = new Badge(0.5);
        assertEq(b.getFillRange(), 0.5);
        assertEq(made, 1);
        var given = null;
        mx.GraphicsNode.prototype._ctor = function () { given = Array.prototype.slice.call(arguments); };
        try {
            new mx.GraphicsNode(1, "two");
            mx.GraphicsNode.create();
        } finally {
            delete mx.GraphicsNode.prototype._ctor;
        }
        assertEq(JSON.stringify(given), '[1,"two"]', "new passes every argument, create runs none");
        // Dropped nodes go with a collection; kept ones keep working.
        var keep = mx.GraphicsNode.create();
        for (var i = 0; i < 200; i++) { new mx.GraphicsNode().circle(0, 0, 10); new Badge(0.1); }
        forceGC();
        keep.rect(0, 0, 1, 1);
        keep.fill();
    },
};
