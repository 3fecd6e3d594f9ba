// Demo game entry point; the host runs it after script/jsb_boot.js.

function __errorHandler(file, line, message) {
    console.log("script error at " + file + ":" + line + ": " + message);
}

console.log("Hello from the sample game!");
console.log("OS: " + __getOS());
console.log("Host version: " + __getVersion());

var director = mx.Director.getInstance();
var size = director.getWinSize();

// A ball that bounces around the window, moved every frame by its own update.
var Ball = mx.LayerColor.extend({
    ctor: function () {
        this._super();
        this.init({r: 255, g: 200, b: 40, a: 255}, 24, 24);
        this.velocity = {x: 180, y: 130};
    },
    onEnter: function () {
        this._super();
        this.scheduleUpdate();
    },
    update: function (dt) {
        var x = this.getPositionX() + this.velocity.x * dt;
        var y = this.getPositionY() + this.velocity.y * dt;
        if (x < 0 || x > size.width - 24) { this.velocity.x = -this.velocity.x; x = Math.max(0, Math.min(x, size.width - 24)); }
        if (y < 0 || y > size.height - 24) { this.velocity.y = -this.velocity.y; y = Math.max(0, Math.min(y, size.height - 24)); }
        this.setPosition(x, y);
    }
});

var scene = new mx.Scene();
scene.addChild(mx.LayerGradient.create({r: 20, g: 30, b: 80, a: 255}, {r: 10, g: 90, b: 70, a: 255}));
var ball = new Ball();
ball.setPosition(size.width / 2, size.height / 2);
scene.addChild(ball);

// The ball changes colour every second.
var colours = [{r: 255, g: 200, b: 40}, {r: 240, g: 90, b: 90}, {r: 120, g: 220, b: 255}];
var colourIndex = 0;
scene.schedule(function () {
    colourIndex = (colourIndex + 1) % colours.length;
    ball.setColor(colours[colourIndex]);
}, 1.0);

director.runWithScene(scene);

// No close() call: the window stays open until the user closes it.
