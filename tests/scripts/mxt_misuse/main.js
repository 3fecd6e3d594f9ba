require("harness.js");
require("test.js");
// Rows whose steps run a few frames apart; the cases follow once all ended.
runRows();
