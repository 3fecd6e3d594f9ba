require("harness.js");
require("test.js");
// The cases read what the actions did over a few frames.
startFrames();
