"""The demo event's hero picture, drawn with the standard library alone (no font needed: no text on it)."""
import math
import struct
import zlib

WIDTH, HEIGHT = 800, 240


def _lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def _pixel(x, y):
    # An evening sky over two hills, a low sun and a figure on a pedestal standing on the nearer hill.
    top, horizon = (38, 44, 92), (236, 146, 74)
    colour = _lerp(top, horizon, min(1.0, y / (HEIGHT * 0.78)))
    sun = math.hypot(x - 560, y - 150)
    if sun < 34:
        colour = (255, 214, 120)
    elif sun < 60:
        colour = _lerp((255, 196, 110), colour, (sun - 34) / 26)
    far_hill = 168 + 18 * math.sin(x / 95.0 + 1.3)
    near_hill = 196 + 14 * math.sin(x / 60.0) - 20 * math.exp(-((x - 220) / 120.0) ** 2)
    if y > near_hill:
        colour = (46, 34, 42)
    elif y > far_hill:
        colour = (92, 58, 66)
    # The pedestal and the figure, in silhouette.
    if 196 <= x <= 244 and 150 <= y <= near_hill + 2:
        colour = (30, 22, 28)
    head = math.hypot(x - 220, y - 78)
    if head < 10 or (206 <= x <= 234 and 90 <= y < 150) or (200 <= x <= 240 and 96 <= y <= 104):
        colour = (30, 22, 28)
    return colour


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def hero(path):
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # no filter
        for x in range(WIDTH):
            rows.extend(_pixel(x, y))
    png = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += _chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
