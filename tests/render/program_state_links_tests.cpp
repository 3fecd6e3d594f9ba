// Links between program states, programs, nodes and render states without a
// GL context: shared states stay their program's across program churn (and
// address reuse), states and programs nothing uses go, node bindings read
// null once the node is gone, and render-state parents never form a loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "2d/Node.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Material.h"

using namespace mirel2d;

namespace {

// Shared by all CountedProgram objects, so a test sets it to zero before each part it counts.
int s_programsGone = 0;

// A program whose end is counted.
class CountedProgram : public GLProgram {
 public:
  ~CountedProgram() override { ++s_programsGone; }
};

class SharedProgramStates : public ::testing::Test {
 protected:
  // The table of shared states is static and outlives each test, so it is emptied before and after
  // to keep one test's states out of another's counts and lookups.
  void SetUp() override {
    GLProgramState::purgeSharedStates();
    s_programsGone = 0;
  }
  void TearDown() override { GLProgramState::purgeSharedStates(); }
};

TEST_F(SharedProgramStates, AStateGivenAnotherProgramIsNeverHandedOutForTheFirst) {
  GLProgram* first = new GLProgram();
  GLProgram* second = new GLProgram();
  GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(first);
  ASSERT_NE(shared, nullptr);
  // The test's own reference keeps this state readable after the table has given out a different
  // one for the first program.
  shared->retain();
  shared->setGLProgram(second);
  // The lookup must go by the program a state has now, not the one it was made for: shared has
  // moved to second, so first needs a new state.
  GLProgramState* again = GLProgramState::getOrCreateWithGLProgram(first);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, shared);
  EXPECT_EQ(again->getGLProgram(), first);
  EXPECT_EQ(shared->getGLProgram(), second) << "the state kept by its holder is left as it is";
  // A shared state left with no program is no program's.
  again->setGLProgram(nullptr);
  GLProgramState::releaseUnusedSharedStates();
  GLProgramState* third = GLProgramState::getOrCreateWithGLProgram(first);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->getGLProgram(), first);
  shared->release();
  first->release();
  second->release();
}

// Programs made and dropped one after another land at each other's
// addresses (always in the release build): a state left at a dead program's
// address is never the new program's.
TEST_F(SharedProgramStates, ProgramsMadeAtADeadProgramsAddressGetStatesOfTheirOwn) {
  std::vector<GLProgram*> others;
  int reused = 0;
  for (int round = 0; round < 16; ++round) {
    GLProgram* doomed = new GLProgram();
    // Kept as an integer because the pointer may not be used once the program is freed, not even
    // for a comparison.
    const auto address = reinterpret_cast<uintptr_t>(doomed);
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(doomed);
    ASSERT_NE(shared, nullptr);
    // Made while doomed is still alive, so it cannot sit at the same address. The test keeps its
    // reference to the end, so no later fresh program can land there either.
    GLProgram* other = new GLProgram();
    others.push_back(other);
    // Moves the state off doomed, which leaves the test's own reference as the last one and lets
    // the release below free the program.
    shared->setGLProgram(other);
    doomed->release();  // held by nothing now: freed
    GLProgram* fresh = new GLProgram();
    if (reinterpret_cast<uintptr_t>(fresh) == address) ++reused;
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(fresh);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), fresh) << "round " << round;
    fresh->release();
  }
  // How often an address comes back depends on the allocator, so the number is recorded and not
  // asserted; the check on each state holds either way.
  RecordProperty("address_reused", reused);
  GLProgramState::purgeSharedStates();
  for (GLProgram* p : others) p->release();
}

