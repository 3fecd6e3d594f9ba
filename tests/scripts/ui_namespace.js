// A value under `mxui` that is no object is replaced by the namespace, with a
// log line, so the widget classes are still there.

var cases = {
    "mxui is a plain object with the widget classes": function () {
        assertEq(typeof mxui, "object");
        assertEq(typeof mxui.Widget, "function");
        assertEq(typeof mxui.UIMXTextField, "function");
        assertEq(mxui.Button.extend, mx.Class.extend);
    },
};
