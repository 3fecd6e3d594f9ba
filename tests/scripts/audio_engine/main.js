require("harness.js");
require("test.js");
// The playback cases run over frames; they report when all have settled.
startFrames();
