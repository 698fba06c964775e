#!/usr/bin/python3
"""Finds, in a screenshot (binary PPM), the places where one-pixel stripes
are drawn sharp: runs of at least MIN_RUN pixels along a row that alternate
between dark and light from each pixel to the next. Prints one line per
place, "<left> <top> <rows>": runs that start at the same column on
adjacent rows make one place.

Usage: fine_detail.py <screenshot.ppm>"""

import sys

MIN_RUN = 32
DARK, LIGHT = 64, 192


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def tones(pixels, width, y):
    """Each pixel of row y as 'd' (dark), 'l' (light) or '-'."""
    row = pixels[y * width * 3:(y + 1) * width * 3]
    out = []
    for x in range(width):
        r, g, b = row[3 * x:3 * x + 3]
        out.append("d" if max(r, g, b) < DARK else "l" if min(r, g, b) > LIGHT else "-")
    return out


def alternating_runs(row):
    runs, start = [], 0
    for x in range(1, len(row) + 1):
        if x == len(row) or row[x] == "-" or row[x] == row[x - 1] or row[x - 1] == "-":
            if x - start >= MIN_RUN:
                runs.append(start)
            start = x
    return runs


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    bands, open_bands = [], {}  # [left, top, last row]; by left column
    for y in range(height):
        for left in alternating_runs(tones(pixels, width, y)):
            band = open_bands.get(left)
            if band is not None and band[2] == y - 1:
                band[2] = y
            else:
                band = [left, y, y]
                bands.append(band)
                open_bands[left] = band
    for left, top, last in bands:
        print(left, top, last - top + 1)


if __name__ == "__main__":
    main()
