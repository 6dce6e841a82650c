#pragma once
// KERNL: a 3x3 weighted sum of grey levels, clamped to 0..255, for edge
// detection (kernels 4 to 8) and sharpening (9 to 12).
#include <array>

#include "paint/imaging/neighbourhood.h"

namespace korvel {

// w1..w9, paired with p1..p9.
using KernelWeightSet = std::array<int, 9>;

inline constexpr int FirstKernel = 4, LastKernel = 12;
// Kernels above this one add the Laplacian to the picture.
inline constexpr int LastEdgeKernel = 8;

// The weights of kernel 4 to 12; numbers outside that range get the nearest.
KernelWeightSet KernelWeights(int kernelNumber);

void WeightedKernel(const KernelWeightSet& weights, ConstImageView source, ImageView target);

}  // namespace korvel
