// Particle systems simulated with fixed steps and a seeded random source:
// counts, motion, interpolation, particle files, presets, batch nodes, and
// the bounds of every count, index and rate.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/Scene.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/ZipUtils.h"
#include "exit_hook.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

using namespace mirel2d;

namespace {

// Drives particle systems by hand instead of through a running scene: a case builds a system, sets
// the values it is about, steps it in fixed slices of kStep and reads back counts, quads or raw
// particle data. plainSystem supplies an emitter whose start and end values are fixed, and run
// advances it and can look at it after every step. The random source is shared by all systems, so
// cases that depend on it seed it before any particle is emitted. Later cases load systems from
// files and dictionaries, unpack embedded data, and put systems under batch nodes.
constexpr float kStep = 1.0f / 60.0f;
// The macro must expand to a string literal, because the slash is joined to it by the compiler's
// concatenation of adjacent literals.
const std::string kData = MX_PARTICLE_DATA_DIR "/";

// A quad system with no variance but the one a case sets.
ParticleSystemQuad* plainSystem(int total, float rate, float life) {
  // The result is used without a check, so total must be one the factory accepts; -5 or
  // kMaxParticles + 1 would give null. Callers do not own what they get: a case that needs the
  // system after its parent lets go of it retains it first.
  ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(total);
  // Emission must not stop by itself, or the long runs would show a system dying out and not a
  // steady count.
  p->setDuration(ParticleSystem::DURATION_INFINITY);
  p->setEmissionRate(rate);
  p->setLife(life);
  p->setStartSize(10.0f);
  p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
  p->setStartColor(Color4F(1, 1, 1, 1));
  p->setEndColor(Color4F(1, 1, 1, 1));
  return p;
}

// The callback runs after each update, so it sees the state that step left, never the state before
// the first step.
void run(ParticleSystem* p, float seconds, const std::function<void()>& each = nullptr) {
  // Rounded, not truncated: the float quotient may land just under a whole number and a step would
  // be lost. 0.5 seconds gives 30 updates, 0.6 gives 36.
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
    p->update(kStep);
    if (each) each();
  }
}

TEST(ParticleData, CountsOutsideTheRecordAreRefused) {
  ParticleData data;
  // Zero is refused like the negatives, and kMaxParticles + 1 is the first count too large. A
  // refused init must leave a record of no capacity.
  for (int bad : {0, -1, -100000, ParticleSystem::kMaxParticles + 1}) {
    EXPECT_FALSE(data.init(bad)) << bad;
    EXPECT_EQ(data.getMaxCount(), 0u);
  }
  ASSERT_TRUE(data.init(4));
  // Four different values, so the value found in a slot tells which slot it was copied from.
  data.posx = {1, 2, 3, 4};
  struct Copy {
    int to, from;
    // What posx[0] holds after this copy. The copies work on one record in turn, so it includes
    // the effect of the earlier ones.
    float expected0;
  } copies[] = {{0, 3, 4}, {0, 4, 4}, {-1, 0, 4}, {4, 0, 4}, {0, -7, 4}, {2, 1, 4}};
  // The first copy brings the 4 of slot 3 into slot 0. The next four have an index outside 0 to 3
  // and must leave that 4 alone. The last, 2 <- 1, is valid but does not touch slot 0, so slot 2
  // is checked after the loop.
  for (const Copy& c : copies) {
    data.copyParticle(c.to, c.from);
    EXPECT_EQ(data.posx[0], c.expected0) << c.to << " <- " << c.from;
  }
  EXPECT_EQ(data.posx[2], 2.0f);
}

TEST(ParticleData, ReleaseIsIdempotentAndTheDestructorStillFrees) {
  auto* data = new ParticleData();
  ASSERT_TRUE(data->init(100));
  data->release();
  data->release();
  EXPECT_EQ(data->getMaxCount(), 0u);
  data->copyParticle(0, 1);  // nothing left to touch
  // A released record can be used again: init makes new arrays, of a size unrelated to the 100
  // before.
  ASSERT_TRUE(data->init(8));
  EXPECT_EQ(data->getMaxCount(), 8u);
  delete data;  // frees what init made again, once
}

