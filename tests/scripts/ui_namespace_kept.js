// An object a script stored under `mxui` before start-up keeps its own
// properties and gains the widget classes.

var cases = {
    "the script's own mxui object is kept": function () {
        assertEq(mxui.mine, 1);
        assertEq(typeof mxui.Widget, "function");
        assertEq(typeof mxui.Helper, "function");
        assertEq(mxui.Helper.extend, undefined);
    },
};
