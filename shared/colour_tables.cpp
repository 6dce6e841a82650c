/*
 * Finds the palette entry nearest a colour, either by plain distance or with a dominant red or
 * blue axis weighted, and remembers the answers. BuildColourTables copies the palette's 6-bit
 * components into the tables and clears both answer caches on the first build or when any
 * component changed. The FirstTime functions then search each in-range target at most once per
 * palette and read the cache afterwards. In-range targets use SearchAll, and others use Search;
 * both pick the highest index among equal distances, so cached and fresh answers agree. MixPixel
 * and ColourRamp read the tables or the display to blend pixels and fill palette spans.
 */
#include "shared/colour_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvel {

namespace {

constexpr int ComponentLevels = 64;
// 64^3 = 262144 slots, one for every target of 6-bit components.
constexpr std::size_t AnswerSlots = ComponentLevels * ComponentLevels * ComponentLevels;

bool InRange(int c) { return c >= 0 && c < ComponentLevels; }

std::size_t Slot(int red, int green, int blue) {
  // Red is the slowest axis and blue the fastest: (1,2,3) is (1*64+2)*64+3 = 4227.
  return (static_cast<std::size_t>(red) * ComponentLevels + static_cast<std::size_t>(green)) * ComponentLevels +
         static_cast<std::size_t>(blue);
}

// Square of a difference: the table for the differences a 6-bit palette can
// give, plain arithmetic beyond it (targets out of range).
unsigned Square(const ColourTables& t, int difference) {
  const unsigned a = static_cast<unsigned>(std::abs(difference));
  // The table covers differences 0..255; larger ones, from targets out of range, are squared
  // directly.
  return a < t.squares.size() ? t.squares[a] : a * a;
}

// The three searches differ only in how each axis is scaled; an entry is
// dropped as soon as its partial distance is strictly above the best, so on
// equal distances the later (higher) index wins.
template <typename Red, typename Green, typename Blue>
int Search(const ColourTables& t, Red redTerm, Green greenTerm, Blue blueTerm) {
  unsigned best = 0xFFFFFFFFu;
  int result = 255;
  for (int i = 0; i < PaletteEntries; ++i) {
    unsigned d = Square(t, redTerm(i));
    // Only a strictly larger partial distance drops an entry; a tie falls through and replaces the
    // earlier index.
    if (d > best) continue;
    d += Square(t, greenTerm(i));
    if (d > best) continue;
    d += Square(t, blueTerm(i));
    if (d > best) continue;
    best = d;
    result = i;
  }
  return result;
}

// The same answer as Search for targets of 6-bit components, found another
// way: all 256 distances at once in 16-bit lanes (the largest, with the
// doubled and weighted axes, is 126^2 + 157^2 + 63^2 = 44494), then the
// last entry at the smallest distance.
template <int RedScale, bool GreenWeighted, int BlueScale>
int SearchAll(const ColourTables& t, int red, int green, int blue) {
  // The green weight is 2.5 rounded down by integer division: green 63 gives 126 + 31 = 157, as in
  // the table BuildColourTables fills.
  const int targetGreen = GreenWeighted ? 2 * green + green / 2 : green;
  const std::uint8_t* greens = GreenWeighted ? t.weightedGreen.data() : t.green.data();
#if defined(__SSE2__)
  // Eight entries a step; distances are compared as signed words with the
  // top bit flipped, which keeps their unsigned order.
  const __m128i zero = _mm_setzero_si128(), flip = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i wantRed = _mm_set1_epi16(static_cast<short>(RedScale * red));
  const __m128i wantGreen = _mm_set1_epi16(static_cast<short>(targetGreen));
  const __m128i wantBlue = _mm_set1_epi16(static_cast<short>(BlueScale * blue));
  const auto words = [&](const std::uint8_t* bytes, int scale) {
    // Eight palette bytes are loaded and zero-extended to words; a scale of 2 doubles them with a
    // shift.
    const __m128i w = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), zero);
    return scale == 2 ? _mm_slli_epi16(w, 1) : w;
  };
  __m128i distance[PaletteEntries / 8];
  // 0x7FFF is 0xFFFF, the largest unsigned distance, after the top-bit flip.
  __m128i best = _mm_set1_epi16(0x7FFF);
  for (int c = 0; c < PaletteEntries / 8; ++c) {
    const __m128i r = _mm_sub_epi16(words(t.red.data() + 8 * c, RedScale), wantRed);
    const __m128i g = _mm_sub_epi16(words(greens + 8 * c, 1), wantGreen);
    const __m128i b = _mm_sub_epi16(words(t.blue.data() + 8 * c, BlueScale), wantBlue);
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(r, r), _mm_mullo_epi16(g, g)), _mm_mullo_epi16(b, b));
    // The square of a negative difference still comes out right modulo 2^16. Sums up to 44494 do
    // not fit a signed word, so flipping bit 15 maps unsigned 0..65535 onto signed -32768..32767
    // in the same order, and the signed minimum then finds the unsigned one.
    distance[c] = _mm_xor_si128(sum, flip);
    best = _mm_min_epi16(best, distance[c]);
  }
  // Folding finds the smallest of the eight lanes: swap the 64-bit halves, then the 32-bit pairs,
  // then the words of the low pair, and finally broadcast word 0 to every lane.
  best = _mm_min_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(1, 0, 3, 2)));
  best = _mm_min_epi16(best, _mm_shuffle_epi32(best, _MM_SHUFFLE(2, 3, 0, 1)));
  best = _mm_min_epi16(best, _mm_shufflelo_epi16(best, _MM_SHUFFLE(2, 3, 0, 1)));
  best = _mm_shuffle_epi32(_mm_unpacklo_epi16(best, best), 0);
  // Blocks are scanned from the highest down, so the first match found is the last entry at the
  // smallest distance. Block 0 is left for after the loop.
  for (int c = PaletteEntries / 8 - 1; c > 0; --c) {
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(distance[c], best)));
    // movemask gives two bits per word lane, and the highest set bit halved is the lane. For
    // example, hits 0x0C00 gives (31 - 20) / 2 = lane 5.
    if (hits != 0) return 8 * c + (31 - std::countl_zero(hits)) / 2;
  }
  const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(distance[0], best)));
  // If no higher block matched, block 0 must hold the minimum, so hits is not zero here.
  return (31 - std::countl_zero(hits)) / 2;