// Each emitter set-up: the count never passes the total and settles where
// emission and death balance (rate x life, or the total when that is less).
struct SteadyCase {
  const char* name;
  int total;
  float rate, life, lifeVar;
  ParticleSystem::Mode mode;
  ParticleSystem::PositionType type;
  // Inclusive limits for the count once settled. 30 a second living 2 seconds balance at 60, hence
  // 58 to 61; 100 a second living 3 seconds would be 300, so the total of 20 decides and the range
  // is 17 to 20.
  float low, high;
};

TEST(ParticleSystem, CountsStayWithinTheTotalAndReachASteadyState) {
  const SteadyCase cases[] = {
      {"gravity free", 200, 30, 2, 0, ParticleSystem::Mode::GRAVITY, ParticleSystem::PositionType::FREE, 58, 61},
      {"radius relative", 200, 30, 2, 0, ParticleSystem::Mode::RADIUS, ParticleSystem::PositionType::RELATIVE, 58, 61},
      {"grouped, life varies", 500, 50, 1, 0.5f, ParticleSystem::Mode::GRAVITY, ParticleSystem::PositionType::GROUPED,
       35, 65},
      {"capped by the total", 20, 100, 3, 0, ParticleSystem::Mode::GRAVITY, ParticleSystem::PositionType::FREE, 17, 20},
  };
  for (const SteadyCase& c : cases) {
    // Seeded for each case, so a case gives the same particles whatever cases run before it.
    setRandomSeed(7);
    ParticleSystemQuad* p = plainSystem(c.total, c.rate, c.life);
    p->setLifeVar(c.lifeVar);
    p->setEmitterMode(c.mode);
    p->setPositionType(c.type);
    unsigned int most = 0;
    // Ten seconds is several times the longest life here, 3 seconds, so the filling-up phase is
    // over before the settled count is sampled. The cap on the total is still watched from the
    // first step.
    run(p, 10.0f, [&] {
      most = std::max(most, p->getParticleCount());
      // After every update there is exactly one quad for each living particle, with none left over
      // from the dead.
      EXPECT_EQ(p->getQuads().size(), p->getParticleCount());
    });
    EXPECT_LE(most, static_cast<unsigned int>(c.total)) << c.name;
    std::vector<unsigned int> late;
    // Another 180 steps, each sampled, so a count that swings out of its range for one step is
    // caught too.
    run(p, 3.0f, [&] { late.push_back(p->getParticleCount()); });
    for (unsigned int n : late) {
      EXPECT_GE(n, c.low) << c.name;
      EXPECT_LE(n, c.high) << c.name;
    }
  }
}

