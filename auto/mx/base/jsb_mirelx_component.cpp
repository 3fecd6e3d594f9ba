// Natives of mx.Component. init and the setters are virtual: a subclass's
// overrides run.

#include "2d/Component.h"
#include "2d/Node.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_component"

using mirel2d::Component;

// clang-format off
#define COMPONENT_METHODS(M, R) \
  M(Component, init) \
  M(Component, isEnabled) \
  M(Component, setEnabled) \
  M(Component, getName) \
  M(Component, setName) \
  M(Component, getOwner) \
  M(Component, setOwner) \
  R(MX_FN(Component, ctor, 0))
// clang-format on
COMPONENT_METHODS(MX_LIST_DECLARE, MX_LIST_SKIP)
// clang-format off
#define COMPONENT_STATICS(S, F, R) \
  F(Component, create)
// clang-format on
COMPONENT_STATICS(MX_LIST_STATIC_DECLARE, MX_LIST_FACTORY_DECLARE, MX_LIST_SKIP)

const JSFunctionSpec js_mirelx_Component_methods[] = {COMPONENT_METHODS(MX_LIST_ROW, MX_LIST_RAW) JS_FS_END};
const JSFunctionSpec js_mirelx_Component_statics[] = {
    COMPONENT_STATICS(MX_LIST_STATIC_ROW, MX_LIST_STATIC_ROW, MX_LIST_RAW) JS_FS_END};
