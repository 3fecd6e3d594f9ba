require("harness.js");
require("render_pixels.js");
startFrames();
