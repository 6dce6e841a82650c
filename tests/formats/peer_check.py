"""The codecs against programs written by others, with files made here.

Usage: peer_check.py CODEC_TOOL

Writers: every BMP, PCX, Targa and TIFF file we write is read by Pillow and
ImageMagick (TIFF also by libtiff's tiffinfo and tiffdump) with the size and
the pixel colours it should have. Decoders: every PCX and BMP file that
Pillow and ImageMagick write (odd widths, short and long BMP information
headers, bottom-up and top-down rows) we read with the colours the peer
reads. Prints one line a check and exits 1 when any failed.
"""
import os
import random
import struct
import subprocess
import sys
import tempfile

from PIL import Image

TOOL = sys.argv[1]
WORK = tempfile.mkdtemp(prefix="korvel_peers_")
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        failures.append(what)
        print("FAIL", what)


def path(name):
    return os.path.join(WORK, name)


def run(*command):
    return subprocess.run(command, capture_output=True, check=False)


def picture(width, height, seed):
    """Indexes with long runs, short runs and single pixels, every value used."""
    rnd = random.Random(seed)
    rows = []
    for y in range(height):
        row = []
        while len(row) < width:
            value = (len(row) + y * 31 + len(rows)) % 256 if rnd.random() < 0.6 else rnd.randrange(256)
            row.extend([value] * rnd.choice([1, 1, 2, 5, 70, 300]))
        rows.append(bytes(row[:width]))
    flat = b"".join(rows)
    if width * height >= 256:  # every value at least once
        flat = bytes(range(256)) + flat[256:]
    return flat


def palette6(seed):
    """256 distinct colours of 6-bit components."""
    rnd = random.Random(seed)
    seen, out = set(), []
    while len(out) < 256:
        colour = tuple(rnd.randrange(64) for _ in range(3))
        if colour not in seen:
            seen.add(colour)
            out.append(colour)
    return out


def pillow_rgb(file):
    with Image.open(file) as im:
        return im.size, im.convert("RGB").tobytes()


def magick_rgb(file):
    size = run("identify", "-format", "%w %h", file + "[0]").stdout.split()
    pixels = run("convert", file + "[0]", "-auto-orient", "-depth", "8", "rgb:-").stdout
    return tuple(int(v) for v in size), pixels


# ---------------------------------------------------------------- writers

def bmp_table(written):
    return [(written[54 + 4 * i + 2], written[54 + 4 * i + 1], written[54 + 4 * i]) for i in range(256)]


def expected_writer_picture(fmt, pixels, width, height, colours, written):
    """(size, RGB bytes) a reader should see: 8-bit components for BMP (from
    the file's colour table, since matching may move entries), PCX and TIFF
    (4c; TIFF's 16-bit map holds 4c in both bytes); for Targa the 6-bit
    components, of which the file keeps the top five bits."""
    if fmt == "bmp":
        padded, table = (width + 3) & ~3, bmp_table(written)
        rows = []
        for y in range(height):
            start = 1078 + (height - 1 - y) * padded  # stored bottom row first
            rows.append(b"".join(bytes(table[v]) for v in written[start:start + padded]))
        return (padded, height), b"".join(rows)
    if fmt != "tga":
        colours = [tuple(4 * c for c in colour) for colour in colours]
    out_width = width + (width & 1) if fmt == "tga" else width
    rows = []
    for y in range(height):
        row = b"".join(bytes(colours[v]) for v in pixels[y * width:(y + 1) * width])
        rows.append(row + b"\0\0\0" * (out_width - width))
    return (out_width, height), b"".join(rows)


def same_colours(fmt, want, got):
    if fmt != "tga":
        return want == got
    # Any widening of 5 bits to 8 keeps them as the top bits.
    return len(want) == len(got) and all(g >> 3 == w >> 1 for w, g in zip(want, got))


