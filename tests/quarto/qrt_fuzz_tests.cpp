// A short deterministic fuzz pass: mutated scenes are read and, when
// accepted, their sequences are played; run under AddressSanitizer in CI.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "2d/Node.h"
#include "QuartoTestScenes.h"
#include "TestSupport.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "quarto/QRTAnimationManager.h"
#include "quarto/QRTReader.h"

namespace {

// Some fragments open a bracket or quote without closing it, so one insertion can unbalance the
// text. 1e308 is finite as a double but past any float. The last entry is the six characters of a
// JSON escape, not a NUL byte.
const char* const kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               ",",
                               ":",
                               "\"",
                               "\"class\"",
                               "\"Node\"",
                               "\"Sprite\"",
                               "\"children\": [",
                               "\"animated\"",
                               "\"0\"",
                               "-1",
                               "0",
                               "1e308",
                               "-1e308",
                               "1.5",
                               "null",
                               "true",
                               "\"\"",
                               "\"position\"",
                               "\"chainedSequenceId\": 0",
                               "\\u0000"};

// Makes one to four edits on its own copy. Everything comes from rng, so a fixed seed gives the
// same series of texts, and adding or reordering a draw changes all later ones.
std::string mutate(std::string s, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  // The empty check guards the modulo by s.size() below: cutting at position 0 leaves nothing to
  // edit.
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const size_t at = rng() % s.size();
    switch (rng() % 5) {
      case 0:
        s[at] = static_cast<char>(rng() % 256);
        break;
      case 1:
        s.erase(at, 1 + rng() % 16);
        break;
      case 2:
        s.insert(at, kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))]);
        break;
      case 3: {
        // Copies 1 to 64 characters, capped by what is left after at. Since at is below the size,
        // at least one is copied.
        const size_t len = std::min<size_t>(1 + rng() % 64, s.size() - at);
        s.insert(rng() % s.size(), s.substr(at, len));
        break;
      }
      default:
        s.resize(at);
    }
  }
  return s;
}

class ReaderFuzz : public mirel2d_test::EngineTest {};

TEST_F(ReaderFuzz, MutatedScenesAreReadOrRefusedAndAcceptedOnesPlay) {
  mirel2d::Director* director = mirel2d::Director::getInstance();
  mirelquarto::QRTAnimationManager::setSoundPlayer(nullptr);
  mirel2d_test::LogCapture quiet;
  // The seed is fixed, so run n has the same text each time; the deadline only decides how many
  // runs are reached.
  std::mt19937 rng(20261215);
  const std::string bases[] = {quarto_test::kTreeScene, quarto_test::kSmallScene};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int accepted = 0, runs = 0;
  // Shared objects made on first use (the loader library, caches) are there before counting.
  for (const std::string& base : bases) mirelquarto::QRTReader().readNodeGraphFromString(base, "warm-up", nullptr, {});
  director->getActionManager()->removeAllActions();
  mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
  // The baseline is taken after the warm-up, with no actions running and the pool empty. Each run
  // has to return to that same state before its count is compared.
  const long live = mirel2d::Ref::liveCount();
  for (; runs < 20000 && std::chrono::steady_clock::now() < deadline; ++runs) {
    const std::string text = mutate(bases[runs % 2], rng);
    auto* heap = new mirelquarto::QRTReader();
    mirelquarto::QRTReader& reader = *heap;
    mirel2d::Node* root = reader.readNodeGraphFromString(text, "fuzz", nullptr, mirel2d::Size(100, 100));
    if (root) {
      ++accepted;
      root->onEnter();
      mirelquarto::QRTAnimationManager* manager = reader.getAnimationManager();
      for (mirelquarto::QRTSequence* seq : manager->getSequences()) {
        manager->runAnimationsForSequenceIdTweenDuration(seq->getSequenceId(), 0.1f);
        // Eight steps of 0.05 s make 0.4 s, enough to pass the unmutated small scene's 0.1 s
        // sequence after its 0.1 s tween, while the tree's 1 s sequence is cut off midway.
        for (int f = 0; f < 8; ++f) director->getActionManager()->update(0.05f);
      }
      root->onExit();
      director->getActionManager()->removeAllActions();
    }
    // The reader is on the heap so that its end comes here, before the pool is emptied and the
    // objects are counted.
    heap->release();
    quiet.lines.clear();
    mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
    // Whatever was read is gone with the reader: no cycle keeps a tree alive.
    ASSERT_EQ(mirel2d::Ref::liveCount(), live) << "after run " << runs << " of:\n" << text;
  }
  // Keeps a slow machine from passing with hardly any text tried before the deadline.
  EXPECT_GT(runs, 100);
  EXPECT_GT(accepted, 0) << "some mutations keep the file valid";
}

}  // namespace
