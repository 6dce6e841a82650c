/*
 * Checks MapBytes and MapBytesToWords against a plain per-byte table lookup, using random tables
 * and data, both into a separate buffer and in place.
 */
#include "formats/byte_map.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace korvel {
namespace {

// Every length around the 64-byte steps of the fast path, and in place.
TEST(ByteMap, MapsEveryByteThroughTheTable) {
  std::mt19937 random(7);
  ByteTable bytes;
  WordTable words;
  for (int i = 0; i < 256; ++i) {
    bytes[i] = static_cast<std::uint8_t>(random());
    words[i] = static_cast<std::uint16_t>(random());
  }
  // 200, 321 and 1000 leave 8, 1 and 40 bytes after their whole 64-byte steps; a length of 0 maps
  // nothing.
  for (const std::size_t length : {0, 1, 63, 64, 65, 127, 128, 200, 321, 1000}) {
    std::vector<std::uint8_t> from(length);
    for (auto& b : from) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> mapped(length);
    std::vector<std::uint16_t> wide(length);
    MapBytes(from, mapped.data(), bytes);
    MapBytesToWords(from, wide.data(), words);
    for (std::size_t i = 0; i < length; ++i) {
      ASSERT_EQ(mapped[i], bytes[from[i]]) << length << " at " << i;
      ASSERT_EQ(wide[i], words[from[i]]) << length << " at " << i;
    }
    // Mapping a buffer onto itself must give the same bytes as mapping into a separate one.
    MapBytes(from, from.data(), bytes);
    EXPECT_EQ(from, mapped);
  }
}

}  // namespace
}  // namespace korvel
