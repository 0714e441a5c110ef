#!/usr/bin/env python3
"""Writes a large RGB PNG (a smooth picture with fine detail) without holding
its pixels in memory: make_png.py OUT.png WIDTH HEIGHT"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    # Rows repeat with a period of 64, so the file stays small and quick to write.
    rows = []
    for y in range(64):
        row = bytearray(b"\0")
        row += bytes((x * 255 // max(width - 1, 1) ^ (y * 4), (y * 4) & 255, (x + y) & 255)[c]
                     for x in range(width) for c in range(3))
        rows.append(bytes(row))
    compressor = zlib.compressobj(1)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        for y in range(height):
            data = compressor.compress(rows[y % 64])
            if data:
                f.write(chunk(b"IDAT", data))
        f.write(chunk(b"IDAT", compressor.flush()))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
