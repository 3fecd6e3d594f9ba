require("harness.js");
require("test.js");
// Direct cases run at once; the cases on the director's frames report when they settled.
startFrames();
