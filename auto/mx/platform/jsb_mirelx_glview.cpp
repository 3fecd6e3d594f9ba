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

MX_METHOD(GLView, pollEvents)
MX_METHOD(GLView, isAntiAliasEnabled)
MX_METHOD(GLView, isOpenGLReady)
MX_METHOD(GLView, isRetinaDisplay)
MX_METHOD(GLView, isScissorEnabled)
MX_METHOD(GLView, windowShouldClose)
MX_METHOD(GLView, getContentScaleFactor)
MX_METHOD(GLView, getFrameZoomFactor)
MX_METHOD(GLView, getScaleX)
MX_METHOD(GLView, getScaleY)
MX_METHOD(GLView, getRetinaFactor)
MX_METHOD(GLView, getResolutionPolicy)
MX_METHOD(GLView, getViewName)
MX_METHOD(GLView, getDesignResolutionSize)
MX_METHOD(GLView, getFrameSize)
MX_METHOD(GLView, getVisibleSize)
MX_METHOD(GLView, getScissorRect)
MX_METHOD(GLView, getViewPortRect)
MX_METHOD(GLView, getVisibleRect)
MX_METHOD(GLView, getVisibleOrigin)
MX_METHOD(GLView, enableAntiAlias)
MX_METHOD(GLView, setCursorVisible)
MX_METHOD(GLView, setIMEKeyboardState)
MX_METHOD(GLView, setFrameZoomFactor)
MX_METHOD(GLView, setContentScaleFactor)
MX_METHOD(GLView, setFrameSize)
MX_METHOD(GLView, setDesignResolutionSize)
MX_METHOD(GLView, setScissorInPoints)
MX_METHOD(GLView, setViewPortInPoints)
MX_METHOD(GLView, setViewName)
MX_BIND_METHOD(GLView, renderScene, &render_scene)

// The engine's context attributes have no script form: every call fails,
// catchably.
MX_NATIVE(js_mirelx_GLView_setGLContextAttrs) {
  MX_SITE("js_mirelx_GLView_setGLContextAttrs");
  if (argc != 1) return native_fail_count_plain(cx, site);
  (void)vp;
  return native_fail_args(cx, site);
}

const JSFunctionSpec js_mirelx_GLView_methods[] = {MX_FN(GLView, pollEvents, 0),
                                                   MX_FN(GLView, isAntiAliasEnabled, 0),
                                                   MX_FN(GLView, isOpenGLReady, 0),
                                                   MX_FN(GLView, isRetinaDisplay, 0),
                                                   MX_FN(GLView, isScissorEnabled, 0),
                                                   MX_FN(GLView, windowShouldClose, 0),
                                                   MX_FN(GLView, getContentScaleFactor, 0),
                                                   MX_FN(GLView, getFrameZoomFactor, 0),
                                                   MX_FN(GLView, getScaleX, 0),
                                                   MX_FN(GLView, getScaleY, 0),
                                                   MX_FN(GLView, getRetinaFactor, 0),
                                                   MX_FN(GLView, getResolutionPolicy, 0),
                                                   MX_FN(GLView, getViewName, 0),
                                                   MX_FN(GLView, getDesignResolutionSize, 0),
                                                   MX_FN(GLView, getFrameSize, 0),
                                                   MX_FN(GLView, getVisibleSize, 0),
                                                   MX_FN(GLView, getScissorRect, 0),
                                                   MX_FN(GLView, getViewPortRect, 0),
                                                   MX_FN(GLView, getVisibleRect, 0),
                                                   MX_FN(GLView, getVisibleOrigin, 0),
                                                   MX_FN(GLView, enableAntiAlias, 1),
                                                   MX_FN(GLView, setCursorVisible, 1),
                                                   MX_FN(GLView, setIMEKeyboardState, 1),
                                                   MX_FN(GLView, setFrameZoomFactor, 1),
                                                   MX_FN(GLView, setContentScaleFactor, 1),
                                                   MX_FN(GLView, setFrameSize, 2),
                                                   MX_FN(GLView, setDesignResolutionSize, 3),
                                                   MX_FN(GLView, setScissorInPoints, 4),
                                                   MX_FN(GLView, setViewPortInPoints, 4),
                                                   MX_FN(GLView, setViewName, 1),
                                                   MX_FN(GLView, renderScene, 2),
                                                   JS_FS_END};

const JSFunctionSpec js_mirelx_GLView_statics[] = {MX_FN(GLView, setGLContextAttrs, 1), JS_FS_END};
