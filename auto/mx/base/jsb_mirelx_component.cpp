// Natives of mx.Component. init and the setters are virtual: a subclass's
// overrides run.

#include "2d/Component.h"
#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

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

const JSFunctionSpec js_mirelx_Component_methods[] = {
    MX_FN(Component, init, 0),     MX_FN(Component, isEnabled, 0), MX_FN(Component, setEnabled, 1),
    MX_FN(Component, getName, 0),  MX_FN(Component, setName, 1),   MX_FN(Component, getOwner, 0),
    MX_FN(Component, setOwner, 1), MX_FN(Component, ctor, 0),      JS_FS_END};
const JSFunctionSpec js_mirelx_Component_statics[] = {MX_FN(Component, create, 0), JS_FS_END};
