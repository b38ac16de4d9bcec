#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_image: a small PNG that loads, and files of the kinds that must
be refused before they are decoded, each under a .png name: a PNG declaring 30000 x 30000
pixels and tiny SVG, GIF, LBM, BMP, XCF and PNM files declaring as much.
Usage: fuzz/image/make_seeds.py [FOLDER] (default: corpus/ beside this script)."""
import os
import struct
import sys
import zlib

SIDE = 30000


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def seeds():
    # 2 x 2 RGBA: each row a filter byte and two pixels.
    yield "small.png", png(2, 2, b"\0" + b"\xff\0\0\xff" * 2 + b"\0" + b"\0\xff\0\x80" * 2)
    # The image header declares 30000 x 30000; the data is a few rows of nothing.
    yield "huge.png", png(SIDE, SIDE, b"\0" * (4 * SIDE + 1) * 4)
    yield "svg.png", (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIDE}" height="{SIDE}">'
                      f'<rect width="{SIDE}" height="{SIDE}"/></svg>').encode()
    # Screen and image descriptor of 30000 x 30000, a two-colour table, an LZW stream that ends.
    yield "gif.png", (b"GIF89a" + struct.pack("<HHBBB", SIDE, SIDE, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff" +
                      b"," + struct.pack("<HHHHB", 0, 0, SIDE, SIDE, 0) + b"\x02\x02\x44\x01\x00;")
    bmhd = struct.pack(">HHhhBBBBHBBhh", SIDE, SIDE, 0, 0, 8, 0, 0, 0, 0, 1, 1, SIDE, SIDE)
    body = b"ILBM" + b"BMHD" + struct.pack(">I", len(bmhd)) + bmhd + b"BODY" + struct.pack(">I", 0)
    yield "lbm.png", b"FORM" + struct.pack(">I", len(body)) + body
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 32, 0, 0, 2835, 2835, 0, 0)
    yield "bmp.png", b"BM" + struct.pack("<IHHI", 14 + len(info), 0, 0, 14 + len(info)) + info
    yield "xcf.png", b"gimp xcf file\0" + struct.pack(">III", SIDE, SIDE, 0) + b"\0" * 16
    yield "pnm.png", f"P6\n{SIDE} {SIDE}\n255\n".encode()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
