// Run by mxhost.
// A script compiled by mxjsc (in the fixture's prepare.sh)
// runs from its bytecode twin alone.

var cases = {
    "the compiled twin runs without its source": function () {
        assertEq(mx.FileUtils.getInstance().isFileExist("twin.js"), false, "the source is gone");
        require("twin.js");
        assertEq(twinLoaded, true);
        assertEq(twinSum([1, 2, 3]), 6, "an inner function runs too");
    },
};
