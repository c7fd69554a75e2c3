#!/usr/bin/env python3
"""Writes the pictures of the onboarding cards beside their templates (content/views/onboarding/): a marker
being scanned, a monument standing in a room, a monument tapped for its story and a live event's question
bubble. Flat shapes with soft edges over a gradient, drawn here with the standard library; the same bytes
on every run. Run: python3 tools/views/onboarding_art.py"""
import math
import pathlib

from splash_art import VIEWS, png

OUT = VIEWS / "onboarding"
SIZE = 384
PICTURES = ["scan", "room", "story", "event"]
ACCENT, INK, PAPER = (217, 140, 51), (28, 30, 38), (246, 242, 234)
COAT, SKIN, HAT, STONE = (46, 107, 140), (198, 156, 123), (60, 45, 35), (154, 150, 144)


# Signed distances in picture units (0..1, y down): negative inside.
def box(cx, cy, w, h, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - w / 2 + r, abs(y - cy) - h / 2 + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def trapezoid(cx, top, bottom, top_w, bottom_w):
    """Symmetric about x = cx, from `top` to `bottom` (y), widths at each end."""
    def d(x, y):
        t = max(0.0, min(1.0, (y - top) / (bottom - top)))
        half = (top_w + (bottom_w - top_w) * t) / 2
        return max(abs(x - cx) - half, top - y, y - bottom)
    return d


def figure(cx, base, s):
    """The monument as the app draws it, in outline: coat, arms, head and hat, standing on `base`."""
    return [(trapezoid(cx, base - 0.62 * s, base, 0.36 * s, 0.26 * s), COAT),
            (box(cx - 0.2 * s, base - 0.42 * s, 0.08 * s, 0.34 * s, 0.03 * s), (38, 90, 118)),
            (box(cx + 0.2 * s, base - 0.42 * s, 0.08 * s, 0.34 * s, 0.03 * s), (38, 90, 118)),
            (circle(cx, base - 0.74 * s, 0.11 * s), SKIN),
            (trapezoid(cx, base - 0.95 * s, base - 0.82 * s, 0.02 * s, 0.34 * s), HAT)]


def scan():
    marker = [(box(0.5, 0.47, 0.3, 0.3, 0.01), (255, 255, 255))]
    bits = "1110111001101011001110111"
    for k, bit in enumerate(bits):
        if bit == "1":
            marker.append((box(0.39 + 0.055 * (k % 5), 0.36 + 0.055 * (k // 5), 0.05, 0.05), INK))
    brackets = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = 0.5 + sx * 0.2, 0.47 + sy * 0.2
            brackets += [(segment(x, y, x - sx * 0.07, y, 0.018), ACCENT), (segment(x, y, x, y - sy * 0.07, 0.018), ACCENT)]
    return ((44, 52, 70), (18, 20, 28)), [
        (box(0.5, 0.5, 0.5, 0.86, 0.06), (12, 13, 18)), (box(0.5, 0.47, 0.44, 0.7, 0.02), (70, 82, 104)),
        *marker, *brackets, (segment(0.3, 0.52, 0.7, 0.52, 0.008), (120, 230, 240)),
        (circle(0.5, 0.88, 0.035), (60, 64, 76))]


def room():
    return ((236, 222, 200), (200, 180, 150)), [
        (box(0.5, 0.86, 1.2, 0.32), (150, 106, 70)), (box(0.5, 0.7, 1.2, 0.012), (120, 84, 56)),
        (box(0.22, 0.3, 0.22, 0.28, 0.01), (170, 205, 225)), (segment(0.22, 0.16, 0.22, 0.44, 0.012), PAPER),
        (segment(0.11, 0.3, 0.33, 0.3, 0.012), PAPER),
        (lambda x, y: math.hypot((x - 0.56) / 0.2, (y - 0.86) / 0.035) - 1, (120, 84, 56)),
        (box(0.56, 0.8, 0.3, 0.12, 0.01), STONE), *figure(0.56, 0.74, 0.62)]


def story():
    return ((48, 70, 96), (20, 26, 38)), [
        (lambda x, y: math.hypot((x - 0.36) / 0.2, (y - 0.9) / 0.03) - 1, (14, 18, 26)),
        (box(0.36, 0.85, 0.26, 0.1, 0.01), STONE), *figure(0.36, 0.8, 0.62),
        (ring(0.42, 0.5, 0.06, 0.012), (255, 255, 255)), (ring(0.42, 0.5, 0.11, 0.008), (200, 210, 225)),
        (circle(0.42, 0.5, 0.03), ACCENT),
        (box(0.74, 0.26, 0.38, 0.24, 0.04), PAPER), (segment(0.62, 0.36, 0.57, 0.44, 0.04), PAPER),
        (box(0.72, 0.2, 0.26, 0.025, 0.012), (120, 120, 130)), (box(0.7, 0.26, 0.22, 0.025, 0.012), (150, 150, 160)),
        (box(0.72, 0.32, 0.26, 0.025, 0.012), (150, 150, 160))]


def event():
    return ((86, 60, 110), (28, 20, 44)), [
        (box(0.5, 0.42, 0.74, 0.5, 0.06), PAPER), (segment(0.34, 0.66, 0.26, 0.8, 0.07), PAPER),
        (circle(0.22, 0.25, 0.025), (220, 60, 60)), (box(0.36, 0.25, 0.18, 0.03, 0.015), (220, 60, 60)),
        (box(0.5, 0.36, 0.6, 0.035, 0.017), (90, 90, 100)), (box(0.44, 0.43, 0.48, 0.035, 0.017), (130, 130, 140)),
        (box(0.33, 0.56, 0.24, 0.08, 0.04), ACCENT), (box(0.64, 0.56, 0.24, 0.08, 0.04), (70, 150, 120)),
        (circle(0.82, 0.78, 0.03), (255, 220, 120)), (circle(0.72, 0.88, 0.018), (255, 220, 120)),
        (circle(0.9, 0.64, 0.015), (255, 220, 120))]


def paint(scene):
    (top, bottom), layers = scene
    edge = 1.0 / SIZE

    def pixel(x, y):
        colour = [t + (b - t) * y for t, b in zip(top, bottom)]
        for shape, rgb in layers:
            cover = max(0.0, min(1.0, 0.5 - shape(x, y) / edge))
            if cover > 0:
                colour = [c + (n - c) * cover for c, n in zip(colour, rgb)]
        return (*(int(round(c)) for c in colour), 255)
    return pixel


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name in PICTURES:
        png(OUT / ("%s.png" % name), SIZE, paint(globals()[name]()))
    print("wrote %d onboarding pictures to %s" % (len(PICTURES), OUT))


if __name__ == "__main__":
    main()
