#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "actions/Action.h"
#include "actions/ActionAppearance.h"
#include "actions/ActionCamera.h"
#include "actions/ActionCatmullRom.h"
#include "actions/ActionComposite.h"
#include "actions/ActionEase.h"
#include "actions/ActionGrid.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/ActionMotion.h"

namespace mirel2d {}  // namespace mirel2d
