#!/usr/bin/env bash
# Builds and runs one benchmark program that sets its times beside a peer's
# measured in the same run (colour_bench, codec_bench); it prints the times
# and the ratios peer / ours and asserts nothing.
# Usage: bench/run_peer_bench.sh TARGET [BUILD_DIR] [benchmark options]
#   BUILD_DIR defaults to /tmp/korvel-bench, configured here with
#   -DKORVEL_BENCH=ON (Release) when it has no build files yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: bench/run_peer_bench.sh TARGET [BUILD_DIR]}
build=${2:-/tmp/korvel-bench}

/usr/bin/python3 -c 'import PIL' 2> /dev/null || { echo "needs python3-pil for /usr/bin/python3" >&2; exit 2; }
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEL_BENCH=ON -DKORVEL_TESTS=OFF > /dev/null
fi
cmake --build "$build" --target "$target" > /dev/null
"$build/bench/$target" --benchmark_color=false "${@:3}"
