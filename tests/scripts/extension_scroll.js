// mx.ScrollView, mx.TableView and mx.TableViewCell from script: offsets,
// zoom, delegates told of changes, tables asking a script data source for
// the visible range only and recycling cells, bad answers, collections
// while views hold their delegates, and the messages.

var cases = {};

function source(count, log) {
    return {
        numberOfCellsInTableView: function (table) { log.push("count"); return count; },
        tableCellSizeForIndex: function (table, i) { return {width: 100, height: 20}; },
        tableCellAtIndex: function (table, i) {
            log.push(i);
            var cell = table.dequeueCell() || new mx.TableViewCell();
            cell.label = "row " + i;
            return cell;
        }
    };
}

cases["scroll view offsets, zoom and a delegate told of each change"] = function () {
    var view = mx.ScrollView.create({width: 100, height: 100}, null), told = [];
    assert(view instanceof mx.Layer, "under mx.Layer");
    view.setContentSize({width: 300, height: 300});
    view.setDelegate({
        scrollViewDidScroll: function (v) { told.push("scroll:" + (v === view)); },
        scrollViewDidZoom: function (v) { told.push("zoom"); }
    });
    forceGC();
    view.setBounceable(false);
    view.setContentOffset({x: 50, y: -500});
    assertEq(JSON.stringify(view.getContentOffset()), '{"x":0,"y":-200}', "clamped");
    view.setContentOffset({x: -10, y: -10}, false);
    view.setMinScale(0.5);
    view.setMaxScale(3);
    view.setZoomScale(2);
    assertEq(view.getZoomScale(), 2);
    assertEq(told.slice(0, 2).join(), "scroll:true,scroll:true");
    assert(told.indexOf("zoom") >= 0, "zoom told");
    assertEq(JSON.stringify(view.minContainerOffset()), '{"x":-500,"y":-500}');
    assertEq(view.isNodeVisible(view.getContainer()), true);
    view.setDelegate(null);
    told = [];
    view.setContentOffset({x: 0, y: 0});
    assertEq(told.length, 0, "a cleared delegate hears nothing");
};

cases["a table asks for the visible range and recycles its cells"] = function () {
    var log = [], recycled = 0, touched = [];
    var table = mx.TableView.create(source(1000, log), {width: 100, height: 100});
    assert(table instanceof mx.ScrollView, "a scroll view");
    table.setDelegate({tableCellWillRecycle: function (t, cell) { recycled++; }});
    var asked = log.filter(function (x) { return typeof x === "number"; });
    assert(asked.length > 0 && asked.length <= 6, "only the visible rows: " + asked.join());
    forceGC();
    var cell = table.cellAtIndex(asked[0]);
    assert(cell instanceof mx.TableViewCell, "a cell");
    assertEq(cell.label, "row " + asked[0], "the script's own cell object");
    log.length = 0;
    table.setContentOffset({x: 0, y: -10000});
    asked = log.filter(function (x) { return typeof x === "number"; });
    assert(asked.length > 0 && asked.length <= 6, "only the new range: " + asked.join());
    assert(recycled > 0, "cells recycled");
    assertEq(table.cellAtIndex(0), null, "rows out of view have no cell");
    // Rows changed by the script: an update asks for one cell, an insert and a
    // remove keep the visible indices in order.
    var first = asked[0];
    log.length = 0;
    table.updateCellAtIndex(first);
    assertEq(log.filter(function (x) { return typeof x === "number"; }).join(), String(first));
    table.insertCellAtIndex(first);
    table.removeCellAtIndex(first);
    assertEq(table.cellAtIndex(first + 1).getIdx(), first + 1);
    table.reloadData();
    assertEq(table.dequeueCell() instanceof mx.TableViewCell, true, "the reuse queue");
};

cases["bad answers of a data source"] = function () {
    var rows = [
        [{numberOfCellsInTableView: function () { return "many"; }}, 0],
        [{numberOfCellsInTableView: function () { throw new Error("count broke"); }}, 0],
        [{numberOfCellsInTableView: function () { return 3; }, tableCellAtIndex: function () { return {}; }}, 0],
        [{numberOfCellsInTableView: function () { return 3; }, cellSizeForTable: function () { return {width: 10, height: 50}; },
          tableCellAtIndex: function () { return new mx.TableViewCell(); }}, 2]
    ];
    rows.forEach(function (row, i) {
        var table = mx.TableView.create(row[0], {width: 100, height: 100});
        var live = 0;
        for (var k = 0; k < 5; k++) if (table.cellAtIndex(k)) live++;
        assertEq(live, row[1], "row " + i);
    });
};

