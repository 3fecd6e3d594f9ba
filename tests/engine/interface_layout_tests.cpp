/*
 * Pins down the order of the virtual functions in two engine interfaces and the numeric values of
 * a few script constants. vtableSlot() reads a function's slot out of its member pointer, and each
 * slot test lists the functions in the expected order and wants entry i in slot i + 2. A virtual
 * function inserted or moved among them shifts the slots and fails the test, while one added after
 * the last listed function goes unnoticed.
 */
#include <cstdint>
#include <cstring>

#include "TestSupport.h"
#include "base/Scheduler.h"
#include "platform/Application.h"

using namespace mirel2d;

namespace {

// Itanium C++ ABI: a pointer to a virtual member stores 1 + its byte offset in the vtable.
// Slots 0 and 1 hold the two destructor entries, so the first declared function is slot 2.
template <class F>
long vtableSlot(F f) {
  struct Raw {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } raw;
  static_assert(sizeof(F) == sizeof(Raw), "unexpected member pointer size");
  std::memcpy(&raw, &f, sizeof raw);
  // With 8-byte pointers a stored value of 17 gives (17 - 1) / 8 = 2, the first declared function.
  // An even value is a plain function address.
  if ((raw.ptr & 1) == 0) return -1;  // not virtual
  return static_cast<long>((raw.ptr - 1) / sizeof(void*));
}

#if defined(__x86_64__) || defined(__i386__)
// Other targets, ARM among them, keep the virtual flag in adj instead of ptr, so the low-bit test
// would misread them.
#define MIREL2D_CAN_READ_SLOTS 1
#else
#define MIREL2D_CAN_READ_SLOTS 0
#endif

TEST(InterfaceLayoutTest, ScriptEngineProtocolSlotsKeepTheirOrder) {
  // A runtime check rather than an #if, so the names listed below must still compile on targets
  // that skip.
  if (!MIREL2D_CAN_READ_SLOTS) GTEST_SKIP() << "member pointer layout differs on this target";
  using P = ScriptEngineProtocol;
  const long slots[] = {
      vtableSlot(&P::scriptLanguage),      vtableSlot(&P::attachNativeRef),
      vtableSlot(&P::attachRootRef),       vtableSlot(&P::detachNativeRef),
      vtableSlot(&P::detachRootRef),       vtableSlot(&P::detachChildRefsRecursive),
      vtableSlot(&P::detachAllNativeRefs), vtableSlot(&P::dropScriptObjectOfNative),
      vtableSlot(&P::removeScriptHandler), vtableSlot(&P::reallocateScriptHandler),
      vtableSlot(&P::stubOperationA),      vtableSlot(&P::stubOperationB),
      vtableSlot(&P::callGlobalFunction),  vtableSlot(&P::dispatchEvent),
      vtableSlot(&P::stubOperationC),      vtableSlot(&P::setFromScriptFlag),
      vtableSlot(&P::fromScriptFlag),      vtableSlot(&P::forwardConfig),
      vtableSlot(&P::rootNativeObject),    vtableSlot(&P::unrootNativeObject),
      vtableSlot(&P::dropProxyOfNative),   vtableSlot(&P::collectGarbage),
  };
  for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i) EXPECT_EQ(slots[i], static_cast<long>(i) + 2) << i;
}

TEST(InterfaceLayoutTest, ApplicationProtocolSlotsKeepTheirOrder) {
  if (!MIREL2D_CAN_READ_SLOTS) GTEST_SKIP() << "member pointer layout differs on this target";
  using A = ApplicationProtocol;
  const long slots[] = {
      vtableSlot(&A::onLaunched),
      vtableSlot(&A::onEnterBackground),
      vtableSlot(&A::onEnterForeground),
      vtableSlot(&A::setAnimationInterval),
      vtableSlot(&A::configureGLContext),
      vtableSlot(&A::getCurrentLanguage),
      vtableSlot(&A::getCurrentLanguageCode),
      vtableSlot(&A::getTargetPlatform),
      vtableSlot(&A::getVersion),
      vtableSlot(&A::openURL),
  };
  for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i) EXPECT_EQ(slots[i], static_cast<long>(i) + 2) << i;
}

TEST(InterfaceLayoutTest, ScriptEventValuesAreFixed) {
  EXPECT_EQ(kRestartGame, 11);
  EXPECT_EQ(kScriptActionEvent, 12);
  EXPECT_EQ(kScriptTypeJavascript, 2);
  // One below the largest unsigned value, so adding 1 to it does not wrap to zero.
  EXPECT_EQ(MX_REPEAT_FOREVER, UINT_MAX - 1);
}

}  // namespace
