// Natives of mx.Director.

#include "2d/NodeTypes.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "event/EventDispatcher.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "platform/GLView.h"
#include "renderer/RendererTypes.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_director"

using mirel2d::Director;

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

const JSFunctionSpec js_mirelx_Director_methods[] = {MX_FN(Director, drawScene, 0),
                                                     MX_FN(Director, end, 0),
                                                     MX_FN(Director, mainLoop, 0),
                                                     MX_FN(Director, pause, 0),
                                                     MX_FN(Director, popScene, 0),
                                                     MX_FN(Director, popToRootScene, 0),
                                                     MX_FN(Director, purgeCachedData, 0),
                                                     MX_FN(Director, resetMatrixStack, 0),
                                                     MX_FN(Director, restart, 0),
                                                     MX_FN(Director, resume, 0),
                                                     MX_FN(Director, setDefaultValues, 0),
                                                     MX_FN(Director, setGLDefaultValues, 0),
                                                     MX_FN(Director, setViewport, 0),
                                                     MX_FN(Director, startAnimation, 0),
                                                     MX_FN(Director, stopAnimation, 0),
                                                     MX_FN(Director, init, 0),
                                                     MX_FN(Director, isDisplayStats, 0),
                                                     MX_FN(Director, isNextDeltaTimeZero, 0),
                                                     MX_FN(Director, isPaused, 0),
                                                     MX_FN(Director, isPurgeDirectorInNextLoop, 0),
                                                     MX_FN(Director, isSendCleanupToScene, 0),
                                                     MX_FN(Director, getAnimationInterval, 0),
                                                     MX_FN(Director, getContentScaleFactor, 0),
                                                     MX_FN(Director, getDeltaTime, 0),
                                                     MX_FN(Director, getFrameRate, 0),
                                                     MX_FN(Director, getSecondsPerFrame, 0),
                                                     MX_FN(Director, getZEye, 0),
                                                     MX_FN(Director, getTotalFrames, 0),
                                                     MX_FN(Director, getVisibleSize, 0),
                                                     MX_FN(Director, getWinSize, 0),
                                                     MX_FN(Director, getWinSizeInPixels, 0),
                                                     MX_FN(Director, getVisibleOrigin, 0),
                                                     MX_FN(Director, convertToGL, 1),
                                                     MX_FN(Director, convertToUI, 1),
                                                     MX_FN(Director, getActionManager, 0),
                                                     MX_FN(Director, getEventDispatcher, 0),
                                                     MX_FN(Director, getNotificationNode, 0),
                                                     MX_FN(Director, getOpenGLView, 0),
                                                     MX_FN(Director, getRunningScene, 0),
                                                     MX_FN(Director, getScheduler, 0),
                                                     MX_FN(Director, getTextureCache, 0),
                                                     MX_FN(Director, pushScene, 1),
                                                     MX_FN(Director, replaceScene, 1),
                                                     MX_FN(Director, runWithScene, 1),
                                                     MX_FN(Director, setActionManager, 1),
                                                     MX_FN(Director, setEventDispatcher, 1),
                                                     MX_FN(Director, setNotificationNode, 1),
                                                     MX_FN(Director, setOpenGLView, 1),
                                                     MX_FN(Director, setScheduler, 1),
                                                     MX_FN(Director, setAlphaBlending, 1),
                                                     MX_FN(Director, setDepthTest, 1),
                                                     MX_FN(Director, setDisplayStats, 1),
                                                     MX_FN(Director, setNextDeltaTimeZero, 1),
                                                     MX_FN(Director, setAnimationInterval, 1),
                                                     MX_FN(Director, setContentScaleFactor, 1),
                                                     MX_FN(Director, popToSceneStackLevel, 1),
                                                     MX_FN(Director, setProjection, 1),
                                                     MX_FN(Director, loadIdentityMatrix, 1),
                                                     MX_FN(Director, popMatrix, 1),
                                                     MX_FN(Director, pushMatrix, 1),
                                                     MX_FN(Director, getMatrix, 1),
                                                     MX_FN(Director, loadMatrix, 2),
                                                     MX_FN(Director, multiplyMatrix, 2),
                                                     MX_FN(Director, setClearColor, 1),
                                                     JS_FS_END};

const JSFunctionSpec js_mirelx_Director_statics[] = {MX_FN(Director, getInstance, 0), JS_FS_END};
