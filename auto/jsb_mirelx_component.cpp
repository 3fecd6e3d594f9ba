// Natives of mx.Component. init and the setters are virtual: a subclass's
// overrides run.

#include "2d/Component.h"
#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "jsb_mirelx_auto.h"
#include "jsb_native_shape.h"

// Exposes Component to scripts: the macros make one native per method, the methods table lists the
// instance calls and ctor, and the statics table lists create. A native and its table entry must
// use the same name.
#define MX_SOURCE_PATH "auto/jsb_mirelx_component"

using mirel2d::Component;

MX_METHOD(Component, init)
MX_METHOD(Component, isEnabled)
MX_METHOD(Component, setEnabled)
MX_METHOD(Component, getName)
MX_METHOD(Component, setName)
MX_METHOD(Component, getOwner)
MX_METHOD(Component, setOwner)
MX_FACTORY(Component, create, &Component::create)

namespace {
// Enumerable and not deletable, yet still writable, so script code can assign over a native.
constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
}  // namespace

#define MX_FN(name, n) JS_FN(#name, js_mirelx_Component_##name, n, kFlags)
const JSFunctionSpec js_mirelx_Component_methods[] = {MX_FN(init, 0),     MX_FN(isEnabled, 0), MX_FN(setEnabled, 1),
                                                      MX_FN(getName, 0),  MX_FN(setName, 1),   MX_FN(getOwner, 0),
                                                      MX_FN(setOwner, 1), MX_FN(ctor, 0),      JS_FS_END};
const JSFunctionSpec js_mirelx_Component_statics[] = {MX_FN(create, 0), JS_FS_END};
#undef MX_FN
