// Actions reaching their targets from script: flips mirror sprites, progress
// actions drive timers, mx.Animate shows animation frames (stepped by hand).

function near(a, b) { return Math.abs(a - b) < 1e-4; }

function sheetSprite() {
    var sprite = new mx.Sprite();
    assert(sprite.initWithFile("sheet.png"), "sheet.png loads");
    return sprite;
}

function frames(sprite) {
    var texture = sprite.getTexture();
    return [0, 1, 2].map(function (i) {
        return mx.SpriteFrame.createWithTexture(texture, {x: i * 8, y: 0, width: 8, height: 8});
    });
}

function indexShown(sprite, list) {
    for (var i = 0; i < list.length; ++i)
        if (sprite.isFrameDisplayed(list[i])) return i;
    return -1;
}

var cases = {
    "flips mirror a sprite": function () {
        var sprite = sheetSprite();
        [[mx.FlipX, "isFlippedX"], [mx.FlipY, "isFlippedY"]].forEach(function (row) {
            var flip = row[0].create(true);
            flip.startWithTarget(sprite);
            flip.update(1);
            assert(sprite[row[1]](), row[1]);
            var back = flip.reverse();
            back.startWithTarget(sprite);
            back.update(1);
            assert(!sprite[row[1]](), row[1] + " reversed");
        });
    },
    "progress actions drive a timer": function () {
        var timer = mx.ProgressTimer.create(sheetSprite());
        timer.setPercentage(40);
        var to = mx.ProgressTo.create(1, 60);
        to.startWithTarget(timer);
        to.update(0.5);
        assert(near(timer.getPercentage(), 50), "to " + timer.getPercentage());
        var fromTo = mx.ProgressFromTo.create(1, 100, 0);
        fromTo.startWithTarget(timer);
        fromTo.update(0.25);
        assert(near(timer.getPercentage(), 75), "from-to " + timer.getPercentage());
    },
    "mx.Animate shows the frame of each time, backwards when reversed": function () {
        var sprite = sheetSprite();
        var list = frames(sprite);
        var animation = mx.Animation.createWithSpriteFrames(list, 0.1, 2);
        var animate = mx.Animate.create(animation);
        assert(near(animate.getDuration(), 0.6), "duration " + animate.getDuration());
        assertEq(animate.getAnimation(), animation);
        animate.startWithTarget(sprite);
        // [progress, frame]: two loops of three 0.1 s frames.
        [[0, 0], [0.2, 1], [0.4, 2], [0.5, 0], [0.75, 1], [1, 2]].forEach(function (row) {
            animate.update(row[0]);
            assertEq(indexShown(sprite, list), row[1], "at " + row[0]);
            assertEq(animate.getCurrentFrameIndex(), row[1], "index at " + row[0]);
        });
        var back = animate.reverse();
        back.startWithTarget(sprite);
        back.update(0.1);
        assertEq(indexShown(sprite, list), 2, "reversed start");
        back.update(0.45);
        assertEq(indexShown(sprite, list), 0, "reversed end of first loop");
    },
    "mx.Animate puts the original frame back on stop when asked": function () {
        var sprite = sheetSprite();
        var list = frames(sprite);
        var animation = mx.Animation.createWithSpriteFrames(list, 0.1, 1);
        animation.setRestoreOriginalFrame(true);
        var animate = mx.Animate.create(animation);
        animate.startWithTarget(sprite);
        animate.update(0.5);
        assertEq(indexShown(sprite, list), 1);
        animate.stop();
        assertEq(indexShown(sprite, list), -1);
        assertEq(sprite.getTextureRect().width, 32);
    }
};
