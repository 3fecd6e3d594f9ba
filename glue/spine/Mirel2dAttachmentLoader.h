#pragma once
// The attachment loader the skeleton readers use: the atlas loader makes
// each attachment, this one gives regions and meshes their render data
// (freed again when the runtime disposes the attachment). Also the host
// side of the runtime: page textures and file reads through the engine.

#include <spine/spine.h>

#include <cstdint>

struct Mirel2dAttachmentLoader {
  spAttachmentLoader super;
  spAtlasAttachmentLoader* atlasAttachmentLoader;
};

Mirel2dAttachmentLoader* Mirel2dAttachmentLoader_create(spAtlas* atlas);

namespace spine {

// The GL parameter for a page's filter and wrap codes.
uint32_t glFilterForPage(spAtlasFilter filter);
uint32_t glWrapForPage(spAtlasWrap wrap);

}  // namespace spine
