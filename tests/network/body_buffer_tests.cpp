// The buffer that holds an answer's body: every byte kept in order whatever
// the sizes of the pieces, across its move from the heap to pages of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "network/BodyBuffer.h"

using mirel2d::network::BodyBuffer;

namespace {

// The factor 7 alone would repeat every 256 bytes; the i / 251 term shifts the sequence, so
// text[0] is 0, text[256] is 1 and text[4096] is 16, and swapped or doubled pages show.
std::string pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
  return text;
}

TEST(BodyBuffer, KeepsEveryByteInOrder) {
  struct Case {
    const char* name;
    size_t total;
    size_t piece;
  };
  const Case cases[] = {
      {"nothing", 0, 1},
      {"one byte", 1, 1},
      {"small pieces", 20000, 7},
      {"exactly the heap's share", size_t(1) << 20, 4096},
      {"one byte past the heap's share", (size_t(1) << 20) + 1, 4096},
      {"uneven pieces over many pages", (size_t(5) << 20) + 333, 16381},
      {"one piece larger than the heap's share", size_t(3) << 20, size_t(3) << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = pattern(c.total);
    BodyBuffer buffer;
    // A total of 0 appends nothing, and the last piece is cut to what is left: 20000 bytes in
    // sevens are 2857 whole pieces and one of a single byte.
    for (size_t at = 0; at < c.total; at += c.piece)
      ASSERT_TRUE(buffer.append(expected.data() + at, std::min(c.piece, c.total - at)));
    ASSERT_EQ(buffer.size(), c.total);
    EXPECT_EQ(buffer.empty(), c.total == 0);
    EXPECT_TRUE(std::string(buffer.begin(), buffer.end()) == expected);
  }
}

TEST(BodyBuffer, MovesWithoutCopiesAndClears) {
  const std::string expected = pattern(size_t(2) << 20);
  BodyBuffer first;
  ASSERT_TRUE(first.append(expected.data(), expected.size()));
  // Taken before the moves: finding the same address afterwards in second and then in third is
  // what proves that no byte was copied.
  const char* bytes = first.data();
  BodyBuffer second(std::move(first));
  EXPECT_EQ(second.data(), bytes) << "the same bytes, not a copy";
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(first.data(), nullptr);
  BodyBuffer third;
  ASSERT_TRUE(third.append("old", 3));
  // The target already holds 3 bytes, which must be gone afterwards: its size is then 2 MiB, not 2
  // MiB + 3.
  third = std::move(second);
  EXPECT_EQ(third.data(), bytes);
  EXPECT_EQ(third.size(), expected.size());
  ASSERT_TRUE(third.append("!", 1));
  EXPECT_EQ(third.data()[expected.size()], '!');
  third.clear();
  EXPECT_TRUE(third.empty());
  ASSERT_TRUE(third.append("again", 5));
  EXPECT_EQ(std::string(third.begin(), third.end()), "again");
}

}  // namespace
