// Everything an embedder of the skeletal runtime needs.
#pragma once

#include "dragonBones/Animation.h"
#include "dragonBones/Armature.h"
#include "dragonBones/Base.h"
#include "dragonBones/Data.h"
#include "dragonBones/Factory.h"
