// Async texture loads against teardown: the cache or the director goes away
// while the worker is still decoding. Nothing may crash or call back late
// (run under the ASan build too). A cache stopped or purged while its
// director lives answers every load once, with null for those it dropped.

#include <chrono>
#include <string>
#include <thread>

#include "asset_test_support.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace mirel2d;

namespace {

constexpr int kFiles = 6;

class TextureAsync : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // Big enough that decoding is still under way when the test tears down.
    for (int i = 0; i < kFiles; ++i)
      writePng(name(i), 512, 512, [i](int x, int y) { return static_cast<uint32_t>(x * 7 + y * 13 + i) | 0xffu; });
  }
  void TearDown() override {
    Director::destroyInstance();
    TextureCache::destroyInstance();
    AssetTest::TearDown();
  }
  static std::string name(int i) { return "big" + std::to_string(i) + ".png"; }

  // Queues every file (and one missing) on the cache; each callback counts.
  void loadAll(TextureCache* cache) {
    for (int i = 0; i < kFiles; ++i) cache->addImageAsync(name(i), [this](Texture2D*) { ++calls; });
    cache->addImageAsync("missing.png", [this](Texture2D*) { ++calls; });
  }
  // One frame of the current director, with time for the worker.
  static void frame() {
    Director::getInstance()->getScheduler()->update(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Long enough for any worker to finish.
  static void runFrames() {
    for (int i = 0; i < 60; ++i) frame();
  }
  static void waitFor(Texture2D*& loaded) {
    for (int i = 0; i < 1000 && !loaded; ++i) frame();
    EXPECT_NE(loaded, nullptr);
  }

  int calls = 0;
};

TEST_F(TextureAsync, DirectorHandsOutTheSharedCache) {
  EXPECT_EQ(Director::getInstance()->getTextureCache(), TextureCache::getInstance());
  Texture2D* loaded = nullptr;
  Director::getInstance()->getTextureCache()->addImageAsync(name(0), [&](Texture2D* t) { loaded = t; });
  waitFor(loaded);
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(name(0)), loaded);
}

TEST_F(TextureAsync, CacheDestroyedWithLoadsInFlightNeverCallsBack) {
  // At once, after a moment (results posted but not yet run), and repeatedly.
  const int waits[] = {0, 1, 5, 50, 0, 3, 0, 20};
  for (int wait : waits) {
    SCOPED_TRACE(wait);
    auto* cache = new TextureCache();
    loadAll(cache);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    cache->release();
    runFrames();
    EXPECT_EQ(calls, 0);
  }
}

TEST_F(TextureAsync, SharedCacheGoesWithItsDirector) {
  TextureCache* shared = Director::getInstance()->getTextureCache();
  loadAll(shared);
  Director::destroyInstance();  // the shared cache goes first
  runFrames();                  // a new director
  EXPECT_EQ(calls, 0);
}

TEST_F(TextureAsync, DirectorGoneBeforeASeparateCache) {
  auto* cache = new TextureCache();
  loadAll(cache);
  Director::destroyInstance();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  runFrames();  // a new director: results meant for the old one never arrive
  EXPECT_EQ(calls, 0);
  // The same file asked again, now for this director's frames.
  Texture2D* loaded = nullptr;
  cache->addImageAsync(name(0), [&](Texture2D* t) { loaded = t; });
  waitFor(loaded);
  EXPECT_EQ(calls, 0);
  cache->release();
  runFrames();
  EXPECT_EQ(calls, 0);
}

TEST_F(TextureAsync, StoppedCacheAnswersPendingLoadsOnceAndCanLoadAgain) {
  TextureCache* cache = TextureCache::getInstance();
  loadAll(cache);
  cache->waitForQuit();
  runFrames();
  EXPECT_EQ(calls, kFiles + 1);
  Texture2D* loaded = nullptr;
  cache->addImageAsync(name(1), [&](Texture2D* t) { loaded = t; });
  waitFor(loaded);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getPixelsWide(), 512);
}

// Whether the purge comes before any load ends, while results wait to be
// delivered, or after some were: each callback is called exactly once.
TEST_F(TextureAsync, PurgedCachedDataAnswersEveryLoadOnce) {
  struct Case {
    const char* name;
    int framesBefore;
    bool byScript;  // the cache's own waitForQuit rather than the director's purge
  };
  const Case cases[] = {{"at once", 0, false},
                        {"after a frame", 1, false},
                        {"after frames", 40, false},
                        {"stopped at once", 0, true},
                        {"stopped after frames", 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    int withTexture = 0;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (int i = 0; i < kFiles; ++i)
      cache->addImageAsync(name(i), [&](Texture2D* t) {
        ++calls;
        if (t) ++withTexture;
      });
    cache->addImageAsync("missing.png", [this](Texture2D* t) {
      ++calls;
      EXPECT_EQ(t, nullptr);
    });
    for (int i = 0; i < c.framesBefore; ++i) Director::getInstance()->getScheduler()->update(1.0f / 60);
    if (c.byScript) {
      cache->waitForQuit();
    } else {
      Director::getInstance()->purgeCachedData();
    }
    const int before = calls;
    for (int i = 0; i < 3; ++i) Director::getInstance()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(calls, kFiles + 1) << before << " answered before the purge";
    EXPECT_LE(withTexture, before);
  }
}

}  // namespace
