/*
 * Keeps a copied or moved-in byte buffer in a vector, with emptiness as the null state.
 */
#include "base/Data.h"

#include "base/Log.h"

namespace mirel2d {

Data::Data() = default;

Data::Data(const unsigned char* bytes, ssize_t size) { copy(bytes, size); }

Data::Data(std::vector<unsigned char>&& bytes) : _bytes(std::move(bytes)) {}

unsigned char* Data::getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }

ssize_t Data::getSize() const { return static_cast<ssize_t>(_bytes.size()); }

bool Data::isNull() const { return _bytes.empty(); }

void Data::copy(const unsigned char* bytes, ssize_t size) {
  // A refused buffer leaves the old contents in place, while size 0 is valid even with a null
  // pointer and empties the object.
  if (size < 0 || (size > 0 && !bytes)) {
    log("Data::copy: invalid buffer (%p, %zd) ignored", static_cast<const void*>(bytes), size);
    return;
  }
  _bytes.assign(bytes, bytes + size);
}

void Data::clear() {
  _bytes.clear();
  // clear() alone keeps the vector's capacity; this asks for the memory back.
  _bytes.shrink_to_fit();
}

}  // namespace mirel2d
