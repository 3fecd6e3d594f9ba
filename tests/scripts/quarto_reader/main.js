require("harness.js");
require("test.js");
// The cases that need frames run over the fixed-step frames; the rest at once.
startFrames();
