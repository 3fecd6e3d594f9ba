#pragma once

#include <sys/types.h>

#include <vector>

namespace mirel2d {

// Owned byte buffer; empty means null.
class Data {
 public:
  Data();
  Data(const unsigned char* bytes, ssize_t size);
  explicit Data(std::vector<unsigned char>&& bytes);

  // Null when empty.
  unsigned char* getBytes() const;
  ssize_t getSize() const;
  bool isNull() const;
  void copy(const unsigned char* bytes, ssize_t size);
  void clear();

 private:
  mutable std::vector<unsigned char> _bytes;
};

}  // namespace mirel2d
