// Star Catcher: stars and gems fall, the basket catches them, bombs cost a
// life. Move the basket with the mouse or a finger (drag anywhere), or with
// the left and right arrow keys. Tap after a game over to play again.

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

function sprite(frameName) {
    var s = new mx.Sprite();
    s.initWithSpriteFrameName(frameName);
    return s;
}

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

// Hills along the ground and a rounded panel behind the score, drawn as vector paths.
function scenery() {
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
    g.setFillColor({r: 0, g: 0, b: 0, a: 90});
    g.setStrokeColor({r: 255, g: 215, b: 90, a: 200});
    g.setLineWidth(2);
    g.beginPath();
    g.roundRect(size.width - 130, size.height - 50, 120, 42, 10);
    g.fill();
    g.stroke();
    return g;
}

// A flower swaying by the path: a skeleton animation (res/flower.json over the sheet).
function flower() {
    var f = new sp.SkeletonAnimation("res/flower.json", "res/flower.atlas", 1);
    f.setAnimation(0, "sway", true);
    return f;
}

var GameLayer = mx.Layer.extend({
    ctor: function () {
        this._super();
        this.addChild(mx.LayerGradient.create({r: 18, g: 24, b: 64, a: 255}, {r: 60, g: 30, b: 90, a: 255}));
        this.addChild(scenery(), 0);
        this.flower = flower();
        this.flower.setPosition(size.width * 0.12, 45);
        this.addChild(this.flower, 1);

        this.basket = sprite("basket.png");
        this.basket.setPosition(size.width / 2, 40);
        this.addChild(this.basket, 2);

        this.items = [];
        this.hud = new mx.Node();
        this.addChild(this.hud, 3);
        this.scoreLabel = mx.Label.createWithSystemFont("0", "DejaVu Sans", 28);
        this.scoreLabel.setAnchorPoint(1, 1);
        this.scoreLabel.setPosition(size.width - 16, size.height - 12);
        this.addChild(this.scoreLabel, 3);
        this.banner = mx.Label.createWithSystemFont("", "DejaVu Sans", 26);
        this.banner.setPosition(size.width / 2, size.height / 2);
        this.banner.enableShadow();
        this.addChild(this.banner, 3);
        this.keys = {left: false, right: false};
        this.start();
        this.listen();
        this.scheduleUpdate();
    },

    start: function () {
        this.items.forEach(function (item) { item.removeFromParent(); });
        this.items = [];
        this.score = 0;
        this.lives = LIVES;
        this.over = false;
        this.spawnIn = 0;
        this.elapsed = 0;
        this.basket.setOpacity(255);
        this.banner.setString("");
        this.drawHud();
    },

    listen: function () {
        var self = this;
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(mx.EventListener.create({
            event: mx.EventListener.TOUCH_ONE_BY_ONE,
            onTouchBegan: function (touch) {
                if (self.over) { self.start(); return false; }
                self.moveBasketTo(touch.getLocation().x);
                return true;
            },
            onTouchMoved: function (touch) { self.moveBasketTo(touch.getLocation().x); }
        }), this);
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(mx.EventListener.create({
            event: mx.EventListener.KEYBOARD,
            onKeyPressed: function (key) {
                if (key === mx.KEY.left) self.keys.left = true;
                if (key === mx.KEY.right) self.keys.right = true;
                if (key === mx.KEY.space && self.over) self.start();
            },
            onKeyReleased: function (key) {
                if (key === mx.KEY.left) self.keys.left = false;
                if (key === mx.KEY.right) self.keys.right = false;
            }
        }), this);
    },

    moveBasketTo: function (x) {
        var half = this.basket.getContentSize().width / 2;
        this.basket.setPositionX(Math.max(half, Math.min(size.width - half, x)));
    },

    // Lives as baskets in the top-left corner, the score in the top-right one.
    drawHud: function () {
        this.hud.removeAllChildren();
        var i;
        for (i = 0; i < this.lives; i++) {
            var life = sprite("basket.png");
            life.setScale(0.3);
            life.setPosition(24 + i * 34, size.height - 16);
            this.hud.addChild(life);
        }
        this.scoreLabel.setString(String(this.score));
    },

    spawn: function () {
        var kind = pickKind();
        var item = sprite(kind.frame);
        item.kind = kind;
        item.setPosition(30 + Math.random() * (size.width - 60), size.height + 30);
        var fall = 2.6 - Math.min(1.6, this.elapsed / 40);  // faster as the game goes on
        var self = this;
        item.runAction(mx.Sequence.create(
            mx.MoveBy.create(fall, {x: 0, y: -(size.height + 80)}),
            mx.CallFunc.create(function () { self.drop(item, false); })));
        item.runAction(mx.RepeatForever.create(mx.RotateBy.create(1.5, kind.points ? 180 : -90)));
        this.addChild(item, 1);
        this.items.push(item);
    },

    // Takes an item out of play, caught or missed.
    drop: function (item, caught) {
        var at = this.items.indexOf(item);
        if (at < 0) return;
        this.items.splice(at, 1);
        item.stopAllActions();
        if (!caught) {
            item.removeFromParent();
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
            this.basket.runAction(mx.Blink.create(0.6, 4));
            if (this.lives <= 0) this.gameOver();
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

    gameOver: function () {
        this.over = true;
        this.banner.setString("Game over: " + this.score + " points\ntap or press space to play again");
        console.log("game over: " + this.score + " points (tap or press space to play again)");
        this.items.forEach(function (item) {
            item.stopAllActions();
            item.runAction(mx.Sequence.create(mx.FadeOut.create(0.5), mx.RemoveSelf.create()));
        });
        this.items = [];
        this.basket.runAction(mx.FadeTo.create(0.5, 90));
    },

    update: function (dt) {
        if (this.over) return;
        this.elapsed += dt;
        var step = 420 * dt;
        if (this.keys.left) this.moveBasketTo(this.basket.getPositionX() - step);
        if (this.keys.right) this.moveBasketTo(this.basket.getPositionX() + step);

        this.spawnIn -= dt;
        if (this.spawnIn <= 0) {
            this.spawn();
            this.spawnIn = Math.max(0.35, 0.9 - this.elapsed / 60);
        }

        // The basket's opening catches what falls into it.
        var b = this.basket.getBoundingBox();
        var mouth = {x: b.x + 8, y: b.y + b.height - 16, width: b.width - 16, height: 20};
        for (var i = this.items.length - 1; i >= 0; i--) {
            var item = this.items[i];
            var p = item.getPosition();
            if (p.x > mouth.x && p.x < mouth.x + mouth.width && p.y > mouth.y && p.y < mouth.y + mouth.height)
                this.drop(item, true);
        }
    }
});

var scene = new mx.Scene();
scene.addChild(new GameLayer());
director.runWithScene(scene);

// No close() call: the window stays open until the user closes it.
