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
namespace mirel2d {

class Pass : public RenderState {
 public:
  Pass() = default;
};

class GLProgram : public Ref {
 public:
  GLProgram() = default;
};

class GLProgramState : public Ref {
 public:
  GLProgramState() = default;
};

class GLProgramCache : public Ref {
 public:
  GLProgramCache() = default;
};

}  // namespace mirel2d
