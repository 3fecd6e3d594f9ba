// Run by mxhost itself: the harness ends with close(), which must end the
// process with status 0.
var cases = {
    "close returns normally and the world lives on until the frame ends": function () {
        assertEq(close(), undefined, "close result");
        assertEq(typeof require, "function", "still running");
    }
};
