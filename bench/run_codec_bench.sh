#!/usr/bin/env bash
# The picture writers and decoders (codec_bench) with Pillow writing and
# reading the same pictures in the same run; prints the processor times and
# the ratios Pillow / ours. Asserts nothing.
# Usage: bench/run_codec_bench.sh [BUILD_DIR]   (see run_peer_bench.sh)
exec "$(dirname "$0")/run_peer_bench.sh" codec_bench "$@"
