// mx.Component: its messages, its state, and components added to a node,
// found and removed again by object and by name.

function prefix(name) { return "js_mirelx_Component_" + name; }

var cases = {
    "messages": function () {
        var c = mx.Component.create();
        [["create(1)", function () { mx.Component.create(1); }, prefix("create") + " : wrong number of arguments"],
         ["setName()", function () { c.setName(); }, prefix("setName") + " : wrong number of arguments: 0, was expecting 1"],
         ["setName({})", function () { c.setName({}); }, prefix("setName") + " : Error processing arguments"],
         ["isEnabled(1)", function () { c.isEnabled(1); }, prefix("isEnabled") + " : wrong number of arguments: 1, was expecting 0"],
         ["setOwner of a plain object", function () { c.setOwner({}); }, "Invalid Native Object"],
         ["getName of a plain object", function () { mx.Component.prototype.getName.call({}); },
          prefix("getName") + " : Invalid Native Object"]
        ].forEach(function (r) { assertThrows(r[1], r[2], r[0]); });
    },
    "state": function () {
        [new mx.Component(), mx.Component.create()].forEach(function (c) {
            assertEq(c.init(), true);
            assertEq(c.getName(), "");
            assertEq(c.isEnabled(), true);
            assertEq(c.getOwner(), null);
            c.setEnabled(false);
            assertEq(c.isEnabled(), false);
            c.setName(7);
            assertEq(c.getName(), "7");
        });
        assert(mx.Component.create() !== mx.Component.create(), "a fresh object per create");
        var c = mx.Component.create(), node = new mx.Node();
        c.setOwner(node);
        assertEq(c.getOwner(), node);
        c.setOwner(null);
        assertEq(c.getOwner(), null);
    },
    "added, found and removed by object and by name": function () {
        var node = new mx.Node();
        [["by object", function (c) { return node.removeComponent(c); }],
         ["by name", function (c) { return node.removeComponent(c.getName()); }]].forEach(function (r) {
            var c = mx.Component.create();
            c.setName("mover");
            assertEq(node.addComponent(c), true, r[0]);
            assertEq(node.getComponent("mover"), c, r[0]);
            assertEq(c.getOwner(), node, r[0]);
            forceGC();
            assertEq(r[1](c), true, r[0]);
            assertEq(node.getComponent("mover"), null, r[0]);
            assertEq(c.getOwner(), null, r[0]);
            assertEq(r[1](c), false, r[0] + ", again");
        });
    }
};