def check_bmp_matching(pixels, width, height, colours, written, name):
    """Matching moves colours between entries; a pixel's colour changes only
    when its entry was one of at most 20 given up, and the reserved entries
    hold the system colours."""
    table = bmp_table(written)
    check(table[1] == (190, 0, 0) and table[255] == (255, 255, 255), name + ": system colours 1 and 255")
    padded = (width + 3) & ~3
    changed = set()
    for y in range(height):
        start = 1078 + (height - 1 - y) * padded
        for x in range(width):
            v = pixels[y * width + x]
            if table[written[start + x]] != tuple(c * 255 // 63 for c in colours[v]):
                changed.add(v)
    check(len(changed) <= 20, "%s: %d entries changed colour" % (name, len(changed)))


def check_writers():
    system = [(0, 0, 0), (47, 0, 0), (0, 47, 0), (47, 47, 0), (0, 0, 47), (47, 0, 47), (0, 47, 47), (47, 47, 47),
              (47, 54, 47), (41, 50, 59)]
    sizes = [(320, 200), (321, 7), (362, 3), (1, 1), (5, 1), (800, 600)]
    for index, (width, height) in enumerate(sizes):
        pixels = picture(width, height, index)
        for fmt in ("bmp", "pcx", "tga", "tif"):
            palettes = [("spread", palette6(index))]
            if fmt == "bmp":  # with the system colours already in place: nothing is matched
                palettes.append(("system", system + palette6(index + 100)[10:]))
            for label, colours in palettes:
                name = "%s %dx%d %s" % (fmt, width, height, label)
                raw, pal, out = path("w.raw"), path("w.pal"), path("w." + fmt)
                open(raw, "wb").write(pixels)
                open(pal, "wb").write(bytes(c for colour in colours for c in colour))
                result = run(TOOL, "write", fmt, raw, str(width), str(height), pal, out)
                check(result.returncode == 0, name + ": written " + result.stderr.decode())
                if result.returncode:
                    continue
                written = open(out, "rb").read()
                want_size, want = expected_writer_picture(fmt, pixels, width, height, colours, written)
                if fmt == "bmp" and label == "spread":
                    check_bmp_matching(pixels, width, height, colours, written, name)
                if fmt == "bmp" and label == "system":
                    check(written[1078:1078 + width] == pixels[(height - 1) * width:],
                          name + ": pixels not remapped")
                for reader, read in (("Pillow", pillow_rgb), ("ImageMagick", magick_rgb)):
                    size, got = read(out)
                    check(tuple(size) == want_size, "%s: %s size %s, want %s" % (name, reader, size, want_size))
                    check(same_colours(fmt, want, got), "%s: %s pixels" % (name, reader))
                if fmt in ("pcx", "tif") or label == "system":
                    with Image.open(out) as im:  # palette formats: Pillow sees our indexes
                        check(im.mode == "P", name + ": Pillow mode " + im.mode)
                        got = im.tobytes()
                        rows = [got[y * im.width:y * im.width + width] for y in range(height)]
                        check(b"".join(rows) == pixels, name + ": Pillow indexes")
                if fmt == "tif":
                    info = run("tiffinfo", out)
                    text = info.stdout.decode()
                    check(info.returncode == 0 and not info.stderr,
                          name + ": tiffinfo complains " + info.stderr.decode())
                    check("Image Width: %d Image Length: %d" % (width, height) in text, name + ": tiffinfo size")
                    check("palette color" in text, name + ": tiffinfo photometric")
                    dump = run("tiffdump", out).stdout.decode()
                    first = 1682 + 8 * height
                    check("StripOffsets (273) LONG (4) %d<%d" % (height, first) in dump,
                          name + ": tiffdump strip offsets")
                    check("StripByteCounts (279) LONG (4) %d<%d" % (height, width) in dump,
                          name + ": tiffdump byte counts")


# --------------------------------------------------------------- decoders

def six_bits(fmt, c):
    """The 6-bit component each decoder makes of an 8-bit one."""
    return c // 4 if fmt == "pcx" else (c * 63 * 2 + 255) // 510


def top_down(bmp):
    """The same bitmap with its rows stored top row first."""
    offset, = struct.unpack_from("<I", bmp, 10)
    width, height = struct.unpack_from("<ii", bmp, 18)
    row = (width + 3) & ~3
    rows = [bmp[offset + i * row:offset + (i + 1) * row] for i in range(height)]
    head = bytearray(bmp[:offset])
    struct.pack_into("<i", head, 22, -height)
    return bytes(head) + b"".join(reversed(rows))


def decode(fmt, file):
    raw, pal = path("d.raw"), path("d.pal")
    result = run(TOOL, "decode", fmt, file, raw, pal)
    out = result.stdout.decode().split()
    if result.returncode:
        return None, " ".join(out) + result.stderr.decode()
    width, height = int(out[0]), int(out[1])
    return ((width, height), open(raw, "rb").read(), open(pal, "rb").read()), ""


def check_decoders():
    sizes = [(321, 7), (320, 200), (800, 600), (640, 480), (3, 1)]
    for index, (width, height) in enumerate(sizes):
        rnd = random.Random(index)
        colours = bytes(rnd.randrange(256) for _ in range(768))
        im = Image.new("P", (width, height))
        im.putpalette(colours)
        im.frombytes(picture(width, height, 50 + index))
        source = path("s.png")
        im.save(source)
        files = []
        for fmt in ("pcx", "bmp"):
            mine = path("pillow." + fmt)
            im.save(mine)
            files.append(("Pillow " + fmt, fmt, mine, pillow_rgb))
        open(path("topdown.bmp"), "wb").write(top_down(open(path("pillow.bmp"), "rb").read()))
        files.append(("Pillow bmp, rows top down", "bmp", path("topdown.bmp"), pillow_rgb))
        # ImageMagick compresses palette BMPs unless told not to; PCX is
        # always run-length encoded.
        for label, fmt, compress, target in (("pcx", "pcx", "rle", "PCX:" + path("magick.pcx")),
                                             ("bmp3", "bmp", "none", "BMP3:" + path("magick3.bmp")),
                                             ("bmp, 124-byte header", "bmp", "none", "BMP:" + path("magick.bmp"))):
            made = run("convert", source, "-type", "Palette", "-compress", compress, target)
            check(made.returncode == 0, "ImageMagick writes " + label)
            files.append(("ImageMagick " + label, fmt, target.split(":", 1)[1], magick_rgb))
        for label, fmt, file, read in files:
            name = "%s %dx%d" % (label, width, height)
            decoded, error = decode(fmt, file)
            check(decoded is not None, name + ": decoded " + error)
            if decoded is None:
                continue
            (got_width, got_height), pixels, pal = decoded
            size, peer = read(file)
            check((got_width, got_height) == tuple(size), "%s: size %dx%d, peer %s" % (name, got_width, got_height,
                                                                                       size))
            ours = b"".join(pal[3 * v:3 * v + 3] for v in pixels)
            theirs = bytes(six_bits(fmt, c) for c in peer)
            check(ours == theirs, name + ": colours as the peer reads them")


check_writers()
check_decoders()
subprocess.run(["rm", "-rf", WORK], check=False)
print("%d peer checks, %d failed" % (checks, len(failures)))
sys.exit(1 if failures else 0)
