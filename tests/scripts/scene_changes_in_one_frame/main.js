require("harness.js");
require("test.js");
// The cases run from a scheduled callback once the recorded frames have passed.
startFrames();
