// The one shape of the bound natives, pinned on mx.Node.

var N = "js_mirelx_Node_";

var cases = {
    "argument counts: numbered for one signature, plain for overloads and statics": function () {
        var n = new mx.Node(), c = new mx.Node();
        var table = [
            [function () { n.setVisible(); }, N + "setVisible : wrong number of arguments: 0, was expecting 1"],
            [function () { n.removeChild(c, true, 3); }, N + "removeChild : wrong number of arguments: 3, was expecting 1"],
            [function () { n.removeChild(); }, N + "removeChild : wrong number of arguments: 0, was expecting 1"],
            [function () { n.getPosition(1, 2); }, N + "getPosition : wrong number of arguments"],
            [function () { n.removeAllChildren(1, 2); }, N + "removeAllChildrenWithCleanup : wrong number of arguments"],
            [function () { n.getParent(1); }, N + "getParent : wrong number of arguments"],
            [function () { n.addChild(undefined); }, N + "addChild : wrong number of arguments"],
            [function () { n.setScale("x"); }, N + "setScale : wrong number of arguments"],
            [function () { mx.Node.create(1); }, N + "create : wrong number of arguments"]
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
    },
    "a this without engine object fails first, whatever the count": function () {
        [{}, mx.Node.prototype, 5].forEach(function (self) {
            assertEq(messageOf(function () { mx.Node.prototype.setVisible.call(self, true); }),
                     N + "setVisible : Invalid Native Object");
            assertEq(messageOf(function () { mx.Node.prototype.setVisible.call(self); }),
                     N + "setVisible : Invalid Native Object");
        });
    },
    "numbers: numeric strings and booleans convert, NaN and undefined fail": function () {
        var n = new mx.Node();
        [["12", 12], [true, 1], [null, 0], [3.5, 3.5], [Infinity, Infinity]].forEach(function (row) {
            n.setRotation(row[0]);
            assertEq(n.getRotation(), row[1], "setRotation(" + row[0] + ")");
        });
        [undefined, "abc", NaN, {}].forEach(function (v) {
            assertEq(messageOf(function () { n.setRotation(v); }), N + "setRotation : Error processing arguments", String(v));
        });
        n.setOpacity(300);
        assertEq(n.getOpacity(), 44, "low 8 bits");
        n.setOpacity(-1);
        assertEq(n.getOpacity(), 255, "low 8 bits of -1");
    },
    "booleans take the value's truthiness": function () {
        var n = new mx.Node();
        n.setVisible("false");
        assertEq(n.isVisible(), true, "a non-empty string");
        n.setVisible(undefined);
        assertEq(n.isVisible(), false, "undefined");
        n.setVisible({});
        assertEq(n.isVisible(), true, "an object");
    },
    "engine-object parameters: null passes, undefined fails, plain objects stop at once": function () {
        var n = new mx.Node(), parent = new mx.Node();
        n.setParent(parent);
        assertEq(n.getParent(), parent, "set");
        n.setParent(null);
        assertEq(n.getParent(), null, "null passes a null pointer");
        assertEq(messageOf(function () { n.setParent(undefined); }), N + "setParent : Error processing arguments");
        assertEq(messageOf(function () { n.setParent({}); }), "Invalid Native Object");
        assertEq(messageOf(function () { n.addChild({}); }), "Invalid Native Object");
        assertEq(messageOf(function () { n.addChild(new mx.Scheduler()); }), N + "addChild : wrong number of arguments",
                 "an engine object of another class is refused");
        n.addChild(null);
        assertEq(n.getChildrenCount(), 0, "a null child is ignored by the engine");
    },
    "a this of many engine classes in turn: each is checked by its own class, again and again": function () {
        // More classes than any remembered cast covers, each seen repeatedly,
        // with objects of other classes in between.
        var nodes = [new mx.Node(), new mx.Sprite(), new mx.Scene(), new mx.Layer(), new mx.DrawNode(),
                     new mx.LayerColor(), new mx.ParallaxNode(), new mx.Menu()];
        var strangers = [new mx.Scheduler(), mx.MoveBy.create(1, { x: 1, y: 1 })];
        var sprite = nodes[1];
        for (var round = 0; round < 3; round++) {
            nodes.forEach(function (n, i) {
                mx.Node.prototype.setPositionX.call(n, round * 10 + i);
                assertEq(mx.Node.prototype.getPositionX.call(n), round * 10 + i, "node " + i + " round " + round);
                assertEq(messageOf(function () { mx.Sprite.prototype.isFlippedX.call(n); }),
                         n === sprite ? "(no error)" : "js_mirelx_Sprite_isFlippedX : Invalid Native Object",
                         "a Sprite member on node " + i + " round " + round);
                strangers.forEach(function (other, j) {
                    assertEq(messageOf(function () { mx.Node.prototype.setPositionX.call(other, 1); }),
                             N + "setPositionX : Invalid Native Object", "stranger " + j + " after node " + i);
                });
            });
        }
    },
    "point and size setters: two numbers, values that convert, one object; the rest fail as ever": function () {
        // Two numbers take the quick way through the native; every other form
        // the general one. Each row: arguments, then the point read back.
        var n = new mx.Node();
        var points = [
            [[3, 4], [3, 4]], [[3, 4], [3, 4]], [[-1.5, 2.25], [-1.5, 2.25]], [["5", true], [5, 1]],
            [[null, "7"], [0, 7]], [[{x: 1, y: 2}], [1, 2]], [[1e6, -0], [1e6, 0]], [[NaN, 1], [NaN, 1]]
        ];
        points.forEach(function (row) {
            n.setPosition.apply(n, row[0]);
            assertEq(JSON.stringify([n.getPositionX(), n.getPositionY()]), JSON.stringify(row[1]),
                     "setPosition(" + row[0].map(function (v) { return JSON.stringify(v); }) + ")");
            n.setAnchorPoint.apply(n, row[0]);
            var a = n.getAnchorPoint();
            assertEq(JSON.stringify([a.x, a.y]), JSON.stringify(row[1]), "setAnchorPoint(" + row[0] + ")");
        });
        n.setContentSize(30, 40.5);
        assertEq(JSON.stringify(n.getContentSize()), JSON.stringify({width: 30, height: 40.5}), "setContentSize");
        n.setContentSize({width: 6, height: 8});
        assertEq(JSON.stringify(n.getContentSize()), JSON.stringify({width: 6, height: 8}), "setContentSize({})");
        var sprite = new mx.Sprite();
        sprite.setPosition(9, 10);
        assertEq(JSON.stringify([sprite.getPositionX(), sprite.getPositionY()]), "[9,10]", "a subclass object");
        // The conversion's own error reaches the script.
        // A conversion that throws: its own error reaches the script.
        var throwing = {valueOf: function () { throw new Error("no number"); }};
        checkMessages([
            ["three arguments", function () { n.setPosition(1, 2, 3); }, "wrong number of arguments: 3, was expecting 1"],
            ["none", function () { n.setContentSize(); }, "wrong number of arguments: 0, was expecting 1"],
            ["a throwing conversion", function () { n.setPosition(throwing, 1); }, "no number"],
            ["a throwing second", function () { n.setAnchorPoint(1, throwing); }, "no number"],
            ["numbers on a plain object", function () { mx.Node.prototype.setPosition.call({}, 1, 2); },
             "Invalid Native Object"],
            ["numbers on another engine class", function () {
                mx.Node.prototype.setPosition.call(new mx.Scheduler(), 1, 2); }, "Invalid Native Object"],
            ["numbers on the prototype", function () { mx.Node.prototype.setPosition(1, 2); }, "Invalid Native Object"]
        ]);
        assertEq(JSON.stringify([n.getPositionX(), n.getPositionY()]), "[null,1]", "failed calls leave the position (NaN, 1)");
    },
    "addChild tries: tag before name": function () {
        var n = new mx.Node();
        var table = [[7, 7, ""], ["7", 7, ""], [true, 1, ""], ["hero", -1, "hero"], [undefined, -1, ""]];
        table.forEach(function (row) {
            var c = new mx.Node();
            n.addChild(c, 0, row[0]);
            assertEq(c.getTag(), row[1], "tag for " + row[0]);
            assertEq(c.getName(), row[2], "name for " + row[0]);
            n.removeChild(c);
        });
        var z = new mx.Node();
        n.addChild(z, 5);
        assertEq(z.getLocalZOrder(), 5, "two arguments: z-order");
        assertEq(n.getChildren()[0], z, "getChildren gives the same script object");
        assertEq(n.getChildByTag(12345), null, "null when the engine gives none");
        assertEq(new mx.Node().getChildren().length, 0, "no children: empty array");
    },
    "removeAllChildren and removeFromParent reach two engine members": function () {
        var n = new mx.Node();
        n.addChild(new mx.Node());
        n.removeAllChildren();
        assertEq(n.getChildrenCount(), 0, "no argument");
        n.addChild(new mx.Node());
        n.removeAllChildren(false);
        assertEq(n.getChildrenCount(), 0, "one argument");
        var c = new mx.Node();
        n.addChild(c);
        c.removeFromParent(true);
        assertEq(c.getParent(), null, "removed");
    },
    "_ctor runs once with every argument of new; a throwing _ctor makes new throw": function () {
        var Seen = mx.Node.extend({ _ctor: function () { this.got = Array.prototype.slice.call(arguments); } });
        var s = new Seen(1, "two", null, 4);
        assertEq(JSON.stringify(s.got), '[1,"two",null,4]', "arguments");
        assertEq(__isObjectValid(s), true, "bound");
        var Bad = mx.Node.extend({ _ctor: function () { throw new Error("no thanks"); } });
        assertThrows(function () { new Bad(); }, "no thanks");
        mx.Node.prototype._ctor = function (a) { this.viaNew = a; };
        try {
            assertEq(new mx.Node("x").viaNew, "x", "the native constructor calls _ctor too");
        } finally {
            delete mx.Node.prototype._ctor;
        }
    },
    "callbacks: a setter given null drops the held function": function () {
        var n = new mx.Node();
        n.setOnEnterCallback(function () {});
        assertEq(n.__nativeRefs.length, 1, "held while set");
        n.setOnEnterCallback(null);
        assertEq(n.__nativeRefs.length, 0, "dropped when cleared");
        assertEq(messageOf(function () { n.enumerateChildren("a", 5); }), N + "enumerateChildren : Error processing arguments");
    },
    "a throwing callback is reported and the engine carries on": function () {
        var n = new mx.Node(), seen = [], reports = [];
        ["a", "b", "a"].forEach(function (name) { var c = new mx.Node(); c.setName(name); n.addChild(c); });
        var saved = this.__errorHandler;
        __errorHandler = function (file, line, message) { reports.push(message); };
        try {
            n.enumerateChildren("a", function (child) { seen.push(child.getName()); throw new Error("boom"); });
        } finally {
            __errorHandler = saved;
        }
        assertEq(seen.join(), "a,a", "called for every match");
        assertEq(reports.length, 2, "each failure reported");
        assertEq(reports[0], "Error: boom");
        var count = 0;
        n.enumerateChildren("a", function () { count++; return 1; });
        assertEq(count, 1, "a truthy result stops the walk");
    },
    "transforms read back as records": function () {
        var n = new mx.Node();
        n.setScale(2, 3);
        assertEq(n.getScaleX(), 2, "scale x");
        assertEq(n.getScaleY(), 3, "scale y");
        var t = n.getNodeToParentTransform();
        assertEq(Object.keys(t).join(), "a,b,c,d,tx,ty", "affine fields");
        assertEq(t.a, 2, "a");
        assertEq(t.d, 3, "d");
        var m = n.getNodeToParentTransform3D();
        assertEq(m.length, 16, "4x4 matrix");
        var p = n.convertToNodeSpace({ x: 4, y: 9 });
        assertEq(p.x, 2, "x in node space");
        assertEq(p.y, 3, "y in node space");
        assertEq(n.getDescription(), "<Node | Tag = -1>", "description");
    },
    "lists made by natives run no setter a script put on a prototype": function () {
        var n = new mx.Node(), a = new mx.Node(), b = new mx.Node(), ran = 0;
        n.addChild(a);
        n.addChild(b);
        Object.defineProperty(Array.prototype, "0", {set: function () { ran++; n.removeAllChildren(); },
                                                     configurable: true});
        try {
            var children = n.getChildren();
            assertEq(ran, 0, "the setter did not run");
            assertEq(children.length, 2, "both children listed");
            assertEq(children[0], a, "first");
            assertEq(children[1], b, "second");
        } finally {
            delete Array.prototype[0];
        }
    }
};