TEST_F(SharedProgramStates, StatesAndProgramsNothingUsesGoAfterAFrame) {
  struct Case {
    const char* what;
    // Takes the extra reference of the case, and letGo gives back exactly that one. The gone flag
    // says whether the first sweep should already free the program.
    std::function<void(GLProgram*, GLProgramState*)> hold;  // what else holds them, if anything
    std::function<void(GLProgram*, GLProgramState*)> letGo;
    bool gone;
  };
  const Case cases[] = {
      {"held by nothing but the table", [](GLProgram*, GLProgramState*) {}, [](GLProgram*, GLProgramState*) {}, true},
      {"the program held elsewhere", [](GLProgram* p, GLProgramState*) { p->retain(); },
       [](GLProgram* p, GLProgramState*) { p->release(); }, false},
      {"the state held elsewhere", [](GLProgram*, GLProgramState* s) { s->retain(); },
       [](GLProgram*, GLProgramState* s) { s->release(); }, false},
      {"the program drawn by a node", [](GLProgram* p, GLProgramState*) { p->retain(); },
       [](GLProgram* p, GLProgramState*) { p->release(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s_programsGone = 0;
    auto* program = new CountedProgram();
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(program);
    ASSERT_NE(state, nullptr);
    c.hold(program, state);
    // A state holds its program and the table holds the state, so the two keep each other's entry
    // in use. The sweep has to see that nobody outside this pair has a reference.
    program->release();  // the state's reference is left, and what the case holds
    const size_t before = GLProgramState::getSharedStateCount();
    GLProgramState::releaseUnusedSharedStates();
    EXPECT_EQ(s_programsGone, c.gone ? 1 : 0);
    // The count before includes this case's state, so exactly one fewer is expected when it goes
    // and no change when something holds it.
    EXPECT_EQ(GLProgramState::getSharedStateCount(), before - (c.gone ? 1 : 0));
    if (!c.gone) {
      // The program is still alive at this point, either through the case's own reference or
      // through the state that the case holds, so it can be used for a lookup.
      EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), state) << "still the program's shared state";
      c.letGo(program, state);
      GLProgramState::releaseUnusedSharedStates();
      EXPECT_EQ(s_programsGone, 1) << "gone once nothing holds it";
    }
  }
  // Five effects made and dropped leave no program behind.
  s_programsGone = 0;
  const size_t base = GLProgramState::getSharedStateCount();
  // Each round drops its program and sweeps at once, so the table never grows beyond one extra
  // state, and the total of five shows that none was missed.
  for (int level = 0; level < 5; ++level) {
    auto* effect = new CountedProgram();
    ASSERT_NE(GLProgramState::getOrCreateWithGLProgram(effect), nullptr);
    effect->release();
    GLProgramState::releaseUnusedSharedStates();
  }
  EXPECT_EQ(s_programsGone, 5);
  EXPECT_EQ(GLProgramState::getSharedStateCount(), base);
}

TEST(ProgramStateNodeBinding, ReadsNullOnceTheNodeIsGoneWhateverStateItMovedTo) {
  struct Case {
    const char* what;
    std::function<void(Node*, GLProgramState*, GLProgramState*)> steps;
  };
  const Case cases[] = {
      {"the node's own state", [](Node* n, GLProgramState* a, GLProgramState*) { n->setGLProgramState(a); }},
      {"moved to another state",
       [](Node* n, GLProgramState* a, GLProgramState* b) {
         n->setGLProgramState(a);
         n->setGLProgramState(b);
       }},
      {"never the node's state", [](Node*, GLProgramState*, GLProgramState*) {}},
      {"the state dropped by the node",
       [](Node* n, GLProgramState* a, GLProgramState*) {
         n->setGLProgramState(a);
         n->setGLProgramState(nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLProgram* program = new GLProgram();
    GLProgramState* a = GLProgramState::create(program);
    GLProgramState* b = GLProgramState::create(program);
    ASSERT_TRUE(a && b);
    // The test's own references keep both states readable after the node, which may take up and
    // drop either of them, is gone.
    a->retain();
    b->retain();
    Node* node = new Node();
    a->setNodeBinding(node);
    b->setNodeBinding(node);
    c.steps(node, a, b);
    // Changing which state the node uses must not undo a binding set by hand; in the last case the
    // node has already dropped this state and the binding still stands.
    EXPECT_EQ(a->getNodeBinding(), node);
    // This is the node's last reference, so the bindings do not keep it alive. Both states must
    // read null, including the one the node never used or has moved away from.
    node->release();
    EXPECT_EQ(a->getNodeBinding(), nullptr);
    EXPECT_EQ(b->getNodeBinding(), nullptr);
    // Bound again, then to another node, then to none.
    Node* other = new Node();
    a->setNodeBinding(other);
    // The copy is made while the original is bound, and only the original is unbound by hand.
    // Whatever binding the copy carries must read null once the other node is gone.
    GLProgramState* copy = a->clone();
    a->setNodeBinding(nullptr);
    other->release();
    EXPECT_EQ(a->getNodeBinding(), nullptr);
    EXPECT_EQ(copy->getNodeBinding(), nullptr);
    a->release();
    b->release();
    program->release();
  }
}

TEST(RenderStateParents, ALevelOrOneBelowItIsNeverItsParent) {
  GLProgram* program = new GLProgram();
  GLProgramState* state = GLProgramState::create(program);
  // The state keeps its own reference to the program, so the test can give its one up at once.
  program->release();
  Material* material = Material::createWithGLStateProgram(state);
  ASSERT_NE(material, nullptr);
  Technique* technique = material->getTechnique();
  ASSERT_NE(technique, nullptr);
  Pass* pass = technique->getPassByIndex(0);
  ASSERT_NE(pass, nullptr);
  Material* other = Material::createWithGLStateProgram(state);
  ASSERT_NE(other, nullptr);
  struct Case {
    const char* what;
    RenderState* level;
    RenderState* parent;
    RenderState* parentAfter;
  };
  // The rows run in order on the same objects, so each starts from the parents the previous ones
  // left. A refused request leaves the old parent in place: the technique keeps its material. Once
  // other hangs under pass, the chain runs other, pass, technique, material, so putting material
  // under other would close a loop and is refused.
  const Case cases[] = {
      {"a material its own parent", material, material, nullptr},
      {"a material under its technique", material, technique, nullptr},
      {"a material under its pass", material, pass, nullptr},
      {"a technique under its pass", technique, pass, material},
      {"a pass its own parent", pass, pass, technique},
      {"a material under another's level", material, other->getTechnique(), other->getTechnique()},
      {"back to no parent", material, nullptr, nullptr},
      {"the other material under a pass of the first", other, pass, pass},
      {"the first under the other, now below it", material, other, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.level->setParent(c.parent);
    EXPECT_EQ(c.level->getParent(), c.parentAfter);
    // Every walk up ends.
    for (RenderState* start : {static_cast<RenderState*>(material), static_cast<RenderState*>(technique),
                               static_cast<RenderState*>(pass), static_cast<RenderState*>(other)}) {
      // Walks from each of the four levels, since a loop could be entered from any of them. With a
      // loop in the chain there would be no topmost level to stop at.
      RenderState* top = start->getTopmost(nullptr);
      EXPECT_EQ(top->getParent(), nullptr);
    }
    pass->bind(Mat4::IDENTITY);
  }
  // The last accepted link still has other under a pass of the first material, so it is undone
  // before the test ends.
  other->setParent(nullptr);
}

}  // namespace
