// Callbacks that change what is calling them, driven the way a player or a
// script would (a tap through the director's dispatcher, scheduler steps):
// control targets, table data sources and delegates, list items, buttons,
// and sequences and repeats started again from their own callbacks. Each row
// names the callback, what it changes and what must follow; none may crash
// (the AddressSanitizer build catches a freed caller), skip or repeat work.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var root = new mx.Node();
root.onEnter();

var actions = director.getActionManager();
// n frames of 1/60 s: timers and actions, as the director's frame runs them.
function step(n) {
    for (var i = 0; i < n; i++) {
        scheduler.update(1 / 60);
        actions.update(1 / 60);
    }
}

function box(w, h) {
    var s = new mx.Sprite();
    s.setTextureRect({x: 0, y: 0, width: w, height: h});
    return s;
}

var cases = {};
var VALUE_CHANGED = 256;

// A slider of 200 x 30 centred at (100, 15); a tap at (150, 15) sends
// VALUE_CHANGED twice (pressed, then released) to targets a, b and c, added in
// that order.
cases["control targets changed by a target's own handler during a tap"] = function () {
    var rows = [
        // [name, what a does on VALUE_CHANGED, the calls expected]
        ["a removes b", function (s, t) { s.removeTargetWithActionForControlEvents(t.b, t.b.on, VALUE_CHANGED); },
         "a c a c"],
        ["a removes itself", function (s, t) {
            if (t.a) s.removeTargetWithActionForControlEvents(t.a, t.a.on, VALUE_CHANGED);
        }, "a b c b c"],
        ["a removes every target", function (s, t) {
            ["a", "b", "c"].forEach(function (name) {
                s.removeTargetWithActionForControlEvents(t[name], t[name].on, VALUE_CHANGED);
            });
        }, "a"],
        ["a removes b and c, then a collection", function (s, t) {
            if (t.b) s.removeTargetWithActionForControlEvents(t.b, t.b.on, VALUE_CHANGED);
            if (t.c) s.removeTargetWithActionForControlEvents(t.c, t.c.on, VALUE_CHANGED);
            t.b = t.c = null;
            forceGC();
        }, "a a"],
        ["a adds d: d hears the next event", function (s, t) {
            s.addTargetWithActionForControlEvents(t.d, t.d.on, VALUE_CHANGED);
        }, "a b c a b c d"],
        ["a takes the slider out of the scene and drops it", function (s) {
            s.removeFromParent();
            forceGC();
        }, "a b c"]
    ];
    rows.forEach(function (row) {
        var slider = mx.ControlSlider.create(box(200, 30), box(200, 30), box(10, 30));
        slider.setPosition(100, 15);
        root.addChild(slider);
        var heard = [], targets = {};
        ["a", "b", "c", "d"].forEach(function (name) {
            targets[name] = {on: function (sender, event) { heard.push(name); }};
        });
        var a = targets.a;
        a.on = function (sender) {
            heard.push("a");
            row[1](sender, targets);
        };
        ["a", "b", "c"].forEach(function (name) {
            slider.addTargetWithActionForControlEvents(targets[name], targets[name].on, VALUE_CHANGED);
        });
        slider = null;
        tap(150, 15);
        assertEq(heard.join(" "), row[2], row[0]);
        root.removeAllChildren();
        forceGC();
    });
};

// A table of 100 x 100 at the origin, rows of 20 filled from the bottom (row 0
// at y 0..20), with a delegate. Each row changes something from one call of
// the table's parts, made while the table is driven (a reload, a tap); then
// the table is driven again. A cleared part is never called again.
cases["table data sources and delegates cleared from their own calls, tables dropped"] = function () {
    var SOURCE = ["count", "size", "cell"];
    function makeTable(change) {
        var calls = [];
        function note(name, t) {
            calls.push(name);
            if (change.armed && change.on === name && !change.at) {
                change.at = calls.length;
                change.act(t);
            }
        }
        var table = mx.TableView.create({
            numberOfCellsInTableView: function (t) { note("count", t); return 20; },
            tableCellSizeForIndex: function (t) { note("size", t); return {width: 100, height: 20}; },
            tableCellAtIndex: function (t, i) {
                note("cell", t);
                var cell = t.dequeueCell() || new mx.TableViewCell();
                cell.setContentSize({width: 100, height: 20});
                return cell;
            }
        }, {width: 100, height: 100});
        table.setDelegate({
            tableCellHighlight: function (t) { note("highlight", t); },
            tableCellUnhighlight: function (t) { note("unhighlight", t); },
            tableCellTouched: function (t) { note("touched", t); },
            tableCellWillRecycle: function (t) { note("recycle", t); },
            scrollViewDidScroll: function (t) { note("scroll", t); }
        });
        root.addChild(table);
        return {table: table, calls: calls};
    }
    var clearSource = function clearSource(t) { t.setDataSource(null); forceGC(); };
    var clearDelegate = function clearDelegate(t) { t.setDelegate(null); forceGC(); };
    var dropTable = function dropTable(t) { t.removeFromParent(); forceGC(); };
    var reload = function (t) { t.reloadData(); };
    var tapRow0 = function () { tap(50, 10); };
    var rows = [
        // [the call that changes, the change, how the table is driven, the calls after the change or null]
        ["count", clearSource, reload],
        ["size", clearSource, reload],
        ["cell", clearSource, reload],
        ["recycle", clearSource, reload],
        ["scroll", clearDelegate, reload],
        ["recycle", clearDelegate, reload],
        ["highlight", clearDelegate, tapRow0],
        ["unhighlight", clearDelegate, tapRow0],
        ["touched", clearDelegate, tapRow0],
        // A table out of the scene hears no more of the touch.
        ["highlight", dropTable, tapRow0, ""],
        ["unhighlight", dropTable, tapRow0, "touched"],
        ["touched", dropTable, tapRow0, ""]
    ];
    rows.forEach(function (row) {
        var change = {on: row[0], act: row[1]};
        var made = makeTable(change);
        var table = made.table;
        made.table = null;
        change.armed = true;
        row[2](table);
        var what = row[0] + " → " + row[1].name;
        assert(change.at, what + ": the change was made");
        if (row[1] !== dropTable) {
            // Driven again both ways.
            tapRow0();
            table.reloadData();
            table.setContentOffset({x: 0, y: -40});
            tapRow0();
        }
        var after = made.calls.slice(change.at);
        if (row[3] !== undefined) {
            assertEq(after.join(" "), row[3], what);
        } else {
            var cleared = after.filter(function (c) {
                return (SOURCE.indexOf(c) >= 0) === (row[1] === clearSource);
            });
            assertEq(cleared.join(" "), "", what + ": the cleared part is not called again");
        }
        table = null;
        root.removeAllChildren();
        forceGC();
    });
};

