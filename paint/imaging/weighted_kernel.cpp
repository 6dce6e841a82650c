#include "paint/imaging/weighted_kernel.h"

#include <algorithm>

namespace korvel {

KernelWeightSet KernelWeights(int kernelNumber) {
  static constexpr KernelWeightSet kEdges[] = {
      {-1, -1, -1, 0, 0, 0, 1, 1, 1},     // 4: dark above bright
      {1, 1, 1, 0, 0, 0, -1, -1, -1},     // 5: bright above dark
      {-1, 0, 1, -1, 0, 1, -1, 0, 1},     // 6: dark left of bright
      {1, 0, -1, 1, 0, -1, 1, 0, -1},     // 7: bright left of dark
      {-1, -1, -1, -1, 8, -1, -1, -1, -1} // 8: Laplacian
  };
  const int k = std::clamp(kernelNumber, FirstKernel, LastKernel);
  if (k <= LastEdgeKernel) return kEdges[k - FirstKernel];
  // The Laplacian plus the picture itself (k - 8) times.
  return {-1, -1, -1, -1, k, -1, -1, -1, -1};
}

void WeightedKernel(const KernelWeightSet& weights, ConstImageView source, ImageView target) {
  ForEachInteriorPixel(source, target, [&weights](const Neighbourhood& n) {
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += weights[i] * n[i];
    return std::clamp(sum, 0, 255);
  });
}

}  // namespace korvel
