#pragma once
// Every class of the widget library.

#include "ui/UIControls.h"
#include "ui/UILayout.h"
#include "ui/UIMisc.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"
#include "ui/UIWidget.h"
