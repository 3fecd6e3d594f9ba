// The script debugger, run in its own global by the host when a developer
// starts it (MX_DEBUGGER_PORT). Text commands, one per line, from a TCP
// client on this machine:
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
var pending = "";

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
    pausedFrame = frame;
    write(why + " at " + where(frame));
    _enterNestedEventLoop();
    pausedFrame = null;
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
    frame.onStep = function () {
        if (where(this) !== startLine) {
            this.onStep = undefined;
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

// Text arrives in arbitrary pieces: commands are whole lines.
function processInput(text) {
    if (text === "connected") {
        pending = "";
        write("script debugger ready (help lists the commands)");
        return;
    }
    pending += text;
    var nl;
    while ((nl = pending.indexOf("\n")) >= 0) {
        var line = pending.slice(0, nl).replace(/\r$/, "").trim();
        pending = pending.slice(nl + 1);
        try { command(line); } catch (e) { write("error: " + e); }
    }
}
