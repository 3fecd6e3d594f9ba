// The extension controls' base class: mx.Control under mx.Layer, its state
// natives, and script targets added per event mask (order, duplicates,
// removal, the target as this, collections while targets are held).

var cases = {};
var noop = function () {};
var DOWN = 1, DRAG_INSIDE = 2, UP_INSIDE = 32, VALUE_CHANGED = 256;

cases["the class: parent, constructor, create"] = function () {
    var c = new mx.Control();
    assert(c instanceof mx.Layer, "under mx.Layer");
    assertEq(mx.Control.create().getState(), 1, "normal");
    assertEq(typeof mx.Control.extend, "undefined", "no extend: the class has no ctor");
    var proto = mx.Control.prototype;
    ["addTargetWithActionForControlEvents", "removeTargetWithActionForControlEvents"].forEach(function (name) {
        var d = Object.getOwnPropertyDescriptor(proto, name);
        assertEq(proto[name].length, 3, name);
        assertEq(d.enumerable && !d.configurable, true, name + " enumerable, permanent");
    });
};

cases["states follow the flags"] = function () {
    var c = mx.Control.create();
    var rows = [[true, false, false, 1], [true, false, true, 2], [true, true, false, 8], [false, true, true, 4]];
    rows.forEach(function (r) {
        c.setEnabled(r[0]); c.setSelected(r[1]); c.setHighlighted(r[2]);
        assertEq(c.getState(), r[3], JSON.stringify(r));
        assertEq(c.isEnabled(), r[0]);
    });
    c.setEnabled(0);
    assertEq(c.isEnabled(), false, "ToBoolean");
    assertEq(c.isTouchInside(null), false);
    assertEq(JSON.stringify(c.getTouchLocation(null)), '{"x":0,"y":0}');
    assertEq(c.hasVisibleParents(), true);
};

cases["targets per mask: order, this, arguments, duplicates, removal"] = function () {
    var c = mx.Control.create(), seen = [];
    var t1 = {name: "t1"}, t2 = {name: "t2"};
    function on(sender, event) { seen.push(this.name + ":" + event + ":" + (sender === c)); }
    c.addTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);
    c.addTargetWithActionForControlEvents(t2, on, VALUE_CHANGED);
    c.addTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);  // a duplicate adds nothing
    forceGC();
    c.sendActionsForControlEvents(DOWN | VALUE_CHANGED | UP_INSIDE);
    assertEq(seen.join(), "t1:1:true,t1:256:true,t2:256:true");
    seen = [];
    c.removeTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);
    c.sendActionsForControlEvents(DOWN | VALUE_CHANGED);
    assertEq(seen.join(), "t2:256:true", "the removed target hears nothing");
    seen = [];
    c.removeTargetWithActionForControlEvents(t2, on, DOWN);  // another mask: nothing removed
    c.sendActionsForControlEvents(VALUE_CHANGED);
    assertEq(seen.join(), "t2:256:true");
};

cases["masks are independent; a null target calls with undefined this"] = function () {
    var c = mx.Control.create(), seen = [];
    var f = function (sender, event) { "use strict"; seen.push(event + ":" + (this === undefined || this === null)); };
    c.addTargetWithActionForControlEvents(null, f, DOWN);
    c.addTargetWithActionForControlEvents(null, f, DRAG_INSIDE);
    c.removeTargetWithActionForControlEvents(null, f, DOWN);
    forceGC();
    c.sendActionsForControlEvents(DOWN | DRAG_INSIDE);
    assertEq(seen.join(), "2:true");
};

cases["targets and callbacks live while the control holds them"] = function () {
    var c = mx.Control.create(), count = 0;
    (function () {
        var target = {bump: function () { count++; }};
        c.addTargetWithActionForControlEvents(target, function () { this.bump(); }, VALUE_CHANGED);
    })();
    for (var i = 0; i < 3; i++) { forceGC(); c.sendActionsForControlEvents(VALUE_CHANGED); }
    assertEq(count, 3);
};

cases["a throwing target is reported and the others still hear"] = function () {
    var c = mx.Control.create(), heard = 0;
    c.addTargetWithActionForControlEvents(null, function () { throw new Error("target broke"); }, DOWN);
    c.addTargetWithActionForControlEvents(null, function () { heard++; }, DOWN);
    c.sendActionsForControlEvents(DOWN);
    assertEq(heard, 1);
};

cases["messages"] = function () {
    var c = mx.Control.create(), node = new mx.Node();
    var add = "js_mirelx_MXControl_addTargetWithActionForControlEvents";
    var remove = "js_mirelx_MXControl_removeTargetWithActionForControlEvents";
    var table = [
        [function () { c.addTargetWithActionForControlEvents.call(node, null, noop, 1); }, add + " : Invalid Native Object"],
        [function () { c.addTargetWithActionForControlEvents(null, noop); },
         add + " : wrong number of arguments: 2, was expecting 3"],
        [function () { c.addTargetWithActionForControlEvents(null, noop, "lots"); }, add + " : Error processing control event"],
        [function () { c.addTargetWithActionForControlEvents(null, noop, {}); }, add + " : Error processing control event"],
        [function () { c.addTargetWithActionForControlEvents(null, 5, 1); }, add + " : Error processing arguments"],
        [function () { c.removeTargetWithActionForControlEvents(null, noop, NaN); }, remove + " : Error processing control event"],
        [function () { c.removeTargetWithActionForControlEvents.call({}, null, noop, 1); }, remove + " : Invalid Native Object"],
        [function () { c.getState.call(node); }, "js_mirelx_extension_Control_getState : Invalid Native Object"],
        [function () { c.isTouchInside(node); }, "js_mirelx_extension_Control_isTouchInside : Error processing arguments"],
        [function () { c.setEnabled(); }, "js_mirelx_extension_Control_setEnabled : wrong number of arguments: 0, was expecting 1"],
        [function () { c.sendActionsForControlEvents("x"); },
         "js_mirelx_extension_Control_sendActionsForControlEvents : Error processing arguments"],
        [function () { mx.Control.create(1); }, "js_mirelx_extension_Control_create : wrong number of arguments"]
    ];
    table.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
    c.removeTargetWithActionForControlEvents(null, noop, 1);  // never added: nothing happens
    var other = mx.Control.create();
    other.setUserObject(new mx.Node());
    assertThrows(function () { other.addTargetWithActionForControlEvents(null, noop, 1); }, "user object is in use");
};
