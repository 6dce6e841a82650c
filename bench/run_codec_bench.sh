#!/usr/bin/env bash
# The picture writers and decoders (codec_bench) with Pillow writing and
# reading the same pictures in the same run; prints the times and the ratios
# Pillow / ours. Asserts nothing.
# Usage: bench/run_codec_bench.sh [BUILD_DIR]
#   BUILD_DIR defaults to /tmp/korvel-bench, configured here with
#   -DKORVEL_BENCH=ON (Release) when it has no build files yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-/tmp/korvel-bench}

/usr/bin/python3 -c 'import PIL' 2> /dev/null || { echo "needs python3-pil for /usr/bin/python3" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON -DKORVEL_TESTS=OFF > /dev/null
fi
cmake --build "$build" --target codec_bench > /dev/null
"$build/bench/codec_bench" --benchmark_color=false "${@:2}"
