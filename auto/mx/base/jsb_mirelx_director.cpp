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

// Makes the engine's Director callable from scripts through one macro list that is expanded twice.
// The first expansion, with MX_LIST_DECLARE, produces the natives, and the second, with
// MX_LIST_ROW, produces the table rows, so a method added to the list gets both and the two cannot
// drift apart. The number in an entry is the declared argument count, for example 2 for loadMatrix
// and 1 for pushMatrix. The list has no renamed or overloaded entries, so its R parameter stays
// unused.
#define MX_SOURCE_PATH "auto/jsb_mirelx_director"

using mirel2d::Director;

// clang-format off
#define DIRECTOR_METHODS(M, R) \
  M(Director, drawScene, 0) \
  M(Director, end, 0) \
  M(Director, mainLoop, 0) \
  M(Director, pause, 0) \
  M(Director, popScene, 0) \
  M(Director, popToRootScene, 0) \
  M(Director, purgeCachedData, 0) \
  M(Director, resetMatrixStack, 0) \
  M(Director, restart, 0) \
  M(Director, resume, 0) \
  M(Director, setDefaultValues, 0) \
  M(Director, setGLDefaultValues, 0) \
  M(Director, setViewport, 0) \
  M(Director, startAnimation, 0) \
  M(Director, stopAnimation, 0) \
  M(Director, init, 0) \
  M(Director, isDisplayStats, 0) \
  M(Director, isNextDeltaTimeZero, 0) \
  M(Director, isPaused, 0) \
  M(Director, isPurgeDirectorInNextLoop, 0) \
  M(Director, isSendCleanupToScene, 0) \
  M(Director, getAnimationInterval, 0) \
  M(Director, getContentScaleFactor, 0) \
  M(Director, getDeltaTime, 0) \
  M(Director, getFrameRate, 0) \
  M(Director, getSecondsPerFrame, 0) \
  M(Director, getZEye, 0) \
  M(Director, getTotalFrames, 0) \
  M(Director, getVisibleSize, 0) \
  M(Director, getWinSize, 0) \
  M(Director, getWinSizeInPixels, 0) \
  M(Director, getVisibleOrigin, 0) \
  M(Director, convertToGL, 1) \
  M(Director, convertToUI, 1) \
  M(Director, getActionManager, 0) \
  M(Director, getEventDispatcher, 0) \
  M(Director, getNotificationNode, 0) \
  M(Director, getOpenGLView, 0) \
  M(Director, getRunningScene, 0) \
  M(Director, getScheduler, 0) \
  M(Director, getTextureCache, 0) \
  M(Director, pushScene, 1) \
  M(Director, replaceScene, 1) \
  M(Director, runWithScene, 1) \
  M(Director, setActionManager, 1) \
  M(Director, setEventDispatcher, 1) \
  M(Director, setNotificationNode, 1) \
  M(Director, setOpenGLView, 1) \
  M(Director, setScheduler, 1) \
  M(Director, setAlphaBlending, 1) \
  M(Director, setDepthTest, 1) \
  M(Director, setDisplayStats, 1) \
  M(Director, setNextDeltaTimeZero, 1) \
  M(Director, setAnimationInterval, 1) \
  M(Director, setContentScaleFactor, 1) \
  M(Director, popToSceneStackLevel, 1) \
  M(Director, setProjection, 1) \
  M(Director, loadIdentityMatrix, 1) \
  M(Director, popMatrix, 1) \
  M(Director, pushMatrix, 1) \
  M(Director, getMatrix, 1) \
  M(Director, loadMatrix, 2) \
  M(Director, multiplyMatrix, 2) \
  M(Director, setClearColor, 1)
// clang-format on
DIRECTOR_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_SINGLETON(Director, getInstance, &Director::getInstance)

const JSFunctionSpec js_mirelx_Director_methods[] = {DIRECTOR_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

// getInstance is kept out of the method list because it is called on the class and has no
// receiver; MX_SINGLETON makes its native. The tables hold neither a create nor a ctor row, so
// getInstance is the way to a Director that they offer scripts. A further static needs both a
// native and a row before JS_FS_END.
const JSFunctionSpec js_mirelx_Director_statics[] = {MX_FN(Director, getInstance, 0), JS_FS_END};
