/*
 * Holds the steps that skeleton parsing shares whatever the input format. readFileWith fetches the
 * bytes and hands them to a parse callback, while readGuarded gives a body zeroed skeleton data to
 * fill. The helpers in between report bad input by throwing Failure, so they belong inside a
 * readGuarded body, where the throw becomes the reader's error string and the half-built data is
 * disposed. Linked meshes must be resolved after the skins are read, because their parents are
 * looked up there.
 */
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
  if (linked.empty()) return;
  NameIndex skins;
  for (int i = 0; i < data->skinsCount; ++i) skins.add(data->skins[i]->name, i);
  // Each one's parent, found in the order read. A parent that is itself a
  // linked mesh not yet resolved holds its children back until it is.
  std::vector<spMeshAttachment*> parents(linked.size());
  // Keyed by the parent still to be resolved; the values are indices into linked, so resolving one
  // mesh releases its whole group.
  std::unordered_map<const spMeshAttachment*, std::vector<size_t>> waiting;
  std::vector<size_t> ready;
  for (size_t i = 0; i < linked.size(); ++i) {
    const LinkedMesh& l = linked[i];
    const int named = l.skin.empty() ? -1 : skins.find(l.skin.c_str());
    // An empty skin name means the default skin; a name that is not found gives null and refuses
    // the data.
    const spSkin* skin = l.skin.empty() ? data->defaultSkin : named < 0 ? nullptr : data->skins[named];
    if (!skin) fail("Skin not found: " + l.skin);
    spAttachment* parent = spSkin_getAttachment(skin, l.slotIndex, l.parent.c_str());
    if (!isMesh(parent)) fail("Parent mesh not found: " + l.parent);
    parents[i] = reinterpret_cast<spMeshAttachment*>(parent);
    if (!parents[i]->regionUVs && !parents[i]->parentMesh)  // an unresolved linked mesh
      waiting[parents[i]].push_back(i);
    else
      ready.push_back(i);
  }
  // The list grows while it is walked, so it is read by index: an insert may move its storage.
  // With B linked to A and C linked to B, B starts ready, and resolving it appends C.
  for (size_t k = 0; k < ready.size(); ++k) {
    const size_t i = ready[k];
    // A parent that is itself linked passes on its own parent, so a chain stays one level deep and
    // parentMesh is a mesh with arrays of its own.
    spMeshAttachment* p = parents[i]->parentMesh ? parents[i]->parentMesh : parents[i];
    spMeshAttachment* m = linked[i].mesh;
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
    // Needs the regionUVs shared just above, so it cannot move before them.
    spMeshAttachment_updateUVs(m);
    spAttachmentLoader_configureAttachment(loader, &m->super.super);
    auto children = waiting.find(m);
    if (children == waiting.end()) continue;
    ready.insert(ready.end(), children->second.begin(), children->second.end());
    waiting.erase(children);
  }
  // What still waits has a chain of parents that leads into a loop, such as A linked to B and B to
  // A.
  if (!waiting.empty()) fail("linked meshes form a cycle");
  linked.clear();
}

// With 4 slots and the pair (2, -2), slot 2 goes to place 0 and slots 0, 1 and 3 fill the gaps in
// order, giving 2, 0, 1, 3.
std::vector<int> drawOrderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& offsets) {
  std::vector<int> order(static_cast<size_t>(slotCount), -1);
  std::vector<int> unchanged;
  int original = 0;
  for (const auto& [slotIndex, offset] : offsets) {
    // original is one past the last moved slot, so a repeated or descending slot is refused here.
    if (slotIndex < original || slotIndex >= slotCount) fail("draw order offsets out of slot order");
    while (original < slotIndex) unchanged.push_back(original++);
    long target = static_cast<long>(original) + offset;
    if (target < 0 || target >= slotCount || order[static_cast<size_t>(target)] != -1)
      fail("draw order offset out of range");
    order[static_cast<size_t>(target)] = original++;
  }
  while (original < slotCount) unchanged.push_back(original++);
  // Filled from the back because unchanged is popped from its end. Each slot was either placed or
  // listed, so the gaps and the list run out together.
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
  // The old message is freed, so *error must be null or heap memory, not a literal.
  std::free(const_cast<char*>(*error));
  *error = message.empty() ? nullptr : dupString(message.c_str());
}

spSkeletonData* readGuarded(const char** error, const char* path, const std::function<void(spSkeletonData*)>& body) {
  setReaderError(error, std::string());
  // Zeroed counts and pointers let the dispose below work wherever the body stopped, as long as a
  // count does not run ahead of the bones, slots, events or constraints allocated so far.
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
  // The bytes go away here, so parsed data must hold copies of any text it keeps.
  std::free(bytes);
  return data;
}

}  // namespace spinternal
