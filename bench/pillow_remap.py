"""The peer of colour_bench: Pillow maps an RGB picture onto a palette.

Usage: pillow_remap.py INPUT FRESH_OUTPUT WARM_OUTPUT REPEATS
INPUT holds the palette (768 bytes) and then the 320x200 RGB picture. Prints
the CPU time of one mapping in seconds (median of REPEATS): with a palette
just made (Pillow keeps the answers it finds with the palette, so a new one
knows none), and with that palette used before. The outputs get the palette indexes Pillow
chose in each case. Only the mapping is timed: the palettes are made before.
"""
import statistics
import sys
import time

from PIL import Image


def make_palette(data):
    palette = Image.new("P", (1, 1))
    palette.putpalette(data[:768])
    palette.load()
    return palette


def median_time(picture, palettes):
    times = []
    mapped = None
    for palette in palettes:
        start = time.process_time()
        mapped = picture.quantize(palette=palette, dither=Image.Dither.NONE)
        times.append(time.process_time() - start)
    return statistics.median(times), mapped


def main():
    source, fresh_target, warm_target, repeats = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    data = open(source, "rb").read()
    picture = Image.frombytes("RGB", (320, 200), data[768:])
    picture.load()
    fresh, fresh_mapped = median_time(picture, [make_palette(data) for _ in range(repeats)])
    used = make_palette(data)
    picture.quantize(palette=used, dither=Image.Dither.NONE)  # the answers found once
    warm, warm_mapped = median_time(picture, [used] * repeats)
    open(fresh_target, "wb").write(fresh_mapped.tobytes())
    open(warm_target, "wb").write(warm_mapped.tobytes())
    print(fresh, warm)


if __name__ == "__main__":
    main()
