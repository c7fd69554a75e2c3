"""Runs the Debian content tools with deterministic output."""
import hashlib
import os
import subprocess

FONT = "DejaVu-Sans"
# No timestamps or other varying chunks, so regenerating gives the same bytes.
PNG_OPTS = ["-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9"]


def run(*args):
    subprocess.run([str(a) for a in args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def convert(*args):
    run("convert", *args)


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def serial_of(name):
    """A fixed Ogg stream serial per file name (oggenc picks a random one otherwise)."""
    return int(hashlib.sha256(name.encode()).hexdigest()[:7], 16)


def ogg_from_wav(wav, ogg, quality="-1"):
    run("oggenc", "--quiet", "-q", quality, "--serial", serial_of(os.path.basename(ogg)), "-o", ogg, wav)
