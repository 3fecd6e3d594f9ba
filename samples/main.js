// Demo game entry point; the host runs it after script/jsb_boot.js.

function __errorHandler(file, line, message) {
    console.log("script error at " + file + ":" + line + ": " + message);
}

console.log("Hello from the sample game!");
console.log("OS: " + __getOS());
console.log("Host version: " + __getVersion());

// No close() call: the window stays open until the user closes it.
