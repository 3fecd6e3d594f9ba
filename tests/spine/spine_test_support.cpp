/*
 * Gives the spine tests their files, a loader that keeps count, a text form of skeleton data and
 * the host functions for files and page textures. The first request for a fixture builds a
 * temporary folder for the process, and Loaded reads an atlas and a skeleton from it. Attachments
 * are made by an atlas loader wrapped in the counting one, which tallies what is created,
 * configured and disposed. The host functions add to one shared set of counts, so tests can
 * compare what was made with what is still live.
 */
#include "spine_test_support.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace spinetest {

// One instance for the whole process. Nothing here resets it, so the numbers run on from test to
// test.
HostCounts& hostCounts() {
  static HostCounts counts;
  return counts;
}

void writePng(const std::string& path, int width, int height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row of 0xff bytes, opaque white in RGBA, is written again for each line of the image.
  std::vector<unsigned char> row(static_cast<size_t>(width) * 4, 0xff);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// A missing file reads as an empty string; no error is raised.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so it can be read as soon as the function returns.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Does its work on the first call and returns the remembered path afterwards. Tests in one process
// share the folder, so a file changed by one is seen changed by the next.
std::string fixtureDir() {
  static std::string dir;
  if (!dir.empty()) return dir;
  namespace fs = std::filesystem;
  // The process id keeps test programs that run at the same time out of each other's folder.
  dir = (fs::temp_directory_path() / ("spine_tests_" + std::to_string(::getpid()))).string();
  fs::create_directories(dir);
  // Overwriting matters when a folder is left over from an earlier process with the same id;
  // without it the copy would throw.
  for (const auto& entry : fs::directory_iterator(SPINE_TEST_DATA))
    fs::copy_file(entry.path(), fs::path(dir) / entry.path().filename(), fs::copy_options::overwrite_existing);
  writePng(dir + "/hero.png", 64, 64);
  writePng(dir + "/hero2.png", 32, 16);
  // Registered after dir was constructed, so at exit it runs before dir is destroyed and can still
  // read the path.
  std::atexit([] { std::filesystem::remove_all(dir); });
  return dir;
}

std::string fixture(const std::string& name) { return fixtureDir() + "/" + name; }

namespace {

// Lets the wrapped atlas loader do the work and counts only successes. The cast works because
// super sits at the start of CountingLoader, as it must for the other callbacks too.
spAttachment* countingCreate(spAttachmentLoader* loader, spSkin* skin, spAttachmentType type, const char* name,
                             const char* path) {
  CountingLoader* self = reinterpret_cast<CountingLoader*>(loader);
  spAttachment* a = spAttachmentLoader_createAttachment(&self->atlasLoader->super, skin, type, name, path);
  if (a) {
    ++self->created;
  } else {
    // The reader asks the loader it was given for the reason, so the inner loader's error texts
    // are passed on to the outer one.
    spAttachmentLoader_setError(loader, self->atlasLoader->super.error1, self->atlasLoader->super.error2);
  }
  return a;
}

// Hangs a small heap object on regions and meshes in place of a renderer's data. renderDataLive
// counts these objects, so it returns to zero only if the attachments are disposed through this
// loader.
void countingConfigure(spAttachmentLoader* loader, spAttachment* a) {
  CountingLoader* self = reinterpret_cast<CountingLoader*>(loader);
  ++self->configured;
  self->configuredTypes.push_back(a->type);
  if (a->type == SP_ATTACHMENT_REGION) {
    reinterpret_cast<spRegionAttachment*>(a)->rendererObject = new int(0);
    ++self->renderDataLive;
  } else if (a->type == SP_ATTACHMENT_MESH) {
    reinterpret_cast<spMeshAttachment*>(a)->rendererObject = new int(2);
    ++self->renderDataLive;
  }
}

// Mirrors countingConfigure: the same two types carry data, and it is deleted as the int it was
// created as. An attachment that was never configured is counted as disposed but leaves
// renderDataLive alone. The attachment itself isn't freed here.
void countingDisposeAttachment(spAttachmentLoader* loader, spAttachment* a) {
  CountingLoader* self = reinterpret_cast<CountingLoader*>(loader);
  ++self->disposed;
  void* data = a->type == SP_ATTACHMENT_REGION ? reinterpret_cast<spRegionAttachment*>(a)->rendererObject
               : a->type == SP_ATTACHMENT_MESH ? reinterpret_cast<spMeshAttachment*>(a)->rendererObject
                                               : nullptr;
  if (data) {
    delete static_cast<int*>(data);
    --self->renderDataLive;
  }
}

// The wrapped loader goes first, while self still holds its pointer. Deinit then releases what the
// base part owns, and delete matches the new in countingLoaderCreate.
void countingDispose(spAttachmentLoader* loader) {
  CountingLoader* self = reinterpret_cast<CountingLoader*>(loader);
  spAttachmentLoader_dispose(&self->atlasLoader->super);
  spAttachmentLoader_deinit(loader);
  delete self;
}

// The entries are matched by position: create, configure, dispose an attachment, dispose the
// loader.
const spAttachmentLoaderVtable kCountingVtable = {countingCreate, countingConfigure, countingDisposeAttachment,
                                                  countingDispose};

}  // namespace

// The atlas is borrowed: disposing the loader leaves it to the caller, as ~Loaded shows.
CountingLoader* countingLoaderCreate(spAtlas* atlas) {
  CountingLoader* self = new CountingLoader();
  spAttachmentLoader_init(&self->super, &kCountingVtable);
  self->atlasLoader = spAtlasAttachmentLoader_create(atlas);
  self->created = self->configured = self->disposed = self->renderDataLive = 0;
  return self;
}

Loaded::Loaded(const std::string& json, float scale, const std::string& atlasName) {
  atlas = spAtlas_createFromFile(fixture(atlasName).c_str(), nullptr);
  loader = countingLoaderCreate(atlas);
  // A generic lambda, because the binary and JSON readers are unrelated C types that share the
  // field names scale and error. The scale has to be set before reading, and the error is copied
  // before dispose frees the reader's text.
  auto read = [&](auto* reader, auto readFile, auto dispose) {
    reader->scale = scale;
    data = readFile(reader, fixture(json).c_str());
    if (reader->error) error = reader->error;
    dispose(reader);
  };
  if (isBinarySkeleton(json))
    read(spSkeletonBinary_create(&loader->super), spSkeletonBinary_readSkeletonDataFile, spSkeletonBinary_dispose);
  else
    read(spSkeletonJson_create(&loader->super), spSkeletonJson_readSkeletonDataFile, spSkeletonJson_dispose);
}

// The data goes first, since disposing its attachments calls back into the counting loader, which
// must still exist.
Loaded::~Loaded() {
  spSkeletonData_dispose(data);
  spAtlas_dispose(atlas);
  spAttachmentLoader_dispose(&loader->super);
}

namespace {

void floats(std::ostringstream& out, const float* v, int n) {
  out << "[";
  for (int i = 0; i < n; ++i) out << (i ? "," : "") << v[i];
  out << "]";
}

}  // namespace

// Writes names in place of pointers and "-" for most missing ones, so the text doesn't depend on
// addresses and two separately loaded skeletons can be compared as strings. Differences beyond six
// significant digits don't show.
std::string describe(const spSkeletonData* d) {
  std::ostringstream out;
  out << "size " << d->width << "x" << d->height << "\n";
  for (int i = 0; i < d->bonesCount; ++i) {
    const spBoneData* b = d->bones[i];
    out << "bone " << b->name << " " << (b->parent ? b->parent->name : "-") << " " << b->length << " " << b->x << " "
        << b->y << " " << b->rotation << " " << b->scaleX << " " << b->scaleY << " " << b->shearX << " " << b->shearY
        << " " << b->transformMode << "\n";
  }
  for (int i = 0; i < d->slotsCount; ++i) {
    const spSlotData* s = d->slots[i];
    out << "slot " << s->name << " " << s->boneData->name << " " << (s->attachmentName ? s->attachmentName : "-") << " "
        << s->color.r << "," << s->color.g << "," << s->color.b << "," << s->color.a << " " << s->blendMode;
    if (s->hasDarkColor) out << " dark " << s->darkColor.r << "," << s->darkColor.g << "," << s->darkColor.b;
    out << "\n";
  }
  for (int i = 0; i < d->ikConstraintsCount; ++i) {
    const spIkConstraintData* c = d->ikConstraints[i];
    out << "ik " << c->name << " " << c->order << " " << c->bonesCount << " " << c->target->name << " " << c->mix << " "
        << c->softness << " " << c->bendDirection << c->compress << c->stretch << c->uniform << "\n";
  }
  for (int i = 0; i < d->transformConstraintsCount; ++i) {
    const spTransformConstraintData* c = d->transformConstraints[i];
    out << "transform " << c->name << " " << c->order << " " << c->target->name << " " << c->local << c->relative << " "
        << c->offsetRotation << " " << c->offsetX << " " << c->offsetY << " " << c->rotateMix << "\n";
  }
  for (int i = 0; i < d->pathConstraintsCount; ++i) {
    const spPathConstraintData* c = d->pathConstraints[i];
    out << "path " << c->name << " " << c->order << " " << c->target->name << " " << c->positionMode << c->spacingMode
        << c->rotateMode << " " << c->position << " " << c->spacing << "\n";
  }
  for (int i = 0; i < d->skinsCount; ++i) {
    const spSkin* skin = d->skins[i];
    for (int k = 0; k < skin->entriesCount; ++k) {
      const spSkinEntry& e = skin->entries[k];
      const spAttachment* a = e.attachment;
      out << "skin " << skin->name << " " << e.slotIndex << " " << e.name << " " << a->name << " " << a->type;
      if (a->type == SP_ATTACHMENT_REGION) {
        const spRegionAttachment* r = reinterpret_cast<const spRegionAttachment*>(a);
        out << " " << r->path << " ";
        floats(out, r->offset, 8);
        floats(out, r->uvs, 8);
        out << r->color.r << r->color.g << r->color.b << r->color.a;
      } else if (a->type == SP_ATTACHMENT_POINT) {
        const spPointAttachment* p = reinterpret_cast<const spPointAttachment*>(a);
        out << " " << p->x << " " << p->y << " " << p->rotation;
      } else {
        // What is neither region nor point is read as a vertex attachment, the common base of
        // meshes, paths, boxes and clipping shapes.
        const spVertexAttachment* v = reinterpret_cast<const spVertexAttachment*>(a);
        out << " " << v->worldVerticesLength << " ";
        // Uses the stored length, not worldVerticesLength: weighted vertices hold x, y and weight
        // for each bone, so the two lengths can differ.
        floats(out, v->vertices, v->verticesCount);
        out << v->bonesCount;
        if (a->type == SP_ATTACHMENT_MESH) {
          const spMeshAttachment* m = reinterpret_cast<const spMeshAttachment*>(a);
          // Texture coordinates come as one pair per vertex, the same number of floats as the
          // world vertices.
          floats(out, m->uvs, v->worldVerticesLength);
          out << m->trianglesCount << " " << m->hullLength << " "
              << (m->parentMesh ? m->parentMesh->super.super.name : "-");
        } else if (a->type == SP_ATTACHMENT_CLIPPING) {
          const spSlotData* end = reinterpret_cast<const spClippingAttachment*>(a)->endSlot;
          out << " end " << (end ? end->name : "-");
        }
      }
      out << "\n";
    }
  }
  for (int i = 0; i < d->eventsCount; ++i) {
    const spEventData* e = d->events[i];
    out << "event " << e->name << " " << e->intValue << " " << e->floatValue << " "
        << (e->stringValue ? e->stringValue : "-") << "\n";
  }
  // Animations by their effect: pose a skeleton at a few times.
  spSkeleton* sk = spSkeleton_create(const_cast<spSkeletonData*>(d));
  for (int i = 0; i < d->animationsCount; ++i) {
    const spAnimation* a = d->animations[i];
    out << "animation " << a->name << " " << a->duration << " " << a->timelinesCount << "\n";
    for (float t : {0.f, 0.125f, 0.5f, 0.75f, 1.f}) {
      // Each sample starts from the setup pose, so what an earlier time or animation changed can't
      // leak into it.
      spSkeleton_setToSetupPose(sk);
      spAnimation_apply(a, sk, t, 0, 1);
      for (int b = 0; b < sk->bonesCount; ++b) {
        const spBone* bone = sk->bones[b];
        out << " " << bone->x << "," << bone->y << "," << bone->rotation << "," << bone->scaleX << "," << bone->shearX;
      }
      // The name belongs to the slot at this place in the draw order, the attachment and alpha to
      // slots[s], so one item may describe two slots. The names spell out the draw order; the rest
      // stays in data order.
      for (int s = 0; s < sk->slotsCount; ++s)
        out << " " << sk->drawOrder[s]->data->name << ":"
            << (sk->slots[s]->attachment ? sk->slots[s]->attachment->name : "-") << ":" << sk->slots[s]->color.a;
      out << "\n";
    }
  }
  spSkeleton_dispose(sk);
  return out.str();
}

}  // namespace spinetest

