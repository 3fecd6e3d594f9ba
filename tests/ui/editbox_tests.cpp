// The edit box typed into without a window: taps through the dispatcher,
// text through the input-method dispatcher as the window's callbacks send it.

#include <string>
#include <vector>

#include "2d/TextFieldTTF.h"
#include "TestSupport.h"
#include "base/IMEDispatcher.h"
#include "event/EventDispatcher.h"
#include "event/EventTouch.h"
#include "event/Touch.h"
#include "ui/UIEditBox.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using ui::EditBox;

namespace {

// Writes each event into a log.
class Recorder : public Ref, public ui::EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { log.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { log.push_back("end"); }
  void editBoxTextChanged(EditBox* box, const std::string& text) override {
    // The text passed in must equal what the box already holds when the callback runs. A
    // difference adds "!mismatch", which then fails the comparison of the whole log.
    log.push_back("changed:" + text + (text == box->getText() ? "" : "!mismatch"));
  }
  void editBoxReturn(EditBox*) override { log.push_back("return"); }
  // Joins the entries with single spaces, none in front, so a test can check the calls and their
  // order in one comparison.
  std::string joined() const {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
  }
  std::vector<std::string> log;
};

class EditBoxTest : public EngineTest {
 protected:
  void SetUp() override {
    root = new Node();
    root->setContentSize(Size(480, 320));
    root->onEnter();
    box = boxAt(240, 160);
    recorder = new Recorder();
    // The recorder is both user object and delegate, as the box forgets a delegate it loses as
    // user object. The fixture keeps its own reference from new, so the log stays readable
    // whatever the box lets go.
    box->setUserObject(recorder);
    box->setDelegate(recorder);
  }
  void TearDown() override {
    // Ends an edit the test left open while the box and its recorder still exist. The pool is
    // cleared only after the fixture's own references are gone, and before the engine is torn
    // down.
    IMEDispatcher::sharedDispatcher()->dispatchKeyboardReturn();
    root->onExit();
    root->release();
    recorder->release();
    for (Touch* t : touches) t->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  // A 200x40 box centred at (x, y).
  EditBox* boxAt(float x, float y) {
    EditBox* made = EditBox::create(Size(200, 40), "");
    made->setPosition(Vec2(x, y));
    root->addChild(made);
    return made;
  }

  // BEGAN makes a new Touch and the later codes reuse the last one, so a sequence must start with
  // BEGAN: on an empty list back() has nothing to return.
  void touch(EventTouch::EventCode code, const Vec2& world) {
    if (code == EventTouch::EventCode::BEGAN) {
      touches.push_back(new Touch());
    }
    // A world point goes in and a view point comes out, so this relies on the conversion being its
    // own inverse, as a vertical flip is.
    const Vec2 view = Touch::viewToGL(world);
    touches.back()->setTouchInfo(0, view.x, view.y);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touches.back()});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
  }
  void tap(const Vec2& p) {
    touch(EventTouch::EventCode::BEGAN, p);
    touch(EventTouch::EventCode::ENDED, p);
  }
  // The text goes to whichever delegate is attached to the dispatcher, not to a particular box.
  static void type(const std::string& s) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(s.data(), s.size()); }

  Node* root = nullptr;
  EditBox* box = nullptr;
  Recorder* recorder = nullptr;
  // Holds the reference from each new Touch until TearDown.
  std::vector<Touch*> touches;
};

TEST_F(EditBoxTest, TapTypeReturnReportsInOrder) {
  type("x");  // not editing yet: nowhere to go
  tap(Vec2(240, 160));
  EXPECT_EQ(box->getContentSize(), Size(200, 40));
  EXPECT_TRUE(box->isEditing());
  type("ab");
  type("c");
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  IMEDispatcher::sharedDispatcher()->dispatchKeyboardReturn();
  // One "changed" per insert call, not per character: "ab" is a single entry. The early "x" leaves
  // no trace, and "return" is reported before "end".
  EXPECT_EQ(recorder->joined(), "begin changed:ab changed:abc changed:ab return end");
  EXPECT_FALSE(box->isEditing());
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
  EXPECT_STREQ(box->getText(), "ab");
}

