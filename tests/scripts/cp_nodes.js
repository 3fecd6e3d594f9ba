// mx.PhysicsSprite and mx.PhysicsDebugNode from script: sprites follow their
// bodies as the space steps, bodies and spaces cross as checked ids, and the
// nodes keep what they follow alive.

var DEG = 180 / Math.PI;

function near(a, b, what) {
    assert(Math.abs(a - b) < 1e-3, (what || "") + ": " + a + " vs " + b);
}

function message(fn) {
    try { fn(); } catch (e) { return e.message; }
    return "no error";
}

var cases = {
    "classes and their parents": function () {
        assert(new mx.PhysicsSprite() instanceof mx.Sprite, "a sprite");
        assert(new mx.PhysicsDebugNode() instanceof mx.DrawNode, "a draw node");
        assertEq(typeof mx.PhysicsSprite.extend, "function", "extendable");
        assertEq(mx.PhysicsSprite.create.length, 2, "create length");
        assertEq(mx.PhysicsDebugNode._create.length, 1, "_create length");
    },
    "a sprite follows its body, with and without rotation": function () {
        var s = new cp.Space();
        s.setGravity({x: 0, y: -50});
        var b = s.addBody(new cp.Body(1, 10));
        b.setPosition({x: 10, y: 20});
        b.setAngularVelocity(3);
        var sprite = new mx.PhysicsSprite();
        assertEq(sprite.getCPBody(), null, "no body: null");
        sprite._setCPBody(b.getHandle());
        assertEq(sprite.getCPBody(), b, "the same body object");
        for (var i = 0; i < 20; i++) {
            s.step(1 / 60);
            if (i % 7 === 0) forceGC();
            var p = sprite.getPosition(), q = b.getPosition();
            near(p.x, q.x, "x");
            near(p.y, q.y, "y");
            near(sprite.getRotation(), -b.getAngle() * DEG, "clockwise degrees");
        }
        sprite.setIgnoreBodyRotation("yes");
        assertEq(sprite.getIgnoreBodyRotation(), true, "ToBoolean");
        sprite.setRotation(12);
        s.step(1 / 60);
        near(sprite.getRotation(), 12, "its own rotation");
        sprite.setIgnoreBodyRotation();
        assertEq(sprite.getIgnoreBodyRotation(), false, "missing is false");
        sprite.setPosition(-3, 4);
        near(b.getPosition().x, -3, "setting the sprite moves the body");
        assertEq(sprite.isDirty(), true, "always dirty");
    },
    "ids are checked by kind": function () {
        var s = new cp.Space(), b = new cp.Body(1, 1), c = new cp.CircleShape(b, 1, {x: 0, y: 0});
        var sprite = new mx.PhysicsSprite(), node = new mx.PhysicsDebugNode();
        assertEq(message(function () { sprite._setCPBody(c.getHandle()); }), "Error processing arguments", "a shape id");
        assertEq(message(function () { sprite._setCPBody(987654); }), "Error processing arguments", "unknown id");
        assertEq(message(function () { sprite._setCPBody(); }), "Error processing arguments", "missing");
        assertEq(message(function () { node._setSpace(b.getHandle()); }), "Error processing arguments", "a body id");
        assertEq(message(function () { mx.PhysicsDebugNode._create(b.getHandle()); }), "Error processing arguments");
        assertEq(message(function () { node._setSpace(); }), "Invalid number of arguments");
        assertEq(node.getSpace(), null, "no space: null");
        node._setSpace(s.getHandle());
        assertEq(node.getSpace(), s.getHandle(), "the space id");
        assertEq(mx.PhysicsDebugNode._create(s.getHandle()).getSpace(), s.getHandle(), "_create");
        assertEq(message(function () { mx.PhysicsSprite.prototype.getCPBody.call({}); }), "Invalid Native Object");
    },
    "factories": function () {
        assertEq(message(function () { mx.PhysicsSprite.createWithSpriteFrame(); }), "Invalid Native Object",
                 "a frame is required");
        assertEq(message(function () { mx.PhysicsSprite.createWithSpriteFrameName("x", 1); }),
                 "wrong number of arguments: 2, was expecting 1");
        assertEq(message(function () { mx.PhysicsSprite.create(); }), "Invalid number of arguments");
        assertEq(mx.PhysicsSprite.create("no-such-file.png"), null, "no texture: null");
        var Sub = mx.PhysicsSprite.extend({ctor: function () { this._super(); this.tag2 = 7; }});
        var sub = new Sub();
        assertEq(sub.tag2, 7, "subclass ctor ran");
        assertEq(sub.getCPBody(), null, "its own native sprite");
    },
    "nodes keep their body and space alive": function () {
        var sprite = new mx.PhysicsSprite(), node = new mx.PhysicsDebugNode(), handle;
        (function () {
            var s = new cp.Space(), b = new cp.Body(1, 1);
            b.setPosition({x: 5, y: 6});
            sprite._setCPBody(b.getHandle());
            node._setSpace(s.getHandle());
            handle = s.getHandle();
        })();
        forceGC();
        new cp.Body(1, 1);  // drains what the collection queued
        forceGC();
        near(sprite.getPosition().x, 5, "the body lives on");
        assertEq(sprite.getCPBody().getPosition().y, 6, "a new object for it");
        assertEq(node.getSpace(), handle, "the space lives on");
        new cp.Space().step(1 / 60);
    }
};
