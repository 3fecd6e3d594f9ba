#include "reader.h"
#include "timelines.h"

#include <algorithm>
#include <cmath>

namespace spinternal {

void fail(const std::string& message) { throw Failure{message, false}; }

void failFromLoader(const spAttachmentLoader* loader, const char* name) {
  // A reader made without an atlas (one that could not be read) has no loader.
  if (!loader) throw Failure{std::string("No atlas or attachment loader to create attachment: ") + name, true};
  std::string message = loader->error1 ? std::string(loader->error1) + (loader->error2 ? loader->error2 : "")
                                       : std::string("Unable to create attachment: ") + name;
  throw Failure{message, true};
}

void resolveLinkedMeshes(spSkeletonData* data, spAttachmentLoader* loader, std::vector<LinkedMesh>& linked) {
  // A parent may itself be linked: resolve in passes until none is left.
  while (!linked.empty()) {
    size_t before = linked.size();
    for (size_t i = 0; i < linked.size();) {
      const LinkedMesh& l = linked[i];
      spSkin* skin = l.skin.empty() ? data->defaultSkin : spSkeletonData_findSkin(data, l.skin.c_str());
      if (!skin) fail("Skin not found: " + l.skin);
      spAttachment* parent = spSkin_getAttachment(skin, l.slotIndex, l.parent.c_str());
      if (!isMesh(parent)) fail("Parent mesh not found: " + l.parent);
      spMeshAttachment* p = reinterpret_cast<spMeshAttachment*>(parent);
      if (!p->regionUVs && !p->parentMesh) {  // an unresolved linked mesh
        ++i;
        continue;
      }
      if (p->parentMesh) p = p->parentMesh;
      spMeshAttachment* m = l.mesh;
      m->parentMesh = p;
      m->super.bones = p->super.bones;
      m->super.bonesCount = p->super.bonesCount;
      m->super.vertices = p->super.vertices;
      m->super.verticesCount = p->super.verticesCount;
      m->super.worldVerticesLength = p->super.worldVerticesLength;
      m->regionUVs = p->regionUVs;
      m->triangles = p->triangles;
      m->trianglesCount = p->trianglesCount;
      m->hullLength = p->hullLength;
      m->edges = p->edges;
      m->edgesCount = p->edgesCount;
      spMeshAttachment_updateUVs(m);
      spAttachmentLoader_configureAttachment(loader, &m->super.super);
      linked.erase(linked.begin() + static_cast<long>(i));
    }
    if (linked.size() == before) fail("linked meshes form a cycle");
  }
}

std::vector<int> drawOrderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& offsets) {
  std::vector<int> order(static_cast<size_t>(slotCount), -1);
  std::vector<int> unchanged;
  int original = 0;
  for (const auto& [slotIndex, offset] : offsets) {
    if (slotIndex < original || slotIndex >= slotCount) fail("draw order offsets out of slot order");
    while (original < slotIndex) unchanged.push_back(original++);
    long target = static_cast<long>(original) + offset;
    if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1)
      fail("draw order offset out of range");
    order[static_cast<size_t>(target)] = original++;
  }
  while (original < slotCount) unchanged.push_back(original++);
  for (int i = slotCount - 1; i >= 0; --i)
    if (order[static_cast<size_t>(i)] == -1) {
      order[static_cast<size_t>(i)] = unchanged.back();
      unchanged.pop_back();
    }
  return order;
}

void setWeightedVertices(spVertexAttachment* v, const std::vector<int>& bones, const std::vector<float>& weights) {
  v->bonesCount = static_cast<int>(bones.size());
  v->bones = newArray<int>(v->bonesCount);
  std::copy(bones.begin(), bones.end(), v->bones);
  v->verticesCount = static_cast<int>(weights.size());
  v->vertices = newArray<float>(v->verticesCount);
  std::copy(weights.begin(), weights.end(), v->vertices);
}

void checkScale(float scale) {
  if (!std::isfinite(scale)) fail("the reader's scale is not a finite number");
}

void setReaderError(const char** error, const std::string& message) {
  std::free(const_cast<char*>(*error));
  *error = message.empty() ? nullptr : dupString(message.c_str());
}

spSkeletonData* readGuarded(const char** error, const char* path, const std::function<void(spSkeletonData*)>& body) {
  setReaderError(error, std::string());
  spSkeletonData* data = static_cast<spSkeletonData*>(std::calloc(1, sizeof(spSkeletonData)));
  // However the body ends, later timelines are not drawn from its arenas.
  struct ArenaReset {
    ~ArenaReset() { FrameArena::current() = nullptr; }
  } reset;
  try {
    body(data);
  } catch (const Failure& f) {
    std::string where = path ? std::string("Invalid skeleton file ") + path + ": " : "Invalid skeleton data: ";
    setReaderError(error, f.fromLoader ? f.message : where + f.message);
    spSkeletonData_dispose(data);
    return nullptr;
  }
  return data;
}

spSkeletonData* readFileWith(const char** error, const char* path,
                             const std::function<spSkeletonData*(const char*, size_t)>& parse) {
  int length = 0;
  char* bytes = spHost_readFile(path, &length);
  if (!bytes || length < 0) {
    std::free(bytes);
    setReaderError(error, std::string("Unable to read skeleton file: ") + path);
    return nullptr;
  }
  spSkeletonData* data = parse(bytes, static_cast<size_t>(length));
  std::free(bytes);
  return data;
}

}  // namespace spinternal