cases["delegates set before _init stay; collections while views hold them"] = function () {
    var heard = 0;
    var MyTable = mx.TableView.extend({
        ctor: function () {
            this._super();
            this.setDelegate({scrollViewDidScroll: function () { heard++; }});
            this._init(source(50, []), {width: 100, height: 100});
        }
    });
    var t = new MyTable();
    forceGC();
    heard = 0;
    t.setContentOffset({x: 0, y: -40});
    assertEq(heard, 1, "the delegate set before _init still hears");
    var views = [];
    for (var i = 0; i < 20; i++) {
        var v = mx.TableView.create(source(10, []), {width: 50, height: 50});
        v.setDelegate({tableCellWillRecycle: function () {}});
        views.push(v);
    }
    forceGC();
    views.forEach(function (v) { v.setContentOffset({x: 0, y: -100}); v.reloadData(); });
    // A script that replaces the user object drops the parts: the table asks nothing more.
    var asked = [];
    var replaced = mx.TableView.create(source(10, asked), {width: 50, height: 50});
    replaced.setUserObject(new mx.Node());
    asked.length = 0;
    replaced.reloadData();
    replaced.setContentOffset({x: 0, y: -100});
    assertEq(asked.length, 0);
};

cases["cells and the messages"] = function () {
    var a = mx.TableViewCell.create(), b = mx.TableViewCell.create();
    assert(a !== b, "two cells, two objects");
    a.setIdx(7);
    assertEq(a.getIdx(), 7);
    a.reset();
    assertEq(a.getIdx(), -1);
    var view = mx.ScrollView.create();
    var rows = [
        [function () { mx.ScrollView.create({width: 1, height: 1}); }, "js_mirelx_extension_ScrollView_create : wrong number of arguments"],
        [function () { mx.ScrollView.create({width: 1, height: 1}, 5); }, "js_mirelx_extension_ScrollView_create : wrong number of arguments"],
        [function () { mx.ScrollView.create({width: 1, height: 1}, {}); }, "Invalid Native Object"],
        [function () { view.setContentOffset({x: 0, y: 0}, true, 1); },
         "js_mirelx_extension_ScrollView_setContentOffset : wrong number of arguments: 3, was expecting 1"],
        [function () { view.setMaxScale("x"); }, "js_mirelx_extension_ScrollView_setMaxScale : Error processing arguments"],
        [function () { view.setZoomScale(); }, "js_mirelx_extension_ScrollView_setZoomScale : wrong number of arguments"],
        [function () { view.pause({}); }, "Invalid Native Object"],
        // The delegate and data-source natives' messages are the plain words.
        [function () { view.setDelegate(); }, "wrong number of arguments: 0, was expecting 1"],
        [function () { view.setDelegate(5); }, "Error processing arguments"],
        [function () { mx.TableView.create({}); }, "wrong number of arguments"],
        [function () { mx.TableView.create({}, "big"); }, "Error processing arguments"],
        [function () { mx.TableView.create({}, {width: 1, height: 1}, {}); }, "Invalid Native Object"],
        [function () { mx.TableViewCell.create(1); }, "js_mirelx_extension_TableViewCell_create : wrong number of arguments"],
        [function () { new mx.TableView()._init({}); }, "wrong number of arguments"],
        [function () { mx.TableView.prototype._init.call(view, {}, {width: 1, height: 1}); }, "Invalid Native Object"],
        [function () { mx.TableView.prototype.setDataSource.call(view, {}); }, "Invalid Native Object"],
        [function () { mx.TableView.create({}, {width: 1, height: 1}).setDataSource(); }, "wrong number of arguments"],
        [function () { mx.TableView.create({}, {width: 1, height: 1}).setDelegate({}, {}); },
         "wrong number of arguments: 2, was expecting 1"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
    // Declared lengths of the hand-written table view functions.
    [[mx.TableView.prototype, "_init", 1], [mx.TableView.prototype, "setDataSource", 1],
     [mx.TableView.prototype, "setDelegate", 1], [mx.ScrollView.prototype, "setDelegate", 1],
     [mx.TableView, "create", 3]].forEach(function (row) {
        assertEq(row[0][row[1]].length, row[2], row[1] + " length");
    });
    view.pause(null);
    view.resume(null);
    assertEq(mx.TableView.create({}, {width: 10, height: 10}, null) instanceof mx.TableView, true, "a null node");
};
