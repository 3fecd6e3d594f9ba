// The script debugger, run in its own global by the host when a developer
// starts it (MX_DEBUGGER_PORT). Text commands, one per line, from one TCP
// client at a time on this machine (one that hangs up resumes the game and
// takes its breakpoints with it):
//   eval <expression>   evaluate in the paused frame, else in the game's global
//   break <file>:<line> stop when that line runs
//   clear               remove every breakpoint
//   bt                  the paused frame's stack
//   step                run to the next line, then stop
//   continue            resume the game
//   help                this list

var dbg = null;
var gameGlobal = null;
var pausedFrame = null;
var steppingFrame = null;
// Received text: the pieces of the line not yet ended, and the whole lines
// not yet run (from `next` on). Kept here, not in the call that received them:
// a command may pause, and the pause runs the lines that follow.
var partial = [];
var lines = [];
var next = 0;

function write(text) { _bufferWrite(String(text) + "\n"); }

function describe(completion) {
    if (completion === null) return "(terminated)";
    if ("throw" in completion) return "exception: " + show(completion["throw"]);
    return show(completion["return"]);
}

function show(value) {
    if (value && typeof value === "object") {
        if (value.class === "Function") return "[function " + (value.name || "anonymous") + "]";
        return "[object " + value.class + "]";
    }
    return String(value);
}

function where(frame) {
    var script = frame.script;
    var line = script ? script.getOffsetLocation(frame.offset).lineNumber : 0;
    return (script ? script.url : "?") + ":" + line;
}

function pause(frame, why) {
    var outer = pausedFrame;
    pausedFrame = frame;
    write(why + " at " + where(frame));
    _enterNestedEventLoop();
    pausedFrame = outer;
}

function setBreakpoint(spec) {
    var m = /^(.+):(\d+)$/.exec(spec);
    if (!m) return write("usage: break <file>:<line>");
    var file = m[1], line = +m[2], count = 0;
    dbg.findScripts().forEach(function (script) {
        if (!script.url || script.url.slice(-file.length) !== file) return;
        script.getLineOffsets(line).forEach(function (offset) {
            script.setBreakpoint(offset, { hit: function (frame) { pause(frame, "breakpoint"); } });
            count++;
        });
    });
    write(count ? "breakpoint set at " + spec : "no code at " + spec);
}

function step() {
    if (!pausedFrame) return write("not paused");
    var frame = pausedFrame, startLine = where(frame);
    steppingFrame = frame;
    frame.onStep = function () {
        if (where(this) !== startLine) {
            this.onStep = undefined;
            steppingFrame = null;
            pause(this, "step");
        }
    };
    _exitNestedEventLoop();
}

function command(line) {
    var space = line.indexOf(" ");
    var name = space < 0 ? line : line.slice(0, space);
    var rest = space < 0 ? "" : line.slice(space + 1).trim();
    switch (name) {
    case "eval":
        write(describe(pausedFrame ? pausedFrame.eval(rest) : gameGlobal.executeInGlobal(rest)));
        break;
    case "break": setBreakpoint(rest); break;
    case "clear": dbg.clearAllBreakpoints(); write("breakpoints cleared"); break;
    case "bt":
        if (!pausedFrame) { write("not paused"); break; }
        for (var f = pausedFrame; f; f = f.older) write(where(f));
        break;
    case "step": step(); break;
    case "continue":
        if (pausedFrame) _exitNestedEventLoop(); else write("not paused");
        break;
    case "help": case "":
        write("commands: eval <expr>, break <file>:<line>, clear, bt, step, continue, help");
        break;
    default: write("unknown command: " + name);
    }
}

function _prepareDebugger(global) {
    dbg = new Debugger();
    if (global) gameGlobal = dbg.addDebuggee(global);
}

function forgetInput() {
    partial = [];
    lines = [];
    next = 0;
}

// Text arrives in arbitrary pieces: commands are whole lines. Each piece is
// searched once; a line is joined from its pieces once it ends.
function processInput(text) {
    if (text === "connected") {
        forgetInput();
        write("script debugger ready (help lists the commands)");
        return;
    }
    var start = 0, nl;
    while ((nl = text.indexOf("\n", start)) >= 0) {
        partial.push(text.slice(start, nl));
        lines.push(partial.join(""));
        partial = [];
        start = nl + 1;
    }
    if (start < text.length) partial.push(text.slice(start));
    while (next < lines.length) {
        var line = lines[next++].replace(/\r$/, "").trim();
        try { command(line); } catch (e) { write("error: " + e); }
    }
    if (next === lines.length) {
        lines = [];
        next = 0;
    }
}

// The client hung up or was dropped: what it set goes, and a game it paused
// runs on, as if it had cleared its breakpoints and said continue.
function processDisconnect() {
    forgetInput();
    dbg.clearAllBreakpoints();
    if (steppingFrame) {
        try { steppingFrame.onStep = undefined; } catch (e) { /* the frame is gone */ }
        steppingFrame = null;
    }
    while (_getEventLoopNestLevel() > 0) _exitNestedEventLoop();
}
