require("harness.js");
require("test.js");
// The cases run side by side over frames and report when all have settled.
startRequests();
