# Seeds for the BMP decoder: small 8-bit files bottom-up and top-down, a
# longer information header with a gap before the pixels, and one cut short.
import os, struct, sys
c = sys.argv[1]


def bmp(width, height, info=40, gap=0):
    row = (width + 3) & ~3
    pixels = bytes((x * 3 + y) % 256 for y in range(abs(height)) for x in range(row))
    offset = 14 + info + 1024 + gap
    head = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    head += struct.pack('<IiiHHIIiiII', info, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    head += bytes(info - 40)
    table = bytes((i * 5) % 256 for i in range(1024))
    return head + table + bytes(gap) + pixels


open(os.path.join(c, 'bottom_up'), 'wb').write(bmp(5, 3))
open(os.path.join(c, 'top_down'), 'wb').write(bmp(8, -2))
open(os.path.join(c, 'long_header'), 'wb').write(bmp(3, 7, info=124, gap=10))
open(os.path.join(c, 'cut'), 'wb').write(bmp(12, 12)[:1100])
