#!/usr/bin/env bash
# The image-processing filters over the full screen (filters_bench), and
# HAZE beside two peers doing the same work on the same picture and palette
# (the title picture): a 3x3 mean of the colours whose centre weighs
# 1 + level, then each pixel mapped to the nearest palette entry.
#   Pillow: ImageFilter.Kernel, then quantize onto the palette (C code).
#   numpy:  the mean from shifted slices, the nearest entry by brute force.
# Prints the times and the ratios peer / ours; asserts nothing.
# Usage: bench/run_filters_bench.sh [BUILD_DIR]   (configured with -DKORVEL_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
bench="$build/bench/filters_bench"
suite="$build/suite"
python=/usr/bin/python3

[ -x "$bench" ] || { echo "no $bench (configure with -DKORVEL_BENCH=ON and build filters_bench)" >&2; exit 2; }
"$python" -c 'import PIL, numpy' 2> /dev/null || { echo "needs python3-pil and python3-numpy" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_out="$work/ours.json" --benchmark_out_format=json --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true

"$python" - "$suite" "$work/ours.json" <<'PY'
import json, statistics, sys, time
import numpy as np
from PIL import Image, ImageFilter

suite, ours_json = sys.argv[1], sys.argv[2]
LEVEL = 1

def suite_file(path):
    data = open(path, "rb").read()
    assert data[0] == 0xFD, path
    length = data[5] | data[6] << 8
    return data[7:7 + length]

pixels = np.frombuffer(suite_file(suite + "/korvel.ovl"), np.uint8).reshape(200, 320)
palette = np.frombuffer(suite_file(suite + "/orvinal.plt")[:768], np.uint8).reshape(256, 3)
colours = palette[pixels]  # 6-bit components, as the colour tables hold them

def pillow_haze():
    image = Image.fromarray(colours, "RGB")
    mean = image.filter(ImageFilter.Kernel((3, 3), [1, 1, 1, 1, 1 + LEVEL, 1, 1, 1, 1], scale=9 + LEVEL))
    target = Image.new("P", (1, 1))
    target.putpalette(palette.flatten().tolist())
    return mean.quantize(palette=target, dither=Image.Dither.NONE)

flipped = palette[::-1].astype(np.int32)  # the last of equal distances wins, as ours

def numpy_haze():
    c = colours.astype(np.int32)
    total = LEVEL * c[1:-1, 1:-1]
    for dy in range(3):
        for dx in range(3):
            total = total + c[dy:dy + 198, dx:dx + 318]
    mean = (total // (9 + LEVEL)).reshape(-1, 3)
    out = pixels.copy()
    inner = np.empty(len(mean), np.uint8)
    for start in range(0, len(mean), 4096):
        block = mean[start:start + 4096]
        distance = ((block[:, None, :] - flipped[None, :, :]) ** 2).sum(axis=2)
        inner[start:start + 4096] = 255 - distance.argmin(axis=1)
    out[1:-1, 1:-1] = inner.reshape(198, 318)
    return out

def median_ms(run, repeats):
    run()
    times = []
    for _ in range(repeats):
        started = time.perf_counter()
        run()
        times.append((time.perf_counter() - started) * 1000)
    return statistics.median(times)

results = json.load(open(ours_json))["benchmarks"]
def ours_ms(name):
    for b in results:
        if b["name"] in (name + "_median", name) and b.get("aggregate_name", "median") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale
    raise SystemExit("no result for " + name)

print()
print("Full screen (320x200), median of 5 repetitions:")
seen = []
for b in results:
    name = b["run_name"] if "run_name" in b else b["name"]
    if name not in seen:
        seen.append(name)
        print(f"  {name:<26} {ours_ms(name):8.3f} ms")

peers = {"Pillow": median_ms(pillow_haze, 20), "numpy": median_ms(numpy_haze, 3)}
print()
print(f"HAZE level {LEVEL} against its peers (ratio = peer time / our time, above 1: we are faster):")
for ours_name in ("HAZE level 1", "HAZE level 1 first pass"):
    for peer, ms in peers.items():
        print(f"  {ours_name:<26} {ours_ms(ours_name):8.3f} ms   {peer:<7} {ms:8.3f} ms   ratio {ms / ours_ms(ours_name):6.1f}")
print(f"  one frame at 60 Hz: 16.7 ms")
PY
