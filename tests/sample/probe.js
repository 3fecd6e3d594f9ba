// Loaded after the sample game (its main.js renamed game.js) and the test
// harness (assert, assertEq, touch, tap): plays a few scripted moments
// through the game's own input paths (touches and keys dispatched like the
// window's) and checks the HUD widgets and the physics answer. Prints
// "sample probe passed", or where it failed, and ends the host.

function key(code, down) { director.getEventDispatcher().dispatchEvent(new mx.EventKeyboard(code, down)); }

function tapButton() {
    var b = game.hud.button, p = b.getParent().convertToWorldSpace(b.getPosition());
    tap(p.x, p.y);
}
// A tap at a fraction of the fall-speed slider's length.
function tapSlider(fraction) {
    var s = game.fallSpeed.slider, box = s.getBoundingBox();
    var p = s.getParent().convertToWorldSpace({x: box.x + box.width * fraction, y: box.y + box.height / 2});
    tap(p.x, p.y);
}
function gravity() { return -game.space.getGravity().y; }
function basketX() { return game.basket.body.getPosition().x; }
// Drops an item of the kind with that frame, at rest, from (x, y).
function dropAt(frame, x, y) {
    var item = game.spawn(KINDS.filter(function (k) { return k.frame === frame; })[0]);
    item.body.setPosition({x: x, y: y});
    item.body.setVelocity({x: 0, y: 0});
    item.body.setAngularVelocity(0);
    return item;
}

var moments = [];
var at = {};  // values carried from one moment to a later one
function after(seconds, what, fn) { moments.push([seconds, what, fn]); }

after(0.5, "the HUD starts full", function () {
    assertEq(game.hud.score.getString(), "Score 0", "score text");
    var percent = game.hud.timer.getPercent();
    assert(percent < 100 && percent > 95, "timer running: " + percent);
    assertEq(game.hud.button.getTitleText(), "Pause", "button title");
    assert(game.hud.lives.every(function (l) { return l.getOpacity() === 255; }), "lives shown");
    assert(game.hud.button.getPosition().x > game.hud.score.getPosition().x, "laid out inside the bar");
    // From here on only the probe's items fall.
    game.start();
    game.spawnIn = 1e9;
    at.star = dropAt("star.png", basketX(), 150);
    __jsc__.garbageCollect();
});
after(1.5, "a star dropped into the basket scores", function () {
    assertEq(game.score, 1, "score");
    assertEq(game.hud.score.getString(), "Score 1", "score text");
    assert(game.items.indexOf(at.star) < 0, "out of play");
    assert(!game.space.containsShape(at.star.shape) && !game.space.containsBody(at.star.body), "out of the space");
    dropAt("bomb.png", basketX(), 150);
});
after(1.5, "a bomb costs a life", function () {
    assertEq(game.lives, LIVES - 1, "lives");
    assert(game.hud.lives[LIVES - 1].getOpacity() < 255, "a life dimmed");
    var bumper = game.bumpers[1].sprite.getPosition();
    at.bumperX = bumper.x;
    at.bounced = dropAt("gem.png", bumper.x + 10, bumper.y + 60);
});
after(1, "an item bounces off a bumper", function () {
    var p = at.bounced.getPosition();
    assert(Math.abs(p.x - at.bumperX) > 40, "pushed aside: " + p.x);
    game.items.slice().forEach(function (item) { game.drop(item, false); });
    at.target = game.targetX;
    at.time = game.timeLeft;
    tapButton();
    assert(game.paused && game.hud.button.getTitleText() === "Go on", "paused");
    assertEq(game.targetX, at.target, "the button kept the touch from the basket");
    tapSlider(0.9);
    assert(gravity() > GRAVITY * 1.6, "the slider set the fall speed: " + gravity());
    at.gravity = gravity();
    tap(size.width * 0.9, 60);
    assertEq(game.targetX, at.target, "the basket stays while paused");
});
after(0.5, "nothing runs while paused but the slider, P goes on", function () {
    assertEq(game.timeLeft, at.time, "timer stopped");
    key(mx.KEY.p, true);
    key(mx.KEY.p, false);
    assert(!game.paused && game.hud.button.getTitleText() === "Pause", "going on");
    tapSlider(0.1);
    assertEq(gravity(), at.gravity, "the slider is hidden while playing");
    tap(100, size.height / 2);
});
after(0.8, "the basket follows a touch", function () {
    assert(Math.abs(basketX() - 100) < 1, "at " + basketX());
    at.x = basketX();
    key(mx.KEY.right, true);
});
after(0.3, "and the arrow keys", function () {
    key(mx.KEY.right, false);
    assert(basketX() > at.x + 60, "moved right: " + basketX());
    key(mx.KEY.d, true);
    key(mx.KEY.d, false);
    assert(game.debug.isVisible(), "physics shapes shown");
    game.timeLeft = 0.1;
});
after(0.5, "the round ends when the timer runs out", function () {
    assert(game.over && game.hud.button.getTitleText() === "Again", "over");
    assertEq(game.hud.timer.getPercent(), 0, "timer empty");
    __jsc__.garbageCollect();
    tapButton();
    assert(!game.over && game.score === 0 && game.lives === LIVES, "a new round");
    assertEq(game.hud.timer.getPercent(), 100, "timer full");
    assertEq(game.hud.button.getTitleText(), "Pause", "button title");
});

var probe = new mx.Node();
scene.addChild(probe);
probe.runAction(mx.Sequence.create.apply(null, moments.map(function (m) {
    return mx.Sequence.create(mx.DelayTime.create(m[0]), mx.CallFunc.create(function () {
        try {
            m[2]();
        } catch (e) {
            console.log("sample probe failed at \"" + m[1] + "\": " + e.message);
            probe.stopAllActions();
            director.end();
            return;
        }
        console.log("sample probe: " + m[1]);
    }));
}).concat([mx.CallFunc.create(function () {
    console.log("sample probe passed");
    director.end();
})])));
