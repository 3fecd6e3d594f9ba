// The cases live in the fixture's main.js: the error must come from main.js itself.
var cases = {};
