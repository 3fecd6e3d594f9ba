// Natives of mx.GLView.

#include "2d/NodeTypes.h"
#include "js/PropertySpec.h"
#include "jsb_errors.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"
#include "platform/GLView.h"

// Lets scripts query and adjust the engine's view: its sizes, scale factors, scissor and viewport
// rectangles, and window state. The natives are generated from the engine's member functions, with
// two exceptions: renderScene goes through an adapter that drops the script's renderer, and
// setGLContextAttrs fails whatever it is given. Two tables then name the natives for scripts, one
// for methods on a view and one for the static. A native and its table entry share one name, so
// both must change together.
#define MX_SOURCE_PATH "auto/jsb_mirelx_glview"

using mirel2d::GLView;

namespace {

// The renderer has no script class: only null (or an unrelated object) can
// come from script, so the view renders with its own.
void render_scene(GLView* self, mirel2d::Scene* scene, mirel2d::Ref*) { self->renderScene(scene, nullptr); }

// Scripts can enumerate these methods but cannot delete or redefine them. They can still assign
// over them, because JSPROP_READONLY is not among the flags.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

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
  // Any count but one, such as a call with no arguments, ends here with the message about the
  // count. A call with one argument goes on to the second failure, which does not look at its
  // value.
  if (argc != 1) return jsb_fail_reported(cx, "js_mirelx_GLView_setGLContextAttrs : wrong number of arguments");
  (void)vp;
  // No site is declared in this native, so the source path, line and name are given by hand.
  return jsb_fail_logged(cx, MX_SOURCE_PATH, __LINE__, "js_mirelx_GLView_setGLContextAttrs",
                         "js_mirelx_GLView_setGLContextAttrs : Error processing arguments");
}

// One name serves twice, as the script's name and as the tail of the native's. A method whose
// script name differed from its native could not be listed with it.
#define MX_FN(name, n) JS_FN(#name, js_mirelx_GLView_##name, n, kFlags)

// The numbers are the length scripts see, not a limit on a call. renderScene has 2 because its
// adapter still takes the renderer as a second argument. JS_FS_END marks where the table stops, so
// new entries go before it.
const JSFunctionSpec js_mirelx_GLView_methods[] = {MX_FN(pollEvents, 0),
                                                   MX_FN(isAntiAliasEnabled, 0),
                                                   MX_FN(isOpenGLReady, 0),
                                                   MX_FN(isRetinaDisplay, 0),
                                                   MX_FN(isScissorEnabled, 0),
                                                   MX_FN(windowShouldClose, 0),
                                                   MX_FN(getContentScaleFactor, 0),
                                                   MX_FN(getFrameZoomFactor, 0),
                                                   MX_FN(getScaleX, 0),
                                                   MX_FN(getScaleY, 0),
                                                   MX_FN(getRetinaFactor, 0),
                                                   MX_FN(getResolutionPolicy, 0),
                                                   MX_FN(getViewName, 0),
                                                   MX_FN(getDesignResolutionSize, 0),
                                                   MX_FN(getFrameSize, 0),
                                                   MX_FN(getVisibleSize, 0),
                                                   MX_FN(getScissorRect, 0),
                                                   MX_FN(getViewPortRect, 0),
                                                   MX_FN(getVisibleRect, 0),
                                                   MX_FN(getVisibleOrigin, 0),
                                                   MX_FN(enableAntiAlias, 1),
                                                   MX_FN(setCursorVisible, 1),
                                                   MX_FN(setIMEKeyboardState, 1),
                                                   MX_FN(setFrameZoomFactor, 1),
                                                   MX_FN(setContentScaleFactor, 1),
                                                   MX_FN(setFrameSize, 2),
                                                   MX_FN(setDesignResolutionSize, 3),
                                                   MX_FN(setScissorInPoints, 4),
                                                   MX_FN(setViewPortInPoints, 4),
                                                   MX_FN(setViewName, 1),
                                                   MX_FN(renderScene, 2),
                                                   JS_FS_END};

const JSFunctionSpec js_mirelx_GLView_statics[] = {MX_FN(setGLContextAttrs, 1), JS_FS_END};
