"""Artifacts, covers, logos and QR codes as small PNGs (ImageMagick and qrencode)."""
import os

from tooling import FONT, PNG_OPTS, convert, run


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
