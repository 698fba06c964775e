#!/usr/bin/python3
"""Writes an enhanced metafile of 80 x 72 reference pixels holding one
bitmap of vertical stripes, two pixels black and two white: finer than one
screen pixel once a row plays it at a quarter of that size, so that only a
picture drawn at more pixels than the window's shows them.

Usage: stripes_emf.py <output file>"""

import struct
import sys

WIDTH, HEIGHT = 80, 36
STRIPE = 2


def stripes_bitmap():
    row = bytearray()
    for x in range(WIDTH):
        row += b"\x00\x00\x00" if (x // STRIPE) % 2 == 0 else b"\xff\xff\xff"
    row += b"\x00" * (-len(row) % 4)
    return bytes(row) * HEIGHT


def stretch_dib_bits(bits):
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(bits), 0, 0, 0, 0)
    fixed = 80
    size = fixed + len(info) + len(bits)
    return struct.pack("<II4i6i4I2I2i", 81, size, 0, 0, WIDTH - 1, HEIGHT - 1,
                       0, 0, 0, 0, WIDTH, HEIGHT,
                       fixed, len(info), fixed + len(info), len(bits),
                       0, 0x00CC0020, WIDTH, HEIGHT) + info + bits


def header(total_bytes, records):
    # 10 reference pixels per millimetre: the frame, in 0.01 mm, is ten
    # times the picture's pixels.
    return struct.pack("<II4i4iIIIIHHIII2i2iIII2i", 1, 108, 0, 0, WIDTH - 1, HEIGHT - 1,
                       0, 0, WIDTH * 10, HEIGHT * 10, 0x464D4520, 0x10000, total_bytes, records,
                       1, 0, 0, 0, 0, 1000, 1000, 100, 100, 0, 0, 0, 100000, 100000)


def main():
    body = stretch_dib_bits(stripes_bitmap())
    eof = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    total = 108 + len(body) + len(eof)
    with open(sys.argv[1], "wb") as out:
        out.write(header(total, 3) + body + eof)


if __name__ == "__main__":
    main()