// A rate is that many particles a second, however small or large: none when
// the time run makes none, never more than the total.
TEST(ParticleSystem, EmissionRatesMeanParticlesPerSecond) {
  struct Case {
    const char* name;
    float rate;
    float seconds;
    // The exact count after the run. 0.1 a second makes half a particle in 5 seconds, so none, and
    // 1.1 in 11 seconds, so one; 2 a second for 3 seconds makes 6. The huge rates stop at the
    // total of 500.
    unsigned int expected;
  };
  const Case cases[] = {
      {"1e-40 a second (no finite inverse)", 1e-40f, 5, 0},
      {"1e-30 a second", 1e-30f, 5, 0},
      {"the smallest float", std::numeric_limits<float>::denorm_min(), 5, 0},
      {"one every ten seconds, for five", 0.1f, 5, 0},
      {"one every ten seconds, for eleven", 0.1f, 11, 1},
      {"two a second", 2, 3, 6},
      {"a million a second", 1e6f, 1, 500},
      {"the largest float", std::numeric_limits<float>::max(), 1, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A life of 100 seconds outlasts the longest run of 11, so nothing dies and the count equals
    // the number emitted.
    ParticleSystemQuad* p = plainSystem(500, c.rate, 100);
    // The rate is kept exactly as given, even where it is too small for its inverse to fit in a
    // float.
    EXPECT_EQ(p->getEmissionRate(), c.rate);
    run(p, c.seconds);
    EXPECT_EQ(p->getParticleCount(), c.expected);
  }
  ParticleSystemQuad* p = plainSystem(10, 2, 100);
  for (float bad : {NAN, -1.0f, INFINITY, -INFINITY}) {
    p->setEmissionRate(bad);
    EXPECT_EQ(p->getEmissionRate(), 2) << bad << " is refused";
  }
}

TEST(ParticleSystem, ASeededSourceReplaysTheSameParticles) {
  // The seed is set inside the lambda, so both calls start from the same random state; seeding
  // once outside would let the second call go on where the first stopped.
  auto positions = [] {
    setRandomSeed(99);
    ParticleSystemQuad* p = ParticleFire::create();
    run(p, 1.0f);
    std::vector<float> xy;
    for (const auto& q : p->getQuads()) {
      xy.push_back(q.bl.vertices.x);
      xy.push_back(q.tr.vertices.y);
    }
    return xy;
  };
  const std::vector<float> first = positions();
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(first.empty());
  // Compared without a tolerance: the same draws and the same steps must give the same floats.
  EXPECT_EQ(first, positions());
}

TEST(ParticleSystem, GravityAndRadiusModesMoveParticlesAsSet) {
  setRandomSeed(1);
  // One slot and a high rate: the first step fills it, and with a life of 10 seconds particle 0 is
  // the same particle through the whole run.
  ParticleSystemQuad* g = plainSystem(1, 1000, 10);
  g->setPositionType(ParticleSystem::PositionType::GROUPED);
  g->setAngle(0);
  g->setSpeed(100);
  g->setGravity(Vec2(0, -20));
  run(g, 1.0f);
  ASSERT_EQ(g->getParticleCount(), 1u);
  // x = 100 t; y = -10 t^2 (Euler steps land a little below).
  EXPECT_NEAR(g->drawnPosition(0).x, 100.0f, 2.0f);
  EXPECT_NEAR(g->drawnPosition(0).y, -10.0f, 0.5f);

  ParticleSystemQuad* r = plainSystem(1, 1000, 2);
  // The mode has to be set before the radius values, since a system in gravity mode refuses them,
  // as the end of this test shows.
  r->setEmitterMode(ParticleSystem::Mode::RADIUS);
  r->setPositionType(ParticleSystem::PositionType::GROUPED);
  r->setStartRadius(100);
  r->setEndRadius(20);
  r->setRotatePerSecond(90);
  r->setAngle(0);
  run(r, 1.0f);
  ASSERT_EQ(r->getParticleCount(), 1u);
  // Only the distance from the centre is compared, so the 90 degrees turned in that second do not
  // matter. One second is half the life of 2, which puts the radius at 100 - 80 / 2 = 60.
  const Vec2 p = r->drawnPosition(0);
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 60.0f, 1.5f) << "half way from 100 to 20";
  // Mode-bound parameters are refused in the other mode.
  r->setSpeed(5);
  EXPECT_EQ(r->getSpeed(), 0.0f);
  g->setStartRadius(5);
  EXPECT_EQ(g->getStartRadius(), 0.0f);
}

TEST(ParticleSystem, PositionTypesDecideWhatParticlesFollow) {
  using PT = ParticleSystem::PositionType;
  // A still particle emitted at the origin; then the system moves by (50, 0)
  // and its parent by (0, 30).
  struct Case {
    PT type;
    // Where the particle is drawn in the system's own space. The system ends at (50, 30) in the
    // world: a FREE particle stays at the world origin, so (-50, -30); a RELATIVE one follows the
    // parent but not the system's own move, so (-50, 0); a GROUPED one follows both.
    Vec2 drawn;
  } cases[] = {{PT::FREE, Vec2(-50, -30)}, {PT::RELATIVE, Vec2(-50, 0)}, {PT::GROUPED, Vec2(0, 0)}};
  for (const Case& c : cases) {
    Node* parent = Node::create();
    // With a rate of 0 the only particle is the one added by hand, so index 0 is known to be it.
    ParticleSystemQuad* p = plainSystem(1, 0, 10);
    p->setPositionType(c.type);
    parent->addChild(p);
    // Must come after addChild and before the moves: the particle has to be born at the origin,
    // under this parent, for the moves to separate the types.
    p->addParticles(1);
    p->setPosition(50, 0);
    parent->setPosition(0, 30);
    // The drawn position is read after an update, so that it takes in the two moves.
    p->update(kStep);
    EXPECT_NEAR(p->drawnPosition(0).x, c.drawn.x, 1e-3f) << static_cast<int>(c.type);
    EXPECT_NEAR(p->drawnPosition(0).y, c.drawn.y, 1e-3f) << static_cast<int>(c.type);
  }
}

