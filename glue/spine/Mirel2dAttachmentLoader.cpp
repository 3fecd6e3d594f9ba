/*
 * Connects the Spine runtime to the engine: it builds render data for attachments, loads page
 * images and reads files. An attachment is first made by the wrapped atlas loader, which leaves
 * its atlas region in rendererObject; configuring then swaps that pointer for an
 * AttachmentVertices, and disposing deletes it. Page textures must therefore be in place before
 * attachments are configured, because the texture is looked up through the region's page.
 */
#include "glue/spine/Mirel2dAttachmentLoader.h"

#include <GL/glew.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/Data.h"
#include "base/Director.h"
#include "base/Log.h"
#include "glue/spine/AttachmentVertices.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using mirel2d::Texture2D;
using spine::AttachmentVertices;

namespace {

// Two triangles, 0-1-2 and 2-3-0, share the diagonal between corners 0 and 2. Render data keeps a
// pointer to this array, so it needs static lifetime.
const unsigned short kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// Valid only while the attachment's rendererObject still names the atlas region, that is, before
// configure_attachment has replaced it.
Texture2D* page_texture(void* atlasRegion) {
  auto* region = static_cast<spAtlasRegion*>(atlasRegion);
  return region && region->page ? static_cast<Texture2D*>(region->page->rendererObject) : nullptr;
}

// The uvs lie as u, v pairs, so vertex 3 takes uvs[6] and uvs[7]; uvs must hold twice count
// floats.
void copy_uvs(AttachmentVertices* data, const float* uvs, int count) {
  for (int i = 0; i < count; ++i) {
    data->_vertices[i].texCoords.u = uvs[2 * i];
    data->_vertices[i].texCoords.v = uvs[2 * i + 1];
  }
}

spAttachment* create_attachment(spAttachmentLoader* loader, spSkin* skin, spAttachmentType type, const char* name,
                                const char* path) {
  // The cast relies on super being the first member of Mirel2dAttachmentLoader.
  auto* self = reinterpret_cast<Mirel2dAttachmentLoader*>(loader);
  spAttachment* made = spAttachmentLoader_createAttachment(&self->atlasAttachmentLoader->super, skin, type, name, path);
  // The atlas loader's "Region not found" reaches the reader through us.
  if (!made && self->atlasAttachmentLoader->super.error1)
    spAttachmentLoader_setError(loader, self->atlasAttachmentLoader->super.error1,
                                self->atlasAttachmentLoader->super.error2);
  return made;
}

// A page whose image failed has no texture: its attachments get no render
// data and the draw skips them.
void configure_attachment(spAttachmentLoader*, spAttachment* attachment) {
  switch (attachment->type) {
    case SP_ATTACHMENT_REGION: {
      auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
      Texture2D* texture = page_texture(region->rendererObject);
      if (!texture) {
        // The field still points at the atlas region here. Left in place, dispose_attachment would
        // delete that region as if it were an AttachmentVertices.
        region->rendererObject = nullptr;
        return;
      }
      auto* data = new AttachmentVertices(texture, 4, kQuadTriangles, 6);
      copy_uvs(data, region->uvs, 4);
      region->rendererObject = data;
      break;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
      auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment);
      Texture2D* texture = page_texture(mesh->rendererObject);
      if (!texture || !mesh->uvs) {
        mesh->rendererObject = nullptr;
        return;
      }
      // worldVerticesLength counts floats, two per vertex: a length of 10 means 5 vertices.
      const int count = mesh->super.worldVerticesLength / 2;
      // The index array stays the mesh's own, so it has to outlive this render data.
      auto* data = new AttachmentVertices(texture, count, mesh->triangles, mesh->trianglesCount);
      copy_uvs(data, mesh->uvs, count);
      mesh->rendererObject = data;
      break;
    }
    default:
      break;
  }
}

void dispose_attachment(spAttachmentLoader*, spAttachment* attachment) {
  switch (attachment->type) {
    case SP_ATTACHMENT_REGION: {
      auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
      // Null is fine here: an attachment without a texture was configured with no render data.
      delete static_cast<AttachmentVertices*>(region->rendererObject);
      region->rendererObject = nullptr;
      break;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
      auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment);
      delete static_cast<AttachmentVertices*>(mesh->rendererObject);
      mesh->rendererObject = nullptr;
      break;
    }
    default:
      break;
  }
}

