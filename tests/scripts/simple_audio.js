// mx.AudioEngine, the simple player: the message of every misuse (under the
// engine's member names), the values the natives pass and give, one script
// object for the player, and none left paired with an ended player.

var SAE = mx.AudioEngine;
function prefix(name) { return "js_mirelx_SimpleAudioEngine_" + name; }
function counted(name, given, expected) {
    return prefix(name) + " : wrong number of arguments: " + given + ", was expecting " + expected;
}

var cases = {
    "messages": function () {
        var a = SAE.getInstance();
        [["getInstance(1)", function () { SAE.getInstance(1); }, prefix("getInstance") + " : wrong number of arguments"],
         ["end(1)", function () { SAE.end(1); }, prefix("end") + " : wrong number of arguments"],
         ["playEffect()", function () { a.playEffect(); }, counted("playEffect", 0, 1)],
         ["playEffect of six", function () { a.playEffect("tone.wav", false, 1, 0, 1, 6); }, counted("playEffect", 6, 1)],
         ["playEffect fast", function () { a.playEffect("tone.wav", false, "fast"); },
          prefix("playEffect") + " : Error processing arguments"],
         ["playEffect({})", function () { a.playEffect({}); }, prefix("playEffect") + " : Error processing arguments"],
         ["playMusic()", function () { a.playMusic(); }, counted("playBackgroundMusic", 0, 1)],
         ["playMusic of three", function () { a.playMusic("tone.wav", true, 1); }, counted("playBackgroundMusic", 3, 1)],
         ["stopMusic of two", function () { a.stopMusic(true, 1); }, counted("stopBackgroundMusic", 2, 0)],
         ["setMusicVolume(undefined)", function () { a.setMusicVolume(undefined); },
          prefix("setBackgroundMusicVolume") + " : Error processing arguments"],
         ["setEffectsVolume()", function () { a.setEffectsVolume(); }, counted("setEffectsVolume", 0, 1)],
         ["pauseEffect(NaN)", function () { a.pauseEffect(NaN); }, prefix("pauseEffect") + " : Error processing arguments"],
         ["isMusicPlaying(1)", function () { a.isMusicPlaying(1); }, counted("isBackgroundMusicPlaying", 1, 0)],
         ["preloadMusic({})", function () { a.preloadMusic({}); },
          prefix("preloadBackgroundMusic") + " : Error processing arguments"],
         ["pauseMusic of a plain object", function () { SAE.prototype.pauseMusic.call({}); },
          prefix("pauseBackgroundMusic") + " : Invalid Native Object"]
        ].forEach(function (r) { assertThrows(r[1], r[2], r[0]); });
        assertThrows(function () { new SAE(); }, undefined, "mx.AudioEngine cannot be constructed");
    },
    "one script object for the player": function () {
        var a = SAE.getInstance();
        assert(a instanceof SAE, "an mx.AudioEngine");
        assertEq(SAE.getInstance(), a);
        forceGC();
        assertEq(SAE.getInstance().getEffectsVolume(), 1);
    },
    "values": function () {
        var a = SAE.getInstance();
        [["0.5", 0.5], [0.25, 0.25], [2, 1], [-1, 0], [true, 1]].forEach(function (c) {
            a.setMusicVolume(c[0]);
            a.setEffectsVolume(c[0]);
            assertEq(a.getMusicVolume(), c[1], "music volume " + c[0]);
            assertEq(a.getEffectsVolume(), c[1], "effects volume " + c[0]);
        });
        assertEq(a.playEffect("missing.wav"), 0, "no file, no effect");
        var ids = [a.playEffect("tone.wav"), a.playEffect("tone.wav", true, 2), a.playEffect("tone.wav", 1, 1, -0.5, 0.5)];
        ids.forEach(function (id) { assert(id > 0, "an effect id: " + id); });
        assertEq(ids[1], ids[0] + 1);
        // Unknown ids, the largest included, pass and touch nothing.
        [4294967295, 2147483648, 0].forEach(function (id) { a.pauseEffect(id); a.resumeEffect(id); a.stopEffect(id); });
        a.stopAllEffects();
        a.playMusic("tone.wav", "");
        assertEq(a.isMusicPlaying(), true);
        assertEq(a.willPlayMusic(), true);
        a.pauseMusic();
        assertEq(a.isMusicPlaying(), false);
        a.resumeMusic();
        a.stopMusic();
        assertEq(a.isMusicPlaying(), false);
        assertEq(a.willPlayMusic(), false);
        a.rewindMusic();
        assertEq(a.isMusicPlaying(), true, "rewound after a stop: plays again");
        a.stopMusic(true);
        assertEq(a.preloadEffect(null), undefined);
        assertEq(a.unloadEffect("tone.wav"), undefined);
    },
    "end leaves no script object paired with the ended player": function () {
        var old = SAE.getInstance();
        old.setMusicVolume(0.5);
        assertEq(SAE.end(), undefined);
        [function () { old.getMusicVolume(); }, function () { old.playEffect("tone.wav"); }].forEach(function (f) {
            assertThrows(f, "Invalid Native Object", "a call on the ended player's object");
        });
        var fresh = SAE.getInstance();
        assert(fresh !== old, "a new object for the new player");
        assertEq(fresh.getMusicVolume(), 1);
        SAE.end();
        SAE.end();
        forceGC();
        assertEq(SAE.getInstance().getMusicVolume(), 1);
    }
};
