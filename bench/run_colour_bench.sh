#!/usr/bin/env bash
# The nearest-colour search and the full-screen mix-pixel pass (colour_bench),
# with Pillow mapping the same picture onto the same palette in the same run,
# fresh beside fresh and remembered beside remembered; prints the times, the
# ratios Pillow / ours (CPU time) and how many pixels Pillow gave a colour as
# near as ours. Asserts nothing.
# Usage: bench/run_colour_bench.sh [BUILD_DIR]   (see run_peer_bench.sh)
exec "$(dirname "$0")/run_peer_bench.sh" colour_bench "$@"
