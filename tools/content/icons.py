#!/usr/bin/env python3
"""The views' icons: one glyph each of the Material Design icon font (Debian's
fonts-material-design-icons-iconfont, Apache 2.0), drawn white on transparent into a square PNG that the
views tint through their Image colour, and the list of them, views/icons/index.json (icon name -> file
beside it). The views name an icon by its name (tools/views/layout.py reads the list); a glyph is chosen
here, once, for every view that shows it.

Usage: icons.py CONTENT_DIR (generate.py runs it too). Needs ImageMagick's convert; output is deterministic.
"""
import json
import os
import shutil
import sys

from tooling import PNG_OPTS, convert, ensure_dir

FONT_FILE = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
# Pixels per side. The canvas draws 1 pixel per unit on the 1080 x 2400 reference screen (420 dpi) and
# no icon is drawn larger than 192 units there, so the pictures are never magnified.
SIZE = 192

# Icon name -> code point of the font's glyph (the font's own glyph name in the comment).
ICONS = {
    # the navigation bar and the home buttons
    "place": 0xE9FE,  # view_in_ar
    "scan": 0xF206,  # qr_code_scanner
    "menu": 0xE5D2,  # menu
    "add": 0xE145,  # add
    # the side utilities
    "help": 0xE8FD,  # help_outline
    "settings": 0xE8B8,  # settings
    "reset": 0xF053,  # restart_alt
    "sound_on": 0xE050,  # volume_up
    "sound_off": 0xE04F,  # volume_off
    # the picker's action icons
    "add_circle": 0xE147,  # add_circle
    "download": 0xF090,  # download
    "cancel": 0xE5C9,  # cancel
    "delete": 0xE872,  # delete
    # capture
    "record": 0xE061,  # fiber_manual_record
    # closing and going back
    "close": 0xE5CD,  # close
    "back": 0xE5C4,  # arrow_back
    "previous": 0xE5CB,  # chevron_left
    "next": 0xE5CC,  # chevron_right
    "expand": 0xE5CE,  # expand_less
    # placement
    "floor_hint": 0xE32C,  # smartphone
    "pointer": 0xE5C5,  # arrow_drop_down
    # the edit tools
    "move": 0xE89F,  # open_with
    "turn": 0xE41A,  # rotate_right
    "size": 0xF1CE,  # open_in_full
    # the players
    "play": 0xE037,  # play_arrow
    "pause": 0xE034,  # pause
    "skip_back": 0xE020,  # fast_rewind
    "skip_forward": 0xE01F,  # fast_forward
    "transcript": 0xE8D2,  # subject
    # the cloud-anchor set-up's status rows
    "anchor_live": 0xE86C,  # check_circle
    "anchor_hosted": 0xE2BF,  # cloud_done
    "anchor_rescan": 0xE5D5,  # refresh
}


def glyph(path, code_point):
    """The glyph centred on a SIZE x SIZE transparent square, its em box the square (as the font is
    designed: every icon sits in the same box, so icons drawn at one size look one size)."""
    convert("-size", "%dx%d" % (SIZE, SIZE), "xc:none", "-font", FONT_FILE, "-density", "72",
            "-pointsize", str(SIZE), "-fill", "white", "-gravity", "center", "-annotate", "+0+0", chr(code_point),
            *PNG_OPTS, "PNG32:" + path)


def write(folder):
    """Writes every icon and the list into folder, replacing what was there."""
    if not os.path.isfile(FONT_FILE):
        sys.exit("icons: missing %s (Debian package fonts-material-design-icons-iconfont)" % FONT_FILE)
    shutil.rmtree(folder, ignore_errors=True)
    ensure_dir(folder)
    index = {}
    for name, code_point in ICONS.items():
        index[name] = name + ".png"
        glyph(os.path.join(folder, index[name]), code_point)
    with open(os.path.join(folder, "index.json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
    return len(index)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print("wrote %d icons" % write(os.path.join(os.path.abspath(sys.argv[1]), "views", "icons")))
