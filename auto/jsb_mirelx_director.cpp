// Natives of mx.Director.

#include "2d/NodeTypes.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "platform/GLView.h"
#include "renderer/RendererTypes.h"

// Exposes the engine's Director to scripts. A script gets the object from the static getInstance
// and then calls the instance methods on it; no ctor is listed. Every instance method appears
// twice, once as an MX_METHOD line that makes the native and once in the methods table that gives
// it a script name and length. Both lists run in the same order, which makes a gap easy to spot
// when adding or removing a method.
#define MX_SOURCE_PATH "auto/jsb_mirelx_director"

using mirel2d::Director;

// Each line makes a native called js_mirelx_Director_<name>, and the table further down pastes the
// same name together again. A table entry without its line here fails to build or link, whereas a
// line without an entry leaves a native that scripts cannot reach through the table. The macro is
// given only the class and the method name, with no signature to choose between overloads and no
// default values. A method that needs either calls for one of the other macros, such as
// MX_METHOD_OVERLOADS or MX_METHOD_DEFAULTS.
MX_METHOD(Director, drawScene)
MX_METHOD(Director, end)
MX_METHOD(Director, mainLoop)
MX_METHOD(Director, pause)
MX_METHOD(Director, popScene)
MX_METHOD(Director, popToRootScene)
MX_METHOD(Director, purgeCachedData)
MX_METHOD(Director, resetMatrixStack)
MX_METHOD(Director, restart)
MX_METHOD(Director, resume)
MX_METHOD(Director, setDefaultValues)
MX_METHOD(Director, setGLDefaultValues)
MX_METHOD(Director, setViewport)
MX_METHOD(Director, startAnimation)
MX_METHOD(Director, stopAnimation)
MX_METHOD(Director, init)
MX_METHOD(Director, isDisplayStats)
MX_METHOD(Director, isNextDeltaTimeZero)
MX_METHOD(Director, isPaused)
MX_METHOD(Director, isPurgeDirectorInNextLoop)
MX_METHOD(Director, isSendCleanupToScene)
MX_METHOD(Director, getAnimationInterval)
MX_METHOD(Director, getContentScaleFactor)
MX_METHOD(Director, getDeltaTime)
MX_METHOD(Director, getFrameRate)
MX_METHOD(Director, getSecondsPerFrame)
MX_METHOD(Director, getZEye)
MX_METHOD(Director, getTotalFrames)
MX_METHOD(Director, getVisibleSize)
MX_METHOD(Director, getWinSize)
MX_METHOD(Director, getWinSizeInPixels)
MX_METHOD(Director, getVisibleOrigin)
MX_METHOD(Director, convertToGL)
MX_METHOD(Director, convertToUI)
MX_METHOD(Director, getActionManager)
MX_METHOD(Director, getEventDispatcher)
MX_METHOD(Director, getNotificationNode)
MX_METHOD(Director, getOpenGLView)
MX_METHOD(Director, getRunningScene)
MX_METHOD(Director, getScheduler)
MX_METHOD(Director, getTextureCache)
MX_METHOD(Director, pushScene)
MX_METHOD(Director, replaceScene)
MX_METHOD(Director, runWithScene)
MX_METHOD(Director, setActionManager)
MX_METHOD(Director, setEventDispatcher)
MX_METHOD(Director, setNotificationNode)
MX_METHOD(Director, setOpenGLView)
MX_METHOD(Director, setScheduler)
MX_METHOD(Director, setAlphaBlending)
MX_METHOD(Director, setDepthTest)
MX_METHOD(Director, setDisplayStats)
MX_METHOD(Director, setNextDeltaTimeZero)
MX_METHOD(Director, setAnimationInterval)
MX_METHOD(Director, setContentScaleFactor)
MX_METHOD(Director, popToSceneStackLevel)
MX_METHOD(Director, setProjection)
MX_METHOD(Director, loadIdentityMatrix)
MX_METHOD(Director, popMatrix)
MX_METHOD(Director, pushMatrix)
MX_METHOD(Director, getMatrix)
MX_METHOD(Director, loadMatrix)
MX_METHOD(Director, multiplyMatrix)
MX_METHOD(Director, setClearColor)
MX_SINGLETON(Director, getInstance, &Director::getInstance)

