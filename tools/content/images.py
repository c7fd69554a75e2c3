"""Portraits, artifacts, covers, logos and QR codes as small PNGs (ImageMagick and qrencode)."""
import os

from tooling import FONT, PNG_OPTS, convert, run


def portrait(path, name, colour, kind):
    draw = ["-fill", "#00000055", "-draw", "circle 80,70 80,38", "-draw", "roundrectangle 38,104 122,190 24,24"]
    if kind == "village":
        draw = ["-fill", "#00000055", "-draw", "polygon 30,150 60,110 90,150", "-draw", "rectangle 36,150 84,185",
                "-draw", "polygon 80,150 110,115 140,150", "-draw", "rectangle 86,150 134,185"]
    elif kind == "group":
        draw = ["-fill", "#00000055"] + sum((["-draw", "circle %d,80 %d,62" % (x, x),
                                              "-draw", "roundrectangle %d,102 %d,185 14,14" % (x - 22, x + 22)]
                                             for x in (40, 80, 120)), [])
    convert("-size", "160x200", "gradient:%s-#202020" % colour, *draw,
            "-font", FONT, "-pointsize", "11", "-fill", "white", "-gravity", "south", "-annotate", "+0+4", name,
            "-colors", "32", *PNG_OPTS, "PNG8:" + path)


def card(path, title, colour, size="200x150", shape="circle 100,65 100,30", pointsize=12):
    convert("-size", size, "xc:%s" % colour, "-fill", "#ffffff88", "-draw", shape,
            "-font", FONT, "-pointsize", str(pointsize), "-fill", "white", "-gravity", "south", "-annotate", "+0+6", title,
            "-colors", "16", *PNG_OPTS, "PNG8:" + path)


def qr(path, text):
    """A QR code that really encodes the link (a check decodes them back with zbarimg)."""
    tmp = path + ".tmp.png"
    run("qrencode", "-s", "4", "-m", "2", "-l", "M", "-o", tmp, text)
    convert(tmp, *PNG_OPTS, "-colors", "2", "PNG8:" + path)
    os.remove(tmp)


def marker(path, name, label):
    """A marker picture: the name as a QR pattern (lots of trackable corners) with its label under it."""
    tmp = path + ".tmp.png"
    run("qrencode", "-s", "8", "-m", "2", "-l", "H", "-o", tmp, "velmora-marker:" + name)
    convert(tmp, "-resize", "240x240", "-gravity", "south", "-background", "white", "-splice", "0x24",
            "-font", FONT, "-pointsize", "14", "-fill", "black", "-annotate", "+0+4", label,
            "-colors", "2", *PNG_OPTS, "PNG8:" + path)
    os.remove(tmp)
