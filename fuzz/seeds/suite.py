# Helpers for the seed writers: a file in the suite's own form.
import struct


def suite(data, segment=0xA000, offset=0):
    return bytes([0xFD]) + struct.pack('<HHH', segment, offset, len(data)) + data
