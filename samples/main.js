// Star Catcher: stars and gems fall, bounce off the bumpers, and the basket
// catches them; bombs cost a life. A round lasts a minute. Move the basket
// with the mouse or a finger (drag anywhere), or with the left and right
// arrow keys; the button at the top right (or P) pauses, and while paused a
// slider sets how fast things fall. Tap after a game over to play again; D
// shows the physics shapes.

function __errorHandler(file, line, message) {
    console.log("script error at " + file + ":" + line + ": " + message);
}

console.log("Star Catcher on " + __getOS() + ", host " + __getVersion());

var director = mx.Director.getInstance();
var size = director.getWinSize();
mx.SpriteFrameCache.getInstance().addSpriteFrames("res/sheet.plist");

var KINDS = [
    {frame: "star.png", points: 1, weight: 6},
    {frame: "gem.png", points: 3, weight: 2},
    {frame: "bomb.png", points: 0, weight: 2}
];
var LIVES = 3;
var ROUND_TIME = 60;  // seconds
var ITEM_RADIUS = 20;
var MAX_BASKET_SPEED = 900;  // points a second
var GRAVITY = 300;  // how fast things fall, until the player sets it

function pickKind() {
    var total = 0, i;
    for (i = 0; i < KINDS.length; i++) total += KINDS[i].weight;
    var roll = Math.random() * total;
    for (i = 0; i < KINDS.length; i++) {
        roll -= KINDS[i].weight;
        if (roll < 0) return KINDS[i];
    }
    return KINDS[0];
}

// ---------------------------------------------------------------------------
// Physics: the items are bodies in a cp.Space that the game steps in its
// update. What touches what is told by collision types.

var COLLIDE = {item: 1, mouth: 2, bumper: 3};

function circleBody(space, mass, radius) {
    return space.addBody(new cp.Body(mass, cp.momentForCircle(mass, 0, radius, {x: 0, y: 0})));
}

// Walls at the sides keep things on the screen; the bottom is open.
function makeSpace() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -GRAVITY});
    var ground = space.getStaticBody();
    [0, size.width].forEach(function (x) {
        var wall = space.addShape(new cp.SegmentShape(ground, {x: x, y: 0}, {x: x, y: size.height * 2}, 4));
        wall.setElasticity(0.6);
    });
    return space;
}

// Round bumpers the falling items bounce off.
function makeBumpers(space) {
    var spots = [[0.22, 0.5], [0.5, 0.64], [0.78, 0.5]];
    return spots.map(function (spot) {
        var at = {x: size.width * spot[0], y: size.height * spot[1]};
        var shape = space.addShape(new cp.CircleShape(space.getStaticBody(), 18, at));
        shape.setElasticity(0.9);
        shape.setCollisionType(COLLIDE.bumper);
        var look = new mx.Sprite();
        look.initWithFile("res/bumper.png");
        look.setPosition(at.x, at.y);
        return {shape: shape, sprite: look};
    });
}

// The basket is a kinematic body: the player moves it, gravity does not.
// Its slanted sides are solid, and a sensor across its mouth tells what
// falls in.
function makeBasket(space) {
    var body = new cp.Body(1, 1);
    body.setType(1);  // kinematic
    space.addBody(body);
    body.setPosition({x: size.width / 2, y: 40});
    [-1, 1].forEach(function (side) {
        var rim = space.addShape(new cp.SegmentShape(body, {x: side * 46, y: 16}, {x: side * 37, y: -18}, 3));
        rim.setElasticity(0.4);
    });
    var mouth = space.addShape(new cp.SegmentShape(body, {x: -34, y: 6}, {x: 34, y: 6}, 4));
    mouth.setSensor(true);
    mouth.setCollisionType(COLLIDE.mouth);
    var look = mx.PhysicsSprite.createWithSpriteFrameName("basket.png");
    look._setCPBody(body.getHandle());
    return {body: body, mouth: mouth, sprite: look};
}

