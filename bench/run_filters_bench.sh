#!/usr/bin/env bash
# The image-processing filters over the full screen (filters_bench), and
# HAZE beside two peers doing the same work on the same picture and palette
# (the title picture): a 3x3 mean of the colours whose centre weighs
# 1 + level, then each pixel mapped to the nearest palette entry.
#   Pillow: ImageFilter.Kernel, then quantize onto the palette (C code),
#           with a palette just made and with one it used before, beside
#           our first pass and our pass with the answers remembered.
#   numpy:  the mean from shifted slices, the nearest entry by brute force
#           (it remembers nothing: beside our first pass).
# Both sides work on 6-bit components. Prints CPU times, the ratios
# peer / ours and how many pixels each peer gave a colour as near as ours;
# asserts nothing.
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

"$bench" --haze_out="$work/ours.haze" --benchmark_out="$work/ours.json" --benchmark_out_format=json \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

"$python" - "$suite" "$work/ours.json" "$work/ours.haze" <<'PY'
import json, statistics, sys, time
import numpy as np
from PIL import Image, ImageFilter

suite, ours_json, ours_haze = sys.argv[1], sys.argv[2], sys.argv[3]
LEVEL = 1

def suite_file(path):
    data = open(path, "rb").read()
    assert data[0] == 0xFD, path
    length = data[5] | data[6] << 8
    return data[7:7 + length]

pixels = np.frombuffer(suite_file(suite + "/korvel.ovl"), np.uint8).reshape(200, 320)
palette = np.frombuffer(suite_file(suite + "/orvinal.plt")[:768], np.uint8).reshape(256, 3) & 63
colours = palette[pixels]  # 6-bit components, as the colour tables hold them
ours = np.fromfile(ours_haze, np.uint8).reshape(200, 320)

# Pillow gets every component times 4: its colour cache has 64 levels a
# component, so it keys them exactly as the 6-bit values. Its 3x3 kernel
# rounds; the offset makes the rounded mean of the 4c values fall in the
# level of the truncated 6-bit mean, as ours is.
pillow_image = Image.fromarray((colours * 4).astype(np.uint8), "RGB")
pillow_image.load()
kernel = ImageFilter.Kernel((3, 3), [1, 1, 1, 1, 1 + LEVEL, 1, 1, 1, 1], scale=9 + LEVEL, offset=-0.3)
pillow_palette_data = (palette * 4).astype(np.uint8).flatten().tolist()

def pillow_palette():
    target = Image.new("P", (1, 1))
    target.putpalette(pillow_palette_data)
    target.load()
    return target

def pillow_haze(target):
    return np.asarray(pillow_image.filter(kernel).quantize(palette=target, dither=Image.Dither.NONE))

flipped = palette[::-1].astype(np.int32)  # the last of equal distances wins, as ours
colours32 = colours.astype(np.int32)

def numpy_haze():
    c = colours32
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

# CPU time of one run, median of several; only the run is timed (palettes
# and images are made before).
def median_cpu_ms(run, arguments):
    times = []
    for argument in arguments:
        started = time.process_time()
        result = run(*argument)
        times.append((time.process_time() - started) * 1000)
    return statistics.median(times), result

# The exact mean colour of every pixel, as ours computes it, to tell a peer's
# choice as near as ours from a worse one (ties may go to another entry).
exact = colours32.copy()
total = LEVEL * colours32[1:-1, 1:-1]
for dy in range(3):
    for dx in range(3):
        total = total + colours32[dy:dy + 198, dx:dx + 318]
exact[1:-1, 1:-1] = total // (9 + LEVEL)
def as_near_as_ours(chosen):
    pal = palette.astype(np.int32)
    theirs = ((pal[chosen] - exact) ** 2).sum(axis=2)
    mine = ((pal[ours] - exact) ** 2).sum(axis=2)
    return 100.0 * np.count_nonzero(theirs == mine) / theirs.size

results = json.load(open(ours_json))["benchmarks"]
def ours_cpu_ms(name):
    for b in results:
        if b["name"] in (name + "_median", name) and b.get("aggregate_name", "median") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["cpu_time"] * scale
    raise SystemExit("no result for " + name)

print()
print("Full screen (320x200), CPU time, median of 5 repetitions:")
seen = []
for b in results:
    name = b["run_name"] if "run_name" in b else b["name"]
    if name not in seen:
        seen.append(name)
        print(f"  {name:<26} {ours_cpu_ms(name):8.3f} ms")

pillow_image.filter(kernel)  # Pillow's first call sets things up
fresh_ms, fresh_out = median_cpu_ms(pillow_haze, [(pillow_palette(),) for _ in range(20)])
warm_palette = pillow_palette()
pillow_haze(warm_palette)
warm_ms, warm_out = median_cpu_ms(pillow_haze, [(warm_palette,) for _ in range(20)])
numpy_ms, numpy_out = median_cpu_ms(numpy_haze, [() for _ in range(3)])

print()
print(f"HAZE level {LEVEL} beside its peers, the same state on both sides; CPU time;")
print("ratio = peer time / our time (above 1: we are faster); pixels whose colour is as near as ours:")
pairs = [
    ("remembered answers", "HAZE level 1", "Pillow, palette used before", warm_ms, warm_out),
    ("palette just made", "HAZE level 1 first pass", "Pillow, palette just made", fresh_ms, fresh_out),
    ("palette just made", "HAZE level 1 first pass", "numpy (remembers nothing)", numpy_ms, numpy_out),
]
for state, ours_name, peer, ms, out in pairs:
    mine = ours_cpu_ms(ours_name)
    print(f"  {state:<19} ours {mine:8.3f} ms   {peer:<28} {ms:8.3f} ms   ratio {ms / mine:6.1f}"
          f"   as near: {as_near_as_ours(out):6.2f} %")
print(f"  one frame at 60 Hz: 16.7 ms")
PY
