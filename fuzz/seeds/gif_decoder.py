# Small GIF files of every shape the decoder meets: 87a and 89a with
# extensions, interlaced, local colour table without a global one, an image
# placed on a larger screen, a 16-colour table, a table that fills up, a
# file cut short.
import os
import random
import struct
import sys


def lzw(pixels, m):
    """The classic GIF LZW encoding; data in sub-blocks with the terminator."""
    clear, end = 1 << m, (1 << m) + 1
    codes = []  # (code, width)
    table, next_code, width = {}, clear + 2, m + 1

    def reset():
        nonlocal table, next_code, width
        table = {(i,): i for i in range(clear)}
        next_code, width = clear + 2, m + 1

    reset()
    codes.append((clear, width))
    string = ()
    for p in pixels:
        s = string + (p,)
        if s in table:
            string = s
            continue
        codes.append((table[string], width))
        if next_code < 4096:
            table[s] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            codes.append((clear, width))
            reset()
        string = (p,)
    if string:
        codes.append((table[string], width))
    codes.append((end, width))
    bits, count, data = 0, 0, bytearray()
    for code, w in codes:
        bits |= code << count
        count += w
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits)
    out = bytearray()
    for i in range(0, len(data), 255):
        out.append(len(data[i:i + 255]))
        out += data[i:i + 255]
    return bytes(out) + b"\0"


def interlaced(pixels, width, height):
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, height, step)]
    return [p for y in order for p in rows[y]]


def gif(width, height, pixels, version=b"87a", colours=256, local=0, screen=None, left=0, top=0,
        interlace=False, extensions=b""):
    sw, sh = screen or (width, height)
    m = max(2, (max(colours, local, 2) - 1).bit_length())
    head = b"GIF" + version + struct.pack("<HH", sw, sh)
    if colours:
        head += bytes([0xF0 | (m - 1), 0, 0]) + bytes(random.randrange(256) for _ in range(3 << m))
    else:
        head += bytes([0x70, 0, 0])
    flags = (0x40 if interlace else 0) | ((0x80 | (m - 1)) if local else 0)
    image = b"," + struct.pack("<HHHHB", left, top, width, height, flags)
    if local:
        image += bytes(random.randrange(256) for _ in range(3 << m))
    data = interlaced(pixels, width, height) if interlace else pixels
    return head + extensions + image + bytes([m]) + lzw(data, m) + b";"


random.seed(7)
out = sys.argv[1]
noise = lambda n, k: [random.randrange(k) for _ in range(n)]
seeds = {
    "plain": gif(16, 8, noise(128, 256)),
    "runs": gif(40, 30, [(x // 5 + y // 3) % 7 for y in range(30) for x in range(40)]),
    "89a": gif(9, 9, noise(81, 16), version=b"89a", colours=16,
               extensions=b"!\xf9\x04\x01\x0a\x00\x03\x00!\xfe\x05hello\x00"),
    "interlaced": gif(13, 11, noise(143, 4), colours=4, interlace=True),
    "local": gif(7, 5, noise(35, 8), colours=0, local=8, screen=(20, 12), left=3, top=4),
    "full_table": gif(100, 60, noise(6000, 256)),
}
seeds["cut"] = seeds["full_table"][:900]
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
