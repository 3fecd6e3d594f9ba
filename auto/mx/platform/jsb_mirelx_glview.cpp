// Natives of mx.GLView.

#include "2d/NodeTypes.h"
#include "core/jsb_errors.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "platform/GLView.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_glview"

using mirel2d::GLView;

namespace {

// The renderer has no script class: only null (or an unrelated object) can
// come from script, so the view renders with its own.
void render_scene(GLView* self, mirel2d::Scene* scene, mirel2d::Ref*) { self->renderScene(scene, nullptr); }

}  // namespace

// clang-format off
#define GL_VIEW_METHODS(M, R) \
  M(GLView, pollEvents, 0) \
  M(GLView, isAntiAliasEnabled, 0) \
  M(GLView, isOpenGLReady, 0) \
  M(GLView, isRetinaDisplay, 0) \
  M(GLView, isScissorEnabled, 0) \
  M(GLView, windowShouldClose, 0) \
  M(GLView, getContentScaleFactor, 0) \
  M(GLView, getFrameZoomFactor, 0) \
  M(GLView, getScaleX, 0) \
  M(GLView, getScaleY, 0) \
  M(GLView, getRetinaFactor, 0) \
  M(GLView, getResolutionPolicy, 0) \
  M(GLView, getViewName, 0) \
  M(GLView, getDesignResolutionSize, 0) \
  M(GLView, getFrameSize, 0) \
  M(GLView, getVisibleSize, 0) \
  M(GLView, getScissorRect, 0) \
  M(GLView, getViewPortRect, 0) \
  M(GLView, getVisibleRect, 0) \
  M(GLView, getVisibleOrigin, 0) \
  M(GLView, enableAntiAlias, 1) \
  M(GLView, setCursorVisible, 1) \
  M(GLView, setIMEKeyboardState, 1) \
  M(GLView, setFrameZoomFactor, 1) \
  M(GLView, setContentScaleFactor, 1) \
  M(GLView, setFrameSize, 2) \
  M(GLView, setDesignResolutionSize, 3) \
  M(GLView, setScissorInPoints, 4) \
  M(GLView, setViewPortInPoints, 4) \
  M(GLView, setViewName, 1) \
  R(MX_FN(GLView, renderScene, 2))
// clang-format on
GL_VIEW_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
MX_BIND_METHOD(GLView, renderScene, &render_scene)

// The engine's context attributes have no script form: every call fails,
// catchably.
MX_NATIVE(js_mirelx_GLView_setGLContextAttrs) {
  MX_SITE("js_mirelx_GLView_setGLContextAttrs");
  if (argc != 1) return native_fail_count_plain(cx, site);
  (void)vp;
  return native_fail_args(cx, site);
}

const JSFunctionSpec js_mirelx_GLView_methods[] = {GL_VIEW_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};

const JSFunctionSpec js_mirelx_GLView_statics[] = {MX_FN(GLView, setGLContextAttrs, 1), JS_FS_END};
