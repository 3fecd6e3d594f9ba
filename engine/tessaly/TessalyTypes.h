#pragma once
// The armature and component classes of mireltessaly that scripts can name.

#include "tessaly/armature/ActionObject.h"
#include "tessaly/armature/Armature.h"
#include "tessaly/armature/ArmatureDataManager.h"
#include "tessaly/armature/Components.h"