// ---------------------------------------------------------------------------
// HUD: widgets placed by a relative layout across the top of the screen:
// lives on the left, the score beside them, the round timer and the pause
// button on the right.

var ALIGN = {leftCenter: 4, rightCenter: 6, leftOf: 14, rightOf: 17};  // mxui.RelativeLayoutParameter aligns
var CENTER_VERTICAL = 5;  // an mxui.LinearLayoutParameter gravity

function placed(widget, name, align, to, margin) {
    var p = mxui.RelativeLayoutParameter.create();
    p.setRelativeName(name);
    p.setAlign(align);
    p.setRelativeToWidgetName(to || "");
    p.setMargin(margin || {});
    widget.setLayoutParameter(p);
    return widget;
}

function makeHud() {
    var box = mxui.RelativeBox.create({width: size.width - 12, height: 44});
    box.setPosition(6, size.height - 50);
    box.setBackGroundImageScale9Enabled(true);
    box.setBackGroundImage("res/hud/panel.png");
    box.setBackGroundImageCapInsets({x: 12, y: 12, width: 8, height: 8});
    var hud = {box: box, lives: []};

    // The lives are small baskets in a row, a gap after each.
    var lives = mxui.HBox.create({width: LIVES * 36, height: 24});
    for (var i = 0; i < LIVES; i++) {
        var life = mxui.ImageView.create("basket.png", mxui.Widget.PLIST_TEXTURE);
        life.ignoreContentAdaptWithSize(false);
        life.setContentSize({width: 32, height: 14});
        var gap = new mxui.LinearLayoutParameter();
        gap.setGravity(CENTER_VERTICAL);
        gap.setMargin({right: 4});
        life.setLayoutParameter(gap);
        lives.addChild(life);
        hud.lives.push(life);
    }
    box.addChild(placed(lives, "lives", ALIGN.leftCenter, "", {left: 10}));

    hud.score = mxui.Text.create("Score 0", "DejaVu Sans", 20);
    hud.score.setTextColor({r: 255, g: 230, b: 140, a: 255});
    box.addChild(placed(hud.score, "score", ALIGN.rightOf, "lives", {left: 8}));

    hud.button = mxui.Button.create("res/hud/button.png", "res/hud/button_down.png");
    hud.button.setTitleText("Pause");
    hud.button.setTitleFontName("DejaVu Sans");
    hud.button.setTitleFontSize(16);
    box.addChild(placed(hud.button, "button", ALIGN.rightCenter, "", {right: 8}));

    // The timer bar sits on its own darker track.
    var track = mxui.ImageView.create("res/hud/timer_back.png");
    hud.timer = mxui.LoadingBar.create("res/hud/timer_bar.png", 100);
    var trackSize = track.getContentSize();
    hud.timer.setPosition(trackSize.width / 2, trackSize.height / 2);
    track.addChild(hud.timer);
    box.addChild(placed(track, "timer", ALIGN.leftOf, "button", {right: 12}));
    return hud;
}

// While paused, a slider (an extension control) sets how fast things fall.
var VALUE_CHANGED = 256;  // the mx.Control event

function makeFallSlider(onChange) {
    var panel = new mx.Node();
    panel.setPosition(size.width / 2, size.height / 2 - 44);
    var label = mx.Label.createWithSystemFont("Fall speed", "DejaVu Sans", 16);
    label.setAnchorPoint(1, 0.5);
    label.setPosition(-84, 0);
    panel.addChild(label);
    var slider = mx.ControlSlider.create("res/hud/timer_back.png", "res/hud/timer_bar.png", "res/hud/knob.png");
    slider.setMinimumValue(GRAVITY / 2);
    slider.setMaximumValue(GRAVITY * 2);
    slider.setValue(GRAVITY);
    slider.addTargetWithActionForControlEvents(null, function (sender) { onChange(sender.getValue()); }, VALUE_CHANGED);
    panel.addChild(slider);
    panel.setVisible(false);
    return {panel: panel, slider: slider};
}

