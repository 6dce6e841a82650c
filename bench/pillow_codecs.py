"""The peer of codec_bench: Pillow writes and reads the same pictures.

Usage: pillow_codecs.py DIR REPEATS
DIR holds, for each SIZE (320x200, 800x600): SIZE.raw (the palette indexes),
SIZE.pal (768 bytes, 8-bit components) and SIZE.pcx, SIZE.bmp (the files our
writers made, which both sides decode). Prints one line a measurement:
"write bmp SIZE SECONDS" (the best processor time of REPEATS), and so on.
"""
import io
import os
import sys
import time

from PIL import Image


def best(action, repeats):
    result, fastest = None, float("inf")
    for _ in range(repeats):
        start = time.process_time()
        result = action()
        fastest = min(fastest, time.process_time() - start)
    return fastest, result


def save(image, fmt):
    out = io.BytesIO()
    image.save(out, fmt)
    return out


def load(data):
    image = Image.open(io.BytesIO(data))
    image.load()
    return image


def main():
    folder, repeats = sys.argv[1], int(sys.argv[2])
    for size in ("320x200", "800x600"):
        width, height = (int(v) for v in size.split("x"))
        image = Image.frombytes("P", (width, height), open(os.path.join(folder, size + ".raw"), "rb").read())
        image.putpalette(open(os.path.join(folder, size + ".pal"), "rb").read())
        for name, fmt in (("bmp", "BMP"), ("pcx", "PCX"), ("tga", "TGA"), ("tif", "TIFF")):
            print("write", name, size, best(lambda: save(image, fmt), repeats)[0])
        # Pillow writes no 16-bit Targa; its true-colour Targa of the picture:
        print("write tga-rgb", size, best(lambda: save(image.convert("RGB"), "TGA"), repeats)[0])
        for name in ("pcx", "bmp"):
            data = open(os.path.join(folder, size + "." + name), "rb").read()
            seconds, decoded = best(lambda: load(data), repeats)
            # Our BMP writer may have moved colours to other entries.
            if decoded.size != (width, height) or name == "pcx" and decoded.tobytes() != image.tobytes():
                print("Pillow read", name, size, "differently", file=sys.stderr)
            print("decode", name, size, seconds)


if __name__ == "__main__":
    main()
