#!/usr/bin/env bash
# GIF encoding and decoding of 320x200 and 800x600 pictures (noisy and flat)
# beside giflib in one run (gif_bench); prints MB/s and the ratios
# giflib time / ours. Asserts nothing.
# Usage: bench/run_gif_bench.sh [BUILD_DIR [benchmark options]]
#   BUILD_DIR defaults to build-bench in the source tree, configured here
#   with -DKORVEL_BENCH=ON (Release) when it has no build files yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON -DKORVEL_TESTS=OFF > /dev/null
fi
cmake --build "$build" --target gif_bench > /dev/null
"$build/bench/gif_bench" --benchmark_color=false "${@:2}"
