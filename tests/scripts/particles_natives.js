// Particle natives: the two registrations behind mx.ParticleSystem, the
// argument forms of create, the specified messages, colours and enums as
// scripts see them, simulated time, and ParticleData owned by its script object.

var presets = ["ParticleExplosion", "ParticleFire", "ParticleFireworks", "ParticleFlower", "ParticleGalaxy",
               "ParticleMeteor", "ParticleRain", "ParticleSmoke", "ParticleSnow", "ParticleSpiral", "ParticleSun"];

var cases = {
    "new mx.ParticleSystem is a quad system; presets are particle systems": function () {
        var p = new mx.ParticleSystem();
        assertEq(typeof p.setDisplayFrame, "function", "quad native");
        assertEq(typeof p.getEmissionRate, "function", "system native");
        assertEq(mx.ParticleSystem.prototype._className, "ParticleSystemQuad");
        assert(p instanceof mx.ParticleSystem, "instance");
        presets.forEach(function (name) {
            var e = mx[name].create();
            assert(e instanceof mx.ParticleSystem, name + " is a particle system");
            assert(e.getTotalParticles() > 0, name + " has particles");
            assertEq(mx[name].createWithTotalParticles(9).getTotalParticles(), 9, name);
        });
        var first = Object.getPrototypeOf(mx.ParticleSystem.prototype).constructor;
        assert(first.create !== mx.ParticleSystem.create, "the first constructor keeps its own create");
        assertEq(first.createWithTotalParticles(4).getTotalParticles(), 4);
        assertEq(first.create("no such file.plist"), null);
    },

    "mx.ParticleSystem.create takes nothing, a file name or a dictionary": function () {
        [
            [[], 150],
            [[7], 12],              // the file named "7" of this test's folder
            [["7"], 12],
            [[null], null],         // the empty file name
            [[{}], null],           // an empty dictionary has no particles
            [[{maxParticles: 5, particleLifespan: 1}], 5],
            [[undefined], null],
        ].forEach(function (row) {
            var p = mx.ParticleSystem.create.apply(null, row[0]);
            assertEq(p === null ? null : p.getTotalParticles(), row[1], JSON.stringify(row[0]));
        });
        var same = mx.ParticleSystem.create();
        assert(same instanceof mx.ParticleSystem, "an object of the quad class");
        assertEq(mx.ParticleSystem.createWithTotalParticles(3).getTotalParticles(), 3);
    },

    "each failure gives its specified message": function () {
        var p = mx.ParticleSystem.create();
        var fire = mx.ParticleFire.create();
        var batch = mx.ParticleBatchNode.createWithTexture(null);
        var data = new mx.ParticleData();
        [
            [function () { mx.ParticleSystem.create("a", "b"); }, "js_mirelx_ParticleSystemQuad_create : wrong number of arguments"],
            [function () { mx.ParticleSystem.createWithTotalParticles(); }, "js_mirelx_ParticleSystemQuad_createWithTotalParticles : wrong number of arguments"],
            [function () { p.initWithDictionary(5); }, "js_mirelx_ParticleSystem_initWithDictionary : wrong number of arguments"],
            [function () { p.setEmitterMode("gravity"); }, "js_mirelx_ParticleSystem_setEmitterMode : Error processing arguments"],
            [function () { p.setAngle(); }, "js_mirelx_ParticleSystem_setAngle : wrong number of arguments: 0, was expecting 1"],
            [function () { p.getLife(1); }, "js_mirelx_ParticleSystem_getLife : wrong number of arguments: 1, was expecting 0"],
            [function () { mx.ParticleSystem.prototype.getLife.call({}); }, "js_mirelx_ParticleSystem_getLife : Invalid Native Object"],
            [function () { mx.ParticleSystem.prototype.setDisplayFrame.call({}, null, 1); }, "js_mirelx_ParticleSystemQuad_setDisplayFrame : Invalid Native Object"],
            [function () { p.setTexture({}); }, "Invalid Native Object"],
            [function () { p.setBatchNode(undefined); }, "js_mirelx_ParticleSystem_setBatchNode : Error processing arguments"],
            [function () { fire.init(1); }, "js_mirelx_Node_init : wrong number of arguments: 1, was expecting 0"],
            [function () { fire.initWithTotalParticles(); }, "js_mirelx_ParticleSystem_initWithTotalParticles : wrong number of arguments: 0, was expecting 1"],
            [function () { mx.ParticleSmoke.create(1); }, "js_mirelx_ParticleSmoke_create : wrong number of arguments"],
            [function () { mx.ParticleSun.createWithTotalParticles(); }, "js_mirelx_ParticleSun_createWithTotalParticles : wrong number of arguments"],
            [function () { mx.ParticleGalaxy.create().init(2); }, "js_mirelx_ParticleGalaxy_init : wrong number of arguments: 1, was expecting 0"],
            [function () { mx.ParticleBatchNode.create(); }, "js_mirelx_ParticleBatchNode_create : wrong number of arguments"],
            [function () { mx.ParticleBatchNode.create("a", 1, 2); }, "js_mirelx_ParticleBatchNode_create : wrong number of arguments"],
            [function () { batch.insertChild(5, 0); }, "js_mirelx_ParticleBatchNode_insertChild : Error processing arguments"],
            [function () { batch.insertChild({}, 0); }, "Invalid Native Object"],
            [function () { batch.disableParticle("x"); }, "js_mirelx_ParticleBatchNode_disableParticle : Error processing arguments"],
            [function () { data.getMaxCount(1); }, "js_mirelx_ParticleData_getMaxCount : wrong number of arguments: 1, was expecting 0"],
            [function () { data.copyParticle(1); }, "js_mirelx_ParticleData_copyParticle : wrong number of arguments: 1, was expecting 2"],
            [function () { mx.ParticleData.prototype.init.call({}, 3); }, "js_mirelx_ParticleData_init : Invalid Native Object"],
        ].forEach(function (row) {
            var message = messageOf(row[0]);
            assert(message.indexOf(row[1]) === 0, "expected " + JSON.stringify(row[1]) + " got " + JSON.stringify(message));
        });
    },

    "colours on the 0-255 scale, enums as integers, booleans by truthiness": function () {
        var p = mx.ParticleSystem.create();
        p.setStartColor({r: 255, g: 0, b: 0, a: 255});
        var c = p.getStartColor();
        assertEq([c.r, c.g, c.b, c.a].join(), "255,0,0,255");
        p.setEmitterMode(1.9);
        assertEq(p.getEmitterMode(), 1);
        p.setEmitterMode(5);  // not a mode: the engine keeps radius
        assertEq(p.getEmitterMode(), 1);
        p.setPositionType(2);
        assertEq(p.getPositionType(), 2);
        p.setAutoRemoveOnFinish("");
        assertEq(p.isAutoRemoveOnFinish(), false);
        p.setAutoRemoveOnFinish("false");
        assertEq(p.isAutoRemoveOnFinish(), true);
        assertEq(p.getBatchNode(), null);
        assertEq(p.initWithDictionary(undefined), false, "an empty map: no particles");
        assertEq(p.initWithDictionary({maxParticles: 8}, "dir/"), true);
        assertEq(p.getTotalParticles(), 8);
        p.setBlendAdditive(true);
        assertEq(p.isBlendAdditive(), true);
    },

    "counts and indices from scripts stay within the engine's bounds": function () {
        var p = mx.ParticleSystem.createWithTotalParticles(10);
        p.setLife(5);
        p.addParticles(1000);
        assertEq(p.getParticleCount(), 10);
        p.addParticles(-5);
        p.setTotalParticles(-1);
        assertEq(p.getTotalParticles(), 10);
        p.setTotalParticles(1e9);
        assertEq(p.getTotalParticles(), 10);
        p.setTotalParticles(4);
        assertEq(p.getParticleCount(), 4);
        assertEq(mx.ParticleSystem.createWithTotalParticles(-3), null);
        assertEq(mx.ParticleBatchNode.createWithTexture(null, -1), null);
        var batch = mx.ParticleBatchNode.createWithTexture(null, 10.9);
        batch.addChild(p);
        [-1, 99, 1e10].forEach(function (i) {
            batch.disableParticle(i);
            batch.removeChildAtIndex(i, true);
            batch.insertChild(p, i);
        });
        assertEq(batch.getChildrenCount(), 1);
        assertEq(p.getBatchNode(), batch);
        assertEq(batch.getTextureAtlas(), null, "the atlas has no script class");
    },

    "simulated time: counts stay within the total and settle": function () {
        var p = mx.ParticleSystem.createWithTotalParticles(100);
        p.setDuration(-1);
        p.setLife(1);
        p.setLifeVar(0);
        p.setEmissionRate(30);
        var most = 0, late = [];
        for (var i = 0; i < 600; i++) {
            p.update(1 / 60);
            most = Math.max(most, p.getParticleCount());
            if (i >= 420) late.push(p.getParticleCount());
        }
        assert(most <= 100, "within the total: " + most);
        late.forEach(function (n) { assert(n >= 28 && n <= 31, "steady near rate x life: " + n); });
        p.stopSystem();
        for (i = 0; i < 90; i++) p.update(1 / 60);
        assertEq(p.getParticleCount(), 0);
        assertEq(p.isActive(), false);
    },

    "ctor pairs a quad or preset object with a plain engine system": function () {
        var s = mx.ParticleSnow.create();
        assertEq(s.ctor(), undefined);
        assertEq(s.getTotalParticles(), 0, "a new system has no particles yet");
        assert(messageOf(function () { s.setDisplayFrame(null); }).indexOf("Invalid Native Object") >= 0,
               "quad natives refuse a plain system");
    },

    "ParticleData belongs to its script object; release may come first": function () {
        var d = new mx.ParticleData(1, 2);
        assertEq(d.getMaxCount(), 0);
        assertEq(d.init(0), false);
        assertEq(d.init(16), true);
        assertEq(d.getMaxCount(), 16);
        d.copyParticle(0, 15);
        d.copyParticle(-1, 99);
        d.release();
        d.release();
        assertEq(d.getMaxCount(), 0);
        assertEq(mx.Node.prototype.release === d.release, false, "not the reference-count release");
        for (var i = 0; i < 200; i++) {
            var e = new mx.ParticleData();
            e.init(32);
            if (i % 2) e.release();
        }
        d = e = null;
        forceGC();
        forceGC();
        assertEq(new mx.ParticleData().init(4), true, "still working after the collector freed the rest");
    },
};