TEST(ParticleSystem, ColourSizeAndSpinGoFromStartToEnd) {
  setRandomSeed(3);
  ParticleSystemQuad* p = plainSystem(1, 1000, 2);
  p->setStartColor(Color4F(1, 0, 0, 1));
  p->setEndColor(Color4F(0, 0, 1, 1));
  p->setStartSize(10);
  p->setEndSize(30);
  p->setStartSpin(0);
  p->setEndSpin(180);
  // Half of the 2 second life, so each value should be midway: red and blue at 0.5, size 20
  // between 10 and 30, rotation 90 between 0 and 180.
  run(p, 1.0f);
  const ParticleData& d = p->getParticleData();
  ASSERT_EQ(p->getParticleCount(), 1u);
  EXPECT_NEAR(d.colorR[0], 0.5f, 0.02f);
  EXPECT_NEAR(d.colorB[0], 0.5f, 0.02f);
  EXPECT_NEAR(d.size[0], 20.0f, 0.3f);
  EXPECT_NEAR(d.rotation[0], 90.0f, 2.0f);
  // Turned a quarter clockwise: the top-right corner is now below the bottom-left one.
  EXPECT_NEAR(p->getQuads()[0].tr.vertices.y - p->getQuads()[0].bl.vertices.y, -20.0f, 1.0f);
}

TEST(ParticleSystem, CountsAndTotalsAreBoundsChecked) {
  // A rate of 0 and a life of 5 seconds: the nine updates below take 0.15 seconds, so only the
  // steps themselves change the count.
  ParticleSystemQuad* p = plainSystem(10, 0, 5);
  // The steps act on one system in order, each starting from what the one before left, so moving
  // or dropping one changes the numbers expected after it.
  struct Step {
    std::function<void()> act;
    int total;
    unsigned int count;
  } steps[] = {
      {[&] { p->addParticles(4); }, 10, 4},
      {[&] { p->addParticles(-3); }, 10, 4},
      {[&] { p->addParticles(1000000); }, 10, 10},
      {[&] { p->setTotalParticles(-1); }, 10, 10},
      {[&] { p->setTotalParticles(ParticleSystem::kMaxParticles + 1); }, 10, 10},
      {[&] { p->setTotalParticles(3); }, 3, 3},
      {[&] { p->setTotalParticles(50); }, 50, 3},
      {[&] { p->addParticles(100); }, 50, 50},
      {[&] { p->setTotalParticles(0); }, 0, 0},
  };
  // Adding 4, then -3 (ignored), then a million fills the total of 10. Two totals out of range
  // change nothing, 3 cuts the living to 3, 50 makes room without adding any, 100 more fill up to
  // 50, and a total of 0 empties the system.
  for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
    steps[i].act();
    // The quads are compared with the count after an update, which brings them in line with the
    // changed particles.
    p->update(kStep);
    EXPECT_EQ(p->getTotalParticles(), steps[i].total) << "step " << i;
    EXPECT_EQ(p->getParticleCount(), steps[i].count) << "step " << i;
    EXPECT_EQ(p->getQuads().size(), steps[i].count) << "step " << i;
  }
  EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(-5), nullptr);
  EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(ParticleSystem::kMaxParticles + 1), nullptr);
  // A number that names no mode is refused. This system was never given a mode, so what is read
  // back is the one it started with; the same goes for the position type below.
  p->setEmitterMode(static_cast<ParticleSystem::Mode>(7));
  EXPECT_EQ(p->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
  p->setPositionType(static_cast<ParticleSystem::PositionType>(-1));
  EXPECT_EQ(p->getPositionType(), ParticleSystem::PositionType::FREE);
}