#else
  std::array<std::uint16_t, PaletteEntries> distance;
  for (int i = 0; i < PaletteEntries; ++i) {
    const int r = RedScale * (t.red[i] - red), g = greens[i] - targetGreen, b = BlueScale * (t.blue[i] - blue);
    // The largest sum, 44494, fits in 16 bits.
    distance[i] = static_cast<std::uint16_t>(r * r + g * g + b * b);
  }
  const std::uint16_t best = *std::min_element(distance.begin(), distance.end());
  // Scanning back from 255 returns the last index at the minimum, the same tie rule as Search.
  int i = PaletteEntries - 1;
  while (distance[i] != best) --i;
  return i;
#endif
}

int Remembered(std::vector<std::uint16_t>& known, int red, int green, int blue, auto search) {
  // Targets outside 0..63 are never cached; they are searched on every call.
  if (!InRange(red) || !InRange(green) || !InRange(blue)) return search();
  // The cache of 262144 words is allocated only on the first in-range call.
  if (known.empty()) known.assign(AnswerSlots, ColourTables::NotKnown);
  std::uint16_t& slot = known[Slot(red, green, blue)];
  // NotKnown marks a slot with no answer yet; any answer is 0..255.
  if (slot == ColourTables::NotKnown) slot = static_cast<std::uint16_t>(search());
  return slot;
}

}  // namespace

void BuildColourTables(ColourTables& t, std::span<const std::uint8_t> palette) {
  // The first build always counts as a change, so the caches start cleared.
  bool changed = !t.built;
  for (int i = 0; i < PaletteEntries; ++i) {
    const auto at = [&](int k) -> std::uint8_t {
      const std::size_t n = static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k);
      // The display shows 6 bits of each component; a short block reads black.
      return n < palette.size() ? static_cast<std::uint8_t>(palette[n] & 63) : 0;
    };
    const std::uint8_t r = at(0), g = at(1), b = at(2);
    changed = changed || r != t.red[i] || g != t.green[i] || b != t.blue[i];
    t.red[i] = r;
    t.green[i] = g;
    t.blue[i] = b;
    t.weightedGreen[i] = static_cast<std::uint8_t>(2 * g + g / 2);
  }
  for (int i = 0; i < 256; ++i) t.squares[i] = static_cast<std::uint16_t>(i * i);
  t.built = true;
  if (changed) {
    // A rebuild with the same palette keeps every cached answer; filling a cache that was never
    // allocated does nothing.
    std::fill(t.nearestKnown.begin(), t.nearestKnown.end(), ColourTables::NotKnown);
    std::fill(t.dominanceKnown.begin(), t.dominanceKnown.end(), ColourTables::NotKnown);
  }
}

