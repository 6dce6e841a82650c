# Seeds for the PCX decoder: small well-formed 256-colour files (even and odd
# widths, runs of every kind) and one cut short.
import os, struct, sys
c = sys.argv[1]


def pcx(width, height, lines, line_bytes=None, xres=None, planes=1, bits=8):
    line_bytes = line_bytes or width + (width & 1)
    head = bytes([10, 5, 1, bits]) + struct.pack('<HHHHHH', 0, 0, width - 1, height - 1, xres or width, height)
    head += bytes(48) + bytes([0, planes]) + struct.pack('<H', line_bytes) + bytes(60)
    palette = bytes([12]) + bytes((i * 7) % 256 for i in range(768))
    return head + b''.join(lines) + palette


open(os.path.join(c, 'runs'), 'wb').write(pcx(8, 3, [bytes([0xC8, 5]), bytes([1, 2, 0xC3, 200, 0xC1, 0xC0, 3, 4]),
                                                      bytes([0xC0, 9])]))
open(os.path.join(c, 'odd'), 'wb').write(pcx(5, 2, [bytes([1, 2, 3, 4, 5, 0]), bytes([0xC6, 7])], xres=75))
open(os.path.join(c, 'planes'), 'wb').write(pcx(4, 2, [bytes([1, 2, 3, 4])] * 2, planes=8, bits=1))
open(os.path.join(c, 'cut'), 'wb').write(pcx(16, 16, [bytes([0xCF, 1])])[:140])