TEST(ParticleSystem, AFiniteDurationEndsEmissionAndAutoRemoveTakesItOut) {
  setRandomSeed(5);
  Scene* scene = Scene::create();
  ParticleSystemQuad* p = plainSystem(100, 50, 0.5f);
  p->setDuration(0.5f);
  p->setAutoRemoveOnFinish(true);
  scene->addChild(p);
  // Emission ends at 0.5 seconds, but particles born in its last tenths live 0.5 seconds more. At
  // 0.6 the system is therefore inactive and not yet empty.
  run(p, 0.6f);
  EXPECT_FALSE(p->isActive());
  EXPECT_GT(p->getParticleCount(), 0u);
  // The scene drops the system during the next run, so the test needs a reference of its own to
  // read it afterwards.
  p->retain();
  // This brings the time to 1.6 seconds, past the 1.0 at which the last particle dies.
  run(p, 1.0f);
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), nullptr);
  p->release();
}

TEST(ParticleSystem, PausedEmissionsEmitNothing) {
  ParticleSystemQuad* p = plainSystem(100, 50, 10);
  p->pauseEmissions();
  run(p, 1.0f);
  EXPECT_TRUE(p->isPaused());
  EXPECT_EQ(p->getParticleCount(), 0u);
  p->resumeEmissions();
  run(p, 1.0f);
  // About 50, not 100: the second spent paused is not made up for when emission resumes.
  EXPECT_NEAR(static_cast<float>(p->getParticleCount()), 50.0f, 1.0f);
}

// A particle with no place is drawn nowhere (a quad of one point), never at
// NaN: a free system under a node of no area (no world-to-node transform),
// and a particle whose numbers overflow.
TEST(ParticleSystem, ParticlesWithNoPlaceAreDrawnAsOnePoint) {
  struct Case {
    const char* name;
    ParticleSystem::PositionType type;
    float parentScale;
    float speed;
  };
  const Case cases[] = {
      {"free, under a parent of scale 0", ParticleSystem::PositionType::FREE, 0, 10},
      {"grouped, moving at the largest speed", ParticleSystem::PositionType::GROUPED, 1,
       std::numeric_limits<float>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRandomSeed(8);
    Node* parent = Node::create();
    parent->setScale(c.parentScale);
    ParticleSystemQuad* p = plainSystem(20, 100, 10);
    p->setPositionType(c.type);
    p->setSpeed(c.speed);
    // Spreads the directions all the way round, so coordinates of both signs are pushed to their
    // limits.
    p->setAngleVar(180);
    parent->addChild(p);
    run(p, 0.5f);
    // Without living particles the loop over the quads would pass without checking anything.
    ASSERT_GT(p->getParticleCount(), 0u);
    // A particle with no place still has its quad; leaving it out would break the match between
    // quads and particles.
    EXPECT_EQ(p->getQuads().size(), p->getParticleCount());
    for (const V3F_C4B_T2F_Quad& q : p->getQuads())
      for (const V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr})
        ASSERT_TRUE(std::isfinite(v->vertices.x) && std::isfinite(v->vertices.y));
  }
}

