#!/usr/bin/env bash
# The nearest-colour search and the full-screen mix-pixel pass (colour_bench),
# with Pillow mapping the same RGB picture onto the same palette in the same
# run; prints the times and the ratios Pillow / ours. Asserts nothing.
# Usage: bench/run_colour_bench.sh [BUILD_DIR]   (see run_peer_bench.sh)
exec "$(dirname "$0")/run_peer_bench.sh" colour_bench "$@"
