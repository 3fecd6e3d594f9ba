require("harness.js");
var seen = [];
throw new Error("boom on line three");
function __errorHandler(file, line, message) { seen.push([file, line, message]); finish(); }
function finish() {
    __runCases({
        "the uncaught error reached __errorHandler with file, line and message": function () {
            assertEq(seen.length, 1, "one report");
            assert(/\/main\.js$/.test(seen[0][0]), "file " + seen[0][0]);
            assertEq(seen[0][1], 3, "line");
            assertEq(seen[0][2], "Error: boom on line three", "message");
        }
    });
}