// Numbers a system cannot use are refused where they are set (the value is
// kept, with a log line naming the setter).
TEST(ParticleSystem, SettersRefuseNumbersThatAreNotFinite) {
  struct Setter {
    // Also the text looked for in the log line, so it must be spelt as the setter is.
    const char* name;
    std::function<void(ParticleSystem*, float)> set;
    // Reads back the same component that set writes. The vector and colour setters get one bad
    // component among good ones, so one is enough to refuse the whole value.
    std::function<float(ParticleSystem*)> get;
  };
  const Setter setters[] = {
      {"setLife", [](ParticleSystem* p, float v) { p->setLife(v); }, [](ParticleSystem* p) { return p->getLife(); }},
      {"setDuration", [](ParticleSystem* p, float v) { p->setDuration(v); },
       [](ParticleSystem* p) { return p->getDuration(); }},
      {"setAngleVar", [](ParticleSystem* p, float v) { p->setAngleVar(v); },
       [](ParticleSystem* p) { return p->getAngleVar(); }},
      {"setStartSize", [](ParticleSystem* p, float v) { p->setStartSize(v); },
       [](ParticleSystem* p) { return p->getStartSize(); }},
      {"setEndSpinVar", [](ParticleSystem* p, float v) { p->setEndSpinVar(v); },
       [](ParticleSystem* p) { return p->getEndSpinVar(); }},
      {"setSpeed", [](ParticleSystem* p, float v) { p->setSpeed(v); }, [](ParticleSystem* p) { return p->getSpeed(); }},
      {"setPosVar", [](ParticleSystem* p, float v) { p->setPosVar(Vec2(1, v)); },
       [](ParticleSystem* p) { return p->getPosVar().y; }},
      {"setGravity", [](ParticleSystem* p, float v) { p->setGravity(Vec2(v, 1)); },
       [](ParticleSystem* p) { return p->getGravity().x; }},
      {"setStartColor", [](ParticleSystem* p, float v) { p->setStartColor(Color4F(1, 1, v, 1)); },
       [](ParticleSystem* p) { return p->getStartColor().b; }},
  };
  for (const Setter& s : setters) {
    ParticleSystemQuad* p = plainSystem(10, 5, 2);
    // A good value first, different from what a refusal could be mistaken for, so the checks below
    // see that it was kept.
    s.set(p, 0.5f);
    for (float bad : {NAN, INFINITY, -INFINITY}) {
      std::vector<std::string> lines;
      setLogSink([&](const std::string& line) { lines.push_back(line); });
      s.set(p, bad);
      // The sink refers to the local list, so it is taken away before the list goes out of scope,
      // and before the ASSERT below, which may leave the test early.
      setLogSink(nullptr);
      EXPECT_EQ(s.get(p), 0.5f) << s.name << "(" << bad << ") is refused";
      ASSERT_EQ(lines.size(), 1u) << s.name;
      EXPECT_NE(lines[0].find(s.name), std::string::npos) << lines[0];
    }
  }
  // Without an emission rate a file's is the total over the life, within a float.
  ValueMap shortLived{{"maxParticles", Value(100)}, {"particleLifespan", Value(1e-40f)}};
  // 100 particles over a life of 1e-40 seconds would be 1e42 a second, more than a float holds, so
  // the rate ends at the largest float and not at infinity.
  ParticleSystemQuad* p = ParticleSystemQuad::create(shortLived);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getEmissionRate(), std::numeric_limits<float>::max());
}

// Particle files: texture embedded (base64 of a gzip-packed PNG), beside the
// file, and a radius-mode file.
TEST(ParticleFiles, LoadWithTheirTextures) {
  struct FileCase {
    const char* file;
    int width, height;
    ParticleSystem::Mode mode;
  } cases[] = {
      {"embedded.plist", 8, 4, ParticleSystem::Mode::GRAVITY},
      {"with_file.plist", 2, 2, ParticleSystem::Mode::GRAVITY},
      {"radius.plist", 2, 2, ParticleSystem::Mode::RADIUS},
  };
  for (const FileCase& c : cases) {
    setRandomSeed(11);
    ParticleSystemQuad* p = ParticleSystemQuad::create(kData + c.file);
    ASSERT_NE(p, nullptr) << c.file;
    ASSERT_NE(p->getTexture(), nullptr) << c.file;
    EXPECT_EQ(p->getTexture()->getPixelsWide(), c.width) << c.file;
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), c.height) << c.file;
    // The three files agree on everything from here but the mode: 40 particles living 2 seconds,
    // which makes the rate 40 / 2 = 20 a second.
    EXPECT_EQ(p->getTotalParticles(), 40);
    EXPECT_EQ(p->getEmitterMode(), c.mode);
    EXPECT_FLOAT_EQ(p->getLife(), 2.0f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 20.0f) << "total / life";
    EXPECT_FLOAT_EQ(p->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(p->getEndColor().a, 0.5f);
    EXPECT_EQ(p->getBlendFunc().src, 770u);
    EXPECT_EQ(p->getPosition(), Vec2(120, 80));
    EXPECT_EQ(p->getResourceFile(), FileUtils::getInstance()->fullPathForFilename(kData + c.file));
    // Longer than one life, so particles have died and been replaced by the time the count is
    // read.
    run(p, 3.0f);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_LE(p->getParticleCount(), 40u);
  }
  EXPECT_EQ(ParticleSystemQuad::create(kData + "missing.plist"), nullptr);
}