TEST_F(EditBoxTest, ModesLengthsAndLineBreaks) {
  using M = EditBox::InputMode;
  struct Case {
    const char* what;
    M mode;
    int maxLength;
    std::string typed;
    size_t bytes;  // of typed, as the dispatcher gets them
    const char* text;
    const char* log;
  };
  // The limit counts characters: with 3, the six bytes of the second case shrink to h, a two-byte
  // character and l, four bytes in all. Where bytes is less than the typed length, the insert
  // stops inside a character. An empty log means that no callback came.
  const Case cases[] = {
      {"any text", M::SINGLE_LINE, 0, "h\xc3\xa9llo", 6, "h\xc3\xa9llo", "changed:h\xc3\xa9llo"},
      {"maximum length in characters", M::SINGLE_LINE, 3, "h\xc3\xa9llo", 6, "h\xc3\xa9l", "changed:h\xc3\xa9l"},
      {"three-byte characters cut whole", M::ANY, 2, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 9,
       "\xe6\x97\xa5\xe6\x9c\xac", "changed:\xe6\x97\xa5\xe6\x9c\xac"},
      {"a character cut by the length is dropped", M::ANY, 0, "a\xc3\xa9", 2, "a", "changed:a"},
      {"only a cut character: no change", M::ANY, 0, "\xe6\x97\xa5", 2, "", ""},
      {"numeric refuses letters", M::NUMERIC, 0, "a1b2-", 5, "12-", "changed:12-"},
      {"numeric, letters only: no change", M::NUMERIC, 0, "abc", 3, "", ""},
      {"decimal", M::DECIMAL, 0, "3.14x", 5, "3.14", "changed:3.14"},
      {"phone", M::PHONE_NUMBER, 0, "+1 (555) x#", 11, "+1 (555) #", "changed:+1 (555) #"},
      {"a line break returns a single line", M::SINGLE_LINE, 0, "ab\ncd", 5, "ab", "changed:ab return end"},
      {"a multi-line box keeps it", M::ANY, 0, "ab\ncd", 5, "ab\ncd", "changed:ab\ncd"},
  };
  for (const Case& c : cases) {
    box->setText("");
    box->setInputMode(c.mode);
    box->setMaxLength(c.maxLength);
    box->openKeyboard();
    // Drops "begin" and the previous round's "end", so that an "end" in the log can only come from
    // the insert itself, as in the single-line break case.
    recorder->log.clear();
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(c.typed.data(), c.bytes);
    EXPECT_STREQ(box->getText(), c.text) << c.what;
    EXPECT_EQ(recorder->joined(), c.log) << c.what;
    box->closeKeyboard();
  }
}

TEST_F(EditBoxTest, DeleteTakesAWholeCharacter) {
  box->setText("a\xe2\x82\xac");
  box->openKeyboard();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  EXPECT_STREQ(box->getText(), "a");
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();  // empty: nothing to report
  // The first delete removes all three bytes of the last character. The log starts at "begin", so
  // setText reported nothing.
  EXPECT_EQ(recorder->joined(), "begin changed:a changed:");
}

TEST_F(EditBoxTest, PasswordHidesTheTextAndPlaceholderShowsWhileEmpty) {
  box->setPlaceHolder("name");
  EXPECT_TRUE(box->isPlaceholderShown());
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  box->openKeyboard();
  type("s\xc3\xa9");
  EXPECT_STREQ(box->getText(), "s\xc3\xa9");
  // One three-byte mark per character, not per byte: the three bytes typed are two characters and
  // show two marks.
  EXPECT_EQ(box->getDisplayedText(), "\xe2\x97\x8f\xe2\x97\x8f");
  EXPECT_FALSE(box->isPlaceholderShown());
  box->setInputFlag(EditBox::InputFlag::SENSITIVE);
  EXPECT_EQ(box->getDisplayedText(), "s\xc3\xa9");
}

TEST_F(EditBoxTest, ATapElsewhereEndsAndAnotherBoxTakesOver) {
  EditBox* other = boxAt(240, 60);
  Recorder* second = new Recorder();
  other->setUserObject(second);
  other->setDelegate(second);
  second->release();
  tap(Vec2(240, 160));
  // The boxes span y 140 to 180 and 40 to 80, so each tap hits one of them at most, and (20, 300)
  // misses both.
  tap(Vec2(240, 160));  // already editing: nothing new
  tap(Vec2(20, 300));
  EXPECT_EQ(recorder->joined(), "begin end");
  tap(Vec2(240, 160));
  tap(Vec2(240, 60));
  EXPECT_EQ(recorder->joined(), "begin end begin end");
  EXPECT_EQ(second->joined(), "begin");
  EXPECT_TRUE(other->isEditing());
  type("1");
  EXPECT_EQ(second->joined(), "begin changed:1");
  other->setEnabled(false);
  // Disabling the box ends its edit without a "return".
  EXPECT_EQ(second->joined(), "begin changed:1 end");
}

TEST_F(EditBoxTest, ADelegateDroppedAsUserObjectIsForgotten) {
  box->setUserObject(nullptr);
  EXPECT_EQ(box->getDelegate(), nullptr);
  box->openKeyboard();
  type("a");  // under ASan: no call through a dead delegate
  EXPECT_STREQ(box->getText(), "a");
}

TEST_F(EditBoxTest, ADelegateThatRemovesTheBoxKeepsItAliveForTheCall) {
  struct Remover : Recorder {
    void editBoxReturn(EditBox* b) override {
      Recorder::editBoxReturn(b);
      b->removeFromParent();
    }
  };
  auto* remover = new Remover();
  box->setUserObject(remover);
  box->setDelegate(remover);
  remover->release();
  PoolManager::getInstance()->getCurrentPool()->clear();  // the parent holds the only reference
  box->openKeyboard();
  // The delegate removes the box in the middle of this call and so drops the parent's reference.
  // The box has to last until its own callback code is done.
  IMEDispatcher::sharedDispatcher()->dispatchKeyboardReturn();
  // Only the dispatcher is checked, because box and remover may both be gone by now.
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
}

TEST_F(EditBoxTest, TextFieldsGetWholeCharactersAndStillEndAtReturn) {
  TextFieldTTF* field = TextFieldTTF::textFieldWithPlaceHolder("", "sans-serif", 12);
  ASSERT_TRUE(field->attachWithIME());
  type("ok");
  // The field is attached directly, with no edit box involved, so whole characters are ensured for
  // other delegates too.
  IMEDispatcher::sharedDispatcher()->dispatchInsertText("\xc3\xa9", 1);  // a cut character is left out
  IMEDispatcher::sharedDispatcher()->dispatchKeyboardReturn();
  EXPECT_EQ(field->getString(), "ok");
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
}

}  // namespace