namespace {
// JSPROP_ENUMERATE makes the functions show up in a for-in loop, and JSPROP_PERMANENT stops
// scripts from deleting or reconfiguring them. JSPROP_READONLY is not set, so a script can still
// assign its own function over one, for example to wrap pause. The unnamed namespace keeps the
// constant local to this source, so the kFlags in the component bindings does not clash with it.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}

// Forms the script name and the native's name from one token: MX_FN(pushMatrix, 1) becomes
// JS_FN("pushMatrix", js_mirelx_Director_pushMatrix, 1, kFlags). The script name therefore always
// equals the C++ method name in these tables, and exposing a method under another name takes a
// direct JS_FN entry. The macro works for the statics table too, since getInstance follows the
// same naming pattern.
#define MX_FN(script, n) JS_FN(#script, js_mirelx_Director_##script, n, kFlags)

// The lengths follow the arguments a script passes, not the look of the name. Most setters declare
// 1, but setDefaultValues, setGLDefaultValues and setViewport declare 0. getMatrix is the one
// getter that declares 1, like loadIdentityMatrix, pushMatrix and popMatrix, while loadMatrix and
// multiplyMatrix declare 2. The array carries no count, so JS_FS_END has to stay last: code
// walking the table stops there and would otherwise read past the end. New entries go above it.
const JSFunctionSpec js_mirelx_Director_methods[] = {MX_FN(drawScene, 0),
                                                     MX_FN(end, 0),
                                                     MX_FN(mainLoop, 0),
                                                     MX_FN(pause, 0),
                                                     MX_FN(popScene, 0),
                                                     MX_FN(popToRootScene, 0),
                                                     MX_FN(purgeCachedData, 0),
                                                     MX_FN(resetMatrixStack, 0),
                                                     MX_FN(restart, 0),
                                                     MX_FN(resume, 0),
                                                     MX_FN(setDefaultValues, 0),
                                                     MX_FN(setGLDefaultValues, 0),
                                                     MX_FN(setViewport, 0),
                                                     MX_FN(startAnimation, 0),
                                                     MX_FN(stopAnimation, 0),
                                                     MX_FN(init, 0),
                                                     MX_FN(isDisplayStats, 0),
                                                     MX_FN(isNextDeltaTimeZero, 0),
                                                     MX_FN(isPaused, 0),
                                                     MX_FN(isPurgeDirectorInNextLoop, 0),
                                                     MX_FN(isSendCleanupToScene, 0),
                                                     MX_FN(getAnimationInterval, 0),
                                                     MX_FN(getContentScaleFactor, 0),
                                                     MX_FN(getDeltaTime, 0),
                                                     MX_FN(getFrameRate, 0),
                                                     MX_FN(getSecondsPerFrame, 0),
                                                     MX_FN(getZEye, 0),
                                                     MX_FN(getTotalFrames, 0),
                                                     MX_FN(getVisibleSize, 0),
                                                     MX_FN(getWinSize, 0),
                                                     MX_FN(getWinSizeInPixels, 0),
                                                     MX_FN(getVisibleOrigin, 0),
                                                     MX_FN(convertToGL, 1),
                                                     MX_FN(convertToUI, 1),
                                                     MX_FN(getActionManager, 0),
                                                     MX_FN(getEventDispatcher, 0),
                                                     MX_FN(getNotificationNode, 0),
                                                     MX_FN(getOpenGLView, 0),
                                                     MX_FN(getRunningScene, 0),
                                                     MX_FN(getScheduler, 0),
                                                     MX_FN(getTextureCache, 0),
                                                     MX_FN(pushScene, 1),
                                                     MX_FN(replaceScene, 1),
                                                     MX_FN(runWithScene, 1),
                                                     MX_FN(setActionManager, 1),
                                                     MX_FN(setEventDispatcher, 1),
                                                     MX_FN(setNotificationNode, 1),
                                                     MX_FN(setOpenGLView, 1),
                                                     MX_FN(setScheduler, 1),
                                                     MX_FN(setAlphaBlending, 1),
                                                     MX_FN(setDepthTest, 1),
                                                     MX_FN(setDisplayStats, 1),
                                                     MX_FN(setNextDeltaTimeZero, 1),
                                                     MX_FN(setAnimationInterval, 1),
                                                     MX_FN(setContentScaleFactor, 1),
                                                     MX_FN(popToSceneStackLevel, 1),
                                                     MX_FN(setProjection, 1),
                                                     MX_FN(loadIdentityMatrix, 1),
                                                     MX_FN(popMatrix, 1),
                                                     MX_FN(pushMatrix, 1),
                                                     MX_FN(getMatrix, 1),
                                                     MX_FN(loadMatrix, 2),
                                                     MX_FN(multiplyMatrix, 2),
                                                     MX_FN(setClearColor, 1),
                                                     JS_FS_END};

// Kept apart from the instance methods because getInstance is called without a Director object. It
// is bound with MX_SINGLETON instead of the MX_FACTORY used for the create functions, as it hands
// out a shared object.
const JSFunctionSpec js_mirelx_Director_statics[] = {MX_FN(getInstance, 0), JS_FS_END};
