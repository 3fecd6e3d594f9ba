// What scripts see of a drawn node's blend function and isOpacityModifyRGB:
// they follow its texture. A premultiplied texture blends ONE,
// ONE_MINUS_SRC_ALPHA with colours scaled by the opacity; a straight one
// SRC_ALPHA, ONE_MINUS_SRC_ALPHA with plain colours.

var PREMULTIPLIED = '{"src":1,"dst":771}', STRAIGHT = '{"src":770,"dst":771}';

function textures() { return mx.Director.getInstance().getTextureCache(); }

function look(node, texture) {
    return [texture.hasPremultipliedAlpha(), JSON.stringify(node.getBlendFunc()), node.isOpacityModifyRGB()];
}

function straightTexture() {
    mx.Image.setPNGPremultipliedAlphaEnabled(false);
    var texture = textures().addImage("straight.png");
    mx.Image.setPNGPremultipliedAlphaEnabled(true);
    return texture;
}

var cases = {
    "a sprite of a premultiplied PNG scales its colours by its opacity": function () {
        var s = new mx.Sprite("coin.png");
        assertEq(JSON.stringify(look(s, s.getTexture())), JSON.stringify([true, PREMULTIPLIED, true]));
    },
    "a sprite of a PNG without alpha, or of straight pixels, does not": function () {
        var s = new mx.Sprite("tile.png");
        assertEq(JSON.stringify(look(s, s.getTexture())), JSON.stringify([false, STRAIGHT, false]));
        var t = straightTexture();
        s = new mx.Sprite(t);
        assertEq(JSON.stringify(look(s, t)), JSON.stringify([false, STRAIGHT, false]));
    },
    "setTexture follows the new texture; a script's own choice lasts until then": function () {
        var s = new mx.Sprite("coin.png");
        s.setOpacityModifyRGB(false);
        s.setBlendFunc({src: 770, dst: 1});
        assertEq(s.isOpacityModifyRGB(), false);
        assertEq(JSON.stringify(s.getBlendFunc()), '{"src":770,"dst":1}');
        s.setTexture(textures().addImage("tile.png"));
        assertEq(JSON.stringify(look(s, s.getTexture())), JSON.stringify([false, STRAIGHT, false]));
        s.setTexture(textures().addImage("coin.png"));
        assertEq(JSON.stringify(look(s, s.getTexture())), JSON.stringify([true, PREMULTIPLIED, true]));
    },
    "a progress timer reports its sprite's choice": function () {
        var coin = mx.ProgressTimer.create(new mx.Sprite("coin.png"));
        assertEq(coin.isOpacityModifyRGB(), true);
        var tile = mx.ProgressTimer.create(new mx.Sprite("tile.png"));
        assertEq(tile.isOpacityModifyRGB(), false);
    },
    "batch nodes, particles, labels and nine-slice sprites follow their textures too": function () {
        var coin = textures().addImage("coin.png"), tile = textures().addImage("tile.png");
        var batch = new mx.SpriteBatchNode("tile.png");
        assertEq(JSON.stringify(look(batch, tile)), JSON.stringify([false, STRAIGHT, false]));
        var particles = new mx.ParticleSystem();
        particles.setTexture(coin);
        assertEq(particles.isOpacityModifyRGB(), true);
        particles.setTexture(tile);
        assertEq(JSON.stringify(look(particles, tile)), JSON.stringify([false, STRAIGHT, false]));
        var label = mx.Label.createWithCharMap(coin, 8, 8, 48);
        assertEq(JSON.stringify(look(label, coin)), JSON.stringify([true, PREMULTIPLIED, true]));
        var nine = new mx.Scale9SpriteV2();
        nine.setTexture(tile);
        assertEq(JSON.stringify(look(nine, tile)), JSON.stringify([false, STRAIGHT, false]));
        nine.setTexture(coin);
        assertEq(JSON.stringify(look(nine, coin)), JSON.stringify([true, PREMULTIPLIED, true]));
    }
};