TEST(ParticleFiles, BrokenEmbeddedImagesAreRefused) {
  const std::string packs[] = {"not base64 !!", "H4sIAAAAAAAA", "aGVsbG8="};  // junk, cut-off gzip, no image
  for (const std::string& data : packs) {
    ValueMap dict{{"maxParticles", Value(10)}, {"textureImageData", Value(data)}};
    // Image data that cannot be used fails the whole system; it does not load without a texture.
    EXPECT_EQ(ParticleSystemQuad::create(dict), nullptr) << data;
  }
  // The counterpart: a dictionary that names no image at all is valid and gives a system with a
  // null texture.
  ValueMap plain{{"maxParticles", Value(10)}, {"particleLifespan", Value(1.0f)}};
  ParticleSystemQuad* p = ParticleSystemQuad::create(plain);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTexture(), nullptr);
}

TEST(ZipUtils, GzipAndZlibInflateAndBoundsHold) {
  std::vector<unsigned char> packed, out;
  // "hi\n" gzip-packed (made with Python's gzip, mtime 0).
  ASSERT_TRUE(base64Decode("H4sIAAAAAAACA8vI5AIAenpv7QMAAAA=", &packed));
  ASSERT_TRUE(inflateMemory(packed.data(), packed.size(), &out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "hi\n");
  // The text unpacks to 3 bytes, one more than the limit of 2 passed here.
  EXPECT_FALSE(inflateMemory(packed.data(), packed.size(), &out, 2)) << "bigger than allowed";
  // Gzip ends in a checksum and a length of 4 bytes each, so this cuts off the length alone: the
  // data is whole, yet the stream counts as unfinished.
  EXPECT_FALSE(inflateMemory(packed.data(), packed.size() - 4, &out)) << "truncated";
  ASSERT_TRUE(base64Decode("eJzLyOQCAAIXANw=", &packed));  // zlib of "hi\n"
  // The same call as for gzip; nothing tells it which of the two wrappers to expect.
  ASSERT_TRUE(inflateMemory(packed.data(), packed.size(), &out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "hi\n");
  // Padding may only stand at the end, and a single character carries 6 bits, too few for one
  // byte.
  EXPECT_FALSE(base64Decode("ab=c", &out));
  EXPECT_FALSE(base64Decode("a", &out));
}

TEST(ParticlePresets, EveryPresetEmitsWithinItsTotal) {
  using Maker = std::function<ParticleSystemQuad*()>;
  const std::pair<const char*, Maker> presets[] = {
      {"fire", [] { return ParticleFire::create(); }},
      {"fireworks", [] { return ParticleFireworks::create(); }},
      {"sun", [] { return ParticleSun::create(); }},
      {"galaxy", [] { return ParticleGalaxy::create(); }},
      {"flower", [] { return ParticleFlower::create(); }},
      {"meteor", [] { return ParticleMeteor::create(); }},
      {"spiral", [] { return ParticleSpiral::create(); }},
      {"explosion", [] { return ParticleExplosion::create(); }},
      {"smoke", [] { return ParticleSmoke::create(); }},
      {"snow", [] { return ParticleSnow::create(); }},
      {"rain", [] { return ParticleRain::create(); }},
      {"small smoke", [] { return ParticleSmoke::createWithTotalParticles(5); }},
  };
  for (const auto& preset : presets) {
    setRandomSeed(2);
    ParticleSystemQuad* p = preset.second();
    ASSERT_NE(p, nullptr) << preset.first;
    unsigned int most = 0;
    // The peak is kept, not the last count, so a preset that has burnt out within the 2 seconds
    // still shows that it emitted.
    run(p, 2.0f, [&] { most = std::max(most, p->getParticleCount()); });
    EXPECT_GT(most, 0u) << preset.first;
    EXPECT_LE(most, static_cast<unsigned int>(p->getTotalParticles())) << preset.first;
  }
  EXPECT_EQ(ParticleFire::createWithTotalParticles(0), nullptr);
}

TEST(ParticleBatchNode, CapacitiesAndIndicesAreChecked) {
  EXPECT_EQ(ParticleBatchNode::createWithTexture(nullptr, -1), nullptr);
  EXPECT_EQ(ParticleBatchNode::createWithTexture(nullptr, static_cast<int>(TextureAtlas::kMaxCapacity) + 1), nullptr);
  EXPECT_EQ(ParticleBatchNode::create(kData + "missing.png"), nullptr);
  ParticleBatchNode* batch = ParticleBatchNode::create(kData + "dot_2x2.png");
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 500);

  setRandomSeed(4);
  // With no emission, the counts are exactly the 3 and 5 added by hand, which fixes the atlas
  // layout checked below.
  ParticleSystemQuad* a = plainSystem(10, 0, 10);
  ParticleSystemQuad* b = plainSystem(10, 0, 10);
  a->addParticles(3);
  b->addParticles(5);
  a->update(kStep);
  b->update(kStep);
  batch->addChild(a);
  batch->addChild(b);
  batch->addChild(Node::create());  // not a particle system: refused
  EXPECT_EQ(batch->getChildrenCount(), 2);
  EXPECT_EQ(a->getBatchNode(), batch);
  // Neither system had a texture of its own; being added gave them the batch node's.
  EXPECT_EQ(a->getTexture(), batch->getTexture());
  batch->updateAtlas();
  // The systems lie one behind the other in the atlas: a takes quads 0 to 2 and b takes 3 to 7, so
  // b starts at 3 and the total is 8.
  EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 8);
  EXPECT_EQ(b->getAtlasIndex(), 3);
  // One below the first index, one past the last quad, and one far outside.
  for (int bad : {-1, 8, 1 << 30}) {
    batch->disableParticle(bad);
    // 8 is the place right behind the last quad, so for inserting the out-of-range index tried is
    // 9.
    batch->insertChild(a, bad == 8 ? 9 : bad);
    batch->removeChildAtIndex(bad, true);
  }
  batch->insertChild(nullptr, 0);
  EXPECT_EQ(batch->getChildrenCount(), 2);
  // 7 is the last valid quad, b's fifth. Disabling it collapses its corners to the origin, so it
  // covers no area.
  batch->disableParticle(7);
  EXPECT_EQ(batch->getTextureAtlas()->getQuads()[7].tr.vertices, Vec3(0, 0, 0));
  // This index counts children, not quads: 0 is a, which loses its batch node as it leaves.
  batch->removeChildAtIndex(0, true);
  EXPECT_EQ(a->getBatchNode(), nullptr);
  // Only the batch node a system is a child of draws it: no other is kept (it
  // could go first).
  ParticleBatchNode* other = ParticleBatchNode::create(kData + "dot_2x2.png");
  a->setBatchNode(other);
  EXPECT_EQ(a->getBatchNode(), nullptr);
  // Clearing the batch node and setting it again works for b, because batch is still its parent;
  // for a, which has no parent now, the other node was refused.
  b->setBatchNode(nullptr);
  b->setBatchNode(batch);
  EXPECT_EQ(b->getBatchNode(), batch) << "its parent";
  batch->setTextureAtlas(nullptr);
  batch->updateAtlas();  // no atlas: nothing to fill
  batch->disableParticle(0);
  EXPECT_EQ(batch->getTextureAtlas(), nullptr);
}

