// What the JSON and binary skeleton readers share.
#pragma once

#include "internal.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace spinternal {

struct Failure {
  std::string message;
  bool fromLoader;  // loader errors are reported as they are
};

[[noreturn]] void fail(const std::string& message);
// The loader made no attachment: its own error, else a generic one.
[[noreturn]] void failFromLoader(const spAttachmentLoader* loader, const char* name);

// Names to indices, for a reader that looks items up by name as it reads
// them: a search of the list per lookup would make a large file take time
// of its item count squared. The first item of a name wins, as the data's
// own find functions find it. The names must outlive the index. A few
// names are searched, which costs less than the table.
class NameIndex {
 public:
  void add(const char* name, int index) {
    if (!name) return;
    names_.emplace_back(name, index);
    if (names_.size() <= kSearched) return;
    if (map_.empty())
      for (const auto& n : names_) map_.emplace(n.first, n.second);
    else
      map_.emplace(name, index);
  }
  // -1 when no item has the name.
  int find(const char* name) const {
    if (!name) return -1;
    if (map_.empty()) {
      const std::string_view wanted(name);
      for (const auto& n : names_)
        if (n.first == wanted) return n.second;
      return -1;
    }
    auto it = map_.find(name);
    return it == map_.end() ? -1 : it->second;
  }

 private:
  static constexpr size_t kSearched = 16;
  std::vector<std::pair<std::string_view, int>> names_;
  std::unordered_map<std::string_view, int> map_;
};

// A linked mesh waits for its parent (by skin, slot and name) to be read.
struct LinkedMesh {
  spMeshAttachment* mesh;
  std::string skin, parent;
  int slotIndex;
};
// Shares each parent's arrays, then configures the linked mesh.
void resolveLinkedMeshes(spSkeletonData* data, spAttachmentLoader* loader, std::vector<LinkedMesh>& linked);

// The slot order after moving the given slots (ascending) by their offsets.
std::vector<int> drawOrderFromOffsets(int slotCount, const std::vector<std::pair<int, int>>& offsets);

// Per vertex a bone count then the bone indices; per bone x, y, weight.
void setWeightedVertices(spVertexAttachment* v, const std::vector<int>& bones, const std::vector<float>& weights);

// A reader's scale multiplies lengths: it must be a finite number.
void checkScale(float scale);
// A value times a scale; a product beyond the float range refuses the file.
inline float times(float v, float scale, const char* what) {
  const float product = v * scale;
  if (!std::isfinite(product)) fail(std::string(what) + " is out of range at this scale");
  return product;
}

void setReaderError(const char** error, const std::string& message);
// Runs body over fresh data; on a failure frees all it built and records
// the error, naming the file when there is one.
spSkeletonData* readGuarded(const char** error, const char* path, const std::function<void(spSkeletonData*)>& body);

// Reads the whole file through the host, then parses its bytes; a file
// that cannot be read gives "Unable to read skeleton file: <path>".
spSkeletonData* readFileWith(const char** error, const char* path,
                             const std::function<spSkeletonData*(const char* bytes, size_t length)>& parse);

// JSON and binary reader records share their life: scale 1, a loader they
// may own, an error string.
template <typename R>
struct OwningReader {
  R super;
  spAttachmentLoader* ownedLoader;
};

template <typename R>
R* createReader(spAttachmentLoader* loader, spAtlas* ownLoaderOver) {
  auto* self = static_cast<OwningReader<R>*>(std::calloc(1, sizeof(OwningReader<R>)));
  self->super.scale = 1;
  if (ownLoaderOver) loader = self->ownedLoader = &spAtlasAttachmentLoader_create(ownLoaderOver)->super;
  self->super.attachmentLoader = loader;
  return &self->super;
}

template <typename R>
void disposeReader(R* self) {
  if (!self) return;
  spAttachmentLoader_dispose(reinterpret_cast<OwningReader<R>*>(self)->ownedLoader);
  std::free(const_cast<char*>(self->error));
  std::free(self);
}

}  // namespace spinternal
