#pragma once
// Engine service classes that scripts can name.

#include "base/AsyncTaskPool.h"
#include "base/Configuration.h"
#include "base/Properties.h"
#include "platform/Device.h"