// A system added while the batch node removes all its children (from a
// child's exit) goes with them and keeps no batch node: it draws on its own.
TEST(ParticleBatchNode, ASystemAddedWhileAllAreRemovedKeepsNoBatchNode) {
  ParticleBatchNode* batch = ParticleBatchNode::create(kData + "dot_2x2.png");
  ASSERT_NE(batch, nullptr);
  batch->retain();
  auto* leaving = new mirel2d_test::RunsOnExit<ParticleSystemQuad>();
  // Made with new, not by a factory, so the test must initialise it and give up its own reference
  // once the batch node holds one.
  ASSERT_TRUE(leaving->initWithTotalParticles(10));
  ParticleSystemQuad* late = plainSystem(10, 0, 10);
  // Keeps the system alive after the batch node lets go of it, for the checks and for its second
  // parent below.
  late->retain();
  leaving->then = [&] { batch->addChild(late); };
  batch->addChild(leaving);
  leaving->release();
  // The batch node is in no scene, so it is entered by hand; its children are then running and
  // leave through their exit, which calls the hook. The onExit below matches it.
  batch->onEnter();
  batch->removeAllChildren();
  // Counts both: the child whose exit ran the hook and the one added in the middle of the removal.
  EXPECT_EQ(batch->getChildrenCount(), 0);
  EXPECT_EQ(late->getParent(), nullptr);
  EXPECT_EQ(late->getBatchNode(), nullptr);
  batch->onExit();
  batch->release();
  Node* parent = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->getParent(), parent) << "a system of no batch node is a child like any other";
  late->release();
}

}  // namespace
