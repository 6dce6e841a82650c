#include "formats/byte_map.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KORVEL_BYTE_PERMUTE 1
#endif

namespace korvel {

namespace {

// Four bytes are read before any is written, so a map in place does not
// wait on its own stores.
void MapBytesOneByOne(const std::uint8_t* from, std::uint8_t* to, std::size_t count, const ByteTable& table) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint8_t a = table[from[i]], b = table[from[i + 1]], c = table[from[i + 2]], d = table[from[i + 3]];
    to[i] = a;
    to[i + 1] = b;
    to[i + 2] = c;
    to[i + 3] = d;
  }
  for (; i < count; ++i) to[i] = table[from[i]];
}

#ifdef KORVEL_BYTE_PERMUTE
#define KORVEL_PERMUTE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// 64 bytes at a time: the table as two halves of 128 entries, each looked
// up by the low seven bits, the top bit choosing between them.
KORVEL_PERMUTE_TARGET inline __m512i LookUp(const std::uint8_t* table, __m512i x) {
  const __m512i low = _mm512_permutex2var_epi8(_mm512_loadu_si512(table), x, _mm512_loadu_si512(table + 64));
  const __m512i high =
      _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), x, _mm512_loadu_si512(table + 192));
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high);
}

KORVEL_PERMUTE_TARGET void MapBytesPermuted(const std::uint8_t* from, std::uint8_t* to, std::size_t count,
                                            const ByteTable& table) {
  std::size_t i = 0;
  for (; i + 64 <= count; i += 64) _mm512_storeu_si512(to + i, LookUp(table.data(), _mm512_loadu_si512(from + i)));
  MapBytesOneByOne(from + i, to + i, count - i, table);
}

// Words as their low and high bytes, each looked up as above, then
// interleaved (within 128-bit lanes, hence the final reordering).
KORVEL_PERMUTE_TARGET void MapBytesToWordsPermuted(const std::uint8_t* from, std::uint16_t* to, std::size_t count,
                                                   const WordTable& table) {
  std::uint8_t lows[256], highs[256];
  for (int i = 0; i < 256; ++i) {
    lows[i] = static_cast<std::uint8_t>(table[i]);
    highs[i] = static_cast<std::uint8_t>(table[i] >> 8);
  }
  const __m512i firstHalf = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
  const __m512i secondHalf = _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4);
  std::size_t i = 0;
  for (; i + 64 <= count; i += 64) {
    const __m512i x = _mm512_loadu_si512(from + i);
    const __m512i lo = LookUp(lows, x), hi = LookUp(highs, x);
    const __m512i a = _mm512_unpacklo_epi8(lo, hi), b = _mm512_unpackhi_epi8(lo, hi);
    _mm512_storeu_si512(to + i, _mm512_permutex2var_epi64(a, firstHalf, b));
    _mm512_storeu_si512(to + i + 32, _mm512_permutex2var_epi64(a, secondHalf, b));
  }
  for (; i < count; ++i) to[i] = table[from[i]];
}

bool HasBytePermute() {
  static const bool has = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
  return has;
}
#endif

}  // namespace

void MapBytes(std::span<const std::uint8_t> from, std::uint8_t* to, const ByteTable& table) {
#ifdef KORVEL_BYTE_PERMUTE
  if (from.size() >= 64 && HasBytePermute()) return MapBytesPermuted(from.data(), to, from.size(), table);
#endif
  MapBytesOneByOne(from.data(), to, from.size(), table);
}

void MapBytesToWords(std::span<const std::uint8_t> from, std::uint16_t* to, const WordTable& table) {
#ifdef KORVEL_BYTE_PERMUTE
  if (from.size() >= 64 && HasBytePermute()) return MapBytesToWordsPermuted(from.data(), to, from.size(), table);
#endif
  for (std::size_t i = 0; i < from.size(); ++i) to[i] = table[from[i]];
}

}  // namespace korvel