// ---------------------------------------------------------------------------
// Decorations: scenery that takes no part in play. More of it goes here.

// Hills along the ground, drawn as a vector path.
function hills() {
    var g = mx.GraphicsNode.create();
    g.setFillColor({r: 40, g: 70, b: 60, a: 255});
    g.beginPath();
    g.moveTo(0, 0);
    g.lineTo(0, 50);
    g.bezierCurveTo(size.width * 0.25, 110, size.width * 0.45, 10, size.width * 0.6, 60);
    g.quadraticCurveTo(size.width * 0.8, 100, size.width, 45);
    g.lineTo(size.width, 0);
    g.close();
    g.fill();
    return g;
}

// A flower swaying by the path: a skeleton animation (res/flower.json over the sheet).
function flower() {
    var f = new sp.SkeletonAnimation("res/flower.json", "res/flower.atlas", 1);
    f.setAnimation(0, "sway", true);
    f.setPosition(size.width * 0.12, 45);
    return f;
}

// A star with a gem swinging round it: a skeletal armature built from parsed
// text (res/mascot_ske.json with its atlas res/mascot_tex.json over the sheet).
function mascot() {
    var files = mx.FileUtils.getInstance();
    var factory = dragonBones.MXFactory.getFactory();
    if (!factory.getDragonBonesData("mascot")) {
        factory.parseDragonBonesData(files.getStringFromFile("res/mascot_ske.json"), "mascot");
        factory.parseTextureAtlasData(files.getStringFromFile("res/mascot_tex.json"), "res/sheet.png", "mascot");
    }
    var m = factory.buildArmatureDisplay("mascot", "mascot");
    m.getAnimation().play("idle");
    m.setPosition(size.width * 0.9, 70);
    return m;
}

function decorate(layer) {
    layer.addChild(mx.LayerGradient.create({r: 18, g: 24, b: 64, a: 255}, {r: 60, g: 30, b: 90, a: 255}), -1);
    layer.addChild(hills(), 0);
    layer.addChild(flower(), 1);
    layer.addChild(mascot(), 1);
}

// ---------------------------------------------------------------------------
// The game.

