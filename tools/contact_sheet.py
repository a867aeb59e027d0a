#!/usr/bin/env python3
"""Tiles headless screenshots into one PNG (a contact sheet), each shrunk by half.

    python3 tools/contact_sheet.py OUT.png COLUMNS shot1.png shot2.png ...

Only the standard library: reads and writes 8-bit RGB or RGBA PNGs without interlace, the
kind `varnholt --screenshot-every` writes.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and interlace == 0, f"{path}: unsupported PNG"
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j:j + 3]) for j in range(0, stride, channels))
        rows[-1] = b"".join(rows[-1])
        prev = line
    return width, height, rows


def half(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        r0, r1 = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            for ch in range(3):
                s = r0[x * 3 + ch] + r0[x * 3 + 3 + ch] + r1[x * 3 + ch] + r1[x * 3 + 3 + ch]
                line.append(s // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    out, columns, shots = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    tiles = [half(*read_png(p)) for p in shots]
    tw, th = tiles[0][0], tiles[0][1]
    gap = 6
    cols = min(columns, len(tiles))
    rows_n = (len(tiles) + cols - 1) // cols
    W, H = cols * tw + (cols + 1) * gap, rows_n * th + (rows_n + 1) * gap
    canvas = [bytearray(b"\x20\x20\x20" * W) for _ in range(H)]
    for i, (w, h, rows) in enumerate(tiles):
        ox, oy = gap + (i % cols) * (tw + gap), gap + (i // cols) * (th + gap)
        for y in range(min(h, th)):
            canvas[oy + y][ox * 3:(ox + min(w, tw)) * 3] = rows[y][:min(w, tw) * 3]
    write_png(out, W, H, [bytes(r) for r in canvas])


if __name__ == "__main__":
    main()
