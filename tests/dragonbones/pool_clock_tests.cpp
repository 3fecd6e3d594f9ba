// Pools (order, limits, the release hook, type indexes), Transform and
// Matrix arithmetic, and the WorldClock.
#include <cfloat>
#include <cmath>
#include <set>

#include "Doubles.h"

using namespace dbtest;

namespace {

// Collects the objects the release hook reports, in the order of the calls. The hook is global and
// captures `this`, so one recorder at a time makes sense and it must not be copied or moved while
// installed.
struct HookRecorder {
  std::vector<BaseObject*> released;
  HookRecorder() {
    BaseObject::setReleaseHook([this](BaseObject* o) { released.push_back(o); });
  }
  // The hook goes before `released` is destroyed; a later returnToPool would otherwise push into a
  // dead vector. The limit for class 0, meaning every class, goes back to 5000 so that the limits
  // set by a test don't reach the next one.
  ~HookRecorder() {
    BaseObject::setReleaseHook(nullptr);
    BaseObject::setMaxCount(0, 5000);
  }
};

TEST(DragonBonesPool, TypeIndexesAreSmallAndDistinct) {
  const std::size_t indexes[] = {
      BoneData::getTypeIndex(),        SlotData::getTypeIndex(),
      SkinData::getTypeIndex(),        ArmatureData::getTypeIndex(),
      DragonBonesData::getTypeIndex(), AnimationData::getTypeIndex(),
      Armature::getTypeIndex(),        Bone::getTypeIndex(),
      Animation::getTypeIndex(),       AnimationState::getTypeIndex(),
      EventObject::getTypeIndex(),     RecordingSlot::getTypeIndex(),
  };
  std::set<std::size_t> seen;
  for (std::size_t i : indexes) {
    // Zero has to stay free: setMaxCount and clearPool read it as "every class", so a class with
    // index 0 could not be addressed alone.
    EXPECT_GE(i, 1u);
    EXPECT_LT(i, 64u);
    seen.insert(i);
  }
  // The set drops duplicates, so the sizes match only if all twelve indexes differ.
  EXPECT_EQ(seen.size(), sizeof(indexes) / sizeof(indexes[0]));
  EXPECT_EQ(BoneData::getTypeIndex(), BoneData::getTypeIndex());
  Armature* a = BaseObject::borrowObject<Armature>();
  EXPECT_EQ(a->getClassTypeIndex(), Armature::getTypeIndex());
  a->returnToPool();
}

TEST(DragonBonesPool, LastReturnedComesBackFirst) {
  const std::size_t type = BoneData::getTypeIndex();
  // Whatever earlier tests left in the pool goes, so the count of 2 below is `a` and `b` alone.
  BaseObject::clearPool(type);
  BoneData* a = BaseObject::borrowObject<BoneData>();
  BoneData* b = BaseObject::borrowObject<BoneData>();
  a->name = "a";
  a->returnToPool();
  b->returnToPool();
  b->returnToPool();  // twice: still one entry
  EXPECT_EQ(BaseObject::pooledCount(type), 2u);
  EXPECT_TRUE(a->name.empty());  // cleared on the way in
  // The pool works as a stack: `a` went in first and `b` last, so `b` comes out first. Equal
  // pointers also show that the objects are reused, not newly made.
  EXPECT_EQ(BaseObject::borrowObject<BoneData>(), b);
  EXPECT_EQ(BaseObject::borrowObject<BoneData>(), a);
  // Borrowing has to take the pooled mark off again, or the returns below would count as second
  // returns and be ignored.
  EXPECT_FALSE(a->isPooled());
  a->returnToPool();
  b->returnToPool();
}

TEST(DragonBonesPool, MaxCountsClearPoolAndTheReleaseHook) {
  HookRecorder hook;
  const std::size_t bones = BoneData::getTypeIndex();
  const std::size_t slots = SlotData::getTypeIndex();
  BaseObject::clearPool(0);
  EXPECT_EQ(BaseObject::pooledCount(bones), 0u);
  // Anything reported up to here is dropped, so the first comparison sees just the three returns.
  hook.released.clear();

  std::vector<BoneData*> made;
  // All three are borrowed before one is returned; returning inside this loop would hand out the
  // same object each time.
  for (int i = 0; i < 3; ++i) made.push_back(BaseObject::borrowObject<BoneData>());
  for (BoneData* b : made) b->returnToPool();
  // A return that ends in the pool is reported too, in the order of the returns.
  EXPECT_EQ(hook.released, (std::vector<BaseObject*>(made.begin(), made.end())));
  EXPECT_EQ(BaseObject::pooledCount(bones), 3u);

  // Lowering the limit deletes the surplus, newest first, and reports it.
  hook.released.clear();
  // The pool holds made[0], made[1], made[2] from oldest to newest. A limit of 1 drops made[2],
  // then made[1], and keeps made[0]. The dropped pointers may be compared from here on but not
  // read.
  BaseObject::setMaxCount(bones, 1);
  EXPECT_EQ(BaseObject::pooledCount(bones), 1u);
  EXPECT_EQ(hook.released, (std::vector<BaseObject*>{made[2], made[1]}));
  // At the limit a returned object is deleted; the hook still hears of it.
  BoneData* extra = BaseObject::borrowObject<BoneData>();
  // The first borrow took the one pooled object, so this one is new. Returning `extra` fills the
  // pool to its limit of 1, and `another` then finds no room.
  BoneData* another = BaseObject::borrowObject<BoneData>();
  extra->returnToPool();
  hook.released.clear();
  another->returnToPool();
  EXPECT_EQ(hook.released, std::vector<BaseObject*>{another});
  EXPECT_EQ(BaseObject::pooledCount(bones), 1u);

  // clearPool of one class leaves the others; 0 clears them all.
  SlotData* slot = BaseObject::borrowObject<SlotData>();
  slot->returnToPool();
  BaseObject::clearPool(bones);
  EXPECT_EQ(BaseObject::pooledCount(bones), 0u);
  EXPECT_EQ(BaseObject::pooledCount(slots), 1u);
  BaseObject::clearPool(0);
  EXPECT_EQ(BaseObject::pooledCount(slots), 0u);

  // The default limit for every class.
  BaseObject::setMaxCount(0, 0);
  // With a limit of 0 borrowing still works, but the return deletes the object, so `gone` must not
  // be used after it.
  SlotData* gone = BaseObject::borrowObject<SlotData>();
  gone->returnToPool();
  EXPECT_EQ(BaseObject::pooledCount(slots), 0u);
}

TEST(DragonBonesGeometry, TransformArithmetic) {
  // The result lies above -PI and up to PI inclusive, which is why -PI becomes PI while PI stays.
  // 3.5 PI needs two full turns taken off: 3.5 PI - 4 PI = -0.5 PI.
  struct Case {
    float in, out;
  } cases[] = {{0.f, 0.f}, {PI, PI}, {-PI, PI}, {4.f, 4.f - 2.f * PI}, {3.5f * PI, -0.5f * PI}, {-4.f, 2.f * PI - 4.f}};
  for (const auto& c : cases) EXPECT_NEAR(Transform::normalizeRadian(c.in), c.out, 1e-5f) << c.in;

  Transform t;
  t.skewX = 0.5f;
  t.skewY = 0.2f;
  // Both skews turn by the same amount, which keeps the shear: skewY goes from 0.2 to 1, a change
  // of 0.8, so skewX goes from 0.5 to 1.3.
  t.setRotation(1.f);
  EXPECT_FLOAT_EQ(t.skewY, 1.f);
  EXPECT_FLOAT_EQ(t.skewX, 1.3f);
  EXPECT_FLOAT_EQ(t.getRotation(), 1.f);

  const Transform samples[] = {
      {1.f, 2.f, 0.3f, 0.3f, 2.f, 0.5f},
      {-5.f, 7.f, 0.4f, -0.2f, 1.f, 3.f},
      {0.f, 0.f, 0.f, PI * 0.5f, 1.f, 1.f},
  };
  for (const Transform& s : samples) {
    // The round trip is judged by the matrices, not the transforms, because different angles and
    // scales can describe the same matrix.
    Matrix m, back;
    s.toMatrix(m);
    Transform r;
    r.fromMatrix(m).toMatrix(back);
    for (auto pair : {std::make_pair(m.a, back.a), std::make_pair(m.b, back.b), std::make_pair(m.c, back.c),
                      std::make_pair(m.d, back.d), std::make_pair(m.tx, back.tx), std::make_pair(m.ty, back.ty)})
      EXPECT_NEAR(pair.first, pair.second, 1e-5f);
    Matrix inverse = m;
    inverse.invert();
    Matrix product = m;
    product.concat(inverse);
    EXPECT_NEAR(product.a, 1.f, 1e-5f);
    EXPECT_NEAR(product.b, 0.f, 1e-5f);
    EXPECT_NEAR(product.tx, 0.f, 1e-4f);
    EXPECT_NEAR(product.ty, 0.f, 1e-4f);
  }
  // a * d - b * c is 0 here, so dividing by the determinant would give infinities or NaN.
  Matrix singular{0.f, 0.f, 0.f, 0.f, 3.f, 4.f};
  singular.invert();
  EXPECT_FLOAT_EQ(singular.a, 1.f);  // no inverse: identity, never NaN

  Matrix m;
  Transform{0.f, 0.f, PI * 0.5f, PI * 0.5f, 1.f, 1.f}.toMatrix(m);
  float x, y;
  m.transformPoint(1.f, 0.f, x, y);
  EXPECT_NEAR(x, 0.f, 1e-6f);
  EXPECT_NEAR(y, 1.f, 1e-6f);  // y down: a quarter turn takes +x to +y
}

TEST(DragonBonesClock, AdvancesArmaturesAndClocks) {
  HeroWorld world;
  Armature* a = world.factory.buildArmature("hero");
  Armature* b = world.factory.buildArmature("hero");
  AnimationState* sa = a->getAnimation()->play("walk");
  AnimationState* sb = b->getAnimation()->play("walk");
  WorldClock outer, inner;
  outer.add(a);
  // `outer` holds `a` and `inner`, and `inner` holds `b`, so a step of `outer` reaches `b` through
  // `inner`. contains() looks at direct members only, hence the false for `b`.
  outer.add(&inner);
  inner.add(b);
  EXPECT_TRUE(outer.contains(a));
  EXPECT_FALSE(outer.contains(nullptr));
  EXPECT_FALSE(outer.contains(b));

  // A negative or NaN step is dropped whole: neither the clock nor the animation moves.
  outer.advanceTime(-1.f);
  outer.advanceTime(NAN);
  EXPECT_FLOAT_EQ(outer.time, 0.f);
  EXPECT_FLOAT_EQ(sa->getCurrentTime(), 0.f);

  outer.timeScale = 2.f;
  // The step is scaled once and handed down: 0.1 * 2 = 0.2 for `outer`, for `a`, and for `inner`
  // with what it holds.
  outer.advanceTime(0.1f);
  EXPECT_FLOAT_EQ(outer.time, 0.2f);
  EXPECT_NEAR(sa->getCurrentTime(), 0.2f, 1e-6f);
  EXPECT_NEAR(sb->getCurrentTime(), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(inner.time, 0.2f);

  outer.timeScale = -1.f;
  // Unlike a negative step, a negative scale still moves time forward: 0.2 + 0.1 = 0.3.
  outer.advanceTime(0.1f);
  EXPECT_NEAR(outer.time, 0.3f, 1e-6f);  // the absolute value counts

  // Clocks that would hold each other are refused; moving an armature takes it off its clock.
  {
    LogCapture log;
    // `outer` already holds `inner`; the reverse link would make an advance call itself without
    // end. The refusal writes one log line.
    inner.add(&outer);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  inner.add(a);
  EXPECT_FALSE(outer.contains(a));
  EXPECT_EQ(a->getClock(), &inner);

  // A listener removing another armature mid-advance is safe.
  outer.timeScale = 1.f;
  // `inner` lists `b` before `a`, so the handler removes an entry the running walk has not reached
  // yet. `b` stands at 0.3, and the step of 0.3 takes it to 0.6, past the events.
  world.factory.displayOf(b)->onEvent = [&](EventObject*) { inner.remove(a); };
  outer.advanceTime(0.3f);  // crosses b's events at 0.5
  EXPECT_FALSE(inner.contains(a));

  // A disposed armature leaves its clock.
  inner.add(a);
  a->dispose();
  EXPECT_FALSE(inner.contains(a));
  // Clearing `outer` lets go of `inner` but does not reach into it: `b` stays on `inner` until
  // that is cleared itself.
  outer.clear();
  EXPECT_EQ(inner.getClock(), nullptr);
  EXPECT_EQ(b->getClock(), &inner);
  inner.clear();
  EXPECT_EQ(b->getClock(), nullptr);
  b->dispose();
}

// A scale no step can take is no step (the clock's time and what it holds
// keep numbers); a huge one counts up to the largest float.
TEST(DragonBonesClock, ScalesNoStepCanTakeAreNoStep) {
  HeroWorld world;
  Armature* a = world.factory.buildArmature("hero");
  AnimationState* state = a->getAnimation()->play("walk");
  WorldClock outer, inner;
  outer.add(&inner);
  inner.add(a);
  for (float scale : {NAN, INFINITY, -INFINITY}) {
    outer.timeScale = scale;
    outer.advanceTime(0.1f);
    // An exact comparison also catches NaN, which equals nothing, not even itself.
    EXPECT_EQ(outer.time, 0.f) << scale;
    EXPECT_EQ(inner.time, 0.f) << scale;
    EXPECT_EQ(state->getCurrentTime(), 0.f) << scale;
  }
  // The first step gives 3e38, still below FLT_MAX (about 3.4e38). The second would give 6e38,
  // which a float can't hold, so the time stops at FLT_MAX in both clocks.
  outer.timeScale = 1e38f;
  outer.advanceTime(3.f);
  outer.advanceTime(3.f);
  EXPECT_EQ(outer.time, FLT_MAX);
  EXPECT_EQ(inner.time, FLT_MAX);
  EXPECT_TRUE(std::isfinite(state->getCurrentTime()));
  inner.remove(a);
  a->dispose();
}

TEST(DragonBonesClock, AClockGoneLeavesTheClockHoldingIt) {
  WorldClock outer;
  const IAnimatable* gone = nullptr;
  {
    WorldClock inner;
    outer.add(&inner);
    gone = &inner;
    EXPECT_TRUE(outer.contains(gone));
  }
  // `gone` dangles now and may only be compared. Had `inner` stayed listed after its destruction,
  // the advance below would call into a dead object.
  EXPECT_FALSE(outer.contains(gone));
  outer.advanceTime(0.1f);
}

}  // namespace