// A list of 200 x 100 with items of 200 x 40 cloned from a model (no script
// object keeps them): the selection callback removes the tapped item.
cases["list items removed by the list's own selection callback"] = function () {
    var END = mxui.ListView.ON_SELECTED_ITEM_END, START = mxui.ListView.ON_SELECTED_ITEM_START;
    var rows = [
        ["the tapped item at the end of the selection", END, function (l) { l.removeItem(l.getCurSelectedIndex()); }, 3],
        ["the tapped item when it is pressed", START, function (l) { l.removeItem(l.getCurSelectedIndex()); }, 3],
        ["every item", END, function (l) { l.removeAllItems(); }, 0],
        ["the list itself", END, function (l) { l.removeFromParent(); }, 4]
    ];
    rows.forEach(function (row) {
        var list = mxui.ListView.create();
        list.setDirection(mxui.ScrollView.DIR_VERTICAL);
        list.setContentSize({width: 200, height: 100});
        var model = mxui.Widget.create();
        model.ignoreContentAdaptWithSize(false);
        model.setContentSize({width: 200, height: 40});
        model.setTouchEnabled(true);
        list.setItemModel(model);
        model = null;
        for (var i = 0; i < 4; i++) list.pushBackDefaultItem();
        var seen = [];
        list.addEventListener(function (sender, type) {
            seen.push(type);
            if (type === row[1]) {
                row[2](sender);
                forceGC();
            }
        });
        root.addChild(list);
        list.doLayout();
        tap(100, 40);  // item 1
        assertEq(list.getItems().length, row[3], row[0]);
        assertEq(seen[0], START, row[0] + ": pressed");
        root.removeAllChildren();
        list = null;
        forceGC();
    });
};

cases["a button that takes itself away from its own click and touch listeners"] = function () {
    var heard = [];
    ["addClickEventListener", "addTouchEventListener"].forEach(function (how) {
        var button = new mxui.Button();
        button.ignoreContentAdaptWithSize(false);
        button.setContentSize({width: 100, height: 40});
        button.setPosition(50, 20);
        button.setTouchEnabled(true);
        button[how](function (sender) {
            heard.push(how);
            sender.removeFromParent();
            forceGC();
        });
        root.addChild(button);
        button = null;
        tap(50, 20);
        assertEq(root.getChildrenCount(), 0, how);
    });
    assertEq(heard.join(), "addClickEventListener,addTouchEventListener");
};

// The sequence's last action stops every action of its node and runs the same
// sequence again: it plays again each time, three plays in all.
cases["a sequence run again from its own callbacks plays again"] = function () {
    var node = new mx.Node();
    root.addChild(node);
    var plays = 0, seq;
    seq = mx.Sequence.create(mx.DelayTime.create(0.1), mx.CallFunc.create(function () {
        plays++;
        if (plays < 3) {
            node.stopAllActions();
            node.runAction(seq);
        }
    }));
    node.runAction(seq);
    step(60);
    assertEq(plays, 3, "from its last action");
    // Started again from a callback in the middle: the new run plays whole,
    // and the old one's later actions do not run.
    var marks = [], again;
    again = mx.Sequence.create(
        mx.CallFunc.create(function () { marks.push("first"); }),
        mx.CallFunc.create(function () {
            marks.push("middle");
            if (marks.length < 5) {
                node.stopAllActions();
                node.runAction(again);
            }
        }),
        mx.DelayTime.create(0.1),
        mx.CallFunc.create(function () { marks.push("last"); }));
    node.runAction(again);
    step(60);
    assertEq(marks.join(" "), "first middle first middle first middle last", "from a callback in the middle");
    root.removeAllChildren();
};

// A repeat of three rounds whose inner sequence (a mark, 0.1 s, a mark) runs
// the repeat again from its last callback the first time: the new run plays
// all its three rounds.
cases["a repeat run again from its inner action's callback plays all its rounds again"] = function () {
    var node = new mx.Node();
    root.addChild(node);
    var marks = [], again = true, rep;
    rep = mx.Repeat.create(mx.Sequence.create(
        mx.CallFunc.create(function () { marks.push("a"); }),
        mx.DelayTime.create(0.1),
        mx.CallFunc.create(function () {
            marks.push("b");
            if (again) {
                again = false;
                node.stopAllActions();
                node.runAction(rep);
            }
        })), 3);
    node.runAction(rep);
    step(60);
    assertEq(marks.join(" "), "a b a b a b a b");
    root.removeAllChildren();
};
