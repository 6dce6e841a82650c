#pragma once
#include <cstdint>

namespace korvel {

// Starts at 1 in every program, so the sequence repeats from each start.
struct RandomState {
  std::uint32_t seed = 1;
};

// 0..32767: bits 16 to 30 of the next state of a 32-bit linear congruence.
inline int NextRandom(RandomState& r) {
  r.seed = r.seed * 22695477u + 1u;
  return static_cast<int>((r.seed >> 16) & 0x7FFFu);
}

}  // namespace korvel
