// Natives of mx.Component. init and the setters are virtual: a subclass's
// overrides run.

#include "2d/Component.h"
#include "2d/Node.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Component;

// clang-format off
#define COMPONENT_METHODS(M, B, R) \
  M(Component, init) \
  M(Component, isEnabled) \
  M(Component, setEnabled) \
  M(Component, getName) \
  M(Component, setName) \
  M(Component, getOwner) \
  M(Component, setOwner) \
  R(MX_FN(Component, ctor, 0))
// clang-format on
// clang-format off
#define COMPONENT_STATICS(S, F, B, R) \
  F(Component, create)
// clang-format on
MX_METHOD_TABLE(Component, COMPONENT_METHODS)
MX_STATIC_TABLE(Component, COMPONENT_STATICS)
