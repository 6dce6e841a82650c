#include "formats/bmp_system_colours.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace korvel {

namespace {

constexpr std::array<Rgb, SystemColourCount> SystemColours{{
    {0, 0, 0},    {47, 0, 0},   {0, 47, 0},   {47, 47, 0},   {0, 0, 47},   {47, 0, 47},   {0, 47, 47},
    {47, 47, 47}, {47, 54, 47}, {41, 50, 59}, {63, 63, 63},  {0, 63, 63},  {63, 0, 63},  {0, 0, 63},
    {63, 63, 0},  {0, 63, 0},   {63, 0, 0},   {32, 32, 32},  {40, 40, 41}, {63, 62, 59},
}};

constexpr int MarkTarget = SystemColourCount;
constexpr int NoEntryDistance = 65535;

struct Nearest {
  int entry = -1;
  int distance = NoEntryDistance;
};

// Where the compiler can make versions of a function for wider vector
// units, chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KORVEL_WIDER_VECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define KORVEL_WIDER_VECTORS
#endif

// The palette as three component arrays and the entries given up so far.
struct MatchState {
  // 16-bit components: a distance (at most 3 x 63 x 63 = 11907) fits 16 bits.
  alignas(64) std::array<std::int16_t, 256> red{}, green{}, blue{};
  alignas(64) std::array<std::uint32_t, 256> markedMask{};  // all ones for an entry given up
  std::array<bool, 256> marked{};
  int markedCount = 0;

  int Brightness(int e) const { return (red[e] + green[e] + blue[e]) / 3; }

  // The entry nearest to entry e's colour among those not given up, e
  // itself excluded; the later entry wins a tie. Each candidate gets the key
  // distance * 256 + (255 - entry), so the smallest key is the nearest
  // entry and, among equally near ones, the last; written without branches
  // so that the compiler can work on many entries at once.
  KORVEL_WIDER_VECTORS Nearest NearestTo(int e) const {
    alignas(64) std::array<std::uint32_t, 256> key;
    const std::int16_t r = red[e], g = green[e], b = blue[e];
    for (int j = 0; j < 256; ++j) {
      const auto dr = static_cast<std::int16_t>(red[j] - r), dg = static_cast<std::int16_t>(green[j] - g),
                 db = static_cast<std::int16_t>(blue[j] - b);
      const auto distance = static_cast<std::uint16_t>(dr * dr + dg * dg + db * db);
      key[j] = (std::uint32_t{distance} << 8 | static_cast<std::uint32_t>(255 - j)) | markedMask[j];
    }
    key[e] = UINT32_MAX;
    std::uint32_t best = UINT32_MAX;
    for (const std::uint32_t k : key) best = std::min(best, k);
    if (best == UINT32_MAX) return {};
    return {255 - static_cast<int>(best & 255), static_cast<int>(best >> 8)};
  }
  void Mark(int e) {
    marked[e] = true;
    markedMask[e] = UINT32_MAX;
    ++markedCount;
  }
  void Unmark(int e) {
    marked[e] = false;
    markedMask[e] = 0;
  }
};

// Thresholds 0 to 63 one by one, then in steps of 8.
int NextThreshold(int t) { return t < 64 ? t + 1 : t + 8; }

// Gives up the 20 entries whose colours are nearest to another entry's (or
// too dark to matter), with a growing threshold, entries tested from both
// ends of the palette towards the middle.
void MarkFreeEntries(MatchState& s) {
  // Each entry's nearest remembered: giving up other entries cannot change
  // it, so it is searched again only when it is itself given up.
  std::array<Nearest, 256> nearest;
  for (int e = 0; e < 256; ++e) nearest[e] = s.NearestTo(e);
  for (int t = 0; t <= 32767 && s.markedCount < MarkTarget;) {
    bool markedAny = false;
    int smallestLeft = NoEntryDistance;
    for (int i = 0; i < 128; ++i) {
      for (const int e : {i, 255 - i}) {
        if (s.marked[e]) continue;
        if (s.marked[nearest[e].entry]) nearest[e] = s.NearestTo(e);
        if (s.Brightness(e) < 7 || nearest[e].distance <= t) {
          s.Mark(e);
          markedAny = true;
          if (s.markedCount == MarkTarget) return;
        } else {
          smallestLeft = std::min(smallestLeft, nearest[e].distance);
        }
      }
    }
    t = NextThreshold(t);
    // A pass that gave up nothing changed nothing: the passes up to the
    // first threshold that reaches a remembered distance would give up
    // nothing either.
    if (!markedAny)
      while (t < smallestLeft && t <= 32767) t = NextThreshold(t);
  }
}

}  // namespace

Rgb SystemColour(int k) { return SystemColours.at(k); }

bool HasSystemColours(const Palette& palette) {
  int sum = 0;
  for (int i = 0; i < 30; ++i) sum += palette[i] & 63;
  int systemSum = 0;
  for (int k = 0; k < 10; ++k) systemSum += SystemColours[k].red + SystemColours[k].green + SystemColours[k].blue;
  return sum == systemSum;  // 862
}

SystemColourMatch MatchSystemColours(const Palette& palette) {
  MatchState s;
  for (int e = 0; e < 256; ++e) {
    s.red[e] = static_cast<std::int16_t>(palette[e * 3] & 63);
    s.green[e] = static_cast<std::int16_t>(palette[e * 3 + 1] & 63);
    s.blue[e] = static_cast<std::int16_t>(palette[e * 3 + 2] & 63);
  }
  MarkFreeEntries(s);

  // A pixel of a given-up entry takes the nearest colour that is kept.
  std::array<std::uint8_t, 256> merge, move;
  std::iota(merge.begin(), merge.end(), 0);
  std::iota(move.begin(), move.end(), 0);
  for (int j = 0; j < 256; ++j)
    if (s.marked[j]) merge[j] = static_cast<std::uint8_t>(s.NearestTo(j).entry);

  SystemColourMatch result;
  for (int e = 0; e < 256; ++e) {
    result.palette[e * 3] = static_cast<std::uint8_t>(s.red[e]);
    result.palette[e * 3 + 1] = static_cast<std::uint8_t>(s.green[e]);
    result.palette[e * 3 + 2] = static_cast<std::uint8_t>(s.blue[e]);
  }
  // A kept colour in a reserved entry moves to a freed entry between 10 and
  // 245; there are exactly as many freed entries there as kept colours in
  // the reserved ones, so the searches never run dry.
  const auto moveColour = [&](int from, int to) {
    s.Unmark(to);
    std::copy_n(&result.palette[from * 3], 3, &result.palette[to * 3]);
    move[from] = static_cast<std::uint8_t>(to);
    move[to] = static_cast<std::uint8_t>(from);
  };
  int low = 10;
  int high = 245;
  for (int k = 0; k < SystemColourCount; ++k) {
    const int e = SystemColourEntry(k);
    if (!s.marked[e]) {
      if (k < 10) {
        while (low <= 245 && !s.marked[low]) ++low;
        if (low <= 245) moveColour(e, low++);
      } else {
        while (high >= 10 && !s.marked[high]) --high;
        if (high >= 10) moveColour(e, high--);
      }
    }
    const Rgb c = SystemColours[k];
    result.palette[e * 3] = static_cast<std::uint8_t>(c.red);
    result.palette[e * 3 + 1] = static_cast<std::uint8_t>(c.green);
    result.palette[e * 3 + 2] = static_cast<std::uint8_t>(c.blue);
  }
  for (int v = 0; v < 256; ++v) result.pixelMap[v] = move[merge[v]];
  return result;
}

}  // namespace korvel
