// Natives read the engine objects of `this` and of their arguments, then
// convert the other arguments, which runs script (valueOf, getters, array
// elements). Here that script pairs an object read already with a new engine
// object (its ctor once more), which gives back the only reference to the
// old one. The native must still finish on the objects it read, which go
// when it returns; the script object stands for its new engine object,
// untouched. The AddressSanitizer build catches a native that uses a freed one.

var root = new mx.Node();
root.onEnter();

// Pairs obj with a new engine object of its class: the old one goes at once.
function rebind(obj) {
    obj.ctor();
    forceGC();
}

// A number whose conversion runs action first.
function numberAfter(n, action) {
    return {valueOf: function () { action(); return n; }};
}

// A point whose x getter runs action first.
function pointAfter(x, y, action) {
    return {get x() { action(); return x; }, y: y};
}

function noop() {}

// A table's data source of three cells.
var cells = {
    numberOfCellsInTableView: function () { return 3; },
    tableCellSizeForIndex: function () { return {width: 50, height: 20}; },
    tableCellAtIndex: function (t) { return t.dequeueCell() || new mx.TableViewCell(); }
};

// Keeps a delegate through keep(delegate) on obj, whose property `name` is
// an accessor the game defined that rebinds obj before it stores the value.
function keptBySetter(obj, name, keep) {
    var stored;
    Object.defineProperty(obj, name, {configurable: true, get: function () { return stored; },
                                      set: function (v) { rebind(obj); stored = v; }});
    keep({});
    assert(stored !== undefined, "the setter ran");
}

