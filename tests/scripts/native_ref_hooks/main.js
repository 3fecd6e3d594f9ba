require("harness.js");
require("test.js");
