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
  // All ones for an entry given up.
  alignas(64) std::array<std::uint16_t, 256> markedMask{};
  std::array<bool, 256> marked{};
  int markedCount = 0;

  int Brightness(int e) const { return (red[e] + green[e] + blue[e]) / 3; }

  using Distances = std::array<std::uint16_t, 256>;
  // The distances from entry e to every entry, those given up and e itself
  // as 65535. Inlined into each caller, so it is built for the caller's
  // vector unit.
  [[gnu::always_inline]] inline void FillDistances(int e, Distances& distances) const {
    const std::int16_t r = red[e], g = green[e], b = blue[e];
    for (int j = 0; j < 256; ++j) {
      const auto dr = static_cast<std::int16_t>(red[j] - r), dg = static_cast<std::int16_t>(green[j] - g),
                 db = static_cast<std::int16_t>(blue[j] - b);
      distances[j] = static_cast<std::uint16_t>(dr * dr + dg * dg + db * db) | markedMask[j];
    }
    distances[e] = NoEntryDistance;
  }
  KORVEL_WIDER_VECTORS Distances DistancesFrom(int e) const {
    alignas(64) Distances distances;
    FillDistances(e, distances);
    return distances;
  }
  // The entry nearest to entry e's colour among those not given up, e
  // itself excluded; the later entry wins a tie.
  Nearest NearestTo(int e) const {
    Distances distances;
    FillDistances(e, distances);
    Nearest best;
    for (int j = 0; j < 256; ++j)
      if (distances[j] != NoEntryDistance && distances[j] <= best.distance) best = {j, distances[j]};
    return best;
  }
  // The distance of NearestTo(e), and how many entries lie at it; in 16
  // bits all the way, written so that the compiler works on many entries
  // at once.
  struct NearestCount {
    int distance = NoEntryDistance, count = 0;
  };
  KORVEL_WIDER_VECTORS NearestCount NearestDistance(int e) const {
    alignas(64) Distances distances;
    FillDistances(e, distances);
    std::uint16_t best = NoEntryDistance;
    for (const std::uint16_t d : distances) best = std::min(best, d);
    std::uint16_t count = 0;
    for (const std::uint16_t d : distances) count = static_cast<std::uint16_t>(count + (d == best));
    return {best, count};
  }
  void Mark(int e) {
    marked[e] = true;
    markedMask[e] = NoEntryDistance;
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
  // Only the distance to each entry's nearest decides. It is remembered
  // with the number of entries at that distance: giving up one of them
  // changes the distance only when it was the last.
  std::array<MatchState::NearestCount, 256> nearest;
  for (int e = 0; e < 256; ++e) nearest[e] = s.NearestDistance(e);
  const auto markFree = [&](int m) {
    s.Mark(m);
    alignas(64) const MatchState::Distances fromMarked = s.DistancesFrom(m);
    for (int e = 0; e < 256; ++e)
      if (fromMarked[e] == nearest[e].distance && --nearest[e].count == 0) nearest[e] = s.NearestDistance(e);
  };
  std::array<std::uint8_t, 256> order;  // 0, 255, 1, 254, ...
  std::array<bool, 256> dark;
  for (int i = 0; i < 128; ++i) {
    order[2 * i] = static_cast<std::uint8_t>(i);
    order[2 * i + 1] = static_cast<std::uint8_t>(255 - i);
  }
  for (int e = 0; e < 256; ++e) dark[e] = s.Brightness(e) < 7;

  for (int t = 0; t <= 32767;) {
    for (const int e : order) {
      if (s.marked[e] || !(dark[e] || nearest[e].distance <= t)) continue;
      markFree(e);
      if (s.markedCount == MarkTarget) return;
    }
    // The passes below the nearest distance of every entry left would give
    // up nothing (the dark entries all went on the first pass): skip them.
    int smallestLeft = NoEntryDistance;
    for (int e = 0; e < 256; ++e)
      if (!s.marked[e]) smallestLeft = std::min(smallestLeft, nearest[e].distance);
    do t = NextThreshold(t);
    while (t < smallestLeft && t <= 32767);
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
