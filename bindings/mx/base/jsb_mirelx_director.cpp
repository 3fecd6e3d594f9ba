// Natives of mx.Director.

#include "2d/NodeTypes.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/EventDispatcher.h"
#include "js/PropertySpec.h"
#include "platform/GLView.h"
#include "renderer/RendererTypes.h"

// Lets scripts run the director: step and pause the main loop, switch scenes, work on the matrix
// stacks, and read or replace helpers such as the scheduler and the event dispatcher. A script
// starts at the static getInstance and calls the table's methods on the object it returns; the
// tables offer neither a create nor a ctor row. An M row uses one name for both the script key and
// the engine member, so renaming a member also renames what scripts call. getInstance takes a B
// row because it is bound as a singleton, together with the C++ class name, and not as a plain
// static.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Director;

// clang-format off
#define DIRECTOR_METHODS(M, B, R) \
  M(Director, drawScene) \
  M(Director, end) \
  M(Director, mainLoop) \
  M(Director, pause) \
  M(Director, popScene) \
  M(Director, popToRootScene) \
  M(Director, purgeCachedData) \
  M(Director, resetMatrixStack) \
  M(Director, restart) \
  M(Director, resume) \
  M(Director, setDefaultValues) \
  M(Director, setGLDefaultValues) \
  M(Director, setViewport) \
  M(Director, startAnimation) \
  M(Director, stopAnimation) \
  M(Director, init) \
  M(Director, isDisplayStats) \
  M(Director, isNextDeltaTimeZero) \
  M(Director, isPaused) \
  M(Director, isPurgeDirectorInNextLoop) \
  M(Director, isSendCleanupToScene) \
  M(Director, getAnimationInterval) \
  M(Director, getContentScaleFactor) \
  M(Director, getDeltaTime) \
  M(Director, getFrameRate) \
  M(Director, getSecondsPerFrame) \
  M(Director, getZEye) \
  M(Director, getTotalFrames) \
  M(Director, getVisibleSize) \
  M(Director, getWinSize) \
  M(Director, getWinSizeInPixels) \
  M(Director, getVisibleOrigin) \
  M(Director, convertToGL) \
  M(Director, convertToUI) \
  M(Director, getActionManager) \
  M(Director, getEventDispatcher) \
  M(Director, getNotificationNode) \
  M(Director, getOpenGLView) \
  M(Director, getRunningScene) \
  M(Director, getScheduler) \
  M(Director, getTextureCache) \
  M(Director, pushScene) \
  M(Director, replaceScene) \
  M(Director, runWithScene) \
  M(Director, setActionManager) \
  M(Director, setEventDispatcher) \
  M(Director, setNotificationNode) \
  M(Director, setOpenGLView) \
  M(Director, setScheduler) \
  M(Director, setAlphaBlending) \
  M(Director, setDepthTest) \
  M(Director, setDisplayStats) \
  M(Director, setNextDeltaTimeZero) \
  M(Director, setAnimationInterval) \
  M(Director, setContentScaleFactor) \
  M(Director, popToSceneStackLevel) \
  M(Director, setProjection) \
  M(Director, loadIdentityMatrix) \
  M(Director, popMatrix) \
  M(Director, pushMatrix) \
  M(Director, getMatrix) \
  M(Director, loadMatrix) \
  M(Director, multiplyMatrix) \
  M(Director, setClearColor)
// clang-format on

MX_METHOD_TABLE(Director, DIRECTOR_METHODS)

// clang-format off
#define DIRECTOR_STATICS(S, F, B, R) \
  B(Director, getInstance, singleton<&Director::getInstance>("mirel2d::Director"))
// clang-format on
MX_STATIC_TABLE(Director, DIRECTOR_STATICS)
