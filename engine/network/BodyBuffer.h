#pragma once
// The bytes of an answer held in memory. Past a small size they live in
// pages of their own that grow where they are (the kernel moves the mapping,
// no byte is copied), so that N bytes cost N bytes of memory however they
// arrived: a doubling string holds old and new copies while it grows, and
// its allocator may round a step up to twice what was asked.

#include <cstddef>

namespace mirel2d {
namespace network {

class BodyBuffer {
 public:
  BodyBuffer() = default;
  BodyBuffer(BodyBuffer&& other) noexcept;
  BodyBuffer& operator=(BodyBuffer&& other) noexcept;
  BodyBuffer(const BodyBuffer&) = delete;
  BodyBuffer& operator=(const BodyBuffer&) = delete;
  ~BodyBuffer() { clear(); }

  // False, with nothing appended, when the memory cannot be had.
  bool append(const char* bytes, size_t count);
  // Gives the memory back.
  void clear();

  char* data() { return _data; }
  const char* data() const { return _data; }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  const char* begin() const { return _data; }
  const char* end() const { return _data + _size; }

 private:
  bool grow(size_t needed);

  char* _data = nullptr;
  size_t _size = 0;
  size_t _capacity = 0;
  bool _mapped = false;  // pages of its own, else the heap
};

}  // namespace network
}  // namespace mirel2d