var GameLayer = mx.Layer.extend({
    ctor: function () {
        this._super();
        decorate(this);

        this.space = makeSpace();
        this.bumpers = makeBumpers(this.space);
        this.bumpers.forEach(function (b) { this.addChild(b.sprite, 1); }, this);
        this.basket = makeBasket(this.space);
        this.addChild(this.basket.sprite, 2);
        this.debug = mx.PhysicsDebugNode._create(this.space.getHandle());
        this.debug.setVisible(false);
        this.addChild(this.debug, 4);

        var self = this;
        // Handlers run inside the step: they only note what happened, and the
        // update acts on it once the step is over.
        this.space.addCollisionHandler(COLLIDE.item, COLLIDE.mouth, function (arb) {
            var item = self.itemOf(arb.getShapes()[0]);
            if (item && self.caught.indexOf(item) < 0) self.caught.push(item);
            return false;
        }, null, null, null);
        this.space.addCollisionHandler(COLLIDE.item, COLLIDE.bumper, function (arb) {
            self.bumped(arb.getShapes()[1]);
            return true;
        }, null, null, null);

        this.hud = makeHud();
        this.addChild(this.hud.box, 3);
        this.hud.button.addClickEventListener(function () { self.pressButton(); });
        this.banner = mx.Label.createWithSystemFont("", "DejaVu Sans", 26);
        this.banner.setPosition(size.width / 2, size.height / 2);
        this.banner.enableShadow();
        this.addChild(this.banner, 3);
        this.fallSpeed = makeFallSlider(function (value) { self.space.setGravity({x: 0, y: -value}); });
        this.addChild(this.fallSpeed.panel, 3);

        this.items = [];
        this.caught = [];
        this.keys = {left: false, right: false};
        this.start();
        this.listen();
        this.scheduleUpdate();
    },

    start: function () {
        this.items.slice().forEach(function (item) { this.drop(item, false); }, this);
        this.score = 0;
        this.lives = LIVES;
        this.timeLeft = ROUND_TIME;
        this.over = false;
        this.paused = false;
        this.fallSpeed.panel.setVisible(false);
        this.spawnIn = 0;
        this.elapsed = 0;
        this.targetX = size.width / 2;
        this.basket.sprite.setOpacity(255);
        this.banner.setString("");
        this.hud.button.setTitleText("Pause");
        this.drawHud();
    },

    // The HUD button pauses and resumes, and after a game over starts again.
    pressButton: function () {
        if (this.over) {
            this.start();
            return;
        }
        this.paused = !this.paused;
        this.hud.button.setTitleText(this.paused ? "Go on" : "Pause");
        this.banner.setString(this.paused ? "Paused" : "");
        this.fallSpeed.panel.setVisible(this.paused);
        console.log(this.paused ? "paused" : "going on");
    },

    listen: function () {
        var self = this;
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(mx.EventListener.create({
            event: mx.EventListener.TOUCH_ONE_BY_ONE,
            onTouchBegan: function (touch) {
                if (self.over) { self.start(); return false; }
                if (self.paused) return false;
                self.targetX = touch.getLocation().x;
                return true;
            },
            onTouchMoved: function (touch) { self.targetX = touch.getLocation().x; }
        }), this);
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(mx.EventListener.create({
            event: mx.EventListener.KEYBOARD,
            onKeyPressed: function (key) {
                if (key === mx.KEY.left) self.keys.left = true;
                if (key === mx.KEY.right) self.keys.right = true;
                if (key === mx.KEY.space && self.over) self.start();
                if (key === mx.KEY.p) self.pressButton();
                if (key === mx.KEY.d) self.debug.setVisible(!self.debug.isVisible());
            },
            onKeyReleased: function (key) {
                if (key === mx.KEY.left) self.keys.left = false;
                if (key === mx.KEY.right) self.keys.right = false;
            }
        }), this);
    },

    drawHud: function () {
        var lives = this.lives;
        this.hud.lives.forEach(function (life, i) { life.setOpacity(i < lives ? 255 : 50); });
        this.hud.score.setString("Score " + this.score);
        this.hud.timer.setPercent(100 * this.timeLeft / ROUND_TIME);
    },

    itemOf: function (shape) {
        for (var i = 0; i < this.items.length; i++)
            if (this.items[i].shape === shape) return this.items[i];
        return null;
    },

    // A bumper that was hit gives a little bounce.
    bumped: function (shape) {
        this.bumpers.forEach(function (b) {
            if (b.shape !== shape || b.sprite.getNumberOfRunningActions()) return;
            b.sprite.runAction(mx.Sequence.create(mx.ScaleTo.create(0.08, 1.25), mx.ScaleTo.create(0.12, 1)));
        });
    },

    // Items drop in from above the screen with a little sideways push and
    // spin; they come faster as the round goes on.
    spawn: function (kind) {
        kind = kind || pickKind();
        var body = circleBody(this.space, 1, ITEM_RADIUS);
        body.setPosition({x: 40 + Math.random() * (size.width - 80), y: size.height + 30});
        body.setVelocity({x: (Math.random() - 0.5) * 160, y: -60 - Math.min(200, this.elapsed * 4)});
        body.setAngularVelocity((Math.random() - 0.5) * 6);
        var shape = this.space.addShape(new cp.CircleShape(body, ITEM_RADIUS, {x: 0, y: 0}));
        shape.setCollisionType(COLLIDE.item);
        shape.setElasticity(0.7);
        shape.setFriction(0.4);
        var item = mx.PhysicsSprite.createWithSpriteFrameName(kind.frame);
        item._setCPBody(body.getHandle());
        item.kind = kind;
        item.body = body;
        item.shape = shape;
        item.age = 0;
        this.addChild(item, 1);
        this.items.push(item);
        return item;
    },

    // Takes an item out of play, caught or missed. Called between steps only:
    // the space cannot change while it steps.
    drop: function (item, caught) {
        var at = this.items.indexOf(item);
        if (at < 0) return;
        this.items.splice(at, 1);
        this.space.removeShape(item.shape);
        this.space.removeBody(item.body);
        if (!caught) {
            item.runAction(mx.Sequence.create(mx.FadeOut.create(0.2), mx.RemoveSelf.create()));
            return;
        }
        item.runAction(mx.Sequence.create(
            mx.Spawn.create(mx.ScaleTo.create(0.25, 1.8), mx.FadeOut.create(0.25)),
            mx.RemoveSelf.create()));
        if (item.kind.points) {
            this.score += item.kind.points;
            console.log("score " + this.score);
            this.sparkle(item.getPosition());
        } else {
            this.lives--;
            this.basket.sprite.runAction(mx.Blink.create(0.6, 4));
            if (this.lives <= 0) this.gameOver("Out of baskets");
        }
        this.drawHud();
    },

    // A short burst of sparks where a star was caught.
    sparkle: function (at) {
        var sparks = mx.ParticleExplosion.create();
        sparks.setTotalParticles(40);
        sparks.setDuration(0.1);
        sparks.setLife(0.5);
        sparks.setLifeVar(0.2);
        sparks.setSpeed(160);
        sparks.setStartColor({r: 255, g: 230, b: 120, a: 255});
        sparks.setEndColor({r: 255, g: 120, b: 40, a: 0});
        sparks.setStartSize(8);
        sparks.setEndSize(2);
        sparks.setAutoRemoveOnFinish(true);
        sparks.setPosition(at.x, at.y);
        this.addChild(sparks, 1);
    },

    gameOver: function (why) {
        this.over = true;
        this.banner.setString(why + ": " + this.score + " points\ntap or press space to play again");
        console.log("game over (" + why + "): " + this.score + " points");
        this.hud.button.setTitleText("Again");
        this.items.slice().forEach(function (item) { this.drop(item, false); }, this);
        this.basket.body.setVelocity({x: 0, y: 0});
        this.basket.sprite.runAction(mx.FadeTo.create(0.5, 90));
    },

    // The basket is moved by its velocity, not by setting its position, so
    // the space sees it move and items bounce off its sides properly.
    steer: function (dt) {
        var step = 420 * dt;
        if (this.keys.left) this.targetX -= step;
        if (this.keys.right) this.targetX += step;
        var half = this.basket.sprite.getContentSize().width / 2;
        this.targetX = Math.max(half, Math.min(size.width - half, this.targetX));
        var x = this.basket.body.getPosition().x;
        var speed = Math.max(-MAX_BASKET_SPEED, Math.min(MAX_BASKET_SPEED, (this.targetX - x) / dt));
        this.basket.body.setVelocity({x: speed, y: 0});
    },

    update: function (dt) {
        if (this.over || this.paused || dt <= 0) return;
        dt = Math.min(dt, 1 / 30);  // a long frame must not let items skip through the basket
        this.elapsed += dt;
        this.timeLeft = Math.max(0, this.timeLeft - dt);

        this.spawnIn -= dt;
        if (this.spawnIn <= 0) {
            this.spawn();
            this.spawnIn = Math.max(0.4, 1.0 - this.elapsed / 60);
        }

        this.steer(dt);
        this.caught = [];
        this.space.step(dt);
        this.caught.forEach(function (item) { this.drop(item, true); }, this);

        // Missed: fell out at the bottom, or stuck somewhere for too long.
        this.items.slice().forEach(function (item) {
            item.age += dt;
            if (item.body.getPosition().y < -ITEM_RADIUS * 2 || item.age > 15) this.drop(item, false);
        }, this);

        this.drawHud();
        if (!this.over && this.timeLeft <= 0) this.gameOver("Time's up");
    }
});

var scene = new mx.Scene();
var game = new GameLayer();
scene.addChild(game);
director.runWithScene(scene);

// No close() call: the window stays open until the user closes it.