int SearchNearestColour(const ColourTables& t, int red, int green, int blue) {
  if (InRange(red) && InRange(green) && InRange(blue)) return SearchAll<1, false, 1>(t, red, green, blue);
  return Search(
      t, [&](int i) { return t.red[i] - red; }, [&](int i) { return t.green[i] - green; },
      [&](int i) { return t.blue[i] - blue; });
}

int SearchDominanceNearestColour(const ColourTables& t, int red, int green, int blue) {
  const int targetGreen = 2 * green + green / 2;
  const bool inRange = InRange(red) && InRange(green) && InRange(blue);
  // Red dominates when it is above green and at least blue: red differences are doubled and green
  // is weighted 2.5. When red equals blue and both are above green, as in (40,20,40), this red
  // branch is taken first.
  if (red > green && red >= blue && inRange) return SearchAll<2, true, 1>(t, red, green, blue);
  if (blue > green && blue >= red && inRange) return SearchAll<1, true, 2>(t, red, green, blue);
  if (red > green && red >= blue)
    return Search(
        t, [&](int i) { return 2 * t.red[i] - 2 * red; }, [&](int i) { return t.weightedGreen[i] - targetGreen; },
        [&](int i) { return t.blue[i] - blue; });
  if (blue > green && blue >= red)
    return Search(
        t, [&](int i) { return t.red[i] - red; }, [&](int i) { return t.weightedGreen[i] - targetGreen; },
        [&](int i) { return 2 * t.blue[i] - 2 * blue; });
  // When neither red nor blue dominates, for example when green is highest, the plain nearest
  // colour is used.
  return SearchNearestColour(t, red, green, blue);
}

int NearestColourFirstTime(ColourTables& t, int red, int green, int blue) {
  return Remembered(t.nearestKnown, red, green, blue, [&] { return SearchNearestColour(t, red, green, blue); });
}

int DominanceNearestColourFirstTime(ColourTables& t, int red, int green, int blue) {
  return Remembered(t.dominanceKnown, red, green, blue,
                    [&] { return SearchDominanceNearestColour(t, red, green, blue); });
}

void MixPixel(Display& d, ColourTables& t, int mode, int colour, int x, int y) {
  const int pixel = ReadPixel(d, x, y);
  const int c = colour & 255;
  // A nonzero mode averages brush and pixel; mode 0 takes a quarter of the brush and three
  // quarters of the pixel. Brush 60 over 20 gives 40 with mode 1 and (60 + 60) / 4 = 30 with mode
  // 0.
  auto mix = [&](int brush, int under) { return mode != 0 ? (brush + under) / 2 : (3 * under + brush) / 4; };
  PutPixel(d, x, y,
           NearestColour(t, mix(t.red[c], t.red[pixel]), mix(t.green[c], t.green[pixel]),
                         mix(t.blue[c], t.blue[pixel])));
}

void ColourRamp(Display& d, int first, int last) {
  // At least one entry must lie strictly between the ends; otherwise, or out of range, nothing
  // changes. The end entries themselves are never changed.
  if (first < 0 || last > PaletteEntries - 1 || last <= first + 1) return;
  const Rgb from = GetColour(d, first), to = GetColour(d, last);
  // 0.01 is added to both the span and each difference. From red 0 to 63 over entries 10..20, the
  // step is 63.01 / 10.01 ≈ 6.29, so entry 11 gets 6 and entry 19 gets 56.
  const float n = static_cast<float>(last - first) + 0.01f;
  const auto stepOf = [n](int c1, int c2) { return (static_cast<float>(c2 - c1) + 0.01f) / n; };
  const float stepRed = stepOf(from.red, to.red), stepGreen = stepOf(from.green, to.green),
              stepBlue = stepOf(from.blue, to.blue);
  float red = static_cast<float>(from.red), green = static_cast<float>(from.green),
        blue = static_cast<float>(from.blue);
  // Each level is rounded down and then clamped to the 6-bit range 0..63.
  const auto level = [](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, 63); };
  for (int i = first + 1; i <= last - 1; ++i) {
    red += stepRed;
    green += stepGreen;
    blue += stepBlue;
    SetColour(d, i, level(red), level(green), level(blue));
  }
}

}  // namespace korvel
