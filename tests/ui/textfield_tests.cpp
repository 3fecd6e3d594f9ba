// The text-field widget and its input node, typed into through the input
// method dispatcher and touched through the event dispatcher.

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/IMEDispatcher.h"
#include "base/StringUTF8.h"
#include "ui/UIText.h"
#include "ui_touch_support.h"

using namespace mirel2d;
using mirel2d_test::EngineTest;
using ui::TextField;
using ui::UIMXTextField;

namespace {

// The listener indexes this array with the numeric value of EventType, so the order has to match
// the enumerators: attach, detach, insert, delete.
const char* const kEventNames[] = {"attach", "detach", "insert", "delete"};
// e acute, euro sign and a four-byte emoji: two, three and four bytes.
const std::string kE = "\xc3\xa9", kEuro = "\xe2\x82\xac", kSmile = "\xf0\x9f\x98\x80";

// The fixture keeps one attached-to-root field and a log of its events. Tests drive the field
// through type(), backspace() and tap(), then compare the log through seen().
class TextFieldTest : public EngineTest {
 protected:
  void SetUp() override {
    // Made with new rather than create, so the fixture holds its own reference and gives it back
    // with release() in TearDown.
    root = new Node();
    root->setContentSize(Size(480, 320));
    root->onEnter();
    field = TextField::create("name", "", 20);
    field->setPosition(Vec2(100, 100));
    root->addChild(field);
    // The text is read while the event is being told, so each log entry shows the field as it
    // stood at that moment, e.g. "insert:ab". An event sent on behalf of another object would show
    // up as "insert!sender:ab".
    field->addEventListener([this](Ref* sender, TextField::EventType type) {
      events.push_back(std::string(kEventNames[static_cast<int>(type)]) + (sender == field ? "" : "!sender") + ":" +
                       field->getString());
    });
  }
  void TearDown() override {
    // Detaching comes first, while the field is still in the tree: the dispatcher is shared, and a
    // field left attached would carry over into the next test. This can still call the listener,
    // which needs field and events alive.
    field->didNotSelectSelf();
    root->onExit();
    root->release();
    // Drops the pool's references to objects made by create(), such as the field, before the base
    // class tears down.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EngineTest::TearDown();
  }

