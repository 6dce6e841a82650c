#!/usr/bin/env bash
# One present of the window, every way SDL offers (present_bench), on a
# private Xvfb display; the X server's own CPU time per present is counted
# too (xvfb_ms). Prints the times and the ratios to the way the window
# presents now. Asserts nothing.
# Usage: bench/run_present_bench.sh [BUILD_DIR] [BENCHMARK ARGUMENTS...]
#   BUILD_DIR defaults to build (configured with -DKORVEL_BENCH=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/private_xvfb.sh"
build=$(realpath "${1:-$root/build}")
bench="$build/bench/present_bench"
[ -x "$bench" ] || { echo "no $bench (configure with -DKORVEL_BENCH=ON and build present_bench)" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "needs Xvfb" >&2; exit 2; }

work=$(mktemp -d)
xvfbPid=""
cleanup() {
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_private_xvfb
SDL_VIDEODRIVER=x11 KORVEL_XVFB_PID=$xvfbPid "$bench" --benchmark_color=false "${@:2}"