void dispose_loader(spAttachmentLoader* loader) {
  auto* self = reinterpret_cast<Mirel2dAttachmentLoader*>(loader);
  // The wrapped loader belongs to this one and goes first, while self can still be read; free
  // matches the calloc in Mirel2dAttachmentLoader_create.
  spAttachmentLoader_dispose(&self->atlasAttachmentLoader->super);
  spAttachmentLoader_deinit(loader);
  std::free(self);
}

const spAttachmentLoaderVtable kVtable = {create_attachment, configure_attachment, dispose_attachment, dispose_loader};

}  // namespace

Mirel2dAttachmentLoader* Mirel2dAttachmentLoader_create(spAtlas* atlas) {
  auto* self = static_cast<Mirel2dAttachmentLoader*>(std::calloc(1, sizeof(Mirel2dAttachmentLoader)));
  if (!self) return nullptr;
  spAttachmentLoader_init(&self->super, &kVtable);
  // The atlas is handed to the wrapped loader only; dispose_loader does not dispose it.
  self->atlasAttachmentLoader = spAtlasAttachmentLoader_create(atlas);
  return self;
}

namespace spine {

uint32_t glFilterForPage(spAtlasFilter filter) {
  switch (filter) {
    case SP_ATLAS_NEAREST:
      return GL_NEAREST;
    case SP_ATLAS_MIPMAP:
    case SP_ATLAS_MIPMAP_LINEAR_LINEAR:
      return GL_LINEAR_MIPMAP_LINEAR;
    case SP_ATLAS_MIPMAP_NEAREST_NEAREST:
      return GL_NEAREST_MIPMAP_NEAREST;
    case SP_ATLAS_MIPMAP_LINEAR_NEAREST:
      return GL_LINEAR_MIPMAP_NEAREST;
    case SP_ATLAS_MIPMAP_NEAREST_LINEAR:
      return GL_NEAREST_MIPMAP_LINEAR;
    default:
      // Plain linear and codes not listed above both end here.
      return GL_LINEAR;
  }
}

// Anything other than clamp-to-edge repeats.
uint32_t glWrapForPage(spAtlasWrap wrap) { return wrap == SP_ATLAS_CLAMP_TO_EDGE ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

}  // namespace spine

// ---- the runtime's host functions

void spHost_createPageTexture(spAtlasPage* page, const char* path) {
  Texture2D* texture = mirel2d::Director::getInstance()->getTextureCache()->addImage(path ? path : "");
  if (!texture) {
    mirel2d::log("Spine: page image %s could not be loaded; its attachments are not drawn", path ? path : "");
    page->rendererObject = nullptr;
    return;
  }
  // This reference belongs to the page and is given back in spHost_disposePageTexture.
  texture->retain();
  Texture2D::TexParams params;
  params.minFilter = spine::glFilterForPage(page->minFilter);
  params.magFilter = spine::glFilterForPage(page->magFilter);
  params.wrapS = spine::glWrapForPage(page->uWrap);
  params.wrapT = spine::glWrapForPage(page->vWrap);
  texture->setTexParameters(params);
  page->rendererObject = texture;
  // The page takes the size of the image actually loaded, in pixels; after a failed load it keeps
  // the size it had.
  page->width = texture->getPixelsWide();
  page->height = texture->getPixelsHigh();
}

void spHost_disposePageTexture(spAtlasPage* page) {
  // A page whose image failed has a null rendererObject and nothing to release.
  if (auto* texture = static_cast<Texture2D*>(page->rendererObject)) texture->release();
  page->rendererObject = nullptr;
}

char* spHost_readFile(const char* path, int* length) {
  auto* files = mirel2d::FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(path ? path : "");
  if (fullPath.empty()) return nullptr;
  mirel2d::Data data = files->getDataFromFile(fullPath);
  // The length is reported as an int, so 0x7fffffff (2147483647) bytes is the largest size
  // accepted.
  if (data.isNull() || data.getSize() > 0x7fffffff) return nullptr;
  // A size of 0 still gets a one-byte buffer below, so null keeps meaning failure whatever
  // malloc(0) would return.
  const auto size = static_cast<size_t>(data.getSize());
  // The runtime frees the buffer with free().
  char* buffer = static_cast<char*>(std::malloc(size > 0 ? size : 1));
  if (!buffer) return nullptr;
  std::memcpy(buffer, data.getBytes(), size);
  if (length) *length = static_cast<int>(size);
  return buffer;
}
