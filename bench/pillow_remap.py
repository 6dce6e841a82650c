"""The peer of colour_bench: Pillow maps an RGB picture onto a palette.

Usage: pillow_remap.py INPUT OUTPUT REPEATS
INPUT holds the palette (768 bytes, 8-bit components) and then the 320x200
RGB picture; OUTPUT gets the palette indexes Pillow chose. Prints two best
times of one mapping in seconds: with a palette just made (Pillow keeps the
answers it found with the palette), and with that palette used before.
"""
import sys
import time

from PIL import Image


def make_palette(data):
    palette = Image.new("P", (1, 1))
    palette.putpalette(data[:768])
    return palette


def best_time(picture, palettes):
    best = float("inf")
    mapped = None
    for palette in palettes:
        start = time.perf_counter()
        mapped = picture.quantize(palette=palette, dither=Image.Dither.NONE)
        best = min(best, time.perf_counter() - start)
    return best, mapped


def main():
    source, target, repeats = sys.argv[1], sys.argv[2], int(sys.argv[3])
    data = open(source, "rb").read()
    picture = Image.frombytes("RGB", (320, 200), data[768:])
    fresh, _ = best_time(picture, [make_palette(data) for _ in range(repeats)])
    used = make_palette(data)
    warm, mapped = best_time(picture, [used] * (repeats + 1))
    open(target, "wb").write(mapped.tobytes())
    print(fresh, warm)


if __name__ == "__main__":
    main()
