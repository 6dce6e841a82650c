#!/usr/bin/env bash
# The nearest-colour search and the full-screen mix-pixel pass (colour_bench),
# with Pillow mapping the same picture onto the same palette in the same run,
# fresh beside fresh and remembered beside remembered; prints the times, the
# ratios Pillow / ours (CPU time) and how many pixels Pillow gave a colour as
# near as ours. Asserts nothing.
# Usage: bench/run_colour_bench.sh [BUILD_DIR]
#   BUILD_DIR defaults to /tmp/korvel-bench, configured here with
#   -DKORVEL_BENCH=ON (Release) when it has no colour_bench yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-/tmp/korvel-bench}

/usr/bin/python3 -c 'import PIL' 2> /dev/null || { echo "needs python3-pil for /usr/bin/python3" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON -DKORVEL_TESTS=OFF > /dev/null
fi
cmake --build "$build" --target colour_bench > /dev/null
"$build/bench/colour_bench" --benchmark_color=false "${@:2}"
