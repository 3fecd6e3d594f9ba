#pragma once
// Engine classes of the renderer that scripts can name.

#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Material.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
