#include "network/BodyBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace mirel2d {
namespace network {

namespace {
// Small bodies stay on the heap: a mapping of their own would waste most of
// a page and count against the process's mappings.
constexpr size_t kHeapLimit = size_t(1) << 20;
constexpr size_t kFirstCapacity = size_t(16) << 10;

size_t pageSize() {
  static const size_t size = [] {
    const long value = sysconf(_SC_PAGESIZE);
    return value > 0 ? static_cast<size_t>(value) : size_t(4096);
  }();
  return size;
}
}  // namespace

BodyBuffer::BodyBuffer(BodyBuffer&& other) noexcept { *this = std::move(other); }

BodyBuffer& BodyBuffer::operator=(BodyBuffer&& other) noexcept {
  if (this != &other) {
    clear();
    std::swap(_data, other._data);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
    std::swap(_mapped, other._mapped);
  }
  return *this;
}

void BodyBuffer::clear() {
  if (_mapped) {
    munmap(_data, _capacity);
  } else {
    std::free(_data);
  }
  _data = nullptr;
  _size = _capacity = 0;
  _mapped = false;
}

bool BodyBuffer::append(const char* bytes, size_t count) {
  if (count == 0) return true;
  if (count > SIZE_MAX / 4 - _size) return false;
  const size_t needed = _size + count;
  if (needed > _capacity && !grow(needed)) return false;
  std::memcpy(_data + _size, bytes, count);
  _size = needed;
  return true;
}

bool BodyBuffer::grow(size_t needed) {
  // Doubling keeps the number of steps small; a mapping's pages that are
  // never written cost no memory.
  size_t capacity = std::max({needed, 2 * _capacity, kFirstCapacity});
  if (capacity <= kHeapLimit) {
    void* grown = std::realloc(_data, capacity);
    if (!grown) return false;
    _data = static_cast<char*>(grown);
    _capacity = capacity;
    return true;
  }
  capacity = (capacity + pageSize() - 1) / pageSize() * pageSize();
  void* grown = _mapped ? mremap(_data, _capacity, capacity, MREMAP_MAYMOVE)
                        : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (grown == MAP_FAILED) return false;
  if (!_mapped) {
    // Leaving the heap: its few bytes move once.
    if (_size) std::memcpy(grown, _data, _size);
    std::free(_data);
    _mapped = true;
  }
  _data = static_cast<char*>(grown);
  _capacity = capacity;
  return true;
}

}  // namespace network
}  // namespace mirel2d
