require("harness.js");
require("test.js");
// The cases are played over frames; they report when every one has settled.
startFrames();
