#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Write a single-image, fully opaque, palette-based ICO from a binary PPM (P6).

Usage: make_ico.py INPUT.ppm OUTPUT.ico BITS
BITS is 4 (16 colours) or 8 (256 colours). The picture must already use no more
colours than the palette holds. The entry is a classic BMP entry (not PNG):
BITMAPINFOHEADER, palette, XOR bitmap (bottom-up), AND mask all zero.
"""
import struct
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1  # the single whitespace byte after maxval
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("expected an 8-bit binary PPM (P6)")
    w, h = int(fields[1]), int(fields[2])
    raw = data[pos:pos + w * h * 3]
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return w, h, pixels


def main():
    src, dst, bits = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if bits not in (4, 8):
        sys.exit("BITS must be 4 or 8")
    w, h, pixels = read_ppm(src)
    size = 1 << bits
    palette = sorted(set(pixels))
    if len(palette) > size:
        sys.exit("%s has %d colours, more than %d" % (src, len(palette), size))
    index = {c: i for i, c in enumerate(palette)}
    palette += [(0, 0, 0)] * (size - len(palette))

    # XOR bitmap: rows bottom-up, each padded to a multiple of 4 bytes
    row_bytes = ((w * bits + 31) // 32) * 4
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        row = [index[pixels[y * w + x]] for x in range(w)]
        if bits == 8:
            line = bytes(row)
        else:
            row += [0] * (w % 2)
            line = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        xor += line + b"\0" * (row_bytes - len(line))
    # AND mask: 1 bit per pixel, all zero = every pixel opaque
    mask_row = ((w + 31) // 32) * 4
    and_mask = b"\0" * (mask_row * h)

    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, bits, 0,
                         len(xor) + len(and_mask), 0, 0, size, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + pal + bytes(xor) + and_mask

    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, size if size < 256 else 0, 0,
                        1, bits, len(image), 6 + 16)
    with open(dst, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main()
