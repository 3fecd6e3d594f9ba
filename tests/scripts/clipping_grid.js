// The hand-written init of clipping nodes and setGrid of node grids.

var cases = {
    "ClippingNode.init takes no stencil or a bound node": function () {
        var c = new mx.ClippingNode();
        assertEq(c.init(), true, "no stencil");
        assertEq(c.init(new mx.Node()), true, "a node as stencil");
        var table = [
            [function () { c.init(null); }, "js_mirelx_ClippingNode_init : Error processing arguments"],
            [function () { c.init(5); }, "js_mirelx_ClippingNode_init : Error processing arguments"],
            [function () { c.init({}); }, "Invalid Native Object"],
            [function () { c.init(new mx.Node(), 2); }, "js_mirelx_ClippingNode_init : wrong number of arguments: 2, was expecting 1"],
            [function () { mx.ClippingNode.prototype.init.call({}); }, "js_mirelx_ClippingNode_init : Invalid Native Object"]
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
    },
    "NodeGrid.setGrid takes a grid or null": function () {
        var g = new mx.NodeGrid();
        assertEq(g.setGrid(new mx.Grid3D()), undefined, "a grid");
        assertEq(g.setGrid(null), undefined, "null removes it");
        var table = [
            [function () { g.setGrid(); }, "js_mirelx_NodeGrid_setGrid : wrong number of arguments: 0, was expecting 1"],
            [function () { g.setGrid(undefined); }, "js_mirelx_NodeGrid_setGrid : Error processing arguments"],
            [function () { g.setGrid("grid"); }, "js_mirelx_NodeGrid_setGrid : Error processing arguments"],
            [function () { g.setGrid({}); }, "Invalid Native Object"],
            [function () { g.setGrid(new mx.Node()); }, "js_mirelx_NodeGrid_setGrid : Error processing arguments"],
            [function () { mx.NodeGrid.prototype.setGrid.call({}, null); }, "js_mirelx_NodeGrid_setGrid : Invalid Native Object"]
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
    },
    "installed with their lengths, enumerable": function () {
        assertEq(mx.ClippingNode.prototype.init.length, 0, "init length");
        assertEq(mx.NodeGrid.prototype.setGrid.length, 1, "setGrid length");
        assert(Object.getOwnPropertyDescriptor(mx.NodeGrid.prototype, "setGrid").enumerable, "enumerable");
    }
};
