#!/usr/bin/env python3
"""Writes the pictures of the views beside their templates: the splash screen's (content/views/splash/:
the frames of the animated logo mark and the five decorative shapes) and the video tutorial's poster shown before a clip plays or when it cannot, and its two clips (content/views/video-tutorial/: short H.264 MP4 files encoded by ffmpeg
from frames drawn here, on one thread with fixed settings so that they come out the same every time). Standard library only; the output is the same on
every run (fixed sizes, colours and zlib level). Run: python3 tools/views/splash_art.py"""
import math
import pathlib
import struct
import subprocess
import tempfile
import zlib

VIEWS = pathlib.Path(__file__).resolve().parents[2] / "content" / "views"
OUT = VIEWS / "splash"
LOGO_FRAMES = 8
SIZE = 128


def png(path, size, pixel):
    """An RGBA picture whose pixel (x, y from the top left, in 0..1) is pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            rows.extend(pixel((i + 0.5) / size, (j + 0.5) / size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                     + chunk(b"IEND", b""))


def colour(rgb, inside):
    return (*rgb, 255) if inside else (0, 0, 0, 0)


def logo_frame(k):
    """The logo's ring with a bright notch that travels once round it over the frames."""
    notch = 2 * math.pi * k / LOGO_FRAMES

    def pixel(x, y):
        dx, dy = x - 0.5, y - 0.5
        r = math.hypot(dx, dy)
        if not 0.3 <= r <= 0.45:
            return (0, 0, 0, 0)
        gap = abs((math.atan2(dy, dx) - notch + math.pi) % (2 * math.pi) - math.pi)
        return (255, 214, 140, 255) if gap < 0.45 else (217, 140, 51, 255)
    return pixel


def shapes():
    def circle(x, y):
        return math.hypot(x - 0.5, y - 0.5) <= 0.45

    def triangle(x, y):
        return y >= 0.1 and abs(x - 0.5) <= (y - 0.1) * 0.55 and y <= 0.9

    def square(x, y):
        return 0.12 <= x <= 0.88 and 0.12 <= y <= 0.88

    def diamond(x, y):
        return abs(x - 0.5) + abs(y - 0.5) <= 0.45

    def ring(x, y):
        return 0.28 <= math.hypot(x - 0.5, y - 0.5) <= 0.45

    return [("shape_circle", circle, (231, 111, 81)), ("shape_triangle", triangle, (42, 157, 143)),
            ("shape_square", square, (233, 196, 106)), ("shape_diamond", diamond, (38, 70, 83)),
            ("shape_ring", ring, (244, 162, 97))]


CLIP_SIZE = (180, 320)
CLIP_FPS = 10
CLIP_SECONDS = 3


def clip_frame(k, hue):
    """Frame k of a clip: a band sweeping down over a tinted ground, a dot circling the centre."""
    w, h = CLIP_SIZE
    band = (k / (CLIP_FPS * CLIP_SECONDS)) % 1.0
    angle = 2 * math.pi * k / (CLIP_FPS * 2)
    cx, cy = 0.5 + 0.25 * math.cos(angle), 0.5 + 0.25 * math.sin(angle) * w / h

    def pixel(x, y):
        if math.hypot((x - cx) * w, (y - cy) * h) < 22:
            return (255, 255, 255, 255)
        if abs(y - band) < 0.06:
            return (240, 200, 120, 255)
        return (*hue, 255)
    return pixel


def png_wh(path, w, h, pixel):
    rows = bytearray()
    for j in range(h):
        rows.append(0)
        for i in range(w):
            rows.extend(pixel((i + 0.5) / w, (j + 0.5) / h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                     + chunk(b"IEND", b""))


def clip(out, hue):
    with tempfile.TemporaryDirectory() as frames:
        for k in range(CLIP_FPS * CLIP_SECONDS):
            png_wh(pathlib.Path(frames) / ("f%03d.png" % k), *CLIP_SIZE, clip_frame(k, hue))
        subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-framerate", str(CLIP_FPS),
                        "-i", str(pathlib.Path(frames) / "f%03d.png"), "-c:v", "libx264", "-preset", "medium",
                        "-crf", "30", "-pix_fmt", "yuv420p", "-threads", "1", "-x264-params", "threads=1",
                        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1",
                        "-movflags", "+faststart", str(out)], check=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for k in range(LOGO_FRAMES):
        png(OUT / f"logo_{k}.png", SIZE, logo_frame(k))
    for name, inside, rgb in shapes():
        png(OUT / f"{name}.png", SIZE, lambda x, y, f=inside, c=rgb: colour(c, f(x, y)))
    video = VIEWS / "video-tutorial"
    video.mkdir(parents=True, exist_ok=True)
    png_wh(video / "poster.png", *CLIP_SIZE, clip_frame(0, (60, 60, 66)))
    clip(video / "QuonTutorial.mp4", (38, 70, 83))
    clip(video / "MonumentMarkerTutorial.mp4", (42, 110, 90))
    print(f"wrote {LOGO_FRAMES} logo frames, 5 shapes and two clips with their poster")


if __name__ == "__main__":
    main()
