require("harness.js");
// The same cases as without a window, in a 960 x 540 one.
var expectWindow = true;
require("test.js");
startFrames();
