// Natives of mx.GLView.

#include "2d/NodeTypes.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"
#include "platform/GLView.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::GLView;

namespace {

// The renderer has no script class: only null (or an unrelated object) can
// come from script, so the view renders with its own.
void render_scene(GLView* self, mirel2d::Scene* scene, mirel2d::Ref*) { self->renderScene(scene, nullptr); }

}  // namespace

// clang-format off
#define GL_VIEW_METHODS(M, B, R) \
  M(GLView, pollEvents) \
  M(GLView, isAntiAliasEnabled) \
  M(GLView, isOpenGLReady) \
  M(GLView, isRetinaDisplay) \
  M(GLView, isScissorEnabled) \
  M(GLView, windowShouldClose) \
  M(GLView, getContentScaleFactor) \
  M(GLView, getFrameZoomFactor) \
  M(GLView, getScaleX) \
  M(GLView, getScaleY) \
  M(GLView, getRetinaFactor) \
  M(GLView, getResolutionPolicy) \
  M(GLView, getViewName) \
  M(GLView, getDesignResolutionSize) \
  M(GLView, getFrameSize) \
  M(GLView, getVisibleSize) \
  M(GLView, getScissorRect) \
  M(GLView, getViewPortRect) \
  M(GLView, getVisibleRect) \
  M(GLView, getVisibleOrigin) \
  M(GLView, enableAntiAlias) \
  M(GLView, setCursorVisible) \
  M(GLView, setIMEKeyboardState) \
  M(GLView, setFrameZoomFactor) \
  M(GLView, setContentScaleFactor) \
  M(GLView, setFrameSize) \
  M(GLView, setDesignResolutionSize) \
  M(GLView, setScissorInPoints) \
  M(GLView, setViewPortInPoints) \
  M(GLView, setViewName) \
  B(GLView, renderScene, method<&render_scene>())
// clang-format on

// The engine's context attributes have no script form: every call fails,
// catchably.
MX_NATIVE(js_mirelx_GLView_setGLContextAttrs) {
  MX_SITE("js_mirelx_GLView_setGLContextAttrs");
  if (argc != 1) return native_fail_count_plain(cx, site);
  (void)vp;
  return native_fail_args(cx, site);
}

MX_METHOD_TABLE(GLView, GL_VIEW_METHODS)

const JSFunctionSpec js_mirelx_GLView_statics[] = {MX_FN(GLView, setGLContextAttrs, 1), JS_FS_END};