var cases = {
    "a native that reads `this` first still finishes on it": function () {
        // [what, the call whose conversion rebinds n, a check of n afterwards]
        var rows = [
            ["a method", function (n) { n.setRotation(numberAfter(30, function () { rebind(n); })); },
             function (n) { assertEq(n.getRotation(), 0); }],
            ["a method of several signatures", function (n) { n.setScale(numberAfter(2, function () { rebind(n); }), 3); },
             function (n) { assertEq(n.getScaleY(), 1); }],
            ["a method of several signatures, taking a node", function (n) {
                n.addChild(new mx.Node(), numberAfter(0, function () { rebind(n); }), "child");
            }, function (n) { assertEq(n.getChildrenCount(), 0); }],
            ["a point of one object", function (n) { n.setPosition(pointAfter(5, 6, function () { rebind(n); })); },
             function (n) { assertEq(n.getPosition().x, 0); }],
            ["a point of two numbers", function (n) { n.setPosition(numberAfter(5, function () { rebind(n); }), 6); },
             function (n) { assertEq(n.getPosition().x, 0); }],
            ["a point to convert", function (n) {
                n.convertToWorldSpace(pointAfter(1, 1, function () { rebind(n); }));
            }, function (n) { assertEq(n.getParent(), null); }],
            ["a schedule's interval", function (n) {
                n.schedule(function () {}, numberAfter(1, function () { rebind(n); }));
            }, function (n) { n.unscheduleAllCallbacks(); }]
        ];
        rows.forEach(function (row) {
            var n = new mx.Node();
            root.addChild(n);
            root.removeChild(n);
            row[1](n);
            row[2](n);
            forceGC();
        });
    },

    "an argument's engine object read before a later conversion lets go of it is still the one used": function () {
        var parent = new mx.Node();
        root.addChild(parent);
        var child = new mx.Node();
        parent.addChild(child, numberAfter(3, function () { rebind(child); }));
        forceGC();
        assertEq(parent.getChildrenCount(), 1, "the child read first was added");
        assertEq(child.getParent(), null, "the object stands for a new node, in no parent");
        assertEq(parent.getChildren()[0].getLocalZOrder(), 3);
        root.removeChild(parent);
    },

    "a cleanup's walk of the children outlives script that rebinds a later child": function () {
        var parent = new mx.Node();
        root.addChild(parent);
        var first = new mx.Node(), second = new mx.Node();
        parent.addChild(first);
        parent.addChild(second);
        second.addChild(new mx.Node());
        var original = jsb.unregisterNativeRef, done = false;
        // The first child's reference given back takes the second out and
        // rebinds it: its engine node goes unless the walk holds it.
        jsb.unregisterNativeRef = function (owner, target) {
            original.call(jsb, owner, target);
            if (done || target !== first) return;
            done = true;
            parent.removeChild(second);
            rebind(second);
        };
        try { parent.cleanup(); } finally { jsb.unregisterNativeRef = original; }
        assert(done, "the first child's reference was given back");
        assertEq(parent.getChildrenCount(), 1);
        root.removeChild(parent);
    },

    "hand-written natives hold `this` across their conversions and the setters they run": function () {
        var VALUE_CHANGED = 256;
        // [what, make the object, the call whose conversion (or setter) rebinds it, a check of it afterwards]
        var rows = [
            ["a control's target, its mask rebinding the control", function () { return new mx.ControlButton(); },
             function (c) {
                 c.addTargetWithActionForControlEvents(null, function () { throw new Error("the old control's"); },
                                                       numberAfter(VALUE_CHANGED, function () { rebind(c); }));
             }, function (c) { c.sendActionsForControlEvents(VALUE_CHANGED); }],
            ["a control's target removed, its mask rebinding the control", function () {
                var c = new mx.ControlSlider();
                c.addTargetWithActionForControlEvents(null, noop, VALUE_CHANGED);
                return c;
            }, function (c) {
                c.removeTargetWithActionForControlEvents(null, noop, numberAfter(VALUE_CHANGED, function () { rebind(c); }));
            }, function (c) { c.sendActionsForControlEvents(VALUE_CHANGED); }],
            ["a physics sprite's body, its id rebinding the sprite", function () { return new mx.PhysicsSprite(); },
             function (sprite) {
                 var body = new cp.Body(1, 1);
                 sprite._setCPBody(numberAfter(body.getHandle(), function () { rebind(sprite); }));
             }, function (sprite) { assertEq(sprite.getCPBody(), null, "the new sprite has no body"); }],
            ["a debug node's space, its id rebinding the node", function () { return new mx.PhysicsDebugNode(); },
             function (node) {
                 var space = new cp.Space();
                 node._setSpace(numberAfter(space.getHandle(), function () { rebind(node); }));
             }, function (node) { assertEq(node.getChildrenCount(), 0); }],
            ["a scroll view's delegate, kept by a setter that rebinds the view", function () { return mx.ScrollView.create({width: 50, height: 50}, null); },
             function (view) { keptBySetter(view, "_delegate", function (v) { view.setDelegate(v); }); },
             function (view) { view.getChildrenCount(); }],
            ["a table's delegate, kept by a setter that rebinds the table", function () { return mx.TableView.create(cells, {width: 50, height: 50}); },
             function (table) { keptBySetter(table, "_delegate", function (v) { table.setDelegate(v); }); },
             function (table) { table.getChildrenCount(); }],
            ["a table's data source, kept by a setter that rebinds the table", function () { return mx.TableView.create(cells, {width: 50, height: 50}); },
             function (table) { keptBySetter(table, "_dataSource", function (v) { table.setDataSource(v); }); },
             function (table) { table.getChildrenCount(); }],
            ["a scroll view's delegate cleared, the setter rebinding the view", function () { return mx.ScrollView.create({width: 50, height: 50}, null); },
             function (view) {
                 Object.defineProperty(view, "_delegate", {configurable: true, set: function () { rebind(view); }});
                 view.setDelegate(null);
             }, function () {}],
            ["a node's update read from a getter that rebinds the node", function () { return new mx.Node(); },
             function (n) {
                 Object.defineProperty(n, "update", {configurable: true, get: function () { rebind(n); return noop; }});
                 n.scheduleUpdateWithPriority(1);
             }, function (n) { n.unscheduleUpdate(); }]
        ];
        rows.forEach(function (row) {
            var obj = row[1]();
            row[2](obj);
            forceGC();
            row[3](obj);
        });
    },

    "object parameters hold what they read, alone, strict or in arrays": function () {
        var texture = new mx.Sprite("ball.png").getTexture();
        function spriteFrame() { return mx.SpriteFrame.createWithTexture(texture, {x: 0, y: 0, width: 4, height: 4}); }
        function animationFrame(units) {
            var f = new mx.AnimationFrame();
            f.initWithSpriteFrame(spriteFrame(), units, {});
            return f;
        }
        // The delay's conversion rebinds the frame given first: the animation is
        // made of the frame read (three units), not of the new one.
        [["createWithAnimationFrames", function (f, delay) { return mx.Animation.createWithAnimationFrames([f], delay); }],
         ["initWithAnimationFrames", function (f, delay) {
             var a = new mx.Animation();
             a.initWithAnimationFrames([f], delay, 1);
             return a;
         }]].forEach(function (row) {
            var frame = animationFrame(3);
            var animation = row[1](frame, numberAfter(0.5, function () { rebind(frame); }));
            forceGC();
            assertEq(animation.getTotalDelayUnits(), 3, row[0] + ": the units of the frame read");
            assertEq(animation.getFrames().length, 1, row[0]);
            assert(animation.getFrames()[0] !== frame, row[0] + ": the object stands for a new frame");
            assertEq(animation.getDelayPerUnit(), 0.5, row[0]);
        });
        [["createWithSpriteFrames", function (f, delay) { return mx.Animation.createWithSpriteFrames([f], delay); }],
         ["initWithSpriteFrames", function (f, delay) {
             var a = new mx.Animation();
             a.initWithSpriteFrames([f], delay);
             return a;
         }]].forEach(function (row) {
            var frame = spriteFrame();
            var animation = row[1](frame, numberAfter(0.25, function () { rebind(frame); }));
            forceGC();
            var made = animation.getFrames()[0].getSpriteFrame();
            assertEq(made.getRect().width, 4, row[0] + ": the sprite frame read");
            assert(made !== frame, row[0] + ": the object stands for a new sprite frame");
        });
        // A strict parameter of the armature module: the bone shows the node read.
        var bone = new mxt.Bone();
        var node = new mx.Sprite("ball.png");
        bone.addDisplay(node, numberAfter(0, function () { rebind(node); }));
        forceGC();
        bone.changeDisplayWithIndex(0, true);
        var shown = bone.getDisplayRenderNode();
        assert(shown && shown !== node, "the bone shows the node read, the object stands for a new one");
        assertEq(shown.getContentSize().width > 0, true, "the node read has its texture");
    },

    "a menu's counts rebind the menu": function () {
        var menu = new mx.Menu();
        menu.alignItemsInColumns(numberAfter(1, function () { rebind(menu); }));
        forceGC();
        assertEq(menu.getChildrenCount(), 0);
    }
};