using spinetest::hostCounts;
using spinetest::PageTexture;

// Returns a malloc'ed buffer that the caller must free, without a closing zero byte. On failure it
// returns null and leaves *length alone, but the attempt is still counted.
char* spHost_readFile(const char* path, int* length) {
  ++hostCounts().filesRead;
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  // At least one byte is requested, because malloc(0) may return null and an empty file would then
  // look like a failed read.
  char* data = static_cast<char*>(std::malloc(text.size() ? text.size() : 1));
  std::memcpy(data, text.data(), text.size());
  *length = static_cast<int>(text.size());
  return data;
}

// Reads the size from the PNG header through the same file function.
void spHost_createPageTexture(spAtlasPage* page, const char* path) {
  int length = 0;
  unsigned char* data = reinterpret_cast<unsigned char*>(spHost_readFile(path, &length));
  // An unreadable image leaves the page's size and rendererObject as they were and counts no
  // texture.
  if (!data) return;
  // A PNG has an 8-byte signature with "PNG" at bytes 1 to 3, then the header chunk's length and
  // type, then width at 16 and height at 20. Both numbers end at byte 24, hence the minimum
  // length.
  if (length >= 24 && std::memcmp(data + 1, "PNG", 3) == 0) {
    // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256. The data is
    // unsigned, so a byte above 127 isn't sign-extended into the others.
    auto be = [&](int at) { return (data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3]; };
    page->width = be(16);
    page->height = be(20);
    page->rendererObject = new PageTexture{path, page->width, page->height};
    // texturesMade only goes up, while texturesLive drops again on disposal.
    ++hostCounts().texturesMade;
    ++hostCounts().texturesLive;
  }
  std::free(data);
}

void spHost_disposePageTexture(spAtlasPage* page) {
  delete static_cast<PageTexture*>(page->rendererObject);
  // Cleared so that the page doesn't keep a pointer to the deleted texture.
  page->rendererObject = nullptr;
  --hostCounts().texturesLive;
}