  void type(const std::string& text) {
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
  }
  void backspace() { IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
  UIMXTextField* node() { return static_cast<UIMXTextField*>(field->getVirtualRenderer()); }
  // Joins the logged events with spaces and empties the log, so each call reports only what
  // happened since the last one. A bare call serves to discard events, usually the attach.
  std::string seen() {
    std::string all;
    for (const std::string& e : events) all += (all.empty() ? "" : " ") + e;
    events.clear();
    return all;
  }

  void tap(const Vec2& world) { touches.tap(world); }

  Node* root = nullptr;
  TextField* field = nullptr;
  std::vector<std::string> events;
  mirel2d_test::UiTouches touches;
};

TEST_F(TextFieldTest, EachChangeFiresItsEventWithTheTextAfterIt) {
  field->attachWithIME();
  EXPECT_EQ(seen(), "attach:");
  type("ab");
  type("c");
  EXPECT_EQ(seen(), "insert:ab insert:abc");
  backspace();
  EXPECT_EQ(seen(), "delete:ab");
  field->didNotSelectSelf();
  EXPECT_EQ(seen(), "detach:ab");
  // Detached: typing goes nowhere and tells nothing.
  type("x");
  backspace();
  EXPECT_EQ(seen(), "");
  EXPECT_EQ(field->getString(), "ab");
  EXPECT_FALSE(field->getInsertText() || field->getDeleteBackward() || field->getAttachWithIME() ||
               field->getDetachWithIME());
}

TEST_F(TextFieldTest, ATouchInsideAttachesAndOneOutsideDetaches) {
  // Turned off so that the size set on the next line holds instead of one taken from the content.
  field->ignoreContentAdaptWithSize(false);
  field->setContentSize(Size(100, 30));
  tap(Vec2(100, 100));
  EXPECT_EQ(seen(), "attach:");
  tap(Vec2(100, 100));
  EXPECT_EQ(seen(), "");  // already attached
  tap(Vec2(300, 300));
  EXPECT_EQ(seen(), "detach:");
  // A touch area of its own, smaller than the field.
  field->setTouchAreaEnabled(true);
  field->setTouchSize(Size(10, 10));
  // This point is 40 units from the field's position: within its width of 100 but outside the 10
  // by 10 touch area. The field is detached here, so a hit would have logged an attach.
  tap(Vec2(140, 100));
  EXPECT_EQ(seen(), "");
  tap(Vec2(102, 102));
  EXPECT_EQ(seen(), "attach:");
}

TEST_F(TextFieldTest, ReturnInsertsWhatCameBeforeItThenDetaches) {
  field->attachWithIME();
  seen();
  // The text splits at the newline: "ab" goes in, the newline detaches the field, and "cd" is
  // dropped.
  type("ab\ncd");
  EXPECT_EQ(seen(), "insert:ab detach:ab");
  EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
}

TEST_F(TextFieldTest, CharactersAreInsertedAndDeletedWhole) {
  field->attachWithIME();
  // Ten bytes in all (1 + 2 + 3 + 4) but four characters, so a length counted in bytes would fail
  // the next check.
  type("h" + kE + kEuro + kSmile);
  EXPECT_EQ(field->getStringLength(), 4);
  backspace();
  EXPECT_EQ(field->getString(), "h" + kE + kEuro);
  backspace();
  EXPECT_EQ(field->getString(), "h\xc3\xa9");
  // A length cutting a character keeps only the whole ones before it.
  const std::string euro = "x\xe2\x82\xac";
  // Three of the four bytes hold "x" and two thirds of the euro sign, so only "x" goes in. The
  // second call passes two bytes of the sign alone, which leaves nothing to insert.
  IMEDispatcher::sharedDispatcher()->dispatchInsertText(euro.data(), 3);
  EXPECT_EQ(field->getString(), "h\xc3\xa9x");
  IMEDispatcher::sharedDispatcher()->dispatchInsertText(euro.data() + 1, 2);
  EXPECT_EQ(field->getString(), "h\xc3\xa9x");
  EXPECT_EQ(field->getStringLength(), 3);
}

TEST_F(TextFieldTest, TheDeleteHookIsToldTheWholeCharacter) {
  // Notes the bytes handed to the hook, then passes the call on, so the base class still does its
  // own work and the delete flag can be checked afterwards.
  struct Recording : UIMXTextField {
    std::string told;
    bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* text, size_t len) override {
      told.assign(text, len);
      return UIMXTextField::onTextFieldDeleteBackward(sender, text, len);
    }
  };
  // No field owns this node, so the test calls init() and release() itself, and the delete flag
  // stays up to be read.
  auto* r = new Recording();
  r->init();
  r->setString("a\xe2\x82\xac");
  r->deleteBackward();
  EXPECT_EQ(r->told, "\xe2\x82\xac");
  EXPECT_EQ(r->getString(), "a");
  EXPECT_TRUE(r->getDeleteBackward());
  r->release();
}

struct MaxLengthCase {
  const char* what;
  int max;
  const char* before;
  const char* typed;
  const char* after;
  // Kinds of event only, separated by spaces and without the attach; empty means that typing told
  // the listener nothing.
  const char* events;
};

TEST_F(TextFieldTest, TheMaximumLengthCountsCharacters) {
  const MaxLengthCase cases[] = {
      {"cut at characters", 3, "", "a\xc3\xb1\xe2\x82\xacxyz", "a\xc3\xb1\xe2\x82\xac", "insert"},
      {"room for one", 3, "ab", "\xe2\x82\xac\xe2\x82\xac", "ab\xe2\x82\xac", "insert"},
      {"full: refused, no event", 2, "ab", "c", "ab", ""},
      {"within the limit", 5, "a", "bc", "abc", "insert"},
      {"no room, return still detaches", 1, "a", "b\n", "a", "detach"},
  };
  for (const auto& c : cases) {
    // The limit of the previous case is still set, so it is switched off while the new starting
    // text goes in; otherwise it could cut that text.
    field->setMaxLengthEnabled(false);
    field->setString(c.before);
    field->setMaxLength(c.max);
    field->setMaxLengthEnabled(true);
    field->attachWithIME();
    seen();
    type(c.typed);
    EXPECT_EQ(field->getString(), c.after) << c.what;
    std::string kinds;
    // Keeps the part before the colon, so "insert:abc" counts as "insert".
    for (const std::string& e : events) kinds += (kinds.empty() ? "" : " ") + e.substr(0, e.find(':'));
    EXPECT_EQ(kinds, c.events) << c.what;
    events.clear();
    field->didNotSelectSelf();
  }
  // Text set from outside and a lower limit cut too.
  field->setString("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  // The last case left a maximum of 1 switched on, so six characters are cut to one.
  EXPECT_EQ(field->getStringLength(), 1);
  field->setMaxLength(4);
  field->setString("abcdef");
  EXPECT_EQ(field->getString(), "abcd");
  // Lowering the maximum cuts the present text at once, with no new setString().
  field->setMaxLength(2);
  EXPECT_EQ(field->getString(), "ab");
}

TEST_F(TextFieldTest, PasswordModeShowsMarksOverTheRealText) {
  field->setPasswordEnabled(true);
  field->setPasswordStyleText("*");
  field->attachWithIME();
  const std::string secret = "s" + kE + "cret";
  type(secret);
  EXPECT_EQ(field->getString(), secret);
  // One mark for each character, not each byte: the secret has seven bytes but six characters.
  EXPECT_EQ(node()->getDisplayedString(), "******");
  field->setPasswordStyleText(nullptr);  // keeps the style in use
  EXPECT_STREQ(field->getPasswordStyleText(), "*");
  field->setPasswordEnabled(false);
  EXPECT_EQ(node()->getDisplayedString(), secret);
}

TEST_F(TextFieldTest, TheCursorStaysInTheText) {
  field->setCursorEnabled(true);
  field->attachWithIME();
  type("abc");
  field->setCursorPosition(99);
  EXPECT_EQ(field->getCursorPosition(), 3u);
  // With the cursor after "a", the typed character lands there and the cursor moves past it to 2.
  // The first backspace then removes that character, the second removes "a", and the third finds
  // the cursor at 0.
  field->setCursorPosition(1);
  type(kE);
  EXPECT_EQ(field->getString(), "a" + kE + "bc");
  backspace();
  backspace();
  backspace();  // nothing before the cursor: no change, no event
  EXPECT_EQ(field->getString(), "bc");
  EXPECT_EQ(field->getCursorPosition(), 0u);
  EXPECT_EQ(seen(), "attach: insert:abc insert:a" + kE + "bc delete:abc delete:bc");
  field->setMaxLength(1);
  field->setMaxLengthEnabled(true);
  EXPECT_LE(field->getCursorPosition(), 1u);
}

TEST_F(TextFieldTest, FlagsSetOnTheNodeAloneFireOnTheNextUpdate) {
  // Calling the hook directly raises the insert flag without inserting "x", which is why the
  // events below carry empty text. The field's update() turns raised flags into events, insert
  // before delete, and lowers them, so a second update tells nothing.
  node()->onTextFieldInsertText(nullptr, "x", 1);
  node()->setDeleteBackward(true);
  EXPECT_EQ(seen(), "");
  field->update(0);
  EXPECT_EQ(seen(), "insert: delete:");
  field->update(0);
  EXPECT_EQ(seen(), "");
}

TEST_F(TextFieldTest, AnotherFieldTakingTheInputMethodDetachesThisOne) {
  TextField* other = TextField::create();
  root->addChild(other);
  field->attachWithIME();
  other->attachWithIME();
  EXPECT_EQ(seen(), "attach: detach:");
  type("z");
  EXPECT_EQ(other->getString(), "z");
  EXPECT_EQ(field->getString(), "");
  // TearDown detaches only the fixture's own field, so this one has to be detached here.
  other->didNotSelectSelf();
}

// The field goes while its input node still has work to do (a return
// typed detaches it after the insert; a maximum length inserts through a hook).
TEST_F(TextFieldTest, AListenerMayDropTheLastReferenceToItsField) {
  struct Case {
    const char* name;
    std::function<void(TextField*)> set;
    std::function<void()> act;
    bool goOnAttach;  // else on the first event after attaching
    // Expected number of listener calls, the attach included. A typed return gives 3 (attach,
    // insert, detach), although the insert already removed the field from its parent; deleting
    // gives 2, as no detach is told.
    int told;
  };
  const Case cases[] = {
      {"attaching", [](TextField*) {}, [] {}, true, 1},
      {"typing a return", [](TextField*) {}, [this] { type("ab\n"); }, false, 3},
      {"typing a return at a maximum length",
       [](TextField* f) {
         f->setMaxLengthEnabled(true);
         f->setMaxLength(4);
       },
       [this] { type("ab\n"); }, false, 3},
      {"deleting", [](TextField* f) { f->setString("ab"); }, [this] { backspace(); }, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the field exists, so an equal count at the end of the pass shows that nothing
    // made for this case is left alive.
    const long before = Ref::liveCount();
    TextField* lone = TextField::create();
    root->addChild(lone);
    c.set(lone);
    PoolManager::getInstance()->getCurrentPool()->clear();  // the parent holds the only reference
    int told = 0;
    // The lambda captures a plain pointer, which adds no reference; a counted one would keep the
    // field alive and defeat the test. On a typed return the removal is asked for twice, on the
    // insert and again on the detach.
    lone->addEventListener([this, lone, &c, &told](Ref*, TextField::EventType type) {
      ++told;
      if (c.goOnAttach || type != TextField::EventType::ATTACH_WITH_IME) root->removeChild(lone);
    });
    lone->attachWithIME();
    c.act();
    EXPECT_EQ(told, c.told);
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
    // References still waiting in the pool would keep objects alive and raise the count, so they
    // are dropped before comparing.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(Ref::liveCount(), before) << "the field and its node are gone";
  }
}

struct PrefixCase {
  const char* text;
  size_t len;
  // Number of leading bytes that make up whole characters: for "a" and a two-byte character, a
  // length of 2 gives 1, and a length of 3 gives 3.
  size_t whole;
};

TEST(Utf8WholePrefix, LeavesOutACutOffCharacterAndReadsNothingPastTheLength) {
  const PrefixCase cases[] = {
      {"", 0, 0},
      {"abc", 2, 2},
      {"a\xc3\xa9", 2, 1},
      {"a\xc3\xa9", 3, 3},
      {"\xe2\x82\xac", 1, 0},
      {"\xe2\x82\xac", 2, 0},
      {"\xe2\x82\xac", 3, 3},
      {"\xf0\x9f\x98\x80", 3, 0},
      {"\xf0\x9f\x98\x80", 4, 4},
      {"\x80\x80", 2, 2},  // stray continuation bytes stay (shown as U+FFFD)
  };
  for (const auto& c : cases) {
    // A copy of exactly len bytes, so reading past it is caught under ASan.
    std::vector<char> exact(c.text, c.text + c.len);
    EXPECT_EQ(utf8_whole_prefix(exact.data(), exact.size()), c.whole) << c.text << " " << c.len;
  }
  // A null pointer gives 0 even with a length above zero, so the length alone never leads to a
  // read.
  EXPECT_EQ(utf8_whole_prefix(nullptr, 5), 0u);
}

}  // namespace
