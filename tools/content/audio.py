"""Narrations (espeak-ng), sound effects and music (sox), all as small mono Ogg Vorbis files."""
import os
import re
import tempfile

from tooling import ogg_from_wav, run

RATE = "16000"


def _encode(make_wav, ogg):
    with tempfile.TemporaryDirectory() as tmp:
        raw, wav = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "out.wav")
        make_wav(raw)
        run("sox", "-R", raw, "-r", RATE, "-c", "1", "-b", "16", wav)
        ogg_from_wav(wav, ogg)


def first_sentences(text, count=1):
    return " ".join(re.split(r"(?<=[.!?])\s+", text.strip())[:count])


def narration(ogg, text):
    """The first sentence of the biography, spoken: a few seconds."""
    _encode(lambda wav: run("espeak-ng", "-v", "en", "-s", "165", "-w", wav, first_sentences(text)), ogg)


def placeholder(ogg):
    """The placeholder narration: a short soft tone that tells the card the monument has no narration."""
    _encode(lambda wav: run("sox", "-R", "-n", "-r", "22050", wav, "synth", "0.6", "sine", "440", "fade", "0.05", "0.6",
                            "0.2", "vol", "0.3"), ogg)


# A distinct short cue per sound effect: (seconds, sox synth arguments).
SFX = {
    "SwipeRightSFX": (0.18, ["sine", "500-900"]),
    "SwipeLeftSFX": (0.18, ["sine", "900-500"]),
    "SwipeDownSFX": (0.22, ["sine", "700-300"]),
    "SwipeFailSFX": (0.3, ["square", "180", "vol", "0.4"]),
    "StartButtonSFX": (0.35, ["sine", "523.25", "sine", "659.25"]),
    "SkipButtonSFX": (0.12, ["sine", "660"]),
    "ToggleSoundSFX": (0.1, ["triangle", "1200"]),
    "OpenSettingsSFX": (0.25, ["sine", "392-784"]),
    "ScreenshotSFX": (0.2, ["pinknoise", "vol", "0.5"]),
    "PlaceModelSFX": (0.4, ["sine", "196", "sine", "293.66"]),
    "OpenQuickAddSFX": (0.25, ["triangle", "440-880"]),
    "ClearARSpaceSFX": (0.5, ["sine", "880-220"]),
    "BasicButtonSFX": (0.08, ["sine", "1000"]),
    "ChooseMonumentFromListSFX": (0.15, ["sine", "587.33"]),
    "SelectMonumentSFX": (0.2, ["sine", "659.25", "sine", "987.77"]),
    "DeselectMonumentSFX": (0.2, ["sine", "987.77-659.25"]),
    "DeleteMonumentSFX": (0.35, ["sawtooth", "220-110", "vol", "0.4"]),
}


def sfx(ogg, key):
    seconds, synth = SFX[key]
    _encode(lambda wav: run("sox", "-R", "-n", "-r", "22050", wav, "synth", str(seconds), *synth,
                            "remix", "-", "fade", "0.005", str(seconds), "0.04", "norm", "-3"), ogg)


# Looping music: chords whose length is a whole number of cycles of the slow tremolo, so loops are seamless.
MUSIC = {
    "BaseTrack": ["sine", "130.81", "sine", "196.00", "sine", "261.63", "sine", "329.63"],
    "SpatialMusic01": ["sine", "220.00", "sine", "277.18", "sine", "329.63"],
    "SpatialMusic02": ["sine", "196.00", "sine", "246.94", "sine", "293.66"],
    "SpatialMusic03": ["triangle", "174.61", "sine", "220.00", "sine", "261.63"],
    "SpatialMusic04": ["sine", "164.81", "sine", "207.65", "sine", "246.94"],
    "SplashLoop": ["sine", "261.63", "sine", "329.63", "sine", "392.00", "sine", "523.25"],
}


def music(ogg, key):
    _encode(lambda wav: run("sox", "-R", "-n", "-r", "22050", wav, "synth", "4", *MUSIC[key], "remix", "-",
                            "tremolo", "0.5", "40", "norm", "-6"), ogg)
