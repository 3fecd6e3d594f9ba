#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "base/Ref.h"

namespace mirel2d {

class RenderState : public Ref {
 public:
  RenderState() = default;
};

class Material : public RenderState {
 public:
  Material() = default;
};

}  // namespace mirel2d
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
namespace mirel2d {

class Pass : public RenderState {
 public:
  Pass() = default;
};

}  // namespace mirel2d
