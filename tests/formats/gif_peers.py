"""GIF files between us and the peers, both ways.

Pillow and ImageMagick read every kind of file our encoder writes and see
the same pixels and colours; our decoder reads files Pillow and ImageMagick
write (plain and interlaced, 87a and 89a with extensions, odd sizes) and
gets the pixels and colours Pillow reads from them.

Usage: gif_peers.py GIF_PEER_TOOL WORK_DIRECTORY
"""
import os
import random
import struct
import subprocess
import sys

from PIL import Image

tool, work = sys.argv[1], sys.argv[2]
os.makedirs(work, exist_ok=True)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def expand(c):
    return (c * 255 * 2 + 63) // 126


def picture(kind, width, height, colours, seed):
    rnd = random.Random(seed)
    if kind == "noise":
        return bytes(rnd.randrange(colours) for _ in range(width * height))
    if kind == "runs":
        out = bytearray()
        while len(out) < width * height:
            out += bytes([rnd.randrange(colours)]) * rnd.randrange(1, 60)
        return bytes(out[: width * height])
    # stripes and blocks
    return bytes(((x // 7) ^ (y // 5)) % colours for y in range(height) for x in range(width))


def palette(seed):
    rnd = random.Random(seed)
    return bytes(rnd.randrange(64) for _ in range(768))


def path(name):
    return os.path.join(work, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)
    return path(name)


def read(name):
    with open(path(name), "rb") as f:
        return f.read()


def imagemagick_rgb(gif, width, height):
    return subprocess.run(["convert", gif + "[0]", "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout[: width * height * 3]


# Our files, read by Pillow and ImageMagick.
cases = [("256", "noise", 320, 200), ("256", "runs", 800, 600), ("256", "blocks", 37, 3),
         ("256", "noise", 1, 1), ("16", "noise", 320, 200), ("16", "runs", 641, 13),
         ("block", "blocks", 320, 200)]
for n, (variant, kind, width, height) in enumerate(cases):
    colours = 16 if variant == "16" else 256
    pixels, colour_table = picture(kind, width, height, colours, n), palette(n)
    name = "ours_%d_%s_%s_%dx%d.gif" % (n, variant, kind, width, height)
    subprocess.run([tool, "encode", variant, str(width), str(height), write("in.raw", pixels),
                    write("in.plt", colour_table), path(name)], check=True)
    data = read(name)
    if variant == "block":
        # The image block behind a header of its own.
        data = (b"GIF87a" + struct.pack("<HHBBB", width + 5, height + 7, 0xF7, 0, 0) +
                bytes(expand(c) for c in colour_table) + data)
        write(name, data)
    entries = 16 if variant == "16" else 256
    expected_colours = [expand(c) for c in colour_table[: entries * 3]]

    image = Image.open(path(name))
    image.load()
    left, top = (5, 7) if variant == "block" else (0, 0)
    got = image.crop((left, top, left + width, top + height)).tobytes()
    check(image.mode == "P", "%s: Pillow mode %s" % (name, image.mode))
    check(got == pixels, "%s: Pillow pixels" % name)
    check(image.getpalette()[: entries * 3] == expected_colours, "%s: Pillow palette" % name)

    # ImageMagick gives the image's own rectangle, wherever it lies on the screen.
    rgb = imagemagick_rgb(path(name), width, height)
    expected_rgb = b"".join(bytes(expected_colours[p * 3: p * 3 + 3]) for p in pixels)
    check(rgb == bytes(expected_rgb), "%s: ImageMagick colours" % name)


def decode_ours(gif):
    result = subprocess.run([tool, "decode", gif, path("out.raw"), path("out.plt")], check=True,
                            capture_output=True, text=True)
    width, height = map(int, result.stdout.split())
    return width, height, read("out.raw"), read("out.plt")


def compare_with_pillow(gif, label):
    width, height, pixels, colours = decode_ours(gif)
    image = Image.open(gif)
    image.load()
    check((width, height) == image.size, "%s: size %dx%d, Pillow %s" % (label, width, height, image.size))
    check(pixels == image.tobytes(), "%s: pixels" % label)
    if image.mode == "P":
        peer = image.getpalette()
        check(list(colours[: len(peer)]) == [c >> 2 for c in peer], "%s: palette" % label)


# Files Pillow writes, read by us.
for n, (kind, width, height, interlace) in enumerate(
        [("noise", 320, 200, False), ("runs", 320, 200, True), ("blocks", 37, 23, True),
         ("noise", 1, 1, False), ("runs", 641, 17, True), ("blocks", 800, 600, False)]):
    image = Image.frombytes("P", (width, height), picture(kind, width, height, 256, 50 + n))
    image.putpalette([expand(c) for c in palette(50 + n)])
    gif = path("pillow_%d.gif" % n)
    image.save(gif, interlace=interlace, optimize=False)
    compare_with_pillow(gif, "Pillow %s %dx%d interlace=%s" % (kind, width, height, interlace))

# Files ImageMagick writes (GIF89a with a graphic control extension; its
# own colour table), read by us.
for n, (kind, width, height, options) in enumerate(
        [("noise", 320, 200, []), ("blocks", 37, 23, ["-interlace", "Line"]),
         ("runs", 333, 211, ["-interlace", "Line"]), ("blocks", 5, 3, []),
         ("runs", 99, 51, ["-comment", "made for the decoder test"])]):
    source = Image.frombytes("P", (width, height), picture(kind, width, height, 256, 80 + n))
    source.putpalette([expand(c) for c in palette(80 + n)])
    png = path("magick_%d.png" % n)
    source.save(png)
    gif = path("magick_%d.gif" % n)
    subprocess.run(["convert", png] + options + [gif], check=True)
    compare_with_pillow(gif, "ImageMagick %s %dx%d %s" % (kind, width, height, " ".join(options)))
    with open(gif, "rb") as f:
        head = f.read(6)
    print("ImageMagick wrote", head.decode(), "for", kind, width, height, options)

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
