from layout import *  # noqa: F401,F403

# The play and pause signs, the poster and the two clips lie beside the view templates
# (tools/views/splash_art.py writes them).
PLAY, PAUSE, POSTER = "video-tutorial/play.png", "video-tutorial/pause.png", "video-tutorial/poster.png"


def play_pause():
    b = button("_playPauseButton", at(0.3, 0.12, 200, 200), "", DARK)
    image = panel("_playPauseToggleImage", at(0.5, 0.5, 120, 120), WHITE, raycast=False)
    image["components"][1]["sprite"] = PAUSE
    b["children"].append(image)
    return b


def surface():
    """What the player draws into; the poster shows until the first frame and when a clip fails."""
    element = panel("_videoSurface", at(0.5, 0.55, 1080, 1920), WHITE, raycast=False)
    element["components"][1]["sprite"] = POSTER
    return element


TEMPLATE = view("VideoTutorialView", "VideoTutorialViewController", [
    panel("_background", fill(), [0, 0, 0, 1]),
    surface(),
    play_pause(),
    button("_finishButton", at(0.7, 0.12, 320, TOUCH), "Done"),
], 55)
TEMPLATE["components"][-1].update({"_quonTutorial": "video-tutorial/QuonTutorial.mp4",
                                   "_monumentMarkerTutorial": "video-tutorial/MonumentMarkerTutorial.mp4",
                                   "_playSprite": PLAY, "_pauseSprite": PAUSE})
